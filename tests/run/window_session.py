# What the real-window tests under Xvfb share: waiting, the processes a test starts, the X display,
# and a window found through the accessibility tree and driven with the X pointer by the texts on
# screen. Run the tests under dbus-run-session: the accessibility bus lives on the session bus.
import os
import subprocess
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


class Failure(Exception):
    pass


def wait_for(what, condition, timeout=20.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        result = condition()
        if result:
            return result
        time.sleep(0.05)
    raise Failure(f"timed out waiting for {what}")


class Session:
    """Every process the test starts, ended when it ends."""

    def __init__(self, work):
        self.work = work
        self.processes = []

    def start(self, args, env=None, stdin=None, log=None):
        out = open(os.path.join(self.work, log), "w") if log else subprocess.DEVNULL
        process = subprocess.Popen(args, env=env, stdin=stdin, stdout=out, stderr=subprocess.STDOUT)
        self.processes.append(process)
        return process

    def end(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
        for process in self.processes:
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                process.kill()


def start_display(session):
    read_end, write_end = os.pipe()
    session.processes.append(subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1920x1080x24", "-nolisten", "tcp"],
        pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
    os.close(write_end)
    with os.fdopen(read_end) as f:
        return ":" + f.readline().strip()


class Window:
    """One window of a process as a person sees it: found by its title, controls by their names."""

    def __init__(self, process, title):
        self.process = process
        self.title = title
        self.app = wait_for(f"window «{title}» in the accessibility tree", self._find_app, timeout=60.0)

    def _find_app(self):
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_process_id() == self.process.pid:
                for j in range(app.get_child_count()):
                    child = app.get_child_at_index(j)
                    if child is not None and child.get_name() == self.title:
                        return app
        return None

    def move_to(self, x, y):
        subprocess.run(["xdotool", "search", "--name", f"^{self.title}$", "windowmove", str(x), str(y)], check=True)
        time.sleep(0.3)

    def find(self, role, name):
        """The showing control with this role and name, or None."""

        def walk(node, depth):
            if node is None or depth > 20:
                return None
            for k in range(node.get_child_count()):
                child = node.get_child_at_index(k)
                if child is None:
                    continue
                if (child.get_role_name() == role and child.get_name() == name
                        and child.get_state_set().contains(Atspi.StateType.SHOWING)):
                    return child
                found = walk(child, depth + 1)
                if found:
                    return found
            return None

        self.app.clear_cache()
        return walk(self.app, 0)

    def click(self, role, name):
        control = wait_for(f"«{name}» in {self.title}", lambda: self.find(role, name))
        box = control.get_extents(Atspi.CoordType.SCREEN)
        subprocess.run(["xdotool", "mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2),
                        "click", "1"], check=True)

    def checked(self, name):
        control = self.find("check box", name)
        return control is not None and control.get_state_set().contains(Atspi.StateType.CHECKED)
