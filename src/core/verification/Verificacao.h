// The consistency check of one PC: re-reads the PC's datasets from the
// database, makes sure every table the rules read could be opened, and runs
// the three rule catalogues in order, adding the findings to a result list.
// Nothing in the PC is written. One run at a time: a run asked for while
// another is going (the interface processes events between rows) is refused,
// so the rows of two PCs never mix.
#pragma once

#include "data/Database.h"
#include "verification/Pendencias.h"

#include <QString>

namespace kovan {
class DadosTabelas;
struct SelecaoPrestacao;
}

namespace kovan::verificacao {

enum class Desfecho {
    ComErros,       // at least one row is an "Erro"
    SoAvisos,       // rows, none of them an "Erro"
    SemPendencias,  // no row
    Interrompida,   // stopped by an error: the list is incomplete (motivo says why)
    Recusada,       // another run was going (motivo says so); the list was not touched
    Cancelada,      // not run: nothing to compare with (motivo) or the user cancelled (no motivo); list untouched
};

struct ResultadoVerificacao {
    Desfecho desfecho = Desfecho::SemPendencias;
    QString motivo;
    bool completa() const
    {
        return desfecho != Desfecho::Interrompida && desfecho != Desfecho::Recusada && desfecho != Desfecho::Cancelada;
    }
};

struct OpcoesVerificacao {
    QString idUFEstado;                      // the configured state's IdUF (IdUFEstado)
    db::Transaction *transacao = nullptr;    // read inside this transaction (uncommitted data); none: committed data
    bool mostraAguarde = true;               // the progress window while the PC is re-read
    // Completa: the whole open-PC module is re-read (AbrirPrestacao), as the
    // desktop needs it; SoRegras: only the datasets the rules read (batch checks).
    enum class Releitura { Completa, SoRegras } releitura = Releitura::Completa;
};

// Empties the list and checks the PC of the selection.
ResultadoVerificacao verificaPrestacao(DadosTabelas &dados, const SelecaoPrestacao &sel, ListaPendencias &lista,
                                       const OpcoesVerificacao &opcoes);

// True while a run (check or comparison) is going.
bool verificacaoEmAndamento();

// Marks a run as going for as long as it lives.
class Andamento {
public:
    Andamento();
    ~Andamento();
    Andamento(const Andamento &) = delete;
    Andamento &operator=(const Andamento &) = delete;
};

// The outcome for a complete list.
Desfecho desfechoDaLista(const ListaPendencias &lista);

}  // namespace kovan::verificacao
