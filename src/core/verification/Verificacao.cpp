// The consistency check of one PC (see Verificacao.h).
#include "verification/Verificacao.h"

#include "app/AguardeAberto.h"
#include "app/Interacao.h"
#include "verification/Catalogo.h"
#include "workspace/DadosTabelas.h"

namespace kovan::verificacao {

namespace {

// Process-wide run flag. Only Andamento's constructor and destructor change it, so it is true
// exactly while some Andamento object lives.
bool g_emAndamento = false;

// The datasets the rules read, with the table each one comes from.
struct TabelaLida {
    // A pointer to a DadosTabelas member dataset, applied with .* to the module passed in.
    Fonte fonte;
    // Shown only in the message when the dataset could not be opened.
    const char *tabela;
};
// Three entries read CONTASDEMONSTRATIVOS, so a failure of any of them gives the same table name
// in the message. The check after re-reading walks this array in order and reports the first
// closed entry.
const TabelaLida kTabelasLidas[] = {
    {&DadosTabelas::qDadosCadastrais, "DADOSCADASTRAIS"},
    {&DadosTabelas::qOutrosDados, "DADOSOUTROS"},
    {&DadosTabelas::qOutrosDados2, "DADOSOUTROS2"},
    {&DadosTabelas::qInstituidores, "DADOSINSTITUIDORES"},
    {&DadosTabelas::qDadosBalanco, "DADOSBALANCO"},
    {&DadosTabelas::qDadosMembros, "DADOSMEMBROS"},
    {&DadosTabelas::qOrgaosGestao, "DADOSORGAOSGESTAO"},
    {&DadosTabelas::qOutrosEnderecos, "OUTROSENDERECOS"},
    {&DadosTabelas::qRegistros, "DADOSREGISTROS"},
    {&DadosTabelas::qAuxilios, "FINANCIAMENTOAUXILIOS"},
    {&DadosTabelas::qSubvencoes, "FINANCIAMENTOSUBVENCOES"},
    {&DadosTabelas::qConvenios, "FINANCIAMENTOCONVENIO"},
    {&DadosTabelas::qContratosGestao, "FINANCIAMENTOGESTAO"},
    {&DadosTabelas::qParcerias, "FINANCIAMENTOPARCERIA"},
    {&DadosTabelas::qContratos, "FINANCIAMENTOCONTRATOS"},
    {&DadosTabelas::qFomento, "FINANCIAMENTOFOMENTO"},
    {&DadosTabelas::qColaboracao, "FINANCIAMENTOCOLABORACAO"},
    {&DadosTabelas::qAcorColaboracao, "FINANCIAMENTOACORCOLAB"},
    {&DadosTabelas::qDoacoes, "OUTRASDOACOES"},
    {&DadosTabelas::qDoacoesRecebidas, "OUTRASDOACOESREC"},
    {&DadosTabelas::qMantenedores, "OUTRASMANTENEDORES"},
    {&DadosTabelas::qAcoesJudiciais, "OUTRASACOESJUDICIAIS"},
    {&DadosTabelas::qAcoesJudiciais2, "OUTRASACOESJUDICIAIS2"},
    {&DadosTabelas::qImportacoes, "OUTRASIMPORTACOES"},
    {&DadosTabelas::qExportacoes, "OUTRASEXPORTACOES"},
    {&DadosTabelas::qOutrosImoveis, "OUTROSIMOVEIS"},
    {&DadosTabelas::qDadosRAIS1, "DADOSRAIS1"},
    {&DadosTabelas::qVinculos, "DADOSRAIS2"},
    {&DadosTabelas::qDemonstrativosTodos, "CONTASDEMONSTRATIVOS"},
    {&DadosTabelas::qDIPJ, "CONTASDEMONSTRATIVOS"},
    {&DadosTabelas::qDemonstrativosAnterior, "CONTASDEMONSTRATIVOS"},
    {&DadosTabelas::qNaturezaJuridica, "NATUREZAJURIDICA"},
};

// Sets (or clears) the transaction of every dataset of the module for the length of the run.
struct TransacaoDosDados {
    // Given no transaction, neither the constructor nor the destructor touches the datasets. Every
    // name from nomesDataSets resolves through dataSet, since both walk the same opening list;
    // qIndicadoresAreas is not in that list and is left as it is.
    TransacaoDosDados(DadosTabelas &d, db::Transaction *tr) : d(d), ativa(tr != nullptr)
    {
        if (ativa)
            for (const QString &n : d.nomesDataSets())
                d.dataSet(n)->setTransacao(tr);
    }
    // It is declared inside the try of verificaPrestacao, so the datasets drop the transaction
    // during unwinding, before any catch handler runs, and on every early return.
    ~TransacaoDosDados()
    {
        if (ativa)
            for (const QString &n : d.nomesDataSets())
                d.dataSet(n)->setTransacao(nullptr);
    }
    DadosTabelas &d;
    bool ativa;
};

// Re-reads only the datasets the rules read, with the parameters the open-PC
// module gives them: the PC, its institution's PC of the previous year (the
// first listed of that year) and the legal-nature codes of the PC's period. A
// dataset that cannot be read stays closed.
void releDataSetsDasRegras(DadosTabelas &dados, const SelecaoPrestacao &sel)
{
    // Same choice as AbrirPrestacao: the first PC of the previous year in the selection's list
    // order, or -1 when there is none.
    int anterior = -1;
    for (const auto &pc : sel.pcsDaInstituicao)
        if (pc.ano == sel.ano - 1) {
            anterior = pc.id;
            break;
        }
    for (const TabelaLida &t : kTabelasLidas) {
        DataSet &ds = dados.*t.fonte;
        try {
            // Closing first means a failed open leaves the dataset inactive, which the check after
            // re-reading turns into an interruption.
            ds.fecha();
            // Same parameters as AbrirPrestacao. For the legal-nature list, year 2002 reads 2002,
            // and year 2003 or later reads 2009.
            if (t.fonte == &DadosTabelas::qDemonstrativosAnterior)
                ds.setParametro(QStringLiteral("IdPrestacao"), anterior);
            else if (t.fonte == &DadosTabelas::qNaturezaJuridica)
                ds.setParametro(QStringLiteral("Ano"), sel.ano < 2003 ? 2002 : 2009);
            else
                ds.setParametro(QStringLiteral("IdPrestacao"), sel.idPrestacao);
            ds.abre();
        } catch (const std::exception &) {
            // Reported below as a table that could not be read.
        }
    }
}

}  // namespace

bool verificacaoEmAndamento() { return g_emAndamento; }

Andamento::Andamento() { g_emAndamento = true; }
Andamento::~Andamento() { g_emAndamento = false; }

// An empty list gives SemPendencias. Otherwise a single Erro row is enough for ComErros, and a
// list of warnings only gives SoAvisos.
Desfecho desfechoDaLista(const ListaPendencias &lista)
{
    if (lista.vazia())
        return Desfecho::SemPendencias;
    return lista.temErro() ? Desfecho::ComErros : Desfecho::SoAvisos;
}

ResultadoVerificacao verificaPrestacao(DadosTabelas &dados, const SelecaoPrestacao &sel, ListaPendencias &lista,
                                       const OpcoesVerificacao &opcoes)
{
    // The refusal comes before the list is cleared, so the running check's list stays intact.
    if (g_emAndamento)
        return {Desfecho::Recusada, QStringLiteral("Uma verificação já está em andamento. Aguarde o seu término.")};
    // Lives until the function returns, so the flag stays set through the catch handlers too.
    Andamento andamento;
    // Cleared at the start, so an interrupted run returns with whatever rows the rules added
    // before the failure.
    lista.limpa();
    Interacao &ui = interacao();
    const auto interrompe = [](const QString &motivo) { return ResultadoVerificacao{Desfecho::Interrompida, motivo}; };

    Contexto x(dados, lista);
    x.idUFEstado = opcoes.idUFEstado;
    try {
        TransacaoDosDados comTransacao(dados, opcoes.transacao);
        // Read inside the given transaction, so a PC not yet committed there is still found.
        const auto pc = dados.attachment().query(
            QStringLiteral("SELECT Ano, Versao FROM Prestacoes WHERE IdPrestacao = :id"),
            {{QStringLiteral("id"), sel.idPrestacao}}, opcoes.transacao);
        if (pc.empty())
            return interrompe(QStringLiteral("Prestação de contas %1 não encontrada.").arg(sel.idPrestacao));
        // Result columns are looked up by their upper-case names.
        x.ano = int(inteiro(pc[0].value(QStringLiteral("ANO"))));
        x.versao = textoCampo(pc[0].value(QStringLiteral("VERSAO")));

        // The rules see what is stored, not what a section form may hold unsaved.
        {
            // The block scope closes the progress window as soon as the datasets are read, before
            // the rules run.
            const AguardeAberto aguarde(ui, opcoes.mostraAguarde);
            if (opcoes.releitura == OpcoesVerificacao::Releitura::Completa)
                dados.AbrirPrestacao(sel);
            else
                releDataSetsDasRegras(dados, sel);
        }
        // Any closed dataset stops the run here, before a rule runs, so the list stays empty.
        for (const TabelaLida &t : kTabelasLidas)
            if (!(dados.*t.fonte).ativo())
                return interrompe(QStringLiteral("Não foi possível ler a tabela %1 da prestação de contas. "
                                                 "A verificação foi interrompida; a lista de pendências está incompleta.")
                                      .arg(QLatin1String(t.tabela)));
        // Loaded from the datasets just read; the rules get them through the context x.
        x.contas.carrega(dados.qDemonstrativosTodos);
        x.dipj.carrega(dados.qDIPJ);
        x.anterior.carrega(dados.qDemonstrativosAnterior);

        // The catalogues run in this fixed order, all adding to the same list.
        executa(catalogoCadastro(), x);
        executa(catalogoDemonstrativos(), x);
        executa(catalogoFinanciamento(), x);
        // The walked lists go back to their first row, where the open sections expect them.
        for (const TabelaLida &t : kTabelasLidas)
            if ((dados.*t.fonte).ativo())
                (dados.*t.fonte).primeiro();
    } catch (const db::Error &e) {
        // db::Error is handled ahead of std::exception so its own message() text is reported.
        return interrompe(QStringLiteral("A verificação foi interrompida por um erro: %1. "
                                         "A lista de pendências está incompleta.").arg(e.message()));
    } catch (const std::exception &e) {
        return interrompe(QStringLiteral("A verificação foi interrompida por um erro: %1. "
                                         "A lista de pendências está incompleta.").arg(QString::fromLocal8Bit(e.what())));
    }
    // Only a run that got past every catalogue reaches here, and its outcome comes from the list
    // alone.
    return {desfechoDaLista(lista), QString()};
}

}  // namespace kovan::verificacao
