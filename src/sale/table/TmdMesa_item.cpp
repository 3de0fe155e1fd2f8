// Item launch of the table sale: look-up, insertion into the loaded sale, mandatory observation and
// the production rows per launch.
#include "sale/table/TmdMesa.h"
#include "fiscal/invoice/nota/RegrasNFCe.h"

#include "sale/composition/ProdutoModoVenda.h"
#include "sale/composition/InsercaoModuloVO.h"
#include "sale/composition/ItemMesaRestaurante.h"
#include "sale/table/MensagensMesa.h"
#include "cash/TMDCaixa.h"
#include "core/GanchoRecurso.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "core/db/TMDDatabase.h"
#include "core/journal/OperacaoJournal.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDSettings.h"
#include "fiscal/ecf/TMDFiscal.h"
#include "fiscal/ecf/Untecf.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/Untfuncoes_venda.h"

namespace {

Currency subtotalMesa(Currency qtde, Currency valor)
{
    return Untfuncoes::ArredondarProduto({qtde, valor}, 2);
}

} // namespace

bool TmdMesa::CarregarProduto(const QString &Codigo, const QString &ModoVenda, Currency &Qtde, int PNI_NIVEL, bool AliquotaNaConsulta,
                              const QString &CorDe, const QString &CorAte)
{
    const std::optional<ProdutoModoVenda::Produto> p = ProdutoModoVenda::Consultar(
        {.PRO_CODIGO = Codigo, .PNI_NIVEL = PNI_NIVEL, .sTipoTelaVenda = ModoVenda, .TipoVenda = tvMesa, .CorDe = CorDe, .CorAte = CorAte},
        bSistemaECF && AliquotaNaConsulta, Qtde);
    if (!p)
        return false;
    ProdutoModoVenda::Guardar(*this, *p);
    sPRO_IMAGEM = p->consultado.PRO_IMAGEM;
    bPRO_ACOMPANHAMENTO = p->consultado.PRO_ACOMPANHAMENTO;
    bPegarPesoBalanca = p->consultado.PegarPesoBalanca;
    bEtiqueta = p->consultado.CodBarra;
    return true;
}

