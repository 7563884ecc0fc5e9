// The stored employee list and the computed salary view (see VisaoRais.h).
#include "workspace/rais/VisaoRais.h"

#include <QDate>
#include <algorithm>
#include <numeric>
#include <vector>

namespace kovan::rais {

namespace {

const QString kValor = QStringLiteral("0.00,");
const QString kData = QStringLiteral("dd/mm/yyyy");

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

double numero(const QVariant &v) { return v.isNull() || !v.isValid() ? 0.0 : v.toDouble(); }

// Ordering of two values of a field: empty first, numbers as numbers, dates as
// dates, texts without regard to case.
int compara(const QVariant &a, const QVariant &b, TipoCampo tipo)
{
    const bool va = a.isNull() || !a.isValid(), vb = b.isNull() || !b.isValid();
    if (va || vb)
        return va == vb ? 0 : (va ? -1 : 1);
    switch (tipo) {
    case TipoCampo::Real:
    case TipoCampo::Inteiro: {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case TipoCampo::Data: {
        const QDate x = a.toDate(), y = b.toDate();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    default: return QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive);
    }
}

// Puts the rows back into the view in the given order (the view is reloaded).
void recarrega(DataSet &visao, std::vector<std::vector<QVariant>> &&linhas)
{
    const QStringList nomes = visao.nomesCampos();
    visao.suspendeExibicao();
    visao.fecha();
    visao.abre();
    for (const std::vector<QVariant> &l : linhas) {
        visao.acrescenta();
        for (int c = 0; c < nomes.size() && c < int(l.size()); ++c)
            if (!l[size_t(c)].isNull())
                visao.setValor(nomes[c], l[size_t(c)]);
        visao.grava();
    }
    visao.primeiro();
    visao.retomaExibicao();
}

}  // namespace

const QStringList &colunasMeses()
{
    static const QStringList m = {"SALJANEIRO", "SALFEVEREIRO", "SALMARCO",    "SALABRIL",   "SALMAIO",     "SALJUNHO",
                                  "SALJULHO",   "SALAGOSTO",    "SALSETEMBRO", "SALOUTUBRO", "SALNOVEMBRO", "SALDEZEMBRO"};
    return m;
}

SalariosCalculados calculaSalarios(const std::function<QVariant(const QString &)> &valor)
{
    SalariosCalculados s;
    const QVariant contratual = valor(QStringLiteral("SALCONTRATUAL"));
    const double horas = numero(valor(QStringLiteral("HORAS")));
    if (horas > 0)
        s.contratual = numero(contratual) / horas * 40.0;
    else
        s.contratual = contratual.isNull() || !contratual.isValid() ? QVariant() : QVariant(contratual.toDouble());
    double total = 0, pagos = 0;
    int meses = 0;
    for (const QString &m : colunasMeses()) {
        const double x = numero(valor(m));
        total += x;
        if (x > 0) {
            pagos += x;
            ++meses;
        }
    }
    total += numero(valor(QStringLiteral("SALPARCELAFINAL")));
    total += numero(valor(QStringLiteral("SALADIANTAMENTO")));
    s.total = total;
    if (meses > 0)
        s.medio = pagos / meses;
    return s;
}

void configuraListaEmpregados(DataSet &lista)
{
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
        f.formato = c.valor ? kValor : (c.tipo == TipoCampo::Data ? kData : QString());
        f.somenteLeitura = true;
        visao.defineCampo(f);
        ordem << f.nome;
    }
    visao.setOrdemExibicao(ordem);
}

void esvaziaVisao(DataSet &visao)
{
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
    const int n = lista.ativo() ? lista.quantidade() : 0;
    linhas.reserve(size_t(n));
    for (int l = 0; l < n; ++l) {
        std::vector<QVariant> v(size_t(nomes.size()));
        for (size_t c = 0; c < origem.size(); ++c)
            if (origem[c] >= 0)
                v[c] = lista.valor(l, origem[c]);
        const SalariosCalculados s = calculaSalarios([&](const QString &campo) { return lista.valor(l, campo); });
        v[size_t(iTotal)] = s.total;
        v[size_t(iMedio)] = s.medio;
        v[size_t(iContratual)] = s.contratual;
        linhas.push_back(std::move(v));
    }
    std::stable_sort(linhas.begin(), linhas.end(), [iTotal](const auto &a, const auto &b) {
        return compara(a[size_t(iTotal)], b[size_t(iTotal)], TipoCampo::Real) > 0;
    });
    recarrega(visao, std::move(linhas));
}

bool ordenaVisao(DataSet &visao, const QString &campo)
{
    const int k = visao.indiceCampo(campo);
    if (k < 0 || !visao.ativo())
        return false;
    const TipoCampo tipo = visao.campo(k).tipo;
    const bool descendente = tipo == TipoCampo::Real;
    std::vector<std::vector<QVariant>> linhas;
    linhas.reserve(size_t(visao.quantidade()));
    for (int l = 0; l < visao.quantidade(); ++l)
        linhas.push_back(visao.valoresLinha(l));
    std::stable_sort(linhas.begin(), linhas.end(), [k, tipo, descendente](const auto &a, const auto &b) {
        const int c = compara(a[size_t(k)], b[size_t(k)], tipo);
        return descendente ? c > 0 : c < 0;
    });
    recarrega(visao, std::move(linhas));
    return true;
}

}  // namespace kovan::rais
