// The touch payment screen's rules: set-up, method list, payment entry and the summary.
#include "sale/finalize/PagamentoTouch.h"

#include "core/Autorizacao.h"
#include "core/GanchoRecurso.h"
#include "core/Titulos.h"
#include "core/U_cipher.h"
#include "core/Untfuncoes_cipher.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "core/settings/Untmd.h"
#include "printing/Untfuncoes_gaveta.h"
#include "sale/composition/CombosVenda.h"
#include "sale/finalize/EntradaValor.h"
#include "sale/finalize/FinalizaComum.h"
#include "sale/finalize/GanchosFechamento.h"
#include "sale/finalize/TmdVendaFinal.h"
#include "sale/finalize/RegrasDesconto.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "loyalty/WsCupomPromocional.h"
#include "core/db/TMDDatabase.h"
#include "core/input/TMDInput.h"
#include "core/settings/TMDSettings.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/TelasCliente.h"
#include "sale/model/Untfuncoes_venda.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

using FinalizaComum::r2;

using FinalizaComum::cfgS;

bool tefAtivo() { return cfgS(QStringLiteral("CFG_TEF")); }

QString txt(const DataSet &ds, const char *c) { return ds.FieldByName(QString::fromLatin1(c)).asString(); }
int num(const DataSet &ds, const char *c) { return int(ds.FieldByName(QString::fromLatin1(c)).asInteger()); }

// The customer display line "Total: " + the amount due, fitted to 13 characters.
QString linhaTotal(Currency v)
{
    // Only the amount is padded or cut, not the label: 7 characters of "Total: " plus 13 make a
    // line of 20.
    return QStringLiteral("Total: ") + v.format(QStringLiteral("###,###,##0.00")).leftJustified(13, QLatin1Char(' '), true);
}

} // namespace

// The raw unit is a ten-thousandth, so fromRaw(500) is 0,05 and fromRaw(5000) is 0,50. The list
// must stay in ascending order, because CalcularValorSugestao takes the first value above the
// amount due and then its neighbour.
const std::vector<Currency> &PagamentoTouch::aCedulas()
{
    static const std::vector<Currency> c{Currency::fromRaw(500),  Currency::fromRaw(1000), Currency::fromRaw(2500),
                                         Currency::fromRaw(5000), Currency(1),             Currency(2),
                                         Currency(5),             Currency(10),            Currency(20),
                                         Currency(50),            Currency(100)};
    return c;
}

QString PagamentoTouch::Moeda(Currency v, const QString &mascara)
{
    return MDIdentity->sMOE_SIMBOLO + v.format(mascara);
}

// The change looks at payments alone, without the amount moved to a customer account: 50,00 paid
// on 47,30 gives 2,70. An exact or short payment gives zero.
Currency PagamentoTouch::Troco() const
{
    return vVlrPago > vVlrPagar ? vVlrPago - vVlrPagar : Currency();
}

// The amount transferred to the customer account counts as settled, like a payment. Overpayment
// gives zero instead of a negative remainder.
Currency PagamentoTouch::Restante() const
{
    const Currency r = r2(vVlrPagar - vVlrPago - vVlrTransfCtaCliente);
    return r > Currency() ? r : Currency();
}

bool PagamentoTouch::ArredondarHabilitado() const
{
    // One currency unit is 10000 raw, so the remainder shows whether there are cents: 12,30 is
    // 123000 raw and leaves 3000, while 12,00 leaves 0 and has nothing to round.
    return MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_PROGDOACAO")) == 1 && r2(vVlrPagar).raw() % 10000 != 0;
}

bool PagamentoTouch::ExisteTEF() const
{
    // The screen's entry makes the dedicated or SiTef client of a terminal that takes cards.
    const TMDIdentity &id = *MDIdentity;
    return id.bPDV_TEF && tefAtivo() && (id.sTEF_DTEF == QLatin1String("S") || id.sTEF_SITEF == QLatin1String("S"));
}

void PagamentoTouch::DisplayTotal() const
{
    Untfuncoes::Display(linhaTotal(vVlrPagar), QString());
}

// Resets the state of the screen and rebuilds it from the sale, in an order that matters:
// customer, discount permission, discounts, totals, payment methods, payments already made and
// lastly the suggested values. It returns false when the methods cannot be read or the discount or
// surcharge is refused; the object is then only partly prepared.
bool PagamentoTouch::Preparar(const EntradaFinalizaVenda &e)
{
    TMDCore &md = ModuloAtual();
    iTipoVenda = e.TipoVenda;
    bAutoAtendimento = e.AutoAtendimento;
    bConfirmouTef = false;
    gi_CodDescSele = 0;
    gr_VlrDescPreCad = Currency();
    gs_UsuAut.clear();
    vVlrDoacao = Currency();
    bProgArredondar = bArredondou = false;
    bTEFPendente = false;
    bVendaCancelada = bFinalizando = bVendaConcluida = false;
    sModoTEF = e.AutoAtendimento ? QStringLiteral("AA") : QString();
    iCLI_CODIGOCONTA = 0;
    sCLI_NOMECONTA.clear();
    iCLI_CODIGO = 0;
    sCLI_NOME.clear();
    sCLI_CARTAO.clear();
    // Runs after the sale type is set and the customer fields are cleared, as it reads the first
    // and may leave the second untouched. The rule discount below depends on the customer it
    // finds.
    ClienteDaVenda();
    bMoedaEstrangeira = false;
    iVEN_CONTROLE = e.VEN_CONTROLE;
    vVlrBruto = e.VEN_VLRBRUTO;
    vVlrAcrescimo = e.Acrescimo;
    idioma = e.idioma;
    VerificarPermiteDesconto();
    const QDate data = MDVenda(md).cdsVenda.FieldByName(QStringLiteral("CAI_DATA")).asDate();
    // The keyboard screen gives table sales the rule discount too.
    if (cfgS(QStringLiteral("CFG_TRABREGRADESCONTO")) && (iTipoVenda != 3 || telaTeclado()) && bPermiteDesconto) {
        // The rule discount is kept apart as well as added to vVlrDescto, because
        // ReferenciaDesconto later has to separate it from what the operator gave.
        vVlrDescSempre = MDVenda(md).CalculaDescontoSempre(iCLI_CODIGO, false, true, data, iVEN_CONTROLE);
        vVlrDescto = vVlrDescSempre + e.VEN_VLRDESCTO;
    } else {
        vVlrDescSempre = Currency();
        vVlrDescto = e.VEN_VLRDESCTO;
    }
    vVlrDescto += CalcDescVendItemComb(); // the automatic combos' discounts
    // With gross 100, surcharge 10, discount 5 and the other parts at zero the total is 105. A
    // credit of 20 leaves the total alone and lowers the amount due to 85.
    vVlrTotal = e.VEN_VLRBRUTO + e.Acrescimo + e.VlrMesa + e.VlrPortaria + e.VlrConsumacaoReal - vVlrDescto;
    vVlrCredito = e.Credito;
    vVlrMesa = e.VlrMesa;
    vVlrConsumacaoReal = e.VlrConsumacaoReal;
    vVlrPortaria = e.VlrPortaria;
    iVCA_QTDMESA = e.VCA_QTDMESA;
    sVEN_NUMSERIE = e.VEN_NUMSERIE;
    // On the touch screen the sale's customer serves the discount rule only; the keyboard screen
    // keeps it.
    if (!telaTeclado()) {
        iCLI_CODIGO = 0;
        sCLI_NOME.clear();
    }
    bVendaContaCliente = MDVenda(md).cdsVenda.FieldByName(QStringLiteral("VCL_CONTROLE")).asInteger() > 0;
    // A transfer already stored with the sale is taken up again, so a reopened sale counts it as
    // settled.
    vVlrTransfCtaCliente = MDVenda(md).cdsVenda.FieldByName(QStringLiteral("VEN_VLRTRANSFCTACL")).asCurrency();
    vVlrPagar = vVlrTotal - vVlrCredito;
    if (MDVenda(md).cdsFina.Active())
        MDVenda(md).cdsFina.EmptyDataSet();
    tTipoCartao = e.TipoCartao;
    bFinalizarCupFiscal = e.FinalizarCupFiscal;
    // The methods must be loaded before ResumirPagamentos runs, since it looks up each payment's
    // method to fill the summary row and to count the card payments.
    if (!CarregarFinalizadores())
        return false;
    iCodFinalizador = 0;
    aMensagem = e.Mensagem;
    bPagamentoLancado = false;
    ResumirPagamentos();
    limparEntrada();
    const bool nfce = MDIdentity(md).gb_NFCSAT && MDIdentity(md).gb_PDVTrabNotaFiscCons;
    // An NFC-e terminal is checked like one that closes a fiscal coupon, even when the caller did
    // not ask for the coupon.
    if (!ValidarValorTotal(vVlrBruto, vVlrAcrescimo, vVlrDescto, e.FinalizarCupFiscal || nfce))
        return false;
    CalcularValorSugestao();
    return true;
}

// Finds the customer for the rule discount, for tab card and delivery sales only. A delivery order
// and a store that ties customers to cards take the code held by the sale's module; otherwise the
// customer is searched by card number. When nothing is found, the fields stay as Preparar cleared
// them.
void PagamentoTouch::ClienteDaVenda()
{
    TMDCore &md = ModuloAtual();
    if (iTipoVenda != tvCartao && iTipoVenda != tvDelivery)
        return;
    const GanchosFechamento &g = GanchosFechamento::instancia();
    if (!g.ClienteDoModo)
        return; // no sale module holds a customer (the rule discount goes without one)
    const ClienteModoVenda c = g.ClienteDoModo(iTipoVenda);
    if (iTipoVenda == tvDelivery) {
        iCLI_CODIGO = c.CLI_CODIGO;
        return;
    }
    if (cfgS(QStringLiteral("CFG_CLITRABCARTAO")) || cfgS(QStringLiteral("CFG_CARCLIRELACCAR"))) {
        iCLI_CODIGO = c.CLI_CODIGO;
        return;
    }
    // The customer registered with the card's number.
    sCLI_CARTAO = c.CAR_CODIGO != 0 ? QString::number(c.CAR_CODIGO) : QString();
    // Card number 0 became an empty text above and ends the search here, so customers registered
    // without a card are not matched by it.
    if (sCLI_CARTAO.isEmpty())
        return;
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT C.CLI_CODIGO, C.CLI_NOME FROM CADCLIENTE C WHERE C.LOJ_CODIGO = :LOJ AND "
                                                "C.CLI_CARTAO = :CARTAO"),
                                 ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity(md).iLojaPadrao}, {"CARTAO", sCLI_CARTAO}})
        != TMDDatabase::rsOk)
        return; // shown and logged by the database layer: the sale goes without its customer
    if (!ds->Eof()) {
        iCLI_CODIGO = num(*ds, "CLI_CODIGO");
        sCLI_NOME = txt(*ds, "CLI_NOME");
    }
    // The query only read, and its values are already copied into the members, so the auxiliary
    // transaction is ended without anything to store.
    MDDatabase(md).CancelarTransacao(TMDDatabase::ibtAuxiliar);
}

