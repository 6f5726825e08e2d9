# Each model-space entity's box as the program gives it, against the box
# python3-ezdxf gives the same entity (as ezdxf.bbox.extents makes it: the
# union of its primitives' boxes, here kept apart for its line work and
# its texts), as read and after a
# move: the program's moved box against ezdxf's box of its save, and
# ezdxf's box of the save against its box of the original moved by the
# vector.
#
# Usage: dxfboxes.py write FILE R12FILE writes the drawings of edge cases;
# dxfboxes.py BOXES.json compares, where the file holds
#   {"vector": [x, y, z], "files": [{"read": FILE, "saved": FILE,
#    "read boxes": [{"handle": H, "type": T, "box": [6] | null}...],
#    "moved boxes": [...]}]} (in drawing order)
# (a file named "recover:PATH" is read in ezdxf's recover mode; a box's
# endless side is null). Prints {"compared": {type: count}, "faults": [...]}.
#
# How near is near:
# - Line work: ezdxf boxes an arc, circle or ellipse by cubic Bezier curves
#   that stand up to 0.03% of the radius outside it, and the program
#   flattens a spline's spans into short chords inside it: 5e-4 of the
#   entity's own size, and rounding.
# - Texts: ezdxf measures letters with matplotlib's fonts, the program
#   with the style's font file; a style's font that matplotlib lacks (the
#   CAD fonts "txt", "standard") it measures in a font of its own, so
#   widths differ by the fonts' difference ("V-BEDTABLE" at height 50
#   reads 452 wide here, 303 there) and heights by where each puts its
#   descenders (ezdxf a third of the height below every text, the program
#   only below letters that have them). So a text's anchor (the point
#   ezdxf places it by: its insertion point, or its alignment point) must
#   lie in the program's box, to rounding: a text placed elsewhere fails
#   there. Its box's sides agree to its height and half its length. A side
#   that line work decides (by more than that) is held to the line work's
#   tolerance whatever texts the entity holds (an insert's attributes, a
#   block's texts).
# - A multi-line text ezdxf boxes by its reference rectangle (the column
#   width it is written with, where it has one), the program by the lines
#   it shows: the program's box lies within ezdxf's, grown by the texts'
#   tolerance.
# - Entities ezdxf does not box (endless lines, kinds it does not break
#   up) are compared as moved, by the program's own box.
# - ezdxf (0.18) misplaces a block nested in an insert scaled unevenly and
#   turned (the two make a shear); the written drawing nests blocks only
#   in evenly scaled inserts (the program's box of one was checked by
#   hand: its sides are its line work's, placed exactly).
import json
import logging
import sys

import ezdxf
from ezdxf import disassemble, recover
from ezdxf.math import Vec2, Vec3

# Fonts matplotlib does not have are measured in its own; said once is enough.
logging.getLogger("matplotlib.font_manager").setLevel(logging.ERROR)

# The kinds the program names otherwise than the file: a polyface mesh
# (read as a 3D solid) and a region are written as the polylines they are.
WRITTEN = {"3DSOLID": "POLYLINE", "REGION": "LWPOLYLINE"}

TEXTS = {"TEXT", "ATTRIB", "ATTDEF", "MTEXT"}


def read(name):
    if name.startswith("recover:"):
        return recover.readfile(name[len("recover:"):])[0]
    return ezdxf.readfile(name)


def textheight(e):
    return abs(e.dxf.get("char_height" if e.dxftype() == "MTEXT" else "height", 2.5))


class Parts:
    """An entity's box made of its line work and of its texts."""

    def __init__(self, entity):
        self.lines = ezdxf.math.BoundingBox()
        self.texts = ezdxf.math.BoundingBox()
        self.loose = 0.0  # the loosest text tolerance inside
        flat = disassemble.recursive_decompose([entity])
        for p in disassemble.to_primitives(flat):
            if p.is_empty:
                continue
            b = p.bbox()
            if not b.has_data:
                continue
            if p.entity.dxftype() in TEXTS:
                self.texts.extend(b)
                along = max(b.size.x, b.size.y)
                self.loose = max(self.loose, textheight(p.entity) + 0.5 * along)
            else:
                self.lines.extend(b)

    @property
    def whole(self):
        b = ezdxf.math.BoundingBox()
        if self.lines.has_data:
            b.extend(self.lines)
        if self.texts.has_data:
            b.extend(self.texts)
        return b


