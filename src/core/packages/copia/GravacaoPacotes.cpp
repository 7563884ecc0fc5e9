// Writing PCs out as packages: the PCs each writing mode takes and the package
// of one PC (see DadosCopia.h).
#include "packages/copia/DadosCopia.h"

#include "app/Interacao.h"
#include "app/Texto.h"
#include "app/Valores.h"
#include "data/dataset/FormatoCampo.h"
#include "data/instituicoes/TextosSituacao.h"
#include "packages/ArquivoAssinatura.h"
#include "packages/NomesPacote.h"
#include "packages/PastaTrabalho.h"
#include "packages/copia/AuxiliaresCopia.h"
#include "packages/copia/CopiaTabelas.h"

#include <QDir>
#include <QFile>

namespace kovan::pacote {

// Returns one result per PC it tried to write, in order. The marked mode writes only the current
// PC. The institution mode writes every PC in the list from its first row. The selected mode goes
// on from the current institution to the end of the list. An exception ends the run early: the
// rows already written keep their results, and one more result carrying only the message is added.
std::vector<ResultadoArquivo> DadosCopia::gravaPrestacoes(ModoCopia modo, const QString &destino)
{
    std::vector<ResultadoArquivo> resultados;
    SemAuditoria semAuditoria(m_dados.auditoria);
    // Every PC written runs the same statements: each is prepared once for the run.
    db::ComandosGuardados comandos(m_dados.attachment());
    // Both stop flags are cleared first, so a stop asked for in an earlier run does not end this
    // one at once.
    m_parar = false;
    limpaParada();
    Interacao &ui = interacao();
    DataSet &qi = m_dados.qInstituicoes;
    DataSet &qp = m_dados.qPrestacoes;
    // These checks run before the destination is created, so a refused run leaves no new folder
    // behind.
    if (modo == ModoCopia::GravaPrestacaoMarcada && (!qp.ativo() || qp.linha() < 0)) {
        ui.mensagem(QStringLiteral("Selecione uma prestação antes de tentar copiá-la."), Interacao::Icone::Aviso);
        return resultados;
    }
    if ((modo == ModoCopia::GravaPrestacoesInstituicao || modo == ModoCopia::GravaPrestacoesSelecionadas) && (!qi.ativo() || qi.linha() < 0)) {
        ui.mensagem(QStringLiteral("Nenhuma Instituição selecionada."), Interacao::Icone::Aviso);
        return resultados;
    }
    // Creates the destination and any missing parent folders; a folder that already exists is not
    // an error.
    QDir().mkpath(destino);
    qint64 ultimaInstituicao = 0;
    try {
        if (modo == ModoCopia::GravaPrestacaoMarcada) {
            resultados.push_back(gravaAtual(destino));
        } else if (modo == ModoCopia::GravaPrestacoesInstituicao) {
            // The PC list is opened only when it is closed; the loop below starts from its first
            // row either way.
            if (!qp.ativo())
                m_dados.abrePrestacoes();
            for (qp.primeiro(); qp.linha() >= 0 && !qp.eof(); qp.proximo()) {
                // A stop ends the loop between PCs, and the results gathered so far are still
                // returned.
                if (pararSolicitado())
                    break;
                resultados.push_back(gravaAtual(destino));
            }
        } else if (modo == ModoCopia::GravaPrestacoesSelecionadas) {
            // The current institution starts at the PC current in its list; the
            // following ones at their first PC.
            bool primeira = true;
            // The loop starts at the current institution row, not the first one, so institutions
            // above it in the list are not written.
            for (; qi.linha() >= 0 && !qi.eof(); qi.proximo()) {
                if (pararSolicitado())
                    break;
                // Only for the first institution, and only when the current PC belongs to it, does
                // writing resume from that PC. For example, PC institution 7 and current
                // institution 7 keep the PC row. Otherwise the PC list is reopened for the
                // institution and starts at its first row.
                const bool continuaAtual = primeira && qp.ativo() && qp.linha() >= 0 && !qp.eof()
                    && qp.valor(QStringLiteral("IDINSTITUICAO")).toLongLong()
                        == qi.valor(QStringLiteral("IDINSTITUICAO")).toLongLong();
                primeira = false;
                if (!continuaAtual) {
                    m_dados.abrePrestacoes();
                    qp.primeiro();
                }
                for (; qp.linha() >= 0 && !qp.eof(); qp.proximo()) {
                    if (pararSolicitado())
                        break;
                    resultados.push_back(gravaAtual(destino));
                }
            }
        }
    } catch (const std::exception &e) {
        ui.fechaAguarde();
        ResultadoArquivo r;
        r.motivo = mensagemDe(e);
        resultados.push_back(r);
    }
    if (!resultados.empty())
        ultimaInstituicao = resultados.back().idInstituicao;
    // The working folder is emptied after the run, whatever its outcome.
    esvaziaPasta(m_pasta);
    // After a selected run, the institution list is reopened on the institution of the last
    // result. Errors here are swallowed so that the results are still returned.
    if (modo == ModoCopia::GravaPrestacoesSelecionadas && ultimaInstituicao > 0) {
        try {
            m_dados.abreInstituicoes();
            qi.localiza(QStringLiteral("IDINSTITUICAO"), ultimaInstituicao);
        } catch (const std::exception &) {
        }
    }
    return resultados;
}

// Writes the current PC as a package. It empties the working folder, copies the PC's database rows
// into it and adds Kovan.sgn. It then zips the folder into temp.tmp and moves that to the
// destination, named from year, CNPJ and a random suffix. Failures go into r instead of being
// thrown. After that, the run log is prepended to the PC's LOG and recorded as activity.
ResultadoArquivo DadosCopia::gravaAtual(const QString &destino)
{
    Interacao &ui = interacao();
    DataSet &qi = m_dados.qInstituicoes;
    DataSet &qp = m_dados.qPrestacoes;
    db::Attachment &att = m_dados.attachment();
    ResultadoArquivo r;
    JanelaAguarde aguarde([this] { pararSolicitado(); });
    ui.processaEventos();

    QStringList log{QStringLiteral("Gravação da prestação"), QStringLiteral("Início: ") + agora()};
    const QString cnpj = textoValor(qi.valor(QStringLiteral("CNPJ")));
    const int ano = inteiro(qp.valor(QStringLiteral("ANO")));
    const qint64 idInstituicao = qi.valor(QStringLiteral("IDINSTITUICAO")).toLongLong();
    const qint64 idPrestacao = qp.valor(QStringLiteral("IDPRESTACAO")).toLongLong();
    const QString assinatura = textoValor(qp.valor(QStringLiteral("ASSINATURA")));
    const QString identificacao = textoValor(qi.valor(QStringLiteral("IDENTIFICACAO")));
    r.idInstituicao = idInstituicao;
    r.idPrestacao = idPrestacao;
    r.assinatura = assinatura;
    try {
        QString erro;
        // A folder that cannot be emptied is thrown and caught below, so the PC ends as Falhou and
        // nothing is copied.
        if (!esvaziaPasta(m_pasta, &erro))
            throw std::runtime_error((QStringLiteral("Não foi possível criar a pasta ") + QDir::toNativeSeparators(m_pasta)).toStdString());
        ui.avanca(10);
        r.linhas = copiaBancoParaPacote(att, m_pasta, idPrestacao, idInstituicao, acompanhaNaJanela(ui));
        // The signature file.
        m_dados.preencheAssinatura(assinatura);
        ArquivoAssinatura sgn;
        sgn.setLinhas(m_dados.strAssinatura.linhas());
        if (!sgn.grava(QDir(m_pasta).filePath(QStringLiteral("Kovan.sgn")), &erro))
            throw std::runtime_error(erro.toStdString());
        const QString sufixo = NumeroAleatorio();
        ui.avanca(1);
        const QString temp = QDir(m_pasta).filePath(QStringLiteral("temp.tmp"));
        const int n = compactaPasta(m_pasta, temp);
        // A zip of zero files is reported without throwing: r gets the reason but no file, and the
        // code does not change its outcome.
        if (n == 0) {
            ui.mensagem(kProblemaGravacao, Interacao::Icone::Erro);
            r.motivo = kProblemaGravacao;
        } else {
            ui.avanca(5);
            const QString final = QDir(destino).absoluteFilePath(nomeArquivoPacote(ano, cnpj, sufixo));
            // Any file already at the final name is removed first, because QFile::rename does not
            // overwrite an existing file.
            if (QFile::exists(final))
                QFile::remove(final);
            // When the rename fails, the temporary file is made writable by its owner and copied
            // instead. The copy is then removed; a failed copy is thrown and becomes Falhou.
            if (!QFile::rename(temp, final)) {
                QFile::setPermissions(temp, QFile::permissions(temp) | QFileDevice::WriteOwner);
                if (!QFile::copy(temp, final))
                    throw std::runtime_error(("Não foi possível gravar o arquivo " + QDir::toNativeSeparators(final)).toStdString());
                QFile::remove(temp);
            }
            log << QStringLiteral("Nome do arquivo gravado: ") << QDir::toNativeSeparators(final);
            ui.avanca(4);
            r.arquivo = final;
            r.desfecho = Desfecho::Gravada;
        }
    } catch (const std::exception &e) {
        r.desfecho = Desfecho::Falhou;
        r.motivo = mensagemDe(e);
        log << QStringLiteral("Falha: ") + r.motivo;
        ui.mensagem(r.motivo, Interacao::Icone::Erro);
    }
    // Emptied again, on success and on failure, so no package files stay in the working folder.
    esvaziaPasta(m_pasta);
    // 12. The run log in the PC's LOG and the activity log.
    log << fechamentoLog();
    QString novoLog = linhasTexto(log);
    try {
        const QString anterior = textoValor(qp.valor(QStringLiteral("LOG")));
        // Newest first: the new log, then CRLF, then the earlier LOG. An empty earlier LOG adds no
        // separator.
        novoLog += anterior.isEmpty() ? QString() : QStringLiteral("\r\n") + anterior;
        qp.setValor(QStringLiteral("LOG"), novoLog);
        qp.grava();
    } catch (const std::exception &e) {
        // A failed save cancels the edit so the PC list is not left in editing; the activity log
        // below is still written.
        if (qp.editando())
            qp.cancela();
        ui.mensagem(mensagemDe(e), Interacao::Icone::Erro);
    }
    gravaLogAtividade(identificacao, QStringLiteral("Copia dado"), novoLog, assinatura);
    ui.avanca(100);
    return r;
}

}  // namespace kovan::pacote