ClienteModoVenda PagamentoTouch::ClienteProposto() const
{
    // The delivery order's customer (when it has a name) or the tab card's; the screen's own
    // otherwise (a card without a customer of its own: the one registered with its number).
    const GanchosFechamento &g = GanchosFechamento::instancia();
    if ((iTipoVenda == tvDelivery || iTipoVenda == tvCartao) && g.ClienteDoModo) {
        ClienteModoVenda c = g.ClienteDoModo(iTipoVenda);
        if (c.CLI_CODIGO > 0 && (iTipoVenda == tvCartao || !c.CLI_NOME.trimmed().isEmpty()))
            return c;
    }
    return {iCLI_CODIGO, sCLI_NOME, 0};
}

// Builds the method list in three steps: the card kinds of the interactive client with codes 995
// to 999, the active methods of the store, then the sort. Line numbers handed to
// EscolherFinalizador are positions in the sorted result, and pointers returned by metodo stop
// being valid when this runs again.
bool PagamentoTouch::CarregarFinalizadores()
{
    TMDCore &md = ModuloAtual();
    finalizadores.clear();
    // Card kinds of the card client in place of the store's own card methods.
    const bool virtuais = MDIdentity(md).bUtilizaTEF && MDIdentity(md).bPDV_TEF
                          && (MDIdentity(md).sTEF_DTEF == QLatin1String("S") || MDIdentity(md).sTEF_SITEF == QLatin1String("S"))
                          && !bAutoAtendimento;
    if (virtuais) {
        auto cartao = [&](int codigo, const char *nome, const char *letra) {
            MetodoPagamento m;
            m.FIN_CODIGO = codigo;
            m.FIN_NOME = QString::fromUtf8(nome);
            m.FIN_CVALE = m.FIN_EMITCVALE = m.FIN_DEBITO = QStringLiteral("N");
            m.FIN_TEF = QStringLiteral("CRT");
            m.FIN_REDETEF = QStringLiteral("P");
            m.FIN_TIPOELETRONICO = QString::fromLatin1(letra);
            m.FIN_PRIORIDADE = codigo;
            finalizadores.push_back(m);
        };
        // The instalment and pre-dated kinds depend on their parent: with credit switched off, the
        // instalment flag alone adds nothing.
        if (MDIdentity(md).bTEF_TRABCREDITO) {
            cartao(997, "CRÉDITO À VISTA", "C");
            if (MDIdentity(md).bTEF_TRABCREDITOPARC)
                cartao(996, "CRÉDITO PARCELADO", "C");
        }
        if (MDIdentity(md).bTEF_TRABDEBITO) {
            cartao(998, "DÉBITO À VISTA", "D");
            if (MDIdentity(md).bTEF_TRABDEBITOPREDATADO)
                cartao(995, "DÉBITO PRÉ DATADO", "D");
        }
        if (MDIdentity(md).bTEF_TRABVOUCHER)
            cartao(999, "VOUCHER", "V");
    }
    QString sql = QStringLiteral(
        "SELECT F.FIN_CODIGO, F.FIN_NOME, F.FIN_CVALE, F.FIN_EMITCVALE, F.FIN_VALIDARTICKET, F.VAL_CODIGO, F.FIN_TEF, "
        "COALESCE(F.FIN_REDETEF, 'P') AS FIN_REDETEF, F.FIN_AUTGERENTE, F.FIN_DEBITO, F.FIN_DADOSADICIONAIS, "
        "C.ECF_DESCRICAO, F.FIN_TIPOELETRONICO, F.FIN_PRIORIDADE, F.ADM_CODIGO, F.FNF_CODIGO "
        "FROM CADFINALIZADOR F LEFT JOIN CADFINALIZADORECF C ON (F.LOJ_CODIGO = C.LOJ_CODIGO) AND "
        "(C.PDV_CODIGO = :PDV) AND (F.FIN_CODIGO = C.FIN_CODIGO) WHERE F.LOJ_CODIGO = :LOJ AND F.FIN_ATIVO = 'S'");
    SqlParams p{{"PDV", MDIdentity(md).iPDV_CODIGO}, {"LOJ", MDIdentity(md).iLojaPadrao}};
    // The store's own "CRT" methods are left out while the kinds above stand in for them, or the
    // operator would see cards twice. COALESCE keeps the methods whose FIN_TEF is null, which a
    // plain <> would drop.
    if (virtuais)
        sql += QStringLiteral(" AND COALESCE(F.FIN_TEF, '') <> 'CRT'");
    if (bAutoAtendimento) {
        sql += QStringLiteral(" AND F.FIN_CODIGO = :KIOSK");
        p.push_back({"KIOSK", MDIdentity(md).iPDV_BALCODFINAAUTOATEND});
    }
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(sql, ds, TMDDatabase::ibtAuxiliar, p) != TMDDatabase::rsOk)
        return false;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        MetodoPagamento m;
        m.FIN_CODIGO = num(*ds, "FIN_CODIGO");
        m.FIN_NOME = txt(*ds, "FIN_NOME");
        m.FIN_CVALE = txt(*ds, "FIN_CVALE");
        m.FIN_EMITCVALE = txt(*ds, "FIN_EMITCVALE");
        m.FIN_VALIDARTICKET = txt(*ds, "FIN_VALIDARTICKET");
        m.VAL_CODIGO = num(*ds, "VAL_CODIGO");
        m.FIN_TEF = txt(*ds, "FIN_TEF").trimmed();
        m.FIN_REDETEF = txt(*ds, "FIN_REDETEF");
        m.FIN_AUTGERENTE = txt(*ds, "FIN_AUTGERENTE");
        m.FIN_DEBITO = txt(*ds, "FIN_DEBITO");
        m.FIN_DADOSADICIONAIS = txt(*ds, "FIN_DADOSADICIONAIS");
        m.ECF_DESCRICAO = txt(*ds, "ECF_DESCRICAO");
        m.FIN_TIPOELETRONICO = txt(*ds, "FIN_TIPOELETRONICO");
        m.FIN_PRIORIDADE = num(*ds, "FIN_PRIORIDADE");
        m.ADM_CODIGO = num(*ds, "ADM_CODIGO");
        m.FNF_CODIGO = num(*ds, "FNF_CODIGO");
        // "N" (or nothing) in FIN_TEF is a method without a card operation.
        if (m.FIN_TEF.toUpper() == QLatin1String("N"))
            m.FIN_TEF.clear();
        finalizadores.push_back(m);
    }
    // The order the store chose: code, name, or priority then code.
    const QString ordem = MDSettings->LerConfiguracao(QStringLiteral("CFG_FINORDEM")).trimmed().toUpper();
    // Under "P", code 5 with priority 1 comes before code 1 with priority 2. A setting other than
    // "D" or "P" sorts by code. The sort is stable, so methods of equal name under "D" keep the
    // order in which they were loaded.
    std::stable_sort(finalizadores.begin(), finalizadores.end(), [&](const MetodoPagamento &a, const MetodoPagamento &b) {
        if (ordem == QLatin1String("D"))
            return a.FIN_NOME < b.FIN_NOME;
        if (ordem == QLatin1String("P") && a.FIN_PRIORIDADE != b.FIN_PRIORIDADE)
            return a.FIN_PRIORIDADE < b.FIN_PRIORIDADE;
        return a.FIN_CODIGO < b.FIN_CODIGO;
    });
    return true;
}

void PagamentoTouch::VerificarPermiteDesconto()
{
    // The keys follow the sale types in order, so type 3 reads CFG_MESDESCTO at index 2. The range
    // test stands before the lookup in the && chain and stops a type outside 1 to 5 from reading
    // past the array.
    static const char *const chaves[] = {"CFG_BALDESCTO", "CFG_DELDESCTO", "CFG_MESDESCTO", "CFG_CARDESCTO", "CFG_MANDESCTO"};
    bPermiteDesconto = iTipoVenda >= 1 && iTipoVenda <= 5 && cfgS(QString::fromLatin1(chaves[iTipoVenda - 1]));
}

bool PagamentoTouch::ValidarValorTotal(Currency Bruto, Currency Acrescimo, Currency Desconto, bool Validar) const
{
    if (!Untmd::gb_VendDeliFisc)
        return true;
    // Surcharge and discount offset each other before the comparison. Gross 10 with discount 10
    // gives 10 and is refused; gross 10 with surcharge 12 and discount 5 gives 7 and passes. A
    // difference of zero is accepted even on a gross of zero.
    const Currency d = (Acrescimo - Desconto).abs();
    if (Bruto <= d && !d.isZero() && Validar) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("O valor de acréscimo/desconto deve ser menor que o valor total do cupom."));
        return false;
    }
    return true;
}

// The pointer leads into the finalizadores vector, so it must not be kept across a reload of the
// list. It is null for a code that is not listed, such as an earlier payment whose method has
// since been made inactive.
const MetodoPagamento *PagamentoTouch::metodo(int FIN_CODIGO) const
{
    const int l = LinhaFinalizador(FIN_CODIGO);
    return l < 0 ? nullptr : &finalizadores[size_t(l)];
}

int PagamentoTouch::LinhaFinalizador(int FIN_CODIGO) const
{
    for (size_t i = 0; i < finalizadores.size(); ++i)
        if (finalizadores[i].FIN_CODIGO == FIN_CODIGO)
            return int(i);
    return -1;
}

// Adds a payment to cdsFina, the in-memory summary. A value in tef replaces the method's own card
// operation, even with an empty one; without it the method's is used. With no method the row
// carries code, name, value and number, but no card or voucher flags.
void PagamentoTouch::adicionarResumo(const MetodoPagamento *m, int codigo, const QString &nome, Currency valor, int numFina,
                                     bool dedicado, const std::optional<std::pair<QString, QString>> &tef)
{
    ClientDataSet &fi = MDVenda->cdsFina;
    if (!fi.Active())
        MDVenda->AgruparItens({}); // builds the in-memory sets when the sale was opened elsewhere
    // Without the dedicated TEF there is one row per method: cash of 10 and then 5 becomes a
    // single row of 15, which keeps the number of the first payment. ExcluirPagamento relies on
    // the same split, searching by code here and by number with the dedicated TEF.
    if (!dedicado && fi.Locate(QStringLiteral("Codigo"), {codigo})) {
        fi.Edit();
        fi.setValue(QStringLiteral("Valor"), fi.FieldByName(QStringLiteral("Valor")).asCurrency() + valor);
        fi.Post();
        return;
    }
    fi.Append();
    fi.setValue(QStringLiteral("Codigo"), codigo);
    fi.setValue(QStringLiteral("Nome"), nome);
    fi.setValue(QStringLiteral("Valor"), valor);
    fi.setValue(QStringLiteral("VFI_NUMFINA"), numFina);
    fi.setValue(QStringLiteral("TEF_TRANSACAOEFETUADA"), QStringLiteral("N"));
    if (m) {
        const bool ativo = tefAtivo();
        fi.setValue(QStringLiteral("TEFOpera"), !ativo ? QString() : tef ? tef->first : m->FIN_TEF);
        fi.setValue(QStringLiteral("TEF_REDE"), !ativo ? QString() : (tef ? tef->second : m->FIN_REDETEF).toUpper());
        fi.setValue(QStringLiteral("EmiteCVale"), m->FIN_EMITCVALE.toUpper());
        fi.setValue(QStringLiteral("ContraVale"), m->FIN_CVALE.toUpper());
        fi.setValue(QStringLiteral("ValidarTicket"), m->FIN_VALIDARTICKET.toUpper());
        fi.setValue(QStringLiteral("AutGerente"), m->FIN_AUTGERENTE.toUpper());
        fi.setValue(QStringLiteral("ECF_DESCRICAO"), m->ECF_DESCRICAO);
        fi.setValue(QStringLiteral("VAL_CODIGO"), m->VAL_CODIGO);
    }
    fi.Post();
}

