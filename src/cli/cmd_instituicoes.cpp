// kovan-cli instituicoes: lists the institutions a saved query selects, with
// the statement and columns of the main window's institution list, as an
// aligned table or as CSV, or writes them to a spreadsheet or ";"-separated
// file with the export writer of the desktop.
#include "AbreCasa.h"
#include "CliCommand.h"
#include "SaidaTabular.h"

#include "app/Configuracao.h"
#include "data/instituicoes/DadosInstituicoes.h"
#include "data/instituicoes/ListagemInstituicoes.h"
#include "output/ExportaPlanilha.h"
#include "queries/AnoOferecido.h"
#include "queries/ArvoreConsultas.h"
#include "queries/ConsultasBanco.h"
#include "queries/MontaSelecao.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace {

// Usage text appended to each usage error of this command.
const char *const kUso = "Uso: kovan-cli instituicoes [--home DIR] [--consulta ID] [--ano ANO] [--formato tabela|csv] [--saida ARQUIVO.xlsx|ARQUIVO.csv]\n";

// A base year as typed: four digits, or 0 for each institution's latest PC.
bool anoValido(const QString &texto, int *ano)
{
    // Accepts 0, or any integer from 1000 to 9999 after trimming; "999" and "12345" fail, and " 0
    // " gives 0. On failure *ano is left untouched.
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    if (!ok || (n != 0 && (n < 1000 || n > 9999)))
        return false;
    *ano = n;
    return true;
}

