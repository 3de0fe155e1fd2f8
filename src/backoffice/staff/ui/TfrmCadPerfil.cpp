/*
 * Edits one access profile together with its level per screen. The base class settles whether the
 * typed code is an inclusion ('I') or a change ('E'), and AnalisarModoTabela then loads the levels
 * into ModeloPermissoes, which holds them until the save. Hand edits, the bulk fill and the import
 * all change that model, and GravarRegistro writes profile and levels in one transaction. While a
 * side panel is open the grid and the save and cancel buttons are locked; fecharPaineis is the
 * common way out that unlocks them.
 */
#include "backoffice/staff/ui/TfrmCadPerfil.h"

#include "backoffice/staff/ModeloPermissoes.h"
#include "backoffice/staff/RegrasUsuarios.h"
#include "backoffice/staff/ui/DelegateNivel.h"
#include "backoffice/staff/ui/PesquisaPerfil.h"
#include "core/Titulos.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "core/store/TMDLojas.h"
#include "core/Untfuncoes_dialog.h"
#include "kit/TfrmPesquisar.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

// Rows go into the base class's form layout in call order, so moving a block here moves it on
// screen. Both side panels are built once and hidden, and the button handlers show them on demand.
TfrmCadPerfil::TfrmCadPerfil(QWidget *parent)
    : CadastroPessoas(QStringLiteral("Cadastro de Perfil"), QStringLiteral("Já existe perfil com o código %1. Deseja alterá-lo?"),
                      RegrasUsuarios::ModCargosPerfis, parent),
      m_modelo(new ModeloPermissoes(this))
{
    setObjectName(QStringLiteral("frmCadPerfil"));
    definirTabela(QStringLiteral("CADPERFIL"), QStringLiteral("PER_CODIGO"));
    m_nome = adicionarTexto(QStringLiteral("PER_NOME"), QStringLiteral("Nome"), 40);
    m_nome->setObjectName(QStringLiteral("edtDescricao"));
    m_nome->setToolTip(QStringLiteral("Digite o nome do perfil."));
    maiusculas(m_nome);
    m_ativo = new QCheckBox(QStringLiteral("Ativo"));
    m_ativo->setObjectName(QStringLiteral("chkAtivo"));
    adicionarCampo(QStringLiteral("PER_ATIVO"), QStringLiteral("Ativo"), m_ativo);

    // The rows below are added without a null check, so the panel's layout has to be a
    // QFormLayout.
    auto *form = qobject_cast<QFormLayout *>(pnlCadastro()->layout());
    m_grade = GradeNiveis::CriarGrade(pnlCadastro(), m_modelo);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                             | QAbstractItemView::AnyKeyPressed);
    form->addRow(new QLabel(QStringLiteral("Permissão:")), m_grade);

    auto *linha = new QHBoxLayout;
    m_btnAvancado = GradeNiveis::Botao(pnlCadastro(), "btnAvancado", QStringLiteral("Avançado"));
    m_btnImportar = GradeNiveis::Botao(pnlCadastro(), "btnImportar", QStringLiteral("Importar"));
    linha->addWidget(m_btnAvancado);
    linha->addWidget(m_btnImportar);
    linha->addStretch();
    form->addRow(linha);

    m_avancado = GradeNiveis::CriarPainelAvancado(pnlCadastro(), QStringLiteral("&Alterar Todos os Acessos"), QStringLiteral("Cancelar"));
    m_pnlAvancado = m_avancado.painel;
    form->addRow(m_pnlAvancado);
    m_pnlAvancado->hide();

    m_pnlImportar = new QGroupBox(QStringLiteral("Importar Perfil"), pnlCadastro());
    m_pnlImportar->setObjectName(QStringLiteral("pnlImportar"));
    auto *fi = new QFormLayout(m_pnlImportar);
    m_codOrig = new QLineEdit(m_pnlImportar);
    m_codOrig->setObjectName(QStringLiteral("edtCodOrig"));
    m_codOrig->setMaxLength(30);
    // Codes from 0 to 32767 can be typed. Zero passes the validator but is refused later by
    // btnConfirmarImportClick.
    m_codOrig->setValidator(new QIntValidator(0, 32767, m_codOrig));
    m_nomeOrig = new QLineEdit(m_pnlImportar);
    m_nomeOrig->setObjectName(QStringLiteral("edtNomeOrig"));
    m_nomeOrig->setReadOnly(true);
    auto *btnConsultar = GradeNiveis::Botao(m_pnlImportar, "btnConsultar", QStringLiteral("[F2]"));
    btnConsultar->setToolTip(QStringLiteral("Pressione F2 para visualizar os registros."));
    auto *orig = new QHBoxLayout;
    orig->addWidget(m_codOrig);
    orig->addWidget(btnConsultar);
    orig->addWidget(m_nomeOrig, 1);
    fi->addRow(QStringLiteral("Perfil de Origem:"), orig);
    m_codDest = new QLineEdit(m_pnlImportar);
    m_codDest->setObjectName(QStringLiteral("edtCodDest"));
    m_codDest->setReadOnly(true);
    m_nomeDest = new QLineEdit(m_pnlImportar);
    m_nomeDest->setObjectName(QStringLiteral("edtNomeDest"));
    m_nomeDest->setReadOnly(true);
    auto *dest = new QHBoxLayout;
    dest->addWidget(m_codDest);
    dest->addWidget(m_nomeDest, 1);
    fi->addRow(QStringLiteral("Perfil de Destino:"), dest);
    auto *bi = new QHBoxLayout;
    auto *btnConfirmarImport = GradeNiveis::Botao(m_pnlImportar, "btnConfirmarImport", QStringLiteral("Confirmar"));
    auto *btnCancelImport = GradeNiveis::Botao(m_pnlImportar, "btnCancelImport", QStringLiteral("Cancelar"));
    bi->addWidget(btnConfirmarImport);
    bi->addWidget(btnCancelImport);
    fi->addRow(bi);
    form->addRow(m_pnlImportar);
    m_pnlImportar->hide();

    connect(m_btnAvancado, &QPushButton::clicked, this, &TfrmCadPerfil::btnAvancadoClick);
    connect(m_avancado.btnAlterar, &QPushButton::clicked, this, &TfrmCadPerfil::btnAlterarClick);
    // Both Cancel buttons share one slot, which hides both panels whichever was open.
    connect(m_avancado.btnCancelar, &QPushButton::clicked, this, &TfrmCadPerfil::fecharPaineis);
    connect(m_btnImportar, &QPushButton::clicked, this, &TfrmCadPerfil::btnImportarClick);
    connect(btnConfirmarImport, &QPushButton::clicked, this, &TfrmCadPerfil::btnConfirmarImportClick);
    connect(btnCancelImport, &QPushButton::clicked, this, &TfrmCadPerfil::fecharPaineis);
    connect(m_codOrig, &QLineEdit::editingFinished, this, &TfrmCadPerfil::edtCodOrigExit);
    connect(btnConsultar, &QPushButton::clicked, this, [this] {
        PesquisaPerfil::Pesquisar(m_codOrig, m_nomeOrig);
    });
    // A level changed by hand leaves its audit row at once; the change itself waits for the save.
    connect(m_modelo, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &a, const QModelIndex &b) {
        // The flag keeps definirTodos from leaving one audit row per screen, and a signal that
        // spans several rows is passed over as well.
        if (!m_emMassa && a.row() == b.row())
            GradeNiveis::GravarLogNivel(m_modelo, a.row());
    });
    resize(720, 620);
}

