// Test helpers for database maintenance: a database with the whole schema,
// the reference data, PCs read from sample packages and rows in every table
// group; and a snapshot of tables as sorted text rows to compare before and after.
#pragma once

#include "app/Interacao.h"
#include "data/instituicoes/DadosInstituicoes.h"
#include "support/TestDatabase.h"

#include <QMap>
#include <QStringList>
#include <functional>
#include <memory>

namespace kovan::test {

// Records messages and questions, answers questions with `resposta`.
class InteracaoManutencao : public Interacao {
public:
    InteracaoManutencao() { instalaInteracao(this); }
    ~InteracaoManutencao() override { instalaInteracao(nullptr); }
    void mensagem(const QString &texto, Icone, const QString &) override { mensagens << texto; }
    bool confirma(const QString &texto) override
    {
        perguntas << texto;
        return resposta;
    }
    bool resposta = true;
    QStringList mensagens, perguntas;
};

struct BaseManutencao {
    // pacotes: sample packages read (institutions x one year).
    explicit BaseManutencao(int pacotes = 2, bool preenche = true);
    TestDatabase tdb;
    TempDir home;
    std::unique_ptr<DadosInstituicoes> dados;
    db::Attachment &att() { return tdb.att(); }
    qint64 conta(const QString &tabela);
};

// Every row of a table as text, sorted ('' and null alike: the copy's table
// format has no empty text), blobs as size and digest.
QStringList linhas(db::Attachment &att, const QString &tabela);
QMap<QString, QStringList> retrato(db::Attachment &att, const QStringList &tabelas);

}  // namespace kovan::test
