// The rules of reading and writing around the copy itself: the institution
// dialog of mode 5, the receipt number, the legal-nature conversion and the
// new institution's fields, "Parar", and which PCs modes 0, 1 and 2 write.
#include "AmbienteCopia.h"

#include "packages/ArquivoZip.h"
#include "samples/GeradorAmostras.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace kovan;
using namespace kovan::test;
using kovan::pacote::Desfecho;
using Resultado = kovan::pacote::SelecaoInstituicao::Resultado;

namespace {

class SelecaoRoteirizada : public pacote::SelecaoInstituicao {
public:
    Resultado resposta = Resultado::Selecionada;
    // When true, echoes p.padrao back, as if the default button were pressed; resposta is then
    // ignored.
    bool usaPadrao = false;
    // Left default-constructed if escolhe is never called, which is why the receipt case does not
    // check it.
    Pacote visto;
    Resultado escolhe(DataSet &, const Pacote &p) override
    {
        visto = p;
        return usaPadrao ? p.padrao : resposta;
    }
};

const QString kSenha = pacote::kSenhaPacotesPadrao;

}  // namespace

// Seeds one institution, then runs six one-package reads in mode LeUmaPrestacao against the same
// base, each with its own scripted dialog and question answers.
TEST(CopiaPrestacoes, DialogoDaInstituicaoNoModo5)
{
    InteracaoCopia ui;
    TempDir home, dir;
    Base b;
    // Sample 0 of 2022 creates the only institution; its name must close every confirmation
    // question checked at the end.
    ASSERT_TRUE(le(b, home.path(), pacote::ModoCopia::LeDiversasPrestacoes, {amostra(dir, 0, 2022)})[0].lida());
    const QString nomeCadastrada = b.valor(QStringLiteral("select NOME from INSTITUICOES")).toString();

    // respostaPerguntas answers every question except the receipt one; padraoEsperado is the
    // default the copy must offer the dialog; instituicoesDepois is the running total after the
    // case; pergunta, when set, is text one of the questions must contain.
    struct Caso {
        const char *nome;
        QString pacote;
        bool usaPadrao;
        Resultado resposta;
        bool respostaPerguntas;
        Resultado padraoEsperado;
        Desfecho esperado;
        int instituicoesDepois;
        const char *pergunta;
    };
    // Cases run in order on one base, so instituicoesDepois is cumulative: it stays 1 until the
    // last case accepts a new institution and it becomes 2. Samples 0 are expected to default to
    // Selecionada, samples 1 and 2 to Nova.
    const std::vector<Caso> casos = {
        {"recibo não confirmado", amostra(dir, 0, 2023), true, Resultado::Selecionada, false, Resultado::Selecionada,
         Desfecho::Recusada, 1, "O NÚMERO NO RECIBO DA ENTREGA DA PC É "},
        {"CNPJ encontrado, botão padrão", amostra(dir, 0, 2024), true, Resultado::Selecionada, true, Resultado::Selecionada,
         Desfecho::NovaPC, 1, nullptr},
        {"não encontrada, Cancelar", amostra(dir, 1, 2023), false, Resultado::Cancelar, true, Resultado::Nova,
         Desfecho::Recusada, 1, nullptr},
        {"não encontrada, SELECIONADA sem confirmar", amostra(dir, 1, 2022), false, Resultado::Selecionada, false,
         Resultado::Nova, Desfecho::Recusada, 1, nullptr},
        {"não encontrada, SELECIONADA confirmada", amostra(dir, 1, 2021), false, Resultado::Selecionada, true,
         Resultado::Nova, Desfecho::NovaPC, 1, " SOBRE "},
        {"não encontrada, nova", amostra(dir, 2, 2023), true, Resultado::Nova, true, Resultado::Nova, Desfecho::NovaPC, 2, nullptr},
    };
    QStringList todasPerguntas;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // ui.perguntas is cleared for each case, so the previous case's questions are saved first;
        // the last case's are added after the loop.
        todasPerguntas << ui.perguntas;
        ui.perguntas.clear();
        ui.mensagens.clear();
        const bool responde = c.respostaPerguntas;
        const QString pergunta = c.pergunta ? QString::fromUtf8(c.pergunta) : QString();
        // The receipt question is refused only in the first case, whose pergunta starts with "O
        // NÚMERO"; every other question gets that case's respostaPerguntas. Values are captured by
        // copy so the lambda holds nothing from the loop body.
        ui.resposta = [responde, pergunta](const QString &t) {
            if (t.startsWith(QStringLiteral("O NÚMERO NO RECIBO")))
                return pergunta.startsWith(QStringLiteral("O NÚMERO")) ? false : true;
            return responde;
        };
        SelecaoRoteirizada sel;
        sel.usaPadrao = c.usaPadrao;
        sel.resposta = c.resposta;
        // Counted per case: the PC count must grow by exactly one when the package is read and
        // stay put when it is refused.
        const int pcsAntes = b.conta(QStringLiteral("select count(*) from PRESTACOES"));
        const auto r = le(b, home.path(), pacote::ModoCopia::LeUmaPrestacao, {c.pacote}, &sel);
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].desfecho, c.esperado) << r[0].motivo.toStdString();
        EXPECT_EQ(b.conta(QStringLiteral("select count(*) from INSTITUICOES")), c.instituicoesDepois);
        EXPECT_EQ(b.conta(QStringLiteral("select count(*) from PRESTACOES")), pcsAntes + (r[0].lida() ? 1 : 0));
        if (c.pergunta) {
            EXPECT_FALSE(ui.perguntas.filter(QString::fromUtf8(c.pergunta)).isEmpty()) << ui.perguntas.join(" | ").toStdString();
        }
        // The success message is required only when a PC was actually written.
        if (r[0].desfecho == Desfecho::NovaPC) {
            EXPECT_TRUE(ui.mensagens.contains(QStringLiteral("Gravação dos dados realizada com sucesso.")));
        }
        // The selection checks are skipped for the receipt case, where visto may never have been
        // filled.
        if (!c.pergunta || QString::fromUtf8(c.pergunta) != QStringLiteral("O NÚMERO NO RECIBO DA ENTREGA DA PC É ")) {
            EXPECT_EQ(sel.visto.padrao, c.padraoEsperado);
            EXPECT_FALSE(sel.visto.nome.isEmpty());
            EXPECT_FALSE(sel.visto.cnpj.isEmpty());
        }
    }
    // The confirmation names the package's institution and the one it is written over.
    todasPerguntas << ui.perguntas;
    // Over all six cases exactly two confirmation questions are expected, each ending with " SOBRE
    // " and the seeded institution's name.
    const QStringList confirmacoes = todasPerguntas.filter(QStringLiteral("Confirma a gravação de "));
    ASSERT_EQ(confirmacoes.size(), 2);
    for (const QString &q : confirmacoes)
        EXPECT_TRUE(q.endsWith(QStringLiteral(" SOBRE ") + nomeCadastrada)) << q.toStdString();
}

