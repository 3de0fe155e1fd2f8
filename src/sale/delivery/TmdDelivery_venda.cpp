// The opening of an order (its sale row, its order row and, on a terminal whose delivery orders go
// to the fiscal printer while entered, the coupon opened journal-first), its items, and the end of
// its entry through the payment step.
#include "sale/delivery/RegrasDelivery.h"
#include "sale/delivery/TmdDelivery.h"

#include "cash/TMDCaixa.h"
#include "cash/Untfuncoes_queda.h"
#include "sale/composition/ComposicaoComum.h"
#include "sale/composition/ProdutoModoVenda.h"
#include "sale/composition/RecursosLancamentoVenda.h"
#include "sale/composition/VendaOrientada.h"
#include "core/GanchoRecurso.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "core/counters/TMDCounters.h"
#include "core/db/TMDDatabase.h"
#include "core/input/TMDInput.h"
#include "core/journal/OperacaoJournal.h"
#include "core/journal/TMDJournal.h"
#include "core/settings/TMDSettings.h"
#include "fiscal/ecf/TMDFiscal.h"
#include "fiscal/ecf/Untecf.h"
#include "printing/Untfuncoes_delivery.h"
#include "sale/finalize/EntradaFinalizaVenda.h"
#include "sale/finalize/TelasFinaliza.h"
#include "sale/model/TMDVenda.h"

using namespace RegrasDelivery;

namespace {

const QString kErroFinalizacao =
    QStringLiteral("Ocorreu erro durante a finalização da venda.\rPortanto, ela será perdida. Lance-a novamente.");

} // namespace

void TmdDelivery::InicializarVenda(const QString &ModoVenda)
{
    Q_UNUSED(ModoVenda); // the screens clear their own controls
    iVEN_CONTROLE = 0;
    MDVenda->RevogarPesoManual();
    sVEN_SITUACAO = sVDE_IMPR = QStringLiteral(" ");
    iVIT_NUMLANCTO = iVIT_NUMLANCTOF = 1;
    vTotBruto = vVDE_VLRTXENTR = vVEN_VLRDESCTO = Currency();
    rQtdeAux = Currency(1);
    slVDE_OBSGERAL.clear();
    bModoLancto = bVendaAberta = bAlterado = false;
    sVEN_COO.clear();
    sVEN_DATAECF.clear();
    sVEN_CCF.clear();
    sVEN_DOTZID.clear();
    sVEN_CF = QStringLiteral("N");
    sVDE_TXENTRALTERADA = QStringLiteral("N");
    dDataVenda = MDIdentity->dCAI_DATA;
    iCLI_CODIGO = iENT_CODIGO = iPRO_CODIGOPRINCIPAL = iREG_CODIGO = 0;
    Cliente = DadosClienteVenda{};
    sDOC_DOCUMENTO.clear();
    iDOC_CODIGO = iDOI_CODIGO = 0;
    bTXE_TRABVALOR = bTXE_TRABPERCENTUAL = false;
    vTXE_VALOR = vTXE_PERCENTUAL = Currency();
    InicializarVariaveisProduto();
    sALI_FISCAL.clear();
    dtVIT_HRPRODUCAOINI = QDateTime();
    iPRP_CODIGO = iPPI_SEQ = 0;
    MDVenda->VO.Limpar();
    vTOTALTXENTADICIONAL = Currency();
    bTRABVLRTXADIC = MDSettings->LerConfiguracao(QStringLiteral("CFG_DELTRABVLRTXADIC")) == QLatin1String("S");
    vVLRTXENTADICIONAL = bTRABVLRTXADIC ? Currency::fromString(MDSettings->LerConfiguracao(QStringLiteral("CFG_DELPERCTXADICIONAL")))
                                        : Currency();
    if (MDVenda->VendaAberta())
        MDVenda->FecharVenda();
}

void TmdDelivery::cancelarCupomAberto()
{
    if (sVEN_CF != QLatin1String("S"))
        return;
    (void)Untecf::CancelarCupomNaoGravado(); // a refusal was told, its intent kept for the next start
    sVEN_CF = QStringLiteral("N");
}

