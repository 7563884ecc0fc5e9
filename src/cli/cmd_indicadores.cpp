// kovan-cli indicadores: calculates and stores a PC's financial indicators
// (optionally for every PC of its area and year, with the area means, and the
// area's order statistics), then lists every plan row with the PC's value and
// the area's statistics as an aligned table, CSV or JSON.
#include "AbreCasa.h"
#include "CliCommand.h"

#include "data/instituicoes/ListagemInstituicoes.h"
#include "finance/IndicadoresFinanceiros.h"
#include "workspace/DadosTabelas.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QTextStream>

namespace {

const char *const kUso =
    "Uso: kovan-cli indicadores [--home DIR] --prestacao ID [--area] [--estatisticas] [--formato tabela|csv|json]\n";

const QStringList kColunas = {"IDCONTA",  "NOMECONTA", "VALOR",    "MEDIA",    "NINF",
                              "DECIL1",   "QUARTIL1",  "MEDIANA",  "QUARTIL3", "DECIL9"};

// A stored number as plain text with "." and full precision; empty when null.
QString numeroPlano(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QString();
    return QString::number(v.toDouble(), 'f', QLocale::FloatingPointShortest);
}

QVariantList celulas(const kovan::ValoresIndicador &v)
{
    return {v.codigo,     v.nome,      v.valor,    v.media,    v.informantes,
            v.decil1,     v.quartil1,  v.mediana,  v.quartil3, v.decil9};
}

QString tabela(const std::vector<kovan::ValoresIndicador> &linhas)
{
    std::vector<QStringList> textos;
    textos.push_back(kColunas);
    for (const auto &l : linhas) {
        QStringList t;
        const QVariantList c = celulas(l);
        for (int i = 0; i < c.size(); ++i) {
            QString s = i < 2 ? c[i].toString() : numeroPlano(c[i]);
            for (QChar &ch : s)
                if (ch.category() == QChar::Other_Control)
                    ch = QLatin1Char(' ');
            t << s;
        }
        textos.push_back(t);
    }
    std::vector<int> larguras(size_t(kColunas.size()), 0);
    for (const QStringList &t : textos)
        for (int i = 0; i < t.size(); ++i)
            larguras[size_t(i)] = std::max(larguras[size_t(i)], int(t[i].size()));
    QString r;
    for (const QStringList &t : textos) {
        QStringList partes;
        for (int i = 0; i < t.size(); ++i)
            partes << (i < 2 ? t[i].leftJustified(larguras[size_t(i)]) : t[i].rightJustified(larguras[size_t(i)]));
        r += partes.join(QStringLiteral("  ")).trimmed() + QLatin1Char('\n');
    }
    return r;
}

QString csv(const std::vector<kovan::ValoresIndicador> &linhas)
{
    QString r = kColunas.join(QLatin1Char(';')) + QLatin1Char('\n');
    for (const auto &l : linhas) {
        QStringList t;
        const QVariantList c = celulas(l);
        for (int i = 0; i < c.size(); ++i)
            t << (i < 2 ? kovan::campoCsv(c[i].toString()) : numeroPlano(c[i]));
        r += t.join(QLatin1Char(';')) + QLatin1Char('\n');
    }
    return r;
}

QString json(const std::vector<kovan::ValoresIndicador> &linhas)
{
    QJsonArray a;
    for (const auto &l : linhas) {
        QJsonObject o;
        const QVariantList c = celulas(l);
        for (int i = 0; i < c.size(); ++i) {
            if (i < 2)
                o.insert(kColunas[i], c[i].toString());
            else
                o.insert(kColunas[i], c[i].isNull() || !c[i].isValid() ? QJsonValue() : QJsonValue(c[i].toDouble()));
        }
        a.append(o);
    }
    return QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Indented));
}

int executaIndicadores(QStringList args)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString home = kovan::cli::takeHome(args);
    const QString idTexto = kovan::cli::takeOption(args, QStringLiteral("prestacao"));
    const bool todaArea = kovan::cli::takeFlag(args, QStringLiteral("area"));
    const bool estatisticas = kovan::cli::takeFlag(args, QStringLiteral("estatisticas"));
    QString formato = kovan::cli::takeOption(args, QStringLiteral("formato")).toLower();
    if (!args.isEmpty()) {
        err << "Argumento inesperado: " << args.first() << "\n" << kUso;
        return 2;
    }
    if (formato.isEmpty())
        formato = QStringLiteral("tabela");
    if (formato != QLatin1String("tabela") && formato != QLatin1String("csv") && formato != QLatin1String("json")) {
        err << "Formato inválido: " << formato << ". Use tabela, csv ou json.\n" << kUso;
        return 2;
    }
    bool ok = false;
    const int idPrestacao = idTexto.trimmed().toInt(&ok);
    if (idTexto.isEmpty() || !ok || idPrestacao <= 0) {
        err << "Informe a prestação de contas com --prestacao ID (um número positivo).\n" << kUso;
        return 2;
    }
    err.flush();

    kovan::Conexao conexao = kovan::cli::abreCasa(home);
    if (!conexao.ok())
        return 1;
    kovan::db::Attachment &att = *conexao.att;
    try {
        const kovan::SelecaoPrestacao sel = kovan::SelecaoPrestacao::daBase(att, idPrestacao);
        if (sel.idPrestacao <= 0) {
            err << "Prestação de contas " << idPrestacao << " não encontrada.\n";
            return 1;
        }
        kovan::PedidoCalculo pedido;
        pedido.idPrestacao = sel.idPrestacao;
        pedido.ano = sel.ano;
        pedido.area = sel.areaInstituicao;
        pedido.todaArea = todaArea;
        pedido.indicadores = kovan::LePlanoIndicadores(att);
        const kovan::ResultadoCalculo r = kovan::CalculaIndicadores(att, pedido);
        if (r.semPrestacoes)
            return 1;
        if (estatisticas)
            kovan::CalculaEstatisticasArea(att, sel.ano, sel.areaInstituicao, pedido.indicadores);

        const auto linhas = kovan::LeValoresIndicadores(att, sel.idPrestacao, sel.ano, sel.areaInstituicao);
        if (formato == QLatin1String("csv"))
            out << csv(linhas);
        else if (formato == QLatin1String("json"))
            out << json(linhas);
        else
            out << tabela(linhas);
    } catch (const kovan::db::Error &e) {
        err << "Não foi possível calcular os indicadores: " << e.message() << "\n";
        return 1;
    } catch (const std::exception &e) {
        err << "Não foi possível calcular os indicadores: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

KOVAN_CLI_COMMAND(QStringLiteral("indicadores"),
                  QStringLiteral("indicadores [--home DIR] --prestacao ID [--area] [--estatisticas] [--formato tabela|csv|json]"),
                  QStringLiteral("Calcula e lista os indicadores financeiros de uma prestação de contas"),
                  [](const QStringList &args) { return executaIndicadores(args); });
