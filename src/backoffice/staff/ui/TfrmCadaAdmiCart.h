#pragma once
// "Cadastro de Administradora": the card administrators of a store (CADADMINISTRADORA), which the
// card payment methods name for the NFC-e.
#include "backoffice/staff/ui/CadastroPagamentoBase.h"

class QCheckBox;

class TfrmCadaAdmiCart : public CadastroPagamentoBase
{
    Q_OBJECT
public:
    static void ExibirForm();
    explicit TfrmCadaAdmiCart(QWidget *parent = nullptr);

    QLineEdit *edtRazaSoci, *edtFantasia, *mkeCPFCNPJ;
    QCheckBox *chkAtivo;

protected:
    bool PodeIncluirNovo() override;
    QWidget *PrimeiroCampo() const override;
    QString NomeLog() const override;
    bool GravarRegistro() override;
    bool Localizar() override;
    void keyPressEvent(QKeyEvent *e) override;
};
