#include "fiscal/paf/ui/TfrmExpoVendIden.h"

#include "core/Untfuncoes_validation.h"
#include "fiscal/paf/VendasIdentificadas.h"
#include "kit/Barras.h"
#include "kit/CamposMesAno.h"

#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TfrmExpoVendIden::TfrmExpoVendIden(const QDate &Hoje, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmExpoVendIden"));
    const QString titulo = QStringLiteral("Vendas Identificadas CPF/CNPJ");
    setWindowTitle(titulo);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *barra = new QWidget(this);
    Untfuncoes::CriarBarraTituloSimples(barra, false, titulo, false);
    layout->addWidget(barra);
    auto *f = new QFormLayout;
    f->setContentsMargins(20, 8, 20, 8);
    cbxMes = Untfuncoes::CriarComboMeses(this, Hoje.month());
    edtAno = Untfuncoes::CriarCampoAno(this, Hoje.year());
    auto *grupo = new QGroupBox(QStringLiteral("Tipo de Documento"), this);
    auto *gl = new QHBoxLayout(grupo);
    rbCPF = new QRadioButton(QStringLiteral("CPF"), grupo);
    rbCNPJ = new QRadioButton(QStringLiteral("CNPJ"), grupo);
    rbCPF->setChecked(true);
    gl->addWidget(rbCPF);
    gl->addWidget(rbCNPJ);
    edtDocumento = new QLineEdit(this);
    edtDocumento->setObjectName(QStringLiteral("edtDocumento"));
    lblDocumento = new QLabel(this);
    f->addRow(QStringLiteral("Mês"), cbxMes);
    f->addRow(QStringLiteral("Ano"), edtAno);
    f->addRow(grupo);
    f->addRow(lblDocumento, edtDocumento);
    layout->addLayout(f);
    auto *botoes = new QHBoxLayout;
    botoes->setContentsMargins(20, 0, 20, 12);
    btConfirmar = new QPushButton(QStringLiteral("Confirmar [F5]"), this);
    btFechar = new QPushButton(QStringLiteral("Fechar [F7]"), this);
    // Enter confirms from the year only (below): neither button is the dialog's default, so no
    // Enter elsewhere clicks one behind the operator's back, and Enter in the year runs once.
    for (QPushButton *b : {btConfirmar, btFechar})
        b->setAutoDefault(false);
    botoes->addStretch();
    botoes->addWidget(btConfirmar);
    botoes->addWidget(btFechar);
    layout->addLayout(botoes);
    connect(btConfirmar, &QPushButton::clicked, this, &TfrmExpoVendIden::Confirmar);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(rbCPF, &QRadioButton::clicked, this, &TfrmExpoVendIden::tipoDocumento);
    connect(rbCNPJ, &QRadioButton::clicked, this, &TfrmExpoVendIden::tipoDocumento);
    tipoDocumento();
}

void TfrmExpoVendIden::tipoDocumento()
{
    const bool cnpj = rbCNPJ->isChecked();
    lblDocumento->setText(cnpj ? QStringLiteral("CNPJ") : QStringLiteral("CPF "));
    edtDocumento->clear();
    edtDocumento->setInputMask(cnpj ? Untfuncoes::MascaraCnpj() : QStringLiteral("999.999.999-99;"));
}

void TfrmExpoVendIden::Confirmar()
{
    switch (VendasIdentificadas::Confirmar(edtDocumento->text(), cbxMes->currentIndex(), edtAno->text(), rbCNPJ->isChecked() ? 1 : 0)) {
    case VendasIdentificadas::Foco::Documento: edtDocumento->setFocus(); break;
    case VendasIdentificadas::Foco::Mes: cbxMes->setFocus(); break;
    case VendasIdentificadas::Foco::Ano: edtAno->setFocus(); break;
    case VendasIdentificadas::Foco::Nenhum: break;
    }
}

void TfrmExpoVendIden::keyPressEvent(QKeyEvent *e)
{
    if (e->modifiers() == Qt::NoModifier && e->key() == Qt::Key_F5) {
        Confirmar();
        return;
    }
    if (e->modifiers() == Qt::NoModifier && e->key() == Qt::Key_F7) {
        reject();
        return;
    }
    // Esc goes back one control (the dialog closes only by F7); Enter in the month moves on,
    // Enter in the year confirms, Enter on a button presses it.
    if (e->modifiers() == Qt::NoModifier && e->key() == Qt::Key_Escape) {
        focusPreviousChild();
        return;
    }
    if ((e->modifiers() == Qt::NoModifier || e->modifiers() == Qt::KeypadModifier)
        && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        QWidget *foco = focusWidget();
        if (foco == cbxMes) {
            focusNextChild();
            return;
        }
        if (foco == edtAno) {
            Confirmar();
            return;
        }
        if (foco == btConfirmar || foco == btFechar) {
            static_cast<QPushButton *>(foco)->click();
            return;
        }
    }
    QDialog::keyPressEvent(e);
}

void TfrmExpoVendIden::ExibirForm()
{
    TfrmExpoVendIden frm(QDate::currentDate());
    frm.exec();
}
