// A real database holding the schema, a handful of reference rows and one
// institution with four PCs (two of 2010, two of 2009) whose content shows the
// look-ups, fall-backs and conditions of the open-PC data module.
#pragma once

#include "data/esquema/EsquemaDDL.h"
#include "support/TestDatabase.h"

#include <QString>
#include <QVariant>

namespace kovan::test {

// Handles to one prepared database. criaPcTeste fills every id; a default-constructed value holds
// zeros and no rows.
struct PcTeste {
    TestDatabase banco;
    int idInstituicao = 0;
    int pc2010 = 0;       // ano 2010, ordem 2, amends (RETIFICADORA 1): the PC the tests open
    int pc2010Orig = 0;   // ano 2010, ordem 1, RETIFICADORA 2
    int pc2009 = 0;       // ano 2009, ordem 2 (listed first of its year)
    int pc2009Orig = 0;   // ano 2009, ordem 1
    int pc2002 = 0;       // ano 2002 of another institution
};

// Takes the column's maximum as the id of the row just inserted, which holds only while ids grow
// and nothing else inserts in between. On an empty table MAX is NULL and toInt gives 0.
inline int ultimoId(db::Attachment &att, const QString &tabela, const QString &coluna)
{
    return att.scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(coluna, tabela)).toInt();
}

inline int inserePrestacao(db::Attachment &att, int inst, int ano, int ordem, int retificadora)
{
    // The signature is "T", then the institution modulo 1000 in three digits, the year modulo 100
    // in two digits, and the order. Institution 1, year 2010, order 2 gives "T001102". Uniqueness
    // therefore holds only while these reduced values differ.
    att.execute(QStringLiteral("INSERT INTO Prestacoes (IdInstituicao, Ano, Ordem, Retificadora, Assinatura) "
                               "VALUES (:i, :a, :o, :r, :s)"),
                {{QStringLiteral("i"), inst}, {QStringLiteral("a"), ano}, {QStringLiteral("o"), ordem},
                 {QStringLiteral("r"), retificadora},
                 // Signatures are unique: the institution, the year and the order.
                 {QStringLiteral("s"), QStringLiteral("T%1%2%3")
                                           .arg(inst % 1000, 3, 10, QLatin1Char('0'))
                                           .arg(ano % 100, 2, 10, QLatin1Char('0'))
                                           .arg(ordem)}});
    return ultimoId(att, QStringLiteral("Prestacoes"), QStringLiteral("IdPrestacao"));
}

// Stores one statement account value for a PC; the account code is the plan's IdConta, such as
// "01.".
inline void insereConta(db::Attachment &att, int pc, const QString &conta, double valor)
{
    att.execute(QStringLiteral("INSERT INTO ContasDemonstrativos (IdConta, IdPrestacao, Valor) VALUES (:c, :p, :v)"),
                {{QStringLiteral("c"), conta}, {QStringLiteral("p"), pc}, {QStringLiteral("v"), valor}});
}

