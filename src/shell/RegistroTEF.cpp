#include "shell/RegistroTEF.h"

#include "cash/Untfuncoes_queda.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/GanchoRecurso.h"
#include "core/Titulos.h"
#include "core/input/TMDInput.h"
#include "core/log/TMDLogs.h"
#include "payment/tef/Unttef.h"
#include "core/settings/TMDSettings.h"
#include "sale/finalize/GanchosFechamento.h"
#include "shell/kit/MenuPrincipal.h"

namespace Shell {

namespace {

// The answer of the last card transaction: the receipt printed after the coupon comes from it.
QStringList &ultimaResposta()
{
    static QStringList r;
    return r;
}

bool clienteArquivo()
{
    return MDIdentity->sTEF_GP == QLatin1String("S");
}

bool transacaoCartao(const PedidoCartao &pedido, RespostaCartao &resposta)
{
    if (!clienteArquivo()) {
        Avisos::aviso(QStringLiteral("O cliente de cartão (TEF) configurado nesta loja não está disponível neste terminal. "
                                     "Escolha outra forma de pagamento."));
        return false;
    }
    const QString op = pedido.TEFOpera.trimmed().isEmpty() ? QStringLiteral("CRT") : pedido.TEFOpera.trimmed().toUpper();
    const QString rede = pedido.TEF_REDE.trimmed().isEmpty() ? QStringLiteral("P") : pedido.TEF_REDE.trimmed();
    Unttef::RetornoTEF r;
    const bool ok = Unttef::FuTEF(op, pedido.Valor, pedido.VEN_CONTROLE, pedido.FIN_CODIGO, rede, r);
    if (!ok) {
        // A declined answer with receipt lines was stored open: it is undone here.
        if (r.Comprovante)
            (void)Unttef::FuTEF_CNF_NCN(QStringLiteral("NCN"));
        return false;
    }
    if (r.Valor != pedido.Valor.roundTo(2, Currency::Rounding::HalfUp)) {
        // The payment row keeps the amount asked: an approval of another amount is undone.
        (void)Unttef::FuTEF_CNF_NCN(QStringLiteral("NCN"));
        Avisos::aviso(QStringLiteral("O cartão aprovou R$ ") + r.Valor.format(QStringLiteral("#,##0.00")) + QStringLiteral(" de R$ ")
                      + pedido.Valor.format(QStringLiteral("#,##0.00"))
                      + QStringLiteral(". A transação foi desfeita: lance o valor aprovado como um pagamento e o restante em outro."));
        return false;
    }
    ultimaResposta() = r.Resposta;
    resposta.NSU = Unttef::Campo(r.Resposta, QStringLiteral("012-000")).trimmed();
    resposta.Autorizacao = Unttef::Campo(r.Resposta, QStringLiteral("013-000")).trimmed();
    resposta.Rede = Unttef::Campo(r.Resposta, QStringLiteral("010-000")).trimmed();
    resposta.DataVenda = QDate::fromString(Unttef::Campo(r.Resposta, QStringLiteral("022-000")).trimmed(), QStringLiteral("ddMMyyyy"));
    resposta.Dedicado = false;
    resposta.ConfirmacaoPendente = r.Comprovante;
    return true;
}

bool imprimirConfirmar(bool vinculado)
{
    if (!clienteArquivo())
        return false;
    const bool nfce = MDIdentity->gb_NFCSAT && MDIdentity->gb_PDVTrabNotaFiscCons;
    if (nfce || MDIdentity->iECF <= 0) {
        // No fiscal printer to bind the receipt to: the sale stands and its payment is confirmed.
        const bool ok = Unttef::FuTEF_CNF_NCN(QStringLiteral("CNF"));
        Unttef::FuTEFMensagemVendaEfetivada();
        return ok;
    }
    return Unttef::FuTEFImprimir(ultimaResposta(), vinculado);
}

} // namespace

void RegistrarTEF()
{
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
        b.visivel = [usa] {
            return ModuloExiste() && clienteArquivo() && MDIdentity->bPDV_TEF && (*MDIdentity).*usa
                   && MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_TEF"));
        };
        const QString rede = QString::fromLatin1(r.rede);
        b.abrir = [rede] {
            Unttef::RetornoTEF retorno;
            (void)Unttef::FuTEF(QStringLiteral("ADM"), Currency(), 0, 0, rede, retorno);
            MDInput->DesbloquearTecladoMouse();
        };
        MenuPrincipal::registrar(b);
    }
    GanchosFechamento &g = GanchosFechamento::instancia();
    g.TransacaoCartao = transacaoCartao;
    g.ImprimirConfirmarCartao = imprimirConfirmar;
    g.DesfazerCartao = [] {
        if (clienteArquivo() && !Unttef::FuTEF_CNF_NCN(QStringLiteral("NCN")))
            MDLogs->GravarLogPDVTXT(QStringLiteral("TEF"), QStringLiteral("DesfazerCartao: nenhuma operação desfeita."));
    };
    Untfuncoes::QuedaServicos &queda = Untfuncoes::QuedaServicos::instancia();
    // A sale finished with a card when the program stopped: its transaction is settled now (the
    // sale stands, so it is confirmed); the recovery tells the operator right after.
    queda.confirmarDTef = [] {
        if (!clienteArquivo()) {
            Avisos::aviso(textoRecursoIndisponivel(QStringLiteral("A confirmação da transação TEF")));
            return;
        }
        if (!Unttef::AcertarPendentesTEF(ModuloAtual(), false))
            MDLogs->GravarLogPDVTXT(QStringLiteral("TEF"), QStringLiteral("Recuperação: transações de cartão pendentes ficam para o próximo início."));
    };
    queda.mensagemVendaEfetivada = [] {
        if (clienteArquivo())
            Unttef::FuTEFMensagemVendaEfetivada();
        else
            Avisos::aviso(textoRecursoIndisponivel(QStringLiteral("O aviso de venda efetivada do TEF")));
    };
    queda.tratarQuedaTEF = [](TMDCore &md) {
        if (!Unttef::AcertarPendentesTEF(md))
            MDLogs(md).GravarLogPDVTXT(QStringLiteral("TEF"), QStringLiteral("Recuperação: transações de cartão pendentes ficam para o próximo início."));
    };
}

} // namespace Shell
