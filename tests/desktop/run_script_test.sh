#!/usr/bin/env bash
# run_script_test.sh SOURCE_DIR
# ./run on a tree of its own, with stand-ins for dpkg-query and cmake on the
# PATH: it asks only for the program's packages, configures a new build
# folder without the tests, builds only the program and the modules it loads,
# starts the program it built with the arguments given, and, where the build
# failed or made no program, says so in one line on standard error and fails.
set -u
src=$1
# shellcheck source=/dev/null
source "$src/tests/desktop/script_test.sh"

mkdir -p "$work/tree/tools" "$work/bin"
cp "$src/run" "$work/tree/"
cp "$src/tools/setup.sh" "$work/tree/tools/"

cat >"$work/bin/dpkg-query" <<EOF
#!/bin/sh
for p; do :; done
echo "\$p" >>"$work/packages"
printf 'install ok installed'
EOF
# The build does what MQ_FAKE_BUILD says: fail, make nothing, or make a
# program that says how it was started.
cat >"$work/bin/cmake" <<EOF
#!/bin/sh
echo "cmake \$*" >>"$work/calls"
case "\$1" in
  -S) mkdir -p "\$4" && : >"\$4/CMakeCache.txt" ;;
  --build)
    [ "\$MQ_FAKE_BUILD" = fail ] && { echo "a.cpp:1: error: something"; exit 2; }
    if [ "\$MQ_FAKE_BUILD" = program ]; then
      mkdir -p "\$2/app"
      printf '#!/bin/sh\necho "ran with \$*"\n' >"\$2/app/morrowquill"
      chmod +x "\$2/app/morrowquill"
    fi ;;
esac
EOF
chmod +x "$work/bin/"*

# (what the build does, status, standard output holds, standard error)
while IFS='|' read -r build status out err; do
  rm -rf "$work/tree/build" "$work/calls" "$work/packages"
  PATH="$work/bin:$PATH" MQ_FAKE_BUILD=$build MORROWQUILL_DISPLAY=headless MQ_JOBS=2 \
    "$work/tree/run" --help >"$work/out" 2>"$work/err"
  got=$?
  [ "$got" = "$status" ] || fail "$build: ./run ended with $got, not $status"
  grep -q "$out" "$work/out" || fail "$build: standard output lacks '$out': $(cat "$work/out")"
  [ "$(cat "$work/err")" = "$err" ] || fail "$build: standard error is '$(cat "$work/err")', not '$err'"
  want=$(printf '%s\n' "cmake -S $work/tree -B build -DMQ_TESTS=OFF" \
    "cmake --build build -j2 --target morrowquill mq_access_module mq_fontconfig_module mq_shaping_module mq_session_bus_module morrowquill-wayland mq_x11_keys_module")
  [ "$(cat "$work/calls")" = "$want" ] || fail "$build: ./run asked CMake for: $(cat "$work/calls")"
  [ "$(sort "$work/packages")" = "$(printf '%s\n' "${MQ_PROGRAM_PACKAGES[@]}" | sort)" ] ||
    fail "$build: ./run asked for other packages than the program's: $(cat "$work/packages")"
done <<EOF
fail|1|error: something|./run: Morrowquill was not built (build/app/morrowquill); the build's messages above say why.
nothing|1|Building build for the first time.|./run: Morrowquill was not built (build/app/morrowquill); the build's messages above say why.
program|0|ran with --help|
EOF

[ $failed = 0 ] && echo "./run builds the program alone and fails loudly without it"
exit $failed