// Rebuilds the summary, the amount paid, the count of card payments and the next payment number
// from the rows of cdsVendaFinal. These figures are derived, so they are set to zero first;
// otherwise a second run would count the payments twice.
void PagamentoTouch::ResumirPagamentos()
{
    TMDCore &md = ModuloAtual();
    if (!MDVenda(md).cdsFina.Active())
        MDVenda(md).AgruparItens({});
    MDVenda(md).cdsFina.EmptyDataSet();
    iNumFina = 0;
    vVlrPago = Currency();
    iQtdeTEF = 0;
    ClientDataSet &f = MDVenda(md).cdsVendaFinal;
    // Remembered for EncerrarTela, which must not erase payments that the sale already had when
    // the screen opened.
    bHaviaPagamentos = f.Active() && !f.IsEmpty();
    if (f.Active()) {
        for (f.First(); !f.Eof(); f.Next()) {
            const int numero = int(f.FieldByName(QStringLiteral("VFI_NUMFINA")).asInteger());
            const int codigo = int(f.FieldByName(QStringLiteral("FIN_CODIGO")).asInteger());
            const Currency valor = f.FieldByName(QStringLiteral("VFI_VALOR")).asCurrency();
            iNumFina = std::max(iNumFina, numero);
            vVlrPago += valor;
            adicionarResumo(metodo(codigo), codigo, f.FieldByName(QStringLiteral("FIN_NOME")).asString(), valor, numero,
                            MDIdentity(md).bTEF_DEDICADO);
            const MetodoPagamento *m = metodo(codigo);
            if (tefAtivo() && m && !m->FIN_TEF.isEmpty())
                ++iQtdeTEF;
        }
        f.First();
    }
    // The next number is the highest used plus one: rows 1 and 3 give 4, so a gap left by a
    // removed payment is not reused. A sale without payments starts at 1.
    ++iNumFina;
}

// An empty lbFinalizador is what marks that no method is chosen: TeclaValor, ValorRapido and
// LancarPagamento test it. iCodFinalizador keeps its value here, so the code alone does not prove
// that a method is selected.
void PagamentoTouch::limparEntrada()
{
    lbFinalizador.clear();
    tecladoHabilitado = false;
    ccyValor = QStringLiteral("0,00");
    rFinalizador = tFinalizadores();
}

// Makes a method the current one, copies its rules into rFinalizador and proposes the amount still
// open. A refusal happens before lbFinalizador and rFinalizador are changed, but iCodFinalizador
// already holds the refused method's code.
bool PagamentoTouch::EscolherFinalizador(int linha)
{
    if (linha < 0 || linha >= int(finalizadores.size()))
        return false;
    TMDCore &md = ModuloAtual();
    const MetodoPagamento &m = finalizadores[size_t(linha)];
    iCodFinalizador = m.FIN_CODIGO;
    if (tefAtivo() && bFinalizarCupFiscal && !m.FIN_TEF.isEmpty()) {
        if (!MDIdentity(md).bPDV_TEF && MDIdentity(md).bSistemaTEF) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("A forma de pagamento ") + m.FIN_NOME
                                               + QStringLiteral(" utiliza TEF. Portanto, não é possível aceitá-la neste PDV."));
            bVoltarAoCodigo = true;
            return false;
        }
        ClientDataSet &fi = MDVenda(md).cdsFina;
        // Without the dedicated TEF a sale takes one card method only, so a summary row of another
        // code with a card operation blocks this one. Paying again with the same card method is
        // allowed.
        if (!MDIdentity(md).bTEF_DEDICADO && fi.Active())
            for (fi.First(); !fi.Eof(); fi.Next())
                if (fi.FieldByName(QStringLiteral("Codigo")).asInteger() != m.FIN_CODIGO
                    && !fi.FieldByName(QStringLiteral("TEFOpera")).asString().trimmed().isEmpty()) {
                    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não é possível finalizar com multi-operação TEF."));
                    bVoltarAoCodigo = true;
                    return false;
                }
    }
    lbFinalizador = m.FIN_NOME;
    tecladoHabilitado = true;
    // Started from a fresh record, so the card operation or voucher flags of the method chosen
    // before cannot stay behind when the new one does not set them.
    rFinalizador = tFinalizadores();
    rFinalizador.Codigo = m.FIN_CODIGO;
    rFinalizador.Nome = m.FIN_NOME;
    rFinalizador.EmiteCVale = m.FIN_EMITCVALE;
    rFinalizador.ContraVale = m.FIN_CVALE;
    rFinalizador.ValidarTicket = m.FIN_VALIDARTICKET;
    rFinalizador.VAL_CODIGO = m.VAL_CODIGO;
    rFinalizador.AutGerente = m.FIN_AUTGERENTE;
    rFinalizador.Debito = m.FIN_DEBITO;
    rFinalizador.ECF_DESCRICAO = m.ECF_DESCRICAO;
    rFinalizador.DadosAdicionaisCheque = m.FIN_DADOSADICIONAIS;
    // A card method with CFG_TEF on: on the keyboard screen whatever this terminal is (a terminal
    // without cards is told so above, on a fiscal coupon); on the touch screen only on a terminal
    // that takes cards, as "CRT" when the card kind was chosen before the screen.
    if (tefAtivo() && (telaTeclado() || MDIdentity(md).bPDV_TEF)) {
        rFinalizador.TEFOpera = !telaTeclado() && tTipoCartao != Untmd::trNone ? QStringLiteral("CRT") : m.FIN_TEF;
        rFinalizador.TEF_REDE = m.FIN_REDETEF;
    }
    // Proposes what is still open: 50 due, 20 paid and nothing transferred gives 30. When the
    // payments already cover the amount due, zero is proposed.
    ccyValor = (vVlrPagar > vVlrPago ? r2(vVlrPagar - vVlrPago - vVlrTransfCtaCliente) : Currency())
                   .format(QStringLiteral("0.00"));
    // Under the single debit rule a debit method pays the whole open amount, so there is nothing
    // to type and the payment is entered at once.
    if (cfgS(QStringLiteral("CFG_APENASUMFINDEBITO")) && m.FIN_DEBITO.toUpper() == QLatin1String("S"))
        (void)LancarPagamento(); // a refusal was shown; the method stays chosen
    return true;
}

// Entry by typed code. It checks that something is still open and that the code exists, then lets
// EscolherFinalizador do the rest. bVoltarAoCodigo is reset first, so that a true value afterwards
// belongs to this attempt.
bool PagamentoTouch::SelecionarCodigo(const QString &codigo)
{
    bVoltarAoCodigo = false;
    if (r2(vVlrPagar) <= r2(vVlrPago + vVlrTransfCtaCliente)) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("O valor lançado já é suficiente."));
        return false;
    }
    bool ok = false;
    iCodFinalizador = codigo.trimmed().toInt(&ok);
    if (!ok) {
        iCodFinalizador = 0;
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Código inválido."));
        return false;
    }
    const int linha = LinhaFinalizador(iCodFinalizador);
    if (linha < 0) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Forma de pagto não cadastrada."));
        return false;
    }
    const MetodoPagamento &m = finalizadores[size_t(linha)];
    // The terminal condition is the reverse of the refusal in EscolherFinalizador: a terminal that
    // cannot take cards skips the limit and gets that method's own message. With six card payments
    // counted, a seventh is refused.
    if (tefAtivo() && bFinalizarCupFiscal && !m.FIN_TEF.isEmpty() && MDIdentity->bTEF_DEDICADO
        && (MDIdentity->bPDV_TEF || !MDIdentity->bSistemaTEF) && iQtdeTEF >= 6) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Já foi atingido o número máximo (6) de transação TEF em uma venda."));
        bVoltarAoCodigo = true;
        return false;
    }
    return EscolherFinalizador(linha);
}

// Handles a key of the on-screen keypad. False means that no method is chosen; a key that does not
// fit is ignored and still returns true. When the whole text is selected, the key starts a new
// value instead of adding to the old one.
bool PagamentoTouch::TeclaValor(QChar tecla, bool tudoSelecionado)
{
    if (lbFinalizador.isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Selecione o finalizador."));
        tecladoHabilitado = false;
        return false;
    }
    if (tecla == QLatin1Char('.'))
        tecla = QLatin1Char(','); // a point typed is the decimal comma, as in every value field
    QString t = tudoSelecionado ? QString() : ccyValor;
    if (t.size() >= 10)
        return true;
    const int virgula = t.indexOf(QLatin1Char(','));
    if (tecla == QLatin1Char(',')) {
        // The comma needs a character before it and is taken once, so a value cannot begin with
        // it.
        if (!t.isEmpty() && virgula < 0)
            t += tecla;
    } else if (tecla.isDigit()) {
        if (t == QLatin1String("0"))
            return true;
        // In "12,50" the comma is at 2 and 5 - 2 - 1 = 2 digits follow it, so a further digit is
        // ignored; in "12,5" there is one, and it is still accepted.
        if (virgula >= 0 && t.size() - virgula - 1 >= 2)
            return true;
        t += tecla;
    }
    ccyValor = t;
    return true;
}

// The same rules for a key typed into an edit field, where the cursor can be anywhere. The new
// text is built from what remains after the selection is removed. False leaves texto unchanged, so
// the caller can simply discard the key.
bool PagamentoTouch::TeclaDigitada(QString &texto, int inicio, int fim, QChar tecla)
{
    // The positions are forced into the text and into order, start before end, so that a stale
    // cursor cannot cut outside the string.
    inicio = qBound(0, inicio, int(texto.size()));
    fim = qBound(inicio, fim, int(texto.size()));
    if (tecla == QLatin1Char('.'))
        tecla = QLatin1Char(','); // a point typed is the decimal comma, as in every value field
    const QString resto = texto.left(inicio) + texto.mid(fim); // the selection is replaced
    const int virgula = resto.indexOf(QLatin1Char(','));
    if (resto.size() >= 10)
        return false;
    if (tecla == QLatin1Char(',')) {
        if (virgula >= 0)
            return false; // an amount has one decimal separator
    } else if (!tecla.isDigit()) {
        return false;
    } else if (virgula >= 0 && resto.size() - virgula - 1 >= 2 && inicio > virgula) {
        // Two decimals already: no digit behind the ",". Also right behind it, where a third
        // decimal would shift the cents (1,23 -> 1,423), which the field's two decimals forbid.
        return false;
    }
    // The digit goes in at the cursor. In "1,23" a 9 typed at position 0 gives "91,23", since the
    // limit of two decimals concerns positions behind the comma only.
    texto = resto.left(inicio) + tecla + resto.mid(inicio);
    return true;
}

