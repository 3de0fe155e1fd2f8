// The invoice menu's "Nota Fiscal Manual": what it checks before the manual-sale screen opens.
#include "NotaTeste.h"

#include "core/TMDIdentity.h"
#include "core/settings/TMDConfigFiscal.h"
#include "fiscal/invoice/nota/AcessoVendaManual.h"
#include "fiscal/invoice/ui/TfrmMensRetoOper.h"
#include "sale/model/TMD.h"

#include <QPushButton>

// Named: the test programs are built in unity units with their neighbours.
namespace menu_nota_fiscal_teste {

// The fixture swaps the shared hook that opens the manual sale for a counter, so a test can tell
// whether the checks let the screen through without showing one.
class MenuNotaFiscalTeste : public NotaTeste
{
protected:
    void SetUp() override
    {
        NotaTeste::SetUp();
        // The cash register row of store 1, terminal 3 has to exist here, because the cases change
        // its situation with a plain UPDATE, which would silently touch nothing without it.
        executar("UPDATE OR INSERT INTO CAIXA (LOJ_CODIGO, PDV_CODIGO, CAI_DATA, CAI_ABERTURA, CAI_SITUACAO) VALUES (1, 3, :D, 1, 'A') "
                 "MATCHING (LOJ_CODIGO, PDV_CODIGO, CAI_DATA, CAI_ABERTURA)",
                 {{"D", md->dCAI_DATA}});
        // The hook outlives the test and its replacement captures this fixture, so the previous
        // one is kept for TearDown; left in place, it would later count into a destroyed object.
        anterior = MenuNotaFiscal::Ganchos::instancia().abrirVendaManual;
        MenuNotaFiscal::Ganchos::instancia().abrirVendaManual = [this] { ++aberturas; };
        md->gr_VersSistPAF = 5.2; // the fiscal printer is not asked below 5.3
    }
    void TearDown() override
    {
        MenuNotaFiscal::Ganchos::instancia().abrirVendaManual = anterior;
        NotaTeste::TearDown();
    }
    int aberturas = 0;
    std::function<void()> anterior;
};

TEST_F(MenuNotaFiscalTeste, TheManualSaleOpensOnlyPastTheMicroterminalTheCashAndTheSaleTypeCodes)
{
    const QString semCodigo = QStringLiteral("Não está definido o código do tipo de NF. Manual ");
    struct Caso
    {
        const char *nome;
        int mttipo;
        const char *situacaoCaixa;
        int codigoDelivery; // one of the four head-office codes of the manual sale
        const char *tipoVendaAbertura, *trpPdv;
        QString aviso; // empty: none, and the screen opens
    };
    // Each refused case breaks a single condition and leaves the others satisfied, so its notice
    // can come from one check only. The three cases without a code differ just in the two
    // settings, which decide where the operator is sent.
    const Caso casos[] = {
        {"a WillBor microterminal", 1, "A", 7, "N", "N",
         QStringLiteral("Não é possível acessar esse módulo, pois esse terminal está habilitado com Microterminal WillBor.")},
        {"another microterminal model", 2, "A", 7, "N", "N", {}},
        {"the cash register closed", 0, "F", 7, "N", "N", QStringLiteral("O caixa não está aberto.")},
        {"no code, by opening and by terminal", 0, "A", 0, "S", "S", semCodigo + QStringLiteral("na aba Configurações Gerais > Códigos Tipo de Venda.")},
        {"no code, by opening", 0, "A", 0, "S", "N", semCodigo + QStringLiteral("no cadastro de PDV.")},
        {"no code, by the settings", 0, "A", 0, "N", "N", semCodigo + QStringLiteral("para a abertura 1.")},
        {"everything in place", 0, "A", 7, "N", "N", {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The rows, settings and fields carry over between turns, so each case writes all of them
        // again; otherwise the "F" of the closed register would still refuse the cases after it.
        executar("UPDATE CADPDV SET PDV_MTTIPO = :T WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = 3", {{"T", c.mttipo}});
        executar("UPDATE CAIXA SET CAI_SITUACAO = :S WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = 3", {{"S", QString::fromLatin1(c.situacaoCaixa)}});
        definirConfig("CFG_TIPOVENDAABERTURA", QString::fromLatin1(c.tipoVendaAbertura));
        definirConfig("CFG_TRPPDV", QString::fromLatin1(c.trpPdv));
        // Three codes stay at 5 and only the delivery one varies: 5, 5, 5, 0 must be refused, so a
        // single missing code is enough.
        md->gi_CodiVendSiteBalcManu = md->gi_CodiVendSiteMesaManu = md->gi_CodiVendSiteCartManu = 5;
        md->gi_CodiVendSiteDeliManu = c.codigoDelivery;
        md->bREPLICADOR = false;
        if (!c.aviso.isEmpty())
            prompter->esperarMensagem(c.aviso);
        aberturas = 0;
        QPushButton botao;
        MenuNotaFiscal::AbrirVendaManual(*md, &botao);
        prompter->verificarPendentes();
        // Exactly one opening is required, so a screen opened twice fails as well.
        EXPECT_EQ(aberturas, c.aviso.isEmpty() ? 1 : 0);
        EXPECT_TRUE(botao.isEnabled()) << "enabled again afterwards";
        EXPECT_TRUE(md->conectado()) << "the menu's connection stays";
    }
}

// From legal version 5.3 the fiscal printer is validated (under its notice) before the screen: a
// printer not registered on this terminal keeps it closed.
TEST_F(MenuNotaFiscalTeste, FromVersion53AFiscalPrinterNotRegisteredKeepsTheManualSaleClosed)
{
    // All four codes are filled so that the sale type check passes and the printer is left as the
    // reason for the refusal.
    md->gi_CodiVendSiteBalcManu = md->gi_CodiVendSiteMesaManu = md->gi_CodiVendSiteCartManu = md->gi_CodiVendSiteDeliManu = 5;
    md->gr_VersSistPAF = 5.3;
    prompter->esperarMensagem(QStringLiteral("Validando ECF, aguarde..."));
    prompter->esperarMensagemContendo(QStringLiteral("ECF não registrado"));
    QPushButton botao;
    MenuNotaFiscal::AbrirVendaManual(*md, &botao);
    prompter->verificarPendentes();
    EXPECT_EQ(aberturas, 0);
    // Only the version changes between the two calls, so the count going from 0 to 1 ties the
    // refusal to the printer check.
    md->gr_VersSistPAF = 5.2;
    MenuNotaFiscal::AbrirVendaManual(*md, &botao);
    EXPECT_EQ(aberturas, 1) << "below 5.3 the printer is not asked";
}

} // namespace menu_nota_fiscal_teste
