#pragma once
// The payment screens as a sale mode reaches them: its data module asks this registry, the payment
// step's screens fill it at start (RegistrarTelasFinaliza), and a test answers from a script. Each
// hook has the signature of the screen's own ExibirForm.
#include "core/Currency.h"
#include "core/Gancho.h"
#include "core/journal/Untmd_journal.h"

#include <QString>
#include <QStringList>

struct TelasFinaliza
{
    static constexpr const char *Registro = "TelasFinaliza";

    // The keyboard payment screen: true when the sale was paid (VendaCancelada says whether its
    // coupon was cancelled on the way); ObjMemCupom receives the coupon's text.
    Gancho<bool(int VEN_CONTROLE, int TipoVenda, Currency VEN_VLRBRUTO, Currency Acrescimo, Currency VEN_VLRDESCTO,
                Currency Credito, Currency VlrMesa, Currency VlrConsumacaoReal, Currency VlrPortaria, int VCA_QTDMESA,
                bool FinalizarCupFiscal, const QStringList &Mensagem, bool &VendaCancelada, QStringList *ObjMemCupom,
                const QString &VEN_NUMSERIE)>
        FinalizaVenda{Registro, "FinalizaVenda"};
    // The touch payment screen (also the self-service kiosk's).
    Gancho<bool(int VEN_CONTROLE, int TipoVenda, Currency VEN_VLRBRUTO, Currency Acrescimo, Currency VEN_VLRDESCTO,
                Currency Credito, Currency VlrMesa, Currency VlrConsumacaoReal, Currency VlrPortaria, int VCA_QTDMESA,
                bool FinalizarCupFiscal, const QStringList &Mensagem, bool &VendaCancelada, const QString &VEN_NUMSERIE,
                bool AutoAtendimento, Untmd::TTransacao TipoCartao, int idioma)>
        TouchFinalizaVenda{Registro, "TouchFinalizaVenda"};

    static TelasFinaliza &instancia();
};
