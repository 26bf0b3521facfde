#!/usr/bin/python3
"""A banking receipt with the real program in tmux, against the launch-point stand-in.

launchpoint new-link and a flying day; tbk starts (club name, import), the treasurer opens
Enter Banking Receipts from the main menu, takes a cheque of 12.34 from the first member of the
list and posts it, leaves the screen and asks for the banked receipts report of cheques with
the breakdown, which must list the receipt; then quits. The receipt's entries are read back from
ACC.DBF with python3-dbf: credits adding up to 12.34 under the banking codes, by cheque, dated
15/08/23, all with one stamp.
Usage: banking_receipt.py <tbk> <launchpoint>. Exit 0 passed, 77 skipped (tmux missing), else
failed.
"""
import os
import re
import shutil
import sys
import time

import dbf

CLUB = "TOLLBOOK BANKING TEST CLUB"
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from first_start import Tmux, fail  # noqa: E402
from e2e_club import LinkedClub, menu_keys, quit_tbk, start_tbk  # noqa: E402

RECEIPT_CODES = set("dekghij")


def wait_for_any(tmux, texts, seconds=60):
    end = time.time() + seconds
    while time.time() < end:
        s = tmux.screen()
        for t in texts:
            if t in s:
                return t, s
        time.sleep(0.05)
    fail("waited for one of %r" % (texts,), tmux.screen())


def take_a_cheque(tmux):
    """Returns the member's name as the screen showed it (row 3, from column 10)."""
    menu_keys(tmux, "Enter")  # item 1, highlighted first
    tmux.wait_for("RECEIPT FROM?  (Or ESC)")
    menu_keys(tmux, "Enter")  # the first name
    screen = tmux.wait_for("Payment Method")
    name = screen.splitlines()[3][10:25].rstrip()
    menu_keys(tmux, "Enter")  # Cheque
    tmux.wait_for("Cheque amount")
    menu_keys(tmux)
    tmux.text("12.34")  # the full field leaves itself
    seen, _ = wait_for_any(tmux, ["Options  (ESC Aborts)", "Hit a key"])
    if seen == "Hit a key":  # a debt whose date is not known: allocated by the default rule
        menu_keys(tmux, "Space")
        tmux.wait_for("Options  (ESC Aborts)")
    menu_keys(tmux, "Enter")  # post, offered first
    tmux.wait_for("Posting the above receipt to account, are you sure?")
    menu_keys(tmux, "y")
    tmux.wait_for("RECEIPT FROM?  (Or ESC)")
    menu_keys(tmux, "Escape")
    tmux.wait_for("EXIT?")
    menu_keys(tmux, "y")
    return name


def banked_receipts_report(tmux):
    tmux.wait_for("Produce BANKED RECEIPTS report?")
    menu_keys(tmux, "y")
    tmux.wait_for("REPORT/BANKINGS/PAYMENT METHOD")
    menu_keys(tmux, "Down")
    menu_keys(tmux, "Enter")  # Cheque
    tmux.wait_for("Include breakdown for each receipt?")
    menu_keys(tmux, "y")
    first = tmux.wait_for("Report File: BANK_Q.TXT")
    if not re.search(r"TOTAL\s+TO BANK\s+12\.34", first):
        fail("the banked receipts report does not total the receipt", first)
    menu_keys(tmux, "C-NPage")  # the receipts are at the end of the report
    end = time.time() + 10
    screen = tmux.screen()
    while "CHEQUE" not in screen and time.time() < end:
        time.sleep(0.05)
        screen = tmux.screen()
    menu_keys(tmux, "Escape")
    tmux.wait_for("Produce BANKED RECEIPTS report AGAIN?")
    menu_keys(tmux, "n")
    tmux.wait_for("MAIN MENU")
    return screen


def run_tbk(tmux, env, binary, base, folder):
    start_tbk(tmux, env, binary, base, folder, CLUB)
    name = take_a_cheque(tmux)
    viewer = banked_receipts_report(tmux)
    quit_tbk(tmux, base, folder)
    return name, viewer


def receipt_entries(path, name):
    t = dbf.Table(path)
    t.open(dbf.READ_ONLY)
    try:
        out = []
        for r in t:
            code = (r["code"] or " ").strip()
            if (r["name"] or "").rstrip() == name and code in RECEIPT_CODES:
                out.append((code, round(r["credit"] * 100), (r["how_paid"] or "").strip(),
                            str(r["date"]), int(r["seconds"]), (r["entry_id"] or "").strip()))
        return out
    finally:
        t.close()


def main():
    tbk, lp = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    if shutil.which("tmux") is None:
        return 77
    club = LinkedClub("tbk-banking-e2e-")
    base, folder, medium, env = club.base, club.folder, club.medium, club.env
    tmux = Tmux("tbk-banking-e2e-%d" % os.getpid())
    try:
        club.start_link(lp, CLUB, 15, 20)
        name, viewer = run_tbk(tmux, env, tbk, base, folder)
    finally:
        tmux.run("kill-server", check=False)

    if not name:
        fail("no member name on the receipts screen")
    entries = receipt_entries(os.path.join(folder, "ACC.DBF"), name)
    if not entries:
        fail("ACC.DBF holds no receipt entry for " + name)
    if sum(e[1] for e in entries) != 1234:
        fail("the receipt's entries do not add up to 12.34: %r" % entries)
    for code, _, how, date, seconds, state in entries:
        if how != "Q" or date != "2023-08-15" or seconds != entries[0][4] or state != "A":
            fail("a receipt entry is not a cheque of 15/08/23 with the receipt's stamp: %r"
                 % entries)
    line = re.compile(r"15/08/23 %s\s+CHEQUE\s+12\.34" % re.escape(name))
    if not line.search(viewer):
        fail("the banked receipts report does not show the receipt", viewer)
    with open(os.path.join(folder, "BANK_Q.TXT"), "rb") as f:
        text = f.read().decode("cp437")
    if not line.search(text) or not re.search(r"TOTAL\s+TO BANK\s+12\.34", text):
        fail("BANK_Q.TXT does not list the receipt\n" + text)
    shutil.rmtree(base, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
