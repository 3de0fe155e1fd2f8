// Exact text of the sale receipt, the short receipt and the order-number slip.
#include "printing/ArquivoImpressao.h"
#include "printing/CupomVenda.h"
#include "printing/tImpressora.h"

#include "TextoTeste.h"

#include <gtest/gtest.h>

namespace {

QStringList linhas(const ArquivoImpressao &F) { return F.texto().split(QStringLiteral("\r\n")); }

// Compares up to the longer of the two lists, so a receipt that is too short or too long fails at
// the exact line, with <ausente> on the side that has none. The checks are not fatal, and one run
// lists all the differing lines.
void compararLinhas(const QStringList &obtido, const QStringList &esperado)
{
    for (int i = 0; i < std::max(obtido.size(), esperado.size()); ++i)
        EXPECT_EQ(obtido.value(i, QStringLiteral("<ausente>")), esperado.value(i, QStringLiteral("<ausente>"))) << "linha " << i;
}

// Markers instead of printer codes, so the expected texts stay readable.
tImpressora perfilCupom(int tipoColuna, bool termica, int ajuste, const QString &guilhotina)
{
    tImpressora p;
    p.Porta = QStringLiteral("memoria");
    p.ImpressoraSelecionada = true;
    // In the expected texts type 1 prints 40 columns and type 2 prints 48; type 3 is also expected
    // at 48 for receipts.
    p.TipoColuna = tipoColuna;
    p.Termica = termica ? QStringLiteral("S") : QStringLiteral("N");
    p.AExpandido = QStringLiteral("{");
    p.DExpandido = QStringLiteral("}");
    p.AjusteBobina = ajuste;
    p.CMDGuilhotina = guilhotina;
    return p;
}

// The flag decides more than the heading. With it set, the 48-column receipt shows the store lines
// at the top and the closing message M1RodCup at the bottom; without it, neither is expected,
// although the fields are filled in both cases.
DadosLojaCupom loja(bool dados)
{
    DadosLojaCupom l;
    l.ImprimirDadosLoja = dados;
    l.sLOJ_FANTASIA = QStringLiteral("Mendro Centro");
    l.sLOJ_RAZAOSOCIAL = QStringLiteral("Mendro Alimentos Ltda");
    l.sLOJ_CNPJ = QStringLiteral("11.222.333/0001-81");
    l.sLOJ_ENDERECO = QStringLiteral("Rua A, 10");
    l.sLOJ_COMPL = QStringLiteral("Loja 2");
    l.sLOJ_BAIRRO = QStringLiteral("Centro");
    l.sLOJ_CIDADE = QStringLiteral("Recife");
    l.sLOJ_UF = QStringLiteral("PE");
    l.sLOJ_FONE = QStringLiteral("(81) 3000-0000");
    l.M1RodCup = QStringLiteral("Volte sempre!");
    return l;
}

// Amounts come as decimal text, so "15.50" never passes through a floating-point number. The
// subtotal is given, not multiplied out, so the caller has to keep it in step with quantity and
// price. A combo number other than 0 marks the item as part of a combination, and qtdeComb is the
// number printed after the slash, as in "1/2".
ItemCupom item(const char *desc, int qtde, const char *vlr, const char *sub, int combo = 0, int qtdeComb = 0)
{
    ItemCupom i;
    i.Descricao = QString::fromUtf8(desc);
    i.Qtde = Currency(qtde);
    i.Unidade = QStringLiteral("UN");
    i.VlrUnit = Currency::fromString(QString::fromLatin1(vlr));
    i.Subtotal = Currency::fromString(QString::fromLatin1(sub));
    i.VIT_COMBINADO = combo;
    i.Combinado = combo != 0;
    i.QtdeCombinacao = qtdeComb;
    return i;
}

// The counter sale from which the other receipt tests start, each overriding what it needs. Its
// figures agree: the items add up to 31 + 6 + 10 + 4 = 51, less a discount of 5 gives 46 due, and
// 50 paid leaves a change of 4. Totals are separate fields, so a test that replaces the items has
// to replace the totals as well.
DadosCupomVenda vendaBalcao()
{
    DadosCupomVenda d;
    d.TipoVenda = 1;
    d.NomeTipoVenda = QStringLiteral("BALCAO: ");
    d.CAI_DATA = QDate(2026, 5, 14);
    d.PDV_CODIGO = 3;
    d.CAI_ABERTURA = 1;
    d.FUN_NOME = QStringLiteral("MARIA DA SILVA SANTOS");
    d.Hora = QTime(12, 34, 56);
    d.Simbolo = QStringLiteral("R$");
    d.VBA_CTRLALEAT = 57;
    d.Itens = {item("X-BURGUER", 2, "15.50", "31.00"), item("REFRIGERANTE LATA 350ML", 1, "6.00", "6.00"),
               item("COMBO FAMILIA - BATATA", 1, "10.00", "10.00", 5, 2), item("COMBO FAMILIA - SUCO", 1, "4.00", "4.00", 5, 2)};
    d.VEN_VLRBRUTO = Currency(51);
    d.VEN_VLRDESCTO = Currency(5);
    d.VEN_VLRPAGO = Currency(50);
    d.VEN_TROCO = Currency(4);
    d.Pagamentos = {{QStringLiteral("DINHEIRO"), Currency(50)}};
    d.Loja = loja(true);
    return d;
}

// Runs the writer on a job held in memory and returns its lines. The text is read after the job
// has been closed, so it has to survive the closing. The check on the closed job is repeated for
// each receipt printed through here.
QStringList imprimirVenda(const tImpressora &p, const DadosCupomVenda &d)
{
    ArquivoImpressao F;
    F.abrirMemoria();
    int linha = 0;
    Untfuncoes::EscreverCupomVenda(F, linha, p, d);
    EXPECT_FALSE(F.aberto()) << "the receipt closes its job";
    return linhas(F);
}

} // namespace

