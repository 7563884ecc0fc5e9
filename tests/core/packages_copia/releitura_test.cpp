// Reading again packages the database already holds (as after a batch that
// failed part way): the versions of a year keep their order, references and
// situations, and the institution keeps its latest PC.
#include "AmbienteCopia.h"

#include "samples/GeradorAmostras.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace kovan;
using namespace kovan::test;

namespace {

// The state of every version and of the institutions, one text per PC:
// signature|order|situation|signature it was replaced by|signature it amends|0 when it is the latest.
QStringList estado(Base &b)
{
    QStringList linhas;
    for (const auto &r : b.att().query(QStringLiteral(
             "select p.ASSINATURA, p.ORDEM, p.SITUACAO, p.ASSINATURAREFERENCIA, r.ASSINATURA, i.ULTIMAPRESTACAO - p.IDPRESTACAO "
             "from PRESTACOES p join INSTITUICOES i on i.IDINSTITUICAO = p.IDINSTITUICAO "
             "left join PRESTACOES r on r.IDPRESTACAO = p.PRESTACAOREFERENCIA order by p.ASSINATURA"))) {
        QStringList v;
        for (const QVariant &x : r.values())
            v << x.toString();
        linhas << v.join(u'|');
    }
    return linhas;
}

}  // namespace

TEST(CopiaPrestacoes, ReleituraNaoMudaASituacaoDasVersoes)
{
    struct Caso {
        const char *nome;
        bool coletor;     // collector packages (refused again) or packages written by this system (restored)
        bool invertida;   // the second read takes the amendment first
    };
    const Caso casos[] = {{"coletor", true, false}, {"coletor, ordem inversa", true, true},
                          {"gravados pelo sistema", false, false}, {"gravados pelo sistema, ordem inversa", false, true}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        InteracaoCopia ui;
        TempDir home, dir;
        amostras::OpcoesAmostras op;
        op.instituicoes = 1;
        op.anos = {2022};
        op.retificadora = true;
        op.senha = c.coletor;
        op.empregados = 1;
        const QStringList pacotes = amostras::geraAmostras(dir.path(), op);
        ASSERT_EQ(pacotes.size(), 2);
        Base b;
        const auto r1 = le(b, home.path(), pacote::ModoCopia::LeDiversasPrestacoes, pacotes);
        ASSERT_TRUE(r1[0].lida() && r1[1].lida()) << r1[0].motivo.toStdString() << r1[1].motivo.toStdString();
        const QStringList antes = estado(b);
        // The first version was replaced by the amendment.
        ASSERT_EQ(antes.size(), 2);
        EXPECT_EQ(b.valor(QStringLiteral("select SITUACAO from PRESTACOES where ORDEM = 1")).toInt(), 5);
        EXPECT_EQ(b.valor(QStringLiteral("select ASSINATURAREFERENCIA from PRESTACOES where ORDEM = 1")).toString(), r1[1].assinatura);

        const QStringList denovo = c.invertida ? QStringList{pacotes[1], pacotes[0]} : pacotes;
        const auto r2 = le(b, home.path(), pacote::ModoCopia::LeDiversasPrestacoes, denovo);
        ASSERT_EQ(r2.size(), 2u);
        for (const auto &r : r2)
            EXPECT_EQ(r.desfecho, c.coletor ? pacote::Desfecho::Recusada : pacote::Desfecho::Restaurada) << r.motivo.toStdString();
        EXPECT_EQ(estado(b).join(u'\n').toStdString(), antes.join(u'\n').toStdString());
    }
}
