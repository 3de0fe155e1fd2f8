#pragma once
// "Cadastro de Tipos de Finalizadores Sugestão ECF": the payment-form names offered by the
// printer mapping on terminals whose printer's forms are not read from it (Bematech).
#include "backoffice/staff/ui/CadastroPagamentoBase.h"

class TfrmCadTiposFinalizadoresSugestaoECF : public CadastroPagamentoBase
{
    Q_OBJECT
public:
    static void ExibirForm(const QString &sFrmName, const QString &CampoControle);
    explicit TfrmCadTiposFinalizadoresSugestaoECF(QWidget *parent = nullptr);

    QLineEdit *edtNome;

protected:
    bool PodeIncluirNovo() override { return true; } // the base refuses saving below full access
    QWidget *PrimeiroCampo() const override;
    QString NomeLog() const override;
    bool GravarRegistro() override;
    bool Localizar() override;
    void keyPressEvent(QKeyEvent *e) override;
};
