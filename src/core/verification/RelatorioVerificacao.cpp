// The verification notes report.
#include "verification/RelatorioVerificacao.h"

namespace kovan::verificacao {

// Reads one row joining the PC to its institution. Town and state come through left joins, so a
// missing one leaves its text empty instead of dropping the row. An unknown PC gives an empty
// list, which leaves the report header without subtitles.
QStringList identificacaoPrestacao(db::Attachment &att, int idPrestacao)
{
    const auto linhas = att.query(
        QStringLiteral("select i.NOME, i.LOGRADOURO, i.NUMERO, i.COMPLEMENTO, i.CEP, m.NOMEMUNICIPIO, u.SIGLA, "
                       "p.ANO, p.ASSINATURA from PRESTACOES p join INSTITUICOES i on i.IDINSTITUICAO = p.IDINSTITUICAO "
                       "left join MUNICIPIOS m on m.IDMUNICIPIO = i.IDMUNICIPIO left join UF u on u.IDUF = i.IDUF "
                       "where p.IDPRESTACAO = :P"),
        {{QStringLiteral("P"), idPrestacao}});
    if (linhas.empty())
        return {};
    const db::Row &r = linhas.front();
    auto v = [&r](const char *c) { return r.value(QString::fromLatin1(c)).toString().trimmed(); };
    // Each part is trimmed and joined only when present. Street "Rua A", number "10" and no
    // complement give "Rua A, 10"; town "B", state "SP" and CEP "01000-000" give "B - SP - CEP
    // 01000-000".
    QString endereco = v("LOGRADOURO");
    if (!v("NUMERO").isEmpty())
        endereco += QStringLiteral(", ") + v("NUMERO");
    if (!v("COMPLEMENTO").isEmpty())
        endereco += QStringLiteral(", ") + v("COMPLEMENTO");
    QString cidade = v("NOMEMUNICIPIO");
    if (!v("SIGLA").isEmpty())
        cidade += QStringLiteral(" - ") + v("SIGLA");
    if (!v("CEP").isEmpty())
        cidade += QStringLiteral(" - CEP ") + v("CEP");
    return {v("NOME"), endereco, cidade, QStringLiteral("Prestação de Contas do ano-base ") + v("ANO"),
            QStringLiteral("Id Prestação:") + v("ASSINATURA")};
}

DocumentoRelatorio documentoVerificacao(db::Attachment &att, int idPrestacao, const QList<ParagrafoNota> &notas)
{
    // The document's own title doubles as the header title, with the PC's identification lines as
    // subtitles and the notes as the body at font size 8.
    DocumentoRelatorio d;
    d.titulo = QStringLiteral("Relatório de verificação dos dados informados e pendências sobre o preenchimento");
    d.assunto = QStringLiteral("Verificação dos dados informados");
    d.margens = MargensRelatorio{10, 10, 20, 10};
    d.cabecalho.titulo = d.titulo;
    d.cabecalho.subtitulos = identificacaoPrestacao(att, idPrestacao);
    d.fontePadrao = 8;
    d.corpoHtml = htmlObservacoes(notas, 8);
    return d;
}

}  // namespace kovan::verificacao
