// The declarative layout: names the maintenance relies on, and internal consistency
// (every index names existing columns, generator and trigger names are unique).
#include "data/esquema/EsquemaDDL.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace kovan::esquema;

// For each table, the generator must be NOVO plus the suffix. The trigger must be named NOVO_ plus
// the suffix, fire before insert at position 0, and fill the id column from the generator in steps
// of 1. Suffix and column need not echo the table name: OUTROSIMOVEIS uses IMOVEL and IDIMOVEIS.
TEST(EsquemaLayout, KeySequencesKeepTheMaintenanceNames)
{
    struct Caso { const char *tabela, *sufixo, *coluna; };
    const Caso casos[] = {
        {"DADOSRAIS2", "FUNCIONARIO", "IDFUNCIONARIO"}, {"DADOSRAIS1", "RAIS", "IDRAIS"},
        {"DADOSCADASTRAIS", "CADASTRO", "IDCADASTRO"},   {"DADOSOUTROS2", "OUTRO2", "IDOUTRO"},
        {"OUTROSIMOVEIS", "IMOVEL", "IDIMOVEIS"},        {"OUTRASACOESJUDICIAIS", "ACAO", "IDACAO"},
        {"DADOSBALANCO", "BALANCO", "IDBALANCO"},        {"DADOSORGAOSGESTAO", "GESTAO", "IDORGAO"},
        {"EXPORTACAO", "EXPORTA", "IDEXPORTA"},          {"RECURSOSPUBLICOS", "RECURSO", "IDRECURSO"},
        {"EXPORTACAO_CAMPOS", "CAMPO", "IDCAMPO"},       {"EXPORTACAO_VALORES", "VALOR", "IDVALOR"},
        {"EXPORTACAO_ORDEM", "ORDEM", "IDORDEM"},        {"DADOSMEMBROS", "PESSOA", "IDPESSOA"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tabela);
        // tabela returns null for an unknown name, so the ASSERT stops the case before the pointer
        // is used.
        const Tabela *t = tabela(QString::fromLatin1(c.tabela));
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->gerador(), QStringLiteral("NOVO") + QLatin1String(c.sufixo));
        const QString gatilho = criaGatilho(*t);
        // The exact header, line break included, is checked, so any change to the text criaGatilho
        // starts with fails here.
        EXPECT_TRUE(gatilho.startsWith(QStringLiteral("CREATE TRIGGER NOVO_%1 FOR %2\nACTIVE BEFORE INSERT POSITION 0 AS")
                                           .arg(QLatin1String(c.sufixo), QLatin1String(c.tabela))))
            << gatilho.toStdString();
        EXPECT_TRUE(gatilho.contains(QStringLiteral("NEW.%1 = GEN_ID(NOVO%2,1);")
                                         .arg(QLatin1String(c.coluna), QLatin1String(c.sufixo))))
            << gatilho.toStdString();
    }
}

TEST(EsquemaLayout, NamesAreUniqueAndIndexesNameExistingColumns)
{
    QSet<QString> tabelasVistas, geradores, indicesVistos;
    for (const Tabela &t : tabelas()) {
        EXPECT_FALSE(tabelasVistas.contains(t.nome)) << t.nome.toStdString();
        tabelasVistas.insert(t.nome);
        QSet<QString> colunas;
        for (const Coluna &c : t.colunas) {
            // Column names are compared upper-cased, so two names differing only in case count as
            // duplicates.
            EXPECT_FALSE(colunas.contains(c.nome.toUpper())) << t.nome.toStdString() << "." << c.nome.toStdString();
            colunas.insert(c.nome.toUpper());
        }
        // Only tables with a server id must declare their id column and use a suffix no other
        // table uses. Two tables sharing a suffix would get the same generator and trigger names.
        if (t.temIdServidor()) {
            EXPECT_NE(t.coluna(t.colunaId), nullptr) << t.nome.toStdString();
            EXPECT_FALSE(geradores.contains(t.sufixo)) << "duplicate generator " << t.sufixo.toStdString();
            geradores.insert(t.sufixo);
        }
    }
    for (const Indice &i : indices()) {
        EXPECT_FALSE(indicesVistos.contains(i.nome)) << i.nome.toStdString();
        indicesVistos.insert(i.nome);
        const Tabela *t = tabela(i.tabela);
        // An index naming a table absent from the layout stops the loop, since its columns could
        // not be looked up.
        ASSERT_NE(t, nullptr) << i.nome.toStdString();
        for (const QString &c : i.colunas)
            EXPECT_NE(t->coluna(c), nullptr) << i.nome.toStdString() << ": " << c.toStdString();
    }
}

