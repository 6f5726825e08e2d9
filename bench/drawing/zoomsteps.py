#!/usr/bin/env python3
"""The drawing window's zoom steps as the user feels them: a wheel click sent
through XTest to the window of bench_drawingview_bench --window=N (callout
entities at extents), timed to the window's next damage (XDamage) covering
most of the drawing, and to its last one before it is still again (a large
drawing shows its picture scaled first, then the whole one). Four steps in and
four out about a point off the centre, three times, at 30,000 and 300,000
entities: every step's first repaint is held to half a frame (8.3 ms) and a
frame (16 ms), and the whole picture to a frame after it. Run under X
(xvfb-run -a -s "-screen 0 1280x1024x24"); ZOOMSTEPS_ALL=1 prints each step;
exits 1 when a bound does not hold.

    python3 bench/drawing/zoomsteps.py build-bench/bench_drawingview_bench
"""
import ctypes
import ctypes.util
import os
import select
import statistics
import subprocess
import sys
import time

BOUNDS = {30000: 8.3, 300000: 16.0}
FRAME = 16.0
CYCLES = 3

x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
xtst = ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")
xdamage = ctypes.CDLL(ctypes.util.find_library("Xdamage") or "libXdamage.so.1")

x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XConnectionNumber.argtypes = [ctypes.c_void_p]
x11.XPending.argtypes = [ctypes.c_void_p]
x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XTranslateCoordinates.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                      ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int),
                                      ctypes.POINTER(ctypes.c_ulong)]


class WindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("rest", ctypes.c_byte * 256)]


x11.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(WindowAttributes)]
xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
xdamage.XDamageQueryExtension.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int)]
xdamage.XDamageCreate.restype = ctypes.c_ulong
xdamage.XDamageCreate.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int]

RAW_RECTANGLES = 0


class DamageNotify(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("drawable", ctypes.c_ulong), ("damage", ctypes.c_ulong),
                ("level", ctypes.c_int), ("more", ctypes.c_int), ("timestamp", ctypes.c_ulong),
                ("x", ctypes.c_short), ("y", ctypes.c_short), ("w", ctypes.c_ushort), ("h", ctypes.c_ushort)]


class Event(ctypes.Union):
    _fields_ = [("damage", DamageNotify), ("pad", ctypes.c_long * 24)]


class Screen:
    def __init__(self):
        self.dpy = x11.XOpenDisplay(None)
        if not self.dpy:
            sys.exit("zoomsteps: no X display (run it under xvfb-run -a)")
        base, error = ctypes.c_int(), ctypes.c_int()
        if not xdamage.XDamageQueryExtension(self.dpy, ctypes.byref(base), ctypes.byref(error)):
            sys.exit("zoomsteps: the X server has no DAMAGE extension")
        self.damagenotify = base.value  # XDamageNotify is the first of its events
        self.fd = x11.XConnectionNumber(self.dpy)

    def damages(self, until):
        """The damage rectangles arriving before the monotonic time until, as
        (arrival, width, height), one at a time."""
        event = Event()
        while True:
            while x11.XPending(self.dpy):
                x11.XNextEvent(self.dpy, ctypes.byref(event))
                if event.damage.type == self.damagenotify:
                    yield time.monotonic(), event.damage.w, event.damage.h
            left = until - time.monotonic()
            if left <= 0:
                return
            select.select([self.fd], [], [], left)

    def settle(self, quiet=0.3, most=5.0):
        """Waits until the window has been still for quiet seconds."""
        end = time.monotonic() + most
        last = time.monotonic()
        while time.monotonic() < end:
            moved = False
            for at, _, _ in self.damages(min(end, last + quiet)):
                last, moved = at, True
            if not moved:
                return


def measure(program, entities):
    return wheelsteps([program, "--window=%d" % entities], "at %d entities" % entities)


