// The change audit (see Auditoria.h).
#include "data/instituicoes/Auditoria.h"

#include "data/dataset/FormatoCampo.h"

namespace kovan {

// Fields are kept in their index order. Calculated fields and the field named LOG are excluded.
QStringList Auditoria::camposAuditados(const DataSet &ds)
{
    // Calculated and look-up fields are derived from the others and are left out;
    // the rest in the row's column order.
    QStringList r;
    for (int i = 0; i < ds.quantidadeCampos(); ++i) {
        const Campo &c = ds.campo(i);
        if (!c.calculado && c.nome != QLatin1String("LOG"))
            r << c.nome;
    }
    return r;
}

void Auditoria::limpa()
{
    m_linhas.clear();
    m_valores.clear();
}

// Finds the "Tabela=" line that antes() wrote, and mid(7) drops that seven-character prefix:
// "Tabela=Prestações" gives "Prestações". With no snapshot the result is empty, so no table name
// matches.
QString Auditoria::tabelaDoInstantaneo() const
{
    for (const QString &l : m_linhas)
        if (l.startsWith(QLatin1String("Tabela=")))
            return l.mid(7);
    return QString();
}

void Auditoria::antes(const QString &tabela, const DataSet &ds)
{
    // The previous snapshot is cleared first. While ativa is false the snapshot stays empty, and
    // depois() and inclusao() then record nothing.
    limpa();
    if (!ativa)
        return;
    m_linhas << QStringLiteral("[Fonte de dados]") << QStringLiteral("Tabela=") + tabela << QStringLiteral("[Campos]");
    for (const QString &campo : camposAuditados(ds)) {
        const QString v = textoValor(ds.valor(campo));
        m_linhas << campo + QLatin1Char('=') + v;
        // Stores each field's value text for depois() to compare against.
        m_valores.insert(campo, v);
    }
}

QStringList Auditoria::cabecalho(const QString &tabela, const DataSet &ds) const
{
    // Only these two captions get identifying lines at the head of the history. For any other
    // table the history starts with the changed fields.
    if (tabela == QStringLiteral("Prestações"))
        return {QStringLiteral("Prestacao=") + textoValor(ds.valor(QStringLiteral("IDPRESTACAO"))),
                QStringLiteral("Ano=") + textoValor(ds.valor(QStringLiteral("ANO")))};
    if (tabela == QStringLiteral("Instituições"))
        return {QStringLiteral("Instituição=") + textoValor(ds.valor(QStringLiteral("NOME"))),
                QStringLiteral("Id=") + textoValor(ds.valor(QStringLiteral("IDINSTITUICAO")))};
    return {};
}

void Auditoria::depois(const QString &tabela, const DataSet &ds)
{
    if (!ativa) {
        limpa();
        return;
    }
    try {
        // A row being inserted is not the row of the snapshot: comparing them would
        // record the new row as changes to another one.
        if (!m_linhas.isEmpty() && tabelaDoInstantaneo() == tabela && ds.estado() != DataSet::Estado::Inserindo) {
            QStringList historico = cabecalho(tabela, ds);
            bool alterou = false;
            for (const QString &campo : camposAuditados(ds)) {
                const QString novo = textoValor(ds.valor(campo));
                // A field missing from the snapshot reads as an empty string, so it counts as
                // changed whenever its new text is not empty.
                const QString anterior = m_valores.value(campo);
                // Values are compared by their text from textoValor, so two values with the same
                // text count as unchanged.
                if (anterior == novo)
                    continue;
                alterou = true;
                historico << QStringLiteral("Campo=") + campo;
                // An empty previous value writes no "Valor anterior" line, only the new value.
                if (!anterior.isEmpty())
                    historico << QStringLiteral("Valor anterior: ") + anterior;
                historico << QStringLiteral("Novo valor: ") + novo;
            }
            // The writer runs only when at least one field differs, so a save without changes
            // writes no log row.
            if (alterou && m_gravador)
                m_gravador(QStringLiteral("Alteração"), tabela, historico);
        }
    } catch (...) {
        // the audit never stops a save
    }
    // The snapshot is cleared after the comparison, so each snapshot is compared at most once.
    limpa();
}

void Auditoria::inclusao(const QString &tabela, const DataSet &ds)
{
    // Because depois() clears the snapshot, an inclusao() that runs after depois() without a new
    // antes() records nothing.
    if (!ativa || m_linhas.isEmpty() || tabelaDoInstantaneo() != tabela)
        return;
    try {
        QStringList historico;
        bool algum = false;
        for (const QString &campo : camposAuditados(ds)) {
            const QVariant v = ds.valor(campo);
            // Fields holding an empty value are left out of the insert history.
            if (valorVazio(v))
                continue;
            algum = true;
            historico << QStringLiteral("Campo=") + campo << QStringLiteral("Novo valor: ") + textoValor(v);
        }
        if (algum && m_gravador)
            m_gravador(QStringLiteral("Inclusão"), tabela, historico);
    } catch (...) {
    }
}

}  // namespace kovan
