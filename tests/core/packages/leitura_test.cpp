// Reading a package as the copy routines do, unpacked in memory or in a
// folder: table files in any letter case (their blob file too), tables
// missing, columns extra or missing, the signature file found by name.
#include "packages/ArquivoZip.h"
#include "packages/copia/PacoteLido.h"
#include "packages/paradox/GravadorParadox.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kovan::pacote;
using namespace kovan::pdx;

TEST(LeituraPacote, TablesInAnyCaseMissingTablesAndColumns)
{
    QTemporaryDir dir;
    const QString pasta = dir.filePath("pacote");
    ASSERT_TRUE(QDir().mkpath(pasta));
    {
        // A collector table written on Windows: lower-case names, one column
        // this system does not know, one column of the layout missing.
        GravadorParadox g(pasta + "/dadosmembros.db",
                          {Campo{"IDPESSOA", Tipo::AutoInc, 4}, Campo{"IdPrestacao", Tipo::Longo, 4},
                           Campo{"Nome", Tipo::Alfa, 60}, Campo{"COLUNANOVA", Tipo::Alfa, 10},
                           Campo{"Obs", Tipo::Memo, 11}});
        g.adiciona({QVariant(), qint64(7), QStringLiteral("Conceição Araújo"), QStringLiteral("x"),
                    QStringLiteral("Observação longa o bastante para ir ao arquivo de blobs.")});
        g.fecha();
    }
    ASSERT_TRUE(QFile::rename(pasta + "/dadosmembros.MB", pasta + "/dadosmembros.mb"));
    {
        QFile sgn(pasta + "/kovan.SGN");
        ASSERT_TRUE(sgn.open(QIODevice::WriteOnly));
        sgn.write("Assinatura=123456\r\n");
    }
    const QString arquivo = dir.filePath("pc.dpc");
    ASSERT_EQ(compactaPasta(pasta, arquivo), 3);

    for (const bool naMemoria : {true, false}) {
        SCOPED_TRACE(naMemoria ? "in memory" : "in a folder");
        PacoteLido p = naMemoria ? PacoteLido(descompactaNaMemoria(arquivo)) : PacoteLido(pasta);
        EXPECT_FALSE(p.temTabela("OUTROSIMOVEIS"));  // not in the package: skipped
        EXPECT_THROW(p.tabela("OUTROSIMOVEIS"), Erro);
        ASSERT_TRUE(p.temTabela("DADOSMEMBROS"));
        const TabelaParadox &t = p.tabela("DadosMembros");
        EXPECT_EQ(&t, &p.tabela("DADOSMEMBROS"));  // opened once
        std::vector<int> m;
        for (const char *c : {"IDPRESTACAO", "NOME", "CPF", "OBS"})
            m.push_back(t.indice(QString::fromLatin1(c)));
        EXPECT_EQ(m, (std::vector<int>{1, 2, -1, 4}));
        const auto r = t.registro(0);
        EXPECT_EQ(r[size_t(m[0])].toLongLong(), 7);
        EXPECT_EQ(r[size_t(m[1])].toString(), QStringLiteral("Conceição Araújo"));
        EXPECT_EQ(r[size_t(m[3])].toString(), QStringLiteral("Observação longa o bastante para ir ao arquivo de blobs."));
        if (naMemoria) {
            ASSERT_NE(p.membro("Kovan.sgn"), nullptr);
            EXPECT_EQ(*p.membro("Kovan.sgn"), QByteArray("Assinatura=123456\r\n"));
            EXPECT_EQ(p.membro("nada.db"), nullptr);
        }
    }
}
