/*
 * Asks for an item quantity or a guest count, by keyboard or by touch. The four dialogs follow one
 * pattern: one right-aligned field, keys filtered as they arrive, and a confirmation that passes
 * the text to RegrasEntrada, which decides whether it is valid and yields the value. That value
 * waits in a local and is copied to the caller's variable after the dialog was accepted, so
 * cancelling changes nothing. The touch quantity dialog first asks for authorisation of a manual
 * weight.
 */
#include "sale/counter/ui/TfrmQuantidade.h"

#include "core/Untfuncoes_number.h"
#include "sale/counter/RegrasEntrada.h"
#include "sale/counter/TmdBalcao.h"
#include "sale/model/Untfuncoes_venda.h"
#include "kit/DialogoVenda.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

QLineEdit *campo(DialogoVenda &d, const QString &legenda, int maximo)
{
    d.layoutCorpo()->addWidget(new QLabel(legenda, d.corpo()));
    auto *e = new QLineEdit(d.corpo());
    e->setObjectName(QStringLiteral("edQtde"));
    e->setMaxLength(maximo);
    e->setAlignment(Qt::AlignRight);
    d.layoutCorpo()->addWidget(e);
    return e;
}

// Guest count fields: printable keys other than digits are swallowed.
bool somenteDigitos(int, const QString &t)
{
    // Control characters such as Backspace are not printable and pass on to the field; "a" is
    // swallowed, "5" passes.
    return t.size() == 1 && t.at(0).isPrint() && !t.at(0).isDigit();
}

// Counts the places after the point in the quantity mask: "0.000" has 5 characters with the point
// at index 1, so 5 - 1 - 1 = 3. A mask without a point gives 0, meaning whole quantities.
int casasDecimais()
{
    const QString mascara = Untfuncoes::MascaraQTDE();
    const int ponto = mascara.indexOf(QLatin1Char('.'));
    return ponto < 0 ? 0 : int(mascara.size() - ponto - 1);
}

} // namespace

MENDRO_REGISTRO_GANCHOS(TfrmTouchQTDE::Ganchos)

bool TfrmTouchQTDE::AutorizarPesoManual(int TipoVenda)
{
    // Indexed by TipoVenda - 1: type 1 gives "BALCÃO", type 4 "CARTÃO".
    static const char *const telas[] = {"BALCÃO", "DELIVERY", "MESA", "CARTÃO", "MANUAL"};
    // Outside 1 to 5 there is no screen name to ask with: the answer is yes, and the array is not
    // indexed.
    if (TipoVenda < 1 || TipoVenda > 5)
        return true;
    // The product being launched, held by the module of the screen's sale mode.
    int produto = 0;
    // The product stays 0 when the counter module, or the hook for the other modes, is not there.
    if (TipoVenda == 1)
        produto = mdBalcao ? mdBalcao->iPRO_CODIGO : 0;
    else if (const Ganchos &g = Ganchos::instancia(); g.ProdutoAtual)
        produto = g.ProdutoAtual(TipoVenda);
    return Untfuncoes::VerificaAutorizacaoPesoManualBalanca(QString::fromUtf8(telas[TipoVenda - 1]), true, produto);
}

