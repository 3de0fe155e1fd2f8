#include "backoffice/catalogue/ui/TeclasLote.h"

#include <QKeyEvent>
#include <QWidget>

bool TratarTeclaLote(const QKeyEvent *e, const TeclasLote &t)
{
    if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return false;
    const bool aberto = t.avancado && t.avancado->isVisible();
    switch (e->key()) {
    case Qt::Key_F5:
        aberto ? t.executar() : t.salvar();
        return true;
    case Qt::Key_F6:
        aberto ? t.fecharAvancado() : t.abrirAvancado();
        return true;
    case Qt::Key_F7:
        if (t.podeFechar ? t.podeFechar() : !aberto)
            t.fechar();
        return true;
    case Qt::Key_F8:
        if (!aberto && t.btnCancelar && t.btnCancelar->isEnabled())
            t.cancelar();
        return true;
    default:
        return false;
    }
}
