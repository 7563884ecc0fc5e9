// Desktop user interaction (see InteracaoJanelas.h).
#include "app/InteracaoJanelas.h"

#include "app/TfAguarde.h"
#include "app/TfConfirma.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace kovan {
namespace {

// Maps each Interacao icon to a QMessageBox icon; any other value gets no icon.
QMessageBox::Icon iconeDe(Interacao::Icone i)
{
    switch (i) {
    case Interacao::Icone::Informacao: return QMessageBox::Information;
    case Interacao::Icone::Aviso: return QMessageBox::Warning;
    case Interacao::Icone::Erro: return QMessageBox::Critical;
    case Interacao::Icone::Pergunta: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// Message boxes carry the application's title when no caption is given.
QString tituloOuAplicacao(const QString &titulo)
{
    // For example, an empty titulo gives the box the application name as its caption.
    return titulo.isEmpty() ? QCoreApplication::applicationName() : titulo;
}

}  // namespace

void InteracaoJanelas::mensagem(const QString &texto, Icone icone, const QString &titulo)
{
    // The hourglass of a long operation must not hide the pointer over the box.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    QMessageBox caixa(iconeDe(icone), tituloOuAplicacao(titulo), texto, QMessageBox::Ok,
                      QApplication::activeWindow());
    caixa.exec();
    // Override cursors stack, so each call pops exactly the arrow cursor it pushed and the one
    // underneath comes back.
    QApplication::restoreOverrideCursor();
}

bool InteracaoJanelas::confirma(const QString &texto)
{
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    // Confirma runs under the arrow cursor, and its answer is returned only after the cursor is
    // restored.
    const bool r = Confirma(texto);
    QApplication::restoreOverrideCursor();
    return r;
}

bool InteracaoJanelas::okCancela(const QString &texto)
{
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    // The box starts with no standard buttons so that it shows only the two labelled ones. Enter
    // picks OK and Escape picks Cancelar; the result is true only when OK was clicked.
    QMessageBox caixa(QMessageBox::Question, tituloOuAplicacao(QString()), texto, QMessageBox::NoButton,
                      QApplication::activeWindow());
    QPushButton *ok = caixa.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    QPushButton *cancela = caixa.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole);
    caixa.setDefaultButton(ok);
    caixa.setEscapeButton(cancela);
    caixa.exec();
    QApplication::restoreOverrideCursor();
    return caixa.clickedButton() == ok;
}

void InteracaoJanelas::mostraAguarde() { MostraAguarde(); }
void InteracaoJanelas::maximoAguarde(double maximo) { MaximoAguarde(maximo); }
// Progress and text go straight to the shared progress window returned by fAguarde.
void InteracaoJanelas::avanca(double passo) { fAguarde()->Avanca(passo); }
void InteracaoJanelas::textoAguarde(const QString &texto) { fAguarde()->Texto->setText(texto); }
void InteracaoJanelas::fechaAguarde() { FechaAguarde(); }
void InteracaoJanelas::processaEventos() { QCoreApplication::processEvents(); }

}  // namespace kovan
