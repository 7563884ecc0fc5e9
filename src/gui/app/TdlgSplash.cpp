// The login dialog (see TdlgSplash.h).
#include "app/TdlgSplash.h"

#include "app/Sistema.h"

#include <QFormLayout>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QVBoxLayout>

namespace kovan {
namespace {

// The program's emblem: a seal with a "K" over the scales of justice.
class Logo : public QWidget {
public:
    explicit Logo(QWidget *parent) : QWidget(parent) { setFixedSize(96, 96); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Inset by 3 px so the 3 px gold border fits inside the 96 px square.
        const QRectF r = QRectF(rect()).adjusted(3, 3, -3, -3);
        QRadialGradient fundo(r.center(), r.width() / 2);
        fundo.setColorAt(0, QColor(40, 110, 190));
        fundo.setColorAt(1, QColor(0, 50, 110));
        p.setBrush(fundo);
        p.setPen(QPen(QColor(200, 160, 40), 3));
        p.drawEllipse(r);
        p.setPen(QPen(QColor(230, 200, 90), 2));
        const double cx = r.center().x();
        // The beam of the scales at y 30, 52 px wide, with a post from 22 to 34 through its
        // middle.
        p.drawLine(QPointF(cx - 26, 30), QPointF(cx + 26, 30));
        p.drawLine(QPointF(cx, 22), QPointF(cx, 34));
        for (double lado : {-1.0, 1.0}) {
            QPainterPath prato;
            // Each pan hangs from a beam end (cx ± 26) by two cords to points 8 px either side at
            // y 40. The curve between them, with control point at y 48, forms the dish.
            prato.moveTo(cx + lado * 26 - 8, 40);
            prato.quadTo(cx + lado * 26, 48, cx + lado * 26 + 8, 40);
            p.drawLine(QPointF(cx + lado * 26, 30), QPointF(cx + lado * 26 - 8, 40));
            p.drawLine(QPointF(cx + lado * 26, 30), QPointF(cx + lado * 26 + 8, 40));
            p.drawPath(prato);
        }
        QFont f = font();
        f.setBold(true);
        f.setPixelSize(34);
        p.setFont(f);
        p.setPen(Qt::white);
        // The "K" is centred in the part of the seal below the beam.
        p.drawText(QRectF(r.left(), r.top() + 30, r.width(), r.height() - 34), Qt::AlignCenter, QStringLiteral("K"));
    }
};

}  // namespace

// No frame, so the dialog has no title bar or close button; it ends only through "Sair", "Abrir"
// or Esc.
TdlgSplash::TdlgSplash(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("dlgSplash"));
    setWindowTitle(QStringLiteral("Identificação"));
    QPalette branco = palette();
    branco.setColor(QPalette::Window, Qt::white);
    setPalette(branco);
    setAutoFillBackground(true);

    LogoPromotor = new Logo(this);
    LogoPromotor->setObjectName(QStringLiteral("LogoPromotor"));
    Titulo = new QLabel(QStringLiteral("KOVAN Promotor"), this);
    Titulo->setObjectName(QStringLiteral("Titulo"));
    QFont ft = Titulo->font();
    // Twice the inherited point size.
    ft.setPointSizeF(ft.pointSizeF() * 2);
    ft.setBold(true);
    Titulo->setFont(ft);
    Titulo->setStyleSheet(QStringLiteral("color: #00326e"));
    auto *subtitulo = new QLabel(QStringLiteral("Prestação de Contas das Fundações"), this);
    Versao = new QLabel(this);
    Versao->setObjectName(QStringLiteral("Versao"));

