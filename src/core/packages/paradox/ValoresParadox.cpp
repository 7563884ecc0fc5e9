// Field value encodings of Paradox records (see ValoresParadox.h).
#include "packages/paradox/ValoresParadox.h"

#include "app/Cp1252.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QtEndian>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace kovan::pdx::detalhe {

namespace {

// User-facing message shared by every decoding failure; the second Erro argument carries the
// field-specific detail.
const QString kMsgValor = QStringLiteral("A tabela contém um valor inválido.");

// Writes the low n bytes of v big-endian, last byte first: n 2 and v 0x1234 give p[0] 0x12 and
// p[1] 0x34. Callers pass the value with its sign bit already flipped.
void poeBe(char *p, int n, quint64 v)
{
    for (int i = n - 1; i >= 0; --i) {
        p[i] = static_cast<char>(v & 0xFF);
        v >>= 8;
    }
}

// A Bytes field is null only when every one of its n bytes is zero; any nonzero byte makes the
// whole width a value.
bool todosZero(const char *p, int n)
{
    for (int i = 0; i < n; ++i)
        if (p[i] != 0)
            return false;
    return true;
}

// Big-endian fields of a fixed size: one load each.
quint16 be16(const char *p)
{
    return qFromBigEndian<quint16>(p);
}
quint32 be32(const char *p)
{
    return qFromBigEndian<quint32>(p);
}
quint64 be64(const char *p)
{
    return qFromBigEndian<quint64>(p);
}
// The integer of a 2- or 4-byte field (sign bit flipped).
qint64 curto(const char *p)
{
    // Stored integers have the sign bit flipped, so 0x8005 reads as 5 and 0x7FFF as -1; 0x0000
    // would be -32768, but callers treat it as null before calling this.
    return static_cast<qint16>(be16(p) ^ 0x8000u);
}
qint64 longo(const char *p)
{
    // The same for 4 bytes: 0x80000001 reads as 1.
    return static_cast<qint32>(be32(p) ^ 0x80000000u);
}
double duploDe64(quint64 v)
{
    // Inverse of poeDuplo: a set top bit marks a non-negative double and is cleared, otherwise
    // every bit was inverted. Example: stored 0xBFF0000000000000 gives 0x3FF0000000000000, which
    // is 1.0.
    if (v & (quint64(1) << 63))
        v &= ~(quint64(1) << 63);
    else
        v = ~v;
    double d;
    std::memcpy(&d, &v, 8);
    return d;
}

void poeDuplo(char *p, double d)
{
    // -0.0 would be stored as 0x7FFFFFFFFFFFFFFF; folding gives zero the single encoding
    // 0x8000000000000000, which is not all zero and so is not read as null.
    if (d == 0.0)
        d = 0.0;  // folds -0.0
    quint64 v;
    std::memcpy(&v, &d, 8);
    // Negative doubles are inverted and the others get the top bit set, so an unsigned comparison
    // of the stored bytes follows numeric order.
    if (v & (quint64(1) << 63))
        v = ~v;
    else
        v |= quint64(1) << 63;
    poeBe(p, 8, v);
}

[[noreturn]] void falha(const QString &detalhe)
{
    throw Erro(kMsgValor, detalhe);
}

// 3652059 is the day number of 9999-12-31 when 0001-01-01 is day 1.
qint64 diaValido(qint64 dia, const Campo &c)
{
    // Years 1..9999 only.
    if (dia < 1 || dia > 3652059)
        falha(QStringLiteral("field %1: date day number %2 out of range").arg(c.nome).arg(dia));
    return dia;
}

qint64 inteiroDe(const Campo &c, const QVariant &v, qint64 min, qint64 max)
{
    bool ok = false;
    qint64 n = 0;
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
        const double d = v.toDouble();
        // A double counts as an integer only when it is finite, whole and below 9e15 in size,
        // where every whole number is exact: 3.0 gives 3, while 3.5 or NaN fails.
        ok = std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9e15;
        n = ok ? static_cast<qint64>(d) : 0;
    } else {
        // Other types go through QVariant's conversion; a value that does not convert leaves ok
        // false.
        n = v.toLongLong(&ok);
    }
    // min and max are checked after conversion, so a whole double outside the field's range fails
    // here as well.
    if (!ok || n < min || n > max)
        throw Erro(QStringLiteral("Valor inteiro inválido no campo %1.").arg(c.nome),
                   QStringLiteral("field %1: integer value out of range or not a number").arg(c.nome));
    return n;
}

