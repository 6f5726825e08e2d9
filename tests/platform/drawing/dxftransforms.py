# Each model-space entity after the program's move, turn, mirror, scale
# or insert, against the same entity after python3-ezdxf's own transform
# of it: ezdxf's box of the program's save (read back strictly, its audit
# clean) against ezdxf's box of its own transform of the original, entity
# by entity by handle.
#
# Usage: dxftransforms.py write FILE writes a drawing of every kind the
# program keeps as read and of the placings that test a transform (in a
# tilted plane, seen from behind, mirrored inserts with attributes, ...);
# dxftransforms.py CASES.json compares, where the file holds
#   {"files": [{"read": FILE, "transforms": [{"name": N, "steps": [...],
#    "saved": FILE, "handles": {ORIGINAL: SAVED}}]}]}
# and a step is ["move", dx, dy, dz], ["rotate", x, y, degrees],
# ["scale", x, y, z, factor] or ["mirror", x1, y1, x2, y2] (about the line
# through the two points), applied in order. Prints {"compared": {name:
# {type: count}}, "faults": [...]}.
#
# How near: 1e-6 of the drawing's size (its boxes' largest coordinate).
# A mirrored dimension is the exception: ezdxf writes it in the plane seen
# from below, where a reader taking its angle in the drawing's axes
# measures otherwise; the program's stays seen from above, at ezdxf's
# points in the drawing's axes, measuring what the original did.
import json
import logging
import math
import sys

import ezdxf
from ezdxf import bbox, disassemble, recover
from ezdxf.entities.boundary_paths import BoundaryPathType, EdgeType
from ezdxf.math import BoundingBox, ConstructionEllipse, Matrix44, Vec2, Vec3, bulge_to_arc

logging.getLogger("matplotlib.font_manager").setLevel(logging.ERROR)
# What ezdxf says of a save (a link it replaces by a default) is not its answer.
logging.getLogger("ezdxf").setLevel(logging.ERROR)

# ezdxf's own transform of a multiline works its miters out again from
# its style, which moves its lines even in a move: its parts transformed
# are the oracle.
EXPLODED = {"MLINE"}


def matrix(steps):
    m = Matrix44()
    for s in steps:
        kind, args = s[0], s[1:]
        if kind == "move":
            t = Matrix44.translate(*args)
        elif kind == "rotate":
            x, y, deg = args
            t = Matrix44.chain(Matrix44.translate(-x, -y, 0), Matrix44.z_rotate(math.radians(deg)),
                               Matrix44.translate(x, y, 0))
        elif kind == "scale":
            x, y, z, f = args
            t = Matrix44.chain(Matrix44.translate(-x, -y, -z), Matrix44.scale(f), Matrix44.translate(x, y, z))
        elif kind == "mirror":
            x1, y1, x2, y2 = args
            a = math.atan2(y2 - y1, x2 - x1)
            t = Matrix44.chain(Matrix44.translate(-x1, -y1, 0), Matrix44.z_rotate(-a), Matrix44.scale(1, -1, 1),
                               Matrix44.z_rotate(a), Matrix44.translate(x1, y1, 0))
        else:
            raise ValueError(kind)
        m = m * t
    return m


# How finely curves are cut into points when boxed, as a share of the
# drawing's size.
FLAT = 1e-7


def hatchbox(e, b, flat):
    """A hatch's boundary of lines and arcs into the box, its arcs as they
    are; false for one of other edges."""
    ocs, z, n = e.ocs(), Vec3(e.dxf.elevation).z, e.dxf.extrusion
    points = []
    for path in e.paths:
        if path.type == BoundaryPathType.POLYLINE:
            vs = list(path.vertices)
            for k, (x, y, bulge) in enumerate(vs):
                points.append(Vec3(x, y, z))
                if bulge and (k + 1 < len(vs) or path.is_closed):
                    x2, y2, _ = vs[(k + 1) % len(vs)]
                    c, a0, a1, r = bulge_to_arc((x, y), (x2, y2), bulge)
                    arc = ConstructionEllipse.from_arc(Vec3(c.x, c.y, z), r, n, math.degrees(a0), math.degrees(a1))
                    b.extend(arc.flattening(flat))
            continue
        for edge in path.edges:
            if edge.type == EdgeType.LINE:
                points += [Vec3(edge.start.x, edge.start.y, z), Vec3(edge.end.x, edge.end.y, z)]
            elif edge.type == EdgeType.ARC:
                c = Vec3(edge.center.x, edge.center.y, z)
                arc = ConstructionEllipse.from_arc(c, edge.radius, n, edge.start_angle, edge.end_angle)
                b.extend(arc.flattening(flat))
            else:
                return False
    b.extend(ocs.points_to_wcs(points))
    return True


