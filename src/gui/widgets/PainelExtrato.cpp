// Extract kept on the institution row, with its post/cancel bar.
#include "widgets/PainelExtrato.h"

#include "app/Interacao.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace kovan::gui {

PainelExtrato::PainelExtrato(const QString &titulo, const QString &coluna, QWidget *parent)
    : QWidget(parent), qExtrato(QStringLiteral("qExtrato")), m_coluna(coluna)
{
    setObjectName(coluna);
    // The column name is placed into both statements; in the update it names both the column and
    // its parameter.
    qExtrato.setSql(QStringLiteral("SELECT IdInstituicao, %1 FROM Instituicoes WHERE IdInstituicao = :IdInstituicao").arg(coluna));
    qExtrato.setSqlAlteracao(QStringLiteral("update Instituicoes set %1 = :%1 where IdInstituicao = :OLD_IDINSTITUICAO").arg(coluna));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    auto *h = new QHBoxLayout;
    auto *lb = new QLabel(titulo, this);
    lb->setStyleSheet(QStringLiteral("font-weight: bold;"));
    btGravar = new QToolButton(this);
    btGravar->setText(QStringLiteral("Gravar"));
    btGravar->setToolTip(QStringLiteral("Gravar o extrato"));
    btCancelar = new QToolButton(this);
    btCancelar->setText(QStringLiteral("Cancelar"));
    btCancelar->setToolTip(QStringLiteral("Cancelar as alterações do extrato"));
    h->addWidget(lb, 1);
    h->addWidget(btGravar);
    h->addWidget(btCancelar);
    v->addLayout(h);
    texto = new QTextEdit(this);
    texto->setMinimumHeight(110);
    texto->setToolTip(titulo);
    // The panel filters the editor's events so that leaving the text can post it.
    texto->installEventFilter(this);
    v->addWidget(texto);
    connect(btGravar, &QToolButton::clicked, this, [this] { grava(); });
    connect(btCancelar, &QToolButton::clicked, this, [this] { cancela(); });
    connect(texto, &QTextEdit::textChanged, this, [this] {
        // Skipped while mostra is loading the text, and when no row is loaded, so showing a value
        // never writes it back.
        if (m_mostrando || !qExtrato.ativo() || qExtrato.vazio())
            return;
        // The extract is stored as HTML, keeping its formatting.
        qExtrato.setValor(m_coluna, texto->toHtml());
    });
}

void PainelExtrato::abre(db::Attachment &att, int idInstituicao)
{
    qExtrato.setAttachment(&att);
    // Closing before setting the parameter makes the next abre read the new institution.
    qExtrato.fecha();
    qExtrato.setParametro(QStringLiteral("IdInstituicao"), idInstituicao);
    try {
        // A failed read is swallowed: mostra then finds no open row and shows an empty, read-only
        // text.
        qExtrato.abre();
    } catch (const std::exception &) {
    }
    mostra();
}

void PainelExtrato::mostra()
{
    // The flag keeps the textChanged handler from writing while the text is being replaced.
    m_mostrando = true;
    const QString s = qExtrato.ativo() && !qExtrato.vazio() ? qExtrato.valor(m_coluna).toString() : QString();
    // Stored rich text is loaded as HTML, anything else as plain text.
    if (Qt::mightBeRichText(s))
        texto->setHtml(s);
    else
        texto->setPlainText(s);
    texto->setReadOnly(!qExtrato.ativo() || qExtrato.vazio());
    m_mostrando = false;
}

bool PainelExtrato::grava()
{
    // With nothing pending there is nothing to post, which counts as success.
    if (!qExtrato.editando())
        return true;
    try {
        return qExtrato.grava();
    } catch (const db::Error &e) {
        interacao().mensagem(e.message(), Interacao::Icone::Erro);
        return false;
    }
}

void PainelExtrato::cancela()
{
    qExtrato.cancela();
    // Cancelling restores the dataset's value, and mostra puts it back in the editor.
    mostra();
}

bool PainelExtrato::eventFilter(QObject *o, QEvent *e)
{
    // Losing focus posts the pending edit, so leaving the text is enough to save it.
    if (o == texto && e->type() == QEvent::FocusOut)
        grava();
    return QWidget::eventFilter(o, e);
}

}  // namespace kovan::gui