def anchor(e):
    """Where a text is placed, in the drawing's coordinates."""
    if e.dxftype() == "MTEXT":
        return Vec3(e.dxf.insert)
    align, p1, p2 = e.get_placement()
    p = p1 if p2 is None or align.name in ("LEFT", "ALIGNED", "FIT") else p2
    return Vec3(e.ocs().to_wcs(p))


def sides(box):
    return [box.extmin.x, box.extmin.y, box.extmin.z, box.extmax.x, box.extmax.y, box.extmax.z]


def near(a, b, tol):
    return abs(a - b) <= tol


def compare(where, kind, mine, parts, scale, faults, entity):
    """The program's box against ezdxf's parts of the entity; what differs
    is added to faults."""
    theirs = parts.whole
    if not theirs.has_data:
        return
    if mine is None:
        faults.append("%s: %s has no box; ezdxf's is %s" % (where, kind, fmt(sides(theirs))))
        return
    if any(v is None for v in mine):
        faults.append("%s: %s is endless; ezdxf's box is %s" % (where, kind, fmt(sides(theirs))))
        return
    own = max(theirs.size.x, theirs.size.y, theirs.size.z)
    strict = 1e-9 * scale + 5e-4 * own + 1e-9
    lines = sides(parts.lines) if parts.lines.has_data else None
    texts = sides(parts.texts) if parts.texts.has_data else None
    whole = sides(theirs)
    bad = []
    for i in range(6):
        tol = strict
        if texts is not None:
            # Lower sides (0-2) extend down, upper (3-5) up.
            sign = -1 if i < 3 else 1
            if lines is None or (texts[i] - lines[i]) * sign > -parts.loose:
                tol = strict + parts.loose
        if kind == "MTEXT":
            if not (whole[i % 3] - tol <= mine[i] <= whole[i % 3 + 3] + tol):
                bad.append(i)
        elif not near(mine[i], whole[i], tol):
            bad.append(i)
    if entity.dxftype() in TEXTS:
        a = anchor(entity)
        if not all(mine[k] - strict <= a[k] <= mine[k + 3] + strict for k in range(3)):
            bad.append("anchor %s" % fmt(list(a)))
    if bad:
        faults.append("%s: %s box %s, ezdxf's %s (sides %s)" % (where, kind, fmt(mine), fmt(whole), bad))


def fmt(v, shift=(0, 0, 0)):
    return "[" + ", ".join("%.6g" % (x + shift[i % 3]) for i, x in enumerate(v)) + "]"


