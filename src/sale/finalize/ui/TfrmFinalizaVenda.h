#pragma once
// Keyboard payment screen (`TfrmFinalizaVenda`, caption "Finalização da Venda"), for the sale-entry mode "D".
#include <QString>
#include <QStringList>

#include "core/Currency.h"

class TfrmFinalizaVenda
{
public:
    // As the touch screen's; ObjMemCupom is the text image of the receipt kept by the sale screen.
    [[nodiscard]] static bool ExibirForm(int VEN_CONTROLE, int TipoVenda, Currency VEN_VLRBRUTO, Currency Acrescimo,
                           Currency VEN_VLRDESCTO, Currency Credito, Currency VlrMesa, Currency VlrConsumacaoReal,
                           Currency VlrPortaria, int VCA_QTDMESA, bool FinalizarCupFiscal,
                           const QStringList &Mensagem, bool &VendaCancelada, QStringList *ObjMemCupom,
                           const QString &VEN_NUMSERIE);
};
