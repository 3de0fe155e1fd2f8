#include "fiscal/paf/ui/TfrmGerarRegistrosPAF.h"

#include "core/ParteAtual.h"
#include "core/settings/TMDConfigFiscal.h"
#include "fiscal/paf/Untpafecf_registrospaf.h"
#include "fiscal/paf/ui/DialogoLegal.h"
#include "fiscal/paf/ui/SeletorItensEstoque.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmGerarRegistrosPAF::TfrmGerarRegistrosPAF(QWidget *parent) : QDialog(parent)
{
    QVBoxLayout *layout = DialogoLegal::Montar(this, QStringLiteral("frmGerarRegistrosPAF"), QStringLiteral("Registros do PAF-ECF"));
    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(16, 8, 16, 8);
    auto *periodo = new QHBoxLayout;
    dedInicio = DialogoLegal::CampoData(this, QStringLiteral("dedInicio"));
    dedTermino = DialogoLegal::CampoData(this, QStringLiteral("dedTermino"));
    periodo->addWidget(new QLabel(QStringLiteral("Início"), this));
    periodo->addWidget(dedInicio);
    periodo->addWidget(new QLabel(QStringLiteral("Término"), this));
    periodo->addWidget(dedTermino);
    corpo->addLayout(periodo);
    itens = new SeletorItensEstoque(this);
    corpo->addWidget(itens);
    chkGeraIndi = new QCheckBox(QStringLiteral("Gerar os Arquivos Individualmente"), this);
    chkGeraIndi->setObjectName(QStringLiteral("chkGeraIndi"));
    chkGeraIndi->setVisible(!(ModuloExiste() && MDConfigFiscal->gb_SISTHMLG));
    corpo->addWidget(chkGeraIndi);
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
    connect(btnConfirmar, &QPushButton::clicked, this, &TfrmGerarRegistrosPAF::Confirmar);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    resize(520, 460);
}

void TfrmGerarRegistrosPAF::Confirmar()
{
    switch (Untpafecf::ConfirmarRegistrosPAF(dedInicio->text(), dedTermino->text(), itens->parcial(), itens->itens(),
                                             chkGeraIndi->isVisible() && chkGeraIndi->isChecked())) {
    case 1: dedInicio->setFocus(); break;
    case 2: dedTermino->setFocus(); break;
    case 3: itens->cedProduto->setFocus(); break;
    default: break;
    }
}

void TfrmGerarRegistrosPAF::keyPressEvent(QKeyEvent *e)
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

void TfrmGerarRegistrosPAF::ExibirForm()
{
    TfrmGerarRegistrosPAF frm;
    frm.exec();
}
