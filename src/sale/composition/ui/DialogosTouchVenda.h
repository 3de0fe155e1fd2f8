#pragma once
// Touch dialogs that a touch sale screen of one mode borrows from another mode's screens (the
// quantity pad, the product-code box, the launch list, the observation menu, the typed
// observation and the product information), filled at start by the shell with the counter's
// dialogs.
#include "core/Currency.h"
#include "core/Gancho.h"

#include <QString>

class ClientDataSet;
class QPixmap;

struct DialogosTouchVenda
{
    static constexpr const char *Registro = "DialogosTouchVenda";
    // The quantity pad; true with the quantity confirmed. BotaoQtde: whole numbers only.
    Gancho<bool(int TipoVenda, Currency &Qtde, const QString &Produto, const QString &Unidade, bool BotaoQtde)> Quantidade{
        Registro, "Quantidade"};
    // The product-code box opened by a digit typed on the screen; true with the code.
    Gancho<bool(QString &Codigo)> CodigoBarras{Registro, "CodigoBarras"};
    // The list of the items launched in the sale.
    Gancho<void(int VEN_CONTROLE)> ConsLancto{Registro, "ConsLancto"};
    // The observation menu over the screen's item list.
    Gancho<void(ClientDataSet *cdsCupom)> MenuObservacao{Registro, "MenuObservacao"};
    // The touch editor of a typed observation of the product (code and description shown); true
    // when confirmed, the text in Observacao.
    Gancho<bool(int PRO_CODIGO, const QString &Descricao, QString &Observacao)> ObservacaoDigitada{Registro, "ObservacaoDigitada"};
    // The product's information box, with the picture of its tile (none: null); true when its
    // sell button was pressed.
    Gancho<bool(const QString &Titulo, const QString &Texto, const QString &Preco, const QString &Codigo, const QPixmap *Figura)>
        InformacaoItem{Registro, "InformacaoItem"};
    static DialogosTouchVenda &instancia();
};
