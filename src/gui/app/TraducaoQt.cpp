// Qt's pt_BR translations (see TraducaoQt.h).
#include "app/TraducaoQt.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace kovan {

namespace {

// Texts of Qt that its pt_BR catalogue lacks (the file dialog's "Tipo" column).
class TraducoesComplementares : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char *contexto, const char *texto, const char *, int) const override
    {
        if (qstrcmp(contexto, "QAbstractFileIconProvider") != 0)
            return QString();
        static const struct {
            const char *ingles, *portugues;
        } textos[] = {{"Folder", "Pasta"}, {"File Folder", "Pasta de arquivos"}, {"Drive", "Unidade"},
                      {"File", "Arquivo"}, {"%1 File", "Arquivo %1"}, {"Shortcut", "Atalho"},
                      {"Alias", "Atalho"}, {"Unknown", "Desconhecido"}};
        for (const auto &t : textos)
            if (qstrcmp(texto, t.ingles) == 0)
                return QString::fromUtf8(t.portugues);
        return QString();
    }
};

}  // namespace

void preparaLocalidade()
{
    // Dates Qt writes with the system's conventions (the file dialog's
    // "Data de modificação") follow Brazilian use; numbers are untouched.
    if (qEnvironmentVariableIsEmpty("LC_ALL"))
        qputenv("LC_TIME", "pt_BR.UTF-8");
}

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
    app.installTranslator(new TraducoesComplementares(&app));  // asked first
    return true;
}

}  // namespace kovan
