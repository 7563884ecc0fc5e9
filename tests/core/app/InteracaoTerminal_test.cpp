// Terminal interaction of kovan-cli: confirmation policies and the progress bar.
#include "app/InteracaoTerminal.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace kovan;

namespace {
// Flushes before rewinding so buffered writes reach the file, then reads it all from the start.
// The position is left at the end.
QByteArray conteudo(FILE *f)
{
    std::fflush(f);
    std::rewind(f);
    QByteArray r;
    char buf[512];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        r.append(buf, qsizetype(n));
    return r;
}
}  // namespace

TEST(InteracaoTerminal, PoliticasDeConfirmacao)
{
    struct Caso { InteracaoTerminal::Resposta politica; const char *entrada; bool esperado; };
    const Caso casos[] = {
        {InteracaoTerminal::Resposta::Nao, "s\n", false},
        {InteracaoTerminal::Resposta::Sim, "n\n", true},
        {InteracaoTerminal::Resposta::Pergunta, "s\n", true},
        {InteracaoTerminal::Resposta::Pergunta, "Sim\n", true},
        {InteracaoTerminal::Resposta::Pergunta, "\n", false},
        {InteracaoTerminal::Resposta::Pergunta, "", false},  // end of input
    };
    for (const Caso &c : casos) {
        FILE *saida = std::tmpfile();
        FILE *entrada = std::tmpfile();
        // The answer is written and rewound before confirma runs, so it reads from the first byte.
        // An empty string gives immediate end of input.
        std::fputs(c.entrada, entrada);
        std::rewind(entrada);
        InteracaoTerminal t(saida);
        t.definePolitica(c.politica);
        t.defineEntrada(entrada);
        EXPECT_EQ(t.confirma("Excluir?"), c.esperado) << c.entrada;
        // The question is printed even under the Sim and Nao policies, which answer without
        // reading input.
        EXPECT_TRUE(conteudo(saida).startsWith("Excluir?"));
        std::fclose(saida);
        std::fclose(entrada);
    }
}

TEST(InteracaoTerminal, BarraSoQuandoPedidaEParadaLimpaAoFechar)
{
    FILE *saida = std::tmpfile();
    InteracaoTerminal t(saida);  // a file, not a terminal: silent
    t.mostraAguarde();
    t.avanca(50);
    t.mensagem("Pacote lido", Interacao::Icone::Erro, "Kovan");
    // Neither the wait nor the advance wrote anything. The message alone appears, as "title -
    // Erro: text".
    EXPECT_EQ(conteudo(saida), QByteArray("Kovan - Erro: Pacote lido\n"));
    std::fclose(saida);

    saida = std::tmpfile();
    InteracaoTerminal b(saida);
    // Turns the bar on even though the output is a file.
    b.defineBarra(true);
    b.mostraAguarde();
    b.maximoAguarde(200.9);
    b.avanca(50);
    b.textoAguarde("lendo");
    solicitaParada();
    // Closing the wait clears the stop request made just before and finishes the bar line with a
    // newline.
    b.fechaAguarde();
    EXPECT_FALSE(paradaSolicitada());
    const QByteArray s = conteudo(saida);
    EXPECT_TRUE(s.contains(" 25% lendo")) << s.constData();  // 50 of a maximum of 200
    EXPECT_TRUE(s.endsWith("\n"));
    std::fclose(saida);
}
