#pragma once
// "MÓDULO FISCAL": the store's service screen for the fiscal printer (readings, Z reduction,
// clock, switches, legal files, programming), opened from the main menu's "Módulos Fiscais".
#include "kit/TMenuPadrao.h"

#include <QColor>

class TfrmModulosFiscais : public TMenuPadrao
{
    Q_OBJECT
public:
    explicit TfrmModulosFiscais(QWidget *parent = nullptr);
    // Shows the screen with the caller's button colours; in homologation mode only once the
    // printer passed its validation.
    static void ExibirForm(const QColor &Cor = QColor(), const QColor &CorDestaque = QColor());

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    QColor m_cor, m_destaque;
};

// Registers the main menu's "Módulos Fiscais" and fills the fiscal screens' hooks.
void RegistrarTelasFiscais();
