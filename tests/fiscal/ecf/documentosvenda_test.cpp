// The documents the sale modes print on the fiscal printer beside their coupons: the credit
// voucher, the cancellation slip and the table or tab-card conference.
#include "VendaFiscalTeste.h"

#include "fiscal/ecf/TMDFiscal.h"
#include "fiscal/ecf/Untfuncoes_contravale.h"

using namespace Untecf;

class DocumentosVendaTeste : public VendaFiscalTeste
{
protected:
    void SetUp() override
    {
        VendaFiscalTeste::SetUp();
        md->sLOJ_RAZAOSOCIAL = QStringLiteral("RESTAURANTE EXEMPLO LTDA");
        md->sLOJ_CNPJ = QStringLiteral("12.345.678/0001-90");
        md->sLOJ_ENDERECO = QStringLiteral("AVENIDA DOS BANDEIRANTES DO NORTE, 1234");
        md->sLOJ_COMPL = QStringLiteral("LOJA 5 - PISO SUPERIOR");
        md->sLOJ_CIDADE = QStringLiteral("SAO PAULO");
        md->sLOJ_UF = QStringLiteral("SP");
        md->sLOJ_FONE = QStringLiteral("(11) 5555-1234");
        md->sFUN_NOME = QStringLiteral("MARIA");
    }

    void config(const QString &chave, const QString &valor)
    {
        executar("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, :K, :V) "
                 "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)",
                 {{"K", chave}, {"V", valor}});
        ASSERT_TRUE(md->CarregarConfigGeral());
    }

    // A counter sale closed on the printer with a card payment, its coupon's identity on the sale.
    void vendaPagaComCartao()
    {
        venda(1, {{10, "1", "19.00"}});
        ASSERT_TRUE(TMDFiscal::ImprimirCupomFiscal(1, false, true, false)) << prompter->textos().join('|').toStdString();
        tFinalizadores cartao;
        cartao.ECF_DESCRICAO = QStringLiteral("Cartao");
        cartao.Valor = Currency(19);
        const ClientDataSet &v = md->cdsVenda;
        ASSERT_TRUE(FinalizarCupom({.Modelo = 2, .NumSerie = v.FieldByName(QStringLiteral("VEN_NUMSERIE")).asString(),
                                    .COO = v.FieldByName(QStringLiteral("VEN_COO")).asString(),
                                    .CCF = v.FieldByName(QStringLiteral("VEN_CCF")).asString(),
                                    .Finalizadores = {cartao}, .VlrBruto = Currency(19)}))
            << logECF().toStdString();
    }

    int cer(const QString &relatorio)
    {
        QString c;
        EXPECT_TRUE(NumeroCER(2, relatorio, c));
        return c.trimmed().toInt();
    }
};

TEST_F(DocumentosVendaTeste, TheVoucherTextStartsAtTheStoreWithoutHeadingAndCutsTheAddress)
{
    venda(1, {{10, "1", "5.00"}});
    const QStringList l = Untfuncoes::TextoContraValeFiscal(42, QDateTime(QDate(2026, 5, 14), QTime(13, 7, 30)), Currency(12));
    ASSERT_EQ(l.size(), 15);
    EXPECT_EQ(l[0], "RESTAURANTE EXEMPLO LTDA");
    EXPECT_EQ(l[2].size(), 48);
    EXPECT_TRUE(l[2].startsWith(QStringLiteral("AVENIDA DOS BANDEIRANTES DO NORTE, 1234 LOJA 5")));
    EXPECT_EQ(l[4], "(11) 5555-1234");
    EXPECT_EQ(l[6], QString(18, QLatin1Char(' ')) + QStringLiteral("CONTRA-VALE"));
    EXPECT_TRUE(l[7].startsWith(QStringLiteral("PDV:03 DATA: "))) << l[7].toStdString();
    EXPECT_TRUE(l[7].endsWith(QStringLiteral(" ABER: 1         H: 13:07"))) << l[7].toStdString();
    EXPECT_EQ(l[8], "Numero: 42");
    EXPECT_EQ(l[10], "Valor.: R$ 12,00");
    EXPECT_EQ(l.last(), "assinatura/carimbo");

    config(QStringLiteral("CFG_M1CABCVALE"), QStringLiteral("VALE TROCA"));
    const QStringList c = Untfuncoes::TextoContraValeFiscal(42, QDateTime::currentDateTime(), Currency(12));
    ASSERT_EQ(c.size(), 17);
    EXPECT_EQ(c[0], QString(19, QLatin1Char(' ')) + QStringLiteral("VALE TROCA"));
    EXPECT_EQ(c[1], QString(48, QLatin1Char('-')));
}

