// Form builder of the sections described as data: its rows, what it shows
// and its rules (the controls are made in FormularioSecaoMonta.cpp).
#include "workspace/secoes/FormularioSecao.h"

#include "app/Configuracao.h"
#include "app/TextoRtf.h"
#include "app/Valores.h"
#include "data/DadosPlanos.h"
#include "widgets/DocumentoEdit.h"
#include "widgets/PainelExtrato.h"
#include "widgets/Servicos.h"
#include "widgets/VisualizadorDocumento.h"
#include "workspace/DadosTabelas.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace kovan::ws {

using namespace secoes;

// Linear search over the field's codes. The first code whose value matches wins, so a duplicated
// value yields the text of its first entry.
QString textoDoCodigo(const CampoSecao &c, const QString &valor)
{
    for (const Codigo &k : c.codigos)
        if (k.valor == valor)
            return k.texto;
    return QString();
}

QString codigoDe(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return QString();
    // A double is rounded to the nearest integer before conversion. For example, 1.0 gives "1" and
    // 2.6 gives "3", so numeric columns compare equal to the text codes held by combos and radio
    // buttons.
    if (v.typeId() == QMetaType::Double)
        return QString::number(qRound64(v.toDouble()));
    return v.toString().trimmed();
}

namespace {

// Formats a stored value for a line edit according to the field type. A null or invalid value
// gives empty text, and so does a date that does not convert.
QString textoValor(const QVariant &v, Tipo t)
{
    if (v.isNull() || !v.isValid())
        return QString();
    switch (t) {
    case Tipo::Data: {
        const QDate d = v.toDate();
        return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    }
    // Money goes through FormataValor with two decimals, and the surrounding blanks are trimmed
    // off.
    case Tipo::Valor: return FormataValor(0, 2, v.toDouble()).trimmed();
    case Tipo::Inteiro: return QString::number(v.toLongLong());
    case Tipo::Maiusculas: return v.toString().toUpper();
    case Tipo::Minusculas: return v.toString().toLower();
    default: return v.toString();
    }
}

}  // namespace

QString FormularioSecao::textoValorMonetario(double v) { return FormataValor(0, 2, v).trimmed(); }

// A description that names a shared dataset uses the open PC's dataset of that name, or null when
// no tables are loaded. Otherwise the section owns a dataset built from the description's SQL;
// with no tables that dataset is never made.
FormularioSecao::FormularioSecao(const DescricaoSecao &d, QWidget *parent) : TCustomKovanChildForm(parent), m_desc(d)
{
    setObjectName(d.classe);
    lbCaption->setText(d.titulo);
    DadosTabelas *dt = dadosTabelas();
    if (!d.conjunto.isEmpty()) {
        setMainDataSet(dt ? dt->dataSet(d.conjunto) : nullptr);
    } else if (dt) {
        m_proprio = std::make_unique<DataSet>(d.classe, &dt->attachment());
        m_proprio->setSql(d.sql());
        setMainDataSet(m_proprio.get());
    }
    // Each query is registered under its name. A later definition with the same name replaces the
    // earlier dataset.
    for (const ConsultaSecao &q : d.consultas)
        defineConsulta(q.nome, q.sql);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_area = new QWidget;
    m_scroll->setWidget(m_area);
    corpo()->addWidget(m_scroll, 1);
    // monta builds every group and control into m_area and fills m_ligacoes and m_grupos. Values
    // are loaded later by preenche.
    monta();
}

FormularioSecao::~FormularioSecao()
{
    // The controls (bound to the section's own datasets) go before the datasets.
    delete m_scroll;
    soltaConjuntos();
}

// Does nothing when no tables are loaded. conjunto then falls back to the shared dataset of that
// name.
void FormularioSecao::defineConsulta(const QString &nome, const QString &sql)
{
    DadosTabelas *dt = dadosTabelas();
    if (!dt)
        return;
    auto ds = std::make_unique<DataSet>(nome, &dt->attachment());
    ds->setSql(sql);
    observaEstado(ds.get());
    // Assignment through operator[] destroys any existing query of the same name before storing
    // the new one.
    m_consultas[nome] = std::move(ds);
}

