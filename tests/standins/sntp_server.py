#!/usr/bin/python3
"""Loopback SNTP server (RFC 4330) for the network-clock tests.

Listens on 127.0.0.1 (UDP), prints "PORT <n>", and answers each client request
with a server reply (mode 4) whose receive and transmit times are this machine's
clock plus --offset seconds and whose originate time echoes the client's transmit
time. For each request it prints one line "REQUEST li=<n> vn=<n> mode=<n> len=<n>".
Fault modes (--fault):
  spoof      the reply comes from another UDP port of this host
  mismatch   the originate time does not echo the client's transmit time
  badmode    the reply carries mode 3 (client) instead of 4
  stratum0   the reply carries stratum 0 (a kiss-o'-death packet)
  stratum16  the reply carries stratum 16 (unsynchronised)
  short      only 40 bytes are sent
  silent     nothing is answered
  mismatch-then-good   a mismatched reply (with --bogus-offset) followed by a good one
Stops after --lifetime seconds or on SIGTERM.

With --chrony the script instead runs Debian's chronyd (-d -x) on a free port with
"local stratum 10" and announces that port once chronyd answers; when chronyd is
missing or cannot bind, it serves as above (no offset) and says so on its second line.
"""
import argparse
import os
import shutil
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import time

NTP_EPOCH = 2208988800  # seconds from 1900-01-01 to 1970-01-01


def ntp_stamp(t):
    secs = int(t)
    frac = int((t - secs) * (1 << 32)) & 0xFFFFFFFF
    return struct.pack(">II", (secs + NTP_EPOCH) & 0xFFFFFFFF, frac)


def reply(request, offset, mode=4, stratum=2, echo=True):
    now = time.time() + offset
    vn = (request[0] >> 3) & 7 or 3
    head = struct.pack(">BBbb", (0 << 6) | (vn << 3) | mode, stratum, 6, -20)
    root = struct.pack(">II", 0, 0) + b"LOCL"
    originate = request[40:48] if echo else struct.pack(">II", 0x12345678, 0x9ABCDEF0)
    return head + root + ntp_stamp(now - 1) + originate + ntp_stamp(now) + ntp_stamp(now)


def serve(sock, args):
    other = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    other.bind(("127.0.0.1", 0))
    deadline = time.time() + args.lifetime
    while time.time() < deadline:
        sock.settimeout(max(0.05, deadline - time.time()))
        try:
            data, peer = sock.recvfrom(512)
        except socket.timeout:
            break
        if len(data) < 48:
            continue
        print("REQUEST li=%d vn=%d mode=%d len=%d" % (data[0] >> 6, (data[0] >> 3) & 7, data[0] & 7, len(data)),
              flush=True)
        fault = args.fault
        if fault == "silent":
            continue
        if fault == "spoof":
            other.sendto(reply(data, args.offset), peer)
        elif fault == "mismatch":
            sock.sendto(reply(data, args.offset, echo=False), peer)
        elif fault == "badmode":
            sock.sendto(reply(data, args.offset, mode=3), peer)
        elif fault == "stratum0":
            sock.sendto(reply(data, args.offset, stratum=0), peer)
        elif fault == "stratum16":
            sock.sendto(reply(data, args.offset, stratum=16), peer)
        elif fault == "short":
            sock.sendto(reply(data, args.offset)[:40], peer)
        elif fault == "mismatch-then-good":
            sock.sendto(reply(data, args.bogus_offset, echo=False), peer)
            time.sleep(0.05)
            sock.sendto(reply(data, args.offset), peer)
        else:
            sock.sendto(reply(data, args.offset), peer)


def chrony_answers(port):
    probe = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    probe.settimeout(0.3)
    req = bytearray(48)
    req[0] = 0x1B
    req[40:48] = ntp_stamp(time.time())
    try:
        probe.sendto(bytes(req), ("127.0.0.1", port))
        data, _ = probe.recvfrom(512)
        return len(data) >= 48 and (data[0] & 7) == 4
    except OSError:
        return False
    finally:
        probe.close()


def run_chrony(args):
    chronyd = shutil.which("chronyd") or ("/usr/sbin/chronyd" if os.path.exists("/usr/sbin/chronyd") else None)
    if not chronyd:
        return False
    work = tempfile.mkdtemp(prefix="orv-chrony-")
    s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    s.bind(("127.0.0.1", 0))
    port = s.getsockname()[1]
    s.close()
    conf = os.path.join(work, "chrony.conf")
    with open(conf, "w") as f:
        f.write("port %d\nbindaddress 127.0.0.1\nallow 127.0.0.1\nlocal stratum 10\ncmdport 0\n"
                "pidfile %s/chronyd.pid\ndriftfile %s/drift\n" % (port, work, work))
    cmd = ["timeout", str(int(args.lifetime) + 5), chronyd, "-d", "-x", "-f", conf]
    if os.geteuid() == 0:
        cmd += ["-u", "root"]
    else:
        cmd += ["-U"]
    proc = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    ok = False
    for _ in range(50):
        if proc.poll() is not None:
            break
        if chrony_answers(port):
            ok = True
            break
        time.sleep(0.1)
    if not ok:
        if proc.poll() is None:
            proc.terminate()
            proc.wait()
        shutil.rmtree(work, ignore_errors=True)
        return False
    print("PORT %d" % port, flush=True)
    print("SERVER chronyd", flush=True)
    stop = {"now": False}
    signal.signal(signal.SIGTERM, lambda *_: stop.update(now=True))
    deadline = time.time() + args.lifetime
    try:
        while not stop["now"] and time.time() < deadline and proc.poll() is None:
            time.sleep(0.1)
    finally:
        if proc.poll() is None:
            proc.terminate()
            try:
                proc.wait(timeout=3)
            except subprocess.TimeoutExpired:
                proc.kill()
        shutil.rmtree(work, ignore_errors=True)
    return True


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--offset", type=float, default=0.0)
    p.add_argument("--bogus-offset", type=float, default=999.0)
    p.add_argument("--fault", default="none")
    p.add_argument("--lifetime", type=float, default=30.0)
    p.add_argument("--chrony", action="store_true")
    args = p.parse_args()
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    if args.chrony and run_chrony(args):
        return
    sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    sock.bind(("127.0.0.1", 0))
    print("PORT %d" % sock.getsockname()[1], flush=True)
    if args.chrony:
        print("SERVER python", flush=True)
    serve(sock, args)


if __name__ == "__main__":
    main()
