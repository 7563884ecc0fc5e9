// Opening a home for the package commands (see SessaoCopia.h).
#include "packages/copia/SessaoCopia.h"

#include "app/Configuracao.h"

#include <QDir>
#include <QFileInfo>

namespace kovan::pacote {

std::unique_ptr<SessaoCopia> SessaoCopia::abre(const QString &home, PedidoCredenciais &credenciais, QString *erro)
{
    if (!QFileInfo::exists(QDir(home).filePath(QString::fromLatin1(kNomeArquivoConfiguracao)))) {
        if (erro)
            *erro = QStringLiteral("Kovan.cfg não encontrado em ") + QDir::toNativeSeparators(home)
                    + QStringLiteral(". Crie-o com kovan-cli init.");
        return nullptr;
    }
    iniciaConfiguracao(home, true);
    auto s = std::make_unique<SessaoCopia>();
    s->conexao = conectaDados(credenciais);
    if (!s->conexao.ok()) {
        if (erro)
            *erro = QStringLiteral("Não foi possível conectar ao banco de dados.");
        return nullptr;
    }
    s->dados = std::make_unique<DadosInstituicoes>(*s->conexao.att);
    s->dados->login = [] { return configuracoes().Usuario; };
    s->dados->estado = configuracoes().Estado;
    // The activity-log lists are the desktop's windows: a command never loads
    // them (they grow with every package ever read).
    s->planos = std::make_unique<DadosPlanos>(*s->conexao.att);
    try {
        s->planos->abreReferencias();
    } catch (const std::exception &) {
        // IdUFDaSigla then answers with the configured state
    }
    return s;
}

ConfigCopia SessaoCopia::configCopia() const
{
    const Configuracoes &c = configuracoes();
    ConfigCopia cfg;
    cfg.home = c.DatabasePath;
    cfg.estado = c.Estado;
    cfg.idUFEstado = c.IdUFEstado;
    const DadosPlanos *planos = this->planos.get();
    const QString idUFEstado = c.IdUFEstado;
    cfg.idUFDaSigla = [planos, idUFEstado](const QString &sigla) { return planos->idUFDaSigla(sigla, idUFEstado); };
    cfg.usuarioRede = qEnvironmentVariable("USER");
    return cfg;
}

}  // namespace kovan::pacote
