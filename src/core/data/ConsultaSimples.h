// A read-only query result that can be re-opened: the statement, its rows and
// a current row. The reference data module keeps its lists in these.
#pragma once

#include "data/Database.h"

#include <QString>
#include <QVariant>
#include <vector>

namespace kovan {

class ConsultaSimples {
public:
    explicit ConsultaSimples(QString sql = {}) : m_sql(std::move(sql)) {}

    const QString &sql() const { return m_sql; }
    void defineSql(const QString &sql) { fecha(); m_sql = sql; }

    // Runs the statement (throws db::Error) and moves to the first row.
    void abre(db::Attachment &att, const db::Params &params = {});
    void fecha();
    bool aberta() const { return m_aberta; }

    int quantidade() const { return int(m_linhas.size()); }
    bool vazia() const { return m_linhas.empty(); }
    const std::vector<db::Row> &linhas() const { return m_linhas; }
    const db::Row &linha(int i) const { return m_linhas.at(size_t(i)); }

    int atual() const { return m_atual; }   // -1 when empty or closed
    void vaiPara(int i);                    // clamped to the rows
    void ultimo() { vaiPara(quantidade() - 1); }
    // Value of a column of the current row; invalid when there is none.
    QVariant valor(const QString &coluna) const;
    // Index of the first row whose column equals value (compared as text), or -1.
    int procura(const QString &coluna, const QVariant &valor) const;

private:
    QString m_sql;
    std::vector<db::Row> m_linhas;
    int m_atual = -1;
    bool m_aberta = false;
};

}  // namespace kovan
