// The institutions panel's pages "Cadastro", "Prestações de Contas" and
// "Recursos Públicos", and the two pastes from the clipboard.
#include "institutions/TscfInstituicoes.h"

#include "app/Interacao.h"
#include "data/ModuloDados.h"
#include "data/dataset/FormatoCampo.h"
#include "data/esquema/Esquema.h"
#include "data/instituicoes/TextosSituacao.h"
#include "output/TfColar.h"
#include "output/TfExcel.h"
#include "widgets/CampoCnpj.h"
#include "widgets/GradeDados.h"
#include "widgets/NavegadorRegistros.h"
#include "widgets/VinculoCampos.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>
#include <functional>

namespace kovan::gui {

namespace {

QLineEdit *linha(QWidget *pai, bool somenteLeitura = false)
{
    // Every text editor of these pages is made here. Read-only editors still show the bound
    // column.
    auto *e = new QLineEdit(pai);
    e->setReadOnly(somenteLeitura);
    return e;
}

// A radio group whose items are (value, caption, date column or empty).
struct ItemOpcao {
    // The value stored in the bound column; it is also the button's id in the QButtonGroup.
    int valor;
    const char *texto;
    // A null pointer or an empty string both mean the item has no date editor.
    const char *colunaData;
};

// Builds the titled box with one radio button per item, one per grid row. Items with a date column
// get a QDateEdit beside them, bound to that column. The whole group is then bound to campo. The
// QButtonGroup is returned through grupo and is owned by the box.
QGroupBox *grupoOpcoes(const QString &titulo, std::initializer_list<ItemOpcao> itens, QButtonGroup *&grupo,
                       VinculoCampos *v, const QString &campo, QWidget *pai)
{
    auto *g = new QGroupBox(titulo, pai);
    auto *l = new QGridLayout(g);
    l->setContentsMargins(4, 2, 4, 2);
    l->setVerticalSpacing(1);
    grupo = new QButtonGroup(g);
    int r = 0;
    for (const ItemOpcao &i : itens) {
        auto *b = new QRadioButton(QString::fromUtf8(i.texto), g);
        grupo->addButton(b, i.valor);
        l->addWidget(b, r, 0);
        if (i.colunaData && *i.colunaData) {
            auto *d = new QDateEdit(g);
            d->setObjectName(QString::fromLatin1(i.colunaData));
            v->data(d, QString::fromLatin1(i.colunaData));
            l->addWidget(d, r, 1);
        }
        ++r;
    }
    // Bound only after every button exists, so each value in the column has a button with the same
    // id.
    v->opcoes(grupo, campo);
    return g;
}

// Clears and refills the combo with every state. The caption comes from column mostra and the item
// data is IDUF. The order is always by SIGLA, whatever column is shown. A failed query leaves the
// combo empty.
void preencheUFs(QComboBox *c, db::Attachment &att, const QString &mostra)
{
    c->clear();
    try {
        for (const db::Row &r : att.query(QStringLiteral("SELECT * FROM UF ORDER BY SIGLA")))
            c->addItem(textoValor(r.value(mostra)), r.value(QStringLiteral("IDUF")));
    } catch (const db::Error &) {
    }
}

// Clears first, so an empty state id leaves an empty list. Items show NOMEMUNICIPIO and carry
// IDMUNICIPIO as data, in name order. A query error also leaves the list empty.
void preencheMunicipios(QComboBox *c, db::Attachment &att, const QVariant &idUF)
{
    c->clear();
    if (valorVazio(idUF))
        return;
    try {
        for (const db::Row &r : att.query(QStringLiteral("Select * from municipios where idUF=:idUF order by NomeMunicipio"),
                                          {{QStringLiteral("idUF"), idUF}}))
            c->addItem(textoValor(r.value(QStringLiteral("NOMEMUNICIPIO"))), r.value(QStringLiteral("IDMUNICIPIO")));
    } catch (const db::Error &) {
    }
}

// A bold label bound to the institution's NOME; the PCs and resources pages put it in their
// headers.
QLabel *nomeInstituicao(QWidget *pai, VinculoCampos *v)
{
    auto *l = new QLabel(pai);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    v->rotulo(l, QStringLiteral("NOME"));
    return l;
}

}  // namespace

// --- "Cadastro"

QWidget *TscfInstituicoes::criaPaginaCadastro()
{
    // Builds the registration form over the institution list. This method returns the scroll area,
    // not the inner widget, as the page.
    DataSet &q = m_dados.qInstituicoes;
    db::Attachment &att = m_modulo.att();
    auto *rolagem = new QScrollArea;
    rolagem->setObjectName(QStringLiteral("TabCadastro"));
    rolagem->setWidgetResizable(true);
    auto *pagina = new QWidget;
    rolagem->setWidget(pagina);

    // The four combos are made before any binding or observer, because the observer below and
    // atualizaMunicipios fill them.
    m_ufEndereco = new QComboBox(pagina);
    m_municipioEndereco = new QComboBox(pagina);
    m_ufSede = new QComboBox(pagina);
    m_municipioSede = new QComboBox(pagina);
    // Both registration state lists show the UF column. The resources list instead shows SIGLA.
    preencheUFs(m_ufEndereco, att, QStringLiteral("UF"));
    preencheUFs(m_ufSede, att, QStringLiteral("UF"));
    // Municipalities follow the row's states; refilled before the editors show the row.
    // The form follows the rows only while its page shows (it reads columns the
    // list does not hold, one query for each row it shows).
    observa(q, [this](const DataSet::Notificacao &n) {
        // Only a change of current row or a reset of the list refills the municipalities. While
        // m_vCadastro is suspended, atualizaMunicipios leaves these two lists alone.
        if (n.evento == DataSet::Evento::LinhaAtual || n.evento == DataSet::Evento::Reiniciado)
            atualizaMunicipios();
    });
    // activated fires only on a user's pick. The chosen state's IDUF, kept as item data, then
    // reloads that box's municipalities.
    connect(m_ufEndereco, &QComboBox::activated, this,
            [this, &att](int i) { preencheMunicipios(m_municipioEndereco, att, m_ufEndereco->itemData(i)); });
    connect(m_ufSede, &QComboBox::activated, this,
            [this, &att](int i) { preencheMunicipios(m_municipioSede, att, m_ufSede->itemData(i)); });

    auto *v = m_vCadastro = new VinculoCampos(&q, this);
    v->setSuspenso(true);  // until its page shows (mostraPagina)
    auto *l = new QVBoxLayout(pagina);
    auto *form = new QFormLayout;
    auto *nome = linha(pagina);
    v->texto(nome, QStringLiteral("NOME"));
    form->addRow(QStringLiteral("Nome Cadastrado"), nome);
    auto *lcnpj = new QHBoxLayout;
    edCnpj = new CampoCnpj(pagina);
    edCnpj->setObjectName(QStringLiteral("edCNPJ"));
    v->cnpj(edCnpj, QStringLiteral("CNPJ"));
    btColarCadastro = new QPushButton(QStringLiteral("&Colar"), pagina);
    btColarCadastro->setObjectName(QStringLiteral("btColarCadastro"));
    btColarCadastro->setToolTip(QStringLiteral("Colar cadastros da área de transferência do excel"));
    // Builds the paste columns from the INSTITUICOES schema. Integer and short columns are pasted
    // as Inteiro and every other column as text. Without the table or the column, the size is 0
    // and the type is text.
    connect(btColarCadastro, &QPushButton::clicked, this, [this] {
        std::vector<ColunaColar> colunas;
        const esquema::Tabela *t = esquema::tabela(QStringLiteral("INSTITUICOES"));
        for (const char *n : {"NOME", "CNPJ", "LOGRADOURO", "NUMERO", "COMPLEMENTO", "CEP", "BAIRRO", "EPMUNICIPIO", "EPUF",
                              "IDMUNICIPIO", "IDUF", "SITUACAO", "AREATUACAO", "CLASSIFICACAOSOCIEDADE"}) {
            ColunaColar c;
            c.nome = QString::fromLatin1(n);
            const esquema::Coluna *col = t ? t->coluna(c.nome) : nullptr;
            c.tipo = col && (col->tipo == esquema::TipoColuna::Inteiro || col->tipo == esquema::TipoColuna::Curto)
                         ? TipoCampo::Inteiro
                         : TipoCampo::Texto;
            c.tamanho = col ? col->tamanho : 0;
            // Display width from the column size, held between 4 and 30. Example: size 2 gives 4,
            // size 120 gives 30, size 0 gives 4.
            c.largura = std::clamp(c.tamanho, 4, 30);
            colunas.push_back(c);
        }
        // A modal dialog on the stack. colaCadastros runs only on Accepted, while the dialog and
        // its chosen rows still exist.
        TfColar janela(colunas, this);
        janela.leAreaTransferencia();
        if (janela.exec() == QDialog::Accepted)
            colaCadastros(&janela);
    });
    lcnpj->addWidget(edCnpj);
    lcnpj->addWidget(btColarCadastro);
    lcnpj->addStretch();
    form->addRow(QStringLiteral("CNPJ Cadastradi"), lcnpj);
    // The two PC fields are read-only and only show what the PCs hold.
    auto *nomePC = linha(pagina, true);
    v->texto(nomePC, QStringLiteral("NOMEPC"));
    form->addRow(QStringLiteral("Nome Prestação de Contas do Kovan"), nomePC);
    auto *cnpjPC = linha(pagina, true);
    v->texto(cnpjPC, QStringLiteral("CNPJPC"));
    form->addRow(QStringLiteral("CNPJ Prestação de Contas Kovan"), cnpjPC);
    l->addLayout(form);

    auto *endereco = new QGroupBox(QStringLiteral("Endereço Principal no Estado:"), pagina);
    auto *le = new QGridLayout(endereco);
    // The five address fields sit side by side, with captions in grid row 0 and editors in row 1.
    // The municipality and state combos take rows 2 and 3.
    const std::pair<const char *, const char *> camposEndereco[] = {
        {"Logradouro", "LOGRADOURO"}, {"Número", "NUMERO"}, {"Compl", "COMPLEMENTO"}, {"Cep", "CEP"}, {"Bairro", "BAIRRO"}};
    int col = 0;
    for (const auto &[rotulo, campo] : camposEndereco) {
        auto *e = linha(endereco);
        v->texto(e, QString::fromLatin1(campo));
        le->addWidget(new QLabel(QString::fromUtf8(rotulo), endereco), 0, col);
        le->addWidget(e, 1, col++);
    }
    le->addWidget(new QLabel(QStringLiteral("Município"), endereco), 2, 0);
    le->addWidget(m_municipioEndereco, 3, 0, 1, 3);
    le->addWidget(new QLabel(QStringLiteral("Estado"), endereco), 2, 3);
    le->addWidget(m_ufEndereco, 3, 3, 1, 2);
    // The address combos are bound to EPUF and EPMUNICIPIO. The seat combos below are bound to
    // IDUF and IDMUNICIPIO.
    v->lista(m_ufEndereco, QStringLiteral("EPUF"));
    v->lista(m_municipioEndereco, QStringLiteral("EPMUNICIPIO"));
    l->addWidget(endereco);

    auto *sede = new QGroupBox(QStringLiteral("Localização da SEDE:"), pagina);
    auto *ls = new QHBoxLayout(sede);
    ls->addWidget(new QLabel(QStringLiteral("Município"), sede));
    ls->addWidget(m_municipioSede, 2);
    ls->addWidget(new QLabel(QStringLiteral("Estado"), sede));
    ls->addWidget(m_ufSede, 1);
    v->lista(m_ufSede, QStringLiteral("IDUF"));
    v->lista(m_municipioSede, QStringLiteral("IDMUNICIPIO"));
    l->addWidget(sede);

    auto *form2 = new QFormLayout;
    auto *ultima = linha(pagina);
    v->texto(ultima, QStringLiteral("ULTIMAPRESTACAO"));
    form2->addRow(QStringLiteral("Id da Última Prestação lida"), ultima);
    auto *ident = linha(pagina);
    v->texto(ident, QStringLiteral("IDENTIFICACAO"));
    form2->addRow(QStringLiteral("Identificação da Instituição"), ident);
    auto *datas = new QHBoxLayout;
    auto *dInst = new QDateEdit(pagina);
    auto *dExt = new QDateEdit(pagina);
    v->data(dInst, QStringLiteral("DATAINSTITUICAO"));
    v->data(dExt, QStringLiteral("DATAEXTINCAO"));
    datas->addWidget(new QLabel(QStringLiteral("Data da Instituição"), pagina));
    datas->addWidget(dInst);
    datas->addWidget(new QLabel(QStringLiteral("Data da Extinção"), pagina));
    datas->addWidget(dExt);
    datas->addStretch();
    form2->addRow(datas);
    auto *area = linha(pagina);
    v->texto(area, QStringLiteral("AREATUACAO"));
    form2->addRow(QStringLiteral("Área de Atuação Cadastrada"), area);
    // Not bound to a column: the observer at the end of this method sets its text.
    m_areaPC = new QLabel(pagina);
    form2->addRow(QStringLiteral("Área de Atuação Prestação de Contas do KOVAN"), m_areaPC);
    l->addLayout(form2);

    auto *radios = new QHBoxLayout;
    QButtonGroup *gSituacao = nullptr, *gNatureza = nullptr;
    // The radio ids are the stored codes, so they jump from 4 to 9. Each item carries its own date
    // column.
    radios->addWidget(grupoOpcoes(QStringLiteral(" Situação da Instituição "),
                                  {{1, "1.Deve prestar contas", "DATASITUACAO1"},
                                   {2, "2.Nova", "DATASITUACAO2"},
                                   {3, "3.Em Processo de Extinção", "DATASITUACAO3"},
                                   {4, "4.Extinta", "DATASITUACAO4"},
                                   {9, "9.Não deve prestar contas", "DATASITUACAO7"},
                                   {10, "10. Instituição cadastrada", "DATASITUACAO8"},
                                   {11, "11. Transferida de Município", "DATASITUACAO9"},
                                   {12, "12. Inativa", "DATASITUACAO10"},
                                   {13, "13. Administração Judicial", "DATASITUACAO11"},
                                   {14, "14. Irregular", "DATASITUACAO12"}},
                                  gSituacao, v, QStringLiteral("SITUACAO"), pagina));
    radios->addWidget(grupoOpcoes(QStringLiteral(" Classificação da Natureza "),
                                  {{1, " 1.Fundação de Direito Privado", ""},
                                   {2, " 2.Associação", ""},
                                   {3, " 3.Fundação de Direito Público", ""},
                                   {4, " 4.Fundação de Previdência Complementar (Entidade Fechada - § 1º, Art.31, Lei complementar nº 109/2001)", ""},
                                   {11, "11.Organização Religiosa", ""},
                                   {12, "12.Autarquia inclusive as Associações Públicas", ""},
                                   {13, "13.Outra entidade de caráter público criada por lei", ""},
                                   {14, "14.Partidária", ""},
                                   {15, "15. Instituída pelo Poder Público de Direito Privado", ""},
                                   {16, "16. Cooperativa Social (Lei N. 9.867/1999)", ""}},
                                  gNatureza, v, QStringLiteral("CLASSIFICACAOSOCIEDADE"), pagina));
    l->addLayout(radios);
    l->addStretch();

    // The main area of the PC's registration, by its code among the main areas.
    observa(q, [this, &q, &att](const DataSet::Notificacao &n) {
        // Same events as the municipality observer. The area label is set again on every row
        // change and cleared when nothing matches.
        if (n.evento != DataSet::Evento::LinhaAtual && n.evento != DataSet::Evento::Reiniciado)
            return;
        QString texto;
        // No open list gives an empty code, which leaves the label blank without a query.
        const QVariant codigo = q.ativo() ? q.valor(QStringLiteral("PRINCIPALAREAATUACAO")) : QVariant();
        if (!valorVazio(codigo)) {
            try {
                // The code must both end with "." and equal idConta, so only main-area codes find
                // a name. Any other code leaves the label empty.
                const auto r = att.query(QStringLiteral("SELECT * FROM PlanoAreas where idConta like '%.' and idConta = :c"),
                                         {{QStringLiteral("c"), codigo}});
                if (!r.empty())
                    texto = textoValor(r.front().value(QStringLiteral("NOME")));
            } catch (const db::Error &) {
            }
        }
        m_areaPC->setText(texto);
    });
    // Called once every editor is bound, so the form starts from the list's current state.
    v->atualiza();
    return rolagem;
}

// Saves a pending edit of the list first. If that save fails, it shows the reason and inserts
// nothing. Each chosen row then starts an insert and gets only the columns the dataset has. A row
// whose insert or values throw is cancelled, and the next row goes on.
void TscfInstituicoes::colaCadastros(TfColar *janela)
{
    DataSet &q = m_dados.qInstituicoes;
    try {
        if (q.editando())
            q.grava();
    } catch (const db::Error &e) {
        interacao().mensagem(e.message(), Interacao::Icone::Erro);
        return;
    }
    // Each chosen row is a map from paste column name to value. It is read with the same names
    // given to TfColar.
    for (const QVariantMap &linha : janela->escolhidas()) {
        try {
            q.insere();
            for (const ColunaColar &c : janela->colunas())
                if (q.temCampo(c.nome))
                    q.setValor(c.nome, linha.value(c.nome));
        } catch (const std::exception &) {
            try {
                q.cancela();
            } catch (const std::exception &) {
            }
        }
    }
    // Returns to the list page whatever the outcome of the rows.
    PageControl1->setCurrentIndex(TabInstituicoes);
}

// --- "Prestações de Contas"

QWidget *TscfInstituicoes::criaPaginaPrestacoes()
{
    // Builds the PCs page for qPrestacoes. The header's name label follows the institution list
    // through its own binding, separate from m_vPrestacao.
    DataSet &p = m_dados.qPrestacoes;
    auto *pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("TabPrestacoes"));
    auto *l = new QVBoxLayout(pagina);
    auto *vi = new VinculoCampos(&m_dados.qInstituicoes, this);
    vi->setHabilitaComLinha(false);
    auto *cab = new QHBoxLayout;
    cab->addWidget(nomeInstituicao(pagina, vi), 1);
    lbContagemPrestacoes = new QLabel(QStringLiteral("Nenhuma prestação"), pagina);
    lbContagemPrestacoes->setObjectName(QStringLiteral("lbContagemPrestacoes"));
    lbContagemAnos = new QLabel(QStringLiteral("Nenhum ano-base"), pagina);
    lbContagemAnos->setObjectName(QStringLiteral("lbContagemAnos"));
    cab->addWidget(lbContagemPrestacoes);
    cab->addWidget(lbContagemAnos);
    // The navigator moves, inserts, deletes, saves and cancels in the PC list itself.
    auto *nav = new NavegadorRegistros(&p, NavegadorRegistros::Anterior | NavegadorRegistros::Proximo | NavegadorRegistros::Inserir |
                                               NavegadorRegistros::Excluir | NavegadorRegistros::Gravar | NavegadorRegistros::Cancelar,
                                       pagina);
    nav->setObjectName(QStringLiteral("NavegadorPrestacoes"));
    cab->addWidget(nav);
    l->addLayout(cab);

