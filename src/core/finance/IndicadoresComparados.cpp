// The indicators compared across years.
#include "finance/IndicadoresComparados.h"

#include "data/Database.h"
#include "data/dataset/FormatoCampo.h"
#include "workspace/DadosTabelas.h"

#include <QRegularExpression>

namespace kovan::financas {

namespace {

// The LEFT JOIN keeps every plan row. The c columns are null when the PC has no stored row for
// that code. MULTIPLICADOR is read as the row's level.
const QString kSql = QStringLiteral(
    "SELECT p.IdConta, p.NomeConta, p.Multiplicador, c.IdConta, c.Valor, c.ValorAnterior "
    "FROM PlanoIndicadores p LEFT JOIN ContasDemonstrativos c "
    "ON (c.IdPrestacao = :IdPrestacao AND c.IdConta = p.IdConta) ORDER BY p.IdConta");

// codigosGuardados runs in parallel with extrato: index i of each describes the same plan row.
struct Leitura {
    Extrato extrato;
    std::vector<QString> codigosGuardados;  // the stored row's code of each row (empty: none)
};

Leitura le(db::Attachment &att, int idPrestacao)
{
    Leitura r;
    db::Statement st(att, kSql);
    st.bind(QStringLiteral("IdPrestacao"), idPrestacao);
    st.execute();
    while (st.fetch()) {
        ContaLida c;
        c.idConta = st.value(0).toString().trimmed();
        // sequencia repeats the plan code. The style and the matching across years go by it.
        c.sequencia = c.idConta;
        c.nomeConta = st.value(1).toString();
        // A null MULTIPLICADOR leaves nivel unset.
        const QVariant nivel = st.value(2);
        if (!nivel.isNull() && nivel.isValid())
            c.nivel = nivel.toInt();
        c.valor = st.value(4);
        c.valorAnterior = st.value(5);
        // A missing stored row gives an empty code, which recuoIndicador turns into no indent.
        r.codigosGuardados.push_back(st.value(3).isNull() ? QString() : st.value(3).toString().trimmed());
        r.extrato.push_back(std::move(c));
    }
    st.close();
    return r;
}

QVariant valorDe(const LinhaDemonstrativo &l, int i)
{
    // Index 0 is the open year and 1 the year before. Any other index gives two years before.
    return i == 0 ? l.conta.valor : i == 1 ? l.valorAnoAnterior : l.valorAnoAnterior2;
}

}  // namespace

const SecaoDemonstrativo &secaoIndicadoresComparados()
{
    // The description is built once, on first use.
    static const SecaoDemonstrativo s = [] {
        SecaoDemonstrativo r;
        r.classe = QStringLiteral("TscfIndicadoresFinanceirosComparados");
        r.codigo = QStringLiteral("A.2");
        r.titulo = QStringLiteral("Indicadores Financeiros Comparados - Últimos anos");
        r.modo = ModoSoAnteriores;
        return r;
    }();
    return s;
}

// The stored codes are dropped; only the rows are returned.
Extrato leIndicadoresComparados(db::Attachment &att, int idPrestacao) { return le(att, idPrestacao).extrato; }

QString recuoIndicador(const QString &codigoGuardado)
{
    // The length is counted after trimming. For example, " 1.2 " has 3 characters and gets three
    // spaces.
    switch (codigoGuardado.trimmed().size()) {
    case 0:
    case 1: return QString();
    case 2: return QStringLiteral(" ");
    case 3: return QStringLiteral("   ");
    default: return QStringLiteral("     ");
    }
}

Demonstrativo abreIndicadoresComparados(db::Attachment &att, const SelecaoPrestacao &sel)
{
    std::vector<QString> guardados;
    Demonstrativo d = abreDemonstrativo(secaoIndicadoresComparados(), sel, [&](int id) {
        Leitura l = le(att, id);
        // Only the open PC's stored codes are kept, so the indent follows this year's rows.
        if (id == sel.idPrestacao)
            guardados = std::move(l.codigosGuardados);
        return std::move(l.extrato);
    });
    for (size_t i = 0; i < d.linhas.size(); ++i)
        d.linhas[i].nome = recuoIndicador(i < guardados.size() ? guardados[i] : QString()) + d.linhas[i].conta.nomeConta;
    return d;
}

EstiloCelula estiloIndicadorComparado(const QString &sequencia, const QVariant &valor, const QString &campo)
{
    EstiloCelula e;
    const QString codigo = sequencia.trimmed();
    // An empty code is treated as two characters, so it gets the header look.
    const int tamanho = codigo.isEmpty() ? 2 : int(codigo.size());
    if (tamanho == 2) {
        e.fundo = kCinza;
        e.texto = kBranco;
        e.negrito = true;
    } else if (tamanho == 3) {
        e.negrito = true;
    }
    // Red replaces the white text of a header row as well.
    if (campo == QLatin1String("VALOR") && !valor.isNull() && valor.isValid() && valor.toDouble() < 0.0)
        e.texto = kVermelho;
    return e;
}

TabelaRelatorio tabelaIndicadoresComparados(const Demonstrativo &d)
{
    TabelaRelatorio t;
    t.colunas.push_back({QStringLiteral("Indicador"), 52.0});
    for (int i = 0; i < 3; ++i)
        t.colunas.push_back({QString::number(d.ano - i), 16.0, Qt::AlignRight});
    const QString formato = QStringLiteral("0.00,");
    // Zero is formatted with the same format, so the comparison below matches the exact text.
    const QString zero = formataNumero(0.0, formato);
    for (const LinhaDemonstrativo &l : d.linhas) {
        LinhaRelatorio r;
        const int nivel = l.conta.nivel.value_or(-1);
        if (nivel == 0) {
            r.negrito = true;
            r.texto = QStringLiteral("#ffffff");
            r.fundo = QStringLiteral("#808080");
        } else if (nivel == 1) {
            r.negrito = true;
        }
        // The grid's leading blanks become the printout's indent steps.
        const int espacos = int(l.nome.size() - QString(l.nome).remove(QRegularExpression(QStringLiteral("^ +"))).size());
        // Each step covers two blanks, rounded up. For example, 1 blank gives 1 step, 3 give 2,
        // and 5 give 3.
        r.recuo = (espacos + 1) / 2;
        r.celulas << l.nome.trimmed();
        for (int i = 0; i < 3; ++i) {
            const QVariant v = valorDe(l, i);
            const QString texto = v.isNull() || !v.isValid() ? QString() : formataNumero(v.toDouble(), formato);
            // Any value that formats to the same text as zero is left blank, including tiny values
            // that round to zero.
            r.celulas << (texto == zero ? QString() : texto);
        }
        t.linhas.push_back(r);
    }
    return t;
}

DocumentoRelatorio documentoIndicadoresComparados(const Demonstrativo &d, const DadosRelatorioDemonstrativo &dados)
{
    DocumentoRelatorio doc = documentoDemonstrativo(secaoIndicadoresComparados(), d, dados);
    // The generic document is kept for its other parts. The title is set here, and the body is
    // replaced by the table.
    doc.titulo = secaoIndicadoresComparados().titulo;
    doc.corpoHtml = htmlTabela(tabelaIndicadoresComparados(d));
    if (!dados.textoFinal.isEmpty())
        doc.corpoHtml += htmlParagrafo(dados.textoFinal, true);
    return doc;
}

}  // namespace kovan::financas
