/*
 * Drives a cash withdrawal across three panels: control number, history and amounts. The rules
 * object holds the record and its modo, and mostrar refills the widgets from it; m_indice and
 * m_lembrado hold only the payment method being edited. The flow goes from entrarControle through
 * analisar and confirmarHistorico to the amount panel, where lancar posts one amount and finalizar
 * records the whole. Recording, cancelling or reversing leads back to entrarControle, which starts
 * over with the number the rules supply.
 */
#include "cash/ui/TfrmTouchSangria.h"

#include "cash/TmdSangria.h"
#include "cash/TecladoValor.h"
#include "core/Titulos.h"
#include "core/TMDIdentity.h"
#include "kit/PainelTeclado.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString kValorZeroTouch = QStringLiteral("0,00");

QTableWidget *gradeSangriaTouch(QWidget *pai, const QString &nome, const QString &coluna0, const QString &coluna1)
{
    auto *g = new QTableWidget(0, 2, pai);
    g->setObjectName(nome);
    g->setHorizontalHeaderLabels({coluna0, coluna1});
    g->verticalHeader()->hide();
    g->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    g->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->setDefaultSectionSize(44);
    g->setMinimumWidth(300);
    return g;
}

// Row i shows element i of linhas, and the click handlers rely on that to turn a row back into an
// index. setItem deletes the item it replaces, so refilling does not pile up items.
void preencherSangriaTouch(QTableWidget *g, const std::vector<SangriaFinalizador> &linhas)
{
    g->setRowCount(int(linhas.size()));
    for (int i = 0; i < int(linhas.size()); ++i) {
        const SangriaFinalizador &f = linhas.at(size_t(i));
        g->setItem(i, 0, new QTableWidgetItem(f.FIN_NOME));
        auto *v = new QTableWidgetItem(f.SAF_VALOR.format(QStringLiteral("###,##0.00")));
        v->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->setItem(i, 1, v);
    }
}

} // namespace

TfrmTouchSangria::TfrmTouchSangria(QWidget *parent)
    : TelaMovimentoTouch(QStringLiteral("frmTouchSangria"), QStringLiteral("Sangria de Caixa"), QStringLiteral("SANGRIA DE CAIXA"),
                         parent),
      m_regras(std::make_unique<TmdSangria>())
{
    usarMovimento(*m_regras, QStringLiteral("SAN"));
    btConsultar->setText(QStringLiteral("Consultar sangria"));
    lbCancelada->setText(QStringLiteral("SANGRIA CANCELADA"));

    // The amount panel: the methods, the editor with its keypad, and the summary with the total.
    auto *linha = new QHBoxLayout;
    dbcgFinalizadores = gradeSangriaTouch(pnlValor, QStringLiteral("dbcgFinalizadores"), QStringLiteral("Forma de pagamento"), QStringLiteral("Valor"));
    linha->addWidget(dbcgFinalizadores, 1);
    auto *meio = new QVBoxLayout;
    lbFinalizador = new QLabel(pnlValor);
    lbFinalizador->setObjectName(QStringLiteral("lbFinalizador"));
    lbFinalizador->setAlignment(Qt::AlignCenter);
    meio->addWidget(lbFinalizador);
    ccyValor = new QLineEdit(pnlValor);
    ccyValor->setObjectName(QStringLiteral("ccyValor"));
    ccyValor->setMaxLength(10);
    ccyValor->setAlignment(Qt::AlignRight);
    ccyValor->setMinimumHeight(48);
    usarEditorValor(ccyValor);
    meio->addWidget(ccyValor);
    meio->addWidget(tecladoValor({PainelTeclado::teclaLimpar(), PainelTeclado::teclaEnter()}), 0, Qt::AlignHCenter);
    auto *botoes = new QHBoxLayout;
    btCancelarValor = botao(pnlValor, QStringLiteral("Cancelar"), QStringLiteral("btCancelarValor"));
    btConfirmarValor = botao(pnlValor, QStringLiteral("Confirmar"), QStringLiteral("btConfirmarValor"));
    botoes->addWidget(btCancelarValor);
    botoes->addWidget(btConfirmarValor);
    meio->addLayout(botoes);
    linha->addLayout(meio);
    auto *direita = new QVBoxLayout;
    dbgSangriaFinal = gradeSangriaTouch(pnlValor, QStringLiteral("dbgSangriaFinal"), QStringLiteral("Forma de pagamento"), QStringLiteral("Valor"));
    direita->addWidget(dbgSangriaFinal, 1);
    lbVlrTotal = new QLabel(pnlValor);
    lbVlrTotal->setObjectName(QStringLiteral("lbVlrTotal"));
    lbVlrTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont f = lbVlrTotal->font();
    f.setPointSize(16);
    f.setBold(true);
    lbVlrTotal->setFont(f);
    direita->addWidget(lbVlrTotal);
    linha->addLayout(direita, 1);
    colunaValor()->addLayout(linha);

    connect(dbcgFinalizadores, &QTableWidget::cellClicked, this, [this](int l, int) { escolherFinalizador(l); });
    connect(dbgSangriaFinal, &QTableWidget::cellClicked, this, [this](int l, int) { excluirResumo(l); });
    connect(btCancelarValor, &QPushButton::clicked, this, [this] { mostrarPainel(Painel::Historico); });
    connect(btConfirmarValor, &QPushButton::clicked, this, [this] { confirmarValor(); });
    // Last, because it refreshes the labels, grids and editor created above.
    entrarControle();
}

