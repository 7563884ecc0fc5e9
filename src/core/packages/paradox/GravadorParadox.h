// Writer of unkeyed Paradox 7 tables: the .DB file and, when the table has a
// blob field, its .MB blob file. Records are kept in memory and written by
// fecha(). Values as the reader returns them (see TabelaParadox.h); an empty
// text or blob is stored as null, as the format has no other way.
#pragma once

#include "packages/paradox/CampoParadox.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <vector>

namespace kovan::pdx {

class GravadorParadox {
public:
    // caminhoDb: NAME.DB (the .MB goes beside it). Throws Erro when the field
    // list is not a valid table (names, sizes, record too long, two autoincrements).
    GravadorParadox(const QString &caminhoDb, std::vector<Campo> campos);

    const std::vector<Campo> &campos() const { return m_campos; }
    // Appends one record (values in field order; missing trailing values are
    // null). A null autoincrement gets the next number. Throws Erro.
    void adiciona(const std::vector<QVariant> &valores);
    qint64 numeroRegistros() const { return m_numRegistros; }

    // Writes the files. Throws Erro.
    void fecha();
    // The bytes that fecha() writes (for tests and the fuzzing corpus).
    QByteArray bytesDb() const;
    QByteArray bytesMb() const;
    bool temMb() const { return m_temBlob; }

private:
    QByteArray gravaBlob(const QByteArray &dados);

    QString m_caminhoDb;
    std::vector<Campo> m_campos;
    std::vector<int> m_deslocamentos;
    int m_tamanhoRegistro = 0;
    int m_codigoBloco = 2;
    bool m_temBlob = false;
    int m_campoAutoInc = -1;
    qint32 m_autoInc = 0;
    QByteArray m_dados;  // records back to back
    qint64 m_numRegistros = 0;

    // .MB under construction.
    QByteArray m_mb;
    quint16 m_modificacao = 0;
    qint64 m_blocoSub = -1;   // offset of the current sub-allocated block
    int m_entradaSub = -1;    // next free entry (from 63 down)
    int m_pedacoSub = 0;      // next free 16-byte chunk
};

}  // namespace kovan::pdx
