/*
 * Lists the Redução Z records of one store that match the filters and starts their inclusion,
 * change and deletion. PrepararLojas fills the store combo before the window opens, and
 * cbxLojaClick then sets the store and permission the other actions use. Consultar loads m_linhas
 * and the grid in the same order, so a row number is also the index of its record. m_aberta and
 * the state of btAlterar tell whether that list may still be acted on: a query opens it, and focus
 * on a filter closes it. RegistrarTelasArquivosFiscais installs this screen and the manual entry
 * in the hooks other units call.
 */
#include "fiscal/taxfiles/ui/TfrmConsDadosRedZ.h"

#include "core/GanchoRecurso.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/store/TMDLojas.h"
#include "fiscal/ecf/Untecf_reducaoz.h"
#include "fiscal/ecf/Untfuncoes_ecf.h"
#include "fiscal/taxfiles/Untsintegra.h"
#include "fiscal/taxfiles/ui/TfrmLanctoDadosRZ.h"
#include "cash/ReducaoZPendente.h"
#include "kit/AtalhoMenuFiscal.h"
#include "kit/access/Untfuncoes_acesso.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>
#include <functional>

namespace {

// Used both to list the stores and to read the user's level in the chosen one, so the two checks
// concern the same permission.
const QString kPermissao = QStringLiteral("LanctoDadosRedZ");

QComboBox *simNao(QWidget *pai, const QString &nome)
{
    auto *c = new QComboBox(pai);
    c->setObjectName(nome);
    // These texts are also the values of the filter, since Consultar passes on currentText.
    // Rewording one changes what ConsultaReducaoZ receives. The first item is the initial choice.
    c->addItems({QStringLiteral("TODOS"), QStringLiteral("NÃO"), QStringLiteral("SIM")});
    return c;
}

// An incomplete or impossible date, such as 31/02, gives an invalid QDate, which Consultar relies
// on to choose the field to return to.
QDate lerData(const QLineEdit *e)
{
    return QDate::fromString(e->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
}

// Closes the list when a filter takes the focus.
class FocoFiltro : public QObject
{
public:
    // The parent owns the filter object; the callback must not outlive what it captures.
    FocoFiltro(QObject *pai, std::function<void()> f) : QObject(pai), m_f(std::move(f)) {}
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::FocusIn)
            m_f();
        // The event is only observed: the base returns false, so the control still receives its
        // focus.
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> m_f;
};

} // namespace

