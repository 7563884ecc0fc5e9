// The result list of a consistency check (tConsistencias): rows of place,
// item, message and kind ("Erro" or "Aviso"), in the order they were added,
// each value cut to its column's width. Observers hear every added row, so a
// window can show the rows while a run is still going.
#pragma once

#include <QString>
#include <functional>
#include <vector>

namespace kovan::verificacao {

inline const QString kErro = QStringLiteral("Erro");
inline const QString kAviso = QStringLiteral("Aviso");

// Column widths of the list.
inline constexpr int kLarguraTipo = 30;
inline constexpr int kLarguraCampo = 50;
inline constexpr int kLarguraMensagem = 60;
inline constexpr int kLarguraProblema = 5;

struct Pendencia {
    QString Tipo, Campo, Mensagem, Problema;
    bool erro() const { return Problema == kErro; }
    bool operator==(const Pendencia &) const = default;
};

class ListaPendencias {
public:
    // Appends one row, each value cut to its column's width, then tells the observer.
    void AdicionarPendencia(const QString &tipo, const QString &campo, const QString &mensagem,
                            const QString &problema);
    // Empties the list (a new run starts from nothing).
    void limpa();

    const std::vector<Pendencia> &linhas() const { return m_linhas; }
    int quantidade() const { return int(m_linhas.size()); }
    bool vazia() const { return m_linhas.empty(); }
    bool temErro() const;

    // Called after every added row (the interface shows it and processes its events).
    std::function<void(const Pendencia &)> aoAdicionar;
    // Called after the list was emptied.
    std::function<void()> aoLimpar;

private:
    std::vector<Pendencia> m_linhas;
};

}  // namespace kovan::verificacao
