// Field type sizes and the error type of the Paradox reader and writer.
#include "packages/paradox/CampoParadox.h"

namespace kovan::pdx {

// Lists the five types that keep a leader in the record followed by a 10-byte tail pointing into
// the .MB; every other type is stored entirely in the record.
bool ehBlob(Tipo t)
{
    switch (t) {
    case Tipo::Memo:
    case Tipo::Binario:
    case Tipo::MemoFormatado:
    case Tipo::Ole:
    case Tipo::Grafico:
        return true;
    default:
        return false;
    }
}

// Checks the header's size byte against the type and turns it into the record footprint. For
// example, Alfa with 30 gives 30 and Longo with 2 gives 0. Bcd with any size byte from 0 to 32
// gives 17, because for Bcd that byte counts decimal places, not bytes.
int bytesNoRegistro(Tipo t, int tamanho)
{
    switch (t) {
    case Tipo::Alfa:
    case Tipo::Bytes:
        return tamanho >= 1 && tamanho <= 255 ? tamanho : 0;
    case Tipo::Data:
    case Tipo::Longo:
    case Tipo::Hora:
    case Tipo::AutoInc:
        return tamanho == 4 ? 4 : 0;
    case Tipo::Curto:
        return tamanho == 2 ? 2 : 0;
    case Tipo::Moeda:
    case Tipo::Numero:
    case Tipo::DataHora:
        return tamanho == 8 ? 8 : 0;
    case Tipo::Logico:
        return tamanho == 1 ? 1 : 0;
    case Tipo::Memo:
        return tamanho >= 11 && tamanho <= 250 ? tamanho : 0;
    case Tipo::Binario:
    case Tipo::MemoFormatado:
    case Tipo::Ole:
    case Tipo::Grafico:
        return tamanho >= 10 && tamanho <= 250 ? tamanho : 0;
    case Tipo::Bcd:
        return tamanho >= 0 && tamanho <= 32 ? 17 : 0;
    }
    // Reached for a code outside the enum, which the reader can produce by casting any header byte
    // to Tipo.
    return 0;
}

Campo campoAlfa(const QString &nome, int tamanho)
{
    return Campo{nome, Tipo::Alfa, tamanho};
}

Campo campoDe(const QString &nome, Tipo tipo)
{
    int tamanho = 0;
    switch (tipo) {
    case Tipo::Curto: tamanho = 2; break;
    case Tipo::Logico: tamanho = 1; break;
    case Tipo::Moeda:
    case Tipo::Numero:
    case Tipo::DataHora: tamanho = 8; break;
    case Tipo::Memo: tamanho = 20; break;  // 10-byte leader: short texts stay in the record
    case Tipo::Binario:
    case Tipo::MemoFormatado:
    case Tipo::Ole:
    case Tipo::Grafico: tamanho = 10; break;
    // For Bcd the size byte is the number of decimal places, so 2 means two decimals while the
    // field still takes 17 bytes in the record.
    case Tipo::Bcd: tamanho = 2; break;
    case Tipo::Alfa:
    case Tipo::Bytes: tamanho = 1; break;
    // Data, Longo, Hora and AutoInc take 4 bytes.
    default: tamanho = 4; break;
    }
    return Campo{nome, tipo, tamanho};
}

// Hands the English detail to runtime_error so that what() returns it; the Portuguese message is
// kept separately for the user.
Erro::Erro(const QString &mensagem, const QString &detalhe)
    : std::runtime_error(detalhe.toStdString()), m_mensagem(mensagem), m_detalhe(detalhe)
{
}

}  // namespace kovan::pdx
