// The one form builder of the sections described as data: groups and fields
// laid out from the description, filled from the section's rows, with the
// visibility and enabling rules re-applied whenever a shown answer changes.
// What the user types changes only the shown copy: nothing is stored.
#pragma once

#include "workspace/DescricaoSecoes.h"
#include "workspace/TCustomKovanChildForm.h"

#include <QHash>
#include <map>
#include <memory>

class QComboBox;
class QGroupBox;
class QScrollArea;
class QTabWidget;

namespace kovan::ws {

class FormularioSecao : public TCustomKovanChildForm {
    Q_OBJECT
public:
    FormularioSecao(const secoes::DescricaoSecao &descricao, QWidget *parent = nullptr);
    ~FormularioSecao() override;

    void AbrirSecao(int IdPrestacao) override;
    // The section is read-only: a pending edit of its rows is cancelled.
    void CancelarAlteracoes() override;

    // An own query of the section, opened for the PC with the main one ("idPrestacao").
    void defineConsulta(const QString &nome, const QString &sql);
    // The dataset of a name: the section's own, else the open PC's shared one.
    DataSet *conjunto(const QString &nome) const;

    // Controls by column (the first bound to it) and groups by title.
    QWidget *controle(const QString &coluna) const;
    QList<QWidget *> controles(const QString &coluna) const;
    QGroupBox *grupo(const QString &titulo) const;
    QWidget *areaCampos() const { return m_area; }
    // The value a rule reads: what the control shows, else the row's value.
    QVariant valorMostrado(const QString &coluna) const;
    QVariant valorArmazenado(const secoes::CampoSecao &c) const;
    // Fills every control from the rows, then applies the rules.
    void preenche();
    // Fills again only the fields of the main dataset's current row (a list's row changed).
    void preencheLinhaAtual();
    void aplicaRegras();
    int anoPc() const;
    // The pages of a section with pages (nullptr otherwise) and the label shown for a column.
    QTabWidget *paginas() const { return m_paginas; }
    QString rotuloMostrado(const QString &coluna) const;

    const secoes::DescricaoSecao &descricao() const { return m_desc; }
    static QString textoValorMonetario(double v);

Q_SIGNALS:
    void valorAlterado(const QString &coluna);

protected:
    // Codes of a list whose description leaves them to the section.
    virtual QList<secoes::Codigo> codigosDe(const secoes::CampoSecao &c);
    virtual void aposPreencher() {}
    // After the rules were applied (the list sections show their grid).
    virtual void aposRegras() {}
    // Whether the detail panel that a question governs is shown now.
    bool detalheVisivel(const QString &titulo) const;
    // The value of a named rule (Regra::Tipo::Nomeada); false unless the section knows it.
    virtual bool valorNomeado(const QString &nome) const;
    // The layout the section's own widgets may be added to (after the groups).
    void adicionaAoFim(QWidget *w, int esticar = 0);

    struct Ligacao {
        secoes::CampoSecao campo;
        QWidget *controle = nullptr;
        QWidget *rotulo = nullptr;
        QGroupBox *grupo = nullptr;
    };
    QList<Ligacao> m_ligacoes;

private:
    void monta();
    QWidget *criaControle(const secoes::CampoSecao &c, QWidget *pai);
    void preencheControle(const Ligacao &l);
    void preencheLista(const Ligacao &l);
    void preencheMunicipios(const Ligacao &l);
    void preencheCodigos(const Ligacao &l, const QVariant &v);
    QVariant valorMostradoEm(const QString &coluna, const QGroupBox *grupoPreferido) const;
    void ajudaClicada(const QString &topico);

    secoes::DescricaoSecao m_desc;
    std::unique_ptr<DataSet> m_proprio;
    std::map<QString, std::unique_ptr<DataSet>> m_consultas;
    QList<QPair<secoes::GrupoSecao, QWidget *>> m_grupos;  // the group's frame (or plain box)
    QScrollArea *m_scroll;
    QWidget *m_area;
    QTabWidget *m_paginas = nullptr;
    bool m_preenchendo = false;
    QHash<QString, bool> m_detalheAberto;
    QList<secoes::Codigo> m_estados;  // read once per section
    QHash<QString, QList<secoes::Codigo>> m_municipios;  // by state, read once per section

    // Fills a municipality list with the towns of a state (m_municipios) and selects atual.
    void listaMunicipios(QComboBox *cb, const QString &uf, const QString &atual, bool mantemAusente);
};

// The text of a code among the field's codes ("" when absent).
QString textoDoCodigo(const secoes::CampoSecao &c, const QString &valor);
// A stored code as text: null is "", a number has no decimals, text is trimmed.
QString codigoDe(const QVariant &v);

}  // namespace kovan::ws
