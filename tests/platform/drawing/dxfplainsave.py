# Drawings as another program writes them, and what python3-ezdxf reads
# of the program's saves of them.
#
# Usage:
#   dxfplainsave.py write DIR   writes into DIR: order.dxf (a hatch and a
#     wipeout sent behind the text over them, in a draw-order table),
#     styles.dxf (leaders with and without their own dimension-style
#     overrides, linetypes of texts and shapes), dims.dxf (dimensions of
#     every kind, each measuring 20, one linear written without its angle),
#     columns.dxf (2013: a multi-line text of columns, a leader with its
#     annotation) and embedded.dxf (2018: an attribute definition of a
#     multi-line text); prints the handles by role as JSON.
#   dxfplainsave.py order FILE  prints the model space's draw-order table:
#     {"audit": [...], "linked": bool, "order": [[entity, sort key], ...],
#      "missing": [entities the table names that the file lacks]}.
#   dxfplainsave.py measure FILE  prints each dimension's measurement by
#     handle: {"world": get_measurement(), "own": the same taken in the
#     dimension's own plane, "extrusion": [x, y, z]}, and the audit.
#   dxfplainsave.py look FILE  prints, by handle, what the other checks
#     read: leaders' extended data, arrow override and annotation sizes,
#     linetypes' pattern groups, multi-line texts' columns, attribute
#     definitions' embedded text.
import json
import logging
import math
import sys

import ezdxf
from ezdxf.lldxf.tagwriter import TagCollector
from ezdxf.math import Vec3, OCS

logging.getLogger("ezdxf").setLevel(logging.ERROR)


