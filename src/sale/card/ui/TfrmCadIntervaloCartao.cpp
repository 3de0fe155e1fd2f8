/*
 * Runs the screen on which one store's card ranges for one day are listed, added, changed and
 * deleted. Focus drives it: entering the date drops the loaded day, entering the range number
 * loads it and proposes the next number, and confirming that number switches from browsing to
 * changing or including. estadoBotao turns the mode, the focus and the day's flags into enabled
 * fields and buttons. Saving and deleting go through IntervaloCartao, after which the ranges are
 * read again and the focus returns to the range number. The store is not held here but in
 * MDIdentity->iLOJ_CODIGO, from which the queries take it.
 */
#include "sale/card/ui/TfrmCadIntervaloCartao.h"

#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_date.h"
#include "core/Untfuncoes_dialog.h"
#include "core/settings/TMDSettings.h"
#include "core/store/TMDLojas.h"
#include "sale/card/IntervaloCartao.h"
#include "kit/DialogoVenda.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>

namespace {

using IntervaloCartao::Campo;

const QString kFormIntervalo = QStringLiteral("FRMCADINTERVALOCARTAO");

// The screen's state: the mode ('B' browsing, 'E' changing, 'I' including) and the day loaded.
class TelaIntervalo
{
public:
    explicit TelaIntervalo(bool abertura);
    [[nodiscard]] bool preparar();
    void exibir();

private:
    void estadoBotao();
    void entrarData();
    [[nodiscard]] bool temData() const;
    [[nodiscard]] bool carregarDia();
    void entrarSequencia();
    void confirmarSequencia();
    void exibirSequencia();
    void salvar();
    void excluir();
    void cancelar();
    void concluir();
    void esc();
    void mostrarFaixas();
    void focar(QLineEdit *e);
    void voltarAoNumero(bool recarregar);
    void voltarAData();

    DialogoVenda d;
    bool m_abertura;
    char m_modo = 'B';
    // True from a successful carregarDia until the date field is entered again. It spares
    // entrarSequencia a new reading each time the focus comes back to the range number, for
    // example after a message box closes.
    bool m_carregado = false;
    QDate m_data;
    // Flags of the loaded day, filled by IntervaloCartao::PermitirAlterar. bPermitirAlterar opens
    // the fields for typing; bDataAnterior keeps adding and deleting disabled even when changes
    // are allowed.
    IntervaloCartao::Dia m_dia;
    // Ranges of the loaded day in the order of the grid rows. A clicked row number is used
    // directly as an index here, so list and grid must be refilled together.
    std::vector<IntervaloCartao::Faixa> m_faixas;
    QStringList m_lojas;
    QComboBox *cbxLoja = nullptr;
    QLineEdit *dedData = nullptr, *edtSequencia = nullptr, *edtCartaoInicial = nullptr, *edtCartaoFinal = nullptr;
    QPushButton *btnIncluir = nullptr, *btnExcluir = nullptr, *btnSalvar = nullptr, *btnCancelar = nullptr, *btnVoltar = nullptr,
                *btnSair = nullptr;
    QTableWidget *DBGrid1 = nullptr;
    QLabel *lblAjuda = nullptr, *lblModo = nullptr;
};

// Builds an edit for up to four digits, so 0 to 9999. The validator also accepts an empty field,
// which confirmarSequencia reads as a request for the next number. The edit is the validator's
// parent and deletes it.
QLineEdit *numeroIntervalo(QWidget *pai, const char *nome)
{
    auto *e = new QLineEdit(QStringLiteral("0"), pai);
    e->setObjectName(QLatin1String(nome));
    e->setMaxLength(4);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), e));
    return e;
}

