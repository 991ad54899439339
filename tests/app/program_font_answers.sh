#!/bin/sh
# The program keeps fontconfig's answers between runs (in $XDG_CACHE_HOME):
# a run with stored answers draws exactly what the run that stored them
# drew, without loading fontconfig; the stored answers are what it draws
# with (one changed by hand changes the picture), and only while what they
# came from is unchanged.
program=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
answers=$dir/cache/morrowquill/font-answers
fail=0

# run NAME: the dialog's picture in NAME.png, on the headless display; the
# libraries it loaded in NAME.loaded.
run() {
  env -u DISPLAY -u WAYLAND_DISPLAY MORROWQUILL_DISPLAY=headless XDG_CACHE_HOME="$dir/cache" \
    MORROWQUILL_SCREENSHOT="$dir/$1.png" LD_DEBUG=files "$program" 2>"$dir/$1.loaded" ||
    { echo "FAIL the run '$1' ended with status $?"; fail=1; }
}
# loads NAME WANT: whether the run NAME loaded fontconfig is WANT (yes or no).
loads() {
  if grep -q "calling init: .*/libfontconfig\.so" "$dir/$1.loaded"; then got=yes; else got=no; fi
  if [ "$got" = "$2" ]; then echo "ok   $1 loads fontconfig: $got"; else echo "FAIL $1 loads fontconfig: $got"; fail=1; fi
}
# same A B WANT: whether pictures A and B are alike is WANT (yes or no).
same() {
  if cmp -s "$dir/$1.png" "$dir/$2.png"; then got=yes; else got=no; fi
  if [ "$got" = "$3" ]; then echo "ok   $1 and $2 alike: $got"; else echo "FAIL $1 and $2 alike: $got"; fail=1; fi
}

run first
if grep -q "^face	MS Sans Serif	Liberation Sans$" "$answers"; then
  echo "ok   the dialog font's answer is stored"
else
  echo "FAIL the dialog font's answer is not stored:"; cat "$answers"; fail=1
fi
run stored
same first stored yes
loads first yes
loads stored no

# The dialog font answered by hand with another family: drawn in it.
sed -i 's/^face	MS Sans Serif	Liberation Sans$/face	MS Sans Serif	DejaVu Sans/' "$answers"
cp "$answers" "$dir/edited"
run edited
same first edited no

# The same answers, but a configuration file's stamp no longer fits: not taken.
awk -F '\t' -v OFS='\t' '$1 == "source" && !done { $4 = $4 + 1; done = 1 } { print }' "$dir/edited" >"$answers"
run stale
same first stale yes
exit $fail
