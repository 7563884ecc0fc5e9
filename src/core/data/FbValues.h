// Values between QVariant and the engine's message buffers: how a parameter
// travels, writing it into an input message, reading a column of an output
// message, and blobs read and written in segments.
#pragma once

#include "data/FbApi.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

namespace kovan::db::detail {

// How one parameter travels in the input message.
struct ParamPlan {
    unsigned type = 0;
    int subType = 0;
    unsigned length = 0;
    int scale = 0;
    unsigned charset = 0;
    bool operator==(const ParamPlan &o) const
    {
        return type == o.type && subType == o.subType && length == o.length && scale == o.scale
               && charset == o.charset;
    }
};

// Null for the database: no value, or a date/time that is not valid.
bool isSqlNull(const QVariant &v);

// The declared type of input parameter i, read once when the statement is prepared.
ParamPlan declaredParam(Firebird::IMessageMetadata *inMeta, unsigned i);

// The type a parameter declared as `declared` travels as for the non-null value v
// (the declared one for a blob; otherwise one fitting the value, which the
// engine converts). Text and blob contents go to bytes. A text travels as a
// VARYING of at least `room` bytes (the room the message already has for it, so
// that texts of other lengths keep the same message). Throws Error for text
// longer than a message allows (name is the parameter's name, for the message).
ParamPlan planParam(const ParamPlan &declared, const QVariant &v, QByteArray &bytes, unsigned room,
                    const QString &name);

// Writes a non-null value at data as the plan says (a blob is created in tra).
void encodeParam(unsigned char *data, const ParamPlan &plan, const QVariant &v, const QByteArray &bytes,
                 Firebird::IAttachment *att, Firebird::ITransaction *tra);

// Where and how column i lies in an output message, read once when the statement is prepared.
struct ColumnPlan {
    unsigned type = 0;
    int subType = 0;
    int scale = 0;
    unsigned length = 0;
    unsigned charset = 0;
    unsigned offset = 0;
    unsigned nullOffset = 0;
    bool nullable = false;
};
ColumnPlan columnPlan(Firebird::IMessageMetadata *outMeta, unsigned i);

// A column of an output message (blobs read through tra).
QVariant decodeColumn(const ColumnPlan &column, const unsigned char *buffer, Firebird::IAttachment *att,
                      Firebird::ITransaction *tra);

// A name from the engine's metadata (column, alias).
QString decodeName(const char *name);

QByteArray readBlob(Firebird::IAttachment *att, Firebird::ITransaction *tra, ISC_QUAD *id);
ISC_QUAD writeBlob(Firebird::IAttachment *att, Firebird::ITransaction *tra, const QByteArray &data);

}  // namespace kovan::db::detail
