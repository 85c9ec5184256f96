#!/usr/bin/python3
"""Loopback stand-in of the tax authority's VAT-payer service, over HTTPS with a test CA.

POST /PlatitorTvaRest/api/v8/ws/tva (version 8) or /api/PlatitorTvaRest/v9/tva (version 9),
same body and answer: a JSON list of {"cui": number or digit text, "data": "YYYY-MM-DD"}
(at most 100) answers {"cod": 200, "message": "SUCCESS", "found": [...], "notFound": [...]}
as the service does, each known code with the full record (date_generale,
inregistrare_scop_Tva with perioade_TVA, inregistrare_RTVAI, stare_inactiv,
inregistrare_SplitTVA, adresa_sediu_social, adresa_domiciliu_fiscal), the unknown ones as
numbers under "notFound". A malformed request gets 400 with a text body.

--company "CUI|name|scpTVA 0 or 1|start date[|key=value...]" gives a company; the optional
keys change its record: adresa, nrRegCom, judet (scod_JudetAuto), localitate, stara, postal,
inactiv (0/1), dataInactivare, dataRadiere; the value "null" sends JSON null.

Faults: --http-status N answers every request with that status; --garbage answers 200 with
an HTML page without heading or title; --html-h3 TEXT and --html-title TEXT answer 200 with a
page holding <H3>TEXT<br> or <title>TEXT</title>; --cod N --message TEXT answer that code;
--found-empty answers "found": []; --delay SECONDS waits before answering; --redirects N
sends the POST through N redirects (307) first; --redirect-http redirects once to an http:
address; --gzip compresses the answer when the client accepts gzip.
Prints "PORT <n>", then one line "POST <path> <body>" per request; stops on SIGTERM or after
--lifetime seconds.
"""
import argparse
import gzip
import http.server
import json
import re
import sys
import time

from https_server import serve

PATHS = ("/PlatitorTvaRest/api/v8/ws/tva", "/api/PlatitorTvaRest/v9/tva")


def company_record(cui, day, c):
    periods = [{"data_inceput_ScpTVA": c["start"], "data_sfarsit_ScpTVA": "", "data_anul_imp_ScpTVA": "",
                "mesaj_ScpTVA": ""}] if c["payer"] else []
    return {
        "date_generale": {"cui": cui, "data": day, "denumire": c["name"], "adresa": c["adresa"],
                          "nrRegCom": c["nrRegCom"], "telefon": "", "fax": "", "codPostal": c["postal"], "act": "",
                          "stare_inregistrare": "INREGISTRAT din data 12.03.2010", "data_inregistrare": "2010-03-12",
                          "cod_CAEN": "6201", "iban": "", "statusRO_e_Factura": True, "organFiscalCompetent": "",
                          "forma_de_proprietate": "", "forma_organizare": "", "forma_juridica": ""},
        "inregistrare_scop_Tva": {"scpTVA": c["payer"], "perioade_TVA": periods},
        "inregistrare_RTVAI": {"dataInceputTvaInc": "", "dataSfarsitTvaInc": "", "dataActualizareTvaInc": "",
                               "dataPublicareTvaInc": "", "tipActTvaInc": "", "statusTvaIncasare": False},
        "stare_inactiv": {"dataInactivare": c["dataInactivare"], "dataReactivare": "", "dataPublicare": "",
                          "dataRadiere": c["dataRadiere"], "statusInactivi": c["inactiv"]},
        "inregistrare_SplitTVA": {"dataInceputSplitTVA": "", "dataAnulareSplitTVA": "", "statusSplitTVA": False},
        "adresa_sediu_social": {"sdenumire_Strada": "", "snumar_Strada": "", "sdenumire_Localitate": c["localitate"],
                                "scod_Localitate": "", "sdenumire_Judet": "", "scod_Judet": "",
                                "scod_JudetAuto": c["judet"], "stara": c["stara"], "sdetalii_Adresa": "",
                                "scod_Postal": c["postal"]},
        "adresa_domiciliu_fiscal": {"ddenumire_Strada": "", "dnumar_Strada": "", "ddenumire_Localitate": c["localitate"],
                                    "dcod_Localitate": "", "ddenumire_Judet": "", "dcod_Judet": "",
                                    "dcod_JudetAuto": c["judet"], "dtara": c["stara"], "ddetalii_Adresa": "",
                                    "dcod_Postal": c["postal"]},
    }


