"""Sets the benchmark figures of the Linux and the Windows build side by side, by name.

  bench-ratio.py LINUX_RESULTS WINDOWS_RESULTS

Each folder holds one Google Benchmark JSON file per program (--benchmark_out_format=json).
Prints every benchmark's wall time on both and Wine's time divided by Linux's, then the counters
both sides report (a floor's ratio, a peak), each on both sides. With repetitions the median is
compared.
"""

import json
import os
import sys

UNIT_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
NOT_COUNTERS = {
    "name", "family_index", "per_family_instance_index", "run_name", "run_type", "repetitions",
    "repetition_index", "threads", "iterations", "real_time", "cpu_time", "time_unit",
    "aggregate_name", "aggregate_unit", "error_occurred", "error_message", "label",
}


def figures(folder):
    """{(program, benchmark): entry} of every benchmark that ran, the median where repeated."""
    found, failed = {}, {}
    for file_name in sorted(os.listdir(folder)):
        if not file_name.endswith(".json"):
            continue
        program = file_name[:-len(".json")]
        try:
            with open(os.path.join(folder, file_name), encoding="utf-8") as file:
                runs = json.load(file)["benchmarks"]
        except (ValueError, KeyError):
            # A program that ended before its last benchmark leaves its file unfinished.
            failed[(program, "(every benchmark)")] = "its results are incomplete"
            continue
        for run in runs:
            key = (program, run.get("run_name", run["name"]))
            if run.get("error_occurred"):
                failed[key] = run.get("error_message", "")
            elif run.get("run_type") == "aggregate":
                if run.get("aggregate_name") == "median":
                    found[key] = run
            else:
                found.setdefault(key, run)
    return found, failed


def milliseconds(run):
    return run["real_time"] * UNIT_MS[run["time_unit"]]


def counters(run):
    return {name: value for name, value in run.items()
            if name not in NOT_COUNTERS and isinstance(value, (int, float))}


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__.strip())
    linux, linux_failed = figures(sys.argv[1])
    windows, windows_failed = figures(sys.argv[2])
    names = sorted(set(linux) | set(windows) | set(linux_failed) | set(windows_failed))
    width = max([len("%s %s" % name) for name in names] + [9])

    print("%-*s %12s %12s %8s" % (width, "benchmark", "Linux ms", "Wine ms", "Wine÷Linux"))
    for name in names:
        label = "%s %s" % name
        if name in linux and name in windows:
            a, b = milliseconds(linux[name]), milliseconds(windows[name])
            print("%-*s %12.3f %12.3f %8.2f" % (width, label, a, b, b / a if a else float("nan")))
        else:
            why = [side + ": " + (failed.get(name) or "not run")
                   for side, found, failed in (("Linux", linux, linux_failed),
                                               ("Wine", windows, windows_failed))
                   if name not in found]
            print("%-*s %s" % (width, label, "; ".join(why)))

    rows = []
    for name in names:
        if name in linux and name in windows:
            on_linux, on_windows = counters(linux[name]), counters(windows[name])
            for counter in sorted(set(on_linux) & set(on_windows)):
                rows.append(("%s %s %s" % (*name, counter), on_linux[counter], on_windows[counter]))
    if rows:
        width = max(len(row[0]) for row in rows)
        print()
        print("%-*s %14s %14s" % (width, "counter", "Linux", "Wine"))
        for label, on_linux, on_windows in rows:
            print("%-*s %14.3f %14.3f" % (width, label, on_linux, on_windows))


if __name__ == "__main__":
    main()
