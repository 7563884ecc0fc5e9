// The main window's commands (package commands, PC organisation, list report,
// export, data fixes, manuals, users, logs, about) and its place in the start
// sequence.
#include "shell/TfMain.h"

#include "admin/TfGravarBaseDados.h"
#include "admin/TfLog.h"
#include "admin/TfUsuario.h"
#include "app/Configuracao.h"
#include "app/Interacao.h"
#include "app/ModulosIniciais.h"
#include "data/Conexao.h"
#include "data/ModuloDados.h"
#include "data/Tdados.h"
#include "data/Usuarios.h"
#include "data/dataset/FormatoCampo.h"
#include "institutions/PainelConsultas.h"
#include "output/KitRelatorio.h"
#include "output/RelacaoInstituicoes.h"
#include "output/TfExcel.h"
#include "output/TfGeradorConsultas.h"
#include "output/TfMalaDireta.h"
#include "output/TrDados.h"
#include "packages/TfSelecaoInstituicao.h"
#include "packages/copia/ResumoCopia.h"
#include "shell/ComandosDados.h"
#include "widgets/CursorEspera.h"
#include "workspace/DadosTabelas.h"
#include "workspace/NavegacaoIndice.h"
#include "workspace/TCustomKovanChildForm.h"

#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>
#include <stdexcept>

