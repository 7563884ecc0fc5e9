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
    Aviso,          // a fixed text (the label), no column
    Extrato,        // a formatted text kept on the institution row (column of Instituicoes), with a post/cancel bar
    Ajuda           // a link (the label) to the help topic held in `extra`
};


// When a group or field is shown (or enabled).
// A rule's column may be a pseudo column: "@UF" is the configured state's
// abbreviation, "@IDUF" its code. Nomeada is a condition that the section
// computes itself (its name in `coluna`), such as where the seat lies.
struct Regra {
    enum class Tipo { Sempre, ValorEm, ValorForaDe, AnoAntesDe, AnoDesde, Preenchido, Nomeada, Nunca };
    Tipo tipo = Tipo::Sempre;
    QString coluna;
    QStringList valores;
    int ano = 0;
};

// One entry of a code list. A list rebuilt at opening offers only the codes
// whose rule holds then; a stored code left out still shows its text.
struct Codigo {
    QString valor;
    QString texto;
    Regra oferecido = {};
};

// A label that depends on the row: the first text whose rule holds, else the
// field's own label. "%UF" in a text is the configured state's abbreviation.
struct RotuloCondicional {
    Regra quando;
    QString texto;
};

Regra sempre();
Regra valorEm(const QString &coluna, const QStringList &valores);
Regra valorForaDe(const QString &coluna, const QStringList &valores);
Regra anoAntesDe(int ano);
Regra anoDesde(int ano);
Regra preenchido(const QString &coluna);
Regra nomeada(const QString &nome);
Regra nunca();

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
    QList<RotuloCondicional> rotulos;  // labels that follow the row (the first whose rule holds)
    Regra somenteLeitura = nunca();    // when the shown value cannot even be changed on screen
    bool listaReconstruida = false;    // Codigos: the list is rebuilt at opening from the codes' rules
    QString botao;                     // Documento: the button's text when the label stands apart
    bool mesmaLinha = false;           // shown on the same line as the field before it
};

// The label of a field for the row the reader sees.
QString rotuloAtual(const CampoSecao &c, const std::function<QVariant(const QString &)> &valor, int ano,
                    const QString &siglaEstado);
// The codes a list offers now (those whose rule holds).
QList<Codigo> codigosOferecidos(const CampoSecao &c, const std::function<QVariant(const QString &)> &valor, int ano);

struct GrupoSecao {
    QString titulo;        // empty: fields without a frame
    QList<CampoSecao> campos;
    Regra visivel;
    bool detalhe = false;  // shown only while the question that governs it answers "Sim"
    QString pagina = {};   // the page (tab) it sits on; empty when the section has no pages.
                           // A page whose groups are all hidden is hidden.
};

// A further query of a section, opened for the PC with the main one (parameter "idPrestacao").
struct ConsultaSecao {
    QString nome;
    QString sql;
};

// One sum of a list's totals bar.
struct TotalSecao {
    QString rotulo;            // "Total recebido:", "Provável: R$ "
    QString coluna;            // the column summed
    QList<int> riscos;         // only rows whose RISCO is one of these (empty: every row)
    bool somentePositivos = false;  // only rows whose value is above 0
};

// The list of a list section (its rows are the section's main dataset): the
// grid's columns, the totals and the lawsuit transfer. The question is the
// section's first group (fields on the flag query "qPergunta") and the detail
// panel of the current row the group titled kGrupoDetalhe.
inline const QString kGrupoDetalhe = QStringLiteral("Registro selecionado");

struct ListaSecao {
    QList<CampoSecao> grade;   // grid columns: title (rotulo), column, kind
    QList<TotalSecao> totais;
    QString formatoTotal = QStringLiteral("#,###,##0.00");
    bool sempreVisivel = false;     // grid and detail shown whatever the answer (lawsuits)
    QString transfereTabela;        // lawsuits: the other list's table
    QString transfereTexto;         // its button
    bool regraIsenta = false;       // imports: the tax hidden and "Isenta" ticked for tax -1
    bool exporta = true;            // grid popup "Exportar para o Excel"

    bool existe() const { return !grade.isEmpty(); }
};

struct DescricaoSecao {
    QString classe;        // section form class
    QString titulo;        // the header's text (key of the screen notes)
    QString conjunto;      // shared dataset of the open PC, or empty for an own query
    QString tabela;        // own query: table and columns for the PC
    QStringList colunas;
    QString consulta;      // a statement of its own instead of table and columns
    QList<GrupoSecao> grupos;
    QList<ConsultaSecao> consultas;  // further queries, opened with the main one
    ListaSecao lista;                // list sections
    QStringList paginas;             // page titles in order (groups name theirs)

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
