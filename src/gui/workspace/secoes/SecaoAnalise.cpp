// The analysis sections of group 0 (see SecaoAnalise.h).
#include "workspace/secoes/SecaoAnalise.h"

#include "app/Interacao.h"
#include "app/TextoRtf.h"
#include "output/KitRelatorio.h"
#include "verification/DocumentoAnalise.h"
#include "verification/RegistroVerificacao.h"
#include "workspace/DadosTabelas.h"
#include "workspace/PrestacaoAtual.h"
#include "workspace/RegistroSecoes.h"

#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace kovan::ws {

// Builds the button row, the title line, the requester line and the text editor inside the
// inherited body. An unknown tipo leaves the object name "SecaoAnalise" and an empty caption.
// Every editor starts read-only until AbrirSecao loads a record.
SecaoAnalise::SecaoAnalise(int tipo, QWidget *parent) : TCustomKovanChildForm(parent), m_tipo(tipo)
{
    const analises::TipoAnalise *t = analises::tipoAnalise(tipo);
    setObjectName(t ? QString::fromLatin1(t->classe) : QStringLiteral("SecaoAnalise"));
    lbCaption->setText(t ? QString::fromUtf8(t->cabecalho) : QString());

    // m_barra is kept so that the type-2 subclass can insert its own button before the row's
    // closing stretch.
    auto *barra = m_barra = new QHBoxLayout;
    NavegadorObs = new QWidget(this);
    NavegadorObs->setObjectName(QStringLiteral("NavegadorObs"));
    auto *nav = new QHBoxLayout(NavegadorObs);
    nav->setContentsMargins(0, 0, 0, 0);
    btPost = new QToolButton(NavegadorObs);
    btPost->setText(QStringLiteral("✔"));
    btPost->setToolTip(QStringLiteral("Salvar alterações"));
    btCancel = new QToolButton(NavegadorObs);
    btCancel->setText(QStringLiteral("✖"));
    btCancel->setToolTip(QStringLiteral("Cancelar alterações"));
    nav->addWidget(btPost);
    nav->addWidget(btCancel);
    barra->addWidget(NavegadorObs);
    BitBtn1 = new QPushButton(QStringLiteral("Gravar"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    barra->addWidget(BitBtn1);
    Imprimir = new QToolButton(this);
    Imprimir->setObjectName(QStringLiteral("Imprimir"));
    Imprimir->setText(QStringLiteral("Imprimir"));
    Imprimir->setAutoRaise(true);
    barra->addWidget(Imprimir);
    barra->addStretch();
    corpo()->addLayout(barra);

    auto *linhaTitulo = new QHBoxLayout;
    linhaTitulo->addWidget(new QLabel(QStringLiteral("Título a ser impresso para este relatório"), this));
    Titulo = new QLineEdit(this);
    Titulo->setObjectName(QStringLiteral("Titulo"));
    Titulo->setMaxLength(150);
    linhaTitulo->addWidget(Titulo, 1);
    corpo()->addLayout(linhaTitulo);

    auto *linhaSolicitante = new QHBoxLayout;
    linhaSolicitante->addWidget(new QLabel(QStringLiteral("Solicitante:"), this));
    edSolicitante = new QLineEdit(this);
    edSolicitante->setObjectName(QStringLiteral("edSolicitante"));
    edSolicitante->setToolTip(QStringLiteral("Identificão do emissor para impressão. NÃO é salvo este campo."));
    linhaSolicitante->addWidget(edSolicitante, 1);
    corpo()->addLayout(linhaSolicitante);

    reTexto = new QTextEdit(this);
    reTexto->setObjectName(QStringLiteral("reTexto"));
    reTexto->setAcceptRichText(true);
    corpo()->addWidget(reTexto, 1);

    // Nothing is editable until a record is open.
    reTexto->setReadOnly(true);
    Titulo->setReadOnly(true);
    NavegadorObs->setVisible(false);

    // Through these filters, eventFilter stores the record when focus leaves the editor or the
    // title.
    reTexto->installEventFilter(this);
    Titulo->installEventFilter(this);
    // The check button and "Gravar" both reach SalvarAlteracoes through BitBtn1Click.
    connect(btPost, &QToolButton::clicked, this, &SecaoAnalise::BitBtn1Click);
    connect(btCancel, &QToolButton::clicked, this, [this] { CancelarAlteracoes(); });
    connect(BitBtn1, &QPushButton::clicked, this, &SecaoAnalise::BitBtn1Click);
    connect(Imprimir, &QToolButton::clicked, this, &SecaoAnalise::ImprimirClick);
}

SecaoAnalise::~SecaoAnalise()
{
    // Leaving the section stores the text.
    try {
        // Any exception from the final save is swallowed, because a destructor must not let one
        // escape.
        if (TemAlteracoes())
            SalvarAlteracoes();
    } catch (...) {
    }
    // The filters installed in the constructor are removed after the final save. Later focus
    // events of the dying editors then no longer call SalvarAlteracoes.
    reTexto->removeEventFilter(this);
    Titulo->removeEventFilter(this);
}

bool SecaoAnalise::TemAlteracoes()
{
    // Only an open record (id > 0) can have changes: either the document's modified flag is set or
    // the title differs from the stored one. Reopening a record and typing nothing therefore
    // yields false.
    return m_registro.id > 0 && (reTexto->document()->isModified() || Titulo->text() != m_registro.titulo);
}

void SecaoAnalise::limpa()
{
    // The default record has no open id, so TemAlteracoes reports false from here on.
    m_registro = analises::RegistroAnalise();
    reTexto->clear();
    // Clearing the editor can set the modified flag, so the flag is reset to make the empty editor
    // count as unchanged.
    reTexto->document()->setModified(false);
    Titulo->clear();
    edSolicitante->clear();
    reTexto->setReadOnly(true);
    Titulo->setReadOnly(true);
    NavegadorObs->setVisible(false);
}

// Follows the same order as the destructor: pending edits are stored with errors swallowed, then
// the form is emptied.
void SecaoAnalise::RecolherSecao()
{
    try {
        if (TemAlteracoes())
            SalvarAlteracoes();
    } catch (...) {
    }
    limpa();
}

void SecaoAnalise::AbrirSecao(int IdPrestacao)
{
    // A form kept for the run shows nothing of the record it showed before.
    if (TemAlteracoes())
        SalvarAlteracoes();
    // The form is emptied before the base call. If the steps below fail or return early, the form
    // shows an empty read-only record rather than the previous PC's text.
    limpa();
    TCustomKovanChildForm::AbrirSecao(IdPrestacao);
    DadosTabelas *d = dadosTabelas();
    // Without data tables, or with an id of 0 or less, the section stays empty and read-only.
    if (!d || IdPrestacao <= 0)
        return;
    try {
        // The author is the current user's id when DadosTabelas provides that callback, and a null
        // QVariant otherwise.
        const QVariant autor = d->idUsuario ? d->idUsuario() : QVariant();
        m_registro = analises::garanteAnalise(d->attachment(), IdPrestacao, m_tipo, autor);
    } catch (const std::exception &e) {
        // The section then shows no data.
        qWarning("Seção %s: não foi possível abrir o relatório da prestação %d: %s", qPrintable(objectName()),
                 IdPrestacao, e.what());
        return;
    }
    // Editing is enabled only after the text and title are loaded and the modified flag is
    // cleared.
    mostraRegistro();
    reTexto->setReadOnly(false);
    Titulo->setReadOnly(false);
    NavegadorObs->setVisible(true);
}

void SecaoAnalise::mostraRegistro()
{
    const QString &t = m_registro.texto;
    // Three stored forms are handled. Text starting with an RTF header is converted by TextoDeRtf
    // to plain text. Text that Qt guesses to be HTML is loaded as rich text. Anything else is
    // loaded as plain text.
    if (t.startsWith(QLatin1String("{\\rtf")))
        reTexto->setPlainText(TextoDeRtf(t.toLatin1()));
    else if (Qt::mightBeRichText(t))
        reTexto->setHtml(t);
    else
        reTexto->setPlainText(t);
    // Loading text sets the modified flag, so it is cleared here; TemAlteracoes stays false until
    // the user edits.
    reTexto->document()->setModified(false);
    Titulo->setText(m_registro.titulo);
}

QString SecaoAnalise::textoEditado() const
{
    // An empty document is stored as an empty string rather than the HTML skeleton that toHtml
    // would produce.
    return reTexto->document()->isEmpty() ? QString() : reTexto->toHtml();
}

void SecaoAnalise::SalvarAlteracoes()
{
    // m_salvando blocks re-entry. For example, a message box shown during the save can take focus
    // from the editor, and eventFilter would otherwise call back into this method.
    if (m_salvando || !TemAlteracoes())
        return;
    DadosTabelas *d = dadosTabelas();
    if (!d)
        return;
    m_salvando = true;
    try {
        const analises::Gravacao g = analises::gravaAnalise(d->attachment(), m_registro, Titulo->text(), textoEditado());
        // On a refused save, the modified flag is left set, so the edits stay pending and
        // TemAlteracoes remains true. Otherwise the editor is marked clean and the title is
        // refreshed from m_registro.
        if (g != analises::Gravacao::Recusado) {
            reTexto->document()->setModified(false);
            Titulo->setText(m_registro.titulo);
        }
    } catch (const std::exception &e) {
        interacao().mensagem(QStringLiteral("Não foi possível gravar o relatório: ") + QString::fromUtf8(e.what()),
                             Interacao::Icone::Erro);
    }
    // The flag is cleared both after a completed save and after a caught std::exception.
    m_salvando = false;
}

void SecaoAnalise::CancelarAlteracoes()
{
    // Reverts by reloading the stored text and title into the editors.
    if (m_registro.id > 0 && TemAlteracoes())
        mostraRegistro();
}

void SecaoAnalise::BitBtn1Click() { SalvarAlteracoes(); }

DocumentoRelatorio SecaoAnalise::documento()
{
    // Pending edits are stored first. Even if the store is refused, the copy below still prints
    // the screen's contents.
    SalvarAlteracoes();
    DadosTabelas *d = dadosTabelas();
    if (!d || m_registro.id <= 0)
        return DocumentoRelatorio();
    // A copy is used, so m_registro keeps the stored values.
    analises::RegistroAnalise r = m_registro;
    // What the screen shows, even when the user declined to overwrite another user's text.
    r.titulo = Titulo->text();
    r.texto = textoEditado();
    // The requester line goes only into the printed document and is never stored.
    return analises::documentoAnalise(d->attachment(), r, edSolicitante->text());
}

void SecaoAnalise::ImprimirClick()
{
    if (m_registro.id <= 0)
        return;
    try {
        // documento() stores pending edits before the preview opens.
        gui::visualizaRelatorio(documento(), this);
    } catch (const std::exception &e) {
        interacao().mensagem(QStringLiteral("Não foi possível imprimir o relatório: ") + QString::fromUtf8(e.what()),
                             Interacao::Icone::Erro);
    }
}

bool SecaoAnalise::eventFilter(QObject *objeto, QEvent *evento)
{
    // Leaving the text or the title stores them (not when a menu of the editor opens).
    if (evento->type() == QEvent::FocusOut && (objeto == reTexto || objeto == Titulo) &&
        static_cast<QFocusEvent *>(evento)->reason() != Qt::PopupFocusReason)
        SalvarAlteracoes();
    // The event is still passed on, so the focus change itself proceeds normally.
    return TCustomKovanChildForm::eventFilter(objeto, evento);
}

TscfObservacoesPendencias::TscfObservacoesPendencias(QWidget *parent) : SecaoAnalise(2, parent)
{
    SpeedButton2 = new QToolButton(this);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setText(QStringLiteral("Co&lar"));
    SpeedButton2->setAutoRaise(true);
    SpeedButton2->setToolTip(QStringLiteral("Copia as observações sobre o preenchimento e cola no lugar do cursor"));
    // count() - 1 places "Co&lar" just before the trailing stretch, after "Imprimir".
    m_barra->insertWidget(m_barra->count() - 1, SpeedButton2);
    connect(SpeedButton2, &QToolButton::clicked, this, &TscfObservacoesPendencias::SpeedButton2Click);
}

// A function-local static std::function, returned by reference so that callers can replace the
// source. By default it reads the verification notes from the data tables.
std::function<QStringList(int)> &TscfObservacoesPendencias::fonteObservacoes()
{
    // The PC's verification notes, as section 0.1 lists them.
    static std::function<QStringList(int)> f = [](int idPrestacao) {
        DadosTabelas *d = dadosTabelas();
        // Without data tables the list is empty, and colaObservacoes then changes nothing.
        return d ? verificacao::linhasVerificacao(d->attachment(), idPrestacao) : QStringList();
    };
    return f;
}

void TscfObservacoesPendencias::colaObservacoes(const QStringList &linhas)
{
    // A read-only editor means no record is open, so nothing is pasted.
    if (linhas.isEmpty() || reTexto->isReadOnly())
        return;
    // This cursor works at the document's end, independent of where the user's cursor is.
    QTextCursor c(reTexto->document());
    c.movePosition(QTextCursor::End);
    // The edit block makes the whole paste a single undo step.
    c.beginEditBlock();
    // In an empty document the first line fills the existing empty block; every other line opens a
    // new block. For example, text "abc" plus lines {x, y} gives three paragraphs: abc, x and y.
    bool primeira = reTexto->document()->isEmpty();
    for (const QString &l : linhas) {
        if (!primeira)
            c.insertBlock();
        primeira = false;
        c.insertText(l);
    }
    c.endEditBlock();
    // Moves the visible cursor to just after the pasted text.
    reTexto->setTextCursor(c);
}

void TscfObservacoesPendencias::SpeedButton2Click()
{
    const int id = prestacaoAtual().IdPrestacaoAtual;
    // A cleared source function makes the button do nothing.
    if (id > 0 && fonteObservacoes())
        colaObservacoes(fonteObservacoes()(id));
}

void registraSecoesAnalise()
{
    // Type 2 uses its subclass. Types 3 to 6 each register a plain SecaoAnalise under the class
    // name that tipoAnalise gives for that type.
    registraSecao(QStringLiteral("TscfObservacoesPendencias"), [](QWidget *p) { return new TscfObservacoesPendencias(p); });
    for (int tipo = 3; tipo <= 6; ++tipo) {
        const analises::TipoAnalise *t = analises::tipoAnalise(tipo);
        // tipo is captured by value, so each factory builds its own type.
        registraSecao(QString::fromLatin1(t->classe), [tipo](QWidget *p) { return new SecaoAnalise(tipo, p); });
    }
}

}  // namespace kovan::ws
