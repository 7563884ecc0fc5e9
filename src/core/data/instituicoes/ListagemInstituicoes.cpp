// Text listings of the institution list (aligned table and CSV).
#include "data/instituicoes/ListagemInstituicoes.h"

#include "data/dataset/FormatoCampo.h"

#include <QStringList>
#include <algorithm>
#include <vector>

namespace kovan {

namespace {

// Blanks instead of control characters (line breaks, tabs, escapes).
QString semControle(const QString &texto)
{
    // Works on a copy and replaces each character of category Other_Control in place, one for one,
    // so the text keeps its length; line breaks, tabs and escape characters all become blanks.
    QString r = texto;
    for (QChar &c : r)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    return r;
}

// Columns a text takes on a terminal: one per character, none for combining marks.
qsizetype largura(const QString &texto)
{
    // Counts UTF-16 units but skips combining marks and the low half of each surrogate pair, so
    // "e" followed by a combining accent counts as 1 and a character outside the BMP counts as 1.
    qsizetype n = 0;
    for (QChar c : texto)
        if (!c.isMark() && !c.isLowSurrogate())
            ++n;
    return n;
}

// Integer and real fields are always numeric. Any other field counts as numeric only when it has a
// display format containing no 'd' or 'y' in any case: "#,##0.00" aligns right, while "dd/mm/yyyy"
// aligns left like plain text.
bool numerico(const Campo &c)
{
    if (c.tipo == TipoCampo::Inteiro || c.tipo == TipoCampo::Real)
        return true;
    return !c.formato.isEmpty() && !c.formato.contains(QLatin1Char('d'), Qt::CaseInsensitive)
           && !c.formato.contains(QLatin1Char('y'), Qt::CaseInsensitive);
}

// Pads to `ate` terminal columns as measured by largura, not by size(). Example: "42" to 5,
// right-aligned, gives "   42". std::max keeps the blank count at zero when the text is already
// that wide.
QString preenche(const QString &texto, qsizetype ate, bool direita)
{
    const QString brancos(std::max<qsizetype>(0, ate - largura(texto)), QLatin1Char(' '));
    return direita ? brancos + texto : texto + brancos;
}

// Drops the padding that a left-aligned last column leaves at the line's end. A line of blanks
// only becomes empty.
QString semBrancosNoFim(QString linha)
{
    while (linha.endsWith(QLatin1Char(' ')))
        linha.chop(1);
    return linha;
}

}  // namespace

// Surrounding blanks and case are ignored, so " CSV " is accepted. *formato is written only on
// success and is left untouched when the function returns false.
bool formatoListagemDeTexto(const QString &texto, FormatoListagem *formato)
{
    const QString t = texto.trimmed().toLower();
    if (t == QLatin1String("tabela"))
        *formato = FormatoListagem::Tabela;
    else if (t == QLatin1String("csv"))
        *formato = FormatoListagem::Csv;
    else
        return false;
    return true;
}

QString textoCelula(const DataSet &ds, int linha, int campo)
{
    // The mask is applied to the dataset's display text for the cell, so grid and listing show the
    // same value.
    return aplicaMascara(ds.campo(campo).mascara, ds.texto(linha, campo));
}

QString campoCsv(const QString &texto)
{
    // An empty text is never quoted. Examples: a;b becomes "a;b", say "hi" becomes "say ""hi""",
    // and " x" becomes " x" in quotes, because a blank at either end would be lost by a reader
    // that trims.
    const bool aspas = texto.contains(QLatin1Char(';')) || texto.contains(QLatin1Char('"'))
                       || texto.contains(QLatin1Char('\n')) || texto.contains(QLatin1Char('\r'))
                       || (!texto.isEmpty() && (texto.front().isSpace() || texto.back().isSpace()));
    if (!aspas)
        return texto;
    QString r = texto;
    r.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + r + QLatin1Char('"');
}

void escreveListagem(const DataSet &ds, FormatoListagem formato, const std::function<void(const QString &)> &linha)
{
    // Only visible fields are listed, in the order camposVisiveis gives. Titles and cells below
    // use the same list, so each row has exactly as many values as there are titles.
    const std::vector<int> campos = ds.camposVisiveis();
    // Captions carry leading blanks to widen grid columns; the text needs none.
    QStringList titulos;
    for (int c : campos)
        titulos << ds.campo(c).tituloOuNome().trimmed();
    // Builds one row's cell texts on demand. Neither format keeps the rows, so memory stays at one
    // row.
    auto valores = [&](int l) {
        QStringList v;
        for (int c : campos)
            v << textoCelula(ds, l, c);
        return v;
    };

    // CSV takes a single pass: a header line, then one line per row, joined by ";" with no
    // padding. Control characters are not blanked here; quoting keeps line breaks inside the
    // field.
    if (formato == FormatoListagem::Csv) {
        auto escreve = [&](const QStringList &v) {
            QStringList partes;
            for (const QString &t : v)
                partes << campoCsv(t);
            linha(partes.join(QLatin1Char(';')) + QLatin1Char('\n'));
        };
        escreve(titulos);
        for (int l = 0; l < ds.quantidade(); ++l)
            escreve(valores(l));
        return;
    }

    // Two passes over the rows: the widths first, then each line as it is made,
    // so that no more than one row's texts are held at a time.
    std::vector<qsizetype> larguras(campos.size(), 0);
    // Widths are measured on the control-stripped text, the same text escreve prints, so measured
    // and printed widths agree.
    auto mede = [&](const QStringList &v) {
        for (size_t i = 0; i < campos.size(); ++i)
            larguras[i] = std::max(larguras[i], largura(semControle(v[qsizetype(i)])));
    };
    // Measuring the titles too makes every column at least as wide as its caption.
    mede(titulos);
    for (int l = 0; l < ds.quantidade(); ++l)
        mede(valores(l));
    // Alignment is decided once per column from the field, not per value.
    std::vector<bool> direita(campos.size());
    for (size_t i = 0; i < campos.size(); ++i)
        direita[i] = numerico(ds.campo(campos[i]));
    const QString separador = QStringLiteral("  ");
    auto escreve = [&](const QStringList &v) {
        QStringList partes;
        for (size_t i = 0; i < campos.size(); ++i)
            partes << preenche(semControle(v[qsizetype(i)]), larguras[i], direita[i]);
        // Only the end of the joined line is trimmed; blanks inside it keep the later columns
        // aligned.
        linha(semBrancosNoFim(partes.join(separador)) + QLatin1Char('\n'));
    };
    escreve(titulos);
    // The dash line uses the full width of each column and is not trimmed. Widths 4 and 3 give
    // "----  ---".
    QStringList tracos;
    for (qsizetype w : larguras)
        tracos << QString(w, QLatin1Char('-'));
    linha(tracos.join(separador) + QLatin1Char('\n'));
    for (int l = 0; l < ds.quantidade(); ++l)
        escreve(valores(l));
}

QString listagem(const DataSet &ds, FormatoListagem formato)
{
    QString saida;
    // Collects every line into one string; escreveListagem does all the work.
    escreveListagem(ds, formato, [&saida](const QString &linha) { saida += linha; });
    return saida;
}

}  // namespace kovan
