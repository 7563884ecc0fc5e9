// Shared by the desktop tests: a fresh database with the whole schema and a
// small set of states, towns, institutions, PCs and saved queries (or the full
// reference data); the data module over it; the sample packages; an interaction that records messages and answers questions
// from a queue; and screenshots saved under the build folder.
#pragma once

#include "app/Configuracao.h"
#include "data/ModuloDados.h"
#include "data/esquema/EsquemaDDL.h"
#include "data/referencia/CargaReferencia.h"
#include "queries/ArvoreConsultas.h"
#include "queries/ConsultasBanco.h"
#include "support/CaminhosTeste.h"
#include "support/InteracaoGravada.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QStringList>
#include <QWidget>
#include <deque>
#include <memory>

namespace kovan::test {

// Records messages; questions take the next queued answer (false when none).
using InteracaoGui = InteracaoGravada;

struct Instituicao {
    const char *nome, *cnpj;
    int situacao, classificacao;
    const char *identificacao;
};

// The database of a desktop test, its home folder and the data module.
class BancoGui {
public:
    BancoGui() : banco(TestDatabase::create())
    {
        reiniciaConfiguracoes();
        configuracoes().DatabasePath = home.path();
        configuracoes().Exercicio = 0;
        configuracoes().IdUFEstado = QStringLiteral("31");
        configuracoes().Administrador = false;
        esquema::criaEsquema(att());
        att().execute(QStringLiteral("insert into UF (IDUF, UF, SIGLA, NOMEMP) values ('31', 'Minas Gerais', 'MG', 'Ministério Público')"));
        att().execute(QStringLiteral("insert into MUNICIPIOS (IDMUNICIPIO, NOMEMUNICIPIO, IDUF) values ('3106200', 'Belo Horizonte', '31')"));
        att().execute(QStringLiteral("insert into MUNICIPIOS (IDMUNICIPIO, NOMEMUNICIPIO, IDUF) values ('3170206', 'Uberlândia', '31')"));
    }

    db::Attachment &att() { return banco.att(); }

    // The full reference data (every state and town) in place of the few rows above.
    void carregaReferenciasCompletas()
    {
        att().execute(QStringLiteral("delete from UF"));
        att().execute(QStringLiteral("delete from MUNICIPIOS"));
        referencia::carregaReferencias(att());
    }

    // Adds institutions; returns their ids in order.
    std::vector<int> instituicoes(std::initializer_list<Instituicao> lista)
    {
        std::vector<int> ids;
        for (const Instituicao &i : lista) {
            att().execute(QStringLiteral("insert into INSTITUICOES (NOME, CNPJ, SITUACAO, CLASSIFICACAOSOCIEDADE, IDENTIFICACAO, "
                                         "IDUF, IDMUNICIPIO, EPUF, EPMUNICIPIO) values (:N, :C, :S, :K, :I, '31', '3106200', '31', '3106200')"),
                          {{QStringLiteral("N"), QString::fromUtf8(i.nome)},
                           {QStringLiteral("C"), QString::fromUtf8(i.cnpj)},
                           {QStringLiteral("S"), i.situacao},
                           {QStringLiteral("K"), i.classificacao},
                           {QStringLiteral("I"), QString::fromUtf8(i.identificacao)}});
            ids.push_back(att().scalar(QStringLiteral("select max(IDINSTITUICAO) from INSTITUICOES")).toInt());
        }
        return ids;
    }

    int prestacao(int idInstituicao, int ano, int ordem, const QString &assinatura, int retificadora = 2)
    {
        att().execute(QStringLiteral("insert into PRESTACOES (IDINSTITUICAO, ANO, ORDEM, SITUACAO, ASSINATURA, RETIFICADORA, RECUPERACAO, VERSAO) "
                                     "values (:I, :A, :O, 1, :S, :R, 2, '1.0')"),
                      {{QStringLiteral("I"), idInstituicao},
                       {QStringLiteral("A"), ano},
                       {QStringLiteral("O"), ordem},
                       {QStringLiteral("S"), assinatura},
                       {QStringLiteral("R"), retificadora}});
        return att().scalar(QStringLiteral("select max(IDPRESTACAO) from PRESTACOES")).toInt();
    }

    void conta(int idPrestacao, const QString &conta, double valor)
    {
        att().execute(QStringLiteral("insert into CONTASDEMONSTRATIVOS (IDPRESTACAO, IDCONTA, VALOR) values (:P, :C, :V)"),
                      {{QStringLiteral("P"), idPrestacao}, {QStringLiteral("C"), conta}, {QStringLiteral("V"), valor}});
    }

    // A saved query that lists every institution.
    void consulta(int id, int grupo, const QString &descricao, int situacao = 8)
    {
        std::vector<int> existentes = idsConsultas(att());
        OpcaoConsulta c = novaConsulta(existentes, QStringLiteral("teste"), grupo);
        c.idOpcao = id;
        c.descricao = descricao;
        c.situacao = situacao;
        gravaConsulta(att(), c);
    }

    // The data module over this database (created on first use).
    gui::ModuloDados &modulo()
    {
        if (!m_modulo)
            m_modulo = std::make_unique<gui::ModuloDados>(att());
        return *m_modulo;
    }

    QTemporaryDir home;
    TestDatabase banco;

private:
    std::unique_ptr<gui::ModuloDados> m_modulo;
};

// The sample packages of the examples folder (absolute paths, by name).
inline QStringList pacotesExemplo()
{
    const QDir exemplos(QStringLiteral(KOVAN_SOURCE_DIR "/examples"));
    QStringList caminhos;
    for (const QString &e : exemplos.entryList({QStringLiteral("*.dpc")}, QDir::Files))
        caminhos << exemplos.absoluteFilePath(e);
    return caminhos;
}

// Saves a picture of a widget under the build folder (screenshots/<nome>.png).
inline QString salvaImagem(QWidget *w, const QString &nome)
{
    QDir().mkpath(QStringLiteral("screenshots"));
    const QString arquivo = QDir(QStringLiteral("screenshots")).absoluteFilePath(nome + QStringLiteral(".png"));
    w->grab().save(arquivo);
    return arquivo;
}

}  // namespace kovan::test
