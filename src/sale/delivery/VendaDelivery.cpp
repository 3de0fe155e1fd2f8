#include "sale/delivery/VendaDelivery.h"

#include "sale/composition/RecursosLancamentoVenda.h"
#include "sale/model/RegrasLancamento.h"

#include "cash/TMDCaixa.h"
#include "cash/Untfuncoes_queda.h"
#include "core/journal/OperacaoJournal.h"
#include "core/Autorizacao.h"
#include "core/GanchoRecurso.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/U_cipher.h"
#include "core/Untfuncoes_cipher.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "core/db/TMDDatabase.h"
#include "core/input/TMDInput.h"
#include "core/journal/TMDJournal.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDSettings.h"
#include "core/store/ProgramaFidelidade.h"
#include "fiscal/ecf/TMDFiscal.h"
#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/Untecf_dadospaf.h"
#include "fiscal/invoice/nota/RegrasNFCe.h"
#include "sale/delivery/RegrasDelivery.h"
#include "sale/delivery/TmdDelivery.h"
#include "sale/finalize/ValidacaoECFTela.h"
#include "sale/model/DestinoPreVenda.h"
#include "sale/model/GanchosFidelidadeVenda.h"
#include "sale/model/MarcasExclusao.h"
#include "sale/model/ProdutosTouch.h"
#include "sale/model/TMDContaCliente.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/TelasCliente.h"
#include "customers/TmdCliente.h"
#include "sale/model/TiposVenda.h"
#include "sale/model/Untfuncoes_venda.h"

using namespace RegrasDelivery;

MENDRO_REGISTRO_GANCHOS(VendaDelivery::Telas)

namespace {

const QString kEmAndamento = QStringLiteral("Venda em andamento. É necessário finalizar ou cancelar a venda.");

} // namespace

VendaDelivery::VendaDelivery(const QString &ModoVenda) : d(TmdDelivery::criar()), sModoVenda(ModoVenda)
{
    Untfuncoes::CriarListaCupom(cdsCupom);
    d.InicializarVenda(sModoVenda);
}

bool VendaDelivery::ValidarImpressora()
{
    d.bSistemaECF = TMDFiscal::TipoVendaFiscalPDV(tvDelivery);
    if (!d.bSistemaECF) {
        d.sVEN_NUMSERIE.clear();
        return true;
    }
    return ValidarECFTelaVenda(d.sVEN_NUMSERIE);
}

void VendaDelivery::Liberar()
{
    if (MDVenda->cdsVenda.Active()) {
        MDVenda->CancelarAlteracoesVenda();
        MDVenda->FecharVenda();
    }
    MDDatabase->CancelarTransacao(TMDDatabase::ibtPrincipal);
    MDDatabase->CancelarTransacao(TMDDatabase::ibtTravamento);
}

bool VendaDelivery::NovoPedido(int CLI_CODIGO)
{
    d.InicializarVenda(sModoVenda);
    rQtde = Currency(1);
    Liberar();
    cdsCupom.EmptyDataSet();
    memCupom.clear();
    m_cupomEncerrado = false;
    Untfuncoes::TXTAbrirCupom(memCupom);
    d.iVDE_NUMPEDIDO = d.ObterProximoNumPedido(MDIdentity->dCAI_DATA, false);
    d.iCLI_CODIGO = CLI_CODIGO;
    if (!MostrarDadosCliente(CLI_CODIGO, true))
        return false;
    d.slVDE_OBSGERAL.clear();
    d.cEstadoPedido = QStringLiteral("N");
    return true;
}

bool VendaDelivery::travarPedido(int NumPedido)
{
    MDDatabase->IniciarTransacao(TMDDatabase::ibtPrincipal);
    return MDDatabase->TravaRegistro(QStringLiteral("VENDADELIVERYAUX"), QStringLiteral("VDE_NUMPEDIDO = VDE_NUMPEDIDO"),
                                     QStringLiteral("LOJ_CODIGO = :LOJ AND VDE_NUMPEDIDO = :NUM"), true, TMDDatabase::ibtTravamento,
                                     {{"LOJ", MDIdentity->iLojaPadrao}, {"NUM", NumPedido}});
}

