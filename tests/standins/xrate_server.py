#!/usr/bin/python3
"""Loopback stand-in of the maker's exchange-rate service, over HTTPS with a test CA.

GET /xrate answers with the bytes of --file (the central bank's XML document) as
text/xml, or with an HTML error page when --html is given, or with bytes streamed
without end when --endless is given, after --delay-ms. Prints
"PORT <n>", then one line "GET <path> <User-Agent>" per request, and stops on SIGTERM
or after --lifetime seconds.
"""
import argparse
import http.server
import sys
import time

from https_server import serve

HTML = b"<!DOCTYPE html>\n<html><head><title>503</title></head><body>Service Unavailable</body></html>\n"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--file", help="the rates document to serve")
    parser.add_argument("--html", action="store_true", help="serve an HTML error page instead")
    parser.add_argument("--endless", action="store_true", help="stream bytes until the client goes")
    parser.add_argument("--delay-ms", type=int, default=0)
    parser.add_argument("--lifetime", type=float, default=60)
    args = parser.parse_args()
    document = open(args.file, "rb").read() if args.file else b""

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, fmt, *a):
            pass

        def do_GET(self):
            sys.stdout.write("GET %s %s\n" % (self.path, self.headers.get("User-Agent", "")))
            sys.stdout.flush()
            time.sleep(args.delay_ms / 1000.0)
            if self.path == "/xrate" and args.endless:
                self.send_response(200)
                self.send_header("Content-Type", "text/xml")
                self.send_header("Connection", "close")
                self.end_headers()
                self.close_connection = True
                block = b"<?xml " * 10000
                try:
                    while True:
                        self.wfile.write(block)
                except OSError:
                    pass  # the client stopped reading
                return
            if self.path != "/xrate":
                code, body, kind = 404, b"not found", "text/plain"
            elif args.html:
                code, body, kind = 503, HTML, "text/html; charset=utf-8"
            else:
                code, body, kind = 200, document, "text/xml"
            try:
                self.send_response(code)
                self.send_header("Content-Type", kind)
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)
            except OSError:
                pass  # the client gave up waiting

    serve(Handler, args.cert, args.key, args.lifetime)

if __name__ == "__main__":
    main()
