// The main window's data commands (see ComandosDados.h).
#include "shell/ComandosDados.h"

#include "app/Interacao.h"
#include "data/Database.h"
#include "data/instituicoes/DadosInstituicoes.h"
#include "queries/MontaSelecao.h"

namespace kovan::gui {

namespace {

// Holds data commands that the main window runs without a window of their own. kIndicadores is the
// fixed indicator plan. scriptIndicadores turns it into one DELETE followed by one INSERT per row,
// keeping the table's order, and insereIndicadores executes those statements one by one.
// organizaPrestacoes walks every listed institution, opening its PC list under the progress
// window, and stops when a stop is requested. corrigeContaAmortizacao is a single UPDATE that
// always writes the same value, so repeating it changes nothing further.
struct Indicador {
    const char *idConta, *nomeConta, *expressao;
    int multiplicador;
};
// The table has 41 rows, so the script has 42 statements. Rows with an empty expression carry
// multiplier 0 or 1, and rows with a formula carry 4.
const Indicador kIndicadores[] = {
    {"1.", "Análise das Atividades Institucionais - em %", "", 0},
    {"5.1.23", "Liquidez Geral", "([01.01.]+[01.03.01.01.])/([02.01.]+[02.02.])", 4},
    {"1.1.4", "Margem Líquida", "([05.04.99]/[03.])*100", 4},
    {"2.", "Análise das Despesas Institucionais", "", 0},
    {"2.1", "Pessoal (PE) - em %", "", 1},
    {"2.1.1", "PE sobre Custos e Despesas Operacionais", "([04.01.]/([04.]-[04.09.]-[04.091.]-[04.10]))*100", 4},
    {"2.1.2", "PE sobre Receitas Operacionais", "([04.01.]/[03.01.])*100", 4},
    {"2.2", "Serviços de Terceiros (ST) - em %", "", 1},
    {"2.2.1", "ST sobre Custos e Despesas Operacionais", "([04.02.]/([04.]-[04.09.]-[04.091.]-[04.10]))*100", 4},
    {"2.2.2", "ST sobre Receitas Operacionais", "([04.02.]/[03.01.])*100", 4},
    {"2.2.3", "ST sobre Despesas com Pessoal", "([04.02.]/[04.01.])*100", 4},
    {"2.3", "Administrativas (AD) - em %", "", 1},
    {"2.3.1", "AD sobre Custos e Despesas Operacionais", "([04.04.]/([04.]-[04.09.]-[04.091.]-[04.10]))*100", 4},
    {"2.3.2", "AD sobre Receitas Operacionais", "([04.04.]/[03.01.])*100", 4},
    {"5.1.01", "Liquidez Corrente", "([01.01.]/[02.01.])", 4},
    {"4.", "Análise da Rentabilidade - Tradicional - em%", "", 0},
    {"4.1.1", "Retorno sobre Ativos Totais", "([05.04.99]/[01.])*100", 4},
    {"4.1.5", "Retorno sobre Receitas Totais", "([05.04.99]/[03.])*100", 4},
    {"5.", "Índices", "", 0},
    {"5.1", "Índices de Liquidez", "", 1},
    {"5.2", "Índices de Endividamento - em %", "", 1},
    {"5.2.1", "Índice de Endividamento Geral", "(([02.01.]+[02.02.])/[01.])*100", 4},
    {"5.2.2", "Índice de Endividamento do Patrim. Líquido", "(([02.01.]+[02.02.])/[02.04.])*100", 4},
    {"5.3", "índices de Imobilização - em %", "", 1},
    {"5.3.1", "Índice de Imobilização do Ativo", "(([01.03.]+[01.04.]+[01.06.])/[01.])*100", 4},
    {"5.3.3", "Índice de Imobilização do Patrimônio Líquido", "(([01.03.]+[01.04.]+[01.06.])/[02.04.])*100", 4},
    {"6.", "Estrutura de Capitais - em % sobre o total do AT ou PA", "", 0},
    {"6.1.1", "Ativo Circulante/Ativo Total", "([01.01.]/[01.])*100", 4},
    {"6.1.2", "Outros Ativos/Ativo Total", "(([01.01.99.]+[01.06.01.05.]+[01.06.01.07.]+[01.03.10.])/[01.])*100", 4},
    {"6.1.3", "Patrimônio Líquido/Passivo Total", "([02.04.]/[02.])*100", 4},
    {"6.1.4", "Outros Passivos/Passivo Total", "(([02.01.]+[02.02.]+[02.03.])/[02.])*100", 4},
    {"7.", "Origem e Estrutura dos Recursos - em % sobre o total", "", 0},
    {"7.1.1", "De origem governamental", "([08.01.]/[08.])*100", 4},
    {"7.1.2", "De doações e patrocínios privados", "([08.02.]/[08.])*100", 4},
    {"7.1.3", "De instituidores ou mantenedores", "([08.03]/[08.])*100", 4},
    {"7.1.4", "De geração própria de recursos", "([08.04.]/[08.])*100", 4},
    {"7.1.5", "De origem estrangeira", "([08.05.]/[08.])*100", 4},
    {"7.1.6", "De associações ou congregações religiosas", "([08.06.]/[08.])*100", 4},
    {"7.1.7", "De empréstimos ou financiamentos", "([08.061]/[08.])*100", 4},
    {"7.1.8", "Outras fontes de recursos", "([08.07.]/[08.])*100", 4},
    {"5.2.3", "Índice de Endividamento a Curto Prazo", "[02.01.]/([02.01.]+[02.02.]+[02.04.])*100", 4},
};

}  // namespace

void organizaPrestacoes(DadosInstituicoes &dados)
{
    DataSet &q = dados.qInstituicoes;
    if (!q.ativo())
        dados.abreInstituicoes();
    Interacao &ui = interacao();
    // The stop flag is cleared first, so a stop requested during an earlier run does not end this
    // loop at once.
    limpaParada();
    ui.mostraAguarde();
    // The progress maximum equals the row count, and each row advances the bar by one, so a run
    // that is not stopped ends exactly full.
    ui.maximoAguarde(q.quantidade());
    for (int l = 0; l < q.quantidade() && !paradaSolicitada(); ++l) {
        try {
            q.vaiPara(l);
            dados.abrePrestacoes();
        } catch (const std::exception &) {
            // one institution's failure does not stop the others
        }
        // The bar advances even when the row failed, so failed rows still count toward the
        // maximum.
        ui.avanca(1);
        // Events are processed each turn so the window repaints and a stop request can reach
        // paradaSolicitada before the next row.
        ui.processaEventos();
    }
    // An empty list is left as it is; otherwise the cursor returns to the first row.
    if (!q.vazio())
        q.primeiro();
    ui.fechaAguarde();
}

void corrigeContaAmortizacao(db::Attachment &att)
{
    // Only the row with idconta '01.06.02' is touched.
    att.execute(QStringLiteral("update planodemonstrativos set sequencia='01.04.01.012' where idconta='01.06.02'"));
}

QStringList scriptIndicadores()
{
    // Dialect 1: string literals between double quotes.
    QStringList r{QStringLiteral("DELETE FROM PLANOINDICADORES;")};
    // Every text field is passed through literalSql with the double quote as delimiter, and the
    // multiplier is written as a bare number.
    for (const Indicador &i : kIndicadores)
        r << QStringLiteral("INSERT INTO PLANOINDICADORES (IDCONTA, NOMECONTA, EXPRESSAO, MULTIPLICADOR) VALUES (%1, %2, %3, %4);")
                 .arg(literalSql(QString::fromUtf8(i.idConta), QLatin1Char('"')),
                      literalSql(QString::fromUtf8(i.nomeConta), QLatin1Char('"')),
                      literalSql(QString::fromUtf8(i.expressao), QLatin1Char('"')), QString::number(i.multiplicador));
    return r;
}

void insereIndicadores(db::Attachment &att)
{
    // Every statement commits on its own, as the script runs.
    for (QString sql : scriptIndicadores()) {
        // Drops the semicolon that ends each scripted statement, so each one is executed without
        // it.
        sql.chop(1);
        att.execute(sql);
    }
}

}  // namespace kovan::gui
