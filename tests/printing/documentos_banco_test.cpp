// What the slips and invoices read from and write to the store database: the invoice records of
// stores abroad and their numbers, the customer-account balance, the courier's closing, and the
// report engine (its template run with bound parameters into a PDF, and its connection files).
#include "ImpressaoFixture.h"
#include "PdfTexto.h"
#include "TextoTeste.h"

#include "core/Untfuncoes_ini.h"
#include "printing/Untfuncoes_impressora.h"
#include "printing/RelatorioWindows.h"
#include "printing/Untfuncoes_comprovante_conta.h"
#include "printing/Untfuncoes_cupom_cancelamento.h"
#include "printing/Untfuncoes_cupom_exterior.h"
#include "printing/Untfuncoes_delivery.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

using CamposTeste::campo;
using CamposTeste::num;
using CamposTeste::inteiro;
using CamposTeste::texto;

// Checks the documents that depend on the store database, by printing to a file or running a
// report and then reading back both the output and the rows left in the tables. Set-up stores sale
// 500, and the helpers build on it: vendaBalcao() puts the same sale in the record sets,
// contaCliente() moves it to a customer account, and cartaoAberto() fills a separate card sale in
// memory. Invoice numbers live both in md and in the tables, so the tests compare the two. The
// last tests run report templates and check the connection files written for them.
class DocumentosBanco : public ImpressaoFixture
{
protected:
    void SetUp() override
    {
        ImpressaoFixture::SetUp();
        definirConfig(QStringLiteral("CFG_GERENCIADORIMPRESSAO"), QStringLiteral("N"));
        // The store and the terminal are updated if they exist and inserted if not, so it does not
        // matter whether the fixture made them already. Sale 500 is a plain insert and must not
        // exist yet.
        executar(QStringLiteral("UPDATE OR INSERT INTO CADLOJA (LOJ_CODIGO) VALUES (1) MATCHING (LOJ_CODIGO)"));
        executar(QStringLiteral("UPDATE OR INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO) VALUES (1, 1) MATCHING (LOJ_CODIGO, PDV_CODIGO)"));
        executar(QStringLiteral("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, PDV_CODIGO, CAI_ABERTURA, VEN_SITUACAO, "
                                "VEN_VLRTOTAL) VALUES (1, '2026-05-14', 500, 1, 1, 'F', 56)"));
        // These values set the limits the invoice checks work with: stamped paper valid through
        // the whole of 2026 and invoice numbers 1 to 100 for the terminal. Tests pick dates and
        // numbers on, inside or just past these edges.
        md.iLOJ_PARTIMBNUMERO = 1234567;
        md.dtLOJ_PARTIMBDATAINI = QDate(2026, 1, 1);
        md.dtLOJ_PARTIMBDATAFIM = QDate(2026, 12, 31);
        md.iPDV_PARNUMFATINI = 1;
        md.iPDV_PARNUMFATFIM = 100;
    }

    // An open tab card in the sale record set with launches 5, 6 and 7 (7 sold by weight, its
    // subtotal not yet computed).
    void cartaoAberto(const char *situacao)
    {
        ClientDataSet &v = md.cdsVenda;
        v.CriarEstrutura({inteiro("LOJ_CODIGO"), campo("CAI_DATA", FieldType::Date), inteiro("VEN_CONTROLE"), inteiro("VEN_TIPOVENDA"),
                          texto("VEN_SITUACAO"), num("VEN_VLRTOTAL")});
        v.Append();
        v.setValue(QStringLiteral("LOJ_CODIGO"), 1);
        v.setValue(QStringLiteral("CAI_DATA"), QDate(2026, 5, 14));
        v.setValue(QStringLiteral("VEN_CONTROLE"), 10);
        v.setValue(QStringLiteral("VEN_TIPOVENDA"), 4);
        v.setValue(QStringLiteral("VEN_SITUACAO"), QString::fromLatin1(situacao));
        // This total is not the sum of the launches, which is 19,80 + 22,00 + 19,25 = 61,05. A
        // slip that shows 61,30 must have taken it from the sale and not added up the items.
        v.setValue(QStringLiteral("VEN_VLRTOTAL"), Currency::fromString(QStringLiteral("61.3")));
        v.Post();
        ClientDataSet &c = md.cdsVendaCartao;
        c.CriarEstrutura({inteiro("LOJ_CODIGO"), campo("CAI_DATA", FieldType::Date), inteiro("VEN_CONTROLE"), texto("CAR_CODIGO"),
                          texto("VCA_CONTROLE")});
        c.Append();
        c.setValue(QStringLiteral("LOJ_CODIGO"), 1);
        c.setValue(QStringLiteral("CAI_DATA"), QDate(2026, 5, 14));
        c.setValue(QStringLiteral("VEN_CONTROLE"), 10);
        c.setValue(QStringLiteral("CAR_CODIGO"), QStringLiteral("305"));
        c.setValue(QStringLiteral("VCA_CONTROLE"), QStringLiteral("77"));
        c.Post();
        ClientDataSet &it = md.cdsVendaItem;
        it.CriarEstrutura({inteiro("LOJ_CODIGO"), campo("CAI_DATA", FieldType::Date), inteiro("VEN_CONTROLE"), inteiro("VIT_NUMLANCTO"), inteiro("PRO_CODIGO"), texto("PRO_DESCRICAO"), num("VIT_QTDE"), num("VIT_VLRUNIT"),
                           num("VIT_SUBTOTAL"), inteiro("VIT_TIPOVENDASITE"), texto("VIT_IMPR"), texto("VIT_CANCELADO")});
        // Quantities and amounts are kept as text and read with Currency::fromString, so 0.35 or
        // 9.9 never passes through a floating-point number. A null sub stands for a subtotal not
        // worked out yet.
        struct L { int n; const char *desc; const char *qtde; const char *unit; const char *sub; const char *impr; };
        const L linhas[] = {{5, "CHOPP", "2", "9.9", "19.8", "S"}, {6, "FRITAS", "1", "22", "22", "N"},
                            {7, "PICANHA KG", "0.35", "55", nullptr, "N"}};
        for (const L &l : linhas) {
            it.Append();
            it.setValue(QStringLiteral("LOJ_CODIGO"), 1);
            it.setValue(QStringLiteral("CAI_DATA"), QDate(2026, 5, 14));
            it.setValue(QStringLiteral("VEN_CONTROLE"), 10);
            it.setValue(QStringLiteral("VIT_NUMLANCTO"), l.n);
            it.setValue(QStringLiteral("PRO_CODIGO"), l.n * 10);
            it.setValue(QStringLiteral("PRO_DESCRICAO"), QString::fromLatin1(l.desc));
            it.setValue(QStringLiteral("VIT_QTDE"), Currency::fromString(QString::fromLatin1(l.qtde)));
            it.setValue(QStringLiteral("VIT_VLRUNIT"), Currency::fromString(QString::fromLatin1(l.unit)));
            // Without a subtotal the field gets an empty SqlValue, which is not the same as 0,00:
            // the slip has to work the value out as quantity times unit price.
            it.setValue(QStringLiteral("VIT_SUBTOTAL"), l.sub ? SqlValue(Currency::fromString(QString::fromLatin1(l.sub))) : SqlValue());
            it.setValue(QStringLiteral("VIT_TIPOVENDASITE"), 0);
            it.setValue(QStringLiteral("VIT_IMPR"), QString::fromLatin1(l.impr));
            it.setValue(QStringLiteral("VIT_CANCELADO"), QStringLiteral("N"));
            it.Post();
        }
    }

