// Token-level reading of the query generator's statements.
#include "output/AnaliseSql.h"

#include <QRegularExpression>
#include <vector>

namespace kovan {

namespace {

struct Token {
    // texto holds names upper-cased; literals, numbers and symbols are kept as typed. original is
    // filled only for names and stays empty for other tokens.
    enum Tipo { Nome, Literal, Numero, Simbolo } tipo;
    QString texto;  // names in upper case
    // nivel is 0 outside all parentheses; the checks below use it to limit words to the top level.
    int nivel;      // parentheses open before it
    QString original = {};  // as typed
};

bool letra(QChar c)
{
    // ASCII letters, underscore and dollar sign only; any other letter becomes a one-character
    // symbol.
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_' || c == u'$';
}

bool digito(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The tokens of a statement; an unterminated literal or comment ends the text.
std::vector<Token> tokens(const QString &s)
{
    std::vector<Token> t;
    int nivel = 0;
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == u'-' && i + 1 < n && s[i + 1] == u'-') {
            // A "--" comment runs to the end of its line and produces no token.
            while (i < n && s[i] != u'\n' && s[i] != u'\r')
                ++i;
        } else if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
            const qsizetype fim = s.indexOf(QStringLiteral("*/"), i + 2);
            i = fim < 0 ? n : fim + 2;
        } else if (c == u'\'' || c == u'"') {
            // Dialect 1: both quotes delimit texts; a doubled quote stays inside.
            qsizetype j = i + 1;
            // For example, 'it''s' stays one literal because the doubled quote is skipped. If no
            // closing quote is found, j reaches n, the literal takes the rest, and i moves past
            // the end.
            while (j < n) {
                if (s[j] == c) {
                    if (j + 1 < n && s[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            t.push_back({Token::Literal, s.mid(i, j - i + 1), nivel});
            i = j + 1;
        } else if (letra(c)) {
            qsizetype j = i;
            while (j < n && (letra(s[j]) || digito(s[j])))
                ++j;
            // The upper-cased text is used for keyword tests; the original spelling is kept so a
            // table name can be returned as typed.
            t.push_back({Token::Nome, s.mid(i, j - i).toUpper(), nivel, s.mid(i, j - i)});
            i = j;
        } else if (digito(c)) {
            qsizetype j = i;
            // Digits and points only, so "1.2.3" is one token and an exponent is not part of it.
            while (j < n && (digito(s[j]) || s[j] == u'.'))
                ++j;
            t.push_back({Token::Numero, s.mid(i, j - i), nivel});
            i = j;
        } else {
            // ")" takes the level after it closes, so both parentheses carry the outer level: in
            // "(a)", "(" and ")" are at 0 and a is at 1. A stray ")" cannot push the level below
            // 0.
            if (c == u')')
                nivel = std::max(0, nivel - 1);
            t.push_back({Token::Simbolo, QString(c), nivel});
            if (c == u'(')
                ++nivel;
            ++i;
        }
    }
    return t;
}

bool eh(const Token &t, const char *palavra)
{
    return t.tipo == Token::Nome && t.texto == QLatin1String(palavra);
}

bool ehSimbolo(const Token &t, char16_t c)
{
    return t.tipo == Token::Simbolo && t.texto.size() == 1 && t.texto[0] == c;
}

// Words that end the FROM clause.
bool fimDoFrom(const Token &t)
{
    static const char *const palavras[] = {"WHERE", "GROUP", "HAVING", "ORDER", "PLAN", "ROWS", "FOR", "UNION"};
    for (const char *p : palavras)
        if (eh(t, p))
            return true;
    return false;
}

}  // namespace

// Returns an empty string when the statement is accepted, or the message to show. Comments and
// spacing never count, because the tokenizer skips them.
QString recusaLeitura(const QString &sql)
{
    const std::vector<Token> t = tokens(sql);
    if (t.empty())
        return QStringLiteral("Digite a consulta (uma instrução Select).");
    size_t fim = t.size();
    // "SELECT 1;;" is accepted, while "SELECT 1; SELECT 2" is refused by the loop below.
    while (fim > 0 && ehSimbolo(t[fim - 1], u';'))
        --fim;  // a closing ";" is allowed
    for (size_t i = 0; i < fim; ++i)
        if (ehSimbolo(t[i], u';'))
            return QStringLiteral("A consulta deve ter uma única instrução Select.");
    // The message quotes the first word upper-cased, not as typed.
    if (!eh(t.front(), "SELECT"))
        return QStringLiteral("Somente consultas (Select) podem ser executadas. A instrução \"%1\" não é permitida.")
            .arg(t.front().texto);
    for (size_t i = 0; i < fim; ++i) {
        // INTO is refused only outside parentheses.
        if (eh(t[i], "INTO") && t[i].nivel == 0)
            return QStringLiteral("Somente consultas (Select) podem ser executadas. A instrução \"INTO\" não é permitida.");
        // FOR directly followed by UPDATE is refused at any depth.
        if (eh(t[i], "FOR") && i + 1 < fim && eh(t[i + 1], "UPDATE"))
            return QStringLiteral("Somente consultas (Select) podem ser executadas. \"FOR UPDATE\" não é permitido.");
    }
    return QString();
}

// Returns the table name as typed, or an empty string with the reason in erro when erro is given.
// On success erro is cleared.
QString tabelaDaConsulta(const QString &sql, QString *erro)
{
    auto falha = [erro](const QString &motivo) {
        if (erro)
            *erro = motivo;
        return QString();
    };
    const std::vector<Token> t = tokens(sql);
    size_t i = 0;
    // Only a FROM outside parentheses counts, so the FROM of a subquery is skipped.
    while (i < t.size() && !(eh(t[i], "FROM") && t[i].nivel == 0))
        ++i;
    if (i + 1 >= t.size())
        return falha(QStringLiteral("A consulta não indica a tabela (cláusula From)."));
    const Token &nome = t[i + 1];
    if (nome.tipo != Token::Nome || !nomeSqlValido(nome.texto))
        return falha(QStringLiteral("A consulta não lê uma tabela (cláusula From)."));
    // From the table name up to the first clause word, a top-level JOIN, comma or UNION means more
    // than one table. An alias, as in "FROM T a WHERE", is allowed.
    for (size_t j = i + 2; j < t.size(); ++j) {
        if (t[j].nivel != 0)
            continue;
        if (eh(t[j], "UNION") || eh(t[j], "JOIN") || ehSimbolo(t[j], u','))
            return falha(QStringLiteral("A consulta lê mais de uma tabela; não é possível colar registros nela."));
        if (fimDoFrom(t[j]))
            break;
    }
    // The first loop stops at WHERE and similar words, so this second pass still refuses a
    // top-level UNION that comes after such a clause.
    for (size_t j = i + 2; j < t.size(); ++j)
        if (eh(t[j], "UNION") && t[j].nivel == 0)
            return falha(QStringLiteral("A consulta lê mais de uma tabela; não é possível colar registros nela."));
    if (erro)
        erro->clear();
    return nome.original;
}

bool nomeSqlValido(const QString &nome)
{
    // The first character must be a letter or underscore; then up to 62 letters, digits,
    // underscores or dollar signs, so 63 characters at most. A name such as "$T", which the
    // tokenizer reads as a name, fails here.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]{0,62}$"));
    return re.match(nome).hasMatch();
}

}  // namespace kovan
