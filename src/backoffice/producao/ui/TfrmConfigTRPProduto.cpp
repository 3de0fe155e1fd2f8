/*
 * Opens the inherited grid over the backdrop, inside a CatalogoVenda scope that is declared first
 * and so outlives the form, and logs the opening only after Preparar has succeeded.
 */
#include "backoffice/producao/ui/TfrmConfigTRPProduto.h"

#include "backoffice/catalogue/CatalogoVenda.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/log/TMDLogs.h"

TfrmConfigTRPProduto::TfrmConfigTRPProduto(QWidget *parent) : TfrmConfigTRPPDV(parent, true) {}

void TfrmConfigTRPProduto::ExibirForm()
{
    CatalogoVenda::RetaguardaEscopo retaguarda;
    TfrmConfigTRPProduto frm;
    if (!frm.Preparar())
        return;
    TMDCore &md = ModuloAtual();
    MDLogs(md).GravarLogBD(MDIdentity(md).iLojaPadrao, 37, 4, QString());
    frm.execSobreFundo();
}
