#!/usr/bin/env python3
# Many ends of the real program in a row, too slow for the suite: run by
# hand. "signal" runs largesave_test.py with 200,000 to 500,000 lines shown,
# SIGTERM and SIGHUP in turn, every other run while zooming, beside
# stress-ng --cpu 8; "print" runs stalledprintserver_test.py, the signal
# 1 s after the printer dialog's Okay and after the program's message in
# turn (it needs the private print server: scripts/test-cups.sh start
# INFO). Each run must end without a crash, by itself (status 0) or by the
# last resort (status 3), with everything saved and nothing left; the
# counts are printed at the end.
# Usage: endruns.py PROGRAM signal [RUNS]
#        endruns.py PROGRAM print CUPSINFO [RUNS]
import collections
import os
import re
import shutil
import subprocess
import sys

here = os.path.dirname(os.path.abspath(__file__))
program, kind = sys.argv[1], sys.argv[2]
rest = sys.argv[3:]
info = rest.pop(0) if kind == "print" else None
runs = int(rest[0]) if rest else 20

stress = None
if kind == "signal" and os.environ.get("ZORVA_STRESS_RUNNING"):
    pass  # a stress-ng of the caller's runs beside several of these
elif kind == "signal" and shutil.which("stress-ng"):
    stress = subprocess.Popen(["stress-ng", "--cpu", "8", "--quiet"], stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
elif kind == "signal":
    print("stress-ng is not installed: the runs go without it", flush=True)

counts = collections.Counter()
try:
    for run in range(runs):
        if kind == "signal":
            lines = (200000, 300000, 400000, 500000)[run % 4]
            args = [os.path.join(here, "largesave_test.py"), program, str(lines), "HUP" if run % 2 else "TERM",
                    "lastresort"] + (["zoom"] if run % 4 >= 2 else [])
        else:
            args = [os.path.join(here, "stalledprintserver_test.py"), program, info] + \
                (["early"] if run % 2 == 0 else [])
        out = subprocess.run([sys.executable] + args, capture_output=True, text=True)
        said = out.stdout + out.stderr
        ended = re.findall(r"ended [0-9.]+ s after the signal, status (-?\d+|None)", said)
        status = ended[-1] if ended else "?"
        failed = [line for line in said.splitlines() if line.startswith("FAIL")]
        verdict = "crash" if status.startswith("-") else "status " + status
        verdict += ", checks failed" if out.returncode != 0 else ", all saved"
        counts[verdict] += 1
        print("run %d (%s): %s" % (run + 1, " ".join(args[2:]), verdict), flush=True)
        for line in failed:
            print("    " + line, flush=True)
finally:
    if stress:
        stress.terminate()
        stress.wait()
print("; ".join("%s: %d" % (k, v) for k, v in sorted(counts.items())), flush=True)
