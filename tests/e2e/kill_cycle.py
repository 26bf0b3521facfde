#!/usr/bin/python3
"""Kill tests: nothing is lost or doubled, wherever the program is stopped in a link cycle.

The real tbk runs headless through a whole cycle against the launch-point stand-in: the import
at start-up, a credit and a debit in the personal accounts, the quit with its export. It is
stopped with SIGKILL at its k-th change to a file (TBK_KILL_AT=k), for every k of that cycle;
each killed run is then started again twice (each start quits and exports). Afterwards:
- the ledger must hold, as a multiset, what a run that was not killed holds, less only the
  postings not yet made when the kill came (the debit, or the credit and the debit);
- every table here and on the medium must be one python3-dbf can read;
- the launch point's take, a strict peer, must find every entry it holds in the export once.
Usage: kill_cycle.py <tbk> <launchpoint>. Exit 0 passed (it says at how many points it
killed), else failed, naming each point and what was wrong there.
"""
import collections
import concurrent.futures
import glob
import os
import shutil
import subprocess
import sys
import tempfile

import dbf

CLUB = "KILL TEST CLUB"
CREDIT, DEBIT = "Cheque at the desk", "Flying Fees"
# The first start: the club's name, then quit. {WAIT s} lets the program's timed waits (the
# welcome screen, the start-up checks) pass before the next key.
FIRST = "{WAIT 1}" + CLUB + "{ENTER}{WAIT 5}{ESC}{ENTER}{ENTER}"
# The cycle: main menu -> PERSONAL ACCOUNTS -> the first name -> Credit 12.50, then Debit 4.56
# as flying fees, confirmed; back to the main menu; QUIT, yes.
CYCLE = ("{WAIT 5}{DOWN*3}{ENTER}{ENTER}{DOWN*7}{ENTER}12.50" + CREDIT + "{ENTER}"
         "{DOWN}{ENTER}4.56{ENTER}{ENTER}{ENTER}{ESC}{ESC}{ESC}{ENTER}{ENTER}")
# A start after a kill: whatever it says first (the ledger put back, an export to be written
# again) takes one key each; Esc on the main menu only moves to QUIT; then quit, yes, and a key
# for a message at the end.
RESTART = "{WAIT 5}{ESC}" * 6 + "{ENTER}{ENTER}{ESC}{ESC}"
KILLED = -9
WORKERS = 3


def env_for(base, **extra):
    env = {"PATH": "/usr/bin:/bin", "HOME": base, "XDG_CONFIG_HOME": base,
           "TBK_DRIVE_C": os.path.join(base, "C"), "TBK_DRIVE_A": os.path.join(base, "A"),
           "TBK_SOUND": "off", "TBK_NOW": "2023-08-15T10:30", "TBK_HEADLESS": "1",
           "TBK_SCREEN": os.path.join(base, "screen.txt")}
    env.update(extra)
    return env


def tbk_run(tbk, base, keys, kill_at=0):
    extra = {"TBK_KEYS": keys}
    if kill_at:
        extra["TBK_KILL_AT"] = str(kill_at)
    r = subprocess.run([tbk], cwd=os.path.join(base, "C", "CLUB"), env=env_for(base, **extra),
                       capture_output=True, text=True, timeout=120)
    return r.returncode, r.stdout + r.stderr


def screen(base):
    path = os.path.join(base, "screen.txt")
    return open(path, errors="replace").read() if os.path.exists(path) else ""


def launchpoint(lp, *args):
    return subprocess.run([lp, *args], capture_output=True, text=True, timeout=120)


def entries(path):
    """The entries of a ledger as a multiset: every field that tells entries apart. The stamp of
    the cycle's own two postings is left out: it is the time of day, and the clock runs on from
    TBK_NOW at the pace of the machine, which a kill does not keep."""
    t = dbf.Table(path)
    t.open(dbf.READ_ONLY)
    try:
        out = collections.Counter()
        for r in t:
            if dbf.is_deleted(r):
                continue
            details = r["details"].rstrip()
            posted = r["entry_id"] == "A" and details in (CREDIT, DEBIT)
            out[(r["name"].rstrip(), str(r["date"]), round(r["debit"] * 100),
                 round(r["credit"] * 100), details, r["how_paid"], r["code"], r["entry_id"],
                 None if posted else int(r["seconds"]))] += 1
        return out
    finally:
        t.close()


def unreadable_tables(base):
    bad = []
    for path in sorted(glob.glob(os.path.join(base, "C", "CLUB", "*.DBF")) +
                       glob.glob(os.path.join(base, "A", "*.DBF"))):
        try:
            t = dbf.Table(path)
            t.open(dbf.READ_ONLY)
            for _ in t:
                pass
            t.close()
        except Exception as e:  # noqa: BLE001 - any refusal of the reader is the finding
            bad.append("%s: %s" % (os.path.relpath(path, base), e))
    return bad


