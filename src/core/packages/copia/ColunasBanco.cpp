// Column lists of the main database's tables (see ColunasBanco.h).
#include "packages/copia/ColunasBanco.h"

#include "data/esquema/Esquema.h"

namespace kovan::pacote {

ColunasBanco::ColunasBanco(db::Attachment &att) : m_att(att) {}

const QStringList &ColunasBanco::colunas(const QString &tabela)
{
    // The name is upper-cased before the cache lookup and the system-table query, so callers may
    // pass any case.
    const QString t = tabela.toUpper();
    auto it = m_colunas.constFind(t);
    // A table the database lacks is cached as an empty list as well, so it is looked up only once.
    if (it != m_colunas.constEnd())
        return it.value();
    QStringList nomes;
    // The read-only transaction is committed right after the query, before its rows are walked.
    db::Transaction leitura(m_att, db::Transaction::Acesso::Leitura);
    const auto linhas = m_att.query(
        QStringLiteral("select trim(rf.RDB$FIELD_NAME), f.RDB$FIELD_TYPE, f.RDB$CHARACTER_LENGTH "
                       "from RDB$RELATION_FIELDS rf join RDB$FIELDS f on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
                       "where rf.RDB$RELATION_NAME = :TABELA order by rf.RDB$FIELD_POSITION"),
        {{QStringLiteral("TABELA"), t}}, &leitura);
    leitura.commit();
    for (const db::Row &r : linhas) {
        const QString nome = r.at(0).toString().trimmed().toUpper();
        nomes << nome;
        const int tipo = r.at(1).toInt();
        // Only these two field types get a width entry. Any other column is absent from
        // m_larguras, so largura gives 0 for it.
        if (tipo == 14 || tipo == 37)  // CHAR, VARCHAR
            m_larguras.insert(t + QLatin1Char('.') + nome, r.at(2).toInt());
    }
    return m_colunas.insert(t, nomes).value();
}

bool ColunasBanco::tem(const QString &tabela, const QString &coluna)
{
    return colunas(tabela).contains(coluna.toUpper());
}

int ColunasBanco::largura(const QString &tabela, const QString &coluna)
{
    // This call is made only for its side effect of loading the table's widths. Keys are
    // upper-case "TABELA.COLUNA", for example ("pessoas", "nome") gives "PESSOAS.NOME".
    colunas(tabela);
    return m_larguras.value(tabela.toUpper() + QLatin1Char('.') + coluna.toUpper(), 0);
}

bool ColunasBanco::autoIncremento(const QString &tabela, const QString &coluna)
{
    // The answer comes from the schema description, not from the database. It is true only for a
    // known table with a server-assigned id whose id column matches coluna, ignoring case.
    const esquema::Tabela *t = esquema::tabela(tabela);
    return t && t->temIdServidor() && t->colunaId.compare(coluna, Qt::CaseInsensitive) == 0;
}

}  // namespace kovan::pacote
