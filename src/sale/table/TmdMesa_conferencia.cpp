// The conference of a table (what it owes, the check printed, the sale awaiting payment) and its
// reopening. A check printed on the fiscal printer follows the journal: the visit's items are
// stored first, then the intent is journalled, the check printed, the conference stored and the
// journal cleared, so the recovery at start only has the conference's own values to store.
#include "sale/table/TmdMesa.h"
#include "sale/composition/ItemMesaRestaurante.h"
#include "sale/table/ProdutosEspera.h"
#include "sale/table/MensagensMesa.h"
#include "sale/table/QuedaMesa.h"

#include "cash/ECFCaixa.h"
#include "core/GanchoRecurso.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "core/db/TMDDatabase.h"
#include "core/journal/OperacaoJournal.h"
#include "core/journal/TMDJournal.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/TMDSettings.h"
#include "core/settings/Untmd.h"
#include "fiscal/ecf/TMDFiscal.h"
#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/Untfuncoes_contravale.h"
#include "printing/Untfuncoes_cupom_exterior.h"
#include "printing/Untfuncoes_cupom_venda.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/Untfuncoes_venda.h"

#include <QScopeGuard>
#include <optional>

namespace {

// A setting compared exactly as stored.
bool exato(const char *chave, const char *valor)
{
    // The match is case-sensitive and untrimmed, so a stored "s" or "S " does not count as "S".
    // Settings tested here can therefore answer differently from those tested through ativa, which
    // leaves the reading to ConfiguracaoAtiva.
    return MDSettings->LerConfiguracao(QString::fromLatin1(chave)) == QLatin1String(valor);
}

bool ativa(const char *chave)
{
    return MDSettings->ConfiguracaoAtiva(QString::fromLatin1(chave));
}

// Gate for the couvert, parking, discount and bill-split dialogs. In another mode FechatoParcial
// skips them and goes on with its defaults. The service charge questions do not consult it.
bool modoComDialogo(const QString &ModoVenda)
{
    return ModoVenda == QLatin1String("D") || ModoVenda == QLatin1String("TS") || ModoVenda == QLatin1String("T");
}

QString hora(const QTime &t)
{
    return t.toString(QStringLiteral("HH:mm:ss"));
}

} // namespace

// Puts the conference on the table's row in the dataset; storing it is a separate step, done by
// guardarVisita. The time comes from the caller because the journal must carry the same one. The
// number of clients is taken from iVME_QTDECLI and not from c.Pessoas, since the latter is 0 when
// the bill is not split.
void TmdMesa::escreverConferencia(const Conferencia &c, const QTime &horaConferencia)
{
    ClientDataSet &vm = MDVenda->cdsVendaMesa;
    vm.Edit();
    vm.setValue(QStringLiteral("VME_HRCONFERE"), horaConferencia);
    vm.setValue(QStringLiteral("VME_VLRTXSERV"), c.Servico);
    vm.setValue(QStringLiteral("VME_QTDCOUVERT"), c.QtdCouvert);
    vm.setValue(QStringLiteral("VME_TOTCOUVERT"), c.TotCouvert);
    vm.setValue(QStringLiteral("VME_QTDVEIC"), c.QtdVeiculos);
    vm.setValue(QStringLiteral("VME_TOTESTACIONA"), c.TotEstaciona);
    vm.setValue(QStringLiteral("VME_QTDECLI"), iVME_QTDECLI);
    vm.setValue(QStringLiteral("VME_AREA"), sMESA_AREA);
    vm.Post();
}

