#!/usr/bin/env python3
# Reference reading of NMEA sentences by gpsd (gpsd-clients / gpsd package):
# feeds a file through a pseudo-terminal to a private gpsd and prints the
# wind fields of its TPV reports. Not run by the tests.
#   python3 tests/data/nmea/gpsdRead.py tests/data/nmea/wind-depth.nmea
import os, pty, socket, subprocess, sys, time

master, slave = pty.openpty()
gpsd = subprocess.Popen(["/usr/sbin/gpsd", "-N", "-n", "-b", "-S", "29471", os.ttyname(slave)],
                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
time.sleep(1.5)
client = socket.create_connection(("127.0.0.1", 29471))
client.sendall(b'?WATCH={"enable":true,"json":true};\n')
time.sleep(0.5)
data = open(sys.argv[1], "rb").read()
for _ in range(3):
    os.write(master, data)
    time.sleep(0.7)
client.settimeout(1.0)
received = b""
try:
    while chunk := client.recv(65536):
        received += chunk
except OSError:
    pass
gpsd.terminate()
for line in received.decode(errors="replace").splitlines():
    if '"TPV"' in line and "wangle" in line:
        print(line)
