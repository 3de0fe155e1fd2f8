#pragma once
// "Cadastro de Tipo de Venda": the store's sale types, each with its name, the text printed on
// the production tickets, whether it is active and the sale mode it refers to.
#include "backoffice/catalogue/ui/CadastroCatalogoVenda.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

class TfrmCadTipoVenda : public CadastroCatalogoVenda
{
    Q_OBJECT
public:
    // The configuration menu opens it with "FRMCADTIPOVENDA" and "TPV_CODIGO".
    static void ExibirForm(const QString &sFrmName, const QString &CampoControle);
    TfrmCadTipoVenda();

    QLineEdit *edtNome;
    QLineEdit *edtDescProducao;
    QCheckBox *ckbAtivo;
    QComboBox *cbxTPV_CODIGOFC; // lines 1 to 6: the sale modes "Balcão" .. "NF-e"

protected:
    QString PerguntaExistente(const QString &codigo) const override;
    void NovoRegistro() override;
    QWidget *PrimeiroCampo() const override;
    void AjustarPermissao() override;
    bool CarregarRegistro(int codigo, bool &encontrado) override;
    bool GravarRegistro() override;
    bool ExcluirRegistro() override;
    bool Localizar() override;
    QWidget *CampoSalvar() const override;
};
