#pragma once
// "Configuração de Finalizador com NFC-e/S@T": links every payment method of the store to the NFC-e
// payment kind the invoice states (CADFINALIZADOR.FNF_CODIGO); a chosen kind is written at once.
#include "backoffice/staff/ui/GradeFinalizadores.h"

class QStandardItem;

class TfrmConfigFinalizadorNFC : public GradeFinalizadores
{
    Q_OBJECT
public:
    static void ExibirForm();
    explicit TfrmConfigFinalizadorNFC(QWidget *parent = nullptr);

    enum Coluna { colCodigo, colNome, colTipo };
    int iPermissao = 0;
    DelegadoLista *delegado;

    // Reads the kinds and the store's payment methods into the grid.
    void Abrir(int loja);
    void cbxLojaClick();

private:
    int m_loja = 0;
    bool m_carregando = false;
    void gravar(QStandardItem *item);
};
