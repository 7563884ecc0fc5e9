// Opening a home folder's database for kovan-cli.
#include "AbreCasa.h"

#include "app/Configuracao.h"
#include "data/CredenciaisTerminal.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace kovan::cli {

Conexao abreCasa(const QString &home)
{
    // Without its Kovan.cfg a folder is no home: the program would write a
    // default one pointing at a server, which a typing slip must not cause.
    if (!QFileInfo::exists(QDir(home).filePath(QString::fromLatin1(kNomeArquivoConfiguracao)))) {
        QTextStream(stderr) << "Kovan.cfg não encontrado em " << QDir::toNativeSeparators(home)
                            << ". Crie-o com kovan-cli init.\n";
        return {};
    }
    iniciaConfiguracao(home, true);
    CredenciaisTerminal credenciais;
    return conectaDados(credenciais);  // a failure has been told through interacao()
}

std::unique_ptr<pacote::SessaoCopia> abreSessaoCopia(const QString &home)
{
    CredenciaisTerminal credenciais;
    QString erro;
    auto sessao = pacote::SessaoCopia::abre(home, credenciais, &erro);
    if (!sessao)
        QTextStream(stderr) << erro << "\n";
    return sessao;
}

}  // namespace kovan::cli
