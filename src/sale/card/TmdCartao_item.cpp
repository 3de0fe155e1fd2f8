// The items of a tab card: the product looked up into the module, each item inserted (registered
// first on the fiscal printer when the card's coupon is open, journalled before the printer is
// driven) and stored at once, its observation, the sale sector and the production rows.
#include "sale/card/RegrasCartao.h"
#include "sale/card/TmdCartao.h"
#include "sale/model/Untfuncoes_venda.h"

#include "sale/composition/ComposicaoComum.h"
#include "sale/composition/ProdutoModoVenda.h"
#include "sale/composition/InsercaoModuloVO.h"
#include "core/GanchoRecurso.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "core/db/TMDDatabase.h"
#include "core/journal/OperacaoJournal.h"
#include "core/journal/TMDJournal.h"
#include "fiscal/ecf/TMDFiscal.h"
#include "fiscal/ecf/Untecf.h"
#include "printing/Untfuncoes_gaveta.h"
#include "sale/model/RegrasLancamento.h"
#include "sale/model/TMDVenda.h"

using namespace RegrasCartao;

bool TmdCartao::CarregarProduto(const QString &Codigo, const QString &ModoVenda, Currency &Qtde, int PNI_NIVEL, bool AliquotaNaConsulta,
                                const QString &CorDe, const QString &CorAte)
{
    const std::optional<ProdutoModoVenda::Produto> p = ProdutoModoVenda::Consultar(
        {.PRO_CODIGO = Codigo, .PNI_NIVEL = PNI_NIVEL, .sTipoTelaVenda = ModoVenda, .TipoVenda = tvCartao, .CorDe = CorDe, .CorAte = CorAte},
        bSistemaECF && AliquotaNaConsulta, Qtde);
    if (!p)
        return false;
    ProdutoModoVenda::Guardar(*this, *p);
    bPRO_ACOMPANHAMENTO = p->consultado.PRO_ACOMPANHAMENTO;
    bPegarPesoBalanca = p->consultado.PegarPesoBalanca;
    bEtiqueta = p->consultado.CodBarra;
    return true;
}