namespace kovan::gui {

// Both pickers start in the last folder used when it still exists, otherwise in the home folder.
// Only reading several packages allows a multiple selection. A cancelled dialog gives an empty
// list, which copiaPrestacoes treats as a quiet end.
QStringList TfMain::escolheArquivos(pacote::ModoCopia modo)
{
    QString inicial = configuracoes().UltimoDir;
    if (inicial.isEmpty() || !QDir(inicial).exists())
        inicial = QDir::homePath();
    const QString filtro = QStringLiteral("Prestações de contas (*.dpc)");
    if (modo == pacote::ModoCopia::LeDiversasPrestacoes)
        return QFileDialog::getOpenFileNames(this, QStringLiteral("Abrir arquivo do disquete"), inicial, filtro);
    const QString um = QFileDialog::getOpenFileName(this, QStringLiteral("Abrir arquivo do disquete"), inicial, filtro);
    return um.isEmpty() ? QStringList() : QStringList{um};
}

// Uses the same starting-folder rule as escolheArquivos and returns an empty string when the
// dialog is cancelled.
QString TfMain::escolhePasta()
{
    QString inicial = configuracoes().UltimoDir;
    if (inicial.isEmpty() || !QDir(inicial).exists())
        inicial = QDir::homePath();
    return QFileDialog::getExistingDirectory(this, QStringLiteral("Selecione o local para gravação"), inicial);
}

void TfMain::copiaPrestacoes(pacote::ModoCopia modo)
{
    // Reading asks for the packages, writing for the folder;
    // a cancelled choice ends the command quietly.
    const bool leitura = pacote::modoLeitura(modo);
    QStringList arquivos;
    QString destino;
    if (leitura) {
        // When seletorArquivos is set, it replaces the file dialog; seletorPasta and selecao_
        // below do the same for the folder dialog and the selection window.
        arquivos = seletorArquivos ? seletorArquivos(modo) : escolheArquivos(modo);
        if (arquivos.isEmpty())
            return;
        // Stores the folder of the first chosen file so the next dialog opens there.
        gravaUltimoDir(QFileInfo(arquivos.first()).absolutePath());
    } else {
        destino = seletorPasta ? seletorPasta() : escolhePasta();
        if (destino.isEmpty())
            return;
        gravaUltimoDir(destino);
    }
    pacote::ConfigCopia cfg;
    const Configuracoes &c = configuracoes();
    cfg.home = c.DatabasePath;
    // An empty Estado in the settings falls back to "MG".
    cfg.estado = c.Estado.isEmpty() ? QStringLiteral("MG") : c.Estado;
    cfg.idUFEstado = c.IdUFEstado;
    // idUFDaSigla is only set when the module has plans. The lambda captures the plans pointer and
    // a copy of IdUFEstado by value, so it does not depend on the settings reference staying
    // valid.
    if (DadosPlanos *planos = m_modulo.planos()) {
        const QString idUFEstado = c.IdUFEstado;
        cfg.idUFDaSigla = [planos, idUFEstado](const QString &sigla) { return planos->idUFDaSigla(sigla, idUFEstado); };
    }
    // qEnvironmentVariable gives an empty string when USER is not set.
    cfg.usuarioRede = qEnvironmentVariable("USER");
    std::vector<pacote::ResultadoArquivo> resultados;
    {
        // The inner scope releases the wait cursor and destroys the selection window and the copy
        // object before any summary message appears.
        CursorEspera espera;
        SelecaoInstituicaoJanela selecao(this);
        pacote::DadosCopia copia(m_modulo.dados(), cfg);
        resultados = copia.copiaPrestacoes(modo, arquivos, destino, selecao_ ? selecao_ : &selecao);
    }
    // Reading several packages and writing end with what was done, file by file
    // for the ones that were not (reading one package tells its own outcome).
    if (modo != pacote::ModoCopia::LeUmaPrestacao && !resultados.empty()) {
        // When writing, arquivos is empty, so the summary is given a file count of 0.
        const pacote::ResumoCopia resumo = pacote::resumeCopia(resultados, leitura, int(arquivos.size()));
        // Success means every counted file was read, or written. For example, 3 files with 2 read
        // gives the warning icon instead of the information icon.
        const bool tudoCerto = leitura ? resumo.lidos == resumo.arquivos : resumo.gravados == resumo.arquivos;
        interacao().mensagem(resumo.texto, tudoCerto ? Interacao::Icone::Informacao : Interacao::Icone::Aviso,
                             leitura ? QStringLiteral("Leitura de prestações") : QStringLiteral("Gravação de prestações"));
    }
    // The count label only changes when textoContagem is non-empty; otherwise it keeps its current
    // text.
    atualizaDisponibilidade();
    NumeroInstituicoes->setText(m_modulo.dados().textoContagem.isEmpty() ? NumeroInstituicoes->text() : m_modulo.dados().textoContagem);
}

// Ensures the PC list before the copy, while lerUmaPC ensures it after the copy.
void TfMain::lerPC()
{
    garantePrestacoes();
    copiaPrestacoes(pacote::ModoCopia::LeUmaPrestacao);
}

void TfMain::lerUmaPC()
{
    copiaPrestacoes(pacote::ModoCopia::LeUmaPrestacao);
    garantePrestacoes();
}

// Audit recording is switched off for the whole batch read and switched back on once the list has
// been ensured again.
void TfMain::lerDiversasPCs()
{
    DadosInstituicoes &d = m_modulo.dados();
    garantePrestacoes();
    d.auditoria.ativa = false;
    copiaPrestacoes(pacote::ModoCopia::LeDiversasPrestacoes);
    garantePrestacoes();
    d.auditoria.ativa = true;
}

// Needs a current row in qPrestacoes. Its IDPRESTACAO becomes idPrestacaoAtual before the write,
// and the PC list is reopened afterwards.
void TfMain::gravarPrestacaoMarcada()
{
    DadosInstituicoes &d = m_modulo.dados();
    garantePrestacoes();
    const DataSet &p = d.qPrestacoes;
    if (!p.ativo() || p.linha() < 0) {
        interacao().mensagem(QStringLiteral("Selecione uma prestação antes de tentar copiá-la."));
        return;
    }
    d.idPrestacaoAtual = p.valor(QStringLiteral("IDPRESTACAO")).toInt();
    copiaPrestacoes(pacote::ModoCopia::GravaPrestacaoMarcada);
    // Any std::exception raised while reopening is dropped, so the command ends without a message.
    try {
        d.abrePrestacoes();
    } catch (const std::exception &) {
    }
}

// Audit stays off on both branches, including the "no institution" message, and is turned back on
// at the end. Without a current PC row, idPrestacaoAtual keeps whatever value it held before.
void TfMain::gravarPrestacoesInstituicao(pacote::ModoCopia modo)
{
    DadosInstituicoes &d = m_modulo.dados();
    d.auditoria.ativa = false;
    if (!d.qInstituicoes.ativo() || d.qInstituicoes.vazio()) {
        interacao().mensagem(QStringLiteral("Nenhuma Instituição selecionada."));
    } else {
        garantePrestacoes();
        if (d.qPrestacoes.ativo() && d.qPrestacoes.linha() >= 0)
            d.idPrestacaoAtual = d.qPrestacoes.valor(QStringLiteral("IDPRESTACAO")).toInt();
        copiaPrestacoes(modo);
    }
    d.auditoria.ativa = true;
}

// Only db::Error is caught and shown as an error; other exceptions pass on to the caller.
void TfMain::organizarPrestacoes()
{
    try {
        organizaPrestacoes(m_modulo.dados());
    } catch (const db::Error &e) {
        interacao().mensagem(e.message(), Interacao::Icone::Erro);
    }
}

// An inactive or empty institution list ends the command silently. Display of both lists stays
// suspended until the report viewer returns, then resumes in the reverse order.
void TfMain::listagem()
{
    DadosInstituicoes &d = m_modulo.dados();
    if (!d.qInstituicoes.ativo() || d.qInstituicoes.vazio())
        return;
    d.qInstituicoes.suspendeExibicao();
    d.qPrestacoes.suspendeExibicao();
    DadosListagem dl;
    {
        CursorEspera espera;
        const auto &c = m_modulo.consultaAtiva();
        // When no saved query is active, a null pointer is passed in place of the query.
        dl = montaListagem(m_modulo.att(), d.qInstituicoes, c ? &*c : nullptr, m_modulo.anoBase().ano(),
                           m_modulo.tituloConsultaAtiva(), configuracoes().IdUFEstado);
    }
    visualizaRelatorio(documentoListagem(dl), this);
    d.qPrestacoes.retomaExibicao();
    d.qInstituicoes.retomaExibicao();
}

// The mail-merge window receives the current institution's id and the active query, or a
// default-constructed OpcaoConsulta when none is active.
void TfMain::etiquetas()
{
    DadosInstituicoes &d = m_modulo.dados();
    if (!d.qInstituicoes.ativo() || d.qInstituicoes.vazio())
        return;
    const auto &c = m_modulo.consultaAtiva();
    OrigemEtiquetas origem;
    origem.att = &m_modulo.att();
    origem.consulta = c ? *c : OpcaoConsulta{};
    origem.contexto = m_modulo.contextoSelecao();
    origem.idInstituicaoMarcada = d.qInstituicoes.valor(QStringLiteral("IDINSTITUICAO")).toInt();
    origem.pastaInicial = configuracoes().DatabasePath;
    d.qInstituicoes.suspendeExibicao();
    {
        // The scope destroys the window before the institution list resumes its display.
        TfMalaDireta janela(origem, this);
        janela.exec();
    }
    d.qInstituicoes.retomaExibicao();
}

void TfMain::imprimirDados()
{
    DadosInstituicoes &d = m_modulo.dados();
    if (!d.qInstituicoes.ativo() || d.qInstituicoes.vazio())
        return;
    // The report window gets the open tables, which may be null, and the section currently shown
    // in the index.
    TrDados janela(m_tabelas.get(), m_nav->secaoAtual(), this);
    janela.exec();
}

void TfMain::gerarConsultas()
{
    // Administrators open the generator at kNivelAdministrador; everyone else opens it at level 0.
    TfGeradorConsultas janela(m_modulo.att(), configuracoes().Administrador ? usuarios::kNivelAdministrador : 0, this);
    janela.exec();
}

void TfMain::exportar()
{
    ExportaDataSet(QStringLiteral("Instituicoes"), m_modulo.dados().qInstituicoes, this);
}

void TfMain::corrigirConta()
{
    try {
        corrigeContaAmortizacao(m_modulo.att());
        interacao().mensagem(QStringLiteral("correção efetuada com sucesso!"));
    } catch (const db::Error &e) {
        interacao().mensagem(e.message(), Interacao::Icone::Erro);
    }
}

// The wait cursor lives inside the try block, so it is gone before either message appears. On a
// db::Error the success message is skipped.
void TfMain::inserirIndicadores()
{
    try {
        CursorEspera espera;
        insereIndicadores(m_modulo.att());
    } catch (const db::Error &e) {
        interacao().mensagem(e.message(), Interacao::Icone::Erro);
        return;
    }
    interacao().mensagem(QStringLiteral("Indicadores Financeiros inseridos com sucesso!"));
}

// Looks for the manual under DatabasePath. When the file is missing, or no program opens it, an
// error message gives the full path with native separators. The coletor flag changes only the
// wording of that message, not which file is opened.
void TfMain::mostraManual(const QString &arquivo, bool coletor)
{
    const QString pasta = configuracoes().DatabasePath;
    const QString caminho = QDir(pasta).filePath(arquivo);
    const QString nome = QDir::toNativeSeparators(pasta + QLatin1Char('/') + arquivo);
    const QString acrobat = coletor ? QStringLiteral("Acrobat  externamente") : QStringLiteral("Acrobat externamente");
    if (!QFileInfo::exists(caminho)) {
        interacao().mensagem(QStringLiteral("Não foi possível abrir o manual. Tente acessar o ") + acrobat +
                                 QStringLiteral(" e abra o arquivo ") + nome,
                             Interacao::Icone::Erro);
        return;
    }
    // openUrl hands the file to the system's default viewer and returns false when it cannot.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(caminho))) {
        interacao().mensagem((coletor ? QStringLiteral("Não foi possível executar o Acrobat . Tente acessar o ")
                                      : QStringLiteral("Não foi possível executar o Acrobat. Tente acessar o ")) +
                                 acrobat + QStringLiteral(" e abra o arquivo ") + nome,
                             Interacao::Icone::Erro);
    }
}

