/*
 * Lets an operator set one user's levels on one store and stores them in a single transaction. The
 * constructor splits users in two: a store user's store is read from the employee link and loaded
 * at once, a general user's is picked in the combo. carregar records the store in m_loja and fills
 * the model, which the grid edits and btnConfirmarClick writes. While the bulk panel is open the
 * rest is locked, and the function keys change meaning with it.
 */
#include "backoffice/staff/ui/TfrmCadPermissoes.h"

#include "kit/AtalhoMenuFiscal.h"
#include "backoffice/staff/ModeloPermissoes.h"
#include "backoffice/staff/RegrasUsuarios.h"
#include "backoffice/staff/ui/DelegateNivel.h"
#include "core/Titulos.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "core/store/TMDLojas.h"
#include "kit/ShellHooks.h"
#include "core/TMDRetaguarda.h"
#include "core/Untfuncoes_dialog.h"
#include "core/store/TMDLojas.h"
#include "kit/access/Untfuncoes_acesso.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

// The connections are made before any levels are loaded, and the branch on the kind of user comes
// last because it hides or disables widgets built above.
TfrmCadPermissoes::TfrmCadPermissoes(const QString &usuario, QWidget *parent)
    : DialogoMendro(QStringLiteral("Configurar Permissões"), parent, true), m_usuario(usuario),
      m_modelo(new ModeloPermissoes(this))
{
    setObjectName(QStringLiteral("frmCadPermissoes"));
    TMDCore &md = ModuloAtual();
    m_pnlDados = new QGroupBox(QStringLiteral("Dados do Usuário"), corpo());
    auto *fd = new QFormLayout(m_pnlDados);
    auto *edtUsuario = new QLineEdit(usuario, m_pnlDados);
    edtUsuario->setObjectName(QStringLiteral("edtUsuario"));
    edtUsuario->setReadOnly(true);
    m_edtFuncionario = new QLineEdit(m_pnlDados);
    m_edtFuncionario->setObjectName(QStringLiteral("edtFuncionario"));
    m_edtFuncionario->setReadOnly(true);
    m_edtLoja = new QLineEdit(m_pnlDados);
    m_edtLoja->setObjectName(QStringLiteral("edtLoja"));
    m_edtLoja->setReadOnly(true);
    m_cbxLoja = new QComboBox(m_pnlDados);
    m_cbxLoja->setObjectName(QStringLiteral("cbxLoja"));
    auto *linhaLoja = new QHBoxLayout;
    linhaLoja->addWidget(m_edtLoja);
    linhaLoja->addWidget(m_cbxLoja);
    fd->addRow(QStringLiteral("Usuário:"), edtUsuario);
    fd->addRow(QStringLiteral("Funcionário:"), m_edtFuncionario);
    fd->addRow(QStringLiteral("Loja:"), linhaLoja);
    layoutCorpo()->addWidget(m_pnlDados);

    m_grade = GradeNiveis::CriarGrade(corpo(), m_modelo);
    m_grade->setMinimumSize(520, 320);
    layoutCorpo()->addWidget(m_grade, 1);

    m_avancado = GradeNiveis::CriarPainelAvancado(corpo(), QStringLiteral("&Alt.Todos Acessos [F5]"), QStringLiteral("Cancelar [F6]"));
    m_pnlAvancado = m_avancado.painel;
    layoutCorpo()->addWidget(m_pnlAvancado);
    m_pnlAvancado->hide();

    auto *bl = new QHBoxLayout;
    m_btnAvancado = GradeNiveis::Botao(corpo(), "btnAvancado", QStringLiteral("Avançado [F4]"));
    m_btnConfirmar = GradeNiveis::Botao(corpo(), "btnConfirmar", QStringLiteral("&Confirma [F5]"));
    m_btnCancelar = GradeNiveis::Botao(corpo(), "btnCancelar", QStringLiteral("Cancelar [F6]"));
    bl->addWidget(m_btnAvancado);
    bl->addStretch();
    bl->addWidget(m_btnConfirmar);
    bl->addWidget(m_btnCancelar);
    layoutCorpo()->addLayout(bl);
    // F12 and a click on the status bar open the fiscal menu, where the terminal has one.
    auto *status = new QStatusBar(corpo());
    status->setObjectName(QStringLiteral("sbStatus"));
    status->setSizeGripEnabled(false);
    layoutCorpo()->addWidget(status);
    Untfuncoes::LigarMenuFiscal(this, status, Untfuncoes::PainelMenuFiscal::SeOferecido);

    // activated fires on a user's choice but not on setCurrentIndex, which is why showEvent has to
    // call cbxLojaChange itself.
    connect(m_cbxLoja, &QComboBox::activated, this, &TfrmCadPermissoes::cbxLojaChange);
    connect(m_btnAvancado, &QPushButton::clicked, this, &TfrmCadPermissoes::btnAvancadoClick);
    connect(m_avancado.btnAlterar, &QPushButton::clicked, this, &TfrmCadPermissoes::btnAlterarClick);
    connect(m_avancado.btnCancelar, &QPushButton::clicked, this, &TfrmCadPermissoes::fecharAvancado);
    connect(m_btnConfirmar, &QPushButton::clicked, this, &TfrmCadPermissoes::btnConfirmarClick);
    connect(m_btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // A hand edit touches one row and is logged at once; the bulk fill is kept out by m_emMassa.
    connect(m_modelo, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &a, const QModelIndex &b) {
        if (!m_emMassa && a.row() == b.row())
            GradeNiveis::GravarLogNivel(m_modelo, a.row());
    });

    // The inner joins need the user's employee link, the employee and the store to exist. If one
    // is missing or the query fails, m_loja stays 0, the grid stays unloaded and btnConfirmarClick
    // does nothing.
    if (!Untfuncoes::UsuarioGeral(usuario)) {
        m_pnlDados->setEnabled(false);
        m_cbxLoja->hide();
        DataSetPtr ds;
        if (MDDatabase(md).Consultar(QStringLiteral("SELECT UF.FUN_CODIGO, UF.LOJ_CODIGO, L.LOJ_FANTASIA, F.FUN_NOME FROM CADUSUARIOFUNC UF "
                                        "INNER JOIN CADFUNCIONARIO F ON UF.LOJ_CODIGO = F.LOJ_CODIGO AND UF.FUN_CODIGO = F.FUN_CODIGO "
                                        "INNER JOIN CADLOJA L ON UF.LOJ_CODIGO = L.LOJ_CODIGO WHERE UF.USU_NOME = :USU"),
                         ds, TMDDatabase::ibtAuxiliar, {{"USU", usuario}}) == TMDDatabase::rsOk
            && !ds->IsEmpty()) {
            const int loja = int(ds->FieldByName(QStringLiteral("LOJ_CODIGO")).asInteger());
            m_edtFuncionario->setText(ds->FieldByName(QStringLiteral("FUN_NOME")).asString().trimmed());
            m_edtLoja->setText(TMDLojas::ItemLoja(loja, ds->FieldByName(QStringLiteral("LOJ_FANTASIA")).asString().trimmed()));
            carregar(loja);
        }
    } else {
        m_edtLoja->hide();
        m_edtFuncionario->setEnabled(false);
        QStringList lojas;
        (void)TMDRetaguarda(MDDatabase(md)).ExibirLojas(lojas);
        m_cbxLoja->addItems(lojas);
        // Adding entries to an empty combo selects the first one, so the selection is cleared to
        // make the store a deliberate choice.
        m_cbxLoja->setCurrentIndex(-1);
    }
}

