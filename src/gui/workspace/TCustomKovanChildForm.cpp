// Section form base: header, notes, calculator, read-only rule and the field-note path.
#include "workspace/TCustomKovanChildForm.h"

#include "data/dataset/DataSet.h"
#include "verification/ObservacoesVerificacao.h"
#include "verification/RegistroVerificacao.h"
#include "verification/TfAnaliseVerificacao.h"
#include "widgets/Servicos.h"
#include "workspace/DadosTabelas.h"
#include "workspace/PrestacaoAtual.h"
#include "workspace/SecoesMantidas.h"
#include "workspace/TfCalcula.h"
#include "workspace/TfObsKovan.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace kovan::ws {

// Implements the base of the section forms. The constructor builds a grey header bar with the
// caption, a hidden help-id label, and notes, calculator and help buttons. Below it come a body
// layout for the subclass controls and a context menu whose single command adds a field note.
// Datasets given to setMainDataSet or observaEstado report state changes, which reach
// MainDataSourceStateChange through the event queue and cancel pending edits. AbrirSecao opens the
// main dataset for the PC, then the screen notes and the italics of noted fields. ObservacaoClick
// turns the selected index path and the clicked control into a NoCaminho chain for the
// verification-note dialog.
EstadoNavegacao &navegacao()
{
    static EstadoNavegacao e;
    return e;
}

namespace {

QToolButton *botaoCabecalho(QWidget *pai, const QString &texto, const QString &dica)
{
    auto *b = new QToolButton(pai);
    b->setText(texto);
    b->setToolTip(dica);
    b->setAutoRaise(true);
    // Fixed 22 by 20 so the buttons fit the 24-pixel header bar.
    b->setFixedSize(22, 20);
    b->setStyleSheet(QStringLiteral("QToolButton { color: white; font-weight: bold; }"));
    return b;
}

}  // namespace

TCustomKovanChildForm::TCustomKovanChildForm(QWidget *parent) : QFrame(parent)
{
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(24);
    Panel1->setAutoFillBackground(true);
    Panel1->setStyleSheet(QStringLiteral("#Panel1 { background-color: #808080; }"));
    auto *h = new QHBoxLayout(Panel1);
    h->setContentsMargins(6, 0, 4, 0);
    lbCaption = new QLabel(QStringLiteral("1. Dados Cadastrais"), Panel1);
    lbCaption->setStyleSheet(QStringLiteral("color: white; font-weight: bold; font-size: 15px;"));
    // Holds the help topic: AbrirSecao overwrites it with navegacao().topicoAjuda, and the label
    // itself stays hidden.
    lbHelpJumpId = new QLabel(QStringLiteral("IDH_DadosCadastrais"), Panel1);
    lbHelpJumpId->setVisible(false);
    btObs = botaoCabecalho(Panel1, QStringLiteral("O"), QStringLiteral("Observações"));
    Calcula = botaoCabecalho(Panel1, QStringLiteral("="),
                             QStringLiteral("Apresenta uma calculadora básica. Utilize também um duplo clique sobre "
                                            "um campo numérico para chamar a calculadora."));
    btAjuda = botaoCabecalho(Panel1, QStringLiteral("?"), QStringLiteral("Maiores informações de preenchimento para esta tela"));
    // Both start hidden; abreNotas shows btObs only when the screen has notes.
    btAjuda->setVisible(false);
    btObs->setVisible(false);
    h->addWidget(lbCaption, 1);
    h->addWidget(lbHelpJumpId);
    h->addWidget(btObs);
    h->addWidget(Calcula);
    h->addWidget(btAjuda);
    l->addWidget(Panel1);

    m_corpo = new QVBoxLayout;
    m_corpo->setContentsMargins(4, 4, 4, 4);
    l->addLayout(m_corpo, 1);

    PopupMenu = new QMenu(this);
    Observacao = PopupMenu->addAction(QStringLiteral("Adicionar uma observação"));
    // m_controlePopup is set by the right-click handler of usaPopup, so the note is taken for the
    // control that was clicked; a control destroyed in between arrives as nullptr.
    connect(Observacao, &QAction::triggered, this, [this] { ObservacaoClick(m_controlePopup); });
    // Offered only when the verification-notes dialog is there to receive the note.
    connect(PopupMenu, &QMenu::aboutToShow, this, [this] { Observacao->setEnabled(bool(abreAnaliseVerificacao())); });
    connect(btObs, &QToolButton::clicked, this, &TCustomKovanChildForm::btObsClick);
    connect(Calcula, &QToolButton::clicked, this, &TCustomKovanChildForm::CalculaClick);
}

