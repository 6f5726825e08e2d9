#!/usr/bin/env python3
# The real program printing through the private print server of the
# print-queue tests (scripts/test-cups.sh) put behind a proxy that passes
# a set number of replies and then holds every connection without a word,
# in a real X server with a window manager. A comment is typed into the
# bar list and a rectangle drawn, the bar list's printout is started from
# the misc menu and, the proxy falling silent one reply after those passed
# so far (the program's own first question answered, Qt's lookup of the
# printers that follows held), the printer dialog's Okay is pressed:
# - the window answers within the bound: the program's message comes up
#   (its words, a server that does not answer, are read by the print-queue
#   test of the printer dialog: a message box's text cannot be read here);
# - SIGTERM sent while the server still holds its connections ends the
#   program by itself (status 0), with the comment
#   and the rectangle saved (ezdxf reads the drawing, its audit clean) and
#   no lock file left.
# With "early" the signal comes 1 s after Okay instead, while the window
# still waits on the server: the program ends by itself all the same
# (status 0), with the same saved and nothing left, and no crash (a
# question given up on may still be running inside the print support
# library).
# With "painted" the proxy falls silent at once, holding the program's own
# first question, which the window waits on; a part of the detailing
# screen is covered and uncovered as it is held, and once that part shows
# its own pixels again (python3-xlib reads them) the question is let
# through: the window was painted within the wait when the printout then
# goes on past the printer dialog, not to the message of a server that
# does not answer.
# Usage: stalledprintserver_test.py PROGRAM CUPSINFO [early|painted]; it runs itself under
# xvfb-run, and skips (77) where Xvfb or xdotool is missing, or where the
# private scheduler does not run (it needs root).
import glob
import os
import shutil
import signal
import socket
import sys
import threading
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xwindows  # noqa: E402

if not os.environ.get("ZORVA_IN_XVFB"):
    info = open(sys.argv[2]).read().split("\n") if os.path.exists(sys.argv[2]) else ["not running: no " + sys.argv[2]]
    if info[0].startswith("not running: "):
        print("skipped: " + info[0][len("not running: "):])
        sys.exit(77)
xwindows.inxvfb(557)
import detailingkeys_test as rw  # noqa: E402  the window helpers and the first start

STEP = 30.0  # a loaded machine runs several such programs at once; a window that never comes still fails
COMMENT = "STALLED SERVER NOTES"
xwindows.SHOTNAME = "realwindow-stalledprint-"
check = rw.check


class StallingProxy:
    """The scheduler's socket reached through a port of the loopback, passing
    replies until stall(); from then on every request, on a connection old or
    new, is taken and not passed on until release()."""

    def __init__(self, socketpath):
        self.socketpath = socketpath
        self.replies = 0
        self.limit = None
        self.held = 0
        self.released = threading.Event()
        self.holding = threading.Event()  # set as the first request is held
        self.listener = socket.socket()
        self.listener.bind(("127.0.0.1", 0))
        self.listener.listen(64)
        self.port = self.listener.getsockname()[1]
        self.lock = threading.Lock()
        threading.Thread(target=self.accept, daemon=True).start()

    def stall(self, more):
        """Silent after the replies passed so far and `more` others."""
        with self.lock:
            self.limit = self.replies + more

    def release(self):
        """The requests held passed on, and every one after."""
        with self.lock:
            self.limit = None
        self.released.set()

    def stalled(self):
        with self.lock:
            return self.limit is not None and self.replies >= self.limit

    def accept(self):
        while True:
            client = self.listener.accept()[0]
            upstream = socket.socket(socket.AF_UNIX)
            try:
                upstream.connect(self.socketpath)
            except OSError:
                client.close()
                continue
            threading.Thread(target=self.pump, args=(client, upstream, True), daemon=True).start()
            threading.Thread(target=self.pump, args=(upstream, client, False), daemon=True).start()

    def pump(self, source, to, fromclient):
        keep = []
        while True:
            try:
                data = source.recv(65536)
            except OSError:
                return
            if not data:
                return
            if fromclient and self.stalled():
                # Held: the connection stays, its request not answered.
                with self.lock:
                    self.held += 1
                self.holding.set()
                keep.append(source)
                self.released.wait()
            if not fromclient and data.startswith(b"HTTP/"):
                with self.lock:
                    self.replies += 1
            try:
                to.sendall(data)
            except OSError:
                return


def outline(drawing):
    """A rectangle drawn in the drawing window."""
    rw.drawrectangle(drawing, extents=False)


