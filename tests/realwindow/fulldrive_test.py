#!/usr/bin/env python3
# A release whose data drive is full or read-only when it is left, in the
# real program in a real X server, the data root a small private tmpfs:
# - the detailing screen's close says the bar list could not be saved and
#   stays with the work; the release's files stay as they were; room made
#   (or the drive writable again), the close saves the bar line and the
#   drawing's new outline and the program ends without a lock left;
# - at SIGTERM on the full drive the program ends, its work kept in a
#   recovery copy in the user's state folder, which the next start offers
#   and puts in place.
# Run as root under xvfb-run -s "-screen 0 1600x1000x24", by a python3 with
# ezdxf; the argument is the program. Exits with 77 (skipped) where a
# private mount cannot be made.
import glob
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import ezdxf

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
# Nothing is written into the source tree.
sys.dont_write_bytecode = True
import detailingkeys_test as ui  # noqa: E402  (the window helpers)

PROGRAM = sys.argv[1]
RELEASE = "1001-1"
PRIVATE = "ZORVA97_PRIVATE_MOUNTS"


def private():
    """Runs again in a mount namespace of its own, so the tmpfs goes with it."""
    if os.environ.get(PRIVATE) == "1":
        return
    if subprocess.run(["unshare", "-m", "--propagation", "private", "true"], capture_output=True).returncode != 0:
        print("skipped: a private mount namespace cannot be made here (unshare -m needs root)")
        sys.exit(77)
    os.environ[PRIVATE] = "1"
    os.execvp("unshare", ["unshare", "-m", "--propagation", "private", sys.executable] + sys.argv)


def mount(folder, size):
    done = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=%s,mode=0755" % size, "tmpfs", folder],
                          capture_output=True, text=True)
    if done.returncode != 0:
        print("skipped: a tmpfs cannot be mounted here: " + done.stderr.strip())
        sys.exit(77)


def readonly(folder):
    """The folder read-only from now on: a read-only mount of itself over it
    (the program's open files keep the drive itself busy)."""
    subprocess.run(["mount", "--bind", folder, folder], check=True)
    subprocess.run(["mount", "-o", "remount,bind,ro", folder], check=True)


def writable(folder):
    subprocess.run(["umount", "-l", folder], check=True)


def fill(folder):
    """Writes a file until the drive has no room left."""
    fd = os.open(os.path.join(folder, "filler"), os.O_WRONLY | os.O_CREAT, 0o600)
    block = b"\0" * 4096
    try:
        while True:
            os.write(fd, block)
    except OSError:
        pass
    finally:
        os.close(fd)


def releasefiles(root):
    """The release's bar list, side files and drawing, by path."""
    found = {}
    for pattern in (RELEASE + ".DET", RELEASE + ".DEE", RELEASE + ".DEC", RELEASE + ".dxf"):
        for path in glob.glob(os.path.join(root, "C", "ZORVA97", "DATA", "**", pattern), recursive=True):
            if "BACK" not in path.upper():
                found[path] = open(path, "rb").read()
    return found


def lockfiles(root):
    return [p for p in glob.glob(os.path.join(root, "**", "*"), recursive=True)
            if p.upper().endswith(".LCK") or p.upper().endswith(".LOC")]


def start(root, state):
    env = {k: v for k, v in os.environ.items() if k not in ("QT_QPA_PLATFORM", PRIVATE)}
    env["XDG_STATE_HOME"] = state
    log = open(os.path.join(state, "program.log"), "ab")
    return subprocess.Popen([PROGRAM, "--root", root], env=env, stdout=log, stderr=subprocess.STDOUT)


def opened(app, asked):
    """Answers the opening's questions (no prototype drawing; the rest their
    defaults), noting their titles in asked, until the release is open."""
    end = time.time() + 90
    quiet = 0
    while time.time() < end and app.poll() is None:
        n = ui.name(ui.active())
        if n.startswith(ui.SCREEN) and ui.find(ui.DRAWING):
            quiet += 1
            if quiet >= 3:
                return True
        elif n and not n.startswith(ui.DRAWING):
            quiet = 0
            asked.append(n)
            ui.key("n" if "Drawing Not Found" in n else "Return")
        time.sleep(0.7)
    return False


def leave(app, asked):
    """Closes the detailing screen by its window's close (Alt+F4), answering
    what is asked with its default; true when the program ended, false when
    the screen stays with no question up."""
    ui.xdo("windowactivate", "--sync", ui.find(ui.SCREEN))
    ui.key("alt+F4")
    end = time.time() + 60
    quiet = 0
    while time.time() < end:
        if app.poll() is not None:
            return True
        n = ui.name(ui.active())
        if n.startswith(ui.SCREEN):
            quiet += 1
            if quiet >= 4:
                return False
        elif n and not n.startswith(ui.DRAWING):
            quiet = 0
            asked.append(n)
            ui.key("Return")
        time.sleep(0.7)
    return app.poll() is not None


def work(drawing):
    """A bar line typed on line 39 and an outline drawn."""
    ui.drawrectangle(drawing, extents=False)
    ui.gotoline(38)
    ui.key("Down")
    ui.key("Right")
    ui.typed("7")
    ui.key("Return")
    ui.typed("#11")
    ui.key("Return")
    ui.settle()


