// The written analyses of a PC on a real database: the record created once
// (also when two connections create it at once), saving with the question
// when another user changed the text meanwhile, and what the printed letter
// is made of (date line, signature blocks, the type's texts, the addressee).
#include "app/Configuracao.h"
#include "data/Database.h"
#include "data/esquema/EsquemaDDL.h"
#include "support/InteracaoGravada.h"
#include "support/TestDatabase.h"
#include "verification/Analises.h"
#include "verification/DocumentoAnalise.h"

#include <gtest/gtest.h>
#include <thread>

using namespace kovan;
using namespace kovan::analises;

namespace {

// Each test gets a fresh schema with one state, one municipality, one institution and one PC of
// that institution. The configured state is that state, whose names the letters' header uses.
class AnalisesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db::Attachment &a = banco.att();
        esquema::criaEsquema(a);
        a.execute(QStringLiteral("INSERT INTO UF (IDUF, UF, SIGLA, NOMEMP, NOMEPGJ, NOMEPF) VALUES ('31', 'Minas Gerais', "
                                 "'MG', 'Ministério Público do Estado', 'Procuradoria-Geral de Justiça', 'Promotoria de Fundações')"));
        a.execute(QStringLiteral("INSERT INTO MUNICIPIOS (IDMUNICIPIO, NOMEMUNICIPIO, IDUF) VALUES ('3106200', 'Belo Horizonte', '31')"));
        a.execute(QStringLiteral("INSERT INTO INSTITUICOES (NOME, IDUF, IDMUNICIPIO, LOGRADOURO, NUMERO, COMPLEMENTO, CEP) "
                                 "VALUES ('Fundação Ipê Amarelo', '31', '3106200', 'Rua da Bahia', '120', 'sala 3', '30160-011')"));
        // The inserts give no ids, so the generated id is read back as the table's highest, which
        // is its only row.
        idInstituicao = a.scalar(QStringLiteral("SELECT MAX(IDINSTITUICAO) FROM INSTITUICOES")).toInt();
        a.execute(QStringLiteral("INSERT INTO PRESTACOES (IDINSTITUICAO, ANO, ORDEM, ASSINATURA) VALUES (:I, 2020, 1, 'AB12CD')"),
                  {{QStringLiteral("I"), idInstituicao}});
        pc = a.scalar(QStringLiteral("SELECT MAX(IDPRESTACAO) FROM PRESTACOES")).toInt();
        // The configuration is process-wide. Resetting it here and in TearDown keeps one test's
        // settings, such as Local or the promoters, out of the next test.
        reiniciaConfiguracoes();
        configuracoes().IdUFEstado = QStringLiteral("31");
    }
    void TearDown() override { reiniciaConfiguracoes(); }

    // Counts this PC's rows of one type; a count above 1 would mean a duplicate record.
    int quantas(int tipo)
    {
        return banco.att()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM ANALISES WHERE IDPRESTACAO = :P AND TIPO = :T"),
                    {{QStringLiteral("P"), pc}, {QStringLiteral("T"), tipo}})
            .toInt();
    }

    test::TestDatabase banco = test::TestDatabase::create();
    int idInstituicao = 0, pc = 0;
};

// Each type from 2 to 6 starts with no record. The first call creates one with the type's title,
// the given author, today's date and the PC's institution. A second call with another author
// returns the same row unchanged, so author 7 stays.
TEST_F(AnalisesTest, OPrimeiroAcessoCriaORegistroComTituloAutorEDataEOSeguinteNaoCriaOutro)
{
    const struct {
        int tipo;
        const char *titulo;
    } casos[] = {
        {2, "Observações e esclarecimentos sobre o preenchimento da prestação de contas"},
        {3, "Observações e esclarecimentos sobre o preenchimento da prestação de contas"},
        {4, "Observações sobre a Instituição - CONFIDENCIAL"},
        {5, "Parecer do Auditor sobre a prestação de contas"},
        {6, "Observações, notas e memória sobre a prestação de contas"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipo);
        EXPECT_FALSE(leAnalise(banco.att(), pc, c.tipo));
        const RegistroAnalise a = garanteAnalise(banco.att(), pc, c.tipo, 7);
        EXPECT_GT(a.id, 0);
        EXPECT_EQ(a.titulo, QString::fromUtf8(c.titulo));
        EXPECT_EQ(a.autor.toInt(), 7);
        EXPECT_EQ(a.dataInicio, QDate::currentDate());
        EXPECT_EQ(a.idInstituicao, idInstituicao);
        EXPECT_EQ(a.tipo, c.tipo);
        const RegistroAnalise outra = garanteAnalise(banco.att(), pc, c.tipo, 9);
        EXPECT_EQ(outra.id, a.id);
        EXPECT_EQ(outra.autor.toInt(), 7);
        EXPECT_EQ(quantas(c.tipo), 1);
    }
}

