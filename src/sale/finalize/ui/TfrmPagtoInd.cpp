/*
 * Shows the total, the balance after credit and the share per person for a number of people
 * entered in a field, and returns number and share once confirmed. PagamentoIndividual does the
 * arithmetic: Calcular for the preview, Confirmar for the values returned. Both work from the
 * field's text, so the labels are never read back.
 */
#include "sale/finalize/ui/TfrmPagtoInd.h"

#include "sale/finalize/RegrasTaxaServico.h"
#include "sale/finalize/ui/CampoQuantidade.h"
#include "kit/DialogoVenda.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

std::optional<TfrmPagtoInd::Divisao> TfrmPagtoInd::ExibirForm(const Entrada &e)
{
    const Currency ValorTotal = e.ValorTotal, ValorCredito = e.ValorCredito;
    const int QtdePess = e.QtdePess;
    const QString mascara = QStringLiteral("###,##0.00");
    // Without a credit the balance equals the total, so the two balance rows are hidden below.
    // With a total of 100.00 and a credit of 40.00 they show, and the balance reads 60.00.
    const bool comCredito = ValorCredito > Currency();
    DialogoVenda d(QStringLiteral("Pagamento Individual"));
    d.setObjectName(QStringLiteral("frmPagtoInd"));
    d.rodapeVenda();
    d.layoutCorpo()->addWidget(new QLabel(QStringLiteral("Individualização de pagamento"), d.corpo()));
    auto *form = new QFormLayout;
    d.layoutCorpo()->addLayout(form);
    auto rotulo = [&](const char *nome, const QString &texto = {}) {
        auto *l = new QLabel(texto, d.corpo());
        l->setObjectName(QString::fromLatin1(nome));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    QLabel *lbTotal = rotulo("lbValorTotal", ValorTotal.format(mascara));
    QLabel *lbSaldo = rotulo("lbSaldoDevedor", (ValorTotal - ValorCredito).format(mascara));
    QLabel *lbPorPessoa = rotulo("lbPorPessoa");
    QLabel *lbDevPorPessoa = rotulo("lbDevPorPessoa");
    // Declared before the call because the second callback uses it by reference; it gets its value
    // when CampoQuantidade returns. The first callback empties the per-person figures, the second
    // fills them.
    QLineEdit *ed = nullptr;
    ed = CampoQuantidade(d, 4, [&] { lbPorPessoa->clear(); lbDevPorPessoa->clear(); }, [&](const QString &texto) {
        int q = 0;
        Currency porPessoa, deve;
        if (!PagamentoIndividual::Calcular(texto, ValorTotal, ValorCredito, q, porPessoa, deve)) {
            ed->clear();
            ed->setFocus();
            return;
        }
        // A count of zero leaves the two labels as they are.
        if (q > 0) {
            lbPorPessoa->setText(porPessoa.format(mascara));
            lbDevPorPessoa->setText(deve.format(mascara));
        }
    });
    if (QtdePess > 0)
        ed->setText(QString::number(QtdePess));
    form->addRow(QStringLiteral("Valor Total"), lbTotal);
    form->addRow(QStringLiteral("Saldo Devedor"), lbSaldo);
    form->addRow(QStringLiteral("Qtde. Pessoas"), ed);
    form->addRow(QStringLiteral("Vlr. por Pessoa"), lbPorPessoa);
    form->addRow(QStringLiteral("Dev. por Pessoa"), lbDevPorPessoa);
    form->setRowVisible(lbSaldo, comCredito);
    form->setRowVisible(lbDevPorPessoa, comCredito);
    // confirmar fills these by reference. A refused confirmation keeps the dialog open, so the
    // values returned at the end come from an accepted one.
    int q = 0;
    Currency porPessoa, deve;
    auto confirmar = [&] {
        if (PagamentoIndividual::Confirmar(ed->text(), ValorTotal, ValorCredito, q, porPessoa, deve))
            d.accept();
        else
            ed->setFocus();
    };
    d.aoConfirmar = confirmar;
    d.botoesConfirmarCancelar(false, confirmar);
    ed->setFocus();
    if (d.execSobreFundo() != QDialog::Accepted)
        return std::nullopt;
    return Divisao{.QtdePess = q, .VlrIndividual = porPessoa};
}
