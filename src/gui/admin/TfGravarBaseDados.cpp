// The database maintenance window (see TfGravarBaseDados.h).
#include "admin/TfGravarBaseDados.h"

#include "admin/CopiaCompleta.h"
#include "admin/ErroManutencao.h"
#include "app/Configuracao.h"
#include "app/Interacao.h"
#include "data/Database.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kovan::gui {

namespace {

QString pastaInicial()
{
    const QString d = configuracoes().UltimoDir;
    // The last folder is used only when one is stored and still exists; otherwise the dialogs
    // start in the home folder.
    return d.isEmpty() || !QDir(d).exists() ? QDir::homePath() : d;
}

}  // namespace

bool confereAdministrador()
{
    // Only an administrator passes. Anyone else gets a warning and false.
    if (configuracoes().Administrador)
        return true;
    interacao().mensagem(QStringLiteral("Somente o administrador do Kovan pode fazer a manutenção da base de dados."),
                         Interacao::Icone::Aviso);
    return false;
}

TfGravarBaseDados::TfGravarBaseDados(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfGravarBaseDados"));
    setWindowTitle(QStringLiteral("Manutenção da Base de Dados"));
    setProperty("helpTopic", QStringLiteral("IDH_BaseDados"));
    auto *l = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("Leitura e Gravação da Base de Dados"), this);
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    titulo->setFont(f);
    l->addWidget(titulo, 0, Qt::AlignCenter);

    auto *caixaOperacao = new QGroupBox(QStringLiteral("Operação"), this);
    auto *lo = new QHBoxLayout(caixaOperacao);
    m_operacao = new QButtonGroup(this);
    const char *nomes[] = {"Gravar", "Restaurar", "Apagar"};
    // Each button's id is cast to admin::Operacao by operacao() and back by defineOperacao, so the
    // order of nomes must match that enumeration.
    for (int i = 0; i < 3; ++i) {
        auto *r = new QRadioButton(QString::fromLatin1(nomes[i]), caixaOperacao);
        m_operacao->addButton(r, i);
        lo->addWidget(r);
    }
    // Starting with "Gravar" checked means checkedId is never -1 before the user chooses.
    m_operacao->button(0)->setChecked(true);
    l->addWidget(caixaOperacao);

    auto *caixaTabelas = new QGroupBox(QStringLiteral("Tabelas"), this);
    auto *lt = new QGridLayout(caixaTabelas);
    int i = 0;
    for (const admin::GrupoTabelas &g : admin::gruposTabelas()) {
        auto *cb = new QCheckBox(g.titulo, caixaTabelas);
        cb->setObjectName(g.caixa);
        // Groups fill seven rows per column: i = 8 lands in row 1 of column 1.
        lt->addWidget(cb, i % 7, i / 7);
        // caixa() and gruposMarcados() search these pairs, matching a box by its group's caixa
        // name.
        m_caixas.emplace_back(&g, cb);
        // Only the institutions group is watched, so the "Apagar" guard in caixaInstituicaoMarcada
        // never fires for other boxes.
        if (admin::ehGrupoInstituicoes(g))
            connect(cb, &QCheckBox::toggled, this, &TfGravarBaseDados::caixaInstituicaoMarcada);
        ++i;
    }
    l->addWidget(caixaTabelas);

    auto *aviso = new QLabel(QStringLiteral("\"Gravar\" copia os grupos de tabelas marcados para levá-los a outra instalação; "
                                            "não é uma cópia completa do banco de dados. Para guardar o banco de dados inteiro "
                                            "use \"Cópia completa\" (para restaurá-la, com o Kovan fechado: "
                                            "kovan-cli base restaurar-backup ARQUIVO)."),
                             this);
    aviso->setObjectName(QStringLiteral("lbAviso"));
    aviso->setWordWrap(true);
    l->addWidget(aviso);

    auto *botoes = new QDialogButtonBox(this);
    btCopiaCompleta = botoes->addButton(QStringLiteral("Cópia completa"), QDialogButtonBox::ActionRole);
    btOk = botoes->addButton(QStringLiteral("Ok"), QDialogButtonBox::AcceptRole);
    botoes->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    l->addWidget(botoes);
    // idToggled fires for both the button turned off and the one turned on. Reacting only to the
    // checked one runs operacaoMudou once per change.
    connect(m_operacao, &QButtonGroup::idToggled, this, [this](int, bool marcado) {
        if (marcado)
            operacaoMudou();
    });
}

TfGravarBaseDados::~TfGravarBaseDados() = default;

admin::Operacao TfGravarBaseDados::operacao() const { return admin::Operacao(m_operacao->checkedId()); }

void TfGravarBaseDados::defineOperacao(admin::Operacao op) { m_operacao->button(int(op))->setChecked(true); }

QRadioButton *TfGravarBaseDados::opcao(admin::Operacao op) const
{
    return static_cast<QRadioButton *>(m_operacao->button(int(op)));
}

QCheckBox *TfGravarBaseDados::caixa(const QString &nome) const
{
    // A linear search by group box name, returning nullptr when no group has that name.
    for (const auto &[g, cb] : m_caixas)
        if (g->caixa == nome)
            return cb;
    return nullptr;
}

std::vector<const admin::GrupoTabelas *> TfGravarBaseDados::gruposMarcados() const
{
    std::vector<const admin::GrupoTabelas *> v;
    for (const auto &[g, cb] : m_caixas)
        if (cb->isChecked())
            v.push_back(g);
    return v;
}

void TfGravarBaseDados::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Reapplies the rule when the window appears, so an "Apagar" chosen before showing also clears
    // the institutions box.
    operacaoMudou();
}

