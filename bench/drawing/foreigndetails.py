#!/usr/bin/python3
# A sheet of details as another CAD program saves it, for the foreign
# drawing benchmark beside its plan, in another mix: each detail a slab
# edge drawn as a closed polyline and a circle, each filled by a hatch whose
# boundary is linked to it, two splines, two ellipses, two texts, and an
# insert of one of a few detail blocks that hold dimensions of their own
# (each with the block of its picture) besides their lines. Run with a
# python that has ezdxf:
#   foreigndetails.py OUT.dxf DETAILS
import sys

import ezdxf

out = sys.argv[1]
details = int(sys.argv[2]) if len(sys.argv) > 2 else 1819

doc = ezdxf.new("R2018", setup=True)
msp = doc.modelspace()
for name, colour in (("EDGES", 7), ("DIMS", 2), ("NOTES", 3), ("HATCH", 8), ("CURVES", 4)):
    doc.layers.add(name, color=colour)

# The detail blocks: a bar bent about a corner, with its dimensions.
blocks = []
for k in range(12):
    name = f"DETAIL{k}"
    block = doc.blocks.new(name=name)
    leg = 600.0 + 50 * k
    block.add_lwpolyline([(0, leg), (0, 0), (leg, 0)], dxfattribs={"layer": "EDGES"})
    block.add_circle((0, 0), 40 + k, dxfattribs={"layer": "EDGES"})
    dims = {"layer": "DIMS"}
    block.add_linear_dim(base=(0, -200), p1=(0, 0), p2=(leg, 0), dxfattribs=dims).render()
    block.add_linear_dim(base=(-200, 0), p1=(0, 0), p2=(0, leg), angle=90, dxfattribs=dims).render()
    block.add_aligned_dim(p1=(0, leg), p2=(leg, 0), distance=150, dxfattribs=dims).render()
    block.add_text(f"D{k + 1}", dxfattribs={"height": 60, "layer": "NOTES"}).set_placement((leg / 3, leg / 3))
    blocks.append(name)

pitchx, pitchy = 4000.0, 3000.0
across = 45
for n in range(details):
    x0 = (n % across) * pitchx
    y0 = (n // across) * pitchy
    edge = msp.add_lwpolyline([(x0, y0), (x0 + 2400, y0), (x0 + 2400, y0 + 900), (x0, y0 + 900)], close=True,
                              dxfattribs={"layer": "EDGES"})
    slab = msp.add_hatch(color=8, dxfattribs={"layer": "HATCH"})
    slab.set_pattern_fill("ANSI31", scale=25)
    path = slab.paths.add_polyline_path([(x0, y0), (x0 + 2400, y0), (x0 + 2400, y0 + 900), (x0, y0 + 900)],
                                        is_closed=True)
    slab.associate(path, [edge])
    hole = msp.add_circle((x0 + 3000, y0 + 500), 300, dxfattribs={"layer": "EDGES"})
    fill = msp.add_hatch(color=8, dxfattribs={"layer": "HATCH"})
    fill.set_solid_fill(color=8)
    circle = fill.paths.add_edge_path()
    circle.add_arc((x0 + 3000, y0 + 500), 300, 0, 360)
    fill.associate(circle, [hole])

    curves = {"layer": "CURVES"}
    msp.add_spline([(x0, y0 + 1200), (x0 + 700, y0 + 1600), (x0 + 1500, y0 + 1100), (x0 + 2400, y0 + 1500)],
                   dxfattribs=curves)
    msp.add_spline([(x0 + 200, y0 + 2000), (x0 + 900, y0 + 2500), (x0 + 1800, y0 + 1900), (x0 + 2600, y0 + 2400),
                    (x0 + 3400, y0 + 2100)], dxfattribs=curves)
    msp.add_ellipse((x0 + 3200, y0 + 1600), major_axis=(500, 0), ratio=0.4, dxfattribs=curves)
    msp.add_ellipse((x0 + 3300, y0 + 2400), major_axis=(0, 300), ratio=0.6, start_param=0.5, end_param=4.5,
                    dxfattribs=curves)

    notes = {"layer": "NOTES", "height": 80}
    msp.add_text(f"DETAIL {n + 1}", dxfattribs=notes).set_placement((x0, y0 - 200))
    msp.add_text("SLAB EDGE 200 THK, 2-#5 CONT.", dxfattribs=notes).set_placement((x0, y0 - 350))

    msp.add_blockref(blocks[n % len(blocks)], (x0 + 1000, y0 + 2800), dxfattribs={"rotation": (n % 4) * 90})

doc.saveas(out)
