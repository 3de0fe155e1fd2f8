#pragma once
// "Cadastro de Informação complementar": the store's standard texts an NF-e may carry, opened from
// the manual NF-e's complementary-information dialog ("Nova (F8)").
#include "kit/TCadPadrao.h"

class QLineEdit;

class TfrmCadInfComplementar : public TCadPadrao
{
    Q_OBJECT
public:
    explicit TfrmCadInfComplementar(QWidget *parent = nullptr);
    // Opens the register on the permission key sFrmName and the code counter CampoControle (on
    // iINF_CODIGO when above zero); the code in the code field when it closes (0: none, or the
    // user may open it on no store).
    static int ExibirForm(int iINF_CODIGO, const QString &sFrmName, const QString &CampoControle);

    void AnalisarModoTabela(bool Incluir) override;
    void LimparDados() override;
    void salvar();
    void excluir();

    QLineEdit *edtDescricao;

protected:
    bool Localizar() override;

private:
    void voltar();
};
