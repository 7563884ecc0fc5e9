// Rule catalogue of the public financing, donations and maintainers,
// lawsuits, imports and exports, real estate, the RAIS, the activity report,
// the budget and the person responsible for the information (the last rules
// of a run). Named functions for the numbered lawsuit lines and the RAIS block.
#include "verification/Catalogo.h"

namespace kovan::verificacao {

namespace {

// Builds, once, the catalogue of rules for a filing's financing records, donations, lawsuits,
// trade, real estate, employment report and closing data. Most rules are declarative: familia
// produces the three-step pattern shared by each financing kind, the testes helpers produce the
// row checks it applies, and concatena joins those lists into one Catalogo in order. Two
// hand-written rules walk the lawsuit tables row by row and check the RAIS tables against the
// accounts and the declared employee count, reporting through Contexto::adiciona. The aliases
// below name the tables the rules read.
constexpr Fonte DC = &DadosTabelas::qDadosCadastrais;
constexpr Fonte DO = &DadosTabelas::qOutrosDados;
constexpr Fonte DO2 = &DadosTabelas::qOutrosDados2;
constexpr Fonte BAL = &DadosTabelas::qDadosBalanco;
constexpr Fonte IMO = &DadosTabelas::qOutrosImoveis;

// Severity aliases shared by every rule of this catalogue.
const QString &Erro = kErro;
const QString &Aviso = kAviso;

// The three steps of a financing family: the flag, no entries, the tests of each entry.
Catalogo familia(const char *flag, Fonte entradas, const char *campoFlag, const char *campoSemRegistro,
                 Catalogo testes)
{
    // An unanswered flag is an error, and a flag of 1 with no rows is another; a flag of 1 then
    // applies testes to each row through paraCada. A flag answered with any value other than 1
    // skips the last two entries. testes is moved in, so each call consumes its own list.
    return {
        regra(semResposta(DC, flag), "Financiamentos", campoFlag, "Não Informado", Erro),
        regra(igual(DC, flag, 1) && semLinhas(entradas), "Financiamentos", campoSemRegistro, "Nenhum registro informado", Erro),
        se(igual(DC, flag, 1), {paraCada(entradas, std::move(testes))}),
    };
}

// Entry tests of grants and social subsidies.
Catalogo testesAuxilio(Fonte f, const char *tipo)
{
    // A missing organ or signing date is an error, while a zero received amount or project amount
    // only warns.
    return {
        regra(curto(f, "ORGAO", 3), tipo, "Orgão", "Não Informado", Erro),
        regra(nulo(f, "DATA"), tipo, "Data de assinatura", "Não Informado", Erro),
        regra(zero(f, "VALOR"), tipo, "Valor recebido", "Não Informado", Aviso),
        regra(zero(f, "VALORPROJETO"), tipo, "Valor do projeto", "Não Informado", Aviso),
    };
}

// Entry tests of agreements.
Catalogo testesConvenio(Fonte f, const char *tipo)
{
    // inicioAposFim compares the row's start and end dates; all four amount fields only warn when
    // zero, while the dates and the organ are errors.
    return {
        regra(curto(f, "ORGAO", 3), tipo, "Orgão", "Não Informado", Erro),
        regra(nulo(f, "DATA"), tipo, "Data de assinatura", "Não Informado", Erro),
        regra(nulo(f, "DATAINICIO"), tipo, "Data de início", "Não Informado", Erro),
        regra(nulo(f, "DATAFIM"), tipo, "Data de término", "Não Informado", Erro),
        regra(inicioAposFim(f), tipo, "Data de início e término", "Início posterior ao fim", Erro),
        regra(zero(f, "VALOR"), tipo, "Valor do Convênio", "Não Informado", Aviso),
        regra(zero(f, "VALORRECEBIDO"), tipo, "Valor recebido", "Não Informado", Aviso),
        regra(zero(f, "VALORAPLICADO"), tipo, "Valor aplicado", "Não Informado", Aviso),
        regra(zero(f, "CONTRAPARTIDAINSTITUICAO"), tipo, "Contrapartida", "Não Informado", Aviso),
    };
}

// Entry tests of management contracts, contracts and partnership terms.
Catalogo testesContrato(Fonte f, const char *tipo, const QString &problemaValor)
{
    // problemaValor sets the severity of a zero contract value: the catalogue passes Erro for
    // management contracts and contracts and Aviso for partnership terms.
    return {
        regra(curto(f, "ORGAO", 3), tipo, "Orgão", "Não Informado", Erro),
        regra(nulo(f, "DATA"), tipo, "Data do contrato", "Não Informado", Erro),
        regra(nulo(f, "DATAINICIO"), tipo, "Data de início", "Não Informado", Erro),
        regra(nulo(f, "DATAFIM"), tipo, "Data de término", "Não Informado", Erro),
        regra(inicioAposFim(f), tipo, "Data de início e término", "Início posterior ao fim", Erro),
        regra(zero(f, "VALOR"), tipo, "Valor do contrato", "Não Informado", problemaValor),
        regra(curto(f, "OBJETO", 3), tipo, "Objeto do contrato", "Não Informado", Erro),
    };
}

// Entry tests of promotion and collaboration terms.
Catalogo testesTermo(Fonte f, const char *tipo)
{
    // Here a zero total value is an error, and only the amount received in the year warns.
    return {
        regra(curto(f, "ORGAO", 3), tipo, "Orgão", "Não Informado", Erro),
        regra(nulo(f, "DATA"), tipo, "Data", "Não Informado", Erro),
        regra(nulo(f, "DATAINICIO"), tipo, "Data de início", "Não Informado", Erro),
        regra(nulo(f, "DATAFIM"), tipo, "Data de término", "Não Informado", Erro),
        regra(inicioAposFim(f), tipo, "Data de início e término", "Início posterior ao fim", Erro),
        regra(zero(f, "VALOR"), tipo, "Valor", "Não Informado", Erro),
        regra(curto(f, "OBJETO", 3), tipo, "Objeto", "Não Informado", Erro),
        regra(zero(f, "RECEBIDONOANO"), tipo, "Valor recebido no ano", "Não Informado", Aviso),
    };
}

// Entry tests of cooperation agreements.
Catalogo testesAcordo(Fonte f, const char *tipo)
{
    // Cooperation agreements have no amount checks, only the organ, the dates and the object.
    return {
        regra(curto(f, "ORGAO", 3), tipo, "Orgão", "Não Informado", Erro),
        regra(nulo(f, "DATA"), tipo, "Data", "Não Informado", Erro),
        regra(nulo(f, "DATAINICIO"), tipo, "Data início", "Não Informado", Erro),
        regra(nulo(f, "DATAFIM"), tipo, "Data término", "Não Informado", Erro),
        regra(inicioAposFim(f), tipo, "Data início e término", "Início posterior ao fim", Erro),
        regra(curto(f, "OBJETO", 3), tipo, "Objeto", "Não Informado", Erro),
    };
}

// Copies the entries of each part in the order given, and an empty list yields an empty catalogue.
// It flattens the families into one list and also builds the body of the post-2015 se.
Catalogo concatena(std::initializer_list<Catalogo> partes)
{
    Catalogo r;
    for (const Catalogo &p : partes)
        r.insert(r.end(), p.begin(), p.end());
    return r;
}

// Step 3: the rows of one lawsuit list, numbered from 1.
void examinaAcoes(Contexto &x, DataSet &ds, const QString &lado)
{
    // One row of this table per column to check; forma picks the predicate applied to the raw
    // QVariant: vazio, valorZero or nulo.
    struct Teste {
        const char *campo;
        enum { Vazio, Zero, Nulo } forma;
        const char *prefixoCampo, *mensagem;  // Campo is the prefix plus the list's side
    };
    static const Teste testes[] = {
        {"NATUREZA", Teste::Vazio, "Natureza de Ações Judiciais ", "Não informada linha "},
        {"SITUACAO", Teste::Vazio, "Situação Ações Judiciais ", "Não informada linha "},
        {"RISCO", Teste::Vazio, "Risco Ações Judiciais ", "Não informado linha "},
        {"VALOR", Teste::Zero, "Valor Ações Judiciais ", "Não informado linha "},
        {"UF", Teste::Vazio, "UF Judiciais ", "Não informado linha "},
        {"VARA", Teste::Vazio, "VARA Judiciais ", "Não informado linha "},
        {"PROCESSO", Teste::Vazio, "PROCESSO Judiciais ", "Não informado linha "},
        {"DATA_AUTUACAO", Teste::Nulo, "Data Autuação Judiciais ", "Não informado linha "},
    };
    int n = 0;
    for (ds.primeiro(); !ds.eof(); ds.proximo()) {
        // Incremented before the tests, so the first row reports as linha 1.
        ++n;
        for (const Teste &t : testes) {
            const QVariant v = ds.valor(QLatin1String(t.campo));
            const bool falha = t.forma == Teste::Vazio ? vazio(v) : t.forma == Teste::Zero ? valorZero(v) : nulo(v);
            // Each failing column of a row gives its own finding: row 3 of the unfavourable list
            // with no UF yields the field "UF Judiciais Desfavoráveis" and the message "Não
            // informado linha 3". The loop leaves the table's cursor at the end.
            if (falha)
                x.adiciona(QStringLiteral("Demonstrativos Financeiros"), QString::fromUtf8(t.prefixoCampo) + lado,
                           QString::fromUtf8(t.mensagem) + QString::number(n), Erro);
        }
    }
}

void regraLinhasAcoes(Contexto &x)
{
    // A list is walked only when its flag is exactly 1; the two lists are checked independently,
    // and numbering restarts at 1 for each.
    if (inteiro(x.v(DC, "TEMACOESJUDICIAIS")) == 1)
        examinaAcoes(x, x.d.qAcoesJudiciais, QStringLiteral("Desfavoráveis"));
    if (inteiro(x.v(DO2, "TEMACOESJUDICIAIS2")) == 1)
        examinaAcoes(x, x.d.qAcoesJudiciais2, QStringLiteral("Favoráveis"));
}

// Step 6: the employment report (RAIS) against the accounts and the declared size.
void regraRais(Contexto &x)
{
    // From 2019 on, a filer on eSocial (TEMESOCIAL "S") gets only this warning, and every other
    // RAIS check is skipped.
    if (x.ano > 2018 && textoCampo(x.v(DC, "TEMESOCIAL")) == QLatin1String("S")) {
        x.adiciona(QStringLiteral("Recursos Humanos"), QStringLiteral("RAIS"),
                   QStringLiteral("Não informa RAIS devido ao eSocial"), Aviso);
        return;
    }
    // Missing RAIS rows are an error and also end the rule, so the counts below are read only when
    // those rows exist.
    if (x.d.qDadosRAIS1.vazio()) {
        x.adiciona(QStringLiteral("Recursos Humanos"), QStringLiteral("RAIS"), QStringLiteral("Não Informado"), Erro);
        return;
    }
    // VINCULOS is read from the current row of qVinculos; the table is not navigated here.
    const qint64 vinculos = inteiro(x.d.qVinculos.valor(QStringLiteral("VINCULOS")));
    // Zero links with any salary expense, positive or negative, raises the warning.
    if (vinculos == 0 && qAbs(x.contas.centavos(QStringLiteral("04.01.01.01"))) > 0)
        x.adiciona(QStringLiteral("Demonstrativos financeiros"), QStringLiteral("Despesas com salários"),
                   QStringLiteral("Inconsistência RAIS negat."), Aviso);
    // This test does not depend on the previous one: zero links, some salary expense and two
    // declared employees give both warnings.
    if (vinculos != inteiro(x.v(BAL, "NUMEROEMPREGADOS")))
        x.adiciona(QStringLiteral("Informações sobre o porte"), QStringLiteral("Número de vínculos"),
                   QStringLiteral("Difere da RAIS"), Aviso);
}

}  // namespace

// Entries are listed in step order: the financing families first, then the remaining sections,
// ending with the person responsible.
const Catalogo &catalogoFinanciamento()
{
    // Built on the first call as a function-local static and reused afterwards. concatena receives
    // three kinds of part: each familia list, a one-entry list holding se(anoApos(2015), ...)
    // around the three newer families, and a final braced list with the other sections. Import and
    // export checks apply only when RECURSOSTOTAIS reads "2". Real-estate answers are checked
    // after 2005, and registry details per property only after 2017. An unanswered maintainers
    // flag only warns, but a yes with no rows is an error.
    static const Catalogo c = concatena({
        // 1. Financing
        familia("TEMAUXILIOS", &DadosTabelas::qAuxilios, "Auxílios e contribuições", "Auxílios e contribuições",
                testesAuxilio(&DadosTabelas::qAuxilios, "Auxílios e contribuições")),
        familia("TEMSUBVENCOES", &DadosTabelas::qSubvencoes, "Subvenções sociais", "Subvenções",
                testesAuxilio(&DadosTabelas::qSubvencoes, "Subvenções")),
        familia("TEMCONVENIOS", &DadosTabelas::qConvenios, "Convênios, acordos ou ajustes", "Convênios",
                testesConvenio(&DadosTabelas::qConvenios, "Convênios")),
        familia("TEMCONTRATOSGESTAO", &DadosTabelas::qContratosGestao, "Contratos de gestão", "Contratos de gestão",
                testesContrato(&DadosTabelas::qContratosGestao, "Contratos de gestão", Erro)),
        familia("TEMPARCERIAS", &DadosTabelas::qParcerias, "Termos de parceria", "Termos de parcerias",
                testesContrato(&DadosTabelas::qParcerias, "Termos de parcerias", Aviso)),
        familia("TEMCONTRATOS", &DadosTabelas::qContratos, "Contratos", "Contratos",
                testesContrato(&DadosTabelas::qContratos, "Contratos", Erro)),
        {se(anoApos(2015), concatena({
            familia("TEMFOMENTO", &DadosTabelas::qFomento, "Termo Fomento", "Termo Fomento",
                    testesTermo(&DadosTabelas::qFomento, "Termo de Fomento")),
            familia("TEMCOLABORACAO", &DadosTabelas::qColaboracao, "Termo Colaboração", "Termo Colaboração",
                    testesTermo(&DadosTabelas::qColaboracao, "Termo de Colaboração")),
            familia("TEMACORDOCOLAB", &DadosTabelas::qAcorColaboracao, "Acordo Colaboração", "Acordo Colaboração",
                    testesAcordo(&DadosTabelas::qAcorColaboracao, "Acordo Colaboração")),
        }))},
        {
            // 2. Donations and maintainers
            regra(semResposta(DC, "TEMDOACOES"), "Relatório de atividades", "Doações realizadas", "Não Informado", Erro),
            regra(igual(DC, "TEMDOACOES", 1) && semLinhas(&DadosTabelas::qDoacoes), "Relatório de atividades", "Doações realizadas", "Nenhum registro informado", Erro),
            regra(semResposta(DC, "TEMDOACOESREC"), "Fontes de Recursos", "Doações recebidas", "Não Informado", Aviso),
            regra(igual(DC, "TEMDOACOESREC", 1) && semLinhas(&DadosTabelas::qDoacoesRecebidas), "Fontes de Recursos", "Doações recebidas", "Nenhum registro informado", Aviso),
            regra(semResposta(DC, "TEMMANTENEDORES"), "Fontes de Recursos", "Mantenedores", "Não Informado", Aviso),
            regra(igual(DC, "TEMMANTENEDORES", 1) && semLinhas(&DadosTabelas::qMantenedores), "Fontes de Recursos", "Mantenedores", "Nenhum registro informado", Erro),

            // 3. Lawsuits
            regra(semResposta(DC, "TEMACOESJUDICIAIS"), "Demonstrativos Financeiros", "Ações Judiciais Desfavoráveis", "Não Informadas", Aviso),
            regra(semResposta(DO2, "TEMACOESJUDICIAIS2"), "Demonstrativos Financeiros", "Ações Judiciais Favoráveis", "Não Informadas", Aviso),
            regra(igual(DC, "TEMACOESJUDICIAIS", 1) && semLinhas(&DadosTabelas::qAcoesJudiciais), "Demonstrativos Financeiros", "Ações Judiciais Desfavoráveis", "Nenhum registro informado", Erro),
            regra(igual(DO2, "TEMACOESJUDICIAIS2", 1) && semLinhas(&DadosTabelas::qAcoesJudiciais2), "Demonstrativos Financeiros", "Ações Judiciais Favoráveis", "Nenhum registro informado", Erro),
            funcao(regraLinhasAcoes),

            // 4. Imports and exports
            se(texto(BAL, "RECURSOSTOTAIS", "2", false), {
                regra(semResposta(DC, "TEMIMPORTACOES"), "Importações/Exportações", "Importações", "Não Informado", Aviso),
                regra(igual(DC, "TEMIMPORTACOES", 1) && semLinhas(&DadosTabelas::qImportacoes), "Importações/Exportações", "Importações", "Nenhum registro informado", Erro),
                regra(semResposta(DC, "TEMEXPORTACOES"), "Importações/Exportações", "Exportações", "Não Informado", Aviso),
                regra(igual(DC, "TEMEXPORTACOES", 1) && semLinhas(&DadosTabelas::qExportacoes), "Importações/Exportações", "Exportações", "Nenhum registro informado", Erro),
            }),

            // 5. Real estate
            se(anoApos(2005), {
                regra(semResposta(DO2, "TEMIMOVEIS"), "Bens imóveis", "Possui bens imóveis", "Não Informado", Erro),
                regra(igual(DO2, "TEMIMOVEIS", 1) && semLinhas(IMO), "Bens imóveis", "Bens imóveis", "Nenhum registro informado", Erro),
                se(igual(DO2, "TEMIMOVEIS", 1) && anoApos(2017), {paraCada(IMO, {
                    regra(comprimentoZero(IMO, "MATRICULA"), "Bens imóveis", "Bens imóveis", "Matrícula do imóvel não informada", Erro),
                    regra(comprimentoZero(IMO, "CARTORIO"), "Bens imóveis", "Bens imóveis", "Nome cartório não informada", Erro),
                })}),
            }),

            // 6. Employment report (RAIS)
            funcao(regraRais),

            // 7. Closing checks
            regra(curto(DO, "ATIVIDADES", 10) && vazio(DO, "ATIVIDADESPDF"), "Relatório das Atividades Desenvolvidas", "Relatório das Atividades", "Não Informado", Erro),
            regra(zero(DO, "RECEITASPREVISTASPROX"), "Orçamento", "Receita prevista próximo ano", "Não Informada", Aviso),
            regra(zero(DO, "DESPESASPREVISTASPROX"), "Orçamento", "Despesa prevista próximo ano", "Não Informada", Aviso),
            regra(anoApos(2016) && semResposta(DO, "ANORELATIV"), "Relatório das Atividades Desenvolvidas", "Ano", "Não Informado", Erro),
            regra(curto(DC, "NOMERESPONSAVELINFORMACAO", 3), "Responsável pelas informações", "Nome", "Não Informado", Erro),
        },
    });
    // Each call returns the same catalogue instance.
    return c;
}

}  // namespace kovan::verificacao
