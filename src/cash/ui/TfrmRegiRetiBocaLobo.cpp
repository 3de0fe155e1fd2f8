/*
 * Lets the user record, look up and cancel safe withdrawals on a touch screen built from three
 * stacked pages: 0 asks for the control number, 1 shows the data, 2 lists the entries. A number
 * that exists opens page 1 read-only, an unknown one opens it for a new entry, and a row chosen on
 * page 2 goes back through the same number look-up. RetiradaCofre does the storing and searching;
 * the widgets carry the current entry between steps. Inicializar is the common return point after
 * a success or a cancel. ExibirForm opens the screen just when the terminal has a valid cash date.
 */
#include "cash/ui/TfrmRegiRetiBocaLobo.h"

#include "cash/RelogioCaixa.h"
#include "cash/RetiradaCofre.h"
#include "cash/TMDCaixa.h"
#include "cash/ui/TelaCaixa.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_dialog.h"
#include "kit/DialogoMendro.h"
#include "kit/PainelTeclado.h"
#include "kit/TInterface.h"
#include "kit/TfrmTouchTeclado.h"
#include "kit/Untfuncoes_tela.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QPushButton *botao(QWidget *pai, const QString &texto, const QString &nome)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    b->setMinimumHeight(56);
    b->setMinimumWidth(140);
    // A tap on the button leaves the focus in the field being edited, so pressing it does not by
    // itself raise that field's FocusOut.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Returns the card and, through v, the layout to fill. The caller reuses one v for the three
// cards, so the contents of a card must be added before the next call redirects it.
QFrame *cartao(QWidget *pai, const QString &titulo, QVBoxLayout *&v)
{
    auto *f = new QFrame(pai);
    // The name ties the card to the #pnlFicha rule of the style sheet set in the constructor;
    // renaming one alone loses the white background and border.
    f->setObjectName(QStringLiteral("pnlFicha"));
    v = new QVBoxLayout(f);
    v->setContentsMargins(28, 22, 28, 22);
    v->setSpacing(10);
    v->addWidget(Untfuncoes::CriarRotulo(f, titulo, 16, true, MendroInterface->corEscura));
    return f;
}

} // namespace

