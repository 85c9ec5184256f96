#!/usr/bin/python3
"""Loopback stand-in of the network SQL server, over real SQLite files.

Speaks the server's side of the protocol on 127.0.0.1 (integers are u32 little-endian):
  client: "H"                      server: u32 16, 16 random nonce bytes
  client: frame("O"|"C", db, user, proof)   server: frame(status byte)
  client: frame("E", sql, has, n, binds)    server: frame(result) or frame(error)
where frame(body) is u32 len(body) followed by body. Status 1 means no such database,
2 the database could not be opened, 3 a refused login, 0 an open database.

The login proof is MD5(user + connection text + MD5(password) + nonce). The connection
text is the client's own (name, "#" mode, "@" host, ":" port), which the server cannot
see, so every spelling of it that a client can use against this server is tried.
A 16-byte proof equal to --credential (the connection layer's fixed credential) is
also accepted for the configured user.

Each database is the file <dir>/<name>.db, opened anew by every connection. A transaction
dies with the connection that opened it, as on any SQL server: a session that ends closes
its SQLite handle, which rolls back what was not committed, and a server stopped in the
middle leaves a journal that the next opener of the file rolls back. Tests restart the
server on the same --port and folder to lose every connection at once.

Fault modes (--fault, repeatable) make the server misbehave on purpose; except
"one-byte", "status=N" and "drop-commit", they hit only the first statement of the first
connection, so that a client's reconnect is served normally:
  one-byte         every reply and the challenge written one byte at a time
  status=N         every login answered with status N
  close            close the connection right after the first reply
  unsolicited      send one stray byte right after the first reply
  delay            hold the first reply back for --delay-ms milliseconds
  short-body       a result body of 10 bytes
  rows-past-body   a row count far beyond the cells sent
  cell-past-body   a cell length running past the end of the body
  negative-cell    a cell length of 0xffffffff
  cells-overflow   65536 rows of 65536 columns (the product wraps to 0 in 32 bits)
  huge-length      a body length word of 0x7fffffff
  error-past-body  an error reply whose message length runs past the body
  empty-body       a body length of 0
  truncated        a body length of 100 followed by 10 bytes, then a close
  drop-commit      on every connection, a COMMIT closes it unanswered and unrun
With --log, every frame received is echoed on standard output as "FRAME <hex>" (its
first 4096 bytes), every login as "LOGIN ..." and every statement as "EXEC ...", so that
tests can check the client's bytes; without it nothing follows the PORT line, so that a
reader that does not drain the pipe never blocks the server. The server stops after
--lifetime seconds or on SIGTERM.
"""

import argparse
import hashlib
import os
import re
import signal
import socket
import sqlite3
import struct
import sys
import threading
import time

MAX_FRAME = 0x3FFFFFF


def u32(n):
    return struct.pack("<I", n & 0xFFFFFFFF)


class Closed(Exception):
    pass


