// The signature file Kovan.sgn through real files, the receipt number rules
// and the names of written packages.
#include "packages/ArquivoAssinatura.h"
#include "packages/NomesPacote.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kovan::pacote;

// Writes a signature built from the template and checks the exact bytes on disk, then loads it
// into a second object to show that a load replaces what was in memory and that a failed load
// keeps it.
TEST(Assinatura, WrittenFileIsWindows1252WithCrLfAndReadsBack)
{
    QTemporaryDir dir;
    // doModelo gives the template lines; the expected bytes below show its two sections and its
    // default values, such as DataCriacao=DataDeHoje and Ano=2001, which stay because no key sets
    // them here.
    auto a = ArquivoAssinatura::doModelo();
    a.defineValor(chave::Arquivo, "backup mp");
    // The written line stays where the template's line was, between DataCriacao and VersaoEstado,
    // but with the key spelled as given here.
    a.defineValor("assinatura", "A1B2C3");  // keys are found whatever their case
    a.defineValor(chave::Instituicao, QStringLiteral("Fundação São João"));
    a.defineValor(chave::Retificadora, "1");  // not in the template: appended
    // The expected bytes have no line for this key, and after the load contem is false for it.
    a.defineValor(chave::Versao, QString());  // empty value: line removed
    const QString caminho = dir.filePath("Kovan.sgn");
    ASSERT_TRUE(a.grava(caminho));

    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // Every line ends in CR LF, the blank line between the sections is kept, and each accented
    // letter is a single byte; the appended Retificadora line comes last, after the second
    // section.
    EXPECT_EQ(bytes,
              QByteArray("[ASSINATURA DE ARQUIVO DE PRESTACAO DE CONTAS]\r\n"
                         "Arquivo=backup mp\r\n"
                         "DataCriacao=DataDeHoje\r\n"
                         "assinatura=A1B2C3\r\n"
                         "VersaoEstado=MG\r\n"
                         "\r\n"
                         "[PRESTA\xC7\xC3O DE CONTAS]\r\n"
                         "Ano=2001\r\n"
                         "Instituicao=Funda\xE7\xE3o S\xE3o Jo\xE3o\r\n"
                         "CNPJ=99.999.999/9999-00\r\n"
                         "Retificadora=1\r\n"));

    ArquivoAssinatura lida;
    // Set before the load, so the Ano check below shows that carrega discards earlier values
    // instead of merging with them.
    lida.defineValor(chave::Ano, "1999");  // replaced by the load
    ASSERT_TRUE(lida.carrega(caminho));
    // linhas() compares the whole line list, so the read recovers the order and text of every
    // written line, with the single-byte accents decoded back.
    EXPECT_EQ(lida.linhas(), a.linhas());
    // Looked up in capitals though the file holds it in lower case.
    EXPECT_EQ(lida.valor("ASSINATURA"), "A1B2C3");
    EXPECT_EQ(lida.valor(chave::Instituicao), QStringLiteral("Fundação São João"));
    EXPECT_EQ(lida.valor(chave::Ano), "2001");
    EXPECT_FALSE(lida.contem(chave::Versao));
    // A missing key reads as an empty QString, the same as a key never set.
    EXPECT_EQ(lida.valor(chave::Versao), QString());

    // A file that cannot be read keeps what was in memory.
    QString erro;
    // The error text comes back through the optional pointer; the earlier call omits it.
    EXPECT_FALSE(lida.carrega(dir.filePath("nao-existe.sgn"), &erro));
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_EQ(lida.valor("ASSINATURA"), "A1B2C3");
}

