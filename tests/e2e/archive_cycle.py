#!/usr/bin/python3
"""Archiving with the real program in tmux, normal mode, after a link from the launch-point
stand-in.

The club archived today, so no archive falls due at the start. The treasurer archives from the
archive manager (Setup, "Account Archive system", "ARCHIVE ACCOUNT NOW"), then searches the
archives for a member from the main menu and opens his statement of the archived period. After
the quit the visible ledger must hold brought-forward entries only, one per account with money
on it, and the archive every entry that was in the ledger, each once.
Usage: archive_cycle.py <tbk> <launchpoint>. Exit 0 passed, 77 skipped (tmux missing), else
failed.
"""
import collections
import os
import shutil
import sys
import time

import dbf

CLUB = "TOLLBOOK ARCHIVE TEST CLUB"
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from first_start import Tmux, fail  # noqa: E402
from e2e_club import LinkedClub, quit_tbk, start_tbk, wait_until  # noqa: E402


def rows(path):
    t = dbf.Table(path)
    t.open(dbf.READ_ONLY)
    try:
        return [(r["name"].rstrip(), round(r["debit"] * 100), round(r["credit"] * 100),
                 r["details"].rstrip(), r["entry_id"], int(r["seconds"])) for r in t]
    finally:
        t.close()


def menu_to(tmux, title, downs):
    """Waits for the menu, moves the highlight and chooses. Menus empty the type-ahead when they
    open, so every key waits for its menu."""
    tmux.wait_for(title, 60)
    time.sleep(0.3)
    if downs:
        tmux.keys(*["Down"] * downs)
        time.sleep(0.3)
    tmux.keys("Enter")


def archive_and_search(tmux, surname):
    menu_to(tmux, "MAIN MENU", 16)  # Setup
    menu_to(tmux, "SETUP MENU", 6)  # Account Archive system
    tmux.wait_for("ACCOUNT ARCHIVE MANAGER")
    menu_to(tmux, "Select option.  (ESC exits)", 8)  # ARCHIVE ACCOUNT NOW
    tmux.wait_for("Last Archived 0 days ago. Do it now?")
    tmux.text("y")
    tmux.wait_for("Confirm archive account now.")
    tmux.text("y")
    tmux.wait_for("There are currently 1 visible & 0 hidden archives.", 120)
    tmux.wait_for("Select option.  (ESC exits)")
    time.sleep(0.3)
    tmux.keys("Escape")
    wait_until(tmux, lambda s: "ACCOUNT ARCHIVE MANAGER" not in s and "SETUP MENU" in s,
               "the setup menu")
    time.sleep(0.3)
    tmux.keys("Escape")
    # The main menu opens on Setup, its last choice; the search is seven items up.
    wait_until(tmux, lambda s: "SETUP MENU" not in s and "MAIN MENU" in s, "the main menu")
    time.sleep(0.3)
    tmux.keys(*["Up"] * 7)
    time.sleep(0.3)
    tmux.keys("Enter")
    tmux.wait_for("Enter Surname (Or first part of)")
    tmux.text(surname)
    tmux.keys("Enter")
    menu_to(tmux, "Select if found,  or ESC continues search", 0)
    # The statement in the report viewer: its heading, then a page on, its archive period.
    tmux.wait_for("Report File:")
    time.sleep(0.3)
    tmux.keys("PageDown")
    statement = tmux.wait_for("(1 archive(s) down)")
    if "Statement" not in statement:
        fail("the archive statement is not on screen", statement)
    time.sleep(0.3)
    tmux.keys("Escape")
    tmux.wait_for("in next:  (ESC exits)")
    time.sleep(0.3)
    tmux.keys("Escape")
    wait_until(tmux, lambda s: "in next:" not in s and "MAIN MENU" in s, "the main menu")
    time.sleep(0.3)


def main():
    tbk, lp = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    if shutil.which("tmux") is None:
        return 77
    club = LinkedClub("tbk-archive-e2e-")
    base, folder, medium, env = club.base, club.folder, club.medium, club.env
    tmux = Tmux("tbk-archive-e2e-%d" % os.getpid())
    try:
        club.start_link(lp, CLUB, 12, 15)
        theirs = rows(os.path.join(medium, "ACC.DBF"))
        surname = theirs[0][0].split(",")[0]
        start_tbk(tmux, env, tbk, base, folder, CLUB)
        before = rows(os.path.join(folder, "ACC.DBF"))
        archive_and_search(tmux, surname)
        quit_tbk(tmux, base, folder)
    finally:
        tmux.run("kill-server", check=False)

    after = rows(os.path.join(folder, "ACC.DBF"))
    archived = rows(os.path.join(folder, "_A000001.DBF"))
    visible = [r for r in after if r[4] != "D"]
    if any(r[3] != "Balance B/fwd" for r in visible):
        fail("the visible ledger holds more than brought-forward entries: %r"
             % [r for r in visible if r[3] != "Balance B/fwd"][:5])
    balances = collections.Counter()
    for r in before:
        balances[r[0]] += r[2] - r[1]
    carried = {r[0]: r[2] - r[1] for r in visible}
    if carried != {n: b for n, b in balances.items() if b != 0}:
        fail("brought forward %r, balances were %r" % (carried, dict(balances)))
    if sorted(r[:4] + r[5:] for r in archived) != sorted(r[:4] + r[5:] for r in before):
        fail("the archive does not hold every entry of the ledger once")
    if any(r[4] != "D" for r in archived):
        fail("an archived entry is not in state D")
    shutil.rmtree(base, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
