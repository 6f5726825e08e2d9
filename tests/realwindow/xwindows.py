# What the real-window tests share: the X server read and driven through
# xdotool, xprop and xwininfo, screenshots, the checks' tally and the window
# manager. The program's windows are told by their titles.
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SHOTS = os.environ.get("ZORVA97_SHOTS", "/tmp")
SHOTNAME = "realwindow-"  # a test may give its screenshots a name of their own
SCREEN = "DorozAZU - CAD DETAILING"
DRAWING = "DorozAZU Drawing - "
failures = []


def run(*args):
    return subprocess.run(args, capture_output=True, text=True).stdout.strip()


def xdo(*args):
    return run("xdotool", *[str(a) for a in args])


def name(window):
    return xdo("getwindowname", window) if window else ""


def active():
    return xdo("getactivewindow")


def focus():
    return xdo("getwindowfocus")


def find(prefix):
    # A search fails outright when a window goes while it looks: again.
    for _ in range(10):
        for w in xdo("search", "--onlyvisible", "--name", "^" + prefix).split():
            if name(w).startswith(prefix):
                return w
        time.sleep(0.2)
    return ""


def stacking():
    line = run("xprop", "-root", "_NET_CLIENT_LIST_STACKING")
    return [str(int(w, 16)) for w in line.split("#", 1)[1].replace(",", " ").split()] if "#" in line else []


def geometry(window):
    """The window's inside on the screen: left, top, width, height."""
    if not window:
        raise RuntimeError("no such window")
    values = {}
    for line in run("xwininfo", "-id", window).splitlines():
        if ":" in line:
            k, v = line.split(":", 1)
            values[k.strip()] = v.strip()
    return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]), int(values["Width"]),
            int(values["Height"]))


def shot(label):
    run("import", "-window", "root", os.path.join(SHOTS, SHOTNAME + label + ".png"))


def waitfor(test, seconds=20.0):
    end = time.time() + seconds
    while time.time() < end:
        if test():
            return True
        time.sleep(0.1)
    return False


def waitactive(prefix, seconds=20.0):
    ok = waitfor(lambda: name(active()).startswith(prefix), seconds)
    if not ok:
        shot("waiting")
    return ok


def settle():
    time.sleep(1.2)


def check(what, ok, detail=""):
    if not ok:
        failures.append(what + (": " + detail if detail else ""))
        shot("failed-%d" % len(failures))
    print(("ok   " if ok else "FAIL ") + what + ("" if ok or not detail else "  (" + detail + ")"), flush=True)


def overlap(a, b):
    ax, ay, aw, ah = a
    bx, by, bw, bh = b
    return ax < bx + bw and bx < ax + aw and ay < by + bh and by < ay + ah


def key(*keys):
    xdo("key", "--delay", 80, *keys)


def typed(text):
    xdo("type", "--delay", 60, text)


def clickin(window, dx, dy, times=1):
    """Clicks a place inside a window, given from the window's inside corner."""
    x, y = geometry(window)[:2]
    xdo("mousemove", x + dx, y + dy)
    time.sleep(0.2)
    xdo("click", "--repeat", times, "--delay", 120, 1)


def okay(title, dx, dy):
    """Okay on the window titled so: Return, else its button at (dx, dy) inside it."""
    key("Return")
    time.sleep(1.0)
    if name(active()).startswith(title):
        clickin(find(title), dx, dy)


def step(what, title, seconds=30.0, say=None):
    """Whether the window titled so becomes active within the seconds, checked as what (say, else check)
    with the time it took and the window active then."""
    started = time.time()
    ok = waitactive(title, seconds)
    (say or check)(what, ok, "%.1f s, active %r" % (time.time() - started, name(active())))
    return ok


PRINTERDIALOG = "Printer Dialog Box - Bar List Printout"  # its title is completed as it becomes active


