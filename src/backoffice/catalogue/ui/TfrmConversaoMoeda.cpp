/*
 * Edits the factor and value of currencies for one store and one date, and passes the edited rows
 * to ConversaoMoeda for saving. Choosing a store sets the session's store code and the permission
 * level, then the date takes the focus, which empties the grid and proposes a date; Enter in the
 * date loads its rows. The whole screen turns on `estado`: Navegacao means there is nothing to
 * save, and any other value enables saving and cancelling and disables closing by button. The rows
 * and date as loaded are kept apart from the grid, and a save merges the two editable columns back
 * into a copy of them by position.
 */
#include "backoffice/catalogue/ui/TfrmConversaoMoeda.h"

#include "backoffice/catalogue/ui/ModeloGradeCatalogo.h"
#include "core/Titulos.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/store/TMDLojas.h"
#include "core/Untfuncoes_dialog.h"
#include "kit/access/Untfuncoes_acesso.h"
#include "kit/ShellHooks.h"
#include "kit/Untfuncoes_mensagens.h"
#include "kit/Untfuncoes_tela.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Both the store list and the permission level are looked up under this name, so the two calls
// must keep using the same one.
const QString FrmNameConversao = QStringLiteral("frmConversaoMoeda");

// The buttons take no focus and are never the automatic default. A click therefore leaves the
// focus where it was, without setting off the focus handling of the date or the store, and Enter
// stays free for keyPressEvent.
QPushButton *botaoConversao(QWidget *pai, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumWidth(110);
    return b;
}
} // namespace

void TfrmConversaoMoeda::ExibirForm()
{
    TfrmConversaoMoeda frm;
    // The stores are loaded before the dialog runs, so a user with no store to open never sees the
    // window.
    if (!frm.PrepararLojas())
        return;
    frm.execSobreFundo();
}

TfrmConversaoMoeda::TfrmConversaoMoeda() : DialogoMendro(QStringLiteral("Conversão de Moeda"), nullptr, true)
{
    setObjectName(QStringLiteral("frmConversaoMoeda"));
    auto *corpo = layoutCorpo();
    m_pnlLoja = new QWidget(corpo->parentWidget());
    m_pnlLoja->setObjectName(QStringLiteral("pnlLoja"));
    auto *hl = new QHBoxLayout(m_pnlLoja);
    hl->setContentsMargins(0, 0, 0, 0);
    hl->addWidget(new QLabel(QStringLiteral("Loja:"), m_pnlLoja));
    cbxLoja = new QComboBox(m_pnlLoja);
    cbxLoja->setObjectName(QStringLiteral("cbxLoja"));
    cbxLoja->setMinimumWidth(300);
    hl->addWidget(cbxLoja);
    hl->addStretch();
    corpo->addWidget(m_pnlLoja);

    m_pnlData = new QWidget(corpo->parentWidget());
    m_pnlData->setObjectName(QStringLiteral("pnlData"));
    auto *hd = new QHBoxLayout(m_pnlData);
    hd->setContentsMargins(0, 0, 0, 0);
    hd->addWidget(new QLabel(QStringLiteral("Data:"), m_pnlData));
    dedData = new QLineEdit(m_pnlData);
    dedData->setObjectName(QStringLiteral("dedData"));
    dedData->setInputMask(QStringLiteral("99/99/9999;_"));
    dedData->setMaximumWidth(120);
    dedData->setToolTip(QStringLiteral("Digite a data e pressione Enter."));
    hd->addWidget(dedData);
    hd->addStretch();
    corpo->addWidget(m_pnlData);

    // The value column is titled with the local currency's symbol.
    cdsMoeda = new ModeloGradeCatalogo({QStringLiteral("Codigo"), QStringLiteral("Nome"), QStringLiteral("Fator Mult."),
                                        QStringLiteral("Valor ( %1 )").arg(MDIdentity->sMOE_SIMBOLO.trimmed())},
                                       this);
    cdsMoeda->setEditaveis({colFM, colValor});
    // Returning false refuses the edit. An empty text is accepted as it is, a text that does not
    // parse as a Currency is refused, and one that parses is rewritten with three decimals. The
    // read-only flag of the factor is a dynamic property of the model; until a consult sets it, it
    // reads as false.
    cdsMoeda->aoEditar = [this](int, int coluna, QString &v) {
        if (coluna == colFM && cdsMoeda->property("fatorSomenteLeitura").toBool())
            return false;
        bool ok = false;
        const Currency c = Currency::fromString(v.trimmed(), &ok);
        if (!v.trimmed().isEmpty() && !ok)
            return false;
        if (ok)
            v = c.format(QStringLiteral("###,###,##0.000"));
        return true;
    };
    dbgMoeda = new QTableView(corpo->parentWidget());
    dbgMoeda->setObjectName(QStringLiteral("dbgMoeda"));
    dbgMoeda->setModel(cdsMoeda);
    dbgMoeda->setSelectionBehavior(QAbstractItemView::SelectItems);
    dbgMoeda->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgMoeda->horizontalHeader()->setStretchLastSection(true);
    dbgMoeda->verticalHeader()->hide();
    dbgMoeda->setMinimumSize(520, 220);
    corpo->addWidget(dbgMoeda, 1);

    auto *botoes = new QHBoxLayout;
    btnSalvar = botaoConversao(this, "btnSalvar", QStringLiteral("Salvar [F5]"));
    btnCancelar = botaoConversao(this, "btnCancelar", QStringLiteral("Cancelar [F6]"));
    btnFechar = botaoConversao(this, "btnFechar", QStringLiteral("Fechar [F7]"));
    botoes->addWidget(btnSalvar);
    botoes->addWidget(btnCancelar);
    botoes->addStretch();
    botoes->addWidget(btnFechar);
    corpo->addLayout(botoes);
    auto *status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("statusBar"));
    status->setSizeGripEnabled(false);
    // the catalogue's screens offer the fiscal menu (F12, a click on the bar) where the terminal does
    if (Untfuncoes::MenuFiscalDisponivel())
        status->showMessage(QStringLiteral("F12 - Menu Fiscal"));
    // The click on the bar is caught in eventFilter, which recognises the bar by its type because
    // no member keeps a pointer to it.
    status->installEventFilter(this);
    corpo->addWidget(status);

    // `activated` fires for a choice made by the user only, not for the setCurrentIndex in
    // PrepararLojas; showEvent makes the first call instead.
    connect(cbxLoja, &QComboBox::activated, this, [this] { cbxLojaClick(); });
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmConversaoMoeda::btnSalvarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmConversaoMoeda::btnCancelarClick);
    connect(btnFechar, &QPushButton::clicked, this, &TfrmConversaoMoeda::btnFecharClick);
    dedData->installEventFilter(this);
    cbxLoja->installEventFilter(this);
    dbgMoeda->installEventFilter(this);
    EstadoBotao();
}

