// The query generator's work on the main database, without its window:
// running a typed statement for reading only (one SELECT, in a read-only
// transaction), finding the table it reads and that table's key, and the
// administrators' writes on the result: pasted rows (one transaction) and
// edits and case conversions keyed by the primary key.
#pragma once

#include "data/dataset/DataSet.h"
#include "output/ColagemLinhas.h"

#include <QString>
#include <QStringList>

namespace kovan {

class GeradorConsultas {
public:
    GeradorConsultas(db::Attachment &att, int nivelUsuario);

    // "Executar": refuses anything but one SELECT; otherwise opens the result
    // in a read-only transaction. Returns the status text: the row count +
    // " registros", or the refusal or the database's error (result closed).
    QString executa(const QString &sql);
    bool aberto() const { return m_resultado.ativo(); }
    DataSet &resultado() { return m_resultado; }

    // The table the statement reads (empty, with the reason, when rows cannot
    // be pasted into it) and its primary key (empty when unknown).
    const QString &tabela() const { return m_tabela; }
    const QString &motivoSemTabela() const { return m_motivoSemTabela; }
    const QStringList &chave() const { return m_chave; }
    bool administrador() const;
    // The result's rows can be edited: an administrator, one table whose key
    // is known and read by the statement. Otherwise the result is read-only.
    bool editavel() const { return m_editavel; }

    // The fields of the result that receive pasted values: those that are
    // columns of the table.
    std::vector<ColunaColagem> colunasColagem() const;

    // Pastes the rows into the table (administrators only, one transaction)
    // and, when they were added, runs the statement again.
    ResultadoColagem cola(const std::vector<ColunaColagem> &colunas, const std::vector<LinhaColada> &linhas);

    // "MAIÚSCULAS/Minúsculas": the text field's values of rows de..ate
    // (inclusive) in mixed case, written in one transaction keyed by the
    // primary key; stops before a row when a stop is requested. Returns how
    // many rows changed; -1 with the reason when refused or failed (nothing written).
    int converteCaixa(const QString &campo, int de, int ate, QString *mensagem);

private:
    void preparaEdicao();

    db::Attachment &m_att;
    int m_nivel;
    DataSet m_resultado;
    QString m_sql, m_tabela, m_motivoSemTabela;
    QStringList m_chave, m_colunasTabela;
    bool m_editavel = false;
};

// The primary key columns of a table: its PRIMARY KEY constraint, else the
// column the server fills on insert as the schema declares it. Empty when unknown.
QStringList chavePrimaria(db::Attachment &att, const QString &tabela);

}  // namespace kovan
