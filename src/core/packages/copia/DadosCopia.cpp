// CopiaPrestacoes: reading PC packages into the main database and writing PCs
// out as packages (see DadosCopia.h).
#include "packages/copia/DadosCopia.h"

#include "app/Cp1252.h"
#include "app/Interacao.h"
#include "app/Sistema.h"
#include "app/Texto.h"
#include "app/Valores.h"
#include "data/TravaLeitura.h"
#include "data/dataset/FormatoCampo.h"
#include "data/esquema/AssinaturaUnica.h"
#include "data/instituicoes/DefinicoesDados.h"
#include "data/instituicoes/TextosSituacao.h"
#include "packages/ArquivoAssinatura.h"
#include "packages/NomesPacote.h"
#include "packages/PastaTrabalho.h"
#include "packages/copia/ColunasBanco.h"
#include "packages/copia/CopiaTabelas.h"
#include "packages/copia/PacoteLido.h"
#include "packages/paradox/CampoParadox.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>
#include <typeinfo>
#include <utility>

namespace kovan::pacote {

namespace {

const QString kProblemaGravacao = QStringLiteral("Houve um problema na gravação dos dados!");

QString agora()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

QString linhasTexto(const QStringList &linhas)
{
    return linhas.join(QStringLiteral("\r\n"));
}

// The audit flag is off while a bulk command runs.
struct SemAuditoria {
    Auditoria &a;
    bool antes;
    explicit SemAuditoria(Auditoria &x) : a(x), antes(x.ativa) { a.ativa = false; }
    ~SemAuditoria() { a.ativa = antes; }
};

// Table copying followed in the progress window: each table's name, then its steps.
AcompanhaCopia acompanhaNaJanela(Interacao &ui)
{
    AcompanhaCopia acompanha;
    acompanha.tabela = [&ui](const QString &t) {
        ui.textoAguarde(t);
        ui.processaEventos();
    };
    acompanha.avanca = [&ui](double passo) { ui.avanca(passo); };
    return acompanha;
}

// The progress window (0..100) for one operation, closed on every way out.
// Closing it clears the shared stop flag, so antesDeFechar keeps a pending
// request first.
template <typename AntesDeFechar>
class JanelaAguarde {
public:
    explicit JanelaAguarde(AntesDeFechar antesDeFechar) : m_antesDeFechar(std::move(antesDeFechar))
    {
        interacao().mostraAguarde();
        interacao().maximoAguarde(100);
    }
    ~JanelaAguarde()
    {
        m_antesDeFechar();
        interacao().fechaAguarde();
    }
    JanelaAguarde(const JanelaAguarde &) = delete;
    JanelaAguarde &operator=(const JanelaAguarde &) = delete;

private:
    AntesDeFechar m_antesDeFechar;
};

QString mensagemDe(const std::exception &e)
{
    if (auto *p = dynamic_cast<const pdx::Erro *>(&e))
        return p->mensagem().isEmpty() ? p->detalhe() : p->mensagem();
    if (auto *z = dynamic_cast<const ErroZip *>(&e))
        return z->motivo();
    if (auto *d = dynamic_cast<const db::Error *>(&e))
        return d->message().isEmpty() ? QString::fromLocal8Bit(e.what()) : d->message();
    return QString::fromLocal8Bit(e.what());
}

QVariant valorDoPacote(const QVariant &v)
{
    if (v.typeId() == QMetaType::Bool)
        return QVariant::fromValue<qint64>(v.toBool() ? 1 : 0);
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    return v;
}

}  // namespace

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
    return QString();
}

struct DadosCopia::Estado {
    LinhaPrestacaoPacote pc;
    QString cnpj, nome;
};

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
    m_pasta = m_pastaExecucao->isValid() ? m_pastaExecucao->path() : comum;
    // What reading needs of the database for several clients: the lock row
    // and the unique signature (an older database gets it here when it can).
    db::Attachment &att = dados.attachment();
    m_travaOk = garanteTrava(att, kTravaLeituraPacotes);
    const esquema::SituacaoAssinaturaUnica unica = esquema::garanteAssinaturaUnica(att);
    if (!unica.erro.isEmpty())
        qWarning("%s", qPrintable(unica.erro));
}

DadosCopia::~DadosCopia()
{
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
    return m_parar;
}

namespace {
// A batch is committed after this many packages or this much time: fewer
// commits (each one writes its pages synchronously) without keeping much work
// unsaved.
constexpr int kPacotesPorLote = 50;
constexpr qint64 kMsPorLote = 3000;
}  // namespace

