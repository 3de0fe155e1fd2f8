/*
 * Asks for a pager number and lets RegrasPager decide whether it may be used. Enter and the
 * confirm button both go through confirmar, which stores the number and accepts; Escape and the
 * cancel button go through reject, which may refuse to close. The static ExibirForm then reads the
 * number and the field from the dialog object, which is still alive on its stack.
 */
#include "sale/finalize/ui/TfrmSelecionarPager.h"

#include "sale/finalize/PagerEmail.h"
#include "kit/AtalhoMenuFiscal.h"
#include "kit/DialogoMendro.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// The rules object is a member, so it is built before the constructor's body, which already asks
// it whether the pager is mandatory.
class TelaSelecionarPager : public DialogoMendro
{
public:
    TelaSelecionarPager() : DialogoMendro(QStringLiteral("Informação Adicional da Venda Balcão"))
    {
        setObjectName(QStringLiteral("frmSelecionarPager"));
        auto *titulo = new QLabel(QStringLiteral("Selecione o Pager:"), corpo());
        QFont f = titulo->font();
        f.setPointSize(14);
        f.setBold(true);
        titulo->setFont(f);
        layoutCorpo()->addWidget(titulo);
        auto *linha = new QHBoxLayout;
        linha->addWidget(new QLabel(QStringLiteral("Número Pager"), corpo()));
        edPager = new QLineEdit(corpo());
        edPager->setObjectName(QStringLiteral("edPager"));
        // Pagers are numbered up to 9999.
        edPager->setMaxLength(4);
        edPager->setAlignment(Qt::AlignRight);
        // The pattern also matches the empty text, so a blank field reaches the rules instead of
        // being stopped here.
        edPager->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edPager));
        linha->addWidget(edPager, 1);
        layoutCorpo()->addLayout(linha);

        auto *botoes = new QHBoxLayout;
        btConfirmar = new QPushButton(QStringLiteral("&Confirmar [ENTER]"), corpo());
        btConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
        btCancelar = new QPushButton(QStringLiteral("&Cancelar [ESC]"), corpo());
        btCancelar->setObjectName(QStringLiteral("btnCancelar"));
        botoes->addStretch(1);
        for (QPushButton *b : {btConfirmar, btCancelar}) {
            // Without auto-default, a focused button does not take Enter for itself; otherwise
            // Enter on the cancel button would cancel instead of reaching confirmar through
            // keyPressEvent.
            b->setAutoDefault(false);
            b->setMinimumSize(170, 40);
            botoes->addWidget(b);
        }
        // A mandatory pager cannot be skipped: no cancel, the confirmation alone in the middle.
        if (regras.obrigatorio()) {
            btCancelar->hide();
            btCancelar->setEnabled(false);
            botoes->addStretch(1);
        }
        DialogoMendro::estiloBotaoPrincipal(btConfirmar);
        layoutCorpo()->addLayout(botoes);
        connect(btConfirmar, &QPushButton::clicked, this, [this] { confirmar(); });
        connect(btCancelar, &QPushButton::clicked, this, [this] { reject(); });
        // F12 and a click on the status line open the fiscal menu.
        Untfuncoes::LigarMenuFiscalComStatus(this);
        edPager->setFocus();
    }

    // Filled by confirmar through the rules and meaningful only after an acceptance; ExibirForm
    // copies it to the caller.
    int numero = 0;
    QLineEdit *edPager;

    // Overridden so that the cancel button and the base dialog's own calls to reject meet the same
    // check; when it fails, the dialog stays open with the focus back in the field.
    void reject() override
    {
        // Any way out of a mandatory pager needs a free pager in the field (the check told why not).
        if (!regras.PodeFechar(edPager->text())) {
            edPager->setFocus();
            return;
        }
        DialogoMendro::reject();
    }

protected:
    void keyPressEvent(QKeyEvent *k) override
    {
        // Keys held with Shift, Ctrl or Alt are dropped here, so Shift+Enter does not confirm. The
        // keypad modifier is not in the mask, so the keypad's Enter still works.
        if (k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
            return;
        switch (k->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            confirmar();
            return;
        case Qt::Key_Escape:
            // For a mandatory pager the button is hidden, so Escape is swallowed without reaching
            // reject.
            if (btCancelar->isVisible())
                btCancelar->click();
            return;
        default:
            DialogoMendro::keyPressEvent(k);
        }
    }

private:
    // A refused number keeps the dialog open with the text selected, so the next digit typed
    // replaces it.
    void confirmar()
    {
        if (regras.Confirmar(edPager->text(), numero)) {
            accept();
            return;
        }
        edPager->setFocus();
        edPager->selectAll();
    }

    const RegrasPager regras;
    QPushButton *btConfirmar, *btCancelar;
};

} // namespace

bool TfrmSelecionarPager::ExibirForm(int &CodigoPager)
{
    TelaSelecionarPager d;
    // An acceptance with a blank field means no pager was given: the caller gets false and
    // CodigoPager keeps its value.
    if (d.execSobreFundo() != QDialog::Accepted || d.edPager->text().trimmed().isEmpty())
        return false;
    CodigoPager = d.numero;
    return true;
}
