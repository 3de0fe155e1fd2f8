#pragma once
// "Cadastro de Catracas": the turnstiles and their network address. The code names a turnstile
// across stores; the store that registered it is recorded.
#include "backoffice/devices/ui/CadastroDispositivo.h"

class QCheckBox;
class QLineEdit;

class TfrmCadCatraca : public CadastroDispositivo
{
    Q_OBJECT
public:
    // The menu opens it with "frmCadCatraca" and "CAT_CODIGO".
    static void ExibirForm(const QString &sFrmName, const QString &CampoControle);
    TfrmCadCatraca();

    QLineEdit *edtDescricao, *edtIP, *edtPorta;
    QCheckBox *ckbAtivo;

protected:
    QString PerguntaExistente(const QString &codigo) const override;
    // After a delete the next turnstile proposed follows the deleted code, even below higher codes
    // still registered (an insert that meets a taken code moves on to the next free one).
    int ControleAposExclusao(int excluido) override { return excluido; }
    QWidget *PrimeiroCampo() const override;
    int CodigoMaximo() const override { return 32767; }
    QString Descricao() const override;
    void NovoRegistro() override;
    bool Localizar() override;
};
