#!/usr/bin/env python3
# The sample release's lines worked on as a detailer would, in a real X
# server with a window manager, driven by keys and clicks. What it holds:
# - Esc anywhere in a RANG takeoff (at the pick, at the size question, in
#   its input grid) leaves the line as it was, the cursor on it: RANG typed
#   again asks its size again, and the takeoff that follows lands on that
#   line, no empty line before it;
# - with the drawing window maximised (as it stays throughout), "Go Directly
#   to a Line Number", the refusal of a typed quantity on a function line
#   and "RANG entity not selected" come up with the detailing screen over
#   the drawing window;
# - the bars drawn for three lines under one callout: deleting its middle
#   and then its last line takes each line's bar out of the drawing, and
#   the callout's text follows the lines left.
# The bar list is read at the program's end, the drawing after each Save
# with python3-ezdxf. Screenshots go to the folder ZORVA97_SHOTS names
# (else /tmp). Run under xvfb-run -s "-screen 0 1600x1000x24"; the argument
# is the program.
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xwindows as xw  # noqa: E402
from xwindows import DRAWING, SCREEN, check, failures, find, geometry, key, name, settle, shot, stacking, typed, \
    waitactive, waitfor, wm, xdo  # noqa: E402

xw.SHOTNAME = "realwindow-lines-"
ENTRY = "Enter Release Number"

# Places inside the detailing screen: the grid's first row and its pitch,
# the columns, the input grid's Act Y/N and the Save button.
ROW1, PITCH = 42, 19
CA, LIN, CODE, TYP = 138, 328, 392, 866
ACT = (850, 481)
SAVE = (753, 552)


def active():
    return name(xw.active())


def click(x, y, times=1, button=1):
    xdo("mousemove", x, y)
    time.sleep(0.2)
    xdo("click", "--repeat", times, "--delay", 120, button)


def onscreen(dx, dy, times=1):
    x, y, _, _ = geometry(find(SCREEN))
    click(x + dx, y + dy, times)


def cell(column, row, times=1):
    onscreen(column, ROW1 + (row - 1) * PITCH, times)


def answer(until, seconds=90):
    """Answers the questions on the way with their defaults, no drawing made, until a window titled so is active."""
    end = time.time() + seconds
    while time.time() < end:
        n = active()
        if n.startswith(until) and (until != SCREEN or find(DRAWING)):
            return True
        if "Drawing Not Found" in n:
            key("n")
        elif n.startswith(("DorozAZU Message", "Drawing Settings", "Takeoff Chart")):
            key("Return")
        time.sleep(0.7)
    return False


def gotoline(line):
    """The line asked for by a double click on a Lin cell; the cursor goes to its first cell."""
    xdo("windowactivate", find(SCREEN))
    settle()
    cell(LIN, 1, times=2)
    if not waitactive("Go Directly to a Line Number"):
        return False
    typed(str(line))
    key("Return")
    settle()
    return True


def messages(seconds=60):
    """Return on each message on the way (the takeoff's word on its runs) until the screen has kept the keys
    for three seconds."""
    end, since = time.time() + seconds, None
    while time.time() < end:
        n = active()
        if n.startswith(SCREEN):
            since = since or time.time()
            if time.time() - since > 3:
                return True
        else:
            since = None
            if n and not n.startswith(DRAWING):
                key("Return")
        time.sleep(0.3)
    return False


def screenover(when):
    """The detailing screen shows, over the drawing window, with the question of the moment in front."""
    screen, drawing, order = find(SCREEN), find(DRAWING), stacking()
    over = bool(screen) and screen in order and drawing in order and order.index(screen) > order.index(drawing)
    check(when + ": the detailing screen is over the drawing window", over,
          "active %r, stacking %s" % (active(), [name(w)[:30] for w in order]))


