#pragma once
// "VENDA DELIVERY", the main menu's delivery button: the delivery sale, the call-centre import of
// the store's layout, the online-order monitor, the take-out list, the store's state at the call
// centre and on the online-ordering platform, and the delivery trade-area import. Which buttons
// work depends on the store's settings and the terminal.
#include "core/Gancho.h"

#include <QChar>
#include <QColor>

// The call-centre screens the menu opens; their providers fill them at start.
struct GanchosMenuVdDelivery
{
    static constexpr const char *Registro = "GanchosMenuVdDelivery";
    Gancho<void()> importacaoCallCenterLayout2{Registro, "importacaoCallCenterLayout2"}; // layout 2 order import
    Gancho<void()> consoleCallCenter{Registro, "consoleCallCenter"};                     // layout 3 order console
    Gancho<void()> statusLojaCallCenter{Registro, "statusLojaCallCenter"};               // store open/closed at the call centre
    Gancho<void(QChar Acao)> statusLojaZuntFood{Registro, "statusLojaZuntFood"};          // store open/closed on the platform
    static GanchosMenuVdDelivery &instancia();
};

namespace MenuVdDelivery {

// Which buttons are usable, from the settings and the terminal.
struct Habilitacao
{
    bool venda = true;
    bool importacaoCallCenter = false;
    bool statusCallCenter = false;
    bool importacaoZuntFood = false;
    bool takeOut = false;
    bool statusZuntFood = false;
};
Habilitacao Habilitados();

// The buttons' actions (each tells the operator its refusal).
void Venda();
void ImportacaoCallCenter();
void StatusCallCenter();
void ImportacaoZuntFood();
void ConsultaTakeOut();
void StatusZuntFood();

} // namespace MenuVdDelivery

class TfrmMenuVdDelivery
{
public:
    static void ExibirForm(const QColor &Cor = QColor(), const QColor &CorDestaque = QColor());
};

// The main menu's "Venda Delivery" opens this menu.
void RegistrarMenuVdDelivery();
