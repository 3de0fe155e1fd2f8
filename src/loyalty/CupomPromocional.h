#pragma once
// The chain's promotional coupons: whether a sale type takes them, the check of a typed code
// against the store's promotions (period, week days and holidays, used or cancelled, the option
// product still on the menu) and the text of a promotion's valid days.
#include "core/Gancho.h"

#include <QDate>
#include <QList>
#include <QString>

class TMDCore;

namespace CupomPromocional {

// The cash module's refresh of the open cash days (dMenorDataAberta, dMaiorDataAberta), which the
// coupon check ranks promotions by; filled by the shell.
struct Ganchos
{
    static constexpr const char *Registro = "CupomPromocional::Ganchos";
    Gancho<void(TMDCore &m)> ObterIntervaloCaixaAberto{Registro, "ObterIntervaloCaixaAberto"};
    static Ganchos &instancia();
};

// The coupon programme (FID_CODIGO 1) is on and the sale type (counter 1, delivery 2, table 3,
// tab card 4, manual invoice 5) takes coupons; with `AberturaAutomatica`, whether the coupon
// screen opens by itself when such a sale starts.
bool UtilizaProgramaFidelidade(TMDCore &m, int TipoVenda, bool AberturaAutomatica);

// The week days a promotion is valid on, and its holiday flag.
struct DiasPromocao
{
    bool dom = false, seg = false, ter = false, qua = false, qui = false, sex = false, sab = false, feriado = false;
};
// "Domingo, Segunda e Terça": the days whose flag is on, the holiday last.
QString DiasValidosPromocao(const DiasPromocao &Dias);

// `Data` is an active holiday of the store.
[[nodiscard]] bool VerificaFeriado(TMDCore &m, const QDate &Data);

// A validated coupon.
struct CupomValidado
{
    int CUP_CONTROLE = 0;
    QString PRM_NOME;
    QString VCP_USUGERENTE; // the supervisor who let it in outside its days
    int PRO_CODIGO = 0;     // the option product, 0 when none
};

// Where a coupon may already stand while the sale goes on.
struct EmUso
{
    QList<int> naTela;  // typed on the coupon screen
    QList<int> naVenda; // kept with the open sale
};

// Checks a typed code; false after telling the operator why ("AVISO"). `Hoje` is the day the
// promotion's period and days are judged by; `Touch` picks the authorisation dialog.
[[nodiscard]] bool ValidarCupomFidelidade(TMDCore &m, const QString &Codigo, const EmUso &Uso, const QDate &Hoje, bool Touch,
                                          CupomValidado &Cupom);
// The code is in the store's coupons.
[[nodiscard]] bool VerificaExistenciaCupom(TMDCore &m, const QString &Codigo);

} // namespace CupomPromocional
