#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer (and AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for the given number of seconds (60 by
# default), starting from the committed regression corpus. Afterwards the inputs that
# add coverage are merged, minimised, back into that corpus, which the ordinary tests
# replay. Extra arguments go to every fuzzer run (-jobs=2, -workers=2, …).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
QUORVALE_PACKAGES+=("${QUORVALE_FUZZ_PACKAGES[@]}")
quorvale_install_missing

seconds="${1:-60}"
shift || true
build=build/fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
  -DQUORVALE_FUZZ=ON
cmake --build "$build" --parallel "${QUORVALE_JOBS:-3}" --target form-data-fuzzer request-target-fuzzer

for target in form-data request-target; do
  corpus="http/tests/corpus/$target"
  work="$build/corpus/$target"
  mkdir -p "$corpus" "$work"
  echo "== $target: ${seconds}s"
  "$build/http/fuzz/$target-fuzzer" -max_total_time="$seconds" -print_final_stats=1 "$@" "$work" "$corpus"
  # Keep only inputs that reach new edges (hit counts aside), so that the committed
  # corpus stays at tens of small files.
  merged="$build/corpus/$target-merged"
  rm -rf "$merged" && mkdir -p "$merged"
  "$build/http/fuzz/$target-fuzzer" -merge=1 -use_counters=0 "$merged" "$corpus" "$work"
  rm -f "$corpus"/* && cp "$merged"/* "$corpus"/
  echo "== $target: $(ls "$corpus" | wc -l) inputs in $corpus"
done
