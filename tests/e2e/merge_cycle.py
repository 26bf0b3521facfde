#!/usr/bin/python3
"""The mail-merge export with the real program in tmux, normal mode, on a club linked to the
launch-point stand-in.

tbk starts (club name, import of the first link and a flying day), a note of the user's own
lies beside the tables; Reports, "Create Account Balance MAILMERGE file", yes to statement
files, MERGE.TXT left, the package message, quit. EMAIL.CSV and SMAIL.CSV must be the records
of EMAIL.DBF and SMAIL.DBF, MERGE.ZIP must hold this run's files and not the note.
Usage: merge_cycle.py <tbk> <launchpoint>. Exit 0 passed, 77 skipped (tmux missing), else failed.
"""
import csv
import os
import shutil
import sys
import zipfile

import dbf

CLUB = "TOLLBOOK MERGE TEST CLUB"
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from first_start import Tmux, fail  # noqa: E402
from e2e_club import LinkedClub, menu_keys, quit_tbk, start_tbk, wait_until  # noqa: E402


def merge(tmux):
    """Reports (main menu item 16), its item 2, yes, the report, the message; back to the main
    menu. Returns MERGE.TXT as the viewer shows it."""
    menu_keys(tmux, *["Down"] * 15)
    menu_keys(tmux, "Enter")
    tmux.wait_for("REPORTS")
    menu_keys(tmux, "Down")
    menu_keys(tmux, "Enter")
    tmux.wait_for("Create statement files?")
    menu_keys(tmux, "y")
    viewer = tmux.wait_for("Report File: MERGE.TXT", 90)
    menu_keys(tmux, "Escape")
    tmux.wait_for("Hit a key to continue...", 60)
    menu_keys(tmux, "x")
    wait_until(tmux, lambda s: "Hit a key" not in s and "REPORTS" in s, "the reports menu")
    menu_keys(tmux, "Escape")
    wait_until(tmux, lambda s: "REPORTS" not in s and "MAIN MENU" in s, "the main menu")
    return viewer


def records(folder, name):
    t = dbf.Table(os.path.join(folder, name))
    t.open()
    try:
        return [[str(r[f.lower()]).rstrip(" ") for f in ("NAME", "FIRST", "EMAIL", "ADDR1", "NUMBER",
                                                  "STATEMENT")] for r in t]
    finally:
        t.close()


def csv_rows(folder, name):
    with open(os.path.join(folder, name), newline="", encoding="utf-8") as f:
        rows = list(csv.reader(f))
    header = rows[0]
    want = [header.index(f) for f in ("NAME", "FIRST", "EMAIL", "ADDR1", "NUMBER", "STATEMENT")]
    return header, [[r[i] for i in want] for r in rows[1:]]


def main():
    tbk, lp = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    if shutil.which("tmux") is None:
        return 77
    club = LinkedClub("tbk-merge-e2e-")
    base, folder, env = club.base, club.folder, club.env
    tmux = Tmux("tbk-merge-e2e-%d" % os.getpid())
    try:
        club.start_link(lp, CLUB, 12, 15)
        with open(os.path.join(folder, "notes.txt"), "w") as f:
            f.write("the treasurer's own notes\n")
        start_tbk(tmux, env, tbk, base, folder, CLUB)
        viewer = merge(tmux)
        if "ACCOUNT BALANCE MAILMERGE REPORT" not in viewer:
            fail("the viewer does not show MERGE.TXT", viewer)
        quit_tbk(tmux, base, folder)

        if open(os.path.join(folder, "notes.txt")).read() != "the treasurer's own notes\n":
            fail("the user's own notes.txt was touched")
        email, smail = records(folder, "EMAIL.DBF"), records(folder, "SMAIL.DBF")
        if not email:
            fail("EMAIL.DBF is empty")
        for table, name in ((email, "EMAIL.CSV"), (smail, "SMAIL.CSV")):
            header, rows = csv_rows(folder, name)
            if header[:3] != ["NAME", "FIRST", "BALANCE"] or header[13:] != ["STATEMENT", "PDF"]:
                fail("%s has the header %r" % (name, header))
            if rows != table:
                fail("%s is not its table: %r against %r" % (name, rows, table))
        statements = sorted({r[5] for r in email + smail})
        if not statements or "" in statements:
            fail("statement files are missing from the tables: %r" % statements)
        for s in statements:
            if not os.path.exists(os.path.join(folder, s)):
                fail("no statement file " + s)
        with zipfile.ZipFile(os.path.join(folder, "MERGE.ZIP")) as z:
            if z.testzip() is not None:
                fail("MERGE.ZIP is damaged")
            names = set(z.namelist())
            if z.read("EMAIL.CSV") != open(os.path.join(folder, "EMAIL.CSV"), "rb").read():
                fail("the EMAIL.CSV packed is not the one in the folder")
        pdfs = [s[:-4] + ".PDF" for s in statements]
        for n in ["EMAIL.DBF", "SMAIL.DBF", "ALL.CSV", "EMAIL.CSV", "SMAIL.CSV",
                  "MERGE.TXT"] + statements + pdfs:
            if n not in names:
                fail("MERGE.ZIP lacks %s: %r" % (n, sorted(names)))
        if "notes.txt" in names or any(not n.isupper() for n in names):
            fail("MERGE.ZIP holds files not of this run: %r" % sorted(names))
    finally:
        tmux.run("kill-server", check=False)
    shutil.rmtree(base, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