def prepare(tbk, lp, root):
    """The club after its first link, and a medium with the launch point's next day."""
    base = os.path.join(root, "pristine")
    os.makedirs(os.path.join(base, "C", "CLUB"))
    # The club archived today, so no archive falls due at its starts.
    with open(os.path.join(base, "C", "CLUB", "_LP.LPD"), "wb") as f:
        f.write(b"15/08/23  \r\n\x1a")
    medium = os.path.join(base, "A")
    for args in (["new-link", medium, "--club", CLUB, "--members", "8", "--date", "2023-08-01"],
                 ["day", medium, "--date", "2023-08-05", "--flights", "10", "--quirks"]):
        r = launchpoint(lp, *args)
        if r.returncode != 0:
            raise SystemExit("FAILED: launchpoint %s: %s" % (args[0], r.stderr))
    rc, out = tbk_run(tbk, base, FIRST)
    if rc != 0:
        raise SystemExit("FAILED: the first start ended with %d\n%s\n%s" % (rc, out, screen(base)))
    for args in (["take", medium],
                 ["day", medium, "--date", "2023-08-06", "--flights", "10", "--quirks"]):
        r = launchpoint(lp, *args)
        if r.returncode != 0:
            raise SystemExit("FAILED: launchpoint %s: %s" % (args[0], r.stderr))
    # Memos would be offered when the member's account opens; this cycle is about the ledger.
    for memo in glob.glob(os.path.join(medium, "*.MLT")) + glob.glob(
            os.path.join(base, "C", "CLUB", "*.MLT")):
        os.remove(memo)
    return base


def fresh(pristine, root, name):
    base = os.path.join(root, name)
    shutil.copytree(pristine, base, symlinks=True)
    return base


def reference(tbk, pristine, root):
    base = fresh(pristine, root, "reference")
    rc, out = tbk_run(tbk, base, CYCLE)
    if rc != 0:
        raise SystemExit("FAILED: the cycle without a kill ended with %d\n%s\n%s"
                         % (rc, out, screen(base)))
    ledger = entries(os.path.join(base, "C", "CLUB", "ACC.DBF"))
    posted = {}
    for key in ledger:
        if key[7] == "A" and key[4] in (CREDIT, DEBIT):
            posted[key[4]] = key
    if sorted(posted) != sorted([CREDIT, DEBIT]):
        raise SystemExit("FAILED: the cycle did not post its credit and debit: %r" % posted)
    shutil.rmtree(base, ignore_errors=True)
    return ledger, posted


def kill_points(tbk, pristine, root):
    """How many changes to a file the cycle makes: the last k at which a kill still comes."""
    def killed(k):
        base = fresh(pristine, root, "probe-%d" % k)
        rc, _ = tbk_run(tbk, base, CYCLE, kill_at=k)
        shutil.rmtree(base, ignore_errors=True)
        if rc not in (0, KILLED):
            raise SystemExit("FAILED: the cycle ended with %d when asked to stop at %d" % (rc, k))
        return rc == KILLED
    hi = 64
    while killed(hi):
        hi *= 2
    lo = hi // 2 if hi > 64 else 0  # killed at lo (or lo is 0), not at hi
    while hi - lo > 1:
        mid = (lo + hi) // 2
        if killed(mid):
            lo = mid
        else:
            hi = mid
    return lo


def one_kill(tbk, lp, pristine, root, k, ref, posted):
    base = fresh(pristine, root, "kill-%d" % k)
    try:
        rc, out = tbk_run(tbk, base, CYCLE, kill_at=k)
        if rc not in (0, KILLED):
            return "the cycle ended with %d: %s\n%s" % (rc, out[-300:], screen(base))
        # A cycle that made fewer changes this time ends whole: it must still hold everything.
        for start in (1, 2):
            rc, out = tbk_run(tbk, base, RESTART)
            if rc != 0:
                return "start %d after the kill ended with %d: %s\n%s" % (
                    start, rc, out[-400:], screen(base))
        bad = unreadable_tables(base)
        if bad:
            return "tables python3-dbf cannot read: %s" % "; ".join(bad)
        got = entries(os.path.join(base, "C", "CLUB", "ACC.DBF"))
        allowed = [ref, ref - collections.Counter([posted[DEBIT]]),
                   ref - collections.Counter([posted[DEBIT], posted[CREDIT]])]
        if got not in allowed:
            lost = ref - got - collections.Counter([posted[DEBIT], posted[CREDIT]])
            extra = got - ref
            return "ledger differs: lost %r, doubled or new %r" % (
                sorted(lost.elements())[:5], sorted(extra.elements())[:5])
        took = launchpoint(lp, "take", os.path.join(base, "A"))
        if took.returncode != 0:
            return "the launch point's take said %d: %s" % (took.returncode, took.stderr[-400:])
        return None
    finally:
        shutil.rmtree(base, ignore_errors=True)


def main():
    tbk, lp = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    root = tempfile.mkdtemp(prefix="tbk-kill-")
    try:
        pristine = prepare(tbk, lp, root)
        ref, posted = reference(tbk, pristine, root)
        points = kill_points(tbk, pristine, root)
        if points < 50:
            raise SystemExit("FAILED: the cycle changes files only %d times" % points)
        with concurrent.futures.ThreadPoolExecutor(WORKERS) as pool:
            results = pool.map(lambda k: (k, one_kill(tbk, lp, pristine, root, k, ref, posted)),
                               range(1, points + 1))
            failures = [(k, why) for k, why in results if why]
        for k, why in failures:
            sys.stderr.write("FAILED: killed at change %d: %s\n" % (k, why))
        print("killed at %d points of the cycle, %d failed" % (points, len(failures)))
        return 1 if failures else 0
    finally:
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
