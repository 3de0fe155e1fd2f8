/*
 * One dialog serves two reports: m_parcial decides which widgets are shown and how far a choice
 * carries. Control runs down the fields, from store to date, terminal and opening, and each step
 * asks the rules for what the next one offers. Enter, a choice from a list and, in the partial
 * view, leaving a field all end in the same methods. When an earlier field regains the focus,
 * eventFilter uses limpar to drop what was read after it. Confirmar hands the choice to the rules,
 * whose visualizar callback opens the report window.
 */
#include "cash/ui/TelaAberturaRelatorio.h"

#include "cash/reports/DialogosRelatorio.h"
#include "cash/ui/MolduraRelatorio.h"
#include "cash/ui/TfrmVisualRelatorio.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_date.h"
#include "fiscal/ecf/Untfuncoes_ecf.h"
#include "kit/Barras.h"
#include "kit/DialogoMendro.h"
#include "kit/TInterface.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

using RelatorioCaixa::AberturaRelatorioRegras;

using MolduraRelatorio::Painel;

// The widgets of both modes are created every time, so limpar and eventFilter can use the pointers
// without testing them; the mode only decides which ones enter the grid and which are hidden. The
// parameter `regras` is empty after the initialiser list, so the body has to go through m_regras.
TelaAberturaRelatorio::TelaAberturaRelatorio(std::unique_ptr<AberturaRelatorioRegras> regras, bool parcial, QWidget *parent)
    : QDialog(parent), m_regras(std::move(regras)), m_parcial(parcial)
{
    const QString titulo = parcial ? QStringLiteral("Visualização de Caixa Parcial") : QStringLiteral("Caixa por Abertura");
    const auto moldura = MolduraRelatorio::Abrir(
        this, parcial ? QStringLiteral("frmVisualCaixaParcial") : QStringLiteral("frmCaixaPorAbertura"), titulo);
    QGridLayout *g = moldura.g;
    cbxLoja = new QComboBox(this);
    cbxLoja->setObjectName(QStringLiteral("cbxLoja"));
    for (const auto &l : m_regras->lojas)
        cbxLoja->addItem(l.texto, l.codigo);
    pnlNomeLoja = Painel(this, QStringLiteral("pnlNomeLoja"));
    pnlNomeLoja->setText(m_regras->nomeLoja);
    dedData = new QLineEdit(this);
    dedData->setObjectName(QStringLiteral("dedData"));
    dedData->setInputMask(QStringLiteral("99/99/9999"));
    lblData = Painel(this, QStringLiteral("lblData"));
    lblData->setText(m_regras->diaAberto.toString(QStringLiteral("dd/MM/yyyy")));
    cbxPDV = new QComboBox(this);
    cbxPDV->setObjectName(QStringLiteral("cbxPDV"));
    cbxAbertura = new QComboBox(this);
    cbxAbertura->setObjectName(QStringLiteral("cbxAbertura"));
    pnlHora = Painel(this, QStringLiteral("pnlHora"));
    pnlGerente = Painel(this, QStringLiteral("pnlGerente"));
    pnlOperador = Painel(this, QStringLiteral("pnlOperador"));
    ccyFundoInicial = Painel(this, QStringLiteral("ccyFundoInicial"));
    ccyVendaBruta = Painel(this, QStringLiteral("ccyVendaBruta"));
    lblVendaBruta = new QLabel(QStringLiteral("Vendas brutas"), this);
    int linha = 0;
    auto campo = [&](const QString &rotulo, QWidget *w) {
        g->addWidget(new QLabel(rotulo, this), linha, 0);
        g->addWidget(w, linha++, 1);
    };
    // The cast gives both branches of the conditional a common pointer type, as a combo box
    // pointer and a label pointer do not convert to each other.
    campo(QStringLiteral("Loja"), parcial ? static_cast<QWidget *>(pnlNomeLoja) : cbxLoja);
    campo(QStringLiteral("Data"), parcial ? static_cast<QWidget *>(lblData) : dedData);
    campo(QStringLiteral("PDV"), cbxPDV);
    campo(QStringLiteral("Abertura"), cbxAbertura);
    campo(QStringLiteral("Hora"), pnlHora);
    campo(QStringLiteral("Gerente"), pnlGerente);
    campo(QStringLiteral("Operador"), pnlOperador);
    if (parcial) {
        campo(QStringLiteral("Fundo inicial de caixa"), ccyFundoInicial);
        // Added by hand because campo() would create a caption of its own, while this one has to
        // be hidden together with its amount when exibirValores is false.
        g->addWidget(lblVendaBruta, linha, 0);
        g->addWidget(ccyVendaBruta, linha, 1);
    }
    (parcial ? static_cast<QWidget *>(cbxLoja) : pnlNomeLoja)->hide();
    (parcial ? static_cast<QWidget *>(dedData) : lblData)->hide();
    if (!parcial) {
        ccyFundoInicial->hide();
        ccyVendaBruta->hide();
    }
    lblVendaBruta->setVisible(parcial && m_regras->exibirValores);
    ccyVendaBruta->setVisible(parcial && m_regras->exibirValores);
    const auto botoes = MolduraRelatorio::AdicionarBotoes(this, moldura, parcial ? QStringLiteral("Confirmar [F5]") : QStringLiteral("Confirmar [F6]"), QStringLiteral("btnFechar"));
    btnConfirmar = botoes.confirmar;
    btnFechar = botoes.fechar;
    connect(btnConfirmar, &QPushButton::clicked, this, &TelaAberturaRelatorio::Confirmar);
    // A choice made with the mouse acts as Enter on the list, except that choosing an opening only
    // shows it: the report waits for "Confirmar". An opening that cannot be read was told by the
    // rules, so the result is not needed here.
    connect(cbxLoja, qOverload<int>(&QComboBox::activated), this, [this](int) { EscolherLoja(); });
    connect(cbxPDV, qOverload<int>(&QComboBox::activated), this, [this](int) { EnterPDV(); });
    connect(cbxAbertura, qOverload<int>(&QComboBox::activated), this, [this](int) { (void)MostrarAbertura(); });
    for (QWidget *w : {static_cast<QWidget *>(cbxLoja), static_cast<QWidget *>(dedData), static_cast<QWidget *>(cbxPDV),
                       static_cast<QWidget *>(cbxAbertura)})
        w->installEventFilter(this);
    limpar(true, true);
    if (parcial) {
        // The terminals with an open opening of the open day are listed at once.
        for (int p : m_regras->Terminais(m_regras->diaAberto))
            cbxPDV->addItem(QString::number(p), p);
        cbxPDV->setEnabled(cbxPDV->count() > 0);
        // From here on the button stays enabled in the partial view, since limpar never disables
        // it there. Confirmar can therefore run with nothing chosen.
        btnConfirmar->setEnabled(true);
        cbxPDV->setFocus();
        return;
    }
    const bool varias = m_regras->lojas.size() > 1 && MDIdentity->bMultiLoja;
    cbxLoja->setEnabled(varias);
    const int atual = cbxLoja->findData(MDIdentity->iLOJ_CODIGO);
    // The identity's store is taken at once when it is listed. If it is not and the list is
    // locked, findData gives -1 and the first entry is used. Only an open list without that store
    // waits for the user.
    if (atual >= 0 || !varias) {
        cbxLoja->setCurrentIndex(atual >= 0 ? atual : 0);
        EscolherLoja();
    } else {
        cbxLoja->setFocus();
    }
}

