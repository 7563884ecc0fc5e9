// The shared progress window (see TfAguarde.h).
#include "app/TfAguarde.h"

#include "app/Interacao.h"
#include "app/ModulosIniciais.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <exception>
#include <limits>

namespace kovan {

// A turning ring of dots that moves one step at every advance of the work.
class AnimacaoAguarde : public QWidget {
public:
    explicit AnimacaoAguarde(QWidget *parent) : QWidget(parent) { setFixedSize(40, 40); }
    void passo()
    {
        // Moves the current dot one place around the 8-dot ring.
        m_quadro = (m_quadro + 1) % kPontos;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(width() / 2.0, height() / 2.0);
        for (int i = 0; i < kPontos; ++i) {
            // Counts how many steps ago dot i was current. Example: with m_quadro 2 and i 5, (2 -
            // 5 + 8) % 8 = 5.
            const int idade = (m_quadro - i + kPontos) % kPontos;
            QColor cor(0, 70, 140);
            // The current dot is opaque, and each older one fades by an eighth; the dot after the
            // current one has alpha 1/8.
            cor.setAlphaF(1.0 - idade / double(kPontos));
            p.setBrush(cor);
            p.setPen(Qt::NoPen);
            const double a = 2 * M_PI * i / kPontos;
            // Dots sit on a circle of radius 14 around the widget's centre.
            p.drawEllipse(QPointF(14 * std::cos(a), 14 * std::sin(a)), 3.5, 3.5);
        }
    }

private:
    static constexpr int kPontos = 8;
    int m_quadro = 0;
};

TfAguarde::TfAguarde(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fAguarde"));
    setWindowTitle(QStringLiteral("Aguarde..."));
    // A title with no close button; Esc still reaches reject.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Shown without blocking the caller, but the other windows take no input meanwhile.
    setWindowModality(Qt::ApplicationModal);

    Barra = new QProgressBar(this);
    Barra->setRange(0, 100);
    Barra->setTextVisible(false);
    Percentual = new QLabel(QStringLiteral("0"), this);
    Percentual->setObjectName(QStringLiteral("Percentual"));
    Percentual->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Wide enough for the seven-character "%7.0f" text.
    Percentual->setMinimumWidth(Percentual->fontMetrics().horizontalAdvance(QStringLiteral("0000000 %")));
    Texto = new QLabel(this);
    Texto->setObjectName(QStringLiteral("Texto"));
    Texto->setWordWrap(true);
    Texto->setMinimumWidth(320);
    Animacao = new AnimacaoAguarde(this);
    Parar = new QPushButton(QStringLiteral("Parar"), this);
    Parar->setObjectName(QStringLiteral("Parar"));
    Parar->setAutoDefault(false);

    auto *linhaBarra = new QHBoxLayout;
    linhaBarra->addWidget(Barra, 1);
    linhaBarra->addWidget(Percentual);
    linhaBarra->addWidget(new QLabel(QStringLiteral("%"), this));
    auto *linhaTexto = new QHBoxLayout;
    linhaTexto->addWidget(Animacao);
    linhaTexto->addWidget(Texto, 1);
    auto *linhaBotao = new QHBoxLayout;
    linhaBotao->addStretch();
    linhaBotao->addWidget(Parar);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(linhaTexto);
    layout->addLayout(linhaBarra);
    layout->addLayout(linhaBotao);

    connect(Parar, &QPushButton::clicked, this, &TfAguarde::paraSolicitado);
}

void TfAguarde::Inicia()
{
    m_percentual = 0;
    m_ultimoPasso = 1.0;
    Percentual->setText(QStringLiteral("0"));
    Barra->setMaximum(100);
    Barra->setValue(0);
    Parar->setVisible(true);
    Parar->setEnabled(true);
}

void TfAguarde::Avanca(double passo)
{
    m_ultimoPasso = passo;
    m_percentual += passo;
    // The text rounds while the bar truncates. Example: three steps of 100 / 3 give 33.33 (" 33",
    // bar 33), then 66.67 (" 67", bar 66), then 100.
    Percentual->setText(QString::asprintf("%7.0f", m_percentual));
    const double posicao = std::trunc(m_percentual);
    // Clamped to the bar's range, since steps may sum past the maximum.
    Barra->setValue(int(qBound(double(Barra->minimum()), posicao, double(Barra->maximum()))));
    Animacao->passo();
    try {
        if (isVisible())
            repaint();
        // Lets queued input such as a click on "Parar" run during the caller's loop.
        QCoreApplication::processEvents();
    } catch (const std::exception &) {
        // A failure while painting must not stop the work.
    }
}

void TfAguarde::DefineMaximo(double maximo)
{
    const double m = std::trunc(maximo);
    // Clamped to 0 through INT_MAX before the conversion to int.
    Barra->setMaximum(int(qBound(0.0, m, double(std::numeric_limits<int>::max()))));
}

void TfAguarde::showEvent(QShowEvent *e)
{
    // Runs before the base show, so the window never appears with the previous run's values.
    Inicia();
    QDialog::showEvent(e);
}

void TfAguarde::reject()
{
    // Once a stop has been asked, "Parar" is disabled and Esc does nothing.
    if (Parar->isEnabled())
        Parar->click();
}

void TfAguarde::paraSolicitado()
{
    // Disabled so a stop is asked only once per run; Inicia enables it again.
    Parar->setEnabled(false);
    solicitaParada();
}

namespace {
// A QPointer becomes null if the window is destroyed, and fAguarde then builds a new one.
QPointer<TfAguarde> g_aguarde;
}

TfAguarde *fAguarde()
{
    // The window has no parent; it lives until something deletes it.
    if (!g_aguarde)
        g_aguarde = new TfAguarde;
    return g_aguarde;
}

void MostraAguarde()
{
    TfAguarde *f = fAguarde();
    // An already visible window gets no showEvent, so it is reset here directly.
    if (f->isVisible())
        f->Inicia();
    else
        f->show();
    f->raise();
}

void MaximoAguarde(double maximo) { fAguarde()->DefineMaximo(maximo); }

void FechaAguarde()
{
    limpaParada();
    // Uses the pointer directly, so closing never creates a window that was not there.
    if (g_aguarde)
        g_aguarde->hide();
}

KOVAN_MODULO_INICIAL(ordem::TfAguarde, QStringLiteral("TfAguarde"), [](ContextoInicial &) -> std::unique_ptr<QObject> {
    // Builds the shared window at its slot in the start sequence. Returning nullptr leaves
    // ownership outside the context.
    fAguarde();
    return nullptr;
});

}  // namespace kovan
