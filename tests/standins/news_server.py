#!/usr/bin/python3
"""Loopback stand-in of the maker's news service, over HTTPS with a test CA (or plain HTTP
with --plain).

GET /stiri/<counter> answers with the next reply of the --reply list (the last one repeats):

  feed=<file>   200, the bytes of the file: a feed ("ORVSTIR+<version>+<counter>" line, then
                item lines "<seconds>TAB<text>TAB<link>")
  updated       200, "UPDATED" (no newer feed for that counter)
  garbage       200, "ORVSTIR" (seven bytes: the signature cut short)
  error         503 with an HTML error page
  close         the connection is closed without an answer

Any other path answers 404. Prints "PORT <n>", then one line "GET <path> <User-Agent>" per
request, and stops on SIGTERM or after --lifetime seconds.
"""
import argparse
import http.server
import sys
import threading

from https_server import serve

HTML = b"<!DOCTYPE html>\n<html><head><title>503</title></head><body>Service Unavailable</body></html>\n"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--plain", action="store_true")
    parser.add_argument("--reply", action="append", default=[], help="the replies in order")
    parser.add_argument("--lifetime", type=float, default=60)
    args = parser.parse_args()
    replies = args.reply or ["updated"]
    lock = threading.Lock()
    state = {"next": 0}

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, fmt, *a):
            pass

        def send(self, code, body, kind):
            try:
                self.send_response(code)
                self.send_header("Content-Type", kind)
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)
            except OSError:
                pass  # the client gave up

        def do_GET(self):
            sys.stdout.write("GET %s %s\n" % (self.path, self.headers.get("User-Agent", "")))
            sys.stdout.flush()
            parts = self.path.split("/")
            if len(parts) != 3 or parts[1] != "stiri" or not parts[2].lstrip("-").isdigit():
                self.send(404, b"not found", "text/plain")
                return
            with lock:
                reply = replies[min(state["next"], len(replies) - 1)]
                state["next"] += 1
            if reply.startswith("feed="):
                with open(reply[5:], "rb") as f:
                    self.send(200, f.read(), "text/plain; charset=utf-8")
            elif reply == "updated":
                self.send(200, b"UPDATED", "text/plain")
            elif reply == "garbage":
                self.send(200, b"ORVSTIR", "text/plain")
            elif reply == "error":
                self.send(503, HTML, "text/html; charset=utf-8")
            elif reply == "close":
                self.close_connection = True
                try:
                    self.connection.shutdown(2)
                except OSError:
                    pass
            else:
                self.send(500, b"unknown reply " + reply.encode(), "text/plain")

    serve(Handler, args.cert, args.key, args.lifetime, plain=args.plain)


if __name__ == "__main__":
    main()
