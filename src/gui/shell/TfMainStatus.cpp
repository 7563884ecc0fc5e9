// The main window's status bar: its panels and what they show (see TfMain.h).
#include "shell/TfMain.h"

#include "app/Configuracao.h"
#include "app/Interacao.h"
#include "app/ModulosIniciais.h"
#include "data/ModuloDados.h"
#include "data/dataset/FormatoCampo.h"
#include "data/instituicoes/TextosSituacao.h"
#include "institutions/PainelConsultas.h"
#include "institutions/TscfInstituicoes.h"
#include "verification/TfPendencias.h"
#include "verification/TfTextosImpressao.h"
#include "widgets/CursorEspera.h"
#include "widgets/Servicos.h"
#include "workspace/DadosTabelas.h"
#include "workspace/NavegacaoIndice.h"
#include "workspace/TCustomKovanChildForm.h"
#include "workspace/TfObsKovan.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace kovan::gui {

// Creates seven sunken label panels. Panels 0 to 5 get a fixed width, while panel 6 gets a minimum
// width and a stretch factor of 1, so it takes the rest of the bar. The bar and every panel send
// their events to this window's event filter.
void TfMain::criaStatus()
{
    // Widths for a 6-pixel character, scaled to the font in use.
    const int larguras[7] = {20, 50, 20, 150, 80, 150, 500};
    // The longest text each panel takes: the panel is never narrower.
    const char *const maiores[7] = {"><", "Ano 0000", "", "Fundação Privada em Extinção", "WWWWWWWWWW",
                                    "Prest. nº 0000000000 (ret)", ""};
    // The scale never goes below 1. For example, an average character width of 9 gives 1.5, so
    // panel 1 is at least 75 pixels wide.
    const double escala = std::max(1.0, fontMetrics().averageCharWidth() / 6.0);
    for (int i = 0; i < 7; ++i) {
        status[i] = new QLabel(this);
        status[i]->setObjectName(QStringLiteral("status%1").arg(i));
        status[i]->setFrameShape(QFrame::Panel);
        status[i]->setFrameShadow(QFrame::Sunken);
        const int texto = status[i]->fontMetrics().horizontalAdvance(QString::fromUtf8(maiores[i]));
        // The panel is as wide as the larger of its scaled width and its longest text plus four
        // frame widths and 8 pixels. An empty sample, as on panels 2 and 6, counts as 0, so only
        // the scaled width applies.
        const int largura = std::max(int(larguras[i] * escala), texto > 0 ? texto + 4 * status[i]->frameWidth() + 8 : 0);
        if (i < 6)
            status[i]->setFixedWidth(largura);
        else
            status[i]->setMinimumWidth(largura);
        statusBar()->addWidget(status[i], i == 6 ? 1 : 0);
    }
    status[0]->setText(QStringLiteral("<>"));
    status[0]->setAlignment(Qt::AlignCenter);
    statusBar()->installEventFilter(this);
    for (QLabel *s : status)
        s->installEventFilter(this);
}

void TfMain::preencheStatus()
{
    // The list (re)opened on its first row without a scroll: the panels of that
    // row and of its institution's latest PC, as a move to it would fill them.
    const DadosInstituicoes &d = m_modulo.dados();
    const DataSet &q = d.qInstituicoes;
    // With no usable row, panels 1, 3, 4 and 5 are cleared and panel 6 says so; panels 0 and 2 are
    // not touched.
    if (!q.ativo() || q.linha() < 0 || q.vazio()) {
        for (int i : {1, 3, 4, 5})
            status[i]->clear();
        status[6]->setText(QStringLiteral("Nenhuma Instituição Selecionada"));
        return;
    }
    // Only rows with CLASSIFICACAOSOCIEDADE equal to 1 set the situation text and colour; for
    // other rows, panel 3 and the colour stay as they were.
    if (inteiro(q.valor(QStringLiteral("CLASSIFICACAOSOCIEDADE"))) == 1) {
        const SituacaoFundacao sf = situacaoFundacao(inteiro(q.valor(QStringLiteral("SITUACAO"))));
        status[3]->setText(sf.texto);
        defineCorSituacao(sf.cor);
    }
    status[4]->setText(textoValor(q.valor(QStringLiteral("IDENTIFICACAO"))));
    status[6]->setText(textoValor(q.valor(QStringLiteral("NOME"))));
    status[1]->clear();
    status[5]->clear();
    try {
        // FIRST 1 with the descending order picks the institution's latest PC: the highest year,
        // then the highest Ordem within that year. If the query fails, the warning is logged and
        // panels 1 and 5 stay empty.
        const auto pc = m_modulo.att().query(
            QStringLiteral("SELECT FIRST 1 Ano, Assinatura, Retificadora FROM Prestacoes WHERE IdInstituicao = :i "
                           "ORDER BY Ano DESC, Ordem DESC"),
            {{QStringLiteral("i"), q.valor(QStringLiteral("IDINSTITUICAO"))}});
        if (!pc.empty()) {
            status[1]->setText(QStringLiteral("Ano ") + textoValor(pc[0].value(QStringLiteral("ANO"))));
            // For example, signature 123 with RETIFICADORA equal to 1 shows "Prest. nº 123 (ret)".
            status[5]->setText(QStringLiteral("Prest. nº ") + textoValor(pc[0].value(QStringLiteral("ASSINATURA")))
                               + (inteiro(pc[0].value(QStringLiteral("RETIFICADORA"))) == 1 ? QStringLiteral(" (ret)")
                                                                                             : QString()));
        }
    } catch (const std::exception &e) {
        qWarning() << "Barra de status:" << e.what();
    }
    if (m_painel)
        m_painel->instituicaoMudou();
}

// An empty colour falls back to this window's button colour, and "silver" becomes #C0C0C0. Any
// other string is handed to QColor as a colour name, while the "cor" property keeps the string
// exactly as given.
void TfMain::defineCorSituacao(const QString &cor)
{
    QPalette p = Situacao->palette();
    p.setColor(QPalette::Window, cor.isEmpty() ? palette().color(QPalette::Button) : QColor(cor == QLatin1String("silver") ? QStringLiteral("#C0C0C0") : cor));
    Situacao->setPalette(p);
    Situacao->setProperty("cor", cor);
}

// Any panel number outside 0 to 6 gives an empty string.
QString TfMain::textoStatus(int painel) const { return painel >= 0 && painel < 7 ? status[painel]->text() : QString(); }

}  // namespace kovan::gui
