// The statement cell rules and the reading of a generic account's composition.
#include "finance/ComposicaoConta.h"
#include "finance/EstiloDemonstrativo.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kovan::financas;

namespace {

// One row of the style table: the inputs handed to estiloCelula (addition kind, optional plan
// level, account name, value, percentage, column field) and the background, text colour, bold and
// textoComoFundo expected back; nome is only printed when a check fails.
struct CasoEstilo {
    const char *nome;
    Adicao adicao;
    std::optional<int> nivel;
    const char *conta;
    // Both are QVariant so an empty QVariant can mean "no amount" or "no percentage", as in the
    // "dedução sem valor" row and every row whose perc is {}.
    QVariant valor, perc;
    const char *campo;
    // nullopt means no colour is set and the cell keeps its default look.
    std::optional<Cor> fundo, texto;
    bool negrito, textoComoFundo;
};

TEST(EstiloCelula, RegrasPorNivelValorEAdicoes)
{
    // One shorthand serves both as a missing level in the inputs and as "no colour" in the
    // expectations.
    const auto N = std::nullopt;
    // In this table a red text needs a negative value and the VALOR column, an account starting
    // with "(-)" holding a value other than zero or empty, or a level 5 percentage of 12 (10 and
    // -12 stay plain). Fluxo without a level or at level 0 looks like level 1, while Nenhuma
    // without a level gets nothing.
    const CasoEstilo casos[] = {
        {"nível 1", Adicao::Nenhuma, 1, "TOTAL", 10.0, {}, "NOME", kCinza, kBranco, true, false},
        {"nível 1 negativo no valor", Adicao::Nenhuma, 1, "TOTAL", -10.0, {}, "VALOR", kCinza, kVermelho, true, false},
        {"nível 2", Adicao::Nenhuma, 2, "GRUPO", 10.0, {}, "NOME", kPrata, N, true, false},
        {"nível 3", Adicao::Nenhuma, 3, "Sub", 10.0, {}, "VALOR", N, N, true, false},
        {"nível 4", Adicao::Nenhuma, 4, "Conta", 10.0, {}, "VALOR", N, N, false, false},
        {"negativo: só a coluna do valor", Adicao::Nenhuma, 4, "Conta", -1.0, {}, "NOME", N, N, false, false},
        {"negativo no valor", Adicao::Nenhuma, 4, "Conta", -1.0, {}, "VALOR", N, kVermelho, false, false},
        {"dedução positiva", Adicao::Nenhuma, 4, "(-) Depreciação", 5.0, {}, "VALOR", N, kVermelho, false, false},
        {"dedução zero", Adicao::Nenhuma, 4, "(-) Depreciação", 0.0, {}, "VALOR", N, N, false, false},
        {"dedução sem valor", Adicao::Nenhuma, 4, "(-) Depreciação", QVariant(), {}, "VALOR", N, N, false, false},
        {"genérica 12 %", Adicao::Nenhuma, 5, "Outras", 5.0, 12.0, "NOME", N, kVermelho, false, false},
        {"genérica 10 %", Adicao::Nenhuma, 5, "Outras", 5.0, 10.0, "NOME", N, N, false, false},
        {"genérica -12 %", Adicao::Nenhuma, 5, "Outras", 5.0, -12.0, "NOME", N, N, false, false},
        {"fluxo sem nível", Adicao::Fluxo, N, "Caixa", 5.0, {}, "NOME", kCinza, kBranco, true, false},
        {"fluxo nível 0", Adicao::Fluxo, 0, "Caixa", 5.0, {}, "VALOR", kCinza, kBranco, true, false},
        {"sem fluxo, sem nível", Adicao::Nenhuma, N, "Caixa", 5.0, {}, "NOME", N, N, false, false},
        {"valor adicionado nível 2", Adicao::ValorAdicionado, 2, "Grupo", 5.0, {}, "VALOR", kPrata, N, true, true},
        {"valor adicionado nível 2, nome", Adicao::ValorAdicionado, 2, "Grupo", 5.0, {}, "NOME", kPrata, N, true, false},
        {"valor adicionado nível 3", Adicao::ValorAdicionado, 3, "Sub", 5.0, {}, "VALOR", N, N, true, false},
        {"valor adicionado sem nível", Adicao::ValorAdicionado, N, "X", 5.0, {}, "VALOR", N, N, false, true},
    };
    for (const CasoEstilo &c : casos) {
        // The account name goes through UTF-8 because the literals carry accents; the column names
        // are plain ASCII, so Latin-1 reads them the same.
        const EstiloCelula e =
            estiloCelula(c.adicao, {c.nivel, QString::fromUtf8(c.conta), c.valor, c.perc, false}, QString::fromLatin1(c.campo));
        EXPECT_EQ(e.fundo, c.fundo) << c.nome;
        EXPECT_EQ(e.texto, c.texto) << c.nome;
        EXPECT_EQ(e.negrito, c.negrito) << c.nome;
        EXPECT_EQ(e.textoComoFundo, c.textoComoFundo) << c.nome;
        // No row in the table expects italics.
        EXPECT_FALSE(e.italico) << c.nome;
    }
}

// With Dirf, the negative row turns red in the NOME cell when the fourth argument is true, and the
// VALOR cell with false gets no colour. This is the reverse of the Nenhuma rows, where only VALOR
// turns red.
TEST(EstiloCelula, DirfColoreALinhaInteiraNaColuna1)
{
    const DadosLinhaEstilo negativo{4, QStringLiteral("Retenções"), -3.0, {}, false};
    EXPECT_EQ(estiloCelula(Adicao::Dirf, negativo, QStringLiteral("NOME"), true).texto, kVermelho);
    EXPECT_EQ(estiloCelula(Adicao::Dirf, negativo, QStringLiteral("VALOR"), false).texto, std::nullopt);
    const DadosLinhaEstilo total{2, QStringLiteral("TOTAL"), 3.0, {}, false};
    // For the level 2 total, textoComoFundo follows the fourth argument rather than the column.
    EXPECT_TRUE(estiloCelula(Adicao::Dirf, total, QStringLiteral("NOME"), true).textoComoFundo);
    EXPECT_FALSE(estiloCelula(Adicao::Dirf, total, QStringLiteral("NOME"), false).textoComoFundo);
}

TEST(ComposicaoDisponivel, SoGenericaAcimaDe10PorCentoEmModulo)
{
    EXPECT_FALSE(composicaoDisponivel(5, 10.0));
    EXPECT_TRUE(composicaoDisponivel(5, -12.0));
    EXPECT_TRUE(composicaoDisponivel(5, 10.01));
    EXPECT_FALSE(composicaoDisponivel(4, 50.0));
    EXPECT_FALSE(composicaoDisponivel(std::nullopt, 50.0));
    EXPECT_FALSE(composicaoDisponivel(5, QVariant()));
}

TEST(TemNotaConta, ChavesDaNotaDaConta)
{
    // Each note is enclosed by "<<( code )name<<" and ">>( code )name>>" lines ending in CRLF. The
    // second note's name is prefixed by the sub-code and a dash.
    const QString texto = QStringLiteral("<<( 3.1.1. )Caixa<<\r\nconferir\r\n>>( 3.1.1. )Caixa>>\r\n"
                                         "<<( 3.1.1. )01.01.01.01.-Bancos<<\r\nx\r\n>>( 3.1.1. )01.01.01.01.-Bancos>>\r\n");
    const QString codigo = QStringLiteral(" 3.1.1. ");
    // The name is padded with blanks here and still matches "Caixa".
    EXPECT_TRUE(temNotaConta(texto, codigo, QStringLiteral("01.01.01.01."), QStringLiteral("  Caixa ")));
    // Given the sub-code, the bare name "Bancos" finds the key written as "01.01.01.01.-Bancos".
    EXPECT_TRUE(temNotaConta(texto, codigo, QStringLiteral("01.01.01.01."), QStringLiteral("Bancos")));
    EXPECT_FALSE(temNotaConta(texto, codigo, QStringLiteral("01.01.01.02."), QStringLiteral("Aplicações")));
    EXPECT_FALSE(temNotaConta(texto, QStringLiteral(" 3.1.2. "), QString(), QStringLiteral("Caixa")));
    EXPECT_FALSE(temNotaConta(QString(), codigo, QString(), QStringLiteral("Caixa")));
}

// The panel's list: the items of the note, the marked ones that do not read, the total of the others.
TEST(LeComposicao, ItensValoresETotal)
{
    struct Caso {
        const char *nome;
        const char *nota;
        QStringList contas;
        std::vector<double> totais;  // NAN: the amount does not read
        double total;
    };
    // Items are separated by '#' and label from amount by '|', and a final '#' is optional.
    // Amounts use dot thousands and comma decimals, yet "1234.5" without a comma still reads as
    // 1234.5. Example totals: 1234.56 + 100 = 1334.56 and -10.5 + 2.5 = -8. "abc" and "1,2,3" keep
    // their item with no amount and stay out of the total.
    const Caso casos[] = {
        {"com # final", "Aluguel|1.234,56#Luz|100#", {"Aluguel", "Luz"}, {1234.56, 100}, 1334.56},
        {"sem # final: o último item conta", "Aluguel|1.234,56#Luz|100", {"Aluguel", "Luz"}, {1234.56, 100}, 1334.56},
        {"ponto decimal sem vírgula", "Água|1234.5#", {"Água"}, {1234.5}, 1234.5},
        {"negativo e brancos", "  Ajuste | -10,5 #  Taxa|2,50# ", {"Ajuste", "Taxa"}, {-10.5, 2.5}, -8},
        {"valor ruim: os outros ficam", "A|abc#B|20,00#C|1,2,3#", {"A", "B", "C"}, {NAN, 20, NAN}, 20},
        {"vazia", "", {}, {}, 0},
    };
    for (const Caso &c : casos) {
        const Composicao r = leComposicao(QString::fromUtf8(c.nota));
        QStringList contas;
        // Set when any item is expected not to read, then compared with temErro().
        bool erro = false;
        for (const kovan::ItemComposicao &i : r.itens)
            contas << i.rotulo;
        EXPECT_EQ(contas, c.contas) << c.nome;
        // Stops the case before the loop below could index past the items actually read.
        ASSERT_EQ(r.itens.size(), c.totais.size()) << c.nome;
        for (size_t i = 0; i < c.totais.size(); ++i) {
            if (std::isnan(c.totais[i])) {
                EXPECT_FALSE(r.itens[i].valor) << c.nome << " item " << i;
                erro = true;
            } else {
                ASSERT_TRUE(r.itens[i].valor) << c.nome << " item " << i;
                EXPECT_DOUBLE_EQ(*r.itens[i].valor, c.totais[i]) << c.nome << " item " << i;
            }
        }
        // A tolerance rather than equality, because the total is a sum of doubles.
        EXPECT_NEAR(r.total, c.total, 1e-9) << c.nome;
        EXPECT_EQ(r.temErro(), erro) << c.nome;
    }
}

}  // namespace
