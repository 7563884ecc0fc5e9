// The verification-note dialog.
#include "verification/TfAnaliseVerificacao.h"

#include "app/Interacao.h"
#include "verification/RegistroVerificacao.h"
#include "widgets/Servicos.h"
#include "workspace/DadosTabelas.h"
#include "workspace/PrestacaoAtual.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kovan::gui {

using namespace verificacao;

// The tree of levels sits above the note editor in a vertical splitter. OK closes the dialog only
// when OkClick reports a save; Cancela rejects without writing.
TfAnaliseVerificacao::TfAnaliseVerificacao(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfAnaliseVerificacao"));
    setWindowTitle(QStringLiteral("Verificação de informações"));
    resize(620, 420);
    auto *v = new QVBoxLayout(this);
    auto *div = new QSplitter(Qt::Vertical, this);
    NomeCampo = new QTreeWidget(div);
    NomeCampo->setObjectName(QStringLiteral("NomeCampo"));
    NomeCampo->setHeaderHidden(true);
    NomeCampo->setColumnCount(1);
    reTexto = new QPlainTextEdit(div);
    reTexto->setObjectName(QStringLiteral("reTexto"));
    // Gives all extra height to the note editor, the splitter's second widget, so the tree keeps
    // its size when the dialog grows.
    div->setStretchFactor(1, 1);
    v->addWidget(div, 1);
    auto *h = new QHBoxLayout;
    h->addStretch(1);
    btOk = new QPushButton(QStringLiteral("OK"), this);
    btOk->setDefault(true);
    btCancela = new QPushButton(QStringLiteral("Cancela"), this);
    h->addWidget(btOk);
    h->addWidget(btCancela);
    v->addLayout(h);
    // When OkClick returns false the dialog stays open, for example after a refused overwrite or a
    // database error.
    connect(btOk, &QPushButton::clicked, this, [this] {
        if (OkClick())
            accept();
    });
    connect(btCancela, &QPushButton::clicked, this, &QDialog::reject);
    // Moving between levels swaps the editor's text through NomeCampoChange, so each level's note
    // is kept separately in m_nos.
    connect(NomeCampo, &QTreeWidget::currentItemChanged, this, &TfAnaliseVerificacao::NomeCampoChange);
    // A click on the tree puts the cursor in the note.
    connect(NomeCampo, &QTreeWidget::itemClicked, this, [this] { reTexto->setFocus(); });
}

// m_carregando stops NomeCampoChange from copying the editor's text into the nodes while the tree
// is cleared and rebuilt. m_nos and m_itens are rebuilt together, so the same index names a level
// in both lists.
void TfAnaliseVerificacao::preparaCaminho(const ws::TCustomKovanChildForm::NoCaminho &raiz, const QString &prefixo)
{
    m_carregando = true;
    NomeCampo->clear();
    m_nos.clear();
    m_itens.clear();
    m_prefixo = prefixo;
    QTreeWidgetItem *pai = nullptr;
    // Only the first child of each node is followed, so the tree is a single chain. For a root
    // whose child A has children B and C, the items are root, A and B; C is never shown.
    for (const ws::TCustomKovanChildForm::NoCaminho *n = &raiz; n; n = n->filhos.isEmpty() ? nullptr : &n->filhos.first()) {
        auto *it = pai ? new QTreeWidgetItem(pai) : new QTreeWidgetItem(NomeCampo);
        it->setText(0, n->texto);
        m_itens << it;
        m_nos << NoObservacao{n->texto, n->prefixo, {}};
        pai = it;
    }
    NomeCampo->expandAll();
    // The deepest level, the field itself, starts selected.
    if (!m_itens.isEmpty())
        NomeCampo->setCurrentItem(m_itens.last());
    reTexto->clear();
    m_carregando = false;
}

// Returns the position in m_itens, which is also the node's position in m_nos, or -1 for a null
// item or one not in the list.
int TfAnaliseVerificacao::indice(QTreeWidgetItem *it) const { return it ? int(m_itens.indexOf(it)) : -1; }

void TfAnaliseVerificacao::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    reTexto->setFocus();
}