// Unregisters from every observed dataset by the id kept when the observer was added.
TCustomKovanChildForm::~TCustomKovanChildForm() { soltaConjuntos(); }

void TCustomKovanChildForm::soltaConjuntos()
{
    for (const auto &o : m_observados)
        o.first->removeObservador(o.second);
    m_observados.clear();
}

bool TCustomKovanChildForm::TemAlteracoes() { return false; }
void TCustomKovanChildForm::SalvarAlteracoes() {}
void TCustomKovanChildForm::CancelarAlteracoes() {}

// Pending changes are saved first. A kept form is then put back for reuse, and any other form is
// deleted once control returns to the event loop.
void TCustomKovanChildForm::FecharSecao()
{
    if (TemAlteracoes())
        SalvarAlteracoes();
    if (ehSecaoMantida(this))
        recolheSecao(this);
    else
        deleteLater();
}

void TCustomKovanChildForm::RecolherSecao() { CancelarAlteracoes(); }

void TCustomKovanChildForm::setMainDataSet(DataSet *ds)
{
    m_main = ds;
    // A null dataset only clears m_main; observers already registered stay.
    if (ds)
        observaEstado(ds);
}

void TCustomKovanChildForm::observaEstado(DataSet *ds)
{
    // The guard lets the callback outlive the form: once the form is gone, notifications are
    // ignored.
    QPointer<TCustomKovanChildForm> eu(this);
    // Only EstadoAlterado notifications lead to the handler; every other event returns at once.
    const int id = ds->adicionaObservador([eu](const DataSet::Notificacao &n) {
        if (n.evento != DataSet::Evento::EstadoAlterado || !eu)
            return;
        // Answered once the dataset has finished changing state.
        QMetaObject::invokeMethod(
            eu.data(), [eu] { if (eu) eu->MainDataSourceStateChange(); }, Qt::QueuedConnection);
    });
    // Stored with its id so that soltaConjuntos can remove exactly this observer.
    m_observados.append({ds, id});
}

void TCustomKovanChildForm::MainDataSourceStateChange() { CancelarAlteracoes(); }

void TCustomKovanChildForm::usaPopup(QWidget *controle)
{
    // The control now takes part in the note command and in the italics of NotasAlteradas; the
    // custom policy routes its right clicks to the lambda below.
    m_comPopup << controle;
    controle->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(controle, &QWidget::customContextMenuRequested, this, [this, controle](const QPoint &p) {
        m_controlePopup = controle;
        PopupMenu->popup(controle->mapToGlobal(p));
    });
}

// The main dataset is opened only when it is not active, with idPrestacao set first, so an already
// open dataset keeps its PC. A failed open leaves the section empty and the notes still load; any
// other std::exception ends the step quietly.
void TCustomKovanChildForm::AbrirSecao(int IdPrestacao)
{
    try {
        if (m_main && !m_main->ativo()) {
            m_main->setParametro(QStringLiteral("idPrestacao"), IdPrestacao);
            try {
                m_main->abre();
            } catch (const std::exception &) {
                // The section shows no data.
            }
        }
        lbHelpJumpId->setText(navegacao().topicoAjuda);
        abreNotas();
        NotasAlteradas();
    } catch (const std::exception &) {
    }
}

void TCustomKovanChildForm::abreNotas()
{
    // Without the notes window nothing is shown and the button stays hidden.
    TfObsKovan *obs = fObsKovan();
    btObs->setVisible(false);
    if (!obs)
        return;
    // Notes are looked up by the caption text, so sections with the same caption share their
    // notes.
    obs->abreTela(lbCaption->text());
    const bool tem = obs->qObs.ativo() && !obs->qObs.vazio();
    btObs->setVisible(tem);
    obs->setTituloSomenteLeitura(true);
    if (tem) {
        obs->qObs.primeiro();
        obs->mostraAtual();
        // A first note with MOSTRAR equal to 1 opens the notes window modally as soon as the
        // section opens.
        if (obs->qObs.valor(QStringLiteral("MOSTRAR")).toInt() == 1)
            gui::executaModal(obs);
    }
}

