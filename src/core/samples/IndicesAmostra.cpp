// The sample correction index (see IndicesAmostra.h).
#include "samples/IndicesAmostra.h"

#include "admin/CopiaBaseDados.h"
#include "packages/ArquivoZip.h"
#include "packages/PastaTrabalho.h"
#include "packages/paradox/GravadorParadox.h"

#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <cmath>
#include <map>

namespace kovan::amostras {

using namespace pacote;

namespace {

// Collects the table's fields from admin::colunasCopia and writes them in that order. Each row map
// is searched by the upper-cased field name, so the keys given here must be upper case. A field
// the map lacks is written as a null QVariant.
void gravaTabela(const QString &pasta, const QString &tabela, const std::vector<std::map<QString, QVariant>> &linhas)
{
    std::vector<pdx::Campo> campos;
    for (const admin::ColunaCopia &c : admin::colunasCopia(tabela))
        campos.push_back(c.campo);
    pdx::GravadorParadox g(QDir(pasta).filePath(tabela + QStringLiteral(".DB")), campos);
    for (const auto &valores : linhas) {
        std::vector<QVariant> linha;
        for (const pdx::Campo &c : campos) {
            const auto it = valores.find(c.nome.toUpper());
            linha.push_back(it != valores.end() ? it->second : QVariant());
        }
        g.adiciona(linha);
    }
    g.fecha();
}

}  // namespace

QString geraCopiaIndices(const QString &destino)
{
    QDir().mkpath(destino);
    // The temporary folder holds the .DB files only until compactaPasta has zipped them;
    // QTemporaryDir deletes it when the function returns or throws.
    QTemporaryDir temp;
    if (!temp.isValid())
        throw ErroZip(destino, QStringLiteral("não foi possível criar uma pasta temporária"), temp.errorString());
    const QString pasta = temp.path();

    gravaTabela(pasta, QStringLiteral("TABELA"),
                {{{QStringLiteral("IDTIPOINDICE"), kTipoIndiceCorrecao},
                  {QStringLiteral("NOME"), QStringLiteral("Índice de exemplo (fictício)")},
                  {QStringLiteral("TABELA"), kSerieIndiceAmostra},
                  {QStringLiteral("DATAINI"), QDate(1994, 7, 1)},
                  {QStringLiteral("DATAFIN"), QDate(2099, 12, 31)}}});
    std::vector<std::map<QString, QVariant>> valores;
    int id = 0;
    // One row per month from July 1994 to December 2024 inclusive: six months of 1994 plus 360 of
    // 1995 to 2024, 366 rows, IDINDICE 1 to 366.
    for (QDate d(1994, 7, 1); d <= QDate(2024, 12, 1); d = d.addMonths(1)) {
        // The power uses id before the increment below, so July 1994 (IDINDICE 1) gets 1.005^0 =
        // 1.0 and the next month 1.005. The third gets 1.010025, already exact at the six decimals
        // kept by the rounding.
        const double valor = std::round(std::pow(1.005, id) * 1e6) / 1e6;
        valores.push_back({{QStringLiteral("IDINDICE"), ++id},
                           {QStringLiteral("DATA"), d},
                           {QStringLiteral("VALOR"), valor},
                           {QStringLiteral("TABELA"), kSerieIndiceAmostra}});
    }
    gravaTabela(pasta, QStringLiteral("CORRECAO"), valores);

    // The file name is fixed, so every call for the same destino targets the same file; an earlier
    // copy there is deleted before the folder is zipped.
    const QString arquivo = QDir(destino).filePath(QStringLiteral("Base de Dados 2025-01-01-00.00.dpc"));
    QFile::remove(arquivo);
    compactaPasta(pasta, arquivo);
    return arquivo;
}

}  // namespace kovan::amostras