db::Transaction &DadosCopia::lote()
{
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
        for (DataSet *ds : {&m_dados.qInstituicoes, &m_dados.qPrestacoes})
            if (ds->editando())
                ds->cancela();
        m_lote->commit();
    } catch (const std::exception &e) {
        descartaLote(mensagemDe(e));
        return;
    }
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
        if (m_lote->active())
            m_lote->rollback();
    } catch (const std::exception &) {
    }
    m_lote.reset();
    m_contadorTrava = -1;
    for (size_t i : m_indicesLote) {
        if (i >= m_resultados.size())
            continue;
        ResultadoArquivo &r = m_resultados[i];
        r.desfecho = Desfecho::Falhou;
        r.motivo = QStringLiteral("A gravação no banco de dados não pôde ser concluída: ") + motivo;
        r.idPrestacao = 0;
        gravaLogAtividade(QString(), QStringLiteral("Rest. dado"),
                          QStringLiteral("Leitura do arquivo: \r\n") + QDir::toNativeSeparators(r.arquivo) + QStringLiteral("\r\nFalha: ") + r.motivo,
                          r.assinatura);
    }
    m_indicesLote.clear();
    if (m_umaInstituicao)
        return;  // the next package looks its institution up again
    try {
        m_dados.abreInstituicoes();
    } catch (const std::exception &) {
    }
}

std::vector<ResultadoArquivo> DadosCopia::copiaPrestacoes(int modo, const QStringList &arquivos, const QString &destino,
                                                          SelecaoInstituicao *selecao)
{
    if (modo == 5 || modo == 6)
        return lePacotes(modo, arquivos, selecao);
    if (modo >= 0 && modo <= 2)
        return gravaPrestacoes(modo, destino);
    return {};
}

QString DadosCopia::idUFDaSigla(const QString &sigla)
{
    if (m_cfg.idUFDaSigla)
        return m_cfg.idUFDaSigla(sigla);
    if (sigla.trimmed().isEmpty())
        return m_cfg.idUFEstado;
    try {
        const QVariant v = m_dados.attachment().scalar(QStringLiteral("SELECT IdUF FROM UF WHERE Sigla = :SIGLA"),
                                                      {{QStringLiteral("SIGLA"), sigla.trimmed().toUpper()}});
        if (!valorVazio(v))
            return v.toString().trimmed().toUpper();
    } catch (const db::Error &) {
    }
    return m_cfg.idUFEstado;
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
        m_dados.gravaLog(usuario.left(15), tipo, historico, objeto.left(20));
        if (m_dados.qLogCopia.ativo())
            m_dados.qLogCopia.reabre();
    } catch (const std::exception &e) {
        interacao().mensagem(mensagemDe(e), Interacao::Icone::Erro);
    }
}

// ---------------------------------------------------------------- reading

std::vector<ResultadoArquivo> DadosCopia::lePacotes(int modo, const QStringList &arquivos, SelecaoInstituicao *selecao)
{
    std::vector<ResultadoArquivo> resultados;
    SemAuditoria semAuditoria(m_dados.auditoria);
    // Every package runs the same statements: each is prepared once for the run.
    db::ComandosGuardados comandos(m_dados.attachment());
    m_adiantados.descarta();  // nothing unpacked ahead for an earlier run
    m_parar = false;
    limpaParada();
    Interacao &ui = interacao();
    // One package at a time, mode 6 finds its institution by an indexed query
    // and holds only that one in the list; mode 5 shows the whole list in
    // the institution choice. A list someone was looking at comes back whole.
    m_umaInstituicao = modo == 6;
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
    const QStringList lista = modo == 5 ? arquivos.mid(0, 1) : arquivos;
    m_resultados.clear();
    for (int i = 0; i < lista.size(); ++i) {
        const QString &arquivo = lista[i];
        if (modo == 6 && pararSolicitado())
            break;
        if (modo == 6 && i + 1 < lista.size())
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
        if (m_lote && (modo == 5 || int(m_indicesLote.size()) >= kPacotesPorLote
                       || QDateTime::currentMSecsSinceEpoch() - m_inicioLote >= kMsPorLote))
            fechaLote();
        pararSolicitado();
        ui.processaEventos();
    }
    fechaLote();
    m_adiantados.descarta();
    resultados = std::move(m_resultados);
    m_resultados.clear();
    // Mode 5's list goes to the institution of a new PC; mode 6's comes back below when someone is looking at it.
    const bool novaPC = modo == 5 && !resultados.empty()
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

ResultadoArquivo DadosCopia::leArquivo(int modo, const QString &arquivo, SelecaoInstituicao *selecao, bool ultimaTentativa)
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
    if (modo == 5 && assinaturaSgn != QLatin1String("000000")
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

    // 6. The institution (mode 5 asks here; mode 6 matches under the reading lock, below).
    bool nova = false;
    if (modo == 5 && !escolheInstituicao(modo, pacote, selecao, nova, r))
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
            if (modo != 5)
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
        if (modo == 5)
            ui.mensagem(r.motivo, Interacao::Icone::Aviso);
        return r;
    }
    r.desfecho = existente ? Desfecho::Restaurada : (ordem > 1 ? Desfecho::NovaVersao : Desfecho::NovaPC);
    ui.avanca(100);
    return r;
}