TEST_F(DocumentosVendaTeste, AVoucherIsPrintedBoundToTheSalesCouponOrAsAManagementReport)
{
    vendaPagaComCartao();
    ASSERT_FALSE(HasFatalFailure());
    QString gnf0;
    ASSERT_TRUE(NumeroGNF(2, gnf0));

    ASSERT_TRUE(Untfuncoes::ImprimirContraValeFiscal(42, QDateTime::currentDateTime(), Currency(3), QStringLiteral("Cartao"),
                                                     QStringLiteral("19.00"), 0))
        << prompter->textos().join('|').toStdString() << logECF().toStdString();
    QString gnf1;
    ASSERT_TRUE(NumeroGNF(2, gnf1));
    EXPECT_EQ(gnf1.trimmed().toInt(), gnf0.trimmed().toInt() + 1);
    EXPECT_FALSE(ComprovanteNFNaoVinculadoAberto(2));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ECFR06 WHERE R06_DENOMINACAO = 'CC' AND R06_STATUS = 'F'"), 1);

    const int cerAntes = cer(QStringLiteral("CONTRA-VALE"));
    ASSERT_TRUE(Untfuncoes::ImprimirContraValeFiscal(43, QDateTime::currentDateTime(), Currency(3), {}, {}, 1))
        << prompter->textos().join('|').toStdString() << logECF().toStdString();
    EXPECT_GT(cer(QStringLiteral("CONTRA-VALE")), cerAntes);
    const QString rolo = bobina();
    EXPECT_TRUE(rolo.contains(QStringLiteral("Numero: 42")));
    EXPECT_TRUE(rolo.contains(QStringLiteral("Numero: 43")));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ECFR06 WHERE R06_DENOMINACAO = 'RG' AND R06_STATUS = 'F'"), 1);
}

TEST_F(DocumentosVendaTeste, AVoucherOfAnotherKindOrWithoutNumberPrintsNothing)
{
    vendaPagaComCartao();
    ASSERT_FALSE(HasFatalFailure());
    QString coo0;
    ASSERT_TRUE(NumeroCupom(2, coo0));
    struct Caso { int numero; int tipo; };
    for (const Caso c : {Caso{42, 2}, Caso{42, -1}, Caso{0, 0}, Caso{0, 1}})
        EXPECT_FALSE(Untfuncoes::ImprimirContraValeFiscal(c.numero, QDateTime::currentDateTime(), Currency(3),
                                                          QStringLiteral("Cartao"), QStringLiteral("19.00"), c.tipo))
            << c.numero << " " << c.tipo;
    QString coo1;
    ASSERT_TRUE(NumeroCupom(2, coo1));
    EXPECT_EQ(coo1, coo0);
}

TEST_F(DocumentosVendaTeste, AVoucherReportThatCannotOpenIsRefusedWhenTheOperatorLeavesThePrinterLocked)
{
    // a coupon left open keeps the report from opening
    ASSERT_TRUE(AbrirCupom(2, QString(), QStringLiteral("0"), QString(), QString()));
    prompter->permitirMensagem(QStringLiteral("Aguarde, processando..."));
    prompter->esperarMensagemContendo(QStringLiteral("RETORNO DA IMPRESSORA FISCAL"));
    prompter->responder(false, QStringLiteral("Destrava Cupom?"));
    EXPECT_FALSE(Untfuncoes::ImprimirContraValeFiscal(43, QDateTime::currentDateTime(), Currency(3), {}, {}, 1));
    EXPECT_TRUE(CupomFiscalAberto(2));
}

TEST_F(DocumentosVendaTeste, TheCancellationSlipIsPrintedOnlyForACancelledSale)
{
    const int v = venda(3, {{10, "1", "5.00"}});
    executar("UPDATE VENDA SET VEN_SITUACAO = 'F', VEN_VLRTOTAL = 1234.5 WHERE VEN_CONTROLE = :V", {{"V", v}});
    md->AbrirVenda(md->dCAI_DATA, v);
    QString coo0;
    ASSERT_TRUE(NumeroCupom(2, coo0));
    EXPECT_FALSE(Untfuncoes::ImprimirCancelamentoFiscal(QStringLiteral("CANCELAMENTO")));
    QString coo1;
    ASSERT_TRUE(NumeroCupom(2, coo1));
    EXPECT_EQ(coo1, coo0);

    executar("UPDATE VENDA SET VEN_SITUACAO = 'C' WHERE VEN_CONTROLE = :V", {{"V", v}});
    md->AbrirVenda(md->dCAI_DATA, v);
    ASSERT_TRUE(Untfuncoes::ImprimirCancelamentoFiscal(QStringLiteral("CANCELAMENTO")))
        << prompter->textos().join('|').toStdString() << logECF().toStdString();
    const QString rolo = bobina();
    for (const char *t : {"CANCELAMENTO MESA", "PDV: 03 ABER: 1 OPE: MARIA", "  12 CT:      5", "VALOR TOTAL: 1234,50",
                          "Assinatura Gerente"})
        EXPECT_TRUE(rolo.contains(QString::fromUtf8(t))) << t << "\n" << rolo.toStdString();
}