// The full receipt on a thermal printer. The operator's name is shortened to MARIA DA SILVA to
// leave room for the date, the two items of combo 5 are set apart by an empty line and show the
// quantity as 1/2, and the ticket number fills a field of 6 characters, so 57 is followed by 4
// blanks.
TEST(CupomVenda, BalcaoEm48ColunasTermica)
{
    // The amounts part of an item line has 37 characters, so 11 blanks push it to the right edge
    // of 48.
    const QString it = sp(11);
    // The adjustment of 2 gives one blank line and one with a dot ahead of the cut; the dot after
    // the cut belongs to the cutter step.
    compararLinhas(imprimirVenda(perfilCupom(2, true, 2, QStringLiteral("<CORTE>")), vendaBalcao()),
             {
                 QStringLiteral("}"),
                 tr(48),
                 sp(17) + QStringLiteral("Mendro Centro"),
                 sp(13) + QStringLiteral("Mendro Alimentos Ltda"),
                 sp(16) + QStringLiteral("Rua A, 10 Loja 2"),
                 sp(16) + QStringLiteral("Centro / Recife"),
                 sp(14) + QStringLiteral("TEL: (81) 3000-0000"),
                 tr(48),
                 QStringLiteral("PDV: 03 ABER: 1 OPE: MARIA DA SILVA  14/05/2026"),
                 QStringLiteral("HR: 12:34 {BALCAO:     57}"),
                 tr(48),
                 QStringLiteral("Descricao     Qtde       Vlr. Unit.     Subtotal"),
                 QStringLiteral("X-BURGUER"),
                 it + QStringLiteral("      2 UN  x R$   15,50 = R$   31,00"),
                 QStringLiteral("REFRIGERANTE LATA 350ML"),
                 it + QStringLiteral("      1 UN  x R$    6,00 = R$    6,00"),
                 QString(),
                 QStringLiteral("COMBO FAMILIA - BATATA"),
                 it + QStringLiteral("    1/2 UN  x R$   10,00 = R$   10,00"),
                 QStringLiteral("COMBO FAMILIA - SUCO"),
                 it + QStringLiteral("    1/2 UN  x R$    4,00 = R$    4,00"),
                 tr(48),
                 sp(9) + QStringLiteral("SUBTOTAL") + sp(16) + QStringLiteral(" R$       51,00"),
                 sp(9) + QStringLiteral("(-) DESCONTO") + sp(12) + QStringLiteral(" R$        5,00"),
                 sp(34) + tr(14),
                 sp(9) + QStringLiteral("TOTAL A PAGAR    {R$    46,00}"),
                 sp(9) + QStringLiteral("TOTAL PAGO       {R$    50,00}"),
                 sp(9) + QStringLiteral("TROCO            {R$     4,00}"),
                 tr(48),
                 QStringLiteral("DINHEIRO         R$       50,00"),
                 tr(48),
                 QString(),
                 QStringLiteral("{SENHA: 57    }"),
                 QStringLiteral("}"),
                 tr(48),
                 QStringLiteral("Volte sempre!") + sp(35),
                 tr(48),
                 QStringLiteral(" "),
                 QStringLiteral("."),
                 QStringLiteral("<CORTE>"),
                 QStringLiteral("."),
             });
}

