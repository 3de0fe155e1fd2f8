// The unattended closing of the table and tab-card sales of earlier days before the Z reduction.
#include "cash/FinalizacaoMesaCartao.h"

#include "cash/TMDCaixa.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_number.h"
#include "core/db/TMDDatabase.h"
#include "core/input/TMDInput.h"
#include "core/journal/TMDJournal.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDSettings.h"
#include "core/settings/Untmd.h"
#include "fiscal/ecf/TMDFiscal.h"
#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/Untfuncoes_ecf.h"
#include "fiscal/ecf/Untpafecf_registros.h"
#include "fiscal/ecf/drivers/Untecf_tipos.h"
#include "sale/model/TMDVenda.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace Caixa {

namespace {

// Characters in one footer line of the coupon; longer text is split or cut at this width.
constexpr int kLargura = 48;

// A dataset that is closed or has no row reads as empty text, so the caller can ask for table and
// card fields alike without knowing which of the two the sale has.
QString texto(const ClientDataSet &d, const char *campo)
{
    return d.Active() && !d.IsEmpty() ? d.FieldByName(QString::fromLatin1(campo)).asString().trimmed() : QString();
}

// The one cash payment of the whole total.
tFinalizadores pagamentoDinheiro(Currency total)
{
    const QString forma = TMDFiscal::FormaDinheiroNoEcf();
    tFinalizadores p;
    p.VFI_NUMFINA = 1;
    p.Codigo = 1;
    p.Nome = QStringLiteral("Dinheiro");
    p.Valor = total;
    p.FormaFiscal = forma;
    // All four flags are off because plain cash needs no voucher, ticket check or manager's
    // authorisation.
    p.EmiteCVale = p.ContraVale = p.ValidarTicket = p.AutGerente = QStringLiteral("N");
    // The description keeps at most 16 characters of the printer's name for cash, while
    // FormaFiscal carries it whole.
    p.ECF_DESCRICAO = forma.left(16);
    p.TEF_TRANSACAOEFETUADA = false;
    return p;
}

// Holds plain values, so the list stays good after its query's transaction has ended and while the
// sales are opened one by one.
struct Pendente
{
    int controle = 0;
    QDate data;
    // The charge stored on the table's row; TaxaServicoContaFinalizada uses it just for a table in
    // situation "P".
    Currency txServMesa;
};

} // namespace

