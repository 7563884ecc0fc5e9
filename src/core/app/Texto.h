// Shared text routines: pieces, counting, trimming, name cleaning, the mixed-case
// conversion of names typed in capitals, repeated replacement and "contains".
// Texts are Windows-1252 texts held as QString; positions in comments are 1-based.
#pragma once

#include <QString>

namespace kovan {

// Text trimmed of every leading and trailing character up to and including the
// space (all codes <= ' ', as the classic Trim does).
QString Apara(const QString &texto);

// The n-th piece of text between separators (pieces numbered from 1). With
// fewer pieces than n the last piece; with n <= 1 the first piece. An empty
// separator never occurs.
QString ExtraiParte(int n, const QString &texto, const QString &separador);

// How many times separador occurs, left to right without overlap (0 for an empty separator).
int ContaOcorrencias(const QString &texto, const QString &separador);

// Without leading blanks (the space character only).
QString TiraBrancosEsquerda(const QString &texto);
// Without leading and trailing blanks (the space character only).
QString TiraBrancos(const QString &texto);

// With L the length of the text trimmed (Apara): when n < L, the n characters
// of the untrimmed text starting at position L - n + 1; otherwise the text.
QString Direita(const QString &texto, int n);

// Removes ".", "-", "/" and "\" and trims: a formatted tax number becomes its digits.
QString LimpaDocumento(const QString &texto);

// A text fit to be a file or column name: punctuation and blanks become "_",
// Portuguese accented letters lose their accent, runs of "_" collapse.
QString NomeValido(const QString &texto);

// An upper-case Portuguese name turned into mixed case
// («FUNDACAO DE APOIO A PESQUISA» -> «Fundação de Apoio a Pesquisa»).
QString MaiusculasMinusculas(const QString &texto);

// The leftmost occurrence of antigo replaced by novo, again and again until
// antigo no longer occurs. Unchanged when antigo equals novo or is empty. When
// novo itself contains antigo the repetition could never end, so every
// occurrence is then replaced once.
QString TrocaTexto(const QString &texto, const QString &antigo, const QString &novo);

// True when the trimmed padrao occurs in the trimmed texto (an empty pattern
// occurs in every text). Case counts.
bool Contem(const QString &texto, const QString &padrao);

}  // namespace kovan