bool DadosCopia::escolheInstituicao(int modo, PacoteLido &, SelecaoInstituicao *selecao, bool &nova, ResultadoArquivo &r)
{
    DataSet &qi = m_dados.qInstituicoes;
    const QString cnpj = m_estado->cnpj;
    const QString nomeSgn = m_dados.strAssinatura.valor(QStringLiteral("Instituicao")).trimmed();
    if (modo == 5) {
        bool achou = (!cnpj.isEmpty() && qi.localiza(QStringLiteral("CNPJ"), cnpj))
                     || (!nomeSgn.isEmpty()
                         && (qi.localiza(QStringLiteral("NOME"), nomeSgn) || qi.localiza(QStringLiteral("IDENTIFICACAO"), nomeSgn)));
        SelecaoInstituicao::Pacote p;
        p.ano = m_estado->pc.texto(QStringLiteral("ANO"));
        p.cnpj = cnpj;
        p.nome = m_estado->nome;
        p.padrao = achou ? SelecaoInstituicao::Resultado::Selecionada : SelecaoInstituicao::Resultado::Nova;
        SelecaoInstituicao::Resultado res = selecao ? selecao->escolhe(qi, p) : p.padrao;
        if (res == SelecaoInstituicao::Resultado::Selecionada && qi.linha() < 0)
            res = SelecaoInstituicao::Resultado::Cancelar;
        if (res == SelecaoInstituicao::Resultado::Selecionada && !achou
            && !interacao().confirma(QStringLiteral("Confirma a gravação de ") + p.nome + QStringLiteral(" SOBRE ")
                                     + textoValor(qi.valor(QStringLiteral("NOME")))))
            res = SelecaoInstituicao::Resultado::Cancelar;
        if (res == SelecaoInstituicao::Resultado::Cancelar) {
            r.desfecho = Desfecho::Recusada;
            r.motivo = QStringLiteral("Leitura cancelada.");
            return false;
        }
        nova = res == SelecaoInstituicao::Resultado::Nova;
        return true;
    }
    // Without a CNPJ in the registration data, the one of Kovan.sgn; without
    // a name in Kovan.sgn, the registered one (a package with neither has been
    // refused before).
    const QString cnpjBusca = !cnpj.isEmpty() ? cnpj : m_dados.strAssinatura.valor(QStringLiteral("CNPJ")).trimmed();
    const QString nomeBusca = !nomeSgn.isEmpty() ? nomeSgn : m_estado->nome;
    if (m_umaInstituicao) {
        QVariant id;
        if (!cnpjBusca.isEmpty())
            id = procuraInstituicao(QStringLiteral("CNPJ"), cnpjBusca.toUpper());
        else if (!nomeBusca.isEmpty()) {
            id = procuraInstituicao(QStringLiteral("NOME"), nomeBusca.toUpper());
            if (valorVazio(id))
                id = procuraInstituicao(QStringLiteral("IDENTIFICACAO"), nomeBusca.toUpper());
        }
        m_dados.abreUmaInstituicao(id);
        nova = qi.linha() < 0;
        return true;
    }
    if (!cnpjBusca.isEmpty())
        nova = !qi.localiza(QStringLiteral("CNPJ"), cnpjBusca.toUpper());
    else if (!nomeBusca.isEmpty())
        nova = !(qi.localiza(QStringLiteral("NOME"), nomeBusca.toUpper()) || qi.localiza(QStringLiteral("IDENTIFICACAO"), nomeBusca.toUpper()));
    else
        nova = qi.linha() < 0;
    return true;
}

