// Reading helpers over an unpacked package (see LeituraPacote.h).
#include "packages/LeituraPacote.h"

#include "app/Cp1252.h"

#include <QDir>

namespace kovan::pacote {

// Tries the exact name first, so the usual case needs one lookup; only when that fails is the
// folder listed and each file compared without regard to case, and the first match in listing
// order wins.
QString arquivoNaPasta(const QString &pasta, const QString &nome)
{
    const QDir dir(pasta);
    if (dir.exists(nome))
        return dir.filePath(nome);
    for (const QString &n : dir.entryList(QDir::Files | QDir::Hidden))
        if (n.compare(nome, Qt::CaseInsensitive) == 0)
            return dir.filePath(n);
    return {};
}

std::unique_ptr<pdx::TabelaParadox> abreTabelaPacote(const QString &pasta, const QString &tabela)
{
    // ".DB" is appended in upper case, but the lookup ignores case, so a file named "tabela.db" is
    // found too.
    const QString caminho = arquivoNaPasta(pasta, tabela + QStringLiteral(".DB"));
    if (caminho.isEmpty())
        return nullptr;
    return std::make_unique<pdx::TabelaParadox>(caminho);
}

std::vector<int> mapeiaColunas(const pdx::TabelaParadox &t, const QStringList &colunas)
{
    std::vector<int> indices;
    indices.reserve(size_t(colunas.size()));
    for (const QString &c : colunas)
        indices.push_back(t.indice(c));
    return indices;
}

QVariant comoTexto(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return {};
    // Blob contents are decoded from Windows-1252 here instead of going through QVariant's own
    // conversion to text.
    if (v.typeId() == QMetaType::QByteArray)
        return fromCp1252(v.toByteArray());
    return v.toString();
}

}  // namespace kovan::pacote
