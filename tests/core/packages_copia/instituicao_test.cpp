// Reading several packages finds each one's institution by an indexed query
// (CNPJ, then the name of the signature file, then the identification) among
// many, holding only that institution in the list; a list that was open
// comes back whole, on the institution of the last package read.
#include "AmbienteCopia.h"

#include "packages/ArquivoZip.h"
#include "packages/copia/PacoteLido.h"

#include <gtest/gtest.h>

using namespace kovan;
using namespace kovan::test;

namespace {

const QString kSenha = pacote::kSenhaPacotesPadrao;

qint64 insereInstituicao(Base &b, const QString &nome, const QString &cnpj, const QString &identificacao)
{
    b.att().execute(QStringLiteral("insert into INSTITUICOES (NOME, CNPJ, IDENTIFICACAO, SITUACAO, CLASSIFICACAOSOCIEDADE) "
                                   "values (:N, :C, :I, 1, 1)"),
                    {{"N", nome}, {"C", cnpj.isEmpty() ? QVariant() : QVariant(cnpj)}, {"I", identificacao}});
    return b.valor(QStringLiteral("select max(IDINSTITUICAO) from INSTITUICOES")).toLongLong();
}

// The package without a CNPJ (registration data and signature file) and with this name in the signature file.
void semCnpj(const QString &pasta, const QString &nome)
{
    reescreveTabela(pasta, QStringLiteral("DADOSCADASTRAIS"), [](std::vector<pdx::Campo> &campos, std::vector<std::vector<QVariant>> &linhas) {
        for (size_t i = 0; i < campos.size(); ++i)
            if (campos[i].nome.compare(QLatin1String("CNPJ"), Qt::CaseInsensitive) == 0)
                for (auto &l : linhas)
                    l[i] = QVariant();
    });
    defineAssinatura(pasta, QStringLiteral("CNPJ"), QString());
    defineAssinatura(pasta, QStringLiteral("Instituicao"), nome);
}

}  // namespace

