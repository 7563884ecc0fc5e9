// Rows of a sample PC that passes every consistency rule (see AmostraLimpa.h).
#include "samples/AmostraLimpa.h"

#include "app/Cp1252.h"
#include "samples/GeradorAmostras.h"

#include <QDate>
#include <QRegularExpression>
#include <map>

namespace kovan::amostras {

using namespace pacote;

namespace {

using Linha = std::vector<QVariant>;
using Valores = std::map<QString, QVariant>;

// A complete value for a column: nothing null, texts long enough, dates inside the year.
QVariant valorCheio(const ColunaPacote &c, const ContextoAmostraLimpa &x)
{
    const QString n = c.nome.toUpper();
    switch (c.tipo) {
    case TipoColuna::AutoInc:
        return {};
    case TipoColuna::Integer:
    case TipoColuna::SmallInt:
        // Integer columns whose upper-cased name begins with ANO take the sample year; every other
        // integer column takes 1.
        return n.startsWith(QLatin1String("ANO")) ? qint64(x.ano) : qint64(1);
    case TipoColuna::Float:
        return 1500.0;
    case TipoColuna::Date:
        // Dates fall on 10 March of the sample year, so they stay inside the year for any ano.
        return QDate(x.ano, 3, 10);
    case TipoColuna::Varchar:
    case TipoColuna::Char: {
        QString v;
        // The text is chosen by name, and the tests run in this order, so the first match wins. A
        // name ending in UF, or the name ESTADO, takes the state code before CEP, CNPJ, CPF,
        // MUNICIPIO, phone or email are tried. A column named CNPJ_UF therefore gets the state
        // code. Any other name gets a sentence with the year.
        if (n.endsWith(QLatin1String("UF")) || n == QLatin1String("ESTADO"))
            v = x.uf;
        else if (n.contains(QLatin1String("CEP")))
            v = QStringLiteral("30130-000");
        else if (n.contains(QLatin1String("CNPJ")))
            v = x.cnpj;
        else if (n.contains(QLatin1String("CPF")))
            v = cpfComDigitos(QStringLiteral("123456789"));
        else if (n.contains(QLatin1String("MUNICIPIO")))
            v = x.municipio;
        else if (n.contains(QLatin1String("TELEFONE")) || n.contains(QLatin1String("FONE")))
            v = QStringLiteral("(31) 3222-1000");
        else if (n.contains(QLatin1String("EMAIL")) || n.contains(QLatin1String("CORREIO")))
            v = QStringLiteral("contato@exemplo.org.br");
        else
            v = QStringLiteral("Informado em ") + QString::number(x.ano);
        // Texts are cut to the column's declared size when it is above 0. With tamanho 2,
        // "Informado em 2016" becomes "In". With a size of 0 or less the whole text is kept.
        return c.tamanho > 0 ? v.left(c.tamanho) : v;
    }
    case TipoColuna::Memo:
    case TipoColuna::Blob:
        // Memo and blob columns get a sentence naming the column and the year.
        return QStringLiteral("Texto informado de %1 para o exercício de %2.").arg(c.nome).arg(x.ano);
    case TipoColuna::MemoFormatado:
        // Formatted memos whose name ends in PDF hold a PDF document. The others hold a short RTF
        // text converted to CP1252 bytes.
        if (n.endsWith(QLatin1String("PDF")))
            return pdfAmostra(c.nome);
        return toCp1252(QStringLiteral("{\\rtf1\\ansi %1: texto formatado.}").arg(c.nome));
    }
    // Reached only for a tipo that none of the cases above handles, and gives an empty QVariant.
    return {};
}

// Builds one row in layout order. A column whose upper-cased name is a key of especificos takes
// that value, so the keys must be upper case. An empty QVariant given there leaves the column
// null. Every other column takes valorCheio.
Linha linhaCheia(const LayoutTabela &t, const Valores &especificos, const ContextoAmostraLimpa &x)
{
    Linha l;
    for (const ColunaPacote &c : t.colunas) {
        const auto it = especificos.find(c.nome.toUpper());
        l.push_back(it != especificos.end() ? it->second : valorCheio(c, x));
    }
    return l;
}

// Appends article lines until the text has at least 420 characters. Each article number is the
// current length / 80 + 1, so numbers follow the length, not a count. A 30-character opening gives
// article 1 first.
QString estatuto(const ContextoAmostraLimpa &x)
{
    QString s = QStringLiteral("Estatuto da %1. ").arg(x.nome);
    while (s.size() < 420)
        s += QStringLiteral("Art. %1 - A instituição rege-se por este estatuto e pela legislação aplicável. ")
                 .arg(s.size() / 80 + 1);
    return s;
}

// A list table with one complete row (or the given count), keeping the PC's id of the generated rows.
void umaLinha(const LayoutTabela &t, std::vector<Linha> &linhas, const ContextoAmostraLimpa &x, const QVariant &idPc,
              const Valores &especificos = {}, int quantas = 1)
{
    // Any rows already there are dropped and quantas identical rows are added. IDPRESTACAO is
    // always set to idPc, even when especificos gives its own value.
    linhas.clear();
    Valores v = especificos;
    v[QStringLiteral("IDPRESTACAO")] = idPc;
    for (int i = 0; i < quantas; ++i)
        linhas.push_back(linhaCheia(t, v, x));
}

}  // namespace

QByteArray pdfAmostra(const QString &titulo)
{
    // Parentheses and backslashes in the title become spaces, because they are special characters
    // in PDF syntax. The title is then written on a "% " comment line.
    const QByteArray texto = toCp1252(titulo).replace('(', ' ').replace(')', ' ').replace('\\', ' ');
    // The document holds a catalog, a page tree and one empty 595 × 842 point page, and ends with
    // a trailer pointing at the catalog.
    return "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
           "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
           "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] >> endobj\n"
           "% " + texto + "\ntrailer << /Root 1 0 R >>\n%%EOF\n";
}

void limpaAmostra(const QString &tabela, const LayoutTabela &t, std::vector<Linha> &linhas,
                  const ContextoAmostraLimpa &x)
{
    // The PC's id is taken from IDPRESTACAO of the first existing row. With no rows, or no such
    // column, idPc stays an empty QVariant and the rewritten rows carry a null id.
    const int cId = t.indice(QStringLiteral("IDPRESTACAO"));
    QVariant idPc;
    if (cId >= 0 && !linhas.empty())
        idPc = linhas.front().at(size_t(cId));
    // Builds a branch CNPJ: the first eight digits of the institution's CNPJ (non-digits removed)
    // followed by 0002, with check digits from cnpjComDigitos. It is used as the CNPJ of
    // OUTROSENDERECOS.
    const QString cnpjFilial = cnpjComDigitos(QString(x.cnpj).remove(QRegularExpression(QStringLiteral("\\D"))).left(8) +
                                              QStringLiteral("0002"));
    // Agreements run from 1 March of the year to 28 February of the next year.
    const QDate inicio(x.ano, 3, 1), fim(x.ano + 1, 2, 28);

    // DADOSCADASTRAIS is replaced by exactly one row, whatever it held before.
    if (tabela == QLatin1String("DADOSCADASTRAIS")) {
        linhas.clear();
        linhas.push_back(linhaCheia(t,
                                    {{"IDPRESTACAO", idPc},
                                     {"CLASSIFICACAOSOCIEDADE", qint64(1)},
                                     {"NOMEENTIDADE", x.nome},
                                     {"PRINCIPALAREAATUACAO", x.area},
                                     {"CODIGONATUREZAJURIDICA", QStringLiteral("3069")},
                                     {"CODIGOATIVIDADEECONOMICA", QStringLiteral("8531-7/00")},
                                     {"ENCERRAMENTOEXERCICIO", QStringLiteral("31/12")},
                                     {"MUDANCA_ENDER", QStringLiteral("N")},
                                     {"ESTATUTOTRANSCRICAO", estatuto(x)},
                                     {"CERTIFICADOFILANTROPIA", qint64(2)},
                                     {"INSTPODERPUBLICO", qint64(2)},
                                     {"INSTPESSOAJURIDICA", qint64(2)},
                                     {"SEDENUMERO", QStringLiteral("1020")},
                                     {"DOTACAOINICIAL", 100000.0}},
                                    x));
    } else if (tabela == QLatin1String("DADOSOUTROS") || tabela == QLatin1String("DADOSOUTROS2") ||
               tabela == QLatin1String("DADOSRAIS1")) {
        // These three tables get one row whose ANORELATIV is the sample year.
        umaLinha(t, linhas, x, idPc, {{"ANORELATIV", qint64(x.ano)}});
    } else if (tabela == QLatin1String("DADOSBALANCO")) {
        // The start and end employee counts both equal x.empregados. DADOSRAIS2 is sized to the
        // same number further down, so the two agree.
        umaLinha(t, linhas, x, idPc,
                 {{"RECURSOSTOTAIS", qint64(2)},
                  {"NUMEROEMPREGADOS", qint64(x.empregados)},
                  {"NUMEROEMPREGADOSFIM", qint64(x.empregados)},
                  {"PARECERAEAPROVACAO", qint64(2)},
                  {"PARECEROCIAPROVACAO", qint64(2)},
                  {"PARECEROSAPROVACAO", qint64(2)},
                  {"CRUF", QStringLiteral("MG")}});
    } else if (tabela == QLatin1String("DADOSORGAOSGESTAO")) {
        // Each of the three bodies declares 2 members. This matches the six DADOSMEMBROS rows,
        // which hold two members per body.
        umaLinha(t, linhas, x, idPc,
                 {{"ODDENOMINACAO", QStringLiteral("Conselho Curador")}, {"ODNUMEROMEMBROS", qint64(2)},
                  {"OGDENOMINACAO", QStringLiteral("Diretoria Executiva")}, {"OGNUMEROMEMBROS", qint64(2)},
                  {"OCIDENOMINACAO", QStringLiteral("Conselho Fiscal")}, {"OCINUMEROMEMBROS", qint64(2)},
                  {"ORGAOSUPERIOR", QStringLiteral("Assembleia Geral")}});
    } else if (tabela == QLatin1String("DADOSMEMBROS")) {
        // Member i belongs to body i / 2: rows 0–1 to the first body, 2–3 to the second, 4–5 to
        // the third. Even rows are Presidente and odd rows Conselheiro.
        static const char *const orgaos[] = {"Conselho Curador", "Diretoria Executiva", "Conselho Fiscal"};
        static const char *const nomes[] = {"Ana Lúcia Gonçalves", "João Batista Araújo", "Maria Conceição Simões",
                                            "José Antônio Brandão", "Luíza Helena Patrício", "Sérgio Magalhães Lopes"};
        linhas.clear();
        // The CPF base 123456780 + i stays nine digits for i from 0 to 5, and cpfComDigitos adds
        // the check digits.
        for (int i = 0; i < 6; ++i)
            linhas.push_back(linhaCheia(t,
                                        {{"IDPRESTACAO", idPc},
                                         {"NOME", QString::fromUtf8(nomes[i])},
                                         {"ORGAO", QString::fromUtf8(orgaos[i / 2])},
                                         {"CARGO", i % 2 ? QStringLiteral("Conselheiro") : QStringLiteral("Presidente")},
                                         {"CPF", cpfComDigitos(QStringLiteral("%1").arg(123456780 + i))},
                                         {"INICIOMANDATO", QDate(x.ano - 1, 1, 1)},
                                         {"TERMINOMANDATO", QDate(x.ano + 2, 12, 31)},
                                         {"TIPOMANDATO", qint64(0)},
                                         {"DATA_NASCTO", QDate(1960 + i, 5, 20)}},
                                        x));
    } else if (tabela == QLatin1String("OUTROSENDERECOS")) {
        // The extra address carries the branch CNPJ built above.
        umaLinha(t, linhas, x, idPc, {{"CNPJ", cnpjFilial}});
    } else if (tabela.startsWith(QLatin1String("FINANCIAMENTO"))) {
        // Every FINANCIAMENTO... table gets one row dated 15 February, with a term from inicio to
        // fim.
        umaLinha(t, linhas, x, idPc, {{"DATA", QDate(x.ano, 2, 15)}, {"DATAINICIO", inicio}, {"DATAFIM", fim}});
    } else if (tabela == QLatin1String("OUTRASACOESJUDICIAIS") || tabela == QLatin1String("OUTRASACOESJUDICIAIS2")) {
        // The lawsuit texts are converted to CP1252 bytes, and the case number embeds the year.
        umaLinha(t, linhas, x, idPc,
                 {{"NATUREZA", toCp1252(QStringLiteral("Ação de cobrança"))},
                  {"SITUACAO", toCp1252(QStringLiteral("Em andamento"))},
                  {"RISCO", qint64(2)},
                  {"PROCESSO", QStringLiteral("0001234-56.%1.8.13.0024").arg(x.ano)}});
    } else if (tabela == QLatin1String("DADOSINSTITUIDORES") || tabela == QLatin1String("DADOSREGISTROS") ||
               tabela == QLatin1String("OUTRASDOACOES") || tabela == QLatin1String("OUTRASDOACOESREC") ||
               tabela == QLatin1String("OUTRASMANTENEDORES") || tabela == QLatin1String("OUTRASIMPORTACOES") ||
               tabela == QLatin1String("OUTRASEXPORTACOES") || tabela == QLatin1String("OUTROSIMOVEIS")) {
        // These lists get one complete row holding only default values and the PC's id.
        umaLinha(t, linhas, x, idPc);
    } else if (tabela == QLatin1String("DADOSRAIS2")) {
        // DADOSRAIS2 is resized to exactly x.empregados rows, and a negative count gives none.
        // Rows already there are kept. Added rows copy the first row, or a fresh complete row when
        // the table was empty. With 6 employees and 2 rows, 4 copies of row 0 are added.
        linhas.resize(size_t(std::max(0, x.empregados)), linhas.empty() ? linhaCheia(t, {{"IDPRESTACAO", idPc}}, x)
                                                                         : linhas.front());
    } else if (tabela == QLatin1String("CONTASDEMONSTRATIVOS")) {
        // The surplus of the year, so that the result of the year is informed.
        linhas.push_back(linhaCheia(t, {{"IDPRESTACAO", idPc}, {"IDCONTA", QStringLiteral("05.04.99")},
                                        {"VALOR", 70000.0}, {"VALORANTERIOR", 60000.0},
                                        {"PERC", QVariant()}, {"NOTAEXPLICATIVA", QVariant()}},
                                    x));
        // Existing rows are kept. PERC is then cleared on every row, including the one just added.
        const int cPerc = t.indice(QStringLiteral("PERC"));
        for (Linha &l : linhas)
            if (cPerc >= 0)
                l[size_t(cPerc)] = QVariant();
    }
}

}  // namespace kovan::amostras
