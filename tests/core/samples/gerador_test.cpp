// Sample packages read back through the real reading path: unpack (with the
// collector password or none), open every Paradox table against its layout,
// read the signature.
#include "packages/ArquivoAssinatura.h"
#include "packages/ArquivoZip.h"
#include "packages/LayoutsPacote.h"
#include "packages/NomesPacote.h"
#include "packages/PastaTrabalho.h"
#include "packages/paradox/TabelaParadox.h"
#include "samples/GeradorAmostras.h"
#include "support/CaminhosTeste.h"

#include <QDir>
#include <QHash>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kovan::amostras;
using namespace kovan::pacote;
using kovan::pdx::TabelaParadox;

namespace {

// Looks up a column by name, records a test failure when the table lacks it, and returns an empty
// QVariant in that case, so that a missing column never becomes an index of size_t(-1) into the
// record.
QVariant valor(const TabelaParadox &t, qint64 linha, const char *coluna)
{
    const int i = t.indice(coluna);
    EXPECT_GE(i, 0) << coluna;
    return i < 0 ? QVariant() : t.registro(linha)[size_t(i)];
}

}  // namespace

// Three packaging modes go through the full unpack-and-read path: an encrypted collector package
// with the institutions file, an encrypted one without it, and an unencrypted own backup.
TEST(Gerador, CollectorAndOwnPackagesReadBackCompletely)
{
    QTemporaryDir dir;
    struct Caso {
        const char *nome;
        bool senha, comInstituicoes;
    };
    for (const Caso &caso : {Caso{"collector", true, true}, Caso{"collector without institutions", true, false},
                             Caso{"own backup", false, true}}) {
        SCOPED_TRACE(caso.nome);
        OpcoesAmostras o;
        o.instituicoes = 2;
        o.anos = {2022, 2023};
        o.senha = caso.senha;
        o.comInstituicoes = caso.comInstituicoes;
        o.retificadora = true;
        o.contasExtras = 120;  // several data blocks
        const QString destino = dir.filePath(caso.nome);
        const QStringList pacotes = geraAmostras(destino, o);
        ASSERT_EQ(pacotes.size(), 6);  // 2 institutions x (2 years + 1 amendment)

        QSet<QString> assinaturas;
        int retificadoras = 0;
        for (const QString &pacote : pacotes) {
            SCOPED_TRACE(pacote.toStdString());
            EXPECT_LT(QFileInfo(pacote).size(), 200 * 1024);
            // One working folder is reused for every package, so it is emptied first; otherwise
            // tables left by the previous package would pass the checks below.
            const QString pasta = pastaTrabalho(dir.filePath("home"));
            ASSERT_TRUE(esvaziaPasta(pasta));
            if (caso.senha) {
                // An encrypted package must refuse an empty password by throwing ErroZip, rather
                // than unpacking garbage.
                EXPECT_THROW(descompacta(pacote, pasta, QString()), ErroZip);
            }
            const QStringList membros = descompacta(pacote, pasta, caso.senha ? kSenhaPacotesPadrao : QString());
            EXPECT_TRUE(membros.contains("Kovan.sgn"));
            // The institutions file appears only in collector packages built with institutions,
            // never in an own backup.
            EXPECT_EQ(membros.contains(kArquivoInstituicoes), caso.senha && caso.comInstituicoes);

            // Every created table is there and matches its layout.
            for (const QString &tabela : tabelasCriadasNoPacote()) {
                // Dereferences the layout directly, so every table the package creates must have a
                // layout registered.
                const LayoutTabela &layout = *layoutPacote(tabela);
                TabelaParadox t(QDir(pasta).filePath(tabela + ".DB"));
                // ASSERT stops this package before campos()[i] could index past a shorter field
                // list.
                ASSERT_EQ(t.campos().size(), layout.colunas.size()) << tabela.toStdString();
                for (size_t i = 0; i < layout.colunas.size(); ++i)
                    EXPECT_EQ(t.campos()[i].nome, layout.colunas[i].nome);
                // Reading every record exercises the multi-block tables produced by the extra
                // accounts.
                EXPECT_NO_THROW(t.registros()) << tabela.toStdString();
            }

            // The immediately invoked lambda reads the whole signature file into bytes for
            // deBytes.
            const ArquivoAssinatura sgn = ArquivoAssinatura::deBytes([&] {
                QFile f(QDir(pasta).filePath("Kovan.sgn"));
                f.open(QIODevice::ReadOnly);
                return f.readAll();
            }());
            const QString assinatura = sgn.valor(chave::Assinatura);
            EXPECT_TRUE(QRegularExpression("^\\d{6}$").match(assinatura).hasMatch()) << assinatura.toStdString();
            // For a generated package the receipt number derived from signature, version and file
            // must be the signature itself.
            EXPECT_EQ(numeroRecibo(assinatura, sgn.valor(chave::Versao), pacote), assinatura);
            assinaturas.insert(assinatura);
            // Only collector (password) packages are marked as not to be overwritten.
            EXPECT_EQ(arquivoNaoSobrescreve(sgn.valor(chave::Arquivo)), caso.senha);
            // Counted across all six packages and expected to be 2, one amendment per institution.
            if (sgn.valor(chave::Retificadora) == "1")
                ++retificadoras;

            // The single PRESTACOES row supplies the id that the registration row must repeat.
            TabelaParadox prest(QDir(pasta).filePath("PRESTACOES.DB"));
            ASSERT_EQ(prest.numeroRegistros(), 1);
            EXPECT_EQ(valor(prest, 0, "ASSINATURA").toString(), assinatura);
            EXPECT_EQ(valor(prest, 0, "ANO").toString(), sgn.valor(chave::Ano));
            const qint64 idPrestacao = valor(prest, 0, "IDPRESTACAO").toLongLong();

            TabelaParadox cad(QDir(pasta).filePath("DADOSCADASTRAIS.DB"));
            ASSERT_EQ(cad.numeroRegistros(), 1);
            EXPECT_EQ(valor(cad, 0, "NOMEENTIDADE").toString(), sgn.valor(chave::Instituicao));
            EXPECT_EQ(valor(cad, 0, "CNPJ").toString(), sgn.valor(chave::CNPJ));
            EXPECT_EQ(valor(cad, 0, "IDPRESTACAO").toLongLong(), idPrestacao);
            // At least three CRLF pairs means the mission is stored as multi-line text with
            // Windows line endings.
            EXPECT_GE(valor(cad, 0, "MISSAO").toString().count("\r\n"), 3);
            EXPECT_TRUE(valor(cad, 0, "CNPJ_PDF").toByteArray().startsWith("%PDF-"));

            TabelaParadox balanco(QDir(pasta).filePath("DADOSBALANCO.DB"));
            const QByteArray pdf = valor(balanco, 0, "BalancoPDF").toByteArray();
            // trimmed() lets a trailing newline after %%EOF still count as a complete PDF.
            EXPECT_TRUE(pdf.startsWith("%PDF-") && pdf.trimmed().endsWith("%%EOF"));

            // The employees refer to the RAIS header of the same PC.
            TabelaParadox rais1(QDir(pasta).filePath("DADOSRAIS1.DB"));
            TabelaParadox rais2(QDir(pasta).filePath("DADOSRAIS2.DB"));
            ASSERT_EQ(rais1.numeroRegistros(), 1);
            // The employee count comes from the options' default, since this test never sets it.
            ASSERT_EQ(rais2.numeroRegistros(), o.empregados);
            for (qint64 i = 0; i < rais2.numeroRegistros(); ++i)
                EXPECT_EQ(valor(rais2, i, "IdRAIS"), valor(rais1, 0, "IdRais"));

            TabelaParadox contas(QDir(pasta).filePath("CONTASDEMONSTRATIVOS.DB"));
            EXPECT_GT(contas.numeroRegistros(), 101);
            EXPECT_EQ(valor(contas, 0, "IDCONTA").toString(), "01.");  // the chart's asset total
            TabelaParadox membrosTab(QDir(pasta).filePath("DADOSMEMBROS.DB"));
            EXPECT_GE(membrosTab.numeroRegistros(), 5);
        }
        // Six distinct signatures mean no two packages, amendments included, share one.
        EXPECT_EQ(assinaturas.size(), 6);
        EXPECT_EQ(retificadoras, 2);
    }
}

