// The verification-notes text: keys, loading, rewriting and the outline.
#include "verification/ObservacoesVerificacao.h"

#include "app/Texto.h"
#include "workspace/IndicePrestacao.h"

#include <functional>

namespace kovan::verificacao {

namespace {

// The line break written around each block's own text and after its end marker.
const QString kQuebra = QStringLiteral("\r\n");
// Put between the two characters of a "<<" or ">>" the user typed. Nobody types
// it, so texts written before never hold it.
constexpr QChar kSeparador(0x7F);
// Stands for a marker in the copy the outline reads (never stored).
constexpr QChar kMarca(0xE000);

// Block markers: key "K" opens with "<<K<<" and closes with ">>K>>"; callers pass keys that are
// already escaped.
QString inicio(const QString &k) { return QStringLiteral("<<") + k + QStringLiteral("<<"); }
QString fim(const QString &k) { return QStringLiteral(">>") + k + QStringLiteral(">>"); }

// The first "<<" or ">>" from position de; the text's size when there is none.
qsizetype proximoMarcador(const QString &t, qsizetype de)
{
    // Stops one short of the end because a marker takes two characters; an escaped pair, "<" then
    // kSeparador then "<", never matches.
    for (qsizetype i = de; i + 1 < t.size(); ++i) {
        const QChar c = t.at(i);
        if ((c == QLatin1Char('<') || c == QLatin1Char('>')) && t.at(i + 1) == c)
            return i;
    }
    return t.size();
}

// Rewrites the block of node i inside d and, recursively, the deeper nodes inside it. A block's
// own text lies between its start marker and the first marker after it; from there up to its end
// marker come the nested blocks. Example: d "<<A<<\r\nold\r\n>>A>>" with node A holding "new"
// gives "<<A<<\r\nnew\r\n>>A>>\r\n".
QString reescreve(const QString &d, const QList<NoObservacao> &caminho, int i, const QString &prefixo)
{
    if (i >= caminho.size())
        return d;
    const QString proprio = escapaNota(caminho[i].texto.trimmed());
    const QString k = escapaNota(chaveNo(caminho[i], prefixo));
    const QString ini = inicio(k);
    // Matched case-insensitively, and only at the first occurrence.
    const qsizetype a = d.indexOf(ini, 0, Qt::CaseInsensitive);
    // With no block yet, a new one with the deeper blocks nested in it goes before the existing
    // text.
    if (a < 0) {
        const QString interno = reescreve(QString(), caminho, i + 1, prefixo);
        if (proprio.isEmpty() && interno.trimmed().isEmpty())
            return d;  // nothing to write: no empty block is added
        return ini + kQuebra + proprio + kQuebra + interno + fim(k) + kQuebra + d.trimmed();
    }
    const qsizetype s = a + ini.size();
    const qsizetype f = proximoMarcador(d, s);
    const qsizetype b = d.indexOf(fim(k), s, Qt::CaseInsensitive);
    // Without its end marker the block runs to the end of the text.
    const QString regiao = b < 0 ? d.mid(f) : d.mid(f, b - f);
    const QString resto = b < 0 ? QString() : d.mid(b + fim(k).size()).trimmed();
    QString interno = reescreve(regiao, caminho, i + 1, prefixo);
    // A blank nested part is dropped; otherwise it is made to end with a line break so the end
    // marker starts a line.
    if (interno.trimmed().isEmpty())
        interno.clear();
    else if (!interno.endsWith(QLatin1Char('\n')))
        interno += kQuebra;
    if (proprio.isEmpty() && interno.isEmpty())
        return d.left(a) + resto;  // the block goes, and an emptied parent after it
    return d.left(a) + ini + kQuebra + proprio + kQuebra + interno + fim(k) + kQuebra + resto;
}

}  // namespace

QString chaveNo(const NoObservacao &no, const QString &prefixoDialogo)
{
    // The node's own prefix wins over the dialog's; the caption is trimmed, so prefix "(12)" and
    // caption " Caixa " give "(12)Caixa".
    return (no.prefixo.isEmpty() ? prefixoDialogo : no.prefixo) + no.legenda.trimmed();
}

QString escapaNota(const QString &texto)
{
    // Separators already present are removed first, so escaping an escaped text adds none; then
    // one goes after the first character of each doubled "<" or ">", so "<<<" becomes three '<'
    // split by two separators and no marker remains.
    QString t = texto;
    t.remove(kSeparador);
    QString r;
    r.reserve(t.size());
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        r += c;
        if ((c == QLatin1Char('<') || c == QLatin1Char('>')) && i + 1 < t.size() && t.at(i + 1) == c)
            r += kSeparador;
    }
    return r;
}

QString desescapaNota(const QString &texto)
{
    // Removes every separator, undoing escapaNota.
    QString t = texto;
    return t.remove(kSeparador);
}