// The section's own queries take precedence over a shared dataset with the same name.
DataSet *FormularioSecao::conjunto(const QString &nome) const
{
    auto it = m_consultas.find(nome);
    if (it != m_consultas.end())
        return it->second.get();
    DadosTabelas *dt = dadosTabelas();
    return dt ? dt->dataSet(nome) : nullptr;
}

// Returns 0 when no tables are loaded. This year is passed to every rule evaluation.
int FormularioSecao::anoPc() const
{
    DadosTabelas *dt = dadosTabelas();
    return dt ? dt->selecao().ano : 0;
}

// Returns the first binding in layout order. controles returns all of them, for a column that
// appears in several places.
QWidget *FormularioSecao::controle(const QString &coluna) const
{
    for (const Ligacao &l : m_ligacoes)
        if (l.campo.coluna == coluna)
            return l.controle;
    return nullptr;
}

QList<QWidget *> FormularioSecao::controles(const QString &coluna) const
{
    QList<QWidget *> r;
    for (const Ligacao &l : m_ligacoes)
        if (l.campo.coluna == coluna)
            r << l.controle;
    return r;
}

// Group titles are matched exactly. An untitled group's frame is a plain QWidget, so qobject_cast
// gives nullptr for it.
QGroupBox *FormularioSecao::grupo(const QString &titulo) const
{
    for (const auto &g : m_grupos)
        if (g.first.titulo == titulo)
            return qobject_cast<QGroupBox *>(g.second);
    return nullptr;
}

QList<Codigo> FormularioSecao::codigosDe(const CampoSecao &c) { return c.codigos; }

// Relies on m_area's layout being monta's QVBoxLayout ending in a stretch. With groups A and B
// plus the stretch, esticar 0 inserts at index 2, before the stretch. esticar 1 removes the
// stretch and appends the widget, which then absorbs the spare height. Any later call inserts
// before that widget, because the last item is no longer a spacer.
void FormularioSecao::adicionaAoFim(QWidget *w, int esticar)
{
    auto *v = static_cast<QVBoxLayout *>(m_area->layout());
    // Before the closing stretch; a widget that stretches takes its place.
    if (esticar > 0 && v->count() > 0 && v->itemAt(v->count() - 1)->spacerItem()) {
        delete v->takeAt(v->count() - 1);
        v->addWidget(w, esticar);
        return;
    }
    v->insertWidget(v->count() - 1, w, esticar);
}

// Returns false for every name unless a subclass overrides it.
bool FormularioSecao::valorNomeado(const QString &) const { return false; }

void FormularioSecao::ajudaClicada(const QString &topico)
{
    // There is no help file: the filling manual in the home folder stands in for its topics.
    const QString manual = QDir(configuracoes().DatabasePath).filePath(QStringLiteral("Preenchimento.pdf"));
    // The topic is kept in the ultimoTopicoAjuda property even when the manual is missing, in
    // which case nothing opens.
    setProperty("ultimoTopicoAjuda", topico);
    if (QFileInfo::exists(manual))
        gui::abreExterno(QUrl::fromLocalFile(manual));
}

// Only a visible control counts, and only when its label is a QLabel. For a column bound several
// times, the first visible binding's text is returned.
QString FormularioSecao::rotuloMostrado(const QString &coluna) const
{
    for (const Ligacao &l : m_ligacoes)
        if (l.campo.coluna == coluna && !l.controle->isHidden())
            if (auto *r = qobject_cast<QLabel *>(l.rotulo))
                return r->text();
    return QString();
}

// The field's fonte picks the dataset, and an empty fonte means the main one. An invalid QVariant
// comes back for a closed or empty dataset, a field without a column, or a column the dataset
// lacks.
QVariant FormularioSecao::valorArmazenado(const CampoSecao &c) const
{
    DataSet *ds = c.fonte.isEmpty() ? mainDataSet() : conjunto(c.fonte);
    if (!ds || !ds->ativo() || ds->vazio() || c.coluna.isEmpty() || !ds->temCampo(c.coluna))
        return QVariant();
    return ds->valor(c.coluna);
}

QVariant FormularioSecao::valorMostrado(const QString &coluna) const { return valorMostradoEm(coluna, nullptr); }

