#!/usr/bin/env bash
# Times the editor engine against vim, grep and sed on a generated C source of a million lines
# and prints the figures side by side with their ratios and goals. For developers: no test
# runs it, and it takes a few minutes.
#
# usage: bench/compare.sh [-r RUNS] [-d DIR]
#   -r RUNS  timed runs of each whole process, of which the median is shown (default 5)
#   -d DIR   keeps the source and the outputs in DIR and reuses the source on the next call
#            (default: a temporary folder, removed at the end)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
runs=5
dir=""
while getopts "r:d:h" opt; do
    case $opt in
    r) runs=$OPTARG ;;
    d) dir=$OPTARG ;;
    *) sed -n '2,9s/^# \{0,1\}//p' "${BASH_SOURCE[0]}"; exit 2 ;;
    esac
done
[[ $runs =~ ^[1-9][0-9]*$ ]] || { echo "compare.sh: RUNS must be a positive number" >&2; exit 2; }

die() { echo "compare.sh: $*" >&2; exit 1; }

# ---- Build and tools

cd "$root"
cmake --preset release >/dev/null
cmake --build --preset release
bin=$root/build/release/bench
for p in gen_c_file engine_bench tavo_bench_cli; do
    [ -x "$bin/$p" ] || die "$bin/$p was not built: it needs Google Benchmark" \
        "(libbenchmark-dev), which scripts/setup-deps.sh installs"
done
for p in vim grep sed; do
    command -v "$p" >/dev/null || die "$p is missing: scripts/setup-deps.sh installs it"
done

# ---- The source

if [ -n "$dir" ]; then
    mkdir -p "$dir"
    work=$(cd "$dir" && pwd)
else
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
fi
src=$work/big.c
if [ -s "$src" ] && [ "$(wc -l <"$src")" -eq 1000000 ]; then
    echo "reusing $src"
else
    "$bin/gen_c_file" "$src"
fi
bytes=$(wc -c <"$src")
# A swap file left by an interrupted vim would make vim stop and ask.
rm -f "$work"/.big.c.sw?
# Every read below comes from the page cache, for the editor and the peers alike.
cat "$src" >/dev/null

# ---- Measuring

# Runs a command once unmeasured, then RUNS times, and prints the median wall time in seconds.
median_seconds() {
    "$@" >/dev/null 2>&1 || die "failed: $*"
    local times=() t0 t1
    for ((i = 0; i < runs; i++)); do
        t0=$(date +%s%N)
        "$@" >/dev/null 2>&1 || die "failed: $*"
        t1=$(date +%s%N)
        times+=($((t1 - t0)))
    done
    printf '%s\n' "${times[@]}" | sort -n |
        awk '{ t[NR] = $1 } END { printf "%.4f\n", t[int((NR + 1) / 2)] / 1e9 }'
}

# grep -c finds nothing in the source on purpose, and says so with status 1.
grep_count() { grep -c "$@" || [ $? -eq 1 ]; }
sed_replace() { sed 's/counter_x/counter_y/g' "$src" >"$work/sed_out.c"; }
vim_read() { vim -u NONE -es +q "$src"; }
vim_replace() { vim -u NONE -es '+%s/counter_x/counter_y/g' "+wq! $work/vim_out.c" "$src"; }

# The peak resident memory of a command in bytes, where GNU time is there to tell it.
peak_bytes() {
    [ -x /usr/bin/time ] || { echo ""; return; }
    /usr/bin/time -f '%M' -o "$work/peak.txt" "$@" >/dev/null 2>&1 || die "failed: $*"
    echo $(($(tail -1 "$work/peak.txt") * 1024))
}

