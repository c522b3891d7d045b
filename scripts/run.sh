#!/usr/bin/env bash
# Installs what is missing, makes a release build and starts the website on the given
# port (8080 by default), in the foreground until Ctrl+C. Open http://localhost:8080/.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
quorvale_install_missing

port="${1:-8080}"
build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
cmake --build "$build" --parallel "$(nproc)" --target velt-website
exec "$build/website/velt-website" "$port"
