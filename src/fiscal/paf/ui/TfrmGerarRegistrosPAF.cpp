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
#include <tuple>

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
    itens = new SeletorItensEstoque(SeletorItensEstoque::Modo::Registros, this);
    corpo->addWidget(itens);
    chkGeraIndi = new QCheckBox(QStringLiteral("Gerar os Arquivos Individualmente"), this);
    chkGeraIndi->setObjectName(QStringLiteral("chkGeraIndi"));
    chkGeraIndi->setVisible(!(ModuloExiste() && MDConfigFiscal->gb_SISTHMLG));
    corpo->addWidget(chkGeraIndi);
    layout->addLayout(corpo);
    std::tie(btnConfirmar, btnSair) = DialogoLegal::BotoesConfirmarFechar(this, layout);
    connect(btnConfirmar, &QPushButton::clicked, this, &TfrmGerarRegistrosPAF::Confirmar);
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
    if (!itens->Tecla(e) && !DialogoLegal::Teclas(this, e, [this] { Confirmar(); }))
        QDialog::keyPressEvent(e);
}

void TfrmGerarRegistrosPAF::ExibirForm()
{
    TfrmGerarRegistrosPAF frm;
    frm.exec();
}
