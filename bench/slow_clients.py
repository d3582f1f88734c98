#!/usr/bin/env python3
"""Slow and idle clients against a server (load for bench/sharing_slow_clients.sh, not a test).

Keeps SLOW connections that send one byte of a never-ending header every INTERVAL seconds and
IDLE connections that send nothing, all from local addresses 127.0.0.2 onwards (ADDRESSES of
them, round robin), and at each interval opens a new one for each the server closed, as a
misbehaving phone would. Prints how many are open every few seconds; runs until killed.
Usage: slow_clients.py PORT [SLOW=200] [IDLE=200] [ADDRESSES=1] [INTERVAL=3]
"""
import selectors
import socket
import sys
import time

port = int(sys.argv[1])
slow_count = int(sys.argv[2]) if len(sys.argv) > 2 else 200
idle_count = int(sys.argv[3]) if len(sys.argv) > 3 else 200
addresses = int(sys.argv[4]) if len(sys.argv) > 4 else 1
interval = float(sys.argv[5]) if len(sys.argv) > 5 else 3.0

selector = selectors.DefaultSelector()
opened = 0


def connect(kind):
    global opened
    sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    sock.bind((f"127.0.0.{2 + opened % addresses}", 0))
    opened += 1
    sock.setblocking(False)
    try:
        sock.connect(("127.0.0.1", port))
    except BlockingIOError:
        pass
    selector.register(sock, selectors.EVENT_READ, kind)
    return sock


slow = [connect("slow") for _ in range(slow_count)]
for _ in range(idle_count):
    connect("idle")

closed = []
next_byte = time.monotonic()
next_report = time.monotonic()
while True:
    now = time.monotonic()
    if now >= next_byte:
        for sock in list(slow):
            try:
                sock.send(b"G")
            except OSError:
                pass
        for kind in closed:
            sock = connect(kind)
            if kind == "slow":
                slow.append(sock)
        closed.clear()
        next_byte = now + interval
    if now >= next_report:
        print(f"open: {len(selector.get_map())} of {slow_count + idle_count}, opened in all: {opened}", flush=True)
        next_report = now + 5
    # A readable socket here is one the server closed (it never answers an unfinished header).
    for key, _ in selector.select(timeout=0.2):
        sock, kind = key.fileobj, key.data
        selector.unregister(sock)
        sock.close()
        if kind == "slow":
            slow.remove(sock)
        closed.append(kind)