inline PcTeste criaPcTeste()
{
    // The schema must exist before any reference or PC row is inserted.
    PcTeste t{TestDatabase::create()};
    db::Attachment &a = t.banco.att();
    esquema::criaEsquema(a);
    // Reference rows: two states and a capital in each, CNAE codes valid only in 2004, 2008 or
    // 2010, legal natures of 2009 and 2002, two areas, two statement accounts, and indicators
    // whose expressions name accounts in brackets. Indicator "1.1.2" has an expression that
    // differs in form from "1.1.1".
    const QStringList referencias = {
        "INSERT INTO UF (IdUF, UF, Sigla) VALUES ('31', 'MINAS GERAIS', 'MG')",
        "INSERT INTO UF (IdUF, UF, Sigla) VALUES ('35', 'SAO PAULO', 'SP')",
        "INSERT INTO Municipios (IdMunicipio, NomeMunicipio, IdUF) VALUES ('3106200', 'BELO HORIZONTE', '31')",
        "INSERT INTO Municipios (IdMunicipio, NomeMunicipio, IdUF) VALUES ('3550308', 'SAO PAULO', '35')",
        "INSERT INTO Cnae (CoCNAE, NoCNAE, Exercicio) VALUES ('9430800', 'ATIVIDADES DE ASSOCIACOES', 2010)",
        "INSERT INTO Cnae (CoCNAE, NoCNAE, Exercicio) VALUES ('9999901', 'SO EM 2004', 2004)",
        "INSERT INTO Cnae (CoCNAE, NoCNAE, Exercicio) VALUES ('8888801', 'SO EM 2008', 2008)",
        "INSERT INTO NaturezaJuridica (Exercicio, CoNaturezaJuridica, NoNaturezaJuridica) VALUES (2009, '3069', 'Fundação Privada')",
        "INSERT INTO NaturezaJuridica (Exercicio, CoNaturezaJuridica, NoNaturezaJuridica) VALUES (2009, '3999', 'Associação Privada')",
        "INSERT INTO NaturezaJuridica (Exercicio, CoNaturezaJuridica, NoNaturezaJuridica) VALUES (2002, '3060', 'Fundação Mantida')",
        "INSERT INTO PlanoAreas (IdConta, Nome) VALUES ('01.', 'ASSISTENCIA SOCIAL')",
        "INSERT INTO PlanoAreas (IdConta, Nome) VALUES ('02.', 'CULTURA')",
        "INSERT INTO PlanoDemonstrativos (IdConta, NomeConta, Multiplicador, Sequencia) VALUES ('01.', 'Ativo', 1, '001')",
        "INSERT INTO PlanoDemonstrativos (IdConta, NomeConta, Multiplicador, Sequencia) VALUES ('02.', 'Passivo', 1, '002')",
        "INSERT INTO PlanoIndicadores (IdConta, NomeConta, Expressao, Multiplicador) VALUES ('1.', 'Liquidez', '', 0)",
        "INSERT INTO PlanoIndicadores (IdConta, NomeConta, Expressao, Multiplicador) VALUES ('1.1.1', 'Liquidez Geral', '[01.]/[X.02.]', 1)",
        "INSERT INTO PlanoIndicadores (IdConta, NomeConta, Expressao, Multiplicador) VALUES ('1.1.2', 'Outro', '[01]*2', 4)",
    };
    for (const QString &s : referencias)
        a.execute(s);

    a.execute(QStringLiteral("INSERT INTO Instituicoes (Nome, IdUF) VALUES ('FUNDACAO TESTE', '31')"));
    t.idInstituicao = ultimoId(a, QStringLiteral("Instituicoes"), QStringLiteral("IdInstituicao"));
    // PCs are inserted original first, then the amending one, each year in turn. Within a year the
    // original gets the lower id, and 2010's ids are above 2009's.
    t.pc2009Orig = inserePrestacao(a, t.idInstituicao, 2009, 1, 2);
    t.pc2009 = inserePrestacao(a, t.idInstituicao, 2009, 2, 1);
    t.pc2010Orig = inserePrestacao(a, t.idInstituicao, 2010, 1, 2);
    t.pc2010 = inserePrestacao(a, t.idInstituicao, 2010, 2, 1);
    // The institution's latest PC is pc2010, the one the tests open.
    a.execute(QStringLiteral("UPDATE Instituicoes SET UltimaPrestacao = :p WHERE IdInstituicao = :i"),
              {{QStringLiteral("p"), t.pc2010}, {QStringLiteral("i"), t.idInstituicao}});

    const db::Params p = {{QStringLiteral("p"), t.pc2010}};
    // Only pc2010 gets the full set of data rows. Its CNAE "9999901" exists only under exercise
    // 2004 and its legal nature "3069" only under 2009, both differing from the PC's year 2010.
    // Its seat is in state 31 and its legal representative in state 35. The CNPJ passes the
    // check-digit test.
    a.execute(QStringLiteral(
                  "INSERT INTO DadosCadastrais (IdPrestacao, ClassificacaoSociedade, Direito, NomeEntidade, Sigla, "
                  "SedeLogradouro, SedeMunicipio, SedeUF, CodigoAtividadeEconomica, CodigoNaturezaJuridica, "
                  "PrincipalAreaAtuacao, Cnpj, DotacaoInicial, DataReferencia, RegimentoInterno, RLUF, RLMunicipio) "
                  "VALUES (:p, 2, 2, 'FUNDACAO TESTE DE MINAS', 'FTM', 'RUA DA BAHIA', '3106200', '31', '9999901', "
                  "'3069', '01.', '11.222.333/0001-81', 1000, '2000-01-15', 2, '35', '3550308')"),
              p);
    a.execute(QStringLiteral("INSERT INTO DadosOutros (IdPrestacao, MembrosRegistrados) VALUES (:p, 40)"), p);
    // The second and third activity codes belong to 2008 and 2010, so each look-up year is
    // represented.
    a.execute(QStringLiteral("INSERT INTO DadosOutros2 (IdPrestacao, CodigoAtividadeEconomica2, "
                             "CodigoAtividadeEconomica3, PrevConselho) VALUES (:p, '8888801', '9430800', 1)"),
              p);
    // One total-resources unit and zero employees: the conditions that, in the index, drop the
    // lines tied to those values.
    a.execute(QStringLiteral("INSERT INTO DadosBalanco (IdPrestacao, RecursosTotais, NumeroEmpregados, CRUF) "
                             "VALUES (:p, 1, 0, '35')"),
              p);
    a.execute(QStringLiteral("INSERT INTO DadosOrgaosGestao (IdPrestacao, ODDenominacao, OGDenominacao) "
                             "VALUES (:p, 'CONSELHO CURADOR', 'DIRETORIA')"),
              p);
    // One member has a CPF and a municipality and state found in the reference tables. The other
    // has no CPF, a foreign city, state "X" and a country in Bairro, so no look-up can match.
    a.execute(QStringLiteral("INSERT INTO DadosMembros (IdPrestacao, Nome, Orgao, Cargo, Cpf, Municipio, Estado) "
                             "VALUES (:p, 'ANA RESIDENTE', 'DIRETORIA', 'PRESIDENTE', '111.444.777-35', '3106200', '31')"),
              p);
    a.execute(QStringLiteral("INSERT INTO DadosMembros (IdPrestacao, Nome, Orgao, Cargo, Municipio, Estado, Bairro, CI) "
                             "VALUES (:p, 'BRUNO EXTERIOR', 'CONSELHO CURADOR', 'CONSELHEIRO', 'LISBOA', 'X', "
                             "'PORTUGAL', 'PORTUGUESA')"),
              p);
    // Two lawsuits with risks 0 and 1.
    a.execute(QStringLiteral("INSERT INTO OutrasAcoesJudiciais (IdPrestacao, Risco, Valor) VALUES (:p, 0, 10)"), p);
    a.execute(QStringLiteral("INSERT INTO OutrasAcoesJudiciais (IdPrestacao, Risco, Valor) VALUES (:p, 1, 20)"), p);
    // The description has outer spaces and a CR LF line break inside.
    a.execute(QStringLiteral("INSERT INTO OutrosImoveis (IdPrestacao, Descricao) VALUES (:p, :d)"),
              {{QStringLiteral("p"), t.pc2010}, {QStringLiteral("d"), QStringLiteral("  Casa sede \r\nRua da Bahia, 1")}});
    a.execute(QStringLiteral("INSERT INTO DadosRegistros (IdPrestacao, Registro) VALUES (:p, 'CMAS 123')"), p);
    // Every PC of the institution has a different value for account "01.", so any read of it shows
    // which PC answered. Account "02." exists only for pc2010.
    insereConta(a, t.pc2010, QStringLiteral("01."), 500);
    insereConta(a, t.pc2010, QStringLiteral("02."), 250);
    insereConta(a, t.pc2010Orig, QStringLiteral("01."), 490);
    insereConta(a, t.pc2009, QStringLiteral("01."), 400);
    insereConta(a, t.pc2009Orig, QStringLiteral("01."), 390);
    // Area statistics of 2010 for the indicator 1.1.1 of area "01.".
    a.execute(QStringLiteral("INSERT INTO ContasDemonstrativos (IdConta, IdPrestacao, Valor, ValorAnterior) "
                             "VALUES ('A01.1.1.1', -2010, 1.5, 12)"));
    // Like the row above, this statistic is keyed by the negated year instead of a PC id. Its
    // account code carries an "M" prefix where the other carries "A".
    a.execute(QStringLiteral("INSERT INTO ContasDemonstrativos (IdConta, IdPrestacao, Valor) "
                             "VALUES ('M01.1.1.1', -2010, 1.25)"));

    // A second institution with only a 2002 PC: classification 1, CNAE "9430800", total resources
    // 2 and three employees. Its legal nature and seat are left empty.
    a.execute(QStringLiteral("INSERT INTO Instituicoes (Nome, IdUF) VALUES ('ASSOCIACAO ANTIGA', '31')"));
    const int outra = ultimoId(a, QStringLiteral("Instituicoes"), QStringLiteral("IdInstituicao"));
    t.pc2002 = inserePrestacao(a, outra, 2002, 1, 2);
    a.execute(QStringLiteral("INSERT INTO DadosCadastrais (IdPrestacao, ClassificacaoSociedade, NomeEntidade, "
                             "CodigoAtividadeEconomica) VALUES (:p, 1, 'ASSOCIACAO ANTIGA', '9430800')"),
              {{QStringLiteral("p"), t.pc2002}});
    a.execute(QStringLiteral("INSERT INTO DadosBalanco (IdPrestacao, RecursosTotais, NumeroEmpregados) "
                             "VALUES (:p, 2, 3)"),
              {{QStringLiteral("p"), t.pc2002}});
    return t;
}

}  // namespace kovan::test
