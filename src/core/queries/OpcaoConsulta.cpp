// Reading a saved query's row and its SELECAO option lines.
#include "queries/OpcaoConsulta.h"

#include <QRegularExpression>
#include <cmath>

namespace kovan {

// Null or invalid values become 0. Doubles are truncated toward zero (-2.7 gives -2), and
// non-finite ones become 0.
int inteiroDe(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return 0;
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        return std::isfinite(d) ? int(std::trunc(d)) : 0;
    }
    // A text is tried first as an integer and then as a decimal ("12.9" gives 12); unreadable text
    // gives 0.
    case QMetaType::QString: {
        bool ok = false;
        const QString t = v.toString().trimmed();
        const qlonglong n = t.toLongLong(&ok);
        if (ok)
            return int(n);
        const double d = t.toDouble(&ok);
        return ok && std::isfinite(d) ? int(std::trunc(d)) : 0;
    }
    default:
        return int(v.toLongLong());
    }
}

// A null column gives a null QString, which texto in ConsultasBanco turns back into '' when
// saving.
QString textoDe(const QVariant &v)
{
    return (!v.isValid() || v.isNull()) ? QString() : v.toString();
}

// A bound of OpcoesContas: a double, or an invalid QVariant when empty or unreadable.
static QVariant valorDe(const QVariant &v)
{
    // Text bounds accept a comma as the decimal separator ("1234,5" gives 1234.5); empty or
    // unreadable text gives an invalid QVariant, which MontaSelecao treats as having no bound.
    if (!v.isValid() || v.isNull())
        return QVariant();
    bool ok = true;
    double d = 0;
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString().trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
        if (t.isEmpty())
            return QVariant();
        d = t.toDouble(&ok);
    } else {
        d = v.toDouble(&ok);
    }
    return ok && std::isfinite(d) ? QVariant(d) : QVariant();
}

QStringList OpcoesSelecao::divide(const QString &selecao)
{
    // CR LF comes first in the pattern, so a Windows line break counts as one break and not two.
    static const QRegularExpression fim(QStringLiteral("\r\n|\r|\n"));
    return selecao.split(fim);
}

OpcoesSelecao::OpcoesSelecao(const QString &selecao) : m_linhas(divide(selecao)) {}

// The first line whose text before its first "=" equals the key, ignoring case, wins. The key is
// not trimmed, so "Ordem =x" does not match Ordem. The value is returned untrimmed, and lines with
// no "=" are skipped.
QString OpcoesSelecao::valor(const QString &chave) const
{
    for (const QString &linha : m_linhas) {
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        if (igual < 0)
            continue;
        if (QStringView(linha).left(igual).compare(chave, Qt::CaseInsensitive) == 0)
            return linha.mid(igual + 1);
    }
    // A missing key gives a null QString.
    return QString();
}

bool OpcoesSelecao::sim(const QString &chave) const
{
    // Only the word sim, trimmed and in any case, counts as yes.
    return valor(chave).trimmed().toUpper() == QLatin1String("SIM");
}

// Each of the three inversion options is set to "não", so sim returns false for all of them.
QString selecaoPadrao()
{
    return QStringLiteral("[Selecao invertida para os campos]\r\n"
                          "Municipio=não\r\n"
                          "ClassificacaoSociedade=não\r\n"
                          "Situacao=não");
}

// Each column is read by its upper-case name; missing or null integers become 0 and missing texts
// become null.
OpcaoConsulta OpcaoConsulta::deCampos(const Campo &campo)
{
    OpcaoConsulta o;
    o.idOpcao = inteiroDe(campo(QStringLiteral("IDOPCAO")));
    o.idPrestacao = inteiroDe(campo(QStringLiteral("IDPRESTACAO")));
    o.idInstituicao = inteiroDe(campo(QStringLiteral("IDINSTITUICAO")));
    o.usuario = textoDe(campo(QStringLiteral("USUARIO")));
    o.ano = textoDe(campo(QStringLiteral("ANO")));
    o.area = textoDe(campo(QStringLiteral("AREA")));
    o.idUF = textoDe(campo(QStringLiteral("IDUF")));
    o.idMunicipio = textoDe(campo(QStringLiteral("IDMUNICIPIO")));
    o.idComarca = inteiroDe(campo(QStringLiteral("IDCOMARCA")));
    o.descricao = textoDe(campo(QStringLiteral("DESCRICAO")));
    o.obs = textoDe(campo(QStringLiteral("OBS")));
    o.situacao = inteiroDe(campo(QStringLiteral("SITUACAO")));
    o.grupo = inteiroDe(campo(QStringLiteral("GRUPO")));
    o.selecao = textoDe(campo(QStringLiteral("SELECAO")));
    o.classificacaoSociedade = inteiroDe(campo(QStringLiteral("CLASSIFICACAOSOCIEDADE")));
    o.ordem = inteiroDe(campo(QStringLiteral("ORDEM")));
    o.agrupa = inteiroDe(campo(QStringLiteral("AGRUPA")));
    o.ordemExibicao = inteiroDe(campo(QStringLiteral("ORDEMEXIBICAO")));
    return o;
}

OpcaoArea OpcaoConsulta::areaDeCampos(const Campo &campo)
{
    OpcaoArea a;
    a.idOpcaoArea = inteiroDe(campo(QStringLiteral("IDOPCAOAREA")));
    a.idOpcao = inteiroDe(campo(QStringLiteral("IDOPCAO")));
    a.idArea = textoDe(campo(QStringLiteral("IDAREA")));
    a.nome = textoDe(campo(QStringLiteral("NOME")));
    return a;
}

OpcaoConta OpcaoConsulta::contaDeCampos(const Campo &campo)
{
    OpcaoConta c;
    c.idOpcaoConta = inteiroDe(campo(QStringLiteral("IDOPCAOCONTA")));
    c.idOpcao = inteiroDe(campo(QStringLiteral("IDOPCAO")));
    c.idConta = textoDe(campo(QStringLiteral("IDCONTA")));
    // The bounds go through valorDe, so an empty bound stays invalid instead of becoming 0.
    c.valor1 = valorDe(campo(QStringLiteral("VALOR1")));
    c.valor2 = valorDe(campo(QStringLiteral("VALOR2")));
    c.nome = textoDe(campo(QStringLiteral("NOME")));
    return c;
}

}  // namespace kovan
