#pragma once
// "Configuração de Protocolo de Pager": the alert commands and intensities of a pager
// transmitter's protocol. Protocols come with the store's database: this screen neither creates
// nor deletes them, and never writes their description nor their active flag.
#include "backoffice/devices/ui/CadastroDispositivo.h"

class QCheckBox;
class QLineEdit;

class TfrmConfigPagerProtocolo : public CadastroDispositivo
{
    Q_OBJECT
public:
    static void ExibirForm();
    TfrmConfigPagerProtocolo();

    QLineEdit *edtDescricao;
    QCheckBox *ckbAtivo;
    QLineEdit *edtComando[3];
    QLineEdit *edtIntensidade[3];

    void AnalisarModoTabela(bool Incluir) override;

protected:
    QString PerguntaExistente(const QString &codigo) const override;
    QWidget *PrimeiroCampo() const override;
    int CodigoMaximo() const override { return 9999; }
    QStringList ColunasGravadas() const override;
    bool GravarRegistro() override;
    bool Localizar() override;
    QWidget *CampoSalvar() const override;
    void showEvent(QShowEvent *e) override;
};
