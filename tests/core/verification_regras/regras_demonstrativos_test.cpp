// The rules of the financial statements, reports and audits on a clean PC
// (assets and liabilities of 1 850 000.00, revenue 980 000.00, expenses
// 910 000.00, surplus 70 000.00): each case must give exactly the listed rows.
#include "Casos.h"

using namespace kovan::test;

namespace {

// These are Problema texts. The DIPJ case below spells "Erro" out, which compares the same as
// Erro.
const char *const Erro = "Erro";
const char *const Aviso = "Aviso";

// A previous-year PC of the same institution with the closing balance of equity.
QStringList anterior(const char *saldoFinal)
{
    return {QStringLiteral("INSERT INTO Prestacoes (IdInstituicao, Ano, Ordem, Retificadora, Assinatura) "
                           "SELECT IdInstituicao, Ano - 1, 1, 2, 'ANT001' FROM Prestacoes WHERE IdPrestacao = :p"),
            QStringLiteral("INSERT INTO ContasDemonstrativos (IdConta, IdPrestacao, Valor) SELECT '06.08.01.01', "
                           "MAX(IdPrestacao), %1 FROM Prestacoes WHERE Assinatura = 'ANT001'")
                .arg(QLatin1String(saldoFinal))};
}

// An account of 1000.00 whose plan asks for a note, with percentage and note.
QString contaComNota(const char *codigo, const char *perc, const char *nota)
{
    // The note lists "name|value#" entries that must add up to the account's 1000.
    // "Caixa|600#Banco|400#" passes, leaving 400 unlisted fails, and decimal commas are read
    // ("999,99" plus "0,01"). A Perc of 10 or more needs a note; 9.99 needs none. The note is
    // spliced inside quotes, so it must not contain a quote.
    return QStringLiteral("INSERT INTO ContasDemonstrativos (IdConta, IdPrestacao, Valor, Perc, NotaExplicativa) "
                          "VALUES ('%1', :p, 1000, %2, '%3')")
        .arg(QLatin1String(codigo), QLatin1String(perc), QString::fromUtf8(nota));
}

}  // namespace

// mudaAno(2012) and mudaAno(2013) only change Ano. Each case here therefore differs from the clean
// PC just by its listed accounts.
TEST_F(RegrasTest, TotaisDoBalancoDipjEValorAdicionado)
{
    // Assets and liabilities are compared to the cent: 1850000.004 equals 1 850 000.00, while
    // 1850000.01 differs. With no 01. account and 02. at 0, no balance row appears at all. Before
    // 2014 the DIPJ accounts 18. and 19. are compared with each other and with the balance, and
    // each zero value is an Aviso. From 2014 they are ignored, as is TemDirf. Account 11.99 is
    // compared with 10.99 only when 10.99 exists; on its own at 0 it is an Aviso.
    rodaCasos({
        {"ativo zero", {valorConta("01.", "0")}, {P("Balanço", "Ativo", "Não informado", Erro)}},
        {"passivo zero", {valorConta("02.", "0")}, {P("Balanço", "Passivo", "Não informado", Erro)}},
        {"passivo igual em centavos", {valorConta("02.", "1850000.004")}, {}},
        {"passivo um centavo maior", {valorConta("02.", "1850000.01")},
         {P("Balanço", "Ativo e Passivo", "Possuem totais diferentes", Erro)}},
        {"sem ativo nada do passo", {apagaConta("01."), valorConta("02.", "0")}, {}},
        {"DIPJ antes de 2014", mais(mudaAno(2012), {conta("18.", "100"), conta("19.", "200")}),
         {P("Espelho da DIPJ", "Ativo e Passivo", "Possuem totais diferentes", "Erro"),
          P("Demonstrativos e DIPJ", "Ativos", "Possuem totais diferentes", Aviso),
          P("Demonstrativos e DIPJ", "Passivos", "Possuem totais diferentes", Aviso)}},
        {"DIPJ zerada antes de 2014", mais(mudaAno(2012), {conta("18.", "0"), conta("19.", "0")}),
         {P("Espelho da DIPJ", "Ativo", "Não informado", Aviso), P("Espelho da DIPJ", "Passivo", "Não informado", Aviso)}},
        {"DIPJ igual ao balanço", mais(mudaAno(2012), {conta("18.", "1850000"), conta("19.", "1850000")}), {}},
        {"DIPJ ignorada desde 2014", {conta("18.", "0"), conta("19.", "5"), U("DadosCadastrais", "TemDirf = 0")}, {}},
        {"DIRF antes de 2014", mais(mudaAno(2013), {U("DadosCadastrais", "TemDirf = 0")}),
         {P("Espelho da DIPJ/DIRF", "Apresenta a DIRF", "Não Informado", Erro)}},
        {"destinação zero sem apuração", {conta("11.99", "0")}, {P("Demon. Valor Adic.", "Destinação", "Não informada", Aviso)}},
        {"destinação sem apuração não compara", {conta("11.99", "10")}, {}},
        {"apuração e destinação diferentes", {conta("10.99", "100"), conta("11.99", "200")},
         {P("Demon. Valor Adic.", "Apuração e Destinação", "Possuem totais diferentes", Erro)}},
        {"apuração zero", {conta("10.99", "0")}, {P("Demon. Valor Adic.", "Apuração", "Não informado", Aviso)}},
    });
}

