#!/usr/bin/env bash
# Instructions per request of the two servers of the serving benchmark, counted by
# valgrind's callgrind: repeatable where timings are not (a busy machine). Each server
# runs under callgrind, gets a warm-up (dumped apart), answers a fixed number of
# keep-alive requests from one client and is dumped again; the count covers every thread
# of the process (user space only: the kernel's share of a request is not counted).
# libmicrohttpd's own memset of each connection's memory pool counts one instruction per
# byte here, about 49000 per request for both servers. Needs valgrind and python3.
# Usage: bench/serve-count.sh [build folder] [requests] [path] [callgrind output folder]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/bench}"
requests="${2:-2000}"
path="${3:-/hello}"
out="${4:-$(mktemp -d)}"
mkdir -p "$out"

# Sends `count` requests like wrk's on one connection, each after the previous answer.
client() {
  python3 - "$1" "$2" "$path" <<'EOF'
import socket, sys
port, count, path = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
request = f"GET {path} HTTP/1.1\r\nHost: 127.0.0.1:{port}\r\n\r\n".encode()
def receive(connection):
    data = connection.recv(65536)
    if not data:
        sys.exit("the server closed the connection")
    return data
with socket.create_connection(("127.0.0.1", port)) as connection:
    pending = b""
    for _ in range(count):
        connection.sendall(request)
        while b"\r\n\r\n" not in pending:
            pending += receive(connection)
        head, _, pending = pending.partition(b"\r\n\r\n")
        length = next((int(line.split(b":", 1)[1]) for line in head.split(b"\r\n")
                       if line.lower().startswith(b"content-length:")), 0)
        while len(pending) < length:
            pending += receive(connection)
        pending = pending[length:]
EOF
}

# "<instructions per request>" of one server program given its port.
count() {
  local program="$1" port="$2" name="$3"
  valgrind --tool=callgrind --callgrind-out-file="$out/$name.%p" "$build/bench/$program" "$port" \
    >/dev/null 2>"$out/$name.log" &
  local pid=$!
  for _ in $(seq 100); do
    (echo >"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
    sleep 0.2
  done
  client "$port" 200
  callgrind_control --dump=warm-up "$pid" >/dev/null 2>&1
  client "$port" "$requests"
  callgrind_control --dump="$name" "$pid" >/dev/null 2>&1
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  local total
  total=$(grep -l "^desc: Trigger: dump $name\$" "$out/$name.$pid".* | xargs grep -h '^summary:' | awk '{ print $2 }')
  echo $((total / requests))
}

bare=$(count serve-bare 18083 bare)
app=$(count serve-app 18082 app)
printf '%-36s %12s\n' "server ($requests requests of $path)" "instr/req"
printf '%-36s %12s\n' "bare libmicrohttpd" "$bare"
printf '%-36s %12s\n' "framework" "$app"
awk -v a="$app" -v b="$bare" 'BEGIN { printf "framework - bare: %d instructions per request\n", a - b }'
echo "callgrind profiles: $out"
