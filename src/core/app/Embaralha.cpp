// Credential scrambling (see Embaralha.h).
#include "app/Embaralha.h"

#include "app/Cp1252.h"

namespace kovan {
namespace {

// Code at 0-based position p of a text used cyclically with one extra
// position of value 0 after its last character.
int codigoCiclico(const QByteArray &b, qsizetype p)
{
    // The text is read as if followed by one 0 and then repeated: for a 3-byte text, positions 0
    // to 2 give its codes, 3 gives 0, and 4 starts over at the first code.
    const qsizetype i = p % (b.size() + 1);
    return i < b.size() ? static_cast<unsigned char>(b.at(i)) : 0;
}

int codigo(const QByteArray &b, qsizetype i) { return static_cast<unsigned char>(b.at(i)); }

}  // namespace

QString Embaralha(const QString &texto, const QString &chave1, const QString &chave2)
{
    QByteArray plano = toCp1252(texto);
    const QByteArray k1 = toCp1252(chave1);
    const QByteArray k2 = toCp1252(chave2);
    if (plano.isEmpty() || k1.isEmpty() || k2.isEmpty())
        return {};
    if (plano.size() > k2.size())
        plano.truncate(k2.size());
    QString r;
    r.reserve(3 * k2.size() + 6);
    for (qsizetype k = 0; k < k2.size(); ++k) {
        // Each group is the sum of three codes, at most 3 × 255 = 765, so it always fits in three
        // zero-padded digits; for example 65 + 100 + 50 = 215 gives "215".
        const int soma = codigoCiclico(plano, k) + codigoCiclico(k1, k) + codigo(k2, k);
        r += QStringLiteral("%1").arg(soma, 3, 10, QLatin1Char('0'));
    }
    // The tail lets Desembaralha recover the text's length: a 5-byte text, keys of 7 and 18 bytes
    // and first codes 100 and 50 give 5 + 7 + 18 + 100 + 50 = 180.
    const qint64 cauda = plano.size() + k1.size() + k2.size() + codigo(k1, 0) + codigo(k2, 0);
    r += QString::number(cauda);
    return r;
}

QString Desembaralha(const QString &embaralhado, const QString &chave1, const QString &chave2)
{
    const QByteArray k1 = toCp1252(chave1);
    const QByteArray k2 = toCp1252(chave2);
    if (embaralhado.isEmpty() || k1.isEmpty() || k2.isEmpty())
        return {};
    // The digit groups take exactly 3 × length(chave2) characters, so whatever follows is the
    // tail; a text no longer than that has no tail and decodes to empty.
    const QString cauda = embaralhado.mid(3 * k2.size());
    if (cauda.isEmpty())
        return {};
    bool ok = false;
    const qint64 numero = cauda.toLongLong(&ok);
    if (!ok)
        return {};
    qint64 n = numero - k1.size() - k2.size() - codigo(k1, 0) - codigo(k2, 0);
    // Clamped because at most length(chave2) groups exist; groups past the text's length hold the
    // cycled text and are not decoded.
    if (n > k2.size())
        n = k2.size();
    QByteArray plano;
    for (qsizetype k = 0; k < n; ++k) {
        const int grupo = embaralhado.mid(3 * k, 3).toInt(&ok);
        if (!ok)
            continue;  // a bad group is skipped on its own
        const int c = grupo - codigoCiclico(k1, k) - codigo(k2, k);
        if (c < 0 || c > 255)
            continue;
        plano.append(char(c));
    }
    return fromCp1252(plano);
}

}  // namespace kovan
