// Sample PC package generator (see GeradorAmostras.h).
#include "samples/GeradorAmostras.h"

#include "packages/ArquivoAssinatura.h"
#include "packages/ArquivoZip.h"
#include "packages/LayoutsPacote.h"
#include "packages/NomesPacote.h"
#include "packages/PastaTrabalho.h"
#include "packages/paradox/GravadorParadox.h"
#include "samples/AmostraLimpa.h"
#include "samples/AmostrasSecoes.h"
#include "samples/DemonstrativosAmostra.h"

#include "app/Cp1252.h"
#include "workspace/DocumentoFiscal.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <map>

namespace kovan::amostras {

using namespace pacote;

namespace {

using Linha = std::vector<QVariant>;

// Fictional institutions (names with accents on purpose).
// All of them in Minas Gerais: state code "31", municipalities by their IBGE
// code, main areas of activity by their code in the plan of areas.
struct Instituicao {
    // Text fields are UTF-8 literals (names with accents) and are turned into QString with
    // fromUtf8. The code fields (codigoMunicipio, area) are plain ASCII and read with fromLatin1.
    const char *nome, *sigla, *municipio, *bairro, *logradouro;
    // A zero here is never written as such: the registration and institution rows replace 0 with 1
    // before use.
    int classificacao;           // CLASSIFICACAOSOCIEDADE
    const char *codigoMunicipio;  // Municipios.IDMUNICIPIO
    const char *area;             // PlanoAreas.IDCONTA of the main area
};
// Written to every column whose name ends in UF or is ESTADO, and to SEDEUF, IDUF and EPUF. The
// two-letter SIGLAUF, CRUF and signature fields use "MG" instead.
const char kCodigoUF[] = "31";
// The index of an institution in this array drives its identity: row i gets IDINSTITUICAO 500 + i
// and a CNPJ built from i in geraAmostras. Reordering or inserting entries therefore changes the
// ids and CNPJs of all later institutions. OpcoesAmostras::primeira and instituicoes select a
// slice of it.
const Instituicao kInstituicoes[] = {
    {"Fundação Educacional São José do Vale", "FESJV", "Belo Horizonte", "Funcionários", "Rua da Bahia", 0, "3106200", "05."},
    {"Associação Beneficente Nossa Senhora Aparecida", "ABNSA", "Contagem", "Eldorado", "Avenida João César de Oliveira", 2,
     "3118601", "07."},
    {"Fundação Cultural Açores de Minas", "FCAM", "Ouro Preto", "Pilar", "Rua Conselheiro Quintiliano", 1, "3146107", "03."},
    {"Instituto de Pesquisa e Ação Social Ipê-Amarelo", "IPASIA", "Uberlândia", "Santa Mônica", "Avenida João Naves de Ávila", 10,
     "3170206", "06."},
    {"Fundação Hospitalar Coração de Maria", "FHCM", "Juiz de Fora", "São Mateus", "Rua Doutor Constantino Paleta", 1,
     "3136702", "02."},
    {"Associação dos Amigos da Música Clássica", "AAMC", "Diamantina", "Centro", "Rua da Glória", 2, "3121605", "03."},
};

// First names and surnames are drawn independently by nomePessoa, so the same surname can appear
// twice in one name.
const char *const kNomes[] = {"Ana", "João", "Maria", "José", "Antônio", "Luíza", "Cláudia", "Sérgio", "Fábio", "Inês", "Raí", "Conceição"};
const char *const kSobrenomes[] = {"da Silva", "Gonçalves", "Araújo", "Magalhães", "Patrício", "Brandão", "Assunção", "Simões", "Conceição", "Lopes"};
// DADOSMEMBROS cycles through these by row index (i % 3 and i % 5), so the first rows always get
// the same body and office pairs.
const char *const kOrgaos[] = {"Conselho Curador", "Diretoria Executiva", "Conselho Fiscal"};
const char *const kCargos[] = {"Presidente", "Vice-Presidente", "Secretário", "Tesoureiro", "Conselheiro"};

// Accounts of the chart with plausible amounts (reais): a balance sheet that
// balances, revenues and expenses whose totals add up.
struct Conta {
    const char *codigo;
    double valor;
};
// The tree adds up by prefix. For example, 01. = 01.01. + 01.04. = 650,000 + 1,200,000 =
// 1,850,000, which equals 02., so the balance sheet balances. In the period statement, 05.03. =
// -610,000 - 120,000 + 80,000 = -650,000, and 05.02.99 = 900,000 - 180,000 = 720,000, which less
// 650,000 gives 70,000. Some codes carry a trailing dot and others do not; the faithful amendment
// matches them literally (for example "04.04.02" and "03.01.02.").
const Conta kContas[] = {
    {"01.", 1850000.00},     {"01.01.", 650000.00},   {"01.01.01.", 120000.00}, {"01.01.02.", 530000.00},
    {"01.04.", 1200000.00},  {"01.04.01.", 1200000.00},
    {"02.", 1850000.00},     {"02.01.", 210000.00},   {"02.01.01.", 110000.00}, {"02.01.02.", 100000.00},
    {"02.04.", 1640000.00},  {"02.04.01.", 1570000.00}, {"02.04.04.", 70000.00},
    {"03.", 980000.00},      {"03.01.", 900000.00},   {"03.01.02.", 600000.00}, {"03.01.03.", 300000.00},
    {"03.02.", 80000.00},    {"03.02.01.", 80000.00},
    {"04.", 910000.00},      {"04.01.", 610000.00},   {"04.01.01", 480000.00},  {"04.01.02", 130000.00},
    {"04.04.", 300000.00},   {"04.04.01", 120000.00}, {"04.04.02", 180000.00},
    // The statement of the period from the same revenues and expenses: the
    // operating result (05.03.99) is 70,000.00 with 80,000.00 of financial revenue.
    {"05.", 70000.00},        {"05.01.", 900000.00},     {"05.01.01", 900000.00},   {"05.01.99", 900000.00},
    {"05.02.", -180000.00},   {"05.02.01", -180000.00},  {"05.02.99", 720000.00},
    {"05.03.", -650000.00},   {"05.03.01", -610000.00},  {"05.03.02", -120000.00},  {"05.03.05", 80000.00},
    {"05.03.05.01", 80000.00}, {"05.03.99", 70000.00},
    {"05.04.", 70000.00},     {"05.04.99", 70000.00},
};

// The legal nature that goes with a classification of the registration data:
// public law (DIREITO 1) for the classes 4 to 6, private law (2) otherwise, and
// the matching code of the legal-nature list.
struct Natureza {
    int direito;
    const char *codigo;
};
// The input comes from the row's CLASSIFICACAOSOCIEDADE value via toLongLong, so a null or
// non-numeric value arrives as 0 and takes the default branch, as do 1 and any class not listed.
Natureza naturezaDe(qint64 classificacao)
{
    switch (classificacao) {
    case 2: return {2, "3999"};  // Associação Privada
    case 3: return {2, "3220"};  // Organização Religiosa
    case 4: return {1, "1120"};  // Autarquia Municipal
    case 5: return {1, "1147"};  // Fundação Pública de Direito Público Estadual
    case 6: return {1, "3069"};
    case 10: return {2, "3999"};
    default: return {2, "3069"};  // Fundação Privada
    }
}

// DIREITO and CODIGONATUREZAJURIDICA of the registration row after its classification.
void ajustaNatureza(const LayoutTabela &t, std::vector<std::vector<QVariant>> &linhas)
{
    // If any of the three columns is missing from the layout, the rows are left untouched.
    const int cClasse = t.indice(QStringLiteral("CLASSIFICACAOSOCIEDADE"));
    const int cDireito = t.indice(QStringLiteral("DIREITO"));
    const int cCodigo = t.indice(QStringLiteral("CODIGONATUREZAJURIDICA"));
    if (cClasse < 0 || cDireito < 0 || cCodigo < 0)
        return;
    // Runs after completaParaSecoes has added rows and overwrites the fixed "3069" that linhasDe
    // puts in CODIGONATUREZAJURIDICA. The code then always agrees with the classification actually
    // stored in each row.
    for (auto &l : linhas) {
        const Natureza n = naturezaDe(l[size_t(cClasse)].toLongLong());
        l[size_t(cDireito)] = qint64(n.direito);
        l[size_t(cCodigo)] = QString::fromLatin1(n.codigo);
    }
}

// Filler words for generic text columns and memos. The financing rows also index this array by row
// number (at most 0 and 1).
const char *const kPalavras[] = {"Educação", "Saúde", "Cultura", "Assistência", "Pesquisa", "Meio ambiente",
                                 "Esporte", "Cidadania", "Ação social", "Formação"};

// Consumes three draws from the generator on every call, which shifts every later value drawn from
// the same generator.
QString nomePessoa(QRandomGenerator &g)
{
    return QString::fromUtf8(kNomes[g.bounded(int(std::size(kNomes)))]) + QLatin1Char(' ')
           + QString::fromUtf8(kSobrenomes[g.bounded(int(std::size(kSobrenomes)))]) + QLatin1Char(' ')
           + QString::fromUtf8(kSobrenomes[g.bounded(int(std::size(kSobrenomes)))]);
}

// Consumes one draw per digit, so n = 0 returns an empty string without touching the generator.
QString digitos(QRandomGenerator &g, int n)
{
    QString s;
    for (int i = 0; i < n; ++i)
        s += QChar(u'0' + g.bounded(10));
    return s;
}

// A small but valid PDF document (one page with a line of text).
QByteArray pdfMinimo(const QString &titulo)
{
    // The title is encoded as CP-1252 so that its bytes match the WinAnsiEncoding declared for the
    // font. Backslashes are escaped before the parentheses; the other order would double the
    // backslashes just added in front of them.
    QByteArray texto = toCp1252(titulo);
    texto.replace('\\', "\\\\").replace('(', "\\(").replace(')', "\\)");
    const QByteArray conteudo = "BT /F1 14 Tf 72 760 Td (" + texto + ") Tj ET";
    // Objects are numbered 1 to 5 in list order, which the references "2 0 R", "3 0 R", "4 0 R"
    // and "5 0 R" rely on. /Length is the byte size of the content stream, taken after the title
    // has been escaped.
    const QList<QByteArray> objetos = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 4 0 R >> >> /Contents 5 0 R >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
        "<< /Length " + QByteArray::number(conteudo.size()) + " >>\nstream\n" + conteudo + "\nendstream",
    };
    QByteArray pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    QList<qsizetype> posicoes;
    // Each object's byte offset is recorded just before it is appended, so posicoes[k] is where
    // object k + 1 starts. These offsets feed the cross-reference table.
    for (int i = 0; i < objetos.size(); ++i) {
        posicoes << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objetos[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    // The table has objetos.size() + 1 entries because entry 0 is the free-list head. Each offset
    // is padded to ten digits, as the fixed-width xref format requires. With five objects this
    // gives "0 6" and /Size 6.
    pdf += "xref\n0 " + QByteArray::number(objetos.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype p : posicoes)
        pdf += QByteArray::number(p).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objetos.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
           + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

// Everything one package is built from.
struct Contexto {
    // Shared by every table of a package, and usually by every package of a run. Each value drawn
    // from it advances it for all later rows. Pointing it elsewhere, as the faithful amendment
    // does, is how a package replays another package's draws.
    QRandomGenerator *g;
    const Instituicao *inst;
    QString cnpj;
    int ano;
    qint64 idPrestacao;
    qint64 idInstituicao;
    bool retificadora;
    QString assinatura;
    int empregados;
    // Number of rows with codes "9.1", "9.2", … that the plain statement appends after the fixed
    // chart.
    int contasExtras;
    // Chooses between demonstrativosAmostra (a per-institution, per-year statement) and the fixed
    // kContas chart for CONTASDEMONSTRATIVOS.
    bool demonstrativos = false;
    bool retificadoraFiel = false;
};

// A size of zero or less means no limit, and the text is returned unchanged.
QString cabeNaColuna(const QString &texto, const ColunaPacote &c)
{
    return c.tamanho > 0 ? texto.left(c.tamanho) : texto;
}

// A plausible value for any column, guessed from its name and type; about one
// column in eight stays null.
QVariant valorGenerico(const ColunaPacote &c, Contexto &x)
{
    // The checks run in a fixed order. IDPRESTACAO always gets the package id and AutoInc is
    // always null, both before the one-in-eight null draw, so neither can be randomly nulled.
    // Every other column consumes at least that draw.
    QRandomGenerator &g = *x.g;
    const QString n = c.nome.toUpper();
    if (n == QLatin1String("IDPRESTACAO"))
        return x.idPrestacao;
    if (c.tipo == TipoColuna::AutoInc)
        return {};
    if (g.bounded(8) == 0)
        return {};
    switch (c.tipo) {
    case TipoColuna::Integer:
    case TipoColuna::SmallInt:
        if (n.startsWith(QLatin1String("NUMERO")) || n.contains(QLatin1String("MEMBROS")))
            return qint64(g.bounded(1, 40));
        if (n.startsWith(QLatin1String("ANO")))
            return qint64(x.ano);
        // bounded(1, 3) yields 1 or 2 only.
        return qint64(g.bounded(1, 3));  // yes/no answers: 1 "Sim", 2 "Não"
    case TipoColuna::Float:
        if (n.startsWith(QLatin1String("PERC")))
            return double(g.bounded(10000)) / 100.0;
        // Amounts range from 0.01 to 499,999.99, in whole cents; PERC columns range from 0.00 to
        // 99.99.
        return double(g.bounded(1, 50000000)) / 100.0;
    case TipoColuna::Date:
        // A day offset of 0 to 364 from 1 January of the package year.
        return QDate(x.ano, 1, 1).addDays(g.bounded(365));
    case TipoColuna::Varchar:
    case TipoColuna::Char: {
        QString v;
        // Name tests run top to bottom, and the first match wins. A column such as CNPJ_NOME takes
        // the CNPJ, and a column whose name contains NUMERO takes a number even if it also
        // contains NOME. Reordering the tests changes both the values and the draws consumed.
        if (n == QLatin1String("SIGLAUF") || n == QLatin1String("CRUF"))
            v = QStringLiteral("MG");
        else if (n.endsWith(QLatin1String("UF")) || n == QLatin1String("ESTADO"))
            v = QString::fromLatin1(kCodigoUF);
        else if (n.contains(QLatin1String("CEP")))
            v = QStringLiteral("3%1-%2").arg(digitos(g, 4), digitos(g, 3));
        else if (n.contains(QLatin1String("CNPJ")))
            v = x.cnpj;
        else if (n.contains(QLatin1String("CPF")))
            v = cpfComDigitos(digitos(g, 9));
        else if (n.contains(QLatin1String("TELEFONE")) || n.contains(QLatin1String("FONE")) || n.contains(QLatin1String("FAX")))
            v = QStringLiteral("(31) 3%1-%2").arg(digitos(g, 3), digitos(g, 4));
        else if (n.contains(QLatin1String("EMAIL")) || n.contains(QLatin1String("CORREIO")))
            v = QStringLiteral("contato@%1.org.br").arg(QString::fromUtf8(x.inst->sigla).toLower());
        else if (n.contains(QLatin1String("MUNICIPIO")))
            v = QString::fromLatin1(x.inst->codigoMunicipio);
        else if (n.contains(QLatin1String("BAIRRO")))
            v = QString::fromUtf8(x.inst->bairro);
        else if (n.contains(QLatin1String("LOGRADOURO")))
            v = QString::fromUtf8(x.inst->logradouro);
        else if (n.contains(QLatin1String("NUMERO")) || n.contains(QLatin1String("LIVRO")) || n.contains(QLatin1String("FOLHAS")))
            v = QString::number(g.bounded(1, 2000));
        else if (n.contains(QLatin1String("NOME")))
            v = nomePessoa(g);
        else
            v = QString::fromUtf8(kPalavras[g.bounded(int(std::size(kPalavras)))]);
        // Fixed strings such as the CNPJ or a full name are cut to the column's declared size.
        return cabeNaColuna(v, c);
    }
    case TipoColuna::Memo:
    case TipoColuna::Blob:
        // Two lines separated by CRLF, with accented words, naming the column and one random
        // topic.
        return QStringLiteral("%1 — observação sobre %2.\r\nSegunda linha com acentuação: ação, coração, pêssego.")
            .arg(c.nome, QString::fromUtf8(kPalavras[g.bounded(int(std::size(kPalavras)))]).toLower());
    case TipoColuna::MemoFormatado:
        if (n.endsWith(QLatin1String("PDF")))
            return {};  // documents only where the generator puts one
        // Encoded to CP-1252 bytes, like the other formatted and binary values built in this code.
        return toCp1252(QStringLiteral("{\\rtf1\\ansi %1: texto formatado.}").arg(c.nome));
    case TipoColuna::AutoInc:
        break;
    }
    return {};
}

// Rows of one table, as maps from column name (upper case) to value; columns
// not in a map get a generic value.
using Valores = std::map<QString, QVariant>;

// Specific values are keyed by upper-case column name, and the layout name is upper-cased for the
// lookup. A key that matches no column is simply ignored. The row follows the layout's column
// order. Each unmatched column calls valorGenerico and so draws from the shared generator, so
// adding a column to a layout changes all values drawn after it.
Linha montaLinha(const LayoutTabela &t, const Valores &especificos, Contexto &x)
{
    Linha l;
    for (const ColunaPacote &c : t.colunas) {
        const auto it = especificos.find(c.nome.toUpper());
        l.push_back(it != especificos.end() ? it->second : valorGenerico(c, x));
    }
    return l;
}

// Paragraphs are separated by CRLF, and the year is inserted by a separate arg so that the
// institution name cannot be mistaken for a placeholder.
QString memoMultilinha(const Contexto &x)
{
    return QStringLiteral("A %1 tem por missão promover a educação, a cultura e a assistência social "
                          "no município de %2.\r\n\r\nObjetivos para %3:\r\n- ampliar o atendimento;\r\n"
                          "- manter a transparência na gestão;\r\n- prestar contas ao Ministério Público.")
        .arg(QString::fromUtf8(x.inst->nome), QString::fromUtf8(x.inst->municipio))
        .arg(x.ano);
}

// Dispatches on the table name; any table not named falls into the final branch. The specific
// values in each initializer list are built before montaLinha runs, so their draws (names, digits)
// come before the generic draws of the same row.
std::vector<Linha> linhasDe(const QString &tabela, const LayoutTabela &t, Contexto &x)
{
    QRandomGenerator &g = *x.g;
    std::vector<Linha> linhas;
    const QString nomeInst = QString::fromUtf8(x.inst->nome);
    if (tabela == QLatin1String("PRESTACOES")) {
        // RETIFICADORA uses 1 for an amendment and 2 otherwise, matching the Retificadora key
        // written to the signature file. DATACRIACAO is 15 April of the following year, the same
        // date as in that file.
        linhas.push_back(montaLinha(t, {{"IDPRESTACAO", x.idPrestacao}, {"IDINSTITUICAO", x.idInstituicao},
                                        {"ANO", qint64(x.ano)}, {"RETIFICADORA", qint64(x.retificadora ? 1 : 2)},
                                        {"PROCESSO", QStringLiteral("MPMG-%1/%2").arg(digitos(g, 4)).arg(x.ano)},
                                        {"ORDEM", qint64(1)}, {"RECUPERACAO", QVariant()},
                                        {"DATACRIACAO", QDate(x.ano + 1, 4, 15)}, {"VERSAO", QStringLiteral("2.3.0.7")},
                                        {"SIGLAUF", QStringLiteral("MG")}, {"ASSINATURA", x.assinatura},
                                        {"SITUACAO", qint64(1)}, {"PRESTACAOREFERENCIA", QVariant()}},
                                   x));
    } else if (tabela == QLatin1String("DADOSCADASTRAIS")) {
        // A classification of 0 in kInstituicoes is stored as 1. CODIGONATUREZAJURIDICA here is
        // provisional, because ajustaNatureza rewrites it from the classification afterwards.
        linhas.push_back(montaLinha(t, {{"NOMEENTIDADE", nomeInst}, {"SIGLA", QString::fromUtf8(x.inst->sigla)},
                                        {"CLASSIFICACAOSOCIEDADE", qint64(x.inst->classificacao ? x.inst->classificacao : 1)},
                                        {"CNPJ", x.cnpj}, {"SEDEUF", QString::fromLatin1(kCodigoUF)},
                                        {"SEDEMUNICIPIO", QString::fromLatin1(x.inst->codigoMunicipio)},
                                        {"PRINCIPALAREAATUACAO", QString::fromLatin1(x.inst->area)},
                                        {"SEDENUMERO", QStringLiteral("1.020")},
                                        {"MISSAO", memoMultilinha(x)},
                                        {"NOMEREPRESENTANTELEGAL", nomePessoa(g)},
                                        {"CODIGONATUREZAJURIDICA", QStringLiteral("3069")},
                                        {"CODIGOATIVIDADEECONOMICA", QStringLiteral("8531-7/00")},
                                        {"DATAREFERENCIA", QDate(x.ano, 12, 31)},
                                        {"ENCERRAMENTOEXERCICIO", QStringLiteral("31/12")},
                                        {"MUDANCA_ENDER", QStringLiteral("N")},
                                        {"CNPJ_PDF", pdfMinimo(QStringLiteral("Comprovante de CNPJ - ") + nomeInst)}},
                                   x));
    } else if (tabela == QLatin1String("DADOSBALANCO")) {
        // A single balance row carrying a generated PDF; NUMEROEMPREGADOS matches the number of
        // DADOSRAIS2 rows built below.
        linhas.push_back(montaLinha(t, {{"BALANCOPDF", pdfMinimo(QStringLiteral("Balanço Patrimonial %1 - %2").arg(x.ano).arg(nomeInst))},
                                        {"NOTASEXPLICATIVAS", QStringLiteral("Nota 1 — Contexto operacional.\r\n"
                                                                             "Nota 2 — Práticas contábeis adotadas.\r\n"
                                                                             "Nota 3 — Imobilizado.")},
                                        {"RECURSOSTOTAIS", qint64(g.bounded(1, 5))},
                                        {"NUMEROEMPREGADOS", qint64(x.empregados)},
                                        {"CRUF", QStringLiteral("MG")}},
                                   x));
    } else if (tabela == QLatin1String("DADOSMEMBROS")) {
        // Between 5 and 8 members, each with a mandate from 1 January of the year before to 31
        // December two years after.
        const int n = 5 + g.bounded(4);
        for (int i = 0; i < n; ++i)
            linhas.push_back(montaLinha(t, {{"NOME", nomePessoa(g)},
                                            {"ORGAO", QString::fromUtf8(kOrgaos[i % 3])},
                                            {"CARGO", QString::fromUtf8(kCargos[i % int(std::size(kCargos))])},
                                            {"INICIOMANDATO", QDate(x.ano - 1, 1, 1)},
                                            {"TERMINOMANDATO", QDate(x.ano + 2, 12, 31)}},
                                       x));
    } else if (tabela == QLatin1String("DADOSORGAOSGESTAO")) {
        linhas.push_back(montaLinha(t, {{"ODDENOMINACAO", QStringLiteral("Conselho Curador")},
                                        {"OGDENOMINACAO", QStringLiteral("Diretoria Executiva")},
                                        {"OCIDENOMINACAO", QStringLiteral("Conselho Fiscal")}},
                                   x));
    } else if (tabela == QLatin1String("CONTASDEMONSTRATIVOS") && x.demonstrativos) {
        // Amounts come from demonstrativosAmostra keyed by IDINSTITUICAO (500 + index) and year,
        // not from the shared generator; only the generic columns of each row draw from it. An
        // empty note is stored as null, and any other note is stored as CP-1252 bytes.
        for (const ContaAmostra &c : demonstrativosAmostra(int(x.idInstituicao), x.ano, x.retificadora))
            linhas.push_back(montaLinha(t, {{"IDCONTA", c.idConta}, {"VALOR", c.valor}, {"VALORANTERIOR", c.valorAnterior},
                                            {"PERC", c.perc}, {"NOTAEXPLICATIVA", c.nota.isEmpty() ? QVariant() : QVariant(toCp1252(c.nota))}},
                                       x));
    } else if (tabela == QLatin1String("CONTASDEMONSTRATIVOS")) {
        // A non-faithful amendment scales every current amount by 5 %, so 01. becomes
        // 1,942,500.00. VALORANTERIOR stays at 90 % of the unscaled amount, for example
        // 1,665,000.00 for 01., in both versions.
        const double fator = x.retificadora && !x.retificadoraFiel ? 1.05 : 1.0;
        for (const Conta &c : kContas)
            linhas.push_back(montaLinha(t, {{"IDCONTA", QString::fromLatin1(c.codigo)}, {"VALOR", c.valor * fator},
                                            {"VALORANTERIOR", c.valor * 0.9}, {"PERC", QVariant()},
                                            {"NOTAEXPLICATIVA", QVariant()}},
                                       x));
        // Extra rows set only IDCONTA; VALOR and every other column are generic, so they may be
        // random or null.
        for (int i = 0; i < x.contasExtras; ++i)
            linhas.push_back(montaLinha(t, {{"IDCONTA", QStringLiteral("9.%1").arg(i + 1)}}, x));
    } else if (tabela == QLatin1String("CONTASAREAS")) {
        // The area code plus "01", for example "05." gives "05.01".
        linhas.push_back(montaLinha(t, {{"IDAREA", QString::fromLatin1(x.inst->area) + QStringLiteral("01")}}, x));
    } else if (tabela == QLatin1String("DADOSRAIS1")) {
        // RAIS rows hold the CNPJ with every non-digit removed. The company name is cut to 52
        // characters.
        linhas.push_back(montaLinha(t, {{"IDRAIS", qint64(1)}, {"CNPJ", QString(x.cnpj).remove(QRegularExpression("\\D"))},
                                        {"RAZAOSOCIAL", nomeInst.left(52)}, {"ANOBASE", QString::number(x.ano)},
                                        {"MUNICIPIO", QString::fromLatin1(x.inst->codigoMunicipio)}},
                                   x));
    } else if (tabela == QLatin1String("DADOSRAIS2")) {
        // One row per employee, so zero employees gives no rows. Each row holds a digits-only CPF,
        // a birth date between 1960 and 1999 with the day capped at 28, and a salary from 1,500 to
        // 9,499.
        for (int i = 0; i < x.empregados; ++i)
            linhas.push_back(montaLinha(t, {{"IDRAIS", qint64(1)}, {"CNPJ", QString(x.cnpj).remove(QRegularExpression("\\D"))},
                                            {"NOMEEMPREGADO", nomePessoa(g).left(30)},
                                            {"CPF", QString(cpfComDigitos(digitos(g, 9))).remove(QRegularExpression("\\D"))},
                                            {"DATANASCIMENTO", QDate(1960 + g.bounded(40), 1 + g.bounded(12), 1 + g.bounded(28))},
                                            {"SALCONTRATUAL", 1500.0 + g.bounded(8000)},
                                            {"SEXO", qint64(g.bounded(1, 3))}},
                                       x));
    } else if (tabela == QLatin1String("OUTRASACOESJUDICIAIS")) {
        // Always two lawsuits, with risk 1 and 2 respectively.
        for (int i = 0; i < 2; ++i)
            linhas.push_back(montaLinha(t, {{"NATUREZA", toCp1252(QStringLiteral("Ação trabalhista nº %1").arg(i + 1))},
                                            {"SITUACAO", toCp1252(QStringLiteral("Em andamento.\r\nAudiência marcada."))},
                                            {"RISCO", qint64(1 + i)},
                                            {"PROCESSO", QStringLiteral("%1-%2.%3.8.13.0024").arg(digitos(g, 7), digitos(g, 2)).arg(x.ano)}},
                                       x));
    } else if (tabela.startsWith(QLatin1String("FINANCIAMENTO")) || tabela == QLatin1String("OUTRASMANTENEDORES")) {
        // Zero to two rows. The project word is chosen by row index, while the department word is
        // drawn at random.
        const int n = g.bounded(0, 3);
        for (int i = 0; i < n; ++i)
            linhas.push_back(montaLinha(t, {{"ORGAO", QStringLiteral("Secretaria de Estado de %1")
                                                          .arg(QString::fromUtf8(kPalavras[g.bounded(int(std::size(kPalavras)))]))},
                                            {"OBJETO", toCp1252(QStringLiteral("Execução do projeto “%1” com recursos públicos.")
                                                                    .arg(QString::fromUtf8(kPalavras[i])))}},
                                       x));
    } else if (tabela == QLatin1String("CONTASRECURSOSHUMANOS")) {
        // one answer per question: the main database keeps them unique per PC
        const int n = g.bounded(0, 3);
        // IDQUESTAO runs 1, 2, … so no question repeats within a package.
        for (int i = 0; i < n; ++i)
            linhas.push_back(montaLinha(t, {{"IDQUESTAO", qint64(i + 1)}}, x));
    } else if (tabela == QLatin1String("OUTRASDOTACAO")) {
        // created, never filled
    } else {
        // Single-row sections and the remaining lists.
        const bool umaLinha = tabela == QLatin1String("DADOSOUTROS") || tabela == QLatin1String("DADOSOUTROS2");
        // DADOSOUTROS and DADOSOUTROS2 always get exactly one fully generic row; every other table
        // left over gets zero to two.
        const int n = umaLinha ? 1 : g.bounded(0, 3);
        for (int i = 0; i < n; ++i)
            linhas.push_back(montaLinha(t, {}, x));
    }
    // Returned before section completion, natural-nature adjustment, cleaning and amendment
    // changes, which geraAmostras applies in that order.
    return linhas;
}

// The planned changes of a faithful amendment (OpcoesAmostras::retificadoraFiel).
// Rows it adds draw from a generator of their own, so that the tables after
// them keep the original's values.
void retificacaoFiel(const QString &tabela, const LayoutTabela &t, std::vector<Linha> &linhas, const Contexto &original)
{
    // Seeded only by the year, so the rows added here are the same for every run and institution
    // with that year. They also leave the replayed original sequence untouched, so later tables
    // still match the original.
    QRandomGenerator proprio(quint32(original.ano));
    Contexto x = original;
    x.g = &proprio;
    // Looks up a column index by name in this table's layout.
    const auto coluna = [&](const char *nome) { return size_t(t.indice(QLatin1String(nome))); };
    if (tabela == QLatin1String("DADOSCADASTRAIS") && !linhas.empty()) {
        linhas[0][coluna("NOMEREPRESENTANTELEGAL")] = QStringLiteral("Helena Duarte Figueiredo");
        linhas[0][coluna("SEDENUMERO")] = QStringLiteral("1.200");
    } else if (tabela == QLatin1String("CONTASDEMONSTRATIVOS")) {
        const size_t codigo = coluna("IDCONTA"), valor = coluna("VALOR");
        // Removes the row by exact code, so a code written with a trailing dot would not match.
        std::erase_if(linhas, [&](const Linha &l) { return l[codigo].toString() == QLatin1String("04.04.02"); });
        bool temNova = false;
        for (Linha &l : linhas) {
            const QString c = l[codigo].toString();
            if (c == QLatin1String("03.01.02."))
                l[valor] = 615000.00;
            else if (c == QLatin1String("01.04.01."))
                l[valor] = l[valor].toDouble() + 0.004;  // below half a cent: the same amount
            temNova = temNova || c == QLatin1String("03.02.02.");
        }
        // The new account is added only once, even if the rows already carry that code from
        // another source; it has no previous-year amount.
        if (!temNova)
            linhas.push_back(montaLinha(t, {{"IDCONTA", QStringLiteral("03.02.02.")}, {"VALOR", 12500.00},
                                            {"VALORANTERIOR", QVariant()}, {"PERC", QVariant()},
                                            {"NOTAEXPLICATIVA", QVariant()}},
                                        x));
    } else if (tabela == QLatin1String("DADOSMEMBROS")) {
        // One extra member appended after all the original members, with a mandate starting on 1
        // March of the package year.
        linhas.push_back(montaLinha(t, {{"NOME", QStringLiteral("Rafael Teixeira Couto")},
                                        {"ORGAO", QStringLiteral("Conselho Fiscal")},
                                        {"CARGO", QStringLiteral("Conselheiro")},
                                        {"INICIOMANDATO", QDate(x.ano, 3, 1)},
                                        {"TERMINOMANDATO", QDate(x.ano + 2, 12, 31)}},
                                    x));
    }
}

// Writes one Paradox table named after the table, with a .DB extension, into the working folder;
// its fields come from the package layout. Rows must follow the layout's column order, as
// montaLinha builds them.
void gravaTabela(const QString &pasta, const QString &nome, const LayoutTabela &t, const std::vector<Linha> &linhas)
{
    pdx::GravadorParadox g(QDir(pasta).filePath(nome + QStringLiteral(".DB")), camposParadox(t));
    for (const Linha &l : linhas)
        g.adiciona(l);
    g.fecha();
}

}  // namespace

// Takes the base digits and returns the result of ComDigitosVerificadores for the CNPJ document
// type.
QString cnpjComDigitos(const QString &base12)
{
    return ComDigitosVerificadores(base12, TipoDocumento::CNPJ);
}

// Takes the base digits and returns the result of ComDigitosVerificadores for the CPF document
// type.
QString cpfComDigitos(const QString &base9)
{
    return ComDigitosVerificadores(base9, TipoDocumento::CPF);
}

QStringList geraAmostras(const QString &destino, const OpcoesAmostras &opcoes)
{
    // The whole run is driven by a single generator seeded with opcoes.semente, so the same seed
    // and options reproduce the same files. The temporary folder is removed when temp goes out of
    // scope, and every package is built in its Temp subfolder before being zipped into destino.
    QDir().mkpath(destino);
    QRandomGenerator g(opcoes.semente);
    QStringList escritos;
    QTemporaryDir temp;
    if (!temp.isValid())
        throw ErroZip(destino, QStringLiteral("não foi possível criar uma pasta temporária"), temp.errorString());
    const QString pasta = temp.filePath(QStringLiteral("Temp"));
    // Pre-incremented for each package, so the first IDPRESTACAO is 1001, and ids keep rising
    // across institutions and years.
    qint64 proximoId = 1000;
    const int total = int(std::size(kInstituicoes));
    // Both ends are clamped to the table of institutions. For example, primeira = 4 with
    // instituicoes = 5 yields only indexes 4 and 5, and a negative count yields none.
    const int primeira = std::clamp(opcoes.primeira, 0, total);
    const int ultima = std::clamp(primeira + opcoes.instituicoes, primeira, total);

    for (int i = primeira; i < ultima; ++i) {
        const Instituicao &inst = kInstituicoes[i];
        // Eight digits from the index plus "0001" give the 12 base digits. For example, i = 0
        // gives "172543090001", and i = 1 gives 17254309 + 1137411 = 18391720, so "183917200001".
        const QString cnpj = cnpjComDigitos(QStringLiteral("%1%2").arg(17254309 + i * 1137411, 8, 10, QLatin1Char('0'))
                                                .arg(1, 4, 10, QLatin1Char('0')));
        QRandomGenerator sorteioOriginal;
        // One original per requested year in the given order, then, if requested, one amendment of
        // the last year, built after all the originals.
        QList<std::pair<int, bool>> versoes;
        for (int ano : opcoes.anos)
            versoes.append({ano, false});
        if (opcoes.retificadora && !opcoes.anos.isEmpty())
            versoes.append({opcoes.anos.last(), true});

        // The folder is emptied first so that no table or signature file from the previous package
        // ends up in this one.
        for (const auto &[ano, retificadora] : versoes) {
            QString erro;
            if (!esvaziaPasta(pasta, &erro))
                throw ErroZip(destino, erro, erro);
            // The signature, six digits from 100000 to 999999, is drawn from the shared generator
            // before any table. An amendment therefore always gets a signature different from its
            // original's.
            Contexto x{&g, &inst, cnpj, ano, ++proximoId, 500 + i, retificadora,
                       QStringLiteral("%1").arg(100000 + int(g.bounded(900000))), opcoes.empregados, opcoes.contasExtras,
                       opcoes.demonstrativos, retificadora && opcoes.retificadoraFiel};
            // A faithful amendment draws the same values as its original (after its own signature).
            if (opcoes.retificadoraFiel && !retificadora && ano == opcoes.anos.last())
                sorteioOriginal = g;
            // The generator is copied right after the last year's original draws its signature.
            // The faithful amendment then replays exactly the draws its original made for the
            // tables, and the shared generator goes on untouched.
            if (x.retificadoraFiel)
                x.g = &sorteioOriginal;
            // Tables are built in the order tabelasCriadasNoPacote returns them; since they share
            // one generator, changing that order changes the values of every later table.
            for (const QString &tabela : tabelasCriadasNoPacote()) {
                const LayoutTabela &t = *layoutPacote(tabela);
                std::vector<Linha> linhas = linhasDe(tabela, t, x);
                // Completion receives the list-row count, the year, a maker of fully generic rows
                // that draws from the same context, and pdfMinimo for documents.
                completaParaSecoes(tabela, t, linhas, opcoes.linhasListas, ano, [&] { return montaLinha(t, {}, x); },
                                   pdfMinimo);
                if (tabela == QLatin1String("DADOSCADASTRAIS"))
                    ajustaNatureza(t, linhas);
                if (opcoes.limpa && tabela == QLatin1String("CONTASDEMONSTRATIVOS")) {
                    // A clean PC brings its own statement of the period.
                    const int c = t.indice(QStringLiteral("IDCONTA"));
                    // The condition checks c >= 0, so a layout without IDCONTA removes nothing.
                    // Otherwise every account starting with "05." is dropped before cleaning.
                    std::erase_if(linhas, [c](const Linha &l) { return c >= 0 && l[size_t(c)].toString().startsWith(QLatin1String("05.")); });
                }
                if (opcoes.limpa)
                    limpaAmostra(tabela, t, linhas,
                                 {ano, cnpj, QString::fromLatin1(inst.codigoMunicipio), QString::fromLatin1(kCodigoUF),
                                  QString::fromUtf8(inst.nome), QString::fromLatin1(inst.area), opcoes.empregados});
                if (x.retificadoraFiel)
                    retificacaoFiel(tabela, t, linhas, x);
                // The caller's hook runs last, on the rows exactly as they will be written.
                if (opcoes.ajuste)
                    opcoes.ajuste(tabela, t, linhas);
                gravaTabela(pasta, tabela, t, linhas);
            }
            // A password marks a collector package: it may carry an Instituicoes table, its
            // signature says "PrestacaoDeContas" and its zip is protected with textoSenha. Without
            // a password, the package is a plain backup.
            const bool coletor = opcoes.senha;
            if (coletor && opcoes.comInstituicoes) {
                const LayoutTabela &t = layoutInstituicoes();
                gravaTabela(pasta, QStringLiteral("Instituicoes"), t,
                            {montaLinha(t, {{"IDINSTITUICAO", x.idInstituicao}, {"NOME", QString::fromUtf8(inst.nome)},
                                            {"SIGLA", QString::fromUtf8(inst.sigla)}, {"IDUF", QString::fromLatin1(kCodigoUF)},
                                            {"IDMUNICIPIO", QString::fromLatin1(inst.codigoMunicipio)}, {"CNPJ", cnpj},
                                            {"SITUACAO", qint64(1)}, {"EPUF", QString::fromLatin1(kCodigoUF)},
                                            {"IDENTIFICACAO", QStringLiteral("MG%1").arg(x.idInstituicao)},
                                            {"CLASSIFICACAOSOCIEDADE", qint64(inst.classificacao ? inst.classificacao : 1)}},
                                        x)});
            }
            // The signature file repeats the package's year, CNPJ, signature and amendment flag (1
            // or 2), and its creation date is the same 15 April of the following year as in
            // PRESTACOES.
            ArquivoAssinatura sgn = ArquivoAssinatura::doModelo();
            sgn.define(chave::Arquivo, coletor ? QStringLiteral("PrestacaoDeContas") : QStringLiteral("backup mp"));
            sgn.define(chave::DataCriacao, QDate(ano + 1, 4, 15).toString(QStringLiteral("dd/MM/yyyy")));
            sgn.define(chave::Assinatura, x.assinatura);
            sgn.define(chave::Versao, QStringLiteral("2.3.0.7"));
            sgn.define(chave::VersaoEstado, QStringLiteral("MG"));
            sgn.define(chave::Ano, QString::number(ano));
            sgn.define(chave::Instituicao, QString::fromUtf8(inst.nome));
            sgn.define(chave::CNPJ, cnpj);
            sgn.define(chave::Retificadora, retificadora ? QStringLiteral("1") : QStringLiteral("2"));
            if (!sgn.grava(QDir(pasta).filePath(QStringLiteral("Kovan.sgn")), &erro))
                throw ErroZip(destino, erro, erro);

            // Collector files are named from the full signature; the others come from
            // nomeArquivoPacote with the year, the CNPJ and the signature's last five digits.
            const QString nome = coletor ? QStringLiteral("pc%1.dpc").arg(x.assinatura)
                                         : nomeArquivoPacote(ano, cnpj, x.assinatura.right(5));
            const QString arquivo = QDir(destino).filePath(nome);
            // Each path is collected in creation order, originals first and then the amendment,
            // institution by institution.
            compactaPasta(pasta, arquivo, coletor ? opcoes.textoSenha : QString());
            escritos << arquivo;
        }
    }
    // Clears the working folder once the last package is written; the list holds the full path of
    // every file written.
    esvaziaPasta(pasta);
    return escritos;
}

}  // namespace kovan::amostras
