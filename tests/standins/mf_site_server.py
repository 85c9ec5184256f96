#!/usr/bin/python3
"""Loopback stand-in of the Finance Ministry's company-information site, over HTTPS with a
test CA.

GET  /apps/agenticod.html  the form page; names the captcha picture "captcha.jpg" and sets
                           a session cookie (JSESSIONID)
GET  /apps/captcha.jpg     a JPEG picture (python3-pil) of a fresh five-character code, kept
                           for the session; prints "CAPTCHA <code>"
POST /apps/agenticod.jsp   URL-encoded form: pagina=domenii, cod=<fiscal code>,
                           captcha=<code>, B1=VIZUALIZARE; needs the session cookie and a
                           User-Agent equal to --user-agent. Answers the company's page
                           ("AGENTUL ECONOMIC", values in <div>s with &nbsp; and line breaks),
                           or "Nu ati introdus codul de validare corect" for a wrong code, or
                           "Nu exista agent economic ..." for an unknown fiscal code.
A request without the cookie, with another field or User-Agent gets 400.

--company "CIF|name|address|county|register number|VAT text" gives a company (many allowed);
--no-captcha-name serves a form page that does not name the picture; --unknown-layout
answers every POST with a page of another layout.
Prints "PORT <n>", then one line per request ("GET <path>", "POST <path> <body>");
stops on SIGTERM or after --lifetime seconds.
"""
import argparse
import http.server
import io
import random
import sys
import threading
import urllib.parse

from PIL import Image, ImageDraw

from https_server import serve

FORM = "/apps/agenticod.html"
IMAGE = "/apps/captcha.jpg"
HANDLER = "/apps/agenticod.jsp"

FORM_PAGE = """<html><head><title>Informatii agenti economici</title></head><body>
<form method="post" action="agenticod.jsp">
<input type="hidden" name="pagina" value="domenii">
Cod fiscal: <input type="text" name="cod" size="10">
<img src="%s" alt="cod de validare">
<input type="text" name="captcha" size="6">
<input type="submit" name="B1" value="VIZUALIZARE">
</form></body></html>"""

COMPANY_PAGE = """<html><head><title>Informatii agent economic</title></head><body>
<center><b>AGENTUL ECONOMIC CU CODUL UNIC DE INREGISTRARE %(cif)s</b></center>
<table>
<tr><td width="40%%">Denumire platitor:</td><td><div align="left">%(name)s&nbsp;</div></td></tr>
<tr><td>Adresa:</td><td><div align="left">
   %(address)s
   </div></td></tr>
<tr><td>Judetul:</td><td><div align="left">%(county)s&nbsp;</div></td></tr>
<tr><td>Numar de inmatriculare la Registrul Comertului:</td>
    <td><div align="left">%(regcom)s</div></td></tr>
<tr><td>Cod postal:</td><td><div align="left">&nbsp;</div></td></tr>
</table>
<table>
<tr><td>Taxa pe valoarea adaugata (data luarii in evidenta):</td><td><div align="left">
%(vat)s&nbsp;
</div></td></tr>
</table></body></html>"""

WRONG_CODE_PAGE = """<html><body><center><font color="red">Nu ati introdus codul de validare corect!
</font></center></body></html>"""
UNKNOWN_PAGE = """<html><body><center>Nu exista agent economic cu codul fiscal %s</center></body></html>"""
OTHER_LAYOUT = """<html><body><h1>Pagina in lucru</h1><p>Reveniti mai tarziu.</p></body></html>"""