TEXTS = {"TEXT", "ATTRIB", "ATTDEF", "MTEXT"}


def split(entities, size):
    """ezdxf's boxes of its primitives of the entities, their line work's
    and their texts', with the loosest text tolerance (its height and half
    its length); their curves cut into points that far apart from them.
    Arcs, circles, ellipses and the arcs of polylines are cut as they are:
    ezdxf's box of them goes by the Bezier curves it draws them with, which
    stand off them by up to 0.02% of the radius, and a half circle's ends
    moved by 1e-14 make another."""
    lines, texts, loose = BoundingBox(), BoundingBox(), 0.0
    parts = []
    for e in disassemble.recursive_decompose(entities):
        if e.dxftype() == "LWPOLYLINE" or (e.dxftype() == "POLYLINE" and e.is_2d_polyline):
            parts.extend(e.virtual_entities())
        else:
            parts.append(e)
    rest = []
    for e in parts:
        kind = e.dxftype()
        if kind in ("ARC", "CIRCLE"):
            d = e.dxf
            whole = kind == "CIRCLE"
            curve = ConstructionEllipse.from_arc(d.center, d.radius, d.extrusion, 0 if whole else d.start_angle,
                                                 360 if whole else d.end_angle)
            lines.extend(curve.flattening(FLAT * size))
        elif kind == "ELLIPSE":
            lines.extend(e.construction_tool().flattening(FLAT * size))
        elif kind == "HATCH" and hatchbox(e, lines, FLAT * size):
            pass
        else:
            rest.append(e)
    for p in disassemble.to_primitives(rest, max_flattening_distance=FLAT * size):
        if p.is_empty:
            continue
        if p.entity.dxftype() in TEXTS:
            b = BoundingBox(p.vertices())
            texts.extend(b)
            height = p.entity.dxf.get("char_height" if p.entity.dxftype() == "MTEXT" else "height", 2.5)
            loose = max(loose, abs(height) + 0.5 * max(b.size.x, b.size.y))
        else:
            lines.extend(p.vertices())
    return lines, texts, loose


def box(entities, size):
    """The union of split's boxes; None when there is nothing."""
    lines, texts, _ = split(entities, size)
    if texts.has_data:
        lines.extend(texts)
    return lines if lines.has_data else None


# Kinds the program keeps but does not draw, so has no box of.
UNDRAWN = {"MESH", "MLINE", "MPOLYGON", "TOLERANCE", "SHAPE", "HELIX", "OLE2FRAME", "ACAD_PROXY_ENTITY"}


def programfault(mine, parts, size):
    """The program's own box of the transformed entity against ezdxf's
    parts of its own transform, as the box tests hold them (dxfboxes.py):
    the line work to 2e-3 of the entity's size (the program cuts a
    spline's spans, and a kept entity's arcs, into chords: 64 a circle),
    the texts to their tolerance (the fonts differ); "" when it agrees."""
    lines, texts, loose = parts
    whole = BoundingBox()
    for b in (lines, texts):
        if b.has_data:
            whole.extend(b)
    if not whole.has_data:
        return ""
    if mine is None or any(v is None for v in mine):
        return "has no box"
    own = max(whole.size.x, whole.size.y, whole.size.z)
    strict = 1e-6 * size + 2e-3 * own
    for i, (a, b) in enumerate(zip(mine, sides(whole))):
        sign = -1 if i < 3 else 1
        tol = strict
        if texts.has_data and (not lines.has_data or (sides(texts)[i] - sides(lines)[i]) * sign > -loose):
            tol += loose
        if abs(a - b) > tol:
            return "side %d at %.9g, ezdxf's %.9g" % (i, a, b)
    return ""


