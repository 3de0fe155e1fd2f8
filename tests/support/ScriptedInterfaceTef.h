#pragma once
// The card clients' operator dialog for tests: records what it shows and answers the menus, the
// typed entries and the PIN-pad waits from queues; fails the test on a menu or entry nobody
// scripted and on scripted answers still unused when it goes away. Installs itself as the
// dialog every client creates while it lives.
#include "payment/tef/InterfaceTef.h"

#include <QStringList>
#include <deque>
#include <memory>
#include <optional>

class ScriptedInterfaceTef
{
public:
    ScriptedInterfaceTef();
    ~ScriptedInterfaceTef();

    // The next menu: choose the option with this description (nullopt: cancel).
    ScriptedInterfaceTef &escolher(std::optional<QString> descricao);
    // The next typed entry: this text (nullopt: cancel).
    ScriptedInterfaceTef &digitar(std::optional<QString> texto);
    // The next PIN-pad wait is cancelled by the operator's button.
    ScriptedInterfaceTef &cancelarPinPad();

    QStringList mensagens;      // every non-empty message shown
    QStringList menus;          // the titles of the menus shown, with their options after ": "
    QStringList entradas;       // the titles of the entries asked
    QStringList pinpad;         // the PIN-pad wait texts
    bool contem(const QString &trecho) const;

    struct Estado;

private:
    std::shared_ptr<Estado> m_estado;
};
