#pragma once
// "OBSERVAÇÕES": the observation registration and the observations per product.
#include "kit/TMenuPadrao.h"

#include <QColor>

class TfrmMenuObservacao : public TMenuPadrao
{
    Q_OBJECT
public:
    static void ExibirForm(const QColor &btnColor = {}, const QColor &btnColorHot = {});
    explicit TfrmMenuObservacao(QWidget *parent = nullptr);
};