// Makes two passes over the bindings: pass 0 looks only at controls inside grupoPreferido, and
// pass 1 looks at all of them. Combos, radio groups and check boxes yield a code. Any other kind
// of control returns its stored value at once. A non-empty code is returned immediately in pass 0,
// or in pass 1 when its control is visible. A code from a hidden control is kept only as a
// fallback.
QVariant FormularioSecao::valorMostradoEm(const QString &coluna, const QGroupBox *grupoPreferido) const
{
    // Pseudo columns: the configured state and the section's named conditions.
    if (coluna == QLatin1String("@UF"))
        return configuracoes().Estado;
    if (coluna == QLatin1String("@IDUF"))
        return configuracoes().IdUFEstado;
    // "?X" asks valorNomeado("X") and yields its boolean.
    if (coluna.startsWith(QLatin1Char('?')))
        return valorNomeado(coluna.mid(1));
    QVariant achado;
    bool temAchado = false;
    for (int passo = 0; passo < 2; ++passo) {
        for (const Ligacao &l : m_ligacoes) {
            if (l.campo.coluna != coluna)
                continue;
            // First the controls of the preferred group (a page shows its own copy of an answer).
            if (passo == 0 && (!grupoPreferido || l.grupo != grupoPreferido))
                continue;
            QString codigo;
            bool le = true;
            if (auto *cb = qobject_cast<QComboBox *>(l.controle))
                codigo = cb->currentData().toString();
            else if (l.campo.tipo == Tipo::Opcoes) {
                for (auto *r : l.controle->findChildren<QRadioButton *>())
                    if (r->isChecked())
                        codigo = r->property("kovanCodigo").toString();
            } else if (auto *ch = qobject_cast<QCheckBox *>(l.controle))
                codigo = ch->isChecked() ? QStringLiteral("1") : QStringLiteral("2");
            else
                le = false;
            // The first matching control that is not a combo, radio group or check box decides the
            // result from its stored value, even before other bindings of the column are seen.
            if (!le)
                return valorArmazenado(l.campo);
            // Example: a column is shown by a hidden combo holding 3 and a visible combo holding
            // 5, with no preferred group. Pass 1 returns 5, and 3 would be returned only if every
            // non-empty copy were hidden.
            if (!codigo.isEmpty() && (passo == 0 || !l.controle->isHidden()))
                return codigo;
            if (!temAchado && !codigo.isEmpty()) {
                achado = codigo;
                temAchado = true;
            }
        }
    }
    if (temAchado)
        return achado;
    // When no control shows a code, the first binding's stored value is used. Next comes the main
    // dataset's current row, then any open own query that has the column.
    for (const Ligacao &l : m_ligacoes)
        if (l.campo.coluna == coluna)
            return valorArmazenado(l.campo);
    // Columns with no bound control still resolve here, for example a rule reading a column that
    // only the main row holds.
    DataSet *ds = mainDataSet();
    if (ds && ds->ativo() && !ds->vazio() && ds->temCampo(coluna))
        return ds->valor(coluna);
    // A column of one of the section's other queries.
    for (const auto &q : m_consultas)
        if (q.second->ativo() && !q.second->vazio() && q.second->temCampo(coluna))
            return q.second->valor(coluna);
    return QVariant();
}