def wheelsteps(command, what, settled=0.5, most=5.0, wait=2.0, still=0.3, shot=None):
    """Starts the window command, which says "window <id>" once painted,
    and times its wheel steps: (first repaints, whole pictures) in ms after
    each click. It settles for settled seconds of stillness (most at
    most) first; each step waits wait seconds for its repaint and ends
    after still seconds of stillness; shot(window, step) is called after
    each."""
    child = subprocess.Popen(command, stdout=subprocess.PIPE, text=True, env=dict(os.environ, QT_QPA_PLATFORM="xcb"))
    try:
        line = child.stdout.readline().split()
        if len(line) != 2 or line[0] != "window":
            sys.exit("zoomsteps: the window did not start")
        window = int(line[1])
        screen = Screen()
        dpy = screen.dpy
        xdamage.XDamageCreate(dpy, window, RAW_RECTANGLES)
        attrs = WindowAttributes()
        x11.XGetWindowAttributes(dpy, window, ctypes.byref(attrs))
        rx, ry, child_window = ctypes.c_int(), ctypes.c_int(), ctypes.c_ulong()
        x11.XTranslateCoordinates(dpy, window, x11.XDefaultRootWindow(dpy), 0, 0, ctypes.byref(rx),
                                  ctypes.byref(ry), ctypes.byref(child_window))
        # The pointer over the drawing, off its centre; the zoom is about it.
        xtst.XTestFakeMotionEvent(dpy, -1, rx.value + int(attrs.width * 0.4), ry.value + int(attrs.height * 0.4), 0)
        x11.XSync(dpy, 0)
        screen.settle(quiet=settled, most=most)
        # Damage covering most of the window is the picture's; the status
        # line's alone is not.
        large = attrs.width * attrs.height // 2
        firsts, fulls = [], []
        for step in range(8 * CYCLES):
            button = 4 if step % 8 < 4 else 5  # the wheel up zooms in
            x11.XSync(dpy, 0)
            for _ in screen.damages(time.monotonic()):
                pass  # what came before the click
            xtst.XTestFakeButtonEvent(dpy, button, 1, 0)
            xtst.XTestFakeButtonEvent(dpy, button, 0, 0)
            x11.XFlush(dpy)
            sent = time.monotonic()
            first = None
            for at, w, h in screen.damages(sent + wait):
                if w * h >= large:
                    first = at
                    break
            if first is None:
                sys.exit("zoomsteps: no repaint followed a wheel click " + what)
            # A large drawing's scaled picture is followed by the whole one:
            # the last repaint of the step before the window is still.
            full, last = first, first
            while True:
                moved = False
                for at, w, h in screen.damages(last + still):
                    last, moved = at, True
                    if w * h >= large:
                        full = at
                if not moved:
                    break
            firsts.append((first - sent) * 1000)
            fulls.append((full - sent) * 1000)
            if shot:
                shot(window, step)
        times = (firsts, fulls)
        return times
    finally:
        child.terminate()
        child.wait()


def ninetenths(times):
    return sorted(times)[min(len(times) - 1, (len(times) * 9 + 9) // 10 - 1)]


def main():
    program = sys.argv[1] if len(sys.argv) > 1 else "build-bench/bench_drawingview_bench"
    ok = True
    for entities, bound in BOUNDS.items():
        firsts, fulls = measure(program, entities)
        if os.environ.get("ZOOMSTEPS_ALL"):
            print("first:", " ".join("%.1f" % t for t in firsts))
            print("whole:", " ".join("%.1f" % t for t in fulls))
        after = [full - first for first, full in zip(firsts, fulls)]
        worst, afterworst = max(firsts), max(after)
        within = worst <= bound and afterworst <= FRAME
        print("a wheel zoom step at extents of %d entities, wheel click to the window's repaint: median %.1f ms, "
              "9 in 10 within %.1f ms, worst %.1f ms (limit %.1f ms); the whole picture after it: median %.1f ms, "
              "9 in 10 within %.1f ms, worst %.1f ms (limit %.1f ms)%s"
              % (entities, statistics.median(firsts), ninetenths(firsts), worst, bound, statistics.median(after),
                 ninetenths(after), afterworst, FRAME, "" if within else "  TOO SLOW"))
        ok = ok and within
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
