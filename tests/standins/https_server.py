#!/usr/bin/python3
"""Loopback web server for the HTTP client's tests (HTTPS, or plain HTTP with --plain).

Prints "PORT <n>", then one JSON line per request it receives (method, path, headers,
body in Base64), and stops on SIGTERM or after --lifetime seconds.

  /echo...          200, the request as JSON (any method)
  /gzip             the body gzip-compressed when the client accepts gzip
  /set-cookie       sets the cookies sesiune=abc123 and tema=albastru
  /redirect/<n>     302 to /redirect/<n-1>; /redirect/0 answers 200 "sosit"
  /goto?to=<url>    302 to <url>
  /status/<code>    that status with the body "corp <code>"
  /no-type          200 without a Content-Type header
  /slow?ms=<n>      answers after <n> milliseconds
  /endless          200 without a length, bytes streamed until the client goes away
  /huge             announces a 8 GiB body, then streams as /endless
  /gzip-bomb        40 MiB of zeros gzip-compressed into a few kilobytes
"""
import argparse
import base64
import gzip
import http.server
import json
import signal
import ssl
import sys
import threading
import time
import urllib.parse


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, fmt, *args):  # keep stderr quiet
        pass

    def read_body(self):
        if self.headers.get("Transfer-Encoding", "").lower() == "chunked":
            data = b""
            while True:
                size = int(self.rfile.readline().split(b";")[0].strip() or b"0", 16)
                if size == 0:
                    self.rfile.readline()
                    return data
                data += self.rfile.read(size)
                self.rfile.readline()
        length = int(self.headers.get("Content-Length", "0") or "0")
        return self.rfile.read(length) if length > 0 else b""

    def answer(self, code, body, headers=(), content_type="text/plain; charset=utf-8"):
        self.send_response(code)
        if content_type:
            self.send_header("Content-Type", content_type)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def stream_endless(self, length=None):
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        if length is not None:
            self.send_header("Content-Length", str(length))
        self.send_header("Connection", "close")
        self.end_headers()
        self.close_connection = True
        block = b"<" * 65536
        try:
            while True:
                self.wfile.write(block)
        except OSError:
            pass  # the client stopped reading

    def handle_any(self):
        body = self.read_body()
        record = {
            "method": self.command,
            "path": self.path,
            "headers": [[k, v] for k, v in self.headers.items()],
            "body": base64.b64encode(body).decode("ascii"),
        }
        line = json.dumps(record)
        sys.stdout.write(line + "\n")
        sys.stdout.flush()
        url = urllib.parse.urlsplit(self.path)
        query = urllib.parse.parse_qs(url.query)
        path = url.path
        if path.startswith("/echo"):
            self.answer(200, line.encode(), content_type="application/json")
        elif path == "/gzip":
            text = ("comprimat " * 200).encode()
            if "gzip" in self.headers.get("Accept-Encoding", ""):
                self.answer(200, gzip.compress(text), [("Content-Encoding", "gzip")])
            else:
                self.answer(200, b"necomprimat")
        elif path == "/set-cookie":
            self.answer(200, b"ok", [("Set-Cookie", "sesiune=abc123; Path=/"), ("Set-Cookie", "tema=albastru; Path=/")])
        elif path.startswith("/redirect/"):
            n = int(path[len("/redirect/"):])
            if n > 0:
                self.answer(302, b"", [("Location", "/redirect/%d" % (n - 1))])
            else:
                self.answer(200, "sosit".encode())
        elif path == "/goto":
            self.answer(302, b"", [("Location", query["to"][0])])
        elif path.startswith("/status/"):
            code = int(path[len("/status/"):])
            self.answer(code, ("corp %d" % code).encode())
        elif path == "/endless":
            self.stream_endless()
        elif path == "/huge":
            self.stream_endless(8 << 30)
        elif path == "/gzip-bomb":
            self.answer(200, gzip.compress(bytes(40 << 20), 9), [("Content-Encoding", "gzip")])
        elif path == "/no-type":
            self.answer(200, b"fara tip", content_type=None)
        elif path == "/slow":
            time.sleep(int(query.get("ms", ["1000"])[0]) / 1000.0)
            self.answer(200, b"tarziu")
        else:
            self.answer(404, b"necunoscut")

    do_GET = do_POST = do_PUT = do_HEAD = do_DELETE = handle_any


def serve(handler, cert, key, lifetime, plain=False):
    """Serves `handler` on a free port of 127.0.0.1 (HTTPS unless `plain`), announces the
    port on the first line of standard output, and stops on SIGTERM or after `lifetime`
    seconds. Shared by the HTTP stand-ins of this folder."""
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    server.daemon_threads = True
    if not plain:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(cert, key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    sys.stdout.write("PORT %d\n" % server.server_address[1])
    sys.stdout.flush()

    def stop(*_):
        threading.Thread(target=server.shutdown, daemon=True).start()

    signal.signal(signal.SIGTERM, stop)
    timer = threading.Timer(lifetime, stop)
    timer.daemon = True
    timer.start()
    server.serve_forever(poll_interval=0.1)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cert", help="server certificate (PEM)")
    parser.add_argument("--key", help="server key (PEM)")
    parser.add_argument("--plain", action="store_true", help="plain HTTP, no TLS")
    parser.add_argument("--lifetime", type=float, default=120)
    args = parser.parse_args()

    serve(Handler, args.cert, args.key, args.lifetime, plain=args.plain)

if __name__ == "__main__":
    main()
