// Slips, receipts and invoices at the widths their printers take, each compared with its expected
// text in esperados/ (the job's text, one line per line, "{" and "}" for the expanded print).
// MENDRO_GRAVAR_ESPERADOS=1 writes the files instead, to be read and checked by hand.
#include "printing/ArquivoImpressao.h"
#include "printing/CupomVenda.h"
#include "printing/Untfuncoes_cabecalho.h"
#include "printing/Untfuncoes_comprovante_conta.h"
#include "printing/Untfuncoes_comprovantes.h"
#include "printing/Untfuncoes_cupom_cancelamento.h"
#include "printing/Untfuncoes_cupom_exterior.h"
#include "printing/Untfuncoes_delivery.h"
#include "printing/tImpressora.h"

#include "TextoTeste.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <string>
#include <gtest/gtest.h>

namespace {

// The path joins three string literals at compile time, so MENDRO_DEMO_DIR has to be a literal
// macro. The closing slash is needed because the test appends the bare file name straight after
// it.
QString pastaEsperados() { return QStringLiteral(MENDRO_DEMO_DIR "/../../tests/printing/esperados/"); }

// Builds a profile without the database. tipoColuna 1 stands for 40 columns and 2 for 48, as
// casos() names its files. The cases leave the last two arguments at their defaults, so changing a
// default can alter the expected text of many documents at once. A printable "<CORTE>" makes the
// place of the cut visible in the text files.
tImpressora perfilDocumentos(int tipoColuna, bool termica, int ajuste = 2, const QString &guilhotina = QStringLiteral("<CORTE>"))
{
    tImpressora p;
    p.Porta = QStringLiteral("memoria");
    p.ImpressoraSelecionada = true;
    p.TipoColuna = tipoColuna;
    p.Termica = termica ? QStringLiteral("S") : QStringLiteral("N");
    p.AExpandido = QStringLiteral("{");
    p.DExpandido = QStringLiteral("}");
    p.AjusteBobina = ajuste;
    p.CMDGuilhotina = guilhotina;
    return p;
}

// The same shop goes into the till slips, cancellations, delivery documents and sales, so one
// changed field here can touch expected files of several documents.
DadosLojaCupom lojaDocumentos()
{
    DadosLojaCupom l;
    l.sLOJ_FANTASIA = QStringLiteral("Mendro Centro");
    l.sLOJ_RAZAOSOCIAL = QStringLiteral("Mendro Alimentos Ltda");
    l.sLOJ_CNPJ = QStringLiteral("11.222.333/0001-81");
    l.sLOJ_ENDERECO = QStringLiteral("Rua A, 10");
    l.sLOJ_COMPL = QStringLiteral("Loja 2");
    l.sLOJ_CIDADE = QStringLiteral("Recife");
    l.sLOJ_UF = QStringLiteral("PE");
    l.sLOJ_FONE = QStringLiteral("(81) 3000-0000");
    l.M1RodCup = QStringLiteral("Volte sempre");
    return l;
}

// Common till data for the supply, withdrawal and credit-slip cases. Date and time are fixed,
// since a value taken from the clock would differ from the stored text on the next run.
DadosCaixaCupom caixaDocumentos()
{
    DadosCaixaCupom c;
    c.PDV_CODIGO = 3;
    c.CAI_DATA = QDate(2026, 5, 14);
    c.CAI_ABERTURA = 1;
    c.FUN_NOME = QStringLiteral("MARIA DA SILVA SANTOS");
    c.Simbolo = QStringLiteral("R$");
    // Hour and minute have one digit each, so the padding shows wherever the time is printed.
    c.Hora = QTime(8, 5);
    c.Loja = lojaDocumentos();
    return c;
}

// A job in memory, written by the case, as text with "\n" line ends.
QString job(const std::function<void(ArquivoImpressao &, int &)> &escrever)
{
    ArquivoImpressao F;
    // The writer fills a buffer instead of a port, so the text can be read back with texto()
    // without a printer or a file.
    F.abrirMemoria();
    // The writers take this counter by reference and move it along as they print. Each job has its
    // own, starting at 0, so no case depends on the rows of the one before.
    int linha = 0;
    escrever(F, linha);
    // Jobs end their lines with CR LF while the expected files are split at LF alone; without this
    // replacement each line would keep a trailing CR and fail to match.
    return F.texto().replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Serves the functions that return a list of lines instead of writing to a job, and brings them to
// the same form as job(). No line end follows the last line, and an empty list gives an empty
// text.
QString juntarLinhas(const QStringList &l) { return l.join(QLatin1Char('\n')); }

// Fills the counter, table and card fields together whatever the type, so TipoVenda and its label
// are what tell the cases apart. A field of another sale type that slipped into the print would
// show up in the comparison.
DadosCancelamentoCupom cancelamento(int tipo)
{
    DadosCancelamentoCupom d;
    d.TipoVenda = tipo;
    d.PDV_CODIGO = 2;
    d.CAI_ABERTURA = 1;
    d.FUN_NOME = QStringLiteral("JOSEFINA PEREIRA DA COSTA");
    d.CAI_DATA = QDate(2026, 5, 14);
    d.Hora = QTime(21, 7);
    // Type 1 gives BALCAO, 3 gives MESA and any other value CARTAO; the card case passes 4 and so
    // takes the last branch.
    d.NomeTipoVenda = tipo == 1 ? QStringLiteral("BALCAO: ") : tipo == 3 ? QStringLiteral("MESA: ") : QStringLiteral("CARTAO: ");
    d.VBA_CTRLALEAT = 4521;
    d.MES_CODIGO = 12;
    d.VME_CONTROLE = 88;
    d.MesaArea = QStringLiteral("B");
    // The blanks on both sides make the result depend on whether the code is trimmed before it is
    // printed.
    d.CAR_CODIGO = QStringLiteral(" 305 ");
    d.VCA_CONTROLE = QStringLiteral("77");
    d.VEN_VLRTOTAL = Currency::fromString(QStringLiteral("1234.5"));
    d.MascaraQtde = QStringLiteral("######0.###");
    d.Loja = lojaDocumentos();
    return d;
}

// The totals are typed in, not added up from the lists, so whoever changes an order or a payment
// has to bring them into line by hand.
FechatoEntregadorCupom fechatoEntregador(bool comFechados)
{
    FechatoEntregadorCupom f;
    f.PDV_CODIGO = 1;
    f.CAI_ABERTURA = 2;
    f.CAI_DATA = QDate(2026, 5, 14);
    f.Hora = QTime(23, 40);
    f.FUN_NOME = QStringLiteral("MARIA");
    f.Entregador = QStringLiteral("Carlos Motoboy");
    // The second order has an empty telephone, so the layout is tried both with and without one.
    f.Expedidos = {{15, QStringLiteral("Ana Beatriz Nogueira Lima"), QStringLiteral("11998877665"), Currency(52)},
                   {17, QStringLiteral("Bruno"), QString(), Currency::fromString(QStringLiteral("31.9"))}};
    // Closed orders are added only on request: the 40-column case leaves the list empty and the
    // 48-column case fills it, which covers the document with and without that part.
    if (comFechados)
        f.Fechados = {{9, QStringLiteral("Clara"), QStringLiteral("33334444"), Currency::fromString(QStringLiteral("20.5"))}};
    f.Finalizadores = {{QStringLiteral("DINHEIRO"), Currency(40)}, {QStringLiteral("CARTAO DEBITO"), Currency::fromString(QStringLiteral("43.9"))}};
    // Agrees with both lists: the dispatched orders make 52 + 31.9 = 83.9 and the payments 40 +
    // 43.9 = 83.9. The closed order of 20.5 is outside this sum.
    f.TOTPEDIDO = Currency::fromString(QStringLiteral("83.9"));
    f.TOTTROCO = Currency(8);
    f.TOTCVALE = Currency::fromString(QStringLiteral("1.5"));
    f.TOTTXENTR = Currency(6);
    f.Loja = lojaDocumentos();
    return f;
}

// One card with two contrasting items: the first has a size, no bar code and blanks around its
// name; the second has a bar code, no size and is cancelled.
std::vector<CartaoAberto> cartoes()
{
    CartaoAberto k;
    k.Rotulo = QStringLiteral("CARTAO: ");
    k.CAR_CODIGO = QStringLiteral("305");
    k.VCA_CONTROLE = QStringLiteral("77");
    k.Abertura = QDateTime(QDate(2026, 5, 14), QTime(19, 2, 3));
    // The sum of 19.8 for the first item and 22 for the second, the cancelled one included.
    k.VEN_VLRBRUTO = Currency::fromString(QStringLiteral("41.8"));
    ItemCartaoAberto a;
    a.PRO_CODIGO = 101;
    a.PRO_DESCRICAO = QStringLiteral("  Chopp Pilsen 300ml ");
    a.PNI_DESCRICAO = QStringLiteral("GDE");
    a.PRO_UNIDADE = QStringLiteral("UN");
    a.VIT_QTDE = Currency(2);
    a.VIT_VLRUNIT = Currency::fromString(QStringLiteral("9.9"));
    a.VIT_SUBTOTAL = Currency::fromString(QStringLiteral("19.8"));
    ItemCartaoAberto b;
    b.PRO_CODIGO = 7;
    b.PRO_CODBARRA = QStringLiteral("7891234567895");
    // At 35 characters this name takes up most of a 40-column line, leaving little room for codes
    // or amounts beside it.
    b.PRO_DESCRICAO = QStringLiteral("Porcao de fritas com queijo e bacon");
    b.PRO_UNIDADE = QStringLiteral("PC");
    b.VIT_QTDE = Currency(1);
    b.VIT_VLRUNIT = Currency(22);
    b.Cancelado = true; // its subtotal 0: unit price times quantity
    k.Itens = {a, b};
    return {k};
}

// The base sale for the Paraguay and Angola receipts, with amounts in reais. The figures agree
// with each other: items 50 + 6 = 56, less the discount of 1 is 55, and 60 paid leaves 5 of
// change.
DadosCupomVenda venda()
{
    DadosCupomVenda d;
    d.TipoVenda = 1;
    d.NomeTipoVenda = QStringLiteral("BALCAO: ");
    d.CAI_DATA = QDate(2026, 5, 14);
    d.PDV_CODIGO = 2;
    d.CAI_ABERTURA = 1;
    d.FUN_NOME = QStringLiteral("MARIA");
    d.Hora = QTime(12, 30);
    d.Simbolo = QStringLiteral("R$");
    d.VBA_CTRLALEAT = 321;
    ItemCupom a{QStringLiteral("Hamburguer artesanal"), Currency(2), QStringLiteral("UN"), Currency(25), Currency(50)};
    ItemCupom b{QStringLiteral("Refrigerante lata"), Currency(1), QStringLiteral("UN"), Currency(6), Currency(6)};
    d.Itens = {a, b};
    d.VEN_VLRBRUTO = Currency(56);
    d.VEN_VLRDESCTO = Currency(1);
    d.VEN_VLRPAGO = Currency(60);
    d.VEN_TROCO = Currency(5);
    // The codes here are the ones Converter below tests for, so a currency added to the list needs
    // its branch there too.
    d.Moedas = {{1, QStringLiteral("Kz")}, {2, QStringLiteral("US$")}, {3, QStringLiteral("EUR")}};
    // 1 real = 200 kwanzas; dollars at 0.2 a real; no rate for euros.
    d.Converter = [](int codigo, Currency v, Currency &r) {
        // Dividing by 5 is the rate of 0.2 without a fractional factor: 55 reais give 11 dollars,
        // while the next branch turns them into 11000 kwanzas.
        if (codigo == 2)
            r = v / 5;
        else if (codigo == 1)
            r = v * 200;
        // False tells the caller that there is no rate. r is not written in that case, so its
        // content must not be taken as an amount; the euro entry exercises this path.
        return codigo != 3;
    };
    d.Loja = lojaDocumentos();
    return d;
}

// Holds what the Paraguayan invoice needs beyond venda(). The 7000 of tax in the note below is
// 77000 / 11, that is, a 10% tax already contained in the price.
DadosFaturaParaguai paraguai()
{
    DadosFaturaParaguai p;
    p.LOJ_PARTIMBNUMERO = 1234567;
    p.LOJ_PARTIMBDATAFIM = QDate(2026, 12, 31);
    p.LOJ_NRESTABELECIMENTO = 1;
    p.PDV_PARNUMFATATUAL = 41;
    p.LOJ_RAZAOSOCIAL = QStringLiteral("Mendro Paraguay S.A.");
    p.LOJ_ENDERECO = QStringLiteral("Av. Mariscal Lopez 1234");
    p.LOJ_COMPL = QStringLiteral("Local 5");
    p.LOJ_CIDADE = QStringLiteral("Asuncion");
    p.LOJ_IDENTPJEX = QStringLiteral("80012345-6");
    p.LOJ_FONE = QStringLiteral("021 555 000");
    p.MOE_NOMEcupom = QStringLiteral("GUARANIES");
    p.DOC_DOCUMENTO = QStringLiteral("4123456");
    p.VEN_NOMECLI = QStringLiteral("Juan Perez");
    p.VEN_CONTROLE = 987;
    // 1 real = 1375 guaranies: 56 reais make 77000 (its tax 7000).
    p.Converter = [](Currency v, Currency &r) { r = v * 1375; return true; };
    return p;
}

// The two flags pick the variant: casos() uses neither for the normal receipt, only reimpressao
// for the reprint and only semFatura for the check before the invoice.
DadosFaturaAngola angola(bool semFatura, bool reimpressao)
{
    DadosFaturaAngola a;
    a.SemFatura = semFatura;
    a.Reimpressao = reimpressao;
    a.Numero = 1502;
    a.SimboloCupom = QStringLiteral("Kz");
    // Code 1 is the Kz entry in the Moedas of venda(). The symbol above and the factor of 200
    // below repeat that entry, so the three have to change together with it.
    a.MOE_CODIGOcupom = 1;
    a.HoraItem = QTime(12, 25);
    a.Converter = [](Currency v, Currency &r) { r = v * 200; return true; };
    // The payments are in reais and add up to the 60 of VEN_VLRPAGO; at 200 kwanzas each that is
    // 12000 Kz.
    a.Pagamentos = {{QStringLiteral("DINHEIRO"), Currency(50)}, {QStringLiteral("CARTAO CREDITO"), Currency(10)}};
    return a;
}

// nome is also the expected file's name without its extension, so it has to be unique: two cases
// sharing one would be compared with, or would overwrite, the same file. gerar is called only when
// the test reaches the case.
struct Caso
{
    std::string nome;
    std::function<QString()> gerar;
};

std::vector<Caso> casos()
{
    using namespace Untfuncoes;
    // A fixed moment of issue, handed to the functions that print one, keeps the output the same
    // on each run.
    const QDateTime emissao(QDate(2026, 5, 14), QTime(13, 45));
    std::vector<Caso> c;
    // Each document in this loop is made twice, once per paper width. A case added here needs two
    // expected files, one ending in 40 and one in 48.
    for (int tipo : {1, 2}) {
        const QString w = tipo == 1 ? QStringLiteral("40") : QStringLiteral("48");
        // Appends the width to the base name, so "sangria_" becomes "sangria_48" in the second
        // round.
        auto nome = [w](const char *base) { return (QString::fromLatin1(base) + w).toStdString(); };
        // The outer lambda runs after the loop has ended, so it has to copy tipo. The inner one
        // may refer to its surroundings because job() calls it before returning.
        c.push_back({nome("suprimento_"), [tipo] {
                         return job([&](ArquivoImpressao &F, int &l) {
                             EscreverSuprimento(F, l, perfilDocumentos(tipo, tipo == 1), caixaDocumentos(), 12,
                                                QStringLiteral("Troco inicial do caixa de hoje pela manha"), Currency(100));
                         });
                     }});
        c.push_back({nome("sangria_"), [tipo] {
                         SangriaCupom s;
                         s.SAN_CONTROLE = 8;
                         s.SAN_HISTORICO = QStringLiteral("Retirada parcial para o cofre");
                         s.SAN_VLRTOTAL = Currency(350);
                         // DINHEIRO and CHEQUE make up the 350 of the total; the VALE, set from a
                         // raw value, comes on top of them.
                         s.Finalizadores = {{QStringLiteral("DINHEIRO"), Currency(250)},
                                            {QStringLiteral("CHEQUE"), Currency(100)},
                                            {QStringLiteral("VALE"), Currency::fromRaw(40)}};
                         // Thermal at 48 columns only, the reverse of the supply slip above, so
                         // between them the two slips cover both printer kinds at both widths.
                         return job([&](ArquivoImpressao &F, int &l) { EscreverSangria(F, l, perfilDocumentos(tipo, tipo == 2), caixaDocumentos(), s); });
                     }});
        c.push_back({nome("contravale_"), [tipo, emissao] {
                         return job([&](ArquivoImpressao &F, int &l) {
                             EscreverContraVale(F, l, perfilDocumentos(tipo, true), caixaDocumentos(), 77, emissao,
                                                Currency::fromString(QStringLiteral("12.5")), QStringLiteral("Vale troca"));
                         });
                     }});
        c.push_back({nome("cancelamento_balcao_"), [tipo] {
                         return job([&](ArquivoImpressao &F, int &l) { EscreverCancelamento(F, l, perfilDocumentos(tipo, true), cancelamento(1)); });
                     }});
        c.push_back({nome("cancelamento_mesa_area_"), [tipo] {
                         DadosCancelamentoCupom d = cancelamento(3);
                         // cancelamento() fills the area "B" for each type, but this is the one
                         // case that switches the setting on. The table cancellation is thus tried
                         // with its area enabled.
                         d.CfgMesArea = true;
                         return job([&](ArquivoImpressao &F, int &l) { EscreverCancelamento(F, l, perfilDocumentos(tipo, false), d); });
                     }});
        c.push_back({nome("cancelamento_lancto_cartao_"), [tipo] {
                         // The prices follow cartoes(): two chopps at 9.9 make 19.8, and half a
                         // portion at 22 makes 11. The half also brings a fractional quantity into
                         // the print.
                         const std::vector<LanctoCancelado> itens = {
                             {QStringLiteral("Chopp Pilsen 300ml"), Currency(2), Currency::fromString(QStringLiteral("19.8"))},
                             {QStringLiteral("Porcao de fritas"), Currency::fromString(QStringLiteral("0.5")), Currency(11)}};
                         return job([&](ArquivoImpressao &F, int &l) {
                             EscreverCancelamentoItem(F, l, perfilDocumentos(tipo, true), cancelamento(4), itens);
                         });
                     }});
        c.push_back({nome("canhoto_delivery_"), [tipo] {
                         CanhotoDeliveryCupom k;
                         k.PDV_CODIGO = 1;
                         k.CAI_ABERTURA = 1;
                         k.FUN_NOME = QStringLiteral("JOSEFINA PEREIRA DA COSTA");
                         k.CAI_DATA = QDate(2026, 5, 14);
                         k.Hora = QTime(20, 15);
                         k.NomeTipoVenda = QStringLiteral("DELIVERY: ");
                         k.VDE_NUMPEDIDO = 57;
                         // With 46 characters the name is longer than a whole 40-column line, and
                         // at 48 columns it leaves just two for anything beside it, so both widths
                         // test how a long name is handled.
                         k.CLI_NOME = QStringLiteral("Ana Beatriz Nogueira Lima de Albuquerque Souza");
                         k.VEN_VLRTOTAL = Currency::fromString(QStringLiteral("83.9"));
                         k.Loja = lojaDocumentos();
                         return job([&](ArquivoImpressao &F, int &l) { EscreverCanhotoDelivery(F, l, perfilDocumentos(tipo, true), k); });
                     }});
        c.push_back({nome("fechamento_entregador_"), [tipo] {
                         return job([&](ArquivoImpressao &F, int &l) {
                             EscreverFechatoEntregador(F, l, perfilDocumentos(tipo, true), fechatoEntregador(tipo == 2));
                         });
                     }});
        c.push_back({nome("cartoes_abertos_"), [tipo] {
                         // LinhasCartoesAbertos takes the number of columns itself and not a
                         // printer profile, so the type is turned into a width here.
                         const int w = tipo == 1 ? 40 : 48;
                         return juntarLinhas(LinhasCartoesAbertos(w, QDateTime(QDate(2026, 5, 14), QTime(23, 59)), false, cartoes(),
                                                            QStringLiteral("######0.###")));
                     }});
        c.push_back({nome("paraguai_"), [tipo] {
                         return job([&](ArquivoImpressao &F, int &l) { EscreverCupomParaguai(F, l, perfilDocumentos(tipo, tipo == 2), venda(), paraguai()); });
                     }});
        c.push_back({nome("angola_"), [tipo] {
                         return job([&](ArquivoImpressao &F, int &l) { EscreverCupomAngola(F, l, perfilDocumentos(tipo, true), venda(), angola(false, false)); });
                     }});
        c.push_back({nome("angola_reimpressao_"), [tipo] {
                         return job([&](ArquivoImpressao &F, int &l) { EscreverCupomAngola(F, l, perfilDocumentos(tipo, false), venda(), angola(false, true)); });
                     }});
    }
    // Shared by the account cases below, each of which keeps its own copy because this variable is
    // gone by the time they run.
    ContaClienteCupom conta;
    conta.FUN_CODIGO = 5;
    conta.FUN_NOME = QStringLiteral("MARIA");
    conta.CLI_CODIGO = 42;
    conta.CLI_NOME = QStringLiteral("Restaurante Bom Sabor");
    conta.VEN_VLRTRANSFCTACL = Currency::fromString(QStringLiteral("37.5"));
    conta.SALDO = Currency::fromString(QStringLiteral("-112.25"));
    // The only document also tried at 80 columns; it takes its width directly, without a profile.
    for (int d : {40, 48, 80})
        c.push_back({QStringLiteral("conta_cliente_%1").arg(d).toStdString(), [d, conta, emissao] {
                         return juntarLinhas(LinhasContaCliente(d, emissao, conta, false));
                     }});
    c.push_back({"conta_cliente_fiscal_48", [conta, emissao] {
                     // The captured conta is const inside the lambda, so the balance is changed on
                     // a copy. The other account cases owe 112.25, while this one prints a
                     // positive balance of 20.
                     ContaClienteCupom credito = conta;
                     credito.SALDO = Currency(20);
                     return juntarLinhas(LinhasContaCliente(48, emissao, credito, true));
                 }});
    c.push_back({"cartoes_abertos_homologacao_40", [] {
                     return juntarLinhas(LinhasCartoesAbertos(40, QDateTime(QDate(2026, 5, 14), QTime(23, 59)), true, cartoes(),
                                                        QStringLiteral("######0.###")));
                 }});
    // An empty list of cards: the report has to come out in its expected form even with nothing to
    // list.
    c.push_back({"cartoes_abertos_nenhum_48", [] {
                     return juntarLinhas(LinhasCartoesAbertos(48, QDateTime(QDate(2026, 5, 14), QTime(23, 59)), false, {},
                                                        QStringLiteral("######0.###")));
                 }});
    c.push_back({"retirada_cofre", [] {
                     // The first entry has a leading blank in its text, and the two amounts add up
                     // to 1550.75, which takes the sum past a thousand.
                     const std::vector<RetiradaSangriaCupom> s = {
                         {QStringLiteral(" Sangria do almoco"), 7, QDateTime(QDate(2026, 5, 14), QTime(14, 1, 2)), Currency(300)},
                         {QStringLiteral("Noite"), 12, QDateTime(QDate(2026, 5, 14), QTime(22, 30)), Currency::fromString(QStringLiteral("1250.75"))}};
                     return juntarLinhas(LinhasRetiradaCofre(1, 42, QDateTime(QDate(2026, 5, 14), QTime(23, 0, 1)),
                                                       QStringLiteral("Mendro Centro"), s, QStringLiteral("9")));
                 }});
    c.push_back({"vale_fechamento_caixa", [] {
                     return juntarLinhas(LinhasValeFechamentoCaixa(Currency::fromString(QStringLiteral("15.3")), QDate(2026, 5, 14),
                                                             QStringLiteral("Maria da Silva Santos"), QStringLiteral("Mendro Centro")));
                 }});
    c.push_back({"doacao", [] {
                     DoacaoCupom d;
                     d.CAI_DATA = QDate(2026, 5, 14);
                     d.DOC_DOCUMENTO = QStringLiteral("123.456.789-09");
                     // An amount below one, so the digit before the decimal separator is a zero.
                     d.VEN_VLRDOACAO = Currency::fromString(QStringLiteral("0.45"));
                     d.Simbolo = QStringLiteral("R$");
                     d.CNPJEntidade = QStringLiteral("12.345.678/0001-90");
                     return juntarLinhas(LinhasDoacao(d));
                 }});
    c.push_back({"angola_conferencia_48", [] {
                     DadosCupomVenda d = venda();
                     d.TipoVenda = 2;
                     d.NomeTipoVenda = QStringLiteral("DELIVERY: ");
                     d.VDE_NUMPEDIDO = 57;
                     d.VDE_VLRTXENTR = Currency(5);
                     // The same 56 that venda() already sets: the delivery fee of 5 is kept apart
                     // and is not part of the gross value.
                     d.VEN_VLRBRUTO = Currency(56);
                     return job([&](ArquivoImpressao &F, int &l) { EscreverCupomAngola(F, l, perfilDocumentos(2, true), d, angola(true, false)); });
                 }});
    return c;
}

} // namespace

TEST(Documentos, CadaDocumentoIgualAoTextoEsperado)
{
    // Only the presence of the variable counts, not its value, so even MENDRO_GRAVAR_ESPERADOS=0
    // overwrites the files.
    const bool gravar = qEnvironmentVariableIsSet("MENDRO_GRAVAR_ESPERADOS");
    for (const Caso &c : casos()) {
        const QString obtido = c.gerar();
        QFile f(pastaEsperados() + QString::fromStdString(c.nome) + QStringLiteral(".txt"));
        if (gravar) {
            // Opening for writing empties an existing file but does not create a missing folder,
            // so esperados/ must be there. Without the text flag the line ends go out as plain LF
            // on each platform.
            ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << c.nome;
            f.write(obtido.toUtf8());
            // Nothing is compared while recording, so a passing run in this mode says nothing
            // about the documents.
            continue;
        }
        // A missing file ends the whole test here and the cases after it do not run, whereas a
        // differing line below is reported and the comparison goes on.
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "sem texto esperado: " << c.nome;
        // Blank lines and the final line end count: a file ending in LF yields one more, empty,
        // element, which matches only if the document ends the same way.
        const QStringList esperado = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        const QStringList linhasObtidas = obtido.split(QLatin1Char('\n'));
        // Runs to the longer of the two texts and fills the gaps with "<ausente>". With 10 lines
        // expected and 8 produced, the last two are reported as absent instead of being passed
        // over.
        for (int i = 0; i < std::max(esperado.size(), linhasObtidas.size()); ++i)
            EXPECT_EQ(linhasObtidas.value(i, QStringLiteral("<ausente>")), esperado.value(i, QStringLiteral("<ausente>")))
                << c.nome << ", linha " << i + 1;
    }
}
