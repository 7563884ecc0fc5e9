// Section 6.1.2, "Benefícios Básicos e Estruturas de Remuneração": the PC's
// answers to the human resources questionnaire drawn as one panel per
// question (title panels and question panels with "Sim"/"Não" and the values
// the plan asks for), in a scroll box. The labels offer the note command and
// are shown in italics when the PC's notes already hold a note for them.
#pragma once

#include "workspace/TCustomKovanChildForm.h"
#include "workspace/rais/RecursosHumanos.h"

#include <QMap>
#include <vector>

class QFrame;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace kovan::ws {

class TscfRecursosHumanos : public TCustomKovanChildForm {
    Q_OBJECT
public:
    explicit TscfRecursosHumanos(QWidget *parent = nullptr);
    void AbrirSecao(int IdPrestacao) override;

    void MontaPaineis();
    void LiberaPaineis();

    // The panels built, by IdQuestao in decimal, in building order.
    const QList<QFrame *> &paineis() const { return m_ordem; }
    QFrame *painel(int idQuestao) const { return m_paineis.value(QString::number(idQuestao)); }

    QScrollArea *ScrollBox;

private:
    QFrame *painelTitulo(const rais::PainelRecursosHumanos &p);
    QFrame *painelQuestao(const rais::PainelRecursosHumanos &p);
    QLabel *rotuloNota(const QString &texto, QWidget *pai);

    std::vector<rais::PainelRecursosHumanos> m_dados;
    QMap<QString, QFrame *> m_paineis;
    QList<QFrame *> m_ordem;
    QWidget *m_area;
    QVBoxLayout *m_pilha;
    QString m_textoNotas, m_campoCodigo;
};

}  // namespace kovan::ws
