#!/usr/bin/env bash
# A throwaway PostgreSQL cluster for the tests: `start INFOFILE` makes one in
# a fresh temporary folder (Unix socket only, fsync off) and writes its
# socket folder and port to INFOFILE; `stop INFOFILE` stops it and removes
# the folder. As root the cluster runs as the package's postgres user,
# since initdb refuses root. One cluster serves a whole test run: a start
# that finds the one INFOFILE names still running keeps it (a run that
# repeats its tests repeats the start too, and one cut short left its
# cluster behind), and the stop at the run's end stops it.
set -euo pipefail

action=${1:?start or stop}
info=${2:?info file}

bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
[ -n "$bindir" ] || { echo "PostgreSQL is not installed" >&2; exit 1; }

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

case "$action" in
  start)
    if [ -f "$info" ]; then
      dir=$(sed -n 1p "$info")
      if [ -d "$dir/data" ] && as_owner "$bindir/pg_ctl" -D "$dir/data" status >/dev/null 2>&1; then exit 0; fi
      "$0" stop "$info"
    fi
    dir=$(mktemp -d "${TMPDIR:-/tmp}/zorva97-pg-XXXXXX")
    chmod 755 "$dir"
    if [ "$(id -u)" -eq 0 ]; then chown postgres "$dir"; fi
    # Only the socket is used; the port just names it, so any number is free.
    port=$(( 20000 + RANDOM % 20000 ))
    as_owner "$bindir/initdb" -D "$dir/data" -A trust -U postgres -E UTF8 --no-sync >"$dir/initdb.log" 2>&1 ||
      { cat "$dir/initdb.log" >&2; rm -rf "$dir"; exit 1; }
    as_owner "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
      -o "-k $dir -p $port -c listen_addresses='' -c fsync=off -c synchronous_commit=off -c full_page_writes=off" \
      start >/dev/null ||
      { cat "$dir/server.log" >&2; rm -rf "$dir"; exit 1; }
    printf '%s\n%s\n' "$dir" "$port" >"$info"
    ;;
  stop)
    [ -f "$info" ] || exit 0
    dir=$(sed -n 1p "$info")
    if [ -d "$dir/data" ]; then
      as_owner "$bindir/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
    fi
    case "$dir" in */zorva97-pg-*) rm -rf "$dir" ;; esac
    rm -f "$info"
    ;;
  *) echo "start or stop" >&2; exit 2 ;;
esac
