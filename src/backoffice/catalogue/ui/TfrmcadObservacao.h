#pragma once
// "Cadastro de Observação": the store's numbered preset remarks for sale items ("SEM CEBOLA").
#include "backoffice/catalogue/ui/CadastroCatalogoVenda.h"

class QLineEdit;

class TfrmcadObservacao : public CadastroCatalogoVenda
{
    Q_OBJECT
public:
    // The observation menu opens it with "frmCadObservacao" and "OBS_CODIGO".
    static void ExibirForm(const QString &sFrmName, const QString &CampoControle);
    TfrmcadObservacao();

    QLineEdit *edtDescricao;

protected:
    QString PerguntaExistente(const QString &codigo) const override;
    QWidget *PrimeiroCampo() const override;
    int CodigoMaximo() const override { return 32767; }
    bool CarregarRegistro(int codigo, bool &encontrado) override;
    bool GravarRegistro() override;
    bool ExcluirRegistro() override;
    bool Localizar() override;
    QWidget *CampoSalvar() const override;
};
