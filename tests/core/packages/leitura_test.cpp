// Reading an unpacked package as the copy routines do: table files in any
// letter case, tables missing, columns extra or missing.
#include "packages/LeituraPacote.h"
#include "packages/paradox/GravadorParadox.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kovan::pacote;
using namespace kovan::pdx;

TEST(LeituraPacote, TablesInAnyCaseMissingTablesAndColumns)
{
    QTemporaryDir dir;
    {
        // A collector table written on Windows: lower-case names, one column
        // this system does not know, one column of the layout missing.
        GravadorParadox g(dir.filePath("dadosmembros.db"),
                          {Campo{"IDPESSOA", Tipo::AutoInc, 4}, Campo{"IdPrestacao", Tipo::Longo, 4},
                           Campo{"Nome", Tipo::Alfa, 60}, Campo{"COLUNANOVA", Tipo::Alfa, 10},
                           Campo{"Obs", Tipo::Memo, 11}});
        g.adiciona({QVariant(), qint64(7), QStringLiteral("Conceição Araújo"), QStringLiteral("x"),
                    QStringLiteral("Observação longa o bastante para ir ao arquivo de blobs.")});
        g.fecha();
    }
    ASSERT_TRUE(QFile::rename(dir.filePath("dadosmembros.MB"), dir.filePath("dadosmembros.mb")));

    EXPECT_EQ(abreTabelaPacote(dir.path(), "OUTROSIMOVEIS"), nullptr);  // not in the package: skipped
    const auto t = abreTabelaPacote(dir.path(), "DADOSMEMBROS");
    ASSERT_NE(t, nullptr);
    const std::vector<int> m = mapeiaColunas(*t, {"IDPRESTACAO", "NOME", "CPF", "OBS"});
    EXPECT_EQ(m, (std::vector<int>{1, 2, -1, 4}));
    const auto r = t->registro(0);
    EXPECT_EQ(r[size_t(m[0])].toLongLong(), 7);
    EXPECT_EQ(r[size_t(m[1])].toString(), QStringLiteral("Conceição Araújo"));
    EXPECT_EQ(r[size_t(m[3])].toString(), QStringLiteral("Observação longa o bastante para ir ao arquivo de blobs."));

    EXPECT_EQ(comoTexto(QByteArray("a\xE7\xE3o")).toString(), QStringLiteral("ação"));
    EXPECT_FALSE(comoTexto(QVariant()).isValid());
    EXPECT_EQ(comoTexto(qint64(3)).toString(), "3");
    EXPECT_TRUE(arquivoNaPasta(dir.path(), "nada.db").isEmpty());
}
