#include "shell/RegistroTEF.h"

#include "cash/Untfuncoes_queda.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/GanchoRecurso.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/input/TMDInput.h"
#include "core/log/TMDLogs.h"
#include "payment/tef/TfrmAdmTefDirecao.h"
#include "payment/tef/TfrmInterfaceTef.h"
#include "payment/tef/Untdtef.h"
#include "payment/tef/Untsitef.h"
#include "payment/tef/Unttef.h"
#include "core/settings/TMDSettings.h"
#include "fiscal/invoice/nota/RegrasNFCe.h"
#include "fiscal/ecf/Untecf_ganchos.h"
#include "fiscal/ecf/drivers/DriverAmbiente.h"
#include "sale/delivery/TmdDelivery.h"
#include "sale/finalize/GanchosFechamento.h"
#include "sale/model/MDAtual.h"
#include "sale/model/TMDVenda.h"
#include "kit/MenuPrincipal.h"

namespace Shell {

namespace {

// The answer of the last card transaction: the receipt printed after the coupon comes from it.
QStringList &ultimaResposta()
{
    static QStringList r;
    return r;
}

// The stored operation of the last approved file-client transaction (its method may change).
int &ultimaIdentificacao()
{
    static int id = 0;
    return id;
}

bool clienteArquivo()
{
    return MDIdentity->sTEF_GP == QLatin1String("S");
}

// The answer of an approved transaction of an interactive client (amounts in cents).
template <class Retorno>
void preencherResposta(const Retorno &r, RespostaCartao &resposta)
{
    resposta.NSU = r.NSU;
    resposta.Autorizacao = r.Autorizacao.trimmed();
    resposta.DataVenda = QDate::fromString(r.Data, QStringLiteral("dd/MM/yyyy"));
    resposta.Bandeira = r.Bandeira.trimmed().toInt();
    resposta.Desconto = Currency::fromRaw(r.Desconto.trimmed().toLongLong() * 100);
    resposta.Saque = Currency::fromRaw(r.Saque.trimmed().toLongLong() * 100);
    resposta.Dedicado = true;
    resposta.ConfirmacaoPendente = true;
}

bool clienteDedicado()
{
    return MDIdentity->sTEF_DTEF == QLatin1String("S");
}

// The dedicated client of the sale in progress: created at its first card payment, destroyed when
// the sale's transactions are confirmed or undone.
std::unique_ptr<TDadosDTef> &clienteDaVenda()
{
    static std::unique_ptr<TDadosDTef> c;
    return c;
}

bool transacaoDedicada(const PedidoCartao &pedido, RespostaCartao &resposta)
{
    std::unique_ptr<TDadosDTef> &c = clienteDaVenda();
    if (!c)
        c = std::make_unique<TDadosDTef>(true, pedido.AutoAtendimento, ModoTelaCartao(pedido), pedido.Idioma,
                                         false);
    c->iVEN_CONTROLE = pedido.VEN_CONTROLE;
    if (MDSettings->LerConfiguracao(QStringLiteral("CFG_VALIDARCNPJTEF")).toUpper() == QLatin1String("S"))
        c->CNPJEstabelecimento(MDIdentity->sLOJ_CNPJ);
    const QString valor = pedido.Valor.format(QStringLiteral("0.00"));
    const Untmd::TTransacao tipo = pedido.Tipo == Untmd::trNone ? Untmd::trCartaoCredito : pedido.Tipo;
    RetornoDTef r;
    // the instalment and pre-dated methods let the library ask for the instalments itself
    // Both forms get the kiosk flag. Outside the kiosk it is false anyway; in the kiosk a false flag
    // on the complete form would put the coupon number the card host records one ahead of the
    // kiosk's open coupon and show the client's messages and questions as to an operator who is
    // not there.
    const bool ok = (pedido.FIN_CODIGO == 995 || pedido.FIN_CODIGO == 996)
                        ? c->IniciarDTefSimples(tipo, valor, pedido.COO, pedido.AutoAtendimento, pedido.FIN_CODIGO, r)
                        : c->IniciarDTefCompleto(tipo, valor, pedido.COO, TTipoOperacaoCred::AVistaC, TTipoOperacaoDeb::AVistaD, 1,
                                                 Currency(), Currency(), Currency(), QLatin1Char('N'), 0, QDate(),
                                                 pedido.AutoAtendimento, pedido.FIN_CODIGO, r);
    if (ok)
        preencherResposta(r, resposta);
    return ok;
}

// The sale is stored between the printed receipts and the confirmation (none asked: nothing to store).
bool gravar(const std::function<bool()> &gravarVenda)
{
    return !gravarVenda || gravarVenda();
}

bool imprimirConfirmarDedicado(bool vinculado, const std::function<bool()> &gravarVenda)
{
    std::unique_ptr<TDadosDTef> &c = clienteDaVenda();
    if (!c)
        return gravar(gravarVenda); // no card transaction in this sale
    const bool nfce = MDIdentity->gb_NFCSAT && MDIdentity->gb_PDVTrabNotaFiscCons;
    const bool impresso = (nfce || MDIdentity->iECF <= 0) ? c->ImprimirDTefNaoFiscal() : c->ImprimirDTefFiscal(vinculado);
    const bool gravada = impresso && gravar(gravarVenda);
    const bool confirmado = gravada && c->ConfirmarDTef();
    if (gravada && !confirmado) {
        // The sale is stored: its card stays pending, not undone, and the settling at the next start
        // (or login) confirms it.
        MDLogs->GravarLogPDVTXT(QStringLiteral("TEF_DIRECAO"), QStringLiteral("ImprimirConfirmarCartao: venda gravada, confirmação não aceita; "
                                                                              "a transação fica para o próximo início."));
        c.reset();
        return false;
    }
    // the sale ends: what was not confirmed the library undoes
    (void)c->FinalizarDTef();
    c.reset();
    return confirmado;
}

void desfazerDedicado()
{
    std::unique_ptr<TDadosDTef> &c = clienteDaVenda();
    if (!c)
        return;
    if (!c->FinalizarDTef())
        MDLogs->GravarLogPDVTXT(QStringLiteral("TEF_DIRECAO"), QStringLiteral("DesfazerCartao: o desfazimento não foi registrado."));
    c.reset();
}

bool clienteSiTef()
{
    return MDIdentity->sTEF_SITEF == QLatin1String("S");
}

// The SiTef client lives on across sales once a payment screen needed it; its operator dialog does
// not: each sale's payment makes one for its own screen, freed when the payment is settled.
std::unique_ptr<TDadosSiTef> &clienteSiTefDaVenda()
{
    static std::unique_ptr<TDadosSiTef> c;
    return c;
}

bool transacaoSiTef(const PedidoCartao &pedido, RespostaCartao &resposta)
{
    std::unique_ptr<TDadosSiTef> &c = clienteSiTefDaVenda();
    if (!c)
        c = std::make_unique<TDadosSiTef>(true, pedido.AutoAtendimento, ModoTelaCartao(pedido), pedido.Idioma,
                                          false);
    c->DefinirTela(ModoTelaCartao(pedido), pedido.Idioma);
    c->iVEN_CONTROLE = pedido.VEN_CONTROLE;
    // The PIN pad takes the day's tables before the day's first card sale.
    static QDate carregada;
    if (carregada != MDIdentity->dCAI_DATA && RegrasNFCe::PrimeiraVendaTef(ModuloAtual(), MDIdentity->dCAI_DATA)) {
        c->CargaPinPad(false);
        carregada = MDIdentity->dCAI_DATA;
    }
    const QString valor = pedido.Valor.format(QStringLiteral("0.00"));
    const Untmd::TTransacao tipo = pedido.Tipo == Untmd::trNone ? Untmd::trCartaoCredito : pedido.Tipo;
    RetornoSiTef r;
    const QDateTime agora = QDateTime::currentDateTime();
    // Both forms get the kiosk flag. Outside the kiosk it is false anyway; in the kiosk a false flag
    // on the complete form would put the coupon number the card host records one ahead of the
    // kiosk's open coupon and show the client's messages and questions as to an operator who is
    // not there.
    const bool ok = (pedido.FIN_CODIGO == 995 || pedido.FIN_CODIGO == 996)
                        ? c->IniciarSiTefSimples(tipo, valor, pedido.COO, agora, pedido.AutoAtendimento, pedido.FIN_CODIGO, r)
                        : c->IniciarSiTefCompleto(tipo, valor, pedido.COO, agora, pedido.AutoAtendimento, pedido.FIN_CODIGO, r);
    if (ok)
        preencherResposta(r, resposta);
    return ok;
}

bool imprimirConfirmarSiTef(bool vinculado, const std::function<bool()> &gravarVenda)
{
    std::unique_ptr<TDadosSiTef> &c = clienteSiTefDaVenda();
    if (!c || c->aDadosTef.empty())
        return gravar(gravarVenda); // nothing to print nor to confirm
    const bool nfce = MDIdentity->gb_NFCSAT && MDIdentity->gb_PDVTrabNotaFiscCons;
    const bool impresso = (nfce || MDIdentity->iECF <= 0) ? c->ImprimirSiTefNaoFiscal() : c->ImprimirSiTefFiscal(vinculado);
    const bool gravada = impresso && gravar(gravarVenda);
    const bool confirmado = gravada && c->ConfirmarSiTef();
    if (gravada && !confirmado) {
        // The sale is stored: its card stays pending for the settling at the next start.
        MDLogs->GravarLogPDVTXT(QStringLiteral("SITEF_INTERATIVO"), QStringLiteral("ImprimirConfirmarCartao: venda gravada, confirmação não "
                                                                                   "registrada; a transação fica para o próximo início."));
        return false;
    }
    (void)c->FinalizarSiTef(); // the sale ends: what is still pending is undone
    return confirmado;
}

// Where the card slip goes when no fiscal printer takes it (an NFC-e terminal, or one without a
// fiscal printer): the printer routed to report 90. A terminal without one prints no slip, with
// any of the card clients; the cashier is told at the payment, before the card is charged, not
// after the sale.
bool semImpressoraComprovante()
{
    const bool nfce = MDIdentity->gb_NFCSAT && MDIdentity->gb_PDVTrabNotaFiscCons;
    return (nfce || MDIdentity->iECF <= 0) && !Unttef::TemImpressoraComprovante();
}

// Told as the card transaction is about to start (not for a payment refused before it).
void avisarSemComprovante(const PedidoCartao &pedido)
{
    if (!pedido.AutoAtendimento && semImpressoraComprovante())
        Avisos::aviso(Unttef::TextoSemImpressoraComprovante());
}

bool transacaoCartao(const PedidoCartao &pedido, RespostaCartao &resposta)
{
    if (clienteDedicado()) {
        avisarSemComprovante(pedido);
        return transacaoDedicada(pedido, resposta);
    }
    if (clienteSiTef()) {
        avisarSemComprovante(pedido);
        return transacaoSiTef(pedido, resposta);
    }
    if (!clienteArquivo()) {
        Avisos::aviso(QStringLiteral("O cliente de cartão (TEF) configurado nesta loja não está disponível neste terminal. "
                                     "Escolha outra forma de pagamento."));
        return false;
    }
    const QString op = pedido.TEFOpera.trimmed().isEmpty() ? QStringLiteral("CRT") : pedido.TEFOpera.trimmed().toUpper();
    const QString rede = pedido.TEF_REDE.trimmed().isEmpty() ? QStringLiteral("P") : pedido.TEF_REDE.trimmed();
    // The management program keeps one operation open: a second card of a sale whose approved card
    // is still unconfirmed (the rest of a partial approval) would undo the first one.
    Unttef::tDadosTEF aberta;
    if (pedido.VEN_CONTROLE > 0
        && Unttef::DadosOperacaoTEF(QStringLiteral("T.LOJ_CODIGO = :L AND T.PDV_CODIGO = :P AND T.VEN_CONTROLE = :V AND "
                                                   "T.TEF_ABERTA = 'S' AND T.TEF_000 IN ('CRT', 'CHQ')"),
                                    {{QStringLiteral("L"), MDIdentity->iLojaPadrao}, {QStringLiteral("P"), MDIdentity->iPDV_CODIGO},
                                     {QStringLiteral("V"), pedido.VEN_CONTROLE}},
                                    aberta)
        && aberta.TEF_ID != 0) {
        Avisos::aviso(QStringLiteral("Esta venda já tem um pagamento em cartão aprovado. Pague o restante com outra forma de pagamento."));
        return false;
    }
    avisarSemComprovante(pedido);
    Unttef::RetornoTEF r;
    const bool ok = Unttef::FuTEF(op, pedido.Valor, pedido.VEN_CONTROLE, pedido.FIN_CODIGO, rede, r);
    if (!ok) {
        // A declined answer with receipt lines was stored open: it is undone here.
        if (r.Comprovante)
            (void)Unttef::FuTEF_CNF_NCN(QStringLiteral("NCN"));
        return false;
    }
    // A partial approval: the payment takes the amount approved.
    if (r.Valor != pedido.Valor.roundTo(2, Currency::Rounding::HalfUp))
        resposta.ValorAprovado = r.Valor;
    ultimaResposta() = r.Resposta;
    ultimaIdentificacao() = r.Identificacao;
    resposta.TEF_ID = r.Identificacao;
    resposta.TextoData = Unttef::Campo(r.Resposta, QStringLiteral("022-000"));
    resposta.TextoParcelas = Unttef::Campo(r.Resposta, QStringLiteral("018-000"));
    resposta.QtdeParcela = resposta.TextoParcelas.trimmed().toInt();
    resposta.NSU = Unttef::Campo(r.Resposta, QStringLiteral("012-000")).trimmed();
    resposta.Autorizacao = Unttef::Campo(r.Resposta, QStringLiteral("013-000")).trimmed();
    resposta.Rede = Unttef::Campo(r.Resposta, QStringLiteral("010-000")).trimmed();
    resposta.DataVenda = QDate::fromString(Unttef::Campo(r.Resposta, QStringLiteral("022-000")).trimmed(), QStringLiteral("ddMMyyyy"));
    resposta.Dedicado = false;
    resposta.ConfirmacaoPendente = r.Comprovante;
    return true;
}

bool imprimirConfirmar(bool vinculado, const std::function<bool()> &gravarVenda)
{
    if (clienteDedicado())
        return imprimirConfirmarDedicado(vinculado, gravarVenda);
    if (clienteSiTef())
        return imprimirConfirmarSiTef(vinculado, gravarVenda);
    if (!clienteArquivo())
        return false;
    const bool nfce = MDIdentity->gb_NFCSAT && MDIdentity->gb_PDVTrabNotaFiscCons;
    // A closing that closed no coupon (the sale stored without the coupon mark) has nothing on the
    // fiscal printer to bind the receipt to: it goes to the receipt printer, as on NFC-e.
    const bool semCupom = !MD.exists() || !MDVenda->cdsVenda.Active() || MDVenda->cdsVenda.IsEmpty()
                          || MDVenda->cdsVenda.FieldByName(QStringLiteral("VEN_CF")).asString() != QLatin1String("S");
    if ((nfce || semCupom) && Unttef::TemImpressoraComprovante())
        return Unttef::FuTEFImprimirNaoFiscal(ultimaResposta(), vinculado, gravarVenda);
    if (nfce || MDIdentity->iECF <= 0) {
        // No printer to bind the receipt to: the sale is stored and its payment confirmed; a sale
        // that could not be stored undoes it.
        if (!gravar(gravarVenda)) {
            (void)Unttef::FuTEF_CNF_NCN(QStringLiteral("NCN"));
            return false;
        }
        // The cashier was told at the payment that no slip would print.
        return Unttef::FuTEF_CNF_NCN(QStringLiteral("CNF"));
    }
    return Unttef::FuTEFImprimir(ultimaResposta(), vinculado, gravarVenda);
}

// The dedicated library learns which program drives it, once at start.
void identificarAutomacao(TMDCore &md)
{
    if (!MDIdentity(md).bPDV_TEF || !MDSettings(md).ConfiguracaoAtiva(QStringLiteral("CFG_TEF")))
        return;
    TDadosDTef c(true, false, QStringLiteral("N"), 0, true);
    if (!c.VerificarDll())
        return;
    const int r = c.IdentificacaoAC(MDIdentity(md).dDadosPAF_ECF.PAF_NOMEPAF.trimmed().left(40),
                                    MDIdentity(md).dDadosPAF_ECF.PAF_VERSAOPAF.trimmed().left(40), QStringLiteral("1"));
    MDLogs(md).GravarLogPDVTXT(QStringLiteral("DTEF"), QStringLiteral("IdentificacaoAC: retorno ") + QString::number(r));
}

} // namespace

void VerificarTEFLogin(TMDCore &md)
{
    // The card management programs of the networks the terminal uses must answer; what an
    // interrupted exchange left open is settled as at start (confirmed when its sale is stored,
    // undone otherwise).
    if (!clienteArquivo() || !MDIdentity(md).bPDV_TEF || !MDSettings(md).ConfiguracaoAtiva(QStringLiteral("CFG_TEF")))
        return;
    const struct
    {
        const char *rede;
        bool TMDIdentity::*usa;
    } redes[] = {{"P", &TMDIdentity::bPDV_TEFPADRAO}, {"T", &TMDIdentity::bPDV_TEFTECBAN}, {"H", &TMDIdentity::bPDV_TEFHIPERCARD}};
    for (const auto &r : redes)
        if (MDIdentity(md).*(r.usa))
            (void)Unttef::FuTEFAtivo(QString::fromLatin1(r.rede)); // an absent program was told to the operator
    QString rede;
    if (Unttef::FuTEFTransacaoPendente(rede) && !Unttef::AcertarPendentesTEF(md))
        MDLogs(md).GravarLogPDVTXT(QStringLiteral("TEF"), QStringLiteral("Login: transações de cartão pendentes ficam para o próximo início."));
    MDInput(md).DesbloquearTecladoMouse();
}

void RegistrarTEF()
{
    InstalarInterfaceTefTela();
    // The fiscal printer's out-of-paper notice during a dedicated card transaction goes to the
    // card dialog the operator is looking at, and waits for its OK there.
    DriverAmbiente::instancia().mensagemTEF = [](const QString &texto) {
        const std::unique_ptr<TDadosDTef> &c = clienteDaVenda();
        if (!c || !c->IniciouTransacaoTEF() || !c->Dialogo())
            return false;
        c->Dialogo()->ExibirMensagem(texto, true, true);
        return true;
    };
    // The management program's administrative functions (reprint, cancellation, reports), for
    // each network the terminal uses.
    const struct
    {
        int ordem;
        const char *legenda;
        const char *rede;
        bool TMDIdentity::*usa;
    } redes[] = {{960, "TEF Administrativo", "P", &TMDIdentity::bPDV_TEFPADRAO},
                 {961, "TEF Administrativo TecBan", "T", &TMDIdentity::bPDV_TEFTECBAN},
                 {962, "TEF Administrativo Hipercard", "H", &TMDIdentity::bPDV_TEFHIPERCARD}};
    for (const auto &r : redes) {
        MenuPrincipal::Botao b;
        b.ordem = r.ordem; // after the others: their numbers stay
        b.legenda = QString::fromUtf8(r.legenda);
        const bool TMDIdentity::*usa = r.usa;
        const QString rede = QString::fromLatin1(r.rede);
        const bool padrao = rede == QLatin1String("P");
        b.visivel = [usa, padrao] {
            if (!ModuloExiste() || !MDIdentity->bPDV_TEF || !MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_TEF")))
                return false;
            // the dedicated client's administration takes the standard button
            return clienteArquivo() ? bool((*MDIdentity).*usa) : (padrao && (clienteDedicado() || clienteSiTef()));
        };
        b.abrir = [rede] {
            if (clienteDedicado()) {
                TfrmAdmTefDirecao::ExibirForm();
                MDInput->DesbloquearTecladoMouse();
                return;
            }
            if (clienteSiTef()) {
                TDadosSiTef c(true, false, QStringLiteral("N"), 0, false);
                c.Administrativo();
                MDInput->DesbloquearTecladoMouse();
                return;
            }
            Unttef::RetornoTEF retorno;
            // In the dedicated mode a function that failed after its receipt lines came leaves a
            // receipt half printed: the operator keeps it and the management report is closed.
            if (!Unttef::FuTEF(QStringLiteral("ADM"), Currency(), 0, 0, rede, retorno) && MDIdentity->bTEF_DEDICADO && retorno.Comprovante)
                Unttef::AvisarTransacaoNaoEfetuada();
            MDInput->DesbloquearTecladoMouse();
        };
        MenuPrincipal::registrar(b);
    }
    GanchosFechamento &g = GanchosFechamento::instancia();
    g.TransacaoCartao = transacaoCartao;
    g.ImprimirConfirmarCartao = imprimirConfirmar;
    // The reduced customer copy the fiscal coupon's footer takes, from the interactive client of the
    // sale in progress (none: nothing to print there).
    Untecf::GanchosECF::instancia().viaReduzidaTEF = [](QStringList &linhas) {
        if (clienteDedicado() && clienteDaVenda())
            return clienteDaVenda()->ViaReduzida(linhas);
        if (clienteSiTef() && clienteSiTefDaVenda())
            return clienteSiTefDaVenda()->ViaReduzida(linhas);
        linhas.clear();
        return false;
    };
    // The consumer confirms the sale's total on the PIN pad of the card client in use.
    g.ConfirmarNoPinPad = [](const QString &texto) {
        if (clienteDedicado()) {
            std::unique_ptr<TDadosDTef> &c = clienteDaVenda();
            if (!c)
                c = std::make_unique<TDadosDTef>(true, false, QStringLiteral("N"), 0, false);
            return c->TransEsp_Confirmar(texto);
        }
        if (clienteSiTef()) {
            std::unique_ptr<TDadosSiTef> &c = clienteSiTefDaVenda();
            if (!c)
                c = std::make_unique<TDadosSiTef>(true, false, QStringLiteral("N"), 0, false);
            return c->TransEsp_Confirmar(texto);
        }
        return false;
    };
    g.AlterarFinalizadorCartao = [](int FIN_CODIGO) {
        if (clienteDedicado() && clienteDaVenda())
            clienteDaVenda()->AlterarFinalizador(FIN_CODIGO);
        else if (clienteSiTef() && clienteSiTefDaVenda())
            clienteSiTefDaVenda()->AlterarFinalizador(FIN_CODIGO);
        else if (clienteArquivo() && ultimaIdentificacao() > 0
                 && !Unttef::AlterarFinalizadorOperacao(ultimaIdentificacao(), FIN_CODIGO))
            MDLogs->GravarLogPDVTXT(QStringLiteral("TEF"), QStringLiteral("AlterarFinalizadorCartao: a operação ")
                                                               + QString::number(ultimaIdentificacao()) + QStringLiteral(" manteve seu finalizador."));
    };
    g.DesfazerCartao = [] {
        if (clienteDedicado()) {
            desfazerDedicado();
            return;
        }
        if (clienteSiTef()) {
            if (clienteSiTefDaVenda() && !clienteSiTefDaVenda()->FinalizarSiTef())
                MDLogs->GravarLogPDVTXT(QStringLiteral("SITEF_INTERATIVO"), QStringLiteral("DesfazerCartao: o desfazimento não foi registrado."));
            return;
        }
        if (clienteArquivo() && !Unttef::FuTEF_CNF_NCN(QStringLiteral("NCN")))
            MDLogs->GravarLogPDVTXT(QStringLiteral("TEF"), QStringLiteral("DesfazerCartao: nenhuma operação desfeita."));
    };
    // A delivery order paid by card (the order's own check reads its card payments) is cancelled
    // with its card operations; the file client cancels them itself, the interactive clients
    // through their administrative function.
    TmdDelivery::Ganchos &entrega = TmdDelivery::Ganchos::instancia();
    entrega.CancelarTEF = [](int VEN_CONTROLE) {
        if (clienteArquivo())
            return Unttef::FuTEF_CNC(QStringLiteral("CNC"), VEN_CONTROLE);
        MDInput->DesbloquearTecladoMouse();
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Para cancelar a transação TEF, entre no módulo administrativo."));
        return false;
    };
    Untfuncoes::QuedaServicos &queda = Untfuncoes::QuedaServicos::instancia();
    // A sale finished with a card when the program stopped: its transaction is settled now (the
    // sale stands, so it is confirmed); the recovery tells the operator right after.
    queda.confirmarDTef = [] {
        if (clienteDedicado()) {
            if (!Untdtef::AcertarPendentesDTef(ModuloAtual()))
                MDLogs->GravarLogPDVTXT(QStringLiteral("TEF_DIRECAO"), QStringLiteral("Recuperação: transações de cartão pendentes ficam para o próximo início."));
            return;
        }
        if (!clienteArquivo()) {
            Avisos::aviso(textoRecursoIndisponivel(QStringLiteral("A confirmação da transação TEF")));
            return;
        }
        if (!Unttef::AcertarPendentesTEF(ModuloAtual(), false))
            MDLogs->GravarLogPDVTXT(QStringLiteral("TEF"), QStringLiteral("Recuperação: transações de cartão pendentes ficam para o próximo início."));
    };
    queda.mensagemVendaEfetivada = [] {
        if (clienteArquivo() || clienteDedicado())
            Unttef::FuTEFMensagemVendaEfetivada();
        else
            Avisos::aviso(textoRecursoIndisponivel(QStringLiteral("O aviso de venda efetivada do TEF")));
    };
    // The SiTef transactions of an interrupted sale are settled from the journal, which keeps each
    // one's coupon: stored sale confirmed, any other undone.
    queda.carregarCupomSiTef = [](const QString &, const QDateTime &) {};
    queda.confirmarSiTef = [] {
        if (!Untsitef::AcertarPendentesSiTef(ModuloAtual()))
            MDLogs->GravarLogPDVTXT(QStringLiteral("SITEF_INTERATIVO"), QStringLiteral("Recuperação: transações de cartão pendentes ficam para o próximo início."));
    };
    queda.mensagemQuedaSiTef = [] {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("A última venda foi efetivada. Se necessário, faça reimpressão do comprovante do TEF "
                                                      "através do seu módulo Administrativo."));
    };
    queda.tratarQuedaTEF = [](TMDCore &md) {
        if (MDIdentity(md).sTEF_SITEF == QLatin1String("S")) {
            if (!Untsitef::AcertarPendentesSiTef(md))
                MDLogs(md).GravarLogPDVTXT(QStringLiteral("SITEF_INTERATIVO"), QStringLiteral("Recuperação: transações de cartão pendentes ficam para o próximo início."));
            return;
        }
        if (MDIdentity(md).sTEF_DTEF == QLatin1String("S")) {
            identificarAutomacao(md);
            if (!Untdtef::AcertarPendentesDTef(md))
                MDLogs(md).GravarLogPDVTXT(QStringLiteral("TEF_DIRECAO"), QStringLiteral("Recuperação: transações de cartão pendentes ficam para o próximo início."));
            return;
        }
        if (!Unttef::AcertarPendentesTEF(md))
            MDLogs(md).GravarLogPDVTXT(QStringLiteral("TEF"), QStringLiteral("Recuperação: transações de cartão pendentes ficam para o próximo início."));
    };
}

} // namespace Shell
