// The report kit: a document drawn into a PDF and read back (pages, header,
// footer with "Página n de m", metadata), and a picture of its first page.
#include "output/KitRelatorio.h"
#include "output/MetadadosPdf.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QPdfDocument>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace kovan;
using namespace kovan::gui;

namespace {

// Builds the header coat of arms as PNG bytes in memory: a 64×64 dark green square with a yellow
// 32×32 square in its middle. The header takes encoded image bytes, not a QImage, so the picture
// is saved through a buffer.
QByteArray brasaoPng()
{
    QImage img(64, 64, QImage::Format_RGB32);
    img.fill(Qt::darkGreen);
    QPainter p(&img);
    p.fillRect(16, 16, 32, 32, Qt::yellow);
    // Ends the painter before the image is encoded, so the yellow square is fully drawn when the
    // PNG bytes are written.
    p.end();
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return b;
}

// Builds a report with a three-line header, a coat of arms, a footer and a table of `linhas` rows,
// where each row's label is 1-based ("Linha 1" … "Linha n"). Row styles follow the 0-based index:
// rows 0, 10, 20… are bold, indent cycles 0, 1, 2, and rows 0, 7, 14… get "#ff0000" as their text
// value. For example, index 14 gets indent 2 and the red value, but is not bold.
DocumentoRelatorio documento(int linhas)
{
    DocumentoRelatorio d;
    d.titulo = QStringLiteral("Pendências");
    d.assunto = QStringLiteral("Prestação de Contas");
    d.cabecalho.linhas = {QStringLiteral("Ministério Público do Estado"), QStringLiteral("Procuradoria-Geral de Justiça"),
                          QStringLiteral("Promotoria de Justiça de Tutela de Fundações e Entidades de Interesse Social")};
    d.cabecalho.brasao = brasaoPng();
    d.cabecalho.titulo = QStringLiteral("Pendências encontradas na prestação de contas");
    d.cabecalho.subtitulos = {QStringLiteral("Ano-base: 2023")};
    d.rodape = QStringLiteral("Fundação Açaí do Norte");
    TabelaRelatorio t;
    // Each column gets a head and a second value; here they add up to 100, and the message column
    // takes half.
    t.colunas = {{QStringLiteral("Local do aviso"), 25}, {QStringLiteral("Campo"), 25}, {QStringLiteral("Mensagem"), 50}};
    for (int i = 0; i < linhas; ++i) {
        LinhaRelatorio l;
        l.celulas = {QStringLiteral("Linha %1").arg(i + 1), QStringLiteral("Campo"), QStringLiteral("Não informado")};
        l.negrito = i % 10 == 0;
        l.recuo = i % 3;
        l.texto = i % 7 == 0 ? QStringLiteral("#ff0000") : QString();
        t.linhas.push_back(l);
    }
    // The table reaches the report only as HTML, so every test works through `htmlTabela` and the
    // body string rather than through the table struct.
    d.corpoHtml = htmlTabela(t);
    return d;
}

// Lines that fill a little more than one portrait page.
int linhasParaDuasPaginas()
{
    // Starts at 40 rows and adds 10 at a time until `contaPaginas` reports two pages. The result
    // is the first count in the series 40, 50, 60… that spills onto a second page, so "a little
    // more" means within ten rows.
    int n = 40;
    while (contaPaginas(documento(n)) < 2)
        n += 10;
    return n;
}

// Every page's text of a PDF.
QStringList textoPaginas(const QString &arquivo)
{
    QPdfDocument pdf;
    QStringList paginas;
    // If the file fails to load, the list comes back empty, and a caller's size check then fails
    // instead of reading pages that do not exist.
    if (pdf.load(arquivo) != QPdfDocument::Error::None)
        return paginas;
    for (int i = 0; i < pdf.pageCount(); ++i)
        paginas << pdf.getAllText(i).text();
    return paginas;
}

// A long body like the data printout's: paragraphs of labelled values in
// italic and bold, some wrapping over several lines, under bold headings.
QString corpoLongo(int registros)
{
    // A bold section heading opens every 40 records: i=1 gives "Seção 1", and i=41 gives 41/40+1 =
    // "Seção 2". Every third record adds a long tail, so some paragraphs wrap over several lines.
    QString h;
    for (int i = 1; i <= registros; ++i) {
        if (i % 40 == 1)
            h += QStringLiteral("<p style='font-size:11pt; font-weight:bold; margin-top:8px'>Seção %1</p>").arg(i / 40 + 1);
        // `%1` appears twice, so the record number fills both the label and the value. For i=3 of
        // 1500 this gives "Registro 3 de 1500:", "3.000,50" and the long tail, because 3 % 3 == 0.
        h += QStringLiteral("<p style='margin-top:0; margin-bottom:1px'><i>Registro %1 de %2:</i> Órgão: <b>Ação social</b>; "
                            "Valor: <b>%1.000,50</b>; Objeto: <b>observação sobre cidadania%3</b></p>")
                 .arg(i)
                 .arg(registros)
                 .arg(i % 3 == 0 ? QStringLiteral(" — texto mais longo que ocupa mais de uma linha da página, com "
                                                  "acentuação: ação, coração, pêssego, e mais palavras ainda")
                                 : QString());
    }
    return h;
}

}  // namespace