TelaIntervalo::TelaIntervalo(bool abertura) : d(QStringLiteral("Cadastro de Intervalo de Cartões Válidos")), m_abertura(abertura)
{
    d.setObjectName(QStringLiteral("frmCadIntervaloCartao"));
    d.resize(552, 473);
    auto *g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Loja"), d.corpo()), 0, 0);
    cbxLoja = new QComboBox(d.corpo());
    cbxLoja->setObjectName(QStringLiteral("cbxLoja"));
    cbxLoja->setToolTip(QStringLiteral("Selecione uma loja."));
    g->addWidget(cbxLoja, 0, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Data"), d.corpo()), 1, 0);
    dedData = new QLineEdit(d.corpo());
    dedData->setObjectName(QStringLiteral("dedData"));
    dedData->setInputMask(QStringLiteral("99/99/9999;_"));
    dedData->setToolTip(QStringLiteral("Informe a data."));
    g->addWidget(dedData, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Seqüência"), d.corpo()), 2, 0);
    g->addWidget(new QLabel(QStringLiteral("Cartão Inicial"), d.corpo()), 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Cartão Final"), d.corpo()), 2, 2);
    // Creation order sets the focus chain, and esc walks it backwards: final number, initial
    // number, range number.
    edtSequencia = numeroIntervalo(d.corpo(), "edtSequencia");
    edtCartaoInicial = numeroIntervalo(d.corpo(), "edtCartaoInicial");
    edtCartaoFinal = numeroIntervalo(d.corpo(), "edtCartaoFinal");
    g->addWidget(edtSequencia, 3, 0);
    g->addWidget(edtCartaoInicial, 3, 1);
    g->addWidget(edtCartaoFinal, 3, 2);
    d.layoutCorpo()->addLayout(g);
    DBGrid1 = new QTableWidget(0, 3, d.corpo());
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Seqüência"), QStringLiteral("Cartão Inicial"), QStringLiteral("Cartão Final")});
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The grid and the buttons below take no focus, so a click on them sets off no field's rule,
    // and estadoBotao and esc still see which field the operator was in.
    DBGrid1->setFocusPolicy(Qt::NoFocus);
    d.layoutCorpo()->addWidget(DBGrid1);
    auto *status = new QHBoxLayout;
    lblAjuda = new QLabel(d.corpo());
    lblAjuda->setObjectName(QStringLiteral("statusBarAjuda"));
    lblModo = new QLabel(d.corpo());
    lblModo->setObjectName(QStringLiteral("statusBarModo"));
    status->addWidget(lblAjuda, 1);
    status->addWidget(lblModo);
    d.layoutCorpo()->addLayout(status);
    const auto botao = [&](const QString &texto, const char *nome, std::function<void()> acao) {
        QPushButton *b = d.botao(texto, std::move(acao));
        b->setObjectName(QLatin1String(nome));
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    btnIncluir = botao(QStringLiteral("[F3]"), "btnIncluir", [this] {
        if (!btnIncluir->isEnabled())
            return;
        // When the focus comes from another field, setFocus has already run entrarSequencia by the
        // time it returns; confirmarSequencia then moves straight on to the initial card number.
        edtSequencia->setText(QString::number(IntervaloCartao::ProximaSequencia(m_faixas)));
        edtSequencia->setFocus();
        confirmarSequencia();
    });
    btnExcluir = botao(QStringLiteral("[F4]"), "btnExcluir", [this] { excluir(); });
    btnSalvar = botao(QStringLiteral("[F5]"), "btnSalvar", [this] { salvar(); });
    btnCancelar = botao(QStringLiteral("[F6]"), "btnCancelar", [this] { cancelar(); });
    btnVoltar = botao(QStringLiteral("Concluir [ESC]"), "btnVoltar", [this] { concluir(); });
    btnSair = botao(QStringLiteral("Fechar [F7]"), "btnSair", [this] {
        if (btnSair->isEnabled())
            d.reject();
    });

    // The activated signal comes from the operator's choice and not from setCurrentIndex, so
    // preselecting the store in preparar does not run this.
    QObject::connect(cbxLoja, qOverload<int>(&QComboBox::activated), &d, [this](int) {
        const int loja = TMDLojas::ExibirCodigoLoja(cbxLoja->currentText());
        if (loja <= 0) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Selecione uma loja."));
            return;
        }
        MDIdentity->iLOJ_CODIGO = loja; // the back office's current store, also after the screen
        // Entering the date empties the grid, so the ranges of the store chosen before do not stay
        // under the new one.
        focar(dedData);
    });
    QObject::connect(DBGrid1, &QTableWidget::cellClicked, &d, [this](int linha, int) {
        if (!temData()) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Informe a Data."));
            focar(dedData);
            return;
        }
        if (!m_carregado || linha < 0 || size_t(linha) >= m_faixas.size())
            return;
        const IntervaloCartao::Faixa &f = m_faixas[size_t(linha)];
        edtSequencia->setText(QString::number(f.numero));
        edtCartaoInicial->setText(QString::number(f.inferior));
        edtCartaoFinal->setText(QString::number(f.superior));
        // Mode and button states come before the focus: while browsing, the card number fields are
        // disabled, and a disabled widget refuses the focus.
        m_modo = 'E';
        estadoBotao();
        focar(edtCartaoInicial);
    });
    d.aoCancelar = [this] { esc(); };
    // Enter walks from the date to the range number, then to the initial and the final number. On
    // the final number it does nothing, so saving takes F5 or its button. On the store list it
    // repeats the choice of the current item.
    d.aoConfirmar = [this] {
        QWidget *f = d.focusWidget();
        if (f == dedData)
            focar(edtSequencia);
        else if (f == edtSequencia) {
            // On a day flagged bDataAnterior Enter opens nothing here; its ranges are opened by
            // clicking a grid row.
            if (!m_dia.bDataAnterior)
                confirmarSequencia();
        } else if (f == edtCartaoInicial)
            focar(edtCartaoFinal);
        else if (f == cbxLoja)
            Q_EMIT cbxLoja->activated(cbxLoja->currentIndex());
    };
    // The keys go through click(), which does nothing on a disabled button, so they follow the
    // same states as the mouse.
    d.aoTecla = [this](int key, const QString &) {
        switch (key) {
        case Qt::Key_F3:
            btnIncluir->click();
            return true;
        case Qt::Key_F4:
            btnExcluir->click();
            return true;
        case Qt::Key_F5:
            btnSalvar->click();
            return true;
        case Qt::Key_F6:
            btnCancelar->click();
            return true;
        case Qt::Key_F7:
            btnSair->click();
            return true;
        default:
            return false;
        }
    };
    // Entering a field runs its rule (the date drops the day loaded; the range number loads it).
    QObject::connect(qApp, &QApplication::focusChanged, &d, [this](QWidget *, QWidget *agora) {
        // The signal reports focus moves of the whole application, hence the comparison with this
        // screen's own fields. A setFocus made inside a rule arrives here before that call
        // returns, so rules can nest.
        if (agora == dedData)
            entrarData();
        else if (agora == edtSequencia)
            entrarSequencia();
        else if ((agora == edtCartaoInicial || agora == edtCartaoFinal) && !temData()) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Informe a Data."));
            dedData->setFocus();
        } else if (agora == edtCartaoInicial)
            lblAjuda->setText(QStringLiteral(" Informe o número inicial para validação."));
        else if (agora == edtCartaoFinal)
            lblAjuda->setText(QStringLiteral(" Informe o número final para validação."));
        else if (agora == cbxLoja) {
            lblAjuda->setText(QStringLiteral(" Selecione uma loja."));
            m_modo = 'B';
        }
    });
}

bool TelaIntervalo::preparar()
{
    if (MDSettings->LerConfiguracao(QStringLiteral("CFG_CARINTERVALO")).toUpper() != QLatin1String("S")) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Habilite a opção para trabalhar com intervalo de cartões na configuração geral."));
        return false;
    }
    if (!MDLojas->PopulaLoja(m_lojas, MDIdentity->sUSU_NOME, kFormIntervalo))
        return false; // the permission was refused and told
    cbxLoja->addItems(m_lojas);
    cbxLoja->setEnabled(MDIdentity->bMultiLoja);
    if (MDIdentity->iLOJ_CODIGO > 0)
        cbxLoja->setCurrentIndex(TMDLojas::SelecionarLoja(MDIdentity->iLOJ_CODIGO, m_lojas));
    m_modo = 'B';
    m_dia.bPermitirAlterar = false;
    estadoBotao();
    return true;
}