TEST(CopiaPrestacoes, ModoDiversosAchaAInstituicaoPorConsultaIndexada)
{
    InteracaoCopia ui;
    TempDir home, dir;
    Base b;
    for (int i = 0; i < 300; ++i)
        insereInstituicao(b, QStringLiteral("OUTRA %1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("99.999.%1/0001-00").arg(i, 3, 10, QLatin1Char('0')),
                          QStringLiteral("MG-OUTRA-%1").arg(i));

    const QString porCnpj = amostra(dir, 0, 2022, false);
    const QString cnpj = pacote::PacoteLido(pacote::descompactaNaMemoria(porCnpj, kSenha)).prestacao().texto(QStringLiteral("CNPJ")).trimmed();
    ASSERT_FALSE(cnpj.isEmpty());
    // Two institutions with the package's CNPJ: the first by name is the one.
    insereInstituicao(b, QStringLiteral("ZZ MESMO CNPJ"), cnpj, QStringLiteral("MG-Z"));
    const qint64 idCnpj = insereInstituicao(b, QStringLiteral("AA MESMO CNPJ"), cnpj, QStringLiteral("MG-A"));
    const qint64 idNome = insereInstituicao(b, QStringLiteral("FUNDAÇÃO PELO NOME"), QString(), QStringLiteral("MG-N"));
    const qint64 idIdentificacao = insereInstituicao(b, QStringLiteral("OUTRO NOME"), QString(), QStringLiteral("PELA IDENTIF"));
    const QString porNome = dir.file(QStringLiteral("nome.dpc")), porIdentificacao = dir.file(QStringLiteral("ident.dpc"));
    reempacota(amostra(dir, 1, 2022, false), porNome, [](const QString &p) { semCnpj(p, QStringLiteral("FUNDAÇÃO PELO NOME")); }, kSenha, kSenha);
    reempacota(amostra(dir, 2, 2022, false), porIdentificacao, [](const QString &p) { semCnpj(p, QStringLiteral("PELA IDENTIF")); }, kSenha, kSenha);
    // An institution nobody has yet, with two years in the same batch.
    const QString nova = amostra(dir, 3, 2022, false), novaOutroAno = amostra(dir, 3, 2023, false);
    // A name nobody has, longer than the identification column: a new institution too.
    const QString nomeLongo = dir.file(QStringLiteral("longo.dpc"));
    reempacota(amostra(dir, 4, 2022, false), nomeLongo, [](const QString &p) { semCnpj(p, QStringLiteral("UM NOME LONGO QUE NINGUÉM TEM AINDA")); }, kSenha, kSenha);
    const int antes = b.conta(QStringLiteral("select count(*) from INSTITUICOES"));

    const auto r = le(b, home.path(), pacote::ModoCopia::LeDiversasPrestacoes, {porCnpj, porNome, porIdentificacao, nova, novaOutroAno, nomeLongo});
    ASSERT_EQ(r.size(), 6u);
    for (const auto &x : r)
        ASSERT_TRUE(x.lida()) << x.motivo.toStdString();
    EXPECT_EQ(r[0].idInstituicao, idCnpj);
    EXPECT_EQ(r[1].idInstituicao, idNome);
    EXPECT_EQ(r[2].idInstituicao, idIdentificacao);
    EXPECT_GT(r[3].idInstituicao, idIdentificacao);  // a new one
    // The second package of the new institution, in the same batch, finds it.
    EXPECT_EQ(r[4].idInstituicao, r[3].idInstituicao);
    EXPECT_EQ(r[4].desfecho, pacote::Desfecho::NovaPC);
    EXPECT_GT(r[5].idInstituicao, r[4].idInstituicao);
    EXPECT_EQ(b.conta(QStringLiteral("select count(*) from INSTITUICOES")), antes + 2);
    EXPECT_EQ(b.valor(QStringLiteral("select ULTIMAPRESTACAO from INSTITUICOES where IDINSTITUICAO = :I"), {{"I", r[4].idInstituicao}}).toLongLong(),
              r[4].idPrestacao);
    // Nobody was looking at the list: it never held more than the package's institution.
    EXPECT_LE(b.dados->qInstituicoes.quantidade(), 1);

    // A list that was open comes back whole, on the last package's institution.
    b.dados->abreInstituicoes();
    const QString outroAno = dir.file(QStringLiteral("cnpj2023.dpc"));
    reempacota(amostra(dir, 0, 2023, false), outroAno, [](const QString &) {}, kSenha, kSenha);
    const auto r2 = le(b, home.path(), pacote::ModoCopia::LeDiversasPrestacoes, {outroAno});
    ASSERT_EQ(r2.size(), 1u);
    ASSERT_TRUE(r2[0].lida()) << r2[0].motivo.toStdString();
    EXPECT_EQ(r2[0].idInstituicao, idCnpj);
    EXPECT_EQ(b.dados->qInstituicoes.quantidade(), antes + 2);
    EXPECT_EQ(b.dados->qInstituicoes.valor(QStringLiteral("IDINSTITUICAO")).toLongLong(), idCnpj);
}

// A signature names one PC in the whole database: a package carrying the
// signature of another institution's PC fails at once with a message naming
// that PC (no retries as if another client had just written it), nothing of
// it is kept, and the run goes on with the next package.
TEST(CopiaPrestacoes, AssinaturaDeOutraInstituicaoFalhaSemGravarNada)
{
    InteracaoCopia ui;
    TempDir home, dir;
    Base b;
    const QString primeira = amostra(dir, 0, 2021, false);
    const auto r0 = le(b, home.path(), pacote::ModoCopia::LeDiversasPrestacoes, {primeira});
    ASSERT_EQ(r0.size(), 1u);
    ASSERT_TRUE(r0[0].lida()) << r0[0].motivo.toStdString();
    const QString nomePrimeira =
        b.valor(QStringLiteral("select NOME from INSTITUICOES where IDINSTITUICAO = :I"), {{"I", r0[0].idInstituicao}}).toString().trimmed();

    const QString repetida = dir.file(QStringLiteral("repetida.dpc"));
    const QString assinatura = r0[0].assinatura;
    reempacota(amostra(dir, 1, 2022, false), repetida,
               [&](const QString &p) { defineAssinatura(p, QStringLiteral("Assinatura"), assinatura); }, kSenha, kSenha);
    const QString seguinte = amostra(dir, 2, 2022, false);
    const int instituicoes = b.conta(QStringLiteral("select count(*) from INSTITUICOES"));
    const int prestacoes = b.conta(QStringLiteral("select count(*) from PRESTACOES"));

    const auto r = le(b, home.path(), pacote::ModoCopia::LeDiversasPrestacoes, {repetida, seguinte});
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].desfecho, pacote::Desfecho::Falhou);
    EXPECT_TRUE(r[0].motivo.contains(QStringLiteral("a assinatura ") + assinatura + QStringLiteral(" já pertence à prestação de contas de 2021 da instituição ")
                                     + nomePrimeira))
        << r[0].motivo.toStdString();
    ASSERT_TRUE(r[1].lida()) << r[1].motivo.toStdString();
    // Only the next package's institution and PC were written.
    EXPECT_EQ(b.conta(QStringLiteral("select count(*) from INSTITUICOES")), instituicoes + 1);
    EXPECT_EQ(b.conta(QStringLiteral("select count(*) from PRESTACOES")), prestacoes + 1);
    EXPECT_EQ(b.conta(QStringLiteral("select count(*) from PRESTACOES where ASSINATURA = :A"), {{"A", assinatura}}), 1);
}
