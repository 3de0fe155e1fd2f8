#pragma once
// "EXPORTAR ARQUIVO": the ten file exports of the back office behind one menu, reached from the
// communication menu's "Exportação de arquivos". Every button opens its screen modally and the
// menu comes back when it closes.
#include "kit/TMenuPadrao.h"

class TfrmMenuExportarArquivo : public TMenuPadrao
{
public:
    explicit TfrmMenuExportarArquivo(QWidget *parent = nullptr);
    static void ExibirForm();
};
