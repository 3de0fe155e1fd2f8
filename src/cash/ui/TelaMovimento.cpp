#include "cash/ui/TelaMovimento.h"

#include "cash/CashMovementEntry.h"
#include "cash/ui/TfrmConsSuprSangria.h"
#include "cash/ui/TelaCaixa.h"
#include "kit/Barras.h"
#include "kit/DialogoMendro.h"
#include "kit/TInterface.h"
#include "kit/Untfuncoes_tela.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QVBoxLayout>

TelaMovimento::TelaMovimento(const QString &nome, const QString &legenda, const QString &titulo, QWidget *parent)
    : TelaMovimentoBase(QStringLiteral("D"), parent)
{
    setObjectName(nome);
    setWindowTitle(legenda);
    const TInterface &pele = *MendroInterface;
    setStyleSheet(folhaEstilo());
    QFont f(TInterface::familiaFonte());
    f.setPointSize(11);
    setFont(f);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *pnlTitulo = new QWidget(this);
    pnlTitulo->setObjectName(QStringLiteral("pnlTitulo"));
    TelaCaixa::CriarBarraTituloRelogio(pnlTitulo, titulo);
    layout->addWidget(pnlTitulo);

    auto *centro = new QHBoxLayout;
    centro->setContentsMargins(24, 24, 24, 24);
    centro->setSpacing(24);
    m_cartao = new QFrame(this);
    m_cartao->setObjectName(QStringLiteral("pnlFicha"));
    // The card does not grow beyond its contents, and the stretches on both sides keep it centred.
    m_cartao->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    centro->addStretch(1);
    centro->addWidget(m_cartao, 0, Qt::AlignVCenter);
    centro->addStretch(1);
    layout->addLayout(centro, 1);

    m_ficha = new QVBoxLayout(m_cartao);
    m_ficha->setContentsMargins(36, 28, 36, 28);
    m_ficha->setSpacing(8);
    m_ficha->addWidget(Untfuncoes::CriarRotulo(m_cartao, legenda, 18, true, pele.corEscura));
    auto *linha = new QFrame(m_cartao);
    linha->setFrameShape(QFrame::HLine);
    linha->setStyleSheet(QStringLiteral("color: #dbe3ec;"));
    m_ficha->addWidget(linha);

    // Rows 0 and 1 are taken below, so further fields belong from row 2 on.
    m_grade = new QGridLayout;
    m_grade->setHorizontalSpacing(14);
    m_grade->setVerticalSpacing(12);
    edControle = new QLineEdit(m_cartao);
    edControle->setObjectName(QStringLiteral("edControle"));
    edControle->setMaxLength(5);
    edControle->setAlignment(Qt::AlignCenter);
    // Nothing or up to five digits is accepted, so the number stays within 0 to 99999 and the
    // field can still be emptied.
    edControle->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,5}")), edControle));
    edControle->setFixedWidth(edControle->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 24);
    btConsultar = new QPushButton(m_cartao);
    btConsultar->setObjectName(QStringLiteral("btConsultar"));
    btConsultar->setFocusPolicy(Qt::NoFocus);
    auto *linhaControle = new QHBoxLayout;
    linhaControle->addWidget(edControle);
    linhaControle->addWidget(btConsultar);
    linhaControle->addStretch(1);
    lbCancelada = new QLabel(m_cartao);
    lbCancelada->setObjectName(QStringLiteral("lbCancelada"));
    lbCancelada->hide();
    linhaControle->addWidget(lbCancelada);
    m_grade->addWidget(rotulo(QStringLiteral("Nº controle")), 0, 0);
    m_grade->addLayout(linhaControle, 0, 1);
    edHistorico = new QLineEdit(m_cartao);
    edHistorico->setObjectName(QStringLiteral("edHistorico"));
    edHistorico->setMaxLength(40);
    // Three quarters of 40 "M" is the width of 30 of them, enough for most texts since "M" is
    // among the widest letters.
    edHistorico->setMinimumWidth(edHistorico->fontMetrics().horizontalAdvance(QString(40, QLatin1Char('M'))) * 3 / 4);
    Untfuncoes::Maiusculas(edHistorico);
    m_grade->addWidget(rotulo(QStringLiteral("Histórico")), 1, 0);
    m_grade->addWidget(edHistorico, 1, 1);
    m_ficha->addLayout(m_grade);

    auto *botoes = new QHBoxLayout;
    botoes->setSpacing(8);
    // Going through the addresses of the members creates and places the buttons in one pass, so
    // the order here is the order on screen. Without a focus policy a click leaves the focus in
    // the field being typed.
    for (QPushButton **b : {&btIncluir, &btExcluir, &btSalvar, &btCancelar, &btnFechar}) {
        *b = new QPushButton(m_cartao);
        (*b)->setFocusPolicy(Qt::NoFocus);
        (*b)->setCursor(Qt::PointingHandCursor);
        botoes->addWidget(*b);
    }
    btIncluir->setObjectName(QStringLiteral("btIncluir"));
    btExcluir->setObjectName(QStringLiteral("btExcluir"));
    btSalvar->setObjectName(QStringLiteral("btSalvar"));
    btCancelar->setObjectName(QStringLiteral("btCancelar"));
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    DialogoMendro::estiloBotaoPrincipal(btSalvar);
    m_ficha->addSpacing(10);
    m_ficha->addLayout(botoes);

    adicionarRodape(layout);

    connect(btConsultar, &QPushButton::clicked, this, [this] { if (modo() == 'B') consultar(); });
    connect(btIncluir, &QPushButton::clicked, this, [this] { if (modo() == 'B') analisar(true); });
    connect(btExcluir, &QPushButton::clicked, this, [this] { estornar(); });
    connect(btSalvar, &QPushButton::clicked, this, [this] { finalizar(); });
    connect(btCancelar, &QPushButton::clicked, this, [this] { cancelar(); });
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechar(); });
    edControle->installEventFilter(this);
    edHistorico->installEventFilter(this);
}