TEST_F(RegrasTest, SaldoInicialENotasExplicativas)
{
    rodaCasos({
        {"saldo inicial difere do final anterior", mais(anterior("400"), {conta("06.01.01.01", "500")}),
         {P("Demonstrativos Financeiros", "Mutações do Patrimônio", "Saldo Inicial difere Saldo Final Anterior", Aviso)}},
        {"saldo inicial igual ao final anterior", mais(anterior("500"), {conta("06.01.01.01", "500")}), {}},
        {"sem PC anterior", {conta("06.01.01.01", "500")}, {}},
        {"nota que soma o valor", {contaComNota("01.01.99.", "12", "Caixa|600#Banco|400#")}, {}},
        {"nota que não soma o valor", {contaComNota("01.01.99.", "12", "Caixa|600#resto")},
         {P("Demonstrativos", "ATIVO", "Detalhar Outros Ativos Circulantes", Erro)}},
        {"percentual de exatamente 10", {contaComNota("01.01.99.", "10", "")},
         {P("Demonstrativos", "ATIVO", "Detalhar Outros Ativos Circulantes", Erro)}},
        {"percentual de 9.99", {contaComNota("01.01.99.", "9.99", "")}, {}},
        {"plano sem exigência de nota", {U("ContasDemonstrativos", "Perc = 50")}, {}},
        {"valores em reais com vírgula", {contaComNota("01.01.99.", "12", "Caixa|999,99#Banco|0,01#")}, {}},
        {"em 2014 só despesas", mais(mudaAno(2014), {contaComNota("01.01.99.", "12", ""), contaComNota("04.01.01.99", "12", "")}),
         {P("Demonstrativos", "DESPESAS", "Detalhar Outras Remunerações", Erro)}},
        {"antes de 2014 nenhuma", mais(mudaAno(2013), {contaComNota("04.01.01.99", "12", "")}), {}},
        {"valor da nota que não se lê: a conta é apontada e a verificação segue",
         {contaComNota("01.01.99.", "12", "Caixa|1.000,00#"), U("DadosBalanco", "CrNome = NULL")},
         {P("Demonstrativos", "Valor inválido na nota: 1.000,00", "Detalhar Outros Ativos Circulantes", Erro),
          P("Responsável/Contador", "Nome", "Não Informado", Erro)}},
    });
}

