// Indicator printouts (see RelatorioIndicadores.h).
#include "finance/RelatorioIndicadores.h"

#include "data/dataset/FormatoCampo.h"

namespace kovan {

namespace {

// An invalid or null value gives an empty cell, so a statistic that is not stored prints blank
// rather than as zero.
QString numero(const QVariant &v, const char *formato)
{
    if (!v.isValid() || v.isNull())
        return QString();
    return formataNumero(v.toDouble(), QString::fromLatin1(formato));
}

}  // namespace

TabelaRelatorio tabelaIndicadores(const std::vector<ValoresIndicador> &linhas)
{
    TabelaRelatorio t;
    const Qt::Alignment d = Qt::AlignRight;
    // The widths add up to 100: 34 + 8 + 8 + 6 + 5×8.8.
    t.colunas = {{QStringLiteral("Indicador"), 34, Qt::AlignLeft},
                 {QStringLiteral("Valor"), 8, d},
                 {QStringLiteral("Média"), 8, d},
                 {QStringLiteral("nº inf."), 6, d},
                 {QStringLiteral("1º decil"), 8.8, d},
                 {QStringLiteral("1º quartil"), 8.8, d},
                 {QStringLiteral("Mediana"), 8.8, d},
                 {QStringLiteral("3º quartil"), 8.8, d},
                 {QStringLiteral("9º decil"), 8.8, d}};
    for (const ValoresIndicador &v : linhas) {
        LinhaRelatorio l;
        // The trimmed code length picks the row kind, by the same threshold as
        // LinhaIndicador::ehIndicador: up to 3 characters is a heading, longer is an indicator.
        const int n = int(v.codigo.trimmed().size());
        if (n <= 3) {
            l.negrito = true;
            // A two-character chapter code gets one indent step. Any other heading length up to 3
            // gets two.
            l.recuo = n == 2 ? 1 : 2;
            // Headings carry only their name, padded with eight empty cells so every row has as
            // many cells as there are columns.
            l.celulas = {v.nome, QString(), QString(), QString(), QString(), QString(), QString(), QString(), QString()};
        } else {
            l.recuo = 3;
            l.celulas = {v.nome,
                         numero(v.valor, "0.00,"),
                         numero(v.media, "0.00,"),
                         numero(v.informantes, "0.,"),
                         numero(v.decil1, "0.00,"),
                         numero(v.quartil1, "0.00,"),
                         numero(v.mediana, "0.00,"),
                         numero(v.quartil3, "0.00,"),
                         numero(v.decil9, "0.00,")};
        }
        t.linhas.push_back(l);
    }
    return t;
}

DocumentoRelatorio documentoIndicadores(const DadosRelatorioIndicadores &d)
{
    DocumentoRelatorio doc;
    doc.titulo = QStringLiteral("Indicadores Financeiros");
    doc.assunto = d.nomeEntidade;
    doc.orientacao = OrientacaoPagina::Paisagem;
    doc.papel = PapelRelatorio::A4;
    doc.cabecalho = d.cabecalho;
    doc.cabecalho.titulo = QStringLiteral("Indicadores Financeiros");
    // These replace the subtitles from d.cabecalho in this order: entity, area, year, then the
    // office when one is configured.
    doc.cabecalho.subtitulos = {d.nomeEntidade, QStringLiteral("Área: ") + d.descricaoArea,
                                QStringLiteral("Exercício: ") + QString::number(d.ano)};
    if (!d.orgao.isEmpty())
        doc.cabecalho.subtitulos << d.orgao;
    // The footer repeats the entity's name rather than a date.
    doc.rodape = d.nomeEntidade;
    doc.corpoHtml = htmlTabela(tabelaIndicadores(d.linhas)) + htmlParagrafo(QStringLiteral("Legenda:"), true) +
                    htmlParagrafo(QStringLiteral(
                        "Valor - Valor do índice para a Instituição\n"
                        "Média - Valor médio do índice para a principal área de atuação da Instituição\n"
                        "nº inf. - número de Intituições que informaram valores não nulos para o indicador\n"
                        "Mediana - Valor no qual 50% das Instituições estão abaixo\n"
                        "1º e 9º decis, 1º e 3º quartis - Valores nos quais 10%, 90%, 25% e 75% das Instituições "
                        "estão abaixo"));
    return doc;
}

DocumentoRelatorio documentoMediaArea(const CabecalhoRelatorio &cabecalho, const QString &nomeIndicador,
                                      const QString &descricaoArea, const std::vector<InstituicaoIndicador> &linhas)
{
    // Orientation and paper are not set here, so this document keeps the defaults of
    // DocumentoRelatorio, unlike the landscape A4 list.
    DocumentoRelatorio doc;
    doc.titulo = nomeIndicador;
    doc.assunto = QStringLiteral("Valores do Indicador para a área");
    doc.cabecalho = cabecalho;
    doc.cabecalho.titulo = nomeIndicador;
    doc.cabecalho.subtitulos = {QStringLiteral("Área: ") + descricaoArea};
    TabelaRelatorio t;
    // Two columns whose widths add up to 100.
    t.colunas = {{QStringLiteral("Instituição"), 80, Qt::AlignLeft}, {QStringLiteral("Valor"), 20, Qt::AlignRight}};
    for (const InstituicaoIndicador &i : linhas) {
        LinhaRelatorio l;
        // valor is a plain double, so every institution prints a number, zero included.
        l.celulas = {i.nome, formataNumero(i.valor, QStringLiteral("0.00,"))};
        t.linhas.push_back(l);
    }
    doc.corpoHtml = htmlTabela(t) + htmlParagrafo(QStringLiteral("Legenda:"), true) +
                    htmlParagrafo(QStringLiteral("Valor - Valor do índice para a Instituição"));
    return doc;
}

}  // namespace kovan
