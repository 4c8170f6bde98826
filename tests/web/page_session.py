"""The recording's page in a real browser: the meter simulator, the recording without a window serving
the page, and headless Chromium driven through chromedriver. Every process is started here and ended
by its own PID."""

import json
import os
import re
import signal
import socket
import subprocess
import tempfile
import time
import urllib.request

from selenium import webdriver
from selenium.common.exceptions import NoSuchElementException, StaleElementReferenceException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By


def programs(build):
    """The program and the meter simulator of the build folder `build`."""
    return os.path.join(build, "src", "kalintor"), os.path.join(build, "tools", "meter-sim", "meter-sim")


def wait_until(what, timeout=20.0, step=0.02, why="condition"):
    """Polls `what` until it returns something true; fails after `timeout` seconds."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            value = what()
        except (NoSuchElementException, StaleElementReferenceException):
            value = None  # the page is making the element again
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError("timed out waiting for " + why)
        time.sleep(step)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def end_process(process, timeout=15):
    """SIGTERM, then SIGKILL, to this process alone."""
    if process.poll() is None:
        os.kill(process.pid, signal.SIGTERM)
        try:
            process.wait(timeout)
        except subprocess.TimeoutExpired:
            os.kill(process.pid, signal.SIGKILL)
            process.wait()


class Simulator:
    """tools/meter-sim on a pseudo-terminal, its control commands on stdin. The device is named by a
    link of its own: a serial port's lock is taken by name, and a pseudo-terminal's number is soon
    another's on a busy machine."""

    def __init__(self, program, arguments):
        self.folder = tempfile.mkdtemp(prefix="kalintor-meter-")
        self.device = os.path.join(self.folder, "meter")
        self.process = subprocess.Popen([program, "--link", self.device] + arguments, stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        if not self.process.stdout.readline().strip():
            raise AssertionError("the meter simulator reported no device")

    def send(self, command):
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()

    def end(self):
        end_process(self.process)


class HeadlessRecording:
    """kalintor --record … --web PORT; the page's address is read from its stderr."""

    def __init__(self, program, arguments, environment=None):
        self.process = subprocess.Popen([program, "--record"] + arguments, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.PIPE, text=True, env=environment)
        self.lines = []
        while True:
            line = self.process.stderr.readline()
            if not line:
                raise AssertionError("the recording ended before serving its page: " + "".join(self.lines))
            self.lines.append(line)
            found = re.search(r"(http://\S+)", line)
            if found:
                self.address = found.group(1)
                break

    def wait(self, timeout=120):
        self.process.stderr.read()
        return self.process.wait(timeout)

    def end(self):
        end_process(self.process)


def fetch_json(address, path, language):
    request = urllib.request.Request(address.rstrip("/") + path, headers={"Accept-Language": language})
    with urllib.request.urlopen(request, timeout=10) as answer:
        return json.load(answer)


def chromium(language, downloads=None, width=1200, height=1000):
    """Headless Chromium asking for `language`, saving downloads into `downloads`."""
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ["--headless=new", "--disable-gpu", "--window-size=%d,%d" % (width, height),
                     "--lang=" + language, "--no-first-run", "--disable-extensions"]:
        options.add_argument(argument)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")  # Chromium's sandbox refuses to run as root
    preferences = {"intl.accept_languages": language}
    if downloads:
        preferences.update({"download.default_directory": downloads, "download.prompt_for_download": False})
    options.add_experimental_option("prefs", preferences)
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    if downloads:
        driver.execute_cdp_cmd("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": downloads})
    return driver


def shown_value(driver, meter=1):
    return driver.find_element(By.CSS_SELECTOR, "#meter-%d .value" % (meter - 1)).text


def page_state(driver):
    return driver.execute_script("return window.kalintorPage || null")
