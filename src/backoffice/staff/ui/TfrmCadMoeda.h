#pragma once
// "Cadastro de Moeda Estrangeira": the foreign currencies a store accepts (CADMOEDA).
#include "backoffice/staff/ui/CadastroPagamentoBase.h"

class QCheckBox;

class TfrmCadMoeda : public CadastroPagamentoBase
{
    Q_OBJECT
public:
    static void ExibirForm(const QString &sFrmName, const QString &CampoControle);
    explicit TfrmCadMoeda(QWidget *parent = nullptr);

    QLineEdit *edtNome, *edtMOE_SIMBOLO, *dedDesativacao;
    QCheckBox *ckbAtivo, *ckbMOE_EXIBIRTOTALCUPOM;

    // "Ativo" ticked: no deactivation date; unticked: the date is open and proposes today.
    void RegraAtivo();

protected:
    void NovoRegistro() override;
    QWidget *PrimeiroCampo() const override;
    QString NomeLog() const override;
    bool CarregarRegistro(int codigo, bool &encontrado) override;
    bool GravarRegistro() override;
    bool Localizar() override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    SqlValue dataDesativacao() const;
};
