// ";"-separated export (see ExportaTexto.h).
#include "output/ExportaTexto.h"

#include "app/Configuracao.h"
#include "app/Cp1252.h"
#include "app/Interacao.h"
#include "workspace/ModeloDataSet.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>

namespace kovan::gui {

namespace {
// Quotes a cell only when it holds ";", a quote or a line break, doubling inner quotes. For
// example, a"b;c becomes "a""b;c".
QString celula(QString t)
{
    if (t.contains(QLatin1Char(';')) || t.contains(QLatin1Char('"')) || t.contains(QLatin1Char('\n')) || t.contains(QLatin1Char('\r')))
        t = QLatin1Char('"') + t.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    return t;
}
}  // namespace

bool exportaCsv(const DataSet &ds, const QString &arquivo)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit(), so a failed
    // export leaves any existing file intact.
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // Columns are the visible fields, in the order camposVisiveis returns them. The header and
    // every row use this same list.
    const std::vector<int> campos = ds.camposVisiveis();
    QStringList titulos;
    for (int c : campos)
        titulos << celula(ds.campo(c).tituloOuNome().trimmed());
    QString texto = titulos.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    for (int l = 0; l < ds.quantidade(); ++l) {
        QStringList valores;
        for (int c : campos) {
            const Campo &campo = ds.campo(c);
            QString t = ds.texto(l, c);
            // Masked fields are exported with the mask applied rather than as raw stored text.
            if (!campo.mascara.isEmpty())
                t = aplicaMascara(campo.mascara, t);
            valores << celula(t);
        }
        // Rows end with CR LF.
        texto += valores.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    }
    // The whole text is encoded to CP1252 in one step. Success is decided by commit() alone.
    f.write(toCp1252(texto));
    return f.commit();
}

void exportaDataSetTexto(const QString &nomeBase, const DataSet &ds, QWidget *parent)
{
    // Starts in the last folder used, or the home folder when none is recorded.
    const QString inicial = QDir(configuracoes().UltimoDir.isEmpty() ? QDir::homePath() : configuracoes().UltimoDir)
                                .filePath(nomeBase + QStringLiteral(".csv"));
    const QString arquivo = QFileDialog::getSaveFileName(parent, QStringLiteral("Exportar"), inicial,
                                                         QStringLiteral("Texto separado por ponto e vírgula (*.csv)"));
    if (arquivo.isEmpty())
        return;
    // The folder is remembered before writing, so it is kept even when the export fails.
    gravaUltimoDir(QFileInfo(arquivo).absolutePath());
    if (exportaCsv(ds, arquivo))
        interacao().mensagem(QStringLiteral("Arquivo gravado: ") + QDir::toNativeSeparators(arquivo));
    else
        interacao().mensagem(QStringLiteral("Não foi possível gravar o arquivo ") + QDir::toNativeSeparators(arquivo),
                             Interacao::Icone::Erro);
}

}  // namespace kovan::gui
