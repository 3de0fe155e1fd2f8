#include "sale/card/ui/RegistroTelasCartao.h"

#include "sale/card/TmdCartao.h"
#include "sale/card/ui/TfrmIdentificarSetorVenda.h"
#include "sale/card/ui/TfrmTouchMenuCartao.h"
#include "sale/card/ui/TfrmTouchPortaria.h"
#include "sale/finalize/ui/TfrmTouchVlrAdicional.h"
#include "sale/finalize/ui/TfrmVlrAdicional.h"

void RegistrarTelasCartao()
{
    TmdCartao::Telas &t = TmdCartao::Telas::instancia();
    // The keyboard screens ("D") get the keyboard twin; the touch screens and the waiter terminal the touch one.
    t.VlrAdicional = [](const QString &ModoVenda, QChar Tipo, Currency ValorUnitario, int &Qtde, Currency &Total) {
        return ModoVenda == QLatin1String("D") ? TfrmVlrAdicional::ExibirForm(Tipo, ValorUnitario, Qtde, Total)
                                               : TfrmTouchVlrAdicional::ExibirForm(Tipo, ValorUnitario, Qtde, Total);
    };
    // The entrance fee: the keyboard choice for the keyboard screens, the touch one otherwise.
    t.Portaria = [](const QString &ModoVenda, int &POR_CODIGO, Currency &POR_VALOR) {
        return ModoVenda == QLatin1String("D") ? TfrmPortaria::ExibirForm(POR_CODIGO, POR_VALOR)
                                               : TfrmTouchPortaria::ExibirForm(POR_CODIGO, POR_VALOR);
    };
    t.SetorVenda = [](int &Setor) { return TfrmIdentificarSetorVenda::ExibirForm(Setor); };
    // The additional information (and the card's area) is the shell's: the keyboard screens ask it
    // on the counter's information box.
    RegistrarMenuCartao();
}