bool TmdDelivery::abrirCupomFiscal(const QString &ModoVenda)
{
    const int ecf = MDIdentity->iECF;
    if (!Untecf::ValidarECF(ecf, sVEN_NUMSERIE, sVEN_DATAECF, true, true, true, false))
        return false;
    // The intent first: a coupon the printer opens and the order never stores (a crash in between)
    // is cancelled by the next start's recovery. Without it the printer is not driven.
    if (!MDJournal->GravarControlepOperacao(Untfuncoes::EtapaAberturaCupom, QStringLiteral("S"), MDIdentity->iLojaPadrao,
                                            MDIdentity->dCAI_DATA, 0, tvDelivery))
        return false;
    PontoQueda::Marcar("delivery.cupom.intencao");
    if (!Untecf::AbrirCupom(ecf, sDOC_DOCUMENTO, QStringLiteral("0"), Cliente.CLI_NOME, Cliente.CLI_ENDERECO)) {
        (void)MDJournal->ExcluirControleOperacao(); // nothing was opened
        MDInput->DesbloquearTecladoMouse();
        if (Untfuncoes::Confirmar(QStringLiteral("Destrava Cupom?")))
            Untecf::DestravarCupom(ecf);
        InicializarVenda(ModoVenda);
        return false;
    }
    PontoQueda::Marcar("delivery.cupom.aberto");
    sVEN_CF = QStringLiteral("S");
    if (!Untecf::NumeroCupom(ecf, sVEN_COO))
        return false;
    if ((sVEN_DATAECF.isEmpty() || !QDate::fromString(sVEN_DATAECF, QStringLiteral("dd/MM/yyyy")).isValid())
        && !Untecf::DataMovimento(ecf, sVEN_DATAECF, false))
        return false;
    return Untecf::NumeroCCF(ecf, sVEN_CCF);
}

void TmdDelivery::desfazerAbertura(const QString &ModoVenda)
{
    cancelarCupomAberto();
    MDVenda->CancelarAlteracoesVenda();
    MDDatabase->CancelarTransacao(TMDDatabase::ibtPrincipal);
    MDDatabase->CancelarTransacao(TMDDatabase::ibtTravamento);
    InicializarVenda(ModoVenda);
}

bool TmdDelivery::NovaVenda(const QString &ModoVenda)
{
    if (MDIdentity->gb_NFCSAT && MDIdentity->gb_PDVTrabNotaFiscCons) {
        TMDCaixa &caixa = TMDCaixa::instancia();
        if (!MDVenda->ConsultarSituacaoUltimaVendaPDV(MDIdentity->dCAI_DATA, MDIdentity->iPDV_CODIGO)
            || !caixa.ValidarDataPDV(MDIdentity->dCAI_DATA, QDate::currentDate())
            || !caixa.ValidarDataAberturaCaixa(MDIdentity->dCAI_DATA))
            return false;
    }
    bool temDigito = false;
    for (QChar c : sDOC_DOCUMENTO)
        temDigito = temDigito || c.isDigit();
    if (!temDigito)
        sDOC_DOCUMENTO.clear();
    if (bVendaAberta)
        return false;
    sVEN_CF = QStringLiteral("N");
    if (bSistemaECF && !abrirCupomFiscal(ModoVenda)) {
        // The printer refused or did not answer: what it opened is cancelled.
        cancelarCupomAberto();
        InicializarVenda(ModoVenda);
        return false;
    }
    const int cliente = iCLI_CODIGO;
    const int proposto = iVDE_NUMPEDIDO;
    dDataVenda = MDIdentity->dCAI_DATA;
    iVEN_CONTROLE = MDVenda->InserirVenda({.TipoVenda = tvDelivery,
                                           .TipoVendaSite = quint8(MDIdentity->gi_CodiVendSiteDeli),
                                           .TipoDocumento = iDOI_CODIGO,
                                           .VEN_CF = sVEN_CF,
                                           .VEN_NUMSERIE = sVEN_NUMSERIE,
                                           .VEN_COO = sVEN_COO,
                                           .DOC_DOCUMENTO = sDOC_DOCUMENTO,
                                           .VEN_NOMECLI = Cliente.CLI_NOME,
                                           .VEN_ENDERECOCLI = Cliente.CLI_ENDERECO,
                                           .VEN_DATAECF = sVEN_DATAECF,
                                           .VEN_CCF = sVEN_CCF,
                                           .VEN_DOTZID = Cliente.CLI_DOTZID,
                                           .NumECF = MDIdentity->iNumeroECF});
    if (iVEN_CONTROLE < 1) {
        desfazerAbertura(ModoVenda);
        return false;
    }
    const int numero = InserirVdDelivery(iVEN_CONTROLE, proposto, cliente, MDIdentity->dCAI_DATA);
    if (numero <= 0) {
        desfazerAbertura(ModoVenda);
        return false;
    }
    iVDE_NUMPEDIDO = numero;
    iCLI_CODIGO = cliente;
    // The day's counter follows the numbers used, so the imports' next number is above it.
    (void)MDCounters->GerarControleData(MDIdentity->iLojaPadrao, MDIdentity->dCAI_DATA, QStringLiteral("VDE_NUMPEDIDO"), numero,
                                        false); // a counter not drawn is told there; the reservation keeps the number
    if (MDVenda->AplicarVenda() != 0) {
        Untfuncoes::Mensagem(kAtencao, kErroFinalizacao);
        desfazerAbertura(ModoVenda);
        return false;
    }
    MDDatabase->ConfirmarTransacaoPermanecerAberta(TMDDatabase::ibtPrincipal);
    PontoQueda::Marcar("delivery.venda.gravada");
    if (sVEN_CF == QLatin1String("S"))
        (void)MDJournal->ExcluirControleOperacao(); // the coupon has its sale now
    bVendaAberta = true;
    (void)MDVenda->InicVariRestProd();
    lancarCuponsAbertura(ModoVenda);
    return true;
}

