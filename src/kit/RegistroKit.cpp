/*
 * Points two hooks of core at widget code; an object that is no widget, or a hidden one, is not
 * raised.
 */
#include "kit/RegistroKit.h"

#include "core/input/TMDInput.h"
#include "kit/DialogoArquivo.h"

#include <QWidget>

void RegistrarGanchosKit()
{
    GanchosEntrada::instancia().trazerParaFrente = [](QObject *tela) {
        if (auto *w = qobject_cast<QWidget *>(tela); w && w->isVisible())
            w->window()->raise();
    };
    Untfuncoes::GanchosArquivo::instancia().escolher = &Untfuncoes::EscolherArquivoNaTela;
}
