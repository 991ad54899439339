#!/bin/sh
# FreeType and libpng are opened at run time, not linked: the program names
# neither as a library it needs, and still draws with the one and writes its
# picture with the other. Where FreeType cannot be opened it says so in one
# line, runs and ends as usual, and draws no text; where libpng cannot, it
# says so and fails, as for any picture it cannot write.
program=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail=0
ok() { echo "ok   $1"; }
bad() { echo "FAIL $1"; fail=1; }

needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
[ -n "$needed" ] || bad "readelf lists no library the program needs"
for library in libfreetype libpng; do
  if echo "$needed" | grep -q "^$library"; then bad "the program links $library"; else ok "the program does not link $library"; fi
done

# run NAME [LIBRARY_FOLDER]: the dialog's picture in NAME.png; its stderr in NAME.err.
run() {
  env -u DISPLAY -u WAYLAND_DISPLAY MORROWQUILL_DISPLAY=headless XDG_CACHE_HOME="$dir/cache" \
    MORROWQUILL_SCREENSHOT="$dir/$1.png" LD_LIBRARY_PATH="${2:-}" LD_DEBUG=files "$program" 2>"$dir/$1.err"
  status=$?
  [ "$status" = 0 ] && ok "the run '$1' ends with status 0" || bad "the run '$1' ended with status $status"
  [ -s "$dir/$1.png" ] && ok "the run '$1' writes its picture" || bad "the run '$1' wrote no picture"
}

run drawn
for library in libfreetype.so.6 libpng16.so.16; do
  if grep -q "calling init: .*/$library" "$dir/drawn.err"; then ok "the run opens $library"; else bad "the run did not open $library"; fi
done

# A folder searched first whose libfreetype.so.6 is no library: FreeType cannot be opened.
mkdir "$dir/lib"
echo "not a library" >"$dir/lib/libfreetype.so.6"
run without "$dir/lib"
said=$(grep -v "^ *[0-9]*:" "$dir/without.err")
if [ "$(echo "$said" | grep -c "libfreetype.so.6 cannot be opened: .*, so no text is drawn$")" = 1 ] &&
   [ "$(echo "$said" | wc -l)" = 1 ]; then
  ok "without FreeType the program says so in one line"
else
  bad "without FreeType the program said:"; echo "$said"
fi
cmp -s "$dir/drawn.png" "$dir/without.png" && bad "without FreeType the picture is the same" ||
  ok "without FreeType the picture differs (no text)"

# Without libpng no picture can be written: the program says why, and fails.
mkdir "$dir/nopng"
echo "not a library" >"$dir/nopng/libpng16.so.16"
env -u DISPLAY -u WAYLAND_DISPLAY MORROWQUILL_DISPLAY=headless XDG_CACHE_HOME="$dir/cache" \
  MORROWQUILL_SCREENSHOT="$dir/nopng.png" LD_LIBRARY_PATH="$dir/nopng" "$program" 2>"$dir/nopng.err"
status=$?
[ "$status" = 1 ] && ok "without libpng the program ends with status 1" || bad "without libpng the status is $status"
[ -e "$dir/nopng.png" ] && bad "without libpng a picture was written" || ok "without libpng no picture is written"
grep -q "libpng16.so.16 cannot be opened: .*, so no picture can be written$" "$dir/nopng.err" &&
  ok "without libpng the program says why" || { bad "without libpng the program said:"; cat "$dir/nopng.err"; }
exit $fail
