#pragma once
// The menus of the service staff reports behind the back-office reports menu: "VENDA DELIVERY"
// (the delivery reports, with "TAXA DE ENTREGA" for the delivery fee reports), "TAXA DE SERVIÇO"
// and "MOVIMENTAÇÃO DE GARÇOM". Each button opens its report and the menu comes back when it
// closes.
#include "reports/ui/TfrmMenusControle.h"

class TfrmMenuConsDelivery : public TfrmMenuControle
{
    Q_OBJECT
public:
    explicit TfrmMenuConsDelivery(QWidget *parent = nullptr);
    static void ExibirForm();
};

class TfrmMenuRelatorioTxEntrega : public TfrmMenuControle
{
    Q_OBJECT
public:
    explicit TfrmMenuRelatorioTxEntrega(QWidget *parent = nullptr);
    static void ExibirForm();
};

class TfrmMenuRelatorioTxServicoMesa : public TfrmMenuControle
{
    Q_OBJECT
public:
    explicit TfrmMenuRelatorioTxServicoMesa(QWidget *parent = nullptr);
    static void ExibirForm();
};

class TfrmMenuRelatorioGarcom : public TfrmMenuControle
{
    Q_OBJECT
public:
    explicit TfrmMenuRelatorioGarcom(QWidget *parent = nullptr);
    static void ExibirForm();
};

// Registers the menus and the tips report on the back-office reports menu ("Venda Delivery",
// "Taxa de serviço", "Movimentação de Garçom", "Gorjeta").
void RegistrarRelatoriosEquipe();
