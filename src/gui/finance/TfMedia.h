// "Valores do Indicador para a área": the institutions of the area whose PCs of
// the year (amending PCs left out) present a non-zero value for an indicator,
// with the values. Modal, created for one indicator and freed when closed.
#pragma once

#include "data/dataset/DataSet.h"
#include "output/DocumentoRelatorio.h"

#include <QDialog>

class QLabel;
class QToolButton;

namespace kovan::gui {

class GradeDados;

class TfMedia : public QDialog {
    Q_OBJECT
public:
    TfMedia(db::Attachment &att, const QString &indicador, const QString &nomeIndicador, int ano,
            const QString &area, const QString &descricaoArea, QWidget *parent = nullptr);
    // The grid goes first: its model listens to qMedia.
    ~TfMedia() override;

    DataSet qMedia;
    QLabel *lbIndicador;
    GradeDados *grade;
    QToolButton *btImprimir;

    // Opens the list (errors leave it empty).
    void abreLista();

    // The printout of the list.
    DocumentoRelatorio documento() const;
    void ImprimirClick();

    const QString &nomeIndicador() const { return m_nome; }
    const QString &descricaoArea() const { return m_descricaoArea; }

private:
    QString m_indicador, m_nome, m_area, m_descricaoArea;
    int m_ano;
};

// Creates the window for the indicator, shows it modally and frees it.
void MostraMedia(db::Attachment &att, const QString &indicador, const QString &nomeIndicador, int ano,
                 const QString &area, const QString &descricaoArea);

}  // namespace kovan::gui
