// "Textos para impressão" (see TfTextosImpressao.h).
#include "verification/TfTextosImpressao.h"

#include "app/ArquivoConfiguracao.h"
#include "app/Configuracao.h"
#include "app/Interacao.h"
#include "app/TextoRtf.h"
#include "data/Database.h"
#include "verification/DocumentoAnalise.h"

#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

namespace kovan::ws {

namespace {

// Text starting with an RTF header is turned into plain text, so its formatting is not kept. Text
// that looks like HTML is loaded as HTML, and anything else as plain text.
void mostraTextoFormatado(QTextEdit *e, const QString &t)
{
    if (t.startsWith(QLatin1String("{\\rtf")))
        e->setPlainText(TextoDeRtf(t.toLatin1()));
    else if (Qt::mightBeRichText(t))
        e->setHtml(t);
    else
        e->setPlainText(t);
    // Loading must not count as an edit, because guardaTipo saves only documents whose modified
    // flag is set.
    e->document()->setModified(false);
}

// An empty editor is saved as an empty string rather than an HTML shell. Any other edited text is
// saved as HTML, even if it was loaded from RTF.
QString textoFormatado(const QTextEdit *e)
{
    return e->document()->isEmpty() ? QString() : e->toHtml();
}

// Creates a line edit with the object name and the maximum length of characters it accepts.
QLineEdit *edit(QWidget *pai, const char *nome, int tamanho)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaxLength(tamanho);
    return e;
}

}  // namespace

