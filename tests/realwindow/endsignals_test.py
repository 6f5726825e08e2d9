#!/usr/bin/env python3
# SIGTERM or SIGHUP sent to the real program while the detailing screen
# waits on the user, in a real X server with a window manager, the program
# driven by keys and clicks on a fresh data root. The cases:
#   inputgrid   a RANG takeoff's input grid up, a spacing typed in it
#   codelist    the function-code list up ("Z" then Tab on a new line)
#   pick        the RANG takeoff waiting for its outline to be picked
#   import      a long library import (a 1,000,000-line item), the signal
#               just after the insertion pick
#   importlate  the same, the signal once the item is being read
# and at each question that asks again, whose default would ask again:
#   pointinputs  a GRID's inputs typed after Esc at its point ("#5D")
#   pointagain   "Structure Not Drawn ... Pick the point now?" after that
#   formulaagain the Length Formula Entry asked again after a refused answer
#   datadrive    "Try Again?" after the data drive's browse (settings line
#                518), at the next start
# Each must end by itself, with status 0 (the last resort, a few seconds
# on, ends it with status 3), the release saved as the
# close saves it (the comment typed before in the bar list, and the RANG
# line whose input grid was up; the drawn outline in the drawing, which ezdxf reads with a clean
# audit; an import whole or not at all) and no lock file left.
# Usage: endsignals_test.py PROGRAM CASE [TERM|HUP]; it runs itself under
# xvfb-run, and skips (77) where Xvfb or xdotool is missing.
import glob
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xwindows  # noqa: E402

# Display numbers apart from those of the other tests under xvfb-run, which
# may start at the same moment.
xwindows.inxvfb(230 + 7 * (sum(map(ord, " ".join(sys.argv[2:]))) % 20))
import detailingkeys_test as rw  # noqa: E402  the window helpers

CASE = sys.argv[2]
SIGNAL = signal.SIGHUP if len(sys.argv) > 3 and sys.argv[3] == "HUP" else signal.SIGTERM
COMMENT = "SIGNAL NOTES"
ITEMLINES = 40000  # lines of the library item's drawing, about 1,000,000 lines of DXF
failures = rw.failures
check = rw.check


def answer(prefix, seconds=5.0):
    """Return on the question starting with prefix, if it comes."""
    if rw.waitactive(prefix, seconds):
        rw.key("Return")
        return True
    return False


def outline(drawing):
    """A rectangle drawn in the drawing window, the whole drawing in sight."""
    rw.drawrectangle(drawing)


def rangpick(line):
    """A RANG takeoff on the empty line `line`, up to its outline pick."""
    check("the line number question comes up", rw.gotoline(line - 1))
    rw.key("Down")
    rw.typed("RANG")
    rw.key("Return")
    check("the size question comes up", rw.waitactive("Detailing Function: RANG"))
    rw.key("ctrl+a")
    rw.typed("#5")
    rw.key("Return")
    return rw.waitactive(rw.DRAWING)


def gridpoint(line, size):
    """A GRID on the empty line `line`; with a D size, Esc at its point; True once its inputs are up."""
    check("the line number question comes up", rw.gotoline(line - 1))
    rw.key("Down")
    rw.typed("GRID")
    rw.key("Return")
    check("the size question comes up", rw.waitactive("Detailing Function: GRID"))
    rw.key("ctrl+a")
    rw.typed(size)
    rw.key("Return")
    if size.endswith("D"):
        answer("Rotation")
        if not rw.waitactive(rw.DRAWING):
            return False
        time.sleep(0.5)
        rw.key("Escape")
    # The inputs wait on the screen, the Length first.
    return rw.waitactive(rw.SCREEN)


def datadriveagain(root):
    """A second start offering another data drive, its browse cancelled; the running program once it asks "Try Again?"."""
    parms = os.path.join(root, "C", "ZORVA97", "SYSTEM", "PARMS.TXT")
    lines = open(parms, "rb").read().split(b"\r\n")
    lines[517] = lines[517][:40] + b"Y".ljust(len(lines[517]) - 40)  # line 518 from column 41
    with open(parms, "wb") as f:
        f.write(b"\r\n".join(lines))
    app = rw.startprogram(root)
    asked = rw.waitactive("Browse for DATA DRIVE", 60)
    check("the data drive is offered", asked)
    if asked:
        rw.key("y")  # Yes; No is the default
        time.sleep(2)
        check("its browse comes up", rw.waitactive("Browse for DATA DRIVE"))
        rw.key("Escape")
        check("Try Again? is asked", rw.waitactive("C: is your usual DATA DRIVE"))
        time.sleep(0.5)
    return app


