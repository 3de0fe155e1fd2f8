/*
 * Splits a bill between a number of people typed on a keypad or keyboard, and returns that number
 * with each one's share. The quantity field drives everything: each change of its text runs the
 * calculation, which refreshes the labels and the two locals, pessoas and parte, that are copied
 * out at the end. Confirming therefore calculates nothing itself; it just marks the values already
 * held as accepted. Keypad, confirm button and proposed count all act through that same field.
 */
#include "sale/table/ui/TfrmTouchPagtoInd.h"

#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "sale/finalize/RegrasTaxaServico.h"
#include "kit/DialogoVenda.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

bool TfrmTouchPagtoInd::ExibirForm(Currency ValorTotal, Currency ValorCredito, int &QtdePess, Currency &VlrIndividual)
{
    const QString mascara = QStringLiteral("###,##0.00");
    // A credit above zero brings in the two balance rows: with a total of 100 and a credit of 30,
    // the balance row reads 70. Without a credit the rows are still built but stay hidden.
    const bool comCredito = ValorCredito > Currency();
    DialogoVenda d(QStringLiteral("Pagamento Individual"));
    d.setObjectName(QStringLiteral("frmTouchPagtoInd"));
    // The whole screen: the title bar with its close button and its clock every 30 seconds, the
    // footer with the fiscal menu's button, the totalling in the middle.
    d.telaCheiaVenda(DialogoMendro::MolduraVenda{.fechar = true, .relogioSegundos = 30});
    d.layoutCorpo()->addWidget(new QLabel(QStringLiteral("Individualização de pagamento"), d.corpo()));
    // The totalling panel: the amount, the count it is split by and each one's share.
    auto *pnlTotalizacao = new QGroupBox(QStringLiteral("Totalização"), d.corpo());
    pnlTotalizacao->setObjectName(QStringLiteral("pnlTotalizacao"));
    auto *form = new QFormLayout(pnlTotalizacao);
    d.layoutCorpo()->addWidget(pnlTotalizacao);
    auto rotulo = [&](const char *nome, const QString &texto = {}) {
        auto *l = new QLabel(texto, d.corpo());
        l->setObjectName(QString::fromLatin1(nome));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    QLabel *lbVlrTotal = rotulo("lbVlrTotal", ValorTotal.format(mascara));
    QLabel *edCalcQtde = rotulo("edCalcQtde");
    QLabel *lbVlrIndividual = rotulo("lbVlrIndividual", Currency().format(mascara));
    QLabel *lblSaldoDevedor = rotulo("lblSaldoDevedor", (ValorTotal - ValorCredito).format(mascara));
    QLabel *lblDevIndividual = rotulo("lblDevIndividual");
    form->addRow(QStringLiteral("Valor Total"), lbVlrTotal);
    form->addRow(QStringLiteral("Qtde. ÷"), edCalcQtde);
    form->addRow(QStringLiteral("= Vlr. por Pessoa"), lbVlrIndividual);
    form->addRow(QStringLiteral("Saldo Devedor"), lblSaldoDevedor);
    form->addRow(QStringLiteral("Dev. por Pessoa"), lblDevIndividual);
    form->setRowVisible(lblSaldoDevedor, comCredito);
    form->setRowVisible(lblDevIndividual, comCredito);
    auto *edQtde = new QLineEdit(d.corpo());
    edQtde->setObjectName(QStringLiteral("edQtde"));
    edQtde->setMaxLength(14);
    form->addRow(QStringLiteral("Quantidade"), edQtde);

    int pessoas = 0;
    Currency parte;
    // Every change of the count works the share out again; what is no count is refused.
    auto calcular = [&](const QString &texto) {
        // The panel shows the first four characters while the calculation takes the whole text, so
        // 12345 appears here as 1234.
        edCalcQtde->setText(texto.left(4));
        // Empty text gets its own branch, with no message, because it is also the state in which
        // the refusal below leaves the field.
        if (texto.isEmpty()) {
            pessoas = 0;
            parte = Currency();
            lbVlrIndividual->setText(Currency().format(mascara));
            lblDevIndividual->clear();
            return;
        }
        Currency devido;
        if (!PagamentoIndividual::Calcular(texto, ValorTotal, ValorCredito, pessoas, parte, devido)) {
            pessoas = 0;
            parte = Currency();
            // clear() emits textChanged at once, so this lambda runs again inside itself with
            // empty text and resets the share labels. That is why this branch does not touch them.
            edQtde->clear();
            edQtde->setFocus();
            return;
        }
        lbVlrIndividual->setText(parte.format(mascara));
        lblDevIndividual->setText(devido.format(mascara));
    };
    QObject::connect(edQtde, &QLineEdit::textChanged, edQtde, calcular);
    bool confirmado = false;
    auto confirmar = [&] {
        // Testing for empty text is enough: a text the calculation refused has already been
        // cleared, so whatever stands in the field has pessoas and parte worked out from it.
        if (edQtde->text().isEmpty()) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Preencha o campo quantidade"));
            edQtde->setFocus();
            return;
        }
        confirmado = true;
        d.accept();
    };
    QWidget *teclado = d.teclado({"7", "8", "9", "4", "5", "6", "1", "2", "3", ",", "0", "\b", "Limpar", "Enter"}, 3,
                                 [&](const QString &k) {
        edQtde->setFocus();
        if (k == QLatin1String(","))
            return; // no decimal people
        if (!DialogoVenda::teclaDeEdicao(edQtde, k, confirmar)) {
            // A selection lets a key through even at the full 14 characters, because insert()
            // replaces the selected text.
            if (edQtde->text().size() < 14 || edQtde->hasSelectedText())
                edQtde->insert(k);
            edQtde->end(false);
        }
    });
    // People are counted whole: the decimal key stays off.
    if (auto *decimal = teclado->findChild<QPushButton *>(QStringLiteral("tecla_,")))
        decimal->setEnabled(false);
    d.layoutCorpo()->addWidget(teclado);
    d.aoConfirmar = confirmar;
    d.botoesConfirmarCancelar(true, confirmar);
    // This has to come after the connect above: setText then triggers the calculation, so a
    // proposed count opens with its share worked out and can be confirmed untouched.
    if (QtdePess > 0)
        edQtde->setText(QString::number(QtdePess));
    edQtde->setFocus();
    d.execSobreFundo();
    // The flag set by confirmar decides, not the dialog's result. Any other way out zeroes both
    // arguments, including a count that came in as a proposal.
    if (!confirmado) {
        QtdePess = 0;
        VlrIndividual = Currency();
        return false;
    }
    QtdePess = pessoas;
    VlrIndividual = parte;
    return true;
}