// Unlike the other commands here, the leftover check is done inline right after the options are
// taken, and it reports only the first unexpected argument.
int executaInstituicoes(QStringList args)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString home = kovan::cli::takeHome(args);
    const QString consultaTexto = kovan::cli::takeOption(args, QStringLiteral("consulta"));
    const QString anoTexto = kovan::cli::takeOption(args, QStringLiteral("ano"));
    const QString formatoTexto = kovan::cli::takeOption(args, QStringLiteral("formato"));
    const QString saida = kovan::cli::takeOption(args, QStringLiteral("saida"));
    if (!args.isEmpty()) {
        err << "Argumento inesperado: " << args.first() << "\n" << kUso;
        return 2;
    }
    // Without --formato the listing is an aligned table.
    kovan::FormatoListagem formato = kovan::FormatoListagem::Tabela;
    if (!formatoTexto.isEmpty() && !kovan::formatoListagemDeTexto(formatoTexto, &formato)) {
        err << "Formato inválido: " << formatoTexto << ". Use tabela ou csv.\n" << kUso;
        return 2;
    }
    kovan::FormatoExportacao formatoSaida = kovan::FormatoExportacao::Excel;
    if (!saida.isEmpty()) {
        // The suffix is compared in lower case, so "x.CSV" selects Csv and "x.XLSX" keeps Excel.
        // Any other suffix is a usage error, and without --saida the Excel default is never used.
        const QString sufixo = QFileInfo(saida).suffix().toLower();
        if (sufixo == QLatin1String("csv"))
            formatoSaida = kovan::FormatoExportacao::Csv;
        else if (sufixo != QLatin1String("xlsx")) {
            err << "Arquivo de saída inválido: " << saida << ". Use a extensão .xlsx ou .csv.\n" << kUso;
            return 2;
        }
    }
    int idConsulta = 1;
    if (!consultaTexto.isEmpty()) {
        bool ok = false;
        // Only parsing is checked here; an id that names no query is reported later as not found.
        idConsulta = consultaTexto.trimmed().toInt(&ok);
        if (!ok) {
            err << "Consulta inválida: " << consultaTexto << ". Informe o número da consulta.\n" << kUso;
            return 2;
        }
    }
    // A missing --ano leaves 0 here, and it is replaced inside the handler with the year the
    // desktop would offer.
    int ano = 0;
    if (!anoTexto.isEmpty() && !anoValido(anoTexto, &ano)) {
        err << "Ano inválido: " << anoTexto
            << ". Informe o ano-base com quatro algarismos (ou 0 para a última prestação de cada instituição).\n";
        return 2;
    }
    // Usage output is flushed before the home is opened, so nothing written so far is held back
    // behind later messages.
    err.flush();

    kovan::Conexao conexao = kovan::cli::abreCasa(home);
    // abreCasa reports its own failure, so only the status is returned.
    if (!conexao.ok())
        return 1;
    kovan::db::Attachment &att = *conexao.att;
    return kovan::cli::executaComTratamento(err, QStringLiteral("Não foi possível listar as instituições"), [&] {
        // As the desktop offers it: the configured year, or the latest year with PCs when it has none.
        if (anoTexto.isEmpty())
            ano = kovan::anoBaseOferecido(att, kovan::configuracoes().Exercicio);
        // A query id with no saved query gives status 1 with a message.
        const auto opcao = kovan::leConsulta(att, idConsulta);
        if (!opcao) {
            err << "Consulta " << idConsulta << " não encontrada.\n";
            return 1;
        }
        // The main window's institution list for the active query.
        kovan::DadosInstituicoes dados(att);
        const QString estado = kovan::configuracoes().Estado;
        // An empty Estado in the configuration falls back to MG.
        dados.estado = estado.isEmpty() ? QStringLiteral("MG") : estado;
        // Any year below 1 becomes 0, which selects each institution's latest PC.
        dados.anoSelecao = ano >= 1 ? ano : 0;
        dados.ordemConsulta = opcao->ordem;
        dados.consultaTestaContas = !opcao->contas.empty();
        // The title is built from ano itself, not from the clamped anoSelecao.
        dados.tituloConsulta = kovan::ArvoreConsultas::texto(opcao->descricao, ano);
        const QString uf = kovan::configuracoes().IdUFEstado;
        const kovan::ContextoSelecao contexto = kovan::leContexto(att, uf, dados.anoSelecao, uf, 0);
        // The selection builder captures opcao and contexto by reference. This holds only because
        // abreInstituicoes and the export or listing all run inside this lambda, while both are
        // alive.
        dados.montaSelecao = [&opcao, &contexto](const QStringList &inicio) {
            return kovan::MontaSelecao(inicio, *opcao, contexto);
        };
        // qInstituicoes is read only after this call has opened it.
        dados.abreInstituicoes();

        // --saida takes precedence: the file is written and --formato has no effect.
        if (!saida.isEmpty()) {
            const QString arquivo = QFileInfo(saida).absoluteFilePath();
            const kovan::ResultadoExportacao r = kovan::exportaDataSet(dados.qInstituicoes, arquivo, formatoSaida);
            // Warnings are printed but do not change the status. An interrupted export passes the
            // gravado check yet still ends with 1.
            if (!r.gravado()) {
                err << r.erro << "\n";
                return 1;
            }
            for (const QString &aviso : r.avisos)
                err << aviso << "\n";
            if (r.situacao == kovan::ResultadoExportacao::Situacao::Interrompido) {
                err << r.textoInterrupcao() << "\n";
                return 1;
            }
            out << "Arquivo gravado: " << QDir::toNativeSeparators(arquivo) << " (" << r.gravados << " registros)\n";
            return 0;
        }
        // The heading goes only on the table, so CSV output holds nothing but the listing itself.
        if (formato == kovan::FormatoListagem::Tabela) {
            out << "Consulta " << idConsulta << ": " << dados.tituloConsulta
                << (dados.anoSelecao > 0 ? QStringLiteral(" (ano-base %1)").arg(dados.anoSelecao)
                                         : QStringLiteral(" (última prestação de cada instituição)"))
                << "\n\n";
        }
        // Line by line: a long list never exists whole as text.
        kovan::escreveListagem(dados.qInstituicoes, formato, [&out](const QString &linha) { out << linha; });
        // The count line likewise follows only the table.
        if (formato == kovan::FormatoListagem::Tabela)
            out << "\n" << dados.textoContagem << "\n";
        return 0;
    });
}

}  // namespace

KOVAN_CLI_COMMAND(QStringLiteral("instituicoes"),
                  QStringLiteral("instituicoes [--home DIR] [--consulta ID] [--ano ANO] [--formato tabela|csv] [--saida ARQUIVO]"),
                  QStringLiteral("Lista as instituições selecionadas por uma consulta salva"),
                  [](const QStringList &args) { return executaInstituicoes(args); });