bool TfrmQuantidade::ExibirForm(Currency &Quantidade)
{
    DialogoVenda d(QStringLiteral("Quantidade de item"));
    d.setObjectName(QStringLiteral("frmQuantidade"));
    d.rodapeVenda();
    QLineEdit *ed = campo(d, QStringLiteral("Quantidade"), 7);
    const int casas = casasDecimais();
    // Zero or less opens an empty field.
    if (Quantidade > Currency())
        ed->setText(Quantidade.format(Untfuncoes::MascaraQTDE()));
    Currency valor;
    auto confirmar = [&] {
        if (RegrasEntrada::ConfirmarQuantidade(ed->text(), valor))
            d.accept();
        else
            ed->setFocus();
    };
    d.aoConfirmar = confirmar;
    d.aoTecla = [&](int, const QString &t) {
        if (t.size() != 1 || !ed->hasFocus())
            return false;
        const QChar c = RegrasEntrada::FiltrarTeclaQuantidade(ed->text(), t.at(0), casas > 0);
        // A refused printable key is swallowed; a refused control key is left to the dialog.
        if (c.isNull())
            return t.at(0).isPrint(); // refused
        if (c == QLatin1Char('\b'))
            return false;
        // The field is edited here, so the key is swallowed whether or not it was inserted;
        // otherwise an accepted digit would be typed twice.
        if (RegrasEntrada::AceitaTeclaQuantidade(ed->text(), ed->cursorPosition(), c, casas))
            ed->insert(QString(c));
        return true;
    };
    d.botao(QStringLiteral("&Confirmar [ENTER]"), confirmar);
    d.botao(QStringLiteral("Cancela&r [ESC]"), [&] { d.reject(); });
    ed->setFocus();
    if (d.execSobreFundo() != QDialog::Accepted)
        return false;
    Quantidade = valor;
    return true;
}

bool TfrmTouchQTDE::ExibirForm(int TipoVenda, Currency &Quantidade, const QString &sPRODUTO, const QString &sUN,
                               bool bBotaoQtde)
{
    // Asked before anything is built: a refusal returns false, as a cancel does, with Quantidade
    // untouched.
    if (!AutorizarPesoManual(TipoVenda))
        return false;
    DialogoVenda d(QStringLiteral("Digite a quantidade:"));
    d.setObjectName(QStringLiteral("frmTouchQTDE"));
    // The sale screens' frame: the whole screen, a title bar naming no sale type with its clock
    // refreshed every 30 seconds, the footer with the fiscal menu's button.
    d.telaCheiaVenda({.tipoVenda = 0, .relogioSegundos = 30});
    // bBotaoQtde excludes fractions: the product line is left out, the keypad's comma is disabled
    // and both key rules are told so.
    const bool fracao = !bBotaoQtde;
    if (fracao) {
        auto *p = new QLabel(QStringLiteral("Produto: ") + sPRODUTO + QStringLiteral("   Un.: ") + sUN.left(14), d.corpo());
        p->setObjectName(QStringLiteral("pnlProduto"));
        d.layoutCorpo()->addWidget(p);
    }
    QLineEdit *ed = campo(d, QStringLiteral("Quantidade"), 5);
    ed->setObjectName(QStringLiteral("edtNumero"));
    // Receives the value on acceptance, just before the dialog closes, and is what the caller
    // gets.
    Currency anterior;
    auto confirmar = [&] {
        Currency v;
        if (RegrasEntrada::ConfirmarQuantidadeTouch(ed->text(), anterior, v)) {
            anterior = v;
            d.accept();
        }
    };
    QStringList teclas{"7", "8", "9", "4", "5", "6", "1", "2", "3", "0", ",", "Limpar", "\b"};
    QWidget *pad = d.teclado(teclas, 3, [&](const QString &t) {
        // The rule works on plain text and cannot see the selection, so it is told when the whole
        // text is selected.
        const bool tudo = ed->hasSelectedText() && ed->selectedText() == ed->text();
        ed->setText(RegrasEntrada::TeclaQuantidadeTouch(ed->text(), t, fracao, tudo));
    });
    if (!fracao)
        if (QWidget *v = pad->findChild<QWidget *>(QStringLiteral("tecla_,")))
            v->setEnabled(false);
    d.aoConfirmar = confirmar;
    d.aoTecla = [&](int, const QString &t) {
        if (t.size() != 1 || !ed->hasFocus())
            return false;
        const QChar c = RegrasEntrada::FiltrarTeclaQuantidade(ed->text(), t.at(0), fracao);
        if (c.isNull())
            return true;
        // The comma is put in from the filter's result; other accepted keys go on to the field,
        // which handles them itself.
        if (c == QLatin1Char(','))
            ed->insert(QStringLiteral(","));
        else
            return false;
        return true;
    };
    d.botao(QStringLiteral("Confirmar"), confirmar);
    d.botao(QStringLiteral("Cancelar"), [&] { d.reject(); });
    ed->setFocus();
    if (d.execSobreFundo() != QDialog::Accepted)
        return false;
    Quantidade = anterior;
    return true;
}

