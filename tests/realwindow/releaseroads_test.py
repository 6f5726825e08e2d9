#!/usr/bin/env python3
# The roads around a release that is not there yet, in a real X server with
# a window manager, driven by keys and clicks as a user would on a fresh
# data root. What it holds:
# - a release number typed on the release entry and not found: Yes opens
#   the releases screen of its job, where the release is added (typed whole
#   over the offered job part, which is not doubled) and opened;
# - its drawing is not there yet: after its drawing settings no window comes
#   up but the question whether to browse for a prototype drawing (counted
#   from the X server's maps), once, with its title, on top;
# - a bend dimension typed as "#5" on the new release's first, empty line
#   gets the column's refusal;
# - a release deleted as the Delete key says (space, two BackSpaces, Tab)
#   asks only whether to delete it, nothing more;
# - Cancel on a release not found says that no release was opened, and the
#   program ends.
# Windows are told by their titles, read from the X server; the release
# file is read at the end. Screenshots go to the folder ZORVA97_SHOTS
# names (else /tmp). Run under xvfb-run -s "-screen 0 1600x1000x24"; the
# argument is the program.
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True
import xwindows as xw  # noqa: E402
from xwindows import SCREEN, check, find, key, name, run, shot, titlesfor, typed, waitactive, waitfor, wm, xdo  # noqa: E402,F401
from xwindows import answerdefaults as answer, clickin as click  # noqa: E402

ENTRY = "Enter Release Number"
xw.SHOTNAME = "realwindow-releases-"


def active():
    return name(xw.active())


# Places inside the windows, at 15 twips a pixel.
RELEASE_CELL = lambda line: (114, 17 + 19 * line)  # noqa: E731  Rel. # on a line of the releases screen
LINE_NUMBER = lambda line: (39, 17 + 19 * line)  # noqa: E731
JOB_LINE_NUMBER = (39, 53)  # line 1 of the job master
DIM_A_FIRST_ROW = (1276, 43)  # the A cell of the detailing screen's first row
NEW_RELEASE = (41, 5)
JOBS_BUTTON = (541, 33)  # "Job and Releases Screens" on the release entry


