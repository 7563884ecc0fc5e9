// The area's institutions of one indicator (see TfMedia.h).
#include "finance/TfMedia.h"

#include "app/Configuracao.h"
#include "finance/IndicadoresFinanceiros.h"
#include "finance/RelatorioIndicadores.h"
#include "output/KitRelatorio.h"
#include "widgets/GradeDados.h"
#include "widgets/Servicos.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace kovan::gui {

// qMedia is bound to the given connection, but the list only opens in abreLista.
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
    btImprimir->setObjectName(QStringLiteral("btImprimir"));
    connect(btImprimir, &QToolButton::clicked, this, &TfMedia::ImprimirClick);
    topo->addWidget(lbIndicador, 1);
    topo->addWidget(btImprimir);
    l->addLayout(topo);

    qMedia.setVisivelPadrao(false);
    // The same Campo is reused for all three fields, so NOME keeps the Texto type from
    // IDENTIFICACAO. Only VALOR changes the type and adds a format.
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
    // The statement's parameters idConta, ano and AreaAtua are filled in by abreLista.
    qMedia.setSql(SqlInstituicoesDoIndicador());

    grade = new GradeDados(&qMedia, this);
    grade->setObjectName(QStringLiteral("grade"));
    l->addWidget(grade, 1);
    resize(640, 420);
}

TfMedia::~TfMedia()
{
    // The destructor body runs before the members are destroyed, and QDialog deletes its remaining
    // children only after qMedia is gone. Deleting the grid here takes it out of those children
    // first.
    delete grade;
    grade = nullptr;
}

void TfMedia::abreLista()
{
    // The parameters come from the stored values each call, so reopening repeats the same
    // indicator, year and area.
    qMedia.setParametro(QStringLiteral("idConta"), m_indicador);
    qMedia.setParametro(QStringLiteral("ano"), m_ano);
    qMedia.setParametro(QStringLiteral("AreaAtua"), m_area);
    try {
        // Any std::exception closes the list. The grid's widths are adjusted in either case.
        qMedia.reabre();
    } catch (const std::exception &) {
        qMedia.fecha();  // the list stays empty
    }
    grade->ajustaLarguras();
}

DocumentoRelatorio TfMedia::documento() const
{
    std::vector<InstituicaoIndicador> linhas;
    // With ativo() in the loop condition, a closed list, for example after a failed open, gives a
    // printout with no rows.
    for (int i = 0; qMedia.ativo() && i < qMedia.quantidade(); ++i)
        linhas.push_back({qMedia.valor(i, QStringLiteral("IDENTIFICACAO")).toString(),
                          qMedia.valor(i, QStringLiteral("NOME")).toString(),
                          qMedia.valor(i, QStringLiteral("VALOR")).toDouble()});
    db::Attachment *att = qMedia.attachment();
    // Without a connection, the report gets a default-constructed header.
    return documentoMediaArea(att ? cabecalhoPadrao(*att, configuracoes().IdUFEstado) : CabecalhoRelatorio(), m_nome,
                              m_descricaoArea, linhas);
}

void TfMedia::ImprimirClick() { visualizaRelatorio(documento(), this); }

void MostraMedia(db::Attachment &att, const QString &indicador, const QString &nomeIndicador, int ano,
                 const QString &area, const QString &descricaoArea)
{
    // The window has no parent and lives on the stack, so it is freed when MostraMedia returns.
    TfMedia janela(att, indicador, nomeIndicador, ano, area, descricaoArea);
    janela.abreLista();
    gui::executaModal(&janela);
}

}  // namespace kovan::gui
