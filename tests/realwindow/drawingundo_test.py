#!/usr/bin/env python3
# Undo and redo in the drawing window while the command line has the keys,
# as it has after any typed command, in a real X server with a window
# manager: Ctrl+Z takes back the last drawn entity and Ctrl+Y draws it
# again, the line's own text edited with its usual keys meanwhile. Each
# state is saved with Ctrl+S and read back by python3-ezdxf, its audit
# clean. Run under xvfb-run -s "-screen 0 1600x1000x24"; the argument is
# the program.
import glob
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True
import detailingkeys_test as rw  # noqa: E402  the first start
import xwindows as xw  # noqa: E402
from xwindows import DRAWING, check, find, key, typed, waitactive  # noqa: E402

xw.SHOTNAME = "realwindow-drawingundo-"


def kinds(root):
    """The kinds of the release drawing's model-space entities as ezdxf reads them, and its audit's errors."""
    found = glob.glob(os.path.join(root, "**", "CADDWGS", "1001", "1001-1.dxf"), recursive=True)
    if not found:
        return None, None
    script = ("import ezdxf, sys\n"
              "doc = ezdxf.readfile(sys.argv[1])\n"
              "print(len(doc.audit().errors), *sorted(e.dxftype() for e in doc.modelspace()))\n")
    out = subprocess.run(["/usr/bin/python3", "-c", script, found[0]], capture_output=True, text=True)
    if out.returncode != 0:
        return None, None
    words = out.stdout.split()
    return words[1:], int(words[0])


def saved(root, what):
    """Ctrl+S in the drawing window; the kinds saved."""
    before = glob.glob(os.path.join(root, "**", "CADDWGS", "1001", "1001-1.dxf"), recursive=True)
    stamp = os.stat(before[0]).st_mtime_ns if before else 0
    key("ctrl+s")
    xw.waitfor(lambda: bool(before) and os.stat(before[0]).st_mtime_ns != stamp, 10)
    found, errors = kinds(root)
    check(what + ": ezdxf reads the saved drawing, its audit clean", found is not None and errors == 0,
          "%r, %r errors" % (found, errors))
    return found or []


def main():
    box = xw.wm()
    root = tempfile.mkdtemp(prefix="zorva97-drawingundo-")
    app = xw.startprogram(root)
    try:
        if not rw.opened():
            return
        drawing = find(DRAWING)
        # A rectangle and then a line typed on the command line, which keeps
        # the keys after each; "LINEX" mended with BackSpace first.
        xw.drawrectangle(drawing, extents=False)
        typed("LINEX")
        key("BackSpace", "Return")
        time.sleep(0.3)
        for point in ("300,0", "400,100"):
            typed(point)
            key("Return")
            time.sleep(0.3)
        key("Return")
        time.sleep(0.5)
        check("the drawing window has the keys", waitactive(DRAWING, 5), xw.name(xw.active()))
        both = saved(root, "drawn")
        check("the rectangle and the line are drawn", both.count("LINE") == 1 and both.count("LWPOLYLINE") == 1,
              str(both))
        xw.shot("drawn")

        # Ctrl+Z with the command line holding the keys (and some text).
        typed("AB")
        key("ctrl+z")
        time.sleep(0.5)
        undone = saved(root, "undone")
        check("Ctrl+Z takes back the line", "LINE" not in undone and undone.count("LWPOLYLINE") == 1, str(undone))
        xw.shot("undone")

        key("ctrl+y")
        time.sleep(0.5)
        redone = saved(root, "redone")
        check("Ctrl+Y draws it again", redone.count("LINE") == 1 and redone.count("LWPOLYLINE") == 1, str(redone))
        xw.shot("redone")
    finally:
        if not xw.endall(app, box):
            xw.failures.append("the program did not end on SIGTERM")
    shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    xw.runmain(main)
