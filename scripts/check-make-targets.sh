#!/usr/bin/env bash
# `make run` builds the program alone and `make test` the program with its
# tests. Reads what make would run (make -n runs nothing) and what the
# build tree needs for the program: no test program, test source or test
# library is among it, while `make test` builds everything.
set -u
root=${1:-.}
build=${2:-$root/build}
failed=0
fail() { echo "$1"; failed=1; }

# A tree not yet configured, as on a fresh machine (make -n makes nothing).
fresh=$(mktemp -d)/build
run=$(make -n -C "$root" run BUILD="$fresh" 2>&1)
echo "$run" | grep -q -- 'cmake --build .*--target zorva97' || fail "make run does not build the target zorva97: $run"
echo "$run" | grep -E -- 'cmake --build' | grep -vq -- '--target zorva97' && fail "make run builds more than zorva97: $run"
echo "$run" | grep -q 'install-deps.sh' || fail "make run no longer installs what is needed: $run"
echo "$run" | grep -q 'cmake -S' || fail "make run no longer configures a fresh tree: $run"

test=$(make -n -C "$root" test BUILD="$fresh" 2>&1)
echo "$test" | grep -E -- 'cmake --build' | grep -vq -- '--target' || fail "make test does not build the tests: $test"
echo "$test" | grep -q 'ctest' || fail "make test does not run the tests: $test"
echo "$test" | grep -q 'install-deps.sh' || fail "make test no longer installs what is needed: $test"
rmdir "$(dirname "$fresh")"

if [ -f "$build/build.ninja" ]; then
  needed=$(ninja -C "$build" -t commands zorva97 2>&1) || fail "ninja cannot list the program's commands: $needed"
  echo "$needed" | grep -q 'src/gui/main.cpp' || fail "the program's commands do not build its main()"
  intests=$(echo "$needed" | grep -E '(^| )[^ ]*tests/[^ ]*\.cpp|test_[a-z]+|testsupport|gtest' | head -3)
  [ -z "$intests" ] || fail "the program's build takes test files: $intests"
fi
exit $failed
