#!/usr/bin/env python3
# The job tracker switched on, its service reading each request and never
# answering, in a real X server with a window manager: text typed into job
# 1001's Location 2 on the job master screen, then Tab, sends the job,
# whose login waits on the service. What it holds:
# - the wait is said on screen: the program's own wait box comes up over
#   the job master, naming what it waits for;
# - keys typed while it waits are not taken without a word: the box stays
#   up, saying so, and nothing typed lands in a cell;
# - Give Up (Alt+G) ends the wait: the login is told as not answered (the
#   wait given up), the question and the note that changes wait on the
#   pending list follow, and the job master takes keys again;
# - the text typed before the wait is saved and its job listed, and a
#   change typed after is saved and listed too.
# Usage: trackerlogin_test.py PROGRAM; it runs itself under xvfb-run, and
# skips (77) where Xvfb or xdotool is missing.
import os
import shutil
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xwindows as xw  # noqa: E402

xw.inxvfb(670)
import jobmastertyping_test as jm  # noqa: E402  the job master's places and steps
from trackerservice import Silent, pending, pendingjobs, start, tracker  # noqa: E402

xw.SHOTNAME = "realwindow-trackerlogin-"
check = xw.check
WAITING = "Job Tracker Login - Waiting"
LOGIN = "Job Tracker Login"
TOKEN = "The Job Tracker Module TOKEN is NOT AVAILABLE!"


def main():
    box = xw.wm()
    work, root, home = xw.workfolders("zorva97-trackerlogin-")
    silent = Silent()
    app = start(root)
    try:
        # A first start lays down the installation; the tracker is then switched on.
        xw.endprogram(app)
        tracker(root, silent.port)
        app = start(root)
        check("the job master opens", jm.openjobs(), jm.active())
        jobs = xw.find(jm.JOBS)
        jm.typeover(jobs, jm.LOCATION2, "BLDG A")
        check("the login reaches the service", xw.waitfor(lambda: silent.lines, 30), str(silent.lines))
        check("the wait is said on screen", xw.waitactive(WAITING, 20), jm.active())
        xw.shot("waiting")

        # Keys typed while it waits: the box stays, nothing lands in a cell.
        xw.typed("LOST TEXT")
        xw.key("Return", "Escape", "space")
        time.sleep(1.0)
        check("typing neither ends nor gives up the wait", jm.active().startswith(WAITING), jm.active())
        xw.shot("typed")

        # Given up: the login told as not answered, then the question and the note.
        xw.key("alt+g")
        check("giving up tells the login was not answered", xw.waitfor(lambda: jm.active() == LOGIN, 20),
              jm.active())
        xw.shot("notanswered")
        xw.key("Return")
        check("the question follows", xw.waitactive(TOKEN, 20), jm.active())
        xw.key("n")
        check("the note follows", xw.waitfor(lambda: jm.active() == TOKEN, 20), jm.active())
        xw.shot("note")
        xw.key("Return")
        # The change's own guard: no token.
        xw.waitfor(lambda: not jm.active().startswith(TOKEN), 20)
        if not jm.active().startswith(jm.JOBS):
            xw.key("Return")
        check("the job master takes keys again", xw.waitactive(jm.JOBS, 20), jm.active())

        jm.typeover(xw.find(jm.JOBS), jm.LOCATION2, "BLDG B")
        text = jm.closejobs(root)
        check("the text typed after the wait is saved", "BLDG B" in text, repr(text[:300]))
        check("what was typed into the wait box landed nowhere", "LOST TEXT" not in text, repr(text[:300]))
        queued = pending(root)
        check("each change is on the pending list", pendingjobs(queued) == ["1001", "1001"], repr(queued))
        check("the service was asked the login alone", all(line.startswith("POST /users/login")
                                                           for line in silent.lines), str(silent.lines))
    finally:
        xw.killed(app, box)
        silent.stop()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    xw.runmain(main)
