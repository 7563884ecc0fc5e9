// Splitting pasted text and inserting its rows in one transaction.
#include "output/ColagemLinhas.h"

#include "data/Usuarios.h"
#include "data/dataset/FormatoCampo.h"
#include "output/AnaliseSql.h"

#include <QDate>
#include <QDateTime>

namespace kovan {

// Walks the text once, building the current row in atual and the current cell in celula; a tab
// closes the cell, a line break closes the row through fechaLinha, and whatever is still pending
// at the end closes one last row.
std::vector<LinhaColada> divideTextoColado(const QString &texto)
{
    std::vector<LinhaColada> linhas;
    LinhaColada atual;
    QString celula;
    // numero counts every line break outside quotes, blank lines included, so a skipped line still
    // uses up its number: "a\n\nb" gives rows 1 and 3. A break inside a quoted cell does not
    // count.
    int numero = 1;
    atual.numero = 1;
    bool noInicioDaCelula = true;
    // Closes the pending cell into the row and keeps the row only when some cell has more than
    // spaces, then starts the next row with the next number, at the start of a cell.
    auto fechaLinha = [&]() {
        atual.celulas << celula;
        celula.clear();
        bool vazia = true;
        for (const QString &c : std::as_const(atual.celulas))
            vazia = vazia && c.trimmed().isEmpty();
        if (!vazia)
            linhas.push_back(atual);
        atual = LinhaColada{++numero, {}};
        noInicioDaCelula = true;
    };
    const qsizetype n = texto.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = texto[i];
        if (noInicioDaCelula && c == u'"') {
            // A quoted cell: up to the quote not doubled.
            qsizetype j = i + 1;
            QString valor;
            bool fechada = false;
            while (j < n) {
                if (texto[j] == u'"') {
                    if (j + 1 < n && texto[j + 1] == u'"') {
                        valor += u'"';
                        j += 2;
                        continue;
                    }
                    fechada = true;
                    break;
                }
                valor += texto[j++];
            }
            if (fechada) {
                celula += valor;
                // j is on the closing quote and the loop's ++i moves past it; anything after it,
                // up to the next tab or break, is appended to the same cell, so "a""b"x gives
                // a"bx. A quote in the middle of a cell is plain text.
                i = j;
                noInicioDaCelula = false;
                continue;
            }
            // An opening quote never closed is an ordinary character.
        }
        noInicioDaCelula = false;
        if (c == u'\t') {
            atual.celulas << celula;
            celula.clear();
            noInicioDaCelula = true;
        } else if (c == u'\r' || c == u'\n') {
            // CR LF is one break: the LF is skipped so it does not close a second, blank row and
            // push the numbering one further.
            if (c == u'\r' && i + 1 < n && texto[i + 1] == u'\n')
                ++i;
            fechaLinha();
        } else {
            celula += c;
        }
    }
    // Text without a final line break still closes its last row; a trailing break leaves nothing
    // pending, so no extra row is made.
    if (!celula.isEmpty() || !atual.celulas.isEmpty())
        fechaLinha();
    return linhas;
}

bool valorColado(const QString &celula, TipoCampo tipo, QVariant *valor, QString *motivo)
{
    // Only the emptiness test, the numbers and the dates use the trimmed text; a text column
    // receives the cell as pasted, spaces included.
    const QString t = celula.trimmed();
    *valor = QVariant();
    if (t.isEmpty())
        return true;
    switch (tipo) {
    case TipoCampo::Inteiro:
    case TipoCampo::Real: {
        const QVariant v = numeroDigitado(t, tipo);
        if (!v.isValid()) {
            *motivo = QStringLiteral("\"%1\" não é um número%2").arg(t, tipo == TipoCampo::Inteiro
                                                                            ? QStringLiteral(" inteiro")
                                                                            : QString());
            return false;
        }
        *valor = v;
        return true;
    }
    case TipoCampo::Data: {
        // The formats are tried in order and the first that parses wins: "5/3/2024" fails the
        // first and passes "d/M/yyyy". A date without a time gives midnight of that day.
        for (const char *formato : {"dd/MM/yyyy", "d/M/yyyy", "yyyy-MM-dd", "dd/MM/yyyy hh:mm:ss", "dd/MM/yyyy hh:mm"}) {
            const QDateTime d = QDateTime::fromString(t, QString::fromLatin1(formato));
            if (d.isValid()) {
                *valor = d;
                return true;
            }
        }
        *motivo = QStringLiteral("\"%1\" não é uma data (dd/mm/aaaa)").arg(t);
        return false;
    }
    case TipoCampo::Binario:
        *motivo = QStringLiteral("a coluna não recebe texto");
        return false;
    default:
        *valor = celula;
        return true;
    }
}

