#!/usr/bin/python3
# The UNI-T UT61E+ in a real window under Xvfb, with the simulated meter behind a cable played by
# the preloaded hidapi shim, driven as a person drives it: the meter picked in «Прибор» by typing its
# name, its reading in the header, «Удерж.» pressed and HOLD shown, a recording taken and saved
# through the real file dialog; the shim's log shows the hold command's report on the wire.
#   unit_window_test.py KALINTOR METER_SIM HIDAPI_SHIM
# Run it under dbus-run-session: the accessibility bus lives on the session bus.
import argparse
import os
import shutil
import subprocess
import sys
import tempfile

from window_session import Atspi, Failure, Session, Window, start_display, wait_for

TITLE = "КАЛИНТОР"
METER = "UNI-T UT61E+ (USB)"
OWN_METER = "Мультиметр в удалённом режиме (9600 бит/с)"
HOLD_REPORT = "write 06abcd034a01c5"


def shown(window, name):
    return window.find("label", name) is not None


def run(work):
    session = Session(work)
    try:
        Atspi.get_desktop(0).get_child_count()
        env = dict(os.environ)
        env.pop("QT_QPA_PLATFORM", None)
        link = os.path.join(work, "meter")
        hid_log = os.path.join(work, "hid.log")
        env.update(DISPLAY=start_display(session), QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   XDG_CONFIG_HOME=os.path.join(work, "config"), XDG_DATA_HOME=os.path.join(work, "data"),
                   TMPDIR=os.path.join(work, "tmp"), KALINTOR_COM1="/nonexistent/kalintor-test-device",
                   LD_PRELOAD=ARGS.shim, KALINTOR_HID_SIM_DEVICE=link, KALINTOR_HID_SIM_LOG=hid_log)
        os.environ["DISPLAY"] = env["DISPLAY"]
        for folder in ("config/kalintor", "data", "tmp"):
            os.makedirs(os.path.join(work, folder), exist_ok=True)
        with open(os.path.join(work, "config/kalintor/kalintor.ini"), "w") as f:
            f.write("[General]\ninterval_ms=200\n")

        sim = session.start([ARGS.meter_sim, "--protocol", "ut61eplus", "--link", link], stdin=subprocess.PIPE,
                            log="sim.log")
        sim.stdin.write(b"show dcv 1 12.345\n")
        sim.stdin.flush()
        wait_for("the simulator's device", lambda: os.path.exists(link))

        window = Window(session.start([ARGS.kalintor], env=env, log="window.log"), TITLE)
        window.move_to(0, 0)
        # COM1 leads nowhere here: the window says so once at the start.
        window.click("push button", "OK")
        # «Настройки» is the page shown first. The «Прибор» box goes by the entry it shows; its open
        # list takes a typed name as a search, and Return picks the entry found.
        window.click("combo box", OWN_METER)
        wait_for("the list of meters", lambda: window.find("list item", OWN_METER))
        subprocess.run(["xdotool", "type", "--delay", "20", METER], check=True)
        subprocess.run(["xdotool", "key", "Return"], check=True)
        wait_for("the heading of DC volts", lambda: shown(window, "Постоянное напряжение, В:"))
        wait_for("the reading 12,345", lambda: shown(window, "12,345"))
        print("picked: the header shows «Постоянное напряжение, В:» 12,345")

        window.click("push button", "Удерж.")
        wait_for("HOLD in the header", lambda: shown(window, "АВТО УДЕРЖ"))
        with open(hid_log) as f:
            if HOLD_REPORT not in f.read().splitlines():
                raise Failure(f"«Удерж.» did not send {HOLD_REPORT}")
        print("«Удерж.» sent its command and the meter holds")

        window.click("push button", "Пуск")
        wait_for("five samples", lambda: samples_shown(window) >= 5, 30)
        window.click("push button", "Стоп")
        saved = os.path.join(work, "held.mmt")
        window.click("push button", "Сохранить")
        wait_for("the file dialog", lambda: dialog_shown(window))
        subprocess.run(["xdotool", "type", "--delay", "20", saved], check=True)
        subprocess.run(["xdotool", "key", "Return"], check=True)
        wait_for("the saved recording", lambda: os.path.exists(saved) and os.path.getsize(saved) > 0)
        print(f"recorded and saved: {os.path.getsize(saved)} bytes")
    finally:
        session.end()


def samples_shown(window):
    """The count after «Количество замеров:» in the header band."""
    window.app.clear_cache()
    frame = window.app.get_child_at_index(0)
    names = [frame.get_child_at_index(i).get_name() for i in range(frame.get_child_count())]
    at = names.index("Количество замеров: ") if "Количество замеров: " in names else -1
    return int(names[at + 1]) if 0 <= at < len(names) - 1 and names[at + 1].isdigit() else 0


def dialog_shown(window):
    """Whether a second top-level window (the file dialog, which takes the keyboard) is showing."""
    window.app.clear_cache()
    showing = [window.app.get_child_at_index(i) for i in range(window.app.get_child_count())]
    return sum(1 for w in showing if w is not None and w.get_state_set().contains(Atspi.StateType.SHOWING)) >= 2


def main():
    work = tempfile.mkdtemp(prefix="kalintor-unit-window-")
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
    ARGS = parser.parse_args()
    sys.exit(main())
