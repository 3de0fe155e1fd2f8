/*
 * Runs the edit screen for the rows of CADADMINISTRADORA, which are keyed by store and code. The
 * constructor registers table, key and fields with CadastroPagamentoBase, and the overrides supply
 * what is particular to this screen: the right to add, the search, the first field, the name for
 * the log and the SQL. The state letter in cEstadoTabela decides whether a save inserts or
 * updates.
 */
#include "backoffice/staff/ui/TfrmCadaAdmiCart.h"

#include "core/Untfuncoes_validation.h"
#include "core/Untfuncoes_dialog.h"
#include "kit/TfrmPesquisar.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>

TfrmCadaAdmiCart::TfrmCadaAdmiCart(QWidget *parent)
    : CadastroPagamentoBase(QStringLiteral("Cadastro de Administradora"), 156, parent)
{
    setObjectName(QStringLiteral("frmCadaAdmiCart"));
    m_perguntaExiste = QStringLiteral("Já existe Administradora com o código %1. Deseja alterá-lo?");
    definirTabela(QStringLiteral("CADADMINISTRADORA"), QStringLiteral("ADM_CODIGO"));
    edtRazaSoci = adicionarTexto(QStringLiteral("ADM_RAZAOSOCIAL"), QStringLiteral("Razão Social"), 40, true);
    edtRazaSoci->setObjectName(QStringLiteral("edtRazaSoci"));
    edtRazaSoci->setToolTip(QStringLiteral("Digite a Razão Social"));
    CadastroPagamento::Maiusculas(edtRazaSoci);
    edtFantasia = adicionarTexto(QStringLiteral("ADM_FANTASIA"), QStringLiteral("Nome Fantasia"), 40);
    edtFantasia->setObjectName(QStringLiteral("edtFantasia"));
    edtFantasia->setToolTip(QStringLiteral("Digite o Nome Fantasia"));
    CadastroPagamento::Maiusculas(edtFantasia);
    mkeCPFCNPJ = new QLineEdit;
    mkeCPFCNPJ->setObjectName(QStringLiteral("mkeCPFCNPJ"));
    // Untyped positions stay blanks: the CNPJ is stored as shown, punctuation included.
    mkeCPFCNPJ->setInputMask(Untfuncoes::MascaraCnpj());
    adicionarCampo(QStringLiteral("ADM_CPFCNPJ"), QStringLiteral("CNPJ"), mkeCPFCNPJ, false,
                   QStringLiteral("Digite o CNPJ da administradora"));
    chkAtivo = new QCheckBox(QStringLiteral("Ativo"));
    chkAtivo->setObjectName(QStringLiteral("chkAtivo"));
    adicionarCampo(QStringLiteral("ADM_ATIVO"), QString(), chkAtivo);
}

void TfrmCadaAdmiCart::ExibirForm()
{
    Exibir<TfrmCadaAdmiCart>(QStringLiteral("frmCadaAdmiCart"), QStringLiteral("ADM_CODIGO"));
}

// Asked before a new code is accepted. Below level 2 it warns, puts the state back to 'B',
// refreshes the buttons and returns to the code field, so a refused user can go on to another
// code.
bool TfrmCadaAdmiCart::PodeIncluirNovo()
{
    if (iPermissao >= 2)
        return true;
    // A new code meets this screen's own short warning; "Incluir [F3]", save and delete the
    // shared access message.
    Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("PERMISSÃO NÃO CONCEDIDA"));
    cEstadoTabela = QLatin1Char('B');
    EstadoBotao();
    edtCodigo()->setFocus();
    edtCodigoEnter();
    return false;
}

QWidget *TfrmCadaAdmiCart::PrimeiroCampo() const { return edtRazaSoci; }
QString TfrmCadaAdmiCart::NomeLog() const { return edtRazaSoci->text().trimmed(); }

// Returns false when the user declines the confirmation or the insert fails; the insert is logged
// after it has succeeded.
bool TfrmCadaAdmiCart::GravarRegistro()
{
    if (!ConfirmarGravacao())
        return false;
    // Both statements share these values. displayText keeps the blanks of the mask, which text()
    // would drop, so an untouched CNPJ is stored as bare punctuation and blanks, not as empty
    // text.
    SqlParams p{{"LOJ", loja()},
                {"RAZ", edtRazaSoci->text().trimmed()},
                {"FAN", edtFantasia->text().trimmed()},
                {"CNPJ", mkeCPFCNPJ->displayText()},
                {"ATV", chkAtivo->isChecked() ? "S" : "N"}};
    // No CODIGO is among the parameters at this point, although the INSERT names it:
    // InserirNoCodigoLivre has to supply it. The update below adds the code on the form itself.
    if (cEstadoTabela == QLatin1Char('I')) {
        if (!InserirNoCodigoLivre(QStringLiteral("INSERT INTO CADADMINISTRADORA (LOJ_CODIGO, ADM_CODIGO, ADM_RAZAOSOCIAL, "
                                                 "ADM_FANTASIA, ADM_CPFCNPJ, ADM_ATIVO) VALUES (:LOJ, :CODIGO, :RAZ, :FAN, :CNPJ, :ATV)"),
                                  p))
            return false;
        GravarLog(1);
        return true;
    }
    p.emplace_back(QStringLiteral("CODIGO"), codigo());
    const bool ok = Executar(QStringLiteral("UPDATE CADADMINISTRADORA SET ADM_RAZAOSOCIAL = :RAZ, ADM_FANTASIA = :FAN, "
                                            "ADM_CPFCNPJ = :CNPJ, ADM_ATIVO = :ATV WHERE LOJ_CODIGO = :LOJ AND ADM_CODIGO = :CODIGO"),
                             p);
    GravarLog(2);
    return ok;
}

// The search writes the chosen code into chave, from where it goes to the code field. On cancel
// the field keeps its text and gets the focus back.
bool TfrmCadaAdmiCart::Localizar()
{
    QVector<TChave> chave{{QStringLiteral("ADM_CODIGO"), {}}};
    if (!TfrmPesquisar::Pesquisar(QStringLiteral("Consulta de Administradoras"),
                                  {{QStringLiteral("Razão Social"), QStringLiteral("ADM_RAZAOSOCIAL")}},
                                  {{QStringLiteral("ADM_RAZAOSOCIAL"), QStringLiteral("Razão Social"), {}, false},
                                   {QStringLiteral("ADM_CODIGO"), QStringLiteral("Código"), {}, false}},
                                  chave, QStringLiteral("CADADMINISTRADORA"), QStringLiteral("LOJ_CODIGO = :LOJ"),
                                  {{"LOJ", loja()}})) {
        edtCodigo()->setFocus();
        return false;
    }
    edtCodigo()->setText(chave.front().Valor);
    return true;
}

void TfrmCadaAdmiCart::keyPressEvent(QKeyEvent *e)
{
    // Enter in the CNPJ field, on the main keys or the number pad, saves at once, so the "Ativo"
    // box after it is not a stop on the Enter path.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && focusWidget() == mkeCPFCNPJ) {
        btnSalvarClick();
        return;
    }
    CadastroPagamentoBase::keyPressEvent(e);
}