// Gives code and name, so code 7 named CAIXA is logged as "7 - CAIXA". It reads the live fields,
// so it has to be called before they are cleared.
QString TfrmCadPerfil::textoLog() const
{
    return edtCodigo()->text().trimmed() + QStringLiteral(" - ") + m_nome->text();
}

// The base clears its own fields first; then the panels are closed and the lock on the buttons
// lifted, so a cleared form does not stay half disabled. Closing the model drops the levels of the
// previous profile.
void TfrmCadPerfil::LimparDados()
{
    CadastroPessoas::LimparDados();
    fecharPaineis();
    m_modelo->fechar();
}

// The base call has to come first, because it sets cEstadoTabela, which the rest depends on. In
// any state other than 'I' or 'E' the grid is left alone. A new profile starts out active and gets
// a grid too, so its levels can be set before the first save.
void TfrmCadPerfil::AnalisarModoTabela(bool Incluir)
{
    CadastroPessoas::AnalisarModoTabela(Incluir);
    if (cEstadoTabela == QLatin1Char('I') || cEstadoTabela == QLatin1Char('E')) {
        if (cEstadoTabela == QLatin1Char('I'))
            m_ativo->setChecked(true);
        carregarGrade();
        m_nome->setFocus();
    }
}

// The model reports through semLinhas whether the profile had no stored levels; in that case Ativo
// is ticked, in either state. The flag counts only when the load itself succeeded.
void TfrmCadPerfil::carregarGrade()
{
    bool semLinhas = false;
    if (m_modelo->carregarPerfil(*MDDatabase, MDIdentity->iLOJ_CODIGO, codigo(), &semLinhas) && semLinhas)
        m_ativo->setChecked(true);
    // Column 1 of the first row becomes current, ready for keyboard editing. The row count is
    // tested first because an empty model has no such index.
    if (m_modelo->rowCount() > 0)
        m_grade->setCurrentIndex(m_modelo->index(0, 1));
}

