/*
 * Runs the full-screen list of sales waiting to be called and completes the one whose control
 * number stands in the edit. Preparar reads the mode, checks the pager settings and loads the
 * rows. Choosing a row copies its number to the edit and its sale type to m_tipoVenda, and
 * Concluir looks the sale up by both, calls it, reloads the list and resets the alert. Buttons,
 * list and keys lead to the same few methods, and m_carregando keeps list reloads from moving the
 * focus.
 */
#include "production/ui/TfrmTouchConcluirProducao.h"
#include "kit/DialogoVenda.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/settings/TMDSettings.h"
#include "kit/MenuPrincipal.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QTimer>

namespace {

// Makes a touch button that never takes the focus, so typing stays in the edit after a touch, and
// that is not an auto-default button, so Enter is not turned into a click on it.
QPushButton *botao(QWidget *pai, const QString &texto, const QString &nome)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumHeight(48);
    return b;
}
} // namespace

// Returns false on both paths, so the result does not tell whether the screen was shown or a sale
// was called; the menu entry discards it.
bool TfrmTouchConcluirProducao::ExibirForm()
{
    TfrmTouchConcluirProducao frm;
    if (!frm.Preparar())
        return false;
    frm.setWindowState(Qt::WindowMaximized);
    frm.exec();
    return false;
}

// Builds and connects the widgets only. The mode, the pager protocol and the rows come from
// Preparar, which has to run before the screen is shown; until then m_carregando stays true.
TfrmTouchConcluirProducao::TfrmTouchConcluirProducao() : DialogoMendro(QStringLiteral("Chamar senha"), nullptr, true)
{
    setObjectName(QStringLiteral("frmTouchConcluirProducao"));
    auto *raiz = layoutCorpo();
    auto *centro = new QHBoxLayout;
    grdVendas = new QTableWidget(0, 6, corpo());
    grdVendas->setObjectName(QStringLiteral("grdVendas"));
    grdVendas->setHorizontalHeaderLabels({QStringLiteral("Venda"), QStringLiteral("Pager"), QString(), QStringLiteral("Controle"), QString(),
                                          QString()});
    grdVendas->verticalHeader()->hide();
    grdVendas->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdVendas->setSelectionMode(QAbstractItemView::SingleSelection);
    grdVendas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdVendas->horizontalHeader()->setStretchLastSection(true);
    grdVendas->setColumnWidth(0, 110);
    grdVendas->setColumnWidth(1, 130);
    // Height for 12 rows of 32 pixels plus 30 more, 414 in all; the 32 matches the section size
    // set next.
    grdVendas->setMinimumSize(620, 12 * 32 + 30);
    grdVendas->verticalHeader()->setDefaultSectionSize(32);
    grdVendas->setStyleSheet(QStringLiteral("QTableWidget::item:selected { background: #FFFF80; color: black; }"));
    centro->addWidget(grdVendas, 1);

    auto *direita = new QVBoxLayout;
    edtControle = new QLineEdit(corpo());
    edtControle->setObjectName(QStringLiteral("edtControle"));
    // Six digits at most, so the largest entry is 999999 and the conversion to int in Concluir
    // cannot overflow.
    edtControle->setMaxLength(6);
    edtControle->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtControle));
    edtControle->setMinimumHeight(48);
    QFont f = edtControle->font();
    f.setPointSize(f.pointSize() + 8);
    edtControle->setFont(f);
    direita->addWidget(new QLabel(QStringLiteral("Controle"), corpo()));
    direita->addWidget(edtControle);
    auto *teclado = new QGridLayout;
    const char *teclas[] = {"7", "8", "9", "4", "5", "6", "1", "2", "3"};
    for (int i = 0; i < 9; ++i) {
        auto *b = botao(corpo(), QString::fromLatin1(teclas[i]), QStringLiteral("btn") + QString::fromLatin1(teclas[i]));
        // Three keys to a row: "6" has index 5 and lands in row 1, column 2.
        teclado->addWidget(b, i / 3, i % 3);
        connect(b, &QPushButton::clicked, this, [this, b] {
            if (edtControle->text().size() < 6)
                edtControle->setText(edtControle->text() + b->text());
            edtControle->setFocus();
        });
    }
    auto *virgula = botao(corpo(), QStringLiteral(","), QStringLiteral("btnVirgula"));
    virgula->setEnabled(false);
    auto *zero = botao(corpo(), QStringLiteral("0"), QStringLiteral("btn0"));
    connect(zero, &QPushButton::clicked, this, [this] {
        if (edtControle->text().size() < 6)
            edtControle->setText(edtControle->text() + QLatin1Char('0'));
        edtControle->setFocus();
    });
    btnApagar = botao(corpo(), QStringLiteral("←"), QStringLiteral("btnApagar"));
    connect(btnApagar, &QPushButton::clicked, this, [this] {
        DialogoVenda::apagarUltimo(edtControle);
        edtControle->setFocus();
    });
    teclado->addWidget(virgula, 3, 0);
    teclado->addWidget(zero, 3, 1);
    teclado->addWidget(btnApagar, 3, 2);
    btnLimpar = botao(corpo(), QStringLiteral("Limpar"), QStringLiteral("btnLimpar"));
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        edtControle->clear();
        edtControle->setFocus();
    });
    btnEnter = botao(corpo(), QStringLiteral("Enter"), QStringLiteral("btnEnter"));
    connect(btnEnter, &QPushButton::clicked, this, [this] { Concluir(); });
    teclado->addWidget(btnLimpar, 4, 0, 1, 2);
    teclado->addWidget(btnEnter, 4, 2);
    direita->addLayout(teclado);
    for (int i = 0; i < 3; ++i) {
        // The label carries the key that keyPressEvent maps to the same alert: index 0 gives
        // "Alerta 1 [F9]", index 2 gives "Alerta 3 [F11]".
        btnAlerta[i] = botao(corpo(), QStringLiteral("Alerta %1 [F%2]").arg(i + 1).arg(9 + i), QStringLiteral("btnAlerta%1").arg(i + 1));
        btnAlerta[i]->setCheckable(true);
        // A click on a checkable button toggles it first. escolherAlerta then sets all three
        // states again, so touching the chosen alert a second time leaves it pressed.
        connect(btnAlerta[i], &QPushButton::clicked, this, [this, i] { escolherAlerta(i + 1); });
        direita->addWidget(btnAlerta[i]);
    }
    direita->addStretch(1);
    centro->addLayout(direita);
    raiz->addLayout(centro, 1);

    auto *rodape = new QHBoxLayout;
    rodape->addStretch(1);
    btnSair = botao(corpo(), QStringLiteral("Sair"), QStringLiteral("btnSair"));
    btnConfirmar = botao(corpo(), QStringLiteral("Confirmar"), QStringLiteral("btnConfirmar"));
    DialogoMendro::estiloBotaoPrincipal(btnConfirmar);
    rodape->addWidget(btnSair);
    rodape->addWidget(btnConfirmar);
    raiz->addLayout(rodape);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnConfirmar, &QPushButton::clicked, this, [this] { Concluir(); });
    connect(edtControle, &QLineEdit::returnPressed, this, [this] { Concluir(); });
    // Needed besides currentCellChanged, which is silent when the row touched is already the
    // current one: a touch on it brings its number back after the edit was cleared or typed over.
    connect(grdVendas, &QTableWidget::cellClicked, this, [this](int r, int) {
        linhaEscolhida(r);
        edtControle->setFocus();
        edtControle->selectAll();
    });
    connect(grdVendas, &QTableWidget::currentCellChanged, this, [this](int r, int, int, int) { linhaEscolhida(r); });
}

