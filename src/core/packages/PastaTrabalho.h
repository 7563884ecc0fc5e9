// The working folder where packages are built and opened: <home>/dados/Temp,
// emptied before and after each package.
#pragma once

#include <QString>

namespace kovan::pacote {

// <home>/dados/Temp
QString pastaTrabalho(const QString &home);

// Creates the folder (with missing parents) and deletes every file in it;
// subfolders are left alone and deletion stops at the first file that cannot
// be deleted. False with a Portuguese text in *erro when the folder cannot be
// created or a file not deleted.
bool esvaziaPasta(const QString &pasta, QString *erro = nullptr);

}  // namespace kovan::pacote