TelaAberturaRelatorio::~TelaAberturaRelatorio() = default;

QDate TelaAberturaRelatorio::data() const
{
    // The partial view is tied to the rules' open day, so the hidden date field plays no part
    // there.
    return m_parcial ? m_regras->diaAberto : Untfuncoes::TextoParaData(dedData->text());
}

// Each flag empties one list, and the details of the shown opening are cleared in every case. In
// the partial view the terminals survive even with `pdvs` true, because only the constructor fills
// them.
void TelaAberturaRelatorio::limpar(bool pdvs, bool aberturas)
{
    if (pdvs && !m_parcial) {
        cbxPDV->clear();
        cbxPDV->setEnabled(false);
    }
    if (aberturas) {
        // Back to -1 with the list, so that leaving "PDV" in the partial view lists the openings
        // again even for the same terminal.
        m_pdvListado = -1;
        cbxAbertura->clear();
        cbxAbertura->setEnabled(false);
    }
    for (QLabel *l : {pnlHora, pnlGerente, pnlOperador, ccyFundoInicial, ccyVendaBruta})
        l->clear();
    if (!m_parcial)
        btnConfirmar->setEnabled(false);
}

void TelaAberturaRelatorio::EscolherLoja()
{
    if (!m_regras->EscolherLoja(cbxLoja->currentData().toInt()))
        return;
    // Moving the focus to the date also drops the previous store's terminals and openings, through
    // eventFilter.
    dedData->setFocus();
}