bool TmdDelivery::CarregarProduto(const QString &Codigo, const QString &ModoVenda, Currency &Qtde, int PNI_NIVEL, bool AliquotaNaConsulta,
                                  bool *NaoCadastrado, const QString &CorDe, const QString &CorAte)
{
    const std::optional<ProdutoModoVenda::Produto> p = ProdutoModoVenda::Consultar(
        {.PRO_CODIGO = Codigo, .PNI_NIVEL = PNI_NIVEL, .sTipoTelaVenda = ModoVenda, .TipoVenda = tvDelivery, .CorDe = CorDe, .CorAte = CorAte,
         .NaoCadastrado = NaoCadastrado},
        bSistemaECF && AliquotaNaConsulta, Qtde);
    if (!p)
        return false;
    ProdutoModoVenda::Guardar(*this, *p);
    bPRO_ACOMPANHAMENTO = p->consultado.PRO_ACOMPANHAMENTO;
    bPegarPesoBalanca = p->consultado.PegarPesoBalanca;
    bEtiqueta = p->consultado.CodBarra;
    // The additional per-product fee raises the unit price; what the items launched carry of it is
    // the order's extra fee (added at each launch, by its quantity).
    vAdicionalUnitario = Currency();
    if (bTRABVLRTXADIC && vVLRTXENTADICIONAL > Currency()) {
        vAdicionalUnitario = Untfuncoes::ArredondarPercentual({vPNI_VALOR, vVLRTXENTADICIONAL}, 2);
        vPNI_VALOR += vAdicionalUnitario;
    }
    return true;
}