TfrmRegiRetiBocaLobo::TfrmRegiRetiBocaLobo(QWidget *parent)
    : QDialog(parent), m_regras(std::make_unique<RetiradaCofre>())
{
    setStyleSheet(MendroInterface->folhaEstilo()
                  + QStringLiteral("#pnlFicha { background: white; border: 1px solid #c3cfdc; border-radius: 10px; }"
                                   "QLabel { background: transparent; }"
                                   "QLineEdit[readOnly=\"true\"] { background: #eef2f7; }"
                                   "#lblCancelada { color: #b00020; font-weight: bold; font-size: 16pt; }"));
    auto *layout = TelaCaixa::IniciarTelaTouch(this, QStringLiteral("frmRegiRetiBocaLobo"), QStringLiteral("Retirada de cofre (Boca de Lobo)"),
                                               QStringLiteral("RETIRADA DE COFRE (BOCA DE LOBO)"));
    QFont f(TInterface::familiaFonte());
    f.setPointSize(13);
    setFont(f);

    auto *centro = new QHBoxLayout;
    centro->setContentsMargins(24, 24, 24, 24);
    centro->setSpacing(24);
    paginas = new QStackedWidget(this);
    centro->addStretch(1);
    centro->addWidget(paginas, 0, Qt::AlignVCenter);
    // Digits for the number, date and time; the observation opens the letter keyboard.
    auto *num = new PainelTeclado(PainelTeclado::Tipo::Numerico, this);
    num->setObjectName(QStringLiteral("pnlTecladoNumerico"));
    centro->addWidget(num, 0, Qt::AlignVCenter);
    centro->addStretch(1);
    layout->addLayout(centro, 1);

    // The number panel.
    QVBoxLayout *v = nullptr;
    QFrame *pnlControle = cartao(paginas, QStringLiteral("Digite o número do controle:"), v);
    edtAuxCtrl = new QLineEdit(pnlControle);
    edtAuxCtrl->setObjectName(QStringLiteral("edtAuxCtrl"));
    edtAuxCtrl->setMaxLength(6);
    // At most six digits, so the later toInt stays within 999999 and cannot overflow. An empty
    // text also passes the validator, which is why Enter tests for it.
    edtAuxCtrl->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,6}")), edtAuxCtrl));
    edtAuxCtrl->setAlignment(Qt::AlignCenter);
    v->addWidget(edtAuxCtrl);
    auto *b1 = new QHBoxLayout;
    btnConsultar = botao(pnlControle, QStringLiteral("Consultar"), QStringLiteral("btnConsultar"));
    btnIncluir = botao(pnlControle, QStringLiteral("Incluir"), QStringLiteral("btnIncluir"));
    btnSair = botao(pnlControle, QStringLiteral("Fechar"), QStringLiteral("btnSair"));
    for (QPushButton *b : {btnConsultar, btnIncluir, btnSair})
        b1->addWidget(b);
    v->addLayout(b1);
    // The order of the addWidget calls fixes the page numbers used by mostrarPagina: this one is
    // 0, the data 1 and the look-up 2.
    paginas->addWidget(pnlControle);

    // The data panel.
    QFrame *pnlDados = cartao(paginas, QStringLiteral("Digite os dados da retirada:"), v);
    auto *g = new QGridLayout;
    edtControle = new QLineEdit(pnlDados);
    edtControle->setObjectName(QStringLiteral("edtControle"));
    edtControle->setReadOnly(true);
    edtData = new QLineEdit(pnlDados);
    edtData->setObjectName(QStringLiteral("edtData"));
    // The mask forces the shape, not the value: a 31 February can be typed, and Confirmar is where
    // it is refused.
    edtData->setInputMask(QStringLiteral("99/99/9999"));
    edtHora = new QLineEdit(pnlDados);
    edtHora->setObjectName(QStringLiteral("edtHora"));
    edtHora->setInputMask(QStringLiteral("99:99:99"));
    edtObservacao = new QLineEdit(pnlDados);
    edtObservacao->setObjectName(QStringLiteral("edtObservacao"));
    // The same 40 is applied in eventFilter to text coming from the touch keyboard; change both
    // together.
    edtObservacao->setMaxLength(40);
    edtObservacao->setMinimumWidth(420);
    Untfuncoes::Maiusculas(edtObservacao);
    g->addWidget(new QLabel(QStringLiteral("Nº controle"), pnlDados), 0, 0);
    g->addWidget(edtControle, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Data"), pnlDados), 1, 0);
    g->addWidget(edtData, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Hora"), pnlDados), 2, 0);
    g->addWidget(edtHora, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Observação"), pnlDados), 3, 0);
    g->addWidget(edtObservacao, 3, 1);
    v->addLayout(g);
    lblCancelada = new QLabel(QStringLiteral("RETIRADA CANCELADA"), pnlDados);
    lblCancelada->setObjectName(QStringLiteral("lblCancelada"));
    v->addWidget(lblCancelada);
    auto *b2 = new QHBoxLayout;
    btnConfirmar = botao(pnlDados, QStringLiteral("Confirmar"), QStringLiteral("btnConfirmar"));
    DialogoMendro::estiloBotaoPrincipal(btnConfirmar);
    btnExcluir = botao(pnlDados, QStringLiteral("Excluir"), QStringLiteral("btnExcluir"));
    btnCancelar = botao(pnlDados, QStringLiteral("Cancelar"), QStringLiteral("btnCancelar"));
    for (QPushButton *b : {btnConfirmar, btnExcluir, btnCancelar})
        b2->addWidget(b);
    v->addLayout(b2);
    paginas->addWidget(pnlDados);

    // The look-up panel.
    QFrame *pnlConsulta = cartao(paginas, QStringLiteral("Consulta de lançamentos:"), v);
    grdConsulta = new QTableWidget(0, 4, pnlConsulta);
    grdConsulta->setObjectName(QStringLiteral("grdConsulta"));
    grdConsulta->setHorizontalHeaderLabels({QStringLiteral("Data / Hora"), QStringLiteral("Observação"), QStringLiteral("Cancelado?"),
                                            QStringLiteral("Nº controle")});
    grdConsulta->verticalHeader()->hide();
    grdConsulta->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grdConsulta->horizontalHeader()->setStretchLastSection(true);
    grdConsulta->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdConsulta->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdConsulta->setMinimumSize(640, 260);
    v->addWidget(grdConsulta);
    auto *b3 = new QHBoxLayout;
    btnConsConfirmar = botao(pnlConsulta, QStringLiteral("Confirmar"), QStringLiteral("btnConsConfirmar"));
    btnConsCancelar = botao(pnlConsulta, QStringLiteral("Cancelar"), QStringLiteral("btnConsCancelar"));
    b3->addWidget(btnConsConfirmar);
    b3->addWidget(btnConsCancelar);
    v->addLayout(b3);
    paginas->addWidget(pnlConsulta);

    connect(edtAuxCtrl, &QLineEdit::returnPressed, this, &TfrmRegiRetiBocaLobo::Enter);
    connect(btnIncluir, &QPushButton::clicked, this, &TfrmRegiRetiBocaLobo::Incluir);
    connect(btnConsultar, &QPushButton::clicked, this, &TfrmRegiRetiBocaLobo::ConsultarLista);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnConfirmar, &QPushButton::clicked, this, &TfrmRegiRetiBocaLobo::Confirmar);
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmRegiRetiBocaLobo::Excluir);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmRegiRetiBocaLobo::Inicializar);
    // Return in the observation confirms a new entry. Enter hides btnConfirmar for a stored one,
    // so there the key does nothing here.
    connect(edtObservacao, &QLineEdit::returnPressed, this, [this] {
        if (btnConfirmar->isVisible())
            Confirmar();
    });
    connect(btnConsCancelar, &QPushButton::clicked, this, &TfrmRegiRetiBocaLobo::Inicializar);
    connect(btnConsConfirmar, &QPushButton::clicked, this, [this] {
        // Row -1 means that nothing is current, and then item() would have no cell to return.
        const int linha = grdConsulta->currentRow();
        if (linha < 0)
            return;
        // Column 3 is the control number written by ConsultarLista. Putting it in edtAuxCtrl and
        // calling Enter opens the entry exactly as if it had been typed, so page 0 is just a
        // passing stop.
        edtAuxCtrl->setText(grdConsulta->item(linha, 3)->text());
        mostrarPagina(0);
        Enter();
    });
    // The time is watched for its check on leaving, the observation for the touch that opens the
    // letter keyboard.
    edtHora->installEventFilter(this);
    edtObservacao->installEventFilter(this);
    // Needs all the widgets above, since it fills the fields, picks the page and sets the focus.
    Inicializar();
}

