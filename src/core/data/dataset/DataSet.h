// The program's dataset: one SQL statement with named parameters whose rows
// are held in memory, walked with a current row, edited one row at a time and,
// where the dataset writes, applied to the database right after each post by
// separate insert, modify and delete statements (":NAME" is a field's new
// value, ":OLD_NAME" its value before the edit). Without a statement it is an
// in-memory table of declared fields.
//
// Windows bind to it through a generic item model: it exposes the field list,
// values by row, the current row and change notifications to observers.
// A dataset must not outlive the attachment it uses.
//
// Datasets own their rules through hooks (before/after post, delete, scroll,
// open, new record, field change), called in the order the program's rules
// expect them.
#pragma once

#include "data/Database.h"
#include "data/dataset/Campo.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace kovan {

class DataSet;

// How localiza() compares texts.
struct OpcoesLocaliza {
    bool semCaixa = false;  // case-insensitive text comparison
    bool parcial = false;   // the text begins with the value
};

// Thrown by a hook to stop the operation that called it, silently (the
// operation returns false and leaves the dataset as it was before it started).
struct Cancelado : std::exception {
    const char *what() const noexcept override { return "operação cancelada"; }
};

// Read access to the values of one row (for calculated fields).
class Registro {
public:
    Registro(const DataSet &ds, const std::vector<QVariant> &valores) : m_ds(ds), m_valores(valores) {}
    QVariant valor(const QString &campo) const;   // null when the field does not exist
    QVariant operator[](const QString &campo) const { return valor(campo); }
    const DataSet &dataSet() const { return m_ds; }

private:
    const DataSet &m_ds;
    const std::vector<QVariant> &m_valores;
};

class DataSet {
public:
    enum class Estado { Inativo, Navegando, Editando, Inserindo };

    // What observers hear. Linha is the row concerned (-1 for Reiniciado/Estado).
    enum class Evento {
        Reiniciado,     // opened, closed, re-read or display resumed: everything may have changed
        LinhaAlterada,  // values of a row changed (during an edit, or posted)
        LinhaInserida,  // a row was inserted at Linha
        LinhaRemovida,  // the row at Linha was removed
        LinhaAtual,     // the current row moved to Linha
        EstadoAlterado  // browse/edit/insert state changed
    };
    struct Notificacao {
        Evento evento;
        int linha;
    };
    using Observador = std::function<void(const Notificacao &)>;
    using Gancho = std::function<void(DataSet &)>;
    using GanchoCampo = std::function<void(DataSet &, const QString &campo)>;
    using Calculo = std::function<QVariant(const Registro &)>;

    // The hooks, named after the moment they run. A hook may throw Cancelado
    // where an operation can still be stopped (the "antes" hooks).
    struct Ganchos {
        Gancho antesAbrir, depoisAbrir, antesFechar;
        Gancho antesEditar, depoisEditar;
        Gancho antesInserir, aoNovoRegistro, depoisInserir;
        Gancho antesGravar, depoisGravar;
        Gancho antesExcluir, depoisExcluir;
        Gancho antesCancelar, depoisCancelar;
        Gancho depoisRolar;           // after the current row changed (and after opening)
        GanchoCampo aoAlterarCampo;   // after a field was assigned while editing or inserting
    };

    explicit DataSet(QString nome = QString(), db::Attachment *att = nullptr);
    ~DataSet();
    DataSet(const DataSet &) = delete;
    DataSet &operator=(const DataSet &) = delete;

    const QString &nome() const { return m_nome; }
    void setAttachment(db::Attachment *att);
    db::Attachment *attachment() const { return m_att; }
    // Statements run inside this transaction while it is set (bulk work); otherwise each commits on its own.
    void setTransacao(db::Transaction *tr) { m_tr = tr; }

    // --- statements and parameters
    void setSql(const QString &sql);
    const QString &sql() const { return m_sql; }
    void setSqlInsercao(const QString &sql);
    void setSqlAlteracao(const QString &sql);
    void setSqlExclusao(const QString &sql);
    const QString &sqlInsercao() const { return m_sqlInsercao; }
    const QString &sqlAlteracao() const { return m_sqlAlteracao; }
    const QString &sqlExclusao() const { return m_sqlExclusao; }
    // Writes the three statements for a table: every column but the key in the
    // insert and the update, the update and the delete keyed by ":OLD_" + key.
    void defineAtualizacao(const QString &tabela, const QString &chave, const QStringList &colunas);
    // After an insert is applied, runs this statement (with the row's values as
    // parameters) and puts its first value into campo: how a new row learns its server id.
    void setConsultaChaveNova(const QString &campo, const QString &sql);

