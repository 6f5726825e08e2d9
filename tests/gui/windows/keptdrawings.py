"""The drawings of the kept-entities test, and their pictures against
ezdxf's drawing add-on (matplotlib backend).

    keptdrawings.py write <folder>    writes the drawings of each kind; prints their names
    keptdrawings.py compare <json>    for each picture the window painted: the share of
                                      the reference's line work it also draws (within
                                      two pixels) and the other way round, of the
                                      reference's texts whose boxes it shows, and how
                                      closely its text boxes lie on them; prints JSON

The reference is drawn in the window's frame exactly (its centre, units to
the pixel and size), on black, with each text drawn as nothing and its box
kept: fonts differ, so texts are compared by their boxes.
"""
import json
import math
import sys

import ezdxf
from ezdxf.math import Vec2


def written(folder):
    names = []

    def save(doc, name):
        doc.saveas(f"{folder}/{name}.dxf")
        names.append(name)

    # Dimensions of each kind, each drawn into its block.
    doc = ezdxf.new("R2010", setup=True)
    msp = doc.modelspace()
    msp.add_line((0, 0), (10, 0))
    msp.add_linear_dim(base=(0, 3), p1=(0, 0), p2=(10, 0)).render()
    msp.add_aligned_dim(p1=(12, 0), p2=(18, 6), distance=2).render()
    msp.add_circle((30, 5), 4)
    msp.add_radius_dim(center=(30, 5), radius=4, angle=45).render()
    msp.add_circle((45, 5), 4)
    msp.add_diameter_dim(center=(45, 5), radius=4, angle=30).render()
    msp.add_angular_dim_3p(base=(5, 20), center=(0, 12), p1=(8, 12), p2=(4, 19)).render()
    msp.add_arc_dim_3p(base=(20, 22), center=(15, 12), p1=(22, 12), p2=(15, 19)).render()
    msp.add_ordinate_x_dim(feature_location=(35, 15), offset=(2, 5), origin=(30, 12)).render()
    save(doc, "dimensions")

    # A solid hatch with a hole, patterned ones of lines and arcs.
    doc = ezdxf.new("R2010")
    msp = doc.modelspace()
    h = msp.add_hatch(color=1)
    h.paths.add_polyline_path([(0, 0), (10, 0), (10, 8), (0, 8)], is_closed=True, flags=1)
    h.paths.add_polyline_path([(3, 3), (7, 3), (7, 5), (3, 5)], is_closed=True, flags=16)
    h = msp.add_hatch(color=3)
    h.paths.add_polyline_path([(14, 0), (24, 0, 0.5), (24, 8), (14, 8)], is_closed=True)
    h.set_pattern_fill("ANSI31", scale=0.5)
    h = msp.add_hatch(color=5)
    edges = h.paths.add_edge_path()
    edges.add_line((28, 0), (36, 0))
    edges.add_arc((36, 4), radius=4, start_angle=-90, end_angle=90)
    edges.add_line((36, 8), (28, 8))
    edges.add_line((28, 8), (28, 0))
    h.set_pattern_fill("ANSI37", scale=0.6)
    # One seen from below (its plane's x running left), as mirrored blocks leave them.
    h = msp.add_hatch(color=2, dxfattribs={"extrusion": (0, 0, -1)})
    h.paths.add_polyline_path([(-48, 0), (-40, 0), (-40, 8), (-48, 8)], is_closed=True)
    save(doc, "hatches")

    # Splines by fit points and by control points (one rational).
    doc = ezdxf.new("R2010")
    msp = doc.modelspace()
    msp.add_spline(fit_points=[(0, 0), (3, 4), (7, 1), (10, 6), (14, 2)])
    msp.add_open_spline(control_points=[(0, 10), (4, 16), (8, 9), (12, 17), (16, 11)], degree=3)
    msp.add_rational_spline(control_points=[(0, 20), (5, 28), (10, 20), (15, 27)], weights=[1, 3, 1, 2], degree=2)
    save(doc, "splines")

    # 2D solids (a quadrilateral, a triangle) and a trace.
    doc = ezdxf.new("R2010")
    msp = doc.modelspace()
    msp.add_solid([(0, 0), (6, 0), (0, 5), (6, 5)], dxfattribs={"color": 2})
    msp.add_solid([(8, 0), (14, 0), (11, 5)], dxfattribs={"color": 4})
    msp.add_trace([(16, 0), (22, 1), (16, 3), (22, 4)], dxfattribs={"color": 6})
    # 3D faces: one whole, one with an edge flagged invisible.
    msp.add_3dface([(24, 0, 0), (30, 0, 1), (30, 5, 2), (24, 5, 0)], dxfattribs={"color": 3})
    msp.add_3dface([(32, 0), (38, 0), (35, 5)], dxfattribs={"color": 5, "invisible": 2})
    save(doc, "solids")

    # Multileaders: text with two leader lines, and one line.
    doc = ezdxf.new("R2010", setup=True)
    msp = doc.modelspace()
    msp.add_line((0, 0), (20, 0))
    ml = msp.add_multileader_mtext("Standard")
    ml.set_content("SEE DETAIL 4", char_height=0.8)
    ml.add_leader_line(ezdxf.render.mleader.ConnectionSide.left, [Vec2(2, 1), Vec2(4, 3)])
    ml.add_leader_line(ezdxf.render.mleader.ConnectionSide.left, [Vec2(3, -2)])
    ml.build(insert=Vec2(8, 5))
    ml = msp.add_multileader_mtext("Standard")
    ml.set_content("#5 @ 12 O.C.", char_height=0.6)
    ml.add_leader_line(ezdxf.render.mleader.ConnectionSide.right, [Vec2(18, 1)])
    ml.build(insert=Vec2(12, -4))
    save(doc, "multileaders")

    # Rays and construction lines, about a few lines.
    doc = ezdxf.new("R2010")
    msp = doc.modelspace()
    msp.add_lwpolyline([(0, 0), (10, 0), (10, 6), (0, 6)], close=True)
    msp.add_ray((2, 2), (1, 0.3))
    msp.add_ray((5, 3), (-0.2, 1))
    msp.add_xline((5, 3), (1, -1))
    msp.add_xline((0, 5), (1, 0))
    save(doc, "rays")

    # A paragraph of multi-line text with a width, beside a frame.
    doc = ezdxf.new("R2010")
    msp = doc.modelspace()
    msp.add_lwpolyline([(0, 0), (30, 0), (30, 20), (0, 20)], close=True)
    msp.add_mtext(
        "ALL REINFORCING STEEL SHALL BE DEFORMED BARS OF GRADE 60 UNLESS NOTED OTHERWISE. "
        "LAP SPLICES SHALL BE CLASS B. PROVIDE CORNER BARS AT ALL WALL INTERSECTIONS.",
        dxfattribs={"insert": (1, 19), "char_height": 1, "width": 20},
    )
    save(doc, "mtextwidth")

    # Texts backwards, upside down and both, left and centre aligned; multi-
    # line texts seen from below; an insert's attributes so flagged.
    doc = ezdxf.new("R2010")
    msp = doc.modelspace()
    msp.add_lwpolyline([(0, 0), (40, 0), (40, 20), (0, 20)], close=True)
    msp.add_text("PLAIN", dxfattribs={"insert": (5, 15), "height": 2})
    msp.add_text("BACKWARDS", dxfattribs={"insert": (35, 11), "height": 2, "text_generation_flag": 2})
    msp.add_text("UPSIDE DOWN", dxfattribs={"insert": (5, 8), "height": 2, "text_generation_flag": 4})
    t = msp.add_text("BOTH", dxfattribs={"height": 2, "text_generation_flag": 6})
    t.set_placement((25, 3), align=ezdxf.enums.TextEntityAlignment.BOTTOM_CENTER)
    # Multi-line texts in the plane seen from below, without an angle and
    # by one.
    msp.add_mtext("FROM BELOW", dxfattribs={"insert": (20, 17), "char_height": 1.5, "extrusion": (0, 0, -1)})
    msp.add_mtext("BELOW TURNED", dxfattribs={"insert": (16, 4), "char_height": 1.2, "extrusion": (0, 0, -1),
                                              "rotation": 20})
    # Attributes flagged backwards and upside down.
    doc.blocks.new("TAG").add_attdef("T", (0, 0), dxfattribs={"height": 1.5})
    ref = msp.add_blockref("TAG", (0, 0))
    ref.add_attrib("T", "BACK ATTRIB", (58, 15), dxfattribs={"height": 1.5, "text_generation_flag": 2})
    ref.add_attrib("T", "DOWN ATTRIB", (45, 8), dxfattribs={"height": 1.5, "text_generation_flag": 4})
    save(doc, "textmirror")

    # Polylines with a width: constant, tapering (an arrow), a donut, a
    # 2D polyline by its head's widths.
    doc = ezdxf.new("R2010")
    msp = doc.modelspace()
    msp.add_lwpolyline([(0, 0), (10, 0), (10, 6), (4, 9)], dxfattribs={"const_width": 0.8, "color": 2})
    msp.add_lwpolyline([(14, 0, 0, 2.4), (20, 0, 2.4, 0), (24, 0)], format="xyseb", dxfattribs={"color": 3})
    msp.add_lwpolyline([(30, 4, 1.2, 1.2, 1), (36, 4, 1.2, 1.2, 1)], format="xyseb", close=True,
                       dxfattribs={"color": 4})
    msp.add_lwpolyline([(40, 0, 0.5, 1.5), (46, 2, 1.5, 0.5), (40, 8, 0.5, 0.5)], format="xyse", close=True,
                       dxfattribs={"color": 5})
    msp.add_polyline2d([(0, 14), (8, 14), (8, 20)], dxfattribs={"default_start_width": 0.6,
                                                               "default_end_width": 0.6, "color": 6})
    save(doc, "widepolylines")

    # Texts aligned and fitted between two points of a slanted baseline
    # some 21 units long, and a level pair, beside a frame.
    doc = ezdxf.new("R2010")
    msp = doc.modelspace()
    msp.add_lwpolyline([(0, 0), (30, 0), (30, 20), (0, 20)], close=True)
    align = ezdxf.enums.TextEntityAlignment
    msp.add_text("FITTED ALONG", dxfattribs={"height": 1.5}).set_placement((3, 3), (21, 14), align=align.FIT)
    msp.add_text("ALIGNED TOO", dxfattribs={"height": 1}).set_placement((5, 1), (23, 12), align=align.ALIGNED)
    msp.add_text("WIDE", dxfattribs={"height": 1}).set_placement((2, 17), (20, 17), align=align.FIT)
    msp.add_text("NARROW BUT LONG TEXT", dxfattribs={"height": 2}).set_placement((22, 17), (29, 17),
                                                                               align=align.ALIGNED)
    save(doc, "fittedtexts")

    # A slot's ends as half ellipses of ratio just over 1 (their minor axis
    # the longer), as a CAD program writes them, and a whole one: ezdxf
    # writes no such ratio, so each is written as a mark put right after.
    doc = ezdxf.new("R2010")
    over = {"0.111111111": "1.009533", "0.222222222": "1.6"}
    msp = doc.modelspace()
    for k, (x, y) in enumerate([(0, 0), (0, 12)]):
        msp.add_line((x, y + 2), (x + 10, y + 2))
        msp.add_line((x, y - 2), (x + 10, y - 2))
        for centre, start, end in (((x, y), 0, math.pi), ((x + 10, y), math.pi, 2 * math.pi)):
            e = msp.add_ellipse(centre, major_axis=(0, 1.98114), ratio=0.111111111)
            e.dxf.start_param = start + k * 0.3
            e.dxf.end_param = end + k * 0.3
    msp.add_ellipse((22, 6), major_axis=(3, 1), ratio=0.222222222)
    save(doc, "ellipseslots")
    path = f"{folder}/ellipseslots.dxf"
    text = open(path).read()
    for mark, ratio in over.items():
        text = text.replace("\n" + mark + "\n", "\n" + ratio + "\n")
    open(path, "w").write(text)

    # Attributes of inserts mirrored (x scale -1): one in the drawing, one
    # nested in a mirrored block beside its mark.
    doc = ezdxf.new("R2010")
    mark = doc.blocks.new("MARK")
    mark.add_circle((0, 0), 1)
    mark.add_line((0, 0), (6, 0))
    mark.add_attdef("TAG", (1.5, 0.3), dxfattribs={"height": 1})
    holder = doc.blocks.new("HOLDER")
    holder.add_lwpolyline([(-2, -3), (14, -3), (14, 3), (-2, 3)], close=True)
    inner = holder.add_blockref("MARK", (0, 0))
    inner.add_auto_attribs({"TAG": "B12"})
    msp = doc.modelspace()
    outer = msp.add_blockref("HOLDER", (40, 0), dxfattribs={"xscale": -1})
    ref = msp.add_blockref("MARK", (0, 10), dxfattribs={"xscale": -1})
    ref.add_auto_attribs({"TAG": "A7 TOP"})
    ref = msp.add_blockref("HOLDER", (0, 0))
    save(doc, "mirroredattributes")

    # Multiple inserts: a 5 by 5 grid, one turned and one mirrored (its
    # columns running left), and one nested in a block.
    doc = ezdxf.new("R2010")
    mark = doc.blocks.new("MARK")
    mark.add_circle((0, 0), 1)
    mark.add_line((0, 0), (3, 0))
    row = doc.blocks.new("ROW")
    row.add_blockref("MARK", (0, 0)).grid(size=(1, 3), spacing=(0, 4))
    msp = doc.modelspace()
    msp.add_blockref("MARK", (0, 0)).grid(size=(5, 5), spacing=(4, 5))
    msp.add_blockref("MARK", (40, 0), dxfattribs={"rotation": 30}).grid(size=(2, 3), spacing=(4, 5))
    msp.add_blockref("MARK", (40, 20), dxfattribs={"xscale": -1}).grid(size=(2, 3), spacing=(4, 5))
    msp.add_blockref("ROW", (0, 30), dxfattribs={"rotation": 90}).grid(size=(2, 1), spacing=(6, 0))
    save(doc, "multipleinserts")

    # Attribute definitions standing in the drawing, beside a frame: left,
    # turned and centred.
    doc = ezdxf.new("R2018")
    msp = doc.modelspace()
    msp.add_lwpolyline([(0, 0), (30, 0), (30, 20), (0, 20)], close=True)
    msp.add_attdef("MARK", (2, 15), text="B1201", dxfattribs={"height": 2})
    msp.add_attdef("SIZE", (4, 4), text="#5 @ 12", dxfattribs={"height": 1.5, "rotation": 25})
    a = msp.add_attdef("QTY", (0, 0), text="24 PCS", dxfattribs={"height": 1.5})
    a.set_placement((20, 10), align=ezdxf.enums.TextEntityAlignment.MIDDLE_CENTER)
    save(doc, "attributedefinitions")

    # A polygon mesh of 4 by 5 vertices, one closed across its columns.
    doc = ezdxf.new("R2010")
    msp = doc.modelspace()
    mesh = msp.add_polymesh((4, 5))
    for r in range(4):
        for c in range(5):
            mesh.set_mesh_vertex((r, c), (c * 3, r * 2, (r * c) % 3))
    ring = msp.add_polymesh((3, 6), dxfattribs={"flags": 32 | 16})
    for r in range(3):
        for c in range(6):
            ring.set_mesh_vertex((r, c), (30 + 4 * math.cos(c * math.pi / 3), 3 * r + 4 * math.sin(c * math.pi / 3), r))
    save(doc, "polygonmeshes")
    print("\n".join(names))