bool TmdDelivery::InserirItem(const QString &ModoVenda, const QString &CodigoProduto, Currency Qtde, int VIT_NUMLANCTOPRINCIPAL,
                              const QString &VIT_VOOBRIGATORIA, const QString &ps_ResgQuirm, const GrupoItem *pGrupo)
{
    static const GrupoItem semGrupo;
    const GrupoItem &Grupo = pGrupo ? *pGrupo : semGrupo;
    Q_UNUSED(ModoVenda); // the screens show the item themselves
    if (iVEN_CONTROLE < 1 || iVDE_NUMPEDIDO < 1)
        return false;
    const Currency valor = Untfuncoes::ArredondarProduto({Qtde, vPNI_VALOR}, 2);
    const int numeroF = valor > Currency() ? iVIT_NUMLANCTOF : 0;
    const QTime hora = agoraSegundos();
    QString VIT_CF = QStringLiteral("N");
    QString descricao = sPRO_DESCRICAO;
    if (bSistemaECF && valor > Currency()) {
        const QString resumida = MDVenda->DescricaoResumidaProduto(CodigoProduto, false);
        const QString base = resumida.isEmpty() ? sPRO_DESCRICAO : resumida;
        descricao = sPNI_DESCRICAO.isEmpty() ? base : base + QStringLiteral(" / ") + sPNI_DESCRICAO;
        const ClientDataSet &v = MDVenda->cdsVenda;
        // The intent first: without it the printer is not driven (the writer told the operator).
        if (!MDJournal->GravarControlepOperacaoItem(
                {.Etapa = 1, .VEN_CF = v.FieldByName(QStringLiteral("VEN_CF")).asString(),
                 .LOJ_CODIGO = int(v.FieldByName(QStringLiteral("LOJ_CODIGO")).asInteger()),
                 .CAI_DATA = v.FieldByName(QStringLiteral("CAI_DATA")).asDate(), .VEN_CONTROLE = iVEN_CONTROLE,
                 .VEN_TIPOVENDA = tvDelivery, .VIT_NUMLANCTO = iVIT_NUMLANCTO, .VIT_NUMLANCTOF = numeroF, .VIT_HORA = hora,
                 .PRO_CODIGO = iPRO_CODIGO, .PNI_NIVEL = iPNI_NIVEL, .VIT_VLRUNIT = vPNI_VALOR, .VIT_VLRPO = vPNI_VALORPO,
                 .VIT_QTDE = Qtde, .VIT_OBSERVACAO = sVIT_OBSERVACAO, .DPI_CODIGO = iDPI_CODIGO, .VIT_COMBINADO = Grupo.VIT_COMBINADO,
                 .VIT_TRP = iVIT_TRP, .VIT_COMPOSTO = Grupo.VIT_COMPOSTO, .VIT_COMPOSTOPRINCIPAL = Grupo.VIT_COMPOSTOPRINCIPAL,
                 .VIT_COMPOSTOTIPO = Grupo.VIT_COMPOSTOTIPO, .COP_CODIGO = Grupo.COP_CODIGO, .TipoVendaSite = quint8(MDIdentity->gi_CodiVendSiteDeli), .VIT_ALIQUOTA = sALI_FISCAL,
                 .VIT_CF = QStringLiteral("S"), .VIT_NUMLANCTOPRINCIPAL = VIT_NUMLANCTOPRINCIPAL,
                 .VIT_VOOBRIGATORIA = VIT_VOOBRIGATORIA}))
            return false;
        PontoQueda::Marcar("delivery.item.intencao");
        const QString tipoQtde = MDIdentity->sECFTipoQtde.isEmpty() ? QStringLiteral("F") : MDIdentity->sECFTipoQtde;
        if (!Untecf::RegistrarItem({.Modelo = MDIdentity->iECF, .Codigo = ComposicaoComum::codigoFiscal(sPRO_CODBARRA, iPRO_CODIGO),
                                    .Descricao = TMDFiscal::CestNCMDescProd(iPRO_CODIGO) + descricao, .Aliquota = sALI_FISCAL,
                                    .TipoQtde = tipoQtde, .Qtde = Qtde.format(Untfuncoes::MascaraQTDE()),
                                    .VlrUnit = vPNI_VALOR.format(QStringLiteral("#####0.00")), .Unidade = sPRO_UNIDADE,
                                    .NumItem = numeroF}))
            return false; // the journal stays: the recovery asks the printer for its last item
        PontoQueda::Marcar("delivery.item.impresso");
        VIT_CF = QStringLiteral("S");
    }
    const VendaItemInserido item = MDVenda->InserirVendaItem(
        {.CAI_DATA = dDataVenda, .VEN_CONTROLE = iVEN_CONTROLE, .VIT_NUMLANCTO = iVIT_NUMLANCTO, .VIT_NUMLANCTOF = numeroF,
         .VIT_HORA = hora, .PRO_CODIGO = iPRO_CODIGO, .PRO_CODBARRA = sPRO_CODBARRA, .PNI_NIVEL = iPNI_NIVEL,
         .PRO_DESCRICAO = descricao, .PNI_DESCRICAO = sPNI_DESCRICAO, .PRO_UNIDADE = sPRO_UNIDADE, .VIT_VLRUNIT = vPNI_VALOR,
         .VIT_VLRPO = vPNI_VALORPO, .VIT_QTDE = Qtde, .VIT_OBSERVACAO = sVIT_OBSERVACAO, .DPI_CODIGO = iDPI_CODIGO,
         .VIT_COMBINADO = Grupo.VIT_COMBINADO, .VIT_TRP = iVIT_TRP, .VIT_COMPOSTO = Grupo.VIT_COMPOSTO,
         .VIT_COMPOSTOPRINCIPAL = Grupo.VIT_COMPOSTOPRINCIPAL, .VIT_COMPOSTOTIPO = Grupo.VIT_COMPOSTOTIPO, .COP_CODIGO = Grupo.COP_CODIGO,
         .TipoVendaSite = MDVenda->ObterTipoVendaSite(tvDelivery, 0), .iPosicaoCli = 0,
         .VIT_ALIQUOTA = sALI_FISCAL, .VIT_CF = VIT_CF, .VIT_NUMLANCTOPRINCIPAL = VIT_NUMLANCTOPRINCIPAL,
         .PRO_BALANCA = bPRO_BALANCA, .PRO_QTDEFRACIONADA = bPRO_QTDEFRACIONADA, .VIT_VOOBRIGATORIA = VIT_VOOBRIGATORIA,
         .PRP_CODIGO = iPRP_CODIGO, .PPI_SEQ = iPPI_SEQ, .ps_DesmVO = us_DesmVO, .ps_ResgQuirm = ps_ResgQuirm});
    if (!item)
        return false;
    // The stored gross follows the items, for the look-ups of every terminal.
    ClientDataSet &v = MDVenda->cdsVenda;
    v.Edit();
    v.setValue(QStringLiteral("VEN_VLRBRUTO"), vTotBruto + valor);
    v.setValue(QStringLiteral("VEN_VLRTOTAL"), vTotBruto + valor - vVEN_VLRDESCTO);
    v.Post();
    // A store that fails loses nothing and says nothing: the item stays in the record set (the
    // record set's apply logged why) and goes with the order's next store, and the closing's store
    // tells the operator when that one fails too. A fiscal item stays journalled for the recovery.
    if (MDVenda->AplicarVenda() == 0) {
        MDDatabase->ConfirmarTransacaoPermanecerAberta(TMDDatabase::ibtPrincipal);
        PontoQueda::Marcar("delivery.item.gravado");
        if (VIT_CF == QLatin1String("S"))
            (void)MDJournal->ExcluirControleOperacao(); // the item is stored: nothing left to recover
    }
    vTotBruto += valor;
    vTOTALTXENTADICIONAL += Untfuncoes::ArredondarProduto({vAdicionalUnitario, Qtde}, 2);
    iVIT_NUMLANCTO = item.VIT_NUMLANCTO + 1;
    if (valor > Currency())
        iVIT_NUMLANCTOF = item.VIT_NUMLANCTOF + 1;
    return true;
}

