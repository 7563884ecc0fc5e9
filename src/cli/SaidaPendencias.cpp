// The result rows as kovan-cli prints them (see SaidaPendencias.h).
#include "SaidaPendencias.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace kovan::cli {

namespace {

QString csv(const QString &v)
{
    if (!v.contains(QLatin1Char(';')) && !v.contains(QLatin1Char('"')) && !v.contains(QLatin1Char('\n')) &&
        !v.contains(QLatin1Char('\r')))
        return v;
    return QLatin1Char('"') + QString(v).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

QString semControle(QString s)
{
    for (QChar &c : s)
        if (c.unicode() < 32)
            c = QLatin1Char(' ');
    return s;
}

}  // namespace

void imprimePendencias(QTextStream &out, const std::vector<LinhaSaida> &linhas, FormatoSaida formato, bool comAssinatura)
{
    QStringList cabecalho = {QStringLiteral("Tipo"), QStringLiteral("Campo"), QStringLiteral("Mensagem"),
                             QStringLiteral("Problema")};
    if (comAssinatura)
        cabecalho.prepend(QStringLiteral("Assinatura"));
    auto valores = [&](const LinhaSaida &l) {
        QStringList v = {l.p.Tipo, l.p.Campo, l.p.Mensagem, l.p.Problema};
        if (comAssinatura)
            v.prepend(l.assinatura);
        return v;
    };
    switch (formato) {
    case FormatoSaida::Csv:
        out << cabecalho.join(QLatin1Char(';')) << "\n";
        for (const LinhaSaida &l : linhas) {
            QStringList v = valores(l);
            for (QString &s : v)
                s = csv(s);
            out << v.join(QLatin1Char(';')) << "\n";
        }
        break;
    case FormatoSaida::Json: {
        QJsonArray a;
        for (const LinhaSaida &l : linhas) {
            QJsonObject o;
            const QStringList v = valores(l);
            for (int i = 0; i < cabecalho.size(); ++i)
                o.insert(cabecalho[i], v[i]);
            a.append(o);
        }
        out << QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Indented));
        break;
    }
    case FormatoSaida::Tabela: {
        std::vector<int> largura;
        for (const QString &c : cabecalho)
            largura.push_back(int(c.size()));
        for (const LinhaSaida &l : linhas) {
            const QStringList v = valores(l);
            for (int i = 0; i < v.size(); ++i)
                largura[size_t(i)] = std::max(largura[size_t(i)], int(v[i].size()));
        }
        auto linha = [&](const QStringList &v) {
            QString s;
            for (int i = 0; i < v.size(); ++i)
                s += (i ? QStringLiteral("  ") : QString()) +
                     (i + 1 < v.size() ? semControle(v[i]).leftJustified(largura[size_t(i)]) : semControle(v[i]));
            out << s << "\n";
        };
        linha(cabecalho);
        for (const LinhaSaida &l : linhas)
            linha(valores(l));
        break;
    }
    }
}

bool leFormatoSaida(const QString &texto, FormatoSaida &formato)
{
    const QString f = texto.toLower();
    if (f.isEmpty() || f == QLatin1String("tabela"))
        formato = FormatoSaida::Tabela;
    else if (f == QLatin1String("csv"))
        formato = FormatoSaida::Csv;
    else if (f == QLatin1String("json"))
        formato = FormatoSaida::Json;
    else
        return false;
    return true;
}

}  // namespace kovan::cli
