// Address labels without a database: where each label goes on a sheet for a
// table of papers and settings, the settings refused because they leave no
// room, the window's row/height rules, the start position, Etiqueta.ini read
// and written with either decimal mark, and the texts of a label.
#include "data/dataset/DataSet.h"
#include "output/ConfiguracaoEtiqueta.h"
#include "output/ConsultaEtiquetas.h"
#include "output/GeometriaEtiqueta.h"
#include "support/BytesArquivo.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace kovan;

// Checks label layout and label settings without a database. GeometriaEtiqueta turns a
// ConfiguracaoEtiqueta into millimetre rectangles for each label and for its title and text, and
// validaGeometria must return an empty string before such a geometry is built. Labels fill the
// first column top to bottom, then the next column, and wrap to a new sheet. linhasParaAltura and
// alturaParaLinhas derive rows and height from each other. posicaoInicialEtiqueta keeps a start
// position within one sheet. leEtiquetaIni and gravaEtiquetaIni round-trip Etiqueta.ini, and
// textoEtiqueta and etiquetasDaLista build the text of each label from an in-memory DataSet.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// A gtest ASSERT cannot be used in a function that returns a value, so an unknown paper name is
// only reported. The paper fields then stay at their defaults and the settings are still returned.
ConfiguracaoEtiqueta configuracao(const char *papel, int colunas, int linhas, double esquerda, double direita,
                                  double superior, double inferior, double espaco)
{
    ConfiguracaoEtiqueta c;
    const PapelEtiqueta *p = papelEtiqueta(QString::fromUtf8(papel));
    EXPECT_NE(p, nullptr) << papel;
    if (p) {
        c.tamanhoPapel = p->nome;
        c.larguraPapel = p->largura;
        c.alturaPapel = p->altura;
    }
    c.numColunas = colunas;
    c.numLinhas = linhas;
    c.margemEsquerda = esquerda;
    c.margemDireita = direita;
    c.margemSuperior = superior;
    c.margemInferior = inferior;
    c.espacoColunas = espaco;
    return c;
}

// Positions come from floating-point arithmetic, so they are compared within 1e-6 mm.
void esperaRetangulo(const RetanguloMm &r, double x, double y, double largura, double altura, const std::string &caso)
{
    EXPECT_NEAR(r.x, x, 1e-6) << caso;
    EXPECT_NEAR(r.y, y, 1e-6) << caso;
    EXPECT_NEAR(r.largura, largura, 1e-6) << caso;
    EXPECT_NEAR(r.altura, altura, 1e-6) << caso;
}

TEST(GeometriaEtiqueta, LabelRectanglesForPapersAndSettings)
{
    struct Caso {
        const char *nome;
        ConfiguracaoEtiqueta c;
        int posicao;
        double x, y, largura, altura;
    };
    // The usable width is the paper width minus the left and right margins (4 + 4) minus one 5 mm
    // gap: 215.9 - 8 - 5 = 202.9, which is 101.45 per column. The height is 279.4 - 21 - 21 =
    // 237.4 over 7 rows, about 33.914 per row.
    const double wCarta = (215.9 - 8 - 5) / 2;  // 101.45
    const double hCarta = (279.4 - 42) / 7;
    // On A4 with three columns of ten, W = (210 - 10 - 2 × 2.5) / 3 = 65 and H = (297 - 20) / 10 =
    // 27.7. Position 12 is column 12 / 10 = 1 and row 2, so x = 5 + 0.07 × 65 + 65 + 2.5 and y =
    // 10 + 2 × 27.7. Position 31 on a sheet of 30 lands where position 1 does.
    const Caso casos[] = {
        // Letter, two columns of seven: columns start 7% of W to the right; labels go down the first column.
        {"carta, primeira", configuracao("Letter (8,5 x 11 pol.)", 2, 7, 4, 4, 21, 21, 5), 0, 4 + 0.07 * wCarta, 21,
         wCarta, hCarta},
        {"carta, segunda", configuracao("Letter (8,5 x 11 pol.)", 2, 7, 4, 4, 21, 21, 5), 1, 4 + 0.07 * wCarta,
         21 + hCarta, wCarta, hCarta},
        {"carta, segunda coluna", configuracao("Letter (8,5 x 11 pol.)", 2, 7, 4, 4, 21, 21, 5), 7,
         4 + 0.07 * wCarta + 5 + wCarta, 21, wCarta, hCarta},
        {"carta, última", configuracao("Letter (8,5 x 11 pol.)", 2, 7, 4, 4, 21, 21, 5), 13,
         4 + 0.07 * wCarta + 5 + wCarta, 21 + 6 * hCarta, wCarta, hCarta},
        // A4, three columns of ten.
        {"a4", configuracao("A4 (210 x 297 mm)", 3, 10, 5, 5, 10, 10, 2.5), 12, 5 + 0.07 * 65 + 67.5, 10 + 2 * 27.7,
         65, 27.7},
        // One label over the whole sheet without margins.
        {"uma", configuracao("A5 (148 x 210 mm)", 1, 1, 0, 0, 0, 0, 0), 0, 0.07 * 148, 0, 148, 210},
        // The position wraps to the next sheet.
        {"segunda folha", configuracao("A4 (210 x 297 mm)", 3, 10, 5, 5, 10, 10, 2.5), 30 + 1, 5 + 0.07 * 65,
         10 + 27.7, 65, 27.7},
    };
    for (const Caso &c : casos) {
        ASSERT_EQ(validaGeometria(c.c), QString()) << c.nome;
        const GeometriaEtiqueta g(c.c);
        esperaRetangulo(g.etiqueta(c.posicao), c.x, c.y, c.largura, c.altura, c.nome);
    }
}