    void setParametro(const QString &nome, const QVariant &valor);
    QVariant parametro(const QString &nome) const;

    // --- fields
    // Declares a field before opening: the metadata of a column of the
    // statement, or a field of an in-memory table.
    void defineCampo(const Campo &campo);
    // A calculated field, computed from the row whenever its values change.
    void defineCalculado(const Campo &campo, Calculo calculo);
    // A look-up field: the value of campoResultado in the row of fonte whose
    // campoFonte equals this row's campoChave; null when fonte is closed or has no such row.
    void defineLookup(const Campo &campo, const QString &campoChave, DataSet *fonte,
                      const QString &campoFonte, const QString &campoResultado);
    // Columns read on demand: a list whose statement selects a few columns of
    // its table can still offer the others. Each of these fields that the open
    // statement lacks is read for one row at a time, by sqlLinha (its
    // parameters take the row's values of the fields of the same names, the
    // key), the first time a value of such a field of that row is asked for, and
    // again before the row is edited, so that an update writes the row's current
    // values of every column. Until then a row does not hold them. Fields the
    // statement has keep their place; the others on demand come after the
    // calculated fields.
    void defineSobDemanda(const QString &sqlLinha, const std::vector<Campo> &campos);
    // True when the field is read on demand in the open dataset.
    bool sobDemanda(const QString &campo) const;
    // Metadata of every field not declared (visible by default).
    void setVisivelPadrao(bool visivel) { m_visivelPadrao = visivel; }
    // The visible fields in this order first (for grids), then the other visible ones.
    void setOrdemExibicao(const QStringList &campos) { m_ordemExibicao = campos; }

    int quantidadeCampos() const { return int(m_campos.size()); }
    const Campo &campo(int i) const { return m_campos.at(size_t(i)); }
    // nullptr when absent. Changes to an open dataset's field last until it is
    // reopened; declare with defineCampo to keep them.
    Campo *campo(const QString &nome);
    int indiceCampo(const QString &nome) const;  // -1 when absent
    // The 1-based position in the statement of a column whose repeated name
    // was made unique here ("NOME_1": no statement knows it by that name), 0
    // for any other field.
    int posicaoRenomeada(const QString &nome) const;
    bool temCampo(const QString &nome) const { return indiceCampo(nome) >= 0; }
    QStringList nomesCampos() const;
    std::vector<int> camposVisiveis() const;     // indexes, in display order

    // --- open and close
    void abre();             // runs the statement (throws db::Error); an in-memory table opens empty
    void fecha();            // a pending edit is cancelled
    void reabre();           // close and open
    bool ativo() const { return m_estado != Estado::Inativo; }
    Estado estado() const { return m_estado; }
    bool editando() const { return m_estado == Estado::Editando || m_estado == Estado::Inserindo; }
    // Re-reads the rows and returns to the row with the same value of campoChave (or the same position).
    void atualiza(const QString &campoChave = QString());
    // Recomputes the calculated fields of every row (after what they read changed).
    void recalcula();
    // Replaces every row of an open dataset with these values (one per field,
    // in field order; calculated fields computed), writing nothing anywhere:
    // in-memory tables filled in bulk. Goes to the first row.
    void carregaLinhas(std::vector<std::vector<QVariant>> linhas);

    // --- rows and walking
    int quantidade() const { return int(m_linhas.size()); }
    bool vazio() const { return m_linhas.empty(); }
    int linha() const { return m_linha; }          // current row, -1 when empty or closed
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    // Moving posts a pending edit first (or cancels an untouched insert).
    void primeiro();
    void ultimo();
    void proximo();
    void anterior();
    void vaiPara(int linha);
    // Moves to the first row whose field equals the value; false (and no move) when none does.
    bool localiza(const QString &campo, const QVariant &valor, OpcoesLocaliza op = {});
    bool localiza(const QStringList &campos, const QVariantList &valores, OpcoesLocaliza op = {});
    // The first row whose field equals the value, without moving; -1 when none.
    int procura(const QString &campo, const QVariant &valor) const;

    // --- values
    QVariant valor(const QString &campo) const;       // current row (or the edit buffer)
    QVariant valor(int linha, int campo) const;
    QVariant valor(int linha, const QString &campo) const;
    QVariant valorOriginal(const QString &campo) const;  // before the pending edit (null on insert)
    QString texto(const QString &campo) const;          // display text of the current row
    QString texto(int linha, int campo) const;
    const std::vector<QVariant> &valoresLinha(int linha) const;
    // Assigns a field of the current row; starts an edit when browsing. Throws
    // std::logic_error for a calculated or unknown field or with no current row.
    void setValor(const QString &campo, const QVariant &valor);
    bool modificado() const { return m_modificado; }