VendaDelivery::Reabertura VendaDelivery::ReabrirPedido(const QDate &DataPedido, int NumPedido, QChar Estado)
{
    d.InicializarVenda(sModoVenda);
    rQtde = Currency(1);
    d.cEstadoPedido = QString(Estado);
    d.dDataVenda = DataPedido;
    d.iVDE_NUMPEDIDO = NumPedido;
    const QDate caixa = MDIdentity->dCAI_DATA;
    TmdDelivery::PedidoConsultado p;
    if (!d.ConsPedido(NumPedido, p)) {
        d.bVendaAberta = false;
        d.sVEN_SITUACAO = QStringLiteral(" ");
        return Reabertura::Editar; // the screen opens on the empty order
    }
    const QString situacao = p.VEN_SITUACAO.trimmed().toUpper();
    if (situacao == QLatin1String("F") || situacao == QLatin1String("C")) {
        Untfuncoes::Mensagem(kAtencao, situacao == QLatin1String("F") ? QStringLiteral("PEDIDO FECHADO.") : QStringLiteral("PEDIDO CANCELADO."));
        Liberar();
        return Reabertura::Recusada;
    }
    if (situacao == QLatin1String("E")) {
        // A dispatched order is settled on the settling screen, never edited: held under its lock
        // and loaded, as an order opened for editing is.
        if (!travarPedido(NumPedido) || !d.AbrirVendaDelivery(p.CAI_DATA, p.VEN_CONTROLE)) {
            Liberar();
            MDIdentity->dCAI_DATA = caixa;
            return Reabertura::Recusada;
        }
        const bool acertado = acertarExpedido(NumPedido, caixa);
        MDIdentity->dCAI_DATA = caixa; // loading the order took its cash date
        return acertado ? Reabertura::Encerrada : Reabertura::Recusada;
    }
    if (!travarPedido(NumPedido)) {
        Liberar();
        return Reabertura::Recusada;
    }
    if (!d.AbrirVendaDelivery(p.CAI_DATA, p.VEN_CONTROLE)) {
        Liberar();
        return Reabertura::Recusada;
    }
    (void)MostrarDadosCliente(d.iCLI_CODIGO, false); // a customer gone leaves the panel empty; a typed fee stays
    if (situacao == QLatin1String("A"))
        MDVenda->RecalcularTotalVenda(d.vTotBruto);
    AtualizarCupom();

    if (d.sVEN_CF.toUpper() == QLatin1String("S")) {
        // The coupon is printed: the order can only be cancelled, and only as the printer's last coupon.
        if (Untecf::UltimoCupomFiscal(false) != d.iVEN_CONTROLE) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não é possível cancelar cupom que não seja o último emitido pela impressora fiscal."));
            Liberar();
            return Reabertura::Recusada;
        }
        const bool cancelado = Untfuncoes::Confirmar(QStringLiteral("Confirma o cancelamento do pedido?"), false, 2)
                               && d.CancelarPedido(sModoVenda, d.iVEN_CONTROLE, d.sVEN_SITUACAO, false);
        Liberar();
        return cancelado ? Reabertura::Encerrada : Reabertura::Recusada;
    }
    d.bVendaAberta = d.bModoLancto = true;
    return Reabertura::Editar;
}

bool VendaDelivery::acertarExpedido(int NumPedido, const QDate &caixa)
{
    const QDate data = d.dDataVenda;
    const int venda = d.iVEN_CONTROLE;
    const bool semCupom = d.sVEN_CF.trimmed().toUpper() != QLatin1String("S");
    ClientDataSet &v = MDVenda->cdsVenda;
    d.bVendaAberta = d.bModoLancto = true;
    // Settled here (not in the settling screen's own transaction), so that the drawer opens for
    // the money the courier brings back and the day's audit tally counts the order.
    auto fechar = [&](bool status) {
        if (!d.FecharPedido(data, venda, NumPedido, agoraSegundos(), QLatin1Char('N'), false))
            return; // told; the order stays dispatched
        if (status && touch() && ativa("CFG_CALLCENTER") && MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_CALLTIPOLAYOUT")) == 2) {
            DataSetPtr ds;
            if (MDDatabase->Consultar(QStringLiteral("SELECT VDE_PREPEDIDO FROM VENDADELIVERY WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA "
                                                     "AND VDE_NUMPEDIDO = :NUM"),
                                      ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLOJ_CODIGO}, {"DATA", caixa}, {"NUM", NumPedido}})
                    == TMDDatabase::rsOk
                && !ds->IsEmpty() && ds->FieldByName(QStringLiteral("VDE_PREPEDIDO")).asString().trimmed().toLongLong() > 0) {
                MDDatabase->CancelarTransacao(TMDDatabase::ibtAuxiliar2);
                int situacaoCall = -1, motivo = -1;
                QString observacao;
                (void)chamarOuAvisar(Telas::instancia().StatusPedido, {true, QStringLiteral("O status do pedido")}, situacaoCall, motivo,
                                     observacao);
                if (situacaoCall >= 0) {
                    ClientDataSet &vd = MDVenda->cdsVendaDelivery;
                    vd.Edit();
                    vd.setValue(QStringLiteral("CRP_CODIGO"), situacaoCall);
                    vd.setValue(QStringLiteral("COP_CODIGO"), motivo);
                    vd.Post();
                }
            }
        }
        if (MDSettings->LerConfiguracao(QStringLiteral("CFG_CALLENVIARSTATUSPEDIDO")) == QLatin1String("S"))
            d.ValiEnviStatCallCent(4, caixa, NumPedido);
    };
    bool salvar = true, alterado = false;
    if (chamarOuAvisar(Telas::instancia().FecharPedido, {true, QStringLiteral("O fechamento do pedido")}, semCupom, venda, data)
            .value_or(false)) {
        fechar(true);
    } else if (semCupom && Untfuncoes::Confirmar(QStringLiteral("Deseja alterar os finalizadores?"))) {
        // The payments changed on the payment screen, then, when asked, the order settled.
        const QString situacao = d.sVEN_SITUACAO;
        if (d.FinalizarVenda(sModoVenda, false)) {
            // Finishing leaves the order open again: it goes back to where it was.
            v.Edit();
            v.setValue(QStringLiteral("VEN_SITUACAO"), situacao);
            v.Post();
            alterado = true;
            if (Untfuncoes::Confirmar(QStringLiteral("Deseja fechar o pedido?")))
                fechar(false);
        } else {
            salvar = false;
        }
    }
    d.bVendaAberta = d.bModoLancto = false;
    bool fechado = false, gravado = false;
    if (salvar && v.Active() && !v.IsEmpty()) {
        fechado = v.FieldByName(QStringLiteral("VEN_SITUACAO")).asString() == QLatin1String("F");
        if (MDVenda->AplicarVenda() != 0) {
            fechado = false; // the record set's apply told why; Liberar drops the changes
        } else {
            gravado = true;
            MDDatabase->ConfirmarTransacao(TMDDatabase::ibtPrincipal);
            MDDatabase->ConfirmarTransacao(TMDDatabase::ibtTravamento);
            if (fechado)
                (void)MDLogs->GravarAuditoria(caixa, d.vTotBruto); // a tally; its failure is logged there
        }
    }
    Liberar();
    d.InicializarVenda(sModoVenda);
    return fechado || (alterado && gravado);
}

