#include "sale/manual/ui/TfrmTouchAliquota.h"

#include "sale/manual/RegrasManual.h"
#include "kit/DialogoVenda.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

bool TfrmTouchAliquota::ExibirForm(QString &Aliquota, const QString &sPRODUTO, const QString &sUN)
{
    DialogoVenda d(QStringLiteral("Alíquota"));
    d.setObjectName(QStringLiteral("frmTouchAliquota"));
    // the sale screens' frame: the terminal's title bar, the footer with the fiscal menu
    d.telaCheiaVenda(5); // a manual invoice
    auto *cabecalho = new QLabel(QStringLiteral("Alíquota"), d.corpo());
    cabecalho->setObjectName(QStringLiteral("lblCabecalho"));
    cabecalho->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold;"));
    d.layoutCorpo()->addWidget(cabecalho);
    auto *form = new QFormLayout;
    d.layoutCorpo()->addLayout(form);
    auto *edtProduto = new QLineEdit(sPRODUTO.left(14), d.corpo());
    edtProduto->setObjectName(QStringLiteral("edtProduto"));
    edtProduto->setReadOnly(true);
    auto *edtUN = new QLineEdit(sUN.left(14), d.corpo());
    edtUN->setObjectName(QStringLiteral("edtUN"));
    edtUN->setReadOnly(true);
    auto *edtAliquota = new QLineEdit(Aliquota, d.corpo());
    edtAliquota->setObjectName(QStringLiteral("edtAliquota"));
    edtAliquota->setMaxLength(5);
    form->addRow(QStringLiteral("Produto"), edtProduto);
    form->addRow(QStringLiteral("UN"), edtUN);
    form->addRow(QStringLiteral("Alíquota"), edtAliquota);

    QString resultado;
    const auto confirmar = [&] {
        QString t = edtAliquota->text();
        if (RegrasManual::ConfirmarAliquota(t)) {
            resultado = t;
            d.accept();
            return;
        }
        edtAliquota->clear();
        edtAliquota->setFocus();
    };
    // Every key, typed or touched, goes through the rate's rules.
    const auto teclar = [edtAliquota](const QString &tecla) {
        if (tecla.size() != 1)
            return;
        const bool selecionado = edtAliquota->hasSelectedText() && edtAliquota->selectedText() == edtAliquota->text();
        edtAliquota->setText(RegrasManual::TeclaAliquota(edtAliquota->text(), selecionado, tecla.front()));
        edtAliquota->setCursorPosition(edtAliquota->text().size());
    };
    d.aoTecla = [edtAliquota, teclar](int, const QString &texto) {
        if (!edtAliquota->hasFocus() || texto.isEmpty() || !texto.front().isPrint())
            return false;
        teclar(texto);
        return true;
    };
    d.layoutCorpo()->addWidget(d.teclado({QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("F"),
                                          QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("I"),
                                          QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("N"),
                                          QStringLiteral("0"), QStringLiteral(","), QStringLiteral("\b"), QStringLiteral("Limpar"),
                                          QStringLiteral("Enter")},
                                         4, [&](const QString &tecla) {
                                             if (!DialogoVenda::teclaDeEdicao(edtAliquota, tecla, confirmar))
                                                 teclar(tecla);
                                         }));
    d.aoConfirmar = confirmar;
    d.botao(QStringLiteral("Confirmar"), confirmar)->setObjectName(QStringLiteral("btnConfirmar"));
    d.botao(QStringLiteral("Cancelar"), [&] { d.reject(); })->setObjectName(QStringLiteral("btnCancelar"));
    edtAliquota->setFocus();
    edtAliquota->selectAll();
    if (d.exec() != QDialog::Accepted)
        return false;
    Aliquota = resultado;
    return true;
}