def outlineedge(drawing):
    """A point on the leftmost line of the drawing window's canvas (the outline's left side)."""
    x, y, w, h = geometry(drawing)
    top = y + h // 3
    data = subprocess.run(["import", "-window", "root", "-crop", "%dx1+%d+%d" % (w, x, top), "-depth", "8", "rgb:-"],
                          capture_output=True).stdout
    for i in range(10, min(w, len(data) // 3) - 10):
        if min(data[3 * i:3 * i + 3]) > 200:
            return x + i, top
    return None


def rangstart(size="#5"):
    """RANG typed on the line under the cursor, its size answered; the pick asked."""
    typed("RANG")
    key("Return")
    if not waitactive("Detailing Function: RANG"):
        return False
    key("ctrl+a")
    typed(size)
    key("Return")
    return waitactive(DRAWING)


def save():
    onscreen(*SAVE)
    settle()
    settle()


READER = r"""
import json, sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
audit = doc.audit()
out = {"errors": len(audit.errors), "bars": [], "texts": []}
for e in doc.modelspace():
    if not e.has_xdata("DorozAZU"):
        continue
    link = [v for c, v in e.get_xdata("DorozAZU") if c == 1000]
    # A drawn bar is a polyline of its own; the runs of a takeoff are lightweight ones.
    if e.dxftype() == "POLYLINE":
        out["bars"].append([e.dxf.handle, link])
    elif e.dxftype() == "TEXT":
        out["texts"].append(e.dxf.text.strip())
print(json.dumps(out))
"""


def drawn(dxf):
    """The drawing's linked polylines (handle, link) and texts, as ezdxf reads them."""
    import json
    out = subprocess.run(["/usr/bin/python3", "-c", READER, dxf], capture_output=True, text=True)
    try:
        return json.loads(out.stdout)
    except ValueError:
        check("ezdxf reads the drawing", False, out.stderr.strip()[-300:])
        return {"errors": -1, "bars": [], "texts": []}


def codes(det):
    """The Code field of every line of the bar list file (3000 bytes of header, 500 a line)."""
    data = open(det, "rb").read()
    return [data[o + 32:o + 36].decode("latin-1").strip("\x00 ") for o in range(3000, len(data) - 499, 500)]


def maximise():
    """The drawing window maximised by a double click on its title bar, as a user would."""
    drawing = find(DRAWING)
    x, y, _, _ = geometry(drawing)
    click(x + 300, y - 10, times=2)
    settle()
    _, _, w, h = geometry(find(DRAWING))
    check("the drawing window is maximised", w >= 1580 and h >= 900, "%dx%d" % (w, h))


def escapes():
    """Esc at the pick, at the size question and in the input grid of a RANG on the line after line 38, the
    drawing window maximised; then the questions about the grid."""
    drawing = find(DRAWING)
    xw.drawrectangle(drawing)
    edge = outlineedge(drawing)
    check("the outline is in sight", edge is not None)
    check("the line number is asked", gotoline(38))
    screenover("Go Directly to a Line Number")
    shot("goto")
    key("Down")

    # Esc at the pick, and No to picking again: the line as before.
    check("the first pick is asked", rangstart())
    key("Escape")
    check("picking again is asked", waitactive("Pick Range Entity"), active())
    screenover("RANG entity not selected")
    shot("notselected")
    key("n")
    check("the structure missing is said", waitfor(lambda: active() == "DorozAZU"), active())
    key("Return")
    waitactive(SCREEN)
    shot("esc-pick")

    # RANG typed there again asks its size; Esc there.
    typed("RANG")
    key("Return")
    check("RANG typed after Esc at the pick asks its size", waitactive("Detailing Function: RANG"), active())
    key("Escape")
    waitactive(SCREEN)
    shot("esc-size")

    # And again, as far as its input grid; Esc there.
    check("RANG typed after Esc at the size asks it again", rangstart(), active())
    if edge:
        click(*edge)
    check("the input grid comes up", waitactive(SCREEN), active())
    settle()
    key("Escape")
    settle()
    shot("esc-grid")

    # The takeoff made at last lands on the same line.
    check("RANG typed after Esc in the input grid asks its size", rangstart(), active())
    if edge:
        click(*edge)
    waitactive(SCREEN)
    settle()
    typed("12")
    key("Return")
    onscreen(*ACT)
    typed("Y")
    key("Return")
    # The takeoff draws in the drawing window, then gives the keys back.
    waitfor(lambda: not active().startswith(SCREEN), 10)
    check("the takeoff gives the screen back", messages(), active())
    shot("rang")

    # The cursor is on the RANG line, its quantity not to be typed.
    typed("DNUT")
    key("Return")
    check("the refusal of the quantity comes up", waitactive("Qty of a function line"), active())
    screenover("refusal of a typed quantity")
    shot("qty")
    key("Return")
    settle()


def calloutbars(dxf):
    """Bars drawn for lines 9 to 11, one callout over them; line 10 deleted, then the callout's last line."""
    drawing = find(DRAWING)
    x, y, w, h = geometry(drawing)
    check("the line number is asked", gotoline(1))
    for k, row in enumerate((9, 10, 11)):
        cell(TYP, row, times=2)
        check("line %d's insertion point is asked" % row, waitactive(DRAWING), active())
        click(x + w // 8, y + h // 6 + 60 * k)
        time.sleep(0.5)
        click(x + w // 3, y + h // 6 + 60 * k)
        check("line %d's view is asked" % row, waitactive("Draw bar in"), active())
        key("Return")
        waitactive(SCREEN)
        settle()
    # Ca# of line 9, then of line 11: the callout's choices; Okay.
    cell(CA, 9)
    time.sleep(0.8)
    cell(CA, 11)
    check("the callout's choices come up", waitactive("DorozAZU Callout Choices"), active())
    key("Return")
    check("the callout's place is asked", waitactive(DRAWING), active())
    click(x + w // 2, y + h // 6)
    time.sleep(1)
    click(x + w // 2, y + h // 6, button=3)  # no adjustment
    time.sleep(1)
    click(x + w // 2, y + h // 6, button=3)  # no leader
    waitactive(SCREEN)
    settle()
    save()
    shot("callout")
    was = drawn(dxf)
    check("three bars and the callout's three texts are drawn", len(was["bars"]) == 3 and len(was["texts"]) >= 3,
          str(was))
    # The first line's bar has the lowest call number of the three.
    first = min(((int(link[0]), handle) for handle, link in was["bars"] if link and link[0].strip().isdigit()),
                default=(0, ""))[1]

    for gone, text, left in ((10, "TRANSVERSE", ("LONG BARS", "CORNER BARS")), (10, "CORNER BARS", ("LONG BARS",))):
        cell(LIN, gone)
        key("Delete")
        check("the line's deletion is asked", waitactive("Delete Line"), active())
        key("y")
        waitactive(SCREEN)
        settle()
        save()
        now = drawn(dxf)
        shot("deleted-%d" % len(left))
        check("ezdxf's audit is clean", now["errors"] == 0, str(now["errors"]))
        check("the deleted line's bar is gone with it (%s)" % text,
              len(now["bars"]) == len(was["bars"]) - 1, "before %s, now %s" % (was["bars"], now["bars"]))
        check("the callout's text follows its lines (%s)" % text,
              not any(text in t for t in now["texts"]) and all(any(l in t for t in now["texts"]) for l in left),
              str(now["texts"]))
        was = now
    check("the callout's first line keeps its bar", [h for h, _ in was["bars"]] == [first], str(was["bars"]))


def main():
    box = wm()
    root = tempfile.mkdtemp(prefix="zorva97-lines-")
    dxf = os.path.join(root, "C", "ZORVA97", "DATA", "CADDWGS", "1001", "1001-1.dxf")
    det = os.path.join(root, "C", "ZORVA97", "DATA", "BARLISTS", "1001-1.DET")
    app = xw.startprogram(root)
    try:
        if not answer(ENTRY):
            check("the release entry comes up", False, active())
            return
        key("ctrl+a")
        typed("1001-1")
        key("Return", "Return")
        if not answer(SCREEN):
            check("the sample release opens", False, active())
            return
        settle()
        maximise()
        escapes()
        calloutbars(dxf)
    finally:
        if not xw.endall(app, box):
            failures.append("the program did not end on SIGTERM")
    lines = codes(det) if os.path.exists(det) else []
    rang = [i + 1 for i, c in enumerate(lines) if c == "RANG"]
    check("one RANG line in the list, none left by the Escs", len(rang) == 1, str(lines))
    # Lines 10 and 11 deleted: the sample's 38 lines are 36, the RANG the 37th.
    check("the RANG lands on the line where the Escs were, no empty line before it", rang == [37], str(rang))
    shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    xw.runmain(main)