// Offers the exact amount and the next two values of aCedulas above it: 37,50 suggests 37,50, 50
// and 100. For exactly 100 the second is 100 and the third zero; for 150 no single value is enough
// and both are zero. When more was paid than is due, the previous suggestions are left as they
// are.
void PagamentoTouch::CalcularValorSugestao()
{
    const Currency s1 = vVlrPagar - vVlrPago;
    if (s1.isNegative())
        return;
    vSugestao1 = s1;
    const auto &c = aCedulas();
    size_t i = 0;
    while (i < c.size() - 1 && c[i] <= s1)
        ++i;
    if (s1 > c[i]) {
        vSugestao2 = vSugestao3 = Currency();
        return;
    }
    vSugestao2 = c[i];
    vSugestao3 = i + 1 < c.size() ? c[i + 1] : Currency();
}

// The result tells whether a method was chosen, not whether the payment was entered: it is true
// even when LancarPagamento refuses the value.
bool PagamentoTouch::ValorRapido(Currency valor)
{
    if (lbFinalizador.isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Selecione o finalizador."));
        tecladoHabilitado = false;
        return false;
    }
    ccyValor = valor.format(QStringLiteral("0.00"));
    (void)LancarPagamento(); // a refusal was shown by LancarPagamento
    return true;
}

// Enters one payment. The checks and dialogs come first, so a refusal or a cancelled dialog leaves
// no row behind. After them the payment row is stored, then its voucher, ticket or cheque data,
// the total paid and the summary row. The entry is cleared and, when the amount due is covered,
// aoFinalizar starts the closing.
bool PagamentoTouch::LancarPagamento()
{
    TMDCore &md = ModuloAtual();
    bVoltarAoCodigo = false;
    // A text that cannot be read counts as zero and so falls under the same refusal as a value of
    // zero or less.
    const EntradaValor::Leitura lido = EntradaValor::Ler(ccyValor);
    const Currency v = lido.ok ? lido.valor : Currency();
    if (v <= Currency()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Valor inválido."));
        return false;
    }
    if (iCodFinalizador < 1 || lbFinalizador.isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Selecione uma forma de pagamento."));
        return false;
    }
    if (r2(vVlrPagar) <= r2(vVlrPago + vVlrTransfCtaCliente)) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("O valor lançado já é suficiente."));
        return false;
    }
    // A positive value may still round to no cents at all; such a payment is dropped without a
    // message.
    if (r2(v).isZero())
        return false;
    bPagamentoLancado = true;
    const bool tefOp = tefAtivo() && !rFinalizador.TEFOpera.trimmed().isEmpty();
    const bool debito = rFinalizador.Debito.toUpper() == QLatin1String("S");
    // Change is given on methods without a card operation only. With 50 due and 30 paid, a card
    // payment of 25 would make 55 and is refused. A debit method is also held to the total on its
    // own value. The field is then refilled with what is still open.
    const bool excede = r2(vVlrPago + v) > r2(vVlrPagar);
    if ((ExisteTEF() && tefOp && excede) || (bFinalizarCupFiscal && tefOp && excede) || (debito && r2(v) > r2(vVlrPagar))) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Valor Inválido. O valor deve ser menor ou igual ao total."));
        ccyValor = (vVlrPagar > vVlrPago ? vVlrPagar - vVlrPago : Currency()).format(QStringLiteral("0.00"));
        return false;
    }
    ClientDataSet &f = MDVenda(md).cdsVendaFinal;
    // Refusals through recusar also drop the chosen method, so the operator has to choose again.
    // The plain returns keep the method selected, for another try with a different value.
    auto recusar = [&] {
        limparEntrada();
        return false;
    };
    // Under this setting a debit method has to pay the sale alone. The scan finds whether a debit
    // payment exists and whether this very method was already used: repeating the same debit
    // method is allowed, mixing it with others is refused in both directions.
    if (cfgS(QStringLiteral("CFG_APENASUMFINDEBITO"))) {
        bool temDebito = false, temEste = false;
        for (f.First(); !f.Eof(); f.Next()) {
            const int c = int(f.FieldByName(QStringLiteral("FIN_CODIGO")).asInteger());
            const MetodoPagamento *m = metodo(c);
            temDebito = temDebito || (m && m->FIN_DEBITO.toUpper() == QLatin1String("S"));
            temEste = temEste || c == iCodFinalizador;
        }
        if (debito && !f.IsEmpty() && !temEste) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("É possível finalizar a venda com único finalizador do tipo débito."));
            return recusar();
        }
        if (!debito && temDebito) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não é possível lançar mais finalizador, pois existe finalizador do tipo débito lançado."));
            return recusar();
        }
    }
    const bool nfce = MDIdentity(md).gb_PDVTrabNotaFiscCons && MDIdentity(md).gb_NFCSAT;
    // Codes 995 to 999 are the card kinds built in CarregarFinalizadores. They were not read from
    // CADFINALIZADOR, so the search below for the link with an NFC-e method is not made for them.
    const bool daLoja = iCodFinalizador < 995 || iCodFinalizador > 999;
    if (nfce && daLoja) {
        DataSetPtr ds;
        // A failed query is treated like a method without an active link: if the link cannot be
        // shown to exist, the payment is not taken.
        if (MDDatabase(md).Consultar(QStringLiteral("SELECT N.FNF_CODIGO FROM CADFINALIZADOR F INNER JOIN CADFINALIZADORNFCE N ON "
                                        "(N.LOJ_CODIGO = F.LOJ_CODIGO) AND (N.FNF_CODIGO = F.FNF_CODIGO) WHERE F.LOJ_CODIGO = :LOJ "
                                        "AND F.FIN_CODIGO = :FIN AND N.FNF_ATIVO = 'S'"),
                         ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity(md).iLOJ_CODIGO}, {"FIN", iCodFinalizador}})
                != TMDDatabase::rsOk
            || ds->IsEmpty()) {
            MDInput(md).DesbloquearTecladoMouse();
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Forma de Pagamento não associada a um finalizador da NFC-e"));
            bVoltarAoCodigo = true;
            return false;
        }
    }
    // The count is of rows already stored: with ten present this one would be the eleventh, so it
    // is refused.
    if (nfce && MDIdentity(md).iPDV_TIPOEMISSAOQFX >= 1 && MDIdentity(md).iPDV_TIPOEMISSAOQFX <= 3 && f.RecordCount() >= 10) {
        MDInput(md).DesbloquearTecladoMouse();
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("O SAT tem um limite de 10 finalizadores por venda."));
        bVoltarAoCodigo = true;
        return false;
    }
    if (rFinalizador.AutGerente.toUpper() == QLatin1String("S")) {
        QString supervisor;
        if (!Autorizacao::Solicitar(QStringLiteral("Autorização"), QStringLiteral("Forma de pagamento: ") + rFinalizador.Nome,
                                    true, supervisor))
            return recusar();
    }
    // Zero means that no voucher was validated. The code is only noted here and is recorded after
    // the payment row exists, so a later refusal does not tie the voucher to the sale.
    int CVA_CODIGO = 0;
    if (rFinalizador.ContraVale.toUpper() == QLatin1String("S")) {
        if (!dialogos.validarContraVale) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("A validação de contra-vale não está disponível."));
            return recusar();
        }
        if (!dialogos.validarContraVale(v, CVA_CODIGO))
            return recusar();
    }
    int iVAL_CODIGO = 0;
    QString sVAL_TICKET;
    if (rFinalizador.ValidarTicket.toUpper() == QLatin1String("S")) {
        if (!dialogos.validarTicket) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("A validação de ticket não está disponível."));
            return recusar();
        }
        if (!dialogos.validarTicket(v, rFinalizador.VAL_CODIGO, iVAL_CODIGO, sVAL_TICKET))
            return recusar();
    }
    // Cheque data: the touch screen never asks them of a delivery order (the order's settling
    // does); the keyboard screen asks them of an order closed directly, which has no settling.
    const bool delivery = iTipoVenda == tvDelivery;
    const bool pedeCheque = rFinalizador.DadosAdicionaisCheque.toUpper() == QLatin1String("S")
                            && (!delivery || (telaTeclado() && cfgS(QStringLiteral("CFG_DELFECHDIRETO"))));
    TDadosCheque cheque;
    if (pedeCheque) {
        // Every payment hands the cheque dialog in; a payment whose cheque data cannot be asked is refused.
        if (!dialogos.dadosCheque)
            return recusar();
        // The record is cleared before the dialog opens and is filled by it. A cancelled dialog
        // refuses the payment, and at this point nothing has been stored yet.
        Untfuncoes::LimparDadosAdicionaisCheque(cheque);
        if (!dialogos.dadosCheque(QString::number(iCodFinalizador) + QStringLiteral(" - ") + rFinalizador.Nome,
                                  v.format(QStringLiteral("###,###,##0.00")), cheque))
            return recusar();
    }
    // The payment row.
    int numero = 0;
    const MetodoPagamento *m = metodo(iCodFinalizador);
    // A repeated debit payment is added to its existing row, which keeps its number, and iNumFina
    // does not advance. A first debit of 20 followed by 30 leaves one row of 50.
    if (cfgS(QStringLiteral("CFG_APENASUMFINDEBITO")) && debito && f.Locate(QStringLiteral("FIN_CODIGO"), {iCodFinalizador})) {
        f.Edit();
        f.setValue(QStringLiteral("VFI_VALOR"), f.FieldByName(QStringLiteral("VFI_VALOR")).asCurrency() + v);
        f.Post();
        numero = int(f.FieldByName(QStringLiteral("VFI_NUMFINA")).asInteger());
    } else {
        f.Append();
        // The new row takes its key from the open sale, so cdsVenda must be on that sale when a
        // payment is entered.
        for (const char *c : {"LOJ_CODIGO", "CAI_DATA", "VEN_CONTROLE"})
            f.setValue(QString::fromLatin1(c), MDVenda(md).cdsVenda.FieldByName(QString::fromLatin1(c)));
        f.setValue(QStringLiteral("VFI_NUMFINA"), iNumFina);
        f.setValue(QStringLiteral("FIN_CODIGO"), iCodFinalizador);
        f.setValue(QStringLiteral("FIN_NOME"), lbFinalizador);
        f.setValue(QStringLiteral("VFI_VALOR"), v);
        static const QList<int> formasAdm{3, 4, 10, 11, 12, 13};
        if (daLoja && m && formasAdm.contains(m->FNF_CODIGO) && m->ADM_CODIGO > 0)
            f.setValue(QStringLiteral("ADM_CODIGO"), m->ADM_CODIGO);
        f.Post();
        // The number is used first and raised afterwards, so numero identifies the row just stored
        // and iNumFina is ready for the next one.
        numero = iNumFina++;
    }
    // These calls pass no payment number, so they are made while the row just posted is still the
    // current one of cdsVendaFinal. Moving that set before them would break the link.
    if (CVA_CODIGO > 0)
        MDVenda(md).IncluirContraValeRecebido(CVA_CODIGO);
    if (iVAL_CODIGO > 0)
        MDVenda(md).IncluirRelVendaFinalTicket(iVAL_CODIGO, sVAL_TICKET);
    // What the operator typed is kept, a delivery order's closed directly too: asked and then
    // dropped, the data typed would be lost, and such an order has no settling to ask them again.
    if (pedeCheque)
        MDVenda(md).IncluirDadosCheque(cheque);
    vVlrPago += v;
    // The summary row's card operation: the keyboard screen's runs only on a terminal that takes
    // cards; the touch screen's is the one chosen with the method.
    std::pair<QString, QString> tefLinha;
    if (!telaTeclado())
        tefLinha = {rFinalizador.TEFOpera, rFinalizador.TEF_REDE};
    else if (MDIdentity(md).bPDV_TEF && m)
        tefLinha = {m->FIN_TEF, m->FIN_REDETEF};
    // The card operation is always passed, even empty: for the keyboard screen on a terminal
    // without cards, leaving it out would make adicionarResumo fall back to the method's own
    // operation.
    adicionarResumo(m, iCodFinalizador, lbFinalizador, v, numero, MDIdentity(md).bTEF_DEDICADO, tefLinha);
    if (tefOp)
        ++iQtdeTEF;
    // The second line is 13 characters of name, a blank and 6 of value, 20 in all. It needs
    // rFinalizador, so it comes before the entry is cleared.
    Untfuncoes::Display(linhaTotal(vVlrPagar), rFinalizador.Nome.leftJustified(13, QLatin1Char(' '), true) + QLatin1Char(' ')
                                                   + v.format(QStringLiteral("##0.00")).leftJustified(6, QLatin1Char(' '), true));
    limparEntrada();
    if (r2(vVlrPagar) <= r2(vVlrPago) && aoFinalizar)
        aoFinalizar();
    CalcularValorSugestao();
    return true;
}

