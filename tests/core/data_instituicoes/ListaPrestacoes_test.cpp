// Opening the PC list of an institution: current PC, the institution's latest
// PC, the year count, the version in force of each year freed of its
// reference, each year's first version fixed; the send date and the export
// lock read from Log.
#include "BaseInstituicoes.h"

namespace kovan::test {
namespace {

using ListaPrestacoes = BaseInstituicoes;

TEST_F(ListaPrestacoes, OpeningFixesReferencesAndFirstVersions)
{
    const qint64 id = instituicao(QStringLiteral("VERSOES"), QStringLiteral("V001"));
    // year 2021: three versions; year 2020: one version that still names a replacement
    const qint64 v1 = prestacao(id, 2021, 1, 0, "AAA001", "AAA002", 0);
    const qint64 v2 = prestacao(id, 2021, 2, 4, "AAA002", "AAA003", v1);
    const qint64 v3 = prestacao(id, 2021, 3, 5, "AAA003", "STALE1", v2);
    const qint64 unica = prestacao(id, 2020, 1, QVariant(), "BBB001", "STALE2", 99);
    abreEm(id);
    dados->abrePrestacoes();
    DataSet &q = dados->qPrestacoes;
    EXPECT_EQ(dados->idPrestacaoAtual, v3);
    EXPECT_EQ(dados->contagemAnos, 2);
    EXPECT_EQ(valor("SELECT ULTIMAPRESTACAO FROM INSTITUICOES WHERE IDINSTITUICAO = :I", {{"I", id}}).toLongLong(), v3);
    EXPECT_EQ(q.linha(), 0);
    EXPECT_EQ(q.valor("IDPRESTACAO").toLongLong(), v3);

    struct Esperado {
        qint64 id;
        QVariant assinaturaReferencia;  // "" cleared, text kept
        qint64 prestacaoReferencia;
        qint64 situacao;
        bool data1;  // DATASITUACAO1 stamped
    };
    const Esperado esperados[] = {
        {v3, "", v2, 5, false},           // the version in force: reference cleared, rest kept
        {v2, "AAA003", v1, 4, false},     // a replaced version is left alone
        {v1, "AAA002", 0, 1, true},       // the first version: situation 0 becomes 1
        {unica, "", 0, 1, true},          // newest and first of its year: both fixes
    };
    for (const Esperado &e : esperados) {
        const auto r = att().query("SELECT * FROM PRESTACOES WHERE IDPRESTACAO = :I", {{"I", e.id}});
        ASSERT_EQ(r.size(), 1u);
        EXPECT_TRUE(valoresIguais(r[0].value("ASSINATURAREFERENCIA"), e.assinaturaReferencia)) << e.id;
        EXPECT_EQ(r[0].value("PRESTACAOREFERENCIA").toLongLong(), e.prestacaoReferencia) << e.id;
        EXPECT_EQ(r[0].value("SITUACAO").toLongLong(), e.situacao) << e.id;
        EXPECT_EQ(!r[0].value("DATASITUACAO1").isNull(), e.data1) << e.id;
    }

    // Opening again changes nothing more.
    const qint64 logs = conta("LOG");
    dados->abrePrestacoes();
    EXPECT_EQ(conta("LOG"), logs);
}

TEST_F(ListaPrestacoes, SendDateAndExportLockComeFromTheLatestLogRows)
{
    const qint64 id = instituicao(QStringLiteral("ENVIOS"), QStringLiteral("E77"));
    const qint64 outra = instituicao(QStringLiteral("OUTRA"), QStringLiteral("E78"));
    const qint64 pc = prestacao(id, 2022, 1, 1, "ENV001");
    const qint64 semLog = prestacao(id, 2021, 1, 1, "ENV000");
    // (A signature names one PC, so the other institution's rows below are log rows only.)
    (void)outra;
    auto log = [this](const char *data, const char *usuario, const char *tipo, const char *objeto) {
        sql("INSERT INTO LOG (DATA, USUARIO, TIPOOPERACAO, OBJETO) VALUES (:D, :U, :T, :O)",
            {{"D", QString::fromLatin1(data)}, {"U", QString::fromLatin1(usuario)}, {"T", QString::fromUtf8(tipo)}, {"O", QString::fromLatin1(objeto)}});
    };
    log("2023-01-10 09:00:00", "E77", "Envio", "ENV001");
    log("2023-02-11 10:30:00", "E77", "Envio", "ENV001");
    log("2023-03-01 08:00:00", "E78", "Envio", "ENV001");  // another institution's signature
    log("2023-02-12 08:00:00", "E77", "Bloqueio", "ENV001");
    log("2023-02-13 08:00:00", "E77", "Autorizado", "ENV001");
    log("2023-02-14 08:00:00", "E77", "Rest. dado", "ENV001");
    abreEm(id);
    dados->abrePrestacoes();
    DataSet &q = dados->qPrestacoes;
    ASSERT_EQ(q.quantidade(), 2);
    ASSERT_TRUE(q.localiza("IDPRESTACAO", pc));
    EXPECT_EQ(q.valor("DATA").toDateTime(), QDateTime(QDate(2023, 2, 11), QTime(10, 30)));
    EXPECT_EQ(q.valor("BLOQUEADO").toString(), "Autorizado");
    EXPECT_EQ(q.campo(q.indiceCampo("DATA")).titulo, "Exportado em");
    ASSERT_TRUE(q.localiza("IDPRESTACAO", semLog));
    EXPECT_TRUE(q.valor("DATA").isNull());
    EXPECT_TRUE(q.valor("BLOQUEADO").isNull());
}

}  // namespace
}  // namespace kovan::test
