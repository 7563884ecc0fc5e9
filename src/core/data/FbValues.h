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

// The type parameter i travels as for value v (the declared one for a null or a
// blob; otherwise one fitting the value, which the engine converts). Text and
// blob contents go to bytes. Throws Error for text longer than a message allows
// (name is the parameter's name, for the message).
ParamPlan planParam(Firebird::IMessageMetadata *declared, unsigned i, const QVariant &v, QByteArray &bytes,
                    const QString &name);

// Writes a non-null value at data as the plan says (a blob is created in tra).
void encodeParam(unsigned char *data, const ParamPlan &plan, const QVariant &v, const QByteArray &bytes,
                 Firebird::IAttachment *att, Firebird::ITransaction *tra);

// Column i of an output message (blobs read through tra).
QVariant decodeColumn(Firebird::IMessageMetadata *meta, const unsigned char *buffer, unsigned i,
                      Firebird::IAttachment *att, Firebird::ITransaction *tra);

// A name from the engine's metadata (column, alias).
QString decodeName(const char *name);

QByteArray readBlob(Firebird::IAttachment *att, Firebird::ITransaction *tra, ISC_QUAD *id);
ISC_QUAD writeBlob(Firebird::IAttachment *att, Firebird::ITransaction *tra, const QByteArray &data);

}  // namespace kovan::db::detail