TfrmConsDadosRedZ::TfrmConsDadosRedZ(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmConsDadosRedZ"));
    setWindowTitle(QStringLiteral("Consulta de Dados da Redução Z"));

    auto *layout = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("Consulta de Dados da Redução Z"), this);
    titulo->setObjectName(QStringLiteral("lblTitulo"));
    titulo->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14pt;"));
    layout->addWidget(titulo);

    // The store is chosen first; its panel stays disabled unless the user works in several stores.
    pnlLoja = new QWidget(this);
    pnlLoja->setObjectName(QStringLiteral("pnlLoja"));
    auto *hl = new QHBoxLayout(pnlLoja);
    hl->setContentsMargins(0, 0, 0, 0);
    hl->addWidget(new QLabel(QStringLiteral("Loja:"), pnlLoja));
    cbxLoja = new QComboBox(pnlLoja);
    cbxLoja->setObjectName(QStringLiteral("cbxLoja"));
    cbxLoja->setMinimumWidth(300);
    hl->addWidget(cbxLoja);
    hl->addStretch();
    pnlLoja->setEnabled(false);
    layout->addWidget(pnlLoja);
    // activated comes only from a choice by the user. The setCurrentIndex in PrepararLojas does
    // not trigger it, which is why showEvent calls cbxLojaClick itself.
    connect(cbxLoja, &QComboBox::activated, this, [this] { cbxLojaClick(); });

    auto *filtros = new QGridLayout;
    const auto rotulo = [this](const QString &t) { return new QLabel(t, this); };
    edtDataInicial = new QLineEdit(this);
    edtDataInicial->setObjectName(QStringLiteral("edtDataInicial"));
    edtDataInicial->setInputMask(QStringLiteral("99/99/9999"));
    // Goes back to the first day of the month: on day 17, 1 - 17 is -16 days, which lands on day
    // 1.
    edtDataInicial->setText(QDate::currentDate().addDays(1 - QDate::currentDate().day()).toString(QStringLiteral("dd/MM/yyyy")));
    edtDataFinal = new QLineEdit(this);
    edtDataFinal->setObjectName(QStringLiteral("edtDataFinal"));
    edtDataFinal->setInputMask(QStringLiteral("99/99/9999"));
    edtDataFinal->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    edtNumSerie = new QLineEdit(this);
    edtNumSerie->setObjectName(QStringLiteral("edtNumSerie"));
    edtNumSerie->setMaxLength(20);
    // textEdited is not emitted by setText, so the handler does not call itself. setText sends the
    // cursor to the end, hence the saved position; without it, typing in the middle of the number
    // would jump.
    connect(edtNumSerie, &QLineEdit::textEdited, this, [this](const QString &t) {
        const int pos = edtNumSerie->cursorPosition();
        edtNumSerie->setText(t.toUpper());
        edtNumSerie->setCursorPosition(pos);
    });
    edtECF = new QLineEdit(this);
    edtECF->setObjectName(QStringLiteral("edtECF"));
    edtECF->setMaxLength(3);
    edtECF->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), edtECF));
    cbxDigitado = simNao(this, QStringLiteral("cbxDigitado"));
    cbxExportado = simNao(this, QStringLiteral("cbxExportado"));
    cbxQuebrado = simNao(this, QStringLiteral("cbxQuebrado"));
    filtros->addWidget(rotulo(QStringLiteral("Data Inicial")), 0, 0);
    filtros->addWidget(edtDataInicial, 1, 0);
    filtros->addWidget(rotulo(QStringLiteral("Data Final")), 0, 1);
    filtros->addWidget(edtDataFinal, 1, 1);
    filtros->addWidget(rotulo(QStringLiteral("Número de Série")), 0, 2);
    filtros->addWidget(edtNumSerie, 1, 2);
    filtros->addWidget(rotulo(QStringLiteral("ECF")), 0, 3);
    filtros->addWidget(edtECF, 1, 3);
    filtros->addWidget(rotulo(QStringLiteral("Digitado")), 2, 0);
    filtros->addWidget(cbxDigitado, 3, 0);
    filtros->addWidget(rotulo(QStringLiteral("Exportado")), 2, 1);
    filtros->addWidget(cbxExportado, 3, 1);
    filtros->addWidget(rotulo(QStringLiteral("ECF Quebrado")), 2, 2);
    filtros->addWidget(cbxQuebrado, 3, 2);
    layout->addLayout(filtros);

    grdRedZ = new QTableWidget(0, 7, this);
    grdRedZ->setObjectName(QStringLiteral("grdRedZ"));
    // The labels are in the same order as the cells Consultar builds; a column added or moved here
    // must change there too.
    grdRedZ->setHorizontalHeaderLabels({QStringLiteral("Data de Movimento"), QStringLiteral("ECF"), QStringLiteral("Número de Série"),
                                        QStringLiteral("CRZ"), QStringLiteral("Digitado"), QStringLiteral("Exportado"),
                                        QStringLiteral("ECF Quebrado")});
    grdRedZ->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdRedZ->setSelectionMode(QAbstractItemView::SingleSelection);
    grdRedZ->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdRedZ->horizontalHeader()->setStretchLastSection(true);
    grdRedZ->verticalHeader()->hide();
    layout->addWidget(grdRedZ, 1);

    auto *botoes = new QHBoxLayout;
    const auto botao = [&](const QString &texto, const char *nome) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(QLatin1String(nome));
        // Buttons in a QDialog are auto-default, and Enter in a filter would press one.
        // keyPressEvent uses Enter to move on instead.
        b->setAutoDefault(false);
        botoes->addWidget(b);
        return b;
    };
    btConsultar = botao(QStringLiteral("Consultar [F2]"), "btConsultar");
    btIncluir = botao(QStringLiteral("Incluir [F3]"), "btIncluir");
    btAlterar = botao(QStringLiteral("Alterar [F4]"), "btAlterar");
    btExcluir = botao(QStringLiteral("Excluir [F5]"), "btExcluir");
    btFechar = botao(QStringLiteral("Fechar [F7]"), "btFechar");
    layout->addLayout(botoes);
    auto *status = new QLabel(QStringLiteral("F12 - Menu Fiscal"), this);
    status->setObjectName(QStringLiteral("stbStatus"));
    layout->addWidget(status);
    // F12 and a click on the status line open the fiscal menu.
    Untfuncoes::LigarMenuFiscal(this, status);
    // Nothing has been listed yet; Consultar enables it once there are rows.
    btAlterar->setEnabled(false);

    connect(btConsultar, &QPushButton::clicked, this, &TfrmConsDadosRedZ::Consultar);
    connect(btIncluir, &QPushButton::clicked, this, &TfrmConsDadosRedZ::Incluir);
    connect(btAlterar, &QPushButton::clicked, this, &TfrmConsDadosRedZ::Alterar);
    connect(btExcluir, &QPushButton::clicked, this, &TfrmConsDadosRedZ::Excluir);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    // A double click also works on a grid whose list was closed, but Alterar tests the button's
    // state first.
    connect(grdRedZ, &QTableWidget::cellDoubleClicked, this, [this] { Alterar(); });
    // Installed on the filters and not on the grid, so moving among the rows keeps the list open.
    auto *foco = new FocoFiltro(this, [this] { fecharLista(); });
    for (QWidget *w : std::initializer_list<QWidget *>{cbxLoja, edtDataInicial, edtDataFinal, edtNumSerie, edtECF, cbxDigitado, cbxExportado,
                                                       cbxQuebrado})
        w->installEventFilter(foco);
    resize(760, 480);
}

