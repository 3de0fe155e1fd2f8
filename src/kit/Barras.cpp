/*
 * Fills a screen's panels with title and footer bars: each builder clears the panel, styles it
 * through its object name, then lays out labels and buttons as the panel's children. Those
 * children carry fixed object names, and later calls look them up by name to refresh or hide them,
 * so no list of open bars is kept here. The full title bar reads its texts from the current data
 * module, and the three builders take colours or the logo from MendroInterface, which must exist
 * by then. Building again on the same panel replaces the bar.
 */
#include "kit/Barras.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "kit/ShellHooks.h"
#include "kit/DuasLinhas.h"
#include "kit/TInterface.h"
#include "kit/Untfuncoes_tela.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QLocale>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTime>
#include <QTimer>
#include <QToolButton>

namespace Untfuncoes {

namespace {

// Empties a panel so that a bar can be built on it. Deletion is immediate, so pointers to the old
// bar's labels and buttons are invalid afterwards. Children that are neither widgets nor timers
// stay, apart from the layout.
void limparPainel(QWidget *p)
{
    if (!p)
        return;
    // Works on a copy of the list, because each delete takes the child out of the panel's own
    // list.
    const QObjectList filhos = p->children();
    for (QObject *o : filhos)
        if (o->isWidgetType() || o->inherits("QTimer"))
            delete o;
    // A widget holds one layout at a time: the old one must go before a builder makes a new
    // QHBoxLayout on the panel.
    delete p->layout();
}

// The object name is what AtualizarBarraTitulo and the screens' own look-ups find the label by.
QLabel *rotulo(QWidget *pai, const QString &nome, const QString &texto, int pt, bool negrito, const QColor &cor)
{
    QLabel *l = CriarRotulo(pai, texto, pt, negrito, cor);
    l->setObjectName(nome);
    return l;
}

// A text of the title bar that takes a second line when the bar is narrower than its texts on
// one (a keyboard screen's caption, the cash, the operator on a 1024-pixel display).
QLabel *rotuloDuasLinhas(QWidget *pai, const QString &nome, const QString &texto, int pt, bool negrito, const QColor &cor)
{
    auto *l = new RotuloDuasLinhas(texto, pai);
    QFont f(TInterface::familiaFonte());
    f.setPointSize(pt);
    f.setBold(negrito);
    l->setFont(f);
    // HexArgb keeps the colour's alpha, which the plain name() would drop.
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(cor.name(QColor::HexArgb)));
    l->setObjectName(nome);
    return l;
}

QToolButton *botaoJanela(QWidget *pai, const QString &nome, const QString &texto)
{
    auto *b = new QToolButton(pai);
    b->setObjectName(nome);
    b->setText(texto);
    // Without focus, a click on the button leaves the keyboard in the field being typed.
    b->setFocusPolicy(Qt::NoFocus);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral(
        "QToolButton { color: white; background: transparent; border: none; font-size: 15pt; padding: 2px 10px; }"
        "QToolButton:hover { background: rgba(255,255,255,45); border-radius: 4px; }"));
    return b;
}

// The title bar's close button: closes the window holding the bar with a cancel result.
QToolButton *botaoFechar(QWidget *Panel)
{
    auto *b = botaoJanela(Panel, QStringLiteral("btnFecharTitulo"), QStringLiteral("✕"));
    QObject::connect(b, &QToolButton::clicked, Panel, [Panel] {
        // The window is looked up at the click, not when the bar is built, so the button follows
        // the panel if it is moved to another window.
        QWidget *w = Panel->window();
        if (auto *d = qobject_cast<QDialog *>(w))
            d->reject();
        else
            w->close();
    });
    return b;
}

// Paints the title gradient. The style sheet selects by object name so that the gradient stays on
// the panel and does not spread to its children; a nameless panel therefore gets a name first.
void fundoTitulo(QWidget *p)
{
    if (p->objectName().isEmpty())
        p->setObjectName(QStringLiteral("pnlTitulo"));
    // A plain QWidget does not draw a style sheet background without this attribute.
    p->setAttribute(Qt::WA_StyledBackground);
    p->setStyleSheet(QStringLiteral("#%1 { background: qlineargradient(x1:0,y1:0,x2:0,y2:1, stop:0 %2, stop:1 %3); }")
                         .arg(p->objectName(), MendroInterface->corMedia.name(), MendroInterface->corEscura.name()));
}