def write(folder):
    roles = {}
    # The draw order: text over a hatch and a wipeout, sent behind it.
    doc = ezdxf.new("R2010")
    msp = doc.modelspace()
    boundary = msp.add_lwpolyline([(0, 0), (10, 0), (10, 5), (0, 5)], close=True)
    text = msp.add_text("OVER", dxfattribs={"height": 1, "insert": (1, 1)})
    hatch = msp.add_hatch(color=3)
    hatch.paths.add_polyline_path([(0, 0), (10, 0), (10, 5), (0, 5)], is_closed=True)
    wipeout = msp.add_wipeout([(2, 2), (6, 2), (6, 4), (2, 4)])
    line = msp.add_line((0, -1), (10, -1))
    circle = msp.add_circle((20, 0), 2)
    # Sent behind: the hatch and the wipeout before the rest.
    order = [hatch, wipeout, boundary, text, line, circle]
    msp.set_redraw_order([(e.dxf.handle, "%X" % (0x100 + i)) for i, e in enumerate(order)])
    doc.saveas(folder + "/order.dxf")
    roles["order"] = {"entities": [e.dxf.handle for e in order], "line": line.dxf.handle,
                      "circle": circle.dxf.handle}

    # Leaders' own overrides and complex linetypes.
    doc = ezdxf.new("R2010", setup=["linetypes"])
    doc.header["$DIMASZ"] = 0.18
    doc.dimstyles.get("Standard").dxf.dimasz = 0.25  # the leaders' style's, not the header's
    msp = doc.modelspace()
    scaled = msp.add_leader([(0, 0), (5, 5), (8, 5)])
    scaled.set_xdata("ACAD", [(1000, "DSTYLE"), (1002, "{"), (1070, 40), (1040, 50.0), (1002, "}")])
    plain = msp.add_leader([(0, 10), (5, 15), (8, 15)])
    plain.discard_xdata("ACAD") if plain.has_xdata("ACAD") else None
    sized = msp.add_leader([(0, 20), (5, 25), (8, 25)])
    sized.set_xdata("ACAD", [(1000, "DSTYLE"), (1002, "{"), (1070, 41), (1040, 0.5), (1070, 40),
                             (1040, 2.0), (1002, "}")])
    doc.linetypes.add("GASLINE", pattern='A,.5,-.2,["GAS",STANDARD,S=.1,U=0.0,X=-0.1,Y=-.05],-.25',
                      description="Gas line ----GAS----GAS----", length=0.95)
    doc.linetypes.add("BATTING2", pattern="A,.0001,-.1,[132,ltypeshp.shx,x=-.1,s=.1],-.2,"
                                          "[132,ltypeshp.shx,r=180,x=.1,s=.1],-.1",
                      description="Batting", length=0.4)
    gas = msp.add_line((0, 30), (20, 30), dxfattribs={"linetype": "GASLINE"})
    msp.add_line((0, 35), (20, 35), dxfattribs={"linetype": "BATTING2"})
    doc.saveas(folder + "/styles.dxf")
    roles["styles"] = {"overridden": scaled.dxf.handle, "plain": plain.dxf.handle, "sized": sized.dxf.handle,
                       "gas": gas.dxf.handle, "gasline": doc.linetypes.get("GASLINE").dxf.handle}

    # Dimensions each measuring 20: linear (one without its angle, one
    # turned), aligned, angular of two lines and of three points (20
    # degrees), radius and diameter.
    doc = ezdxf.new("R2010", setup=True)
    msp = doc.modelspace()
    dims = {}
    d = msp.add_linear_dim(base=(0, 5), p1=(0, 0), p2=(20, 0))
    d.render()
    d.dimension.dxf.discard("angle")
    dims["linear"] = d.dimension
    a = math.radians(53.13)
    p1, p2 = Vec3(30, 0), Vec3(30, 0) + Vec3.from_angle(a, 20)
    d = msp.add_linear_dim(base=p1 + Vec3.from_angle(a + math.pi / 2, 5), p1=p1, p2=p2, angle=53.13)
    d.render()
    dims["turned"] = d.dimension
    d = msp.add_aligned_dim(p1=(60, 0), p2=(72, 16), distance=3)
    d.render()
    dims["aligned"] = d.dimension
    c = Vec3(0, 40)
    d = msp.add_angular_dim_2l(base=c + Vec3.from_angle(math.radians(40), 15),
                               line1=(c + Vec3.from_angle(math.radians(30), 2), c + Vec3.from_angle(math.radians(30), 10)),
                               line2=(c + Vec3.from_angle(math.radians(50), 2), c + Vec3.from_angle(math.radians(50), 10)))
    d.render()
    dims["angular"] = d.dimension
    c = Vec3(30, 40)
    d = msp.add_angular_dim_3p(base=c + Vec3.from_angle(math.radians(40), 15), center=c,
                               p1=c + Vec3.from_angle(math.radians(30), 10), p2=c + Vec3.from_angle(math.radians(50), 10))
    d.render()
    dims["angular3p"] = d.dimension
    d = msp.add_radius_dim(center=(60, 40), radius=20, angle=30)
    d.render()
    dims["radius"] = d.dimension
    d = msp.add_diameter_dim(center=(100, 40), radius=10, angle=30)
    d.render()
    dims["diameter"] = d.dimension
    doc.saveas(folder + "/dims.dxf")
    roles["dims"] = {k: v.dxf.handle for k, v in dims.items()}

    # 2013: a multi-line text of columns, kept in its extended data; a
    # leader with its annotation.
    doc = ezdxf.new("R2013")
    msp = doc.modelspace()
    columns = msp.add_mtext_dynamic_manual_height_columns(
        "first column\\Nsecond column\\Nthird", width=9, gutter_width=1.5, heights=[4, 5, 6],
        dxfattribs={"insert": (5, 5), "char_height": 0.5})
    note = msp.add_mtext("NOTE", dxfattribs={"insert": (40, 10), "char_height": 1, "width": 6})
    leader = msp.add_leader([(30, 0), (38, 9.5), (40, 9.5)])
    leader.dxf.annotation_handle = note.dxf.handle
    leader.dxf.annotation_type = 0
    leader.dxf.has_hookline = 1
    leader.dxf.text_height = 1.25
    leader.dxf.text_width = 6.5
    doc.saveas(folder + "/columns.dxf")
    roles["columns"] = {"columns": columns.dxf.handle, "leader": leader.dxf.handle, "note": note.dxf.handle}

    # 2018: an attribute definition of a multi-line text.
    doc = ezdxf.new("R2018")
    msp = doc.modelspace()
    attdef = msp.add_attdef("NOTE", insert=(10, 20), text="first", dxfattribs={"height": 0.5})
    text = msp.add_mtext("first line\\Psecond", dxfattribs={"insert": (10, 20), "char_height": 0.5, "width": 8})
    attdef.embed_mtext(text)
    doc.saveas(folder + "/embedded.dxf")
    roles["embedded"] = {"attdef": attdef.dxf.handle}
    print(json.dumps(roles))


