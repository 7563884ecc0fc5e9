// Benchmark of the institution selection: 10,000 institutions with 5 PCs each
// (inserted in one transaction) in a temporary database, then the statement
// of query 1 (every institution), of a query with an account bound and a
// main area, and of "did not render" (a NOT IN sub-select), timed to the
// first row and to the last row. One institution in ten has no PC of the
// last year.
#include "data/Database.h"
#include "data/esquema/EsquemaDDL.h"
#include "queries/ConsultasBanco.h"
#include "support/TestDatabase.h"

#include <QElapsedTimer>
#include <cstdio>

using namespace kovan;

namespace {

constexpr int kInstituicoes = 10000;
constexpr int kAnos = 5;        // 2004 to 2008 (2003 to 2007 for one in ten), one version each
// Institutions whose number is a multiple of ten start one year earlier (see kAnos).
constexpr int kPrimeiroAno = 2004;

// Creates only these fourteen tables, each with its generator and trigger from the schema
// description. A definition that yields empty SQL is skipped. Then it adds the indices whose table
// is in the list, comparing names without case.
void criaTabelas(db::Attachment &att)
{
    const QStringList nomes = {"UF", "MUNICIPIOS", "COMARCAS", "MUNICIPIOCOMARCA", "PLANOAREAS",
                               "PLANODEMONSTRATIVOS", "INSTITUICOES", "PRESTACOES", "DADOSCADASTRAIS",
                               "CONTASDEMONSTRATIVOS", "CONTASAREAS", "OPCOES", "OPCOESAREAS", "OPCOESCONTAS"};
    for (const QString &nome : nomes) {
        const esquema::Tabela *t = esquema::tabela(nome);
        for (const QString &sql : {esquema::criaTabela(*t), esquema::criaGerador(*t), esquema::criaGatilho(*t)})
            if (!sql.isEmpty())
                att.execute(sql);
    }
    for (const esquema::Indice &i : esquema::indices())
        if (nomes.contains(i.tabela, Qt::CaseInsensitive))
            att.execute(esquema::criaIndice(i));
}

// Reference rows are inserted first, outside the transaction. The bulk rows follow in one
// transaction, with statements prepared once and bound again for each row.
void preenche(db::Attachment &att)
{
    att.execute("insert into UF (IDUF, UF, SIGLA) values ('31', 'Minas Gerais', 'MG')");
    att.execute("insert into Municipios values ('3106200', 'Belo Horizonte', '31')");
    att.execute("insert into Municipios values ('3170206', 'Uberlandia', '31')");
    att.execute("insert into PlanoAreas values ('1.01', 'Saude')");
    att.execute("insert into PlanoAreas values ('2.', 'Educacao')");
    att.execute("insert into PlanoDemonstrativos (IDCONTA, NOMECONTA) values ('01.', 'Ativo Total')");
    att.execute("insert into PlanoDemonstrativos (IDCONTA, NOMECONTA) values ('2.1.', 'Passivo Circulante')");

    db::Transaction tr(att);
    db::Statement inst(att,
                       "insert into Instituicoes (NOME, IDUF, IDMUNICIPIO, EPUF, EPMUNICIPIO, SITUACAO, "
                       "CLASSIFICACAOSOCIEDADE, CNPJ) values (:NOME, '31', :M, '31', :M, :S, :C, :CNPJ)",
                       &tr);
    db::Statement pc(att,
                     "insert into Prestacoes (IDINSTITUICAO, ANO, ORDEM, SITUACAO, ASSINATURAREFERENCIA, VERSAO) "
                     "values (:I, :ANO, 1, :S, '', '1.0')",
                     &tr);
    db::Statement dc(att, "insert into DadosCadastrais (IDPRESTACAO, PRINCIPALAREAATUACAO) values (:P, :A)", &tr);
    db::Statement cd(att, "insert into ContasDemonstrativos (IDCONTA, IDPRESTACAO, VALOR) values (:C, :P, :V)", &tr);
    db::Statement ca(att, "insert into ContasAreas (IDAREA, IDPRESTACAO) values (:A, :P)", &tr);
    db::Statement ultima(att, "update Instituicoes set ULTIMAPRESTACAO = :P where IDINSTITUICAO = :I", &tr);

    // It is incremented right after each PC insert, so it holds the id the PC just received. The
    // dependent rows and ULTIMAPRESTACAO use that id.
    int idPrestacao = 0;  // a fresh database: the generators count from 1
    for (int i = 1; i <= kInstituicoes; ++i) {
        // :M is used for both municipality columns. Two of three institutions get Uberlandia (i %
        // 3 nonzero). The situation runs 1–5 and the classification 1–2. Names are padded to five
        // digits, so "INSTITUICAO 00042" sorts by number.
        inst.bind({{"NOME", QStringLiteral("INSTITUICAO %1").arg(i, 5, 10, QLatin1Char('0'))},
                   {"M", i % 3 ? "3170206" : "3106200"}, {"S", 1 + i % 5}, {"C", 1 + i % 2},
                   {"CNPJ", QStringLiteral("%1").arg(i, 14, 10, QLatin1Char('0'))}});
        inst.execute(&tr);
        for (int a = 0; a < kAnos; ++a) {
            // For i = 20 the years are 2003–2007, and for i = 21 they are 2004–2008. So one in ten
            // has no 2008 PC.
            const int ano = kPrimeiroAno + a - (i % 10 == 0 ? 1 : 0);
            pc.bind({{"I", i}, {"ANO", ano}, {"S", 1 + (i + a) % 8}});
            pc.execute(&tr);
            ++idPrestacao;
            // (i + a) % 4 is zero for one PC in four, which gets area 1.01; the others get 2.
            const QString area = (i + a) % 4 ? QStringLiteral("2.") : QStringLiteral("1.01");
            dc.bind({{"P", idPrestacao}, {"A", area}});
            dc.execute(&tr);
            cd.bind({{"C", "01."}, {"P", idPrestacao}, {"V", 1000.0 * (i % 97)}});
            cd.execute(&tr);
            // The 2.1. account takes values from 0 to 1120 in steps of 10, so a bound of 500
            // splits the PCs.
            cd.bind({{"C", "2.1."}, {"P", idPrestacao}, {"V", 10.0 * ((i * 7 + a) % 113)}});
            cd.execute(&tr);
            ca.bind({{"A", area}, {"P", idPrestacao}});
            ca.execute(&tr);
        }
        // The last PC inserted, the one of its latest year, becomes the institution's
        // ULTIMAPRESTACAO.
        ultima.bind({{"P", idPrestacao}, {"I", i}});
        ultima.execute(&tr);
    }
    tr.commit();
}

// Runs a statement and prints the time to its first and to its last row.
void mede(db::Attachment &att, const char *nome, const QStringList &linhas)
{
    // The timer starts before the statement is prepared, so both times include preparing and
    // executing it.
    QElapsedTimer t;
    t.start();
    db::Statement st(att, textoSelecao(linhas));
    st.execute();
    int linhasLidas = 0;
    // Stays -1 when the statement returns no row.
    qint64 primeira = -1;
    while (st.fetch()) {
        if (linhasLidas++ == 0)
            primeira = t.elapsed();
    }
    const qint64 ultima = t.elapsed();
    st.close();
    std::printf("%-44s %6d linhas  primeira: %6lld ms  última: %6lld ms\n", nome, linhasLidas,
                static_cast<long long>(primeira), static_cast<long long>(ultima));
}

}  // namespace

