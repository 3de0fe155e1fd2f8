#pragma once
// Withdrawals and supplies on the demo store: today's day and terminal 1's opening 1 with a float of
// 100, a sale paid 80 in cash and 40 on the credit card (the drawer holds 180 in cash with the
// float), both documents fiscal.
#include "CaixaFixture.h"

#include "core/settings/Untmd.h"

class MovimentoFixture : public CaixaFixture
{
protected:
    void SetUp() override
    {
        CaixaFixture::SetUp();
        caixaAbertoHoje(Currency(100));
        md.sMOE_SIMBOLO = QStringLiteral("R$");
        venda(hoje(), 1, 1, "F");
        executar("INSERT INTO VENDAFINAL (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VFI_NUMFINA, FIN_CODIGO, VFI_VALOR) VALUES (1, :D, 1, 1, 1, 80)",
                 {{"D", hoje()}});
        executar("INSERT INTO VENDAFINAL (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VFI_NUMFINA, FIN_CODIGO, VFI_VALOR) VALUES (1, :D, 1, 2, 2, 40)",
                 {{"D", hoje()}});
        Untmd::gb_SangFisc = true;
        Untmd::gb_SuprFisc = true;
    }
    void TearDown() override
    {
        Untmd::gb_SangFisc = false;
        Untmd::gb_SuprFisc = false;
        CaixaFixture::TearDown();
    }
};
