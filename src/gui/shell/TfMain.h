// TfMain, the program's one main window: toolbar of drop-down buttons, the
// page control with the tabs "Instituições" (saved queries) and "Abrir a
// prestação", the section area FrameSite (the institutions panel or a section
// of the open PC), the command strip, the situation box and the status bar.
#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>

namespace kovan::pacote {
class SelecaoInstituicao;
enum class ModoCopia;
}

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTabWidget;
class QToolButton;
class QTreeWidget;

namespace kovan {
class DadosTabelas;
}
namespace kovan::ws {
class NavegacaoIndice;
}

namespace kovan::gui {

class ModuloDados;
class TfPendencias;
class PainelConsultas;
class TscfInstituicoes;

class TfMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TfMain(ModuloDados &modulo, QWidget *parent = nullptr);
    ~TfMain() override;

    // The first showing: the tab "Instituições" and the query tree.
    void FormShow();
    // Tab change of Indice.
    void mudaAba(int aba);
    // Availability of the tab "Abrir a prestação" and the list commands.
    void atualizaDisponibilidade();
    // The administrator's button follows the global setting.
    void atualizaAdministrador();
    // Hides or shows the page control and the command strip.
    void alternaPaineis();
    // Opens the institutions panel in FrameSite (destroying the current section).
    void abrePainelInstituicoes();
    TscfInstituicoes *painelInstituicoes() const { return m_painel; }
    QString textoStatus(int painel) const;

    // The package commands (reading one or several packages, writing PCs).
    void copiaPrestacoes(pacote::ModoCopia modo);
    QStringList escolheArquivos(pacote::ModoCopia modo);
    QString escolhePasta();
    // Replace the file and folder dialogs and the institution choice (tests).
    std::function<QStringList(pacote::ModoCopia modo)> seletorArquivos;
    std::function<QString()> seletorPasta;
    pacote::SelecaoInstituicao *selecao_ = nullptr;
    void lerPC();
    void lerUmaPC();
    void lerDiversasPCs();
    void gravarPrestacaoMarcada();
    void gravarPrestacoesInstituicao(pacote::ModoCopia modo);
    void organizarPrestacoes();
    void listagem();
    void etiquetas();
    // "Imprimir Informações Cadastradas da PC": the data printout window of the open PC.
    void imprimirDados();
    void gerarConsultas();
    void exportar();
    void corrigirConta();
    void inserirIndicadores();
    void mostraManual(const QString &arquivo, bool coletor);
    void sobre();
    void usuarios();
    void logCopias();
    void logEnvios();
    void logInstituicoes();
    // "Base de Dados": the maintenance window, then the restart of the lists
    // when the tables changed.
    void baseDados();
    // Reopens what the main window shows from the database (queries, reference
    // tables, institutions panel) after maintenance changed the tables; the
    // user stays logged in.
    void reiniciaDados();
    // "Verificar PC": the consistency check of the open PC in TfPendencias.
    void verificarPC();
    // "Comparar  Retificadora": the open PC against an older version of its year, in TfPendencias.
    void compararRetificadora();
    TfPendencias *pendencias() const { return m_pendencias.get(); }

    // Window pieces by role.
    QWidget *Panel4 = nullptr;
    QToolButton *btAjuda = nullptr, *btPrestacao = nullptr, *btImpressao = nullptr, *btUtilitarios = nullptr,
                *btAdministrador = nullptr;
    QMenu *mnAjuda = nullptr, *mnPrestacao = nullptr, *mnImpressao = nullptr, *mnUtilitarios = nullptr, *mnAdministrador = nullptr;
    QMenu *mnLer = nullptr, *mnGravar = nullptr, *mnManualColetor = nullptr, *mnLog = nullptr;
    QAction *acManualKovan = nullptr, *acSobre = nullptr, *acSair = nullptr;
    QAction *acLerUma = nullptr, *acLerDiversas = nullptr, *acPrestacaoMarcada = nullptr, *acTodasInstituicao = nullptr,
            *acTodasSelecionadas = nullptr, *acOrganizar = nullptr;
    QAction *acImprimirListagem = nullptr, *acEtiquetas = nullptr, *acGerarConsultas = nullptr, *acImprimirDados = nullptr;
    QAction *acCorrigirConta = nullptr, *acInserirIndicadores = nullptr;
    QAction *acUsuarios = nullptr, *acLogCopia = nullptr, *acLogEnvio = nullptr, *acLogInstituicoes = nullptr,
            *acBaseDados = nullptr;
    QAction *acSalvar = nullptr, *acCancelar = nullptr, *acCopiar = nullptr, *acRecortar = nullptr, *acColar = nullptr;
    QSplitter *PCSite = nullptr;
    QTabWidget *Indice = nullptr;
    PainelConsultas *consultas = nullptr;
    QWidget *FrameSite = nullptr;
    // The open PC's index (tab "Abrir a prestação"), its navigation and data module.
    QTreeWidget *tvIndiceKovan = nullptr;
    ws::NavegacaoIndice *navegacaoIndice() const { return m_nav; }
    DadosTabelas *dadosTabelas() const { return m_tabelas.get(); }
    // The open-PC data module made by the start sequence (created here on the
    // first opening when the start could not make it).
    void adotaDadosTabelas(std::unique_ptr<DadosTabelas> tabelas);
    QWidget *Panel1 = nullptr, *PainelMenu = nullptr, *PainelInstituicoes = nullptr, *painelprestacoes = nullptr;
    QPushButton *btnVerificarPC = nullptr;
    QPushButton *btVerificaRetificadora = nullptr;  // shown only while the current PC is an amendment
    QPushButton *btLerPC = nullptr, *btListagem = nullptr, *btExportar = nullptr, *btEtiquetas = nullptr;
    QLabel *NumeroInstituicoes = nullptr, *lbValor = nullptr, *lbNomeEntidade = nullptr;
    QPlainTextEdit *memoObs = nullptr;
    QCheckBox *ckCalculaTotal = nullptr, *ckRetificadora = nullptr, *ckRecuperada = nullptr;
    QLineEdit *edAssinatura = nullptr, *edIdPrestacao = nullptr, *edVersao = nullptr, *edExercicio = nullptr;
    QLabel *pnMaxMin = nullptr;
    QFrame *Situacao = nullptr;
    QLabel *status[7] = {};

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void criaBarra();
    void criaAreaTrabalho();
    void criaFaixaComandos();
    void criaStatus();
    void preencheStatus();
    void instalaReacoes();
    void listaAberta();
    void mostraSecao(QWidget *secao);
    void preenchePainelPrestacoes();
    void ajustaLarguraConsultas();
    void defineCorSituacao(const QString &cor);
    bool garantePrestacoes();
    void executaPendencias(int modo);

    ModuloDados &m_modulo;
    ws::NavegacaoIndice *m_nav = nullptr;
    std::unique_ptr<DadosTabelas> m_tabelas;
    std::unique_ptr<TfPendencias> m_pendencias;  // created on the first check, kept until the end
    TscfInstituicoes *m_painel = nullptr;
    QWidget *m_secao = nullptr;
    bool m_mostrada = false;
    int m_obsInstituicoes = 0, m_obsPrestacoes = 0;
};

}  // namespace kovan::gui
