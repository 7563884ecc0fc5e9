// The rules of financing, donations, lawsuits, imports and exports, real
// estate, RAIS and the closing checks on a clean PC (every flag "Sim" with one
// complete entry): each case must give exactly the listed rows. Places longer
// than their column show cut ("Relatório das Atividades Desenvolvidas").
#include "Casos.h"

using namespace kovan::test;

namespace {

// Severity text passed as the last argument of every expected row that reports an error, kept in
// one constant so no case can misspell it.
const char *const Erro = "Erro";
// Severity text for the rows that only warn; the cases compare it exactly, so "Aviso" and "Erro"
// are not interchangeable.
const char *const Aviso = "Aviso";

// Builds an INSERT of one lawsuit into the given table with every column filled except the nature,
// so only that field can be missing; the :p name is left in the statement as a parameter.
QString acao(const char *tabela, const char *natureza)
{
    // The nature goes into %2 without quotes, so callers pass a quoted literal such as
    // "'Cobrança'" or the bare word NULL to store a null.
    return QStringLiteral("INSERT INTO %1 (IdPrestacao, Natureza, Situacao, Risco, Valor, UF, Vara, Processo, Data_Autuacao) "
                          "VALUES (:p, %2, 'Em andamento', 1, 500, '31', '2a Vara', '0001', '2016-01-10')")
        .arg(QLatin1String(tabela), QLatin1String(natureza));
}

}  // namespace

// Financing rules: each case either gives its exact rows or, with an empty list, must give none.
TEST_F(RegrasTest, Financiamentos)
{
    // Severity depends on the table: a zero value is Erro for a management contract but Aviso for
    // a partnership term. Objeto = 'x' shows that a one-character object counts as not informed. A
    // convênio with no end date gives only the missing-date row, not the ordering row. With
    // TemAuxilios = 2 the entries are not examined, so a NULL Orgao gives nothing. In the case
    // with the year changed to 2015, the three term flags at 0 give nothing, while in the default
    // year TemFomento = 0 alone gives an error.
    rodaCasos({
        {"auxílios sem resposta", {U("DadosCadastrais", "TemAuxilios = 0")},
         {P("Financiamentos", "Auxílios e contribuições", "Não Informado", Erro)}},
        {"subvenções sem entradas", {D("FinanciamentoSubvencoes")}, {P("Financiamentos", "Subvenções", "Nenhum registro informado", Erro)}},
        {"auxílio sem valor e sem data", {U("FinanciamentoAuxilios", "Valor = 0, Data = NULL")},
         {P("Auxílios e contribuições", "Data de assinatura", "Não Informado", Erro),
          P("Auxílios e contribuições", "Valor recebido", "Não Informado", Aviso)}},
        {"auxílios não: entradas não examinadas", {U("DadosCadastrais", "TemAuxilios = 2"), U("FinanciamentoAuxilios", "Orgao = NULL")}, {}},
        {"convênio com início depois do fim", {U("FinanciamentoConvenio", "DataInicio = '2020-03-10', DataFim = '2020-03-09'")},
         {P("Convênios", "Data de início e término", "Início posterior ao fim", Erro)}},
        {"convênio sem fim", {U("FinanciamentoConvenio", "DataInicio = '2020-03-10', DataFim = NULL")},
         {P("Convênios", "Data de término", "Não Informado", Erro)}},
        {"convênio sem contrapartida", {U("FinanciamentoConvenio", "ContrapartidaInstituicao = NULL")},
         {P("Convênios", "Contrapartida", "Não Informado", Aviso)}},
        {"contrato de gestão sem valor é erro", {U("FinanciamentoGestao", "Valor = 0")},
         {P("Contratos de gestão", "Valor do contrato", "Não Informado", Erro)}},
        {"termo de parceria sem valor é aviso", {U("FinanciamentoParceria", "Valor = 0")},
         {P("Termos de parcerias", "Valor do contrato", "Não Informado", Aviso)}},
        {"contrato sem objeto", {U("FinanciamentoContratos", "Objeto = 'x'")},
         {P("Contratos", "Objeto do contrato", "Não Informado", Erro)}},
        {"termo de fomento sem resposta depois de 2015", {U("DadosCadastrais", "TemFomento = 0")},
         {P("Financiamentos", "Termo Fomento", "Não Informado", Erro)}},
        {"termos ignorados em 2015", mais(mudaAno(2015), {U("DadosCadastrais", "TemFomento = 0, TemColaboracao = 0, TemAcordoColab = 0")}), {}},
        {"termo de colaboração sem objeto dá uma linha", {U("FinanciamentoColaboracao", "Objeto = NULL, RecebidoNoAno = 0")},
         {P("Termo de Colaboração", "Objeto", "Não Informado", Erro),
          P("Termo de Colaboração", "Valor recebido no ano", "Não Informado", Aviso)}},
        {"acordo com início depois do fim", {U("FinanciamentoAcorColab", "DataInicio = '2016-05-01', DataFim = '2016-04-01'")},
         {P("Acordo Colaboração", "Data início e término", "Início posterior ao fim", Erro)}},
        {"acordo sem entradas", {D("FinanciamentoAcorColab")},
         {P("Financiamentos", "Acordo Colaboração", "Nenhum registro informado", Erro)}},
    });
}