TEST_F(DocumentosVendaTeste, ATableConferenceIsPrintedAsAManagementReportAndGivesItsNumbers)
{
    const int v = venda(3, {{10, "2", "25.00"}, {20, "1", "50.00"}});
    executar("UPDATE VENDA SET VEN_VLRBRUTO = 100 WHERE VEN_CONTROLE = :V", {{"V", v}});
    executar("UPDATE VENDAMESA SET VME_VLRTXSERV = 10 WHERE VEN_CONTROLE = :V", {{"V", v}});
    config(QStringLiteral("CFG_MESTAXASERVICO"), QStringLiteral("10"));
    config(QStringLiteral("CFG_MENSRODAVENDMESA2"), QStringLiteral("VOLTE SEMPRE"));
    md->AbrirVenda(md->dCAI_DATA, v);

    const QStringList l = Untfuncoes::TextoConferenciaFiscal(2, false);
    const QString texto = l.join('\n');
    const QString espacos(13, QLatin1Char(' '));
    EXPECT_TRUE(l.contains(espacos + QStringLiteral("SUBTOTAL                     100,00"))) << texto.toStdString();
    EXPECT_TRUE(l.contains(espacos + QStringLiteral("(+) TX. DE SERVICO 10 %       10,00"))) << texto.toStdString();
    EXPECT_TRUE(l.contains(QString(38, QLatin1Char(' ')) + QString(10, QLatin1Char('-')))) << texto.toStdString();
    EXPECT_TRUE(l.contains(espacos + QStringLiteral("TOTAL A PAGAR                110,00"))) << texto.toStdString();
    EXPECT_TRUE(l.contains(QStringLiteral(" 2 PESSOAS - VLR. IND.  R$   55,00"))) << texto.toStdString();
    // one dashed line before the footer message that is there
    const int msg = int(l.indexOf(QStringLiteral("VOLTE SEMPRE").leftJustified(48)));
    ASSERT_GT(msg, 0) << texto.toStdString();
    EXPECT_EQ(l[msg - 1], QString(48, QLatin1Char('-')));
    EXPECT_TRUE(texto.contains(QStringLiteral("  12 CT:      5"))) << texto.toStdString();

    QString coo, cerLido, numero;
    ASSERT_TRUE(Untfuncoes::ImprimirCupomFiscal(2, coo, cerLido, numero, QStringLiteral("CONFERENCIA"), false, QStringLiteral("CM")))
        << prompter->textos().join('|').toStdString() << logECF().toStdString();
    EXPECT_GT(coo.trimmed().toInt(), 0);
    EXPECT_FALSE(numero.trimmed().isEmpty());
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ECFR06 WHERE R06_COO = :C AND R06_DENOMINACAO = 'CM'", {{"C", coo}}), 1);
    EXPECT_TRUE(bobina().contains(QStringLiteral("CONFERENCIA DE MESA")));
    EXPECT_FALSE(ComprovanteNFNaoVinculadoAberto(2));
}

TEST_F(DocumentosVendaTeste, ATableWithoutAdditionsShowsNoSubtotalAndNoDashesAboveTheTotal)
{
    const int v = venda(3, {{10, "1", "30.00"}});
    executar("UPDATE VENDA SET VEN_VLRBRUTO = 30 WHERE VEN_CONTROLE = :V", {{"V", v}});
    config(QStringLiteral("CFG_MESAREA"), QStringLiteral("s"));
    config(QStringLiteral("CFG_MESAREAEXPANDIDA"), QStringLiteral("N"));
    executar("UPDATE VENDAMESA SET VME_AREA = 'TERRACO' WHERE VEN_CONTROLE = :V", {{"V", v}});
    md->AbrirVenda(md->dCAI_DATA, v);

    const QStringList l = Untfuncoes::TextoConferenciaFiscal(1, false);
    const QString texto = l.join('\n');
    EXPECT_FALSE(texto.contains(QStringLiteral("SUBTOTAL"))) << texto.toStdString();
    const int total = int(l.indexOf(QString(13, QLatin1Char(' ')) + QStringLiteral("TOTAL A PAGAR                 30,00")));
    ASSERT_GT(total, 0) << texto.toStdString();
    EXPECT_EQ(l[total - 1], QString(48, QLatin1Char('-'))); // the item block's line, no short one
    EXPECT_FALSE(texto.contains(QStringLiteral("PESSOAS")));
    EXPECT_TRUE(texto.contains(QStringLiteral(" 12-TE CT:    5"))) << texto.toStdString();
}