void carregaTextos(const QString &notas, QList<NoObservacao> &caminho, const QString &prefixoDialogo)
{
    // Walks caminho from the root, narrowing the region to each node's block before reading the
    // next node, so a node is found only inside its parent's block. Every node is cleared first;
    // once a key is missing, that node and all deeper nodes stay empty.
    QString regiao = notas;
    for (NoObservacao &no : caminho) {
        no.texto.clear();
        if (regiao.trimmed().isEmpty())
            continue;
        const QString k = escapaNota(chaveNo(no, prefixoDialogo));
        const qsizetype a = regiao.indexOf(inicio(k), 0, Qt::CaseInsensitive);
        if (a < 0) {
            regiao.clear();  // no deeper node has a text
            continue;
        }
        const qsizetype s = a + inicio(k).size();
        const qsizetype b = regiao.indexOf(fim(k), s, Qt::CaseInsensitive);
        // Without an end marker the content runs to the end of the region; the node's text is that
        // content up to its first inner marker, trimmed and unescaped.
        regiao = b < 0 ? regiao.mid(s) : regiao.mid(s, b - s);
        no.texto = desescapaNota(regiao.left(proximoMarcador(regiao, 0)).trimmed());
    }
}

QString Rewrite(const QString &notas, const QList<NoObservacao> &caminho, const QString &prefixoDialogo)
{
    return reescreve(notas, caminho, 0, prefixoDialogo);
}

bool temNota(const QString &notas, const QString &chave)
{
    // Searches the whole text, so a block at any depth counts.
    return !notas.isEmpty() && notas.contains(inicio(escapaNota(chave)), Qt::CaseInsensitive);
}

namespace {

// Flattens the index tree depth-first, each node before its children, with depth 0 at the roots;
// the code is taken from the node's index line split at ";", and imagem 1 marks an entry that
// opens a section.
QList<EntradaNotas> entradasDasLinhas(const QStringList &linhas)
{
    QList<EntradaNotas> r;
    std::function<void(const std::vector<indice::NoIndice> &, int)> percorre =
        [&](const std::vector<indice::NoIndice> &nos, int nivel) {
            for (const indice::NoIndice &n : nos) {
                r.append(EntradaNotas{ExtraiParte(1, linhas.at(n.linha), QStringLiteral(";")), n.texto, nivel,
                                      n.imagem == 1});
                percorre(n.filhos, nivel + 1);
            }
        };
    percorre(indice::montaArvore(linhas), 0);
    return r;
}

}  // namespace

// Entries for the index as the current conditions build it.
QList<EntradaNotas> entradasIndiceAtual() { return entradasDasLinhas(indice::linhasIndice(indice::condicoesAtuais())); }

// Entries for every index line definition, whatever the conditions.
QList<EntradaNotas> entradasIndiceTodas()
{
    QStringList linhas;
    for (const indice::DefinicaoLinha &d : indice::definicoes())
        linhas << indice::textoLinha(d);
    return entradasDasLinhas(linhas);
}

namespace {

// The text between the first two occurrences of a mark; after: what follows the
// second. Without a second occurrence the content runs to the end.
bool entreMarcas(const QString &x, const QString &marca, QString &conteudo, QString *depois = nullptr)
{
    // Case-insensitive; the same mark is searched for twice because in the marked copy a start
    // marker and an end marker look alike.
    const qsizetype p1 = x.indexOf(marca, 0, Qt::CaseInsensitive);
    if (p1 < 0)
        return false;
    const qsizetype s = p1 + marca.size();
    const qsizetype p2 = x.indexOf(marca, s, Qt::CaseInsensitive);
    conteudo = (p2 < 0 ? x.mid(s) : x.mid(s, p2 - s)).trimmed();
    if (depois)
        *depois = p2 < 0 ? QString() : x.mid(p2 + marca.size());
    return true;
}

// Matches a marker as ListarObservacoes rewrites it: "<<K<<" and ">>K>>" both become " " + kMarca
// + "K " + kMarca, hence the space before the closing kMarca.
QString marcaDe(const QString &k) { return kMarca + k + QLatin1Char(' ') + kMarca; }

QString textoProprio(const QString &conteudo)
{
    // The block's own text is everything before its first nested marker, unescaped.
    const qsizetype p = conteudo.indexOf(kMarca);
    return desescapaNota((p < 0 ? conteudo : conteudo.left(p)).trimmed());
}

// The key without its "(code)" prefix.
QString semCodigo(const QString &k)
{
    const qsizetype p = k.indexOf(QLatin1Char(')'));
    return (p < 0 ? k : k.mid(p + 1)).trimmed();
}

// Lists the nested blocks of x in text order: it reads the key between the next two kMarca, takes
// that key's block up to its next marker and resumes after it. Each label is followed by the
// block's own text, indented 10 points more, and then by its nested blocks one level deeper.
void listaAninhados(QString x, int nivel, const QString &legendaEntrada, QList<ParagrafoNota> &r)
{
    while (x.contains(kMarca)) {
        const qsizetype i1 = x.indexOf(kMarca);
        const qsizetype i2 = x.indexOf(kMarca, i1 + 1);
        if (i2 < 0)
            break;
        const QString k2 = x.mid(i1 + 1, i2 - i1 - 1).trimmed();
        QString conteudo, depois;
        if (!entreMarcas(x, marcaDe(k2), conteudo, &depois)) {
            // A key with no second marker is skipped, and the scan continues after it.
            x = x.mid(i2 + 1);
            continue;
        }
        x = depois;
        if (conteudo.isEmpty())
            continue;
        QString rotulo = desescapaNota(k2);
        // The entry's caption is cut from the label's start; "(+)" and "(-)" become "[+]" and
        // "[-]" so semCodigo, which cuts through the first ')', keeps them: "Receitas (+)" would
        // otherwise give an empty label.
        if (!legendaEntrada.isEmpty() && rotulo.startsWith(legendaEntrada))
            rotulo = rotulo.mid(legendaEntrada.size());
        rotulo.replace(QStringLiteral("(+)"), QStringLiteral("[+]"));
        rotulo.replace(QStringLiteral("(-)"), QStringLiteral("[-]"));
        r.append({ParagrafoNota::Tipo::Campo, semCodigo(rotulo), 10 * nivel});
        const QString proprio = textoProprio(conteudo);
        if (!proprio.isEmpty())
            r.append({ParagrafoNota::Tipo::Texto, proprio, 10 * nivel + 10});
        listaAninhados(conteudo, nivel + 1, legendaEntrada, r);
    }
}

}  // namespace