def makeitem(root):
    """The library item BIG: a big drawing with three linked circles, the release's bar list and side files."""
    barlists = os.path.join(root, "C", "ZORVA97", "DATA", "BARLISTS")
    library = os.path.join(root, "C", "ZORVA97", "DATA", "CADDWGS", "DWGLIBRARY")
    os.makedirs(library, exist_ok=True)
    script = (
        "import ezdxf, sys\n"
        "doc = ezdxf.new('R2000')\n"
        "doc.appids.new('DorozAZU')\n"
        "ms = doc.modelspace()\n"
        "n = int(sys.argv[2])\n"
        "for i in range(n):\n"
        "    ms.add_line((i % 200, i // 200), (i % 200 + 0.5, i // 200 + 0.5))\n"
        "for j in range(1, 4):\n"
        "    e = ms.add_circle((10 * j, -20), 3)\n"
        "    e.set_xdata('DorozAZU', [(1000, str(j)), (1000, 'HANDLE = %s - LIB = BIG' % e.dxf.handle)])\n"
        "doc.saveas(sys.argv[1])\n")
    subprocess.run(["/usr/bin/python3", "-c", script, os.path.join(library, "BIG.DXF"), str(ITEMLINES)], check=True)
    shutil.copy(os.path.join(barlists, "1001-1.DET"), os.path.join(library, "BIG.DET"))
    # Side files of their header record alone, as a release without callouts has them.
    for ext, size in (("DEC", 258), ("DEE", 34)):
        with open(os.path.join(library, "BIG." + ext), "wb") as f:
            f.write(bytes(size))
    return library


def importpick():
    """The library import up to its insertion pick; True once the pick waits."""
    sx, sy, sw, sh = rw.geometry(rw.find(rw.SCREEN))
    # The Library button, at the bottom right of the detailing screen.
    rw.click(sx + 980, sy + 552)
    if not rw.waitactive("DorozAZU Library: Export or Import", 10):
        return False
    rw.typed("2")
    rw.key("Return")
    if not answer("Browse for Library Drawing to Import?", 10):
        return False
    browse = "Browse for DorozAZU Library Drawing"
    if not rw.waitactive(browse, 10):
        return False
    bx, by, _, _ = rw.geometry(rw.find(browse))
    rw.click(bx + 338, by + 31)  # BIG.DXF in the file list
    time.sleep(0.5)
    rw.click(bx + 394, by + 284)  # Okay
    if not answer("Import File BIG", 10):
        return False
    return rw.waitactive(rw.DRAWING, 10)


def records(path, header, size):
    """The records of a fixed-record file; a side file not written yet stands as its header alone."""
    if not os.path.exists(path):
        return 1 if header == 0 else -1
    return (os.path.getsize(path) - header) // size


def endby(app, what):
    """Sends the signal; the exit status. The last resort ends the program
    with status 3 when it does not end by itself; 0 is an end by itself."""
    rw.shot("signal-" + CASE)
    status, took = xwindows.endbysignal(app, SIGNAL, 60)
    if status is None:
        check(what + ": the program ends", False, "still running 60 s after the signal")
        return None
    print("%s: ended %.2f s after the signal, status %d" % (what, took, status), flush=True)
    check(what + ": the program ends by itself with status 0", status == 0, "status %d" % status)
    return status