bool TmdMesa::InserirItem(const QString &ModoVenda, const QString &CodigoProduto, Currency Qtde,
                          int VIT_NUMLANCTOPRINCIPAL, const QString &VIT_VOOBRIGATORIA, const QString &ps_ResgQuirm,
                          const QString &ps_EspeProd)
{
    Q_UNUSED(ModoVenda);
    Q_UNUSED(CodigoProduto);
    // A terminal of electronic documents checks its last sale and its dates before each item, as
    // at a sale's start; each check tells its own refusal.
    if (MDIdentity->gb_NFCSAT && MDIdentity->gb_PDVTrabNotaFiscCons
        && (!MDVenda->ConsultarSituacaoUltimaVendaPDV(MDIdentity->dCAI_DATA, MDIdentity->iPDV_CODIGO)
            || !TMDCaixa::instancia().ValidarDataPDV(MDIdentity->dCAI_DATA, QDate::currentDate())
            || !TMDCaixa::instancia().ValidarDataAberturaCaixa(MDIdentity->dCAI_DATA)))
        return false;
    if (iVEN_CONTROLE <= 0 || iVME_CONTROLE <= 0)
        return false;
    const Currency subtotal = subtotalMesa(Qtde, vPNI_VALOR);
    const int numeroF = subtotal > Currency() ? iVIT_NUMLANCTOF : 0;
    const QTime agora = QTime::currentTime();
    // A restaurant printer keeps the table's items: the item goes there first, journalled.
    const bool naImpressora = subtotal > Currency() && ItemMesaRestaurante::Ativo(bSistemaECF);
    if (naImpressora && !registrarNaImpressora(CodigoProduto, Qtde, numeroF, VIT_NUMLANCTOPRINCIPAL, VIT_VOOBRIGATORIA,
                                               QTime(agora.hour(), agora.minute(), agora.second())))
        return false;
    const VendaItemInserido item = MDVenda->InserirVendaItem(
        {.CAI_DATA = dDataVenda, .VEN_CONTROLE = iVEN_CONTROLE, .VIT_NUMLANCTO = iVIT_NUMLANCTO, .VIT_NUMLANCTOF = numeroF,
         .VIT_HORA = QTime(agora.hour(), agora.minute(), agora.second()), .PRO_CODIGO = iPRO_CODIGO,
         .PRO_CODBARRA = sPRO_CODBARRA, .PNI_NIVEL = iPNI_NIVEL, .PRO_DESCRICAO = sPRO_DESCRICAO,
         .PNI_DESCRICAO = sPNI_DESCRICAO, .PRO_UNIDADE = sPRO_UNIDADE, .VIT_VLRUNIT = vPNI_VALOR,
         .VIT_VLRPO = vPNI_VALORPO, .VIT_QTDE = Qtde, .GAR_CODIGO = iGAR_CODIGO, .VIT_OBSERVACAO = sVIT_OBSERVACAO,
         .DPI_CODIGO = iDPI_CODIGO, .VIT_TRP = iVIT_TRP, .TipoVendaSite = MDVenda->ObterTipoVendaSite(tvMesa, 0),
         .iPosicaoCli = iPosicaoCli, .VIT_ALIQUOTA = sALI_FISCAL, .VIT_CF = QStringLiteral("N"),
         .VIT_NUMLANCTOPRINCIPAL = VIT_NUMLANCTOPRINCIPAL, .PRO_BALANCA = bPRO_BALANCA,
         .PRO_QTDEFRACIONADA = bPRO_QTDEFRACIONADA, .VIT_VOOBRIGATORIA = VIT_VOOBRIGATORIA, .PRP_CODIGO = iPRP_CODIGO,
         .PPI_SEQ = iPPI_SEQ, .ps_DesmVO = us_DesmVO, .ps_ResgQuirm = ps_ResgQuirm, .ps_EspeProd = ps_EspeProd});
    if (!item)
        return false; // a registered item stays journalled: the next entry settles it with the printer
    if (naImpressora)
        guardarItemImpresso();
    vTotBruto += subtotal;
    iVIT_NUMLANCTO = item.VIT_NUMLANCTO + 1;
    if (subtotal > Currency())
        iVIT_NUMLANCTOF = item.VIT_NUMLANCTOF + 1;
    sVIT_OBSERVACAO.clear();
    bAlterado = true;
    bPrimeiroProduto = false;
    m_novaSemItens = false;
    return true;
}

