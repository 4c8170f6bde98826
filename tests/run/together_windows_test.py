#!/usr/bin/python3
# Two real windows under Xvfb, each on a simulated meter of its own, driven as a person drives them:
# found through the accessibility tree by the texts on screen and clicked with the X pointer.
# Both have «Запускать вместе с другими окнами» checked and publish to a real MQTT broker, which is
# where the test reads their samples back.
#   - «Пуск» in one window and «Стоп» in the other: the same sample count, the same elapsed times
#     row by row, each window with its own meter's values;
#   - the serving window closed mid-recording: the other records on, and the next «Пуск» in a new
#     window starts both together again.
# It prints how far apart the windows' k-th samples reached the broker.
#   together_windows_test.py KALINTOR METER_SIM PTY_SHIM [--samples N] [--interval MS]
# Run it under dbus-run-session: the accessibility bus lives on the session bus.
import argparse
import json
import os
import shutil
import socket
import statistics
import subprocess
import sys
import tempfile
import time

from window_session import Atspi, Failure, Session, Window as AppWindow, start_display, wait_for

SAMPLE_TOPIC = "kalintor/+/sample"
READING_TOPIC = "kalintor/+/reading"


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Broker:
    """A real mosquitto on 127.0.0.1 and a mosquitto_sub that notes when each message arrived."""

    def __init__(self, session):
        self.port = free_port()
        config = os.path.join(session.work, "mosquitto.conf")
        with open(config, "w") as f:
            # No delay on the way out either: arrival times are as close to the moments of publishing as can be.
            f.write(f"listener {self.port} 127.0.0.1\nallow_anonymous true\nset_tcp_nodelay true\n")
        session.start(["mosquitto", "-c", config], log="mosquitto.log")
        self.log = os.path.join(session.work, "messages.txt")
        wait_for("the broker", lambda: self._listening())
        session.start(["mosquitto_sub", "-h", "127.0.0.1", "-p", str(self.port), "-t", SAMPLE_TOPIC,
                       "-t", READING_TOPIC, "-F", "%U %t %p"], log="messages.txt")

    def _listening(self):
        try:
            socket.create_connection(("127.0.0.1", self.port), 0.2).close()
            return True
        except OSError:
            return False

    def address(self):
        return f"127.0.0.1:{self.port}"

    def messages(self, kind, name):
        """(arrival in seconds, payload) of each message on kalintor/<name>/<kind>."""
        found = []
        with open(self.log, encoding="utf-8") as f:
            for line in f:
                if not line.endswith("\n"):
                    break  # still being written
                parts = line.rstrip("\n").split(" ", 2)
                if len(parts) == 3 and parts[1] == f"kalintor/{name}/{kind}":
                    found.append((float(parts[0]), json.loads(parts[2])))
        return found

    def samples(self, name):
        return [payload for _, payload in self.messages("sample", name)]


class Window(AppWindow):
    """One window of a profile, started for the test."""

    def __init__(self, session, profile, arguments, env):
        self.profile = profile
        process = session.start([ARGS.kalintor, "--profile", profile] + arguments, env=env,
                                log=f"window-{profile}.log")
        super().__init__(process, f"КАЛИНТОР — {profile}")


def start_simulator(session, name, protocol, commands=""):
    path_file = os.path.join(session.work, f"{name}.device")
    sim = session.start([ARGS.meter_sim, "--protocol", protocol, "--rate", "10", "--path-file", path_file],
                        stdin=subprocess.PIPE, log=f"sim-{name}.log")
    if commands:
        sim.stdin.write(commands.encode())
        sim.stdin.flush()
    wait_for(f"simulator {name}", lambda: os.path.exists(path_file) and os.path.getsize(path_file) > 0)
    with open(path_file) as f:
        return f.read().strip()


