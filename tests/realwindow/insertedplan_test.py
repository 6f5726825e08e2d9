#!/usr/bin/env python3
# A plan another program wrote (walls, dimensions, turned ones among them,
# pattern and solid hatches, a spline, texts, a multi-line text whose
# direction is a vector, a multileader, a multiple insert, an attribute
# definition; its texts in a style of its own, which comes along),
# inserted into the release's drawing with the drawing window's INSERT at
# scale 2 turned 30 degrees, in a real X server with a window manager, and
# saved with Ctrl+S. python3-ezdxf reads the save strictly, its audit
# clean: every entity of the plan is there on the insert's layer, where
# ezdxf's own transform of it (scale 2, turned 30 degrees, moved to the
# picked point) puts it, a dimension's picture and a hatch's loops with
# it; every dimension measures twice its own length, its defining points
# and angles ezdxf's. Run under
# xvfb-run -s "-screen 0 1600x1000x24"; the argument is the program.
import glob
import json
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

xw.SHOTNAME = "realwindow-insertedplan-"
AT = (300, 150)
SCALE = 2
ANGLE = 30

PLAN = r"""
import sys
import ezdxf
from ezdxf.math import Vec2
doc = ezdxf.new("R2013", setup=True)
msp = doc.modelspace()
doc.layers.add("WALLS", color=3)
doc.styles.new("PLANTEXT", dxfattribs={"font": "DejaVuSans.ttf"})
words = {"style": "PLANTEXT"}
walls = {"layer": "WALLS"}
msp.add_lwpolyline([(0, 0), (60, 0), (60, 40), (0, 40)], close=True, dxfattribs=walls)
msp.add_lwpolyline([(2, 2), (58, 2), (58, 38), (2, 38)], close=True, dxfattribs=walls)
msp.add_line((30, 2), (30, 38), dxfattribs=walls)
msp.add_arc((30, 20), 6, 90, 180, dxfattribs=walls)
msp.add_linear_dim(base=(0, -8), p1=(0, 0), p2=(60, 0)).render()
msp.add_linear_dim(base=(-8, 0), p1=(0, 0), p2=(0, 40), angle=90).render()
msp.add_aligned_dim(p1=(30, 2), p2=(58, 38), distance=3).render()
msp.add_radius_dim((30, 20), radius=6, angle=135).render()
h = msp.add_hatch(color=1)
h.set_pattern_fill("ANSI31", scale=0.5)
h.paths.add_polyline_path([(0, 0), (60, 0), (60, 2), (0, 2)], is_closed=True)
h = msp.add_hatch(color=5)
h.paths.add_polyline_path([(2, 2), (10, 2, 0.4), (10, 10), (2, 10)], is_closed=True)
ep = msp.add_hatch(color=6).paths.add_edge_path()
ep.add_line((40, 10), (50, 10))
ep.add_arc((50, 14), 4, -90, 90)
ep.add_line((50, 18), (40, 18))
ep.add_line((40, 18), (40, 10))
msp.add_spline([(5, 30), (10, 36), (15, 28), (20, 34)])
msp.add_text("PLAN", dxfattribs={"insert": (5, 42), "height": 2.5, "rotation": 10, "style": "PLANTEXT"})
msp.add_mtext("LIVING ROOM", dxfattribs={"insert": (35, 30), "char_height": 2, "text_direction": (0.8, 0.6, 0),
                                         "style": "PLANTEXT"})
ml = msp.add_multileader_mtext("Standard")
ml.set_content("WALL", char_height=2, style="PLANTEXT")
ml.add_leader_line(ezdxf.render.mleader.ConnectionSide.left, [Vec2(60, 20)])
ml.build(insert=Vec2(70, 30))
mark = doc.blocks.new("MARK")
mark.add_circle((0, 0), 1)
mark.add_line((0, 0), (2, 0))
msp.add_blockref("MARK", (5, -20), dxfattribs={"rotation": 15}).grid(size=(2, 4), spacing=(3, 4))
msp.add_attdef("ROOM", (35, 25), text="101", dxfattribs={"height": 2, "style": "PLANTEXT"})
msp.add_linear_dim(base=(70, 10), p1=(65, 0), p2=(85, 20), angle=30).render()
doc.saveas(sys.argv[1])
"""