void TelaAberturaRelatorio::EnterData()
{
    // With the input mask an untouched field still holds its slashes, so they are removed before
    // testing for empty. Enter on an empty date does nothing.
    if (dedData->text().remove(QLatin1Char('/')).trimmed().isEmpty())
        return;
    if (!Untfuncoes::ValidarData(dedData->text())) {
        dedData->selectAll();
        return;
    }
    // Cleared before the query, so a date without terminals does not keep those of the date
    // before.
    limpar(true, true);
    const std::vector<int> pdvs = m_regras->Terminais(data());
    if (pdvs.empty()) {
        dedData->selectAll();
        return;
    }
    MolduraRelatorio::OferecerCodigos(cbxPDV, pdvs);
}

void TelaAberturaRelatorio::EnterPDV()
{
    if (cbxPDV->currentIndex() < 0)
        return;
    limpar(false, true);
    const std::vector<int> ab = m_regras->Aberturas(data(), cbxPDV->currentData().toInt());
    if (ab.empty()) {
        if (m_parcial) {
            cbxPDV->setFocus();
        } else {
            // Focus on the date empties the terminal list too, so the date has to be entered
            // again; the partial view goes back only as far as its fixed terminal list.
            dedData->setFocus();
            dedData->selectAll();
        }
        return;
    }
    // Set before the focus can leave cbxPDV, as eventFilter compares it on FocusOut and would
    // otherwise list the same terminal twice.
    m_pdvListado = cbxPDV->currentData().toInt();
    MolduraRelatorio::OferecerCodigos(cbxAbertura, ab);
}

bool TelaAberturaRelatorio::MostrarAbertura(bool focar)
{
    if (cbxAbertura->currentIndex() < 0)
        return false;
    // The old details go before the new ones are read, so a failed reading never leaves another
    // opening's figures on screen. Per opening, this also disables "Confirmar" until the reading
    // succeeds.
    limpar(false, false);
    const auto a = m_regras->Carregar(data(), cbxPDV->currentData().toInt(), cbxAbertura->currentData().toInt());
    if (!a) {
        // An opening still open was told and stays chosen: going back to the date would clear the
        // terminal and opening lists for nothing.
        if (!m_regras->aindaAberta())
            (m_parcial ? static_cast<QWidget *>(cbxPDV) : dedData)->setFocus();
        return false;
    }
    MolduraRelatorio::MostrarAbertura({pnlHora, pnlGerente, pnlOperador, ccyFundoInicial, ccyVendaBruta}, *a);
    btnConfirmar->setEnabled(true);
    // Skipped when the call comes from leaving the field, so the focus stays where the user is
    // taking it.
    if (focar)
        btnConfirmar->setFocus();
    return true;
}

void TelaAberturaRelatorio::EnterAbertura()
{
    // Enter goes straight on to the report only in the partial view; per opening it stops with the
    // focus on the button.
    if (MostrarAbertura() && m_parcial)
        Confirmar();
}

void TelaAberturaRelatorio::Confirmar()
{
    // The shortcut key calls this method directly, so the button's state has to be tested here as
    // well.
    if (!btnConfirmar->isEnabled())
        return;
    // 0 is passed for a terminal or opening that is not chosen, and the rules decide on it.
    const int pdv = cbxPDV->currentIndex() >= 0 ? cbxPDV->currentData().toInt() : 0;
    const int abertura = cbxAbertura->currentIndex() >= 0 ? cbxAbertura->currentData().toInt() : 0;
    // The partial view goes back to "PDV", which clears the opening for the next view.
    if (m_regras->Confirmar(data(), pdv, abertura) && m_parcial) {
        // Called explicitly because setFocus sends no FocusIn when cbxPDV already has the focus.
        limpar(false, true);
        cbxPDV->setFocus();
    }
}