// Takes the table back to its state before the conference: time, additions and their quantities
// are emptied, the sale returns to situation "A" and its total to the plain gross. The number of
// clients and the area stay. It works for a refused print as well as for a reopening, and does not
// store the visit itself, so a caller that needs the change kept must follow it with
// guardarVisita.
void TmdMesa::desfazerConferencia(bool semGarcom)
{
    ClientDataSet &vm = MDVenda->cdsVendaMesa;
    vm.Edit();
    vm.Clear(QStringLiteral("VME_HRCONFERE"));
    for (const char *campo : {"VME_VLRTXSERV", "VME_TOTCOUVERT", "VME_TOTESTACIONA"})
        vm.setValue(QString::fromLatin1(campo), Currency());
    vm.setValue(QStringLiteral("VME_QTDCOUVERT"), 0);
    vm.setValue(QStringLiteral("VME_QTDVEIC"), 0);
    // The conference's waiter is cleared for a reopening only; the undo after a refused print
    // leaves the one already chosen on the row.
    if (semGarcom)
        vm.Clear(QStringLiteral("GAR_CODIGOCONFERENCIA"));
    vm.Post();
    sVEN_SITUACAO = QStringLiteral("A");
    vVEN_VLRDESCTO = Currency();
    MDVenda->AlterarSituacaoVenda(dDataVenda, iVEN_CONTROLE, sVEN_SITUACAO, 0);
    MDVenda->AlterarVenda({.CAI_DATA = dDataVenda, .VEN_CONTROLE = iVEN_CONTROLE, .VEN_VLRBRUTO = vTotBruto,
                           .VEN_VLRTOTAL = vTotBruto, .VEN_CF = QStringLiteral(" ")});
}

