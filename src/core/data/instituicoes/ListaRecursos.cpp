// The public resources of the current institution: fields, look-ups, and the
// rules of new and saved rows.
#include "data/instituicoes/DadosInstituicoes.h"

#include "data/dataset/FormatoCampo.h"
#include "data/instituicoes/CamposDeclarados.h"
#include "data/instituicoes/DefinicoesDados.h"
#include "data/instituicoes/TextosSituacao.h"

namespace kovan {

namespace {
// Section name passed to auditoria for every audit entry made by the resource list.
const QString kRecursos = QStringLiteral("Recursos Públicos");
}

void DadosInstituicoes::configuraRecursos()
{
    DataSet &q = qRecursos;
    q.setSql(definicoes::sqlRecursos());
    aplicaCampos(q, {{"ORGAO", "Órgão"},
                     {"TIPOORGAO", "Tipo órgão"},
                     {"NUMERO", "Nº Instrumento"},
                     {"DATAPUBLICACAO", "Publicação", true, "dd/mm/yyyy"},
                     {"VIGENCIAINICIO", "Início", true, "dd/mm/yyyy"},
                     {"VIGENCIAFIM", "Fim", true, "dd/mm/yyyy"},
                     {"VALOR", "Valor", true, "0.00,"},
                     {"TIPOATENDIMENTO", "Tipo Atendimento"},
                     {"ORGANIZACAO", "Organização da Sociedade Civil"},
                     {"CNPJ", "CNPJ", true, "", mascaraCnpj},
                     {"TIPORECURSO", "Origem de recurso"},
                     {"ESTADO", "UF"},
                     {"CIDADE", "Município"},
                     {"IDINSTITUICAO", "IDINSTITUICAO", false},
                     {"TIPO", "TIPO", false},
                     {"IDRECURSO", "ID", false},
                     {"UF", "UF", false},
                     {"MUNICIPIO", "MUNICIPIO", false}});
    // The origin text is worked out from TIPO by tipoRecursoTexto.
    q.defineCalculado(campoDe({"TipoRecurso", "Origem de recurso"}),
                      [](const Registro &r) -> QVariant { return tipoRecursoTexto(r.valor(QStringLiteral("TIPO"))); });
    // The UF column is matched against IDUF in qUFRecursos to show SIGLA. CIDADE below matches
    // MUNICIPIO against IDMUNICIPIO to show NOMEMUNICIPIO.
    q.defineLookup(campoDe({"ESTADO", "UF"}), QStringLiteral("UF"), &qUFRecursos, QStringLiteral("IDUF"), QStringLiteral("SIGLA"));
    q.defineLookup(campoDe({"CIDADE", "Município"}), QStringLiteral("MUNICIPIO"), &qMunicipiosRecursos,
                   QStringLiteral("IDMUNICIPIO"), QStringLiteral("NOMEMUNICIPIO"));
    // Saves go to RecursosPublicos keyed by IDRECURSO.
    q.defineAtualizacao(QStringLiteral("RecursosPublicos"), QStringLiteral("IDRECURSO"), definicoes::colunasRecursos());

    auto &g = q.ganchos();
    // The look-up lists open with the first opening and then stay open: the
    // list is reopened on every move through the institutions, and re-reading
    // every municipality each time would make moving slow.
    g.antesAbrir = [this](DataSet &) {
        for (DataSet *ds : {&qUFRecursos, &qMunicipiosRecursos}) {
            // A failure to open either look-up list is ignored, and the opening of qRecursos goes
            // on.
            try {
                ds->abre();
            } catch (const db::Error &) {
            }
        }
    };
    g.aoNovoRegistro = [this](DataSet &ds) {
        // A new resource takes the current institution's id, or null when the institution list is
        // closed.
        ds.setValor(QStringLiteral("IDINSTITUICAO"),
                    qInstituicoes.ativo() ? qInstituicoes.valor(QStringLiteral("IDINSTITUICAO")) : QVariant());
        auditoria.inclusao(kRecursos, ds);
    };
    g.antesEditar = [this](DataSet &ds) { auditoria.antes(kRecursos, ds); };
    g.antesGravar = [this](DataSet &ds) {
        // The state is remembered here because depoisGravar needs to know the save was an insert.
        m_inserindoRecurso = ds.estado() == DataSet::Estado::Inserindo;
        auditoria.depois(kRecursos, ds);
    };
    // A new row is read back (with its server id) and stays current.
    g.depoisGravar = [this](DataSet &ds) {
        if (!m_inserindoRecurso)
            return;
        // The flag is cleared before reopening, so any save during the reopening is not treated as
        // this insert.
        m_inserindoRecurso = false;
        // NUMERO is read before reopening and used to find the new row again; errors are ignored.
        const QVariant numero = ds.valor(QStringLiteral("NUMERO"));
        try {
            ds.reabre();
            ds.localiza(QStringLiteral("NUMERO"), numero);
        } catch (const db::Error &) {
        }
    };
}

void DadosInstituicoes::abreRecursos()
{
    // The list is closed before its parameter changes. Without a current institution the id is
    // null, and an error on opening is ignored.
    qRecursos.fecha();
    qRecursos.setParametro(QStringLiteral("idInstituicao"),
                           qInstituicoes.ativo() && qInstituicoes.linha() >= 0 ? qInstituicoes.valor(QStringLiteral("IDINSTITUICAO"))
                                                                               : QVariant());
    try {
        qRecursos.abre();
    } catch (const db::Error &) {
    }
}

}  // namespace kovan
