#!/usr/bin/env python3
# A drawing another CAD program wrote, from a Debian package of its part
# library, as a user meets it: copied in as release 1001-1's drawing on a
# fresh data root, the release opened from the detailing screen, a RANG
# taken off its closed outline picked in the drawing window, saved with the
# screen's Save, the release closed and opened again. What it holds:
# - the drawing opens editable, without a warning;
# - the outline is picked and the takeoff computed into the bar list and
#   drawn; Save writes it;
# - opened again, the drawing window shows the same at extents;
# - python3-ezdxf reads the saved file with a clean audit: every entity of
#   the original with its handle and type, every layout, layer, block,
#   text, multi-line text with its attachment point, image definition and
#   object, and the takeoff's new entities besides.
# Screenshots go to the folder ZORVA97_SHOTS names (else /tmp). The
# arguments are the program and the package's drawing (a closed polyline on
# a coloured layer).
import collections
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xwindows as xw  # noqa: E402
from xwindows import DRAWING, SCREEN, check, failures, find, geometry, key, name, run, settle, shot, typed, \
    waitactive, waitfor, wm, xdo  # noqa: E402

ORIGINAL = sys.argv[2]
ENTRY = "Enter Release Number"
xw.SHOTNAME = "realwindow-foreign-"

# Places inside the detailing screen.
LINE_CELL = (330, 62)  # Lin of the first row shown
ACT_CELL = (850, 481)  # Act Y/N of a function's input grid
SAVE = (753, 552)
NEW_RELEASE = (41, 5)


def active():
    return name(xw.active())


def click(x, y, times=1):
    xdo("mousemove", x, y)
    time.sleep(0.2)
    xdo("click", "--repeat", times, "--delay", 120, 1)


def onscreen(dx, dy, times=1):
    x, y, _, _ = geometry(find(SCREEN))
    click(x + dx, y + dy, times)


def answer(until, seconds=90):
    """Answers the questions on the way with their defaults until a window titled so is active; the titles seen."""
    seen = []
    end = time.time() + seconds
    while time.time() < end:
        n = active()
        if n and n not in seen:
            seen.append(n)
        if n.startswith(until) and (until != SCREEN or find(DRAWING)):
            return seen
        if n.startswith("DorozAZU Message") or n.startswith("Drawing Settings") or n.startswith("Takeoff Chart"):
            key("Return")
        time.sleep(0.7)
    seen.append("(still waiting for %s)" % until)
    return seen


def openrelease():
    """1001-1 typed on the release entry; the titles on the way to its screen and drawing."""
    key("ctrl+a")
    typed("1001-1")
    key("Return", "Return")
    return answer(SCREEN)


def extents(label):
    """The drawing at extents, as View > Extents shows it; its canvas saved as a picture."""
    x, y, w, h = geometry(find(DRAWING))
    click(x + w - 20, y + 20)
    waitactive(DRAWING)
    key("alt+v")
    time.sleep(0.5)
    key("e")
    time.sleep(1.5)
    picture = os.path.join(xw.SHOTS, xw.SHOTNAME + "canvas-" + label + ".png")
    run("import", "-window", "root", "-crop", "%dx%d+%d+%d" % (w, h - 90, x, y + 30), picture)
    return picture


def outlinepoint():
    """A point on the right side of the drawing's blue outline, as the screen shows it."""
    x, y, w, h = geometry(find(DRAWING))
    data = subprocess.run(["import", "-window", "root", "-crop", "%dx%d+%d+%d" % (w, h, x, y), "-depth", "8",
                           "rgb:-"], capture_output=True).stdout
    if len(data) < 3 * w * h:
        return None

    def blue(i, j):
        p = 3 * (j * w + i)
        return data[p + 2] > 180 and data[p] < 80 and data[p + 1] < 80

    columns = [i for i in range(w) if any(blue(i, j) for j in range(h))]
    if not columns:
        return None
    right = max(columns)
    rows = [j for j in range(h) if blue(right, j)]
    return x + right, y + (rows[0] + rows[-1]) // 2


