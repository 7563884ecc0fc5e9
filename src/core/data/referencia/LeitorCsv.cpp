// Parser of the reference CSV format (see LeitorCsv.h).
#include "data/referencia/LeitorCsv.h"

#include <QSet>

namespace kovan::referencia {

// As with ErroCarga, mensagem() returns the original QString.
ErroCsv::ErroCsv(const QString &mensagem)
    : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem)
{
}

namespace {

[[noreturn]] void falha(const QString &nome, int linha, const QString &o_que)
{
    throw ErroCsv(QStringLiteral("Arquivo de referência %1.csv, linha %2: %3").arg(nome).arg(linha).arg(o_que));
}

}  // namespace

TabelaCsv leCsv(const QString &textoOriginal, const QString &nome)
{
    QStringView texto(textoOriginal);
    // A leading byte-order mark is skipped so it does not become part of the first column name.
    if (texto.startsWith(QChar(0xFEFF)))
        texto = texto.mid(1);

    TabelaCsv tabela;
    tabela.nome = nome;

    // registros and inicios grow together; inicios[r] is the file line where record r begins.
    std::vector<std::vector<QVariant>> registros;
    std::vector<int> inicios;
    std::vector<QVariant> campos;
    QString campo;
    bool entreAspas = false;   // inside a quoted field
    bool foiAspeado = false;   // the current field was quoted
    bool aposAspas = false;    // the closing quote was read; only ';' or a line end may follow
    // Counts physical lines, including breaks inside quoted fields, so reported lines match the
    // file as an editor shows it.
    int linha = 1;
    int inicioRegistro = 1;
    int inicioAspas = 1;

    auto fechaCampo = [&] {
        // An unquoted empty field becomes NULL (an invalid QVariant); a quoted one stays an empty
        // text.
        campos.push_back(foiAspeado || !campo.isEmpty() ? QVariant(campo) : QVariant());
        campo.clear();
        foiAspeado = aposAspas = false;
    };
    auto fechaRegistro = [&] {
        fechaCampo();
        registros.push_back(std::move(campos));
        inicios.push_back(inicioRegistro);
        campos.clear();
    };

    const qsizetype n = texto.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = texto[i];
        if (entreAspas) {
            if (c == u'"') {
                // A doubled quote adds one quote and consumes both characters; a single quote ends
                // the field.
                if (i + 1 < n && texto[i + 1] == u'"') {
                    campo += u'"';
                    ++i;
                } else {
                    entreAspas = false;
                    aposAspas = true;
                }
            } else {
                // Inside quotes only LF advances the count; a CR LF is kept as both characters and
                // counted once.
                if (c == u'\n')
                    ++linha;
                campo += c;
            }
            continue;
        }
        if (c == u';') {
            fechaCampo();
        } else if (c == u'\n' || c == u'\r') {
            // CR LF is consumed as one break; a lone CR is also a break.
            if (c == u'\r' && i + 1 < n && texto[i + 1] == u'\n')
                ++i;
            fechaRegistro();
            ++linha;
            inicioRegistro = linha;
        } else if (aposAspas) {
            falha(nome, linha, QStringLiteral("texto depois das aspas que fecham um campo"));
        } else if (c == u'"') {
            // A quote may only open a field, so a"b fails.
            if (!campo.isEmpty())
                falha(nome, linha, QStringLiteral("aspas no meio de um campo sem aspas"));
            entreAspas = foiAspeado = true;
            inicioAspas = linha;
        } else {
            campo += c;
        }
    }
    if (entreAspas)
        falha(nome, inicioAspas, QStringLiteral("aspas abertas e não fechadas"));
    // The last line may end without a line break.
    if (!campo.isEmpty() || foiAspeado || !campos.empty())
        fechaRegistro();

    if (registros.empty())
        falha(nome, 1, QStringLiteral("arquivo vazio"));

    QSet<QString> vistas;
    for (const QVariant &v : registros.front()) {
        const QString coluna = v.toString().trimmed();
        if (coluna.isEmpty())
            falha(nome, 1, QStringLiteral("nome de coluna vazio no cabeçalho"));
        // Repeats are compared upper-cased because the database lookup ignores case, so
        // "Nome;NOME" fails.
        if (vistas.contains(coluna.toUpper()))
            falha(nome, 1, QStringLiteral("coluna %1 repetida no cabeçalho").arg(coluna));
        vistas.insert(coluna.toUpper());
        tabela.colunas << coluna;
    }
    const size_t colunas = size_t(tabela.colunas.size());
    for (size_t r = 1; r < registros.size(); ++r) {
        // Rows are checked against the header's count, and an error reports the line where the
        // record began.
        if (registros[r].size() != colunas) {
            falha(nome, inicios[r], QStringLiteral("%1 campos, mas o cabeçalho tem %2 colunas")
                                         .arg(registros[r].size())
                                         .arg(colunas));
        }
        tabela.linhas.push_back(std::move(registros[r]));
        tabela.linhasArquivo.push_back(inicios[r]);
    }
    return tabela;
}

}  // namespace kovan::referencia
