#!/usr/bin/env bash
# Fuzzes every reader of outside input with libFuzzer for SECONDS each
# (default 60). Builds the fuzz targets with clang in build-fuzz; new
# interesting inputs go to build-fuzz/fuzz-scratch/<reader>, and every input
# that crashed is copied into tests/fuzz/corpus/<reader>/ so the test suite
# replays it from then on. Exits non-zero when a target crashed.
#
#   scripts/fuzz.sh [SECONDS] [READER...]
set -euo pipefail

seconds="${1:-60}"
shift || true
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-fuzz"
all_readers=(rtf language_file alias_file local_settings nested_join report_layout)
readers=("${all_readers[@]}")
if [ "$#" -gt 0 ]; then readers=("$@"); fi
llvm=16

# The sanitizer and fuzzer runtimes clang links come with libclang-rt.
packages=("clang-$llvm" "libfuzzer-$llvm-dev" "libclang-rt-$llvm-dev")
if ! dpkg -s "${packages[@]}" >/dev/null 2>&1; then
  sudo_cmd=""
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd="sudo"; fi
  $sudo_cmd apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y --no-install-recommends "${packages[@]}"
fi

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER="clang-$llvm" -DCMAKE_CXX_COMPILER="clang++-$llvm" \
  -DTORVEL_FUZZ=ON -DTORVEL_BUILD_BENCH=OFF -DTORVEL_SANITIZE=OFF
targets=()
for reader in "${readers[@]}"; do targets+=(--target "fuzz_$reader"); done
cmake --build "$build" -j2 "${targets[@]}"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
failed=()
for reader in "${readers[@]}"; do
  corpus="$root/tests/fuzz/corpus/$reader"
  scratch="$build/fuzz-scratch/$reader"
  artifacts="$build/fuzz-artifacts/$reader"
  mkdir -p "$scratch" "$artifacts"
  echo "== fuzzing $reader for ${seconds}s"
  # The scratch folder comes first: libFuzzer writes what it finds there and
  # only reads the seed corpus.
  if ! "$build/tests/fuzz/fuzz_$reader" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
        -max_len=65536 -artifact_prefix="$artifacts/" "$scratch" "$corpus"; then
    failed+=("$reader")
  fi
  for artifact in "$artifacts"/crash-* "$artifacts"/timeout-* "$artifacts"/oom-* "$artifacts"/leak-*; do
    [ -e "$artifact" ] || continue
    cp "$artifact" "$corpus/$(basename "$artifact")"
    echo "kept $corpus/$(basename "$artifact")"
  done
done

if [ "${#failed[@]}" -gt 0 ]; then
  echo "fuzzing found faults in: ${failed[*]}" >&2
  exit 1
fi
echo "fuzzing found no fault"
