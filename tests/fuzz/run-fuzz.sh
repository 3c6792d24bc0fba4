#!/usr/bin/env bash
# One fuzz run, failing on any finding (crash, sanitizer report, leak, an
# allocation over 64 MiB, a hang).
#   run-fuzz.sh <fuzzer> <seed dir> <work dir> [libFuzzer flag...]
# Runs BLOKFALL_FUZZ_SECONDS seconds (30 when unset); what it learns stays in
# <work dir>/corpus for the next run, and a failing input in <work dir>/findings.
set -euo pipefail
fuzzer=$1
seeds=$2
work=$3
shift 3
seconds=${BLOKFALL_FUZZ_SECONDS:-30}
rm -rf "$work/tmp"
mkdir -p "$work/corpus" "$work/findings" "$work/tmp"
# The loaders' bound is on each allocation (-malloc_limit_mb). The whole
# process, fuzzer corpus and sanitizer shadow included, gets room of its own:
# at 64 MiB it ran out now and then with no loader at fault.
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=1:malloc_context_size=10:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export TMPDIR=$work/tmp
exec "$fuzzer" -max_total_time="$seconds" -rss_limit_mb=512 -malloc_limit_mb=64 -timeout=10 \
    -max_len=16384 -print_final_stats=1 -artifact_prefix="$work/findings/" \
    "$@" "$work/corpus" "$seeds"
