#!/usr/bin/env bash
# Starts the backend on a temporary folder and a free loopback port, runs the benchmark
# against it, and stops it. Usage: run-bench.sh <build dir> [seconds per measurement]
set -euo pipefail
build=${1:-build}
bin="$build/bin"
data=$(mktemp -d /tmp/mizanet-olcum.XXXXXX)
port=$(node -e 'const s=require("net").createServer().listen(0,"127.0.0.1",()=>{console.log(s.address().port);s.close()})')
pid=
cleanup() {
  if [[ -n "$pid" ]] && kill -0 "$pid" 2>/dev/null; then kill -TERM "$pid"; wait "$pid" || true; fi
  rm -rf "$data"
}
trap cleanup EXIT
MIZANET_DATA="$data/veri" MIZANET_PORT="$port" MIZANET_AUTOCONFIRM=1 "$bin/mizanet-backend" >"$data/out" 2>"$data/err" &
pid=$!
for _ in $(seq 600); do grep -q "hazır" "$data/out" 2>/dev/null && break; sleep 0.1; done
BENCH_PORT=$port BENCH_KEY=$(sed -E 's/.*genel anahtar: ([^ ]+).*/\1/' "$data/out") \
  BENCH_SOCKET_DIR="$data/veri/pg/run" BENCH_SECONDS=${2:-10} "$bin/mizanet-backend-bench"