// Kept in this file because deleting m_regras needs the full RetiradaCofre, which the header
// merely forward-declares.
TfrmRegiRetiBocaLobo::~TfrmRegiRetiBocaLobo() = default;

// Clears the entry and goes back to page 0 with the next number suggested. The read-only flags and
// the buttons of page 1 are left as they were; Enter and Incluir both set them before showing that
// page.
void TfrmRegiRetiBocaLobo::Inicializar()
{
    edtControle->clear();
    edtData->clear();
    edtHora->setText(QStringLiteral("00:00:00"));
    edtObservacao->clear();
    edtAuxCtrl->setText(QString::number(m_regras->ProximoNumero()));
    mostrarPagina(0);
    edtAuxCtrl->setFocus();
    // Selected so that the first digit typed replaces the suggestion instead of being added to it.
    edtAuxCtrl->selectAll();
}

// Looks the number up and shows the stored entry, or starts a new one when there is none. With 12
// suggested and not yet stored, pressing Return leads straight to Incluir with 12.
void TfrmRegiRetiBocaLobo::Enter()
{
    const QString t = edtAuxCtrl->text().trimmed();
    if (t.isEmpty())
        return;
    const std::optional<RetiradaCofreDados> r = m_regras->Consultar(t.toInt());
    if (!r) {
        Incluir();
        return;
    }
    edtControle->setText(QString::number(r->RCO_CODIGO));
    edtObservacao->setText(r->RCO_OBSERVACAO);
    edtData->setText(r->RCO_DTRETIRADA.toString(QStringLiteral("dd/MM/yyyy")));
    edtHora->setText(r->RCO_HRRETIRADA);
    // A stored entry can be viewed or cancelled, not edited. Incluir has to undo this, as the same
    // fields serve new entries.
    for (QLineEdit *e : {edtData, edtHora, edtObservacao})
        e->setReadOnly(true);
    const bool cancelada = r->RCO_CANCELADO == QLatin1String("S");
    btnConfirmar->hide();
    // A withdrawal already cancelled ("S") shows the red label and no delete button, leaving
    // Cancelar as the way back.
    btnExcluir->setVisible(!cancelada);
    btnCancelar->show();
    lblCancelada->setVisible(cancelada);
    mostrarPagina(1);
}

// Opens page 1 for a new entry under the number on page 0, with the current date and time as
// editable defaults. Nothing is stored until Confirmar. The btnIncluir button comes here directly,
// without the look-up that Enter makes.
void TfrmRegiRetiBocaLobo::Incluir()
{
    edtControle->setText(edtAuxCtrl->text().trimmed());
    const QDateTime agora = Caixa::Agora();
    edtData->setText(agora.date().toString(QStringLiteral("dd/MM/yyyy")));
    edtHora->setText(agora.time().toString(QStringLiteral("HH:mm:ss")));
    for (QLineEdit *e : {edtData, edtHora, edtObservacao})
        e->setReadOnly(false);
    btnConfirmar->show();
    btnCancelar->show();
    btnExcluir->hide();
    lblCancelada->hide();
    mostrarPagina(1);
    edtObservacao->setFocus();
}