// Removes one payment after the operator confirms it. False means that the number was not found or
// the removal was declined, and nothing has changed then. On success the summary, the amount paid
// and the stored row are all reduced by the same payment.
bool PagamentoTouch::ExcluirPagamento(int VFI_NUMFINA)
{
    TMDCore &md = ModuloAtual();
    ClientDataSet &f = MDVenda(md).cdsVendaFinal;
    if (!f.Active() || f.IsEmpty() || !f.Locate(QStringLiteral("VFI_NUMFINA"), {VFI_NUMFINA}))
        return false;
    const int codigo = int(f.FieldByName(QStringLiteral("FIN_CODIGO")).asInteger());
    const Currency valor = f.FieldByName(QStringLiteral("VFI_VALOR")).asCurrency();
    if (!Untfuncoes::Confirmar(QStringLiteral("Confirma a exclusão o finalizador:\n") + QString::number(codigo) + QLatin1Char('-')
                               + f.FieldByName(QStringLiteral("FIN_NOME")).asString() + QLatin1Char(' ')
                               + Moeda(valor, QStringLiteral(" ###,###,##0.00")) + QLatin1Char('?'), false, 2))
        return false;
    ClientDataSet &fi = MDVenda(md).cdsFina;
    const bool achou = MDIdentity(md).bTEF_DEDICADO ? fi.Locate(QStringLiteral("VFI_NUMFINA"), {VFI_NUMFINA})
                                        : fi.Locate(QStringLiteral("Codigo"), {codigo});
    // The summary row may stand for several payments, so the value is subtracted before anything
    // is deleted: 15 less a payment of 5 stays as 10. The row goes when nothing is left in it.
    if (achou) {
        fi.Edit();
        const Currency resto = fi.FieldByName(QStringLiteral("Valor")).asCurrency() - r2(valor);
        fi.setValue(QStringLiteral("Valor"), resto);
        fi.Post();
        if (r2(resto) <= Currency())
            fi.Delete();
    }
    vVlrPago -= r2(valor);
    // The set is placed on the payment again because ExcluirVendaFinal is given no number and has
    // to find the right row current.
    f.Locate(QStringLiteral("VFI_NUMFINA"), {VFI_NUMFINA});
    MDVenda(md).ExcluirVendaFinal();
    CalcularValorSugestao();
    return true;
}

bool PagamentoTouch::LimparFormasPagto()
{
    // The keyboard screen asks at once: a donation alone is dropped the same way.
    const ClientDataSet &f = MDVenda->cdsVendaFinal;
    if (sModoTela != QLatin1String("D") && (!f.Active() || f.IsEmpty())) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não há finalizadores lançados."));
        return false;
    }
    if (!Untfuncoes::Confirmar(QStringLiteral("Cancela as formas de pagamento lançadas?")))
        return false;
    // Payments go first, then the donation, whose removal asks the operator. bArredondou is
    // cleared last because DesfazerDoacao reads it to know whether there is a donation to undo.
    CancelarFinalizadores();
    DesfazerDoacao(true);
    bArredondou = false;
    CalcularValorSugestao();
    return true;
}

void PagamentoTouch::DesfazerCartoesAbertos(bool Arquivo)
{
    // The file client's open operations are undone only with the dedicated TEF; the interactive
    // clients end what they hold unconfirmed.
    const TMDIdentity &id = *MDIdentity;
    const bool arquivo = Arquivo && id.sTEF_GP == QLatin1String("S") && id.bTEF_DEDICADO;
    // With no interactive client and no file client to undo, the method ends before the hook is
    // reached, so a terminal without cards does not depend on it being filled.
    if (!arquivo && id.sTEF_DTEF != QLatin1String("S") && id.sTEF_SITEF != QLatin1String("S"))
        return;
    (void)chamarOuAvisar(GanchosFechamento::instancia().DesfazerCartao, kDesfazerCartao);
}

// Drops all payments of the sale together with the transfer to a customer account and the customer
// chosen for it. The amount due, the discounts and the donation are not touched here;
// LimparFormasPagto takes care of the donation.
void PagamentoTouch::CancelarFinalizadores()
{
    // A card approved for a payment that goes must not be confirmed by the closing later.
    DesfazerCartoesAbertos(true);
    mdVendaFinal.ApagarVendaFinal(iVEN_CONTROLE);
    aFinalizadores.clear();
    if (MDVenda->cdsFina.Active())
        MDVenda->cdsFina.EmptyDataSet();
    vVlrPago = Currency();
    vVlrTransfCtaCliente = Currency();
    bVendaContaCliente = false;
    iCLI_CODIGO = 0;
    sCLI_NOME.clear();
    // Numbering may start again at 1 because the rows of the sale have just been erased.
    iNumFina = 1;
    iCLI_CODIGOCONTA = 0;
    sCLI_NOMECONTA.clear();
    bFecharCtaCli = false;
    iQtdeTEF = 0;
    bPagamentoLancado = bMoedaEstrangeira = false;
    DisplayTotal();
}

// Enters a payment in foreign currency as a payment of method 1, cash, for its converted value.
// The row holds the value in local currency, while the foreign amount and the currency code are
// recorded beside it. It does not pass through LancarPagamento, so the steps shared with it are
// repeated here.
bool PagamentoTouch::PagarMoedaEstrangeira()
{
    // The touch screen takes the currency after a method was chosen; the keyboard screen's key
    // works from the code field, with no method chosen.
    const bool teclado = sModoTela == QLatin1String("D");
    if (!teclado && (iCodFinalizador <= 0 || lbFinalizador.isEmpty())) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Selecione uma forma de pagamento."));
        return false;
    }
    if (r2(vVlrPagar) <= r2(vVlrPago + vVlrTransfCtaCliente)) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("O valor lançado já é suficiente."));
        return false;
    }
    // The method chosen on the touch screen is replaced by code 1, whichever it was, so the store
    // must have that code among its active methods.
    iCodFinalizador = 1;
    const MetodoPagamento *m = metodo(1);
    if (!m) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Finalizador DINHEIRO não cadastrado."));
        return false;
    }
    rFinalizador = tFinalizadores();
    rFinalizador.Codigo = 1;
    rFinalizador.Nome = m->FIN_NOME;
    rFinalizador.Debito = m->FIN_DEBITO;
    rFinalizador.ECF_DESCRICAO = m->ECF_DESCRICAO;
    if (tefAtivo()) {
        rFinalizador.TEFOpera = m->FIN_TEF;
        rFinalizador.TEF_REDE = m->FIN_REDETEF;
    }
    if (!dialogos.moedaEstrangeira) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("O pagamento em moeda estrangeira não está disponível."));
        return false;
    }
    int MOE_CODIGO = 0;
    Currency real, estrangeira;
    // The dialog receives the amount still open and gives back the currency code, the value
    // converted to local currency and the foreign value. Cancelling it leaves the payments as they
    // were.
    if (!dialogos.moedaEstrangeira(0, r2(vVlrPagar - vVlrPago - vVlrTransfCtaCliente), MOE_CODIGO, real, estrangeira))
        return false;
    const Currency f = real;
    if (r2(f) <= Currency()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Valor inválido."));
        return false;
    }
    const bool tefOp = tefAtivo() && !rFinalizador.TEFOpera.trimmed().isEmpty();
    const bool debito = rFinalizador.Debito.toUpper() == QLatin1String("S");
    // Without a card client a first cash payment may exceed the amount due and produce change: 50
    // due and 60 handed over gives 10. Once bPagamentoLancado is set, the same excess is refused.
    if (!ExisteTEF() && (bPagamentoLancado || (bFinalizarCupFiscal && tefOp) || (debito && f > vVlrPagar))
        && r2(vVlrPago + f) > r2(vVlrPagar)) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Valor Inválido. O valor deve ser menor ou igual ao total."));
        return false;
    }
    TMDCore &md = ModuloAtual();
    ClientDataSet &fin = MDVenda(md).cdsVendaFinal;
    fin.Append();
    for (const char *c : {"LOJ_CODIGO", "CAI_DATA", "VEN_CONTROLE"})
        fin.setValue(QString::fromLatin1(c), MDVenda(md).cdsVenda.FieldByName(QString::fromLatin1(c)));
    fin.setValue(QStringLiteral("VFI_NUMFINA"), iNumFina);
    fin.setValue(QStringLiteral("FIN_CODIGO"), 1);
    fin.setValue(QStringLiteral("FIN_NOME"), m->FIN_NOME);
    fin.setValue(QStringLiteral("VFI_VALOR"), f);
    fin.Post();
    const int numero = iNumFina++;
    vVlrPago += f;
    // With the dedicated TEF every payment keeps a summary row of its own, as any cash payment
    // typed on either screen does: the removal of one payment and the card steps of the closing
    // find its row by its number, so merged into an earlier cash row its amount would stay on
    // the coupon after the payment was removed.
    adicionarResumo(m, 1, m->FIN_NOME, f, numero, MDIdentity(md).bTEF_DEDICADO);
    if (tefOp || (debito && f >= vVlrPagar))
        bPagamentoLancado = true;
    // The customer display shows it as any cash payment: the amount due, the method and the value.
    Untfuncoes::Display(linhaTotal(vVlrPagar), rFinalizador.Nome.leftJustified(13, QLatin1Char(' '), true) + QLatin1Char(' ')
                                                   + f.format(QStringLiteral("##0.00")).leftJustified(6, QLatin1Char(' '), true));
    limparEntrada();
    // The foreign value is recorded before aoFinalizar is called, because the closing can start
    // inside that call and has to find the payment complete. cdsVendaFinal still stands on the new
    // row here.
    MDVenda(md).IncluirVendaFinalMoeda(MOE_CODIGO, estrangeira);
    bMoedaEstrangeira = true;
    if (r2(vVlrPago) >= r2(vVlrPagar) && aoFinalizar)
        aoFinalizar();
    CalcularValorSugestao();
    return true;
}

