#!/usr/bin/env bash
# Times the editor engine against vim, grep and sed on a generated C source of a million lines
# and prints the figures side by side with their ratios and goals. For developers: no test
# runs it, and it takes a few minutes.
#
# usage: bench/compare.sh [-r RUNS] [-d DIR]
#   -r RUNS  rounds of each pair of whole processes, run in turn (default 5)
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

# wall CMD...: runs the command once and prints its wall time in seconds.
wall() {
    local t0 t1
    t0=$(date +%s%N)
    "$@" >/dev/null 2>&1 || die "failed: $*"
    t1=$(date +%s%N)
    awk -v d=$((t1 - t0)) 'BEGIN { printf "%.6f\n", d / 1e9 }'
}

# A "name value" line of what tavo_bench_cli printed.
cli_value() { awk -v name="$1" '$1 == name { print $2 }' "$2"; }

# printed NAME CMD...: runs the command once and prints the figure NAME it wrote to stderr.
printed() {
    local name=$1
    shift
    "$@" >/dev/null 2>"$work/printed.txt" || die "failed: $*"
    cli_value "$name" "$work/printed.txt"
}

# grep -c finds nothing in the source on purpose, and says so with status 1.
grep_count() { grep -c "$@" || [ $? -eq 1 ]; }
sed_replace() { sed 's/counter_x/counter_y/g' "$src" >"$work/sed_out.c"; }
vim_read() { vim -u NONE -es +q "$src"; }
vim_replace() { vim -u NONE -es '+%s/counter_x/counter_y/g' "+wq! $work/vim_out.c" "$src"; }
# The read with backups on leaves its ".bk0" copy, which the next one replaces.
tavo_read_backup() { "$bin/tavo_bench_cli" read "$src" backup; }

# The figures compared pair by pair. Those that take a pattern read it from $pat.
fig_tavo_read() { wall "$bin/tavo_bench_cli" read "$src"; }
fig_tavo_read_backup() { wall tavo_read_backup; }
fig_vim_read() { wall vim_read; }
fig_tavo_find() { printed find_seconds "$bin/tavo_bench_cli" find "$src" "$pat"; }
fig_tavo_find_i() { printed find_seconds "$bin/tavo_bench_cli" find "$src" "$pat" nocase; }
fig_grep() { wall grep_count -- "$pat" "$src"; }
fig_grep_i() { wall grep_count -i -- "$pat" "$src"; }
fig_tavo_replace() {
    wall "$bin/tavo_bench_cli" replace "$src" counter_x counter_y "$work/tavo_out.c"
}
fig_vim_replace() { wall vim_replace; }
fig_sed_replace() { wall sed_replace; }

# alternate KEY A B: one unmeasured run of the figures A and B, then RUNS rounds of A and B in
# turn (A B A B ...), so that a change in the machine's speed meets both alike. Each run's
# figures go to KEY.a and KEY.b, and the ratio of each round's pair to KEY.r.
alternate() {
    local key=$1 a=$2 b=$3
    "$a" >/dev/null
    "$b" >/dev/null
    : >"$work/$key.a"
    : >"$work/$key.b"
    for ((i = 0; i < runs; i++)); do
        "$a" >>"$work/$key.a"
        "$b" >>"$work/$key.b"
    done
    paste "$work/$key.a" "$work/$key.b" |
        awk '{ printf "%.6f\n", ($2 > 0 ? $1 / $2 : 0) }' >"$work/$key.r"
}

# spread FILE: the minimum, median and maximum of the numbers in FILE.
spread() {
    sort -g "$1" | awk '{ v[NR] = $1 } END { printf "%s %s %s\n", v[1], v[int((NR + 1) / 2)], v[NR] }'
}
median() { spread "$1" | awk '{ print $2 }'; }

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

echo "engine benchmarks (Google Benchmark, 3 repetitions) ..."
"$bin/engine_bench" --file="$src" --benchmark_repetitions=3 \
    --benchmark_report_aggregates_only=true --benchmark_format=json \
    >"$work/engine.json" 2>"$work/engine.err" ||
    { cat "$work/engine.err" >&2; die "engine_bench failed"; }
if grep -q '"error_occurred": true' "$work/engine.json"; then
    grep '"error_message"' "$work/engine.json" >&2
    die "a benchmark reported an error"
fi

echo "whole processes ($runs rounds of each pair, in turn) ..."
"$bin/tavo_bench_cli" read "$src" 2>"$work/read.txt" || die "tavo_bench_cli read failed"
alternate read fig_tavo_read fig_vim_read
alternate backup fig_tavo_read_backup fig_tavo_read
rm -f "$src.bk0"
pat=zqxjv_absent
alternate find_absent fig_tavo_find fig_grep
alternate find_absent_i fig_tavo_find_i fig_grep_i
pat=end_zqxjv
alternate find_common fig_tavo_find fig_grep
pat=" zqxjv"
alternate find_blank fig_tavo_find fig_grep
alternate replace_vim fig_tavo_replace fig_vim_replace
alternate replace_sed fig_tavo_replace fig_sed_replace
alternate vim_replace_read fig_vim_replace fig_vim_read
v_peak=$(peak_bytes vim -u NONE -es +q "$src")
"$bin/tavo_bench_cli" replace "$src" counter_x counter_y "$work/tavo_out.c" \
    2>"$work/replace.txt" || die "tavo_bench_cli replace failed"

