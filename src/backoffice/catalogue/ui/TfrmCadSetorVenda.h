#pragma once
// "Cadastro de Setor de Venda": the sales sectors of the store (a hall, a bar, a terrace), each
// with the head-office sale type its tab-card sales are reported under ("Tipo venda site").
#include "backoffice/catalogue/ui/CadastroCatalogoVenda.h"

class QLineEdit;
class QLabel;

class TfrmCadSetorVenda : public CadastroCatalogoVenda
{
    Q_OBJECT
public:
    // The configuration menu opens it with "FrmCadSetorVenda" and "SET_CODIGO".
    static void ExibirForm(const QString &sFrmName, const QString &CampoControle);
    TfrmCadSetorVenda();

    QLineEdit *edtNome;
    QLineEdit *edtTVS; // hidden, and stored as null, in homologation mode

protected:
    QString PerguntaExistente(const QString &codigo) const override;
    QWidget *PrimeiroCampo() const override;
    int CodigoMaximo() const override { return 32767; }
    bool CarregarRegistro(int codigo, bool &encontrado) override;
    bool GravarRegistro() override;
    bool ExcluirRegistro() override;
    bool Localizar() override;
    QWidget *CampoSalvar() const override;
    void showEvent(QShowEvent *e) override;
};
