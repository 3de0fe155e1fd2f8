#pragma once
// The delivery registrations of the configuration menu: "Cadastro de Taxa de Entrega", "Região para
// Taxa de Entrega" and "Cadastro de Tempo da Venda Delivery"; and "Alteração do tempo do pedido",
// which switches the production and delivery times in service. The rules are CadastrosDelivery's.
#include "kit/TCadPadrao.h"

class QCheckBox;
class QLabel;
class QLineEdit;

class TfrmCadTaxaEntrega : public TCadPadrao
{
    Q_OBJECT
public:
    explicit TfrmCadTaxaEntrega(QWidget *parent = nullptr);
    static void ExibirForm(const QString &sFrmName, const QString &CampoControle);
    void LimparDados() override;

    QLineEdit *edtReferencia, *ccyValor, *ccyPercentual;
    QCheckBox *ckbValor, *ckbPercentual;

protected:
    bool CarregarRegistro(int codigo, bool &encontrado) override;
    bool GravarRegistro() override;
    bool ExcluirRegistro() override;
    bool Localizar() override;
    QString PerguntaCodigoExistente(int codigo) const override;
    // Esc in the code field moves to the store list when the store can be chosen.
    void keyPressEvent(QKeyEvent *e) override;
};

class TfrmCadRegiao : public TCadPadrao
{
    Q_OBJECT
public:
    explicit TfrmCadRegiao(QWidget *parent = nullptr);
    static void ExibirForm(const QString &sFrmName, const QString &CampoControle);
    void LimparDados() override;

    QLineEdit *edtDescricao, *edtTxEntrega;
    QLabel *edReferencia;

protected:
    bool CarregarRegistro(int codigo, bool &encontrado) override;
    bool GravarRegistro() override;
    bool ExcluirRegistro() override;
    bool Localizar() override;
    QString PerguntaCodigoExistente(int codigo) const override;
    // F2 in the fee field searches the fees.
    void keyPressEvent(QKeyEvent *e) override;

private:
    // The fee typed: its reference shown; false (told) when there is no such fee.
    bool ExibirTxEntrega();
};

class TfrmCadTempoDelivery : public TCadPadrao
{
    Q_OBJECT
public:
    explicit TfrmCadTempoDelivery(QWidget *parent = nullptr);
    static void ExibirForm(const QString &sFrmName, const QString &CampoControle);

    QLineEdit *edtDescricao, *edtTempo;

protected:
    bool GravarRegistro() override;
    bool ExcluirRegistro() override;
    QString PerguntaCodigoExistente(int codigo) const override;
    // Esc in the code field moves to the store list when the store can be chosen.
    void keyPressEvent(QKeyEvent *e) override;
};

class TfrmAlterarTempoDelivery
{
public:
    // True when the operator confirmed a change.
    static bool ExibirForm();
};