bool TfrmConversaoMoeda::PrepararLojas()
{
    TMDCore &md = ModuloAtual();
    QStringList lojas;
    if (!MDLojas(md).PopulaLoja(lojas, MDIdentity(md).sUSU_NOME, FrmNameConversao))
        return false;
    cbxLoja->addItems(lojas);
    cbxLoja->setCurrentIndex(TMDLojas::SelecionarLoja(MDIdentity(md).iLOJ_CODIGO, lojas));
    // With a single store the chooser stays visible but locked. btnSalvarClick restores this same
    // rule after a save, so the two must agree.
    m_pnlLoja->setEnabled(MDIdentity(md).bMultiLoja);
    return true;
}

// Applies the preselected store as if the user had just chosen it: this sets the permission,
// resets the grid and puts the cursor in the date.
void TfrmConversaoMoeda::showEvent(QShowEvent *e)
{
    DialogoMendro::showEvent(e);
    cbxLojaClick();
}

void TfrmConversaoMoeda::cbxLojaClick()
{
    // Only the first three characters of the entry are passed on, so entries are expected to begin
    // with the store code. Zero or less counts as no store, and the session's store is then left
    // unchanged.
    const int l = TMDLojas::ExibirCodigoLoja(cbxLoja->currentText().left(3));
    if (l <= 0) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Selecione uma loja."));
        return;
    }
    TMDCore &md = ModuloAtual();
    // Consulting and saving take the store from the session and not from the combo, so it has to
    // be set before focarData asks for the reference date.
    MDIdentity(md).iLOJ_CODIGO = l;
    iPermissao = Untfuncoes::FiltrarUsuario(l, MDIdentity(md).sUSU_NOME, FrmNameConversao, true);
    m_pnlData->setEnabled(true);
    focarData();
}

// A plain setFocus() carries OtherFocusReason, which eventFilter ignores for the date. The
// explicit call makes the reset run exactly once, even when the date already had the focus.
void TfrmConversaoMoeda::focarData()
{
    dedData->setFocus();
    dedDataEnter();
}

// No values are compared: once a date has been loaded with rows and an editing state, the list
// counts as changed even if no cell was touched.
bool TfrmConversaoMoeda::listaAlterada() const
{
    return cdsMoeda->rowCount() > 0 && estado != ConversaoMoeda::Estado::Navegacao && btnSalvar->isEnabled();
}