// The fifth argument runs inside garanteAnalise at the moment described below. The first
// connection must then give up its own insert and return the other's row, so its author is 2, not
// 1, and only one row exists.
TEST_F(AnalisesTest, DuasConexoesCriandoAoMesmoTempoFicamComUmRegistro)
{
    std::unique_ptr<db::Attachment> outra = banco.openAnother();
    int criadoPelaOutra = 0;
    // The other user creates the record right after this one found none and
    // started its own creation.
    const RegistroAnalise a = garanteAnalise(banco.att(), pc, 3, 1, [&] {
        // The guard makes the hook create the record only once, in case it is called again.
        if (!criadoPelaOutra)
            criadoPelaOutra = garanteAnalise(*outra, pc, 3, 2).id;
    });
    ASSERT_GT(criadoPelaOutra, 0);
    EXPECT_EQ(a.id, criadoPelaOutra);
    EXPECT_EQ(a.autor.toInt(), 2);
    EXPECT_EQ(quantas(3), 1);
}

// A real race for every type, with each connection on its own thread. Neither call may fail, both
// must end with the same id, and only one row may exist.
TEST_F(AnalisesTest, DuasConexoesEmLinhasDeExecucaoSeparadasFicamComUmRegistro)
{
    std::unique_ptr<db::Attachment> outra = banco.openAnother();
    for (int tipo = 2; tipo <= 6; ++tipo) {
        int idA = 0, idB = 0;
        std::string erroB;
        std::thread t([&] {
            // An exception leaving a std::thread function ends the program, so it is caught here
            // and its text is checked after the join.
            try {
                idB = garanteAnalise(*outra, pc, tipo, 2).id;
            } catch (const std::exception &e) {
                erroB = e.what();
            }
        });
        idA = garanteAnalise(banco.att(), pc, tipo, 1).id;
        // The join comes before idB and erroB are read, because the thread writes them.
        t.join();
        EXPECT_EQ(erroB, "");
        EXPECT_EQ(idA, idB);
        EXPECT_EQ(quantas(tipo), 1) << tipo;
    }
}

// Asking for a PC that does not exist throws runtime_error and leaves ANALISES with no row at all.
TEST_F(AnalisesTest, UmaPrestacaoInexistenteNaoGanhaRegistro)
{
    EXPECT_THROW(garanteAnalise(banco.att(), pc + 1000, 3, 1), std::runtime_error);
    EXPECT_EQ(banco.att().scalar(QStringLiteral("SELECT COUNT(*) FROM ANALISES")).toInt(), 0);
}

TEST_F(AnalisesTest, GravarGuardaTextoTituloEDataDeAlteracao)
{
    test::InteracaoGravada ui;
    RegistroAnalise lido = garanteAnalise(banco.att(), pc, 3, 1);
    // Passing back the stored title and text saves nothing and reports that.
    EXPECT_EQ(gravaAnalise(banco.att(), lido, lido.titulo, lido.texto), Gravacao::SemAlteracao);
    EXPECT_EQ(gravaAnalise(banco.att(), lido, QStringLiteral("Ofício 12/2021"), QStringLiteral("<p>Parecer favorável.</p>")),
              Gravacao::Gravado);
    const RegistroAnalise gravado = *leAnalise(banco.att(), pc, 3);
    EXPECT_EQ(gravado.titulo, QStringLiteral("Ofício 12/2021"));
    EXPECT_EQ(gravado.texto, QStringLiteral("<p>Parecer favorável.</p>"));
    EXPECT_EQ(gravado.dataAlteracao, QDate::currentDate());
    // gravaAnalise writes what it stored back into the record passed in, so lido is no longer
    // stale.
    EXPECT_EQ(lido.texto, gravado.texto);
    // Saving again what this user stored asks nothing.
    EXPECT_EQ(gravaAnalise(banco.att(), lido, lido.titulo, QStringLiteral("<p>Outro.</p>")), Gravacao::Gravado);
    EXPECT_TRUE(ui.perguntas.isEmpty());
}