    // A paid counter sale (control 500) in the sale record set: two burgers and a soda.
    void vendaBalcao()
    {
        ClientDataSet &v = md.cdsVenda;
        v.CriarEstrutura({inteiro("LOJ_CODIGO"), campo("CAI_DATA", FieldType::Date), inteiro("VEN_CONTROLE"), inteiro("VEN_TIPOVENDA"),
                          inteiro("PDV_CODIGO"), inteiro("CAI_ABERTURA"), num("VEN_VLRBRUTO"), num("VEN_VLRPAGO"), num("VEN_TROCO"),
                          texto("DOC_DOCUMENTO"), texto("VEN_NOMECLI")});
        v.Append();
        v.setValue(QStringLiteral("LOJ_CODIGO"), 1);
        v.setValue(QStringLiteral("CAI_DATA"), QDate(2026, 5, 14));
        v.setValue(QStringLiteral("VEN_CONTROLE"), 500);
        v.setValue(QStringLiteral("VEN_TIPOVENDA"), 1);
        v.setValue(QStringLiteral("PDV_CODIGO"), 1);
        v.setValue(QStringLiteral("CAI_ABERTURA"), 1);
        // The gross value matches the items, 2 x 25 + 1 x 6 = 56, which is also the total of the
        // stored sale; 60 paid leaves 4 of change.
        v.setValue(QStringLiteral("VEN_VLRBRUTO"), Currency(56));
        v.setValue(QStringLiteral("VEN_VLRPAGO"), Currency(60));
        v.setValue(QStringLiteral("VEN_TROCO"), Currency(4));
        v.setValue(QStringLiteral("DOC_DOCUMENTO"), QStringLiteral("4123456"));
        v.setValue(QStringLiteral("VEN_NOMECLI"), QStringLiteral("Juan Perez"));
        v.Post();
        ClientDataSet &b = md.cdsVendaBalcao;
        b.CriarEstrutura({inteiro("LOJ_CODIGO"), campo("CAI_DATA", FieldType::Date), inteiro("VEN_CONTROLE"), inteiro("VBA_CTRLALEAT")});
        b.Append();
        b.setValue(QStringLiteral("LOJ_CODIGO"), 1);
        b.setValue(QStringLiteral("CAI_DATA"), QDate(2026, 5, 14));
        b.setValue(QStringLiteral("VEN_CONTROLE"), 500);
        b.setValue(QStringLiteral("VBA_CTRLALEAT"), 321);
        b.Post();
        ClientDataSet &it = md.cdsVendaItem;
        it.CriarEstrutura({inteiro("LOJ_CODIGO"), campo("CAI_DATA", FieldType::Date), inteiro("VEN_CONTROLE"), inteiro("VIT_NUMLANCTO"),
                           inteiro("PRO_CODIGO"), inteiro("PNI_NIVEL"), texto("PRO_DESCRICAO"), texto("PRO_UNIDADE"), num("VIT_QTDE"),
                           num("VIT_VLRUNIT"), num("VIT_SUBTOTAL"), texto("VIT_CANCELADO"), inteiro("VIT_COMBINADO"),
                           inteiro("VIT_COMPOSTO"), inteiro("VIT_QTDCOMBINACAO"), inteiro("VIT_TIPOVENDASITE"),
                           campo("VIT_HORA", FieldType::Time)});
        struct L { int n, pro; const char *desc; int qtde, unit; };
        for (const L &l : {L{1, 100, "HAMBURGUER", 2, 25}, L{2, 200, "REFRIGERANTE", 1, 6}}) {
            it.Append();
            it.setValue(QStringLiteral("LOJ_CODIGO"), 1);
            it.setValue(QStringLiteral("CAI_DATA"), QDate(2026, 5, 14));
            it.setValue(QStringLiteral("VEN_CONTROLE"), 500);
            it.setValue(QStringLiteral("VIT_NUMLANCTO"), l.n);
            it.setValue(QStringLiteral("PRO_CODIGO"), l.pro);
            it.setValue(QStringLiteral("PNI_NIVEL"), 1);
            it.setValue(QStringLiteral("PRO_DESCRICAO"), QString::fromLatin1(l.desc));
            it.setValue(QStringLiteral("PRO_UNIDADE"), QStringLiteral("UN"));
            it.setValue(QStringLiteral("VIT_QTDE"), Currency(l.qtde));
            it.setValue(QStringLiteral("VIT_VLRUNIT"), Currency(l.unit));
            it.setValue(QStringLiteral("VIT_SUBTOTAL"), Currency(l.qtde * l.unit));
            it.setValue(QStringLiteral("VIT_CANCELADO"), QStringLiteral("N"));
            it.setValue(QStringLiteral("VIT_COMBINADO"), 0);
            it.setValue(QStringLiteral("VIT_COMPOSTO"), 0);
            it.setValue(QStringLiteral("VIT_QTDCOMBINACAO"), 0);
            it.setValue(QStringLiteral("VIT_TIPOVENDASITE"), 0);
            // The Angola invoice prints this time of the item as "HR: 12:25", so the check there
            // does not depend on the clock.
            it.setValue(QStringLiteral("VIT_HORA"), QTime(12, 25));
            it.Post();
        }
    }

