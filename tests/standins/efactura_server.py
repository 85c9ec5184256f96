#!/usr/bin/python3
"""Loopback stand-in of the tax authority's e-Factura REST interface, over HTTPS with a test CA.

Serves the production and test prefixes (/prod/FCTEL/rest/, /test/FCTEL/rest/) as the
authority's published API description shows:

  POST upload, uploadb2c ?standard=UBL&cif=<digits>   XML <header ... index_incarcare="n"/>, or
                                                      <Errors errorMessage="..."/> inside it
  GET  stareMesaj?id_incarcare=<digits>               XML with stare="ok" and id_descarcare
  GET  descarcare?id=<digits>                         a ZIP (application/zip) holding <index>.xml
                                                      and semnatura_<index>.xml, or {"eroare": ...}
  GET  listaMesajePaginatieFactura?startTime&endTime&cif&pagina
                                                      JSON pages; startTime and endTime in
                                                      milliseconds, start < end, at most 60 days
                                                      back, end not in the future; "Nu exista
                                                      mesaje ..." when there are none

A request without "Authorization: Bearer <token>" (the --token value when given) gets 401.
Faults and replies chosen by the test come from the JSON file --control, read anew at every
request, so one stand-in serves a whole table of cases. Its keys, all optional:

  "fault":   "html-h3" | "html-title" | "html-none" (200 with an HTML page), "status:<code>",
             "slow:<ms>" (answers after that wait), "drop" (resets the connection without a reply),
             "redirect:<url>" (302 to that address; any path outside the prefixes answers 200),
             "text-plain" (a download answered 200 text/plain), "eroare:<text>" (download or list)
  "upload_index":  the index_incarcare text of upload replies (default a counter from 5001120001)
  "upload_error":  errorMessage of an upload reply without index_incarcare
  "pages":   numar_total_pagini of the list (default 1); "no_messages": true for an empty list
  "messages": message objects of page 1 (default: two generated messages per page)
  "archive": "factura" | "erori" | "mesaj" (what the downloaded <index>.xml holds), "index": its index

Prints "PORT <n>", then one JSON line per request: method, path, query (name to list of values),
headers (pairs, Authorization included so tests can check the Bearer), body length, SHA-256 and,
with --body-dir, the file holding the body; a served ZIP is also kept there and named. Stops on
SIGTERM or after --lifetime seconds.
"""
import argparse
import hashlib
import http.server
import io
import json
import os
import socket
import struct
import sys
import threading
import time
import urllib.parse
import zipfile

from https_server import serve

PREFIXES = ("/prod/FCTEL/rest/", "/test/FCTEL/rest/")
DAY_MS = 86400 * 1000
UPLOAD_NS = "mfp:anaf:dgti:spv:respUploadFisier:v1"


def upload_reply(index=None, error=None):
    head = '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
    if index is not None:
        return head + '<header xmlns="%s" dateResponse="%s" ExecutionStatus="0" index_incarcare="%s"/>\n' % (
            UPLOAD_NS, time.strftime("%Y%m%d%H%M"), index)
    return head + ('<header xmlns="%s" dateResponse="%s" ExecutionStatus="1">\n'
                   '    <Errors errorMessage="%s"/>\n</header>\n') % (UPLOAD_NS, time.strftime("%Y%m%d%H%M"), error)


def archive_xml(kind, index):
    """The document named <index>.xml in a downloaded archive."""
    if kind == "erori":
        return ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
                '<header xmlns="mfp:anaf:dgti:efactura:mesajEroriFactuta:v1" Index_incarcare="%s" '
                'Cif_emitent="8000000000">\n'
                '    <Error errorMessage="E: validari globale  eroare: [BR-RO-010] Numarul facturii trebuie '
                'sa contina cel putin un caracter numeric"/>\n'
                '</header>\n') % index
    if kind == "mesaj":
        return ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
                '<header xmlns="mfp:anaf:dgti:spv:reqMesaj:v1" index_incarcare="%s" '
                'message="Factura a fost primită, mulțumim."/>\n') % index
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<Invoice xmlns="urn:oasis:names:specification:ubl:schema:xsd:Invoice-2" '
            'xmlns:cbc="urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2">\n'
            '    <cbc:ID>FX42</cbc:ID>\n</Invoice>\n')


def make_zip(kind, index):
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("%s.xml" % index, archive_xml(kind, index))
        z.writestr("semnatura_%s.xml" % index,
                   '<?xml version="1.0" encoding="UTF-8"?>\n<Signature xmlns="http://www.w3.org/2000/09/xmldsig#">'
                   '<SignatureValue>c3RhbmQtaW4=</SignatureValue></Signature>\n')
    return buffer.getvalue()