bool VendaDelivery::MostrarDadosCliente(int CLI_CODIGO, bool InclusaoPedido)
{
    const bool alterada = d.sVDE_TXENTRALTERADA == QLatin1String("S");
    const Currency taxa = d.vVDE_VLRTXENTR;
    if (!d.CarregarCliente(CLI_CODIGO))
        return !InclusaoPedido;
    if (alterada)
        d.vVDE_VLRTXENTR = taxa; // a fee typed by hand stays, even when the customer is loaded again
    if (!InclusaoPedido)
        return true;
    const Telas &t = Telas::instancia();
    QStringList historico = d.Cliente.CLI_HISTORICO.split(QLatin1Char('\n'));
    if (d.Cliente.CLI_BLOQUEADO.toUpper() == QLatin1String("S")) {
        (void)chamarOuAvisar(t.Texto, {true, QStringLiteral("O histórico do cliente")}, touch(),
                             QStringLiteral("Cliente Bloqueado - Histórico"), historico, true);
        if (!Untfuncoes::Confirmar(QStringLiteral("Deseja vender mesmo assim?")))
            return false;
        QString supervisor;
        return Autorizacao::Solicitar(QStringLiteral("Autorização"), QString(), touch(), supervisor);
    }
    if (!d.Cliente.CLI_HISTORICO.trimmed().isEmpty())
        (void)chamarOuAvisar(t.Texto, {true, QStringLiteral("O histórico do cliente")}, touch(), QStringLiteral("Histórico"), historico,
                             true);
    return true;
}

bool VendaDelivery::ClienteCadastrado(int CLI_CODIGO, bool Salvo, int DOI_CODIGO)
{
    if (Salvo)
        d.iDOI_CODIGO = DOI_CODIGO;
    // The keyboard screen asks for a blocked customer while no order exists yet; the touch screen's
    // "Dados Cliente" only shows the customer again.
    const bool aceito = MostrarDadosCliente(CLI_CODIGO, Salvo && !d.bVendaAberta && !touch());
    ClientDataSet &v = MDVenda->cdsVenda;
    if (!d.bVendaAberta || !v.Active() || v.IsEmpty())
        return aceito;
    // The sale row was written at the first item: a card or a document added since reaches it here.
    v.Edit();
    if (MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_FIDELIDADETIPO")) == 1) {
        const QString dotz = d.Cliente.CLI_DOTZID.trimmed();
        v.setValue(QStringLiteral("VEN_DOTZID"), dotz.isEmpty() ? SqlValue()
                                                                : SqlValue(Untfuncoes::Criptografar(
                                                                      dotz, U_cipher::cipherKey(U_cipher::CipherKey::StringBasica))));
    }
    if (d.sDOC_DOCUMENTO.trimmed().isEmpty()) {
        v.setValue(QStringLiteral("DOC_CODIGO"), SqlValue());
    } else {
        v.setValue(QStringLiteral("DOC_CODIGO"), MDVenda->ConsultarDocumentoCliente(d.iDOI_CODIGO, d.sDOC_DOCUMENTO));
        v.setValue(QStringLiteral("DOI_CODIGO"), d.iDOI_CODIGO);
        v.setValue(QStringLiteral("DOC_DOCUMENTO"), d.sDOC_DOCUMENTO);
    }
    v.Post();
    d.bAlterado = true;
    return aceito;
}

