#!/bin/sh
# desktop_files_test.sh CHECK SOURCE_DIR BUILD_DIR PROGRAM
# One check of what the program brings to a desktop; each works in a
# temporary folder of its own and says what it found.
check=$1 src=$2 build=$3 program=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
metainfo=$src/desktop/example.morrowquill.Morrowquill.metainfo.xml
page=$src/desktop/morrowquill.1

fail() {
  echo "FAIL: $*"
  exit 1
}

# Every file the installation must put under the prefix, and nothing else.
expected_files() {
  echo bin/morrowquill
  echo lib/morrowquill/libmq_access.so
  echo lib/morrowquill/libmq_fontconfig.so  # fontconfig, loaded when no stored answer serves
  echo lib/morrowquill/libmq_shaping.so  # HarfBuzz and FriBidi, loaded when text needs shaping
  echo lib/morrowquill/libmq_session_bus.so  # the session bus asked for the accessibility bus, where one is named
  echo lib/morrowquill/libmq_x11_keys.so  # the X11 display's keyboard and input method, loaded after the first frame
  echo lib/morrowquill/morrowquill-wayland.so  # the Wayland display, loaded only when chosen
  echo share/applications/morrowquill.desktop
  for size in 16 24 32 48 64 128 256; do
    echo "share/icons/hicolor/${size}x${size}/apps/morrowquill.png"
  done
  echo share/icons/hicolor/scalable/apps/morrowquill.svg
  echo share/man/man1/morrowquill.1
  echo share/metainfo/example.morrowquill.Morrowquill.metainfo.xml
}

case $check in
install)
  DESTDIR=$work/root cmake --install "$build" --prefix /opt/mq >"$work/log" 2>&1 || { cat "$work/log"; fail "cmake --install"; }
  (cd "$work/root/opt/mq" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort) >"$work/got"
  expected_files | LC_ALL=C sort >"$work/want"
  cat "$work/got"
  diff -u "$work/want" "$work/got" || fail "the installed files differ from the list above"
  [ -x "$work/root/opt/mq/bin/morrowquill" ] || fail "the installed program is not executable"
  "$work/root/opt/mq/bin/morrowquill" --version | grep -qx "Morrowquill [0-9.]*" || fail "the installed program does not run"
  for size in 16 24 32 48 64 128 256; do
    file "$work/root/opt/mq/share/icons/hicolor/${size}x${size}/apps/morrowquill.png" |
      grep -q "PNG image data, $size x $size" || fail "the ${size}-pixel icon is not a $size x $size PNG"
  done
  ;;
entry)
  desktop-file-validate "$src/desktop/morrowquill.desktop" || fail "desktop-file-validate"
  grep -qx 'Exec=morrowquill' "$src/desktop/morrowquill.desktop" || fail "the entry does not start the program"
  grep -qx 'Icon=morrowquill' "$src/desktop/morrowquill.desktop" || fail "the entry does not name the icon"
  echo "the menu entry is valid"
  ;;
metainfo)
  appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"
  for part in '<launchable type="desktop-id">morrowquill.desktop</launchable>' '<screenshot type="default">' \
              '<content_rating type="oars-1.1"/>' '<release version=' '<summary>' '<description>'; do
    grep -qF "$part" "$metainfo" || fail "the metadata has no $part"
  done
  # the screenshot is the picture the README shows
  shot=$(sed -n 's|.*<image>https://[^/]*/\(.*\)</image>.*|\1|p' "$metainfo")
  [ -f "$src/$shot" ] || fail "the screenshot $shot is not in the tree"
  grep -qF "]($shot)" "$src/README.md" || fail "the README does not show $shot"
  ;;
manual)
  LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" >"$work/page" 2>"$work/warnings" ||
    fail "man -l could not render the page"
  [ -s "$work/warnings" ] && { cat "$work/warnings"; fail "the page renders with warnings"; }
  cat "$work/page"
  for section in NAME SYNOPSIS DESCRIPTION OPTIONS ENVIRONMENT "EXIT STATUS"; do
    grep -qx "$section" "$work/page" || fail "the page has no $section"
  done
  # what --help names, the page explains
  "$program" --help | grep -o -- '--[a-z]*\|^  [A-Z_]*' | sed 's/^ *//' | sort -u >"$work/names"
  [ "$(wc -l <"$work/names")" -ge 4 ] || fail "--help names too little: $(cat "$work/names")"
  while read -r name; do
    grep -q -- "^       $name\$\|^       $name " "$work/page" || fail "the page does not explain $name"
  done <"$work/names"
  ;;
versions)
  # the metadata's latest release, the page's header and the package are the program's version
  version=$("$program" --version | sed -n 's/^Morrowquill //p')
  [ -n "$version" ] || fail "the program names no version"
  grep -o '<release version="[^"]*"' "$metainfo" | head -n1 | grep -qF "\"$version\"" ||
    fail "the metadata's latest release is not $version"
  head -n1 "$page" | grep -qF "\"Morrowquill $version\"" || fail "the page's header is not of $version"
  grep -q "^morrowquill ($version)" "$src/desktop/debian/changelog" || fail "the change log's latest entry is not $version"
  grep -qF "set(CPACK_PACKAGE_VERSION \"$version\")" "$build/CPackConfig.cmake" || fail "the package's version is not $version"
  echo "every file names version $version"
  ;;
