#!/usr/bin/env bash
# The three libraries are linked one way: platform <- program <- gui.
# Fails when a file outside src/gui includes Qt headers (the core and the
# platform layers must build and run without a widget toolkit), when the
# platform layer includes a program header, or when the program includes a
# gui header. Topic folders are searched like their subsystem folders.
set -u
root=${1:-.}
failed=0
report() { if [ -n "$2" ]; then echo "$1"; echo "$2"; failed=1; fi; }
sources() { grep -rnE "$1" "$2" --include='*.h' --include='*.cpp' || true; }

report "Qt included outside src/gui:" \
  "$(sources '#\s*include\s*[<"](Q[A-Za-z]+|Qt[A-Za-z]+/)' "$root/src" | grep -v "^$root/src/gui/")"
report "The platform layer includes a program or gui header:" \
  "$(sources '#\s*include\s*"' "$root/src/platform" | grep -vE '#\s*include\s*"platform/')"
report "The program includes a gui header:" \
  "$(sources '#\s*include\s*"gui/' "$root/src" | grep -v "^$root/src/gui/")"
exit $failed
