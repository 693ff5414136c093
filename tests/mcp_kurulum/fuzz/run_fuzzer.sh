#!/bin/sh
# Builds the settings editors' fuzz target with clang (libFuzzer, address and
# undefined-behaviour sanitizers) into the build folder and runs it for a
# bounded time from the committed seeds. The editors are compiled as one
# translation unit: the JSON library's templates then compile once, which
# keeps a fresh run well inside a minute.
#   run_fuzzer.sh <src folder> <this folder> <output folder> <seconds>
set -eu
src_dir=$1
fuzz_dir=$2
out_dir=$3
seconds=$4

binary=$out_dir/editors_fuzzer
unity=$out_dir/editors_fuzzer_all.cpp
mkdir -p "$out_dir/corpus"

stale=$(find "$src_dir/mcp_kurulum" "$fuzz_dir/editors_fuzzer.cpp" -newer "$binary" \
  -name '*.[ch]*' 2>/dev/null | head -n 1 || true)
if [ ! -x "$binary" ] || [ -n "$stale" ]; then
  : > "$unity"
  for name in entry_forms json_comments json_config json_entry json_parse_error pretty_json \
      system_error text_file toml_table utf8 write_config; do
    echo "#include \"$src_dir/mcp_kurulum/$name.cpp\"" >> "$unity"
  done
  echo "#include \"$fuzz_dir/editors_fuzzer.cpp\"" >> "$unity"
  ${CLANGXX:-clang++} -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined \
    -fno-sanitize-recover=undefined -I"$src_dir" "$unity" -o "$binary"
fi

exec "$binary" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
  -artifact_prefix="$out_dir/" -dict="$fuzz_dir/editors.dict" \
  "$out_dir/corpus" "$fuzz_dir/corpus"
