// The users window (see TfUsuario.h).
#include "admin/TfUsuario.h"

#include "app/Interacao.h"
#include "data/Usuarios.h"
#include "shell/Ajuda.h"
#include "widgets/GradeDados.h"
#include "widgets/NavegadorRegistros.h"
#include "widgets/VinculoCampos.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QStyledItemDelegate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kovan::gui {

namespace {

// The level cell offers the one choice "10" (administrator); any other level can be typed.
class DelegadoNivel : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The combo box is editable with "10" as its only item. The validator limits typed levels to
    // whole numbers from 0 to 99.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *c = new QComboBox(parent);
        c->setEditable(true);
        c->addItem(QStringLiteral("10"));
        c->setValidator(new QIntValidator(0, 99, c));
        return c;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        // The stored level goes into the edit text, so a level that is not in the list still shows
        // as it is.
        static_cast<QComboBox *>(editor)->setEditText(index.data(Qt::EditRole).toString());
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        // The typed text is handed to the model as is; turning it into an integer is left to the
        // model and the field type.
        model->setData(index, static_cast<QComboBox *>(editor)->currentText(), Qt::EditRole);
    }
};

}  // namespace

// The users DataSet belongs to the window and is opened over the given attachment.
TfUsuario::TfUsuario(db::Attachment &att, QWidget *parent) : QDialog(parent), m_usuarios(QStringLiteral("qUsuario"), &att)
{
    setObjectName(QStringLiteral("fUsuario"));
    setWindowTitle(QStringLiteral("Usuários"));
    m_usuarios.setSql(QStringLiteral("Select * from usuarios order by idUsuario"));
    // Updates and deletes find the row by OLD_IDUSUARIO, the key as it was read. The insert leaves
    // IDUSUARIO out, so insereUsuario re-reads the table to get the new row.
    m_usuarios.setSqlAlteracao(QStringLiteral("update usuarios set LOGIN = :LOGIN, NOME = :NOME, SENHA = :SENHA, "
                                              "NIVELACESSO = :NIVELACESSO where IDUSUARIO = :OLD_IDUSUARIO"));
    m_usuarios.setSqlInsercao(QStringLiteral("insert into usuarios (LOGIN, NOME, SENHA, NIVELACESSO) values "
                                             "(:LOGIN, :NOME, :SENHA, :NIVELACESSO)"));
    m_usuarios.setSqlExclusao(QStringLiteral("delete from usuarios where IDUSUARIO = :OLD_IDUSUARIO"));
    // Only LOGIN, NOME and NIVELACESSO get captions and a display order; SENHA and IDUSUARIO are
    // not among them.
    m_usuarios.setVisivelPadrao(false);
    auto campo = [](const char *nome, const char *titulo, TipoCampo tipo) {
        Campo c;
        c.nome = QString::fromLatin1(nome);
        c.titulo = QString::fromUtf8(titulo);
        c.tipo = tipo;
        return c;
    };
    m_usuarios.defineCampo(campo("LOGIN", "Nome de Login ", TipoCampo::Texto));
    m_usuarios.defineCampo(campo("NOME", "Nome", TipoCampo::Texto));
    m_usuarios.defineCampo(campo("NIVELACESSO", "Nível (10-Adm)", TipoCampo::Inteiro));
    m_usuarios.setOrdemExibicao({QStringLiteral("LOGIN"), QStringLiteral("NOME"), QStringLiteral("NIVELACESSO")});
    // A password typed and not yet turned into a hash is hashed when the row is posted.
    m_usuarios.ganchos().antesGravar = [this](DataSet &ds) {
        // An empty password field leaves SENHA untouched, so posting a row without typing keeps
        // the stored password. The field is cleared after hashing so the same text is not hashed
        // into another row.
        if (!m_senha->text().isEmpty()) {
            ds.setValor(QStringLiteral("SENHA"), usuarios::hashSenha(m_senha->text()));
            m_senha->clear();
        }
    };

    auto *l = new QVBoxLayout(this);
    auto *barra = new QHBoxLayout;
    auto *titulo = new QLabel(QStringLiteral("Tabela de Usuários"), this);
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    barra->addWidget(titulo, 1);
    m_ajuda = new QPushButton(QStringLiteral("Ajuda"), this);
    m_ajuda->setObjectName(QStringLiteral("btAjuda"));
    gui::ligaAjuda(m_ajuda, QStringLiteral("IDH_Usuarios"));
    barra->addWidget(m_ajuda);
    l->addLayout(barra);
    m_grade = new GradeDados(&m_usuarios, this);
    m_grade->setObjectName(QStringLiteral("GradeUsuarios"));
    m_grade->modelo()->setEditavel(true);
    // Column 2 is NIVELACESSO only because of the display order set above (LOGIN 0, NOME 1,
    // NIVELACESSO 2). Changing that order means moving the delegate too.
    m_grade->setItemDelegateForColumn(2, new DelegadoNivel(m_grade));
    l->addWidget(m_grade, 1);
    auto *form = new QFormLayout;
    m_login = new QLineEdit(this);
    m_login->setMaxLength(10);
    m_senha = new QLineEdit(this);
    m_senha->setMaxLength(10);
    m_senha->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Login (até 10 caracteres):"), m_login);
    form->addRow(QStringLiteral("Senha (até 10 caracteres):"), m_senha);
    l->addLayout(form);
    // The password field follows the current row: it never shows what is
    // stored (a hash), only whether the user has a password, and a password
    // typed for one row is never carried to another.
    m_observador = m_usuarios.adicionaObservador([this](const DataSet::Notificacao &n) {
        // EstadoAlterado is included so that after a post or cancel the field goes back to showing
        // only whether a password is stored.
        if (n.evento == DataSet::Evento::LinhaAtual || n.evento == DataSet::Evento::Reiniciado
            || n.evento == DataSet::Evento::EstadoAlterado)
            mostraSenhaAtual();
    });
    auto *v = new VinculoCampos(&m_usuarios, this);
    // The login field is bound to LOGIN; atualiza after opening fills it from the first row.
    v->texto(m_login, QStringLiteral("LOGIN"));
    // Typing a password puts the row in editing; the hash is made when it is posted.
    connect(m_senha, &QLineEdit::textEdited, this, [this] {
        try {
            if (m_usuarios.ativo() && m_usuarios.linha() >= 0 && !m_usuarios.editando())
                m_usuarios.edita();
        } catch (const std::exception &) {
        }
    });
    m_navegador = new NavegadorRegistros(&m_usuarios, NavegadorRegistros::Todos, this);
    // The navigator's Inserir button is routed to insereUsuario instead of a plain append.
    m_navegador->substitui(NavegadorRegistros::Inserir, [this] { insereUsuario(); });
    connect(m_navegador, &NavegadorRegistros::acionado, this, [this](int b) {
        // Cancelling drops the typed password so it cannot be hashed into a later post.
        if (b == NavegadorRegistros::Cancelar)
            m_senha->clear();
    });
    l->addWidget(m_navegador);
    try {
        // If opening fails, the message is shown and the window is still built with an empty grid.
        m_usuarios.abre();
    } catch (const db::Error &e) {
        interacao().mensagem(e.message(), Interacao::Icone::Erro);
    }
    v->atualiza();
    mostraSenhaAtual();
    resize(560, 420);
}

