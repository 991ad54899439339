# What the tests of ./run, ./test and tools/setup.sh share: a folder of their
# own, gone at the end; failures said and counted; the set-up's functions and
# package lists. Sourced, with the source folder in $src.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
MQ_ROOT=$src
# shellcheck source=/dev/null
source "$src/tools/setup.sh"

fail() {
  echo "FAIL: $*"
  failed=1
}
