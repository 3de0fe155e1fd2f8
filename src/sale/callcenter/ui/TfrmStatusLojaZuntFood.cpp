/*
 * Runs two modal screens: one that activates or inactivates the store per module with a reason,
 * and a closing date-time dialog it can open on the way. The static ExibirForm loads the state
 * kept by StatusLojaZuntFood and puts the starting action in it; the constructor reads that state
 * to paint itself, so the load has to come first. Mouse and arrow keys end in DefinirAcao,
 * SelecionarModulo and MoverMotivo, which keep the checked buttons, the reason list and the
 * members in step. Confirmar passes the module and reason to StatusLojaZuntFood, then shows the
 * resulting state.
 */
#include "sale/callcenter/ui/TfrmStatusLojaZuntFood.h"

#include "core/Untfuncoes_date.h"
#include "core/Untfuncoes_dialog.h"
#include "core/settings/TMDSettings.h"
#include "sale/online/TMDZuntFood.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <tuple>

// ---- The closing date-time.

bool TfrmZuntFoodDataHoraFech::ExibirForm(QDateTime &valor)
{
    TfrmZuntFoodDataHoraFech tela(valor);
    if (tela.execSobreFundo() != QDialog::Accepted) // the screens behind dimmed
        return false;
    // Written only after an accepted dialog, so on cancel the caller's date-time stays as it was.
    valor = tela.valor;
    return true;
}

// An invalid `inicial` leaves both fields blank; otherwise they start from it in the layouts that
// Confirmar parses back.
TfrmZuntFoodDataHoraFech::TfrmZuntFoodDataHoraFech(const QDateTime &inicial) : DialogoVenda(QStringLiteral("Date e Hora Fechamento"))
{
    setObjectName(QStringLiteral("frmZuntFoodDataHoraFech"));
    telaCheiaVenda({.relogioSegundos = 30});
    layoutCorpo()->addWidget(new QLabel(QStringLiteral("Informe a data e hora de fechamento da loja: "), corpo()));
    auto *linha = new QHBoxLayout;
    layoutCorpo()->addLayout(linha);
    edtData = new QLineEdit(corpo());
    edtData->setObjectName(QStringLiteral("edtData"));
    edtData->setInputMask(QStringLiteral("99/99/9999;_"));
    edtHora = new QLineEdit(corpo());
    edtHora->setObjectName(QStringLiteral("edtHora"));
    edtHora->setInputMask(QStringLiteral("99:99;_"));
    if (inicial.isValid()) {
        edtData->setText(inicial.date().toString(QStringLiteral("dd/MM/yyyy")));
        edtHora->setText(inicial.time().toString(QStringLiteral("HH:mm")));
    }
    linha->addWidget(edtData);
    linha->addWidget(edtHora);
    // The dialog closes as accepted only when Confirmar took the values; a refused date or time
    // keeps it open with what was typed.
    botoesConfirmarCancelar(true, [this] {
        if (Confirmar())
            accept();
    });
}

bool TfrmZuntFoodDataHoraFech::Confirmar()
{
    // The mask leaves its separators in the text, so an untouched field reads "//", which fails
    // here as an invalid date and not as an empty one.
    const QDate d = QDate::fromString(edtData->text(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid()) {
        Untfuncoes::Mensagem(QStringLiteral("Erro"), QStringLiteral("Data inválida."));
        edtData->setFocus();
        return false;
    }
    // The time as every time field checks it: the message is ValidarHora's own.
    if (!Untfuncoes::ValidarHora(edtHora->text())) {
        edtHora->setFocus();
        return false;
    }
    // "H:m" takes one or two digits for each part, so "9:5" would read as 09:05.
    const QTime h = QTime::fromString(edtHora->text().trimmed(), QStringLiteral("H:m"));
    QString mensagem;
    if (!StatusLojaZuntFood::ValidarDataHoraFech(QDateTime(d, h), mensagem)) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), mensagem);
        return false;
    }
    // Set only after the date, the time and the rule on the two together have passed; ExibirForm
    // copies it out from here.
    valor = QDateTime(d, h);
    return true;
}

// ---- The screen.

