// The comparison of a PC with an older version of the same year (usually an
// amendment, "Retificadora", with the version it replaces). It fills the same
// result list as the consistency check: the text columns of the first row of
// every package table that differ (with the older version's text), the
// accounts whose value differs ("1.500,00=>1.750,00", old value first), and,
// for years after 2018, the bookkeeping, governance and tax answers left
// empty. Both PCs are read by their own ids, so the comparison never mixes
// the open PC's datasets with the chosen version's. A table that cannot be
// read stops the run with a message naming it.
#pragma once

#include "data/Database.h"
#include "verification/Pendencias.h"
#include "verification/Verificacao.h"

#include <QString>
#include <stdexcept>
#include <vector>

namespace kovan {
class DadosTabelas;
struct SelecaoPrestacao;
}

namespace kovan::verificacao {

inline const QString kSemOutrasVersoes =
    QStringLiteral("Não existem outras prestações de contas para serem comparadas!");
inline const QString kSemRetificacao = QStringLiteral("Não há retificação nas contas dos Demonstrativos");

// A version a PC can be compared with.
struct VersaoComparavel {
    int idPrestacao = 0;
    int ano = 0;
    bool operator==(const VersaoComparavel &) const = default;
};

// The versions offered for a PC: its institution's PCs of the same year that
// come after it in the PC list (year descending, then version order
// descending), that is the older versions, newest first. Empty when there is
// none or the PC does not exist. Throws db::Error.
std::vector<VersaoComparavel> versoesParaComparar(db::Attachment &att, int idPrestacao);

// A package table that could not be read during the comparison.
class TabelaIlegivel : public std::runtime_error {
public:
    TabelaIlegivel(const QString &tabela, const QString &detalhe);
    QString tabela, detalhe;
    // The message for the user, naming the table.
    QString mensagem() const;
};

// The table-by-table comparison: for each table of the package table list,
// the text columns of the first row of PC idAberta against those of PC
// idEscolhida (the key columns a package copy never carries left out); each
// difference adds an "Aviso" with the table, the column and the chosen
// version's text. Throws TabelaIlegivel (a missing table or a failed read).
void CompararVersoes(db::Attachment &att, int idAberta, int idEscolhida, ListaPendencias &lista);

// An amount change as the list shows it: old and new value in Brazilian
// format joined by "=>" ("1.500,00=>1.750,00"); cents as Primitivas.h rounds them.
QString mensagemValores(qint64 centavosAntigo, qint64 centavosNovo);

struct OpcoesComparacao {
    bool mostraAguarde = true;  // the progress window while the open PC is re-read
    // Completa: the whole open-PC module is re-read (AbrirPrestacao), as the
    // desktop needs it; SoComparacao: only the datasets the comparison reads.
    enum class Releitura { Completa, SoComparacao } releitura = Releitura::Completa;
};

// The comparison run: empties the list, compares the tables, re-reads the
// open PC (the selection) from the database, compares its accounts with the
// chosen version's, then adds the year-after-2018 tests. Refused while
// another check or comparison is going; interrupted (with the reason) by a
// table that cannot be read or a database error.
ResultadoVerificacao comparaVersoes(DadosTabelas &dados, const SelecaoPrestacao &sel, int idEscolhida,
                                    ListaPendencias &lista, const OpcoesComparacao &opcoes = {});

}  // namespace kovan::verificacao
