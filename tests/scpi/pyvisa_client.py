# A real VISA client for the live feed: PyVISA with its pure-Python backend. Each line on stdin is
# one query; its answer goes to stdout, so the test decides what is asked and when.
import sys

import pyvisa

port = sys.argv[1]
sys.stdout.reconfigure(encoding="utf-8")
resources = pyvisa.ResourceManager("@py")
meter = resources.open_resource(f"TCPIP0::127.0.0.1::{port}::SOCKET",
                                read_termination="\n", write_termination="\n", timeout=5000)
meter.encoding = "utf-8"
for query in sys.stdin:
    print(meter.query(query.strip()), flush=True)
meter.close()