TEST(GeometriaEtiqueta, TitleAndTextInsideTheLabel)
{
    // Label 8 on Letter 2×7 is column 1, row 1. The title is inset by 0.265 at the left and top,
    // and its width is 95% of the column width minus 0.265 and 2. The text starts 11.113 below the
    // label's top and stops 2 mm above its bottom.
    const GeometriaEtiqueta g(configuracao("Letter (8,5 x 11 pol.)", 2, 7, 4, 4, 21, 21, 5));
    const RetanguloMm e = g.etiqueta(8);
    const double largura = 0.95 * g.larguraColuna() - 0.265 - 2;
    esperaRetangulo(g.titulo(8), e.x + 0.265, e.y + 0.265, largura, 11.113 - 0.265, "título");
    esperaRetangulo(g.texto(8), e.x + 0.265, e.y + 11.113, largura, g.alturaEtiqueta() - 11.113 - 2, "texto");

    // Labels lower than the title's place: the text gets no room, never a negative height.
    const GeometriaEtiqueta baixa(configuracao("A5 (148 x 210 mm)", 1, 15, 0, 0, 30, 30, 0));
    ASSERT_NEAR(baixa.alturaEtiqueta(), 10, 1e-9);
    EXPECT_EQ(baixa.texto(3).altura, 0);
    EXPECT_NEAR(baixa.titulo(3).altura, 10 - 0.265, 1e-9);
    EXPECT_GE(baixa.texto(3).largura, 0);
}

TEST(GeometriaEtiqueta, SettingsWithoutRoomAreRefused)
{
    struct Caso {
        const char *nome;
        ConfiguracaoEtiqueta c;
        const char *mensagem;  // the start of the refusal
    };
    // A default config with zero height and one with a negative width get the same "enter the
    // height" refusal. papelBaixo has 150 mm of height and 75 + 75 mm of margins, which leaves
    // nothing.
    ConfiguracaoEtiqueta semPapel;
    semPapel.alturaPapel = 0;
    ConfiguracaoEtiqueta larguraNegativa;
    larguraNegativa.larguraPapel = -10;
    ConfiguracaoEtiqueta papelBaixo = configuracao("A5 (148 x 210 mm)", 1, 7, 0, 0, 75, 75, 0);
    papelBaixo.alturaPapel = 150;
    // Column counts of 0 and 4 are refused on Letter, and row counts of 0 and 16 are refused. For
    // the last case, A5 is 148 mm wide, and 60 + 60 of margins plus two 20 mm gaps needs 160.
    const Caso casos[] = {
        {"zero colunas", configuracao("Letter (8,5 x 11 pol.)", 0, 7, 4, 4, 21, 21, 5), "O número de colunas"},
        {"quatro colunas", configuracao("Letter (8,5 x 11 pol.)", 4, 7, 4, 4, 21, 21, 5), "O número de colunas"},
        {"zero linhas", configuracao("Letter (8,5 x 11 pol.)", 2, 0, 4, 4, 21, 21, 5), "O número de linhas"},
        {"dezesseis linhas", configuracao("Letter (8,5 x 11 pol.)", 2, 16, 4, 4, 21, 21, 5), "O número de linhas"},
        {"margem negativa", configuracao("Letter (8,5 x 11 pol.)", 2, 7, -1, 4, 21, 21, 5), "As margens"},
        {"margem acima de 100", configuracao("Letter (8,5 x 11 pol.)", 2, 7, 4, 4, 101, 21, 5), "As margens"},
        {"espaço negativo", configuracao("Letter (8,5 x 11 pol.)", 2, 7, 4, 4, 21, 21, -5), "O espaço entre"},
        {"sem papel", semPapel, "Informe a altura"},
        {"largura negativa", larguraNegativa, "Informe a altura"},
        {"margens tomam a altura", papelBaixo, "As margens superior"},
        {"margens tomam a largura", configuracao("A5 (148 x 210 mm)", 3, 7, 60, 60, 0, 0, 20), "As margens e o espaço"},
    };
    // The refusal text itself is printed so that a wrong message can be seen on failure.
    for (const Caso &c : casos)
        EXPECT_TRUE(validaGeometria(c.c).startsWith(QString::fromUtf8(c.mensagem)))
            << c.nome << ": " << validaGeometria(c.c).toStdString();
}