// The attachment is held by reference for every later read and write. The form is built as three
// tabs, and the data is loaded only after all widgets exist.
TfTextosImpressao::TfTextosImpressao(db::Attachment &att, QWidget *parent) : QDialog(parent), m_att(att)
{
    setObjectName(QStringLiteral("TfTextosImpressao"));
    setWindowTitle(QStringLiteral("Textos para impressão"));
    auto *layout = new QVBoxLayout(this);
    auto *botoes = new QHBoxLayout;
    Grava = new QPushButton(QStringLiteral("Gravar"), this);
    Grava->setObjectName(QStringLiteral("Grava"));
    GravaFecha = new QPushButton(QStringLiteral("Gravar e fechar"), this);
    GravaFecha->setObjectName(QStringLiteral("GravaFecha"));
    botoes->addWidget(Grava);
    botoes->addWidget(GravaFecha);
    botoes->addStretch();
    layout->addLayout(botoes);
    PageControl = new QTabWidget(this);
    layout->addWidget(PageControl, 1);

    // --- Gerais
    auto *gerais = new QWidget;
    auto *lg = new QVBoxLayout(gerais);
    auto *grupo = new QGroupBox(QStringLiteral(" Cabeçalho e rodapé "), gerais);
    auto *fg = new QFormLayout(grupo);
    cbUF = new QComboBox(grupo);
    cbUF->setObjectName(QStringLiteral("cbUF"));
    fg->addRow(QStringLiteral("UF:"), cbUF);
    edNomeMP = edit(grupo, "edNomeMP", 200);
    edNomePGJ = edit(grupo, "edNomePGJ", 200);
    edNomePF = edit(grupo, "edNomePF", 255);
    fg->addRow(QStringLiteral("Ministério Público:"), edNomeMP);
    fg->addRow(QStringLiteral("Procuradoria Geral de Justiça:"), edNomePGJ);
    fg->addRow(QStringLiteral("Promotoria/Centro de apoio:"), edNomePF);
    auto *linhaBrasao = new QHBoxLayout;
    imBrasao = new QLabel(grupo);
    imBrasao->setObjectName(QStringLiteral("imBrasao"));
    imBrasao->setFixedSize(80, 80);
    imBrasao->setFrameShape(QFrame::Box);
    imBrasao->setAlignment(Qt::AlignCenter);
    imBrasao->setFocusPolicy(Qt::StrongFocus);
    imBrasao->setToolTip(QStringLiteral("Clique duas vezes para localizar o brasão"));
    imBrasao->installEventFilter(this);
    btCarregaBrasao = new QPushButton(QStringLiteral("Localizar..."), grupo);
    btCarregaBrasao->setObjectName(QStringLiteral("btCarregaBrasao"));
    btExcluiBrasao = new QPushButton(QStringLiteral("Excluir brasão"), grupo);
    btExcluiBrasao->setObjectName(QStringLiteral("btExcluiBrasao"));
    linhaBrasao->addWidget(imBrasao);
    linhaBrasao->addWidget(btCarregaBrasao);
    linhaBrasao->addWidget(btExcluiBrasao);
    linhaBrasao->addStretch();
    fg->addRow(QStringLiteral("Brasão:"), linhaBrasao);
    edOrgao = edit(grupo, "edOrgao", 255);
    fg->addRow(QStringLiteral("Órgão:"), edOrgao);
    auto *linhaLocal = new QHBoxLayout;
    edLocal = edit(grupo, "edLocal", 100);
    // The date is the date when the dialog is built, spelled out by dataPorExtenso, and it is not
    // updated afterwards.
    lbData = new QLabel(QStringLiteral(", ") + analises::dataPorExtenso(QDate::currentDate()) + QLatin1Char('.'), grupo);
    lbData->setObjectName(QStringLiteral("lbData"));
    linhaLocal->addWidget(edLocal, 1);
    linhaLocal->addWidget(lbData);
    fg->addRow(QStringLiteral("Local (data):"), linhaLocal);
    for (int i = 0; i < 3; ++i) {
        // The object names are edRodape1 to edRodape3. The temporary Latin-1 buffer lives until
        // the end of this statement, and edit copies it into a QString within it.
        edRodape[size_t(i)] = edit(grupo, QStringLiteral("edRodape%1").arg(i + 1).toLatin1().constData(), 255);
        fg->addRow(i == 0 ? QStringLiteral("Rodapé:") : QString(), edRodape[size_t(i)]);
    }
    lg->addWidget(grupo);
    lg->addStretch();
    PageControl->addTab(gerais, QStringLiteral("Gerais"));

    // --- Específicos
    auto *especificos = new QWidget;
    auto *le = new QHBoxLayout(especificos);
    grTipos = new QTableWidget(0, 1, especificos);
    grTipos->setObjectName(QStringLiteral("grTipos"));
    grTipos->setHorizontalHeaderLabels({QStringLiteral("Nome do relatório")});
    grTipos->horizontalHeader()->setStretchLastSection(true);
    grTipos->verticalHeader()->hide();
    grTipos->setSelectionBehavior(QAbstractItemView::SelectRows);
    grTipos->setSelectionMode(QAbstractItemView::SingleSelection);
    grTipos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    le->addWidget(grTipos, 1);
    pnTextos = new QWidget(especificos);
    auto *lt = new QVBoxLayout(pnTextos);
    lt->setContentsMargins(0, 0, 0, 0);
    lt->addWidget(new QLabel(QStringLiteral("Texto inicial"), pnTextos));
    reTextoInicial = new QTextEdit(pnTextos);
    reTextoInicial->setObjectName(QStringLiteral("reTextoInicial"));
    lt->addWidget(reTextoInicial, 1);
    lt->addWidget(new QLabel(QStringLiteral("Texto final"), pnTextos));
    reTextoFinal = new QTextEdit(pnTextos);
    reTextoFinal->setObjectName(QStringLiteral("reTextoFinal"));
    lt->addWidget(reTextoFinal, 1);
    le->addWidget(pnTextos, 2);
    PageControl->addTab(especificos, QStringLiteral("Específicos"));

    // --- Assinaturas
    auto *assinaturas = new QWidget;
    auto *la = new QVBoxLayout(assinaturas);
    const QStringList blocos = {QStringLiteral("Superior esquerda"), QStringLiteral("Superior direita"),
                                QStringLiteral("Inferior central")};
    for (int i = 0; i < 3; ++i) {
        auto *g = new QGroupBox(blocos.at(i), assinaturas);
        auto *f = new QFormLayout(g);
        const size_t k = size_t(i);
        edPromotor[k] = edit(g, QStringLiteral("edPromotor%1").arg(i + 1).toLatin1().constData(), 255);
        edCargo[k] = edit(g, QStringLiteral("edCargo%1").arg(i + 1).toLatin1().constData(), 255);
        edOrgaoAssinatura[k] = edit(g, QStringLiteral("edOrgao%1").arg(i + 1).toLatin1().constData(), 255);
        f->addRow(QStringLiteral("Nome:"), edPromotor[k]);
        f->addRow(QStringLiteral("Cargo:"), edCargo[k]);
        f->addRow(QStringLiteral("Órgão:"), edOrgaoAssinatura[k]);
        la->addWidget(g);
    }
    la->addStretch();
    PageControl->addTab(assinaturas, QStringLiteral("Assinaturas"));

    // Gravar saves and keeps the dialog open; Gravar e fechar closes it only when every part was
    // saved.
    connect(Grava, &QPushButton::clicked, this, [this] { GravaClick(); });
    connect(GravaFecha, &QPushButton::clicked, this, [this] {
        if (GravaClick())
            accept();
    });
    connect(btCarregaBrasao, &QPushButton::clicked, this, [this] { procuraBrasao(); });
    connect(btExcluiBrasao, &QPushButton::clicked, this, [this] { excluiBrasao(); });

    // Loading runs before the combo and table signals are connected, so filling them does not call
    // selecionaUF or selecionaTipo halfway through; carrega makes both calls itself at its end.
    carrega();
    connect(cbUF, &QComboBox::currentIndexChanged, this, [this](int i) { selecionaUF(i); });
    connect(grTipos, &QTableWidget::currentCellChanged, this, [this](int linha) { selecionaTipo(linha); });
    resize(720, 560);
}

