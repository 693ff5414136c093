#!/bin/sh
# Builds the updater's parser fuzz target with clang (libFuzzer, address and undefined-behaviour
# sanitizers) into the build folder and runs it for a bounded time from the committed seeds.
#   run_fuzzer.sh <src folder> <this folder> <output folder> <seconds>
set -eu
src_dir=$1
fuzz_dir=$2
out_dir=$3
seconds=$4

binary=$out_dir/parsers_fuzzer
unity=$out_dir/parsers_fuzzer_all.cpp
mkdir -p "$out_dir/corpus"

stale=$(find "$src_dir/updater" "$fuzz_dir/parsers_fuzzer.cpp" -newer "$binary" -name '*.[ch]*' 2>/dev/null |
  head -n 1 || true)
if [ ! -x "$binary" ] || [ -n "$stale" ]; then
  : > "$unity"
  for name in archive_entries manifest minisign unpack version; do
    echo "#include \"$src_dir/updater/$name.cpp\"" >> "$unity"
  done
  echo "#include \"$fuzz_dir/parsers_fuzzer.cpp\"" >> "$unity"
  ${CLANGXX:-clang++} -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined \
    -fno-sanitize-recover=undefined -I"$src_dir" "$unity" -o "$binary" -lsodium -larchive
fi

exec "$binary" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
  -artifact_prefix="$out_dir/" "$out_dir/corpus" "$fuzz_dir/corpus"