bool TfrmQtdCliente::ExibirForm(int &QtdCliente)
{
    DialogoVenda d(QStringLiteral("Quantidade de clientes"));
    d.setObjectName(QStringLiteral("frmQtdCliente"));
    d.rodapeVenda();
    QLineEdit *ed = campo(d, QStringLiteral("Quantidade"), 4);
    DialogoVenda::aceitarSoDigitos(ed); // a paste with letters is refused as the keys are
    if (QtdCliente > 0)
        ed->setText(QString::number(QtdCliente));
    int valor = 0;
    auto confirmar = [&] {
        if (RegrasEntrada::ConfirmarQtdCliente(ed->text(), valor))
            d.accept();
        else
            ed->setFocus();
    };
    d.aoConfirmar = confirmar;
    d.aoTecla = somenteDigitos;
    d.botao(QStringLiteral("&Confirmar [ENTER]"), confirmar);
    d.botao(QStringLiteral("Cancela&r [ESC] "), [&] { d.reject(); });
    ed->setFocus();
    if (d.execSobreFundo() != QDialog::Accepted)
        return false;
    QtdCliente = valor;
    return true;
}

bool TfrmTouchQtdCliente::ExibirForm(int TipoVenda, int &QtdCliente)
{
    DialogoVenda d(QStringLiteral("Quantidade de clientes"));
    d.setObjectName(QStringLiteral("frmTouchQtdCliente"));
    // The title bar names the sale type (counter to manual note); another type has none, only
    // the footer.
    if (TipoVenda >= 1 && TipoVenda <= 5)
        d.telaCheiaVenda({.tipoVenda = TipoVenda, .relogioSegundos = 30});
    else
        d.rodapeVenda();
    QLineEdit *ed = campo(d, QStringLiteral("Quantidade"), 5);
    DialogoVenda::aceitarSoDigitos(ed); // a paste with letters is refused as the keys are
    if (QtdCliente > 0)
        ed->setText(QString::number(QtdCliente));
    // Declared outside the key handler so that its value carries over from one tap to the next.
    bool primeira = true;
    int valor = 0;
    // A refused text is wiped so that the operator starts again; the keyboard dialog leaves it in
    // place.
    auto confirmar = [&] {
        if (RegrasEntrada::ConfirmarQtdClienteTouch(ed->text(), valor))
            d.accept();
        else if (!ed->text().isEmpty())
            ed->clear();
    };
    QWidget *pad = d.teclado({"7", "8", "9", "4", "5", "6", "1", "2", "3", "0", ",", "Limpar", "\b", "Enter"}, 3,
                             [&](const QString &t) {
                                 if (t == QLatin1String("Enter"))
                                     confirmar();
                                 else
                                     ed->setText(RegrasEntrada::TeclaQtdClienteTouch(ed->text(), t, primeira));
                             });
    // A guest count is whole, so the comma is shown but disabled.
    if (QWidget *v = pad->findChild<QWidget *>(QStringLiteral("tecla_,")))
        v->setEnabled(false);
    // Enter on an empty field is ignored here; the keypad's "Enter" and the button call confirmar
    // directly.
    d.aoConfirmar = [&] {
        if (!ed->text().isEmpty())
            confirmar();
    };
    d.aoTecla = somenteDigitos;
    d.botao(QStringLiteral("Confirmar"), confirmar);
    d.botao(QStringLiteral("Cancelar"), [&] { d.reject(); });
    ed->setFocus();
    if (d.execSobreFundo() != QDialog::Accepted)
        return false;
    QtdCliente = valor;
    return true;
}