TEST(Assinatura, KeysAreFoundAnywhereFirstOneWinning)
{
    // Six lines: "[X]", "Assinatura=111111", "[Y]", "ASSINATURA=222222", the Versao line and "sem
    // igual"; they are split on LF, CR or CR LF, and section headers do not scope the keys.
    const auto a = ArquivoAssinatura::deBytes("[X]\nAssinatura=111111\r\n[Y]\rASSINATURA=222222\r\n"
                                              "Versao=2 Compila\xE7\xE3o 5=x\r\nsem igual\r\n");
    // Both spellings match the key, and the line that comes first in the file wins.
    EXPECT_EQ(a.valor("assinatura"), "111111");
    EXPECT_EQ(a.valor("Versao"), QStringLiteral("2 Compilação 5=x"));  // value after the first "="
    // A line without "=", like a section header, is kept in linhas() but defines no key.
    EXPECT_FALSE(a.contem("sem igual"));
    EXPECT_FALSE(a.contem("[X]"));
    EXPECT_EQ(a.linhas().size(), 6);
}

// numeroRecibo(assinatura, versao, arquivo). Worked case: "ABCD123456X.dpc" has 15 characters, and
// 15 - 10 = 5, so the six characters from the fifth one, counting from 1, give "123456".
TEST(Assinatura, ReceiptNumberRules)
{
    struct Caso {
        const char *assinatura, *versao, *arquivo, *recibo;
    };
    const Caso casos[] = {
        {"654321", "2.0", "pc123456.dpc", "654321"},                // the signature itself
        {"000000", "2.1", "pc123456.dpc", "123456"},                // from character 3
        {"000000", "2.1", "/pasta/xyz123456.dpc", "123456"},        // from character 4, folder ignored
        {"000000", "2.1", "bkp123456.dpc", "123456bk"},             // "bk" appended
        {"000000", "1.5", "ABCD123456X.dpc", "123456"},             // from length - 10
        {"000000", "", "ABCD123456X.dpc", "123456"},
        {"000000", "2", "PC123456.DPC", "123456"},                  // prefix in capitals
        {"654321", "2", "bk654321.dpc", "654321bk"},                // "bk" whatever the source
        {"", "2", "semassinatura.dpc", ""},                         // no signature file
        {"000000", "1", "x.dpc", "x.dpc"},                          // name shorter than 11
    };
    // The file name is streamed on failure so the failing row can be told apart.
    for (const auto &c : casos)
        EXPECT_EQ(numeroRecibo(c.assinatura, c.versao, c.arquivo), QString(c.recibo)) << c.arquivo;
}

TEST(Assinatura, NamesOfWrittenFiles)
{
    // Every character of the CNPJ that is not a letter or digit is dropped: "11.222.333/0004-81"
    // becomes "11222333000481", after "mpp" and the year and before the optional suffix.
    EXPECT_EQ(nomeArquivoPacote(2007, "11.222.333/0004-81", "48213"), "mpp200711222333000481" "48213.dpc");
    EXPECT_EQ(nomeArquivoPacote(2007, "11.222.333/0004-81", ""), "mpp200711222333000481.dpc");
    // Dots, backslashes and the colon are dropped, leaving "xy", so the result never carries a
    // folder.
    EXPECT_EQ(nomeArquivoPacote(2007, "..\\..\\x:y", "1"), "mpp2007xy1.dpc");  // never a path
    // The date and time are formatted as year-month-day-hour.minute with no seconds, so 14:05
    // gives "14.05".
    EXPECT_EQ(nomeArquivoCopiaBase(QDateTime(QDate(2008, 3, 27), QTime(14, 5))), "Base de Dados 2008-03-27-14.05.dpc");
    EXPECT_TRUE(arquivoIdentificaPorCnpj("mp-vorn"));
    EXPECT_FALSE(arquivoIdentificaPorCnpj("backup mp"));
    EXPECT_TRUE(arquivoNaoSobrescreve("Backup"));
    EXPECT_TRUE(arquivoNaoSobrescreve("PrestacaoDeContas"));
    EXPECT_FALSE(arquivoNaoSobrescreve("backup mp"));
    // Only whole names match: a name joining two matching names with "/" is not matched.
    EXPECT_FALSE(arquivoNaoSobrescreve("Backup/PrestacaoDeContas"));
}
