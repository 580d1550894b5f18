#!/bin/sh
# Builds the libFuzzer harnesses (preset `fuzz`) and runs them against their corpora.
#
#   fuzz/run.sh build               configure and build build/fuzz (needs clang)
#   fuzz/run.sh run NAME SECONDS [fresh]
#                                   fuzz one harness for SECONDS; 1 on a finding
#
# Either ends with 77 (a skip for ctest) when clang or its libFuzzer runtime is missing.
# The working corpus is build/fuzz/corpus/NAME (seeded from corpus_sources.txt and
# fuzz/regressions/NAME), kept from run to run; with `fresh` the run starts from the seeds in
# an empty one, as libFuzzer first replays the whole corpus and a grown one would make the
# suite's short runs ever longer. Findings are written to build/fuzz/findings/NAME/.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
top=$(dirname "$here")
out="$top/build/fuzz"

have_clang() {
    command -v clang++ >/dev/null 2>&1 || return 1
    # The fuzzer runtime comes with the compiler-rt package, not with clang itself.
    printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' |
        clang++ -x c++ -fsanitize=fuzzer,address,undefined -o /dev/null - >/dev/null 2>&1
}

if ! have_clang; then
    echo "skipped: clang++ with its libFuzzer runtime (clang, libclang-rt-14-dev) is not installed"
    exit 77
fi

case "${1:-}" in
build)
    cd "$top"
    cmake --preset fuzz >/dev/null
    cmake --build --preset fuzz -j "${FUZZ_BUILD_JOBS:-8}"
    ;;
run)
    name=$2
    seconds=$3
    bin="$out/fuzz/${name}_fuzz"
    if [ ! -x "$bin" ]; then
        echo "no harness $bin: run 'fuzz/run.sh build' first" >&2
        exit 1
    fi
    corpus="$out/corpus/$name"
    if [ "${4:-}" = fresh ]; then
        corpus="$out/corpus-fresh/$name"
        rm -rf "$corpus"
    fi
    seeds="$out/seeds/$name"
    findings="$out/findings/$name"
    mkdir -p "$corpus" "$seeds" "$findings"
    line=$(grep "^$name " "$here/corpus_sources.txt" || true)
    cd "$top"
    for pattern in ${line#"$name "}; do
        for f in $pattern; do
            [ -f "$f" ] && cp "$f" "$seeds/$(echo "$f" | tr / _)"
        done
    done
    dirs="$corpus $seeds"
    [ -d "$here/regressions/$name" ] && dirs="$dirs $here/regressions/$name"
    # Inputs are at most 64 KiB (models 256 KiB, as the shipped soldiers are over 150 KiB);
    # one taking over 25 s counts as a hang (a loaded machine stalls a run for seconds).
    # Findings end with 1, as libFuzzer's own 77 would read as a skip.
    max_len=65536
    [ "$name" = model ] && max_len=262144
    # A harness of binary files has words of its own (fuzz/NAME.dict); the rest read JSON.
    dict="$here/json.dict"
    [ -f "$here/$name.dict" ] && dict="$here/$name.dict"
    # shellcheck disable=SC2086
    exec "$bin" -max_total_time="$seconds" -timeout=25 -error_exitcode=1 -timeout_exitcode=1 \
        -rss_limit_mb=2560 -max_len=$max_len \
        -print_final_stats=1 -artifact_prefix="$findings/" -dict="$dict" $dirs
    ;;
*)
    echo "usage: fuzz/run.sh build | run NAME SECONDS" >&2
    exit 2
    ;;
esac
