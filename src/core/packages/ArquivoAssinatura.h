// The signature file Kovan.sgn of a PC package: Windows-1252 text, lines ended
// by CR LF, "key=value" lines and "[section]" titles. Keys are found anywhere
// in the file, case-insensitively, the first occurrence winning.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kovan::pacote {

class ArquivoAssinatura {
public:
    // An empty list (nothing loaded).
    ArquivoAssinatura() = default;
    // The template every written signature file starts from.
    static ArquivoAssinatura doModelo();
    // From the bytes of a file.
    static ArquivoAssinatura deBytes(const QByteArray &bytes);

    // Replaces every line with the file's; on failure keeps the lines in
    // memory and returns false with a Portuguese text in *erro.
    bool carrega(const QString &caminho, QString *erro = nullptr);
    // Writes the lines (CR LF after each). False with a Portuguese text on failure.
    bool grava(const QString &caminho, QString *erro = nullptr) const;
    QByteArray bytes() const;

    // The value of the first line with this key; empty when absent.
    QString valor(const QString &chave) const;
    bool contem(const QString &chave) const;
    // Replaces the value on the key's line, appends "key=value" when the key is
    // absent, removes the line when the value is empty.
    void defineValor(const QString &chave, const QString &valor);

    const QStringList &linhas() const { return m_linhas; }

private:
    int linhaDe(const QString &chave) const;
    QStringList m_linhas;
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
