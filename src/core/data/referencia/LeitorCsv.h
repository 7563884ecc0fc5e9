// Reader of the reference data files (data/*.csv): UTF-8 text, ';' between fields,
// a header line with the column names, '"' around fields that hold ';', '"' or line
// breaks (a '"' inside is doubled). An empty unquoted field is NULL; a quoted empty
// field ("") is an empty text. Lines end in LF or CR LF; line breaks inside quoted
// fields are kept as written.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <stdexcept>
#include <vector>

namespace kovan::referencia {

// A malformed file, with the file name and line in the message (Portuguese).
class ErroCsv : public std::runtime_error {
public:
    explicit ErroCsv(const QString &mensagem);
    QString mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

struct TabelaCsv {
    QString nome;                              // the file's name without ".csv": the table's name
    QStringList colunas;                       // header, as written
    std::vector<std::vector<QVariant>> linhas; // each field a QString, or an invalid QVariant for NULL
    std::vector<int> linhasArquivo;            // line of the file where each row begins (1-based)
};

// Parses the text of one file. Throws ErroCsv for an empty file or header, an
// unterminated quote, text after a closing quote, a quote inside an unquoted field,
// a row whose field count differs from the header's, or a repeated column name.
TabelaCsv leCsv(const QString &texto, const QString &nome);

}  // namespace kovan::referencia