// The mode is read first because the pager checks, the column title and the list query depend on
// it. Without pagers the protocol and port are neither read nor required.
bool TfrmTouchConcluirProducao::Preparar()
{
    TMDCore &m = ModuloAtual();
    m_modo = ConcluirProducao::ModoAtual(m);
    if (m_modo.pager) {
        const int protocolo = int(MDSettings(m).LerConfiguracaoInt(QStringLiteral("PPR_CODIGO")));
        if (protocolo <= 0) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("O Protocolo de comunicação com o pager não foi selecionado na \"Configuração Geral\". "
                                                          "Verifique."));
            return false;
        }
        if (!ChamadaPedido::ConsultarProtocoloPager(m, MDIdentity(m).iLojaPadrao, protocolo, m_protocolo)) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("O Protocolo de comunicação com o pager NÃO está cadastrado ou está inativo. Verifique."));
            return false;
        }
        m_porta = MDSettings(m).LerConfiguracao(QStringLiteral("CFG_PAGERPORTA")).trimmed();
        if (m_porta.isEmpty()) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("A porta de comunicação com pager não está configurada. Verifique."));
            return false;
        }
        // An alert without a command cannot be chosen.
        for (int i = 0; i < 3; ++i)
            btnAlerta[i]->setEnabled(!m_protocolo.comando[i].isEmpty());
    } else {
        // With all three disabled, pressionarPrimeiroAlerta finds none and the alert stays 0.
        for (QPushButton *b : btnAlerta)
            b->setEnabled(false);
    }
    if (m_modo.painel)
        grdVendas->setHorizontalHeaderItem(1, new QTableWidgetItem(QStringLiteral("Painel de Senha")));
    const bool ok = CarregarLista();
    // Cleared only after the first load; from here on, choosing a row also moves the focus to the
    // edit and selects its text.
    m_carregando = false;
    pressionarPrimeiroAlerta();
    edtControle->setFocus();
    return ok;
}