def main():
    folder, socketpath = open(sys.argv[2]).read().split("\n")[:2]
    box = rw.wm()
    work, root, home = rw.workfolders("zorva97-stalledprint-")
    proxy = StallingProxy(socketpath)
    app = rw.startprogram(root, HOME=home, CUPS_SERVER="127.0.0.1:%d" % proxy.port)
    try:
        if not rw.opened():
            return
        rw.typecomment(39, COMMENT)
        outline(rw.find(rw.DRAWING))
        if not rw.printbarlist(STEP) or not rw.toprinterdialog(STEP):
            return
        check("the print server answered until now", proxy.replies > 0, "%d replies" % proxy.replies)
        # The program's own first question (bounded) is answered; Qt's
        # lookups of the printers, on connections of libcups's own, are not.
        # Painted: none is.
        painted = "painted" in sys.argv[3:]
        if painted:
            painting = {}
            x, y, w, h = rw.geometry(rw.find(rw.SCREEN))
            part = xwindows.Uncovering(x + w // 4, y + h // 4, w // 3, h // 4)
            uncovering = threading.Thread(target=uncovered, args=(proxy, part, painting), daemon=True)
            uncovering.start()
        proxy.stall(0 if painted else 1)
        if not painted:
            rw.shot("dialog")  # a screenshot holds the X server a while
        rw.key("Return")  # Okay
        pressed = time.time()
        if "early" in sys.argv[3:]:
            time.sleep(1)
            signalled(app)
            return
        if painted:
            uncovering.join()
            paintedwithin(app, painting)
            return
        # Each question to the server is bounded to a few seconds; a window
        # still frozen long after is not.
        told = rw.waitfor(lambda: rw.name(rw.active()) == "Print", 20.0)
        check("the window answers: a message comes up", told,
              "%.1f s, active %r" % (time.time() - pressed, rw.name(rw.active())))
        print("the message came %.1f s after Okay, %d replies passed, %d requests held" %
              (time.time() - pressed, proxy.limit, proxy.held), flush=True)
        rw.shot("message")
        check("the server still holds the program's requests", proxy.stalled() and proxy.held > 0,
              "%d held" % proxy.held)
        signalled(app)
    finally:
        rw.killed(app, box)
        verify(root)
        shutil.rmtree(work, ignore_errors=True)


def signalled(app):
    status, took = xwindows.endbysignal(app, signal.SIGTERM, 30)
    if status is None:
        check("SIGTERM ends the program", False, "still running 30 s after the signal")
        return
    print("ended %.2f s after the signal, status %d" % (took, status), flush=True)
    check("the program ends by itself with status 0", status == 0, "status %d" % status)


def uncovered(proxy, part, painting):
    """As soon as the server holds the program's question, a part of the detailing screen covered and uncovered;
    once it is painted again (or never), the question let through."""
    try:
        if proxy.holding.wait(2 * STEP):
            painting["took"], painting["made"] = part.run(STEP)
    finally:
        proxy.release()


def paintedwithin(app, painting):
    """The part uncovered painted again while the program waited on its question: let through then, the
    question is answered within the bound and the printout goes on past the printer dialog; painted only once
    the program gave up on it, the program tells of a server that does not answer."""
    check("the program's question is held", "took" in painting)
    took = painting.get("took")
    print("the part uncovered was painted again %s" % ("never" if took is None else "%.3f s after" % took), flush=True)
    goeson = ("Enter Note Line", "ZORVA 97 Print Preview")
    rw.waitfor(lambda: rw.name(rw.active()) == "Print" or rw.name(rw.active()).startswith(goeson), 2 * STEP)
    told = rw.name(rw.active())
    rw.shot("painted")
    check("a part uncovered while the window waits is painted within the wait: the printout then goes on",
          told.startswith(goeson) and not painting.get("made"),
          "painted %s, a window made before it: %s, active %r" %
          ("never" if took is None else "after %.3f s" % took, painting.get("made"), told))
    signalled(app)


def verify(root):
    locks = [p for p in glob.glob(os.path.join(root, "**", "*"), recursive=True)
             if p.upper().endswith((".LCK", ".LOC"))]
    check("no lock file is left", not locks, ", ".join(locks))
    det = os.path.join(root, "C", "ZORVA97", "DATA", "BARLISTS", "1001-1.DET")
    text = open(det, "rb").read().decode("latin-1") if os.path.exists(det) else ""
    check("the comment typed before is saved", COMMENT in text)
    dxf = glob.glob(os.path.join(root, "**", "CADDWGS", "1001", "1001-1.dxf"), recursive=True)
    read = rw.dxfentities(dxf[0]) if dxf else None
    check("ezdxf reads the drawing, its audit clean", read is not None and read[1] == 0, str(read))
    check("the rectangle drawn before is saved", read is not None and read[2] >= 1, str(read))


if __name__ == "__main__":
    rw.runmain(main)