// Fills a municipality list with the towns of a state and selects atual. A
// code missing from the list shows itself when mantemAusente.
void FormularioSecao::listaMunicipios(QComboBox *cb, const QString &uf, const QString &atual, bool mantemAusente)
{
    DadosTabelas *dt = dadosTabelas();
    cb->clear();
    if (dt && !uf.isEmpty()) {
        // Read once per state while the section lives (a list's rows may change it often).
        auto it = m_municipios.find(uf);
        if (it == m_municipios.end()) {
            QList<Codigo> l;
            // The reference module holds every municipality once a PC is open; else ask the database.
            const DadosPlanos *planos = dt->planos();
            if (planos && planos->qCidade.aberta()) {
                for (const db::Row &r : planos->qCidade.linhas())
                    if (r.value(QStringLiteral("IDUF")).toString().trimmed() == uf)
                        l << Codigo{r.value(QStringLiteral("IDMUNICIPIO")).toString(),
                                    r.value(QStringLiteral("NOMEMUNICIPIO")).toString().toUpper()};
                // Sorted by the upper-cased name, matching the database query's ORDER BY
                // NomeMunicipio.
                std::sort(l.begin(), l.end(), [](const Codigo &a, const Codigo &b) { return a.texto < b.texto; });
                // A state the module holds no town of is asked of the database below.
                if (!l.isEmpty())
                    it = m_municipios.insert(uf, l);
            }
        }
        // A database failure is swallowed and an empty list is cached for that state. The query is
        // then not retried while the section lives.
        if (it == m_municipios.end()) {
            QList<Codigo> l;
            try {
                for (const db::Row &r : dt->attachment().query(
                         QStringLiteral("SELECT IdMunicipio, NomeMunicipio FROM Municipios WHERE IdUF = :uf ORDER BY "
                                        "NomeMunicipio"),
                         {{QStringLiteral("uf"), uf}}))
                    l << Codigo{r.value(QStringLiteral("IDMUNICIPIO")).toString(),
                                r.value(QStringLiteral("NOMEMUNICIPIO")).toString().toUpper()};
            } catch (const std::exception &) {
            }
            it = m_municipios.insert(uf, l);
        }
        for (const Codigo &k : *it)
            cb->addItem(k.texto, k.valor);
    }
    // An empty atual, or a code that is not listed, gives -1 and leaves no selection. The
    // exception is mantemAusente, which adds the bare code as its own item and selects it.
    int i = cb->findData(atual);
    if (i < 0 && !atual.isEmpty() && mantemAusente) {
        cb->addItem(atual, atual);
        i = cb->count() - 1;
    }
    cb->setCurrentIndex(i);
}

void FormularioSecao::preencheMunicipios(const Ligacao &l)
{
    // The state comes from the shown value of the column named in extra, so a state the user just
    // picked is used. The selected town comes from the stored row.
    listaMunicipios(static_cast<QComboBox *>(l.controle), codigoDe(valorMostrado(l.campo.extra)),
                    codigoDe(valorArmazenado(l.campo)), true);
}

void FormularioSecao::preencheLista(const Ligacao &l)
{
    auto *t = static_cast<QTableWidget *>(l.controle);
    DataSet *ds = conjunto(l.campo.fonte);
    // The dataset pointer is kept as an integer in the kovanDataSet property, 0 when the name
    // resolves to no dataset.
    t->setProperty("kovanDataSet", QVariant::fromValue(quintptr(ds)));
    QStringList colunas, titulos;
    // extra lists "COLUNA=Título" pairs separated by '|'. For example, "DATA=Data|VALOR=Valor"
    // gives columns DATA and VALOR headed Data and Valor. A pair without '=' gets an empty title.
    for (const QString &par : l.campo.extra.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        colunas << par.section(QLatin1Char('='), 0, 0);
        titulos << par.section(QLatin1Char('='), 1);
    }
    t->clear();
    t->setColumnCount(int(colunas.size()));
    t->setHorizontalHeaderLabels(titulos);
    // A closed or missing dataset leaves the grid with its headers and no rows.
    const int n = ds && ds->ativo() ? ds->quantidade() : 0;
    t->setRowCount(n);
    for (int i = 0; i < n; ++i) {
        for (int k = 0; k < colunas.size(); ++k) {
            auto *it = new QTableWidgetItem(ds->valor(i, colunas[k]).toString());
            // The row's code is IDCONTA when the dataset has that column, else IDAREA. A code of
            // exactly three characters after trimming makes every cell of the row bold: "101" is
            // bold, "10101" is plain.
            const QString codigo = ds->temCampo(QStringLiteral("IDCONTA")) ? ds->valor(i, QStringLiteral("IDCONTA")).toString()
                                   : ds->temCampo(QStringLiteral("IDAREA")) ? ds->valor(i, QStringLiteral("IDAREA")).toString()
                                                                            : QString();
            if (codigo.trimmed().size() == 3) {
                QFont f = it->font();
                f.setBold(true);
                it->setFont(f);
            }
            t->setItem(i, k, it);
        }
    }
}

