#pragma once
// "IMPRESSORA / RELATÓRIO": the menu of printers, print departments, production terminals,
// pagers, customer displays and turnstiles, and of the routing of printers per terminal; opened
// from the configuration menu ("Configuração Impressoras relatórios TRP").
#include "kit/TMenuPadrao.h"

#include <QColor>

class TfrmMenuImpressoraRelatorio : public TMenuPadrao
{
    Q_OBJECT
public:
    static void ExibirForm(const QColor &btnColor = {}, const QColor &btnColorHot = {});
    explicit TfrmMenuImpressoraRelatorio(QWidget *parent = nullptr);
};

// Puts this folder's screens on the menu and the menu on the configuration menu.
void RegistrarMenuImpressoraRelatorio();
