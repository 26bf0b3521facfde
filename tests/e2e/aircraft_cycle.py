#!/usr/bin/python3
"""An aircraft added in the real program in tmux, taken over by the launch-point stand-in.

launchpoint new-link and a flying day; tbk starts (club name, import), the treasurer adds a
club two-seater Z99 with one rate set of 97 pence a unit on every tier on the glider soaring
fees screen, says it applies from Sunday 20/08/2023 and quits (export); launchpoint take, then
a Saturday and that Sunday are flown. The launch point must not fly Z99 on the Saturday, and
on the Sunday must charge its soaring from its rates: for FULL members, with no free minutes
and no exception, 97 pence for each minute of the flight (the unit is 1 minute).
Usage: aircraft_cycle.py <tbk> <launchpoint>. Exit 0 passed, 77 skipped (tmux missing), else
failed.
"""
import os
import shutil
import subprocess
import sys
import time

import dbf

RATE = 97  # pence per unit, all three tiers
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from first_start import Tmux, fail  # noqa: E402
from tariff_cycle import CLUB, run_tbk, text_of  # noqa: E402
from e2e_club import QUIET, LinkedClub, wait_until  # noqa: E402


def add_two_seater(tmux):
    """Main menu -> Setup -> Glider Soaring Fees -> F2: Z99, its type, B, same rate, the rates.

    Each menu is waited for before its keys, as a menu empties the type-ahead when it opens."""
    tmux.keys("End", "Up")  # QUIT is last, Setup just above it
    time.sleep(0.3)
    tmux.keys("Enter")
    tmux.wait_for("SETUP MENU")
    time.sleep(0.3)
    tmux.keys("Enter")  # the first item
    tmux.wait_for("GLIDER LIST   (ESC exits)")
    time.sleep(0.3)
    tmux.keys("F2")
    tmux.wait_for("Enter new type REG:")
    tmux.text("Z99")  # fills the field
    tmux.wait_for("Enter type name")
    tmux.text("TEST TWO")
    tmux.keys("Enter")
    tmux.wait_for("TEST TWO        Z99 ?")
    time.sleep(0.3)
    tmux.keys("Home", "Down", "Down")  # Club Two-Seater
    time.sleep(0.3)
    tmux.keys("Enter")
    tmux.wait_for("Same rate for DUAL or SOLO?")
    time.sleep(0.3)
    tmux.text("Y")
    tmux.wait_for("Soaring rates for Z99 are:")
    time.sleep(0.3)
    for value in ("", str(RATE), "", str(RATE), str(RATE)):  # period 1, rate 1 ... rate 3
        tmux.text(value)
        tmux.keys("Enter")
        time.sleep(0.2)
    wait_until(tmux, lambda s: "TEST TWO          Z99" in s
               and "then            at  %d per unit." % RATE in s, "Z99 in the list")
    tmux.keys("Escape")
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


def minutes(up, dn):
    return int(dn[:2]) * 60 + int(dn[2:]) - int(up[:2]) * 60 - int(up[2:])


def flights_of(path, reg):
    """The flights of an aircraft by date: (class, details, minutes, soaring in pence)."""
    t = dbf.Table(path)
    t.open(dbf.READ_ONLY)
    try:
        out = {}
        for r in t:
            if r["glider"].rstrip() == reg:
                out.setdefault(str(r["date"]), []).append(
                    (r["class"].rstrip(), r["details"].strip(), minutes(r["up"], r["dn"]),
                     round(r["s_f"] * 100)))
        return out
    finally:
        t.close()


def main():
    tbk, lp = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    if shutil.which("tmux") is None:
        return 77
    club = LinkedClub("tbk-aircraft-e2e-")
    base, folder, medium, env, quiet = club.base, club.folder, club.medium, club.env, QUIET
    tmux = Tmux("tbk-aircraft-e2e-%d" % os.getpid())
    try:
        club.start_link(lp, CLUB, 30, 10)
        run_tbk(tmux, env, tbk, base, folder, add_two_seater)
    finally:
        tmux.run("kill-server", check=False)

    # The export carries the aircraft list with its date.
    if "G" not in text_of(os.path.join(medium, "UPDATE.ID")):
        fail("UPDATE.ID on the link does not name G: %r"
             % text_of(os.path.join(medium, "UPDATE.ID")))
    if text_of(os.path.join(medium, "G_UPDATE.DAT")) != "20/08/23\r\n":
        fail("G_UPDATE.DAT is %r" % text_of(os.path.join(medium, "G_UPDATE.DAT")))
    exported = dbf.Table(os.path.join(medium, "GLIDERS.DBF"))
    exported.open(dbf.READ_ONLY)
    try:
        z99 = [r for r in exported if r["g_num"].rstrip() == "Z99"]
        if len(z99) != 1 or z99[0]["desc"] != "B" or z99[0]["rate3"] != RATE \
                or z99[0]["dual_rate"] or z99[0]["pil_stat"] != 4:
            fail("the exported GLIDERS.DBF does not hold Z99 as entered")
    finally:
        exported.close()

    subprocess.run([lp, "take", medium], check=True, **quiet)
    for day in ("2023-08-19", "2023-08-20"):  # a Saturday and a Sunday: no off-peak rates
        subprocess.run([lp, "day", medium, "--date", day, "--flights", "60", "--quirks"],
                       check=True, **quiet)

    flown = flights_of(os.path.join(medium, "M0823.DBF"), "Z99")
    if flown.get("2023-08-19"):
        fail("Z99 flew before the date its addition applies from: %r" % flown["2023-08-19"])
    sunday = [f for f in flown.get("2023-08-20", []) if f[0] == "FULL" and f[1] == ""]
    if not sunday:
        fail("no FULL flight without an exception on Z99 on the Sunday: %r" % flown)
    wrong = [f for f in sunday if f[3] != RATE * f[2]]
    if wrong:
        fail("soaring on Z99 not charged from its rates: %r" % wrong)
    shutil.rmtree(base, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
