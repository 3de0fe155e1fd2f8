/*
 * Shows the service charge in two stacked panels, one asking whether it is accepted and one for
 * typing another value. Alteracao picks the panel that opens first and what giving up means.
 * RegrasTaxaServico works out the charge and judges refusals and new values; the buttons and keys
 * only fill two locals, resultado and aceito. The caller's charge is written once, after the
 * dialog has closed.
 */
#include "sale/finalize/ui/TfrmTaxaServMesa.h"

#include "sale/finalize/RegrasTaxaServico.h"
#include "kit/DialogoVenda.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// A third decimal digit typed after the comma is refused; the rest is the field's.
QString digitarValor(const QString &texto, QChar c, int cursor)
{
    // Works out the text after one key, giving back the same text when the key is refused. With
    // "12,50" and the cursor at the end, 5 - 2 - 1 = 2 decimals are present, so another digit is
    // refused; with "12,5" there is 1 and it goes in. Digits before the comma are not held by this
    // test.
    const int virgula = int(texto.indexOf(QLatin1Char(',')));
    if (c.isDigit() && virgula >= 0 && cursor > virgula && texto.size() - virgula - 1 >= 2)
        return texto;
    // One comma at most, wherever the cursor is.
    if (c == QLatin1Char(',') && virgula >= 0)
        return texto;
    QString novo = texto;
    novo.insert(cursor, c);
    // Refusing the eighth character here keeps the field's own limit from cutting the end: a 9 put
    // before "1234,56" would otherwise leave "91234,5".
    return novo.size() > 7 ? texto : novo;
}

} // namespace