    auto *v = m_vPrestacao = new VinculoCampos(&p, this);
    auto *meio = new QHBoxLayout;
    QButtonGroup *gSituacao = nullptr;
    meio->addWidget(grupoOpcoes(QStringLiteral(" Situação da Prestação "),
                                {{1, "1. Espera para Análise de Preenchimento", ""},
                                 {2, "2. Verificação de Preenchimento", "DATASITUACAO2"},
                                 {3, "3. Análise da Prestação de Contas", "DATASITUACAO3"},
                                 {4, "4. Solicitação de Retificação", "DATASITUACAO4"},
                                 {5, "5. Recebimento da Retificação", "DATASITUACAO5"},
                                 {6, "6. Conclusão da Análise - Regular", "DATASITUACAO6"},
                                 {7, "7. Conclusão da Análise - Irregular", "DATASITUACAO7"},
                                 {8, "8. Arquivamento/Conclusão sem mérito", "DATASITUACAO8"}},
                                gSituacao, v, QStringLiteral("SITUACAO"), pagina),
                    2);
    auto *dados = new QFormLayout;
    // Version, read date and base year are shown read-only.
    for (const auto &[rotulo, campo] : {std::pair{"Versão", "VERSAO"}, {"Lida em", "DATALEITURA"}, {"Ano base", "ANO"}}) {
        auto *e = linha(pagina, true);
        v->texto(e, QString::fromLatin1(campo));
        dados->addRow(QString::fromUtf8(rotulo), e);
    }
    auto *rec = new QCheckBox(QStringLiteral("Rec. Ano Anterior"), pagina);
    auto *ret = new QCheckBox(QStringLiteral("Retificadora"), pagina);
    // The checkboxes ignore the mouse, so clicks cannot change RECUPERACAO or RETIFICADORA; they
    // only show the values.
    rec->setAttribute(Qt::WA_TransparentForMouseEvents);
    ret->setAttribute(Qt::WA_TransparentForMouseEvents);
    v->simNao(rec, QStringLiteral("RECUPERACAO"));
    v->simNao(ret, QStringLiteral("RETIFICADORA"));
    dados->addRow(rec);
    dados->addRow(ret);
    grpEstaPrestacao = new QGroupBox(QStringLiteral(" Esta Prestação "), pagina);
    grpEstaPrestacao->setObjectName(QStringLiteral("grpEstaPrestacao"));
    auto *le = new QFormLayout(grpEstaPrestacao);
    auto *retifica = linha(grpEstaPrestacao, true);
    auto *retificada = linha(grpEstaPrestacao, true);
    retifica->setEnabled(false);
    retificada->setEnabled(false);
    v->texto(retifica, QStringLiteral("PRESTACAOREFERENCIA"));
    v->texto(retificada, QStringLiteral("ASSINATURAREFERENCIA"));
    // Kept so atualizaEstaPrestacao can show or hide each reference row.
    wRetifica = retifica;
    wRetificada = retificada;
    le->addRow(QStringLiteral("Retifica a PC de id nº"), retifica);
    le->addRow(QStringLiteral("É retificada pela PC de Assinatura"), retificada);
    dados->addRow(grpEstaPrestacao);
    meio->addLayout(dados, 1);
    l->addLayout(meio);