// The same sale on narrow paper: the operator's name shrinks further, to MARIA DA, and the totals
// start after one blank instead of nine.
TEST(CupomVenda, BalcaoEm40Colunas)
{
    DadosCupomVenda d = vendaBalcao();
    d.Loja.ImprimirDadosLoja = false;
    // Two people add a line with the share of each, 46 / 2 = 23,00, between the amount due and the
    // amount paid, with a rule of its own above it.
    d.QtdePessoas = 2;
    // Here 3 + 37 characters fill the 40 columns.
    const QString it = sp(3);
    // With neither an adjustment nor a cutter command, the receipt ends at its last rule.
    compararLinhas(imprimirVenda(perfilCupom(1, true, 0, QString()), d),
             {
                 QStringLiteral("}"),
                 tr(40),
                 QStringLiteral("PDV: 03 ABER: 1 OPE: MARIA DA 14/05/2026"),
                 QStringLiteral("HR: 12:34 {BALCAO:     57}"),
                 tr(40),
                 QStringLiteral("Descricao Qtde   Vlr. Unit.     Subtotal"),
                 QStringLiteral("X-BURGUER"),
                 it + QStringLiteral("      2 UN  x R$   15,50 = R$   31,00"),
                 QStringLiteral("REFRIGERANTE LATA 350ML"),
                 it + QStringLiteral("      1 UN  x R$    6,00 = R$    6,00"),
                 QString(),
                 QStringLiteral("COMBO FAMILIA - BATATA"),
                 it + QStringLiteral("    1/2 UN  x R$   10,00 = R$   10,00"),
                 QStringLiteral("COMBO FAMILIA - SUCO"),
                 it + QStringLiteral("    1/2 UN  x R$    4,00 = R$    4,00"),
                 tr(40),
                 QStringLiteral(" SUBTOTAL") + sp(16) + QStringLiteral(" R$       51,00"),
                 QStringLiteral(" (-) DESCONTO") + sp(12) + QStringLiteral(" R$        5,00"),
                 sp(26) + tr(14),
                 QStringLiteral(" TOTAL A PAGAR    {R$    46,00}"),
                 tr(40),
                 QStringLiteral(" 2 PESSOAS - VLR. IND.  R$    23,00"),
                 QStringLiteral(" TOTAL PAGO       {R$    50,00}"),
                 QStringLiteral(" TROCO            {R$     4,00}"),
                 tr(40),
                 QStringLiteral("DINHEIRO         R$       50,00"),
                 tr(40),
                 QString(),
                 QStringLiteral("{SENHA: 57    }"),
                 QStringLiteral("}"),
                 tr(40),
             });
}

