// kovan-cli etiquetas: writes to a PDF the address labels of the institutions
// a saved query selects, addressed to the institution in the care of its
// legal representative, laid out with the home's Etiqueta.ini.
#include "AbreCasa.h"
#include "CliCommand.h"

#include "app/Configuracao.h"
#include "data/dataset/DataSet.h"
#include "output/ConsultaEtiquetas.h"
#include "output/DesenhoEtiquetas.h"
#include "output/GeometriaEtiqueta.h"
#include "queries/ConsultasBanco.h"
#include "queries/MontaSelecao.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace {

const char *const kUso = "Uso: kovan-cli etiquetas [--home DIR] --consulta ID [--ano ANO] --saida ARQUIVO.pdf\n";

// Validates the arguments, opens the home, reads the label layout from Etiqueta.ini, builds and
// opens the query's SQL, and writes the labels to a PDF. Bad arguments give status 2; every later
// failure gives status 1.
int executaEtiquetas(QStringList args)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString home = kovan::cli::takeHome(args);
    const QString consultaTexto = kovan::cli::takeOption(args, QStringLiteral("consulta"));
    const QString anoTexto = kovan::cli::takeOption(args, QStringLiteral("ano"));
    const QString saida = kovan::cli::takeOption(args, QStringLiteral("saida"));
    if (!kovan::cli::semArgumentosSobrando(args, err, kUso))
        return 2;
    if (consultaTexto.isEmpty() || saida.isEmpty()) {
        err << "Informe a consulta e o arquivo de saída.\n" << kUso;
        return 2;
    }
    bool ok = false;
    const int idConsulta = consultaTexto.trimmed().toInt(&ok);
    if (!ok) {
        err << "Consulta inválida: " << consultaTexto << ". Informe o número da consulta.\n" << kUso;
        return 2;
    }
    int ano = 0;
    if (!anoTexto.isEmpty()) {
        ano = anoTexto.trimmed().toInt(&ok);
        // --ano accepts 0 or a year from 1000 to 9999. For example, 2023 and 0 pass, while 99 and
        // 12345 give status 2.
        if (!ok || (ano != 0 && (ano < 1000 || ano > 9999))) {
            err << "Ano inválido: " << anoTexto
                << ". Informe o ano-base com quatro algarismos (ou 0 para a última prestação de cada instituição).\n";
            return 2;
        }
    }
    // The extension check ignores case, so "x.PDF" passes, while "x" and "x.pdf.bak" fail.
    if (QFileInfo(saida).suffix().toLower() != QLatin1String("pdf")) {
        err << "Arquivo de saída inválido: " << saida << ". Use a extensão .pdf.\n" << kUso;
        return 2;
    }
    err.flush();

    kovan::Conexao conexao = kovan::cli::abreCasa(home);
    if (!conexao.ok())
        return 1;
    // The configured Exercicio is used only when --ano is absent; an explicit --ano 0 stays 0.
    if (anoTexto.isEmpty())
        ano = kovan::configuracoes().Exercicio;
    // This folder holds both Etiqueta.ini and the Etiquetas.txt dump written when the query fails.
    // It is DatabasePath when configured, otherwise the home.
    const QString pasta = kovan::configuracoes().DatabasePath.isEmpty() ? home : kovan::configuracoes().DatabasePath;
    const kovan::ConfiguracaoEtiqueta config = kovan::leEtiquetaIni(kovan::arquivoEtiquetaIni(pasta));
    // validaGeometria returns an empty text for a usable layout, and otherwise the reason, which
    // is printed.
    const QString invalida = kovan::validaGeometria(config);
    if (!invalida.isEmpty()) {
        err << "Etiqueta.ini: " << invalida << "\n";
        return 1;
    }
    kovan::db::Attachment &att = *conexao.att;
    // Default label options are used both to build the SQL and to turn rows into labels.
    const kovan::OpcoesEtiquetas opcoes;
    QString sql;
    try {
        const auto opcao = kovan::leConsulta(att, idConsulta);
        if (!opcao) {
            err << "Consulta " << idConsulta << " não encontrada.\n";
            return 1;
        }
        const QString uf = kovan::configuracoes().IdUFEstado;
        // A year of 0 is passed as 0 to leContexto.
        const kovan::ContextoSelecao contexto = kovan::leContexto(att, uf, ano >= 1 ? ano : 0, uf, 0);
        sql = kovan::sqlEtiquetas(opcoes, *opcao, contexto, 0, pasta);
        kovan::DataSet lista(QStringLiteral("qEtiquetas"), &att);
        kovan::defineCamposEtiquetas(lista);
        lista.setSql(sql);
        // If opening the list fails, the generated SQL is written line by line to Etiquetas.txt
        // and echoed together with the database message.
        try {
            lista.abre();
        } catch (const kovan::db::Error &e) {
            kovan::gravaLinhas(sql.split(u'\n'), QDir(pasta).filePath(QStringLiteral("Etiquetas.txt")));
            err << "Erro ao abrir o arquivo: \n" << sql << "\n" << e.message() << "\n";
            return 1;
        }
        if (lista.vazio()) {
            err << "Nenhuma instituição selecionada pela consulta " << idConsulta << ".\n";
            return 1;
        }
        const auto etiquetas = kovan::etiquetasDaLista(lista, opcoes, kovan::LocalidadesEtiqueta::le(att), 1);
        const QString arquivo = QFileInfo(saida).absoluteFilePath();
        QString erro;
        int folhas = 0;
        // On failure gravaPdfEtiquetas fills erro. On success folhas holds the number of sheets
        // written, which the summary uses with "folha" for 1 and "folhas" otherwise.
        if (!kovan::gui::gravaPdfEtiquetas(etiquetas, config, arquivo, &erro, &folhas)) {
            err << erro << "\n";
            return 1;
        }
        out << "Arquivo gravado: " << QDir::toNativeSeparators(arquivo) << " (" << etiquetas.size()
            << " etiquetas em " << folhas << (folhas == 1 ? " folha" : " folhas") << ")\n";
    } catch (const kovan::db::Error &e) {
        err << "Não foi possível emitir as etiquetas: " << e.message() << "\n";
        return 1;
    } catch (const std::exception &e) {
        err << "Não foi possível emitir as etiquetas: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

KOVAN_CLI_COMMAND(QStringLiteral("etiquetas"),
                  QStringLiteral("etiquetas [--home DIR] --consulta ID [--ano ANO] --saida ARQUIVO.pdf"),
                  QStringLiteral("Grava em PDF as etiquetas de endereçamento das instituições de uma consulta"),
                  [](const QStringList &args) { return executaEtiquetas(args); }, true);
