#pragma once
// "Cadastro de Departamento de Impressão": the kitchen and bar sections that receive production
// tickets, each with its beeps, one product per ticket or not, and the production-control
// department that also receives its items (never, through any chain, itself).
#include "backoffice/devices/ui/CadastroDispositivo.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

class TfrmCadDeptoImpressao : public CadastroDispositivo
{
    Q_OBJECT
public:
    // The menu opens it with "frmCadDeptoImpressao" and "DPI_CODIGO".
    static void ExibirForm(const QString &sFrmName, const QString &CampoControle);
    TfrmCadDeptoImpressao();

    QLineEdit *edtDescricao, *edtQtdeBeep, *edtCodigoControle, *edtDescricaoControle;
    QPushButton *btnCodigoControle;
    QCheckBox *chkDPI_IMPPRODINDIVIDUAL;

    // True when `controle` may be the control department of the department being edited: it
    // exists, differs from it, and its own chain of control departments does not lead back to it.
    // Tells the operator and clears the field otherwise (`aoGravar`: the save's wording, which
    // checks the code's existence first).
    bool AnalisarDeptoControles(int controle, bool aoGravar = false);
    void LimparDados() override;

protected:
    QString PerguntaExistente(const QString &codigo) const override;
    QWidget *PrimeiroCampo() const override;
    int CodigoMaximo() const override { return 32767; }
    bool ValidarGravacao() override;
    QString Descricao() const override;
    bool Localizar() override;
    bool CarregarRegistro(int codigo, bool &encontrado) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void mostrarControle();
    bool localizarControle();
    // The store's departments to choose one (`semEste`: leaving out the one being edited); the
    // code chosen, empty when none.
    QString pesquisarDepto(bool semEste);
    void limitarBeep();
};
