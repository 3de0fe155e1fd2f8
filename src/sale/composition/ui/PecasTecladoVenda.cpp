/*
 * Builds the keyboard sale screens piece by piece and carries the small shared steps of launching
 * an item. A screen starts with iniciarTela, which hands back the column layout; it then fills the
 * entry panel and the receipt column, and montarCorpo puts both under the title bar and closes the
 * screen with the footer. The builders return raw pointers, but the Qt parent passed in owns the
 * widgets. The object names set here also matter to the style sheets, which select panels by them.
 */
#include "sale/composition/ui/PecasTecladoVenda.h"

#include "core/TMDIdentity.h"
#include "core/settings/TMDSettings.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/TiposVenda.h"
#include "kit/Barras.h"
#include "kit/DuasLinhas.h"
#include "kit/TInterface.h"

#include <algorithm>

#include <QDialog>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace PecasTecladoVenda {

QLabel *legenda(QWidget *pai, const QString &texto)
{
    auto *l = new QLabel(texto, pai);
    l->setStyleSheet(QStringLiteral("color: #3A4A60; font-size: 10pt;"));
    return l;
}

QLabel *valor(QWidget *pai, const char *nome, int tamanho)
{
    auto *l = new QLabel(pai);
    l->setObjectName(QLatin1String(nome));
    // A long value (a customer's street, a product's description) takes more lines in its box,
    // never more width than its column has: the screen stays inside a 1024-pixel display.
    l->setWordWrap(true);
    l->setStyleSheet(QStringLiteral("background: white; border: 1px solid #B8C6DA; border-radius: 4px; padding: 4px 8px; "
                                    "font-size: %1pt; font-weight: bold; color: #102A4C;")
                         .arg(tamanho));
    return l;
}

// The window title is read once, while the bar is built, so it has to be set before this call.
QWidget *barraTitulo(QDialog *tela)
{
    auto *pnlTitulo = new QWidget(tela);
    pnlTitulo->setObjectName(QStringLiteral("pnlTitulo"));
    Untfuncoes::CriarBarraTitulo(pnlTitulo, 0, true, false, false);
    // The bar carries no sale type here: its place shows the screen's caption.
    if (auto *nome = pnlTitulo->findChild<QLabel *>(QStringLiteral("lblTipoVenda")))
        nome->setText(tela->windowTitle());
    return pnlTitulo;
}

QWidget *iniciarTela(QDialog *tela, const QString &nome, const QString &titulo, QVBoxLayout *&layout)
{
    // The name goes into the style sheet's "QDialog#name" selectors and the title into the bar, so
    // both are set before the rest. Through the name the background reaches this dialog and not
    // the dialogs opened as its children.
    tela->setObjectName(nome);
    tela->setWindowTitle(titulo);
    // A list box shows when it has the keyboard, as the typed fields do: the plain style drew the
    // manual note's "Tipo de Venda" alike focused or not, so Enter seemed never to reach it.
    tela->setStyleSheet(QStringLiteral("QDialog#%1 { background: #EEF2F7; }"
                                       "QDialog#%1 QComboBox { background: white; border: 1px solid #B8C6DA; border-radius: 4px;"
                                       " padding: 3px 8px; }"
                                       "QDialog#%1 QComboBox:focus { border: 2px solid %2; background: %3; }")
                            .arg(nome, MendroInterface->corMedia.name(), MendroInterface->corFocoCampo.name()));
    layout = new QVBoxLayout(tela);
    // Without margins or spacing the title bar and the footer touch the window's edges;
    // montarCorpo gives the body its own margins.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QWidget *pnlTitulo = barraTitulo(tela);
    layout->addWidget(pnlTitulo);
    return pnlTitulo;
}

QWidget *painelLancto(QWidget *pai, QVBoxLayout *&ent)
{
    auto *pnlBgLancto = new QWidget(pai);
    pnlBgLancto->setObjectName(QStringLiteral("pnlBgLancto"));
    // Selecting by object name keeps the border and the background off the captions and fields
    // inside the panel.
    pnlBgLancto->setStyleSheet(QStringLiteral("QWidget#pnlBgLancto { background: #F8FAFD; border: 1px solid #C8D4E4; border-radius: 6px; }"));
    ent = new QVBoxLayout(pnlBgLancto);
    ent->setContentsMargins(10, 12, 10, 12); // five buttons a row beside the receipt on a 1024-pixel display
    ent->setSpacing(4);
    return pnlBgLancto;
}