def write(name):
    """Drawings of the kinds the part library lacks, as another program
    leaves them: mirrored (extrusion (0,0,-1)) polylines, texts, inserts
    and arcs; inserts turned by other than right angles, scaled unevenly,
    nested, with attributes; an associative hatch; a leader with its
    annotation; a spline, a dimension, a solid, a multileader; arcs, a
    polyline, a text and an insert in a tilted plane."""
    doc = ezdxf.new("R2000", setup=True)
    msp = doc.modelspace()
    m = {"extrusion": (0, 0, -1)}
    inner = doc.blocks.new("INNER", base_point=(1, 1))
    inner.add_circle((3, 1), 2)
    inner.add_lwpolyline([(1, 1, 0, 0, 1), (5, 1), (5, 4)])
    for block in ("PART", "SHAPES"):
        b = doc.blocks.new(block, base_point=(2, 1))
        b.add_circle((2, 1), 3)
        b.add_arc((10, 1), 2, 20, 160)
        b.add_ellipse((6, 6), (3, 1), 0.5, 0.3, 4.5)
        b.add_lwpolyline([(0, -3, 0, 0, -0.7), (8, -3), (8, 0)])
        b.add_line((0, 0), (12, 5))
        b.add_text("PT", dxfattribs={"insert": (0, 8), "height": 1.5})
        b.add_attdef("TAG", (0, -6), dxfattribs={"height": 1})
    # ezdxf misplaces a block nested in an unevenly scaled turned insert
    # (the two make a shear): only evenly scaled ones nest here.
    b.add_blockref("INNER", (9, 8), dxfattribs={"rotation": 40, "xscale": 0.5})
    msp.add_blockref("SHAPES", (0, 0), dxfattribs={"rotation": 30})
    msp.add_blockref("PART", (40, 0), dxfattribs={"rotation": 135, "xscale": 2, "yscale": 0.5})
    msp.add_blockref("PART", (80, 0), dxfattribs={"rotation": -17, "xscale": -1.5, "yscale": 1.5})
    msp.add_blockref("PART", (120, 0), dxfattribs={"rotation": 90, "xscale": 2})
    msp.add_blockref("SHAPES", (160, 0), dxfattribs=dict(m, rotation=25))
    r = msp.add_blockref("PART", (200, 0), dxfattribs={"rotation": 60})
    r.add_attrib("TAG", "VALUE", insert=(200, -8), dxfattribs={"height": 1, "rotation": 60})
    msp.add_lwpolyline([(10, 30), (20, 30, 0, 0, 0.6), (20, 35), (10, 35)], close=True, dxfattribs=m)
    msp.add_polyline2d([(10, 40), (20, 40), (20, 45)], dxfattribs=dict(m, elevation=(0, 0, 2)))
    msp.add_arc((10, 50), 3, 30, 250, dxfattribs=m)
    msp.add_arc((10, 60), 3, 300, 60)
    msp.add_circle((20, 60), 2, dxfattribs=m)
    msp.add_ellipse((30, 60), (4, 2), 0.5, 1, 5)
    msp.add_text("MIRRORED", dxfattribs=dict(m, insert=(10, 70), height=2.5))
    msp.add_text("TURNED", dxfattribs={"insert": (10, 80), "height": 2.5, "rotation": 30})
    t = msp.add_text("CENTRED", dxfattribs={"height": 2.5})
    t.set_placement((40, 80), align=ezdxf.enums.TextEntityAlignment.MIDDLE_CENTER)
    t = msp.add_text("RIGHT", dxfattribs=dict(m, height=2.5))
    t.set_placement((10, 90), align=ezdxf.enums.TextEntityAlignment.TOP_RIGHT)
    # An associative hatch: its boundary a polyline of the drawing.
    edge = msp.add_lwpolyline([(50, 30), (60, 30), (60, 38), (50, 38)], close=True)
    h = msp.add_hatch(color=2)
    path = h.paths.add_polyline_path([(50, 30), (60, 30), (60, 38), (50, 38)], is_closed=True)
    h.associate(path, [edge])
    h = msp.add_hatch()
    h.set_pattern_fill("ANSI31", scale=0.5)
    ep = h.paths.add_edge_path()
    ep.add_line((70, 30), (80, 30))
    ep.add_arc((80, 34), 4, -90, 90)
    ep.add_line((80, 38), (70, 38))
    ep.add_ellipse((70, 34), (0, 4), 0.5, 90, 270)
    h = msp.add_hatch(dxfattribs=m)
    h.paths.add_polyline_path([(90, 30), (100, 30, 0.5), (100, 38), (90, 38)], is_closed=True)
    # A leader and its annotation.
    note = msp.add_mtext("NOTE", dxfattribs={"insert": (130, 50), "char_height": 2.5})
    leader = msp.add_leader([(110, 40), (125, 50), (130, 50)])
    leader.dxf.annotation_type = 0
    leader.dxf.annotation_handle = note.dxf.handle
    msp.add_spline([(0, 100), (10, 110), (20, 95), (30, 105)])
    msp.add_spline(fit_points=[(40, 100), (50, 110), (60, 95), (70, 105)])
    msp.add_linear_dim(base=(0, 130), p1=(0, 120), p2=(30, 120)).render()
    msp.add_solid([(100, 100), (110, 100), (100, 108), (112, 110)])
    ml = msp.add_multileader_mtext("Standard")
    ml.set_content("CALLOUT", char_height=2.5)
    ml.add_leader_line(ezdxf.render.mleader.ConnectionSide.left, [Vec2(140, 90), Vec2(150, 100)])
    ml.build(insert=Vec2(160, 100))
    # More kinds and placings.
    msp.add_ellipse((0, 200), (5, 2, 0), 0.4, 0.5, 4, dxfattribs=m)
    msp.add_open_spline([(10, 200), (15, 210), (20, 195), (25, 205)], degree=2)
    msp.add_rational_spline([(30, 200), (35, 210), (40, 195), (45, 205)], [1, 3, 0.5, 1])
    for k, align in enumerate(["MIDDLE", "BOTTOM_CENTER", "MIDDLE_RIGHT", "ALIGNED", "FIT"]):
        t = msp.add_text("PLACED %d" % k, dxfattribs={"height": 2})
        a = getattr(ezdxf.enums.TextEntityAlignment, align)
        t.set_placement((60, 200 + 6 * k), (80, 203 + 6 * k) if align in ("ALIGNED", "FIT") else None, align=a)
    msp.add_text("BACKWARDS", dxfattribs={"insert": (90, 200), "height": 2, "text_generation_flag": 2})
    msp.add_text("UPSIDE DOWN", dxfattribs={"insert": (90, 210), "height": 2, "text_generation_flag": 4})
    msp.add_mtext("CENTRED AND TURNED\\PTWO LINES", dxfattribs={"insert": (120, 200), "char_height": 2,
                                                                "attachment_point": 5, "rotation": 30})
    msp.add_3dface([(130, 200, 0), (140, 200, 1), (140, 210, 2), (130, 210, 0)])
    msp.add_polyline3d([(150, 200, 0), (160, 205, 5), (155, 215, -2)])
    msp.add_xline((0, 230), (1, 1))
    msp.add_ray((10, 230), (1, 0))
    msp.add_point((20, 230))
    msp.add_trace([(30, 230), (40, 230), (30, 235), (40, 236)])
    h = msp.add_hatch(dxfattribs={"elevation": (0, 0, 3)})
    ep = h.paths.add_edge_path()
    ep.add_spline(control_points=[(50, 230), (55, 240), (60, 225), (65, 235)], degree=3)
    ep.add_line((65, 235), (50, 230))
    msp.add_mtext("A COLUMN OF WORDS WRAPPED AT ITS WIDTH",
                  dxfattribs={"insert": (70, 240), "char_height": 2, "width": 15})
    msp.add_radius_dim((100, 240), radius=5, angle=30).render()
    msp.add_angular_dim_2l(base=(120, 240), line1=((110, 230), (130, 230)), line2=((110, 230), (125, 245))).render()
    # In a tilted plane.
    tilt = {"extrusion": (1, 2, 3)}
    msp.add_arc((10, 150), 3, 30, 250, dxfattribs=tilt)
    msp.add_circle((20, 150), 2, dxfattribs=tilt)
    msp.add_lwpolyline([(30, 150, 0, 0, 0.5), (40, 150), (40, 155)], dxfattribs=dict(tilt, elevation=2))
    msp.add_text("TILTED", dxfattribs=dict(tilt, insert=(50, 150), height=2.5, rotation=20))
    msp.add_blockref("SHAPES", (70, 150), dxfattribs=dict(tilt, rotation=30))
    doc.saveas(name)