def differing(a, b):
    """The share of pixels two pictures of the same size differ in."""
    out = subprocess.run(["compare", "-metric", "AE", a, b, "null:"], capture_output=True, text=True)
    width, height = (int(v) for v in run("identify", "-format", "%w %h", a).split())
    try:
        return float(out.stderr.split()[0]) / (width * height)
    except (ValueError, IndexError):
        return 1.0


READER = r"""
import collections, json, sys
import ezdxf
from ezdxf import recover

def read(path):
    try:
        return ezdxf.readfile(path)
    except ezdxf.DXFStructureError:
        return recover.readfile(path)[0]

def ours(e):
    return e.has_xdata("DorozAZU")

def summary(path):
    doc = read(path)
    audit = doc.audit()
    layouts, handles, new = {}, {}, collections.Counter()
    for layout in doc.layouts:
        layouts[layout.name] = dict(collections.Counter(e.dxftype() for e in layout if not ours(e)))
        for e in layout:
            if ours(e):
                new[e.dxftype()] += 1
            else:
                handles[e.dxf.handle] = [e.dxftype(), e.dxf.layer]
    texts, mtexts = [], []
    for space in list(doc.layouts) + list(doc.blocks):
        for e in space:
            if e.dxftype() == "TEXT" and not ours(e):
                texts.append(e.dxf.text)
            elif e.dxftype() == "MTEXT" and not ours(e):
                mtexts.append([e.text, e.dxf.get("attachment_point", 1)])
    images = [[e.image_def.dxf.filename if e.image_def else None] for e in doc.modelspace().query("IMAGE")]
    return {
        "errors": [str(x.message) for x in audit.errors], "fixes": [str(x.message) for x in audit.fixes],
        "layouts": layouts, "handles": handles, "new": dict(new),
        "newtexts": sorted(e.dxf.text for e in doc.modelspace().query("TEXT") if ours(e)),
        "layers": sorted(l.dxf.name.upper() for l in doc.layers),
        "blocks": sorted(b.name for b in doc.blocks if not b.name.lower().startswith(("*model", "*paper"))),
        "texts": sorted(texts), "mtexts": sorted(mtexts), "images": images,
        "objects": dict(collections.Counter(o.dxftype() for o in doc.objects)),
    }

print(json.dumps({"original": summary(sys.argv[1]), "saved": summary(sys.argv[2])}))
"""


def readback(original, saved):
    import json
    out = subprocess.run(["/usr/bin/python3", "-c", READER, original, saved], capture_output=True, text=True)
    try:
        return json.loads(out.stdout)
    except ValueError:
        check("ezdxf reads both drawings", False, out.stderr.strip()[-400:])
        return None


