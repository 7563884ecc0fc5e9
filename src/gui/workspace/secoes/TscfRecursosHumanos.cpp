// The human resources section (see TscfRecursosHumanos.h).
#include "workspace/secoes/TscfRecursosHumanos.h"

#include "workspace/DadosTabelas.h"
#include "workspace/IndicePrestacao.h"

#include <QButtonGroup>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kovan::ws {

namespace {

// Minimum panel width in pixels. The widest fixed child, valor2, ends at 432 + 83 = 515 and so
// stays inside it.
const int kLargura = 520;

// A label whose click runs the note command for its text.
class RotuloNota : public QLabel {
public:
    // Keeps the section pointer without owning it; the label is owned by its parent widget.
    RotuloNota(const QString &texto, TCustomKovanChildForm *secao, QWidget *pai) : QLabel(texto, pai), m_secao(secao) {}

protected:
    void mousePressEvent(QMouseEvent *e) override
    {
        // Only a left click opens the note, with this label as the source. The base handler still
        // runs afterwards for every button.
        if (e->button() == Qt::LeftButton)
            m_secao->ObservacaoClick(this);
        QLabel::mousePressEvent(e);
    }

private:
    TCustomKovanChildForm *m_secao;
};

// Bold, centred, word-wrapped heading at a fixed position in its panel.
QLabel *cabecalho(const QString &texto, const QRect &r, QWidget *pai)
{
    auto *l = new QLabel(texto, pai);
    l->setGeometry(r);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// Read-only and right-aligned; the tooltip repeats the question text.
QLineEdit *valor(const QString &texto, const QString &dica, const QRect &r, QWidget *pai)
{
    auto *e = new QLineEdit(texto, pai);
    e->setGeometry(r);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    e->setToolTip(dica);
    return e;
}

}  // namespace

TscfRecursosHumanos::TscfRecursosHumanos(QWidget *parent) : TCustomKovanChildForm(parent)
{
    setObjectName(QStringLiteral("TscfRecursosHumanos"));
    lbCaption->setText(QStringLiteral("Benefícios Básicos e Estruturas de Remuneração"));
    ScrollBox = new QScrollArea(this);
    ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
    ScrollBox->setWidgetResizable(true);
    // The panels are stacked in m_area above a final stretch, which keeps them at the top of the
    // scroll area.
    m_area = new QWidget;
    m_pilha = new QVBoxLayout(m_area);
    m_pilha->setContentsMargins(0, 0, 0, 0);
    m_pilha->setSpacing(0);
    m_pilha->addStretch(1);
    ScrollBox->setWidget(m_area);
    corpo()->addWidget(ScrollBox, 1);
}

void TscfRecursosHumanos::AbrirSecao(int IdPrestacao)
{
    // The base opening runs first. The previous PC's panels data, notes text and field code are
    // then cleared, so nothing of that PC survives a failed read.
    TCustomKovanChildForm::AbrirSecao(IdPrestacao);
    m_dados.clear();
    m_textoNotas.clear();
    m_campoCodigo.clear();
    // The code is the first ';'-separated field of the index line whose class is
    // TscfRecursosHumanos. If several lines match, the last one wins.
    for (const indice::DefinicaoLinha &d : indice::definicoes())
        if (d.classe && QLatin1String(d.classe) == QLatin1String("TscfRecursosHumanos"))
            m_campoCodigo = indice::textoLinha(d).section(QLatin1Char(';'), 0, 0);
    if (DadosTabelas *dt = dadosTabelas()) {
        DataSet &a = dt->qAnaliseInformacao;
        // The notes are read only when the analysis dataset is open, has a row and has a TEXTO
        // field.
        if (a.ativo() && !a.vazio() && a.temCampo(QStringLiteral("TEXTO")))
            m_textoNotas = a.valor(QStringLiteral("TEXTO")).toString();
        // A failed read is logged and leaves m_dados empty, so no panels are built.
        try {
            m_dados = rais::paineisRecursosHumanos(dt->attachment(), IdPrestacao);
        } catch (const std::exception &e) {
            qWarning("Recursos humanos da prestação %d: %s", IdPrestacao, e.what());
        }
    }
    MontaPaineis();
}

// m_ordem owns the frames through qDeleteAll. m_paineis holds the same pointers, so it is only
// cleared.
void TscfRecursosHumanos::LiberaPaineis()
{
    qDeleteAll(m_ordem);
    m_ordem.clear();
    m_paineis.clear();
}

void TscfRecursosHumanos::MontaPaineis()
{
    LiberaPaineis();
    ScrollBox->hide();
    for (const rais::PainelRecursosHumanos &p : m_dados) {
        QFrame *f = p.titulo ? painelTitulo(p) : painelQuestao(p);
        // Inserting at count() - 1 keeps the stretch as the last item.
        m_pilha->insertWidget(m_pilha->count() - 1, f);
        // Keyed by idQuestao as text. A repeated id replaces the earlier entry here, while m_ordem
        // keeps both frames, so both are still deleted.
        m_paineis.insert(QString::number(p.idQuestao), f);
        m_ordem << f;
    }
    ScrollBox->show();
}

QLabel *TscfRecursosHumanos::rotuloNota(const QString &texto, QWidget *pai)
{
    auto *l = new RotuloNota(texto, this, pai);
    l->setObjectName(QStringLiteral("rotulo"));
    l->setToolTip(QStringLiteral("Clique para adicionar uma observação"));
    l->setCursor(Qt::PointingHandCursor);
    usaPopup(l);
    // The label is shown in italics when rotuloTemNota finds a note for its text under the
    // section's code.
    if (rais::rotuloTemNota(m_textoNotas, m_campoCodigo, texto)) {
        QFont f = l->font();
        f.setItalic(true);
        l->setFont(f);
    }
    return l;
}

QFrame *TscfRecursosHumanos::painelTitulo(const rais::PainelRecursosHumanos &p)
{
    auto *f = new QFrame(m_area);
    f->setObjectName(QStringLiteral("painelTitulo"));
    f->setFixedHeight(23);
    f->setMinimumWidth(kLargura);
    f->setStyleSheet(QStringLiteral("#painelTitulo { background-color: #000080; border: none; }"));
    QLabel *l = rotuloNota(p.texto, f);
    QFont fonte = l->font();
    fonte.setBold(true);
    fonte.setPointSize(9);
    l->setFont(fonte);
    l->setStyleSheet(QStringLiteral("color: white;"));
    // The 2000-pixel width keeps long titles from being cut at the label's edge.
    l->setGeometry(2, 4, 2000, 15);
    return f;
}

QFrame *TscfRecursosHumanos::painelQuestao(const rais::PainelRecursosHumanos &p)
{
    auto *f = new QFrame(m_area);
    f->setObjectName(QStringLiteral("painelQuestao"));
    f->setFixedHeight(57);
    f->setMinimumWidth(kLargura);
    f->setStyleSheet(QStringLiteral("#painelQuestao { background-color: white; border: none; "
                                    "border-bottom: 1px dotted black; }"));
    QLabel *pergunta = rotuloNota(p.texto, f);
    pergunta->setGeometry(4, 20, 230, 17);
    cabecalho(p.perguntaSimNao, QRect(238, 2, 100, 31), f)->setObjectName(QStringLiteral("perguntaSimNao"));
    auto *moldura = new QFrame(f);
    moldura->setFrameShape(QFrame::Box);
    moldura->setGeometry(243, 32, 85, 21);
    // The group is not exclusive and the buttons are not auto-exclusive, so p.sim and p.nao are
    // loaded independently, even both true. Exclusivity comes only from the handler below.
    auto *grupo = new QButtonGroup(f);
    grupo->setExclusive(false);
    auto *sim = new QRadioButton(QStringLiteral("Sim"), f);
    sim->setObjectName(QStringLiteral("sim"));
    sim->setGeometry(246, 35, 41, 16);
    auto *nao = new QRadioButton(QStringLiteral("Não"), f);
    nao->setObjectName(QStringLiteral("nao"));
    nao->setGeometry(286, 35, 41, 16);
    for (QRadioButton *r : {sim, nao}) {
        r->setToolTip(p.texto);
        r->setAutoExclusive(false);
        usaPopup(r);
        grupo->addButton(r);
    }
    sim->setChecked(p.sim);
    nao->setChecked(p.nao);
    // Clicking changes only what is shown: one answer at a time.
    connect(grupo, &QButtonGroup::buttonToggled, f, [sim, nao](QAbstractButton *b, bool marcado) {
        if (marcado)
            (b == sim ? nao : sim)->setChecked(false);
    });
    // The value columns appear only when the panel data asks for them.
    if (p.mostraValor1) {
        cabecalho(p.pergunta1, QRect(336, 2, 83, 31), f)->setObjectName(QStringLiteral("pergunta1"));
        valor(p.valor1, p.texto, QRect(336, 32, 83, 22), f)->setObjectName(QStringLiteral("valor1"));
    }
    if (p.mostraValor2) {
        cabecalho(p.pergunta2, QRect(432, 2, 81, 31), f)->setObjectName(QStringLiteral("pergunta2"));
        valor(p.valor2, p.texto, QRect(432, 32, 83, 22), f)->setObjectName(QStringLiteral("valor2"));
    }
    // Every value box in the panel gets the section's popup.
    for (QLineEdit *e : f->findChildren<QLineEdit *>())
        usaPopup(e);
    return f;
}

}  // namespace kovan::ws