double duploDe(const Campo &c, const QVariant &v)
{
    bool ok = false;
    const double d = v.toDouble(&ok);
    // NaN and infinities are refused because decodificaCelula rejects non-finite numbers when
    // reading them back.
    if (!ok || !std::isfinite(d))
        throw Erro(QStringLiteral("Valor numérico inválido no campo %1.").arg(c.nome),
                   QStringLiteral("field %1: not a finite number").arg(c.nome));
    return d;
}

QDate dataDe(const Campo &c, const QVariant &v)
{
    QDate d;
    // A QDateTime gives its date part. The year limits match diaValido, so every accepted date has
    // a day number in 1..3652059.
    if (v.typeId() == QMetaType::QDateTime)
        d = v.toDateTime().date();
    else
        d = v.toDate();
    if (!d.isValid() || d.year() < 1 || d.year() > 9999)
        throw Erro(QStringLiteral("Data inválida no campo %1.").arg(c.nome),
                   QStringLiteral("field %1: invalid date").arg(c.nome));
    return d;
}

}  // namespace

void poe16(char *p, quint16 v)
{
    // Little-endian, the inverse of le16, for header fields rather than record values.
    p[0] = static_cast<char>(v & 0xFF);
    p[1] = static_cast<char>(v >> 8);
}

void poe32(char *p, quint32 v)
{
    // Low half first: 0x11223344 becomes the bytes 44 33 22 11.
    poe16(p, quint16(v & 0xFFFF));
    poe16(p + 2, quint16(v >> 16));
}

