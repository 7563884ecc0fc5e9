// The help buttons (see Ajuda.h).
#include "shell/Ajuda.h"

#include "app/Configuracao.h"
#include "app/Interacao.h"
#include "widgets/VisualizadorDocumento.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>

namespace kovan::gui {

// Opens the program manual, Promotor.pdf in the configured database folder, from help buttons.
// abreAjuda reads the whole file and hands its bytes to the document viewer. ligaAjuda stores the
// topic on the button and opens the manual on each click. The topic only appears in the button
// property and in the warning log.
QString arquivoManual() { return QDir(configuracoes().DatabasePath).filePath(QStringLiteral("Promotor.pdf")); }

bool abreAjuda(const QString &topico)
{
    const QString manual = arquivoManual();
    QFile f(manual);
    QByteArray dados;
    if (f.open(QIODevice::ReadOnly))
        dados = f.readAll();
    // A file that cannot be opened and an empty file both count as unreadable.
    if (dados.isEmpty()) {
        qWarning("help topic %s: manual %s not readable", qPrintable(topico), qPrintable(manual));
        interacao().mensagem(QStringLiteral("Não foi possível abrir a ajuda. O manual do Kovan não foi encontrado: ")
                                 + QDir::toNativeSeparators(manual),
                             Interacao::Icone::Erro);
        return false;
    }
    return visualizaBytes(dados, QStringLiteral("Manual do KOVAN Promotor"), QString()) != nullptr;
}

void ligaAjuda(QAbstractButton *botao, const QString &topico)
{
    botao->setProperty("topicoAjuda", topico);
    // The topic is captured by value, and the connection ends when the button is destroyed.
    QObject::connect(botao, &QAbstractButton::clicked, botao, [topico] { abreAjuda(topico); });
}

}  // namespace kovan::gui