void TfrmConversaoMoeda::dedDataEnter()
{
    // The question has to come before the grid is emptied. After a successful save btnSalvarClick
    // calls focarData, which enters this method again; estado is Navegacao by then, so nothing is
    // asked twice, and the lines below merely repeat the reset.
    if (listaAlterada() && Untfuncoes::Confirmar(QStringLiteral("Deseja salvar alterações?")))
        btnSalvarClick();
    cdsMoeda->limpar();
    m_linhas.clear();
    cdsMoeda->setProperty("fatorSomenteLeitura", false);
    // The proposed date replaces whatever the field held, so another date has to be typed after
    // the field is entered and confirmed with Enter.
    dedData->setText(ConversaoMoeda::DataReferencia(MDIdentity->iLOJ_CODIGO).toString(QStringLiteral("dd/MM/yyyy")));
    estado = ConversaoMoeda::Estado::Navegacao;
    EstadoBotao();
}

void TfrmConversaoMoeda::dedDataConsultar()
{
    const QString texto = dedData->text();
    // The input mask leaves its slashes in text(), so a field with nothing typed reads "//" and
    // not an empty string. Without removing them, a blank date would be reported as invalid.
    if (QString(texto).remove(QLatin1Char('/')).trimmed().isEmpty())
        return;
    const QDate data = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
    if (!data.isValid()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Data inválida."));
        dedData->setFocus();
        return;
    }
    // Nothing on the screen is touched until the consult succeeds; a failed one only returns the
    // focus to the date and keeps the previous rows and state.
    const ConversaoMoeda::Consulta c = ConversaoMoeda::Consultar(MDIdentity->iLOJ_CODIGO, data);
    if (!c.ok) {
        dedData->setFocus();
        return;
    }
    // Saving uses this date and not the text of the field, so the rows are stored under the date
    // they were loaded for.
    m_data = data;
    m_linhas = c.linhas;
    estado = c.estado;
    cdsMoeda->setProperty("fatorSomenteLeitura", c.fatorSomenteLeitura);
    QVector<QStringList> linhas;
    for (const ConversaoMoeda::Linha &l : c.linhas)
        linhas << QStringList{QString::number(l.Codigo), l.Nome, l.FM, l.Valor};
    cdsMoeda->definirLinhas(linhas);
    EstadoBotao();
    dbgMoeda->setFocus(Qt::OtherFocusReason);
    dbgMoeda->setCurrentIndex(cdsMoeda->index(0, colFM));
}

void TfrmConversaoMoeda::btnSalvarClick()
{
    // The dirty checks call this method directly as well as the button, so the enabled state is
    // tested here again.
    if (!btnSalvar->isEnabled())
        return;
    // A level below 2 may consult but not save. estado goes back to Navegacao before focarData;
    // otherwise dedDataEnter would find unsaved rows, offer to save them and end up here again.
    if (iPermissao < 2) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        estado = ConversaoMoeda::Estado::Navegacao;
        EstadoBotao();
        focarData();
        return;
    }
    if (estado == ConversaoMoeda::Estado::Navegacao)
        return;
    // Leaving the current cell commits a value still in its editor.
    const QModelIndex celula = dbgMoeda->currentIndex();
    dbgMoeda->setCurrentIndex(QModelIndex());
    dbgMoeda->setCurrentIndex(celula);
    // The grid is disabled last on purpose. Qt moves the focus off a widget being disabled, and if
    // the store or the date were still enabled it could land there, where the focus handling
    // resets estado or empties the grid before Gravar reads them.
    m_pnlLoja->setEnabled(false);
    m_pnlData->setEnabled(false);
    dbgMoeda->setEnabled(false);
    // Works on a copy, so a failed save leaves the loaded rows as they were. Grid row i is taken
    // to be loaded row i, which holds only while the grid keeps the order it was filled in; code
    // and name are not read back.
    QVector<ConversaoMoeda::Linha> linhas = m_linhas;
    for (int i = 0; i < linhas.size() && i < cdsMoeda->linhas().size(); ++i) {
        linhas[i].FM = cdsMoeda->linhas()[i][colFM];
        linhas[i].Valor = cdsMoeda->linhas()[i][colValor];
    }
    const bool ok = ConversaoMoeda::Gravar(MDIdentity->iLOJ_CODIGO, m_data, estado, linhas);
    // On failure estado keeps its editing value, so the typed rates stay in the grid and Salvar
    // remains available for another try.
    if (ok)
        estado = ConversaoMoeda::Estado::Navegacao;
    // The panels are enabled again before focarData, since a disabled field cannot take the focus.
    m_pnlLoja->setEnabled(MDIdentity->bMultiLoja);
    m_pnlData->setEnabled(true);
    dbgMoeda->setEnabled(true);
    EstadoBotao();
    if (ok)
        focarData();
}

void TfrmConversaoMoeda::btnCancelarClick()
{
    if (!btnCancelar->isEnabled())
        return;
    // Leaving the editing state first is what discards the edits: focarData then finds nothing
    // unsaved and empties the grid without a question.
    estado = ConversaoMoeda::Estado::Navegacao;
    EstadoBotao();
    focarData();
}