def sides(b):
    return [b.extmin.x, b.extmin.y, b.extmin.z, b.extmax.x, b.extmax.y, b.extmax.z]


def fmt(v):
    return "[" + ", ".join("%.9g" % x for x in v) + "]"


def endless(e, m):
    """An endless line's start and direction after ezdxf's transform."""
    c = e.copy()
    c.transform(m)
    return list(c.dxf.start) + list(Vec3(c.dxf.unit_vector).normalize())


# A dimension's defining points and angles, as ezdxf reads them.
DIMPOINTS = ("defpoint", "defpoint2", "defpoint3", "defpoint4", "defpoint5", "text_midpoint")
DIMANGLES = ("angle", "text_rotation", "horizontal_direction")


# Points of a dimension in its plane (the others in the drawing's).
OCSPOINTS = ("defpoint5", "text_midpoint")


def mirroredfault(want, got, size, original, m):
    """A mirrored dimension against ezdxf's own mirror, which writes it in
    the plane seen from below: the program's stays in the plane seen from
    above, as 2D CAD programs mirror one, its points where ezdxf's are in
    the drawing's axes (an angular one's two lines the other way round,
    measured from the other), its angles along the same lines, and it
    measures what the original did in the drawing's axes."""
    tol = 1e-6 * size
    if not Vec3(got.dxf.extrusion).isclose((0, 0, 1), abs_tol=1e-9):
        return "extrusion %s, not seen from above" % fmt(got.dxf.extrusion)
    wocs = want.ocs()

    def world(e, name, ocs=None):
        if not e.dxf.hasattr(name):
            return None
        p = Vec3(e.dxf.get(name))
        return ocs.to_wcs(p) if ocs is not None and name in OCSPOINTS else p

    swapped = {2: {"defpoint2": "defpoint4", "defpoint3": "defpoint", "defpoint4": "defpoint2",
                   "defpoint": "defpoint3"},
               5: {"defpoint2": "defpoint3", "defpoint3": "defpoint2"}}.get(want.dimtype & 7, {})
    for name in DIMPOINTS:
        a, b = world(want, swapped.get(name, name), wocs), world(got, name)
        if a is None or b is None:
            if (a is None) != (b is None) and not (a is None and b.is_null):
                return "%s %s, ezdxf's %s" % (name, b, a)
            continue
        if not a.isclose(b, abs_tol=tol):
            return "%s at %s, ezdxf's %s in the drawing's axes" % (name, fmt(b), fmt(a))
    for name in DIMANGLES:
        if not want.dxf.hasattr(name) and not got.dxf.hasattr(name):
            continue
        a = wocs.to_wcs(Vec3.from_deg_angle(want.dxf.get(name, 0)))
        b = Vec3.from_deg_angle(got.dxf.get(name, 0))
        if abs(a.cross(b).z) > 1e-6:
            return "%s %.9g, not along ezdxf's %s" % (name, got.dxf.get(name, 0), fmt(a))
    try:
        a, b = original.get_measurement(), got.get_measurement()
    except Exception:  # noqa: BLE001 - a kind ezdxf does not measure
        return ""
    a, b = (Vec3(a).magnitude, Vec3(b).magnitude) if isinstance(a, Vec3) else (a, b)
    scale = 1 if want.dimtype & 7 in (2, 5) else m.transform_direction((1, 0, 0)).magnitude
    if abs(a * scale - b) > 1e-6 * max(1.0, abs(a)):
        return "measures %.9g, the original %.9g" % (b, a * scale)
    return ""