bool VendaDelivery::IdentificarCliente(const QString &Fone, const std::function<bool(QString &Nome)> &pedirNome, bool *ForaDaArea)
{
    if (ForaDaArea)
        *ForaDaArea = false;
    int codigo = d.iCLI_CODIGO;
    if (codigo <= 0) {
        TelasCliente::Cadastro c;
        c.TipoVenda = tvDelivery;
        QString chave = Fone;
        QChar tipo = u'T';
        if (Fone.trimmed().isEmpty()) {
            if (!pedirNome || !pedirNome(chave))
                return false;
            tipo = u'N';
            c.Nome = chave;
        } else {
            c.Fone = Fone;
        }
        if (!TmdCliente::ConsCliNomeFone(chave, tipo, codigo, sModoVenda)) {
            // No customer has it: registered here. A search left without a choice ends the step.
            const bool ninguem = tipo == u'T' ? !TmdCliente::ConsCliFone(chave) : codigo == 0;
            const TelasCliente &t = TelasCliente::instancia();
            if (!ninguem || !t.CadastrarCliente.preenchido() || !t.CadastrarCliente(c) || c.CLI_CODIGO <= 0)
                return false;
            codigo = c.CLI_CODIGO;
        }
    }
    if (codigo <= 0)
        return false;
    if (MDSettings->LerConfiguracao(QStringLiteral("CFG_DELTRABAREAATUACAO")) == QLatin1String("S")
        && !TMDContaCliente::ValidarLogradouro(codigo)) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Cliente com logradouro inativo ou não pertencente à área de atuação."));
        d.iCLI_CODIGO = 0;
        if (ForaDaArea)
            *ForaDaArea = true;
        return false;
    }
    d.iCLI_CODIGO = codigo;
    if (!MostrarDadosCliente(codigo, true)) {
        d.iCLI_CODIGO = 0;
        return false;
    }
    return true;
}

bool VendaDelivery::PedidoImportado(const QString &Mensagem) const
{
    const ClientDataSet &vd = MDVenda->cdsVendaDelivery;
    if (!vd.Active() || vd.IsEmpty() || vd.FieldByName(QStringLiteral("VDE_PREPEDIDO")).asString().trimmed().isEmpty())
        return false;
    Untfuncoes::Mensagem(kAtencao, Mensagem);
    return true;
}

bool VendaDelivery::CarregarProduto(const QString &Codigo, Currency &Lida, int PNI_NIVEL, bool AliquotaNaConsulta, bool *NaoCadastrado,
                                    const QString &ModoEntrada)
{
    if (PedidoImportado())
        return false;
    if (Codigo.trimmed().isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Informe o código do Produto."));
        return false;
    }
    d.iPNI_NIVEL = PNI_NIVEL;
    Lida = rQtde;
    return d.CarregarProduto(Codigo.trimmed(), ModoEntrada.isEmpty() ? sModoVenda : ModoEntrada, Lida, PNI_NIVEL,
                             AliquotaNaConsulta, NaoCadastrado);
}

VendaDelivery::Codigo VendaDelivery::LerCodigo(const QString &Codigo, Currency &Lida, bool &Confirmada, bool PorCodigo,
                                               int PNI_NIVEL, const QString &ModoEntrada)
{
    const auto composto = [&](int produto) {
        const std::optional<bool> c = d.ComporAutomatico ? d.ComporAutomatico(produto) : std::nullopt;
        Confirmada = c.value_or(false);
        return c.has_value();
    };
    if (PedidoImportado())
        return Codigo::Recusado;
    // A product of a special-function touch group is reached through its group only: the touch
    // screen refuses the code typed, the keyboard screen the product that code found.
    const bool touch = sModoVenda != QLatin1String("D");
    if (touch && PorCodigo && ProdutosTouch::RecusarPorCodigo(Codigo))
        return Codigo::Recusado;
    (void)MDVenda->InicVariRestProd(); // the sale's start for the products' hours, taken once
    if (composto(Codigo.trimmed().toInt()))
        return Codigo::Composto;
    bool naoCadastrado = false;
    if (!CarregarProduto(Codigo, Lida, PNI_NIVEL, false, &naoCadastrado, ModoEntrada)) // the launch rules below ask the tax code
        return naoCadastrado ? Codigo::NaoEncontrado : Codigo::Recusado;
    if (!touch && PorCodigo && ProdutosTouch::RecusarPorCodigo(QString::number(d.iPRO_CODIGO)))
        return Codigo::Recusado;
    // On the touch screen the product found (a bar code may name one that composes by itself)
    // composes after the invoice and hour checks, before the accompaniment and tax-code ones; the
    // keyboard screen composes only by the code typed. A confirmed composition has launched the
    // product as its main item already: the product is not launched a second time on its own,
    // which would charge it twice.
    bool composicao = false;
    const bool valido = ValidarProduto(touch ? std::function<DesvioComposicao()>([&] {
        composicao = composto(d.iPRO_CODIGO);
        return composicao ? DesvioComposicao::Lancado : DesvioComposicao::Seguir;
    })
                                             : std::function<DesvioComposicao()>(),
                                       PorCodigo || !touch);
    if (composicao)
        return Codigo::Composto;
    return valido ? Codigo::Carregado : Codigo::Recusado;
}

