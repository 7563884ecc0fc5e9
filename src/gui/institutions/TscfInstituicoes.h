// The institutions panel ("Organizações selecionadas"): the institutions of
// the active saved query in a grid (colours by situation and legal nature,
// sort and search by column, multiple selection and bulk deletion), and on
// further pages the current institution's registration, its PCs, the public
// resources it receives and graphs of its finances over the years.
#pragma once

#include "data/instituicoes/DadosInstituicoes.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <vector>

class QAction;
class QButtonGroup;
class QChartView;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace kovan::gui {

class CampoCnpj;
class GradeDados;
class ModuloDados;
class NavegadorRegistros;
class VinculoCampos;
class TfColar;

// "Procura ": positions the institution list on the row whose column holds the chosen value.
class TfProcuraInstituicao : public QDialog {
    Q_OBJECT
public:
    TfProcuraInstituicao(DataSet &lista, QWidget *parent = nullptr);
    // The column to list and search, and the label's text.
    void defineCampo(const QString &campo, const QString &titulo);
    // Positions the list on the first row whose column begins with the text (case ignored).
    bool procura(const QString &texto);
    QLabel *rotulo() const { return m_rotulo; }
    QComboBox *caixa() const { return m_caixa; }
    DataSet &lista() const { return m_lista; }

private:
    DataSet &m_lista;
    QString m_campo;
    QLabel *m_rotulo;
    QComboBox *m_caixa;
};

// The search window of the run, made at start under the main window for the
// institution list and reused by every institutions panel on that list
// (nullptr until then, or once its owner is gone).
TfProcuraInstituicao *fProcuraInstituicao();
void defineProcuraInstituicao(TfProcuraInstituicao *janela);

// One row of the graphs' table tGrafico (values in thousands).
struct LinhaGrafico {
    int ano = 0;
    std::map<QString, double> valores;  // stored fields by name
    std::map<QString, double> calculados;  // calculated fields that apply
    double valor(const QString &campo) const;
    bool tem(const QString &campo) const;
};
// The account of each stored field of tGrafico.
const std::vector<std::pair<QString, QString>> &contasGrafico();
// The calculated fields of a row from its stored ones.
void calculaGrafico(LinhaGrafico &l);
// The rows of up to anos years of an institution's PCs (newest year first in
// the walk, rows returned in ascending year).
std::vector<LinhaGrafico> montaTabelaGrafico(db::Attachment &att, const DataSet &prestacoes, int anos);

class TscfInstituicoes : public QWidget {
    Q_OBJECT
public:
    explicit TscfInstituicoes(ModuloDados &modulo, QWidget *parent = nullptr);
    ~TscfInstituicoes() override;

    enum Pagina { TabInstituicoes = 0, TabCadastro, TabPrestacoes, tabRecursos, graficosFinanceiros };

    void AbrirSecao();
    void mostraPagina(int pagina);
    int pagina() const;
    // The scroll reaction of the institution list while this panel is shown.
    void instituicaoMudou();
    // Status panel 5 text for the current institution's legal nature (empty: leave the panel).
    QString textoNatureza() const;
    std::function<void(const QString &)> mostraStatus5;

    // Grid actions.
    void ordenaPorColuna(int coluna);
    void procuraDigitando(const QString &caractere, int coluna);
    void alternaSelecaoDiversas();
    void excluiSelecionadas();
    void colaCadastros(TfColar *janela);
    void colaRecursos(TfColar *janela);
    void atualizaEstaPrestacao();
    void montaGraficos();

    // Window pieces (tests and the main window).
    QTabWidget *PageControl1 = nullptr;
    QWidget *PainelInstituicao = nullptr;
    GradeDados *GradeInstituicao = nullptr;
    NavegadorRegistros *PainelNavegacaoInstituicao = nullptr;
    QAction *acSelecionarDiversas = nullptr, *acExcluirSelecionadas = nullptr;
    QMenu *popup = nullptr;
    CampoCnpj *edCnpj = nullptr;
    QPushButton *btColarCadastro = nullptr, *btColarRecursos = nullptr, *btExportarExcel = nullptr;
    QLabel *lbContagemPrestacoes = nullptr, *lbContagemAnos = nullptr, *lbTotal = nullptr;
    QGroupBox *grpEstaPrestacao = nullptr;
    QWidget *wRetifica = nullptr, *wRetificada = nullptr;
    GradeDados *GradePrestacoes = nullptr, *GradeRecursos = nullptr;
    QSpinBox *edAno = nullptr;
    std::vector<QChartView *> graficos;
    std::vector<LinhaGrafico> tGrafico;
    TfProcuraInstituicao *procuraInstituicao() const { return m_procura; }
    // Runs the search window modally unless this is false (tests).
    bool mostraProcuraModal = true;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QWidget *criaPaginaLista();
    QWidget *criaPaginaCadastro();
    QWidget *criaPaginaPrestacoes();
    QWidget *criaPaginaRecursos();
    QWidget *criaPaginaGraficos();
    void abreListas();
    void atualizaMunicipios();
    void atualizaContagens();
    void atualizaColar();
    void mostraProcura();
    // The run's search window when it searches this panel's list, else one of the panel's own.
    TfProcuraInstituicao *garanteProcura();

    ModuloDados &m_modulo;
    DadosInstituicoes &m_dados;
    QPointer<TfProcuraInstituicao> m_procura;
    VinculoCampos *m_vCadastro = nullptr, *m_vPrestacao = nullptr, *m_vRecurso = nullptr;
    QComboBox *m_ufEndereco = nullptr, *m_municipioEndereco = nullptr, *m_ufSede = nullptr, *m_municipioSede = nullptr;
    QComboBox *m_ufRecurso = nullptr, *m_municipioRecurso = nullptr;
    QLabel *m_areaPC = nullptr;
    std::vector<QLabel *> m_nomes;
    // Observers this panel put on the shared datasets, removed when it goes.
    std::vector<std::pair<DataSet *, int>> m_observadores;
    void observa(DataSet &ds, DataSet::Observador obs) { m_observadores.emplace_back(&ds, ds.adicionaObservador(std::move(obs))); }
};

}  // namespace kovan::gui
