// The comparison of a PC with an older version of the same year (see CompararVersoes.h).
#include "verification/CompararVersoes.h"

#include "app/AguardeAberto.h"
#include "app/Interacao.h"
#include "app/Valores.h"
#include "data/esquema/Esquema.h"
#include "packages/LayoutsPacote.h"
#include "packages/copia/ColunasBanco.h"
#include "verification/Catalogo.h"
#include "workspace/DadosTabelas.h"

#include <QHash>
#include <algorithm>

namespace kovan::verificacao {

namespace {

// Short names for the three datasets the comparison rules read.
constexpr Fonte DC = &DadosTabelas::qDadosCadastrais;
constexpr Fonte DB = &DadosTabelas::qDadosBalanco;
constexpr Fonte O2 = &DadosTabelas::qOutrosDados2;

// An answer of DADOSOUTROS2 and the label its row shows.
struct Resposta {
    const char *coluna, *campo;
};
// coluna is the DADOSOUTROS2 column that is tested; campo is the label the added row shows.
const Resposta kGovernanca[] = {
    {"PREVCONSELHO", "Conselho Independente"}, {"AUDITORIAINTERNA", "Auditoria Interna"},
    {"COMPLIANCE", "Compliance"},               {"CONDUTAFORN", "Conduta Fornecedor"},
    {"ANTICORRUPCAO", "Anticorrupção"},         {"ETICARESPSOC", "Ética resp."},
    {"MANUALCOMPRAS", "Manual compras"},        {"RECHUMANOS", "Recursos Humanos"},
};
const Resposta kTributos[] = {
    {"IRPJ", "IRPJ"}, {"IR_APLIC_FIN", "IR Aplic Fin"}, {"IOF", "IOF"},   {"ITR", "ITR"},
    {"II", "II"},     {"IE", "IE"},                     {"IPI", "IPI"},   {"ICMS", "ICMS"},
    {"ITCMD", "ITCMD"}, {"IPVA", "IPVA"},               {"ISS", "ISS"},   {"ITBI", "ITBI"},
    {"INSSPATRONAL", "INSS PATRONAL"}, {"CSLL", "CSLL"}, {"PIS", "PIS"}, {"COFINS", "COFINS"},
};

// The answers on bookkeeping, governance and taxes that a PC of a year after
// 2018 must give; only the comparison run makes these tests.
const Catalogo &catalogoRetificacao()
{
    // Built once through an immediately invoked lambda. All the steps sit behind anoApos(2018), so
    // a PC of 2018 or earlier gets none of these rows.
    static const Catalogo c = [] {
        Catalogo passos = {
            regra(vazio(DB, "ADOTASPED"), "Empregabilidade", "Sped", "Não Informado", kErro),
            regra(semResposta(DC, "CARACTERISTICA"), "Registros", "Caracterização", "Não Informada", kErro),
        };
        for (const Resposta &r : kGovernanca)
            passos.push_back(regra(vazio(O2, r.coluna), "Governança", r.campo, "Não Informado", kErro));
        for (const Resposta &r : kTributos)
            passos.push_back(regra(vazio(O2, r.coluna), "Tributos", r.campo, "Não Informado", kErro));
        return Catalogo{se(anoApos(2018), std::move(passos))};
    }();
    return c;
}

// The datasets of the open PC the comparison reads, with their tables.
struct TabelaLida {
    Fonte fonte;
    const char *tabela;
};
// comparaVersoes re-reads these four datasets, checks that each is open and finally moves each
// back to its first row.
const TabelaLida kTabelasLidas[] = {
    {DC, "DADOSCADASTRAIS"},
    {DB, "DADOSBALANCO"},
    {O2, "DADOSOUTROS2"},
    {&DadosTabelas::qDemonstrativosTodos, "CONTASDEMONSTRATIVOS"},
};

// The values of the columns in the first row of the PC's rows of a table (the
// row with the lowest key, the first one stored); nulls when it has no row.
std::vector<QVariant> primeiraLinha(db::Attachment &att, const QString &tabela, const QStringList &colunas,
                                    const QString &chave, int idPrestacao)
{
    // Table and column names are put into the SQL text; only the id is bound. With an empty chave
    // there is no ORDER BY, so the row fetched is whichever the database returns first.
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE IdPrestacao = :id").arg(colunas.join(QStringLiteral(", ")), tabela);
    if (!chave.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + chave;
    db::Statement st(att, sql);
    st.bind(QStringLiteral("id"), idPrestacao);
    st.execute();
    // Pre-sized with null QVariants, so a PC with no rows yields nulls. Only one row is fetched.
    std::vector<QVariant> valores(size_t(colunas.size()));
    if (st.fetch())
        for (int i = 0; i < colunas.size(); ++i)
            valores[size_t(i)] = st.value(i);
    st.close();
    return valores;
}

struct ContaAberta {
    QString codigo, nome;
    qint64 centavos = 0;
};

// Every row the comparison adds is a kAviso.
void adiciona(ListaPendencias &lista, const QString &tipo, const QString &campo, const QString &mensagem)
{
    lista.AdicionarPendencia(tipo, campo, mensagem, kAviso);
    interacao().processaEventos();  // the window shows the row while the run goes on
}

// Re-reads only the datasets the comparison reads; one that cannot be read stays closed.
void releDataSetsDaComparacao(DadosTabelas &dados, const SelecaoPrestacao &sel)
{
    // Each dataset is closed before its parameter is set. A failure leaves it closed, and
    // comparaVersoes then turns the closed dataset into TabelaIlegivel.
    for (const TabelaLida &t : kTabelasLidas) {
        DataSet &ds = dados.*t.fonte;
        try {
            ds.fecha();
            ds.setParametro(QStringLiteral("IdPrestacao"), sel.idPrestacao);
            ds.abre();
        } catch (const std::exception &) {
            // Reported by the caller as a table that could not be read.
        }
    }
}

// The accounts of the open PC (re-read) against the chosen version's, read by its own id.
void comparaContas(DadosTabelas &dados, int idEscolhida, ListaPendencias &lista)
{
    // Keeps the chosen version's first value per code, as Contas::carrega does.
    QHash<QString, qint64> antigas;
    for (const db::Row &r : dados.attachment().query(
             QStringLiteral("SELECT IdConta, Valor FROM ContasDemonstrativos WHERE IdPrestacao = :id"),
             {{QStringLiteral("id"), idEscolhida}})) {
        const QString codigo = textoCampo(r.at(0));
        if (!antigas.contains(codigo))
            antigas.insert(codigo, centavos(r.at(1).toDouble()));
    }
    const DataSet &ds = dados.qDemonstrativosTodos;
    const int cCodigo = ds.indiceCampo(QStringLiteral("IDCONTA"));
    const int cValor = ds.indiceCampo(QStringLiteral("VALOR"));
    const int cNome = ds.indiceCampo(QStringLiteral("NOMECONTA"));
    std::vector<ContaAberta> contas;
    // The open PC's rows come from the dataset just re-read. Each row is compared separately,
    // duplicate codes included.
    for (int l = 0; l < ds.quantidade(); ++l)
        contas.push_back({textoCampo(ds.valor(l, cCodigo)), textoCampo(ds.valor(l, cNome)),
                          centavos(ds.valor(l, cValor).toDouble())});
    // In code order, so that the rows follow the statements.
    std::stable_sort(contas.begin(), contas.end(),
                     [](const ContaAberta &a, const ContaAberta &b) { return a.codigo < b.codigo; });
    // Only codes of the open PC are listed, so an account found only in the chosen version adds no
    // row. A code missing from the chosen version counts as 0: a new account of 1234 cents is
    // shown as a change from 0 to 1234 cents.
    for (const ContaAberta &c : contas) {
        const qint64 antigo = antigas.value(c.codigo, 0);
        if (antigo != c.centavos)
            adiciona(lista, QStringLiteral("Demonstrativos Financeiros"), c.codigo + QLatin1Char('-') + c.nome,
                     mensagemValores(antigo, c.centavos));
    }
}

}  // namespace

// what() carries "table: detail"; the two parts are also kept apart for mensagem.
TabelaIlegivel::TabelaIlegivel(const QString &tabela, const QString &detalhe)
    : std::runtime_error(QStringLiteral("%1: %2").arg(tabela, detalhe).toStdString()), tabela(tabela), detalhe(detalhe)
{
}

QString TabelaIlegivel::mensagem() const
{
    return QStringLiteral("Não foi possível ler a tabela %1 da prestação de contas (%2). "
                          "A comparação foi interrompida; a lista está incompleta.")
        .arg(tabela, detalhe);
}

// Lists the PCs of the same institution and year, from highest Ordem down. Those that come after
// the open PC in that order are returned. With Ordem 3, 2 and 1 and the open PC at 2, only the one
// at 1 is returned. When the open PC is not among them, the result is empty.
std::vector<VersaoComparavel> versoesParaComparar(db::Attachment &att, int idPrestacao)
{
    const auto pc = att.query(QStringLiteral("SELECT IdInstituicao, Ano FROM Prestacoes WHERE IdPrestacao = :id"),
                              {{QStringLiteral("id"), idPrestacao}});
    if (pc.empty())
        return {};
    std::vector<VersaoComparavel> versoes;
    bool depoisDaAberta = false;
    for (const db::Row &r : att.query(QStringLiteral("SELECT IdPrestacao, Ano FROM Prestacoes WHERE IdInstituicao = :i "
                                                     "AND Ano = :a ORDER BY Ordem DESC, IdPrestacao DESC"),
                                      {{QStringLiteral("i"), pc[0].at(0)}, {QStringLiteral("a"), pc[0].at(1)}})) {
        const int id = int(inteiro(r.at(0)));
        if (id == idPrestacao)
            depoisDaAberta = true;
        else if (depoisDaAberta)
            versoes.push_back({id, int(inteiro(r.at(1)))});
    }
    return versoes;
}

void CompararVersoes(db::Attachment &att, int idAberta, int idEscolhida, ListaPendencias &lista)
{
    pacote::ColunasBanco banco(att);
    // Each table is compared only on the first row of each PC.
    for (const QString &tabela : pacote::strArquivosNecessarios()) {
        try {
            const QStringList &colunas = banco.colunas(tabela);
            // Thrown outside the db::Error clause below, so it leaves the loop as is.
            if (colunas.isEmpty())
                throw TabelaIlegivel(tabela, QStringLiteral("a tabela não existe no banco de dados"));
            // Only columns with a width above 0 that the reading does not exclude are compared; a
            // table left with none is skipped.
            QStringList texto;
            for (const QString &c : colunas)
                if (banco.largura(tabela, c) > 0 && !pacote::colunaExcluidaNaLeitura(tabela, c))
                    texto << c;
            if (texto.isEmpty())
                continue;
            const esquema::Tabela *t = esquema::tabela(tabela);
            // Orders by the schema's id column only when the table really has that column.
            const QString chave = t && colunas.contains(t->colunaId.toUpper()) ? t->colunaId : QString();
            const std::vector<QVariant> aberta = primeiraLinha(att, tabela, texto, chave, idAberta);
            const std::vector<QVariant> escolhida = primeiraLinha(att, tabela, texto, chave, idEscolhida);
            for (int i = 0; i < texto.size(); ++i) {
                const QString antigo = textoCampo(escolhida[size_t(i)]);
                // The row shows the chosen version's value; the open PC's value is not shown.
                if (textoCampo(aberta[size_t(i)]) != antigo)
                    adiciona(lista, tabela, texto[i], antigo);
            }
        } catch (const db::Error &e) {
            // Any database error on a table stops the whole comparison, naming that table.
            throw TabelaIlegivel(tabela, e.message());
        }
    }
}

QString mensagemValores(qint64 centavosAntigo, qint64 centavosNovo)
{
    // Cents are divided by 100 before formatting: 150000 and 150050 become 1500.00 and 1500.50,
    // joined by "=>".
    return FormataValor(0, 2, double(centavosAntigo) / 100.0) + QStringLiteral("=>") +
           FormataValor(0, 2, double(centavosNovo) / 100.0);
}

ResultadoVerificacao comparaVersoes(DadosTabelas &dados, const SelecaoPrestacao &sel, int idEscolhida,
                                    ListaPendencias &lista, const OpcoesComparacao &opcoes)
{
    // Refused before anything else, so the list is not cleared.
    if (verificacaoEmAndamento())
        return {Desfecho::Recusada, QStringLiteral("Uma verificação já está em andamento. Aguarde o seu término.")};
    Andamento andamento;
    // Cleared up front, so an interrupted run leaves only the rows added before the failure.
    lista.limpa();
    Interacao &ui = interacao();
    const auto interrompe = [](const QString &motivo) { return ResultadoVerificacao{Desfecho::Interrompida, motivo}; };
    db::Attachment &att = dados.attachment();
    try {
        const QVariant ano = att.scalar(QStringLiteral("SELECT Ano FROM Prestacoes WHERE IdPrestacao = :id"),
                                        {{QStringLiteral("id"), sel.idPrestacao}});
        // scalar gives an invalid QVariant when no row matches.
        if (!ano.isValid())
            return interrompe(QStringLiteral("Prestação de contas %1 não encontrada.").arg(sel.idPrestacao));
        if (!att.scalar(QStringLiteral("SELECT IdPrestacao FROM Prestacoes WHERE IdPrestacao = :id"),
                        {{QStringLiteral("id"), idEscolhida}})
                 .isValid())
            return interrompe(QStringLiteral("Prestação de contas %1 não encontrada.").arg(idEscolhida));

        // The text comparison reads the stored rows before any dataset is re-read.
        CompararVersoes(att, sel.idPrestacao, idEscolhida, lista);

        // The open PC's datasets reflect what is stored; the chosen version's
        // accounts are read afterwards by its own id.
        {
            // The wait indication covers only the re-reading of the datasets.
            const AguardeAberto aguarde(ui, opcoes.mostraAguarde);
            if (opcoes.releitura == OpcoesComparacao::Releitura::Completa)
                dados.AbrirPrestacao(sel);
            else
                releDataSetsDaComparacao(dados, sel);
        }
        for (const TabelaLida &t : kTabelasLidas)
            if (!(dados.*t.fonte).ativo())
                throw TabelaIlegivel(QLatin1String(t.tabela), QStringLiteral("erro ao abrir os dados da prestação"));

        // The open PC's accounts come from the dataset just re-read.
        comparaContas(dados, idEscolhida, lista);

        // Only ano is set. versao, idUFEstado and the Contas are left empty, and the rules of
        // catalogoRetificacao read only the year and fields of the current rows.
        Contexto x(dados, lista);
        x.ano = int(inteiro(ano));
        executa(catalogoRetificacao(), x);
        // Each dataset the comparison reads is put back on its first row after the rules have read
        // it.
        for (const TabelaLida &t : kTabelasLidas)
            (dados.*t.fonte).primeiro();
    } catch (const TabelaIlegivel &e) {
        return interrompe(e.mensagem());
    } catch (const db::Error &e) {
        return interrompe(QStringLiteral("A comparação foi interrompida por um erro: %1. A lista está incompleta.")
                              .arg(e.message()));
    } catch (const std::exception &e) {
        return interrompe(QStringLiteral("A comparação foi interrompida por um erro: %1. A lista está incompleta.")
                              .arg(QString::fromLocal8Bit(e.what())));
    }
    // With no error, the outcome depends on what the list now holds.
    return {desfechoDaLista(lista), QString()};
}

}  // namespace kovan::verificacao