CHECK = r"""
import json, sys
sys.path.insert(0, sys.argv[3])
import ezdxf
from ezdxf.math import Matrix44
import dxftransforms as tx
import math
plan, saved, _, x, y, scale, angle, layer = sys.argv[1:9]
m = Matrix44.chain(Matrix44.scale(float(scale)), Matrix44.z_rotate(math.radians(float(angle))),
                   Matrix44.translate(float(x), float(y), 0))
a, b = ezdxf.readfile(plan), ezdxf.readfile(saved)
audit = b.audit()
theirs = list(a.modelspace())
mine = [e for e in b.modelspace() if e.dxf.layer.upper() == layer]
size = 1.0
for d in (a, b):
    box = tx.bbox.extents(d.modelspace(), fast=True)
    if box.has_data:
        size = max(size, *(abs(v) for v in tx.sides(box)))
faults, measures = [], []
for e, e2 in zip(theirs, mine):
    if e.dxftype() != e2.dxftype():
        faults.append("%s saved as %s" % (e.dxftype(), e2.dxftype()))
        continue
    if e.dxftype() == "INSERT" and e.mcount > 1:
        parts = [c.transform(m) for c in e.multi_insert()]
    else:
        parts = [e.copy().transform(m)]
    if e.dxftype() == "DIMENSION":
        said = tx.dimensionfault(parts[0], e2, size)
        if said:
            faults.append("DIMENSION %s: %s" % (e.dxf.handle, said))
        own = e.get_measurement()
        measures.append([own if isinstance(own, float) else own.magnitude, e2.get_measurement()])
    want, got = tx.box(parts, size), tx.box([e2], size)
    if (want is None) != (got is None) or (want is not None and not all(
            abs(p - q) <= 1e-6 * size for p, q in zip(tx.sides(want), tx.sides(got)))):
        faults.append("%s %s at %s, ezdxf puts it at %s" % (e.dxftype(), e.dxf.handle, got and tx.fmt(tx.sides(got)),
                                                           want and tx.fmt(tx.sides(want))))
print(json.dumps({"errors": [str(x.message) for x in audit.errors + audit.fixes], "plan": len(theirs),
                  "inserted": len(mine), "kinds": sorted(e.dxftype() for e in mine), "faults": faults,
                  "measures": measures}))
"""


def release(root):
    found = glob.glob(os.path.join(root, "**", "CADDWGS", "1001", "1001-1.dxf"), recursive=True)
    return found[0] if found else None


def main():
    box = xw.wm()
    root = tempfile.mkdtemp(prefix="zorva97-insertedplan-")
    plan = os.path.join(root, "plan.dxf")
    made = subprocess.run(["/usr/bin/python3", "-c", PLAN, plan], capture_output=True, text=True)
    if made.returncode != 0:
        check("the plan is written", False, made.stderr[-400:])
        return
    app = xw.startprogram(root)
    try:
        if not rw.opened():
            return
        drawing = find(DRAWING)
        _, _, w, h = xw.geometry(drawing)
        xw.clickin(drawing, w // 2, h // 2)
        waitactive(DRAWING)
        typed("INSERT " + plan)
        key("Return")
        time.sleep(0.5)
        typed("%d,%d" % AT)
        key("Return")
        time.sleep(0.5)
        typed(str(SCALE))
        key("Return")
        time.sleep(0.5)
        typed(str(ANGLE))
        key("Return")
        time.sleep(1)
        key("alt+v")
        time.sleep(0.5)
        key("e")
        time.sleep(1)
        xw.shot("inserted")
        check("the drawing window has the keys", waitactive(DRAWING, 5), xw.name(xw.active()))
        dxf = release(root)
        stamp = os.stat(dxf).st_mtime_ns if dxf else 0
        key("ctrl+s")
        check("Ctrl+S saves the drawing",
              xw.waitfor(lambda: release(root) is not None and os.stat(release(root)).st_mtime_ns != stamp, 20))
    finally:
        if not xw.endall(app, box):
            xw.failures.append("the program did not end on SIGTERM")
    saved = release(root)
    if saved:
        here = os.path.dirname(os.path.abspath(__file__))
        tests = os.path.join(os.path.dirname(here), "platform", "drawing")
        out = subprocess.run(["/usr/bin/python3", "-c", CHECK, plan, saved, tests, str(AT[0]), str(AT[1]), str(SCALE),
                              str(ANGLE), "PLAN"], capture_output=True, text=True)
        try:
            read = json.loads(out.stdout)
        except ValueError:
            check("ezdxf reads the plan and the save", False, out.stderr[-600:])
            read = None
        if read:
            check("ezdxf's audit of the save is clean", not read["errors"], str(read["errors"])[:400])
            check("every entity of the plan is inserted on the insert's layer", read["inserted"] == read["plan"],
                  "%d of %d: %s" % (read["inserted"], read["plan"], read["kinds"]))
            check("the plan's dimensions, hatches, spline, texts and multileader are among them",
                  all(k in read["kinds"] for k in ("DIMENSION", "HATCH", "SPLINE", "TEXT", "MTEXT", "MULTILEADER")),
                  str(read["kinds"]))
            check("the plan's multiple insert and attribute definition are among them",
                  "INSERT" in read["kinds"] and "ATTDEF" in read["kinds"], str(read["kinds"]))
            check("every dimension measures twice its own length", len(read["measures"]) == 5 and all(
                abs(got - SCALE * own) <= 1e-6 * own for own, got in read["measures"]), str(read["measures"]))
            check("every inserted entity lies where ezdxf's own transform puts it", not read["faults"],
                  "; ".join(read["faults"])[:1200])
    shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    xw.runmain(main)
