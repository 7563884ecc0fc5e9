// The institution list: its fields, its opening with the total, and the rules
// of saving, creating, deleting and moving through institutions.
#include "data/instituicoes/DadosInstituicoes.h"

#include "app/Interacao.h"
#include "app/Valores.h"
#include "data/dataset/FormatoCampo.h"
#include "data/esquema/Esquema.h"
#include "data/instituicoes/CamposDeclarados.h"
#include "data/instituicoes/DefinicoesDados.h"
#include "data/instituicoes/TextosSituacao.h"

#include <QDateTime>

namespace kovan {

namespace {
// Section name passed to auditoria for every audit entry made by the institution list.
const QString kInstituicoes = QStringLiteral("Instituições");

// Every column of Instituicoes as a hidden field of its kind: the ones the list
// does not select are read for the current row when needed.
std::vector<Campo> camposInstituicao()
{
    // With no INSTITUICOES table in the schema, the list is empty, so the on-demand row reading
    // gets no fields.
    std::vector<Campo> campos;
    const esquema::Tabela *t = esquema::tabela(QStringLiteral("INSTITUICOES"));
    if (!t)
        return campos;
    for (const esquema::Coluna &c : t->colunas) {
        Campo f;
        // Names are upper-cased to match the field names the rest of this list uses, such as
        // "NOME" or "SITUACAO".
        f.nome = c.nome.toUpper();
        f.visivel = false;
        f.tamanho = c.tamanho;
        // Inteiro and Curto become integer fields, Duplo becomes real, Data becomes date and Blob
        // becomes binary; every other column type becomes text.
        switch (c.tipo) {
        case esquema::TipoColuna::Inteiro:
        case esquema::TipoColuna::Curto: f.tipo = TipoCampo::Inteiro; break;
        case esquema::TipoColuna::Duplo: f.tipo = TipoCampo::Real; break;
        case esquema::TipoColuna::Data: f.tipo = TipoCampo::Data; break;
        case esquema::TipoColuna::Blob: f.tipo = TipoCampo::Binario; break;
        default: f.tipo = TipoCampo::Texto; break;
        }
        campos.push_back(f);
    }
    return campos;
}
}  // namespace

void DadosInstituicoes::configuraInstituicoes()
{
    DataSet &q = qInstituicoes;
    // Every field starts hidden; only the ones named in aplicaCampos below are shown, with those
    // captions and formats.
    q.setVisivelPadrao(false);
    aplicaCampos(q, {{"VERSAO", "Versão"},
                     {"IDENTIFICACAO", "Identificação"},
                     {"NOME", "Nome"},
                     {"NOMEMUNICIPIO", "Município"},
                     {"SIGLA_1", "UF"},
                     {"NOME_1", "Principal área de atuação"},
                     {"CNPJ", "CNPJ", true, "", mascaraCnpj},
                     {"VALOR", "                         Valor (R$)*", true, "0.00,"},
                     {"SEDETELEFONE", "Telefone"},
                     {"CORREIOELETRONICO", "e-mail"},
                     {"SITUACAOPRESTACAOTEXTO", "Situação da Prestação"}});
    // The situation is not stored: it is worked out per row by situacaoTexto from the PC
    // processing list.
    Campo situacao = campoDe({"SituacaoPrestacaoTexto", "Situação da Prestação"});
    situacao.tamanho = 60;
    q.defineCalculado(situacao, [this](const Registro &r) { return situacaoTexto(r); });
    Campo area = campoDe({"AreaAtuacao", "Área de atuação", false});
    area.tamanho = 150;
    // When the joined area name is "OUTROS" in any case, the free-text PRINCIPALAREAOUTRA is shown
    // instead. For example, NOME_1 "Outros" with PRINCIPALAREAOUTRA "Cultura" gives "Cultura"; any
    // other area name is returned as it is.
    q.defineCalculado(area, [](const Registro &r) -> QVariant {
        const QVariant nome = r.valor(QStringLiteral("NOME_1"));
        if (textoValor(nome).toUpper() == QLatin1String("OUTROS"))
            return r.valor(QStringLiteral("PRINCIPALAREAOUTRA"));
        return nome;
    });
    Campo ordem = campoDe({"CampoOrdem", "Ordem", false});
    ordem.tamanho = 120;
    // ordemConsulta picks the value: 2 gives the municipality, 3 the UF acronym, 4 the ordering
    // text of SITUACAO (null when that text is empty), 5 the area name and 8 the classification as
    // text. Any other value gives null.
    q.defineCalculado(ordem, [this](const Registro &r) -> QVariant {
        switch (ordemConsulta) {
        case 2: return r.valor(QStringLiteral("NOMEMUNICIPIO"));
        case 3: return r.valor(QStringLiteral("SIGLA_1"));
        case 4: {
            const QString t = textoSituacaoOrdem(inteiro(r.valor(QStringLiteral("SITUACAO"))));
            return t.isEmpty() ? QVariant() : QVariant(t);
        }
        case 5: return r.valor(QStringLiteral("NOME_1"));
        case 8: return textoValor(r.valor(QStringLiteral("CLASSIFICACAOSOCIEDADE")));
        default: return QVariant();
        }
    });
    // Saves go to Instituicoes keyed by IDINSTITUICAO, using only the stored columns, so joined
    // and calculated fields are never written.
    q.defineAtualizacao(QStringLiteral("Instituicoes"), QStringLiteral("IDINSTITUICAO"), definicoes::colunasInstituicoes());
    // The list holds the columns it shows; an edit (and a form showing them) reads the rest of its row.
    q.defineSobDemanda(definicoes::sqlLinhaInstituicao(), camposInstituicao());

    auto &g = q.ganchos();
    g.antesEditar = [this](DataSet &ds) { auditoria.antes(kInstituicoes, ds); };
    // The registration date set here is set again by novaInstituicao just before the first save.
    g.aoNovoRegistro = [](DataSet &ds) { ds.setValor(QStringLiteral("DATACADASTRAMENTO"), QDateTime::currentDateTime()); };
    g.depoisInserir = [this](DataSet &ds) { novaInstituicao(ds); };
    // Changing SITUACAO stamps the current time into the date column tied to the new situation,
    // but only when there is such a column and the dataset has it as a field.
    g.aoAlterarCampo = [](DataSet &ds, const QString &campo) {
        if (campo != QLatin1String("SITUACAO"))
            return;
        const QString coluna = colunaDataSituacaoInstituicao(inteiro(ds.valor(campo)));
        if (!coluna.isEmpty() && ds.temCampo(coluna))
            ds.setValor(coluna, QDateTime::currentDateTime());
    };
    g.antesGravar = [this](DataSet &ds) { gravandoInstituicao(ds); };
    g.antesExcluir = [this](DataSet &ds) { excluindoInstituicao(ds); };
    g.depoisRolar = [this](DataSet &ds) { rolouInstituicao(ds); };
    // Closing the institution list also closes the PC list, whose parameters come from the current
    // institution.
    g.antesFechar = [this](DataSet &) { qPrestacoes.fecha(); };
}

QVariant DadosInstituicoes::situacaoTexto(const Registro &r) const
{
    // With anoSelecao > 0, the first of this institution's PC rows in qPrestacaoProc with that
    // year is used. Otherwise, or when none matches, the PC named in ULTIMAPRESTACAO is used,
    // found through m_pcPorId. For example, with anoSelecao 2020 and PCs only for 2019, the text
    // comes from the ULTIMAPRESTACAO PC.
    int linhaPC = -1;
    const qint64 id = r.valor(QStringLiteral("IDINSTITUICAO")).toLongLong();
    if (anoSelecao > 0) {
        const auto it = m_pcsPorInstituicao.constFind(id);
        if (it != m_pcsPorInstituicao.constEnd()) {
            for (int l : it.value()) {
                if (inteiro(qPrestacaoProc.valor(l, QStringLiteral("ANO"))) == anoSelecao) {
                    linhaPC = l;
                    break;
                }
            }
        }
    }
    if (linhaPC < 0) {
        const QVariant ultima = r.valor(QStringLiteral("ULTIMAPRESTACAO"));
        if (!ultima.isNull())
            linhaPC = m_pcPorId.value(ultima.toLongLong(), -1);
    }
    if (linhaPC < 0)
        return QStringLiteral("Nenhuma prestação de contas");
    return situacaoPrestacaoTexto(qPrestacaoProc.valor(linhaPC, QStringLiteral("SITUACAO")),
                                  qPrestacaoProc.valor(linhaPC, QStringLiteral("ORDEM")));
}

void DadosInstituicoes::abreInstituicoes()
{
    DataSet &q = qInstituicoes;
    m_umaInstituicao = false;
    try {
        // The PC processing list is reread first so that situation texts reflect current PCs; a
        // database error here is ignored and the list still opens.
        qPrestacaoProc.reabre();
    } catch (const db::Error &) {
    }
    // Without custom SQL the statement is rebuilt: montaSelecao, when set, receives the first
    // lines and returns the whole statement; otherwise every institution is selected. With custom
    // SQL the statement already set is kept.
    if (!sqlPersonalizado) {
        // Scroll reactions are switched off while the list reopens, so rolouInstituicao does not
        // react to intermediate positions.
        eventosRolagem = false;
        q.suspendeExibicao();
        const QStringList inicio = definicoes::inicioSelecaoInstituicoes();
        const QStringList linhas = montaSelecao ? montaSelecao(inicio) : inicio + definicoes::selecaoTodasInstituicoes();
        q.fecha();
        q.setSql(linhas.join(QLatin1Char('\n')));
    } else {
        q.suspendeExibicao();
        q.fecha();
    }
    // The guard resumes the display whenever this scope ends, including when abre throws.
    struct Retoma {
        DataSet &q;
        ~Retoma() { q.retomaExibicao(); }
    } retoma{q};
    q.abre();

    const int n = q.quantidade();
    total = 0;
    textoTotal = QStringLiteral(" ");
    // For example, 3 rows give "3 Instituições Selecionadas".
    textoContagem = n > 0 ? QString::number(n) + QStringLiteral(" Instituições Selecionadas")
                          : QStringLiteral("Nenhuma Instituição Selecionada.");
    // The total is summed only when calculaTotal is set and there are rows. A stop request ends
    // the loop early, and the shown total then covers only the rows read so far.
    if (n > 0 && calculaTotal) {
        Interacao &ui = interacao();
        ui.mostraAguarde();
        ui.textoAguarde(QStringLiteral("Calculado o total. Aguarde..."));
        ui.maximoAguarde(n);
        try {
            const int cValor = q.indiceCampo(QStringLiteral("VALOR"));
            for (int l = 0; l < n; ++l) {
                if (paradaSolicitada())
                    break;
                if (cValor >= 0)
                    total += q.valor(l, cValor).toDouble();
                // Each row advances the progress by 100/n; for example, 4 rows advance it by 25
                // each.
                ui.avanca(100.0 / n);
                ui.processaEventos();
            }
        } catch (const std::exception &) {
            ui.mensagem(QStringLiteral("Erro ao calcular o total."), Interacao::Icone::Erro);
        }
        ui.fechaAguarde();
        // The total is formatted with width 12 and 2 decimals, then trimmed of padding.
        const QString numero = FormataValor(12, 2, total).trimmed();
        // The caption names the current query's title when consultaTestaContas is set, and
        // "Ativos" otherwise.
        textoTotal = consultaTestaContas ? QStringLiteral("Total de ") + tituloConsulta + QStringLiteral(": R$ ") + numero + QStringLiteral("  ")
                                         : QStringLiteral("Total de Ativos: R$ ") + numero + QStringLiteral("  ");
    }
    // eventosRolagem is switched back on only after this move, so when it was switched off above,
    // moving to the first row does not run rolouInstituicao.
    if (n > 0)
        q.primeiro();
    eventosRolagem = true;
}

void DadosInstituicoes::deslocaAlteracao(DataSet &ds)
{
    // The values from before the edit are shifted into the "2" columns before the current login
    // and time are written, so the last two changes are kept. The original values are read, not
    // the current ones.
    ds.setValor(QStringLiteral("USUARIOALTERACAO2"), ds.valorOriginal(QStringLiteral("USUARIOALTERACAO")));
    ds.setValor(QStringLiteral("USUARIOALTERACAO"), loginAtual());
    ds.setValor(QStringLiteral("DATAALTERACAO2"), ds.valorOriginal(QStringLiteral("DATAALTERACAO")));
    ds.setValor(QStringLiteral("DATAALTERACAO"), QDateTime::currentDateTime());
}

void DadosInstituicoes::gravandoInstituicao(DataSet &ds)
{
    // Every column, blobs included, is written by the update statement.
    const QVariant nome = ds.valor(QStringLiteral("NOME"));
    // NOME is upper-cased and trimmed before saving; a null NOME is left null.
    if (!nome.isNull())
        ds.setValor(QStringLiteral("NOME"), nome.toString().toUpper().trimmed());
    // EPUF takes IDUF only when EPUF is empty and IDUF is not. EPMUNICIPIO is filled from
    // IDMUNICIPIO under the same condition, but only inside that branch.
    if (valorVazio(ds.valor(QStringLiteral("EPUF"))) && !valorVazio(ds.valor(QStringLiteral("IDUF")))) {
        ds.setValor(QStringLiteral("EPUF"), ds.valor(QStringLiteral("IDUF")));
        if (valorVazio(ds.valor(QStringLiteral("EPMUNICIPIO"))) && !valorVazio(ds.valor(QStringLiteral("IDMUNICIPIO"))))
            ds.setValor(QStringLiteral("EPMUNICIPIO"), ds.valor(QStringLiteral("IDMUNICIPIO")));
    }
    // A classification or situation that inteiro reads as 0 defaults to 1.
    if (inteiro(ds.valor(QStringLiteral("CLASSIFICACAOSOCIEDADE"))) == 0)
        ds.setValor(QStringLiteral("CLASSIFICACAOSOCIEDADE"), 1);
    if (inteiro(ds.valor(QStringLiteral("SITUACAO"))) == 0)
        ds.setValor(QStringLiteral("SITUACAO"), 1);
    // nomeFundacaoNoFim is applied to NOME (already upper-cased) and to NOMEPC; a field is
    // rewritten only when the result differs.
    for (const char *campo : {"NOME", "NOMEPC"}) {
        const QVariant v = ds.valor(QString::fromLatin1(campo));
        if (v.isNull())
            continue;
        const QString novo = nomeFundacaoNoFim(v.toString());
        if (novo != v.toString())
            ds.setValor(QString::fromLatin1(campo), novo);
    }
    // The audit runs after the normalisation, so it records the values actually saved. The
    // alteration columns are shifted only when editing, not when inserting.
    auditoria.depois(kInstituicoes, ds);
    if (ds.estado() == DataSet::Estado::Editando)
        deslocaAlteracao(ds);
}

void DadosInstituicoes::novaInstituicao(DataSet &ds)
{
    // The new institution is saved at once, so that it has its server id, and
    // then found again in the list of the first saved query and put in editing.
    if (m_criandoInstituicao)
        return;
    m_criandoInstituicao = true;
    struct Fim {
        bool &f;
        ~Fim() { f = false; }
    } fim{m_criandoInstituicao};
    ds.setValor(QStringLiteral("DATACADASTRAMENTO"), QDateTime::currentDateTime());
    ds.grava();
    // The new id is read from the last row of qidInstituicao once it has been reopened after the
    // save.
    qidInstituicao.reabre();
    qidInstituicao.ultimo();
    const QVariant id = qidInstituicao.valor(QStringLiteral("IDINSTITUICAO"));
    qidInstituicao.fecha();
    // ds is closed and reopened either as the single institution or as the whole list of the first
    // saved query.
    ds.fecha();
    if (m_umaInstituicao) {
        abreUmaInstituicao(id);
    } else {
        if (selecionaPrimeiraConsulta)
            selecionaPrimeiraConsulta();
        abreInstituicoes();
    }
    // If the new row is not in the reopened list, it is neither put in editing nor audited as an
    // inclusion.
    if (ds.localiza(QStringLiteral("IDINSTITUICAO"), id)) {
        ds.edita();
        auditoria.inclusao(kInstituicoes, ds);
    }
}

void DadosInstituicoes::excluindoInstituicao(DataSet &ds)
{
    Interacao &ui = interacao();
    // Throwing Cancelado from this before-delete hook stops the deletion; there is one
    // confirmation for the institution and one more when it has PCs.
    if (confirmaExclusoes && !ui.confirma(QStringLiteral("Deseja excluir esta instituição?")))
        throw Cancelado();
    // abrePrestacoes reads the PCs of the current row of qInstituicoes, which is ds, the
    // institution being deleted.
    abrePrestacoes();
    const int n = qPrestacoes.quantidade();
    if (confirmaExclusoes && n > 0 &&
        !ui.confirma(QStringLiteral("Esta instituição já possui prestações cadastradas (") + QString::number(n) +
                     QStringLiteral("). Deseja exclui-la assim mesmo?")))
        throw Cancelado();
    // The PCs go one by one through their own deletion (their content with them),
    // without asking again.
    const bool confirmava = confirmaExclusoes;
    // Switched off so that excluindoPrestacao does not ask again for each PC; restored afterwards.
    confirmaExclusoes = false;
    // The ids are collected first, because each exclui removes a row from the list being walked.
    // Each PC is then found by id and deleted through its own hook, which removes its content.
    std::vector<QVariant> ids;
    for (int l = 0; l < qPrestacoes.quantidade(); ++l)
        ids.push_back(qPrestacoes.valor(l, QStringLiteral("IDPRESTACAO")));
    for (const QVariant &id : ids) {
        try {
            if (qPrestacoes.localiza(QStringLiteral("IDPRESTACAO"), id))
                qPrestacoes.exclui();
        } catch (const std::exception &) {
        }
    }
    confirmaExclusoes = confirmava;
    const QVariant idInstituicao = ds.valor(QStringLiteral("IDINSTITUICAO"));
    try {
        // The resources are deleted directly by statement, and a database error is ignored. If
        // qRecursos is showing this institution, it is reopened so that it no longer lists them.
        m_att.execute(QStringLiteral("DELETE FROM RecursosPublicos WHERE IDINSTITUICAO = :IDINSTITUICAO"),
                      {{QStringLiteral("IDINSTITUICAO"), idInstituicao}});
    } catch (const db::Error &) {
    }
    if (qRecursos.ativo() && valoresIguais(qRecursos.parametro(QStringLiteral("idInstituicao")), idInstituicao)) {
        try {
            qRecursos.reabre();
        } catch (const db::Error &) {
        }
    }
}

void DadosInstituicoes::rolouInstituicao(DataSet &ds)
{
    // Nothing happens while reactions are off or when there is no current row.
    if (!eventosRolagem || ds.linha() < 0)
        return;
    try {
        StatusInstituicao st;
        const QVariant id = ds.valor(QStringLiteral("IDINSTITUICAO"));
        // outraInstituicao is true when the PC list is closed or was opened for a different
        // institution id.
        st.outraInstituicao = !qPrestacoes.ativo() || !valoresIguais(qPrestacoes.parametro(QStringLiteral("idInstituicao")), id);
        // The resources are read only while someone shows them; otherwise the
        // list of another institution is closed (no query while walking).
        if (recursosExibidos)
            abreRecursos();
        else if (qRecursos.ativo() && !valoresIguais(qRecursos.parametro(QStringLiteral("idInstituicao")), id))
            qRecursos.fecha();
        // The foundation texts and colour are filled only when CLASSIFICACAOSOCIEDADE is 1.
        if (inteiro(ds.valor(QStringLiteral("CLASSIFICACAOSOCIEDADE"))) == 1) {
            const SituacaoFundacao s = situacaoFundacao(inteiro(ds.valor(QStringLiteral("SITUACAO"))));
            st.fundacao = true;
            st.painel3 = s.texto;
            st.cor = s.cor;
        }
        st.identificacao = textoValor(ds.valor(QStringLiteral("IDENTIFICACAO")));
        st.nome = textoValor(ds.valor(QStringLiteral("NOME")));
        if (aoRolarInstituicao)
            aoRolarInstituicao(st);
    } catch (const std::exception &) {
        // the reaction to a scroll never stops the scroll
    }
}

}  // namespace kovan
