// Test helpers of this folder: a fresh database with the whole schema, and
// (from the shared helpers) an interaction that records the messages shown.
#pragma once

#include "data/esquema/EsquemaDDL.h"
#include "support/InteracaoGravada.h"
#include "support/TestDatabase.h"

namespace kovan::test {

inline TestDatabase bancoComEsquema()
{
    TestDatabase t = TestDatabase::create();
    esquema::criaEsquema(t.att());
    return t;
}

}  // namespace kovan::test