// Cleans up when the screen closes. An unconfirmed closing takes the donation back without asking.
// Unless the sale was concluded, payments are erased in full only if there were none when the
// screen opened; a sale that came with payments keeps them, and just ApagarFinZerado runs.
void PagamentoTouch::EncerrarTela(bool confirmada)
{
    if (!confirmada)
        DesfazerDoacao(false);
    if (!bVendaConcluida) {
        if (bHaviaPagamentos)
            mdVendaFinal.ApagarFinZerado(iVEN_CONTROLE);
        else
            mdVendaFinal.ApagarVendaFinal(iVEN_CONTROLE);
    }
}

// Works on vVlrDoacao and vVlrPagar together, so the amount due returns to its value without the
// donation. It leaves bArredondou as it is, which lets AplicarDesconto and AplicarTaxaServico know
// that a new rounding is wanted afterwards.
void PagamentoTouch::DesfazerDoacao(bool perguntar)
{
    if (vVlrDoacao.isZero() && !bArredondou)
        return; // no donation to take back
    (void)Untfuncoes::CalcularProjetoArredondar(true, perguntar, vVlrDoacao, vVlrPagar); // undoing always reports false
}

bool PagamentoTouch::Arredondar()
{
    const Currency antes = vVlrDoacao;
    // The donation is compared with its earlier value as well, so a call that succeeds without
    // changing it does not mark the sale as rounded.
    if (!Untfuncoes::CalcularProjetoArredondar(false, true, vVlrDoacao, vVlrPagar) || vVlrDoacao == antes)
        return false;
    bArredondou = true;
    ccyValor = Restante().format(QStringLiteral("###,###,##0.00"));
    // The customer sees the rounded amount due at once, as after a discount or a new service charge.
    DisplayTotal();
    CalcularValorSugestao();
    return true;
}

// Moves the amount due and the total from the earlier discount to the one in vVlrDescto, which the
// caller must have set already. anterior is the discount still contained in the amounts: 90 due
// under a discount of 10, changed to 15, becomes 85.
void PagamentoTouch::AplicarDesconto(Currency anterior)
{
    // Calculated before the donation is undone, since that call changes both values used here.
    // With 48,00 due, 0,30 of it donated, and a new discount of 2,70, the result is 45,00: already
    // whole, so no new donation is made and the operator is told.
    const Currency n = vVlrPagar + anterior - vVlrDescto - vVlrDoacao;
    DesfazerDoacao(false);
    vVlrPagar = vVlrPagar + anterior - vVlrDescto;
    if (bArredondou && MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_PROGDOACAO")) == 1) {
        if (r2(n).raw() % 10000 == 0)
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("O Valor total foi ajustado para um valor inteiro. O Valor da Doação foi zerado."));
        else
            (void)Untfuncoes::CalcularProjetoArredondar(false, false, vVlrDoacao, vVlrPagar); // a failure was shown
    }
    vVlrTotal = vVlrTotal + anterior - vVlrDescto;
    ccyValor = vVlrPagar.format(QStringLiteral("0.00"));
    DisplayTotal();
    CalcularValorSugestao();
}

// Gives the value on which the discount dialogs work. It can also change vVlrDescto: when the rule
// calculation leaves nothing, the rule discount is taken out of it, never below zero. A caller
// must therefore save the discount beforehand, as Desconto does.
Currency PagamentoTouch::ReferenciaDesconto()
{
    TMDCore &md = ModuloAtual();
    // The part given by hand: a discount of 15 with 5 registered and 4 from the rule leaves 6. It
    // is subtracted from the rule's limit below because it has already been used.
    const Currency b = vVlrDescto - gr_VlrDescPreCad - vVlrDescSempre;
    Currency V;
    if (cfgS(QStringLiteral("CFG_TRABREGRADESCONTO"))) {
        V = MDVenda(md).CalculaDescontoConformeSolicitacao(iCLI_CODIGO) - gr_VlrDescPreCad;
        if (V.isZero()) {
            vVlrDescto -= vVlrDescSempre;
            if (vVlrDescto < Currency())
                vVlrDescto = Currency();
        }
        V -= b;
    } else if (iTipoVenda == 3 && MDSettings->LerConfiguracao(QStringLiteral("CFG_MESVLRDESCTOFECHATO")).trimmed().toUpper() == QLatin1String("P")) {
        V = vVlrBruto - vVlrDescto;
    } else {
        V = vVlrPagar;
    }
    V -= vVlrDoacao;
    return V;
}

// Tries the discount dialogs in order: registered, by item, by value. The first ends the process
// when a discount is chosen, while the by-value dialog can still follow the by-item one. A loyalty
// redemption uses the by-value dialog only. When no dialog applies anything, the discount is put
// back to what it was on entry.
void PagamentoTouch::Desconto(const DialogosDesconto &d, bool Resgate)
{
    const Currency o = vVlrDescto;
    Currency V = ReferenciaDesconto();
    if (V.isZero())
        V = vVlrPagar + o;
    bool cadastrado = false;
    // The store's registered discounts come first; one chosen gives the discount alone.
    if (!Resgate && cfgS(QStringLiteral("CFG_DESCTRABCADASTRO"))) {
        // A new registered discount replaces the one given before, so that one is added back to
        // the reference while choosing. If nothing is chosen, it is taken off again.
        V += gr_VlrDescPreCad;
        SelecaoDesconto::Parametros sel{.ValorReferencia = V,
                                        .ValorTotal = vVlrPagar + gr_VlrDescPreCad,
                                        .vVlrDescto = vVlrDescto,
                                        .ps_UsuAut = gs_UsuAut,
                                        .pr_VlrDescPre = gr_VlrDescPreCad,
                                        .pb_ModoTouch = true};
        // The dialog works on copies, sel and codigo, and the members are written after it
        // confirms, so a cancelled choice changes nothing in the sale.
        int codigo = gi_CodDescSele;
        if (!d.cadastrado)
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("A seleção de descontos cadastrados não está disponível."));
        if (d.cadastrado && d.cadastrado(sel, codigo)) {
            vVlrDescto = sel.vVlrDescto;
            gs_UsuAut = sel.ps_UsuAut;
            gr_VlrDescPreCad = sel.pr_VlrDescPre;
            gi_CodDescSele = codigo;
            AplicarDesconto(o);
            cadastrado = true;
        } else {
            V -= gr_VlrDescPreCad;
        }
    }
    if (cadastrado || cfgS(QStringLiteral("CFG_DESCPERMITIRAPENASCAD"))) {
        // ReferenciaDesconto may have lowered vVlrDescto; since no dialog will recalculate the
        // amounts, the value on entry has to return.
        if (!cadastrado)
            vVlrDescto = o;
        return;
    }
    bool aplicou = false;
    // Holds the discount that vVlrPagar currently contains. It moves on after the by-item step, so
    // the by-value step gives back that newer discount and not the one on entry.
    Currency atual = o;
    if (!Resgate && cfgS(QStringLiteral("CFG_TRABVALORREFDESCTOPORITEM")) && d.porItem) {
        Currency n = vVlrDescto;
        // The second argument is the amount before the discount and without the donation: 90 due
        // under a discount of 10 is passed as 100.
        if (d.porItem(V, vVlrPagar + o - vVlrDoacao, n, false)) {
            vVlrDescto = n;
            AplicarDesconto(atual);
            atual = vVlrDescto;
            aplicou = true;
        } else {
            vVlrDescto = atual;
        }
    }
    if (Resgate) {
        // Loyalty credit: never above what the consumer has, never on a sale of one cent.
        if (V == Currency::fromRaw(100)) {
            Untfuncoes::Mensagem(QString(), QStringLiteral("Valor da venda é R$ 0,01, portanto, não é possível dar desconto em cima desse "
                                                           "valor!"));
            vVlrDescto = o;
            return;
        }
        // The reference is held to the available balance: 80 with a balance of 30 offers 30.
        const Currency saldo = Currency::fromDouble(MDIdentity->gr_ValoDispResg);
        if (V > saldo)
            V = saldo;
    }
    if (d.porValor) {
        Currency n = vVlrDescto;
        if (d.porValor(V, vVlrPagar + atual - vVlrDoacao, n, Resgate)) {
            vVlrDescto = n;
            if (Resgate && vVlrDescto > Currency()) {
                // The redeemed value is stored on the sale too, apart from the general discount,
                // so that the amount taken from the loyalty balance remains known.
                ClientDataSet &venda = MDVenda->cdsVenda;
                venda.Edit();
                venda.setValue(QStringLiteral("VEN_VLRRESGATEFIDELIDADE"), vVlrDescto);
                venda.Post();
            }
            AplicarDesconto(atual);
            aplicou = true;
        } else {
            vVlrDescto = atual;
        }
    }
    if (!aplicou)
        vVlrDescto = o;
}

// Needs a loyalty document on the sale and a positive balance. True means that the operator
// accepted the offer, not that the dialog went on to apply a discount.
bool PagamentoTouch::OferecerResgate(const DialogosDesconto &d)
{
    ClientDataSet &venda = MDVenda->cdsVenda;
    if (venda.FieldByName(QStringLiteral("VEN_FIDELIDADECPFCNPJ")).asString().trimmed().isEmpty())
        return false;
    // Set to zero before the question, so that a value from an earlier redemption does not remain
    // when this one is declined.
    venda.Edit();
    venda.setValue(QStringLiteral("VEN_VLRRESGATEFIDELIDADE"), Currency());
    venda.Post();
    if (MDIdentity->gr_ValoDispResg <= 0 || !Untfuncoes::Confirmar(QStringLiteral("Deseja realizar o resgate?")))
        return false;
    Desconto(d, true);
    return true;
}

