// A key=value text file held in memory as an ordered list of lines (Kovan.cfg,
// Campos.inf). Look-ups take the first line whose key matches, without regard
// to case; lines without "=" (section titles such as "[Configuração dos
// Dados]", notes) are kept but never match. The file is Windows-1252 and is
// written back byte for byte: every line keeps its own line ending, and a line
// the program did not change keeps its bytes.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace kovan {

class ArquivoConfiguracao {
public:
    // Replaces the lines with those of the file. False (and no lines) when the
    // file cannot be read; a missing, empty or garbled file never throws.
    bool carrega(const QString &caminho);
    // Writes every line back in order, replacing the file. False on failure.
    bool salva(const QString &caminho) const;

    // Value after the first "=" of the first line whose key matches; empty when none.
    QString le(const QString &chave) const;
    bool existe(const QString &chave) const;
    // Non-empty value: replaces the first matching line or appends "chave=valor".
    // Empty value: deletes the first matching line. Line breaks inside a value
    // become blanks.
    void escreve(const QString &chave, const QString &valor);
    // Appends a line as it is.
    void acrescenta(const QString &linha);

    QStringList linhas() const;
    void defineLinhas(const QStringList &linhas);
    void limpa();
    bool vazio() const { return m_linhas.empty(); }

    // Line ending of a new file and of lines added to a file that had none.
    static constexpr const char *kFimLinhaPadrao = "\r\n";

private:
    struct Linha {
        QString texto;
        QByteArray fim;  // "\r\n", "\n", "\r", or empty for a last line without one
    };
    qsizetype indice(const QString &chave) const;
    QByteArray fimParaNovas() const;

    std::vector<Linha> m_linhas;
    bool m_utf8 = false;  // the file began with a UTF-8 byte order mark
};

}  // namespace kovan