// With a single store there is nothing to choose, so it is picked for the user. The combo is
// hidden for a store user, which rules that case out, and m_loja == 0 keeps a later show event
// from reloading the grid over pending edits.
void TfrmCadPermissoes::showEvent(QShowEvent *e)
{
    DialogoMendro::showEvent(e);
    if (m_cbxLoja->isVisibleTo(this) && m_cbxLoja->count() == 1 && m_loja == 0) {
        m_cbxLoja->setCurrentIndex(0);
        cbxLojaChange();
    }
}

// Also called after a failed save, where reading the stored levels again throws away the edits in
// the grid. m_loja is set even if the load fails, so a save tests aberto() too.
void TfrmCadPermissoes::carregar(int loja)
{
    m_loja = loja;
    if (m_modelo->carregarUsuario(*MDDatabase, loja, m_usuario) && m_modelo->rowCount() > 0)
        m_grade->setCurrentIndex(m_modelo->index(0, 1));
}

// The model is closed first, so the levels of the previous store cannot remain under the new one;
// edits not yet confirmed are lost. An entry starting with "003" passes "003" to ExibirCodigoLoja,
// and no selection counts as 0.
void TfrmCadPermissoes::cbxLojaChange()
{
    m_modelo->fechar();
    const int loja = m_cbxLoja->currentIndex() < 0 ? 0 : TMDLojas::ExibirCodigoLoja(m_cbxLoja->currentText().left(3));
    if (loja <= 0) {
        m_loja = 0;
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Selecione uma loja."));
        m_cbxLoja->setFocus();
        return;
    }
    carregar(loja);
    m_grade->setFocus();
}

