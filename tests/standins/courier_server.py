#!/usr/bin/python3
"""Loopback stand-in of the courier's self-service site, over HTTPS with a test CA.

Every form is a multipart/form-data POST:

  /view_awb_integrat.php        the waybill page: the file <--pages>/<nr>.html, else a
                                login page without any waybill marker
  /export_borderou_integrat.php the dispatch list: the bytes of --list (the same for every day)
  /tarif.php                    the tariff: the text of --tariff

--drop closes every connection without an answer (a site that goes away mid-request).
Any other path answers 404. Prints "PORT <n>", then one JSON line per request:
{"path", "content_type", "parts": [[name, value], ...] in the order they arrived}, and
stops on SIGTERM or after --lifetime seconds.
"""
import argparse
import email.parser
import email.policy
import http.server
import json
import os
import sys
import threading

from https_server import serve

LOCK = threading.Lock()
LOGIN_PAGE = b"<html><body><form name=\"login\">Autentificare</form></body></html>"


def parts_of(content_type, body):
    """The (name, value) pairs of a multipart/form-data body in their order."""
    if not content_type.startswith("multipart/form-data"):
        return []
    message = email.parser.BytesParser(policy=email.policy.HTTP).parsebytes(
        b"Content-Type: " + content_type.encode("latin-1") + b"\r\n\r\n" + body)
    return [[part.get_param("name", header="content-disposition"),
             part.get_payload(decode=True).decode("utf-8", "replace")]
            for part in message.iter_parts()]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--pages", default="")
    parser.add_argument("--list", default="")
    parser.add_argument("--tariff", default="15.5")
    parser.add_argument("--drop", action="store_true")
    parser.add_argument("--lifetime", type=float, default=60)
    args = parser.parse_args()

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, fmt, *a):
            pass

        def send(self, code, body):
            try:
                self.send_response(code)
                self.send_header("Content-Type", "text/html; charset=utf-8")
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)
            except OSError:
                pass  # the client gave up

        def do_POST(self):
            length = int(self.headers.get("Content-Length", "0") or "0")
            body = self.rfile.read(length)
            content_type = self.headers.get("Content-Type", "")
            parts = parts_of(content_type, body)
            with LOCK:
                sys.stdout.write(json.dumps({"path": self.path, "content_type": content_type,
                                             "parts": parts}) + "\n")
                sys.stdout.flush()
            if args.drop:
                self.close_connection = True
                try:
                    self.connection.shutdown(2)
                except OSError:
                    pass
                return
            fields = dict(parts)
            if self.path == "/view_awb_integrat.php":
                name = os.path.join(args.pages, os.path.basename(fields.get("nr", "")) + ".html")
                if args.pages and fields.get("nr") and os.path.isfile(name):
                    with open(name, "rb") as f:
                        self.send(200, f.read())
                else:
                    self.send(200, LOGIN_PAGE)
            elif self.path == "/export_borderou_integrat.php":
                data = b""
                if args.list:
                    with open(args.list, "rb") as f:
                        data = f.read()
                self.send(200, data)
            elif self.path == "/tarif.php":
                self.send(200, args.tariff.encode("utf-8"))
            else:
                self.send(404, b"not found")

    serve(Handler, args.cert, args.key, args.lifetime)


if __name__ == "__main__":
    main()
