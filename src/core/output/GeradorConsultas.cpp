// The query generator's statements, paste and conversions.
#include "output/GeradorConsultas.h"

#include "app/Interacao.h"
#include "app/Texto.h"
#include "data/Usuarios.h"
#include "data/esquema/Esquema.h"
#include "output/AnaliseSql.h"

namespace kovan {

// Runs the query generator's statement and decides whether its result may be edited in place.
// executa opens the result inside a read transaction, finds the single table the statement reads,
// and loads that table's column names and primary key. preparaEdicao then marks the writable
// fields and builds an update keyed by the old key values. Pasting (cola) and case conversion
// (converteCaixa) rely on the state the last executa left. chavePrimaria reads the key columns, in
// key order, from the database's system tables, and falls back to the schema's server id column
// when there is no primary key constraint.
QStringList chavePrimaria(db::Attachment &att, const QString &tabela)
{
    QStringList chave;
    // The table name is upper-cased for the system-table lookup, and each field name is trimmed of
    // the blank padding those columns return.
    for (const db::Row &r : att.query(
             QStringLiteral("select s.RDB$FIELD_NAME from RDB$RELATION_CONSTRAINTS c join RDB$INDEX_SEGMENTS s on "
                            "s.RDB$INDEX_NAME = c.RDB$INDEX_NAME where c.RDB$RELATION_NAME = :T and "
                            "c.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' order by s.RDB$FIELD_POSITION"),
             {{QStringLiteral("T"), tabela.toUpper()}}))
        chave << r.at(0).toString().trimmed();
    if (chave.isEmpty())
        if (const esquema::Tabela *t = esquema::tabela(tabela); t && t->temIdServidor())
            chave << t->colunaId.toUpper();
    return chave;
}

GeradorConsultas::GeradorConsultas(db::Attachment &att, int nivelUsuario)
    : m_att(att), m_nivel(nivelUsuario), m_resultado(QStringLiteral("qConsulta"), &att)
{
}

bool GeradorConsultas::administrador() const
{
    return m_nivel >= usuarios::kNivelAdministrador;
}

QString GeradorConsultas::executa(const QString &sql)
{
    // Everything derived from the previous statement is reset first. A refused or failing
    // statement therefore leaves nothing editable from before.
    m_resultado.fecha();
    m_sql = sql;
    m_tabela.clear();
    m_chave.clear();
    m_colunasTabela.clear();
    m_editavel = false;
    const QString recusa = recusaLeitura(sql);
    if (!recusa.isEmpty()) {
        // The refusal becomes both the status text and the reason cola gives for having no table.
        m_motivoSemTabela = recusa;
        return recusa;
    }
    m_tabela = tabelaDaConsulta(sql, &m_motivoSemTabela);
    try {
        db::Transaction leitura(m_att, db::Transaction::Acesso::Leitura);
        // The result is detached from the read transaction on every path, including a throw from
        // abre. That way it never keeps a pointer to the transaction, which is destroyed at the
        // end of this scope.
        m_resultado.setTransacao(&leitura);
        m_resultado.setSql(sql);
        try {
            m_resultado.abre();
        } catch (...) {
            m_resultado.setTransacao(nullptr);
            throw;
        }
        m_resultado.setTransacao(nullptr);
        leitura.commit();
        if (!m_tabela.isEmpty()) {
            for (const db::Row &r : m_att.query(QStringLiteral("select RDB$FIELD_NAME from RDB$RELATION_FIELDS "
                                                               "where RDB$RELATION_NAME = :T"),
                                                {{QStringLiteral("T"), m_tabela.toUpper()}}))
                m_colunasTabela << r.at(0).toString().trimmed();
            m_chave = chavePrimaria(m_att, m_tabela);
        }
    } catch (const db::Error &e) {
        // A database error is returned as the status text, not thrown. preparaEdicao is then
        // skipped, so m_editavel stays false.
        m_resultado.fecha();
        return e.message();
    }
    preparaEdicao();
    // For example, a result of 25 rows gives "25 registros".
    return QStringLiteral("%1 registros").arg(m_resultado.quantidade());
}

void GeradorConsultas::preparaEdicao()
{
    QStringList colunas;
    for (int i = 0; i < m_resultado.quantidadeCampos(); ++i)
        if (m_colunasTabela.contains(m_resultado.campo(i).nome))
            colunas << m_resultado.campo(i).nome;
    bool chaveLida = !m_chave.isEmpty();
    for (const QString &k : std::as_const(m_chave))
        chaveLida = chaveLida && colunas.contains(k);
    m_editavel = administrador() && !m_tabela.isEmpty() && chaveLida;
    for (int i = 0; i < m_resultado.quantidadeCampos(); ++i) {
        Campo *c = m_resultado.campo(m_resultado.campo(i).nome);
        // Key columns stay read-only, so the OLD_ values in the where clause always identify the
        // row being updated.
        c->somenteLeitura = !m_editavel || !colunas.contains(c->nome) || m_chave.contains(c->nome);
    }
    m_resultado.setSqlInsercao(QString());
    m_resultado.setSqlExclusao(QString());
    if (!m_editavel) {
        m_resultado.setSqlAlteracao(QString());
        return;
    }
    QStringList sets, onde;
    for (const QString &c : std::as_const(colunas))
        if (!m_chave.contains(c))
            sets << QStringLiteral("%1 = :%1").arg(c);
    for (const QString &k : std::as_const(m_chave))
        onde << QStringLiteral("%1 = :OLD_%1").arg(k);
    m_resultado.setSqlAlteracao(sets.isEmpty() ? QString()
                                               : QStringLiteral("update %1 set %2 where %3")
                                                     .arg(m_tabela, sets.join(QStringLiteral(", ")),
                                                          onde.join(QStringLiteral(" and "))));
}

std::vector<ColunaColagem> GeradorConsultas::colunasColagem() const
{
    std::vector<ColunaColagem> r;
    for (int i = 0; i < m_resultado.quantidadeCampos(); ++i) {
        const Campo &c = m_resultado.campo(i);
        if (m_colunasTabela.contains(c.nome))
            r.push_back({c.nome, c.tipo});
    }
    return r;
}

ResultadoColagem GeradorConsultas::cola(const std::vector<ColunaColagem> &colunas, const std::vector<LinhaColada> &linhas)
{
    if (m_tabela.isEmpty()) {
        ResultadoColagem r;
        r.mensagem = m_motivoSemTabela.isEmpty() ? QStringLiteral("Execute a consulta antes de colar.")
                                                 : m_motivoSemTabela;
        return r;
    }
    for (const ColunaColagem &c : colunas) {
        // Names are compared upper-cased. Any column outside the table refuses the whole paste
        // before a single row is written.
        if (!m_colunasTabela.contains(c.nome.toUpper())) {
            ResultadoColagem r;
            r.mensagem = QStringLiteral("A coluna %1 não pertence à tabela %2.").arg(c.nome, m_tabela);
            return r;
        }
    }
    ResultadoColagem r = colaLinhas(m_att, m_tabela, colunas, linhas, m_nivel);
    // After a successful paste, the same statement is run again so the result shows the pasted
    // rows; its status text is discarded.
    if (r.ok) {
        const QString status = executa(m_sql);
        Q_UNUSED(status);
    }
    return r;
}

int GeradorConsultas::converteCaixa(const QString &campo, int de, int ate, QString *mensagem)
{
    const auto recusa = [mensagem](const QString &m) {
        if (mensagem)
            *mensagem = m;
        return -1;
    };
    if (!administrador())
        return recusa(QStringLiteral("Somente o administrador pode alterar os registros."));
    if (!m_editavel)
        return recusa(QStringLiteral("O resultado não pode ser alterado: a consulta deve ler uma única tabela, "
                                     "incluindo a sua chave primária."));
    const Campo *c = m_resultado.campo(campo);
    // The checks run in this order: administrator, editable result, then a writable text or memo
    // field.
    if (!c || c->somenteLeitura || (c->tipo != TipoCampo::Texto && c->tipo != TipoCampo::Memo))
        return recusa(QStringLiteral("Somente colunas de texto da tabela podem ser convertidas."));
    QStringList onde;
    for (const QString &k : std::as_const(m_chave))
        onde << QStringLiteral("%1 = :K_%1").arg(k);
    const QString sql = QStringLiteral("update %1 set %2 = :VALOR where %3").arg(m_tabela, c->nome, onde.join(QStringLiteral(" and ")));
    const QString nome = c->nome;
    de = std::max(0, de);
    // The range is clamped to the result. For example, de -3 and ate 100 over 40 rows become rows
    // 0 to 39, and de > ate updates nothing and returns 0.
    ate = std::min(ate, m_resultado.quantidade() - 1);
    std::vector<std::pair<int, QString>> novos;
    try {
        db::Transaction tr(m_att);
        db::Statement st(m_att, sql, &tr);
        // A stop request ends the loop before the next row. Rows already updated are still
        // committed.
        for (int i = de; i <= ate && !paradaSolicitada(); ++i) {
            const QVariant antigo = m_resultado.valor(i, nome);
            if (!antigo.isValid())
                continue;
            const QString novo = MaiusculasMinusculas(antigo.toString());
            // Values the conversion leaves unchanged are not written and not counted.
            if (novo == antigo.toString())
                continue;
            st.clearBindings();
            st.bind(QStringLiteral("VALOR"), novo);
            for (const QString &k : std::as_const(m_chave))
                st.bind(QStringLiteral("K_") + k, m_resultado.valor(i, k));
            st.execute(&tr);
            novos.emplace_back(i, novo);
            interacao().avanca(1);
        }
        // All updates share one transaction. Any database error skips this commit and returns -1,
        // and the result is left untouched.
        tr.commit();
    } catch (const db::Error &e) {
        return recusa(QStringLiteral("Nenhum registro foi convertido: %1").arg(e.message()));
    }
    // The result shows the written values.
    const int atual = m_resultado.linha();
    for (const auto &[linha, valor] : novos) {
        m_resultado.vaiPara(linha);
        // The update statement is cleared around grava, so the converted value is stored only in
        // the result and not written to the database a second time. It is then restored for later
        // edits.
        const QString sqlAlteracao = m_resultado.sqlAlteracao();
        m_resultado.setSqlAlteracao(QString());
        m_resultado.setValor(nome, valor);
        m_resultado.grava();
        m_resultado.setSqlAlteracao(sqlAlteracao);
    }
    if (atual >= 0)
        m_resultado.vaiPara(atual);
    if (mensagem)
        *mensagem = novos.size() == 1 ? QStringLiteral("1 registro convertido.")
                                      : QStringLiteral("%1 registros convertidos.").arg(novos.size());
    // Returns the number of rows converted, or -1 after a refusal or a database error.
    return int(novos.size());
}

}  // namespace kovan
