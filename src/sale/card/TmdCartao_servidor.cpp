// The closing of a card on a card terminal that works with a cash server: the terminal's copy of
// the sale closed with the terminal's payment method (its fiscal coupon or its receipt), the sale
// handed to the cash server, and the kitchen's part of the items.
#include "sale/card/CupomTerminalCartao.h"
#include "sale/card/MensagensCartao.h"
#include "sale/card/RegrasCartao.h"
#include "sale/card/ServidorCaixa.h"
#include "sale/card/TmdCartao.h"
#include "sale/card/TransferenciaCartao.h"

#include "cash/TMDCaixa.h"
#include "core/GanchoRecurso.h"
#include "core/Untfuncoes_number.h"
#include "core/Untfuncoes_text.h"
#include "core/db/TransacaoEscopo.h"
#include "core/settings/TMDConfigFiscal.h"
#include "fiscal/ecf/TMDFiscal.h"
#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/Untpafecf_registros.h"
#include "sale/finalize/GanchosFechamento.h"
#include "sale/model/Untfuncoes_venda.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TMDDatabase.h"
#include "core/input/TMDInput.h"
#include "core/journal/OperacaoJournal.h"
#include "core/journal/TMDJournal.h"
#include "core/settings/TMDSettings.h"
#include "core/settings/Untmd.h"
#include "core/startup/TMDConexao.h"
#include "printing/Untfuncoes_cupom_exterior.h"
#include "printing/Untfuncoes_cupom_venda.h"
#include "sale/model/TMDVenda.h"

#include <QTimer>

namespace {

const QString kPerguntaConectar = QStringLiteral("Não foi possivel conectar ao CAIXA. Tentar Novamente ?");

// The success note, shown for a second without a button.
void avisoBreve(const QString &texto)
{
    Untfuncoes::Mensagem(kAtencao, texto, false, false);
    QTimer::singleShot(1000, [texto] { Untfuncoes::Mensagem(kAtencao, texto, false, false, false); });
}

} // namespace

bool TmdCartao::TransferirVendaServidorCaixa(int PDV_CODIGOsrvCx, int CAI_ABERTURAsrvCx)
{
    const TransferenciaCartao::Origem o{int(MDVenda->cdsVenda.FieldByName(QStringLiteral("LOJ_CODIGO")).asInteger()), dDataVenda,
                                        iVEN_CONTROLE};
    return TransferenciaCartao::TransferirVendaServidorCaixa(o, PDV_CODIGOsrvCx, CAI_ABERTURAsrvCx)
           != TransferenciaCartao::Resultado::Falhou;
}

QStringList TmdCartao::rodapeCupomCartao(bool terminal)
{
    const TMDIdentity &id = *MDIdentity;
    CupomTerminalCartao::Rodape r;
    r.Colunas = Untecf::QuantidadeColunas(id.iECF);
    if (!id.dDadosPAF_ECF.PAF_MD5RELACAOTXT.isEmpty())
        r.MD5 = Untpafecf::ObterMD5RELACAOTXT();
    const ClientDataSet &vc = MDVenda->cdsVendaCartao;
    if (vc.Active() && !vc.IsEmpty()) {
        r.COOConferencia = vc.FieldByName(QStringLiteral("VCA_COOCONFERENCIA")).asString();
        r.CERConferencia = vc.FieldByName(QStringLiteral("VCA_CERCONFERENCIA")).asString();
    }
    r.LinhaCartao = terminal;
    if (terminal) {
        const ClientDataSet &it = MDVenda->cdsVendaItem;
        const int site = it.Active() && !it.IsEmpty() ? int(it.FieldByName(QStringLiteral("VIT_TIPOVENDASITE")).asInteger()) : 0;
        r.TipoVenda = Untfuncoes::TiraAcento(Untfuncoes::ObterNomeTipoVendaSite(site, tvCartao, 0));
        r.CAR_CODIGO = rCAR_CODIGO;
        r.VCA_CONTROLE = iVCA_CONTROLE;
    }
    r.CLI_CARTAO = iCLI_CODIGO;
    r.Mensagem1 = MDSettings->LerConfiguracao(QStringLiteral("CFG_M1RODCUPFISCAL"));
    r.Mensagem2 = MDSettings->LerConfiguracao(QStringLiteral("CFG_M2RODCUPFISCAL"));
    return CupomTerminalCartao::MontarRodape(r);
}

