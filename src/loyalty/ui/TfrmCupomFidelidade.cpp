/*
 * Runs a modal dialog in which coupon codes are typed and handed one at a time to the shared
 * CuponsDigitados list, which decides whether each is taken. The dialog keeps no coupons of its
 * own: the grid is redrawn from that list after a change, and the answer is read from the list
 * once the dialog has closed. The local lambdas capture the dialog's variables by reference, which
 * holds because exec() returns before those variables go.
 */
#include "loyalty/ui/TfrmCupomFidelidade.h"

#include "core/ParteAtual.h"
#include "loyalty/CuponsDigitados.h"
#include "kit/DialogoVenda.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace TfrmCupomFidelidade {

bool ExibirForm(int VEN_CONTROLE, const QString &Modo, const QList<int> &NaVenda)
{
    CuponsDigitados &lista = CuponsDigitados::instancia();
    const bool touch = Modo == QLatin1String("TS");
    DialogoVenda d(QStringLiteral("Cupom Promocional"));
    d.setObjectName(QStringLiteral("frmCupomFidelidade"));
    d.layoutCorpo()->addWidget(new QLabel(QStringLiteral("Cupom"), d.corpo()));
    auto *edCupom = new QLineEdit(d.corpo());
    edCupom->setObjectName(QStringLiteral("edtCupom"));
    edCupom->setMaxLength(20);
    // textEdited is raised by typing and not by setText(), so the upper-casing does not call
    // itself. setText() moves the cursor to the end, hence the saved position: a letter put in the
    // middle of a code leaves the cursor there.
    QObject::connect(edCupom, &QLineEdit::textEdited, edCupom, [edCupom](const QString &t) {
        const int pos = edCupom->cursorPosition();
        edCupom->setText(t.toUpper());
        edCupom->setCursorPosition(pos);
    });
    d.layoutCorpo()->addWidget(edCupom);
    auto *grade = new QListWidget(d.corpo());
    grade->setObjectName(QStringLiteral("grdCupons"));
    grade->setFocusPolicy(Qt::NoFocus);
    d.layoutCorpo()->addWidget(grade);

    // Rebuilds the grid in the list's order, so that a row number is also the coupon's index in
    // the list. The last coupon becomes current; with an empty list the row is -1, which is no
    // selection.
    const auto mostrar = [&] {
        grade->clear();
        for (const CupomDigitado &c : lista.cdsCupomFidelidade) {
            auto *item = new QListWidgetItem(c.sCupom + QStringLiteral("  -  ") + c.sPromocao, grade);
            item->setForeground(c.Lancar ? Qt::blue : Qt::red);
        }
        grade->setCurrentRow(grade->count() - 1);
    };
    // A blank text is not sent to the list. The field is emptied whether the code was taken or
    // refused, and gets the focus back for the next one.
    const auto entrar = [&] {
        const QString texto = edCupom->text();
        if (!texto.trimmed().isEmpty() && lista.EntrarCupom(ModuloAtual(), texto, VEN_CONTROLE, NaVenda, touch, false, Modo))
            mostrar();
        edCupom->clear();
        d.activateWindow();
        edCupom->setFocus();
    };
    const auto excluirTodos = [&] {
        lista.ExcluirTodos();
        mostrar();
        edCupom->setFocus();
    };
    if (!touch) {
        // The on-screen keyboard: its keys type into the coupon while it has room.
        QStringList teclas;
        for (const char *k : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P",
                              "A", "S", "D", "F", "G", "H", "J", "K", "L", "⌫", "Z", "X", "C", "V", "B", "N", "M", "Espaço"})
            teclas << QString::fromUtf8(k);
        d.layoutCorpo()->addWidget(d.teclado(teclas, 10, [edCupom](const QString &t) {
            if (t == QStringLiteral("⌫")) {
                // chopped() must not be asked for more characters than the text has, so an empty
                // field chops 0.
                edCupom->setText(edCupom->text().chopped(edCupom->text().isEmpty() ? 0 : 1));
            } else if (edCupom->text().size() < edCupom->maxLength()) {
                edCupom->setText(edCupom->text() + (t == QStringLiteral("Espaço") ? QStringLiteral(" ") : t));
            }
            edCupom->setFocus();
        }));
    }
    const QString sufixo[] = {touch ? QStringLiteral(" [F3]") : QString(), touch ? QStringLiteral(" [F4]") : QString(),
                              touch ? QStringLiteral(" [ESC]") : QString(), touch ? QStringLiteral(" [F5]") : QString()};
    auto *btSel = d.botao(QStringLiteral("Excluir Selecionado") + sufixo[0], [&] {
        lista.ExcluirSelecionado(grade->currentRow());
        mostrar();
        edCupom->setFocus();
    });
    btSel->setObjectName(QStringLiteral("btnExcluirSelecionado"));
    d.botao(QStringLiteral("Excluir Todos") + sufixo[1], excluirTodos)->setObjectName(QStringLiteral("btnExcluirTodos"));
    // The list is emptied before the dialog closes, because the coupons left in it are what the
    // caller sees.
    d.aoCancelar = [&] {
        lista.ExcluirTodos();
        d.reject();
    };
    d.botao(QStringLiteral("Cancelar") + sufixo[2], d.aoCancelar)->setObjectName(QStringLiteral("btnCancelar"));
    // Works in two steps: with a code still in the field the first confirmation launches it and
    // the dialog stays open; with the field blank it closes.
    const auto confirmar = [&] {
        if (edCupom->text().trimmed().isEmpty())
            d.accept();
        else
            entrar();
    };
    d.botao(QStringLiteral("Confirmar") + sufixo[3], confirmar)->setObjectName(QStringLiteral("btnConfirmar"));
    d.aoConfirmar = entrar; // Enter in the coupon
    d.aoTecla = [&](int key, const QString &) {
        switch (key) {
        case Qt::Key_F3: btSel->click(); return true;
        case Qt::Key_F4: excluirTodos(); return true;
        case Qt::Key_F5: confirmar(); return true;
        default: return false;
        }
    };
    mostrar();
    // The sale screens' frame: the whole screen, the title bar with its hh:mm clock (every 30
    // seconds) and the footer with the fiscal menu's button.
    d.telaCheiaVenda(DialogoMendro::MolduraVenda{.tipoVenda = 0, .fechar = false, .corpoInteiro = true, .relogioSegundos = 30});
    edCupom->setFocus();
    d.exec();
    // The result of exec() is not used: one coupon still marked Lancar is enough for true, even if
    // others in the list are not.
    for (const CupomDigitado &c : lista.cdsCupomFidelidade)
        if (c.Lancar)
            return true;
    return false;
}

} // namespace TfrmCupomFidelidade
