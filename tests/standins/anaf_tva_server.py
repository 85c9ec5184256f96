#!/usr/bin/python3
"""Loopback stand-in of the tax authority's VAT-payer register (PlatitorTvaRest v9), over
HTTPS with a test CA.

POST /api/PlatitorTvaRest/v9/tva with a JSON list of {"cui": number, "data": "YYYY-MM-DD"}
(at most 100) answers {"cod": 200, "message": "SUCCESS", "found": [...], "notFound": [...]}
as the register does: each known code with "date_generale" and "inregistrare_scop_Tva"
(scpTVA and perioade_TVA), the unknown ones as numbers under "notFound". A malformed request
gets 400 with a text body. Companies come from --company "CUI|name|scpTVA 0 or 1|start date".
--http-status N answers every request with that status; --garbage answers 200 with HTML.
Prints "PORT <n>", then one line "POST <path> <body>" per request; stops on SIGTERM or after
--lifetime seconds.
"""
import argparse
import http.server
import json
import re
import sys

from https_server import serve

PATH = "/api/PlatitorTvaRest/v9/tva"


def company_record(cui, day, name, payer, start):
    periods = [{"data_inceput_ScpTVA": start, "data_sfarsit_ScpTVA": "", "data_anul_imp_ScpTVA": "",
                "mesaj_ScpTVA": ""}] if payer else []
    return {
        "date_generale": {"cui": cui, "data": day, "denumire": name, "adresa": "MUNICIPIUL BUCUREŞTI, SECTOR 1",
                          "nrRegCom": "J40/1/2010", "telefon": "", "fax": "", "codPostal": "", "act": "",
                          "stare_inregistrare": "INREGISTRAT din data 12.03.2010", "data_inregistrare": "2010-03-12",
                          "cod_CAEN": "6201", "iban": "", "statusRO_e_Factura": True, "organFiscalCompetent": "",
                          "forma_de_proprietate": "", "forma_organizare": "", "forma_juridica": ""},
        "inregistrare_scop_Tva": {"scpTVA": payer, "perioade_TVA": periods},
        "inregistrare_RTVAI": {"dataInceputTvaInc": "", "dataSfarsitTvaInc": "", "dataActualizareTvaInc": "",
                               "dataPublicareTvaInc": "", "tipActTvaInc": "", "statusTvaIncasare": False},
        "stare_inactiv": {"dataInactivare": "", "dataReactivare": "", "dataPublicare": "", "dataRadiere": "",
                          "statusInactivi": False},
        "inregistrare_SplitTVA": {"dataInceputSplitTVA": "", "dataAnulareSplitTVA": "", "statusSplitTVA": False},
    }


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--company", action="append", default=[], help="CUI|name|scpTVA 0/1|start date")
    parser.add_argument("--http-status", type=int, default=0)
    parser.add_argument("--garbage", action="store_true")
    parser.add_argument("--lifetime", type=float, default=60)
    args = parser.parse_args()
    companies = {}
    for entry in args.company:
        cui, name, payer, start = entry.split("|")
        companies[int(cui)] = (name, payer == "1", start)

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, fmt, *a):
            pass

        def reply(self, code, body, kind):
            try:
                self.send_response(code)
                self.send_header("Content-Type", kind)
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
            if args.http_status:
                return self.reply(args.http_status, b"Service Unavailable", "text/plain")
            if args.garbage:
                return self.reply(200, b"<html><body>Mentenanta</body></html>", "text/html")
            if self.path != PATH:
                return self.reply(404, b"Not Found", "text/plain")
            if not self.headers.get("Content-Type", "").startswith("application/json"):
                return self.reply(400, b"Content-Type must be application/json", "text/plain")
            try:
                request = json.loads(raw)
                assert isinstance(request, list) and 0 < len(request) <= 100
                for item in request:
                    assert isinstance(item["cui"], int) and not isinstance(item["cui"], bool)
                    assert re.fullmatch(r"\d{4}-\d{2}-\d{2}", item["data"])
            except (ValueError, AssertionError, KeyError, TypeError):
                return self.reply(400, b"Bad Request", "text/plain")
            found, not_found = [], []
            for item in request:
                if item["cui"] in companies:
                    name, payer, start = companies[item["cui"]]
                    found.append(company_record(item["cui"], item["data"], name, payer, start))
                else:
                    not_found.append(item["cui"])
            body = json.dumps({"cod": 200, "message": "SUCCESS", "found": found, "notFound": not_found},
                              ensure_ascii=False).encode("utf-8")
            self.reply(200, body, "application/json;charset=UTF-8")

    serve(Handler, args.cert, args.key, args.lifetime)


if __name__ == "__main__":
    main()