bool TmdCartao::marcarVendaFiscal(int loja, const QDate &data, int controle, const QString &cf)
{
    TransacaoEscopo tr(*MDDatabase, TMDDatabase::ibtAuxiliar);
    if (MDDatabase->ExecutarSQL(QStringLiteral("UPDATE VENDA SET VEN_CF = :CF WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN"),
                                3, tr.componente(), {{"CF", cf}, {"LOJ", loja}, {"DATA", data}, {"VEN", controle}})
        != TMDDatabase::rsOk)
        return false; // told there
    tr.confirmar();
    // The sale in memory as stored: the coupon's item steps journal its mark.
    ClientDataSet &v = MDVenda->cdsVenda;
    if (v.Active() && !v.IsEmpty() && v.FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger() == controle
        && v.FieldByName(QStringLiteral("CAI_DATA")).asDate() == data) {
        v.Edit();
        v.setValue(QStringLiteral("VEN_CF"), cf);
        v.Post();
        v.MergeChangeLog();
    }
    return true;
}

bool TmdCartao::cupomFiscalTerminal(const tFinalizadores &pagamento)
{
    const int ecf = MDIdentity->iECF;
    const int loja = MDIdentity->iLojaPadrao;
    const QDate data = dDataVenda;
    const int controle = iVEN_CONTROLE;
    // The printer checked before the coupon opens: with a coupon open it takes no reading.
    if (!Untecf::ValidacaoECF(false, true))
        return false;
    // Intent first, on the card row (it outlives the item steps' journal entries) and in the
    // journal; without both the printer is not driven.
    if (!CupomTerminalCartao::Marcar(loja, data, controle, QStringLiteral("P")))
        return false;
    // A card whose coupon opened at its first item has its items on the coupon already.
    const bool itensNoCupom = bSistemaECF && sVEN_CF == QLatin1String("S") && !RegrasCartao::exata("CFG_CARFECHIMEDIATO", "S");
    // A coupon opened now marks the sale fiscal only after the coupon's mark: a fall before it
    // leaves the card stored as it was, without a coupon; after it, the start clears both.
    if (!itensNoCupom && !marcarVendaFiscal(loja, data, controle, QStringLiteral("S"))) {
        (void)CupomTerminalCartao::Marcar(loja, data, controle, {}); // nothing reached the printer
        return false;
    }
    auto journal = [&](const QMap<QString, QString> &valores) {
        OperacaoJournal j(*MDJournal, EtapaCupomTerminalCartao, loja, data);
        j.definir(QStringLiteral("VEN_CONTROLE"), QString::number(controle));
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            j.definir(it.key(), it.value());
        return j.registrar();
    };
    if (!journal({})) {
        (void)CupomTerminalCartao::Marcar(loja, data, controle, {}); // nothing reached the printer
        return false;
    }
    PontoQueda::Marcar("cartao.terminal.cupom.intencao");
    auto desfazer = [&] {
        // Nothing closed: the card stays open with no coupon (or with the one its launches
        // opened), as before the closing.
        if (!itensNoCupom && Untecf::CupomFiscalAberto(ecf))
            (void)Untecf::CancelarCupom(ecf, true, QStringLiteral("0"), false, true);
        if (!itensNoCupom)
            (void)marcarVendaFiscal(loja, data, controle, QStringLiteral("N")); // told there
        if (CupomTerminalCartao::Marcar(loja, data, controle, {}))
            (void)MDJournal->ExcluirControleOperacao(); // a failure is logged there
        MDInput->DesbloquearTecladoMouse();
        return false;
    };
    if (!itensNoCupom && !TMDFiscal::ImprimirCupomFiscal(tvCartao, false, true, false))
        return desfazer();
    PontoQueda::Marcar("cartao.terminal.cupom.itens");
    const QStringList rodape = rodapeCupomCartao(true);
    const ClientDataSet &v = MDVenda->cdsVenda;
    auto texto = [&v](const char *c) { return v.FieldByName(QString::fromLatin1(c)).asString(); };
    // The closing's intent with the payment the printer is about to take.
    QMap<QString, QString> fechando = Untpafecf::PagamentosJournal(texto("VEN_NUMSERIE"), texto("VEN_COO"), texto("VEN_CCF"), {pagamento});
    fechando.insert(QStringLiteral("FECHANDO"), QStringLiteral("S"));
    fechando.insert(QStringLiteral("FIN_CODIGO"), QString::number(pagamento.Codigo));
    fechando.insert(QStringLiteral("VFI_VALOR"), pagamento.Valor.toString());
    if (!journal(fechando))
        return desfazer();
    PontoQueda::Marcar("cartao.terminal.cupom.fechando");
    MDInput->BloquearTecladoMouse();
    const Untecf::ResultadoFinalizarCupom cupom =
        Untecf::FinalizarCupom({.Modelo = ecf,
                                .NumSerie = texto("VEN_NUMSERIE"),
                                .COO = texto("VEN_COO"),
                                .CCF = texto("VEN_CCF"),
                                .DescAcres = QStringLiteral("D"),
                                .TipoDescAcres = QStringLiteral("$"),
                                .Valor = Untfuncoes::Arredondar(vVEN_VLRDESCTO, 2).format(QStringLiteral("###,##0.00")),
                                .Finalizadores = {pagamento},
                                .Mensagem = rodape,
                                .CPF_CNPJ = texto("DOC_DOCUMENTO"),
                                .Nome = texto("VEN_NOMECLI"),
                                .Endereco = texto("VEN_ENDERECOCLI"),
                                .VlrBruto = vVEN_VLRTOTAL});
    if (!cupom) {
        // The journal says the closing is being undone, so that a crash now is not read as a closed coupon.
        if (journal({}))
            PontoQueda::Marcar("cartao.terminal.cupom.desfazendo");
        return desfazer();
    }
    PontoQueda::Marcar("cartao.terminal.cupom.fechado");
    return true;
}

