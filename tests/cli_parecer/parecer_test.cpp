// kovan-cli parecer on a home made by kovan-cli init: the letter of a PC's
// opinion written into a PDF with the home's print texts and read back, the
// short notes document, and the refusals (no such record, bad type or file).
#include "app/ArquivoConfiguracao.h"
#include "data/Database.h"
#include "support/ProgramaCli.h"
#include "support/TextoPdf.h"
#include "support/TestDatabase.h"
#include "verification/Analises.h"
#include "verification/DocumentoAnalise.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QGuiApplication>
#include <QPdfDocument>
#include <memory>

using namespace kovan;

namespace {

using Saida = test::SaidaCli;

// Joins the pages with "\n", and simplified() then collapses every whitespace run into one blank
// and trims the ends. For example, "Fundação\n  Jatobá" becomes "Fundação Jatobá". The page count
// is written only when a non-null pointer is passed.
QString textoPdf(const QString &arquivo, int *paginas = nullptr)
{
    const QStringList p = test::paginasPdf(arquivo);
    if (paginas)
        *paginas = int(p.size());
    return (p.join(QLatin1Char('\n')) + QLatin1Char('\n')).simplified();
}

class ParecerCli : public ::testing::Test {
protected:
    // The print texts Local, Orgao, Promotor1, Promotor2 and Rodape1 are saved before any test
    // runs, and the letter test then looks for each one. The institution and the PC are inserted
    // directly with SQL, with no package read.
    static void SetUpTestSuite()
    {
        tmp = std::make_unique<test::TempDir>();
        home = tmp->file(QStringLiteral("casa"));
        const Saida init = test::rodaCli({QStringLiteral("init"), QStringLiteral("--home"), home});
        ASSERT_EQ(init.codigo, 0) << init.err.toStdString();
        const QString cfg = QDir(home).filePath(QStringLiteral("Kovan.cfg"));
        ArquivoConfiguracao arquivo;
        ASSERT_TRUE(arquivo.carrega(cfg));
        arquivo.escreve(QStringLiteral("Estado"), QStringLiteral("MG"));
        arquivo.escreve(QStringLiteral("Local"), QStringLiteral("Belo Horizonte"));
        arquivo.escreve(QStringLiteral("Orgao"), QStringLiteral("Centro de Apoio às Fundações"));
        arquivo.escreve(QStringLiteral("Promotor1"), QStringLiteral("Carlos Menezes"));
        arquivo.escreve(QStringLiteral("Promotor2"), QStringLiteral("Daniela Prado"));
        arquivo.escreve(QStringLiteral("Rodape1"), QStringLiteral("Avenida Álvares Cabral, 1690"));
        ASSERT_TRUE(arquivo.salva(cfg));

        db::ConnectParams p;
        p.database = QDir(home).filePath(QStringLiteral("dados/Kovan.gdb"));
        auto att = db::Attachment::open(p);
        att->execute(QStringLiteral("INSERT INTO INSTITUICOES (NOME, IDUF, IDMUNICIPIO, LOGRADOURO, NUMERO, CEP) VALUES "
                                    "('Fundação Jatobá', '31', '3106200', 'Avenida Afonso Pena', '1500', '30130-000')"));
        // MAX of the key is taken right after the insert to get the new institution's id. The PC
        // id on the next lines is found the same way.
        const int inst = att->scalar(QStringLiteral("SELECT MAX(IDINSTITUICAO) FROM INSTITUICOES")).toInt();
        att->execute(QStringLiteral("INSERT INTO PRESTACOES (IDINSTITUICAO, ANO, ORDEM, ASSINATURA) VALUES (:I, 2022, 1, 'JT22')"),
                     {{QStringLiteral("I"), inst}});
        pc = att->scalar(QStringLiteral("SELECT MAX(IDPRESTACAO) FROM PRESTACOES")).toInt();
        // Only the types 2 and 6 get a saved record, each with the text "<p>Texto do tipo N.</p>".
        // The refusal for type 4 relies on that type having none.
        for (int tipo : {2, 6}) {
            analises::RegistroAnalise r = analises::garanteAnalise(*att, pc, tipo, 1);
            ASSERT_EQ(analises::gravaAnalise(*att, r, r.titulo, QStringLiteral("<p>Texto do tipo %1.</p>").arg(tipo)),
                      analises::Gravacao::Gravado);
        }
    }
    static void TearDownTestSuite() { tmp.reset(); }

    // Prefixes every argument list with "parecer --home <home>", so the cases only list their own
    // options.
    static QStringList args(const QStringList &resto) { return QStringList{QStringLiteral("parecer"), QStringLiteral("--home"), home} + resto; }

