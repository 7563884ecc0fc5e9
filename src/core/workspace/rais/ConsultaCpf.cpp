// The CPF query page (see ConsultaCpf.h).
#include "workspace/rais/ConsultaCpf.h"

#include "app/Configuracao.h"
#include "app/Texto.h"

#include <QUrlQuery>

namespace kovan::rais {

QString enderecoConsultaCpfPadrao()
{
    return QStringLiteral("https://www.receita.fazenda.gov.br/Aplicacoes/ATCTA/cpf/ConsultaPublica.asp");
}

QString enderecoConsultaCpf()
{
    // A missing, blank or whitespace-only setting falls back to the default page.
    const QString e = leConfiguracao(kChaveConsultaCpf).trimmed();
    return e.isEmpty() ? enderecoConsultaCpfPadrao() : e;
}

QUrl urlConsultaCpf(const QString &endereco, const QString &cpf)
{
    const QString limpo = LimpaDocumento(cpf);
    // A CPF that cleans to nothing yields an empty QUrl rather than the page without a CPF.
    if (limpo.isEmpty())
        return QUrl();
    QUrl url(endereco);
    QUrlQuery q(url);
    // Any CPF item already in the configured address is removed first, so the page gets exactly
    // one; its other query items are kept.
    q.removeAllQueryItems(QStringLiteral("CPF"));
    q.addQueryItem(QStringLiteral("CPF"), QString::fromLatin1(QUrl::toPercentEncoding(limpo)));
    url.setQuery(q);
    return url;
}

}  // namespace kovan::rais