bool TmdCartao::cancelarCupomTerminal()
{
    const int ecf = MDIdentity->iECF;
    QString coo;
    if (!Untecf::NumeroCupom(ecf, coo) || coo.trimmed().toInt() <= 0) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não foi possível capturar o COO do último cupom. Portanto, não será permitido o "
                                                      "cancelamento. Tente novamente."));
        return false;
    }
    if (!MDJournal->GravarControlepOperacaoCancelamento(5, QStringLiteral("S"), MDIdentity->iLojaPadrao, dDataVenda, iVEN_CONTROLE, tvCartao,
                                                        QString(), coo))
        return false;
    if (!Untecf::CancelarCupom(ecf, true, QStringLiteral("0"), false, true)) {
        (void)MDJournal->ExcluirControleOperacao();
        return false;
    }
    return true;
}

void TmdCartao::cancelarVendaTerminal()
{
    // A coupon this closing printed goes with the sale: it is the printer's last one, cancelled
    // under the cancellation's journal, whose recovery finishes the sale's cancellation.
    if (CupomTerminalCartao::Estado(MDIdentity->iLojaPadrao, dDataVenda, iVEN_CONTROLE) == QLatin1String("S")
        && !cancelarCupomTerminal()) {
        // The coupon stands: the sale keeps its hand-over intent, which the next start carries out.
        (void)MDJournal->GravarControlepOperacao(EtapaTransferenciaCartao, QStringLiteral("S"), MDIdentity->iLojaPadrao, dDataVenda,
                                                 iVEN_CONTROLE, tvCartao);
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("O cupom fiscal desta venda não pôde ser cancelado. A venda será transferida para o "
                                                      "CAIXA quando o sistema for reiniciado."));
        LiberarCartao();
        encerrarCartao();
        return;
    }
    MDVenda->CancelarVenda(iVEN_CONTROLE, QString(), QStringLiteral("D"), false, 0);
    if (MDVenda->AplicarVenda() != 0) {
        MDInput->DesbloquearTecladoMouse();
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Ocorreu erro durante a finalização da venda.\rPortanto, ela será perdida. Lance-a novamente."));
        MDVenda->CancelarAlteracoesVenda();
        LiberarCartao();
        encerrarCartao();
        return; // a cancellation journalled above is finished by the next start
    }
    if (guardarCartao(true))
        (void)MDJournal->ExcluirControleOperacao(); // a failure is logged there
}

void TmdCartao::producaoTerminal(int VEN_CONTROLE, const QDate &CAI_DATA)
{
    // Production is used by this sale when an item is routed to the production display.
    bool roteado = false;
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT FIRST 1 1 FROM VENDAITEM WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA "
                                             "AND VEN_CONTROLE = :VEN AND VIT_TRP > 0"),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}, {"DATA", CAI_DATA}, {"VEN", VEN_CONTROLE}})
        == TMDDatabase::rsOk)
        roteado = !ds->IsEmpty();
    MDDatabase->CancelarTransacao(TMDDatabase::ibtAuxiliar);
    // Items sent at their launch are not sent again; their finish times are brought back.
    const bool porLancto = RegrasCartao::ativa("CFG_CARTRPPORLANCTO");
    (void)chamarOuAvisar(GanchosFechamento::instancia().ProducaoVenda, {roteado, QStringLiteral("O envio dos itens à produção")},
                         VEN_CONTROLE, CAI_DATA, !porLancto);
    if (porLancto)
        (void)chamarOuAvisar(Ganchos::instancia().AtualizarHoraFinalProducao,
                             {roteado, QStringLiteral("A atualização dos horários de produção")}, VEN_CONTROLE, CAI_DATA);
}

