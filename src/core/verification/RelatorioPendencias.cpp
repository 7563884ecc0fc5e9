// The printout of the check's result list (see RelatorioPendencias.h).
#include "verification/RelatorioPendencias.h"

namespace kovan::verificacao {

// Only the printout's description is built here. The caller's header is taken by value, so padding
// and defaulting its lines never changes the caller's copy.
DocumentoRelatorio relatorioPendencias(const ListaPendencias &lista, CabecalhoRelatorio cabecalho,
                                       const QString &nomeEntidade)
{
    DocumentoRelatorio d;
    d.titulo = QStringLiteral("Pendências");
    d.autor = QStringLiteral("Kovan");
    d.assunto = QStringLiteral("Kovan");
    d.orientacao = OrientacaoPagina::Retrato;
    d.papel = PapelRelatorio::A4;
    d.margens = {6.35, 6.35, 10.16, 2.54};
    static const char *const padrao[] = {"Zovavadezo Vazidid oz Uraduz", "Procuradoria Geral de Justiça",
                                         "Promotoria de Fundações"};
    // Pads the header to at least three lines. Any line that is empty after trimming gets the
    // default text of the same position; lines past the third are kept as given.
    while (cabecalho.linhas.size() < 3)
        cabecalho.linhas << QString();
    for (int i = 0; i < 3; ++i)
        if (cabecalho.linhas[i].trimmed().isEmpty())
            cabecalho.linhas[i] = QString::fromUtf8(padrao[i]);
    // The caller's header title is always overwritten.
    cabecalho.titulo = QStringLiteral("Pendências encontradas na prestação de contas");
    d.cabecalho = cabecalho;
    d.rodape = nomeEntidade;
    d.fontePadrao = 8;

    // Column widths of the detail line: 49, 81, 56 and 12 mm of the 198 mm between the margins.
    TabelaRelatorio t;
    // The four widths add up to 100, so each is a share of the width between the margins: 24.7% of
    // 198 mm gives about 49 mm.
    t.colunas = {{QStringLiteral("Local do aviso"), 24.7}, {QStringLiteral("Campo"), 40.9},
                 {QStringLiteral("Mensagem"), 28.3}, {QStringLiteral(" "), 6.1}};
    for (const Pendencia &p : lista.linhas()) {
        LinhaRelatorio l;
        l.celulas = {p.Tipo, p.Campo, p.Mensagem, p.Problema};
        t.linhas.push_back(l);
    }
    d.corpoHtml = htmlTabela(t);
    return d;
}

}  // namespace kovan::verificacao