// Undoes the lock set by btnAvancadoClick and btnImportarClick, so the widget list here has to
// match theirs. EstadoBotao runs after the loop, so what it decides for the buttons wins over the
// blanket enabling.
void TfrmCadPerfil::fecharPaineis()
{
    m_pnlAvancado->hide();
    m_pnlImportar->hide();
    for (QWidget *w : std::initializer_list<QWidget *>{m_grade, m_btnAvancado, m_btnImportar, btnSalvar(), btnCancelar()})
        w->setEnabled(true);
    EstadoBotao();
}

// The store code is taken from the first three characters of the selected entry: an entry starting
// with "012" hands "012" to ExibirCodigoLoja. No selection, or a code of zero or less, counts as
// no store.
bool TfrmCadPerfil::lojaEscolhida() const
{
    return cbxLoja()->currentIndex() >= 0 && TMDLojas::ExibirCodigoLoja(cbxLoja()->currentText().left(3)) > 0;
}

// A hidden selector is not a reason to refuse, since the user could not answer the warning.
bool TfrmCadPerfil::recusarSemLoja()
{
    if (!pnlLoja()->isVisible() || lojaEscolhida())
        return false;
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Selecione uma loja."));
    cbxLoja()->setFocus();
    return true;
}

// Unlike recusarSemLoja, this check does not ask whether the selector is visible: a save needs a
// chosen store even when the panel is hidden. Each refusal puts the focus on the field to fill,
// and a name of blanks counts as empty.
bool TfrmCadPerfil::AvisosAntesDaGravacao()
{
    if (!lojaEscolhida()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Selecione uma LOJA."));
        cbxLoja()->setFocus();
        return false;
    }
    if (m_nome->text().trimmed().isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Preencha o campo Nome."));
        m_nome->setFocus();
        return false;
    }
    return true;
}

void TfrmCadPerfil::btnAvancadoClick()
{
    if (recusarSemLoja())
        return;
    // No rows in the model means no profile has been opened yet, so the user is sent back to the
    // code.
    if (m_modelo->rowCount() == 0) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Selecionar um Perfil."));
        edtCodigo()->setFocus();
        return;
    }
    // Save and cancel are disabled too, so the profile cannot be stored or dropped while a bulk
    // choice is pending.
    for (QWidget *w : std::initializer_list<QWidget *>{m_grade, m_btnAvancado, m_btnImportar, btnSalvar(), btnCancelar()})
        w->setEnabled(false);
    m_avancado.niveis[0]->setChecked(true);
    m_pnlAvancado->show();
    m_avancado.niveis[0]->setFocus();
}

// A negative answer from ConfirmarNivelParaTodos leaves the panel open and the levels untouched.
// Otherwise each level is replaced in the model and still has to be saved with the profile.
void TfrmCadPerfil::btnAlterarClick()
{
    const int escolhido = GradeNiveis::ConfirmarNivelParaTodos(m_avancado);
    if (escolhido < 0)
        return;
    // The current row is noted before the fill and restored at the end, so the user stays on the
    // same screen's line; -1 means there was none.
    const int atual = m_grade->currentIndex().row();
    // The flag must be down again before the user edits by hand, or those edits would go unlogged.
    m_emMassa = true;
    m_modelo->definirTodos(escolhido);
    m_emMassa = false;
    fecharPaineis();
    if (atual >= 0)
        m_grade->setCurrentIndex(m_modelo->index(atual, 1));
}

// Source fields start empty on each opening, so an earlier choice cannot be confirmed by accident.
// The destination is the profile on the form, copied into read-only fields.
void TfrmCadPerfil::btnImportarClick()
{
    if (recusarSemLoja())
        return;
    if (m_modelo->rowCount() == 0) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Selecionar um Perfil."));
        edtCodigo()->setFocus();
        return;
    }
    m_codOrig->clear();
    m_nomeOrig->clear();
    m_codDest->setText(edtCodigo()->text().trimmed());
    m_nomeDest->setText(m_nome->text());
    for (QWidget *w : std::initializer_list<QWidget *>{m_grade, m_btnAvancado, m_btnImportar, btnSalvar(), btnCancelar()})
        w->setEnabled(false);
    m_pnlImportar->show();
    m_codOrig->setFocus();
}

