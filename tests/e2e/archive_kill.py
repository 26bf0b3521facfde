#!/usr/bin/python3
"""An archive run of the real program killed half-way, then a start: the ledger is put back.

A demonstration club's ledger (from the launch-point stand-in) is the club's ledger; tbk runs
headless in no-link mode and archives it from the archive manager. The moment the ledger file
on disk starts to change, the program is killed (SIGKILL). The next start must put the ledger
back record for record, remove the half-made archive and both markers. Should the run have
finished before the kill landed, the ledger must instead be exactly the archived one.
Usage: archive_kill.py <tbk> <launchpoint>. Exit 0 passed, else failed.
"""
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

CLUB = "TOLLBOOK ARCHIVE TEST CLUB"


def fail(msg):
    sys.stderr.write("FAILED: %s\n" % msg)
    sys.exit(1)


def records(path):
    """The record bytes of a DBF file, one bytes object per record."""
    data = open(path, "rb").read()
    count, header, length = struct.unpack_from("<IHH", data, 4)
    return [data[header + i * length:header + (i + 1) * length] for i in range(count)]


def field_at(path, name):
    """(offset in the record, width) of a field, from the header's descriptors."""
    data = open(path, "rb").read()
    offset, at = 1, 32
    while data[at] != 0x0D:
        if data[at:at + 11].rstrip(b"\0").decode() == name:
            return offset, data[at + 16]
        offset += data[at + 16]
        at += 32
    fail("no field %s in %s" % (name, path))


def run(binary, folder, env, keys, screen):
    e = dict(env, TBK_KEYS=keys, TBK_SCREEN=screen)
    return subprocess.run([binary, "/F"], cwd=folder, env=e, capture_output=True, timeout=300)


def main():
    tbk, lp = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    base = tempfile.mkdtemp(prefix="tbk-archive-kill-")
    folder = os.path.join(base, "C", "CLUB")
    medium = os.path.join(base, "DEMO")
    os.makedirs(folder)
    env = dict(os.environ, HOME=base, XDG_CONFIG_HOME=base, TBK_DRIVE_C=os.path.join(base, "C"),
               TBK_SOUND="off", TBK_NOW="2023-08-15T10:30", TBK_HEADLESS="1")
    quiet = {"stdout": subprocess.DEVNULL, "stderr": subprocess.DEVNULL}
    subprocess.run([lp, "demo", medium, "--club", CLUB, "--members", "600", "--years", "5",
                    "--until", "2023-08-14"], check=True, **quiet)
    first = run(tbk, folder, env, CLUB + "{ENTER}x{ESC}{ENTER}{ENTER}",
                os.path.join(base, "first.txt"))
    if first.returncode != 0:
        fail("the first start ended with %d: %r" % (first.returncode, first.stderr))
    acc = os.path.join(folder, "ACC.DBF")
    shutil.copyfile(os.path.join(medium, "ACC.DBF"), acc)
    pristine = records(acc)
    stamp = os.stat(acc).st_mtime_ns

    # Setup, Account Archive system, ARCHIVE ACCOUNT NOW, yes; then out and quit.
    keys = "x{DOWN*16}{ENTER}{DOWN*6}{ENTER}{DOWN*8}{ENTER}y{WAIT 60}{ESC}{ESC}{ESC}{ENTER}{ENTER}"
    proc = subprocess.Popen([tbk, "/F"], cwd=folder, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL,
                            env=dict(env, TBK_KEYS=keys,
                                     TBK_SCREEN=os.path.join(base, "killed.txt")))
    end = time.time() + 240
    while proc.poll() is None and time.time() < end:
        if os.stat(acc).st_mtime_ns != stamp:
            break
        time.sleep(0.001)
    proc.send_signal(signal.SIGKILL)
    proc.wait()
    changed = sum(1 for a, b in zip(records(acc), pristine) if a != b)
    flag = os.path.exists(os.path.join(folder, "ARCFLAG.DAT"))
    copy = os.path.exists(os.path.join(folder, "ARCTEMP.DBF"))
    if flag != copy and not flag:
        fail("a copy of the ledger without its flag was left behind")

    again = run(tbk, folder, env, "x" + "x{ESC}{ENTER}{ENTER}", os.path.join(base, "again.txt"))
    if again.returncode != 0:
        fail("the start after the kill ended with %d: %r" % (again.returncode, again.stderr))
    for marker in ("ARCFLAG.DAT", "ARCTEMP.DBF"):
        if os.path.exists(os.path.join(folder, marker)):
            fail(marker + " is still there after the start")
    archive = os.path.join(folder, "_A000001.DBF")
    now = records(acc)
    if flag:
        # Killed in the middle: everything as before the run.
        if now != pristine:
            fail("the ledger was not put back: %d records, %d before" % (len(now), len(pristine)))
        if os.path.exists(archive):
            fail("the half-made archive is still there")
        print("killed in the middle of the run (%d of %d records changed on disk); the ledger "
              "was put back whole" % (changed, len(pristine)))
    else:
        # The run had finished: every entry archived once, the ledger as the run left it.
        at, _ = field_at(acc, "ENTRY_ID")
        marked = [r for r in now if r[at:at + 1] == b"D"]
        if len(marked) != len(pristine) or len(records(archive)) != len(pristine):
            fail("after the run %d entries are marked and %d archived, of %d"
                 % (len(marked), len(records(archive)), len(pristine)))
        print("the run had finished before the kill; the ledger is the archived one")
    shutil.rmtree(base, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
