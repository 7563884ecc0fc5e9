// The verification record on a real database, with two connections standing
// for two users: created once when both create it at the same moment, and a
// notes text saved only over what was read.
#include "data/esquema/EsquemaDDL.h"
#include "support/TestDatabase.h"
#include "verification/ObservacoesVerificacao.h"
#include "verification/RegistroVerificacao.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace kovan;
using namespace kovan::verificacao;

namespace {

struct Base {
    test::TestDatabase banco = test::TestDatabase::create();
    int idInstituicao = 0, idPrestacao = 0;
    Base()
    {
        db::Attachment &a = banco.att();
        esquema::criaEsquema(a);
        a.execute(QStringLiteral("insert into INSTITUICOES (NOME, IDUF) values ('FUNDACAO', '31')"));
        idInstituicao = a.scalar(QStringLiteral("select max(IDINSTITUICAO) from INSTITUICOES")).toInt();
        a.execute(QStringLiteral("insert into PRESTACOES (IDINSTITUICAO, ANO, ORDEM, ASSINATURA) values (:I, 2020, 1, 'X1')"),
                  {{QStringLiteral("I"), idInstituicao}});
        idPrestacao = a.scalar(QStringLiteral("select max(IDPRESTACAO) from PRESTACOES")).toInt();
    }
    int registros()
    {
        return banco.att()
            .scalar(QStringLiteral("select count(*) from ANALISES where IDPRESTACAO = :P and TIPO = 1"),
                    {{QStringLiteral("P"), idPrestacao}})
            .toInt();
    }
};

}  // namespace

TEST(RegistroVerificacao, DoisUsuariosCriandoAoMesmoTempoFazemUmRegistro)
{
    Base b;
    std::unique_ptr<db::Attachment> outro = b.banco.openAnother();
    // The other user is creating the record: the PC is locked and the row inserted, not yet committed.
    db::Transaction tr(*outro);
    outro->query(QStringLiteral("select IDPRESTACAO from PRESTACOES where IDPRESTACAO = :P with lock"),
                 {{QStringLiteral("P"), b.idPrestacao}}, &tr);
    outro->execute(QStringLiteral("insert into ANALISES (IDPRESTACAO, IDINSTITUICAO, TIPO, TITULO) values (:P, :I, 1, 'outro')"),
                   {{QStringLiteral("P"), b.idPrestacao}, {QStringLiteral("I"), b.idInstituicao}}, &tr);
    int id = 0;
    std::thread t([&] { id = garanteRegistroVerificacao(b.banco.att(), b.idPrestacao, b.idInstituicao, 1); });
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    tr.commit();
    t.join();
    EXPECT_EQ(b.registros(), 1);
    EXPECT_EQ(b.banco.att().scalar(QStringLiteral("select TITULO from ANALISES where IDANALISE = :I"),
                                   {{QStringLiteral("I"), id}}).toString(),
              QStringLiteral("outro"));
}

TEST(RegistroVerificacao, TextoGravadoSoSobreOQueFoiLido)
{
    Base b;
    const int id = garanteRegistroVerificacao(b.banco.att(), b.idPrestacao, b.idInstituicao, 1);
    ASSERT_GT(id, 0);
    // The escape of typed markers survives the database's character set.
    const QString nota = Rewrite({}, {{QStringLiteral("Geral"), QStringLiteral("(0. )"), QStringLiteral("a << b >> ç")}},
                                 QString());
    ASSERT_EQ(gravaTextoVerificacao(b.banco.att(), id, QString(), nota), Gravacao::Gravado);
    EXPECT_EQ(leRegistroVerificacao(b.banco.att(), b.idPrestacao).texto, nota);
    QList<NoObservacao> c = {{QStringLiteral("Geral"), QStringLiteral("(0. )"), {}}};
    carregaTextos(leRegistroVerificacao(b.banco.att(), b.idPrestacao).texto, c, QString());
    EXPECT_EQ(c[0].texto, QStringLiteral("a << b >> ç"));
    EXPECT_EQ(b.banco.att().scalar(QStringLiteral("select DATAALTERACAO from ANALISES where IDANALISE = :I"),
                                   {{QStringLiteral("I"), id}}).toDate(),
              QDate::currentDate());
    // A save over an older reading writes nothing and tells what is stored now.
    QString atual;
    EXPECT_EQ(gravaTextoVerificacao(b.banco.att(), id, QString(), QStringLiteral("sobrescrito"), &atual),
              Gravacao::AlteradoPorOutro);
    EXPECT_EQ(atual, nota);
    EXPECT_EQ(leRegistroVerificacao(b.banco.att(), b.idPrestacao).texto, nota);
}