RegrasLancamento VendaDelivery::Regras() const
{
    return RegrasDoCaminho(sModoVenda == QLatin1String("D") ? CaminhoLancamento::DeliveryTeclado : CaminhoLancamento::DeliveryTouch);
}

bool VendaDelivery::ValidarProduto(const std::function<DesvioComposicao()> &Composicao, bool Aliquota)
{
    // The order's launch rules: the invoice check (a product with sub-products is checked on the
    // one chosen), the delivery's hours, the accompaniment and the tax code on the fiscal printer
    // or an electronic invoice (a touched tile has it asked at the launch). The screens read the
    // scale.
    MDInput->DesbloquearTecladoMouse(); // a refusal is told with the input free
    const RegrasLancamento regras = Aliquota ? Regras() : SemRegra(Regras(), RegraLancamento::Aliquota);
    const ResultadoRegrasLancamento r = AplicarRegrasLancamento(ModuloAtual(), regras, produtoRegras(), RecursosLancamentoVenda(), Composicao);
    if (!r || r.LancadoPelaComposicao)
        return false;
    if (!r.ALI_FISCAL.isEmpty())
        d.sALI_FISCAL = r.ALI_FISCAL;
    return true;
}

ProdutoLancamento VendaDelivery::produtoRegras() const
{
    const bool nfce = MDIdentity->gb_PDVTrabNotaFiscCons && MDIdentity->gb_NFCSAT;
    return {.PRO_CODIGO = d.iPRO_CODIGO, .PRO_ACOMPANHAMENTO = d.bPRO_ACOMPANHAMENTO, .PRO_BALANCA = d.bPRO_BALANCA,
            .ExigeAliquota = d.bSistemaECF || nfce};
}

bool VendaDelivery::FidelidadeEntrada()
{
    const GanchosFidelidadeVenda &g = GanchosFidelidadeVenda::instancia();
    if (ativa("CFG_QUIRMFIDELIDADE") || ativa("CFG_FIDELIDADEZUNT")) {
        (void)chamarOuAvisar(g.IdentificarFidelidade, {true, QStringLiteral("A identificação do consumidor do programa de fidelidade")},
                             int(tvDelivery), sModoVenda, d.iDOI_CODIGO, d.sDOC_DOCUMENTO,
                             [this](const QList<QPair<int, int>> &Premios) { return d.LanctoItemProgFidelidade(sModoVenda, &Premios); });
        if (d.bVendaAberta)
            d.GuardarTotais(); // the consumer's mark and the prizes stored with the order
        AtualizarCupom();
    }
    if (!TmdDelivery::UtilizaProgramaFidelidade(true))
        return false;
    return chamarOuAvisar(g.AbrirCupons, {true, QStringLiteral("A tela de cupons promocionais")}, d.iVEN_CONTROLE);
}

void VendaDelivery::LancarCupons()
{
    if (d.LanctoItemProgFidelidade(sModoVenda) && d.bVendaAberta)
        d.GuardarTotais(); // the coupons stored with the order
    AtualizarCupom();
}

void VendaDelivery::CuponsCategoria()
{
    if (!TmdDelivery::UtilizaProgramaFidelidade(false)) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("O programa de cupons promocionais não está habilitado para o delivery."));
        return;
    }
    if (PedidoImportado())
        return;
    if (chamarOuAvisar(GanchosFidelidadeVenda::instancia().AbrirCupons, {true, QStringLiteral("A tela de cupons promocionais")},
                       d.iVEN_CONTROLE))
        LancarCupons();
}

bool VendaDelivery::FicarPorCupons()
{
    if (!ProgramaFidelidadeAtivo(*MDStore))
        return false;
    return chamarOuAvisar(GanchosFidelidadeVenda::instancia().VeriFechTelaCupoFide,
                          {true, QStringLiteral("O lançamento dos cupons promocionais")})
        .value_or(false);
}

VendaDelivery::Lancamento VendaDelivery::LancarItem()
{
    if (rQtde <= Currency()) {
        MDInput->DesbloquearTecladoMouse();
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Quantidade inválida."));
        return Lancamento::Recusado;
    }
    // The touch screen asks the tax code again at the launch, whatever the path the product came by.
    if (sModoVenda != QLatin1String("D")) {
        const ResultadoRegrasLancamento r = AplicarRegrasLancamento(ModuloAtual(), SomenteRegra(Regras(), RegraLancamento::Aliquota),
                                                                    produtoRegras(), RecursosLancamentoVenda());
        if (!r)
            return Lancamento::Recusado;
        if (!r.ALI_FISCAL.isEmpty())
            d.sALI_FISCAL = r.ALI_FISCAL;
    }
    if (!MDVenda->ValidarQtdeConfirmarLancto(rQtde)
        || !MDVenda->ValidarSubTotalProdLancto(Untfuncoes::ArredondarProduto({rQtde, d.vPNI_VALOR}, 2)))
        return Lancamento::Recusado;
    if (!d.LanctoItem(d.iPRO_CODIGO, sModoVenda, rQtde)) {
        AtualizarCupom(); // a guided sale given up took its items off again
        return Lancamento::Falhou;
    }
    rQtde = Currency(1);
    AposLancamento(Regras(), RecursosLancamentoVenda()); // the automatic combos of the order's path
    AtualizarCupom();
    return Lancamento::Lancado;
}

