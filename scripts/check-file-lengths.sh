#!/usr/bin/env bash
# No source file of src/ is over 800 lines: a longer one is split by what
# its parts do. Fails naming each one over. The two view files below wait
# for their split; each is dropped from here when it is split.
set -u
root=${1:-.}
most=800
waiting=(
    src/platform/drawing/view/drawingshown.cpp
)
[ -d "$root/src" ] || { echo "No src/ at $root"; exit 2; }
failed=0
while IFS= read -r file; do
    rel=${file#"$root"/}
    lines=$(wc -l <"$file")
    [ "$lines" -le "$most" ] && continue
    for w in "${waiting[@]}"; do [ "$rel" = "$w" ] && continue 2; done
    echo "$rel: $lines lines, over $most"
    failed=1
done < <(find "$root/src" -type f \( -name '*.h' -o -name '*.cpp' \) | sort)
exit $failed