def writer12(name):
    """An older drawing's kinds kept as read, without subclass markers: a
    solid standing off its plane, a 3D face, a trace, a dimension."""
    doc = ezdxf.new("R12")
    msp = doc.modelspace()
    msp.add_solid([(0, 0, 2), (10, 0, 2), (0, 8, 2), (12, 10, 2)])
    msp.add_3dface([(20, 0, 0), (30, 0, 1), (30, 10, 2), (20, 10, 0)])
    msp.add_trace([(40, 0), (50, 0), (40, 5), (50, 6)])
    msp.add_linear_dim(base=(0, 30), p1=(0, 20), p2=(30, 20)).render()
    doc.saveas(name)


def main():
    if sys.argv[1] == "write":
        write(sys.argv[2])
        writer12(sys.argv[3])
        return
    given = json.load(open(sys.argv[1]))
    shift = given["vector"]
    faults, compared, unboxed, onlysaved = [], {}, [], []
    for f in given["files"]:
        try:
            before = read(f["read"])
            after = ezdxf.readfile(f["saved"])
        except Exception as ex:  # noqa: BLE001 - an unreadable file is a fault to say
            faults.append("%s: unreadable: %s" % (f["read"], ex))
            continue
        # The drawing's size, for rounding (the move adds to each coordinate).
        scale = max(1.0, *(abs(x) for x in shift))
        for b in f["read boxes"]:
            if b["box"] is not None and None not in b["box"]:
                scale = max(scale, *(abs(x) for x in b["box"]))
        # The original's entities by drawing order (an older file's have no
        # handles, and the program gives them its own), or by handle where
        # ezdxf reads fewer (it drops what a damaged file holds past the
        # damage, the program reads on); the save's by handle.
        theirs = list(before.modelspace())
        byorder = len(theirs) == len(f["read boxes"])
        for i, (mine, moved) in enumerate(zip(f["read boxes"], f["moved boxes"])):
            kind, handle = mine["type"], mine["handle"]
            where = "%s %s" % (f["read"], handle)
            dxftype = WRITTEN.get(kind, kind)
            e = theirs[i] if byorder else before.entitydb.get(handle)
            if not byorder and e is not None and e.dxftype() != dxftype:
                e = None  # ezdxf gave the duplicate's handle to another
            e2 = after.entitydb.get(handle)
            if e2 is None or e2.dxftype() != dxftype or (e is not None and e.dxftype() != dxftype):
                faults.append("%s: read as %s, ezdxf reads %s, in the save %s" %
                              (where, kind, e and e.dxftype(), e2 and e2.dxftype()))
                continue
            compared[kind] = compared.get(kind, 0) + 1
            try:
                p, p2 = Parts(e) if e is not None else None, Parts(e2)
            except Exception as ex:  # noqa: BLE001 - ezdxf's own failing, said apart
                unboxed.append("%s: %s: %s: %s" % (where, kind, type(ex).__name__, ex))
                continue
            compare(where + " moved", kind, moved["box"], p2, scale, faults, e2)
            if p is not None:
                compare(where + " read", kind, mine["box"], p, scale, faults, e)
            else:
                onlysaved.append(where)
            # The save where the original was, moved.
            b2 = p2.whole
            a = p.whole if p is not None else None
            if a is not None and a.has_data != b2.has_data:
                faults.append("%s: ezdxf boxes it %s the save" % (where, "only before" if a.has_data else "only in"))
            elif a is not None and a.has_data:
                own = max(a.size.x, a.size.y, a.size.z)
                tol = 1e-9 * scale + 5e-4 * own + 1e-9
                if not all(near(y, x + shift[k % 3], tol) for k, (x, y) in enumerate(zip(sides(a), sides(b2)))):
                    faults.append("%s: %s saved at %s, not at %s" % (where, kind, fmt(sides(b2)),
                                                                     fmt(sides(a), shift)))
            if (a is None or not a.has_data) and mine["box"] is not None and moved["box"] is not None:
                # ezdxf does not box it (or not as read): the program's own
                # box moved by as much.
                for k in range(6):
                    x, y = mine["box"][k], moved["box"][k]
                    if (x is None) != (y is None) or (x is not None and not near(y, x + shift[k % 3], 1e-6 * scale)):
                        faults.append("%s: %s moved to %s from %s" % (where, kind, moved["box"], mine["box"]))
                        break
    print(json.dumps({"compared": compared, "faults": faults, "ezdxf cannot box": unboxed,
                      "not in ezdxf's original": onlysaved}))


main()
