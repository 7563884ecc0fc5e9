// Receipt numbers and package file names (see NomesPacote.h).
#include "packages/NomesPacote.h"

#include <QFileInfo>

namespace kovan::pacote {

namespace {

QString semCaracteresProibidos(QString s)
{
    static const QString proibidos = QStringLiteral("\\/:*?\"<>|");
    // Drops the control characters below U+0020 and each character Windows refuses in file names.
    s.removeIf([](QChar c) { return c.unicode() < 0x20 || proibidos.contains(c); });
    return s;
}

}  // namespace

QString numeroRecibo(const QString &assinatura, const QString &versao, const QString &arquivo)
{
    const QString nome = QFileInfo(arquivo).fileName();
    QString recibo = assinatura;
    // Example for a Versao not beginning with "2": the name "X123456Y.dpc" has 12 characters, so
    // inicio is 2 and mid(1, 6) gives "123456"; the clamp to 1 makes names of 11 characters or
    // fewer start at their first character.
    if (assinatura == QLatin1String("000000")) {
        qsizetype inicio;  // 1-based
        if (versao.startsWith(QLatin1Char('2')))
            inicio = nome.startsWith(QLatin1String("pc"), Qt::CaseInsensitive) ? 3 : 4;
        else
            inicio = std::max<qsizetype>(1, nome.size() - 10);
        recibo = nome.mid(inicio - 1, 6);
    }
    // Applied after either branch, so "bk" is appended also when the signature's own Assinatura
    // was used.
    if (nome.startsWith(QLatin1String("bk"), Qt::CaseInsensitive))
        recibo += QLatin1String("bk");
    return recibo;
}

bool reciboValido(const QString &recibo)
{
    if (recibo.isEmpty())
        return false;
    for (QChar c : recibo) {
        const char16_t u = c.unicode();
        // Only the ASCII ranges pass; an accented letter such as "é" makes the receipt malformed.
        if (!((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z')))
            return false;
    }
    return true;
}

QString nomeArquivoPacote(int ano, const QString &cnpj, const QString &sufixo)
{
    QString digitos = cnpj;
    // The CNPJ is reduced to its digits before the forbidden characters are dropped;
    // rightJustified pads a year such as 7 to "0007" but never cuts a longer one.
    digitos.remove(QLatin1Char('.')).remove(QLatin1Char('/')).remove(QLatin1Char('-'));
    return QStringLiteral("mpp") + QString::number(ano).rightJustified(4, QLatin1Char('0'))
           + semCaracteresProibidos(digitos) + semCaracteresProibidos(sufixo) + QStringLiteral(".dpc");
}

QString nomeArquivoCopiaBase(const QDateTime &quando)
{
    return QStringLiteral("Base de Dados ") + quando.toString(QStringLiteral("yyyy-MM-dd-hh.mm")) + QStringLiteral(".dpc");
}

bool arquivoIdentificaPorCnpj(const QString &arquivo)
{
    // Upper-casing first makes the comparison ignore case; only the whole value matches.
    return arquivo.toUpper() == QLatin1String("MP-VORN");
}

bool arquivoNaoSobrescreve(const QString &arquivo)
{
    const QString a = arquivo.toUpper();
    // left(6) of a shorter value is the whole value, so "PRES" does not match.
    return a == QLatin1String("BACKUP") || a.left(6) == QLatin1String("PRESTA");
}

}  // namespace kovan::pacote
