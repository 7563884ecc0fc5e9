// Sample PCs that fill every section (see AmostrasSecoes.h).
#include "samples/AmostrasSecoes.h"

#include <QDate>
#include <map>

namespace kovan::amostras {

using namespace pacote;

namespace {

using Valores = std::map<QString, QVariant>;

// Writes each value into the column of the same name. Names the layout lacks, and indices past the
// end of the row, are skipped, so one value map serves tables with different columns.
void aplica(const LayoutTabela &t, LinhaAmostra &linha, const Valores &v)
{
    for (const auto &[coluna, valor] : v) {
        const int i = t.indice(coluna);
        if (i >= 0 && size_t(i) < linha.size())
            linha[size_t(i)] = valor;
    }
}

// The list tables that completaParaSecoes sizes to linhasListas rows.
const char *const kListas[] = {"FINANCIAMENTOAUXILIOS", "FINANCIAMENTOCONTRATOS", "FINANCIAMENTOCONVENIO",
                               "FINANCIAMENTOGESTAO", "FINANCIAMENTOPARCERIA", "FINANCIAMENTOSUBVENCOES",
                               "FINANCIAMENTOFOMENTO", "FINANCIAMENTOACORCOLAB", "FINANCIAMENTOCOLABORACAO",
                               "OUTRASACOESJUDICIAIS", "OUTRASACOESJUDICIAIS2", "OUTRASDOACOES", "OUTRASDOACOESREC",
                               "OUTRASEXPORTACOES", "OUTRASIMPORTACOES", "OUTRASMANTENEDORES", "OUTROSENDERECOS",
                               "OUTROSIMOVEIS", "DADOSREGISTROS"};

// The twelve monthly pay columns of a RAIS row. Index m is month m + 1.
const char *const kMesesRais[] = {"SALJANEIRO", "SALFEVEREIRO", "SALMARCO",    "SALABRIL",   "SALMAIO",     "SALJUNHO",
                                  "SALJULHO",   "SALAGOSTO",    "SALSETEMBRO", "SALOUTUBRO", "SALNOVEMBRO", "SALDEZEMBRO"};

bool ehLista(const QString &tabela)
{
    for (const char *l : kListas)
        if (tabela == QLatin1String(l))
            return true;
    return false;
}

}  // namespace

void completaParaSecoes(const QString &tabela, const LayoutTabela &t, std::vector<LinhaAmostra> &linhas,
                        int linhasListas, int ano, const std::function<LinhaAmostra()> &novaLinha,
                        const std::function<QByteArray(const QString &)> &pdf)
{
    // A linhasListas of 0 or less leaves every table untouched, lists and single-row tables alike.
    if (linhasListas <= 0)
        return;
    if (ehLista(tabela)) {
        // Lists are cut, or padded with novaLinha, to exactly linhasListas rows. Columns not named
        // in v keep their values.
        linhas.resize(std::min(linhas.size(), size_t(linhasListas)));
        while (linhas.size() < size_t(linhasListas))
            linhas.push_back(novaLinha());
        for (size_t i = 0; i < linhas.size(); ++i) {
            // Row i is worth 1000·(i + 1) + 0.5. Row 0 gets 1000.5, half of it (500.25) as
            // received and a quarter (250.125) as applied, and its market value is twice the book
            // value.
            const double valor = 1000.0 * double(i + 1) + 0.5;
            Valores v = {{"VALOR", valor}, {"RECEBIDONOANO", valor / 2}, {"VALORRECEBIDO", valor / 2},
                         {"VALORAPLICADO", valor / 4}, {"APLICADONOANO", valor / 4}, {"CONTRAPARTIDA", 10.0},
                         {"CONTRAPARTIDAINSTITUICAO", 10.0}, {"VALORCONTABIL", valor}, {"VALORMERCADO", 2 * valor},
                         {"DATA", QDate(ano, 1 + int(i % 12), 10)}, {"DATAINICIO", QDate(ano, 1, 1)},
                         {"DATAFIM", QDate(ano + 1, 12, 31)}};
            if (tabela.startsWith(QLatin1String("OUTRASACOESJUDICIAIS"))) {
                // RISCO cycles 1, 2, 3, 4, 1…, so with four or more rows every risk appears.
                v["RISCO"] = qint64(1 + i % 4);  // 4 is no class: counted only in the overall total
                v["DATA_AUTUACAO"] = QDate(ano - 1, 1 + int(i % 12), 5);
                v["UF"] = QStringLiteral("31");
                v["VARA"] = QStringLiteral("%1ª Vara Cível").arg(1 + i % 9);
            } else if (tabela == QLatin1String("OUTRASIMPORTACOES")) {
                // A zero and a negative value are not summed; every third row is exempt.
                v["VALOR"] = i == 0 ? 0.0 : (i == 1 ? -50.0 : valor);
                // Rows with i % 3 == 2 (rows 2, 5, 8…) get a tax of -1, which marks them as
                // exempt.
                v["IMPOSTO"] = i % 3 == 2 ? -1.0 : valor / 10;
                v["DATAENTRADA"] = QDate(ano, 1 + int(i % 12), 20);
            } else if (tabela == QLatin1String("OUTROSENDERECOS") && i == 0) {
                v["UF"] = QStringLiteral("35");  // an address in another state
                v["MUNICIPIO"] = QStringLiteral("3550308");
            }
            aplica(t, linhas[i], v);
        }
        return;
    }
    // The remaining tables are changed only in their first row, and nothing happens when they have
    // no rows.
    if (linhas.empty())
        return;
    LinhaAmostra &l = linhas.front();
    if (tabela == QLatin1String("DADOSCADASTRAIS")) {
        Valores v = {{"OUTROSENDERECOSPAIS", qint64(1)}};
        // Every integer column whose name begins with TEM is set to 1, along with
        // OUTROSENDERECOSPAIS.
        for (const ColunaPacote &c : t.colunas)
            if (c.nome.toUpper().startsWith(QLatin1String("TEM")) && c.tipo == TipoColuna::Integer)
                v[c.nome.toUpper()] = qint64(1);
        const int k = t.indice(QStringLiteral("CLASSIFICACAOSOCIEDADE"));
        if (k >= 0) {
            const qint64 atual = l[size_t(k)].toLongLong();
            // A classification of 1 or 3 is kept. Any other value, including a null that reads as
            // 0, becomes 2.
            if (atual != 1 && atual != 3)
                v["CLASSIFICACAOSOCIEDADE"] = qint64(2);
        }
        aplica(t, l, v);
    } else if (tabela == QLatin1String("DADOSOUTROS2")) {
        aplica(t, l, {{"TEMIMOVEIS", qint64(1)}, {"TEMACOESJUDICIAIS2", qint64(1)}});
    } else if (tabela == QLatin1String("DADOSOUTROS")) {
        aplica(t, l, {{"AUDITORIA", qint64(1)}, {"AUDITORIATC", qint64(1)}, {"VOLUNTARIOEXERCE", qint64(1)},
                      {"VOLUNTARIOESTIMULO", qint64(3)}, {"VOLUNTARIOHORATRABALHO", qint64(1)},
                      {"ANORELATIV", qint64(ano)}, {"ATIVIDADESPDF", pdf(QStringLiteral("Relatório de atividades %1").arg(ano))}});
    } else if (tabela == QLatin1String("DADOSRAIS1")) {
        // A second declaration of the same establishment's CNPJ (another prefix).
        aplica(t, l, {{"PREFIXO", QStringLiteral("01")}});
        // A copy of the first row, with prefix 02 and IDRAIS 2, is appended after the first row
        // has been set to prefix 01.
        LinhaAmostra segunda = l;
        aplica(t, segunda, {{"PREFIXO", QStringLiteral("02")}, {"IDRAIS", qint64(2)}});
        linhas.push_back(segunda);
    } else if (tabela == QLatin1String("DADOSRAIS2")) {
        // Employees split between the two declarations, with a year of pay.
        for (size_t i = 0; i < linhas.size(); ++i) {
            // Even rows go to declaration 01 / IDRAIS 1 and odd rows to 02 / IDRAIS 2. Rows with i
            // % 3 == 0 work 20 hours and the others 40.
            Valores v = {{"PREFIXO", i % 2 ? QStringLiteral("02") : QStringLiteral("01")},
                         {"IDRAIS", qint64(1 + i % 2)},
                         {"HORAS", double(i % 3 == 0 ? 20 : 40)},
                         {"TSCONTR", QStringLiteral("1")},
                         {"GRAUINSTRUCAO", QString::number(i % 10)},
                         {"PISPASEP", QStringLiteral("1%1").arg(qulonglong(2345678900 + i), 10, 10, QLatin1Char('0'))},
                         {"CBO", QStringLiteral("252210")},
                         {"SALADIANTAMENTO", 100.0 * double(1 + i % 5)},
                         {"SALPARCELAFINAL", 150.0}};
            // Months before i % 12 stay null, so row 0 is paid all twelve months and row 3 from
            // April. The monthly pay is 1000 + 10·i.
            for (int m = 0; m < 12; ++m)
                v[QString::fromLatin1(kMesesRais[m])] = m < int(i % 12) ? QVariant() : QVariant(1000.0 + 10.0 * double(i));
            aplica(t, linhas[i], v);
        }
    } else if (tabela == QLatin1String("DADOSBALANCO")) {
        Valores v = {{"RECURSOSTOTAIS", qint64(2)}, {"PUBLICOUBALANCO", qint64(1)}, {"ESCRITURACAODIGITAL", qint64(1)},
                     {"FORMAREGISTRO", qint64(1)}, {"PARECERAEAPROVACAO", qint64(2)}, {"PARECEROCIAPROVACAO", qint64(2)},
                     {"PARECEROSAPROVACAO", qint64(2)}};
        // Each document column gets a PDF titled with the column's name and the year.
        for (const char *doc : {"PARECERAEPDF", "PARECEROCIPDF", "PARECEROSPDF", "DREPDF", "RECIBOPDF",
                                "LIVROABERTURAPDF", "LIVROENCERRAPDF", "AUTENTICACAOPDF"})
            v[QString::fromLatin1(doc)] = pdf(QString::fromLatin1(doc) + QLatin1Char(' ') + QString::number(ano));
        aplica(t, l, v);
    }
}

}  // namespace kovan::amostras