def main():
    box = rw.wm()
    root = tempfile.mkdtemp(prefix="zorva97-endsignals-")
    app = rw.startprogram(root)
    what = "%s, SIG%s" % (CASE, "HUP" if SIGNAL == signal.SIGHUP else "TERM")
    before = {}
    try:
        if not rw.opened():
            return
        drawing = rw.find(rw.DRAWING)
        barlists = os.path.join(root, "C", "ZORVA97", "DATA", "BARLISTS")
        if CASE == "datadrive":
            # A first start and its end make the settings; the second is signalled.
            app.send_signal(signal.SIGTERM)
            check("the first start ends with status 0", app.wait(60) == 0)
            app = datadriveagain(root)
            endby(app, what)
            return
        if CASE.startswith("import"):
            makeitem(root)
            for ext, header, size in (("DET", 3000, 500), ("DEC", 0, 258), ("DEE", 0, 34)):
                before[ext] = records(os.path.join(barlists, "1001-1." + ext), header, size)
                before["item" + ext] = records(os.path.join(root, "C", "ZORVA97", "DATA", "CADDWGS", "DWGLIBRARY",
                                                            "BIG." + ext), header, size)
            dxf = glob.glob(os.path.join(root, "**", "CADDWGS", "1001", "1001-1.dxf"), recursive=True)
            before["entities"] = rw.dxfentities(dxf[0])[0] if dxf else -1
            check("the insertion pick waits", importpick())
            click = rw.geometry(drawing)
            rw.click(click[0] + 150, click[1] + 150)
            # The import waits 0.6 s before it reads the item.
            time.sleep(0.9 if CASE == "importlate" else 0.1)
            endby(app, what)
            return
        rw.typecomment(39, COMMENT)
        outline(drawing)
        if CASE == "codelist":
            # "Z" and Tab in the Code cell of the next line open the list.
            check("the line number question comes up", rw.gotoline(39))
            rw.key("Down")
            rw.typed("Z")
            rw.key("Tab")
            rw.settle()
            endby(app, what)
            return
        if CASE in ("pointinputs", "pointagain", "formulaagain"):
            check("the GRID's inputs are up", gridpoint(40, "#5" if CASE == "formulaagain" else "#5D"))
            if CASE == "pointinputs":
                rw.typed("10")
            elif CASE == "pointagain":
                # Leaving the inputs ends their entry: the point is offered again.
                rw.click(700, 800)
                check("the point is offered again", rw.waitactive("Structure Not Drawn"))
            else:
                rw.typed("L")
                rw.key("Return")
                check("the Length Formula Entry comes up", rw.waitactive("Length Formula Entry"))
                rw.key("ctrl+a")
                rw.typed("0")  # no length: refused, the reason said, and asked again
                rw.key("Return")
                check("the refusal is said", rw.waitfor(lambda: rw.name(rw.active()) == "Length Formula", 10))
                rw.key("Return")
                time.sleep(1.5)
                check("it is asked again", rw.waitactive("Length Formula Entry"))
            time.sleep(0.5)
            endby(app, what)
            return
        if not rangpick(40):
            check("the outline pick waits in the drawing window", False)
            return
        if CASE == "pick":
            time.sleep(0.5)
            endby(app, what)
            return
        edge = rw.bright(drawing)
        check("the outline is in sight", edge is not None, str(edge))
        if edge is None:
            return
        rw.click(*edge)
        rw.settle()
        # A spacing typed into the input grid, not entered.
        rw.typed("12")
        time.sleep(0.5)
        endby(app, what)
    finally:
        rw.killed(app, box)
        verify(root, before)
        shutil.rmtree(root, ignore_errors=True)


def verify(root, before):
    locks = [p for p in glob.glob(os.path.join(root, "**", "*"), recursive=True)
             if p.upper().endswith((".LCK", ".LOC"))]
    check("no lock file is left", not locks, ", ".join(locks))
    if CASE == "datadrive":
        return
    barlists = os.path.join(root, "C", "ZORVA97", "DATA", "BARLISTS")
    det = os.path.join(barlists, "1001-1.DET")
    dxf = glob.glob(os.path.join(root, "**", "CADDWGS", "1001", "1001-1.dxf"), recursive=True)
    check("the drawing was saved", bool(dxf))
    read = rw.dxfentities(dxf[0]) if dxf else None
    check("ezdxf reads the drawing, its audit clean", read is not None and read[1] == 0, str(read))
    if CASE.startswith("import"):
        if not before or read is None:
            return
        now = {ext: records(os.path.join(barlists, "1001-1." + ext), header, size)
               for ext, header, size in (("DET", 3000, 500), ("DEC", 0, 258), ("DEE", 0, 34))}
        out = now["DET"] == before["DET"] and read[0] == before["entities"] and now["DEC"] == before["DEC"] and \
            now["DEE"] == before["DEE"]
        # Whole: every line and entity of the item, and the drawn items
        # numbered past the release's lines.
        whole = now["DET"] == before["DET"] + before["itemDET"] and \
            read[0] == before["entities"] + ITEMLINES + 3 and now["DEC"] > before["DEC"] and \
            now["DEE"] >= before["DEE"]
        print("the item was saved %s" % ("whole" if whole else "out" if out else "in part"), flush=True)
        check("the import is saved whole or not at all", out or whole,
              "lines %d -> %d (item %d), entities %d -> %d, drawn items %d -> %d, extras %d -> %d" %
              (before["DET"], now["DET"], before["itemDET"], before["entities"], read[0], before["DEC"], now["DEC"],
               before["DEE"], now["DEE"]))
        return
    text = open(det, "rb").read().decode("latin-1") if os.path.exists(det) else ""
    check("the comment typed before is saved", COMMENT in text)
    # Left as Esc leaves it, the pick keeps no RANG line of its own.
    if CASE == "inputgrid":
        at = text.find("RANG")
        check("the RANG line is saved", at >= 0 and "#5" in text[at:at + 40])
    check("the drawn outline is saved", read is not None and read[2] >= 1, str(read))


if __name__ == "__main__":
    rw.runmain(main)
