/*
 * Holds two full-screen dialogs that identify the customer: one for the Dotz card number, typed or
 * read from the card, and one for an e-mail address. In both, the keyboard, the on-screen keys and
 * the confirm button share one confirmar closure, which closes the dialog only when the entry
 * passes its check. The e-mail is then looked up in the registry after the dialog has closed, and
 * that step can still fail.
 */
#include "sale/finalize/ui/TfrmTouchDotz.h"

#include "core/Untfuncoes_dialog.h"
#include "sale/finalize/IdentificacaoCliente.h"
#include "sale/finalize/LeituraCartaoDotz.h"
#include "sale/finalize/PagerEmail.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/settings/TMDSettings.h"
#include "kit/DialogoVenda.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

bool TfrmTouchDotz::ExibirForm(int TipoVenda, QString &sNumDotz, int VEN_CONTROLE)
{
    DialogoVenda d(QStringLiteral("Cartão Dotz"));
    d.setObjectName(QStringLiteral("frmTouchDotz"));
    d.telaCheiaVenda({.tipoVenda = TipoVenda, .fechar = true});
    d.layoutCorpo()->addWidget(new QLabel(QStringLiteral("Cartão Dotz"), d.corpo()));
    auto *ed = new QLineEdit(sNumDotz, d.corpo());
    ed->setObjectName(QStringLiteral("edNumero"));
    ed->setMaxLength(16);
    d.layoutCorpo()->addWidget(ed);
    // Receives the number from the validation, apart from the field's text; it goes to the caller
    // only after an acceptance.
    QString numero;
    auto confirmar = [&] {
        if (IdentificacaoCliente::ValidarNumeroDotz(ed->text(), numero))
            d.accept();
        else {
            ed->setFocus();
            ed->selectAll();
        }
    };
    d.aoConfirmar = confirmar;
    d.aoTecla = DialogoVenda::campoDigitos(ed);
    d.tecladoNumerico(ed, confirmar);
    // The magnetic read: the card's number shows in the field, for the operator to confirm; a
    // read made before cancelling still goes back to the sale.
    TMDCore &md = ModuloAtual();
    // The automatic read needs both the store's setting at 1 and the terminal's flag; a missing
    // setting counts as 0 and leaves it off. The button for the read is offered either way.
    const bool magnetico = MDSettings(md).LerConfiguracaoInt(QStringLiteral("CFG_FIDELIDADETIPO"), 0) == 1 && MDIdentity(md).bPDV_DOTZMAGNETICO;
    QString lidoMagnetico;
    auto leitura = [&] {
        QString lido;
        // A failed read leaves the field and any earlier successful read as they were.
        if (LeituraCartaoDotz::Ler(VEN_CONTROLE, lido)) {
            lidoMagnetico = lido;
            ed->setText(lido);
        }
        ed->setFocus();
    };
    d.botao(QStringLiteral("Leitura Magnética do Cartão Dotz"), leitura)->setObjectName(QStringLiteral("btnLeituraMagnetica"));
    d.botoesConfirmarCancelar(true, confirmar);
    ed->setFocus();
    // Queued so that the read starts from the event loop run by d.exec(); a direct call here would
    // run it before the dialog is on the screen.
    if (magnetico) // the terminal's reader is asked at once
        QMetaObject::invokeMethod(&d, leitura, Qt::QueuedConnection);
    if (d.exec() != QDialog::Accepted) {
        // On cancelling, the caller's number is replaced by the last card read, or by an empty
        // text when none succeeded; digits merely typed are dropped.
        sNumDotz = lidoMagnetico;
        return false;
    }
    sNumDotz = numero;
    return true;
}

bool TfrmCadEmailCliente::ExibirForm(int &Cod_Email, QString &Email)
{
    // Cleared first, so each return of false leaves the code at 0, while Email changes only on
    // success.
    Cod_Email = 0;
    DialogoVenda d(QStringLiteral("Cadastro de Email de Cliente"));
    d.setObjectName(QStringLiteral("frmCadEmailCliente"));
    d.telaCheiaVenda({.fechar = true});
    d.layoutCorpo()->addWidget(new QLabel(QStringLiteral("E-mail do cliente"), d.corpo()));
    auto *ed = new QLineEdit(Email, d.corpo());
    ed->setObjectName(QStringLiteral("edEmail"));
    ed->setMaxLength(48);
    d.layoutCorpo()->addWidget(ed);
    auto confirmar = [&] {
        if (IdentificacaoCliente::EmailValido(ed->text()))
            d.accept();
        else
            Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("E-mail inválido."));
    };
    d.aoConfirmar = confirmar;
    // The on-screen keyboard: capital letters, digits, the point, the at sign and the underscore.
    QStringList teclas;
    // The texts are decoded as UTF-8 because Ç takes two bytes there; read as Latin-1 it would
    // become two characters, and the search for its key below would find nothing.
    for (const char *t : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P",
                          "A", "S", "D", "F", "G", "H", "J", "K", "L", "Ç", "Z", "X", "C", "V", "B", "N", "M", ".", "@", "_",
                          "\b", "Enter"})
        teclas << QString::fromUtf8(t);
    auto *teclado = d.teclado(teclas, 10, [&](const QString &k) {
        // Keys that teclaDeEdicao does not handle are typed at the cursor; insert replaces a
        // selection and keeps to the 48 characters.
        if (!DialogoVenda::teclaDeEdicao(ed, k, confirmar))
            ed->insert(k);
        ed->setFocus();
    });
    // The key keeps its place in the layout but cannot be pressed.
    if (auto *cedilha = teclado->findChild<QPushButton *>(QStringLiteral("tecla_Ç")))
        cedilha->setEnabled(false);
    d.botao(QStringLiteral("Confirmar [ENTER]"), confirmar)->setObjectName(QStringLiteral("btnConfirmar"));
    d.botao(QStringLiteral("Cancelar [ESC]"), [&] { d.reject(); })->setObjectName(QStringLiteral("btnCancelar"));
    ed->setFocus();
    if (d.exec() != QDialog::Accepted)
        return false;
    const QString email = ed->text().trimmed();
    // A code of zero or less is a failure, so a valid address alone does not make the call
    // succeed.
    const int codigo = RegistroEmail::ConsultarEmailCliente(email);
    if (codigo <= 0)
        return false; // the registry's error was shown by the database layer
    Email = email;
    Cod_Email = codigo;
    return true;
}
