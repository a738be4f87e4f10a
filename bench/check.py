#!/usr/bin/env python3
"""Checks the results of benchmark programs against what they were to measure.

    check.py LIST JSON [LIST JSON ...]

Each LIST is a program's --benchmark_list_tests output (one benchmark a
line), each JSON the results it wrote. A figure fails the run when it ended
in an error (SkipWithError, which Google Benchmark reports with exit code 0)
or when a listed benchmark has no result at all. Every failing figure is
named on standard error; the exit code is 1 when any failed, else 0.
"""
import json
import sys


def check(list_path, json_path):
    """The failures of one program, as lines naming each figure."""
    try:
        with open(list_path) as f:
            expected = [line.strip() for line in f if line.strip()]
    except OSError as e:
        return [f"{list_path}: its benchmarks could not be listed ({e.strerror})"]
    if not expected:
        return []  # the filter left all of this program's benchmarks out
    try:
        with open(json_path) as f:
            runs = json.load(f).get("benchmarks", [])
    except OSError:
        runs = None
    except ValueError as e:
        return [f"{json_path}: not a result file ({e})"]
    if runs is None:
        return [f"{name}: no result" for name in expected]
    failures = []
    seen = set()
    for run in runs:
        name = run.get("run_name") or run.get("name", "")
        seen.add(name)
        if run.get("error_occurred"):
            failures.append(f"{run.get('name', name)}: {run.get('error_message', 'error')}")
    failures += [f"{name}: no result" for name in expected if name not in seen]
    return failures


def main(args):
    if not args or len(args) % 2:
        print("usage: check.py LIST JSON [LIST JSON ...]", file=sys.stderr)
        return 2
    failures = []
    for i in range(0, len(args), 2):
        failures += check(args[i], args[i + 1])
    for line in failures:
        print(f"!! {line}", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
