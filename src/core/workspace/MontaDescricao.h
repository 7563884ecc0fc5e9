// Helpers that write the section descriptions compactly: a field of a kind,
// a yes/no question, a document, a group, a detail panel. Used only by the
// files that hold the descriptions.
#pragma once

#include "workspace/DescricaoSecoes.h"

namespace kovan::secoes {

inline CampoSecao c(const QString &rotulo, const QString &coluna, Tipo t = Tipo::Texto)
{
    CampoSecao f;
    f.rotulo = rotulo;
    f.coluna = coluna;
    f.tipo = t;
    return f;
}

inline CampoSecao cod(const QString &rotulo, const QString &coluna, Tipo t, const QList<Codigo> &codigos)
{
    CampoSecao f = c(rotulo, coluna, t);
    f.codigos = codigos;
    return f;
}

inline CampoSecao sn(const QString &rotulo, const QString &coluna, const QString &governa = QString())
{
    CampoSecao f = cod(rotulo, coluna, Tipo::SimNao, simNao());
    f.governa = governa;
    return f;
}

inline CampoSecao sne(const QString &rotulo, const QString &coluna)
{
    return cod(rotulo, coluna, Tipo::SimNao, {{"1", "Sim"}, {"2", "Não"}, {"3", "Em tramitação"}});
}

inline CampoSecao mun(const QString &rotulo, const QString &coluna, const QString &colunaUf)
{
    CampoSecao f = c(rotulo, coluna, Tipo::Municipio);
    f.extra = colunaUf;
    return f;
}

inline CampoSecao doc(const QString &rotulo, const QString &coluna, const QString &titulo, const QString &arquivo,
               bool sempreVisivel)
{
    CampoSecao f = c(rotulo, coluna, Tipo::Documento);
    f.extra = titulo;
    f.arquivo = arquivo;
    f.sempreVisivel = sempreVisivel;
    f.visivel = sempreVisivel ? sempre() : preenchido(coluna);
    return f;
}

inline CampoSecao de(CampoSecao f, const QString &fonte)
{
    f.fonte = fonte;
    return f;
}

inline CampoSecao visivelSe(CampoSecao f, const Regra &r)
{
    f.visivel = r;
    return f;
}

inline CampoSecao habilitadoSe(CampoSecao f, const Regra &r)
{
    f.habilitado = r;
    return f;
}

inline CampoSecao lista(const QString &rotulo, const QString &fonte, const QString &colunas)
{
    CampoSecao f = c(rotulo, QString(), Tipo::Lista);
    f.fonte = fonte;
    f.extra = colunas;
    return f;
}

inline GrupoSecao g(const QString &titulo, const QList<CampoSecao> &campos, const Regra &visivel = sempre())
{
    return {titulo, campos, visivel, false};
}

inline GrupoSecao detalhe(const QString &titulo, const QList<CampoSecao> &campos)
{
    return {titulo, campos, sempre(), true};
}

// Address fields of the seat (Sede), the address in the state (EPUF) or the
// legal representative (RL): same labels, columns by prefix.
inline QList<CampoSecao> endereco(const QString &p, bool caixaPostalUf = true)
{
    QList<CampoSecao> l = {
        c("Logradouro", p + "LOGRADOURO"),
        c("Número", p + "NUMERO"),
        c("Complemento", p + "COMPLEMENTO"),
        c("Bairro", p + "BAIRRO"),
        c("Cep", p + "CEP"),
        c("Telefone", p + (p == "EPUF" ? "TELEFONE" : "TELEFONE")),
        c("Fax", p + "FAX"),
        c("Caixa Postal", p + "CAIXAPOSTAL"),
        c("Cep Cx.Postal", p + "CEPCAIXAPOSTAL"),
    };
    const QString uf = p == "SEDE" ? "SEDEUF" : (p == "EPUF" ? "EPUFUF" : "RLUF");
    l << c("UF", uf, Tipo::Estado);
    if (caixaPostalUf)
        l << c("UF CP", p + "UFCAIXAPOSTAL", Tipo::Estado);
    l << mun("Município", p + "MUNICIPIO", uf);
    return l;
}

inline GrupoSecao naPagina(GrupoSecao g, const QString &pagina)
{
    g.pagina = pagina;
    return g;
}

inline CampoSecao comRotulos(CampoSecao f, const QList<RotuloCondicional> &rotulos)
{
    f.rotulos = rotulos;
    return f;
}

inline CampoSecao somenteLeituraSe(CampoSecao f, const Regra &r)
{
    f.somenteLeitura = r;
    return f;
}

// A document with a label of its own and its button's text.
inline CampoSecao docRotulado(const QString &rotulo, const QString &botao, const QString &coluna, const QString &titulo,
                              const QString &arquivo, bool sempreVisivel)
{
    CampoSecao f = doc(rotulo, coluna, titulo, arquivo, sempreVisivel);
    f.botao = botao;
    return f;
}

inline CampoSecao aviso(const QString &texto) { return c(texto, QString(), Tipo::Aviso); }

inline CampoSecao ajuda(const QString &texto, const QString &topico)
{
    CampoSecao f = c(texto, QString(), Tipo::Ajuda);
    f.extra = topico;
    return f;
}

inline CampoSecao extrato(const QString &titulo, const QString &colunaInstituicao)
{
    return c(titulo, colunaInstituicao, Tipo::Extrato);
}

// The field sits on the same line as the one before it.
inline CampoSecao mesmaLinha(CampoSecao f)
{
    f.mesmaLinha = true;
    return f;
}

// The descriptions of the other files, joined by descricoes().
QList<DescricaoSecao> descricoesContabeis();
QList<DescricaoSecao> descricoesListas();

}  // namespace kovan::secoes
