// RTF to plain text (see TextoRtf.h).
#include "app/TextoRtf.h"

#include "app/Cp1252.h"

#include <vector>

namespace kovan {

namespace {

bool ehDestinoIgnorado(const QByteArray &palavra)
{
    // A group is skipped only when one of these is its first control word, as tested in
    // TextoDeRtf.
    static const char *const destinos[] = {"fonttbl", "colortbl", "stylesheet", "info", "pict", "objdata",
                                           "themedata", "datastore", "generator", "listtable", "listoverridetable",
                                           "rsidtbl", "xmlnstbl", "latentstyles", "header", "footer", "result"};
    for (const char *d : destinos)
        if (palavra == d)
            return true;
    return false;
}

}  // namespace

QString TextoDeRtf(const QByteArray &rtf)
{
    if (!rtf.startsWith("{\\rtf"))
        return fromCp1252(rtf);
    QString saida;
    QByteArray bytes;  // pending Windows-1252 bytes
    // Windows-1252 bytes are gathered and decoded together; descarrega must run before anything is
    // appended to saida directly, or the order of the text would change.
    auto descarrega = [&] {
        if (!bytes.isEmpty()) {
            saida += fromCp1252(bytes);
            bytes.clear();
        }
    };
    struct Grupo {
        bool ignora = false;
    };
    // Each '{' copies the enclosing group's flag, so everything nested in a skipped group is
    // skipped too; the bottom entry is never popped, so an extra '}' leaves the stack valid.
    std::vector<Grupo> pilha{Grupo{}};
    bool inicioGrupo = false;
    int pularDepoisUnicode = 0;
    const qsizetype n = rtf.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char ch = rtf[i];
        const bool ignora = pilha.back().ignora;
        if (ch == '{') {
            pilha.push_back(pilha.back());
            // The next control word is the group's first, the only place where a destination or
            // object is recognized.
            inicioGrupo = true;
            continue;
        }
        if (ch == '}') {
            if (pilha.size() > 1)
                pilha.pop_back();
            inicioGrupo = false;
            continue;
        }
        if (ch == '\\' && i + 1 < n) {
            const char prox = rtf[i + 1];
            if (prox == '\\' || prox == '{' || prox == '}') {
                if (!ignora)
                    bytes += prox;
                ++i;
                inicioGrupo = false;
                continue;
            }
            if (prox == '*') {
                // An unknown optional destination after "\*" is skipped along with its whole
                // group.
                pilha.back().ignora = true;  // an optional destination we do not know
                ++i;
                continue;
            }
            if (prox == '\'' && i + 3 < n) {
                bool ok = false;
                const char b = char(rtf.mid(i + 2, 2).toInt(&ok, 16));
                if (ok && !ignora && pularDepoisUnicode == 0)
                    bytes += b;
                if (pularDepoisUnicode > 0)
                    --pularDepoisUnicode;
                i += 3;
                inicioGrupo = false;
                continue;
            }
            // A control word with an optional numeric parameter and one delimiting blank.
            qsizetype j = i + 1;
            while (j < n && ((rtf[j] >= 'a' && rtf[j] <= 'z') || (rtf[j] >= 'A' && rtf[j] <= 'Z')))
                ++j;
            const QByteArray palavra = rtf.mid(i + 1, j - i - 1);
            qsizetype k = j;
            if (k < n && (rtf[k] == '-' || (rtf[k] >= '0' && rtf[k] <= '9'))) {
                ++k;
                while (k < n && rtf[k] >= '0' && rtf[k] <= '9')
                    ++k;
            }
            const QByteArray parametro = rtf.mid(j, k - j);
            if (k < n && rtf[k] == ' ')
                ++k;
            // Example: in "\fs24 Texto" the word is "fs", the parameter "24" and the space is
            // consumed; i becomes k - 1 so the loop's ++i next reads "T".
            i = k - 1;
            if (palavra.isEmpty()) {
                // A control symbol such as "\~" (hard space) or "\-": keep the space only.
                if (j < n && rtf[j] == '~' && !ignora)
                    bytes += ' ';
                // Setting i = j steps over the symbol character itself; symbols other than "\~"
                // produce nothing.
                i = j;
                continue;
            }
            if (inicioGrupo && ehDestinoIgnorado(palavra))
                pilha.back().ignora = true;
            else if (inicioGrupo && palavra == "object") {
                if (!ignora) {
                    descarrega();
                    if (!saida.isEmpty() && !saida.endsWith(QLatin1Char('\n')))
                        saida += QLatin1Char('\n');
                    // The marker gets a line of its own and the object's contents are skipped.
                    saida += kMarcaObjetoRtf + QLatin1Char('\n');
                }
                pilha.back().ignora = true;
            } else if (!ignora) {
                if (palavra == "par" || palavra == "line" || palavra == "sect" || palavra == "page")
                    bytes += '\n';
                else if (palavra == "tab")
                    bytes += '\t';
                else if (palavra == "u" && !parametro.isEmpty()) {
                    descarrega();
                    int codigo = parametro.toInt();
                    if (codigo < 0)
                        codigo += 65536;
                    saida += QChar(char16_t(codigo));
                    pularDepoisUnicode = 1;
                }
            }
            inicioGrupo = false;
            continue;
        }
        inicioGrupo = false;
        // Raw line breaks are not text in RTF; lines come only from \par and the other words
        // above.
        if (ch == '\r' || ch == '\n')
            continue;
        if (ignora)
            continue;
        if (pularDepoisUnicode > 0) {
            --pularDepoisUnicode;
            continue;
        }
        bytes += ch;
    }
    descarrega();
    // Line breaks from final \par words are removed from the end.
    while (saida.endsWith(QLatin1Char('\n')))
        saida.chop(1);
    return saida;
}

}  // namespace kovan
