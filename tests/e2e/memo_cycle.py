#!/usr/bin/python3
"""Memos both ways with the real program in tmux, normal mode, against the launch-point stand-in.

The link is a floppy A:. tbk starts (club name, import), writes a memo to the first member of
the picker through "Send memo" and quits (export); the memo must be on the link. launchpoint
day takes it and answers it; tbk starts again (import): the main menu shows that memos are
waiting, and the member's memo in the inbox reads as the answer quoting the memo's first line.
Usage: memo_cycle.py <tbk> <launchpoint>. Exit 0 passed, 77 skipped (tmux missing), else failed.
"""
import glob
import os
import shutil
import subprocess
import sys
import time

CLUB = "TOLLBOOK MEMO TEST CLUB"
FIRST_LINE = "Please ask about the winch fees"
FLAG = "MEMOS    (THERE ARE SOME TO READ)"
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from first_start import Tmux, fail  # noqa: E402
from e2e_club import QUIET, LinkedClub, quit_tbk, start_tbk, wait_until  # noqa: E402


def open_memo_menu(tmux):
    """Main menu item 5 (the menu opens on its first item), then the memo menu."""
    tmux.keys("Down", "Down", "Down", "Down")
    time.sleep(0.3)
    tmux.keys("Enter")
    tmux.wait_for("View Inbox/Outbox")
    time.sleep(0.3)


def back_to_main_menu(tmux):
    tmux.keys("Escape")
    wait_until(tmux, lambda s: "View Inbox/Outbox" not in s and "MAIN MENU" in s, "the main menu")
    time.sleep(0.3)


def write_memo(tmux):
    """Send a Memo to the name the picker opens on; returns that name as the title shows it."""
    open_memo_menu(tmux)
    tmux.keys("Up")
    time.sleep(0.3)
    tmux.keys("Enter")
    tmux.wait_for("Memo to?", 60)
    time.sleep(0.3)
    tmux.keys("Enter")
    s = tmux.wait_for("Press Ctrl-W  to SAVE in Outbox.")
    title = [line for line in s.splitlines() if "Write memo to " in line][0]
    who = title.split("Write memo to ", 1)[1].split("\u2500", 1)[0].strip()
    tmux.text(FIRST_LINE)
    tmux.keys("Enter")
    tmux.text("Thank you.")
    tmux.keys("C-w")
    tmux.wait_for("Saved in Outbox")
    wait_until(tmux, lambda s: "Saved in Outbox" not in s and "View Inbox/Outbox" in s,
               "the memo menu after saving")
    time.sleep(0.3)
    back_to_main_menu(tmux)
    return who


def forenames_first(listed):
    surname, _, forenames = listed.strip().partition(",")
    return (forenames.strip() + " " + surname).strip().upper()


def read_reply(tmux, who):
    """View Inbox/Outbox; the member's name in the inbox; Read. Returns the viewer's screen."""
    open_memo_menu(tmux)
    tmux.keys("Enter")  # "View Inbox/Outbox" is highlighted first
    s = wait_until(tmux, lambda s: "Inbox" in s and "View Inbox/Outbox" not in s, "the inbox",
                   30)
    rows = s.splitlines()
    top = [i for i, line in enumerate(rows) if "Inbox" in line][0]
    names = []
    for line in rows[top + 1:]:
        if "\u2514" in line:
            break
        names.append(line.strip().strip("\u2502").strip())
    names = [n for n in names if n]
    wanted = [i for i, n in enumerate(names) if forenames_first(n) == who.upper()]
    if not wanted:
        fail("%s is not in the inbox %r" % (who, names), s)
    time.sleep(0.3)
    tmux.keys(*["Down"] * wanted[0])
    time.sleep(0.3)
    tmux.keys("Enter")
    tmux.wait_for("From ")
    time.sleep(0.3)
    tmux.keys("Enter")  # Read
    viewer = tmux.wait_for("Report File: L_MEMO.MEM")
    time.sleep(0.3)
    tmux.keys("Escape")  # the viewer, back to the memo's menu
    wait_until(tmux, lambda s: "Report File" not in s and "From " in s, "the memo's menu")
    time.sleep(0.3)
    tmux.keys("Escape")  # to the names
    wait_until(tmux, lambda s: "From " not in s, "the inbox names")
    time.sleep(0.3)
    tmux.keys("Escape")  # to the memo menu
    tmux.wait_for("View Inbox/Outbox")
    time.sleep(0.3)
    back_to_main_menu(tmux)
    return viewer


def main():
    tbk, lp = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    if shutil.which("tmux") is None:
        return 77
    club = LinkedClub("tbk-memo-e2e-")
    base, folder, medium, env, quiet = club.base, club.folder, club.medium, club.env, QUIET
    tmux = Tmux("tbk-memo-e2e-%d" % os.getpid())
    try:
        club.start_link(lp, CLUB, 12, 15)
        start_tbk(tmux, env, tbk, base, folder, CLUB)
        who = write_memo(tmux)
        quit_tbk(tmux, base, folder)

        sent = glob.glob(os.path.join(medium, "*.MTL"))
        if len(sent) != 1:
            fail("the export left %r on the link, not one memo" % sent)
        if glob.glob(os.path.join(folder, "*.MTL")):
            fail("the memo is still in the outbox after the export")
        text = open(sent[0], "rb").read()
        if text != (FIRST_LINE + "\r\nThank you.\x1a").encode():
            fail("the memo on the link reads %r" % text)
        stem = os.path.basename(sent[0])[:-4]

        subprocess.run([lp, "day", medium, "--date", "2023-08-06", "--flights", "15", "--quirks"],
                       check=True, **quiet)
        reply = os.path.join(medium, stem + ".MLT")
        if not os.path.exists(reply):
            fail("launchpoint day wrote no %s.MLT" % stem)

        menu = start_tbk(tmux, env, tbk, base, folder)
        if FLAG not in menu:
            menu = tmux.wait_for(FLAG, 30)
        viewer = read_reply(tmux, who)
        if "Re your memo: " + FIRST_LINE not in viewer:
            fail("the reply does not quote the memo", viewer)
        quit_tbk(tmux, base, folder)
        if not os.path.exists(os.path.join(folder, stem + ".MLT")):
            fail("the inbox memo went although it was only read")
    finally:
        tmux.run("kill-server", check=False)
    shutil.rmtree(base, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