bool TfrmConsDadosRedZ::PrepararLojas()
{
    QStringList lojas;
    // On false the combo and the panel stay as they were, and ExibirForm does not open the window.
    if (!MDLojas->PopulaLoja(lojas, MDIdentity->sUSU_NOME, kPermissao))
        return false;
    cbxLoja->clear();
    cbxLoja->addItems(lojas);
    pnlLoja->setEnabled(MDIdentity->bMultiLoja);
    if (MDIdentity->iLOJ_CODIGO > 0)
        cbxLoja->setCurrentIndex(TMDLojas::SelecionarLoja(MDIdentity->iLOJ_CODIGO, lojas));
    return true;
}

// The first three characters of the combo text carry the store code. A code of 0 or less leaves
// the current store and permission unchanged. Otherwise the store is changed in MDIdentity too, so
// it holds beyond this window.
void TfrmConsDadosRedZ::cbxLojaClick()
{
    const int loja = TMDLojas::ExibirCodigoLoja(cbxLoja->currentText().left(3));
    if (loja <= 0) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Selecione uma loja."));
        return;
    }
    MDIdentity->iLOJ_CODIGO = loja;
    m_loja = loja;
    // Read again at each change of store, since the level belongs to the user in that store.
    m_permissao = Untfuncoes::FiltrarUsuario(loja, MDIdentity->sUSU_NOME, kPermissao, true);
    // The start date is a filter, so taking the focus also closes a list read for the previous
    // store.
    edtDataInicial->setFocus();
}

void TfrmConsDadosRedZ::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, for instance when a minimized window is
    // restored; skipping them avoids choosing the store again and moving the focus.
    if (!e->spontaneous() && MDIdentity->iLOJ_CODIGO > 0)
        cbxLojaClick();
}

// The rows stay visible in the grid, so the actions cannot rely on it having rows: Excluir looks
// at m_aberta and Alterar at the button.
void TfrmConsDadosRedZ::fecharLista()
{
    m_aberta = false;
    btAlterar->setEnabled(false);
}

