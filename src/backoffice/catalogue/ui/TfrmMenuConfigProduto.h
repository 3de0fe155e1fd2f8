#pragma once
// "CONFIGURAÇÃO DE PRODUTOS": the menu of the bulk product configuration screens.
#include "kit/TMenuPadrao.h"

#include <QColor>

class TfrmMenuConfigProduto : public TMenuPadrao
{
    Q_OBJECT
public:
    static void ExibirForm(const QColor &btnColor = {}, const QColor &btnColorHot = {});
    explicit TfrmMenuConfigProduto(QWidget *parent = nullptr);
};
