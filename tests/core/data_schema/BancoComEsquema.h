// Test helpers of this folder: a fresh database with the whole schema, and an
// interaction that records the messages shown.
#pragma once

#include "app/Interacao.h"
#include "data/esquema/EsquemaDDL.h"
#include "support/TestDatabase.h"

#include <QStringList>

namespace kovan::test {

inline TestDatabase bancoComEsquema()
{
    TestDatabase t = TestDatabase::create();
    esquema::criaEsquema(t.att());
    return t;
}

// Records every message; installed for the lifetime of the object.
class InteracaoGravada : public Interacao {
public:
    InteracaoGravada() { instalaInteracao(this); }
    ~InteracaoGravada() override { instalaInteracao(nullptr); }
    void mensagem(const QString &texto, Icone, const QString &) override { mensagens << texto; }
    bool confirma(const QString &) override { return false; }
    QStringList mensagens;
};

}  // namespace kovan::test