package)
  cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/log" 2>&1 || { cat "$work/log"; fail "cpack"; }
  deb=$(ls "$work"/package/*.deb)
  version=$("$program" --version | sed -n 's/^Morrowquill //p')
  [ "$(basename "$deb")" = "morrowquill_${version}_amd64.deb" ] || fail "the package is $(basename "$deb")"
  dpkg-deb -c "$deb" | tee "$work/contents"
  for path in usr/bin/morrowquill usr/share/applications/morrowquill.desktop \
              usr/share/icons/hicolor/48x48/apps/morrowquill.png usr/share/icons/hicolor/scalable/apps/morrowquill.svg \
              usr/share/man/man1/morrowquill.1.gz usr/share/doc/morrowquill/copyright \
              usr/lib/morrowquill/morrowquill-wayland.so \
              usr/lib/morrowquill/libmq_access.so \
              usr/lib/morrowquill/libmq_fontconfig.so usr/lib/morrowquill/libmq_shaping.so \
              usr/lib/morrowquill/libmq_session_bus.so usr/lib/morrowquill/libmq_x11_keys.so; do
    grep -q " \./$path\$" "$work/contents" || fail "the package has no $path"
  done
  # the packaged program is stripped: it must still carry its resources
  dpkg-deb -x "$deb" "$work/unpacked" || fail "dpkg-deb -x"
  [ "$("$work/unpacked/usr/bin/morrowquill" --version)" = "Morrowquill $version" ] ||
    fail "the packaged program does not name its version"
  # it loads its display, accessibility and fontconfig modules from its own
  # library folder, not from the build: the Wayland one to open a display
  # (here one that is not there), the accessibility one once a bus is named (here one that is
  # not there), the fontconfig one when it has no stored answers (here none)
  lib="$work/unpacked/usr/bin/../lib/morrowquill"
  WAYLAND_DISPLAY=mq-none-0 XDG_RUNTIME_DIR=$work MORROWQUILL_DISPLAY=wayland LD_DEBUG=files \
    "$work/unpacked/usr/bin/morrowquill" 2>"$work/wayland" >/dev/null
  AT_SPI_BUS_ADDRESS=unix:path=$work/no-bus MORROWQUILL_DISPLAY=headless MORROWQUILL_SCREENSHOT=$work/shot.png \
    XDG_CACHE_HOME=$work/cache LD_DEBUG=files "$work/unpacked/usr/bin/morrowquill" 2>"$work/access" >/dev/null
  for module in wayland:morrowquill-wayland.so access:libmq_access.so access:libmq_fontconfig.so; do
    grep "generating link map" "$work/${module%%:*}" | grep "/${module#*:} " | tee "$work/loaded"
    grep -qF "file=$lib/${module#*:} " "$work/loaded" || fail "the packaged program did not load its own ${module#*:}"
  done
  # without its own module it fails: it never loads the one the build made
  rm "$lib/morrowquill-wayland.so"
  WAYLAND_DISPLAY=mq-none-0 XDG_RUNTIME_DIR=$work MORROWQUILL_DISPLAY=wayland LD_DEBUG=files \
    "$work/unpacked/usr/bin/morrowquill" 2>"$work/wayland-gone" >/dev/null
  ! grep "generating link map" "$work/wayland-gone" | grep -q "/morrowquill-wayland.so " ||
    fail "the packaged program loaded a display module that is not its own"
  grep -q "morrowquill-wayland.so is missing" "$work/wayland-gone" || fail "the packaged program did not say its module is missing"
  # without its fontconfig module it says so once, and still draws its dialog
  rm "$lib/libmq_fontconfig.so"
  MORROWQUILL_DISPLAY=headless MORROWQUILL_SCREENSHOT=$work/no-fontconfig.png XDG_CACHE_HOME=$work/cache-gone \
    "$work/unpacked/usr/bin/morrowquill" 2>"$work/fontconfig-gone" >/dev/null || fail "the program without its fontconfig module failed"
  [ "$(grep -c "libmq_fontconfig.so is missing" "$work/fontconfig-gone")" = 1 ] ||
    fail "the packaged program did not say once that its fontconfig module is missing"
  [ -s "$work/no-fontconfig.png" ] || fail "the program without its fontconfig module drew nothing"
  dpkg-deb -f "$deb" Depends | tee "$work/depends"
  for library in libc6 libfreetype6 libpng16-16 libfontconfig1 libxcb-cursor0; do
    grep -q "$library" "$work/depends" || fail "the package does not depend on $library"
  done
  # lintian is slow to start; it has a bounded time
  timeout 240 lintian --fail-on error "$deb" || fail "lintian reports errors (or took too long)"
  echo "lintian reports no errors"
  ;;
*)
  fail "no check $check"
  ;;
esac