    auto *baixo = new QSplitter(Qt::Horizontal, pagina);
    GradePrestacoes = new GradeDados(&p, baixo);
    GradePrestacoes->setObjectName(QStringLiteral("GradePrestacoes"));
    GradePrestacoes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Columns are rebuilt on each model reset, so BLOQUEADO is hidden again every time. If the
    // column is absent, nothing is hidden.
    connect(GradePrestacoes->modelo(), &QAbstractItemModel::modelReset, this, [this] {
        const int c = GradePrestacoes->modelo()->colunaDoCampo(QStringLiteral("BLOQUEADO"));
        if (c >= 0)
            GradePrestacoes->setColumnHidden(c, true);
    });
    auto *historico = new QGroupBox(QStringLiteral(" Histórico desta prestação "), baixo);
    auto *lh = new QVBoxLayout(historico);
    auto *log = new QPlainTextEdit(historico);
    log->setReadOnly(true);
    v->memo(log, QStringLiteral("LOG"));
    lh->addWidget(log);
    baixo->addWidget(GradePrestacoes);
    baixo->addWidget(historico);
    l->addWidget(baixo, 1);
    return pagina;
}

// Shows the "Esta Prestação" group only when the current PC has a reference. Before the page
// exists it returns at once.
void TscfInstituicoes::atualizaEstaPrestacao()
{
    if (!grpEstaPrestacao)
        return;
    const DataSet &p = m_dados.qPrestacoes;
    const bool temLinha = p.ativo() && p.linha() >= 0;
    // The signature must be non-null and also non-blank after trimming; a value of only spaces
    // counts as none.
    const bool retificada = temLinha && !valorVazio(p.valor(QStringLiteral("ASSINATURAREFERENCIA"))) &&
                            !textoValor(p.valor(QStringLiteral("ASSINATURAREFERENCIA"))).trimmed().isEmpty();
    // Any reference id of 0 or less, or one that does not read as an integer, counts as no
    // corrected PC.
    const bool retifica = temLinha && inteiro(p.valor(QStringLiteral("PRESTACAOREFERENCIA"))) > 0;
    wRetificada->setVisible(retificada);
    wRetifica->setVisible(retifica);
    // Hiding the form row also hides its caption, not just the editor.
    if (auto *f = qobject_cast<QFormLayout *>(grpEstaPrestacao->layout())) {
        f->setRowVisible(wRetificada, retificada);
        f->setRowVisible(wRetifica, retifica);
    }
    // With neither reference, the whole group is hidden.
    grpEstaPrestacao->setVisible(retificada || retifica);
}