// Gathers the amounts first, by settings and dialogs, then writes them, prints, and stores last. A
// false return means the conference did not complete, and the point where it stopped decides what
// remains: before escreverConferencia the table's row has none of its values, later they may be
// there. pb_TrabIndiPgto allows the questions on clients and split, pb_AlteSituVend lets the
// sale's situation change, and pb_ConfTranAposFech makes this method store the visit; without it
// the final storing is left to the caller.
bool TmdMesa::FechatoParcial(const QString &ModoVenda, bool &bSair, bool pb_TrabIndiPgto, bool pb_AlteSituVend,
                             bool pb_ConfTranAposFech, QStringList *Cupom)
{
    // Held products go to production with the conference, or the operator stays on the table.
    if (!ProdutosEspera::LiberarParaFechamento()) {
        // bSair is set on this exit alone, so the caller can tell a refusal over held products
        // from the other false returns.
        bSair = true;
        return false;
    }
    MDVenda->VO.Limpar();

    Conferencia c;
    MDVenda->RecalcularTotalVenda(vTotBruto);
    c.Bruto = vTotBruto;
    // The automatic discount needs both settings. The discount step further down tests the same
    // pair before adding it, so an amount calculated here is not lost or added twice.
    const bool regras = ativa("CFG_TRABREGRADESCONTO") && exato("CFG_MESDESCTO", "S");
    if (regras)
        c.DescontoAutomatico = MDVenda->CalculaDescontoSempre(0, true, true, dDataVenda, iVEN_CONTROLE);

    Telas &telas = Telas::instancia();
    if (pb_TrabIndiPgto) {
        if (sCFG_MESAQTDECLI == QLatin1String("S") && sCFG_MESAQTDECLIMOMENTO == QLatin1String("F"))
            AlterarQtdeCliente(ModoVenda);
    } else {
        // Without individual payment the table counts as one client, which is also the quantity
        // the couvert starts from.
        iVME_QTDECLI = 1;
    }

    if (c.Bruto > Currency() && exato("CFG_TXSERV", "S")) {
        // The service charge is taken on the gross less the automatic discount. A discount typed
        // by the operator comes later and does not lower it. With 200.00 gross and 20.00 of
        // automatic discount the base is 180.00, so 10 % gives 18.00.
        const Currency base = c.Bruto - c.DescontoAutomatico;
        const QString percentual = MDSettings->LerConfiguracao(QStringLiteral("CFG_MESTAXASERVICO")).trimmed();
        const Currency calculada = Untfuncoes::ArredondarPercentual({Currency::fromString(percentual), base}, 2);
        // Three ways to settle the charge: applied without asking, confirmed at the fixed
        // percentage, or entered on a screen that receives the base. When the operator declines
        // the confirmation, c.Servico keeps its initial value.
        if (!exato("CFG_TXSERVPERG", "S"))
            c.Servico = calculada;
        else if (!exato("CFG_MESALTERARTXSERV", "S")) {
            if (Untfuncoes::Confirmar(QStringLiteral("Confirma Taxa de Serviço ") + percentual + QStringLiteral(" %?")))
                c.Servico = calculada;
        } else {
            Currency taxa;
            if (chamarOuAvisar(telas.TaxaServMesa, {true, QStringLiteral("A taxa de serviço")}, ModoVenda, int(tvMesa), base,
                               taxa))
                c.Servico = taxa;
        }
    }
    const Currency couvert = MDSettings->LerConfiguracaoCurrency(QStringLiteral("CFG_VLRCOUVERT"));
    if (couvert > Currency()) {
        // The number of clients is the starting quantity; the dialog can replace both quantity and
        // total. A refused or unavailable dialog zeroes the two together, so no quantity is left
        // without its amount.
        c.QtdCouvert = iVME_QTDECLI;
        if (modoComDialogo(ModoVenda)
            && !chamarOuAvisar(telas.VlrAdicional, {true, QStringLiteral("O couvert")}, ModoVenda, QLatin1Char('C'), couvert,
                               c.QtdCouvert, c.TotCouvert)
                    .value_or(false))
            c.QtdCouvert = 0, c.TotCouvert = Currency();
    }
    const Currency estaciona = MDSettings->LerConfiguracaoCurrency(QStringLiteral("CFG_VLRESTACIONA"));
    if (estaciona > Currency() && modoComDialogo(ModoVenda)
        && !chamarOuAvisar(telas.VlrAdicional, {true, QStringLiteral("O estacionamento")}, ModoVenda, QLatin1Char('E'),
                           estaciona, c.QtdVeiculos, c.TotEstaciona)
                .value_or(false))
        c.QtdVeiculos = 0, c.TotEstaciona = Currency();
    // The discount: typed at the conference when the store asks for it, plus the rules' own.
    vVEN_VLRDESCTO = Currency();
    if (c.Bruto > Currency() && exato("CFG_MESDESCTO", "S")) {
        const Currency total = c.Bruto + c.Servico + c.TotCouvert + c.TotEstaciona;
        const bool regrasLoja = ativa("CFG_TRABREGRADESCONTO");
        // The amount handed to the discount screen as its reference. With the store's rules it is
        // what they calculate; otherwise "G" selects the total with additions, and another value
        // the gross alone. For 100.00 gross, 10.00 service and 5.00 couvert, that is 115.00
        // against 100.00.
        const Currency referencia = regrasLoja ? MDVenda->CalculaDescontoConformeSolicitacao(0)
                                    : exato("CFG_MESVLRDESFECHATOPARCIAL", "G") ? total
                                                                                : c.Bruto;
        if (exato("CFG_MESDESCTOFECHATOPARCIAL", "S") && modoComDialogo(ModoVenda)) {
            Currency desconto;
            if (chamarOuAvisar(telas.Desconto, {true, QStringLiteral("O desconto da mesa")}, ModoVenda, referencia, total,
                               desconto)
                    .value_or(false))
                vVEN_VLRDESCTO = desconto;
        }
        // Added to what was typed, not put in its place: 5.00 typed and 3.00 from the rules make
        // 8.00.
        if (regrasLoja)
            vVEN_VLRDESCTO += c.DescontoAutomatico;
    }
    // Must be set before the split below, which works on c.APagar() and so needs the conference's
    // amounts settled.
    c.Desconto = vVEN_VLRDESCTO;

    // The bill split.
    c.Pessoas = iVME_QTDECLI;
    bool gravarPessoas = false;
    if (c.Bruto > Currency()) {
        // A restaurant printer's check is the table's whole: the bill is never split there.
        if (!exato("CFG_PAGTOIND", "S") || (bSistemaECF && Untecf::EcfRestaurante(MDIdentity->iECF))) {
            // Zero means no split. gravarPessoas stays false here, so iVME_QTDECLI keeps the real
            // number of clients: a table of 4 has c.Pessoas 0 and still 4 clients on its row.
            c.Pessoas = 0;
        } else if (pb_TrabIndiPgto) {
            if (modoComDialogo(ModoVenda)) {
                // The screen gets local copies, and they reach the conference only when it is
                // accepted, so values from an abandoned screen are not used.
                int pessoas = iVME_QTDECLI;
                Currency parte;
                if (chamarOuAvisar(telas.PagtoInd, {true, QStringLiteral("O pagamento individual")}, ModoVenda, c.APagar(),
                                   vCredito, pessoas, parte)
                        .value_or(false))
                    c.Pessoas = pessoas, c.ValorIndividual = parte;
                else
                    c.Pessoas = 0;
            }
            gravarPessoas = true;
        } else {
            c.Pessoas = 1;
            // One payer owes the whole amount less the credit already paid in: 120.00 to pay with
            // 50.00 of credit leaves 70.00.
            c.ValorIndividual = c.APagar() - vCredito;
            gravarPessoas = true;
        }
    }
    // The split's count becomes the table's number of clients before the row and the journal are
    // written, as both read iVME_QTDECLI.
    if (gravarPessoas)
        iVME_QTDECLI = c.Pessoas;
    m_conferencia = c;

    // A restaurant printer prints the table's check itself, from the items it holds, with the
    // additions as its surcharge; refused, nothing of the conference is written.
    const bool restaurante = ItemMesaRestaurante::Ativo(bSistemaECF);
    if (restaurante) {
        QString mesa = QString::number(iMES_CODIGO);
        // The area follows the number, as in "12 B". Trimming removes the trailing space when the
        // area is empty, leaving "12".
        if (ativa("CFG_MESAREA"))
            mesa = (mesa + QLatin1Char(' ') + sMESA_AREA).trimmed();
        // The printer adds up the items it holds, so it is sent the additions alone: 18.00
        // service, 10.00 couvert and 5.00 parking go as 33.00. The discount is not part of this
        // figure.
        const Currency adicionais = c.Servico + c.TotCouvert + c.TotEstaciona;
        if (!Untecf::ImprimirConferenciaMesaFiscal(MDIdentity->iECF, mesa, adicionais.format(QStringLiteral("##########0.00")),
                                                   TextoConferenciaFiscal(MDIdentity->iECF, c)))
            return false;
    }
    // A restaurant printer has already printed its check above, so it is excluded here and the
    // table does not get a second one.
    const bool fiscal = !restaurante && Untmd::gb_VendMesaConfFisc && (bSistemaECF || MDIdentity->bPDV_TERMINALGARCOM);
    // A fiscal check is journalled: the visit's items are stored before it, so the journal needs
    // to carry only the conference's own values.
    if (fiscal && pb_ConfTranAposFech) {
        AtualizarValorMesa();
        // A non-zero answer is a failed store. Leaving at this point is what keeps a check from
        // being printed for items the database does not have.
        if (MDVenda->AplicarVenda() != 0) {
            Untfuncoes::Mensagem(kAtencao, MensagensMesa::kErroConfirmacao);
            return false;
        }
        // The commit comes before the journal is opened: after a crash, recovery can then rely on
        // the items being stored.
        MDDatabase->ConfirmarTransacaoPermanecerAberta(TMDDatabase::ibtPrincipal);
        m_novaSemItens = false;
    }

    const QTime horaConferencia = QTime(QTime::currentTime().hour(), QTime::currentTime().minute(), QTime::currentTime().second());
    // The row is filled before printing, and the same time is later passed to the journal, so the
    // recovery stores the value the row would have had.
    escreverConferencia(c, horaConferencia);
    if (pb_AlteSituVend) {
        // "P" while something remains to pay, "F" when the amount is zero or less. It is settled
        // before the print because conferenciaFiscal copies sVEN_SITUACAO into the journal.
        sVEN_SITUACAO = c.APagar() > Currency() ? QStringLiteral("P") : QStringLiteral("F");
        MDVenda->AlterarSituacaoVenda(dDataVenda, iVEN_CONTROLE, sVEN_SITUACAO, 0);
    }
    MDVenda->AlterarVenda({.CAI_DATA = dDataVenda, .VEN_CONTROLE = iVEN_CONTROLE, .VEN_VLRBRUTO = c.Bruto,
                           .VEN_VLRTOTAL = c.APagar(), .VEN_VLRDESCTO = c.Desconto, .VEN_CF = QStringLiteral(" ")});
    if (gravarPessoas)
        AlterarQtdeCliTabela(iVME_QTDECLI);

    // Only a credit strictly above the amount is refused: 100.00 of credit against 80.00 stops
    // here, 80.00 against 80.00 goes on.
    if (c.APagar() < vCredito) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não é possível finalizar a venda, pois o crédito lançado é superior ao "
                                                      "total da venda.\r Lance o consumo restante ou estorne o crédito."));
        return false;
    }

    if (ativa("CFG_MESGARCONFERENCIA")) {
        int garcom = 0;
        QString nome;
        bool escolhido = false;
        // A waiter terminal takes its own logged user without asking, provided the code is above
        // zero. The other two modes ask.
        if (ModoVenda == QLatin1String("T")) {
            garcom = MDIdentity->iFUN_CODIGO;
            escolhido = garcom > 0;
        } else if (ModoVenda == QLatin1String("D") || ModoVenda == QLatin1String("TS")) {
            escolhido = chamarOuAvisar(telas.SelecionarGarcom, {true, QStringLiteral("A seleção de garçom")}, ModoVenda, garcom,
                                       nome)
                            .value_or(false);
        }
        if (escolhido) {
            ClientDataSet &vm = MDVenda->cdsVendaMesa;
            // The waiter must be on the row before the fiscal print, since conferenciaFiscal reads
            // GAR_CODIGOCONFERENCIA from there for the journal.
            vm.Edit();
            vm.setValue(QStringLiteral("GAR_CODIGOCONFERENCIA"), garcom);
            vm.Post();
        }
    }

    // Declared outside the fiscal block because it must outlive the print: conferenciaFiscal fills
    // it, and it is concluded only after the visit is stored. It stays empty for a check that is
    // not fiscal.
    std::optional<OperacaoJournal> journal;
    if (fiscal) {
        // The wait box stays up while the printer works, and goes whatever the outcome.
        const QString aguarde = QStringLiteral("Aguarde, processando...");
        Untfuncoes::Mensagem(kAtencao, aguarde, false, false);
        // The guard runs on each return below and holds the text by reference, so aguarde has to
        // be declared before it.
        const auto fecharAguarde = qScopeGuard([&aguarde] { Untfuncoes::Mensagem(kAtencao, aguarde, false, false, false); });
        if (MDIdentity->bPDV_TERMINALGARCOM) {
            // A waiter terminal checks its printer first; refused, the values stay on the table as
            // with a credit above the amount (the validation told why).
            QString serie, data;
            if (!Untecf::ValidarECF(MDIdentity->iECF, serie, data, true, true, true, false))
                return false;
        }
        // False covers unreadable counters, a journal that could not be written and a print not
        // confirmed. In each case the values already on the row are taken back.
        if (!conferenciaFiscal(c, horaConferencia, journal)) {
            desfazerConferencia();
            return false;
        }
    } else if (!restaurante
               && (MDConfigFiscal->gb_SISTHMLG || !ativa("CFG_MESPERGIMPCONFERENCIA")
                   || Untfuncoes::Confirmar(QStringLiteral("Imprimir Conferência de Mesa?")))) {
        // The store's layout for non-fiscal receipts abroad prints the check as its own invoice.
        if (MDConfigFiscal->gs_TipoCupoNaoFisc == QLatin1String("A"))
            Untfuncoes::ImprimirCupomAngola(false, true, false);
        else
            Untfuncoes::ImprimirCupom(c.Pessoas, false, false, false);
    }

    // In the fiscal software's homologation a table of nothing still leaves its trace on the
    // printer: the sale opened as a coupon (journalled by the coupon's own opening), the coupon
    // cancelled, and the sale cancelled; either refused, the conference is undone.
    if (MDConfigFiscal->gb_SISTHMLG && Untfuncoes::Arredondar(c.Bruto, 2) == Currency()) {
        // The cancellation is attempted only when the opening succeeded, so a refused opening
        // never sends the printer a cancellation.
        if (!TMDFiscal::ImprimirCupomFiscal(tvMesa, false, true, false)
            || !Untecf::CancelarCupom(MDIdentity->iECF, true, QString::number(iMES_CODIGO), true, true)) {
            desfazerConferencia();
            return false;
        }
        MDVenda->CancelarVenda(iVEN_CONTROLE, QString(), QStringLiteral("D"), false, 0);
        sVEN_SITUACAO = QStringLiteral("C");
    }

    // Production of the conferred items, asked for when one of them is routed to a display.
    bool roteado = false;
    // One routed item is enough: once roteado is true the remaining rows are passed over without
    // reading the field. The scan leaves the dataset past its last item.
    ClientDataSet &itens = MDVenda->cdsVendaItem;
    for (itens.First(); !itens.Eof(); itens.Next())
        roteado = roteado || itens.FieldByName(QStringLiteral("VIT_TRP")).asInteger() > 0;
    (void)chamarOuAvisar(Ganchos::instancia().ProducaoConferencia, {roteado, QStringLiteral("O envio dos itens à produção")},
                         !ativa("CFG_MESTRPPORLANCTO"));

    if (pb_ConfTranAposFech) {
        if (!guardarVisita(MensagensMesa::kErroConfirmacao))
            return false; // the journal stays: the recovery finds the check printed and stores it
        PontoQueda::Marcar("mesa.conferencia.gravada");
        // Only the fiscal path has a journal to conclude. Concluding it before the store would
        // leave a printed check with nothing for the recovery to work from if the program stopped
        // in between.
        if (journal)
            journal->concluir();
        // The keyboard screen's receipt ends with the conference: additions, credit and split.
        if (Cupom && ModoVenda == QLatin1String("D"))
            Untfuncoes::TXTConferenciaMesa(*Cupom, {.Bruto = c.Bruto,
                                                    .Servico = c.Servico,
                                                    .TotCouvert = c.TotCouvert,
                                                    .TotEstaciona = c.TotEstaciona,
                                                    .Credito = vCredito,
                                                    .QtdCouvert = c.QtdCouvert,
                                                    .QtdVeic = c.QtdVeiculos,
                                                    .CFG_PAGTOIND = MDSettings->LerConfiguracao(QStringLiteral("CFG_PAGTOIND")),
                                                    .Pessoas = c.Pessoas});
    }
    return true;
}

