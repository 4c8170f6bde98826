#!/usr/bin/env python3
"""The window's cost while the meter streams and nothing records, measured from outside.

Starts the meter simulator (tools/meter-sim, our own meter's protocol) at --rate lines a second and
the whole program (src/kalintor) on its pseudo-terminal, offscreen, with settings and data in a
temporary folder. After --settle seconds it reads the program's CPU time twice over, as the scheduler counts it
in nanoseconds (the first field of /proc/<pid>/task/*/schedstat) and as the clock ticks of
/proc/<pid>/stat (utime + stime), and its threads' context switches (/proc/<pid>/task/*/status);
waits --seconds, reads them again, and prints the CPU time as % of one core and the wake-ups a
second. The ticks are 10 ms each and charge a whole tick to whoever runs when it falls, so for a
program that runs in bursts of a fraction of a millisecond the nanosecond count is the one to read.
--rounds repeats the measuring window in the same run. Run by hand from the source tree, after
building kalintor and meter-sim:

    bench/window_idle_cpu.py --build build
"""
import argparse
import os
import pathlib
import subprocess
import sys
import statistics
import tempfile
import time

TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    # Fields 14 and 15 (utime, stime) follow the command name in parentheses, which may hold spaces.
    fields = pathlib.Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


def sum_over_threads(pid, name, count):
    """The sum of count(text) over /proc/<pid>/task/*/<name>; a thread that ended meanwhile adds nothing."""
    total = 0
    for path in pathlib.Path(f"/proc/{pid}/task").glob(f"*/{name}"):
        try:
            total += count(path.read_text())
        except FileNotFoundError:
            pass
    return total


def run_seconds(pid):
    """CPU time of all the threads as the scheduler counts it, in seconds."""
    return sum_over_threads(pid, "schedstat", lambda text: int(text.split()[0])) / 1e9


def context_switches(pid):
    return sum_over_threads(pid, "status", lambda text: sum(
        int(line.split()[1]) for line in text.splitlines()
        if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches"))))


def wait_for_file(path, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if path.exists() and path.read_text().strip():
            return path.read_text().strip()
        time.sleep(0.05)
    sys.exit(f"no device from the simulator in {seconds} s")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build", help="the build tree (default: build)")
    parser.add_argument("--rate", type=float, default=10, help="simulator lines a second (default 10)")
    parser.add_argument("--settle", type=float, default=10, help="seconds before measuring (default 10)")
    parser.add_argument("--seconds", type=float, default=30, help="seconds measured (default 30)")
    parser.add_argument("--rounds", type=int, default=1, help="measuring windows one after the other")
    parser.add_argument("--program", help="run this in kalintor's place, e.g. the window floor "
                        "(build/bench/kalintor_bench_window_floor)")
    args = parser.parse_args()
    build = pathlib.Path(args.build).resolve()
    program = pathlib.Path(args.program).resolve() if args.program else build / "src" / "kalintor"
    simulator = build / "tools" / "meter-sim" / "meter-sim"
    for path in (program, simulator):
        if not path.exists():
            sys.exit(f"{path} is missing: cmake --build {args.build} --target kalintor meter-sim")

    with tempfile.TemporaryDirectory(prefix="kalintor-bench-") as work:
        work = pathlib.Path(work)
        # The simulator ends when its control input closes: the pipe stays open for the whole run.
        sim = subprocess.Popen([simulator, "--path-file", work / "device", "--rate", str(args.rate)],
                               stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        device = wait_for_file(work / "device", 10)
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_CONFIG_HOME=str(work / "config"),
                   XDG_DATA_HOME=str(work / "data"), KALINTOR_COM1=device)
        window = subprocess.Popen([program, "--port", device], env=env,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            time.sleep(args.settle)
            if window.poll() is not None:
                sys.exit(f"kalintor ended during the settle period (status {window.returncode})")
            shares = []
            for round_ in range(args.rounds):
                run0, cpu0, switches0 = run_seconds(window.pid), cpu_seconds(window.pid), context_switches(window.pid)
                t0 = time.monotonic()
                time.sleep(args.seconds)
                run1, cpu1, switches1 = run_seconds(window.pid), cpu_seconds(window.pid), context_switches(window.pid)
                wall = time.monotonic() - t0
                print(f"round {round_ + 1}: {100 * (run1 - run0) / wall:.2f} % of a core "
                      f"({1000 * (run1 - run0):.0f} ms CPU in {wall:.1f} s; by clock ticks "
                      f"{100 * (cpu1 - cpu0) / wall:.2f} %), "
                      f"{(switches1 - switches0) / wall:.1f} context switches/s", flush=True)
                shares.append(100 * (run1 - run0) / wall)
            if len(shares) > 1:
                print(f"median of {len(shares)} rounds: {statistics.median(shares):.2f} % of a core")
        finally:
            window.terminate()
            window.wait(10)
            sim.stdin.write("quit\n")
            sim.stdin.close()
            counters = sim.stderr.read()
            sim.wait(10)
        sent = [line for line in counters.splitlines() if line.startswith("lines")]
        print(f"simulator: {sent[0] if sent else counters.strip()}")


if __name__ == "__main__":
    main()