void TelaIntervalo::exibir()
{
    if (m_abertura) {
        // The date must be in place before the range number takes the focus, because entering the
        // number loads the day written in the date field.
        dedData->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        focar(edtSequencia);
    } else {
        focar(dedData);
    }
    d.execSobreFundo();
}

void TelaIntervalo::focar(QLineEdit *e)
{
    const bool tinha = d.focusWidget() == e;
    e->setFocus(Qt::OtherFocusReason);
    if (e == edtSequencia && tinha)
        entrarSequencia(); // no focus change to report: its rule runs here
}

bool TelaIntervalo::temData() const
{
    // With no digit typed, the mask's text is just its two slashes. A lone day such as 12 reads as
    // 12// and passes this test; judging the date is left to ValidarData in carregarDia.
    return dedData->text().trimmed() != QLatin1String("//");
}

// On a changeable day not flagged bDataAnterior, the date leaves F7 enabled; browsing on the range
// number, F3, F6 and Concluir; changing, F4, F5 and F6; including, F5 and F6. Away from the date,
// a day that may not be changed leaves just Concluir. m_modo must be set before the call.
void TelaIntervalo::estadoBotao()
{
    const bool dataFocada = d.focusWidget() == dedData;
    const bool permitir = m_dia.bPermitirAlterar;
    for (QLineEdit *e : {edtSequencia, edtCartaoInicial, edtCartaoFinal})
        e->setReadOnly(!permitir);
    // Overrides the loop for the range number: it is locked while changing, so salvar and excluir
    // act on the range that was opened.
    edtSequencia->setReadOnly(!permitir || m_modo == 'E');
    edtCartaoInicial->setEnabled(m_modo == 'E' || m_modo == 'I');
    edtCartaoFinal->setEnabled(m_modo == 'E' || m_modo == 'I');
    cbxLoja->setEnabled(m_modo == 'B' && MDIdentity->bMultiLoja);
    dedData->setEnabled(m_modo == 'B');
    btnIncluir->setEnabled(m_modo == 'B' && !dataFocada && permitir && !m_dia.bDataAnterior);
    btnExcluir->setEnabled(m_modo == 'E' && permitir && !m_dia.bDataAnterior);
    btnSalvar->setEnabled((m_modo == 'E' || m_modo == 'I') && !dataFocada && permitir);
    btnCancelar->setEnabled(!dataFocada && permitir);
    btnVoltar->setEnabled(!dataFocada && (m_modo == 'B' || !permitir));
    btnSair->setEnabled(m_modo == 'B' && dataFocada);
    lblModo->setText(m_modo == 'E' ? QStringLiteral("ALTERAÇÃO") : m_modo == 'I' ? QStringLiteral("INCLUSÃO") : QString());
}