QVariant DadosCopia::procuraInstituicao(const QString &coluna, const QString &valor)
{
    // A text longer than the column matches no row (and the engine would refuse to bind it).
    const int largura = m_colunas->largura(QStringLiteral("INSTITUICOES"), coluna);
    if (largura > 0 && valor.size() > largura)
        return QVariant();
    // The first in the order of the whole list (by name); coluna is one of ours.
    return m_dados.attachment().scalar(QStringLiteral("SELECT FIRST 1 IDINSTITUICAO FROM INSTITUICOES WHERE IDINSTITUICAO > 0 AND ")
                                           + coluna + QStringLiteral(" = :VALOR ORDER BY NOME, IDINSTITUICAO"),
                                       {{QStringLiteral("VALOR"), valor}}, &lote());
}

QString DadosCopia::donaDaAssinatura(const QString &assinatura, qint64 idInstituicao)
{
    const int largura = m_colunas->largura(QStringLiteral("PRESTACOES"), QStringLiteral("ASSINATURA"));
    const auto linhas = m_dados.attachment().query(
        QStringLiteral("SELECT FIRST 1 p.ANO, p.IDINSTITUICAO, i.NOME FROM PRESTACOES p "
                       "LEFT JOIN INSTITUICOES i ON i.IDINSTITUICAO = p.IDINSTITUICAO WHERE p.ASSINATURA = :ASSINATURA"),
        {{QStringLiteral("ASSINATURA"), largura > 0 ? assinatura.left(largura) : assinatura}}, &lote());
    if (linhas.empty())
        return QString();
    const db::Row &pc = linhas.front();
    const QString ano = QString::number(pc.at(0).toInt());
    if (pc.at(1).toLongLong() == idInstituicao)
        return QStringLiteral("de ") + ano + QStringLiteral(" desta instituição");
    return QStringLiteral("de ") + ano + QStringLiteral(" da instituição ") + pc.at(2).toString().trimmed();
}

void DadosCopia::defineInstituicao(const QString &campo, const QVariant &valor)
{
    DataSet &qi = m_dados.qInstituicoes;
    if (!qi.temCampo(campo))
        return;
    QVariant v = valorDoPacote(valor);
    // Texts longer than the column are cut, so that a long name never stops the read.
    const int largura = m_colunas->largura(QStringLiteral("INSTITUICOES"), campo);
    if (largura > 0 && !v.isNull() && v.typeId() == QMetaType::QString)
        v = v.toString().left(largura);
    qi.setValor(campo, v);
}

