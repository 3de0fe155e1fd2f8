#pragma once
// "Cadastro de Funcionário": the store's employees (CADFUNCIONARIO) with personal data, address,
// job title, roles, the side of the receipt panel on the touch sale screen and the demission.
#include "backoffice/staff/ui/CadastroPessoas.h"

#include <QMap>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;

class TfrmCadFuncionario : public CadastroPessoas
{
    Q_OBJECT
public:
    static void ExibirForm(const QString &sFrmName, const QString &CampoControle);
    explicit TfrmCadFuncionario(QWidget *parent = nullptr);

    void AnalisarModoTabela(bool Incluir) override;
    void ckbAtivoClick();
    void edtCidCodigoExit();

    // The control of a column (e.g. "FUN_NOME"), for the screen's tests and its own code.
    QWidget *campo(const QString &coluna) const { return m_campos.value(coluna); }
    QComboBox *cbxCargo() const { return m_cargo; }
    QLineEdit *edtCidade() const { return m_cidade; }
    QLineEdit *edtUsuario() const { return m_usuario; }

protected:
    QString textoLog() const override;
    bool CarregarRegistro(int codigo, bool &encontrado) override;
    bool GravarRegistro() override;
    bool ExcluirRegistro() override;
    bool Localizar() override;
    void LimparDados() override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    QMap<QString, QWidget *> m_campos;
    // The captions of the demission date and reason, which follow "Ativo" with their fields.
    QMap<QString, QLabel *> m_rotulos;
    QComboBox *m_cargo;
    QStringList m_codCargos;
    QLineEdit *m_cidade, *m_usuario;
    QTabWidget *m_paginas;
    QString texto(const QString &coluna) const;
    void definir(const QString &coluna, const QString &valor);
    void preencherCargos();
};
