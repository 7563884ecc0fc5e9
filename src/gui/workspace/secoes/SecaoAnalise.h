// The analysis sections of group 0 (types 2 to 6): the record's formatted
// text and printed title, the requester line (printing only, never stored),
// "Gravar" and "Imprimir". The record is created the first time the section
// is opened for a PC; the text is stored when the user saves, prints, leaves
// the text or the title, or leaves the section. Type 2 adds "Co&lar", which
// appends the PC's verification notes to the text.
#pragma once

#include "verification/Analises.h"
#include "workspace/TCustomKovanChildForm.h"

#include <QStringList>

class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QToolButton;

namespace kovan {
struct DocumentoRelatorio;
}

namespace kovan::ws {

class SecaoAnalise : public TCustomKovanChildForm {
    Q_OBJECT
public:
    SecaoAnalise(int tipo, QWidget *parent = nullptr);
    ~SecaoAnalise() override;

    bool TemAlteracoes() override;
    void AbrirSecao(int IdPrestacao) override;
    void SalvarAlteracoes() override;
    void CancelarAlteracoes() override;
    // Stores the text, as leaving the section does, and shows no record.
    void RecolherSecao() override;

    int tipo() const { return m_tipo; }
    // The record as last read or stored (id 0 when none is open).
    const analises::RegistroAnalise &registro() const { return m_registro; }
    // The printed document of the record as it is on screen (pending edits saved first).
    DocumentoRelatorio documento();

    QTextEdit *reTexto;
    QLineEdit *Titulo;
    QLineEdit *edSolicitante;
    QToolButton *btPost, *btCancel;  // NavegadorObs
    QWidget *NavegadorObs;
    QPushButton *BitBtn1;            // "Gravar"
    QToolButton *Imprimir;

public Q_SLOTS:
    void BitBtn1Click();
    void ImprimirClick();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    // The text as stored: the editor's rich text.
    QString textoEditado() const;
    void mostraRegistro();
    QHBoxLayout *m_barra;  // the buttons' row

private:
    // No record: empty and read-only (the requester line too).
    void limpa();

    int m_tipo;
    analises::RegistroAnalise m_registro;
    bool m_salvando = false;
};

// Type 2: "Co&lar" appends the verification notes.
class TscfObservacoesPendencias : public SecaoAnalise {
    Q_OBJECT
public:
    explicit TscfObservacoesPendencias(QWidget *parent = nullptr);

    // Appends the lines of the PC's verification notes at the end of the text,
    // one paragraph each; an empty list changes nothing. The note listing is
    // connected to SpeedButton2Click through fonteObservacoes().
    void colaObservacoes(const QStringList &linhas);
    // Where "Co&lar" gets the note lines of a PC (the PC's verification notes).
    static std::function<QStringList(int idPrestacao)> &fonteObservacoes();

    QToolButton *SpeedButton2;

public Q_SLOTS:
    void SpeedButton2Click();
};

}  // namespace kovan::ws
