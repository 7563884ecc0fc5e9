// Sample PC packages for development, tests and demonstrations: zip archives
// of Paradox tables (the package layouts) plus Kovan.sgn, for fictional
// institutions and years, with registration data, members, bodies, accounts,
// funding, lawsuits, a RAIS report with employees, a PDF in a blob column and
// multi-line memos. Deterministic for a given seed.
#pragma once

#include "packages/LayoutsPacote.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

namespace kovan::amostras {

struct OpcoesAmostras {
    int instituicoes = 2;
    int primeira = 0;              // index of the first fictional institution (0..5)
    QList<int> anos = {2023};
    // Encrypted with the traditional zip password, like collector packages;
    // otherwise plain, like the packages this system writes ("backup mp").
    bool senha = false;
    QString textoSenha = QStringLiteral("27.816.059/0007-31");
    bool comInstituicoes = true;   // "Instituicoes.DB" in collector packages
    bool retificadora = false;     // also an amendment of the last year of each institution
    // The amendment repeats its original's generated values and differs only
    // by a few planned changes (retificacaoFiel in GeradorAmostras.cpp): two
    // registration texts, one account changed, one changed by less than half
    // a cent, one added and one removed, and one more member.
    bool retificadoraFiel = false;
    int empregados = 6;            // RAIS employees per PC
    int contasExtras = 0;          // further CONTASDEMONSTRATIVOS rows (for big tables)
    // Above 0: every list table of each PC gets this many rows and every
    // section of the PC index has something to show (AmostrasSecoes.h).
    int linhasListas = 0;
    // Statements over the whole chart that sum up and move from year to year
    // (DemonstrativosAmostra.h) instead of the short fixed list of accounts.
    bool demonstrativos = false;
    quint32 semente = 2026;
    // A PC that passes every consistency rule (AmostraLimpa.h; years up to 2016).
    bool limpa = false;
    // Called with each table's rows just before the table is written (to plant a defect).
    std::function<void(const QString &tabela, const pacote::LayoutTabela &layout, std::vector<std::vector<QVariant>> &linhas)>
        ajuste;
};

// Writes the packages into destino (created when missing) and returns their
// full paths. Throws pdx::Erro or ErroZip when a file cannot be written.
QStringList geraAmostras(const QString &destino, const OpcoesAmostras &opcoes = OpcoesAmostras());

// A CNPJ "99.999.999/9999-99" with valid check digits for the given 12 base digits.
QString cnpjComDigitos(const QString &base12);
// A CPF "999.999.999-99" with valid check digits for the given 9 base digits.
QString cpfComDigitos(const QString &base9);

}  // namespace kovan::amostras