    static inline std::unique_ptr<test::TempDir> tmp;
    static inline QString home;
    static inline int pc = 0;
};

// The place line is compared with "Belo Horizonte, " followed by today's date written out by
// dataPorExtenso, so the letter must be dated on the day the test runs. "Pág. 1 de 1" requires the
// letter to fit on one page.
TEST_F(ParecerCli, CartaComTextosDaCasaEDuasAssinaturasSuperiores)
{
    const QString arquivo = tmp->file(QStringLiteral("carta.pdf"));
    const Saida s = test::rodaCli(args({QStringLiteral("--prestacao"), QString::number(pc), QStringLiteral("--tipo"),
                                        QStringLiteral("2"), QStringLiteral("--saida"), arquivo,
                                        QStringLiteral("--solicitante"), QStringLiteral("Ofício 3/2023")}));
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    EXPECT_TRUE(s.out.startsWith(QStringLiteral("Arquivo gravado: "))) << s.out.toStdString();
    const QString t = textoPdf(arquivo);
    for (const QString &e : {QStringLiteral("Fundação Jatobá"), QStringLiteral("Avenida Afonso Pena, 1500"),
                             QStringLiteral("Prestação de Contas do ano-base 2022"), QStringLiteral("Id Prestação:JT22"),
                             QStringLiteral("Texto do tipo 2."), QStringLiteral("Ofício 3/2023"),
                             QStringLiteral("Centro de Apoio às Fundações"),
                             QStringLiteral("Belo Horizonte, ") + analises::dataPorExtenso(QDate::currentDate()),
                             QStringLiteral("Carlos Menezes"), QStringLiteral("Daniela Prado"), QStringLiteral("Pág. 1 de 1"),
                             QStringLiteral("Avenida Álvares Cabral, 1690")})
        EXPECT_TRUE(t.contains(e)) << e.toStdString() << " | " << t.toStdString();
}

// Type 6 yields the notes document. It carries the institution, the title and the saved text, but
// not the signer's name or the place-and-date line that the letter has.
TEST_F(ParecerCli, NotasSaoODocumentoCurto)
{
    const QString arquivo = tmp->file(QStringLiteral("notas.pdf"));
    const Saida s = test::rodaCli(args({QStringLiteral("--prestacao"), QString::number(pc), QStringLiteral("--tipo"),
                                        QStringLiteral("6"), QStringLiteral("--saida"), arquivo}));
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    const QString t = textoPdf(arquivo);
    EXPECT_TRUE(t.contains(QStringLiteral("Texto do tipo 6."))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Fundação Jatobá")));
    EXPECT_TRUE(t.contains(QStringLiteral("Observações, notas e memória sobre a prestação de contas")));
    EXPECT_FALSE(t.contains(QStringLiteral("Carlos Menezes")));
    EXPECT_FALSE(t.contains(QStringLiteral("Belo Horizonte, ")));
}

TEST_F(ParecerCli, Recusas)
{
    const QString arquivo = tmp->file(QStringLiteral("r.pdf"));
    // A missing record and a PC that does not exist (pc + 99) both exit with 1 and the same "não
    // tem relatório" message. An invalid type, a non-.pdf name and a non-numeric id exit with 2.
    const struct {
        QStringList a;
        int codigo;
        const char *mensagem;
    } casos[] = {
        {{QStringLiteral("--prestacao"), QString::number(pc), QStringLiteral("--tipo"), QStringLiteral("4"),
          QStringLiteral("--saida"), arquivo},
         1, "não tem relatório do tipo 4"},
        {{QStringLiteral("--prestacao"), QString::number(pc + 99), QStringLiteral("--tipo"), QStringLiteral("2"),
          QStringLiteral("--saida"), arquivo},
         1, "não tem relatório do tipo 2"},
        {{QStringLiteral("--prestacao"), QString::number(pc), QStringLiteral("--tipo"), QStringLiteral("1"),
          QStringLiteral("--saida"), arquivo},
         2, "Tipo de relatório inválido"},
        {{QStringLiteral("--prestacao"), QString::number(pc), QStringLiteral("--tipo"), QStringLiteral("2"),
          QStringLiteral("--saida"), tmp->file(QStringLiteral("r.txt"))},
         2, "Use a extensão .pdf"},
        {{QStringLiteral("--prestacao"), QStringLiteral("x"), QStringLiteral("--tipo"), QStringLiteral("2"),
          QStringLiteral("--saida"), arquivo},
         2, "Prestação de contas inválida"},
    };
    for (const auto &c : casos) {
        const Saida s = test::rodaCli(args(c.a));
        EXPECT_EQ(s.codigo, c.codigo) << c.mensagem;
        EXPECT_TRUE(s.err.contains(QString::fromUtf8(c.mensagem))) << s.err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(arquivo));
}

}  // namespace