// Chooses the lowest enabled alert. If only alerts 2 and 3 have a command, the result is 2; if
// none is enabled, 0 is passed on and every button is released.
void TfrmTouchConcluirProducao::pressionarPrimeiroAlerta()
{
    m_alerta = 0;
    for (int i = 0; i < 3 && m_alerta == 0; ++i)
        if (btnAlerta[i]->isEnabled())
            m_alerta = i + 1;
    escolherAlerta(m_alerta);
}

// Makes the three buttons exclusive. A disabled alert is refused and the previous choice stays,
// which matters for the function keys, since they do not pass through the button. 0 is accepted
// and means no alert.
void TfrmTouchConcluirProducao::escolherAlerta(int n)
{
    if (n >= 1 && n <= 3 && !btnAlerta[n - 1]->isEnabled())
        return;
    m_alerta = n;
    for (int i = 0; i < 3; ++i)
        btnAlerta[i]->setChecked(i + 1 == n);
}

// Refills the table from m_linhas, keeping table row and vector index equal, since linhaEscolhida
// uses the row as index. When the query fails the table is left as it was.
bool TfrmTouchConcluirProducao::CarregarLista()
{
    if (!ConcluirProducao::Listar(ModuloAtual(), m_modo, m_linhas))
        return false;
    // The old value is put back at the end: Preparar calls with the flag true and must find it
    // still true, Concluir calls with it false.
    const bool carregando = m_carregando;
    m_carregando = true;
    grdVendas->setRowCount(int(m_linhas.size()));
    for (int r = 0; r < int(m_linhas.size()); ++r) {
        const ConcluirProducao::Linha &l = m_linhas[size_t(r)];
        // One text for each of the six columns, in header order. The second shows the panel's
        // value in panel mode, otherwise the pager number, blank when it is not above 0.
        const QStringList textos{l.tipoTexto,
                                 m_modo.painel ? l.painel : (l.pager > 0 ? QString::number(l.pager) : QString()),
                                 l.legenda1,
                                 QString::number(l.controle1),
                                 l.legenda2,
                                 l.controle2};
        for (int c = 0; c < textos.size(); ++c)
            grdVendas->setItem(r, c, new QTableWidgetItem(textos[c]));
    }
    if (!m_linhas.empty()) {
        grdVendas->setCurrentCell(0, 0);
        // Called directly because setCurrentCell signals nothing when the first cell was already
        // current, and the edit and sale type would keep the values of the row shown before.
        linhaEscolhida(0);
    }
    m_carregando = carregando;
    return true;
}

// Takes a row's number and sale type for the next Concluir. The range check covers the -1 that Qt
// reports when no cell is current, as well as a row with no entry in m_linhas.
void TfrmTouchConcluirProducao::linhaEscolhida(int r)
{
    if (r < 0 || r >= int(m_linhas.size()))
        return;
    const ConcluirProducao::Linha &l = m_linhas[size_t(r)];
    edtControle->setText(QString::number(l.controle1));
    // The row's sale type is the one looked up by the number it shows.
    m_tipoVenda = l.tipoVenda;
    if (!m_carregando) {
        edtControle->setFocus();
        edtControle->selectAll();
    }
}

