/*
 * Asks for the current password, the new one and its confirmation, and leaves the checking and
 * storing to RegrasLogin::trocarSenha. ExibirForm runs the dialog and turns its result into a
 * bool; confirmar, reached from the button or from Enter in the last field, accepts it only after
 * trocarSenha returns true. A refusal keeps the dialog open for another try.
 */
#include "shell/ui/TfrmTrocarSenha.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TMDDatabase.h"
#include "kit/access/RegrasLogin.h"
#include "kit/TInterface.h"
#include "kit/Untfuncoes_tela.h"

#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfrmTrocarSenha::TfrmTrocarSenha(TMDCore &md, bool obrigatoria, QWidget *parent)
    : DialogoMendro(QStringLiteral("ALTERAÇÃO DE SENHA"), parent, !obrigatoria), m_md(md)
{
    setObjectName(QStringLiteral("frmTrocarSenha"));
    auto *topo = new QHBoxLayout;
    topo->setSpacing(16);
    auto *icone = new QLabel(corpo());
    icone->setPixmap(MendroInterface->icone(TInterface::Icone::Cadeado, 48));
    topo->addWidget(icone, 0, Qt::AlignTop);
    auto *msg = new QLabel(obrigatoria ? QStringLiteral("Sua senha expirou. Cadastre uma nova senha para continuar.")
                                       : QStringLiteral("Informe a senha atual e a nova senha do usuário %1.")
                                             .arg(MDIdentity(md).sUSU_NOME),
                           corpo());
    msg->setWordWrap(true);
    msg->setMinimumWidth(320);
    topo->addWidget(msg, 1);
    layoutCorpo()->addLayout(topo);

    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setHorizontalSpacing(12);
    form->setVerticalSpacing(10);
    // The three fields share one limit, so a new password and its confirmation are cut alike at 30
    // characters.
    auto campo = [this](const char *nome) {
        auto *e = new QLineEdit(corpo());
        e->setObjectName(QString::fromLatin1(nome));
        e->setEchoMode(QLineEdit::Password);
        e->setMaxLength(30);
        e->setMinimumWidth(220);
        return e;
    };
    m_atual = campo("edtSenhaAtual");
    m_nova = campo("edtNovaSenha");
    m_confirmacao = campo("edtConfirmacao");
    form->addRow(QStringLiteral("Senha atual:"), m_atual);
    form->addRow(QStringLiteral("Nova senha:"), m_nova);
    form->addRow(QStringLiteral("Confirmação:"), m_confirmacao);
    layoutCorpo()->addLayout(form);

    connect(adicionarConfirmarCancelar(QSize(120, 34)).confirmar, &QPushButton::clicked, this, &TfrmTrocarSenha::confirmar);
    m_atual->setFocus();
    // Comes last so that the size is taken from the finished layout, buttons included.
    adjustSize();
}

void TfrmTrocarSenha::confirmar()
{
    // The user is read from the session's identity at this moment, not typed in. On a refusal the
    // current password stays filled in and just the new pair is cleared, ready to be typed again.
    if (!RegrasLogin::trocarSenha(MDDatabase(m_md), MDIdentity(m_md).sUSU_NOME, m_atual->text(), m_nova->text(), m_confirmacao->text(),
                                  QDate::currentDate())) {
        m_nova->clear();
        m_confirmacao->clear();
        m_nova->setFocus();
        return;
    }
    Untfuncoes::Mensagem(QStringLiteral("INFORMAÇÃO"), QStringLiteral("Senha alterada com sucesso."));
    accept();
}

void TfrmTrocarSenha::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // QLineEdit lets Enter through to the dialog. It submits here only from the confirmation
        // field; from elsewhere it goes to TeclaEnter. Returning afterwards keeps the key from the
        // base class, since a QDialog answers Enter by clicking its default button.
        if (focusWidget() == m_confirmacao)
            confirmar();
        else
            Untfuncoes::TeclaEnter(this, e);
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        // Escape gives up in both modes, a forced change included; the caller learns of it by
        // ExibirForm returning false.
        reject();
        return;
    }
    DialogoMendro::keyPressEvent(e);
}

bool TfrmTrocarSenha::ExibirForm(TMDCore &md, bool obrigatoria)
{
    // The dialog lives on the stack, so its fields are destroyed on return, whatever the result.
    TfrmTrocarSenha dlg(md, obrigatoria);
    return dlg.execSobreFundo() == QDialog::Accepted;
}