// The loop runs twice on the same record, refusing first and then accepting. The other connection
// saves first, so this user's copy is stale. Saving it must ask exactly one question, then either
// keep the other's text (Recusado) or overwrite it (Gravado).
TEST_F(AnalisesTest, TextoAlteradoPorOutroUsuarioPerguntaAntesDeSobrescrever)
{
    std::unique_ptr<db::Attachment> outra = banco.openAnother();
    for (const bool resposta : {false, true}) {
        SCOPED_TRACE(resposta);
        test::InteracaoGravada ui;
        ui.respostas = {resposta};
        RegistroAnalise meu = garanteAnalise(banco.att(), pc, 2, 1);
        RegistroAnalise dele = *leAnalise(*outra, pc, 2);
        // Round one refuses, so "texto do outro 0" stays stored. The number makes round two's text
        // differ from it, so the other's save returns Gravado and not SemAlteracao.
        const QString doOutro = QStringLiteral("texto do outro %1").arg(resposta);
        ASSERT_EQ(gravaAnalise(*outra, dele, dele.titulo, doOutro), Gravacao::Gravado);
        const Gravacao g = gravaAnalise(banco.att(), meu, meu.titulo, QStringLiteral("meu texto"));
        ASSERT_EQ(ui.perguntas, QStringList{perguntaSobrescrever()});
        EXPECT_EQ(g, resposta ? Gravacao::Gravado : Gravacao::Recusado);
        EXPECT_EQ(leAnalise(banco.att(), pc, 2)->texto,
                  resposta ? QStringLiteral("meu texto") : doOutro);
    }
}

