#include "fiscal/ecf/ui/TfrmIntervaloFiscal.h"

#include "core/Untfuncoes_date.h"
#include "core/Untfuncoes_dialog.h"
#include "kit/Barras.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TfrmIntervaloFiscal::TfrmIntervaloFiscal(Tipo T, QWidget *parent) : QDialog(parent), m_tipo(T)
{
    setObjectName(QStringLiteral("frmIntervaloFiscal"));
    const QString titulo = T == Tipo::MemoriaFiscal ? QStringLiteral("Leitura da Memória Fiscal")
                         : T == Tipo::MFD           ? QStringLiteral("Leitura Memória (MFD)")
                                                    : QStringLiteral("Arquivo Portaria CAT-52");
    setWindowTitle(titulo);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *barra = new QWidget(this);
    Untfuncoes::CriarBarraTituloSimples(barra, false, titulo, false);
    layout->addWidget(barra);
    auto *corpo = new QWidget(this);
    auto *f = new QFormLayout(corpo);
    f->setContentsMargins(20, 16, 20, 8);
    rbData = new QRadioButton(QStringLiteral("Data"), corpo);
    rbData->setObjectName(QStringLiteral("rbData"));
    rbContador = new QRadioButton(T == Tipo::MFD ? QStringLiteral("COO") : QStringLiteral("CRZ"), corpo);
    rbContador->setObjectName(QStringLiteral("rbContador"));
    rbData->setChecked(true);
    auto *tipos = new QHBoxLayout;
    tipos->addWidget(rbData);
    tipos->addWidget(rbContador);
    if (T != Tipo::CAT52)
        f->addRow(new QLabel(QStringLiteral("Intervalo por"), corpo), tipos);
    else
        rbContador->hide();
    edInicial = new QLineEdit(corpo);
    edInicial->setObjectName(QStringLiteral("edInicial"));
    edFinal = new QLineEdit(corpo);
    edFinal->setObjectName(QStringLiteral("edFinal"));
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    edInicial->setText(hoje);
    edFinal->setText(hoje);
    f->addRow(new QLabel(QStringLiteral("Inicial"), corpo), edInicial);
    f->addRow(new QLabel(QStringLiteral("Final"), corpo), edFinal);
    cbCompleta = new QCheckBox(QStringLiteral("Leitura completa"), corpo);
    cbCompleta->setObjectName(QStringLiteral("cbCompleta"));
    cbCompleta->setChecked(true);
    if (T == Tipo::MemoriaFiscal)
        f->addRow(QString(), cbCompleta);
    else
        cbCompleta->hide();
    layout->addWidget(corpo);
    auto *linha = new QHBoxLayout;
    linha->setContentsMargins(20, 0, 20, 12);
    linha->addStretch(1);
    auto *ok = new QPushButton(QStringLiteral("Confirmar [F5]"), this);
    ok->setObjectName(QStringLiteral("btnConfirmar"));
    auto *cancelar = new QPushButton(QStringLiteral("Cancelar [ESC]"), this);
    cancelar->setObjectName(QStringLiteral("btnCancelar"));
    for (QPushButton *b : {ok, cancelar}) {
        b->setAutoDefault(false);
        linha->addWidget(b);
    }
    layout->addLayout(linha);
    connect(ok, &QPushButton::clicked, this, &TfrmIntervaloFiscal::Confirmar);
    connect(cancelar, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    connect(rbContador, &QRadioButton::toggled, this, [this](bool contador) {
        edInicial->setText(contador ? QStringLiteral("1") : QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        edFinal->setText(edInicial->text());
    });
}

void TfrmIntervaloFiscal::Confirmar()
{
    for (QLineEdit *e : {edInicial, edFinal}) {
        const QString t = e->text().trimmed();
        const bool valido = rbData->isChecked() ? Untfuncoes::ValidarData(t, false) : (t.toInt() > 0);
        if (!valido) {
            Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"),
                                 rbData->isChecked() ? QStringLiteral("Data Inválida.") : QStringLiteral("Informe um número válido."));
            e->setFocus();
            return;
        }
    }
    done(QDialog::Accepted);
}

bool TfrmIntervaloFiscal::ExibirForm(Tipo T, Intervalo &I)
{
    TfrmIntervaloFiscal frm(T);
    if (frm.exec() != QDialog::Accepted)
        return false;
    I.porData = frm.rbData->isChecked();
    I.inicial = frm.edInicial->text().trimmed();
    I.final = frm.edFinal->text().trimmed();
    I.completa = frm.cbCompleta->isChecked();
    return true;
}

bool PegarNomeArquivo(const QString &Legenda, QString &Nome)
{
    QDialog dlg;
    dlg.setObjectName(QStringLiteral("frmNomeArquivo"));
    dlg.setWindowTitle(Legenda);
    auto *layout = new QVBoxLayout(&dlg);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *barra = new QWidget(&dlg);
    Untfuncoes::CriarBarraTituloSimples(barra, false, Legenda, false);
    layout->addWidget(barra);
    auto *f = new QFormLayout;
    f->setContentsMargins(20, 16, 20, 8);
    auto *ed = new QLineEdit(Nome, &dlg);
    ed->setObjectName(QStringLiteral("edNomeArquivo"));
    ed->setMinimumWidth(320);
    f->addRow(new QLabel(QStringLiteral("Nome do arquivo"), &dlg), ed);
    layout->addLayout(f);
    auto *linha = new QHBoxLayout;
    linha->setContentsMargins(20, 0, 20, 12);
    linha->addStretch(1);
    auto *ok = new QPushButton(QStringLiteral("Confirmar"), &dlg);
    ok->setObjectName(QStringLiteral("btnConfirmar"));
    auto *cancelar = new QPushButton(QStringLiteral("Cancelar"), &dlg);
    cancelar->setObjectName(QStringLiteral("btnCancelar"));
    linha->addWidget(ok);
    linha->addWidget(cancelar);
    layout->addLayout(linha);
    QObject::connect(ok, &QPushButton::clicked, &dlg, &QDialog::accept);
    QObject::connect(cancelar, &QPushButton::clicked, &dlg, &QDialog::reject);
    ed->selectAll();
    if (dlg.exec() != QDialog::Accepted || ed->text().trimmed().isEmpty())
        return false;
    Nome = ed->text().trimmed();
    return true;
}
