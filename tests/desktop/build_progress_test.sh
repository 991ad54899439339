#!/usr/bin/env bash
# build_progress_test.sh SOURCE_DIR
# What ./run and ./test ask of CMake and show of the build (tools/setup.sh):
# the first configure says so, the options are given to every configure, the
# targets to the build, the progress is one updating line on a terminal and
# CMake's own lines elsewhere, and MQ_JOBS caps the jobs.
# CMake itself is a stand-in here that writes what it was asked and a
# build's usual output.
set -u
src=$1
# shellcheck source=/dev/null
source "$src/tests/desktop/script_test.sh"

cmake() {
  echo "cmake $*" >>"$work/calls"
  if [ "$1" = --build ]; then
    printf '%s\n' "-- configuring again" "[  3%] Building a.cpp" "[  3%] Building b.cpp" "a.cpp:1: warning: something" \
      "[ 50%] Linking c" "[100%] Built target c"
  else
    mkdir -p "$4" && : >"$4/CMakeCache.txt"  # -S SOURCE -B DIR: configured
  fi
}

# The jobs: the processors, at most MQ_JOBS when that is a whole number from 1.
cores=$(nproc)
while read -r given want; do
  [ "$want" = cores ] && want=$cores
  if [ "$given" = unset ]; then got=$(unset MQ_JOBS; mq_jobs); else got=$(MQ_JOBS=$given mq_jobs); fi
  [ "$got" = "$want" ] || fail "MQ_JOBS=$given gives $got jobs, not $want"
done <<EOF
unset cores
1 1
2 $((cores < 2 ? cores : 2))
0 cores
-3 cores
abc cores
99999 cores
EOF

# A first build of two targets, not on a terminal: the word that it is the
# first, CMake's own progress lines, the options, MQ_JOBS on the command line.
{ mq_configure "$work/b" -DMQ_TESTS=OFF && MQ_JOBS=1 mq_build "$work/b" prog mod; } >"$work/out" 2>&1 || fail "the build failed"
cat "$work/out"
grep -qx "Building $work/b for the first time." "$work/out" || fail "no word about the first build"
grep -qx '\[ 50%\] Linking c' "$work/out" || fail "CMake's progress lines are not shown"
grep -q -- '-- configuring' "$work/out" && fail "CMake's own chatter is shown"
grep -qx "cmake -S $src -B $work/b -DMQ_TESTS=OFF" "$work/calls" || fail "not configured with the options: $(cat "$work/calls")"
grep -qx "cmake --build $work/b -j1 --target prog mod" "$work/calls" || fail "not the targets, or MQ_JOBS=1 did not cap the jobs: $(cat "$work/calls")"

# Again, with other options and every target: configured already, so no such
# word, but the options are given again, so that they hold.
: >"$work/calls"
{ mq_configure "$work/b" -DMQ_TESTS=ON && MQ_JOBS=1 mq_build "$work/b"; } >"$work/out" 2>&1
grep -q "first time" "$work/out" && fail "a second build speaks of the first"
want=$(printf '%s\n' "cmake -S $src -B $work/b -DMQ_TESTS=ON" "cmake --build $work/b -j1")
[ "$(cat "$work/calls")" = "$want" ] || fail "the second configure and build asked CMake for $(cat "$work/calls")"

# On a terminal: one line rewritten in place with each new percentage, a
# warning on a line of its own, and "done" at the end.
printf '%s\n' "-- configuring" "[  3%] Building a.cpp" "[  3%] Building b.cpp" "a.cpp:1: warning: something" \
  "[ 50%] Linking c" "[100%] Built target c" | mq_show_progress "Building x" >"$work/line"
want=$(printf '\rBuilding x:   3%%\r\033[Ka.cpp:1: warning: something\n\rBuilding x:  50%%\rBuilding x: 100%%\rBuilding x: done\033[K\n')
[ "$(cat "$work/line")" = "$want" ] || {
  fail "the progress line is not as expected"
  od -c "$work/line"
}

[ $failed = 0 ] && echo "the build's progress shows as it should"
exit $failed