// The place is trimmed and followed by a comma, and an empty place leaves only the date. The day
// has no leading zero and month names are in lowercase; the loop checks all twelve.
TEST(DataPorExtenso, LocalEDataComOMesEmPortugues)
{
    const struct {
        const char *local;
        QDate data;
        const char *esperado;
    } casos[] = {
        {"Capital", QDate(2021, 5, 5), "Capital, 5 de maio de 2021"},
        {"Belo Horizonte", QDate(2020, 3, 31), "Belo Horizonte, 31 de março de 2020"},
        {"  Uberaba ", QDate(2019, 12, 1), "Uberaba, 1 de dezembro de 2019"},
        {"", QDate(2022, 1, 10), "10 de janeiro de 2022"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(linhaData(QString::fromUtf8(c.local), c.data), QString::fromUtf8(c.esperado));
    const char *meses[] = {"janeiro", "fevereiro", "março", "abril", "maio", "junho",
                           "julho", "agosto", "setembro", "outubro", "novembro", "dezembro"};
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(dataPorExtenso(QDate(2021, m, 2)), QStringLiteral("2 de %1 de 2021").arg(QString::fromUtf8(meses[m - 1])));
}

// The upper blocks show when either of the first two signatures has a nonblank field, and the
// lower block when the third has one. Fields holding only blanks count as empty, as the last row
// shows.
TEST(BlocosAssinatura, RegrasDosTresBlocos)
{
    const struct {
        std::array<Assinatura, 3> a;
        bool superiores, inferior;
    } casos[] = {
        {{}, false, false},
        {{Assinatura{}, Assinatura{}, Assinatura{QStringLiteral("Dra. Ana"), {}, {}}}, false, true},
        {{Assinatura{}, Assinatura{{}, QStringLiteral("Promotor"), {}}, Assinatura{}}, true, false},
        {{Assinatura{{}, {}, QStringLiteral("CAO")}, Assinatura{}, Assinatura{{}, QStringLiteral("Auditor"), {}}}, true, true},
        {{Assinatura{QStringLiteral("  "), {}, {}}, Assinatura{}, Assinatura{{}, {}, QStringLiteral(" ")}}, false, false},
    };
    for (size_t i = 0; i < std::size(casos); ++i) {
        const BlocosAssinatura b = blocosVisiveis(casos[i].a);
        EXPECT_EQ(b.superiores, casos[i].superiores) << i;
        EXPECT_EQ(b.inferior, casos[i].inferior) << i;
    }
}

// A whole HTML document is reduced to the content of its body. RTF is converted, so its control
// words vanish. Plain text is escaped and wrapped in a left-aligned paragraph, and blank text
// gives an empty string.
TEST(TextoFormatado, RichTextRtfETextoSimples)
{
    EXPECT_EQ(htmlTextoFormatado(QStringLiteral("<html><head><style>p{}</style></head><body style='x'><p>Olá</p></body></html>")),
              QStringLiteral("<p>Olá</p>"));
    EXPECT_TRUE(htmlTextoFormatado(QStringLiteral("{\\rtf1\\ansi Prezados\\par senhores}")).contains(QStringLiteral("Prezados")));
    EXPECT_FALSE(htmlTextoFormatado(QStringLiteral("{\\rtf1\\ansi Prezados\\par senhores}")).contains(QStringLiteral("rtf1")));
    EXPECT_EQ(htmlTextoFormatado(QStringLiteral("a < b")), QStringLiteral("<p align='left'>a &lt; b</p>"));
    EXPECT_EQ(htmlTextoFormatado(QStringLiteral("  ")), QString());
}

// Two types have texts, so the letter must pick type 3's and not type 2's. The body must hold the
// addressee block, the PC's year and signature, then the opening, body and closing in that order,
// the date line built from Local, and the third promoter.
TEST_F(AnalisesTest, CartaComDestinatarioTextosDoTipoDataEAssinaturas)
{
    db::Attachment &a = banco.att();
    a.execute(QStringLiteral("INSERT INTO ANALISESTIPOS (IDTIPOANALISE, DESCRICAO, TEXTOINICIAL, TEXTOFINAL) "
                             "VALUES (2, 'Para a Instituição', 'ABERTURA DOIS', 'FECHO DOIS')"));
    a.execute(QStringLiteral("INSERT INTO ANALISESTIPOS (IDTIPOANALISE, DESCRICAO, TEXTOINICIAL, TEXTOFINAL) "
                             "VALUES (3, 'Do Promotor', 'ABERTURA TRES', 'FECHO TRES')"));
    Configuracoes &c = configuracoes();
    c.Local = QStringLiteral("Capital");
    c.Orgao = QStringLiteral("Centro de Apoio Operacional");
    c.Promotor3 = QStringLiteral("Dra. Beatriz Lima");
    c.Rodape1 = QStringLiteral("Av. Álvares Cabral, 1690");
    // The text set after creation exists only in memory, and it still appears in the letter,
    // because documentoAnalise prints the record it is given.
    RegistroAnalise r = garanteAnalise(a, pc, 3, 1);
    r.texto = QStringLiteral("<p>Corpo do parecer.</p>");
    const DocumentoRelatorio d = documentoAnalise(a, r, QStringLiteral("Solicitado por ofício"), QDate(2021, 5, 5));
    const QString &h = d.corpoHtml;
    // toHtmlEscaped changes only <, >, & and quotes, and none of these appear in the expected
    // texts. It matters only if one of them gains such a character.
    for (const char *t : {"Fundação Ipê Amarelo", "Rua da Bahia, 120, sala 3", "Belo Horizonte - MG - CEP 30160-011",
                          "Prestação de Contas do ano-base 2020", "Id Prestação:AB12CD", "ABERTURA TRES",
                          "Corpo do parecer.", "FECHO TRES", "Capital, 5 de maio de 2021", "Dra. Beatriz Lima"})
        EXPECT_TRUE(h.contains(QString::fromUtf8(t).toHtmlEscaped())) << t;
    EXPECT_LT(h.indexOf(QStringLiteral("ABERTURA TRES")), h.indexOf(QStringLiteral("Corpo do parecer.")));
    EXPECT_LT(h.indexOf(QStringLiteral("Corpo do parecer.")), h.indexOf(QStringLiteral("FECHO TRES")));
    EXPECT_FALSE(h.contains(QStringLiteral("DOIS")));
    // Letters have a separate first-page header, whose subtitles are the organ and the requester
    // text.
    ASSERT_TRUE(d.cabecalhoPrimeiraPagina);
    EXPECT_EQ(d.cabecalhoPrimeiraPagina->subtitulos,
              (QStringList{QStringLiteral("Centro de Apoio Operacional"), QStringLiteral("Solicitado por ofício")}));
    EXPECT_EQ(d.cabecalho.titulo, r.titulo);
    EXPECT_EQ(d.cabecalho.linhas.value(0), QStringLiteral("Ministério Público do Estado"));
    EXPECT_EQ(d.textoPagina.arg(1).arg(2), QStringLiteral("Pág. 1 de 2"));
    EXPECT_EQ(d.linhasRodape, QStringList{QStringLiteral("Av. Álvares Cabral, 1690")});
}

// Type 4 has no row in ANALISESTIPOS, yet its letter is still built and carries its date line.
TEST_F(AnalisesTest, TipoSemLinhaEmAnalisesTiposImprimeTextosVazios)
{
    db::Attachment &a = banco.att();
    // Only type 2 has texts; a letter of type 4 must not borrow them.
    a.execute(QStringLiteral("INSERT INTO ANALISESTIPOS (IDTIPOANALISE, DESCRICAO, TEXTOINICIAL, TEXTOFINAL) "
                             "VALUES (2, 'Para a Instituição', 'ABERTURA DOIS', 'FECHO DOIS')"));
    const TextosTipo t = textosDoTipo(a, 4);
    EXPECT_TRUE(t.inicial.isEmpty());
    EXPECT_TRUE(t.final.isEmpty());
    RegistroAnalise r = garanteAnalise(a, pc, 4, 1);
    const DocumentoRelatorio d = documentoAnalise(a, r, QString(), QDate(2021, 5, 5));
    EXPECT_FALSE(d.corpoHtml.contains(QStringLiteral("DOIS")));
    EXPECT_TRUE(d.corpoHtml.contains(QStringLiteral("5 de maio de 2021")));
}

// Notes get a short document even when a promoter and a place are configured. The header carries
// only the record's title and the institution's address block as subtitles, with no state lines,
// crest or first-page header. The body holds the text but no date, signature or requester text.
TEST_F(AnalisesTest, NotasTemDocumentoCurtoSemCabecalhoDoEstadoDataOuAssinaturas)
{
    configuracoes().Promotor1 = QStringLiteral("Dr. Carlos");
    configuracoes().Local = QStringLiteral("Capital");
    RegistroAnalise r = garanteAnalise(banco.att(), pc, 6, 1);
    r.texto = QStringLiteral("lembrar de pedir o balanço");
    const DocumentoRelatorio d = documentoAnalise(banco.att(), r, QStringLiteral("ninguém"), QDate(2021, 5, 5));
    EXPECT_EQ(d.cabecalho.titulo, r.titulo);
    EXPECT_TRUE(d.cabecalho.linhas.isEmpty());
    EXPECT_TRUE(d.cabecalho.brasao.isEmpty());
    EXPECT_FALSE(d.cabecalhoPrimeiraPagina);
    EXPECT_EQ(d.cabecalho.subtitulos,
              (QStringList{QStringLiteral("Fundação Ipê Amarelo"), QStringLiteral("Rua da Bahia, 120, sala 3"),
                           QStringLiteral("Belo Horizonte - MG - CEP 30160-011"),
                           QStringLiteral("Prestação de Contas do ano-base 2020"), QStringLiteral("Id Prestação:AB12CD")}));
    EXPECT_TRUE(d.corpoHtml.contains(QStringLiteral("lembrar de pedir o balanço")));
    EXPECT_FALSE(d.corpoHtml.contains(QStringLiteral("maio")));
    EXPECT_FALSE(d.corpoHtml.contains(QStringLiteral("Dr. Carlos")));
    EXPECT_FALSE(d.corpoHtml.contains(QStringLiteral("ninguém")));
}

}  // namespace
