# Shared by scripts/run and scripts/test: package installation and configuration.
# Sourced, not run.

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)

packages="g++ cmake ninja-build pkg-config zlib1g-dev libssl-dev rapidjson-dev libgtest-dev libgmock-dev libbenchmark-dev libicu-dev"

# Installs whichever of the Debian packages are missing (needs root the first time).
install_packages() {
  local missing="" p
  for p in $packages "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
  done
  [ -z "$missing" ] && return 0
  echo "Installing:$missing" >&2
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq >&2
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq $missing >&2
}

# configure_and_build DIR [cmake options...]: configures once, then builds what changed.
configure_and_build() {
  local dir=$1; shift
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$top" -B "$dir" -G Ninja "$@" >&2
  fi
  cmake --build "$dir" -j "$jobs" >&2
}