TEST(GeometriaEtiqueta, RowsAndHeightFollowEachOther)
{
    // With the default config the usable height is 237.4 mm.
    ConfiguracaoEtiqueta c;  // Letter, 21 mm top and bottom
    struct Caso {
        double altura;
        int linhas;
    };
    // 237.4 / 20 = 11.87 gives 12, so the count is rounded rather than truncated. 237.4 / 1 is
    // capped at 15 rows, and 300 still gives 1 row. Zero and negative heights give 7 here.
    const Caso casos[] = {{20, 12}, {33.7, 7}, {1, 15}, {300, 1}, {0, 7}, {-5, 7}};
    for (const Caso &k : casos) {
        c.alturaEtiqueta = k.altura;
        EXPECT_EQ(linhasParaAltura(c), k.linhas) << k.altura;
    }
    // 237.4 / 10 = 23.74. Zero rows is treated as one row, giving the whole 237.4. Margins of 400
    // mm on a 279.4 mm sheet give 0, not a negative height.
    c.numLinhas = 10;
    EXPECT_NEAR(alturaParaLinhas(c), 23.74, 1e-9);
    c.numLinhas = 0;
    EXPECT_NEAR(alturaParaLinhas(c), 237.4, 1e-9);
    c.margemSuperior = c.margemInferior = 200;
    EXPECT_EQ(alturaParaLinhas(c), 0);
}

TEST(GeometriaEtiqueta, StartPositionIsCappedAtOneSheet)
{
    struct Caso {
        int colunas, linhas, etiqueta, posicao;
    };
    // The requested label is kept within 1 to columns × rows. A 2×7 sheet caps 15 to 14, while 2×7
    // already accepts 14 and 3×7 accepts 15. A 1×1 sheet turns 9 into 1, and 0 and -3 become 1.
    const Caso casos[] = {{2, 7, 1, 1}, {2, 7, 4, 4}, {2, 7, 14, 14}, {2, 7, 15, 14},
                          {3, 7, 15, 15}, {1, 1, 9, 1}, {2, 7, 0, 1}, {2, 7, -3, 1}};
    for (const Caso &c : casos) {
        ConfiguracaoEtiqueta k;
        k.numColunas = c.colunas;
        k.numLinhas = c.linhas;
        EXPECT_EQ(posicaoInicialEtiqueta(c.etiqueta, k), c.posicao) << c.colunas << "x" << c.linhas << " " << c.etiqueta;
    }
}

TEST(EtiquetaIni, WithoutTheFileSizesComeFromLetterPaper)
{
    // With no Etiqueta.ini in the empty folder, reading yields the default config: Letter paper,
    // 215.9 by 279.4 mm, and it passes validation.
    test::TempDir dir;
    const ConfiguracaoEtiqueta c = leEtiquetaIni(arquivoEtiquetaIni(dir.path()));
    EXPECT_EQ(c, ConfiguracaoEtiqueta());
    EXPECT_EQ(c.tamanhoPapel, QStringLiteral("Letter (8,5 x 11 pol.)"));
    EXPECT_DOUBLE_EQ(c.alturaPapel, 279.4);
    EXPECT_DOUBLE_EQ(c.larguraPapel, 215.9);
    EXPECT_EQ(validaGeometria(c), QString());
}

