// Form builder of the sections described as data: the control of each field
// and the layout of groups, pages and grids from the description.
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

// Builds one control for a field according to its type and wires its change handlers. Binding,
// label and placement are done by monta, and values by preencheControle.
QWidget *FormularioSecao::criaControle(const CampoSecao &c, QWidget *pai)
{
    QWidget *w = nullptr;
    switch (c.tipo) {
    case Tipo::Texto:
    case Tipo::Maiusculas:
    case Tipo::Minusculas:
    case Tipo::Data:
    case Tipo::Inteiro:
    case Tipo::Valor: {
        auto *e = new QLineEdit(pai);
        // Numbers are right-aligned, and date fields are capped at 110 pixels wide.
        if (c.tipo == Tipo::Valor || c.tipo == Tipo::Inteiro)
            e->setAlignment(Qt::AlignRight);
        if (c.tipo == Tipo::Data)
            e->setMaximumWidth(110);
        w = e;
        break;
    }
    case Tipo::TextoLongo: {
        auto *e = new QPlainTextEdit(pai);
        e->setMinimumHeight(70);
        w = e;
        break;
    }
    case Tipo::TextoFormatado: {
        // The documents the institution attached are shown, never activated or changed.
        auto *e = new QTextEdit(pai);
        e->setMinimumHeight(90);
        e->setReadOnly(true);
        e->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        w = e;
        break;
    }
    case Tipo::SimNao:
    case Tipo::Codigos:
    case Tipo::Estado:
    case Tipo::Municipio: {
        auto *cb = new QComboBox(pai);
        // The lambda holds its own copy of the field description. Changes made while m_preenchendo
        // is set are ignored.
        connect(cb, &QComboBox::currentIndexChanged, this, [this, c] {
            if (m_preenchendo)
                return;
            // A state change rebuilds the towns of every municipality field whose extra names this
            // column. The selected town is kept when the new state lists it; with mantemAusente
            // false, a town of the old state is dropped.
            if (c.tipo == Tipo::Estado) {
                // The municipality lists of this state follow it.
                m_preenchendo = true;
                for (const Ligacao &l : m_ligacoes)
                    if (l.campo.tipo == Tipo::Municipio && l.campo.extra == c.coluna) {
                        auto *municipios = static_cast<QComboBox *>(l.controle);
                        listaMunicipios(municipios, codigoDe(valorMostrado(c.coluna)),
                                        municipios->currentData().toString(), false);
                    }
                m_preenchendo = false;
            }
            aplicaRegras();
            Q_EMIT valorAlterado(c.coluna);
        });
        w = cb;
        break;
    }
    case Tipo::Opcoes: {
        auto *g = new QGroupBox(c.rotulo, pai);
        auto *v = new QVBoxLayout(g);
        // Each radio button carries its code in kovanCodigo, which preencheControle and
        // valorMostradoEm compare against.
        for (const Codigo &k : c.codigos) {
            auto *r = new QRadioButton(k.texto, g);
            r->setToolTip(c.rotulo);
            r->setProperty("kovanCodigo", k.valor);
            v->addWidget(r);
            usaPopup(r);
            connect(r, &QRadioButton::toggled, this, [this, c](bool on) {
                // Only the button being checked reacts, so the rules run once per choice and not
                // also for the button being unchecked.
                if (m_preenchendo || !on)
                    return;
                aplicaRegras();
                Q_EMIT valorAlterado(c.coluna);
            });
        }
        w = g;
        break;
    }
    case Tipo::Marca: w = new QCheckBox(c.rotulo, pai); break;
    case Tipo::Cnpj:
    case Tipo::Cpf: {
        auto *e = new gui::TDBCheckDocEdit(pai);
        e->Mode = c.tipo == Tipo::Cnpj ? gui::TDBCheckDocEdit::moCGC : gui::TDBCheckDocEdit::moCPF;
        e->Options = {gui::TDBCheckDocEdit::opAllowBlankValue, gui::TDBCheckDocEdit::opMaskSave, gui::TDBCheckDocEdit::opUseMask};
        e->InvalidCGCMessage = QStringLiteral("CNPJ Inválido!");
        e->InvalidCPFMessage = QStringLiteral("CPF Inválido!");
        w = e;
        break;
    }
    case Tipo::Documento: {
        // The button shows botao when it is given, else the field label. It writes and opens the
        // document in the dataset's current row, passing extra as title and arquivo as file name.
        auto *b = new QPushButton(c.botao.isEmpty() ? c.rotulo : c.botao, pai);
        b->setMaximumWidth(90);
        connect(b, &QPushButton::clicked, this, [this, c] {
            DataSet *ds = c.fonte.isEmpty() ? mainDataSet() : conjunto(c.fonte);
            gui::visualizaDocumento(ds, c.coluna, c.extra, c.arquivo);
        });
        w = b;
        break;
    }
    case Tipo::Lista: {
        auto *t = new QTableWidget(pai);
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        t->setSelectionBehavior(QAbstractItemView::SelectRows);
        t->verticalHeader()->setVisible(false);
        t->horizontalHeader()->setStretchLastSection(true);
        t->setMinimumHeight(110);
        t->setProperty("kovanConjunto", c.fonte);
        // Selecting a grid row moves the dataset to the same index, since preencheLista writes
        // rows in dataset order. Negative or out-of-range rows and a closed dataset are ignored.
        connect(t, &QTableWidget::currentCellChanged, this, [this, c](int linha) {
            if (DataSet *ds = conjunto(c.fonte); ds && ds->ativo() && linha >= 0 && linha < ds->quantidade())
                ds->vaiPara(linha);
        });
        w = t;
        break;
    }
    case Tipo::Aviso: {
        auto *l = new QLabel(c.rotulo, pai);
        l->setWordWrap(true);
        w = l;
        break;
    }
    case Tipo::Extrato: w = new gui::PainelExtrato(c.rotulo, c.coluna, pai); break;
    case Tipo::Ajuda: {
        // The link target is the help topic in extra. The label text is HTML-escaped, so "A & B"
        // shows literally.
        auto *l = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>").arg(c.extra, c.rotulo.toHtmlEscaped()), pai);
        l->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
        l->setProperty("topicoAjuda", c.extra);
        connect(l, &QLabel::linkActivated, this, [this](const QString &topico) { ajudaClicada(topico); });
        w = l;
        break;
    }
    }
    // The tooltip repeats the label, except for kinds that show their own caption or none.
    if (c.tipo != Tipo::Opcoes && c.tipo != Tipo::Aviso && c.tipo != Tipo::Lista && c.tipo != Tipo::Extrato &&
        c.tipo != Tipo::Ajuda)
        w->setToolTip(c.rotulo);
    if (c.tipo != Tipo::Opcoes && c.tipo != Tipo::Extrato)
        usaPopup(w);
    // The object name is the column, or the fonte for fields without a column such as grids.
    w->setObjectName(c.coluna.isEmpty() ? c.fonte : c.coluna);
    return w;
}

