// The signature file Kovan.sgn (see ArquivoAssinatura.h).
#include "packages/ArquivoAssinatura.h"

#include "app/Cp1252.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace kovan::pacote {

namespace {

constexpr qint64 kTamanhoMaximo = 1 << 20;  // a signature file is a few hundred bytes

// The key of a "key=value" line (the whole line when it has no "=").
QStringView chaveDaLinha(const QString &linha)
{
    const qsizetype igual = linha.indexOf(QLatin1Char('='));
    return igual < 0 ? QStringView(linha) : QStringView(linha).left(igual);
}

}  // namespace

ArquivoAssinatura ArquivoAssinatura::doModelo()
{
    ArquivoAssinatura a;
    a.m_linhas = {
        QStringLiteral("[ASSINATURA DE ARQUIVO DE PRESTACAO DE CONTAS]"),
        QStringLiteral("Arquivo=Backup/PrestacaoDeContas"),
        QStringLiteral("DataCriacao=DataDeHoje"),
        QStringLiteral("Assinatura=000000"),
        QStringLiteral("Versao=1.1.1.1"),
        QStringLiteral("VersaoEstado=MG"),
        QString(),
        QStringLiteral("[PRESTAÇÃO DE CONTAS]"),
        QStringLiteral("Ano=2001"),
        QStringLiteral("Instituicao=nome"),
        QStringLiteral("CNPJ=99.999.999/9999-00"),
    };
    return a;
}

ArquivoAssinatura ArquivoAssinatura::deBytes(const QByteArray &bytes)
{
    ArquivoAssinatura a;
    const QString texto = fromCp1252(bytes);
    // Lines end with CR LF, CR or LF; a last line without an end counts too.
    QString atual;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            a.m_linhas << atual;
            atual.clear();
            if (c == QLatin1Char('\r') && i + 1 < texto.size() && texto[i + 1] == QLatin1Char('\n'))
                ++i;
        } else {
            atual += c;
        }
    }
    if (!atual.isEmpty())
        a.m_linhas << atual;
    return a;
}

bool ArquivoAssinatura::carrega(const QString &caminho, QString *erro)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly) || f.size() > kTamanhoMaximo) {
        if (erro)
            *erro = f.isOpen() ? QStringLiteral("arquivo grande demais") : f.errorString();
        return false;
    }
    m_linhas = deBytes(f.readAll()).m_linhas;
    return true;
}

QByteArray ArquivoAssinatura::bytes() const
{
    QByteArray b;
    for (const QString &l : m_linhas)
        b += toCp1252(l) + "\r\n";
    return b;
}

bool ArquivoAssinatura::grava(const QString &caminho, QString *erro) const
{
    QSaveFile f(caminho);
    const QByteArray b = bytes();
    if (!f.open(QIODevice::WriteOnly) || f.write(b) != b.size() || !f.commit()) {
        if (erro)
            *erro = QStringLiteral("Não foi possível gravar o arquivo ") + QDir::toNativeSeparators(caminho) + QStringLiteral(": ")
                    + f.errorString();
        return false;
    }
    return true;
}

int ArquivoAssinatura::linhaDe(const QString &chave) const
{
    for (int i = 0; i < m_linhas.size(); ++i) {
        const QString &l = m_linhas[i];
        if (l.contains(QLatin1Char('=')) && chaveDaLinha(l).compare(chave, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString ArquivoAssinatura::valor(const QString &chave) const
{
    const int i = linhaDe(chave);
    if (i < 0)
        return {};
    const QString &l = m_linhas[i];
    return l.mid(l.indexOf(QLatin1Char('=')) + 1);
}

bool ArquivoAssinatura::contem(const QString &chave) const
{
    return linhaDe(chave) >= 0;
}

void ArquivoAssinatura::defineValor(const QString &chave, const QString &valor)
{
    const int i = linhaDe(chave);
    if (valor.isEmpty()) {
        if (i >= 0)
            m_linhas.removeAt(i);
        return;
    }
    const QString linha = chave + QLatin1Char('=') + valor;
    if (i >= 0)
        m_linhas[i] = linha;
    else
        m_linhas << linha;
}

}  // namespace kovan::pacote
