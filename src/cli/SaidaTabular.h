// Rows of a command printed in the formats every listing command offers:
// an aligned table for a terminal, CSV (";" separated, a header line of
// column names, plain numbers with "." and full precision) or JSON (an array
// of objects, numbers as numbers, empty values as null). Also the shared
// handling of --formato and of a command's unexpected failures.
#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <QVariant>

#include <functional>
#include <vector>

namespace kovan::cli {

enum class FormatoSaida { Tabela, Csv, Json };

struct ColunaSaida {
    QString nome;
    bool numero = false;  // plain number; right-aligned in the table
};

// Takes "--formato tabela|csv|json" (tabela when absent). On an unknown value
// prints the reason and the usage line to err and returns false.
bool takeFormato(QStringList &args, FormatoSaida *formato, QTextStream &err, const char *uso);

// A number as plain text with "." and full precision (never an exponent);
// empty for a null or invalid value.
QString numeroPlano(const QVariant &v);

// The rows in the chosen format; every row has one value per column. Lines end
// with "\n". The table shows control characters as blanks.
QString formataSaida(const std::vector<ColunaSaida> &colunas, const std::vector<QVariantList> &linhas,
                     FormatoSaida formato);

// Runs a command's work; a database or other error is printed as
// "<contexto>: <reason>" and gives exit status 1.
int executaComTratamento(QTextStream &err, const QString &contexto, const std::function<int()> &trabalho);

}  // namespace kovan::cli
