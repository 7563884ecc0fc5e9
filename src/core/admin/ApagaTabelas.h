// "Apagar": each chosen table dropped and created again empty, with its key
// generator, its trigger and its indexes. One transaction per table: the
// table is replaced only when every statement of it succeeded; a failure
// (the table in use by another connection, for instance) leaves the table and
// its rows as they were and is reported for that table.
#pragma once

#include "data/Database.h"

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace kovan::admin {

struct FalhaTabela {
    QString tabela;
    QString erro;
};

struct ResultadoApagar {
    QStringList recriadas;           // tables dropped and created again
    std::vector<FalhaTabela> falhas; // tables left as they were
    QString arquivoCriar;            // Criar.txt with every statement run
    bool ok() const { return falhas.empty(); }
};

// The statements that create one table empty: the table, its generator (when
// the database lacks it), its trigger and its indexes.
QStringList definicaoTabela(const QString &tabela, bool criaGerador);

// The rows each table holds now (-1 when the table does not exist).
std::vector<std::pair<QString, qint64>> contaLinhas(db::Attachment &att, const QStringList &tabelas);

// Drops and recreates the tables, writing the statements to Criar.txt in
// home. Progress through interacao().
ResultadoApagar apagaTabelas(db::Attachment &att, const QStringList &tabelas, const QString &home);

// The confirmation asked before "Apagar": the groups' tables with their rows,
// "Não" by default, suggesting "Gravar" first.
QString perguntaApagar(const std::vector<std::pair<QString, qint64>> &linhas, bool usuarios);

// The summary shown after "Apagar".
QString resumoApagar(const ResultadoApagar &r);

}  // namespace kovan::admin
