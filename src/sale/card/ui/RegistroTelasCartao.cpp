#include "sale/card/ui/RegistroTelasCartao.h"

#include "sale/card/TmdCartao.h"
#include "sale/card/ui/TfrmTouchVlrAdicional.h"
#include "sale/finalize/ui/TfrmVlrAdicional.h"

void RegistrarTelasCartao()
{
    // The keyboard screens ("D") get the keyboard twin; the touch screens and the waiter terminal the touch one.
    TmdCartao::Telas::instancia().VlrAdicional = [](const QString &ModoVenda, QChar Tipo, Currency ValorUnitario, int &Qtde,
                                                    Currency &Total) {
        return ModoVenda == QLatin1String("D") ? TfrmVlrAdicional::ExibirForm(Tipo, ValorUnitario, Qtde, Total)
                                               : TfrmTouchVlrAdicional::ExibirForm(Tipo, ValorUnitario, Qtde, Total);
    };
}
