#!/usr/bin/python3
"""Loopback stand-in of the maker's token service, over HTTPS with a test CA.

POST /token/reinnoire (multipart/form-data, one part "refresh_token") answers with --renew:

  pair=<file>   200, the bytes of the file: the new pair "access#refresh"
  error         200, "ERROR"
  empty         200, no body
  status=<n>    status n (500, 401, ...) with a short text body
  close         the connection is closed without an answer

GET /token/verificare?name=... (Authorization: Bearer <access token>) answers with --check:

  ok            200, "OK"
  status=<n>    status n with a short text body
  close         the connection is closed without an answer

--renew-delay-ms and --check-delay-ms wait before answering (a slow peer). Any other path or
method answers 404. Prints "PORT <n>", then one JSON line per request as it arrives:
{"method", "path", "query", "user_agent", "authorization", "content_type", "refresh_token"},
and stops on SIGTERM or after --lifetime seconds.
"""
import argparse
import email.parser
import email.policy
import http.server
import json
import sys
import threading
import time
import urllib.parse

from https_server import serve

LOCK = threading.Lock()


def refresh_token_of(content_type, body):
    """The "refresh_token" part of a multipart/form-data body, None without one."""
    if not content_type.startswith("multipart/form-data"):
        return None
    message = email.parser.BytesParser(policy=email.policy.HTTP).parsebytes(
        b"Content-Type: " + content_type.encode("latin-1") + b"\r\n\r\n" + body)
    for part in message.iter_parts():
        if part.get_param("name", header="content-disposition") == "refresh_token":
            return part.get_payload(decode=True).decode("utf-8", "replace")
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--renew", default="error")
    parser.add_argument("--check", default="ok")
    parser.add_argument("--renew-delay-ms", type=int, default=0)
    parser.add_argument("--check-delay-ms", type=int, default=0)
    parser.add_argument("--lifetime", type=float, default=60)
    args = parser.parse_args()

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, fmt, *a):
            pass

        def send(self, code, body):
            try:
                self.send_response(code)
                self.send_header("Content-Type", "text/plain; charset=utf-8")
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)
            except OSError:
                pass  # the client gave up

        def log(self, refresh_token=None):
            url = urllib.parse.urlsplit(self.path)
            line = {
                "method": self.command,
                "path": url.path,
                "query": urllib.parse.parse_qs(url.query),
                "user_agent": self.headers.get("User-Agent", ""),
                "authorization": self.headers.get("Authorization", ""),
                "content_type": self.headers.get("Content-Type", ""),
                "refresh_token": refresh_token,
            }
            with LOCK:
                sys.stdout.write(json.dumps(line) + "\n")
                sys.stdout.flush()

        def answer(self, reply, delay_ms):
            time.sleep(delay_ms / 1000.0)
            if reply.startswith("pair="):
                with open(reply[5:], "rb") as f:
                    self.send(200, f.read())
            elif reply == "error":
                self.send(200, b"ERROR")
            elif reply == "empty":
                self.send(200, b"")
            elif reply == "ok":
                self.send(200, b"OK")
            elif reply.startswith("status="):
                self.send(int(reply[7:]), b"refuzat")
            elif reply == "close":
                self.close_connection = True
                try:
                    self.connection.shutdown(2)
                except OSError:
                    pass
            else:
                self.send(500, b"unknown reply " + reply.encode())

        def do_POST(self):
            length = int(self.headers.get("Content-Length", "0") or "0")
            body = self.rfile.read(length)
            self.log(refresh_token_of(self.headers.get("Content-Type", ""), body))
            if urllib.parse.urlsplit(self.path).path != "/token/reinnoire":
                self.send(404, b"not found")
                return
            self.answer(args.renew, args.renew_delay_ms)

        def do_GET(self):
            self.log()
            if urllib.parse.urlsplit(self.path).path != "/token/verificare":
                self.send(404, b"not found")
                return
            self.answer(args.check, args.check_delay_ms)

    serve(Handler, args.cert, args.key, args.lifetime)


if __name__ == "__main__":
    main()
