// Table, CSV and JSON output of the listing commands (see SaidaTabular.h).
#include "SaidaTabular.h"

#include "CliCommand.h"

#include "data/Database.h"
#include "data/instituicoes/ListagemInstituicoes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <algorithm>

namespace kovan::cli {

// Absent or blank --formato means tabela; the value is trimmed and compared case-insensitively,
// and the error echoes the text as typed.
bool takeFormato(QStringList &args, FormatoSaida *formato, QTextStream &err, const char *uso)
{
    const QString texto = takeOption(args, QStringLiteral("formato"));
    const QString f = texto.trimmed().toLower();
    if (f.isEmpty() || f == QLatin1String("tabela"))
        *formato = FormatoSaida::Tabela;
    else if (f == QLatin1String("csv"))
        *formato = FormatoSaida::Csv;
    else if (f == QLatin1String("json"))
        *formato = FormatoSaida::Json;
    else {
        err << "Formato inválido: " << texto << ". Use tabela, csv ou json.\n" << uso;
        return false;
    }
    return true;
}

QString numeroPlano(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QString();
    // 'f' with FloatingPointShortest gives the fewest digits that read back to the same double and
    // never an exponent: 1234.5 gives "1234.5" and 1e20 gives "100000000000000000000". A
    // non-numeric value converts to 0 and prints "0".
    return QString::number(v.toDouble(), 'f', QLocale::FloatingPointShortest);
}

namespace {

QString texto(const ColunaSaida &c, const QVariant &v)
{
    return c.numero ? numeroPlano(v) : v.toString();
}

QString semControle(QString s)
{
    for (QChar &ch : s)
        if (ch.category() == QChar::Other_Control)
            ch = QLatin1Char(' ');
    return s;
}

// Header and rows are all converted to text first, so the column widths also take the header names
// into account.
QString tabela(const std::vector<ColunaSaida> &colunas, const std::vector<QVariantList> &linhas)
{
    std::vector<QStringList> textos;
    QStringList cabecalho;
    for (const ColunaSaida &c : colunas)
        cabecalho << c.nome;
    textos.push_back(cabecalho);
    for (const QVariantList &l : linhas) {
        QStringList t;
        // value() gives an invalid QVariant past the row's end, so a short row prints empty cells.
        for (size_t i = 0; i < colunas.size(); ++i)
            t << semControle(texto(colunas[i], l.value(int(i))));
        textos.push_back(t);
    }
    std::vector<int> larguras(colunas.size(), 0);
    for (const QStringList &t : textos)
        for (int i = 0; i < t.size(); ++i)
            larguras[size_t(i)] = std::max(larguras[size_t(i)], int(t[i].size()));
    QString r;
    for (const QStringList &t : textos) {
        QString linha;
        for (int i = 0; i < t.size(); ++i) {
            if (i)
                linha += QStringLiteral("  ");
            // Numeric columns, their header included, are right-aligned; the others are
            // left-aligned; columns are separated by two spaces.
            linha += colunas[size_t(i)].numero ? t[i].rightJustified(larguras[size_t(i)])
                                               : t[i].leftJustified(larguras[size_t(i)]);
        }
        // Padding from a left-aligned last column is removed, so lines carry no trailing blanks.
        while (linha.endsWith(QLatin1Char(' ')))
            linha.chop(1);
        r += linha + QLatin1Char('\n');
    }
    return r;
}

QString csv(const std::vector<ColunaSaida> &colunas, const std::vector<QVariantList> &linhas)
{
    QStringList cabecalho;
    for (const ColunaSaida &c : colunas)
        cabecalho << campoCsv(c.nome);
    QString r = cabecalho.join(QLatin1Char(';')) + QLatin1Char('\n');
    for (const QVariantList &l : linhas) {
        QStringList t;
        for (size_t i = 0; i < colunas.size(); ++i)
            t << (colunas[i].numero ? numeroPlano(l.value(int(i))) : campoCsv(l.value(int(i)).toString()));
        r += t.join(QLatin1Char(';')) + QLatin1Char('\n');
    }
    return r;
}

QString json(const std::vector<ColunaSaida> &colunas, const std::vector<QVariantList> &linhas)
{
    QJsonArray a;
    for (const QVariantList &l : linhas) {
        QJsonObject o;
        for (size_t i = 0; i < colunas.size(); ++i) {
            const QVariant v = l.value(int(i));
            // A null text value becomes "" rather than null; only numeric columns can hold JSON
            // null.
            if (!colunas[i].numero)
                o.insert(colunas[i].nome, v.toString());
            else
                o.insert(colunas[i].nome, v.isNull() || !v.isValid() ? QJsonValue() : QJsonValue(v.toDouble()));
        }
        a.append(o);
    }
    // QJsonObject keeps its keys sorted, so object members follow name order, not column order,
    // and columns that share a name collapse into one member.
    return QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Indented));
}

}  // namespace

QString formataSaida(const std::vector<ColunaSaida> &colunas, const std::vector<QVariantList> &linhas,
                     FormatoSaida formato)
{
    // No default case: any value not listed also gets the table.
    switch (formato) {
    case FormatoSaida::Csv: return csv(colunas, linhas);
    case FormatoSaida::Json: return json(colunas, linhas);
    case FormatoSaida::Tabela: break;
    }
    return tabela(colunas, linhas);
}

int executaComTratamento(QTextStream &err, const QString &contexto, const std::function<int()> &trabalho)
{
    // db::Error is caught first so its message() is printed; exceptions of any other kind are not
    // caught here.
    try {
        return trabalho();
    } catch (const kovan::db::Error &e) {
        err << contexto << ": " << e.message() << "\n";
    } catch (const std::exception &e) {
        err << contexto << ": " << e.what() << "\n";
    }
    return 1;
}

}  // namespace kovan::cli