// Builds a modal about box whose widgets are owned by the dialog. The title is bold at 1.6 times
// the default size, and the version text comes from the settings.
void TfMain::sobre()
{
    QDialog janela(this);
    janela.setObjectName(QStringLiteral("fSobre"));
    janela.setWindowTitle(QStringLiteral("Sobre o Kovan"));
    auto *l = new QVBoxLayout(&janela);
    auto *titulo = new QLabel(QStringLiteral("KOVAN Promotor"), &janela);
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.6);
    titulo->setFont(f);
    l->addWidget(titulo, 0, Qt::AlignCenter);
    l->addWidget(new QLabel(QStringLiteral("Versão ") + configuracoes().VersaoTexto, &janela), 0, Qt::AlignCenter);
    l->addWidget(new QLabel(QStringLiteral("Promotoria de Fundações - Ministério Público"), &janela), 0, Qt::AlignCenter);
    auto *ok = new QPushButton(QStringLiteral("OK"), &janela);
    connect(ok, &QPushButton::clicked, &janela, &QDialog::accept);
    l->addWidget(ok, 0, Qt::AlignCenter);
    janela.exec();
}

void TfMain::usuarios()
{
    TfUsuario janela(m_modulo.att(), this);
    janela.exec();
}

void TfMain::logCopias()
{
    janelaLog(JanelaLog::Copias, m_modulo.dados(), this)->exec();
}

