// kovan-cli init: creates the home folder's Kovan.cfg (when missing) and the
// local database dados/Kovan.gdb with the whole schema and the reference data.
// An existing database is never touched. --estado names the state whose
// institutions the office supervises (Estado of Kovan.cfg; the state code, the
// caption and the own-state queries follow from it at start).
#include "CliCommand.h"

#include "app/Configuracao.h"
#include "data/CriaBanco.h"
#include "data/referencia/CargaReferencia.h"
#include "data/referencia/LeitorCsv.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace {

const char *const kUso = "Uso: kovan-cli init [--home DIR] [--estado SIGLA]\n";

// True when sigla (upper case) is the acronym of a state of the reference data.
bool estadoConhecido(const QString &sigla)
{
    try {
        const kovan::referencia::TabelaCsv uf = kovan::referencia::tabelaEmbutida(QStringLiteral("UF"));
        const qsizetype coluna = uf.colunas.indexOf(QStringLiteral("SIGLA"));
        for (const auto &linha : uf.linhas)
            if (coluna >= 0 && linha[size_t(coluna)].toString() == sigla)
                return true;
    } catch (const std::exception &) {
    }
    return false;
}

// Writes Estado into the home's Kovan.cfg.
bool gravaEstado(const QString &home, const QString &sigla, QString *erro)
{
    const QString caminho = QDir(home).filePath(QString::fromLatin1(kovan::kNomeArquivoConfiguracao));
    kovan::ArquivoConfiguracao arquivo;
    bool gravado = arquivo.carrega(caminho);
    if (gravado) {
        arquivo.escreve(kovan::chave::Estado, sigla);
        gravado = arquivo.salva(caminho);
    }
    if (!gravado) {
        *erro = QStringLiteral("Não foi possível gravar %1.").arg(QDir::toNativeSeparators(caminho));
        return false;
    }
    return true;
}

// Writes the default Kovan.cfg of the home folder when there is none. A home
// made by init uses its local database, so its file names no server.
bool garanteConfiguracao(const QString &home, QString *erro)
{
    const QString caminho = QDir(home).filePath(QString::fromLatin1(kovan::kNomeArquivoConfiguracao));
    if (QFileInfo::exists(caminho))
        return true;
    kovan::ArquivoConfiguracao arquivo;
    arquivo.defineLinhas(kovan::linhasPadraoConfiguracao());
    arquivo.escreve(kovan::chave::ServerName, QString());
    if (!arquivo.salva(caminho)) {
        *erro = QStringLiteral("Não foi possível gravar %1.").arg(QDir::toNativeSeparators(caminho));
        return false;
    }
    return true;
}

int executaInit(QStringList args)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString home = kovan::cli::takeHome(args);
    const QString estado = kovan::cli::takeOption(args, QStringLiteral("estado")).trimmed().toUpper();
    if (!kovan::cli::semArgumentosSobrando(args, err, kUso))
        return 2;
    if (!estado.isEmpty() && !estadoConhecido(estado)) {
        err << "Estado desconhecido: " << estado << ". Informe a sigla de um estado, por exemplo MG.\n" << kUso;
        return 2;
    }
    if (!QDir().mkpath(home)) {
        err << "Não foi possível criar a pasta " << QDir::toNativeSeparators(home) << ".\n";
        return 1;
    }
    const QString banco = QDir(home).filePath(QStringLiteral("dados/Kovan.gdb"));
    if (QFileInfo::exists(banco)) {
        err << "O banco de dados " << QDir::toNativeSeparators(banco) << " já existe; nada foi alterado.\n";
        return 1;
    }
    QString erroCfg;
    if (!garanteConfiguracao(home, &erroCfg)) {
        err << erroCfg << "\n";
        return 1;
    }
    if (!estado.isEmpty() && !gravaEstado(home, estado, &erroCfg)) {
        err << erroCfg << "\n";
        return 1;
    }
    const auto carga = [](kovan::db::Attachment &att) { kovan::referencia::carregaReferencias(att); };
    const auto r = kovan::criaBanco(banco, carga, [&](const QString &etapa) {
        out << etapa << "\n";
        out.flush();
    });
    if (!r.ok) {
        err << r.erro << "\n";
        return 1;
    }
    out << "Banco de dados criado: " << QDir::toNativeSeparators(banco) << "\n";
    return 0;
}

}  // namespace

KOVAN_CLI_COMMAND(QStringLiteral("init"), QStringLiteral("init [--home DIR] [--estado SIGLA]"),
                  QStringLiteral("Cria Kovan.cfg e o banco de dados local com as tabelas de referência"),
                  [](const QStringList &args) { return executaInit(args); });
