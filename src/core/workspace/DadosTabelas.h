// The content of the open PC (TDadosTabelas): one dataset per content table or
// account range, bound to the PC's id, with the display fields computed from
// the reference tables, filled in one pass by AbrirPrestacao. Also the open
// PC's verification report row and the indicator plan with its values.
#pragma once

#include "data/Database.h"
#include "data/dataset/DataSet.h"

#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace kovan {

class DadosPlanos;
class DadosInstituicoes;

// The PC to open and what AbrirPrestacao needs around it: the institution's PC
// list (year descending, then version order descending) and its main area.
struct SelecaoPrestacao {
    struct Pc {
        int id = 0;
        int ano = 0;
        int retificadora = 0;
    };
    int idPrestacao = 0;
    int ano = 0;
    int retificadora = 0;
    int idInstituicao = 0;
    QString nomeInstituicao;
    QString areaInstituicao;  // PRINCIPALAREAATUACAO of the selected institution
    std::vector<Pc> pcsDaInstituicao;

    // The selected rows of the main data module (qInstituicoes, qPrestacoes).
    static SelecaoPrestacao deDados(const DadosInstituicoes &dados);
    // Read from the database: the PC, its institution and the institution's PCs.
    static SelecaoPrestacao daBase(db::Attachment &att, int idPrestacao);
};

class DadosTabelas {
public:
    DadosTabelas(db::Attachment &att, DadosPlanos *planos);
    DadosTabelas(const DadosTabelas &) = delete;
    DadosTabelas &operator=(const DadosTabelas &) = delete;

    db::Attachment &attachment() { return m_att; }
    DadosPlanos *planos() const { return m_planos; }

    // Opens every dataset for the PC; a table that cannot be read leaves its
    // dataset closed. Sets the open-PC settings.
    void AbrirPrestacao(const SelecaoPrestacao &sel);
    const SelecaoPrestacao &selecao() const { return m_sel; }
    int idPrestacaoAnterior() const { return m_anterior; }    // -1 when none
    int idPrestacaoRetificada() const { return m_retificada; } // -1 when none

    // The logged-in user's IDUSUARIO (AUTOR of new report rows).
    std::function<QVariant()> idUsuario;
    // Status bar: panel 1 (the year) and panel 6 (the entity's name).
    std::function<void(const QString &, const QString &)> aoAbrirPrestacao;
    // The indicator list shows only marked indicators.
    bool somenteMarcados = false;

    // A dataset by name ("qDadosCadastrais"), nullptr when there is none.
    DataSet *dataSet(const QString &nome);
    // Names of every dataset, in opening order.
    QStringList nomesDataSets() const;

    // Risk class names of lawsuits: 1 "Provável", 2 "Possível", 3 "Ausente".
    static QString classificacaoRisco(const QVariant &risco);
    // A property's name: its description up to the first carriage return, trimmed.
    static QString nomeImovel(const QString &descricao);
    // "abc-d - NAME" in capitals for a four-digit legal nature code.
    static QString descricaoNatureza(const QString &codigo, const QString &nome);
    // The expression with every account reference replaced by the account's name.
    QString expressaoNomes(const QString &expressao) const;

    DataSet qDadosCadastrais, qOutrosDados, qOutrosDados2, qInstituidores, qAreas, qAtividades, qDadosBalanco,
        qDadosMembros, qOrgaosGestao, qOutrosEnderecos, qRegistros, qAuxilios, qContratos, qConvenios,
        qContratosGestao, qParcerias, qSubvencoes, qFomento, qColaboracao, qAcorColaboracao, qAcoesJudiciais,
        qAcoesJudiciais2, qDoacoes, qDoacoesRecebidas, qExportacoes, qImportacoes, qMantenedores, qRecursosHumanos,
        qContasAreas, qDemonstrativos, qDemonstrativosTodos, qDemonstrativosAnterior, qDemonstrativosRetificada,
        qDIPJ, qDIRF, qEmpregados, qAtivoPermanente, qFontesRecursos, qIndicadoresSociais, qVoluntariado,
        qValorAdicionado, qAnaliseInformacao, qIndicadores, qDadosRAIS1, qVinculos, qOutrosImoveis,
        qNaturezaJuridica, qIndicadoresAreas;

private:
    void configura();
    void configuraCadastrais();
    void configuraAnalise();
    void configuraIndicadores();
    void preparaReferencias();
    void carregaEstatisticasArea();
    QString cidade(const QVariant &id) const;
    QString estado(const QVariant &id) const;
    // CNAE look-up: the first (code, year) pair found, as (formatted code, description).
    bool cnae(const QString &codigo, const std::vector<int> &exercicios, bool soCodigo, QString &formatado,
              QString &descricao) const;

    db::Attachment &m_att;
    DadosPlanos *m_planos;
    SelecaoPrestacao m_sel;
    int m_anterior = -1, m_retificada = -1;
    // Reference look-ups, rebuilt when the PC is opened.
    QHash<QString, int> m_cnaePorCodigoAno;   // "code|year" -> row of qCNAE
    QHash<QString, int> m_cnaePorCodigo;      // first row of the code
    QHash<QString, int> m_naturezaPorCodigo;
    QHash<QString, int> m_areaPorCodigo;
    QHash<QString, QString> m_nomeConta;      // chart of accounts
    QHash<QString, QString> m_nomeCidade;     // IdMunicipio -> NomeMunicipio
    QHash<QString, QString> m_siglaEstado;    // IdUF -> Sigla
    QHash<QString, db::Row> m_estatisticasArea;  // IDCONTA -> row of the area statistics of the year
    bool m_referenciasAbertas = false;
};

// The module of the run (set by the start sequence; nullptr before).
DadosTabelas *dadosTabelas();
void defineDadosTabelas(DadosTabelas *d);

}  // namespace kovan
