// Spreadsheet and CSV export of a dataset (see ExportaPlanilha.h).
#include "output/ExportaPlanilha.h"

#include "app/Cp1252.h"
#include "app/Interacao.h"
#include "data/dataset/DataSet.h"
#include "data/dataset/FormatoCampo.h"
#include "finance/ComposicaoGenerica.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cmath>
#include <xlsxwriter.h>

namespace kovan {

// Writes a dataset's visible fields either to an .xlsx workbook through libxlsxwriter or to a
// ";"-separated CSV file, and exportaDataSet picks the writer by format. The spreadsheet path
// decides each column's kind from the field, or from the first record's value, then opens a
// Planilha. Planilha writes to a temporary file beside the destination and renames it over the
// destination only in fecha. Captions go in row 0 and records from row 1, and after a record that
// holds a large generic account its composition follows as red rows. The CSV path builds text in
// memory, flushes it in CP1252 through a QSaveFile and commits at the end. Both paths drive one
// Aguarde progress window and report how many records were written.
QString ResultadoExportacao::textoInterrupcao() const
{
    return QStringLiteral("Exportação interrompida: %1 de %2 registros").arg(gravados).arg(total);
}

namespace {

// This warning is added at most once per export, however many cells were cut.
const QString kTextoCortado = QStringLiteral("Textos com mais de 32.767 caracteres foram cortados na planilha.");

// The kind a value is written as.
TipoCampo tipoDoCampo(const Campo &campo, const QVariant &exemplo)
{
    // A field with a declared kind keeps it. Only Desconhecido falls back to the sample's type,
    // and a null sample (an empty dataset) or any other type gives Texto.
    if (campo.tipo != TipoCampo::Desconhecido)
        return campo.tipo;
    switch (exemplo.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return TipoCampo::Inteiro;
    case QMetaType::Double:
    case QMetaType::Float:
        return TipoCampo::Real;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return TipoCampo::Data;
    default:
        return TipoCampo::Texto;
    }
}

// Column width in characters: the field's display width, else one by kind.
double larguraColuna(const Campo &campo)
{
    // Without a display width, a Texto field of tamanho 100 gets 60 characters and one of tamanho
    // 0 gets 20.
    if (campo.largura > 0)
        return campo.largura;
    switch (campo.tipo) {
    case TipoCampo::Inteiro: return 10;
    case TipoCampo::Real: return 14;
    case TipoCampo::Data: return 10;
    case TipoCampo::Memo: return 40;
    default: return campo.tamanho > 0 ? std::min(campo.tamanho, 60) : 20;
    }
}

// The fields that make a record of a statement list carry its composition.
struct CamposComposicao {
    int nota = -1, multiplicador = -1, perc = -1;
    bool existe() const { return nota >= 0 && multiplicador >= 0 && perc >= 0; }
};

CamposComposicao camposComposicao(const DataSet &ds)
{
    CamposComposicao c;
    for (int i = 0; i < ds.quantidadeCampos(); ++i) {
        const Campo &f = ds.campo(i);
        // The note field is a hidden field whose caption or name is NOTAEXPLICATIVA; when several
        // match, the last one wins. existe() needs all three indices to be non-negative.
        if (!f.visivel && f.tituloOuNome().compare(QLatin1String("NOTAEXPLICATIVA"), Qt::CaseInsensitive) == 0)
            c.nota = i;
    }
    c.multiplicador = ds.indiceCampo(QStringLiteral("MULTIPLICADOR"));
    c.perc = ds.indiceCampo(QStringLiteral("PERC"));
    return c;
}

// The composition to list after a record: a generic account (multiplier 5)
// that is at least 10 % of its group.
QString composicaoDoRegistro(const DataSet &ds, int linha, const CamposComposicao &c)
{
    if (!c.existe())
        return {};
    const QVariant mult = ds.valor(linha, c.multiplicador);
    const QVariant perc = ds.valor(linha, c.perc);
    if (mult.isNull() || perc.isNull())
        return {};
    bool okM = false, okP = false;
    const double m = mult.toDouble(&okM);
    const double p = perc.toDouble(&okP);
    // MULTIPLICADOR 5 with PERC -12.5 qualifies, because the absolute value is tested. PERC 9.99
    // or MULTIPLICADOR 4 do not, and neither do values that fail to convert to numbers.
    if (!okM || !okP || m != 5 || std::fabs(p) < 10)
        return {};
    return textoValor(ds.valor(linha, c.nota)).trimmed();
}

// A text cut to what a cell holds (never in the middle of a surrogate pair).
QString cortaCelula(QString texto, bool *cortado)
{
    if (texto.size() <= kMaximoCelula)
        return texto;
    // One unit is reserved for the ellipsis. A 40 000-character text keeps 32 766 characters plus
    // "…", exactly kMaximoCelula. If the last kept unit is a high surrogate, one less is kept so
    // that no half pair remains.
    int n = kMaximoCelula - 1;
    if (texto.at(n - 1).isHighSurrogate())
        --n;
    texto.truncate(n);
    *cortado = true;
    return texto + QChar(0x2026);
}

QString textoExcelErro(lxw_error e)
{
    return QString::fromUtf8(lxw_strerror(e));
}

class Planilha {
public:
    explicit Planilha(const QString &arquivo) : m_arquivo(arquivo) {}
    ~Planilha()
    {
        // fecha clears m_wb, and it clears m_temporario only after a successful rename. So after
        // an early return or a failure, the workbook is closed here and its temporary file
        // deleted.
        if (m_wb)
            workbook_close(m_wb);  // only after a failure: nothing of it is kept
        if (!m_temporario.isEmpty())
            QFile::remove(m_temporario);
    }