// Before 2009, with RecursosTotais = 1, a revenue of 434 000.00 passes and 434 000.01 is an Erro,
// so the limit is inclusive. From 2009 the size is not compared. Each size case keeps account 08.
// equal to revenue, so the revenue-over-sources rule stays quiet.
TEST_F(RegrasTest, ResultadoEPlanoAntigo)
{
    rodaCasos({
        {"receitas zero", {valorConta("03.", "0")}, {P("Balanço", "Receitas", "Não informadas", Aviso)}},
        {"despesas zero", {valorConta("04.", "0")}, {P("Balanço", "Despesas", "Não informadas", Aviso)}},
        {"superávit diferente da DIPJ", {conta("20.", "100")},
         {P("Demonstrativos e DIPJ", "Superávit ou déficit", "Possuem valores diferentes", Aviso)}},
        {"superávit diferente da DOAR", {conta("12.1.1.1", "100")},
         {P("Demonstrativos e DOAR", "Superávit ou déficit", "Possuem valores diferentes", Aviso)}},
        {"resultado do exercício ausente", {apagaConta("05.04.99")},
         {P("Balanço", "Superávit ou Déficit do exercício", "Não informado", Aviso)}},
        {"resultado negativo conta pelo valor absoluto", {valorConta("05.04.99", "-70000")}, {}},
        {"mutações antes de 2009", mais(mudaAno(2008), {valorConta("06.01.01.01", "0")}),
         {P("Balanço", "Mutações do Patrimônio", "Não informado", Aviso)}},
        {"ativo permanente sem composição", mais(mudaAno(2008), {conta("01.03.", "100"), conta("07.", "0")}),
         {P("Balanço", "Comp. Ativo Permanente", "Não informado", Aviso),
          P("Composição do Ativo Permanente", "Valor em Ativos e Composição", "Possuem valores diferentes", Aviso)}},
        {"DOAR zerada", mais(mudaAno(2008), {conta("12.1", "0"), conta("12.2", "0")}),
         {P("DOAR", "Origem dos recursos", "Não informado", Aviso), P("DOAR", "Aplicação dos recursos", "Não informado", Aviso)}},
        {"fontes de recursos zero", mais(mudaAno(2008), {conta("08.", "0")}),
         {P("Fontes de Recursos", "Valor total", "Não informado", Aviso),
          P("Receitas e Fonte Recursos", "Totais", "Receita maior que fonte de recursos", Aviso)}},
        {"plano antigo ignorado desde 2009", {conta("01.03.", "100"), conta("07.", "0"), conta("08.", "0")}, {}},
        {"porte: receita no limite", mais(mudaAno(2008), {U("DadosBalanco", "RecursosTotais = 1"), valorConta("03.", "434000.00"), conta("08.", "434000.00")}), {}},
        {"porte: receita acima do limite", mais(mudaAno(2008), {U("DadosBalanco", "RecursosTotais = 1"), valorConta("03.", "434000.01"), conta("08.", "434000.01")}),
         {P("Porte", "Recursos Totais", "Porte inferior ao informado", Erro)}},
        {"porte depois de 2008", {U("DadosBalanco", "RecursosTotais = 1"), valorConta("03.", "500000")}, {}},
    });
}