def generated_messages(page, cif):
    base = 5001120000 + page * 10
    return [{"data_creare": "202410311452", "cif": cif, "id_solicitare": str(base + k),
             "detalii": "Factura cu id_incarcare=%d emisa de cif_emitent=%s pentru cif_beneficiar=12345674"
                        % (base + k, cif),
             "tip": "FACTURA TRIMISA", "id": str(3001470000 + page * 10 + k)} for k in (1, 2)]


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    options = None
    counter = [5001120000]
    lock = threading.Lock()

    def log_message(self, fmt, *args):
        pass

    def control(self):
        path = self.options.control
        if path and os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                return json.load(f)
        return {}

    def read_body(self):
        length = int(self.headers.get("Content-Length", "0") or "0")
        return self.rfile.read(length) if length > 0 else b""

    def answer(self, code, body, content_type):
        if isinstance(body, str):
            body = body.encode("utf-8")
        try:
            self.send_response(code)
            self.send_header("Content-Type", content_type)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
        except OSError:
            pass

    def json_answer(self, value):
        self.answer(200, json.dumps(value, ensure_ascii=False), "application/json")

    def keep(self, name, data):
        if not self.options.body_dir:
            return ""
        path = os.path.join(self.options.body_dir, name)
        with open(path, "wb") as f:
            f.write(data)
        return path

    def log(self, record):
        with self.lock:
            sys.stdout.write(json.dumps(record, ensure_ascii=False) + "\n")
            sys.stdout.flush()

    def drop(self):
        """Resets the connection: the client reads a receive failure, not a reply."""
        self.close_connection = True
        try:
            self.connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
            self.connection.close()
        except OSError:
            pass

    def fault(self, fault, operation):
        """Answers a chosen fault; True when the request was answered (or dropped) by it."""
        if fault.startswith("slow:"):
            time.sleep(int(fault[5:]) / 1000.0)
            return False
        if fault == "drop":
            self.drop()
            return True
        if fault.startswith("redirect:"):
            self.close_connection = True
            try:
                self.send_response(302)
                self.send_header("Location", fault[9:])
                self.send_header("Content-Length", "0")
                self.end_headers()
            except OSError:
                pass
            return True
        if fault.startswith("status:"):
            code = int(fault[7:])
            self.answer(code, "Eroare %d la %s" % (code, operation), "text/plain; charset=utf-8")
            return True
        pages = {
            "html-h3": "<html><head><title>Eroare</title></head><body><H3>Serviciul   este\n"
                       "indisponibil\ttemporar<br>Reveniti</body></html>",
            "html-title": "<html><head><title>  Request\n Rejected </title></head><body>x</body></html>",
            "html-none": "<html><body><p>nimic</p></body></html>",
        }
        if fault in pages:
            self.answer(200, pages[fault], "text/html")
            return True
        return False

    def handle_any(self):
        body = self.read_body()
        url = urllib.parse.urlsplit(self.path)
        query = urllib.parse.parse_qs(url.query, keep_blank_values=True)
        record = {"method": self.command, "path": url.path, "query": query,
                  "headers": [[k, v] for k, v in self.headers.items()],
                  "body_length": len(body), "body_sha256": hashlib.sha256(body).hexdigest()}
        with self.lock:
            Handler.counter[0] += 1
            serial = Handler.counter[0]
        if body:
            record["body_file"] = self.keep("body-%d" % serial, body)
        control = self.control()
        prefix = next((p for p in PREFIXES if url.path.startswith(p)), None)
        operation = url.path[len(prefix):] if prefix else ""
        reply = {}
        self.dispatch(operation, query, body, control, serial, reply)
        record.update(reply)
        self.log(record)

    def dispatch(self, operation, query, body, control, serial, reply):
        bearer = "Bearer " + self.options.token if self.options.token else None
        auth = self.headers.get("Authorization", "")
        fault = control.get("fault", "")
        if not operation:
            # Where redirects lead: answers anyone, so the log shows what the client carried there.
            self.answer(200, "mutat", "text/plain")
            return
        if not auth.startswith("Bearer ") or (bearer and auth != bearer):
            self.answer(401, '{"status":401,"error":"Unauthorized"}', "application/json")
            return
        if self.fault(fault, operation):
            return
        one = lambda name: query.get(name, [""])[0]
        if operation in ("upload", "uploadb2c") and self.command == "POST":
            if one("standard") != "UBL" or not one("cif").isdigit():
                self.answer(400, json.dumps({"status": 400, "error": "Bad Request",
                                             "message": "Parametrii standard si cif sunt obligatorii"}),
                            "application/json")
            elif not body:
                self.answer(400, json.dumps({"status": 400, "error": "Bad Request",
                                             "message": "Trebuie sa aveti atasat in request un fisier de tip xml"}),
                            "application/json")
            elif "upload_error" in control:
                self.answer(200, upload_reply(error=control["upload_error"]), "application/xml")
            else:
                index = control.get("upload_index", str(serial))
                reply["upload_index"] = index
                self.answer(200, upload_reply(index=index), "application/xml")
        elif operation == "stareMesaj" and self.command == "GET":
            index = one("id_incarcare")
            if not index.isdigit():
                text = '<Errors errorMessage="Id_incarcare introdus= %s nu este un numar intreg"/>' % index
                self.answer(200, '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n<header xmlns='
                            '"mfp:anaf:dgti:efactura:stareMesajFactura:v1">\n    %s\n</header>\n' % text,
                            "application/xml")
            else:
                self.answer(200, '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n<header xmlns='
                            '"mfp:anaf:dgti:efactura:stareMesajFactura:v1" stare="ok" id_descarcare="%s"/>\n'
                            % (int(index) - 2000000000), "application/xml")
        elif operation == "descarcare" and self.command == "GET":
            self.download(one("id"), control, reply)
        elif operation == "listaMesajePaginatieFactura" and self.command == "GET":
            self.list_page(one, control)
        else:
            self.answer(404, "Not Found", "text/plain")

    def download(self, ident, control, reply):
        fault = control.get("fault", "")
        if fault == "text-plain":
            self.answer(200, "Serviciul nu este disponibil", "text/plain")
        elif fault.startswith("eroare:"):
            self.json_answer({"eroare": fault[7:], "titlu": "Descarcare mesaj"})
        elif not ident.isdigit():
            self.json_answer({"eroare": "Id descarcare introdus= %s nu este un numar intreg" % ident,
                              "titlu": "Descarcare mesaj"})
        else:
            data = make_zip(control.get("archive", "factura"), control.get("index", ident))
            reply["zip_file"] = self.keep("served-%s.zip" % ident, data)
            self.answer(200, data, "application/zip")

    def list_page(self, one, control):
        fault = control.get("fault", "")
        start, end, cif, page = one("startTime"), one("endTime"), one("cif"), one("pagina")
        now = int(time.time() * 1000)
        title = "Lista Mesaje"
        if fault.startswith("eroare:"):
            return self.json_answer({"eroare": fault[7:], "titlu": title})
        for name, value in (("startTime", start), ("endTime", end)):
            # Milliseconds since 1970: thirteen digits for any date of this century.
            if not value.isdigit() or len(value) != 13:
                return self.json_answer({"eroare": "%s = %s nu este un numar sau nu are o valoare acceptata de "
                                                   "sistem" % (name, value), "titlu": title})
        if not cif.isdigit():
            return self.json_answer({"eroare": "CIF introdus= %s nu este un numar sau nu are o valoare acceptata "
                                               "de sistem" % cif, "titlu": title})
        if not page.isdigit() or int(page) < 1:
            return self.json_answer({"eroare": "pagina = %s nu este un numar sau nu are o valoare acceptata de "
                                               "sistem" % page, "titlu": title})
        start, end, page = int(start), int(end), int(page)
        stamp = lambda ms: time.strftime("%d-%m-%Y %H:%M:%S", time.localtime(ms / 1000))
        if now - start > 60 * DAY_MS:
            return self.json_answer({"eroare": "startTime = %s nu poate fi mai vechi de 60 de zile fata de momentul "
                                               "requestului" % stamp(start), "titlu": title})
        if end <= start:
            return self.json_answer({"eroare": "endTime = %s nu poate fi <= startTime = %s" % (stamp(end), stamp(start)),
                                     "titlu": title})
        if end > now + 1000:
            return self.json_answer({"eroare": "endTime = %s nu poate in viitor fata de momentul requestului"
                                               % stamp(end), "titlu": title})
        if control.get("no_messages"):
            return self.json_answer({"eroare": "Nu exista mesaje in intervalul selectat", "titlu": title})
        total = int(control.get("pages", 1))
        if page > total:
            return self.json_answer({"eroare": "Pagina solicitata %d este mai mare decat numarul toatal de pagini %d"
                                               % (page, total), "titlu": title})
        messages = control["messages"] if page == 1 and "messages" in control else generated_messages(page, cif)
        self.json_answer({"mesaje": messages, "numar_inregistrari_in_pagina": len(messages),
                          "numar_total_inregistrari_per_pagina": 500, "numar_total_inregistrari": total * 2,
                          "numar_total_pagini": total, "index_pagina_curenta": page, "serial": "1234AA456",
                          "cui": cif, "titlu": "Lista Mesaje disponibile"})

    do_GET = do_POST = handle_any


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--token", default="", help="the only access token accepted (any when empty)")
    parser.add_argument("--control", default="", help="JSON file of faults and replies, read at every request")
    parser.add_argument("--body-dir", default="", help="folder that keeps request bodies and served archives")
    parser.add_argument("--lifetime", type=float, default=120)
    Handler.options = parser.parse_args()
    serve(Handler, Handler.options.cert, Handler.options.key, Handler.options.lifetime)


if __name__ == "__main__":
    main()