// Must run after preparaCaminho, because the notes it reads are spread into the m_nos that
// preparaCaminho built. A read failure is only logged, and the dialog then opens with empty notes
// and m_idAnalise at 0.
void TfAnaliseVerificacao::FormShow()
{
    btOk->setEnabled(true);
    m_lido.clear();
    m_idAnalise = 0;
    // Notes are read only when there is a database and an open PC with a positive id.
    if (DadosTabelas *d = dadosTabelas(); d && prestacaoAtual().IdPrestacaoAtual > 0) {
        try {
            const RegistroVerificacao r = leRegistroVerificacao(d->attachment(), prestacaoAtual().IdPrestacaoAtual);
            m_idAnalise = r.idAnalise;
            m_lido = r.texto;
        } catch (const std::exception &e) {
            qWarning("Verificação de informações: %s", e.what());
        }
    }
    // The text as read, the path's nodes and the key prefix go to carregaTextos before the
    // selected node's note is put in the editor.
    carregaTextos(m_lido, m_nos, m_prefixo);
    m_carregando = true;
    const int i = indice(NomeCampo->currentItem());
    reTexto->setPlainText(i >= 0 ? m_nos[i].texto : QString());
    m_carregando = false;
    reTexto->setFocus();
}

// The text of the level being left is stored before the new level's note replaces it in the
// editor.
void TfAnaliseVerificacao::NomeCampoChange(QTreeWidgetItem *atual, QTreeWidgetItem *anterior)
{
    if (m_carregando)
        return;
    // The note being left is kept; the new level's note is shown.
    if (const int i = indice(anterior); i >= 0)
        m_nos[i].texto = reTexto->toPlainText();
    const int j = indice(atual);
    reTexto->setPlainText(j >= 0 ? m_nos[j].texto : QString());
}

// The editor's text is first stored into the selected node, so an edit made without changing level
// is also saved. There is no save without a database and an open PC.
bool TfAnaliseVerificacao::OkClick()
{
    if (const int i = indice(NomeCampo->currentItem()); i >= 0)
        m_nos[i].texto = reTexto->toPlainText();
    DadosTabelas *d = dadosTabelas();
    const int idPrestacao = prestacaoAtual().IdPrestacaoAtual;
    if (!d || idPrestacao <= 0)
        return false;
    try {
        // Without a record read at FormShow, one is created before the first write.
        if (m_idAnalise <= 0)
            m_idAnalise = garanteRegistroVerificacao(*d);
        QString base = m_lido;
        // Each pass tries a write that expects the stored text to still equal base. At most five
        // rounds are tried; if all fail, the result is false.
        for (int tentativa = 0; tentativa < 5; ++tentativa) {
            QString atual;
            // The new text is rebuilt from base on every pass, so only this path's notes under the
            // prefix are replaced and other text already stored in base is carried over.
            if (gravaTextoVerificacao(d->attachment(), m_idAnalise, base, Rewrite(base, m_nos, m_prefixo), &atual) ==
                Gravacao::Gravado) {
                // m_lido becomes the text just written, so a later OK in the same session compares
                // against it.
                m_lido = Rewrite(base, m_nos, m_prefixo);
                releRegistroVerificacao(*d);
                return true;
            }
            // Someone else saved notes of this PC since the dialog was opened.
            if (!interacao().confirma(QStringLiteral(
                    "As observações desta prestação de contas foram alteradas por outro usuário depois que esta "
                    "janela foi aberta. Deseja gravar a sua observação sobre o texto atual?")))
                return false;
            // The record may have been removed by someone else, so it is created again when the
            // re-read finds no id.
            if (leRegistroVerificacao(d->attachment(), idPrestacao).idAnalise <= 0)
                m_idAnalise = garanteRegistroVerificacao(*d);
            // The next pass merges this dialog's notes into the text the failed write reported as
            // stored.
            base = atual;
        }
    } catch (const std::exception &e) {
        // Any exception is logged and shown, and false keeps the dialog open.
        qWarning("Verificação de informações: %s", e.what());
        interacao().mensagem(QStringLiteral("Não foi possível gravar a observação: %1").arg(QString::fromUtf8(e.what())),
                             Interacao::Icone::Erro);
    }
    return false;
}

// A single dialog is reused. The QPointer becomes null if the dialog is deleted, so a new one is
// then created, parented to whatever window is active at that moment.
TfAnaliseVerificacao *fAnaliseVerificacao()
{
    static QPointer<TfAnaliseVerificacao> f;
    if (!f)
        f = new TfAnaliseVerificacao(QApplication::activeWindow());
    return f;
}

// The order is required: the path must be prepared before FormShow reads the notes into its nodes.
bool abreAnaliseVerificacao(const ws::TCustomKovanChildForm::NoCaminho &raiz, const QString &prefixo)
{
    TfAnaliseVerificacao *f = fAnaliseVerificacao();
    f->preparaCaminho(raiz, prefixo);
    f->FormShow();
    return gui::executaModal(f) == QDialog::Accepted;
}

}  // namespace kovan::gui