void TCustomKovanChildForm::btObsClick()
{
    TfObsKovan *obs = fObsKovan();
    if (!obs)
        return;
    obs->setTituloSomenteLeitura(true);
    obs->mostraAtual();
    gui::executaModal(obs);
}

void TCustomKovanChildForm::CalculaClick()
{
    try {
        TfCalcula *c = fCalcula();
        c->show();
        c->raise();
    } catch (const std::exception &) {
    }
}

std::function<void(const TCustomKovanChildForm::NoCaminho &, const QString &)> &
TCustomKovanChildForm::abreAnaliseVerificacao()
{
    // The default dialog. Assigning to this reference installs another one; an empty function
    // disables both the menu entry and the call in ObservacaoClick.
    static std::function<void(const NoCaminho &, const QString &)> f = [](const NoCaminho &raiz, const QString &p) {
        gui::abreAnaliseVerificacao(raiz, p);
    };
    return f;
}

// The cast order matters: QCheckBox and QRadioButton derive from QAbstractButton, so they are
// tested first. A check box gives its text, and other buttons give their tool tip.
QString TCustomKovanChildForm::textoDoCampo(QWidget *w, bool &formaTexto)
{
    formaTexto = true;
    if (!w)
        return QString();
    if (auto *cb = qobject_cast<QCheckBox *>(w))
        return cb->text().trimmed();
    if (qobject_cast<QRadioButton *>(w))
        return w->toolTip().trimmed();
    if (qobject_cast<QAbstractButton *>(w))
        return w->toolTip().trimmed();
    if (auto *lb = qobject_cast<QLabel *>(w))
        return lb->text().trimmed();
    if (auto *gb = qobject_cast<QGroupBox *>(w))
        return gb->title().trimmed();  // a radio group: its caption
    // For item views formaTexto can turn false. The dataset is read from the kovanDataSet
    // property, whose absence yields a null pointer and empty values. A name other than the four
    // listed gives no text.
    if (qobject_cast<QAbstractItemView *>(w)) {
        // Grids: the current row of the dataset they show.
        auto *ds = reinterpret_cast<DataSet *>(w->property("kovanDataSet").value<quintptr>());
        const QString nome = w->property("kovanConjunto").toString();
        auto v = [ds](const char *c) { return ds ? ds->valor(QString::fromLatin1(c)).toString().trimmed() : QString(); };
        if (nome == QLatin1String("qInstituidores"))
            return QStringLiteral("Nome -") + v("NOME");
        if (nome == QLatin1String("qDadosRAIS1"))
            return QStringLiteral("RAIS - Cnpj nº") + v("CNPJ");
        if (nome == QLatin1String("qDadosRAIS2"))
            return QStringLiteral("RAIS - ") + v("NOMEEMPREGADO");
        // For example IDCONTA 1.1 and NOMECONTA Ativo give "1.1-Ativo".
        if (nome == QLatin1String("qDemonstrativos"))
            return v("IDCONTA") + QLatin1Char('-') + v("NOMECONTA");
        formaTexto = false;
        return QString();
    }
    return w->toolTip().trimmed();  // edits and memos: their hint
}