void TfMain::logEnvios()
{
    janelaLog(JanelaLog::Envios, m_modulo.dados(), this)->exec();
}

void TfMain::logInstituicoes()
{
    janelaLog(JanelaLog::Instituicoes, m_modulo.dados(), this)->exec();
}

// The administrator check runs before the dialog opens and again after it is accepted, so rights
// are confirmed at the moment the operation is about to run.
void TfMain::baseDados()
{
    if (!confereAdministrador())
        return;
    TfGravarBaseDados janela(this);
    const Configuracoes &c = configuracoes();
    // Capturing janela and c by reference is valid because the dialog runs modally and ends inside
    // this function.
    connect(janela.btCopiaCompleta, &QPushButton::clicked, &janela, [&janela, &c] {
        db::ConnectParams p;
        // With no server name set, the database is the local path derived from DatabasePath.
        p.database = c.ServerName.isEmpty() ? conexao::caminhoLocal(c.DatabasePath) : c.ServerName;
        p.user = c.DBUsuario;
        p.password = c.DBSenha;
        janela.copiaCompleta(p);
    });
    if (janela.exec() != QDialog::Accepted || !confereAdministrador())
        return;
    // The identification and signature are filled only when their lists have rows; otherwise they
    // stay empty.
    admin::ContextoManutencao ctx;
    ctx.home = c.DatabasePath;
    ctx.login = m_modulo.loginAtual();
    ctx.usuarioRede = qEnvironmentVariable("USER");
    DadosInstituicoes &d = m_modulo.dados();
    if (d.qInstituicoes.ativo() && !d.qInstituicoes.vazio())
        ctx.identificacao = d.qInstituicoes.valor(QStringLiteral("IDENTIFICACAO")).toString();
    if (d.qPrestacoes.ativo() && !d.qPrestacoes.vazio())
        ctx.assinatura = d.qPrestacoes.valor(QStringLiteral("ASSINATURA")).toString();
    if (janela.operacao() != admin::Operacao::Gravar) {
        // Nothing of this window may hold the tables while they are replaced:
        // the open PC is closed and the prepared statements released.
        if (Indice->currentIndex() != 0)
            Indice->setCurrentIndex(0);
        for (DataSet *ds : {&d.qInstituicoes, &d.qPrestacoes, &d.qRecursos, &d.qLog, &d.qLogCopia, &d.qLogEnvio,
                            &d.qIndices, &d.qCorrecao})
            ds->setAttachment(&m_modulo.att());
        // m_tabelas may be null. When it is set, each of its named datasets is rebound as well.
        if (m_tabelas)
            for (const QString &n : m_tabelas->nomesDataSets())
                if (DataSet *ds = m_tabelas->dataSet(n))
                    ds->setAttachment(&m_modulo.att());
    }
    bool mudou = false;
    {
        CursorEspera espera;
        // executa reports whether the data changed.
        mudou = janela.executa(m_modulo.att(), ctx);
    }
    // Data are reloaded when they changed, or after any operation other than Gravar, because the
    // datasets were rebound above.
    if (mudou || janela.operacao() != admin::Operacao::Gravar)
        reiniciaDados();
}

