// DDL generation from the declarative layout, and the schema creator.
#include "data/esquema/EsquemaDDL.h"

#include "data/Database.h"

namespace kovan::esquema {

// Builds the column's SQL type from its kind. Only Texto and TextoFixo use c.tamanho: Texto with
// tamanho 10 gives "VARCHAR(10)", and "VARCHAR(10) NOT NULL" when naoNulo is set.
QString tipoSql(const Coluna &c)
{
    QString s;
    switch (c.tipo) {
    case TipoColuna::Inteiro: s = QStringLiteral("INTEGER"); break;
    case TipoColuna::Curto: s = QStringLiteral("SMALLINT"); break;
    case TipoColuna::Duplo: s = QStringLiteral("DOUBLE PRECISION"); break;
    case TipoColuna::Data: s = QStringLiteral("DATE"); break;
    case TipoColuna::Texto: s = QStringLiteral("VARCHAR(%1)").arg(c.tamanho); break;
    case TipoColuna::TextoFixo: s = QStringLiteral("CHAR(%1)").arg(c.tamanho); break;
    case TipoColuna::Memo: s = QStringLiteral("BLOB SUB_TYPE 1"); break;
    case TipoColuna::Blob: s = QStringLiteral("BLOB SUB_TYPE 0"); break;
    }
    // " NOT NULL" is appended to the type text itself, so alargaColunas clears naoNulo on a copy
    // when it needs the bare type.
    if (c.naoNulo)
        s += QStringLiteral(" NOT NULL");
    return s;
}

QString criaTabela(const Tabela &t)
{
    QStringList linhas;
    for (const Coluna &c : t.colunas)
        linhas << QStringLiteral("  ") + c.nome + QLatin1Char(' ') + tipoSql(c);
    return QStringLiteral("CREATE TABLE ") + t.nome + QStringLiteral(" (\n") +
           linhas.join(QStringLiteral(",\n")) + QStringLiteral("\n)");
}

QString criaGerador(const Tabela &t)
{
    // A table without a server id has no generator. scriptCompleto checks temIdServidor before
    // adding one, so it never adds an empty statement.
    if (!t.temIdServidor())
        return {};
    return QStringLiteral("CREATE GENERATOR ") + t.gerador();
}

QString criaGatilho(const Tabela &t)
{
    if (!t.temIdServidor())
        return {};
    // A row that brings its own key (a restored copy) keeps it.
    return QStringLiteral("CREATE TRIGGER %1 FOR %2\nACTIVE BEFORE INSERT POSITION 0 AS\nBEGIN\n"
                          "  IF (NEW.%3 IS NULL) THEN NEW.%3 = GEN_ID(%4,1);\nEND")
        .arg(t.gatilho(), t.nome, t.colunaId.toUpper(), t.gerador());
}

QString criaIndice(const Indice &i)
{
    QString kind;
    switch (i.tipo) {
    case TipoIndice::Normal: kind = QStringLiteral("CREATE INDEX "); break;
    case TipoIndice::Unico: kind = QStringLiteral("CREATE UNIQUE INDEX "); break;
    case TipoIndice::Descendente: kind = QStringLiteral("CREATE DESCENDING INDEX "); break;
    }
    // The index columns are joined with ", ", so ("A","B") gives " (A, B)".
    return kind + i.nome + QStringLiteral(" ON ") + i.tabela + QStringLiteral(" (") +
           i.colunas.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QStringList scriptCompleto()
{
    QStringList s;
    // Each table is followed at once by its generator and then its trigger, because the trigger
    // names both. The indexes come after every table, so each table they name already exists.
    for (const Tabela &t : tabelas()) {
        s << criaTabela(t);
        if (t.temIdServidor())
            s << criaGerador(t) << criaGatilho(t);
    }
    for (const Indice &i : indices())
        s << criaIndice(i);
    return s;
}

QString scriptNovasTabelas()
{
    const Tabela *t = tabela(QStringLiteral("OUTRASACOESJUDICIAIS2"));
    // There are three pieces, the table, the generator and the trigger, each followed by a line
    // holding only "/", which is the separator the header describes.
    return criaTabela(*t) + QStringLiteral("\n/\n") + criaGerador(*t) + QStringLiteral("\n/\n") +
           criaGatilho(*t) + QStringLiteral("\n/\n");
}

// There is one entry, in the "TABLE.COLUMN" form that alargaColunas splits.
QStringList colunasAlargadas() { return {QStringLiteral("CONTASDEMONSTRATIVOS.IDCONTA")}; }

QStringList alargaColunas(db::Attachment &att)
{
    QStringList alteradas;
    for (const QString &nome : colunasAlargadas()) {
        // "CONTASDEMONSTRATIVOS.IDCONTA" splits into table "CONTASDEMONSTRATIVOS" and column
        // "IDCONTA". Section 1 with no end index keeps everything after the first dot.
        const QString nomeTabela = nome.section(QLatin1Char('.'), 0, 0);
        const QString nomeColuna = nome.section(QLatin1Char('.'), 1);
        const Tabela *t = tabela(nomeTabela);
        const Coluna *c = t ? t->coluna(nomeColuna) : nullptr;
        // A name that the declared layout does not hold is skipped without error.
        if (!c)
            continue;
        // Reads the column's current character length from the system tables. The names are
        // upper-cased to match how unquoted identifiers are stored there.
        const QVariant atual = att.scalar(
            QStringLiteral("SELECT f.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS rf JOIN RDB$FIELDS f ON "
                           "f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE WHERE rf.RDB$RELATION_NAME = :t AND "
                           "rf.RDB$FIELD_NAME = :c"),
            {{QStringLiteral("t"), t->nome.toUpper()}, {QStringLiteral("c"), c->nome.toUpper()}});
        // A null result, meaning no such column row, is skipped. A width at or above the declared
        // one is also skipped: with a declared width of 20, a column of 10 is altered and a column
        // of 20 is left, so this never narrows a column.
        if (atual.isNull() || atual.toInt() >= c->tamanho)
            continue;
        Coluna semNulo = *c;
        semNulo.naoNulo = false;  // ALTER ... TYPE takes the bare type
        att.execute(QStringLiteral("ALTER TABLE %1 ALTER %2 TYPE %3").arg(t->nome, c->nome, tipoSql(semNulo)));
        alteradas << nome;
    }
    return alteradas;
}

void criaEsquema(db::Attachment &att, const std::function<void(int, int)> &progresso)
{
    // One transaction for the whole script: the engine applies the definitions
    // at commit, and a single commit avoids hundreds of synchronous writes.
    const QStringList script = scriptCompleto();
    db::Transaction tr(att);
    int feito = 0;
    for (const QString &sql : script) {
        try {
            att.execute(sql, {}, &tr);
        } catch (const db::Error &e) {
            // Re-throws with the first line of the failing statement appended, for example "CREATE
            // TABLE X (", and keeps the original SQL and GDS codes.
            throw db::Error(e.message() + QStringLiteral("\n") + sql.section(QLatin1Char('\n'), 0, 0),
                            e.sqlCode(), e.gdsCode());
        }
        // Progress is reported only after a statement succeeds. The third of 120 statements gives
        // progresso(3, 120).
        if (progresso)
            progresso(++feito, int(script.size()));
    }
    // Commit is reached only when every statement succeeded. An exception leaves the function
    // before this line.
    tr.commit();
}

}  // namespace kovan::esquema