void TelaIntervalo::entrarData()
{
    lblAjuda->setText(QStringLiteral(" Informe a data."));
    m_modo = 'B';
    m_carregado = false;
    m_faixas.clear();
    DBGrid1->setRowCount(0);
    edtSequencia->clear();
    edtCartaoInicial->clear();
    edtCartaoFinal->clear();
    estadoBotao();
}

bool TelaIntervalo::carregarDia()
{
    if (!Untfuncoes::ValidarData(dedData->text(), false)) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Data inválida."));
        dedData->selectAll();
        dedData->setFocus();
        return false;
    }
    m_data = QDate::fromString(dedData->text(), QStringLiteral("dd/MM/yyyy"));
    const int loja = MDIdentity->iLOJ_CODIGO;
    // Both readings must succeed before m_carregado is set. After a failure it stays false, and
    // the next entry into the range number tries again.
    if (!IntervaloCartao::PermitirAlterar(loja, m_data, QDate::currentDate(), m_dia) || !IntervaloCartao::Consultar(loja, m_data, m_faixas))
        return false;
    m_carregado = true;
    mostrarFaixas();
    return true;
}

void TelaIntervalo::mostrarFaixas()
{
    DBGrid1->setRowCount(int(m_faixas.size()));
    for (size_t i = 0; i < m_faixas.size(); ++i) {
        DBGrid1->setItem(int(i), 0, new QTableWidgetItem(QString::number(m_faixas[i].numero)));
        DBGrid1->setItem(int(i), 1, new QTableWidgetItem(QString::number(m_faixas[i].inferior)));
        DBGrid1->setItem(int(i), 2, new QTableWidgetItem(QString::number(m_faixas[i].superior)));
    }
}

void TelaIntervalo::entrarSequencia()
{
    if (!temData()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Informe a Data."));
        dedData->setFocus();
        return;
    }
    if (!m_carregado && !carregarDia())
        return;
    lblAjuda->setText(QStringLiteral(" Informe sequencia."));
    // Coming back to this field abandons an open change or inclusion: the mode returns to browsing
    // and both card numbers are emptied without saving.
    m_modo = 'B';
    estadoBotao();
    edtCartaoInicial->clear();
    edtCartaoFinal->clear();
    edtSequencia->setText(QString::number(IntervaloCartao::ProximaSequencia(m_faixas)));
    edtSequencia->selectAll();
}

// Enter on the range number: an empty or too high number becomes the next one; an existing one
// is changed, another is included.
void TelaIntervalo::confirmarSequencia()
{
    // With 4 as the next number, an empty field or a typed 9 becomes 4, while a typed 2 stays and
    // is looked up as it is.
    const int proxima = IntervaloCartao::ProximaSequencia(m_faixas);
    if (edtSequencia->text().trimmed().isEmpty() || edtSequencia->text().toInt() > proxima)
        edtSequencia->setText(QString::number(proxima));
    exibirSequencia();
}

