// Indicator calculation and area statistics (see IndicadoresFinanceiros.h).
#include "finance/IndicadoresFinanceiros.h"

#include "app/Interacao.h"
#include "finance/AvaliaExpressao.h"
#include "finance/Calcula.h"
#include "finance/EstatisticasArea.h"

#include <QHash>
#include <QTextStream>
#include <cmath>
#include <stdexcept>

namespace kovan {

namespace {

// The conditions that pick the area's PCs of the year, amending PCs left out.
const char *const kCondicoesArea =
    "and (p.ano=:ano) "
    "and (c.PRINCIPALAREAATUACAO=:AreaAtua) "
    "and (p.AssinaturaReferencia='' or p.AssinaturaReferencia is null) ";

// A PC's indicator row: appended when the PC's rows (read before its
// calculation) lack the code, otherwise edited; one row per code and PC.
const char *const kInsereValorPc =
    "INSERT INTO ContasDemonstrativos (IDCONTA, IDPRESTACAO, IDINSTITUICAO, VALOR) "
    "VALUES (:IDCONTA, :IDPRESTACAO, :IDINSTITUICAO, :VALOR)";
// The update also rewrites IDINSTITUICAO. The row is matched by code and PC.
const char *const kAlteraValorPc =
    "UPDATE ContasDemonstrativos SET IDINSTITUICAO = :IDINSTITUICAO, VALOR = :VALOR "
    "WHERE IDCONTA = :IDCONTA AND IDPRESTACAO = :IDPRESTACAO";
// This is Firebird's UPDATE OR INSERT: the row with the same IDCONTA and IDPRESTACAO is updated,
// otherwise a new row is inserted, and IDINSTITUICAO is always 0.
const char *const kGravaEstatistica =
    "UPDATE OR INSERT INTO ContasDemonstrativos (IDCONTA, IDPRESTACAO, IDINSTITUICAO, VALOR, VALORANTERIOR) "
    "VALUES (:IDCONTA, :IDPRESTACAO, 0, :VALOR, :VALORANTERIOR) MATCHING (IDCONTA, IDPRESTACAO)";

// Closes the progress window however the run ends.
struct Aguarde {
    Aguarde()
    {
        // The stop flag is cleared before the window opens, so an earlier stop cannot end this
        // run.
        limpaParada();
        interacao().mostraAguarde();
        interacao().maximoAguarde(100);
    }
    // The destructor closes the window when a run throws. The aberto flag makes fecha run only
    // once.
    ~Aguarde() { fecha(); }
    void fecha()
    {
        if (aberto)
            interacao().fechaAguarde();  // also clears the stop flag
        aberto = false;
    }
    bool aberto = true;
};

struct PcDaArea {
    int idInstituicao = 0;
    int idPrestacao = 0;
    QString nome;
};

std::vector<PcDaArea> selecionaPrestacoes(db::Attachment &att, const PedidoCalculo &p)
{
    QString sql = QStringLiteral("SELECT p.IdInstituicao, p.IdPrestacao, c.NomeEntidade FROM DadosCadastrais c, "
                                 "Prestacoes p WHERE c.IdPrestacao = p.IdPrestacao ");
    db::Params params;
    // A whole-area run selects the year's PCs of the area in id order. Otherwise only the one PC
    // is selected, with no year or area test.
    if (p.todaArea) {
        sql += QString::fromLatin1(kCondicoesArea) + QStringLiteral("ORDER BY p.IdPrestacao");
        params = {{QStringLiteral("ano"), p.ano}, {QStringLiteral("AreaAtua"), p.area}};
    } else {
        sql += QStringLiteral("and p.IdPrestacao=:id");
        params = {{QStringLiteral("id"), p.idPrestacao}};
    }
    std::vector<PcDaArea> pcs;
    // The columns are institution, PC and entity name, in that order.
    for (const db::Row &r : att.query(sql, params))
        pcs.push_back({r.at(0).toInt(), r.at(1).toInt(), r.at(2).toString()});
    return pcs;
}

// The value of an indicator for a PC whose accounts are given; false when it
// cannot be calculated.
bool calculaValor(const LinhaIndicador &ind, const QHash<QString, QVariant> &contas, double &valor)
{
    try {
        // The expression is evaluated over this PC's accounts. A thrown error is logged to stderr
        // and gives false.
        valor = AvaliaExpressao(CalculaValores(ind.expressao, contas));
    } catch (const std::exception &e) {
        QTextStream(stderr) << "Indicador " << ind.codigo << ": " << e.what() << '\n';
        return false;
    }
    // An infinite or NaN result also counts as not calculated.
    return std::isfinite(valor);
}

QString mensagemFalhas(int falhas)
{
    // The message is singular for 1 failure and plural for more.
    return falhas == 1 ? QStringLiteral("Fim dos cálculos. 1 valor não pôde ser calculado ou gravado.")
                       : QStringLiteral("Fim dos cálculos. %1 valores não puderam ser calculados ou gravados.")
                             .arg(falhas);
}

}  // namespace

std::vector<LinhaIndicador> LePlanoIndicadores(db::Attachment &att, bool somenteMarcados)
{
    QString sql = QStringLiteral("SELECT IdConta, NomeConta, Expressao FROM PlanoIndicadores ");
    if (somenteMarcados)
        sql += QStringLiteral("WHERE Multiplicador=1 ");
    sql += QStringLiteral("ORDER BY IdConta");
    std::vector<LinhaIndicador> l;
    for (const db::Row &r : att.query(sql))
        l.push_back({r.at(0).toString(), r.at(1).toString(), r.at(2).toString()});
    return l;
}

ResultadoCalculo CalculaIndicadores(db::Attachment &att, const PedidoCalculo &pedido)
{
    ResultadoCalculo res;
    Interacao &ui = interacao();
    // The guard is created before any query, so the window closes even when one throws.
    Aguarde aguarde;
    ui.textoAguarde(QString());
    ui.avanca(1);

    const std::vector<PcDaArea> pcs = selecionaPrestacoes(att, pedido);
    if (pcs.empty()) {
        res.semPrestacoes = true;
        // The window is closed before the warning is shown.
        aguarde.fecha();
        ui.mensagem(QStringLiteral("Não foi encontrada nenhuma Instituição para a área ") + pedido.area,
                    Interacao::Icone::Aviso);
        return res;
    }
    const auto &lista = pedido.indicadores;
    const double n = double(pcs.size());
    // m is at least 1 so the step below never divides by zero on an empty list; n is non-zero by
    // here.
    const double m = std::max<double>(1, double(lista.size()));
    ui.avanca(9);

    // The area means, one per listed row, start from zero (written at the end).
    std::vector<MediaArea> medias(lista.size());
    if (pedido.todaArea) {
        ui.textoAguarde(QStringLiteral("Iniciando a área. Aguarde..."));
        ui.avanca(30);
    }
    // The step spreads 60 (whole area) or 90 progress units over one step per PC and row. For
    // example, 4 PCs and 5 rows in a whole-area run give 60 / 20 = 3.
    const double passo = (pedido.todaArea ? 60.0 : 90.0) / (n * m);

    {
        // All PC writes share one transaction. The three statements are prepared once and rebound
        // for each PC.
        db::Transaction tr(att);
        db::Statement leContas(att,
                               QStringLiteral("SELECT d.idConta, d.Valor FROM ContasDemonstrativos d "
                                              "where idPrestacao=:idPrestacao"),
                               &tr);
        db::Statement insere(att, QString::fromLatin1(kInsereValorPc), &tr);
        db::Statement altera(att, QString::fromLatin1(kAlteraValorPc), &tr);
        int k = 0;
        for (const PcDaArea &pc : pcs) {
            ui.processaEventos();
            // A stop is checked between PCs and between rows. The writes done so far are still
            // committed below.
            if (paradaSolicitada())
                break;
            ++k;
            ui.textoAguarde(QStringLiteral("Procurando as informações financeiras de ") + pc.nome);
            QHash<QString, QVariant> contas;
            leContas.bind(QStringLiteral("idPrestacao"), pc.idPrestacao);
            leContas.execute(&tr);
            while (leContas.fetch())
                contas.insert(leContas.value(0).toString(), leContas.value(1));
            leContas.close();
            ui.textoAguarde(QStringLiteral("Calculando para (%1 de %2) ").arg(k).arg(pcs.size()) + pc.nome);

            for (size_t i = 0; i < lista.size(); ++i) {
                if (paradaSolicitada())
                    break;
                const LinhaIndicador &ind = lista[i];
                // Rows that are not indicators count as neither values nor failures, but they
                // still advance the progress.
                if (ind.ehIndicador()) {
                    double v = 0;
                    bool ok = calculaValor(ind, contas, v);
                    if (ok) {
                        try {
                            // An existing row for this code is updated; otherwise a new row is
                            // inserted.
                            db::Statement &grava = contas.contains(ind.codigo) ? altera : insere;
                            grava.bind({{QStringLiteral("IDCONTA"), ind.codigo},
                                        {QStringLiteral("IDPRESTACAO"), pc.idPrestacao},
                                        {QStringLiteral("IDINSTITUICAO"), pc.idInstituicao},
                                        {QStringLiteral("VALOR"), v}});
                            grava.execute(&tr);
                        } catch (const db::Error &e) {
                            QTextStream(stderr) << "Indicador " << ind.codigo << " da prestação " << pc.idPrestacao
                                                << ": " << e.message() << '\n';
                            // A write error is logged and counted as a failure. The loop goes on
                            // with the next row.
                            ok = false;
                        }
                    }
                    if (ok) {
                        ++res.valores;
                        // Only whole-area runs feed the mean. acrescenta skips values with
                        // absolute value 0.0004 or less, yet they still count in res.valores.
                        if (pedido.todaArea)
                            medias[i].acrescenta(v);
                    } else {
                        ++res.falhas;
                    }
                }
                ui.avanca(passo);
            }
            // A PC counts as done only when no stop was asked by the end of its rows.
            if (!paradaSolicitada())
                ++res.prestacoes;
        }
        res.interrompido = paradaSolicitada();
        // The commit happens even when the run was interrupted.
        tr.commit();
    }

    ui.textoAguarde(QStringLiteral("Fim dos cálculos. Fechando os arquivos..."));
    // The means are written only after an uninterrupted whole-area run, in a transaction of their
    // own. A row that was never fed is written with mean 0 and count 0.
    if (pedido.todaArea && !res.interrompido) {
        try {
            db::Transaction tr(att);
            db::Statement grava(att, QString::fromLatin1(kGravaEstatistica), &tr);
            for (size_t i = 0; i < lista.size(); ++i) {
                grava.bind({{QStringLiteral("IDCONTA"), ChaveEstatistica(PrefixoMedia, pedido.area, lista[i].codigo)},
                            {QStringLiteral("IDPRESTACAO"), -pedido.ano},
                            {QStringLiteral("VALOR"), medias[i].valor},
                            {QStringLiteral("VALORANTERIOR"), medias[i].quantidade}});
                grava.execute(&tr);
            }
            tr.commit();
            res.mediasGravadas = true;
        } catch (const db::Error &e) {
            QTextStream(stderr) << "Médias da área " << pedido.area << ": " << e.message() << '\n';
            // When any mean fails to write, every listed row counts as a failure, and
            // mediasGravadas stays false.
            res.falhas += int(lista.size());
        }
    }
    ui.avanca(100);
    aguarde.fecha();
    if (res.falhas > 0)
        ui.mensagem(mensagemFalhas(res.falhas), Interacao::Icone::Aviso);
    return res;
}

std::vector<double> ValoresDaArea(db::Attachment &att, const QString &indicador, int ano, const QString &area)
{
    std::vector<double> v;
    // Only non-zero values are taken, in ascending order as CalculaEstatisticasOrdem needs, under
    // the same area conditions as the calculation. The mean skips only values up to 0.0004, so its
    // count can differ from N.
    const QString sql = QStringLiteral("SELECT v.Valor FROM ContasDemonstrativos v, DadosCadastrais c, Prestacoes p "
                                       "WHERE v.IdPrestacao = p.IdPrestacao and c.IdPrestacao = p.IdPrestacao "
                                       "and v.Valor<>0 and (v.idConta=:idConta) ") +
                        QString::fromLatin1(kCondicoesArea) + QStringLiteral("order by v.Valor");
    for (const db::Row &r : att.query(sql, {{QStringLiteral("idConta"), indicador},
                                           {QStringLiteral("ano"), ano},
                                           {QStringLiteral("AreaAtua"), area}}))
        v.push_back(r.at(0).toDouble());
    return v;
}

ResultadoEstatisticas CalculaEstatisticasArea(db::Attachment &att, int ano, const QString &area,
                                              const std::vector<LinhaIndicador> &indicadores)
{
    ResultadoEstatisticas res;
    Interacao &ui = interacao();
    Aguarde aguarde;
    ui.textoAguarde(QStringLiteral("Calculando as estatísticas da área. Aguarde..."));
    // Each row gets an equal share of 100, with at least one share.
    const double passo = 100.0 / std::max<double>(1, double(indicadores.size()));
    {
        db::Transaction tr(att);
        db::Statement grava(att, QString::fromLatin1(kGravaEstatistica), &tr);
        for (const LinhaIndicador &ind : indicadores) {
            ui.processaEventos();
            if (paradaSolicitada())
                break;
            // The progress is advanced before the skip, so skipped rows still count.
            ui.avanca(passo);
            if (ind.expressao.trimmed().isEmpty())
                continue;
            const EstatisticasOrdem e = CalculaEstatisticasOrdem(ValoresDaArea(att, ind.codigo, ano, area));
            // Five rows are written for each indicator, each with N as VALORANTERIOR. The mean row
            // is written only by CalculaIndicadores.
            const std::pair<const char *, double> linhas[] = {
                {PrefixoMediana, e.mediana}, {PrefixoQuartil1, e.quartil1}, {PrefixoQuartil3, e.quartil3},
                {PrefixoDecil1, e.decil1},   {PrefixoDecil9, e.decil9},
            };
            bool todas = true;
            for (const auto &[prefixo, valor] : linhas) {
                try {
                    grava.bind({{QStringLiteral("IDCONTA"), ChaveEstatistica(prefixo, area, ind.codigo)},
                                {QStringLiteral("IDPRESTACAO"), -ano},
                                {QStringLiteral("VALOR"), valor},
                                {QStringLiteral("VALORANTERIOR"), e.quantidade}});
                    grava.execute(&tr);
                } catch (const db::Error &err) {
                    QTextStream(stderr) << "Estatística " << prefixo << " do indicador " << ind.codigo << ": "
                                        << err.message() << '\n';
                    ++res.falhas;
                    // Each failed row counts on its own. The indicator counts only when all five
                    // rows were written.
                    todas = false;
                }
            }
            if (todas)
                ++res.indicadores;
        }
        res.interrompido = paradaSolicitada();
        // The commit happens even after a stop or a failed row.
        tr.commit();
    }
    return res;
}

QString SqlInstituicoesDoIndicador()
{
    // The lines are joined with newlines. The filters repeat kCondicoesArea plus the institution
    // join. The caller binds idConta, ano and AreaAtua.
    return QStringList{QStringLiteral("SELECT"),
                       QStringLiteral("i.Identificacao, i.Nome, v.Valor"),
                       QStringLiteral("FROM"),
                       QStringLiteral("ContasDemonstrativos v,"),
                       QStringLiteral("DadosCadastrais c,"),
                       QStringLiteral("Instituicoes i,"),
                       QStringLiteral("Prestacoes p"),
                       QStringLiteral("WHERE"),
                       QStringLiteral("v.IdPrestacao = p.IdPrestacao"),
                       QStringLiteral("and c.IdPrestacao = p.IdPrestacao"),
                       QStringLiteral("and p.IdInstituicao = i.IdInstituicao"),
                       QStringLiteral("and v.Valor<>0"),
                       QStringLiteral("and (v.idConta=:idConta)"),
                       QStringLiteral("and (p.ano=:ano)"),
                       QStringLiteral("and (c.PRINCIPALAREAATUACAO=:AreaAtua)"),
                       QStringLiteral("and (p.AssinaturaReferencia='' or p.AssinaturaReferencia is null)"),
                       QStringLiteral("order by v.Valor")}
        .join(QLatin1Char('\n'));
}

std::vector<ValoresIndicador> LeValoresIndicadores(db::Attachment &att, int idPrestacao, int ano,
                                                   const QString &area)
{
    QHash<QString, db::Row> guardados;
    // One query reads the PC's rows and the year's statistics rows, which have IdPrestacao = -ano.
    // The hash is keyed by IdConta, and a repeated key keeps the later row.
    for (const db::Row &r : att.query(QStringLiteral("SELECT IdConta, Valor, ValorAnterior FROM ContasDemonstrativos "
                                                     "WHERE IdPrestacao = :p or IdPrestacao = :a"),
                                      {{QStringLiteral("p"), idPrestacao}, {QStringLiteral("a"), -ano}}))
        guardados.insert(r.at(0).toString(), r);
    // Column 1 is Valor and column 2 is ValorAnterior. A missing key gives a null QVariant.
    auto coluna = [&](const QString &chave, int i) -> QVariant {
        const auto it = guardados.constFind(chave);
        return it == guardados.constEnd() ? QVariant() : it->at(i);
    };
    std::vector<ValoresIndicador> l;
    // Every plan row is used, not only the marked ones.
    for (const LinhaIndicador &ind : LePlanoIndicadores(att)) {
        ValoresIndicador v;
        v.codigo = ind.codigo;
        v.nome = ind.nome;
        // Statistics keys begin with a letter, indicator codes with a digit: one look-up serves both.
        v.valor = coluna(ind.codigo, 1);
        const QString media = ChaveEstatistica(PrefixoMedia, area, ind.codigo);
        v.media = coluna(media, 1);
        // The number of informants is the mean row's VALORANTERIOR, the count of values the mean
        // covers.
        v.informantes = coluna(media, 2);
        v.decil1 = coluna(ChaveEstatistica(PrefixoDecil1, area, ind.codigo), 1);
        v.quartil1 = coluna(ChaveEstatistica(PrefixoQuartil1, area, ind.codigo), 1);
        v.mediana = coluna(ChaveEstatistica(PrefixoMediana, area, ind.codigo), 1);
        v.quartil3 = coluna(ChaveEstatistica(PrefixoQuartil3, area, ind.codigo), 1);
        v.decil9 = coluna(ChaveEstatistica(PrefixoDecil9, area, ind.codigo), 1);
        l.push_back(v);
    }
    return l;
}

QString DescricaoArea(db::Attachment &att, const QString &area)
{
    try {
        return att.scalar(QStringLiteral("SELECT Nome FROM PlanoAreas WHERE IdConta = :a"),
                          {{QStringLiteral("a"), area}})
            .toString();
    } catch (const db::Error &) {
        // Any database error gives an empty description.
        return QString();
    }
}

}  // namespace kovan
