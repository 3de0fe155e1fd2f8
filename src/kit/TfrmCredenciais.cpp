/*
 * Builds and runs a modal dialog that collects a user name and a password and gives them back to
 * its caller; it does not itself verify them. ExibirForm is the way through: it creates the dialog
 * on the stack, runs it over the backdrop and copies the two fields out after an accept. The touch
 * flag changes sizes and font and adds an on-screen keypad, while fields and outcome stay the
 * same. Enter and Escape are decided in keyPressEvent, which relies on the field and button
 * pointers the constructor stores.
 */
#include "kit/TfrmCredenciais.h"

#include "core/Prompt.h"
#include "kit/PainelTeclado.h"
#include "kit/TInterface.h"
#include "kit/Untfuncoes_tela.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmCredenciais::TfrmCredenciais(const QString &titulo, const QString &mensagem, bool touch, QWidget *parent)
    : DialogoMendro(titulo, parent, true)
{
    setObjectName(touch ? QStringLiteral("frmTouchAutorizar") : QStringLiteral("frmAutorizar"));
    auto *topo = new QHBoxLayout;
    topo->setSpacing(16);
    auto *icone = new QLabel(corpo());
    icone->setPixmap(MendroInterface->icone(TInterface::Icone::Cadeado, 52));
    topo->addWidget(icone, 0, Qt::AlignTop);
    auto *texto = new QVBoxLayout;
    auto *lbl = new QLabel(QStringLiteral("Esta operação precisa da autorização de um gerente."), corpo());
    lbl->setWordWrap(true);
    texto->addWidget(lbl);
    if (!mensagem.trimmed().isEmpty()) {
        auto *msg = new QLabel(mensagem, corpo());
        msg->setObjectName(QStringLiteral("lblMensagemTef"));
        msg->setWordWrap(true);
        msg->setStyleSheet(QStringLiteral("font-weight: bold; color: %1;").arg(MendroInterface->corEscura.name()));
        texto->addWidget(msg);
    }
    topo->addLayout(texto, 1);
    layoutCorpo()->addLayout(topo);

    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setHorizontalSpacing(12);
    form->setVerticalSpacing(10);
    m_usuario = new QLineEdit(corpo());
    m_usuario->setObjectName(QStringLiteral("edtUsuario"));
    m_usuario->setMaxLength(20);
    m_senha = new QLineEdit(corpo());
    m_senha->setObjectName(QStringLiteral("edtSenha"));
    m_senha->setEchoMode(QLineEdit::Password);
    m_senha->setMaxLength(30);
    for (QLineEdit *e : {m_usuario, m_senha}) {
        e->setMinimumWidth(touch ? 300 : 240);
        if (touch)
            e->setMinimumHeight(40);
    }
    // A font set on the body passes down to the labels and fields in it, including those added
    // later, so this one call enlarges the form.
    if (touch) {
        QFont f = corpo()->font();
        f.setPointSize(14);
        corpo()->setFont(f);
    }
    Untfuncoes::Maiusculas(m_usuario);
    form->addRow(QStringLiteral("Usuário:"), m_usuario);
    form->addRow(QStringLiteral("Senha:"), m_senha);
    layoutCorpo()->addLayout(form);

    if (touch) {
        auto *pad = new PainelTeclado(PainelTeclado::Tipo::Alfanumerico, corpo());
        pad->setAlvoPadrao(m_usuario);
        layoutCorpo()->addWidget(pad);
    }

    const BotoesConfirmar botoes = adicionarConfirmarCancelar(touch ? QSize(160, 50) : QSize(120, 34));
    // Kept so that keyPressEvent can tell Enter on the cancel button from Enter meant to confirm.
    m_cancelar = botoes.cancelar;
    connect(botoes.confirmar, &QPushButton::clicked, this, &QDialog::accept);
    m_usuario->setFocus();
    adjustSize();
}

void TfrmCredenciais::keyPressEvent(QKeyEvent *e)
{
    // Enter in a filled user field moves on to the password; elsewhere it accepts, if there is a
    // user. With a user of only spaces no branch applies and the key is swallowed: the dialog
    // stays open. An empty password does not stop it.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (focusWidget() == m_usuario && !m_usuario->text().trimmed().isEmpty())
            m_senha->setFocus();
        else if (focusWidget() == m_cancelar)
            reject();
        else if (!m_usuario->text().trimmed().isEmpty())
            accept();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    DialogoMendro::keyPressEvent(e);
}

bool TfrmCredenciais::ExibirForm(const QString &titulo, const QString &mensagem, bool touch, PromptCredentials &out)
{
    TfrmCredenciais dlg(titulo, mensagem, touch, QApplication::activeWindow());
    // On a cancel, out keeps whatever the caller had in it.
    if (dlg.execSobreFundo() != QDialog::Accepted)
        return false;
    out.usuario = dlg.m_usuario->text().trimmed();
    // Taken exactly as typed, unlike the user name: spaces at either end can be part of a
    // password.
    out.senha = dlg.m_senha->text();
    return true;
}
