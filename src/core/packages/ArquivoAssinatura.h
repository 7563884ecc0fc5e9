// The signature file Kovan.sgn of a PC package: Windows-1252 text, lines ended
// by CR LF, "key=value" lines and "[section]" titles. Keys are found anywhere
// in the file, case-insensitively, the first occurrence winning (the key rules
// are those of the in-memory list, ListaAssinatura).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "data/instituicoes/ListaAssinatura.h"

namespace kovan::pacote {

class ArquivoAssinatura : public ListaAssinatura {
public:
    // An empty list (nothing loaded).
    ArquivoAssinatura() { setLinhas({}); }
    // The template every written signature file starts from.
    static ArquivoAssinatura doModelo();
    // From the bytes of a file.
    static ArquivoAssinatura deBytes(const QByteArray &bytes);

    // Replaces every line with the file's; on failure keeps the lines in
    // memory and returns false with a Portuguese text in *erro.
    bool carrega(const QString &caminho, QString *erro = nullptr);
    // The same from the file's bytes already in memory.
    bool carregaBytes(const QByteArray &bytes, QString *erro = nullptr);
    // Writes the lines (CR LF after each). False with a Portuguese text on failure.
    bool grava(const QString &caminho, QString *erro = nullptr) const;
    QByteArray bytes() const;
};

// Signature keys.
namespace chave {
inline const QString Arquivo = QStringLiteral("Arquivo");
inline const QString DataCriacao = QStringLiteral("DataCriacao");
inline const QString Assinatura = QStringLiteral("Assinatura");
inline const QString Versao = QStringLiteral("Versao");
inline const QString VersaoEstado = QStringLiteral("VersaoEstado");
inline const QString Ano = QStringLiteral("Ano");
inline const QString Instituicao = QStringLiteral("Instituicao");
inline const QString CNPJ = QStringLiteral("CNPJ");
inline const QString Retificadora = QStringLiteral("Retificadora");
}  // namespace chave

}  // namespace kovan::pacote
