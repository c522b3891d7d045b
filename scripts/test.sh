#!/usr/bin/env bash
# Installs what is missing, builds every library and test with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs all tests, then the website's browser test in
# Chromium. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
QUORVALE_PACKAGES+=("${QUORVALE_BROWSER_PACKAGES[@]}")
command -v npm >/dev/null || QUORVALE_PACKAGES+=(npm)
quorvale_install_missing

# playwright-core, as the lock file pins it; it downloads no browser.
browser_test=website/tests/browser
if [ ! -d "$browser_test/node_modules/playwright-core" ]; then
  (cd "$browser_test" && npm ci --no-audit --no-fund)
fi

build=build/test
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUORVALE_SANITIZE=ON -DBUILD_TESTING=ON
cmake --build "$build" --parallel "$(nproc)"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --label-exclude browser
ctest --test-dir "$build" --output-on-failure --label-regex browser
