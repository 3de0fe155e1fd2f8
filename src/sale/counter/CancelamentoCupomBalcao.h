#pragma once
// Cancellation of the last counter sale of this terminal's open cash register, with its fiscal
// coupon: the checks, the supervisor authorisation and the records. Shared by the keyboard and
// touch dialogs.
#include "core/Gancho.h"
#include "core/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

struct UltimaVendaBalcao
{
    int VBA_CTRLALEAT = 0;
    int VEN_CONTROLE = 0;
    Currency VEN_VLRTOTAL;
    QString VEN_SITUACAO;
    QString VEN_COO;
};

namespace CancelamentoCupomBalcao {

// Services of neighbouring subsystems; unset ones are skipped, unless said otherwise.
struct Ganchos
{
    static constexpr const char *Registro = "CancelamentoCupomBalcao::Ganchos";
    // Loyalty: false (after its message) when the sale was already sent to the programme and may not
    // be cancelled any more; true when it may.
    Gancho<bool(int VEN_CONTROLE, const QDate &CAI_DATA)> VeriVendQurmTran{Registro, "VeriVendQurmTran"};
    Gancho<void(const QDate &CAI_DATA, int VEN_CONTROLE)> CancelarVendaCupomFidelidade{Registro, "CancelarVendaCupomFidelidade"};
    // Customer accounts; a sale charged to an account is refused while this is unset.
    Gancho<bool(const QDate &CAI_DATA, int VEN_CONTROLE, int VCL_CONTROLE)> CancelarPagtoCliente{Registro, "CancelarPagtoCliente"};
    Gancho<void(const QDate &CAI_DATA, int VEN_CONTROLE)> CancelarValidacaoTicket{Registro, "CancelarValidacaoTicket"};
    // Production rows of a sale or of a pre-sale.
    Gancho<void(const QString &Situacao, const QDate &CAI_DATA, int Controle, const QString &Itens,
                       bool PorPreVenda)>
        CancelarItemTRP{Registro, "CancelarItemTRP"};
    Gancho<void()> ImprimirCancelamento{Registro, "ImprimirCancelamento"};
    static Ganchos &instancia();
};
Ganchos &ganchos();

// The terminal's last fiscal document of the day: its COO, or its sale number.
QString UltimoCupomFiscal(bool BuscarCOO);

// How the counter screens cancel a sale already finished: not at all (after "Não está habilitada a
// função de cancelamento.", CFG_BALCANCPOSVENDA not "S"), with its electronic document (NFC-e or
// CF-e SAT) when the terminal issues one, or as the last fiscal coupon.
enum class PosVenda { Desabilitado, DocumentoEletronico, Cupom };
[[nodiscard]] PosVenda CancelamentoPosVenda();

// Finds the last counter sale and runs the opening checks; false after the message.
[[nodiscard]] bool LocalizarUltimaVenda(UltimaVendaBalcao &venda);

// Supervisor authorisation of the dialog (keyboard or touch); fills the user's name.
using Autorizador = std::function<bool(QString &USU_NOMEAut)>;

// The cancellation. True when done; false after its message, with nothing changed in the
// database (the dialog stays open).
[[nodiscard]] bool Cancelar(const UltimaVendaBalcao &venda, bool touch, const Autorizador &autorizar);

} // namespace CancelamentoCupomBalcao
