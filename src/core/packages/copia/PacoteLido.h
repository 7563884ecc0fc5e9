// An unpacked PC package (its members in memory, or files in a folder), seen as a small database of
// Paradox tables: which package tables are present, their rows, the PC row
// query qPrestacoesCopia (PRESTACOES left-joined to DADOSCADASTRAIS, done here
// over the reader) and the optional institution row of "Instituicoes.DB".
#pragma once

#include "packages/ArquivoZip.h"
#include "packages/paradox/TabelaParadox.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <memory>

namespace kovan::pacote {

// The first row of qPrestacoesCopia: every column of PRESTACOES (p.*) plus the
// registration columns of the join under their aliases (NOME, CNPJ, SEDEUF,
// ..., DIREITO, CIDPRESTACAO). Names upper case.
struct LinhaPrestacaoPacote {
    QHash<QString, QVariant> valores;
    QHash<QString, bool> colunasPrestacoes;  // columns PRESTACOES itself has
    QVariant valor(const QString &coluna) const { return valores.value(coluna.toUpper()); }
    QString texto(const QString &coluna) const;
    // True when the package's PC table has this column (SITUACAO, RECUPERACAO).
    bool temColuna(const QString &coluna) const { return colunasPrestacoes.contains(coluna.toUpper()); }
};

class PacoteLido {
public:
    // Looks at the files of the working folder (names compared without regard to case).
    explicit PacoteLido(const QString &pasta);
    // The members of a package unpacked in memory (names compared without regard to case).
    explicit PacoteLido(MembrosPacote membros);

    bool temTabela(const QString &tabela) const { return m_tabelas.contains(tabela.toUpper()); }
    // The bytes of a member (e.g. "Kovan.sgn"), null when the package has none.
    const QByteArray *membro(const QString &nome) const;
    // Opens a table (kept open for the package). Throws pdx::Erro.
    const pdx::TabelaParadox &tabela(const QString &tabela);

    // qPrestacoesCopia's first row. Throws pdx::Erro when PRESTACOES cannot be
    // read or holds no row.
    LinhaPrestacaoPacote prestacao();
    // First row of "Instituicoes.DB" by column name (upper case); empty when the
    // file is absent or empty. Throws pdx::Erro when it cannot be read.
    QHash<QString, QVariant> instituicao();

private:
    // Upper-case base name of each .DB -> its file (folder) or member index (memory).
    QHash<QString, QString> m_tabelas;
    MembrosPacote m_membros;
    QHash<QString, int> m_indiceMembro;  // upper-case member name -> index in m_membros
    QHash<QString, std::shared_ptr<pdx::TabelaParadox>> m_abertas;
};

}  // namespace kovan::pacote
