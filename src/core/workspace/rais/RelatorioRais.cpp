// The RAIS report (see RelatorioRais.h).
#include "workspace/rais/RelatorioRais.h"

#include "data/dataset/FormatoCampo.h"
#include "workspace/rais/DeclaracoesRais.h"
#include "workspace/rais/TextosRais.h"
#include "workspace/rais/VisaoRais.h"

#include <QDate>

namespace kovan::rais {

namespace {

// Index 0 is January, the same order as colunasMeses(). blocoEmpregado pairs this array and that
// list by index, so the two must stay in step.
const char *const kMeses[] = {"Janeiro", "Fevereiro", "Março",    "Abril",    "Maio",     "Junho",
                              "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};

QString esc(const QString &t) { return t.toHtmlEscaped(); }

QString valorMonetario(const QVariant &v)
{
    // A null or invalid amount gives an empty string, which celula prints as a blank cell. Any
    // stored number, including 0, is formatted with the amount mask the salary view also uses.
    return v.isNull() || !v.isValid() ? QString() : formataNumero(v.toDouble(), QStringLiteral("0.00,"));
}

// A caption over its value, in one cell.
QString celula(const char *rotulo, const QString &valor, int colunas = 1, bool direita = false)
{
    // Both the caption and the value are HTML-escaped. An empty value becomes &nbsp;, so the line
    // under the caption never collapses and every cell in the row keeps the same two-line shape.
    return QStringLiteral("<td colspan='%1'%2><span style='font-size:6.5pt; color:#404040'>%3</span><br>%4</td>")
        .arg(colunas)
        .arg(direita ? QStringLiteral(" align='right'") : QString())
        .arg(esc(QString::fromUtf8(rotulo)), esc(valor).isEmpty() ? QStringLiteral("&nbsp;") : esc(valor));
}

QString blocoEmpregado(const db::Row &e)
{
    // Passing the field name lets textoCampoRais choose the mask or code text, such as CPF dots or
    // the schooling text. Other fields print through textoValor.
    auto campo = [&e](const char *c) { return textoCampoRais(QString::fromLatin1(c), e.value(QString::fromLatin1(c))); };
    QString h = QStringLiteral("<table width='100%' border='1' cellspacing='0' cellpadding='2' "
                               "style='border-color:#000000; border-style:solid; margin-top:4px'>");
    // The first row spans 3+1+1+1 = 6 columns and the second has six single cells. This matches
    // the colspan 6 of the "Remuneração" row, so any new cell must keep each row at six.
    h += QStringLiteral("<tr>") + celula("Nome do empregado", campo("NOMEEMPREGADO"), 3) +
         celula("Cód. PIS/PASEP", campo("PISPASEP"), 1) + celula("Data nasc.", campo("DATANASCIMENTO"), 1) +
         celula("Data admissão", campo("DATAADMISSAO"), 1) + QStringLiteral("</tr>");
    h += QStringLiteral("<tr>") + celula("Sexo", campo("SEXO"), 1) + celula("CPF", campo("CPF"), 1) +
         celula("Tipo sal. contratual", campo("TSCONTR"), 1) + celula("Horas", campo("HORAS"), 1) +
         celula("Ocupação (CBO)", campo("CARGO"), 1) + celula("Grau Instr", campo("GRAUINSTRUCAO"), 1) +
         QStringLiteral("</tr>");
    h += QStringLiteral("<tr><td colspan='6'><b>Remuneração</b></td></tr>");
    // The year is split into two rows of six: metade 0 gives m = 0..5 (Janeiro to Junho), and
    // metade 1 gives m = 6..11 (Julho to Dezembro).
    for (int metade = 0; metade < 2; ++metade) {
        h += QStringLiteral("<tr>");
        for (int m = 6 * metade; m < 6 * metade + 6; ++m)
            h += celula(kMeses[m], valorMonetario(e.value(colunasMeses().at(m))), 1, true);
        h += QStringLiteral("</tr>");
    }
    // Five empty columns push the contractual salary into the sixth column, right-aligned like the
    // monthly amounts above it.
    h += QStringLiteral("<tr><td colspan='5'></td>") +
         celula("Salário contratual", valorMonetario(e.value(QStringLiteral("SALCONTRATUAL"))), 1, true) +
         QStringLiteral("</tr></table>");
    return h;
}

}  // namespace

std::vector<DeclaracaoRelatorio> leDeclaracoes(db::Attachment &att, int idPrestacao)
{
    std::vector<DeclaracaoRelatorio> r;
    // Runs one employee query per declaration, bound with that declaration's CNPJ and PREFIXO as
    // text. A PC with n declarations therefore costs n + 1 queries.
    for (const db::Row &d : att.query(sqlDeclaracoes(), {{QStringLiteral("IdPrestacao"), idPrestacao}})) {
        DeclaracaoRelatorio x;
        x.declaracao = d;
        x.empregados = att.query(sqlEmpregados(), {{QStringLiteral("IdPrestacao"), idPrestacao},
                                                   {QStringLiteral("CNPJ"), d.value(QStringLiteral("CNPJ")).toString()},
                                                   {QStringLiteral("Prefixo"), d.value(QStringLiteral("PREFIXO")).toString()}});
        r.push_back(std::move(x));
    }
    return r;
}

QString htmlDeclaracao(const DeclaracaoRelatorio &d, bool primeira)
{
    const db::Row &r = d.declaracao;
    // Every declaration except the first starts on a new page, so the report does not open with an
    // empty page.
    QString h = primeira ? QStringLiteral("<div>") : QStringLiteral("<div style='page-break-before:always'>");
    h += QStringLiteral("<p><b>Ano-Base</b> ") + esc(textoValor(r.value(QStringLiteral("ANOBASE")))) + QStringLiteral("</p>");
    h += QStringLiteral("<hr><p align='center'><b>Relatório completo da Instituição</b></p><hr>");
    h += QStringLiteral("<p><b>Vínculos</b></p>");
    // The name goes through the generic textoValor, while the CNPJ gets the "12.345.678/9012-34"
    // style mask from textoCnpj. Both are escaped before insertion.
    h += QStringLiteral("<p><b>Instituição</b> ") + esc(textoValor(r.value(QStringLiteral("RAZAOSOCIAL")))) +
         QStringLiteral("<br><b>Inscrição CGC/CNPJ/CEI</b> ") + esc(textoCnpj(r.value(QStringLiteral("CNPJ")))) +
         QStringLiteral("</p>");
    for (const db::Row &e : d.empregados)
        h += blocoEmpregado(e);
    return h + QStringLiteral("</div>");
}

DocumentoRelatorio documentoRais(db::Attachment &att, int idPrestacao, const QString &idUFEstado)
{
    DocumentoRelatorio doc;
    doc.titulo = QStringLiteral("RAIS - Relação Anual de Informações Sociais");
    doc.assunto = QStringLiteral("Relatório de vínculos da RAIS");
    doc.orientacao = OrientacaoPagina::Retrato;
    doc.papel = PapelRelatorio::A4;
    doc.margens = {6.35, 6.35, 6.35, 6.35};
    // Takes the configured state's standard header and then replaces only its title with the
    // report title.
    doc.cabecalho = cabecalhoPadrao(att, idUFEstado);
    doc.cabecalho.titulo = doc.titulo;
    // The footer date is the day the document is built, not any date stored with the declarations.
    doc.rodape = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    const std::vector<DeclaracaoRelatorio> declaracoes = leDeclaracoes(att, idPrestacao);
    // Only index 0 is marked as first, so page breaks fall between declarations. A PC without
    // declarations yields an empty body.
    for (size_t i = 0; i < declaracoes.size(); ++i)
        doc.corpoHtml += htmlDeclaracao(declaracoes[i], i == 0);
    return doc;
}

}  // namespace kovan::rais
