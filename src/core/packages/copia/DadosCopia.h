// The package data module (TdadosCopia): CopiaPrestacoes in its reading modes
// (one package, the institution chosen in a dialog; several packages, no
// questions) and writing modes (the current PC; every PC of the current
// institution; every PC of the institutions from the current one to the end of
// the list), see ModoCopia. One object per command. Every outcome is also
// returned, one result per file, for the desktop and kovan-cli to show.
//
// Everything a read does to the database from the institution on (the
// institution's row, the earlier version's marking, the new or restored PC
// row, ULTIMAPRESTACAO, the PC's old rows deleted, the package's tables
// copied, the PC's LOG, the activity-log row of the read) is undone together
// when any of it fails: each package runs in a savepoint of a transaction that
// is committed every few packages (fewer synchronous commits), so a failure
// leaves no half-copied PC and no institution made for it. The activity-log
// row that tells of a failure is written after the rollback.
//
// Several clients may read packages into one server database at once: the
// match-or-create of the institution and of the PC runs under a lock row
// taken in the package's transaction (see data/TravaLeitura.h), a signature
// is stored once (a unique index), and a package whose transaction lost a
// conflict with another client is read again a few times before it is
// reported as failed.
#pragma once

#include "data/dataset/DataSet.h"
#include "data/instituicoes/DadosInstituicoes.h"
#include "packages/ArquivoZip.h"
#include "packages/PacotesAdiantados.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

namespace kovan::pacote {

class ColunasBanco;
class PacoteLido;

enum class Desfecho {
    NovaPC,       // read into a new PC (first version of its year)
    NovaVersao,   // read into a new version of a year the institution already had
    Restaurada,   // a PC of the same signature received the package's content
    Gravada,      // a PC written out as a package
    Recusada,     // not read: refused or cancelled (motivo says why)
    Falhou        // not read or not written: an error (motivo says which)
};
// "lida como nova PC", "lida como nova versão", ... (for lists of results).
QString textoDesfecho(Desfecho d);

// What CopiaPrestacoes does. The numbers are the routine's historical mode
// numbers (whole-database copies, 3 and 4, have their own routine).
enum class ModoCopia {
    GravaPrestacaoMarcada = 0,        // write the current PC of the PC list
    GravaPrestacoesInstituicao = 1,   // write every PC of the current institution
    GravaPrestacoesSelecionadas = 2,  // write every PC of the institutions from the current one to the list's end
    LeUmaPrestacao = 5,               // read one package, the institution chosen in a dialog
    LeDiversasPrestacoes = 6,         // read several packages, no questions
};
constexpr bool modoLeitura(ModoCopia m) { return m == ModoCopia::LeUmaPrestacao || m == ModoCopia::LeDiversasPrestacoes; }

struct ResultadoArquivo {
    QString arquivo;          // the package read or written (full path)
    Desfecho desfecho = Desfecho::Falhou;
    QString motivo;           // Portuguese, for Recusada and Falhou
    QString assinatura;       // the PC's signature (receipt number)
    qint64 idPrestacao = 0;
    qint64 idInstituicao = 0;
    qint64 linhas = 0;        // content rows copied
    bool lida() const { return desfecho == Desfecho::NovaPC || desfecho == Desfecho::NovaVersao || desfecho == Desfecho::Restaurada; }
};

// The institution choice of reading one package (TfSelecaoInstituicao, caption "Leitura de
// arquivo"): the institution list, the package's year, CNPJ and name, and the
// buttons "Instituição SELECIONADA acima" (Selecionada), "Intituição NÃO
// CADASTRADA (nova)" (Nova) and "Cancelar". The desktop shows a window; tests
// and the terminal answer in code.
class SelecaoInstituicao {
public:
    enum class Resultado { Selecionada, Nova, Cancelar };
    struct Pacote {
        QString ano, cnpj, nome;
        Resultado padrao = Resultado::Nova;  // the default button: Selecionada when a match was found
    };
    virtual ~SelecaoInstituicao() = default;
    // instituicoes is the institution list, positioned on the match when one
    // was found; the window may move it: "Selecionada" means its current row.
    virtual Resultado escolhe(DataSet &instituicoes, const Pacote &pacote) = 0;
};

struct ConfigCopia {
    QString home;          // DatabasePath: the working folder is home/dados/Temp
    QString estado = QStringLiteral("MG");  // Estado
    QString idUFEstado = QStringLiteral("00");
    QString senhaPacotes = kSenhaPacotesPadrao;
    // IdUFDaSigla; unset: the UF table is asked (an empty or unknown acronym gives idUFEstado).
    std::function<QString(const QString &sigla)> idUFDaSigla;
    QString usuarioRede;   // the value of the run log's "Usuário da rede: " line
    LimitesZip limites;
};

class DadosCopia {
public:
    DadosCopia(DadosInstituicoes &dados, ConfigCopia cfg);
    ~DadosCopia();
    DadosCopia(const DadosCopia &) = delete;
    DadosCopia &operator=(const DadosCopia &) = delete;

