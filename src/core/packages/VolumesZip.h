// Split (multi-volume) zip archives: a package may come as NAME.z01, NAME.z02,
// ..., NAME.dpc (the last volume). The zip library reads single files only, so
// the volumes are joined here into one ordinary archive: concatenated, the
// split marker dropped, the central directory's offsets shifted and its disk
// numbers cleared.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace kovan::pacote {

// Number of the disk that holds the central directory, read from the end of
// the last volume: 0 for an ordinary archive, n for an archive split into n+1
// volumes; -1 when no end record is found (not a zip: left to the zip library).
int discoDoDiretorio(const QByteArray &ultimoVolume);

// The file names of the volumes before the last one: NAME.z01 .. NAME.zNN.
QStringList nomesVolumes(const QString &ultimoVolume, int quantosAntes);

// Joins the volumes (in order, the last one included) into one archive.
// Throws ErroZip (see ArquivoZip.h) when the pieces do not fit together.
QByteArray juntaVolumes(const std::vector<QByteArray> &volumes);

}  // namespace kovan::pacote
