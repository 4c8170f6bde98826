"""Makes the README's picture of the recording's page (docs/web-page.png): two simulated meters recorded
without a window for half a minute, the page in headless Chromium in German.

Usage: page_picture.py BUILD_FOLDER PICTURE"""

import os
import sys
import tempfile
import time

from page_session import HeadlessRecording, Simulator, chromium, free_port, page_state, programs, wait_until


def main(build, picture):
    kalintor, meter_sim = programs(build)
    first = Simulator(meter_sim, ["--rate", "10", "--seed", "3"])
    second = Simulator(meter_sim, ["--rate", "10", "--seed", "8"])
    work = tempfile.mkdtemp(prefix="kalintor-web-picture-")
    recording = HeadlessRecording(kalintor,
                                  ["--port", first.device, "--port", second.device, "--interval", "200",
                                   "--duration", "120", "--output", os.path.join(work, "picture.csv"),
                                   "--web", str(free_port())])
    driver = chromium("de", width=1100, height=1250)
    try:
        time.sleep(30)
        driver.get(recording.address)
        wait_until(lambda: (page_state(driver) or {}).get("chartPoints", 0) > 50, why="the chart")
        time.sleep(1)
        driver.save_screenshot(picture)
    finally:
        driver.quit()
        recording.end()
        first.end()
        second.end()


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
