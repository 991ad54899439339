#!/bin/sh
# The program's options with no display at all: --help and --version answer
# on standard output with status 0, a bad option gets one line on standard
# error and status 2, and no option at all meets the missing display (2).
program=$1
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
fail=0

# check NAME STATUS STREAM LINES PATTERN ARGS...: the program ends with
# STATUS, writes LINES lines (at least LINES, when it is "N+") to STREAM (out
# or err) and nothing to the other, and STREAM's first line matches PATTERN.
check() {
  name=$1 want=$2 stream=$3 lines=$4 pattern=$5
  shift 5
  env -u DISPLAY -u WAYLAND_DISPLAY -u MORROWQUILL_DISPLAY "$program" "$@" >"$out" 2>"$err"
  status=$?
  if [ "$stream" = out ]; then used=$out other=$err; else used=$err other=$out; fi
  got=$(wc -l <"$used")
  first=$(head -n1 "$used")
  ok=1
  [ "$status" -eq "$want" ] || ok=0
  [ -s "$other" ] && ok=0
  case $lines in
    *+) [ "$got" -ge "${lines%+}" ] || ok=0 ;;
    *) [ "$got" -eq "$lines" ] || ok=0 ;;
  esac
  # shellcheck disable=SC2254
  case $first in $pattern) ;; *) ok=0 ;; esac
  if [ $ok -eq 1 ]; then
    echo "ok   $name: status $status, $got lines on std$stream: $first"
  else
    echo "FAIL $name: status $status (want $want), $got lines on std$stream (want $lines): $first"
    cat "$out" "$err"
    fail=1
  fi
}

check help 0 out 10+ "Usage: morrowquill \[--help | --version\]" --help
check version 0 out 1 "Morrowquill 1.0.0.1" --version
check bad-option 2 err 1 "morrowquill: unknown option --frobnicate; Usage: morrowquill \[--help | --version\]" --frobnicate
check no-option 2 err 1 "morrowquill: *"
exit $fail
