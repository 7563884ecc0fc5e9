// One field of a DataSet: what a grid, an editor or a report needs to know
// about a column (name, caption, visibility, formats, kind) besides its values.
#pragma once

#include <QString>

namespace kovan {

enum class TipoCampo { Desconhecido, Texto, Inteiro, Real, Data, Memo, Binario };

struct Campo {
    QString nome;               // upper case; a repeated column name gets "_1", "_2", ...
    QString titulo;             // caption shown in grids and reports; empty: the name
    TipoCampo tipo = TipoCampo::Desconhecido;  // Desconhecido: taken from the values read
    int tamanho = 0;            // text width, 0 when unknown
    int largura = 0;            // display width in characters, 0 for the default
    bool visivel = true;
    QString formato;            // display format: "0.00,", "0.,", "dd/mm/yyyy", ...
    QString mascara;            // edit mask: "99.999.999/9999-99"
    bool somenteLeitura = false;  // for editors; code may still assign it
    bool calculado = false;     // calculated or look-up: never read from nor written to the database

    QString tituloOuNome() const { return titulo.isEmpty() ? nome : titulo; }
};

}  // namespace kovan
