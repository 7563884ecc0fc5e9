// Test helpers for package reading and writing: a database with the whole
// schema and its main data module, an interaction that records what the user
// would see and answers from a script, sample packages and ways to alter them
// (signature file, Paradox tables, raw bytes) before packing them again.
#pragma once

#include "app/Interacao.h"
#include "data/instituicoes/DadosInstituicoes.h"
#include "packages/copia/DadosCopia.h"
#include "packages/paradox/CampoParadox.h"
#include "support/TestDatabase.h"

#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace kovan::test {

// A fresh database with the whole schema, the state MG (IdUF 31) and the main data module.
struct Base {
    Base();
    TestDatabase tdb;
    std::unique_ptr<DadosInstituicoes> dados;
    db::Attachment &att() { return tdb.att(); }
    int conta(const QString &sql, const db::Params &p = {});
    QVariant valor(const QString &sql, const db::Params &p = {});
};

// Records messages and questions; answers questions through `resposta`.
class InteracaoCopia : public Interacao {
public:
    InteracaoCopia() { instalaInteracao(this); }
    ~InteracaoCopia() override { instalaInteracao(nullptr); }
    void mensagem(const QString &texto, Icone, const QString &) override { mensagens << texto; }
    bool confirma(const QString &texto) override
    {
        perguntas << texto;
        return resposta(texto);
    }
    void textoAguarde(const QString &texto) override
    {
        if (aoTexto)
            aoTexto(texto);
    }
    std::function<bool(const QString &)> resposta = [](const QString &) { return true; };
    std::function<void(const QString &)> aoTexto;
    QStringList mensagens, perguntas;
};

pacote::ConfigCopia configCopia(const QString &home);

// Reads packages (mode 5 or 6) into the base.
std::vector<pacote::ResultadoArquivo> le(Base &b, const QString &home, pacote::ModoCopia modo, const QStringList &arquivos,
                                         pacote::SelecaoInstituicao *selecao = nullptr,
                                         const pacote::ConfigCopia *cfg = nullptr);

// One package of fictional institution k for year ano (a seed of its own, so signatures differ).
QString amostra(const TempDir &dir, int k, int ano, bool comInstituicoes = true);

// Unpacks origem into a folder, lets altera change the files, and packs them into destino.
void reempacota(const QString &origem, const QString &destino, const std::function<void(const QString &pasta)> &altera,
                const QString &senhaOrigem = QString(), const QString &senhaDestino = QString());

// Rewrites a Paradox table of a folder (fields and rows may be changed).
void reescreveTabela(const QString &pasta, const QString &tabela,
                     const std::function<void(std::vector<pdx::Campo> &, std::vector<std::vector<QVariant>> &)> &altera);

// Changes a signature key of the Kovan.sgn in a folder.
void defineAssinatura(const QString &pasta, const QString &chave, const QString &valor);

// Overwrites bytes of a file.
void alteraBytes(const QString &arquivo, qint64 posicao, const QByteArray &bytes);

// The content of one table for one PC, as sorted text rows, without the key,
// IDPRESTACAO and IDINSTITUICAO (large objects as size and digest).
QStringList conteudo(db::Attachment &att, const QString &tabela, qint64 idPrestacao);

}  // namespace kovan::test