def reference(entry):
    import matplotlib

    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    import numpy as np
    from ezdxf.addons.drawing import Frontend, RenderContext
    from ezdxf.addons.drawing.matplotlib import MatplotlibBackend

    w, h, upp = entry["width"], entry["height"], entry["upp"]
    cx, cy = entry["centre"]
    x0, y0 = cx - w * upp / 2, cy - h * upp / 2
    boxes = []

    class Boxes(MatplotlibBackend):
        def draw_text(self, text, transform, properties, cap_height):
            if not text.strip():
                return
            width = self.get_text_line_width(text, cap_height, properties.font)
            corners = list(transform.transform_vertices([(0, 0), (width, 0), (width, cap_height), (0, cap_height)]))
            xs = [(p.x - x0) / upp for p in corners]
            ys = [h - (p.y - y0) / upp for p in corners]
            boxes.append([min(xs), min(ys), max(xs), max(ys)])

    try:
        doc = ezdxf.readfile(entry["dxf"])
    except ezdxf.DXFStructureError:
        from ezdxf import recover

        doc, _ = recover.readfile(entry["dxf"])
    fig = plt.figure(figsize=(w / 100, h / 100), dpi=100)
    ax = fig.add_axes([0, 0, 1, 1])
    ax.set_axis_off()
    Frontend(RenderContext(doc), Boxes(ax)).draw_layout(doc.modelspace(), finalize=False)
    ax.set_facecolor("black")
    fig.patch.set_facecolor("black")
    ax.set_xlim(x0, x0 + w * upp)
    ax.set_ylim(y0, y0 + h * upp)
    fig.canvas.draw()
    if entry.get("reference"):
        fig.savefig(entry["reference"], dpi=100, facecolor="black")
    ref = np.asarray(fig.canvas.buffer_rgba())[:h, :w, :3].max(axis=2) > 40
    plt.close(fig)
    return ref, boxes