int main()
{
    try {
        auto banco = test::TestDatabase::create();
        db::Attachment &att = banco.att();
        criaTabelas(att);
        QElapsedTimer t;
        t.start();
        preenche(att);
        std::printf("inserção de %d instituições com %d PCs cada (uma transação): %lld ms\n", kInstituicoes, kAnos,
                    static_cast<long long>(t.elapsed()));

        // Selection context shared by the three queries: state 31, year 2008.
        ContextoSelecao contexto;
        contexto.idUFEstado = QStringLiteral("31");
        contexto.ano = 2008;

        OpcaoConsulta todas;
        todas.idOpcao = 1;
        todas.ordem = 1;
        todas.selecao = selecaoPadrao();
        gravaConsulta(att, todas);

        // Copies of option 1 with other ids. Option 10 also gets situation 7, area 1.01, and a row
        // in OpcoesContas on account 2.1. with VALOR1 500.
        OpcaoConsulta contaArea = todas;
        contaArea.idOpcao = 10;
        contaArea.situacao = 7;
        contaArea.area = QStringLiteral("1.01");
        gravaConsulta(att, contaArea);
        att.execute("insert into OpcoesContas (IDOPCAO, IDCONTA, VALOR1) values (10, '2.1.', 500)");

        OpcaoConsulta naoPrestou = todas;
        naoPrestou.idOpcao = 11;
        naoPrestou.situacao = 1;
        gravaConsulta(att, naoPrestou);

        // Each query runs in both rounds, so the first-run and repeat times can be compared.
        for (int vez = 1; vez <= 2; ++vez) {
            std::printf("-- rodada %d\n", vez);
            mede(att, "consulta 1 (todas, ordem por nome)",
                 MontaSelecao(cabecalhoInstituicoes(), *leConsulta(att, 1), contexto));
            mede(att, "conta 2.1. >= 500 e área 1.01, ano 2008",
                 MontaSelecao(cabecalhoInstituicoes(), *leConsulta(att, 10), contexto));
            mede(att, "não prestou contas em 2008",
                 MontaSelecao(cabecalhoInstituicoes(), *leConsulta(att, 11), contexto));
        }
    } catch (const db::Error &e) {
        // Any db::Error from setup, filling or the queries ends the run with exit code 1.
        std::fprintf(stderr, "erro: %s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
