// The export window (see TfExcel.h).
#include "output/TfExcel.h"

#include "app/Configuracao.h"
#include "app/Interacao.h"
#include "data/dataset/DataSet.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDate>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <memory>

namespace kovan::gui {

// The constructor builds the folder and name fields, the Excel/CSV choice, the box for opening the
// file afterwards and the two buttons. The ids 0 and 1 given to the radio buttons are only used
// for the idClicked connection. trocaTipo ignores the id and reads formato() instead.
TfExcel::TfExcel(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Exportação para o MS Excel"));
    auto *layout = new QVBoxLayout(this);
    auto *grade = new QGridLayout;
    grade->addWidget(new QLabel(QStringLiteral("Gravar os dados em:")), 0, 0);
    Drive = new QLineEdit;
    Drive->setObjectName(QStringLiteral("Drive"));
    auto *pasta = new QToolButton;
    pasta->setText(QStringLiteral("..."));
    pasta->setToolTip(QStringLiteral("Selecione a pasta para gravação"));
    auto *linhaPasta = new QHBoxLayout;
    linhaPasta->addWidget(Drive, 1);
    linhaPasta->addWidget(pasta);
    grade->addLayout(linhaPasta, 0, 1);
    grade->addWidget(new QLabel(QStringLiteral("Nome do arquivo :")), 1, 0);
    // "Planilha.xlsx" is only the first text. prepara replaces it each time ExportaDataSet shows
    // the window.
    NomeArquivo = new QLineEdit(QStringLiteral("Planilha.xlsx"));
    NomeArquivo->setObjectName(QStringLiteral("NomeArquivo"));
    NomeArquivo->setMinimumWidth(360);
    grade->addWidget(NomeArquivo, 1, 1);
    layout->addLayout(grade);

    auto *tipo = new QGroupBox(QStringLiteral("Exportar como"));
    auto *tipoLayout = new QHBoxLayout(tipo);
    rbExcel = new QRadioButton(QStringLiteral("Excel"));
    rbCsv = new QRadioButton(QStringLiteral("CSV"));
    rgTipoExporta = new QButtonGroup(this);
    rgTipoExporta->addButton(rbExcel, 0);
    rgTipoExporta->addButton(rbCsv, 1);
    rbExcel->setChecked(true);
    tipoLayout->addWidget(rbExcel);
    tipoLayout->addWidget(rbCsv);
    tipoLayout->addStretch();
    layout->addWidget(tipo);

    cbExibir = new QCheckBox(QStringLiteral("Exibir a Planilha após o cálculo"));
    cbExibir->setChecked(true);
    layout->addWidget(cbExibir);

    auto *botoes = new QDialogButtonBox;
    btExportar = botoes->addButton(QStringLiteral("Exportar"), QDialogButtonBox::AcceptRole);
    btCancelar = botoes->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    layout->addWidget(botoes);

    // The default opener hands the file to the desktop's associated program. A false result makes
    // executa show the warning about Excel. Tests swap this member for their own function.
    abreArquivo = [](const QString &arquivo) { return QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo)); };

    connect(pasta, &QToolButton::clicked, this, &TfExcel::escolhePasta);
    connect(rgTipoExporta, &QButtonGroup::idClicked, this, &TfExcel::trocaTipo);
    connect(btExportar, &QPushButton::clicked, this, &TfExcel::exportarClick);
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// prepara falls back to the home folder when no UltimoDir is stored. It also resets the choice to
// Excel because the name it writes is built for the Excel format.
void TfExcel::prepara(const QString &base)
{
    const QString ultimo = configuracoes().UltimoDir;
    // The folder is shown with native separators. arquivoEscolhido and exportarClick turn them
    // back with fromNativeSeparators before using the path.
    Drive->setText(QDir::toNativeSeparators(ultimo.isEmpty() ? QDir::homePath() : ultimo));
    NomeArquivo->setText(nomeArquivoExportacao(base, QDate::currentDate(), FormatoExportacao::Excel));
    rbExcel->setChecked(true);
}

FormatoExportacao TfExcel::formato() const
{
    return rbCsv->isChecked() ? FormatoExportacao::Csv : FormatoExportacao::Excel;
}

// A blank name becomes "Pasta1", and any name without the chosen format's extension goes through
// trocaExtensao. For example, "Lista" with CSV chosen gets the CSV extension and is then joined to
// the folder. The extension check ignores case, so a matching extension typed in capitals is kept
// as typed.
QString TfExcel::arquivoEscolhido() const
{
    QString nome = NomeArquivo->text().trimmed();
    if (nome.isEmpty())
        nome = QStringLiteral("Pasta1");
    // The content decides the extension: an OOXML workbook or a text file.
    if (!nome.endsWith(extensaoExportacao(formato()), Qt::CaseInsensitive))
        nome = trocaExtensao(nome, formato());
    // The folder is not checked here. exportarClick checks it before accepting, and executa relies
    // on that.
    return QDir(QDir::fromNativeSeparators(Drive->text().trimmed())).filePath(nome);
}

