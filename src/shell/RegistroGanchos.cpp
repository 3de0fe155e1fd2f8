#include "shell/RegistroGanchos.h"
#include "shell/RegistroBalcaoPagamento.h"
#include "kiosk/ui/RegistroQuiosque.h"
#include "kiosk/GanchosSaidaQuiosque.h"
#include "shell/RegistroCancelamentoNFC.h"
#include "shell/RegistroProducaoVendas.h"
#include "core/store/TMDStore.h"
#include "sale/model/TMDVenda.h"

#include "backoffice/catalogue/ui/RegistroTelasCatalogoII.h"
#include "backoffice/catalogue/ui/RegistroTelasCatalogoVenda.h"
#include "backoffice/catalogue/ui/RegistroTelasProdutos.h"
#include "backoffice/catalogue/ui/RegistroTelasConfigProduto.h"
#include "backoffice/catalogue/ui/RegistroTelasConfigTRPPDV.h"
#include "backoffice/devices/ui/TfrmMenuImpressoraRelatorio.h"
#include "reports/ui/TfrmMenus.h"
#include "reports/ui/TfrmControle.h"
#include "fiscal/taxfiles/Untsintegra.h"
#include "fiscal/taxfiles/ui/TfrmConsDadosRedZ.h"
#include "production/ConcluirProducao.h"
#include "production/ui/TfrmTouchConcluirProducao.h"
#include "backoffice/config/ui/TfrmMenuConfiguracao.h"
#include "backoffice/config/ui/RegistroTelasTerminais.h"
#include "backoffice/config/geral/ui/TfrmConfigGeral.h"
#include "backoffice/staff/ui/RegistroTelasFinalizadores.h"
#include "backoffice/staff/ui/RegistroTelasPessoas.h"
#include "cash/AberturaCaixa.h"
#include "cash/RegistroCaixa.h"
#include "cash/ui/RegistroRelatoriosCaixa.h"
#include "cash/ui/RegistroTelasCaixa.h"
#include "cash/ui/RegistroTelasFechamento.h"
#include "cash/ui/TfrmVisualRelatorio.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/store/TMDLojas.h"
#include "core/startup/TMDGanchos.h"
#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/Untecf_ganchos.h"
#include "fiscal/ecf/Untecf_instalar.h"
#include "exports/GanchosExportacao.h"
#include "fiscal/paf/Untpafecf.h"
#include "fiscal/paf/Untpafecf_ganchos.h"
#include "fiscal/paf/TabelaProduto.h"
#include "fiscal/paf/ui/TfrmMenuFiscal.h"
#include "fiscal/ecf/Untecf_reducaoz.h"
#include "fiscal/ecf/ui/TfrmModulosFiscais.h"
#include "cash/FechatoCaixa.h"
#include "core/Currency.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_referencia.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/TMDSettings.h"
#include "fiscal/ecf/Untecf_impressao.h"
#include "printing/Untfuncoes_cupom_cancelamento.h"
#include "printing/Untfuncoes_comprovantes.h"
#include "printing/Untfuncoes_gaveta.h"
#include "printing/RelatorioWindows.h"
#include "sale/counter/CancelamentoCupomBalcao.h"
#include "sale/counter/TMDPreVenda.h"
#include "backoffice/config/ui/TfrmConfigRestricaoComp.h"
#include "backoffice/config/ui/TfrmCadLoja.h"
#include "backoffice/catalogue/ui/TfrmCadProduto.h"
#include "customers/retaguarda/TfrmCadClienteRetaguarda.h"
#include "fiscal/invoice/ui/TelasNFe.h"
#include "sale/composition/ui/EscolhaProdutoTelas.h"
#include "sale/counter/ui/ComposicaoBalcao.h"
#include "sale/composition/ui/TfrmTouchProdutoVOGrupoObrigatorio.h"
#include "sale/counter/ui/VendaOrientadaBalcao.h"
#include "sale/counter/ui/TfrmRedirecionar.h"
#include "sale/finalize/TMDTicket.h"
#include "sale/finalize/ui/RegistroTelasFinaliza.h"
#include "sale/counter/ui/TfrmQuantidade.h"
#include "sale/counter/ui/TfrmBalInformacao.h"
#include "kit/TfrmTouchTeclado.h"
#include "sale/counter/ui/TfrmConsLancto.h"
#include "sale/counter/ui/TfrmObsItem.h"
#include "sale/composition/ui/DialogosTouchVenda.h"
#include "sale/composition/ui/DialogosTecladoVenda.h"
#include "sale/counter/ui/TfrmConsProduto.h"
#include "sale/counter/ui/TfrmExcItem.h"
#include "sale/composition/ExclusaoItem.h"
#include "sale/counter/ui/TfrmObservacao.h"
#include "sale/card/QuedaCartao.h"
#include "sale/card/ServidorCaixa.h"
#include "sale/card/TmdCartao.h"
#include "sale/card/ui/RegistroTelasCartao.h"
#include "sale/card/ui/TfrmMenuAtivaInativaCartao.h"
#include "sale/card/ui/TfrmTouchConsCartao.h"
#include "sale/card/ui/TfrmTouchSelecionarCartao.h"
#include "sale/delivery/RegistroDelivery.h"
#include "sale/delivery/ui/RegistroTelasDelivery.h"
#include "sale/delivery/ui/CadastrosDeliveryTelas.h"
#include "sale/delivery/TmdDelivery.h"
#include "sale/delivery/ui/TfrmImportacaoTradeDelivery.h"
#include "sale/counter/TmdBalcao.h"
#include "sale/callcenter/ui/RegistroCallCenter.h"
#include "sale/online/GanchosNotaOnline.h"
#include "sale/online/ui/RegistroOnline.h"
#include "sale/online/ui/TfrmZuntFoodImpo.h"
#include "sale/manual/ui/VendaManual.h"
#include "sale/model/TMDContaCliente.h"
#include "customers/ui/RegistroTelasClientes.h"
#include "customers/PagamentoCliente.h"
#include "loyalty/CupomPromocional.h"
#include "sale/finalize/ui/TfrmConsFinalizador.h"
#include "customers/ui/TfrmCadCliente.h"
#include "customers/ui/TfrmConsCliente.h"
#include "customers/ui/TfrmConsCTAClientePorPeriodoConsolidado.h"
#include "customers/retaguarda/RegistroTelasClientesRetaguarda.h"
#include "reports/MenuRelatorio.h"
#include "sale/model/TelasCliente.h"
#include "sale/finalize/ui/TfrmValidarContraVale.h"
#include "sale/card/ui/TfrmCadIntervaloCartao.h"
#include "sale/card/ui/TfrmVdCartao.h"
#include "sale/table/Garcons.h"
#include "sale/table/ui/TfrmProdutoEspera.h"
#include "sale/table/ui/TfrmSelecionarGarcom.h"
#include "backoffice/config/MenuConfiguracao.h"
#include "sale/finalize/ui/TfrmTouchTaxaServMesa.h"
#include "sale/finalize/ui/TfrmTaxaServMesa.h"
#include "backoffice/catalogue/Untfuncoes_cfopcst.h"
#include "backoffice/staff/ui/TfrmCadTiposFinalizadores.h"
#include "backoffice/staff/ui/TfrmConfigFinalizadorNFC.h"
#include "fiscal/invoice/nota/RegrasNFCe.h"
#include "fiscal/invoice/nota/TributosAproximados.h"
#include "fiscal/invoice/nota/TTransmitirNotaNFCE.h"
#include "fiscal/invoice/nota/TMDNFe.h"
#include "fiscal/invoice/ui/TfrmMensRetoOper.h"
#include "sale/table/ui/TfrmTouchSelecionarGarcom.h"
#include "sale/table/TmdMesa.h"
#include "sale/table/ui/RegistroTelasMesa.h"
#include "kit/access/TfrmAutorizar.h"
#include "kit/access/Untfuncoes_acesso.h"
#include "kit/RegistroKit.h"
#include "kit/ShellHooks.h"
#include "kit/TfrmTouchViagem.h"
#include "shell/TerminalGarcom.h"
#include "cash/Untfuncoes_queda.h"
#include "core/log/TMDLogs.h"
#include "production/EnviarTRP.h"
#include "production/ConferenciaPedido.h"
#include "production/ImprimirDepto.h"
#include "production/ui/TfrmTouchTRP.h"
#include "sale/finalize/GanchosFechamento.h"
#include "cash/FechamentoDia.h"
#include "sync/AtualizacaoTabelas.h"
#include "sync/AvisosComunicacao.h"
#include "sync/Comunicador.h"
#include "sync/ui/TfrmComuMens.h"
#include "sync/ui/TfrmMenuComunicacao.h"
#include "sync/CardapioWeb.h"
#include "sync/Untoffline.h"
#include "core/startup/TMDConexao.h"
#include "backoffice/catalogue/Untfuncoes_catalogo.h"
#include "cash/TMDCaixa.h"
#include "customers/ConvenioCorporativo.h"
#include "core/db/TMDDatabase.h"
#include "core/db/TransacaoEscopo.h"
#include "exports/ui/TfrmMenuExportarArquivo.h"
#include "fiscal/taxfiles/ui/TfrmGerarArqMag.h"
#include "fiscal/taxfiles/LivroFiscalTexto.h"
#include "fiscal/taxfiles/CupomVendaExportacao.h"
#include "sale/model/GanchosCupomVenda.h"
#include "fiscal/taxfiles/ui/TfrmArqLivroFiscalPAF.h"
#include "shell/RegistroTEF.h"
#include "shell/RegistroFidelidade.h"
#include "shell/RegistroPedidoOnline.h"
#include "sale/delivery/ConsultaRota.h"
#include "sale/selfservice/TelasAutoAtendimento.h"
#include "shell/ui/TfrmLogin.h"
#include "sale/selfservice/ui/TfrmAutoAtendimento.h"
#include "sale/selfservice/ui/TfrmAutoAtendimentoBalcao.h"
#include "fiscal/ecf/CancelamentoCupomQueda.h"
#include "fiscal/paf/Untpafecf_xmlfisco.h"