ResultadoColagem colaLinhas(db::Attachment &att, const QString &tabela, const std::vector<ColunaColagem> &colunas,
                            const std::vector<LinhaColada> &linhas, int nivelUsuario)
{
    ResultadoColagem r;
    // These checks run before any database access, in this order, so the message names the first
    // problem met; an empty row list is only checked after the names.
    if (nivelUsuario < usuarios::kNivelAdministrador) {
        r.mensagem = QStringLiteral("Somente o administrador pode incluir registros colados.");
        return r;
    }
    if (colunas.empty()) {
        r.mensagem = QStringLiteral("Nenhuma coluna foi selecionada para a colagem.");
        return r;
    }
    if (!nomeSqlValido(tabela)) {
        r.mensagem = QStringLiteral("Não foi possível identificar a tabela em que os registros seriam incluídos.");
        return r;
    }
    QStringList nomes, parametros;
    for (size_t i = 0; i < colunas.size(); ++i) {
        if (!nomeSqlValido(colunas[i].nome)) {
            r.mensagem = QStringLiteral("Nome de coluna inválido: %1").arg(colunas[i].nome);
            return r;
        }
        nomes << colunas[i].nome;
        // Parameters are named by position, :C0, :C1 and so on; only names that pass nomeSqlValido
        // are put into the statement text.
        parametros << QStringLiteral(":C%1").arg(i);
    }
    if (linhas.empty()) {
        r.mensagem = QStringLiteral("Não há registros para colar.");
        return r;
    }
    // For table T and columns A, B: "insert into T (A, B) values (:C0, :C1)", prepared once and
    // run once per row.
    const QString sql = QStringLiteral("insert into %1 (%2) values (%3)")
                            .arg(tabela, nomes.join(QStringLiteral(", ")), parametros.join(QStringLiteral(", ")));
    int linhaAtual = 0;
    try {
        db::Transaction tr(att);
        db::Statement st(att, sql, &tr);
        for (const LinhaColada &l : linhas) {
            linhaAtual = l.numero;
            // Bindings are cleared so that no value from the previous row carries over.
            st.clearBindings();
            for (size_t i = 0; i < colunas.size(); ++i) {
                // A row with fewer cells than columns gets empty text for the missing ones, which
                // valorColado turns into null.
                const QString celula = int(i) < l.celulas.size() ? l.celulas[qsizetype(i)] : QString();
                QVariant v;
                QString motivo;
                if (!valorColado(celula, colunas[i].tipo, &v, &motivo)) {
                    r.mensagem = QStringLiteral("Linha %1, coluna %2: %3. Nenhum registro foi incluído.")
                                     .arg(l.numero)
                                     .arg(colunas[i].nome, motivo);
                    return r;  // the transaction rolls back
                }
                st.bind(QStringLiteral("C%1").arg(i), v);
            }
            st.run(&tr);
        }
        tr.commit();
    } catch (const db::Error &e) {
        // linhaAtual is still 0 when opening the transaction or preparing the statement throws, so
        // that message names no line.
        r.mensagem = linhaAtual > 0 ? QStringLiteral("Linha %1 recusada pelo banco de dados: %2\nNenhum registro foi incluído.")
                                          .arg(linhaAtual)
                                          .arg(e.message())
                                    : QStringLiteral("Não foi possível colar os registros: %1").arg(e.message());
        return r;
    }
    r.ok = true;
    r.incluidos = int(linhas.size());
    r.mensagem = r.incluidos == 1 ? QStringLiteral("1 registro incluído.")
                                  : QStringLiteral("%1 registros incluídos.").arg(r.incluidos);
    return r;
}

}  // namespace kovan