    PainelInferior = new QFrame(this);
    PainelInferior->setObjectName(QStringLiteral("PainelInferior"));
    PainelInferior->setFrameShape(QFrame::StyledPanel);
    UsuarioNome = new QLineEdit(PainelInferior);
    UsuarioNome->setObjectName(QStringLiteral("UsuarioNome"));
    UsuarioNome->setMaxLength(10);
    UsuarioSenha = new QLineEdit(PainelInferior);
    UsuarioSenha->setObjectName(QStringLiteral("UsuarioSenha"));
    UsuarioSenha->setEchoMode(QLineEdit::Password);
    UsuarioSenha->setMaxLength(10);
    Estado = new QLineEdit(QStringLiteral("UF"), PainelInferior);
    Estado->setObjectName(QStringLiteral("Estado"));
    Estado->setMaxLength(2);
    // Letters only, up to two; the validator belongs to the field and is deleted with it.
    Estado->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z]{0,2}")), Estado));
    // Room for three wide characters plus padding, so two capitals fit without scrolling.
    Estado->setFixedWidth(Estado->fontMetrics().horizontalAdvance(QStringLiteral("WWW")) + 12);
    // Capitals whatever way the text arrives (typed or set).
    connect(Estado, &QLineEdit::textChanged, this, [this](const QString &t) {
        // setText below emits textChanged again. This early return ends that second call once the
        // text is all capitals.
        if (t == t.toUpper())
            return;
        // Keeps the caret where the user typed, since setText moves it to the end.
        const int cursor = Estado->cursorPosition();
        Estado->setText(t.toUpper());
        Estado->setCursorPosition(cursor);
    });
    // While the field holds the placeholder, say what it is for.
    AvisoEstado = new QLabel(QStringLiteral("Informe a sigla do estado cujas fundações a Promotoria "
                                            "acompanha (por exemplo, MG)."),
                             PainelInferior);
    AvisoEstado->setObjectName(QStringLiteral("AvisoEstado"));
    AvisoEstado->setWordWrap(true);
    AvisoEstado->setStyleSheet(QStringLiteral("color: #a00000"));
    const auto mostraAviso = [this](const QString &t) {
        // Shown for an empty field or for "UF" in any case, after trimming.
        AvisoEstado->setVisible(t.trimmed().isEmpty() || t.trimmed().toUpper() == QLatin1String("UF"));
    };
    connect(Estado, &QLineEdit::textChanged, this, mostraAviso);
    // The text "UF" was set before the connection, so the first state is applied by hand.
    mostraAviso(Estado->text());
    Sair = new QPushButton(QStringLiteral("Sair"), PainelInferior);
    Sair->setObjectName(QStringLiteral("Sair"));
    // Keeps Enter from going to "Sair" when it has focus, so Enter still means "Abrir".
    Sair->setAutoDefault(false);
    Abrir = new QPushButton(QStringLiteral("Abrir"), PainelInferior);
    Abrir->setObjectName(QStringLiteral("Abrir"));
    Abrir->setDefault(true);  // Enter in any field acts as "Abrir"

    auto *campos = new QFormLayout;
    campos->addRow(QStringLiteral("Usuário:"), UsuarioNome);
    campos->addRow(QStringLiteral("Senha:"), UsuarioSenha);
    campos->addRow(QStringLiteral("Estado:"), Estado);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(Sair);
    botoes->addWidget(Abrir);
    auto *painel = new QVBoxLayout(PainelInferior);
    painel->addLayout(campos);
    painel->addWidget(AvisoEstado);
    painel->addLayout(botoes);

    auto *textos = new QVBoxLayout;
    textos->addWidget(Titulo);
    textos->addWidget(subtitulo);
    textos->addStretch();
    textos->addWidget(Versao);
    auto *topo = new QHBoxLayout;
    topo->addWidget(LogoPromotor);
    topo->addLayout(textos, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(topo);
    layout->addWidget(PainelInferior);

    // The tab order is a cycle: password, state, "Abrir", "Sair", user name, then back to
    // password.
    setTabOrder(UsuarioSenha, Estado);
    setTabOrder(Estado, Abrir);
    setTabOrder(Abrir, Sair);
    setTabOrder(Sair, UsuarioNome);
    setTabOrder(UsuarioNome, UsuarioSenha);
    // The user name arrives filled in from the configuration, so typing starts at the password.
    UsuarioSenha->setFocus();

    connect(Abrir, &QPushButton::clicked, this, &TdlgSplash::abre);
    connect(Sair, &QPushButton::clicked, this, &TdlgSplash::reject);
}

void TdlgSplash::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (const QScreen *tela = screen()) {
        const QRect area = tela->availableGeometry();
        // Centres the dialog in the screen's free area, outside any taskbar.
        move(area.center() - rect().center());
    }
    // Only while the login fields show; on the loading screen the panel is hidden.
    if (PainelInferior->isVisible())
        UsuarioSenha->setFocus();
}

void TdlgSplash::abre()
{
    // Hidden before accept, so when executa shows the dialog again it appears as the loading
    // screen.
    PainelInferior->hide();
    ApagaTemporariosBanco(m_pastaBanco);
    accept();
}

void TdlgSplash::reject()
{
    // Esc also arrives here, so both ways of leaving count as a cancelled login.
    m_cancelado = true;
    QDialog::reject();
}

}  // namespace kovan