def compare(listing):
    import numpy as np
    from PIL import Image

    entries = json.load(open(listing))
    results = {}
    for entry in entries:
        ref, refboxes = reference(entry)
        h, w = ref.shape
        pic = np.asarray(Image.open(entry["png"]).convert("RGB"))[:h, :w].max(axis=2) > 40
        # The window's texts are not line work.
        for x0, y0, x1, y1 in entry["texts"]:
            pic[max(0, int(y0)) : max(0, int(y1) + 1), max(0, int(x0)) : max(0, int(x1) + 1)] = False
        near = np.zeros_like(pic)
        for dy in range(-2, 3):
            for dx in range(-2, 3):
                near |= np.roll(np.roll(pic, dy, axis=0), dx, axis=1)
        lines = int(ref.sum())
        share = float((ref & near).sum()) / lines if lines else 1.0
        # And the other way: of the window's line work, the share the
        # reference also draws within two pixels.
        refnear = np.zeros_like(ref)
        for dy in range(-2, 3):
            for dx in range(-2, 3):
                refnear |= np.roll(np.roll(ref, dy, axis=0), dx, axis=1)
        drawn = int(pic.sum())
        back = float((pic & refnear).sum()) / drawn if drawn else 1.0

        # A reference text is shown where one of the window's texts has
        # its centre within the reference's box grown by half its height,
        # and a width from half to twice its own.
        def shown(box):
            bx0, by0, bx1, by1 = box
            grow = (by1 - by0) / 2 + 2
            for x0, y0, x1, y1 in entry["texts"]:
                mx, my = (x0 + x1) / 2, (y0 + y1) / 2
                wide = (x1 - x0) / max(bx1 - bx0, 1e-9)
                if bx0 - grow <= mx <= bx1 + grow and by0 - grow <= my <= by1 + grow and 0.5 <= wide <= 2:
                    return True
            return False

        matched = sum(1 for b in refboxes if shown(b))

        # How closely the window's text boxes lie on the reference's: of
        # each reference box, its best overlap over union; the least.
        def overlap(a, b):
            w = min(a[2], b[2]) - max(a[0], b[0])
            h = min(a[3], b[3]) - max(a[1], b[1])
            inter = max(0, w) * max(0, h)
            union = (a[2] - a[0]) * (a[3] - a[1]) + (b[2] - b[0]) * (b[3] - b[1]) - inter
            return inter / union if union > 0 else 0

        boxfit = min((max((overlap(b, t) for t in entry["texts"]), default=0) for b in refboxes), default=1.0)
        results[entry["name"]] = {
            "lines": lines,
            "share": round(share, 4),
            "back": round(back, 4),
            "boxfit": round(boxfit, 4),
            "texts": len(refboxes),
            "textsshown": matched,
            "textshare": round(matched / len(refboxes), 4) if refboxes else 1.0,
        }
    print(json.dumps(results))


if __name__ == "__main__":
    if sys.argv[1] == "write":
        written(sys.argv[2])
    else:
        compare(sys.argv[2])
