#!/usr/bin/env bash
# Fails when a file outside src/gui includes Qt headers: the core and the
# platform layers must build and run without a widget toolkit.
set -u
root=${1:-.}
hits=$(grep -rnE '#\s*include\s*[<"](Q[A-Za-z]+|Qt[A-Za-z]+/)' "$root/src" --include='*.h' --include='*.cpp' \
  | grep -v "^$root/src/gui/" || true)
if [ -n "$hits" ]; then
  echo "Qt included outside src/gui:"; echo "$hits"; exit 1
fi
exit 0
