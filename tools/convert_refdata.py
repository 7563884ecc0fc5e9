#!/usr/bin/env python3
"""Converts the public reference lists (comma-separated, see data/README.md) into the
tables UF, Municipios, Cnae, CBO and NaturezaJuridica of data/.

Usage: python3 tools/convert_refdata.py SOURCE_DIR [DATA_DIR]
SOURCE_DIR holds uf.csv, municipios.csv, cnae1_classes.csv, cnae_classes.csv,
cnae_subclasses.csv, cbo.csv and natureza_juridica.csv.
"""
import csv
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from refcsv import write_table  # noqa: E402

# Year of each code list as the PC data module looks them up: CNAE 1.0 classes are
# listed for the years up to 2003 (shown 00.00-0) and again for 2004 (the fallback
# list of every later year); CNAE 2.x classes and subclasses for 2006, the fallback
# of the secondary activities. Legal natures: the 2002 list serves the years before
# 2003, the 2009 list every later year. The occupations are CBO 2002.
CNAE1_YEARS = (2003, 2004)
CNAE2_YEAR = 2006
CBO_YEAR = 2002

# Legal-nature codes created after 2009 (not in the 2009 list) ...
NATUREZA_AFTER_2009 = {
    '1236', '1244', '1287', '1295', '1309', '1317', '1325', '1333', '1341',
    '2305', '2313', '2321', '2330', '2348', '3298', '3301', '3328',
}
# ... and those created between 2003 and 2009 (not in the 2002 list either).
NATUREZA_2003_TO_2009 = {
    '1198', '1210', '1228', '1252', '1260', '1279', '2283', '2291',
    '3220', '3239', '3247', '3255', '3263', '3271', '3280', '4090', '4120',
}
# Names the 2002 list used before the Civil Code of 2002 came into force.
NATUREZA_NOMES_2002 = {
    '2135': 'Firma Mercantil Individual',
    '3069': 'Fundação Mantida com Recursos Privados',
    '3999': 'Outras Formas de Associação',
}


def read(src, name):
    with open(os.path.join(src, name), encoding='utf-8', newline='') as f:
        rows = list(csv.reader(f))
    return rows[0], rows[1:]


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    src = sys.argv[1]
    dst = sys.argv[2] if len(sys.argv) > 2 else os.path.join(os.path.dirname(__file__), '..', 'data')

    _, ufs = read(src, 'uf.csv')
    write_table(os.path.join(dst, 'UF.csv'), ['IDUF', 'UF', 'SIGLA'],
                [(r[0], r[1], r[2]) for r in sorted(ufs)])

    _, mun = read(src, 'municipios.csv')
    write_table(os.path.join(dst, 'Municipios.csv'), ['IDMUNICIPIO', 'NOMEMUNICIPIO', 'IDUF'],
                [(r[0], r[1], r[2]) for r in sorted(mun)])

    cnae = []
    _, c1 = read(src, 'cnae1_classes.csv')
    for year in CNAE1_YEARS:
        cnae += [(r[0], r[1], year) for r in c1]
    _, c2 = read(src, 'cnae_classes.csv')
    _, c2s = read(src, 'cnae_subclasses.csv')
    cnae += [(r[0], r[1], CNAE2_YEAR) for r in c2 + c2s]
    cnae.sort(key=lambda r: (r[2], r[0]))
    write_table(os.path.join(dst, 'Cnae.csv'), ['COCNAE', 'NOCNAE', 'EXERCICIO'], cnae)

    _, cbo = read(src, 'cbo.csv')
    write_table(os.path.join(dst, 'CBO.csv'), ['EXERCICIO', 'CBO', 'NOME'],
                [(CBO_YEAR, r[0], r[1]) for r in sorted(cbo)])

    _, nat = read(src, 'natureza_juridica.csv')
    rows = []
    for code, name, *_ in sorted(nat):
        if code in NATUREZA_AFTER_2009:
            continue
        if code not in NATUREZA_2003_TO_2009:
            rows.append((2002, code, NATUREZA_NOMES_2002.get(code, name)))
        rows.append((2009, code, name))
    rows.sort(key=lambda r: (r[0], r[1]))
    write_table(os.path.join(dst, 'NaturezaJuridica.csv'),
                ['EXERCICIO', 'CONATUREZAJURIDICA', 'NONATUREZAJURIDICA'], rows)


if __name__ == '__main__':
    main()
