// The building blocks of the rule catalogues: the context a run reads (the
// open PC's datasets, its year and version, the configured state, the
// accounts by code) and the pieces each catalogue is written with — a
// condition, a rule row (condition plus the four texts it adds), a group of
// rows behind a gate, the same rows for each row of a dataset, and a named
// function for the few tests that fit no row.
#pragma once

#include "app/Interacao.h"
#include "verification/Pendencias.h"
#include "verification/Primitivas.h"
#include "workspace/DadosTabelas.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>
#include <initializer_list>
#include <vector>

namespace kovan::verificacao {

using Fonte = DataSet DadosTabelas::*;

// The accounts of one dataset by exact code: the value of the first row of each code.
class Contas {
public:
    void carrega(const DataSet &ds);
    bool presente(const QString &codigo) const { return m_valor.contains(codigo); }
    qint64 centavos(const QString &codigo) const;  // 0 when absent
    int quantidade() const { return m_quantidade; }

private:
    QHash<QString, double> m_valor;
    int m_quantidade = 0;
};

enum class OrigemContas { Pc, Dipj, Anterior };

struct Contexto {
    Contexto(DadosTabelas &dados, ListaPendencias &lista) : d(dados), lista(lista) {}
    DadosTabelas &d;
    ListaPendencias &lista;
    int ano = 0;
    QString versao;
    QString idUFEstado;
    Contas contas, dipj, anterior;

    const DataSet &ds(Fonte f) const { return d.*f; }
    // A field of the current row of a dataset (null when it has no row).
    QVariant v(Fonte f, const char *campo) const { return (d.*f).valor(QLatin1String(campo)); }
    const Contas &de(OrigemContas o) const
    {
        return o == OrigemContas::Pc ? contas : o == OrigemContas::Dipj ? dipj : anterior;
    }
    void adiciona(const QString &tipo, const QString &campo, const QString &mensagem, const QString &problema)
    {
        lista.AdicionarPendencia(tipo, campo, mensagem, problema);
        interacao().processaEventos();  // the window shows the row while the run goes on
    }
};

// A condition over the context, composable with &&, || and !.
struct Cond {
    std::function<bool(const Contexto &)> f;
    bool operator()(const Contexto &c) const { return f(c); }
};
inline Cond operator&&(Cond a, Cond b) { return {[a, b](const Contexto &c) { return a(c) && b(c); }}; }
inline Cond operator||(Cond a, Cond b) { return {[a, b](const Contexto &c) { return a(c) || b(c); }}; }
inline Cond operator!(Cond a) { return {[a](const Contexto &c) { return !a(c); }}; }

// --- field shapes
Cond curto(Fonte f, const char *campo, int n);         // length (trimmed) below n
Cond comprimentoZero(Fonte f, const char *campo);      // length (trimmed) 0
Cond vazio(Fonte f, const char *campo);                // untrimmed text with no characters
Cond nulo(Fonte f, const char *campo);
Cond semResposta(Fonte f, const char *campo);          // 0 or null
Cond zero(Fonte f, const char *campo);                 // amount 0 or null
Cond igual(Fonte f, const char *campo, qint64 valor);  // integer value
Cond maior(Fonte f, const char *campo, qint64 valor);  // integer value greater than
Cond menor(Fonte f, const char *campo, qint64 valor);  // integer value less than
Cond texto(Fonte f, const char *campo, const char *valor, bool aparado);  // text equal
Cond todosNao(Fonte f, const char *a, const char *b, const char *c);     // a + b + c = 6
Cond semLinhas(Fonte f);
Cond inicioAposFim(Fonte f);                           // DataInicio, DataFim not null, start later

// --- gates on the PC
Cond anoApos(int ano);           // year > ano
Cond anoAntes(int ano);          // year < ano
Cond anoEntre(int de, int ate);  // de <= year <= ate
Cond versaoAntes2016();
Cond classificacao(int valor);
Cond sedeForaDoEstado();         // text of SEDEUF differs from the configured state

// --- accounts
Cond presente(const char *codigo, OrigemContas o = OrigemContas::Pc);
Cond contaZero(const char *codigo, OrigemContas o = OrigemContas::Pc);  // present with cents 0
// Both totals non-zero (absent counts as 0) and different.
Cond totaisDiferentes(const char *a, OrigemContas oa, const char *b, OrigemContas ob);
// The sum of the absolute cents of the present accounts of the list is 0.
Cond somaAbsolutaZero(std::initializer_list<const char *> codigos);
Cond centavosMaiorQue(const char *codigo, qint64 limite);

// A custom condition.
inline Cond quando(std::function<bool(const Contexto &)> f) { return {std::move(f)}; }

// --- steps of a catalogue
using Passo = std::function<void(Contexto &)>;
using Catalogo = std::vector<Passo>;

// One rule: when the condition holds, add the row.
Passo regra(Cond c, const char *tipo, const char *campo, const char *mensagem, const QString &problema);
// The steps, only when the gate holds.
Passo se(Cond gate, Catalogo passos);
// The steps for each row of the dataset, from the first.
Passo paraCada(Fonte f, Catalogo passos);
// A named function of the catalogue.
Passo funcao(void (*fn)(Contexto &));

void executa(const Catalogo &c, Contexto &x);

// The three catalogues, in the order in which they run.
const Catalogo &catalogoCadastro();       // registration and management data
const Catalogo &catalogoDemonstrativos(); // financial statements, reports and audits
const Catalogo &catalogoFinanciamento();  // financing, donations, lawsuits and other sections

}  // namespace kovan::verificacao