// Sets one control from the stored value according to the field type. Unless the read-only rule is
// Nunca, it then evaluates that rule against the shown values and applies it to line edits and
// plain text edits only.
void FormularioSecao::preencheControle(const Ligacao &l)
{
    const CampoSecao &c = l.campo;
    const QVariant v = valorArmazenado(c);
    switch (c.tipo) {
    case Tipo::Texto:
    case Tipo::Maiusculas:
    case Tipo::Minusculas:
    case Tipo::Data:
    case Tipo::Inteiro:
    case Tipo::Valor: static_cast<QLineEdit *>(l.controle)->setText(textoValor(v, c.tipo)); break;
    case Tipo::TextoLongo: static_cast<QPlainTextEdit *>(l.controle)->setPlainText(v.toString()); break;
    case Tipo::TextoFormatado: {
        auto *e = static_cast<QTextEdit *>(l.controle);
        const QByteArray bytes = v.typeId() == QMetaType::QByteArray ? v.toByteArray() : QByteArray();
        const QString s = bytes.isEmpty() ? v.toString() : QString();
        // A binary value, or text starting with {\rtf, is converted from RTF. Other text is shown
        // as HTML when Qt judges it rich, else as plain text.
        if (!bytes.isEmpty() || s.startsWith(QLatin1String("{\\rtf")))
            e->setPlainText(TextoDeRtf(bytes.isEmpty() ? s.toLatin1() : bytes));
        else if (Qt::mightBeRichText(s))
            e->setHtml(s);
        else
            e->setPlainText(s);
        break;
    }
    case Tipo::SimNao:
    case Tipo::Codigos: preencheCodigos(l, v); break;
    case Tipo::Estado: {
        auto *cb = static_cast<QComboBox *>(l.controle);
        cb->clear();
        // The states by name, showing their abbreviation.
        if (m_estados.isEmpty())
            if (DadosTabelas *dt = dadosTabelas()) {
                try {
                    // Each item shows the abbreviation and carries the trimmed idUF as its data,
                    // so findData matches the stored state code.
                    for (const db::Row &r : dt->attachment().query(QStringLiteral("SELECT Sigla, UF, idUF FROM UF ORDER BY UF")))
                        m_estados << secoes::Codigo{r.value(QStringLiteral("IDUF")).toString().trimmed(),
                                                    r.value(QStringLiteral("SIGLA")).toString()};
                } catch (const std::exception &) {
                }
            }
        for (const Codigo &k : m_estados)
            cb->addItem(k.texto, k.valor);
        int i = cb->findData(codigoDe(v));
        if (i < 0 && !codigoDe(v).isEmpty()) {
            cb->addItem(codigoDe(v), codigoDe(v));  // a code missing from the states shows itself
            i = cb->count() - 1;
        }
        cb->setCurrentIndex(i);
        break;
    }
    case Tipo::Municipio: break;  // after the states
    case Tipo::Opcoes:
        // Auto-exclusivity is off while each button is set, so the checked one can be unchecked. A
        // stored code that matches no button then leaves all of them unchecked.
        for (auto *r : l.controle->findChildren<QRadioButton *>()) {
            r->setAutoExclusive(false);
            r->setChecked(r->property("kovanCodigo").toString() == codigoDe(v));
            r->setAutoExclusive(true);
        }
        break;
    // Checked only for the code "1", so a stored 2, an empty value or any other value shows
    // unchecked.
    case Tipo::Marca: static_cast<QCheckBox *>(l.controle)->setChecked(codigoDe(v) == QLatin1String("1")); break;
    case Tipo::Cnpj:
    case Tipo::Cpf: {
        auto *e = static_cast<gui::TDBCheckDocEdit *>(l.controle);
        // The document edit is bound to the dataset and column rather than given a text.
        e->liga(c.fonte.isEmpty() ? mainDataSet() : conjunto(c.fonte), c.coluna);
        break;
    }
    case Tipo::Lista: preencheLista(l); break;
    case Tipo::Extrato:
        // Opens the statement panel on the tables' connection for the selected institution. With
        // no tables the panel is left as it was.
        if (DadosTabelas *dt = dadosTabelas())
            static_cast<gui::PainelExtrato *>(l.controle)->abre(dt->attachment(), dt->selecao().idInstituicao);
        break;
    case Tipo::Documento:
    case Tipo::Aviso:
    case Tipo::Ajuda: break;
    }
    // Only line edits and plain text edits take the evaluated state; other control kinds ignore
    // this rule.
    if (c.somenteLeitura.tipo != Regra::Tipo::Nunca) {
        const bool so = vale(c.somenteLeitura, [this](const QString &col) { return valorMostrado(col); }, anoPc());
        if (auto *e = qobject_cast<QLineEdit *>(l.controle))
            e->setReadOnly(so);
        else if (auto *t = qobject_cast<QPlainTextEdit *>(l.controle))
            t->setReadOnly(so);
    }
}