// Fills the dialog: the heading and signature fields come from the settings in memory, and the
// states and report types come from the database.
void TfTextosImpressao::carrega()
{
    const Configuracoes &c = configuracoes();
    edOrgao->setText(c.Orgao);
    edLocal->setText(c.Local);
    const std::array<QString, 3> rodapes = {c.Rodape1, c.Rodape2, c.Rodape3};
    const std::array<QString, 3> promotores = {c.Promotor1, c.Promotor2, c.Promotor3};
    const std::array<QString, 3> cargos = {c.Cargo1, c.Cargo2, c.Cargo3};
    const std::array<QString, 3> orgaos = {c.Orgao1, c.Orgao2, c.Orgao3};
    for (size_t i = 0; i < 3; ++i) {
        edRodape[i]->setText(rodapes[i]);
        edPromotor[i]->setText(promotores[i]);
        edCargo[i]->setText(cargos[i]);
        edOrgaoAssinatura[i]->setText(orgaos[i]);
    }

    // A database error stops the reading and is shown. States and types read before the error are
    // kept, and the dialog still opens.
    try {
        for (const db::Row &r :
             m_att.query(QStringLiteral("SELECT IDUF, UF, NOMEMP, NOMEPGJ, NOMEPF, BRASAO FROM UF ORDER BY UF"))) {
            Estado e;
            // The id and the state name are trimmed. The trimmed id is the combo item's data that
            // findData later matches against IdUFEstado.
            e.id = r.value(QStringLiteral("IDUF")).toString().trimmed();
            e.nome = r.value(QStringLiteral("UF")).toString().trimmed();
            e.nomeMP = r.value(QStringLiteral("NOMEMP")).toString();
            e.nomePGJ = r.value(QStringLiteral("NOMEPGJ")).toString();
            e.nomePF = r.value(QStringLiteral("NOMEPF")).toString();
            e.brasao = r.value(QStringLiteral("BRASAO")).toByteArray();
            m_estados.push_back(e);
            cbUF->addItem(e.nome, e.id);
        }
        for (const db::Row &r : m_att.query(QStringLiteral(
                 "SELECT IDTIPOANALISE, DESCRICAO, TEXTOINICIAL, TEXTOFINAL FROM ANALISESTIPOS ORDER BY IDTIPOANALISE"))) {
            Tipo t;
            t.id = r.value(QStringLiteral("IDTIPOANALISE")).toInt();
            t.descricao = r.value(QStringLiteral("DESCRICAO")).toString();
            t.inicial = r.value(QStringLiteral("TEXTOINICIAL")).toString();
            t.final = r.value(QStringLiteral("TEXTOFINAL")).toString();
            m_tipos.push_back(t);
        }
    } catch (const db::Error &e) {
        interacao().mensagem(QStringLiteral("Não foi possível ler os textos para impressão: ") + e.message(),
                             Interacao::Icone::Erro);
    }
    // The table rows are built from m_tipos in the same order, so a row number is also an index
    // into m_tipos.
    grTipos->setRowCount(int(m_tipos.size()));
    for (int i = 0; i < int(m_tipos.size()); ++i)
        grTipos->setItem(i, 0, new QTableWidgetItem(m_tipos[size_t(i)].descricao));

    // The configured state is selected, or else the first state, or -1 when the table has no
    // states.
    const int uf = cbUF->findData(configuracoes().IdUFEstado);
    cbUF->setCurrentIndex(uf >= 0 ? uf : (cbUF->count() > 0 ? 0 : -1));
    selecionaUF(cbUF->currentIndex());
    if (!m_tipos.empty())
        grTipos->setCurrentCell(0, 0);
    // Selects the first type, or -1 to show empty, hidden texts when there are no types.
    selecionaTipo(m_tipos.empty() ? -1 : 0);
}