bool TmdCartao::temItensLancados() const
{
    ClientDataSet itens = MDVenda->cdsVendaItem; // a copy: the screen's cursor stays where it is
    itens.setFiltered(false);
    for (itens.First(); !itens.Eof(); itens.Next())
        if (itens.FieldByName(QStringLiteral("VIT_CANCELADO")).asString() != QLatin1String("S"))
            return true;
    return false;
}

bool TmdCartao::FinalizarCartaoTerminal()
{
    TMDIdentity &id = *MDIdentity;
    // An order with nothing in it is no sale: the cash server is never handed an empty one. With no
    // coupon either, the empty sale goes (it only held the card open here).
    if (!temItensLancados()) {
        MDInput->DesbloquearTecladoMouse();
        if (sVEN_CF == QLatin1String("S")) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("O cartão %1 não tem itens lançados: nada foi enviado ao CAIXA.").arg(rCAR_CODIGO));
            return false;
        }
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("O cartão %1 não tem itens lançados: nada foi enviado ao CAIXA e a venda vazia foi "
                                                      "cancelada neste terminal.")
                                           .arg(rCAR_CODIGO));
        cancelarVendaTerminal();
        return true;
    }
    const qint64 finalizador = MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_CARFINAPADRAOTERMINAL"));
    DataSetPtr fin;
    const bool lido = MDDatabase->Consultar(QStringLiteral("SELECT F.FIN_NOME, FE.ECF_DESCRICAO FROM CADFINALIZADOR F LEFT JOIN CADFINALIZADORECF FE "
                                                           "ON F.LOJ_CODIGO = FE.LOJ_CODIGO AND FE.PDV_CODIGO = :PDV AND F.FIN_CODIGO = FE.FIN_CODIGO "
                                                           "WHERE F.LOJ_CODIGO = :L AND F.FIN_ATIVO = 'S' AND F.FIN_CODIGO = :F"),
                                            fin, TMDDatabase::ibtAuxiliar,
                                            {{"PDV", id.iPDV_CODIGO}, {"L", id.iLojaPadrao}, {"F", finalizador}})
                      == TMDDatabase::rsOk;
    const bool existe = lido && !fin->IsEmpty();
    const QString nomeFinalizador = existe ? fin->FieldByName(QStringLiteral("FIN_NOME")).asString() : QString();
    const QString ecfFinalizador = existe ? fin->FieldByName(QStringLiteral("ECF_DESCRICAO")).asString().trimmed() : QString();
    MDDatabase->CancelarTransacao(TMDDatabase::ibtAuxiliar);
    if (!lido)
        return false; // told by the database layer
    if (!existe) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("A forma de pagamento configurado para finalizar a venda neste terminal NÃO existe ou está "
                                                      "inativo. Esta venda será cancelada."));
        cancelarVendaTerminal();
        return false;
    }
    // A coupon this terminal printed for the card before (its hand-over was cut short) is never
    // printed again: the card only waits for its hand-over.
    const QString estadoCupom = CupomTerminalCartao::Estado(id.iLojaPadrao, dDataVenda, iVEN_CONTROLE);
    if (estadoCupom == QLatin1String("P")) {
        MDInput->DesbloquearTecladoMouse();
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("O cupom fiscal deste cartão está em impressão em outro terminal ou foi interrompido. "
                                                      "Reinicie o sistema neste terminal para concluí-lo."));
        return false;
    }
    if (estadoCupom != QLatin1String("S") && !fecharCopiaTerminal(int(finalizador), nomeFinalizador, ecfFinalizador))
        return false;
    const int venda = iVEN_CONTROLE;
    const QDate dataVenda = dDataVenda;

    for (;;) {
        if (!ServidorCaixa::VerificarConectarServidorCaixa()) {
            if (Untfuncoes::Confirmar(kPerguntaConectar, false, 1))
                continue;
            cancelarVendaTerminal();
            break;
        }
        if (!ServidorCaixa::ValidarServidorCaixa(false)) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("O servidor caixa está configurado como terminal. Esta venda será cancelada. "));
            cancelarVendaTerminal();
            break;
        }
        if (!ServidorCaixa::CompararDataServidorCaixa()) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("A data de movimento deste terminal %1 é diferente da data de movimento do CAIXA. "
                                                          "Esta venda será cancelada. ")
                                               .arg(id.dCAI_DATA.toString(QStringLiteral("dd/MM/yyyy"))));
            cancelarVendaTerminal();
            break;
        }
        int pdv = 0, abertura = 0;
        if (!ServidorCaixa::VerificarObterPDVAbertoServidorCaixa(pdv, abertura)) {
            if (Untfuncoes::Confirmar(QStringLiteral("O caixa não está aberto no CAIXA. Tentar Novamente ?\rSe escolher NÃO a venda será cancelada."),
                                      false, 1))
                continue;
            cancelarVendaTerminal();
            break;
        }
        // The intent first: a hand-over cut short is finished by the next start.
        if (!MDJournal->GravarControlepOperacao(EtapaTransferenciaCartao, QStringLiteral("N"), id.iLojaPadrao, dDataVenda, iVEN_CONTROLE,
                                                tvCartao))
            return false;
        PontoQueda::Marcar("cartao.transferencia.intencao");
        if (!TransferirVendaServidorCaixa(pdv, abertura)) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("A transferência desta venda para o CAIXA falhou. Esta venda será cancelada. "));
            cancelarVendaTerminal(); // nothing reached the cash server: its journal goes with it
            break;
        }
        PontoQueda::Marcar("cartao.transferencia.enviada");
        if (MDVenda->EfetivarVenda(QStringLiteral("D")))
            (void)MDJournal->ExcluirControleOperacao(); // a failure is logged; the recovery finds the sale closed
        // A sale not closed here keeps its journal: the next start closes it.
        (void)guardarCartao(true);
        avisoBreve(QStringLiteral("Pedido lançado com sucesso."));
        break;
    }
    MDInput->DesbloquearTecladoMouse();
    producaoTerminal(venda, dataVenda);
    return true;
}

