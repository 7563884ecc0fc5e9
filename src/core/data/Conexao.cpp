// Connection of the main data module and the steps right after it.
#include "data/Conexao.h"

#include "app/Configuracao.h"
#include "app/Interacao.h"
#include "data/esquema/EsquemaDDL.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace kovan {

namespace conexao {

// Opens the database the configuration points at, first with the configured or default credentials
// and then with ones asked through PedidoCredenciais. Each failure is reported through
// interacao(). After a connection, conecta reads the saved queries, looks up the configured state
// and applies the schema additions. Each of these steps sits in its own try block, so a failure
// there leaves the connection usable. conectaDados fills ConfigConexao from the global settings,
// calls conecta and, on success, writes the credentials and the state code back.
QString caminhoLocal(const QString &databasePath)
{
    return QDir(databasePath).filePath(QStringLiteral("dados/Kovan.gdb"));
}

QString mensagemSemArquivo()
{
    return QStringLiteral("Não foi encontrado o Banco de dados. Verifique se existe o arquivo Kovan.GDB na pasta "
                          "Dados ou configure um servidor para este banco de dados no arquivo texto Kovan.CFG. ");
}

QString mensagemCancelada()
{
    return QStringLiteral("Operação cancelada. O programa será finalizado. ");
}

QString mensagemSemServidor()
{
    return QStringLiteral("Não foi encontrado o Banco de dados. Verifique se o Servidor SQL Interbase está "
                          "instalado. Para instalar, clique em Iniciar - Programas - KOVAN - Instalação do "
                          "Servidor SQL Interbase. ");
}

QString mensagemCorrecao()
{
    return QStringLiteral("Proceda à correção da Base de Dados antes de selecionar ou abrir Prestações de Contas");
}

QString mensagemEmUso()
{
    return QStringLiteral("O banco de dados está em uso por outra janela ou comando do Kovan.");
}

bool emUso(const db::Error &e)
{
    return e.falha() == db::Error::Falha::EmUso;
}

}  // namespace conexao

namespace {

// Opens with the given credentials. Returns null on failure; emUso then holds
// the layer's plain message when another program holds the file.
std::unique_ptr<db::Attachment> abre(const QString &banco, const QString &usuario, const QString &senha,
                                     QString &emUso)
{
    // Cleared first so a message from an earlier call cannot be mistaken for this one's.
    emUso.clear();
    try {
        db::ConnectParams p;
        p.database = banco;
        p.user = usuario;
        p.password = senha;
        return db::Attachment::open(p);
    } catch (const db::Error &e) {
        // Only an in-use failure fills emUso, with the fixed text when the layer gives none. Any
        // other db::Error just yields null.
        if (conexao::emUso(e))
            emUso = e.message().isEmpty() ? conexao::mensagemEmUso() : e.message();
        return nullptr;
    }
}

}  // namespace

