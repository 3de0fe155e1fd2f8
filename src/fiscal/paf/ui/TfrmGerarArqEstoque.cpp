#include "fiscal/paf/ui/TfrmGerarArqEstoque.h"

#include "fiscal/paf/Untpafecf_estoque.h"
#include "fiscal/paf/ui/DialogoLegal.h"
#include "fiscal/paf/ui/SeletorItensEstoque.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TfrmGerarArqEstoque::TfrmGerarArqEstoque(QWidget *parent) : QDialog(parent)
{
    QVBoxLayout *layout = DialogoLegal::Montar(this, QStringLiteral("frmGerarArqEstoque"), QStringLiteral("Gerar Arquivo de Estoque"));
    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(16, 8, 16, 8);
    itens = new SeletorItensEstoque(this);
    corpo->addWidget(itens);
    layout->addLayout(corpo);
    auto *botoes = new QHBoxLayout;
    botoes->setContentsMargins(16, 0, 16, 12);
    btnConfirmar = new QPushButton(QStringLiteral("Confirmar [F6]"), this);
    btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
    btnSair = new QPushButton(QStringLiteral("Fechar [F7]"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    botoes->addStretch();
    botoes->addWidget(btnConfirmar);
    botoes->addWidget(btnSair);
    layout->addLayout(botoes);
    connect(btnConfirmar, &QPushButton::clicked, this, &TfrmGerarArqEstoque::Confirmar);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    itens->rbTotal->setFocus();
    resize(520, 420);
}

void TfrmGerarArqEstoque::Confirmar()
{
    if (Untpafecf::ConfirmarArqEstoque(itens->parcial(), itens->itens()))
        accept();
}

void TfrmGerarArqEstoque::keyPressEvent(QKeyEvent *e)
{
    if (itens->Tecla(e))
        return;
    if (e->modifiers() == Qt::NoModifier || e->modifiers() == Qt::KeypadModifier) {
        switch (e->key()) {
        case Qt::Key_F6: Confirmar(); return;
        case Qt::Key_F7: reject(); return;
        case Qt::Key_Return:
        case Qt::Key_Enter: focusNextChild(); return;
        case Qt::Key_Escape: focusPreviousChild(); return;
        default: break;
        }
    }
    QDialog::keyPressEvent(e);
}

void TfrmGerarArqEstoque::ExibirForm()
{
    TfrmGerarArqEstoque frm;
    frm.exec();
}