TEST(EtiquetaIni, RoundTripWithEitherDecimalMark)
{
    test::TempDir dir;
    const QString arquivo = arquivoEtiquetaIni(dir.path());
    ConfiguracaoEtiqueta c;
    c.numColunas = 3;
    c.numLinhas = 10;
    c.alturaEtiqueta = 25.4;
    c.espacoColunas = 2.5;
    c.margemEsquerda = 4.5;
    c.margemSuperior = 12.7;
    c.margemInferior = 13;
    c.margemDireita = 0;
    c.tamanhoPapel = QStringLiteral("A4 (210 x 297 mm)");
    c.alturaPapel = 297;
    c.larguraPapel = 210;
    // The file is written once with each decimal mark and read as Latin-1. The keys follow a fixed
    // order starting with numColunas, numLinhas and margeminferior, and lines end in CRLF. 25.4 is
    // written with the chosen mark, whole values such as 13, 297 and 210 are written without
    // decimals, and reading back gives the same config for both marks.
    for (const QChar marca : {QChar(u','), QChar(u'.')}) {
        ASSERT_TRUE(gravaEtiquetaIni(c, arquivo, marca));
        const QString texto = QString::fromLatin1(test::leBytes(arquivo));
        EXPECT_TRUE(texto.startsWith(QStringLiteral("numColunas=3\r\nnumLinhas=10\r\nmargeminferior=13\r\n")))
            << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("alturaetiqueta=25") + marca + QStringLiteral("4\r\n")))
            << texto.toStdString();
        EXPECT_TRUE(texto.endsWith(QStringLiteral("alturapapel=297\r\nlargurapapel=210\r\n"))) << texto.toStdString();
        EXPECT_EQ(leEtiquetaIni(arquivo), c) << marca.toLatin1();
    }
}

TEST(EtiquetaIni, ReadingStopsAtTheFirstMissingOrMalformedValue)
{
    test::TempDir dir;
    const QString arquivo = arquivoEtiquetaIni(dir.path());
    struct Caso {
        const char *texto;
        int colunas, linhas;
        double inferior, esquerda, alturaPapel;
    };
    // Reading stops at the first bad or missing key, and every field from there on keeps its
    // default. "numLinhas=x" keeps only the 3 columns. "2,5" is not an integer, so the 9 rows
    // after it are not taken. A missing numLinhas hides the margeminferior that follows it, and
    // "1.234,5" for a margin keeps only the 1 and 2 read before it. LF line ends and both decimal
    // marks are accepted.
    const Caso casos[] = {
        // Hand-typed values, either mark, LF line ends.
        {"numColunas=1\nnumLinhas=5\nmargeminferior=10,5\nmargemesquerda=3.5\n", 1, 5, 10.5, 3.5, 279.4},
        {"numColunas=3\nnumLinhas=x\nmargeminferior=10\n", 3, 7, 21, 4, 279.4},
        {"numColunas=2,5\nnumLinhas=9\n", 2, 7, 21, 4, 279.4},
        {"numColunas=1\nmargeminferior=10\n", 1, 7, 21, 4, 279.4},
        {"numColunas=1\nnumLinhas=2\nmargeminferior=1.234,5\n", 1, 2, 21, 4, 279.4},
        // A known paper without sizes of its own gives the paper's sizes.
        {"numColunas=2\r\nnumLinhas=7\r\nmargeminferior=21\r\nmargemesquerda=4\r\nmargemdireita=4\r\n"
         "margemsuperior=21\r\nespacocolunas=5\r\ntamanhopapel=A4 (210 x 297 mm)\r\n",
         2, 7, 21, 4, 297},
    };
    for (const Caso &c : casos) {
        // Each case overwrites the same file before it is read.
        test::escreveBytes(arquivo, QByteArray(c.texto));
        const ConfiguracaoEtiqueta k = leEtiquetaIni(arquivo);
        EXPECT_EQ(k.numColunas, c.colunas) << c.texto;
        EXPECT_EQ(k.numLinhas, c.linhas) << c.texto;
        EXPECT_DOUBLE_EQ(k.margemInferior, c.inferior) << c.texto;
        EXPECT_DOUBLE_EQ(k.margemEsquerda, c.esquerda) << c.texto;
        EXPECT_DOUBLE_EQ(k.alturaPapel, c.alturaPapel) << c.texto;
    }
}

// An address list in memory with one row.
void linha(DataSet &ds, const QString &instituicao, const QString &pessoa, const QString &municipio, const QString &uf)
{
    // A fatal ASSERT failure in this helper only leaves the helper, so the calling test goes on.
    ds.acrescenta();
    ds.setValor(QStringLiteral("CNOME"), instituicao);
    ds.setValor(QStringLiteral("ENOME"), pessoa);
    ds.setValor(QStringLiteral("EENDERECO"), QStringLiteral("Rua das Flores"));
    ds.setValor(QStringLiteral("ENUMERO"), QStringLiteral("12"));
    ds.setValor(QStringLiteral("ECOMPLEMENTO"), QStringLiteral("sala 3"));
    ds.setValor(QStringLiteral("EBAIRRO"), QStringLiteral("Centro"));
    ds.setValor(QStringLiteral("EMUNICIPIO"), municipio);
    ds.setValor(QStringLiteral("EUF"), uf);
    ds.setValor(QStringLiteral("ECEP"), QStringLiteral("30100-000"));
    ASSERT_TRUE(ds.grava());
}