void FormularioSecao::preencheCodigos(const Ligacao &l, const QVariant &v)
{
    const CampoSecao &c = l.campo;
    auto *cb = static_cast<QComboBox *>(l.controle);
    cb->clear();
    // A rebuilt list comes from codigosOferecidos, using the shown values and the PC year.
    // Otherwise codigosDe is used, which subclasses may override.
    const QList<Codigo> lista =
        c.listaReconstruida ? codigosOferecidos(c, [this](const QString &col) { return valorMostrado(col); }, anoPc())
                            : codigosDe(c);
    for (const Codigo &k : lista)
        cb->addItem(k.texto, k.valor);
    const QString codigo = codigoDe(v);
    int i = cb->findData(codigo);
    if (i < 0 && !codigo.isEmpty()) {
        // A stored answer that the rebuilt list leaves out still shows its text.
        const QString texto = textoDoCodigo(c, codigo);
        if (!texto.isEmpty()) {
            cb->addItem(texto, codigo);
            i = cb->count() - 1;
        }
    }
    // Unlike the state combo, a code with no text among the field's codes stays unselected, at
    // index -1.
    cb->setCurrentIndex(i);
}

void FormularioSecao::preenche()
{
    // m_preenchendo mutes the change handlers of combos and radio buttons while values are set.
    // Rules and valorAlterado therefore run once at the end, not once per control.
    m_preenchendo = true;
    for (const Ligacao &l : m_ligacoes)
        preencheControle(l);
    // Municipalities come after all other controls because their state is read through
    // valorMostrado from a state combo that must already be filled.
    for (const Ligacao &l : m_ligacoes)
        if (l.campo.tipo == Tipo::Municipio)
            preencheMunicipios(l);
    // Detail groups open when the stored answer that governs them is 1.
    m_detalheAberto.clear();
    for (const Ligacao &l : m_ligacoes)
        if (!l.campo.governa.isEmpty())
            m_detalheAberto.insert(l.campo.governa, codigoDe(valorArmazenado(l.campo)) == QLatin1String("1"));
    m_preenchendo = false;
    // Rules run with m_preenchendo back to false. aposPreencher then lets a subclass act on the
    // filled form.
    aplicaRegras();
    aposPreencher();
}

bool FormularioSecao::detalheVisivel(const QString &titulo) const
{
    // The governing question: shown when the stored answer was 1 at opening,
    // then following the combo's text ("Sim") once the user changes it.
    bool visivel = m_detalheAberto.value(titulo);
    // When several fields govern the same title, the last one in layout order decides. A governing
    // control that is not a combo, or has no selection, falls back to the state at opening.
    for (const Ligacao &l : m_ligacoes)
        if (l.campo.governa == titulo) {
            auto *cb = qobject_cast<QComboBox *>(l.controle);
            visivel = cb && cb->currentIndex() >= 0 ? cb->currentText() == QLatin1String("Sim") : m_detalheAberto.value(titulo);
        }
    return visivel;
}

void FormularioSecao::preencheLinhaAtual()
{
    m_preenchendo = true;
    // Fields with a fonte and statement panels are skipped, so only the controls of the main
    // dataset's row are reloaded.
    for (const Ligacao &l : m_ligacoes)
        if (l.campo.fonte.isEmpty() && l.campo.tipo != Tipo::Extrato)
            preencheControle(l);
    for (const Ligacao &l : m_ligacoes)
        if (l.campo.fonte.isEmpty() && l.campo.tipo == Tipo::Municipio)
            preencheMunicipios(l);
    m_preenchendo = false;
    aplicaRegras();
}

