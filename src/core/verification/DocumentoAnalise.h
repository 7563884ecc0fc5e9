// The printed analysis: the letter of types 2 to 5 (the state's heading, the
// framed addressee block, the type's opening text, the record's text, the
// closing text, the place and date, the signatures, "Pág. n de m" and the three
// footer lines) and the short notes document of type 6, both described for the
// report kit. The texts and signatures come from the print settings.
#pragma once

#include "output/DocumentoRelatorio.h"
#include "verification/Analises.h"

#include <QDate>
#include <QString>
#include <array>

namespace kovan::analises {

// "5 de maio de 2021".
QString dataPorExtenso(const QDate &data);
// "Capital, 5 de maio de 2021" (no place: the date alone).
QString linhaData(const QString &local, const QDate &data);

struct Assinatura {
    QString nome, cargo, orgao;
};
// Which signature blocks the letter shows: the two upper ones when any of the
// first two signatures has a text, the lower centre one when the third has.
struct BlocosAssinatura {
    bool superiores = false;
    bool inferior = false;
};
BlocosAssinatura blocosVisiveis(const std::array<Assinatura, 3> &assinaturas);
// The three signatures of the print settings (Promotor/Cargo/Orgao 1 to 3).
std::array<Assinatura, 3> assinaturasConfiguradas();

// A formatted text as a body fragment: rich text as the editor stores it, an
// older RTF text (its readable text) or plain text.
QString htmlTextoFormatado(const QString &texto);

// The opening and closing texts of a type (table AnalisesTipos); both empty
// when the type has no row.
struct TextosTipo {
    QString inicial, final;
};
TextosTipo textosDoTipo(db::Attachment &att, int tipo);

// The document of a record: the letter for types 2 to 5 (1 too), the short
// notes document for type 6. solicitante is the requester line typed on the
// form (never stored); data is the printing date. Reads the PC, its
// institution, the type's texts and the configured state's heading. Throws db::Error.
DocumentoRelatorio documentoAnalise(db::Attachment &att, const RegistroAnalise &analise, const QString &solicitante,
                                    const QDate &data = QDate::currentDate());

}  // namespace kovan::analises