    bool abre(QString *erro)
    {
        // Written beside the destination and put in its place only when complete.
        QTemporaryFile t(QFileInfo(m_arquivo).absoluteDir().filePath(QStringLiteral(".kovan-XXXXXX.xlsx")));
        if (!t.open()) {
            *erro = QStringLiteral("Não foi possível criar a pasta de trabalho (") + QDir::toNativeSeparators(m_arquivo) +
                    QStringLiteral(").\n") + t.errorString();
            return false;
        }
        // The temporary file only reserves a unique name beside the destination. Auto-remove is
        // turned off so the file outlives t, and t is closed so libxlsxwriter can open the path
        // itself.
        m_temporario = t.fileName();
        t.setAutoRemove(false);
        t.close();
        m_nomeTemp = QFile::encodeName(m_temporario);
        // Both names are kept as members, so the pointers handed to libxlsxwriter point at storage
        // that lives as long as the Planilha.
        m_tmpdir = QFile::encodeName(QDir::tempPath());
        // Not the constant-memory mode: it refuses a filter that ends above
        // the last row written (the composition rows of the last record).
        lxw_workbook_options op{};
        op.tmpdir = m_tmpdir.data();
        m_wb = workbook_new_opt(m_nomeTemp.constData(), &op);
        // A failed workbook_new_opt also leaves m_ws null, so the single check below covers both
        // failures.
        m_ws = m_wb ? workbook_add_worksheet(m_wb, nullptr) : nullptr;
        if (!m_ws) {
            *erro = QStringLiteral("Não foi possível criar a pasta de trabalho (") + QDir::toNativeSeparators(m_arquivo) +
                    QStringLiteral(").");
            return false;
        }
        // Every format uses 8-point type; the title format is bold italic. "@" makes the text
        // cells Text format, and the two red formats are for composition rows.
        m_titulo = formato(true, false, QByteArray());
        m_inteiro = formato(false, false, QByteArray());
        m_real = formato(false, false, "#,##0.00");
        m_data = formato(false, false, "dd/mm/yyyy");
        m_texto = formato(false, false, "@");
        m_vermelhoTexto = formato(false, true, "@");
        m_vermelhoValor = formato(false, true, "#,##0.00");
        return true;
    }

    void largura(int coluna, double caracteres) { worksheet_set_column(m_ws, lxw_col_t(coluna), lxw_col_t(coluna), caracteres, nullptr); }

    void titulo(int coluna, const QString &texto) { escreveTexto(0, coluna, texto, m_titulo); }

    void valor(int linha, int coluna, TipoCampo tipo, const QVariant &v)
    {
        // A null value leaves the cell empty.
        if (v.isNull())
            return;
        switch (tipo) {
        case TipoCampo::Inteiro:
            worksheet_write_number(m_ws, lxw_row_t(linha), lxw_col_t(coluna), v.toDouble(), m_inteiro);
            return;
        case TipoCampo::Real:
            worksheet_write_number(m_ws, lxw_row_t(linha), lxw_col_t(coluna), v.toDouble(), m_real);
            return;
        case TipoCampo::Data: {
            // A QDate is taken at the start of that day. An invalid date or date-time leaves the
            // cell empty.
            const QDateTime dt = v.typeId() == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
            if (!dt.isValid())
                return;
            // Seconds are passed as a whole number, so milliseconds are dropped.
            lxw_datetime d{dt.date().year(), dt.date().month(), dt.date().day(), dt.time().hour(), dt.time().minute(),
                           double(dt.time().second())};
            worksheet_write_datetime(m_ws, lxw_row_t(linha), lxw_col_t(coluna), &d, m_data);
            return;
        }
        // Binary values are never written; their cells stay empty.
        case TipoCampo::Binario:
            return;
        default:
            escreveTexto(linha, coluna, textoValor(v), m_texto);
        }
    }

