#!/usr/bin/python3
"""A change of the tariff with the real program in tmux, taken over by the launch-point stand-in.

launchpoint new-link and a flying day; tbk starts (club name, import), the treasurer sets the
winch fee of FULL on the class screen, says it applies from Sunday 20/08/2023 and quits
(export); launchpoint take, then a Saturday and that Sunday are flown. The month file on the
link must price FULL's winch launches with the old fee on the Saturday and the new one on the
Sunday.
Usage: tariff_cycle.py <tbk> <launchpoint>. Exit 0 passed, 77 skipped (tmux missing), else
failed.
"""
import os
import shutil
import subprocess
import sys
import time

import dbf

CLUB = "TOLLBOOK TARIFF TEST CLUB"
OLD, NEW = 950, 1234  # FULL's winch fee in pence: the starting tariff's, and the new one
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from first_start import Tmux, fail  # noqa: E402
from e2e_club import QUIET, LinkedClub, quit_tbk, start_tbk, wait_until  # noqa: E402


def change_winch_fee(tmux):
    """Main menu -> Setup -> Membership Classes & Launch Fees -> FULL -> F7 -> its fees.

    Each menu is waited for before its keys, as a menu empties the type-ahead when it opens."""
    tmux.keys("End", "Up")  # QUIT is last, Setup just above it
    time.sleep(0.3)
    tmux.keys("Enter")
    tmux.wait_for("SETUP MENU")
    tmux.keys("Down")
    time.sleep(0.3)
    tmux.keys("Enter")
    tmux.wait_for("SETUP for Membership Classes & Launch Fees")
    tmux.text("fu")  # the type-ahead search: FULL, not FAMILY
    tmux.wait_for("FULL     Off-Peak Rates")
    tmux.keys("F7")
    tmux.wait_for("Select?")
    tmux.keys("Up")
    time.sleep(0.3)
    tmux.keys("Enter")
    wait_until(tmux, lambda s: "Select?" not in s, "the launch fee form")
    time.sleep(0.3)
    tmux.text("%d.%02d" % (NEW // 100, NEW % 100))  # fills the first fee: on to the next
    time.sleep(0.3)
    tmux.keys("NPage")  # PgDn ends the form
    wait_until(tmux, lambda s: s.splitlines()[4][52:59] == "  12.34", "the new fee on the panel")
    tmux.keys("Escape")
    tmux.wait_for("Have you made changes to Membership Classes and Launch Fees?")
    tmux.text("y")
    tmux.wait_for("When do you want these changes to be applied?")
    time.sleep(0.3)
    tmux.text("20")  # over the day of 15/08/2023
    tmux.keys("Enter")
    tmux.wait_for("OK. Changes will be effective from 20/08/23 after next link.")
    tmux.keys("Enter")
    tmux.wait_for("SETUP MENU")
    time.sleep(0.3)
    tmux.keys("Escape")
    wait_until(tmux, lambda s: "SETUP MENU" not in s and "MAIN MENU" in s, "the main menu")
    time.sleep(0.3)


def run_tbk(tmux, env, binary, base, folder, change=None):
    """tbk from its first start (club name, import) to its quit (export), with the change made
    at the main menu in between (the class library's winch fee by default)."""
    start_tbk(tmux, env, binary, base, folder, CLUB)
    time.sleep(0.3)
    (change or change_winch_fee)(tmux)
    quit_tbk(tmux, base, folder)


def winch_fees_of_full(path):
    """The launch fees (pence) of FULL's winch launches without an exception, by date."""
    t = dbf.Table(path)
    t.open(dbf.READ_ONLY)
    try:
        out = {}
        for r in t:
            if r["class"].rstrip() == "FULL" and r["launch"].rstrip() == "WINCH" \
                    and r["details"].strip() == "":
                out.setdefault(str(r["date"]), set()).add(round(r["l_f"] * 100))
        return out
    finally:
        t.close()


def text_of(path):
    with open(path, "rb") as f:
        return f.read().split(b"\x1a")[0].decode("cp437")


def main():
    tbk, lp = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    if shutil.which("tmux") is None:
        return 77
    club = LinkedClub("tbk-tariff-e2e-")
    base, folder, medium, env, quiet = club.base, club.folder, club.medium, club.env, QUIET
    tmux = Tmux("tbk-tariff-e2e-%d" % os.getpid())
    try:
        club.start_link(lp, CLUB, 30, 10)
        run_tbk(tmux, env, tbk, base, folder)
    finally:
        tmux.run("kill-server", check=False)

    # The export carries the classes with their date.
    if "H" not in text_of(os.path.join(medium, "UPDATE.ID")):
        fail("UPDATE.ID on the link does not name H: %r"
             % text_of(os.path.join(medium, "UPDATE.ID")))
    if text_of(os.path.join(medium, "H_UPDATE.DAT")) != "20/08/23\r\n":
        fail("H_UPDATE.DAT is %r" % text_of(os.path.join(medium, "H_UPDATE.DAT")))
    exported = dbf.Table(os.path.join(medium, "L_FEE.DBF"))
    exported.open(dbf.READ_ONLY)
    try:
        full = [r for r in exported if r["member"].rstrip() == "FULL"]
        if len(full) != 1 or round(full[0]["f1"] * 100) != NEW:
            fail("the exported L_FEE.DBF does not hold FULL's new winch fee")
    finally:
        exported.close()

    subprocess.run([lp, "take", medium], check=True, **quiet)
    for day in ("2023-08-19", "2023-08-20"):  # a Saturday and a Sunday: no off-peak rates
        subprocess.run([lp, "day", medium, "--date", day, "--flights", "60", "--quirks"],
                       check=True, **quiet)

    fees = winch_fees_of_full(os.path.join(medium, "M0823.DBF"))
    private = {OLD: round(OLD * 1.1), NEW: round(NEW * 1.1)}  # private gliders pay 10 % more
    saturday, sunday = fees.get("2023-08-19", set()), fees.get("2023-08-20", set())
    if not saturday or not saturday <= {OLD, private[OLD]}:
        fail("the day before the change was not priced with the old fee: %r" % sorted(saturday))
    if not sunday or not sunday <= {NEW, private[NEW]}:
        fail("the day of the change was not priced with the new fee: %r" % sorted(sunday))
    shutil.rmtree(base, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
