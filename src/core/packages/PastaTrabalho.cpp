// The package working folder (see PastaTrabalho.h).
#include "packages/PastaTrabalho.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kovan::pacote {

QString pastaTrabalho(const QString &home)
{
    // The home folder is not checked or created here; esvaziaPasta creates the folder when it is
    // needed.
    return QDir(home).filePath(QStringLiteral("dados/Temp"));
}

bool esvaziaPasta(const QString &pasta, QString *erro)
{
    QDir dir(pasta);
    // mkpath(".") creates the folder and any missing parents, and it also succeeds when the folder
    // already exists.
    if (!dir.mkpath(QStringLiteral("."))) {
        if (erro)
            *erro = QStringLiteral("Não foi possível criar a pasta ") + QDir::toNativeSeparators(pasta);
        return false;
    }
    // Hidden and system files are listed too, so no leftover from an earlier package survives;
    // subfolders are never listed.
    const QFileInfoList arquivos = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &f : arquivos) {
        // Files removed before the failing one stay deleted.
        if (!QFile::remove(f.absoluteFilePath())) {
            if (erro)
                *erro = QStringLiteral("Não foi possível apagar o arquivo ") + QDir::toNativeSeparators(f.absoluteFilePath());
            return false;
        }
    }
    return true;
}

QStringList abrePacoteNaPastaTrabalho(const QString &home, const QString &arquivo, const QString &senha,
                                      const LimitesZip &limites)
{
    const QString pasta = pastaTrabalho(home);
    QString erro;
    // The package name goes into ErroZip, so the user's message names the package and not the
    // folder that could not be emptied.
    if (!esvaziaPasta(pasta, &erro))
        throw ErroZip(arquivo, erro, QStringLiteral("cannot prepare %1").arg(pasta));
    try {
        return descompacta(arquivo, pasta, senha, limites);
    } catch (const ErroZip &) {
        // The second emptying ignores its own failure so that the original ErroZip is rethrown;
        // any other exception type leaves the folder as it is.
        esvaziaPasta(pasta);
        throw;
    }
}

}  // namespace kovan::pacote
