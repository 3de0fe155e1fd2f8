#pragma once
// The dialogs of the integration pages: "Configuração do Banco de Dados" (the transfer settings
// of the loyalty movement files) and the choice of the store's digital certificate.
#include "backoffice/config/geral/ConfigDotz.h"
#include "kit/DialogoMendro.h"

class QCheckBox;
class QLabel;
class QGroupBox;
class QLineEdit;

class TfrmConfigDotz : public DialogoMendro
{
public:
    static void ExibirForm(QWidget *parent = nullptr);

    explicit TfrmConfigDotz(QWidget *parent = nullptr);

    // "Salvar [F5]": the checks, the row written, then "Registro salvo. Deseja sair?".
    bool Salvar();
    ConfigGeral::ConfigDotz dados() const;

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void proxyMudou();

    QLineEdit *edtEndFTP, *edtPortaFTP, *edtUsuarioFTP, *edtSenhaFTP;
    QCheckBox *cbProxy, *cbPassivo;
    QGroupBox *grpProxy;
    QLineEdit *edtEndProxy, *edtPortaProxy, *edtUsuarioProxy, *edtSenhaProxy;
    QLabel *lblAjuda;
};

class TfrmSelecionarCertificado : public DialogoMendro
{
public:
    // True when a certificate was read into the settings being edited.
    static bool ExibirForm(ConfigGeral::Edicao &e, QWidget *parent = nullptr);

    TfrmSelecionarCertificado(ConfigGeral::Edicao &e, QWidget *parent = nullptr);
    bool Confirmar();

private:
    ConfigGeral::Edicao &m_ed;
    QLineEdit *edtArquivo, *edtSenha;
};

// Hangs the dialogs on the buttons of their pages.
void RegistrarDialogosIntegracao();
