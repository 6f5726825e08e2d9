#!/usr/bin/env bash
# A throwaway CUPS scheduler for the tests: `start INFOFILE` runs one in a
# fresh temporary folder (its own configuration, spool, logs and a Unix
# socket; no network) with a queue "ZORVA-PDF" of Debian's cups-pdf
# driver writing its PDFs into the folder's out/, a stopped queue
# "ZORVA-STOPPED", a queue "ZORVA-REJECTING" that rejects jobs with a
# reason, and a queue "ZORVA-FULL" that takes jobs but holds one already,
# as many as the scheduler allows a queue; it writes the folder, the socket
# and the scheduler's process id to INFOFILE.
# `stop INFOFILE` stops it and removes the folder.
#
# One scheduler serves a whole test run: a start that finds the one
# INFOFILE names still answering keeps it (a run that repeats its tests
# repeats the start too, and one cut short left its scheduler behind),
# and the stop at the run's end stops it.
#
# When the scheduler cannot run (as an ordinary user cupsd refuses this
# configuration, and the cups-pdf backend needs root), INFOFILE holds one
# line "not running: REASON" and `start` exits with 77, which the test run
# counts as skipped; the print-queue tests then skip with that reason.
#
# cups-pdf reads its settings from /etc/cups/cups-pdf.conf, always: the
# scheduler runs in a mount namespace of its own where /etc/cups is this
# folder's configuration, so the machine's own CUPS is never touched.
set -euo pipefail

action=${1:?start or stop}
info=${2:?info file}

# The scheduler INFOFILE names answers on its socket.
answering() {
  [ -f "$info" ] && ! grep -q '^not running: ' "$info" || return 1
  local socket pid
  socket=$(sed -n 2p "$info"); pid=$(sed -n 3p "$info")
  [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null && [ -S "$socket" ] &&
    [ "$(lpstat -h "$socket" -r 2>/dev/null)" = "scheduler is running" ]
}

case "$action" in
  start)
    answering && exit 0
    # A left-over that no longer answers goes first.
    "$0" stop "$info"
    for need in /usr/sbin/cupsd /usr/lib/cups/backend/cups-pdf /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd; do
      [ -e "$need" ] || { echo "$need is missing (scripts/install-deps.sh installs cups and printer-driver-cups-pdf)" >&2; exit 1; }
    done
    [ -d /etc/cups ] || { echo "/etc/cups is missing (the cups package makes it)" >&2; exit 1; }
    dir=$(mktemp -d "${TMPDIR:-/tmp}/zorva97-cups-XXXXXX")
    chmod 755 "$dir"
    mkdir -p "$dir"/{etc/ppd,etc/ssl,spool/tmp,cache,state/certs,log,out}
    chmod 1777 "$dir/out"
    chmod 710 "$dir/spool"
    socket=$dir/cups.sock
    user=lp; group=lp
    [ "$(id -u)" -eq 0 ] || { user=$(id -un); group=$(id -gn); }
    cat >"$dir/etc/cups-files.conf" <<CONF
ServerRoot $dir/etc
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
ServerBin /usr/lib/cups
DataDir /usr/share/cups
DocumentRoot /usr/share/cups/doc-root
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
User $user
Group $group
SystemGroup root $(id -gn)
Sandboxing Relaxed
CONF
    cat >"$dir/etc/cupsd.conf" <<CONF
Listen $socket
Browsing No
BrowseLocalProtocols none
DefaultAuthType None
LogLevel info
MaxLogSize 0
WebInterface No
# The documents stay in the spool after printing, for the tests to read.
PreserveJobFiles Yes
# A queue holding one job takes no other (ZORVA-FULL); a test prints one
# job to a queue at a time.
MaxJobsPerPrinter 1
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
    cat >"$dir/etc/cups-pdf.conf" <<CONF
Out $dir/out
AnonDirName $dir/out
Spool $dir/spool/cups-pdf
UserUMask 0022
Grp $group
Log $dir/log
CONF
    : >"$dir/etc/printers.conf"
    # The scheduler stays in the foreground of its own session; the mount
    # is seen by it and its filters and backends only.
    if [ "$(id -u)" -eq 0 ]; then ns=(unshare --mount --propagation private); else ns=(unshare --map-root-user --mount --propagation private); fi
    setsid "${ns[@]}" sh -c 'mount --bind "$1/etc" /etc/cups && exec /usr/sbin/cupsd -f -c "$1/etc/cupsd.conf" -s "$1/etc/cups-files.conf"' \
      cupsd "$dir" >"$dir/log/cupsd.out" 2>&1 </dev/null &
    pid=$!
    printf '%s\n%s\n%s\n' "$dir" "$socket" "$pid" >"$info"
    # lpstat exits 0 whether or not the scheduler runs: its answer tells.
    running() { [ -S "$socket" ] && [ "$(lpstat -h "$socket" -r 2>/dev/null)" = "scheduler is running" ]; }
    for _ in $(seq 1 100); do
      running && break
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    if ! running; then
      reason=$(grep -h '^E ' "$dir/log/error_log" 2>/dev/null | sed 's/^E \[[^]]*\] //' | head -3 | tr '\n' ' ' | sed 's/ *$//')
      [ -n "$reason" ] || reason=$(tail -3 "$dir/log/cupsd.out" 2>/dev/null | tr '\n' ' ' | sed 's/ *$//')
      reason="the private CUPS scheduler cannot run as $(id -un): ${reason:-it did not start}"
      [ "$(id -u)" -eq 0 ] || reason="$reason (the print-queue tests need root)"
      "$0" stop "$info"
      echo "not running: $reason" >"$info"
      echo "$reason" >&2
      exit 77
    fi
    # lpadmin warns that printer drivers are deprecated; only a failure is shown.
    admin() { "$@" 2>"$dir/log/admin.err" || { cat "$dir/log/admin.err" >&2; "$0" stop "$info"; exit 1; }; }
    admin lpadmin -h "$socket" -p ZORVA-PDF -E -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
    admin lpadmin -h "$socket" -p ZORVA-STOPPED -E -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
    admin cupsdisable -h "$socket" ZORVA-STOPPED
    admin lpadmin -h "$socket" -p ZORVA-REJECTING -E -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
    admin cupsreject -h "$socket" -r "Held for maintenance" ZORVA-REJECTING
    admin lpadmin -h "$socket" -p ZORVA-FULL -E -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
    echo held >"$dir/held.txt"
    admin lp -h "$socket" -d ZORVA-FULL -H indefinite -t held "$dir/held.txt" >/dev/null
    admin lpadmin -h "$socket" -d ZORVA-PDF
    ;;
  stop)
    [ -f "$info" ] || exit 0
    if grep -q '^not running: ' "$info"; then rm -f "$info"; exit 0; fi
    dir=$(sed -n 1p "$info")
    pid=$(sed -n 3p "$info")
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
      kill "$pid" 2>/dev/null || true
      for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
      kill -9 "$pid" 2>/dev/null || true
    fi
    case "$dir" in */zorva97-cups-*) rm -rf "$dir" ;; esac
    rm -f "$info"
    ;;
  *) echo "start or stop" >&2; exit 2 ;;
esac
