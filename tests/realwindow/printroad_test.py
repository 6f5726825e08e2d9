#!/usr/bin/env python3
# The bar list's printout from the misc menu, twenty times in a row in one
# run of the real program, in a real X server with a window manager, as a
# user drives it: Print Barlist (8.5 x 11), sorting [Yes], the sort options
# and the printout choices [Okay], then the printer dialog, the preview,
# Print Page(s) and the PDF file. What it holds, every time:
# - the printer dialog comes up, mapped, active and answerable;
# - it is never withdrawn while it is up (its window unmapped under the
#   window manager, read from the root window's events): a window shown
#   again after that may be left unmapped for good, the program waiting in
#   a dialog nobody sees;
# - the PDF holds the release's bar list (pdftotext).
# Screenshots go to the folder ZORVA97_SHOTS names (else /tmp). Usage:
# printroad_test.py PROGRAM; it runs itself under xvfb-run, and skips (77)
# where Xvfb, xdotool, xev or pdftotext is missing.
import os
import shutil
import subprocess
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xwindows  # noqa: E402

xwindows.inxvfb(477, "xev", "pdftotext")
import detailingkeys_test as rw  # noqa: E402  the window helpers and the first start

ROUNDS = 20
STEP = 30.0  # a loaded machine runs several such programs at once; a window that never comes still fails
DIALOG = "Printer Dialog Box"
PREVIEW = "ZORVA 97 Print Preview"
xwindows.SHOTNAME = "realwindow-printroad-"


def check(what, ok, detail=""):
    """Told only when it fails: twenty rounds of steps."""
    if not ok:
        rw.check(what, ok, detail)
    return ok


def activename():
    return rw.xdo("getactivewindow", "getwindowname")


def waitany(prefixes, seconds=STEP):
    """The title of the first of these windows to become active, else ""."""
    end = time.time() + seconds
    while True:
        n = activename()
        for p in prefixes:
            if n.startswith(p):
                return p
        if time.time() > end:
            rw.shot("waiting")
            return ""
        time.sleep(0.05)


placed = {}


def clickin(title, dx, dy, again=False):
    """A click at (dx, dy) inside the window titled so; the program puts its
    dialogs at the same place each time, so their place is read once."""
    if again or title not in placed:
        placed[title] = rw.geometry(rw.find(title))[:2]
    x, y = placed[title]
    rw.xdo("mousemove", "--sync", x + dx, y + dy, "click", 1)


def withdrawn(events, window):
    """Whether the root's events tell of the window unmapped."""
    wid = "window 0x%x," % int(window)
    return any(e.startswith("UnmapNotify") and wid in e for e in open(events).read().split("\n\n"))


def mapped(window):
    return "IsViewable" in rw.run("xwininfo", "-id", window)


def printonce(n, home, events):
    """One printout to pN.pdf in home, the file dialog's folder; False when a step did not come."""

    def say(what, ok, detail=""):
        if not ok and what == "the printer dialog comes up":
            ids = rw.xdo("search", "--name", "^" + DIALOG).split()
            detail += "; its window %s" % ("unmapped" if ids else "never made")
        return check("%d: %s" % (n, what), ok, detail)

    # Its Okay buttons clicked.
    if not rw.printbarlist(STEP, say) or not rw.toprinterdialog(STEP, say, press=clickin):
        return False
    dialog = rw.active()
    check("%d: the printer dialog was never withdrawn while up" % n, not withdrawn(events, dialog) and mapped(dialog))
    rw.key("Return")  # Okay
    if waitany(["Enter Note Line", PREVIEW]) == "Enter Note Line":
        rw.key("Return")
    if not check("%d: the preview comes up" % n, waitany([PREVIEW]) != ""):
        return False
    # A loaded machine may lay the preview's buttons out after its title shows: click again.
    for _ in range(5):
        clickin(PREVIEW, 743, 19, again=True)  # Print Page(s); the preview is maximised as it comes
        if waitany(["Print Page(s)"], 1.5):
            break
    if not check("%d: the pages are asked" % n, activename().startswith("Print Page(s)")):
        return False
    rw.key("Return")
    if not check("%d: the PDF file is asked for" % n, waitany(["Print to PDF File"]) != ""):
        return False
    rw.key("ctrl+a")
    rw.xdo("type", "--delay", 20, "p%d.pdf" % n)
    rw.key("Return")
    told = waitany(["File Creation"])
    check("%d: the printout ends with its question" % n, told != "", "active %r" % activename())
    pdf = os.path.join(home, "p%d.pdf" % n)
    text = subprocess.run(["pdftotext", pdf, "-"], capture_output=True, text=True).stdout if os.path.exists(pdf) else ""
    check("%d: the bar list is in the PDF" % n, "Release Number 1001-1" in text and "SAMPLE WAREHOUSE" in text)
    if not told:
        return False
    rw.key("n")  # no ASA file
    return check("%d: back at the misc menu" % n, waitany(["Misc. Menu", rw.SCREEN]) != "")


def main():
    box = rw.wm()
    work, root, home = rw.workfolders("zorva97-printroad-")
    events = os.path.join(work, "root-events.txt")
    app = rw.startprogram(root, HOME=home)
    watch = None
    try:
        if not rw.opened():
            return
        with open(events, "w") as out:
            watch = subprocess.Popen(["xev", "-root", "-event", "substructure"], stdout=out,
                                     stderr=subprocess.DEVNULL)
        for n in range(1, ROUNDS + 1):
            started = time.time()
            if not printonce(n, home, events):
                return
            print("printout %d took %.1f s" % (n, time.time() - started), flush=True)
    finally:
        if watch:
            watch.terminate()
            watch.wait()
        if not rw.endall(app, box):
            rw.check("SIGTERM ends the program", False)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    rw.runmain(main)
