#!/usr/bin/env python3
# The detailing screen, the drawing window and the questions between them,
# in a real X server with a window manager, driven by keys and clicks as a
# user would on a fresh data root. Stacking and focus are read from the X
# server. What it holds:
# - when a release opens, the grid has the keys and the drawing window at
#   its default place leaves the first rows' TagLen to Note columns in sight;
# - a question answered hands the keys back to the grid, not to the drawing
#   window it stood over, unless a pick follows;
# - the input grid of a RANG picked from the drawing comes in front with the
#   keys, the second one too (after its "RANG Initialization" question);
# - text typed once a RANG is computed, the cursor left on its line, reaches
#   the grid, whose cell there takes no typing and says so;
# - a comment line opened by a double click in an empty Code cell, or by
#   "Z" typed in one, keeps the text typed into its box;
# - with the drawing window enlarged over the screen: "This particular Bend
#   type can not be drawn!" answered, a GRID's inputs after Esc at its point,
#   the word that its structure was not drawn, and Cancel at a size asked
#   again all leave the screen in front with the keys.
# Typed values are checked in the release's bar list file, saved as the
# program ends. Screenshots go to the folder ZORVA97_SHOTS names (else
# /tmp). Run under xvfb-run -s "-screen 0 1600x1000x24"; the argument is
# the program.
import glob
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True
from xwindows import *  # noqa: E402,F401,F403  the window helpers, which the other tests take from here too



def keysonscreen(when):
    """The detailing screen is active, has the keys and no drawing window lies over it."""
    settle()
    screen, drawing = find(SCREEN), find(DRAWING)
    a, f, order = active(), focus(), stacking()
    check(when + ": the grid has the keys", bool(screen) and a == screen and f == screen,
          "active %r, focus %r" % (name(a), name(f)))
    if not screen or not drawing:
        return
    over = screen in order and (drawing not in order or order.index(screen) > order.index(drawing))
    # The drawing window's title bar counted in.
    x, y, w, h = geometry(drawing)
    check(when + ": the screen is not under the drawing window",
          over or not overlap(geometry(screen), (x, y - 30, w, h + 30)))


def click(x, y, times=1):
    xdo("mousemove", x, y)
    time.sleep(0.2)
    xdo("click", "--repeat", times, "--delay", 120, 1)


def screenxy(dx, dy):
    x, y, _, _ = geometry(find(SCREEN))
    return x + dx, y + dy