TEST(TextoEtiqueta, TitleAndAddressByTheChoices)
{
    DataSet ds;
    // The fields that textoEtiqueta reads are defined before the empty in-memory set is opened.
    defineCamposEtiquetas(ds);
    ds.abre();
    linha(ds, QStringLiteral("FUNDAÇÃO AURORA"), QStringLiteral("Maria Souza"), QStringLiteral("3106200"),
          QStringLiteral("31"));
    linha(ds, QStringLiteral("LAR ESPERANÇA"), QStringLiteral("João Lima"), QStringLiteral("9999999"),
          QStringLiteral("31"));
    linha(ds, QStringLiteral("CASA ABERTA"), QString(), QStringLiteral("9999999"), QStringLiteral("99"));
    // Only municipality 3106200 and state 31 are known, so the codes 9999999 and 99 find no name.
    LocalidadesEtiqueta l;
    l.municipios.insert(QStringLiteral("3106200"), QStringLiteral("Belo Horizonte"));
    l.siglas.insert(QStringLiteral("31"), QStringLiteral("MG"));
    struct Caso {
        OpcoesEtiquetas o;
        int linha;
        const char *titulo, *texto;
    };
    // The default options give the institution and then the person as the title, plus a three-line
    // address. {0,0,0,1} puts the person first, and {0,0,3,1} leaves only the institution. An
    // unknown municipality leaves an empty name before " - MG", and with an unknown state the
    // whole line is empty. With no person, the title holds the institution alone.
    const Caso casos[] = {
        {{}, 0, "FUNDAÇÃO AURORA\nMaria Souza", "Rua das Flores, 12 sala 3 - Centro\nBelo Horizonte - MG\nCEP 30100-000"},
        {{0, 0, 0, 1}, 0, "Maria Souza\nFUNDAÇÃO AURORA", nullptr},
        {{0, 0, 3, 1}, 0, "FUNDAÇÃO AURORA", nullptr},
        {{1, 0, 3, 0}, 0, "FUNDAÇÃO AURORA\nMaria Souza", nullptr},
        // Unknown municipality, then unknown state as well.
        {{}, 1, "LAR ESPERANÇA\nJoão Lima", "Rua das Flores, 12 sala 3 - Centro\n - MG\nCEP 30100-000"},
        {{}, 2, "CASA ABERTA", "Rua das Flores, 12 sala 3 - Centro\n\nCEP 30100-000"},
    };
    for (const Caso &c : casos) {
        const Etiqueta e = textoEtiqueta(ds, c.linha, c.o, l);
        EXPECT_EQ(e.titulo, QString::fromUtf8(c.titulo)) << c.linha;
        // A null text means only the title is checked for that case.
        if (c.texto) {
            EXPECT_EQ(e.texto, QString::fromUtf8(c.texto)) << c.linha;
        }
    }

    // Starting at the fourth label leaves three empty ones first.
    const auto etiquetas = etiquetasDaLista(ds, {}, l, 4);
    ASSERT_EQ(etiquetas.size(), 6u);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(etiquetas[size_t(i)].titulo.isEmpty() && etiquetas[size_t(i)].texto.isEmpty());
    EXPECT_EQ(etiquetas[3].titulo, QStringLiteral("FUNDAÇÃO AURORA\nMaria Souza"));
}

TEST(TextoEtiqueta, AnAccountantOrInformationLabelUsesTheInstitutionsAddress)
{
    struct Caso {
        OpcoesEtiquetas o;
        int endereco;
    };
    // selecaoEtiquetas must give the same endereco as ajustaOpcoesEtiquetas and be active in every
    // case. With the second value set to 1, endereco is 1 for {0,1,0,0} and {1,1,3,0}, and 0 when
    // the third value is 1, 2 or 3 with the first at 0.
    const Caso casos[] = {{{0, 1, 0, 0}, 1}, {{0, 1, 1, 0}, 0}, {{0, 1, 2, 0}, 0}, {{0, 1, 3, 0}, 0}, {{1, 1, 3, 0}, 1}};
    for (const Caso &c : casos) {
        EXPECT_EQ(ajustaOpcoesEtiquetas(c.o).endereco, c.endereco) << c.o.destino << c.o.responsavel;
        EXPECT_EQ(selecaoEtiquetas(c.o).endereco, c.endereco);
        EXPECT_TRUE(selecaoEtiquetas(c.o).ativo);
    }
}

}  // namespace
