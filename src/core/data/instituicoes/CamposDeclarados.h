// Declarative field lists: a table of (name, caption, visible, display format,
// edit mask) applied to a dataset before it opens.
#pragma once

#include "data/dataset/DataSet.h"

#include <initializer_list>

namespace kovan {

struct DefCampo {
    const char *nome;
    const char *titulo;
    bool visivel = true;
    const char *formato = "";
    const char *mascara = "";
    bool somenteLeitura = false;
};

inline Campo campoDe(const DefCampo &d)
{
    Campo c;
    c.nome = QString::fromUtf8(d.nome).toUpper();
    c.titulo = QString::fromUtf8(d.titulo);
    c.visivel = d.visivel;
    c.formato = QString::fromUtf8(d.formato);
    c.mascara = QString::fromUtf8(d.mascara);
    c.somenteLeitura = d.somenteLeitura;
    return c;
}

inline void aplicaCampos(DataSet &ds, std::initializer_list<DefCampo> campos)
{
    QStringList ordem;
    for (const DefCampo &d : campos) {
        ds.defineCampo(campoDe(d));
        if (d.visivel)
            ordem << QString::fromUtf8(d.nome).toUpper();
    }
    ds.setOrdemExibicao(ordem);
}

inline constexpr const char *mascaraCnpj = "99.999.999/9999-99";

}  // namespace kovan
