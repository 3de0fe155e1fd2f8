#include "fiscal/ecf/ui/TfrmNomeArquivo.h"

#include "kit/Barras.h"

#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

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