void VendaDelivery::MaisUm()
{
    rQtde += Currency(1);
}

void VendaDelivery::MenosUm()
{
    if (rQtde != Currency(1))
        rQtde = rQtde - Currency(1);
}

bool VendaDelivery::AlterarTaxa()
{
    MDVenda->VO.Limpar();
    // The store may ask a supervisor first: refused, the dialog is never shown.
    QString supervisor;
    if (ativa("CFG_DELAUTALTERARTXENTR") && !Autorizacao::Solicitar(QStringLiteral("Autorização"), QString(), touch(), supervisor))
        return false;
    Currency taxa = d.vVDE_VLRTXENTR;
    if (!chamarOuAvisar(Telas::instancia().AlterarVlrTxEntr, {true, QStringLiteral("A alteração da taxa de entrega")}, touch(), taxa)
             .value_or(false))
        return false;
    d.vVDE_VLRTXENTR = taxa;
    d.bAlterado = true;
    d.sVDE_TXENTRALTERADA = QStringLiteral("S");
    return true;
}

bool VendaDelivery::ValidarTaxa(Currency Valor)
{
    if (Valor >= Currency())
        return true;
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("O valor da taxa de entrega deve ser maior ou igual a zero."));
    return false;
}

QString VendaDelivery::TeclarTaxa(const QString &Texto, bool Selecionado, QChar Tecla)
{
    if (Tecla == QLatin1Char('.'))
        Tecla = QLatin1Char(','); // a point typed is the decimal comma, as in every value field
    const QString t = Selecionado ? QString() : Texto;
    if (t.size() >= 8)
        return t;
    const int virgula = t.indexOf(QLatin1Char(','));
    if (Tecla == QLatin1Char(','))
        return t.isEmpty() || virgula >= 0 ? t : t + Tecla;
    if (!Tecla.isDigit() || t == QLatin1String("0") || (virgula >= 0 && t.size() - virgula - 1 >= 2))
        return t;
    return t + Tecla;
}

QString VendaDelivery::DigitarTaxa(const QString &Texto, int &Cursor, int InicioSel, int TamanhoSel, QChar Tecla)
{
    QString t = Texto;
    int pos = qBound(0, Cursor, int(t.size()));
    if (TamanhoSel > 0 && InicioSel >= 0 && InicioSel + TamanhoSel <= t.size()) {
        t.remove(InicioSel, TamanhoSel);
        pos = InicioSel;
    }
    const int virgula = t.indexOf(QLatin1Char(','));
    const bool aceita = Tecla == QLatin1Char(',') ? virgula < 0
                        : Tecla.isDigit()          ? virgula < 0 || pos <= virgula || t.size() - virgula - 1 < 2
                                                   : false;
    if (!aceita || t.size() >= 10)
        return TamanhoSel > 0 ? Texto : t; // a refused key leaves the selection as it was
    t.insert(pos, Tecla);
    Cursor = pos + 1;
    return t;
}

bool VendaDelivery::ObservacaoPedido()
{
    MDVenda->VO.Limpar();
    QStringList texto = d.slVDE_OBSGERAL;
    if (!chamarOuAvisar(Telas::instancia().Texto, {true, QStringLiteral("A observação do pedido")}, touch(),
                        QStringLiteral("Observação Geral do Pedido"), texto, false)
             .value_or(false))
        return false;
    d.slVDE_OBSGERAL = texto;
    d.bAlterado = true;
    return true;
}

