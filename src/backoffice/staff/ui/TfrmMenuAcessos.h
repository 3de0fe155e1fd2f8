#pragma once
// "CONTROLE DE ACESSO": the way to the profiles and to the user list.
#include "kit/TMenuPadrao.h"

#include <QColor>

class TfrmMenuAcessos : public TMenuPadrao
{
    Q_OBJECT
public:
    static void ExibirForm(const QColor &btnColor = {}, const QColor &btnColorHot = {});
    explicit TfrmMenuAcessos(QWidget *parent = nullptr);
};
