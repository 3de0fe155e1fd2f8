/*
 * Finds the customer of a delivery order by phone, on the touch screen or the keyboard, and asks
 * for a bare name when needed. The phone dialogs send the typed text to ConsultaFone and act on
 * its result, while consultarCliente opens the customer search as a second way in. In the touch
 * dialog Incluir splits the flow: set, a customer found goes straight to the order screen and the
 * dialog stays open; clear, his code goes back to the caller. Output codes are zeroed on entry, so
 * a closed dialog reports no customer.
 */
#include "sale/delivery/ui/TfrmConsCliFone.h"

#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "printing/Untfuncoes_gaveta.h"
#include "sale/delivery/ConsultaFone.h"
#include "sale/delivery/ui/TfrmTouchVdDelivery.h"
#include "sale/model/TelasCliente.h"
#include "sale/model/TiposVenda.h"
#include "kit/DialogoVenda.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Builds the phone prompt shared by both dialogs. The field is a child of the dialog's body, so
// the pointer returned is good only while d exists.
QLineEdit *campoFone(DialogoVenda &d, const char *nome, int maximo)
{
    d.layoutCorpo()->addWidget(new QLabel(QStringLiteral("Digite o telefone do cliente:"), d.corpo()));
    auto *ed = new QLineEdit(d.corpo());
    ed->setObjectName(QString::fromLatin1(nome));
    ed->setMaxLength(maximo);
    QFont f = ed->font();
    f.setPointSize(18);
    ed->setFont(f);
    d.layoutCorpo()->addWidget(ed);
    return ed;
}

// The customer search of the mode; true with a chosen customer.
bool consultarCliente(QChar Tipo, QChar Padrao, bool Touch, int &CLI_CODIGO)
{
    TelasCliente::Consulta c;
    c.TipoVenda = tvDelivery;
    c.Tipo = Tipo;
    c.Padrao = Padrao;
    c.Touch = Touch;
    QString fone, documento;
    CLI_CODIGO = 0;
    // The order of the tests matters: the search is called only when one is registered, and a
    // search that reports success still needs a code above zero. The phone and document it fills
    // in are dropped.
    return TelasCliente::instancia().ConsultarCliente.preenchido()
           && TelasCliente::instancia().ConsultarCliente(c, CLI_CODIGO, fone, documento) && CLI_CODIGO > 0;
}

} // namespace

bool TfrmTouchConsCliFone::ExibirForm(int &CLI_CODIGO, bool Incluir, bool &VoltMenu)
{
    CLI_CODIGO = 0;
    VoltMenu = false;
    DialogoVenda d(QStringLiteral("Consulta de Cliente por Telefone"));
    d.setObjectName(QStringLiteral("frmTouchConsCliFone"));
    d.telaCheiaVenda({.tipoVenda = tvDelivery, .relogioSegundos = 30});
    QLineEdit *edFone = campoFone(d, "edFone", 14);

    // Opens a new order (number 0) for the customer. With comRetorno the order screen can set
    // volta, which closes this dialog as rejected and raises VoltMenu; otherwise the field is
    // emptied for the next call.
    auto abrirPedido = [&](int codigo, bool comRetorno) {
        bool volta = false;
        if (comRetorno)
            (void)TfrmTouchVdDelivery::ExibirForm(MDIdentity->dCAI_DATA, 0, codigo, QLatin1Char('N'), volta); // a refusal was told
        else
            (void)TfrmTouchVdDelivery::ExibirForm(MDIdentity->dCAI_DATA, 0, codigo, QLatin1Char('N'));
        if (volta) {
            VoltMenu = true;
            d.done(QDialog::Rejected);
            return;
        }
        edFone->clear();
        edFone->setFocus();
    };
    auto confirmar = [&] {
        const ConsultaFone::Resposta r = ConsultaFone::Touch(edFone->text(), Incluir);
        switch (r.resultado) {
        case ConsultaFone::Resultado::Vazio:
            edFone->setFocus();
            return;
        case ConsultaFone::Resultado::NaoEncontrado:
            edFone->clear();
            edFone->setFocus();
            return;
        // Outside the area the dialog closes as rejected, so the caller sees the same result as a
        // cancel: false and code 0.
        case ConsultaFone::Resultado::ForaArea:
            edFone->clear();
            d.done(QDialog::Rejected);
            return;
        case ConsultaFone::Resultado::Encontrado:
            edFone->clear();
            // In order-taking mode CLI_CODIGO is never filled, so ExibirForm ends with false
            // however many orders were opened; VoltMenu is what the caller can read.
            if (Incluir) {
                abrirPedido(r.CLI_CODIGO, true);
                return;
            }
            CLI_CODIGO = r.CLI_CODIGO;
            d.done(QDialog::Accepted);
            return;
        }
    };
    auto *teclado = d.teclado({"7", "8", "9", "4", "5", "6", "1", "2", "3", ",", "0", "\b", "Limpar", "Enter"}, 3, [&](const QString &k) {
        // Insertion stops at 14 characters, the field's own limit, and the caret returns to the
        // end so that the next key is appended.
        if (!DialogoVenda::teclaDeEdicao(edFone, k, confirmar) && edFone->text().size() < 14)
            edFone->insert(k);
        edFone->setFocus();
        edFone->setCursorPosition(edFone->text().size());
    });
    Q_UNUSED(teclado);
    d.botao(QStringLiteral("Consultar clientes"), [&] {
         int codigo = 0;
         if (!consultarCliente(u'S', u'N', true, codigo)) {
             edFone->setFocus();
             return;
         }
         edFone->clear();
         if (Incluir) {
             abrirPedido(codigo, false); // chosen by name: no trade-area check on this path
             return;
         }
         CLI_CODIGO = codigo;
         d.done(QDialog::Accepted);
     })->setObjectName(QStringLiteral("btnConsultarClientes"));
    d.botao(QStringLiteral("Fechar"), [&] { d.done(QDialog::Rejected); })->setObjectName(QStringLiteral("btnFechar"));
    d.botao(QStringLiteral("Confirmar"), confirmar)->setObjectName(QStringLiteral("btnConfirmar"));
    d.aoConfirmar = confirmar;
    // The modifiers are compared as a whole, so Alt+G opens the drawer but Ctrl+Alt+G does not.
    d.aoTeclaModificada = [](int key, Qt::KeyboardModifiers m) {
        if (key != Qt::Key_G || m != Qt::AltModifier)
            return false;
        Untfuncoes::AbrirGaveta(QStringLiteral("TS"), false);
        return true;
    };
    const auto soDigitos = DialogoVenda::campoDigitos(edFone);
    d.aoTecla = [&](int key, const QString &texto) {
        // A customer picked here goes through confirmar by way of his phone, so he meets the same
        // checks as a typed number, unlike one picked with the "Consultar clientes" button. F2 is
        // consumed even when the search is cancelled.
        if (key == Qt::Key_F2 && edFone->hasFocus()) {
            int codigo = 0;
            if (consultarCliente(u'N', u'C', true, codigo)) {
                edFone->setText(ConsultaFone::FoneCliente(codigo));
                confirmar();
            }
            return true;
        }
        return soDigitos(key, texto); // only digits reach the field
    };
    edFone->setFocus();
    return d.execSobreFundo() == QDialog::Accepted && CLI_CODIGO > 0;
}

