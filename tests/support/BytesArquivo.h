// Whole files as bytes in tests: what a file holds (empty when it cannot be
// read) and a file written with given bytes (false when it cannot be).
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace kovan::test {

inline QByteArray leBytes(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool escreveBytes(const QString &caminho, const QByteArray &bytes)
{
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

}  // namespace kovan::test
