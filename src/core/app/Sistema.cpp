// Machine and home-folder routines (see Sistema.h).
#include "app/Sistema.h"

#include "app/ArquivoConfiguracao.h"
#include "app/Configuracao.h"
#include "app/Texto.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSysInfo>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace kovan {

QString NomeComputador()
{
#ifdef Q_OS_UNIX
    char nome[256] = {};
    // Leaving one byte of the zeroed buffer unused keeps the name terminated even when it is cut.
    if (gethostname(nome, sizeof nome - 1) != 0)
        return QStringLiteral("N/D");
    const QString r = QString::fromLocal8Bit(nome);
    return r.isEmpty() ? QStringLiteral("Negado") : r;
#else
    const QString r = QSysInfo::machineHostName();
    return r.isEmpty() ? QStringLiteral("Negado") : r;
#endif
}

bool CampoHabilitado(const QString &chave)
{
    return CampoHabilitado(chave, configuracoes().DatabasePath);
}

bool CampoHabilitado(const QString &chave, const QString &pasta)
{
    const QString caminho = QDir(pasta).filePath(QStringLiteral("Campos.inf"));
    // A missing or unreadable Campos.inf disables every field.
    if (!QFileInfo(caminho).isFile())
        return false;
    ArquivoConfiguracao campos;
    if (!campos.carrega(caminho))
        return false;
    // Trimmed, so " 1 " enables the field, while "01" or "true" do not.
    return Apara(campos.le(chave)) == QLatin1String("1");
}

namespace {

bool casaMascara(const QString &nome, const QString &mascara)
{
    const auto opcoes = QRegularExpression::CaseInsensitiveOption;
    // The wildcard pattern must match the whole name, not just a part of it.
    const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(mascara), opcoes);
    if (re.match(nome).hasMatch())
        return true;
    // "name*.*" also matches a name without any extension.
    if (mascara.endsWith(QLatin1String(".*"))) {
        // Dropping ".*" turns "_qsq*.*" into "_qsq*", which matches "_qsq12" with no dot at all.
        const QRegularExpression semExt(QRegularExpression::wildcardToRegularExpression(mascara.chopped(2)), opcoes);
        return semExt.match(nome).hasMatch();
    }
    return false;
}

}  // namespace

int ApagaTemporariosBanco(const QString &pasta)
{
    static const char *const mascaras[] = {"_qsq*.*", "del*.MB", "del*.lck"};
    int apagados = 0;
    const QDir dir(pasta);
    // QDir with an empty path means the current directory, so an empty pasta deletes nothing
    // rather than cleaning there.
    if (pasta.isEmpty() || !dir.exists())
        return 0;
    for (const char *mascara : mascaras) {
        // Listed again for each mask so files deleted by an earlier mask are not tried again;
        // hidden and system files are included.
        const QFileInfoList arquivos = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
        for (const QFileInfo &f : arquivos) {
            if (!casaMascara(f.fileName(), QString::fromLatin1(mascara)))
                continue;
            if (QFile::remove(f.absoluteFilePath()))
                ++apagados;
        }
    }
    return apagados;
}

}  // namespace kovan
