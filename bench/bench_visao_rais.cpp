// Benchmark: the RAIS computed salary view of a declaration with 5,000
// employees (the stored list in memory with the database's columns): the view
// built and sorted by the year's total, then sorted by name and by a month.
// Target: build and sort under 200 ms.
#include "data/dataset/DataSet.h"
#include "workspace/rais/VisaoRais.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>

using namespace kovan;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Employee count, clamped to at least 1.
    const int n = argc > 1 ? std::max(1, atoi(argv[1])) : 5000;
    // The fixed seed gives the same data on every run.
    QRandomGenerator g(2026);

    // Every field is defined before abre. The text fields, then the real ones (the month columns
    // included), then the birth date.
    DataSet lista(QStringLiteral("qDadosRAIS2"));
    const QStringList textos = {"CNPJ", "PREFIXO", "NOMEEMPREGADO", "CPF", "PISPASEP", "CTPS", "GRAUINSTRUCAO", "CBO",
                                "CARGO", "TSCONTR", "TADM", "VINCULO", "NACIONALIDADE", "ANOCHEGADA"};
    QStringList reais = {"SALCONTRATUAL", "HORAS", "SALADIANTAMENTO", "SALPARCELAFINAL", "MESADIANTAMENTO"};
    reais << rais::colunasMeses();
    for (const QString &t : textos) {
        Campo c;
        c.nome = t;
        c.tipo = TipoCampo::Texto;
        lista.defineCampo(c);
    }
    for (const QString &r : reais) {
        Campo c;
        c.nome = r;
        c.tipo = TipoCampo::Real;
        lista.defineCampo(c);
    }
    Campo d;
    d.nome = QStringLiteral("DATANASCIMENTO");
    d.tipo = TipoCampo::Data;
    lista.defineCampo(d);
    lista.abre();
    // Paired with retomaExibicao after the fill loop.
    lista.suspendeExibicao();
    for (int i = 0; i < n; ++i) {
        lista.acrescenta();
        lista.setValor(QStringLiteral("CNPJ"), QStringLiteral("11222333000181"));
        lista.setValor(QStringLiteral("PREFIXO"), QStringLiteral("01"));
        lista.setValor(QStringLiteral("NOMEEMPREGADO"), QStringLiteral("EMPREGADO %1").arg(g.bounded(100000)));
        // CPF values range from 10000000000 to 10899999998.
        lista.setValor(QStringLiteral("CPF"), QString::number(10000000000LL + g.bounded(899999999)));
        lista.setValor(QStringLiteral("CARGO"), QStringLiteral("ASSISTENTE ADMINISTRATIVO"));
        lista.setValor(QStringLiteral("SALCONTRATUAL"), 1500.0 + g.bounded(8000));
        lista.setValor(QStringLiteral("HORAS"), double(g.bounded(2) ? 40 : 20));
        // Each month is filled when bounded(10) is nonzero, nine times in ten, so some months stay
        // empty.
        for (const QString &m : rais::colunasMeses())
            if (g.bounded(10))
                lista.setValor(m, 1500.0 + g.bounded(8000));
        // The day is capped at 28, so every generated date is valid.
        lista.setValor(QStringLiteral("DATANASCIMENTO"), QDate(1960 + g.bounded(40), 1 + g.bounded(12), 1 + g.bounded(28)));
        lista.grava();
    }
    lista.retomaExibicao();

    DataSet visao(QStringLiteral("tDadosRAIS2"));
    // The view is emptied before the timer starts, so only building and sorting are timed.
    rais::esvaziaVisao(visao);
    QElapsedTimer t;
    t.start();
    rais::montaVisaoCalculada(lista, visao);
    const qint64 monta = t.elapsed();
    t.restart();
    rais::ordenaVisao(visao, QStringLiteral("NOMEEMPREGADO"));
    const qint64 nome = t.elapsed();
    t.restart();
    // A month column, the one for January.
    rais::ordenaVisao(visao, QStringLiteral("SALJANEIRO"));
    const qint64 mes = t.elapsed();
    std::printf("Visão calculada da RAIS, %d vínculos (%d linhas na visão)\n", n, visao.quantidade());
    std::printf("  montar e ordenar pelo total: %lld ms (meta: 200 ms)\n", (long long)monta);
    std::printf("  ordenar por nome:            %lld ms\n", (long long)nome);
    std::printf("  ordenar por janeiro:         %lld ms\n", (long long)mes);
    return 0;
}
