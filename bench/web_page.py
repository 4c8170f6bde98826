#!/usr/bin/env python3
"""The recording's page measured in headless Chromium (figures and method in bench/README.md).

    bench/web_page.py latency --build build [--seconds 60] [--meter fs9721|own]
        from the simulator's write of a line to the number changing in the page: the page notes
        Date.now() at each change, the simulator (--sent-log) the wall clock of each write. fs9721 (the
        default) is read through libsigrok, each packet as it comes; the bench shows a new value every
        quarter second and takes the first write after it. own is our own meter, whose reply parser
        takes the oldest line of its 54-character receive window, a few lines behind the newest
    bench/web_page.py open --build build [--samples 10000000]
        navigation start to the chart drawn, on a recording of that many samples: the first page
        (the summary is built then) and four more
    bench/web_page.py cpu --build build [--seconds 60] [--pages 20] [--rounds 2]
        the recording program's CPU time at 10 lines/s with no page open and with PAGES open, in turns
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from page_session import (HeadlessRecording, Simulator, chromium, end_process, free_port, page_state,  # noqa: E402
                          programs, wait_until)
from window_idle_cpu import cpu_seconds  # noqa: E402


def recording(build, simulator, port, work, meter_arguments=(), environment=None):
    kalintor, _ = programs(build)
    return HeadlessRecording(kalintor, ["--port", simulator.device, *meter_arguments, "--interval", "100",
                                        "--duration", "3600", "--output", os.path.join(work, "bench.csv"),
                                        "--web", str(port)], environment)


def read_sent_log(path):
    """Each write of the simulator: the wall clock in ms and what it carried."""
    with open(path, "rb") as f:
        return [(int(line.split(b" ", 1)[0]), line.split(b" ", 1)[1].strip()) for line in f if b" " in line]


def watch_page(program, seconds, while_watching=None):
    driver = chromium("en")
    try:
        driver.get(program.address)
        wait_until(lambda: page_state(driver) and page_state(driver)["connected"], why="the page")
        time.sleep(2)
        if while_watching:
            while_watching()
        else:
            time.sleep(seconds)
        return page_state(driver)["valueChanges"]
    finally:
        driver.quit()


def report(delays, changes):
    delays.sort()
    print("changes measured: %d of %d" % (len(delays), len(changes)))
    print("line to page: median %.0f ms, 90th percentile %.0f ms, min %.0f ms, max %.0f ms"
          % (statistics.median(delays), delays[int(0.9 * (len(delays) - 1))], delays[0], delays[-1]))


def latency(args):
    work = tempfile.mkdtemp(prefix="kalintor-web-bench-")
    sent_log = os.path.join(work, "sent.log")
    _, meter_sim = programs(args.build)
    if args.meter == "own":
        simulator = Simulator(meter_sim, ["--rate", "10", "--sent-log", sent_log])
        program = recording(args.build, simulator, free_port(), work)
        try:
            changes = watch_page(program, args.seconds)
        finally:
            program.end()
            simulator.end()
        sent = [(stamp, text.decode().rstrip("V")) for stamp, text in read_sent_log(sent_log)]
        delays = []
        for change in changes:
            writes = [stamp for stamp, text in sent if text == change["text"] and stamp <= change["at"]]
            if writes:
                delays.append(change["at"] - writes[-1])
        report(delays, changes)
        return
    simulator = Simulator(meter_sim, ["--protocol", "fs9721", "--rate", "10", "--sent-log", sent_log])
    shim = os.path.join(args.build, "tests", "sigrok_serial", "libkalintor_serialport_pty_shim.so")
    program = recording(args.build, simulator, free_port(), work, ["--meter", "voltcraft-vc820-ser"],
                        dict(os.environ, LD_PRELOAD=shim))
    shown = []  # (wall ms when the display changed, its value as the page writes it)

    def show_values():
        end = time.monotonic() + args.seconds
        step = 0
        while time.monotonic() < end:
            step += 1
            value = "%.3f" % (1 + (step % 900) / 1000)
            shown.append((int(time.time() * 1000), value))
            simulator.send("show dcv " + value)
            time.sleep(0.25)
    try:
        changes = watch_page(program, args.seconds, show_values)
    finally:
        program.end()
        simulator.end()
    writes = [stamp for stamp, _ in read_sent_log(sent_log)]
    delays = []
    for change in changes:
        asked = [at for at, value in shown if value == change["text"].lstrip("+")]
        if not asked:
            continue
        first_write = next((stamp for stamp in writes if stamp >= asked[-1]), None)
        if first_write is not None and first_write <= change["at"]:
            delays.append(change["at"] - first_write)
    report(delays, changes)


def open_chart(args):
    port = free_port()
    server = subprocess.Popen([os.path.join(args.build, "bench", "kalintor_bench_web_page_server"),
                               str(args.samples), str(port)], stdout=subprocess.PIPE, text=True)
    address = server.stdout.readline().strip()
    driver = chromium("en")
    try:
        for attempt in range(5):
            driver.get(address)
            drawn = wait_until(lambda: page_state(driver) and page_state(driver)["chartPoints"] > 0
                               and page_state(driver)["chartDrawnAt"], timeout=120, why="the chart")
            print("%s page: chart drawn %.0f ms after navigation start, %d points"
                  % ("first" if attempt == 0 else "next", drawn, page_state(driver)["chartPoints"]))
    finally:
        driver.quit()
        end_process(server)


def cpu(args):
    work = tempfile.mkdtemp(prefix="kalintor-web-bench-")
    _, meter_sim = programs(args.build)
    simulator = Simulator(meter_sim, ["--rate", "10"])
    program = recording(args.build, simulator, free_port(), work)
    driver = chromium("en")
    figures = {0: [], args.pages: []}
    try:
        time.sleep(5)  # the start's own work is not counted
        for _ in range(args.rounds):
            for pages in (0, args.pages):
                handles = []
                for page in range(pages):
                    driver.switch_to.new_window("window")  # a window of its own: seen, as on its own device
                    driver.get(program.address)
                    handles.append(driver.current_window_handle)
                wait_until(lambda: all(driver.switch_to.window(h) or (page_state(driver) or {}).get("connected")
                                       for h in handles), timeout=120, why="every page")
                time.sleep(3)
                before, started = cpu_seconds(program.process.pid), time.monotonic()
                time.sleep(args.seconds)
                used = (cpu_seconds(program.process.pid) - before) / (time.monotonic() - started)
                figures[pages].append(100 * used)
                print("%2d pages: %.2f %% of a core" % (pages, 100 * used), flush=True)
                for h in handles:
                    driver.switch_to.window(h)
                    driver.close()
                if handles:
                    driver.switch_to.window(driver.window_handles[0])
    finally:
        driver.quit()
        program.end()
        simulator.end()
    print("median: no page %.2f %%, %d pages %.2f %% of a core"
          % (statistics.median(figures[0]), args.pages, statistics.median(figures[args.pages])))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("what", choices=["latency", "open", "cpu"])
    parser.add_argument("--build", default="build")
    parser.add_argument("--seconds", type=float, default=60)
    parser.add_argument("--samples", type=int, default=10_000_000)
    parser.add_argument("--pages", type=int, default=20)
    parser.add_argument("--rounds", type=int, default=2)
    parser.add_argument("--meter", choices=["fs9721", "own"], default="fs9721")
    args = parser.parse_args()
    {"latency": latency, "open": open_chart, "cpu": cpu}[args.what](args)


if __name__ == "__main__":
    main()
