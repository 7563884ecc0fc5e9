// Routines that look at the machine and the home folder: the computer's
// network name, the optional field flags of Campos.inf and the clean-up of the
// database engine's temporary files.
#pragma once

#include <QString>

namespace kovan {

// The computer's network name; "Negado" when no source of it can be opened,
// "N/D" when reading it fails.
QString NomeComputador();

// True when Campos.inf exists in the home folder (DatabasePath) and its value
// for chave, trimmed, is exactly "1". The file is read like Kovan.cfg.
bool CampoHabilitado(const QString &chave);
bool CampoHabilitado(const QString &chave, const QString &pasta);

// Deletes from pasta every file matching "_qsq*.*", then "del*.MB", then
// "del*.lck" (names compared without regard to case, as on the original
// platform; "*.*" also matches names without an extension). Files that cannot
// be deleted are skipped. Returns how many were deleted.
int ApagaTemporariosBanco(const QString &pasta);

}  // namespace kovan