void DadosCopia::preencheNovaInstituicao(PacoteLido &pacote, const QString &assinatura)
{
    DataSet &qi = m_dados.qInstituicoes;
    const LinhaPrestacaoPacote &pc = m_estado->pc;
    const ListaAssinatura &ass = m_dados.strAssinatura;
    const QHash<QString, QVariant> linhaInstituicao = pacote.instituicao();
    qi.acrescenta();  // saved at once and put back in editing (its key and registration date)
    if (!qi.editando())
        throw db::Error(QStringLiteral("A instituição nova não foi encontrada na lista."));
    auto vazio = [&](const char *c) { return valorVazio(qi.valor(QString::fromLatin1(c))); };
    // 7.1
    const QStringList armazenadas = definicoes::colunasInstituicoes();
    for (auto it = linhaInstituicao.constBegin(); it != linhaInstituicao.constEnd(); ++it) {
        if (it.key() == QLatin1String("IDINSTITUICAO") || !armazenadas.contains(it.key(), Qt::CaseInsensitive))
            continue;
        defineInstituicao(it.key(), it.value());
    }
    // 7.2
    if (inteiro(qi.valor(QStringLiteral("SITUACAO"))) < 3) {
        qi.setValor(QStringLiteral("SITUACAO"), 5);
        qi.setValor(QStringLiteral("DATASITUACAO5"), QDateTime::currentDateTime());
    }
    // 7.3
    if (vazio("CNPJ"))
        defineInstituicao(QStringLiteral("CNPJ"), m_estado->cnpj);
    // 7.4
    if (!arquivoIdentificaPorCnpj(ass.valor(QStringLiteral("Arquivo")))) {
        if (vazio("IDENTIFICACAO"))
            defineInstituicao(QStringLiteral("IDENTIFICACAO"), ass.valor(QStringLiteral("VersaoEstado")) + assinatura);
    } else {
        const QString c = ass.valor(QStringLiteral("CNPJ")).toUpper();
        defineInstituicao(QStringLiteral("IDENTIFICACAO"), c);
        defineInstituicao(QStringLiteral("NOME"), c);
    }
    // 7.5
    if (vazio("NOME")) {
        defineInstituicao(QStringLiteral("NOMEPC"), m_estado->nome);
        defineInstituicao(QStringLiteral("CNPJPC"), m_estado->cnpj);
        defineInstituicao(QStringLiteral("NOME"), m_estado->nome);
    }
    // 7.6
    if (vazio("IDUF"))
        defineInstituicao(QStringLiteral("IDUF"), pc.valor(QStringLiteral("SEDEUF")));
    if (vazio("IDMUNICIPIO"))
        defineInstituicao(QStringLiteral("IDMUNICIPIO"), pc.valor(QStringLiteral("SEDEMUNICIPIO")));
    // 7.7 Legal nature: a foundation of public law becomes 3; the codes 3 to 9 move up by 2.
    const QVariant classificacao = pc.valor(QStringLiteral("CLASSIFICACAOSOCIEDADE"));
    QVariant novaClassificacao = classificacao;
    if (!valorVazio(classificacao)) {
        const int c = inteiro(classificacao);
        if (c == 1 && inteiro(pc.valor(QStringLiteral("DIREITO"))) == 1)
            novaClassificacao = 3;
        else if (QString::number(c) > QLatin1String("2"))
            novaClassificacao = c + 2;
        else
            novaClassificacao = c;
    }
    defineInstituicao(QStringLiteral("CLASSIFICACAOSOCIEDADE"), novaClassificacao);
    // 7.8
    if (vazio("EPUF"))
        defineInstituicao(QStringLiteral("EPUF"), idUFDaSigla(ass.valor(QStringLiteral("VersaoEstado"))));
    // 7.9 Address: the one in the office's state when the seat is elsewhere.
    const bool doEPUF = textoValor(pc.valor(QStringLiteral("SEDEUF"))) != m_cfg.idUFEstado
                        && !valorVazio(pc.valor(QStringLiteral("EPUFLOGRADOURO")));
    const QString prefixo = doEPUF ? QStringLiteral("EPUF") : QStringLiteral("SEDE");
    const std::pair<const char *, const char *> endereco[] = {{"LOGRADOURO", "LOGRADOURO"}, {"NUMERO", "NUMERO"},
                                                              {"COMPLEMENTO", "COMPLEMENTO"}, {"BAIRRO", "BAIRRO"},
                                                              {"CEP", "CEP"}, {"EPMUNICIPIO", "MUNICIPIO"}};
    for (const auto &[destino, fonte] : endereco)
        if (vazio(destino))
            defineInstituicao(QString::fromLatin1(destino), pc.valor(prefixo + QString::fromLatin1(fonte)));
    // 7.10
    qi.grava();
}

void DadosCopia::atualizaInstituicao()
{
    DataSet &qi = m_dados.qInstituicoes;
    const LinhaPrestacaoPacote &pc = m_estado->pc;
    const ListaAssinatura &ass = m_dados.strAssinatura;
    qi.edita();
    // 8.1
    if (inteiro(qi.valor(QStringLiteral("SITUACAO"))) < 3) {
        qi.setValor(QStringLiteral("SITUACAO"), 5);
        qi.setValor(QStringLiteral("DATASITUACAO5"), QDateTime::currentDateTime());
    }
    // 8.2
    defineInstituicao(QStringLiteral("NOMEPC"), m_estado->nome);
    defineInstituicao(QStringLiteral("CNPJPC"), m_estado->cnpj);
    // A package without a CNPJ never blanks the institution's own.
    if (!m_estado->cnpj.isEmpty())
        defineInstituicao(QStringLiteral("CNPJ"), m_estado->cnpj);
    defineInstituicao(QStringLiteral("IDUF"), pc.valor(QStringLiteral("SEDEUF")));
    defineInstituicao(QStringLiteral("IDMUNICIPIO"), pc.valor(QStringLiteral("SEDEMUNICIPIO")));
    // 8.3
    const int atual = inteiro(qi.valor(QStringLiteral("CLASSIFICACAOSOCIEDADE")));
    if (atual != 4 && atual != 10)
        defineInstituicao(QStringLiteral("CLASSIFICACAOSOCIEDADE"), pc.valor(QStringLiteral("CLASSIFICACAOSOCIEDADE")));
    // 8.4
    const QString epuf = idUFDaSigla(ass.valor(QStringLiteral("VersaoEstado")));
    defineInstituicao(QStringLiteral("EPUF"), epuf);
    // 8.5
    if (valorVazio(qi.valor(QStringLiteral("IDENTIFICACAO"))))
        defineInstituicao(QStringLiteral("IDENTIFICACAO"),
                          ass.valor(QStringLiteral("VersaoEstado")) + ass.valor(QStringLiteral("Assinatura")));
    // 8.6
    const bool doEPUF = textoValor(pc.valor(QStringLiteral("SEDEUF"))) != epuf
                        && !valorVazio(pc.valor(QStringLiteral("EPUFLOGRADOURO")));
    const QString prefixo = doEPUF ? QStringLiteral("EPUF") : QStringLiteral("SEDE");
    const std::pair<const char *, const char *> endereco[] = {{"LOGRADOURO", "LOGRADOURO"}, {"NUMERO", "NUMERO"},
                                                              {"COMPLEMENTO", "COMPLEMENTO"}, {"BAIRRO", "BAIRRO"},
                                                              {"CEP", "CEP"}, {"EPMUNICIPIO", "MUNICIPIO"}};
    for (const auto &[destino, fonte] : endereco)
        defineInstituicao(QString::fromLatin1(destino), pc.valor(prefixo + QString::fromLatin1(fonte)));
    // 8.7
    qi.grava();
}