def outlines(root):
    """The polylines of the release's drawing as it is on the drive."""
    dxf = next((p for p in releasefiles(root) if p.endswith(".dxf")), None)
    return len(ezdxf.readfile(dxf).modelspace().query("LWPOLYLINE POLYLINE")) if dxf else -1


def haswork(root, label, before):
    """The bar line and the outline are in the release's files (the drawing
    had before polylines), its drawing clean."""
    files = releasefiles(root)
    det = next((b for p, b in files.items() if p.endswith(".DET")), b"").decode("latin-1")
    ui.check(label + ": the bar line is in the bar list", "#11" in det)
    dxf = next((p for p in files if p.endswith(".dxf")), None)
    if not dxf:
        ui.check(label + ": the drawing is there", False)
        return
    doc = ezdxf.readfile(dxf)
    auditor = doc.audit()
    ui.check(label + ": the drawing reads back clean", not auditor.has_errors,
             "; ".join(str(e.message) for e in auditor.errors))
    ui.check(label + ": the outline is in the drawing", len(doc.modelspace().query("LWPOLYLINE POLYLINE")) > before)


def ended(app, label, seconds):
    try:
        status = app.wait(seconds)
    except subprocess.TimeoutExpired:
        app.kill()
        app.wait()
        ui.check(label + ": the program ends", False, "still running %d s on" % seconds)
        return
    ui.check(label + ": the program ends with status 0", status == 0, "status %d" % status)


def closecase(label, spoil, mend):
    """A close on a drive spoiled by spoil(root), then again once mend(root) ran."""
    base = tempfile.mkdtemp(prefix="zorva97-fulldrive-")
    root, state = os.path.join(base, "root"), os.path.join(base, "state")
    os.makedirs(root)
    os.makedirs(state)
    mount(root, "16m")
    app = start(root, state)
    try:
        ok = opened(app, [])
        ui.check(label + ": the release opens", ok)
        if not ok:
            return
        drawn = outlines(root)
        work(ui.find(ui.DRAWING))
        before = releasefiles(root)
        spoil(root)
        asked = []
        gone = leave(app, asked)
        ui.shot(label + "-refused")
        ui.check(label + ": the close says the bar list could not be saved", "Saving the Bar List" in asked,
                 str(asked))
        ui.check(label + ": the close says the release stays open", "Exiting DorozAZU" in asked, str(asked))
        ui.check(label + ": the program and its screen stay", not gone and bool(ui.find(ui.SCREEN)))
        ui.check(label + ": the release's files are as they were", releasefiles(root) == before)
        if gone:
            return
        mend(root)
        asked = []
        ui.check(label + ": the close goes on once the files can be written", leave(app, asked), str(asked))
        ended(app, label, 20)
        haswork(root, label, drawn)
        ui.check(label + ": no lock is left", lockfiles(root) == [], str(lockfiles(root)))
    finally:
        ui.killed(app)
        subprocess.run(["umount", "-l", root])
        shutil.rmtree(base, ignore_errors=True)


def signalcase():
    label = "sigterm"
    base = tempfile.mkdtemp(prefix="zorva97-fulldrive-")
    root, state = os.path.join(base, "root"), os.path.join(base, "state")
    os.makedirs(root)
    os.makedirs(state)
    mount(root, "16m")
    app = start(root, state)
    try:
        ok = opened(app, [])
        ui.check(label + ": the release opens", ok)
        if not ok:
            return
        drawn = outlines(root)
        work(ui.find(ui.DRAWING))
        before = releasefiles(root)
        fill(root)
        app.send_signal(signal.SIGTERM)
        ended(app, label, 10)
        copies = glob.glob(os.path.join(state, "zorva97", "recovery", "*", "FILES.TXT"))
        ui.check(label + ": a recovery copy is kept in the state folder", len(copies) == 1, str(copies))
        ui.check(label + ": the release's files are as they were", releasefiles(root) == before)
        ui.check(label + ": no lock is left", lockfiles(root) == [], str(lockfiles(root)))

        os.remove(os.path.join(root, "filler"))
        app = start(root, state)
        asked = []
        ui.check(label + ": the release opens again", opened(app, asked))
        ui.check(label + ": the next start offers the recovery copy", "Recovery Copy of " + RELEASE in asked,
                 str(asked))
        ui.shot(label + "-recovered")
        ui.check(label + ": the recovery copy is put in place and removed",
                 glob.glob(os.path.join(state, "zorva97", "recovery", "*")) == [])
        haswork(root, label + ", recovered", drawn)
        leave(app, [])
        ended(app, label + ", recovered", 20)
        haswork(root, label + ", closed", drawn)
    finally:
        ui.killed(app)
        subprocess.run(["umount", "-l", root])
        shutil.rmtree(base, ignore_errors=True)


def main():
    private()
    box = ui.wm()
    try:
        for label, spoil, mend in (
                ("full", fill, lambda root: os.remove(os.path.join(root, "filler"))),
                ("read-only", readonly, writable)):
            closecase(label, spoil, mend)
        signalcase()
    finally:
        box.terminate()
        box.wait()


if __name__ == "__main__":
    ui.runmain(main)