def main():
    box = wm()
    root = tempfile.mkdtemp(prefix="zorva97-releases-")
    app = xw.startprogram(root)
    ended = False
    try:
        if not answer(ENTRY):
            check("the release entry comes up", False, active())
            return

        # A release that is not there yet: Yes leads to its job's releases.
        key("ctrl+a")
        typed("1001-3")
        key("Return", "Return")
        check("the release is not found", waitactive("Detailing File Not Found"), active())
        key("Return")
        check("Yes opens the releases screen of its job", waitactive("Job 1001 RELEASES Screen"), active())
        shot("releases")
        releases = find("Job 1001 RELEASES Screen")
        if not releases:
            return

        # Added on line 2, its whole number typed after the offered job part.
        click(releases, *RELEASE_CELL(2))
        check("a new release is offered", waitactive("Add New Release 1001-"), active())
        key("Return")
        time.sleep(0.5)
        typed("1001-3")
        key("Tab")
        seen = titlesfor(2)
        check("the number typed is taken without a word", all(t.startswith("Job 1001 RELEASES") for t in seen),
              str(seen))
        typed("WALLS")
        key("Tab")
        time.sleep(0.5)
        click(releases, *LINE_NUMBER(2), times=2)
        check("its detailing file is offered under the number typed",
              waitactive("Create Detailing (.det) file for: 1001-3?"), active())
        key("Return")
        # Its drawing is not there yet: after its drawing settings no window
        # comes up but the question (the borderless box that says the CAD
        # side starts is the program's status box), which is on top.
        maps = question = None
        end = time.time() + 90
        while time.time() < end:
            window = xw.active()
            n = name(window)
            if "Drawing Not Found" in n:
                question = window
                break
            if n.startswith("Drawing Settings") or n.startswith("DorozAZU Message"):
                if maps:
                    maps.stop()
                maps = xw.MapWatch()
                xw.answered(window, "Return")
            time.sleep(0.3)
        shot("notfound")
        put = maps.stop() if maps else []
        titles = [t for t, decorated in put if decorated]
        check("the missing drawing is asked about", question is not None, active())
        check("no window comes up before the question, which comes up once with its title",
              titles == ["1001-3: DorozAZU Drawing Not Found"], str(put))
        order = xw.stacking()
        check("the question is on top", question is not None and order and order[-1] == question,
              str([name(w) for w in order[-3:]]))
        if question:
            xw.answered(question, "n")
        check("the new release opens", answer(SCREEN), active())
        check("its drawing is the release's", find("DorozAZU Drawing - 1001-3") != "")
        shot("opened")

        # "#5" in the A cell of the empty first line.
        screen = find(SCREEN)
        click(screen, *DIM_A_FIRST_ROW)
        time.sleep(0.3)
        typed("#5")
        key("Return")
        check("a size typed as a bend dimension is refused", waitactive("A: #5 is not a length", 5), active())
        shot("refused")
        key("Return")

        # Through New Release to the job master and the job's releases.
        click(screen, *NEW_RELEASE)
        check("New Release asks for the release", answer(ENTRY, 30), active())
        click(find(ENTRY), *JOBS_BUTTON)
        waitactive("Job and Releases Screens", 5)
        key("Return")
        check("the job master opens", waitactive("ZORVA 97 RADAZUDIV Screen"), active())
        click(find("ZORVA 97 RADAZUDIV Screen"), *JOB_LINE_NUMBER, times=2)
        check("the job's releases open", waitactive("Job 1001 RELEASES Screen"), active())
        releases = find("Job 1001 RELEASES Screen")

        # Line 3 added, then deleted as the Delete key says.
        click(releases, *RELEASE_CELL(3))
        waitactive("Add New Release 1001-", 5)
        key("Return")
        time.sleep(0.5)
        typed("1001-4")
        key("Tab")
        time.sleep(1)
        click(releases, *LINE_NUMBER(3))
        key("Delete")
        check("Delete says how", waitactive("Delete Release", 5), active())
        key("Return")
        time.sleep(0.5)
        key("space", "BackSpace", "BackSpace", "Tab")
        check("erasing the number asks to delete it", waitactive("Delete Release 1001-4", 5), active())
        key("y")
        # The question takes its answer first; a loaded machine may show it a moment longer.
        waitfor(lambda: not active().startswith("Delete Release 1001-4"), 5)
        seen = titlesfor(3)
        check("a delete asks nothing more", all(t.startswith("Job 1001 RELEASES") for t in seen), str(seen))
        shot("deleted")

        # Back to the release entry; a release not found, Cancel.
        for _ in range(8):
            if active().startswith(ENTRY):
                break
            key("Escape")
            time.sleep(1.5)
        check("Esc leads back to the release entry", active().startswith(ENTRY), active())
        key("ctrl+a")
        typed("2001-9")
        key("Return", "Return")
        waitactive("Detailing File Not Found", 10)
        key("Escape")
        check("Cancel says that no release is opened", waitactive("No Release Opened", 10), active())
        shot("cancel")
        key("Return")
        try:
            app.wait(30)
            ended = True
        except subprocess.TimeoutExpired:
            pass
        check("the program then ends", ended)
    finally:
        xw.endall(app, box)
    rel = os.path.join(root, "C", "ZORVA97", "DATA", "REL", "1001.REL")
    text = open(rel, "rb").read().decode("latin-1") if os.path.exists(rel) else ""
    check("the release file holds the new release", "1001-3  WALLS" in text)
    check("no job part is doubled", "1001-1001" not in text)
    check("the deleted release is gone", "1001-4" not in text)
    check("the new release has its bar list",
          os.path.exists(os.path.join(root, "C", "ZORVA97", "DATA", "BARLISTS", "1001-3.DET")))
    shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    xw.runmain(main)