// Replaces the old service charge by the new one in the totals. The charge lies either in the
// gross or in the surcharge, and only that part changes: with the charge in the gross, 110
// including 10 becomes 115 for a new charge of 15. An equal charge returns true without doing
// anything.
bool PagamentoTouch::AplicarTaxaServico(Currency antiga, Currency nova, bool porcentoNoBruto)
{
    if (r2(nova) == r2(antiga))
        return true;
    // The new figures are tried on copies; the members are written after both checks pass, so a
    // refusal leaves the totals consistent.
    Currency G = vVlrBruto, A = vVlrAcrescimo;
    if (porcentoNoBruto)
        G = vVlrBruto - antiga + nova;
    else
        A = vVlrAcrescimo - antiga + nova;
    if (G + A - vVlrDescto < Currency()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Valor inválido. O total da venda não pode ficar negativo."));
        return false;
    }
    if (!ValidarValorTotal(G, A, vVlrDescto, bFinalizarCupFiscal))
        return false;
    vVlrBruto = G;
    vVlrAcrescimo = A;
    // The donation is taken out before the amount due changes and calculated again afterwards,
    // because it rounds one exact amount and would not fit the new one.
    DesfazerDoacao(false);
    vVlrPagar += nova - antiga;
    if (bArredondou && MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_PROGDOACAO")) == 1)
        (void)Untfuncoes::CalcularProjetoArredondar(false, false, vVlrDoacao, vVlrPagar); // a failure was shown
    vVlrTotal += nova - antiga;
    DisplayTotal();
    ccyValor = vVlrPagar.format(QStringLiteral("0.00"));
    CalcularValorSugestao();
    return true;
}

// Settles what is still open by moving it to a customer's account: 80 due and 30 paid transfers
// 50. The amount is kept in vVlrTransfCtaCliente and not added to vVlrPago, which is why the
// checks for an amount already covered add the two.
bool PagamentoTouch::TransferirContaCliente(const DialogoContaCliente &selecionar)
{
    TMDCore &md = ModuloAtual();
    if (r2(vVlrPagar) <= r2(vVlrPago + vVlrTransfCtaCliente)) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("O valor pago já foi suficiente para quitar a conta."));
        return false;
    }
    const ClienteModoVenda proposto = ClienteProposto();
    int codigo = proposto.CLI_CODIGO;
    QString nome = proposto.CLI_NOME;
    bool fechar = bFecharCtaCli;
    const Currency transferencia = r2(vVlrPagar) - r2(vVlrPago);
    if (!selecionar || !selecionar(transferencia, codigo, nome, sCLI_CARTAO, iTipoVenda, fechar))
        return false;
    // The touch dialog carries the question itself; the keyboard one is confirmed apart.
    if (sModoTela == QLatin1String("D") && !Untfuncoes::Confirmar(QStringLiteral("Confirma a transferência para a conta cliente?")))
        return false;
    if (codigo > 0) {
        iCLI_CODIGOCONTA = codigo;
        sCLI_NOMECONTA = nome;
    }
    bFecharCtaCli = fechar;
    // The customer's registered document becomes the consumer's, when the sale has none yet.
    ClientDataSet &v = MDVenda(md).cdsVenda;
    QString atual = v.FieldByName(QStringLiteral("DOC_DOCUMENTO")).asString();
    // A mask left without digits consists of separators only. They are removed so that such a text
    // counts as no document and can be replaced by the customer's.
    atual.remove(QRegularExpression(QStringLiteral("[./_-]")));
    DataSetPtr ds;
    if (codigo > 0 && atual.trimmed().isEmpty()
        && MDDatabase(md).Consultar(QStringLiteral("SELECT D.DOC_DOCUMENTO, D.DOC_CODIGO FROM CADCLIENTE C LEFT JOIN CADDOCCONSUMIDOR D ON "
                                       "(C.LOJ_CODIGO = D.LOJ_CODIGO) AND (C.DOC_CODIGO = D.DOC_CODIGO) "
                                       "WHERE C.LOJ_CODIGO = :LOJ AND C.CLI_CODIGO = :CLI"),
                        ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity(md).iLojaPadrao}, {"CLI", codigo}})
               == TMDDatabase::rsOk
        && !ds->Eof()) {
        const QString documento = ds->FieldByName(QStringLiteral("DOC_DOCUMENTO")).asString();
        v.Edit();
        // The LEFT JOIN returns the customer even without a registered document. A text without
        // digits is stored as null, so the sale does not carry an empty mask as its document.
        if (!documento.contains(QRegularExpression(QStringLiteral("[0-9]")))) {
            v.setValue(QStringLiteral("DOC_DOCUMENTO"), SqlValue());
        } else {
            v.setValue(QStringLiteral("DOC_DOCUMENTO"), documento);
            v.setValue(QStringLiteral("DOC_CODIGO"), ds->FieldByName(QStringLiteral("DOC_CODIGO")));
        }
        v.Post();
    }
    bVendaContaCliente = true;
    vVlrTransfCtaCliente = transferencia;
    return true;
}

// The number is stored encrypted in VEN_DOTZID. It is decrypted for the dialog and encrypted again
// with the same key before it is saved; a cancelled dialog leaves the stored value untouched.
bool PagamentoTouch::RegistrarDotz(const DialogoDotz &dialogo)
{
    ClientDataSet &v = MDVenda->cdsVenda;
    const QString chave = U_cipher::cipherKey(U_cipher::CipherKey::StringBasica);
    const QString atual = v.FieldByName(QStringLiteral("VEN_DOTZID")).asString();
    QString numero = atual.isEmpty() ? QString() : Untfuncoes::Descriptografar(atual, chave);
    if (!dialogo || !dialogo(iTipoVenda, numero, iVEN_CONTROLE))
        return false;
    v.Edit();
    v.setValue(QStringLiteral("VEN_DOTZID"), Untfuncoes::Criptografar(numero, chave));
    v.Post();
    return true;
}

bool PagamentoTouch::RegistrarEmail(const DialogoEmail &dialogo)
{
    ClientDataSet &v = MDVenda->cdsVenda;
    int codigo = int(v.FieldByName(QStringLiteral("CEM_CODIGO")).asInteger());
    QString email = v.FieldByName(QStringLiteral("CEM_DESCRICAO")).asString();
    if (!dialogo || !dialogo(codigo, email))
        return false;
    // The sale may already be in edit when this is called. The record is then not posted here,
    // because whoever opened the edit still has to finish or cancel it.
    const bool editando = v.State() == ClientDataSet::Estado::Edit || v.State() == ClientDataSet::Estado::Insert;
    if (!editando)
        v.Edit();
    v.setValue(QStringLiteral("CEM_DESCRICAO"), email);
    v.setValue(QStringLiteral("CEM_CODIGO"), codigo);
    if (!editando)
        v.Post();
    return true;
}

// Stores the identification on the sale. An empty document, name or address leaves the stored one
// alone, whereas an empty Dotz number sets its column to null. TipoConsulta is the kind used to
// look the document up; without it the kind derived from the number of digits is used.
void PagamentoTouch::gravarIdentificacao(std::optional<int> TipoConsulta, int TipoDoc, const QString &Documento,
                                         const QString &Nome, const QString &Endereco, const QString &Dotz)
{
    TMDCore &md = ModuloAtual();
    ClientDataSet &v = MDVenda(md).cdsVenda;
    v.Edit();
    if (!Documento.trimmed().isEmpty()) {
        static const QRegularExpression naoDigito(QStringLiteral("\\D"));
        // Eleven digits give kind 2, another count gives 1, whatever punctuation the text has.
        // This kind is written first, and a TipoDoc above 0 replaces it further down.
        const int tipo = QString(Documento).remove(naoDigito).size() == 11 ? 2 : 1;
        v.setValue(QStringLiteral("DOI_CODIGO"), tipo);
        v.setValue(QStringLiteral("DOC_CODIGO"), MDVenda(md).ConsultarDocumentoCliente(TipoConsulta.value_or(tipo), Documento));
        v.setValue(QStringLiteral("DOC_DOCUMENTO"), Documento);
    }
    if (!Nome.trimmed().isEmpty())
        v.setValue(QStringLiteral("VEN_NOMECLI"), Nome);
    if (!Endereco.trimmed().isEmpty())
        v.setValue(QStringLiteral("VEN_ENDERECOCLI"), Endereco);
    if (TipoDoc > 0 && !(Documento.trimmed().isEmpty() && Nome.trimmed().isEmpty() && Endereco.trimmed().isEmpty()))
        v.setValue(QStringLiteral("DOI_CODIGO"), TipoDoc);
    if (Dotz.trimmed().isEmpty())
        v.setValue(QStringLiteral("VEN_DOTZID"), SqlValue());
    else
        v.setValue(QStringLiteral("VEN_DOTZID"), Untfuncoes::Criptografar(Dotz, U_cipher::cipherKey(U_cipher::CipherKey::StringBasica)));
    v.Post();
}

// Sales of other types leave before the hook is used, so they do not need it to be filled. An
// empty text means that there is no document.
QString PagamentoTouch::documentoCartao() const
{
    if (iTipoVenda != tvCartao)
        return {};
    return chamarOuAvisar(GanchosFechamento::instancia().DocumentoCartao, kDocumentoCartao).value_or(QString());
}

// The keyboard screen's identification. It starts from the sale's document or, failing that, the
// tab card's, and the result is stored even if no dialog opens. The kind the dialog reports is not
// passed on: the stored one comes from the digits.
void PagamentoTouch::identificarTeclado(bool Identificar, const DialogosAbertura &d, QString &NomeExibido)
{
    TMDCore &md = ModuloAtual();
    ClientDataSet &v = MDVenda(md).cdsVenda;
    QString documento = v.FieldByName(QStringLiteral("DOC_DOCUMENTO")).asString();
    if (documento.trimmed().isEmpty())
        documento = documentoCartao();
    const bool mesaCartao = iTipoVenda == tvMesa || iTipoVenda == tvCartao;
    // Tables and tab cards open the dialog whatever the two settings say. Another sale type needs
    // CFG_BALIDENTCLIAUTO on, CFG_MOMESOLIDOCUFISCCLI equal to "D" and iECF other than 2.
    const bool abre = (cfgS(QStringLiteral("CFG_BALIDENTCLIAUTO")) || mesaCartao)
                      && ((MDSettings(md).LerConfiguracao(QStringLiteral("CFG_MOMESOLIDOCUFISCCLI")).trimmed().toUpper() == QLatin1String("D")
                           && MDIdentity(md).iECF != 2)
                          || mesaCartao);
    int tipoDoc = 0;
    QString nome, endereco, dotz;
    // A cancelled dialog leaves the document it was given: the sale keeps it, and loses its
    // loyalty number.
    if (abre && d.identificarClienteTeclado
        && d.identificarClienteTeclado(iTipoVenda, Identificar, tipoDoc, documento, nome, endereco, dotz))
        NomeExibido = nome;
    gravarIdentificacao(std::nullopt, 0, documento, nome, endereco, dotz);
}

// On the touch screen Exibir decides about the customer dialog; when it is false, only the
// automatic Dotz question remains. A cancelled dialog clears what was gathered, and as
// gravarIdentificacao ignores empty texts, the document already stored on the sale stays.
void PagamentoTouch::IdentificarCliente(bool Exibir, const DialogosAbertura &d, QString &NomeExibido)
{
    if (telaTeclado()) {
        identificarTeclado(Exibir, d, NomeExibido);
        return;
    }
    TMDCore &md = ModuloAtual();
    ClientDataSet &v = MDVenda(md).cdsVenda;
    int tipoDoc = 0;
    QString documento, nome, endereco;
    const bool mesaCartao = iTipoVenda == tvMesa || iTipoVenda == tvCartao;
    if (Exibir && (cfgS(QStringLiteral("CFG_BALIDENTCLIAUTO")) || mesaCartao)) {
        documento = v.FieldByName(QStringLiteral("DOC_DOCUMENTO")).asString();
        if (documento.trimmed().isEmpty() && iTipoVenda == tvCartao) {
            documento = documentoCartao();
            if (!documento.isEmpty())
                tipoDoc = QString(documento).remove(QRegularExpression(QStringLiteral("\\D"))).size() == 11 ? 2 : 1;
        }
        const bool abre = (MDSettings(md).LerConfiguracao(QStringLiteral("CFG_MOMESOLIDOCUFISCCLI")).trimmed().toUpper() == QLatin1String("D")
                           && MDIdentity(md).iECF != 2)
                          || mesaCartao;
        if (abre && d.identificarCliente) {
            if (d.identificarCliente(iTipoVenda, tipoDoc, documento, nome, endereco))
                NomeExibido = nome;
            else
                tipoDoc = 0, documento.clear(), nome.clear(), endereco.clear();
        } else {
            // No dialog was shown, so the document read above must not be written back as if it
            // had been confirmed. The kind may still be set, but it is ignored when document, name
            // and address are all empty.
            documento.clear();
        }
    }
    QString dotz;
    if (MDSettings(md).LerConfiguracaoInt(QStringLiteral("CFG_FIDELIDADETIPO")) == 1 && cfgS(QStringLiteral("CFG_DOTZABRIRAUTO")) && d.dotz)
        (void)d.dotz(iTipoVenda, dotz, iVEN_CONTROLE); // refused: no number
    gravarIdentificacao(tipoDoc, tipoDoc, documento, nome, endereco, dotz);
}

