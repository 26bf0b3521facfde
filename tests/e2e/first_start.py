#!/usr/bin/python3
"""First start of the real program in tmux: a fresh club folder in no-link mode (tbk /F).

The club name is entered, the main menu appears, the program quits; every table of the
catalogue must then be on disk, readable by python3-dbf, holding its seed records.
Usage: first_start.py <path to tbk>. Exit status 0 = passed, 77 = tmux missing, else failed.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

import dbf

CLUB = "TOLLBOOK TEST GLIDING CLUB"


def fail(msg, screen=""):
    sys.stderr.write("FAILED: %s\n%s\n" % (msg, screen))
    sys.exit(1)


class Tmux:
    def __init__(self, name):
        self.sock = name
        self.session = name

    def run(self, *args, check=True):
        return subprocess.run(["tmux", "-L", self.sock, "-f", "/dev/null", *args],
                              check=check, capture_output=True, text=True)

    def screen(self):
        return self.run("capture-pane", "-p", "-N", "-t", self.session).stdout

    def wait_for(self, text, seconds=60):
        end = time.time() + seconds
        while time.time() < end:
            s = self.screen()
            if text in s:
                return s
            time.sleep(0.05)
        fail("waited for %r" % text, self.screen())

    def keys(self, *keys):
        self.run("send-keys", "-t", self.session, *keys)

    def text(self, text):
        self.run("send-keys", "-t", self.session, "-l", text)


def expect_table(folder, name, count, check=None):
    path = os.path.join(folder, name + ".DBF")
    if not os.path.exists(path):
        fail("%s.DBF is missing" % name)
    table = dbf.Table(path)
    table.open(dbf.READ_ONLY)
    try:
        if len(table) != count:
            fail("%s.DBF holds %d records, expected %d" % (name, len(table), count))
        if check:
            check(table)
    finally:
        table.close()


def field(rec, name):
    value = rec[name]
    return value.rstrip() if isinstance(value, str) else value


def main():
    binary = os.path.abspath(sys.argv[1])
    if shutil.which("tmux") is None:
        return 77
    base = tempfile.mkdtemp(prefix="tbk-e2e-")
    folder = os.path.join(base, "C", "CLUB")
    os.makedirs(folder)
    tmux = Tmux("tbk-e2e-%d" % os.getpid())
    env = ("env -u LINES -u COLUMNS LANG=C.UTF-8 TERM=tmux-256color ESCDELAY=25 "
           "HOME=%s XDG_CONFIG_HOME=%s TBK_DRIVE_C=%s TBK_SOUND=off TBK_NOW=2023-08-15T10:30"
           % (base, base, os.path.join(base, "C")))
    try:
        tmux.run("new-session", "-d", "-s", tmux.session, "-x", "80", "-y", "25", "-c", folder,
                 "%s %s /F; echo $? > %s/rc.tmp && mv %s/rc.tmp %s/rc"
                 % (env, binary, base, base, base))
        tmux.run("set", "-t", tmux.session, "remain-on-exit", "on")
        tmux.wait_for("Enter Club Name")
        tmux.text(CLUB)
        tmux.keys("Enter")
        tmux.wait_for("Hit a key to continue")
        tmux.keys("Enter")
        screen = tmux.wait_for("MAIN MENU")
        for item in ("Enter Banking Receipts", "PERSONAL ACCOUNTS", "Setup", "QUIT"):
            if item not in screen:
                fail("main menu without %r" % item, screen)
        tmux.keys("Escape")  # only moves the highlight to QUIT
        time.sleep(0.3)  # well past ESCDELAY, so Enter is not read as Alt+Enter
        tmux.keys("Enter")
        tmux.wait_for("QUIT?")
        tmux.keys("Enter")
        # The end is the exit status: the shutdown line on the full screen lasts only a moment.
        rc_path = os.path.join(base, "rc")
        end = time.time() + 90
        while not os.path.exists(rc_path) and time.time() < end:
            time.sleep(0.05)
        if not os.path.exists(rc_path):
            fail("the program did not end", tmux.screen())
        rc = open(rc_path).read().strip()
        if rc != "0":
            fail("exit status %s" % rc, tmux.screen())
    finally:
        tmux.run("kill-server", check=False)

    def parms(t):
        if field(t[0], "name") != CLUB:
            fail("PARMS.NAME is %r" % field(t[0], "name"))
        if field(t[0], "soar_base") != 1:
            fail("PARMS.SOAR_BASE is not 1")

    def items(t):
        got = [field(r, "item") for r in t]
        want = ["Hangarage/day", "Fuel/litre", "Landing Fee", "Logbook", "T-shirt", "Map"]
        if got != want:
            fail("ITEMS are %r" % got)

    def excep(t):
        if field(t[0], "details") != "Normal pricing" or field(t[4], "details") != "Overwrite fees":
            fail("EXCEP rows are not the seeds")

    def pilots(t):
        if field(t[0], "name") != "BLOGGS,FRED" or field(t[0], "pil_stat") != 4:
            fail("PILOTS seed is %r" % (t[0],))

    # The main menu rebuilds the name list from the member list: the seeded member.
    def allname(t):
        if field(t[0], "name") != "BLOGGS,FRED":
            fail("ALLNAME holds %r" % (t[0],))

    def l_fee(t):
        codes = [field(r, "code") for r in t]
        if codes != [chr(ord("A") + i) for i in range(20)]:
            fail("L_FEE codes are %r" % codes)
        if [field(t[i], "member") for i in range(4)] != ["FULL", "TRIAL", "RECIP", "BGA-DAY"]:
            fail("L_FEE classes are not the seeds")

    def launch(t):
        if [field(r, "f_code") for r in t] != ["F%d" % (i + 1) for i in range(20)]:
            fail("LAUNCH codes are not F1..F20")
        if field(t[0], "type") != "WINCH" or field(t[4], "type") != "A/T 3000":
            fail("LAUNCH types are not the seeds")

    def gliders(t):
        if field(t[0], "g_num") != "X29" or field(t[0], "g_type") != "ASK13":
            fail("GLIDERS seed is %r" % (t[0],))

    expect_table(folder, "C_LOG", 0)
    expect_table(folder, "C_MAIN", 0)
    expect_table(folder, "ITEMS", 6, items)
    expect_table(folder, "PARMS", 1, parms)
    expect_table(folder, "Q_LST", 0)
    expect_table(folder, "KEEPER", 0)
    expect_table(folder, "SALES", 0)
    expect_table(folder, "ACC", 0)
    expect_table(folder, "ACCTBK", 0)
    expect_table(folder, "ACC_ARC", 0)
    expect_table(folder, "EXCEP", 25, excep)
    expect_table(folder, "PILOTS", 1, pilots)
    expect_table(folder, "L_FEE", 20, l_fee)
    expect_table(folder, "LAUNCH", 20, launch)
    expect_table(folder, "COL", 13)
    expect_table(folder, "ALLNAME", 1, allname)
    expect_table(folder, "GLIDERS", 1, gliders)
    expect_table(folder, "DEBTS", 0)
    expect_table(folder, "MERGE", 0)
    if not os.path.exists(os.path.join(folder, "CDONE.COL")):
        fail("CDONE.COL was not written")
    shutil.rmtree(base, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
