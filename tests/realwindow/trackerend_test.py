#!/usr/bin/env python3
# The job tracker switched on, its service taking each request and never
# answering, in a real X server with a window manager: text typed into job
# 1001's Location 2 on the job master screen, then Tab, sends the job, which
# waits on the service; the program is then ended by a signal some seconds
# on, as a logout or a shutdown ends it, or killed.
# - SIGTERM or SIGHUP: the program ends by itself (status 0: the request in
#   flight is not waited for), the text in the job master file and the job
#   on the list of pending jobs;
# - SIGKILL: the change saved or queued, never half: the job master file
#   whole records, the pending list whole lines of the job;
# and at the next start, the service answering, the job master screen's
# opening sends the job once (a POST or PUT of jobs/1001) and the pending
# list is gone.
# Usage: trackerend_test.py PROGRAM TERM|HUP|KILL SECONDS; it runs itself
# under xvfb-run, and skips (77) where Xvfb or xdotool is missing.
import os
import shutil
import signal
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xwindows as xw  # noqa: E402

xw.inxvfb(330 + 7 * (sum(map(ord, " ".join(sys.argv[2:]))) % 20))
import jobmastertyping_test as jm  # noqa: E402  the job master's places and steps
from trackerservice import Answering, Silent, pending, pendingjobs, start, tracker  # noqa: E402

SIGNAL = {"TERM": signal.SIGTERM, "HUP": signal.SIGHUP, "KILL": signal.SIGKILL}[sys.argv[2]]
AFTER = float(sys.argv[3])
TEXT = "TRACKER END"
xw.SHOTNAME = "realwindow-trackerend-"
check = xw.check
JOBSIZE = 1000  # bytes of a job master record


def main():
    box = xw.wm()
    work, root, home = xw.workfolders("zorva97-trackerend-")
    silent, answering = Silent(), None
    what = "SIG%s %g s after Tab" % (sys.argv[2], AFTER)
    app = start(root)
    try:
        # A first start lays down the installation; the tracker is then switched on.
        xw.endprogram(app)
        tracker(root, silent.port)
        app = start(root)
        check("the job master opens", jm.openjobs(), jm.active())
        jm.typeover(xw.find(jm.JOBS), jm.LOCATION2, TEXT)
        # The change is on its way: the login waits on the silent service.
        check("the change's request reaches the service", xw.waitfor(lambda: silent.lines, 30), str(silent.lines))
        time.sleep(AFTER)
        status, took = xw.endbysignal(app, SIGNAL, 60)
        print("%s: status %s, %.2f s after the signal; the service was sent %s" % (what, status, took, silent.lines),
              flush=True)
        jobs = jm.jobmaster(root)
        queued = pending(root)
        if SIGNAL == signal.SIGKILL:
            check("the job master is whole records", len(jobs) % JOBSIZE == 0, "%d bytes" % len(jobs))
            saved = TEXT in jobs
            check("the pending list is whole lines of the job", queued is None or
                  (queued.endswith("\r\n") and set(pendingjobs(queued)) == {"1001"}), repr(queued))
            check("the change is saved or queued", saved or queued, "saved %s, queued %r" % (saved, queued))
        else:
            check("the program ends by itself with status 0", status == 0, "status %s" % status)
            check("the text is in the job master file", TEXT in jobs, repr(jobs[:300]))
            check("the job is on the pending list", pendingjobs(queued) == ["1001"], repr(queued))

        # The next start, the service answering: the job master's opening sends the job once.
        silent.stop()
        answering = Answering()
        tracker(root, answering.server_address[1])
        app = start(root)
        xw.clickin(xw.find(jm.ENTRY), *jm.JOBS_BUTTON)
        xw.waitactive("Job and Releases Screens", 5)
        xw.key("Return")
        check("the opening reports the pending jobs sent", xw.waitactive("Job Tracker - Pending Jobs Updated", 30),
              jm.active())
        sent = [line for line in answering.lines if line in ("POST /jobs/1001", "PUT /jobs/1001")]
        check("the next opening sends the job once", len(sent) == 1, str(answering.lines))
        xw.key("Return")
        check("the job master opens after the report", xw.waitactive(jm.JOBS, 30), jm.active())
        check("the pending list is gone", pending(root) is None, repr(pending(root)))
        check("the text is still in the job master file", TEXT in jm.jobmaster(root))
    finally:
        xw.killed(app, box)
        silent.stop()
        if answering:
            answering.shutdown()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    xw.runmain(main)