void TfrmTaxaServMesa::ExibirForm(int TipoVenda, Currency TotBruto, Currency &VME_VLRTXSERV, bool Alteracao)
{
    RegrasTaxaServico regras(TipoVenda, TotBruto, VME_VLRTXSERV, Alteracao);
    const QString mascara = QStringLiteral("###,###,##0.00");
    DialogoVenda d(QStringLiteral("Taxa de Serviço"));
    d.setObjectName(QStringLiteral("frmTaxaServMesa"));
    d.rodapeVenda();
    auto *pilha = new QStackedWidget(d.corpo());
    d.layoutCorpo()->addWidget(pilha);

    auto *pnlBgPrincipal = new QWidget(pilha);
    pnlBgPrincipal->setObjectName(QStringLiteral("pnlBgPrincipal"));
    auto *lp = new QVBoxLayout(pnlBgPrincipal);
    lp->addWidget(new QLabel(QStringLiteral("Confirma a Taxa de Serviço?"), pnlBgPrincipal));
    auto *fp = new QFormLayout;
    lp->addLayout(fp);
    auto *lblTotBruto = new QLabel(TotBruto.format(mascara), pnlBgPrincipal);
    lblTotBruto->setObjectName(QStringLiteral("lblTotBruto"));
    auto *lblVlrTaxaServ = new QLabel(regras.taxa().format(mascara), pnlBgPrincipal);
    lblVlrTaxaServ->setObjectName(QStringLiteral("lblVlrTaxaServ"));
    fp->addRow(QStringLiteral("Total de Produto"), lblTotBruto);
    fp->addRow(QStringLiteral("Taxa de Serviço"), lblVlrTaxaServ);
    auto *bp = new QHBoxLayout;
    lp->addLayout(bp);
    pilha->addWidget(pnlBgPrincipal);

    auto *pnlBgAlteracao = new QWidget(pilha);
    pnlBgAlteracao->setObjectName(QStringLiteral("pnlBgAlteracao"));
    auto *la = new QVBoxLayout(pnlBgAlteracao);
    la->addWidget(new QLabel(QStringLiteral("Alteração de Taxa de Serviço"), pnlBgAlteracao));
    auto *fa = new QFormLayout;
    la->addLayout(fa);
    auto *lbVlrAnterior = new QLabel(regras.taxa().format(mascara), pnlBgAlteracao);
    lbVlrAnterior->setObjectName(QStringLiteral("lbVlrAnterior"));
    auto *ccyValor = new QLineEdit(regras.taxa().format(QStringLiteral("0.00")), pnlBgAlteracao);
    ccyValor->setObjectName(QStringLiteral("ccyValor"));
    ccyValor->setMaxLength(7);
    fa->addRow(QStringLiteral("Valor Anterior"), lbVlrAnterior);
    fa->addRow(QStringLiteral("Novo Valor"), ccyValor);
    auto *ba = new QHBoxLayout;
    la->addLayout(ba);
    pilha->addWidget(pnlBgAlteracao);

    // The outcome is held in these two locals because a closed dialog alone does not tell an
    // accepted charge from a refusal; aceito becomes true only beside an accept.
    Currency resultado = regras.taxa();
    bool aceito = false;
    auto novoBotao = [&](QHBoxLayout *linha, QWidget *pai, const QString &texto, const char *nome,
                         std::function<void()> acao) {
        auto *b = new QPushButton(texto, pai);
        b->setObjectName(QString::fromLatin1(nome));
        QObject::connect(b, &QPushButton::clicked, b, std::move(acao));
        linha->addWidget(b);
        return b;
    };
    // Declared before its button exists because irPergunta captures it by reference; irPergunta
    // must not run until the button has been created below.
    QPushButton *btSim = nullptr;
    auto irPergunta = [&] {
        pilha->setCurrentWidget(pnlBgPrincipal);
        btSim->setFocus();
    };
    auto irAlteracao = [&] {
        pilha->setCurrentWidget(pnlBgAlteracao);
        ccyValor->setFocus();
        ccyValor->selectAll();
    };
    auto nao = [&] {
        // The rules can turn the refusal down, in which case the dialog stays open.
        if (regras.Recusar())
            d.reject();
    };
    // Enter confirms the value in the field, in either panel.
    auto confirmar = [&] {
        // ccyValor is filled with the proposed charge at the start, so Enter on the question panel
        // with nothing edited submits that charge. A value the rules refuse leaves the dialog
        // open.
        if (regras.ConfirmarNovoValor(ccyValor->text(), resultado)) {
            aceito = true;
            d.accept();
        }
    };
    btSim = novoBotao(bp, pnlBgPrincipal, QStringLiteral("&Sim"), "btSim", [&] {
        resultado = regras.taxa();
        aceito = true;
        d.accept();
    });
    btSim->setDefault(true);
    novoBotao(bp, pnlBgPrincipal, QStringLiteral("&Não"), "btNao", nao);
    novoBotao(bp, pnlBgPrincipal, QStringLiteral("&Alterar Valor"), "btAlterar", irAlteracao);
    // Change mode has no question to go back to, so cancelling there closes the dialog; in
    // question mode it only returns to the first panel.
    novoBotao(ba, pnlBgAlteracao, QStringLiteral("Cancelar [ESC]"), "btCancelar", [&] {
        if (Alteracao)
            d.reject();
        else
            irPergunta();
    });
    novoBotao(ba, pnlBgAlteracao, QStringLiteral("Confirmar [ENTER]"), "btConfirmar", confirmar);
    d.aoConfirmar = confirmar;
    d.aoCancelar = nao;
    d.aoTecla = DialogoVenda::soValor(ccyValor, [ccyValor](QChar c) {
        // The selection is taken out before the key is judged, so typing 5 over a fully selected
        // "10,00" starts from an empty text at position 0 and gives "5". The position is read
        // first because setText moves the cursor to the end.
        const int cursor = ccyValor->hasSelectedText() ? ccyValor->selectionStart() : ccyValor->cursorPosition();
        const QString base = ccyValor->hasSelectedText()
                                 ? QString(ccyValor->text()).remove(ccyValor->selectionStart(), ccyValor->selectedText().size())
                                 : ccyValor->text();
        const QString novo = digitarValor(base, c, cursor);
        ccyValor->setText(novo);
        // The cursor advances only when the key went in; a refused key leaves it where it was.
        ccyValor->setCursorPosition(novo == base ? cursor : cursor + 1);
    });
    if (Alteracao)
        irAlteracao();
    else
        irPergunta();
    d.execSobreFundo();
    // Three outcomes: an accepted charge is copied out, a refusal in question mode gives zero, and
    // giving up in change mode leaves the caller's charge untouched.
    if (aceito)
        VME_VLRTXSERV = resultado;
    else if (!Alteracao)
        VME_VLRTXSERV = Currency();
}