def printbarlist(seconds=30.0, say=None):
    """The bar list's printout started from the misc menu, opened from the detailing screen unless it is up:
    whether sorting is offered. Each window is checked as it comes (say, else check)."""
    if not name(active()).startswith("Misc. Menu"):
        clickin(find(SCREEN), 754, 525)  # Menu
    if not step("the misc menu comes up", "Misc. Menu", seconds, say):
        return False
    clickin(find("Misc. Menu"), 113, 115)  # Print Barlist (8.5 x 11)
    return step("sorting is offered", "Sort & Accumulate", seconds, say)


def toprinterdialog(seconds=30.0, say=None, press=okay):
    """From the sorting question on: sorting [Yes], the sort options and the printout choices [Okay], pressed
    by press(title, dx, dy): whether the printer dialog comes up."""
    key("Return")
    if not step("the sort options come up", "Sort Options", seconds, say):
        return False
    press("Sort Options", 423, 21)
    if not step("the printout choices come up", "Barlist Printout Choices", seconds, say):
        return False
    press("Barlist Printout Choices", 535, 31)
    return step("the printer dialog comes up", PRINTERDIALOG, seconds, say)


def drawrectangle(drawing, extents=True):
    """A rectangle of 240 by 120 from the origin, typed in the drawing window; with extents, the drawing then
    zoomed to show it whole."""
    _, _, w, h = geometry(drawing)
    clickin(drawing, w // 2, h // 2)
    waitactive(DRAWING)
    for text in ("REC", "0,0", "240,120"):
        typed(text)
        key("Return")
        time.sleep(0.3)
    if extents:
        key("alt+v")
        time.sleep(0.5)
        key("e")
        time.sleep(1)


def titlesfor(seconds):
    """The titles of the active windows seen over some seconds."""
    seen = []
    end = time.time() + seconds
    while time.time() < end:
        n = name(active())
        if n and n not in seen:
            seen.append(n)
        time.sleep(0.1)
    return seen


def answered(window, *keys):
    """Keys for the window that asks, then a wait until it is no longer the active one: a loaded machine may take
    its time over an answer, and the same answer given again would go to the question that comes up next."""
    key(*keys)
    return waitfor(lambda: active() != window)


def answerdefaults(until, seconds=90):
    """Answers a first run's questions with their defaults, no drawing made, until a window titled so is active."""
    end = time.time() + seconds
    while time.time() < end:
        window = active()
        n = name(window)
        if n.startswith(until):
            return True
        if "Drawing Not Found" in n:
            answered(window, "n")
        elif n.startswith("DorozAZU Message") or n.startswith("Drawing Settings") or n.startswith("Takeoff Chart"):
            answered(window, "Return")
        time.sleep(0.7)
    return False


def endprogram(app, seconds=20):
    """Ends the program: SIGTERM, then kill after that many seconds. False when it had to be killed."""
    if app.poll() is not None:
        return True
    app.send_signal(signal.SIGTERM)
    try:
        app.wait(seconds)
        return True
    except subprocess.TimeoutExpired:
        app.kill()
        app.wait()
        return False


def endbysignal(app, sig, seconds):
    """Sends the signal and waits for the program's end: its status and the seconds it took, the status
    None when it still ran after that many seconds (it is killed then)."""
    sent = time.time()
    app.send_signal(sig)
    try:
        status = app.wait(seconds)
    except subprocess.TimeoutExpired:
        app.kill()
        app.wait()
        status = None
    return status, time.time() - sent


def endall(app, box):
    """Ends the program and the window manager, whatever the test came to. False when the program
    had to be killed."""
    ended = endprogram(app)
    box.terminate()
    box.wait()
    return ended


def inxvfb(first, *tools):
    """Runs the test again in an X server of its own under xvfb-run (the display numbers tried from first on)
    unless it runs there already; exits with 77, skipped, where that or a tool it names is missing."""
    if os.environ.get("ZORVA_IN_XVFB"):
        return
    missing = [tool for tool in ("xvfb-run", "Xvfb", "xdotool") + tools if not shutil.which(tool)]
    if missing:
        print("skipped: %s not installed" % ", ".join(missing))
        sys.exit(77)
    os.environ["ZORVA_IN_XVFB"] = "1"
    os.execvp("xvfb-run", ["xvfb-run", "-a", "-n", str(first), "-s", "-screen 0 1600x1000x24", sys.executable,
                           os.path.abspath(sys.argv[0])] + sys.argv[1:])


def workfolders(prefix):
    """A fresh folder for the run, named from prefix, with a data root and a home in it: work, root, home."""
    work = tempfile.mkdtemp(prefix=prefix)
    root, home = os.path.join(work, "root"), os.path.join(work, "home")
    os.makedirs(root)
    os.makedirs(home)
    return work, root, home


def dxfentities(dxf):
    """The drawing's model-space entity count, audit errors and polylines, as ezdxf reads them; None where it
    cannot read it."""
    script = ("import ezdxf, sys\n"
              "doc = ezdxf.readfile(sys.argv[1])\n"
              "a = doc.audit()\n"
              "types = [e.dxftype() for e in doc.modelspace()]\n"
              "print(len(types), len(a.errors), types.count('LWPOLYLINE') + types.count('POLYLINE'))\n")
    out = subprocess.run(["/usr/bin/python3", "-c", script, dxf], capture_output=True, text=True)
    return [int(v) for v in out.stdout.split()] if out.returncode == 0 else None


def killed(app, box=None):
    """At a test's end, whatever it came to: the program killed if it still runs (the test ended it its own way
    or gave up), then the window manager ended."""
    if app.poll() is None:
        app.kill()
        app.wait()
    if box:
        box.terminate()
        box.wait()


def startprogram(root, **env):
    """The program (the test's first argument) on the data drive at root, in the X server's windows
    whatever platform the test was run with; env adds to the environment."""
    environment = {k: v for k, v in os.environ.items() if k != "QT_QPA_PLATFORM"}
    environment.update(env)
    return subprocess.Popen([sys.argv[1], "--root", root], env=environment, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)


def runmain(main):
    """Runs the test; exits with status 1 when a check failed."""
    main()
    if failures:
        print("%d failed" % len(failures))
        sys.exit(1)


def wm():
    """openbox started; returns once it manages the screen, as the X server tells (its check window named on the
    root, _NET_SUPPORTING_WM_CHECK), however long a loaded machine takes; exits if openbox ends first."""
    if not shutil.which("openbox"):
        sys.exit("openbox is needed (scripts/install-deps.sh)")
    box = subprocess.Popen(["openbox"], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    # xprop says the root's properties now and again each one as it
    # changes, a line at a time to a terminal (one named that the X server
    # does not know yet could not be watched).
    reader, writer = os.openpty()
    spy = subprocess.Popen(["xprop", "-root", "-spy"], stdout=writer)
    os.close(writer)
    boxended = os.pidfd_open(box.pid)
    said, started = b"", False
    try:
        while not started:
            ready = select.select([reader, boxended], [], [])[0]
            if reader in ready:
                try:
                    piece = os.read(reader, 4096)
                except OSError:
                    piece = b""
                said += piece
                started = b"_NET_SUPPORTING_WM_CHECK(WINDOW): window id" in said
                if not piece:
                    break  # xprop ended: the X server went
            if boxended in ready and not started:
                break
    finally:
        os.close(boxended)
        spy.kill()
        spy.wait()
        os.close(reader)
    if not started:
        box.kill()
        box.wait()
        sys.exit("the window manager did not start: " + (box.stderr.read() or "").strip())
    return box


# Read from the X server through python3-xlib (imported only here), for what
# xdotool cannot tell: each window as it is mapped, and a screen's pixels.

def _xdisplay():
    from Xlib import display
    return display.Display()


class MapWatch:
    """The windows the window manager puts up from now on, as the X server maps their frames: the window each
    frame holds, its title and whether it has a border, read as the window manager takes it in (a window
    gone at once is still counted). stop() ends the watch and gives them as (title, decorated) in order."""

    def __init__(self):
        import threading
        from Xlib import X
        self.d = _xdisplay()
        self.held = {}  # frame -> (title, decorated)
        self.maps = []
        self.stopping = False
        self.d.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.d.sync()
        self.thread = threading.Thread(target=self._watch, daemon=True)
        self.thread.start()

    def _read(self, window):
        from Xlib.error import XError
        title, decorated = None, True
        try:
            for prop, kind in (("_NET_WM_NAME", "UTF8_STRING"), ("WM_NAME", "STRING")):
                value = window.get_full_property(self.d.intern_atom(prop), self.d.intern_atom(kind))
                if value and value.value:
                    v = value.value
                    title = v.decode("utf-8", "replace") if isinstance(v, bytes) else str(v)
                    break
            hints = window.get_full_property(self.d.intern_atom("_MOTIF_WM_HINTS"), 0)
            # flags, functions, decorations: no decorations asked for
            if hints and len(hints.value) >= 3 and hints.value[0] & 2 and hints.value[2] == 0:
                decorated = False
        except XError:
            pass
        return title, decorated

    def _watch(self):
        from Xlib import X
        while not self.stopping:
            if not self.d.pending_events():
                time.sleep(0.002)
                continue
            e = self.d.next_event()
            # A window leaving the root for its frame: the window manager takes it in.
            if e.type == X.ReparentNotify and e.parent.id != self.d.screen().root.id:
                self.held[e.parent.id] = self._read(e.window)
            elif e.type == X.MapNotify and not e.override and e.window.id in self.held:
                self.maps.append(self.held[e.window.id])

    def stop(self):
        self.stopping = True
        self.thread.join()
        self.d.close()
        return list(self.maps)


class Uncovering:
    """A part of the screen to cover with a plain window and uncover at a moment's notice, the connection and
    the window made ready beforehand. run() covers the part, takes the cover away and reads the part until
    none of the cover's colour is left, what lay under it painted again: the seconds that took (None when it
    never was) and whether a window was made meanwhile before it was (override-redirect ones aside), both
    read in the X server's own order."""

    COLOUR = (255, 0, 255)

    def __init__(self, x, y, w, h):
        from Xlib import X
        self.part = (x, y, w, h)
        self.d = _xdisplay()
        screen = self.d.screen()
        self.root = screen.root
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        pixel = screen.default_colormap.alloc_color(*[c * 257 for c in self.COLOUR]).pixel
        self.cover = self.root.create_window(x, y, w, h, 0, screen.root_depth, X.InputOutput, X.CopyFromParent,
                                             background_pixel=pixel, override_redirect=True)
        self.d.sync()

    def left(self):
        """The pixels of the part in the cover's colour (32 bits a pixel, blue first)."""
        from Xlib import X
        data = self.root.get_image(*self.part, X.ZPixmap, 0xFFFFFFFF).data
        r, g, b = self.COLOUR
        try:
            import numpy
            pixels = numpy.frombuffer(data, dtype="<u4") & 0xFFFFFF
            return int(numpy.count_nonzero(pixels == (r << 16 | g << 8 | b)))
        except ImportError:
            return sum(1 for i in range(0, len(data) - 3, 4) if data[i] == b and data[i + 1] == g and data[i + 2] == r)

    def run(self, seconds=30.0):
        from Xlib import X
        try:
            self.cover.map()
            self.d.sync()
            if self.left() != self.part[2] * self.part[3]:
                raise RuntimeError("the cover did not show")
            self.cover.unmap()
            self.d.sync()
            start, made = time.time(), False
            while time.time() - start < seconds:
                remaining = self.left()
                # Whatever the server did before that read, its events came before its answer.
                while self.d.pending_events():
                    e = self.d.next_event()
                    if e.type == X.CreateNotify and not e.override:
                        made = True
                if remaining == 0:
                    return time.time() - start, made
                time.sleep(0.002)
            return None, made
        finally:
            self.d.close()
