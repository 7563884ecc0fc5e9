// The change audit of institutions, PCs and public resources: a snapshot of a
// row before it is edited, compared with the row before it is written, gives
// one "Alteração" row of Log per save listing every changed field; an insert
// gives an "Inclusão" row listing the fields that hold a value.
#pragma once

#include "data/dataset/DataSet.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace kovan {

class Auditoria {
public:
    // Writes one Log row: kind of operation, object (the table's caption) and the history lines.
    using Gravador = std::function<void(const QString &tipo, const QString &objeto, const QStringList &historico)>;

    void setGravador(Gravador g) { m_gravador = std::move(g); }
    // While false (bulk commands) nothing is recorded.
    bool ativa = true;

    // Before an edit starts: the snapshot of the row ("[Fonte de dados]", "Tabela=" + caption,
    // "[Campos]", one "FIELD=value" line per field).
    void antes(const QString &tabela, const DataSet &ds);
    // Before the row is written: one log row listing the changed fields, when the
    // snapshot is of this table. The snapshot is cleared in every case.
    void depois(const QString &tabela, const DataSet &ds);
    // After an insert: one log row listing the fields with a value, when the
    // snapshot (left by the last antes() not yet compared) is of this table.
    void inclusao(const QString &tabela, const DataSet &ds);

    const QStringList &instantaneo() const { return m_linhas; }
    void limpa();

    // The fields compared and listed: every stored field but LOG, by name.
    static QStringList camposAuditados(const DataSet &ds);

private:
    QString tabelaDoInstantaneo() const;
    QStringList cabecalho(const QString &tabela, const DataSet &ds) const;
    Gravador m_gravador;
    QStringList m_linhas;
    QHash<QString, QString> m_valores;  // FIELD -> value text, as in the snapshot
};

}  // namespace kovan
