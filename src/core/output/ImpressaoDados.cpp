// The PC data printout (see ImpressaoDados.h).
#include "output/ImpressaoDados.h"

#include "app/TextoRtf.h"
#include "data/dataset/FormatoCampo.h"
#include "output/TextosImpressao.h"
#include "workspace/DadosTabelas.h"
#include "workspace/DescricaoSecoes.h"
#include "workspace/RegrasOrcamento.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <algorithm>

namespace kovan::impressao {

namespace {

using secoes::CampoSecao;
using secoes::DescricaoSecao;
using secoes::GrupoSecao;
using secoes::Tipo;

// What a part of the document prints besides (or instead of) section descriptions.
enum class Especial { Nenhum, Membros, Demonstrativos, Dipj, Contas, RecursosHumanos, NomeInstituicao };

// One printable part of the document: the name a print-tree node carries in its section, the
// section descriptions it prints and what it adds after them. contas is set only for the parts
// whose special output reads a dataset of accounts.
struct Parte {
    const char *secao;
    const char *classes;   // section descriptions printed in order, "|" separated
    Especial especial;
    const char *contas;    // Contas: the PC's dataset of the accounts
};

// Nodes are matched to parts by section name, so each secao should appear once; within a part the
// classes print left to right, and then the special output follows.
const Parte kPartes[] = {
    {"ppCadastro", "TscfCadastro", Especial::Nenhum, nullptr},
    {"ppEnderecoPrincipalUF", "TscfEnderecoPrincipalUF", Especial::Nenhum, nullptr},
    {"ppOutrosEnderecos", "TscfOutrosEnderecos", Especial::Nenhum, nullptr},
    {"ppInstituicao", "TscfInstituicao|TscfDotacao", Especial::Nenhum, nullptr},
    {"ppQuadroAssociativo", "TscfQuadroAssociativo", Especial::Nenhum, nullptr},
    {"ppIdentificacao", "TscfIdentificacao", Especial::Nenhum, nullptr},
    {"ppEstatutosRegimento", "TscfEstatutosRegimento", Especial::Nenhum, nullptr},
    {"ppFinalidade", "TscfFinalidade", Especial::Nenhum, nullptr},
    {"ppRegistros", "TscfRegistros", Especial::Nenhum, nullptr},
    {"ppRepresentanteLegal", "TscfRepresentanteLegal", Especial::Nenhum, nullptr},
    {"ppInformacoesOrgaos", "TscfInformacoesOrgaos|TscfGovernanca", Especial::Nenhum, nullptr},
    {"ppMembrosOrgaos", "", Especial::Membros, nullptr},
    {"ppPlanoDemonstrativo", "", Especial::Demonstrativos, "qDemonstrativos"},
    {"ppNotasExplicativas", "TscfNotasExplicativas|TscfPorte|TscfTributosImunidade", Especial::Nenhum, nullptr},
    {"ppVariacaoAtivoPermanente", "", Especial::Contas, "qAtivoPermanente"},
    {"ppImoveis", "TscfImoveis", Especial::Nenhum, nullptr},
    {"ppResponsavelDemonstrativos", "TscfResponsavelDemonstrativos", Especial::Nenhum, nullptr},
    {"ppInformacoesBalanco", "TscfInformacoesBalanco", Especial::Nenhum, nullptr},
    {"ppAuditorias", "TscfAuditoria", Especial::Nenhum, nullptr},
    {"ppPareceres", "TscfPareceres", Especial::Nenhum, nullptr},
    {"ppAcoesJudiciais", "TscfAcoesJudiciais", Especial::Nenhum, nullptr},
    {"ppAcoesJudiciais2", "TscfAcoesJudiciais2", Especial::Nenhum, nullptr},
    {"ppPlanoContas", "TscfPlanoContas", Especial::Nenhum, nullptr},
    {"ppEspelhoDIPJ", "", Especial::Dipj, "qDIPJ"},
    {"ppValorAdicionado", "", Especial::Contas, "qValorAdicionado"},
    {"ppFontesRecursos", "", Especial::Contas, "qFontesRecursos"},
    {"ppFinanciamentoAuxilios", "TscfFinanciamentoAuxilios", Especial::Nenhum, nullptr},
    {"ppFinanciamentoSubvencoes", "TscfFinanciamentoSubvencoes", Especial::Nenhum, nullptr},
    {"ppFinanciamentoConvenios", "TscfFinanciamentoConvenios", Especial::Nenhum, nullptr},
    {"ppFinanciamentoContratosGestao", "TscfFinanciamentoContratosGestao", Especial::Nenhum, nullptr},
    {"ppFinanciamentoParcerias", "TscfFinanciamentoParcerias", Especial::Nenhum, nullptr},
    {"ppFinanciamentosContratos", "TscfFinanciamentosContratos", Especial::Nenhum, nullptr},
    {"ppFinanciamentoFomento", "TscfFinanciamentoFomento", Especial::Nenhum, nullptr},
    {"ppFinanciamentoColaboracao", "TscfFinanciamentoColaboracao", Especial::Nenhum, nullptr},
    {"ppFinanciamentoAcordoColaboracao", "TscfFinanciamentoAcordoColaboracao", Especial::Nenhum, nullptr},
    {"ppMantenedores", "TscfMantenedores", Especial::Nenhum, nullptr},
    {"ppDoacoesRecebidas", "TscfDoacoesRecebidas", Especial::Nenhum, nullptr},
    {"ppOrcamento", "TscfOrcamento", Especial::Nenhum, nullptr},
    {"ppAtividadesGestao", "TscfAtividadesGestao", Especial::Nenhum, nullptr},
    {"ppAtividadesLivre", "TscfAtividadesLivre", Especial::Nenhum, nullptr},
    {"ppDoacoes", "TscfDoacoes", Especial::Nenhum, nullptr},
    {"ppRecursosHumanos", "", Especial::RecursosHumanos, nullptr},
    {"ppImportacoes", "TscfImportacoes", Especial::Nenhum, nullptr},
    {"ppExportacoes", "TscfExportacoes", Especial::Nenhum, nullptr},
    {"ppResponsavelPreenchimento", "TscfResponsavelPreenchimento", Especial::Nenhum, nullptr},
    {"ppObservacoes", "TscfObservacoes", Especial::NomeInstituicao, nullptr},
};

// Linear search by exact, case-sensitive name; returns nullptr for a section with no part, and
// such a node prints only its heading.
const Parte *parte(const QString &secao)
{
    for (const Parte &p : kPartes)
        if (secao == QLatin1String(p.secao))
            return &p;
    return nullptr;
}

// Rows of one body table before a new one starts: long tables lay out faster in pieces.
constexpr int kLinhasPorTabela = 80;

// Dates print as day/month/year; a date-time keeps only its date; a null value gives an empty
// string and any other type its plain text.
QString textoData(const QVariant &v)
{
    if (v.isNull())
        return QString();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    return v.toString();
}

// A null or all-blank value prints nothing rather than a zero; anything else is read as a double
// and formatted with the "0.00," pattern.
QString textoValorMonetario(const QVariant &v)
{
    if (v.isNull() || v.toString().trimmed().isEmpty())
        return QString();
    return formataNumero(v.toDouble(), QStringLiteral("0.00,"));
}

// Builds the HTML body in one forward pass: headings, paragraphs for fields and records, and
// tables for accounts are appended to m_html in call order. Some output is held back: the open
// table until fechaTabela, a group's title until its first line, and a record's fields until
// fechaRegistro.
class Montador {
public:
    // Only active, non-empty single-row datasets join m_unicos, in this order; valorUnico takes
    // the first of them that has the column.
    Montador(DadosTabelas &d, const ContextoImpressao &ctx) : m_d(d), m_ctx(ctx)
    {
        for (const char *n : {"qDadosCadastrais", "qOutrosDados", "qOutrosDados2", "qDadosBalanco"})
            if (DataSet *ds = m_d.dataSet(QString::fromLatin1(n)); ds && ds->ativo() && !ds->vazio())
                m_unicos << ds;
        m_ano = d.selecao().ano;
        // A database error only logs a warning: what was read stays in the maps, and unknown state
        // or municipality codes then print as the raw code.
        try {
            for (const db::Row &r : d.attachment().query(QStringLiteral("SELECT IdUF, Sigla FROM UF")))
                m_siglas.insert(r.value(QStringLiteral("IDUF")).toString().trimmed(),
                                r.value(QStringLiteral("SIGLA")).toString().trimmed());
            for (const db::Row &r :
                 d.attachment().query(QStringLiteral("SELECT IdMunicipio, NomeMunicipio FROM Municipios")))
                m_municipios.insert(r.value(QStringLiteral("IDMUNICIPIO")).toString().trimmed(),
                                    r.value(QStringLiteral("NOMEMUNICIPIO")).toString().trimmed());
        } catch (const db::Error &e) {
            qWarning("Impressão de dados: não foi possível ler estados e municípios: %s", qPrintable(e.message()));
        }
    }

