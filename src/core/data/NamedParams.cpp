// Conversion of ":NAME" parameters to positional "?" markers.
#include "data/NamedParams.h"

#include <QRegularExpression>

namespace kovan::db {

namespace {

bool isNameStart(QChar c)
{
    // Only ASCII letters or "_" may start a name, so a non-ASCII letter after ":" is not treated
    // as a parameter.
    return c == QLatin1Char('_') || (c.isLetter() && c.unicode() < 128);
}

bool isNameChar(QChar c)
{
    return isNameStart(c) || (c.isDigit() && c.unicode() < 128) || c == QLatin1Char('$');
}

// Removes comments so that the first words of the statement can be read.
QString withoutLeadingComments(const QString &sql)
{
    int i = 0;
    const int n = int(sql.size());
    for (;;) {
        while (i < n && sql[i].isSpace())
            ++i;
        if (i + 1 < n && sql[i] == QLatin1Char('-') && sql[i + 1] == QLatin1Char('-')) {
            while (i < n && sql[i] != QLatin1Char('\n'))
                ++i;
        } else if (i + 1 < n && sql[i] == QLatin1Char('/') && sql[i + 1] == QLatin1Char('*')) {
            const int end = int(sql.indexOf(QLatin1String("*/"), i + 2));
            i = end < 0 ? n : end + 2;
        } else {
            break;
        }
    }
    return sql.mid(i);
}

bool isModuleBody(const QString &sql)
{
    // Anchored at the start of the text once leading comments are gone, in any case. "create or
    // alter procedure" or "execute block" is caught, while a SELECT that mentions these words
    // later is not.
    static const QRegularExpression re(
        QStringLiteral("^(?:(?:CREATE(?:\\s+OR\\s+ALTER)?|ALTER|RECREATE)\\s+(?:TRIGGER|PROCEDURE|FUNCTION|PACKAGE)\\b"
                       "|EXECUTE\\s+BLOCK\\b)"),
        QRegularExpression::CaseInsensitiveOption);
    return re.match(withoutLeadingComments(sql)).hasMatch();
}

}  // namespace

PositionalSql toPositional(const QString &sql)
{
    PositionalSql out;
    if (isModuleBody(sql)) {
        out.sql = sql;
        return out;
    }
    out.sql.reserve(sql.size());
    const int n = int(sql.size());
    int i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A literal runs to the next lone quote of the same kind ("''" is a quote inside).
            int j = i + 1;
            while (j < n) {
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // An unterminated literal runs to the end of the text and is copied as it is.
            const int end = j < n ? j + 1 : n;
            out.sql += sql.mid(i, end - i);
            i = end;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            int j = i;
            while (j < n && sql[j] != QLatin1Char('\n'))
                ++j;
            out.sql += sql.mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            const int close = int(sql.indexOf(QLatin1String("*/"), i + 2));
            const int end = close < 0 ? n : close + 2;
            out.sql += sql.mid(i, end - i);
            i = end;
        } else if (c == QLatin1Char(':') && i + 1 < n && isNameStart(sql[i + 1])
                   && (i == 0 || !isNameChar(sql[i - 1]))) {
            int j = i + 1;
            while (j < n && isNameChar(sql[j]))
                ++j;
            // Every occurrence is listed in upper case, so ":a ... :A" gives two entries, "A" and
            // "A", each with its own "?".
            out.names << sql.mid(i + 1, j - i - 1).toUpper();
            out.sql += QLatin1Char('?');
            i = j;
        } else {
            out.sql += c;
            ++i;
        }
    }
    return out;
}

}  // namespace kovan::db
