// File names of exported lists (see NomeExportacao.h).
#include "output/NomeExportacao.h"

namespace kovan {

QString nomeBaseExportacao(const QString &base)
{
    static const QString proibidos = QStringLiteral("/\\:*?\"<>|");
    QString r;
    r.reserve(base.size());
    for (const QChar c : base) {
        // Control characters and DEL are dropped along with the forbidden set.
        if (c.unicode() < 32 || c.unicode() == 127 || proibidos.contains(c))
            continue;
        r += c;
    }
    r = r.trimmed();
    // Removes at most one extension, case-insensitively: "a.csv.XLS" becomes "a.csv".
    for (const char *ext : {".xlsx", ".xls", ".csv"}) {
        if (r.endsWith(QLatin1String(ext), Qt::CaseInsensitive)) {
            r.chop(int(qstrlen(ext)));
            r = r.trimmed();
            break;
        }
    }
    // A name of dots only would mean the folder itself or its parent.
    bool soPontos = true;
    for (const QChar c : r)
        soPontos = soPontos && c == QLatin1Char('.');
    // An empty result also counts as dots only, because soPontos starts true.
    return soPontos ? QStringLiteral("Tabela") : r;
}

QString extensaoExportacao(FormatoExportacao formato)
{
    return formato == FormatoExportacao::Csv ? QStringLiteral(".csv") : QStringLiteral(".xlsx");
}

QString nomeArquivoExportacao(const QString &base, const QDate &data, FormatoExportacao formato)
{
    return nomeBaseExportacao(base) + QStringLiteral(" (") + data.toString(QStringLiteral("dd-MM-yyyy")) +
           QLatin1Char(')') + extensaoExportacao(formato);
}

QString trocaExtensao(const QString &nome, FormatoExportacao formato)
{
    if (nome.isEmpty())
        return nome;
    const int ponto = nome.lastIndexOf(QLatin1Char('.'));
    // A dot before the last slash or backslash belongs to a folder. "C:/a.b/arquivo" therefore
    // gets ".xlsx" appended instead of being cut at "a.b".
    const int barra = std::max(nome.lastIndexOf(QLatin1Char('/')), nome.lastIndexOf(QLatin1Char('\\')));
    const QString semExtensao = ponto > barra ? nome.left(ponto) : nome;
    return semExtensao + extensaoExportacao(formato);
}

QString nomeExportacaoSecao(const QStringList &partes, const QString &separador)
{
    static const QString retirados = QStringLiteral("\"$&*/:<>?@\\");
    QString nome = partes.join(separador).trimmed();
    // Strips this wider set first; nomeBaseExportacao then removes the rest and any extension.
    nome.removeIf([](QChar c) { return retirados.contains(c); });
    return nomeBaseExportacao(nome);
}

}  // namespace kovan
