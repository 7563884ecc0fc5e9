// Conversion of values between QVariant and the engine's messages, and blob
// contents read and written in segments of at most 65535 bytes.
#include "data/FbValues.h"

#include "app/Cp1252.h"
#include "data/Database.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

using namespace Firebird;

namespace kovan::db::detail {

namespace {

// Largest chunk passed to getSegment and putSegment, since a segment length must fit in an
// unsigned short; 150000 bytes are written as 65535, 65535 and 18930.
constexpr unsigned kMaxSegment = 65535;
constexpr unsigned kCharsetNone = 0;
constexpr unsigned kCharsetOctets = 1;
constexpr unsigned kCharsetUnicodeFss = 3;
constexpr unsigned kCharsetUtf8 = 4;
constexpr unsigned kCharsetWin1252 = 53;
// Longest text a parameter may carry as a VARYING: planParam throws for anything longer and never
// lets a text's room grow past this.
constexpr unsigned kMaxVarying = 32765;

// Only UTF8 and UNICODE_FSS are read as UTF-8. Every other character set, NONE included, is read
// as Windows-1252. CHAR and VARCHAR columns in OCTETS are returned as bytes before they reach this
// function.
QString decodeText(const char *data, unsigned length, unsigned charset)
{
    if (charset == kCharsetUtf8 || charset == kCharsetUnicodeFss)
        return QString::fromUtf8(data, qsizetype(length));
    return fromCp1252(data, qsizetype(length));
}

// Drops only trailing spaces, which pad a fixed-length CHAR column. Leading spaces and other
// whitespace stay, so "ab  " becomes "ab" while " ab" is unchanged.
QString trimRight(QString s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
        --n;
    s.truncate(n);
    return s;
}

// A byte array passes through untouched, whatever the charset. Other values become text first:
// dates and times in ISO form so the engine can convert them, and doubles with 17 significant
// digits so the value survives the round trip. The text is then encoded as UTF-8 or Windows-1252
// to match the target charset.
QByteArray textBytes(const QVariant &v, unsigned charset)
{
    if (v.typeId() == QMetaType::QByteArray)
        return v.toByteArray();
    QString s;
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        s = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
        break;
    case QMetaType::QDate:
        s = v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
        break;
    case QMetaType::QTime:
        s = v.toTime().toString(QStringLiteral("hh:mm:ss.zzz"));
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        s = QString::number(v.toDouble(), 'g', 17);
        break;
    default:
        s = v.toString();
    }
    if (charset == kCharsetUtf8 || charset == kCharsetUnicodeFss)
        return s.toUtf8();
    return toCp1252(s);
}

// A value of type T stored at p in a message buffer (which need not be aligned for T).
template <typename T>
T loadAs(const unsigned char *p)
{
    T x;
    std::memcpy(&x, p, sizeof x);
    return x;
}

// Bool counts as an integer here, so true travels as INT64 1.
bool isIntegerVariant(int typeId)
{
    switch (typeId) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

}  // namespace

// Null for the database: no value, or a date/time that is not valid (QDate() and
// QDateTime() are not null QVariants in Qt 6, but they name no date).
bool isSqlNull(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return true;
    switch (v.typeId()) {
    case QMetaType::QDate: return !v.toDate().isValid();
    case QMetaType::QDateTime: return !v.toDateTime().isValid();
    case QMetaType::QTime: return !v.toTime().isValid();
    default: return false;
    }
}

QString decodeName(const char *name)
{
    // A null pointer gives an empty name. Otherwise the bytes are tried as UTF-8 first and read as
    // Windows-1252 only if UTF-8 produces a replacement character.
    const QByteArray bytes(name ? name : "");
    const QString utf8 = QString::fromUtf8(bytes);
    return utf8.contains(QChar::ReplacementCharacter) ? fromCp1252(bytes) : utf8;
}

QByteArray readBlob(IAttachment *att, ITransaction *tra, ISC_QUAD *id)
{
    fb::Status st;
    QByteArray data;
    IBlob *blob = nullptr;
    try {
        blob = att->openBlob(&st, tra, id, 0, nullptr);
        std::vector<char> buffer(kMaxSegment);
        // Reads until getSegment reports neither OK nor SEGMENT, which ends the data. SEGMENT
        // means a stored segment was larger than the buffer and comes in pieces, which are
        // appended the same way.
        for (;;) {
            unsigned got = 0;
            const int r = blob->getSegment(&st, kMaxSegment, buffer.data(), &got);
            if (r == IStatus::RESULT_OK || r == IStatus::RESULT_SEGMENT)
                data.append(buffer.data(), qsizetype(got));
            else
                break;
        }
        // A successful close frees the handle, so the pointer is cleared. On an exception before
        // that point, the handle is only released and the error is rethrown as Error.
        blob->close(&st);
        blob = nullptr;
    } catch (const FbException &e) {
        if (blob)
            blob->release();
        fb::rethrow(e);
    }
    return data;
}

ISC_QUAD writeBlob(IAttachment *att, ITransaction *tra, const QByteArray &data)
{
    fb::Status st;
    // The engine fills id when it creates the blob; the returned id is what encodeParam places in
    // the parameter's slot of the message.
    ISC_QUAD id{};
    IBlob *blob = nullptr;
    try {
        blob = att->createBlob(&st, tra, &id, 0, nullptr);
        for (qsizetype pos = 0; pos < data.size(); pos += kMaxSegment) {
            const unsigned len = unsigned(std::min<qsizetype>(kMaxSegment, data.size() - pos));
            blob->putSegment(&st, len, data.constData() + pos);
        }
        blob->close(&st);
        blob = nullptr;
    } catch (const FbException &e) {
        // A half-written blob is cancelled using a fresh status. If the cancel itself fails, the
        // handle is just released. The original error is rethrown in both cases.
        if (blob) {
            try {
                fb::Status st2;
                blob->cancel(&st2);
            } catch (const FbException &) {
                blob->release();
            }
        }
        fb::rethrow(e);
    }
    return id;
}

ParamPlan declaredParam(IMessageMetadata *inMeta, unsigned i)
{
    fb::Status st;
    ParamPlan p;
    p.type = inMeta->getType(&st, i);
    p.subType = inMeta->getSubType(&st, i);
    p.length = inMeta->getLength(&st, i);
    p.scale = inMeta->getScale(&st, i);
    p.charset = inMeta->getCharSet(&st, i);
    return p;
}

ParamPlan planParam(const ParamPlan &declaredPlan, const QVariant &v, QByteArray &bytes, unsigned room,
                    const QString &name)
{
    // A blob parameter keeps its declared type and carries only an ISC_QUAD id in the message. The
    // contents go into bytes and are written by encodeParam.
    ParamPlan p = declaredPlan;
    const unsigned declared = declaredPlan.type;
    if (declared == SQL_BLOB) {
        bytes = textBytes(v, p.charset);
        p.length = sizeof(ISC_QUAD);
        return p;
    }
    const int id = v.typeId();
    // For every other value, the travel type follows the QVariant rather than the declaration,
    // with subtype and scale cleared, and the engine converts it to the column's type.
    p.subType = 0;
    p.scale = 0;
    if (isIntegerVariant(id)) {
        p.type = SQL_INT64;
        p.length = sizeof(ISC_INT64);
        p.charset = 0;
    } else if (id == QMetaType::Double || id == QMetaType::Float) {
        p.type = SQL_DOUBLE;
        p.length = sizeof(double);
        p.charset = 0;
    } else if (id == QMetaType::QDateTime || id == QMetaType::QDate) {
        p.type = SQL_TIMESTAMP;
        p.length = sizeof(ISC_TIMESTAMP);
        p.charset = 0;
    } else {
        // A text keeps the declared charset only when the parameter is declared CHAR or VARCHAR. A
        // string bound to, say, a numeric parameter is encoded as Windows-1252.
        const bool declaredText = declared == SQL_TEXT || declared == SQL_VARYING;
        const unsigned cs = declaredText ? p.charset : kCharsetWin1252;
        bytes = textBytes(v, cs);
        if (bytes.size() > qsizetype(kMaxVarying)) {
            throw Error(QStringLiteral("Texto longo demais (%1 bytes) para o parâmetro :%2.")
                            .arg(bytes.size())
                            .arg(name));
        }
        p.type = SQL_VARYING;
        // Growing past the room doubles it, so that a column of ever longer
        // texts does not need a new message for each.
        const unsigned need = std::max(1u, unsigned(bytes.size()));
        // Worked example with room 10: a 25-byte text gives max(25, min(20, 32765)) = 25, a
        // 15-byte text gives max(15, 20) = 20, and an 8-byte text keeps 10. An empty text still
        // needs 1 byte. Capping room first keeps the result within kMaxVarying.
        room = std::min(room, kMaxVarying);
        p.length = need <= room ? room : std::max(need, std::min(2 * room, kMaxVarying));
        // A string sent to an OCTETS parameter travels with charset NONE; only a QByteArray keeps
        // OCTETS.
        p.charset = (cs == kCharsetOctets && id != QMetaType::QByteArray) ? kCharsetNone : cs;
    }
    return p;
}

void encodeParam(unsigned char *data, const ParamPlan &plan, const QVariant &v, const QByteArray &bytes,
                 IAttachment *att, ITransaction *tra)
{
    // data is the parameter's slot in the input message, and the caller writes the null indicator.
    // A plan type other than the five handled below writes nothing.
    switch (plan.type) {
    case SQL_BLOB: {
        const ISC_QUAD id = writeBlob(att, tra, bytes);
        std::memcpy(data, &id, sizeof id);
        break;
    }
    case SQL_INT64: {
        const ISC_INT64 x = v.typeId() == QMetaType::ULongLong ? ISC_INT64(v.toULongLong())
                                                               : ISC_INT64(v.toLongLong());
        std::memcpy(data, &x, sizeof x);
        break;
    }
    case SQL_DOUBLE: {
        const double x = v.toDouble();
        std::memcpy(data, &x, sizeof x);
        break;
    }
    case SQL_TIMESTAMP: {
        const ISC_TIMESTAMP ts = v.typeId() == QMetaType::QDate ? fb::encodeTimestamp(v.toDate())
                                                                : fb::encodeTimestamp(v.toDateTime());
        std::memcpy(data, &ts, sizeof ts);
        break;
    }
    case SQL_VARYING: {
        // VARYING layout is a 2-byte length followed by the bytes. planParam has already kept the
        // size within kMaxVarying and within plan.length.
        const unsigned short len = static_cast<unsigned short>(bytes.size());
        std::memcpy(data, &len, sizeof len);
        std::memcpy(data + sizeof len, bytes.constData(), len);
        break;
    }
    default:
        break;
    }
}

ColumnPlan columnPlan(IMessageMetadata *outMeta, unsigned i)
{
    fb::Status st;
    ColumnPlan c;
    c.type = outMeta->getType(&st, i);
    c.subType = outMeta->getSubType(&st, i);
    c.scale = outMeta->getScale(&st, i);
    c.length = outMeta->getLength(&st, i);
    c.charset = outMeta->getCharSet(&st, i);
    c.offset = outMeta->getOffset(&st, i);
    c.nullOffset = outMeta->getNullOffset(&st, i);
    c.nullable = outMeta->isNullable(&st, i);
    return c;
}

QVariant decodeColumn(const ColumnPlan &c, const unsigned char *buf, IAttachment *att, ITransaction *tra)
{
    // The null indicator is a short at nullOffset, and any nonzero value means null. Columns that
    // are not nullable skip the check.
    if (c.nullable && loadAs<short>(buf + c.nullOffset))
        return QVariant();
    const unsigned char *data = buf + c.offset;
    const unsigned t = c.type;
    const int scale = c.scale;
    // Scaled integers: a stored 12345 with scale -2 becomes the double 123.45, and 12 with scale 2
    // becomes the integer 1200. Scale 0 returns the value unchanged.
    auto integer = [&](qint64 x) -> QVariant {
        if (scale < 0)
            return double(x) / std::pow(10.0, -scale);
        if (scale > 0)
            return qint64(double(x) * std::pow(10.0, scale));
        return x;
    };
    switch (t) {
    case SQL_SHORT: return integer(loadAs<short>(data));
    case SQL_LONG: return integer(loadAs<ISC_LONG>(data));
    case SQL_INT64: return integer(loadAs<ISC_INT64>(data));
    case SQL_FLOAT: return double(loadAs<float>(data));
    case SQL_DOUBLE:
    case SQL_D_FLOAT: return loadAs<double>(data);
    // CHAR is fixed-length and padded, so text is right-trimmed. OCTETS comes back as raw bytes of
    // the full declared length, untrimmed.
    case SQL_TEXT: {
        const unsigned len = c.length;
        const unsigned cs = c.charset;
        if (cs == kCharsetOctets)
            return QByteArray(reinterpret_cast<const char *>(data), qsizetype(len));
        return trimRight(decodeText(reinterpret_cast<const char *>(data), len, cs));
    }
    case SQL_VARYING: {
        // VARCHAR data begins with its 2-byte actual length, so no padding has to be trimmed.
        const auto len = loadAs<unsigned short>(data);
        const unsigned cs = c.charset;
        const char *text = reinterpret_cast<const char *>(data + sizeof len);
        if (cs == kCharsetOctets)
            return QByteArray(text, qsizetype(len));
        return decodeText(text, len, cs);
    }
    case SQL_TIMESTAMP: return fb::decodeTimestamp(loadAs<ISC_TIMESTAMP>(data));
    case SQL_TYPE_DATE: return fb::decodeDate(loadAs<ISC_DATE>(data));
    case SQL_TYPE_TIME: return fb::decodeTime(loadAs<ISC_TIME>(data));
    // The blob is read in full through tra. Subtype 1 (text) is decoded with the column's charset;
    // any other subtype returns raw bytes.
    case SQL_BLOB: {
        ISC_QUAD id = loadAs<ISC_QUAD>(data);
        const QByteArray bytes = readBlob(att, tra, &id);
        if (c.subType == 1)
            return decodeText(bytes.constData(), unsigned(bytes.size()), c.charset);
        return bytes;
    }
    case SQL_BOOLEAN:
        // Any nonzero byte reads as true.
        return bool(*data);
    default:
        return QVariant();
    }
}

}  // namespace kovan::db::detail