bool TmdCartao::InserirItem(const QString &ModoVenda, const QString &CodigoProduto, Currency Qtde, int VIT_NUMLANCTOPRINCIPAL,
                            const QString &VIT_VOOBRIGATORIA, const QString &ps_ResgQuirm, const QString &ps_EspeProd)
{
    Q_UNUSED(ModoVenda); // the screens show the item themselves
    if (iVEN_CONTROLE < 1 || iVCA_CONTROLE < 1)
        return false;
    const Currency valor = Untfuncoes::ArredondarProduto({Qtde, vPNI_VALOR}, 2);
    const int numeroF = valor > Currency() ? iVIT_NUMLANCTOF : 0;
    const QTime hora = QTime(QTime::currentTime().hour(), QTime::currentTime().minute(), QTime::currentTime().second());
    const QString descricaoTela = sPRO_DESCRICAO;
    QString VIT_CF = QStringLiteral("N");
    if (bSistemaECF && !exata("CFG_CARFECHIMEDIATO", "S") && valor > Currency()) {
        const QString resumida = MDVenda->DescricaoResumidaProduto(CodigoProduto, false);
        const QString impressa = resumida.isEmpty()        ? sPRO_DESCRICAO
                                 : sPNI_DESCRICAO.isEmpty() ? resumida
                                                            : resumida + QStringLiteral(" / ") + sPNI_DESCRICAO;
        const ClientDataSet &v = MDVenda->cdsVenda;
        // The intent first: without it the printer is not driven (the writer told the operator).
        if (!MDJournal->GravarControlepOperacaoItem(
                {.Etapa = 1, .VEN_CF = v.FieldByName(QStringLiteral("VEN_CF")).asString(),
                 .LOJ_CODIGO = int(v.FieldByName(QStringLiteral("LOJ_CODIGO")).asInteger()),
                 .CAI_DATA = v.FieldByName(QStringLiteral("CAI_DATA")).asDate(), .VEN_CONTROLE = iVEN_CONTROLE,
                 .VEN_TIPOVENDA = tvCartao, .VIT_NUMLANCTO = iVIT_NUMLANCTO, .VIT_NUMLANCTOF = numeroF, .VIT_HORA = hora,
                 .PRO_CODIGO = iPRO_CODIGO, .PNI_NIVEL = iPNI_NIVEL, .VIT_VLRUNIT = vPNI_VALOR, .VIT_VLRPO = vPNI_VALORPO,
                 .VIT_QTDE = Qtde, .VIT_OBSERVACAO = sVIT_OBSERVACAO, .DPI_CODIGO = iDPI_CODIGO, .VIT_TRP = iVIT_TRP,
                 .TipoVendaSite = quint8(iPDV_TIPOVENDASITE), .VIT_ALIQUOTA = sALI_FISCAL, .VIT_CF = QStringLiteral("S"),
                 .VIT_NUMLANCTOPRINCIPAL = VIT_NUMLANCTOPRINCIPAL, .VIT_VOOBRIGATORIA = VIT_VOOBRIGATORIA}))
            return false;
        PontoQueda::Marcar("cartao.item.intencao");
        const QString tipoQtde = MDIdentity->sECFTipoQtde.isEmpty() ? QStringLiteral("F") : MDIdentity->sECFTipoQtde;
        if (!Untecf::RegistrarItem({.Modelo = MDIdentity->iECF, .Codigo = ComposicaoComum::codigoFiscal(sPRO_CODBARRA, iPRO_CODIGO),
                                    .Descricao = TMDFiscal::CestNCMDescProd(iPRO_CODIGO) + impressa, .Aliquota = sALI_FISCAL,
                                    .TipoQtde = tipoQtde, .Qtde = Qtde.format(Untfuncoes::MascaraQTDE()),
                                    .VlrUnit = vPNI_VALOR.format(QStringLiteral("#####0.00")), .Unidade = sPRO_UNIDADE,
                                    .NumItem = numeroF}))
            return false;
        PontoQueda::Marcar("cartao.item.impresso");
        VIT_CF = QStringLiteral("S");
    }
    const VendaItemInserido item = MDVenda->InserirVendaItem(
        {.CAI_DATA = dDataVenda, .VEN_CONTROLE = iVEN_CONTROLE, .VIT_NUMLANCTO = iVIT_NUMLANCTO, .VIT_NUMLANCTOF = numeroF,
         .VIT_HORA = hora, .PRO_CODIGO = iPRO_CODIGO, .PRO_CODBARRA = sPRO_CODBARRA, .PNI_NIVEL = iPNI_NIVEL,
         .PRO_DESCRICAO = descricaoTela, .PNI_DESCRICAO = sPNI_DESCRICAO, .PRO_UNIDADE = sPRO_UNIDADE,
         .VIT_VLRUNIT = vPNI_VALOR, .VIT_VLRPO = vPNI_VALORPO, .VIT_QTDE = Qtde, .GAR_CODIGO = iGAR_CODIGO,
         .VIT_OBSERVACAO = sVIT_OBSERVACAO, .DPI_CODIGO = iDPI_CODIGO, .VIT_TRP = iVIT_TRP,
         .TipoVendaSite = quint8(iPDV_TIPOVENDASITE), .iPosicaoCli = 0, .VIT_ALIQUOTA = sALI_FISCAL, .VIT_CF = VIT_CF,
         .VIT_NUMLANCTOPRINCIPAL = VIT_NUMLANCTOPRINCIPAL, .PRO_BALANCA = bPRO_BALANCA,
         .PRO_QTDEFRACIONADA = bPRO_QTDEFRACIONADA, .VIT_VOOBRIGATORIA = VIT_VOOBRIGATORIA, .PRP_CODIGO = iPRP_CODIGO,
         .PPI_SEQ = iPPI_SEQ, .ps_DesmVO = us_DesmVO, .ps_ResgQuirm = ps_ResgQuirm, .ps_EspeProd = ps_EspeProd});
    if (!item)
        return false;
    if (gravarBruto(vTotBruto + valor)) {
        PontoQueda::Marcar("cartao.item.gravado");
        if (VIT_CF == QLatin1String("S"))
            (void)MDJournal->ExcluirControleOperacao(); // the item is stored: nothing left to recover
    }
    vTotBruto += valor;
    // The customer sees what was just stored (every card path, guided steps and prizes included).
    const auto [linha1, linha2] = LinhasDisplayItem({.Descricao = sPRO_DESCRICAO, .Qtde = Qtde, .VlrUnit = vPNI_VALOR, .Subtotal = valor});
    Untfuncoes::Display(linha1, linha2);
    bAlterado = true;
    iVIT_NUMLANCTO = item.VIT_NUMLANCTO + 1;
    if (valor > Currency())
        iVIT_NUMLANCTOF = item.VIT_NUMLANCTOF + 1;
    bPrimeiroProduto = false;
    return true;
}