TfrmTouchSangria::~TfrmTouchSangria() = default;

void TfrmTouchSangria::mostrar()
{
    TmdSangria &r = *m_regras;
    mostrarMovimento(r.cancelada == QLatin1String("S"));
    r.RecalcularTotal();
    preencherSangriaTouch(dbcgFinalizadores, r.finalizadores);
    preencherSangriaTouch(dbgSangriaFinal, r.Resumo());
    lbVlrTotal->setText(MDIdentity->sMOE_SIMBOLO + r.total.format(QStringLiteral(" ###,###,##0.00")));
    // The sign test comes first: -1 cast to size_t would be a huge number. The editor opens only
    // with a method chosen and modo I.
    const bool escolhido = m_indice >= 0 && size_t(m_indice) < r.finalizadores.size();
    lbFinalizador->setText(escolhido ? r.finalizadores.at(size_t(m_indice)).FIN_NOME : QString());
    ccyValor->setEnabled(escolhido && r.modo == TmdSangria::I);
}

// Puts the editor back to no method: index -1, remembered amount zero, text 0,00. The name label
// and the editor's enabled state change only at the next mostrar().
void TfrmTouchSangria::soltarFinalizador()
{
    m_indice = -1;
    m_lembrado = Currency();
    ccyValor->setText(kValorZeroTouch);
    dbcgFinalizadores->clearSelection();
}

void TfrmTouchSangria::entrarControle()
{
    const int proximo = m_regras->EntrarControle();
    soltarFinalizador();
    mostrar();
    edControle->setText(QString::number(proximo));
    edControle2->setText(edControle->text());
    mostrarPainel(Painel::Controle);
}

void TfrmTouchSangria::enterControle()
{
    if (m_regras->modo != TmdSangria::B)
        return;
    if (edControle->text().trimmed().isEmpty()) {
        Avisos::aviso(QStringLiteral("Informe o número de controle."));
        return;
    }
    analisar(true);
}

void TfrmTouchSangria::incluir()
{
    analisar(true);
}

void TfrmTouchSangria::consultado(int numero)
{
    m_regras->IniciarLancamento();
    edControle->setText(QString::number(numero));
    edControle2->setText(edControle->text());
    mostrarPainel(Painel::Historico);
    analisar(false);
}

// Sends the number to the rules and turns to the panel the result asks for. New and existing
// numbers go on to the history, an invalid one empties both fields, and any other result starts
// over. perguntar is passed on as it came: false for a number picked in the consultation, true
// otherwise.
void TfrmTouchSangria::analisar(bool perguntar)
{
    const TmdSangria::Analise a = m_regras->AnalisarControle(edControle->text(), perguntar);
    if (a == TmdSangria::Analise::Novo || a == TmdSangria::Analise::Existente) {
        soltarFinalizador();
        mostrar();
        mostrarPainel(Painel::Historico);
        return;
    }
    if (a == TmdSangria::Analise::Invalido) {
        edControle->clear();
        edControle2->clear();
        mostrarPainel(Painel::Controle);
        return;
    }
    entrarControle();
}

void TfrmTouchSangria::confirmarHistorico()
{
    TmdSangria &r = *m_regras;
    if (r.modo == TmdSangria::B) {
        entrarControle();
        return;
    }
    if (r.modo == TmdSangria::I)
        r.historico = edHistorico->text();
    // The test trims, so spaces alone count as blank.
    if (edHistorico->text().trimmed().isEmpty()) {
        Avisos::aviso(QStringLiteral("Informe o histórico."));
        mostrarPainel(Painel::Historico);
        return;
    }
    mostrarPainel(Painel::Valor);
    dbcgFinalizadores->setFocus();
}

void TfrmTouchSangria::escolherFinalizador(int linha)
{
    TmdSangria &r = *m_regras;
    if (r.modo != TmdSangria::I || linha < 0 || size_t(linha) >= r.finalizadores.size())
        return;
    // m_indice must be set before mostrar(), which enables ccyValor through it; a disabled field
    // would not take the focus asked for below. m_lembrado keeps the amount the method had when
    // chosen, for LancarValor.
    m_indice = linha;
    m_lembrado = r.finalizadores.at(size_t(linha)).SAF_VALOR;
    mostrar();
    dbcgFinalizadores->selectRow(linha);
    ccyValor->setFocus();
    ccyValor->selectAll();
}

