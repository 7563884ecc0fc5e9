// Qt's pt_BR translations (see TraducaoQt.h).
#include "app/TraducaoQt.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace kovan {

bool instalaTraducoesQt(QCoreApplication &app)
{
    const QString pasta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    // "qt_pt_BR" pulls in the per-module catalogues (qtbase_pt_BR, ...).
    auto *traducao = new QTranslator(&app);
    if (!traducao->load(brasil, QStringLiteral("qt"), QStringLiteral("_"), pasta)) {
        delete traducao;
        qWarning() << "Traduções do Qt para pt_BR não encontradas em" << pasta
                   << "(instale o pacote qt6-translations-l10n): os diálogos do Qt ficarão em inglês.";
        return false;
    }
    app.installTranslator(traducao);
    return true;
}

}  // namespace kovan
