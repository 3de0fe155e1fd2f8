#pragma once
// The store open or closed to the online-ordering platform's orders, per module (delivery,
// take-out), without widgets: the modules it works with, the state kept in the store's settings
// rows (CFG_ZFDAPPDELIVERYATIVO, CFG_ZFDAPPTAKEOUTATIVO, written only once the platform took the
// change), the reasons of the platform (CALLMOTIVOSTATUSLOJA, code 4), the closing date-time rule
// and the confirmation: logged in LOGSTATUSLOJA first, then sent through the web client's outbox.
#include <QDateTime>
#include <QString>
#include <functional>
#include <vector>

namespace StatusLojaZuntFood {

struct Motivo
{
    int CML_CODIGO = 0;
    QString CML_DESCRICAO;
};

// The screen's state, kept for the run of the program.
struct Estado
{
    QString acao = QStringLiteral("D"); // "H" activate, "D" inactivate
    QString statusDelivery, statusTakeOut; // "S", "N" (or empty until read)
    QDateTime dataHoraFech;               // the closing date-time chosen last
};
Estado &estado();

// Modules: 0 "Todos", 1 "Delivery", 2 "Take Out".
QString DescricaoModulo(int modulo);
bool TrabalhaDelivery(); // CFG_ZFDAPPDELIVERY "S"
bool TrabalhaTakeOut();  // CFG_ZFDAPPTAKEOUT "S"

// The module grid's arrow keys: the module that becomes current from `atual` (0, 1, 2) with the
// arrow `seta` (-1 left, +1 right, 0 up or down, which do nothing), where `deliveryN` and `takeOutN`
// say the store's setting of that module is "N". Right jumps from "Todos" over a delivery the store
// does not work with and leaves "Delivery" only for a take-out it may work with; left comes back
// from "Take Out" over such a delivery.
int ModuloPelaSeta(int atual, int seta, bool deliveryN, bool takeOutN);

// The module's state row of the current store ("S", "N"; empty when the row is missing).
QString LerEstadoModulo(int modulo);
// Writes the state of the action ("S" for "H", "N" for "D") for the module (0 both) in one
// transaction; false (rolled back) when it could not.
[[nodiscard]] bool GravStat(const QString &acao, int modulo);
// Opening: a module the store no longer works with is inactivated in its row; the two statuses
// read from the rows (a missing row keeps the previous one).
void CarregarEstado();

// The statuses sent for a module: "S"/"N" by the action, empty for the module not chosen.
void DefinirStatus(const QString &acao, int modulo, QString &delivery, QString &takeOut);
[[nodiscard]] bool CarregarMotivos(const QString &acao, std::vector<Motivo> &motivos);

// The closing date-time: the cash date or the next day; on the cash date not before the opening
// time. False with the message to show.
[[nodiscard]] bool ValidarDataHoraFech(const QDateTime &valor, QString &mensagem);

// "Confirmar": the closing date-time is asked through `pedirDataHora` for an activation; true
// when the platform took the change (the settings rows then hold it). `modulo` may change to the
// only module the store works with when "Todos" was chosen.
struct Resultado
{
    bool enviado = false;
    bool fechar = false; // the screen closes
};
Resultado Confirmar(int &modulo, const Motivo *motivo, const std::function<bool(QDateTime &)> &pedirDataHora);

} // namespace StatusLojaZuntFood