// Checks the date, then the time, and stops at the first error with the focus on that field. An
// incomplete date fails like an impossible one, since fromString returns an invalid QDate for
// both.
void TfrmRegiRetiBocaLobo::Confirmar()
{
    const QDate data = QDate::fromString(edtData->text(), QStringLiteral("dd/MM/yyyy"));
    if (!data.isValid()) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Data inválida."));
        edtData->setFocus();
        return;
    }
    if (!RetiradaCofre::HoraValida(edtHora->text())) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Hora inválida."));
        edtHora->setFocus();
        return;
    }
    // A result of zero or less keeps page 1 and the typed data, so the user can try again; a
    // positive one resets the screen for the next entry.
    if (m_regras->Incluir(edtControle->text().toInt(), data, edtHora->text(), edtObservacao->text()) > 0)
        Inicializar();
}

void TfrmRegiRetiBocaLobo::Excluir()
{
    // Works on the number shown in edtControle, which is read-only and therefore still the one
    // Enter loaded. If the rules report failure, the entry stays on screen.
    if (m_regras->Excluir(edtControle->text().toInt()))
        Inicializar();
}

void TfrmRegiRetiBocaLobo::ConsultarLista()
{
    const std::vector<RetiradaCofreDados> lista = m_regras->Listar();
    // Also drops the rows left from a longer earlier list; setItem below replaces the remaining
    // cells, and the table owns and deletes the items.
    grdConsulta->setRowCount(int(lista.size()));
    for (int i = 0; i < int(lista.size()); ++i) {
        const RetiradaCofreDados &r = lista[size_t(i)];
        // The order must match the header labels, and the number must stay last because the
        // confirm handler reads it from column 3.
        const QStringList campos{r.RCO_DTRETIRADA.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') + r.RCO_HRRETIRADA,
                                 r.RCO_OBSERVACAO, r.RCO_CANCELADO == QLatin1String("S") ? QStringLiteral("SIM") : QStringLiteral("NÃO"),
                                 QString::number(r.RCO_CODIGO)};
        for (int c = 0; c < 4; ++c)
            grdConsulta->setItem(i, c, new QTableWidgetItem(campos[c]));
    }
    // Makes the first row current, so btnConsConfirmar works without touching the list. With no
    // entries the page still opens, but that button is disabled and btnConsCancelar leads back.
    if (!lista.empty())
        grdConsulta->selectRow(0);
    btnConsConfirmar->setEnabled(!lista.empty());
    mostrarPagina(2);
}

void TfrmRegiRetiBocaLobo::mostrarPagina(int pagina)
{
    // The card takes the size of the panel shown, not of the largest one.
    for (int i = 0; i < paginas->count(); ++i)
        paginas->widget(i)->setSizePolicy(i == pagina ? QSizePolicy::Preferred : QSizePolicy::Ignored,
                                          i == pagina ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    // Comes after the size policies, so that adjustSize measures the new page with the other two
    // already ignored.
    paginas->setCurrentIndex(pagina);
    paginas->adjustSize();
}

// Handles two fields: a touch on an editable observation opens the letter keyboard, and leaving an
// editable time checks it. The touch is consumed; the focus event is passed on, so the line edit
// still does its own work.
bool TfrmRegiRetiBocaLobo::eventFilter(QObject *o, QEvent *e)
{
    if (o == edtObservacao && e->type() == QEvent::MouseButtonRelease && !edtObservacao->isReadOnly()) {
        QString texto = edtObservacao->text();
        // texto carries the current observation in and the edited one out; the field is rewritten
        // just when the keyboard form returns true.
        if (TfrmTouchTecladoAlfa::ExibirForm(windowTitle(), QStringLiteral("Observação"), texto, false))
            edtObservacao->setText(texto.toUpper().left(40));
        edtObservacao->setFocus();
        return true;
    }
    // Leaving the time with something that is not a time brings the focus back.
    if (o == edtHora && e->type() == QEvent::FocusOut && !edtHora->isReadOnly() && paginas->currentIndex() == 1
        && !RetiradaCofre::HoraValida(edtHora->text()) && (btnCancelar->underMouse() == false)) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Hora inválida."));
        edtHora->setFocus();
    }
    return QDialog::eventFilter(o, e);
}

void TfrmRegiRetiBocaLobo::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawPixmap(rect(), MendroInterface->ImageMainCad(size()));
}

void TfrmRegiRetiBocaLobo::ExibirForm()
{
    TMDCaixa::instancia().CaixaAberto(); // the terminal's cash date, when its cash register is open
    // Tested before the form is built, because its constructor already asks the rules for the next
    // number.
    if (!MDIdentity->dCAI_DATA.isValid()) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"),
                             QStringLiteral("O caixa não está aberto nesse PDV. Não será possível registrar retiradas."));
        return;
    }
    TfrmRegiRetiBocaLobo frm;
    frm.setWindowState(Qt::WindowFullScreen);
    frm.exec();
}
