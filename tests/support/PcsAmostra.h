// Sample PCs read into a real database the way a user reads them: the whole
// schema and reference data, packages written by the sample generator (every
// section filled, a number of rows per list) and read as "Ler diversas PC's"
// does. Shared by the section tests and the section benchmark.
#pragma once

#include "app/Interacao.h"
#include "data/esquema/EsquemaDDL.h"
#include "data/instituicoes/DadosInstituicoes.h"
#include "data/referencia/CargaReferencia.h"
#include "packages/copia/DadosCopia.h"
#include "samples/GeradorAmostras.h"
#include "support/TestDatabase.h"

#include <QStringList>
#include <stdexcept>
#include <vector>

namespace kovan::test {

struct PcAmostra {
    int id = 0;
    int ano = 0;
    int classificacao = 0;  // CLASSIFICACAOSOCIEDADE of its registration data
    QString instituicao;
};

class PcsAmostra {
public:
    // institutions: the generator's first ones (0: a foundation, 1: an association);
    // empregados: RAIS employees per PC.
    PcsAmostra(int instituicoes, QList<int> anos, int linhasListas, int empregados = 6)
        : PcsAmostra(opcoes(instituicoes, anos, linhasListas, empregados)) {}
    // The packages of the given generator options (several sets are read in turn).
    explicit PcsAmostra(const amostras::OpcoesAmostras &op) : PcsAmostra(std::vector<amostras::OpcoesAmostras>{op}) {}
    explicit PcsAmostra(const std::vector<amostras::OpcoesAmostras> &conjuntos) : banco(TestDatabase::create())
    {
        db::Attachment &a = banco.att();
        esquema::criaEsquema(a);
        referencia::carregaReferencias(a);
        QStringList pacotes;
        for (const amostras::OpcoesAmostras &op : conjuntos)
            pacotes += amostras::geraAmostras(pastaPacotes.path(), op);
        DadosInstituicoes dados(a);
        dados.login = [] { return QStringLiteral("teste"); };
        dados.abre();
        pacote::ConfigCopia cfg;
        cfg.home = home.path();
        cfg.estado = QStringLiteral("MG");
        cfg.idUFEstado = QStringLiteral("31");
        cfg.usuarioRede = QStringLiteral("teste");
        {
            Silenciosa ui;
            pacote::DadosCopia copia(dados, cfg);
            for (const pacote::ResultadoArquivo &r : copia.copiaPrestacoes(kovan::pacote::ModoCopia::LeDiversasPrestacoes, pacotes, QString()))
                if (!r.lida())
                    throw std::runtime_error(("pacote não lido: " + r.motivo).toStdString());
        }
        for (const db::Row &r : a.query(QStringLiteral("SELECT p.IdPrestacao, p.Ano, c.ClassificacaoSociedade, "
                                                       "i.Nome FROM Prestacoes p JOIN DadosCadastrais c ON "
                                                       "(c.IdPrestacao = p.IdPrestacao) JOIN Instituicoes i ON "
                                                       "(i.IdInstituicao = p.IdInstituicao) ORDER BY p.IdPrestacao")))
            pcs.push_back({r.value(QStringLiteral("IDPRESTACAO")).toInt(), r.value(QStringLiteral("ANO")).toInt(),
                           r.value(QStringLiteral("CLASSIFICACAOSOCIEDADE")).toInt(), r.value(QStringLiteral("NOME")).toString()});
    }

    db::Attachment &att() { return banco.att(); }

    TempDir home;
    TempDir pastaPacotes;
    TestDatabase banco;
    std::vector<PcAmostra> pcs;

private:
    static amostras::OpcoesAmostras opcoes(int instituicoes, QList<int> anos, int linhasListas, int empregados)
    {
        amostras::OpcoesAmostras op;
        op.instituicoes = instituicoes;
        op.anos = anos;
        op.linhasListas = linhasListas;
        op.empregados = empregados;
        op.senha = true;
        return op;
    }

    // Reading asks nothing in this mode; progress and messages are dropped.
    class Silenciosa : public Interacao {
    public:
        Silenciosa() : m_antes(&interacao()) { instalaInteracao(this); }
        ~Silenciosa() override { instalaInteracao(m_antes == this ? nullptr : m_antes); }
        void mensagem(const QString &, Icone, const QString &) override {}
        bool confirma(const QString &) override { return true; }

    private:
        Interacao *m_antes;
    };
};

}  // namespace kovan::test