    // Closes the open table first, so the last table's rows are flushed; call this after the last
    // part.
    QString html() { fechaTabela(); return m_html; }

    // Discards any pending group title and clears m_ultimaLinha, so a later field with mesmaLinha
    // cannot join this heading. Level 1 or less prints at 12pt, level 2 at 11pt, deeper levels at
    // 10pt.
    void titulo(int nivel, const QString &texto)
    {
        fechaTabela();
        m_pendente.clear();
        m_ultimaLinha = false;
        const int pontos = nivel <= 1 ? 12 : (nivel == 2 ? 11 : 10);
        m_html += QStringLiteral("<p style='font-size:%1pt; font-weight:bold; margin-top:8px'>").arg(pontos) +
                  texto.toHtmlEscaped() + QStringLiteral("</p>");
    }

    // Section classes with no description are skipped silently; the special output always comes
    // after all of the part's descriptions.
    void parteDoc(const Parte &p)
    {
        for (const QString &classe : QString::fromLatin1(p.classes).split(QLatin1Char('|'), Qt::SkipEmptyParts))
            if (const DescricaoSecao *d = secoes::descricao(classe))
                secao(*d);
        switch (p.especial) {
        case Especial::Nenhum: break;
        case Especial::Membros: membros(); break;
        case Especial::Demonstrativos: contas(QString::fromLatin1(p.contas), &tituloGrupoContas); break;
        case Especial::Dipj: contas(QString::fromLatin1(p.contas), &tituloGrupoDipj); break;
        case Especial::Contas: contas(QString::fromLatin1(p.contas), nullptr); break;
        case Especial::RecursosHumanos: recursosHumanos(); break;
        case Especial::NomeInstituicao:
            linha(QStringLiteral("Instituição"), m_d.selecao().nomeInstituicao);
            break;
        }
    }

private:
    // --- the body: paragraphs for fields and records (they lay out far faster
    // than table cells), tables for the accounts
    static QString html(const QString &t) { return t.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")); }
    // The label is trimmed, and a colon is added only when the label does not already end in ':',
    // '?' or '/'. For example, "Nome" and "X" give "Nome: <b>X</b>", while "Possui sede?" gives
    // "Possui sede? <b>X</b>". Both sides are escaped, and newlines become <br>.
    static QString par(const QString &rotulo, const QString &valor)
    {
        const QString r = rotulo.trimmed();
        const bool fecha = r.endsWith(QLatin1Char(':')) || r.endsWith(QLatin1Char('?')) || r.endsWith(QLatin1Char('/'));
        return html(r) + (fecha ? QStringLiteral(" <b>") : QStringLiteral(": <b>")) + html(valor) + QStringLiteral("</b>");
    }
    // Flushes the previous table, then prints any pending group title so that it lands above the
    // new table.
    void abreTabela(const std::vector<ColunaRelatorio> &colunas)
    {
        fechaTabela();
        emitePendente();
        m_tabela = TabelaRelatorio();
        m_tabela.colunas = colunas;
        m_aberta = true;
    }
    // A table that got no rows leaves nothing in the HTML; the table is reset in either case.
    void fechaTabela()
    {
        if (m_aberta && !m_tabela.linhas.empty())
            m_html += htmlTabela(m_tabela);
        m_aberta = false;
        m_tabela = TabelaRelatorio();
    }
    // Rows go into m_tabela, so a table must already be open; abreTabela is called by contas
    // before any row.
    void adiciona(LinhaRelatorio l)
    {
        // The 81st row starts a new table. The columns are copied first because abreTabela resets
        // m_tabela, which would otherwise empty the list it is given.
        if (int(m_tabela.linhas.size()) >= kLinhasPorTabela) {
            const auto colunas = m_tabela.colunas;
            abreTabela(colunas);
        }
        m_tabela.linhas.push_back(std::move(l));
    }
    // A group's title waits for the group's first line: a group with nothing to print has no title.
    void grupoPendente(const QString &titulo) { m_pendente = titulo; }
    // Clears m_pendente before calling grupo because grupo itself calls emitePendente; without
    // this the title would recurse.
    void emitePendente()
    {
        if (m_pendente.isEmpty())
            return;
        const QString t = m_pendente;
        m_pendente.clear();
        grupo(t);
    }
    // Resets m_ultimaLinha; linha sets it again after a field's paragraph, so only a field
    // paragraph can be extended by a following mesmaLinha field.
    void paragrafo(const QString &conteudoHtml)
    {
        fechaTabela();
        emitePendente();
        m_ultimaLinha = false;
        m_html += QStringLiteral("<p style='margin-top:0; margin-bottom:1px'>") + conteudoHtml + QStringLiteral("</p>");
    }
    // mesmaLinha: on the line of the field printed just before.
    void linha(const QString &rotulo, const QString &valor, bool mesmaLinha = false)
    {
        // Inside a record, fields are only collected; fechaRegistro prints them together.
        if (m_registro) {
            m_partesRegistro << par(rotulo, valor);
        } else if (mesmaLinha && m_ultimaLinha && m_html.endsWith(QLatin1String("</p>"))) {
            // Removes the closing "</p>" (4 characters) so the field is appended inside the
            // previous field's paragraph.
            m_html.chop(4);
            m_html += QStringLiteral("&nbsp;&nbsp;&nbsp; ") + par(rotulo, valor) + QStringLiteral("</p>");
        } else {
            paragrafo(par(rotulo, valor));
            m_ultimaLinha = true;
        }
    }
    // The fields of one record of a list go to one paragraph.
    void abreRegistro() { m_registro = true; m_partesRegistro.clear(); }
    // Prints the paragraph even when no field was collected, leaving only the italic title; the
    // fields are joined with "; ".
    void fechaRegistro(const QString &titulo)
    {
        m_registro = false;
        paragrafo(QStringLiteral("<i>") + html(titulo) + QStringLiteral("</i> ") +
                  m_partesRegistro.join(QStringLiteral("; ")));
    }
    // Default background for section groups; lists pass a lighter one.
    void grupo(const QString &titulo, const QString &fundo = QStringLiteral("#e8e8e8"))
    {
        fechaTabela();
        emitePendente();
        m_ultimaLinha = false;
        m_html += QStringLiteral("<p style='margin-top:4px; margin-bottom:1px; font-weight:bold; background-color:%1'>")
                      .arg(fundo) +
                  html(titulo) + QStringLiteral("</p>");
    }

    // --- reading values
    DataSet *dataSetDe(const DescricaoSecao &d)
    {
        // Lookup order: the description's explicit dataset, then its table name
        // (case-insensitive), then its class.
        if (!d.conjunto.isEmpty())
            return m_d.dataSet(d.conjunto);
        static const QHash<QString, QString> porTabela = {{"DADOSCADASTRAIS", "qDadosCadastrais"},
                                                         {"DADOSOUTROS", "qOutrosDados"},
                                                         {"DADOSOUTROS2", "qOutrosDados2"},
                                                         {"DADOSBALANCO", "qDadosBalanco"}};
        if (!d.tabela.isEmpty())
            return m_d.dataSet(porTabela.value(d.tabela.toUpper()));
        static const QHash<QString, QString> porClasse = {{"TscfOutrosEnderecos", "qOutrosEnderecos"},
                                                         {"TscfAtividadesLivre", "qOutrosDados"}};
        return m_d.dataSet(porClasse.value(d.classe));
    }

    // The rules the budget section names: where the application of resources is asked.
    bool nomeada(const QString &nome)
    {
        // The state of each row of qOutrosEnderecos is passed together with the headquarters
        // state, the foreign-address value and the state's id. This is recomputed on every call.
        QStringList ufs;
        if (DataSet *e = m_d.dataSet(QStringLiteral("qOutrosEnderecos")); e && e->ativo())
            for (int i = 0; i < e->quantidade(); ++i)
                ufs << e->valor(i, QStringLiteral("UF")).toString();
        const AplicacaoRecursos a = aplicacaoRecursos(valorUnico(QStringLiteral("SEDEUF")).toString(),
                                                      valorUnico(QStringLiteral("OUTROSENDERECOSPAIS")), ufs,
                                                      m_ctx.idUFEstado);
        // True unless the rules say the question does not apply.
        if (nome == QLatin1String("aplicacaoRecursos"))
            return a != AplicacaoRecursos::NaoSeAplica;
        // True only when aplicacaoRecursos gives NoEstado.
        if (nome == QLatin1String("sedeForaDoEstado"))
            return a == AplicacaoRecursos::NoEstado;
        return false;
    }

    // Column names must already be uppercase here: leitor uppercases them, and nomeada passes
    // uppercase literals. Returns a null QVariant when no single-row dataset has the column.
    QVariant valorUnico(const QString &coluna) const
    {
        for (DataSet *u : m_unicos)
            if (u->temCampo(coluna))
                return u->valor(0, coluna);
        return QVariant();
    }

    // The returned reader captures this and ds, so it must not outlive the Montador or the
    // dataset.
    secoes::LeitorValor leitor(DataSet *ds, int linha)
    {
        return [this, ds, linha](const QString &coluna) -> QVariant {
            // Reserved names come first: "@UF" and "@IDUF" give the state of the printout, and
            // "?name" gives the boolean of a named rule from nomeada.
            if (coluna == QLatin1String("@UF"))
                return m_ctx.siglaEstado;
            if (coluna == QLatin1String("@IDUF"))
                return m_ctx.idUFEstado;
            if (coluna.startsWith(QLatin1Char('?')))
                return nomeada(coluna.mid(1));
            // The column is read from the given row when it exists there; otherwise it falls back
            // to the single-row datasets. For example, leitor(ds, 2)("nome") reads NOME of row 2
            // of ds, or else NOME of the first single-row dataset that has it.
            const QString c = coluna.toUpper();
            if (ds && ds->ativo() && linha >= 0 && linha < ds->quantidade() && ds->temCampo(c))
                return ds->valor(linha, c);
            return valorUnico(c);
        };
    }

    QString texto(const CampoSecao &c, const secoes::LeitorValor &ler)
    {
        const QVariant v = ler(c.coluna);
        // The main area prints its description when there is one, and its code otherwise.
        if (c.coluna == QLatin1String("PRINCIPALAREAATUACAO")) {
            const QString area = ler(QStringLiteral("DESCRICAOAREAATUACAO")).toString().trimmed();
            return area.isEmpty() ? textoCodigo(v) : area;
        }
        // A computed text for the column takes precedence over every type rule below.
        if (const auto t = textoCalculado(c.coluna, v, ler))
            return *t;
        switch (c.tipo) {
        case Tipo::SimNao:
        case Tipo::Codigos:
        case Tipo::Opcoes: {
            // Codes without an entry in the field's list print as the raw code.
            const QString k = textoCodigo(v);
            for (const secoes::Codigo &x : c.codigos)
                if (x.valor == k)
                    return x.texto;
            return k;
        }
        // Only the code "1" prints "Sim"; every other value, null included, prints "Não".
        case Tipo::Marca: return textoCodigo(v) == QLatin1String("1") ? QStringLiteral("Sim") : QStringLiteral("Não");
        case Tipo::Data: return textoData(v);
        case Tipo::Valor: return textoValorMonetario(v);
        case Tipo::Inteiro: return textoCodigo(v);
        // Uses the maps loaded in the constructor, falling back to the code itself.
        case Tipo::Estado: return m_siglas.value(textoCodigo(v), textoCodigo(v));
        case Tipo::Municipio: return m_municipios.value(textoCodigo(v), textoCodigo(v));
        case Tipo::TextoFormatado: {
            const QByteArray b = v.toByteArray();
            // Converts only values whose trimmed bytes begin with an RTF header; other values
            // print as plain text.
            return b.trimmed().startsWith("{\\rtf") ? TextoDeRtf(b) : v.toString();
        }
        default: return textoValor(v);
        }
    }

    // --- a section description
    void campos(const QList<CampoSecao> &lista, const secoes::LeitorValor &lerSecao, QSet<QString> &impressas,
                bool isenta = false)
    {
        // The set impressas is shared across the calls for one section or one record, so a column
        // printed in one group is not printed again in a later one.
        for (const CampoSecao &c : lista) {
            // A field read from another of the PC's datasets reads its row there.
            DataSet *fonte = c.fonte.isEmpty() || c.tipo == Tipo::Lista ? nullptr : m_d.dataSet(c.fonte);
            // When the field's own dataset is missing or inactive, the field reads through the
            // section's reader instead.
            const secoes::LeitorValor ler = fonte && fonte->ativo() ? leitor(fonte, 0) : lerSecao;
            switch (c.tipo) {
            case Tipo::Documento:
            case Tipo::Aviso:
            case Tipo::Ajuda:
            case Tipo::Extrato: continue;
            // List fields bypass the impressas check and the visibility rules.
            case Tipo::Lista: listaCampo(c, ler); continue;
            default: break;
            }
            if (impressas.contains(c.coluna))
                continue;
            // An import whose tax is -1 is exempt: the tax prints "Isenta".
            if (isenta && c.coluna == QLatin1String("IMPOSTO") && ler(c.coluna).toString().trimmed() == QLatin1String("-1")) {
                // The column is marked as printed only once it actually prints. A field hidden by
                // its rules leaves the column free for a later group.
                impressas.insert(c.coluna);
                linha(c.rotulo, QStringLiteral("Isenta"));
                continue;
            }
            // The classification prints whatever the law type says.
            const bool sempre = c.coluna == QLatin1String("CLASSIFICACAOSOCIEDADE");
            // A field prints only when both its visible rule and its enabled rule hold for the
            // year.
            if (!sempre && (!secoes::vale(c.visivel, ler, m_ano) || !secoes::vale(c.habilitado, ler, m_ano)))
                continue;
            impressas.insert(c.coluna);
            QString rotulo = secoes::rotuloAtual(c, ler, m_ano, m_ctx.siglaEstado);
            if (c.coluna == QLatin1String("PAGINAINTERNET"))
                rotulo = QStringLiteral("página: http://");
            linha(rotulo, texto(c, ler), c.mesmaLinha);
        }
    }

    // A list inside a section (founders, areas, other registrations).
    void listaCampo(const CampoSecao &c, const secoes::LeitorValor &ler)
    {
        // Columns are given in extra as "COLUMN=Label|..."; only the names before '=' are used,
        // uppercased.
        QString fonte = c.fonte;
        QString colunas = c.extra;
        if (fonte == QLatin1String("qContasAreasSecao")) {
            fonte = QStringLiteral("qContasAreas");
            colunas = QStringLiteral("NOME=Área");
        }
        // Other registrations are listed only when OUTROSREG is "1" or "3".
        if (fonte == QLatin1String("qRegistros")) {
            const QString outros = textoCodigo(ler(QStringLiteral("OUTROSREG")));
            if (outros != QLatin1String("1") && outros != QLatin1String("3"))
                return;
        }
        DataSet *ds = m_d.dataSet(fonte);
        // An empty or unavailable list prints nothing, not even its heading.
        if (!ds || !ds->ativo() || ds->vazio())
            return;
        QStringList nomes;
        for (const QString &par : colunas.split(QLatin1Char('|'), Qt::SkipEmptyParts))
            nomes << par.section(QLatin1Char('='), 0, 0).trimmed().toUpper();
        grupo(c.rotulo, QStringLiteral("#f4f4f4"));
        // Rows are numbered from 1, and their values are joined with " - ". Columns the dataset
        // lacks are skipped, so with "NOME=Área" the first row prints as "1. " followed by that
        // row's NOME.
        for (int i = 0; i < ds->quantidade(); ++i) {
            QStringList partes;
            for (const QString &n : nomes)
                if (ds->temCampo(n))
                    partes << textoValor(ds->valor(i, n)).trimmed();
            paragrafo(QString::number(i + 1) + QStringLiteral(". ") + html(partes.join(QStringLiteral(" - "))));
        }
    }

    // The first field in any group whose governa equals this group's title decides: the group
    // shows only when that field's code is "1". A group that no field governs always shows.
    bool detalheVisivel(const DescricaoSecao &d, const GrupoSecao &g, const secoes::LeitorValor &ler)
    {
        for (const GrupoSecao &o : d.grupos)
            for (const CampoSecao &c : o.campos)
                if (c.governa == g.titulo)
                    return textoCodigo(ler(c.coluna)) == QLatin1String("1");
        return true;
    }

    // Non-list groups read row 0 of the section's dataset. In a list section the kGrupoDetalhe
    // group is set aside and used for each row instead.
    void secao(const DescricaoSecao &d)
    {
        DataSet *ds = dataSetDe(d);
        const auto ler = leitor(ds, 0);
        QSet<QString> impressas;
        const bool ehLista = d.lista.existe();
        const GrupoSecao *detalhe = nullptr;
        for (const GrupoSecao &g : d.grupos) {
            if (ehLista && g.titulo == secoes::kGrupoDetalhe) {
                detalhe = &g;
                continue;
            }
            if (!secoes::vale(g.visivel, ler, m_ano) || (g.detalhe && !detalheVisivel(d, g, ler)))
                continue;
            // The title prints only if some field of the group prints; clearing m_pendente
            // afterwards keeps an empty group's title from appearing above later output.
            grupoPendente(g.titulo.trimmed());
            campos(g.campos, ler, impressas);
            m_pendente.clear();
        }
        // Sections without a list, or without a usable dataset, stop after their groups.
        if (!ehLista || !ds || !ds->ativo())
            return;
        const QList<CampoSecao> &porLinha = detalhe ? detalhe->campos : d.lista.grade;
        // Each row is one record with a fresh set of printed columns, titled for example "Title -
        // registro 2 de 5:".
        for (int i = 0; i < ds->quantidade(); ++i) {
            QSet<QString> daLinha;
            abreRegistro();
            campos(porLinha, leitor(ds, i), daLinha, d.lista.regraIsenta);
            fechaRegistro(QStringLiteral("%1 - registro %2 de %3:").arg(d.titulo).arg(i + 1).arg(ds->quantidade()));
        }
    }

    // --- the special parts
    void membros()
    {
        // Each member gets a heading with the name and then one record paragraph per group of its
        // description.
        DataSet *ds = m_d.dataSet(QStringLiteral("qDadosMembros"));
        if (!ds || !ds->ativo())
            return;
        for (int i = 0; i < ds->quantidade(); ++i) {
            // ESTADO "X" selects the description for members resident abroad.
            const bool exterior = ds->valor(i, QStringLiteral("ESTADO")).toString().trimmed() == QLatin1String("X");
            const DescricaoSecao &d = exterior ? secoes::membroEstrangeiro() : secoes::membroResidente();
            grupo(textoValor(ds->valor(i, QStringLiteral("NOME"))).trimmed() +
                  (exterior ? QStringLiteral(" (residente no exterior)") : QString()));
            const auto ler = leitor(ds, i);
            // Shared by all of one member's groups, so each column prints at most once per member.
            QSet<QString> impressas;
            for (const GrupoSecao &g : d.grupos) {
                abreRegistro();
                campos(g.campos, ler, impressas);
                fechaRegistro(g.titulo.trimmed().isEmpty() ? QString() : g.titulo.trimmed() + QLatin1Char(':'));
            }
        }
    }

    // The table has a 75-width account column and a right-aligned 25-width value column. When
    // tituloGrupo is given, a shaded bold header row is added each time the first two characters
    // of IDCONTA change and the title for them is non-empty. For example, codes 0101, 0102 and
    // 0201 get headers before 0101 and before 0201.
    void contas(const QString &nome, QString (*tituloGrupo)(const QString &))
    {
        DataSet *ds = m_d.dataSet(nome);
        if (!ds || !ds->ativo())
            return;
        fechaTabela();
        const std::vector<ColunaRelatorio> colunas = {{QStringLiteral("Conta"), 75},
                                                      {QStringLiteral("Valor (R$)"), 25, Qt::AlignRight}};
        abreTabela(colunas);
        QString anterior;
        for (int i = 0; i < ds->quantidade(); ++i) {
            const QString codigo = ds->valor(i, QStringLiteral("IDCONTA")).toString().trimmed();
            if (tituloGrupo && codigo.left(2) != anterior) {
                anterior = codigo.left(2);
                const QString t = tituloGrupo(anterior);
                if (!t.isEmpty()) {
                    LinhaRelatorio g;
                    g.celulas = {t};
                    g.grupo = true;
                    g.negrito = true;
                    g.fundo = QStringLiteral("#e8e8e8");
                    adiciona(std::move(g));
                }
            }
            // MULTIPLICADOR is clamped to 0..4 so it always indexes recuos. Rows at level 4 are
            // the only ones not in bold.
            const int multiplicador = std::clamp(ds->valor(i, QStringLiteral("MULTIPLICADOR")).toInt(), 0, 4);
            // 0.1, 0.2, 0.3, 0.4 and 0.6 inch, in steps of 6 points.
            static const int recuos[] = {1, 2, 4, 5, 7};
            LinhaRelatorio l;
            l.celulas = {textoValor(ds->valor(i, QStringLiteral("NOMECONTA"))).trimmed(),
                         textoValorMonetario(ds->valor(i, QStringLiteral("VALOR")))};
            l.recuo = recuos[multiplicador];
            l.negrito = multiplicador != 4;
            adiciona(std::move(l));
        }
        // Flushes the last rows, so the next part starts after the table.
        fechaTabela();
    }

    void recursosHumanos()
    {
        DataSet *ds = m_d.dataSet(QStringLiteral("qRecursosHumanos"));
        if (!ds || !ds->ativo())
            return;
        // In question order, whatever order the rows came in.
        std::vector<int> ordem(size_t(ds->quantidade()));
        for (int i = 0; i < ds->quantidade(); ++i)
            ordem[size_t(i)] = i;
        // Sorting indexes keeps the dataset untouched; stable_sort keeps rows with the same
        // IDQUESTAO in their dataset order.
        std::stable_sort(ordem.begin(), ordem.end(), [ds](int a, int b) {
            return ds->valor(a, QStringLiteral("IDQUESTAO")).toInt() < ds->valor(b, QStringLiteral("IDQUESTAO")).toInt();
        });
        for (int i : ordem) {
            auto campo = [ds, i](const char *c) { return ds->valor(i, QString::fromLatin1(c)); };
            const QString textoQuestao = textoValor(campo("TEXTO")).trimmed();
            // A row whose TITULO is "T" is a heading only and has no answer.
            if (campo("TITULO").toString().trimmed() == QLatin1String("T")) {
                grupo(textoQuestao);
                continue;
            }
            const QString resposta = textoCodigo(campo("VALORLOGICO"));
            // VALORLOGICO "1" is yes and "2" is no; anything else prints "Não informado".
            const QString sn = resposta == QLatin1String("1")   ? QStringLiteral("Sim")
                               : resposta == QLatin1String("2") ? QStringLiteral("Não")
                                                                : QStringLiteral("Não informado");
            paragrafo(html(textoQuestao + QStringLiteral("  ") + sn));
            // A "no" answer skips the follow-up questions. Each follow-up prints, indented, only
            // when its RESPOSTA flag is "T", with its value formatted as a monetary amount.
            if (resposta == QLatin1String("2"))
                continue;
            if (campo("RESPOSTA1").toString().trimmed() == QLatin1String("T"))
                paragrafo(QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;") +
                          par(textoValor(campo("PERGUNTA1")).trimmed(), textoValorMonetario(campo("VALORPERCENTUAL"))));
            if (campo("RESPOSTA2").toString().trimmed() == QLatin1String("T"))
                paragrafo(QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;") +
                          par(textoValor(campo("PERGUNTA2")).trimmed(), textoValorMonetario(campo("VALORDINHEIRO"))));
        }
    }

    DadosTabelas &m_d;
    const ContextoImpressao &m_ctx;
    // Searched in order by valorUnico; filled once in the constructor.
    QList<DataSet *> m_unicos;
    QHash<QString, QString> m_siglas, m_municipios;
    int m_ano = 0;
    QString m_html;
    TabelaRelatorio m_tabela;
    // m_aberta: a table has been opened and its rows have not yet been flushed.
    bool m_aberta = false;
    // m_registro: while true, linha collects fields for fechaRegistro instead of printing them.
    bool m_registro = false;
    QStringList m_partesRegistro;
    // m_pendente: a group title waiting for the group's first printed line.
    QString m_pendente;
    bool m_ultimaLinha = false;  // the body ends with a field's paragraph
};

}  // namespace

// The header starts as ctx.cabecalho, with its title and subtitles replaced; the footer is the
// institution's name, and the default font is 8.
DocumentoRelatorio documentoImpressao(DadosTabelas &dados, const ArvoreImpressao &arvore, const ContextoImpressao &ctx)
{
    DocumentoRelatorio doc;
    doc.titulo = QStringLiteral("Dados para Conferência");
    doc.assunto = QStringLiteral("Prestação de Contas");
    doc.autor = QStringLiteral("Kovan");
    doc.papel = PapelRelatorio::A4;
    doc.cabecalho = ctx.cabecalho;
    doc.cabecalho.titulo = kTituloImpressao;
    doc.cabecalho.subtitulos = {QStringLiteral("Ano-base: ") + QString::number(dados.selecao().ano)};
    doc.rodape = dados.selecao().nomeInstituicao;
    doc.fontePadrao = 8;

    Montador m(dados, ctx);
    // Nodes are visited in index order. Nodes with estado 0 and root nodes (pai < 0) are skipped;
    // every other node prints its code and caption as a heading, plus its part when its section
    // has one.
    for (int i = 0; i < arvore.quantidade(); ++i) {
        const NoImpressao &n = arvore.no(i);
        if (n.estado == 0 || n.pai < 0)
            continue;
        m.titulo(n.nivel, n.codigo + QLatin1Char(' ') + n.legenda);
        if (const Parte *p = parte(n.secao))
            m.parteDoc(*p);
    }
    doc.corpoHtml = m.html();
    return doc;
}

}  // namespace kovan::impressao