// Runs when the source field is left and again from btnConfirmarImportClick. An empty code is
// skipped so that leaving the field blank raises no lookup.
void TfrmCadPerfil::edtCodOrigExit()
{
    if (m_codOrig->text().trimmed().isEmpty())
        return;
    PesquisaPerfil::MostrarNome(m_codOrig, m_nomeOrig);
}

// The source name is looked up once more, and the code is read only afterwards, so it reflects
// whatever the lookup left in the field. An empty or non-numeric text becomes 0 through toInt and
// is refused.
void TfrmCadPerfil::btnConfirmarImportClick()
{
    edtCodOrigExit();
    const int origem = m_codOrig->text().trimmed().toInt();
    if (origem <= 0) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Selecione um perfil de origem."));
        m_codOrig->setFocus();
        return;
    }
    // Copying a profile onto itself is refused, and the panel stays open for another code.
    if (origem == codigo()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Perfil de origem igual ao perfil de destino."));
        return;
    }
    // The levels come from the database as last saved for the source profile and go into the grid,
    // not into the tables. Declining the question also closes the panel.
    if (Untfuncoes::Confirmar(QStringLiteral("Confirma importação de perfil?")))
        m_modelo->importar(RegrasUsuarios::NiveisPerfil(*MDDatabase, MDIdentity->iLOJ_CODIGO, origem));
    fecharPaineis();
}

// Questions and permission checks come before the transaction opens, so none is held while the
// user decides. After that there are two ways out: rollback with false, or commit, audit rows and
// a closed model with true.
bool TfrmCadPerfil::GravarRegistro()
{
    TMDCore &md = ModuloAtual();
    if (!confirmarGravacao())
        return false;
    const int loja = MDIdentity(md).iLOJ_CODIGO;
    // Nobody hands out more than they hold themselves.
    if (!RegrasUsuarios::NivelAcimaDoProprio(MDDatabase(md), loja, MDIdentity(md).sUSU_NOME, m_modelo->niveis()).isEmpty())
        return false;
    // Kept from the start because it chooses the SQL here and the audit operation at the end, 1
    // for an insert and 2 for a change.
    const bool inclusao = cEstadoTabela == QLatin1Char('I');
    const QString ativo = m_ativo->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
    // The profile and its levels are stored together, and only while some user can still manage users.
    MDDatabase(md).IniciarTransacao(TMDDatabase::ibtPrincipal);
    bool ok;
    // inserirComProximoCodigo supplies the code c and gets the raw database status back from the
    // lambda. The update targets the code on the form and compares its status itself.
    if (inclusao)
        ok = inserirComProximoCodigo([&](int c) {
            return MDDatabase(md).ExecutarSQL(QStringLiteral("INSERT INTO CADPERFIL (LOJ_CODIGO, PER_CODIGO, PER_NOME, PER_ATIVO) "
                                                 "VALUES (:LOJ, :PER, :NOME, :ATIVO)"),
                                  0, TMDDatabase::ibtPrincipal,
                                  {{"LOJ", loja}, {"PER", c}, {"NOME", m_nome->text()}, {"ATIVO", ativo}});
        });
    else
        ok = MDDatabase(md).ExecutarSQL(QStringLiteral("UPDATE CADPERFIL SET PER_NOME = :NOME, PER_ATIVO = :ATIVO "
                                           "WHERE LOJ_CODIGO = :LOJ AND PER_CODIGO = :PER"),
                            0, TMDDatabase::ibtPrincipal,
                            {{"LOJ", loja}, {"PER", codigo()}, {"NOME", m_nome->text()}, {"ATIVO", ativo}})
            == TMDDatabase::rsOk;
    // The levels go with the code the profile was stored under.
    ok = ok && (!m_modelo->aberto() || m_modelo->gravarPerfil(MDDatabase(md), loja, codigo()));
    // This test has to follow the writes, because it judges the levels just stored, and precede
    // the commit, because a refusal must still be able to undo them. A plain write failure rolls
    // back without this message.
    if (ok && !RegrasUsuarios::RestaGestor(MDDatabase(md), loja)) {
        MDDatabase(md).CancelarTransacao(TMDDatabase::ibtPrincipal);
        RegrasUsuarios::MensagemUltimoGestor();
        ok = false;
    } else if (!ok) {
        MDDatabase(md).CancelarTransacao(TMDDatabase::ibtPrincipal);
    }
    if (!ok) {
        // A change is audited as attempted, whatever the database answered.
        if (!inclusao)
            gravarLog(2);
        return false;
    }
    // The audit rows are written after the commit, so an insert that was rolled back is not logged
    // as done.
    MDDatabase(md).ConfirmarTransacao(TMDDatabase::ibtPrincipal);
    gravarLog(inclusao ? 1 : 2);
    // Changed levels get a row of their own under the users module, apart from the profile's row.
    // The model must still be open here, hence the close at the end.
    if (m_modelo->aberto())
        MDLogs(md).GravarLogBD(MDIdentity(md).iLojaPadrao, RegrasUsuarios::ModUsuarios, 2, QStringLiteral("Permissões de perfil ") + m_nome->text());
    m_modelo->fechar();
    return true;
}

