// Kovan.cfg and the global settings (see Configuracao.h).
#include "app/Configuracao.h"

#include "app/Embaralha.h"
#include "app/Interacao.h"
#include "app/Texto.h"
#include "app/Valores.h"
#include "app/Version.h"

#include <QDir>
#include <QFileInfo>
#include <exception>
#include <limits>

namespace kovan {
namespace {

// This is the run's single settings struct and single Kovan.cfg line list, shared by every
// function here. reiniciaConfiguracoes resets both.
Configuracoes g_configuracoes;
ArquivoConfiguracao g_arquivo;

using Campo = QString Configuracoes::*;
// This pairs a key name with a pointer to a member, so leChave and gravaConfiguracao can set any
// plain text setting through g_configuracoes.*campo.
struct ChaveCampo {
    const QString *chave;
    Campo campo;
};

// Keys that map straight onto a text setting.
const ChaveCampo kCampos[] = {
    {&chave::CidadeSede, &Configuracoes::CidadeSede}, {&chave::Estado, &Configuracoes::Estado},
    {&chave::Usuario, &Configuracoes::Usuario},       {&chave::ServerName, &Configuracoes::ServerName},
    {&chave::Promotor1, &Configuracoes::Promotor1},   {&chave::Promotor2, &Configuracoes::Promotor2},
    {&chave::Promotor3, &Configuracoes::Promotor3},   {&chave::Cargo1, &Configuracoes::Cargo1},
    {&chave::Cargo2, &Configuracoes::Cargo2},         {&chave::Cargo3, &Configuracoes::Cargo3},
    {&chave::Orgao1, &Configuracoes::Orgao1},         {&chave::Orgao2, &Configuracoes::Orgao2},
    {&chave::Orgao3, &Configuracoes::Orgao3},         {&chave::Orgao, &Configuracoes::Orgao},
    {&chave::Solicitante, &Configuracoes::Solicitante}, {&chave::Rodape1, &Configuracoes::Rodape1},
    {&chave::Rodape2, &Configuracoes::Rodape2},       {&chave::Rodape3, &Configuracoes::Rodape3},
    {&chave::Local, &Configuracoes::Local},           {&chave::UltimoDir, &Configuracoes::UltimoDir},
    {&chave::Password, &Configuracoes::Password},
};

// The search is case-insensitive. It returns nullptr for keys with no plain text setting, such as
// DatabasePath, Exercicio, DBUsuario or 1stExec, and callers test for that.
Campo campoDaChave(const QString &nome)
{
    for (const ChaveCampo &c : kCampos)
        if (c.chave->compare(nome, Qt::CaseInsensitive) == 0)
            return c.campo;
    return nullptr;
}

// Keys read at start, in order (DatabasePath is resolved separately).
const QString *const kChavesInicio[] = {
    &chave::CidadeSede, &chave::DatabasePath, &chave::Estado,   &chave::Usuario, &chave::ServerName,
    &chave::Promotor1,  &chave::Promotor2,    &chave::Promotor3, &chave::Cargo1, &chave::Cargo2,
    &chave::Cargo3,     &chave::Orgao1,       &chave::Orgao2,   &chave::Orgao3,  &chave::Local,
    &chave::Password,   &chave::UltimoDir,
};

// Keys the main data module re-reads, in order (the credentials and UltimoDir follow).
const QString *const kChavesDados[] = {
    &chave::CidadeSede, &chave::DatabasePath, &chave::Estado,    &chave::Usuario,   &chave::ServerName,
    &chave::Orgao,      &chave::Solicitante,  &chave::Promotor1, &chave::Promotor2, &chave::Promotor3,
    &chave::Rodape1,    &chave::Rodape2,      &chave::Rodape3,   &chave::Cargo1,    &chave::Cargo2,
    &chave::Cargo3,     &chave::Orgao1,       &chave::Orgao2,    &chave::Orgao3,    &chave::Local,
};

QString g_pastaTrabalho;  // the working folder of the start
bool g_casaFixa = false;  // the home was named by the caller: DatabasePath is always that folder

// A missing key reads as empty text and overwrites whatever the setting held. Keys absent from
// kCampos, apart from DatabasePath, are ignored.
void leChave(const QString &nome)
{
    const QString valor = g_arquivo.le(nome);
    if (nome == chave::DatabasePath) {
        g_configuracoes.DatabasePath = g_casaFixa ? g_pastaTrabalho : resolvePasta(valor, g_pastaTrabalho);
        return;
    }
    if (Campo c = campoDaChave(nome))
        g_configuracoes.*c = valor;
}

// The ValorInteiro result is clamped into int range, so a huge number becomes INT_MAX or INT_MIN
// instead of wrapping.
int exercicioDoTexto(const QString &texto)
{
    const qint64 v = ValorInteiro(texto);
    return int(qBound(qint64(std::numeric_limits<int>::min()), v, qint64(std::numeric_limits<int>::max())));
}

}  // namespace

Configuracoes &configuracoes() { return g_configuracoes; }
ArquivoConfiguracao &arquivoConfiguracao() { return g_arquivo; }

void reiniciaConfiguracoes()
{
    g_configuracoes = Configuracoes{};
    g_arquivo.limpa();
    g_pastaTrabalho.clear();
    g_casaFixa = false;
}

QString leConfiguracao(const QString &nome) { return g_arquivo.le(nome); }

bool salvaConfiguracao() { return g_arquivo.salva(caminhoConfiguracao()); }

// The setting is read back from the list after escreve. It therefore gets the value with its line
// breaks turned into blanks, or empty text when the line was deleted. Exercicio is kept as the
// parsed number; other keys change only the file. The whole file is saved on every call.
bool gravaConfiguracao(const QString &nome, const QString &valor)
{
    g_arquivo.escreve(nome, valor);
    if (Campo c = campoDaChave(nome))
        g_configuracoes.*c = g_arquivo.le(nome);
    else if (nome.compare(chave::Exercicio, Qt::CaseInsensitive) == 0)
        g_configuracoes.Exercicio = exercicioDoTexto(valor);
    return salvaConfiguracao();
}

bool gravaUltimoDir(const QString &pasta) { return gravaConfiguracao(chave::UltimoDir, pasta); }

bool gravaExercicio(int ano) { return gravaConfiguracao(chave::Exercicio, QString::number(ano)); }

// The value is trimmed first, and empty text gives the working folder. Off Windows, backslashes
// become slashes, so ".\" becomes "./", the working folder itself. For example, "dados\x" under
// "/home/k" gives "/home/k/dados/x". An absolute value stays as it is.
QString resolvePasta(const QString &valor, const QString &pastaTrabalho)
{
    QString v = Apara(valor);
    if (v.isEmpty())
        return QDir::cleanPath(QDir(pastaTrabalho).absolutePath());
    if (QDir::separator() != u'\\')
        v.replace(u'\\', u'/');
    return QDir::cleanPath(QDir(pastaTrabalho).absoluteFilePath(v));
}

// Trailing separators are cut so exactly one joins base and relativo. For example, "C:/k/" and
// "dados/Kovan.gdb" give "C:/k/dados/Kovan.gdb", in native separators.
QString caminhoNaBase(const QString &relativo)
{
    QString base = g_configuracoes.DatabasePath;
    while (base.size() > 1 && (base.endsWith(u'/') || base.endsWith(u'\\')))
        base.chop(1);
    return QDir::toNativeSeparators(base + u'/' + relativo);
}

QString caminhoConfiguracao() { return caminhoNaBase(QString::fromLatin1(kNomeArquivoConfiguracao)); }
QString caminhoBancoLocal() { return caminhoNaBase(QStringLiteral("dados/Kovan.gdb")); }
QString pastaTemporaria() { return caminhoNaBase(QStringLiteral("dados/Temp")); }

// defineLinhas writes these lines with CRLF. "1stExec=0" leaves the first-run step of
// iniciaConfiguracao pending.
QStringList linhasPadraoConfiguracao()
{
    return {
        QStringLiteral("[Configuração do Programa]"),
        QStringLiteral("Titulo1=Zovavadezo Vazidid oz Uraduz"),
        QStringLiteral("Titulo2=Procuradoria-Geral de Justiça"),
        QStringLiteral("Titulo3=Promotoria de Fundações"),
        QStringLiteral("CidadeSede=Capital"),
        QStringLiteral("Estado=UF"),
        QStringLiteral("ad=0"),
        QStringLiteral("[Configuração dos Dados]"),
        QStringLiteral("1stExec=0"),
        QStringLiteral("DatabasePath=.\\"),
        QStringLiteral("ServerName=") + QString::fromLatin1(kServidorPadrao),
        QStringLiteral("Password="),
        QStringLiteral("Usuario="),
        QStringLiteral("Promotor1="),
        QStringLiteral("Promotor2="),
        QStringLiteral("UltimoDir=A:\\"),
    };
}

// The first four characters are the year, as in "2024" from "2024.0.0.2"; ExtraiParte with "."
// supplies the build number after the text.
QString versaoTexto(const QString &versaoArquivo)
{
    return versaoArquivo.left(4) + QStringLiteral("p Compilação ") + ExtraiParte(4, versaoArquivo, QStringLiteral("."));
}

QString versaoTextoPrograma() { return versaoTexto(QStringLiteral(KOVAN_VERSION_TEXT)); }

// The order matters here. DatabasePath is set to the working folder before loading, so
// caminhoConfiguracao points at the working folder's Kovan.cfg; it only changes when leChave
// resolves DatabasePath. A missing file is created from the defaults, and a failed save there is
// ignored. A std::exception stops the reading, but VersaoTexto is still set.
void iniciaConfiguracao(const QString &pastaTrabalho, bool casaFixa)
{
    try {
        g_casaFixa = casaFixa;
        g_pastaTrabalho = QDir::cleanPath(QDir(pastaTrabalho).absolutePath());
        g_configuracoes.DatabasePath = g_pastaTrabalho;
        const QString caminho = QDir(g_pastaTrabalho).filePath(QString::fromLatin1(kNomeArquivoConfiguracao));
        if (!QFileInfo::exists(caminho)) {
            interacao().mensagem(
                QStringLiteral("Arquivo de configuração não encontrado. Um arquivo padrão será criado. "
                               "Verifique Kovan.cfg com o Bloco de Notas do Windows."),
                Interacao::Icone::Erro, QStringLiteral("ZezizAzu"));
            ArquivoConfiguracao padrao;
            padrao.defineLinhas(linhasPadraoConfiguracao());
            padrao.salva(caminho);
        }
        // This is the same file as caminho, because DatabasePath equals the working folder at this
        // point.
        g_arquivo.carrega(caminhoConfiguracao());
        if (g_arquivo.le(chave::PrimeiraExecucao) == QLatin1String("0")) {
            // DatabasePath stays as written (".\" by default: the folder of
            // Kovan.cfg), so a home copied or moved keeps using its own
            // database instead of the folder it was first started in.
            g_arquivo.escreve(chave::PrimeiraExecucao, QStringLiteral("1"));
            // The line is appended even though the default file already has "Password=", so le
            // still returns that first, empty line. registraConexao later removes every Password
            // line.
            g_arquivo.acrescenta(chave::Password + u'=' + QString::fromLatin1(kSenhaBancoPadrao));
            g_arquivo.salva(caminho);
        }
        for (const QString *nome : kChavesInicio)
            leChave(*nome);
    } catch (const std::exception &) {
        // A damaged file leaves the settings read so far.
    }
    g_configuracoes.VersaoTexto = versaoTextoPrograma();
}

// The file goes to the working folder when one is known, otherwise to DatabasePath. An empty name
// deletes the Usuario line, and a failed save is ignored.
void gravaLogin(const QString &usuario, const QString &estado)
{
    g_arquivo.escreve(chave::Usuario, usuario);
    g_arquivo.escreve(chave::Estado, estado);
    g_configuracoes.Usuario = usuario;
    g_configuracoes.Estado = estado;
    // The start sequence saves into the working folder (the home folder after the first run).
    const QString pasta = g_pastaTrabalho.isEmpty() ? g_configuracoes.DatabasePath : g_pastaTrabalho;
    g_arquivo.salva(QDir(pasta).filePath(QString::fromLatin1(kNomeArquivoConfiguracao)));
}

// Reading into a separate object keeps the current list when Kovan.cfg cannot be read or is empty.
// The password is decoded with the decoded, upper-case user name as its key, the same key
// registraConexao encodes with. Empty results fall back to the default credentials.
// TituloPrincipal is built even after an exception.
void releConfiguracaoDados()
{
    Configuracoes &c = g_configuracoes;
    try {
        if (g_pastaTrabalho.isEmpty())
            g_pastaTrabalho = c.DatabasePath;
        ArquivoConfiguracao relido;
        if (relido.carrega(caminhoConfiguracao()) && !relido.vazio())
            g_arquivo = relido;
        for (const QString *nome : kChavesDados)
            leChave(*nome);
        // The stored user is upper-cased before decoding, matching registraConexao, which encodes
        // the upper-case name.
        const QString usuario =
            Desembaralha(g_arquivo.le(chave::DBUsuario).toUpper(), QString::fromLatin1(kChaveEmbaralha),
                         QString::fromLatin1(kTextoEmbaralha1));
        const QString senha =
            Desembaralha(g_arquivo.le(chave::Password), usuario, QString::fromLatin1(kTextoEmbaralha2));
        c.DBUsuario = usuario.isEmpty() ? QString::fromLatin1(kUsuarioBancoPadrao) : usuario;
        c.DBSenha = senha.isEmpty() ? QString::fromLatin1(kSenhaBancoPadrao) : senha;
        leChave(chave::UltimoDir);
    } catch (const std::exception &) {
        // Whatever was read stays in force.
    }
    c.TituloPrincipal = QStringLiteral("KOVAN Promotor - ") + c.Estado + QStringLiteral(" (") + c.VersaoTexto
        + QStringLiteral(")");
}

// Any non-empty ServerName chooses the server form; otherwise the local database file is named.
QString sufixoConexao()
{
    const Configuracoes &c = g_configuracoes;
    if (!c.ServerName.isEmpty())
        return QStringLiteral(" - Interbase - Servidor: ") + c.ServerName;
    return QStringLiteral(" - Interbase - Arquivo: ") + caminhoBancoLocal();
}

// The credentials are kept in memory exactly as given. The file gets the upper-case user
// scrambled, and the password scrambled with that upper-case name as key. An Exercicio that parses
// to 0, such as a missing line, becomes kExercicioPadrao and is written back in normalised form. A
// failed save is ignored.
void registraConexao(const QString &usuario, const QString &senha)
{
    Configuracoes &c = g_configuracoes;
    c.TituloPrincipal += sufixoConexao();
    c.DBUsuario = usuario;
    c.DBSenha = senha;
    const QString usuarioMaiusculo = usuario.toUpper();
    g_arquivo.escreve(chave::DBUsuario, Embaralha(usuarioMaiusculo, QString::fromLatin1(kChaveEmbaralha),
                                                  QString::fromLatin1(kTextoEmbaralha1)));
    // Only the scrambled password stays: the first run's plain "Password=" line goes too.
    while (g_arquivo.existe(chave::Password))
        g_arquivo.escreve(chave::Password, QString());
    // All Password lines were just deleted, so escreve appends this one at the end with the file's
    // line ending.
    g_arquivo.escreve(chave::Password,
                      Embaralha(senha, usuarioMaiusculo, QString::fromLatin1(kTextoEmbaralha2)));
    int ano = exercicioDoTexto(g_arquivo.le(chave::Exercicio));
    if (ano == 0)
        ano = kExercicioPadrao;
    c.Exercicio = ano;
    g_arquivo.escreve(chave::Exercicio, QString::number(ano));
    salvaConfiguracao();
}

}  // namespace kovan