// Builds the lines in a fixed order: the MD-5, the account in one or two lines, then the store's
// two messages. An empty part adds no line, and a sale type other than 3 (table) or 4 (card) has
// no account text.
QStringList RodapeContaFinalizada(const ContaFinalizada &c)
{
    QStringList l;
    if (!c.MD5.isEmpty())
        l << QStringLiteral("MD-5:") + c.MD5;
    QString conta;
    if (c.TipoVenda == 3) {
        // The COO alone decides whether a check was issued; a printer or CER number without it is
        // not shown.
        if (c.VME_COOCONFERENCIA.isEmpty()) {
            conta = QStringLiteral("Consumo da Mesa ") + c.MES_CODIGO + QStringLiteral(" - SEM EMISSÃO DE CONFERÊNCIA DE MESA");
        } else {
            // Printer "1", COO "123", table "5" and control "77" give "ECF: 001 - Conferência de
            // Mesa - COO nº 123 - MESA:5 CTRL:77".
            if (!c.VME_ECFCONFERENCIA.isEmpty())
                conta = QStringLiteral("ECF: ") + c.VME_ECFCONFERENCIA.rightJustified(3, QLatin1Char('0')) + QStringLiteral(" - ");
            conta += QStringLiteral("Conferência de Mesa");
            if (!c.VME_CERCONFERENCIA.isEmpty())
                conta += QStringLiteral(" - CER nº ") + c.VME_CERCONFERENCIA;
            conta += QStringLiteral(" - COO nº ") + c.VME_COOCONFERENCIA;
        }
        conta += QStringLiteral(" - MESA:") + c.MES_CODIGO + QStringLiteral(" CTRL:") + c.VME_CONTROLE;
    } else if (c.TipoVenda == 4) {
        if (c.VCA_COOCONFERENCIA.isEmpty()) {
            // The control is filled with zeros to ten digits: "42" becomes "0000000042".
            conta = QStringLiteral("Conta de Cliente ") + c.VCA_CONTROLEPAF.rightJustified(10, QLatin1Char('0'))
                  + QStringLiteral(" - SEM EMISSÃO DE CONFERÊNCIA DE CONTA DE CLIENTE");
        } else {
            if (!c.VCA_ECFCONFERENCIA.isEmpty())
                conta = QStringLiteral("ECF: ") + c.VCA_ECFCONFERENCIA.rightJustified(3, QLatin1Char('0')) + QStringLiteral(" - ");
            // the card's line has no blank before these hyphens
            conta += QStringLiteral("Conferência de Cartão");
            if (!c.VCA_CERCONFERENCIA.isEmpty())
                conta += QStringLiteral("- CER nº ") + c.VCA_CERCONFERENCIA;
            conta += QStringLiteral("- COO nº ") + c.VCA_COOCONFERENCIA;
        }
        conta += QStringLiteral(" - CARTAO:") + c.CAR_CODIGO + QStringLiteral(" CTRL:") + c.VCA_CONTROLE;
    }
    if (!conta.isEmpty()) {
        l << conta.left(kLargura);
        // The split falls at the width, not between words: a text of 60 characters gives lines of
        // 48 and 12. Two lines are the limit, so anything past 96 characters is dropped.
        if (conta.size() > kLargura)
            l << conta.mid(kLargura, kLargura);
    }
    // The messages are cut at the width and, unlike the account text, never continue on a second
    // line.
    if (!c.Mensagem1.isEmpty())
        l << c.Mensagem1.left(kLargura);
    if (!c.Mensagem2.isEmpty())
        l << c.Mensagem2.left(kLargura);
    return l;
}

// Chooses the charge by the sale's situation: for "A" it is worked out now from the gross value,
// if the settings charge it; for a table in "P" the stored one is taken; every other case has
// none.
Currency TaxaServicoContaFinalizada(int TipoVenda, const QString &VEN_SITUACAO, Currency VEN_VLRBRUTO,
                                    Currency VME_VLRTXSERV)
{
    // Without a positive gross value there is no charge, not even one already stored on the table.
    if (!(VEN_VLRBRUTO > Currency()))
        return {};
    const auto cfg = [](const char *chave) { return MDSettings->LerConfiguracao(QString::fromLatin1(chave)).trimmed(); };
    if (VEN_SITUACAO == QLatin1String("A")) {
        // The table's rate comes from the settings: 12 percent of 50.00 is 6.00. The card below
        // has its own switch, so one kind can be charged and the other not.
        if (TipoVenda == 3 && cfg("CFG_TXSERV") == QLatin1String("S"))
            return Untfuncoes::ArredondarPercentual(
                {Currency::fromString(cfg("CFG_MESTAXASERVICO")), VEN_VLRBRUTO}, 2);
        // a card's ten percent, whatever rate the settings hold
        if (TipoVenda == 4 && cfg("CFG_CARTXSERV") == QLatin1String("S"))
            return Untfuncoes::ArredondarPercentual({Currency(10), VEN_VLRBRUTO}, 2);
        return {};
    }
    // The stored charge is returned as it is, so a rate changed in the settings since then does
    // not alter it. A card in "P" falls through to no charge.
    if (VEN_SITUACAO == QLatin1String("P") && TipoVenda == 3)
        return VME_VLRTXSERV;
    return {};
}