def check_together(first, second, least, late=False):
    """Two windows' sample messages of one run, (arrival, payload) each: they must pair row by row,
    the k-th at k intervals. A `late` second window (its operator answered a question after the
    start) lacks the first rows and pairs with the last of the first's. Gives how far apart each
    pair reached the broker, in milliseconds."""
    missed = len(first) - len(second)
    if missed < 0 or (missed and not late):
        raise Failure(f"one window has {len(first)} samples, the other {len(second)}")
    first = first[missed:]
    if len(first) < least:
        raise Failure(f"only {len(first)} samples were taken together")
    for k, ((_, x), (_, y)) in enumerate(zip(first, second), start=missed + 1):
        if x["elapsed_s"] != y["elapsed_s"]:
            raise Failure(f"sample {k}: one window at {x['elapsed_s']} s, the other at {y['elapsed_s']} s")
        if abs(x["elapsed_s"] - k * ARGS.interval / 1000) > 1e-6:
            raise Failure(f"sample {k} at {x['elapsed_s']} s, not {k} × {ARGS.interval} ms")
    return [abs(s - t) * 1000 for (s, _), (t, _) in zip(first, second)]


def check_own_values(broker, name):
    values = broker.samples(name)
    if any(v["unit"] != "V" or v["quantity"] != "dc_voltage" or v["heading"] != "Постоянное напряжение, В:" for v in values):
        raise Failure(f"{name} recorded other than its own meter's DC volts: {values[:3]}")
    if len({v["value"] for v in values}) < 2:
        raise Failure(f"{name}'s values do not follow its meter: {values[:3]}")


def check_shown_values(broker, name):
    values = broker.samples(name)
    if any(v["value"] != 12.34 or v["unit"] != "kΩ" for v in values):
        raise Failure(f"{name} recorded other than its meter's 12,34 кОм: {values[:3]}")


def recording_count(broker, name):
    return len(broker.samples(name))


def settle(broker, names):
    """Waits until no window sends samples any more."""
    last = None
    while True:
        counts = [recording_count(broker, n) for n in names]
        if counts == last:
            return counts
        last = counts
        time.sleep(3 * ARGS.interval / 1000 + 0.2)