def captcha_jpeg(code):
    picture = Image.new("RGB", (120, 40), (235, 235, 235))
    draw = ImageDraw.Draw(picture)
    for i, ch in enumerate(code):
        draw.text((10 + 20 * i, 12 + (i % 2) * 4), ch, fill=(20, 20, 120))
    draw.line((0, 30, 120, 8), fill=(150, 0, 0), width=2)
    out = io.BytesIO()
    picture.save(out, "JPEG", quality=80)
    return out.getvalue()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--company", action="append", default=[])
    parser.add_argument("--user-agent", default="OrvantaTest/1.0")
    parser.add_argument("--no-captcha-name", action="store_true")
    parser.add_argument("--unknown-layout", action="store_true")
    parser.add_argument("--lifetime", type=float, default=60)
    args = parser.parse_args()
    companies = {}
    for entry in args.company:
        cif, name, address, county, regcom, vat = entry.split("|")
        companies[cif] = {"cif": cif, "name": name, "address": address, "county": county, "regcom": regcom,
                          "vat": vat}
    sessions = {}  # cookie -> captcha code ("" until the picture is fetched)
    lock = threading.Lock()

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, fmt, *a):
            pass

        def reply(self, code, body, kind="text/html; charset=utf-8", headers=()):
            if isinstance(body, str):
                body = body.encode("utf-8")
            self.send_response(code)
            self.send_header("Content-Type", kind)
            for name, value in headers:
                self.send_header(name, value)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def session(self):
            for part in self.headers.get("Cookie", "").split(";"):
                name, _, value = part.strip().partition("=")
                if name == "JSESSIONID":
                    with lock:
                        if value in sessions:
                            return value
            return None

        def note(self, line):
            sys.stdout.write(line + "\n")
            sys.stdout.flush()

        def do_GET(self):
            self.note("GET %s" % self.path)
            if self.headers.get("User-Agent") != args.user_agent:
                return self.reply(400, "User-Agent necunoscut")
            if self.path == FORM:
                cookie = "%016x" % random.getrandbits(64)
                with lock:
                    sessions[cookie] = ""
                page = FORM_PAGE % ("imagine.png" if args.no_captcha_name else "captcha.jpg")
                return self.reply(200, page, headers=[("Set-Cookie", "JSESSIONID=%s; Path=/apps; Secure" % cookie)])
            if self.path == IMAGE:
                cookie = self.session()
                if not cookie:
                    return self.reply(400, "fara sesiune")
                code = "".join(random.choice("ABCDEFGHJKLMNPRSTUVXYZ23456789") for _ in range(5))
                with lock:
                    sessions[cookie] = code
                self.note("CAPTCHA %s" % code)
                return self.reply(200, captcha_jpeg(code), "image/jpeg")
            return self.reply(404, "Not Found")

        def do_POST(self):
            length = int(self.headers.get("Content-Length", "0") or "0")
            raw = self.rfile.read(length).decode("utf-8", "replace") if length > 0 else ""
            self.note("POST %s %s" % (self.path, raw))
            if self.path != HANDLER:
                return self.reply(404, "Not Found")
            cookie = self.session()
            if not cookie or self.headers.get("User-Agent") != args.user_agent:
                return self.reply(400, "fara sesiune")
            if not self.headers.get("Content-Type", "").startswith("application/x-www-form-urlencoded"):
                return self.reply(400, "formular necunoscut")
            fields = dict(urllib.parse.parse_qsl(raw, keep_blank_values=True))
            if set(fields) != {"pagina", "cod", "captcha", "B1"} or fields["pagina"] != "domenii" \
                    or fields["B1"] != "VIZUALIZARE":
                return self.reply(400, "formular necunoscut")
            if args.unknown_layout:
                return self.reply(200, OTHER_LAYOUT)
            with lock:
                expected = sessions.get(cookie, "")
            if not expected or fields["captcha"].upper() != expected:
                return self.reply(200, WRONG_CODE_PAGE)
            company = companies.get(fields["cod"])
            if not company:
                return self.reply(200, UNKNOWN_PAGE % fields["cod"])
            return self.reply(200, COMPANY_PAGE % company)

    serve(Handler, args.cert, args.key, args.lifetime)


if __name__ == "__main__":
    main()
