// Sections described as data: title, where the rows come from, groups and
// fields (label, column, kind of value, codes and the rule that shows or
// enables them). One form builder shows them on screen; the data printout
// reads the same descriptions. Nothing here names a widget.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace kovan::secoes {

// What a field holds, which decides how it is shown.
enum class Tipo {
    Texto,          // a short text
    Maiusculas,     // a short text in capitals
    Minusculas,     // a short text in small letters
    TextoLongo,     // a memo
    TextoFormatado, // a formatted text memo
    Data,
    Inteiro,
    Valor,          // money, "0.00,"
    SimNao,         // 1 "Sim", 2 "Não" (or the codes given)
    Codigos,        // one of the codes, shown as a drop-down list
    Opcoes,         // one of the codes, shown as a set of options (title = label)
    Marca,          // ticked stores "1", not ticked "2"
    Estado,         // a state code shown by its abbreviation
    Municipio,      // a municipality code of the state held in `extra`
    Cnpj,
    Cpf,
    Documento,      // a PDF kept in the column; `extra` is the viewer's title
    Lista,          // the rows of the dataset named in `fonte`; `extra` lists "COLUMN=Title" pairs by "|"
    Aviso           // a fixed text (the label), no column
};

struct Codigo {
    QString valor;
    QString texto;
};

// When a group or field is shown (or enabled).
struct Regra {
    enum class Tipo { Sempre, ValorEm, ValorForaDe, AnoAntesDe, AnoDesde, Preenchido };
    Tipo tipo = Tipo::Sempre;
    QString coluna;
    QStringList valores;
    int ano = 0;
};

Regra sempre();
Regra valorEm(const QString &coluna, const QStringList &valores);
Regra valorForaDe(const QString &coluna, const QStringList &valores);
Regra anoAntesDe(int ano);
Regra anoDesde(int ano);
Regra preenchido(const QString &coluna);

// What a rule reads: a column of the section's row and the PC's year.
using LeitorValor = std::function<QVariant(const QString &coluna)>;
bool vale(const Regra &r, const LeitorValor &valor, int ano);

struct CampoSecao {
    QString rotulo;
    QString coluna;        // upper case; empty for Aviso
    Tipo tipo = Tipo::Texto;
    QList<Codigo> codigos; // SimNao (when not the usual), Codigos, Opcoes
    Regra visivel;
    Regra habilitado;
    QString extra;         // Municipio: the state column; Documento: title; Lista: columns
    QString fonte;         // the dataset read when it is not the section's own rows
    QString governa;       // SimNao: the detail group shown when the answer is "Sim"
    QString arquivo;       // Documento: "temp.pdf" or "" for "temp" + time stamp
    bool sempreVisivel = false;  // Documento: the button stays and refuses an empty column
};

struct GrupoSecao {
    QString titulo;        // empty: fields without a frame
    QList<CampoSecao> campos;
    Regra visivel;
    bool detalhe = false;  // shown only while the question that governs it answers "Sim"
};

struct DescricaoSecao {
    QString classe;        // section form class
    QString titulo;        // the header's text (key of the screen notes)
    QString conjunto;      // shared dataset of the open PC, or empty for an own query
    QString tabela;        // own query: table and columns for the PC
    QStringList colunas;
    QString consulta;      // a statement of its own instead of table and columns
    QList<GrupoSecao> grupos;

    // The own query's statement ("SELECT cols FROM table WHERE IdPrestacao = :idPrestacao").
    QString sql() const;
};

const QList<DescricaoSecao> &descricoes();
// nullptr when the class is not described.
const DescricaoSecao *descricao(const QString &classe);

// The member dialogs: a resident member and a member living abroad.
const DescricaoSecao &membroResidente();
const DescricaoSecao &membroEstrangeiro();

// The usual yes/no codes.
const QList<Codigo> &simNao();

}  // namespace kovan::secoes
