#!/bin/sh
# The fontconfig module carries its own copy of the C++ runtime, as the
# program does: loading it loads no shared libstdc++ or libgcc_s beside the
# program's copy, and it exports nothing but its entry point, so that no
# symbol of one copy is bound to the other's.
module=$1
fail=0
needed=$(readelf -d "$module" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
case " $(echo $needed) " in
  *" libfontconfig.so."*) ;;
  *) echo "FAIL the module's libraries are not read (readelf says: $needed)"; fail=1 ;;
esac
for lib in $needed; do
  case $lib in libstdc++.so* | libgcc_s.so*) echo "FAIL the module needs $lib"; fail=1 ;; esac
done
exported=$(nm -D --defined-only "$module" | awk '{ print $3 }')
[ "$exported" = MorrowquillModule ] || { echo "FAIL the module exports more than its entry point:"; echo "$exported" | head; fail=1; }
[ $fail = 0 ] && echo "ok   the module needs" $needed
exit $fail
