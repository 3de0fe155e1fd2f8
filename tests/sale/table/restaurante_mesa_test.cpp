// Tables on a restaurant fiscal printer: the printer keeps the table's items in its table memory
// as they are launched; cancellations take them off there, the table's check is the printer's and
// its coupon takes the items from the printer. The printer and the stored sale never part.
#include "MesaTeste.h"

#include "core/db/TMDDatabase.h"
#include "core/journal/TMDJournal.h"
#include "core/settings/Untmd.h"
#include "fiscal/ecf/TMDFiscal.h"
#include "fiscal/ecf/Untecf.h"
#include "sale/composition/ExclusaoItem.h"
#include "sale/model/TMD.h"
#include "sale/table/FechamentoParcialMesa.h"
#include "sale/table/TmdMesa.h"

#include <QFile>
#include <QFileInfo>

namespace {

class RestauranteMesaTeste : public MesaTeste
{
protected:
    void SetUp() override
    {
        MesaTeste::SetUp();
        if (HasFatalFailure())
            return;
        fiscal(true);
        // the library's answer folder, where it writes a table's items when asked
        QFile ini(pasta.filePath(QStringLiteral("BemaFI32.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Sistema]\r\nPath=%1\r\n").arg(pasta.path()).toUtf8());
        ini.close();
        md->iECF = 4; // the same simulated Bematech, as its restaurant model
        Untmd::gb_VendMesaFisc = true;
        mesa->bSistemaECF = true;
        prompter->permitirMensagem(QStringLiteral("Aguarde, processando..."));
    }
    void TearDown() override
    {
        Untmd::gb_VendMesaFisc = false;
        MesaTeste::TearDown();
    }

    // The product codes the printer holds on the table, in order.
    QStringList naImpressora(int numero)
    {
        QList<Untecf::ItemMesaFiscal> itens;
        EXPECT_TRUE(Untecf::ItensMesaFiscal(4, QString::number(numero), itens));
        QStringList codigos;
        for (const Untecf::ItemMesaFiscal &i : itens)
            codigos << i.Codigo;
        return codigos;
    }
    // The product codes of the table's stored items still live, by launch number.
    QStringList guardados()
    {
        QStringList codigos;
        const int n = int(ler("SELECT COUNT(*) FROM VENDAITEM WHERE VIT_CANCELADO <> 'S'").asInteger());
        for (int k = 0; k < n; ++k)
            codigos << ler(QStringLiteral("SELECT PRO_CODIGO FROM VENDAITEM WHERE VIT_CANCELADO <> 'S' ORDER BY VIT_NUMLANCTO "
                                          "OFFSET %1 ROWS FETCH NEXT 1 ROWS ONLY")
                               .arg(k))
                           .asString();
        return codigos;
    }
    bool intencaoPendente() const
    {
        return QFileInfo::exists(QFileInfo(MDJournal(*md).ArquivoControleOperacao()).absoluteDir().filePath(
            QStringLiteral("ControleOperacaoMesa.TXT")));
    }
};

TEST_F(RestauranteMesaTeste, LaunchedItemsWaitOnThePrinterTableAndLeaveItWithTheirCancellationAndTheCoupon)
{
    ASSERT_EQ(mesa->EntrarMesa(1, QStringLiteral("D")), TmdMesa::Entrada::Aberta);
    for (const char *codigo : {"1", "2", "1"})
        ASSERT_TRUE(lancar(QString::fromLatin1(codigo))) << prompter->textos().join('|').toStdString();
    // each item is stored as the printer takes it, before the table is left
    EXPECT_EQ(naImpressora(1), (QStringList{"1", "2", "1"}));
    EXPECT_EQ(guardados(), (QStringList{"1", "2", "1"}));
    EXPECT_FALSE(intencaoPendente());
    EXPECT_FALSE(Untecf::CupomFiscalAberto(4)) << "the table's items are no coupon yet";

    prompter->responder(true);
    ExclusaoItem exclusao(true);
    ASSERT_TRUE(exclusao.ExcluirItem(2)) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(naImpressora(1), (QStringList{"1", "1"}));
    EXPECT_EQ(guardados(), (QStringList{"1", "1"}));

    bool sair = false;
    ASSERT_TRUE(mesa->FechatoParcial(QStringLiteral("D"), sair)) << prompter->textos().join('|').toStdString();
    EXPECT_TRUE(bobina().contains(QStringLiteral("CONFERENCIA DE MESA - MESA 1"))) << bobina().toStdString();
    EXPECT_EQ(ler("SELECT VEN_SITUACAO FROM VENDA").asString(), QStringLiteral("P"));

    // the payment's coupon takes the table's items from the printer, and the service charge the
    // closing turned into an item of its product (here product 2) goes on it besides
    definirConfig(QStringLiteral("CFG_MESTIPOTXSERVICO"), QStringLiteral("P"));
    definirConfig(QStringLiteral("CFG_MESPROCODTXSERVICO"), QStringLiteral("2"));
    ASSERT_EQ(mesa->EntrarMesa(1, QStringLiteral("D")), TmdMesa::Entrada::AguardandoPagamento);
    ASSERT_TRUE(md->InserirVendaItem({.CAI_DATA = mesa->dDataVenda, .VEN_CONTROLE = mesa->iVEN_CONTROLE, .VIT_NUMLANCTO = 10,
                                      .VIT_NUMLANCTOF = 10, .VIT_HORA = QTime::currentTime(), .PRO_CODIGO = 2, .PNI_NIVEL = 1,
                                      .PRO_DESCRICAO = QStringLiteral("SERVICO"), .PRO_UNIDADE = QStringLiteral("UN"),
                                      .VIT_VLRUNIT = Currency::fromString(QStringLiteral("1.25")),
                                      .VIT_VLRPO = Currency::fromString(QStringLiteral("1.25")), .VIT_QTDE = Currency(1)}));
    ASSERT_TRUE(TMDFiscal::ImprimirCupomFiscal(3, false, false, false)) << prompter->textos().join('|').toStdString();
    Currency subtotal;
    ASSERT_TRUE(Untecf::SubTotalCupomFiscal(4, subtotal));
    EXPECT_EQ(subtotal, ler("SELECT SUM(VIT_VLRUNIT * VIT_QTDE) FROM VENDAITEM WHERE VIT_CANCELADO <> 'S'").asCurrency()
                            + Currency::fromString(QStringLiteral("1.25")));
    EXPECT_TRUE(naImpressora(1).isEmpty());
    EXPECT_FALSE(md->ExisteControleOperacao()) << "the charge's registration cleared its intent";
}

TEST_F(RestauranteMesaTeste, ATableCancelledIsCancelledItemByItemOnThePrinter)
{
    ASSERT_EQ(mesa->EntrarMesa(1, QStringLiteral("D")), TmdMesa::Entrada::Aberta);
    ASSERT_TRUE(lancar(QStringLiteral("1")));
    ASSERT_TRUE(lancar(QStringLiteral("2")));
    prompter->responder(true, QStringLiteral("Deseja cancelar a mesa 1?"));
    QStringList cupom;
    ASSERT_TRUE(mesa->CancelarMesa(QStringLiteral("D"), &cupom)) << prompter->textos().join('|').toStdString();
    // The keyboard receipt: a line per item cancelled on the printer, then the table's cancellation.
    ASSERT_GE(cupom.size(), 3);
    EXPECT_EQ(cupom.at(0), QStringLiteral("*** ITEM   1 EXCLUÍDO  R$     5,50-"));
    EXPECT_TRUE(cupom.at(1).startsWith(QStringLiteral("*** ITEM   2 EXCLUÍDO  R$"))) << cupom.at(1).toStdString();
    EXPECT_TRUE(cupom.join('|').contains(QStringLiteral("CANCELAMENTO DE MESA")));
    EXPECT_TRUE(naImpressora(1).isEmpty());
    EXPECT_TRUE(guardados().isEmpty());
    EXPECT_EQ(ler("SELECT VEN_SITUACAO FROM VENDA").asString(), QStringLiteral("C"));
    EXPECT_EQ(ler("SELECT COUNT(*) FROM CANCVENDAITEM").asInteger(), 2);
    EXPECT_FALSE(Untecf::CupomFiscalAberto(4)) << "the table's empty coupon was opened and cancelled";
}

// With another sale's coupon open on the printer, the cancelled table's zero check and its own
// coupon are both refused; no cancellation follows, since it would cancel that other coupon.
TEST_F(RestauranteMesaTeste, ACancelledTableWhoseCouponWasNotOpenedSendsNoCancellation)
{
    ASSERT_EQ(mesa->EntrarMesa(1, QStringLiteral("D")), TmdMesa::Entrada::Aberta);
    ASSERT_TRUE(lancar(QStringLiteral("1")));
    ASSERT_TRUE(Untecf::AbrirCupom(4, QString(), QString(), QString(), QString())) << prompter->textos().join('|').toStdString();
    ASSERT_TRUE(Untecf::CupomFiscalAberto(4));
    prompter->responder(true, QStringLiteral("Deseja cancelar a mesa 1?"));
    prompter->esperarMensagemContendo(QStringLiteral("Cupom aberto.")); // the zero check
    prompter->esperarMensagemContendo(QStringLiteral("Cupom aberto.")); // the table's coupon
    ASSERT_TRUE(mesa->CancelarMesa(QStringLiteral("D"))) << prompter->textos().join('|').toStdString();
    EXPECT_TRUE(prompter->semRespostasPendentes());
    EXPECT_TRUE(Untecf::CupomFiscalAberto(4)) << "the other sale's coupon is left as it was";
    EXPECT_TRUE(naImpressora(1).isEmpty());
    EXPECT_EQ(ler("SELECT VEN_SITUACAO FROM VENDA").asString(), QStringLiteral("C"));
}

TEST_F(RestauranteMesaTeste, AnItemThePrinterRefusesIsNeitherStoredNorLeftOnTheTable)
{
    executar("UPDATE RCADPRODUTO SET PRO_ALIQUOTA = 25 WHERE PRO_CODIGO = 2"); // a rate the printer has not
    prompter->esperarMensagemContendo(QStringLiteral("RETORNO DA IMPRESSORA FISCAL"));
    ASSERT_EQ(mesa->EntrarMesa(1, QStringLiteral("D")), TmdMesa::Entrada::Aberta);
    EXPECT_FALSE(lancar(QStringLiteral("2")));
    EXPECT_TRUE(naImpressora(1).isEmpty());
    EXPECT_TRUE(guardados().isEmpty());
    EXPECT_FALSE(intencaoPendente());
    // the new table, stored before its first item went to the printer, goes when it is left empty
    ASSERT_TRUE(mesa->SairMesa());
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDA").asInteger(), 0);
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAMESA").asInteger(), 0);

    ASSERT_EQ(mesa->EntrarMesa(1, QStringLiteral("D")), TmdMesa::Entrada::Aberta);
    ASSERT_TRUE(lancar(QStringLiteral("1")));
    prompter->esperarMensagemContendo(QStringLiteral("Alíquota não programada"));
    EXPECT_FALSE(lancar(QStringLiteral("2")));
    EXPECT_EQ(naImpressora(1), QStringList{"1"});
    EXPECT_EQ(guardados(), QStringList{"1"});
}

} // namespace

namespace {

// The printer moves whole tables only: the table transfer moves its items on the printer too, while
// moving some items or closing part of the table, which the printer's table cannot follow, is
// refused with nothing moved.
TEST_F(RestauranteMesaTeste, AWholeTableMovesOnThePrinterWhileSomeOfItsItemsCannot)
{
    ASSERT_EQ(mesa->EntrarMesa(1, QStringLiteral("D")), TmdMesa::Entrada::Aberta);
    ASSERT_TRUE(lancar(QStringLiteral("1")));
    ASSERT_TRUE(lancar(QStringLiteral("2")));
    const int venda = mesa->iVEN_CONTROLE;

    prompter->esperarMensagemContendo(QStringLiteral("Transfira a mesa inteira."));
    bool sair = false;
    EXPECT_FALSE(mesa->TransferirItens(QStringLiteral("2"), 1, 2, venda, sair));
    prompter->esperarMensagemContendo(QStringLiteral("O fechamento parcial da mesa não é possível"));
    FechamentoParcialMesa parcial;
    EXPECT_FALSE(parcial.Abrir(false, mesa->dDataVenda, venda, 1));
    EXPECT_EQ(naImpressora(1), (QStringList{"1", "2"}));

    ASSERT_TRUE(mesa->TransferirMesa(1, 2, venda, mesa->iVME_CONTROLE)) << prompter->textos().join('|').toStdString();
    EXPECT_TRUE(naImpressora(1).isEmpty());
    EXPECT_EQ(naImpressora(2), (QStringList{"1", "2"}));
    EXPECT_EQ(ler("SELECT MES_CODIGO FROM VENDAMESA").asInteger(), 2);
    EXPECT_FALSE(intencaoPendente());
}

} // namespace

namespace {

// The table check's extra text: the additions and the amount to pay on printer model 5 when
// there are additions, the discount on its own line when there is one; nothing otherwise.
TEST_F(RestauranteMesaTeste, TextoDaConferenciaSoNoModeloCincoComAcrescimo)
{
    md->sMOE_SIMBOLO = QStringLiteral("R$");
    const auto conferencia = [](const char *bruto, const char *servico, const char *couvert, const char *estaciona,
                                const char *desconto) {
        TmdMesa::Conferencia c;
        c.Bruto = Currency::fromString(QString::fromLatin1(bruto));
        c.Servico = Currency::fromString(QString::fromLatin1(servico));
        c.TotCouvert = Currency::fromString(QString::fromLatin1(couvert));
        c.TotEstaciona = Currency::fromString(QString::fromLatin1(estaciona));
        c.Desconto = Currency::fromString(QString::fromLatin1(desconto));
        return c;
    };
    struct Caso
    {
        int modelo;
        TmdMesa::Conferencia c;
        QString texto;
    };
    const Caso casos[] = {
        {5, conferencia("1234.5", "123.45", "10", "5", "0"),
         QStringLiteral("ACRESCIMO:  R$ 138,45  TOT.PAGAR:  R$ 1.372,95  .")},
        {5, conferencia("100", "10", "0", "0", "7.5"),
         QStringLiteral("ACRESCIMO:  R$ 10,00  TOT.PAGAR:  R$ 110,00  .\nDESCONTO.:  R$ 7,50  .")},
        {5, conferencia("100", "0", "0", "0", "7.5"), QString()}, // no additions
        {4, conferencia("100", "10", "0", "0", "7.5"), QString()}, // another model
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.texto.toStdString());
        EXPECT_EQ(TmdMesa::TextoConferenciaFiscal(k.modelo, k.c), k.texto);
    }
}

} // namespace
