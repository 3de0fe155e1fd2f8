#pragma once
// The promotional coupons typed on the coupon screen while a sale goes on: each code checked
// (CupomPromocional), kept in the list until the sale takes them, and the option products they
// bring into the sale.
#include "loyalty/CupomPromocional.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

class TMDCore;

struct CupomDigitado
{
    int LOJ_CODIGO = 0;
    QDate CAI_DATA;
    int VEN_CONTROLE = 0;
    int CUP_CONTROLE = 0;
    QString VCP_USUGERENTE;
    QString sCupom;    // as typed
    QString sPromocao; // the promotion's name
    int PRO_CODIGO = 0; // the option product, 0 when none
    bool Lancar = true; // still to be moved into the sale
};

// A coupon entered while no sale was open, kept (and consumed) until a sale takes it.
struct CupomParqueado
{
    int CUP_CONTROLE = 0;
    QString VCP_USUGERENTE;
    QDateTime HoraLancto;
};

class CuponsDigitados
{
public:
    static CuponsDigitados &instancia();

    QList<CupomDigitado> cdsCupomFidelidade;
    QList<CupomParqueado> cdsCupoFideLanc;

    // Checks the typed text and keeps the coupon; false after telling the operator why. `NaVenda`
    // holds the coupons the open sale has already.
    [[nodiscard]] bool EntrarCupom(TMDCore &m, const QString &Texto, int VEN_CONTROLE, const QList<int> &NaVenda, bool Touch);
    void ExcluirSelecionado(int Indice);
    void ExcluirTodos(); // the coupons still to be moved
    // The option products of the coupons still to be moved (0 for a coupon without one), in order.
    QList<int> ProdutosLancar() const;
    // The coupons still to be moved, taken out of the list.
    QList<CupomDigitado> Retirar();

    // The coupons still to be moved, parked without a sale and consumed; false when one could
    // not be marked (told).
    bool Estacionar(TMDCore &m, const QDateTime &Agora);
    // The parked coupons, taken out of their list for the sale that opens.
    QList<CupomParqueado> RetirarParqueados();
    // Frees the parked coupons ("N") and empties their list.
    void CancLancCupoFide(TMDCore &m);
    // Before a sale's fiscal coupon opens: parked coupons older than a whole minute are kept only
    // when the operator says so.
    void VeriCupoFideLancAntesAbrirCupo(TMDCore &m, const QDateTime &Agora);
};

namespace CupomPromocional {
// Marks one coupon of the store consumed ("S") or free again ("N").
[[nodiscard]] bool AlterarStatusCupom(TMDCore &m, int CUP_CONTROLE, bool Consumido);
} // namespace CupomPromocional
