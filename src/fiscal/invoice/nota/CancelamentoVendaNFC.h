#pragma once
// The cancellation of a sale that issued an NFC-e or a CF-e SAT, beside its document's: what the
// sale undoes once its document is cancelled (the loyalty coupons it used, the customer-account
// payments it became, its production rows, its meal-ticket validations), and the counter's
// screen of the day's electronic sales ("Não existem vendas para cancelar." when there is none)
// with the rules of its confirmation.
#include "core/Currency.h"
#include "core/Gancho.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

class TMDCore;

namespace CancelamentoVendaNFC {

// Services of neighbouring subsystems. Unset ones are told to the operator when the store uses them.
struct Ganchos
{
    static constexpr const char *Registro = "CancelamentoVendaNFC::Ganchos";
    // Loyalty: false (after its message) when the sale's data already went to the programme.
    Gancho<bool(int VEN_CONTROLE, const QDate &CAI_DATA)> VeriVendQurmTran{Registro, "VeriVendQurmTran"};
    Gancho<void(const QDate &CAI_DATA, int VEN_CONTROLE)> CancelarVendaCupomFidelidade{Registro, "CancelarVendaCupomFidelidade"};
    Gancho<void(const QDate &CAI_DATA, int VEN_CONTROLE)> CancelarValidacaoTicket{Registro, "CancelarValidacaoTicket"};
    // Production rows of the sale (Situacao "C").
    Gancho<void(const QString &Situacao, const QDate &CAI_DATA, int Controle, const QString &Itens, bool PorPreVenda)>
        CancelarItemTRP{Registro, "CancelarItemTRP"};
    Gancho<void()> ImprimirCancelamento{Registro, "ImprimirCancelamento"};
    static Ganchos &instancia();
};

// What a cancelled sale undoes, after its state 'C' is stored: first its payments and credits
// reversed, the change vouchers it issued cancelled and its pager released, recorded as cancelled
// by `usuario` (the authorising supervisor, empty when none was asked) and committed on their own;
// when they cannot be stored the operator is told ("Não foi possível cancelar o cupom. Tente
// novamente"), nothing of them is kept and nothing else is done. Then the loyalty coupons given
// back, the account payments cancelled (committed on their own), production rows and meal-ticket
// validations cancelled. With `preVendas` (the counter's screen) the pre-sales the sale imported
// are cancelled too ('C'), and with the counter setting CFG_BALPREVENDAIMPTRP "P" the production
// rows go by pre-sale.
struct [[nodiscard]] Desfeita
{
    bool venda = false; // the sale's own changes stored; false: nothing else was done
    bool tudo = false;  // and the account payments and pre-sales too (a failure was told)
};
Desfeita DesfazerVenda(TMDCore &md, const QDate &CAI_DATA, int VEN_CONTROLE, const QString &usuario, bool preVendas = false);

// The cancellation slip of the sale (loaded into the sale model for it and closed again), when the
// settings ask for it (`pedido`).
void ImprimirComprovante(TMDCore &md, const QDate &CAI_DATA, int VEN_CONTROLE, bool pedido);

// Whether the sale is cancelled ('C') in the database.
[[nodiscard]] bool VendaCancelada(TMDCore &md, const QDate &CAI_DATA, int VEN_CONTROLE);

// One row of the counter's cancellation screen.
struct VendaNFC
{
    int NUM_CUMP = 0;
    int VEN_CONTROLE = 0;
    Currency VEN_VLRTOTAL;
    QDate CAI_DATA;
    QString VEN_SITUACAO;
    QString VNE_SERIE; // the SAT device's serial for model 59
    int VNE_NUMERO = 0;
    QString VNE_STATUS;
    int VNE_MODELODOC = 0;
    QDateTime DATAENVIO;
    QString TIPODOCUMENTO; // "S@T" or "NFC-e"
};

// The series (or SAT serial) as the list shows it: at least three digits, thousands grouped
// ("001", "900.004.019"); a text that is not a number as it is.
QString SerieNaLista(const QString &serie);

// The sales of this terminal's open cash of that type whose sale is not cancelled and whose
// document is not pending, by sale number. False when the query failed (told).
[[nodiscard]] bool Listar(TMDCore &md, int TipoVenda, QList<VendaNFC> &lista);

// The supervisor's authorisation: true with the user's name.
using Autorizador = std::function<bool(QString &usuario)>;

// "&Confirmar [ENTER]" on a row: the checks, the questions, the document's cancellation (or the
// voiding of a rejected number) and the sale's. True when the sale was cancelled; false leaves
// the screen on its list (the operator was told, or declined).
[[nodiscard]] bool Confirmar(TMDCore &md, const VendaNFC &venda, int TipoVenda, const Autorizador &autorizar);

} // namespace CancelamentoVendaNFC