// F4 calls this directly, so the store is tested here and not left to the button's state. The user
// data is locked as well, since a change of store under the open panel would swap the levels.
void TfrmCadPermissoes::btnAvancadoClick()
{
    if (m_loja <= 0) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Selecione uma loja."));
        m_cbxLoja->setFocus();
        return;
    }
    for (QWidget *w : std::initializer_list<QWidget *>{m_pnlDados, m_grade, m_btnAvancado, m_btnConfirmar, m_btnCancelar})
        w->setEnabled(false);
    m_avancado.niveis[0]->setChecked(true);
    m_pnlAvancado->show();
    m_avancado.niveis[0]->setFocus();
}

void TfrmCadPermissoes::fecharAvancado()
{
    m_pnlAvancado->hide();
    for (QWidget *w : std::initializer_list<QWidget *>{m_grade, m_btnAvancado, m_btnConfirmar, m_btnCancelar})
        w->setEnabled(true);
    // Not part of the loop above: a store user's data group was disabled in the constructor and
    // has to stay so.
    m_pnlDados->setEnabled(Untfuncoes::UsuarioGeral(m_usuario));
}

// Changes the model and leaves the database to btnConfirmarClick. A negative choice returns before
// the waiting notice, so the two Mensagem calls, which differ in their last flag, stay paired
// around the fill.
void TfrmCadPermissoes::btnAlterarClick()
{
    const int escolhido = GradeNiveis::ConfirmarNivelParaTodos(m_avancado);
    if (escolhido < 0)
        return;
    Untfuncoes::Mensagem(QStringLiteral("AVISO"), QStringLiteral("Aguarde, processando..."), false, false, true);
    m_emMassa = true;
    m_modelo->definirTodos(escolhido);
    m_emMassa = false;
    Untfuncoes::Mensagem(QStringLiteral("AVISO"), QStringLiteral("Aguarde, processando..."), false, false, false);
    fecharAvancado();
    if (m_modelo->rowCount() > 0)
        m_grade->setCurrentIndex(m_modelo->index(0, 1));
}

// Without an open model and a store there is nothing to write, and the call returns silently. The
// question and the check against the operator's own levels come before the transaction. Each later
// refusal rolls back and reloads the grid, so it shows what is stored; the dialog closes only on
// success.
void TfrmCadPermissoes::btnConfirmarClick()
{
    if (!m_modelo->aberto() || m_loja <= 0)
        return;
    if (!Untfuncoes::Confirmar(QStringLiteral("Confirma permissões?")))
        return;
    TMDCore &md = ModuloAtual();
    if (!RegrasUsuarios::NivelAcimaDoProprio(MDDatabase(md), m_loja, MDIdentity(md).sUSU_NOME, m_modelo->niveis()).isEmpty())
        return;
    MDDatabase(md).IniciarTransacao(TMDDatabase::ibtPrincipal);
    if (!m_modelo->gravarUsuario(MDDatabase(md), m_loja, m_usuario)) {
        MDDatabase(md).CancelarTransacao(TMDDatabase::ibtPrincipal);
        carregar(m_loja);
        return;
    }
    // Has to run between the writes and the commit: it judges the levels just written, and the
    // rollback must still be possible.
    if (!RegrasUsuarios::RestaGestor(MDDatabase(md), m_loja)) {
        MDDatabase(md).CancelarTransacao(TMDDatabase::ibtPrincipal);
        RegrasUsuarios::MensagemUltimoGestor();
        carregar(m_loja);
        return;
    }
    MDDatabase(md).ConfirmarTransacao(TMDDatabase::ibtPrincipal);
    MDLogs(md).GravarLogBD(MDIdentity(md).iLojaPadrao, RegrasUsuarios::ModUsuarios, 2, QStringLiteral("Permissões do usuário ") + m_usuario);
    accept();
}

// These keys call the handlers directly, past the disabled state of the buttons, so the panel's
// visibility decides instead. With the panel open, F5 applies the bulk level and F6 closes the
// panel; otherwise F5 confirms and F6 leaves the dialog.
void TfrmCadPermissoes::keyPressEvent(QKeyEvent *e)
{
    const bool avancado = m_pnlAvancado->isVisible();
    switch (e->key()) {
    case Qt::Key_F4:
        if (!avancado)
            btnAvancadoClick();
        return;
    case Qt::Key_F5:
        avancado ? btnAlterarClick() : btnConfirmarClick();
        return;
    case Qt::Key_F6:
        if (avancado)
            fecharAvancado();
        else
            reject();
        return;
    // Escape steps back one field, replacing QDialog's default of closing.
    case Qt::Key_Escape: focusPreviousChild(); return;
    default: DialogoMendro::keyPressEvent(e);
    }
}

// The dialog is a local and is gone once execSobreFundo returns.
void TfrmCadPermissoes::ExibirForm(const QString &Usuario)
{
    TfrmCadPermissoes f(Usuario);
    f.execSobreFundo();
}