TEST(CopiaPrestacoes, NumeroDoReciboPeloNomeDoArquivo)
{
    InteracaoCopia ui;
    TempDir home, dir;
    // One package of sample 3 for 2023, repacked four times under different file names.
    const QString base = amostra(dir, 3, 2023);
    struct Caso {
        const char *versao, *arquivo, *recibo;
    };
    const Caso casos[] = {
        {"2.3.0.7", "pc123456.dpc", "123456"},
        {"2.3.0.7", "xyz123457.dpc", "123457"},
        {"2.3.0.7", "bkp123458.dpc", "123458bk"},
        {"1.0.0.0", "ABCD123459X.dpc", "123459"},
    };
    QStringList arquivos;
    for (const Caso &c : casos) {
        const QString destino = dir.file(QString::fromLatin1(c.arquivo));
        reempacota(base, destino, [&c](const QString &p) {
            defineAssinatura(p, QStringLiteral("Assinatura"), QStringLiteral("000000"));
            defineAssinatura(p, QStringLiteral("Versao"), QString::fromLatin1(c.versao));
        }, kSenha, kSenha);
        arquivos << destino;
    }
    Base b;
    const auto r = le(b, home.path(), pacote::ModoCopia::LeDiversasPrestacoes, arquivos);
    // The results follow the order of the file list, one per case.
    ASSERT_EQ(r.size(), std::size(casos));
    for (size_t i = 0; i < r.size(); ++i) {
        EXPECT_TRUE(r[i].lida()) << casos[i].arquivo << " " << r[i].motivo.toStdString();
        EXPECT_EQ(r[i].assinatura, QString::fromLatin1(casos[i].recibo)) << casos[i].arquivo;
        EXPECT_EQ(b.valor(QStringLiteral("select ASSINATURA from PRESTACOES where IDPRESTACAO = :ID"), {{"ID", r[i].idPrestacao}}).toString(),
                  QString::fromLatin1(casos[i].recibo));
    }
    // All four are versions of the same year: numbered 1 to 4 in reading order.
    for (size_t i = 0; i < r.size(); ++i)
        EXPECT_EQ(b.valor(QStringLiteral("select ORDEM from PRESTACOES where IDPRESTACAO = :ID"), {{"ID", r[i].idPrestacao}}).toInt(), int(i) + 1);
}

