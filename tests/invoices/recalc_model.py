#!/usr/bin/python3
"""A model of the invoice line and totals arithmetic in Python's decimal module, written
from the rules alone, for ORVCalculFacturaTest to compare the C++ code against.

Numbers are exact decimals; every product and quotient is rounded to 8 decimals, and every
rounding (to 8 or to fewer decimals) is ROUND_HALF_UP, which in Python's decimal rounds
halves away from zero for both signs.

Standard input, one record a line, fields separated by TAB:
  case <normQty> <optQty> <normPrice> <optPrice> [<even>]   flags as 0/1, starts a list;
                                  even: 1 decimal counts as 2, 3 as 4 (the proforma's rule)
  row <text>...                                   one article row (its column texts)
  end                                             computes the list
  line <qty> <price> <vatChoice> <payer> <included> <decimals>
Standard output: for each list its rows ("row" and the texts) then
"totals <value> <vat> <due>" as the total fields show them; for each line
"line <rate> <unit> <value> <vat>".
"""
import re
import sys
from decimal import ROUND_HALF_UP, Decimal, localcontext

EIGHT = Decimal('0.00000001')
NUMBER = re.compile(r'([+-]?)(\d*)(?:\.(\d{0,8}))?')


def num(text):
    """A text's number: sign, digits, one point, at most 8 decimals; the rest is ignored."""
    m = NUMBER.match(text)
    whole = m.group(2) or '0'
    frac = m.group(3) or '0'
    return Decimal(m.group(1) + whole + '.' + frac) if m.group(1) == '-' else Decimal(whole + '.' + frac)


def q(x, n):
    return x.quantize(Decimal(1).scaleb(-n), rounding=ROUND_HALF_UP)


def mul(a, b):
    return q(a * b, 8)


def div(a, b):
    return q(a / b, 8)


def text(x, n):
    r = q(x, n)
    if r == 0:
        r = abs(r)
    return '{:f}'.format(r)


def grouped(x):
    """A total: 2 decimals, ',' between thousands, empty when exactly 0."""
    if x == 0:
        return ''
    s = text(x, 2)
    sign = '-' if s.startswith('-') else ''
    whole, frac = s.lstrip('-').split('.')
    return sign + '{:,}'.format(int(whole)) + '.' + frac


def decimal_count(s):
    """Digits right after the first '.' of the text."""
    dot = s.find('.')
    if dot < 0:
        return 0
    m = re.match(r'\d*', s[dot + 1:])
    return len(m.group(0))


def significant(s):
    """Significant decimals of the number, 0..8."""
    t = num(s).normalize()
    exp = t.as_tuple().exponent
    return max(0, -exp)


def recalculate(flags, rows):
    norm_qty, opt_qty, norm_price, opt_price, even = flags
    max_price, max_qty = 2, 0
    for r in rows:
        if norm_price:
            max_price = max(max_price, significant(r[6]) if opt_price else decimal_count(r[6]))
        if norm_qty:
            max_qty = max(max_qty, significant(r[5]) if opt_qty else decimal_count(r[5]))
    if even:
        max_price = 4 if max_price == 3 else max_price
        max_qty = 2 if max_qty == 1 else max_qty
    total_value = total_vat = Decimal(0)
    sub_value = sub_vat = Decimal(0)
    first_rate = ''
    out = []
    for r in rows:
        r = list(r)
        if r[10].startswith('%'):
            ratio = div(num(r[10][1:101]), Decimal(100))
            sign = Decimal(-1) if ratio < 0 else Decimal(1)
            unit = mul(sign * sub_value, ratio)
            value = mul(sub_value, ratio)
            vat = mul(sub_vat, ratio)
            r[5] = text(sign, max_qty if norm_qty else 0)
            r[6] = text(unit, max_price if norm_price else 2)
            r[7] = text(value, 2)
            r[9] = text(vat, 2)
            r[8] = first_rate
            sub_value = sub_vat = Decimal(0)
            first_rate = ''
        else:
            if norm_price:
                r[6] = text(num(r[6]), max_price)
            if norm_qty:
                r[5] = text(num(r[5]), max_qty)
            value = num(r[7])
            vat = num(r[9])
            sub_value += value
            sub_vat += vat
            if first_rate == '':
                first_rate = r[8]
        total_value += q(value, 2)
        total_vat += q(vat, 2)
        out.append(r)
    return out, (total_value, total_vat, total_value + total_vat)


def price_decimals(p):
    n = significant(text(p, 8))
    return n if n >= 5 else 4 if n >= 3 else 2 if n >= 1 else 0


def line(qty, price, choice, payer, included, decimals):
    included = payer and included
    rate = num(choice) if payer else Decimal(0)
    quantity = num(qty)
    if quantity == 0:
        quantity = Decimal(1)
    r = num(text(rate, 2))
    if included:
        gross = mul(num(price), quantity)
        net = div(gross, Decimal(1) + div(r, Decimal(100)))
        unit = div(net, quantity)
        gross2, net2 = q(gross, 2), q(net, 2)
        return text(rate, 2), text(unit, decimals), text(net2, 2), text(gross2 - net2, 2)
    p = num(price)
    net = mul(p, quantity)
    vat = mul(net, div(r, Decimal(100)))
    return text(rate, 2), text(p, price_decimals(p)), text(net, 2), text(vat, 2)


def main():
    out = []
    flags, rows = None, []
    with localcontext() as ctx:
        ctx.prec = 60
        for raw in sys.stdin.read().split('\n'):
            if not raw:
                continue
            f = raw.split('\t')
            if f[0] == 'case':
                flags, rows = tuple(x == '1' for x in (f[1:6] + ['0'])[:5]), []
            elif f[0] == 'row':
                rows.append(f[1:])
            elif f[0] == 'end':
                result, totals = recalculate(flags, rows)
                out.extend('row\t' + '\t'.join(r) for r in result)
                out.append('totals\t' + '\t'.join(grouped(t) for t in totals))
            elif f[0] == 'line':
                out.append('line\t' + '\t'.join(line(f[1], f[2], f[3], f[4] == '1', f[5] == '1', int(f[6]))))
    sys.stdout.write('\n'.join(out) + '\n')


main()