bool TmdMesa::LanctoItem(int PRO_CODIGO, const QString &ModoVenda, Currency fQtde, const QString &ps_ResgQuirm,
                         const QString &ps_EspeProd, const QString &ModoObservacao)
{
    // A terminal of electronic documents takes only products whose tax registration the document
    // allows, as every sale screen's launch does: a table holding a product the document cannot
    // carry could not be paid, its invoice refused at the closing. The waiter terminal ("T") gives
    // its items no such check.
    if (ModoVenda.trimmed().toUpper() != QLatin1String("T") && MDIdentity->gb_NFCSAT && MDIdentity->gb_PDVTrabNotaFiscCons
        && !RegrasNFCe::ValidarProdutoNFCe(ModuloAtual(), PRO_CODIGO, false, true))
        return false;
    if (!MDVenda->ValiQtdeItemNFC())
        return false;
    const int primeiroItem = iVIT_NUMLANCTO;
    // The composition of the screen of its mode stores the items, their guided sale and their
    // production rows itself.
    if (Untfuncoes::VerificarChamadaComposicao(PRO_CODIGO)) {
        const QString modo = ModoVenda.trimmed().toUpper();
        if ((modo == QLatin1String("TS") || modo == QLatin1String("D")) && ComporAutomatico)
            (void)ComporAutomatico(PRO_CODIGO); // a refusal or a cancel was told by the composition
        return false;
    }
    if (!InserirItem(ModoVenda, QString::number(PRO_CODIGO), fQtde, 0, {}, ps_ResgQuirm, ps_EspeProd))
        return false;
    bool resultado = true;
    rQtdeAux = Currency(1);
    iPNI_NIVEL = 0;
    if (!MDVenda->LancarObservacao(QString::number(PRO_CODIGO), ModoObservacao.isEmpty() ? ModoVenda : ModoObservacao, false))
        resultado = false;
    // The steps of the product just launched follow it; a cancelled step keeps the main item.
    if (MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_GRUPOTOUCH")) && !ExecutarVendaGuiada(ModoVenda, PRO_CODIGO, fQtde, ps_EspeProd))
        resultado = false;
    // The production rows of everything this launch wrote, the guided items included.
    if (!EnviarProducaoLancto(primeiroItem))
        resultado = false;
    return resultado;
}

bool TmdMesa::ExecutarVendaGuiada(const QString &ModoVenda, int PRO_CODIGO, Currency Qtde, const QString &ps_EspeProd,
                                  int VIT_NUMLANCTOPRINCIPAL)
{
    ModoVendaVO m;
    m.TipoVenda = tvMesa;
    m.sModoVenda = ModoVenda;
    // Items reach the printer only on a restaurant fiscal printer, which then cancels an undone step.
    m.bSistemaECF = bSistemaECF && Untecf::EcfRestaurante(MDIdentity->iECF);
    m.MES_CODIGO = QString::number(iMES_CODIGO);
    // A step's product is looked up and written as any item of the table; the screens rebuild
    // their receipt from the items.
    m.InserirItem = InsercaoModuloVO(*this, ModoVenda, {}, ps_EspeProd);
    m.AtualizarTotal = [this] { vTotBruto = MDVenda->TotalItem(iVEN_CONTROLE); };
    // A step's product that composes by itself opens the open screen's composition.
    m.Compor = ComporPasso;
    // The main item is the one named, else the one just inserted.
    const int principal = VIT_NUMLANCTOPRINCIPAL > 0 ? VIT_NUMLANCTOPRINCIPAL : iVIT_NUMLANCTO - 1;
    const bool guiada = VendaOrientada::ExecutarVendaOrientada(m, PRO_CODIGO, principal, Qtde);
    m.AtualizarTotal();
    iPNI_NIVEL = 0;
    bAlterado = true;
    MDVenda->cdsVendaItem.Last();
    return guiada;
}

bool TmdMesa::GuardarAntesDaImpressora()
{
    // What the table holds so far is stored first, so that the recovery finds the sale the item
    // belongs to whatever happens next.
    if (MDVenda->AplicarVenda() != 0) {
        MDVenda->CancelarAlteracoesVenda();
        Untfuncoes::Mensagem(kAtencao, MensagensMesa::kErroConfirmacao);
        return false;
    }
    MDDatabase->ConfirmarTransacaoPermanecerAberta(TMDDatabase::ibtPrincipal);
    m_gravadaNaImpressora = m_gravadaNaImpressora || m_novaSemItens;
    return true;
}

bool TmdMesa::registrarNaImpressora(const QString &CodigoProduto, Currency Qtde, int NumeroF, int Principal,
                                    const QString &VoObrigatoria, const QTime &Hora)
{
    if (!GuardarAntesDaImpressora())
        return false;
    // The printed description: the short description, with the price level's after " / ".
    QString descricao = MDVenda->DescricaoResumidaProduto(CodigoProduto, false).trimmed();
    if (descricao.isEmpty())
        descricao = sPRO_DESCRICAO;
    else if (!sPNI_DESCRICAO.trimmed().isEmpty())
        descricao += QStringLiteral(" / ") + sPNI_DESCRICAO.trimmed();
    ItemMesaRestaurante::Intencao i{.LOJ_CODIGO = MDIdentity->iLojaPadrao, .CAI_DATA = dDataVenda,
                                    .VEN_CONTROLE = iVEN_CONTROLE, .MES_CODIGO = iMES_CODIGO};
    Untmd::tVendaItemControleOperacao &v = i.VendaItem;
    v.VIT_NUMLANCTO = QString::number(iVIT_NUMLANCTO);
    v.VIT_NUMLANCTOF = QString::number(NumeroF);
    v.VIT_HORA = Hora.toString(QStringLiteral("hh:mm:ss"));
    v.PRO_CODIGO = QString::number(iPRO_CODIGO);
    v.PNI_NIVEL = QString::number(iPNI_NIVEL);
    v.VIT_VLRUNIT = vPNI_VALOR.toString();
    v.VIT_VLRPO = vPNI_VALORPO.toString();
    v.VIT_QTDE = Qtde.toString();
    v.VIT_IMPR = QStringLiteral("N");
    v.GAR_CODIGO = QString::number(iGAR_CODIGO);
    v.VIT_CANCELADO = QStringLiteral("N");
    v.VIT_OBSERVACAO = sVIT_OBSERVACAO;
    v.DPI_CODIGO = QString::number(iDPI_CODIGO);
    v.VIT_COMBINADO = v.VIT_QTDCOMBINACAO = v.VIT_COMPOSTO = QStringLiteral("0");
    v.COP_CODIGO = QStringLiteral("-1");
    v.VIT_TRP = QString::number(iVIT_TRP);
    v.TipoVendaSite = QString::number(MDVenda->ObterTipoVendaSite(tvMesa, 0));
    v.iPosicaoCli = QString::number(iPosicaoCli);
    v.VIT_ALIQUOTA = sALI_FISCAL;
    v.VIT_CF = QStringLiteral("N");
    v.VIT_NUMLANCTOPRINCIPAL = QString::number(Principal);
    v.VIT_VOOBRIGATORIA = VoObrigatoria;
    v.ForcarArredondamento = QStringLiteral("N");
    return ItemMesaRestaurante::Registrar(
        i, {.Modelo = MDIdentity->iECF, .Codigo = QString::number(iPRO_CODIGO),
            .Descricao = TMDFiscal::CestNCMDescProd(iPRO_CODIGO) + descricao, .Aliquota = sALI_FISCAL,
            .TipoQtde = MDIdentity->sECFTipoQtde, .Qtde = Qtde.format(Untfuncoes::MascaraQTDE()),
            .VlrUnit = vPNI_VALOR.format(QStringLiteral("#####0.00")), .Mesa = QString::number(iMES_CODIGO),
            .DescAcres = QStringLiteral("D"), .ValorDescAcres = QStringLiteral("0"), .Unidade = sPRO_UNIDADE,
            .NumItem = NumeroF});
}

void TmdMesa::guardarItemImpresso()
{
    ItemMesaRestaurante::Guardar(iMES_CODIGO, iVIT_NUMLANCTO);
}

void TmdMesa::ItensLancados(int VIT_NUMLANCTO, int VIT_NUMLANCTOF, Currency TotBruto, const QDateTime &HoraProducaoIni)
{
    iVIT_NUMLANCTO = VIT_NUMLANCTO;
    iVIT_NUMLANCTOF = VIT_NUMLANCTOF;
    vTotBruto = TotBruto;
    dtVIT_HRPRODUCAOINI = HoraProducaoIni;
    bAlterado = true;
    bPrimeiroProduto = false;
    m_novaSemItens = false;
}

bool TmdMesa::EnviarProducaoLancto(int primeiroItem)
{
    if (!MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_MESTRPPORLANCTO")))
        return true;
    // Asked for when one of the new items is routed to a production display.
    bool roteado = false;
    ClientDataSet &it = MDVenda->cdsVendaItem;
    for (it.First(); !it.Eof(); it.Next())
        roteado = roteado || (it.FieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger() >= primeiroItem
                              && it.FieldByName(QStringLiteral("VIT_TRP")).asInteger() > 0);
    return enviarProducao(primeiroItem, roteado);
}

bool TmdMesa::enviarProducao(int primeiroItem, bool roteado)
{
    // The production start is the server's time of day. It is kept on the sale's cash date rather
    // than on no date at all: VIT_HRPRODUCAOINI is a timestamp, every reader (the production rows'
    // TRP_HRPRODUCAOINI, the movement exports) takes only its time, and the other sale modes store
    // it the same way, so a table's items and a counter's look alike in the database.
    if (!dtVIT_HRPRODUCAOINI.isValid()) {
        const QTime hora = MDDatabase->HoraServidor();
        dtVIT_HRPRODUCAOINI = QDateTime(dDataVenda, QTime(hora.hour(), hora.minute(), hora.second()));
    }
    // Asked for when the product is routed to a production display.
    const std::optional<bool> r = chamarOuAvisar(Ganchos::instancia().EnviarTRPporLancto,
                                                 {roteado, QStringLiteral("O envio dos itens à produção")}, primeiroItem,
                                                 false, dtVIT_HRPRODUCAOINI);
    return r.value_or(!roteado);
}
