// The package table layouts: list order, column counts, key rules, and every
// layout written as a real Paradox table and read back.
#include "packages/LayoutsPacote.h"
#include "packages/paradox/GravadorParadox.h"
#include "packages/paradox/TabelaParadox.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kovan::pacote;

// Checks the package table list against fixed names and counts, and each layout's column count and
// key column.
TEST(Layouts, ListOrderAndColumnCounts)
{
    // The list holds 34 names, among them ANALISES, which has no layout; OUTRASDOTACAO has a
    // layout but is not in the list.
    const QStringList &lista = tabelasPacote();
    ASSERT_EQ(lista.size(), 34);
    EXPECT_EQ(lista.first(), "PRESTACOES");
    EXPECT_EQ(lista[1], "ANALISES");
    EXPECT_EQ(lista.last(), "OUTROSIMOVEIS");
    // DADOSRAIS1 must come directly before DADOSRAIS2.
    EXPECT_EQ(lista.indexOf("DADOSRAIS1") + 1, lista.indexOf("DADOSRAIS2"));  // header before employees
    EXPECT_EQ(layoutPacote("ANALISES"), nullptr);
    EXPECT_EQ(layoutPacote("TABELAQUALQUER"), nullptr);
    EXPECT_FALSE(lista.contains("OUTRASDOTACAO"));

    // The same count as the list, but with ANALISES swapped for OUTRASDOTACAO; these are the
    // layouts written as files in the writable-table test below.
    const QStringList criadas = tabelasCriadasNoPacote();
    EXPECT_EQ(criadas.size(), 34);
    EXPECT_TRUE(criadas.contains("OUTRASDOTACAO"));
    EXPECT_TRUE(criadas.contains("PRESTACOES"));
    EXPECT_FALSE(criadas.contains("ANALISES"));

    // Column counts as the table definitions declare them.
    const std::pair<const char *, int> contagens[] = {
        {"CONTASAREAS", 3}, {"CONTASDEMONSTRATIVOS", 7}, {"CONTASRECURSOSHUMANOS", 6}, {"DADOSATIVIDADES", 7},
        {"DADOSBALANCO", 39}, {"DADOSCADASTRAIS", 163}, {"DADOSINSTITUIDORES", 3}, {"DADOSMEMBROS", 21},
        {"DADOSORGAOSGESTAO", 18}, {"DADOSOUTROS", 142}, {"DADOSRAIS1", 30}, {"DADOSRAIS2", 53},
        {"DADOSREGISTROS", 3}, {"FINANCIAMENTOAUXILIOS", 8}, {"FINANCIAMENTOCONTRATOS", 10},
        {"FINANCIAMENTOCONVENIO", 13}, {"FINANCIAMENTOGESTAO", 10}, {"FINANCIAMENTOPARCERIA", 10},
        {"FINANCIAMENTOSUBVENCOES", 9}, {"FINANCIAMENTOFOMENTO", 12}, {"FINANCIAMENTOACORCOLAB", 12},
        {"FINANCIAMENTOCOLABORACAO", 12}, {"OUTRASACOESJUDICIAIS", 10}, {"OUTRASACOESJUDICIAIS2", 10},
        {"OUTRASDOACOES", 5}, {"OUTRASDOACOESREC", 5}, {"OUTRASEXPORTACOES", 5}, {"OUTRASIMPORTACOES", 6},
        {"OUTRASMANTENEDORES", 5}, {"OUTROSENDERECOS", 15}, {"DADOSOUTROS2", 31}, {"OUTROSIMOVEIS", 7},
        {"OUTRASDOTACAO", 5}, {"PRESTACOES", 25}, {"INSTITUICOES", 34},
    };
    // Each named table must have a package layout with exactly that many columns.
    for (const auto &[tabela, n] : contagens) {
        const LayoutTabela *t = layoutPacote(tabela);
        ASSERT_NE(t, nullptr) << tabela;
        EXPECT_EQ(int(t->colunas.size()), n) << tabela;
        // A layout that names a key must have that column among its own, and it is always AutoInc;
        // a layout without a key skips the check.
        if (!t->chave.isEmpty()) {
            ASSERT_GE(t->indice(t->chave), 0) << tabela;
            EXPECT_EQ(t->colunas[size_t(t->indice(t->chave))].tipo, TipoColuna::AutoInc) << tabela;
        }
    }
    // The lookup ignores letter case: "dadosbalanco" finds the DADOSBALANCO layout.
    const LayoutTabela *balanco = layoutPacote("dadosbalanco");
    // indice returns -1 for an unknown column, and size_t of -1 would index far out of range;
    // these columns are known to exist.
    const ColunaPacote &oci = balanco->colunas[size_t(balanco->indice("ParecerOCIpdf"))];
    EXPECT_EQ(oci.tipo, TipoColuna::Memo);
    const ColunaPacote &numero = balanco->colunas[size_t(balanco->indice("NumeroDiario"))];
    EXPECT_EQ(numero.tipo, TipoColuna::Varchar);
    // tamanho is the declared width of a text column.
    EXPECT_EQ(numero.tamanho, 10);
    const LayoutTabela *prest = layoutPacote("PRESTACOES");
    EXPECT_EQ(prest->colunas[size_t(prest->indice("ASSINATURA"))].tamanho, 6);
    EXPECT_EQ(prest->colunas[size_t(prest->indice("DATASITUACAO7"))].tipo, TipoColuna::Date);
}

