// Helpers for the callers that read an unpacked package: find a table file
// whatever its letter case, skip a table the package lacks, and map the
// columns wanted onto the columns the file has (extra columns in the file are
// simply never asked for; a missing column maps to -1).
#pragma once

#include "packages/paradox/TabelaParadox.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

namespace kovan::pacote {

// Full path of the file named nome in pasta, compared without regard to letter
// case; empty when there is none.
QString arquivoNaPasta(const QString &pasta, const QString &nome);

// The package table tabela (file tabela + ".DB" in pasta, any case); nullptr
// when the package does not carry it. Throws pdx::Erro when it is damaged.
std::unique_ptr<pdx::TabelaParadox> abreTabelaPacote(const QString &pasta, const QString &tabela);

// For each wanted column, its index in the table (case-insensitive) or -1.
std::vector<int> mapeiaColunas(const pdx::TabelaParadox &t, const QStringList &colunas);

// A value as text: blobs (QByteArray) are decoded as Windows-1252, other
// values converted as QVariant does; null stays null.
QVariant comoTexto(const QVariant &v);

}  // namespace kovan::pacote
