// Reading PC packages: the run over the files, the retries of a package that
// met another client, and the steps of one package (see DadosCopia.h).
#include "packages/copia/DadosCopia.h"

#include "app/Interacao.h"
#include "app/Texto.h"
#include "data/TravaLeitura.h"
#include "data/dataset/FormatoCampo.h"
#include "data/instituicoes/DefinicoesDados.h"
#include "data/instituicoes/TextosSituacao.h"
#include "packages/ArquivoAssinatura.h"
#include "packages/NomesPacote.h"
#include "packages/copia/AuxiliaresCopia.h"
#include "packages/copia/ColunasBanco.h"
#include "packages/copia/CopiaTabelas.h"
#include "packages/copia/PacoteLido.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>
#include <utility>

namespace kovan::pacote {

namespace {
// A batch is committed after this many packages or this much time: fewer
// commits (each one writes its pages synchronously) without keeping much work
// unsaved.
constexpr int kPacotesPorLote = 50;
constexpr qint64 kMsPorLote = 3000;
}  // namespace

std::vector<ResultadoArquivo> DadosCopia::lePacotes(ModoCopia modo, const QStringList &arquivos, SelecaoInstituicao *selecao)
{
    std::vector<ResultadoArquivo> resultados;
    SemAuditoria semAuditoria(m_dados.auditoria);
    // Every package runs the same statements: each is prepared once for the run.
    db::ComandosGuardados comandos(m_dados.attachment());
    m_adiantados.descarta();  // nothing unpacked ahead for an earlier run
    m_parar = false;
    limpaParada();
    Interacao &ui = interacao();
    // One package at a time, reading several finds its institution by an indexed
    // query and holds only that one in the list; reading one shows the whole list in
    // the institution choice. A list someone was looking at comes back whole.
    m_umaInstituicao = modo == ModoCopia::LeDiversasPrestacoes;
    const bool restauraLista = m_umaInstituicao && (m_dados.qInstituicoes.ativo() || m_dados.selecionaPrimeiraConsulta);
    if (!m_umaInstituicao) {
        try {
            // The first saved query, so that every institution can be matched.
            if (m_dados.selecionaPrimeiraConsulta)
                m_dados.selecionaPrimeiraConsulta();
            m_dados.abreInstituicoes();
        } catch (const std::exception &e) {
            ui.mensagem(mensagemDe(e), Interacao::Icone::Erro);
            return resultados;
        }
    }
    const QStringList lista = modo == ModoCopia::LeUmaPrestacao ? arquivos.mid(0, 1) : arquivos;
    m_resultados.clear();
    for (int i = 0; i < lista.size(); ++i) {
        const QString &arquivo = lista[i];
        if (modo == ModoCopia::LeDiversasPrestacoes && pararSolicitado())
            break;
        if (modo == ModoCopia::LeDiversasPrestacoes && i + 1 < lista.size())
            m_adiantados.adianta(lista[i + 1]);
        ResultadoArquivo r;
        try {
            // A package that lost a conflict with another client is read again
            // after its batch is committed and a short, growing pause.
            constexpr int kTentativas = 6;
            for (int tentativa = 1;; ++tentativa) {
                m_repetir = false;
                r = leArquivo(modo, arquivo, selecao, tentativa == kTentativas);
                if (!m_repetir)
                    break;
                fechaLote();
                QThread::msleep(50 * tentativa + QRandomGenerator::global()->bounded(100 * tentativa));
            }
        } catch (const std::exception &e) {
            r.arquivo = arquivo;
            r.desfecho = Desfecho::Falhou;
            r.motivo = mensagemDe(e);
            ui.mensagem(QStringLiteral("Erro ao ler o arquivo ") + QDir::toNativeSeparators(arquivo) + QStringLiteral(": ") + r.motivo,
                        Interacao::Icone::Erro);
        }
        m_resultados.push_back(r);
        if (m_lote && r.desfecho != Desfecho::Falhou)
            m_indicesLote.push_back(m_resultados.size() - 1);
        if (m_lote && (modo == ModoCopia::LeUmaPrestacao || int(m_indicesLote.size()) >= kPacotesPorLote
                       || QDateTime::currentMSecsSinceEpoch() - m_inicioLote >= kMsPorLote))
            fechaLote();
        pararSolicitado();
        ui.processaEventos();
    }
    fechaLote();
    m_adiantados.descarta();
    resultados = std::move(m_resultados);
    m_resultados.clear();
    // Reading one package moves the list to the institution of a new PC; reading several brings it back below when someone is looking at it.
    const bool novaPC = modo == ModoCopia::LeUmaPrestacao && !resultados.empty()
                        && (resultados.back().desfecho == Desfecho::NovaPC || resultados.back().desfecho == Desfecho::NovaVersao);
    const qint64 ultimaInstituicaoNova = novaPC ? resultados.back().idInstituicao : 0;
    if (restauraLista) {
        // The list of the first saved query, on the institution of the last package read.
        qint64 ultimaLida = 0;
        for (const ResultadoArquivo &x : resultados)
            if (x.lida())
                ultimaLida = x.idInstituicao;
        try {
            if (m_dados.selecionaPrimeiraConsulta)
                m_dados.selecionaPrimeiraConsulta();
            m_dados.abreInstituicoes();
            if (ultimaLida > 0)
                m_dados.qInstituicoes.localiza(QStringLiteral("IDINSTITUICAO"), ultimaLida);
        } catch (const std::exception &e) {
            ui.mensagem(mensagemDe(e), Interacao::Icone::Erro);
        }
    }
    // The activity-log lists show the rows of the run.
    for (DataSet *ds : {&m_dados.qLog, &m_dados.qLogCopia}) {
        try {
            if (ds->ativo())
                ds->reabre();
        } catch (const std::exception &) {
        }
    }
    if (novaPC)
        ui.mensagem(QStringLiteral("Gravação dos dados realizada com sucesso."));
    if (ultimaInstituicaoNova > 0) {
        try {
            m_dados.abreInstituicoes();
            m_dados.qInstituicoes.localiza(QStringLiteral("IDINSTITUICAO"), ultimaInstituicaoNova);
        } catch (const std::exception &) {
        }
    }
    return resultados;
}

void DadosCopia::tomaTravaLeitura()
{
    if (!m_travaOk)
        return;
    const qint64 contador = tomaTrava(m_dados.attachment(), lote(), kTravaLeituraPacotes);
    const bool outroLeu = contador != m_contadorTrava + 1;
    m_contadorTrava = contador;
    if (!outroLeu || m_umaInstituicao)  // one institution at a time: each look-up sees the others' rows
        return;
    // Another client read packages since: its institutions join the list,
    // which stays on the institution it was on.
    DataSet &qi = m_dados.qInstituicoes;
    const QVariant atual = qi.linha() >= 0 ? qi.valor(QStringLiteral("IDINSTITUICAO")) : QVariant();
    m_dados.abreInstituicoes();
    if (atual.isValid())
        qi.localiza(QStringLiteral("IDINSTITUICAO"), atual);
}

ResultadoArquivo DadosCopia::leArquivo(ModoCopia modo, const QString &arquivo, SelecaoInstituicao *selecao, bool ultimaTentativa)
{
    Interacao &ui = interacao();
    ResultadoArquivo r;
    r.arquivo = arquivo;
    *m_estado = Estado();
    DataSet &qi = m_dados.qInstituicoes;
    DataSet &qp = m_dados.qPrestacoes;
    db::Attachment &att = m_dados.attachment();

    JanelaAguarde aguarde([this] { pararSolicitado(); });
    ui.textoAguarde(QFileInfo(arquivo).fileName());
    ui.processaEventos();

    // 2. Unpack into memory: reading needs no files on disk.
    QString erro;
    MembrosPacote membros;
    try {
        membros = m_adiantados.membros(arquivo);
    } catch (const ErroZip &e) {
        ui.mensagem(e.mensagem(), Interacao::Icone::Erro);
        r.motivo = e.motivo();
        return r;
    }
    if (membros.empty()) {
        ui.mensagem(kProblemaGravacao, Interacao::Icone::Erro);
        r.motivo = QStringLiteral("O arquivo não contém nenhum arquivo.");
        return r;
    }
    PacoteLido pacote(std::move(membros));

    // 3. Signature values: those of the current PC without a signature, then
    // the package's file (which replaces them all when it can be read).
    const QByteArray *sgn = pacote.membro(QStringLiteral("Kovan.sgn"));
    ArquivoAssinatura lida;
    if (sgn && lida.carregaBytes(*sgn, &erro)) {
        m_dados.strAssinatura.setLinhas(lida.linhas());
    } else {
        m_dados.preencheAssinatura(QString());
        if (sgn)
            ui.mensagem(QStringLiteral("Erro ao abrir o arquivo Kovan.sgn do pacote ") + QDir::toNativeSeparators(arquivo)
                            + QStringLiteral(": ") + erro,
                        Interacao::Icone::Erro);
    }
    const ListaAssinatura &ass = m_dados.strAssinatura;
    const QString arquivoSgn = ass.valor(QStringLiteral("Arquivo"));
    const QString assinaturaSgn = ass.valor(QStringLiteral("Assinatura"));
    const QString versaoEstado = ass.valor(QStringLiteral("VersaoEstado"));

    // 4. Receipt number.
    const QString assinatura = numeroRecibo(assinaturaSgn, ass.valor(QStringLiteral("Versao")), QFileInfo(arquivo).fileName());
    r.assinatura = assinatura;
    if (assinatura.trimmed().isEmpty()) {
        // A PC without a signature could never be found again; the package is not read.
        r.desfecho = Desfecho::Recusada;
        r.motivo = QStringLiteral("O pacote não traz a assinatura da prestação (arquivo Kovan.sgn ausente ou sem o número do recibo).");
        ui.mensagem(r.motivo, Interacao::Icone::Aviso);
        return r;
    }
    if (assinatura.size() > 8 || !reciboValido(assinatura)) {
        r.desfecho = Desfecho::Recusada;
        r.motivo = QStringLiteral("Número de recibo inválido: ") + assinatura;
        ui.mensagem(r.motivo, Interacao::Icone::Aviso);
        return r;
    }
    if (modo == ModoCopia::LeUmaPrestacao && assinaturaSgn != QLatin1String("000000")
        && !ui.confirma(QStringLiteral("O NÚMERO NO RECIBO DA ENTREGA DA PC É ") + assinaturaSgn + QStringLiteral(" ??"))) {
        r.desfecho = Desfecho::Recusada;
        r.motivo = QStringLiteral("Número do recibo não confirmado.");
        return r;
    }

    // 5. The package's PC row.
    try {
        m_estado->pc = pacote.prestacao();
    } catch (const std::exception &e) {
        QStringList log{QStringLiteral("Restauração - Falha de Leitura do arquivo: "), QDir::toNativeSeparators(arquivo),
                        QStringLiteral("Início: ") + agora(), QStringLiteral("Erro: ") + mensagemDe(e)};
        log << fechamentoLog();
        gravaLogAtividade(QString(), QStringLiteral("Rest. dado"), linhasTexto(log), assinatura);
        r.motivo = QStringLiteral("Falha de leitura da prestação do pacote: ") + mensagemDe(e);
        ui.mensagem(r.motivo, Interacao::Icone::Erro);
        return r;
    }
    const LinhaPrestacaoPacote &pc = m_estado->pc;
    m_estado->cnpj = pc.texto(QStringLiteral("CNPJ")).trimmed();
    m_estado->nome = pc.texto(QStringLiteral("NOME")).trimmed();
    const int ano = inteiro(pc.valor(QStringLiteral("ANO")));
    // A package must say whose it is: without a CNPJ and a name (in the
    // registration data and in Kovan.sgn) it would land on whatever
    // institution happens to be current.
    if (m_estado->cnpj.isEmpty() && m_estado->nome.isEmpty() && ass.valor(QStringLiteral("CNPJ")).trimmed().isEmpty()
        && ass.valor(QStringLiteral("Instituicao")).trimmed().isEmpty()) {
        r.desfecho = Desfecho::Recusada;
        r.motivo = QStringLiteral("o pacote não identifica a instituição: CNPJ e nome em branco");
        ui.mensagem(QStringLiteral("Erro ao ler o arquivo ") + QDir::toNativeSeparators(arquivo) + QStringLiteral(": ") + r.motivo,
                    Interacao::Icone::Aviso);
        return r;
    }

    // 6. The institution (reading one package asks here; reading several matches under the reading lock, below).
    bool nova = false;
    if (modo == ModoCopia::LeUmaPrestacao && !escolheInstituicao(modo, pacote, selecao, nova, r))
        return r;

    // 7 to 13 in one transaction: the institution, the PC decision, the PC row,
    // its content and its LOG, and the activity-log row of the read.
    QStringList log;
    bool falhou = false;
    bool recusada = false;
    bool existente = false;
    qint64 idPrestacao = 0;
    qint64 idInstituicao = 0;
    QString identificacao;
    int ordem = 1;
    {
        db::Transaction &tr = lote();
        att.execute(QStringLiteral("SAVEPOINT PACOTE"), {}, &tr);
        try {
            // From here to the commit of the batch no other client matches or
            // creates institutions and PCs.
            tomaTravaLeitura();
            if (modo != ModoCopia::LeUmaPrestacao)
                escolheInstituicao(modo, pacote, selecao, nova, r);
            // 7, 8.
            try {
                if (nova)
                    preencheNovaInstituicao(pacote, assinatura);
                else
                    atualizaInstituicao();
            } catch (const db::Error &e) {
                throw db::Error(QStringLiteral("Não foi possível gravar a instituição: ") + mensagemDe(e), e.sqlCode(), e.gdsCode());
            } catch (const std::exception &e) {
                throw std::runtime_error((QStringLiteral("Não foi possível gravar a instituição: ") + mensagemDe(e)).toStdString());
            }
            idInstituicao = qi.valor(QStringLiteral("IDINSTITUICAO")).toLongLong();
            identificacao = textoValor(qi.valor(QStringLiteral("IDENTIFICACAO")));
            r.idInstituicao = idInstituicao;

            // 9. Find the PC by its signature.
            m_dados.abrePrestacoes();
            existente = qp.localiza(QStringLiteral("ASSINATURA"), assinatura);
            if (existente && arquivoNaoSobrescreve(arquivoSgn)) {
                recusada = true;
                att.execute(QStringLiteral("RELEASE SAVEPOINT PACOTE"), {}, &tr);  // the institution's update stays
            } else if (existente) {
                idPrestacao = qp.valor(QStringLiteral("IDPRESTACAO")).toLongLong();
                log << QStringLiteral("Restauração - Leitura do arquivo: ") << QDir::toNativeSeparators(arquivo)
                    << QStringLiteral("Início: ") + agora();
            } else {
                // A signature names one PC in the whole database: one held by
                // another PC fails at once, instead of at its insert as if
                // another client had just written it.
                const QString dona = donaDaAssinatura(assinatura, idInstituicao);
                if (!dona.isEmpty())
                    throw std::runtime_error((QStringLiteral("a assinatura ") + assinatura + QStringLiteral(" já pertence à prestação de contas ") + dona
                                              + QStringLiteral(". Apague essa prestação antes de tentar copiar este pacote."))
                                                 .toStdString());
                // 10.1 The latest version of the same year, if any, is replaced by this one.
                QVariant referencia;
                for (int l = 0; l < qp.quantidade(); ++l) {
                    if (inteiro(qp.valor(l, QStringLiteral("ANO"))) != ano)
                        continue;
                    ordem = inteiro(qp.valor(l, QStringLiteral("ORDEM"))) + 1;
                    referencia = qp.valor(l, QStringLiteral("IDPRESTACAO"));
                    qp.vaiPara(l);
                    qp.setValor(QStringLiteral("SITUACAO"), 5);
                    qp.setValor(QStringLiteral("ASSINATURAREFERENCIA"), assinatura);
                    qp.setValor(QStringLiteral("DATASITUACAO5"), QDateTime::currentDateTime());
                    qp.grava();
                    break;
                }
                // 10.2
                log << QStringLiteral("Inclusão - Leitura do arquivo: ") << QDir::toNativeSeparators(arquivo)
                    << QStringLiteral("Início: ") + agora();
                // 10.3 The new PC row.
                qp.acrescenta();
                qp.setValor(QStringLiteral("DATALEITURA"), QDateTime::currentDateTime());
                qp.setValor(QStringLiteral("ANO"), pc.valor(QStringLiteral("ANO")));
                qp.setValor(QStringLiteral("SITUACAO"), pc.temColuna(QStringLiteral("SITUACAO")) ? pc.valor(QStringLiteral("SITUACAO")) : QVariant(1));
                if (pc.temColuna(QStringLiteral("RECUPERACAO")))
                    qp.setValor(QStringLiteral("RECUPERACAO"), pc.valor(QStringLiteral("RECUPERACAO")));
                qp.setValor(QStringLiteral("ASSINATURA"), assinatura);
                qp.setValor(QStringLiteral("IDINSTITUICAO"), idInstituicao);
                qp.setValor(QStringLiteral("ORDEM"), ordem);
                qp.setValor(QStringLiteral("PRESTACAOREFERENCIA"), referencia);
                if (ass.valor(QStringLiteral("Retificadora")) == QLatin1String("1"))
                    qp.setValor(QStringLiteral("RETIFICADORA"), 1);
                qp.setValor(QStringLiteral("VERSAO"),
                            TrocaTexto(ass.valor(QStringLiteral("Versao")), QStringLiteral(" Compilação "), QStringLiteral(".")).left(15));
                qp.setValor(QStringLiteral("SIGLAUF"), versaoEstado.left(15));
                const QDate criacao = QDate::fromString(ass.valor(QStringLiteral("DataCriacao")).trimmed(), QStringLiteral("dd/MM/yyyy"));
                qp.setValor(QStringLiteral("DATACRIACAO"), criacao.isValid() ? QVariant(QDateTime(criacao, QTime(0, 0))) : QVariant());
                qp.grava();
                // 10.4 The new PC becomes the institution's latest.
                m_dados.abrePrestacoes();
                if (!qp.localiza(QStringLiteral("ASSINATURA"), assinatura))
                    throw db::Error(QStringLiteral("A prestação nova não foi encontrada."));
                idPrestacao = qp.valor(QStringLiteral("IDPRESTACAO")).toLongLong();
                qi.setValor(QStringLiteral("ULTIMAPRESTACAO"), idPrestacao);
                qi.grava();
            }
            if (!recusada) {
                r.idPrestacao = idPrestacao;
                // 11.
                ui.textoAguarde(textoValor(qi.valor(QStringLiteral("NOME"))) + QStringLiteral("/ Prestação ")
                                + textoValor(qp.valor(QStringLiteral("PROCESSO"))));
                ui.avanca(10);
                // 12. The tables.
                r.linhas = copiaPacoteParaBanco(pacote, att, tr, *m_colunas, idPrestacao, idInstituicao,
                                                acompanhaNaJanela(ui));
                // 13. The run log, newest first in the PC's LOG.
                log << fechamentoLog();
                if (!qp.localiza(QStringLiteral("IDPRESTACAO"), idPrestacao))
                    throw db::Error(QStringLiteral("A prestação não foi encontrada."));
                // A version that a later one replaced keeps its situation when read
                // again: the package still carries the one it had when delivered.
                const bool substituida = existente && !valorVazio(qp.valor(QStringLiteral("ASSINATURAREFERENCIA")));
                if (pc.temColuna(QStringLiteral("SITUACAO")) && !substituida)
                    qp.setValor(QStringLiteral("SITUACAO"), pc.valor(QStringLiteral("SITUACAO")));
                const QString anterior = textoValor(qp.valor(QStringLiteral("LOG")));
                qp.setValor(QStringLiteral("LOG"), linhasTexto(log) + (anterior.isEmpty() ? QString() : QStringLiteral("\r\n") + anterior));
                qp.grava();
                att.execute(definicoes::sqlInsercaoLog(), {{QStringLiteral("DATA"), QDateTime::currentDateTime()},
                                                          {QStringLiteral("USUARIO"), identificacao.left(15)},
                                                          {QStringLiteral("TIPOOPERACAO"), QStringLiteral("Rest. dado")},
                                                          {QStringLiteral("HISTORICO"), textoValor(qp.valor(QStringLiteral("LOG")))},
                                                          {QStringLiteral("OBJETO"), assinatura}},
                            &tr);
                att.execute(QStringLiteral("RELEASE SAVEPOINT PACOTE"), {}, &tr);
            }
        } catch (const std::exception &e) {
            for (DataSet *ds : {&qi, &qp})
                if (ds->editando())
                    ds->cancela();
            // The lock's counter went back with the rollback: the next package
            // brings the lists up to date whatever it reads there.
            m_contadorTrava = -1;
            bool savepointDesfeito = true;
            try {
                att.execute(QStringLiteral("ROLLBACK TO SAVEPOINT PACOTE"), {}, &tr);
                att.execute(QStringLiteral("RELEASE SAVEPOINT PACOTE"), {}, &tr);
            } catch (const std::exception &) {
                // the savepoint is gone: give up the whole batch
                savepointDesfeito = false;
                descartaLote(mensagemDe(e));
            }
            const auto *erroBanco = dynamic_cast<const db::Error *>(&e);
            if (savepointDesfeito && !ultimaTentativa && erroBanco && falhaDeConcorrencia(*erroBanco)) {
                // Another client wrote the same rows first: the caller reads the
                // package again, against the lists as they are now.
                m_repetir = true;
                try {
                    if (!m_umaInstituicao)
                        m_dados.abreInstituicoes();
                } catch (const std::exception &) {
                }
                r.desfecho = Desfecho::Falhou;
                r.motivo = mensagemDe(e);
                return r;
            }
            falhou = true;
            r.desfecho = Desfecho::Falhou;
            r.motivo = mensagemDe(e);
            if (log.isEmpty())
                log << QStringLiteral("Leitura do arquivo: ") << QDir::toNativeSeparators(arquivo) << QStringLiteral("Início: ") + agora();
            log << QStringLiteral("Falha: ") + r.motivo
                << QStringLiteral("Nenhum dado desta leitura foi gravado na prestação.");
            if (!log.contains(QStringLiteral("________________")))
                log << fechamentoLog();
        }
    }
    if (falhou) {
        // The lists follow the database again (the rolled-back rows are gone).
        try {
            if (m_umaInstituicao) {
                m_dados.abreUmaInstituicao(nova ? QVariant() : QVariant(idInstituicao));
            } else {
                m_dados.abreInstituicoes();
                qi.localiza(QStringLiteral("IDINSTITUICAO"), idInstituicao);
            }
            m_dados.abrePrestacoes();
        } catch (const std::exception &) {
        }
        gravaLogAtividade(identificacao, QStringLiteral("Rest. dado"), linhasTexto(log), assinatura);
        ui.mensagem(QStringLiteral("Erro ao ler o arquivo ") + QDir::toNativeSeparators(arquivo) + QStringLiteral(": ") + r.motivo,
                    Interacao::Icone::Erro);
        r.idPrestacao = 0;
        if (nova)
            r.idInstituicao = 0;
        return r;
    }
    if (recusada) {
        r.desfecho = Desfecho::Recusada;
        r.motivo = QStringLiteral("Apague a prestação de assinatura ") + assinatura + QStringLiteral(" antes de tentar copiá-la.");
        if (modo == ModoCopia::LeUmaPrestacao)
            ui.mensagem(r.motivo, Interacao::Icone::Aviso);
        return r;
    }
    r.desfecho = existente ? Desfecho::Restaurada : (ordem > 1 ? Desfecho::NovaVersao : Desfecho::NovaPC);
    ui.avanca(100);
    return r;
}

}  // namespace kovan::pacote