// Journals the intent, prints, and puts the printed document's numbers on the table's row. On
// true, j holds the open journal and the caller must conclude it after storing. On false, j is
// empty, though the record itself may remain for the recovery.
bool TmdMesa::conferenciaFiscal(const Conferencia &c, const QTime &horaConferencia, std::optional<OperacaoJournal> &j)
{
    ECFCaixa &ecf = ECFCaixa::atual();
    RecuperacaoJournal::Contadores antes;
    // The counters have to be read before printing: they are the reference that later shows
    // whether a document came out. Without them the check is not printed.
    if (!ecf.Contadores(antes)) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não foi possível ler os contadores da impressora fiscal."));
        return false;
    }
    // A record still present from an earlier operation is archived and its place logged, so that
    // the new one does not destroy it.
    if (MDJournal->ExisteControleOperacao()) {
        const QString guardado = MDJournal->ArquivarControleOperacao();
        MDLogs->GravarLogPDVTXT(QStringLiteral("MESA"), QStringLiteral("Controle de Operação anterior guardado em: ") + guardado);
    }
    j.emplace(ModuloAtual(), EtapaConferenciaMesa, MDIdentity->iLojaPadrao, dDataVenda);
    j->definir(QStringLiteral("VEN_CONTROLE"), QString::number(iVEN_CONTROLE));
    j->definir(QStringLiteral("MES_CODIGO"), QString::number(iMES_CODIGO));
    j->definir(QStringLiteral("HORA"), hora(horaConferencia));
    // The situation is the one FechatoParcial has just settled, or the sale's earlier one when it
    // was told not to change it.
    j->definir(QStringLiteral("SITUACAO"), sVEN_SITUACAO);
    j->definir(QStringLiteral("BRUTO"), c.Bruto.toString());
    j->definir(QStringLiteral("TOTAL"), c.APagar().toString());
    j->definir(QStringLiteral("DESCONTO"), c.Desconto.toString());
    j->definir(QStringLiteral("SERVICO"), c.Servico.toString());
    j->definir(QStringLiteral("QTDCOUVERT"), QString::number(c.QtdCouvert));
    j->definir(QStringLiteral("TOTCOUVERT"), c.TotCouvert.toString());
    j->definir(QStringLiteral("QTDVEIC"), QString::number(c.QtdVeiculos));
    j->definir(QStringLiteral("TOTESTACIONA"), c.TotEstaciona.toString());
    // The table's number of clients, the same value escreverConferencia wrote, and not the split's
    // count, which can be 0.
    j->definir(QStringLiteral("QTDECLI"), QString::number(iVME_QTDECLI));
    const ClientDataSet &vm = MDVenda->cdsVendaMesa;
    j->definir(QStringLiteral("GARCOM"), vm.FieldByName(QStringLiteral("GAR_CODIGOCONFERENCIA")).asString());
    j->documentos(antes, {QStringLiteral("ConferenciaMesa")});
    j->registro(QStringLiteral("ConferenciaMesa"), QStringLiteral("CM"));
    // The record must be written before the printer is driven. If that fails, resetting j tells
    // the caller there is no journal to conclude.
    if (!j->registrar()) {
        j.reset();
        return false; // told by the journal; the printer was not driven
    }
    PontoQueda::Marcar("mesa.conferencia.intencao");
    QString coo, cer, numeroEcf;
    // A false answer does not prove that nothing was printed, as the printer may have failed after
    // issuing the document; that is why the coupon number is checked next.
    if (!Untfuncoes::ImprimirCupomFiscal(c.Pessoas, coo, cer, numeroEcf, QStringLiteral("CONFERENCIA"), false,
                                         QStringLiteral("CM"))) {
        // Nothing printed (the COO did not move): the intent goes; otherwise the recovery decides.
        QString agora;
        RecuperacaoJournal::Situacao s;
        // The intent is dropped only when the number could be read, the comparison worked and it
        // found no printed document. If one of the three fails the record stays, since dropping it
        // could lose a check that did print.
        if (ecf.NumeroCupom(agora) && RecuperacaoJournal::Comparar(j->dados(), agora, s) && s.impressos.isEmpty())
            j->concluir();
        else
            MDLogs->GravarLogPDVTXT(QStringLiteral("MESA"), QStringLiteral("conferência da mesa %1 não confirmada pela "
                                                                            "impressora fiscal; o Controle de Operação fica "
                                                                            "para a recuperação")
                                                                 .arg(iMES_CODIGO));
        // Empties the caller's object in both cases; it is concluir that clears the record, so the
        // one kept above remains for the recovery.
        j.reset();
        return false;
    }
    PontoQueda::Marcar("mesa.conferencia.impressa");
    ClientDataSet &linha = MDVenda->cdsVendaMesa;
    linha.Edit();
    // These numbers reach the row only after a confirmed print, and the database when the caller
    // stores the visit.
    linha.setValue(QStringLiteral("VME_COOCONFERENCIA"), coo.trimmed());
    linha.setValue(QStringLiteral("VME_CERCONFERENCIA"), cer.trimmed());
    linha.setValue(QStringLiteral("VME_ECFCONFERENCIA"), numeroEcf.trimmed());
    linha.Post();
    return true;
}

