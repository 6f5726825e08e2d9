#!/usr/bin/env python3
# The real program with CUPS_SERVER naming a server that takes the
# connection and never answers, in a real X server with a window manager:
# it starts and opens the sample release, and the bar list's printout from
# the misc menu goes through its printer dialog (the PDF file the one
# printer offered), its preview and its page question, every step within
# the bound of the printer questions, to a PDF that pdftotext reads and
# the program's message on it; SIGTERM then ends it with status 0.
# With "signal", SIGTERM comes instead at the printout's first question,
# once the server's silence is no longer remembered: the printout runs on
# with the defaults and the program ends by itself, with status 0 (its last
# resort ends it with status 3).
# Usage: silentprintout_test.py PROGRAM [signal]; it runs itself under
# xvfb-run, and skips (77) where Xvfb or xdotool is missing.
import os
import shutil
import signal
import socket
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xwindows  # noqa: E402

xwindows.inxvfb(373 if "signal" in sys.argv[2:] else 371, "pdftotext")
import detailingkeys_test as rw  # noqa: E402  the window helpers

ATSIGNAL = "signal" in sys.argv[2:]
# Each step may wait out the bound of a printer question (3 s) a few times.
STEP = 30.0  # a loaded machine runs several such programs at once; a window that never comes still fails
check = rw.check


def silentserver():
    """A loopback port that takes every connection and never says a word."""
    listener = socket.socket()
    listener.bind(("127.0.0.1", 0))
    listener.listen(64)
    held = []

    def hold():
        while True:
            held.append(listener.accept()[0])

    threading.Thread(target=hold, daemon=True).start()
    return listener.getsockname()[1]


def main():
    box = rw.wm()
    work, root, home = rw.workfolders("zorva97-silentprint-")
    pdf = os.path.join(work, "barlist.pdf")
    app = rw.startprogram(root, HOME=home, CUPS_SERVER="127.0.0.1:%d" % silentserver())
    try:
        if not rw.startup():
            check("the sample release opens with a silent print server", False)
            return
        if not rw.printbarlist(STEP):
            return
        if ATSIGNAL:
            # The server's silence is remembered for 30 s.
            time.sleep(31)
            rw.shot("silent-signal")
            status, took = xwindows.endbysignal(app, signal.SIGTERM, 60)
            if status is None:
                check("the program ends", False, "still running 60 s after the signal")
                return
            # The last resort ends it with status 3: 0 is an end by itself.
            print("ended %.2f s after the signal, status %d" % (took, status), flush=True)
            check("the program ends by itself with status 0", status == 0, "status %d" % status)
            return
        if not rw.toprinterdialog(STEP):
            return
        rw.shot("silent-printerdialog")
        rw.okay(rw.PRINTERDIALOG, 464, 40)
        if rw.waitactive("Enter Note Line", STEP):
            rw.key("Return")
        if not rw.step("the preview comes up", "ZORVA 97 Print Preview", STEP):
            return
        # A loaded machine may lay the preview's buttons out after its title shows: click again.
        for _ in range(3):
            rw.settle()
            px, py, _, _ = rw.geometry(rw.find("ZORVA 97 Print Preview"))
            rw.click(px + 743, py + 19)  # Print Page(s)
            if rw.waitactive("Print Page(s)", STEP / 3):
                break
        if not rw.step("the pages are asked", "Print Page(s)", STEP):
            return
        rw.key("Return")
        if not rw.step("the PDF file is asked for", "Print to PDF File", STEP):
            return
        rw.key("ctrl+a")
        rw.typed(pdf)
        rw.key("Return")
        told = rw.waitactive("File Creation", STEP)
        rw.shot("silent-printed")
        check("the printout ends with its message", told, "active %r" % rw.name(rw.active()))
        text = subprocess.run(["pdftotext", pdf, "-"], capture_output=True, text=True).stdout \
            if os.path.exists(pdf) else ""
        check("the bar list is in the PDF", "Release Number 1001-1" in text and "SAMPLE WAREHOUSE" in text)
    finally:
        if app.poll() is None:
            app.send_signal(signal.SIGTERM)
            try:
                status = app.wait(15)
                check("SIGTERM ends the program with status 0", status == 0, "status %d" % status)
            except subprocess.TimeoutExpired:
                app.kill()
                app.wait()
                check("SIGTERM ends the program", False)
        box.terminate()
        box.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    rw.runmain(main)
