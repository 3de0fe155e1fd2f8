#pragma once
// The promotional coupons typed on the coupon screen while a sale goes on: each code checked
// (CupomPromocional), kept in the list until the sale takes them, and the option products they
// bring into the sale.
#include "loyalty/CupomPromocional.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>

class FbAttachment;
class FbTransaction;
class TMDCore;

// The coupon's row held by this terminal while the coupon waits on the coupon screen and until
// the sale takes it: an update left open on a transaction of the coupon's own, so that another
// terminal typing the same code is refused by the lock. The coupon is consumed (or freed) on that
// same transaction, whose commit ends the hold; dropping the last handle rolls it back.
class TravaCupom
{
public:
    // The row of the store's coupon locked; null after telling the operator ("Registro
    // bloqueado." when another terminal holds it).
    [[nodiscard]] static std::shared_ptr<TravaCupom> Travar(TMDCore &m, int CUP_CONTROLE);
    // The hold this process keeps on that coupon through the module's connection, null when none.
    static TravaCupom *Ativa(TMDCore &m, int CUP_CONTROLE);
    ~TravaCupom();
    TravaCupom(const TravaCupom &) = delete;
    TravaCupom &operator=(const TravaCupom &) = delete;

    // Writes the coupon's state ("S" consumed, "N" free) on the held transaction and commits it,
    // which ends the hold; false after telling the database error (the row is then left as it was).
    [[nodiscard]] bool Gravar(TMDCore &m, bool Consumido);

private:
    TravaCupom(FbAttachment *conexao, int loja, int cupom, std::unique_ptr<FbTransaction> tr);
    void soltar();
    FbAttachment *m_conexao;
    int m_loja;
    int m_cupom;
    std::unique_ptr<FbTransaction> m_tr;
};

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
    std::shared_ptr<TravaCupom> Trava; // the coupon's row held until it is consumed or dropped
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
    // holds the coupons the open sale has already; with `UmSo` (the kiosk) a coupon already in the
    // list or the sale refuses any other. `TipoTela` is the screen's type ("AA" the kiosk), for the
    // notice shown while the head office is asked about a code.
    [[nodiscard]] bool EntrarCupom(TMDCore &m, const QString &Texto, int VEN_CONTROLE, const QList<int> &NaVenda, bool Touch,
                                   bool UmSo = false, const QString &TipoTela = {});
    void ExcluirSelecionado(int Indice);
    void ExcluirTodos(); // the coupons still to be moved
    // The option products of the coupons still to be moved (0 for a coupon without one), in order.
    QList<int> ProdutosLancar() const;
    // Drops the coupons still to be moved at those positions among them (0 the first), freeing
    // their rows.
    void Descartar(const QList<int> &Posicoes);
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
    // Leaving a sale screen with parked coupons: the operator agrees to free them (false: leave)
    // or stays (true). Without parked coupons, false.
    [[nodiscard]] bool VeriFechTelaCupoFide(TMDCore &m);
    // Before coupons are typed on the coupon tile: parked coupons are kept only when the operator
    // says so.
    void VeriCupoFideLanc(TMDCore &m);

private:
    // "Existe(m) n cupom(ns) ... deseja mante-lo(s)?": "Não" frees the parked coupons.
    void perguntarManterParqueados(TMDCore &m);
};

namespace CupomPromocional {
// Marks one coupon of the store consumed ("S") or free again ("N"); a coupon this terminal holds
// is written on its hold's transaction.
[[nodiscard]] bool AlterarStatusCupom(TMDCore &m, int CUP_CONTROLE, bool Consumido);
} // namespace CupomPromocional
