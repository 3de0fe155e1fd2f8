#pragma once
// "Cadastro de Convênio": the agreements (companies or associations whose members buy on account)
// of each store; opened from the configuration menu.
#include "customers/retaguarda/CadastroRetaguardaCliente.h"

class TfrmCadConvenio : public CadastroRetaguardaCliente
{
    Q_OBJECT
public:
    TfrmCadConvenio();
    static void ExibirForm(const QString &sFrmName, const QString &CampoControle);

    QLineEdit *edtNome, *edtEndereco, *edtCompl, *edtBairro, *edtCidade, *edtCep, *edtObservacao, *edtFone, *edtContato;
    QComboBox *cbxUF;

protected:
    QWidget *PrimeiroCampo() const override;
    QWidget *CampoSalvar() const override;
    void NovoRegistro() override;
    bool Localizar() override;
    QString nomeAuditoria() const override;
};
