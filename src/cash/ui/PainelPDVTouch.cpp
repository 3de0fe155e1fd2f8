/*
 * Builds a touch panel for typing a terminal number and turns the operator's actions into signals;
 * it opens nothing and looks up nothing itself. Keypad clicks go through tecla, which edits the
 * field or emits confirmar, while a keyboard's Enter reaches the same signal through eventFilter.
 * The field is the only state, so whoever receives confirmar reads the number from edtPDV, which
 * may be empty. Other widgets have to take no focus from the field, or a key press would lose the
 * selection it is meant to replace.
 */
#include "cash/ui/PainelPDVTouch.h"

#include "cash/ui/FichaCaixa.h"
#include "kit/DialogoMendro.h"
#include "kit/PainelTeclado.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

PainelPDVTouch::PainelPDVTouch(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlPDV"));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(30, 20, 30, 20);
    v->addStretch(1);
    auto *titulo = new QLabel(QStringLiteral("Selecione o PDV:"), this);
    QFont f = titulo->font();
    f.setPointSize(22);
    f.setBold(true);
    titulo->setFont(f);
    titulo->setAlignment(Qt::AlignCenter);
    v->addWidget(titulo);
    edtPDV = new QLineEdit(this);
    edtPDV->setObjectName(QStringLiteral("edtPDV"));
    edtPDV->setMaxLength(6);
    edtPDV->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,6}")), edtPDV));
    edtPDV->setAlignment(Qt::AlignCenter);
    QFont fe = edtPDV->font();
    fe.setPointSize(26);
    fe.setBold(true);
    edtPDV->setFont(fe);
    edtPDV->setFixedSize(220, 64);
    v->addWidget(edtPDV, 0, Qt::AlignHCenter);
    // The constructor's object sees the field's events before the field does; eventFilter tells
    // them apart by comparing with edtPDV, so the pointer has to be set by now.
    edtPDV->installEventFilter(this);

    auto *teclado = new QWidget(this);
    teclado->setObjectName(QStringLiteral("pnlTecladoPDV"));
    teclado->setStyleSheet(PainelTeclado::estiloTeclas());
    auto *g = new QGridLayout(teclado);
    const QStringList teclas{QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("4"),
                             QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("1"), QStringLiteral("2"),
                             QStringLiteral("3"), QStringLiteral(","), QStringLiteral("0"), QStringLiteral("<")};
    for (int i = 0; i < teclas.size(); ++i) {
        auto *b = new QPushButton(teclas[i] == QLatin1String("<") ? QStringLiteral("⌫") : teclas[i], teclado);
        b->setObjectName(QStringLiteral("btnTecla") + (teclas[i] == QLatin1String("<") ? QStringLiteral("Volta") : teclas[i]));
        // The key takes no focus, so a selection in the field is still there when tecla looks for
        // it.
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumSize(90, 64);
        // The comma keeps its place in the grid but cannot be pressed. tecla writes with setText,
        // which does not consult the validator, so an enabled comma would end up in the number.
        b->setEnabled(teclas[i] != QLatin1String(","));
        const QString t = teclas[i];
        connect(b, &QPushButton::clicked, this, [this, t] { tecla(t); });
        // Twelve keys in rows of three: index 10, the "0", lands in row 3, column 1. "Limpar" and
        // "Enter" then share row 4, one and two columns wide.
        g->addWidget(b, i / 3, i % 3);
    }
    for (const QString &t : {QStringLiteral("Limpar"), QStringLiteral("Enter")}) {
        auto *b = new QPushButton(t, teclado);
        b->setObjectName(QStringLiteral("btnTecla") + t);
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumSize(90, 64);
        connect(b, &QPushButton::clicked, this, [this, t] { tecla(t); });
        g->addWidget(b, 4, t == QLatin1String("Limpar") ? 0 : 1, 1, t == QLatin1String("Limpar") ? 1 : 2);
    }
    v->addWidget(teclado, 0, Qt::AlignHCenter);
    v->addStretch(1);

    auto *botoes = new QHBoxLayout;
    btnConsStatPDV = new QPushButton(QStringLiteral("Painel de situação PDV(s)"), this);
    btnConsStatPDV->setObjectName(QStringLiteral("btnConsStatPDV"));
    btnSair = new QPushButton(QStringLiteral("Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    btnConfirmar = new QPushButton(QStringLiteral("Confirmar"), this);
    btnConfirmar->setObjectName(QStringLiteral("btnConfirmarPDV"));
    for (QPushButton *b : {btnConsStatPDV, btnSair, btnConfirmar})
        FichaCaixaEstilo::botao(b, true);
    btnConsStatPDV->setMinimumWidth(300);
    DialogoMendro::estiloBotaoPrincipal(btnConfirmar);
    botoes->addWidget(btnConsStatPDV);
    botoes->addStretch(1);
    botoes->addWidget(btnSair);
    botoes->addWidget(btnConfirmar);
    v->addLayout(botoes);
    connect(btnConfirmar, &QPushButton::clicked, this, &PainelPDVTouch::confirmar);
    connect(btnSair, &QPushButton::clicked, this, &PainelPDVTouch::sair);
    connect(btnConsStatPDV, &QPushButton::clicked, this, &PainelPDVTouch::painelSituacao);
}

void PainelPDVTouch::tecla(const QString &t)
{
    // Emitted before the key acts, so a listener can bring the panel back before the field asks
    // for focus. That focus request may in turn emit entrouNoCampo.
    emit teclaUsada();
    edtPDV->setFocus();
    if (t == QLatin1String("Enter")) {
        emit confirmar();
    } else if (t == QLatin1String("Limpar")) {
        edtPDV->clear();
    } else if (t == QLatin1String("<")) {
        // On an empty field qMin gives 0, so nothing is chopped.
        edtPDV->setText(edtPDV->text().chopped(qMin(1, int(edtPDV->text().size()))));
    } else if (edtPDV->hasSelectedText() && edtPDV->selectedText() == edtPDV->text()) {
        // A fully selected number is replaced: with "12" selected, "3" gives "3". A partial
        // selection is not replaced; the digit goes to the end of the text.
        edtPDV->setText(t);
    } else if (edtPDV->text().size() < edtPDV->maxLength()) {
        edtPDV->setText(edtPDV->text() + t);
    }
}

bool PainelPDVTouch::eventFilter(QObject *o, QEvent *e)
{
    if (o == edtPDV && e->type() == QEvent::FocusIn) {
        // Only reported: the event still goes on to the base class and the field gains focus
        // normally.
        emit entrouNoCampo();
    } else if (o == edtPDV && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            emit confirmar();
            // Consumed, because a line edit passes Enter on to its parent and a dialog's default
            // button could then act on the same key press.
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}