// Completes the number in the edit, in this order: checks, lookup, confirmation, call, messages,
// reload. Each early return comes before the call, so nothing has been sent or marked by then.
void TfrmTouchConcluirProducao::Concluir()
{
    // "Confirmar" and the Return key also end up here without touching btnEnter, so its state
    // serves as the lock for every way in.
    if (!btnEnter->isEnabled())
        return;
    const QString texto = edtControle->text().trimmed();
    if (texto.isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Favor informar um código de controle"));
        edtControle->setFocus();
        return;
    }
    if (m_linhas.empty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não foram encontrado vendas para concluir a produção."));
        edtControle->setFocus();
        return;
    }
    TMDCore &m = ModuloAtual();
    ConcluirProducao::Linha linha;
    // A number typed by hand is looked up under the sale type of the row chosen last, because only
    // linhaEscolhida changes m_tipoVenda.
    switch (ConcluirProducao::Consultar(m, m_modo, m_tipoVenda, texto.toInt(), linha)) {
    case ConcluirProducao::Busca::Erro:
        // Leaves the number in the edit, so the operator can try again without retyping it.
        return;
    case ConcluirProducao::Busca::NaoEncontrada:
        Untfuncoes::Mensagem(kAtencao, m_modo.pager ? QStringLiteral("Controle %1 não encontrado ou não relacionado a um pager.").arg(texto)
                                                    : QStringLiteral("Controle %1 não encontrado.").arg(texto));
        edtControle->clear();
        return;
    case ConcluirProducao::Busca::Encontrada:
        break;
    }
    // "F" marks a pager that was already called; answering no clears the edit and sends nothing.
    if (m_modo.pager && linha.situacaoPager == QLatin1String("F")
        && !Untfuncoes::Confirmar(QStringLiteral("O pager relacionado já foi chamado. Deseja alertá-lo novamente?"))) {
        edtControle->clear();
        return;
    }
    // "Enter" rests for three seconds after a call, so that one touch calls once.
    btnEnter->setEnabled(false);
    // The button is the context object, so the timer does nothing if the screen is closed within
    // the three seconds.
    QTimer::singleShot(3000, btnEnter, [b = btnEnter] { b->setEnabled(true); });
    const ConcluirProducao::Resultado r = ConcluirProducao::Concluir(m, m_modo, linha, m_alerta, m_protocolo, m_porta);
    if (m_modo.pager) {
        if (r.pagerChamado)
            Untfuncoes::Mensagem(kAtencao, m_modo.painel ? QStringLiteral("Pager número %1 e senha número %2 chamados.").arg(linha.pager).arg(linha.VEN_CONTROLE)
                                                         : QStringLiteral("Pager número %1 chamado.").arg(linha.pager));
        else
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Porta não encontrada ou falha ao enviar comando para o pager."));
    }
    // Told apart from the pager's message: the pager may have been called while another step of
    // the completion failed, and then both messages appear.
    if (!r)
        Untfuncoes::Mensagem(kAtencao, r.erro);
    edtControle->clear();
    (void)CarregarLista();
    // The reload has put the first row's number in the edit. The alert goes back to the first
    // enabled one, and the edit is emptied again so that the next number starts from nothing.
    pressionarPrimeiroAlerta();
    edtControle->clear();
    edtControle->setFocus();
}

// Handles the keys that the focused widget did not consume; the rest go to the base dialog.
void TfrmTouchConcluirProducao::keyPressEvent(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Escape:
    case Qt::Key_F7:
        reject();
        return;
    case Qt::Key_F9:
    case Qt::Key_F10:
    case Qt::Key_F11:
        // In panel mode the alert keys are swallowed without effect. Otherwise the distance from
        // F9 gives the alert: F10 is 1 away, plus 1 makes alert 2.
        if (!m_modo.painel)
            escolherAlerta(e->key() - Qt::Key_F9 + 1);
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Lets the arrows walk the list while the edit has the focus; a focused table moves by
        // itself. The new row reaches the edit through currentCellChanged. With 5 rows, Down on
        // row 4 gives 5, bounded back to 4.
        if (!grdVendas->hasFocus() && !m_linhas.empty()) {
            const int r = qBound(0, grdVendas->currentRow() + (e->key() == Qt::Key_Up ? -1 : 1), int(m_linhas.size()) - 1);
            grdVendas->setCurrentCell(r, 0);
            edtControle->selectAll();
        }
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Concluir();
        return;
    default:
        break;
    }
    DialogoMendro::keyPressEvent(e);
}

// Adds the menu entry. Its visibility is worked out from the mode at each evaluation, and
// ModuloExiste is asked first so that ModuloAtual is not called without a module.
void RegistrarTelaConcluirProducao()
{
    MenuPrincipal::Botao b;
    b.ordem = 950; // after the others: their numbers stay
    b.legenda = QStringLiteral("Chamar senha");
    b.visivel = [] {
        if (!ModuloExiste())
            return false;
        TMDCore &m = ModuloAtual();
        const ConcluirProducao::Modo modo = ConcluirProducao::ModoAtual(m);
        return modo.pager || modo.painel;
    };
    b.abrir = [] { (void)TfrmTouchConcluirProducao::ExibirForm(); };
    MenuPrincipal::registrar(b);
}