def parse_company(entry):
    parts = entry.split("|")
    cui, name, payer, start = parts[:4]
    c = {"name": name, "payer": payer == "1", "start": start, "adresa": "MUNICIPIUL BUCUREŞTI, SECTOR 1, STR. X NR. 1",
         "nrRegCom": "J40/1/2010", "judet": "B", "localitate": "Sector 1 Mun. Bucureşti", "stara": "România",
         "postal": "010011", "inactiv": False, "dataInactivare": "", "dataRadiere": ""}
    for extra in parts[4:]:
        key, value = extra.split("=", 1)
        if key == "inactiv":
            c[key] = value == "1"
        else:
            c[key] = None if value == "null" else value
    return int(cui), c


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--company", action="append", default=[])
    parser.add_argument("--http-status", type=int, default=0)
    parser.add_argument("--garbage", action="store_true")
    parser.add_argument("--html-h3")
    parser.add_argument("--html-title")
    parser.add_argument("--cod", type=int, default=200)
    parser.add_argument("--message", default="SUCCESS")
    parser.add_argument("--found-empty", action="store_true")
    parser.add_argument("--delay", type=float, default=0)
    parser.add_argument("--redirects", type=int, default=0)
    parser.add_argument("--redirect-http", action="store_true")
    parser.add_argument("--gzip", action="store_true")
    parser.add_argument("--lifetime", type=float, default=60)
    args = parser.parse_args()
    companies = dict(parse_company(entry) for entry in args.company)

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, fmt, *a):
            pass

        def reply(self, code, body, kind, headers=()):
            try:
                if args.gzip and "gzip" in self.headers.get("Accept-Encoding", ""):
                    body = gzip.compress(body)
                    headers = list(headers) + [("Content-Encoding", "gzip")]
                self.send_response(code)
                self.send_header("Content-Type", kind)
                for name, value in headers:
                    self.send_header(name, value)
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)
            except OSError:
                pass

        def do_GET(self):
            self.reply(405, b"Method Not Allowed", "text/plain")

        def do_POST(self):
            length = int(self.headers.get("Content-Length", "0") or "0")
            raw = self.rfile.read(length) if length > 0 else b""
            sys.stdout.write("POST %s %s\n" % (self.path, raw.decode("utf-8", "replace")))
            sys.stdout.flush()
            host = self.headers.get("Host", "127.0.0.1")
            hop = re.fullmatch(r"/hop/(\d+)(/.*)", self.path)
            done, path = (int(hop.group(1)), hop.group(2)) if hop else (0, self.path)
            if args.redirect_http and not hop:
                return self.reply(307, b"", "text/plain", [("Location", "http://%s/hop/1%s" % (host, path))])
            if done < args.redirects:
                return self.reply(307, b"", "text/plain", [("Location", "https://%s/hop/%d%s" % (host, done + 1, path))])
            if args.delay:
                time.sleep(args.delay)
            if args.http_status:
                return self.reply(args.http_status, b"Service Unavailable", "text/plain")
            if args.garbage:
                return self.reply(200, b"<html><body>Mentenanta</body></html>", "text/html")
            if args.html_h3 is not None:
                page = "<html><head><title>Eroare</title></head><body>\n<H3>%s<br>\n</body></html>" % args.html_h3
                return self.reply(200, page.encode("utf-8"), "text/html")
            if args.html_title is not None:
                page = "<html><head><title>%s</title></head><body>indisponibil</body></html>" % args.html_title
                return self.reply(200, page.encode("utf-8"), "text/html")
            if path not in PATHS:
                return self.reply(404, b"Not Found", "text/plain")
            if not self.headers.get("Content-Type", "").startswith("application/json"):
                return self.reply(400, b"Content-Type must be application/json", "text/plain")
            try:
                request = json.loads(raw)
                assert isinstance(request, list) and 0 < len(request) <= 100
                for item in request:
                    cui = item["cui"]
                    assert (isinstance(cui, int) and not isinstance(cui, bool)) or re.fullmatch(r"\d{1,10}", cui)
                    item["cui"] = int(cui)
                    assert re.fullmatch(r"\d{4}-\d{2}-\d{2}", item["data"])
            except (ValueError, AssertionError, KeyError, TypeError):
                return self.reply(400, b"Bad Request", "text/plain")
            if args.cod != 200:
                body = json.dumps({"cod": args.cod, "message": args.message}).encode("utf-8")
                return self.reply(200, body, "application/json;charset=UTF-8")
            found, not_found = [], []
            for item in request:
                if item["cui"] in companies and not args.found_empty:
                    found.append(company_record(item["cui"], item["data"], companies[item["cui"]]))
                else:
                    not_found.append(item["cui"])
            body = json.dumps({"cod": 200, "message": args.message, "found": found, "notFound": not_found},
                              ensure_ascii=False).encode("utf-8")
            self.reply(200, body, "application/json;charset=UTF-8")

    serve(Handler, args.cert, args.key, args.lifetime)


if __name__ == "__main__":
    main()
