// Export file names (see NomeArquivoExportacao.h).
#include "output/NomeArquivoExportacao.h"

namespace kovan {

// Keeps every other character, in order.
QString RemoveCaracteresProibidos(const QString &nome)
{
    static const QString proibidos = QStringLiteral("\"$&*/:<>?@\\");
    QString r;
    r.reserve(nome.size());
    for (const QChar ch : nome)
        if (!proibidos.contains(ch))
            r += ch;
    return r;
}

QString NomeArquivoExportacao(const QString &titulo, int ano, const QString &instituicao)
{
    // For example, "Ações", 2023 and "Fundação X" give "Ações 2023 Fundação X.xls". The forbidden
    // characters are stripped only after trimming.
    const QString nome = (titulo + QLatin1Char(' ') + QString::number(ano) + QLatin1Char(' ') + instituicao).trimmed();
    return RemoveCaracteresProibidos(nome + QStringLiteral(".xls"));
}

}  // namespace kovan