void TfrmStatusLojaZuntFood::ExibirForm(const QString &ps_TipoStat)
{
    QStringList retorno;
    TMDZuntFood::instancia().EnviRequPend(retorno);
    // Only the first reply is shown, from its fifth '|' field to the end: "a|b|c|d|text|more"
    // shows "text|more".
    if (!retorno.isEmpty())
        Untfuncoes::Mensagem(QStringLiteral("Mensagem retorno Webservice ZuntFood"), retorno.first().section(QLatin1Char('|'), 4));
    StatusLojaZuntFood::CarregarEstado();
    // Anything other than "H" counts as "D". It is set after the load so that the requested action
    // stands, and before the screen is built because the constructor reads it.
    StatusLojaZuntFood::estado().acao = ps_TipoStat == QLatin1String("H") ? QStringLiteral("H") : QStringLiteral("D");
    TfrmStatusLojaZuntFood tela;
    tela.exec();
}

// Builds the widgets first and fills them last: the three closing calls use the panels, the module
// buttons, the model and the list, which must all exist by then.
TfrmStatusLojaZuntFood::TfrmStatusLojaZuntFood() : DialogoVenda(QStringLiteral("Status da Loja"))
{
    setObjectName(QStringLiteral("frmStatusLojaZuntFood"));
    // the sale screens' frame: the terminal's title bar with its clock, the footer with the
    // fiscal menu, the screen's controls between them
    telaCheiaVenda({.corpoInteiro = true, .relogioSegundos = 30});
    auto *titulo = new QLabel(QStringLiteral("STATUS DO ZUNT FOOD"), corpo());
    titulo->setAlignment(Qt::AlignCenter);
    titulo->setStyleSheet(QStringLiteral("font-size: 20pt; font-weight: bold; padding: 8px;"));
    layoutCorpo()->addWidget(titulo);

    auto *paineis = new QHBoxLayout;
    layoutCorpo()->addLayout(paineis);
    pnlDelivery = new QLabel(corpo());
    pnlTakeOut = new QLabel(corpo());
    for (QLabel *p : {pnlDelivery, pnlTakeOut}) {
        p->setAlignment(Qt::AlignCenter);
        p->setMinimumHeight(40);
        paineis->addWidget(p);
    }
    pnlDelivery->setObjectName(QStringLiteral("pnlDelivery"));
    pnlTakeOut->setObjectName(QStringLiteral("pnlTakeOut"));

    auto *acoes = new QHBoxLayout;
    layoutCorpo()->addLayout(acoes);
    btnAtivar = new QPushButton(QStringLiteral("Ativar"), corpo());
    btnInativar = new QPushButton(QStringLiteral("Inativar"), corpo());
    btnAtivar->setObjectName(QStringLiteral("btnAtivar"));
    btnInativar->setObjectName(QStringLiteral("btnInativar"));
    for (QPushButton *b : {btnAtivar, btnInativar}) {
        // A click flips a checkable button by itself; DefinirAcao then sets both again from the
        // action, so clicking the one already down does not leave both up.
        b->setCheckable(true);
        b->setMinimumHeight(50);
        b->setFocusPolicy(Qt::NoFocus);
        acoes->addWidget(b);
    }
    QObject::connect(btnAtivar, &QPushButton::clicked, this, [this] { DefinirAcao(QStringLiteral("H")); });
    QObject::connect(btnInativar, &QPushButton::clicked, this, [this] { DefinirAcao(QStringLiteral("D")); });

    // The module grid: one row of three, which the arrow keys walk when it has the focus.
    grdModulos = new QWidget(corpo());
    grdModulos->setObjectName(QStringLiteral("grdModulos"));
    // The buttons inside refuse the focus, so the grid widget holds it for the whole row and is
    // what the key handler below compares with.
    grdModulos->setFocusPolicy(Qt::StrongFocus);
    auto *modulos = new QHBoxLayout(grdModulos);
    modulos->setContentsMargins(0, 0, 0, 0);
    layoutCorpo()->addWidget(grdModulos);
    for (int m = 0; m < 3; ++m) {
        auto *b = new QPushButton(StatusLojaZuntFood::DescricaoModulo(m), grdModulos);
        b->setObjectName(QStringLiteral("btnModulo%1").arg(m));
        b->setCheckable(true);
        b->setMinimumHeight(50);
        b->setFocusPolicy(Qt::NoFocus);
        // A module the store does not work with is only greyed, not disabled: its click still
        // reaches SelecionarModulo, which tells the operator why it is refused.
        const bool trabalha = m == 0 || (m == 1 ? StatusLojaZuntFood::TrabalhaDelivery() : StatusLojaZuntFood::TrabalhaTakeOut());
        if (!trabalha)
            b->setStyleSheet(QStringLiteral("color: gray;"));
        QObject::connect(b, &QPushButton::clicked, this, [this, m] {
            SelecionarModulo(m);
            // Gives the grid the focus after a click, so the arrows go on from the module just
            // chosen.
            grdModulos->setFocus();
        });
        modulos->addWidget(b);
        m_modulos[m] = b;
    }
    // Claims a key only when it is an arrow and the module grid has the focus; in the reason list
    // the arrows are left alone.
    aoTecla = [this](int key, const QString &) {
        if (focusWidget() != grdModulos || (key != Qt::Key_Left && key != Qt::Key_Right && key != Qt::Key_Up && key != Qt::Key_Down))
            return false;
        TeclaModulo(key);
        return true;
    };

    m_modelo = new QStandardItemModel(this);
    auto *motivos = new QHBoxLayout;
    layoutCorpo()->addLayout(motivos, 1);
    m_lista = new QListView(corpo());
    m_lista->setObjectName(QStringLiteral("grdMotivos"));
    m_lista->setModel(m_modelo);
    m_lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    motivos->addWidget(m_lista, 1);
    // The reasons' up and down buttons move the current reason by one row.
    auto *setas = new QVBoxLayout;
    motivos->addLayout(setas);
    for (const auto &[nome, texto, passo] : {std::tuple{"btnMotivoAcima", u"\u25B2", -1}, std::tuple{"btnMotivoAbaixo", u"\u25BC", 1}}) {
        auto *b = new QPushButton(QString::fromUtf16(texto), corpo());
        b->setObjectName(QString::fromLatin1(nome));
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumSize(50, 50);
        // A plain int copy for the lambda, as a structured binding cannot be captured under every
        // language standard.
        const int p = passo;
        QObject::connect(b, &QPushButton::clicked, this, [this, p] { MoverMotivo(p); });
        setas->addWidget(b);
    }
    setas->addStretch();
    auto *rodape = linhaBotoes();
    auto *confirmar = botao(QStringLiteral("Confirmar"), [this] { Confirmar(); });
    confirmar->setObjectName(QStringLiteral("btnConfirmar"));
    auto *sair = botao(QStringLiteral("Sair"), [this] { reject(); });
    sair->setObjectName(QStringLiteral("btnSair"));
    rodape->addWidget(confirmar);
    rodape->addWidget(sair);

    AtualizarPaineis();
    SelecionarModulo(0);
    DefinirAcao(StatusLojaZuntFood::estado().acao);
}

