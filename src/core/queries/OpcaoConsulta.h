// A saved institution query ("consulta"): one row of Opcoes with its areas
// (OpcoesAreas) and accounts (OpcoesContas), plus the options written in its
// SELECAO memo as key=value lines and the three inversion flags they set.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

namespace kovan {

// One row of OpcoesAreas (with the area's name from PlanoAreas, when read).
struct OpcaoArea {
    int idOpcaoArea = 0;
    int idOpcao = 0;
    QString idArea;
    QString nome;
};

// One row of OpcoesContas. The bounds are invalid QVariants when empty.
struct OpcaoConta {
    int idOpcaoConta = 0;
    int idOpcao = 0;
    QString idConta;
    QVariant valor1;  // lower bound (double) or empty
    QVariant valor2;  // upper bound (double) or empty
    QString nome;
};

// The SELECAO memo split into option lines, with key look-up. Keys are the
// text before the first "=" of a line, compared without regard to case; the
// first matching line wins; a missing key reads as an empty text.
class OpcoesSelecao {
public:
    OpcoesSelecao() = default;
    explicit OpcoesSelecao(const QString &selecao);

    const QStringList &linhas() const { return m_linhas; }
    QString valor(const QString &chave) const;
    // True when the key's value, trimmed and upper-cased, is "SIM".
    bool sim(const QString &chave) const;

    // The three inversion flags of the active query.
    bool municipioInvertido() const { return sim(QStringLiteral("Municipio")); }
    bool classificacaoInvertida() const { return sim(QStringLiteral("ClassificacaoSociedade")); }
    bool situacaoInvertida() const { return sim(QStringLiteral("Situacao")); }

    // Splits a memo into option lines. Lines end at CR LF, CR or LF (a memo
    // edited on Linux carries bare LFs, which must separate options too).
    static QStringList divide(const QString &selecao);

private:
    QStringList m_linhas;
};

// The default option lines of a new query.
QString selecaoPadrao();

// One saved query with everything the selection builder reads.
struct OpcaoConsulta {
    int idOpcao = 0;
    int idPrestacao = 0;     // "Incluido no DORIRuru": 1 marked, 2 not
    int idInstituicao = 0;
    QString usuario;
    QString ano;
    QString area;            // main area of activity to match, empty for any
    QString idUF;            // "1" all states, "2" the office's state
    QString idMunicipio;     // a code, "CAPITAL", "INTERIOR", "OUTRA UF" or empty
    int idComarca = 0;       // 1 all districts, 2 the selected district
    QString descricao;
    QString obs;
    int situacao = 0;        // situation criterion
    int grupo = 0;           // parent query in the tree, 0 at the top
    QString selecao;         // option lines
    int classificacaoSociedade = 0;
    int ordem = 0;
    int agrupa = 0;
    int ordemExibicao = 0;

    std::vector<OpcaoArea> areas;
    std::vector<OpcaoConta> contas;

    OpcoesSelecao opcoes() const { return OpcoesSelecao(selecao); }

    // Reads the 18 columns of an Opcoes row through a getter by column name
    // (case-insensitive names; null or missing columns read as 0 or empty).
    using Campo = std::function<QVariant(const QString &coluna)>;
    static OpcaoConsulta deCampos(const Campo &campo);
    static OpcaoArea areaDeCampos(const Campo &campo);
    static OpcaoConta contaDeCampos(const Campo &campo);
};

// Integer value of a column: null, empty or not a number give 0; a fraction is dropped.
int inteiroDe(const QVariant &v);
// Text value of a column: null gives an empty text.
QString textoDe(const QVariant &v);

}  // namespace kovan
