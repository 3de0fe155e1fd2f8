#include "cash/ui/TfrmTouchSuprimento.h"

#include "cash/TmdSuprimento.h"
#include "cash/TecladoValor.h"
#include "core/Titulos.h"
#include "core/TMDIdentity.h"
#include "kit/PainelTeclado.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TfrmTouchSuprimento::TfrmTouchSuprimento(QWidget *parent)
    : TelaMovimentoTouch(QStringLiteral("frmTouchSuprimento"), QStringLiteral("Suprimento de Caixa"),
                         QStringLiteral("SUPRIMENTO DE CAIXA"), parent),
      m_regras(std::make_unique<TmdSuprimento>())
{
    // The base class is constructed before m_regras exists, so the rules are handed over here and
    // not through its constructor.
    usarMovimento(*m_regras, QStringLiteral("SUP"));
    btConsultar->setText(QStringLiteral("Consultar suprimento"));
    lbCancelada->setText(QStringLiteral("SUPRIMENTO CANCELADO"));
    btCancelarHistorico = botao(pnlHistorico, QStringLiteral("Cancelar"), QStringLiteral("btCancelarHistorico"));
    adicionarBotaoHistorico(btCancelarHistorico);

    // The amount panel: the editor, its keypad and "Confirmar".
    auto *linha = new QHBoxLayout;
    linha->addStretch(1);
    linha->addWidget(new QLabel(QStringLiteral("Valor ") + MDIdentity->sMOE_SIMBOLO, pnlValor));
    edValor = new QLineEdit(pnlValor);
    edValor->setObjectName(QStringLiteral("edValor"));
    // Nine characters with the separator, so 999999,99 is the longest amount with cents;
    // teclaValor passes the same limit to TecladoValor.
    edValor->setMaxLength(9);
    edValor->setAlignment(Qt::AlignRight);
    edValor->setMinimumHeight(48);
    edValor->setFixedWidth(edValor->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 40);
    usarEditorValor(edValor);
    linha->addWidget(edValor);
    linha->addStretch(1);
    colunaValor()->addLayout(linha);
    colunaValor()->addWidget(tecladoValor({PainelTeclado::teclaLimpar()}), 0, Qt::AlignHCenter);
    btConfirmarValor = botao(pnlValor, QStringLiteral("Confirmar"), QStringLiteral("btConfirmarValor"));
    colunaValor()->addWidget(btConfirmarValor, 0, Qt::AlignHCenter);
    colunaValor()->addStretch(1);

    connect(btCancelarHistorico, &QPushButton::clicked, this, [this] { voltarControle(); });
    connect(btConfirmarValor, &QPushButton::clicked, this, [this] { confirmarValor(); });
    // Stays last: it reaches mostrar, which uses edValor.
    entrarControle();
}

TfrmTouchSuprimento::~TfrmTouchSuprimento() = default;

void TfrmTouchSuprimento::mostrar()
{
    TmdSuprimento &r = *m_regras;
    mostrarMovimento(r.cancelado == QLatin1String("S"));
    edValor->setReadOnly(r.modo != TmdSuprimento::I);
    // Qt does not re-evaluate style sheet rules that depend on a property such as readOnly when it
    // changes; polishing again applies them.
    edValor->style()->unpolish(edValor);
    edValor->style()->polish(edValor);
    if (r.modo == TmdSuprimento::A)
        edValor->setText(r.valor.format(QStringLiteral("#####0.00")));
}

void TfrmTouchSuprimento::entrarControle()
{
    // Asked before mostrar, which reads the mode the rules are in after this call.
    const int proximo = m_regras->EntrarControle();
    edControle2->clear();
    edValor->clear();
    mostrar();
    edControle->setText(QString::number(proximo));
    mostrarPainel(Painel::Controle);
}

// Back to mode "B" and the number panel, dropping the entry.
void TfrmTouchSuprimento::voltarControle()
{
    m_regras->Cancelar();
    entrarControle();
}

void TfrmTouchSuprimento::enterControle()
{
    // Outside mode B an entry is already open, and a second Enter must not analyse the number
    // again.
    if (m_regras->modo != TmdSuprimento::B)
        return;
    if (edControle->text().trimmed().isEmpty()) {
        Avisos::aviso(QStringLiteral("Informe o número do controle."));
        return;
    }
    edControle2->setText(edControle->text());
    // Shown before the analysis, which may still switch back to the number panel.
    mostrarPainel(Painel::Historico);
    analisar(false);
}

void TfrmTouchSuprimento::incluir()
{
    analisar(true);
}

// A number picked from the list takes the same path as a typed one, mode check included.
void TfrmTouchSuprimento::consultado(int numero)
{
    edControle->setText(QString::number(numero));
    enterControle();
}

