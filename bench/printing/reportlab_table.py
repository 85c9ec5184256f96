#!/usr/bin/python3
# The ReportLab side of ORVPrnTableBench: draws the benchmark's ruled table (same page
# geometry, columns, rows, header on every page and "Pagina N" footer, given as JSON by
# the benchmark) into a PDF file with Debian's python3-reportlab and the same Liberation
# fonts, embedded as subsets as cairo does. Prints the CPU seconds of each run, timing
# only the drawing and the saving (not the interpreter's start nor the imports).
import json
import sys
import time

from reportlab.pdfbase import pdfmetrics
from reportlab.pdfbase.ttfonts import TTFont
from reportlab.pdfgen import canvas

FONT_DIR = "/usr/share/fonts/truetype/liberation2/"


def cell_texts(i):
    """The cells of row i (from 1), as the C++ sides make them."""
    return [str(i), "2026-03-%02d" % (i % 28 + 1), "Partener SRL nr. %d" % (i % 97),
            "AVZ %06d" % i, "%d.%02d" % (i * 37 % 10000, i % 100)]


def draw(g, path):
    c = canvas.Canvas(path, pagesize=(g["pageW"], g["pageH"]))
    size, lw, m = g["fontSize"], g["rule"], g["margin"]
    widths, titles = g["columns"], g["titles"]
    total = sum(widths) + (len(widths) + 1) * lw
    area_h = g["pageH"] - 2 * m
    asc, fh = g["ascent"], g["fontHeight"]

    def hline(x, y, length):
        c.line(m + x, g["pageH"] - m - y, m + x + length, g["pageH"] - m - y)

    def centred(text, x, w, top, font):
        c.setFont(font, size)
        c.drawCentredString(m + x + w / 2, g["pageH"] - m - (top + asc), text)

    row = 1
    for page in range(1, g["pages"] + 1):
        c.setLineWidth(lw)
        hh = g["headerHeight"]
        hline(0, lw / 2, total)
        x = 0
        for w, t in zip(widths, titles):
            x += lw
            centred(t, x, w, lw + (hh - 2 * lw - fh) / 2, "LibB")
            x += w
        hline(0, hh - lw / 2, total)
        centred("Pagina %d" % page, 0, g["pageW"] - 2 * m, area_h - fh, "Lib")
        y = hh
        rh = g["rowHeight"]
        for _ in range(g["rowsPerPage"]):
            inner = rh - lw
            x = 0
            for w, t in zip(widths, cell_texts(row)):
                x += lw
                centred(t, x, w, y + (inner - fh) / 2, "Lib")
                x += w
            hline(0, y + inner + lw / 2, total)
            y += rh
            row += 1
        p = c.beginPath()
        x = lw / 2
        for k in range(len(widths) + 1):
            p.moveTo(m + x, g["pageH"] - m)
            p.lineTo(m + x, g["pageH"] - m - y)
            if k < len(widths):
                x += widths[k] + lw
        c.drawPath(p, stroke=1, fill=0)
        c.showPage()
    c.save()


def main():
    g = json.loads(sys.argv[1])
    pdfmetrics.registerFont(TTFont("Lib", FONT_DIR + "LiberationSans-Regular.ttf"))
    pdfmetrics.registerFont(TTFont("LibB", FONT_DIR + "LiberationSans-Bold.ttf"))
    for _ in range(g.get("runs", 1)):
        t0 = time.process_time()
        draw(g, g["out"])
        print("SECONDS %.6f" % (time.process_time() - t0), flush=True)


if __name__ == "__main__":
    main()