bool TmdDelivery::LanctoItem(int PRO_CODIGO, const QString &ModoVenda, Currency fQtde, const QString &ps_ResgQuirm)
{
    if (!bVendaAberta && !NovaVenda(ModoVenda))
        return false;
    if (!MDVenda->ValiQtdeItemNFC())
        return false;
    const int primeiroItem = iVIT_NUMLANCTO;
    const int trp = iVIT_TRP;
    if (!InserirItem(ModoVenda, QString::number(PRO_CODIGO), fQtde, 0, {}, ps_ResgQuirm))
        return false;
    rQtdeAux = Currency(1);
    iPNI_NIVEL = 0;
    (void)MDVenda->LancarObservacao(QString::number(PRO_CODIGO), ModoVenda, false); // given up: the item keeps none
    bAlterado = true;
    sVIT_OBSERVACAO.clear(); // the observation was the launched item's, not its steps'
    // The steps of the product just launched follow it (the main item is the one just written).
    // The guided sale stores the totals and recomputes the fee itself.
    const bool vendaGuiada = ativa("CFG_GRUPOTOUCH");
    if (!vendaGuiada) {
        // Without touch groups a plain item goes to production with the order's tickets.
        AtualizarTaxaEntrega(false);
        return true;
    }
    const bool guiada = ExecutarVendaGuiada(ModoVenda, PRO_CODIGO, iVIT_NUMLANCTO - 1, fQtde);
    // Production at the launch follows the guided sale also when a step was given up: what was
    // launched (and not undone) goes to production.
    const bool enviado = EnviarLanctoProducao(primeiroItem, trp > 0);
    return guiada && enviado;
}