// Each call appends the two check digits to the base number and formats it, e.g. base 112223330001
// gains 81.
TEST(Gerador, DocumentNumbersCarryValidCheckDigits)
{
    EXPECT_EQ(cnpjComDigitos("112223330001"), "11.222.333/0001-81");
    EXPECT_EQ(cpfComDigitos("529982247"), "529.982.247-25");
}

// Packages kept under the source tree's examples folder must read completely, whether encrypted or
// not.
TEST(Gerador, CommittedExamplesReadCompletely)
{
    const QDir exemplos(QStringLiteral(KOVAN_SOURCE_DIR "/examples"));
    const QStringList pacotes = exemplos.entryList({"*.dpc"}, QDir::Files);
    ASSERT_GE(pacotes.size(), 3);
    QTemporaryDir dir;
    for (const QString &p : pacotes) {
        SCOPED_TRACE(p.toStdString());
        // The collector password opens encrypted and plain packages alike.
        const QStringList membros = abrePacoteNaPastaTrabalho(dir.path(), exemplos.filePath(p), kSenhaPacotesPadrao);
        const QString pasta = pastaTrabalho(dir.path());
        EXPECT_TRUE(membros.contains("Kovan.sgn"));
        for (const QString &tabela : tabelasCriadasNoPacote()) {
            TabelaParadox t(QDir(pasta).filePath(tabela + ".DB"));
            EXPECT_NO_THROW(t.registros()) << tabela.toStdString();
        }
        ArquivoAssinatura sgn;
        ASSERT_TRUE(sgn.carrega(QDir(pasta).filePath("Kovan.sgn")));
        // Only the file name p is passed here, and any valid example must yield a six-character
        // receipt.
        EXPECT_EQ(numeroRecibo(sgn.valor(chave::Assinatura), sgn.valor(chave::Versao), p).size(), 6);
        // The law of the registration row goes with its classification.
        TabelaParadox cad(QDir(pasta).filePath("DADOSCADASTRAIS.DB"));
        const int classe = valor(cad, 0, "CLASSIFICACAOSOCIEDADE").toInt();
        // Classes 4 to 6 take law 1 and every other class takes 2, e.g. class 5 gives 1 and class
        // 2 gives 2.
        EXPECT_EQ(valor(cad, 0, "DIREITO").toInt(), classe >= 4 && classe <= 6 ? 1 : 2) << classe;
    }
}