void TelaIntervalo::exibirSequencia()
{
    const IntervaloCartao::Faixa *f = IntervaloCartao::Procurar(m_faixas, edtSequencia->text().toInt());
    if (f) {
        m_modo = 'E';
        edtCartaoInicial->setText(QString::number(f->inferior));
        edtCartaoFinal->setText(QString::number(f->superior));
    } else {
        edtCartaoInicial->clear();
        edtCartaoFinal->clear();
        m_modo = 'I';
    }
    estadoBotao();
    edtCartaoInicial->setFocus();
}

// IntervaloCartao::Salvar gets the texts as typed and answers with the field to correct; a value
// other than the four fields tested here means there is none. The day's flags are then refreshed,
// with the call's result ignored, so the buttons follow the state after saving.
void TelaIntervalo::salvar()
{
    if (!btnSalvar->isEnabled())
        return;
    const Campo c = IntervaloCartao::Salvar(MDIdentity->iLOJ_CODIGO, m_modo, dedData->text(), edtSequencia->text(),
                                            edtCartaoInicial->text(), edtCartaoFinal->text(), m_dia);
    if (c == Campo::Data) {
        // Browsing comes first because the date field is disabled while changing or including and
        // could not take the focus.
        m_modo = 'B';
        estadoBotao();
        dedData->setFocus();
        return;
    }
    QLineEdit *volta = c == Campo::Numero ? edtSequencia : c == Campo::Inicial ? edtCartaoInicial : c == Campo::Final ? edtCartaoFinal : nullptr;
    if (volta) {
        volta->selectAll();
        volta->setFocus();
        return;
    }
    (void)IntervaloCartao::PermitirAlterar(MDIdentity->iLOJ_CODIGO, m_data, QDate::currentDate(), m_dia);
    voltarAoNumero(true);
}

// Back to browsing on the range number, which proposes the next one; `recarregar` reads the day's
// ranges again first.
void TelaIntervalo::voltarAoNumero(bool recarregar)
{
    // If the new reading fails the grid is not redrawn, but the screen still returns to browsing.
    if (recarregar && IntervaloCartao::Consultar(MDIdentity->iLOJ_CODIGO, m_data, m_faixas))
        mostrarFaixas();
    m_modo = 'B';
    estadoBotao();
    focar(edtSequencia);
}

// Back to the date: the three numbers emptied.
void TelaIntervalo::voltarAData()
{
    edtSequencia->clear();
    edtCartaoInicial->clear();
    edtCartaoFinal->clear();
    m_modo = 'B';
    dedData->setFocus();
    estadoBotao();
}

void TelaIntervalo::excluir()
{
    if (!btnExcluir->isEnabled() || !m_carregado)
        return;
    if (IntervaloCartao::Excluir(MDIdentity->iLOJ_CODIGO, m_data, edtSequencia->text().toInt()))
        voltarAoNumero(true);
}

void TelaIntervalo::cancelar()
{
    if (btnCancelar->isEnabled())
        voltarAoNumero(false);
}

// Ends the work on this day, not the screen: once confirmed, the focus goes back to the date, from
// where F7 or ESC closes.
void TelaIntervalo::concluir()
{
    if (btnVoltar->isEnabled() && Untfuncoes::Confirmar(QStringLiteral("Concluir configurações?")))
        voltarAData();
}

// Goes back one step per press. On the date, on the store list or with no field focused it closes
// the screen; on the range number it returns to the date; on a card number it moves to the field
// before it, and reaching the range number that way drops the unsaved values.
void TelaIntervalo::esc()
{
    QWidget *f = d.focusWidget();
    if (f == dedData || f == cbxLoja || f == nullptr) {
        d.reject();
        return;
    }
    if (f == edtSequencia || (m_dia.bDataAnterior && btnVoltar->isEnabled())) {
        voltarAData();
        return;
    }
    f->previousInFocusChain()->setFocus(Qt::BacktabFocusReason);
}

} // namespace

void TfrmCadIntervaloCartao::ExibirForm(bool bLanctoAbertura)
{
    TelaIntervalo tela(bLanctoAbertura);
    if (tela.preparar())
        tela.exibir();
}
