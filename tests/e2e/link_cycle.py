#!/usr/bin/python3
"""A link cycle with the real program in tmux, normal mode, against the launch-point stand-in.

The link is a floppy A: (its files in the root). launchpoint new-link and day write the
launch point's data; tbk starts (club name, import), credits a member through the personal
accounts screens and quits (export); launchpoint take and another day; tbk starts and quits
again. Both ledgers must then hold the same entries once, every entry here must be "L", the
credit among them, and the balances must agree name by name; and the launch point, taking the
last export as a strict peer, must find every entry it held in it once. The launch point's days
carry its quirks (a struck-out record, a "T" entry, an unstamped "L" entry).
Usage: link_cycle.py <tbk> <launchpoint>. Exit 0 passed, 77 skipped (tmux missing), else
failed.
"""
import collections
import os
import shutil
import subprocess
import sys
import time

import dbf

CLUB = "TOLLBOOK LINK TEST CLUB"
REASON = "Cheque at the desk"
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from first_start import Tmux, fail  # noqa: E402
from e2e_club import QUIET, LinkedClub, quit_tbk, start_tbk, wait_until  # noqa: E402


def run_tbk(tmux, env, binary, base, folder, first, credit=False):
    start_tbk(tmux, env, binary, base, folder, CLUB if first else None)
    if credit:
        credit_a_member(tmux)
    # The program's end is its exit status; the screen's last words are the first start's test.
    quit_tbk(tmux, base, folder)


def credit_a_member(tmux):
    """Main menu -> PERSONAL ACCOUNTS -> the first name -> Credit, then back to the main menu.

    Arrow keys only: a letter makes the menu place its own moves, which throw away whatever
    was typed after it. Each menu is waited for before its keys, as a menu empties the
    type-ahead when it opens."""
    tmux.keys("Down", "Down", "Down")  # the main menu opens on its first item
    time.sleep(0.3)
    tmux.keys("Enter")
    tmux.wait_for("Select  or ESC", 60)
    tmux.keys("Enter")
    end = time.time() + 60
    while True:  # memos about the member are offered first: not now
        s = tmux.screen()
        if "'s ACCOUNT" in s:
            break
        if "Read it?" in s:
            tmux.keys("n")
            time.sleep(0.5)
        elif time.time() > end:
            fail("waited for the personal account menu", s)
        time.sleep(0.05)
    tmux.keys(*["Down"] * 7)  # from "Latest statement" to "Credit"
    time.sleep(0.3)
    tmux.keys("Enter")
    # The form's prompt, " Credit FORENAME SURNAME £" (the menu's own "Credit" has no £).
    wait_until(tmux, lambda s: any(" Credit " in l and "\u00a3" in l for l in s.splitlines()),
               "the credit form")
    tmux.text("12.50")  # the amount field is full after two decimals
    tmux.wait_for("Enter Reason for Credit", 60)
    tmux.text(REASON)
    tmux.keys("Enter")
    # The form goes when the credit is posted; the account menu stays under it.
    wait_until(tmux, lambda s: "Enter Reason for Credit" not in s and "'s ACCOUNT" in s,
               "the account menu after the credit")
    tmux.keys("Escape")
    wait_until(tmux, lambda s: "'s ACCOUNT" not in s and "Select  or ESC" in s, "the name picker")
    time.sleep(0.3)
    tmux.keys("Escape")
    wait_until(tmux, lambda s: "Select  or ESC" not in s and "MAIN MENU" in s, "the main menu")
    time.sleep(0.3)


def entries(path):
    t = dbf.Table(path)
    t.open(dbf.READ_ONLY)
    try:
        out = collections.Counter()
        states = {}
        balances = collections.Counter()
        for r in t:
            if dbf.is_deleted(r) or r["entry_id"] not in ("L", "A"):
                continue
            key = (r["name"].rstrip(), round(r["debit"] * 100), round(r["credit"] * 100),
                   int(r["seconds"]), str(r["date"]), r["details"].rstrip())
            out[key] += 1
            states[key] = r["entry_id"]
            balances[key[0]] += key[2] - key[1]
        return out, states, balances
    finally:
        t.close()


def main():
    tbk, lp = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    if shutil.which("tmux") is None:
        return 77
    club = LinkedClub("tbk-link-e2e-")
    base, folder, medium, env, quiet = club.base, club.folder, club.medium, club.env, QUIET
    tmux = Tmux("tbk-link-e2e-%d" % os.getpid())
    try:
        club.start_link(lp, CLUB, 12, 15)
        run_tbk(tmux, env, tbk, base, folder, True, credit=True)
        # The export erases F_L.ID and writes F_T.ID last; the credit goes out as "A".
        if os.path.exists(os.path.join(medium, "F_L.ID")):
            fail("F_L.ID is still on the link after the quit")
        if not os.path.exists(os.path.join(medium, "F_T.ID")):
            fail("the quit wrote no F_T.ID to the link")
        _, sent, _ = entries(os.path.join(medium, "ACC.DBF"))
        if [state for key, state in sent.items() if key[5] == REASON] != ["A"]:
            fail("the credit did not go out once as A: %r"
                 % [(k, v) for k, v in sent.items() if k[5] == REASON])
        subprocess.run([lp, "take", medium], check=True, **quiet)
        subprocess.run([lp, "day", medium, "--date", "2023-08-06", "--flights", "15", "--quirks"],
                       check=True, **quiet)
        run_tbk(tmux, env, tbk, base, folder, False)
        took = subprocess.run([lp, "take", medium], capture_output=True, text=True)
        if took.returncode != 0:
            fail("the launch point's take of the last export said %d: %s"
                 % (took.returncode, took.stderr))
    finally:
        tmux.run("kill-server", check=False)

    # After the second quit the medium's ACC.DBF is ours; the launch point's last copy is the
    # one this start imported.
    ours, states, our_balances = entries(os.path.join(folder, "ACC.DBF"))
    theirs, _, their_balances = entries(os.path.join(folder, "L_ACC.DBF"))
    if ours != theirs:
        fail("the ledgers differ: ours only %r, theirs only %r"
             % (list((ours - theirs).items())[:5], list((theirs - ours).items())[:5]))
    if any(c != 1 for c in ours.values()):
        fail("an entry is in the ledger more than once")
    if any(s != "L" for s in states.values()):
        fail("entries not in state L: %r" % collections.Counter(states.values()))
    credits = [k for k in ours if k[5] == REASON]
    if len(credits) != 1 or credits[0][2] != 1250 or credits[0][1] != 0:
        fail("the credit of 12.50 is not in the ledger once: %r" % credits)
    # Both days' entries, the launch point's own, are there too.
    if {k[4] for k in ours} < {"2023-08-05", "2023-08-06"}:
        fail("a flying day is missing: %r" % sorted({k[4] for k in ours}))
    diff = {n: (our_balances[n], their_balances[n])
            for n in set(our_balances) | set(their_balances)
            if our_balances[n] != their_balances[n]}
    if diff:
        fail("balances differ (ours, theirs in pence): %r" % diff)
    shutil.rmtree(base, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