bool TmdCartao::LanctoItem(int PRO_CODIGO, const QString &ModoVenda, Currency fQtde, const QString &ps_ResgQuirm,
                           const QString &ps_EspeProd, const QString &ModoObservacao)
{
    const QString modo = ModoVenda.trimmed().toUpper();
    const bool terminalGarcom = modo == QLatin1String("TG");
    if (!bVendaAberta && !NovaVenda(ModoVenda))
        return false;
    // Kept on the waiter terminal too: a card that got items is blocked at the turnstile until it
    // is paid, wherever the items were launched (otherwise the customer walks out with it unpaid).
    if (MDVenda->cdsVendaItem.IsEmpty())
        (void)BloquearCartaoCatraca(); // a file not written was told; the launch goes on
    // The invoice's product check is the screens' own (their launch rules, where they give it):
    // the launch itself asks none, so a waiter terminal, a weighing station or a loyalty product is
    // not refused here by a check its path does not run.
    // Kept on every card path: the document's item limit, past which the card could not be paid.
    if (!MDVenda->ValiQtdeItemNFC())
        return false;
    // A self-service station has nobody to choose the sector, and the waiter terminal asks none:
    // their sale takes the card's site sale type.
    if (ativa("CFG_TIPOVENDAPDV") && MDIdentity->bPDV_CARSELECIONARSETOR && modo != QLatin1String("AA") && !terminalGarcom) {
        if (iPDV_TIPOVENDASITE <= 0) {
            int setor = 0;
            if (!chamarOuAvisar(Telas::instancia().SetorVenda, {true, QStringLiteral("A escolha do setor de venda")}, setor)
                     .value_or(false))
                return false;
            iPDV_TIPOVENDASITE = setor;
        }
    } else {
        iPDV_TIPOVENDASITE = MDVenda->ObterTipoVendaSite(tvCartao, 0);
    }
    // A composition launched as the card's first item takes the sector too.
    MDVenda->TipoVendaSiteEscolhido(tvCartao, iPDV_TIPOVENDASITE);
    const int primeiroItem = iVIT_NUMLANCTO;
    // A product that composes by itself is launched by the composition of the screen of its mode
    // (the touch card "TS", the keyboard card "D"), which stores its items and sends them to
    // production itself; the launch answers false either way. In any other mode nothing is
    // launched: the product is never stored as a plain item without its parts.
    if (Untfuncoes::VerificarChamadaComposicao(PRO_CODIGO)) {
        if ((modo == QLatin1String("TS") || modo == QLatin1String("D")) && ComporAutomatico)
            (void)ComporAutomatico(PRO_CODIGO); // a refusal or a cancel was told by the composition
        return false;
    }
    // The item is stored and committed at once on every path, the waiter terminal's included (whose
    // window would keep it in memory until the card is left): a terminal that falls keeps what the
    // waiter launched, and the cashier's terminals see the card as it stands.
    if (!InserirItem(ModoVenda, QString::number(PRO_CODIGO), fQtde, 0, {}, ps_ResgQuirm, ps_EspeProd))
        return false;
    rQtdeAux = Currency(1);
    iPNI_NIVEL = 0;
    bool resultado =
        MDVenda->LancarObservacao(QString::number(PRO_CODIGO), ModoObservacao.isEmpty() ? ModoVenda : ModoObservacao, false);
    // The steps of the product just launched follow it; a cancelled step keeps the main item.
    if (ativa("CFG_GRUPOTOUCH") && !ExecutarVendaGuiada(ModoVenda, PRO_CODIGO, fQtde, ps_EspeProd))
        resultado = false;
    // The production rows go at each launch whatever CFG_GRUPOTOUCH says: with CFG_CARTRPPORLANCTO
    // on, neither leaving the card nor its closing sends them (the closing skips the items sent at
    // their launch), so a card without touch groups would never reach the production display.
    if (ativa("CFG_CARTRPPORLANCTO") && !EnviarProducaoItens(primeiroItem))
        resultado = false;
    // Tickets at each launch (the item was stored by its insert) only with touch groups: without
    // them the card screens print the tickets of the items not yet printed as they leave the card
    // (the waiter terminal always does). A card closed at once is never left that way, and no other
    // mode prints on leaving: there they still go at each launch, or the kitchen would get none.
    const bool impressoAoSair = terminalGarcom
                                || ((modo == QLatin1String("TS") || modo == QLatin1String("D")) && !exata("CFG_CARFECHIMEDIATO", "S"));
    if (ativa("CFG_GRUPOTOUCH") ? !terminalGarcom : !impressoAoSair)
        ImprimirTicketsLancto();
    return resultado;
}

