#pragma once
// "ATIVAR / INATIVAR CARTÃO": activating and inactivating card numbers, and cancelling or moving
// the open sale left on an inactive card, each on the activation screen (AtivacaoCartao's rules).
#include "core/Gancho.h"

#include <QChar>
#include <QString>

class TfrmMenuAtivaInativaCartao
{
public:
    // sModo_Venda "D" opens the keyboard screens, any other mode the touch ones.
    static void ExibirForm(const QString &sModo_Venda);
};

// The keyboard screen of one operation: the card field (with the destination beside it while
// transferring) and the reason panel; F2 lookup, F4 leave, F5 confirm.
class TfrmAtivaInativaCartao
{
public:
    // One operation ("A", "I", "C", "T") until the operator leaves; always false.
    static bool ExibirForm(QChar cOperacao);
};

class TfrmTouchAtivaInativaCartao
{
public:
    // One operation ("A", "I", "C", "T") until the operator leaves; always false.
    static bool ExibirForm(QChar cOperacao);

    struct Telas
    {
        static constexpr const char *Registro = "TfrmTouchAtivaInativaCartao::Telas";
        // The logged-in user's access to a permission key ("CANCCARTAOINATIVO",
        // "TRANSFCARTAOINATIVO"); false after the access-denied message.
        Gancho<bool(const QString &Chave)> Permitir{Registro, "Permitir"};
        static Telas &instancia();
    };
};