void TfrmConsDadosRedZ::Consultar()
{
    ConsultaReducaoZ::Filtro f;
    // The store of the combo: none chosen, nothing is read.
    f.Loja = cbxLoja->currentIndex() >= 0 ? m_loja : 0;
    f.Inicio = lerData(edtDataInicial);
    f.Fim = lerData(edtDataFinal);
    // Only the store and the dates are validated, so the remaining filters are filled in after
    // this check.
    const QString erro = ConsultaReducaoZ::ValidarFiltro(f);
    if (!erro.isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, erro);
        if (f.Loja <= 0) {
            cbxLoja->setFocus();
            return;
        }
        // A missing store was handled above. An invalid start date gets the focus; in any other
        // case the end date does, including two valid dates that are refused together.
        QLineEdit *campo = !f.Inicio.isValid() ? edtDataInicial : edtDataFinal;
        campo->setFocus();
        campo->selectAll();
        return;
    }
    f.NumSerie = edtNumSerie->text();
    f.ECF = edtECF->text();
    f.Digitado = cbxDigitado->currentText();
    f.Exportado = cbxExportado->currentText();
    f.Quebrado = cbxQuebrado->currentText();
    Untfuncoes::Mensagem(kAtencao, kAguardeProcessando, false, false);
    const bool lido = ConsultaReducaoZ::Listar(f, m_linhas);
    // Sent before lido is tested, so that the waiting notice is followed up when the read fails as
    // well.
    Untfuncoes::Mensagem(kAtencao, QString(), false, false, false);
    // Emptied before the result is examined: a failed or empty query shows no rows of the previous
    // one, and the current row no longer points at a record.
    grdRedZ->setRowCount(0);
    if (!lido)
        return;
    if (m_linhas.empty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Pesquisa não encontrada."));
        // Focus on this filter also closes the list, through FocoFiltro.
        edtDataInicial->setFocus();
        return;
    }
    grdRedZ->setRowCount(int(m_linhas.size()));
    for (int i = 0; i < int(m_linhas.size()); ++i) {
        const ConsultaReducaoZ::Linha &l = m_linhas[size_t(i)];
        const QStringList celulas{l.Data.toString(QStringLiteral("dd/MM/yyyy")), l.ECF, l.NumSerie, QString::number(l.CRZ),
                                  l.Manual, l.Exportado, l.Quebrado};
        for (int c = 0; c < celulas.size(); ++c)
            grdRedZ->setItem(i, c, new QTableWidgetItem(celulas[c]));
    }
    grdRedZ->selectRow(0);
    // Set only once grid and m_linhas match, which is what Alterar, Excluir and reler count on.
    m_aberta = true;
    btAlterar->setEnabled(true);
    // The grid is not one of the watched filters, so the list stays open.
    grdRedZ->setFocus();
}

// Runs after each inclusion, change or deletion. With the list closed there is no result to
// refresh, and the filters may have been edited since.
void TfrmConsDadosRedZ::reler()
{
    if (!m_aberta)
        return;
    // Taken before the query, which selects the first row again. If the last of 5 rows (index 4)
    // was deleted, 4 is not below the new count of 4 and the first row stays selected; after
    // deleting index 2, the record that followed it is selected.
    const int atual = grdRedZ->currentRow();
    Consultar();
    if (atual >= 0 && atual < grdRedZ->rowCount())
        grdRedZ->selectRow(atual);
}

void TfrmConsDadosRedZ::Incluir()
{
    // Including needs level 2 or more, while Alterar hands the level to the entry screen. The
    // inclusion starts with no serial number, no date and CRZ 0.
    if (m_permissao < 2) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        return;
    }
    (void)chamarOuAvisar(Untsintegra::Ganchos::instancia().lanctoDadosRZ,
                         {true, QStringLiteral("A inclusão manual dos dados da Redução Z")}, QString(), QDate(), 0, true, true,
                         false, m_permissao);
    reler();
}

