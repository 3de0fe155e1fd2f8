#pragma once
// "Cadastro de Portaria": the store's entrance fees (cover charges), each with its value, a
// reference such as the kind of guest, and whether choosing it needs a supervisor.
#include "backoffice/catalogue/ui/CadastroCatalogoVenda.h"

class QCheckBox;
class QLineEdit;

class TfrmCadPortaria : public CadastroCatalogoVenda
{
    Q_OBJECT
public:
    // The configuration menu opens it with "frmCadPortaria" and "POR_CODIGO".
    static void ExibirForm(const QString &sFrmName, const QString &CampoControle);
    TfrmCadPortaria();

    QLineEdit *ccyValor;
    QLineEdit *edtReferencia;
    QCheckBox *ckbAutorizacao;

protected:
    QString PerguntaExistente(const QString &codigo) const override;
    QWidget *PrimeiroCampo() const override;
    int CodigoMaximo() const override { return 32767; }
    bool CarregarRegistro(int codigo, bool &encontrado) override;
    bool GravarRegistro() override;
    bool ExcluirRegistro() override;
    bool Localizar() override;
    QWidget *CampoSalvar() const override;
    bool eventFilter(QObject *o, QEvent *e) override;
};
