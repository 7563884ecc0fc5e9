// The base file name of a list exported to a spreadsheet: the section's
// title, the year and the institution's name, without the characters that a
// file name cannot hold.
#pragma once

#include <QString>

namespace kovan {

// Every double quote, dollar sign, ampersand, asterisk, slash, colon,
// less-than and greater-than signs, question mark, at sign and backslash removed.
QString RemoveCaracteresProibidos(const QString &nome);

// titulo + " " + ano + " " + instituicao, trimmed, + ".xls", without the forbidden characters.
QString NomeArquivoExportacao(const QString &titulo, int ano, const QString &instituicao);

}  // namespace kovan
