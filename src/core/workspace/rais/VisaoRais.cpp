// The stored employee list and the computed salary view (see VisaoRais.h).
#include "workspace/rais/VisaoRais.h"

#include <QDate>
#include <algorithm>
#include <numeric>
#include <vector>

namespace kovan::rais {

namespace {

// The amount mask given to every field that kVisao flags as an amount.
const QString kValor = QStringLiteral("0.00,");
// The date mask given to the view's Data fields that are not amounts.
const QString kData = QStringLiteral("dd/mm/yyyy");

// One field of the computed view. Here tamanho is the declared size (0 where none applies), and
// visivel decides whether the column is shown.
struct CampoVisao {
    const char *nome;
    const char *titulo;  // nullptr: the name
    TipoCampo tipo;
    bool visivel;
    bool valor;          // an amount: "0.00,"
    int tamanho;
};

// tDadosRAIS2, in display order.
const CampoVisao kVisao[] = {
    {"IDPRESTACAO", nullptr, TipoCampo::Inteiro, false, false, 0},
    {"CNPJ", nullptr, TipoCampo::Texto, false, false, 14},
    {"ANOCHEGADA", nullptr, TipoCampo::Texto, false, false, 4},
    {"PREFIXO", nullptr, TipoCampo::Texto, false, false, 2},
    {"NOMEEMPREGADO", "Nome", TipoCampo::Texto, true, false, 30},
    {"SALARIOTOTAL", "Sal Total Ano", TipoCampo::Real, true, true, 0},
    {"SALARIOMEDIO", "Sal. médio", TipoCampo::Real, true, true, 0},
    {"SALARIOCONTRATUAL", "Sal. contr (40 hs)", TipoCampo::Real, true, true, 0},
    {"HORAS", "Horas", TipoCampo::Real, true, false, 0},
    {"SALCONTRATUAL", "Sal Contratual", TipoCampo::Real, true, true, 0},
    {"SALJANEIRO", "Jan", TipoCampo::Real, true, true, 0},
    {"SALFEVEREIRO", "Fev", TipoCampo::Real, true, true, 0},
    {"SALMARCO", "Mar", TipoCampo::Real, true, true, 0},
    {"SALABRIL", "Abr", TipoCampo::Real, true, true, 0},
    {"SALMAIO", "Mai", TipoCampo::Real, true, true, 0},
    {"SALJUNHO", "Jun", TipoCampo::Real, true, true, 0},
    {"SALJULHO", "Jul", TipoCampo::Real, true, true, 0},
    {"SALAGOSTO", "Ago", TipoCampo::Real, true, true, 0},
    {"SALSETEMBRO", "Set", TipoCampo::Real, true, true, 0},
    {"SALOUTUBRO", "Out", TipoCampo::Real, true, true, 0},
    {"SALNOVEMBRO", "Nov", TipoCampo::Real, true, true, 0},
    {"SALDEZEMBRO", "Dez", TipoCampo::Real, true, true, 0},
    {"SALADIANTAMENTO", "Adiantam.", TipoCampo::Real, true, true, 0},
    {"SALPARCELAFINAL", "Parcela Final", TipoCampo::Real, true, true, 0},
    {"CPF", nullptr, TipoCampo::Texto, true, false, 11},
    {"CARGO", nullptr, TipoCampo::Texto, true, false, 255},
    {"DATANASCIMENTO", "Nascimento", TipoCampo::Data, true, false, 0},
    {"NACIONALIDADE", nullptr, TipoCampo::Texto, false, false, 2},
    {"PISPASEP", "PIS/Pasep", TipoCampo::Texto, true, false, 11},
    {"CTPS", nullptr, TipoCampo::Texto, true, false, 11},
    {"GRAUINSTRUCAO", "Grau Instr", TipoCampo::Texto, true, false, 1},
    {"DATAADMISSAO", "Admissão", TipoCampo::Data, true, false, 0},
    {"TADM", "Tipo Adm", TipoCampo::Texto, true, false, 2},
    {"TSCONTR", nullptr, TipoCampo::Texto, false, false, 1},
    {"CBO", nullptr, TipoCampo::Texto, true, false, 6},
    {"VINCULO", nullptr, TipoCampo::Texto, false, false, 2},
    {"CODDESLIGAMENTO", "Deslig", TipoCampo::Texto, true, false, 2},
    {"MESANODESLIGAMENTO", "Mês/Ano", TipoCampo::Texto, true, false, 4},
    {"MESADIANTAMENTO", "Mês Ad", TipoCampo::Real, true, false, 0},
    {"MESPARCELAFINAL", "Mês", TipoCampo::Real, true, false, 0},
    {"RACACOR", nullptr, TipoCampo::Texto, false, false, 1},
    {"DEFICIENTEFISICO", nullptr, TipoCampo::Texto, false, false, 1},
    {"SEXO", "Sexo", TipoCampo::Inteiro, true, false, 0},
    {"ALVARA", "Alvara", TipoCampo::Inteiro, true, false, 0},
    {"IDFUNCIONARIO", nullptr, TipoCampo::Inteiro, false, false, 0},
};

// One column of the stored list: the name it is looked up by, its caption, and a display format
// (empty for none).
struct ColunaLista {
    const char *nome;
    const char *titulo;
    const char *formato;
};

// The stored list's visible columns, in order.
const ColunaLista kLista[] = {
    {"NOMEEMPREGADO", "Nome", ""},
    {"CPF", "CPF", ""},
    {"DATANASCIMENTO", "Nasc", "dd/mm/yyyy"},
    {"CARGO", "Cargo", ""},
    {"PISPASEP", "PIS/Pasep", ""},
    {"CTPS", "CTPS", ""},
    {"GRAUINSTRUCAO", "Grau Instr", ""},
    {"SALCONTRATUAL", "Sal Contratual", "0.00,"},
    {"HORAS", "Horas", ""},
    {"MESANODESLIGAMENTO", "Deslig.", ""},
    {"SALJANEIRO", "Jan", "0.00,"},
    {"SALFEVEREIRO", "Fev", "0.00,"},
    {"SALMARCO", "Mar", "0.00,"},
    {"SALABRIL", "Abr", "0.00,"},
    {"SALMAIO", "Mai", "0.00,"},
    {"SALJUNHO", "Jun", "0.00,"},
    {"SALJULHO", "Jul", "0.00,"},
    {"SALAGOSTO", "Ago", "0.00,"},
    {"SALSETEMBRO", "Set", "0.00,"},
    {"SALOUTUBRO", "Out", "0.00,"},
    {"SALNOVEMBRO", "Nov", "0.00,"},
    {"SALDEZEMBRO", "Dez", "0.00,"},
    {"SALADIANTAMENTO", "Adiantam.", "0.00,"},
    {"MESADIANTAMENTO", "Mês Ad", ""},
    {"SALPARCELAFINAL", "Parcela Final", "0.00,"},
    {"MESPARCELAFINAL", "Mês Parc. Fin.", ""},
    {"RACACOR", "Raça", ""},
    {"DEFICIENTEFISICO", "Def. Fís.", ""},
    {"SEXO", "Sexo", ""},
    {"ALVARA", "Alvara", ""},
    {"DATAADMISSAO", "DataAdmissao", "dd/mm/yyyy"},
    {"AVISOPREVIO", "AvisoPrevio", ""},
    {"DIASAFASTA", "DiasAfasta", "0.,"},
    {"AFASTA1MOTIVO", "Motivo Afasta", ""},
    {"AFASTA1DATAI", "Data Ini Afasta ", "dd/mm/yyyy"},
    {"AFASTA1DATAF", "Data Fin. Afasta ", "dd/mm/yyyy"},
    {"AFASTA2MOTIVO", "Motivo Afasta", ""},
    {"AFASTA2DATAI", "Data Ini Afasta ", "dd/mm/yyyy"},
    {"AFASTA2DATAF", "Data Fin. Afasta ", "dd/mm/yyyy"},
    {"AFASTA3MOTIVO", "Motivo Afasta", ""},
    {"AFASTA3DATAI", "Data Ini Afasta ", "dd/mm/yyyy"},
    {"NACIONALIDADE", "Nac", ""},
    {"TADM", "Tipo Adm", ""},
    {"ANOCHEGADA", "Ano Cheg", ""},
    {"TSCONTR", "TSContr", ""},
    {"VINCULO", "Vinculo", ""},
    {"CODDESLIGAMENTO", "Deslig", ""},
};

// A null or invalid value counts as 0, so empty months, hours or instalments add nothing to the
// sums.
double numero(const QVariant &v) { return v.isNull() || !v.isValid() ? 0.0 : v.toDouble(); }

// The order of n rows by the values of a field: descending for floating-point
// fields, ascending otherwise, texts without regard to case, empty values
// first (last when descending); equal values keep their order. The keys are
// read once: a number (dates by their day) or the text folded to one case.
std::vector<int> ordemDe(int n, TipoCampo tipo, const std::function<QVariant(int)> &valor)
{
    // Only Real fields sort descending. Inteiro and Data compare as numbers ascending, and every
    // other type compares as case-folded text.
    const bool descendente = tipo == TipoCampo::Real;
    const bool texto = tipo != TipoCampo::Real && tipo != TipoCampo::Inteiro && tipo != TipoCampo::Data;
    struct Chave {
        bool vazio = true;
        double numero = 0;
        QString texto;
    };
    // Keys are built once per row, so the comparator never calls valor again during the sort.
    std::vector<Chave> chaves(static_cast<size_t>(n));
    for (int l = 0; l < n; ++l) {
        const QVariant v = valor(l);
        Chave &c = chaves[size_t(l)];
        c.vazio = v.isNull() || !v.isValid();
        if (c.vazio)
            continue;
        if (texto)
            c.texto = v.toString().toCaseFolded();
        else
            c.numero = tipo == TipoCampo::Data ? double(v.toDate().toJulianDay()) : v.toDouble();
    }
    std::vector<int> ordem(static_cast<size_t>(n));
    std::iota(ordem.begin(), ordem.end(), 0);
    std::stable_sort(ordem.begin(), ordem.end(), [&](int a, int b) {
        const Chave &x = chaves[size_t(a)], &y = chaves[size_t(b)];
        int c;
        // Two empties compare equal, and an empty compares below any value. Descending order
        // reverses this, so empties then come last.
        if (x.vazio || y.vazio)
            c = x.vazio == y.vazio ? 0 : (x.vazio ? -1 : 1);
        else if (texto)
            c = x.texto.compare(y.texto);
        else
            c = x.numero < y.numero ? -1 : (x.numero > y.numero ? 1 : 0);
        // Ties return false both ways, so stable_sort keeps their earlier order. For totals 10,
        // empty, 30 with Real, the order is 30, 10, empty.
        return descendente ? c > 0 : c < 0;
    });
    return ordem;
}

// Puts the rows back into the view in the given order, on the first row.
void recarrega(DataSet &visao, std::vector<std::vector<QVariant>> &&linhas)
{
    visao.carregaLinhas(std::move(linhas));
}

}  // namespace

const QStringList &colunasMeses()
{
    // Built once and returned by reference. The order (January first) drives both the report's
    // month cells and the sum in calculaSalarios.
    static const QStringList m = {"SALJANEIRO", "SALFEVEREIRO", "SALMARCO",    "SALABRIL",   "SALMAIO",     "SALJUNHO",
                                  "SALJULHO",   "SALAGOSTO",    "SALSETEMBRO", "SALOUTUBRO", "SALNOVEMBRO", "SALDEZEMBRO"};
    return m;
}

SalariosCalculados calculaSalarios(const std::function<QVariant(const QString &)> &valor)
{
    SalariosCalculados s;
    const QVariant contratual = valor(QStringLiteral("SALCONTRATUAL"));
    const double horas = numero(valor(QStringLiteral("HORAS")));
    // Scales to a 40-hour week. For SALCONTRATUAL 1000 and HORAS 20 this gives 1000 / 20 * 40 =
    // 2000. An empty salary with hours above 0 gives 0.
    if (horas > 0)
        s.contratual = numero(contratual) / horas * 40.0;
    else
        s.contratual = contratual.isNull() || !contratual.isValid() ? QVariant() : QVariant(contratual.toDouble());
    double total = 0, pagos = 0;
    int meses = 0;
    for (const QString &m : colunasMeses()) {
        const double x = numero(valor(m));
        // The total counts every month as stored, including negative ones, while only months above
        // 0 feed the mean. For months 1000, 0, 500, the total is 1500, there are 2 paid months,
        // and the mean is 750.
        total += x;
        if (x > 0) {
            pagos += x;
            ++meses;
        }
    }
    // The final instalment and the advance enter the total but not the mean or the month count.
    total += numero(valor(QStringLiteral("SALPARCELAFINAL")));
    total += numero(valor(QStringLiteral("SALADIANTAMENTO")));
    s.total = total;
    // With no month above 0, medio stays an empty QVariant instead of dividing by zero.
    if (meses > 0)
        s.medio = pagos / meses;
    return s;
}

void configuraListaEmpregados(DataSet &lista)
{
    // Columns hide by default, so only the kLista columns defined below are shown, in kLista
    // order.
    lista.setVisivelPadrao(false);
    QStringList ordem;
    for (const ColunaLista &c : kLista) {
        Campo f;
        f.nome = QString::fromLatin1(c.nome);
        f.titulo = QString::fromUtf8(c.titulo);
        f.formato = QString::fromLatin1(c.formato);
        f.visivel = true;
        f.somenteLeitura = true;
        lista.defineCampo(f);
        ordem << f.nome;
    }
    lista.setOrdemExibicao(ordem);
}

void defineCamposVisao(DataSet &visao)
{
    // The view is closed and left without SQL, so it holds only the rows loaded into it.
    visao.fecha();
    visao.setSql(QString());
    QStringList ordem;
    for (const CampoVisao &c : kVisao) {
        Campo f;
        f.nome = QString::fromLatin1(c.nome);
        f.titulo = c.titulo ? QString::fromUtf8(c.titulo) : QString();
        f.tipo = c.tipo;
        f.tamanho = c.tamanho;
        f.visivel = c.visivel;
        // Amount fields get the amount mask and Data fields the date mask; everything else has
        // none. HORAS is Real but not flagged as an amount, so it stays unformatted.
        f.formato = c.valor ? kValor : (c.tipo == TipoCampo::Data ? kData : QString());
        f.somenteLeitura = true;
        visao.defineCampo(f);
        ordem << f.nome;
    }
    visao.setOrdemExibicao(ordem);
}

void esvaziaVisao(DataSet &visao)
{
    // Fields are declared only on first use, when there are none and the view is closed. Closing
    // and reopening then empties the rows while keeping the fields.
    if (visao.quantidadeCampos() == 0 && !visao.ativo())
        defineCamposVisao(visao);
    visao.fecha();
    visao.abre();
}

void montaVisaoCalculada(const DataSet &lista, DataSet &visao)
{
    if (!visao.ativo())
        esvaziaVisao(visao);
    const QStringList nomes = visao.nomesCampos();
    // Where each field of the view comes from in the list (-1: not there).
    std::vector<int> origem;
    for (const QString &n : nomes)
        origem.push_back(lista.ativo() ? lista.indiceCampo(n) : -1);
    const int iTotal = int(nomes.indexOf(QStringLiteral("SALARIOTOTAL")));
    const int iMedio = int(nomes.indexOf(QStringLiteral("SALARIOMEDIO")));
    const int iContratual = int(nomes.indexOf(QStringLiteral("SALARIOCONTRATUAL")));
    std::vector<std::vector<QVariant>> linhas;
    // A closed list contributes no rows, so the view ends up open and empty.
    const int n = lista.ativo() ? lista.quantidade() : 0;
    linhas.reserve(size_t(n));
    for (int l = 0; l < n; ++l) {
        std::vector<QVariant> v(size_t(nomes.size()));
        for (size_t c = 0; c < origem.size(); ++c)
            if (origem[c] >= 0)
                v[c] = lista.valor(l, origem[c]);
        // The three computed values are read from the list row by field name and overwrite
        // whatever was copied into those positions.
        const SalariosCalculados s = calculaSalarios([&](const QString &campo) { return lista.valor(l, campo); });
        v[size_t(iTotal)] = s.total;
        v[size_t(iMedio)] = s.medio;
        v[size_t(iContratual)] = s.contratual;
        linhas.push_back(std::move(v));
    }
    // From the highest total.
    const std::vector<int> ordem =
        ordemDe(int(linhas.size()), TipoCampo::Real, [&](int l) { return linhas[size_t(l)][size_t(iTotal)]; });
    std::vector<std::vector<QVariant>> ordenadas;
    ordenadas.reserve(linhas.size());
    for (int l : ordem)
        ordenadas.push_back(std::move(linhas[size_t(l)]));
    recarrega(visao, std::move(ordenadas));
}

bool ordenaVisao(DataSet &visao, const QString &campo)
{
    // An unknown field or a closed view returns false and leaves the rows as they were.
    const int k = visao.indiceCampo(campo);
    if (k < 0 || !visao.ativo())
        return false;
    const int n = visao.quantidade();
    // The field's declared type picks the direction: Real fields descend, while integers, dates
    // and texts ascend.
    const std::vector<int> ordem = ordemDe(n, visao.campo(k).tipo, [&](int l) { return visao.valor(l, k); });
    std::vector<std::vector<QVariant>> linhas;
    linhas.reserve(size_t(n));
    // The rows are copied out in the new order before reloading, because reloading replaces the
    // view's rows.
    for (int l : ordem)
        linhas.push_back(visao.valoresLinha(l));
    recarrega(visao, std::move(linhas));
    return true;
}

}  // namespace kovan::rais