// Paragraphs follow the order of entradas, not the order of blocks in the text; an entry shows
// only when its "(code)caption" block exists and is not blank. Nested fields are listed only for
// entries that open a section, two levels deeper than the entry.
QList<ParagrafoNota> ListarObservacoes(const QString &notas, const QList<EntradaNotas> &entradas)
{
    QList<ParagrafoNota> r;
    if (notas.trimmed().isEmpty())
        return r;
    QString m = notas;
    // Works on a copy in which every "<<" and ">>" becomes a space and kMarca, so a key's start
    // and end markers are the same string.
    m.replace(QStringLiteral("<<"), QString(QLatin1Char(' ')) + kMarca);
    m.replace(QStringLiteral(">>"), QString(QLatin1Char(' ')) + kMarca);
    for (const EntradaNotas &e : entradas) {
        const QString legenda = e.legenda.trimmed();
        const QString k = escapaNota(QLatin1Char('(') + e.codigo + QLatin1Char(')') + legenda);
        QString conteudo;
        if (!entreMarcas(m, marcaDe(k), conteudo) || conteudo.isEmpty())
            continue;
        // A caption written as "(code)caption" shows without its code.
        QString titulo = legenda;
        if (titulo.contains(QLatin1Char(')'))) {
            const QString parte = ExtraiParte(2, titulo, QStringLiteral(")")).trimmed();
            if (!parte.isEmpty())
                titulo = parte;
        }
        r.append({ParagrafoNota::Tipo::Entrada, titulo, 10 * e.profundidade});
        const QString proprio = textoProprio(conteudo);
        if (!proprio.isEmpty())
            r.append({ParagrafoNota::Tipo::Texto, proprio, 10 * e.profundidade + 10});
        if (e.abreSecao)
            listaAninhados(conteudo, e.profundidade + 2, legenda, r);
    }
    return r;
}

QString htmlObservacoes(const QList<ParagrafoNota> &paragrafos, double pontos)
{
    QString h;
    // A size of zero or less leaves the font size out of the style.
    const QString fonte = pontos > 0 ? QStringLiteral(" font-size:%1pt;").arg(pontos) : QString();
    for (const ParagrafoNota &p : paragrafos) {
        QString t = p.texto.toHtmlEscaped();
        // Line breaks become <br> after escaping; entries are bold with a bullet, fields italic
        // and underlined with a bullet, and texts plain, each indented recuo points.
        t.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
        t.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
        switch (p.tipo) {
        case ParagrafoNota::Tipo::Entrada: t = QStringLiteral("&#8226; <b>") + t + QStringLiteral("</b>"); break;
        case ParagrafoNota::Tipo::Campo: t = QStringLiteral("&#8226; <i><u>") + t + QStringLiteral("</u></i>"); break;
        case ParagrafoNota::Tipo::Texto: break;
        }
        h += QStringLiteral("<p style=\"margin-top:0; margin-bottom:0; margin-left:%1pt;%2\">%3</p>\n")
                 .arg(p.recuo)
                 .arg(fonte, t);
    }
    return h;
}

QStringList linhasObservacoes(const QList<ParagrafoNota> &paragrafos)
{
    QStringList l;
    for (const ParagrafoNota &p : paragrafos) {
        // Every 5 points of indent become one space, so recuo 20 gives 4; continuation lines get
        // blanks as wide as the bullet so they line up with the first line's text.
        const QString recuo(p.recuo / 5, QLatin1Char(' '));
        const QString marca = p.tipo == ParagrafoNota::Tipo::Texto ? QString() : QStringLiteral("• ");
        const QStringList linhas = QString(p.texto).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < linhas.size(); ++i)
            l << recuo + (i == 0 ? marca : QString(marca.size(), QLatin1Char(' '))) + linhas[i];
    }
    return l;
}

}  // namespace kovan::verificacao
