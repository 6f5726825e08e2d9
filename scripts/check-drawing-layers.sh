#!/usr/bin/env bash
# The drawing engine is built in layers, each including only those below
# it: the model (src/platform/drawing itself), then dxf/, then view/, then
# automation/. Fails naming each file that includes a layer above its own,
# and each file outside view/ that writes the view's namespace viewdetail.
set -u
root=${1:-.}
engine="$root/src/platform/drawing"
[ -d "$engine" ] || { echo "No drawing engine at $engine"; exit 2; }
failed=0

rank() {  # a path within the engine: its layer's place, from the bottom
    case "$1" in
        dxf/*) echo 1 ;;
        view/*) echo 2 ;;
        automation/*) echo 3 ;;
        */*) echo 9 ;;  # a layer this check does not know
        *) echo 0 ;;
    esac
}

while IFS= read -r file; do
    own=${file#"$engine"/}
    ownrank=$(rank "$own")
    if [ "$ownrank" = 9 ]; then
        echo "$own: in a folder of the engine that is no layer (model, dxf/, view/, automation/)"
        failed=1
        continue
    fi
    while IFS= read -r line; do
        target=$(sed -E 's/^[0-9]+:\s*#\s*include\s*"platform\/drawing\/([^"]+)".*/\1/' <<<"$line")
        if [ "$(rank "$target")" -gt "$ownrank" ]; then
            echo "$own includes a layer above its own: platform/drawing/$target (line ${line%%:*})"
            failed=1
        fi
    done < <(grep -nE '^\s*#\s*include\s*"platform/drawing/' "$file")
done < <(find "$engine" -type f \( -name '*.h' -o -name '*.cpp' \) | sort)

while IFS= read -r hit; do
    echo "The view's namespace written outside view/: ${hit#"$root"/}"
    failed=1
done < <(grep -rnwE 'viewdetail' "$root/src" --include='*.h' --include='*.cpp' | grep -v "^$engine/view/")

exit $failed