def dimensionfault(want, got, size, original=None, m=None):
    """A dimension after the program's transform against ezdxf's own: its
    defining points, its angles and what it measures; "" when it agrees."""
    if m is not None and m.determinant() < 0:
        return mirroredfault(want, got, size, original, m)
    tol = 1e-6 * size
    for name in DIMPOINTS:
        if want.dxf.hasattr(name) != got.dxf.hasattr(name):
            if not want.dxf.hasattr(name) and Vec3(got.dxf.get(name)).is_null:
                continue
            return "%s %s, ezdxf's %s" % (name, got.dxf.get(name), want.dxf.get(name))
        if want.dxf.hasattr(name) and not Vec3(want.dxf.get(name)).isclose(got.dxf.get(name), abs_tol=tol):
            return "%s at %s, ezdxf's %s" % (name, fmt(got.dxf.get(name)), fmt(want.dxf.get(name)))
    for name in DIMANGLES:
        a, b = want.dxf.get(name, 0), got.dxf.get(name, 0)
        if abs(math.remainder(a - b, 360)) > 1e-6:
            return "%s %.9g, ezdxf's %.9g" % (name, b, a)
    if not Vec3(want.dxf.extrusion).isclose(got.dxf.extrusion, abs_tol=1e-9):
        return "extrusion %s, ezdxf's %s" % (fmt(got.dxf.extrusion), fmt(want.dxf.extrusion))
    try:
        a, b = want.get_measurement(), got.get_measurement()
    except Exception:  # noqa: BLE001 - a kind ezdxf does not measure
        return ""
    a, b = (Vec3(a).magnitude, Vec3(b).magnitude) if isinstance(a, Vec3) else (a, b)
    if abs(a - b) > 1e-6 * max(1.0, abs(a)):
        return "measures %.9g, ezdxf's %.9g" % (b, a)
    return ""


def embedded(path):
    """The embedded objects (101) of a file's multi-line texts, by handle:
    their groups as (code, value)."""
    from ezdxf.lldxf.tagger import ascii_tags_loader
    out, handle, into = {}, None, None
    with open(path, encoding="utf8", errors="replace") as f:
        for tag in ascii_tags_loader(f):
            if tag.code == 0:
                handle, into = (None if tag.value != "MTEXT" else ""), None
            elif tag.code == 5 and handle == "":
                handle = tag.value.strip().upper()
            elif tag.code == 101 and handle:
                into = out.setdefault(handle, [])
            elif into is not None and tag.code < 1000:
                into.append((tag.code, tag.value))
    return out


def embeddedfault(want, groups):
    """A multi-line text's embedded object against ezdxf's transform of it:
    its direction and place as the text's, its widths and heights scaled;
    "" when it agrees."""
    vec = {}
    for code, value in groups:
        if code in (10, 20, 30, 11, 21, 31):
            vec[code] = float(value)
    direction = Vec3(vec.get(10, 0), vec.get(20, 0), vec.get(30, 0)).normalize()
    place = Vec3(vec.get(11, 0), vec.get(21, 0), vec.get(31, 0))
    theirs = Vec3(want.dxf.text_direction).normalize() if want.dxf.hasattr("text_direction") else \
        want.ocs().to_wcs(Vec3.from_deg_angle(want.dxf.get("rotation", 0)))
    if not direction.isclose(theirs, abs_tol=1e-6):
        return "its embedded direction %s, the text's %s" % (fmt(direction), fmt(theirs))
    if not place.isclose(want.dxf.insert, abs_tol=1e-6 * max(1, Vec3(want.dxf.insert).magnitude)):
        return "its embedded place %s, the text's %s" % (fmt(place), fmt(want.dxf.insert))
    cols = want._columns
    sizes = {40: want.dxf.width, 41: cols.defined_height, 42: cols.total_width, 43: cols.total_height,
             44: cols.width, 45: cols.gutter_width}
    for code, value in groups:
        if code in sizes and abs(float(value) - sizes[code]) > 1e-6 * max(1, abs(sizes[code])):
            return "its embedded %d is %s, ezdxf's %.9g" % (code, value, sizes[code])
    return ""