// Each slot builds a report, writes it with `gravaPdfRelatorio`, then reads the PDF back with
// QPdfDocument or as raw bytes and checks what landed on each page.
class KitRelatorioTest : public QObject {
    Q_OBJECT
private slots:
    void pdfDeDuasPaginasLidoDeVolta()
    {
        QTemporaryDir pasta;
        const int n = linhasParaDuasPaginas();
        // Checks that a freshly built document with the same row count paginates to exactly two
        // pages, and that `contaPaginas` gives the same answer twice.
        QCOMPARE(contaPaginas(documento(n)), 2);
        const QString arquivo = pasta.filePath(QStringLiteral("pendencias.pdf"));
        int paginas = 0;
        QString erro;
        // On failure `erro` holds the reason, and it is printed as the failure message. `paginas`
        // receives the page count that was written.
        QVERIFY2(gravaPdfRelatorio(documento(n), arquivo, &erro, &paginas), qPrintable(erro));
        QCOMPARE(paginas, 2);

        QPdfDocument pdf;
        QCOMPARE(pdf.load(arquivo), QPdfDocument::Error::None);
        QCOMPARE(pdf.pageCount(), 2);
        const QString p1 = pdf.getAllText(0).text();
        const QString p2 = pdf.getAllText(1).text();
        // The header lines, the column heads and the footer must be repeated on both pages, not
        // only on the first.
        for (const QString &p : {p1, p2}) {
            QVERIFY(p.contains(QStringLiteral("Ministério Público do Estado")));
            QVERIFY(p.contains(QStringLiteral("Procuradoria-Geral de Justiça")));
            QVERIFY(p.contains(QStringLiteral("Promotoria de Justiça")));
            QVERIFY(p.contains(QStringLiteral("Pendências encontradas na prestação de contas")));
            QVERIFY2(p.contains(QStringLiteral("Local do aviso")), "column heads on every page");
            QVERIFY(p.contains(QStringLiteral("Fundação Açaí do Norte")));
        }
        QVERIFY(p1.contains(QStringLiteral("Página 1 de 2")));
        QVERIFY(p2.contains(QStringLiteral("Página 2 de 2")));
        // The first row must be on page 1, and the last row must be on page 2 only, which shows
        // the table really broke across the pages.
        QVERIFY(p1.contains(QStringLiteral("Linha 1")));
        QVERIFY(p2.contains(QStringLiteral("Linha %1").arg(n)));
        QVERIFY(!p1.contains(QStringLiteral("Linha %1").arg(n)));
        QCOMPARE(pdf.metaData(QPdfDocument::MetaDataField::Title).toString(), QStringLiteral("Pendências"));
        QCOMPARE(pdf.metaData(QPdfDocument::MetaDataField::Author).toString(), QStringLiteral("Kovan"));
        QCOMPARE(pdf.metaData(QPdfDocument::MetaDataField::Subject).toString(), QStringLiteral("Prestação de Contas"));

        // The first page as a reviewer sees it.
        const QImage imagem = pdf.render(0, QSize(827, 1169));
        // The screenshot goes into a "screenshots" folder relative to the working directory, so it
        // is kept after the temporary folder is deleted.
        QDir().mkpath(QStringLiteral("screenshots"));
        QVERIFY(imagem.save(QStringLiteral("screenshots/relatorio_pagina1.png")));
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Searches the raw file bytes for the author inside an XMP `dc:creator` entry, beyond the
        // Info field that the metadata check above reads.
        QVERIFY2(f.readAll().contains("<dc:creator><rdf:Seq><rdf:li>Kovan</rdf:li>"), "author in the XMP packet too");
    }