// Lists the pending accounts, then for each one prints the items, closes the coupon as paid in
// cash and finalises the sale under this terminal. Printer trouble ends the run, while an
// exception ends just that sale. The result is that of the last coupon whose closing was tried,
// not of the whole list, and is false when none got that far.
bool PAF_FinalizarMesaCartao()
{
    TMDCore &m = ModuloAtual();
    TMDIdentity &id = MDIdentity(m);
    if (MDSettings(m).LerConfiguracao(QStringLiteral("CFG_TIPOVENDAABERTURA")).trimmed().toUpper() == QLatin1String("S"))
        TMDCaixa(m).CarregarTipoVendaPorAbertura();

    // The accounts opened before the store's latest cash date, read whole before any is touched.
    std::vector<Pendente> pendentes;
    {
        DataSetPtr ds;
        // The comparison is strict: an account opened on the latest cash date itself is left
        // alone. The COALESCE takes the opening date from the table or, without one, from the
        // card; a sale with neither row compares with NULL and is not listed.
        const quint8 r = MDDatabase(m).Consultar(
            QStringLiteral("SELECT V.VEN_CONTROLE, V.CAI_DATA, VM.VME_VLRTXSERV, VC.VCA_VLRTXSERV FROM VENDA V "
                           "LEFT JOIN VENDAMESA VM ON (V.LOJ_CODIGO = VM.LOJ_CODIGO AND V.CAI_DATA = VM.CAI_DATA "
                           "AND V.VEN_CONTROLE = VM.VEN_CONTROLE) "
                           "LEFT JOIN VENDACARTAO VC ON (V.LOJ_CODIGO = VC.LOJ_CODIGO AND V.CAI_DATA = VC.CAI_DATA "
                           "AND V.VEN_CONTROLE = VC.VEN_CONTROLE) "
                           "WHERE V.LOJ_CODIGO = :LOJ AND V.VEN_SITUACAO IN ('A','P') AND V.VEN_TIPOVENDA IN (3,4) "
                           "AND COALESCE(VM.VME_DTABERTURA, VC.VCA_DTABERTURA) < "
                           "(SELECT MAX(CX.CAI_DATA) FROM CAIXASITUACAO CX WHERE CX.LOJ_CODIGO = V.LOJ_CODIGO) "
                           "ORDER BY V.VEN_CONTROLE, V.CAI_DATA"),
            ds, TMDDatabase::ibtAuxiliar, {{"LOJ", id.iLojaPadrao}});
        if (r == TMDDatabase::rsOk) {
            for (; !ds->Eof(); ds->Next())
                pendentes.push_back({int(ds->FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger()),
                                     ds->FieldByName(QStringLiteral("CAI_DATA")).asDate(),
                                     ds->FieldByName(QStringLiteral("VME_VLRTXSERV")).asCurrency()});
        }
        // Ends the reading transaction whether or not the query worked, before the loop opens and
        // changes sales. The dataset is not read after this.
        MDDatabase(m).CancelarTransacao(TMDDatabase::ibtAuxiliar);
        if (r != TMDDatabase::rsOk) {
            // the reading told its failure; nothing was touched
            MDInput(m).DesbloquearTecladoMouse();
            return false;
        }
    }

    bool resultado = false;
    TMDVenda &venda = MDVenda(m);
    for (const Pendente &p : pendentes) {
        venda.AbrirVenda(p.data, p.controle);
        // Cleared for each sale, so that the handler below does not report the printer error of an
        // earlier one.
        id.iERROECF = 0;
        bool parar = false;
        try {
            ClientDataSet &v = venda.cdsVenda;
            // A sale that did not load goes to the handler, which logs it and lets the loop move
            // on.
            if (!venda.VendaAberta() || v.IsEmpty())
                throw std::runtime_error("venda não carregada");
            const int tipo = int(v.FieldByName(QStringLiteral("VEN_TIPOVENDA")).asInteger());
            // Read before the coupon is started: the service charge further down depends on the
            // situation and gross value the account had at this point.
            const QString situacao = texto(v, "VEN_SITUACAO");
            const Currency bruto = v.FieldByName(QStringLiteral("VEN_VLRBRUTO")).asCurrency();
            const Currency total = v.FieldByName(QStringLiteral("VEN_VLRTOTAL")).asCurrency();
            const Currency desconto = v.FieldByName(QStringLiteral("VEN_VLRDESCTO")).asCurrency();
            // Marks the sale as having a coupon, with its time, before the printer is called. If
            // the coupon later fails to close, the UPDATE below puts VEN_CF back to 'N'.
            venda.AlterarVenda({.CAI_DATA = p.data, .VEN_CONTROLE = p.controle, .VEN_VLRBRUTO = bruto, .VEN_VLRTOTAL = total,
                                .VEN_VLRDESCTO = desconto, .VEN_CF = QStringLiteral("S"), .VEN_HORACF = QTime::currentTime()});
            if (!TMDFiscal::ImprimirCupomFiscal(tipo, false, false, false)) {
                parar = true; // the printer is in trouble: the next run takes up this sale and the rest
            } else {
                ContaFinalizada conta;
                conta.TipoVenda = tipo;
                // The MD-5 line is left out of the footer when the identity holds no value for it.
                if (!id.dDadosPAF_ECF.PAF_MD5RELACAOTXT.isEmpty())
                    conta.MD5 = Untpafecf::ObterMD5RELACAOTXT();
                const ClientDataSet &vm = venda.cdsVendaMesa;
                const ClientDataSet &vc = venda.cdsVendaCartao;
                // Fields of both kinds are copied whatever the type; those of the kind the sale
                // lacks come out empty, and the footer picks its set by TipoVenda.
                conta.MES_CODIGO = texto(vm, "MES_CODIGO");
                conta.VME_CONTROLE = texto(vm, "VME_CONTROLE");
                conta.VME_ECFCONFERENCIA = texto(vm, "VME_ECFCONFERENCIA");
                conta.VME_CERCONFERENCIA = texto(vm, "VME_CERCONFERENCIA");
                conta.VME_COOCONFERENCIA = texto(vm, "VME_COOCONFERENCIA");
                conta.CAR_CODIGO = texto(vc, "CAR_CODIGO");
                conta.VCA_CONTROLE = texto(vc, "VCA_CONTROLE");
                conta.VCA_CONTROLEPAF = texto(vc, "VCA_CONTROLEPAF");
                conta.VCA_ECFCONFERENCIA = texto(vc, "VCA_ECFCONFERENCIA");
                conta.VCA_CERCONFERENCIA = texto(vc, "VCA_CERCONFERENCIA");
                conta.VCA_COOCONFERENCIA = texto(vc, "VCA_COOCONFERENCIA");
                conta.Mensagem1 = MDSettings(m).LerConfiguracao(QStringLiteral("CFG_M1RODCUPFISCAL"));
                conta.Mensagem2 = MDSettings(m).LerConfiguracao(QStringLiteral("CFG_M2RODCUPFISCAL"));
                const QStringList rodape = RodapeContaFinalizada(conta);
                // The printer is checked again between the items and the closing, since it may
                // have stopped answering meanwhile. A refusal ends the run before any payment is
                // sent.
                if (!Untecf::ValidacaoECF(false, true)) {
                    parar = true;
                } else {
                    const Currency servico = Untfuncoes::Arredondar(TaxaServicoContaFinalizada(tipo, situacao, bruto, p.txServMesa), 2);
                    // The cash paid is what the coupon asks: its items and the surcharge (the stored
                    // total of an open account does not hold the service charge yet, and a coupon paid
                    // short is never closed).
                    const tFinalizadores pagamento = pagamentoDinheiro(std::max(total, bruto + servico));
                    // A named empty list, because the call below receives its address: there are
                    // no card answers for a cash payment.
                    const QStringList semTEF;
                    // The service charge goes in as a surcharge ("A") given as an amount ("$"),
                    // not as a percentage, and the one cash payment has to cover it.
                    const Untecf::ResultadoFinalizarCupom cupom = Untecf::FinalizarCupom(
                        {.Modelo = id.iECF,
                         .NumSerie = texto(v, "VEN_NUMSERIE"),
                         .COO = texto(v, "VEN_COO"),
                         .CCF = texto(v, "VEN_CCF"),
                         .DescAcres = QStringLiteral("A"),
                         .TipoDescAcres = QStringLiteral("$"),
                         .Valor = servico.format(QStringLiteral("###,##0.00")),
                         .Finalizadores = {pagamento},
                         .Mensagem = rodape,
                         .Flag = false,
                         .CPF_CNPJ = texto(v, "DOC_DOCUMENTO"),
                         .Nome = texto(v, "VEN_NOMECLI"),
                         .Endereco = texto(v, "VEN_ENDERECOCLI"),
                         .VlrBruto = total,
                         .RespostaTEF = &semTEF,
                         .CallCenter = false,
                         .Bloquear = true});
                    // Overwritten by each sale, so a later refusal replaces an earlier success.
                    resultado = bool(cupom);
                    if (cupom && Untmd::gb_VendCartFisc)
                        (void)Untecf::AtualizarGT(id.iECF, false); // a failure marks the terminal for the next check
                    if (!cupom) {
                        // A coupon the printer did not close is not left beside a finished sale: it is
                        // cancelled, the sale stays open without it for the next run, and this run stops.
                        (void)Untecf::CancelarCupomNaoGravado(); // a refusal keeps the intent for the next start
                        (void)MDDatabase(m).ExecutarSQL(QStringLiteral("UPDATE VENDA SET VEN_CF = 'N' WHERE LOJ_CODIGO = :LOJ AND "
                                                                       "CAI_DATA = :DATA AND VEN_CONTROLE = :VEN"),
                                                        3, TMDDatabase::ibtAuxiliar,
                                                        {{"LOJ", id.iLojaPadrao}, {"DATA", p.data}, {"VEN", p.controle}}); // told there
                        parar = true;
                    } else {
                        // The sale of another terminal or opening is moved to this one.
                        if (int(v.FieldByName(QStringLiteral("PDV_CODIGO")).asInteger()) != id.iPDV_CODIGO
                            || int(v.FieldByName(QStringLiteral("CAI_ABERTURA")).asInteger()) != id.iCAI_ABERTURA) {
                            // Posted before EfetivarVenda, so that the sale is finalised under the
                            // terminal and opening that received its cash. The cash date is not
                            // changed.
                            v.Edit();
                            v.setValue(QStringLiteral("PDV_CODIGO"), id.iPDV_CODIGO);
                            v.setValue(QStringLiteral("CAI_ABERTURA"), id.iCAI_ABERTURA);
                            v.Post();
                        }
                        // Finalised as its own mode loads it: a table or card whose row is missing stays open.
                        const ClientDataSet &modo = tipo == 3 ? vm : vc;
                        if (!modo.Active() || modo.IsEmpty())
                            throw std::runtime_error("mesa ou cartão da venda não carregado");
                        // By now the coupon is closed. A throw here or just above skips
                        // ExcluirControleOperacao, so the operation's journal record is not
                        // removed by this pass.
                        if (!venda.EfetivarVenda(QString()))
                            throw std::runtime_error("venda não efetivada");
                        (void)MDJournal(m).ExcluirControleOperacao(); // a failure is logged there
                    }
                }
            }
        } catch (const std::exception &e) {
            // The stop flag is not set here: one account that fails is logged with its number and
            // date, and the next one is still tried.
            MDLogs(m).GravarLogTXT(QStringLiteral("Finalização de mesa/cartão (venda %1 de %2): %3")
                                       .arg(p.controle)
                                       .arg(p.data.toString(QStringLiteral("dd/MM/yyyy")), QString::fromUtf8(e.what())));
            Untfuncoes::TratarErroECF(id.iERROECF);
        }
        // Runs after success, refusal and exception alike, so each AbrirVenda starts with the
        // previous sale closed.
        venda.FecharVenda();
        if (parar)
            break;
    }
    // Reached also when the run stopped early. The other return, after a failed query, unlocks as
    // well; a new exit must do the same or the terminal could stay locked.
    MDInput(m).DesbloquearTecladoMouse();
    return resultado;
}

} // namespace Caixa