// ---------------------------------------------------------------- writing

std::vector<ResultadoArquivo> DadosCopia::gravaPrestacoes(int modo, const QString &destino)
{
    std::vector<ResultadoArquivo> resultados;
    SemAuditoria semAuditoria(m_dados.auditoria);
    // Every PC written runs the same statements: each is prepared once for the run.
    db::ComandosGuardados comandos(m_dados.attachment());
    m_parar = false;
    limpaParada();
    Interacao &ui = interacao();
    DataSet &qi = m_dados.qInstituicoes;
    DataSet &qp = m_dados.qPrestacoes;
    if (modo == 0 && (!qp.ativo() || qp.linha() < 0)) {
        ui.mensagem(QStringLiteral("Selecione uma prestação antes de tentar copiá-la."), Interacao::Icone::Aviso);
        return resultados;
    }
    if ((modo == 1 || modo == 2) && (!qi.ativo() || qi.linha() < 0)) {
        ui.mensagem(QStringLiteral("Nenhuma Instituição selecionada."), Interacao::Icone::Aviso);
        return resultados;
    }
    QDir().mkpath(destino);
    qint64 ultimaInstituicao = 0;
    try {
        if (modo == 0) {
            resultados.push_back(gravaAtual(destino));
        } else if (modo == 1) {
            if (!qp.ativo())
                m_dados.abrePrestacoes();
            for (qp.primeiro(); qp.linha() >= 0 && !qp.eof(); qp.proximo()) {
                if (pararSolicitado())
                    break;
                resultados.push_back(gravaAtual(destino));
            }
        } else if (modo == 2) {
            // The current institution starts at the PC current in its list; the
            // following ones at their first PC.
            bool primeira = true;
            for (; qi.linha() >= 0 && !qi.eof(); qi.proximo()) {
                if (pararSolicitado())
                    break;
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
    esvaziaPasta(m_pasta);
    if (modo == 2 && ultimaInstituicao > 0) {
        try {
            m_dados.abreInstituicoes();
            qi.localiza(QStringLiteral("IDINSTITUICAO"), ultimaInstituicao);
        } catch (const std::exception &) {
        }
    }
    return resultados;
}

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
        if (n == 0) {
            ui.mensagem(kProblemaGravacao, Interacao::Icone::Erro);
            r.motivo = kProblemaGravacao;
        } else {
            ui.avanca(5);
            const QString final = QDir(destino).absoluteFilePath(nomeArquivoPacote(ano, cnpj, sufixo));
            if (QFile::exists(final))
                QFile::remove(final);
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
    esvaziaPasta(m_pasta);
    // 12. The run log in the PC's LOG and the activity log.
    log << fechamentoLog();
    QString novoLog = linhasTexto(log);
    try {
        const QString anterior = textoValor(qp.valor(QStringLiteral("LOG")));
        novoLog += anterior.isEmpty() ? QString() : QStringLiteral("\r\n") + anterior;
        qp.setValor(QStringLiteral("LOG"), novoLog);
        qp.grava();
    } catch (const std::exception &e) {
        if (qp.editando())
            qp.cancela();
        ui.mensagem(mensagemDe(e), Interacao::Icone::Erro);
    }
    gravaLogAtividade(identificacao, QStringLiteral("Copia dado"), novoLog, assinatura);
    ui.avanca(100);
    return r;
}

}  // namespace kovan::pacote