TfUsuario::~TfUsuario() { m_usuarios.removeObservador(m_observador); }

void TfUsuario::mostraSenhaAtual()
{
    // While the row is in editing the field is left alone. Without this, the EstadoAlterado raised
    // by edita() would wipe the password being typed.
    if (m_usuarios.editando())
        return;
    m_senha->clear();
    const bool temSenha = m_usuarios.ativo() && m_usuarios.linha() >= 0
                          && !m_usuarios.valor(QStringLiteral("SENHA")).toString().isEmpty();
    m_senha->setPlaceholderText(temSenha ? QStringLiteral("(senha gravada; digite para trocar)")
                                         : QStringLiteral("(sem senha; digite para definir)"));
}

// Any pending edit is posted first. The empty row is then appended and posted, and the table is
// re-read so the row gets its database key. The last row is the new one only if new keys sort
// last, since the query orders by idUsuario. Errors from grava are not caught here.
void TfUsuario::insereUsuario()
{
    if (m_usuarios.editando())
        m_usuarios.grava();
    m_usuarios.acrescenta();
    m_usuarios.grava();
    m_usuarios.reabre();
    m_usuarios.ultimo();
}

void TfUsuario::done(int r)
{
    // A pending edit is posted on any close. On a database error the message is shown and the
    // window closes anyway, without that edit.
    try {
        if (m_usuarios.editando())
            m_usuarios.grava();
    } catch (const db::Error &e) {
        interacao().mensagem(e.message(), Interacao::Icone::Erro);
    }
    QDialog::done(r);
}

}  // namespace kovan::gui
