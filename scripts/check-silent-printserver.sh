#!/usr/bin/env bash
# The real program under Xvfb with CUPS_SERVER naming a server that takes
# the connection and never answers: its first window must map (the
# printer questions are bounded; unbounded, each waits a minute or for
# ever), and SIGTERM still ends it. LIMIT, the seconds the window is waited
# for, is generous for a busy machine. Usage: check-silent-printserver.sh
# PROGRAM [LIMIT]
set -euo pipefail

program=${1:?program}
limit=${2:-40}

if [ -z "${ZORVA_IN_XVFB:-}" ]; then
  ZORVA_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1600x1000x24" "$0" "$@"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/zorva97-silentcups-XXXXXX")
listener=
pid=
cleanup() {
  [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null || true
  [ -n "$listener" ] && kill "$listener" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Holds every connection open and never writes a byte.
python3 -c '
import socket, sys
s = socket.socket()
s.bind(("127.0.0.1", 0))
s.listen(64)
with open(sys.argv[1], "w") as f:
    f.write(str(s.getsockname()[1]))
held = []
while True:
    held.append(s.accept()[0])
' "$work/port" &
listener=$!
for _ in $(seq 1 50); do [ -s "$work/port" ] && break; sleep 0.1; done
[ -s "$work/port" ] || { echo "the silent server did not start" >&2; exit 1; }

mkdir -p "$work/root" "$work/home"
started=$(date +%s.%N)
HOME=$work/home CUPS_SERVER=127.0.0.1:$(cat "$work/port") QT_QPA_PLATFORM=xcb \
  "$program" --root "$work/root" >"$work/out" 2>&1 </dev/null &
pid=$!

mapped=
while :; do
  if xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; then mapped=yes; break; fi
  kill -0 "$pid" 2>/dev/null || break
  awk -v s="$started" -v n="$(date +%s.%N)" -v l="$limit" 'BEGIN { exit !(n - s > l) }' && break
  sleep 0.1
done
took=$(awk -v s="$started" -v n="$(date +%s.%N)" 'BEGIN { printf "%.1f", n - s }')
if [ -z "$mapped" ]; then
  echo "no window of the program mapped within ${limit} s (after ${took} s) with a silent print server" >&2
  cat "$work/out" >&2
  exit 1
fi
echo "the first window mapped after ${took} s"

kill -TERM "$pid"
for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then
  echo "still running 10 s after SIGTERM" >&2
  exit 1
fi
pid=
