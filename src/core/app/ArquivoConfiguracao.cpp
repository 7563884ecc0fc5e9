// In-memory key=value line list (see ArquivoConfiguracao.h).
#include "app/ArquivoConfiguracao.h"

#include "app/Cp1252.h"

#include <QFile>
#include <QSaveFile>

namespace kovan {
namespace {

// This is the UTF-8 byte order mark. A file that starts with it is decoded and saved as UTF-8 with
// the mark written back; any other file is treated as Windows-1252.
const QByteArray kBomUtf8("\xEF\xBB\xBF");

}  // namespace

// The list is cleared first, so a read that fails leaves no lines. Lines are split at CR, LF or
// CRLF, and each keeps its exact ending bytes. For example, "a=1\r\nb=2" gives "a=1" with "\r\n"
// and "b=2" with an empty ending. An empty file gives no lines and returns true.
bool ArquivoConfiguracao::carrega(const QString &caminho)
{
    m_linhas.clear();
    m_utf8 = false;
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return false;
    if (bytes.startsWith(kBomUtf8)) {
        m_utf8 = true;
        bytes.remove(0, kBomUtf8.size());
    }
    qsizetype inicio = 0;
    const qsizetype n = bytes.size();
    while (inicio < n) {
        qsizetype i = inicio;
        while (i < n && bytes.at(i) != '\r' && bytes.at(i) != '\n')
            ++i;
        Linha linha;
        const QByteArray crua = bytes.mid(inicio, i - inicio);
        linha.texto = m_utf8 ? QString::fromUtf8(crua) : fromCp1252(crua);
        if (i < n) {
            // A CR directly followed by LF is one ending. A lone CR or LF ends its line alone, so
            // "\r\r\n" gives the ending "\r", then an empty line ending "\r\n".
            const bool crlf = bytes.at(i) == '\r' && i + 1 < n && bytes.at(i + 1) == '\n';
            linha.fim = bytes.mid(i, crlf ? 2 : 1);
            i += linha.fim.size();
        }
        m_linhas.push_back(std::move(linha));
        inicio = i;
    }
    return true;
}

// QSaveFile writes the bytes and commit() puts them in place, so a cancelled write leaves the old
// file. The direct-write fallback lets it write straight into the file where QSaveFile cannot use
// its usual separate-file route. A short write is cancelled and returns false.
bool ArquivoConfiguracao::salva(const QString &caminho) const
{
    QByteArray bytes;
    if (m_utf8)
        bytes += kBomUtf8;
    for (const Linha &l : m_linhas) {
        bytes += m_utf8 ? l.texto.toUtf8() : toCp1252(l.texto);
        bytes += l.fim;
    }
    QSaveFile f(caminho);
    f.setDirectWriteFallback(true);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    if (f.write(bytes) != bytes.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

// The key is the whole text before the first "=", compared without case and without trimming. So
// "Estado =x" does not match "Estado". Lines with no "=" are skipped.
qsizetype ArquivoConfiguracao::indice(const QString &chave) const
{
    for (size_t i = 0; i < m_linhas.size(); ++i) {
        const QString &t = m_linhas[i].texto;
        const qsizetype igual = t.indexOf(u'=');
        if (igual < 0)
            continue;
        if (QStringView(t).left(igual).compare(chave, Qt::CaseInsensitive) == 0)
            return qsizetype(i);
    }
    return -1;
}

QString ArquivoConfiguracao::le(const QString &chave) const
{
    const qsizetype i = indice(chave);
    if (i < 0)
        return {};
    const QString &t = m_linhas[size_t(i)].texto;
    // Everything after the first "=" is returned, so "a=b=c" read as "a" gives "b=c".
    return t.mid(t.indexOf(u'=') + 1);
}

bool ArquivoConfiguracao::existe(const QString &chave) const { return indice(chave) >= 0; }

// This returns the ending of the first line that has one, so new lines follow the file's own
// style. For example, a LF-only file gets LF.
QByteArray ArquivoConfiguracao::fimParaNovas() const
{
    for (const Linha &l : m_linhas)
        if (!l.fim.isEmpty())
            return l.fim;
    return kFimLinhaPadrao;
}

void ArquivoConfiguracao::escreve(const QString &chave, const QString &valorDado)
{
    // A line break inside a value would split it into lines of its own.
    QString valor = valorDado;
    valor.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(u'\r', u' ').replace(u'\n', u' ');
    const qsizetype i = indice(chave);
    // An empty value deletes only the first matching line. Duplicates stay, which is why
    // registraConexao loops.
    if (valor.isEmpty()) {
        if (i >= 0)
            m_linhas.erase(m_linhas.begin() + i);
        return;
    }
    if (i >= 0) {
        // Keep the key as the file spells it.
        QString &t = m_linhas[size_t(i)].texto;
        t = t.left(t.indexOf(u'=') + 1) + valor;
        return;
    }
    acrescenta(chave + u'=' + valor);
}

void ArquivoConfiguracao::acrescenta(const QString &linha)
{
    const QByteArray fim = fimParaNovas();
    // A last line without an ending first gets one; otherwise the appended line would run on after
    // it when saved.
    if (!m_linhas.empty() && m_linhas.back().fim.isEmpty())
        m_linhas.back().fim = fim;
    m_linhas.push_back({linha, fim});
}

QStringList ArquivoConfiguracao::linhas() const
{
    QStringList r;
    r.reserve(qsizetype(m_linhas.size()));
    for (const Linha &l : m_linhas)
        r.append(l.texto);
    return r;
}

// Every line, the last included, gets CRLF. UTF-8 is turned off, so these lines are saved as
// Windows-1252.
void ArquivoConfiguracao::defineLinhas(const QStringList &linhas)
{
    m_linhas.clear();
    m_utf8 = false;
    for (const QString &l : linhas)
        m_linhas.push_back({l, kFimLinhaPadrao});
}

void ArquivoConfiguracao::limpa()
{
    m_linhas.clear();
    m_utf8 = false;
}

}  // namespace kovan