bool TfrmConsCliFone::ExibirForm(int &CLI_CODIGO)
{
    CLI_CODIGO = 0;
    DialogoVenda d(QStringLiteral("Consulta de Cliente por Telefone"));
    d.setObjectName(QStringLiteral("frmConsCliFone"));
    QLineEdit *edtFone = campoFone(d, "edtFone", 20);
    edtFone->setPlaceholderText(QStringLiteral("Telefone do Cliente"));
    auto consultar = [&] {
        // Results other than Encontrado leave the typed text in place and put the focus back for a
        // correction.
        const ConsultaFone::Resposta r = ConsultaFone::Teclado(edtFone->text());
        if (r.resultado == ConsultaFone::Resultado::Encontrado) {
            CLI_CODIGO = r.CLI_CODIGO;
            d.done(QDialog::Accepted);
            return;
        }
        edtFone->setFocus();
    };
    d.botao(QStringLiteral("Consultar [F2]"), consultar)->setObjectName(QStringLiteral("btConsultar"));
    d.botao(QStringLiteral("Fechar [ESC]"), [&] { d.done(QDialog::Rejected); })->setObjectName(QStringLiteral("btFechar"));
    d.aoConfirmar = consultar;
    // F2 depends on the focus. In the phone field it opens the customer search, and a chosen
    // customer's phone is filled in and looked up at once. With the focus elsewhere it looks up
    // the text already typed, as the button does.
    d.aoTecla = [&](int key, const QString &) {
        if (key != Qt::Key_F2)
            return false;
        int codigo = 0;
        if (edtFone->hasFocus() && consultarCliente(u'N', u'C', false, codigo)) {
            edtFone->setText(ConsultaFone::FoneCliente(codigo));
            consultar();
            return true;
        }
        if (!edtFone->hasFocus())
            consultar();
        edtFone->setFocus();
        return true;
    };
    edtFone->setFocus();
    return d.execSobreFundo() == QDialog::Accepted && CLI_CODIGO > 0;
}

bool TfrmNomeCli::ExibirForm(QString &Nome)
{
    DialogoVenda d(QStringLiteral("Nome do Cliente"));
    d.setObjectName(QStringLiteral("frmNomeCli"));
    d.rodapeVenda();
    d.layoutCorpo()->addWidget(new QLabel(QStringLiteral("Digite o nome do cliente:"), d.corpo()));
    d.layoutCorpo()->addWidget(new QLabel(QStringLiteral("Nome"), d.corpo()));
    auto *edtNome = new QLineEdit(d.corpo());
    edtNome->setObjectName(QStringLiteral("edtNome"));
    edtNome->setMaxLength(40);
    d.layoutCorpo()->addWidget(edtNome);
    auto confirmar = [&] {
        // A name made of blanks alone is refused, but an accepted name is handed over as typed,
        // outer blanks included. Nome is not touched on a cancel.
        if (edtNome->text().trimmed().isEmpty()) {
            Untfuncoes::Mensagem(QStringLiteral("AVISO"), QStringLiteral("Informe o nome do cliente."));
            edtNome->setFocus();
            return;
        }
        Nome = edtNome->text();
        d.done(QDialog::Accepted);
    };
    d.botao(QStringLiteral("Confirmar [ENTER]"), confirmar)->setObjectName(QStringLiteral("btConfirmar"));
    d.botao(QStringLiteral("Cancelar [ESC]"), [&] { d.done(QDialog::Rejected); })->setObjectName(QStringLiteral("btCancelar"));
    d.aoConfirmar = confirmar;
    edtNome->setFocus();
    return d.execSobreFundo() == QDialog::Accepted;
}
