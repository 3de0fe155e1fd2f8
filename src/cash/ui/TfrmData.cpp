/*
 * Asks for one date in a full-screen dialog and returns it only when it is valid. Confirmar is the
 * single way to an accepted result, so ExibirForm can convert the text without checking it again.
 * The keys are handled in the dialog itself: F5 confirms, F6 cancels and Esc only steps back.
 */
#include "cash/ui/TfrmData.h"

#include "core/Untfuncoes_date.h"
#include "core/Untfuncoes_dialog.h"
#include "kit/ShellHooks.h"
#include "kit/Barras.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmData::TfrmData(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Selecione a data"));
    auto *layout = new QVBoxLayout(this);
    auto *titulo = new QWidget(this);
    Untfuncoes::CriarBarraTituloSimples(titulo, false, QStringLiteral("Selecione a data"), false);
    layout->addWidget(titulo);
    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Data:"), this));
    dedData = new QLineEdit(this);
    dedData->setObjectName(QStringLiteral("dedData"));
    // The mask takes digits only and supplies the slashes. text() drops the blanks but keeps the
    // separators, so an untouched field reads "//" and not an empty string; ValidarData receives
    // it in that form.
    dedData->setInputMask(QStringLiteral("99/99/9999"));
    linha->addWidget(dedData);
    layout->addLayout(linha);
    auto *botoes = new QHBoxLayout;
    auto *btConfirmar = new QPushButton(QStringLiteral("Confirmar [F5]"), this);
    btConfirmar->setObjectName(QStringLiteral("btConfirmar"));
    auto *btCancelar = new QPushButton(QStringLiteral("Cancelar [F6]"), this);
    btCancelar->setObjectName(QStringLiteral("btCancelar"));
    botoes->addWidget(btConfirmar);
    botoes->addWidget(btCancelar);
    layout->addLayout(botoes);
    auto *rodape = new QWidget(this);
    Untfuncoes::CriarBarraRodape(rodape, true, false);
    layout->addWidget(rodape);
    connect(btConfirmar, &QPushButton::clicked, this, &TfrmData::Confirmar);
    connect(btCancelar, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

// An invalid date keeps the dialog open with the typed text in place and the focus back on it.
void TfrmData::Confirmar()
{
    if (!Untfuncoes::ValidarData(dedData->text(), false)) {
        Untfuncoes::MensagemSistema(QStringLiteral("ATENÇÃO"), QStringLiteral("Data inválida."));
        dedData->setFocus();
        return;
    }
    done(QDialog::Accepted);
}

void TfrmData::keyPressEvent(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_F5: Confirmar(); return;
    case Qt::Key_F6: done(QDialog::Rejected); return;
    // Esc goes to the previous field and is consumed here; passed on to QDialog, it would reject
    // the dialog.
    case Qt::Key_Escape: focusPreviousChild(); return;
    case Qt::Key_F12: Untfuncoes::MenuFiscal(); return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter in the date only moves on; left to the dialog it would also press the default
        // button and confirm a date the operator has not confirmed.
        if (focusWidget() == dedData) {
            focusNextChild();
            return;
        }
        QDialog::keyPressEvent(e);
        return;
    default: QDialog::keyPressEvent(e);
    }
}

bool TfrmData::ExibirForm(QDate &Data)
{
    TfrmData frm;
    frm.setWindowState(Qt::WindowFullScreen);
    if (frm.exec() != QDialog::Accepted)
        return false;
    // The dialog is only hidden after exec(), so its field can still be read. Data is written on
    // this path alone, which keeps the caller's value on a cancel.
    Data = Untfuncoes::TextoParaData(frm.dedData->text());
    return true;
}
