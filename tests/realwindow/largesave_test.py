#!/usr/bin/env python3
# SIGTERM or SIGHUP sent to the real program while the detailing screen
# waits on the user, its release's drawing large (LINES lines added to it
# between a first start, where a comment is typed into the bar list, and
# the second, all of them shown; a rectangle drawn over them), in a real X
# server with a window manager: the close's save of the drawing outlasts
# the few seconds the program has before its last resort. Its closing must
# still be the only one and end by itself (status 0): the drawing is
# written once and read back whole (the lines and the rectangle), the bar
# list and its side files saved again (the comment in it), the backups
# (BACKDWG's copy and .DWX, the side files' .DEZ/.DEX and the DETBACK
# copy) made again from what was saved, and no temporary, save journal,
# kept version or lock file left.
# Usage: largesave_test.py PROGRAM [LINES] [TERM|HUP] [zoom] [lastresort]
# [shim=LIBRARY slow=BYTES | flush=SECONDS | lastflush=SECONDS]; with zoom
# the signal comes while the drawing window takes a run of zoom steps;
# with lastresort an end by the last resort (status 3) passes too,
# everything saved all the same, and the drawing is read as text alone
# (endruns.py, many large drawings on a loaded machine). The others make
# the data drive slow through the tests' LD_PRELOAD LIBRARY
# (tests/shims/slowdrive.cpp) at the second start: with slow it writes at
# BYTES a second, as a slow network drive, so that a drawing quick to open
# and to read back still takes its close past the grace; with flush it
# stores what is written so slowly that the drawing's flush, piece by
# piece, takes SECONDS in all; with lastflush each large file's own flush
# and its folder's take SECONDS each, as a share that stores a file only
# at its flush: each past the bound of an end that stands still. It runs
# itself under xvfb-run, and skips (77) where Xvfb or xdotool is missing.
import filecmp
import glob
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

if not os.environ.get("ZORVA_IN_XVFB"):
    missing = [tool for tool in ("xvfb-run", "Xvfb", "xdotool") if not shutil.which(tool)]
    if missing:
        print("skipped: %s not installed" % ", ".join(missing))
        sys.exit(77)
    os.environ["ZORVA_IN_XVFB"] = "1"
    first = str(600 + 7 * (os.getpid() % 40))
    os.execvp("xvfb-run", ["xvfb-run", "-a", "-n", first, "-s", "-screen 0 1600x1000x24", sys.executable,
                           os.path.abspath(__file__)] + sys.argv[1:])

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import detailingkeys_test as rw  # noqa: E402  the window helpers and the first start
import xwindows  # noqa: E402

LINES = int(sys.argv[2]) if len(sys.argv) > 2 else 400000
SIGNAL = signal.SIGHUP if "HUP" in sys.argv[3:] else signal.SIGTERM
ZOOM = "zoom" in sys.argv[3:]
LASTRESORT = "lastresort" in sys.argv[3:]
SLOW = [a[5:] for a in sys.argv[3:] if a.startswith("slow=")]
FLUSH = [float(a[6:]) for a in sys.argv[3:] if a.startswith("flush=")]
LASTFLUSH = [a[10:] for a in sys.argv[3:] if a.startswith("lastflush=")]
SHIM = [a[5:] for a in sys.argv[3:] if a.startswith("shim=")]
COMMENT = "LARGE SAVE NOTES"
xwindows.SHOTNAME = "realwindow-largesave-"
check = rw.check


def release(root):
    barlists = os.path.join(root, "C", "ZORVA97", "DATA", "BARLISTS")
    drawings = os.path.join(root, "C", "ZORVA97", "DATA", "CADDWGS")
    return barlists, drawings, os.path.join(drawings, "1001", "1001-1.dxf")