# The three replaced files must agree, or the comparison means nothing.
[ "$(grep -c counter_y "$work/tavo_out.c")" -eq 100000 ] ||
    die "the editor did not replace the token on 100000 lines"
cmp -s "$work/tavo_out.c" "$work/vim_out.c" || die "the editor's replaced file differs from vim's"
cmp -s "$work/tavo_out.c" "$work/sed_out.c" || die "the editor's replaced file differs from sed's"

# ---- The report

# pair_row LABEL KEY UNIT PEER GOAL: a row of an alternated pair. The figures are the medians of
# KEY.a and KEY.b in UNIT; the ratio is taken round by round and shown as minimum, median and
# maximum; the goal holds when the median ratio is at most GOAL.
pair_row() {
    local label=$1 key=$2 unit=$3 peer=$4 goal=$5
    awk -v label="$label" -v unit="$unit" -v peer="$peer" -v goal="$goal" \
        -v a="$(median "$work/$key.a")" -v b="$(median "$work/$key.b")" \
        -v r="$(spread "$work/$key.r")" 'BEGIN {
        scale = unit == "us" ? 1e6 : unit == "ms" ? 1e3 : 1
        split(r, q, " ")
        verdict = goal == "" ? "" : sprintf("%s (median <= %g)", q[2] <= goal ? "met" : "MISSED", goal)
        printf "%-40s %9.3f %-2s  %-24s %5.2f %5.2f %5.2f  %s\n", label, a * scale, unit,
            sprintf("%s %.3f", peer, b * scale), q[1], q[2], q[3], verdict
    }'
}

# engine_row LABEL SECONDS UNIT MAX: a figure of the engine benchmarks against a time limit.
engine_row() {
    awk -v label="$1" -v o="$2" -v unit="$3" -v max="$4" 'BEGIN {
        scale = unit == "us" ? 1e6 : unit == "ms" ? 1e3 : 1
        printf "%-40s %9.3f %-2s  %-24s %17s  %s (under %g %s)\n", label, o * scale, unit, "",
            "", o <= max ? "met" : "MISSED", max * scale, unit
    }'
}

rss=$(cli_value rss_per_byte "$work/read.txt")
v_repl_mem=$(awk -v a="$(median "$work/vim_replace_read.a")" \
    -v b="$(median "$work/vim_replace_read.b")" 'BEGIN { d = a - b; print d < 0 ? 0 : d }')
b_repl=$(bench_seconds BM_ReplaceAll)

echo
echo "source: $bytes bytes, 1000000 lines, 100000 lines with counter_x"
echo "Each ratio is tavo's figure over the peer's, round by round: min, median and max of"
echo "$runs rounds. The find rows compare the editor's search in memory (the file already"
echo "loaded, the time of Find alone) with grep's whole run over the file in the page cache."
printf "%-40s %12s  %-24s %17s  %s\n" "measure" "tavo" "peer" "ratio min/med/max" "goal"
pair_row "load, whole process" read s vim 0.5
pair_row "load with backups on, whole process" backup s "load without" 1.1
awk -v o="$rss" -v vp="$v_peak" -v b="$bytes" 'BEGIN {
    peer = ""; ratio = ""
    if (vp != "") { peer = sprintf("vim peak %.3f", vp / b); ratio = sprintf("%.2f", o / (vp / b)) }
    printf "%-40s %9.3f %-2s  %-24s %17s  %s (at most 1.3)\n", "resident bytes per byte of text",
        o, "B", peer, ratio, (o <= 1.3 ? "met" : "MISSED")
}'
pair_row "find zqxjv_absent, in memory" find_absent ms "grep -c run" 1
pair_row "find zqxjv_absent nocase, in memory" find_absent_i ms "grep -ci run" 1
pair_row "find end_zqxjv, in memory" find_common ms "grep -c run" 1
pair_row "find \" zqxjv\" (blank first), in memory" find_blank ms "grep -c run" 1
pair_row "replace and write, whole process" replace_vim s vim ""
pair_row "replace and write, whole process" replace_sed s sed ""
awk -v o="$b_repl" -v p="$v_repl_mem" 'BEGIN {
    printf "%-40s %9.3f %-2s  %-24s %17s  %s (ratio <= 1)\n", "replace 100000, in memory",
        o * 1e3, "ms", sprintf("vim run-read %.3f", p * 1e3), sprintf("%.2f", p > 0 ? o / p : 0),
        (p > 0 && o <= p ? "met" : "MISSED")
}'
engine_row "write (engine_bench)" "$(bench_seconds BM_WriteSourceFile)" s 0.5
engine_row "type one character (engine_bench)" "$(bench_seconds BM_InsertChar)" us 0.00001
engine_row "delete one character (engine_bench)" "$(bench_seconds BM_DeleteChars)" us 0.00001
echo
echo "in memory (engine_bench medians): read $(bench_seconds BM_ReadSourceFile) s," \
    "find zqxjv_absent $(bench_seconds BM_FindAbsent/case) s," \
    "end_zqxjv $(bench_seconds BM_FindAbsent/common_start_case) s," \
    "\" zqxjv\" $(bench_seconds BM_FindAbsent/blank_start_case) s"
echo "in one process: read $(cli_value read_seconds "$work/read.txt") s," \
    "replace $(cli_value replace_seconds "$work/replace.txt") s," \
    "write $(cli_value write_seconds "$work/replace.txt") s," \
    "freeing the text $(cli_value teardown_seconds "$work/replace.txt") s"
