// Reading an .xlsx back for tests (see PlanilhaLida.h).
#include "support/PlanilhaLida.h"

#include <QFile>
#include <QRegularExpression>
#include <QVector>
#include <QXmlStreamReader>
#include <zip.h>

namespace kovan::test {

namespace {

// Reads one zip member whole into memory, sized from its stat entry. It returns an empty array if
// the member is missing, can't be opened or is read short. Callers treat that empty result as
// "part absent".
QByteArray membro(zip_t *z, const char *nome)
{
    zip_stat_t st;
    if (zip_stat(z, nome, 0, &st) != 0)
        return {};
    zip_file_t *f = zip_fopen(z, nome, 0);
    if (!f)
        return {};
    QByteArray b(qsizetype(st.size), '\0');
    const zip_int64_t n = zip_fread(f, b.data(), st.size);
    zip_fclose(f);
    // zip_fread gives -1 on error or fewer bytes on a short read, and either one makes the result
    // empty rather than truncated.
    return n == zip_int64_t(st.size) ? b : QByteArray();
}

// Built-in number formats the writer uses.
QString formatoEmbutido(int id)
{
    // Ids the writer doesn't use come back as "(id)", for example "(22)", so a test sees the raw
    // id instead of a wrong code. Id 0 gives the empty string used for General.
    switch (id) {
    case 0: return QString();
    case 1: return QStringLiteral("0");
    case 2: return QStringLiteral("0.00");
    case 3: return QStringLiteral("#,##0");
    case 4: return QStringLiteral("#,##0.00");
    case 14: return QStringLiteral("m/d/yy");
    case 49: return QStringLiteral("@");
    default: return QStringLiteral("(%1)").arg(id);
    }
}

// Font attributes taken from one font element of the styles part. Their order in the list is the
// fontId index used by cell styles.
struct Fonte {
    bool negrito = false, italico = false;
    QString cor;
    double tamanho = 0;
};
struct Estilo {
    QString formato;
    Fonte fonte;
};

// Walks the styles XML once. Custom numFmt codes go into a map and fonts into a list in document
// order. Each xf inside cellXfs becomes a resolved Estilo, so the result's index is a cell's "s"
// value. The flags keep xf elements outside cellXfs (such as cellStyleXfs) and font children
// outside fonts from being counted. numFmts and fonts must come before cellXfs for the lookups to
// find them.
QVector<Estilo> leEstilos(const QByteArray &xml)
{
    QMap<int, QString> formatos;
    QVector<Fonte> fontes;
    QVector<Estilo> estilos;
    QXmlStreamReader r(xml);
    bool emFontes = false, emXfs = false;
    while (!r.atEnd()) {
        r.readNext();
        const auto nome = r.name();
        if (r.isStartElement()) {
            const auto a = r.attributes();
            if (nome == QLatin1String("numFmt"))
                formatos[a.value(QLatin1String("numFmtId")).toInt()] = a.value(QLatin1String("formatCode")).toString();
            else if (nome == QLatin1String("fonts"))
                emFontes = true;
            else if (nome == QLatin1String("cellXfs"))
                emXfs = true;
            else if (emFontes && nome == QLatin1String("font"))
                fontes.append(Fonte());
            else if (emFontes && !fontes.isEmpty()) {
                // Child elements b, i, color and sz belong to the font element opened last, so
                // they change the entry just appended.
                Fonte &f = fontes.last();
                if (nome == QLatin1String("b"))
                    f.negrito = true;
                else if (nome == QLatin1String("i"))
                    f.italico = true;
                else if (nome == QLatin1String("color"))
                    f.cor = a.value(QLatin1String("rgb")).toString();
                else if (nome == QLatin1String("sz"))
                    f.tamanho = a.value(QLatin1String("val")).toDouble();
            } else if (emXfs && nome == QLatin1String("xf")) {
                Estilo e;
                const int id = a.value(QLatin1String("numFmtId")).toInt();
                // A custom numFmt wins over the built-in table. Id 164 declared with formatCode
                // "dd/mm/yyyy" yields that code, while id 4 with no numFmt yields "#,##0.00".
                e.formato = formatos.contains(id) ? formatos[id] : formatoEmbutido(id);
                // A fontId past the end of the list gives a default Fonte (not bold, size 0)
                // instead of failing.
                e.fonte = fontes.value(a.value(QLatin1String("fontId")).toInt());
                estilos.append(e);
            }
        } else if (r.isEndElement()) {
            if (nome == QLatin1String("fonts"))
                emFontes = false;
            else if (nome == QLatin1String("cellXfs"))
                emXfs = false;
        }
    }
    return estilos;
}

// Row number from a cell reference's trailing digits: "AD4" gives 4. A reference with no digits
// gives 0.
int linhaDaReferencia(const QString &ref)
{
    static const QRegularExpression re(QStringLiteral("(\\d+)$"));
    return re.match(ref).captured(1).toInt();
}

}  // namespace

// Opens the file as a zip and reads three parts: sheet1, styles and shared strings. It parses them
// into p. Every failure leaves ok false with a message in erro.
PlanilhaLida lePlanilha(const QString &arquivo)
{
    PlanilhaLida p;
    int erro = 0;
    // When the open fails, erro receives libzip's error code, which goes into the message.
    zip_t *z = zip_open(QFile::encodeName(arquivo).constData(), ZIP_RDONLY, &erro);
    if (!z) {
        p.erro = QStringLiteral("não é um zip (%1)").arg(erro);
        return p;
    }
    p.xmlPlanilha = membro(z, "xl/worksheets/sheet1.xml");
    const QByteArray estilosXml = membro(z, "xl/styles.xml");
    // The shared strings part may be absent. The list then stays empty, and "s" cells get empty
    // text.
    const QByteArray compartilhadasXml = membro(z, "xl/sharedStrings.xml");
    // The archive can be closed here because membro has already copied each part's bytes.
    zip_close(z);
    if (p.xmlPlanilha.isEmpty() || estilosXml.isEmpty()) {
        p.erro = QStringLiteral("faltam partes da planilha");
        return p;
    }
    const QVector<Estilo> estilos = leEstilos(estilosXml);
    QStringList compartilhadas;
    {
        // Each si opens a new entry, and every t inside it (one per rich-text run) is appended.
        // The emptiness check ignores a t that comes before any si.
        QXmlStreamReader r(compartilhadasXml);
        while (!r.atEnd()) {
            r.readNext();
            if (r.isStartElement() && r.name() == QLatin1String("si"))
                compartilhadas << QString();
            else if (r.isStartElement() && r.name() == QLatin1String("t") && !compartilhadas.isEmpty())
                compartilhadas.last() += r.readElementText();
        }
    }
    QXmlStreamReader r(p.xmlPlanilha);
    QString ref, tipo;
    // The current cell's reference, type and values carry over from its c start tag to its end
    // tag.
    CelulaLida atual;
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement()) {
            // A cell is stored at its closing tag, so the value read inside is included. A
            // repeated reference overwrites the earlier cell.
            if (r.isEndElement() && r.name() == QLatin1String("c")) {
                p.celulas[ref] = atual;
                p.ultimaLinha = std::max(p.ultimaLinha, linhaDaReferencia(ref));
            }
            continue;
        }
        const auto a = r.attributes();
        if (r.name() == QLatin1String("c")) {
            ref = a.value(QLatin1String("r")).toString();
            tipo = a.value(QLatin1String("t")).toString();
            // Clears the previous cell's values so they don't leak into a cell with no v.
            atual = CelulaLida();
            // A missing "s" attribute reads as 0 and uses style 0. An index past the end gives an
            // empty Estilo.
            const Estilo e = estilos.value(a.value(QLatin1String("s")).toInt());
            atual.formato = e.formato;
            atual.negrito = e.fonte.negrito;
            atual.italico = e.fonte.italico;
            atual.cor = e.fonte.cor;
            atual.tamanho = e.fonte.tamanho;
        } else if (r.name() == QLatin1String("v")) {
            const QString v = r.readElementText();
            // For shared-string cells, v is an index into compartilhadas and numero stays unset.
            // Every other type keeps v as written and also sets numero, which becomes 0 when v
            // isn't numeric. For example, "1234.5" gives texto "1234.5" and numero 1234.5.
            if (tipo == QLatin1String("s")) {
                atual.texto = compartilhadas.value(v.toInt());
            } else {
                atual.texto = v;
                atual.numero = v.toDouble();
            }
        } else if (r.name() == QLatin1String("t") && tipo == QLatin1String("inlineStr")) {
            atual.texto += r.readElementText();
        } else if (r.name() == QLatin1String("autoFilter")) {
            p.filtro = a.value(QLatin1String("ref")).toString();
        } else if (r.name() == QLatin1String("col")) {
            // col's min and max are 1-based and inclusive, and widths are stored 0-based. So
            // min=2, max=3, width=12 sets larguras[1] and larguras[2] to 12.
            const int de = a.value(QLatin1String("min")).toInt(), ate = a.value(QLatin1String("max")).toInt();
            for (int c = de; c <= ate; ++c)
                p.larguras[c - 1] = a.value(QLatin1String("width")).toDouble();
        }
    }
    // Only the sheet's parse is checked. Cells read before the error stay in p, but ok remains
    // false.
    if (r.hasError()) {
        p.erro = r.errorString();
        return p;
    }
    p.ok = true;
    return p;
}

}  // namespace kovan::test
