#!/usr/bin/env bash
# The drawing engine is built in layers, each using only those below it:
# the model (src/platform/drawing itself), then dxf/, then view/, then
# automation/. Fails naming each file that includes a layer above its own
# (in any form an include can take: quoted or angled, from src/, from its
# own folder or with ../), each object of a layer that calls or uses what
# only a layer above defines (read with nm from the built objects, when
# their folder is given), and each file outside view/ that writes the
# view's namespace viewdetail.
#
#   check-drawing-layers.sh <source root> [<folder of the engine's objects>]
set -u
export LC_ALL=C
root=$(realpath -m "${1:-.}")
objects=${2:+$(realpath -m "$2")}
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

# What an include names, as a path within the engine, or nothing when it
# names a file outside it. The compiler looks beside the including file
# first (for the quoted form), then in src/.
withinengine() {  # <including file's folder> <name as written>
    local name=$2 candidate resolved
    for candidate in "$1/$name" "$root/src/$name"; do
        [ -e "$candidate" ] || continue
        resolved=$(realpath -m "$candidate")
        case "$resolved" in
            "$enginereal"/*) echo "${resolved#"$enginereal"/}"; return ;;
        esac
        return
    done
    # Not there (yet): judge the name as written against src/.
    resolved=$(realpath -m "$root/src/$name")
    case "$resolved" in
        "$enginereal"/*) echo "${resolved#"$enginereal"/}" ;;
    esac
}
enginereal=$(realpath -m "$engine")
includename='include[[:space:]]*["<]([^">]+)[">]'

while IFS= read -r file; do
    own=${file#"$engine"/}
    ownrank=$(rank "$own")
    if [ "$ownrank" = 9 ]; then
        echo "$own: in a folder of the engine that is no layer (model, dxf/, view/, automation/)"
        failed=1
        continue
    fi
    folder=${file%/*}
    while IFS= read -r line; do
        [[ $line =~ $includename ]] || continue
        target=$(withinengine "$folder" "${BASH_REMATCH[1]}")
        [ -n "$target" ] || continue
        if [ "$(rank "$target")" -gt "$ownrank" ]; then
            echo "$own includes a layer above its own: platform/drawing/$target (line ${line%%:*})"
            failed=1
        fi
    done < <(grep -nE '^\s*#\s*include\s*["<][^">]*\.h[">]' "$file")  # headers of the standard library name no file
done < <(find "$engine" -type f \( -name '*.h' -o -name '*.cpp' \) | sort)

while IFS= read -r hit; do
    echo "The view's namespace written outside view/: ${hit#"$root"/}"
    failed=1
done < <(grep -rnwE 'viewdetail' "$root/src" --include='*.h' --include='*.cpp' | grep -v "^$engine/view/")

# By symbols: every object's undefined symbols against what the objects of
# the layers above its own define (strong definitions only: an inline
# function every layer may instantiate proves nothing).
if [ -n "$objects" ]; then
    [ -d "$objects" ] || { echo "No objects of the drawing engine at $objects"; exit 2; }
    # An object whose source is gone (moved to another layer) is left over
    # from an earlier build: it is no part of the engine.
    mapfile -t objs < <(cd "$objects" && find . -name '*.cpp.o' | sed 's#^\./##' | sort \
                        | while read -r o; do [ -e "$engine/${o%.o}" ] && echo "$o"; done)
    [ "${#objs[@]}" -gt 0 ] || { echo "No objects of the drawing engine at $objects"; exit 2; }
    defined=$(mktemp) && trap 'rm -f "$defined"' EXIT
    for o in "${objs[@]}"; do
        r=$(rank "${o%%.cpp.o}")
        nm --defined-only "$objects/$o" | awk -v r="$r" -v o="$o" '$2 ~ /^[TDBR]$/ { print $3, r, o }'
    done | sort >"$defined"
    for o in "${objs[@]}"; do
        r=$(rank "${o%%.cpp.o}")
        while read -r sym above by; do
            echo "${o%.o} calls or uses what only a layer above defines: $(c++filt "$sym") (in ${by%.o})"
            failed=1
        done < <(nm --undefined-only "$objects/$o" | awk '{ print $2 }' | sort -u \
                 | join - "$defined" | awk -v r="$r" '$2 > r { print $1, $2, $3 }')
    done
fi

exit $failed