def write(name):
    doc = ezdxf.new("R2018", setup=True)
    msp = doc.modelspace()
    behind = {"extrusion": (0, 0, -1)}
    tilt = {"extrusion": (1, 2, 3)}
    part = doc.blocks.new("PART", base_point=(1, 1))
    part.add_circle((2, 1), 3)
    part.add_arc((10, 1), 2, 20, 160)
    part.add_lwpolyline([(0, -3, 0, 0, -0.7), (8, -3), (8, 0)])
    part.add_line((0, 0), (12, 5))
    part.add_attdef("TAG", (0, -6), dxfattribs={"height": 1})
    # A block of kinds kept as read, inserted scaled and turned.
    kept = doc.blocks.new("KEPT")
    kept.add_linear_dim(base=(0, 10), p1=(0, 0), p2=(20, 0)).render()
    h = kept.add_hatch(color=3)
    h.set_pattern_fill("ANSI31", scale=0.5)
    h.paths.add_polyline_path([(0, 0), (20, 0), (20, 5, 0.5), (0, 5)], is_closed=True)
    kept.add_spline([(0, -5), (5, -1), (10, -8), (15, -3)])
    kept.add_solid([(22, 0), (26, 0), (22, 4)])
    mark = doc.blocks.new("MARK")
    mark.add_circle((0, 0), 1)
    mark.add_line((-1, 0), (3, 0))
    # What the program keeps as read.
    msp.add_linear_dim(base=(0, 30), p1=(0, 20), p2=(30, 20)).render()
    msp.add_aligned_dim(p1=(40, 20), p2=(60, 35), distance=4).render()
    msp.add_linear_dim(base=(70, 30), p1=(70, 20), p2=(90, 25), angle=30).render()
    msp.add_radius_dim((110, 20), radius=5, angle=30).render()
    msp.add_diameter_dim((130, 20), radius=6, angle=60).render()
    msp.add_angular_dim_2l(base=(150, 30), line1=((140, 20), (160, 20)), line2=((140, 20), (155, 35))).render()
    # A dimension placed by its clones' point, as a CAD program copies one.
    d = msp.add_linear_dim(base=(0, 60), p1=(0, 50), p2=(20, 50))
    d.render()
    d.dimension.dxf.insert = (5, 3, 0)
    h = msp.add_hatch(color=2)
    h.set_pattern_fill("ANSI31", scale=0.5, angle=15)
    ep = h.paths.add_edge_path()
    ep.add_line((0, 100), (10, 100))
    ep.add_arc((10, 104), 4, -90, 90)
    ep.add_line((10, 108), (0, 108))
    ep.add_ellipse((0, 104), (0, 4), 0.5, 90, 270)
    h = msp.add_hatch()
    h.paths.add_polyline_path([(20, 100), (30, 100, 0.5), (30, 108), (20, 108)], is_closed=True)
    h.paths.add_polyline_path([(22, 102), (24, 102), (24, 104)], is_closed=True, flags=16)
    h = msp.add_hatch(dxfattribs={"elevation": (0, 0, 3)})
    h.set_pattern_fill("DOTS", scale=2)
    ep = h.paths.add_edge_path()
    ep.add_spline(control_points=[(40, 100), (45, 110), (50, 95), (55, 105)], degree=3)
    ep.add_line((55, 105), (40, 100))
    h = msp.add_hatch(dxfattribs=behind)
    ep = h.paths.add_edge_path()
    ep.add_arc((-70, 104), 4, 0, 360, ccw=False)
    h = msp.add_hatch()
    ep = h.paths.add_edge_path()
    ep.add_arc((80, 104), 4, 30, 200, ccw=False)
    ep.add_line(Vec2.from_deg_angle(200, 4) + Vec2(80, 104), Vec2.from_deg_angle(30, 4) + Vec2(80, 104))
    mp = msp.add_mpolygon(color=3, fill_color=4)
    mp.paths.add_polyline_path([(90, 100), (100, 100, 0.5), (100, 108), (90, 108)], is_closed=True)
    msp.add_spline([(0, 130), (10, 140), (20, 125), (30, 135)])
    s = msp.add_spline(fit_points=[(40, 130), (50, 140), (60, 125), (70, 135)])
    s.dxf.start_tangent = (1, 1, 0)
    s.dxf.end_tangent = (1, -1, 0)
    msp.add_rational_spline([(80, 130), (85, 140), (90, 125), (95, 135)], [1, 3, 0.5, 1])
    msp.add_solid([(0, 160), (10, 160), (0, 168), (12, 170)])
    msp.add_solid([(20, 160), (30, 160), (20, 168)], dxfattribs=behind)
    msp.add_trace([(40, 160), (50, 160), (40, 165), (50, 166)])
    msp.add_3dface([(60, 160, 0), (70, 160, 1), (70, 170, 2), (60, 170, 0)])
    mesh = msp.add_mesh()
    with mesh.edit_data() as data:
        data.vertices = [(80, 160, 0), (90, 160, 0), (90, 170, 5), (80, 170, 5)]
        data.faces = [(0, 1, 2, 3)]
    # The picture a CAD program saves for readers that lack the kind: its
    # count (92) in the common groups, as the mesh's count of vertices.
    mesh.proxy_graphic = bytes(range(256)) * 4
    msp.add_wipeout([(100, 160), (110, 160), (110, 168), (100, 168)])
    msp.add_xline((0, 190), (1, 1))
    msp.add_ray((10, 190), (1, 0))
    ml = msp.add_multileader_mtext("Standard")
    ml.set_content("CALLOUT", char_height=2.5)
    ml.add_leader_line(ezdxf.render.mleader.ConnectionSide.left, [Vec2(20, 200), Vec2(30, 210)])
    ml.build(insert=Vec2(40, 210))
    ml = msp.add_multileader_block("Standard")
    ml.set_content(name="MARK", scale=2)
    ml.add_leader_line(ezdxf.render.mleader.ConnectionSide.left, [Vec2(60, 200), Vec2(70, 210)])
    ml.build(insert=Vec2(80, 210))
    mline = msp.add_mline([(100, 200), (120, 200), (120, 215)])
    mline.dxf.scale_factor = 2
    # A multi-line text whose direction is written as a vector.
    msp.add_mtext("TURNED BY ITS VECTOR", dxfattribs={"insert": (0, 230), "char_height": 2,
                                                      "text_direction": (0.8, 0.6, 0)})
    # Columns, as a newer writer adds them in an embedded object.
    cols = msp.add_mtext_static_columns(["FIRST COLUMN", "SECOND"], width=12, gutter_width=2, height=8,
                                        dxfattribs={"insert": (80, 230), "char_height": 1.5,
                                                    "text_direction": (0.96, 0.28, 0)})
    msp.add_mtext("PLAIN\\PTWO LINES", dxfattribs={"insert": (40, 230), "char_height": 2, "rotation": 10,
                                                   "width": 20, "attachment_point": 5})
    # The modelled kinds, as placed by other programs.
    msp.add_line((0, 260, 0), (10, 265, 2))
    msp.add_point((20, 260, 1))
    msp.add_circle((30, 260), 3)
    msp.add_arc((40, 260), 3, 30, 250)
    msp.add_ellipse((50, 260), (4, 2), 0.5, 1, 5)
    # A whole one as a CAD program writes a symbol's circle, from -90 to 270.
    msp.add_ellipse((50, 250), (0, 3), 0.6, -math.pi / 2, 3 * math.pi / 2)
    msp.add_lwpolyline([(60, 260, 0.5, 1, 0.4), (70, 260), (70, 265)], format="xyseb")
    msp.add_polyline2d([(80, 260), (90, 260), (90, 265)])
    msp.add_polyline3d([(100, 260, 0), (110, 265, 5), (105, 275, -2)])
    grid = msp.add_polymesh((3, 4))
    for r in range(3):
        for c in range(4):
            grid.set_mesh_vertex((r, c), (120 + c * 3, 260 + r * 2, (r * c) % 3))
    msp.add_text("TEXT", dxfattribs={"insert": (0, 290), "height": 2.5, "rotation": 20})
    t = msp.add_text("FITTED", dxfattribs={"height": 2})
    t.set_placement((20, 290), (40, 293), align=ezdxf.enums.TextEntityAlignment.ALIGNED)
    r = msp.add_blockref("PART", (60, 290), dxfattribs={"rotation": 60, "xscale": 1.5, "yscale": 1.5})
    r.add_attrib("TAG", "VALUE", insert=(60, 282), dxfattribs={"height": 1, "rotation": 60})
    msp.add_blockref("PART", (90, 290), dxfattribs={"rotation": -17, "xscale": -1, "yscale": 1})
    msp.add_blockref("KEPT", (150, 280), dxfattribs={"rotation": 30, "xscale": 2, "yscale": 2, "zscale": 2})
    # A multiple insert, turned and scaled apart from its grid.
    grid = msp.add_blockref("MARK", (170, 300), dxfattribs={"rotation": 20, "xscale": 1.5, "yscale": 1.5})
    grid.grid(size=(3, 4), spacing=(6, 9))
    note = msp.add_mtext("NOTE", dxfattribs={"insert": (130, 300), "char_height": 2.5})
    leader = msp.add_leader([(110, 290), (125, 300), (130, 300)])
    leader.dxf.annotation_type = 0
    leader.dxf.annotation_handle = note.dxf.handle
    # Its hook line runs along its horizontal direction, left out as (1, 0, 0).
    # A shape, its width relative to its size.
    msp.add_shape("BOX", (190, 240), 2, dxfattribs={"xscale": 1.5, "rotation": 10})
    # Attribute definitions standing in the drawing: left, turned and centred.
    msp.add_attdef("MARK", (150, 240), text="B12", dxfattribs={"height": 2})
    a = msp.add_attdef("SIZE", (160, 240), text="#5", dxfattribs={"height": 1.5, "rotation": 25})
    a.set_placement((170, 245), align=ezdxf.enums.TextEntityAlignment.MIDDLE_CENTER)
    # Seen from behind, and in a tilted plane.
    msp.add_arc((0, 320), 3, 30, 250, dxfattribs=behind)
    msp.add_text("BEHIND", dxfattribs=dict(behind, insert=(10, 320), height=2.5, rotation=15))
    msp.add_lwpolyline([(30, 320), (40, 320, 0, 0, 0.6), (40, 325)], dxfattribs=behind)
    msp.add_blockref("PART", (60, 320), dxfattribs=dict(behind, rotation=25))
    msp.add_arc((80, 320), 3, 30, 250, dxfattribs=tilt)
    msp.add_circle((90, 320), 2, dxfattribs=tilt)
    msp.add_lwpolyline([(100, 320, 0, 0, 0.5), (110, 320), (110, 325)], dxfattribs=dict(tilt, elevation=2))
    msp.add_text("TILTED", dxfattribs=dict(tilt, insert=(120, 320), height=2.5, rotation=20))
    msp.add_blockref("PART", (140, 320), dxfattribs=dict(tilt, rotation=30))
    doc.saveas(name)


