// The saved statements of the query generator.
#include "output/ConsultasSalvas.h"

#include "data/dataset/DataSet.h"

#include <QDateTime>

namespace kovan {

int proximoLancamento(db::Attachment &att)
{
    // One past the highest LANCAMENTO, e.g. 41 gives 42; when the scalar comes back not valid,
    // numbering starts at 1.
    const QVariant maior = att.scalar(QStringLiteral("select max(LANCAMENTO) from QUERY"));
    return maior.isValid() ? int(maior.toLongLong()) + 1 : 1;
}

void configuraConsultasSalvas(DataSet &ds)
{
    // Loads every saved statement, ordered by description.
    ds.setSql(QStringLiteral("Select * from query order by nome"));
    const auto campo = [&ds](const char *nome, const char *titulo, TipoCampo tipo, bool visivel, int largura = 0) {
        Campo c;
        c.nome = QString::fromLatin1(nome);
        c.titulo = QString::fromUtf8(titulo);
        c.tipo = tipo;
        c.visivel = visivel;
        c.largura = largura;
        if (tipo == TipoCampo::Data)
            c.formato = QStringLiteral("dd/mm/yyyy");
        ds.defineCampo(c);
    };
    campo("NOME", "Descrição", TipoCampo::Texto, true, 40);
    campo("DATA", "Criação", TipoCampo::Data, true, 10);
    campo("ALTERACAO", "Alteração", TipoCampo::Data, true, 10);
    campo("SQL", "SQL", TipoCampo::Memo, false);
    campo("TIPO", "TIPO", TipoCampo::Texto, false);
    campo("LANCAMENTO", "LANCAMENTO", TipoCampo::Inteiro, false);
    ds.setOrdemExibicao({QStringLiteral("NOME"), QStringLiteral("DATA"), QStringLiteral("ALTERACAO")});
    // The insert binds the new LANCAMENTO; update and delete find the row by OLD_LANCAMENTO, its
    // value before editing, so the row is matched by its stored key.
    ds.setSqlInsercao(QStringLiteral("insert into query (LANCAMENTO, NOME, SQL, DATA, ALTERACAO, TIPO) "
                                     "values (:LANCAMENTO, :NOME, :SQL, :DATA, :ALTERACAO, :TIPO)"));
    ds.setSqlAlteracao(QStringLiteral("update query set NOME = :NOME, SQL = :SQL, DATA = :DATA, "
                                      "ALTERACAO = :ALTERACAO, TIPO = :TIPO where LANCAMENTO = :OLD_LANCAMENTO"));
    ds.setSqlExclusao(QStringLiteral("delete from query where LANCAMENTO = :OLD_LANCAMENTO"));
    // A new record gets its number as soon as it is created, and only when the dataset has a
    // database to ask.
    ds.ganchos().aoNovoRegistro = [](DataSet &d) {
        if (d.attachment())
            d.setValor(QStringLiteral("LANCAMENTO"), proximoLancamento(*d.attachment()));
    };
    // Before every save, DATA is set only while still empty, so it keeps the time of the first
    // save; ALTERACAO takes the current time on each save, and TIPO is always "D".
    ds.ganchos().antesGravar = [](DataSet &d) {
        const QDateTime agora = QDateTime::currentDateTime();
        if (!d.valor(QStringLiteral("DATA")).isValid())
            d.setValor(QStringLiteral("DATA"), agora);
        d.setValor(QStringLiteral("ALTERACAO"), agora);
        d.setValor(QStringLiteral("TIPO"), QStringLiteral("D"));
    };
}

}  // namespace kovan
