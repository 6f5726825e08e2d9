#!/usr/bin/env python3
# What the real program has loaded when its first window maps, on a new
# data root (the notice box of a new site) and on the same root started
# again (the detailing screen): none of the libraries that only printing,
# pictures, sounds, the job tracker or the SQL mirror need, nor Qt's print
# plugin, each of which the start would otherwise load and relocate with
# all of theirs before any window shows. Run under xvfb-run; the argument
# is the program.
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True
import xwindows as xw  # noqa: E402
# Opened only when first used.
LATER = ["libcups.so", "libcupsprintersupport.so", "libcurl", "libodbc.so", "libwmf-0.2.so", "libwmflite",
         "libcanberra.so", "libgio-2.0.so"]
failures = []


def mapped(pid):
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)], capture_output=True, text=True)
    return out.stdout.split()


def libraries(pid):
    with open(f"/proc/{pid}/maps") as f:
        return {os.path.basename(line.split()[-1]) for line in f if ".so" in line}


def firstwindow(root, what):
    app = xw.startprogram(root, QT_QPA_PLATFORM="xcb")
    try:
        deadline = time.monotonic() + 60
        while not mapped(app.pid):
            if app.poll() is not None or time.monotonic() > deadline:
                ended = "" if app.poll() is None else f" (the program ended with status {app.returncode})"
                failures.append(f"{what}: no window mapped{ended}")
                return
            time.sleep(0.02)
        loaded = libraries(app.pid)
        early = sorted(name for name in loaded if any(name.startswith(later) for later in LATER))
        if early:
            failures.append(f"{what}: loaded before the first window: {', '.join(early)}")
        print(f"{what}: {len(loaded)} shared objects at the first window")
    finally:
        if not xw.endprogram(app, 30):
            failures.append(f"{what}: the program did not end on SIGTERM")


def main():
    work = tempfile.mkdtemp(prefix="zorva97-firstwindow-")
    try:
        root = os.path.join(work, "root")
        os.makedirs(root)
        firstwindow(root, "a new data root")
        firstwindow(root, "an existing data root")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    for f in failures:
        print("FAILED:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