// Reopens a conferred table: the conference is undone along with its waiter, then the visit is
// stored. The result is that of the store, so false means the reopening was not saved.
bool TmdMesa::CancelarFechatoParcial(const QString &ModoVenda)
{
    Q_UNUSED(ModoVenda);
    desfazerConferencia(true);
    return guardarVisita(MensagensMesa::kErroConfirmacao);
}

QString TmdMesa::TextoConferenciaFiscal(int Modelo, const Conferencia &c)
{
    const Currency adicionais = c.Servico + c.TotCouvert + c.TotEstaciona;
    if (Modelo != 5 || adicionais <= Currency())
        return {};
    const auto valor = [](Currency v) {
        return MDIdentity->sMOE_SIMBOLO + QLatin1Char(' ') + v.format(QStringLiteral("###,###,##0.00"));
    };
    QString texto = QStringLiteral("ACRESCIMO:  ") + valor(adicionais) + QStringLiteral("  TOT.PAGAR:  ") + valor(c.Bruto + adicionais)
                    + QStringLiteral("  .");
    // The discount gets a second line of its own, left out when it is zero.
    if (c.Desconto > Currency())
        texto += QLatin1Char('\n') + QStringLiteral("DESCONTO.:  ") + valor(c.Desconto) + QStringLiteral("  .");
    return texto;
}