void TfrmConversaoMoeda::btnFecharClick()
{
    // The Fechar button is disabled while there is something to save, so this question can only
    // arise on the paths that call the method directly: Escape in the date and reject().
    if (listaAlterada() && Untfuncoes::Confirmar(QStringLiteral("Deseja salvar alterações?")))
        btnSalvarClick();
    m_fechando = true;
    // Calls the base class by name; the overridden reject() would lead back to this method.
    QDialog::reject();
}

// Sends the other ways of closing a dialog through btnFecharClick, so unsaved rates are offered
// there too. Once closing has begun, further calls do nothing.
void TfrmConversaoMoeda::reject()
{
    if (!m_fechando)
        btnFecharClick();
}

// Derives the three buttons from estado alone. It has to be called after each change of estado,
// because listaAlterada and btnSalvarClick also rely on whether Salvar is enabled.
void TfrmConversaoMoeda::EstadoBotao()
{
    const bool edicao = estado != ConversaoMoeda::Estado::Navegacao;
    btnSalvar->setEnabled(edicao);
    btnCancelar->setEnabled(edicao);
    btnFechar->setEnabled(!edicao);
}

void TfrmConversaoMoeda::keyPressEvent(QKeyEvent *e)
{
    // Only unmodified keys are shortcuts. The keypad modifier is not in this mask, so Enter on the
    // keypad works like Return here.
    if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) {
        DialogoMendro::keyPressEvent(e);
        return;
    }
    auto clicar = [](QPushButton *b) {
        if (b->isEnabled())
            b->click();
    };
    QWidget *foco = focusWidget();
    switch (e->key()) {
    case Qt::Key_F5: clicar(btnSalvar); return;
    case Qt::Key_F6: clicar(btnCancelar); return;
    case Qt::Key_F7: clicar(btnFechar); return;
    case Qt::Key_F12:
        if (Untfuncoes::MenuFiscalDisponivel())
            (void)Untfuncoes::MenuFiscal();
        return;
    // Escape walks backwards: from the grid to the date, which resets the list, and from the date
    // out of the screen. Elsewhere it goes to the previous field.
    case Qt::Key_Escape:
        if (foco == dedData)
            btnFecharClick();
        else if (foco == dbgMoeda)
            focarData();
        else
            focusPreviousChild();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (foco == dedData)
            dedDataConsultar();
        else if (foco == cbxLoja && !cbxLoja->currentText().trimmed().isEmpty())
            cbxLojaClick();
        return;
    default:
        DialogoMendro::keyPressEvent(e);
    }
}

bool TfrmConversaoMoeda::eventFilter(QObject *o, QEvent *e)
{
    if (o == dbgMoeda && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        const QModelIndex atual = dbgMoeda->currentIndex();
        // After typing a value, Enter goes to the factor of the next currency.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier) {
            // From the factor Enter goes to the value in the same row; from another column it goes
            // to the factor one row down. With three rows, Enter on the value of row 0 leads to
            // the factor of row 1, and on the value of row 2 it stays put. The key is consumed
            // either way.
            if (atual.isValid() && atual.column() != colFM && atual.row() + 1 < cdsMoeda->rowCount())
                dbgMoeda->setCurrentIndex(cdsMoeda->index(atual.row() + 1, colFM));
            else if (atual.isValid() && atual.column() == colFM)
                dbgMoeda->setCurrentIndex(cdsMoeda->index(atual.row(), colValor));
            return true;
        }
        if (k->key() == Qt::Key_Escape || k->key() == Qt::Key_F5 || k->key() == Qt::Key_F6 || k->key() == Qt::Key_F7
            || k->key() == Qt::Key_F12) {
            // Handed over directly, so these shortcuts do the same from the grid as from the rest
            // of the screen.
            keyPressEvent(k);
            return true;
        }
    }
    // Entering the date by Tab or mouse resets the list. Focus set by code is left out because
    // focarData does the reset itself, and nothing happens until a store is set.
    if (o == dedData && e->type() == QEvent::FocusIn && static_cast<QFocusEvent *>(e)->reason() != Qt::OtherFocusReason
        && MDIdentity->iLOJ_CODIGO > 0)
        dedDataEnter();
    if (o == cbxLoja && e->type() == QEvent::FocusIn) {
        // Going to the store chooser ends the editing state, so the reset that follows a store
        // choice has nothing to offer for saving.
        estado = ConversaoMoeda::Estado::Navegacao;
        EstadoBotao();
    }
    if (e->type() == QEvent::MouseButtonPress && qobject_cast<QStatusBar *>(o) && Untfuncoes::MenuFiscalDisponivel())
        (void)Untfuncoes::MenuFiscal();
    return DialogoMendro::eventFilter(o, e);
}