def bright(window):
    """A point on the leftmost line of the drawing window's canvas, 8 pixels clear of any line crossing it."""
    x, y, w, h = geometry(window)
    band = 17
    for top in range(y + h // 2, y + h // 6, -5):
        data = subprocess.run(["import", "-window", "root", "-crop", "%dx%d+%d+%d" % (w, band, x, top), "-depth",
                               "8", "rgb:-"], capture_output=True).stdout
        if len(data) < 3 * w * band:
            return None
        rows = [[data[3 * (r * w + i)] > 220 and data[3 * (r * w + i) + 1] > 220 and data[3 * (r * w + i) + 2] > 220
                 for i in range(w)] for r in range(band)]
        # Past the window's own edge; the drawing's lines are white.
        middle = rows[band // 2]
        first = next((i for i in range(10, w - 10) if middle[i]), None)
        if first is not None and not any(r[i] for r in rows for i in range(first + 2, first + 10)):
            return x + first, top + band // 2
    return None


def answermessages(limit=6):
    """Return on each message that stands in front of the screen; their titles."""
    titles = []
    for _ in range(limit):
        settle()
        n = name(active())
        if not n or n.startswith(SCREEN) or n.startswith(DRAWING):
            break
        titles.append(n)
        key("Return")
    return titles


def enlarge(drawing):
    """The drawing window made as large as the screen, as a user would."""
    xdo("windowsize", drawing, 1580, 930)
    xdo("windowmove", drawing, 0, 0)
    settle()


def startup():
    """Answers the questions of a first start with their defaults, no prototype drawing."""
    end = time.time() + 90
    answered_drawing = False
    while time.time() < end:
        n = name(active())
        if n.startswith("DorozAZU Message") or n.startswith("Enter Release Number") or \
                n.startswith("Drawing Settings"):
            key("Return")
        elif "Drawing Not Found" in n:
            key("n")
            answered_drawing = True
        elif answered_drawing and find(DRAWING) and find(SCREEN):
            return True
        time.sleep(0.7)
    return False


def opened():
    """Whether the sample release opened at a first start (startup()); checked."""
    ok = startup()
    if not ok:
        check("the sample release opens", False)
    return ok


def gotoline(line):
    """Double click on the Lin cell of the first row: the line number asked for."""
    click(*screenxy(330, 62), times=2)
    if not waitactive("Go Directly to a Line Number"):
        return False
    typed(str(line))
    key("Return")
    return True


def typecomment(line, text):
    """A comment line of that text typed on the empty line after line - 1, the questions that follow answered."""
    check("the line number question comes up", gotoline(line - 1))
    settle()
    key("Down")
    typed("C")
    key("Return")
    settle()
    typed(text)
    key("Return")
    for question in ("Copy Fields from prior barline", "Setup Preference 581 has just been set for you"):
        if waitactive(question, 5.0):
            key("Return")
    settle()


def main():
    box = wm()
    root = tempfile.mkdtemp(prefix="zorva97-realwindow-")
    app = startprogram(root)
    try:
        if not startup():
            check("the sample release opens", False)
            return
        drawing = find(DRAWING)

        # The release is open: the keys are in the grid, the drawing window
        # over none of the first rows' TagLen to Note columns.
        keysonscreen("release opened")
        shot("release")
        sx, sy, _, _ = geometry(find(SCREEN))
        dx, dy, dw, dh = geometry(drawing)
        covered = not (dx + dw <= sx + 570 or dx >= sx + 1235 or dy + dh <= sy + 15 or dy >= sy + 130)
        check("the drawing window leaves TagLen to Note of the first rows in sight", not covered,
              "drawing at %d,%d %dx%d, screen at %d,%d" % (dx, dy, dw, dh, sx, sy))

        # An outline drawn in the drawing window.
        drawrectangle(drawing)

        # Line 39 RANG "#5", the outline picked, Act Y.
        check("the line number question comes up", gotoline(38))
        keysonscreen("line number answered")
        key("Down")
        typed("RANG")
        key("Return")
        check("the size question comes up", waitactive("Detailing Function: RANG"))
        key("ctrl+a")
        typed("#5")
        key("Return")
        check("the pick asks in the drawing window", waitactive(DRAWING))
        edge = bright(drawing)
        check("the outline is in sight", edge is not None, str(edge))
        if edge is None:
            return
        click(*edge)
        keysonscreen("first RANG picked")
        shot("rang1")
        typed("12")
        key("Return")
        click(*screenxy(850, 481))
        typed("Y")
        key("Return")
        settle()

        # Typed next, the cursor still on the RANG line: the keys reach the
        # grid, and its cell there, which takes no typing, says so.
        keysonscreen("first RANG computed")
        typed("DNUT")
        key("Return")
        check("typing on the RANG line is refused with a word", waitactive("Qty of a function line"))
        shot("functionline")
        key("Return")
        keysonscreen("function line refusal answered")

        # Line 42 RANG "5", the outline picked, Return at its initialisation.
        check("the line number question comes up again", gotoline(41))
        key("Down")
        typed("RANG")
        key("Return")
        waitactive("Detailing Function: RANG")
        key("ctrl+a")
        typed("5")
        key("Return")
        waitactive(DRAWING)
        time.sleep(0.5)
        edge = bright(drawing)
        check("the outline is in sight again", edge is not None, str(edge))
        if edge is None:
            return
        click(*edge)
        check("the initialisation is asked", waitactive("RANG Initialization"))
        key("Return")
        keysonscreen("second RANG initialised")
        shot("rang2")
        typed("6")
        key("Return")
        click(*screenxy(850, 481))
        typed("Y")
        key("Return")
        settle()

        # A comment line by a double click on line 45's empty Code cell,
        # "C : COMMENT LINE ONLY" clicked in the list of codes.
        gotoline(44)
        key("Down")
        settle()
        click(*screenxy(392, 404), times=2)
        settle()
        shot("codelist")
        click(*screenxy(571, 392))
        settle()
        typed("SLAB S2 NOTES")
        key("Return")
        # Line 46 comes after a comment line: whether fields are copied past
        # it is asked once, and the setting said.
        check("the copying of fields is asked", waitactive("Copy Fields from prior barline"))
        shot("comment")
        key("Return")
        check("the setting is said", waitactive("Setup Preference 581 has just been set for you"))
        key("Return")
        keysonscreen("setting message answered")

        # Esc leaves the list of codes opened on line 46; its quantity and
        # size typed.
        click(*screenxy(392, 423), times=2)
        settle()
        key("Escape")
        keysonscreen("list of codes left by Esc")
        shot("esc")
        key("Right")
        typed("7")
        key("Return")
        typed("#11")
        key("Return")
        settle()
        shot("size")

        # Line 8's bar given a bend type that cannot be drawn, 99 with its A.
        gotoline(8)
        settle()
        click(*screenxy(867, 175))
        typed("99")
        key("Return")
        settle()
        typed("5-0")
        key("Return")
        key("Up", "Up")
        # Leaving the line asks about its empty mark.
        check("the empty mark is asked about", answermessages() != [])
        keysonscreen("mark questions answered")

        # The drawing window enlarged over the screen; the screen picked.
        enlarge(drawing)
        xdo("windowactivate", find(SCREEN))
        keysonscreen("screen picked over the enlarged drawing window")
        click(*screenxy(867, 175), times=2)
        check("the bend type is said not to be drawable", waitactive("Bend type can not be drawn"))
        shot("bendtype")
        key("Return")
        keysonscreen("bend type message answered")

        # Line 47 a comment line by "Z" typed in its empty Code cell and
        # "C : COMMENT LINE ONLY" clicked in the list of codes. The page from
        # line 26 shows; line 47 is on its row 22.
        check("the line number question comes up for the comment", gotoline(46))
        settle()
        click(*screenxy(392, 442))
        settle()
        typed("Z")
        key("Return")
        settle()
        click(*screenxy(571, 392))
        settle()
        typed("FOOTING F2 NOTES")
        key("Return")
        answermessages()
        keysonscreen("comment typed into the box opened by Z")

        # Line 48 GRID "#5D", Esc at its point: its inputs come in front,
        # Act Y computes it, and the structure not drawn is said.
        click(*screenxy(392, 461))
        settle()
        typed("GRID")
        key("Return")
        check("the GRID size is asked", waitactive("Detailing Function: GRID"))
        key("ctrl+a")
        typed("#5D")
        key("Return")
        check("the GRID rotation is asked", waitactive("Rotation"))
        key("Return")
        check("the GRID point is asked in the drawing window", waitactive(DRAWING))
        key("Escape")
        keysonscreen("GRID inputs after Esc at its point")
        shot("gridinputs")
        for text in ("20-0", "10-0", "1-0"):
            typed(text)
            key("Return")
        for _ in range(9):
            key("Return")
        typed("Y")
        key("Return")
        check("the structure not drawn is said", waitactive("Structure Not Drawn"))
        shot("notdrawn")
        key("n")
        keysonscreen("structure not drawn answered")

        # Line 51, where the cursor waits after the GRID's two lines, GRID
        # "16D": no such size here, so after Esc at its point the size is
        # asked again; Cancel.
        shot("line51")
        typed("GRID")
        key("Return")
        waitactive("Detailing Function: GRID")
        key("ctrl+a")
        typed("16D")
        key("Return")
        waitactive("Rotation")
        key("Return")
        waitactive(DRAWING)
        key("Escape")
        check("the size is refused", waitfor(lambda: name(active()) == "DorozAZU"))
        key("Return")
        check("the size is asked again", waitactive("Detailing Function: GRID"))
        key("Escape")
        keysonscreen("size asked again cancelled")
        shot("cancelled")
    finally:
        if not endall(app, box):
            failures.append("the program did not end on SIGTERM")
    detail = glob.glob(os.path.join(root, "**", "1001-1.DET"), recursive=True)
    text = open(detail[0], "rb").read().decode("latin-1") if detail else ""
    check("the bar list was saved", bool(detail))
    check("the second RANG's spacing typed into its input grid", "@6-00" in text)
    check("the comment typed into the box opened from the list", "SLAB S2 NOTES" in text)
    check("the size typed after the message", "#11" in text)
    check("the comment typed into the box opened by Z", "FOOTING F2 NOTES" in text)
    shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    runmain(main)