TEST(CopiaPrestacoes, NaturezaJuridicaECamposDaInstituicaoNova)
{
    InteracaoCopia ui;
    TempDir home, dir;
    // (package's CLASSIFICACAOSOCIEDADE, DIREITO) for a new institution, then for the same one again with its stored value.
    struct Caso {
        // classificacao and direito go into the 2022 package; esperadaNova is what the new
        // institution must store. Example: (1, 1) is expected to store 3, while (1, 2) stores 1.
        int classificacao, direito, esperadaNova;
        // guardada is written into the base after the first read, pacoteDepois goes into the 2023
        // package, and esperadaDepois is the result: for (4, 2) the stored 4 stays, for (1, 7) the
        // package's 7 wins.
        int guardada, pacoteDepois, esperadaDepois;
    };
    const Caso casos[] = {
        {1, 1, 3, 4, 2, 4},
        {1, 2, 1, 1, 7, 7},
        {4, 0, 6, 10, 1, 10},
        {3, 0, 5, 6, 2, 2},
        {10, 0, 10, 2, 9, 9},
        {2, 0, 2, 0, 4, 4},
    };
    // Builds a repacking callback that sets CLASSIFICACAOSOCIEDADE in every row and sets DIREITO
    // to the given value, or to null when it is 0.
    auto comNatureza = [](int classificacao, int direito) {
        return [classificacao, direito](const QString &p) {
            reescreveTabela(p, QStringLiteral("DADOSCADASTRAIS"), [&](std::vector<pdx::Campo> &campos, std::vector<std::vector<QVariant>> &linhas) {
                for (size_t i = 0; i < campos.size(); ++i) {
                    const QString n = campos[i].nome.toUpper();
                    for (auto &l : linhas) {
                        if (n == QLatin1String("CLASSIFICACAOSOCIEDADE"))
                            l[i] = QVariant::fromValue<qint64>(classificacao);
                        if (n == QLatin1String("DIREITO"))
                            l[i] = direito ? QVariant::fromValue<qint64>(direito) : QVariant();
                    }
                }
            });
        };
    };
    QStringList primeiros, segundos;
    for (int k = 0; k < int(std::size(casos)); ++k) {
        const QString p1 = dir.file(QStringLiteral("a%1.dpc").arg(k)), p2 = dir.file(QStringLiteral("b%1.dpc").arg(k));
        // Only the first package of case 5 is built with the last argument true; it is the one
        // expected to take its identification and acronym from "Instituicoes.DB".
        reempacota(amostra(dir, k, 2022, k == 5), p1, comNatureza(casos[k].classificacao, casos[k].direito), kSenha, kSenha);
        // Every second package carries a null DIREITO.
        reempacota(amostra(dir, k, 2023, false), p2, comNatureza(casos[k].pacoteDepois, 0), kSenha, kSenha);
        primeiros << p1;
        segundos << p2;
    }
    Base b;
    const auto r1 = le(b, home.path(), pacote::ModoCopia::LeDiversasPrestacoes, primeiros);
    ASSERT_EQ(r1.size(), std::size(casos));
    for (size_t k = 0; k < r1.size(); ++k) {
        ASSERT_TRUE(r1[k].lida()) << r1[k].motivo.toStdString();
        const auto i = b.att().query(QStringLiteral("select * from INSTITUICOES where IDINSTITUICAO = :I"), {{"I", r1[k].idInstituicao}});
        ASSERT_EQ(i.size(), 1u);
        EXPECT_EQ(i[0].value("CLASSIFICACAOSOCIEDADE").toInt(), casos[k].esperadaNova) << k;
        // Each institution created by a read must carry SITUACAO 5 with its date set.
        EXPECT_EQ(i[0].value("SITUACAO").toInt(), 5) << k;
        EXPECT_TRUE(i[0].value("DATASITUACAO5").isValid()) << k;
        // EPUF: the state code of the signature's acronym, or the code "Instituicoes.DB" brought.
        EXPECT_EQ(i[0].value("EPUF").toString(), QStringLiteral("31")) << k;
        EXPECT_EQ(i[0].value("ULTIMAPRESTACAO").toLongLong(), r1[k].idPrestacao) << k;
        EXPECT_FALSE(i[0].value("LOGRADOURO").toString().isEmpty()) << k;
        const QString nome = i[0].value("NOME").toString();
        // The stored name must be all upper case and must not begin with "FUNDAÇÃO ".
        EXPECT_EQ(nome, nome.toUpper()) << k;
        EXPECT_FALSE(nome.startsWith(QStringLiteral("FUNDAÇÃO "))) << nome.toStdString();
        if (k == 5) {
            // From "Instituicoes.DB": its own identification and acronym.
            EXPECT_FALSE(i[0].value("SIGLA").toString().isEmpty());
            EXPECT_FALSE(i[0].value("IDENTIFICACAO").toString().startsWith(QStringLiteral("MG") + r1[k].assinatura));
        } else {
            // Other new institutions get "MG" followed by the signature as identification, and
            // CNPJPC copied from CNPJ.
            EXPECT_EQ(i[0].value("IDENTIFICACAO").toString(), QStringLiteral("MG") + r1[k].assinatura) << k;
            EXPECT_EQ(i[0].value("CNPJPC"), i[0].value("CNPJ"));
        }
        // Overwriting the classification and marking NOMEPC lets the second read show which
        // classification wins and that NOMEPC is rewritten.
        b.att().execute(QStringLiteral("update INSTITUICOES set CLASSIFICACAOSOCIEDADE = :C, NOMEPC = 'antigo' where IDINSTITUICAO = :I"),
                        {{"C", casos[k].guardada}, {"I", r1[k].idInstituicao}});
    }
    const auto r2 = le(b, home.path(), pacote::ModoCopia::LeDiversasPrestacoes, segundos);
    ASSERT_EQ(r2.size(), std::size(casos));
    // Still six institutions: each 2023 package must be matched to the institution its 2022
    // package created.
    EXPECT_EQ(b.conta(QStringLiteral("select count(*) from INSTITUICOES")), int(std::size(casos)));
    for (size_t k = 0; k < r2.size(); ++k) {
        ASSERT_TRUE(r2[k].lida()) << r2[k].motivo.toStdString();
        EXPECT_EQ(r2[k].idInstituicao, r1[k].idInstituicao) << k;
        const auto i = b.att().query(QStringLiteral("select * from INSTITUICOES where IDINSTITUICAO = :I"), {{"I", r2[k].idInstituicao}});
        EXPECT_EQ(i[0].value("CLASSIFICACAOSOCIEDADE").toInt(), casos[k].esperadaDepois) << k;
        EXPECT_NE(i[0].value("NOMEPC").toString(), QStringLiteral("antigo")) << k;
    }
}