Celula decodificaCelula(const Campo &c, const char *p)
{
    using N = Celula::Natureza;
    Celula r;
    switch (c.tipo) {
    case Tipo::Alfa: {
        // A first byte of zero means null, so an empty text and a text starting with NUL both read
        // as null.
        if (p[0] == 0)
            return r;
        const int n = c.tamanho;  // 1..255, checked when the header was read
        // The text ends at the first NUL or fills the field: a size of 10 holding "ABC" and then
        // zeros gives length 3. The cell is a view into p, with no copy.
        const char *fim = static_cast<const char *>(std::memchr(p, 0, size_t(n)));
        r.natureza = N::Texto;
        r.dados = p;
        r.tamanho = fim ? fim - p : n;
        return r;
    }
    case Tipo::Bytes: {
        const int n = c.tamanho;  // 1..255, checked when the header was read
        if (todosZero(p, n))
            return r;
        r.natureza = N::Bytes;
        r.dados = p;
        // A value keeps the full width, trailing zero bytes included.
        r.tamanho = n;
        return r;
    }
    case Tipo::Curto:
        // All-zero storage is null and is checked first, because it would otherwise decode as the
        // lowest integer.
        if (be16(p) == 0)
            return r;
        r.natureza = N::Inteiro;
        r.inteiro = curto(p);
        return r;
    case Tipo::Longo:
    case Tipo::AutoInc:
        if (be32(p) == 0)
            return r;
        r.natureza = N::Inteiro;
        r.inteiro = longo(p);
        return r;
    case Tipo::Data:
        if (be32(p) == 0)
            return r;
        r.natureza = N::Data;
        // Day numbers count from 0001-01-01 as day 1; days outside the range throw before they can
        // reach QDate.
        r.inteiro = diaValido(longo(p), c);
        return r;
    case Tipo::Hora: {
        if (be32(p) == 0)
            return r;
        const qint64 ms = longo(p);
        // Milliseconds since midnight, 0..86399999.
        if (ms < 0 || ms >= qint64(kMsPorDia))
            falha(QStringLiteral("field %1: time %2 ms out of range").arg(c.nome).arg(ms));
        r.natureza = N::Hora;
        r.inteiro = ms;
        return r;
    }
    case Tipo::Numero:
    case Tipo::Moeda: {
        const quint64 bits = be64(p);
        // An all-zero word is null; a stored zero is 0x8000000000000000 (see poeDuplo).
        if (bits == 0)
            return r;
        const double d = duploDe64(bits);
        if (!std::isfinite(d))
            falha(QStringLiteral("field %1: non-finite number").arg(c.nome));
        r.natureza = N::Real;
        r.real = d;
        return r;
    }
    case Tipo::DataHora: {
        const quint64 bits = be64(p);
        if (bits == 0)
            return r;
        const double ms = duploDe64(bits);
        // Milliseconds on the same day origin as dates, so day 1 starts at 86400000 and the upper
        // bound excludes day 3652060.
        if (!std::isfinite(ms) || ms < kMsPorDia || ms >= 3652060.0 * kMsPorDia)
            falha(QStringLiteral("field %1: timestamp out of range").arg(c.nome));
        const qint64 total = qint64(std::llround(ms));
        // Rechecked after rounding: a value just under the upper bound can round up to day
        // 3652060, which diaValido rejects.
        diaValido(total / qint64(kMsPorDia), c);
        r.natureza = N::DataHora;
        r.inteiro = total;
        return r;
    }
    case Tipo::Logico: {
        const auto b = static_cast<unsigned char>(p[0]);
        if (b == 0)
            return r;
        r.natureza = N::Logico;
        // 0x81 and above read as true, while 0x80 and any byte from 0x01 to 0x7F read as false;
        // codifica writes only 0x81 or 0x80.
        r.inteiro = b > 0x80 ? 1 : 0;
        return r;
    }
    case Tipo::Bcd: {
        const auto b0 = static_cast<unsigned char>(p[0]);
        if (b0 == 0)
            return r;
        // Byte 0 holds bit 0x80, set for non-negative values, and the decimal places in its low
        // six bits. The next 16 bytes hold 32 digits, high nibble first, each stored as 15 minus
        // the digit when the value is negative.
        const bool positivo = b0 & 0x80;
        const int casas = b0 & 0x3F;
        if (casas > 32)
            falha(QStringLiteral("field %1: BCD with %2 decimal places").arg(c.nome).arg(casas));
        // The nearest double to the decimal: digits / 10^casas when both are
        // exact doubles (the division then rounds correctly), else the text
        // "0<integer digits>.<decimal digits>" read by from_chars.
        char texto[36];
        // The leading '0' keeps the text valid when all 32 digits are decimals ("0.ddd"); with 0
        // places no dot is added and the text is a 33-digit integer.
        int k = 0;
        texto[k++] = '0';
        quint64 mantissa = 0;
        constexpr quint64 kExato = quint64(1) << 53;
        for (int i = 2; i < 34; ++i) {
            const auto byte = static_cast<unsigned char>(p[i / 2]);
            int d = (i % 2 == 0) ? (byte >> 4) : (byte & 0x0F);
            if (!positivo)
                d = 0xF - d;
            if (d > 9)
                falha(QStringLiteral("field %1: bad BCD digit").arg(c.nome));
            // The dot goes before digit 32 - casas: with casas 2 it comes before the last two
            // digits.
            if (i - 2 == 32 - casas)
                texto[k++] = '.';
            texto[k++] = char('0' + d);
            // mantissa stops growing once it passes 2^53, so a value above that fails the
            // exactness test below and goes to from_chars.
            if (mantissa <= kExato)
                mantissa = mantissa * 10 + quint64(d);
        }
        static constexpr double kPotencias[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        double valor = 0;
        // 10^22 is the largest power of ten that a double holds exactly. Example: casas 2 and
        // digits ending in 12345 give 12345 / 100 = 123.45.
        if (mantissa <= kExato && casas <= 22) {
            valor = double(mantissa) / kPotencias[casas];
        } else {
            // The fallback parses the whole text, leading zeros included, and fails unless every
            // character is consumed.
            const auto [fim, erro] = std::from_chars(texto, texto + k, valor);
            if (erro != std::errc() || fim != texto + k)
                falha(QStringLiteral("field %1: bad BCD value").arg(c.nome));
        }
        r.natureza = N::Real;
        r.real = positivo ? valor : -valor;
        return r;
    }
    default:
        falha(QStringLiteral("field %1: not a fixed-size type").arg(c.nome));
    }
}

QVariant decodifica(const Campo &c, const char *p)
{
    // The same decoding, converted into the QVariant kinds the reader returns.
    return paraVariant(decodificaCelula(c, p));
}

void codifica(const Campo &c, const QVariant &v, char *p)
{
    // An invalid or null QVariant leaves the zeroed bytes as they are, and every decoder reads
    // those as null.
    if (!v.isValid() || v.isNull())
        return;  // all zero = null
    const int n = bytesNoRegistro(c.tipo, c.tamanho);
    switch (c.tipo) {
    case Tipo::Alfa: {
        // A QByteArray is written as it is; other values become Windows-1252 text. An empty result
        // writes nothing and so stores null.
        const QByteArray b = v.typeId() == QMetaType::QByteArray ? v.toByteArray() : toCp1252(v.toString());
        if (b.size() > n)
            throw Erro(QStringLiteral("Texto longo demais para o campo %1 (máximo de %2 caracteres).").arg(c.nome).arg(n),
                       QStringLiteral("field %1: text of %2 bytes exceeds %3").arg(c.nome).arg(b.size()).arg(n));
        // A NUL inside the text would cut it short, because decodificaCelula stops at the first
        // NUL.
        if (b.contains('\0'))
            throw Erro(QStringLiteral("Texto inválido no campo %1.").arg(c.nome),
                       QStringLiteral("field %1: NUL inside text").arg(c.nome));
        std::memcpy(p, b.constData(), size_t(b.size()));
        return;
    }
    case Tipo::Bytes: {
        const QByteArray b = v.toByteArray();
        // A shorter value leaves the remaining bytes zero, and the reader returns them as part of
        // the full field width.
        if (b.size() > n || (!b.isEmpty() && b[0] == 0))
            throw Erro(QStringLiteral("Valor inválido no campo %1.").arg(c.nome),
                       QStringLiteral("field %1: bytes value too long or starting with NUL").arg(c.nome));
        std::memcpy(p, b.constData(), size_t(b.size()));
        return;
    }
    case Tipo::Curto:
        // -32768 is excluded because its flipped encoding is 0x0000, the null value; 5 is stored
        // as 0x8005.
        poeBe(p, 2, quint64(quint16(qint16(inteiroDe(c, v, -32767, 32767)))) ^ 0x8000);
        return;
    case Tipo::Longo:
    case Tipo::AutoInc:
        // The same for 4 bytes: -2147483648 would encode as all zero.
        poeBe(p, 4, quint64(quint32(qint32(inteiroDe(c, v, -2147483647LL, 2147483647LL)))) ^ 0x80000000u);
        return;
    case Tipo::Data: {
        // dataDe limits the year to 1..9999, so the day number fits qint32 and passes diaValido
        // when it is read back.
        const qint64 dia = dataDe(c, v).toJulianDay() - kJulianoDia0;
        poeBe(p, 4, quint64(quint32(qint32(dia))) ^ 0x80000000u);
        return;
    }
    case Tipo::Hora: {
        const QTime t = v.toTime();
        if (!t.isValid())
            throw Erro(QStringLiteral("Hora inválida no campo %1.").arg(c.nome),
                       QStringLiteral("field %1: invalid time").arg(c.nome));
        // Midnight encodes as 0x80000000, not zero, so it stays distinct from null.
        poeBe(p, 4, quint64(quint32(t.msecsSinceStartOfDay())) ^ 0x80000000u);
        return;
    }
    case Tipo::Numero:
    case Tipo::Moeda:
        poeDuplo(p, duploDe(c, v));
        return;
    case Tipo::DataHora: {
        const QDateTime dt = v.toDateTime();
        const QDate d = dataDe(c, dt.date());
        // The day number times 86400000 plus the milliseconds of the day: 0001-01-01 00:00:00
        // gives 86400000, the reader's lower bound.
        const double ms = double(d.toJulianDay() - kJulianoDia0) * kMsPorDia + dt.time().msecsSinceStartOfDay();
        poeDuplo(p, ms);
        return;
    }
    case Tipo::Logico:
        // Never 0, so false is stored as a value rather than as null.
        p[0] = char(v.toBool() ? 0x81 : 0x80);
        return;
    case Tipo::Bcd: {
        const double d = duploDe(c, v);
        const int casas = c.tamanho;
        // The field size holds the decimal places, and the magnitude is scaled and rounded: -12.5
        // with 2 places gives 1250.
        const double escala = std::round(std::fabs(d) * std::pow(10.0, casas));
        // Caps the scaled value at 17 digits of the 32 available.
        if (escala >= 1e17)
            throw Erro(QStringLiteral("Valor numérico grande demais no campo %1.").arg(c.nome),
                       QStringLiteral("field %1: BCD value too large").arg(c.nome));
        // The digits are right-justified to 32 places with leading zeros, in the order
        // decodificaCelula reads them.
        const QByteArray digitos = QByteArray::number(static_cast<qulonglong>(escala)).rightJustified(32, '0');
        // A negative value that rounds to zero is written as positive, so no negative zero is
        // stored.
        const bool positivo = !(d < 0 && escala > 0);
        // For -12.5 with 2 places this byte is 0x42: sign bit clear, 0x40 set, and 2.
        p[0] = char((positivo ? 0x80 : 0x00) | 0x40 | casas);
        for (int i = 2; i < 34; ++i) {
            int dig = digitos[i - 2] - '0';
            if (!positivo)
                dig = 0xF - dig;
            // Even positions set the high nibble of byte i/2 and odd positions the low nibble,
            // each keeping the other nibble; positions 2..33 cover bytes 1..16.
            auto &byte = reinterpret_cast<unsigned char &>(p[i / 2]);
            if (i % 2 == 0)
                byte = static_cast<unsigned char>((byte & 0x0F) | (dig << 4));
            else
                byte = static_cast<unsigned char>((byte & 0xF0) | dig);
        }
        return;
    }
    default:
        // Only fixed-size types are encoded here; any other type throws.
        throw Erro(kMsgValor, QStringLiteral("field %1: not a fixed-size type").arg(c.nome));
    }
}

}  // namespace kovan::pdx::detalhe