// Donations and lawsuits; the texts differ in gender and number ("Não Informadas", "Não informada
// linha 1"), and the comparison is exact.
TEST_F(RegrasTest, DoacoesEAcoesJudiciais)
{
    rodaCasos({
        {"doações sem resposta", {U("DadosCadastrais", "TemDoacoes = 0")},
         {P("Relatório de atividades", "Doações realizadas", "Não Informado", Erro)}},
        {"doações recebidas sem linhas", {D("OutrasDoacoesRec")},
         {P("Fontes de Recursos", "Doações recebidas", "Nenhum registro informado", Aviso)}},
        {"mantenedores sem linhas é erro", {D("OutrasMantenedores")},
         {P("Fontes de Recursos", "Mantenedores", "Nenhum registro informado", Erro)}},
        {"mantenedores sem resposta é aviso", {U("DadosCadastrais", "TemMantenedores = 0")},
         {P("Fontes de Recursos", "Mantenedores", "Não Informado", Aviso)}},
        {"ações sem resposta", {U("DadosCadastrais", "TemAcoesJudiciais = 0"), U("DadosOutros2", "TemAcoesJudiciais2 = NULL")},
         {P("Demonstrativos Financeiros", "Ações Judiciais Desfavoráveis", "Não Informadas", Aviso),
          P("Demonstrativos Financeiros", "Ações Judiciais Favoráveis", "Não Informadas", Aviso)}},
        {"ações favoráveis sem linhas", {D("OutrasAcoesJudiciais2")},
         {P("Demonstrativos Financeiros", "Ações Judiciais Favoráveis", "Nenhum registro informado", Erro)}},
        {"terceira ação sem natureza", {acao("OutrasAcoesJudiciais", "'Cobrança'"), acao("OutrasAcoesJudiciais", "NULL")},
         {P("Demonstrativos Financeiros", "Natureza de Ações Judiciais Desfavoráveis", "Não informada linha 3", Erro)}},
        {"só as favoráveis são examinadas, da linha 1",
         {U("DadosCadastrais", "TemAcoesJudiciais = 2"), U("OutrasAcoesJudiciais", "Natureza = NULL"),
          U("OutrasAcoesJudiciais2", "Valor = 0, Data_Autuacao = NULL")},
         {P("Demonstrativos Financeiros", "Valor Ações Judiciais Favoráveis", "Não informado linha 1", Erro),
          P("Demonstrativos Financeiros", "Data Autuação Judiciais Favoráveis", "Não informado linha 1", Erro)}},
        {"ação sem vara, processo e UF", {U("OutrasAcoesJudiciais", "Vara = '', Processo = NULL, UF = NULL, Risco = NULL, Situacao = NULL")},
         {P("Demonstrativos Financeiros", "Situação Ações Judiciais Desfavoráveis", "Não informada linha 1", Erro),
          P("Demonstrativos Financeiros", "Risco Ações Judiciais Desfavoráveis", "Não informado linha 1", Erro),
          P("Demonstrativos Financeiros", "UF Judiciais Desfavoráveis", "Não informado linha 1", Erro),
          P("Demonstrativos Financeiros", "VARA Judiciais Desfavoráveis", "Não informado linha 1", Erro),
          P("Demonstrativos Financeiros", "PROCESSO Judiciais Desfavoráveis", "Não informado linha 1", Erro)}},
    });
}

