// A database maintenance step that failed, with the Portuguese text the user sees.
#pragma once

#include <QString>
#include <stdexcept>

namespace kovan::admin {

class ErroManutencao : public std::runtime_error {
public:
    explicit ErroManutencao(const QString &mensagem)
        : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem) {}
    QString mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

}  // namespace kovan::admin
