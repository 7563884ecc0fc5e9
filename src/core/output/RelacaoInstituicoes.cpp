// The institution list report (see RelacaoInstituicoes.h).
#include "output/RelacaoInstituicoes.h"

#include "data/Database.h"
#include "data/dataset/DataSet.h"
#include "data/dataset/FormatoCampo.h"
#include "queries/OpcaoConsulta.h"

#include <QDate>

namespace kovan {

// With no query, every flag stays off, there is no note, and the third column shows the main area.
DadosListagem montaListagem(db::Attachment &att, const DataSet &q, const OpcaoConsulta *consulta, int ano,
                            const QString &tituloConsulta, const QString &idUFEstado)
{
    DadosListagem d;
    d.cabecalho = cabecalhoPadrao(att, idUFEstado);
    const int idOpcao = consulta ? consulta->idOpcao : 0;
    // No base year is shown for option 1 or for year 0.
    d.anoBase = (idOpcao == 1 || ano == 0) ? QString() : QStringLiteral("Ano-base: ") + QString::number(ano);
    d.obs = consulta ? consulta->obs : QString();
    d.cabecalho.titulo = QStringLiteral("Relação de Instituições");
    // Subtitles are added in the order base year, then notes, skipping empty ones.
    for (const QString &s : {d.anoBase, d.obs.trimmed()})
        if (!s.isEmpty())
            d.cabecalho.subtitulos << s;
    d.terceiraValor = consulta && !consulta->contas.empty();
    d.tituloTerceira = d.terceiraValor ? tituloConsulta : QStringLiteral("Principal área de atuação");
    const int ordem = consulta ? consulta->ordem : 0;
    const int situacao = consulta ? consulta->situacao : 0;
    const QString area = consulta ? consulta->area.trimmed() : QString();
    // The area is compared as text, so "09" counts as below "14" and empties the area column.
    d.semArea = ordem == 5 || (!area.isEmpty() && area < QLatin1String("14")) || situacao == 5 || situacao == 6 || situacao == 9;
    d.semMunicipio = ordem == 2;
    // Grouping needs both the query's request and an order of 2 or more.
    d.agrupa = consulta && consulta->agrupa == 1 && ordem >= 2;
    for (int l = 0; l < q.quantidade(); ++l) {
        DadosListagem::Linha x;
        x.nome = textoValor(q.valor(l, QStringLiteral("NOME")));
        x.municipio = d.semMunicipio ? QString() : textoValor(q.valor(l, QStringLiteral("NOMEMUNICIPIO")));
        if (d.terceiraValor)
            x.terceira = formataNumero(q.valor(l, QStringLiteral("VALOR")).toDouble(), QStringLiteral("0.00,"));
        else if (!d.semArea)
            x.terceira = textoValor(q.valor(l, QStringLiteral("NOME_1")));
        x.telefone = textoValor(q.valor(l, QStringLiteral("SEDETELEFONE")));
        x.email = textoValor(q.valor(l, QStringLiteral("CORREIOELETRONICO")));
        // Read for every row but used only when agrupa is set.
        x.grupo = textoValor(q.valor(l, QStringLiteral("CAMPOORDEM")));
        d.linhas.push_back(x);
    }
    return d;
}

// A bold group row goes before the first row and before every change of grupo. Rows arrive in the
// data set's order, so rows with the same grupo that are apart get a heading each.
TabelaRelatorio tabelaListagem(const DadosListagem &d)
{
    TabelaRelatorio t;
    // Without municipalities, the column keeps its width of 14 with an empty title.
    t.colunas = {{QStringLiteral("Nome"), 34},
                 {d.semMunicipio ? QString() : QStringLiteral("Município"), 14},
                 {d.tituloTerceira, 20, d.terceiraValor ? Qt::AlignRight : Qt::AlignLeft},
                 {QStringLiteral("Telefone"), 12},
                 {QStringLiteral("E-mail"), 20}};
    QString grupo;
    bool primeiro = true;
    for (const DadosListagem::Linha &l : d.linhas) {
        if (d.agrupa && (primeiro || l.grupo != grupo)) {
            LinhaRelatorio g;
            g.celulas = {l.grupo};
            g.negrito = true;
            g.grupo = true;
            t.linhas.push_back(g);
        }
        grupo = l.grupo;
        primeiro = false;
        LinhaRelatorio r;
        r.celulas = {l.nome, l.municipio, l.terceira, l.telefone, l.email};
        t.linhas.push_back(r);
    }
    return t;
}

DocumentoRelatorio documentoListagem(const DadosListagem &d)
{
    DocumentoRelatorio doc;
    doc.titulo = QStringLiteral("Relação de Instituições");
    doc.assunto = QStringLiteral("Instituições selecionadas");
    doc.orientacao = OrientacaoPagina::Paisagem;
    doc.cabecalho = d.cabecalho;
    // The footer date is the date the document is built.
    doc.rodape = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    doc.fontePadrao = 9;
    doc.corpoHtml = htmlTabela(tabelaListagem(d));
    return doc;
}

}  // namespace kovan