QWidget *painelCupom(QWidget *pai, const char *nomeCabecalho, QPlainTextEdit *&memCupom, QWidget *&pnlBgTotal)
{
    auto *pnlCupom = new QWidget(pai);
    pnlCupom->setObjectName(QStringLiteral("pnlCupom"));
    pnlCupom->setFixedWidth(440);
    auto *rec = new QVBoxLayout(pnlCupom);
    rec->setContentsMargins(0, 0, 0, 0);
    rec->setSpacing(0);
    auto *cab = new QLabel(QStringLiteral("CUPOM DE VENDA"), pnlCupom);
    cab->setObjectName(QLatin1String(nomeCabecalho));
    cab->setAlignment(Qt::AlignCenter);
    cab->setFixedHeight(30);
    cab->setStyleSheet(QStringLiteral("background: #1F4E8C; color: white; font-weight: bold; font-size: 11pt; "
                                      "border-top-left-radius: 6px; border-top-right-radius: 6px;"));
    rec->addWidget(cab);
    memCupom = new QPlainTextEdit(pnlCupom);
    memCupom->setObjectName(QStringLiteral("memCupom"));
    memCupom->setReadOnly(true);
    // The receipt never takes the keyboard, so a click on it leaves the focus in the entry field.
    memCupom->setFocusPolicy(Qt::NoFocus);
    // Coloured through the palette, not a style sheet: the text area then paints its own opaque
    // background, so a new line scrolls the lines shown instead of repainting them and the panels
    // behind it.
    QPalette cores = memCupom->palette();
    cores.setColor(QPalette::Base, QColor(0xFF, 0xFE, 0xF4));
    cores.setColor(QPalette::Text, QColor(0x22, 0x22, 0x22));
    cores.setColor(QPalette::WindowText, QColor(0xC8, 0xD4, 0xE4)); // the frame's line
    memCupom->setPalette(cores);
    memCupom->setFrameStyle(QFrame::Box | QFrame::Plain);
    memCupom->setLineWidth(1);
    QFont fonte(QStringLiteral("DejaVu Sans Mono"));
    fonte.setPointSize(9);
    memCupom->setFont(fonte);
    // The stretch gives the text all the height that the heading and the totals panel leave.
    rec->addWidget(memCupom, 1);
    pnlBgTotal = new QWidget(pnlCupom);
    pnlBgTotal->setObjectName(QStringLiteral("pnlBgTotal"));
    pnlBgTotal->setStyleSheet(QStringLiteral("QWidget#pnlBgTotal { background: #102A4C; border-bottom-left-radius: 6px; "
                                             "border-bottom-right-radius: 6px; }"));
    rec->addWidget(pnlBgTotal);
    return pnlCupom;
}

QLineEdit *campo(QWidget *pai, const char *nome, int tamanho, const QString &padrao, int fonte)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setMaxLength(tamanho);
    // The validator matches the pattern against the whole text, not a part of it, and belongs to
    // the field, which deletes it.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(padrao), e));
    QFont f = e->font();
    f.setPointSize(fonte);
    f.setBold(true);
    e->setFont(f);
    return e;
}

