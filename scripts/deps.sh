# Sourced by the other scripts: installs the Debian packages the project needs that
# are missing. Runs apt-get update once, and only when something must be installed.

QUORVALE_PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache
  libglib2.0-dev libmicrohttpd-dev zlib1g-dev libbrotli-dev libzstd-dev libxml2-dev libjson-glib-dev
  libgtest-dev libgmock-dev libbenchmark-dev librange-v3-dev libcurl4-openssl-dev
)

# The fuzzers' compiler: clang with libFuzzer, installed by scripts/fuzz.sh only.
QUORVALE_FUZZ_PACKAGES=(clang libclang-rt-14-dev)

# The browser test's browser, installed by scripts/test.sh only: Chromium from Debian,
# driven by playwright-core, which downloads no browser of its own, and the colour emoji
# font, so the screenshots show the pages' emoji as a visitor sees them.
QUORVALE_BROWSER_PACKAGES=(chromium fonts-noto-color-emoji)

quorvale_install_missing() {
  local missing=()
  for package in "${QUORVALE_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing missing packages: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
