// Test helpers for database maintenance (see BaseManutencao.h).
#include "BaseManutencao.h"

#include "data/Usuarios.h"
#include "data/esquema/EsquemaDDL.h"
#include "data/referencia/CargaReferencia.h"
#include "packages/copia/DadosCopia.h"
#include "samples/GeradorAmostras.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <gtest/gtest.h>

namespace kovan::test {

// Builds a fresh test database with the schema, the reference data and the UF '31', then opens
// DadosInstituicoes. For pacotes = 8 it asks for min(8, 6) = 6 institutions and (8 + 5) / 6 = 2
// years, 2020 and 2021, then keeps only the first 8 generated paths and copies them. Each copy
// must be marked as read.
BaseManutencao::BaseManutencao(int pacotes, bool preenche) : tdb(TestDatabase::create())
{
    esquema::criaEsquema(att());
    referencia::carregaReferencias(att());
    // The UF row is inserted only when the lookup yields no valid value, so reference data that
    // already holds '31' is left as it is.
    if (!att().scalar(QStringLiteral("select 1 from UF where IDUF = '31'")).isValid())
        att().execute(QStringLiteral("insert into UF (IDUF, UF, SIGLA) values ('31', 'Minas Gerais', 'MG')"));
    dados = std::make_unique<DadosInstituicoes>(att());
    // The login is set before abre(), and it returns the fixed user "teste".
    dados->login = [] { return QStringLiteral("teste"); };
    dados->abre();
    if (pacotes > 0) {
        amostras::OpcoesAmostras op;
        op.instituicoes = std::min(pacotes, 6);
        op.anos.clear();
        for (int i = 0; i < (pacotes + 5) / 6; ++i)
            op.anos << 2020 + i;
        const QStringList arquivos = amostras::geraAmostras(home.file(QStringLiteral("amostras")), op).mid(0, pacotes);
        pacote::ConfigCopia cfg;
        cfg.home = home.path();
        cfg.estado = QStringLiteral("MG");
        cfg.idUFEstado = QStringLiteral("31");
        pacote::DadosCopia copia(*dados, cfg);
        const auto r = copia.copiaPrestacoes(kovan::pacote::ModoCopia::LeDiversasPrestacoes, arquivos, QString());
        for (const auto &x : r)
            EXPECT_TRUE(x.lida()) << x.motivo.toStdString();
    }
    // Without preenche the base holds only the schema, the references and any copied packages.
    if (!preenche)
        return;
    // Two users are added with levels 10 and 1. The second password begins with a non-ASCII
    // character.
    usuarios::adicionaUsuario(att(), QStringLiteral("ana"), QStringLiteral("Ana Souza"), QStringLiteral("senha-ana-1"), 10);
    usuarios::adicionaUsuario(att(), QStringLiteral("beto"), QStringLiteral("Beto Lima"), QStringLiteral("çenha-beto"), 1);
    // The fixed rows include nulls, a CRLF inside text, accented words, a value with ten decimals
    // and a deleted key. These are the values that the dump comparison in linhas() renders one by
    // one.
    const QStringList sql = {
        "insert into RECURSOSPUBLICOS (IDINSTITUICAO, TIPO, NUMERO, DATAPUBLICACAO, VALOR, ORGAO, ORGANIZACAO) "
        "values (1, 'C', '12/2023', '2023-05-02 10:11:12', 1500.25, 'Secretaria de Saúde', 'Hospital')",
        "insert into RECURSOSPUBLICOS (IDINSTITUICAO, TIPO, NUMERO, VALOR) values (2, 'S', '7/2022', 99.5)",
        "insert into OBSERVACOES (Tela, Mostrar, Observacao, Titulo) values ('TscfCadastro', 1, 'Primeira linha\r\nSegunda', 'Ajuda')",
        "insert into COMARCAS (IDCOMARCA, NOME, IDUF, PROMOTOR) values (7, 'Belo Horizonte', '31', 'Dra. Célia')",
        "insert into MUNICIPIOCOMARCA (IDMUNICIPIO, IDCOMARCA) values ('3106200', 7)",
        "insert into MUNICIPIOCOMARCA (IDMUNICIPIO, IDCOMARCA) values ('3118601', 7)",
        "insert into TABELA (NOME, TABELA, DATAINI, OBSERVACOES) values ('IGP-M', 3, '2020-01-01', 'mensal')",
        "insert into CORRECAO (DATA, VALOR, TABELA) values ('2021-01-01', 1.0123456789, 3)",
        "insert into CORRECAO (DATA, VALOR, TABELA) values ('2021-02-01', 0.998, 3)",
        "insert into GRUPOS (IdGrupo, Descricao, Comentario) values ('G1', 'Liquidez', 'Comentário')",
        "insert into GRUPOSITENS (IdItem, IdConta, IdGrupo) values (1, '01.01.', 'G1')",
        "insert into EXPORTACAO (NOME, DESCRICAO, OBS) values ('Básica', 'Exportação básica', 'obs')",
        "insert into EXPORTACAO_CAMPOS (IDEXPORTA, ORDEM_EXIBICAO, TABELA, CAMPO) values (1, 1, 'INSTITUICOES', 'NOME')",
        "insert into EXPORTACAO_VALORES (IDCAMPO, VALOR_DE, VALOR_ATE) values (1, 'A', 'M')",
        "insert into EXPORTACAO_ORDEM (IDCAMPO, ORDEM, CRESCENTE) values (1, 1, 'S')",
        "insert into QUERY (LANCAMENTO, NOME, SQL, DATA, TIPO) values (1, 'Todas', 'select * from Instituicoes', '2024-03-04', 'S')",
        "update DADOSBALANCO set ANONOTASEXPL = 2021, ADOTASPED = 1",
        // Gaps in the keys: a restore must keep them as they are.
        "delete from DADOSMEMBROS where IDPESSOA = (select min(IDPESSOA) from DADOSMEMBROS)",
        "update INSTITUICOES set SITUACAO = 3, NOMEPC = NOME, AREATUACAO = 'Saúde'",
    };
    for (const QString &s : sql)
        att().execute(s);
}

// The table name is pasted into the SQL as it stands, so it must be a plain identifier.
qint64 BaseManutencao::conta(const QString &tabela)
{
    return att().scalar(QStringLiteral("select count(*) from ") + tabela).toLongLong();
}

// Renders each row as "COLUMN=value|..." in column order. A null and an empty string both show as
// "<nulo>", so the two compare equal. Blobs show as their size and SHA-1 hex, datetimes down to
// milliseconds, and doubles with 17 significant digits, so 1.0123456789 keeps every digit it was
// stored with.
QStringList linhas(db::Attachment &att, const QString &tabela)
{
    QStringList l;
    for (const db::Row &r : att.query(QStringLiteral("select * from ") + tabela)) {
        QStringList campos;
        for (int i = 0; i < r.size(); ++i) {
            const QVariant &v = r.at(i);
            QString s;
            if (!v.isValid() || (v.typeId() == QMetaType::QString && v.toString().isEmpty()))
                s = QStringLiteral("<nulo>");
            else if (v.typeId() == QMetaType::QByteArray)
                s = QStringLiteral("%1 bytes %2").arg(v.toByteArray().size()).arg(QString::fromLatin1(
                        QCryptographicHash::hash(v.toByteArray(), QCryptographicHash::Sha1).toHex()));
            else if (v.typeId() == QMetaType::QDateTime)
                s = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
            else if (v.typeId() == QMetaType::Double)
                s = QString::number(v.toDouble(), 'g', 17);
            else
                s = v.toString();
            campos << r.columns().at(i) + QLatin1Char('=') + s;
        }
        l << campos.join(QLatin1Char('|'));
    }
    // The lines are sorted, so the comparison ignores the order in which the query returns the
    // rows.
    l.sort();
    return l;
}

// Maps each table name to its sorted lines, and two maps taken from two databases compare with ==.
// QMap keeps the tables in name order, and a name that is listed twice ends up as a single entry.
QMap<QString, QStringList> retrato(db::Attachment &att, const QStringList &tabelas)
{
    QMap<QString, QStringList> m;
    for (const QString &t : tabelas)
        m.insert(t, linhas(att, t));
    return m;
}

}  // namespace kovan::test