// A delivery on an 80-column dot-matrix printer: receipts stay 48 wide; the header comes last.
TEST(CupomVenda, DeliveryEm80ColunasMatricial)
{
    DadosCupomVenda d = vendaBalcao();
    d.TipoVenda = 2;
    d.NomeTipoVenda = QStringLiteral("DELIVERY: ");
    // On a delivery the order number serves twice, next to the sale type and as the ticket number;
    // the 57 that vendaBalcao() put in VBA_CTRLALEAT is not printed.
    d.VDE_NUMPEDIDO = 321;
    // The accent tells two places apart: the note near the top is expected as "portao", while its
    // copy in the delivery block at the end keeps "portão".
    d.VDE_OBSGERAL = QStringLiteral("Sem cebola, portão azul");
    d.Itens = {item("PIZZA GRANDE CALABRESA", 1, "45.90", "45.90")};
    d.VEN_VLRBRUTO = Currency::fromString(QStringLiteral("45.90"));
    // A discount of zero takes its line out of the totals. What remains is 45,90 + 5,00 for
    // delivery = 50,90, and 60,00 paid leaves 9,10.
    d.VEN_VLRDESCTO = Currency();
    d.VDE_VLRTXENTR = Currency(5);
    d.VEN_VLRPAGO = Currency(60);
    d.VEN_TROCO = Currency::fromString(QStringLiteral("9.10"));
    d.Pagamentos = {{QStringLiteral("DINHEIRO"), Currency(60)}};
    d.Expedido = true;
    d.EntregadorCodigo = QStringLiteral("7");
    d.EntregadorNome = QStringLiteral("JOAO");
    // Filled by position: name, street, complement, district, postal code, city, state, reference
    // point, telephone. Two values swapped here would still compile, and would show only in the
    // printed block.
    d.ClienteEntrega = {QStringLiteral("Ana Paula"), QStringLiteral("Rua das Flores, 123"), QStringLiteral("Apto 101"),
                        QStringLiteral("Boa Vista"), QStringLiteral("50000-000"), QStringLiteral("Recife"), QStringLiteral("PE"),
                        QStringLiteral("Perto da praça"), QStringLiteral("81999990000")};
    d.Loja.ImprimirDadosLoja = false;
    // The dot-matrix receipt opens with an empty line, ends its text with "}", feeds two empty
    // lines for the adjustment of 2 and prints the top rule last.
    compararLinhas(imprimirVenda(perfilCupom(3, false, 2, QString()), d),
             {
                 QString(),
                 QStringLiteral("PDV: 03 ABER: 1 OPE: MARIA DA SILVA  14/05/2026"),
                 QStringLiteral("HR: 12:34 {DELIVERY:    321}"),
                 tr(48),
                 QStringLiteral("Obs.: Sem cebola, portao azul"),
                 tr(48),
                 QStringLiteral("Descricao     Qtde       Vlr. Unit.     Subtotal"),
                 QStringLiteral("PIZZA GRANDE CALABRESA"),
                 sp(11) + QStringLiteral("      1 UN  x R$   45,90 = R$   45,90"),
                 tr(48),
                 sp(9) + QStringLiteral("SUBTOTAL") + sp(16) + QStringLiteral(" R$       45,90"),
                 sp(9) + QStringLiteral("(+) TAXA DE ENTREGA") + sp(5) + QStringLiteral(" R$        5,00"),
                 sp(34) + tr(14),
                 sp(9) + QStringLiteral("TOTAL A PAGAR    {R$    50,90}"),
                 sp(9) + QStringLiteral("TOTAL PAGO       {R$    60,00}"),
                 sp(9) + QStringLiteral("TROCO            {R$     9,10}"),
                 tr(48),
                 QStringLiteral("DINHEIRO         R$       60,00"),
                 tr(48),
                 QString(),
                 QStringLiteral("{SENHA: 321   }"),
                 QString(),
                 tr(48),
                 QStringLiteral("Entr: 7 - JOAO"),
                 QStringLiteral("Fone: 81999990000"),
                 QStringLiteral("Ana Paula"),
                 QStringLiteral("Rua das Flores, 123"),
                 QStringLiteral("Comp: Apto 101"),
                 QStringLiteral("CEP: 50000-000"),
                 QStringLiteral("Bairro: Boa Vista"),
                 QStringLiteral("Recife-PE"),
                 QStringLiteral("Perto da praça"),
                 tr(48),
                 QStringLiteral("Sem cebola, portão azul}"),
                 tr(48) + QStringLiteral("}"),
                 QString(),
                 QString(),
                 tr(48),
             });
}

