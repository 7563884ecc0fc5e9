// OpenDocument export of the indicator descriptions (see ExportaDescricoes.h).
#include "finance/ExportaDescricoes.h"

#include "app/Interacao.h"
#include "widgets/Servicos.h"

#include <QDir>
#include <QTemporaryFile>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QUrl>

namespace kovan::gui {

bool escreveDescricoes(const QStringList &descricoes, const QString &arquivo)
{
    QTextDocument doc;
    QTextCursor c(&doc);
    // Example with descriptions A and B: the document's blocks become A, empty, B, empty. An empty
    // list writes a document whose only paragraph is empty.
    bool primeiro = true;
    for (const QString &d : descricoes) {
        if (!primeiro)
            c.insertBlock();
        primeiro = false;
        c.insertText(d);
        c.insertBlock();  // the empty paragraph after each description
    }
    // The "ODF" format makes the writer produce OpenDocument text, whatever suffix the name has.
    QTextDocumentWriter w(arquivo, "ODF");
    return w.write(&doc);
}

QString ExportaParaWord(const QStringList &descricoes)
{
    Interacao &ui = interacao();
    ui.mostraAguarde();
    ui.maximoAguarde(std::max<qsizetype>(1, descricoes.size()));
    QString nome;
    {
        // The XXXXXX becomes a unique part. With auto-remove off, the file outlives f at the end
        // of this block, and only its name is kept for the write.
        QTemporaryFile f(QDir::temp().filePath(QStringLiteral("Indicadores-XXXXXX.odt")));
        f.setAutoRemove(false);
        if (f.open())
            nome = f.fileName();
    }
    // The progress window is advanced before the write, one step per description. The write itself
    // happens in a single call afterwards.
    for (qsizetype i = 0; i < descricoes.size(); ++i)
        ui.avanca(1);
    const bool escrito = !nome.isEmpty() && escreveDescricoes(descricoes, nome);
    ui.fechaAguarde();
    if (!escrito) {
        if (!nome.isEmpty())
            QFile::remove(nome);
        ui.mensagem(QStringLiteral("Não foi possível criar o documento."), Interacao::Icone::Erro);
        return QString();
    }
    // An open failure still returns the name, since the document was written.
    if (!gui::abreExterno(QUrl::fromLocalFile(nome)))
        ui.mensagem(QStringLiteral("Não foi possível executar o Microsoft Word."), Interacao::Icone::Erro);
    return nome;
}

}  // namespace kovan::gui
