#pragma once
// Touch payment screen (`TfrmTouchFinalizaVenda`, caption "Finalização da Venda"): every touch sale mode,
// the waiter terminal on tab cards and the self-service kiosk end a sale here.
#include <QString>
#include <QStringList>

#include "core/Currency.h"
#include "core/journal/Untmd_journal.h"

class TfrmTouchFinalizaVenda
{
public:
    // True when the screen ended with the sale closed; VendaCancelada then says whether the closing
    // cancelled it. False when the amounts or a mandatory identification were refused, or the operator left.
    [[nodiscard]] static bool ExibirForm(int VEN_CONTROLE, int TipoVenda, Currency VEN_VLRBRUTO, Currency Acrescimo,
                           Currency VEN_VLRDESCTO, Currency Credito, Currency VlrMesa, Currency VlrConsumacaoReal,
                           Currency VlrPortaria, int VCA_QTDMESA, bool FinalizarCupFiscal,
                           const QStringList &Mensagem, bool &VendaCancelada, const QString &VEN_NUMSERIE,
                           bool AutoAtendimento, Untmd::TTransacao TipoCartao, int idioma);
};
