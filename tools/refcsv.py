"""Reading and writing the reference CSV format of data/ (Python 3 standard library only).

Format: UTF-8, LF line ends, ';' separator, a header line with the table's column
names in upper case. A field is quoted with '"' when it holds ';', '"' or a line
break ('"' doubled inside). An empty unquoted field is NULL; a quoted empty field
("") is an empty text.
"""

NULL = None


def _field(value):
    if value is None:
        return ''
    text = str(value)
    if text == '' or any(c in text for c in ';"\r\n'):
        return '"' + text.replace('"', '""') + '"'
    return text


def write_table(path, columns, rows):
    """Writes rows (sequences of str/int/float/None) under the header `columns`."""
    with open(path, 'w', encoding='utf-8', newline='\n') as out:
        out.write(';'.join(columns) + '\n')
        for row in rows:
            if len(row) != len(columns):
                raise ValueError(f'{path}: row {row!r} has {len(row)} fields, expected {len(columns)}')
            out.write(';'.join(_field(v) for v in row) + '\n')


def read_table(path):
    """Returns (columns, rows); NULL fields come back as None."""
    with open(path, encoding='utf-8', newline='') as f:
        text = f.read()
    records, fields, buf = [], [], []
    i, n, quoted, was_quoted = 0, len(text), False, False
    while i < n:
        c = text[i]
        if quoted:
            if c == '"':
                if i + 1 < n and text[i + 1] == '"':
                    buf.append('"')
                    i += 1
                else:
                    quoted = False
            else:
                buf.append(c)
        elif c == '"':
            quoted = was_quoted = True
        elif c == ';':
            fields.append(''.join(buf) if (buf or was_quoted) else None)
            buf, was_quoted = [], False
        elif c in '\r\n':
            if c == '\r' and i + 1 < n and text[i + 1] == '\n':
                i += 1
            fields.append(''.join(buf) if (buf or was_quoted) else None)
            records.append(fields)
            fields, buf, was_quoted = [], [], False
        else:
            buf.append(c)
        i += 1
    if buf or fields or was_quoted:
        fields.append(''.join(buf) if (buf or was_quoted) else None)
        records.append(fields)
    if quoted:
        raise ValueError(f'{path}: unterminated quoted field')
    return records[0], records[1:]
