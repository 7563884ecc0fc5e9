// An independent check of the Paradox writer: tables without blobs written by
// GravadorParadox are read with pxlib's raw getters (only when pxlib-dev is
// installed; pxlib is used here and nowhere else).
#include "packages/paradox/GravadorParadox.h"

#include "app/Cp1252.h"

#include <QDate>
#include <QDateTime>
#include <QTemporaryDir>
#include <QTime>
#include <gtest/gtest.h>

#ifdef KOVAN_COM_PXLIB
extern "C" {
#include <paradox.h>
}
#endif

using namespace kovan::pdx;

// Fields and sizes match the writer's types one to one. No Memo or Binario field is used, so no
// .MB file is involved.
TEST(ParadoxPxlib, TablesWithoutBlobsReadTheSameInPxlib)
{
#ifndef KOVAN_COM_PXLIB
    // Without pxlib the test is reported as skipped, not passed.
    GTEST_SKIP() << "pxlib-dev not installed";
#else
    QTemporaryDir dir;
    const QString caminho = dir.filePath("PXTESTE.DB");
    const std::vector<Campo> campos = {
        Campo{"Id", Tipo::AutoInc, 4},     Campo{"Nome", Tipo::Alfa, 60},   Campo{"Inteiro", Tipo::Longo, 4},
        Campo{"Valor", Tipo::Numero, 8},   Campo{"Dia", Tipo::Data, 4},     Campo{"Curto", Tipo::Curto, 2},
        Campo{"Sim", Tipo::Logico, 1},     Campo{"Moeda", Tipo::Moeda, 8},  Campo{"Hora", Tipo::Hora, 4},
        Campo{"Momento", Tipo::DataHora, 8},
    };
    const int linhas = 230;  // several 2 KiB blocks
    const auto valores = [](int i) -> std::vector<QVariant> {
        // Rows 5, 22, 39 and every 17th after them are all null, except the autoincrement the
        // writer assigns.
        if (i % 17 == 5)
            return std::vector<QVariant>(10);  // all null but the autoincrement
        return {QVariant(), QStringLiteral("Associação nº %1 — çãõ").arg(i), qint64(i * 1000 - 70000),
                (i - 100) * 3.25, QDate(1900, 1, 1).addDays(i * 211), qint64(i - 115), i % 2 == 0,
                i * 0.01, QTime(0, 0).addMSecs(i * 123457), QDateTime(QDate(2001, 2, 3).addDays(i), QTime(4, 5, 6, 7))};
    };
    {
        // The inner scope closes and destroys the writer before pxlib opens the file.
        GravadorParadox g(caminho, campos);
        for (int i = 0; i < linhas; ++i)
            g.adiciona(valores(i));
        g.fecha();
    }

    // Initializes pxlib before any document is created.
    PX_boot();
    pxdoc_t *px = PX_new();
    // encodeName turns the path into the local 8-bit form that the C API expects.
    ASSERT_EQ(PX_open_file(px, QFile::encodeName(caminho).constData()), 0);
    ASSERT_EQ(PX_get_num_fields(px), int(campos.size()));
    ASSERT_EQ(PX_get_num_records(px), linhas);
    std::vector<int> offsets;
    int soma = 0;
    // Offsets come from pxlib's own field lengths, so field i starts at the sum of the earlier
    // lengths: Id at 0, Nome at 4, Inteiro at 64, Valor at 68.
    for (size_t i = 0; i < campos.size(); ++i) {
        pxfield_t *f = PX_get_field(px, int(i));
        EXPECT_EQ(QString::fromLatin1(f->px_fname), campos[i].nome);
        // The raw type byte must equal the Tipo value, so the enum values are compared directly
        // with the file's codes.
        EXPECT_EQ(int(static_cast<unsigned char>(f->px_ftype)), int(campos[i].tipo));
        offsets.push_back(soma);
        soma += f->px_flen;
    }
    // The buffer takes one whole record, sized by pxlib's header.
    std::vector<char> reg(size_t(px->px_head->px_recordsize));
    for (int r = 0; r < linhas; ++r) {
        SCOPED_TRACE(r);
        ASSERT_NE(PX_get_record(px, r, reg.data()), nullptr);
        const auto esperado = valores(r);
        const auto em = [&](int campo) { return reg.data() + offsets[size_t(campo)]; };
        long l = 0;
        double d = 0;
        short s = 0;
        char b = 0;
        char *texto = nullptr;
        // The autoincrement must read as r + 1, since the writer starts at 1.
        ASSERT_GT(PX_get_data_long(px, em(0), 4, &l), 0);
        EXPECT_EQ(l, r + 1);
        const bool nulos = !esperado[1].isValid();
        // The alpha getter returns a positive value only for a non-null text. The text is compared
        // in CP1252, the encoding the writer is checked against.
        const int rt = PX_get_data_alpha(px, em(1), 60, &texto);
        EXPECT_EQ(rt > 0, !nulos);
        if (rt > 0) {
            EXPECT_EQ(QByteArray(texto), kovan::toCp1252(esperado[1].toString()));
            // The string returned by the getter is freed through pxlib's own free callback.
            px->free(px, texto);
        }
        if (nulos)
            continue;  // pxlib 0.6.8 reads null numbers as values: nulls are checked by our own reader's tests
        ASSERT_GT(PX_get_data_long(px, em(2), 4, &l), 0);
        EXPECT_EQ(l, esperado[2].toLongLong());
        ASSERT_GT(PX_get_data_double(px, em(3), 8, &d), 0);
        EXPECT_DOUBLE_EQ(d, esperado[3].toDouble());
        ASSERT_GT(PX_get_data_long(px, em(4), 4, &l), 0);
        // l counts days with day 1 being 0001-01-01, so l = 1 gives QDate(1, 1, 1).
        EXPECT_EQ(QDate(1, 1, 1).addDays(l - 1), esperado[4].toDate());
        ASSERT_GT(PX_get_data_short(px, em(5), 2, &s), 0);
        EXPECT_EQ(s, esperado[5].toLongLong());
        ASSERT_GT(PX_get_data_byte(px, em(6), 1, &b), 0);
        EXPECT_EQ(b != 0, esperado[6].toBool());
        PX_get_data_double(px, em(7), 8, &d);
        EXPECT_DOUBLE_EQ(d, esperado[7].toDouble());
        ASSERT_GT(PX_get_data_long(px, em(8), 4, &l), 0);
        // The time field holds milliseconds since midnight.
        EXPECT_EQ(l, esperado[8].toTime().msecsSinceStartOfDay());
        PX_get_data_double(px, em(9), 8, &d);
        const QDateTime dt = esperado[9].toDateTime();
        // Subtracting 1721425 from the Julian day gives day 1 for 0001-01-01, the same count as
        // the date check. The expected value is that count times 86,400,000 plus the time of day
        // in milliseconds.
        EXPECT_DOUBLE_EQ(d, double(dt.date().toJulianDay() - 1721425) * 86400000.0 + dt.time().msecsSinceStartOfDay());
    }
    // Closes the file, then frees the document.
    PX_close(px);
    PX_delete(px);
#endif
}