    // Sale 500 transferred (37,50) to the open account 7 of customer 42, which also holds a
    // finished sale of 100,00, a cancelled one, a payment of 30,00 with 2,00 of change and a
    // cancelled payment.
    void contaCliente()
    {
        // The receipt names the operator, and the sale does not hold one. It is found through the
        // cash opening of the sale's terminal, day and opening number, whose operator 5 is the
        // employee inserted next.
        executar(QStringLiteral("INSERT INTO CAIXA (LOJ_CODIGO, PDV_CODIGO, CAI_DATA, CAI_ABERTURA, CAI_OPERADOR) "
                                "VALUES (1, 1, '2026-05-14', 1, 5)"));
        executar(QStringLiteral("INSERT INTO CADFUNCIONARIO (LOJ_CODIGO, FUN_CODIGO, FUN_NOME) VALUES (1, 5, 'MARIA')"));
        executar(QStringLiteral("INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME) VALUES (1, 42, 'Bom Sabor')"));
        executar(QStringLiteral("INSERT INTO VENDACLIENTE (LOJ_CODIGO, VCL_CONTROLE, CLI_CODIGO, VCL_SITUACAO) VALUES (1, 7, 42, 'A')"));
        // The stored sale changes from 56 to 37.50 here, both in its total and in the amount
        // transferred. Tests that call this helper can no longer count on the 56 of set-up.
        executar(QStringLiteral("UPDATE VENDA SET VCL_CONTROLE = 7, VEN_VLRTRANSFCTACL = 37.5, VEN_VLRTOTAL = 37.5 WHERE VEN_CONTROLE = 500"));
        // A second sale on the account, a cancelled one that does not count, and three payments as
        // the account payment stores them (the amount taken into the account, what was handed over,
        // the change or credit voucher of the excess): 30 with 2 of change, a cancelled one, and 50
        // whose excess of 10 became a credit voucher.
        executar(QStringLiteral("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, PDV_CODIGO, CAI_ABERTURA, VEN_SITUACAO, "
                                "VEN_VLRTOTAL, VCL_CONTROLE) VALUES (1, '2026-05-13', 400, 1, 1, 'F', 100, 7)"));
        // The cancelled sale is large on purpose of the arithmetic: 900 added to the balance by
        // mistake could not be overlooked.
        executar(QStringLiteral("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, PDV_CODIGO, CAI_ABERTURA, VEN_SITUACAO, "
                                "VEN_VLRTOTAL, VCL_CONTROLE) VALUES (1, '2026-05-13', 401, 1, 1, 'C', 900, 7)"));
        // In each row valor is pago less the change and the voucher: 30 - 2 = 28, 500 with nothing
        // to take off, and 50 - 10 = 40. The cancelled 500 must stay out, so the account has
        // received 68.
        const struct { int numero; int valor, pago, troco, vale; const char *cancelado; } pagamentos[] = {
            {1, 28, 30, 2, 0, "N"},
            {2, 500, 500, 0, 0, "S"},
            {3, 40, 50, 0, 10, "N"},
        };
        for (const auto &p : pagamentos) {
            executar(QStringLiteral("INSERT INTO VENDACLIENTEPAGTO (LOJ_CODIGO, VCL_CONTROLE, VCP_NUMPAGTO, VCP_VALOR, VCP_VLRPAGO, "
                                    "VCP_TROCO, VCP_VLRCVALE, VCP_CANCELADO) VALUES (1, 7, :NUM, :VALOR, :PAGO, :TROCO, :VALE, :CANC)"),
                     {{"NUM", p.numero}, {"VALOR", p.valor}, {"PAGO", p.pago}, {"TROCO", p.troco}, {"VALE", p.vale},
                      {"CANC", QString::fromLatin1(p.cancelado)}});
            // This table keeps the full amount handed over. A balance taken from it would count 30
            // + 50 = 80 as received and end at 57,50, where the receipt must show 69,50.
            executar(QStringLiteral("INSERT INTO VENDACLIENTEPAGTOFINAL (LOJ_CODIGO, VCL_CONTROLE, VCP_NUMPAGTO, FIN_CODIGO, VCF_VALOR) "
                                    "VALUES (1, 7, :NUM, 1, :PAGO)"),
                     {{"NUM", p.numero}, {"PAGO", p.pago}});
        }
    }

    // Returns the first field of the first row as text. A failed query and an empty result both
    // give "<nada>", so a missing row shows up as a readable difference in the comparison and
    // needs no check of its own.
    QString umValor(const QString &sql)
    {
        DataSetPtr ds;
        if (md.Consultar(sql, ds, TMDDatabase::ibtAuxiliar) != TMDDatabase::rsOk || ds->IsEmpty())
            return QStringLiteral("<nada>");
        ds->First();
        return ds->Field(0).asString();
    }
};

} // namespace

TEST_F(DocumentosBanco, FaturaDoParaguaiGravadaENumeroDoTerminalAvanca)
{
    // Number 41 and the June date lie inside both limits, so no question may come up. The invoice
    // takes the current number, and only then does the counter move to 42, in memory and in the
    // terminal's row.
    md.iPDV_PARNUMFATATUAL = 41;
    Untfuncoes::RegistrarFaturaParaguai(500, QDate(2026, 6, 1));
    EXPECT_EQ(umValor(QStringLiteral("SELECT VEX_PARNUMFATURA FROM VENDAEXTERIOR WHERE LOJ_CODIGO = 1 AND VEN_CONTROLE = 500")),
              QStringLiteral("41"));
    EXPECT_EQ(umValor(QStringLiteral("SELECT VEX_PARNUMTIMBRADO FROM VENDAEXTERIOR WHERE VEN_CONTROLE = 500")), QStringLiteral("1234567"));
    EXPECT_EQ(md.iPDV_PARNUMFATATUAL, 42);
    EXPECT_EQ(umValor(QStringLiteral("SELECT PDV_PARNUMFATATUAL FROM CADPDV WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = 1")),
              QStringLiteral("42"));
    EXPECT_TRUE(prompter.perguntas.isEmpty());
}

TEST_F(DocumentosBanco, UltimaFaturaDoIntervaloAvisaEONumeroSegueMesmoSemGravar)
{
    // 100 is the upper limit and still a valid number: the invoice is recorded with a notice, and
    // the counter moves to 101, the first number outside the range.
    md.iPDV_PARNUMFATATUAL = 100;
    prompter.esperarMensagem(QStringLiteral("Último número de fatura válido."));
    Untfuncoes::RegistrarFaturaParaguai(500, QDate(2026, 6, 1));
    EXPECT_EQ(md.iPDV_PARNUMFATATUAL, 101);

    // The sale already has its invoice row: the insert fails, nothing is written to the terminal,
    // and the number in memory still moves on. Out of the range, "no" stops the question.
    prompter.responder(false, QStringLiteral("Número de Fatura está fora do intervalo válido configurado. Apresentar esta "
                                             "mensagem novamente?"));
    Untfuncoes::RegistrarFaturaParaguai(500, QDate(2026, 6, 1));
    EXPECT_EQ(md.iPDV_PARNUMFATATUAL, 102);
    // Answering "no" clears this flag, and the flag is what later calls look at before asking
    // again about the range.
    EXPECT_FALSE(md.bMsgIntervaloFatura);
    // The 101 was stored by the first call. The second one moved the number in memory to 102 but
    // recorded no invoice, so memory is now one ahead of the terminal's row.
    EXPECT_EQ(umValor(QStringLiteral("SELECT PDV_PARNUMFATATUAL FROM CADPDV WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = 1")),
              QStringLiteral("101"));
}

TEST_F(DocumentosBanco, TimbradoVencidoPerguntaAteOOperadorDispensar)
{
    md.iPDV_PARNUMFATATUAL = 5;
    // Questions about the number range are switched off, so the two answers queued below can go to
    // nothing but the validity of the stamped paper.
    md.bMsgIntervaloFatura = false;
    prompter.responder(true, QStringLiteral("Timbrado está fora do período de validade configurado. Apresentar esta mensagem "
                                            "novamente?"));
    // The first of January 2027 is one day past the end of the validity. "Yes" means ask again, so
    // the flag stays set for the next call.
    Untfuncoes::RegistrarFaturaParaguai(500, QDate(2027, 1, 1));
    EXPECT_TRUE(md.bMsgValidadeTimbrado);
    prompter.responder(false, QStringLiteral("Último dia de validade do timbrado.Apresentar esta mensagem novamente?"));
    // Sale 500 can have one invoice row. The row of the call above is deleted so that the next
    // call can record the invoice again.
    executar(QStringLiteral("DELETE FROM VENDAEXTERIOR"));
    // The last day is still valid but has a question of its own. It shares one flag with the
    // question for expired paper, so the "no" given here also silences the expired case in the
    // call after it.
    Untfuncoes::RegistrarFaturaParaguai(500, QDate(2026, 12, 31));
    EXPECT_FALSE(md.bMsgValidadeTimbrado);
    Untfuncoes::RegistrarFaturaParaguai(500, QDate(2027, 1, 1)); // no question any more
    EXPECT_EQ(prompter.perguntas.size(), 2);
}

