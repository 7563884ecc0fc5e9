// Bad package files, each read in one run of mode 6 followed by good ones:
// each is refused or fails with a clear message, the run goes on, extra
// columns are ignored, missing tables skipped, and no half-read PC remains.
#include "AmbienteCopia.h"

#include "packages/ArquivoZip.h"
#include "packages/LayoutsPacote.h"
#include "packages/PastaTrabalho.h"
#include "samples/GeradorAmostras.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

using namespace kovan;
using namespace kovan::test;
using kovan::pacote::Desfecho;

namespace {

// An archive written directly with libzip, member names exactly as given.
void zipCom(const QString &caminho, const std::vector<std::pair<QByteArray, QByteArray>> &membros)
{
    int erro = 0;
    zip_t *z = zip_open(QFile::encodeName(caminho).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    ASSERT_NE(z, nullptr);
    for (const auto &[nome, dados] : membros) {
        zip_source_t *s = zip_source_buffer(z, dados.constData(), zip_uint64_t(dados.size()), 0);
        ASSERT_GE(zip_file_add(z, nome.constData(), s, ZIP_FL_ENC_RAW), 0);
    }
    ASSERT_EQ(zip_close(z), 0);
}

quint16 le16(const QString &arquivo, qint64 pos)
{
    QFile f(arquivo);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    f.seek(pos);
    const QByteArray b = f.read(2);
    return quint16(quint8(b[0]) | (quint8(b[1]) << 8));
}

QByteArray u16(quint16 v)
{
    return QByteArray(1, char(v & 0xFF)) + QByteArray(1, char(v >> 8));
}

QString arquivoDe(const QString &pasta, const QString &nome)
{
    for (const QString &f : QDir(pasta).entryList(QDir::Files))
        if (f.compare(nome, Qt::CaseInsensitive) == 0)
            return QDir(pasta).filePath(f);
    return QDir(pasta).filePath(nome);
}

struct Caso {
    const char *nome;
    int pacote;  // which sample it alters (signatures must differ where the read succeeds)
    std::function<void(const QString &origem, const QString &destino)> monta;
    Desfecho esperado;
    const char *mensagem;  // part of a message shown, or nullptr
};

}  // namespace

TEST(CopiaPrestacoes, EntradasRuinsUmaAUmaSemPrestacaoPelaMetade)
{
    InteracaoCopia ui;
    TempDir home, amostras, casos;
    amostras::OpcoesAmostras op;
    op.instituicoes = 4;
    op.senha = true;
    const QStringList pacotes = amostras::geraAmostras(amostras.path(), op);
    ASSERT_EQ(pacotes.size(), 4);
    const QString senha = pacote::kSenhaPacotesPadrao;
    auto altera = [senha](std::function<void(const QString &pasta)> f) {
        return [senha, f](const QString &origem, const QString &destino) { reempacota(origem, destino, f, senha, senha); };
    };

    const std::vector<Caso> tabela = {
        {"não é um zip", 0, [](const QString &, const QString &d) {
             QFile f(d);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("isto não é um pacote");
         }, Desfecho::Falhou, "Erro ao abrir o arquivo "},
        {"senha errada", 0, [senha](const QString &o, const QString &d) { reempacota(o, d, [](const QString &) {}, senha, QStringLiteral("outra senha")); },
         Desfecho::Falhou, "Erro ao abrir o arquivo "},
        {"arquivo truncado", 0, [](const QString &o, const QString &d) {
             QFile f(o);
             ASSERT_TRUE(f.open(QIODevice::ReadOnly));
             const QByteArray b = f.readAll();
             QFile g(d);
             ASSERT_TRUE(g.open(QIODevice::WriteOnly));
             g.write(b.left(b.size() * 6 / 10));
         }, Desfecho::Falhou, "Erro ao abrir o arquivo "},
        {"membro ../x", 0, [](const QString &, const QString &d) { zipCom(d, {{"PRESTACOES.DB", "x"}, {"../x", "y"}}); },
         Desfecho::Falhou, "Erro ao abrir o arquivo "},
        {"bomba", 0, [](const QString &, const QString &d) { zipCom(d, {{"PRESTACOES.DB", QByteArray(8 << 20, '\0')}}); },
         Desfecho::Falhou, "Erro ao abrir o arquivo "},
        {"cabeçalho do .DB danificado", 0, altera([](const QString &p) {
             alteraBytes(arquivoDe(p, "PRESTACOES.DB"), 2, u16(0xFFF0));
         }), Desfecho::Falhou, nullptr},
        {"cadeia de blocos quebrada", 0, altera([](const QString &p) {
             const QString db = arquivoDe(p, "DADOSMEMBROS.DB");
             alteraBytes(db, le16(db, 2), u16(0x0700));  // "next block" of the first data block
         }), Desfecho::Falhou, "Erro ao ler o arquivo "},
        {"tamanho de registro errado", 0, altera([](const QString &p) {
             const QString db = arquivoDe(p, "CONTASDEMONSTRATIVOS.DB");
             alteraBytes(db, 0, u16(quint16(le16(db, 0) + 3)));
         }), Desfecho::Falhou, "Erro ao ler o arquivo "},
        {".MB ausente", 0, altera([](const QString &p) { ASSERT_TRUE(QFile::remove(arquivoDe(p, "DADOSBALANCO.MB"))); }),
         Desfecho::Falhou, "Erro ao ler o arquivo "},
        {".MB danificado", 0, altera([](const QString &p) {
             const QString mb = arquivoDe(p, "DADOSBALANCO.MB");
             ASSERT_GT(QFileInfo(mb).size(), 4096);
             alteraBytes(mb, 4096, QByteArray(QFileInfo(mb).size() - 4096, '\xEE'));
         }), Desfecho::Falhou, "Erro ao ler o arquivo "},
        {"sem Kovan.sgn", 0, altera([](const QString &p) { ASSERT_TRUE(QFile::remove(arquivoDe(p, "Kovan.sgn"))); }),
         Desfecho::Recusada, "O pacote não traz a assinatura da prestação"},
        {"coluna desconhecida a mais", 1, altera([](const QString &p) {
             reescreveTabela(p, QStringLiteral("DADOSMEMBROS"), [](std::vector<pdx::Campo> &campos, std::vector<std::vector<QVariant>> &linhas) {
                 campos.push_back(pdx::campoAlfa(QStringLiteral("COLUNANOVA"), 20));
                 for (auto &l : linhas)
                     l.push_back(QStringLiteral("ignorada"));
             });
         }), Desfecho::NovaPC, nullptr},
        {"tabelas ausentes", 2, altera([](const QString &p) {
             for (const char *t : {"OUTROSIMOVEIS.DB", "DADOSOUTROS2.DB", "DADOSMEMBROS.DB", "DADOSCADASTRAIS.DB"})
                 ASSERT_TRUE(QFile::remove(arquivoDe(p, QString::fromLatin1(t))));
         }), Desfecho::NovaPC, nullptr},
        {"recibo com aspas e ponto e vírgula", 0, altera([](const QString &p) {
             defineAssinatura(p, QStringLiteral("Assinatura"), QStringLiteral("12'4;"));
         }), Desfecho::Recusada, "Número de recibo inválido: 12'4;"},
        {"recibo com espaço", 0, altera([](const QString &p) {
             defineAssinatura(p, QStringLiteral("Assinatura"), QStringLiteral("12 456"));
         }), Desfecho::Recusada, "Número de recibo inválido: 12 456"},
        {"sem CNPJ e sem nome", 0, altera([](const QString &p) {
             defineAssinatura(p, QStringLiteral("CNPJ"), QString());
             defineAssinatura(p, QStringLiteral("Instituicao"), QString());
             reescreveTabela(p, QStringLiteral("DADOSCADASTRAIS"), [](std::vector<pdx::Campo> &campos, std::vector<std::vector<QVariant>> &linhas) {
                 for (size_t i = 0; i < campos.size(); ++i) {
                     const QString n = campos[i].nome.toUpper();
                     if (n == QLatin1String("CNPJ") || n == QLatin1String("NOMEENTIDADE"))
                         for (auto &l : linhas)
                             l[i] = QVariant();
                 }
             });
         }), Desfecho::Recusada, "o pacote não identifica a instituição: CNPJ e nome em branco"},
        {"fila (FIFO) em vez de arquivo", 0, [](const QString &, const QString &d) {
             ASSERT_EQ(::mkfifo(QFile::encodeName(d).constData(), 0600), 0);
         }, Desfecho::Falhou, "não é um arquivo comum"},
    };

    QStringList arquivos;
    for (size_t i = 0; i < tabela.size(); ++i) {
        const QString destino = casos.file(QStringLiteral("caso%1.dpc").arg(i));
        tabela[i].monta(pacotes[tabela[i].pacote], destino);
        ASSERT_FALSE(testing::Test::HasFatalFailure()) << tabela[i].nome;
        arquivos << destino;
    }
    arquivos << pacotes[3];  // a good package after all of them

    Base b;
    pacote::ConfigCopia cfg = configCopia(home.path());
    cfg.limites.totalMaximo = 4 << 20;  // the bomb expands past this; real packages stay far below
    const auto r = le(b, home.path(), pacote::ModoCopia::LeDiversasPrestacoes, arquivos, nullptr, &cfg);
    ASSERT_EQ(r.size(), arquivos.size());
    for (size_t i = 0; i < tabela.size(); ++i) {
        const Caso &c = tabela[i];
        EXPECT_EQ(r[i].desfecho, c.esperado) << c.nome << ": " << r[i].motivo.toStdString();
        if (c.esperado == Desfecho::Falhou || c.esperado == Desfecho::Recusada) {
            EXPECT_FALSE(r[i].motivo.trimmed().isEmpty()) << c.nome;
        }
        if (c.mensagem) {
            const QString m = QString::fromUtf8(c.mensagem);
            EXPECT_FALSE(ui.mensagens.filter(m).isEmpty()) << c.nome << " | " << ui.mensagens.join(" | ").toStdString();
        }
    }
    EXPECT_EQ(r.back().desfecho, Desfecho::NovaPC) << r.back().motivo.toStdString();

    // Exactly the read packages became PCs, and no content row belongs to anything else.
    int lidas = 0;
    for (const auto &x : r)
        lidas += x.lida() ? 1 : 0;
    EXPECT_EQ(lidas, 3);
    EXPECT_EQ(b.conta(QStringLiteral("select count(*) from PRESTACOES")), lidas);
    for (const QString &t : pacote::tabelasPacote()) {
        if (t == QLatin1String("PRESTACOES") || !b.att().hasTable(t))
            continue;
        EXPECT_EQ(b.conta(QStringLiteral("select count(*) from ") + t
                          + QStringLiteral(" c where not exists (select 1 from PRESTACOES p where p.IDPRESTACAO = c.IDPRESTACAO)")),
                  0)
            << t.toStdString();
    }
    // The extra column was ignored and the members read; the PC without a registration row still has its institution.
    const qint64 comExtra = r[11].idPrestacao;
    EXPECT_GT(b.conta(QStringLiteral("select count(*) from DADOSMEMBROS where IDPRESTACAO = :ID"), {{"ID", comExtra}}), 0);
    EXPECT_EQ(b.conta(QStringLiteral("select count(*) from DADOSMEMBROS where IDPRESTACAO = :ID"), {{"ID", r[12].idPrestacao}}), 0);
    EXPECT_GT(b.conta(QStringLiteral("select count(*) from CONTASDEMONSTRATIVOS where IDPRESTACAO = :ID"), {{"ID", r[12].idPrestacao}}), 0);
    // An unreadable PC table is logged.
    EXPECT_EQ(b.conta(QStringLiteral("select count(*) from LOG where HISTORICO starting with 'Restauração - Falha de Leitura do arquivo: '")), 1);
    EXPECT_TRUE(QDir(pacote::pastaTrabalho(home.path())).entryList(QDir::Files).isEmpty());
    // Nothing was attached to an institution that the package does not name.
    EXPECT_EQ(b.conta(QStringLiteral("select count(*) from INSTITUICOES where CNPJ is null or CNPJ = ''")), 0);
}