def main():
    if sys.argv[1] == "write":
        write(sys.argv[2])
        return
    given = json.load(open(sys.argv[1]))
    faults, compared = [], {}
    for f in given["files"]:
        try:
            try:
                original = ezdxf.readfile(f["read"])
            except ezdxf.DXFStructureError:
                original = recover.readfile(f["read"])[0]  # a stray ENDSEC, say
        except Exception as ex:  # noqa: BLE001 - said, not raised
            faults.append("%s: ezdxf cannot read it: %s" % (f["read"], ex))
            continue
        theirs = {e.dxf.handle: e for e in original.modelspace()}
        for t in f["transforms"]:
            where = "%s %s" % (f["read"], t["name"])
            try:
                saved = ezdxf.readfile(t["saved"])
            except Exception as ex:  # noqa: BLE001
                faults.append("%s: the save is unreadable: %s" % (where, ex))
                continue
            embeddings = embedded(t["saved"])
            audit = saved.audit()
            for err in audit.errors:
                faults.append("%s: audit: %s" % (where, err.message))
            m = matrix(t["steps"])
            # The drawing's size, for rounding: its largest coordinate
            # before and after.
            size = 1.0
            for b in (bbox.extents(original.modelspace(), fast=True), bbox.extents(saved.modelspace(), fast=True)):
                if b.has_data:
                    size = max(size, *(abs(v) for v in sides(b)))
            count = compared.setdefault(t["name"], {})
            boxes = []
            for old, new in t["handles"].items():
                e, e2 = theirs.get(old), saved.entitydb.get(new)
                if e is None:
                    continue  # ezdxf does not read it as an entity of the model space
                kind = e.dxftype()
                if e2 is None:
                    faults.append("%s: %s %s is missing from the save (as %s)" % (where, kind, old, new))
                    continue
                if kind in ("RAY", "XLINE"):
                    want, got = endless(e, m), list(e2.dxf.start) + list(Vec3(e2.dxf.unit_vector).normalize())
                    if not all(abs(a - b) <= 1e-6 * max(1, abs(a)) for a, b in zip(want, got)):
                        faults.append("%s: %s %s at %s, ezdxf puts it at %s" % (where, kind, old, fmt(got), fmt(want)))
                    count[kind] = count.get(kind, 0) + 1
                    continue
                if kind == "SHAPE":
                    # ezdxf's own transform of one fails: its size scaled,
                    # its relative width as it was.
                    a = (e.dxf.size * m.transform_direction((0, 1, 0)).magnitude, abs(e.dxf.xscale))
                    b = (e2.dxf.size, abs(e2.dxf.xscale))
                    if not all(abs(p - q) <= 1e-9 * max(1, abs(p)) for p, q in zip(a, b)):
                        faults.append("%s: SHAPE %s: size and relative width %s, not %s" % (where, old, fmt(b), fmt(a)))
                    count["SHAPE"] = count.get("SHAPE", 0) + 1
                try:
                    if kind == "INSERT" and e.mcount > 1:
                        # ezdxf's own transform leaves a grid's spacing as
                        # it was: its copies transformed are the oracle.
                        parts = [c.transform(m) for c in e.multi_insert()]
                    elif kind in EXPLODED:
                        parts = list(e.virtual_entities())
                        for v in parts:
                            v.transform(m)
                    else:
                        parts = [e.copy().transform(m)]
                    want = box(parts, size)
                    mine = t.get("boxes", {}).get(old, "none")
                    # A multileader's block the program does not draw.
                    blockcontent = kind == "MULTILEADER" and e.context.block is not None
                    if mine != "none" and kind not in UNDRAWN and not blockcontent:
                        said = programfault(mine, split(parts, size), size)
                        if said:
                            faults.append("%s: %s %s: the program's own box %s" % (where, kind, old, said))
                except Exception as ex:  # noqa: BLE001 - a kind ezdxf cannot transform
                    count.setdefault("ezdxf cannot transform", []).append("%s %s: %s" % (kind, old, type(ex).__name__))
                    continue
                if kind == "MTEXT" and new.upper() in embeddings:
                    said = embeddedfault(parts[0], embeddings[new.upper()])
                    if said:
                        faults.append("%s: MTEXT %s: %s" % (where, old, said))
                    count["embedded"] = count.get("embedded", 0) + 1
                if kind == "LEADER":
                    a = Vec3(parts[0].dxf.horizontal_direction).normalize()
                    b = Vec3(e2.dxf.horizontal_direction).normalize()
                    if not a.isclose(b, abs_tol=1e-6):
                        faults.append("%s: LEADER %s: its hook line along %s, ezdxf's %s" % (where, old, fmt(b), fmt(a)))
                if kind == "DIMENSION":
                    said = dimensionfault(parts[0], e2, size, e, m)
                    if said:
                        faults.append("%s: DIMENSION %s: %s" % (where, old, said))
                    count["measured"] = count.get("measured", 0) + 1
                try:
                    got = box([e2], size)
                except Exception as ex:  # noqa: BLE001 - a save ezdxf cannot box is a fault
                    faults.append("%s: %s %s: ezdxf cannot box the save: %s: %s" % (where, kind, old,
                                                                                     type(ex).__name__, ex))
                    continue
                if want is None and got is None:
                    continue
                count[kind] = count.get(kind, 0) + 1
                boxes.append((old, kind, want, got))
            for old, kind, want, got in boxes:
                if want is None or got is None:
                    faults.append("%s: %s %s boxed %s, ezdxf's own %s" % (
                        where, kind, old, got and fmt(sides(got)), want and fmt(sides(want))))
                    continue
                tol = 1e-6 * size
                if not all(abs(a - b) <= tol for a, b in zip(sides(want), sides(got))):
                    faults.append("%s: %s %s at %s, ezdxf puts it at %s" % (where, kind, old, fmt(sides(got)),
                                                                            fmt(sides(want))))
    print(json.dumps({"compared": compared, "faults": faults}))


if __name__ == "__main__":
    main()
