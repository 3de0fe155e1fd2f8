#include "fiscal/ecf/ui/TfrmGerarRegistroCAT52.h"

#include "fiscal/ecf/DialogoCAT52.h"
#include "fiscal/ecf/Untfuncoes_ecf.h"
#include "kit/Barras.h"

#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

TfrmGerarRegistroCAT52::TfrmGerarRegistroCAT52(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmGerarRegistroCAT52"));
    setWindowTitle(QStringLiteral("Gerar arquivo – Portaria CAT-52"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *barra = new QWidget(this);
    Untfuncoes::CriarBarraTituloSimples(barra, false, QStringLiteral(" Arquivo Portaria CAT-52"), false);
    layout->addWidget(barra);
    auto *f = new QFormLayout;
    f->setContentsMargins(20, 12, 20, 8);
    const QString ontem = DialogoCAT52::DataPadrao().toString(QStringLiteral("dd/MM/yyyy"));
    dedInicio = new QLineEdit(ontem, this);
    dedInicio->setObjectName(QStringLiteral("dedInicio"));
    dedTermino = new QLineEdit(ontem, this);
    dedTermino->setObjectName(QStringLiteral("dedTermino"));
    for (QLineEdit *e : {dedInicio, dedTermino})
        e->setInputMask(QStringLiteral("99/99/9999;_"));
    edtDestino = new QLineEdit(DialogoCAT52::PastaPadrao(), this);
    edtDestino->setObjectName(QStringLiteral("edtDestino"));
    edtDestino->setMinimumWidth(360);
    f->addRow(QStringLiteral("Início"), dedInicio);
    f->addRow(QStringLiteral("Término"), dedTermino);
    f->addRow(QStringLiteral("Caminho para geração dos arquivos"), edtDestino);
    layout->addLayout(f);
    auto *botoes = new QHBoxLayout;
    botoes->setContentsMargins(20, 0, 20, 8);
    botoes->addStretch();
    btnConfirmar = new QPushButton(QStringLiteral("Confirmar [F5]"), this);
    btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
    btnFechar = new QPushButton(QStringLiteral("Fechar [F7]"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    for (QPushButton *b : {btnConfirmar, btnFechar}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    layout->addLayout(botoes);
    stbRodape = new QStatusBar(this);
    stbRodape->setSizeGripEnabled(false);
    stbRodape->addPermanentWidget(new QLabel(QStringLiteral("F12 - Menu Fiscal"), stbRodape));
    stbRodape->installEventFilter(this);
    layout->addWidget(stbRodape);
    connect(btnConfirmar, &QPushButton::clicked, this, &TfrmGerarRegistroCAT52::Confirmar);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    dedInicio->setFocus();
}

void TfrmGerarRegistroCAT52::Confirmar()
{
    switch (DialogoCAT52::Confirmar(dedInicio->text(), dedTermino->text(), edtDestino->text())) {
    case DialogoCAT52::Foco::Inicio: dedInicio->setFocus(); break;
    case DialogoCAT52::Foco::Termino: dedTermino->setFocus(); break;
    case DialogoCAT52::Foco::Destino: edtDestino->setFocus(); break;
    case DialogoCAT52::Foco::Nenhum: break;
    }
}

bool TfrmGerarRegistroCAT52::eventFilter(QObject *o, QEvent *e)
{
    if (o == stbRodape && e->type() == QEvent::MouseButtonPress) {
        Untecf::MenuFiscal();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void TfrmGerarRegistroCAT52::keyPressEvent(QKeyEvent *e)
{
    if (e->modifiers() == Qt::NoModifier) {
        switch (e->key()) {
        case Qt::Key_F5: Confirmar(); return;
        case Qt::Key_F7: reject(); return;
        case Qt::Key_F12: Untecf::MenuFiscal(); return;
        default: break;
        }
    }
    QDialog::keyPressEvent(e);
}

void TfrmGerarRegistroCAT52::ExibirForm()
{
    TfrmGerarRegistroCAT52 frm;
    frm.exec();
}