bool TmdCartao::fecharCopiaTerminal(int finalizador, const QString &nome, const QString &ecfDescricao)
{
    TMDIdentity &id = *MDIdentity;
    // No fee is asked here: those a conference fixed are in the card row, the others as launched.
    const ClientDataSet &vc = MDVenda->cdsVendaCartao;
    if (vc.Active() && !vc.IsEmpty() && vc.FieldByName(QStringLiteral("VCA_PREFECHATO")).asString() == QLatin1String("S"))
        lerTaxasDaLinha();
    // This terminal's copy carries the items less the card's discount and no fee: its coupon
    // registers the items only, the default method pays what the coupon charged, and the sale's
    // total is the same, so that the copy's payments match its total. The fees (a conference's, in
    // the card row) go with the card row to the cash server, where the customer pays them. A total
    // with the fees would leave the copy paid short of itself, and a gross payment row would pay
    // the discount a second time; either way the cash day would count money the sale never took.
    const Currency valor = Untfuncoes::Arredondar(vTotBruto - vVEN_VLRDESCTO, 2);
    vVEN_VLRTOTAL = valor;
    ClientDataSet &venda = MDVenda->cdsVenda;
    const bool fiscal = Untmd::gb_VendCartFisc;
    // A fiscal closing marks the sale fiscal with its coupon's mark (see cupomFiscalTerminal); a
    // card whose coupon opened at its first item is marked so already.
    const QString cf = fiscal ? venda.FieldByName(QStringLiteral("VEN_CF")).asString().trimmed() : QStringLiteral("S");
    MDVenda->AlterarVenda({.CAI_DATA = dDataVenda,
                           .VEN_CONTROLE = iVEN_CONTROLE,
                           .VEN_VLRBRUTO = vTotBruto,
                           .VEN_VLRTOTAL = vVEN_VLRTOTAL,
                           .VEN_VLRDESCTO = vVEN_VLRDESCTO,
                           .VEN_CF = cf,
                           .VEN_HORACF = QTime::currentTime()});
    if (venda.FieldByName(QStringLiteral("PDV_CODIGO")).asInteger() != id.iPDV_CODIGO
        || venda.FieldByName(QStringLiteral("CAI_ABERTURA")).asInteger() != id.iCAI_ABERTURA) {
        venda.Edit();
        venda.setValue(QStringLiteral("PDV_CODIGO"), id.iPDV_CODIGO);
        venda.setValue(QStringLiteral("CAI_ABERTURA"), id.iCAI_ABERTURA);
        venda.Post();
    }
    // An immediate closing keeps the card's sale "T" while it is being sold, so that a fall voids
    // it as a half-made sale. From here the card is whole: its coupon and its hand-over are
    // journalled and settled at start (a closed coupon keeps its payment and the card goes to the
    // cash server; an unclosed one is cancelled and the card stays open), so it is stored open.
    if (venda.FieldByName(QStringLiteral("VEN_SITUACAO")).asString() == QLatin1String("T")) {
        venda.Edit();
        venda.setValue(QStringLiteral("VEN_SITUACAO"), QStringLiteral("A"));
        venda.Post();
        sVEN_SITUACAO = QStringLiteral("A");
    }
    // The sale is stored as it will be handed over before anything leaves this terminal: the
    // printer, the hand-over and the start-up recovery read it from the database.
    if (MDVenda->AplicarVenda() != 0) {
        MDDatabase->CancelarTransacao(TMDDatabase::ibtPrincipal);
        Untfuncoes::Mensagem(kAtencao, MensagensCartao::kErroConfirmacao);
        return false;
    }
    MDDatabase->ConfirmarTransacao(TMDDatabase::ibtPrincipal);
    PontoQueda::Marcar("cartao.terminal.gravada");
    if (fiscal) {
        tFinalizadores p;
        p.VFI_NUMFINA = 1;
        p.Codigo = finalizador;
        p.Nome = nome.left(16);
        // A method the printer has no name for on this terminal goes as the printer's cash.
        p.ECF_DESCRICAO = p.FormaFiscal = (ecfDescricao.isEmpty() ? TMDFiscal::FormaDinheiroNoEcf() : ecfDescricao).left(16);
        p.Valor = valor;
        p.TEFOpera = QStringLiteral("   ");
        p.TEF_REDE = QStringLiteral("P");
        p.EmiteCVale = p.ContraVale = p.AutGerente = QStringLiteral("N");
        if (!cupomFiscalTerminal(p))
            return false;
    } else if (MDConfigFiscal->gs_TipoCupoNaoFisc == QLatin1String("A")) {
        Untfuncoes::ImprimirCupomAngola(false, false, false);
    } else {
        Untfuncoes::ImprimirCupom(0, true, false, false);
    }
    // The payment row; on a fiscal closing with the coupon's mark, so that a coupon is never
    // closed twice nor left without its payment.
    TransacaoEscopo tr(*MDDatabase, TMDDatabase::ibtAuxiliar);
    const SqlParams chave{{"L", id.iLojaPadrao}, {"D", dDataVenda}, {"V", iVEN_CONTROLE}};
    SqlParams p = chave;
    p.push_back({"F", finalizador});
    p.push_back({"VALOR", valor});
    if (MDDatabase->ExecutarSQL(QStringLiteral("UPDATE OR INSERT INTO VENDAFINAL (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VFI_NUMFINA, FIN_CODIGO, "
                                               "VFI_VALOR) VALUES (:L, :D, :V, 1, :F, :VALOR) MATCHING (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VFI_NUMFINA)"),
                                0, tr.componente(), p)
            != TMDDatabase::rsOk
        || (fiscal
            && MDDatabase->ExecutarSQL(QStringLiteral("UPDATE VENDACARTAO SET VCA_CUPOMTERMINAL = 'S' WHERE LOJ_CODIGO = :L AND CAI_DATA = :D "
                                                      "AND VEN_CONTROLE = :V"),
                                       0, tr.componente(), chave)
                   != TMDDatabase::rsOk)) {
        // A closed coupon without its payment row keeps its journal: the next start stores both.
        MDInput->DesbloquearTecladoMouse();
        return false;
    }
    tr.confirmar();
    if (fiscal) {
        PontoQueda::Marcar("cartao.terminal.cupom.gravado");
        (void)Untecf::AtualizarGT(id.iECF, false); // a grand total not taken marks the terminal for the next check
        // From here the card waits only for its hand-over.
        (void)MDJournal->GravarControlepOperacao(EtapaTransferenciaCartao, QStringLiteral("S"), id.iLojaPadrao, dDataVenda, iVEN_CONTROLE,
                                                 tvCartao);
    }
    return true;
}