// Without a rate for the receipt currency the amounts print as 0; the invoice is printed with the
// terminal's number and recorded.
TEST_F(DocumentosBanco, FaturaDoParaguaiDaVendaAbertaImpressaERegistrada)
{
    const QString porta = caminho(QStringLiteral("fatura.txt"));
    instalarImpressora(1, 2, QStringLiteral("file:") + porta, {1}, QStringLiteral("N"), 1);
    md.iPDV_PARNUMFATATUAL = 41;
    // The invoice is printed today: a stamped paper valid well around today, whatever the day the
    // test runs on (its last day or the day after would ask about its validity).
    md.dtLOJ_PARTIMBDATAINI = QDate::currentDate().addYears(-1);
    md.dtLOJ_PARTIMBDATAFIM = QDate::currentDate().addYears(1);
    md.iLOJ_NRESTABELECIMENTO = 1;
    md.iPDV_CODIGO = 2;
    // Set-up made terminal 1 only. The next number is saved in the row of the terminal in use, so
    // terminal 2 needs its row here, or the 42 checked at the end would have nowhere to go.
    executar(QStringLiteral("UPDATE OR INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO) VALUES (1, 2) MATCHING (LOJ_CODIGO, PDV_CODIGO)"));
    vendaBalcao();
    Untfuncoes::ImprimirCupomParaguai(false);
    const QString texto = QString::fromLatin1(ler(porta));
    // The number is put together from the establishment, the terminal and the counter: 1, 2 and 41
    // become 001-002-0000041. The terminal is the one in md, since the sale record itself holds
    // terminal 1.
    EXPECT_TRUE(texto.contains(QStringLiteral("Factura NRO: 001-002-0000041"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("RUC/Cedula Identidad:4123456")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Balcon: 00321 ORDEN: 00500")));
    EXPECT_TRUE(texto.contains(QStringLiteral("HAMBURGUER")));
    EXPECT_TRUE(texto.contains(QStringLiteral("TOTAL LIQ.FINAL IVA(10%): 0")));
    EXPECT_EQ(umValor(QStringLiteral("SELECT VEX_PARNUMFATURA FROM VENDAEXTERIOR WHERE VEN_CONTROLE = 500")), QStringLiteral("41"));
    EXPECT_EQ(umValor(QStringLiteral("SELECT PDV_PARNUMFATATUAL FROM CADPDV WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = 2")),
              QStringLiteral("42"));
}

// A new Angola invoice takes the store's next number and records it; a reprint shows the same
// number under its heading and stores nothing.
TEST_F(DocumentosBanco, FaturaDeAngolaNumeradaEReimpressa)
{
    const QString porta = caminho(QStringLiteral("fatura.txt"));
    instalarImpressora(1, 1, QStringLiteral("file:") + porta, {1}, QStringLiteral("N"), 2);
    md.sMOE_SIMBOLOcupom = QStringLiteral("Kz");
    vendaBalcao();
    // GerarControle hands out a number and uses it up, so this call takes one and the invoice must
    // get the one after it. Calling it a second time before printing would shift the expected
    // number.
    const int proximo = md.GerarControle(1, QStringLiteral("ANG_CODIGO")) + 1;
    Untfuncoes::ImprimirCupomAngola(false, false, false);
    // Printed with zeros to eight digits but stored as a plain number, hence the two different
    // forms in the checks below.
    const QString numero = QStringLiteral("%1").arg(proximo, 8, 10, QLatin1Char('0'));
    QString texto = QString::fromLatin1(ler(porta));
    EXPECT_TRUE(texto.contains(QStringLiteral("Fatura n.: ") + numero)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("HR: 12:25 "))); // the item's time
    EXPECT_EQ(umValor(QStringLiteral("SELECT VEX_PARNUMFATURA FROM VENDAEXTERIOR WHERE VEN_CONTROLE = 500")),
              QString::number(proximo));

    // The first invoice is removed from the port file, so the heading and number checked next can
    // come from the reprint alone.
    QFile::remove(porta);
    Untfuncoes::ImprimirCupomAngola(false, false, true);
    texto = QString::fromLatin1(ler(porta));
    EXPECT_TRUE(texto.contains(QStringLiteral("REIMPRESSAO DE FATURA")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Fatura n.: ") + numero));
    // This call takes a number itself. The invoice used proximo, so getting proximo + 1 shows that
    // the reprint left the counter alone.
    EXPECT_EQ(md.GerarControle(1, QStringLiteral("ANG_CODIGO")), proximo + 1); // the reprint took no number

    // A sale without a recorded invoice is not reprinted.
    executar(QStringLiteral("DELETE FROM VENDAEXTERIOR"));
    QFile::remove(porta);
    prompter.esperarMensagem(QStringLiteral("Esta venda não tem fatura registrada para reimprimir."));
    Untfuncoes::ImprimirCupomAngola(false, false, true);
    EXPECT_FALSE(QFile::exists(porta));
}

TEST_F(DocumentosBanco, CartoesAbertosDaLojaComSeusItens)
{
    const QString porta = caminho(QStringLiteral("cartoes.txt"));
    instalarImpressora(1, 1, QStringLiteral("file:") + porta, {86}, QStringLiteral("S"), 1);
    executar(QStringLiteral("INSERT INTO VENDACARTAO (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, CAR_CODIGO, VCA_CONTROLE, VCA_HRABERTURA) "
                            "VALUES (1, '2026-05-14', 500, 305, 77, '19:02:03')"));
    // The finished sale of set-up is opened again as a card sale, since the report lists situation
    // "A". The gross value 41.80 is set apart from the single item of 19.80, so the total checked
    // below must come from the sale and not from its items.
    executar(QStringLiteral("UPDATE VENDA SET VEN_SITUACAO = 'A', VEN_TIPOVENDA = 4, VEN_VLRBRUTO = 41.8 WHERE VEN_CONTROLE = 500"));
    executar(QStringLiteral("INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_UNIDADE) VALUES (1, 101, 'CHOPP', 'UN')"));
    executar(QStringLiteral("INSERT INTO VENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, PRO_CODIGO, PNI_NIVEL, VIT_QTDE, "
                            "VIT_VLRUNIT, VIT_SUBTOTAL, VIT_CANCELADO) VALUES (1, '2026-05-14', 500, 1, 101, 1, 2, 9.9, 19.8, 'N')"));
    // A closed card is not listed.
    executar(QStringLiteral("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VEN_SITUACAO, VEN_TIPOVENDA) "
                            "VALUES (1, '2026-05-14', 501, 'F', 4)"));
    // Card 999 is of the same store, day and sale type as the open card but its sale is finished.
    // The number occurs nowhere else in the data, so it is enough to look for it in the whole
    // text.
    executar(QStringLiteral("INSERT INTO VENDACARTAO (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, CAR_CODIGO, VCA_CONTROLE) "
                            "VALUES (1, '2026-05-14', 501, 999, 78)"));
    prompter.permitirMensagem(QStringLiteral("Aguarde, emitindo Rel. Cartões Abertos..."));
    EXPECT_TRUE(Untfuncoes::CartoesAbertos(0, false, false, true, QLatin1Char('A'), QString()));
    const QString texto = QString::fromLatin1(ler(porta));
    EXPECT_TRUE(texto.contains(QStringLiteral("CARTAO: 305             CTRL: 77"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Data/Hora Abert: 14/05/2026 19:02:03")));
    EXPECT_TRUE(texto.contains(QStringLiteral("   101  CHOPP")));
    EXPECT_TRUE(texto.contains(QStringLiteral("                      Total Geral: 41,80")));
    EXPECT_FALSE(texto.contains(QStringLiteral("999")));
}

// The largest number that fits the eight printed digits is still given to the invoice. After that
// the store's counter returns to 0 in memory and in its row, so the next number handed out is 1.
TEST_F(DocumentosBanco, UltimaFaturaDeAngolaVoltaOContadorDaLojaAZero)
{
    md.iLOJ_ANGFATNUMATUAL = 99999999;
    prompter.esperarMensagem(QStringLiteral("Último número de fatura válido."));
    Untfuncoes::RegistrarFaturaAngola(500, 99999999);
    EXPECT_EQ(umValor(QStringLiteral("SELECT VEX_PARNUMFATURA FROM VENDAEXTERIOR WHERE VEN_CONTROLE = 500")), QStringLiteral("99999999"));
    EXPECT_EQ(md.iLOJ_ANGFATNUMATUAL, 0);
    EXPECT_EQ(umValor(QStringLiteral("SELECT LOJ_ANGFATNUMATUAL FROM CADLOJA WHERE LOJ_CODIGO = 1")), QStringLiteral("0"));
    EXPECT_EQ(md.GerarControle(1, QStringLiteral("ANG_CODIGO")), 1);
}

TEST_F(DocumentosBanco, ComprovanteDeContaClienteComSaldoDaConta)
{
    const QString porta = caminho(QStringLiteral("conta.txt"));
    instalarImpressora(1, 1, QStringLiteral("file:") + porta, {93}, QStringLiteral("S"), 1);
    contaCliente();
    // The last argument chooses the way out: false prints on the installed printer, true sends the
    // receipt to the fiscal printer, as a later test does.
    Untfuncoes::ComprovanteContaCliente(500, QDate(2026, 5, 14), false);
    // Taken into the account 28 + 40 (the credit voucher of the second payment is the customer's,
    // not the account's); sales 37.50 + 100: a debit of 69.50.
    const QStringList l = QString::fromLatin1(ler(porta)).split(QStringLiteral("\r\n"));
    ASSERT_GT(l.size(), 12);
    EXPECT_EQ(l.at(2), QStringLiteral("             CONTA ASSINADA             "));
    EXPECT_EQ(l.at(5), QStringLiteral("Operador.: 5 - MARIA").leftJustified(40));
    EXPECT_EQ(l.at(7), QStringLiteral("Cliente..: 42 - Bom Sabor").leftJustified(40));
    EXPECT_EQ(l.at(8), QStringLiteral("Saldo....: Debito 69,50").leftJustified(40));
    // The amount debited is this sale's transfer alone, while the balance line above it covers the
    // whole account.
    EXPECT_EQ(l.at(10), QStringLiteral("Valor Debitado.: 37,50").leftJustified(40));
    EXPECT_EQ(l.at(15), QString(20, QLatin1Char('_')).leftJustified(40));

    // Asked first when the setting says so; "no" prints nothing.
    QFile::remove(porta);
    // The receipt above came out without a question because this setting was not on. With it on,
    // the question comes before anything is sent, so a "no" leaves no port file behind.
    definirConfig(QStringLiteral("CFG_CTACLIENTEIMPCOMPPOSVDCONF"), QStringLiteral("S"));
    prompter.responder(false, QStringLiteral("Confirma impressão de comprovante de transferência para conta-cliente?"));
    Untfuncoes::ComprovanteContaCliente(500, QDate(2026, 5, 14), false);
    EXPECT_FALSE(QFile::exists(porta));
}

TEST_F(DocumentosBanco, CancelamentoDaVendaSoQuandoCanceladaELanctosPorNumero)
{
    const QString porta = caminho(QStringLiteral("cancelamento.txt"));
    instalarImpressora(1, 1, QStringLiteral("file:") + porta, {12, 13}, QStringLiteral("S"), 1);
    // Three decimal places apply to quantities, 2,000 and 0,350, while the amounts on the same
    // lines keep two.
    definirConfig(QStringLiteral("CFG_QTDECASASDEC"), QStringLiteral("3"));
    cartaoAberto("F");
    Untfuncoes::ImprimirCancelamento(); // a finished sale: no slip
    EXPECT_FALSE(QFile::exists(porta));

    // Changing the situation is the only difference between the call that printed nothing and the
    // next one, so it decides on its own whether the slip comes out.
    md.cdsVenda.Edit();
    md.cdsVenda.setValue(QStringLiteral("VEN_SITUACAO"), QStringLiteral("C"));
    md.cdsVenda.Post();
    Untfuncoes::ImprimirCancelamento();
    const QString venda = QString::fromLatin1(ler(porta));
    EXPECT_TRUE(venda.contains(QStringLiteral("CANCELAMENTO CARTAO"))) << venda.toStdString();
    EXPECT_TRUE(venda.contains(QStringLiteral("VALOR TOTAL: 61,30")));
    QFile::remove(porta);

    // The screen shows only the launches not yet printed; the slip finds 5 and 7 all the same,
    // and the screen's filter and current row are back afterwards.
    ClientDataSet &it = md.cdsVendaItem;
    // The filter hides launch 5, which is already marked as printed, and the cursor goes to launch
    // 7. The slip needs the hidden row, so it has to set the filter aside and restore both the
    // filter and the position when it is done.
    it.setFilter(QStringLiteral("VIT_IMPR = 'N'"));
    it.setFiltered(true);
    it.Last();
    // The launch numbers arrive as text and may carry blanks: " 7" must still find launch 7.
    Untfuncoes::ImprimirCancelamentoItem({QStringLiteral("5"), QStringLiteral(" 7")});
    const QStringList l = QString::fromLatin1(ler(porta)).split(QStringLiteral("\r\n"));
    const int i = int(l.indexOf(QStringLiteral("CHOPP")));
    // indexOf gives -1 when the line is missing. The test must stop here in that case, since the
    // lines after it are read relative to i.
    ASSERT_GE(i, 0) << l.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(l.at(i + 1), QStringLiteral("Qtde: 2,000    Subtotal: 19,80     "));
    EXPECT_EQ(l.at(i + 2), QStringLiteral("PICANHA KG"));
    EXPECT_EQ(l.at(i + 3), QStringLiteral("Qtde: 0,350    Subtotal: 19,25     ")); // 0,35 x 55,00
    EXPECT_FALSE(l.contains(QStringLiteral("FRITAS")));
    EXPECT_TRUE(it.Filtered());
    EXPECT_EQ(it.Filter(), QStringLiteral("VIT_IMPR = 'N'"));
    EXPECT_EQ(it.FieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger(), 7);
    // Two rows, launches 6 and 7, are visible again. The filter text and its flag could both be
    // right while the rows were not filtered, which this count rules out.
    EXPECT_EQ(it.RecordCount(), 2);

    QFile::remove(porta);
    Untfuncoes::ImprimirCancelamentoItem({}); // nothing to cancel: no slip
    EXPECT_FALSE(QFile::exists(porta));
}

// On the fiscal printer the receipt goes as a management report in blocks; a failed block offers
// to start again, and the report is closed whatever happens.
TEST_F(DocumentosBanco, ComprovanteDeContaClienteNaImpressoraFiscalComNovaTentativa)
{
    contaCliente();
    // The fiscal services are one shared object whose functions are replaced here by small ones
    // that count and collect. They refer to local variables of this test, so they are set back to
    // nullptr before it ends.
    ImpressoraFiscalServicos &f = ImpressoraFiscalServicos::instancia();
    QStringList enviados;
    int aberturas = 0, fechamentos = 0, falhas = 1;
    f.quantidadeColunas = [] { return 48; };
    f.abrirRelGerencial = [&] { ++aberturas; return true; };
    f.fecharRelGerencial = [&](bool verificar) {
        EXPECT_FALSE(verificar); // quiet: the first close finds no report open
        ++fechamentos;
        return true;
    };
    f.imprTextoRelGerencial = [&](const QString &t) {
        // The third block fails once: with two blocks stored, falhas is 1 and the call returns
        // false without storing it. When the second try starts there are still two blocks stored,
        // but falhas is now 0, so the block is accepted and the rest follows.
        if (enviados.size() == 2 && falhas-- > 0)
            return false;
        enviados << t;
        return true;
    };
    prompter.responder(true, QStringLiteral("Tentar Novamente?"));
    Untfuncoes::ComprovanteContaCliente(500, QDate(2026, 5, 14), true);
    f.quantidadeColunas = nullptr;
    f.abrirRelGerencial = nullptr;
    f.fecharRelGerencial = nullptr;
    f.imprTextoRelGerencial = nullptr;
    EXPECT_EQ(aberturas, 2);
    EXPECT_EQ(fechamentos, 4); // one left open is closed before each opening, and each report at its end
    // First try: two blocks before the failure; the second try sends the whole receipt again.
    const QStringList segunda = enviados.mid(2);
    ASSERT_FALSE(segunda.isEmpty());
    const QString tracos = QString(47, QLatin1Char('-')) + QLatin1Char(' ');
    // The first block is three lines of 48 characters joined without line breaks: dashes, the
    // centred heading (17 + 14 + 17) and dashes again.
    EXPECT_EQ(segunda.first(), tracos + QStringLiteral("                 CONTA ASSINADA                 ") + tracos);
    EXPECT_TRUE(segunda.join(QString()).contains(QStringLiteral("Saldo....: Debito 69,50")));
    // As the lines are joined without breaks, the printer's width alone separates them. A line
    // that is not filled to 48 columns would shift all the text after it in its block.
    for (const QString &b : segunda)
        EXPECT_EQ(b.size() % 48, 0) << b.toStdString();
}

TEST_F(DocumentosBanco, BlocosDoRelatorioGerencialAteCincoLinhasOuUmaEmBranco)
{
    const QStringList l = {"a", "b", "c", "d", "e", "f", "  ", "g"};
    // The first five lines fill a block. "f" is sent alone because the next line holds only
    // blanks; that line is a block of its own, and "g" starts a new one.
    EXPECT_EQ(Untfuncoes::BlocosRelGerencial(l), (QStringList{"abcde", "f", "  ", "g"}));
}

TEST_F(DocumentosBanco, EntregadorSemPedidoNaRuaNaoTemFechamento)
{
    const QString porta = caminho(QStringLiteral("entregador.txt"));
    instalarImpressora(1, 1, QStringLiteral("file:") + porta, {68});
    // The sale becomes a delivery but keeps the situation "F", so the courier has an order that is
    // already finished. Only orders still out count for the closing, hence the message and no
    // slip.
    executar(QStringLiteral("UPDATE VENDA SET VEN_TIPOVENDA = 2 WHERE VEN_CONTROLE = 500"));
    executar(QStringLiteral("INSERT INTO VENDADELIVERY (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VDE_NUMPEDIDO, ENT_CODIGO, CLI_CODIGO) "
                            "VALUES (1, '2026-05-14', 500, 15, 3, 0)"));
    prompter.esperarMensagem(QStringLiteral("Não há pedidos para esse entregador."));
    Untfuncoes::ImprimirFechatoEntregador(1, QDate(2026, 5, 14), 3, QStringLiteral("Carlos"), TMDDatabase::ibtAuxiliar);
    EXPECT_FALSE(QFile::exists(porta));

    // Out with the courier: the closing prints with its order and the totals of its payments.
    executar(QStringLiteral("UPDATE VENDA SET VEN_SITUACAO = 'E', VEN_TROCO = 4 WHERE VEN_CONTROLE = 500"));
    executar(QStringLiteral("INSERT INTO CADFINALIZADOR (LOJ_CODIGO, FIN_CODIGO, FIN_NOME) VALUES (1, 1, 'DINHEIRO')"));
    executar(QStringLiteral("INSERT INTO VENDAFINAL (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, FIN_CODIGO, VFI_NUMFINA, VFI_VALOR) "
                            "VALUES (1, '2026-05-14', 500, 1, 1, 60)"));
    Untfuncoes::ImprimirFechatoEntregador(1, QDate(2026, 5, 14), 3, QStringLiteral("Carlos"), TMDDatabase::ibtAuxiliar);
    const QString texto = QString::fromLatin1(ler(porta));
    // The order number fills six columns and the amount stands at the right, so the 37 blanks
    // between them show that the columns in the middle are empty.
    EXPECT_TRUE(texto.contains(QStringLiteral("    15") + QString(37, QLatin1Char(' ')) + QStringLiteral("56,00")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QString(17, QLatin1Char(' ')) + QStringLiteral("(+) Trocos.........:       4,00")));
    EXPECT_TRUE(texto.contains(QString(17, QLatin1Char(' ')) + QStringLiteral("DINHEIRO") + QString(18, QLatin1Char(' ')) + QStringLiteral("60,00")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Obs: Nao ha pedido fechado")));
}

// The courier keeps the delivery fee whether the order holds it in its fee column or sold it as
// the fee product's item (a cancelled fee item is no fee): both come off the courier's total.
TEST_F(DocumentosBanco, AFeeSoldAsTheFeeProductComesOffTheCouriersTotalLikeTheFeeColumn)
{
    const QString porta = caminho(QStringLiteral("entregador.txt"));
    instalarImpressora(1, 1, QStringLiteral("file:") + porta, {68});
    // The setting names the product that stands for the delivery fee. The items inserted below use
    // the same code, 900; with another code they would be ordinary items.
    definirConfig(QStringLiteral("CFG_DELPROCODTXENTREGA"), QStringLiteral("900"));
    executar(QStringLiteral("UPDATE VENDA SET VEN_TIPOVENDA = 2, VEN_SITUACAO = 'E' WHERE VEN_CONTROLE = 500"));
    executar(QStringLiteral("INSERT INTO VENDADELIVERY (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VDE_NUMPEDIDO, ENT_CODIGO, CLI_CODIGO, "
                            "VDE_VLRTXENTR) VALUES (1, '2026-05-14', 500, 15, 3, 0, :T)"),
             {{"T", Currency(0)}});
    // coluna is the fee kept in the order itself. item is the value of the fee product, where
    // nullptr means that no such item is inserted. taxa and liquido are the texts expected on the
    // slip.
    struct Caso { const char *nome; int coluna; const char *item; const char *cancelado; const char *taxa, *liquido; };
    // The order is worth 56,00 in all four cases. A fee of 5 in the column leaves 51,00 and an
    // item of 6 leaves 50,00; the cancelled item and the missing fee leave the whole 56,00.
    const Caso casos[] = {
        {"fee column", 5, nullptr, "N", "5,00", "51,00"},
        {"fee product item", 0, "6", "N", "6,00", "50,00"},
        {"cancelled fee item", 0, "6", "S", "0,00", "56,00"},
        {"no fee", 0, nullptr, "N", "0,00", "56,00"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QFile::remove(porta);
        executar(QStringLiteral("UPDATE VENDADELIVERY SET VDE_VLRTXENTR = :T WHERE VEN_CONTROLE = 500"), {{"T", Currency(c.coluna)}});
        // The item of the case before is deleted. It has the same launch number as the next one,
        // and if it stayed it would also count as a fee in a case that should have none.
        executar(QStringLiteral("DELETE FROM VENDAITEM WHERE VEN_CONTROLE = 500"));
        if (c.item)
            executar(QStringLiteral("INSERT INTO VENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, PRO_CODIGO, VIT_QTDE, "
                                    "VIT_VLRUNIT, VIT_SUBTOTAL, VIT_CANCITEM) VALUES (1, '2026-05-14', 500, 1, 900, 1, :V, :V, :C)"),
                     {{"V", Currency::fromString(QString::fromLatin1(c.item))}, {"C", QString::fromLatin1(c.cancelado)}});
        Untfuncoes::ImprimirFechatoEntregador(1, QDate(2026, 5, 14), 3, QStringLiteral("Carlos"), TMDDatabase::ibtAuxiliar);
        const QString texto = QString::fromLatin1(ler(porta));
        // The label and the amount filled to ten columns are compared as one piece, so a fee of
        // 0,00 has to be printed on its own line and cannot be matched by another amount on the
        // slip.
        EXPECT_TRUE(texto.contains(QStringLiteral("(-) Tx. Entrega....: ") + QString::fromLatin1(c.taxa).rightJustified(10)))
            << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("Total Liquido......: ") + QString::fromLatin1(c.liquido).rightJustified(10)))
            << texto.toStdString();
    }
}

// ---- Report engine ---------------------------------------------------------------------------

TEST_F(DocumentosBanco, ModeloDeRelatorioGeraPdfComAsLinhasDaConsulta)
{
    // The report numbers serve as data here: installing the printer gives the store its rows in
    // CADRELATORIO, which the template then queries. Nothing is sent to the port.
    instalarImpressora(1, 1, QStringLiteral("LPT1"), {18, 19, 57});
    executar(QStringLiteral("UPDATE CADRELATORIO SET REL_DESCRICAO = 'Sangria de caixa' WHERE REL_CODIGO = 19"));
    executar(QStringLiteral("UPDATE CADRELATORIO SET REL_DESCRICAO = 'Contra-vale conta cliente' WHERE REL_CODIGO = 57"));
    const QString modelo = caminho(QStringLiteral("relatorios.json"));
    QFile f(modelo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Names in braces are filled into the title and the footer, while names after a colon are
    // bound in the statement. All of them are declared with a type under "parametros", including
    // pTITULO, which the statement never uses.
    f.write(R"({
  "titulo": "Relatórios de {pTITULO}",
  "sql": "SELECT REL_CODIGO, REL_DESCRICAO FROM CADRELATORIO WHERE LOJ_CODIGO = :pLOJA AND REL_CODIGO >= :pDESDE ORDER BY REL_CODIGO",
  "parametros": { "pLOJA": "inteiro", "pDESDE": "inteiro", "pTITULO": "texto" },
  "colunas": [ { "campo": "REL_CODIGO", "titulo": "Código", "largura": 20, "alinhamento": "direita" },
               { "campo": "REL_DESCRICAO", "titulo": "Descrição" } ],
  "rodape": "Total de registros: {REGISTROS}"
})");
    // The file has to be closed before it is loaded, because the text may still be in the write
    // buffer until then.
    f.close();

    RelatorioWindows r;
    QString erro;
    ASSERT_TRUE(r.Carregar(modelo, erro)) << erro.toStdString();
    // The names come back in alphabetical order, not in the order the template declares them.
    EXPECT_EQ(r.parametros(), (QStringList{"pDESDE", "pLOJA", "pTITULO"}));
    EXPECT_FALSE(r.DefinirParametro(QStringLiteral("pOUTRO"), 1)); // only what the template declares
    ASSERT_TRUE(r.DefinirParametro(QStringLiteral("pLOJA"), 1));
    // pDESDE and pTITULO have no value yet, and the run must be refused and not go ahead with an
    // empty value. The message names pDESDE, the first one missing in alphabetical order.
    EXPECT_FALSE(r.Executar(md, erro)); // a parameter without value
    EXPECT_EQ(erro, QStringLiteral("Parâmetro sem valor no relatório: pDESDE"));
    ASSERT_TRUE(r.DefinirParametro(QStringLiteral("pDESDE"), 19));
    ASSERT_TRUE(r.DefinirParametro(QStringLiteral("pTITULO"), QStringLiteral("caixa")));
    ASSERT_TRUE(r.Executar(md, erro)) << erro.toStdString();
    // From 19 upwards the store has reports 19 and 57; report 18 is left out.
    EXPECT_EQ(r.registros(), 2);

    const QString pdf = caminho(QStringLiteral("relatorio.pdf"));
    ASSERT_TRUE(r.SalvarPdf(pdf, erro)) << erro.toStdString();
    const QString texto = PdfTexto::extrair(ler(pdf));
    EXPECT_TRUE(texto.contains(QStringLiteral("Relatórios de caixa"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Sangria de caixa"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Contra-vale conta cliente")));
    // The word is searched for without its accent, so the heading "Relatórios de caixa" does not
    // match and cannot spoil the check.
    EXPECT_FALSE(texto.contains(QStringLiteral("Relatorio"))); // report 18 is below pDESDE
    EXPECT_TRUE(texto.contains(QStringLiteral("Total de registros: 2")));

    // A parameter is a value, never SQL: a text that would widen the query if pasted finds nothing.
    const QString busca = caminho(QStringLiteral("busca.json"));
    QFile g(busca);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    // A statement and its parameters are enough for a template; the title, the columns and the
    // footer can be left out.
    g.write(R"({ "sql": "SELECT REL_CODIGO FROM CADRELATORIO WHERE REL_DESCRICAO = :pDESCR", "parametros": { "pDESCR": "texto" } })");
    g.close();
    RelatorioWindows b;
    ASSERT_TRUE(b.Carregar(busca, erro));
    ASSERT_TRUE(b.DefinirParametro(QStringLiteral("pDESCR"), QStringLiteral("Sangria de caixa")));
    ASSERT_TRUE(b.Executar(md, erro));
    EXPECT_EQ(b.registros(), 1);
    // The quotes are part of the bound value, so the statement looks for a description with
    // exactly this text and finds none. The same object runs again with the new value, without
    // loading the template a second time.
    ASSERT_TRUE(b.DefinirParametro(QStringLiteral("pDESCR"), QStringLiteral("x' OR '1'='1")));
    ASSERT_TRUE(b.Executar(md, erro));
    EXPECT_EQ(b.registros(), 0);
}

// A template is a file: whatever statement it holds runs read-only. A write of any shape fails
// with a message that says why, and the database is as it was.
TEST_F(DocumentosBanco, ModeloQueTentaGravarNaoMudaNadaEDizPorque)
{
    instalarImpressora(1, 1, QStringLiteral("LPT1"), {18, 19});
    const QString antes = QStringLiteral("Relatorio original");
    // All rows get the same text, with no condition. Any row that differs afterwards was therefore
    // changed by one of the templates.
    executar(QStringLiteral("UPDATE CADRELATORIO SET REL_DESCRICAO = :D"), {{"D", antes}});
    struct Caso { const char *nome; const char *sql; };
    // The blocks that return N look like queries, since they give back a row, so going by the kind
    // of result would let them through. The one with an autonomous transaction commits on its own,
    // so undoing the report's transaction afterwards would not take its change back.
    const Caso casos[] = {
        {"update", "UPDATE CADRELATORIO SET REL_DESCRICAO = 'gerente'"},
        {"bloco", "EXECUTE BLOCK RETURNS (N INTEGER) AS BEGIN UPDATE CADRELATORIO SET REL_DESCRICAO = 'gerente'; "
                  "N = 1; SUSPEND; END"},
        {"autonoma", "EXECUTE BLOCK RETURNS (N INTEGER) AS BEGIN IN AUTONOMOUS TRANSACTION DO "
                     "UPDATE CADRELATORIO SET REL_DESCRICAO = 'gerente'; N = 1; SUSPEND; END"},
        {"insercao", "EXECUTE BLOCK AS BEGIN INSERT INTO CADRELATORIO (REL_CODIGO, REL_DESCRICAO) VALUES (999, 'x'); END"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The file is named after the case because the message expected below quotes the file
        // name.
        const QString modelo = caminho(QStringLiteral("%1.json").arg(QString::fromLatin1(c.nome)));
        QFile f(modelo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QJsonDocument(QJsonObject{{"sql", QString::fromLatin1(c.sql)}}).toJson());
        f.close();
        RelatorioWindows r;
        QString erro;
        // Loading succeeds for these templates too; the refusal comes when they are run. A caller
        // must therefore look at the result of Executar and not rely on a template that loaded
        // well.
        ASSERT_TRUE(r.Carregar(modelo, erro)) << erro.toStdString();
        EXPECT_FALSE(r.Executar(md, erro));
        EXPECT_EQ(erro, QStringLiteral("O relatório %1.json tenta gravar no banco de dados e não foi executado: um "
                                       "relatório só pode consultar dados.").arg(QString::fromLatin1(c.nome)));
        // IS DISTINCT FROM also counts a description that became null, which a plain "<>" would
        // pass over. The second condition catches the row 999 that the insert would leave.
        EXPECT_EQ(db.ler(QStringLiteral("SELECT COUNT(*) FROM CADRELATORIO WHERE REL_DESCRICAO IS DISTINCT FROM :D "
                                        "OR REL_CODIGO = 999"), {{"D", antes}}).asInteger(), 0);
        // The reason is returned in erro and nothing is shown on screen, so telling the operator
        // is left to the caller.
        EXPECT_TRUE(prompter.mensagens.empty()) << prompter.textos().join('|').toStdString();
    }
}

TEST_F(DocumentosBanco, ArquivosDeConexaoDoRelatorioSemSenhaESeguemOBanco)
{
    const QString pasta = caminho(QStringLiteral("programa"));
    // The folder is made first, as the two connection files are written directly into it.
    ASSERT_TRUE(QDir().mkpath(pasta));
    RelatorioWindows::ConfigurarRelatorioWindows(pasta, QStringLiteral("/dados/Mendro.fdb"));
    const QString conexoes = pasta + QStringLiteral("/dbxconnections.ini");
    const QString drivers = pasta + QStringLiteral("/dbxdrivers.ini");
    using Untfuncoes::LeIniStr;
    EXPECT_EQ(LeIniStr(conexoes, QStringLiteral("MENDRO"), QStringLiteral("DriverName")), QStringLiteral("Interbase"));
    EXPECT_EQ(LeIniStr(conexoes, QStringLiteral("MENDRO"), QStringLiteral("Database")), QStringLiteral("/dados/Mendro.fdb"));
    EXPECT_EQ(LeIniStr(conexoes, QStringLiteral("MENDRO"), QStringLiteral("User_Name")), QStringLiteral("sysdba"));
    EXPECT_EQ(LeIniStr(conexoes, QStringLiteral("MENDRO"), QStringLiteral("Password"), QStringLiteral("<sem chave>")), QString());
    EXPECT_EQ(LeIniStr(conexoes, QStringLiteral("MENDRO"), QStringLiteral("Interbase TransIsolation")), QStringLiteral("ReadCommited"));
    EXPECT_EQ(LeIniStr(drivers, QStringLiteral("Interbase"), QStringLiteral("GetDriverFunc")), QStringLiteral("getSQLDriverINTERBASE"));
    EXPECT_EQ(LeIniStr(drivers, QStringLiteral("Interbase"), QStringLiteral("Database")), QStringLiteral("database.gdb"));

    // A changed key of the store is kept; a moved database is followed.
    ASSERT_TRUE(Untfuncoes::GrIniStr(conexoes, QStringLiteral("MENDRO"), QStringLiteral("BlobSize"), QStringLiteral("512")));
    RelatorioWindows::ConfigurarRelatorioWindows(pasta, QStringLiteral("servidor:/dados/Mendro.fdb"));
    EXPECT_EQ(LeIniStr(conexoes, QStringLiteral("MENDRO"), QStringLiteral("Database")), QStringLiteral("servidor:/dados/Mendro.fdb"));
    EXPECT_EQ(LeIniStr(conexoes, QStringLiteral("MENDRO"), QStringLiteral("BlobSize")), QStringLiteral("512"));
}
