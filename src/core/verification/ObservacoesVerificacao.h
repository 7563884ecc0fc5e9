// The verification notes of a PC: one text holding nested blocks
// "<<key<<" own text, child blocks, ">>key>>", keyed by the path from an index
// entry down to a field. Reading a node's text, rewriting the blocks of one
// path, and listing the notes as an outline in the index order.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace kovan::verificacao {

// One node of the path handed to the note dialog, from the top index entry down
// to the field. A node without prefix (a group box or the field) takes the
// dialog's prefix: "(" + the code field of the section's index entry + ")".
struct NoObservacao {
    QString legenda;
    QString prefixo;
    QString texto;  // the node's own note (plain text, as the user typed it)
};

// The key of a node: its prefix (or the dialog's) followed by its trimmed caption.
QString chaveNo(const NoObservacao &no, const QString &prefixoDialogo);

// What the user typed, made safe to store between markers: a "<<" or ">>" gets
// an invisible separator so it never reads as a marker; texts written before
// carry none and read as they always did.
QString escapaNota(const QString &texto);
QString desescapaNota(const QString &texto);

// Fills the texto of every node of the path from the notes text. Keys are
// matched ignoring case; a block whose end marker is missing runs to the end
// of the text.
void carregaTextos(const QString &notas, QList<NoObservacao> &caminho, const QString &prefixoDialogo);

// The notes text with the blocks of the path written from the nodes' texts:
// a block found (same key rule as loading) is rewritten in place, a new one
// goes to the front, and a block left without text or children disappears
// (and so does a parent left empty). A missing end marker never duplicates or
// drops text: the block runs to the end of the text and is closed on saving.
QString Rewrite(const QString &notas, const QList<NoObservacao> &caminho, const QString &prefixoDialogo);

// True when the notes text holds a block with this key (ignoring case).
bool temNota(const QString &notas, const QString &chave);

// One entry of the PC index, in the order the index tree shows them.
struct EntradaNotas {
    QString codigo;   // the code field, blanks included
    QString legenda;  // trimmed caption
    int profundidade = 0;
    bool abreSecao = false;  // the entry has an icon: it opens a section
};
// The entries of the index that hold for the open PC.
QList<EntradaNotas> entradasIndiceAtual();
// Every entry the index can show, whatever the PC (for listing without a PC open).
QList<EntradaNotas> entradasIndiceTodas();

// One paragraph of the outline.
struct ParagrafoNota {
    enum class Tipo { Entrada, Campo, Texto };
    Tipo tipo = Tipo::Texto;  // Entrada: bulleted bold; Campo: bulleted italic underlined; Texto: plain
    QString texto;
    int recuo = 0;            // left indent, in points
};

// The outline of the notes: for each index entry with a non-empty block, its
// caption, its own text and (for a section) the nested blocks down to the fields.
QList<ParagrafoNota> ListarObservacoes(const QString &notas, const QList<EntradaNotas> &entradas);
// The outline as rich text, for an editor or a printed report.
QString htmlObservacoes(const QList<ParagrafoNota> &paragrafos, double pontos = 0);
// The outline as plain lines (bullets and indents as text).
QStringList linhasObservacoes(const QList<ParagrafoNota> &paragrafos);

}  // namespace kovan::verificacao
