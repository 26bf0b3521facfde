"""What the end-to-end scripts share: a temporary club tree (drive C: holding the program folder
CLUB, drive A: the link medium), the environment the real program runs in under tmux, and the
launch-point stand-in's first link and flying day."""

import os
import subprocess
import tempfile
import time

QUIET = {"stdout": subprocess.DEVNULL, "stderr": subprocess.DEVNULL}


class LinkedClub:
    def __init__(self, prefix):
        self.base = tempfile.mkdtemp(prefix=prefix)
        self.folder = os.path.join(self.base, "C", "CLUB")
        self.medium = os.path.join(self.base, "A")
        os.makedirs(self.folder)
        os.makedirs(self.medium)
        # The club archived today, so no archive falls due at its starts.
        with open(os.path.join(self.folder, "_LP.LPD"), "wb") as f:
            f.write(b"15/08/23  \r\n\x1a")
        # Nothing of the user's own configuration is read; the clock starts at a fixed moment.
        self.env = ("env -u LINES -u COLUMNS LANG=C.UTF-8 TERM=tmux-256color ESCDELAY=25 "
                    "HOME=%s XDG_CONFIG_HOME=%s TBK_DRIVE_C=%s TBK_DRIVE_A=%s TBK_SOUND=off "
                    "TBK_NOW=2023-08-15T10:30"
                    % (self.base, self.base, os.path.join(self.base, "C"), self.medium))

    def start_link(self, lp, club, members, flights):
        """A new link for the club on 01/08/23 and one flying day on 05/08/23, with the quirks
        of a real launch point."""
        subprocess.run([lp, "new-link", self.medium, "--club", club, "--members", str(members),
                        "--date", "2023-08-01"], check=True, **QUIET)
        subprocess.run([lp, "day", self.medium, "--date", "2023-08-05", "--flights",
                        str(flights), "--quirks"], check=True, **QUIET)


def wait_for_exit(tmux, rc, folder, seconds=90):
    """Waits for the program's exit status in the file rc and fails, with TBK.ERR and the
    screen, unless it is 0; then ends the tmux session."""
    from first_start import fail
    end = time.time() + seconds
    while not os.path.exists(rc) and time.time() < end:
        time.sleep(0.05)
    if not os.path.exists(rc) or open(rc).read().strip() != "0":
        err = os.path.join(folder, "TBK.ERR")
        detail = open(err, errors="replace").read() if os.path.exists(err) else ""
        fail("the program did not end well " + detail, tmux.screen())
    tmux.run("kill-session", "-t", tmux.session, check=False)


def menu_keys(tmux, *keys):
    """Keys for a menu or box that has just opened: it empties the type-ahead as it opens."""
    time.sleep(0.3)
    tmux.keys(*keys)


def wait_until(tmux, ready, what, seconds=60):
    """Waits until ready(screen) holds and gives that screen; fails after the given seconds."""
    from first_start import fail
    end = time.time() + seconds
    while time.time() < end:
        s = tmux.screen()
        if ready(s):
            return s
        time.sleep(0.05)
    fail("waited for " + what, tmux.screen())


def start_tbk(tmux, env, binary, base, folder, club=None):
    """Starts the program in tmux in its folder, its exit status to be written to base/rc; at a
    first start the club's name is typed. Gives the main menu's screen, once the menu is ready
    for keys (it empties the type-ahead as it opens)."""
    rc = os.path.join(base, "rc")
    if os.path.exists(rc):
        os.remove(rc)
    tmux.run("new-session", "-d", "-s", tmux.session, "-x", "80", "-y", "25", "-c", folder,
             "%s %s; echo $? > %s/rc.tmp && mv %s/rc.tmp %s" % (env, binary, base, base, rc))
    tmux.run("set", "-t", tmux.session, "remain-on-exit", "on")
    if club is not None:
        tmux.wait_for("Enter Club Name")
        tmux.text(club)
        tmux.keys("Enter")
    screen = tmux.wait_for("MAIN MENU", 90)
    time.sleep(0.3)
    return screen


def quit_tbk(tmux, base, folder):
    """From the main menu: Esc (the highlight to QUIT), Enter, yes to "QUIT?", then the exit
    status must be 0."""
    menu_keys(tmux, "Escape")
    menu_keys(tmux, "Enter")
    tmux.wait_for("QUIT?")
    tmux.keys("Enter")
    wait_for_exit(tmux, os.path.join(base, "rc"), folder)
