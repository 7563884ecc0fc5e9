// The columns each table of the main database really has (read once from the
// system tables), and the column the server fills on insert. The table copy
// takes only the columns both sides have.
#pragma once

#include "data/Database.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace kovan::pacote {

class ColunasBanco {
public:
    explicit ColunasBanco(db::Attachment &att);
    // Upper-case column names in table order; empty when the table does not exist.
    const QStringList &colunas(const QString &tabela);
    bool tem(const QString &tabela, const QString &coluna);
    // Width in characters of a text column, 0 for other columns.
    int largura(const QString &tabela, const QString &coluna);
    // True for the column the server assigns on insert (the table's own key).
    static bool autoIncremento(const QString &tabela, const QString &coluna);

private:
    db::Attachment &m_att;
    QHash<QString, QStringList> m_colunas;
    QHash<QString, int> m_larguras;  // "TABELA.COLUNA" -> characters
};

}  // namespace kovan::pacote
