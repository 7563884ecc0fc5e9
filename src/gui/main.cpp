// kovan: the desktop program's entry point.
#include <QApplication>
#include <QMessageBox>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMessageBox::information(nullptr, QStringLiteral("Kovan Promotor"),
                             QStringLiteral("Kovan Promotor"));
    return 0;
}