# A figure of the Google Benchmark run: the median of the named benchmark, in seconds. The
# JSON output has one "key": value pair a line, in the order name, real_time, time_unit.
bench_seconds() {
    awk -v name="$1_median" '
        /"name":/ { n = $2; gsub(/[",]/, "", n) }
        /"real_time":/ { t = $2; sub(/,$/, "", t) }
        /"time_unit":/ && n == name {
            u = $2; gsub(/[",]/, "", u)
            f = u == "ns" ? 1e-9 : u == "us" ? 1e-6 : u == "ms" ? 1e-3 : 1
            printf "%.9f\n", t * f
        }' "$work/engine.json"
}

# A "name value" line of what tavo_bench_cli printed.
cli_value() { awk -v name="$1" '$1 == name { print $2 }' "$2"; }

echo "engine benchmarks (Google Benchmark, 3 repetitions) ..."
"$bin/engine_bench" --file="$src" --benchmark_repetitions=3 \
    --benchmark_report_aggregates_only=true --benchmark_format=json \
    >"$work/engine.json" 2>"$work/engine.err" ||
    { cat "$work/engine.err" >&2; die "engine_bench failed"; }
if grep -q '"error_occurred": true' "$work/engine.json"; then
    grep '"error_message"' "$work/engine.json" >&2
    die "a benchmark reported an error"
fi

echo "whole processes ($runs runs each, median) ..."
"$bin/tavo_bench_cli" read "$src" 2>"$work/read.txt" || die "tavo_bench_cli read failed"
"$bin/tavo_bench_cli" replace "$src" counter_x counter_y "$work/tavo_out.c" \
    2>"$work/replace.txt" || die "tavo_bench_cli replace failed"
t_read=$(median_seconds "$bin/tavo_bench_cli" read "$src")
v_read=$(median_seconds vim_read)
g_find=$(median_seconds grep_count zqxjv_absent "$src")
g_find_i=$(median_seconds grep_count -i zqxjv_absent "$src")
t_find=$(median_seconds "$bin/tavo_bench_cli" find "$src" zqxjv_absent)
t_repl=$(median_seconds "$bin/tavo_bench_cli" replace "$src" counter_x counter_y "$work/tavo_out.c")
v_repl=$(median_seconds vim_replace)
s_repl=$(median_seconds sed_replace)
v_peak=$(peak_bytes vim -u NONE -es +q "$src")

# The three replaced files must agree, or the comparison means nothing.
[ "$(grep -c counter_y "$work/tavo_out.c")" -eq 100000 ] ||
    die "the editor did not replace the token on 100000 lines"
cmp -s "$work/tavo_out.c" "$work/vim_out.c" || die "the editor's replaced file differs from vim's"
cmp -s "$work/tavo_out.c" "$work/sed_out.c" || die "the editor's replaced file differs from sed's"

# ---- The report

b_read=$(bench_seconds BM_ReadSourceFile)
b_write=$(bench_seconds BM_WriteSourceFile)
b_ins=$(bench_seconds BM_InsertChar)
b_del=$(bench_seconds BM_DeleteChars)
b_find=$(bench_seconds BM_FindAbsent/case)
b_find_i=$(bench_seconds BM_FindAbsent/nocase)
b_repl=$(bench_seconds BM_ReplaceAll)
rss=$(cli_value rss_per_byte "$work/read.txt")

# row LABEL OURS UNIT [PEER_NAME PEER [GOAL_KIND GOAL]]: OURS and PEER in seconds, shown in UNIT.
# GOAL_KIND "max" checks OURS <= GOAL (seconds), "ratio" checks OURS / PEER <= GOAL.
row() {
    awk -v label="$1" -v o="$2" -v unit="$3" -v name="${4-}" -v p="${5-}" -v kind="${6-}" \
        -v goal="${7-}" 'BEGIN {
        scale = unit == "us" ? 1e6 : unit == "ms" ? 1e3 : 1
        peer = ""; ratio = ""; verdict = ""
        if (p != "") peer = sprintf("%s %.3f", name, p * scale)
        if (p != "" && p > 0) { r = o / p; ratio = sprintf("%.2f", r) }
        if (kind == "max") verdict = sprintf("%s (under %g %s)", o <= goal ? "met" : "MISSED",
                                             goal * scale, unit)
        if (kind == "ratio") verdict = sprintf("%s (ratio <= %g)", r <= goal ? "met" : "MISSED",
                                               goal)
        printf "%-38s %10.3f %-3s  %-22s %6s  %s\n", label, o * scale, unit, peer, ratio, verdict
    }'
}

echo
echo "source: $bytes bytes, 1000000 lines, 100000 lines with counter_x"
printf "%-38s %14s  %-22s %6s  %s\n" "measure" "tavo" "peer" "ratio" "goal"
row "read, whole process" "$t_read" s vim "$v_read"
row "read in memory (engine_bench)" "$b_read" s vim "$v_read"
awk -v o="$rss" -v vp="$v_peak" -v b="$bytes" 'BEGIN {
    peer = ""; ratio = ""
    if (vp != "") { peer = sprintf("vim %.3f", vp / b); ratio = sprintf("%.2f", o / (vp / b)) }
    printf "%-38s %10.3f %-3s  %-22s %6s  %s (at most 2)\n", "resident bytes per byte of text", o,
        "B", peer, ratio, (o <= 2 ? "met" : "MISSED")
}'
row "write (engine_bench)" "$b_write" s "" "" max 0.5
row "type one character (engine_bench)" "$b_ins" us "" "" max 0.00001
row "delete one character (engine_bench)" "$b_del" us "" "" max 0.00001
row "find absent, case (engine_bench)" "$b_find" ms "grep -c" "$g_find" ratio 3
row "find absent, nocase (engine_bench)" "$b_find_i" ms "grep -ci" "$g_find_i" ratio 3
row "find absent, whole process" "$t_find" s "grep -c" "$g_find"
# vim's replace alone: its whole run less the run that only reads the file.
v_repl_mem=$(awk -v a="$v_repl" -v b="$v_read" 'BEGIN { d = a - b; if (d < 0) d = 0; print d }')
row "replace 100000, in memory" "$b_repl" ms "vim run-read" "$v_repl_mem" ratio 1
row "replace and write, whole process" "$t_repl" s vim "$v_repl"
row "replace and write, whole process" "$t_repl" s sed "$s_repl"
echo
echo "in one process: read $(cli_value read_seconds "$work/read.txt") s," \
    "replace $(cli_value replace_seconds "$work/replace.txt") s," \
    "write $(cli_value write_seconds "$work/replace.txt") s," \
    "freeing the text $(cli_value teardown_seconds "$work/replace.txt") s"
