/*
 * Replaces the password of one user, given when the form is built. btnSalvarClick checks in a
 * fixed order: empty fields, the rules for the new password, the current password against the
 * database, then the confirmation. A failed check puts the focus on the field to correct and
 * leaves the form open; only after the user confirms is the new hash written and the form closed.
 * The keyboard reaches the same steps through keyPressEvent.
 */
#include "backoffice/staff/ui/TfrmCadAlterarSenha.h"

#include "kit/AtalhoMenuFiscal.h"
#include "backoffice/staff/RegrasUsuarios.h"
#include "backoffice/staff/ui/SenhaNumerica.h"
#include "core/Titulos.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "kit/ShellHooks.h"
#include "core/Untfuncoes_dialog.h"
#include "core/security/PasswordHash.h"
#include "kit/Untfuncoes_tela.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

TfrmCadAlterarSenha::TfrmCadAlterarSenha(const QString &usuario, QWidget *parent)
    : DialogoMendro(QStringLiteral("Alterar senha"), parent, true), m_usuario(usuario)
{
    setObjectName(QStringLiteral("frmCadAlterarSenha"));
    const bool touch = MDIdentity->bPDV_TOUCHLOGIN;
    auto *form = new QFormLayout;
    m_antiga = new QLineEdit(corpo());
    m_antiga->setObjectName(QStringLiteral("edtSenhaAntiga"));
    m_antiga->setToolTip(QStringLiteral("Informe a senha atual"));
    // The current password takes up to 20 characters and any key, even on a touch login terminal,
    // so one with letters can still be typed here to be replaced. The touch rule and the limit of
    // 10 apply to the two new password fields.
    SenhaNumerica::configurar(m_antiga, 20, false);
    m_nova = new QLineEdit(corpo());
    m_nova->setObjectName(QStringLiteral("edtNovaSenha"));
    m_nova->setToolTip(QStringLiteral("Digite a nova senha."));
    SenhaNumerica::configurar(m_nova, 10, touch);
    m_confirma = new QLineEdit(corpo());
    m_confirma->setObjectName(QStringLiteral("edtConfirmaSenha"));
    m_confirma->setToolTip(QStringLiteral("Confirme a nova senha."));
    SenhaNumerica::configurar(m_confirma, 10, touch);
    form->addRow(QStringLiteral("Senha atual:"), m_antiga);
    form->addRow(QStringLiteral("Nova senha:"), m_nova);
    form->addRow(QStringLiteral("Confirma senha:"), m_confirma);
    layoutCorpo()->addLayout(form);
    auto *bl = new QHBoxLayout;
    auto *salvar = new QPushButton(QStringLiteral("Salvar [F5]"), corpo());
    salvar->setObjectName(QStringLiteral("btnSalvar"));
    // An auto-default button that has the focus would take Enter as a click; with this off, Enter
    // is left to keyPressEvent, which moves through the fields.
    salvar->setAutoDefault(false);
    auto *cancelar = new QPushButton(QStringLiteral("Cancelar [F6]"), corpo());
    cancelar->setObjectName(QStringLiteral("btnCancelar"));
    cancelar->setAutoDefault(false);
    bl->addStretch();
    bl->addWidget(salvar);
    bl->addWidget(cancelar);
    layoutCorpo()->addLayout(bl);
    // F12 and a click on the status bar open the fiscal menu, where the terminal has one.
    auto *status = new QStatusBar(corpo());
    status->setObjectName(QStringLiteral("sbStatus"));
    status->setSizeGripEnabled(false);
    layoutCorpo()->addWidget(status);
    Untfuncoes::LigarMenuFiscal(this, status, Untfuncoes::PainelMenuFiscal::SeOferecido);
    connect(salvar, &QPushButton::clicked, this, &TfrmCadAlterarSenha::btnSalvarClick);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    m_antiga->setFocus();
}

void TfrmCadAlterarSenha::btnSalvarClick()
{
    auto aviso = [](const QString &t) { Untfuncoes::Mensagem(kAtencao, t); };
    if (m_antiga->text().isEmpty()) {
        aviso(QStringLiteral("Preencha o campo SENHA ATUAL."));
        m_nova->clear();
        m_confirma->clear();
        m_antiga->setFocus();
        return;
    }
    if (m_nova->text().isEmpty()) {
        aviso(QStringLiteral("Preencha o campo NOVA SENHA."));
        m_confirma->clear();
        m_nova->setFocus();
        return;
    }
    const auto r = RegrasUsuarios::ValidarNovaSenha(m_nova->text(), QStringLiteral("NOVA SENHA"));
    if (r != RegrasUsuarios::ResultadoSenha::Ok) {
        // Only a refused sequence wipes the new password. After any other refusal the text stays
        // for correction, while the confirmation has to be typed again in every case.
        if (r == RegrasUsuarios::ResultadoSenha::Sequencia)
            m_nova->clear();
        m_confirma->clear();
        m_nova->setFocus();
        return;
    }
    if (m_confirma->text().isEmpty()) {
        aviso(QStringLiteral("Preencha o campo CONFIRMA SENHA."));
        m_confirma->setFocus();
        return;
    }
    TMDCore &md = ModuloAtual();
    // The two checks below restart the whole entry: all three fields are emptied and the focus
    // goes back to the current password.
    auto limparTudo = [this] {
        m_antiga->clear();
        m_nova->clear();
        m_confirma->clear();
        m_antiga->setFocus();
    };
    // The check is made for m_usuario, the user being changed, who need not be the one logged in.
    if (!RegrasUsuarios::ConferirSenhaAtual(MDDatabase(md), m_usuario, m_antiga->text().trimmed())) {
        aviso(QStringLiteral("Senha atual não confere."));
        limparTudo();
        return;
    }
    if (m_nova->text().trimmed() != m_confirma->text().trimmed()) {
        aviso(QStringLiteral("Erro na confirmação da senha."));
        limparTudo();
        return;
    }
    // Declining writes nothing and keeps the typed fields, so the user can still save or cancel.
    if (!Untfuncoes::Confirmar(QStringLiteral("Confirma alteração da senha?")))
        return;
    MDLogs(md).GravarLogBD(MDIdentity(md).iLOJ_CODIGO, RegrasUsuarios::ModUsuarios, 2, QStringLiteral("Senha do usuário ") + m_usuario);
    (void)MDDatabase(md).ExecutarSQL(QStringLiteral("UPDATE CADUSUARIO SET USU_SENHA = :SENHA WHERE USU_NOME = :USU"), 3,
                         TMDDatabase::ibtPrincipal, {{"SENHA", PasswordHash::gerar(m_nova->text())}, {"USU", m_usuario}});
    accept();
}

void TfrmCadAlterarSenha::keyPressEvent(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_F5: btnSalvarClick(); return;
    case Qt::Key_F6: reject(); return;
    // Escape steps back one field instead of closing the dialog as QDialog would; F6 is the key
    // that cancels.
    case Qt::Key_Escape: focusPreviousChild(); return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter saves from the confirmation field alone; anywhere else it moves to the next
        // widget.
        if (focusWidget() == m_confirma)
            btnSalvarClick();
        else
            focusNextChild();
        return;
    default: DialogoMendro::keyPressEvent(e);
    }
}

void TfrmCadAlterarSenha::ExibirForm(const QString &sUsuario)
{
    TfrmCadAlterarSenha f(sUsuario);
    f.execSobreFundo();
}
