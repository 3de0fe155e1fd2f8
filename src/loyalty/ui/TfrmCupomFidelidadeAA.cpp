/*
 * Builds the kiosk's coupon screen on top of TelaQuiosque: a code field, a keyboard made from a
 * key table and one tile per coupon. Keys, Enter and the confirm button all lead to LancarCupom(),
 * which passes the code to the shared CuponsDigitados list and redraws the tiles when it is taken.
 * The coupons live in that list and not in the form, so ExibirForm() can read its answer there
 * after the screen has closed, and cancelling has to empty it.
 */
#include "loyalty/ui/TfrmCupomFidelidadeAA.h"

#include "core/ParteAtual.h"
#include "loyalty/CuponsDigitados.h"
#include "kit/ImagensQuiosque.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace PecasQuiosque;

namespace {
// A QPointer turns null by itself when the form is destroyed, so the destructor has nothing to
// reset.
QPointer<TfrmCupomFidelidadeAA> g_aberta;
constexpr int kTamanhoCodigo = 20;
// The order is the layout: a key's index gives its grid cell and its object name. "Q" is index 10,
// so row 10 / 10 = 1 and column 10 % 10 = 0; "Z" is index 30, the start of row 3. The two wide
// keys come last so that they do not shift the others.
const char *const kTeclas[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P",
                               "A", "S", "D", "F", "G", "H", "J", "K", "L", "⌫", "Z", "X", "C", "V", "B", "N", "M", "Espaço", "Enter"};
} // namespace

TfrmCupomFidelidadeAA *TfrmCupomFidelidadeAA::aberta()
{
    return g_aberta.data();
}

// Fills the base screen's vertical layout from the top and registers the form for aberta(). The
// coupons already in the shared list are shown at once by the closing call to mostrarCupons().
TfrmCupomFidelidadeAA::TfrmCupomFidelidadeAA(int iVenCtrl, Currency ValorLegenda, int iIDIOMA, const QString &sModoTela,
                                             const QList<int> &NaVenda, QWidget *parent)
    : TelaQuiosque(QStringLiteral("frmCupomFidelidadeAA"), QStringLiteral("Cupom Fidelidade"), iIDIOMA, parent), m_venda(iVenCtrl),
      m_modo(sModoTela), m_naVenda(NaVenda)
{
    g_aberta = this;
    // The title keeps its own text: it has no translation.
    definirTitulo(QStringLiteral("Digite o número do seu cupom fidelidade"));
    definirTotal(ValorLegenda);
    const QColor grade = corKiosk("CFG_AUTOATCORGRID", QColor(0xEC, 0xEF, 0xF1));
    const QColor fonte = corKiosk("CFG_AUTOATCORFONTEGRID", QColor(0x21, 0x21, 0x21));
    const QColor botaoCor = corKiosk("CFG_AUTOATCORBOTAO", QColor(0xC6, 0x28, 0x28));
    auto *v = static_cast<QVBoxLayout *>(layout());
    // Counts the place in the base layout, where the title bar already sits. Without a logo the
    // title is 0, the field 1 and the keyboard 2; a logo takes 0 and moves each of them down by
    // one.
    int pos = 0;
    // The logo above the title, when the kiosk has one.
    if (const QPixmap logo = Untfuncoes::ImagemAuxiliarAA(21); !logo.isNull()) {
        auto *lbl = new QLabel(this);
        lbl->setObjectName(QStringLiteral("imgLogo"));
        lbl->setAlignment(Qt::AlignCenter);
        lbl->setPixmap(logo.scaledToHeight(96, Qt::SmoothTransformation));
        v->insertWidget(pos++, lbl);
    }
    ++pos; // the title bar
    m_edtCupom = new QLineEdit(this);
    m_edtCupom->setObjectName(QStringLiteral("edtCupom"));
    m_edtCupom->setMaxLength(kTamanhoCodigo);
    m_edtCupom->setAlignment(Qt::AlignCenter);
    m_edtCupom->setStyleSheet(QStringLiteral("font-size: 28pt; padding: 8px; background: white; color: %1;").arg(fonte.name()));
    connect(m_edtCupom, &QLineEdit::returnPressed, this, [this] { LancarCupom(); });
    v->insertWidget(pos++, m_edtCupom);
    // The on-screen keyboard.
    auto *teclado = new QWidget(this);
    teclado->setObjectName(QStringLiteral("pnlTeclado"));
    teclado->setStyleSheet(QStringLiteral("QWidget#pnlTeclado { background: %1; border-radius: 15px; }").arg(grade.name()));
    auto *g = new QGridLayout(teclado);
    int i = 0;
    for (const char *k : kTeclas) {
        const QString t = QString::fromUtf8(k);
        auto *b = new QPushButton(t, teclado);
        b->setObjectName(QStringLiteral("btnTecla%1").arg(i));
        // The keys take no focus, so the cursor stays in the code field while they are pressed.
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumHeight(64);
        b->setStyleSheet(estiloBotao(botaoCor, 18));
        connect(b, &QPushButton::clicked, this, [this, t] { tecla(t); });
        // Four rows of ten keys; the blank and Enter share a wide fifth row.
        if (t == QStringLiteral("Espaço"))
            g->addWidget(b, 4, 0, 1, 6);
        else if (t == QLatin1String("Enter"))
            g->addWidget(b, 4, 6, 1, 4);
        else
            g->addWidget(b, i / 10, i % 10);
        ++i;
    }
    v->insertWidget(pos++, teclado);
    botao("btnCancelar", 40, [this] { cancelar(); });
    botao("btnConfirmar", 43, [this] { confirmar(); });
    mostrarCupons();
    m_edtCupom->setFocus();
}

