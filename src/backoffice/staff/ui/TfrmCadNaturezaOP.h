#pragma once
// "Cadastro de Natureza da Operação/Prestação": the store's operation natures (CADNATUREZAOP),
// a code typed by the user and a description. Governed by the delivery-fee screen's key.
#include "backoffice/staff/ui/CadastroPessoas.h"

class QLineEdit;

class TfrmCadNaturezaOP : public CadastroPessoas
{
    Q_OBJECT
public:
    static constexpr const char *FormPermissao = "frmCadTaxaEntrega";
    static void ExibirForm();
    explicit TfrmCadNaturezaOP(QWidget *parent = nullptr);
    QLineEdit *edtDescricao() const { return m_descricao; }

protected:
    QString textoLog() const override;
    bool GravarRegistro() override;
    bool Localizar() override;

private:
    QLineEdit *m_descricao;
};
