// Scripts: several statements in one text, separated by lines holding only "/",
// run one statement at a time.
#include "data/Database.h"

#include <QRegularExpression>

namespace kovan::db {

QStringList splitScript(const QString &script)
{
    QStringList pieces;
    QString current;
    auto flush = [&] {
        const QString piece = current.trimmed();
        if (!piece.isEmpty())
            pieces << piece;
        current.clear();
    };
    // Lines split on CRLF, CR or LF and are rejoined with "\n". A line that trims to "/" ends the
    // statement, and pieces that are empty after trimming, such as two "/" lines in a row, are
    // dropped.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    const QStringList lines = script.split(lineBreak);
    for (const QString &line : lines) {
        if (line.trimmed() == QLatin1String("/")) {
            flush();
            continue;
        }
        if (!current.isEmpty())
            current += QLatin1Char('\n');
        current += line;
    }
    flush();
    return pieces;
}

int runScript(Attachment &att, const QString &script, bool ignoreErrors)
{
    // Counts the statements that succeeded. With ignoreErrors, a failing statement is skipped and
    // the rest still run; otherwise the first Error stops the script.
    int ran = 0;
    for (const QString &piece : splitScript(script)) {
        try {
            att.execute(piece);
            ++ran;
        } catch (const Error &) {
            if (!ignoreErrors)
                throw;
        }
    }
    return ran;
}

}  // namespace kovan::db