TEST(CopiaPrestacoes, PararTerminaOPacoteOuAPrestacaoAtualEPara)
{
    InteracaoCopia ui;
    TempDir home, dir, saida;
    const QStringList pacotes = {amostra(dir, 0, 2021), amostra(dir, 0, 2022), amostra(dir, 0, 2023)};
    Base b;
    // Guards the callback so the stop is requested only once, on the first DADOSMEMBROS seen.
    bool pediu = false;
    ui.aoTexto = [&pediu](const QString &t) {
        if (!pediu && t == QLatin1String("DADOSMEMBROS")) {
            pediu = true;
            solicitaParada();
        }
    };
    const auto r = le(b, home.path(), pacote::ModoCopia::LeDiversasPrestacoes, pacotes);
    // Three packages were given but only one result comes back: the stop ends the run after the
    // package in progress.
    ASSERT_EQ(r.size(), 1u);
    EXPECT_TRUE(r[0].lida()) << r[0].motivo.toStdString();
    EXPECT_EQ(b.conta(QStringLiteral("select count(*) from PRESTACOES")), 1);
    // The PC being read when the stop came is written in full, down to its DADOSOUTROS2 row.
    EXPECT_EQ(b.conta(QStringLiteral("select count(*) from DADOSOUTROS2 where IDPRESTACAO = :ID"), {{"ID", r[0].idPrestacao}}), 1);

    // Without the callback the remaining two years are read, leaving one institution with three
    // PCs for the writing part.
    ui.aoTexto = nullptr;
    ASSERT_EQ(le(b, home.path(), pacote::ModoCopia::LeDiversasPrestacoes, pacotes.mid(1)).size(), 2u);
    pediu = false;
    ui.aoTexto = [&pediu](const QString &t) {
        if (!pediu && t == QLatin1String("DADOSMEMBROS")) {
            pediu = true;
            solicitaParada();
        }
    };
    // Opening both lists makes the institution and its first PC current, which mode
    // GravaPrestacoesInstituicao writes from.
    b.dados->abreInstituicoes();
    b.dados->abrePrestacoes();
    pacote::DadosCopia copia(*b.dados, configCopia(home.path()));
    const auto g = copia.copiaPrestacoes(kovan::pacote::ModoCopia::GravaPrestacoesInstituicao, {}, saida.path());
    // Of the institution's three PCs only the one in progress at the stop is written, and only one
    // file appears.
    ASSERT_EQ(g.size(), 1u);
    EXPECT_EQ(g[0].desfecho, Desfecho::Gravada);
    EXPECT_EQ(QDir(saida.path()).entryList(QDir::Files).size(), 1);
}