class Session:
    def __init__(self, server, sock, number):
        self.server = server
        self.sock = sock
        self.number = number
        self.db = None
        self.statements = 0

    # ---- transport -------------------------------------------------------

    def recv_exact(self, n):
        data = b""
        while len(data) < n:
            chunk = self.sock.recv(n - len(data))
            if not chunk:
                raise Closed()
            data += chunk
        return data

    def send(self, data):
        if "one-byte" in self.server.faults:
            for i in range(len(data)):
                self.sock.sendall(data[i : i + 1])
                time.sleep(0.0005)
        else:
            self.sock.sendall(data)

    def recv_frame(self):
        (length,) = struct.unpack("<I", self.recv_exact(4))
        if length > MAX_FRAME:
            raise Closed()
        body = self.recv_exact(length)
        self.server.trace("FRAME " + (u32(length) + body)[:4096].hex())
        return body

    # ---- login -----------------------------------------------------------

    def proof_ok(self, dbname, user, proof):
        if user != self.server.user:
            return False
        cred = self.server.credential
        if cred is not None and proof == cred:
            return True
        digest = hashlib.md5(self.server.password).digest()
        port = str(self.server.port).encode()
        for mode in (b"", b"#", b"#O", b"#C"):
            for host in self.server.hosts:
                for suffix in (b"", b":" + port):
                    text = dbname + mode + b"@" + host + suffix
                    want = hashlib.md5(user + text + digest + self.nonce).digest()
                    if want == proof:
                        return True
        return False

    def login(self):
        hello = self.recv_exact(1)
        if hello != b"H":
            raise Closed()
        self.nonce = os.urandom(16)
        self.send(u32(16) + self.nonce)
        body = self.recv_frame()
        try:
            mode = body[0:1]
            pos = 1
            (n,) = struct.unpack_from("<I", body, pos)
            dbname = body[pos + 4 : pos + 4 + n]
            pos += 4 + n
            (n,) = struct.unpack_from("<I", body, pos)
            user = body[pos + 4 : pos + 4 + n]
            pos += 4 + n
            (n,) = struct.unpack_from("<I", body, pos)
            proof = body[pos + 4 : pos + 4 + n]
        except struct.error:
            raise Closed()
        status = self.open_database(mode, dbname, user, proof)
        forced = self.server.forced_status
        if forced is not None:
            status = forced
            if self.db is not None and status in (1, 2, 3):
                self.db.close()
                self.db = None
        self.server.trace(
            "LOGIN mode=%s db=%s user=%s status=%d"
            % (mode.decode("latin-1"), dbname.decode("utf-8", "replace"), user.decode("utf-8", "replace"), status)
        )
        self.send(u32(1) + bytes([status]))
        return status not in (1, 2, 3)

    def open_database(self, mode, dbname, user, proof):
        if not self.proof_ok(dbname, user, proof):
            return 3
        name = dbname.decode("utf-8", "replace")
        if not re.fullmatch(r"[A-Za-z0-9_\-][A-Za-z0-9._\-]*", name):
            return 2
        path = os.path.join(self.server.dir, name + ".db")
        if not os.path.exists(path) and mode != b"C":
            return 1
        try:
            db = sqlite3.connect(path, isolation_level=None, check_same_thread=False)
            db.execute("SELECT count(*) FROM sqlite_master").fetchone()
        except sqlite3.Error:
            return 2
        self.db = db
        return 0

    # ---- statements ------------------------------------------------------

    def parse_execute(self, body):
        if body[0:1] != b"E":
            raise Closed()
        (n,) = struct.unpack_from("<I", body, 1)
        sql = body[5 : 5 + n]
        pos = 5 + n
        has_values, count = body[pos], body[pos + 1]
        pos += 2
        binds = []
        for _ in range(count if has_values else 0):
            kind = body[pos : pos + 1]
            (n,) = struct.unpack_from("<I", body, pos + 1)
            data = body[pos + 5 : pos + 5 + n]
            if len(data) != n:
                raise Closed()
            pos += 5 + n
            binds.append((kind, data))
        if pos != len(body):
            raise Closed()
        return sql.decode("utf-8", "replace"), binds

    @staticmethod
    def bind_value(kind, data):
        if kind == b"N":
            return None
        if kind in (b"I", b"L"):
            try:
                return int(data.decode("ascii"))
            except ValueError:
                return 0
        if kind == b"B":
            return bytes(data)
        return data.decode("utf-8", "replace")

    @staticmethod
    def first_statement(sql):
        # Like sqlite3_prepare: only the first statement of the text runs.
        for i, ch in enumerate(sql):
            if ch == ";" and sqlite3.complete_statement(sql[: i + 1]):
                return sql[: i + 1]
        return sql

    def cell(self, value):
        if value is None:
            return b""
        if isinstance(value, bytes):
            return value
        if isinstance(value, str):
            return value.encode("utf-8")
        if isinstance(value, float):
            # SQLite's own text form of a REAL (12.5, 1.0, 1.0e+20).
            return self.db.execute("SELECT CAST(? AS TEXT)", (value,)).fetchone()[0].encode()
        return str(value).encode()

    def execute(self, sql, binds):
        try:
            cur = self.db.execute(self.first_statement(sql), [self.bind_value(k, d) for k, d in binds])
            rows = cur.fetchall()
            ncols = len(cur.description) if cur.description else 0
            changes, last_id = self.db.execute("SELECT changes(), last_insert_rowid()").fetchone()
        except (sqlite3.Error, ValueError, OverflowError) as e:
            msg = str(e).encode("utf-8")
            code = getattr(e, "sqlite_errorcode", 1) or 1
            return b"E" + u32(code) + u32(len(msg)) + msg
        out = [b"\x00", u32(last_id), u32(changes), u32(len(rows)), u32(ncols)]
        for row in rows:
            for value in row:
                data = self.cell(value)
                out.append(u32(len(data)))
                out.append(data)
        return b"".join(out)

    def malformed(self, fault):
        head = b"\x00" + u32(0) + u32(0)
        if fault == "short-body":
            return u32(10) + b"\x00" * 10
        if fault == "rows-past-body":
            return self.framed(head + u32(1000) + u32(1) + u32(1) + b"7")
        if fault == "cell-past-body":
            return self.framed(head + u32(1) + u32(1) + u32(50) + b"short")
        if fault == "negative-cell":
            return self.framed(head + u32(1) + u32(1) + u32(0xFFFFFFFF) + b"x")
        if fault == "cells-overflow":
            return self.framed(head + u32(0x10000) + u32(0x10000) + u32(1) + b"7")
        if fault == "huge-length":
            return u32(0x7FFFFFFF) + b"\x00" * 32
        if fault == "error-past-body":
            return self.framed(b"E" + u32(1) + u32(500) + b"oops")
        if fault == "empty-body":
            return u32(0)
        if fault == "truncated":
            return u32(100) + b"\x00" * 10
        return None

    @staticmethod
    def framed(body):
        return u32(len(body)) + body

    def serve(self):
        try:
            if not self.login():
                return
            while True:
                body = self.recv_frame()
                sql, binds = self.parse_execute(body)
                self.statements += 1
                self.server.trace("EXEC %s" % sql[:200].replace("\n", " "))
                if "drop-commit" in self.server.faults and sql.lstrip().upper().startswith("COMMIT"):
                    return
                first = self.number == 1 and self.statements == 1
                faults = self.server.faults if first else set()
                reply = self.framed(self.execute(sql, binds))
                for fault in faults:
                    bad = self.malformed(fault)
                    if bad is not None:
                        self.send(bad)
                        return
                if "delay" in faults:
                    time.sleep(self.server.delay_ms / 1000.0)
                if "unsolicited" in faults:
                    reply += b"X"
                self.send(reply)
                if "close" in faults:
                    return
        except (Closed, ConnectionError, OSError, IndexError, struct.error):
            pass
        finally:
            if self.db is not None:
                self.db.close()
            try:
                self.sock.close()
            except OSError:
                pass