bool VendaDelivery::ExcluirMarcados()
{
    const QList<int> marcados = MarcasExclusao::Marcados(cdsCupom);
    const auto recusar = [this] {
        MarcasExclusao::MarcarTodos(cdsCupom, false);
        return false;
    };
    if (marcados.isEmpty() || !d.bVendaAberta)
        return recusar();
    if (!Untfuncoes::Confirmar(QStringLiteral("Confirma exclusão dos itens selecionados?")))
        return recusar();
    QString supervisor;
    if (ativa("CFG_DELAUTCANCITEM") && !Autorizacao::Solicitar(QStringLiteral("Autorização"), QString(), touch(), supervisor))
        return recusar();
    ClientDataSet &it = MDVenda->cdsVendaItem;
    bool excluiu = false;
    for (int numero : marcados) {
        if (!it.Locate(QStringLiteral("VIT_NUMLANCTO"), {numero}) || it.FieldByName(QStringLiteral("VIT_CANCELADO")).asString() == QLatin1String("S"))
            continue;
        const Currency qtde = it.FieldByName(QStringLiteral("VIT_QTDE")).asCurrency();
        const Currency unit = it.FieldByName(QStringLiteral("VIT_VLRUNIT")).asCurrency();
        const int numeroF = int(it.FieldByName(QStringLiteral("VIT_NUMLANCTOF")).asInteger());
        const int produto = int(it.FieldByName(QStringLiteral("PRO_CODIGO")).asInteger());
        const bool naImpressora = it.FieldByName(QStringLiteral("VIT_CF")).asString() == QLatin1String("S") && numeroF > 0
                                  && Untfuncoes::ArredondarProduto({qtde, unit}, 2) > Currency();
        if (naImpressora) {
            QString aliquota, motivo;
            (void)TMDFiscal::BuscaAliquota(produto, aliquota, motivo, false); // the item was registered with it
            // Intent first: the order being entered and its open coupon are one. Cut off between the
            // printer's cancellation and its store, the start-up recovery voids the half-made order
            // and cancels its coupon, so the printer and the database never disagree on the item.
            if (!MDJournal->GravarControlepOperacao(Untfuncoes::EtapaAberturaCupom, QStringLiteral("S"), MDIdentity->iLojaPadrao,
                                                    MDIdentity->dCAI_DATA, d.iVEN_CONTROLE, tvDelivery))
                break; // told by the journal; the printer was not driven
            PontoQueda::Marcar("delivery.exclusao.intencao");
            if (!Untecf::CancelarItem({.Modelo = MDIdentity->iECF, .NumItem = QString::number(numeroF),
                                       .Codigo = QString::number(produto),
                                       .Descricao = it.FieldByName(QStringLiteral("PRO_DESCRICAO")).asString(),
                                       .Aliquota = aliquota, .Qtde = qtde.format(Untfuncoes::MascaraQTDE()),
                                       .VlrUnit = unit.format(QStringLiteral("#####0.00"))})) {
                (void)MDJournal->ExcluirControleOperacao(); // nothing changed on the printer; a failure is logged there
                break; // the printer said why; the items cancelled before stay cancelled
            }
            PontoQueda::Marcar("delivery.exclusao.impresso");
        }
        const bool impresso = it.FieldByName(QStringLiteral("VIT_IMPR")).asString() == QLatin1String("S");
        MDVenda->CancVendaItem(supervisor, QDateTime::currentDateTime(), impresso ? QStringLiteral("D") : QStringLiteral("A"), true);
        if (MDVenda->AplicarVenda() != 0) {
            MDVenda->CancelarAlteracoesVenda();
            break; // told by the record set's apply
        }
        MDDatabase->ConfirmarTransacaoPermanecerAberta(TMDDatabase::ibtPrincipal);
        if (naImpressora)
            (void)MDJournal->ExcluirControleOperacao(); // stored: nothing left to recover; a failure is logged there
        excluiu = true;
    }
    MarcasExclusao::MarcarTodos(cdsCupom, false);
    ItensExcluidos(excluiu);
    return excluiu;
}

bool VendaDelivery::ImportarPreVenda()
{
    MDVenda->VO.Limpar();
    if (PedidoImportado())
        return false;
    const Currency antes = d.vTotBruto;
    const bool importou = chamarOuAvisar(GanchosPreVenda::instancia().Importar, {true, QStringLiteral("A importação de pré-venda")},
                                         touch(), int(tvDelivery))
                              .value_or(false);
    // An import stopped halfway (the fiscal printer refused an item) keeps the items that went in.
    if (d.bVendaAberta && d.iVEN_CONTROLE > 0) {
        d.vTotBruto = MDVenda->TotalItem(d.iVEN_CONTROLE);
        if (importou || d.vTotBruto != antes)
            d.GuardarTotais();
    }
    AtualizarCupom();
    return importou;
}

void VendaDelivery::ItensExcluidos(bool Excluiu)
{
    if (Excluiu) {
        d.bAlterado = true;
        AposLancamento(Regras(), RecursosLancamentoVenda());
    }
    d.vTotBruto = MDVenda->TotalItem(d.iVEN_CONTROLE);
    // The stored gross follows the items, as the launch keeps it.
    ClientDataSet &v = MDVenda->cdsVenda;
    if (Excluiu && v.Active() && !v.IsEmpty()) {
        v.Edit();
        v.setValue(QStringLiteral("VEN_VLRBRUTO"), d.vTotBruto);
        v.setValue(QStringLiteral("VEN_VLRTOTAL"), d.vTotBruto - d.vVEN_VLRDESCTO);
        v.Post();
        if (MDVenda->AplicarVenda() == 0)
            MDDatabase->ConfirmarTransacaoPermanecerAberta(TMDDatabase::ibtPrincipal);
        else
            MDVenda->CancelarAlteracoesVenda(); // the record set's apply told why; the totals stay as stored
    }
    // A fee by percentage follows the items left. On the keyboard screen a deletion replaces a fee
    // typed by hand too; the touch screen never recomputes such a fee.
    d.AtualizarTaxaEntrega(false, !touch());
    AtualizarCupom();
}