// --- "Recursos Públicos"

QWidget *TscfInstituicoes::criaPaginaRecursos()
{
    // Builds the public resources page for qRecursos. It has a header with the institution's name,
    // a navigator, paste and Excel export, then the form and the resource grid.
    DataSet &r = m_dados.qRecursos;
    db::Attachment &att = m_modulo.att();
    auto *pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("tabRecursos"));
    auto *l = new QVBoxLayout(pagina);
    auto *vi = new VinculoCampos(&m_dados.qInstituicoes, this);
    vi->setHabilitaComLinha(false);
    auto *cab = new QHBoxLayout;
    cab->addWidget(nomeInstituicao(pagina, vi), 1);
    auto *nav = new NavegadorRegistros(&r, NavegadorRegistros::Anterior | NavegadorRegistros::Proximo | NavegadorRegistros::Inserir |
                                               NavegadorRegistros::Excluir | NavegadorRegistros::Gravar | NavegadorRegistros::Cancelar,
                                       pagina);
    nav->setObjectName(QStringLiteral("NavegadorRecursos"));
    cab->addWidget(nav);
    btColarRecursos = new QPushButton(QStringLiteral("&Colar"), pagina);
    btColarRecursos->setObjectName(QStringLiteral("btColarRecursos"));
    btExportarExcel = new QPushButton(QStringLiteral("Exportar Excel"), pagina);
    btExportarExcel->setObjectName(QStringLiteral("btExportarExcel"));
    cab->addWidget(btColarRecursos);
    cab->addWidget(btExportarExcel);
    l->addLayout(cab);
    // Exports the whole resource list as it stands, under the name RecursosPublicos.
    connect(btExportarExcel, &QPushButton::clicked, this,
            [this] { ExportaDataSet(QStringLiteral("RecursosPublicos"), m_dados.qRecursos, this); });
    connect(btColarRecursos, &QPushButton::clicked, this, [this] {
        // Each entry gives the paste column name, type, size, caption and width. colaRecursos
        // reads these mixed-case names: some by exact key ("Nome", "ENumero", "TipoRecurso"), and
        // others by their upper-case form against its column list.
        const std::initializer_list<std::tuple<const char *, TipoCampo, int, const char *, int>> defs = {
            {"Classificacao", TipoCampo::Texto, 20, "Classificação", 12},
            {"CNPJ", TipoCampo::Texto, 20, "CNPJ", 18},
            {"Nome", TipoCampo::Texto, 80, "Razão Social", 40},
            {"UF", TipoCampo::Texto, 2, "UF", 2},
            {"Municipio", TipoCampo::Texto, 40, "Município", 20},
            {"Numero", TipoCampo::Texto, 20, "Número", 10},
            {"DATAPUBLICACAO", TipoCampo::Data, 0, "Publicação", 11},
            {"VIGENCIAINICIO", TipoCampo::Data, 0, "Início", 11},
            {"VIGENCIAFIM", TipoCampo::Data, 0, "Fim", 11},
            {"Valor", TipoCampo::Real, 0, "       Valor", 12},
            {"TIPOATENDIMENTO", TipoCampo::Texto, 120, "Tipo de atendimento", 40},
            {"TipoRecurso", TipoCampo::Texto, 120, "Origem do recurso", 15},
            {"ORGAO", TipoCampo::Texto, 120, "Órgão", 30},
            {"Logradouro", TipoCampo::Texto, 120, "Logradouro", 20},
            {"ENumero", TipoCampo::Texto, 20, "Número", 5},
            {"Complemento", TipoCampo::Texto, 30, "Complemento", 7},
            {"CEP", TipoCampo::Texto, 10, "CEP", 9},
            {"Bairro", TipoCampo::Texto, 40, "Bairro", 20}};
        std::vector<ColunaColar> colunas;
        // Filled in ColunaColar member order. Only the Real column gets the number format "0.00,";
        // every other column gets none.
        for (const auto &[nome, tipo, tamanho, titulo, largura] : defs)
            colunas.push_back({QString::fromLatin1(nome), tipo, tamanho, QString::fromUtf8(titulo), largura,
                               tipo == TipoCampo::Real ? QStringLiteral("0.00,") : QString()});
        TfColar janela(colunas, this);
        janela.leAreaTransferencia();
        if (janela.exec() == QDialog::Accepted)
            colaRecursos(&janela);
    });

    auto *v = m_vRecurso = new VinculoCampos(&r, this);
    auto *meio = new QHBoxLayout;
    QButtonGroup *gTipo = nullptr;
    // The ids are the stored TIPO codes; 7 ("Outro") is listed last.
    meio->addWidget(grupoOpcoes(QStringLiteral(" Recursos provenientes de "),
                                {{1, "1. Convênio", ""},
                                 {2, "2. Contrato de Gestão", ""},
                                 {3, "3. Contrato", ""},
                                 {4, "4. Subvenção", ""},
                                 {5, "5. Auxílio", ""},
                                 {6, "6. Termo de Parceria", ""},
                                 {8, "8. Termo de Fomento (Lei 13019/14)", ""},
                                 {9, "9. Termo de Compromisso (Lei 13019/14)", ""},
                                 {7, "7. Outro", ""}},
                                gTipo, v, QStringLiteral("TIPO"), pagina));
    auto *form = new QGridLayout;
    int linhaForm = 0;
    // Puts the caption at grid column 2 * coluna and the widget at the next column, spanning vao
    // columns. Example: coluna 1 puts the caption in column 2 and the widget in column 3. Rows
    // advance only through ++linhaForm.
    auto adiciona = [&](const char *rotulo, QWidget *w, int coluna = 0, int vao = 1) {
        form->addWidget(new QLabel(QString::fromUtf8(rotulo), pagina), linhaForm, coluna * 2);
        form->addWidget(w, linhaForm, coluna * 2 + 1, 1, vao);
    };
    auto *orgao = linha(pagina);
    v->texto(orgao, QStringLiteral("ORGAO"));
    adiciona("Órgão da Administração Pública", orgao, 0, 3);
    ++linhaForm;
    auto *valor = linha(pagina);
    v->texto(valor, QStringLiteral("VALOR"));
    adiciona("Valor", valor);
    auto *numero = linha(pagina);
    v->texto(numero, QStringLiteral("NUMERO"));
    adiciona("Nº Instrumento", numero, 1);
    ++linhaForm;
    auto *inicio = new QDateEdit(pagina), *publicacao = new QDateEdit(pagina), *fim = new QDateEdit(pagina);
    v->data(inicio, QStringLiteral("VIGENCIAINICIO"));
    v->data(publicacao, QStringLiteral("DATAPUBLICACAO"));
    v->data(fim, QStringLiteral("VIGENCIAFIM"));
    adiciona("Início", inicio);
    adiciona("Publicação", publicacao, 1);
    ++linhaForm;
    adiciona("Fim", fim);
    ++linhaForm;
    auto *atendimento = linha(pagina);
    v->texto(atendimento, QStringLiteral("TIPOATENDIMENTO"));
    adiciona("Tipo de atendimento", atendimento, 0, 3);
    ++linhaForm;
    auto *organizacao = linha(pagina);
    v->texto(organizacao, QStringLiteral("ORGANIZACAO"));
    adiciona("Organização da Sociedade Civil", organizacao, 0, 3);
    ++linhaForm;
    auto *cnpj = new CampoCnpj(pagina);
    v->cnpj(cnpj, QStringLiteral("CNPJ"));
    adiciona("CNPJ", cnpj);
    m_ufRecurso = new QComboBox(pagina);
    // The resources state list shows SIGLA, unlike the registration lists.
    preencheUFs(m_ufRecurso, att, QStringLiteral("SIGLA"));
    adiciona("UF", m_ufRecurso, 1);
    ++linhaForm;
    m_municipioRecurso = new QComboBox(pagina);
    adiciona("Município", m_municipioRecurso);
    auto *tipoOrgao = new QComboBox(pagina);
    // Fixed choices whose stored value is the shown text.
    for (const char *t : {"Federal", "Estadual", "Municipal", "Outros"})
        tipoOrgao->addItem(QString::fromLatin1(t), QString::fromLatin1(t));
    adiciona("Tipo órgão", tipoOrgao, 1);
    // The resource municipality list follows the resource row's UF. Unlike the registration lists,
    // it is not held back by any suspension.
    observa(r, [this, &r, &att](const DataSet::Notificacao &n) {
        if (n.evento == DataSet::Evento::LinhaAtual || n.evento == DataSet::Evento::Reiniciado)
            preencheMunicipios(m_municipioRecurso, att, r.ativo() ? r.valor(QStringLiteral("UF")) : QVariant());
    });
    connect(m_ufRecurso, &QComboBox::activated, this,
            [this, &att](int i) { preencheMunicipios(m_municipioRecurso, att, m_ufRecurso->itemData(i)); });
    // Bound after the state list is filled, and after the municipality observer is in place.
    v->lista(m_ufRecurso, QStringLiteral("UF"));
    v->lista(m_municipioRecurso, QStringLiteral("MUNICIPIO"));
    v->lista(tipoOrgao, QStringLiteral("TIPOORGAO"));
    meio->addLayout(form, 1);
    l->addLayout(meio);
    GradeRecursos = new GradeDados(&r, pagina);
    GradeRecursos->setObjectName(QStringLiteral("GradeRecursos"));
    GradeRecursos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l->addWidget(GradeRecursos, 1);
    return pagina;
}

