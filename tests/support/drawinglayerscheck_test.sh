#!/usr/bin/env bash
# The drawing engine's layer check fails on an include going up in every
# form an include can take, and on a call going up between objects.
#   drawinglayerscheck_test.sh <source root>
set -u
root=$1
check="$root/scripts/check-drawing-layers.sh"
work=$(mktemp -d) && trap 'rm -rf "$work"' EXIT
failures=0
expect() {  # <wanted status> <what> <command...>
    local want=$1 what=$2; shift 2
    "$@" >"$work/out" 2>&1
    local got=$?
    if [ "$got" != "$want" ]; then
        echo "FAIL: $what: status $got, wanted $want"; cat "$work/out"; failures=$((failures + 1))
    fi
}

# A copy of the engine's sources, one include going up added at a time.
mkdir -p "$work/tree/src/platform"
cp -r "$root/src/platform/drawing" "$work/tree/src/platform/"
model="$work/tree/src/platform/drawing/drawinggeometry.cpp"
cp "$model" "$work/geometry.orig"
expect 0 "the engine as it is" "$check" "$work/tree"
for form in '"platform/drawing/view/drawingshown.h"' '<platform/drawing/view/drawingshown.h>' \
            '"view/drawingshown.h"' '"./automation/cadautomation.h"' \
            '"../drawing/dxf/dxfreader.h"' '"platform/drawing/../drawing/view/drawingview.h"'; do
    { cat "$work/geometry.orig"; echo "#include $form"; } >"$model"
    expect 1 "a model file with #include $form" "$check" "$work/tree"
done
cp "$work/geometry.orig" "$model"
dxf="$work/tree/src/platform/drawing/dxf/dxfwrite.cpp"
{ cat "$dxf"; echo '#include "../view/drawingview.h"'; } >"$dxf.new" && mv "$dxf.new" "$dxf"
expect 1 "a dxf/ file including the view by ../" "$check" "$work/tree"

# Objects: a model object calling what only view/ defines, then the same
# call defined in the model.
objects="$work/objects"
mkdir -p "$objects/view"
echo 'namespace platform { int shownitems(); int drawingitems() { return shownitems(); } }' >"$work/model.cpp"
echo 'namespace platform { int shownitems() { return 1; } }' >"$work/view.cpp"
c++ -c "$work/model.cpp" -o "$objects/drawinggeometry.cpp.o" && c++ -c "$work/view.cpp" -o "$objects/view/drawingshown.cpp.o" \
    || { echo "FAIL: cannot compile the objects"; exit 1; }
cp "$work/geometry.orig" "$model"
cp "$root/src/platform/drawing/dxf/dxfwrite.cpp" "$dxf"
expect 1 "a model object calling into view/" "$check" "$work/tree" "$objects"
grep -q 'platform::shownitems()' "$work/out" || { echo "FAIL: the call going up is not named"; cat "$work/out"; failures=$((failures + 1)); }
mv "$objects/view/drawingshown.cpp.o" "$objects/drawingtext.cpp.o"
expect 0 "the same call defined in the model" "$check" "$work/tree" "$objects"

[ "$failures" = 0 ] && echo "the layer check catches every form tried"
exit $((failures > 0))
