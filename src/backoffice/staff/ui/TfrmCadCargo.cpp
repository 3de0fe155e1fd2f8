/*
 * Maintains the CADCARGO rows, a code and a description per store, on top of CadastroPessoas,
 * which supplies the code field and the common save and search steps. The constructor names the
 * table and its key and adds the one text field. GravarRegistro then inserts or updates according
 * to cEstadoTabela, and Localizar passes the search its columns. ExibirForm sets the control code
 * and form name before the form is built.
 */
#include "backoffice/staff/ui/TfrmCadCargo.h"

#include "backoffice/staff/RegrasUsuarios.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "kit/TfrmPesquisar.h"

#include <QKeyEvent>
#include <QLineEdit>

TfrmCadCargo::TfrmCadCargo(QWidget *parent)
    : CadastroPessoas(QStringLiteral("Cadastro de Cargo"), QStringLiteral("Já existe cargo com o código %1. Deseja alterá-lo?"),
                      RegrasUsuarios::ModCargosPerfis, parent)
{
    setObjectName(QStringLiteral("frmCadCargo"));
    definirTabela(QStringLiteral("CADCARGO"), QStringLiteral("CGO_CODIGO"));
    edtCodigo()->setToolTip(QStringLiteral("Digite o código do cargo."));
    m_descricao = adicionarTexto(QStringLiteral("CGO_DESCRICAO"), QStringLiteral("Descrição"), 40);
    m_descricao->setObjectName(QStringLiteral("edtDescricao"));
    m_descricao->setToolTip(QStringLiteral("Digite a descrição do cargo. Exemplos: GERENTE, OPERADOR DE CAIXA, etc."));
    maiusculas(m_descricao);
}

// Code and description as one text, for example "7 - GERENTE".
QString TfrmCadCargo::textoLog() const
{
    return edtCodigo()->text().trimmed() + QStringLiteral(" - ") + m_descricao->text();
}

bool TfrmCadCargo::GravarRegistro()
{
    if (!confirmarGravacao())
        return false;
    TMDCore &md = ModuloAtual();
    const int loja = MDIdentity(md).iLOJ_CODIGO;
    // 'I' marks a new row; any other state updates the row whose code is on the form.
    if (cEstadoTabela == QLatin1Char('I')) {
        // The code to insert comes in as the lambda's argument, not from the form's field, and the
        // statement's result goes back so the helper can tell whether the insert worked.
        if (!inserirComProximoCodigo([&](int c) {
                return MDDatabase(md).ExecutarSQL(QStringLiteral("INSERT INTO CADCARGO (LOJ_CODIGO, CGO_CODIGO, CGO_DESCRICAO) "
                                                     "VALUES (:LOJ, :COD, :DESCR)"),
                                      3, TMDDatabase::ibtPrincipal,
                                      {{"LOJ", loja}, {"COD", c}, {"DESCR", m_descricao->text()}});
            }))
            return false;
        // The log gets 1 on the insert path and 2 on the update path. A failed insert has already
        // returned and leaves no entry.
        gravarLog(1);
        return true;
    }
    // The store is part of the key: without it the update would also change the title with the
    // same code in other stores.
    const quint8 r = MDDatabase(md).ExecutarSQL(QStringLiteral("UPDATE CADCARGO SET CGO_DESCRICAO = :DESCR "
                                                   "WHERE LOJ_CODIGO = :LOJ AND CGO_CODIGO = :COD"),
                                    3, TMDDatabase::ibtPrincipal,
                                    {{"LOJ", loja}, {"COD", codigo()}, {"DESCR", m_descricao->text()}});
    gravarLog(2);
    return r == TMDDatabase::rsOk;
}

bool TfrmCadCargo::Localizar()
{
    return pesquisar(QStringLiteral("Consulta de Cargo"), QStringLiteral("CADCARGO"),
                     {{QStringLiteral("Descrição"), QStringLiteral("CGO_DESCRICAO")}},
                     {{QStringLiteral("CGO_DESCRICAO"), QStringLiteral("Descrição"), {}, false},
                      {QStringLiteral("CGO_CODIGO"), QStringLiteral("Código"), {}, false}},
                     QStringLiteral("CGO_CODIGO"));
}

void TfrmCadCargo::ExibirForm(const QString &sFrmName, const QString &CampoControle)
{
    Untcadpadrao::SetCodControle(CampoControle);
    Untcadpadrao::SetFrmName(sFrmName);
    TfrmCadCargo f;
    // When the stores cannot be prepared, the form is dropped without being shown.
    if (f.prepararLojas())
        f.exibir();
}

void TfrmCadCargo::keyPressEvent(QKeyEvent *e)
{
    // The description is the last field: Enter there saves.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier
        && focusWidget() == m_descricao) {
        btnSalvarClick();
        return;
    }
    CadastroPessoas::keyPressEvent(e);
}
