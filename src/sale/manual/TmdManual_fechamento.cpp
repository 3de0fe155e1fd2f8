// The ends of a manual note: the payment screen, the closing at value zero of a note tied to a
// fiscal coupon, and the cancelling of the open note.
#include "sale/manual/TmdManual.h"

#include "core/Autorizacao.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TMDDatabase.h"
#include "core/input/TMDInput.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDSettings.h"
#include "sale/finalize/TelasFinaliza.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/Untfuncoes_venda.h"

namespace {
const QString kErroFinalizacao =
    QStringLiteral("Ocorreu erro durante a finalização da venda.\rPortanto, ela será perdida. Lance-a novamente.");

// Input stays blocked while the note is stored; released on every way out.
struct BloqueioEntrada
{
    BloqueioEntrada() { MDInput->BloquearTecladoMouse(); }
    ~BloqueioEntrada() { liberar(); }
    void liberar()
    {
        if (ativo)
            MDInput->DesbloquearTecladoMouse();
        ativo = false;
    }
    bool ativo = true;
};

// Drops the note's pending rows and its lock after a failed store.
void descartar()
{
    MDVenda->CancelarAlteracoesVenda();
    MDDatabase->CancelarTransacao(TMDDatabase::ibtPrincipal);
    MDDatabase->CancelarTransacao(TMDDatabase::ibtTravamento);
}
} // namespace

bool TmdManual::FinalizarVenda(const QString &ModoVenda, Untmd::TTransacao tTransacao)
{
    if (!bVendaAberta)
        return false;
    MDVenda->VO.Limpar();
    const TelasFinaliza &telas = TelasFinaliza::instancia();
    const EntradaFinalizaVenda entrada{.VEN_CONTROLE = iVEN_CONTROLE,
                                       .TipoVenda = tvManual,
                                       .VEN_VLRBRUTO = vTotBruto,
                                       .VEN_VLRDESCTO = vVEN_VLRDESCTO,
                                       .FinalizarCupFiscal = false,
                                       .VEN_NUMSERIE = sVEN_NUMSERIE,
                                       .TipoCartao = ModoVenda == QLatin1String("TS") ? tTransacao : Untmd::trNone};
    const auto indisponivel = [] {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("A tela de finalização da venda não está disponível."));
        return ResultadoFinalizaVenda{};
    };
    ResultadoFinalizaVenda pago;
    if (ModoVenda == QLatin1String("D"))
        pago = telas.FinalizaVenda ? telas.FinalizaVenda(entrada, &memCupom) : indisponivel();
    else if (ModoVenda == QLatin1String("TS"))
        pago = telas.TouchFinalizaVenda ? telas.TouchFinalizaVenda(entrada) : indisponivel();
    else
        return false;
    atualizarTela(ModoVenda);
    if (!pago)
        return false;

    // The payment screen stored the sale with its note in one transaction; what it left pending
    // (nothing, normally) goes in the same way.
    BloqueioEntrada bloqueio;
    bool gravou = false;
    if (MDVenda->AplicarVenda() == 0) {
        MDDatabase->ConfirmarTransacao(TMDDatabase::ibtPrincipal); // a failed commit throws to the screen boundary
        MDDatabase->ConfirmarTransacao(TMDDatabase::ibtTravamento);
        sVEN_SITUACAO.clear();
        gravou = true;
    } else {
        bloqueio.liberar();
        Untfuncoes::Mensagem(kAtencao, kErroFinalizacao);
        descartar();
    }
    if (ModoVenda == QLatin1String("D") && gravou) {
        if (pago.VendaCancelada) {
            Untfuncoes::TXTCancelaCupom(memCupom, QString::number(iVMA_CTRLALEAT), vTotBruto - vVEN_VLRDESCTO);
        } else {
            QString texto = QStringLiteral("NÚMERO DE CONTROLE: ") + QString::number(iVMA_CTRLALEAT);
            const QString info = MDVenda->cdsVenda.Active() && !MDVenda->cdsVenda.IsEmpty()
                                     ? MDVenda->cdsVenda.FieldByName(QStringLiteral("VEN_INFADICIONAL")).asString()
                                     : QString();
            if (!info.isEmpty())
                texto += QStringLiteral("\r\n") + info;
            Untfuncoes::TXTFinalizarCupom(memCupom, iVEN_CONTROLE, tvManual, texto);
        }
        atualizarTela(ModoVenda);
    }
    MDVenda->FecharVenda();
    return true;
}

bool TmdManual::FinalizarVendaZerada(const QString &ModoVenda)
{
    if (!bVendaAberta || !MDVenda->VendaAberta())
        return false;
    MDVenda->VO.Limpar();
    BloqueioEntrada bloqueio;
    ClientDataSet &v = MDVenda->cdsVenda;
    v.Edit();
    v.setValue(QStringLiteral("VEN_VLRTOTAL"), Currency());
    v.Post();
    // The sale, its note and its situation "F" in one transaction; a failure is told by the store.
    if (!MDVenda->EfetivarVenda(ModoVenda)) {
        bloqueio.liberar();
        descartar();
        MDVenda->FecharVenda();
        InicializarVenda(ModoVenda);
        return false;
    }
    MDDatabase->ConfirmarTransacao(TMDDatabase::ibtTravamento);
    sVEN_SITUACAO.clear();
    if (ModoVenda == QLatin1String("D")) {
        Untfuncoes::TXTFinalizarCupom(memCupom, iVEN_CONTROLE, tvManual,
                                      QStringLiteral("NÚMERO DE CONTROLE: ") + QString::number(iVMA_CTRLALEAT));
        atualizarTela(ModoVenda);
    }
    MDVenda->FecharVenda();
    bloqueio.liberar();
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("NF finalizada com sucesso."));
    InicializarVenda(ModoVenda);
    return true;
}

bool TmdManual::CancelarVendaManual(const QString &ModoVenda)
{
    if (!bVendaAberta)
        return false;
    if (!Untfuncoes::Confirmar(QStringLiteral("Deseja cancelar a NF?"), false, 2))
        return false;
    QString autorizador;
    const bool pedeSupervisor = MDSettings->LerConfiguracao(QStringLiteral("CFG_MANAUTCANCNOTA")).trimmed().toUpper() == QLatin1String("S")
                                && (ModoVenda == QLatin1String("D") || ModoVenda == QLatin1String("TS"));
    if (pedeSupervisor && !Autorizacao::Solicitar(QStringLiteral("Autorização"), {}, ModoVenda == QLatin1String("TS"), autorizador))
        return false;
    MDVenda->CancelarVenda(iVEN_CONTROLE, autorizador, sVEN_SITUACAO == QLatin1String("F") ? QStringLiteral("A") : QStringLiteral("D"),
                           false, 0);
    if (MDVenda->AplicarVenda() != 0) {
        // The note stays open as it was typed: the cancellation can be tried again.
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não foi possível cancelar a venda. Tente novamente"));
        MDDatabase->CancelarTransacao(TMDDatabase::ibtPrincipal);
        MDDatabase->CancelarTransacao(TMDDatabase::ibtTravamento);
        return false;
    }
    MDDatabase->ConfirmarTransacao(TMDDatabase::ibtPrincipal);
    MDDatabase->ConfirmarTransacao(TMDDatabase::ibtTravamento);
    // A note that never reached the payment screen never entered the day's audit total, so
    // nothing is taken from it.
    MDVenda->FecharVenda();
    InicializarVenda(ModoVenda);
    return true;
}