TEST_F(DocumentosVendaTeste, ATabCardAddsTheCardsJoinedToIt)
{
    const int v = venda(4, {{10, "1", "20.00"}});
    executar("UPDATE VENDA SET VEN_VLRBRUTO = 20 WHERE VEN_CONTROLE = :V", {{"V", v}});
    executar("INSERT INTO VENDACARTAO (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, CAR_CODIGO, VCA_CONTROLE, VCA_CARPRINCIPAL, "
             "VCA_CONSUMACAOREAL, VCA_VLRPORTARIA) VALUES (1, :D, :V, 501, 77, 'S', 0, 5)",
             {{"D", md->dCAI_DATA}, {"V", v}});
    for (int i = 0; i < 2; ++i) {
        executar("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VEN_TIPOVENDA, VEN_SITUACAO) VALUES (1, :D, :V, 4, 'A')",
                 {{"D", md->dCAI_DATA}, {"V", 900 + i}});
        executar("INSERT INTO VENDACARTAO (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, CAR_CODIGO, VCA_CONTROLE, VCA_CARPRINCIPAL, "
                 "VCA_CONTROLE_PRINCIPAL, VCA_CONSUMACAOREAL, VCA_VLRPORTARIA, VCA_VLRTXSERV) VALUES (1, :D, :V, :C, :CT, 'N', 77, 4, 5, 1)",
                 {{"D", md->dCAI_DATA}, {"V", 900 + i}, {"C", 502 + i}, {"CT", 78 + i}});
    }
    md->AbrirVenda(md->dCAI_DATA, v);

    const QStringList l = Untfuncoes::TextoConferenciaFiscal(0, false);
    const QString texto = l.join('\n');
    const QString espacos(13, QLatin1Char(' '));
    EXPECT_TRUE(texto.contains(QStringLiteral("CONFERENCIA DE CARTAO")));
    EXPECT_TRUE(texto.contains(QStringLiteral("501 CT: 77"))) << texto.toStdString();
    EXPECT_TRUE(l.contains(espacos + QStringLiteral("(+) TX. DE SERVICO 10%         2,00"))) << texto.toStdString();
    EXPECT_TRUE(l.contains(espacos + QStringLiteral("(+) CONSUMACAO                 8,00"))) << texto.toStdString();
    EXPECT_TRUE(l.contains(espacos + QStringLiteral("(+) PORTARIA                  15,00"))) << texto.toStdString();
    EXPECT_TRUE(l.contains(espacos + QStringLiteral("TOTAL A PAGAR                 45,00"))) << texto.toStdString();
}

// A sale that goes to a customer account names the customer on the conference: the code in six
// columns and the name in the rest of the line.
TEST_F(DocumentosVendaTeste, TheConferenceNamesTheCustomerOfTheAccount)
{
    const int v = venda(3, {{10, "1", "30.00"}});
    executar("INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME) VALUES (1, 61, 'MARIA DA SILVA')");
    executar("INSERT INTO VENDACLIENTE (LOJ_CODIGO, VCL_CONTROLE, CLI_CODIGO) VALUES (1, 9, 61)");
    executar("UPDATE VENDA SET VEN_VLRBRUTO = 30, VCL_CONTROLE = 9 WHERE VEN_CONTROLE = :V", {{"V", v}});
    md->AbrirVenda(md->dCAI_DATA, v);

    const QStringList l = Untfuncoes::TextoConferenciaFiscal(1, false);
    const int cliente = int(l.indexOf(QStringLiteral("Cliente:     61 ") + QStringLiteral("MARIA DA SILVA").leftJustified(32)));
    ASSERT_GT(cliente, 0) << l.join('\n').toStdString();
    EXPECT_EQ(l[cliente + 1], QString(48, QLatin1Char('-')));
}