    // --- editing
    void edita();                // no-op when already editing
    void insere();               // a new row before the current one
    void acrescenta();           // a new row at the end
    bool grava();                // false when a hook cancelled; throws db::Error when the database refused (the edit stays pending)
    void cancela();
    bool exclui();               // false when a hook cancelled; throws db::Error when the database refused

    Ganchos &ganchos() { return m_ganchos; }

    // --- observers and display suspension
    int adicionaObservador(Observador obs);
    void removeObservador(int id);
    // While suspended (calls nest), observers hear nothing; resuming tells them Reiniciado.
    void suspendeExibicao();
    void retomaExibicao();
    bool exibicaoSuspensa() const { return m_suspensao > 0; }

private:
    struct Lookup {
        QString campoChave;
        DataSet *fonte;
        QString campoFonte, campoResultado;
    };
    void montaCampos(const QStringList &colunas);
    void calculaLinha(std::vector<QVariant> &valores) const;
    void notifica(Evento e, int linha = -1);
    void mudaEstado(Estado e);
    void moveParaLinha(int linha, bool forcaGancho = false);
    void verificaNavegacao();
    void executaAtualizacao(const QString &sql, std::unique_ptr<db::Statement> &preparado, QString &preparadoSql,
                            const std::vector<QVariant> &novos, const std::vector<QVariant> &antigos);
    void invalidaIndices() const { m_indices.clear(); }
    void novaLinha(bool noFim);
    bool pendente(int campo) const;
    // A stored value of a row; null for a field on demand the row does not hold yet.
    const QVariant &valorGuardado(int linha, int campo) const;
    // Reads the fields on demand of a row once; errors are thrown.
    void completaLinha(int linha) const;
    // As completaLinha, for reading a value: an error leaves the fields empty.
    void completaParaLeitura(int linha, int campo) const;
    std::vector<QVariant> &linhaAtiva();
    const std::vector<QVariant> &linhaAtiva() const;

    QString m_nome;
    db::Attachment *m_att = nullptr;
    db::Transaction *m_tr = nullptr;
    QString m_sql, m_sqlInsercao, m_sqlAlteracao, m_sqlExclusao;
    QString m_campoChaveNova, m_sqlChaveNova;
    std::unique_ptr<db::Statement> m_stInsercao, m_stAlteracao, m_stExclusao;
    QString m_prepInsercao, m_prepAlteracao, m_prepExclusao;
    QMap<QString, QVariant> m_parametros;  // by upper-case name

    std::vector<Campo> m_declarados;        // declared fields, in declaration order
    QHash<QString, Calculo> m_calculos;     // by field name
    QHash<QString, Lookup> m_lookups;
    std::vector<Campo> m_campos;            // fields of the open dataset
    QHash<QString, int> m_indiceCampos;
    std::vector<int> m_colunaDoCampo;       // statement column of each field, -1 for calculated/absent
    QSet<QString> m_renomeados;             // fields named "X_1", "X_2"... for a repeated column X
    bool m_visivelPadrao = true;
    QStringList m_ordemExibicao;

    QString m_sqlSobDemanda;
    std::vector<Campo> m_camposSobDemanda;
    std::vector<char> m_pendentes;           // per field of the open dataset: read on demand
    bool m_temPendentes = false;
    size_t m_tamanhoLinha = 0;               // the fields every row holds (those on demand come after)
    mutable std::unique_ptr<db::Statement> m_stSobDemanda;

    std::vector<std::vector<QVariant>> m_linhas;
    // Per row: its fields on demand were read (always true without such fields).
    mutable std::vector<char> m_completas;
    std::vector<QVariant> m_buffer;         // the row being edited or inserted
    std::vector<QVariant> m_original;       // its values before the edit
    int m_linha = -1;
    bool m_eof = true, m_bof = true;
    Estado m_estado = Estado::Inativo;
    bool m_modificado = false;

    Ganchos m_ganchos;
    std::vector<std::pair<int, Observador>> m_observadores;
    int m_proximoObservador = 1;
    int m_suspensao = 0;
    mutable QHash<int, QMultiHash<QString, int>> m_indices;  // procura(): per field, value key -> rows
};

}  // namespace kovan