// Covers the lines that a table sale adds to the totals. The amount due is 50 + 5 service + 10
// cover - 3 credit = 62.
TEST(CupomVenda, MesaComTaxaCouvertCreditoGarcomEMensagens)
{
    DadosCupomVenda d = vendaBalcao();
    d.TipoVenda = 3;
    d.NomeTipoVenda = QStringLiteral("MESA: ");
    d.MES_CODIGO = 12;
    d.VME_CONTROLE = 345;
    d.Itens = {item("FILE A PARMEGIANA", 1, "50.00", "50.00")};
    d.VEN_VLRBRUTO = Currency(50);
    d.VEN_VLRDESCTO = Currency();
    d.VME_VLRTXSERV = Currency(5);
    d.LegendaTaxaMesa = QStringLiteral("TX. DE SERVICO 10 %");
    d.VME_TOTCOUVERT = Currency(10);
    // The unit price of the cover charge is not given; it is worked out from total and count, 10 /
    // 2 = 5,00.
    d.VME_QTDCOUVERT = 2;
    d.Credito = Currency(3);
    d.VEN_VLRPAGO = Currency(65);
    d.VEN_TROCO = Currency(3);
    d.Pagamentos = {{QStringLiteral("DINHEIRO"), Currency(65)}};
    d.GAR_CODIGOCONFERENCIA = 4;
    // The blanks around the waiter's name must disappear, giving "Garcom: 4 PEDRO".
    d.GarcomNome = QStringLiteral(" PEDRO ");
    // Only messages with text get a line, so "Obrigado!" stands alone between the last two rules.
    d.MensagensMesa = {QStringLiteral("Obrigado!"), QString(), QString()};
    d.Loja.ImprimirDadosLoja = false;
    const QStringList l = imprimirVenda(perfilCupom(1, true, 0, QString()), d);
    const int inicio = l.indexOf(QStringLiteral(" SUBTOTAL") + sp(16) + QStringLiteral(" R$       50,00"));
    // Stops here when the subtotal is missing, since the slice below would start from -1; the
    // whole receipt goes into the message to show what was printed instead.
    ASSERT_GE(inicio, 0) << l.join(QLatin1Char('\n')).toStdString();
    compararLinhas(l.mid(inicio, 9), {
                                   QStringLiteral(" SUBTOTAL") + sp(16) + QStringLiteral(" R$       50,00"),
                                   QStringLiteral(" (+) TX. DE SERVICO 10 %  R$        5,00"),
                                   QStringLiteral(" (+) COUVERT   2 x   5,00 R$       10,00"),
                                   QStringLiteral(" (-) CREDITO") + sp(13) + QStringLiteral(" R$        3,00"),
                                   sp(26) + tr(14),
                                   QStringLiteral(" TOTAL A PAGAR    {R$    62,00}"),
                                   QStringLiteral(" TOTAL PAGO       {R$    62,00}"),
                                   QStringLiteral(" TROCO            {R$     3,00}"),
                                   tr(40),
                               });
    // For a table the line begins with the bare time, without "HR:", and the control number
    // follows the table number.
    EXPECT_EQ(l.at(3), QStringLiteral("12:34 {MESA:   12} CT:    345"));
    compararLinhas(l.mid(l.size() - 5), {tr(40), QStringLiteral("Garcom: 4 PEDRO}"), tr(40), QStringLiteral("Obrigado!"), tr(40)});
}

