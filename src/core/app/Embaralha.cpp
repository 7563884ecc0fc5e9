// Credential scrambling (see Embaralha.h).
#include "app/Embaralha.h"

#include "app/Cp1252.h"

namespace kovan {
namespace {

// Code at 0-based position p of a text used cyclically with one extra
// position of value 0 after its last character.
int codigoCiclico(const QByteArray &b, qsizetype p)
{
    const qsizetype i = p % (b.size() + 1);
    return i < b.size() ? static_cast<unsigned char>(b.at(i)) : 0;
}

int codigo(const QByteArray &b, qsizetype i) { return static_cast<unsigned char>(b.at(i)); }

// Code of the second key for group k: its characters in order, again from the
// first when a long text needs more groups than the key has characters.
int codigoChave2(const QByteArray &k2, qsizetype k) { return codigo(k2, k % k2.size()); }

// The check number that ends a scrambled text.
qint64 numeroCauda(qsizetype tamanho, const QByteArray &k1, const QByteArray &k2)
{
    return tamanho + k1.size() + k2.size() + codigo(k1, 0) + codigo(k2, 0);
}

}  // namespace

QString Embaralha(const QString &texto, const QString &chave1, const QString &chave2)
{
    QByteArray plano = toCp1252(texto);
    const QByteArray k1 = toCp1252(chave1);
    const QByteArray k2 = toCp1252(chave2);
    if (plano.isEmpty() || k1.isEmpty() || k2.isEmpty())
        return {};
    // A text longer than the second key gets one group per character (the
    // key repeats) instead of being cut: a cut password could never connect.
    // Texts up to the key's length scramble exactly as they always did.
    const qsizetype grupos = qMax(plano.size(), k2.size());
    QString r;
    r.reserve(3 * grupos + 6);
    for (qsizetype k = 0; k < grupos; ++k) {
        const int soma = codigoCiclico(plano, k) + codigoCiclico(k1, k) + codigoChave2(k2, k);
        r += QStringLiteral("%1").arg(soma, 3, 10, QLatin1Char('0'));
    }
    r += QString::number(numeroCauda(plano.size(), k1, k2));
    return r;
}

QString Desembaralha(const QString &embaralhado, const QString &chave1, const QString &chave2)
{
    const QByteArray k1 = toCp1252(chave1);
    const QByteArray k2 = toCp1252(chave2);
    if (embaralhado.isEmpty() || k1.isEmpty() || k2.isEmpty())
        return {};
    // The tail follows the digit groups: as many groups as the second key has
    // characters, or one per character of a longer text. The tail's number
    // tells the text's length, so the group count that agrees with it is the one.
    qint64 n = -1;
    bool ok = false;
    for (qsizetype grupos = k2.size(); n < 0 && 3 * grupos < embaralhado.size(); ++grupos) {
        const qint64 numero = embaralhado.mid(3 * grupos).toLongLong(&ok);
        const qint64 tamanho = numero - numeroCauda(0, k1, k2);
        if (ok && (tamanho == grupos || (grupos == k2.size() && tamanho < grupos)))
            n = qMax<qint64>(tamanho, 0);
    }
    if (n < 0)
        return {};
    QByteArray plano;
    for (qsizetype k = 0; k < n; ++k) {
        const int grupo = embaralhado.mid(3 * k, 3).toInt(&ok);
        if (!ok)
            continue;  // a bad group is skipped on its own
        const int c = grupo - codigoCiclico(k1, k) - codigoChave2(k2, k);
        if (c < 0 || c > 255)
            continue;
        plano.append(char(c));
    }
    return fromCp1252(plano);
}

}  // namespace kovan
