#pragma once
// Failed logins and authorisations slow the next try down, per user and terminal: none for the
// first three failures in a row, then a wait that doubles from 1 s up to 30 s; a right password
// clears the count. Guessing a four-digit PIN then takes days instead of minutes, and an honest
// slip costs nothing.
//
// The wait is never slept through: a try inside it is answered "wait N s" without looking at the
// password (and without counting), so the screen stays live. The clock is injectable, so a test
// walks through the waits without waiting.
//
// A module part (TMDCore::parte): one terminal, one count; it goes with the module.
#include "core/ParteModulo.h"

#include <QHash>
#include <QString>
#include <functional>

class TMDCore;

class TentativasLogin : public ParteModulo
{
public:
    // Milliseconds of a steady clock.
    using Relogio = std::function<qint64()>;

    explicit TentativasLogin(TMDCore &);

    // Seconds this user must still wait on this terminal before trying again (0: try now).
    int espera(const QString &usuario) const;
    void falhou(const QString &usuario);
    void acertou(const QString &usuario);

    // The wait after that many failures in a row, in seconds.
    static int atraso(int falhas);

    void definirRelogio(Relogio relogio);

private:
    struct Estado
    {
        int falhas = 0;
        qint64 liberaEm = 0; // clock reading from which a try is heard again
    };
    static QString chave(const QString &usuario);
    QHash<QString, Estado> m_estados;
    Relogio m_relogio;
};