namespace {

// Fills a row (preenche starts the edit or insert) and saves it; when the
// database refuses, cancels, runs reabre (when given), fills it again and saves
// once more. Empty when saved; otherwise the database's reason.
QString gravaComNovaTentativa(DataSet &ds, const std::function<void()> &preenche,
                              const std::function<void()> &reabre = nullptr)
{
    // At most two attempts. motivo keeps the reason of the last failure and is returned only when
    // both fail.
    QString motivo;
    for (int tentativa = 0; tentativa < 2; ++tentativa) {
        try {
            preenche();
            ds.grava();
            return QString();
        } catch (const db::Error &e) {
            motivo = e.message();
        } catch (const std::exception &e) {
            motivo = QString::fromUtf8(e.what());
        }
        // Cancel and reabre errors are swallowed so that the second attempt still runs. Because of
        // the cancel, preenche must start the edit or insert again.
        try {
            ds.cancela();
            if (reabre)
                reabre();
        } catch (const std::exception &) {
        }
    }
    return motivo;
}

}  // namespace

// For each chosen row with a CNPJ, it finds or registers the institution by exact CNPJ and then
// appends one resource for it. It first reloads the search list, reads every municipality with its
// state once, and saves a pending resource edit. An error there shows a message and stops before
// any row.
void TscfInstituicoes::colaRecursos(TfColar *janela)
{
    db::Attachment &att = m_modulo.att();
    DataSet &r = m_dados.qRecursos;
    DataSet &q = m_dados.qInstituicoes;
    DataSet &proc = m_dados.qInstituicoesProc;
    std::vector<db::Row> municipios;
    try {
        proc.reabre();
        municipios = att.query(QStringLiteral("Select m.NomeMunicipio, m.idMunicipio, uf.idUF, uf.Sigla from municipios m "
                                              "left join UF on (UF.idUF=m.idUF) order by uf.Sigla, m.NomeMunicipio"));
        if (r.editando())
            r.grava();
    } catch (const db::Error &e) {
        interacao().mensagem(e.message(), Interacao::Icone::Erro);
        return;
    }
    const QStringList colunasRecurso = {QStringLiteral("CNPJ"), QStringLiteral("UF"), QStringLiteral("MUNICIPIO"), QStringLiteral("NUMERO"),
                                        QStringLiteral("DATAPUBLICACAO"), QStringLiteral("VIGENCIAINICIO"), QStringLiteral("VIGENCIAFIM"),
                                        QStringLiteral("VALOR"), QStringLiteral("TIPOATENDIMENTO"), QStringLiteral("ORGAO")};
    Interacao &ui = interacao();
    // Display of the resource list is suspended until retomaExibicao at the end. Every row's
    // exceptions are caught, so the loop always reaches it.
    r.suspendeExibicao();
    ui.mostraAguarde();
    // One step per chosen row: rows without CNPJ advance and skip, and every other row advances
    // once at the end of the loop.
    ui.maximoAguarde(double(janela->escolhidas().size()));
    // The stop flag is cleared, so an earlier stop request does not end this run. It is checked
    // before each row.
    limpaParada();
    for (const QVariantMap &linha : janela->escolhidas()) {
        if (paradaSolicitada())
            break;
        try {
            const QString cnpj = textoValor(linha.value(QStringLiteral("CNPJ")));
            if (cnpj.isEmpty()) {
                ui.avanca(1);
                continue;
            }
            // The institution with exactly this tax number, registered first when
            // missing: through the institution list, so that its rules (a new row
            // saved at once, upper-case name, defaults) and the change audit apply.
            auto procura = [&]() { return proc.procura(QStringLiteral("CNPJ"), cnpj); };
            // A negative index means no institution in the search list has this CNPJ.
            if (procura() < 0) {
                if (!q.ativo())
                    m_dados.abreInstituicoes();
                if (q.editando())
                    q.grava();
                q.insere();
                // The classification is the integer of its first character, at least 1. Example:
                // "2 - Associação" gives 2, and an empty or non-numeric text gives 1. The
                // municipality is the first one whose state code and name match the pasted text
                // exactly. Its ids fill both the address and the seat columns.
                auto preenche = [&] {
                    q.setValor(QStringLiteral("CNPJ"), cnpj);
                    q.setValor(QStringLiteral("NOME"), textoValor(linha.value(QStringLiteral("Nome"))));
                    q.setValor(QStringLiteral("LOGRADOURO"), linha.value(QStringLiteral("Logradouro")));
                    q.setValor(QStringLiteral("NUMERO"), linha.value(QStringLiteral("ENumero")));
                    q.setValor(QStringLiteral("COMPLEMENTO"), linha.value(QStringLiteral("Complemento")));
                    q.setValor(QStringLiteral("CEP"), linha.value(QStringLiteral("CEP")));
                    q.setValor(QStringLiteral("BAIRRO"), linha.value(QStringLiteral("Bairro")));
                    q.setValor(QStringLiteral("CLASSIFICACAOSOCIEDADE"),
                               std::max(1, textoValor(linha.value(QStringLiteral("Classificacao"))).left(1).toInt()));
                    const QString sigla = textoValor(linha.value(QStringLiteral("UF")));
                    const QString cidade = textoValor(linha.value(QStringLiteral("Municipio")));
                    for (const db::Row &m : municipios) {
                        if (textoValor(m.value(QStringLiteral("SIGLA"))) == sigla
                            && textoValor(m.value(QStringLiteral("NOMEMUNICIPIO"))) == cidade) {
                            try {
                                for (const char *c : {"IDMUNICIPIO", "EPMUNICIPIO"})
                                    q.setValor(QString::fromLatin1(c), m.value(QStringLiteral("IDMUNICIPIO")));
                                for (const char *c : {"IDUF", "EPUF"})
                                    q.setValor(QString::fromLatin1(c), m.value(QStringLiteral("IDUF")));
                            } catch (const std::exception &) {
                            }
                            break;
                        }
                    }
                };
                // Each attempt calls edita and then preenche. On failure the reason is shown and
                // the run goes on.
                const QString falha = gravaComNovaTentativa(q, [&] {
                    q.edita();
                    preenche();
                });
                if (!falha.isEmpty())
                    ui.mensagem(QStringLiteral("Não foi possível gravar a instituição de CNPJ %1: %2").arg(cnpj, falha),
                                Interacao::Icone::Erro);
                // Reloaded so that the new institution can be found by the lookup below.
                proc.reabre();
            }
            // When the institution still cannot be found, for example because its save failed,
            // this row adds no resource.
            const int achada = procura();
            if (achada >= 0) {
                const QVariant idInstituicao = proc.valor(achada, QStringLiteral("IDINSTITUICAO"));
                auto preenche = [&] {
                    r.setValor(QStringLiteral("IDINSTITUICAO"), idInstituicao);
                    // TIPO takes only the first character of the pasted origin text.
                    r.setValor(QStringLiteral("TIPO"), textoValor(linha.value(QStringLiteral("TipoRecurso"))).left(1));
                    // Only keys whose upper-case form is in colunasRecurso are copied. Example:
                    // "Valor" goes to VALOR, while "Nome" and "Bairro" are not copied to the
                    // resource.
                    for (auto it = linha.begin(); it != linha.end(); ++it)
                        if (colunasRecurso.contains(it.key().toUpper()))
                            r.setValor(it.key().toUpper(), it.value());
                };
                if (!r.ativo())
                    m_dados.abreRecursos();
                // Each attempt appends a new row. Before the retry, the resource list is reopened.
                const QString falha = gravaComNovaTentativa(r, [&] {
                    r.acrescenta();
                    preenche();
                }, [&] { m_dados.abreRecursos(); });
                if (!falha.isEmpty())
                    ui.mensagem(QStringLiteral("Não foi possível gravar o recurso %1 da instituição de CNPJ %2: %3")
                                    .arg(textoValor(linha.value(QStringLiteral("Numero"))), cnpj, falha),
                                Interacao::Icone::Erro);
            }
        } catch (const std::exception &) {
            // this row is skipped; the others go on
        }
        ui.avanca(1);
        // Keeps the window responsive and lets a stop request arrive before the next row.
        ui.processaEventos();
    }
    try {
        // Both lists are reloaded to show what was saved. Resources are reopened only when the
        // institution list has rows.
        m_dados.abreInstituicoes();
        if (q.ativo() && !q.vazio())
            m_dados.abreRecursos();
    } catch (const std::exception &) {
    }
    r.retomaExibicao();
    ui.fechaAguarde();
}

}  // namespace kovan::gui