TfrmCupomFidelidadeAA::~TfrmCupomFidelidadeAA() = default;

QString TfrmCupomFidelidadeAA::codigo() const
{
    return m_edtCupom->text();
}

// Does by hand what typing would do, including the length limit, and gives the focus back to the
// field. On an empty field the back key chops 0 characters, since chopped() may not exceed the
// text's length.
void TfrmCupomFidelidadeAA::tecla(const QString &t)
{
    if (t == QStringLiteral("⌫"))
        m_edtCupom->setText(m_edtCupom->text().chopped(m_edtCupom->text().isEmpty() ? 0 : 1));
    else if (t == QLatin1String("Enter"))
        LancarCupom();
    else if (m_edtCupom->text().size() < kTamanhoCodigo)
        m_edtCupom->setText(m_edtCupom->text() + (t == QStringLiteral("Espaço") ? QStringLiteral(" ") : t));
    m_edtCupom->setFocus();
}

// Takes the code from the field to the shared list. A blank field returns before anything is
// touched, so a repeated Enter does no harm; the tiles are redrawn only when the list accepted the
// code.
void TfrmCupomFidelidadeAA::LancarCupom()
{
    const QString texto = m_edtCupom->text();
    if (texto.trimmed().isEmpty())
        return;
    // Every refusal was told to the customer; the code is cleared either way. A kiosk sale takes
    // one coupon.
    const bool umSo = m_modo == QLatin1String("AA");
    if (CuponsDigitados::instancia().EntrarCupom(ModuloAtual(), texto, m_venda, m_naVenda, true, umSo, m_modo))
        mostrarCupons();
    m_edtCupom->clear();
    m_edtCupom->setFocus();
}

// A code still in the field is launched first and the screen stays open; a second confirmation,
// with the field now empty, closes it.
void TfrmCupomFidelidadeAA::confirmar()
{
    if (m_edtCupom->text().trimmed().isEmpty())
        encerrar(QDialog::Accepted);
    else
        LancarCupom();
}