void TfGravarBaseDados::operacaoMudou()
{
    // Switching to "Apagar" silently unchecks the institutions group.
    if (operacao() == admin::Operacao::Apagar)
        if (QCheckBox *cb = caixa(QStringLiteral("cbInstituicao")))
            cb->setChecked(false);
}

void TfGravarBaseDados::caixaInstituicaoMarcada(bool marcada)
{
    // Unchecking, or checking under "Gravar" or "Restaurar", is allowed. Checking institutions
    // under "Apagar" is reverted with a warning.
    if (!marcada || operacao() != admin::Operacao::Apagar)
        return;
    caixa(QStringLiteral("cbInstituicao"))->setChecked(false);
    interacao().mensagem(admin::mensagemInstituicoesApagar(), Interacao::Icone::Aviso);
}

bool TfGravarBaseDados::executa(db::Attachment &att, const admin::ContextoManutencao &ctx)
{
    // The marked groups are read once, before any dialog opens, and that set is used for the whole
    // operation.
    const auto grupos = gruposMarcados();
    try {
        switch (operacao()) {
        case admin::Operacao::Gravar: {
            admin::corrige(att, ctx);
            // When seletorPasta is set it replaces the folder dialog, and the same holds for
            // seletorArquivo and seletorBackup below.
            const QString pasta = seletorPasta ? seletorPasta()
                                               : QFileDialog::getExistingDirectory(parentWidget(), QStringLiteral("Selecione o local para gravação"), pastaInicial());
            // Cancelling the choice returns false before anything is written or remembered.
            if (pasta.isEmpty())
                return false;
            gravaUltimoDir(pasta);
            const admin::ResultadoGravacao r = admin::gravaBase(att, grupos, pasta, ctx, false);
            interacao().mensagem(QStringLiteral("Cópia gravada em ") + QDir::toNativeSeparators(r.arquivo) + QStringLiteral("\n\n")
                                 + admin::linhasResumo(r.linhas).join(QLatin1Char('\n')));
            // "Gravar" returns false even on success; "Restaurar" returns true after success.
            return false;
        }
        case admin::Operacao::Restaurar: {
            admin::corrige(att, ctx);
            const QString arquivo = seletorArquivo ? seletorArquivo()
                                                   : QFileDialog::getOpenFileName(parentWidget(), QStringLiteral("Abrir arquivo do disquete"),
                                                                                  pastaInicial(), QStringLiteral("Cópias da base de dados (*.dpc)"));
            if (arquivo.isEmpty())
                return false;
            gravaUltimoDir(QFileInfo(arquivo).absolutePath());
            const admin::ResultadoRestauracao r = admin::restauraBase(att, grupos, arquivo, ctx, false);
            QString texto = QStringLiteral("Restauração concluída.\n\n") + admin::linhasResumo(r.linhas).join(QLatin1Char('\n'));
            if (!r.ausentes.isEmpty())
                texto += QStringLiteral("\n\nTabelas que a cópia não tem: ") + r.ausentes.join(QStringLiteral(", "));
            interacao().mensagem(texto);
            return true;
        }
        case admin::Operacao::Apagar: {
            const auto r = admin::apagaBase(att, grupos, ctx, true);
            // An empty result from apagaBase returns false without any message.
            if (!r)
                return false;
            interacao().mensagem(admin::resumoApagar(*r), r->ok() ? Interacao::Icone::Informacao : Interacao::Icone::Erro);
            // The icon follows r->ok(), and the return value is true only when some tables were
            // recreated.
            return !r->recriadas.isEmpty();
        }
        }
    } catch (const admin::ErroManutencao &e) {
        // Both error kinds end in an error message, and the call returns false.
        interacao().mensagem(e.mensagem(), Interacao::Icone::Erro);
    } catch (const db::Error &e) {
        interacao().mensagem(e.message(), Interacao::Icone::Erro);
    }
    return false;
}

void TfGravarBaseDados::copiaCompleta(const db::ConnectParams &banco)
{
    // The suggested name carries the current time, such as "Kovan 2024-01-31-14.05.fbk", placed in
    // the start folder.
    const QString arquivo =
        seletorBackup ? seletorBackup()
                      : QFileDialog::getSaveFileName(this, QStringLiteral("Cópia completa do banco de dados"),
                                                     QDir(pastaInicial()).filePath(QStringLiteral("Kovan %1.fbk").arg(
                                                         QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-hh.mm")))),
                                                     QStringLiteral("Cópias completas (*.fbk)"));
    if (arquivo.isEmpty())
        return;
    gravaUltimoDir(QFileInfo(arquivo).absolutePath());
    interacao().mostraAguarde();
    interacao().maximoAguarde(100);
    interacao().textoAguarde(QStringLiteral("Cópia completa"));
    // The last reported percentage, so avanca receives increments: 30% then 55% advances by 30 and
    // then by 25.
    double feitoAntes = 0;
    try {
        admin::fazBackup(banco, arquivo, [&](qint64 feito, qint64 total) {
            // A total of 0 or less is skipped, avoiding a division by zero.
            if (total <= 0)
                return;
            // Capped at 100, so a count that overshoots its total cannot push the bar past its
            // maximum.
            const double pc = std::min(100.0, 100.0 * double(feito) / double(total));
            interacao().avanca(pc - feitoAntes);
            feitoAntes = pc;
            // Handles pending events during the backup, so the waiting window can repaint.
            interacao().processaEventos();
        });
        interacao().fechaAguarde();
        interacao().mensagem(QStringLiteral("Cópia completa gravada em ") + QDir::toNativeSeparators(arquivo));
    } catch (const admin::ErroManutencao &e) {
        // The waiting window is closed on both the success and the failure path before the message
        // appears.
        interacao().fechaAguarde();
        interacao().mensagem(e.mensagem(), Interacao::Icone::Erro);
    }
}

}  // namespace kovan::gui
