// The federal revenue service's public CPF query page for an employee: the
// page's address is the setting "ConsultaCPF" of Kovan.cfg (a default when
// absent) and the CPF goes as the query item "CPF", digits only.
#pragma once

#include <QString>
#include <QUrl>

namespace kovan::rais {

inline const QString kChaveConsultaCpf = QStringLiteral("ConsultaCPF");
QString enderecoConsultaCpfPadrao();
// The configured page (or the default).
QString enderecoConsultaCpf();
// The page with the CPF (punctuation removed) as its query item; an invalid
// URL when the CPF is empty.
QUrl urlConsultaCpf(const QString &endereco, const QString &cpf);

}  // namespace kovan::rais
