// The signature values of a PC package (`strAssinatura`): a list of
// "key=value" lines and "[section]" titles. Keys are found case-insensitively,
// the first occurrence winning; setting a key replaces its line, appends a new
// line when the key is absent, and removes the line when the value is empty.
#pragma once

#include <QString>
#include <QStringList>

namespace kovan {

class ListaAssinatura {
public:
    ListaAssinatura() { restauraPadrao(); }

    static QStringList linhasPadrao();
    void restauraPadrao() { m_linhas = linhasPadrao(); }

    QString valor(const QString &chave) const;
    bool contem(const QString &chave) const { return indice(chave) >= 0; }
    void define(const QString &chave, const QString &valor);

    const QStringList &linhas() const { return m_linhas; }
    void setLinhas(const QStringList &linhas) { m_linhas = linhas; }
    // The lines joined as the signature file holds them (each ended by CR LF).
    QString texto() const;
    void setTexto(const QString &texto);

private:
    int indice(const QString &chave) const;
    QStringList m_linhas;
};

}  // namespace kovan
