// Special registration and management sections, and the registration of every
// section described as data.
#include "workspace/secoes/SecoesCadastro.h"

#include "app/Configuracao.h"
#include "app/Interacao.h"
#include "data/DadosPlanos.h"
#include "widgets/PainelExtrato.h"
#include "widgets/Servicos.h"
#include "workspace/DadosTabelas.h"
#include "workspace/PrestacaoAtual.h"
#include "workspace/RegistroSecoes.h"
#include "workspace/secoes/SecaoMembros.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QUrl>
#include <QVBoxLayout>

namespace kovan::ws {

using namespace secoes;

namespace {
// Returns the section description registered for a class name given as a Latin-1 literal, which
// the special forms below hand to FormularioSecao.
const DescricaoSecao &d(const char *classe) { return *descricao(QString::fromLatin1(classe)); }

// Normalises a stored code for comparison: null gives an empty string, anything else its trimmed
// text, so " X " and "X" compare equal.
QString codigoTexto(const QVariant &v) { return v.isNull() ? QString() : v.toString().trimmed(); }
}  // namespace

// ---------------------------------------------------------------- 1.1

TscfCadastro::TscfCadastro(QWidget *parent) : FormularioSecao(d("TscfCadastro"), parent)
{
    // A change in Direito or in the classification can change which classification group is
    // visible or which option is checked, so either column reassesses whether the index must be
    // rebuilt.
    connect(this, &FormularioSecao::valorAlterado, this, [this](const QString &coluna) {
        if (coluna == QLatin1String("DIREITO") || coluna == QLatin1String("CLASSIFICACAOSOCIEDADE"))
            classificacaoMudou();
    });
    // Only the internet address control gets the double-click handling of eventFilter; when the
    // description has no such control nothing is installed.
    if (QWidget *w = controle(QStringLiteral("PAGINAINTERNET")))
        w->installEventFilter(this);
}

void TscfCadastro::AbrirSecao(int IdPrestacao)
{
    // The base class opens the datasets first; the check below only reports a problem and leaves
    // the section open.
    FormularioSecao::AbrirSecao(IdPrestacao);
    DataSet *ds = mainDataSet();
    // The registration data must be exactly one row: none or several both show the failure
    // message.
    if (!ds || !ds->ativo() || ds->quantidade() != 1)
        interacao().mensagem(QStringLiteral("Falha ao abrir a tabela de dados cadastrais"));
}

void TscfCadastro::classificacaoMudou()
{
    // The private group (Direito 2) and the public one (Direito 1).
    QString privado;
    // Stays false when no public group is found, so the private choice alone decides.
    bool publicoVisivel = false;
    for (const Ligacao &l : m_ligacoes) {
        if (l.campo.coluna != QLatin1String("CLASSIFICACAOSOCIEDADE"))
            continue;
        // A classification group whose first code is "1" is taken as the private group; any other
        // is the public one.
        const bool ehPrivado = l.campo.codigos.first().valor == QLatin1String("1");
        if (ehPrivado) {
            // A hidden private group contributes nothing, leaving privado empty, which later reads
            // as 0.
            if (!l.controle->isHidden())
                for (auto *r : l.controle->findChildren<QRadioButton *>())
                    if (r->isChecked())
                        privado = r->property("kovanCodigo").toString();
        } else {
            publicoVisivel = !l.controle->isHidden();
        }
    }
    PrestacaoAtual &p = prestacaoAtual();
    // A visible public group forces 0; otherwise the checked private code is used, and 0 when
    // nothing is checked or the code is not a number.
    const int novo = publicoVisivel ? 0 : privado.toInt();
    const bool deveTer = novo == 2;
    // Section 1.6 appears or disappears, or the private value moves between 1 and 2 or more.
    const bool muda1 = !publicoVisivel && novo > 0 && p.ClassificacaoAtual > 0 &&
                       (p.ClassificacaoAtual == 1) != (novo == 1);
    // Worked cases: stored 1 and private 2 gives deveTer true against false, so the index is
    // rebuilt; stored 3 and private 4 neither adds or removes 1.6 nor crosses 1, so it returns
    // here and the stored 3 is kept.
    if (deveTer == (p.ClassificacaoAtual == 2) && !muda1)
        return;
    // The stored classification changes only when the index is rebuilt, and is set before the
    // rebuild reads it.
    p.ClassificacaoAtual = novo;
    // Both navigation hooks are optional callbacks; without them the value is still stored but no
    // index is rebuilt.
    const QList<EntradaCaminho> caminho =
        navegacao().caminhoSelecionado ? navegacao().caminhoSelecionado() : QList<EntradaCaminho>();
    // The rebuilt index is asked to reselect the top entry of the current path, or "Cadastro" when
    // nothing is selected.
    const QString legenda = caminho.isEmpty() ? QStringLiteral("Cadastro") : caminho.first().legenda;
    if (navegacao().reconstroiIndice)
        navegacao().reconstroiIndice(legenda);
}

bool TscfCadastro::eventFilter(QObject *o, QEvent *e)
{
    // Double-clicking a filled line edit opens its text with the system handler and consumes the
    // event; an empty field falls through to the base filter.
    if (e->type() == QEvent::MouseButtonDblClick) {
        if (auto *l = qobject_cast<QLineEdit *>(o); l && !l->text().trimmed().isEmpty()) {
            QString endereco = l->text().trimmed();
            if (!endereco.contains(QLatin1String("://")))
                endereco.prepend(QStringLiteral("http://"));
            gui::abreExterno(QUrl(endereco));
            return true;
        }
    }
    return FormularioSecao::eventFilter(o, e);
}

// ---------------------------------------------------------------- 1.2

TscfEnderecoPrincipalUF::TscfEnderecoPrincipalUF(QWidget *parent) : FormularioSecao(d("TscfEnderecoPrincipalUF"), parent)
{
    // The message label sits first in the field area and stays hidden until aposPreencher finds
    // the seat in the configured state.
    lbMensagem = new QLabel(areaCampos());
    lbMensagem->setWordWrap(true);
    lbMensagem->setVisible(false);
    static_cast<QVBoxLayout *>(areaCampos()->layout())->insertWidget(0, lbMensagem);
}

void TscfEnderecoPrincipalUF::aposPreencher()
{
    const Configuracoes &cfg = configuracoes();
    // The state of the address in the state is always the configured one.
    if (auto *cb = qobject_cast<QComboBox *>(controle(QStringLiteral("EPUFUF"))))
        cb->setCurrentIndex(cb->findData(cfg.IdUFEstado));
    DataSet *ds = mainDataSet();
    // True only when there is a current row whose SEDEUF equals the configured state; a closed or
    // empty dataset counts as a seat elsewhere and keeps the address group visible.
    const bool sedeNoEstado = ds && ds->ativo() && !ds->vazio() &&
                              codigoTexto(ds->valor(QStringLiteral("SEDEUF"))) == cfg.IdUFEstado;
    // The address group and the message exclude each other: a seat in the configured state hides
    // the group and shows why.
    if (QGroupBox *g = grupo(QStringLiteral("Endereço Principal no Estado")))
        g->setVisible(!sedeNoEstado);
    lbMensagem->setVisible(sedeNoEstado);
    // The text is rebuilt on every fill with the configured state's name.
    lbMensagem->setText(QStringLiteral("Esta tela só é aberta para alteração quando o endereço da sede se situa em "
                                       "uma unidade federativa diferente de %1.")
                            .arg(cfg.Estado));
}

// ---------------------------------------------------------------- 1.5

TscfDotacao::TscfDotacao(QWidget *parent) : FormularioSecao(d("TscfDotacao"), parent)
{
    // Any change to the table, the reference date or the initial value recomputes the updated
    // value; the date and the value only when editing finishes, not on each keystroke.
    if (auto *cb = qobject_cast<QComboBox *>(controle(QStringLiteral("TABELAINDICE"))))
        connect(cb, &QComboBox::currentIndexChanged, this, [this] { recalcula(); });
    for (const char *c : {"DATAREFERENCIA", "DOTACAOINICIAL"})
        if (auto *e = qobject_cast<QLineEdit *>(controle(QString::fromLatin1(c))))
            connect(e, &QLineEdit::editingFinished, this, [this] { recalcula(); });
    // The updated value is only written by recalcula, so the user cannot type into it.
    if (auto *e = qobject_cast<QLineEdit *>(controle(QStringLiteral("VALORATUALIZADO"))))
        e->setReadOnly(true);
}

QDate TscfDotacao::dataReferencia() const
{
    // The date must be typed as dd/MM/yyyy; any other text, or a missing control, gives an invalid
    // date.
    auto *e = qobject_cast<QLineEdit *>(controle(QStringLiteral("DATAREFERENCIA")));
    return e ? QDate::fromString(e->text(), QStringLiteral("dd/MM/yyyy")) : QDate();
}

QList<Codigo> TscfDotacao::codigosDe(const CampoSecao &c)
{
    if (c.coluna != QLatin1String("TABELAINDICE"))
        return c.codigos;
    // The correction tables valid on the reference date (today when there is none).
    QList<Codigo> l;
    DadosTabelas *dt = dadosTabelas();
    // The date comes from the stored value of the second field of the first group, not from the
    // edited text, so the list follows the saved date.
    QDate data = valorArmazenado(descricao().grupos[0].campos[1]).toDate();
    if (!data.isValid())
        data = QDate::currentDate();
    // Without table data the list is empty even though a date was worked out.
    if (!dt)
        return l;
    // A failed query keeps whatever rows were already read, possibly none, so the combo may offer
    // fewer tables.
    try {
        for (const db::Row &r : dt->attachment().query(
                 QStringLiteral("SELECT * FROM Tabela where IdTipoIndice=116 and DATAINI<=:DataRef1 and "
                                "DATAFIN>=:DataRef2 Order by Nome"),
                 {{QStringLiteral("DataRef1"), data}, {QStringLiteral("DataRef2"), data}}))
            l << Codigo{r.value(QStringLiteral("TABELA")).toString(), r.value(QStringLiteral("NOME")).toString()};
    } catch (const std::exception &) {
    }
    return l;
}

void TscfDotacao::aposPreencher()
{
    if (auto *cb = qobject_cast<QComboBox *>(controle(QStringLiteral("TABELAINDICE"))); cb && cb->currentIndex() < 0 &&
                                                                                          cb->count() > 0)
        cb->setCurrentIndex(0);  // the chosen table is not listed: the first one
    // Recomputed after every fill so the read-only field matches the stored table, date and value.
    recalcula();
}

void TscfDotacao::recalcula()
{
    auto *cb = qobject_cast<QComboBox *>(controle(QStringLiteral("TABELAINDICE")));
    auto *valor = qobject_cast<QLineEdit *>(controle(QStringLiteral("DOTACAOINICIAL")));
    auto *data = qobject_cast<QLineEdit *>(controle(QStringLiteral("DATAREFERENCIA")));
    auto *atualizado = qobject_cast<QLineEdit *>(controle(QStringLiteral("VALORATUALIZADO")));
    DadosTabelas *dt = dadosTabelas();
    // All four controls and the table data are required; otherwise the shown values are left as
    // they were.
    if (!cb || !valor || !data || !atualizado || !dt)
        return;
    // Correction entries of the chosen table as (date, value) pairs in date order; with no table
    // chosen or a failed query the calculation gets none.
    QList<QPair<QDate, double>> valores;
    if (cb->currentIndex() >= 0) {
        try {
            for (const db::Row &r : dt->attachment().query(
                     QStringLiteral("SELECT * FROM Correcao where Tabela=:TabelaNumero order by Data"),
                     {{QStringLiteral("TabelaNumero"), cb->currentData()}}))
                valores << qMakePair(r.value(QStringLiteral("DATA")).toDate(), r.value(QStringLiteral("VALOR")).toDouble());
        } catch (const std::exception &) {
        }
    }
    const QDate ref = dataReferencia();
    // The initial value is read in Brazilian number format, so "1.234,56" becomes 1234.56; text
    // that does not parse gives 0.
    const double dotacao = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(valor->text());
    // The result is kept in ultimo so the index values it used can be shown as tooltips.
    ultimo = CalculaValorAtualizado(dotacao, ref, valores);
    // The field is emptied when the calculation could not be done.
    atualizado->setText(ultimo.calculado ? FormularioSecao::textoValorMonetario(ultimo.valor) : QString());
    if (ultimo.calculado) {
        // The tooltips show the index on the reference date and the final index, to six decimals.
        data->setToolTip(QStringLiteral("Valor do índice: ") + QString::number(ultimo.indiceInicial, 'f', 6));
        atualizado->setToolTip(QStringLiteral("Valor do índice: ") + QString::number(ultimo.indiceFinal, 'f', 6));
    }
    // With a valid date, the name of the currency in force on that date, from the currency table
    // ordered by start, goes into the initial value's tooltip; with no currencies the tooltip is
    // not touched.
    if (ref.isValid()) {
        QList<Moeda> moedas;
        try {
            for (const db::Row &r : dt->attachment().query(
                     QStringLiteral("SELECT Nome, Inicio, Final FROM Moedas ORDER BY Inicio")))
                moedas << Moeda{r.value(QStringLiteral("NOME")).toString(), r.value(QStringLiteral("INICIO")).toDate(),
                                r.value(QStringLiteral("FINAL")).toDate()};
        } catch (const std::exception &) {
        }
        if (!moedas.isEmpty())
            valor->setToolTip(MoedaNaData(moedas, ref));
    }
}

// ---------------------------------------------------------------- 1.9

TscfFinalidade::TscfFinalidade(QWidget *parent) : FormularioSecao(d("TscfFinalidade"), parent)
{
    // Two extra named queries: the whole area plan, and the open PC's area accounts joined to
    // their plan names.
    defineConsulta(QStringLiteral("qPlanoAreasSecao"), QStringLiteral("SELECT * FROM PlanoAreas ORDER BY IdConta"));
    defineConsulta(QStringLiteral("qContasAreasSecao"),
                   QStringLiteral("SELECT c.*, p.Nome FROM ContasAreas c LEFT JOIN PlanoAreas p ON (p.IdConta = "
                                  "c.IdArea) WHERE c.IdPrestacao = :idPrestacao ORDER BY c.IdArea"));
    // Both queries get the same calculated column NOMEDESLOCADO from the code and the name; plan
    // rows take the code from IDCONTA, account rows from IDAREA.
    for (const char *nome : {"qPlanoAreasSecao", "qContasAreasSecao"}) {
        const bool plano = QLatin1String(nome) == QLatin1String("qPlanoAreasSecao");
        Campo c;
        c.nome = QStringLiteral("NOMEDESLOCADO");
        c.tipo = TipoCampo::Texto;
        conjunto(QString::fromLatin1(nome))->defineCalculado(c, [plano](const Registro &r) {
            return QVariant(DadosPlanos::nomeDeslocadoArea(r[plano ? QStringLiteral("IDCONTA") : QStringLiteral("IDAREA")].toString(),
                                                           r[QStringLiteral("NOME")].toString()));
        });
    }
    // The extract panel is placed just before the last item of the field area's layout.
    extrato = new gui::PainelExtrato(QStringLiteral("Extrato do Propósito e Finalidade"), QStringLiteral("EXTRATOFINALIDADE"),
                                areaCampos());
    static_cast<QVBoxLayout *>(areaCampos()->layout())->insertWidget(areaCampos()->layout()->count() - 1, extrato);
}

QList<Codigo> TscfFinalidade::codigosDe(const CampoSecao &c)
{
    // Only the main area of activity reads its options from the data; every other field keeps its
    // described codes.
    if (c.coluna != QLatin1String("PRINCIPALAREAATUACAO"))
        return c.codigos;
    QList<Codigo> l;
    DadosTabelas *dt = dadosTabelas();
    if (!dt)
        return l;
    try {
        // Only plan entries whose IdConta ends in a dot are offered: "1." is listed, "1.2" is not.
        for (const db::Row &r : dt->attachment().query(
                 QStringLiteral("SELECT * FROM PlanoAreas WHERE IdConta LIKE '%.' ORDER BY IdConta")))
            l << Codigo{r.value(QStringLiteral("IDCONTA")).toString(), r.value(QStringLiteral("NOME")).toString()};
    } catch (const std::exception &) {
    }
    // No table data or a failed query leaves the list empty.
    return l;
}

void TscfFinalidade::AbrirSecao(int IdPrestacao)
{
    FormularioSecao::AbrirSecao(IdPrestacao);
    // The extract panel is opened after the base open, on the same database and the selected
    // institution.
    if (DadosTabelas *dt = dadosTabelas())
        extrato->abre(dt->attachment(), dt->selecao().idInstituicao);
}

// ---------------------------------------------------------------- 2.1

TscfInformacoesOrgaos::TscfInformacoesOrgaos(QWidget *parent) : FormularioSecao(d("TscfInformacoesOrgaos"), parent)
{
    // Same arrangement as 1.9: the management extract goes just before the area's last item and is
    // opened after the base open.
    extrato = new gui::PainelExtrato(QStringLiteral("Extrato do Estatuto/Regimento Interno referente aos  Órgãos de Gestão"),
                                QStringLiteral("EXTRATOGESTAO"), areaCampos());
    static_cast<QVBoxLayout *>(areaCampos()->layout())->insertWidget(areaCampos()->layout()->count() - 1, extrato);
}

void TscfInformacoesOrgaos::AbrirSecao(int IdPrestacao)
{
    FormularioSecao::AbrirSecao(IdPrestacao);
    if (DadosTabelas *dt = dadosTabelas())
        extrato->abre(dt->attachment(), dt->selecao().idInstituicao);
}

// ---------------------------------------------------------------- registration

void registraSecoesDescritas()
{
    // Classes built below with their own form class or extra setup; the generic loop skips them so
    // each is registered once.
    const QStringList especiais = {"TscfCadastro", "TscfEnderecoPrincipalUF", "TscfDotacao", "TscfFinalidade",
                                   "TscfInformacoesOrgaos", "TscfInstituicao"};
    for (const DescricaoSecao &s : descricoes()) {
        if (especiais.contains(s.classe))
            continue;
        // The factory keeps a pointer to the description, so the entries of descricoes() must stay
        // in place for as long as forms can be made.
        const DescricaoSecao *p = &s;
        registraSecao(s.classe, [p](QWidget *pai) { return new FormularioSecao(*p, pai); });
    }
    registraSecao(QStringLiteral("TscfCadastro"), [](QWidget *p) { return new TscfCadastro(p); });
    registraSecao(QStringLiteral("TscfEnderecoPrincipalUF"), [](QWidget *p) { return new TscfEnderecoPrincipalUF(p); });
    registraSecao(QStringLiteral("TscfDotacao"), [](QWidget *p) { return new TscfDotacao(p); });
    registraSecao(QStringLiteral("TscfFinalidade"), [](QWidget *p) { return new TscfFinalidade(p); });
    registraSecao(QStringLiteral("TscfInformacoesOrgaos"), [](QWidget *p) { return new TscfInformacoesOrgaos(p); });
    // TscfInstituicao is a plain described form plus the qInstituidores query on
    // DadosInstituidores for the open PC.
    registraSecao(QStringLiteral("TscfInstituicao"), [](QWidget *p) {
        auto *f = new FormularioSecao(d("TscfInstituicao"), p);
        f->defineConsulta(QStringLiteral("qInstituidores"),
                          QStringLiteral("SELECT IdInstituidor, IdPrestacao, Nome FROM DadosInstituidores WHERE "
                                         "IdPrestacao = :idPrestacao"));
        return f;
    });
    // TscfMembrosOrgaos is registered here too, with its own form class.
    registraSecao(QStringLiteral("TscfMembrosOrgaos"), [](QWidget *p) { return new TscfMembrosOrgaos(p); });
}

}  // namespace kovan::ws
