#!/bin/sh
# run_fuzzer.sh FUZZER SEEDS WORKDIR SECONDS: a bounded run on a scratch copy of the seeds;
# a finding is kept beside it as WORKDIR-crash-*, -leak-*, -timeout-* or -oom-*.
set -eu
fuzzer=$1 seeds=$2 work=$3 seconds=$4
rm -rf "$work" && mkdir -p "$work"
[ -d "$seeds" ] && cp "$seeds"/* "$work"/ 2>/dev/null || true
exec "$fuzzer" -artifact_prefix="$work-" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 "$work"
