// Test helpers of this folder: a fresh database with the whole schema and a
// few reference rows, the main data module on it, rows written straight into
// the tables, and an interaction that records the questions asked and answers
// them from a list.
#pragma once

#include "app/Interacao.h"
#include "data/esquema/EsquemaDDL.h"
#include "data/dataset/FormatoCampo.h"
#include "data/instituicoes/DadosInstituicoes.h"
#include "support/InteracaoGravada.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <memory>
#include <ostream>

// Readable texts in failure messages.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace kovan::test {

// The recording interaction, also counting the progress steps and asking to
// stop after a given number of them.
class Perguntas : public InteracaoGravada {
public:
    void maximoAguarde(double m) override { maximo = m; }
    void avanca(double passo) override
    {
        ++passos;
        if (pararApos > 0 && passos >= pararApos)
            solicitaParada();
    }
    double maximo = 0;
    int passos = 0;
    int pararApos = 0;  // asks to stop after this many steps
};

class BaseInstituicoes : public ::testing::Test {
protected:
    void SetUp() override
    {
        limpaParada();
        banco = std::make_unique<TestDatabase>(TestDatabase::create());
        esquema::criaEsquema(att());
        sql("INSERT INTO UF (IDUF, UF, SIGLA) VALUES ('31', 'Minas Gerais', 'MG')");
        sql("INSERT INTO UF (IDUF, UF, SIGLA) VALUES ('35', 'São Paulo', 'SP')");
        sql("INSERT INTO MUNICIPIOS (IDMUNICIPIO, NOMEMUNICIPIO, IDUF) VALUES ('3106200', 'Belo Horizonte', '31')");
        sql("INSERT INTO MUNICIPIOS (IDMUNICIPIO, NOMEMUNICIPIO, IDUF) VALUES ('3550308', 'São Paulo', '35')");
        sql("INSERT INTO PLANOAREAS (IDCONTA, NOME) VALUES ('01.', 'Assistência Social')");
        sql("INSERT INTO PLANOAREAS (IDCONTA, NOME) VALUES ('99.', 'Outros')");
        dados = std::make_unique<DadosInstituicoes>(att());
        dados->login = [] { return QStringLiteral("ana"); };
    }
    void TearDown() override { limpaParada(); }

    db::Attachment &att() { return banco->att(); }
    int sql(const QString &texto, const db::Params &p = {}) { return att().execute(texto, p); }
    QVariant valor(const QString &texto, const db::Params &p = {}) { return att().scalar(texto, p); }
    qint64 conta(const QString &tabela, const QString &onde = QStringLiteral("1=1"))
    {
        return att().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabela + QStringLiteral(" WHERE ") + onde).toLongLong();
    }

    // An institution written straight into the table; returns its id.
    qint64 instituicao(const QString &nome, const QString &identificacao = QString(), const QString &cnpj = QString())
    {
        sql(QStringLiteral("INSERT INTO INSTITUICOES (NOME, IDENTIFICACAO, CNPJ, SITUACAO, CLASSIFICACAOSOCIEDADE, IDUF, "
                           "IDMUNICIPIO, EPUF, EPMUNICIPIO) VALUES (:NOME, :IDENT, :CNPJ, 1, 1, '31', '3106200', '31', '3106200')"),
            {{"NOME", nome}, {"IDENT", identificacao.isEmpty() ? nome.left(15) : identificacao}, {"CNPJ", cnpj}});
        return valor(QStringLiteral("SELECT MAX(IDINSTITUICAO) FROM INSTITUICOES")).toLongLong();
    }
    // A PC written straight into the table; returns its id.
    qint64 prestacao(qint64 idInstituicao, int ano, int ordem, const QVariant &situacao = 1,
                     const QString &assinatura = QString(), const QVariant &assinaturaReferencia = QVariant(),
                     const QVariant &prestacaoReferencia = 0)
    {
        sql(QStringLiteral("INSERT INTO PRESTACOES (IDINSTITUICAO, ANO, ORDEM, SITUACAO, ASSINATURA, ASSINATURAREFERENCIA, "
                           "PRESTACAOREFERENCIA, RETIFICADORA, VERSAO) VALUES (:I, :A, :O, :S, :ASS, :REF, :PREF, :RET, '3.1.0.0')"),
            {{"I", idInstituicao}, {"A", ano}, {"O", ordem}, {"S", situacao},
             // A signature names one PC: the default one tells institutions apart too.
             {"ASS", assinatura.isEmpty() ? QStringLiteral("S%1I%2%3").arg(ano % 100).arg(idInstituicao % 1000).arg(ordem) : assinatura},
             {"REF", assinaturaReferencia}, {"PREF", prestacaoReferencia}, {"RET", ordem > 1 ? 1 : 2}});
        return valor(QStringLiteral("SELECT MAX(IDPRESTACAO) FROM PRESTACOES")).toLongLong();
    }
    // Opens the institution list of every institution and moves to the one with this id.
    void abreEm(qint64 idInstituicao)
    {
        dados->abreInstituicoes();
        ASSERT_TRUE(dados->qInstituicoes.localiza(QStringLiteral("IDINSTITUICAO"), idInstituicao));
    }
    // The HISTORICO lines of the newest Log row.
    QStringList ultimoHistorico()
    {
        const QString h = valor(QStringLiteral("SELECT HISTORICO FROM LOG WHERE IDLOG = (SELECT MAX(IDLOG) FROM LOG)")).toString();
        QStringList l = h.split(QStringLiteral("\r\n"));
        if (!l.isEmpty() && l.last().isEmpty())
            l.removeLast();
        return l;
    }

    std::unique_ptr<TestDatabase> banco;
    std::unique_ptr<DadosInstituicoes> dados;
    Perguntas perguntas;
};

}  // namespace kovan::test
