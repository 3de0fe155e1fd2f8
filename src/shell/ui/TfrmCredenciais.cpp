#include "shell/ui/TfrmCredenciais.h"

#include "core/Prompt.h"
#include "shell/ui/PainelTeclado.h"
#include "shell/ui/TInterface.h"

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
    if (touch) {
        QFont f = corpo()->font();
        f.setPointSize(14);
        corpo()->setFont(f);
    }
    connect(m_usuario, &QLineEdit::textEdited, this, [this](const QString &t) {
        const int pos = m_usuario->cursorPosition();
        m_usuario->setText(t.toUpper());
        m_usuario->setCursorPosition(pos);
    });
    form->addRow(QStringLiteral("Usuário:"), m_usuario);
    form->addRow(QStringLiteral("Senha:"), m_senha);
    layoutCorpo()->addLayout(form);

    if (touch) {
        auto *pad = new PainelTeclado(PainelTeclado::Tipo::Alfanumerico, corpo());
        pad->setAlvoPadrao(m_usuario);
        layoutCorpo()->addWidget(pad);
    }

    m_confirmar = new QPushButton(QStringLiteral("Confirmar"), corpo());
    m_confirmar->setObjectName(QStringLiteral("btnConfirmar"));
    m_cancelar = new QPushButton(QStringLiteral("Cancelar"), corpo());
    m_cancelar->setObjectName(QStringLiteral("btnCancelar"));
    for (QPushButton *b : {m_confirmar, m_cancelar}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(touch ? 160 : 120);
        b->setMinimumHeight(touch ? 50 : 34);
    }
    estiloBotaoPrincipal(m_confirmar);
    connect(m_confirmar, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelar, &QPushButton::clicked, this, &QDialog::reject);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(m_confirmar);
    botoes->addWidget(m_cancelar);
    layoutCorpo()->addLayout(botoes);
    m_usuario->setFocus();
    adjustSize();
}

void TfrmCredenciais::keyPressEvent(QKeyEvent *e)
{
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
    if (dlg.execSobreFundo() != QDialog::Accepted)
        return false;
    out.usuario = dlg.m_usuario->text().trimmed();
    out.senha = dlg.m_senha->text();
    return true;
}
