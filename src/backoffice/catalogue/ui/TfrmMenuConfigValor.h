#pragma once
// "CONFIGURAÇÃO DE VALOR": the menu of the product prices of the store.
#include "kit/TMenuPadrao.h"

#include <QColor>

class TfrmMenuConfigValor : public TMenuPadrao
{
    Q_OBJECT
public:
    static void ExibirForm(const QColor &btnColor = {}, const QColor &btnColorHot = {});
    explicit TfrmMenuConfigValor(QWidget *parent = nullptr);
};
