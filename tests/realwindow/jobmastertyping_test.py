#!/usr/bin/env python3
# Keys typed into the job master screen, in a real X server with a window
# manager, driven as a user would on a fresh data root. What it holds:
# - text typed into a clicked filled cell (job 1001's Location 2) takes the
#   cell's place, each time, and the job master file keeps the last text;
# - a name typed over the job's name is kept whole, every key landing;
# - the only job deleted as the Delete key says (space, BackSpace, Tab)
#   asks whether to delete it and nothing more, and the job master on the
#   drive holds no job after.
# Windows are told by their titles, read from the X server; the job master
# file is read at the end. Screenshots go to the folder ZORVA97_SHOTS names
# (else /tmp). Run under xvfb-run -s "-screen 0 1600x1000x24"; the argument
# is the program.
import os
import shutil
import sys
import tempfile
import time

sys.dont_write_bytecode = True
import xwindows as xw  # noqa: E402
from xwindows import check, find, key, name, shot, titlesfor, typed, waitactive, waitfor, wm  # noqa: E402
from xwindows import answerdefaults as answer, clickin as click  # noqa: E402

ENTRY = "Enter Release Number"
JOBS = "ZORVA 97 RADAZUDIV Screen"
xw.SHOTNAME = "realwindow-jobmaster-"

# Places inside the windows, at 15 twips a pixel.
JOBS_BUTTON = (541, 33)  # "Job and Releases Screens" on the release entry
JOB_NUMBER = (110, 53)  # job 1001's Job # cell, the grid's first row
JOB_NAME = (250, 53)  # job 1001's Job Name cell
LOCATION2 = (1244, 53)  # job 1001's Location 2 cell


def active():
    return name(xw.active())


def openjobs():
    click(find(ENTRY), *JOBS_BUTTON)
    waitactive("Job and Releases Screens", 5)
    key("Return")
    return waitactive(JOBS)


def typeover(jobs, cell, text):
    """Clicks the cell and types the text into it, Tab taking it."""
    click(jobs, *cell)
    time.sleep(0.4)
    typed(text)
    key("Tab")
    time.sleep(0.6)


def closejobs(root):
    """Esc closes the job master; the job master file then."""
    key("Escape")
    check("Esc closes the job master", waitactive(ENTRY, 20), active())
    return jobmaster(root)


def jobmaster(root):
    path = os.path.join(root, "C", "ZORVA97", "DATA", "JOBMAS.TXT")
    return open(path, "rb").read().decode("latin-1") if os.path.exists(path) else ""


def main():
    box = wm()
    root = tempfile.mkdtemp(prefix="zorva97-jobmaster-")
    app = xw.startprogram(root)
    try:
        if not answer(ENTRY):
            check("the release entry comes up", False, active())
            return
        check("the job master opens", openjobs(), active())
        jobs = find(JOBS)
        if not jobs:
            return

        # Location 2 typed over three times, each after a click on the cell.
        for text in ("BLDG A", "BLDG B", "BLDG C"):
            typeover(jobs, LOCATION2, text)
        shot("typed")
        seen = titlesfor(1)
        check("typing asks nothing", all(t.startswith(JOBS) for t in seen), str(seen))
        text = closejobs(root)
        check("the job master keeps the last text typed", "BLDG C" in text, repr(text[:200]))
        check("typed texts are not added together", "BLDG ABLDG" not in text and "BLDG BBLDG" not in text)
        check("the other cells keep their texts", "SAMPLE WAREHOUSE" in text and "100 INDUSTRIAL PARKWAY" in text,
              repr(text[:200]))

        # A name typed whole over the job's name, every key landing.
        check("the job master opens again", openjobs(), active())
        typeover(find(JOBS), JOB_NAME, "NORTH DEPOT")
        text = closejobs(root)
        check("the name typed is kept whole", "NORTH DEPOT" in text and "SAMPLE WAREHOUSE" not in text,
              repr(text[:200]))

        # The only job deleted as the Delete key says.
        check("the job master opens again", openjobs(), active())
        jobs = find(JOBS)
        click(jobs, *JOB_NUMBER)
        time.sleep(0.4)
        key("Delete")
        check("Delete says how", waitactive("Delete Job", 5), active())
        key("Return")
        time.sleep(0.5)
        key("space", "BackSpace", "Tab")
        check("erasing the number asks to delete the job", waitactive("Delete Job 1001", 5), active())
        key("y")
        waitfor(lambda: not active().startswith("Delete Job 1001"), 5)
        seen = titlesfor(3)
        check("a delete asks nothing more", all(t.startswith(JOBS) for t in seen), str(seen))
        shot("deleted")
        key("Escape")
        check("Esc closes the emptied job master", waitactive(ENTRY, 20), active())
        check("the job master on the drive holds no job", "1001" not in jobmaster(root), repr(jobmaster(root)[:200]))
    finally:
        xw.endall(app, box)
    shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    xw.runmain(main)