// The cash status and operator as the title bar shows them.
QString textoCaixa(const TMDCore &md)
{
    // An invalid cash date stands for a closed cash. With 04/07/2025 and opening 2 the text is
    // "Caixa: 04/07/2025 - Abertura 2".
    QString caixa = QStringLiteral("NÃO ABERTO");
    if (MDIdentity(md).dCAI_DATA.isValid())
        caixa = QStringLiteral("%1 - Abertura %2").arg(MDIdentity(md).dCAI_DATA.toString(QStringLiteral("dd/MM/yyyy"))).arg(MDIdentity(md).iCAI_ABERTURA);
    return QStringLiteral("Caixa: ") + caixa;
}

// The name is cut to 13 characters to spare the bar's width: "Maria Aparecida" shows as "Maria
// Apareci".
QString textoOperador(const TMDCore &md)
{
    return QStringLiteral("Operador: ") + MDIdentity(md).sUSU_NOME.left(13);
}

QLabel *separador(QWidget *pai)
{
    auto *l = new QLabel(pai);
    l->setFixedSize(1, 22);
    l->setStyleSheet(QStringLiteral("background: rgba(255,255,255,70);"));
    return l;
}

} // namespace

QString NomeTipoVenda(int TipoVenda)
{
    // The position in the table is the sale type's value, so the order must not change: 1 gives
    // "Balcão", 7 gives "NFC-e". Zero gives an empty name, as does a value below 0 or above 8.
    static const char *nomes[] = {"", "Balcão", "Delivery", "Mesa", "Cartão", "Manual", "NF-e", "NFC-e", "Pré-Venda"};
    return TipoVenda >= 0 && TipoVenda < int(std::size(nomes)) ? QString::fromUtf8(nomes[TipoVenda]) : QString();
}

QString VersaoSistema()
{
    const QString v = QCoreApplication::applicationVersion();
    return v.isEmpty() ? QStringLiteral("1.0") : v;
}

QString TextoVersaoPAF(double Versao)
{
    // QString::number drops trailing zeros, so 2.0 comes out as "2" and gets ".0", while 2.5 is
    // already "2.5" and is left alone.
    QString t = QString::number(Versao);
    if (t.size() == 1)
        t += QStringLiteral(".0");
    return t;
}

void AtualizarVersaoMenuPrincipal(double Versao)
{
    // Searches the open top-level windows at any depth for labels of that name, so the caller
    // needs no pointer to the menu.
    for (QWidget *w : QApplication::topLevelWidgets())
        for (QLabel *l : w->findChildren<QLabel *>(QStringLiteral("lblMendroVersao")))
            l->setText(TextoVersaoPAF(Versao));
}

QString NomeLoja(const TMDCore &md)
{
    // A trade name made only of spaces counts as missing and gives way to the store number.
    const QString fantasia = MDIdentity(md).sLOJ_FANTASIA.trimmed();
    return fantasia.isEmpty() ? QStringLiteral("Loja %1").arg(MDIdentity(md).iLojaPadrao) : fantasia;
}

QString DataPorExtenso(const QDate &Data)
{
    // The locale is fixed, so the names do not depend on the system's language. The quotes keep
    // the "d" of "de" from being read as the day.
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(Data, QStringLiteral("dddd, d 'de' MMMM 'de' yyyy"));
}