// The registration row's law and legal nature follow its classification, and
// the short list of accounts carries a statement of the period whose operating
// result is not zero and adds up.
TEST(Gerador, NaturezaEResultadoConformeAClassificacao)
{
    QTemporaryDir dir;
    OpcoesAmostras o;
    o.instituicoes = 6;
    o.anos = {2023};
    // Six institutions over one year with no amendment yield exactly six packages.
    const QStringList pacotes = geraAmostras(dir.filePath("pacotes"), o);
    ASSERT_EQ(pacotes.size(), 6);
    for (const QString &pacote : pacotes) {
        SCOPED_TRACE(pacote.toStdString());
        const QString pasta = pastaTrabalho(dir.filePath("home"));
        ASSERT_TRUE(esvaziaPasta(pasta));
        // Unpacked with no password, so the default options must produce plain packages; an
        // encrypted one would throw as shown above.
        descompacta(pacote, pasta, QString());
        TabelaParadox cad(QDir(pasta).filePath("DADOSCADASTRAIS.DB"));
        const QString nome = valor(cad, 0, "NOMEENTIDADE").toString();
        const int classe = valor(cad, 0, "CLASSIFICACAOSOCIEDADE").toInt();
        const int direito = valor(cad, 0, "DIREITO").toInt();
        const QString codigo = valor(cad, 0, "CODIGONATUREZAJURIDICA").toString();
        // Names starting with Fundação or Associação fix class and legal-nature code; other names
        // are checked only against the law rule below.
        if (nome.startsWith(QStringLiteral("Fundação"))) {
            EXPECT_EQ(classe, 1);
            EXPECT_EQ(codigo, "3069");
        } else if (nome.startsWith(QStringLiteral("Associação"))) {
            EXPECT_EQ(classe, 2);
            EXPECT_EQ(codigo, "3999");
        }
        EXPECT_EQ(direito, classe >= 4 && classe <= 6 ? 1 : 2) << classe;

        TabelaParadox contas(QDir(pasta).filePath("CONTASDEMONSTRATIVOS.DB"));
        QHash<QString, double> v;
        // Maps each account id to its value; an id missing from the table later reads as 0.0
        // through operator[].
        for (qint64 i = 0; i < contas.numeroRegistros(); ++i)
            v.insert(valor(contas, i, "IDCONTA").toString(), valor(contas, i, "VALOR").toDouble());
        ASSERT_TRUE(v.contains("05.03.99"));
        EXPECT_NE(v["05.03.99"] - v["05.03.05.01"], 0.0);  // what the graphs call the operating result
        // EXPECT_DOUBLE_EQ allows only a few units in the last place, so the group totals must
        // match their parts almost exactly.
        EXPECT_DOUBLE_EQ(v["05.03.99"], v["05.02.99"] + v["05.03.01"] + v["05.03.02"] + v["05.03.05"]);
        EXPECT_DOUBLE_EQ(v["05.02.99"], v["05.01.99"] + v["05.02.01"]);
        EXPECT_DOUBLE_EQ(v["05.04.99"], v["03."] - v["04."]);  // the surplus of revenues over expenses
    }
}
