#pragma once
// "FUNCIONÁRIOS": employees and job titles, and the store's suppliers and operation natures.
#include "kit/TMenuPadrao.h"

#include <QColor>

class TfrmMenuFuncionario : public TMenuPadrao
{
    Q_OBJECT
public:
    static void ExibirForm(const QColor &btnColor = {}, const QColor &btnColorHot = {});
    explicit TfrmMenuFuncionario(QWidget *parent = nullptr);
};