CamposItem camposItem(QWidget *pai, QVBoxLayout *ent)
{
    CamposItem c;
    ent->addWidget(legenda(pai, QStringLiteral("Descrição do Produto")));
    c.lbDescricao = valor(pai, "lbDescricao", 14);
    c.lbDescricao->setMinimumHeight(40);
    ent->addWidget(c.lbDescricao);
    auto *grade = new QGridLayout;
    grade->addWidget(legenda(pai, QStringLiteral("Quantidade")), 0, 0);
    grade->addWidget(legenda(pai, QStringLiteral("Valor Unitário")), 0, 1);
    // The quantity takes the store's quantity decimals (CFG_QTDECASASDEC, 3 when unset; 0: whole
    // numbers only).
    const int casas = std::clamp(int(MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_QTDECASASDEC"), 3)), 0, 6);
    // With 3 decimals the field takes "12,345" and stops a fourth decimal; with 0 it takes no
    // comma. The limit of 9 characters counts the comma too. An empty text also matches, so the
    // pattern alone does not guarantee a quantity.
    c.edQtde = campo(pai, "edQtde", 9,
                     casas > 0 ? QStringLiteral("[0-9]*,?[0-9]{0,%1}").arg(casas) : QStringLiteral("[0-9]*"), 18);
    c.edQtde->setAlignment(Qt::AlignRight);
    grade->addWidget(c.edQtde, 1, 0);
    auto *unit = new QHBoxLayout;
    c.lbVlrUnitario = valor(pai, "lbVlrUnitario", 14);
    c.lbUnidade = valor(pai, "lbUnidade", 12);
    unit->addWidget(c.lbVlrUnitario, 1);
    unit->addWidget(c.lbUnidade);
    grade->addLayout(unit, 1, 1);
    ent->addLayout(grade);
    ent->addStretch(1);
    return c;
}

void mostrarProduto(const CamposItem &c, const ProdutoMostrado &p)
{
    // "Pizza " with the level "Grande" shows as "Pizza/Grande": the description is trimmed only
    // when a level follows. A level made of blanks counts as none.
    c.lbDescricao->setText(p.nivel.trimmed().isEmpty() ? p.descricao : p.descricao.trimmed() + QLatin1Char('/') + p.nivel);
    c.lbUnidade->setText(p.unidade);
    c.lbVlrUnitario->setText(MDIdentity->sMOE_SIMBOLO + p.valor.format(QStringLiteral(" ###,##0.00")));
    // The "0" stands until seguirProduto writes the weight or the operator types it. A label's
    // product shows `qtde` even when it is sold by weight.
    c.edQtde->setText(p.balanca && !p.etiqueta ? QStringLiteral("0") : p.qtde.format(QStringLiteral("0.###")));
}

void seguirProduto(const CamposItem &c, QWidget *tela, bool etiqueta, Currency peso, const std::function<void()> &lancar)
{
    // Without a label, a weight of zero or less launches nothing and leaves the field as
    // mostrarProduto filled it. With a label the weight is not looked at, since the quantity is
    // already shown.
    if (!etiqueta && peso <= Currency())
        return;
    if (!etiqueta) {
        c.edQtde->setText(peso.format(QStringLiteral("0.###")));
        // Paints at once instead of waiting for the event loop, so the operator sees the weight
        // before the launch runs.
        tela->repaint();
    }
    // Runs before this function returns, and `lancar` must hold a function: calling an empty one
    // throws.
    lancar();
}

// At least one column is kept, because botao divides by this number to find the cell.
GradeBotoes::GradeBotoes(QWidget *pai, int colunas) : m_painel(new QWidget(pai)), m_colunas(qMax(1, colunas))
{
    m_painel->setObjectName(QStringLiteral("pnlBgBotoes"));
    // room for a caption on two lines in a button of the row's height, and five buttons a row
    // beside the receipt on a 1024-pixel display
    m_painel->setStyleSheet(QStringLiteral("QWidget#pnlBgBotoes QPushButton { padding: 2px 3px; }"));
    m_grade = new QGridLayout(m_painel);
    m_grade->setContentsMargins(0, 0, 0, 0);
    m_grade->setSpacing(4);
}

QPushButton *GradeBotoes::botao(const QString &texto, const char *nome)
{
    // A caption the cell cannot hold on one line takes two, so the screen fits the display.
    auto *b = new BotaoDuasLinhas(texto, m_painel);
    b->setObjectName(QLatin1String(nome));
    b->setFocusPolicy(Qt::NoFocus);
    // In a dialog a push button is auto-default unless told otherwise, and Enter could then press
    // it instead of serving the entry field.
    b->setAutoDefault(false);
    b->setMinimumHeight(38);
    // Cells fill row by row in the order of the calls: with 3 columns the fifth button (m_n = 4)
    // lands in row 1, column 1, both counted from 0. Reordering the calls moves the buttons.
    m_grade->addWidget(b, m_n / m_colunas, m_n % m_colunas);
    ++m_n;
    return b;
}

bool TeclaUnica::tratar(const std::function<bool()> &tratar)
{
    // True tells the caller that the key is dealt with, so it does not pass on to the default
    // handling.
    if (m_ocupada)
        return true;
    // Set before the call, because a dialog opened by the handler runs its own event loop and can
    // bring another key here before this one ends.
    m_ocupada = true;
    // The parameter hides the method of the same name, so this runs the caller's function and does
    // not recurse.
    const bool tratada = tratar();
    m_ocupada = false;
    return tratada;
}

bool entradaPeloOperador(const QEvent *e)
{
    // The type is checked before the cast below, which is valid only for a focus event.
    if (e->type() != QEvent::FocusIn)
        return false;
    const Qt::FocusReason r = static_cast<const QFocusEvent *>(e)->reason();
    // A plain setFocus() carries Qt::OtherFocusReason and a window activated again
    // Qt::ActiveWindowFocusReason; both give false, so the enter step does not run twice or after
    // a dialog closes.
    return r == Qt::TabFocusReason || r == Qt::BacktabFocusReason || r == Qt::MouseFocusReason;
}

void destacarFinalizar(QPushButton *b)
{
    // The disabled state needs its own rule, or the button would keep the full green while it
    // cannot be pressed.
    b->setStyleSheet(QStringLiteral("QPushButton { color: white; font-weight: bold; background: #2E7D32; "
                                    "border: 1px solid #1E6B2C; border-radius: 5px; } "
                                    "QPushButton:disabled { background: #9CC39F; }"));
}

QGridLayout *gradeTotais(QWidget *pnlBgTotal)
{
    // A new style sheet replaces the one painelCupom gave the panel, so the background and the
    // corners are repeated here beside the rule for the captions.
    pnlBgTotal->setStyleSheet(QStringLiteral("QWidget#pnlBgTotal { background: #102A4C; border-bottom-left-radius: 6px; "
                                             "border-bottom-right-radius: 6px; } QLabel { color: #C8D6EA; font-size: 11pt; }"));
    // The grid becomes the panel's layout, and a widget holds just one, so this is called once for
    // each panel.
    return new QGridLayout(pnlBgTotal);
}

QLabel *linhaTotal(QGridLayout *totais, const QString &texto, const char *nome, int linha, QLabel **legendaTotal)
{
    // The grid must already be installed on a widget, as gradeTotais does; otherwise there is no
    // parent for the labels.
    QWidget *pai = totais->parentWidget();
    auto *lg = new QLabel(texto, pai);
    auto *v = new QLabel(QStringLiteral("0,00"), pai);
    v->setObjectName(QLatin1String(nome));
    v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The label's own sheet wins over the panel's QLabel rule, which still colours the caption
    // beside it.
    v->setStyleSheet(QStringLiteral("color: #7CFC9A; font-size: 14pt; font-weight: bold;"));
    totais->addWidget(lg, linha, 0);
    totais->addWidget(v, linha, 1);
    // The caption is handed out only on request, for a screen that changes its text later; null
    // skips it.
    if (legendaTotal)
        *legendaTotal = lg;
    return v;
}

// Call it after iniciarTela and with both panels built: it appends to `layout`, so the order of
// the calls is the order on the screen.
void montarCorpo(QDialog *tela, QVBoxLayout *layout, QWidget *pnlBgLancto, QWidget *pnlCupom)
{
    auto *pnlLayout = new QHBoxLayout;
    pnlLayout->setContentsMargins(10, 10, 10, 10);
    pnlLayout->setSpacing(10);
    // The operator's layout: the receipt on the left ("cupom à esquerda") or on the right.
    if (MDVenda->GetLayoutVendaNormal() == lvCupomE) {
        pnlLayout->addWidget(pnlCupom);
        // The stretch goes to the entry panel on either side, since the receipt has a fixed width
        // and extra room would be of no use to it.
        pnlLayout->addWidget(pnlBgLancto, 1);
    } else {
        pnlLayout->addWidget(pnlBgLancto, 1);
        pnlLayout->addWidget(pnlCupom);
    }
    // The body takes the spare height, which keeps the footer at the bottom of the window.
    layout->addLayout(pnlLayout, 1);
    auto *pnlRodape = new QWidget(tela);
    pnlRodape->setObjectName(QStringLiteral("pnlRodape"));
    Untfuncoes::CriarBarraRodape(pnlRodape, true, false);
    layout->addWidget(pnlRodape);
}

} // namespace PecasTecladoVenda
