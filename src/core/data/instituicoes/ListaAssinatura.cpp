// The signature values of a PC package (see ListaAssinatura.h).
#include "data/instituicoes/ListaAssinatura.h"

namespace kovan {

// Default lines, installed by the constructor and by restauraPadrao: two bracketed section titles,
// each followed by its key=value lines, with an empty line between them.
QStringList ListaAssinatura::linhasPadrao()
{
    return {QStringLiteral("[ASSINATURA DE ARQUIVO DE PRESTACAO DE CONTAS]"),
            QStringLiteral("Arquivo=Backup/PrestacaoDeContas"),
            QStringLiteral("DataCriacao=DataDeHoje"),
            QStringLiteral("Assinatura=000000"),
            QStringLiteral("Versao=1.1.1.1"),
            QStringLiteral("VersaoEstado=MG"),
            QString(),
            QStringLiteral("[PRESTAÇÃO DE CONTAS]"),
            QStringLiteral("Ano=2001"),
            QStringLiteral("Instituicao=nome"),
            QStringLiteral("CNPJ=99.999.999/9999-00")};
}

int ListaAssinatura::indice(const QString &chave) const
{
    // The key of a line is the text before its first '='. Lines without '=' never match, such as
    // the section titles and the empty line. So chave "ano" finds the line "Ano=2001", and a
    // repeated key resolves to its earliest line.
    for (int i = 0; i < m_linhas.size(); ++i) {
        const int igual = int(m_linhas[i].indexOf(QLatin1Char('=')));
        if (igual >= 0 && m_linhas[i].left(igual).compare(chave, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString ListaAssinatura::valor(const QString &chave) const
{
    const int i = indice(chave);
    // The value is everything after the first '=', so it may itself contain '='. A missing key
    // gives a null QString.
    return i < 0 ? QString() : m_linhas[i].mid(m_linhas[i].indexOf(QLatin1Char('=')) + 1);
}

void ListaAssinatura::define(const QString &chave, const QString &valor)
{
    const int i = indice(chave);
    // An empty value removes only the first matching line; if another line has the same key, valor
    // then finds that one.
    if (valor.isEmpty()) {
        if (i >= 0)
            m_linhas.removeAt(i);
        return;
    }
    const QString linha = chave + QLatin1Char('=') + valor;
    // A replaced line keeps its position. A new key is appended at the very end, under whatever
    // section comes last.
    if (i >= 0)
        m_linhas[i] = linha;
    else
        m_linhas.append(linha);
}

QString ListaAssinatura::texto() const
{
    QString t;
    // Every line, the last one included, gets its own CR LF.
    for (const QString &l : m_linhas)
        t += l + QStringLiteral("\r\n");
    return t;
}

void ListaAssinatura::setTexto(const QString &texto)
{
    QString t = texto;
    // CR LF and lone CR both become LF, so text with any line ending splits the same way.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // One trailing newline is dropped, so the final CR LF written by texto() does not come back as
    // an extra empty line; texto() followed by setTexto() restores the same lines.
    if (t.endsWith(QLatin1Char('\n')))
        t.chop(1);
    // Empty text gives no lines at all, not one empty line.
    m_linhas = t.isEmpty() ? QStringList() : t.split(QLatin1Char('\n'));
}

}  // namespace kovan