// The whole database copy has its own set of layouts: 56 tables, some with columns that differ
// from the package layout of the same name.
TEST(Layouts, WholeDatabaseCopyLayouts)
{
    const QStringList tabelas = tabelasCopiaBase();
    ASSERT_EQ(tabelas.size(), 56);
    EXPECT_EQ(tabelas.first(), "INSTITUICOES");
    EXPECT_TRUE(tabelas.contains("PRESTACOES"));
    EXPECT_TRUE(tabelas.contains("OUTRASDOTACAO"));
    // These package tables are not in the copy, and layoutCopiaBase gives nullptr for them.
    for (const char *fora : {"ANALISES", "FINANCIAMENTOFOMENTO", "FINANCIAMENTOCOLABORACAO", "FINANCIAMENTOACORCOLAB"})
        EXPECT_FALSE(tabelas.contains(fora)) << fora;
    // Building the copy list leaves the package list at 34 entries.
    EXPECT_EQ(tabelasCriadasNoPacote().size(), 34);

    const std::pair<const char *, int> contagens[] = {
        {"DADOSCADASTRAIS", 164}, {"DADOSBALANCO", 39}, {"DADOSMEMBROS", 22}, {"DADOSOUTROS2", 48},
        {"DADOSRAIS2", 53},       {"OUTRASACOESJUDICIAIS", 9}, {"RECURSOSPUBLICOS", 10}, {"EXPORTACAO_ORDEM", 4},
        {"OPCOES", 18},           {"INSTITUICOES", 34},
    };
    // layoutCopiaBase is dereferenced without a null check, so every name here must have a copy
    // layout.
    for (const auto &[tabela, n] : contagens)
        EXPECT_EQ(int(layoutCopiaBase(tabela)->colunas.size()), n) << tabela;
    // The package layouts themselves are untouched.
    EXPECT_EQ(layoutPacote("DADOSMEMBROS")->colunas.size(), 21u);
    EXPECT_GE(layoutPacote("DADOSCADASTRAIS")->indice("DUP"), 0);

    const LayoutTabela &cad = *layoutCopiaBase("DADOSCADASTRAIS");
    // DUP is only in the package layout; in the copy, CebasAssSocpdf comes directly after
    // ESCRITURAPDF and TemEsocial is the last column.
    EXPECT_EQ(cad.indice("DUP"), -1);
    EXPECT_EQ(cad.indice("CebasAssSocpdf"), cad.indice("ESCRITURAPDF") + 1);
    EXPECT_EQ(cad.colunas.back().nome, "TemEsocial");
    const LayoutTabela &bal = *layoutCopiaBase("DADOSBALANCO");
    // The same column is a plain memo in the package and a formatted memo in the copy.
    EXPECT_EQ(bal.colunas[size_t(bal.indice("ParecerOCIpdf"))].tipo, TipoColuna::MemoFormatado);
    EXPECT_EQ(bal.indice("LivroAberturaPDF"), -1);
    EXPECT_EQ(bal.indice("ANONOTASEXPL"), bal.indice("ReciboPDF") + 1);
    EXPECT_EQ(bal.colunas[size_t(bal.indice("ANONOTASEXPL"))].tipo, TipoColuna::Date);
    const LayoutTabela &o2 = *layoutCopiaBase("DADOSOUTROS2");
    EXPECT_EQ(o2.indice("IRPJ"), o2.indice("TEMACOESJUDICIAIS2") + 1);
    EXPECT_EQ(o2.indice("COFINS"), o2.indice("IRPJ_V") - 1);
    // TAdm is one character wide in the copy and two in the package.
    EXPECT_EQ(layoutCopiaBase("DADOSRAIS2")->colunas[size_t(layoutCopiaBase("DADOSRAIS2")->indice("TAdm"))].tamanho, 1);
    EXPECT_EQ(layoutPacote("DADOSRAIS2")->colunas[size_t(layoutPacote("DADOSRAIS2")->indice("TAdm"))].tamanho, 2);
    const LayoutTabela &rp = *layoutCopiaBase("RECURSOSPUBLICOS");
    EXPECT_EQ(rp.colunas[0].nome, "IDRECURSO");
    EXPECT_EQ(rp.colunas[0].tipo, TipoColuna::Integer);
    // The third column, index 2, of this table is SmallInt.
    EXPECT_EQ(layoutCopiaBase("PLANODEMONSTRATIVOS")->colunas[2].tipo, TipoColuna::SmallInt);
    EXPECT_EQ(layoutCopiaBase("FINANCIAMENTOFOMENTO"), nullptr);
}