bool TmdDelivery::EnviarLanctoProducao(int VIT_NUMLANCTOInicial, bool Pedido)
{
    if (!MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_DELTRPPORLANCTO")))
        return true;
    if (!dtVIT_HRPRODUCAOINI.isValid()) {
        const QTime hora = MDDatabase->HoraServidor();
        dtVIT_HRPRODUCAOINI = QDateTime(dDataVenda, QTime(hora.hour(), hora.minute(), hora.second()));
    }
    return chamarOuAvisar(Ganchos::instancia().EnviarTRPporLancto, {Pedido, QStringLiteral("O envio dos itens à produção")},
                          VIT_NUMLANCTOInicial, false, dtVIT_HRPRODUCAOINI)
        .value_or(!Pedido);
}

bool TmdDelivery::ExecutarVendaGuiada(const QString &ModoVenda, int PRO_CODIGO, int VIT_NUMLANCTOPRINCIPAL, Currency Qtde)
{
    ModoVendaVO m;
    m.TipoVenda = tvDelivery;
    m.sModoVenda = ModoVenda;
    m.bSistemaECF = bSistemaECF;
    // A step's product is looked up and written as any item of the order (the per-product fee
    // and the fiscal printer included); the receipt is rebuilt from the items by the screens.
    m.InserirItem = [this, ModoVenda](int produto, Currency qtde, int principal, const QString &obrigatoria, int, int) {
        const QString codigo = QString::number(produto);
        Currency lida = qtde;
        iPNI_NIVEL = 0;
        if (!CarregarProduto(codigo, ModoVenda, lida, 0, false))
            return InsercaoVO::Recusado;
        // The step's launch rule: the tax code on the fiscal printer, the refusal naming the code.
        const ResultadoRegrasLancamento r =
            AplicarRegrasLancamento(ModuloAtual(), RegrasDoCaminho(CaminhoLancamento::VendaGuiadaProduto),
                                    {.PRO_CODIGO = iPRO_CODIGO, .ExigeAliquota = bSistemaECF}, RecursosLancamentoVenda());
        if (!r)
            return InsercaoVO::Recusado;
        if (!r.ALI_FISCAL.isEmpty())
            sALI_FISCAL = r.ALI_FISCAL;
        if (!InserirItem(ModoVenda, codigo, qtde, principal, obrigatoria))
            return InsercaoVO::Falhou;
        (void)MDVenda->LancarObservacao(codigo, ModoVenda, false); // given up: the item keeps none
        return InsercaoVO::Inserido;
    };
    m.AtualizarTotal = [this] { vTotBruto = MDVenda->TotalItem(iVEN_CONTROLE); };
    // A step's product that composes by itself opens the order screen's composition.
    m.Compor = ComporPasso;
    const bool guiada = VendaOrientada::ExecutarVendaOrientada(m, PRO_CODIGO, VIT_NUMLANCTOPRINCIPAL, Qtde);
    m.AtualizarTotal();
    iPNI_NIVEL = 0;
    GuardarTotais();
    return guiada;
}

void TmdDelivery::GuardarTotais()
{
    bAlterado = true;
    ClientDataSet &v = MDVenda->cdsVenda;
    if (v.Active() && !v.IsEmpty()) {
        v.Edit();
        v.setValue(QStringLiteral("VEN_VLRBRUTO"), vTotBruto);
        v.setValue(QStringLiteral("VEN_VLRTOTAL"), vTotBruto - vVEN_VLRDESCTO);
        v.Post();
    }
    if (MDVenda->AplicarVenda() == 0)
        MDDatabase->ConfirmarTransacaoPermanecerAberta(TMDDatabase::ibtPrincipal);
    else
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Ocorreu erro durante a confirmação dos dados."));
    AtualizarTaxaEntrega(false);
}

QStringList TmdDelivery::MensagemCupom() const
{
    QStringList linhas;
    if (MDSettings->LerConfiguracao(QStringLiteral("CFG_DELDADOSCLIRELGERENCIAL")).toUpper() == QLatin1String("S"))
        return linhas;
    linhas << QStringLiteral("Fone: ") + Cliente.CLI_FONE << Cliente.CLI_NOME
           << (Cliente.CLI_COMPL.trimmed().isEmpty() ? Cliente.CLI_ENDERECO : Cliente.CLI_ENDERECO + QLatin1Char(' ') + Cliente.CLI_COMPL)
           << QStringLiteral("Bairro: ") + Cliente.CLI_BAIRRO;
    if (!Cliente.CLI_REFERENCIA.trimmed().isEmpty())
        linhas << Cliente.CLI_REFERENCIA;
    for (const QString &l : slVDE_OBSGERAL)
        if (!l.trimmed().isEmpty())
            linhas << l;
    return linhas;
}

bool TmdDelivery::FinalizarVenda(const QString &ModoVenda, bool FinalizarCupFiscal, const QStringList *memCupom)
{
    MDVenda->VO.Limpar();
    bVendaCanceladaPagamento = false;
    ClientDataSet &vd = MDVenda->cdsVendaDelivery;
    if (!bVendaAberta || !vd.Active() || vd.IsEmpty())
        return false;
    vd.Edit();
    vd.setValue(QStringLiteral("VDE_VLRTXENTR"), vVDE_VLRTXENTR);
    vd.setValue(QStringLiteral("VDE_OBSGERAL"), slVDE_OBSGERAL.join(QLatin1Char('\n')));
    vd.setValue(QStringLiteral("VDE_TXENTRALTERADA"), sVDE_TXENTRALTERADA);
    if (iREG_CODIGO >= 1)
        vd.setValue(QStringLiteral("REG_CODIGO"), iREG_CODIGO);
    else
        vd.setValue(QStringLiteral("REG_CODIGO"), SqlValue());
    vd.setValue(QStringLiteral("VDE_VLRTXENTADICIONAL"), vTOTALTXENTADICIONAL);
    vd.Post();
    const bool produto = MDSettings->LerConfiguracao(QStringLiteral("CFG_DELTIPOTXENTREGA")).toUpper() == QLatin1String("P");
    const EntradaFinalizaVenda entrada{.VEN_CONTROLE = iVEN_CONTROLE,
                                       .TipoVenda = tvDelivery,
                                       .VEN_VLRBRUTO = produto ? vTotBruto + vVDE_VLRTXENTR : vTotBruto,
                                       .Acrescimo = produto ? Currency() : vVDE_VLRTXENTR,
                                       .VEN_VLRDESCTO = vVEN_VLRDESCTO,
                                       .FinalizarCupFiscal = bSistemaECF && FinalizarCupFiscal,
                                       .Mensagem = MensagemCupom(),
                                       .VEN_NUMSERIE = sVEN_NUMSERIE};
    const TelasFinaliza &telas = TelasFinaliza::instancia();
    const Recurso tela{true, QStringLiteral("A tela de finalização da venda")};
    ResultadoFinalizaVenda pago;
    if (modoTeclado(ModoVenda)) {
        // The payment screen shows the order's preview (it only reads it).
        QStringList cupom = memCupom ? *memCupom : QStringList();
        pago = chamarOuAvisar(telas.FinalizaVenda, tela, entrada, &cupom).value_or(ResultadoFinalizaVenda{});
    } else {
        pago = chamarOuAvisar(telas.TouchFinalizaVenda, tela, entrada).value_or(ResultadoFinalizaVenda{});
    }
    bVendaCanceladaPagamento = pago.VendaCancelada;
    if (!pago)
        return false;
    if (MDVenda->AplicarVenda() != 0) {
        MDInput->DesbloquearTecladoMouse();
        Untfuncoes::Mensagem(kAtencao, kErroFinalizacao);
        MDVenda->CancelarAlteracoesVenda();
        MDDatabase->CancelarTransacao(TMDDatabase::ibtPrincipal);
        MDDatabase->CancelarTransacao(TMDDatabase::ibtTravamento);
        return false;
    }
    MDDatabase->ConfirmarTransacao(TMDDatabase::ibtPrincipal);
    MDDatabase->ConfirmarTransacao(TMDDatabase::ibtTravamento);
    bVendaAberta = false;
    sVEN_SITUACAO = MDVenda->cdsVenda.FieldByName(QStringLiteral("VEN_SITUACAO")).asString();
    // The conference stub goes with the order (the printing reads the setting that asks for it).
    if (!pago.VendaCancelada)
        Untfuncoes::ImprimirCanhotoDelivery(true, iVEN_CONTROLE, dDataVenda);
    if (!pago.VendaCancelada && ativa("CFG_DELDADOSCLIRELGERENCIAL") && bSistemaECF && FinalizarCupFiscal)
        (void)ImprimirDadosPedido(0, false, true);
    return true;
}

bool TmdDelivery::LancarTaxaComoItem()
{
    const Currency taxa = vVDE_VLRTXENTR;
    if (taxa <= Currency() || iVEN_CONTROLE < 1)
        return true;
    const int codigo = int(MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_DELPROCODTXENTREGA")));
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT PRO_CODIGO FROM CADPRODUTO WHERE LOJ_CODIGO = :LOJ AND PRO_CODIGO = :PRO"), ds,
                              TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLOJ_CODIGO}, {"PRO", codigo}})
        != TMDDatabase::rsOk)
        return false; // told by the database layer
    const bool ecf = bSistemaECF;
    bSistemaECF = false; // the coupon registers it with the other items
    Currency qtde(1);
    if (codigo <= 0 || ds->IsEmpty() || !CarregarProduto(QString::number(codigo), QStringLiteral("D"), qtde)) {
        bSistemaECF = ecf;
        MDInput->DesbloquearTecladoMouse();
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Produto cadastrado como Taxa de Entrega não encontrado."));
        return true;
    }
    vAdicionalUnitario = Currency(); // the fee carries no fee of its own
    vPNI_VALOR = vPNI_VALORPO = taxa;
    // The stored gross is the items' (with the fee inside it once the fee is an item).
    vTotBruto = MDVenda->TotalItem(iVEN_CONTROLE);
    ClientDataSet &vd = MDVenda->cdsVendaDelivery;
    vd.Edit();
    vd.setValue(QStringLiteral("VDE_VLRTXENTR"), Currency());
    vd.Post();
    vVDE_VLRTXENTR = Currency();
    const bool inserido = InserirItem(QStringLiteral("D"), QString::number(codigo), Currency(1));
    bSistemaECF = ecf;
    InicializarVariaveisProduto();
    // The item and the cleared fee are stored together, or neither.
    DataSetPtr lido;
    const bool gravado = inserido
                         && MDDatabase->Consultar(QStringLiteral("SELECT VDE_VLRTXENTR FROM VENDADELIVERY WHERE LOJ_CODIGO = :LOJ AND "
                                                                 "CAI_DATA = :DATA AND VEN_CONTROLE = :VEN"),
                                                  lido, TMDDatabase::ibtAuxiliar,
                                                  {{"LOJ", MDIdentity->iLojaPadrao}, {"DATA", dDataVenda}, {"VEN", iVEN_CONTROLE}})
                                == TMDDatabase::rsOk
                         && !lido->IsEmpty() && lido->FieldByName(QStringLiteral("VDE_VLRTXENTR")).asCurrency() == Currency();
    if (!gravado) {
        MDVenda->CancelarAlteracoesVenda();
        MDDatabase->CancelarTransacao(TMDDatabase::ibtPrincipal);
        vVDE_VLRTXENTR = taxa;
        return false;
    }
    MDDatabase->ConfirmarTransacao(TMDDatabase::ibtPrincipal);
    PontoQueda::Marcar("delivery.expedicao.taxaitem");
    return true;
}

