// The report kit: a document drawn into a PDF and read back (pages, header,
// footer with "Página n de m", metadata), and a picture of its first page.
#include "output/KitRelatorio.h"
#include "output/MetadadosPdf.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QTemporaryDir>
#include <QtTest>

using namespace kovan;
using namespace kovan::gui;

namespace {

QByteArray brasaoPng()
{
    QImage img(64, 64, QImage::Format_RGB32);
    img.fill(Qt::darkGreen);
    QPainter p(&img);
    p.fillRect(16, 16, 32, 32, Qt::yellow);
    p.end();
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return b;
}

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
    t.colunas = {{QStringLiteral("Local do aviso"), 25}, {QStringLiteral("Campo"), 25}, {QStringLiteral("Mensagem"), 50}};
    for (int i = 0; i < linhas; ++i) {
        LinhaRelatorio l;
        l.celulas = {QStringLiteral("Linha %1").arg(i + 1), QStringLiteral("Campo"), QStringLiteral("Não informado")};
        l.negrito = i % 10 == 0;
        l.recuo = i % 3;
        l.texto = i % 7 == 0 ? QStringLiteral("#ff0000") : QString();
        t.linhas.push_back(l);
    }
    d.corpoHtml = htmlTabela(t);
    return d;
}

// Lines that fill a little more than one portrait page.
int linhasParaDuasPaginas()
{
    int n = 40;
    while (contaPaginas(documento(n)) < 2)
        n += 10;
    return n;
}

}  // namespace

class KitRelatorioTest : public QObject {
    Q_OBJECT
private slots:
    void pdfDeDuasPaginasLidoDeVolta()
    {
        QTemporaryDir pasta;
        const int n = linhasParaDuasPaginas();
        QCOMPARE(contaPaginas(documento(n)), 2);
        const QString arquivo = pasta.filePath(QStringLiteral("pendencias.pdf"));
        int paginas = 0;
        QString erro;
        QVERIFY2(gravaPdfRelatorio(documento(n), arquivo, &erro, &paginas), qPrintable(erro));
        QCOMPARE(paginas, 2);

        QPdfDocument pdf;
        QCOMPARE(pdf.load(arquivo), QPdfDocument::Error::None);
        QCOMPARE(pdf.pageCount(), 2);
        const QString p1 = pdf.getAllText(0).text();
        const QString p2 = pdf.getAllText(1).text();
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
        QVERIFY(p1.contains(QStringLiteral("Linha 1")));
        QVERIFY(p2.contains(QStringLiteral("Linha %1").arg(n)));
        QVERIFY(!p1.contains(QStringLiteral("Linha %1").arg(n)));
        QCOMPARE(pdf.metaData(QPdfDocument::MetaDataField::Title).toString(), QStringLiteral("Pendências"));
        QCOMPARE(pdf.metaData(QPdfDocument::MetaDataField::Author).toString(), QStringLiteral("Kovan"));
        QCOMPARE(pdf.metaData(QPdfDocument::MetaDataField::Subject).toString(), QStringLiteral("Prestação de Contas"));

        // The first page as a reviewer sees it.
        const QImage imagem = pdf.render(0, QSize(827, 1169));
        QDir().mkpath(QStringLiteral("screenshots"));
        QVERIFY(imagem.save(QStringLiteral("screenshots/relatorio_pagina1.png")));
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY2(f.readAll().contains("<dc:creator><rdf:Seq><rdf:li>Kovan</rdf:li>"), "author in the XMP packet too");
    }

    void cabecalhoDaPrimeiraPaginaELinhasDeRodape()
    {
        QTemporaryDir pasta;
        const int n = linhasParaDuasPaginas() + 10;
        DocumentoRelatorio d = documento(n);
        CabecalhoRelatorio primeira = d.cabecalho;
        primeira.titulo.clear();
        primeira.subtitulos = {QStringLiteral("Somente na abertura")};
        d.cabecalhoPrimeiraPagina = primeira;
        d.textoPagina = QStringLiteral("Pág. %1 de %2");
        d.linhasRodape = {QStringLiteral("Rua Um, 10"), QString(), QStringLiteral("contato@exemplo.mp")};
        const int paginas = contaPaginas(d);
        QVERIFY(paginas >= 2);
        const QString arquivo = pasta.filePath(QStringLiteral("carta.pdf"));
        QVERIFY(gravaPdfRelatorio(d, arquivo));
        QPdfDocument pdf;
        QCOMPARE(pdf.load(arquivo), QPdfDocument::Error::None);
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
        for (int i = 0; i < pdf.pageCount(); ++i)
            todo += pdf.getAllText(i).text() + QLatin1Char('\n');
        QVERIFY(todo.contains(QStringLiteral("Linha %1").arg(n)));
    }

    void pdfQueNaoPodeSerGravado()
    {
        QTemporaryDir pasta;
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
        const QByteArray lixo(200, 'x');
        f.write(lixo);
        f.close();
        QVERIFY(!gravaInfoPdf(arquivo, MetadadosPdf{QStringLiteral("t"), QStringLiteral("a"), QStringLiteral("s")}));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), lixo);
    }
};

QTEST_MAIN(KitRelatorioTest)
#include "KitRelatorio_test.moc"