    void cabecalhoDaPrimeiraPaginaELinhasDeRodape()
    {
        QTemporaryDir pasta;
        // Adds ten rows beyond the two-page minimum, so the body still reaches a second page even
        // though the first-page header differs from the others.
        const int n = linhasParaDuasPaginas() + 10;
        DocumentoRelatorio d = documento(n);
        // Copies the usual header and changes only its title and subtitles, then sets the copy as
        // the first-page header. Later pages must keep `d.cabecalho` with its title.
        CabecalhoRelatorio primeira = d.cabecalho;
        primeira.titulo.clear();
        primeira.subtitulos = {QStringLiteral("Somente na abertura")};
        d.cabecalhoPrimeiraPagina = primeira;
        // A custom page-number pattern, where `%1` is the current page and `%2` is the total. The
        // page-1 check below expects "Pág. 1 de N".
        d.textoPagina = QStringLiteral("Pág. %1 de %2");
        // The middle footer line is empty; only the two non-empty lines are checked on each page.
        d.linhasRodape = {QStringLiteral("Rua Um, 10"), QString(), QStringLiteral("contato@exemplo.mp")};
        const int paginas = contaPaginas(d);
        QVERIFY(paginas >= 2);
        const QString arquivo = pasta.filePath(QStringLiteral("carta.pdf"));
        QVERIFY(gravaPdfRelatorio(d, arquivo));
        QPdfDocument pdf;
        QCOMPARE(pdf.load(arquivo), QPdfDocument::Error::None);
        // The page count predicted from the document must match the count the written PDF actually
        // has.
        QCOMPARE(pdf.pageCount(), paginas);
        const QString p1 = pdf.getAllText(0).text();
        const QString p2 = pdf.getAllText(1).text();
        QVERIFY(p1.contains(QStringLiteral("Somente na abertura")));
        QVERIFY(!p1.contains(QStringLiteral("Pendências encontradas na prestação de contas")));
        QVERIFY(!p2.contains(QStringLiteral("Somente na abertura")));
        QVERIFY(p2.contains(QStringLiteral("Pendências encontradas na prestação de contas")));
        for (const QString &p : {p1, p2}) {
            QVERIFY(p.contains(QStringLiteral("Ministério Público do Estado")));
            QVERIFY(p.contains(QStringLiteral("Rua Um, 10")));
            QVERIFY(p.contains(QStringLiteral("contato@exemplo.mp")));
        }
        QVERIFY(p1.contains(QStringLiteral("Pág. 1 de %1").arg(paginas)));
        // Every row is still drawn once: the taller of the two headers is kept on every page.
        QString todo;
        // Joins the text of every page, so the last row is found wherever the taller header pushed
        // it.
        for (int i = 0; i < pdf.pageCount(); ++i)
            todo += pdf.getAllText(i).text() + QLatin1Char('\n');
        QVERIFY(todo.contains(QStringLiteral("Linha %1").arg(n)));
    }

