// TfMain's "Verificar PC" and "Comparar  Retificadora": the consistency check
// of the open PC and its comparison with an older version of the same year,
// both shown in TfPendencias (modes 0 and 1). The main window is disabled
// while a run goes, so that neither a second run nor another PC can start
// meanwhile.
#include "shell/TfMain.h"

#include "app/Configuracao.h"
#include "app/Interacao.h"
#include "data/ModuloDados.h"
#include "output/KitRelatorio.h"
#include "verification/CompararVersoes.h"
#include "verification/RelatorioPendencias.h"
#include "verification/TfPendencias.h"
#include "widgets/CursorEspera.h"
#include "workspace/DadosTabelas.h"
#include "workspace/PrestacaoAtual.h"

#include <QApplication>

namespace kovan::gui {

void TfMain::verificarPC() { executaPendencias(0); }

void TfMain::compararRetificadora() { executaPendencias(1); }

void TfMain::executaPendencias(int modo)
{
    if (!m_tabelas || prestacaoAtual().IdPrestacaoAtual <= 0) {
        interacao().mensagem(modo == 0 ? QStringLiteral("Abra uma prestação de contas antes de verificá-la.")
                                       : QStringLiteral("Abra uma prestação de contas antes de compará-la."));
        return;
    }
    if (verificacao::verificacaoEmAndamento())
        return;  // the running check ends first
    bool temErro = false;
    {
        CursorEspera espera;
        QApplication::processEvents();
        if (!m_pendencias) {
            m_pendencias = std::make_unique<TfPendencias>();
            m_pendencias->defineImpressao([this](TfPendencias &w) {
                const QString nome = m_tabelas && m_tabelas->qDadosCadastrais.ativo()
                                         ? m_tabelas->qDadosCadastrais.valor(QStringLiteral("NOMEENTIDADE")).toString()
                                         : QString();
                visualizaRelatorio(verificacao::relatorioPendencias(
                                       w.lista(), cabecalhoPadrao(m_modulo.att(), configuracoes().IdUFEstado), nome),
                                   &w);
            });
        }
        m_pendencias->modo = modo;
        setEnabled(false);
        temErro = m_pendencias->ExecutarVerificacao(*m_tabelas, configuracoes().IdUFEstado);
        setEnabled(true);
    }
    const verificacao::ResultadoVerificacao &r = m_pendencias->ultimoResultado();
    if (r.desfecho == verificacao::Desfecho::Cancelada) {
        // Nothing to compare with (said so) or the choice cancelled (silently).
        if (!r.motivo.isEmpty())
            interacao().mensagem(r.motivo);
        return;
    }
    if (!r.completa()) {
        interacao().mensagem(r.motivo, Interacao::Icone::Erro);
        return;
    }
    if (!temErro && m_pendencias->lista().vazia()) {
        m_pendencias->close();
        interacao().mensagem(modo == 0 ? QStringLiteral("Não há pendências nesta prestação de contas")
                                       : verificacao::kSemRetificacao);
    }
}

}  // namespace kovan::gui
