// Dropping and recreating tables (see ApagaTabelas.h).
#include "admin/ApagaTabelas.h"

#include "app/Cp1252.h"
#include "app/Interacao.h"
#include "data/esquema/Esquema.h"
#include "data/esquema/EsquemaDDL.h"

#include <QDir>
#include <QFile>

namespace kovan::admin {

// Returns an empty list for a table the schema does not know. Otherwise the order is: the
// create-table statement, then for tables with a server id the generator (only when criaGerador)
// and the trigger, then every index whose table name matches case-insensitively.
QStringList definicaoTabela(const QString &tabela, bool criaGerador)
{
    const esquema::Tabela *t = esquema::tabela(tabela);
    if (!t)
        return {};
    QStringList s{esquema::criaTabela(*t)};
    if (t->temIdServidor()) {
        if (criaGerador)
            s << esquema::criaGerador(*t);
        s << esquema::criaGatilho(*t);
    }
    for (const esquema::Indice &i : esquema::indices())
        if (i.tabela.compare(t->nome, Qt::CaseInsensitive) == 0)
            s << esquema::criaIndice(i);
    return s;
}

// The row count is -1 for a table missing from the database, which perguntaApagar shows as "não
// existe".
std::vector<std::pair<QString, qint64>> contaLinhas(db::Attachment &att, const QStringList &tabelas)
{
    std::vector<std::pair<QString, qint64>> v;
    for (const QString &t : tabelas)
        v.emplace_back(t, att.hasTable(t) ? att.scalar(QStringLiteral("select count(*) from ") + t).toLongLong() : -1);
    return v;
}

// Each table goes through its own transaction, so one failure does not stop the rest. Unknown
// names are recorded as failures without touching the database. Every statement that was tried is
// collected for Criar.txt, whatever its result.
ResultadoApagar apagaTabelas(db::Attachment &att, const QStringList &tabelas, const QString &home)
{
    ResultadoApagar r;
    QStringList executados;
    interacao().mostraAguarde();
    interacao().maximoAguarde(double(tabelas.size()));
    for (const QString &nome : tabelas) {
        interacao().textoAguarde(nome);
        interacao().processaEventos();
        const esquema::Tabela *t = esquema::tabela(nome);
        if (!t) {
            r.falhas.push_back({nome, QStringLiteral("tabela desconhecida")});
            continue;
        }
        // The generator is created only when RDB$GENERATORS has no row for it, so an existing
        // generator, with its current value, is kept.
        const bool temGerador = t->temIdServidor()
                                && att.scalar(QStringLiteral("select 1 from RDB$GENERATORS where RDB$GENERATOR_NAME = :N"),
                                              {{QStringLiteral("N"), t->gerador()}})
                                       .isValid();
        QStringList sql;
        // The drop is added only when the table exists, so a missing table is just created.
        if (att.hasTable(t->nome))
            sql << QStringLiteral("Drop table ") + t->nome;
        sql << definicaoTabela(t->nome, !temGerador);
        QString falha;
        try {
            db::Transaction tr(att);
            for (const QString &s : sql) {
                try {
                    att.execute(s, {}, &tr);
                } catch (const db::Error &e) {
                    // The first failing statement stops the remaining ones. The message gets the
                    // first line of that statement, e.g. "... (CREATE TABLE X".
                    falha = e.message() + QStringLiteral(" (") + s.section(QLatin1Char('\n'), 0, 0) + QLatin1Char(')');
                    break;
                }
            }
            // Without this commit the transaction object leaves scope uncommitted, so a table that
            // failed keeps its old definition and rows.
            if (falha.isEmpty())
                tr.commit();  // the engine applies the definitions here: a table in use fails now
        } catch (const db::Error &e) {
            falha = e.message();
        }
        // Statements of failed tables are written to Criar.txt as well.
        executados << sql;
        if (falha.isEmpty())
            r.recriadas << t->nome;
        else
            r.falhas.push_back({t->nome, falha});
        interacao().avanca(1);
    }
    interacao().fechaAguarde();

    r.arquivoCriar = QDir(home).filePath(QStringLiteral("Criar.txt"));
    QFile f(r.arquivoCriar);
    // Statements are separated by a "/" line, use CRLF line ends and are encoded in CP1252.
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(toCp1252(executados.join(QStringLiteral("\r\n/\r\n")) + QStringLiteral("\r\n")));
    return r;
}

QString perguntaApagar(const std::vector<std::pair<QString, qint64>> &linhas, bool usuarios)
{
    QString s = QStringLiteral("As tabelas abaixo serão apagadas e criadas novamente, vazias:\n\n");
    // A negative count means the table does not exist; any other count is shown as its number of
    // rows.
    for (const auto &[t, n] : linhas)
        s += QStringLiteral("   %1: %2\n").arg(t, n < 0 ? QStringLiteral("não existe") : QStringLiteral("%1 linha(s)").arg(n));
    if (usuarios)
        s += QStringLiteral("\nSem usuários cadastrados, qualquer pessoa poderá entrar no Kovan até que um usuário seja incluído.\n");
    s += QStringLiteral("\nOs dados apagados não poderão ser recuperados. Se ainda não o fez, use antes a operação "
                        "\"Gravar\" para guardar uma cópia dessas tabelas.\n\nConfirma a exclusão?");
    return s;
}

QString resumoApagar(const ResultadoApagar &r)
{
    QString s;
    if (!r.recriadas.isEmpty())
        s += QStringLiteral("Tabelas apagadas e criadas novamente: ") + r.recriadas.join(QStringLiteral(", ")) + QLatin1Char('\n');
    if (!r.falhas.empty()) {
        s += QStringLiteral("Tabelas que não puderam ser apagadas (continuam como estavam):\n");
        for (const FalhaTabela &f : r.falhas)
            s += QStringLiteral("   ") + f.tabela + QStringLiteral(": ") + f.erro + QLatin1Char('\n');
    }
    // trimmed() drops the final newline. The text is empty when nothing was recreated and nothing
    // failed.
    return s.trimmed();
}

}  // namespace kovan::admin
