// The shared frame of the commands that work on one PC (see the header).
#include "ComandoPrestacao.h"

#include "AbreCasa.h"
#include "SaidaTabular.h"

namespace kovan::cli {

int executaNaPrestacao(const QString &home, int idPrestacao, QTextStream &err, const QString &contexto,
                       const TrabalhoPrestacao &trabalho)
{
    err.flush();
    Conexao conexao = abreCasa(home);
    if (!conexao.ok())
        return 1;
    db::Attachment &att = *conexao.att;
    return executaComTratamento(err, contexto, [&] {
        const SelecaoPrestacao sel = SelecaoPrestacao::daBase(att, idPrestacao);
        if (sel.idPrestacao <= 0) {
            err << "Prestação de contas " << idPrestacao << " não encontrada.\n";
            return 1;
        }
        return trabalho(att, sel);
    });
}

}  // namespace kovan::cli
