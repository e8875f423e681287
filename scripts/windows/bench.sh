# shellcheck shell=bash
# The benchmarks of bench/ on both builds. Each program runs in turn and prints its figures as
# it does on Linux; they are also kept as JSON, one file per program, in bench-results/ of its
# build, so that bench-ratio.py can set the two builds' figures side by side by name. Sourced by
# windows.sh after wine.sh and same-format.sh.

# Runs every benchmark program of SIDE (linux or windows), each with ARGS; one that fails does
# not keep the others from running, and fails the step at the end.
run_benchmarks() {
    local side=$1 build suffix failed=()
    shift
    case $side in
    linux) build=$linux_build suffix= ;;
    windows) build=$windows_root/build-windows suffix=.exe ;;
    esac
    local results=$build/bench-results program name out
    rm -rf "$results"
    mkdir -p "$results"
    for program in "$build/bench/"*_bench"$suffix"; do
        name=$(basename "$program" "$suffix")
        out=$results/$name.json
        say "$name on $side"
        case $side in
        linux) "$program" --benchmark_out="$out" --benchmark_out_format=json "$@" ;;
        windows)
            "$wine64" "$program" --benchmark_out="$(windows_path "$out")" \
                --benchmark_out_format=json "$@"
            ;;
        esac || failed+=("$name")
    done
    if [ ${#failed[@]} -gt 0 ]; then
        say "failed on $side: ${failed[*]}"
        return 1
    fi
}

# Builds the benchmarks of the Windows build (with the tool two of them run) and runs them
# under Wine with ARGS.
run_windows_benchmarks() {
    ninja -C "$windows_root/build-windows" -j "$windows_jobs" bench/all
    use_wine_prefix "$windows_root/build-windows/wine"
    run_benchmarks windows "$@"
}

# Runs the benchmarks of both builds with ARGS, the Linux build's of build/ (built when
# missing) first, and prints each benchmark's time on both and their ratio.
compare_benchmarks() {
    build_linux_tools
    ninja -C "$linux_build" -j "$windows_jobs" bench/all
    run_benchmarks linux "$@"
    run_windows_benchmarks "$@"
    /usr/bin/python3 "$windows_scripts/bench-ratio.py" "$linux_build/bench-results" \
        "$windows_root/build-windows/bench-results"
}
