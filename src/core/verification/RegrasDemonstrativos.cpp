// Rule catalogue of the financial statements, reports and audits: balance
// sheet and statement totals, the tax-return mirror, the value-added
// statement, the explanatory notes, size, accountant, registration and
// publication of the balance, the opinions and the audits. Named functions
// for the opening balance against the previous year's PC and the accounts
// that require an explanatory note.
#include "verification/Catalogo.h"

#include "app/Texto.h"

namespace kovan::verificacao {

namespace {

// Builds, once, the catalogue of rules checked against a filing's financial statements, combining
// declarative entries with two hand-written rules. Each declarative entry joins conditions such as
// presente, contaZero and totaisDiferentes with a group, field, message and severity, and se nests
// entries under a shared condition such as a year range. The hand-written rules read the current
// account totals in Contexto::contas, the previous year's in Contexto::anterior and the statement
// rows in qDemonstrativosTodos, and record findings through Contexto::adiciona. The aliases below
// name the tables and account origins the entries refer to.
constexpr Fonte DC = &DadosTabelas::qDadosCadastrais;
constexpr Fonte DO = &DadosTabelas::qOutrosDados;
constexpr Fonte BAL = &DadosTabelas::qDadosBalanco;
constexpr Fonte OG = &DadosTabelas::qOrgaosGestao;
// Pc and Dipj select the origin of an account code in presente, contaZero and totaisDiferentes, so
// the same prefix can be read from either set of accounts.
constexpr auto Pc = OrigemContas::Pc;
constexpr auto Dipj = OrigemContas::Dipj;

// Severity labels passed as the last argument of every rule; binding them by reference to kErro
// and kAviso keeps one shared string for each.
const QString &Erro = kErro;
const QString &Aviso = kAviso;

// Step 4: the opening balance of equity against the closing balance of the previous year's PC.
void regraSaldoInicial(Contexto &x)
{
    // Nothing is compared when the previous year has no accounts or the current opening account is
    // absent; only the current account's presence is tested before the comparison.
    if (x.anterior.quantidade() < 1 || !x.contas.presente(QStringLiteral("06.01.01.01")))
        return;
    // The comparison is in whole cents, so 1500.00 against 1499.99 (150000 against 149999) still
    // raises the warning; only exact equality passes.
    if (x.contas.centavos(QStringLiteral("06.01.01.01")) != x.anterior.centavos(QStringLiteral("06.08.01.01")))
        x.adiciona(QStringLiteral("Demonstrativos Financeiros"), QStringLiteral("Mutações do Patrimônio"),
                   QStringLiteral("Saldo Inicial difere Saldo Final Anterior"), Aviso);
}

// Maps the two-digit prefix of an account code to the statement name used as the field of a note
// finding; 05, 06 and any other prefix give an empty string, so such findings carry an empty
// field.
QString nomeDemonstrativo(const QString &codigo)
{
    const QString p = codigo.left(2);
    if (p == QLatin1String("01")) return QStringLiteral("ATIVO");
    if (p == QLatin1String("02")) return QStringLiteral("PASSIVO");
    if (p == QLatin1String("03")) return QStringLiteral("RECEITAS");
    if (p == QLatin1String("04")) return QStringLiteral("DESPESAS");
    if (p == QLatin1String("07")) return QStringLiteral("COMP.AN.ATIVO N CIRC");
    if (p == QLatin1String("08")) return QStringLiteral("FONTE RECURSOS");
    return QString();
}

// Step 5: accounts of 10% or more whose plan asks for a note must be detailed by it.
void regraNotasExplicativas(Contexto &x)
{
    // The table is used by reference, so the loop moves its own cursor and leaves it at the end.
    DataSet &ds = x.d.qDemonstrativosTodos;
    for (ds.primeiro(); !ds.eof(); ds.proximo()) {
        const QString codigo = textoCampo(ds.valor(QStringLiteral("IDCONTA")));
        // Years before 2014 never qualify, in 2014 only expense accounts (prefix 04) do, and from
        // 2015 any account does. Example: PERC 12.5, MULTIPLICADOR "5", year 2016, code 01.02
        // qualifies with field ATIVO; the same row in 2014 is skipped.
        const bool qualifica = ds.valor(QStringLiteral("PERC")).toDouble() >= 10.0 &&
                               textoCampo(ds.valor(QStringLiteral("MULTIPLICADOR"))) == QLatin1String("5") &&
                               (x.ano > 2014 || (x.ano == 2014 && codigo.startsWith(QLatin1String("04"))));
        if (!qualifica)
            continue;
        // SomaNotas totals the amounts written in the note text and puts in invalido any part it
        // could not read.
        const SomaNota nota = SomaNotas(textoCampo(ds.valor(QStringLiteral("NOTAEXPLICATIVA"))));
        // In 2014 only 04 accounts reach this point, so the fixed DESPESAS equals what
        // nomeDemonstrativo would return for them.
        const QString campo = x.ano == 2014 ? QStringLiteral("DESPESAS") : nomeDemonstrativo(codigo);
        const QString mensagem = QStringLiteral("Detalhar ") + textoCampo(ds.valor(QStringLiteral("NOMECONTA")));
        if (!nota.invalido.isEmpty()) {
            // An amount that does not read: this account is reported, the run goes on.
            x.adiciona(QStringLiteral("Demonstrativos"), QStringLiteral("Valor inválido na nota: ") + nota.invalido,
                       mensagem, Erro);
            continue;
        }
        // Both sides are turned into cents before comparing; a note totalling 980.00 against a
        // VALOR of 1000.00 reports the account under its statement name.
        if (centavos(nota.soma) != centavos(ds.valor(QStringLiteral("VALOR")).toDouble()))
            x.adiciona(QStringLiteral("Demonstrativos"), campo, mensagem, Erro);
    }
}

// Step 7g: revenue greater than the sources of funds.
Cond receitaMaiorQueFontes()
{
    // Fires only for nonzero revenue above the sources: r 500 against f 400 fires, while r 0 never
    // fires, even when the sources are negative.
    return quando([](const Contexto &c) {
        const qint64 r = c.contas.centavos(QStringLiteral("03.")), f = c.contas.centavos(QStringLiteral("08."));
        return r != 0 && r > f;
    });
}

// Step 7e: both present and different amounts.
Cond valoresDiferentes(const char *a, const char *b)
{
    // Keys are converted once, when the rule is built, and captured by value in the lambda.
    // Presence of the two accounts is not tested here; the catalogue pairs this condition with
    // presente on both codes.
    const QString ka = QString::fromLatin1(a), kb = QString::fromLatin1(b);
    return quando([=](const Contexto &c) { return c.contas.centavos(ka) != c.contas.centavos(kb); });
}

// Step 14: skipped when the internal control body is not provided for by the statute.
Cond controleInternoPrevisto()
{
    return quando([](const Contexto &c) {
        // The value is trimmed and upper-cased before comparing, so " não previsto no estatuto "
        // also skips the step, while an empty denomination keeps it.
        return Apara(textoCampo(c.v(OG, "OCIDENOMINACAO"))).toUpper() != QStringLiteral("NÃO PREVISTO NO ESTATUTO");
    });
}

// Step 12: employees at the end of the year above those of the year.
Cond empregadosFimMaior()
{
    return quando([](const Contexto &c) {
        // Both counts go through inteiro, so 12 at year end against 10 during the year is flagged,
        // while equal counts pass.
        return inteiro(c.v(BAL, "NUMEROEMPREGADOSFIM")) > inteiro(c.v(BAL, "NUMEROEMPREGADOS"));
    });
}

}  // namespace

// Entries are listed in step order, numbered by the comments inside; steps 4 and 5 are the two
// hand-written functions above.
const Catalogo &catalogoDemonstrativos()
{
    // Built on the first call and kept as a function-local static; C++ runs that first
    // initialisation only once, even when callers arrive at the same time. A se applies its
    // condition to every entry it encloses: section 2 applies only before 2014, section 7 only
    // before 2009, section 13 only after 2020, and the digital-bookkeeping PDF checks only when
    // ESCRITURACAODIGITAL reads "1". Steps 14 and 15 choose between transcribed opinions and PDF
    // files through versaoAntes2016.
    static const Catalogo c = {
        // 1. Balance sheet totals
        se(presente("01."), {
            regra(contaZero("01."), "Balanço", "Ativo", "Não informado", Erro),
            regra(contaZero("02."), "Balanço", "Passivo", "Não informado", Erro),
            regra(presente("02.") && totaisDiferentes("01.", Pc, "02.", Pc), "Balanço", "Ativo e Passivo", "Possuem totais diferentes", Erro),
        }),
        // 2. DIPJ mirror, year before 2014
        se(anoAntes(2014), {
            se(presente("18.", Dipj), {
                regra(contaZero("18.", Dipj), "Espelho da DIPJ", "Ativo", "Não informado", Aviso),
                regra(contaZero("19.", Dipj), "Espelho da DIPJ", "Passivo", "Não informado", Aviso),
                regra(presente("19.", Dipj) && totaisDiferentes("18.", Dipj, "19.", Dipj), "Espelho da DIPJ", "Ativo e Passivo", "Possuem totais diferentes", Erro),
                regra(totaisDiferentes("18.", Dipj, "01.", Pc), "Demonstrativos e DIPJ", "Ativos", "Possuem totais diferentes", Aviso),
                regra(totaisDiferentes("19.", Dipj, "02.", Pc), "Demonstrativos e DIPJ", "Passivos", "Possuem totais diferentes", Aviso),
            }),
            regra(semResposta(DC, "TEMDIRF"), "Espelho da DIPJ/DIRF", "Apresenta a DIRF", "Não Informado", Erro),
        }),
        // 3. Value-added statement
        regra(contaZero("10.99"), "Demon. Valor Adic.", "Apuração", "Não informado", Aviso),
        regra(contaZero("11.99"), "Demon. Valor Adic.", "Destinação", "Não informada", Aviso),
        regra(presente("11.99") && totaisDiferentes("11.99", Pc, "10.99", Pc), "Demon. Valor Adic.", "Apuração e Destinação", "Possuem totais diferentes", Erro),
        // 4. Opening balance of equity
        funcao(regraSaldoInicial),
        // 5. Accounts that require an explanatory note
        funcao(regraNotasExplicativas),
        // 6. Revenue, expense and surplus totals
        regra(contaZero("03."), "Balanço", "Receitas", "Não informadas", Aviso),
        regra(contaZero("04."), "Balanço", "Despesas", "Não informadas", Aviso),
        regra(presente("05.04.99") && presente("20.", Dipj) && totaisDiferentes("20.", Dipj, "05.04.99", Pc), "Demonstrativos e DIPJ", "Superávit ou déficit", "Possuem valores diferentes", Aviso),
        regra(presente("05.04.99") && presente("12.1.1.1") && totaisDiferentes("12.1.1.1", Pc, "05.04.99", Pc), "Demonstrativos e DOAR", "Superávit ou déficit", "Possuem valores diferentes", Aviso),
        regra(somaAbsolutaZero({"05.01.01", "05.01.02.02", "05.01.03.02", "05.01.99", "05.02.01.02", "05.02.99",
                                "05.03.01.02", "05.03.02.02", "05.03.03.02", "05.03.04.02", "05.03.05.01",
                                "05.03.06.02", "05.03.99", "05.04.01.02", "05.04.02.01", "05.04.03.", "05.04.04.",
                                "05.04.05.", "05.04.06.", "05.04.99"}),
              "Balanço", "Superávit ou Déficit do exercício", "Não informado", Aviso),
        // 7. Statements of the old chart, year before 2009
        se(anoAntes(2009), {
            regra(somaAbsolutaZero({"06.01.01.01", "06.02.01.01", "06.03.01.01", "06.04.01.01", "06.05.01.01",
                                    "06.05.01.02", "06.05.01.03", "06.06.01.01", "06.06.01.02", "06.06.01.03",
                                    "06.06.01.04", "06.07.01.01", "06.08.01.01"}),
                  "Balanço", "Mutações do Patrimônio", "Não informado", Aviso),
            regra(presente("01.03.") && !contaZero("01.03.") && contaZero("07."), "Balanço", "Comp. Ativo Permanente", "Não informado", Aviso),
            regra(contaZero("12.1"), "DOAR", "Origem dos recursos", "Não informado", Aviso),
            regra(contaZero("12.2"), "DOAR", "Aplicação dos recursos", "Não informado", Aviso),
            regra(presente("01.03.") && presente("07.") && valoresDiferentes("01.03.", "07."), "Composição do Ativo Permanente", "Valor em Ativos e Composição", "Possuem valores diferentes", Aviso),
            regra(contaZero("08."), "Fontes de Recursos", "Valor total", "Não informado", Aviso),
            regra(presente("08.") && presente("03.") && receitaMaiorQueFontes(), "Receitas e Fonte Recursos", "Totais", "Receita maior que fonte de recursos", Aviso),
        }),
        // 8. Size against the declared range, years 2004 to 2008
        regra(anoEntre(2004, 2008) && igual(BAL, "RECURSOSTOTAIS", 1) &&
                  (centavosMaiorQue("03.", 43400000) || centavosMaiorQue("08.", 43400000)),
              "Porte", "Recursos Totais", "Porte inferior ao informado", Erro),
        // 9. Accountant
        regra(curto(BAL, "CRNOME", 3), "Responsável/Contador", "Nome", "Não Informado", Erro),
        regra(curto(BAL, "CRCPF", 3), "Responsável/Contador", "CPF", "Não Informado", Erro),
        regra(curto(BAL, "CRCRC", 3), "Responsável/Contador", "CRC", "Não Informado", Erro),
        regra(comprimentoZero(BAL, "CRUF"), "Responsável/Contador", "UF", "Não Informado", Erro),
        // 10. Year of the explanatory notes
        regra(anoApos(2016) && semResposta(BAL, "ANONOTASEXPL"), "Notas Explicativas", "Ano", "Não Informado", Erro),
        // 11. Size data, years 2004 to 2008
        se(anoEntre(2004, 2008), {
            regra(vazio(BAL, "RECURSOSTOTAIS"), "Informações do Porte", "Recursos totais", "Não Informado", Erro),
            regra(vazio(BAL, "REGIMECONTABIL"), "Informações do Porte", "Regime Contábil", "Não Informado", Aviso),
            regra(vazio(BAL, "NUMEROEMPREGADOS"), "Informações do Porte", "No. Empreg. Exerc.", "Não Informado", Erro),
            regra(vazio(BAL, "NUMEROEMPREGADOSFIM"), "Informações do Porte", "No. Empreg. 31/12", "Não Informado", Erro),
        }),
        // 12. Employees
        regra(empregadosFimMaior(), "Empregabilidade", "No. Empreg. 31/12 maior que Empreg. Exerc.", "Incompatibilidade", Erro),
        // 13. Balance registration and opinions as files, year after 2020
        se(anoApos(2020), {
            regra(igual(DO, "AUDITORIA", 1) && vazio(BAL, "PARECERAEPDF"), "Pareceres", "Parecer Auditoria Externa", "Não Informado", Aviso),
            regra(igual(DO, "AUDITORIA", 1) && maior(BAL, "PARECEROSAPROVACAO", 1) && vazio(BAL, "PARECEROSPDF"), "Pareceres", "Parecer do Órgão Superior", "Não Informado", Aviso),
            regra(comprimentoZero(BAL, "FORMAREGISTRO"), "Informações do Balanço", "Forma Registro Cartorio", "Não Informado", Erro),
            regra(texto(BAL, "FORMAREGISTRO", "1", false) && comprimentoZero(BAL, "NUMEROREGISTRODIARIO"), "Informações do Balanço", "Número do Registro do Diário", "Não Informado", Aviso),
            regra(texto(BAL, "FORMAREGISTRO", "1", false) && comprimentoZero(BAL, "CARTORIOREGISTROBALANCO"), "Informações do Balanço", "Nome do Cartório do Registro do Diário", "Não Informado", Aviso),
            regra(texto(BAL, "FORMAREGISTRO", "1", false) && curto(BAL, "DATAREGISTROBALANCO", 3), "Informações do Balanço", "Data do Registro do Balanço", "Não Informada", Aviso),
            regra(comprimentoZero(BAL, "ESCRITURACAODIGITAL"), "Informações do Balanço", "Transmissão ECD", "Não Informado", Erro),
            se(texto(BAL, "ESCRITURACAODIGITAL", "1", true), {
                regra(vazio(BAL, "BALANCOPDF"), "Informações do Balanço", "Balanço ECD pdf", "Não Informado", Erro),
                regra(vazio(BAL, "DREPDF"), "Informações do Balanço", "DRE ECD pdf", "Não Informado", Erro),
                regra(vazio(BAL, "RECIBOPDF"), "Informações do Balanço", "Recibo ECD pdf", "Não Informado", Erro),
                regra(vazio(BAL, "LIVROENCERRAPDF"), "Informações do Balanço", "Livro Enc. pdf", "Não Informado", Erro),
                regra(vazio(BAL, "LIVROABERTURAPDF"), "Informações do Balanço", "Livro Abert. pdf", "Não Informado", Erro),
            }),
            regra(semResposta(BAL, "PUBLICOUBALANCO"), "Informações do Balanço", "Publicou o balanço", "Não Informado", Aviso),
        }),
        // 14. Opinion of the internal control body
        se(controleInternoPrevisto(), {
            se(versaoAntes2016(), {
                regra(menor(BAL, "PARECEROCIAPROVACAO", 2), "Pareceres", "Parecer Órgão Contr Interno", "Não Informado", Erro),
                regra(maior(BAL, "PARECEROCIAPROVACAO", 1) && curto(BAL, "PARECEROCI", 5), "Pareceres", "Transcrição do Parecer OCI", "Não Informado", Erro),
            }),
            regra(!versaoAntes2016() && vazio(BAL, "PARECEROCIPDF"), "Pareceres", "Parecer Órgão Contr Interno", "Não Informado", Erro),
        }),
        // 15. Opinion of the external auditor
        se(igual(DO, "AUDITORIA", 1), {
            se(versaoAntes2016(), {
                regra(vazio(BAL, "PARECERAEAPROVACAO"), "Pareceres", "Parecer Auditoria Externa", "Não Informado", Aviso),
                regra(igual(BAL, "PARECERAEAPROVACAO", 1), "Pareceres", "Parecer Auditoria Externa - em Tramitação", "Sujeito a retificação", Aviso),
                regra(maior(BAL, "PARECERAEAPROVACAO", 1) && curto(BAL, "PARECERAE", 5), "Pareceres", "Transcrição do Parecer AE", "Não Informado", Aviso),
            }),
            regra(!versaoAntes2016() && vazio(BAL, "PARECERAEPDF"), "Pareceres", "Parecer Auditoria Externa", "Não Informado", Aviso),
        }),
        // 16. Opinion of the superior body
        regra(igual(DO, "AUDITORIA", 1) && versaoAntes2016() && maior(BAL, "PARECEROSAPROVACAO", 1) && vazio(BAL, "PARECEROSPDF"),
              "Pareceres", "Parecer do Órgão Superior", "Não Informado", Aviso),
        // 17. Audits
        regra(semResposta(DO, "AUDITORIA"), "Auditorias", "Verificação por Auditor Externo", "Não Informada", Aviso),
        se(igual(DO, "AUDITORIA", 1), {
            regra(curto(DO, "AUDITORIANOME", 3), "Auditorias", "Nome", "Não Informado", Erro),
            regra(curto(DO, "AUDITORIALOGRADOURO", 3), "Auditorias", "Logradouro", "Não Informado", Erro),
            regra(comprimentoZero(DO, "AUDITORIAUF"), "Auditorias", "UF", "Não Informado", Erro),
            regra(curto(DO, "AUDITORIAMUNICIPIO", 3), "Auditorias", "Município", "Não Informado", Erro),
            regra(curto(DO, "AUDITORIACEP", 3), "Auditorias", "CEP", "Não Informado", Erro),
            regra(semResposta(DO, "AUDITORIACVM"), "Auditorias", "Registro na CVM", "Não Informado", Erro),
        }),
        regra(semResposta(DO, "AUDITORIATC"), "Auditorias", "Verificação pelo Tribunal de Contas", "Não Informada", Aviso),
        regra(igual(DO, "AUDITORIATC", 1) && igual(DO, "AUDITORIATCMUNICIPIO", 2) && igual(DO, "AUDITORIATCESTADO", 2) &&
                  igual(DO, "AUDITORIATCUNIAO", 2),
              "Auditorias", "Orgão Tribunal de Contas", "Não definido", Erro),
    };
    // Every call returns the same instance, so callers may keep the reference.
    return c;
}

}  // namespace kovan::verificacao