class Server:
    def __init__(self, args):
        self.dir = args.dir
        self.user = args.user.encode("utf-8")
        self.password = args.password.encode("utf-8")
        self.credential = args.credential.encode("utf-8") if args.credential is not None else None
        self.hosts = [h.encode() for h in args.hosts.split(",")]
        self.faults = set()
        self.forced_status = None
        for f in args.fault:
            if f.startswith("status="):
                self.forced_status = int(f[7:])
            else:
                self.faults.add(f)
        self.delay_ms = args.delay_ms
        self.tracing = args.log
        self.lock = threading.Lock()
        self.listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.listener.bind(("127.0.0.1", args.port))
        self.listener.listen(16)
        self.port = self.listener.getsockname()[1]

    def trace(self, line):
        if self.tracing:
            self.log(line)

    def log(self, line):
        with self.lock:
            sys.stdout.write(line + "\n")
            sys.stdout.flush()

    def run(self, lifetime):
        self.log("PORT %d" % self.port)
        deadline = time.monotonic() + lifetime
        number = 0
        while time.monotonic() < deadline:
            self.listener.settimeout(max(0.05, min(0.5, deadline - time.monotonic())))
            try:
                sock, _ = self.listener.accept()
            except socket.timeout:
                continue
            sock.settimeout(None)
            sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
            number += 1
            session = Session(self, sock, number)
            threading.Thread(target=session.serve, daemon=True).start()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--dir", required=True, help="folder of the <name>.db files")
    parser.add_argument("--user", default="")
    parser.add_argument("--password", default="")
    parser.add_argument("--credential", default=None, help="16-character fixed credential accepted as proof")
    parser.add_argument("--hosts", default="127.0.0.1,localhost", help="host spellings tried in the proof")
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--fault", action="append", default=[])
    parser.add_argument("--delay-ms", type=int, default=2000)
    parser.add_argument("--log", action="store_true", help="echo frames, logins and statements")
    parser.add_argument("--lifetime", type=float, default=120.0)
    args = parser.parse_args()
    signal.signal(signal.SIGTERM, lambda *_: os._exit(0))
    Server(args).run(args.lifetime)


if __name__ == "__main__":
    main()
