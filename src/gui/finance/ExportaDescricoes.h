// "Exportar para o Word": the descriptions of the indicator list, from a row
// to the last, one paragraph each with an empty paragraph after it, written as
// an OpenDocument text and opened with the desktop's program for it.
#pragma once

#include <QString>
#include <QStringList>

namespace kovan::gui {

// Writes the paragraphs to arquivo (.odt); false when the file cannot be written.
bool escreveDescricoes(const QStringList &descricoes, const QString &arquivo);

// Writes the paragraphs to a new file in the temporary folder and opens it
// with the desktop's program (the progress window advances per row). Failure
// to write shows "Não foi possível criar o documento."; failure to open it,
// "Não foi possível executar o Microsoft Word.". Returns the file written
// (empty when it could not be).
QString ExportaParaWord(const QStringList &descricoes);

}  // namespace kovan::gui
