// The rows of a sample PC that passes every consistency rule for its year
// (up to 2016; later years ask for columns that only the main database
// holds): every flag answered, one complete row in every list a flag
// announces, bodies whose declared sizes match their members, complete
// addresses, opinions, audits and balance registration, the RAIS with as many
// employees as declared, and a balance sheet whose totals agree.
#pragma once

#include "packages/LayoutsPacote.h"

#include <QString>
#include <QVariant>
#include <vector>

namespace kovan::amostras {

struct ContextoAmostraLimpa {
    int ano = 2016;
    QString cnpj;             // the institution's CNPJ
    QString municipio;        // IBGE code of the head office's municipality
    QString uf = QStringLiteral("31");
    QString nome;             // the institution's name
    QString area;             // main area code
    int empregados = 6;
};

// Rewrites the rows of one table of the package (columns in layout order).
void limpaAmostra(const QString &tabela, const pacote::LayoutTabela &t, std::vector<std::vector<QVariant>> &linhas,
                  const ContextoAmostraLimpa &x);

// A minimal one-page PDF document (attachments of clean samples).
QByteArray pdfAmostra(const QString &titulo);

}  // namespace kovan::amostras
