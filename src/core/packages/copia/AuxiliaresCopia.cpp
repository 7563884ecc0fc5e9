// What the package copy's files share (see AuxiliaresCopia.h).
#include "packages/copia/AuxiliaresCopia.h"

#include "data/Database.h"
#include "packages/ArquivoZip.h"
#include "packages/paradox/CampoParadox.h"

#include <QDateTime>

namespace kovan::pacote {

// The timestamp uses the local clock and a two-digit day and month, for example "05/03/2024
// 14:07:09".
QString agora()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

QString linhasTexto(const QStringList &linhas)
{
    return linhas.join(QStringLiteral("\r\n"));
}

AcompanhaCopia acompanhaNaJanela(Interacao &ui)
{
    AcompanhaCopia acompanha;
    // Both lambdas capture ui by reference, so the returned AcompanhaCopia must not be used after
    // that Interacao is gone.
    acompanha.tabela = [&ui](const QString &t) {
        ui.textoAguarde(t);
        ui.processaEventos();
    };
    acompanha.avanca = [&ui](double passo) { ui.avanca(passo); };
    return acompanha;
}

QString mensagemDe(const std::exception &e)
{
    // The first matching cast wins. Paradox errors fall back to detalhe when mensagem is empty,
    // database errors fall back to what(), and any other exception gives what() decoded with the
    // local 8-bit codec.
    if (auto *p = dynamic_cast<const pdx::Erro *>(&e))
        return p->mensagem().isEmpty() ? p->detalhe() : p->mensagem();
    if (auto *z = dynamic_cast<const ErroZip *>(&e))
        return z->motivo();
    if (auto *d = dynamic_cast<const db::Error *>(&e))
        return d->message().isEmpty() ? QString::fromLocal8Bit(e.what()) : d->message();
    return QString::fromLocal8Bit(e.what());
}

QVariant valorDoPacote(const QVariant &v)
{
    // Booleans become qint64 1 or 0, and dates become a QDateTime at midnight. Every other value
    // passes through unchanged.
    if (v.typeId() == QMetaType::Bool)
        return QVariant::fromValue<qint64>(v.toBool() ? 1 : 0);
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    return v;
}

}  // namespace kovan::pacote
