// Document viewer of the sections: the PDF column written to a file and opened.
#include "workspace/VisualizadorDocumento.h"

#include "app/Configuracao.h"
#include "app/Interacao.h"
#include "data/dataset/DataSet.h"
#include "workspace/Servicos.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QUrl>

namespace kovan::ws {

QString visualizaDocumento(DataSet *ds, const QString &coluna, const QString &titulo, const QString &nome)
{
    Q_UNUSED(titulo)  // the desktop viewer names its own window
    QByteArray dados;
    // Only a dataset that is open and has a current row is read. In every other case dados stays
    // empty and the empty-file message is shown.
    if (ds && ds->ativo() && !ds->vazio()) {
        const QVariant v = ds->valor(coluna);
        // A binary column is taken as it is stored. Any other value is turned into text and then
        // into Latin-1 bytes.
        dados = v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toLatin1();
    }
    if (dados.isEmpty()) {
        interacao().mensagem(QStringLiteral("O arquivo pdf está vazio!"));
        return QString();
    }
    QString pasta = configuracoes().DatabasePath;
    if (pasta.isEmpty())
        pasta = QDir::homePath();
    // Without a given name, day, month, year, hour, minute and second digits are appended to
    // "temp". Two calls in the same second therefore reuse one file, which Truncate overwrites.
    const QString arquivo =
        nome.isEmpty() ? QStringLiteral("temp") + QDateTime::currentDateTime().toString(QStringLiteral("ddMMyyyyhhmmss")) +
                             QStringLiteral(".pdf")
                       : nome;
    const QString caminho = QDir(pasta).filePath(arquivo);
    QFile f(caminho);
    // A failed open and a short write are both reported with the full path. Both return an empty
    // string, so the caller sees no file.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(dados) != dados.size()) {
        interacao().mensagem(QStringLiteral("Não foi possível gravar o arquivo ") + caminho, Interacao::Icone::Erro);
        return QString();
    }
    f.close();
    abreExterno(QUrl::fromLocalFile(caminho));
    return caminho;
}

}  // namespace kovan::ws
