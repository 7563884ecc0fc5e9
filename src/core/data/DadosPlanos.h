// The reference data module (TDadosPlanos): the login check, then the lists of
// states, municipalities, districts, code lists, plans and report kinds, with
// their calculated texts and the numbering of new districts.
#pragma once

#include "data/ConsultaSimples.h"
#include "data/Usuarios.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace kovan {

class DadosPlanos {
public:
    explicit DadosPlanos(db::Attachment &att);

    // Creation: the login check (sets the global Administrador), then
    // abreReferencias(). A refused login shows "Usuário não cadastrado ou senha
    // inválida.", still opens the lists and marks the application to end
    // (encerrarAplicacao()).
    usuarios::ResultadoLogin cria(const QString &login, const QString &senha);
    bool encerrarAplicacao() const { return m_encerrar; }
    const usuarios::ResultadoLogin &login() const { return m_login; }

    // Opens the lists in their fixed order and restores the six report kinds' names.
    void abreReferencias();

    // The state code of an acronym: qEstado's IdUF for that Sigla, or
    // idUFEstado (the configured state's code) for an empty or unknown acronym.
    QString idUFDaSigla(const QString &sigla, const QString &idUFEstado) const;
    // The same with the global IdUFEstado.
    QString idUFDaSigla(const QString &sigla) const;

    // Calculated texts.
    static QString nomeDeslocadoArea(const QString &idConta, const QString &nome);
    static QString nomeDeslocadoConta(int multiplicador, const QString &nomeConta);
    static QString codigoCnae(const QString &codigo, int exercicio);
    // Fixed names of the report kinds 1 to 6 (index 0 is kind 1).
    static const QStringList &nomesTiposAnalise();
    // Municipality name of a code (qCidade), state acronym of a state code (qEstado).
    QString cidade(const QString &idMunicipio) const;
    QString estado(const QString &idUF) const;

    // Current rows: the lists that follow them are re-read.
    void selecionaUF(int linha);
    void selecionaUFSede(int linha);
    void selecionaComarca(int linha);
    // Numbers and inserts a new district of the current state (IDUF × 1000 for
    // the first, then the highest id + 1) and makes it current. Returns its id.
    int novaComarca(const QString &nome = QString());
    // A municipality joins the current district (IDCOMARCA of qComarcas).
    void adicionaMunicipioComarca(const QString &idMunicipio);
    // A new municipality of the current state (IDUF of qUF).
    void adicionaMunicipio(const QString &idMunicipio, const QString &nome);

    // The editable lists: qUF (states, their printed texts and coat of arms),
    // qComarcas, qMunicipioComarca and qTipoAnalise. Each change is written at
    // once and the list (with the lists that follow it) is re-read on the
    // changed row. Columns not given keep their values. Throws db::Error, and
    // std::invalid_argument for another list or when there is no current row.
    bool editavel(const ConsultaSimples &lista) const;
    void alteraAtual(ConsultaSimples &lista, const QVariantMap &valores);
    void insere(ConsultaSimples &lista, const QVariantMap &valores);
    void excluiAtual(ConsultaSimples &lista);

    ConsultaSimples qPlanoAreas{QStringLiteral("SELECT * FROM PlanoAreas")};
    ConsultaSimples qPlanoDemonstrativos{QStringLiteral("SELECT * FROM PlanoDemonstrativos")};
    ConsultaSimples qNaturezaJuridica{
        QStringLiteral("SELECT * FROM NaturezaJuridica order by Exercicio desc, NoNaturezaJuridica")};
    ConsultaSimples qCNAE{QStringLiteral("SELECT * FROM Cnae order by CoCNAE, Exercicio")};
    ConsultaSimples qEstado{QStringLiteral("Select * from UF order by idUF")};
    ConsultaSimples qCidade{QStringLiteral("Select * from municipios order by idMunicipio")};
    ConsultaSimples qUF{QStringLiteral("Select * from UF order by Sigla")};
    ConsultaSimples qUFSede{QStringLiteral("Select * from UF order by Sigla")};
    ConsultaSimples qCidadeUF{QStringLiteral("Select * from municipios where idUF=:idUF order by NomeMunicipio")};
    ConsultaSimples qCidadeSede{QStringLiteral("Select * from municipios where idUF=:idUF order by NomeMunicipio")};
    ConsultaSimples qComarcas{QStringLiteral("Select * from comarcas where idUF=:idUF order by idComarca")};
    ConsultaSimples qMunicipioComarca{
        QStringLiteral("Select * from municipiocomarca where idComarca=:idComarca order by idMunicipio")};
    ConsultaSimples qUsuario{QStringLiteral("Select * from usuarios order by idUsuario")};
    ConsultaSimples qTipoAnalise{QStringLiteral("SELECT * FROM AnalisesTipos")};
    ConsultaSimples qMunicipios{QStringLiteral(
        "Select m.NomeMunicipio, m.idMunicipio, uf.idUF, uf.Sigla from municipios m left join UF on "
        "(UF.idUF=m.idUF) order by uf.Sigla, m.NomeMunicipio")};

private:
    struct ListaEditavel;
    const ListaEditavel *listaEditavel(const ConsultaSimples &lista) const;
    // Re-reads an editable list (and those that follow it) and moves to the row with that key.
    void releEditavel(ConsultaSimples &lista, const QString &chave, const QVariant &valor);
    void abreCidadesUF();
    void abreComarcas();
    void abreMunicipiosComarca();

    db::Attachment &m_att;
    usuarios::ResultadoLogin m_login;
    bool m_encerrar = false;
};

// The reference data module of a run, owned by the start sequence.
class TDadosPlanos : public QObject, public DadosPlanos {
    Q_OBJECT
public:
    explicit TDadosPlanos(db::Attachment &att, QObject *parent = nullptr);
    ~TDadosPlanos() override;
    // The module of the run, or nullptr.
    static TDadosPlanos *instancia();
};

}  // namespace kovan
