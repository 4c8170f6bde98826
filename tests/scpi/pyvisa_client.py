# A real VISA client for the live feed: PyVISA with its pure-Python backend, its encoding left at
# PyVISA's own default (ASCII), as a user's script would have it. Each line on stdin is one command:
# a query's answer goes to stdout; a command that asks nothing is written and "(sent)" printed, so
# the test decides what is sent and when.
import sys

import pyvisa

port = sys.argv[1]
resources = pyvisa.ResourceManager("@py")
meter = resources.open_resource(f"TCPIP0::127.0.0.1::{port}::SOCKET",
                                read_termination="\n", write_termination="\n", timeout=5000)
for command in sys.stdin:
    command = command.strip()
    if command.endswith("?"):
        print(meter.query(command), flush=True)
    else:
        meter.write(command)
        print("(sent)", flush=True)
meter.close()
