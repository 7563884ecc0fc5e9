// The text of a PDF's pages read back with Qt Pdf, for tests of the commands
// that write PDFs (a QGuiApplication is made when the test has none). Tests
// that include it link Qt6::Pdf.
#pragma once

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPdfDocument>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace kovan::test {

inline QStringList paginasPdf(const QString &arquivo)
{
    static int argc = 1;
    static char nome[] = "kovan-testes";
    static char *argv[] = {nome, nullptr};
    if (!QCoreApplication::instance())
        new QGuiApplication(argc, argv);
    QPdfDocument pdf;
    QStringList paginas;
    if (pdf.load(arquivo) != QPdfDocument::Error::None) {
        ADD_FAILURE() << "PDF ilegível: " << arquivo.toStdString();
        return paginas;
    }
    for (int i = 0; i < pdf.pageCount(); ++i)
        paginas << pdf.getAllText(i).text();
    return paginas;
}

}  // namespace kovan::test