// The colour looks at the store's setup before the status: a delivery type it does not work with
// is grey whatever its status, otherwise "S" is green and anything else red. The text follows the
// status alone.
void TfrmStatusLojaZuntFood::AtualizarPaineis()
{
    const auto &e = StatusLojaZuntFood::estado();
    const auto pintar = [](QLabel *p, const QString &nome, bool trabalha, const QString &status) {
        p->setText(nome + (status == QLatin1String("S") ? QStringLiteral(": Ativo") : QStringLiteral(": Inativo")));
        const QString cor = !trabalha ? QStringLiteral("#B4B4B6") : status == QLatin1String("S") ? QStringLiteral("#009F00") : QStringLiteral("#DB042F");
        p->setStyleSheet(QStringLiteral("background-color: %1; color: white; font-weight: bold;").arg(cor));
    };
    pintar(pnlDelivery, QStringLiteral("Delivery"), StatusLojaZuntFood::TrabalhaDelivery(), e.statusDelivery);
    pintar(pnlTakeOut, QStringLiteral("Take Out"), StatusLojaZuntFood::TrabalhaTakeOut(), e.statusTakeOut);
}

void TfrmStatusLojaZuntFood::DefinirAcao(const QString &acao)
{
    StatusLojaZuntFood::estado().acao = acao;
    btnAtivar->setChecked(acao == QLatin1String("H"));
    btnInativar->setChecked(acao == QLatin1String("D"));
    // A failed load empties the list, so reasons of the previous action can never be confirmed
    // under the new one.
    if (!StatusLojaZuntFood::CarregarMotivos(acao, m_motivos))
        m_motivos.clear();
    // The rows are rebuilt in the order of m_motivos, since MotivoEscolhido uses the row number as
    // index into it. With no reasons there is no current row and the choice is null.
    m_modelo->clear();
    for (const auto &m : m_motivos)
        m_modelo->appendRow(new QStandardItem(m.CML_DESCRICAO));
    if (!m_motivos.empty())
        m_lista->setCurrentIndex(m_modelo->index(0, 0));
}