TEST(EsquemaLayout, PackageLayoutsKeepTheirColumnCounts)
{
    // Column counts of the PC package tables (the main database adds its own columns).
    struct Caso { const char *tabela; int pacote; int base; };
    // pacote counts nomesColunas(true), the package layout; base counts nomesColunas(false). In
    // every case here base is at least pacote; for example, DADOSOUTROS2 has 31 package columns
    // and 48 base columns.
    const Caso casos[] = {
        {"DADOSCADASTRAIS", 163, 170}, {"DADOSOUTROS", 142, 143}, {"DADOSBALANCO", 39, 42},
        {"DADOSRAIS2", 53, 54},        {"DADOSOUTROS2", 31, 48},  {"DADOSMEMBROS", 21, 22},
        {"OUTROSENDERECOS", 15, 15},   {"OUTRASDOTACAO", 5, 5},   {"CONTASDEMONSTRATIVOS", 7, 8},
    };
    for (const Caso &c : casos) {
        const Tabela *t = tabela(QString::fromLatin1(c.tabela));
        ASSERT_NE(t, nullptr) << c.tabela;
        EXPECT_EQ(t->nomesColunas(true).size(), c.pacote) << c.tabela;
        EXPECT_EQ(t->nomesColunas(false).size(), c.base) << c.tabela;
    }
}

TEST(EsquemaLayout, ColumnTypesInDialectOne)
{
    struct Caso { const char *tabela, *coluna, *tipo; };
    // The expected text covers varchar lengths, text and binary blobs, CHAR, DOUBLE PRECISION,
    // SMALLINT, DATE, and NOT NULL following the type of a server id column.
    const Caso casos[] = {
        {"PRESTACOES", "ASSINATURA", "VARCHAR(8)"},
        {"PRESTACOES", "ASSINATURAREFERENCIA", "VARCHAR(8)"},
        {"PRESTACOES", "LOG", "BLOB SUB_TYPE 1"},
        {"CNAE", "COCNAE", "VARCHAR(9)"},
        {"USUARIOS", "SENHA", "VARCHAR(128)"},
        {"USUARIOS", "NIVELACESSO", "SMALLINT"},
        {"UF", "BRASAO", "BLOB SUB_TYPE 0"},
        {"DADOSBALANCO", "BALANCOPDF", "BLOB SUB_TYPE 0"},
        {"OUTROSENDERECOS", "CNPJ", "CHAR(18)"},
        {"CONTASDEMONSTRATIVOS", "VALOR", "DOUBLE PRECISION"},
        {"RECURSOSPUBLICOS", "IDRECURSO", "INTEGER NOT NULL"},
        {"LOG", "DATA", "DATE"},
    };
    for (const Caso &c : casos) {
        const Tabela *t = tabela(QString::fromLatin1(c.tabela));
        ASSERT_NE(t, nullptr) << c.tabela;
        const Coluna *col = t->coluna(QString::fromLatin1(c.coluna));
        ASSERT_NE(col, nullptr) << c.tabela << "." << c.coluna;
        EXPECT_EQ(tipoSql(*col), QString::fromLatin1(c.tipo)) << c.tabela << "." << c.coluna;
    }
}