    // One red row of a composition: ten spaces and the label, then the amount.
    void itemComposicao(int linha, const ItemComposicao &item)
    {
        escreveTexto(linha, 0, QString(10, QLatin1Char(' ')) + item.rotulo, m_vermelhoTexto);
        // When the item has a numeric amount, it goes to column 1 as a red number. Otherwise its
        // text amount, if any, goes there as red text.
        if (item.valor)
            worksheet_write_number(m_ws, lxw_row_t(linha), 1, *item.valor, m_vermelhoValor);
        else if (!item.valorTexto.isEmpty())
            escreveTexto(linha, 1, item.valorTexto, m_vermelhoTexto);
    }

    void filtro(int ultimaLinha, int ultimaColuna)
    {
        // ultimaLinha is the last record's row, so the filter range ends there and that record's
        // composition rows fall below it.
        worksheet_autofilter(m_ws, 0, 0, lxw_row_t(ultimaLinha), lxw_col_t(ultimaColuna));
    }

    bool cortouTexto() const { return m_cortado; }

    // Closes the workbook and puts it in place of the destination.
    bool fecha(QString *erro)
    {
        const lxw_error e = workbook_close(m_wb);
        m_wb = nullptr;
        if (e != LXW_NO_ERROR) {
            *erro = QStringLiteral("Erro ao gravar ") + QDir::toNativeSeparators(m_arquivo) +
                    QStringLiteral(". Verifique se o nome foi digitado corretamente. \n") + textoExcelErro(e) +
                    QLatin1Char('\n');
            return false;
        }
        // QFile::rename does not replace an existing file, so the destination is removed first.
        QFile::remove(m_arquivo);
        if (!QFile::rename(m_temporario, m_arquivo)) {
            *erro = QStringLiteral("Erro ao gravar: \n") + QStringLiteral("não foi possível substituir o arquivo ") +
                    QDir::toNativeSeparators(m_arquivo) + QLatin1Char('\n');
            return false;
        }
        // Cleared so the destructor has nothing left to delete.
        m_temporario.clear();
        return true;
    }

private:
    lxw_format *formato(bool titulo, bool vermelho, const QByteArray &numero)
    {
        lxw_format *f = workbook_add_format(m_wb);
        format_set_font_size(f, 8);
        if (titulo) {
            format_set_bold(f);
            format_set_italic(f);
        }
        format_set_font_color(f, vermelho ? LXW_COLOR_RED : LXW_COLOR_BLACK);
        if (!numero.isEmpty())
            format_set_num_format(f, numero.constData());
        return f;
    }

    void escreveTexto(int linha, int coluna, const QString &texto, lxw_format *f)
    {
        const QByteArray utf8 = cortaCelula(texto, &m_cortado).toUtf8();
        worksheet_write_string(m_ws, lxw_row_t(linha), lxw_col_t(coluna), utf8.constData(), f);
    }