void TfrmStatusLojaZuntFood::SelecionarModulo(int modulo)
{
    const bool trabalha = modulo == 0 || (modulo == 1 ? StatusLojaZuntFood::TrabalhaDelivery() : StatusLojaZuntFood::TrabalhaTakeOut());
    if (!trabalha) {
        Untfuncoes::Mensagem(QStringLiteral("ERRO"), QStringLiteral("A loja não está configurada para trabalhar com o tipo de entrega \"")
                                                          + StatusLojaZuntFood::DescricaoModulo(modulo)
                                                          + QStringLiteral("\" na integração com o Zunt Food. "));
        // A refusal falls back to module 0, which is always allowed, and goes on below so that the
        // button just clicked is unchecked again.
        modulo = 0;
    }
    m_modulo = modulo;
    for (int m = 0; m < 3; ++m)
        m_modulos[m]->setChecked(m == modulo);
}

// Turns the key into a step (right 1, left -1, up and down 0) and lets ModuloPelaSeta choose the
// target, telling it which of the two delivery types are configured "N".
void TfrmStatusLojaZuntFood::TeclaModulo(int key)
{
    const int seta = key == Qt::Key_Right ? 1 : key == Qt::Key_Left ? -1 : 0;
    const auto n = [](const char *chave) { return MDSettings->LerConfiguracao(QString::fromLatin1(chave)).trimmed() == QLatin1String("N"); };
    const int m = StatusLojaZuntFood::ModuloPelaSeta(m_modulo, seta, n("CFG_ZFDAPPDELIVERY"), n("CFG_ZFDAPPTAKEOUT"));
    // Reselects only on a change, so a key that leads nowhere does nothing.
    if (m != m_modulo)
        SelecionarModulo(m);
}

void TfrmStatusLojaZuntFood::MoverMotivo(int passo)
{
    const int linhas = m_modelo->rowCount();
    if (linhas == 0)
        return;
    // Stops at both ends: with 5 rows, row 4 plus 1 stays 4. With no current row (-1) either
    // button lands on row 0. The empty list has to leave earlier, as the upper bound would be -1.
    const int r = qBound(0, m_lista->currentIndex().row() + passo, linhas - 1);
    m_lista->setCurrentIndex(m_modelo->index(r, 0));
}

// The pointer goes into m_motivos and holds only until DefinirAcao reloads the reasons.
const StatusLojaZuntFood::Motivo *TfrmStatusLojaZuntFood::MotivoEscolhido() const
{
    const int r = m_lista->currentIndex().row();
    return r >= 0 && r < int(m_motivos.size()) ? &m_motivos[size_t(r)] : nullptr;
}

void TfrmStatusLojaZuntFood::Confirmar()
{
    int modulo = m_modulo;
    // The callback lets the rules ask for the closing date-time without knowing the dialog; false
    // from it means the operator cancelled.
    const auto r = StatusLojaZuntFood::Confirmar(modulo, MotivoEscolhido(), [](QDateTime &v) { return TfrmZuntFoodDataHoraFech::ExibirForm(v); });
    // Selects whatever module the local variable holds after the call, then repaints the panels;
    // the screen stays open unless the result asks to close it.
    SelecionarModulo(modulo);
    AtualizarPaineis();
    if (r.fechar)
        accept();
}
