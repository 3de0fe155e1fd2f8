/*
 * Edits the price levels of one product in the record set passed in; rows are added, changed and
 * removed in cdsCadProdutoNivel, and nothing here writes to the database. cEstado drives the
 * dialog: 'B' shows the grid, 'I' and 'E' replace it with the edit panel for a new or an existing
 * level. The grid holds a copy of the rows, so selecionarAtual must move the data set to the
 * chosen level before a row is read, changed or deleted, and atualizarGrade rebuilds the copy
 * afterwards. The flags given to the constructor narrow what may be edited and whether the dialog
 * ends after a single change.
 */
#include "backoffice/catalogue/ui/TfrmCadProdutoNivel.h"

#include "backoffice/catalogue/TMDRetaguardaProduto.h"
#include "core/Titulos.h"
#include "core/ParteAtual.h"
#include "core/db/TMDDatabase.h"
#include "core/Untfuncoes_dialog.h"
#include "kit/AtalhoMenuFiscal.h"
#include "kit/Untfuncoes_tela.h"

#include <QCheckBox>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Buttons take no focus, so a click leaves it in the current field, and the Enter and Esc steps of
// keyPressEvent pass through the fields without stopping on buttons.
QPushButton *botaoNivel(QWidget *pai, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Tells 'I' from everything else, so it makes sense only while editing; both callers have already
// turned 'B' away.
QString descEstado(QChar e)
{
    return e == QLatin1Char('I') ? QStringLiteral("inclusão") : QStringLiteral("alteração");
}

} // namespace