    QString m_arquivo, m_temporario;
    QByteArray m_nomeTemp, m_tmpdir;
    lxw_workbook *m_wb = nullptr;
    lxw_worksheet *m_ws = nullptr;
    lxw_format *m_titulo = nullptr, *m_inteiro = nullptr, *m_real = nullptr, *m_data = nullptr, *m_texto = nullptr;
    lxw_format *m_vermelhoTexto = nullptr, *m_vermelhoValor = nullptr;
    bool m_cortado = false;
};

// Progress window for one export; closed on every way out.
struct Aguarde {
    explicit Aguarde(int total)
    {
        // Any earlier stop request is cleared before the window opens, so it cannot end this
        // export at its first record.
        limpaParada();
        interacao().mostraAguarde();
        interacao().maximoAguarde(total);
    }
    // The destructor closes the window on every way out of an export, early returns included.
    ~Aguarde() { interacao().fechaAguarde(); }
    // False when "Parar" was pressed.
    bool avanca()
    {
        interacao().avanca(1);
        // Events are processed on each record, so "Parar" can be pressed while the loop runs.
        interacao().processaEventos();
        return !paradaSolicitada();
    }
};

ResultadoExportacao exportaExcel(const DataSet &ds, const QString &arquivo)
{
    ResultadoExportacao r;
    r.total = ds.quantidade();
    const std::vector<int> campos = ds.camposVisiveis();
    const CamposComposicao composicao = camposComposicao(ds);
    std::vector<TipoCampo> tipos;
    for (int c : campos)
        tipos.push_back(tipoDoCampo(ds.campo(c), r.total > 0 ? ds.valor(0, c) : QVariant()));

    Planilha p(arquivo);
    // If the workbook cannot be created, r keeps situacao Falhou with gravados 0, and no progress
    // window is shown.
    if (!p.abre(&r.erro))
        return r;
    Aguarde aguarde(r.total);
    for (size_t i = 0; i < campos.size(); ++i) {
        p.largura(int(i), larguraColuna(ds.campo(campos[i])));
        p.titulo(int(i), ds.campo(campos[i]).tituloOuNome());
    }
    // With no visible fields, the filter still covers column 0.
    const int ultimaColuna = std::max(0, int(campos.size()) - 1);
    int linha = 1, ultimaLinha = 0;
    QString pendente;
    // A record's composition is written only when the next record starts, or after the loop. That
    // keeps its red rows right under the record, and linha advances past them.
    auto escrevePendente = [&] {
        for (const ItemComposicao &item : itensComposicao(pendente))
            p.itemComposicao(linha++, item);
        pendente.clear();
    };
    // Gravado is set before the loop; an interruption or a failed close overrides it.
    r.situacao = ResultadoExportacao::Situacao::Gravado;
    for (int l = 0; l < r.total; ++l) {
        escrevePendente();
        for (size_t i = 0; i < campos.size(); ++i)
            p.valor(linha, int(i), tipos[i], ds.valor(l, campos[i]));
        // For example, the first record goes to row 1. If its composition gives 3 items, those
        // fill rows 2 to 4 and the next record lands on row 5.
        ultimaLinha = linha++;
        pendente = composicaoDoRegistro(ds, l, composicao);
        ++r.gravados;
        // After a stop, the last record's pending composition is still written and the workbook is
        // still closed and put in place. An interrupted export therefore keeps the records already
        // written.
        if (!aguarde.avanca()) {
            r.situacao = ResultadoExportacao::Situacao::Interrompido;
            break;
        }
    }
    escrevePendente();
    // With no records, ultimaLinha stays 0 and the filter covers the caption row only.
    p.filtro(ultimaLinha, ultimaColuna);
    if (p.cortouTexto())
        r.avisos << kTextoCortado;
    if (!p.fecha(&r.erro))
        r.situacao = ResultadoExportacao::Situacao::Falhou;
    return r;
}

// A CSV value, quoted when it holds the separator, a quote or a line break.
QString celulaCsv(QString t)
{
    // For example, a;b"c becomes "a;b""c", with inner quotes doubled.
    if (t.contains(QLatin1Char(';')) || t.contains(QLatin1Char('"')) || t.contains(QLatin1Char('\n')) ||
        t.contains(QLatin1Char('\r')))
        t = QLatin1Char('"') + t.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    return t;
}

ResultadoExportacao exportaCsv(const DataSet &ds, const QString &arquivo)
{
    ResultadoExportacao r;
    r.total = ds.quantidade();
    QSaveFile f(arquivo);
    // The progress window is not yet open, so an open failure shows none.
    if (!f.open(QIODevice::WriteOnly)) {
        r.erro = QStringLiteral("Erro ao gravar ") + QDir::toNativeSeparators(arquivo) + QStringLiteral(": ") + f.errorString();
        return r;
    }
    Aguarde aguarde(r.total);
    const std::vector<int> campos = ds.camposVisiveis();
    QStringList valores;
    for (int c : campos)
        valores << celulaCsv(ds.campo(c).tituloOuNome());
    QString texto = valores.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    r.situacao = ResultadoExportacao::Situacao::Gravado;
    for (int l = 0; l < r.total; ++l) {
        valores.clear();
        for (int c : campos) {
            const Campo &campo = ds.campo(c);
            // Unlike the spreadsheet, the CSV takes each field's displayed text, passed through
            // its mask when it has one.
            QString t = ds.texto(l, c);
            if (!campo.mascara.isEmpty())
                t = aplicaMascara(campo.mascara, t);
            valores << celulaCsv(t);
        }
        texto += valores.join(QLatin1Char(';')) + QStringLiteral("\r\n");
        ++r.gravados;
        // Writing out whenever more than 1 048 576 characters have gathered bounds the memory a
        // large dataset needs.
        if (texto.size() > (1 << 20)) {
            f.write(toCp1252(texto));
            texto.clear();
        }
        if (!aguarde.avanca()) {
            r.situacao = ResultadoExportacao::Situacao::Interrompido;
            break;
        }
    }
    f.write(toCp1252(texto));
    // QSaveFile replaces the destination only on a successful commit. On failure the existing file
    // is left as it was, and the error text is reported.
    if (!f.commit()) {
        r.situacao = ResultadoExportacao::Situacao::Falhou;
        r.erro = QStringLiteral("Erro ao gravar ") + QDir::toNativeSeparators(arquivo) + QStringLiteral(": ") + f.errorString();
    }
    return r;
}

}  // namespace

ResultadoExportacao exportaDataSet(const DataSet &ds, const QString &arquivo, FormatoExportacao formato)
{
    // Any format other than Csv produces a spreadsheet.
    return formato == FormatoExportacao::Csv ? exportaCsv(ds, arquivo) : exportaExcel(ds, arquivo);
}

}  // namespace kovan
