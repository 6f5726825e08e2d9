# What the real-window tests share: the X server read and driven through
# xdotool, xprop and xwininfo, screenshots, the checks' tally and the window
# manager. The program's windows are told by their titles.
import os
import shutil
import signal
import subprocess
import sys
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


def answerdefaults(until, seconds=90):
    """Answers a first run's questions with their defaults, no drawing made, until a window titled so is active."""
    end = time.time() + seconds
    while time.time() < end:
        n = name(active())
        if n.startswith(until):
            return True
        if "Drawing Not Found" in n:
            key("n")
        elif n.startswith("DorozAZU Message") or n.startswith("Drawing Settings") or n.startswith("Takeoff Chart"):
            key("Return")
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


def endall(app, box):
    """Ends the program and the window manager, whatever the test came to. False when the program
    had to be killed."""
    ended = endprogram(app)
    box.terminate()
    box.wait()
    return ended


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
    if not shutil.which("openbox"):
        sys.exit("openbox is needed (scripts/install-deps.sh)")
    box = subprocess.Popen(["openbox"], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    # A loaded machine can take its time; what openbox said is told if it never comes.
    if not waitfor(lambda: "window id" in run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK"), 30):
        box.kill()
        sys.exit("the window manager did not start: " + (box.communicate()[1] or "").strip())
    return box
