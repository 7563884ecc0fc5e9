// Shared text routines (see Texto.h).
#include "app/Texto.h"

#include <array>
#include <utility>

namespace kovan {

QString Apara(const QString &texto)
{
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    // Every code up to 32 counts as blank, so tabs, line breaks and NUL are trimmed as well as
    // spaces.
    while (inicio < fim && texto.at(inicio).unicode() <= u' ')
        ++inicio;
    while (fim > inicio && texto.at(fim - 1).unicode() <= u' ')
        --fim;
    return texto.mid(inicio, fim - inicio);
}

QString ExtraiParte(int n, const QString &texto, const QString &separador)
{
    QString resto = texto;
    if (separador.isEmpty())
        return resto;
    // Skips n - 1 separators; when they run out the remainder is the last piece, so ExtraiParte(3,
    // "a;b", ";") gives "b".
    for (int i = 1; i < n; ++i) {
        const qsizetype p = resto.indexOf(separador);
        if (p < 0)
            break;
        resto = resto.mid(p + separador.size());
    }
    const qsizetype p = resto.indexOf(separador);
    return p < 0 ? resto : resto.left(p);
}

int ContaOcorrencias(const QString &texto, const QString &separador)
{
    if (separador.isEmpty())
        return 0;
    int total = 0;
    // The search resumes after the whole match, so "aa" occurs twice in "aaaaa".
    for (qsizetype p = texto.indexOf(separador); p >= 0; p = texto.indexOf(separador, p + separador.size()))
        ++total;
    return total;
}

QString TiraBrancosEsquerda(const QString &texto)
{
    qsizetype i = 0;
    while (i < texto.size() && texto.at(i) == u' ')
        ++i;
    return texto.mid(i);
}

QString TiraBrancos(const QString &texto)
{
    QString r = TiraBrancosEsquerda(texto);
    qsizetype fim = r.size();
    while (fim > 0 && r.at(fim - 1) == u' ')
        --fim;
    r.truncate(fim);
    return r;
}

QString Direita(const QString &texto, int n)
{
    // L comes from the trimmed text but the slice from the untrimmed one: "abc  " has L = 3, so n
    // = 2 takes mid(1, 2) = "bc".
    const qsizetype L = Apara(texto).size();
    if (n < L)
        return n <= 0 ? QString() : texto.mid(L - n, n);
    return texto;
}

QString LimpaDocumento(const QString &texto)
{
    QString r;
    r.reserve(texto.size());
    // Spaces inside the text are kept; only the ends are trimmed.
    for (QChar c : texto)
        if (c != u'.' && c != u'-' && c != u'/' && c != u'\\')
            r.append(c);
    return Apara(r);
}

namespace {

// Accented letters and their plain letter, matched with case.
constexpr std::pair<char16_t, char16_t> kSemAcento[] = {
    {u'á', u'a'}, {u'à', u'a'}, {u'ã', u'a'}, {u'â', u'a'}, {u'ª', u'a'},
    {u'é', u'e'}, {u'è', u'e'}, {u'ê', u'e'}, {u'ë', u'e'},
    {u'í', u'i'}, {u'ì', u'i'}, {u'ï', u'i'},
    {u'ó', u'o'}, {u'ô', u'o'}, {u'ö', u'o'}, {u'õ', u'o'}, {u'ò', u'o'}, {u'º', u'o'},
    {u'ú', u'u'}, {u'ü', u'u'},
    {u'Á', u'A'}, {u'À', u'A'}, {u'Ã', u'A'}, {u'Â', u'A'},
    {u'É', u'E'}, {u'È', u'E'}, {u'Ê', u'E'},
    {u'Í', u'I'},
    {u'Ó', u'O'}, {u'Ô', u'O'}, {u'Ö', u'O'}, {u'Ò', u'O'}, {u'Õ', u'O'},
    {u'Ú', u'U'}, {u'Ü', u'U'},
    {u'ç', u'c'}, {u'Ç', u'C'},
};

constexpr std::u16string_view kViramSublinhado = u".,;+*-?!%/\\ ()";

}  // namespace

QString NomeValido(const QString &texto)
{
    QString r = texto;
    for (QChar &c : r) {
        // Punctuation is tested first, so such a character never reaches the accent table.
        if (kViramSublinhado.find(c.unicode()) != std::u16string_view::npos) {
            c = u'_';
            continue;
        }
        for (const auto &[acentuada, simples] : kSemAcento) {
            if (c.unicode() == acentuada) {
                c = QChar(simples);
                break;
            }
        }
    }
    // Each non-overlapping pass turns a run of k underscores into ceil(k/2), so two passes bring a
    // run of up to four down to one: "____" becomes "__", then "_".
    r.replace(QStringLiteral("__"), QStringLiteral("_"));
    r.replace(QStringLiteral("__"), QStringLiteral("_"));
    // Spaces have already become "_", so this trims only codes below the space.
    return Apara(r);
}

namespace {

// Letters as the mixed-case conversion sees them.
bool ehLetra(QChar c)
{
    const char16_t u = c.unicode();
    // Only these six accented letters join a word; any other accented letter ends it as a blank
    // does.
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || u == u'Â' || u == u'Ç' || u == u'Ú'
        || u == u'ã' || u == u'ç' || u == u'ú';
}

QChar maiusculaAscii(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') ? QChar(char16_t(u - 32)) : c;
}

QChar minusculaAscii(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') ? QChar(char16_t(u + 32)) : c;
}

// Every character of s mapped through f.
QString mapeiaCaracteres(QStringView s, QChar (*f)(QChar))
{
    QString r;
    r.reserve(s.size());
    for (QChar c : s)
        r.append(f(c));
    return r;
}

QString maiusculasAscii(QStringView s) { return mapeiaCaracteres(s, maiusculaAscii); }

QString minusculasAscii(QStringView s) { return mapeiaCaracteres(s, minusculaAscii); }

bool umDe(const QString &palavra, std::initializer_list<const char16_t *> lista)
{
    for (const char16_t *p : lista)
        if (palavra == QStringView(p))
            return true;
    return false;
}

// Endings of Portuguese words typed without accents, tested in this order.
constexpr std::array<std::pair<const char16_t *, const char16_t *>, 10> kTerminacoes{{
    {u"CAO", u"ção"}, {u"ZAO", u"zão"}, {u"LHAO", u"lhão"}, {u"NHAO", u"nhão"},
    {u"LHOES", u"lhões"}, {u"NHOES", u"nhões"}, {u"COES", u"ções"}, {u"ZOES", u"zões"},
    {u"SOES", u"sões"}, {u"SAO", u"são"},
}};

}  // namespace

QString MaiusculasMinusculas(const QString &texto)
{
    QString s = texto;
    if (maiusculasAscii(QStringView(s).left(4)) == QLatin1String("ACO "))
        s.replace(0, 4, QStringLiteral("Aço "));
    const qsizetype n = s.size();
    qsizetype W = 0;
    // W holds the letter count of the current word and stays 0 outside one; it is set at a word's
    // first letter and kept until the word ends.
    for (qsizetype i = 0; i < n; ++i) {
        if (!ehLetra(s.at(i))) {
            W = 0;
            continue;
        }
        if (W == 0) {
            // Count the word's letters, looking only before the text's last character.
            W = 1;
            for (qsizetype j = i + 1; j < n - 1 && ehLetra(s.at(j)); ++j)
                ++W;
            const QString palavra = maiusculasAscii(QStringView(s).mid(i, W));
            // The listed short words are lowercased whole, first letter included, so "A" and "DE"
            // become "a" and "de".
            if (W == 1 && umDe(palavra, {u"A", u"E", u"I", u"O", u"U"}))
                s[i] = minusculaAscii(s.at(i));
            else if (W == 2 && umDe(palavra, {u"DE", u"DO", u"EM", u"NO", u"MM", u"AS", u"OS", u"NA"}))
                s.replace(i, 2, minusculasAscii(QStringView(s).mid(i, 2)));
            else if (W == 3 && umDe(palavra, {u"COM", u"ATE", u"POR", u"DAS", u"MPA", u"FCK", u"SEM"}))
                s.replace(i, 3, minusculasAscii(QStringView(s).mid(i, 3)));
            else if (W == 3 && palavra == QLatin1String("ACO"))
                s.replace(i, 3, QStringLiteral("Aço"));
            else if (W == 4 && umDe(palavra, {u"PARA", u"PELA"}))
                s.replace(i, 4, minusculasAscii(QStringView(s).mid(i, 4)));
            // Apart from those words, a word's first letter keeps the case it was typed in.
            continue;
        }
        // The other letters of words of one or two letters keep their case, so "SP" stays "SP".
        if (W <= 2)
            continue;
        // Each ending and its replacement have the same length, so n and the positions stay valid;
        // in "FUNDACAO" the letter C starts "CAO", which becomes "ção".
        for (const auto &[fim, troca] : kTerminacoes) {
            const QStringView f(fim);
            if (maiusculasAscii(QStringView(s).mid(i, f.size())) == f)
                s.replace(i, f.size(), QStringView(troca).toString());
        }
        // After a replacement s[i] is already lower case; minusculaAscii changes only A to Z, so ç
        // and ã pass through unchanged.
        s[i] = minusculaAscii(s.at(i));
    }
    return s;
}

QString TrocaTexto(const QString &texto, const QString &antigo, const QString &novo)
{
    // An empty antigo would be found at every position, so the loop below would never end without
    // this return.
    if (antigo.isEmpty() || antigo == novo)
        return texto;
    QString r = texto;
    // Here a single pass is made: with antigo "a" and novo "ab", "aa" becomes "abab".
    if (novo.contains(antigo))
        return r.replace(antigo, novo);
    // Nothing before the last replacement point can hold a new occurrence
    // except the last len(antigo)-1 characters, so the search resumes there.
    qsizetype desde = 0;
    // Example: antigo "ab", novo "b", text "aaab": the match at 2 gives "aab" and the search
    // resumes at 1, finding "ab" again and giving "ab", then "b".
    for (qsizetype p = r.indexOf(antigo); p >= 0; p = r.indexOf(antigo, desde)) {
        r.replace(p, antigo.size(), novo);
        desde = qMax<qsizetype>(0, p - antigo.size() + 1);
    }
    return r;
}

bool Contem(const QString &texto, const QString &padrao)
{
    const QString t = Apara(texto);
    const QString p = Apara(padrao);
    if (p.isEmpty())
        return true;
    // Both sides are trimmed first, so padrao " b " is found in "abc".
    return t.contains(p);
}

}  // namespace kovan