bool TmdCartao::ExecutarVendaGuiada(const QString &ModoVenda, int PRO_CODIGO, Currency Qtde, const QString &ps_EspeProd,
                                    int VIT_NUMLANCTOPRINCIPAL)
{
    ModoVendaVO m;
    m.TipoVenda = tvCartao;
    m.sModoVenda = ModoVenda;
    // Items reach the printer only while the card keeps its coupon open, which then cancels an undone step.
    m.bSistemaECF = bSistemaECF && !exata("CFG_CARFECHIMEDIATO", "S");
    // A step's product is looked up and written as any item of the card (stored at once); the
    // screens rebuild their receipt from the items.
    m.InserirItem = InsercaoModuloVO(*this, ModoVenda, QStringLiteral("N"), ps_EspeProd);
    m.AtualizarTotal = [this] { vTotBruto = MDVenda->TotalItem(iVEN_CONTROLE); };
    // A step's product that composes by itself opens the open screen's composition.
    m.Compor = ComporPasso;
    // The main item is the one named, else the one just inserted.
    const int principal = VIT_NUMLANCTOPRINCIPAL > 0 ? VIT_NUMLANCTOPRINCIPAL : iVIT_NUMLANCTO - 1;
    const bool guiada = VendaOrientada::ExecutarVendaOrientada(m, PRO_CODIGO, principal, Qtde);
    iPNI_NIVEL = 0;
    // An undone step took items away: the stored gross follows the items left.
    const bool gravou = GravarItens();
    MDVenda->cdsVendaItem.Last();
    return guiada && gravou;
}

bool TmdCartao::gravarBruto(Currency bruto)
{
    // A change of the items reopens the conference.
    ClientDataSet &vc = MDVenda->cdsVendaCartao;
    if (!vc.IsEmpty() && vc.FieldByName(QStringLiteral("VCA_PREFECHATO")).asString() == QLatin1String("S")) {
        vc.Edit();
        vc.setValue(QStringLiteral("VCA_PREFECHATO"), QStringLiteral("N"));
        vc.Post();
    }
    // The stored gross follows the items, for the look-ups of every terminal.
    ClientDataSet &v = MDVenda->cdsVenda;
    v.Edit();
    v.setValue(QStringLiteral("VEN_VLRBRUTO"), bruto);
    v.setValue(QStringLiteral("VEN_VLRTOTAL"), bruto - vVEN_VLRDESCTO);
    v.Post();
    if (MDVenda->AplicarVenda() != 0)
        return false;
    MDDatabase->ConfirmarTransacaoPermanecerAberta(TMDDatabase::ibtPrincipal);
    return true;
}

bool TmdCartao::GravarItens()
{
    if (!bVendaAberta || iVEN_CONTROLE < 1)
        return false;
    vTotBruto = MDVenda->TotalItem(iVEN_CONTROLE);
    bAlterado = true;
    bPrimeiroProduto = MDVenda->cdsVendaItem.IsEmpty();
    return gravarBruto(vTotBruto);
}

bool TmdCartao::EnviarProducaoItens(int PrimeiroItem)
{
    bool roteado = false;
    ClientDataSet &itens = MDVenda->cdsVendaItem;
    for (itens.First(); !itens.Eof(); itens.Next())
        roteado = roteado
                  || (itens.FieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger() >= PrimeiroItem
                      && itens.FieldByName(QStringLiteral("VIT_TRP")).asInteger() > 0);
    return enviarProducao(PrimeiroItem, roteado);
}

void TmdCartao::ImprimirTicketsLancto()
{
    if (ativa("CFG_CARDEPTOLANCTOITEM") && MDVenda->cdsVendaItem.Active() && !MDVenda->cdsVendaItem.IsEmpty())
        imprimirTickets();
}

bool TmdCartao::enviarProducao(int primeiroItem, bool roteado)
{
    if (!dtVIT_HRPRODUCAOINI.isValid()) {
        const QTime hora = MDDatabase->HoraServidor();
        dtVIT_HRPRODUCAOINI = QDateTime(dDataVenda, QTime(hora.hour(), hora.minute(), hora.second()));
    }
    const std::optional<bool> r = chamarOuAvisar(Ganchos::instancia().EnviarTRPporLancto,
                                                 {roteado, QStringLiteral("O envio dos itens à produção")}, primeiroItem, false,
                                                 dtVIT_HRPRODUCAOINI);
    return r.value_or(!roteado);
}

void TmdCartao::ProximoNunLancto(const QDate &CAI_DATA)
{
    DataSetPtr ds;
    iVIT_NUMLANCTO = iVIT_NUMLANCTOF = 1;
    if (MDDatabase->Consultar(QStringLiteral("SELECT MAX(VIT_NUMLANCTO) AS N, MAX(VIT_NUMLANCTOF) AS F FROM VENDAITEM WHERE LOJ_CODIGO = :LOJ "
                                             "AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN"),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLOJ_CODIGO}, {"DATA", CAI_DATA}, {"VEN", iVEN_CONTROLE}})
        != TMDDatabase::rsOk)
        return;
    iVIT_NUMLANCTO = int(ds->FieldByName(QStringLiteral("N")).asInteger()) + 1;
    iVIT_NUMLANCTOF = int(ds->FieldByName(QStringLiteral("F")).asInteger()) + 1;
}
