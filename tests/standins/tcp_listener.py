#!/usr/bin/python3
"""Loopback raw TCP peer (a network printer on port 9100, say) for the socket tests.

Accepts one connection on 127.0.0.1, then, by --mode:
  sink      reads until the client closes, writes the bytes to --outfile and prints
            "RECEIVED <count>"
  noread    never reads (the client's sends back up), holds the connection open
  send      sends the bytes of --datafile, then closes
  reset     reads --reset-after bytes, then resets the connection (RST) mid-send and
            prints "RESET <count>"
  full      never accepts: its queue is filled by connections of its own, so a further
            client's connect is never answered (a printer busy with other jobs)
Prints "PORT <n>" first; stops on SIGTERM or after --lifetime seconds.
"""
import argparse
import signal
import socket
import struct
import sys
import threading
import time


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--mode", choices=["sink", "noread", "send", "reset", "full"], required=True)
    parser.add_argument("--outfile")
    parser.add_argument("--datafile")
    parser.add_argument("--rcvbuf", type=int, default=0, help="receive buffer size (noread)")
    parser.add_argument("--reset-after", type=int, default=1000)
    parser.add_argument("--lifetime", type=float, default=60)
    args = parser.parse_args()

    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    timer = threading.Timer(args.lifetime, lambda: __import__("os")._exit(0))
    timer.daemon = True
    timer.start()

    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    if args.rcvbuf:
        listener.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, args.rcvbuf)
    listener.bind(("127.0.0.1", 0))
    if args.mode == "full":
        listener.listen(0)
        port = listener.getsockname()[1]
        fillers = []
        # Linux keeps backlog + 1 completed connections; more fillers make sure the queue
        # is full (the surplus ones hang in SYN-SENT, which is fine).
        for _ in range(3):
            s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
            s.setblocking(False)
            s.connect_ex(("127.0.0.1", port))
            fillers.append(s)
        time.sleep(0.3)
        sys.stdout.write("PORT %d\n" % port)
        sys.stdout.flush()
        while True:
            time.sleep(1)
    listener.listen(1)
    sys.stdout.write("PORT %d\n" % listener.getsockname()[1])
    sys.stdout.flush()
    conn, _ = listener.accept()
    if args.mode == "sink":
        chunks = []
        while True:
            data = conn.recv(65536)
            if not data:
                break
            chunks.append(data)
        data = b"".join(chunks)
        with open(args.outfile, "wb") as f:
            f.write(data)
        sys.stdout.write("RECEIVED %d\n" % len(data))
        sys.stdout.flush()
    elif args.mode == "send":
        with open(args.datafile, "rb") as f:
            conn.sendall(f.read())
        conn.shutdown(socket.SHUT_WR)
        time.sleep(0.2)
    elif args.mode == "reset":
        got = 0
        while got < args.reset_after:
            data = conn.recv(min(65536, args.reset_after - got))
            if not data:
                break
            got += len(data)
        conn.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
        conn.close()
        sys.stdout.write("RESET %d\n" % got)
        sys.stdout.flush()
        while True:
            time.sleep(1)
    else:
        while True:
            time.sleep(1)
    conn.close()


if __name__ == "__main__":
    main()
