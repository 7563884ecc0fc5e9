// The reference data module on a real database: report kind names restored,
// district numbering, state codes from acronyms, the lists that follow a state.
#include "BancoComEsquema.h"
#include "data/DadosPlanos.h"

#include <gtest/gtest.h>

using namespace kovan;
using kovan::test::TestDatabase;

namespace {

class DadosPlanosBanco : public ::testing::Test {
protected:
    void SetUp() override
    {
        // SetUp runs before every test, so each test builds its own TestDatabase and its own rows;
        // nothing one test writes reaches another.
        banco = std::make_unique<TestDatabase>(test::bancoComEsquema());
        db::Attachment &a = banco->att();
        // The states are inserted in the order SP, MG, RO. By id, RO (11) would come first. The
        // check that MG is current on open therefore shows the list is sorted by acronym, not by
        // insertion or id.
        for (const auto &[id, nome, sigla] : {std::tuple{"35", "São Paulo", "SP"}, std::tuple{"31", "Minas Gerais", "MG"},
                                              std::tuple{"11", "Rondônia", "RO"}})
            a.execute(QStringLiteral("insert into UF (IDUF, UF, SIGLA) values (:I, :N, :S)"),
                      {{QStringLiteral("I"), QString::fromLatin1(id)}, {QStringLiteral("N"), QString::fromUtf8(nome)},
                       {QStringLiteral("S"), QString::fromLatin1(sigla)}});
        // State 35 gets two municipalities, state 31 one and state 11 none. The tests rely on
        // these counts, for example two rows in qCidadeUF for 35.
        a.execute(QStringLiteral("insert into municipios values ('3550308', 'São Paulo', '35')"));
        a.execute(QStringLiteral("insert into municipios values ('3509502', 'Campinas', '35')"));
        a.execute(QStringLiteral("insert into municipios values ('3106200', 'Belo Horizonte', '31')"));
    }
    // Shorthand for the test database's attachment, used for direct SQL before and after calling
    // the object under test.
    db::Attachment &att() { return banco->att(); }
    // Makes a state current the way a user choice would: finds the row whose IDUF matches and
    // selects it. The assertions after each call show that the district and municipality lists
    // then follow that state.
    void escolheUF(DadosPlanos &p, const QString &idUF) { p.selecionaUF(p.qUF.procura(QStringLiteral("IDUF"), idUF)); }
    std::unique_ptr<TestDatabase> banco;
    // Records messages raised while the fixture lives, as the other tests do when they read its
    // mensagens list.
    test::InteracaoGravada gravada;
};

// cria only rewrites existing report kinds. A known id gets its standard description back, and an
// id outside the standard names keeps the text the office gave it.
TEST_F(DadosPlanosBanco, ReportKindNamesAreRestoredAtEveryStart)
{
    // Id 1 starts with a shortened description that cria must overwrite with the full standard
    // one.
    att().execute(QStringLiteral("insert into AnalisesTipos (IDTIPOANALISE, DESCRICAO) values (1, 'Verificação')"));
    // Id 5 already holds its standard name, taken from index 4 of nomesTiposAnalise. Id n pairs
    // with entry n-1, as the expected text for id 5 below confirms.
    att().execute(QStringLiteral("insert into AnalisesTipos (IDTIPOANALISE, DESCRICAO) values (5, :D)"),
                  {{QStringLiteral("D"), DadosPlanos::nomesTiposAnalise().at(4)}});
    // Id 7 holds a custom description, which must survive cria unchanged.
    att().execute(QStringLiteral("insert into AnalisesTipos (IDTIPOANALISE, DESCRICAO) values (7, 'Meu relatório')"));
    DadosPlanos planos(att());
    // The login and password do not matter here: with no user rows, any login is accepted.
    planos.cria(QStringLiteral("qualquer"), QString());
    const auto linhas = att().query(QStringLiteral("select IDTIPOANALISE, DESCRICAO from AnalisesTipos order by 1"));
    // Only the three seeded rows exist afterwards. Standard kinds missing from the table are not
    // added.
    ASSERT_EQ(linhas.size(), 3u);  // missing kinds are not created
    EXPECT_EQ(linhas[0].at(1).toString(),
              QStringLiteral("Verificação dos dados informados e pendências do ZEZIZazu"));
    EXPECT_EQ(linhas[1].at(1).toString(), QStringLiteral("Parecer do Auditor sobre a prestação de contas"));
    EXPECT_EQ(linhas[2].at(1).toString(), QStringLiteral("Meu relatório"));
    // The report-kind list opens on its first row (id 1), and that row already shows the restored
    // text, not the text inserted above.
    EXPECT_EQ(planos.qTipoAnalise.atual(), 0);
    EXPECT_EQ(planos.qTipoAnalise.valor(QStringLiteral("DESCRICAO")).toString(), linhas[0].at(1).toString());
}

TEST_F(DadosPlanosBanco, DistrictsAreNumberedFromTheStateCode)
{
    DadosPlanos planos(att());
    // Empty login and password are accepted because the usuarios table is empty.
    planos.cria(QString(), QString());
    // The lists start on the first state in acronym order.
    EXPECT_EQ(planos.qUF.valor(QStringLiteral("SIGLA")).toString(), QStringLiteral("MG"));

    escolheUF(planos, QStringLiteral("35"));
    // The first district of a state with none is the state code times 1000, so state 35 gives
    // 35000. The name argument is optional.
    EXPECT_EQ(planos.novaComarca(QStringLiteral("Capital")), 35000);
    // Each further call returns the current maximum plus one: 35001 through 35004, then 35005.
    for (int esperado = 35001; esperado <= 35004; ++esperado)
        EXPECT_EQ(planos.novaComarca(), esperado);
    EXPECT_EQ(planos.novaComarca(), 35005);
    // novaComarca moves qComarcas onto the new row. Its current IDCOMARCA is the number just
    // returned, and IDUF is the current state.
    EXPECT_EQ(planos.qComarcas.valor(QStringLiteral("IDCOMARCA")).toInt(), 35005);
    EXPECT_EQ(planos.qComarcas.valor(QStringLiteral("IDUF")).toString(), QStringLiteral("35"));

    // Another state starts its own range, whatever the other states hold.
    escolheUF(planos, QStringLiteral("31"));
    // State 31 has no districts yet. The five districts of state 35 neither appear in its list nor
    // raise its start, which is 31000.
    EXPECT_EQ(planos.qComarcas.quantidade(), 0);
    EXPECT_EQ(planos.novaComarca(), 31000);

    // An old district numbered below the state's range does not lower the next one.
    att().execute(QStringLiteral("insert into comarcas (IDCOMARCA, IDUF) values (7, '11')"));
    // District 7 was inserted directly under state 11 before the state was chosen. The next number
    // is still 11000, not 8, because a maximum below the state's own range is ignored. Counting
    // then continues from 11000 to 11001.
    escolheUF(planos, QStringLiteral("11"));
    EXPECT_EQ(planos.novaComarca(), 11000);
    EXPECT_EQ(planos.novaComarca(), 11001);
}

TEST_F(DadosPlanosBanco, StateCodeOfAnAcronym)
{
    DadosPlanos planos(att());
    planos.cria(QString(), QString());
    struct Caso { const char *sigla; const char *esperado; };
    // Cases: an exact acronym; an acronym with blanks around it, which are trimmed; and empty,
    // blank-only, unknown and lowercase acronyms, which all give the fallback. Matching is
    // therefore case-sensitive.
    const Caso casos[] = {{"SP", "35"}, {" SP ", "35"}, {"", "31"}, {"   ", "31"}, {"XX", "31"}, {"sp", "31"}};
    for (const Caso &c : casos)
        EXPECT_EQ(planos.idUFDaSigla(QString::fromLatin1(c.sigla), QStringLiteral("31")), QString::fromLatin1(c.esperado))
            << c.sigla;
    // With a different fallback, "00" comes back as given, so the fallback is the caller's value
    // and not a fixed default.
    EXPECT_EQ(planos.idUFDaSigla(QString(), QStringLiteral("00")), QStringLiteral("00"));
}

TEST_F(DadosPlanosBanco, ListsFollowTheCurrentStateAndDistrict)
{
    DadosPlanos planos(att());
    planos.cria(QString(), QString());
    escolheUF(planos, QStringLiteral("35"));
    // qCidadeUF holds only the current state's municipalities: two for state 35.
    ASSERT_EQ(planos.qCidadeUF.quantidade(), 2);
    // Row 0 is Campinas although São Paulo was inserted first, so the list is ordered by name.
    EXPECT_EQ(planos.qCidadeUF.linha(0).value(QStringLiteral("NOMEMUNICIPIO")).toString(), QStringLiteral("Campinas"));
    // novaComarca makes the new district current, and adicionaMunicipioComarca then links the
    // municipality to that current district.
    const int id = planos.novaComarca(QStringLiteral("Campinas"));
    planos.adicionaMunicipioComarca(QStringLiteral("3509502"));
    ASSERT_EQ(planos.qMunicipioComarca.quantidade(), 1);
    // The link row carries the current district's id, and its own key IDMUNICIPIOCOMARCA is filled
    // above zero.
    EXPECT_EQ(planos.qMunicipioComarca.valor(QStringLiteral("IDCOMARCA")).toInt(), id);
    EXPECT_GT(planos.qMunicipioComarca.valor(QStringLiteral("IDMUNICIPIOCOMARCA")).toInt(), 0);
    // cidade returns a municipality's name from its IDMUNICIPIO. estado returns a state's acronym
    // from its code, and an empty string for an unknown code, as the last check shows.
    EXPECT_EQ(planos.cidade(planos.qMunicipioComarca.valor(QStringLiteral("IDMUNICIPIO")).toString()),
              QStringLiteral("Campinas"));
    EXPECT_EQ(planos.estado(QStringLiteral("31")), QStringLiteral("MG"));

    // A new municipality belongs to the current state.
    planos.adicionaMunicipio(QStringLiteral("3548708"), QStringLiteral("Santos"));
    // adicionaMunicipio stores the new municipality under the current state (35), and qCidadeUF
    // reloads to three rows.
    EXPECT_EQ(planos.qCidadeUF.quantidade(), 3);
    EXPECT_EQ(att().scalar(QStringLiteral("select IDUF from municipios where IDMUNICIPIO = '3548708'")).toString(),
              QStringLiteral("35"));
    EXPECT_EQ(planos.cidade(QStringLiteral("3548708")), QStringLiteral("Santos"));
    EXPECT_EQ(planos.estado(QStringLiteral("99")), QString());
}

TEST_F(DadosPlanosBanco, EditableListsWriteAtOnceAndStayOnTheRow)
{
    DadosPlanos planos(att());
    planos.cria(QString(), QString());
    // Reads one value straight from the database, bypassing the lists, to prove that each change
    // was written at once.
    auto valor = [&](const char *sql) { return att().scalar(QString::fromLatin1(sql)).toString(); };

    // States: a printed text changed on the current state, which stays current with its lists.
    escolheUF(planos, QStringLiteral("35"));
    // alteraAtual writes only the given columns of the current row. The name NomePF reaches column
    // NOMEPF, so column names are matched regardless of case.
    planos.alteraAtual(planos.qUF, {{QStringLiteral("NomePF"), QStringLiteral("Promotoria de Fundações")}});
    EXPECT_EQ(valor("select NOMEPF from UF where IDUF = '35'"), QStringLiteral("Promotoria de Fundações"));
    EXPECT_EQ(valor("select UF from UF where IDUF = '35'"), QStringLiteral("São Paulo"));  // not given: kept
    // After the write, the state list stays on state 35, and the municipality list that follows it
    // still has two rows.
    EXPECT_EQ(planos.qUF.valor(QStringLiteral("IDUF")).toString(), QStringLiteral("35"));
    EXPECT_EQ(planos.qCidadeUF.quantidade(), 2);
    // insere adds the row and moves the list onto it. RS becomes current, and idUFDaSigla finds it
    // immediately.
    planos.insere(planos.qUF, {{QStringLiteral("IDUF"), QStringLiteral("43")}, {QStringLiteral("UF"), QStringLiteral("Rio Grande do Sul")},
                               {QStringLiteral("SIGLA"), QStringLiteral("RS")}});
    EXPECT_EQ(planos.qUF.valor(QStringLiteral("SIGLA")).toString(), QStringLiteral("RS"));
    EXPECT_EQ(planos.idUFDaSigla(QStringLiteral("RS"), QStringLiteral("00")), QStringLiteral("43"));
    // A value the database refuses changes nothing.
    EXPECT_THROW(planos.insere(planos.qUF, {{QStringLiteral("IDUF"), QStringLiteral("99")}, {QStringLiteral("SIGLA"), QStringLiteral("XYZ")}}),
                 db::Error);
    // After the refused insert throws db::Error, the count stays at four: the three seeded states
    // plus RS.
    EXPECT_EQ(valor("select count(*) from UF"), QStringLiteral("4"));

    // Districts and their municipalities.
    escolheUF(planos, QStringLiteral("35"));
    // State 35 has no districts in this fresh database, so this call returns 35000, as the query
    // below assumes.
    const int comarca = planos.novaComarca(QStringLiteral("Capital"));
    // Edits the district just created. The list stays on that row afterwards.
    planos.alteraAtual(planos.qComarcas, {{QStringLiteral("PROMOTOR"), QStringLiteral("Ana Lopes")}});
    EXPECT_EQ(valor("select PROMOTOR from COMARCAS where IDCOMARCA = 35000"), QStringLiteral("Ana Lopes"));
    EXPECT_EQ(planos.qComarcas.valor(QStringLiteral("IDCOMARCA")).toInt(), comarca);
    // Only IDMUNICIPIO and IDCOMARCA are given. The key IDMUNICIPIOCOMARCA is filled by the server
    // and read back into the current row.
    planos.insere(planos.qMunicipioComarca, {{QStringLiteral("IDMUNICIPIO"), QStringLiteral("3550308")}, {QStringLiteral("IDCOMARCA"), comarca}});
    ASSERT_EQ(planos.qMunicipioComarca.quantidade(), 1);
    EXPECT_GT(planos.qMunicipioComarca.valor(QStringLiteral("IDMUNICIPIOCOMARCA")).toInt(), 0);  // the server's key
    // Changing the municipality of the current link keeps the list on that same row.
    planos.alteraAtual(planos.qMunicipioComarca, {{QStringLiteral("IDMUNICIPIO"), QStringLiteral("3509502")}});
    EXPECT_EQ(planos.qMunicipioComarca.valor(QStringLiteral("IDMUNICIPIO")).toString(), QStringLiteral("3509502"));
    // excluiAtual deletes in the database as well as in the list: the list becomes empty and the
    // table count drops to zero.
    planos.excluiAtual(planos.qMunicipioComarca);
    EXPECT_TRUE(planos.qMunicipioComarca.vazia());
    EXPECT_EQ(valor("select count(*) from MUNICIPIOCOMARCA"), QStringLiteral("0"));

    // Report kinds: a kind of the office's own, its texts, then deleted.
    planos.insere(planos.qTipoAnalise, {{QStringLiteral("IDTIPOANALISE"), 7}, {QStringLiteral("DESCRICAO"), QStringLiteral("Memória")}});
    // The inserted kind becomes the current row of qTipoAnalise.
    EXPECT_EQ(planos.qTipoAnalise.valor(QStringLiteral("IDTIPOANALISE")).toInt(), 7);
    // Setting TEXTOINICIAL alone leaves DESCRICAO as it was inserted.
    planos.alteraAtual(planos.qTipoAnalise, {{QStringLiteral("TEXTOINICIAL"), QStringLiteral("Senhor Promotor,")}});
    EXPECT_EQ(valor("select DESCRICAO from ANALISESTIPOS where IDTIPOANALISE = 7"), QStringLiteral("Memória"));
    EXPECT_EQ(planos.qTipoAnalise.valor(QStringLiteral("TEXTOINICIAL")).toString(), QStringLiteral("Senhor Promotor,"));
    planos.excluiAtual(planos.qTipoAnalise);
    EXPECT_EQ(valor("select count(*) from ANALISESTIPOS where IDTIPOANALISE = 7"), QStringLiteral("0"));

    // The other lists are read-only.
    EXPECT_FALSE(planos.editavel(planos.qCidade));
    EXPECT_THROW(planos.alteraAtual(planos.qCidade, {}), std::invalid_argument);
    EXPECT_THROW(planos.insere(planos.qPlanoAreas, {}), std::invalid_argument);
}

}  // namespace
