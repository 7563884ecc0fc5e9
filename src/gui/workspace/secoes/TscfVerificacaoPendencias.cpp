// Section 0.1: the verification notes outline.
#include "workspace/secoes/TscfVerificacaoPendencias.h"

#include "app/Interacao.h"
#include "output/KitRelatorio.h"
#include "verification/ObservacoesVerificacao.h"
#include "verification/RegistroVerificacao.h"
#include "verification/RelatorioVerificacao.h"
#include "workspace/DadosTabelas.h"
#include "workspace/RegistroSecoes.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace kovan::ws {

using namespace verificacao;

// Adds the caption, two flat white-text buttons in Panel1's row and, below it, the empty-state
// label over the read-only notes view; the static_cast requires Panel1's layout to be a
// QHBoxLayout.
TscfVerificacaoPendencias::TscfVerificacaoPendencias(QWidget *parent) : TCustomKovanChildForm(parent)
{
    lbCaption->setText(QStringLiteral("Verificação dos dados informados e pendências"));
    ApagarTudo = new QPushButton(QStringLiteral("Apagar tudo"), Panel1);
    Imprimir = new QPushButton(QStringLiteral("Imprimir"), Panel1);
    // Both buttons go in at index 1, so Imprimir, inserted second, ends up in front of ApagarTudo,
    // and both come after whatever already sits at index 0.
    for (QPushButton *b : {ApagarTudo, Imprimir}) {
        b->setFlat(true);
        b->setStyleSheet(QStringLiteral("QPushButton { color: white; }"));
        static_cast<QHBoxLayout *>(Panel1->layout())->insertWidget(1, b);
    }
    lbVazio = new QLabel(QStringLiteral("Não há observações sobre o preenchimento."), this);
    lbVazio->setAlignment(Qt::AlignCenter);
    reTexto = new QTextEdit(this);
    reTexto->setObjectName(QStringLiteral("reTexto"));
    reTexto->setReadOnly(true);
    corpo()->addWidget(lbVazio);
    // Stretch 1 gives reTexto all the spare height while lbVazio keeps its natural size.
    corpo()->addWidget(reTexto, 1);
    connect(ApagarTudo, &QPushButton::clicked, this, &TscfVerificacaoPendencias::ApagarTudoClick);
    connect(Imprimir, &QPushButton::clicked, this, &TscfVerificacaoPendencias::ImprimirClick);
}

// State is reset before anything is read, so a failed or skipped read leaves m_idAnalise at 0 and
// the section shows only the "no notes" label.
void TscfVerificacaoPendencias::AbrirSecao(int IdPrestacao)
{
    TCustomKovanChildForm::AbrirSecao(IdPrestacao);
    m_idPrestacao = IdPrestacao;
    m_idAnalise = 0;
    m_texto.clear();
    reTexto->clear();
    // The record is read only with tables open and a positive IdPrestacao; a read exception is
    // only logged, keeping the empty state.
    if (DadosTabelas *d = dadosTabelas(); d && IdPrestacao > 0) {
        try {
            const RegistroVerificacao r = leRegistroVerificacao(d->attachment(), IdPrestacao);
            m_idAnalise = r.idAnalise;
            m_texto = r.texto;
        } catch (const std::exception &e) {
            qWarning("Verificação dos dados informados: %s", e.what());
        }
    }
    // Without the record the panel goes and the label behind it shows.
    reTexto->setVisible(m_idAnalise > 0);
    lbVazio->setVisible(m_idAnalise <= 0);
    // The stored text is split into notes against the current index entries and rendered as HTML,
    // so the outline follows the index order.
    if (m_idAnalise > 0)
        reTexto->setHtml(htmlObservacoes(ListarObservacoes(m_texto, entradasIndiceAtual())));
}

// Optimistic delete: the text read at opening is passed as the expected old text; if another user
// changed it, the store hands back the current text in atual and, after a second confirmation, the
// delete is retried against that text.
void TscfVerificacaoPendencias::ApagarTudoClick()
{
    DadosTabelas *d = dadosTabelas();
    if (!d || m_idAnalise <= 0 || m_texto.isEmpty())
        return;
    if (!interacao().confirma(QStringLiteral("Deseja apagar TODAS as observações?")))
        return;
    try {
        QString atual;
        if (gravaTextoVerificacao(d->attachment(), m_idAnalise, m_texto, QString(), &atual) == Gravacao::AlteradoPorOutro) {
            if (!interacao().confirma(QStringLiteral("As observações desta prestação de contas foram alteradas por "
                                                     "outro usuário depois de abertas. Deseja apagá-las assim mesmo?")))
                return;
            // Any result other than Gravado on the retry is abandoned silently, keeping the local
            // text and view.
            if (gravaTextoVerificacao(d->attachment(), m_idAnalise, atual, QString()) != Gravacao::Gravado)
                return;
        }
        // Local state is cleared and the record reread only after a write that was not refused.
        m_texto.clear();
        reTexto->clear();
        releRegistroVerificacao(*d);
    } catch (const std::exception &e) {
        qWarning("Apagar tudo: %s", e.what());
        interacao().mensagem(QStringLiteral("Não foi possível apagar as observações: %1").arg(QString::fromUtf8(e.what())),
                             Interacao::Icone::Erro);
    }
}

// Needs only the PC; the outline printed is built from m_texto as read at opening, or empty after
// Apagar tudo.
void TscfVerificacaoPendencias::ImprimirClick()
{
    DadosTabelas *d = dadosTabelas();
    if (!d || m_idPrestacao <= 0)
        return;
    try {
        gui::visualizaRelatorio(documentoVerificacao(d->attachment(), m_idPrestacao,
                                                ListarObservacoes(m_texto, entradasIndiceAtual())),
                           this);
    } catch (const std::exception &e) {
        qWarning("Imprimir: %s", e.what());
        interacao().mensagem(QString::fromUtf8(e.what()), Interacao::Icone::Erro);
    }
}

// The factory is registered under the class name, so the section is created from that string.
void registraSecaoVerificacao()
{
    registraSecao(QStringLiteral("TscfVerificacaoPendencias"),
                  [](QWidget *p) { return new TscfVerificacaoPendencias(p); });
}

}  // namespace kovan::ws