// Builds m_area's vertical layout: an optional tab widget first, then each group placed in its
// page or directly in m_area, and a final stretch that adicionaAoFim relies on.
void FormularioSecao::monta()
{
    auto *v = new QVBoxLayout(m_area);
    // Sections with pages: one tab per page, each with its groups.
    QList<QVBoxLayout *> layoutsPaginas;
    if (!m_desc.paginas.isEmpty()) {
        m_paginas = new QTabWidget(m_area);
        m_paginas->setObjectName(QStringLiteral("paginas"));
        for (const QString &p : m_desc.paginas) {
            auto *pagina = new QWidget(m_paginas);
            auto *lp = new QVBoxLayout(pagina);
            // Each page layout starts with a stretch, and groups are inserted before it, so they
            // stack at the top.
            lp->addStretch(1);
            m_paginas->addTab(pagina, p);
            layoutsPaginas << lp;
        }
        v->addWidget(m_paginas);
    }
    for (const GrupoSecao &g : m_desc.grupos) {
        // A group whose page is not among the pages, an empty page name included, goes straight
        // into m_area below the tabs.
        const int pagina = m_desc.paginas.indexOf(g.pagina);
        QWidget *paiGrupo = pagina >= 0 ? m_paginas->widget(pagina) : m_area;
        QWidget *caixa;
        QGroupBox *gb = nullptr;
        // An untitled group gets a plain QWidget, so its bindings have a null grupo and grupo()
        // never finds it.
        if (g.titulo.isEmpty()) {
            caixa = new QWidget(paiGrupo);
        } else {
            gb = new QGroupBox(g.titulo, paiGrupo);
            usaPopup(gb);
            caixa = gb;
        }
        auto *f = new QFormLayout(caixa);
        f->setRowWrapPolicy(QFormLayout::WrapLongRows);
        f->setLabelAlignment(Qt::AlignLeft);
        for (int i = 0; i < g.campos.size(); ++i) {
            const CampoSecao &c = g.campos[i];
            // Example: fields A, B (mesmaLinha), C (mesmaLinha) and D give one row with A's label
            // on the left and B and C inline with their own labels, followed by D on a row of its
            // own.
            const bool proximaNaLinha = i + 1 < g.campos.size() && g.campos[i + 1].mesmaLinha;
            // Fields that share a line sit in one row container.
            QWidget *linha = nullptr;
            QHBoxLayout *hl = nullptr;
            if (proximaNaLinha) {
                linha = new QWidget(caixa);
                hl = new QHBoxLayout(linha);
                hl->setContentsMargins(0, 0, 0, 0);
            }
            Ligacao l;
            l.campo = c;
            l.grupo = gb;
            l.controle = criaControle(c, linha ? linha : caixa);
            // These kinds carry their own caption or need none; a grid inside a titled group also
            // goes without a label.
            const bool semRotulo = c.tipo == Tipo::Opcoes || c.tipo == Tipo::Marca ||
                                   (c.tipo == Tipo::Documento && c.botao.isEmpty()) || c.tipo == Tipo::Aviso ||
                                   c.tipo == Tipo::Extrato || c.tipo == Tipo::Ajuda || (c.tipo == Tipo::Lista && gb);
            if (linha) {
                // The first field of a shared line always gets a form label, even when its kind
                // would otherwise go without one.
                auto *rot = new QLabel(c.rotulo, caixa);
                rot->setWordWrap(c.rotulo.size() > 45);
                usaPopup(rot);
                l.rotulo = rot;
                // The first control has stretch 2 and the later ones 1, so it takes twice the
                // width of each following control.
                hl->addWidget(l.controle, 2);
                f->addRow(rot, linha);
                m_ligacoes << l;
                // The fields that follow on the same line.
                while (i + 1 < g.campos.size() && g.campos[i + 1].mesmaLinha) {
                    const CampoSecao &cm = g.campos[++i];
                    Ligacao lm;
                    lm.campo = cm;
                    lm.grupo = gb;
                    auto *rm = new QLabel(cm.rotulo, linha);
                    usaPopup(rm);
                    lm.rotulo = rm;
                    lm.controle = criaControle(cm, linha);
                    hl->addWidget(rm);
                    hl->addWidget(lm.controle, 1);
                    m_ligacoes << lm;
                }
                // i has already moved past the joined fields, so the loop resumes at the next
                // separate field.
                continue;
            }
            if (semRotulo) {
                f->addRow(l.controle);
            } else {
                auto *rot = new QLabel(c.rotulo, caixa);
                rot->setWordWrap(c.rotulo.size() > 45);
                usaPopup(rot);
                l.rotulo = rot;
                f->addRow(rot, l.controle);
            }
            m_ligacoes << l;
        }
        // Inserted before the page's stretch, after the groups already placed on that page.
        if (pagina >= 0)
            layoutsPaginas[pagina]->insertWidget(layoutsPaginas[pagina]->count() - 1, caixa);
        else
            v->addWidget(caixa);
        // m_grupos pairs each description with its frame for aplicaRegras and grupo().
        m_grupos << qMakePair(g, caixa);
    }
    // The closing stretch keeps the groups at the top. adicionaAoFim inserts before it or replaces
    // it.
    v->addStretch(1);
}

}  // namespace kovan::ws
