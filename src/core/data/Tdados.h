// The main data module of a run (Tdados): owns the one database connection
// that every other part of the program uses, from its creation at start until
// the end of the run.
#pragma once

#include "data/Conexao.h"

#include <QObject>

namespace kovan {

class Tdados : public QObject {
    Q_OBJECT
public:
    explicit Tdados(Conexao conexao, QObject *parent = nullptr);
    ~Tdados() override;

    db::Attachment &database() const { return *m_conexao.att; }
    const Conexao &conexao() const { return m_conexao; }

    // The module of the run, or nullptr before it is created and after it is destroyed.
    static Tdados *instancia();

private:
    Conexao m_conexao;
};

}  // namespace kovan