void TfrmTouchSangria::excluirResumo(int linha)
{
    TmdSangria &r = *m_regras;
    const std::vector<SangriaFinalizador> resumo = r.Resumo();
    if (r.modo != TmdSangria::I || linha < 0 || size_t(linha) >= resumo.size())
        return;
    // Rows of the summary need not line up with finalizadores, so the method is found by its code.
    // If the codes are 4 and 7 and summary row 0 holds 7, the loop passes index 0 and removes
    // index 1.
    for (size_t i = 0; i < r.finalizadores.size(); ++i) {
        if (r.finalizadores[i].FIN_CODIGO != resumo.at(size_t(linha)).FIN_CODIGO)
            continue;
        // When the removed method is also the one being edited, its remembered amount goes back to
        // zero with it.
        if (r.ExcluirFinalizador(int(i)) && m_indice == int(i))
            m_lembrado = Currency();
        break;
    }
    mostrar();
}

void TfrmTouchSangria::teclaValor(const QString &tecla)
{
    TmdSangria &r = *m_regras;
    if (tecla == PainelTeclado::teclaEnter()) {
        if (r.modo == TmdSangria::I)
            (void)lancar();
        else
            entrarControle();
        return;
    }
    if (tecla == PainelTeclado::teclaLimpar()) {
        ccyValor->clear();
        return;
    }
    if (tecla == PainelTeclado::teclaApagar()) {
        QString t = ccyValor->text();
        t.chop(1);
        ccyValor->setText(t);
        return;
    }
    if (r.modo != TmdSangria::I || tecla.size() != 1)
        return;
    if (m_indice < 0) {
        Avisos::aviso(QStringLiteral("Informe o finalizador"));
        return;
    }
    QString t = ccyValor->text();
    // hasSelectedText() keeps an empty field from counting as fully selected, since both texts
    // would be empty.
    const bool tudo = ccyValor->hasSelectedText() && ccyValor->selectedText() == t;
    if (TecladoValor::Digitar(t, tudo, tecla.at(0), ccyValor->maxLength()))
        ccyValor->setText(t);
    ccyValor->setFocus();
}

// Posts the edited amount and tells whether it was accepted. SemSaldo also releases the method but
// returns false, which stops the callers from finalizing; any other result leaves the method and
// text in place to be corrected.
bool TfrmTouchSangria::lancar()
{
    const TmdSangria::Lancamento l = m_regras->LancarValor(m_indice, m_lembrado, ccyValor->text());
    if (l == TmdSangria::Lancamento::Lancado || l == TmdSangria::Lancamento::SemSaldo) {
        soltarFinalizador();
        mostrar();
    }
    return l == TmdSangria::Lancamento::Lancado;
}

// True when nothing is left to post or the posting succeeded. The tests run left to right, so
// lancar() is called only for a chosen method with a positive amount: 12.50 becomes 12,50 and is
// posted, while 0,00 returns true without posting.
bool TfrmTouchSangria::lancarPendente()
{
    QString t = ccyValor->text().trimmed();
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    bool ok = false;
    const Currency v = Currency::fromString(t, &ok);
    return m_indice < 0 || !ok || !(v > Currency()) || lancar();
}

void TfrmTouchSangria::finalizar()
{
    TmdSangria &r = *m_regras;
    r.historico = edHistorico->text();
    const bool gravada = r.Finalizar(true);
    soltarFinalizador();
    if (gravada || r.modo == TmdSangria::B) {
        entrarControle();
        return;
    }
    // ZerarSemSaldo runs before mostrar(), so the grids show its effect. ultimaFalha then picks
    // the panel: history for a history failure, amounts for the others.
    if (r.ultimaFalha == TmdSangria::Falha::Saldo)
        r.ZerarSemSaldo();
    mostrar();
    mostrarPainel(r.ultimaFalha == TmdSangria::Falha::Historico ? Painel::Historico : Painel::Valor);
}

void TfrmTouchSangria::confirmarValor()
{
    if (m_regras->modo != TmdSangria::I) {
        m_regras->Cancelar();
        entrarControle();
        return;
    }
    if (lancarPendente())
        finalizar();
}

void TfrmTouchSangria::teclaF5()
{
    if (m_regras->modo != TmdSangria::I || !lancarPendente())
        return;
    m_regras->RecalcularTotal();
    // Unlike the Confirmar button, F5 stops at a zero total and never reaches finalizar.
    if (m_regras->total > Currency())
        finalizar();
}

void TfrmTouchSangria::estornar()
{
    // modo is tested as well as the result, so a call that returned false but left the rules in B
    // also starts over.
    if (m_regras->Estornar(true) || m_regras->modo == TmdSangria::B)
        entrarControle();
}

void TfrmTouchSangria::cancelar()
{
    m_regras->Cancelar();
    entrarControle();
}

void TfrmTouchSangria::escapeHistorico()
{
    cancelar();
}

void TfrmTouchSangria::escapeValor()
{
    // Only the panel changes; amounts already posted and the method being edited are kept.
    mostrarPainel(Painel::Historico);
}

void TfrmTouchSangria::ExibirForm()
{
    exibir<TfrmTouchSangria>();
}
