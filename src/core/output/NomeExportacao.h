// File names of exported lists: the base name a caller gives (often taken from
// data, such as an institution's or a statement's name) made safe for a file
// name, the default name with today's date, and the swap of the extension when
// the user changes the kind of file.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace kovan {

enum class FormatoExportacao { Excel, Csv };

// The base name without the characters a file name cannot hold
// (/ \ : * ? " < > | and control characters), trimmed, without a trailing
// ".xls"/".xlsx"/".csv"; "Tabela" when nothing is left.
QString nomeBaseExportacao(const QString &base);

// base + " (dd-MM-yyyy)" + ".xlsx" or ".csv", with the base made safe.
QString nomeArquivoExportacao(const QString &base, const QDate &data, FormatoExportacao formato);

// ".xlsx" or ".csv".
QString extensaoExportacao(FormatoExportacao formato);

// The name with the text after its last "." replaced by the extension's (the
// extension is appended when the name has no "."; an empty name stays empty).
QString trocaExtensao(const QString &nome, FormatoExportacao formato);

// The name a PC's list or statement gives its export: the parts joined by the
// separator ("Ações Judiciais 2023 Fundação Exemplo"; RAIS joins with "-"),
// trimmed, without the characters " $ & * / : < > ? @ \ and made safe as above.
QString nomeExportacaoSecao(const QStringList &partes, const QString &separador = QStringLiteral(" "));

}  // namespace kovan