void TfrmTouchSuprimento::analisar(bool perguntar)
{
    const TmdSuprimento::Analise a = m_regras->AnalisarControle(edControle->text(), perguntar);
    if (a == TmdSuprimento::Analise::Novo || a == TmdSuprimento::Analise::Existente) {
        if (a == TmdSuprimento::Analise::Novo)
            edValor->clear();
        mostrar();
        mostrarPainel(Painel::Historico);
        return;
    }
    // An invalid number leaves both editors empty, without a new proposal; the outcomes not
    // handled here restart through entrarControle.
    if (a == TmdSuprimento::Analise::Invalido) {
        edControle->clear();
        edControle2->clear();
        mostrarPainel(Painel::Controle);
        return;
    }
    entrarControle();
}

void TfrmTouchSuprimento::confirmarHistorico()
{
    TmdSuprimento &r = *m_regras;
    if (r.modo == TmdSuprimento::B)
        return;
    // Only a new entry takes the typed history; one opened in mode A keeps its own.
    if (r.modo == TmdSuprimento::I)
        r.historico = edHistorico->text();
    if (edHistorico->text().trimmed().isEmpty()) {
        Avisos::aviso(QStringLiteral("Informe o histórico."));
        return;
    }
    mostrarPainel(Painel::Valor);
    edValor->setFocus();
    // With the whole amount selected, the next key is passed to TecladoValor as replacing it, not
    // adding to it.
    edValor->selectAll();
}

void TfrmTouchSuprimento::teclaValor(const QString &tecla)
{
    // Handled before the mode check, so Enter also leaves an amount that is only being shown.
    if (tecla == PainelTeclado::teclaEnter()) {
        confirmarValor();
        return;
    }
    if (m_regras->modo != TmdSuprimento::I)
        return;
    if (tecla == PainelTeclado::teclaLimpar()) {
        edValor->clear();
    } else if (tecla == PainelTeclado::teclaApagar()) {
        QString t = edValor->text();
        t.chop(1);
        edValor->setText(t);
    } else if (tecla.size() == 1) {
        QString t = edValor->text();
        // hasSelectedText matters for an empty editor, where the empty selection would equal the
        // empty text and count as "all selected".
        const bool tudo = edValor->hasSelectedText() && edValor->selectedText() == t;
        if (TecladoValor::Digitar(t, tudo, tecla.at(0), edValor->maxLength()))
            edValor->setText(t);
    }
    edValor->setFocus();
}

void TfrmTouchSuprimento::confirmarValor()
{
    if (m_regras->modo == TmdSuprimento::I)
        finalizar();
    else
        voltarControle();
}

void TfrmTouchSuprimento::finalizar()
{
    TmdSuprimento &r = *m_regras;
    r.historico = edHistorico->text();
    QString t = edValor->text().trimmed();
    // Either separator works: "12.50" and "12,50" both reach the parser as "12,50".
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    bool ok = false;
    r.valor = Currency::fromString(t, &ok);
    // Empty or unreadable text becomes a default Currency, and Finalizar still runs and decides.
    if (!ok)
        r.valor = Currency();
    // Mode B means no entry is open any more, so even a refused posting restarts the screen then.
    if (r.Finalizar(QStringLiteral("TS")) || r.modo == TmdSuprimento::B) {
        entrarControle();
        return;
    }
    // The entry is still open: the operator returns to the panel that holds the refused value, and
    // a refused amount is cleared.
    switch (r.ultimaFalha) {
    case TmdSuprimento::Falha::Historico:
        mostrarPainel(Painel::Historico);
        break;
    case TmdSuprimento::Falha::Valor:
    case TmdSuprimento::Falha::Maximo:
        edValor->clear();
        mostrarPainel(Painel::Valor);
        edValor->setFocus();
        break;
    default:
        break;
    }
}

void TfrmTouchSuprimento::estornar()
{
    if (m_regras->Estornar(true) || m_regras->modo == TmdSuprimento::B)
        entrarControle();
}

void TfrmTouchSuprimento::cancelar()
{
    // With an entry open this only steps back to the history panel and keeps what was typed.
    if (m_regras->modo == TmdSuprimento::A || m_regras->modo == TmdSuprimento::I)
        mostrarPainel(Painel::Historico);
    else
        entrarControle();
}

void TfrmTouchSuprimento::escapeHistorico()
{
    voltarControle();
}

void TfrmTouchSuprimento::escapeValor()
{
    mostrarPainel(Painel::Historico);
}

void TfrmTouchSuprimento::ExibirForm()
{
    exibir<TfrmTouchSuprimento>();
}
