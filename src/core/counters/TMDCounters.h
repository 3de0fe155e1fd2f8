#pragma once
// Counters shared by the terminals of a store: one integer column per counter in the store's row
// of CONTROLE, or in the store's row of the cash date in CONTROLEDATA.
#include "core/ParteAtual.h"
#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

class TMDDatabase;
struct LinhaContador;

class TMDCounters
{
public:
    explicit TMDCounters(TMDDatabase &banco);

    // Valor 0, not forced: the next number. Valor above the counter: raises it and returns Valor;
    // below it (or negative): leaves it and returns the counter. Forcar: sets it to Valor.
    // -1 when no number could be drawn (busy for longer than the wait, bad column, no connection).
    int GerarControle(int Loja, const QString &Campo, int Valor = 0, bool Forcar = false);
    // The same on the store's row of the cash date.
    int GerarControleData(int LOJ_CODIGO, const QDate &CAI_DATA, const QString &Campo, int Controle = 0,
                          bool Sobrepor = false);

    // The next number of each of Campos on the store's row of the cash date, all drawn in one
    // short transaction; empty when they could not be drawn (as GerarControleData's -1).
    std::vector<int> GerarControlesData(int LOJ_CODIGO, const QDate &CAI_DATA, const QStringList &Campos);

    // The counter's current value, unchanged; 0 when there is no row or value.
    int ExibirControle(int Loja, const QString &Campo);
    int ExibirControleData(int Loja, const QDate &CAI_DATA, const QString &Campo);

    // How long a counter row held by another terminal is waited for, in milliseconds.
    int iEsperaControleMs = 30000;

private:
    int sortear(const LinhaContador &linha, const QString &campo, int valor, bool forcar);
    std::vector<int> sortearVarios(const LinhaContador &linha, const QStringList &campos);
    int exibir(const LinhaContador &linha, const QString &campo);
    bool colunaValida(const QString &tabela, const QString &campo);
    void recusarColuna(const QString &tabela, const QString &campo);
    void registrarFalha(const QString &texto);

    TMDDatabase &m_bancoContadores;
    QHash<QString, QSet<QString>> m_colunasContadores; // columns seen per table
};

// The Counters part of the current module (`MDCounters->...`), or of a given one (`MDCounters(md)`).
extern const AcessoParte<TMDCounters> MDCounters;
