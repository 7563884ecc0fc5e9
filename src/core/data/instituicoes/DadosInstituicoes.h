// The shared datasets of the main data module (Tdados, which owns the
// connection and one of these): the datasets every window shares (the selected
// institutions, the current institution's PCs and public resources, the log
// lists, the correction tables and the auxiliary queries), the module-wide
// flags, and the rules that keep rows consistent when they are saved or
// deleted (normalised names, default codes, situation dates, who changed what
// and when, the change audit, a PC's content deleted with it).
#pragma once

#include "data/Database.h"
#include "data/dataset/DataSet.h"
#include "data/instituicoes/Auditoria.h"
#include "data/instituicoes/ListaAssinatura.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace kovan {

class DadosInstituicoes {
public:
    explicit DadosInstituicoes(db::Attachment &att);
    DadosInstituicoes(const DadosInstituicoes &) = delete;
    DadosInstituicoes &operator=(const DadosInstituicoes &) = delete;

    db::Attachment &attachment() { return m_att; }

    // --- settings given by the application
    std::function<QString()> login;          // the logged-in user's LOGIN (USUARIOALTERACAO, audit rows)
    QString estado = QStringLiteral("MG");   // Estado of the configuration (signature values)
    int anoSelecao = 0;                      // base year of the selection (0: none)
    int ordemConsulta = 0;                   // ORDEM of the active saved query (grouping text)
    bool calculaTotal = false;               // the main window's "Calcula total"
    bool consultaTestaContas = false;        // the active query tests an account
    QString tituloConsulta;                  // its title in the query tree
    // Appends the joins, conditions and order of the active query to the first lines
    // of the statement (the selection builder); unset: every institution.
    std::function<QStringList(const QStringList &inicio)> montaSelecao;
    // The same with a fixed text: the joins, conditions and order after "FROM Instituicoes i".
    void setSelecaoInstituicoes(const QStringList &juncoesCondicoesOrdem)
    {
        montaSelecao = [juncoesCondicoesOrdem](const QStringList &inicio) { return inicio + juncoesCondicoesOrdem; };
    }
    // Goes to the first saved query and selects the first entry of the query tree.
    std::function<void()> selecionaPrimeiraConsulta;

    // --- module-wide state
    bool confirmaExclusoes = true;   // deleting an institution or a PC asks first
    bool sqlPersonalizado = false;   // opening qInstituicoes keeps the statement a caller wrote
    // The institution scroll reaction runs: code that walks the whole list clears it while walking.
    bool eventosRolagem = false;
    // A window shows qRecursos: the scroll reaction re-reads it for every current
    // institution. Otherwise it reads nothing and only closes a list of another
    // institution; the window opens it (abreRecursos) when it shows it.
    bool recursosExibidos = false;
    int idPrestacaoAtual = 0;        // the PC the program works on
    int contagemAnos = 0;            // distinct years among the current institution's PCs
    Auditoria auditoria;             // its flag `ativa` is the audit flag

    // Texts of the institution list's labels, set when it opens.
    QString textoContagem;           // n + " Instituições Selecionadas" or "Nenhuma Instituição Selecionada."
    QString textoTotal;              // "Total de Ativos: R$ ..." or " " when not calculated
    double total = 0;

    // --- the shared datasets
    DataSet qInstituicoes, qPrestacoes, qRecursos;
    DataSet qLog, qLogCopia, qLogEnvio;
    DataSet qidInstituicao, qPrestacaoProc, qInstituicoesProc, qUF;
    DataSet qIndices, qCorrecao;
    DataSet qUFRecursos, qMunicipiosRecursos;  // the look-ups of qRecursos
    ListaAssinatura strAssinatura;

    // --- reactions the windows install (status bar, institutions panel)
    struct StatusInstituicao {
        bool outraInstituicao = false;   // the PC list belongs to another institution: clear panels 1, 4, 5, 6
        bool fundacao = false;           // legal nature 1: panel 3 and the situation colour follow
        QString painel3, cor, identificacao, nome;
    };
    std::function<void(const StatusInstituicao &)> aoRolarInstituicao;
    std::function<void(const QString &painel1, const QString &painel5)> aoRolarPrestacao;

    // --- operations
    // Opens the core datasets (the log lists, the state of the configuration).
    void abre();
    // Rebuilds the institution list's statement (unless sqlPersonalizado), opens it,
    // sets the labels and the total, goes to the first row.
    void abreInstituicoes();
    // Opens qInstituicoes with only the institution `id` (its own columns; no
    // row when there is none), without the scroll reaction; a new institution
    // saved while it is so open is found again the same way. abreInstituicoes
    // brings the whole list back.
    void abreUmaInstituicao(const QVariant &id);
    // Opens the current institution's PCs and fixes the list (current PC, latest PC,
    // references and first versions of each year).
    void abrePrestacoes();
    // Opens the current institution's public resources.
    void abreRecursos();
    // Deletes the content rows of a PC (every content table); errors ignored.
    void excluiConteudoPC(int idPrestacao);
    // Fills the signature values for the current PC of the PC list.
    void preencheAssinatura(const QString &assinatura);
    // Appends one row to Log (errors are the caller's) and re-reads qLog when it is open.
    void gravaLog(const QString &usuario, const QString &tipoOperacao, const QString &historico, const QString &objeto);
    QString loginAtual() const { return login ? login() : QString(); }

private:
    void configuraInstituicoes();
    void configuraPrestacoes();
    void configuraRecursos();
    void configuraLogs();
    void configuraAuxiliares();
    void indexaPrestacoes();
    QVariant situacaoTexto(const Registro &r) const;
    void gravandoInstituicao(DataSet &ds);
    void novaInstituicao(DataSet &ds);
    void excluindoInstituicao(DataSet &ds);
    void rolouInstituicao(DataSet &ds);
    void gravandoPrestacao(DataSet &ds);
    void excluindoPrestacao(DataSet &ds);
    void deslocaAlteracao(DataSet &ds);

    db::Attachment &m_att;
    bool m_inserindoRecurso = false;
    bool m_criandoInstituicao = false;
    bool m_umaInstituicao = false;  // qInstituicoes holds one institution (abreUmaInstituicao)
    // PCs of every institution, newest first (from qPrestacaoProc): rows by institution and by id.
    QHash<qint64, std::vector<int>> m_pcsPorInstituicao;
    QHash<qint64, int> m_pcPorId;
};

}  // namespace kovan
