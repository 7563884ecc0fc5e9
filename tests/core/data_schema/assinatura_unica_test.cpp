// A signature names one PC version: a new database refuses a second PC with
// the same signature, and an older database without the unique index gets it
// once its duplicates are gone (they are listed, never deleted here).
#include "BancoComEsquema.h"

#include "data/TravaLeitura.h"
#include "data/esquema/AssinaturaUnica.h"

#include <gtest/gtest.h>

using namespace kovan;

namespace {

// Only the signature changes between rows, because institution and year are fixed. The signature
// is bound as a parameter.
void inserePC(db::Attachment &att, const QString &assinatura)
{
    att.execute(QStringLiteral("insert into PRESTACOES (IDINSTITUICAO, ANO, ASSINATURA) values (1, 2022, :A)"),
                {{QStringLiteral("A"), assinatura}});
}

}  // namespace

// A fresh schema already has the unique index, so the third insert throws. The test expects that
// error to count as a concurrency failure. garanteAssinaturaUnica then reports the index as
// present but not created by this call.
TEST(AssinaturaUnica, BancoNovoRecusaAMesmaAssinaturaDuasVezes)
{
    test::TestDatabase t = test::bancoComEsquema();
    inserePC(t.att(), QStringLiteral("123456"));
    inserePC(t.att(), QStringLiteral("654321"));
    try {
        inserePC(t.att(), QStringLiteral("123456"));
        ADD_FAILURE() << "a second PC with the same signature was stored";
    } catch (const db::Error &e) {
        EXPECT_TRUE(falhaDeConcorrencia(e)) << e.message().toStdString() << " " << e.gdsCode();
    }
    const auto s = esquema::garanteAssinaturaUnica(t.att());
    EXPECT_TRUE(s.indice);
    EXPECT_FALSE(s.criado);
}

// Dropping the index mimics an older database. Of the five inserts, two signatures repeat. Each
// appears once in duplicadas and in the message, and all five rows stay.
TEST(AssinaturaUnica, BancoAntigoGanhaOIndiceDepoisDeResolvidasAsDuplicadas)
{
    test::TestDatabase t = test::bancoComEsquema();
    auto &att = t.att();
    att.execute(QStringLiteral("drop index ") + esquema::kIndiceAssinaturaUnica);
    for (const char *a : {"111111", "222222", "111111", "333333", "222222"})
        inserePC(att, QString::fromLatin1(a));
    auto s = esquema::garanteAssinaturaUnica(att);
    EXPECT_FALSE(s.indice);
    EXPECT_EQ(s.duplicadas, (QStringList{QStringLiteral("111111"), QStringLiteral("222222")}));
    EXPECT_TRUE(s.erro.contains(QStringLiteral("111111, 222222"))) << s.erro.toStdString();
    EXPECT_EQ(att.scalar(QStringLiteral("select count(*) from PRESTACOES")).toInt(), 5) << "nothing is deleted";

    // Deletes the highest-id row of each repeated signature. With two copies each, one row per
    // signature remains (three rows), so the index can now be created.
    att.execute(QStringLiteral("delete from PRESTACOES where IDPRESTACAO in (select max(IDPRESTACAO) from PRESTACOES "
                               "group by ASSINATURA having count(*) > 1)"));
    s = esquema::garanteAssinaturaUnica(att);
    EXPECT_TRUE(s.indice);
    EXPECT_TRUE(s.criado);
    EXPECT_TRUE(s.erro.isEmpty()) << s.erro.toStdString();
    // 333333 was stored once already, so the new index refuses a second copy.
    EXPECT_THROW(inserePC(att, QStringLiteral("333333")), db::Error);
}

// garanteTrava is idempotent and leaves a single TRAVAS row. Each tomaTrava returns a counter one
// above the last, even within the same transaction.
TEST(TravaLeitura, CriadaUmaVezEContadorAvancaPorTransacao)
{
    test::TestDatabase t = test::bancoComEsquema();
    auto &att = t.att();
    ASSERT_TRUE(garanteTrava(att, kTravaLeituraPacotes));
    ASSERT_TRUE(garanteTrava(att, kTravaLeituraPacotes));  // again: still one row
    EXPECT_EQ(att.scalar(QStringLiteral("select count(*) from TRAVAS")).toInt(), 1);
    qint64 primeiro = 0;
    {
        db::Transaction tr(att);
        primeiro = tomaTrava(att, tr, kTravaLeituraPacotes);
        EXPECT_EQ(tomaTrava(att, tr, kTravaLeituraPacotes), primeiro + 1);
        tr.commit();
    }
    // While one client holds it, another waits and then fails with a conflict it can retry.
    auto outro = t.openAnother();
    db::Transaction segura(att);
    // This call takes primeiro + 2 and holds the row until segura commits.
    tomaTrava(att, segura, kTravaLeituraPacotes);
    db::Transaction espera(*outro);
    try {
        tomaTrava(*outro, espera, kTravaLeituraPacotes);
        ADD_FAILURE() << "the lock was taken twice";
    } catch (const db::Error &e) {
        EXPECT_TRUE(falhaDeConcorrencia(e)) << e.message().toStdString() << " " << e.gdsCode();
    }
    segura.commit();
    // The failed attempt did not advance the counter, so after rolling back, a fresh transaction
    // gets primeiro + 3.
    espera.rollback();
    db::Transaction depois(*outro);
    EXPECT_EQ(tomaTrava(*outro, depois, kTravaLeituraPacotes), primeiro + 3);
}
