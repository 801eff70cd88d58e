#!/usr/bin/env bash
# Builds the fuzz preset (clang, libFuzzer, AddressSanitizer and UBSan) and runs every fuzz target
# for SECONDS each (default 60) from its seed corpus in tests/fuzz/corpus/<target>. A crash, a
# sanitizer report, an input slower than a second or a run past 256 MB fails the script; the input
# is kept in build/fuzz/findings/<target>/.
#
#   tools/fuzz.sh [SECONDS] [TARGET...]      e.g. tools/fuzz.sh 600 fuzz_deal_pbn
#   tools/fuzz.sh --long [TARGET...]         one hour shared among the targets, corpus kept
#
# The inputs the fuzzers add go to build/fuzz/corpus/<target>, which later runs start from too.
# A long run then merges what its fuzzers found into the seed corpus tests/fuzz/corpus/<target>
# (only inputs that reach new paths), to be committed: every later run, the short one of CI
# included, starts from there.
# With MARVOLT_BUILD_LOCK set to a lock file, the build waits for that lock (a shared machine).
set -euo pipefail
cd "$(dirname "$0")/.."
long=0
if [ "${1:-}" = "--long" ]; then
  long=1
  shift
  seconds=0  # set below, once the targets are known
else
  seconds=${1:-60}
  shift || true
fi
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true

echo "==> Configuring and building the fuzz targets (build/fuzz)"
start=$(date +%s)
lock=()
[ -n "${MARVOLT_BUILD_LOCK:-}" ] && lock=(flock "$MARVOLT_BUILD_LOCK")
"${lock[@]}" cmake --preset fuzz >/dev/null
"${lock[@]}" cmake --build --preset fuzz -j2
echo "==> Built in $(( $(date +%s) - start )) s"

if [ $# -gt 0 ]; then
  targets=("$@")
else
  mapfile -t targets < <(cd tests/fuzz && ls fuzz_*.cpp | sed 's/\.cpp$//')
fi
if [ "$long" = 1 ]; then
  seconds=$(( 3600 / ${#targets[@]} ))
  [ "$seconds" -lt 60 ] && seconds=60
fi
# A small quarantine keeps the sanitizer's own memory out of the 256 MB the program may use.
export ASAN_OPTIONS="quarantine_size_mb=16:detect_leaks=1:allocator_may_return_null=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

failed=()
for t in "${targets[@]}"; do
  name=${t#fuzz_}
  seeds=tests/fuzz/corpus/$name
  work=build/fuzz/corpus/$name
  findings=build/fuzz/findings/$name
  mkdir -p "$work" "$findings"
  args=(-max_total_time="$seconds" -timeout=1 -rss_limit_mb=256 -print_final_stats=1
        -artifact_prefix="$findings/")
  [ -f "tests/fuzz/$name.dict" ] && args+=(-dict="tests/fuzz/$name.dict")
  echo "==> $t for $seconds s"
  log=build/fuzz/$name.log
  mkdir -p "$seeds"
  if build/fuzz/"$t" "${args[@]}" "$work" "$seeds" >"$log" 2>&1; then
    echo "    $(grep -E '^stat::number_of_executed_units' "$log" | awk '{print $2}') inputs, no finding"
    if [ "$long" = 1 ]; then
      before=$(ls "$seeds" | wc -l)
      build/fuzz/"$t" -merge=1 -timeout=1 -rss_limit_mb=256 "$seeds" "$work" >>"$log" 2>&1
      echo "    seed corpus $seeds: $before -> $(ls "$seeds" | wc -l) inputs"
    fi
  else
    failed+=("$t")
    grep -E 'ERROR|SUMMARY|FUZZ CHECK|runtime error|Test unit written' "$log" | head -20 | sed 's/^/    /'
    echo "    the whole report: $log"
  fi
done

passed=$(( ${#targets[@]} - ${#failed[@]} ))
if [ ${#failed[@]} -gt 0 ]; then
  echo "==> Findings in: ${failed[*]}"
  echo "fuzz: $passed passed, ${#failed[@]} failed"
  exit 1
fi
echo "==> Every fuzz target ran $seconds s without a finding"
echo "fuzz: $passed passed, 0 failed"
