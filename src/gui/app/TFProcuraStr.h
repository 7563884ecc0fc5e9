// "Procura cadeia de caracteres": searches a grid's current column for a text,
// forwards ("Próximo") or backwards ("Anterior"), from the current row. The
// grid is any item view; its model's rows are the dataset's rows.
#pragma once

#include <QDialog>

class QAbstractItemView;
class QCheckBox;
class QLineEdit;
class QPushButton;

namespace kovan {

class TFProcuraStr : public QDialog {
    Q_OBJECT
public:
    explicit TFProcuraStr(QAbstractItemView *grade, QWidget *parent = nullptr);

    // Searches from the row after (direcao 1) or before (direcao -1) the
    // current one. True when a row matched (it becomes current); when the
    // search runs off the first or last row the remembered row is current again.
    bool Procura(int direcao);

    QLineEdit *ProcuraPor;
    QCheckBox *Maiusculas;
    QPushButton *Anterior;
    QPushButton *Proximo;
    QPushButton *Parar;
    QPushButton *Fechar;

private:
    QAbstractItemView *m_grade;
};

// Opens the search modally on grade's model and current column, then destroys it.
void ProcuraNaGrade(QAbstractItemView *grade);

}  // namespace kovan
