/*
 * Runs the screen behind a menu button through its hook, or shows the operator a notice naming the
 * screen when the hook is empty; the terminal number, where given, is passed on unchanged.
 */
#include "cash/MenuOperacional.h"

#include "core/Untfuncoes_dialog.h"

MENDRO_REGISTRO_GANCHOS(MenuOperacionalServicos)

namespace MenuOperacional {

QString Indisponivel(const QString &Tela)
{
    return QStringLiteral("A tela \"") + Tela + QStringLiteral("\" ainda não está disponível.");
}

void Chamar(const Gancho<void()> &g, const QString &Tela)
{
    if (g)
        g();
    else
        Untfuncoes::Mensagem(QStringLiteral("AVISO"), Indisponivel(Tela));
}

void Chamar(const Gancho<void(int)> &g, int PDV, const QString &Tela)
{
    if (g)
        g(PDV);
    else
        Untfuncoes::Mensagem(QStringLiteral("AVISO"), Indisponivel(Tela));
}

} // namespace MenuOperacional