def main():
    box = wm()
    root = tempfile.mkdtemp(prefix="zorva97-foreign-")
    drawings = os.path.join(root, "C", "ZORVA97", "DATA", "CADDWGS", "1001")
    dxf = os.path.join(drawings, "1001-1.dxf")
    app = xw.startprogram(root)
    try:
        seen = answer(ENTRY)
        if not active().startswith(ENTRY):
            check("the release entry comes up", False, str(seen))
            return

        # The package's drawing copied in as the release's, in the job's folder.
        os.makedirs(drawings, exist_ok=True)
        shutil.copyfile(ORIGINAL, dxf)
        seen = openrelease()
        shot("opened")
        drawing = find(DRAWING)
        check("the release opens with its drawing", bool(drawing) and active().startswith(SCREEN), str(seen))
        if not drawing:
            return
        check("the drawing opens editable, its title plain", name(drawing) == DRAWING + "1001-1.dxf", name(drawing))
        check("no warning on the way", not any("WARNING" in t.upper() or "Read-Only" in t or "cannot" in t
                                               for t in seen), str(seen))

        # RANG "#5" on line 39, its outline the drawing's blue one.
        extents("first")
        point = outlinepoint()
        check("the blue outline is in sight", point is not None)
        if point is None:
            return
        onscreen(*LINE_CELL, times=2)
        check("the line number is asked", waitactive("Go Directly to a Line Number"), active())
        typed("38")
        key("Return")
        settle()
        key("Down")
        typed("RANG")
        key("Return")
        check("the size is asked", waitactive("Detailing Function: RANG"), active())
        key("ctrl+a")
        typed("#5")
        key("Return")
        check("the pick asks in the drawing window", waitactive(DRAWING), active())
        time.sleep(0.5)
        click(*point)
        check("the outline is taken and its inputs come up", waitactive(SCREEN), active())
        shot("picked")
        typed("1-00")
        key("Return")
        onscreen(*ACT_CELL)
        typed("Y")
        key("Return")
        check("the takeoff is drawn", waitfor(lambda: "(unsaved changes)" in name(find(DRAWING)), 60),
              name(find(DRAWING)))
        answer(SCREEN, 30)
        shot("takenoff")

        # Save: the drawing is written and its title says so.
        before = os.stat(dxf).st_mtime_ns
        onscreen(*SAVE)
        check("Save writes the drawing", waitfor(lambda: "(unsaved changes)" not in name(find(DRAWING)), 60) and
              os.stat(dxf).st_mtime_ns != before, name(find(DRAWING)))
        answer(SCREEN, 10)
        shown = extents("saved")
        shutil.copyfile(dxf, os.path.join(root, "saved.dxf"))
        shot("saved")

        # Closed through New Release, then opened again.
        onscreen(*NEW_RELEASE)
        seen = answer(ENTRY, 60)
        check("the release closes", active().startswith(ENTRY) and not find(DRAWING), str(seen))
        check("its drawing is left unlocked", not os.path.exists(dxf + ".lck"))
        seen = openrelease()
        check("the release opens again", bool(find(DRAWING)) and active().startswith(SCREEN), str(seen))
        if not find(DRAWING):
            return
        check("the drawing opens editable again", name(find(DRAWING)) == DRAWING + "1001-1.dxf",
              name(find(DRAWING)))
        again = extents("reopened")
        share = differing(shown, again)
        shot("reopened")
        check("the drawing shows the same", share < 0.002, "%.4f of the pixels differ" % share)
    finally:
        status = None
        if app.poll() is None:
            app.send_signal(signal.SIGTERM)
            try:
                status = app.wait(60)
            except subprocess.TimeoutExpired:
                app.kill()
                failures.append("the program did not end on SIGTERM")
        box.terminate()
        box.wait()
    check("the program ends by itself", status == 0, str(status))

    # The saved drawing against the package's.
    read = readback(ORIGINAL, dxf) if os.path.exists(dxf) else None
    if read:
        was, now = read["original"], read["saved"]
        check("ezdxf's audit is clean", now["errors"] == [] and now["fixes"] == [],
              str(now["errors"] + now["fixes"])[:400])
        lost = {h: v for h, v in was["handles"].items() if now["handles"].get(h) != v}
        check("every entity of the original is there with its handle, type and layer", not lost, str(lost)[:400])
        for what in ("layouts", "layers", "blocks", "texts", "mtexts", "images"):
            check("the original's %s are all there" % what, now[what] == was[what],
                  "%s against %s" % (str(now[what])[:300], str(was[what])[:300]))
        missing = {k: v for k, v in was["objects"].items() if now["objects"].get(k, 0) < v}
        check("the original's objects are all there", not missing, str(missing))
        new = collections.Counter(now["new"])
        check("the takeoff's outline, bars and texts are new", new["LWPOLYLINE"] > 0 and new["TEXT"] > 0, str(new))
        check("the takeoff's size and spacing are written in the drawing",
              any("#5" in t and 'Spac @ 12"' in t for t in now["newtexts"]), str(now["newtexts"])[:300])
    shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    if not os.path.exists(sys.argv[2]):
        sys.exit("%s is missing: scripts/install-deps.sh installs librecad-data" % sys.argv[2])
    xw.runmain(main)
