#!/usr/bin/env python3
"""Checks that the chart of accounts (data/PlanoDemonstrativos.csv) holds every account
code that a design document names, and every account that the indicator plan
(data/PlanoIndicadores.csv) refers to.

Usage: python3 tools/check_contas.py DOCUMENT.md [DATA_DIR]

An account code in the document is a quoted ("…", '…', «…») or bracketed ([…]) text of
two digits followed by groups of digits, each group after a point, with an optional final
point: "01.", "01.03.01.01.", "05.04.99", "12.1.1.1". Not taken as accounts: exclusive upper
bounds of code ranges (written after "<"), display-order values (after "sequencia="),
and area-of-activity codes (a two-digit code on a line about the main area of activity).
Exit status 0 when every code is found, 1 otherwise (the missing codes are listed).
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from refcsv import read_table  # noqa: E402

CODE = r'\d{2}(?:\.\d+)*\.?'
TOKEN = re.compile(r'(?P<open>["\'«\[])(?P<code>' + CODE + r')(?P<close>["\'»\]])')
AREA_CONTEXT = re.compile(r'PRINCIPALAREA|area code|area "other"', re.IGNORECASE)


def document_codes(text):
    """Returns {code: first line number} of the account codes named in the text."""
    found = {}
    for number, line in enumerate(text.splitlines(), 1):
        for m in TOKEN.finditer(line):
            code = m.group('code')
            if '.' not in code:
                continue  # "01", "02": statement prefixes, not accounts
            before = line[:m.start()].rstrip()
            if before.endswith('<'):
                continue  # exclusive upper bound of a range
            if before.lower().endswith('sequencia='):
                continue  # display order value
            if re.fullmatch(r'\d{2}\.', code) and AREA_CONTEXT.search(line):
                continue  # area of activity
            found.setdefault(code, number)
    return found


def indicator_codes(data_dir):
    _, rows = read_table(os.path.join(data_dir, 'PlanoIndicadores.csv'))
    refs = {}
    for row in rows:
        for ref in re.findall(r'\[(?:[A-Za-z]+\.)?([^\]]*)\]', row[2] or ''):
            refs.setdefault(ref, row[0])
    return refs


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    data_dir = sys.argv[2] if len(sys.argv) > 2 else os.path.join(os.path.dirname(__file__), '..', 'data')
    with open(sys.argv[1], encoding='utf-8') as f:
        wanted = document_codes(f.read())
    _, rows = read_table(os.path.join(data_dir, 'PlanoDemonstrativos.csv'))
    chart = {r[0]: r for r in rows}
    missing = [(code, f'line {line}') for code, line in sorted(wanted.items()) if code not in chart]
    missing += [(code, f'indicator {ind}') for code, ind in sorted(indicator_codes(data_dir).items())
                if code not in chart]
    for code, where in sorted(wanted.items()):
        if code in chart:
            print(f'ok  {code:14} {chart[code][2]}  {chart[code][1]}')
    for code, where in missing:
        print(f'MISSING {code} ({where})')
    print(f'{len(wanted)} codes named, {len(missing)} missing')
    return 1 if missing else 0


if __name__ == '__main__':
    sys.exit(main())
