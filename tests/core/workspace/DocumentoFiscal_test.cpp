// CPF and CNPJ check digits and the acceptance rule of the document field.
#include "workspace/DocumentoFiscal.h"

#include <gtest/gtest.h>

using namespace kovan;

namespace {

// Each case runs a raw text through ValidaDocumento for one type and gives the formatted text a
// valid result must carry. The bare-digit inputs show the formatting: "11144477735" as a CPF comes
// back as "111.444.777-35", and "11222333000181" as a CNPJ comes back as "11.222.333/0001-81". An
// eleven-digit CPF is refused as a CNPJ.
TEST(ValidaDocumento, TabelaDeNumeros)
{
    struct Caso {
        const char *texto;
        TipoDocumento tipo;
        const char *esperado;  // "" when invalid
    };
    const Caso casos[] = {
        {"111.444.777-35", TipoDocumento::CPF, "111.444.777-35"},
        {"11144477735", TipoDocumento::CPF, "111.444.777-35"},
        {"111.444.777-36", TipoDocumento::CPF, ""},   // last digit changed
        {"111.444.777-05", TipoDocumento::CPF, ""},   // first check digit wrong
        {"529.982.247-25", TipoDocumento::CPF, "529.982.247-25"},
        {"1114447773", TipoDocumento::CPF, ""},       // ten digits
        {"111444777350", TipoDocumento::CPF, ""},     // twelve digits
        {"111.444.77a-35", TipoDocumento::CPF, ""},
        {"11.222.333/0001-81", TipoDocumento::CNPJ, "11.222.333/0001-81"},
        {"11222333000181", TipoDocumento::CNPJ, "11.222.333/0001-81"},
        {"11.222.333/0001-82", TipoDocumento::CNPJ, ""},
        {"11.222.333/0001-91", TipoDocumento::CNPJ, ""},
        {"11144477735", TipoDocumento::CNPJ, ""},     // a CPF is not a CNPJ
        {"", TipoDocumento::CPF, ""},
    };
    for (const Caso &c : casos) {
        const DocumentoValidado r = ValidaDocumento(QString::fromLatin1(c.texto), c.tipo);
        // Validity comes from the expected string itself: a non-empty expectation means valid. So
        // the empty string marks a refused case and is also the text a refused result must hold.
        EXPECT_EQ(r.valido, *c.esperado != 0) << c.texto;
        EXPECT_EQ(r.texto, QString::fromLatin1(c.esperado)) << c.texto;
    }
}

// With permiteBranco true, a field with no digits at all is accepted: the empty string, or a mask
// made only of its underscores and punctuation. A partly filled mask such as "111.444.777-3_" is
// refused. With permiteBranco false, the empty string is refused too.
TEST(VerificaDocumento, SoOCampoRealmenteVazioPassaComoBranco)
{
    struct Caso {
        const char *texto;
        ModoDocumento modo;
        bool permiteBranco;
        bool aceito;
        // True exactly for the CGC cases and for AutoDetect given fourteen digits; every CPF and
        // every short AutoDetect input leaves it false.
        bool mensagemCnpj;
    };
    const Caso casos[] = {
        {"111.444.777-35", ModoDocumento::CPF, true, true, false},
        {"111.444.777-36", ModoDocumento::CPF, true, false, false},
        {"___.___.___-__", ModoDocumento::CPF, true, true, false},   // the empty mask
        {"", ModoDocumento::CPF, true, true, false},
        {"", ModoDocumento::CPF, false, false, false},
        {"111.444.777-3_", ModoDocumento::CPF, true, false, false},   // one digit short: refused
        {"12", ModoDocumento::CPF, true, false, false},
        {"11.222.333/0001-81", ModoDocumento::CGC, true, true, true},
        {"11.222.333/0001-8_", ModoDocumento::CGC, true, false, true},
        {"__.___.___/____-__", ModoDocumento::CGC, true, true, true},
        {"11222333000181", ModoDocumento::AutoDetect, true, true, true},
        {"11144477735", ModoDocumento::AutoDetect, true, true, false},
        {"1114447773", ModoDocumento::AutoDetect, true, false, false},
    };
    for (const Caso &c : casos) {
        const VerificacaoDocumento v = VerificaDocumento(QString::fromLatin1(c.texto), c.modo, c.permiteBranco);
        EXPECT_EQ(v.aceito, c.aceito) << c.texto;
        EXPECT_EQ(v.mensagemCnpj, c.mensagemCnpj) << c.texto;
    }
    // AutoDetect takes fourteen bare digits as a CNPJ, and the verified text comes back with its
    // punctuation inserted.
    EXPECT_EQ(VerificaDocumento(QStringLiteral("11222333000181"), ModoDocumento::AutoDetect, true).texto,
              QStringLiteral("11.222.333/0001-81"));
}

}  // namespace