def run(work):
    session = Session(work)
    try:
        # The accessibility bus starts with the first client; windows started before it stay unseen.
        Atspi.get_desktop(0).get_child_count()
        broker = Broker(session)
        env = dict(os.environ)
        env.pop("QT_QPA_PLATFORM", None)
        env.update(DISPLAY=start_display(session), QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   XDG_CONFIG_HOME=os.path.join(work, "config"), XDG_DATA_HOME=os.path.join(work, "data"),
                   TMPDIR=os.path.join(work, "tmp"))  # the group's local socket, away from a user's windows
        os.environ["DISPLAY"] = env["DISPLAY"]
        for folder in ("config/kalintor", "data", "tmp"):
            os.makedirs(os.path.join(work, folder), exist_ok=True)
        for profile in "ABC":
            with open(os.path.join(work, "config/kalintor", f"kalintor-{profile}.ini"), "w") as f:
                f.write(f"[General]\ninterval_ms={ARGS.interval}\n")

        own = start_simulator(session, "own", "own")
        display = start_simulator(session, "fs9721", "fs9721", "show ohm 12.34 k\n")
        shimmed = dict(env, LD_PRELOAD=ARGS.shim)
        a = Window(session, "A", ["--port", own, "--mqtt", broker.address()], env)
        b = Window(session, "B", ["--port", display, "--meter", "voltcraft-vc820-ser", "--serial-settings",
                                  "2400/8n1", "--mqtt", broker.address()], shimmed)
        a.move_to(0, 0)
        b.move_to(960, 0)
        for w in (a, b):
            w.click("check box", "Запускать вместе с другими окнами")
            wait_for(f"the check in {w.title}", lambda: w.checked("Запускать вместе с другими окнами"))
        # Both meters read, as the broker's live readings show, before anything is recorded.
        wait_for("A's live reading", lambda: broker.messages("reading", "A"))
        wait_for("B's reading of 12,34 кОм", lambda: any(p["value"] == 12.34 and p["unit"] == "kΩ"
                                                         for _, p in broker.messages("reading", "B")))

        # 1. Started in A, stopped in B.
        a.click("push button", "Пуск")
        wait_for("samples in both", lambda: min(recording_count(broker, n) for n in "AB") >= ARGS.samples, 60)
        b.click("push button", "Стоп")
        settle(broker, "AB")
        gaps = check_together(broker.messages("sample", "A"), broker.messages("sample", "B"), ARGS.samples)
        check_own_values(broker, "A")
        check_shown_values(broker, "B")
        print(f"started in A, stopped in B: {len(gaps)} samples each, equal elapsed times")

        # 2. Started in B; A, the serving window, is closed mid-recording; B records on.
        taken = recording_count(broker, "B")
        b.click("push button", "Старт")
        wait_for("B's question on its unsaved recording", lambda: b.find("push button", "Да"))
        b.click("push button", "Да")
        wait_for("A asked too", lambda: a.find("push button", "Да"))
        a.click("push button", "Да")
        wait_for("a few samples", lambda: recording_count(broker, "A") >= taken + 3)
        a.click("push button", "Выход")
        wait_for("A's question on saving", lambda: a.find("push button", "Нет"))
        a.click("push button", "Нет")
        a.process.wait(15)
        after = recording_count(broker, "B")
        wait_for("B recording on without A", lambda: recording_count(broker, "B") >= after + 5, 30)
        b.click("push button", "Стоп")
        settle(broker, "B")
        print("the serving window closed: the other recorded on")

        # 3. A new window on A's meter starts both together again, from the new window. (Its «Пуск»
        # still says so: it has recorded nothing yet.) B asks first, and joins on the tick after the
        # answer.
        c = Window(session, "C", ["--port", own, "--mqtt", broker.address()], env)
        c.move_to(0, 0)
        c.click("check box", "Запускать вместе с другими окнами")
        wait_for("the check in C", lambda: c.checked("Запускать вместе с другими окнами"))
        before = recording_count(broker, "B")
        c.click("push button", "Пуск")
        wait_for("B's question on its unsaved recording", lambda: b.find("push button", "Да"))
        b.click("push button", "Да")
        wait_for("samples in both", lambda: recording_count(broker, "B") >= before + ARGS.samples, 60)
        c.click("push button", "Стоп")
        settle(broker, "BC")
        gaps += check_together(broker.messages("sample", "C"), broker.messages("sample", "B")[before:], ARGS.samples,
                               late=True)
        check_own_values(broker, "C")
        print(f"a new window started both again: {recording_count(broker, 'C')} samples, "
              f"{recording_count(broker, 'B') - before} in the window that answered a question first")

        gaps.sort()
        print(f"arrival of the k-th samples at the broker, {len(gaps)} pairs: median "
              f"{statistics.median(gaps):.2f} ms, 95th percentile {gaps[int(0.95 * (len(gaps) - 1))]:.2f} ms, "
              f"max {gaps[-1]:.2f} ms")
        if gaps[-1] >= ARGS.interval:
            raise Failure(f"the k-th samples were {gaps[-1]:.1f} ms apart: not on the same tick")
    finally:
        session.end()


def main():
    work = tempfile.mkdtemp(prefix="kalintor-together-")
    try:
        run(work)
    except Failure as failure:
        print(f"FAIL: {failure}")
        for log in sorted(os.listdir(work)):
            if log.endswith(".log"):
                with open(os.path.join(work, log), errors="replace") as f:
                    print(f"--- {log}\n{f.read()[-3000:]}")
        return 1
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("kalintor")
    parser.add_argument("meter_sim")
    parser.add_argument("shim")
    parser.add_argument("--samples", type=int, default=15)
    parser.add_argument("--interval", type=int, default=200)
    ARGS = parser.parse_args()
    sys.exit(main())
