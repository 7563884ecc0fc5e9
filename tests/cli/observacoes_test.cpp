// kovan-cli observacoes, run as the built program on a home made by kovan-cli
// init: the outline of a PC's verification notes in CSV, a PC without notes,
// and the refusals.
#include "data/Database.h"
#include "support/ProgramaCli.h"
#include "support/TestDatabase.h"
#include "verification/ObservacoesVerificacao.h"
#include "verification/RegistroVerificacao.h"

#include <gtest/gtest.h>

#include <QDir>

using namespace kovan;

TEST(ObservacoesCli, ListaEmCsvERecusas)
{
    test::TempDir tmp;
    const QString home = tmp.file(QStringLiteral("casa"));
    // init creates the home with its database at dados/Kovan.gdb, which the test then opens
    // directly to add its own rows.
    ASSERT_EQ(test::rodaCli({QStringLiteral("init"), QStringLiteral("--home"), home}).codigo, 0);
    db::ConnectParams p;
    p.database = QDir(home).filePath(QStringLiteral("dados/Kovan.gdb"));
    int pc = 0, semNotas = 0;
    {
        auto att = db::Attachment::open(p);
        // Two PCs with distinct signatures: the one with the lowest id gets notes below, the one
        // with the highest id stays without any.
        for (int i = 0; i < 2; ++i)
            att->execute(QStringLiteral("INSERT INTO Prestacoes (Ano, Ordem, Retificadora, Assinatura) VALUES (2021, 1, 2, :s)"),
                         {{QStringLiteral("s"), QStringLiteral("OBS%1").arg(i)}});
        pc = att->scalar(QStringLiteral("SELECT MIN(IdPrestacao) FROM Prestacoes")).toInt();
        semNotas = att->scalar(QStringLiteral("SELECT MAX(IdPrestacao) FROM Prestacoes")).toInt();
        const int id = verificacao::garanteRegistroVerificacao(*att, pc, 0, 1);
        // Three outline items (two headings and one field with its note) are rewritten into a
        // single notes text that the CLI later reads back as rows of the outline.
        const QString notas = verificacao::Rewrite(
            {}, {{QStringLiteral("Dados Cadastrais"), QStringLiteral("(1. )"), {}},
                 {QStringLiteral("Cadastro"), QStringLiteral("( 1.1. )"), {}},
                 {QStringLiteral("Nome Empresarial"), {}, QStringLiteral("Falta; o nome")}},
            QStringLiteral("( 1.1. )"));
        // The attachment is closed at the end of this block, before the program is run on the same
        // database file.
        ASSERT_EQ(verificacao::gravaTextoVerificacao(*att, id, {}, notas), verificacao::Gravacao::Gravado);
    }
    // Each run becomes "observacoes <args> --home <home>", so the cases below pass only their own
    // options.
    auto roda = [&](QStringList a) {
        a.prepend(QStringLiteral("observacoes"));
        a << QStringLiteral("--home") << home;
        return test::rodaCli(a);
    };
    const test::SaidaCli s = roda({QStringLiteral("--prestacao"), QString::number(pc), QStringLiteral("--formato"),
                                   QStringLiteral("csv")});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    // The levels come out as indents 0, 10, 30 and 40; the note holds a ';', so CSV quotes it.
    EXPECT_EQ(s.out, QStringLiteral("Tipo;Recuo;Texto\nEntrada;0;Dados Cadastrais\nEntrada;10;Cadastro\n"
                                    "Campo;30;Nome Empresarial\nTexto;40;\"Falta; o nome\"\n"));
    const test::SaidaCli vazio = roda({QStringLiteral("--prestacao"), QString::number(semNotas)});
    EXPECT_EQ(vazio.codigo, 0);
    // A PC with no notes is not an error: the program prints the message and exits 0.
    EXPECT_EQ(vazio.out, QStringLiteral("Não há observações sobre o preenchimento.\n"));
    // An unknown PC exits with 1, while an unparsable number or an unknown format exits with 2.
    EXPECT_EQ(roda({QStringLiteral("--prestacao"), QStringLiteral("999999")}).codigo, 1);
    EXPECT_EQ(roda({QStringLiteral("--prestacao"), QStringLiteral("x")}).codigo, 2);
    EXPECT_EQ(roda({QStringLiteral("--prestacao"), QString::number(pc), QStringLiteral("--formato"), QStringLiteral("pdf")}).codigo, 2);
}
