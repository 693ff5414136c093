#!/usr/bin/env bash
# Starts the given backend binary on a temporary data folder and a free loopback port, runs the
# Node tests of the given folder (default integration/) against it, and stops it again.
set -euo pipefail
binary=$1
suite=${2:-integration}
here=$(cd "$(dirname "$0")" && pwd)
if [[ ! -d "$here/node_modules/@supabase/supabase-js" ]]; then
  echo "backend/tests/node_modules eksik: önce scripts/setup çalıştırın." >&2
  exit 1
fi

data=$(mktemp -d /tmp/mizanet-test.XXXXXX)
port=$(node -e 'const s=require("net").createServer().listen(0,"127.0.0.1",()=>{console.log(s.address().port);s.close()})')
out="$data.out"
pid=
cleanup() {
  if [[ -n "$pid" ]] && kill -0 "$pid" 2>/dev/null; then
    kill -TERM "$pid"
    wait "$pid" || true
  fi
  rm -rf "$data" "$out"
}
trap cleanup EXIT

MIZANET_DATA="$data" MIZANET_PORT="$port" MIZANET_TEST_FUNCTIONS=1 "$binary" >"$out" 2>"$data.err" &
pid=$!
for _ in $(seq 1200); do
  grep -q "hazır" "$out" 2>/dev/null && break
  kill -0 "$pid" 2>/dev/null || { cat "$data.err" >&2; exit 1; }
  sleep 0.1
done
line=$(grep "hazır" "$out") || { echo "arka uç 120 saniyede hazır olmadı" >&2; cat "$data.err" >&2; exit 1; }

export MIZANET_URL=$(sed -E 's/.*hazır: ([^ ]+) .*/\1/' <<<"$line")
export MIZANET_ANON_KEY=$(sed -E 's/.*genel anahtar: ([^ ]+).*/\1/' <<<"$line")
export MIZANET_DATA="$data"
export MIZANET_BACKEND_BIN="$binary"
cd "$here"
status=0
node --test --test-concurrency=1 "$suite/" || status=$?
rm -f "$data.err"
exit $status
