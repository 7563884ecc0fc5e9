// Binds editors to fields of a DataSet's current row: each editor shows the
// field's value whenever the row or its values change, and writes what the
// user typed into the dataset's edit buffer (posting stays the dataset's).
#pragma once

#include "data/dataset/DataSet.h"

#include <QObject>
#include <functional>
#include <vector>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace kovan::gui {

class CampoCnpj;

class VinculoCampos : public QObject {
    Q_OBJECT
public:
    explicit VinculoCampos(DataSet *ds, QObject *parent = nullptr);
    ~VinculoCampos() override;

    void texto(QLineEdit *e, const QString &campo);
    void cnpj(CampoCnpj *e, const QString &campo);
    void memo(QPlainTextEdit *e, const QString &campo);
    void rotulo(QLabel *l, const QString &campo);
    void data(QDateEdit *e, const QString &campo);
    // Items carry the key in their data; the field holds the key.
    void lista(QComboBox *c, const QString &campo);
    // Button ids are the field's values.
    void opcoes(QButtonGroup *g, const QString &campo);
    // Ticked when the field is 1, not ticked when 2.
    void simNao(QCheckBox *c, const QString &campo);

    // Shows the current row's values again.
    void atualiza();
    // Writes a value typed by the user (errors are shown).
    void escreve(const QString &campo, const QVariant &valor);
    // Editors are enabled only while the dataset is open and has a row.
    void setHabilitaComLinha(bool h) { m_habilitaComLinha = h; }
    // While suspended (a hidden form) the editors do not follow the dataset, so
    // that moving reads nothing for them; resuming shows the current row again.
    void setSuspenso(bool suspenso);
    bool suspenso() const { return m_suspenso; }

private:
    DataSet *m_ds;
    int m_observador = 0;
    bool m_atualizando = false;
    bool m_habilitaComLinha = true;
    bool m_suspenso = false;
    std::vector<std::pair<QWidget *, std::function<void()>>> m_mostra;
    std::vector<QObject *> m_objetos;
};

// Null date shown as a blank in date editors.
QDate dataNula();

}  // namespace kovan::gui