bool TmdDelivery::DesfazerTaxaComoItem()
{
    const int codigo = int(MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_DELPROCODTXENTREGA")));
    ClientDataSet &it = MDVenda->cdsVendaItem;
    if (codigo <= 0 || !MDVenda->VendaAberta() || !it.Active()
        || !it.Locate(QStringLiteral("PRO_CODIGO;VIT_CANCITEM"), {codigo, QStringLiteral("N")}))
        return true;
    const Currency taxa = it.FieldByName(QStringLiteral("VIT_VLRUNIT")).asCurrency();
    it.Edit();
    it.setValue(QStringLiteral("VIT_CF"), QStringLiteral("N"));
    it.Post();
    MDVenda->CancVendaItem(QString(), QDateTime::currentDateTime(), QStringLiteral("A"), true);
    // The fee goes back to the order. Its stored gross and total stay: with the fee sold as a
    // product the gross held the fee before the item was made, as the payment step stored it.
    ClientDataSet &vd = MDVenda->cdsVendaDelivery;
    vd.Edit();
    vd.setValue(QStringLiteral("VDE_VLRTXENTR"), taxa);
    vd.Post();
    if (MDVenda->AplicarVenda() != 0) {
        MDVenda->CancelarAlteracoesVenda();
        MDDatabase->CancelarTransacao(TMDDatabase::ibtPrincipal);
        return false; // told by the record set's apply
    }
    MDDatabase->ConfirmarTransacao(TMDDatabase::ibtPrincipal);
    vVDE_VLRTXENTR = taxa;
    vTotBruto -= taxa;
    return true;
}