// Refuses while a user still carries this profile, and also when the count itself fails, so a
// database error does not lead to a deletion. The count filters on the profile code alone.
bool TfrmCadPerfil::ExcluirRegistro()
{
    TMDCore &md = ModuloAtual();
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT COUNT(PER_CODIGO) COD FROM CADUSUARIO WHERE PER_CODIGO = :PER"), ds,
                     TMDDatabase::ibtAuxiliar, {{"PER", codigo()}}) != TMDDatabase::rsOk)
        return false;
    if (ds->FieldByName(QStringLiteral("COD")).asInteger() > 0) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Exclusão não permitida, Existe(m) usuário(s) associado(s) a este perfil."));
        edtCodigo()->setFocus();
        return false;
    }
    // The text is taken before anything is deleted, and both audit rows use it.
    const QString texto = textoLog();
    MDDatabase(md).IniciarTransacao(TMDDatabase::ibtPrincipal);
    const SqlParams p{{"LOJ", MDIdentity(md).iLOJ_CODIGO}, {"PER", codigo()}};
    // Levels go before the profile they belong to. The || stops at the first failure, so the
    // second delete is not tried and the rollback covers both cases.
    if (MDDatabase(md).ExecutarSQL(QStringLiteral("DELETE FROM CADPERFILPERMISSAO WHERE LOJ_CODIGO = :LOJ AND PER_CODIGO = :PER"), 0,
                       TMDDatabase::ibtPrincipal, p) != TMDDatabase::rsOk
        || MDDatabase(md).ExecutarSQL(QStringLiteral("DELETE FROM CADPERFIL WHERE LOJ_CODIGO = :LOJ AND PER_CODIGO = :PER"), 0,
                          TMDDatabase::ibtPrincipal, p) != TMDDatabase::rsOk) {
        MDDatabase(md).CancelarTransacao(TMDDatabase::ibtPrincipal);
        return false;
    }
    MDDatabase(md).ConfirmarTransacao(TMDDatabase::ibtPrincipal);
    // Both deletes go in one transaction: committed one by one, a refused profile delete would
    // leave the profile without the levels just deleted. Each delete keeps its own audit row (the
    // levels', then the profile's), with the same text.
    for (int i = 0; i < 2; ++i)
        MDLogs(md).GravarLogBD(MDIdentity(md).iLOJ_CODIGO, RegrasUsuarios::ModCargosPerfis, 3, texto);
    m_modelo->fechar();
    return true;
}

// Searches by name and hands back PER_CODIGO as the key of the chosen row.
bool TfrmCadPerfil::Localizar()
{
    return pesquisar(QStringLiteral("Consulta de Perfil"), QStringLiteral("CADPERFIL"),
                     {{QStringLiteral("Nome"), QStringLiteral("PER_NOME")}},
                     {{QStringLiteral("PER_NOME"), QStringLiteral("Nome"), {}, false},
                      {QStringLiteral("PER_CODIGO"), QStringLiteral("Código"), {}, false}},
                     QStringLiteral("PER_CODIGO"));
}

// Keys handled here return without reaching the base class, which would otherwise apply its own
// handling to them as well.
void TfrmCadPerfil::keyPressEvent(QKeyEvent *e)
{
    // Enter in the name saves.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier
        && focusWidget() == m_nome) {
        btnSalvarClick();
        return;
    }
    // The button is found by its object name, so renaming "btnConsultar" would silence F2. With
    // the import panel closed, F2 goes to the base class.
    if (e->key() == Qt::Key_F2 && m_pnlImportar->isVisible()) {
        if (auto *b = m_pnlImportar->findChild<QPushButton *>(QStringLiteral("btnConsultar")))
            b->click();
        return;
    }
    CadastroPessoas::keyPressEvent(e);
}

// Control code and form name are set before the form is constructed, so they are in place when it
// is built. The form is a local and lives until exibir returns; it is not shown when prepararLojas
// refuses.
void TfrmCadPerfil::ExibirForm(const QString &sFrmName, const QString &CampoControle)
{
    Untcadpadrao::SetCodControle(CampoControle);
    Untcadpadrao::SetFrmName(sFrmName);
    TfrmCadPerfil f;
    if (f.prepararLojas())
        f.exibir();
}
