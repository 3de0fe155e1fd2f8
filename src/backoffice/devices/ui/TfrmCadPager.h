#pragma once
// "Cadastro de Pager": the store's pagers, one by one or a numbered batch ("Avançado [F8]":
// the next numbers after the counter, all or none).
#include "backoffice/devices/ui/CadastroDispositivo.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

class TfrmCadPager : public CadastroDispositivo
{
    Q_OBJECT
public:
    // The menu opens it with "frmCadPager" and "PGE_CODIGO".
    static void ExibirForm(const QString &sFrmName, const QString &CampoControle);
    TfrmCadPager();

    QLineEdit *edtDescricao;
    QCheckBox *ckbAtivo;
    QPushButton *btnAvancado;
    QGroupBox *pnlAvancado;
    QLineEdit *edtQuantidade;
    QPushButton *btnExecutar, *btnCancelarAvancado;

    void btnAvancadoClick();
    void FecharAvancado();
    // Creates the batch; false when refused or rolled back (the operator was told).
    bool Executar();

protected:
    QString PerguntaExistente(const QString &codigo) const override;
    QWidget *PrimeiroCampo() const override;
    int CodigoMaximo() const override { return 9999; }
    void NovoRegistro() override;
    QString Descricao() const override;
    QString TextoAuditoria(int codigo, bool comAtivo) const override;
    bool Localizar() override;
    QWidget *CampoSalvar() const override;
    void keyPressEvent(QKeyEvent *e) override;
};
