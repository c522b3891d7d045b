#!/usr/bin/env bash
# Installs what is missing, makes a release build and starts the website on the given
# port (8080 by default).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
quorvale_install_missing

port="${1:-8080}"
build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
cmake --build "$build" --parallel "$(nproc)"
website="$build/website/velt-website"
if [ ! -x "$website" ]; then
  echo "Built the libraries; the website (velt-website) does not exist yet, so there is nothing to run."
  exit 0
fi
exec "$website" "$port"
