// Registry of section form classes.
#include "workspace/RegistroSecoes.h"

#include "workspace/IndicePrestacao.h"
#include "workspace/TCustomKovanChildForm.h"

#include <QHash>

namespace kovan::ws {

void registraSecoesDescritas();  // FormularioSecao.cpp and the special sections
void registraSecoesDemonstrativos();  // secoes/TCustomDemonstrativos.cpp

namespace {
QHash<QString, FabricaSecao> &fabricas()
{
    static QHash<QString, FabricaSecao> f;
    return f;
}
}  // namespace

void registraSecao(const QString &classe, FabricaSecao fabrica) { fabricas().insert(classe, std::move(fabrica)); }

bool classeConhecida(const QString &classe)
{
    if (classe == QLatin1String("TscfInstituicoes") || fabricas().contains(classe))
        return true;
    for (const indice::DefinicaoLinha &d : indice::definicoes())
        if (d.classe && classe == QString::fromUtf8(d.classe))
            return true;
    return false;
}

TCustomKovanChildForm *criaSecao(const QString &classe, QWidget *pai)
{
    registraSecoesPadrao();
    auto it = fabricas().constFind(classe);
    if (it != fabricas().constEnd())
        return (*it)(pai);
    if (classeConhecida(classe))
        return nullptr;
    throw std::runtime_error("Frame não encontrado");
}

void registraSecoesPadrao()
{
    static bool feito = false;
    if (feito)
        return;
    feito = true;
    registraSecoesDescritas();
    registraSecoesDemonstrativos();
}

QStringList classesRegistradas()
{
    registraSecoesPadrao();
    return fabricas().keys();
}

}  // namespace kovan::ws
