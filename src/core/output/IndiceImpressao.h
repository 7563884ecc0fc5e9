// The printable index of the PC data printout: its lines (code, caption, the
// document part each controls, initial image) with the conditions under which
// a line exists, the tree built from them and the three-state ticking the
// window does on a double click (0 not ticked, 1 ticked, 2 partly ticked).
// No widgets: the window mirrors this tree, kovan-cli ticks it by code.
#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

namespace kovan::impressao {

// What the conditions of the lines read: the open PC's classification and
// employees and the configured state (its acronym and its IdUF code).
struct CondicoesIndice {
    int classificacao = 0;
    int empregados = 0;
    QString estado;
    QString idUFEstado;
};

// The lines that hold, in order: "code;caption;section;0" (the code's leading
// blanks give its level; a heading that controls nothing has one blank as section).
QStringList linhasIndiceImpressao(const CondicoesIndice &c);

// The conditions of the open PC (the open-PC settings) and the configuration of the run.
CondicoesIndice condicoesAtuais();

struct NoImpressao {
    QString codigo;    // trimmed ("4.2.6.")
    QString legenda;
    QString secao;     // trimmed; empty for a heading
    int nivel = 0;
    int pai = -1;
    std::vector<int> filhos;
    int estado = 0;    // 0, 1 or 2
};

class ArvoreImpressao {
public:
    explicit ArvoreImpressao(const QStringList &linhas);

    int quantidade() const { return int(m_nos.size()); }
    const NoImpressao &no(int i) const { return m_nos.at(size_t(i)); }
    int estado(int i) const { return m_nos.at(size_t(i)).estado; }

    // The double click on node i: ticks an unticked or partly ticked node,
    // unticks a ticked one, sets its descendants alike and its ancestors to
    // what their children now say.
    void alterna(int i);
    // Ticks node i (nothing when already ticked).
    void marca(int i);

    // The node of a code ("4.2.6", "4.2.6." or with blanks); -1 when none.
    int porCodigo(const QString &codigo) const;
    // The sections of every node ticked or partly ticked.
    QSet<QString> secoesMarcadas() const;
    // Whether anything is ticked (the top node is not 0).
    bool algumaMarcada() const { return !m_nos.empty() && m_nos.front().estado != 0; }

private:
    void defineDescendentes(int i, int estado);
    std::vector<NoImpressao> m_nos;
};

}  // namespace kovan::impressao
