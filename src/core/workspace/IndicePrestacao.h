// The PC index: its fixed lines (code, caption, section form, image, help
// topic and the condition under which each line exists), the lines that hold
// for the open PC, the tree built from them and the look-up of a line's field.
// Nothing here touches a widget: the index tree window fills itself from
// ArvoreIndice.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace kovan::indice {

// When a line is part of the index.
enum class Condicao {
    Sempre,
    EstadoDiferenteDoCodigo,  // the configured state's acronym differs from its IdUF code
    Associacao,               // ClassificacaoAtual = 2
    RecursosTotais,           // RecursosTotaisAtual = 2
    ComEmpregados             // NumeroEmpregadosAtual > 0
};

struct DefinicaoLinha {
    int profundidade;
    const char *codigo;    // without blanks ("1.1.", "2.3", "D.1.")
    const char *legenda;
    const char *classe;    // section form class; nullptr for a heading
    const char *ajuda;     // help topic; nullptr for a heading
    Condicao condicao;
};

// Every line of the index, in order.
const std::vector<DefinicaoLinha> &definicoes();

// The text of one line: blanks by depth + code + " ", caption, class (" " for a
// heading), image ("0" heading, "1" section) and, for a section, the help topic.
QString textoLinha(const DefinicaoLinha &d);

// The line through which the institutions panel is opened (not part of the index).
inline const QString kLinhaInstituicoes = QStringLiteral("*;Instituições;TscfInstituicoes;1;Instituicoes");

// What the conditions read.
struct Condicoes {
    int classificacaoAtual = 0;
    int recursosTotaisAtual = 0;
    int numeroEmpregadosAtual = 0;
    QString estado;       // Estado of the configuration (acronym)
    QString idUFEstado;   // its IdUF code ("00" until known)
};
// The open-PC settings and the configuration of the run.
Condicoes condicoesAtuais();

bool vale(Condicao c, const Condicoes &cond);

// The index lines whose conditions hold, in table order.
QStringList linhasIndice(const Condicoes &cond);

// Number of blank characters before the first other character.
int profundidade(const QString &linha);

// One entry of the tree.
struct NoIndice {
    QString texto;             // trimmed caption
    int imagem = -2;           // field 4 as a number (-2 when empty)
    int imagemSelecionada = 2; // 3 when imagem is not 0, else 2
    int linha = -1;            // its line in the list
    std::vector<NoIndice> filhos;
};

// The tree built from the lines: top entries at the depth of the first line,
// each followed by the deeper lines that follow it.
std::vector<NoIndice> montaArvore(const QStringList &linhas);

// Field n of the line that the entry text designates: a text beginning with
// "*" is a line itself; any other the first line whose field 2 equals it
// exactly. Empty when none matches. Fields untrimmed.
QString campoIndice(const QStringList &linhas, const QString &texto, int n);

}  // namespace kovan::indice
