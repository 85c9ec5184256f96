#!/usr/bin/python3
"""Loopback stand-in of the web shop's backend, over HTTPS with a test CA.

Five endpoints under /backend/, each answering plain UTF-8 text lines (TAB between fields):
  GET  orders-json.php   [de_la, pana_la]  one line per order: id, date and time, buyer, ...
  GET  order-json.php    id                key TAB value lines, product blocks ended by "---"
  POST order-submit.php  23 url-encoded fields; answers "OK"
  GET  stoc-json.php                       one line of nine fields per product
  GET  product-json.php  id, idx_pret      key TAB value lines
Every request needs HTTP Basic authentication with --user/--password, else 401.
Switches: --delay-ms (before each answer), --status (answer every request with that
status and a text body), --crlf (CR LF line ends), --short-lines (a five-field stock line
among the others), --stock-rows N (N further generated stock rows), --order-file (the body
of order-json.php read from a file, "{id}" replaced by the id asked for).
Prints "PORT <n>", then one JSON line per request: method, path, query, body, the
Authorization header's presence, whether the credentials matched, the connection's number,
and "overlap": true when another request was in progress on the same connection (which
HTTP/1.1 without pipelining never allows). Stops on SIGTERM or after --lifetime seconds.
"""
import argparse
import base64
import http.server
import itertools
import json
import sys
import threading
import time
import urllib.parse

from https_server import serve

ORDERS = [
    (5, "2024-05-02 09:15", "Alfa SRL"),
    (7, "2024-05-03 11:40", "Ioana Popescu"),
    (9, "2024-05-03 17:05", "Ţesătoria Nouă SA"),
]

STOCK = [
    (1234, 2, "A1", "P-77", "Cablu UTP", "10.50", "5", "buc", "0.2"),
    (1240, 1, "T12", "12-TV", "TEAVA 1/2", "8.00", "40", "m", "0.5"),
    (1301, 1, "XYabc", "12ZZ", "Robinet colţar", "25.90", "3", "buc", "0.3"),
    (1402, 3, "C9", "", "Cot PPR 20", "1.20", "120", "buc", "0.01"),
]


def order_body(order_id):
    name = dict((o[0], o[2]) for o in ORDERS).get(order_id, "Necunoscut")
    return (
        "id\t%d\nanulat\t0\ndata\t2024-05-02\nora\t09:15\nbenef_den\t%s\nbenef_cif\tRO123456\n"
        "exped_localitate\tCluj-Napoca\nexped_judet\tCluj\nval_produse\t31.5\n"
        "sku\tA1\nden\tCablu UTP\num\tbuc\ncant\t3\npret\t10.5\nval\t31.5\nctva\t19\nbrand\tNetix\n"
        "codp\tP-77\nlocatie\tR1\n---\n" % (order_id, name)
    )


def product_body(product_id, price_index):
    return (
        "id\t%d\nden\t  Cablu UTP  \ncod_i\tA1\ncod_p\tP-77\ndescr\tLinia 1\\nLinia 2\npret\t10.50\n"
        "stoc\t5\num\tbuc\nkg\t0.2\npromo\t1\nlic\t0\nidx\t%d\n" % (product_id, price_index)
    )


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--user", default="tulpo")
    parser.add_argument("--password", default="grenu")
    parser.add_argument("--delay-ms", type=int, default=0)
    parser.add_argument("--status", type=int, default=200)
    parser.add_argument("--crlf", action="store_true")
    parser.add_argument("--short-lines", action="store_true")
    parser.add_argument("--stock-rows", type=int, default=0)
    parser.add_argument("--order-file")
    parser.add_argument("--lifetime", type=float, default=60)
    args = parser.parse_args()
    expected = "Basic " + base64.b64encode(("%s:%s" % (args.user, args.password)).encode()).decode()
    lock = threading.Lock()
    busy = set()  # connections with a request in progress
    numbers = itertools.count(1)

    def stock_text():
        lines = ["\t".join(str(f) for f in row) for row in STOCK]
        if args.short_lines:
            lines.insert(1, "1500\t1\tSCURT\tX\tLinie scurta")
        for i in range(args.stock_rows):
            lines.append("%d\t1\tG%d\tPX-%d\tProdus generat %d\t1.00\t1\tbuc\t0.1" % (10000 + i, i, i, i))
        return "\n".join(lines) + "\n"

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, fmt, *a):
            pass

        def setup(self):
            super().setup()
            self.connection_number = next(numbers)

        def answer(self, code, text):
            if args.crlf:
                text = text.replace("\n", "\r\n")
            body = text.encode("utf-8")
            try:
                self.send_response(code)
                self.send_header("Content-Type", "text/plain; charset=utf-8")
                self.send_header("Content-Length", str(len(body)))
                if code == 401:
                    self.send_header("WWW-Authenticate", 'Basic realm="backend"')
                self.end_headers()
                self.wfile.write(body)
            except OSError:
                pass  # the client gave up waiting

        def handle_request_of(self, method):
            url = urllib.parse.urlsplit(self.path)
            body = b""
            if method == "POST":
                body = self.rfile.read(int(self.headers.get("Content-Length", "0")))
            with lock:
                overlap = self.connection_number in busy
                busy.add(self.connection_number)
            auth = self.headers.get("Authorization")
            record = {
                "method": method,
                "path": url.path,
                "query": url.query,
                "body": body.decode("latin-1"),
                "auth": auth is not None,
                "auth_ok": auth == expected,
                "connection": self.connection_number,
                "overlap": overlap,
            }
            with lock:
                sys.stdout.write(json.dumps(record) + "\n")
                sys.stdout.flush()
            try:
                time.sleep(args.delay_ms / 1000.0)
                self.respond(method, url, auth == expected)
            finally:
                with lock:
                    busy.discard(self.connection_number)

        def respond(self, method, url, authorized):
            if not authorized:
                return self.answer(401, "401 Unauthorized\n")
            if args.status != 200:
                return self.answer(args.status, "%d Eroare\nlinie\tde\teroare\n" % args.status)
            query = dict(urllib.parse.parse_qsl(url.query, keep_blank_values=True))
            path = url.path
            if method == "GET" and path == "/backend/orders-json.php":
                return self.answer(200, "".join("%d\t%s\t%s\n" % o for o in ORDERS))
            if method == "GET" and path == "/backend/order-json.php":
                order_id = int(query.get("id", "0") or 0)
                if args.order_file:
                    text = open(args.order_file, encoding="utf-8").read().replace("{id}", str(order_id))
                    return self.answer(200, text)
                return self.answer(200, order_body(order_id))
            if method == "POST" and path == "/backend/order-submit.php":
                return self.answer(200, "OK\n")
            if method == "GET" and path == "/backend/stoc-json.php":
                return self.answer(200, stock_text())
            if method == "GET" and path == "/backend/product-json.php":
                return self.answer(200, product_body(int(query.get("id", "0") or 0), int(query.get("idx_pret", "0") or 0)))
            return self.answer(404, "404 Not Found\n")

        def do_GET(self):
            self.handle_request_of("GET")

        def do_POST(self):
            self.handle_request_of("POST")

    serve(Handler, args.cert, args.key, args.lifetime)


if __name__ == "__main__":
    main()
