// The institution of a package being read: the choice of reading one package,
// the look-ups of reading several, the signature's owner, and the new or
// refreshed institution row (see DadosCopia.h).
#include "packages/copia/DadosCopia.h"

#include "app/Interacao.h"
#include "app/Valores.h"
#include "data/dataset/FormatoCampo.h"
#include "data/instituicoes/DefinicoesDados.h"
#include "data/instituicoes/TextosSituacao.h"
#include "packages/ArquivoAssinatura.h"
#include "packages/NomesPacote.h"
#include "packages/copia/AuxiliaresCopia.h"
#include "packages/copia/ColunasBanco.h"
#include "packages/copia/CopiaTabelas.h"
#include "packages/copia/PacoteLido.h"
#include "packages/paradox/CampoParadox.h"

#include <QDateTime>
#include <utility>

namespace kovan::pacote {

// A configured look-up takes precedence. Otherwise a blank abbreviation, an unknown one or a
// database error all give the office's state, idUFEstado. The query uses the trimmed, upper-cased
// abbreviation, so " sp " is searched as "SP".
QString DadosCopia::idUFDaSigla(const QString &sigla)
{
    if (m_cfg.idUFDaSigla)
        return m_cfg.idUFDaSigla(sigla);
    if (sigla.trimmed().isEmpty())
        return m_cfg.idUFEstado;
    try {
        const QVariant v = m_dados.attachment().scalar(QStringLiteral("SELECT IdUF FROM UF WHERE Sigla = :SIGLA"),
                                                      {{QStringLiteral("SIGLA"), sigla.trimmed().toUpper()}});
        if (!valorVazio(v))
            return v.toString().trimmed().toUpper();
    } catch (const db::Error &) {
    }
    return m_cfg.idUFEstado;
}

// Reading one package: it matches by CNPJ, then by the Kovan.sgn institution name against NOME or
// IDENTIFICACAO, and offers the choice with that match as default. It returns false only when that
// choice ends cancelled, with r set to Recusada. Reading several never asks the user: it sets nova
// from an indexed look-up or from the whole list, and always returns true.
bool DadosCopia::escolheInstituicao(ModoCopia modo, PacoteLido &, SelecaoInstituicao *selecao, bool &nova, ResultadoArquivo &r)
{
    DataSet &qi = m_dados.qInstituicoes;
    const QString cnpj = m_estado->cnpj;
    const QString nomeSgn = m_dados.strAssinatura.valor(QStringLiteral("Instituicao")).trimmed();
    if (modo == ModoCopia::LeUmaPrestacao) {
        // The name look-ups run only when the CNPJ is empty or not found, and each successful
        // localiza leaves its row current for the choice below.
        bool achou = (!cnpj.isEmpty() && qi.localiza(QStringLiteral("CNPJ"), cnpj))
                     || (!nomeSgn.isEmpty()
                         && (qi.localiza(QStringLiteral("NOME"), nomeSgn) || qi.localiza(QStringLiteral("IDENTIFICACAO"), nomeSgn)));
        SelecaoInstituicao::Pacote p;
        p.ano = m_estado->pc.texto(QStringLiteral("ANO"));
        p.cnpj = cnpj;
        p.nome = m_estado->nome;
        p.padrao = achou ? SelecaoInstituicao::Resultado::Selecionada : SelecaoInstituicao::Resultado::Nova;
        SelecaoInstituicao::Resultado res = selecao ? selecao->escolhe(qi, p) : p.padrao;
        // A selection with no current row is treated as a cancel.
        if (res == SelecaoInstituicao::Resultado::Selecionada && qi.linha() < 0)
            res = SelecaoInstituicao::Resultado::Cancelar;
        // The overwrite is confirmed only when nothing matched automatically, that is, when the
        // user picked an institution the package did not name.
        if (res == SelecaoInstituicao::Resultado::Selecionada && !achou
            && !interacao().confirma(QStringLiteral("Confirma a gravação de ") + p.nome + QStringLiteral(" SOBRE ")
                                     + textoValor(qi.valor(QStringLiteral("NOME")))))
            res = SelecaoInstituicao::Resultado::Cancelar;
        if (res == SelecaoInstituicao::Resultado::Cancelar) {
            r.desfecho = Desfecho::Recusada;
            r.motivo = QStringLiteral("Leitura cancelada.");
            return false;
        }
        nova = res == SelecaoInstituicao::Resultado::Nova;
        return true;
    }
    // Without a CNPJ in the registration data, the one of Kovan.sgn; without
    // a name in Kovan.sgn, the registered one (a package with neither has been
    // refused before).
    const QString cnpjBusca = !cnpj.isEmpty() ? cnpj : m_dados.strAssinatura.valor(QStringLiteral("CNPJ")).trimmed();
    const QString nomeBusca = !nomeSgn.isEmpty() ? nomeSgn : m_estado->nome;
    if (m_umaInstituicao) {
        QVariant id;
        // A CNPJ, when present, decides alone: a CNPJ not found gives a new institution even if
        // the name exists.
        if (!cnpjBusca.isEmpty())
            id = procuraInstituicao(QStringLiteral("CNPJ"), cnpjBusca.toUpper());
        else if (!nomeBusca.isEmpty()) {
            id = procuraInstituicao(QStringLiteral("NOME"), nomeBusca.toUpper());
            if (valorVazio(id))
                id = procuraInstituicao(QStringLiteral("IDENTIFICACAO"), nomeBusca.toUpper());
        }
        // The list is opened holding only the institution found; with an empty id nothing is
        // current, which makes it new.
        m_dados.abreUmaInstituicao(id);
        nova = qi.linha() < 0;
        return true;
    }
    if (!cnpjBusca.isEmpty())
        nova = !qi.localiza(QStringLiteral("CNPJ"), cnpjBusca.toUpper());
    else if (!nomeBusca.isEmpty())
        nova = !(qi.localiza(QStringLiteral("NOME"), nomeBusca.toUpper()) || qi.localiza(QStringLiteral("IDENTIFICACAO"), nomeBusca.toUpper()));
    else
        nova = qi.linha() < 0;
    return true;
}

// Returns the IDINSTITUICAO of the first match by name order, or an empty QVariant. Rows with an
// id of zero or below are never matched. With a column width of 14, for example, an 18-character
// value returns empty without querying.
QVariant DadosCopia::procuraInstituicao(const QString &coluna, const QString &valor)
{
    // A text longer than the column matches no row (and the engine would refuse to bind it).
    const int largura = m_colunas->largura(QStringLiteral("INSTITUICOES"), coluna);
    if (largura > 0 && valor.size() > largura)
        return QVariant();
    // The first in the order of the whole list (by name); coluna is one of ours.
    return m_dados.attachment().scalar(QStringLiteral("SELECT FIRST 1 IDINSTITUICAO FROM INSTITUICOES WHERE IDINSTITUICAO > 0 AND ")
                                           + coluna + QStringLiteral(" = :VALOR ORDER BY NOME, IDINSTITUICAO"),
                                       {{QStringLiteral("VALOR"), valor}}, &lote());
}

// Returns an empty text when no PC holds the signature; otherwise it returns text naming the year
// and the owner. For example, year 2021 in the same institution gives "de 2021 desta instituição".
// The signature is cut to the column's width so it is compared as it would be stored.
QString DadosCopia::donaDaAssinatura(const QString &assinatura, qint64 idInstituicao)
{
    const int largura = m_colunas->largura(QStringLiteral("PRESTACOES"), QStringLiteral("ASSINATURA"));
    const auto linhas = m_dados.attachment().query(
        QStringLiteral("SELECT FIRST 1 p.ANO, p.IDINSTITUICAO, i.NOME FROM PRESTACOES p "
                       "LEFT JOIN INSTITUICOES i ON i.IDINSTITUICAO = p.IDINSTITUICAO WHERE p.ASSINATURA = :ASSINATURA"),
        {{QStringLiteral("ASSINATURA"), largura > 0 ? assinatura.left(largura) : assinatura}}, &lote());
    if (linhas.empty())
        return QString();
    const db::Row &pc = linhas.front();
    const QString ano = QString::number(pc.at(0).toInt());
    if (pc.at(1).toLongLong() == idInstituicao)
        return QStringLiteral("de ") + ano + QStringLiteral(" desta instituição");
    return QStringLiteral("de ") + ano + QStringLiteral(" da instituição ") + pc.at(2).toString().trimmed();
}

// Fields the institution list lacks are ignored. Values go through valorDoPacote, and only
// non-null strings are cut to the column width.
void DadosCopia::defineInstituicao(const QString &campo, const QVariant &valor)
{
    DataSet &qi = m_dados.qInstituicoes;
    if (!qi.temCampo(campo))
        return;
    QVariant v = valorDoPacote(valor);
    // Texts longer than the column are cut, so that a long name never stops the read.
    const int largura = m_colunas->largura(QStringLiteral("INSTITUICOES"), campo);
    if (largura > 0 && !v.isNull() && v.typeId() == QMetaType::QString)
        v = v.toString().left(largura);
    qi.setValor(campo, v);
}

// Adds the institution row and copies in the package's institution columns that the stored column
// list contains. It then fills the blanks from the PC row and Kovan.sgn in the numbered steps, and
// saves. It throws when the add does not leave the row in editing.
void DadosCopia::preencheNovaInstituicao(PacoteLido &pacote, const QString &assinatura)
{
    DataSet &qi = m_dados.qInstituicoes;
    const LinhaPrestacaoPacote &pc = m_estado->pc;
    const ListaAssinatura &ass = m_dados.strAssinatura;
    const QHash<QString, QVariant> linhaInstituicao = pacote.instituicao();
    qi.acrescenta();  // saved at once and put back in editing (its key and registration date)
    if (!qi.editando())
        throw db::Error(QStringLiteral("A instituição nova não foi encontrada na lista."));
    auto vazio = [&](const char *c) { return valorVazio(qi.valor(QString::fromLatin1(c))); };
    // 7.1
    const QStringList armazenadas = definicoes::colunasInstituicoes();
    for (auto it = linhaInstituicao.constBegin(); it != linhaInstituicao.constEnd(); ++it) {
        // The package's IDINSTITUICAO is skipped so it never replaces the key the new row
        // received.
        if (it.key() == QLatin1String("IDINSTITUICAO") || !armazenadas.contains(it.key(), Qt::CaseInsensitive))
            continue;
        defineInstituicao(it.key(), it.value());
    }
    // 7.2
    if (inteiro(qi.valor(QStringLiteral("SITUACAO"))) < 3) {
        qi.setValor(QStringLiteral("SITUACAO"), 5);
        qi.setValor(QStringLiteral("DATASITUACAO5"), QDateTime::currentDateTime());
    }
    // 7.3
    if (vazio("CNPJ"))
        defineInstituicao(QStringLiteral("CNPJ"), m_estado->cnpj);
    // 7.4
    if (!arquivoIdentificaPorCnpj(ass.valor(QStringLiteral("Arquivo")))) {
        if (vazio("IDENTIFICACAO"))
            defineInstituicao(QStringLiteral("IDENTIFICACAO"), ass.valor(QStringLiteral("VersaoEstado")) + assinatura);
    } else {
        const QString c = ass.valor(QStringLiteral("CNPJ")).toUpper();
        defineInstituicao(QStringLiteral("IDENTIFICACAO"), c);
        defineInstituicao(QStringLiteral("NOME"), c);
    }
    // 7.5
    if (vazio("NOME")) {
        defineInstituicao(QStringLiteral("NOMEPC"), m_estado->nome);
        defineInstituicao(QStringLiteral("CNPJPC"), m_estado->cnpj);
        defineInstituicao(QStringLiteral("NOME"), m_estado->nome);
    }
    // 7.6
    if (vazio("IDUF"))
        defineInstituicao(QStringLiteral("IDUF"), pc.valor(QStringLiteral("SEDEUF")));
    if (vazio("IDMUNICIPIO"))
        defineInstituicao(QStringLiteral("IDMUNICIPIO"), pc.valor(QStringLiteral("SEDEMUNICIPIO")));
    // 7.7 Legal nature: a foundation of public law becomes 3; the codes 3 to 9 move up by 2.
    const QVariant classificacao = pc.valor(QStringLiteral("CLASSIFICACAOSOCIEDADE"));
    QVariant novaClassificacao = classificacao;
    // A blank classification passes through unchanged. The test at the else-if compares texts, not
    // numbers: 5 gives "5" > "2", so it is stored as 7. But 12 gives "12" < "2", so it stays 12.
    // Code 1 with DIREITO 1 becomes 3.
    if (!valorVazio(classificacao)) {
        const int c = inteiro(classificacao);
        if (c == 1 && inteiro(pc.valor(QStringLiteral("DIREITO"))) == 1)
            novaClassificacao = 3;
        else if (QString::number(c) > QLatin1String("2"))
            novaClassificacao = c + 2;
        else
            novaClassificacao = c;
    }
    // Written even when blank, so the package's classification always replaces the one the package
    // columns set.
    defineInstituicao(QStringLiteral("CLASSIFICACAOSOCIEDADE"), novaClassificacao);
    // 7.8
    if (vazio("EPUF"))
        defineInstituicao(QStringLiteral("EPUF"), idUFDaSigla(ass.valor(QStringLiteral("VersaoEstado"))));
    // 7.9 Address: the one in the office's state when the seat is elsewhere.
    copiaEndereco(m_cfg.idUFEstado, true);
    // 7.10
    qi.grava();
}

// Takes the address from the EPUF columns when the seat's state differs from idUF and the PC has
// an EPUF street. Otherwise it takes the SEDE columns. For example, SEDEUF MG, idUF SP and a
// filled EPUFLOGRADOURO read EPUFLOGRADOURO, EPUFNUMERO and so on. EPMUNICIPIO takes the MUNICIPIO
// column. With soOsVazios false, all six fields are overwritten.
void DadosCopia::copiaEndereco(const QString &idUF, bool soOsVazios)
{
    const LinhaPrestacaoPacote &pc = m_estado->pc;
    const bool doEPUF = textoValor(pc.valor(QStringLiteral("SEDEUF"))) != idUF
                        && !valorVazio(pc.valor(QStringLiteral("EPUFLOGRADOURO")));
    const QString prefixo = doEPUF ? QStringLiteral("EPUF") : QStringLiteral("SEDE");
    const std::pair<const char *, const char *> endereco[] = {{"LOGRADOURO", "LOGRADOURO"}, {"NUMERO", "NUMERO"},
                                                              {"COMPLEMENTO", "COMPLEMENTO"}, {"BAIRRO", "BAIRRO"},
                                                              {"CEP", "CEP"}, {"EPMUNICIPIO", "MUNICIPIO"}};
    for (const auto &[destino, fonte] : endereco)
        if (!soOsVazios || valorVazio(m_dados.qInstituicoes.valor(QString::fromLatin1(destino))))
            defineInstituicao(QString::fromLatin1(destino), pc.valor(prefixo + QString::fromLatin1(fonte)));
}

// Edits the current institution and overwrites it from the package. Names, state and municipality
// always change. The CNPJ changes only when the package has one. Classification is copied without
// the shift new institutions get and is kept when it is 4 or 10. IDENTIFICACAO is filled only when
// blank. The address is copied relative to the state from Kovan.sgn, and the row is saved.
void DadosCopia::atualizaInstituicao()
{
    DataSet &qi = m_dados.qInstituicoes;
    const LinhaPrestacaoPacote &pc = m_estado->pc;
    const ListaAssinatura &ass = m_dados.strAssinatura;
    qi.edita();
    // 8.1
    if (inteiro(qi.valor(QStringLiteral("SITUACAO"))) < 3) {
        qi.setValor(QStringLiteral("SITUACAO"), 5);
        qi.setValor(QStringLiteral("DATASITUACAO5"), QDateTime::currentDateTime());
    }
    // 8.2
    defineInstituicao(QStringLiteral("NOMEPC"), m_estado->nome);
    defineInstituicao(QStringLiteral("CNPJPC"), m_estado->cnpj);
    // A package without a CNPJ never blanks the institution's own.
    if (!m_estado->cnpj.isEmpty())
        defineInstituicao(QStringLiteral("CNPJ"), m_estado->cnpj);
    defineInstituicao(QStringLiteral("IDUF"), pc.valor(QStringLiteral("SEDEUF")));
    defineInstituicao(QStringLiteral("IDMUNICIPIO"), pc.valor(QStringLiteral("SEDEMUNICIPIO")));
    // 8.3
    const int atual = inteiro(qi.valor(QStringLiteral("CLASSIFICACAOSOCIEDADE")));
    if (atual != 4 && atual != 10)
        defineInstituicao(QStringLiteral("CLASSIFICACAOSOCIEDADE"), pc.valor(QStringLiteral("CLASSIFICACAOSOCIEDADE")));
    // 8.4
    const QString epuf = idUFDaSigla(ass.valor(QStringLiteral("VersaoEstado")));
    defineInstituicao(QStringLiteral("EPUF"), epuf);
    // 8.5
    if (valorVazio(qi.valor(QStringLiteral("IDENTIFICACAO"))))
        defineInstituicao(QStringLiteral("IDENTIFICACAO"),
                          ass.valor(QStringLiteral("VersaoEstado")) + ass.valor(QStringLiteral("Assinatura")));
    // 8.6
    copiaEndereco(epuf, false);
    // 8.7
    qi.grava();
}

}  // namespace kovan::pacote
