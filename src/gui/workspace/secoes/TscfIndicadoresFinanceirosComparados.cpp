// Section A.2: the indicators compared across years.
#include "workspace/secoes/TscfIndicadoresFinanceirosComparados.h"

#include "app/Configuracao.h"
#include "finance/IndicadoresComparados.h"
#include "workspace/DadosTabelas.h"
#include "workspace/RegistroSecoes.h"

namespace kovan::ws {

using namespace financas;

// Passes the A.2 section definition to the statement base class; the three overrides below supply
// this section's data, cell styles and printout.
TscfIndicadoresFinanceirosComparados::TscfIndicadoresFinanceirosComparados(QWidget *parent)
    : TCustomDemonstrativos(secaoIndicadoresComparados(), parent)
{
}

// The account ranges are ignored, because the comparison is read whole for the selection. Without
// the tables' data, an empty statement is computed for the section and year, with no ranges, null
// sources and zero counts, so the form still has a statement to show.
Demonstrativo TscfIndicadoresFinanceirosComparados::leDemonstrativo(const SelecaoPrestacao &sel,
                                                                    const QList<FaixaContas> &)
{
    DadosTabelas *dt = dadosTabelas();
    if (!dt)
        return calculaDemonstrativo(secao(), sel.ano, {}, nullptr, 0, nullptr, 0);
    return abreIndicadoresComparados(dt->attachment(), sel);
}

// A row outside the statement gets the default style. Otherwise the style depends on the row
// account's sequence and value and on the field asked for.
EstiloCelula TscfIndicadoresFinanceirosComparados::estilo(int linha, const QString &campo) const
{
    const Demonstrativo &d = demonstrativo();
    if (linha < 0 || linha >= int(d.linhas.size()))
        return {};
    const LinhaDemonstrativo &l = d.linhas[size_t(linha)];
    return estiloIndicadorComparado(l.conta.sequencia, l.conta.valor, campo);
}

// The header is filled only when the tables' data exists. The entity name is filled only when the
// registration data is open, has a row and has a NOMEENTIDADE field; otherwise it keeps its
// default.
DocumentoRelatorio TscfIndicadoresFinanceirosComparados::documento() const
{
    DadosRelatorioDemonstrativo d;
    d.orgao = configuracoes().Orgao;
    if (DadosTabelas *dt = dadosTabelas()) {
        d.cabecalho = cabecalhoPadrao(dt->attachment(), configuracoes().IdUFEstado);
        const DataSet &c = dt->qDadosCadastrais;
        if (c.ativo() && !c.vazio() && c.temCampo(QStringLiteral("NOMEENTIDADE")))
            d.entidade = c.valor(QStringLiteral("NOMEENTIDADE")).toString().trimmed();
    }
    return documentoIndicadoresComparados(demonstrativo(), d);
}

void registraSecaoIndicadoresComparados()
{
    // The factory is registered under the class name taken from the section definition.
    registraSecao(secaoIndicadoresComparados().classe,
                  [](QWidget *p) { return new TscfIndicadoresFinanceirosComparados(p); });
}

}  // namespace kovan::ws
