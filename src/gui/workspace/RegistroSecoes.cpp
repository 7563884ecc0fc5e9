// Registry of section form classes.
#include "workspace/RegistroSecoes.h"

#include "workspace/IndicePrestacao.h"
#include "workspace/TCustomKovanChildForm.h"
#include "workspace/secoes/SecaoNaoEncontrada.h"

#include <QHash>

namespace kovan::ws {

// Keeps a table from section class name to form factory and creates section forms by name on
// request. registraSecoesPadrao fills the table once by calling each registering function declared
// above. criaSecao and classesRegistradas trigger that registration before looking anything up, so
// callers need no setup step. classeConhecida accepts a name in the table, the special name
// TscfInstituicoes, or a class named by an index line definition. A known class without a factory
// gets a placeholder form, TscfInstituicoes gives nullptr, and any other name throws.
void registraSecoesDescritas();       // SecoesCadastro.cpp: described sections and the special ones
void registraSecoesLista();           // TCustomFinanciamento.cpp
void registraSecoesContabeis();       // SecoesContabeis.cpp
void registraSecoesFinanceiras();     // TscfIndicadoresFinanceiros.cpp
void registraSecoesDemonstrativos();  // TCustomDemonstrativos.cpp
void registraSecaoIndicadoresComparados();  // TscfIndicadoresFinanceirosComparados.cpp
void registraSecaoVerificacao();            // TscfVerificacaoPendencias.cpp
void registraSecoesAnalise();         // SecaoAnalise.cpp
void registraSecoesRais();            // TscfRAIS.cpp: RAIS and human resources

namespace {
// A function-local static, so the table exists before the first registration whatever the order of
// static initialization.
QHash<QString, FabricaSecao> &fabricas()
{
    static QHash<QString, FabricaSecao> f;
    return f;
}
}  // namespace

// insert replaces the factory already stored under that name, so the later registration of a class
// wins.
void registraSecao(const QString &classe, FabricaSecao fabrica) { fabricas().insert(classe, std::move(fabrica)); }

bool classeConhecida(const QString &classe)
{
    // No registration is triggered here, so before the first criaSecao only names registered
    // explicitly, TscfInstituicoes and the index definitions count.
    if (classe == QLatin1String("TscfInstituicoes") || fabricas().contains(classe))
        return true;
    // Definitions with a null class pointer are skipped; the comparison is against the class
    // decoded from UTF-8.
    for (const indice::DefinicaoLinha &d : indice::definicoes())
        if (d.classe && classe == QString::fromUtf8(d.classe))
            return true;
    return false;
}

TCustomKovanChildForm *criaSecao(const QString &classe, QWidget *pai)
{
    // The table is searched first, so a factory registered under TscfInstituicoes would be used
    // instead of the nullptr answer below.
    registraSecoesPadrao();
    auto it = fabricas().constFind(classe);
    if (it != fabricas().constEnd())
        return (*it)(pai);
    if (classe == QLatin1String("TscfInstituicoes"))
        return nullptr;  // the main window builds the institutions panel itself
    if (classeConhecida(classe))
        return new SecaoNaoEncontrada(classe, pai);
    throw std::runtime_error("Frame não encontrado");
}

void registraSecoesPadrao()
{
    // Set before the calls, so a registering function that reaches criaSecao or classesRegistradas
    // does not run the sequence a second time.
    static bool feito = false;
    if (feito)
        return;
    feito = true;
    registraSecoesDescritas();
    registraSecoesLista();
    registraSecoesContabeis();
    registraSecoesFinanceiras();
    registraSecoesDemonstrativos();
    registraSecaoIndicadoresComparados();
    registraSecaoVerificacao();
    registraSecoesAnalise();
    registraSecoesRais();
}

QStringList classesRegistradas()
{
    registraSecoesPadrao();
    // QHash keys come in no defined order.
    return fabricas().keys();
}

}  // namespace kovan::ws
