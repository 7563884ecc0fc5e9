// Reader of Paradox tables (.DB with its .MB blob file) as found in PC
// packages. Packages come from outside, so every offset, length, block number
// and type is checked: any bytes give either the rows or an Erro, never a
// crash, a hang or a read out of bounds.
//
// Values come two ways: celula() decodes one cell without a QVariant or any
// allocation (texts and blobs as views of the table's bytes), for callers that
// copy every row, e.g. into a database statement; registro() gives QVariants
// built from the same cells.
//
// Values (QVariant): null = invalid QVariant (Paradox stores an empty text or
// an empty blob as null); integers, autoincrement -> qint64; number, currency,
// BCD -> double; date -> QDate; time -> QTime; timestamp -> QDateTime (local;
// Qt::UTC with the same date and time when the local zone skips that time);
// logical -> bool; alpha and memo -> QString (Windows-1252); binary,
// formatted memo, OLE, graphic and bytes -> QByteArray.
#pragma once

#include "packages/paradox/CampoParadox.h"
#include "packages/paradox/CelulaParadox.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <vector>

namespace kovan::pdx {

class TabelaParadox {
public:
    // Opens NAME.DB; the blob file NAME.MB beside it (any case of the
    // extension) is read only when a record needs it. Throws Erro.
    explicit TabelaParadox(const QString &caminhoDb);
    // The same from bytes already in memory (temMb false: there is no .MB).
    TabelaParadox(const QByteArray &db, const QByteArray &mb, bool temMb, const QString &nome);

    const QString &nome() const { return m_nome; }
    const std::vector<Campo> &campos() const { return m_campos; }
    // Index of the field with this name (case-insensitive), -1 when absent.
    int indice(const QString &nomeCampo) const;
    qint64 numeroRegistros() const { return qint64(m_registros.size()); }

    // The value of field `campo` of record `i`, a null cell when either is out
    // of range. Texts and blobs point into the table's buffers: valid while the
    // table lives. Throws Erro (bad value, blob missing or damaged), as registro().
    Celula celula(qint64 i, int campo) const
    {
        if (i < 0 || i >= numeroRegistros() || campo < 0 || campo >= int(m_campos.size()))
            return {};
        return celulaDe(m_db.constData() + m_registros[size_t(i)], size_t(campo));
    }
    // Every cell of record i in field order into `celulas` (resized to the field
    // count, so a vector reused from record to record allocates only once);
    // empty when i is out of range. Throws Erro, as registro().
    void celulas(qint64 i, std::vector<Celula> &celulas) const;
    // One record's values in field order. Throws Erro (bad value, blob missing or damaged).
    std::vector<QVariant> registro(qint64 i) const;
    // Every record.
    std::vector<std::vector<QVariant>> registros() const;

private:
    void analisa();
    void carregaMb() const;
    Celula celulaDe(const char *registro, size_t campo) const;
    Celula leBlob(const Campo &c, const char *p) const;
    [[noreturn]] void falha(const QString &detalhe) const;

    QString m_nome;
    QString m_caminhoMb;  // empty when built from bytes
    QByteArray m_db;
    mutable QByteArray m_mb;
    mutable bool m_mbCarregado = false;
    mutable bool m_temMb = false;
    std::vector<Campo> m_campos;
    std::vector<int> m_deslocamentos;  // offset of each field in the record
    std::vector<bool> m_blobs;         // whether each field is a blob
    int m_tamanhoRegistro = 0;
    std::vector<qsizetype> m_registros;  // offset of each record in m_db, chain order
};

}  // namespace kovan::pdx