// Both rules are checked for the same table and column pairs; each row where a key column is
// excluded is also excluded on reading, and some columns, such as PRESTACOES.SITUACAO, are
// excluded only on reading. ANALISES has no package layout, yet the rule still applies by name.
TEST(Layouts, KeyColumnsLeftOutOfCopies)
{
    struct Caso {
        const char *tabela, *coluna;
        bool chave, leitura;
    };
    const Caso casos[] = {
        {"DADOSRAIS1", "IdRais", true, true},
        {"DADOSRAIS2", "IdRAIS", false, false},           // keeps the source database's key
        {"DADOSRAIS2", "IdFuncionario", true, true},
        {"CONTASAREAS", "IDCONTA", true, true},
        {"CONTASDEMONSTRATIVOS", "IDCONTA", false, false}, // an account code
        {"CONTASDEMONSTRATIVOS", "idDemonstrativo", true, true},
        {"DADOSMEMBROS", "IDPESSOA", true, true},
        {"DADOSMEMBROS", "NOME", false, false},
        {"DADOSCADASTRAIS", "IDPRESTACAO", false, false},
        {"PRESTACOES", "SITUACAO", false, true},
        {"INSTITUICOES", "IDINSTITUICAO", false, true},
        {"PLANODEMONSTRATIVOS", "IDPRESTACAO", false, true},
        {"OPCOESCONTAS", "IDOPCAOCONTA", false, true},
        {"ANALISES", "IDANALISE", true, true},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(colunaChaveExcluida(c.tabela, c.coluna), c.chave) << c.tabela << "." << c.coluna;
        EXPECT_EQ(colunaExcluidaNaLeitura(c.tabela, c.coluna), c.leitura) << c.tabela << "." << c.coluna;
    }
}

// Writes one row for every package, institution and copy layout, reopens each file and compares
// field names and text values. Tables with the same name in two sets share one path; each is read
// back before the next one overwrites it.
TEST(Layouts, EveryLayoutIsAWritableParadoxTable)
{
    QTemporaryDir dir;
    std::vector<const LayoutTabela *> layouts;
    for (const QString &nome : tabelasCriadasNoPacote())
        layouts.push_back(layoutPacote(nome));
    layouts.push_back(&layoutInstituicoes());
    for (const QString &nome : tabelasCopiaBase())
        layouts.push_back(layoutCopiaBase(nome));
    for (const LayoutTabela *layout : layouts) {
        const LayoutTabela &t = *layout;
        const QString nome = t.nome;
        SCOPED_TRACE(nome.toStdString());
        const QString caminho = dir.filePath(nome + ".DB");
        // camposParadox turns the layout's columns into Paradox fields in the same order, and the
        // name check below relies on that order.
        kovan::pdx::GravadorParadox g(caminho, camposParadox(t));
        std::vector<QVariant> linha;
        // Each text column gets a value that fills its full width with Ç, a letter outside ASCII,
        // so both width and encoding are tested; every other column is written as null.
        for (const ColunaPacote &c : t.colunas)
            linha.push_back(c.tipo == TipoColuna::Varchar || c.tipo == TipoColuna::Char ? QVariant(QString(c.tamanho, QChar(u'Ç')))
                                                                                        : QVariant());
        g.adiciona(linha);
        g.fecha();
        kovan::pdx::TabelaParadox lida(caminho);
        ASSERT_EQ(lida.campos().size(), t.colunas.size());
        for (size_t i = 0; i < t.colunas.size(); ++i)
            EXPECT_EQ(lida.campos()[i].nome, t.colunas[i].nome);
        // registro(0) is the only row written; only the non-null values are compared.
        const auto r = lida.registro(0);
        for (size_t i = 0; i < t.colunas.size(); ++i)
            if (linha[i].isValid()) {
                EXPECT_EQ(r[i].toString(), linha[i].toString()) << t.colunas[i].nome.toStdString();
            }
    }
}
