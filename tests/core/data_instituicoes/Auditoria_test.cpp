// The change audit: one "Alteração" row of Log per save listing every changed
// field with its old and new values, the PC and resource variants, the audit
// flag, and the "Inclusão" row of an insert.
#include "BaseInstituicoes.h"

namespace kovan::test {
namespace {

using Auditoria = BaseInstituicoes;

TEST_F(Auditoria, OneRowPerSaveListingEveryChangedField)
{
    const qint64 id = instituicao(QStringLiteral("ASSOCIACAO VELHA"), QStringLiteral("ID1"), QStringLiteral("11.111.111/0001-11"));
    abreEm(id);
    const qint64 antes = conta("LOG");
    DataSet &q = dados->qInstituicoes;
    q.setValor("CNPJ", "22.222.222/0001-22");
    q.setValor("NOME", "ASSOCIACAO NOVA");
    ASSERT_TRUE(q.grava());
    ASSERT_EQ(conta("LOG"), antes + 1);
    const auto r = att().query("SELECT * FROM LOG WHERE IDLOG = (SELECT MAX(IDLOG) FROM LOG)");
    EXPECT_EQ(r[0].value("TIPOOPERACAO").toString(), QStringLiteral("Alteração"));
    EXPECT_EQ(r[0].value("OBJETO").toString(), QStringLiteral("Instituições"));
    EXPECT_EQ(r[0].value("USUARIO").toString(), "ana");
    EXPECT_EQ(ultimoHistorico(), QStringList({QStringLiteral("Instituição=ASSOCIACAO NOVA"),
                                              QStringLiteral("Id=") + QString::number(id),
                                              "Campo=NOME", "Valor anterior: ASSOCIACAO VELHA", "Novo valor: ASSOCIACAO NOVA",
                                              "Campo=CNPJ", "Valor anterior: 11.111.111/0001-11", "Novo valor: 22.222.222/0001-22"}));

    // Fields in the row's column order (SIGLA comes before CNPJ in the table); a field that
    // was empty has no "Valor anterior" line; a field emptied has an empty new value.
    q.setValor("SIGLA", "AV");
    q.setValor("CNPJ", QVariant());
    ASSERT_TRUE(q.grava());
    EXPECT_EQ(ultimoHistorico(), QStringList({QStringLiteral("Instituição=ASSOCIACAO NOVA"),
                                              QStringLiteral("Id=") + QString::number(id),
                                              "Campo=SIGLA", "Novo valor: AV",
                                              "Campo=CNPJ", "Valor anterior: 22.222.222/0001-22", "Novo valor: "}));

    // Saving again without a change writes nothing more; nor does a save while the flag is off.
    const qint64 depois = conta("LOG");
    q.edita();
    ASSERT_TRUE(q.grava());
    EXPECT_EQ(conta("LOG"), depois);
    dados->auditoria.ativa = false;
    q.setValor("SIGLA", "ZZ");
    ASSERT_TRUE(q.grava());
    EXPECT_EQ(conta("LOG"), depois);
    EXPECT_EQ(valor("SELECT SIGLA FROM INSTITUICOES WHERE IDINSTITUICAO = :I", {{"I", id}}).toString(), "ZZ");
}

TEST_F(Auditoria, PCChangesNameThePCAndItsYearButNeverItsHistory)
{
    const qint64 id = instituicao(QStringLiteral("COM PC"));
    const qint64 pc = prestacao(id, 2021, 1, 3);
    abreEm(id);
    dados->abrePrestacoes();
    DataSet &q = dados->qPrestacoes;
    ASSERT_TRUE(q.localiza("IDPRESTACAO", pc));
    q.setValor("LOG", "histórico que não entra na auditoria");
    q.setValor("SITUACAO", 6);
    ASSERT_TRUE(q.grava());
    const QStringList h = ultimoHistorico();
    ASSERT_GE(h.size(), 5);
    EXPECT_EQ(h.mid(0, 2), QStringList({QStringLiteral("Prestacao=") + QString::number(pc), "Ano=2021"}));
    EXPECT_TRUE(h.contains("Campo=SITUACAO"));
    EXPECT_TRUE(h.contains("Valor anterior: 3"));
    EXPECT_TRUE(h.contains("Novo valor: 6"));
    EXPECT_TRUE(h.contains("Campo=DATASITUACAO6")) << "the date stamped with the situation is a change too";
    EXPECT_FALSE(h.contains("Campo=LOG"));
    EXPECT_EQ(valor("SELECT OBJETO FROM LOG WHERE IDLOG = (SELECT MAX(IDLOG) FROM LOG)").toString(),
              QStringLiteral("Prestações"));
}

TEST_F(Auditoria, InsertIsRecordedAfterASnapshotOfTheSameTable)
{
    const qint64 id = instituicao(QStringLiteral("COM RECURSOS"));
    sql("INSERT INTO RECURSOSPUBLICOS (IDINSTITUICAO, TIPO, NUMERO) VALUES (:I, '1', 'R-1')", {{"I", id}});
    abreEm(id);
    dados->abreRecursos();
    DataSet &r = dados->qRecursos;
    ASSERT_EQ(r.quantidade(), 1);
    const qint64 antes = conta("LOG");
    r.edita();  // snapshot of "Recursos Públicos" left uncompared
    r.cancela();
    r.acrescenta();
    EXPECT_EQ(conta("LOG"), antes + 1);
    EXPECT_EQ(valor("SELECT TIPOOPERACAO FROM LOG WHERE IDLOG = (SELECT MAX(IDLOG) FROM LOG)").toString(),
              QStringLiteral("Inclusão"));
    EXPECT_EQ(ultimoHistorico(), QStringList({"Campo=IDINSTITUICAO", QStringLiteral("Novo valor: ") + QString::number(id)}));

    // Saving the new row is no change of the row snapshotted before it; and
    // without such a snapshot an insert writes nothing.
    r.setValor("NUMERO", "R-2");
    ASSERT_TRUE(r.grava());
    const qint64 agora = conta("LOG");
    EXPECT_EQ(agora, antes + 1);
    EXPECT_EQ(r.valor("NUMERO").toString(), "R-2") << "the new row is read back and stays current";
    EXPECT_FALSE(r.valor("IDRECURSO").isNull());
    r.acrescenta();
    EXPECT_EQ(conta("LOG"), agora);
    r.cancela();
}

}  // namespace
}  // namespace kovan::test
