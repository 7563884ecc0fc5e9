// The working folder where packages are built and opened: <home>/dados/Temp,
// emptied before and after each package.
#pragma once

#include "packages/ArquivoZip.h"

#include <QString>
#include <QStringList>

namespace kovan::pacote {

// <home>/dados/Temp
QString pastaTrabalho(const QString &home);

// Creates the folder (with missing parents) and deletes every file in it;
// subfolders are left alone and deletion stops at the first file that cannot
// be deleted. False with a Portuguese text in *erro when the folder cannot be
// created or a file not deleted.
bool esvaziaPasta(const QString &pasta, QString *erro = nullptr);

// Empties the working folder of home and unpacks arquivo into it (see
// descompacta). When the archive is refused the folder is emptied again and
// ErroZip is thrown; the caller empties it after its work on the package.
QStringList abrePacoteNaPastaTrabalho(const QString &home, const QString &arquivo, const QString &senha,
                                      const LimitesZip &limites = LimitesZip());

}  // namespace kovan::pacote