bool TmdCartao::cancelarNoServidorCaixa()
{
    while (!ServidorCaixa::VerificarConectarServidorCaixa())
        if (!Untfuncoes::Confirmar(kPerguntaConectar, false, 1))
            return false;
    if (!ServidorCaixa::ValidarServidorCaixa(true))
        return false;
    const TransferenciaCartao::Origem o{int(MDVenda->cdsVenda.FieldByName(QStringLiteral("LOJ_CODIGO")).asInteger()), dDataVenda,
                                        iVEN_CONTROLE};
    return TransferenciaCartao::CancelarVendaServidorCaixa(o);
}

// ---- Locks on the cash server.

void TmdCartao::encerrarServidorCaixa(bool confirmar)
{
    TMDConexao &c = *MDConexao;
    if (!c.servidorCaixaEmUso())
        return;
    for (quint8 componente : {TMDDatabase::ibtPrincipal, TMDDatabase::ibtTravamento}) {
        if (!confirmar) {
            c.CancelarTransacaoServidorCaixa(componente);
            continue;
        }
        try {
            c.ConfirmarTransacaoServidorCaixa(componente);
        } catch (const FbError &e) {
            // Only locks and a card row are held there: rolled back, logged.
            c.CancelarTransacaoServidorCaixa(componente);
            if (MDDatabase->aoGravarLogErro)
                MDDatabase->aoGravarLogErro(QStringLiteral("Servidor caixa: confirmação não realizada: ") + e.message());
        }
    }
}