    // A table over several pages: its column heads open every page once, and
    // every row is printed once, in order, whole (rows of several lines too).
    void tabelaDeVariasPaginasSemPerdasNemRepeticoes()
    {
        // `documento(0)` keeps the header and footer but supplies no rows; the body is replaced
        // below.
        DocumentoRelatorio d = documento(0);
        TabelaRelatorio t;
        t.colunas = {{QStringLiteral("Local do aviso"), 30},
                     {QStringLiteral("Campo"), 20},
                     {QStringLiteral("Valor (R$)"), 20, Qt::AlignRight},
                     {QStringLiteral("Mensagem"), 30}};
        const int n = 400;
        for (int i = 1; i <= n; ++i) {
            LinhaRelatorio l;
            // Before rows 1, 51, 101 … 351, a grey bold group row is inserted, from i/50+1 =
            // "Grupo 1" up to "Grupo 8". `l` is then reset so the data row does not inherit the
            // group row's style.
            if (i % 50 == 1) {
                l.celulas = {QStringLiteral("Grupo %1").arg(i / 50 + 1)};
                l.grupo = true;
                l.negrito = true;
                l.fundo = QStringLiteral("#e8e8e8");
                t.linhas.push_back(l);
                l = LinhaRelatorio();
            }
            // Every seventh row gets a three-line message cell, giving rows taller than one line
            // that may straddle a page break.
            l.celulas = {QStringLiteral("Linha %1").arg(i), QStringLiteral("Campo"), QStringLiteral("%1,00").arg(i * 10),
                         i % 7 == 0 ? QStringLiteral("Primeira parte %1\nSegunda parte %1\nTerceira parte %1").arg(i)
                                    : QStringLiteral("Não informado")};
            l.recuo = i % 3;
            t.linhas.push_back(l);
        }
        d.corpoHtml = htmlParagrafo(QStringLiteral("Antes da tabela"), true) + htmlTabela(t) +
                      htmlParagrafo(QStringLiteral("Depois da tabela"));
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("tabela.pdf"));
        int gravadas = 0;
        QVERIFY(gravaPdfRelatorio(d, arquivo, nullptr, &gravadas));
        const QStringList paginas = textoPaginas(arquivo);
        QVERIFY(paginas.size() >= 5);
        QCOMPARE(gravadas, paginas.size());
        QCOMPARE(contaPaginas(d), paginas.size());

