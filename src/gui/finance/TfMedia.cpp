// The area's institutions of one indicator (see TfMedia.h).
#include "finance/TfMedia.h"

#include "finance/IndicadoresFinanceiros.h"
#include "workspace/GradeDados.h"
#include "workspace/Servicos.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace kovan::gui {

TfMedia::TfMedia(db::Attachment &att, const QString &indicador, const QString &nomeIndicador, int ano,
                 const QString &area, const QString &descricaoArea, QWidget *parent)
    : QDialog(parent), qMedia(QStringLiteral("qMedia"), &att), m_indicador(indicador), m_nome(nomeIndicador),
      m_area(area), m_descricaoArea(descricaoArea), m_ano(ano)
{
    setObjectName(QStringLiteral("TfMedia"));
    setWindowTitle(QStringLiteral("Valores do Indicador para a área"));
    auto *l = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    lbIndicador = new QLabel(QStringLiteral("Instituições que apresentam valor não nulo para o Indicador: ") +
                                 nomeIndicador,
                             this);
    lbIndicador->setWordWrap(true);
    btImprimir = new QToolButton(this);
    btImprimir->setText(QStringLiteral("Imprimir"));
    btImprimir->setToolTip(QStringLiteral("Imprimir a lista"));
    btImprimir->setVisible(false);  // the printout comes with the report kit
    topo->addWidget(lbIndicador, 1);
    topo->addWidget(btImprimir);
    l->addLayout(topo);

    qMedia.setVisivelPadrao(false);
    Campo c;
    c.nome = QStringLiteral("IDENTIFICACAO");
    c.titulo = QStringLiteral("Identif.");
    c.tipo = TipoCampo::Texto;
    c.largura = 15;
    qMedia.defineCampo(c);
    c.nome = QStringLiteral("NOME");
    c.titulo = QStringLiteral("Nome");
    c.largura = 50;
    qMedia.defineCampo(c);
    c.nome = QStringLiteral("VALOR");
    c.titulo = QStringLiteral("Valor");
    c.tipo = TipoCampo::Real;
    c.formato = QStringLiteral("0.00,");
    c.largura = 14;
    qMedia.defineCampo(c);
    qMedia.setSql(SqlInstituicoesDoIndicador());

    grade = new GradeDados(&qMedia, this);
    grade->setObjectName(QStringLiteral("grade"));
    l->addWidget(grade, 1);
    resize(640, 420);
}

void TfMedia::abreLista()
{
    qMedia.setParametro(QStringLiteral("idConta"), m_indicador);
    qMedia.setParametro(QStringLiteral("ano"), m_ano);
    qMedia.setParametro(QStringLiteral("AreaAtua"), m_area);
    try {
        qMedia.reabre();
    } catch (const std::exception &) {
        qMedia.fecha();  // the list stays empty
    }
    grade->ajustaLarguras();
}

void MostraMedia(db::Attachment &att, const QString &indicador, const QString &nomeIndicador, int ano,
                 const QString &area, const QString &descricaoArea)
{
    TfMedia janela(att, indicador, nomeIndicador, ano, area, descricaoArea);
    janela.abreLista();
    ws::executaModal(&janela);
}

}  // namespace kovan::gui
