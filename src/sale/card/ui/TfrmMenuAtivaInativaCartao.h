#pragma once
// "ATIVAR / INATIVAR CARTÃO": activating and inactivating card numbers, and cancelling or moving
// the open sale left on an inactive card, each on the activation screen (AtivacaoCartao's rules).
#include "core/Gancho.h"

#include <QChar>
#include <QString>

class TfrmMenuAtivaInativaCartao
{
public:
    // sModo_Venda "TS" (touch); the keyboard screen is not built, so every mode opens the touch one.
    static void ExibirForm(const QString &sModo_Venda);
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
