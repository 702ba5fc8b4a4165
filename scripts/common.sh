# Shared by the scripts: package installation and configuration.
# Sourced, not run.

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)

packages="g++ cmake ninja-build pkg-config zlib1g-dev libdeflate-dev libssl-dev rapidjson-dev libgtest-dev libgmock-dev libbenchmark-dev libicu-dev"

# In the packages line but needed only to build the tests and benchmarks
# (ICU is linked by the collation benchmarks alone).
test_only_packages="libgtest-dev libgmock-dev libbenchmark-dev libicu-dev"

# install_packages [--product] [extra packages...]: installs whichever of the
# Debian packages are missing (needs root the first time). --product leaves
# out the test-only ones.
install_packages() {
  local wanted=$packages
  if [ "${1:-}" = "--product" ]; then
    shift
    local p
    wanted=""
    for p in $packages; do
      case " $test_only_packages " in *" $p "*) ;; *) wanted="$wanted $p" ;; esac
    done
  fi
  local missing="" p
  for p in $wanted "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
  done
  [ -z "$missing" ] && return 0
  echo "Installing:$missing" >&2
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq >&2
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq $missing >&2
}

# configure DIR [cmake options...]: configures DIR, and configures it afresh
# when the options (or the compilers in CC and CXX) differ from those it was
# configured with: cmake keeps cached options, so a changed or dropped one
# would otherwise be ignored.
configure() {
  local dir=$1; shift
  local stamp="$dir/trimwell-configure-options"
  local wanted
  wanted=$(printf '%s\n' "CC=${CC:-}" "CXX=${CXX:-}" "$@")
  if [ -f "$dir/build.ninja" ] && [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$wanted" ]; then
    return 0
  fi
  rm -f "$dir/CMakeCache.txt"
  cmake -S "$top" -B "$dir" -G Ninja "$@" >&2
  printf '%s\n' "$wanted" > "$stamp"
}

# configure_and_build DIR [cmake options...]: configures as above, then
# builds what changed.
configure_and_build() {
  local dir=$1; shift
  configure "$dir" "$@"
  cmake --build "$dir" -j "$jobs" >&2
}
