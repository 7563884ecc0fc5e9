// The PC's verification record (ANALISES, type 1) in the database: reading it,
// creating it once, and storing its notes text without silently overwriting
// what another user stored in the meantime.
#pragma once

#include "data/Database.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace kovan {
class DadosTabelas;
}

namespace kovan::verificacao {

inline const QString kTituloVerificacao = QStringLiteral("Relatório de Verificação das Informações");

struct RegistroVerificacao {
    int idAnalise = 0;  // 0: the PC has none
    QString texto;
};

// The PC's type-1 record (the first when, by an old fault, there are several).
RegistroVerificacao leRegistroVerificacao(db::Attachment &att, int idPrestacao);

// Creates the PC's type-1 record unless it exists and returns its id. The PC's
// row is locked and the record looked for again inside the creating
// transaction, so two users creating it at once make one record.
int garanteRegistroVerificacao(db::Attachment &att, int idPrestacao, int idInstituicao, const QVariant &autor);

// The same for the open PC of the data module, whose qAnaliseInformacao is read
// again afterwards. 0 when no PC is open.
int garanteRegistroVerificacao(DadosTabelas &dados);
// Reads the data module's qAnaliseInformacao again for the open PC (errors go to stderr).
void releRegistroVerificacao(DadosTabelas &dados);

// The PC's notes as the outline's lines (indent and bullet as text), in the
// order of the index that holds for the open PC; empty when it has none.
QStringList linhasVerificacao(db::Attachment &att, int idPrestacao);

enum class Gravacao { Gravado, AlteradoPorOutro };

// Stores novo as the record's text (and today as DATAALTERACAO) when the stored
// text is still lido; otherwise writes nothing and gives the stored text in *atual.
Gravacao gravaTextoVerificacao(db::Attachment &att, int idAnalise, const QString &lido, const QString &novo,
                               QString *atual = nullptr);

}  // namespace kovan::verificacao