std::function<bool(int, int &, QString &, QString &)> PagamentoTouch::ConsultaClientes(bool Touch)
{
    // Touch is captured by value, so the returned function can be kept after this call ends. A
    // missing screen gives false, the same as a search in which nobody was chosen.
    return [Touch](int TipoVenda, int &CLI_CODIGO, QString &CLI_FONE, QString &DOC_DOCUMENTO) {
        return chamarOuAvisar(TelasCliente::instancia().ConsultarCliente, {true, QStringLiteral("A consulta de clientes")},
                              TelasCliente::Consulta{.TipoVenda = TipoVenda, .Tipo = u'S', .Padrao = u'C', .Touch = Touch},
                              CLI_CODIGO, CLI_FONE, DOC_DOCUMENTO)
            .value_or(false);
    };
}

// Runs the steps due before payment: customer identification for tables and tab cards, e-mail,
// kitchen printing and loyalty number. False stops the opening and comes from a single case, a tab
// card whose mandatory customer was not given. Declining another dialog does not stop it.
bool PagamentoTouch::AbrirTela(const DialogosAbertura &d, QString &NomeExibido)
{
    TMDCore &md = ModuloAtual();
    const auto igual = [&md](const char *chave) { return MDSettings(md).LerConfiguracao(QString::fromLatin1(chave)) == QLatin1String("S"); };
    const bool dotzAuto = MDSettings(md).LerConfiguracaoInt(QStringLiteral("CFG_FIDELIDADETIPO")) == 1 && cfgS(QStringLiteral("CFG_DOTZABRIRAUTO"));
    if (iTipoVenda == tvMesa) {
        if (cfgS(QStringLiteral("CFG_MESIDENTCLIAUTO")))
            IdentificarCliente(true, d, NomeExibido);
        else if (dotzAuto)
            IdentificarCliente(false, d, NomeExibido);
    } else if (iTipoVenda == tvCartao && !igual("CFG_CARFECHIMEDIATO")) {
        // The card's customer, when the store identifies them: a choice goes on the card's row.
        QString documento;
        if (cfgS(QStringLiteral("CFG_CARIDENTCLIVENDA"))) {
            ClientDataSet &cartao = MDVenda(md).cdsVendaCartao;
            const bool temLinha = cartao.Active() && !cartao.IsEmpty();
            // The search starts from the customer and phone the card's module holds.
            auto [codigo, fone] = chamarOuAvisar(GanchosFechamento::instancia().ClienteCartao, kDocumentoCartao)
                                      .value_or(std::pair<int, QString>());
            if (d.consultarCliente && d.consultarCliente(tvCartao, codigo, fone, documento) && codigo > 0) {
                // The choice is written only to a loaded card row; without one the document found
                // still goes on to the identification below.
                if (temLinha) {
                    cartao.Edit();
                    cartao.setValue(QStringLiteral("CLI_CODIGO"), codigo);
                    cartao.Post();
                }
            } else {
                documento.clear();
                if (cfgS(QStringLiteral("CFG_CARIDENTCLIOBRIG")))
                    return false; // the identification is mandatory
            }
        }
        // The card's module keeps the document the search gave (none: empty) for the
        // identification to start from.
        const bool identificar = cfgS(QStringLiteral("CFG_CARIDENTCLIAUTO"));
        // With only the Dotz setting on, the identification is called with false: it skips the
        // customer dialog and asks for the Dotz number.
        if (identificar || dotzAuto) {
            static const QRegularExpression naoDigito(QStringLiteral("\\D"));
            const int tipo = QString(documento).remove(naoDigito).size() == 11 ? 2 : 1;
            (void)chamarOuAvisar(GanchosFechamento::instancia().GuardarDocumentoCartao, kDocumentoCartao,
                                 documento.trimmed(), tipo); // told when missing: the identification starts empty
            IdentificarCliente(identificar, d, NomeExibido);
        }
    }
    if (bAutoAtendimento)
        return true; // the kiosk closes at once
    if (igual("CFG_NFCEABRIRTELAEMAILCLIENTE") && MDIdentity(md).gb_NFCSAT && MDIdentity(md).gb_PDVTrabNotaFiscCons)
        (void)RegistrarEmail(d.email); // declined: no e-mail
    // The kitchen starts before the customer pays, when the store says so for this sale type.
    const bool antes = (igual("CFG_BALDEPTOANTESTELAFINAL") && iTipoVenda == tvBalcao)
                       || (igual("CFG_DELDEPTOANTESTELAFINAL") && iTipoVenda == tvDelivery)
                       || (igual("CFG_CARDEPTOANTESTELAFINAL") && iTipoVenda == tvCartao);
    if (antes && !igual("CFG_NFCEIMPDEPTOANTESTRANS"))
        (void)chamarOuAvisar(GanchosFechamento::instancia().ProducaoVenda, {true, QStringLiteral("A impressão dos tickets de produção")},
                             iVEN_CONTROLE, MDVenda(md).cdsVenda.FieldByName(QStringLiteral("CAI_DATA")).asDate(), false);
    if (d.numeroFidelidade)
        NumeroFidelidade(d);
    return true;
}

QString PagamentoTouch::FormatarNumeroFidelidade(const QString &digitos)
{
    if (digitos.isEmpty())
        return {};
    // A number kept as a number lost a CPF's leading zeros: a CPF has eleven digits.
    QString s = digitos.size() < 11 ? digitos.rightJustified(11, u'0') : digitos;
    // The separators go in from right to left. Inserted from the left, each one would shift the
    // positions of those after it.
    s.insert(9, u'-');
    s.insert(6, u'.');
    s.insert(3, u'.');
    return s;
}

// Asks for the loyalty number and stores it on the sale. The caller must have checked that
// d.numeroFidelidade is set, as AbrirTela does. When the programme is off or the sale already has
// loyalty coupons, nothing is asked and the column is set to null.
void PagamentoTouch::NumeroFidelidade(const DialogosAbertura &d)
{
    TMDCore &md = ModuloAtual();
    ClientDataSet &v = MDVenda(md).cdsVenda;
    const ClientDataSet &cupons = MDVenda(md).cdsVendaCupomFidelidade;
    static const QRegularExpression naoDigito(QStringLiteral("\\D"));
    v.Edit();
    if (WsCupomPromocional::VeriTrabProgKirtFa(md) && (!cupons.Active() || cupons.IsEmpty())) {
        QString inicio = v.FieldByName(QStringLiteral("VEN_FIDID")).asString().trimmed();
        const QString documento = v.FieldByName(QStringLiteral("DOC_DOCUMENTO")).asString();
        // With no number stored, the sale's document serves as the start when it has 14
        // characters, the length of a CPF written with its punctuation.
        if (inicio.isEmpty() && documento.size() == 14)
            inicio = QString(documento).remove(naoDigito);
        const std::optional<QString> r = d.numeroFidelidade(FormatarNumeroFidelidade(inicio.remove(naoDigito)));
        // A declined dialog and a text without digits both end up empty, and either one clears the
        // number stored before.
        const QString digitos = r ? QString(*r).remove(naoDigito) : QString();
        if (digitos.isEmpty())
            v.setValue(QStringLiteral("VEN_FIDID"), SqlValue());
        else
            v.setValue(QStringLiteral("VEN_FIDID"), QString::number(digitos.toLongLong())); // as a number: no leading zeros
    } else {
        v.setValue(QStringLiteral("VEN_FIDID"), SqlValue());
    }
    v.Post();
}

bool PagamentoTouch::TransferenciaContaCliente()
{
    // Only "N" switches the transfer off; an empty setting leaves it on.
    return MDSettings->LerConfiguracao(QStringLiteral("CFG_CTACLIENTE")).trimmed().toUpper() != QLatin1String("N");
}

bool PagamentoTouch::TaxaServicoAlteravel() const
{
    const auto s = [](const char *chave) {
        return MDSettings->LerConfiguracao(QString::fromLatin1(chave)).trimmed().toUpper() == QLatin1String("S");
    };
    // Every setting listed for the sale type must be "S": two for a tab card, three for a table.
    // Other sale types are always refused.
    if (iTipoVenda == 4)
        return s("CFG_CARTXSERV") && s("CFG_CARALTERARTXSERVFECHATO");
    return iTipoVenda == 3 && s("CFG_TXSERV") && s("CFG_MESALTERARTXSERV") && s("CFG_MESALTERARTXSERVFECHATO");
}

// Changes the service charge of a table or tab card. The totals are adjusted by AplicarTaxaServico
// first and the mode row is written after that succeeds, so a refused value leaves row and totals
// in agreement. False also covers an unchanged charge.
bool PagamentoTouch::AlterarTaxaServico(const DialogoTaxaServico &dialogo)
{
    // A table's charge is on its table row, a tab card's on its card row.
    ClientDataSet &linha = iTipoVenda == 4 ? MDVenda->cdsVendaCartao : MDVenda->cdsVendaMesa;
    const QString campo = iTipoVenda == 4 ? QStringLiteral("VCA_VLRTXSERV") : QStringLiteral("VME_VLRTXSERV");
    if ((iTipoVenda != 3 && iTipoVenda != 4) || !linha.Active() || linha.IsEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Esta venda não tem taxa de serviço para alterar."));
        return false;
    }
    const Currency antiga = linha.FieldByName(campo).asCurrency();
    Currency nova = antiga;
    // A charge made a product line ("P") is in the gross total, and the closing launches it at its
    // new value: the change goes to the gross, else to the surcharge. A tab card's dialog always
    // sees the whole gross.
    const QString chaveTipo = iTipoVenda == 4 ? QStringLiteral("CFG_CARTIPOTXSERVICO") : QStringLiteral("CFG_MESTIPOTXSERVICO");
    const bool noBruto = MDSettings->LerConfiguracao(chaveTipo) == QLatin1String("P");
    // For a table whose charge is a product line, the dialog gets the gross without it: 110
    // including a charge of 10 is passed as 100, so that a percentage is not taken on the charge
    // itself.
    if (dialogo)
        dialogo(iTipoVenda, noBruto && iTipoVenda == 3 ? vVlrBruto - antiga : vVlrBruto, nova, true);
    if (r2(nova) == r2(antiga) || !AplicarTaxaServico(antiga, nova, noBruto))
        return false;
    linha.Edit();
    linha.setValue(campo, nova);
    linha.Post();
    // The tab card's module keeps its own figure of the charge, which its closing reads: it
    // follows the change, so the card's row and the module never disagree.
    if (iTipoVenda == tvCartao && GanchosFechamento::instancia().TaxaServicoCartao)
        GanchosFechamento::instancia().TaxaServicoCartao(nova);
    return true;
}
