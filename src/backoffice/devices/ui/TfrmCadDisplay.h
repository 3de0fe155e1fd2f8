#pragma once
// "Cadastro de Display para Cliente": the command protocols of the customer pole displays (clear,
// line 1, line 2) and the driver each uses.
#include "backoffice/devices/ui/CadastroDispositivo.h"

class QComboBox;
class QLineEdit;

class TfrmCadDisplay : public CadastroDispositivo
{
    Q_OBJECT
public:
    // The menu opens it with "frmCadDisplay" and "DIS_CODIGO".
    static void ExibirForm(const QString &sFrmName, const QString &CampoControle);
    TfrmCadDisplay();

    QLineEdit *edtProtocolo, *edtLimparTexto, *edtPosLinha1, *edtPosLinha2;
    QComboBox *cbxDriver; // "Tipo de driver": the data are the version and the driver kind

protected:
    QString PerguntaExistente(const QString &codigo) const override;
    QWidget *PrimeiroCampo() const override;
    int CodigoMaximo() const override { return 32767; }
    QString Descricao() const override;
    bool ValidarGravacao() override;
    bool Localizar() override;
    QWidget *CampoSalvar() const override;
    void NovoRegistro() override;
};
