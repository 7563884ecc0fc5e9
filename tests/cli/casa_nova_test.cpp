// A fresh home as the run script makes it: kovan-cli init for the sample
// packages' state, the samples read, and the saved queries by year select them
// without any further setting; init's state option and its refusals.
#include "support/CaminhosTeste.h"
#include "app/ArquivoConfiguracao.h"
#include "support/ProgramaCli.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

using namespace kovan;

namespace {

QString cfgDe(const QString &home) { return QDir(home).filePath(QStringLiteral("Kovan.cfg")); }

QString estadoDe(const QString &home)
{
    ArquivoConfiguracao a;
    EXPECT_TRUE(a.carrega(cfgDe(home)));
    return a.le(QStringLiteral("Estado"));
}

// Names of the institutions listed by a query (CSV: the third column after the header).
QStringList nomesListados(const QString &saida)
{
    QStringList nomes;
    const QStringList linhas = saida.split(u'\n', Qt::SkipEmptyParts);
    for (qsizetype i = 1; i < linhas.size(); ++i)
        nomes << linhas[i].section(u';', 2, 2).remove(u'"');
    return nomes;
}

TEST(CasaNova, AmostrasLidasAparecemNaConsultaPrestouContas)
{
    test::TempDir tmp;
    const QString home = tmp.file(QStringLiteral("casa"));
    const auto init = test::rodaCli({"init", "--home", home, "--estado", "MG"});
    ASSERT_EQ(init.codigo, 0) << init.err.toStdString();
    EXPECT_EQ(estadoDe(home), QStringLiteral("MG"));

    QStringList ler = {"ler", "--home", home};
    const QDir exemplos(QStringLiteral(KOVAN_SOURCE_DIR "/examples"));
    for (const QString &f : exemplos.entryList({QStringLiteral("*.dpc")}, QDir::Files, QDir::Name))
        ler << exemplos.filePath(f);
    ASSERT_GE(ler.size(), 7);
    const auto lidos = test::rodaCli(ler);
    ASSERT_EQ(lidos.codigo, 0) << lidos.out.toStdString() << lidos.err.toStdString();

    // Query 3 "Prestou contas" with the year the home offers (no year configured
    // by hand): the latest year of the samples, 2023, has three institutions
    // (one of them with the three consecutive years of statements).
    const auto ultimo = test::rodaCli({"instituicoes", "--home", home, "--consulta", "3", "--formato", "csv"});
    ASSERT_EQ(ultimo.codigo, 0) << ultimo.err.toStdString();
    EXPECT_EQ(nomesListados(ultimo.out).size(), 3) << ultimo.out.toStdString();
    const auto ano2022 =
        test::rodaCli({"instituicoes", "--home", home, "--consulta", "3", "--ano", "2022", "--formato", "csv"});
    ASSERT_EQ(ano2022.codigo, 0) << ano2022.err.toStdString();
    EXPECT_EQ(nomesListados(ano2022.out).size(), 2) << ano2022.out.toStdString();
}

TEST(CasaNova, EstadoDoInit)
{
    struct Caso {
        QStringList args;
        int codigo;
        QString estado;  // Estado of Kovan.cfg afterwards; empty: no file
    };
    const Caso casos[] = {
        {{}, 0, QStringLiteral("UF")},                       // no option: the placeholder of the default file
        {{"--estado", "rs"}, 0, QStringLiteral("RS")},       // lower case taken in capitals
        {{"--estado", "XX"}, 2, QString()},                  // not a state: nothing created
        {{"--estado", "MGX"}, 2, QString()},
    };
    for (const Caso &c : casos) {
        test::TempDir tmp;
        const QString home = tmp.file(QStringLiteral("casa"));
        const auto r = test::rodaCli(QStringList{"init", "--home", home} + c.args);
        EXPECT_EQ(r.codigo, c.codigo) << c.args.join(u' ').toStdString() << r.err.toStdString();
        if (c.estado.isEmpty()) {
            EXPECT_FALSE(QFileInfo::exists(cfgDe(home))) << c.args.join(u' ').toStdString();
            EXPECT_TRUE(r.err.contains(QStringLiteral("Estado desconhecido"))) << r.err.toStdString();
        } else {
            EXPECT_EQ(estadoDe(home), c.estado) << c.args.join(u' ').toStdString();
        }
    }
}

}  // namespace