Conexao conecta(const ConfigConexao &cfg, PedidoCredenciais &credenciais)
{
    Conexao r;
    const QString local = conexao::caminhoLocal(cfg.databasePath);
    // The file is checked up front only for the local case. With a server name, any failure shows
    // up when opening.
    if (cfg.serverName.isEmpty() && !QFileInfo::exists(local)) {
        interacao().mensagem(conexao::mensagemSemArquivo(), Interacao::Icone::Erro);
        return r;
    }
    // A server name takes precedence over the local file. Empty configured credentials fall back
    // to the defaults.
    const QString banco = cfg.serverName.isEmpty() ? local : cfg.serverName;
    QString usuario = cfg.dbUsuario.isEmpty() ? cfg.usuarioPadrao : cfg.dbUsuario;
    QString senha = cfg.password.isEmpty() ? cfg.senhaPadrao : cfg.password;

    QString emUso;
    r.att = abre(banco, usuario, senha, emUso);
    // A file held by another program ends the connection at once, without the login request.
    if (!r.att && !emUso.isEmpty()) {
        interacao().mensagem(emUso, Interacao::Icone::Erro);
        return r;
    }
    // Any other failure asks for credentials once. A second failure is final.
    if (!r.att) {
        QString login, novaSenha;
        if (!credenciais.pede(login, novaSenha)) {
            interacao().mensagem(conexao::mensagemCancelada(), Interacao::Icone::Erro);
            return r;
        }
        usuario = login;
        senha = novaSenha;
        r.att = abre(banco, usuario, senha, emUso);
        if (!r.att) {
            // Without an in-use message, the second failure is reported as a missing server.
            interacao().mensagem(emUso.isEmpty() ? conexao::mensagemSemServidor() : emUso, Interacao::Icone::Erro);
            return r;
        }
    }
    // The credentials that actually opened the database are returned, so conectaDados stores those
    // and not the configured ones.
    r.usuario = usuario;
    r.senha = senha;
    r.sufixoTitulo = cfg.serverName.isEmpty()
                         ? QStringLiteral(" - Interbase - Arquivo: ") + local
                         : QStringLiteral(" - Interbase - Servidor: ") + cfg.serverName;

    db::Attachment &att = *r.att;
    // Saved queries with their areas and accounts.
    try {
        const auto opcoes = att.query(QStringLiteral("SELECT * from Opcoes order by Grupo, OrdemExibicao, idOpcao"));
        // Only the first saved query's id is used. With no saved queries the parameter is a null
        // QVariant.
        const QVariant id = opcoes.empty() ? QVariant() : opcoes.front().value(QStringLiteral("IDOPCAO"));
        // The rows of these two queries are discarded. consultasAbertas becomes true only when all
        // three statements run without a db::Error.
        att.query(QStringLiteral("Select OpcoesAreas.*, PlanoAreas.Nome from OpcoesAreas left join PlanoAreas "
                                 "on (OpcoesAreas.idArea=PlanoAreas.idConta) where idOpcao=:idOpcao"),
                  {{QStringLiteral("idOpcao"), id}});
        att.query(QStringLiteral("Select OpcoesContas.*, PlanoDemonstrativos.NomeConta as Nome from OpcoesContas, "
                                 "PlanoDemonstrativos where idOpcao=:idOpcao and "
                                 "OpcoesContas.idConta=PlanoDemonstrativos.idConta"),
                  {{QStringLiteral("idOpcao"), id}});
        r.consultasAbertas = true;
    } catch (const db::Error &) {
        // A failure here only warns; the connection is still returned.
        interacao().mensagem(conexao::mensagemCorrecao(), Interacao::Icone::Aviso);
    }
    // The configured state.
    try {
        const auto uf = att.query(QStringLiteral("SELECT * FROM  UF Where Sigla=:UF"),
                                  {{QStringLiteral("UF"), cfg.estado}});
        if (!uf.empty())
            r.idUFEstado = uf.front().value(QStringLiteral("IDUF")).toString().toUpper();
    } catch (const db::Error &) {
        // A database without the state table still opens; the state stays unknown.
    }
    // Tables added after the first databases were delivered.
    try {
        // A failure of the script is ignored, and the column step below still runs.
        db::runScript(att, esquema::scriptNovasTabelas(), true);
    } catch (const db::Error &) {
    }
    // Columns widened since the first databases were delivered.
    try {
        esquema::alargaColunas(att);
    } catch (const db::Error &e) {
        // Written to stderr only; the user is not told.
        QTextStream(stderr) << "Alargando colunas: " << e.message() << '\n';
    }
    return r;
}

Conexao conectaDados(PedidoCredenciais &credenciais)
{
    // The settings file is read again before each connection, so the values below are current.
    releConfiguracaoDados();
    const Configuracoes &c = configuracoes();
    ConfigConexao cfg;
    cfg.databasePath = c.DatabasePath;
    cfg.serverName = c.ServerName;
    cfg.dbUsuario = c.DBUsuario;
    cfg.password = c.DBSenha;
    cfg.estado = c.Estado;
    cfg.usuarioPadrao = QString::fromLatin1(kUsuarioBancoPadrao);
    cfg.senhaPadrao = QString::fromLatin1(kSenhaBancoPadrao);
    Conexao r = conecta(cfg, credenciais);
    // Nothing is written to the settings when the connection failed. An unknown state leaves the
    // stored IdUFEstado as it was.
    if (r.ok()) {
        registraConexao(r.usuario, r.senha);
        if (!r.idUFEstado.isEmpty())
            configuracoes().IdUFEstado = r.idUFEstado;
    }
    return r;
}

}  // namespace kovan
