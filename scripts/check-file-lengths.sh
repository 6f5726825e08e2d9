#!/usr/bin/env bash
# No source file of src/ is over 800 lines: a longer one is split by what
# its parts do. Fails naming each one over.
set -u
root=${1:-.}
most=800
[ -d "$root/src" ] || { echo "No src/ at $root"; exit 2; }
failed=0
while IFS= read -r file; do
    rel=${file#"$root"/}
    lines=$(wc -l <"$file")
    [ "$lines" -le "$most" ] && continue
    echo "$rel: $lines lines, over $most"
    failed=1
done < <(find "$root/src" -type f \( -name '*.h' -o -name '*.cpp' \) | sort)
exit $failed
