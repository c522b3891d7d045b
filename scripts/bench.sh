#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks with optimisation and runs them, then
# the serving benchmark (bench/serve.sh). Extra arguments go to every benchmark program
# (--benchmark_filter=…).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
# The serving benchmark drives the servers with wrk; nothing else needs it.
QUORVALE_PACKAGES+=(wrk)
quorvale_install_missing

build=build/bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DQUORVALE_BENCHMARKS=ON
cmake --build "$build" --parallel "$(nproc)"
for program in "$build"/bench/*-bench; do
  "$program" "$@"
done
bench/serve.sh "$build"
bench/website.sh "$build"