// Builds the full bar from left to right; the stretch after the cash text pushes the operator, the
// clock and the buttons to the right edge. The module's values are read once here, and a later
// change needs AtualizarBarraTitulo.
void CriarBarraTitulo(QWidget *Panel, int TipoVenda, bool Fechar, bool Minimizar, bool Ajuda)
{
    Q_UNUSED(Ajuda);
    if (!Panel)
        return;
    limparPainel(Panel);
    fundoTitulo(Panel);
    Panel->setMinimumHeight(44);
    auto *h = new QHBoxLayout(Panel);
    h->setContentsMargins(12, 0, 6, 0);
    h->setSpacing(14);
    const QColor branco(Qt::white);
    const QColor suave(0xcf, 0xe0, 0xf2);
    const TMDCore &md = ModuloAtual();
    auto *logo = new QLabel(Panel);
    logo->setPixmap(MendroInterface->logotipo(30));
    h->addWidget(logo);
    h->addWidget(rotuloDuasLinhas(Panel, QStringLiteral("lblTipoVenda"), NomeTipoVenda(TipoVenda), 14, true, branco));
    h->addWidget(separador(Panel));
    // The terminal number is padded with zeros to three digits: 7 shows as "PDV 007".
    const QString pdv = QStringLiteral("PDV %1").arg(MDIdentity(md).iPDV_CODIGO, 3, 10, QLatin1Char('0'));
    h->addWidget(rotulo(Panel, QStringLiteral("lblPDV"), pdv, 11, true, branco));
    h->addWidget(rotuloDuasLinhas(Panel, QStringLiteral("lblCaixa"), textoCaixa(md), 11, false, suave));
    h->addStretch(1);
    h->addWidget(rotuloDuasLinhas(Panel, QStringLiteral("lblOperador"), textoOperador(md), 11, false, suave));
    h->addWidget(separador(Panel));
    auto *hora = rotulo(Panel, QStringLiteral("lblHora"), QTime::currentTime().toString(QStringLiteral("hh:mm")), 14, true, branco);
    h->addWidget(hora);
    // The timer is the panel's child, so limparPainel removes it with the bar. The label is the
    // connection's context, so no tick reaches it once it is deleted.
    auto *relogio = new QTimer(Panel);
    relogio->setObjectName(QStringLiteral("tmrHora"));
    QObject::connect(relogio, &QTimer::timeout, hora,
                     [hora] { hora->setText(QTime::currentTime().toString(QStringLiteral("hh:mm"))); });
    // A tick each second, though only minutes are shown, keeps the clock from lagging a change of
    // minute by more than about a second.
    relogio->start(1000);
    if (Minimizar) {
        auto *b = botaoJanela(Panel, QStringLiteral("btnMinimizar"), QStringLiteral("–"));
        QObject::connect(b, &QToolButton::clicked, Panel, [Panel] { Panel->window()->showMinimized(); });
        h->addWidget(b);
    }
    if (Fechar)
        h->addWidget(botaoFechar(Panel));
    // The window is taken now, unlike in the buttons, so the panel should already be inside its
    // final window when the bar is built.
    MovimentaObject(Panel, Panel->window());
}

// Only the cash and operator labels change; the sale type, the terminal and the clock stay. A bar
// made by CriarBarraTituloSimples has neither label and is left as it is.
void AtualizarBarraTitulo(QWidget *Panel)
{
    if (!Panel)
        return;
    const TMDCore &md = ModuloAtual();
    if (auto *l = Panel->findChild<QLabel *>(QStringLiteral("lblCaixa"), Qt::FindDirectChildrenOnly))
        l->setText(textoCaixa(md));
    if (auto *l = Panel->findChild<QLabel *>(QStringLiteral("lblOperador"), Qt::FindDirectChildrenOnly))
        l->setText(textoOperador(md));
}

void CriarBarraTituloSimples(QWidget *Panel, bool Fechar, const QString &Titulo, bool Ajuda)
{
    Q_UNUSED(Ajuda);
    if (!Panel)
        return;
    limparPainel(Panel);
    fundoTitulo(Panel);
    Panel->setMinimumHeight(40);
    auto *h = new QHBoxLayout(Panel);
    h->setContentsMargins(14, 0, 6, 0);
    auto *t = rotulo(Panel, QStringLiteral("lblTitulo"), Titulo, 13, true, QStringLiteral("white"));
    // The title takes all the free width, which keeps the close button at the right edge.
    h->addWidget(t, 1);
    if (Fechar)
        h->addWidget(botaoFechar(Panel));
    MovimentaObject(Panel, Panel->window());
    // The title label covers most of the bar, so it is registered as well as the panel beneath it.
    MovimentaObject(t, Panel->window());
}

namespace {
// Writes the waiter-results link's left edge into the central data module as the footer places it.
class PosicaoResultadosGarcom : public QObject
{
public:
    explicit PosicaoResultadosGarcom(QObject *pai) : QObject(pai) {}

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // Moves made while the button is hidden are skipped by the visibility test, so the Show
        // event records the position reached meanwhile. The value is relative to the footer panel,
        // not to the screen.
        if ((e->type() == QEvent::Move || e->type() == QEvent::Show) && ModuloExiste())
            if (auto *w = qobject_cast<QWidget *>(o); w && w->isVisible())
                MDIdentity(ModuloAtual()).gi_LeftBtnResuGarc = w->x();
        // The event is only observed and goes on to the button.
        return false;
    }
};
} // namespace