def audit(doc):
    return [str(x.message) for x in doc.audit().errors]


def order(path):
    doc = ezdxf.readfile(path)
    out = {"audit": audit(doc)}
    msp = doc.modelspace()
    out["linked"] = msp.block_record.has_extension_dict and "ACAD_SORTENTS" in msp.get_extension_dict()
    pairs = list(msp.get_redraw_order())
    out["order"] = [[h, s] for h, s in pairs]
    out["missing"] = [h for h, _ in pairs if h not in doc.entitydb]
    print(json.dumps(out))


def ownmeasure(dim):
    """The measurement taken in the dimension's own plane: its points and
    angle there."""
    ocs = OCS(dim.dxf.get("extrusion", (0, 0, 1)))
    dxf = dim.dxf
    kind = dim.dimtype
    p = lambda name: Vec3(ocs.from_wcs(Vec3(dxf.get(name))))
    if kind in (0, 1):
        direction = Vec3.from_angle(math.radians(dxf.get("angle", 0)))
        if kind == 1:
            direction = (p("defpoint3") - p("defpoint2")).normalize()
        return abs(direction.dot(p("defpoint3") - p("defpoint2")))
    if kind == 2:
        a = (p("defpoint3") - p("defpoint2")).angle_deg
        b = (p("defpoint") - p("defpoint4")).angle_deg
        return (b - a) % 360
    if kind == 5:
        a = (p("defpoint2") - p("defpoint4")).angle_deg
        b = (p("defpoint3") - p("defpoint4")).angle_deg
        return (b - a) % 360
    if kind in (3, 4):
        return (p("defpoint4") - p("defpoint")).magnitude
    return None


def measure(path):
    doc = ezdxf.readfile(path)
    out = {"audit": audit(doc), "dimensions": {}}
    for dim in doc.modelspace().query("DIMENSION"):
        world = dim.get_measurement()
        out["dimensions"][dim.dxf.handle] = {
            "world": world if isinstance(world, float) else None,
            "own": ownmeasure(dim),
            "extrusion": list(dim.dxf.get("extrusion", (0, 0, 1))),
            "kind": dim.dimtype,
        }
    print(json.dumps(out))


def look(path):
    doc = ezdxf.readfile(path)
    out = {"audit": audit(doc), "leaders": {}, "linetypes": {}, "columns": {}, "embedded": {}}
    for leader in doc.modelspace().query("LEADER"):
        xdata = [[t.code, t.value] for t in leader.get_xdata("ACAD")] if leader.has_xdata("ACAD") else None
        out["leaders"][leader.dxf.handle] = {
            "xdata": xdata,
            "override": leader.get_acad_dstyle(leader.get_dim_style()) if hasattr(leader, "get_acad_dstyle") else None,
            "text_height": leader.dxf.get("text_height"),
            "text_width": leader.dxf.get("text_width"),
            "vertices": [list(v) for v in leader.vertices],
        }
    for ltype in doc.linetypes:
        tags = ltype.pattern_tags.tags if ltype.pattern_tags else []
        out["linetypes"][ltype.dxf.name] = [[t.code, t.value] for t in tags if t.code not in (5, 330, 340)]
    for mtext in doc.modelspace().query("MTEXT"):
        if not mtext.has_columns:
            continue
        c = mtext.columns
        out["columns"][mtext.dxf.handle] = {"width": c.width, "gutter": c.gutter_width, "heights": list(c.heights),
                                            "char_height": mtext.dxf.char_height}
    for attdef in doc.modelspace().query("ATTDEF"):
        if not attdef.has_embedded_mtext_entity:
            continue
        m = attdef.virtual_mtext_entity()
        out["embedded"][attdef.dxf.handle] = {
            "insert": list(m.dxf.insert), "char_height": m.dxf.char_height, "width": m.dxf.get("width"),
            "direction": list(m.dxf.get("text_direction", (1, 0, 0))), "rotation": m.dxf.get("rotation"),
            "extrusion": list(m.dxf.get("extrusion", (0, 0, 1))), "text": m.plain_text(),
            "attdef_insert": list(attdef.dxf.insert),
        }
    print(json.dumps(out))


if __name__ == "__main__":
    {"write": write, "order": order, "measure": measure, "look": look}[sys.argv[1]](sys.argv[2])