def enlarge(dxf, lines):
    """Lines added to the drawing's entities, within the rectangle the test draws, with handles of their own."""
    text = open(dxf, "rb").read().decode("latin-1")
    seed = re.search(r"\r?\n\$HANDSEED\r?\n *5\r?\n([0-9A-Fa-f]+)\r?\n", text)
    first = int(seed.group(1), 16) if seed else 0x1000
    nl = "\r\n" if "\r\n" in text else "\n"
    at = text.find("ENTITIES")
    end = text.find("ENDSEC", at)
    end = text.rfind(nl + "  0" + nl, at, end) if text.rfind(nl + "  0" + nl, at, end) > 0 else \
        text.rfind(nl + "0" + nl, at, end)
    parts = []
    for i in range(lines):
        x, y = (i % 600) * 0.4, (i // 600) % 300 * 0.4
        parts.append(nl.join(("  0", "LINE", "  5", "%X" % (first + i), "100", "AcDbEntity", "  8", "0",
                              "100", "AcDbLine", " 10", "%.3f" % x, " 20", "%.3f" % y, " 30", "0.0",
                              " 11", "%.3f" % (x + 0.3), " 21", "%.3f" % (y + 0.3), " 31", "0.0")))
    text = text[:end] + nl + nl.join(parts) + text[end:]
    if seed:
        text = text[:seed.start(1)] + "%X" % (first + lines + 16) + text[seed.end(1):]
    with open(dxf, "wb") as f:
        f.write(text.encode("latin-1"))


class Writes:
    """The drawing's writes, seen as the temporaries they go through in its folder."""

    def __init__(self, folder):
        self.folder, self.seen, self.going = folder, set(), True
        self.thread = threading.Thread(target=self.watch, daemon=True)
        self.thread.start()

    def watch(self):
        while self.going:
            try:
                self.seen.update(n for n in os.listdir(self.folder) if n.startswith(".1001-1.dxf.tmp"))
            except OSError:
                pass
            time.sleep(0.02)

    def stop(self):
        self.going = False
        self.thread.join()
        return len(self.seen)


def drawn(dxf):
    """The drawing's LINE and polyline counts, read as text (a large file), and whether it ends whole."""
    text = open(dxf, "rb").read().decode("latin-1")
    words = re.findall(r"\n *0\r?\n(LINE|LWPOLYLINE|POLYLINE|EOF)\r?\n", text)
    return words.count("LINE"), words.count("LWPOLYLINE") + words.count("POLYLINE"), words[-1:] == ["EOF"]


def audited(dxf):
    """The error count of ezdxf's audit of the drawing; None when ezdxf cannot read it."""
    script = "import ezdxf, sys\nprint(len(ezdxf.readfile(sys.argv[1]).audit().errors))\n"
    out = subprocess.run(["/usr/bin/python3", "-c", script, dxf], capture_output=True, text=True)
    return int(out.stdout) if out.returncode == 0 else None


def backups(root):
    """Each backup beside what it copies."""
    barlists, drawings, dxf = release(root)
    det = os.path.join(barlists, "1001-1.DET")
    back = os.path.join(root, "C", "ZORVA97", "DATA", "DETBACK")
    return [(dxf, os.path.join(drawings, "BACKDWG", "1001-1.dxf")),
            (dxf, os.path.join(drawings, "BACKDWG", "1001-1.DWX")),
            (os.path.join(barlists, "1001-1.DEE"), os.path.join(barlists, "1001-1.DEZ")),
            (os.path.join(barlists, "1001-1.DEC"), os.path.join(barlists, "1001-1.DEX")),
            (det, os.path.join(back, "1001-1.DET2"))]


def leftovers(root):
    """Temporaries, save journals, kept versions and locks anywhere under the root."""
    left = []
    for path in glob.glob(os.path.join(root, "**", "*"), recursive=True) + \
            glob.glob(os.path.join(root, "**", ".*"), recursive=True):
        name = os.path.basename(path)
        if ".tmp" in name or name.endswith((".saving", ".before")) or name.upper().endswith((".LCK", ".LOC")):
            left.append(path)
    return sorted(set(left))


def zooms(drawing):
    """A run of wheel steps in the drawing window, in and out."""
    x, y, w, h = rw.geometry(drawing)
    rw.xdo("mousemove", x + w // 2, y + h // 2)
    for button in (4, 4, 5, 4, 5, 5):
        rw.xdo("click", button)


def main():
    box = rw.wm()
    root = tempfile.mkdtemp(prefix="zorva97-largesave-")
    ROOT.append(root)
    what = "%d lines, SIG%s%s%s" % (LINES, "HUP" if SIGNAL == signal.SIGHUP else "TERM", ", zooming" if ZOOM else "",
                                     ", every large file's flush %s s" % LASTFLUSH[0] if LASTFLUSH else "")
    app = rw.startprogram(root)
    try:
        if not rw.startup():
            check("the sample release opens", False)
            return
        # The comment typed while the drawing is small and the window quick.
        typecomment()
        app.send_signal(signal.SIGTERM)
        check("the first start ends with status 0", app.wait(60) == 0)
        barlists, drawings, dxf = release(root)
        enlarge(dxf, LINES)
        print("%s: the drawing holds %.0f MB" % (what, os.path.getsize(dxf) / 1e6), flush=True)
        slowed = {}
        if SLOW:
            slowed["ZORVA_SLOWDRIVE_WRITE"] = SLOW[0]
        if FLUSH:
            slowed["ZORVA_SLOWDRIVE_FLUSH"] = str(max(1, int(os.path.getsize(dxf) / FLUSH[0])))
        if LASTFLUSH:
            slowed["ZORVA_SLOWDRIVE_LASTFLUSH"] = LASTFLUSH[0]
        if slowed:
            if not SHIM or not os.path.exists(SHIM[0]):
                check("the slow drive's library is given", False, " ".join(SHIM))
                return
            slowed.update(ZORVA_SLOWDRIVE_UNDER=root, ZORVA_SLOWDRIVE_BUSY=root + ".busy", LD_PRELOAD=SHIM[0])
        app = rw.startprogram(root, **slowed)
        started = time.time()
        opened = reopen(app)
        print("%s: open %.1f s after the start" % (what, time.time() - started), flush=True)
        check("the release opens with its large drawing", opened)
        if not opened:
            return
        drawing = rw.find(rw.DRAWING)
        rectangle(app, drawing)
        made = {path: os.path.getmtime(path) if os.path.exists(path) else 0
                for pair in backups(root) for path in pair}
        writes = Writes(os.path.dirname(dxf))
        if ZOOM:
            zooms(drawing)
        rw.shot("signal")
        status, took = xwindows.endbysignal(app, SIGNAL, 600 if slowed else 180)
        count = writes.stop()
        print("%s: ended %.2f s after the signal, status %s, the drawing written %d times" %
              (what, took, status, count), flush=True)
        if LASTRESORT:
            check("the program ends by itself (0) or by its last resort (3)", status in (0, 3), "status %s" % status)
        else:
            check("the program ends by itself with status 0", status == 0, "status %s" % status)
        check("one closing: the drawing is written once", count == 1, "%d writes" % count)
        verify(root, made)
    finally:
        if app.poll() is None:
            app.kill()
            app.wait()
        box.terminate()
        box.wait()
        left = leftovers(root)
        check("no temporary, journal, kept version or lock is left", not left, ", ".join(left))
        shutil.rmtree(root, ignore_errors=True)
        if os.path.exists(root + ".busy"):
            os.unlink(root + ".busy")


ROOT = []  # the data root of the run


def writing():
    """Whether a file is being written under the data root (its temporary there), or the slow drive holds a call
    (a folder's flush after the rename): a slow flush waits idle."""
    if not ROOT:
        return False
    return os.path.exists(ROOT[0] + ".busy") or \
        any(".tmp" in os.path.basename(p) for p in glob.glob(os.path.join(ROOT[0], "**", ".*"), recursive=True))


def idle(app, seconds=120):
    """Returns once the program has used next to no processor time for a second and a half and writes no file
    (its opening or a repaint of the large drawing over); False if it never rests."""
    def used():
        fields = open("/proc/%d/stat" % app.pid).read().rsplit(")", 1)[1].split()
        return int(fields[11]) + int(fields[12])
    end = time.time() + seconds
    while time.time() < end and app.poll() is None:
        before = used()
        time.sleep(1.5)
        if used() - before <= 3 and not writing():
            return True
    return False


def reopen(app):
    """The questions of the start answered with their defaults; True once both windows are up, the screen or the
    drawing window in front."""
    end = time.time() + 240
    while time.time() < end and app.poll() is None:
        n = rw.name(rw.active())
        if rw.find(rw.DRAWING) and rw.find(rw.SCREEN) and (n.startswith(rw.SCREEN) or n.startswith(rw.DRAWING)):
            # The release's opening goes on behind its windows.
            idle(app)
            n = rw.name(rw.active())
            if n.startswith(rw.SCREEN) or n.startswith(rw.DRAWING):
                return True
        if n.startswith("DorozAZU Message") or n.startswith("Enter Release Number") or \
                n.startswith("Drawing Settings"):
            rw.key("Return")
        time.sleep(0.7)
    return False


def rectangle(app, drawing):
    """A rectangle of 240 by 120 from the origin over the lines, typed in the drawing window, each entry given the
    time a window showing a large drawing takes."""
    _, _, w, h = rw.geometry(drawing)
    rw.clickin(drawing, w // 2, h // 2)
    rw.waitactive(rw.DRAWING)
    for text in ("REC", "0,0", "240,120"):
        rw.typed(text)
        rw.key("Return")
        time.sleep(0.5)
        idle(app)


def typecomment():
    """A comment line typed on line 39, saved as the program ends."""
    check("the line number question comes up", rw.gotoline(38))
    rw.settle()
    rw.key("Down")
    rw.typed("C")
    rw.key("Return")
    rw.settle()
    rw.typed(COMMENT)
    rw.key("Return")
    for question in ("Copy Fields from prior barline", "Setup Preference 581 has just been set for you"):
        if rw.waitactive(question, 5):
            rw.key("Return")
    rw.settle()


def verify(root, made):
    barlists, drawings, dxf = release(root)
    det = os.path.join(barlists, "1001-1.DET")
    text = open(det, "rb").read().decode("latin-1") if os.path.exists(det) else ""
    check("the comment typed before is saved", COMMENT in text)
    lines, polylines, whole = drawn(dxf)
    check("the drawing is saved whole, its lines and the rectangle drawn", whole and lines >= LINES and polylines >= 1,
          "%d lines, %d polylines, %s" % (lines, polylines, "whole" if whole else "cut"))
    for source, copy in backups(root):
        saved = os.path.exists(source) and os.path.getmtime(source) > made[source]
        check("%s is saved by the close" % os.path.basename(source), saved)
        renewed = os.path.exists(copy) and os.path.getmtime(copy) > made[copy] and filecmp.cmp(source, copy, False)
        check("the backup %s is made again from the save" % os.path.basename(copy), renewed)
    if LASTRESORT:
        return
    started = time.time()
    errors = audited(dxf)
    check("ezdxf reads the drawing, its audit clean", errors == 0, str(errors))
    print("ezdxf's audit took %.1f s" % (time.time() - started), flush=True)


if __name__ == "__main__":
    rw.runmain(main)