bool TmdCartao::travarServidorCaixa(qint64 CAR_CODIGO, bool ExibirMsgRegBloqueado, bool ValidarCartaoInativo,
                                    int VCA_CONTROLE_PRINCIPAL)
{
    while (!ServidorCaixa::VerificarConectarServidorCaixa())
        if (!Untfuncoes::Confirmar(kPerguntaConectar, false, 1))
            return false;
    if (!ServidorCaixa::ValidarServidorCaixa(true))
        return false;
    const SqlParams chave{{"LOJ", MDIdentity->iLojaPadrao}, {"CAR", CAR_CODIGO}};
    DataSetPtr ds;
    const bool lido = MDConexao->ConsultarServidorCaixa(QStringLiteral("SELECT CAR_SITUACAO FROM CADCARTAO WHERE LOJ_CODIGO = :LOJ "
                                                                       "AND CAR_CODIGO = :CAR"),
                                                        ds, TMDDatabase::ibtAuxiliar, chave)
                      == TMDDatabase::rsOk;
    const bool existe = lido && !ds->IsEmpty();
    bool inativo = existe && ds->FieldByName(QStringLiteral("CAR_SITUACAO")).asString() == QLatin1String("I");
    // A card the cash terminal joined under another takes the situation of that main card there.
    if (lido && VCA_CONTROLE_PRINCIPAL > 0) {
        DataSetPtr principal;
        if (MDConexao->ConsultarServidorCaixa(QStringLiteral("SELECT FIRST 1 C.CAR_SITUACAO FROM VENDACARTAO VC INNER JOIN CADCARTAO C "
                                                             "ON C.LOJ_CODIGO = VC.LOJ_CODIGO AND C.CAR_CODIGO = VC.CAR_CODIGO "
                                                             "WHERE VC.LOJ_CODIGO = :LOJ AND VC.VCA_CONTROLE = :VCA AND VC.CAI_DATA BETWEEN :INI AND :FIM"),
                                              principal, TMDDatabase::ibtAuxiliar,
                                              {{"LOJ", MDIdentity->iLojaPadrao}, {"VCA", VCA_CONTROLE_PRINCIPAL},
                                               {"INI", MDIdentity->dMenorDataAbertaSrvCx}, {"FIM", MDIdentity->dMaiorDataAbertaSrvCx}})
                == TMDDatabase::rsOk
            && !principal->IsEmpty())
            inativo = principal->FieldByName(QStringLiteral("CAR_SITUACAO")).asString() == QLatin1String("I");
    }
    MDConexao->CancelarTransacaoServidorCaixa(TMDDatabase::ibtAuxiliar);
    if (!lido)
        return false;
    if (ValidarCartaoInativo && inativo) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Cartão Inativo."));
        return false;
    }
    if (!existe) {
        // The uncommitted row holds the card there as the update of an existing one does.
        if (MDConexao->ExecutarSQLServidorCaixa(QStringLiteral("INSERT INTO CADCARTAO (LOJ_CODIGO, CAR_CODIGO, CAR_SITUACAO) VALUES (:LOJ, :CAR, 'N')"),
                                                0, TMDDatabase::ibtTravamento, chave)
            == TMDDatabase::rsOk)
            return true;
        if (ExibirMsgRegBloqueado)
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Registro Bloqueado."));
        return false;
    }
    return MDConexao->TravaRegistroServidorCaixa(QStringLiteral("CADCARTAO"), QStringLiteral("CAR_CODIGO = CAR_CODIGO"),
                                                 QStringLiteral("LOJ_CODIGO = :LOJ AND CAR_CODIGO = :CAR"), ExibirMsgRegBloqueado,
                                                 TMDDatabase::ibtTravamento, chave);
}

