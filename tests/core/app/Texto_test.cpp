// Text routines: the cases the rest of the program relies on.
#include "app/Texto.h"

#include <gtest/gtest.h>

using namespace kovan;

TEST(Texto, ExtraiParte)
{
    struct Caso { int n; QString texto, sep, esperado; };
    const Caso casos[] = {
        {4, "2024.0.0.2", ".", "2"},
        {1, "2024.0.0.2", ".", "2024"},
        {2, "2024.0.0.2", ".", "0"},
        {5, "a.b", ".", "b"},     // fewer pieces: the last one
        {0, "a.b", ".", "a"},     // n <= 1: the first
        {-3, "a.b", ".", "a"},
        {2, "a;;b", ";;", "b"},   // multi-character separator
        {2, "a..b", ".", ""},     // empty piece
        {3, "abc", ".", "abc"},   // no separator at all
        {2, "a.b", "", "a.b"},    // empty separator never occurs
        {1, "", ".", ""},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(ExtraiParte(c.n, c.texto, c.sep), c.esperado) << c.n << " " << c.texto.toStdString();
}

TEST(Texto, ContaOcorrencias)
{
    struct Caso { QString texto, sep; int esperado; };
    const Caso casos[] = {
        {"a\rb\r", "\r", 2}, {"aaaa", "aa", 2}, {"aaa", "aa", 1}, {"", "x", 0}, {"abc", "", 0}, {"x;y;z", ";", 2},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(ContaOcorrencias(c.texto, c.sep), c.esperado) << c.texto.toStdString();
}

TEST(Texto, Aparos)
{
    struct Caso { QString texto, esquerda, ambos, apara; };
    const Caso casos[] = {
        {"  ab  ", "ab  ", "ab", "ab"},
        {"\t ab\r\n", "\t ab\r\n", "\t ab\r\n", "ab"},  // only Apara removes control characters
        {"   ", "", "", ""},
        {"", "", "", ""},
        {" a b ", "a b ", "a b", "a b"},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(TiraBrancosEsquerda(c.texto), c.esquerda);
        EXPECT_EQ(TiraBrancos(c.texto), c.ambos);
        EXPECT_EQ(Apara(c.texto), c.apara);
    }
}

TEST(Texto, Direita)
{
    struct Caso { QString texto; int n; QString esperado; };
    const Caso casos[] = {
        {"abcdef", 2, "ef"},
        {"abcdef  ", 2, "ef"},      // trailing blanks are not counted
        {"abcdef", 6, "abcdef"},    // n = L: the text itself
        {"abc  ", 9, "abc  "},
        {"  abcd", 2, "ab"},        // leading blanks shift the window (L = 4)
        {"abc", 0, ""},
        {"abc", -1, ""},
        {"", 0, ""},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(Direita(c.texto, c.n), c.esperado) << c.texto.toStdString() << " " << c.n;
}

TEST(Texto, LimpaDocumento)
{
    struct Caso { QString texto, esperado; };
    const Caso casos[] = {
        {"98.765.432/0010-12", "98765432001012"},
        {" 123.456.789-09 ", "12345678909"},
        {"12\\34", "1234"},
        {"", ""},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(LimpaDocumento(c.texto), c.esperado);
}

TEST(Texto, NomeValido)
{
    struct Caso { QString texto, esperado; };
    const Caso casos[] = {
        {"Área (m²) - total", "Area_m²_total"},
        {"Ação/Função", "Acao_Funcao"},
        {"a____b", "a_b"},                 // four underscores collapse to one
        {"a_____b", "a__b"},               // five only to two (two passes)
        {"nº 1ª", "no_1a"},
        {"ÑÅ", "ÑÅ"},                      // letters not listed stay
        {"x.y,z;w+v*u-t?s!r%q\\p", "x_y_z_w_v_u_t_s_r_q_p"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(NomeValido(c.texto), c.esperado) << c.texto.toStdString();
}

TEST(Texto, MaiusculasMinusculas)
{
    struct Caso { QString texto, esperado; };
    const Caso casos[] = {
        {"FUNDACAO DE APOIO A PESQUISA", "Fundação de Apoio a Pesquisa"},
        {"ACO E CONCRETO", "Aço e Concreto"},
        {"ASSOCIACAO DOS AMIGOS DE", "Associação Dos Amigos DE"},  // the final word counts one letter short
        {"FERRO E ACO LTDA", "Ferro e Aço Ltda"},
        {"ESCOLA DE MG PARA TODOS", "Escola de MG para Todos"},
        {"PROFISSAO LIVRE", "Profissão Livre"},
        {"SAO JOAO", "Sao Joao"},          // endings are looked for after the first letter only
        {"ORFAOS SEM LIMITACOES", "Orfaos sem Limitações"},
        {"MILHOES DE CORACOES", "Milhões de Corações"},
        {"CIDADAO", "Cidadao"},            // "DAO" is not a listed ending
        {"A", "a"},
        {"", ""},
        {"SÃO PAULO", "SÃo Paulo"},        // "Ã" is not a letter for this routine
    };
    for (const Caso &c : casos)
        EXPECT_EQ(MaiusculasMinusculas(c.texto), c.esperado) << c.texto.toStdString();
}

TEST(Texto, TrocaTexto)
{
    struct Caso { QString texto, antigo, novo, esperado; };
    const Caso casos[] = {
        {"a    b", "  ", " ", "a b"},   // repeated until no double blank is left
        {"abb", "ab", "a", "a"},        // a replacement can form a new occurrence to its left
        {"xyz", "y", "y", "xyz"},       // old equals new
        {"xyz", "", "k", "xyz"},
        {"aXbXc", "X", "", "abc"},
        {"aba", "a", "aa", "aabaa"},    // new contains old: replaced once, never endless
    };
    for (const Caso &c : casos)
        EXPECT_EQ(TrocaTexto(c.texto, c.antigo, c.novo), c.esperado) << c.texto.toStdString();
}

TEST(Texto, Contem)
{
    struct Caso { QString texto, padrao; bool esperado; };
    const Caso casos[] = {
        {"  Fundação Azul ", "Azul", true},
        {"abc", " b ", true},
        {"abc", "", true},
        {"", "", true},
        {"ab", "abc", false},   // pattern longer than the text
        {"abc", "B", false},    // case counts
        {"abc", "abc", true},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(Contem(c.texto, c.padrao), c.esperado) << c.texto.toStdString() << "/" << c.padrao.toStdString();
}
