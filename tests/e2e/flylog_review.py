#!/usr/bin/python3
"""The review of a flying day with the real program in tmux, against the launch-point stand-in.

launchpoint new-link and a flying day; tbk starts (club name, import), the treasurer opens
Flying Logs -> Daily Flying Log Browser, the newest month, its last day, and the full daily
log from the review menu, then leaves everything with Esc and quits. The totals of DLS.TXT
must be those of the day's complete flights in the imported month file, read with python3-dbf.
Usage: flylog_review.py <tbk> <launchpoint>. Exit 0 passed, 77 skipped (tmux missing), else
failed.
"""
import collections
import os
import re
import shutil
import subprocess
import sys

import dbf

CLUB = "TOLLBOOK FLYING LOG TEST CLUB"
DAY = "2023-08-12"
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from first_start import Tmux, fail  # noqa: E402
from e2e_club import QUIET, LinkedClub, menu_keys, quit_tbk, start_tbk, wait_until  # noqa: E402


def review_the_day(tmux):
    menu_keys(tmux, *["Down"] * 6)  # item 7 of the main menu
    menu_keys(tmux, "Enter")
    tmux.wait_for("FLYING LOGS?")
    menu_keys(tmux, "Down")
    menu_keys(tmux, "Enter")
    tmux.wait_for("Review Log when?")
    menu_keys(tmux, "Enter")  # the newest month
    tmux.wait_for("flts in August")
    menu_keys(tmux, "Enter")  # its last day
    tmux.wait_for("R E V I E W")
    tmux.wait_for("Saturday 12/08/23")
    menu_keys(tmux, "Enter")
    tmux.wait_for("Review menu  12/08/23")
    menu_keys(tmux, "Down")
    menu_keys(tmux, "Enter")  # Flying Log (Full)
    tmux.wait_for("Report File: DLS.TXT")
    menu_keys(tmux, "Escape")  # the viewer
    tmux.wait_for("Review menu  12/08/23")
    menu_keys(tmux, "Escape")  # back to the list, EXIT next
    wait_until(tmux, lambda s: "Review menu" not in s and "R E V I E W" in s, "the list")
    menu_keys(tmux, "Escape")
    tmux.wait_for("Review menu  12/08/23")
    menu_keys(tmux, "Escape")  # opened on EXIT: out of the list
    tmux.wait_for("Review Log when?")
    menu_keys(tmux, "Escape")
    wait_until(tmux, lambda s: "Review Log when?" not in s and "FLYING LOGS?" in s, "the menu")
    menu_keys(tmux, "Escape")
    wait_until(tmux, lambda s: "FLYING LOGS?" not in s and "MAIN MENU" in s, "the main menu")


def run_tbk(tmux, env, binary, base, folder):
    start_tbk(tmux, env, binary, base, folder, CLUB)
    review_the_day(tmux)
    quit_tbk(tmux, base, folder)


def expected_totals(path):
    """The day's complete flights: fees in pence by how they were paid, and the count."""
    t = dbf.Table(path)
    t.open(dbf.READ_ONLY)
    try:
        fees = collections.Counter()
        count = 0
        for r in t:
            if str(r["date"]) != DAY or not r["done"]:
                continue
            count += 1
            paid = (r["paid"] or " ").strip() or " "
            kind = {"Q": "cheque", "S": "cash", "V": "voucher", " ": "account",
                    "A": "account"}.get(paid, "other")
            fees[kind] += round(r["l_f"] * 100) + round(r["s_f"] * 100)
        return fees, count
    finally:
        t.close()


def pence(text):
    return round(float(text) * 100)


def report_totals(path):
    with open(path, "rb") as f:
        text = f.read().decode("cp437")
    fees = collections.Counter()
    patterns = {"cheque": r"paid by cheque\s+(-?\d+\.\d\d)",
                "cash": r"paid by cash\s+(-?\d+\.\d\d)",
                "other": r"^\s+\?\s+(-?\d+\.\d\d)",
                "total": r"TOTAL\s+(-?\d+\.\d\d)",
                "account": r"Fees Posted to account\s+(-?\d+\.\d\d)",
                "voucher": r"Pre-paid voucher\(s\)\s+(-?\d+\.\d\d)"}
    for kind, pattern in patterns.items():
        m = re.search(pattern, text, re.M)
        if m:
            fees[kind] = pence(m.group(1))
    launches = re.search(r"Total launches (\d+)", text)
    return fees, int(launches.group(1)) if launches else -1, text


def main():
    tbk, lp = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    if shutil.which("tmux") is None:
        return 77
    club = LinkedClub("tbk-flylog-e2e-")
    base, folder, medium, env, quiet = club.base, club.folder, club.medium, club.env, QUIET
    tmux = Tmux("tbk-flylog-e2e-%d" % os.getpid())
    try:
        club.start_link(lp, CLUB, 40, 12)
        subprocess.run([lp, "day", medium, "--date", DAY, "--flights", "40"],
                       check=True, **quiet)
        run_tbk(tmux, env, tbk, base, folder)
    finally:
        tmux.run("kill-server", check=False)

    month = os.path.join(folder, "M0823.DBF")
    if not os.path.exists(month):
        fail("the import did not bring M0823.DBF into the program folder")
    want, count = expected_totals(month)
    report = os.path.join(folder, "DLS.TXT")
    if not os.path.exists(report):
        fail("DLS.TXT was not written")
    got, launches, text = report_totals(report)
    if count == 0:
        fail("the stand-in flew no complete flights on " + DAY)
    if launches != count:
        fail("DLS.TXT counts %d launches, the month file %d\n%s" % (launches, count, text))
    total = want["cheque"] + want["cash"] + want["other"]
    checks = [("cheque", want["cheque"]), ("cash", want["cash"]), ("other", want["other"]),
              ("account", want["account"]), ("voucher", want["voucher"]), ("total", total)]
    for kind, pence_wanted in checks:
        if got[kind] != pence_wanted:
            fail("DLS.TXT %s is %d pence, the month file gives %d\n%s"
                 % (kind, got[kind], pence_wanted, text))
    if "Log for  Sat 12/08/23" not in text:
        fail("DLS.TXT is not the log of Saturday 12/08/23\n" + text)
    shutil.rmtree(base, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