// The entry screen is told the record is exported only when Exportado is "S" and Quebrado is not:
// an exported record of a broken ECF goes in as not exported.
void TfrmConsDadosRedZ::Alterar()
{
    const int i = grdRedZ->currentRow();
    // F4 and the double click do not pass through the button, so its state is tested here together
    // with the row's range.
    if (!btAlterar->isEnabled() || i < 0 || i >= int(m_linhas.size()))
        return;
    // A copy, so the record stays valid even if m_linhas is refilled while the message or the
    // entry screen is open.
    const ConsultaReducaoZ::Linha l = m_linhas[size_t(i)];
    // The notice only informs; the entry screen opens afterwards in any case.
    const QString aviso = ConsultaReducaoZ::AvisoAlteracao(l);
    if (!aviso.isEmpty())
        Untfuncoes::Mensagem(kAtencao, aviso);
    (void)chamarOuAvisar(Untsintegra::Ganchos::instancia().lanctoDadosRZ,
                         {true, QStringLiteral("A alteração dos dados da Redução Z")}, l.NumSerie, l.Data, l.CRZ, false,
                         l.Manual == QLatin1String("S"), l.Exportado == QLatin1String("S") && l.Quebrado != QLatin1String("S"),
                         m_permissao);
    reler();
}

void TfrmConsDadosRedZ::Excluir()
{
    const int i = grdRedZ->currentRow();
    // F5 can arrive while the list is closed, when the visible rows may no longer match the
    // filters.
    if (!m_aberta || i < 0 || i >= int(m_linhas.size()))
        return;
    if (!Untfuncoes::Confirmar(QStringLiteral("Confirma a exclusão dos dados desta Redução Z ?"), false, 2))
        return;
    // The success message depends on the result, but the list is read again either way, so the
    // grid shows what is stored.
    if (ConsultaReducaoZ::Excluir(m_loja, m_linhas[size_t(i)]))
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Exclusão realizada com sucesso."));
    reler();
}

void TfrmConsDadosRedZ::keyPressEvent(QKeyEvent *e)
{
    if (e->modifiers() == Qt::NoModifier) {
        switch (e->key()) {
        case Qt::Key_F2: Consultar(); return;
        case Qt::Key_F3: Incluir(); return;
        case Qt::Key_F4: Alterar(); return;
        case Qt::Key_F5: Excluir(); return;
        case Qt::Key_F7: reject(); return;
        // Esc steps back through the filters and closes the window only from the store combo. From
        // the start date it goes to the store when the panel is enabled. Without the return,
        // QDialog would close on every Esc.
        case Qt::Key_Escape: {
            QWidget *foco = focusWidget();
            if (foco == edtDataInicial && pnlLoja->isEnabled())
                cbxLoja->setFocus();
            else if (foco == cbxLoja)
                reject();
            else
                focusPreviousChild();
            return;
        }
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter moves on from any control except the grid, where the key goes to QDialog.
            if (!grdRedZ->hasFocus()) {
                focusNextChild();
                return;
            }
            break;
        default: break;
        }
    }
    QDialog::keyPressEvent(e);
}

void TfrmConsDadosRedZ::ExibirForm()
{
    TfrmConsDadosRedZ frm;
    if (!frm.PrepararLojas())
        return;
    frm.exec();
}

// Must run before the hooks are used. Each assignment replaces what the hook held, so running it
// again changes nothing.
void RegistrarTelasArquivosFiscais()
{
    Untecf::GanchosReducaoZ::instancia().consultarDadosReducaoZ = [] { TfrmConsDadosRedZ::ExibirForm(); };
    // The manual entry: from this consultation and the capture's validation, and once per printer
    // from the pending reductions of the day's closing (CRZ to be typed, full permission).
    Untsintegra::Ganchos::instancia().lanctoDadosRZ = [](const QString &NumSerie, const QDate &Data, int CRZ, bool Inclusao,
                                                         bool Manual, bool Exportado, int Permissao) {
        // ExibirForm reports through this reference, but this hook has no parameter to return it
        // in, so the value is dropped.
        bool vendas = false;
        return TfrmLanctoDadosRZ::ExibirForm(NumSerie, Data, CRZ, Inclusao, Manual, Exportado, Permissao, vendas);
    };
    // Here the caller's PossuiVendas is passed straight through, so it receives the answer along
    // with the return value.
    ReducaoZServicos::instancia().lanctoDadosRZ = [](const QString &NumSerie, const QDate &Data, bool &PossuiVendas) {
        return TfrmLanctoDadosRZ::ExibirForm(NumSerie, Data, 0, true, true, false, 2, PossuiVendas);
    };
}