// Empties the list before closing, because ExibirForm() looks at the list and not at how the
// screen was closed.
void TfrmCupomFidelidadeAA::cancelar()
{
    CuponsDigitados::instancia().ExcluirTodos();
    encerrar(QDialog::Rejected);
}

// The row comes from a tile drawn earlier, so it is checked against the list as it is now. A
// coupon that is not marked Lancar is left alone, the same test that decides whether its tile gets
// a delete mark.
void TfrmCupomFidelidadeAA::excluir(int linha)
{
    const QList<CupomDigitado> &lista = CuponsDigitados::instancia().cdsCupomFidelidade;
    if (linha < 0 || linha >= lista.size() || !lista[linha].Lancar)
        return;
    CuponsDigitados::instancia().ExcluirSelecionado(linha);
    mostrarCupons();
}

// Enter is handled here too, for when the focus is outside the field. If returnPressed has
// launched the code already, the field is blank and LancarCupom() returns at once. Enter does not
// go on to the base class.
void TfrmCupomFidelidadeAA::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        LancarCupom();
        return;
    }
    TelaQuiosque::keyPressEvent(e);
}

// One line per coupon: its code, its promotion and the delete mark; the grid's page keys move
// through them when they do not fit.
void TfrmCupomFidelidadeAA::mostrarCupons()
{
    const QColor linha = corKiosk("CFG_AUTOATCORFUNDOPNL", QColor(0xFA, 0xF3, 0xE0));
    const QColor fonte = corKiosk("CFG_AUTOATCORFONTEGRID", QColor(0x21, 0x21, 0x21));
    // The tile builder copies the two colours, so it does not depend on this method's local
    // variables when it is called. It looks the coupon up in the shared list by index, so the
    // count given here has to match the list: any change to the list needs a new call.
    definirTiles(int(CuponsDigitados::instancia().cdsCupomFidelidade.size()), [=, this](int i, QWidget *pai) -> QWidget * {
        const CupomDigitado &c = CuponsDigitados::instancia().cdsCupomFidelidade[i];
        auto *w = new QWidget(pai);
        w->setObjectName(QStringLiteral("pnlCupom%1").arg(i));
        w->setStyleSheet(QStringLiteral("QWidget#pnlCupom%1 { background: %2; border-radius: 15px; }").arg(i).arg(linha.name()));
        auto *h = new QHBoxLayout(w);
        auto *txt = new QLabel(c.sCupom + QLatin1Char('\n') + c.sPromocao, w);
        txt->setObjectName(QStringLiteral("lblCupom%1").arg(i));
        txt->setWordWrap(true);
        txt->setAlignment(Qt::AlignCenter);
        txt->setStyleSheet(QStringLiteral("font-size: 18pt; color: %1;").arg(fonte.name()));
        h->addWidget(txt, 1);
        if (c.Lancar) {
            auto *x = new QPushButton(QStringLiteral("✕"), w);
            x->setObjectName(QStringLiteral("btnExcluirCupom%1").arg(i));
            x->setFocusPolicy(Qt::NoFocus);
            x->setStyleSheet(estiloBotao(QColor(0xC6, 0x28, 0x28), 18));
            connect(x, &QPushButton::clicked, this, [this, i] { excluir(i); });
            h->addWidget(x);
        }
        return w;
    });
}

bool TfrmCupomFidelidadeAA::ExibirForm(int iVenCtrl, Currency ValorLegenda, int iIDIOMA, const QString &sModoTela,
                                       const QList<int> &NaVenda)
{
    // The form lives on the stack for the length of exibir(), whose result is dropped: the coupons
    // left in the list give the answer.
    TfrmCupomFidelidadeAA f(iVenCtrl, ValorLegenda, iIDIOMA, sModoTela, NaVenda, QApplication::activeWindow());
    (void)f.exibir();
    for (const CupomDigitado &c : CuponsDigitados::instancia().cdsCupomFidelidade)
        if (c.Lancar)
            return true;
    return false;
}
