// A real database with the schema, a small indicator plan and helpers that
// add PCs of a main area with given account values.
#pragma once

#include "data/esquema/EsquemaDDL.h"
#include "support/TestDatabase.h"

#include <QMap>
#include <QString>
#include <QVariant>

namespace kovan::test {

// A test fixture that owns one TestDatabase. cria must run first, because it creates the schema
// and reference plans. criaPc then inserts complete PCs, and valor, anterior and linhas read
// ContasDemonstrativos back.
struct AreaTeste {
    // The fixture owns the database, so it lasts as long as the AreaTeste value.
    TestDatabase banco;
    db::Attachment &att() { return banco.att(); }

    // Schema and plan: "1." chapter, "1.1" sub-heading (with an expression that
    // must never be stored), and the indicators 1.1.1, 1.1.2 and 1.1.30.
    static AreaTeste cria()
    {
        // The newly created TestDatabase initialises the single data member by aggregate
        // initialisation.
        AreaTeste t{TestDatabase::create()};
        // The schema must exist before any of the inserts below.
        esquema::criaEsquema(t.att());
        // Each row holds code, name, expression and multiplier. The multiplier is kept as text
        // here and turned into an int on insert. Empty expressions are stored as empty strings,
        // not null.
        const char *plano[][4] = {
            {"1.", "Liquidez", "", "0"},
            {"1.1", "Índices", "[01.]", "1"},
            {"1.1.1", "Ativo sobre Passivo", "[01.]/[X.02.]", "1"},
            {"1.1.2", "Margem", "([01.]-[02.])*100/[03.]", "4"},
            {"1.1.30", "Raiz do Passivo", "[02.]^0,5", "1"},
        };
        // The rows go into PlanoIndicadores in array order, through named bindings.
        for (const auto &p : plano)
            t.att().execute(QStringLiteral("INSERT INTO PlanoIndicadores (IdConta, NomeConta, Expressao, Multiplicador) "
                                           "VALUES (:c, :n, :e, :m)"),
                            {{QStringLiteral("c"), QString::fromUtf8(p[0])}, {QStringLiteral("n"), QString::fromUtf8(p[1])},
                             {QStringLiteral("e"), QString::fromUtf8(p[2])}, {QStringLiteral("m"), QString::fromUtf8(p[3]).toInt()}});
        // The only area in PlanoAreas, so callers that pass "01.01" as the main area find a name
        // for it.
        t.att().execute(QStringLiteral("INSERT INTO PlanoAreas (IdConta, Nome) VALUES ('01.01', 'Habitação e moradia popular')"));
        return t;
    }

    // A PC of a new institution: its registration data (name and main area) and accounts.
    int criaPc(const QString &nome, int ano, const QString &area, const QMap<QString, QVariant> &contas,
               const QString &assinaturaReferencia = QString())
    {
        // Each call creates a new institution, always in IdUF '31', so PCs never share an
        // institution.
        db::Attachment &a = att();
        a.execute(QStringLiteral("INSERT INTO Instituicoes (Nome, IdUF) VALUES (:n, '31')"), {{QStringLiteral("n"), nome}});
        // The new institution's id is read back as the column's maximum, which assumes the newest
        // row holds the largest id.
        const int inst = a.scalar(QStringLiteral("SELECT MAX(IdInstituicao) FROM Instituicoes")).toInt();
        // Retificadora is 2 without a reference signature and 1 with one. The signature is "S"
        // plus the institution id padded to five digits, so institution 7 gets "S00007". An empty
        // reference is bound as null.
        a.execute(QStringLiteral("INSERT INTO Prestacoes (IdInstituicao, Ano, Ordem, Retificadora, Assinatura, "
                                 "AssinaturaReferencia) VALUES (:i, :a, 1, :r, :s, :ref)"),
                  {{QStringLiteral("i"), inst}, {QStringLiteral("a"), ano},
                   {QStringLiteral("r"), assinaturaReferencia.isEmpty() ? 2 : 1},
                   {QStringLiteral("s"), QStringLiteral("S%1").arg(inst, 5, 10, QLatin1Char('0'))},
                   {QStringLiteral("ref"), assinaturaReferencia.isEmpty() ? QVariant() : QVariant(assinaturaReferencia)}});
        // The PC's id is taken as the maximum in the same way as the institution's.
        const int pc = a.scalar(QStringLiteral("SELECT MAX(IdPrestacao) FROM Prestacoes")).toInt();
        // The new PC becomes the institution's latest one.
        a.execute(QStringLiteral("UPDATE Instituicoes SET UltimaPrestacao = :p WHERE IdInstituicao = :i"),
                  {{QStringLiteral("p"), pc}, {QStringLiteral("i"), inst}});
        a.execute(QStringLiteral("INSERT INTO DadosCadastrais (IdPrestacao, NomeEntidade, PrincipalAreaAtuacao) "
                                 "VALUES (:p, :n, :a)"),
                  {{QStringLiteral("p"), pc}, {QStringLiteral("n"), nome}, {QStringLiteral("a"), area}});
        // One ContasDemonstrativos row per map entry, inserted in the QMap's key order, with each
        // value bound exactly as given.
        for (auto it = contas.begin(); it != contas.end(); ++it)
            a.execute(QStringLiteral("INSERT INTO ContasDemonstrativos (IdConta, IdPrestacao, Valor) VALUES (:c, :p, :v)"),
                      {{QStringLiteral("c"), it.key()}, {QStringLiteral("p"), pc}, {QStringLiteral("v"), it.value()}});
        return pc;
    }

    // VALOR of a row (null when absent), and how many rows hold that code and PC.
    QVariant valor(const QString &conta, int idPrestacao)
    {
        return att().scalar(QStringLiteral("SELECT Valor FROM ContasDemonstrativos WHERE IdConta = :c AND IdPrestacao = :p"),
                            {{QStringLiteral("c"), conta}, {QStringLiteral("p"), idPrestacao}});
    }
    // Reads the ValorAnterior column with the same code and PC filter as valor.
    QVariant anterior(const QString &conta, int idPrestacao)
    {
        return att().scalar(QStringLiteral("SELECT ValorAnterior FROM ContasDemonstrativos WHERE IdConta = :c AND IdPrestacao = :p"),
                            {{QStringLiteral("c"), conta}, {QStringLiteral("p"), idPrestacao}});
    }
    // Counts every account row of the PC, whatever its code.
    int linhas(int idPrestacao)
    {
        return att().scalar(QStringLiteral("SELECT COUNT(*) FROM ContasDemonstrativos WHERE IdPrestacao = :p"),
                            {{QStringLiteral("p"), idPrestacao}}).toInt();
    }
};

}  // namespace kovan::test
