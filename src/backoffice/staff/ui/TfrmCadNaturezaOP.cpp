/*
 * Maintains the operation natures of a store, a typed code with a description in CADNATUREZAOP, on
 * top of CadastroPessoas. The constructor names the table and sets up the one field of its own;
 * the overrides then save, search and describe the record for the log. ExibirForm is the entry
 * point and shows the screen only if its stores could be prepared.
 */
#include "backoffice/staff/ui/TfrmCadNaturezaOP.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/Untfuncoes_dialog.h"
#include "kit/AtalhoMenuFiscal.h"
#include "kit/TfrmPesquisar.h"

#include <QLineEdit>
#include <QPushButton>

TfrmCadNaturezaOP::TfrmCadNaturezaOP(QWidget *parent)
    : CadastroPessoas(QStringLiteral("Cadastro de Natureza da Operação/Prestação"),
                      QStringLiteral("Já existe Natureza da Operação/Prestação com o código %1. Deseja alterá-la?"), 0, parent)
{
    setObjectName(QStringLiteral("frmCadNaturezaOP"));
    definirTabela(QStringLiteral("CADNATUREZAOP"), QStringLiteral("NOP_CODIGO"));
    cbxLoja()->setToolTip(QStringLiteral(" Selecione uma loja."));
    edtCodigo()->setToolTip(QStringLiteral(" Digite o código da Natureza da Operação/Prestação."));
    m_descricao = adicionarTexto(QStringLiteral("NOP_DESCRICAO"), QStringLiteral("Descrição"), 250);
    m_descricao->setObjectName(QStringLiteral("edtDescricao"));
    maiusculas(m_descricao);
    // The nature's code is the one of the tax tables, typed as it is: up to five digits.
    definirCodigoDigitado(5);
    definirEscVoltaControle(true);
    m_descricao->setToolTip(QStringLiteral(" Digite a descrição da Natureza da Operação/Prestação."));
    // This screen's own captions for the common buttons.
    btnIncluir()->setText(QStringLiteral("Incluir (F3)"));
    btnExcluir()->setText(QStringLiteral("Excluir (F4)"));
    btnSalvar()->setText(QStringLiteral("Salvar (F5)"));
    btnCancelar()->setText(QStringLiteral("Cancelar (F6)"));
    btnSair()->setText(QStringLiteral("Fechar (F7)"));
    // A click on the status bar opens the fiscal menu too, as F12 does; "F12 - Menu Fiscal" shows
    // beside the mode only where the terminal has the fiscal menu.
    Untfuncoes::LigarMenuFiscal(this, statusBar(), Untfuncoes::PainelMenuFiscal::SeOferecido);
}

// Joins code and description for the log, for example "5102 - VENDA". Only the code is trimmed.
QString TfrmCadNaturezaOP::textoLog() const
{
    return edtCodigo()->text().trimmed() + QStringLiteral(" - ") + m_descricao->text();
}

// Returns true only when the row was written. A blank description is refused before the
// confirmation is asked, so the user does not confirm a save that cannot happen.
bool TfrmCadNaturezaOP::GravarRegistro()
{
    if (m_descricao->text().trimmed().isEmpty()) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Digite a descrição."));
        m_descricao->setFocus();
        return false;
    }
    if (!confirmarGravacao())
        return false;
    TMDCore &md = ModuloAtual();
    // One parameter set serves insert and update. toUpper works on whatever the field holds, so a
    // description loaded as "Venda" is stored as "VENDA" at the next save. Spaces around the text
    // are kept, since only the blank test above trims.
    const SqlParams p{{"LOJ", MDIdentity(md).iLOJ_CODIGO}, {"COD", codigo()}, {"DESCR", m_descricao->text().toUpper()}};
    if (cEstadoTabela == QLatin1Char('I')) {
        // The code is the one typed, with no search for a free one, so the insert can meet an
        // existing key.
        const quint8 r = MDDatabase(md).ExecutarSQL(QStringLiteral("INSERT INTO CADNATUREZAOP (LOJ_CODIGO, NOP_CODIGO, NOP_DESCRICAO) "
                                                       "VALUES (:LOJ, :COD, :DESCR)"),
                                        3, TMDDatabase::ibtPrincipal, p);
        // A taken code gets its own message, with the number in it. Any other failure shows
        // nothing here and is reported through the false result.
        if (r == TMDDatabase::rsChaveDuplicada)
            Untfuncoes::Mensagem(QStringLiteral("INFORMAÇÃO"),
                                 QStringLiteral("Já existe Natureza da Operação/Prestação com o código %1.").arg(codigo()));
        return r == TMDDatabase::rsOk;
    }
    // Changes the description alone; store and code only locate the row, so a code cannot be
    // renamed through this screen's save.
    return MDDatabase(md).ExecutarSQL(QStringLiteral("UPDATE CADNATUREZAOP SET NOP_DESCRICAO = :DESCR WHERE LOJ_CODIGO = :LOJ AND NOP_CODIGO = :COD"),
                          3, TMDDatabase::ibtPrincipal, p)
        == TMDDatabase::rsOk;
}

// Offers search by code or description and names NOP_CODIGO as the key column. Search fields are
// pairs of caption and column, while grid columns start with the column: swapping them would put a
// caption where a column name belongs.
bool TfrmCadNaturezaOP::Localizar()
{
    return pesquisar(QStringLiteral("Consulta de Nat. Operação/Prestação"), QStringLiteral("CADNATUREZAOP"),
                     {{QStringLiteral("Código"), QStringLiteral("NOP_CODIGO")}, {QStringLiteral("Descrição"), QStringLiteral("NOP_DESCRICAO")}},
                     {{QStringLiteral("NOP_CODIGO"), QStringLiteral("Código"), {}, false},
                      {QStringLiteral("NOP_DESCRICAO"), QStringLiteral("Descrição"), {}, false}},
                     QStringLiteral("NOP_CODIGO"));
}

// The control code and the permission name are set through Untcadpadrao, outside the form, before
// f is built and prepararLojas runs. If prepararLojas returns false, f is destroyed without having
// been shown.
void TfrmCadNaturezaOP::ExibirForm()
{
    Untcadpadrao::SetCodControle({});
    Untcadpadrao::SetFrmName(QString::fromLatin1(FormPermissao));
    TfrmCadNaturezaOP f;
    if (f.prepararLojas())
        f.exibir();
}