VendaDelivery::Final VendaDelivery::Finalizar()
{
    if (PedidoImportado())
        return Final::Falhou;
    MDVenda->VO.Limpar();
    const Currency total = d.vTotBruto + d.vVDE_VLRTXENTR - d.vVEN_VLRDESCTO;
    if (!d.FinalizarVenda(sModoVenda, true, touch() ? nullptr : &memCupom))
        return Final::Falhou;
    if (!touch()) {
        // The keyboard preview ends with the order's closing (or its cancellation in the payment
        // step) and keeps it until the next order starts.
        if (d.bVendaCanceladaPagamento)
            Untfuncoes::TXTCancelaCupom(memCupom, QString::number(d.iVDE_NUMPEDIDO), total);
        else
            Untfuncoes::TXTFinalizarCupom(memCupom, d.iVEN_CONTROLE, tvDelivery,
                                          QStringLiteral("NÚMERO DE PEDIDO: ") + QString::number(d.iVDE_NUMPEDIDO));
        m_cupomEncerrado = true;
    }
    d.InicializarVenda(sModoVenda);
    if (!TMDCaixa::instancia().VeriSangObriCaix(MDIdentity->dCAI_DATA, MDIdentity->iPDV_CODIGO, MDIdentity->iCAI_ABERTURA)) {
        MDVenda->VO.Limpar();
        ub_VoltMenu = true;
        return Final::VoltarMenu;
    }
    // The touch screen takes the next customer's promotional coupons at once; they wait for the
    // next order, which launches them as it opens.
    if (touch() && TmdDelivery::UtilizaProgramaFidelidade(true))
        (void)chamarOuAvisar(GanchosFidelidadeVenda::instancia().AbrirCupons, {true, QStringLiteral("A tela de cupons promocionais")},
                             d.iVEN_CONTROLE);
    return Final::Finalizado;
}

bool VendaDelivery::Cancelar()
{
    if (PedidoImportado(QStringLiteral("Não é possível cancelar um pedido importado.")))
        return false;
    const QString situacao = d.sVEN_SITUACAO.trimmed().toUpper();
    if ((situacao == QLatin1String("A") || situacao == QLatin1String("E")) && !ativa("CFG_DELCANCPOSVENDA")) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não está habilitada a função de cancelamento."));
        return false;
    }
    if (!d.CancelarPedido(sModoVenda, d.iVEN_CONTROLE, d.sVEN_SITUACAO, true))
        return false;
    MDVenda->VO.Limpar();
    (void)MDJournal->ExcluirControleOperacao(); // a failure is logged there
    d.InicializarVenda(sModoVenda);
    MDIdentity->gb_GerouHoraAberVend = false;
    return true;
}

bool VendaDelivery::PodeSair() const
{
    MDVenda->VO.Limpar();
    if (d.bVendaAberta && (d.bAlterado || d.sVEN_SITUACAO.trimmed().toUpper() != QLatin1String("A"))) {
        Untfuncoes::Mensagem(kAtencao, kEmAndamento);
        return false;
    }
    return true;
}

void VendaDelivery::AtualizarCupom()
{
    if (d.iVEN_CONTROLE <= 0 && m_cupomEncerrado)
        return; // the closed order's preview stays until the next order
    m_cupomEncerrado = false;
    if (d.iVEN_CONTROLE > 0 && MDVenda->cdsVendaItem.Active()) {
        int numero = 1, numeroF = 1;
        MDVenda->TouchMostrarLanctos(d.iVEN_CONTROLE, cdsCupom, numero, numeroF);
        memCupom.clear();
        Untfuncoes::TXTAbrirCupom(memCupom);
        MDVenda->MostrarLanctos(d.iVEN_CONTROLE, memCupom, numero, numeroF, false);
    } else {
        cdsCupom.EmptyDataSet();
        memCupom.clear();
        Untfuncoes::TXTAbrirCupom(memCupom);
    }
}

void VendaDelivery::Indisponivel(const QString &Recurso)
{
    Untfuncoes::Mensagem(kAtencao, textoRecursoIndisponivel(Recurso));
}

QString VendaDelivery::Valor(Currency v) const
{
    return MDIdentity->sMOE_SIMBOLO + v.format(QStringLiteral(" ###,###,##0.00"));
}

QString VendaDelivery::TextoQtde() const
{
    return rQtde.format(QStringLiteral("#########0.###")).trimmed();
}

bool VendaDelivery::CupomVazio() const
{
    return cdsCupom.IsEmpty();
}

VendaDelivery::Cliente VendaDelivery::TextosCliente() const
{
    const DadosClienteVenda &c = d.Cliente;
    Cliente t;
    t.Fone = c.CLI_FONE;
    t.Nome = c.CLI_NOME;
    t.Endereco = c.CLI_ENDERECO;
    t.Endereco2 = QStringList{c.CLI_COMPL.trimmed(), c.CLI_BAIRRO.trimmed()}.join(QLatin1Char(' ')).trimmed();
    t.Documento = d.sDOC_DOCUMENTO;
    if (c.CLI_DTULTPED.isValid())
        t.UltimoPedido = c.CLI_DTULTPED.toString(QStringLiteral("dd/MM/yyyy"));
    return t;
}
