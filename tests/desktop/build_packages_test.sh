#!/usr/bin/env bash
# build_packages_test.sh SOURCE_DIR CMAKE
# The configure asks only for what tools/setup.sh installs: the program's
# alone (./run) configures without GoogleTest and Google Benchmark and finds
# every library in a package of the program's list; with the tests (./test),
# in one of the program's or the tests' lists.
set -u
src=$1
cmake=$2
# shellcheck source=/dev/null
source "$src/tests/desktop/script_test.sh"

# The Debian package that holds a file.
package_of() { dpkg -S "$1" 2>/dev/null | head -n1 | cut -d: -f1; }

# (what, options, the packages it may take)
while IFS='|' read -r what options lists; do
  dir="$work/$what"
  # shellcheck disable=SC2086
  if ! "$cmake" -S "$src" -B "$dir" $options >"$work/log" 2>&1; then
    fail "$what: the configure failed"
    cat "$work/log"
    continue
  fi
  allowed=()
  for list in $lists; do
    eval "allowed+=(\"\${${list}[@]}\")"
  done
  # Each pkg-config module asked for, and each CMake package found.
  files=()
  for module in $(sed -n 's/^__pkg_config_arguments_[^=]*=//p' "$dir/CMakeCache.txt" | tr ';' '\n' | grep -v '^[A-Z_]*$'); do
    files+=("$(pkg-config --path "$module")")
  done
  for config in $(sed -n 's/^[A-Za-z0-9]*_DIR:PATH=\(\/usr\/.*\)/\1/p' "$dir/CMakeCache.txt"); do
    files+=("$(ls "$config"/*[Cc]onfig.cmake | head -n1)")
  done
  [ ${#files[@]} -gt 10 ] || fail "$what: only ${#files[@]} libraries were asked for"
  for file in "${files[@]}"; do
    package=$(package_of "$file")
    printf '%s\n' "${allowed[@]}" | grep -qx "$package" || fail "$what: $file comes from $package, which is not in $lists"
  done
  echo "$what: ${#files[@]} libraries, each from $lists"
done <<EOF
program|-DMQ_TESTS=OFF -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON|MQ_PROGRAM_PACKAGES
tests|-DMQ_TESTS=ON -DMQ_BENCH=ON|MQ_PROGRAM_PACKAGES MQ_TEST_PACKAGES
EOF

exit $failed
