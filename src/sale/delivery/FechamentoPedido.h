#pragma once
// The rules of the order settling screen: the order's totals and payments, the total paid and its
// difference from the total due, the split of a surplus between change and tip, the checks before
// the settling and the settling itself. The keyboard screen (ui/TfrmFecharPedido) only shows them.
#include "core/Currency.h"

#include <QDate>
#include <QString>
#include <vector>

class FechamentoPedido
{
public:
    struct Pagamento
    {
        int VFI_NUMFINA = 0;
        int VFI_NUMFINA_ANT = 0;
        int FIN_CODIGO = 0;
        QString FIN_NOME;
        Currency VFI_VALOR;
    };

    // UsaCds: the order is the one loaded in the sale record set and the caller settles it; otherwise
    // it is read from the database and the screen settles it itself (component 6).
    FechamentoPedido(bool PermitirAlteracaoFinalizadores, bool UsaCds, int VenControle, const QDate &DataVenda);

    // Reads the totals (and, without UsaCds, the payments); false when the order is not there.
    [[nodiscard]] bool Carregar();

    Currency VEN_VLRTOTAL, VEN_TROCO, VEN_VLRCVALE, VEN_GORJETA, VDE_VLRTXENTR, VEN_VLRTRANSFCTACL;
    int APP_CODIGO = 0;
    std::vector<Pagamento> Pagamentos;
    Currency Troco, Gorjeta; // as being edited

    Currency TotalPagoResumo() const { return VEN_VLRTOTAL + VEN_TROCO + VEN_VLRCVALE + VEN_GORJETA; }
    Currency TotalLiquido() const { return TotalPagoResumo() - VDE_VLRTXENTR; }
    // The payments (rounded to cents) plus what went to the customer's account.
    Currency TotalPago() const;
    Currency Diferenca() const; // total paid less the order's total
    // "&Alterar Valores" enabled, and shown.
    bool PodeAlterarValores() const;
    static bool ValoresVisiveis(double VersaoPAF);

    // Leaving the change or the tip edit: the other takes the rest of the surplus; false (told,
    // the edited value back to 0) when it is more than the surplus.
    bool DefinirTroco(Currency valor);
    bool DefinirGorjeta(Currency valor);
    // "&Alterar Valores": refused (told) when a payment method of the order issues change vouchers.
    [[nodiscard]] bool PermitirAlterarValores();
    // The values panel's "Confirmar": the new change and tip stored where the order is.
    [[nodiscard]] bool GravarValores();
    // "&Sim": the two checks (told); true when the order may be settled.
    [[nodiscard]] bool ValidarFechamento() const;
    // The whole settling of a screen that settles by itself: the order settled and committed, its
    // status file sent to the call centre of the file layout when the store asks.
    enum class Fechamento
    {
        Falhou,  // nothing stored (told)
        Fechado, // settled
        Status,  // settled; the order came from the call centre or the platform, whose status reply
                 // the operator picks next (the status dialog's sender, for VDE_PREPEDIDO)
    };
    [[nodiscard]] Fechamento Fechar();
    QString VDE_PREPEDIDO; // the outside order number, read by Fechar
    // "&Não": what is pending dropped.
    void Desistir();

    // An order list's settling of one order (the online-order monitor, the call-centre console):
    // the order loaded by its number, its VENDADELIVERYAUX row locked on the record-lock component
    // so that no other terminal settles it at the same time ("Registro bloqueado." when one holds
    // it), then whether its sale has a fiscal coupon and its fee was changed by hand (into the
    // delivery module) read. False when the order is not there or is held, components 6 and 5
    // rolled back. The settling screen ends the lock when it settles or is given up; LiberarPedido
    // ends it on any other way out.
    struct PedidoTravado
    {
        QDate CAI_DATA;
        int VEN_CONTROLE = 0;
        bool Cupom = false; // VEN_CF "S": the payments cannot be changed
    };
    [[nodiscard]] static bool TravarPedido(int VDE_NUMPEDIDO, PedidoTravado &Pedido);
    static void LiberarPedido();

    bool UsaCds() const { return m_usaCds; }
    int VenControle() const { return m_venControle; }
    QDate DataVenda() const { return m_dataVenda; }

private:
    bool repartir(Currency valor, Currency &editado, Currency &outro, const QString &recusa);
    bool m_permitir, m_usaCds;
    int m_venControle;
    QDate m_dataVenda;
};
