// Scrambling of the database credentials kept in Kovan.cfg (keys DBUsuario and
// Password). This only keeps them from being read at a glance; the constants
// are the same in every installation, so existing files stay readable.
#pragma once

#include <QString>

namespace kovan {

// The fixed keys: a word of 7 letters and two texts of 18 digits and punctuation.
inline constexpr char kChaveEmbaralha[] = "Mangaba";
inline constexpr char kTextoEmbaralha1[] = "7#2;9!0.4-8+1?6%3&";
inline constexpr char kTextoEmbaralha2[] = "5:1@8*3.0/9#4!7=2?";

// Scrambles texto (cut to the length of chave2) into 3 * length(chave2) digits
// followed by a decimal check number. Empty when texto or chave1 is empty.
// Works on the Windows-1252 codes of the characters.
QString Embaralha(const QString &texto, const QString &chave1, const QString &chave2);

// Inverts Embaralha. A text that was never scrambled (shorter than the digit
// groups, or with a malformed tail) decodes to an empty text.
QString Desembaralha(const QString &embaralhado, const QString &chave1, const QString &chave2);

}  // namespace kovan