        // The word boundaries make the whole number the match, so "Linha 10" yields 10, not 1. The
        // patterns are static so they are compiled once.
        static const QRegularExpression reLinha(QStringLiteral("\\bLinha (\\d+)\\b"));
        static const QRegularExpression reParte(QStringLiteral("\\b(Primeira|Segunda|Terceira) parte (\\d+)\\b"));
        QList<int> linhas;
        QStringList partes;               // in order of first appearance
        QMap<QString, QList<int>> ondeParte;  // the pages each part is on
        for (int p = 0; p < paginas.size(); ++p) {
            const QString &texto = paginas.at(p);
            // The column heads must appear exactly once per page. Because no row text contains
            // "Mensagem", a second hit would mean the heads were repeated.
            QCOMPARE(texto.count(QStringLiteral("Local do aviso")), 1);
            QCOMPARE(texto.count(QStringLiteral("Mensagem")), 1);
            QVERIFY2(texto.contains(QStringLiteral("Página %1 de %2").arg(p + 1).arg(paginas.size())), qPrintable(texto.right(200)));
            // Row numbers are collected in page order. Comparing them with 1..n rejects any gap,
            // duplicate or reordering.
            for (auto it = reLinha.globalMatch(texto); it.hasNext();)
                linhas << it.next().captured(1).toInt();
            for (auto it = reParte.globalMatch(texto); it.hasNext();) {
                const QString parte = it.next().captured(0);
                // `partes` keeps only the first sighting of each part, for the order check.
                // `ondeParte` records every page it is seen on, so a part seen twice on the same
                // page fails the check below.
                if (!ondeParte.contains(parte))
                    partes << parte;
                ondeParte[parte] << p;
            }
        }
        QList<int> esperadas;
        for (int i = 1; i <= n; ++i)
            esperadas << i;
        QCOMPARE(linhas, esperadas);
        QStringList partesEsperadas;
        // Expects rows 7, 14 … 399 (57 rows), each with its three parts in order, for 171 entries.
        for (int i = 7; i <= n; i += 7)
            for (const char *p : {"Primeira", "Segunda", "Terceira"})
                partesEsperadas << QStringLiteral("%1 parte %2").arg(QLatin1String(p)).arg(i);
        QCOMPARE(partes, partesEsperadas);
        // A cell whose lines go on over a page break is drawn on both pages and
        // clipped to each, so the text layer may hold its lines twice: only
        // on the two pages of that break.
        for (auto it = ondeParte.cbegin(); it != ondeParte.cend(); ++it) {
            const QList<int> &p = it.value();
            QVERIFY2(p.size() == 1 || (p.size() == 2 && p[1] == p[0] + 1), qPrintable(it.key()));
        }
        QVERIFY(paginas.first().contains(QStringLiteral("Antes da tabela")));
        QVERIFY(paginas.last().contains(QStringLiteral("Depois da tabela")));
        // 400 rows with a group row every 50 gives 8 "Grupo " labels, each printed once.
        QCOMPARE(paginas.join(QLatin1Char('\n')).count(QStringLiteral("Grupo ")), n / 50);
    }

    // The pages counted are the pages the PDF gets, for a long body too (line
    // breaks depend on the resolution the fonts are measured at).
    void contagemIgualAoPdfEmCorpoLongo()
    {
        DocumentoRelatorio d = documento(0);
        // A body of 1500 records without a table, so pagination rests only on how paragraphs wrap.
        d.corpoHtml = corpoLongo(1500);
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("longo.pdf"));
        int gravadas = 0;
        QVERIFY(gravaPdfRelatorio(d, arquivo, nullptr, &gravadas));
        QVERIFY(gravadas > 20);
        QCOMPARE(contaPaginas(d), gravadas);
        const QStringList paginas = textoPaginas(arquivo);
        QCOMPARE(paginas.size(), gravadas);
        const QString todo = paginas.join(QLatin1Char('\n'));
        // Records at the start, the middle and the very end must each appear exactly once, so no
        // break loses or repeats a paragraph.
        for (int i : {1, 2, 750, 1499, 1500})
            QCOMPARE(todo.count(QStringLiteral("Registro %1 de 1500:").arg(i)), 1);
    }

    // The coat of arms is kept once in the PDF, however many pages show it.
    void brasaoGuardadoUmaVez()
    {
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("brasao.pdf"));
        // Twice the rows of a two-page report, which the assertion below expects to reach at least
        // three pages that all show the coat of arms.
        const DocumentoRelatorio d = documento(linhasParaDuasPaginas() * 2);
        int paginas = 0;
        QVERIFY(gravaPdfRelatorio(d, arquivo, nullptr, &paginas));
        QVERIFY(paginas >= 3);
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Counts image objects in the raw bytes: one object, however many pages draw the coat of
        // arms.
        QCOMPARE(f.readAll().count("/Subtype /Image"), 1);
    }

    void pdfQueNaoPodeSerGravado()
    {
        QTemporaryDir pasta;
        // The path sits under folders that do not exist, so writing must fail with the Portuguese
        // error prefix and leave no file behind.
        const QString arquivo = pasta.filePath(QStringLiteral("nao/existe/r.pdf"));
        QString erro;
        QVERIFY(!gravaPdfRelatorio(documento(3), arquivo, &erro));
        QVERIFY(erro.startsWith(QStringLiteral("Não foi possível gravar o arquivo")));
        QVERIFY(!QFile::exists(arquivo));
    }

    void infoDeArquivoQueNaoEPdf()
    {
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("x.pdf"));
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // 200 bytes of 'x' are not a PDF. Writing the metadata must return false and leave the
        // file unchanged, byte for byte.
        const QByteArray lixo(200, 'x');
        f.write(lixo);
        f.close();
        QVERIFY(!gravaInfoPdf(arquivo, MetadadosPdf{QStringLiteral("t"), QStringLiteral("a"), QStringLiteral("s")}));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), lixo);
    }
};

// Generates `main` for this test. The moc include is needed because the Q_OBJECT class is declared
// in this .cpp rather than in a header.
QTEST_MAIN(KitRelatorioTest)
#include "KitRelatorio_test.moc"
