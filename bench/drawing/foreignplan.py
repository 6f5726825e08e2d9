#!/usr/bin/python3
# A plan as another CAD program saves it, for the foreign drawing benchmark:
# rooms repeated across the sheet, each with its walls, its dimensions
# (linear, aligned, radial, each with the block of its picture), a
# multileader, two paragraphs of multi-line text and two pattern hatches
# (a diagonal and a brick pattern). Run with a python that has ezdxf:
#   foreignplan.py OUT.dxf ROOMS
import sys

import ezdxf
from ezdxf.render import mleader

out = sys.argv[1]
rooms = int(sys.argv[2]) if len(sys.argv) > 2 else 1650

doc = ezdxf.new("R2018", setup=True)
msp = doc.modelspace()
for name, colour in (("WALLS", 7), ("DIMS", 2), ("NOTES", 3), ("HATCH", 8)):
    doc.layers.add(name, color=colour)

width, depth = 6000.0, 4000.0  # a room, mm
pitchx, pitchy = 8500.0, 6500.0
across = 40
for n in range(rooms):
    x0 = (n % across) * pitchx
    y0 = (n // across) * pitchy
    corners = [(x0, y0), (x0 + width, y0), (x0 + width, y0 + depth), (x0, y0 + depth)]
    msp.add_lwpolyline(corners, close=True, dxfattribs={"layer": "WALLS"})
    column = (x0 + width - 600, y0 + depth - 600)
    msp.add_circle(column, 250, dxfattribs={"layer": "WALLS"})

    dims = {"layer": "DIMS"}
    msp.add_linear_dim(base=(x0, y0 - 700), p1=(x0, y0), p2=(x0 + width, y0), dxfattribs=dims).render()
    msp.add_linear_dim(base=(x0 - 700, y0), p1=(x0, y0), p2=(x0, y0 + depth), angle=90,
                       dxfattribs=dims).render()
    msp.add_linear_dim(base=(x0, y0 + depth + 500), p1=(x0, y0 + depth), p2=(x0 + width / 2, y0 + depth),
                       dxfattribs=dims).render()
    msp.add_linear_dim(base=(x0 + width / 2, y0 + depth + 500), p1=(x0 + width / 2, y0 + depth),
                       p2=(x0 + width, y0 + depth), dxfattribs=dims).render()
    msp.add_aligned_dim(p1=(x0 + 400, y0 + 400), p2=(x0 + 2400, y0 + 1600), distance=300,
                        dxfattribs=dims).render()
    msp.add_radius_dim(center=column, radius=250, angle=45, dxfattribs=dims).render()

    ml = msp.add_multileader_mtext("Standard")
    ml.set_content(f"COLUMN C{n % 97 + 1}\\P600x600 CONCRETE", char_height=120)
    ml.add_leader_line(mleader.ConnectionSide.left, [ezdxf.math.Vec2(column[0] - 250, column[1] - 250)])
    ml.build(insert=ezdxf.math.Vec2(x0 + width - 2400, y0 + depth - 1600))
    ml.multileader.dxf.layer = "NOTES"

    notes = {"layer": "NOTES", "char_height": 100, "width": 2200}
    msp.add_mtext(f"ROOM {n + 1}\\PFLOOR: SLAB ON GRADE 150 THK\\PFINISH: TROWELLED", dxfattribs=notes).set_location(
        (x0 + 300, y0 + depth - 300))
    msp.add_mtext("REINFORCE WITH #4 @ 300 EACH WAY TOP AND BOTTOM, LAP 600 MIN, COVER 40 TO ALL FACES",
                  dxfattribs=notes).set_location((x0 + 3200, y0 + 1400))

    floor = msp.add_hatch(color=8, dxfattribs={"layer": "HATCH"})
    floor.set_pattern_fill("ANSI31", scale=40)
    floor.paths.add_polyline_path([(x0 + 200, y0 + 200), (x0 + 2800, y0 + 200), (x0 + 2800, y0 + 1200),
                                   (x0 + 200, y0 + 1200)], is_closed=True)
    wall = msp.add_hatch(color=8, dxfattribs={"layer": "HATCH"})
    wall.set_pattern_fill("BRICK", scale=20)
    wall.paths.add_polyline_path([(x0, y0 - 250), (x0 + width, y0 - 250), (x0 + width, y0), (x0, y0)],
                                 is_closed=True)

doc.saveas(out)
