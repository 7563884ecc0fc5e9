// A query running on its own while another client changes and commits the
// rows it reads: every row and every blob comes from the moment the query
// started, and nothing fails because the engine collected the old versions
// meanwhile (with the server, rows reach the client in batches, so a row's
// blob is read well after the row itself was fetched).
#include "data/Database.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using kovan::db::Statement;
using kovan::db::Transaction;
using kovan::test::TestDatabase;

TEST(LeituraDuranteEscrita, ConsultaLeLinhasEBlobsDoInicioMesmoComOutroClienteGravando)
{
    TestDatabase t = TestDatabase::create();
    auto &att = t.att();
    att.execute(QStringLiteral("CREATE TABLE T (ID INTEGER, TEXTO BLOB SUB_TYPE 1, DADOS BLOB SUB_TYPE 0)"));
    constexpr int kLinhas = 60;
    {
        Transaction tr(att);
        for (int i = 1; i <= kLinhas; ++i)
            att.execute(QStringLiteral("INSERT INTO T (ID, TEXTO, DADOS) VALUES (:I, :T, :D)"),
                        {{"I", i}, {"T", QStringLiteral("antes %1 ").arg(i).repeated(20)}, {"D", QByteArray(300, char(i))}}, &tr);
        tr.commit();
    }
    for (int rodada = 0; rodada < 3; ++rodada) {
        SCOPED_TRACE(rodada);
        // Another client's batch, begun before the list and committed while it is read.
        auto outro = t.openAnother();
        auto escrita = std::make_unique<Transaction>(*outro);
        outro->execute(QStringLiteral("UPDATE T SET TEXTO = :T, DADOS = :D"),
                       {{"T", QStringLiteral("depois %1").arg(rodada)}, {"D", QByteArray(10, 'x')}}, escrita.get());

        Statement lista(att, QStringLiteral("SELECT ID, TEXTO, DADOS FROM T ORDER BY ID"));
        lista.execute();
        // What every row holds when the list starts.
        auto esperado = [rodada](int id) {
            return rodada == 0 ? QStringLiteral("antes %1 ").arg(id).repeated(20) : QStringLiteral("depois %1").arg(rodada - 1);
        };
        ASSERT_TRUE(lista.fetch());
        EXPECT_EQ(lista.value(1).toString(), esperado(1));
        escrita->commit();
        escrita.reset();
        // Other clients reading the table let the engine collect the old versions.
        auto leitor = t.openAnother();
        for (int k = 0; k < 3; ++k)
            leitor->query(QStringLiteral("SELECT ID, TEXTO, DADOS FROM T"));
        int linhas = 1;
        try {
            while (lista.fetch()) {
                ++linhas;
                EXPECT_EQ(lista.value(1).toString(), esperado(lista.value(0).toInt()));
                EXPECT_EQ(lista.value(2).toByteArray().size(), rodada == 0 ? 300 : 10) << "row " << lista.value(0).toInt();
            }
        } catch (const kovan::db::Error &e) {
            ADD_FAILURE() << "row " << linhas + 1 << ": " << e.message().toStdString();
        }
        EXPECT_EQ(linhas, kLinhas);
        // The next query sees the committed change.
        EXPECT_EQ(att.scalar(QStringLiteral("SELECT TEXTO FROM T WHERE ID = 1")).toString(), QStringLiteral("depois %1").arg(rodada));
    }
}
