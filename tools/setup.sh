# Shared set-up of ./run and ./test: the Debian packages each needs,
# installed when we are root, named exactly when we are not; the configure and
# the build. Sourced, not run.

# What the program needs to build and show itself: the compiler and CMake, the
# libraries it links and its modules load, its fonts, and for ./run's picture
# where no display is reachable Xvfb, xdotool and ImageMagick.
MQ_PROGRAM_PACKAGES=(
  g++ cmake make pkg-config python3
  libfreetype-dev libfontconfig-dev libharfbuzz-dev libfribidi-dev libpng-dev
  fonts-dejavu-core fonts-liberation2 fonts-noto-core fonts-noto-color-emoji
  libxcb1-dev libxcb-shm0-dev libxcb-xkb-dev libxcb-xfixes0-dev libxcb-icccm4-dev libxcb-render0-dev
  libxcb-render-util0-dev libxcb-cursor-dev libxcb-imdkit-dev libxkbcommon-dev libxkbcommon-x11-dev xkb-data
  libwayland-dev libwayland-bin wayland-protocols
  libatk1.0-dev libatk-bridge2.0-dev libatspi2.0-dev libdbus-1-dev
  xvfb xdotool imagemagick
)

# What only the tests, benchmarks and fuzzers need besides (hb-shape, HarfBuzz's
# own shaper, for the shaping tests; Qt 6 for the start-up benchmark's peer).
MQ_TEST_PACKAGES=(
  libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-dev
  libx11-dev libxfixes-dev libxtst-dev libxcb-damage0-dev
  openbox xserver-xephyr xclip x11-utils x11-xserver-utils x11-xkb-utils fonts-wqy-microhei icoutils libharfbuzz-bin
  at-spi2-core python3-pyatspi dbus util-linux unicode-data python3-fonttools orca
  desktop-file-utils appstream lintian man-db dpkg-dev file qt6-base-dev
  sway weston grim wtype wl-clipboard
)

# mq_missing_packages PACKAGE...: those of them not installed.
mq_missing_packages() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  echo "${missing[@]}"
}

# mq_setup PACKAGE...: installs those missing, or says how.
mq_setup() {
  local missing
  missing=$(mq_missing_packages "$@")
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: $missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq || return 1
    # shellcheck disable=SC2086
    apt-get install -y -qq --no-install-recommends $missing >/dev/null || return 1
  else
    echo "Missing packages. Install them with:" >&2
    echo "  sudo apt-get install -y $missing" >&2
    return 1
  fi
}

# The number of parallel jobs: the processors, at most MQ_JOBS when it is set.
mq_jobs() {
  local jobs
  jobs=$(nproc)
  if [[ ${MQ_JOBS:-} =~ ^[0-9]+$ ]] && [ "$MQ_JOBS" -ge 1 ] && [ "$MQ_JOBS" -lt "$jobs" ]; then
    jobs=$MQ_JOBS
  fi
  echo "$jobs"
}

# Turns the build's output into one updating line with the percentage done;
# whatever else it says (warnings, errors) is shown as it comes.
mq_show_progress() {
  local label=$1 line shown=0 percent=""
  while IFS= read -r line; do
    if [[ $line =~ ^\[\ *([0-9]+)%\] ]]; then
      [ $shown = 1 ] && [ "${BASH_REMATCH[1]}" = "$percent" ] && continue
      percent=${BASH_REMATCH[1]}
      printf '\r%s: %3d%%' "$label" "$percent"
      shown=1
    elif [[ $line != "-- "* ]]; then
      [ $shown = 1 ] && printf '\r\033[K'
      printf '%s\n' "$line"
      shown=0
    fi
  done
  [ $shown = 1 ] && printf '\r%s: done\033[K\n' "$label"
  return 0
}

# How ./test and the UI fuzzer's campaign configure the sanitized build.
MQ_SANITIZED_OPTIONS=(-DMQ_TESTS=ON -DMQ_SANITIZE=ON -DMQ_BENCH=OFF -DMQ_FUZZ=ON
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)

# mq_configure DIR [cmake options...]: configures DIR with the options, again
# where it was configured before, so that they hold whoever configured it first.
mq_configure() {
  local dir=$1
  shift
  [ -f "$dir/CMakeCache.txt" ] || echo "Building $dir for the first time."
  cmake -S "$MQ_ROOT" -B "$dir" "$@" >/dev/null
}

# mq_build DIR [target...]: builds the targets (all without one), showing the
# progress: one updating line on a terminal, CMake's own lines otherwise.
mq_build() {
  local dir=$1 targets=()
  shift
  [ $# -gt 0 ] && targets=(--target "$@")
  if [ -t 1 ]; then
    cmake --build "$dir" -j"$(mq_jobs)" "${targets[@]}" 2>&1 | mq_show_progress "Building $dir"
  else
    cmake --build "$dir" -j"$(mq_jobs)" "${targets[@]}" 2>&1 | grep -v '^-- '
  fi
  return "${PIPESTATUS[0]}"
}