    // CopiaPrestacoes: the reading modes read the files, the writing modes
    // write into destino. Messages, confirmations and progress go through
    // interacao(); "Parar" stops before the next file or PC.
    std::vector<ResultadoArquivo> copiaPrestacoes(ModoCopia modo, const QStringList &arquivos, const QString &destino,
                                                  SelecaoInstituicao *selecao = nullptr);
    std::vector<ResultadoArquivo> lePacotes(ModoCopia modo, const QStringList &arquivos, SelecaoInstituicao *selecao = nullptr);
    std::vector<ResultadoArquivo> gravaPrestacoes(ModoCopia modo, const QString &destino);

    // The folder this run unpacks and builds packages in: a folder of its own
    // under home/dados/Temp (several programs may share one home), removed
    // with everything in it when the object is destroyed.
    QString pastaTrabalho() const { return m_pasta; }

private:
    // ultimaTentativa false: a failure that a retry can cure (another client
    // wrote the same rows) is not reported; m_repetir tells the caller to retry.
    ResultadoArquivo leArquivo(ModoCopia modo, const QString &arquivo, SelecaoInstituicao *selecao, bool ultimaTentativa);
    // Takes the reading lock inside the batch and, when another client read
    // packages since this run last held it, brings the institution list up to date.
    void tomaTravaLeitura();
    ResultadoArquivo gravaAtual(const QString &destino);
    bool escolheInstituicao(ModoCopia modo, PacoteLido &pacote, SelecaoInstituicao *selecao, bool &nova, ResultadoArquivo &r);
    // The id of the first institution whose coluna (CNPJ, NOME, IDENTIFICACAO) is valor, null when none.
    QVariant procuraInstituicao(const QString &coluna, const QString &valor);
    // Who holds a signature already stored on a PC of another institution (or
    // stored cut to the column's width): "" when no PC has it.
    QString donaDaAssinatura(const QString &assinatura, qint64 idInstituicao);
    void preencheNovaInstituicao(PacoteLido &pacote, const QString &assinatura);
    void atualizaInstituicao();
    // The institution's address from the package: the section of the state
    // idUF when the seat is elsewhere and that section has a street, else the
    // seat's; soOsVazios leaves the columns the institution already filled.
    void copiaEndereco(const QString &idUF, bool soOsVazios);
    void defineInstituicao(const QString &campo, const QVariant &valor);
    QString idUFDaSigla(const QString &sigla);
    QStringList fechamentoLog() const;
    void gravaLogAtividade(const QString &usuario, const QString &tipo, const QString &historico, const QString &objeto);
    bool pararSolicitado();
    // The transaction that holds the packages read since the last commit; each
    // package sits in a savepoint of its own, so a failure undoes only it.
    db::Transaction &lote();
    void fechaLote();
    void descartaLote(const QString &motivo);

    DadosInstituicoes &m_dados;
    ConfigCopia m_cfg;
    PacotesAdiantados m_adiantados;  // mode 6: the next package, unpacked while one is copied
    std::unique_ptr<QTemporaryDir> m_pastaExecucao;
    QString m_pasta;
    std::unique_ptr<ColunasBanco> m_colunas;
    bool m_parar = false;
    bool m_umaInstituicao = false;  // mode 6: the list holds the package's institution only
    bool m_repetir = false;      // the last package lost a conflict with another client
    bool m_travaOk = false;      // the reading lock exists in this database
    qint64 m_contadorTrava = -1; // the lock's counter when this run last took it
    std::unique_ptr<db::Transaction> m_lote;
    qint64 m_inicioLote = 0;                   // ms since epoch
    std::vector<ResultadoArquivo> m_resultados;  // of the run
    std::vector<size_t> m_indicesLote;         // results whose rows are in the open batch
    // Per package: the PC row of the package.
    struct Estado;
    std::unique_ptr<Estado> m_estado;
};

}  // namespace kovan::pacote