// The picker opens at the folder currently typed. A cancelled picker returns an empty string and
// leaves the field unchanged.
void TfExcel::escolhePasta()
{
    const QString pasta = QFileDialog::getExistingDirectory(this, QStringLiteral("Selecione a pasta para gravação"),
                                                            QDir::fromNativeSeparators(Drive->text()));
    if (!pasta.isEmpty())
        Drive->setText(QDir::toNativeSeparators(pasta));
}

// This runs on each click of either radio button, after the check has moved, so formato() already
// gives the new choice.
void TfExcel::trocaTipo()
{
    NomeArquivo->setText(trocaExtensao(NomeArquivo->text(), formato()));
}

// The order is: check that the folder exists, remember it in UltimoDir, then ask about
// overwriting. The folder is remembered even if the user then declines to overwrite. A failure to
// store it only logs a warning and does not stop the export.
void TfExcel::exportarClick()
{
    const QString pasta = QDir::fromNativeSeparators(Drive->text().trimmed());
    if (pasta.isEmpty() || !QFileInfo(pasta).isDir()) {
        interacao().mensagem(QStringLiteral("A pasta \"") + Drive->text().trimmed() + QStringLiteral("\" não existe."),
                             Interacao::Icone::Aviso);
        return;
    }
    if (!gravaUltimoDir(pasta))
        qWarning("Não foi possível gravar UltimoDir no arquivo de configuração");
    const QString arquivo = arquivoEscolhido();
    // Answering no to the overwrite question returns without accept(), so the window stays open
    // and the name can be changed.
    if (QFileInfo::exists(arquivo) &&
        !interacao().confirma(QStringLiteral("O arquivo ") + QDir::toNativeSeparators(arquivo) +
                              QStringLiteral(" já existe. Deseja substituí-lo?")))
        return;
    accept();
}

// executa is called only after the window was accepted, and it recomputes the file from the same
// fields exportarClick checked. A failed or interrupted export shows one message and returns at
// once, skipping the warnings and the opening. A written file shows each warning in turn.
ResultadoExportacao TfExcel::executa(const DataSet &ds)
{
    const QString arquivo = arquivoEscolhido();
    const ResultadoExportacao r = exportaDataSet(ds, arquivo, formato());
    switch (r.situacao) {
    case ResultadoExportacao::Situacao::Falhou:
        interacao().mensagem(r.erro, Interacao::Icone::Erro);
        return r;
    case ResultadoExportacao::Situacao::Interrompido:
        interacao().mensagem(r.textoInterrupcao(), Interacao::Icone::Aviso);
        return r;
    case ResultadoExportacao::Situacao::Gravado:
        break;
    }
    for (const QString &aviso : r.avisos)
        interacao().mensagem(aviso, Interacao::Icone::Aviso);
    // Only the Excel format is opened; a CSV file never is, even with cbExibir checked. Because of
    // short-circuiting, abreArquivo runs only when the box is checked.
    if (formato() == FormatoExportacao::Excel && cbExibir->isChecked() && !abreArquivo(arquivo))
        interacao().mensagem(QStringLiteral("Não foi possível executar o Microsoft Excel. Tente acessar o Excel "
                                            "externamente e abra o arquivo ") +
                                 QDir::toNativeSeparators(arquivo),
                             Interacao::Icone::Aviso);
    return r;
}

// The QPointer becomes null when the window is destroyed, so the next call makes a new one. dono
// matters only on the call that creates the window; later arguments are ignored.
TfExcel *fExcel(QWidget *dono)
{
    static QPointer<TfExcel> janela;
    if (!janela)
        janela = new TfExcel(dono);
    return janela.data();
}

// If the shared window is already showing, for example during an export started from inside
// another export, a separate window under parent is used. That window is destroyed on return
// through the unique_ptr. Calling fExcel() without dono makes the shared window parentless if none
// exists yet.
void ExportaDataSet(const QString &base, const DataSet &ds, QWidget *parent)
{
    TfExcel *janela = fExcel();
    std::unique_ptr<TfExcel> propria;
    if (janela->isVisible()) {
        propria = std::make_unique<TfExcel>(parent);
        janela = propria.get();
    }
    janela->prepara(base);
    if (janela->exec() == QDialog::Accepted)
        janela->executa(ds);
}

}  // namespace kovan::gui