// Builds the footer: logo, name and version on the left, the asked buttons on the right after the
// stretch. The waiter-results button also needs its feature registered and is otherwise left out,
// while the fiscal button is added but disabled.
void CriarBarraRodape(QWidget *Panel, bool MenuFiscal, bool ResultadosGarcom)
{
    if (!Panel)
        return;
    limparPainel(Panel);
    // The style sheet below selects by this name, so it cannot be empty.
    if (Panel->objectName().isEmpty())
        Panel->setObjectName(QStringLiteral("pnlRodape"));
    Panel->setAttribute(Qt::WA_StyledBackground);
    Panel->setStyleSheet(QStringLiteral("#%1 { background: qlineargradient(x1:0,y1:0,x2:0,y2:1, stop:0 #e4eaf1, stop:1 #c9d5e2);"
                                        " border-top: 1px solid #a9b8c9; }")
                             .arg(Panel->objectName()));
    Panel->setMinimumHeight(46);
    auto *h = new QHBoxLayout(Panel);
    h->setContentsMargins(10, 4, 10, 4);
    h->setSpacing(10);
    auto *logo = new QLabel(Panel);
    logo->setObjectName(QStringLiteral("imgLogo"));
    logo->setPixmap(MendroInterface->logotipo(30));
    h->addWidget(logo);
    h->addWidget(rotulo(Panel, QStringLiteral("lblSistema"), QStringLiteral("Mendro"), 13, true, MendroInterface->corEscura));
    h->addWidget(rotulo(Panel, QStringLiteral("lblVersao"), QStringLiteral("Versão ") + VersaoSistema(), 9, false, QStringLiteral("#5b6b7d")));
    h->addStretch(1);
    if (ResultadosGarcom && ResultadosGarcomRegistrado()) {
        auto *b = new QPushButton(LegendaResultadosGarcom(), Panel);
        b->setObjectName(QStringLiteral("btnExibResuGarco"));
        b->setFixedWidth(200);
        b->setFocusPolicy(Qt::NoFocus);
        QObject::connect(b, &QPushButton::clicked, Panel, [] { ExibirResultadosGarcom(); });
        h->addWidget(b);
        // The central data module keeps the link's left edge, where the screens under the footer
        // place their waiter-results click areas; it is known once the footer is laid out.
        b->installEventFilter(new PosicaoResultadosGarcom(b));
    }
    if (MenuFiscal) {
        auto *b = new QPushButton(QStringLiteral("Menu Fiscal"), Panel);
        b->setObjectName(QStringLiteral("btnMenuFiscal"));
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumWidth(130);
        // It opens the fiscal menu whatever the terminal offers (a screen whose rules hide it
        // where the terminal does not offer the menu does so when it is shown, ExibirMenuFiscal);
        // only a build without the menu leaves it disabled.
        const bool existe = MenuFiscalRegistrado();
        b->setEnabled(existe);
        if (!existe)
            b->setToolTip(QStringLiteral("Menu Fiscal não disponível nesta versão."));
        // The qualified name is needed: the bool parameter MenuFiscal hides the function of the
        // same name here.
        QObject::connect(b, &QPushButton::clicked, Panel, [] { Untfuncoes::MenuFiscal(); });
        h->addWidget(b);
    }
}

// It only hides, and only a button that is the panel's direct child, so it must run after
// CriarBarraRodape. Building the footer again makes a new visible button, and the call has to be
// repeated.
void ExibirMenuFiscal(QWidget *Painel)
{
    if (!Painel || MenuFiscalDisponivel())
        return;
    for (QObject *o : Painel->children())
        if (auto *w = qobject_cast<QWidget *>(o); w && w->objectName() == QLatin1String("btnMenuFiscal"))
            w->setVisible(false);
}

// The panels themselves remain, with their style and minimum height, and can be given a bar again.
void DestruirBarraTituloRodape(QWidget *PanelTitulo, QWidget *PanelRodape)
{
    limparPainel(PanelTitulo);
    limparPainel(PanelRodape);
}

} // namespace Untfuncoes
