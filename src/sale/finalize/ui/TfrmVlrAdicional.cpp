#include "sale/finalize/ui/TfrmVlrAdicional.h"

#include "sale/finalize/RegrasTaxaServico.h"
#include "sale/finalize/ui/CampoQuantidade.h"
#include "kit/DialogoVenda.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

bool TfrmVlrAdicional::ExibirForm(QChar Tipo, Currency ValorUnitario, int &Qtde, Currency &ValorTotal)
{
    ValorTotal = Currency();
    const QString mascara = QStringLiteral("###,##0.00");
    const ValorAdicional::Legendas leg = ValorAdicional::LegendasDe(Tipo);
    DialogoVenda d(QStringLiteral("Valor Adicional"));
    d.setObjectName(QStringLiteral("frmVlrAdicional"));
    d.rodapeVenda();
    d.layoutCorpo()->addWidget(new QLabel(leg.titulo, d.corpo()));
    auto *form = new QFormLayout;
    d.layoutCorpo()->addLayout(form);
    auto *lbTotal = new QLabel(d.corpo());
    lbTotal->setObjectName(QStringLiteral("lbTotal"));
    QLineEdit *ed = nullptr;
    ed = CampoQuantidade(d, 5, [lbTotal] { lbTotal->clear(); }, [&](const QString &texto) {
        int q = 0;
        if (!LerQuantidade(texto, q)) {
            ed->clear();
            ed->setFocus();
            return;
        }
        lbTotal->setText((ValorUnitario * q).format(mascara));
    });
    if (Qtde > 0)
        ed->setText(QString::number(Qtde));
    auto *lbUnit = new QLabel(ValorUnitario.format(mascara), d.corpo());
    lbUnit->setObjectName(QStringLiteral("lbValorUnitario"));
    form->addRow(leg.quantidade, ed);
    form->addRow(leg.unitario, lbUnit);
    form->addRow(leg.total, lbTotal);
    int q = 0;
    Currency total;
    auto confirmar = [&] {
        if (ValorAdicional::Confirmar(ed->text(), ValorUnitario, q, total))
            d.accept();
        else
            ed->setFocus();
    };
    d.aoConfirmar = confirmar;
    d.botoesConfirmarCancelar(false, confirmar);
    ed->setFocus();
    if (d.execSobreFundo() != QDialog::Accepted)
        return false;
    Qtde = q;
    ValorTotal = total;
    return true;
}
