#include "fiscal/paf/ui/TfrmGerarArqEstoque.h"

#include "fiscal/paf/Untpafecf_estoque.h"
#include "fiscal/paf/ui/DialogoLegal.h"
#include "fiscal/paf/ui/SeletorItensEstoque.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <tuple>

TfrmGerarArqEstoque::TfrmGerarArqEstoque(QWidget *parent) : QDialog(parent)
{
    QVBoxLayout *layout = DialogoLegal::Montar(this, QStringLiteral("frmGerarArqEstoque"), QStringLiteral("Gerar Arquivo de Estoque"));
    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(16, 8, 16, 8);
    itens = new SeletorItensEstoque(SeletorItensEstoque::Modo::Estoque, this);
    corpo->addWidget(itens);
    layout->addLayout(corpo);
    std::tie(btnConfirmar, btnSair) = DialogoLegal::BotoesConfirmarFechar(this, layout);
    connect(btnConfirmar, &QPushButton::clicked, this, &TfrmGerarArqEstoque::Confirmar);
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
    if (!itens->Tecla(e) && !DialogoLegal::Teclas(this, e, [this] { Confirmar(); }))
        QDialog::keyPressEvent(e);
}

void TfrmGerarArqEstoque::ExibirForm()
{
    TfrmGerarArqEstoque frm;
    frm.exec();
}