// A card sale adds table, cover and parking charges, each shown as count, unit price and total: 15
// / 2 = 7,50, 6 / 3 = 2,00 and 8 / 1 = 8,00. The amount due is 50 + 5 + 15 + 6 + 8 = 84.
TEST(CupomVenda, CartaoSomaTaxaMesaCouvertEEstacionamentoComValorUnitario)
{
    DadosCupomVenda d = vendaBalcao();
    d.TipoVenda = 4;
    d.NomeTipoVenda = QStringLiteral("CARTAO: ");
    d.CAR_CODIGO = QStringLiteral("77");
    d.VCA_CONTROLE = QStringLiteral("9");
    d.Itens = {item("FILE A PARMEGIANA", 1, "50.00", "50.00")};
    d.VEN_VLRBRUTO = Currency(50);
    d.VEN_VLRDESCTO = Currency();
    d.LegendaTaxaCartao = QStringLiteral("TX. DE SERVICO 10%");
    d.VCA_VLRTXSERV = Currency(5);
    d.VCA_TOTMESA = Currency(15);
    d.VCA_QTDMESA = 2;
    d.VCA_TOTCOUVERT = Currency(6);
    d.VCA_QTDCOUVERT = 3;
    d.VCA_TOTESTACIONA = Currency(8);
    d.VCA_QTDVEIC = 1;
    d.Loja.ImprimirDadosLoja = false;
    const QStringList l = imprimirVenda(perfilCupom(1, true, 0, QString()), d);
    const int inicio = l.indexOf(QStringLiteral(" SUBTOTAL") + sp(16) + QStringLiteral(" R$       50,00"));
    ASSERT_GE(inicio, 0) << l.join(QLatin1Char('\n')).toStdString();
    // The slice ends at the amount due. The payment fields still hold the values of vendaBalcao(),
    // which do not match this total, and the lines printed from them are left out of the
    // comparison.
    compararLinhas(l.mid(inicio, 7), {
                                   QStringLiteral(" SUBTOTAL") + sp(16) + QStringLiteral(" R$       50,00"),
                                   QStringLiteral(" (+) TX. DE SERVICO 10%") + sp(2) + QStringLiteral(" R$        5,00"),
                                   QStringLiteral(" (+) VLR MESA  2 x   7,50 R$       15,00"),
                                   QStringLiteral(" (+) COUVERT   3 x   2,00 R$        6,00"),
                                   QStringLiteral(" (+) ESTAC.    1 x   8,00 R$        8,00"),
                                   sp(26) + tr(14),
                                   QStringLiteral(" TOTAL A PAGAR    {R$    84,00}"),
                               });
}

// Imported pre-sales print two numbers to a line. The ticket numbers are the sale's own 12
// followed by 34 and 56, so the third one opens a second line, indented to stand under the first.
TEST(CupomVenda, SenhasDasPreVendasImportadasDuasPorLinha)
{
    DadosCupomVenda d = vendaBalcao();
    d.OIM_CONTROLE = 12;
    // In each entry the second number appears on the PRE-VENDA line and the third among the ticket
    // numbers; the first is not seen in the compared lines.
    d.PreVendas = {{1, 901, 34}, {2, 902, 56}};
    d.Loja.ImprimirDadosLoja = false;
    const QStringList l = imprimirVenda(perfilCupom(2, true, 0, QString()), d);
    const int i = l.indexOf(QStringLiteral("{PRE-VENDA: 901    /  902  }"));
    ASSERT_GE(i, 0) << l.join(QLatin1Char('\n')).toStdString();
    compararLinhas(l.mid(i, 4), {QStringLiteral("{PRE-VENDA: 901    /  902  }"), QString(), QStringLiteral("{SENHA: 12  }{ / 34  }"),
                           QStringLiteral("{       56  }")});
}