// Returns the index to its first page, rereads the saved queries and reopens the reference tables.
// A failure in either is logged as a warning and the restart continues. It then rebuilds the query
// tree and reopens the institutions panel.
void TfMain::reiniciaDados()
{
    CursorEspera espera;
    if (Indice->currentIndex() != 0)
        Indice->setCurrentIndex(0);
    try {
        m_modulo.leConsultas();
    } catch (const db::Error &e) {
        qWarning("restart: saved queries not read: %s", qPrintable(e.message()));
    }
    if (DadosPlanos *planos = m_modulo.planos()) {
        try {
            planos->abreReferencias();
        } catch (const std::exception &e) {
            qWarning("restart: reference tables not opened: %s", e.what());
        }
    }
    consultas->MontaArvoreConsultas();
    abrePainelInstituicoes();
}

namespace {

// Reuses the existing data module. Otherwise it builds one on Tdados's database, opens its
// datasets and hands its ownership to ctx.modulos. It throws when no Tdados instance exists.
std::unique_ptr<QObject> criaTfMain(ContextoInicial &ctx)
{
    // The shared datasets go on the run's connection before the window that shows them.
    ModuloDados *m = ModuloDados::instancia();
    if (!m) {
        Tdados *t = Tdados::instancia();
        if (!t)
            throw std::runtime_error("Tdados");
        auto modulo = std::make_unique<ModuloDados>(t->database());
        modulo->dados().abre();
        m = modulo.get();
        ctx.modulos.push_back(std::move(modulo));
    }
    auto janela = std::make_unique<TfMain>(*m);
    // ctx keeps only a plain pointer to the window; the returned unique_ptr owns it.
    ctx.janelaPrincipal = janela.get();
    return janela;
}

}  // namespace

// Registers criaTfMain in the start sequence at position ordem::TfMain under the name "TfMain".
KOVAN_MODULO_INICIAL(ordem::TfMain, QStringLiteral("TfMain"), criaTfMain);

}  // namespace kovan::gui