// An audit opinion in progress (ParecerAeAprovacao = 1) gives a "Sujeito a retificação" Aviso.
// With Auditoria = 0, the missing-audit Aviso is expected in its place. All three courts of
// account at 2 give "Não definido".
TEST_F(RegrasTest, ContadorPorteBalancoPareceresEAuditorias)
{
    // The notes' year is asked after 2016, size details from 2004 to 2008, and balance
    // registration, ECD PDFs, registry form and publication after 2020. NumeroEmpregadosFim = 7
    // exceeds the exercise's employees and is an Erro. From Versao '2016' the OCI opinion is asked
    // as a PDF, while '2015b' counts as earlier. An OciDenominacao of ' não PREVISTO no estatuto
    // ', with outer spaces and other capitals, makes the OCI opinion not required.
    rodaCasos({
        {"contador", {U("DadosBalanco", "CrCrc = NULL, CrUF = ''")},
         {P("Responsável/Contador", "CRC", "Não Informado", Erro), P("Responsável/Contador", "UF", "Não Informado", Erro)}},
        {"ano das notas depois de 2016", mais(mudaAno(2021), {U("DadosBalanco", "AnoNotasExpl = 0")}),
         {P("Notas Explicativas", "Ano", "Não Informado", Erro)}},
        {"dados do porte de 2004 a 2008", mais(mudaAno(2005), {U("DadosBalanco", "RegimeContabil = NULL, NumeroEmpregadosFim = NULL")}),
         {P("Informações do Porte", "Regime Contábil", "Não Informado", Aviso),
          P("Informações do Porte", "No. Empreg. 31/12", "Não Informado", Erro)}},
        {"empregados no fim maior", {U("DadosBalanco", "NumeroEmpregadosFim = 7")},
         {P("Empregabilidade", "No. Empreg. 31/12 maior que Empreg. Exerc.", "Incompatibilidade", Erro)}},
        {"registro do balanço depois de 2020", mais(mudaAno(2021), {U("DadosBalanco", "DataRegistroBalanco = NULL, DrePdf = NULL, ReciboPdf = NULL")}),
         {P("Informações do Balanço", "Data do Registro do Balanço", "Não Informada", Aviso),
          P("Informações do Balanço", "DRE ECD pdf", "Não Informado", Erro),
          P("Informações do Balanço", "Recibo ECD pdf", "Não Informado", Erro)}},
        {"forma de registro e publicação", mais(mudaAno(2021), {U("DadosBalanco", "FormaRegistro = NULL, EscrituracaoDigital = NULL, PublicouBalanco = 0")}),
         {P("Informações do Balanço", "Forma Registro Cartorio", "Não Informado", Erro),
          P("Informações do Balanço", "Transmissão ECD", "Não Informado", Erro),
          P("Informações do Balanço", "Publicou o balanço", "Não Informado", Aviso)}},
        {"registro do balanço antes de 2021", {U("DadosBalanco", "FormaRegistro = NULL, PublicouBalanco = 0")}, {}},
        {"parecer do controle interno antes da versão 2016", {U("DadosBalanco", "ParecerOciAprovacao = 1")},
         {P("Pareceres", "Parecer Órgão Contr Interno", "Não Informado", Erro)}},
        {"transcrição do parecer do controle interno", {U("DadosBalanco", "ParecerOci = 'ok'")},
         {P("Pareceres", "Transcrição do Parecer OCI", "Não Informado", Erro)}},
        {"controle interno não previsto", {U("DadosBalanco", "ParecerOciAprovacao = 1"), U("DadosOrgaosGestao", "OciDenominacao = ' não PREVISTO no estatuto '")}, {}},
        {"versão 2016: parecer em pdf", {U("Prestacoes", "Versao = '2016'"), U("DadosBalanco", "ParecerOciPdf = NULL, ParecerOciAprovacao = 0")},
         {P("Pareceres", "Parecer Órgão Contr Interno", "Não Informado", Erro)}},
        {"versão 2015b é anterior", {U("Prestacoes", "Versao = '2015b'"), U("DadosBalanco", "ParecerOciPdf = NULL, ParecerAePdf = NULL")}, {}},
        {"auditoria em tramitação", {U("DadosBalanco", "ParecerAeAprovacao = 1")},
         {P("Pareceres", "Parecer Auditoria Externa - em Tramitação", "Sujeito a retificação", Aviso)}},
        {"auditoria sem aprovação", {U("DadosBalanco", "ParecerAeAprovacao = NULL")},
         {P("Pareceres", "Parecer Auditoria Externa", "Não Informado", Aviso)}},
        {"versão 2020: auditoria em pdf", {U("Prestacoes", "Versao = '2020'"), U("DadosBalanco", "ParecerAePdf = NULL")},
         {P("Pareceres", "Parecer Auditoria Externa", "Não Informado", Aviso)}},
        {"parecer do órgão superior", {U("DadosBalanco", "ParecerOsPdf = NULL")},
         {P("Pareceres", "Parecer do Órgão Superior", "Não Informado", Aviso)}},
        {"sem auditoria externa", {U("DadosOutros", "Auditoria = 0"), U("DadosBalanco", "ParecerAeAprovacao = 1")},
         {P("Auditorias", "Verificação por Auditor Externo", "Não Informada", Aviso)}},
        {"auditor incompleto", {U("DadosOutros", "AuditoriaUF = '', AuditoriaCvm = 0")},
         {P("Auditorias", "UF", "Não Informado", Erro), P("Auditorias", "Registro na CVM", "Não Informado", Erro)}},
        {"tribunal de contas sem órgão", {U("DadosOutros", "AuditoriaTcUniao = 2, AuditoriaTcEstado = 2, AuditoriaTcMunicipio = 2")},
         {P("Auditorias", "Orgão Tribunal de Contas", "Não definido", Erro)}},
        {"tribunal de contas sem resposta", {U("DadosOutros", "AuditoriaTc = NULL")},
         {P("Auditorias", "Verificação pelo Tribunal de Contas", "Não Informada", Aviso)}},
    });
}
