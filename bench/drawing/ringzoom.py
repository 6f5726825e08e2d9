#!/usr/bin/env python3
"""The drawing window's zoom on 200,000 concentric circles (each a unit
wider than the last, some 30 bytes each in their file: the drawing the
README bounds by its file's size, drawn coarser), as the user feels it: the
drawing opened by bench_foreignstart_bench --show, a wheel click sent
through XTest, timed to the window's next damage (XDamage) covering most of
the drawing and to its last one before it is still again. Four steps in and
four out about a point off the centre, three times: every whole picture is
held to a frame (16.7 ms) after the click. Where the picture is no faster
to paint than to scale, the scaled one comes first; its time is printed
beside. Run under X (xvfb-run -a -s "-screen 0 1280x1024x24");
RINGZOOM_ALL=1 prints each step, RINGZOOM_SHOTS=<folder> keeps a screenshot
after each step to compare builds by. Exits 1 when a bound does not hold.

    python3 bench/drawing/ringzoom.py build-bench/bench_foreignstart_bench
"""
import os
import statistics
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from zoomsteps import ninetenths, wheelsteps  # noqa: E402

CIRCLES = 200000
FRAME = 16.7


def rings(path):
    with open(path, "w") as out:
        out.write("0\nSECTION\n2\nENTITIES\n")
        for i in range(1, CIRCLES + 1):
            out.write("0\nCIRCLE\n8\n0\n10\n0\n20\n0\n40\n%d\n" % i)
        out.write("0\nENDSEC\n0\nEOF\n")


def measure(program, drawing, shots):
    def shot(window, step):
        subprocess.run(["import", "-window", str(window), os.path.join(shots, "ring-%02d.png" % step)], check=False)

    return wheelsteps([program, "--show=" + drawing], "on the rings", settled=1.0, most=20.0, wait=5.0, still=0.5,
                      shot=shot if shots else None)


def main():
    program = sys.argv[1] if len(sys.argv) > 1 else "build-bench/bench_foreignstart_bench"
    with tempfile.TemporaryDirectory() as folder:
        drawing = os.path.join(folder, "RINGS.DXF")
        rings(drawing)
        firsts, fulls = measure(program, drawing, os.environ.get("RINGZOOM_SHOTS"))
    if os.environ.get("RINGZOOM_ALL"):
        print("first:", " ".join("%.1f" % t for t in firsts))
        print("whole:", " ".join("%.1f" % t for t in fulls))
    worst = max(fulls)
    within = worst <= FRAME
    print("a wheel zoom step on %d concentric circles, wheel click to the window's first repaint: median %.1f ms, "
          "worst %.1f ms; to its whole picture: median %.1f ms, 9 in 10 within %.1f ms, worst %.1f ms (limit %.1f "
          "ms)%s" % (CIRCLES, statistics.median(firsts), max(firsts), statistics.median(fulls), ninetenths(fulls),
                     worst, FRAME, "" if within else "  TOO SLOW"))
    return 0 if within else 1


if __name__ == "__main__":
    sys.exit(main())
