// Named parameters of SQL text: finds ":NAME" outside string literals and
// comments and turns each into the positional "?" the engine expects.
#pragma once

#include <QString>
#include <QStringList>

namespace kovan::db {

struct PositionalSql {
    QString sql;          // the text with every parameter replaced by "?"
    QStringList names;    // the parameter name of each "?", upper case, in order
};

// Literals are '...' and "..." (dialect 1) with doubled quotes inside; comments
// are "-- ..." to the end of the line and "/* ... */". A name starts with a
// letter or "_" and goes on with letters, digits, "_" and "$". The bodies of
// procedures, triggers, functions and EXECUTE BLOCK use ":name" for their own
// variables, so such statements are returned unchanged.
PositionalSql toPositional(const QString &sql);

}  // namespace kovan::db
