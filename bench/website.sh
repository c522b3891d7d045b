#!/usr/bin/env bash
# The website's serving benchmark: starts the release velt-website and the bare
# libmicrohttpd program built in the same run, drives each with wrk for a fixed time and
# prints requests per second and the 99th percentile latency of the stylesheet, the home
# page (without Accept-Encoding, and with what a browser sends, which brotli answers) and
# a demo action beside the bare server, each the median of alternating rounds. Then the
# site's resident memory before and after at least 100,000 more requests.
# Usage: bench/website.sh [build folder] [seconds per run] [connections] [rounds]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/bench}"
seconds="${2:-10}"
connections="${3:-32}"
rounds="${4:-3}"
threads=2

site_port=18090
bare_port=18091
"$build/website/velt-website" "$site_port" >/dev/null 2>&1 &
site=$!
"$build/bench/serve-bare" "$bare_port" &
bare=$!
trap 'kill $site $bare 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  curl -sf -o /dev/null "http://127.0.0.1:$site_port/" && break
  sleep 0.1
done

site_url="http://127.0.0.1:$site_port"
# The counter's Increment, the heaviest action: it answers with the whole demo page.
action=$(curl -sf "$site_url/demo" | grep -o 'hx-get="/_velt/com/[^"]*/Increment"' | head -1 | cut -d'"' -f2)
[ -n "$action" ] || { echo "no Increment action on /demo" >&2; exit 1; }

rss_kib() { awk '/^VmRSS/ { print $2 }' "/proc/$site/status"; }

# "<requests per second> <p99 latency> <requests>" of one wrk run of a URL, with an
# Accept-Encoding header after a space when one is given (it may hold spaces itself).
measure() {
  local url="${1%% *}" coding="${1#* }" header=()
  [ "$coding" != "$1" ] && header=(-H "Accept-Encoding: $coding")
  wrk -t"$threads" -c"$connections" -d"${seconds}s" --latency "${header[@]}" "$url" |
    awk '/Requests\/sec/ { rps = $2 } /^ +99%/ { p99 = $2 } / requests in / { n = $1 } END { print rps, p99, n }'
}

# The median line (by requests per second).
median() { sort -n | awk '{ line[NR] = $0 } END { print line[int((NR + 1) / 2)] }'; }

targets=("bare|http://127.0.0.1:$bare_port/hello" "stylesheet|$site_url/styles/main.css"
         "stylesheet-br|$site_url/styles/main.css br" "home|$site_url/"
         "home-br|$site_url/ gzip, deflate, br, zstd" "action|$site_url$action")
for target in "${targets[@]}"; do url="${target#*|}"; wrk -t1 -c4 -d2s "${url%% *}" >/dev/null; done

declare -A runs
for _ in $(seq "$rounds"); do
  for target in "${targets[@]}"; do
    runs[${target%%|*}]+="$(measure "${target#*|}")"$'\n'
  done
done

printf '%-38s %12s %10s %8s\n' "wrk -t$threads -c$connections ${seconds}s, median of $rounds" "requests/s" "p99" "of bare"
read -r bare_rps bare_p99 _ < <(printf '%s' "${runs[bare]}" | median)
printf '%-38s %12s %10s %8s\n' "bare libmicrohttpd, 13 bytes" "$bare_rps" "$bare_p99" "100%"
for name in stylesheet stylesheet-br home home-br action; do
  read -r rps p99 _ < <(printf '%s' "${runs[$name]}" | median)
  case $name in
    stylesheet) label="/styles/main.css (identity)" ;;
    stylesheet-br) label="/styles/main.css (br)" ;;
    home) label="/ (home page, rendered)" ;;
    home-br) label="/ (br, as a browser asks)" ;;
    action) label="demo Increment action" ;;
  esac
  printf '%-38s %12s %10s %8s\n' "$label" "$rps" "$p99" "$(awk -v a="$rps" -v b="$bare_rps" 'BEGIN { printf "%.0f%%", 100 * a / b }')"
done
read -r home_rps _ < <(printf '%s' "${runs[home]}" | median)
read -r home_br_rps _ < <(printf '%s' "${runs[home-br]}" | median)
echo "home page with br: $(awk -v a="$home_br_rps" -v b="$home_rps" 'BEGIN { printf "%.0f%%", 100 * a / b }') of its requests/s without"

# Memory: the pages, the action and the stylesheet in turn until 100,000 requests more.
before=$(rss_kib)
served=0
while [ "$served" -lt 100000 ]; do
  for target in "${targets[@]:1}"; do
    read -r _ _ n < <(measure "${target#*|}")
    served=$((served + n))
  done
done
after=$(rss_kib)
echo "resident memory: ${before} KiB before, ${after} KiB after ${served} more requests"
