// Benchmark: opening the shared institution list (5,000 institutions with
// 3 PCs each, situation texts computed for every row), walking it and looking
// rows up by value. Prints the time of each step; never run by the tests.
#include "data/esquema/EsquemaDDL.h"
#include "data/instituicoes/DadosInstituicoes.h"
#include "support/TestDatabase.h"

#include <QElapsedTimer>
#include <cstdio>

using namespace kovan;

int main()
{
    test::TestDatabase banco = test::TestDatabase::create();
    db::Attachment &att = banco.att();
    esquema::criaEsquema(att);
    const int n = 5000;
    QElapsedTimer t;
    t.start();
    {
        db::Transaction tr(att);
        db::Statement inst(att, QStringLiteral("INSERT INTO INSTITUICOES (NOME, IDENTIFICACAO, SITUACAO) VALUES (:N, :I, 1)"));
        db::Statement pc(att, QStringLiteral("INSERT INTO PRESTACOES (IDINSTITUICAO, ANO, ORDEM, SITUACAO) VALUES (:I, :A, 1, :S)"));
        for (int i = 1; i <= n; ++i) {
            inst.bind({{"N", QStringLiteral("INSTITUICAO %1").arg(i)}, {"I", QStringLiteral("ID%1").arg(i)}});
            inst.execute(&tr);
            for (int a = 2019; a <= 2021; ++a) {
                pc.bind({{"I", i}, {"A", a}, {"S", i % 8}});
                pc.execute(&tr);
            }
        }
        att.execute(QStringLiteral("UPDATE INSTITUICOES i SET ULTIMAPRESTACAO = (SELECT MAX(IDPRESTACAO) FROM PRESTACOES p "
                                   "WHERE p.IDINSTITUICAO = i.IDINSTITUICAO)"), {}, &tr);
        tr.commit();
    }
    std::printf("fill %d institutions: %lld ms\n", n, (long long)t.restart());
    DadosInstituicoes dados(att);
    dados.anoSelecao = 2020;
    dados.abreInstituicoes();
    std::printf("open list (%d rows): %lld ms\n", dados.qInstituicoes.quantidade(), (long long)t.restart());
    int vazios = 0;
    for (dados.qInstituicoes.primeiro(); !dados.qInstituicoes.eof(); dados.qInstituicoes.proximo())
        vazios += dados.qInstituicoes.valor(QStringLiteral("SITUACAOPRESTACAOTEXTO")).toString().isEmpty();
    std::printf("walk with scroll reaction: %lld ms (%d empty texts)\n", (long long)t.restart(), vazios);
    dados.eventosRolagem = false;
    for (dados.qInstituicoes.primeiro(); !dados.qInstituicoes.eof(); dados.qInstituicoes.proximo())
        vazios += dados.qInstituicoes.valor(QStringLiteral("SITUACAOPRESTACAOTEXTO")).toString().isEmpty();
    std::printf("walk without it: %lld ms\n", (long long)t.restart());
    int achados = 0;
    for (int i = 1; i <= n; i += 10)
        achados += dados.qInstituicoes.procura(QStringLiteral("IDENTIFICACAO"), QStringLiteral("ID%1").arg(i)) >= 0;
    std::printf("%d look-ups by value: %lld ms\n", achados, (long long)t.restart());
    return 0;
}