bool TelaAberturaRelatorio::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::FocusIn) {
        if (o == cbxLoja && !m_parcial)
            btnConfirmar->setEnabled(false);
        else if (o == dedData)
            limpar(true, true);
        else if (o == cbxPDV)
            limpar(false, true);
        else if (o == cbxAbertura)
            limpar(false, false);
    }
    // The partial view: leaving "PDV" lists its open openings, leaving "Abertura" reads the chosen
    // one, as Enter and a choice from the list do. A list popping up or another window taking the
    // focus is not leaving.
    if (e->type() == QEvent::FocusOut && m_parcial && !m_saindo) {
        const Qt::FocusReason motivo = static_cast<QFocusEvent *>(e)->reason();
        if (motivo != Qt::PopupFocusReason && motivo != Qt::ActiveWindowFocusReason) {
            // Handling one departure may itself move the focus and send another FocusOut; the flag
            // makes that one be ignored, and the rollback restores it when the block ends.
            QScopedValueRollback<bool> saindo(m_saindo, true);
            // After Enter on terminal 2, m_pdvListado is 2 and leaving reads nothing; after only
            // moving the selection to 2 it is still -1 and the openings are listed now. For
            // "Abertura", an empty pnlHora is the sign that no opening has been read.
            if (o == cbxPDV && cbxPDV->currentIndex() >= 0 && cbxPDV->currentData().toInt() != m_pdvListado)
                EnterPDV();
            else if (o == cbxAbertura && cbxAbertura->currentIndex() >= 0 && pnlHora->text().isEmpty())
                (void)MostrarAbertura(false); // a failure was told and went back to "PDV"
        }
    }
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->modifiers() == Qt::NoModifier) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            if (o == cbxLoja)
                EscolherLoja();
            else if (o == dedData)
                EnterData();
            else if (o == cbxPDV)
                EnterPDV();
            else if (o == cbxAbertura)
                EnterAbertura();
            // Consumed even when the step failed, otherwise the dialog could press a default
            // button with the same key.
            return true;
        }
        // With the store list locked there is nothing to go back to, so Esc takes its normal
        // course.
        if (k == Qt::Key_Escape && o == dedData && cbxLoja->isEnabled()) {
            cbxLoja->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TelaAberturaRelatorio::keyPressEvent(QKeyEvent *e)
{
    if (e->modifiers() == Qt::NoModifier) {
        const int confirmar = m_parcial ? Qt::Key_F5 : Qt::Key_F6;
        if (e->key() == confirmar) {
            Confirmar();
            return;
        }
        // Esc closes as on every dialog (QDialog's own handling below).
        if (e->key() == Qt::Key_F7) {
            reject();
            return;
        }
        if (e->key() == Qt::Key_F12) {
            Untecf::MenuFiscal();
            return;
        }
    }
    QDialog::keyPressEvent(e);
}

namespace {

void exibir(AberturaRelatorioRegras::Modo modo)
{
    auto regras = std::make_unique<AberturaRelatorioRegras>(modo);
    if (!regras->Entrar())
        return;
    // Set before the move below, which hands the rules to the dialog and leaves `regras` empty.
    regras->visualizar = [](const QString &arquivo, const QString &titulo, const QString &nome) {
        TfrmVisualRelatorio::VisualizarRelatorio(arquivo, QStringLiteral("D"), titulo, nome);
    };
    TelaAberturaRelatorio frm(std::move(regras), modo == AberturaRelatorioRegras::Modo::Parcial);
    frm.exec();
}

} // namespace

void TfrmCaixaPorAbertura::ExibirForm()
{
    exibir(AberturaRelatorioRegras::Modo::PorAbertura);
}

void TfrmVisualCaixaParcial::ExibirForm()
{
    exibir(AberturaRelatorioRegras::Modo::Parcial);
}