QLabel *TelaMovimento::rotulo(const QString &texto)
{
    auto *l = new QLabel(texto, m_cartao);
    l->setProperty("papel", QStringLiteral("rotulo"));
    return l;
}

void TelaMovimento::setRodape(const QString &texto)
{
    lbRodape->setText(texto);
}

// `estornado` counts only in mode A: it disables btExcluir and shows lbCancelada. A reversed
// movement thus leaves btCancelar as the only enabled button of those set here.
void TelaMovimento::mostrarMovimento(bool estornado)
{
    const CashMovementEntry &r = movimento();
    const bool b = r.modo == CashMovementEntry::B, i = r.modo == CashMovementEntry::I, a = r.modo == CashMovementEntry::A;
    btConsultar->setEnabled(b);
    btIncluir->setEnabled(b);
    btExcluir->setEnabled(a && !estornado);
    btSalvar->setEnabled(i);
    btCancelar->setEnabled(a || i);
    // Outside mode B the number is locked and written from the movement; in B the field keeps the
    // text it has.
    edControle->setReadOnly(!b);
    historicoEditavel(i);
    if (!b)
        edControle->setText(QString::number(r.controle));
    edHistorico->setText(r.historico);
    lbCancelada->setVisible(a && estornado);
    setRodape(r.rodape);
}

void TelaMovimento::consultar()
{
    int numero = 0;
    const bool escolhido = TfrmConsSuprSangria::ExibirForm(tipoConsulta(), numero);
    // The focus returns to the number whether or not an entry was chosen. A chosen one then
    // follows the same path as a number typed and confirmed with Enter.
    edControle->setFocus();
    if (!escolhido)
        return;
    edControle->setText(QString::number(numero));
    analisar(false);
}

void TelaMovimento::cancelar()
{
    movimento().Cancelar();
    edControle->setFocus();
    // If the field already had the focus, setFocus sends no FocusIn and eventFilter does not make
    // this call. When the focus does move, it can run twice, so entrarControle has to bear
    // repetition.
    entrarControle();
}

void TelaMovimento::historicoEditavel(bool sim)
{
    edHistorico->setReadOnly(!sim);
    // ClickFocus takes a locked history out of the Tab order while still letting it be clicked.
    edHistorico->setFocusPolicy(sim ? Qt::StrongFocus : Qt::ClickFocus);
    // A style sheet is not evaluated again by itself when readOnly changes; removing and
    // reapplying the style makes its rules match the new state.
    edHistorico->style()->unpolish(edHistorico);
    edHistorico->style()->polish(edHistorico);
}

bool TelaMovimento::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::FocusIn && o == edControle && modo() == 'B')
        entrarControle();
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (o == edControle && enter) {
            if (modo() == 'B' && !edControle->text().isEmpty())
                analisar(false);
            // Enter is consumed in every mode, even with no number typed, so it never reaches the
            // dialog from this field.
            return true;
        }
        if (o == edControle && k->key() == Qt::Key_Escape && modo() == 'B') {
            edControle->clear();
            fechar();
            return true;
        }
        // Esc in the history abandons the movement and returns to the number, whereas in the
        // number field in mode B it closes the screen.
        if (o == edHistorico && k->key() == Qt::Key_Escape) {
            cancelar();
            return true;
        }
        // A history of spaces only counts as empty, and Enter then does not advance to the next
        // field.
        if (o == edHistorico && enter && !edHistorico->text().trimmed().isEmpty()) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TelaMovimento::keyPressEvent(QKeyEvent *e)
{
    // The shared keys come first, so a key that teclaComum takes never reaches the cases below.
    if (teclaComum(e))
        return;
    switch (e->key()) {
    case Qt::Key_F2:
        if (modo() == 'B' && edControle->hasFocus())
            consultar();
        return;
    case Qt::Key_F3:
        if (modo() == 'B')
            analisar(true);
        return;
    case Qt::Key_F5:
        // The button's state stands in for the mode: mostrarMovimento enables it only in I.
        if (btSalvar->isEnabled())
            finalizar();
        return;
    case Qt::Key_Escape:
        // Reached when eventFilter did not take the key, for example from the number field outside
        // mode B.
        escapeOutro();
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}

void TelaMovimento::showEvent(QShowEvent *e)
{
    TelaMovimentoBase::showEvent(e);
    edControle->setFocus();
    // Called directly because a window being shown may not be active yet, and FocusIn comes only
    // with activation.
    entrarControle();
}