// sinc locks the levels against adding, deleting and changing, sincValor opens the price again
// under that lock, and alteracao makes the dialog close after one change is saved or cancelled.
TfrmCadProdutoNivel::TfrmCadProdutoNivel(TMDRetaguardaProduto &produto, bool sinc, bool alteracao, bool sincValor, QWidget *parent)
    : DialogoMendro(QStringLiteral("Níveis de Produto"), parent, true), m_produto(produto), m_sinc(sinc), m_alteracao(alteracao),
      m_sincValor(sincValor)
{
    setObjectName(QStringLiteral("frmCadProdutoNivel"));
    auto *l = layoutCorpo();
    const ClientDataSet &p = m_produto.cdsCadProduto;
    auto *cab = new QLabel(QStringLiteral("%1 - %2 (%3)")
                               .arg(p.FieldByName(QStringLiteral("PRO_CODIGO")).asString(),
                                    p.FieldByName(QStringLiteral("PRO_DESCRICAO")).asString(),
                                    p.FieldByName(QStringLiteral("PRO_UNIDADE")).asString()),
                           corpo());
    cab->setObjectName(QStringLiteral("lblProduto"));
    l->addWidget(cab);
    pnlGrade = new QWidget(corpo());
    auto *vg = new QVBoxLayout(pnlGrade);
    vg->setContentsMargins(0, 0, 0, 0);
    modelo = new QStandardItemModel(0, 5, this);
    modelo->setHorizontalHeaderLabels({QStringLiteral("Nível"), QStringLiteral("Descrição"), QStringLiteral("Valor"),
                                       QStringLiteral("Ativo"), QStringLiteral("Desativação")});
    grdNiveis = new QTableView(pnlGrade);
    grdNiveis->setObjectName(QStringLiteral("grdNiveis"));
    grdNiveis->setModel(modelo);
    grdNiveis->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdNiveis->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdNiveis->setSelectionMode(QAbstractItemView::SingleSelection);
    grdNiveis->verticalHeader()->hide();
    grdNiveis->setMinimumSize(520, 200);
    vg->addWidget(grdNiveis);
    l->addWidget(pnlGrade, 1);

    pnlEdicao = new QWidget(corpo());
    auto *f = new QFormLayout(pnlEdicao);
    edtNivel = new QLineEdit(pnlEdicao);
    edtNivel->setObjectName(QStringLiteral("edtNivel"));
    edtNivel->setMaxLength(2);
    // The pattern also accepts an empty text, so btnSalvarClick has to check for one. With two
    // characters at most, the number lies between 0 and 99.
    edtNivel->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtNivel));
    edtNivel->setToolTip(QStringLiteral("Digite o número do nível do produto."));
    f->addRow(QStringLiteral("Nível"), edtNivel);
    edtDescNivel = new QLineEdit(pnlEdicao);
    edtDescNivel->setObjectName(QStringLiteral("edtDescNivel"));
    edtDescNivel->setMaxLength(5);
    Untfuncoes::Maiusculas(edtDescNivel);
    edtDescNivel->setToolTip(QStringLiteral("Digite o complemento do nível. Exemplos: PEQ, MED, GDE, etc. "));
    f->addRow(QStringLiteral("Descrição"), edtDescNivel);
    ccyValor = new QLineEdit(pnlEdicao);
    ccyValor->setObjectName(QStringLiteral("ccyValor"));
    // Takes points anywhere before one optional comma and up to two decimals, as in "1.234,56". A
    // leading minus can be typed too; btnSalvarClick refuses the negative value.
    ccyValor->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9.]*,?[0-9]{0,2}")), ccyValor));
    ccyValor->setToolTip(QStringLiteral("Digite o valor do nível."));
    f->addRow(QStringLiteral("Valor"), ccyValor);
    ckbAtivo = new QCheckBox(QStringLiteral("Ativo"), pnlEdicao);
    ckbAtivo->setObjectName(QStringLiteral("ckbAtivo"));
    ckbAtivo->setToolTip(QStringLiteral("Indica se o nível está ou não ativo."));
    f->addRow(ckbAtivo);
    dedDtDesat = new QLineEdit(pnlEdicao);
    dedDtDesat->setObjectName(QStringLiteral("dedDtDesat"));
    // With this mask an empty field still returns its separators, "//", so isEmpty() cannot tell
    // whether a date was typed; btnSalvarClick looks for digits instead.
    dedDtDesat->setInputMask(QStringLiteral("99/99/9999"));
    dedDtDesat->setToolTip(QStringLiteral("Data de desativação do nível."));
    lblDtDesat = new QLabel(QStringLiteral("Data da desativação"), pnlEdicao);
    lblDtDesat->setObjectName(QStringLiteral("lblDtDesat"));
    f->addRow(lblDtDesat, dedDtDesat);
    l->addWidget(pnlEdicao);

    auto *botoes = new QHBoxLayout;
    btnIncluir = botaoNivel(corpo(), "btnIncluir", QStringLiteral("Incluir [F3]"));
    btnExcluir = botaoNivel(corpo(), "btnExcluir", QStringLiteral("Excluir [F4]"));
    btnSalvar = botaoNivel(corpo(), "btnSalvar", QStringLiteral("Salvar [F5]"));
    btnCancelar = botaoNivel(corpo(), "btnCancelar", QStringLiteral("Cancelar [F6]"));
    btnSair = botaoNivel(corpo(), "btnSair", QStringLiteral("Fechar [F7]"));
    btnAlterar = botaoNivel(corpo(), "btnAlterar", QStringLiteral("&Alterar [F8]"));
    for (QPushButton *b : {btnIncluir, btnAlterar, btnExcluir, btnSalvar, btnCancelar, btnSair})
        botoes->addWidget(b);
    l->addLayout(botoes);
    lblModo = new QLabel(corpo());
    lblModo->setObjectName(QStringLiteral("lblModo"));
    l->addWidget(lblModo);

    connect(btnIncluir, &QPushButton::clicked, this, [this] { btnIncluirClick(); });
    connect(btnAlterar, &QPushButton::clicked, this, [this] { btnAlterarClick(); });
    connect(btnExcluir, &QPushButton::clicked, this, [this] { btnExcluirClick(); });
    connect(btnSalvar, &QPushButton::clicked, this, [this] { btnSalvarClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
    // Closing works just from the grid; while a level is being edited it has to be saved or
    // cancelled first.
    connect(btnSair, &QPushButton::clicked, this, [this] { if (cEstado == QLatin1Char('B')) accept(); });
    connect(grdNiveis, &QTableView::doubleClicked, this, [this] { btnAlterarClick(); });
    // Unticking proposes today as the deactivation date, and ticking clears it. The signal also
    // comes from setChecked when the state changes, so code that loads a level must set the date
    // after the check box, or it would be overwritten.
    connect(ckbAtivo, &QCheckBox::toggled, this, [this](bool on) {
        dedDtDesat->setEnabled(!on && !m_sinc);
        lblDtDesat->setEnabled(dedDtDesat->isEnabled()); // the date and its caption go together
        dedDtDesat->setText(on ? QString() : QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    });
    atualizarGrade();
    EstadoBotao();
    // F12 and a click on the status line open the fiscal menu
    (void)Untfuncoes::LigarMenuFiscalComStatus(this, Untfuncoes::PainelMenuFiscal::SeOferecido);
}

// Shows the dialog modally. With alteracao it opens straight on the change of the first row, which
// atualizarGrade made current.
void TfrmCadProdutoNivel::ExibirForm(TMDRetaguardaProduto &produto, bool sinc, bool alteracao, bool sincValor)
{
    TfrmCadProdutoNivel f(produto, sinc, alteracao, sincValor);
    // Queued, so the call waits until the dialog's event loop runs; by then the window is up and
    // the description field can take the focus.
    if (alteracao)
        QMetaObject::invokeMethod(&f, [&f] { f.btnAlterarClick(); }, Qt::QueuedConnection);
    f.execSobreFundo();
}

// Copies the rows to the grid in order of level. The loop leaves the data set at its end, so its
// position says nothing about the selected row afterwards.
void TfrmCadProdutoNivel::atualizarGrade()
{
    modelo->removeRows(0, modelo->rowCount());
    ClientDataSet &n = m_produto.cdsCadProdutoNivel;
    n.setIndexFieldNames(QStringLiteral("PNI_NIVEL"));
    for (n.First(); !n.Eof(); n.Next())
        modelo->appendRow({new QStandardItem(n.FieldByName(QStringLiteral("PNI_NIVEL")).asString()),
                           new QStandardItem(n.FieldByName(QStringLiteral("PNI_DESCRICAO")).asString()),
                           new QStandardItem(n.FieldByName(QStringLiteral("PNI_VALOR")).asCurrency().format(QStringLiteral(",0.00;-,0.00"))),
                           new QStandardItem(n.FieldByName(QStringLiteral("PNI_ATIVO")).asString()),
                           new QStandardItem(n.FieldByName(QStringLiteral("PNI_DTDESATIVACAO")).asDate().toString(QStringLiteral("dd/MM/yyyy")))});
    // The first row becomes current after each rebuild, so Change and Delete have a target
    // whenever there are rows.
    if (modelo->rowCount() > 0)
        grdNiveis->setCurrentIndex(modelo->index(0, 0));
}

// Finds the row by the number in the first column, which identifies a level because btnSalvarClick
// refuses duplicates. With no current row the data set stays where it is.
void TfrmCadProdutoNivel::selecionarAtual()
{
    const QModelIndex i = grdNiveis->currentIndex();
    if (i.isValid())
        m_produto.cdsCadProdutoNivel.Locate(QStringLiteral("PNI_NIVEL"), {SqlValue(modelo->item(i.row(), 0)->text().toInt())});
}

// Applies cEstado and the lock flags to the buttons, panels and fields, so it has to follow each
// change of cEstado.
void TfrmCadProdutoNivel::EstadoBotao()
{
    const bool b = cEstado == QLatin1Char('B');
    btnIncluir->setEnabled(b && !m_sinc);
    btnExcluir->setEnabled(b && !m_sinc);
    // Under the lock, a change is still offered when the price may be edited. With m_sinc and
    // m_sincValor both true, [F8] works while [F3] and [F4] do not.
    btnAlterar->setEnabled(b && (!m_sinc || m_sincValor));
    btnSalvar->setEnabled(!b);
    btnCancelar->setEnabled(!b);
    btnSair->setEnabled(b);
    pnlGrade->setVisible(b);
    pnlGrade->setEnabled(b);
    pnlEdicao->setVisible(!b);
    pnlEdicao->setEnabled(!b);
    lblModo->setText(cEstado == QLatin1Char('I') ? QStringLiteral("INCLUSÃO")
                                                 : (cEstado == QLatin1Char('E') ? QStringLiteral("ALTERAÇÃO") : QString()));
    // The field locks matter only while editing. Under m_sinc, description, active mark and date
    // are fixed, and the price too unless m_sincValor is set. The level number is handled by the
    // methods that open the panel.
    if (!b) {
        edtDescNivel->setReadOnly(m_sinc);
        ccyValor->setReadOnly(m_sinc && !m_sincValor);
        ckbAtivo->setEnabled(!m_sinc);
        dedDtDesat->setReadOnly(m_sinc);
    }
}

// Prepares an empty form for a new level. No row is appended yet, so cancelling leaves the data
// set untouched.
void TfrmCadProdutoNivel::btnIncluirClick()
{
    if (cEstado != QLatin1Char('B') || !btnIncluir->isEnabled())
        return;
    ClientDataSet &n = m_produto.cdsCadProdutoNivel;
    n.setIndexFieldNames(QStringLiteral("PNI_NIVEL"));
    // Proposes the highest number plus one, relying on the sort order set just above: levels 1, 2
    // and 5 give 6, and gaps are not filled. Without levels it is 1, and the user may type another
    // number.
    int proximo = 1;
    if (!n.IsEmpty()) {
        n.Last();
        proximo = int(n.FieldByName(QStringLiteral("PNI_NIVEL")).asInteger()) + 1;
    }
    // btnAlterarClick leaves the number read only and out of the tab order, so both are undone
    // here.
    edtNivel->setReadOnly(false);
    edtNivel->setFocusPolicy(Qt::StrongFocus);
    edtNivel->setText(QString::number(proximo));
    edtDescNivel->clear();
    ccyValor->setText(QStringLiteral("0,00"));
    ckbAtivo->setChecked(true);
    dedDtDesat->clear();
    dedDtDesat->setEnabled(false);
    lblDtDesat->setEnabled(false);
    cEstado = QLatin1Char('I');
    // Shows and enables the edit panel, which must happen before its field can take the focus.
    EstadoBotao();
    edtNivel->setFocus();
}

// Loads the selected level into the form. Double click and the queued call from ExibirForm come
// here without passing through the button, hence the test of its enabled state.
void TfrmCadProdutoNivel::btnAlterarClick()
{
    if (cEstado != QLatin1Char('B') || !btnAlterar->isEnabled() || modelo->rowCount() == 0)
        return;
    selecionarAtual();
    const ClientDataSet &n = m_produto.cdsCadProdutoNivel;
    // the number of a level being changed is fixed: read only, and out of the tab order
    edtNivel->setReadOnly(true);
    edtNivel->setFocusPolicy(Qt::NoFocus);
    edtNivel->setText(n.FieldByName(QStringLiteral("PNI_NIVEL")).asString());
    edtDescNivel->setText(n.FieldByName(QStringLiteral("PNI_DESCRICAO")).asString().trimmed());
    // Formatted without the thousands separator that the grid shows.
    ccyValor->setText(n.FieldByName(QStringLiteral("PNI_VALOR")).asCurrency().format(QStringLiteral("0.00")));
    const bool ativo = n.FieldByName(QStringLiteral("PNI_ATIVO")).asString() == QLatin1String("S");
    // Set before the date, because the toggled handler may put today's date or an empty text in
    // the field; the stored date then replaces it.
    ckbAtivo->setChecked(ativo);
    dedDtDesat->setEnabled(!ativo && !m_sinc);
    lblDtDesat->setEnabled(dedDtDesat->isEnabled());
    dedDtDesat->setText(ativo ? QString() : n.FieldByName(QStringLiteral("PNI_DTDESATIVACAO")).asDate().toString(QStringLiteral("dd/MM/yyyy")));
    cEstado = QLatin1Char('E');
    EstadoBotao();
    edtDescNivel->setFocus();
}

// Removes the selected level from the record set if no sale item uses it and the user confirms.
void TfrmCadProdutoNivel::btnExcluirClick()
{
    if (cEstado != QLatin1Char('B') || !btnExcluir->isEnabled() || modelo->rowCount() == 0)
        return;
    selecionarAtual();
    ClientDataSet &n = m_produto.cdsCadProdutoNivel;
    const SqlValue nivel = n.FieldByName(QStringLiteral("PNI_NIVEL"));
    DataSetPtr ds;
    TMDCore &md = ModuloAtual();
    // One row is enough to know that the level was sold. If the query fails the level is kept,
    // since its use could not be ruled out.
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT FIRST 1 PRO_CODIGO FROM VENDAITEM WHERE LOJ_CODIGO = :L AND PRO_CODIGO = :P AND PNI_NIVEL = :N"),
                     ds, TMDDatabase::ibtAuxiliar,
                     {{"L", n.FieldByName(QStringLiteral("LOJ_CODIGO"))}, {"P", n.FieldByName(QStringLiteral("PRO_CODIGO"))}, {"N", nivel}})
        != TMDDatabase::rsOk)
        return;
    if (!ds->IsEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não é possível excluir este nível pois existem vendas relacionadas a ele. "));
        return;
    }
    if (!Untfuncoes::Confirmar(QStringLiteral("Confirma exclusão do nível %1?").arg(nivel.asInteger()), false, 2))
        return;
    n.Delete();
    atualizarGrade();
}