TEST(CopiaPrestacoes, GravacaoDosModos0a2)
{
    InteracaoCopia ui;
    TempDir home, dir;
    Base b;
    // Writing with an empty PC list is refused with the command's message.
    {
        b.dados->abreInstituicoes();
        pacote::DadosCopia copia(*b.dados, configCopia(home.path()));
        EXPECT_TRUE(copia.copiaPrestacoes(kovan::pacote::ModoCopia::GravaPrestacaoMarcada, {}, dir.file("nada")).empty());
        EXPECT_TRUE(copia.copiaPrestacoes(kovan::pacote::ModoCopia::GravaPrestacoesSelecionadas, {}, dir.file("nada")).empty());
        EXPECT_TRUE(ui.mensagens.contains(QStringLiteral("Selecione uma prestação antes de tentar copiá-la.")));
        EXPECT_TRUE(ui.mensagens.contains(QStringLiteral("Nenhuma Instituição selecionada.")));
    }
    QStringList pacotes;
    for (int k = 0; k < 3; ++k)
        pacotes << amostra(dir, k, 2022) << amostra(dir, k, 2023);
    ASSERT_EQ(le(b, home.path(), pacote::ModoCopia::LeDiversasPrestacoes, pacotes).size(), 6u);
    b.dados->abreInstituicoes();
    DataSet &qi = b.dados->qInstituicoes;
    ASSERT_EQ(qi.quantidade(), 3);

    // Mode 1: every PC of the current institution.
    qi.vaiPara(1);
    const qint64 segunda = qi.valor(QStringLiteral("IDINSTITUICAO")).toLongLong();
    // The CNPJ with dots, slash and dash removed, as it appears in the file names.
    const QString cnpj = qi.valor(QStringLiteral("CNPJ")).toString().remove(QRegularExpression(QStringLiteral("[./-]")));
    b.dados->abrePrestacoes();
    const QString pasta1 = dir.file(QStringLiteral("modo1"));
    std::vector<pacote::ResultadoArquivo> g1;
    {
        // Each copy object lives only inside its block, so it is gone before the results are
        // checked.
        pacote::DadosCopia copia(*b.dados, configCopia(home.path()));
        g1 = copia.copiaPrestacoes(kovan::pacote::ModoCopia::GravaPrestacoesInstituicao, {}, pasta1);
    }
    ASSERT_EQ(g1.size(), 2u);
    QStringList anos;
    for (const auto &x : g1) {
        EXPECT_EQ(x.desfecho, Desfecho::Gravada) << x.motivo.toStdString();
        EXPECT_EQ(x.idInstituicao, segunda);
        const QString nome = QFileInfo(x.arquivo).fileName();
        // Names are "mpp", the year, the digits-only CNPJ, up to six more digits and ".dpc".
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^mpp20(22|23)") + cnpj + QStringLiteral("\\d{0,6}\\.dpc$")).match(nome).hasMatch())
            << nome.toStdString();
        // Characters 3 to 6 of a name such as "mpp2022..." give "2022".
        anos << nome.mid(3, 4);
        // Each written PC gets a LOG text beginning "Gravação da prestação".
        EXPECT_TRUE(b.valor(QStringLiteral("select LOG from PRESTACOES where IDPRESTACAO = :ID"), {{"ID", x.idPrestacao}})
                        .toString()
                        .startsWith(QStringLiteral("Gravação da prestação")));
    }
    anos.sort();
    EXPECT_EQ(anos, QStringList({QStringLiteral("2022"), QStringLiteral("2023")}));

    // Mode 2 from the second institution of the list: the second and the third only.
    b.dados->abreInstituicoes();
    qi.vaiPara(1);
    QSet<qint64> esperadas;
    // From row 1 to the end of the list: the second and third institutions, the ones mode 2 must
    // cover.
    for (int l = 1; l < qi.quantidade(); ++l)
        esperadas.insert(qi.valor(l, QStringLiteral("IDINSTITUICAO")).toLongLong());
    const QString pasta2 = dir.file(QStringLiteral("modo2"));
    std::vector<pacote::ResultadoArquivo> g2;
    {
        pacote::DadosCopia copia(*b.dados, configCopia(home.path()));
        g2 = copia.copiaPrestacoes(kovan::pacote::ModoCopia::GravaPrestacoesSelecionadas, {}, pasta2);
    }
    // Two institutions with two PCs each give four files.
    ASSERT_EQ(g2.size(), 4u);
    QSet<qint64> gravadas;
    for (const auto &x : g2) {
        EXPECT_EQ(x.desfecho, Desfecho::Gravada) << x.motivo.toStdString();
        gravadas.insert(x.idInstituicao);
    }
    EXPECT_EQ(gravadas, esperadas);
    EXPECT_EQ(QDir(pasta2).entryList(QDir::Files).size(), 4);
    // The expected 6 equals the two PCs written in mode 1 plus the four in mode 2.
    EXPECT_EQ(b.conta(QStringLiteral("select count(*) from LOG where TIPOOPERACAO = 'Copia dado'")), 6);

    // Mode 2 with the second PC of the second institution current: it starts there,
    // then the third institution from its first PC.
    b.dados->abreInstituicoes();
    qi.vaiPara(1);
    b.dados->abrePrestacoes();
    DataSet &qp = b.dados->qPrestacoes;
    ASSERT_EQ(qp.quantidade(), 2);
    // Making the second of the institution's two PCs current sets where mode 2 starts.
    qp.vaiPara(1);
    const qint64 pcAtual = qp.valor(QStringLiteral("IDPRESTACAO")).toLongLong();
    std::vector<pacote::ResultadoArquivo> g3;
    {
        pacote::DadosCopia copia(*b.dados, configCopia(home.path()));
        g3 = copia.copiaPrestacoes(kovan::pacote::ModoCopia::GravaPrestacoesSelecionadas, {}, dir.file(QStringLiteral("modo2b")));
    }
    // Three PCs: the current one of the second institution, whose first PC is skipped, then both
    // of the third.
    ASSERT_EQ(g3.size(), 3u);
    EXPECT_EQ(g3[0].idPrestacao, pcAtual);
    EXPECT_EQ(g3[0].idInstituicao, segunda);
    EXPECT_NE(g3[1].idInstituicao, segunda);
    EXPECT_EQ(g3[1].idInstituicao, g3[2].idInstituicao);
}
