// The package data module: its run, the batches a read commits and the run's
// logs (see DadosCopia.h).
#include "packages/copia/DadosCopia.h"

#include "app/Interacao.h"
#include "app/Sistema.h"
#include "data/TravaLeitura.h"
#include "data/esquema/AssinaturaUnica.h"
#include "data/instituicoes/TextosSituacao.h"
#include "packages/ArquivoAssinatura.h"
#include "packages/PastaTrabalho.h"
#include "packages/copia/AuxiliaresCopia.h"
#include "packages/copia/ColunasBanco.h"
#include "packages/copia/CopiaTabelas.h"

#include <QDateTime>
#include <QDir>
#include <utility>

namespace kovan::pacote {

QString textoDesfecho(Desfecho d)
{
    switch (d) {
    case Desfecho::NovaPC: return QStringLiteral("lida como nova PC");
    case Desfecho::NovaVersao: return QStringLiteral("lida como nova versão");
    case Desfecho::Restaurada: return QStringLiteral("restaurada");
    case Desfecho::Gravada: return QStringLiteral("gravada");
    case Desfecho::Recusada: return QStringLiteral("recusada");
    case Desfecho::Falhou: return QStringLiteral("falhou");
    }
    // Reached only for a value outside the listed enumerators.
    return QString();
}

DadosCopia::DadosCopia(DadosInstituicoes &dados, ConfigCopia cfg)
    : m_dados(dados), m_cfg(std::move(cfg)), m_adiantados(m_cfg.senhaPacotes, m_cfg.limites),
      m_colunas(std::make_unique<ColunasBanco>(dados.attachment())),
      m_estado(std::make_unique<Estado>())
{
    // A folder of this run's own inside the working folder: programs sharing a
    // home never unpack into each other's folder.
    const QString comum = pacote::pastaTrabalho(m_cfg.home);
    QDir().mkpath(comum);
    m_pastaExecucao = std::make_unique<QTemporaryDir>(QDir(comum).filePath(QStringLiteral("execucao-XXXXXX")));
    // When the run's own folder cannot be created, the shared working folder is used instead.
    m_pasta = m_pastaExecucao->isValid() ? m_pastaExecucao->path() : comum;
    // What reading needs of the database for several clients: the lock row
    // and the unique signature (an older database gets it here when it can).
    db::Attachment &att = dados.attachment();
    m_travaOk = garanteTrava(att, kTravaLeituraPacotes);
    const esquema::SituacaoAssinaturaUnica unica = esquema::garanteAssinaturaUnica(att);
    // A signature failure only prints a warning, and construction goes on.
    if (!unica.erro.isEmpty())
        qWarning("%s", qPrintable(unica.erro));
}

DadosCopia::~DadosCopia()
{
    // Destruction commits any open batch. Exceptions are swallowed because a destructor must not
    // throw.
    try {
        fechaLote();
    } catch (const std::exception &) {
    }
    esvaziaPasta(m_pasta);
    // m_pastaExecucao removes the run's folder itself.
}

bool DadosCopia::pararSolicitado()
{
    // The progress window clears the shared flag when it opens again, so the
    // request is kept here for the whole run.
    m_parar = m_parar || paradaSolicitada();
    // Once set, the flag stays true for the rest of this object's life.
    return m_parar;
}

db::Transaction &DadosCopia::lote()
{
    // The batch is created lazily on first use after a commit or discard. The four data sets are
    // bound to it so their work joins the batch, and the batch's start time and result indices are
    // reset.
    if (!m_lote) {
        m_lote = std::make_unique<db::Transaction>(m_dados.attachment());
        for (DataSet *ds : {&m_dados.qInstituicoes, &m_dados.qPrestacoes, &m_dados.qidInstituicao, &m_dados.qPrestacaoProc})
            ds->setTransacao(m_lote.get());
        m_inicioLote = QDateTime::currentMSecsSinceEpoch();
        m_indicesLote.clear();
    }
    return *m_lote;
}

void DadosCopia::fechaLote()
{
    if (!m_lote)
        return;
    try {
        // Pending edits of these two data sets are cancelled, not posted, before the commit.
        for (DataSet *ds : {&m_dados.qInstituicoes, &m_dados.qPrestacoes})
            if (ds->editando())
                ds->cancela();
        m_lote->commit();
    } catch (const std::exception &e) {
        // On a failed commit, descartaLote rolls back, detaches the data sets and marks the
        // batch's results as failed.
        descartaLote(mensagemDe(e));
        return;
    }
    // The data sets are detached and the transaction released only after the commit succeeds.
    for (DataSet *ds : {&m_dados.qInstituicoes, &m_dados.qPrestacoes, &m_dados.qidInstituicao, &m_dados.qPrestacaoProc})
        ds->setTransacao(nullptr);
    m_lote.reset();
    m_indicesLote.clear();
}

void DadosCopia::descartaLote(const QString &motivo)
{
    if (!m_lote)
        return;
    for (DataSet *ds : {&m_dados.qInstituicoes, &m_dados.qPrestacoes, &m_dados.qidInstituicao, &m_dados.qPrestacaoProc}) {
        if (ds->editando())
            ds->cancela();
        ds->setTransacao(nullptr);
    }
    try {
        // Rollback errors are ignored, and the transaction is released either way.
        if (m_lote->active())
            m_lote->rollback();
    } catch (const std::exception &) {
    }
    m_lote.reset();
    // The lock counter goes back to -1, its value before the lock was first taken.
    m_contadorTrava = -1;
    for (size_t i : m_indicesLote) {
        if (i >= m_resultados.size())
            continue;
        ResultadoArquivo &r = m_resultados[i];
        r.desfecho = Desfecho::Falhou;
        r.motivo = QStringLiteral("A gravação no banco de dados não pôde ser concluída: ") + motivo;
        // Each result in the batch becomes Falhou, and its idPrestacao is cleared because its row
        // was rolled back. Its activity-log row is written now, after the rollback, outside any
        // batch.
        r.idPrestacao = 0;
        gravaLogAtividade(QString(), QStringLiteral("Rest. dado"),
                          QStringLiteral("Leitura do arquivo: \r\n") + QDir::toNativeSeparators(r.arquivo) + QStringLiteral("\r\nFalha: ") + r.motivo,
                          r.assinatura);
    }
    m_indicesLote.clear();
    // Otherwise the institution list is reopened so it drops rows the rollback removed. Errors
    // while reopening are ignored.
    if (m_umaInstituicao)
        return;  // the next package looks its institution up again
    try {
        m_dados.abreInstituicoes();
    } catch (const std::exception &) {
    }
}

std::vector<ResultadoArquivo> DadosCopia::copiaPrestacoes(ModoCopia modo, const QStringList &arquivos, const QString &destino,
                                                          SelecaoInstituicao *selecao)
{
    if (modoLeitura(modo))
        return lePacotes(modo, arquivos, selecao);
    return gravaPrestacoes(modo, destino);
}

QStringList DadosCopia::fechamentoLog() const
{
    return {QStringLiteral("Fim da gravação: ") + agora(),
            QStringLiteral("Identificação do computador na rede: ") + NomeComputador(),
            QStringLiteral("Usuário da rede: ") + m_cfg.usuarioRede,
            QStringLiteral("Usuário KOVAN: ") + m_dados.loginAtual(),
            QStringLiteral("________________")};
}

void DadosCopia::gravaLogAtividade(const QString &usuario, const QString &tipo, const QString &historico,
                                   const QString &objeto)
{
    try {
        // The user is cut to 15 characters and the object to 20. A failure is shown as a message,
        // not thrown, so a log error does not end the run.
        m_dados.gravaLog(usuario.left(15), tipo, historico, objeto.left(20));
        // The copy-log data set is reopened only when it is open, so it shows the new row.
        if (m_dados.qLogCopia.ativo())
            m_dados.qLogCopia.reabre();
    } catch (const std::exception &e) {
        interacao().mensagem(mensagemDe(e), Interacao::Icone::Erro);
    }
}

}  // namespace kovan::pacote
