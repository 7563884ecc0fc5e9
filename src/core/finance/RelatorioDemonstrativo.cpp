// The printout of a statement section.
#include "finance/RelatorioDemonstrativo.h"

#include "data/dataset/FormatoCampo.h"

#include <QDateTime>

namespace kovan::financas {

namespace {

// The nine value and analysis columns in the order a printout carries them. colunasImpressas keeps
// only the visible ones in this same order, so this array fixes the column order of the table.
const char *const kColunasValor[] = {"VALOR",       "AV", "VALORANOANTERIOR", "AVANTERIOR", "VALORANOANTERIOR2",
                                     "AVANTERIOR2", "AH", "AHANTERIOR",       "AHANTERIOR2"};

// Indent steps of the name by level (about 0.1 in each); none for rows without a level.
int recuo(std::optional<int> nivel)
{
    // A row without a level has no indent.
    if (!nivel)
        return 0;
    // Levels 1 to 4 give that many indent steps; level 0 and any level above 4 give none. For
    // example, level 3 gives 3 and level 7 gives 0.
    return *nivel >= 1 && *nivel <= 4 ? *nivel : 0;
}

}  // namespace

// Keeps the order of kColunasValor and adds only the names d.visivel accepts.
QStringList colunasImpressas(const Demonstrativo &d)
{
    QStringList r;
    for (const char *c : kColunasValor)
        if (d.visivel(QString::fromLatin1(c)))
            r << QString::fromLatin1(c);
    return r;
}

TabelaRelatorio tabelaDemonstrativo(const Demonstrativo &d)
{
    TabelaRelatorio t;
    const QStringList colunas = colunasImpressas(d);
    // The name takes what the value columns leave.
    double resto = 100.0;
    std::vector<ColunaRelatorio> valores;
    for (const QString &c : colunas) {
        // d.coluna must return a column for every name that colunasImpressas gives.
        const ColunaDemonstrativo *col = d.coluna(c);
        // The three amount columns (VALOR, VALORANOANTERIOR, VALORANOANTERIOR2) take 12 and the
        // AV/AH analysis columns take 6. With all nine visible, that is 3×12 + 6×6 = 72, which
        // leaves 28 for the name.
        const double largura = c.startsWith(QLatin1String("VALOR")) ? 12.0 : 6.0;
        resto -= largura;
        valores.push_back({col->titulo.trimmed(), largura, Qt::AlignRight});
    }
    // The name column never drops below 25. If the value columns take more than 75, the widths add
    // up to more than 100.
    t.colunas.push_back({QStringLiteral("Conta"), std::max(resto, 25.0)});
    t.colunas.insert(t.colunas.end(), valores.begin(), valores.end());
    int recuoAnterior = 0;
    for (const LinhaDemonstrativo &l : d.linhas) {
        LinhaRelatorio r;
        // -1 stands for a missing level, so such a row matches none of the bold levels below.
        const int nivel = l.conta.nivel.value_or(-1);
        // A generic account keeps the indent of the line before it.
        r.recuo = nivel == 5 ? recuoAnterior : recuo(l.conta.nivel);
        recuoAnterior = r.recuo;
        r.negrito = nivel == 1 || nivel == 2 || nivel == 3 || nivel == 5;
        r.celulas << l.conta.nomeConta.trimmed();
        for (const QString &c : colunas) {
            const QVariant v = valorColuna(l, c);
            // A null or invalid value prints an empty cell. Any other value is formatted with its
            // column's own format.
            r.celulas << (v.isNull() || !v.isValid() ? QString() : formataNumero(v.toDouble(), d.coluna(c)->formato));
        }
        t.linhas.push_back(r);
    }
    return t;
}

DocumentoRelatorio documentoDemonstrativo(const SecaoDemonstrativo &secao, const Demonstrativo &d,
                                          const DadosRelatorioDemonstrativo &dados)
{
    DocumentoRelatorio doc;
    doc.titulo = QStringLiteral("Demonstrativos");
    doc.assunto = secao.titulo;
    doc.orientacao = OrientacaoPagina::Paisagem;
    doc.papel = PapelRelatorio::A4;
    doc.margens.direita = 6.35;
    doc.cabecalho = dados.cabecalho;
    doc.cabecalho.titulo = secao.titulo;
    // The subtitles from dados.cabecalho are dropped. The printout shows the entity (if given),
    // then "Ano-base: " and the year, then the office (if given).
    doc.cabecalho.subtitulos.clear();
    if (!dados.entidade.isEmpty())
        doc.cabecalho.subtitulos << dados.entidade;
    doc.cabecalho.subtitulos << QStringLiteral("Ano-base: ") + QString::number(d.ano);
    if (!dados.orgao.isEmpty())
        doc.cabecalho.subtitulos << dados.orgao;
    // The footer is the moment of printing, not a stored date.
    doc.rodape = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm"));
    doc.fontePadrao = 8;
    doc.corpoHtml = htmlTabela(tabelaDemonstrativo(d));
    if (!dados.textoFinal.isEmpty())
        doc.corpoHtml += htmlParagrafo(dados.textoFinal, true);
    return doc;
}

QString textoDirf(const QVariant &temDirf)
{
    // Only a stored value of exactly "1" (after trimming) means obliged. Any other value, a null
    // one included, gives the "not obliged" sentence.
    return temDirf.toString().trimmed() == QLatin1String("1")
               ? QStringLiteral("A Instituição está obrigada a apresentar a DIRF.")
               : QStringLiteral("A Instituição NÂO está obrigada a apresentar a DIRF.");
}

}  // namespace kovan::financas