// The short receipt carries no store data and no payments. The net amount, 31 - 1 = 30, is
// repeated in each currency that can be converted.
TEST(CupomResumido, DescontoMoedaEstrangeiraESenha)
{
    DadosCupomVenda d = vendaBalcao();
    d.Itens = {item("X-BURGUER", 2, "15.50", "31.00")};
    d.VEN_VLRBRUTO = Currency(31);
    d.VEN_VLRDESCTO = Currency(1);
    d.Loja.ImprimirDadosLoja = false;
    d.Moedas = {{1, QStringLiteral("R$")}, {2, QStringLiteral("US$")}, {3, QStringLiteral("EUR")}};
    // Only code 2 has a rate, so 30 / 5 gives the US$ line of 6,00 and EUR gets no line at all.
    // The R$ line is expected although code 1 is refused here too, so it must not depend on this
    // function. On a refusal r is left untouched.
    d.Converter = [](int codigo, Currency v, Currency &r) {
        if (codigo != 2)
            return false; // no rate for the cash date
        r = v / 5;
        return true;
    };
    ArquivoImpressao F;
    F.abrirMemoria();
    int linha = 0;
    Untfuncoes::EscreverCupomResumido(F, linha, perfilCupom(1, true, 0, QString()), d);
    compararLinhas(linhas(F), {
                            QStringLiteral("}"),
                            tr(40),
                            sp(12) + QStringLiteral("SEM VALOR FISCAL") + sp(12),
                            QStringLiteral("DATA: 14/05/2026     HR: 12:34"),
                            tr(40),
                            QStringLiteral("Descricao Qtde   Vlr. Unit.     Subtotal"),
                            QStringLiteral("X-BURGUER"),
                            sp(3) + QStringLiteral("      2 UN  x R$   15,50 = R$   31,00"),
                            tr(40),
                            sp(25) + QStringLiteral("R$   31,00"),
                            sp(21) + QStringLiteral("(-) R$    1,00"),
                            sp(25) + tr(10),
                            sp(24) + QStringLiteral("R$  ") + sp(8) + QStringLiteral("30,00"),
                            sp(24) + QStringLiteral("US$ ") + sp(9) + QStringLiteral("6,00"),
                            tr(40),
                            QString(),
                            QStringLiteral("{SENHA: 57    }"),
                            QStringLiteral("}"),
                            tr(40),
                        });
}

// On a dot-matrix printer the slip starts with an empty line where a thermal one has "}" and a
// rule between the two kinds of feed changes place: after the text come the closing rule with "}",
// one empty line for the adjustment of 1, and the rule that heads the next slip.
TEST(CupomSenha, MatricialComDezenaECabecalhoNoFim)
{
    ArquivoImpressao F;
    F.abrirMemoria();
    int linha = 0;
    Untfuncoes::EscreverCupomSenha(F, linha, perfilCupom(1, false, 1, QString()), 15, loja(false));
    compararLinhas(linhas(F), {QString(), tr(40), QStringLiteral(" "), QStringLiteral("{SENHA: 15    }"), QStringLiteral(" "),
                         tr(40) + QStringLiteral("}"), QString(), tr(40)});
}

// The ticket field holds 6 characters, and a longer number keeps its first digits: 12345678 prints
// as 123456, not as 345678. With an adjustment of 0 the cut follows the closing rule at once.
TEST(CupomSenha, NumeroLongoCortadoEm6)
{
    ArquivoImpressao F;
    F.abrirMemoria();
    int linha = 0;
    Untfuncoes::EscreverCupomSenha(F, linha, perfilCupom(2, true, 0, QStringLiteral("<CORTE>")), 12345678, loja(false));
    compararLinhas(linhas(F), {QStringLiteral("}"), tr(48), QStringLiteral(" "), QStringLiteral("{SENHA: 123456}"), QStringLiteral(" "),
                         tr(48), QStringLiteral("<CORTE>"), QStringLiteral(".")});
}
