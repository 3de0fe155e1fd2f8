#pragma once
// The street types, streets and cities the customer addresses point to, and their menu
// "LOCALIDADE" of the configuration menu.
#include "customers/retaguarda/CadastroRetaguardaCliente.h"
#include "kit/TMenuPadrao.h"

class QLabel;
class QPushButton;

// "Cadastro de Tipo de Logradouro".
class TfrmCadTipoLogradouro : public CadastroRetaguardaCliente
{
    Q_OBJECT
public:
    TfrmCadTipoLogradouro();
    static void ExibirForm(const QString &sFrmName, const QString &CampoControle);

    QCheckBox *ckbAtivo;
    QLineEdit *edtDtDesativacao, *edtDescricao;

protected:
    QWidget *PrimeiroCampo() const override;
    QWidget *CampoSalvar() const override;
    void NovoRegistro() override;
    bool Localizar() override;
    bool Validar() override;
    QString nomeAuditoria() const override;
};

// "Cadastro de Logradouro".
class TfrmCadLogradouro : public CadastroRetaguardaCliente
{
    Q_OBJECT
public:
    TfrmCadLogradouro();
    static void ExibirForm(const QString &sFrmName, const QString &CampoControle);

    QLineEdit *edtTipo, *edtDtDesativacao, *edtLogradouro, *edtInferior, *edtSuperior, *edtCep, *edtSetor;
    QLabel *lblTipo;
    QPushButton *btnTipo;
    QCheckBox *ckbAtivo;
    // The type typed: its description shown; false (warning box) when empty or not registered.
    bool ValidarTipo(bool avisar = true);
    void PesquisarTipo();

protected:
    QWidget *PrimeiroCampo() const override;
    QWidget *CampoSalvar() const override;
    void NovoRegistro() override;
    bool Localizar() override;
    bool Validar() override;
    QString nomeAuditoria() const override;
    bool CarregarRegistro(int codigo, bool &encontrado) override;
    void keyPressEvent(QKeyEvent *e) override;
};

// "Cadastro de Cidades".
class TfrmCadCidade : public CadastroRetaguardaCliente
{
    Q_OBJECT
public:
    TfrmCadCidade();
    static void ExibirForm(const QString &sFrmName, const QString &CampoControle);

    QLineEdit *edtNome, *edtIBGE, *edtPais;
    QComboBox *cbxUF;
    QLabel *lblIBGE; // "Clique aqui para consultar o Código do IBGE"

protected:
    QWidget *PrimeiroCampo() const override;
    QWidget *CampoSalvar() const override;
    bool Localizar() override;
    QString nomeAuditoria() const override;
    bool Validar() override;
    // A new state of a store's city: its stores get the flag of a changed state. The terminal's
    // own store's city saved: the store takes its state's legal profile again at once.
    void Gravado(int codigo) override;

private:
    QString m_ufGravada; // the city's state as stored before this save
};

// "LOCALIDADE": 01 "Cidade", 02 "Tipo de Logradouro", 03 "Logradouro".
class TfrmMenuLogradouro : public TMenuPadrao
{
    Q_OBJECT
public:
    explicit TfrmMenuLogradouro(QWidget *parent = nullptr);
    static void ExibirForm(const QColor &btnColor = {}, const QColor &btnColorHot = {});
};
