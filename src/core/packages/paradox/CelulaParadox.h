// One value of a Paradox record as the reader decodes it without a QVariant and
// without allocating: numbers, dates and times as plain numbers, texts and
// blobs as a view of the table's own bytes (texts in Windows-1252). A cell is
// valid while its TabelaParadox lives. paraVariant() gives the value of the
// reader's QVariant API (see TabelaParadox.h), so both ways agree by construction.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QTime>
#include <QVariant>
#include <cstdint>

namespace kovan::pdx {

struct Celula {
    enum class Natureza : std::uint8_t {
        Nulo,      // blank field (an empty text or blob is stored as blank too)
        Inteiro,   // S, I, +: inteiro
        Real,      // N, $, #: real
        Logico,    // L: inteiro 0 or 1
        Data,      // D: inteiro = day number, day 1 = 0001-01-01 (1..3652059)
        Hora,      // T: inteiro = milliseconds since midnight (0..86399999)
        DataHora,  // @: inteiro = day number * 86400000 + milliseconds of the day
        Texto,     // A, M: dados/tamanho, Windows-1252 bytes (alpha cut at its first NUL)
        Bytes,     // B, F, O, G, Y: dados/tamanho, raw bytes
    };

    Natureza natureza = Natureza::Nulo;
    qint64 inteiro = 0;
    double real = 0;
    const char *dados = nullptr;
    qsizetype tamanho = 0;

    static constexpr qint64 kMsPorDia = 86400000;
    static constexpr qint64 kJulianoDia0 = 1721425;  // Julian day of day 0 (0000-12-31)

    bool nula() const { return natureza == Natureza::Nulo; }
    // The date of a Data or DataHora cell.
    QDate data() const
    {
        const qint64 dia = natureza == Natureza::DataHora ? inteiro / kMsPorDia : inteiro;
        return QDate::fromJulianDay(dia + kJulianoDia0);
    }
    // The time of a Hora or DataHora cell.
    QTime hora() const
    {
        const qint64 ms = natureza == Natureza::DataHora ? inteiro % kMsPorDia : inteiro;
        return QTime::fromMSecsSinceStartOfDay(int(ms));
    }
    // The bytes of a Texto or Bytes cell.
    QByteArrayView bytes() const { return QByteArrayView(dados, tamanho); }
};

// The value TabelaParadox::registro gives for this cell (null = invalid QVariant,
// integers qint64, numbers double, date QDate, time QTime, timestamp a local
// QDateTime (Qt::UTC with the same date and time when the local zone skips that
// wall-clock time), logical bool, texts QString, the rest QByteArray).
QVariant paraVariant(const Celula &c);

}  // namespace kovan::pdx