void FormularioSecao::aplicaRegras()
{
    const int ano = anoPc();
    const LeitorValor leitor = [this](const QString &coluna) { return valorMostrado(coluna); };
    // m_preenchendo is held true while the rules run and then restored to its previous value. A
    // call made from preenche keeps its state, and the change handlers stay idle meanwhile.
    const bool preenchendo = m_preenchendo;
    m_preenchendo = true;
    for (const auto &g : m_grupos) {
        QWidget *caixa = g.second;
        // A group's visible rule reads shown values. A detail group also needs its governing
        // answer through detalheVisivel.
        bool visivel = vale(g.first.visivel, leitor, ano);
        if (g.first.detalhe)
            visivel = visivel && detalheVisivel(g.first.titulo);
        caixa->setVisible(visivel);
    }
    const QString sigla = configuracoes().Estado;
    for (const Ligacao &l : m_ligacoes) {
        const DataSet *ds = l.campo.fonte.isEmpty() ? mainDataSet() : conjunto(l.campo.fonte);
        // Each field's reader normally prefers the copy of an answer in the field's own group. A
        // field whose visible rule is of kind Preenchido reads its own dataset's current row
        // instead.
        const LeitorValor leitorCampo = [this, ds, &l](const QString &coluna) -> QVariant {
            if (l.campo.visivel.tipo == Regra::Tipo::Preenchido)
                return ds && ds->ativo() && !ds->vazio() && ds->temCampo(coluna) ? ds->valor(coluna) : QVariant();
            return valorMostradoEm(coluna, l.grupo);
        };
        // Labels are recomputed only for fields with alternative labels or a %UF placeholder,
        // through rotuloAtual with the configured state's abbreviation.
        if (!l.campo.rotulos.isEmpty() || l.campo.rotulo.contains(QLatin1String("%UF")))
            if (auto *r = qobject_cast<QLabel *>(l.rotulo))
                r->setText(rotuloAtual(l.campo, leitorCampo, ano, sigla));
        const bool visivel = vale(l.campo.visivel, leitorCampo, ano);
        l.controle->setVisible(visivel);
        if (l.rotulo)
            l.rotulo->setVisible(visivel);
        // Enabling reads through the form-wide reader, not the one that prefers the field's group.
        const bool habilitado = vale(l.campo.habilitado, leitor, ano);
        l.controle->setEnabled(habilitado);
        // Fields whose enabling can change get a white base when enabled and the button colour
        // when disabled. Fields with an Sempre rule keep their palette.
        if (l.campo.habilitado.tipo != Regra::Tipo::Sempre) {
            QPalette p = l.controle->palette();
            p.setColor(QPalette::Base, habilitado ? QColor(Qt::white) : palette().color(QPalette::Button));
            l.controle->setPalette(p);
        }
    }
    // A page whose groups are all hidden is hidden.
    if (m_paginas)
        for (int i = 0; i < m_paginas->count(); ++i) {
            bool algum = false;
            for (const auto &g : m_grupos)
                if (g.first.pagina == m_desc.paginas.value(i) && !g.second->isHidden())
                    algum = true;
            m_paginas->setTabVisible(i, algum);
        }
    m_preenchendo = preenchendo;
    aposRegras();
}

// Each own query is closed, given the PC id as idPrestacao and reopened. A failure in any step is
// swallowed so the remaining queries are still tried, and preenche then fills from whatever is
// open.
void FormularioSecao::AbrirSecao(int IdPrestacao)
{
    TCustomKovanChildForm::AbrirSecao(IdPrestacao);
    for (auto &c : m_consultas) {
        try {
            c.second->fecha();
            c.second->setParametro(QStringLiteral("idPrestacao"), IdPrestacao);
            c.second->abre();
        } catch (const std::exception &) {
        }
    }
    preenche();
}

// Cancels only datasets in edit mode: the main one and each own query. Shared datasets named by
// fields are not touched.
void FormularioSecao::CancelarAlteracoes()
{
    if (DataSet *ds = mainDataSet(); ds && ds->editando())
        ds->cancela();
    for (auto &c : m_consultas)
        if (c.second->editando())
            c.second->cancela();
}

}  // namespace kovan::ws