#include <functional>
#include <initializer_list>

namespace Shell {

namespace {

// One row of a layer's table: a registration function of the layer, or a hook and its provider.
using Linha = std::function<void()>;

template <class Assinatura, class Provedor>
Linha ligar(Gancho<Assinatura> &gancho, Provedor provedor)
{
    return [&gancho, provedor = std::move(provedor)] { gancho = provedor; };
}

void preencher(std::initializer_list<Linha> tabela)
{
    for (const Linha &linha : tabela)
        linha();
}

// The Z counters of a period's sales set from the stored reductions of every printer: what the
// legal files, the electronic fiscal book and the movement file for the head office run first.
bool corrigirCRZVendas(const QDate &ini, const QDate &fim, QString &erro)
{
    return Untsintegra::CorrDadoReduZVend(ini, fim, {}, erro);
}

// ---- One table per layer, lowest first: a higher layer may replace what a lower one registered.

void ligarAcesso()
{
    preencher({
        &RegistrarGanchosKit,
        &RegistrarVerificadorSupervisor,
    });
}

void ligarCore()
{
    preencher({
        ligar(TMDGanchos::instancia().configurarRelatorioWindows,
              [](TMDCore &core, const QString &banco) { RelatorioWindows::ConfigurarRelatorioWindows(MDIdentity(core).sPathDados, banco); }),
        // The offline mode's replays (homologation mode asks for them).
        ligar(TMDGanchos::instancia().sincronizarServidorComLocal, [] { return Untoffline::SincronizarServidorComLocal(); }),
        ligar(TMDGanchos::instancia().sincronizarLocalComServidor, [] { return Untoffline::SincronizarLocalComServidor(); }),
    });
}

void ligarFiscal()
{
    preencher({
        &Untecf::RegistrarGanchosECF,
        &Untpafecf::RegistrarGanchos,
        &Untecf::RegistrarImpressaoFiscal,
        &RegistrarTelasFiscais,
        // The fiscal menu, its reports and files, and the legal version acknowledgement.
        &RegistrarTelasPAF,
        // The Z reduction's clean-up of the pre-sales dated before the printer's movement date.
        ligar(Untecf::GanchosReducaoZ::instancia().cancelarPreVendaDatasAnteriores,
              [](const QDate &data) {
                  (void)TMDPreVenda::instancia().CancelarPreVendaDatasAnteriores(data, true); // each failure was shown
              }),
    });
}

void ligarCaixa()
{
    preencher({
        &RegistrarCaixa,
        &RegistrarTelasCaixa,
        &RegistrarRelatoriosCaixa,
        &RegistrarTelasFechamentoCaixa,
        // The homologation clean-up of the cash opening: open pre-sales up to two days before the
        // printer's movement date, the same D-2 cancellation the menu start runs, so the flag is set.
        ligar(AberturaServicos::instancia().cancelarPreVendaDatasAnteriores,
              [](const QDate &data) {
                  (void)TMDPreVenda::instancia().CancelarPreVendaDatasAnteriores(data, true); // each failure was shown
              }),
        ligar(FechamentoServicos::instancia().imprValeAutoFechCaixa,
              [](Currency diferenca, const QDate &data, const QString &operador) {
                  (void)Untfuncoes::ImprimirValeFechamentoCaixa(diferenca, data, operador);
              }),
    });
}

void ligarVenda()
{
    preencher({
        &RegistrarTelasBalcao,
        &RegistrarTelasAutoAtendimento,
        &ComposicaoBalcao::Registrar,
        &TfrmTouchProdutoVOGrupoObrigatorio::Registrar,
        &VendaOrientadaBalcao::Registrar,
        &TMDPreVenda::Registrar,
        &RegistrarTelasFinaliza,
        &RegistrarTelasMesa,
        &RegistrarCartao,
        &RegistrarTelasCartao,
        // A weighing station's card button opens the self-service weighing terminal; its login is
        // the program's touch login.
        &RegistrarMenuAutoAtendimento,
        &RegistrarMenuAutoAtendimentoBalcao,
        ligar(TelasAutoAtendimento::instancia().TouchLogin, [] { return TfrmTouchLogin::ExibirForm(false, false, true); }),
        // The kiosk is left through the same touch login.
        ligar(GanchosSaidaQuiosque::instancia().TouchLogin, [] { return TfrmTouchLogin::ExibirForm(false, false, true); }),
        // The eat-in or take-away question is the kiosk's own dialog (the yes/no question is born
        // with the self-service question box).
        ligar(TelasAutoAtendimento::instancia().TouchViagem, [] { return TfrmTouchViagem::ExibirForm(); }),
        // The card lookup shows a sale's items on the counter's launch lookup.
        ligar(TfrmTouchConsCartao::Telas::instancia().ConsLancto,
              [](char cModo, int VEN_CONTROLE) { TfrmTouchConsLancto::ExibirForm(cModo, VEN_CONTROLE); }),
        // Cancelling or moving an inactive card's sale needs the user's permission.
        ligar(TfrmTouchAtivaInativaCartao::Telas::instancia().Permitir,
              [](const QString &Chave) {
                  if (Untfuncoes::FiltrarUsuario(MDIdentity->iLojaPadrao, MDIdentity->sUSU_NOME, Chave) > 0)
                      return true;
                  Untfuncoes::MensagemPermissaoNaoConcedida();
                  return false;
              }),
        // The card's waiter and service charge: the table service's dialogs.
        ligar(TfrmTouchSelecionarCartao::Telas::instancia().SelecionarGarcom,
              [](int &Codigo, QString &Nome) { return TfrmTouchSelecionarGarcom::ExibirForm(Codigo, Nome, 4); }),
        ligar(TmdCartao::Telas::instancia().TaxaServico,
              [](const QString &ModoVenda, int TipoVenda, Currency Base, Currency &Taxa) {
                  if (ModoVenda == QLatin1String("D"))
                      TfrmTaxaServMesa::ExibirForm(TipoVenda, Base, Taxa, false);
                  else
                      TfrmTouchTaxaServMesa::ExibirForm(TipoVenda, Base, Taxa, false);
              }),
        // The customers on a card: the counter's people-count dialogs, keyboard or touch.
        ligar(TmdCartao::Telas::instancia().QtdCliente,
              [](const QString &ModoVenda, int &QtdCliente) {
                  return ModoVenda == QLatin1String("D") ? TfrmQtdCliente::ExibirForm(QtdCliente)
                                                         : TfrmTouchQtdCliente::ExibirForm(4, QtdCliente);
              }),
        // The people at a table: the counter's people-count dialogs, keyboard or touch.
        ligar(TmdMesa::Telas::instancia().QtdCliente,
              [](const QString &ModoVenda, int &QtdCliente) {
                  return ModoVenda == QLatin1String("D") ? TfrmQtdCliente::ExibirForm(QtdCliente)
                                                         : TfrmTouchQtdCliente::ExibirForm(3, QtdCliente);
              }),
        // The touch dialogs the table screen borrows from the counter's.
        ligar(DialogosTouchVenda::instancia().Quantidade,
              [](int TipoVenda, Currency &Qtde, const QString &Produto, const QString &Unidade, bool BotaoQtde) {
                  return TfrmTouchQTDE::ExibirForm(TipoVenda, Qtde, Produto, Unidade, BotaoQtde);
              }),
        ligar(DialogosTouchVenda::instancia().CodigoBarras,
              [](QString &Codigo) { return TfrmTouchCodigoBarras::PegarCodigoBarras(Codigo); }),
        ligar(DialogosTouchVenda::instancia().ConsLancto, [](int VEN_CONTROLE) { TfrmTouchConsLancto::ExibirForm('V', VEN_CONTROLE); }),
        ligar(DialogosTouchVenda::instancia().MenuObservacao,
              [](ClientDataSet *cdsCupom) { TfrmTouchMenuObservacao::ExibirForm(cdsCupom, false); }),
        ligar(DialogosTouchVenda::instancia().ObservacaoDigitada,
              [](int PRO_CODIGO, const QString &Descricao, QString &Observacao) {
                  return TfrmTouchObservacao::ExibirForm(PRO_CODIGO, Descricao, Observacao);
              }),
        // The keyboard dialogs the keyboard table screen borrows from the counter's.
        ligar(DialogosTecladoVenda::instancia().ConsProduto,
              [](int &PRO_CODIGO, int &PNI_NIVEL, const FiltroConsProduto &Filtro) {
                  return TfrmConsProduto::ExibirForm(PRO_CODIGO, PNI_NIVEL, Filtro);
              }),
        ligar(DialogosTecladoVenda::instancia().ConsLancto, [](int VEN_CONTROLE) { TfrmConsLancto::ExibirForm(VEN_CONTROLE); }),
        ligar(DialogosTecladoVenda::instancia().ExcItem,
              [](int VEN_CONTROLE, bool ExibirGarcom, QStringList &ItensExcluidos, bool SistemaFiscal) {
                  return TfrmExcItem::ExibirForm(VEN_CONTROLE, ExibirGarcom, ItensExcluidos, SistemaFiscal, false);
              }),
        ligar(DialogosTecladoVenda::instancia().ObsItem, [] { return TfrmObsItem::ExibirForm(false); }),
        ligar(DialogosTecladoVenda::instancia().Observacao, [](QString &Observacao) { return TfrmObservacao::ExibirForm(Observacao); }),
        ligar(DialogosTecladoVenda::instancia().Quantidade, [](Currency &Qtde) { return TfrmQuantidade::ExibirForm(Qtde); }),
        ligar(DialogosTecladoVenda::instancia().ProdutosEspera,
              [](const QString &sTipoTelaVenda) { TfrmProdutoEspera::ExibirForm(sTipoTelaVenda); }),
        ligar(DialogosTouchVenda::instancia().InformacaoItem,
              [](const QString &Titulo, const QString &Texto, const QString &Preco, const QString &Codigo, const QPixmap *Figura) {
                  return TfrmInformacaoItem::ExibirForm(Titulo, Texto, Preco, Codigo, Figura, false);
              }),
        ligar(CancelamentoCupomBalcao::Ganchos::instancia().ImprimirCancelamento, [] { Untfuncoes::ImprimirCancelamento(); }),
        // A cancelled counter coupon lets its meal tickets go at the validation service.
        ligar(CancelamentoCupomBalcao::Ganchos::instancia().CancelarValidacaoTicket,
              [](const QDate &data, int controle) { TMDTicket::CancelarValidacaoTicket(data, controle); }),
        // A ticket call that failed shows the communication screens' connection-error notice.
        ligar(TMDTicket::Ganchos::instancia().erroConexao, &TfrmComuMensErroCone::ExibirForm),
        // The delivery sale: the receipt's customer, the recovery's order sheet, its dialogs and menu.
        &RegistrarDelivery,
        &RegistrarTelasDelivery,
        // The online-ordering platform: its monitor in the main menu and from the counter screen,
        // the status of dispatched online orders, the order number of the day at the cash opening.
        &RegistrarOnline,
        &RegistrarCallCenter,
        ligar(TmdBalcao::ganchos().AbrirMonitorPedidos, [] { TfrmZuntFoodImpo::ExibirForm(); }),
        // The delivery registrations of the configuration menu.
        [] {
            MenuConfiguracao::registrar({14, QStringLiteral("btnCadTaxaEntrega"), QStringLiteral("Taxas de entrega"),
                                         [] { TfrmCadTaxaEntrega::ExibirForm(QStringLiteral("frmCadTaxaEntrega"), QStringLiteral("TXE_CODIGO")); },
                                         {}});
            MenuConfiguracao::registrar({15, QStringLiteral("btnCadRegiaoTaxaEntrega"), QStringLiteral("Região para Taxa de entrega"),
                                         [] { TfrmCadRegiao::ExibirForm(QStringLiteral("frmCadRegiao"), QStringLiteral("REG_CODIGO")); }, {}});
            MenuConfiguracao::registrar({16, QStringLiteral("btnCadTempoDelivery"), QStringLiteral("Tempo da Venda Delivery"),
                                         [] { TfrmCadTempoDelivery::ExibirForm(QStringLiteral("FrmCadTempoDelivery"), QStringLiteral("TVD_CODIGO")); },
                                         {}});
        },
        // A waiter terminal starts on its touch login and the table map or the card menu.
        ligar(Ganchos::instancia().terminalGarcom, [](TMDCore &md) { ExecutarTerminalGarcom(md); }),
    });
}

// Production: the kitchen and bar tickets of a closed sale, and those a fall left behind.
void ligarProducao()
{
    preencher({
        ligar(GanchosFechamento::instancia().ProducaoVenda,
              [](int VEN_CONTROLE, const QDate &CAI_DATA, bool EnviarTRP) {
                  Producao::ProducaoVenda(ModuloAtual(), CAI_DATA, VEN_CONTROLE, EnviarTRP);
              }),
        // A tab card's additional information and area: the keyboard screens ("D") on the keyboard
        // information box, the touch screens on the touch keyboard (numeric for the kind "N").
        ligar(TmdCartao::Telas::instancia().InformacaoAdicional,
              [](const QString &ModoVenda, const QString &Legenda, const QString &Tipo, bool NaoNulo, QString &Texto) {
                  const QString titulo = QStringLiteral("Informação Adicional");
                  if (ModoVenda == QLatin1String("D"))
                      return TfrmBalInformacao::ExibirForm(Legenda, Texto, Tipo, NaoNulo ? QStringLiteral("S") : QStringLiteral("N"), titulo);
                  return Tipo == QLatin1String("N") ? TfrmTouchTecladoNumerico::ExibirForm(titulo, Legenda, Texto, NaoNulo, true)
                                                    : TfrmTouchTecladoAlfa::ExibirForm(titulo, Legenda, Texto, NaoNulo);
              }),
        // A tab card's tickets when it is left open, conferred or launched on: the card module has
        // stored its sale before it asks; the run marks the items it sends, so none goes twice.
        // The production displays get the same items then, unless each launch sent its own.
        ligar(TmdCartao::Ganchos::instancia().ImprimirDepto,
              [] {
                  const TmdCartao *c = TmdCartao::instancia();
                  const TmdCartao::VendaTickets v = c ? c->vendaTickets() : TmdCartao::VendaTickets{};
                  if (v.VEN_CONTROLE > 0)
                      Producao::ProducaoVenda(ModuloAtual(), v.CAI_DATA, v.VEN_CONTROLE,
                                              !Producao::TipoVendaTRPporLancto(ModuloAtual(), tvCartao));
              }),
        // A stored pre-sale's tickets (the counter asks only when the store sends pre-sales then).
        ligar(TmdBalcao::ganchos().ProducaoPreVenda,
              [](int PRV_CONTROLE) { Producao::ProducaoPreVenda(ModuloAtual(), PRV_CONTROLE); }),
        ligar(Untfuncoes::QuedaServicos::instancia().tratarQuedaProducao,
              [](TMDCore &core) {
                  const Producao::ResultadoProducao r = Producao::TratarQuedaProducao(core);
                  if (!r) // told and logged where it failed; the next start tries again
                      MDLogs(core).GravarLogPDVTXT(QStringLiteral("ESPELHO_PRODUCAO"), QStringLiteral("Recuperação: ") + r.erro);
                  // Order calls a fall cut off: their rows, without alerting a pager again.
                  if (!ConcluirProducao::TratarQuedaChamada(core))
                      MDLogs(core).GravarLogPDVTXT(QStringLiteral("ESPELHO_PRODUCAO"), QStringLiteral("Recuperação das chamadas de senha falhou."));
              }),
        // The kitchen's production display on a terminal that shows one.
        &RegistrarMenuProducao,
        // The table's and the tab card's launches on the displays, and the table's production.
        &RegistrarProducaoVendas,
        // A card handed to the cash server: the finish times of its items sent at their launch.
        ligar(TmdCartao::Ganchos::instancia().AtualizarHoraFinalProducao,
              [](int VEN_CONTROLE, const QDate &CAI_DATA) {
                  const Producao::ResultadoTRP r = Producao::VerificarAtualizarHoraFinalProducaoItem(ModuloAtual(), VEN_CONTROLE, CAI_DATA);
                  if (!r) // the items keep the times they had; the log says why
                      MDLogs->GravarLogPDVTXT(QStringLiteral("ESPELHO_PRODUCAO"), QStringLiteral("Horário final de produção: ") + r.erro);
              }),
        // The counter's items reach the production displays as each is launched (CFG_BALTRPPORLANCTO);
        // a launch that could not send goes with the sale's closing. A pre-sale terminal (the
        // self-service mode "P") launches into its open pre-sale, not into a sale: its launches are
        // sent from the pre-sale's records, and one that could not send goes with the pre-sale's end.
        ligar(TmdBalcao::ganchos().EnviarTRPporLancto,
              [](int VIT_NUMLANCTOInicial, bool PreVenda, const QDateTime &HoraInicio) {
                  // (The combination screens name no pre-sale: the terminal tells.)
                  if (PreVenda || TmdBalcao::criar().PreVendaTerminal()) {
                      TMDPreVenda &pv = TMDPreVenda::instancia();
                      const Producao::ResultadoTRP r = Producao::EnviarTRPporLanctoPreVenda(
                          ModuloAtual(), pv.cdsPreVenda, pv.cdsPreVendaItem, pv.cdsPreVendaItemObs, VIT_NUMLANCTOInicial, HoraInicio);
                      // Unsent items go with the pre-sale's own run when the store sends pre-sales as
                      // they are stored, otherwise with the sale that imports the pre-sale.
                      if (!r)
                          Untfuncoes::Mensagem(kAtencao, r.erro
                                                             + (Producao::ProducaoNaPreVenda(ModuloAtual())
                                                                    ? QStringLiteral(" O item irá à tela de produção no fim da pré-venda.")
                                                                    : QStringLiteral(" O item irá à tela de produção com a venda que importar a pré-venda.")));
                      return bool(r);
                  }
                  const Producao::ResultadoTRP r = Producao::EnviarTRPporLancto(ModuloAtual(), VIT_NUMLANCTOInicial, HoraInicio);
                  if (!r)
                      Untfuncoes::Mensagem(kAtencao, r.erro + QStringLiteral(" O item irá à tela de produção no fechamento da venda."));
                  return bool(r);
              }),
        // A cancelled sale, pre-sale or item leaves the production displays ("3,5": those launches).
        ligar(CancelamentoCupomBalcao::Ganchos::instancia().CancelarItemTRP,
              [](const QString &Situacao, const QDate &CAI_DATA, int Controle, const QString &Itens, bool PorPreVenda) {
                  QList<int> lanctos;
                  for (const QString &n : Itens.split(QLatin1Char(','), Qt::SkipEmptyParts))
                      lanctos << n.trimmed().toInt();
                  const Producao::ResultadoTRP r = Producao::CancelarItemTRP(ModuloAtual(), Situacao, CAI_DATA, Controle, lanctos, PorPreVenda);
                  if (!r)
                      Untfuncoes::Mensagem(kAtencao, r.erro + QStringLiteral(" Retire o pedido da tela de produção."));
              }),
        // Items deleted from an open sale leave the production displays.
        ligar(ExclusaoItem::Ganchos::instancia().CancelarItemTRP, [](const QDate &CAI_DATA, int VEN_CONTROLE, const QList<int> &Lanctos) {
            const Producao::ResultadoTRP r = Producao::CancelarItemTRP(ModuloAtual(), QStringLiteral("C"), CAI_DATA, VEN_CONTROLE, Lanctos, false);
            if (!r)
                Untfuncoes::Mensagem(kAtencao, r.erro + QStringLiteral(" Retire o pedido da tela de produção."));
        }),
        // A journalled sale the recovery reopened: the production display rows of its unsent items
        // go with their tickets, in the run's transaction (imprimirDepto, just after this step).
        ligar(Untfuncoes::QuedaServicos::instancia().enviarTRP, [](bool, const QTime &) {}),
        // Its unsent items (pre-sales are not resent here); rows too, unless its type sends per launch.
        ligar(Untfuncoes::QuedaServicos::instancia().imprimirDepto,
              [](bool, bool PreVenda, bool) {
                  if (PreVenda)
                      return;
                  const ClientDataSet &v = MDVenda->cdsVenda;
                  const bool trp = !Producao::TipoVendaTRPporLancto(ModuloAtual(), int(v.FieldByName(QStringLiteral("VEN_TIPOVENDA")).asInteger()));
                  Producao::ProducaoVenda(ModuloAtual(), v.FieldByName(QStringLiteral("CAI_DATA")).asDate(),
                                          int(v.FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger()), trp);
              }),
        // An item the recovery stored from the journal reaches the production displays as its
        // launch would have sent it: at once when its sale type sends each launch (the card and the
        // delivery order never send such a launch later); otherwise with the sale's tickets.
        ligar(Untfuncoes::QuedaServicos::instancia().enviarTRPItemRecuperado,
              [](TMDCore &core, const QDate &CAI_DATA, int VEN_CONTROLE, int VIT_NUMLANCTO) {
                  const auto log = [&core](const QString &t) {
                      MDLogs(core).GravarLogPDVTXT(QStringLiteral("ESPELHO_PRODUCAO"), QStringLiteral("Item recuperado: ") + t);
                  };
                  TMDVenda &venda = MDVenda(core);
                  // The rows are read from the sale record set: a sale another step of the start
                  // reopened there is opened again afterwards, unless it holds changes not stored.
                  const bool outra = venda.VendaAberta() && !venda.cdsVenda.IsEmpty();
                  if (outra && venda.cdsVenda.ChangeCount() > 0)
                      return log(QStringLiteral("a venda em memória tem alterações não gravadas; o item %1 da venda %2 não foi à produção.")
                                     .arg(VIT_NUMLANCTO)
                                     .arg(VEN_CONTROLE));
                  const QDate dataAntes = outra ? venda.cdsVenda.FieldByName(QStringLiteral("CAI_DATA")).asDate() : QDate();
                  const int vendaAntes = outra ? int(venda.cdsVenda.FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger()) : 0;
                  venda.AbrirVenda(CAI_DATA, VEN_CONTROLE);
                  const ClientDataSet &v = venda.cdsVenda;
                  if (!v.IsEmpty() && v.FieldByName(QStringLiteral("VEN_SITUACAO")).asString() != QLatin1String("C")
                      && Producao::TipoVendaTRPporLancto(core, int(v.FieldByName(QStringLiteral("VEN_TIPOVENDA")).asInteger()))) {
                      if (const Producao::ResultadoTRP r = Producao::EnviarTRPporLancto(core, VIT_NUMLANCTO, QDateTime::currentDateTime()); !r)
                          log(r.erro); // the item keeps no rows
                      // The production start the rows gave the item, stored as a launch's is.
                      if (venda.cdsVendaItem.ChangeCount() > 0) {
                          if (venda.AplicarVenda() == 0)
                              MDDatabase(core).ConfirmarTransacao(TMDDatabase::ibtPrincipal);
                          else {
                              MDDatabase(core).CancelarTransacao(TMDDatabase::ibtPrincipal);
                              venda.CancelarAlteracoesVenda();
                          }
                      }
                  }
                  if (outra)
                      venda.AbrirVenda(dataAntes, vendaAntes);
                  else
                      venda.FecharVenda();
              }),
        // A delivery order whose conference a fall cut off: printed again from the reopened sale.
        ligar(Untfuncoes::QuedaServicos::instancia().imprimirDadosClienteDelivery, Untfuncoes::ImprimirDadosClienteDelivery),
    });
}

void ligarRetaguarda()
{
    preencher({
        &RegistrarMenuConfiguracao,
        &RegistrarTelaRestricaoComposicao,
        &RegistrarTelasFinalizadores,
        &RegistrarTelasPessoas,
        &RegistrarTelasCatalogoVenda,
        &RegistrarTelasCatalogoII,
        &RegistrarTelasProdutos,
        &RegistrarTelasConfigProduto,
        &RegistrarTelasConfigTRPPDV,
        &RegistrarMenuImpressoraRelatorio,
        &RegistrarTelaConcluirProducao,
        &RegistrarRelatoriosVendas,
        &RegistrarRelatoriosControle,
        &RegistrarTelaConfigGeral,
        &RegistrarTelasTerminais,
    });
}

// The keyboard card sale's waiter (table service's) and the card number ranges, reached from the
// configuration menu and from the cash opening.
void ligarCartaoTeclado()
{
    preencher({
        ligar(TfrmVdCartao::Telas::instancia().ConsGarcom, [](int codigo) { return Garcons::ConsultarGarcom(codigo).has_value(); }),
        ligar(TfrmVdCartao::Telas::instancia().SelecionarGarcom,
              [](int &codigo) {
                  QString nome;
                  return TfrmSelecionarGarcom::ExibirForm(codigo, nome, 4);
              }),
        ligar(AberturaServicos::instancia().cadIntervaloCartao, [] { TfrmCadIntervaloCartao::ExibirForm(true); }),
        [] {
            MenuConfiguracao::registrar({24, QStringLiteral("btnCadIntervaloCartao"), QStringLiteral("Intervalo de cartões válidos"),
                                         [] { TfrmCadIntervaloCartao::ExibirForm(false); }, {}});
        },
    });
}

} // namespace

// The electronic invoices: the approximate taxes of the coupon's footer and what the sale-side
// rules open or ask of the back office.
void ligarNotas()
{
    RegrasNFCe::Ganchos &r = RegrasNFCe::Ganchos::instancia();
    preencher({
        ligar(Untecf::GanchosECF::instancia().calcularTributos,
              [](const QString &TipoDA, QString &Mensagem, Currency Bruto, Currency ValorDA) {
                  TMDCore &md = ModuloAtual();
                  const ClientDataSet &venda = MDVenda(md).cdsVenda;
                  // The product value after the discount or surcharge the coupon closes with.
                  const Currency liquido = TipoDA == QLatin1String("D") ? Bruto - ValorDA : Bruto + ValorDA;
                  Currency valor;
                  return TributosAproximados::CalcularTributosVendaItem(
                      md, int(venda.FieldByName(QStringLiteral("LOJ_CODIGO")).asInteger()),
                      venda.FieldByName(QStringLiteral("CAI_DATA")).asDate(),
                      int(venda.FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger()), TipoDA, ValorDA, liquido, valor,
                      Mensagem);
              }),
        ligar(r.configFinalizadorNFC, [] { TfrmConfigFinalizadorNFC::ExibirForm(); }),
        ligar(r.cadTiposFinalizadores,
              [] { TfrmCadTiposFinalizadores::ExibirForm(QStringLiteral("frmCadTiposFinalizadores"), QStringLiteral("FIN_CODIGO")); }),
        ligar(r.valiCST, [](const QString &CST, const QString &Aliquota, bool Exibir) {
            return Untfuncoes::ValiCST(CST, Aliquota, Exibir);
        }),
        // The manual NF-e screen's new customer and its incomplete customer or store registrations.
        ligar(GanchosTelasNFe::instancia().cadastroCliente,
              [](int codigo) {
                  (void)TfrmCadClienteRetaguarda::ExibirForm(codigo, QStringLiteral("frmCadClienteRetaguarda"),
                                                             QStringLiteral("CLI_CODIGO")); // a refusal is told there
              }),
        ligar(GanchosTelasNFe::instancia().cadastroLoja, [](int loja) { TfrmCadLoja::ExibirForm(loja); }),
        ligar(GanchosTelasNFe::instancia().cadastroProduto,
              [](int produto) { TfrmCadProduto::ExibirForm(produto, QStringLiteral("frmCadProduto"), QStringLiteral("PRO_CODIGO")); }),
    });
}

// The head-office synchronisation: the communication menu and the day closing's export of the
// closed days not yet sent.
void ligarSincronismo()
{
    preencher({
        &RegistrarSincronismo,
        ligar(Sincronismo::Ganchos::instancia().corrigirCRZ, &corrigirCRZVendas),
        ligar(AtualizacaoDiariaServicos::instancia().exportarMovimento,
              [](int loja, bool soComMovimento) {
                  TMDCore &md = ModuloAtual();
                  // A terminal's day close sends only when a day waits; the daily update always
                  // runs, so a store whose days all went hears that there is nothing to export.
                  if (soComMovimento && !Sincronismo::ExisteMovimentoParaExportar(md, loja))
                      return true;
                  const Sincronismo::Envio e = Sincronismo::GerarArqMovDataNaoExportada(md, loja, true); // each failure was shown
                  return e.situacao == Sincronismo::Envio::Enviado || e.situacao == Sincronismo::Envio::SemMovimento;
              }),
        // The first opening of a day sends the days closed and not yet sent, without asking.
        ligar(AberturaServicos::instancia().sincronizarInicioDia,
              [] {
                  TMDCore &md = ModuloAtual();
                  const int loja = MDIdentity(md).iLojaPadrao;
                  // The files the head office left in the exchange folder are applied before the
                  // day opens (a file that fails stays for the next run and was told).
                  if (MDConfigFiscal(md).gb_Sincronismo)
                      (void)AtualizacaoTabelas::AtualizacoesInicioDia(md, loja);
                  // Only when a day waits: the day close has normally sent the last day already,
                  // and the run would then stop every first opening of the day on "Não há
                  // movimentação para ser exportada." with nobody at the head office to hear it.
                  if (Sincronismo::ExisteMovimentoParaExportar(md, loja))
                      (void)Sincronismo::GerarArqMovDataNaoExportada(md, loja, false); // each failure was shown
                  // After the day-start updates of a store the head office feeds, the derived
                  // products take their reference products' settings again.
                  if (MDConfigFiscal(md).gb_Sincronismo && !Untfuncoes::ReplDadoProdRefeAguarde(md, QString()))
                      Untfuncoes::Mensagem(kAtencao, QStringLiteral("Os produtos que usam um produto de referência não foram todos atualizados."));
                  // The settings the head office sent take effect on this terminal before the day opens.
                  if (MDConfigFiscal(md).gb_Sincronismo)
                      (void)MDSettings(md).CarregarConfigSistema(); // a terminal not found keeps what it had
              }),
        // The main menu's minute timer: the menu version in use, told to the head office once. The
        // waiting menu holds no connection; a tick that finds one open (a screen at work over the
        // menu) leaves the report to the next minute rather than touch that screen's transactions.
        ligar(Shell::Ganchos::instancia().enviarInfoCardWeb,
              [](TMDCore &md) {
                  if (!MDDatabase(md).conectado())
                      Untcomunicador::EnviInfoAtuaCardWeb(md);
              }),
        // The communication menu's buttons whose screens other subsystems hold.
        ligar(GanchosComunicacao::instancia().atoCotepe, [] { TfrmArqLivroFiscalPAF::ExibirForm(); }),
        ligar(GanchosComunicacao::instancia().importarSaldoContaCliente,
              [] {
                  TMDCaixa::instancia().ObterIntervaloCaixaAberto();
                  const QDate dia = MDIdentity->dCAI_DATA;
                  if (!dia.isValid()) {
                      Untfuncoes::Mensagem(QStringLiteral("Atenção"),
                                           QStringLiteral("Não há caixa aberto. A importação do arquivo será realizada automaticamente "
                                                          "na primeira abertura de caixa do dia."));
                      return;
                  }
                  (void)ConvenioCorporativo::ImportacaoArquivoSaldo(dia); // the operator was told of a failure
                  (void)ConvenioCorporativo::VeriClieCorxSemMatr();        // lists the members without registration
              }),
        ligar(GanchosComunicacao::instancia().enviarPrecosZuntFood,
              [] {
                  TMDCore &md = ModuloAtual();
                  Untfuncoes::Mensagem(kAtencao, kAguardeProcessando, false, false);
                  bool ok = false;
                  QStringList resposta;
                  {
                      TransacaoEscopo tr(md, TMDDatabase::ibtPrincipal);
                      if (MDDatabase(md).ExecutarSQL(QStringLiteral("UPDATE CADPRODUTO SET PRO_CALLSINCRONIZADO = 'N' WHERE LOJ_CODIGO = :L"),
                                                     0, tr.componente(), {{"L", MDIdentity(md).iLojaPadrao}})
                          == TMDDatabase::rsOk) {
                          tr.confirmar();
                          ok = FilaPrecosZuntFood::EnviRequProdValo(resposta);
                      } else {
                          resposta << QStringLiteral("Falha ao marcar os produtos para envio.");
                      }
                  }
                  Untfuncoes::Mensagem(kAtencao, kAguardeProcessando, false, false, false);
                  if (ok) {
                      Untfuncoes::Mensagem(QStringLiteral("CONFIRMAÇÃO"), QStringLiteral("Os valores dos produtos foram enviados com sucesso."));
                      return;
                  }
                  // The platform's answer "a|b|c|d|text": its fifth field; our own failures as they are.
                  const QString primeira = resposta.value(0);
                  const QStringList campos = primeira.split(QLatin1Char('|'));
                  Untfuncoes::Mensagem(kAtencao, campos.size() >= 5 ? campos[4] : primeira);
              }),
        // After the table update of the communication menu.
        ligar(GanchosComunicacao::instancia().sincronizarProdutosServidorCaixa, [] { return ServidorCaixa::VerificarSincronizarProdutosServidorCaixa(); }),
        ligar(GanchosComunicacao::instancia().configurarProdutoSincronizado,
              [](const QString &Flag) { (void)Untfuncoes::ConfigurarProdutoSincronizado(Flag); }),
    });
}

// The closed sale's NFC-e or SAT document (transmitted, recorded, printed) and the documents a
// fall cut off on their way to the fiscal middleware.
void ligarTransmissaoNotas()
{
    preencher({
        ligar(GanchosFechamento::instancia().TransmitirNota,
              [](const QStringList &Rodape, int VEN_CONTROLE, const QDate &CAI_DATA) {
                  return Nfce::TTransmitirNotaNFCE::TransmitirNota(ModuloAtual(), Rodape, VEN_CONTROLE, CAI_DATA, true, true).ok();
              }),
        // The order screens' check of the payment methods' NFC-e settings.
        ligar(GanchosNotaOnline::instancia().ValidarConfigFinalizadorNFCe, [] { return RegrasNFCe::ValidarConfigFinalizadorNFCe(ModuloAtual()); }),
        // The online order's NFC-e cancelled from its monitor.
        ligar(GanchosNotaOnline::instancia().CancelarNFCe,
              [](int VEN_CONTROLE, const QDate &CAI_DATA, const QString &USU_AUTORIZADOR) {
                  Nfce::TMDNFe nfe(ModuloAtual());
                  return nfe.CancelarNFCe(VEN_CONTROLE, CAI_DATA, QStringLiteral("T"), QString(), true, USU_AUTORIZADOR);
              }),
        ligar(Untfuncoes::QuedaServicos::instancia().tratarQuedaNFCe,
              [](TMDCore &core) {
                  if (!Nfce::TTransmitirNotaNFCE::TratarQuedaTransmissao(core)) // logged; the next start asks again
                      MDLogs(core).GravarLogPDVTXT(QStringLiteral("GERAÇÃO_NOTA"),
                                                   QStringLiteral("Recuperação: envio de NFC-e ainda sem resposta do middleware."));
                  // The cancellations and voidings a fall cut off.
                  if (!Nfce::TMDNFe::TratarQuedaOperacoes(core)) // logged; the next start asks again
                      MDLogs(core).GravarLogPDVTXT(QStringLiteral("QFX_NFC"),
                                                   QStringLiteral("Recuperação: cancelamento ou inutilização ainda sem resposta do middleware."));
              }),
    });
}

// The documents left in contingency or pending, offered at the cash opening, closing and day
// closing; the invoice menu, the document console and their pickers.
void ligarContingenciaNotas()
{
    preencher({
        &RegistrarTelasNotas,
        ligar(AberturaServicos::instancia().listarNFCeContingencia,
              [](int PDV) {
                  // The opening's own instance goes with it; it must not outlive the module.
                  const bool propria = !Nfce::TMDNFe::Atual();
                  Nfce::TMDNFe::Obter(ModuloAtual()).ListarNFCeContingencia(PDV);
                  if (propria)
                      Nfce::TMDNFe::Liberar();
              }),
        // A sale cancelled with its NFC-e: what it gives back, the slip.
        &LigarCancelamentoNFC,
    });
}

// The Z-reduction data: captured after each reduction and checked before the day opens.
void ligarArquivosFiscais()
{
    preencher({
        &RegistrarTelasArquivosFiscais,
        ligar(Untecf::GanchosReducaoZ::instancia().obterDadosSintegra,
              [](int modelo, bool emitida) { return Untsintegra::ObterDadosSintegra(modelo, emitida); }),
        ligar(AberturaServicos::instancia().obterDadosSintegra,
              [] { return Untsintegra::VerificarObterDadosSintegra(MDIdentity->iECF); }),
        ligar(GanchosComunicacao::instancia().gerarSintegra, [] { TfrmGerarArqMagSintegra::ExibirForm(); }),
        ligar(GanchosComunicacao::instancia().exportarArquivos, [] { TfrmMenuExportarArquivo::ExibirForm(); }),
        ligar(GanchosComunicacao::instancia().importarTradeDelivery, [] { TfrmImportacaoTradeDelivery::ExibirForm(); }),
        // the PAF-ECF product table, asked and signed (each failure told by the writer)
        ligar(GanchosComunicacao::instancia().gerarTabelaProduto,
              [] { (void)Untpafecf::GerarArqTabelaProduto(MDIdentity->iLojaPadrao); }),
        // every finished or cancelled sale's export file, when the store asks for it
        ligar(GanchosCupomVenda::instancia().PrepararExportacaoDadosVenda,
              [](bool bloqueada, bool online) { return Untsintegra::PrepararExportacaoDadosVenda(bloqueada, online); }),
    });
}

// The customer accounts: a sale on account and its cancellation in every sale mode, and the
// customer screens.
void ligarClientes()
{
    preencher({
        ligar(CancelamentoCupomBalcao::Ganchos::instancia().CancelarPagtoCliente,
              [](const QDate &data, int venda, int conta) { return TMDContaCliente::CancelarPagtoCliente(data, venda, conta); }),
        ligar(TmdDelivery::Ganchos::instancia().CancelarPagtoCliente,
              [](const QDate &data, int venda, int conta) { return TMDContaCliente::CancelarPagtoCliente(data, venda, conta); }),
        ligar(TmdDelivery::Ganchos::instancia().TransfVendaFinalPagtoCliente,
              [](const QDate &data, int venda, int conta, bool usarDataSet, quint8 componente) {
                  return MDVenda->TransfVendaFinalPagtoCliente(data, venda, conta, usarDataSet, componente);
              }),
        ligar(CupomPromocional::Ganchos::instancia().ObterIntervaloCaixaAberto, [](TMDCore &) { TMDCaixa::instancia().ObterIntervaloCaixaAberto(); }),
        ligar(PagamentoCliente::Ganchos::instancia().validarContraVale,
              [](Currency valor, int &numero, const QString &lista) { return TfrmValidarContraVale::ExibirForm(valor, numero, lista); }),
        // the payment's receipt on the fiscal printer, under the totaliser the store names
        ligar(PagamentoCliente::Ganchos::instancia().colunasECF, [] { return Untecf::QuantidadeColunas(MDIdentity->iECF); }),
        ligar(PagamentoCliente::Ganchos::instancia().recebimentoNaoFiscal,
              [](const QString &totalizador, const QString &texto, const QStringList &valores, const QStringList &formas) {
                  QString indice, coo;
                  return Untecf::RetornaIndiceComprovanteNaoFiscal(MDIdentity->iECF, totalizador, indice)
                         && Untecf::RecebimentoNaoFiscal(MDIdentity->iECF, QString(), QString(), QString(), indice, texto, valores, formas, coo);
              }),
        ligar(PagamentoCliente::Ganchos::instancia().consultarFinalizador, [](int &codigo) { return TfrmConsFinalizador::ExibirForm(codigo); }),
        &RegistrarTelasClientes,
        ligar(TelasCliente::instancia().ConsultarCliente,
              [](const TelasCliente::Consulta &c, int &codigo, QString &fone, QString &documento) {
                  return TfrmConsCliente::ExibirForm(c, codigo, fone, documento);
              }),
        ligar(TelasCliente::instancia().CadastrarCliente, [](TelasCliente::Cadastro &c) { return TfrmCadCliente::ExibirForm(c); }),
        ligar(TelasCliente::instancia().ConsultarRota, &ConsultaRota::ConsultarRota),
        // The period statement day by day is reached from the reports menu only: the customers menu
        // (which holds the other statements and the agreement payment, behind its open-cash check)
        // has no place for it.
        [] {
            MenuRelatorio::registrar({36, QStringLiteral("btnContaClienteDetalhado"), QStringLiteral("Conta Cliente Por Período Detalhado"),
                                      [] { TfrmConsCTAClientePorPeriodoConsolidado::Exibirform(); }});
        },
        // The back office's customers: registrations, the customers menu and the agreement's files.
        &RegistrarTelasClientesRetaguarda,
    });
}

// The manual sale: its screens' composition.
void ligarVendaManual()
{
    preencher({&VendaManual::Registrar,
               [] { MenuNotaFiscal::Ganchos::instancia().abrirVendaManual = &VendaManual::AbrirVendaManual; }});
}

// The fiscal-book files: the export menu's electronic fiscal book (with the Z-counter correction
// before it) and its Ato COTEPE 35/2005 dialog, and the fiscal menu's sales of the period.
void ligarLivrosFiscais()
{
    preencher({
        ligar(GanchosExportacao::instancia().livroFiscalEletronico,
              [](int loja, const QDate &ini, const QDate &fim, const QString &arquivo) {
                  return Untsintegra::LivroFiscalEletronico(loja, ini, fim, arquivo);
              }),
        ligar(GanchosExportacao::instancia().corrigirReducaoZ,
              &corrigirCRZVendas),
        ligar(GanchosExportacao::instancia().arqLivroFiscalPAF, [] { TfrmArqLivroFiscalPAF::ExibirForm(); }),
        ligar(Untpafecf::GanchosPAF::instancia().vendasPeriodo, [] { TfrmArqVendaPeriodo::ExibirForm(); }),
        // The legal registers files: the Z counters corrected before them, and the pending-reduction
        // report shown in the text report viewer.
        ligar(Untpafecf::GanchosPAF::instancia().corrigirCRZ,
              &corrigirCRZVendas),
        ligar(Untpafecf::GanchosPAF::instancia().visualizarRelatorio,
              [](const QString &arquivo, const QString &modo, const QString &titulo, const QString &nome) {
                  TfrmVisualRelatorio::VisualizarRelatorio(arquivo, modo, titulo, nome);
              }),
    });
}

// The legal XML files to the tax authority: quietly after each Z reduction and at the cash opening.
void ligarFiscoPAF()
{
    preencher({
        ligar(Untecf::GanchosReducaoZ::instancia().enviarArquivoReducaoZ, [] { (void)Untpafecf::EnviarArquivoReducaoZ(true); }),
        ligar(AberturaServicos::instancia().enviarArquivoEstoque, [] { (void)Untpafecf::EnviarArquivoEstoque(true); }),
    });
}

void registrarGanchos()
{
    ligarAcesso();
    ligarCore();
    ligarFiscal();
    ligarCaixa();
    ligarVenda();
    ligarProducao();
    ligarRetaguarda();
    ligarNotas();
    ligarCartaoTeclado();
    ligarSincronismo();
    RegistrarTEF();
    ligarTransmissaoNotas();
    ligarContingenciaNotas();
    ligarArquivosFiscais();
    ligarClientes();
    LigarFidelidade();
    LigarPedidoOnline();
    ligarVendaManual();
    ligarLivrosFiscais();
    ligarFiscoPAF();
    RegistrarBalcaoPagamento();
    // Last: the configuration menu's buttons whose screens no subsystem registered.
    MenuConfiguracao::completarIndisponiveis();
}

// The central data module's own hooks, right after it is created.
void ligarModulo(TMDCore &md)
{
    preencher({
        // The store server is tested on the network before each connection.
        ligar(MDConexao(md).aoServidorDisponivel, [](const QString &host) { return Untoffline::ServidorDisponivel(host, 85); }),
        // A store row without its exchange server takes the one of the communicator's settings file.
        ligar(MDLojas(md).aoServidorComunicador, [&md] { return Sincronismo::ServidorArquivoComunicador(md); }),
        ligar(MDLojas(md).aoVerificarPermissao,
              [](const QString &usuario, const QString &form) { return Untfuncoes::VerificarPermissao(usuario, form); }),
        [&md] { Untfuncoes::RegistrarDisplayNoModulo(MDStore(md)); },
        [&md] { Untecf::LigarVenda(MDVenda(md)); },
        [&md] { LigarVendaCaixa(md); },
        [&md] { LigarTelasBalcao(MDVenda(md)); },
        [&md] { EscolhaProdutoTelas::Ligar(MDVenda(md)); },
        [&md] { LigarEscolhasQuiosque(MDVenda(md)); },
        [&md] { TMDPreVenda::LigarModulo(MDVenda(md)); },
        [&md] { Untecf::LigarCancelamentoJournalizado(md); },
        [&md] { LigarFidelidadeVenda(MDVenda(md)); },
        [&md] { LigarModuloBalcaoPagamento(md); },
    });
}

} // namespace Shell
