#!/usr/bin/python3
"""Loopback SMTP submission server for the e-mail sender's tests (python3-aiosmtpd).

STARTTLS is required and AUTH (PLAIN or LOGIN, only after TLS) must succeed with the
given account before MAIL; with --no-starttls the server offers no TLS at all and
accepts the account in clear; with --implicit-tls it speaks TLS from the first byte
(smtps, as on port 465), offers no STARTTLS and still requires AUTH. Each accepted
message is stored as DIR/msg-<n>.eml (the bytes as received) and DIR/msg-<n>.json
(envelope sender and recipients), and a line "MESSAGE <n>" is printed. Listens on
--port (default: any free one), prints "PORT <n>" first; stops on SIGTERM or after
--lifetime.
"""
import argparse
import asyncio
import json
import logging
import os
import signal
import ssl
import sys

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword

logging.getLogger("mail.log").setLevel(logging.ERROR)  # aiosmtpd 1.4 warns about its own login_data


class Store:
    def __init__(self, outdir):
        self.outdir = outdir
        self.count = 0

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        base = os.path.join(self.outdir, "msg-%d" % self.count)
        with open(base + ".eml", "wb") as f:
            f.write(envelope.original_content)
        with open(base + ".json", "w") as f:
            json.dump({"mail_from": envelope.mail_from, "rcpt_tos": envelope.rcpt_tos}, f)
        sys.stdout.write("MESSAGE %d\n" % self.count)
        sys.stdout.flush()
        return "250 OK"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--no-starttls", action="store_true")
    parser.add_argument("--implicit-tls", action="store_true")
    parser.add_argument("--user", default="ion")
    parser.add_argument("--password", default="parola")
    parser.add_argument("--outdir", required=True)
    parser.add_argument("--lifetime", type=float, default=120)
    parser.add_argument("--port", type=int, default=0)
    args = parser.parse_args()

    def authenticate(server, session, envelope, mechanism, auth_data):
        ok = (isinstance(auth_data, LoginPassword)
              and auth_data.login == args.user.encode()
              and auth_data.password == args.password.encode())
        # handled=False makes aiosmtpd answer "535" itself on a failure
        return AuthResult(success=ok, handled=False)

    context = None
    if not args.no_starttls:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.cert, args.key)
    store = Store(args.outdir)
    # With implicit TLS the socket itself is wrapped: SMTP sees no STARTTLS to offer.
    starttls = None if args.implicit_tls else context

    def factory():
        return SMTP(store, hostname="localhost", decode_data=False,
                    tls_context=starttls, require_starttls=starttls is not None,
                    authenticator=authenticate, auth_required=True,
                    auth_require_tls=starttls is not None)

    loop = asyncio.new_event_loop()
    asyncio.set_event_loop(loop)
    server = loop.run_until_complete(loop.create_server(
        factory, "127.0.0.1", args.port, ssl=context if args.implicit_tls else None))
    sys.stdout.write("PORT %d\n" % server.sockets[0].getsockname()[1])
    sys.stdout.flush()
    loop.add_signal_handler(signal.SIGTERM, loop.stop)
    loop.call_later(args.lifetime, loop.stop)
    loop.run_forever()
    server.close()


if __name__ == "__main__":
    main()
