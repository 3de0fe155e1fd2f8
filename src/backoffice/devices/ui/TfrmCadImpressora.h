#pragma once
// "Cadastro de Impressoras": the store's printer profiles (brand and model, width, control
// sequences, label printer and its template), opened from the printers and devices menu.
#include "backoffice/devices/ui/CadastroDispositivo.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class TfrmCadImpressora : public CadastroDispositivo
{
    Q_OBJECT
public:
    // The menu opens it with "frmCadImpressora" and "IMP_CODIGO".
    static void ExibirForm(const QString &sFrmName, const QString &CampoControle);
    TfrmCadImpressora();

    QLineEdit *edtMarcaModelo;
    QCheckBox *ckbWindows;
    QComboBox *cbxTipoColuna, *cbxColunaComprimida, *cbxVerificacao;
    QLineEdit *edtAjusteBobina;
    QCheckBox *ckbTermica, *ckbEtiqueta, *chkPausImpr, *ckbExpandLinha;
    QLineEdit *edtArqModeloEtiqueta;
    QLineEdit *edtGaveta, *edtSinalSonoro, *edtGuilhotina;
    QLineEdit *edtAExpandido, *edtDExpandido, *edtANegrito, *edtDNegrito, *edtAComprimido, *edtDComprimido;
    QPushButton *btnTestarImpressora;

    // Windows printing leaves out the fields it does not use; the label template only with labels.
    void AtualizarCampos();

protected:
    QString PerguntaExistente(const QString &codigo) const override;
    QWidget *PrimeiroCampo() const override;
    int CodigoMaximo() const override { return 32767; }
    void NovoRegistro() override;
    QStringList ColunasGravadas() const override;
    bool ValidarGravacao() override;
    QString Descricao() const override;
    bool Localizar() override;
    QWidget *CampoSalvar() const override;
};
