// Terminal user interaction (see InteracaoTerminal.h).
#include "app/InteracaoTerminal.h"

#include <QTextStream>
#include <cmath>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace kovan {

InteracaoTerminal::InteracaoTerminal(FILE *saida) : m_saida(saida)
{
#ifdef Q_OS_UNIX
    // Only on Unix is the bar turned on automatically when saida is a terminal; elsewhere it stays
    // off unless defineBarra enables it.
    m_barra = isatty(fileno(saida)) != 0;
#endif
}

void InteracaoTerminal::escreve(const QString &texto)
{
    const QByteArray b = texto.toLocal8Bit();
    std::fwrite(b.constData(), 1, size_t(b.size()), m_saida);
    // Flushed on every write so the bar, which is redrawn without a newline, and an open prompt
    // appear at once.
    std::fflush(m_saida);
}

void InteracaoTerminal::mensagem(const QString &texto, Icone icone, const QString &titulo)
{
    QString prefixo;
    switch (icone) {
    case Icone::Erro: prefixo = QStringLiteral("Erro: "); break;
    case Icone::Aviso: prefixo = QStringLiteral("Aviso: "); break;
    default: break;
    }
    // While a bar is shown the cursor stays on its line, so a newline first keeps the message from
    // being written over the bar.
    if (m_aberta && m_barra)
        escreve(QStringLiteral("\n"));
    escreve((titulo.isEmpty() ? QString() : titulo + QStringLiteral(" - ")) + prefixo + texto + u'\n');
}

bool InteracaoTerminal::confirma(const QString &texto)
{
    switch (m_politica) {
    case Resposta::Sim:
        escreve(texto + QStringLiteral(" [Sim]\n"));
        return true;
    case Resposta::Nao:
        escreve(texto + QStringLiteral(" [Não]\n"));
        return false;
    case Resposta::Pergunta:
        break;
    }
    escreve(texto + QStringLiteral(" (s/N) "));
    char linha[64] = {};
    // No input stream, end of input or a read error answers "Não"; only the first 63 bytes of a
    // line are read.
    if (!m_entrada || !std::fgets(linha, sizeof linha, m_entrada))
        return false;
    // Only "s" or "sim", in any case and after trimming, count as yes, so an empty line means
    // "Não".
    const QString r = QString::fromLocal8Bit(linha).trimmed().toLower();
    return r == QLatin1String("s") || r == QLatin1String("sim");
}

void InteracaoTerminal::mostraAguarde()
{
    limpaParada();
    m_aberta = true;
    m_maximo = 100;
    m_percentual = 0;
    m_texto.clear();
    desenha();
}

// Truncated toward zero: 12.7 gives 12.
void InteracaoTerminal::maximoAguarde(double maximo) { m_maximo = std::trunc(maximo); }

void InteracaoTerminal::avanca(double passo)
{
    m_percentual += passo;
    desenha();
}

void InteracaoTerminal::textoAguarde(const QString &texto)
{
    m_texto = texto;
    desenha();
}

void InteracaoTerminal::fechaAguarde()
{
    Interacao::fechaAguarde();
    if (m_aberta && m_barra)
        escreve(QStringLiteral("\n"));
    m_aberta = false;
}

void InteracaoTerminal::desenha()
{
    if (!m_barra || !m_aberta)
        return;
    constexpr int largura = 30;
    // Example: maximo 200 and percentual 50 give fraction 0.25, int(7.5) = 7 '#' and " 25%"; a
    // maximo of 0 or less draws an empty bar.
    const double fracao = m_maximo > 0 ? qBound(0.0, m_percentual / m_maximo, 1.0) : 0.0;
    const int cheios = int(fracao * largura);
    const QString barra = QString(cheios, u'#') + QString(largura - cheios, u' ');
    // "\r" returns to the line's start and "\x1b[K" erases whatever a longer previous line left
    // behind.
    escreve(QStringLiteral("\r[%1] %2% %3\x1b[K").arg(barra).arg(int(fracao * 100), 3).arg(m_texto));
}

InteracaoTerminal &interacaoTerminal()
{
    static InteracaoTerminal instancia;
    return instancia;
}

}  // namespace kovan