bool TCustomKovanChildForm::ObservacaoClick(QWidget *controle)
{
    // No PC open: no path is built, the dialog is not called and false is returned.
    if (prestacaoAtual().IdPrestacaoAtual <= 0)
        return false;
    // The PC's verification record is created only for the dialog that writes
    // into it, and looked for again in the creating transaction (another user
    // may have created it since the PC was opened).
    if (DadosTabelas *d = dadosTabelas(); d && abreAnaliseVerificacao()) {
        try {
            // The record is ensured only when the dataset is closed or empty; a failure is logged
            // and the path is still built.
            if (!d->qAnaliseInformacao.ativo() || d->qAnaliseInformacao.vazio())
                verificacao::garanteRegistroVerificacao(*d);
        } catch (const std::exception &e) {
            qWarning("Verificação de informações: %s", e.what());
        }
    }

    const QList<EntradaCaminho> caminho =
        navegacao().caminhoSelecionado ? navegacao().caminhoSelecionado() : QList<EntradaCaminho>();
    m_caminho = NoCaminho();
    m_prefixo.clear();
    // One chain from the top entry down to the selected section.
    NoCaminho *p = nullptr;
    // The list runs from the selected entry to the top entry, so it is walked backward. Each node
    // becomes the only child of the previous one, and p follows the deepest node. Entries
    // [section, heading] give heading → section.
    for (int i = int(caminho.size()) - 1; i >= 0; --i) {
        NoCaminho no{caminho[i].legenda, QLatin1Char('(') + caminho[i].codigo + QLatin1Char(')'), caminho[i].imagem, {}};
        if (!p) {
            m_caminho = no;
            p = &m_caminho;
        } else {
            p->filhos.append(no);
            // p is re-pointed at the copy stored in the list, not at the local no.
            p = &p->filhos.last();
        }
    }
    if (!caminho.isEmpty())
        m_prefixo = QLatin1Char('(') + caminho.first().codigo + QLatin1Char(')');
    // With no index path, a single root made from the caption with image 1 takes its place.
    if (!p) {
        m_caminho = NoCaminho{lbCaption->text(), QString(), 1, {}};
        p = &m_caminho;
    }

    bool formaTexto = true;
    QString texto = textoDoCampo(controle, formaTexto);
    // A control inside a group box adds the group as a level (image 3) above the field node (image
    // 4).
    auto *grupo = controle ? qobject_cast<QGroupBox *>(controle->parentWidget()) : nullptr;
    if (formaTexto) {
        if (grupo) {
            p->filhos.append(NoCaminho{grupo->title().trimmed(), QString(), 3, {}});
            p = &p->filhos.last();
        }
    } else {
        // A grid without a known text names the field after its group title or, failing that, the
        // caption of the top entry.
        texto = grupo ? grupo->title().trimmed() : (caminho.isEmpty() ? QString() : caminho.last().legenda);
    }
    p->filhos.append(NoCaminho{texto, QString(), 4, {}});

    if (abreAnaliseVerificacao()) {
        // NotasAlteradas runs after the dialog so the italics include a note just written.
        abreAnaliseVerificacao()(m_caminho, m_prefixo);
        NotasAlteradas();
    }
    return true;
}

// Empty when there is no data module, when the record dataset is closed or empty, or when it has
// no TEXTO field.
QString TCustomKovanChildForm::textoNotas()
{
    DadosTabelas *d = dadosTabelas();
    if (!d || !d->qAnaliseInformacao.ativo() || d->qAnaliseInformacao.vazio() ||
        !d->qAnaliseInformacao.temCampo(QStringLiteral("TEXTO")))
        return QString();
    return d->qAnaliseInformacao.valor(QStringLiteral("TEXTO")).toString();
}

void TCustomKovanChildForm::NotasAlteradas()
{
    // Labels and check boxes that carry a field note are shown in italics.
    const QList<EntradaCaminho> caminho =
        navegacao().caminhoSelecionado ? navegacao().caminhoSelecionado() : QList<EntradaCaminho>();
    const QString notas = textoNotas();
    const QString prefixo = caminho.isEmpty() ? QString() : QLatin1Char('(') + caminho.first().codigo + QLatin1Char(')');
    for (const QPointer<QWidget> &w : std::as_const(m_comPopup)) {
        // Views are skipped because their text depends on the current row, not on the control.
        if (!w || qobject_cast<QAbstractItemView *>(w.data()))
            continue;
        bool formaTexto = true;
        const QString texto = textoDoCampo(w, formaTexto);
        // The key is the selected entry's code in parentheses followed by the field text, the same
        // prefix ObservacaoClick passes. Code 2.1 and hint Nome give "(2.1)Nome".
        const bool italico = !caminho.isEmpty() && !texto.isEmpty() && verificacao::temNota(notas, prefixo + texto);
        // The font is set only when italics change, so unchanged controls are not touched.
        if (w->font().italic() != italico) {
            QFont f = w->font();
            f.setItalic(italico);
            w->setFont(f);
        }
    }
}

}  // namespace kovan::ws