bool TmdCartao::TravaCartoesSecundariosServidorCaixa(const QDate &CAI_DATA, int VCA_CONTROLE, bool ExibirMsgRegBloqueado)
{
    DataSetPtr ds;
    if (MDConexao->ConsultarServidorCaixa(QStringLiteral("SELECT CAR_CODIGO FROM VENDACARTAO WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA "
                                                         "AND VCA_CONTROLE_PRINCIPAL = :VCA"),
                                          ds, TMDDatabase::ibtPrincipal,
                                          {{"LOJ", MDIdentity->iLojaPadrao}, {"DATA", CAI_DATA}, {"VCA", VCA_CONTROLE}})
        != TMDDatabase::rsOk)
        return false;
    std::vector<qint64> cartoes;
    for (ds->First(); !ds->Eof(); ds->Next())
        cartoes.push_back(ds->FieldByName(QStringLiteral("CAR_CODIGO")).asInteger());
    for (qint64 cartao : cartoes)
        if (!MDConexao->TravaRegistroServidorCaixa(QStringLiteral("CADCARTAO"), QStringLiteral("CAR_CODIGO = CAR_CODIGO"),
                                                   QStringLiteral("LOJ_CODIGO = :LOJ AND CAR_CODIGO = :CAR"), ExibirMsgRegBloqueado,
                                                   TMDDatabase::ibtTravamento, {{"LOJ", MDIdentity->iLojaPadrao}, {"CAR", cartao}}))
            return false;
    return true;
}

bool TmdCartao::VerificaTravaCartoesSecundariosServidorCaixa(qint64 CAR_CODIGO, int &VCA_CONTROLE_PRINCIPAL)
{
    if (!ServidorCaixa::VerificarConectarServidorCaixa()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não foi possivel conectar ao CAIXA. Verifique."));
        return false;
    }
    if (!ServidorCaixa::ValidarServidorCaixa(true))
        return false;
    TMDCaixa::instancia().ObterIntervaloCaixaAbertoServidorCaixa();
    DataSetPtr ds;
    if (MDConexao->ConsultarServidorCaixa(QStringLiteral("SELECT FIRST 1 VC.CAI_DATA, VC.VCA_CONTROLE, VC.VCA_CARPRINCIPAL, VC.VCA_CONTROLE_PRINCIPAL "
                                                         "FROM VENDACARTAO VC INNER JOIN VENDA V ON V.LOJ_CODIGO = VC.LOJ_CODIGO "
                                                         "AND V.CAI_DATA = VC.CAI_DATA AND V.VEN_CONTROLE = VC.VEN_CONTROLE "
                                                         "WHERE VC.LOJ_CODIGO = :LOJ AND VC.CAI_DATA BETWEEN :INI AND :FIM "
                                                         "AND VC.CAR_CODIGO = :CAR AND NOT V.VEN_SITUACAO IN ('F', 'C')"),
                                          ds, TMDDatabase::ibtPrincipal,
                                          {{"LOJ", MDIdentity->iLojaPadrao}, {"INI", MDIdentity->dMenorDataAbertaSrvCx},
                                           {"FIM", MDIdentity->dMaiorDataAbertaSrvCx}, {"CAR", CAR_CODIGO}})
        != TMDDatabase::rsOk)
        return false;
    if (ds->IsEmpty()) {
        VCA_CONTROLE_PRINCIPAL = 0;
        return true;
    }
    const int grupo = ds->FieldByName(QStringLiteral("VCA_CARPRINCIPAL")).asString() == QLatin1String("S")
                          ? int(ds->FieldByName(QStringLiteral("VCA_CONTROLE")).asInteger())
                          : qMax(0, int(ds->FieldByName(QStringLiteral("VCA_CONTROLE_PRINCIPAL")).asInteger()));
    if (grupo == 0)
        return false;
    if (!TravaCartoesSecundariosServidorCaixa(ds->FieldByName(QStringLiteral("CAI_DATA")).asDate(), grupo, true)) {
        LiberarCartao(); // both sides' components 1 and 5
        return false;
    }
    VCA_CONTROLE_PRINCIPAL = grupo;
    return true;
}