// Imports and exports, real estate, RAIS, the activity report, the budget and the person
// responsible for the information.
TEST_F(RegrasTest, ImportacoesImoveisRaisEEncerramento)
{
    // With RecursosTotais = 1, neither the import check nor the export check runs. The real-estate
    // checks start from 2006; matrícula and cartório only from 2018, where a single space counts
    // as missing, while a NULL matrícula in the default year gives nothing. With TemESocial = 'S'
    // a missing RAIS turns into an Aviso only after 2018; in 2018 it stays an Erro. A 9-character
    // report passes while the PDF is present. The section is cut to 30 characters: "Relatório das
    // Atividades Desen". For the budget, 0 and NULL both give "Não Informada". AnoRelativ = 0 is
    // an error only after 2016.
    rodaCasos({
        {"importações sem resposta", {U("DadosCadastrais", "TemImportacoes = 0")},
         {P("Importações/Exportações", "Importações", "Não Informado", Aviso)}},
        {"exportações sem linhas", {D("OutrasExportacoes")},
         {P("Importações/Exportações", "Exportações", "Nenhum registro informado", Erro)}},
        {"porte diferente de 2 não examina", {U("DadosBalanco", "RecursosTotais = 1"), U("DadosCadastrais", "TemImportacoes = 0"), D("OutrasExportacoes")}, {}},
        {"imóveis sem resposta", {U("DadosOutros2", "TemImoveis = 0")}, {P("Bens imóveis", "Possui bens imóveis", "Não Informado", Erro)}},
        {"imóveis sem linhas", {D("OutrosImoveis")}, {P("Bens imóveis", "Bens imóveis", "Nenhum registro informado", Erro)}},
        {"imóveis antes de 2006", mais(mudaAno(2005), {U("DadosOutros2", "TemImoveis = 0")}), {}},
        {"matrícula e cartório depois de 2017", mais(mudaAno(2018), {U("OutrosImoveis", "Matricula = ' ', Cartorio = NULL")}),
         {P("Bens imóveis", "Bens imóveis", "Matrícula do imóvel não informada", Erro),
          P("Bens imóveis", "Bens imóveis", "Nome cartório não informada", Erro)}},
        {"matrícula até 2017", {U("OutrosImoveis", "Matricula = NULL")}, {}},
        {"sem RAIS", {D("DadosRais1")}, {P("Recursos Humanos", "RAIS", "Não Informado", Erro)}},
        {"eSocial depois de 2018", mais(mudaAno(2019), {U("DadosCadastrais", "TemESocial = 'S'"), D("DadosRais1")}),
         {P("Recursos Humanos", "RAIS", "Não informa RAIS devido ao eSocial", Aviso)}},
        {"eSocial em 2018 não dispensa a RAIS", mais(mudaAno(2018), {U("DadosCadastrais", "TemESocial = 'S'"), D("DadosRais1")}),
         {P("Recursos Humanos", "RAIS", "Não Informado", Erro)}},
        {"RAIS sem vínculos com salários", {D("DadosRais2"), conta("04.01.01.01", "0.01"), U("DadosBalanco", "NumeroEmpregados = 0, NumeroEmpregadosFim = 0")},
         {P("Demonstrativos financeiros", "Despesas com salários", "Inconsistência RAIS negat.", Aviso)}},
        {"vínculos diferentes do porte", {U("DadosBalanco", "NumeroEmpregados = 7")},
         {P("Informações sobre o porte", "Número de vínculos", "Difere da RAIS", Aviso)}},
        {"relatório de 9 caracteres com pdf", {U("DadosOutros", "Atividades = '123456789'")}, {}},
        {"relatório de 9 caracteres sem pdf", {U("DadosOutros", "Atividades = '123456789', AtividadesPdf = NULL")},
         {P("Relatório das Atividades Desen", "Relatório das Atividades", "Não Informado", Erro)}},
        {"orçamento", {U("DadosOutros", "ReceitasPrevistasProx = 0, DespesasPrevistasProx = NULL")},
         {P("Orçamento", "Receita prevista próximo ano", "Não Informada", Aviso),
          P("Orçamento", "Despesa prevista próximo ano", "Não Informada", Aviso)}},
        {"ano do relatório depois de 2016", mais(mudaAno(2017), {U("DadosOutros", "AnoRelativ = 0")}),
         {P("Relatório das Atividades Desen", "Ano", "Não Informado", Erro)}},
        {"ano do relatório até 2016", {U("DadosOutros", "AnoRelativ = 0")}, {}},
        {"responsável pelas informações", {U("DadosCadastrais", "NomeResponsavelInformacao = NULL")},
         {P("Responsável pelas informações", "Nome", "Não Informado", Erro)}},
    });
}
