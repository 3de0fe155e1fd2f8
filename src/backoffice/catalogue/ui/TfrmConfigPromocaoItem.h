#pragma once
// "Configuração de valor de item de promoção por produto": the promotion items of a period, whose
// prices the store may change one by one or by a percentage (the items that allow it); opened
// from the value menu "CONFIGURAÇÃO DE VALOR".
namespace TfrmConfigPromocaoItem {

void ExibirForm();

} // namespace TfrmConfigPromocaoItem
