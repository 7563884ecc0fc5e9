// Test helpers for package reading and writing (see AmbienteCopia.h).
#include "AmbienteCopia.h"

#include "data/esquema/Esquema.h"
#include "data/esquema/EsquemaDDL.h"
#include "packages/ArquivoAssinatura.h"
#include "packages/ArquivoZip.h"
#include "packages/LayoutsPacote.h"
#include "packages/paradox/GravadorParadox.h"
#include "packages/paradox/TabelaParadox.h"
#include "samples/GeradorAmostras.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <algorithm>

namespace kovan::test {

// The UF row with IDUF '31' and SIGLA MG matches the idUFEstado and estado that configCopia sets.
// login is replaced with a fixed name before abre is called.
Base::Base() : tdb(TestDatabase::create())
{
    esquema::criaEsquema(tdb.att());
    tdb.att().execute(QStringLiteral("insert into UF (IDUF, UF, SIGLA) values ('31', 'Minas Gerais', 'MG')"));
    dados = std::make_unique<DadosInstituicoes>(tdb.att());
    dados->login = [] { return QStringLiteral("teste"); };
    dados->abre();
}

int Base::conta(const QString &sql, const db::Params &p)
{
    // QVariant::toInt gives 0 for a null result, so a count with no rows reads as 0.
    return att().scalar(sql, p).toInt();
}

QVariant Base::valor(const QString &sql, const db::Params &p)
{
    return att().scalar(sql, p);
}

pacote::ConfigCopia configCopia(const QString &home)
{
    pacote::ConfigCopia cfg;
    cfg.home = home;
    // These values match the state row inserted by Base.
    cfg.estado = QStringLiteral("MG");
    cfg.idUFEstado = QStringLiteral("31");
    cfg.usuarioRede = QStringLiteral("testes");
    return cfg;
}

std::vector<pacote::ResultadoArquivo> le(Base &b, const QString &home, pacote::ModoCopia modo, const QStringList &arquivos,
                                         pacote::SelecaoInstituicao *selecao, const pacote::ConfigCopia *cfg)
{
    // When cfg is given it is used as is, and home is then ignored.
    pacote::DadosCopia copia(*b.dados, cfg ? *cfg : configCopia(home));
    return copia.copiaPrestacoes(modo, arquivos, QString(), selecao);
}

QString amostra(const TempDir &dir, int k, int ano, bool comInstituicoes)
{
    amostras::OpcoesAmostras op;
    op.instituicoes = 1;
    op.primeira = k;
    op.anos = {ano};
    op.senha = true;
    op.comInstituicoes = comInstituicoes;
    // Each institution and year gets its own seed. For example, k = 2 and ano = 2020 give 1000 +
    // 74 + 2020 = 3094, written to the folder i2_2020.
    op.semente = quint32(1000 + k * 37 + ano);
    const QString pasta = dir.file(QStringLiteral("i%1_%2").arg(k).arg(ano));
    const QStringList l = amostras::geraAmostras(pasta, op);
    // Exactly one package is expected; value(0) yields an empty path when none was made.
    EXPECT_EQ(l.size(), 1);
    return l.value(0);
}

void reempacota(const QString &origem, const QString &destino, const std::function<void(const QString &)> &altera,
                const QString &senhaOrigem, const QString &senhaDestino)
{
    QTemporaryDir dir;
    // The temporary folder and everything in it are deleted when this function returns.
    pacote::descompacta(origem, dir.path(), senhaOrigem);
    altera(dir.path());
    // The old destino is removed first, so compactaPasta writes a fresh file.
    QFile::remove(destino);
    pacote::compactaPasta(dir.path(), destino, senhaDestino);
}

void reescreveTabela(const QString &pasta, const QString &tabela,
                     const std::function<void(std::vector<pdx::Campo> &, std::vector<std::vector<QVariant>> &)> &altera)
{
    const QString db = QDir(pasta).filePath(tabela + QStringLiteral(".DB"));
    std::vector<pdx::Campo> campos;
    std::vector<std::vector<QVariant>> linhas;
    {
        pdx::TabelaParadox t(db);
        campos = t.campos();
        linhas = t.registros();
    }
    altera(campos, linhas);
    QFile::remove(db);
    // The .MB memo file goes with the .DB, so no memo file from the old table stays beside the new
    // one.
    QFile::remove(QDir(pasta).filePath(tabela + QStringLiteral(".MB")));
    pdx::GravadorParadox g(db, campos);
    for (const auto &l : linhas)
        g.adiciona(l);
    // fecha finishes the table, after every row has been added.
    g.fecha();
}

void defineAssinatura(const QString &pasta, const QString &chave, const QString &valor)
{
    const QString caminho = QDir(pasta).filePath(QStringLiteral("Kovan.sgn"));
    pacote::ArquivoAssinatura a;
    // A failed load or write stops only this helper; the test records the failure and continues.
    ASSERT_TRUE(a.carrega(caminho));
    a.define(chave, valor);
    ASSERT_TRUE(a.grava(caminho));
}

void alteraBytes(const QString &arquivo, qint64 posicao, const QByteArray &bytes)
{
    QFile f(arquivo);
    // ReadWrite does not truncate, so only the given bytes change and every other byte stays.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(posicao));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QStringList conteudo(db::Attachment &att, const QString &tabela, qint64 idPrestacao)
{
    const esquema::Tabela *t = esquema::tabela(tabela);
    // A table unknown to the schema gives an empty key, so only IDPRESTACAO and IDINSTITUICAO are
    // skipped.
    const QString chave = t ? t->colunaId.toUpper() : QString();
    QStringList linhas;
    for (const db::Row &r : att.query(QStringLiteral("select * from ") + tabela + QStringLiteral(" where IDPRESTACAO = :ID"),
                                      {{QStringLiteral("ID"), idPrestacao}})) {
        QStringList campos;
        for (int i = 0; i < r.size(); ++i) {
            const QString nome = r.columns().at(i).toUpper();
            if (nome == chave || nome == QLatin1String("IDPRESTACAO") || nome == QLatin1String("IDINSTITUICAO"))
                continue;
            const QVariant &v = r.at(i);
            QString texto;
            // Each value becomes text that compares exactly: blobs and strings over 200 characters
            // as length plus SHA-1, and doubles with 17 significant digits, enough to tell any two
            // doubles apart.
            if (!v.isValid() || v.isNull())
                texto = QStringLiteral("<nulo>");
            else if (v.typeId() == QMetaType::QByteArray)
                texto = QStringLiteral("%1 bytes %2").arg(v.toByteArray().size()).arg(
                    QString::fromLatin1(QCryptographicHash::hash(v.toByteArray(), QCryptographicHash::Sha1).toHex()));
            else if (v.typeId() == QMetaType::Double)
                texto = QString::number(v.toDouble(), 'g', 17);
            else if (v.typeId() == QMetaType::QDateTime)
                texto = v.toDateTime().toString(Qt::ISODate);
            else if (v.typeId() == QMetaType::QString && v.toString().size() > 200)
                texto = QStringLiteral("%1 caracteres %2").arg(v.toString().size()).arg(
                    QString::fromLatin1(QCryptographicHash::hash(v.toString().toUtf8(), QCryptographicHash::Sha1).toHex()));
            else
                texto = v.toString();
            campos << nome + QLatin1Char('=') + texto;
        }
        linhas << campos.join(QStringLiteral("; "));
    }
    // Sorted so that two tables with the same rows compare equal whatever order the query
    // returned.
    std::sort(linhas.begin(), linhas.end());
    return linhas;
}

}  // namespace kovan::test
