// The institution choice of a package read (see TfSelecaoInstituicao.h).
#include "packages/TfSelecaoInstituicao.h"

#include "widgets/GradeDados.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kovan::gui {

// Asks, while a package is read, whether its data belongs to the institution selected in a
// read-only grid of the given dataset or to a new one. The grid sits above the package's year,
// CNPJ and name, shown as bold values. Each choice button stores its Resultado and accepts the
// dialog. Cancelar, or closing the window any other way, leaves the initial Cancelar.
// SelecaoInstituicaoJanela::escolhe runs the dialog modally and returns that stored result.
TfSelecaoInstituicao::TfSelecaoInstituicao(DataSet &instituicoes, const pacote::SelecaoInstituicao::Pacote &pacote,
                                           QWidget *parent)
    : QDialog(parent)
{
    using R = pacote::SelecaoInstituicao::Resultado;
    setObjectName(QStringLiteral("fSelecaoInstituicao"));
    setWindowTitle(QStringLiteral("Leitura de arquivo"));
    auto *l = new QVBoxLayout(this);
    auto *grade = new GradeDados(&instituicoes, this);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l->addWidget(grade, 1);
    auto *dados = new QGridLayout;
    // Builds three rows, in the order Ano, CNPJ and Nome, numbered 0 to 2 by r.
    const std::pair<const char *, QString> rotulos[] = {{"Ano:", pacote.ano}, {"CNPJ:", pacote.cnpj}, {"Nome:", pacote.nome}};
    int r = 0;
    for (const auto &[rotulo, valor] : rotulos) {
        dados->addWidget(new QLabel(QString::fromUtf8(rotulo), this), r, 0);
        auto *v = new QLabel(valor, this);
        QFont f = v->font();
        f.setBold(true);
        v->setFont(f);
        dados->addWidget(v, r++, 1);
    }
    dados->setColumnStretch(1, 1);
    l->addLayout(dados);
    auto *botoes = new QHBoxLayout;
    m_selecionada = new QPushButton(QStringLiteral("Instituição SELECIONADA acima"), this);
    m_nova = new QPushButton(QStringLiteral("Intituição NÃO CADASTRADA (nova)"), this);
    m_cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    botoes->addWidget(m_selecionada);
    botoes->addWidget(m_nova);
    botoes->addStretch();
    botoes->addWidget(m_cancelar);
    l->addLayout(botoes);
    (pacote.padrao == R::Selecionada ? m_selecionada : m_nova)->setDefault(true);
    connect(m_selecionada, &QPushButton::clicked, this, [this] {
        m_resultado = pacote::SelecaoInstituicao::Resultado::Selecionada;
        accept();
    });
    connect(m_nova, &QPushButton::clicked, this, [this] {
        m_resultado = pacote::SelecaoInstituicao::Resultado::Nova;
        accept();
    });
    connect(m_cancelar, &QPushButton::clicked, this, &QDialog::reject);
    resize(820, 480);
}

pacote::SelecaoInstituicao::Resultado SelecaoInstituicaoJanela::escolhe(DataSet &instituicoes, const Pacote &pacote)
{
    TfSelecaoInstituicao janela(instituicoes, pacote, m_parent);
    // The exec return code is not used; the answer is read from the result the buttons stored.
    janela.exec();
    return janela.resultado();
}

}  // namespace kovan::gui