// Checks the form, asks for confirmation and posts the row to the data set. A failed check returns
// with the form still open and its text kept, so it can be corrected.
void TfrmCadProdutoNivel::btnSalvarClick()
{
    if (cEstado == QLatin1Char('B'))
        return;
    const QString numero = edtNivel->text().trimmed();
    if (numero.isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Preencha o campo NÍVEL."));
        edtNivel->setFocus();
        return;
    }
    bool inteiro = false;
    const int nivel = numero.toInt(&inteiro);
    if (!inteiro) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Nível inválido."));
        return;
    }
    const QString dataTexto = dedDtDesat->text().trimmed();
    const QDate data = QDate::fromString(dedDtDesat->text(), QStringLiteral("dd/MM/yyyy"));
    // Without digits the date counts as not given and is accepted. With digits it must be a real
    // date: "31/02/2024" or a half-filled one is refused.
    const bool semData = !dataTexto.contains(QRegularExpression(QStringLiteral("[0-9]")));
    if (!semData && !data.isValid()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Data da desativação inválida."));
        // The field is disabled for an active level, and a disabled field cannot take the focus.
        if (dedDtDesat->isEnabled())
            dedDtDesat->setFocus();
        return;
    }
    bool ok = true;
    // An empty price counts as zero, which is allowed.
    const Currency valor = Currency::fromString(ccyValor->text().isEmpty() ? QStringLiteral("0") : ccyValor->text(), &ok);
    if (!ok || valor.isNegative()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Valor inválido. Ele deve ser maior ou igual a zero."));
        ccyValor->setFocus();
        return;
    }
    ClientDataSet &n = m_produto.cdsCadProdutoNivel;
    // Checked for new levels only. In a change the number is read only and would find its own row.
    if (cEstado == QLatin1Char('I') && n.Locate(QStringLiteral("PNI_NIVEL"), {SqlValue(nivel)})) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Nível %1 já cadastrado.").arg(nivel));
        edtNivel->setFocus();
        return;
    }
    // Answering no skips just the writing; the code after the block still leaves the edit state,
    // and the typed values are dropped.
    if (Untfuncoes::Confirmar(QStringLiteral("Confirma a %1?").arg(descEstado(cEstado)))) {
        const ClientDataSet &p = m_produto.cdsCadProduto;
        if (cEstado == QLatin1Char('I')) {
            n.Append();
            // A new row takes store and product from the product's own record, so the level
            // belongs to the product being edited.
            n.setValue(QStringLiteral("LOJ_CODIGO"), p.FieldByName(QStringLiteral("LOJ_CODIGO")));
            n.setValue(QStringLiteral("PRO_CODIGO"), p.FieldByName(QStringLiteral("PRO_CODIGO")));
            n.setValue(QStringLiteral("PNI_NIVEL"), nivel);
        } else {
            // The grid is hidden while editing but keeps its current row, so this finds the same
            // level that was loaded into the form.
            selecionarAtual();
            n.Edit();
        }
        const QString desc = edtDescNivel->text().trimmed().toUpper();
        // A blank description is stored as null, not as an empty text.
        n.setValue(QStringLiteral("PNI_DESCRICAO"), desc.isEmpty() ? SqlValue() : SqlValue(desc));
        n.setValue(QStringLiteral("PNI_VALOR"), valor);
        n.setValue(QStringLiteral("PNI_ATIVO"), ckbAtivo->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
        // An active level is stored without a deactivation date. An inactive one keeps the typed
        // date, or null if none was given.
        n.setValue(QStringLiteral("PNI_DTDESATIVACAO"), ckbAtivo->isChecked() || !data.isValid() ? SqlValue() : SqlValue(data));
        n.Post();
    }
    // Opened for a single change, the dialog ends here and does not go back to the grid.
    if (m_alteracao) {
        accept();
        return;
    }
    cEstado = QLatin1Char('B');
    atualizarGrade();
    EstadoBotao();
}

