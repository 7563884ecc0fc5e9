// Paradox table basics shared by the reader and the writer: field types, the
// description of one field, and the error raised for a table that cannot be
// read or written (Portuguese text for the user, English detail for stderr).
#pragma once

#include <QString>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace kovan::pdx {

// Field type codes as stored in the .DB header.
enum class Tipo : std::uint8_t {
    Alfa = 0x01,           // A: text of n bytes
    Data = 0x02,           // D
    Curto = 0x03,          // S: 16-bit integer
    Longo = 0x04,          // I: 32-bit integer
    Moeda = 0x05,          // $: stored like Numero
    Numero = 0x06,         // N: double
    Logico = 0x09,         // L
    Memo = 0x0C,           // M: text blob (blob(0,1))
    Binario = 0x0D,        // B: binary blob
    MemoFormatado = 0x0E,  // F: formatted memo (blob(0,3)), read as bytes
    Ole = 0x0F,            // O
    Grafico = 0x10,        // G
    Hora = 0x14,           // T
    DataHora = 0x15,       // @
    AutoInc = 0x16,        // +
    Bcd = 0x17,            // #: size byte = decimal places, 17 bytes in the record
    Bytes = 0x18,          // Y
};

// True for the types whose data may live in the .MB file.
bool ehBlob(Tipo t);
// Bytes a field of this type and size byte takes in each record; 0 when the
// combination is not valid (unknown type, wrong fixed size, leader too long).
int bytesNoRegistro(Tipo t, int tamanho);

// One field: name, type and the size byte of the header (text length for A/Y,
// leader + 10 for blobs, decimal places for BCD, the fixed size otherwise).
struct Campo {
    QString nome;
    Tipo tipo = Tipo::Alfa;
    int tamanho = 0;
};

// Convenience constructors with the usual sizes.
Campo campoAlfa(const QString &nome, int tamanho);
Campo campoDe(const QString &nome, Tipo tipo);  // fixed-size types and blobs with default leaders

// A table that cannot be read or written.
class Erro : public std::runtime_error {
public:
    Erro(const QString &mensagem, const QString &detalhe);
    // For the user, in Portuguese.
    QString mensagem() const { return m_mensagem; }
    // For stderr/diagnostics, in English (what() returns it too).
    QString detalhe() const { return m_detalhe; }

private:
    QString m_mensagem;
    QString m_detalhe;
};

}  // namespace kovan::pdx
