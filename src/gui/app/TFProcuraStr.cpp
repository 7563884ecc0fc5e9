// Grid text search (see TFProcuraStr.h).
#include "app/TFProcuraStr.h"

#include "app/Interacao.h"
#include "app/Texto.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kovan {

TFProcuraStr::TFProcuraStr(QAbstractItemView *grade, QWidget *parent) : QDialog(parent), m_grade(grade)
{
    setObjectName(QStringLiteral("FProcuraStr"));
    setWindowTitle(QStringLiteral("Procura cadeia de caracteres"));
    auto *rotulo = new QLabel(QStringLiteral("Procura por:"), this);
    ProcuraPor = new QLineEdit(this);
    ProcuraPor->setObjectName(QStringLiteral("ProcuraPor"));
    rotulo->setBuddy(ProcuraPor);
    Maiusculas = new QCheckBox(QStringLiteral("Considerar maiúsculas e minúsculas"), this);
    Maiusculas->setObjectName(QStringLiteral("Maiusculas"));
    Anterior = new QPushButton(QStringLiteral("Anterior"), this);
    Anterior->setObjectName(QStringLiteral("Anterior"));
    Proximo = new QPushButton(QStringLiteral("Próximo"), this);
    Proximo->setObjectName(QStringLiteral("Proximo"));
    Parar = new QPushButton(QStringLiteral("Parar"), this);
    Parar->setObjectName(QStringLiteral("Parar"));
    Fechar = new QPushButton(QStringLiteral("Fechar"), this);
    Fechar->setObjectName(QStringLiteral("Fechar"));
    Proximo->setDefault(true);
    // Only "Próximo" answers Enter in the text field; the other buttons must not take it over when
    // they get focus.
    for (QPushButton *b : {Anterior, Parar, Fechar})
        b->setAutoDefault(false);

    auto *layout = new QGridLayout(this);
    layout->addWidget(rotulo, 0, 0);
    layout->addWidget(ProcuraPor, 0, 1, 1, 3);
    layout->addWidget(Maiusculas, 1, 1, 1, 3);
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {Anterior, Proximo, Parar, Fechar})
        botoes->addWidget(b);
    layout->addLayout(botoes, 2, 0, 1, 4);

    // Each click searches one step past the current row in that direction and leaves the found row
    // current, so repeated clicks walk through the matches.
    connect(Anterior, &QPushButton::clicked, this, [this] { Procura(-1); });
    connect(Proximo, &QPushButton::clicked, this, [this] { Procura(1); });
    // The flag is shared, and Procura polls it between rows.
    connect(Parar, &QPushButton::clicked, this, [] { solicitaParada(); });
    connect(Fechar, &QPushButton::clicked, this, &QDialog::accept);
}

bool TFProcuraStr::Procura(int direcao)
{
    // Clears a stop left over from an earlier request so this search can run.
    limpaParada();
    // Hidden while searching so the dialog cannot be closed mid-loop; processEvents below keeps
    // the buttons live.
    Fechar->hide();
    const bool comCaixa = Maiusculas->isChecked();
    // Both sides are trimmed with Apara; without "Maiusculas" both are also upper-cased, so "abc"
    // matches "ABC".
    const auto prepara = [comCaixa](const QString &s) { return comCaixa ? Apara(s) : Apara(s).toUpper(); };
    const QString padrao = prepara(ProcuraPor->text());

    QAbstractItemModel *modelo = m_grade ? m_grade->model() : nullptr;
    bool achou = false;
    if (modelo) {
        const QModelIndex atual = m_grade->currentIndex();
        const int coluna = atual.isValid() ? atual.column() : 0;
        const int linhas = modelo->rowCount();
        // With no current row the start is one step outside the grid. Example: 10 rows forwards
        // gives -1, so the first row tested is 0; backwards gives 10, so the first is 9.
        const int lembrada = atual.isValid() ? atual.row() : (direcao > 0 ? -1 : linhas);
        const auto valor = [&](int linha) {
            return prepara(modelo->index(linha, coluna).data(Qt::DisplayRole).toString());
        };
        int linha = lembrada + direcao;
        bool fora = linha < 0 || linha >= linhas;
        // processEvents runs after each row so "Parar" can be clicked during a long search.
        while (!paradaSolicitada() && !fora && !Contem(valor(linha), padrao)) {
            linha += direcao;
            fora = linha < 0 || linha >= linhas;
            QCoreApplication::processEvents();
        }
        // Running off either end goes back to the remembered row. When there was no current row
        // that index is invalid, so nothing is scrolled.
        const int destino = fora ? lembrada : linha;
        // Tests the row again because the loop may end on a stop request, not on a match.
        achou = !fora && Contem(valor(linha), padrao);
        const QModelIndex indice = modelo->index(destino, coluna);
        m_grade->setCurrentIndex(indice);
        if (indice.isValid())
            m_grade->scrollTo(indice);
    }
    Fechar->show();
    return achou;
}

void ProcuraNaGrade(QAbstractItemView *grade)
{
    // The dialog is parented to the grid's window so it stays centred over it, and it is destroyed
    // when this function returns.
    TFProcuraStr dialogo(grade, grade ? grade->window() : nullptr);
    dialogo.exec();
}

}  // namespace kovan
