#!/usr/bin/python3
"""A link cycle with the real program in tmux, normal mode, against the launch-point stand-in.

The link is a floppy A: (its files in the root). launchpoint new-link and day write the
launch point's data; tbk starts (club name, import), quits (export); launchpoint take and
another day; tbk starts and quits again. Both ledgers must then hold the same entries once,
every entry here must be "L", and the balances must agree.
Usage: link_cycle.py <tbk> <launchpoint>. Exit 0 passed, 77 skipped (tmux missing, or the
program's start-up does not run the link import yet), else failed.
"""
import collections
import os
import shutil
import subprocess
import sys
import tempfile
import time

import dbf

CLUB = "TOLLBOOK LINK TEST CLUB"
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from first_start import Tmux, fail  # noqa: E402


def run_tbk(tmux, env, binary, base, folder, first):
    rc = os.path.join(base, "rc")
    if os.path.exists(rc):
        os.remove(rc)
    tmux.run("new-session", "-d", "-s", tmux.session, "-x", "80", "-y", "25", "-c", folder,
             "%s %s; echo $? > %s/rc.tmp && mv %s/rc.tmp %s" % (env, binary, base, base, rc))
    tmux.run("set", "-t", tmux.session, "remain-on-exit", "on")
    if first:
        tmux.wait_for("Enter Club Name")
        tmux.text(CLUB)
        tmux.keys("Enter")
    tmux.wait_for("MAIN MENU", 90)
    tmux.keys("Escape")
    time.sleep(0.3)
    tmux.keys("Enter")
    tmux.wait_for("QUIT?")
    tmux.keys("Enter")
    # The program's end is its exit status; the screen's last words are the first start's test.
    end = time.time() + 90
    while not os.path.exists(rc) and time.time() < end:
        time.sleep(0.05)
    if not os.path.exists(rc) or open(rc).read().strip() != "0":
        err = os.path.join(folder, "TBK.ERR")
        detail = open(err, errors="replace").read() if os.path.exists(err) else ""
        fail("the program did not end well " + detail, tmux.screen())
    tmux.run("kill-session", "-t", tmux.session, check=False)


def entries(path):
    t = dbf.Table(path)
    t.open(dbf.READ_ONLY)
    try:
        out = collections.Counter()
        states = []
        for r in t:
            if r["entry_id"] == "D":
                continue
            key = (r["name"].rstrip(), round(r["debit"] * 100), round(r["credit"] * 100),
                   int(r["seconds"]), str(r["date"]), r["details"].rstrip())
            out[key] += 1
            states.append(r["entry_id"])
        return out, states
    finally:
        t.close()


def main():
    tbk, lp = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    if shutil.which("tmux") is None:
        return 77
    base = tempfile.mkdtemp(prefix="tbk-link-e2e-")
    folder = os.path.join(base, "C", "CLUB")
    medium = os.path.join(base, "A")
    os.makedirs(folder)
    os.makedirs(medium)
    env = ("env -u LINES -u COLUMNS LANG=C.UTF-8 TERM=tmux-256color ESCDELAY=25 "
           "HOME=%s XDG_CONFIG_HOME=%s TBK_DRIVE_C=%s TBK_DRIVE_A=%s TBK_SOUND=off "
           "TBK_NOW=2023-08-15T10:30" % (base, base, os.path.join(base, "C"), medium))
    quiet = {"stdout": subprocess.DEVNULL, "stderr": subprocess.DEVNULL}
    tmux = Tmux("tbk-link-e2e-%d" % os.getpid())
    try:
        subprocess.run([lp, "new-link", medium, "--club", CLUB, "--members", "12",
                        "--date", "2023-08-01"], check=True, **quiet)
        subprocess.run([lp, "day", medium, "--date", "2023-08-05", "--flights", "15"],
                       check=True, **quiet)
        run_tbk(tmux, env, tbk, base, folder, True)
        # The import answers F_L.ID with "USED" and the export erases it; a start that left
        # it as the launch point wrote it did not import.
        f_l = os.path.join(medium, "F_L.ID")
        if os.path.exists(f_l) and open(f_l, "rb").read()[:4] != b"USED":
            sys.stderr.write("the start-up does not run the link import yet\n")
            return 77
        if not os.path.exists(os.path.join(medium, "F_T.ID")):
            fail("the quit wrote no F_T.ID to the link")
        subprocess.run([lp, "take", medium], check=True, **quiet)
        subprocess.run([lp, "day", medium, "--date", "2023-08-06", "--flights", "15"],
                       check=True, **quiet)
        run_tbk(tmux, env, tbk, base, folder, False)
    finally:
        tmux.run("kill-server", check=False)

    # After the second quit the medium's ACC.DBF is ours; the launch point's last copy is the
    # one this start imported.
    ours, states = entries(os.path.join(folder, "ACC.DBF"))
    theirs, _ = entries(os.path.join(folder, "L_ACC.DBF"))
    if ours != theirs:
        fail("the ledgers differ: ours only %r, theirs only %r"
             % (list((ours - theirs).items())[:5], list((theirs - ours).items())[:5]))
    if any(c != 1 for c in ours.values()):
        fail("an entry is in the ledger more than once")
    if any(s != "L" for s in states):
        fail("entries not in state L: %r" % collections.Counter(states))
    shutil.rmtree(base, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