// Leaves the edit state after confirmation. There is nothing to undo in the data set, because
// btnSalvarClick appends or edits the row and posts it in one go.
void TfrmCadProdutoNivel::btnCancelarClick()
{
    if (cEstado == QLatin1Char('B'))
        return;
    if (!Untfuncoes::Confirmar(QStringLiteral("Deseja cancelar a %1?").arg(descEstado(cEstado)), false, 2))
        return;
    cEstado = QLatin1Char('B');
    // The grid is hidden while editing, so it must be shown again before it can take the focus.
    EstadoBotao();
    grdNiveis->setFocus();
    if (m_alteracao)
        accept();
}

void TfrmCadProdutoNivel::keyPressEvent(QKeyEvent *e)
{
    auto clicar = [](QPushButton *b) {
        if (b->isVisible() && b->isEnabled())
            b->click();
    };
    switch (e->key()) {
    case Qt::Key_F3: clicar(btnIncluir); return;
    case Qt::Key_F4: clicar(btnExcluir); return;
    case Qt::Key_F5: clicar(btnSalvar); return;
    case Qt::Key_F6: clicar(btnCancelar); return;
    case Qt::Key_F7: clicar(btnSair); return;
    case Qt::Key_F8: clicar(btnAlterar); return;
    // Esc steps back one field and does not close the dialog; returning here keeps it from
    // QDialog, which would reject.
    case Qt::Key_Escape: focusPreviousChild(); return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter saves from the last usable field. With the box ticked the date is disabled, so the
        // box is the last one; unticked, Enter moves on to the date and saves from there.
        if (focusWidget() == ckbAtivo && ckbAtivo->isChecked())
            btnSalvarClick();
        else if (focusWidget() == dedDtDesat)
            btnSalvarClick();
        else
            focusNextChild();
        return;
    default:
        DialogoMendro::keyPressEvent(e);
    }
}
