#!/usr/bin/env bash
# The serving benchmark: starts the framework's application and the bare libmicrohttpd
# program built in the same run, drives each with wrk for a fixed time and prints
# requests per second and the 99th percentile latency, with the framework's share of
# the bare server's rate. The bare program runs twice: polling with epoll as the
# framework does (the baseline of the share), and with select() as both did before.
# They are measured in alternating rounds and each reported by its median round, since
# other work on the machine moves single runs a lot.
# Usage: bench/serve.sh [build folder] [seconds per run] [connections] [rounds]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/bench}"
seconds="${2:-10}"
connections="${3:-32}"
rounds="${4:-5}"
threads=2

app_port=18080
bare_port=18081
select_port=18084
"$build/bench/serve-app" "$app_port" 2>/dev/null &
app=$!
"$build/bench/serve-bare" "$bare_port" epoll &
bare=$!
"$build/bench/serve-bare" "$select_port" select &
bare_select=$!
trap 'kill $app $bare $bare_select 2>/dev/null || true' EXIT
sleep 1

# "<requests per second> <p99 latency>" of one wrk run.
measure() {
  wrk -t"$threads" -c"$1" -d"${seconds}s" --latency "$2" |
    awk '/Requests\/sec/ { rps = $2 } /^ +99%/ { p99 = $2 } END { print rps, p99 }'
}

# wrk warms each server up first, then measures.
wrk -t1 -c4 -d2s "http://127.0.0.1:$app_port/hello" >/dev/null
wrk -t1 -c4 -d2s "http://127.0.0.1:$bare_port/hello" >/dev/null
wrk -t1 -c4 -d2s "http://127.0.0.1:$select_port/hello" >/dev/null

# The median line (by requests per second) of "<rps> <p99>" lines.
median() { sort -n | awk '{ line[NR] = $0 } END { print line[int((NR + 1) / 2)] }'; }

bare_runs=""
select_runs=""
app_runs=""
for _ in $(seq "$rounds"); do
  bare_runs+="$(measure "$connections" "http://127.0.0.1:$bare_port/hello")"$'\n'
  select_runs+="$(measure "$connections" "http://127.0.0.1:$select_port/hello")"$'\n'
  app_runs+="$(measure "$connections" "http://127.0.0.1:$app_port/hello")"$'\n'
done
read -r bare_rps bare_p99 < <(printf '%s' "$bare_runs" | median)
read -r select_rps select_p99 < <(printf '%s' "$select_runs" | median)
read -r app_rps app_p99 < <(printf '%s' "$app_runs" | median)
read -r stream_rps stream_p99 < <(measure 8 "http://127.0.0.1:$app_port/stream")

printf '%-32s %14s %10s\n' "server (wrk -t$threads, median of $rounds)" "requests/s" "p99"
printf '%-32s %14s %10s\n' "bare libmicrohttpd, 13 bytes" "$bare_rps" "$bare_p99"
printf '%-32s %14s %10s\n' "bare, select(), 13 bytes" "$select_rps" "$select_p99"
printf '%-32s %14s %10s\n' "framework, 13 bytes" "$app_rps" "$app_p99"
printf '%-32s %14s %10s\n' "framework, 1 MiB streamed (-c8)" "$stream_rps" "$stream_p99"
awk -v a="$app_rps" -v b="$bare_rps" 'BEGIN { printf "framework / bare: %.0f%%\n", 100 * a / b }'