// Copies the three heading edits back into the state on show. The state is marked changed only if
// a value differs, so unchanged states are not written; an out-of-range m_uf does nothing.
void TfTextosImpressao::guardaUF()
{
    if (m_uf < 0 || m_uf >= int(m_estados.size()))
        return;
    Estado &e = m_estados[size_t(m_uf)];
    if (e.nomeMP != edNomeMP->text() || e.nomePGJ != edNomePGJ->text() || e.nomePF != edNomePF->text()) {
        e.nomeMP = edNomeMP->text();
        e.nomePGJ = edNomePGJ->text();
        e.nomePF = edNomePF->text();
        e.alterado = true;
    }
}

// The edits of the state being left are stored before the new state's values replace them. An
// index outside m_estados shows empty values and disables the edits and the Localizar button.
void TfTextosImpressao::selecionaUF(int indice)
{
    // Selecting the current valid state again does nothing, so the edits are not reloaded over
    // what was typed.
    if (indice == m_uf && indice >= 0)
        return;
    guardaUF();
    m_uf = indice;
    const bool ha = indice >= 0 && indice < int(m_estados.size());
    const Estado vazio;
    const Estado &e = ha ? m_estados[size_t(indice)] : vazio;
    // m_uf is already set, so the currentIndexChanged signal this may emit re-enters, stops at the
    // early return, and nothing runs twice.
    if (cbUF->currentIndex() != indice)
        cbUF->setCurrentIndex(indice);
    edNomeMP->setText(e.nomeMP);
    edNomePGJ->setText(e.nomePGJ);
    edNomePF->setText(e.nomePF);
    // The edits and Localizar are enabled only for a state that is in the list.
    for (QWidget *w : {static_cast<QWidget *>(edNomeMP), static_cast<QWidget *>(edNomePGJ),
                       static_cast<QWidget *>(edNomePF), static_cast<QWidget *>(btCarregaBrasao)})
        w->setEnabled(ha);
    mostraBrasao();
}