namespace kovan::gui {

// Refills the three state lists with the same shown columns as when the pages were built.
// Municipalities are refilled before the bindings refresh, so the bound combos can find their
// values.
void TscfInstituicoes::abreListas()
{
    db::Attachment &att = m_modulo.att();
    preencheUFs(m_ufEndereco, att, QStringLiteral("UF"));
    preencheUFs(m_ufSede, att, QStringLiteral("UF"));
    preencheUFs(m_ufRecurso, att, QStringLiteral("SIGLA"));
    atualizaMunicipios();
    m_vCadastro->atualiza();
    m_vRecurso->atualiza();
}

}  // namespace kovan::gui

namespace kovan::gui {

void TscfInstituicoes::atualizaMunicipios()
{
    DataSet &q = m_dados.qInstituicoes;
    db::Attachment &att = m_modulo.att();
    // An edit in progress counts as a row, so the lists follow the state being edited.
    const bool temLinha = q.ativo() && (q.linha() >= 0 || q.editando());
    // While the registration binding is suspended, its two lists are left as they are. The
    // resource list below is always refilled.
    if (!m_vCadastro->suspenso()) {
        preencheMunicipios(m_municipioEndereco, att, temLinha ? q.valor(QStringLiteral("EPUF")) : QVariant());
        preencheMunicipios(m_municipioSede, att, temLinha ? q.valor(QStringLiteral("IDUF")) : QVariant());
    }
    DataSet &r = m_dados.qRecursos;
    preencheMunicipios(m_municipioRecurso, att, r.ativo() && r.linha() >= 0 ? r.valor(QStringLiteral("UF")) : QVariant());
}

}  // namespace kovan::gui
