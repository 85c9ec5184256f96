#!/usr/bin/python3
"""Loopback print server speaking IPP over HTTP (RFC 8010/8011) the way a CUPS server
answers its clients: CUPS-Get-Printers lists the printers given with --printer, and
CUPS-Get-Default names the --default one. Prints "PORT <n>", then one line
"OP 0x<operation>" per request. Stops after --lifetime seconds or on SIGTERM.
"""
import argparse
import http.server
import signal
import struct
import sys
import threading

CUPS_GET_DEFAULT = 0x4001
CUPS_GET_PRINTERS = 0x4002
GET_PRINTER_ATTRIBUTES = 0x000B


def attr(tag, name, value):
    if isinstance(value, int) and tag in (0x21, 0x23):
        raw = struct.pack(">i", value)
    elif tag == 0x22:
        raw = b"\x01" if value else b"\x00"
    else:
        raw = value.encode("utf-8")
    n = name.encode("ascii")
    return struct.pack(">BH", tag, len(n)) + n + struct.pack(">H", len(raw)) + raw


def printer_group(name, port):
    uri = "ipp://127.0.0.1:%d/printers/%s" % (port, name)
    return (b"\x04" + attr(0x42, "printer-name", name) + attr(0x45, "printer-uri-supported", uri)
            + attr(0x45, "device-uri", "socket://127.0.0.1:9100") + attr(0x23, "printer-type", 0x800C)
            + attr(0x23, "printer-state", 3) + attr(0x22, "printer-is-accepting-jobs", True)
            + attr(0x41, "printer-info", name) + attr(0x41, "printer-location", "")
            + attr(0x41, "printer-make-and-model", "Stand-in"))


def make_handler(args, port_holder):
    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, *a):
            pass

        def read_body(self):
            if self.headers.get("Transfer-Encoding", "").lower() == "chunked":
                body = b""
                while True:
                    size = int(self.rfile.readline().split(b";")[0].strip() or b"0", 16)
                    if size == 0:
                        while self.rfile.readline() not in (b"\r\n", b"\n", b""):
                            pass
                        return body
                    body += self.rfile.read(size)
                    self.rfile.readline()
            return self.rfile.read(int(self.headers.get("Content-Length", "0")))

        def do_POST(self):
            body = self.read_body()
            if len(body) < 8:
                self.send_error(400)
                return
            op, req_id = struct.unpack(">HI", body[2:8])
            print("OP 0x%04x" % op, flush=True)
            out = struct.pack(">BBHI", 2, 0, 0, req_id)
            out += b"\x01" + attr(0x47, "attributes-charset", "utf-8") + attr(0x48, "attributes-natural-language", "en")
            port = port_holder[0]
            if op == CUPS_GET_PRINTERS:
                for name in args.printer:
                    out += printer_group(name, port)
            elif op in (CUPS_GET_DEFAULT, GET_PRINTER_ATTRIBUTES):
                name = args.default or (args.printer[0] if args.printer else None)
                if name:
                    out += printer_group(name, port)
                else:
                    out = struct.pack(">BBHI", 2, 0, 0x0406, req_id) + out[8:]  # client-error-not-found
            out += b"\x03"
            self.send_response(200)
            self.send_header("Content-Type", "application/ipp")
            self.send_header("Content-Length", str(len(out)))
            self.end_headers()
            self.wfile.write(out)

    return Handler


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--printer", action="append", default=[])
    p.add_argument("--default")
    p.add_argument("--lifetime", type=float, default=30.0)
    args = p.parse_args()
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    port_holder = [0]
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), make_handler(args, port_holder))
    port_holder[0] = server.server_address[1]
    print("PORT %d" % port_holder[0], flush=True)
    timer = threading.Timer(args.lifetime, server.shutdown)
    timer.daemon = True
    timer.start()
    server.serve_forever()


if __name__ == "__main__":
    main()