// Shows the current state's coat of arms from its stored bytes, scaled into the 80 by 80 label
// with its aspect ratio kept.
void TfTextosImpressao::mostraBrasao()
{
    const bool ha = m_uf >= 0 && m_uf < int(m_estados.size());
    QImage img;
    if (ha && !m_estados[size_t(m_uf)].brasao.isEmpty())
        img.loadFromData(m_estados[size_t(m_uf)].brasao);
    // Bytes that are missing or that do not decode as an image leave the label empty.
    if (img.isNull())
        imBrasao->clear();
    else
        imBrasao->setPixmap(QPixmap::fromImage(img.scaled(imBrasao->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    // Excluir follows the stored bytes, not the decoded image, so it stays enabled for bytes that
    // do not decode.
    btExcluiBrasao->setEnabled(ha && !m_estados[size_t(m_uf)].brasao.isEmpty());
}

// Only the texts whose document was edited are copied, and the flags are reset so the next call
// does not mark the type again.
void TfTextosImpressao::guardaTipo()
{
    if (m_tipo < 0 || m_tipo >= int(m_tipos.size()))
        return;
    Tipo &t = m_tipos[size_t(m_tipo)];
    if (reTextoInicial->document()->isModified()) {
        t.inicial = textoFormatado(reTextoInicial);
        t.alterado = true;
        reTextoInicial->document()->setModified(false);
    }
    if (reTextoFinal->document()->isModified()) {
        t.final = textoFormatado(reTextoFinal);
        t.alterado = true;
        reTextoFinal->document()->setModified(false);
    }
}

// The texts of the type being left are stored before the new type's texts are loaded.
void TfTextosImpressao::selecionaTipo(int linha)
{
    if (linha != m_tipo)
        guardaTipo();
    // m_tipo is set before setCurrentCell, so the signal's re-entrant call sees the same row and
    // skips guardaTipo.
    m_tipo = linha;
    const bool ha = linha >= 0 && linha < int(m_tipos.size());
    if (ha && grTipos->currentRow() != linha)
        grTipos->setCurrentCell(linha, 0);
    const Tipo vazio;
    const Tipo &t = ha ? m_tipos[size_t(linha)] : vazio;
    mostraTextoFormatado(reTextoInicial, t.inicial);
    mostraTextoFormatado(reTextoFinal, t.final);
    // The verification notes and the free notes print no opening or closing text.
    pnTextos->setVisible(ha && t.id != 1 && t.id != 6);
}

// Stores any pending edit, then writes every changed type in one transaction.
bool TfTextosImpressao::gravaTipos()
{
    guardaTipo();
    try {
        db::Transaction tr(m_att);
        for (Tipo &t : m_tipos)
            if (t.alterado)
                m_att.execute(QStringLiteral("UPDATE ANALISESTIPOS SET TEXTOINICIAL = :I, TEXTOFINAL = :F "
                                             "WHERE IDTIPOANALISE = :T"),
                              {{QStringLiteral("I"), t.inicial}, {QStringLiteral("F"), t.final}, {QStringLiteral("T"), t.id}},
                              &tr);
        // The flags are cleared only after the commit, so after a failure the types stay marked
        // and the next save writes them again.
        tr.commit();
    } catch (const db::Error &e) {
        interacao().mensagem(QStringLiteral("Não foi possível gravar os textos dos relatórios: ") + e.message(),
                             Interacao::Icone::Erro);
        return false;
    }
    // Clears every type's changed flag once the commit has gone through.
    for (Tipo &t : m_tipos)
        t.alterado = false;
    return true;
}

// Saves three parts in turn: the settings file, the states' heading lines, and the types' texts. A
// failed part shows its message and the rest still run; the result is false if any part failed.
bool TfTextosImpressao::GravaClick()
{
    // The settings, in memory and in Kovan.cfg.
    Configuracoes &c = configuracoes();
    c.Orgao = edOrgao->text();
    c.Local = edLocal->text();
    c.Rodape1 = edRodape[0]->text();
    c.Rodape2 = edRodape[1]->text();
    c.Rodape3 = edRodape[2]->text();
    c.Promotor1 = edPromotor[0]->text();
    c.Promotor2 = edPromotor[1]->text();
    c.Promotor3 = edPromotor[2]->text();
    c.Cargo1 = edCargo[0]->text();
    c.Cargo2 = edCargo[1]->text();
    c.Cargo3 = edCargo[2]->text();
    c.Orgao1 = edOrgaoAssinatura[0]->text();
    c.Orgao2 = edOrgaoAssinatura[1]->text();
    c.Orgao3 = edOrgaoAssinatura[2]->text();
    // Solicitante has no field here, so its value in memory is written back unchanged.
    const std::pair<const QString *, QString> chaves[] = {
        {&chave::Solicitante, c.Solicitante}, {&chave::Orgao, c.Orgao},       {&chave::Promotor1, c.Promotor1},
        {&chave::Promotor2, c.Promotor2},     {&chave::Promotor3, c.Promotor3}, {&chave::Rodape1, c.Rodape1},
        {&chave::Rodape2, c.Rodape2},         {&chave::Rodape3, c.Rodape3},   {&chave::Cargo1, c.Cargo1},
        {&chave::Cargo2, c.Cargo2},           {&chave::Cargo3, c.Cargo3},     {&chave::Orgao1, c.Orgao1},
        {&chave::Orgao2, c.Orgao2},           {&chave::Orgao3, c.Orgao3},     {&chave::Local, c.Local},
    };
    for (const auto &[k, v] : chaves)
        arquivoConfiguracao().escreve(*k, v);
    bool ok = true;
    // escreve only stages each key; salvaConfiguracao writes the file, and a failure is reported
    // as the file's path.
    if (!salvaConfiguracao()) {
        interacao().mensagem(QStringLiteral("Não foi possível gravar o arquivo ") + caminhoConfiguracao(),
                             Interacao::Icone::Erro);
        ok = false;
    }

    // The states' heading lines.
    guardaUF();
    // guardaUF runs before the writes, so the edits of the state now shown are included.
    try {
        db::Transaction tr(m_att);
        for (const Estado &e : m_estados)
            if (e.alterado)
                m_att.execute(QStringLiteral("UPDATE UF SET NOMEMP = :MP, NOMEPGJ = :PGJ, NOMEPF = :PF WHERE IDUF = :ID"),
                              {{QStringLiteral("MP"), e.nomeMP},
                               {QStringLiteral("PGJ"), e.nomePGJ},
                               {QStringLiteral("PF"), e.nomePF},
                               {QStringLiteral("ID"), e.id}},
                              &tr);
        tr.commit();
        for (Estado &e : m_estados)
            e.alterado = false;
    } catch (const db::Error &e) {
        interacao().mensagem(QStringLiteral("Não foi possível gravar o cabeçalho do estado: ") + e.message(),
                             Interacao::Icone::Erro);
        ok = false;
    }
    // gravaTipos is the left operand, so it runs even when an earlier part failed.
    return gravaTipos() && ok;
}

// Needs a selected state. The file's raw bytes are written straight to the state's row at once,
// apart from Gravar, and the copy in memory changes only after the write succeeds.
bool TfTextosImpressao::carregaBrasao(const QString &arquivo)
{
    if (m_uf < 0 || m_uf >= int(m_estados.size()))
        return false;
    auto falha = [&] {
        interacao().mensagem(QStringLiteral("Não coseguiu carregar ") + arquivo, Interacao::Icone::Erro);
        return false;
    };
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return falha();
    const QByteArray bytes = f.readAll();
    QImage img;
    // An empty file, or bytes QImage cannot decode, is rejected before anything is written.
    if (bytes.isEmpty() || !img.loadFromData(bytes))
        return falha();
    Estado &e = m_estados[size_t(m_uf)];
    try {
        // The bytes stored are the file as read, not a re-encoded image.
        m_att.execute(QStringLiteral("UPDATE UF SET BRASAO = :B WHERE IDUF = :ID"),
                      {{QStringLiteral("B"), bytes}, {QStringLiteral("ID"), e.id}});
    } catch (const db::Error &) {
        return falha();
    }
    // The copy in memory changes only now, so a failed write leaves the shown image as it was.
    e.brasao = bytes;
    mostraBrasao();
    return true;
}

// Does nothing without a selected state that has stored bytes; after confirmation the column is
// set to NULL at once.
bool TfTextosImpressao::excluiBrasao()
{
    if (m_uf < 0 || m_uf >= int(m_estados.size()) || m_estados[size_t(m_uf)].brasao.isEmpty())
        return false;
    Estado &e = m_estados[size_t(m_uf)];
    if (!interacao().confirma(QStringLiteral("Deseja excluir o brasão de ") + e.nome + QLatin1Char('?')))
        return false;
    try {
        // The column is set to NULL right away, not at Gravar.
        m_att.execute(QStringLiteral("UPDATE UF SET BRASAO = NULL WHERE IDUF = :ID"), {{QStringLiteral("ID"), e.id}});
    } catch (const db::Error &) {
        interacao().mensagem(QStringLiteral("Não coseguiu excluir o brasão."), Interacao::Icone::Erro);
        return false;
    }
    e.brasao.clear();
    mostraBrasao();
    return true;
}

// The filter lists every format QImageReader supports, such as "*.png *.jpg", and starts in
// UltimoDir. Several files can be picked, but only the first is loaded.
void TfTextosImpressao::procuraBrasao()
{
    QStringList padroes;
    for (const QByteArray &f : QImageReader::supportedImageFormats())
        padroes << QStringLiteral("*.") + QString::fromLatin1(f);
    const QStringList arquivos = QFileDialog::getOpenFileNames(
        this, QStringLiteral("Localizar o Brasão"), configuracoes().UltimoDir,
        QStringLiteral("Imagens (%1);;Todos os arquivos (*)").arg(padroes.join(QLatin1Char(' '))));
    // A cancelled dialog returns no files, so nothing is loaded.
    if (!arquivos.isEmpty())
        carregaBrasao(arquivos.first());
}

// A double-click on the coat-of-arms label opens the file picker, and the event is consumed so the
// label does not handle it.
bool TfTextosImpressao::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == imBrasao && evento->type() == QEvent::MouseButtonDblClick) {
        procuraBrasao();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

// Every way of closing (OK, Esc, cancel, Gravar e fechar) writes the changed types' texts. The
// settings and state headings are written only by Gravar.
void TfTextosImpressao::done(int resultado)
{
    // Closing keeps what was typed in the types' texts.
    guardaTipo();
    // Writes only when some type is marked changed. A failure shows its message, but the dialog
    // still closes.
    if (std::any_of(m_tipos.begin(), m_tipos.end(), [](const Tipo &t) { return t.alterado; }))
        gravaTipos();
    QDialog::done(resultado);
}

}  // namespace kovan::ws
