/*
 * Edit screen for the sales sectors of a store, kept in CADSETORVENDA under the store code and
 * SET_CODIGO. ExibirForm prepares the stores and runs the dialog; the inherited code supplies the
 * code field, the store and the state flag cEstadoTabela, while the overrides here load, save,
 * delete and search the records. homologacao() decides both what showEvent displays and what
 * GravarRegistro stores for SET_TVS, so those two must stay in step. Records are read through
 * ibtAuxiliar and written through ibtPrincipal, and a completed write leaves an audit entry.
 */
#include "backoffice/catalogue/ui/TfrmCadSetorVenda.h"

#include "backoffice/catalogue/CatalogoVenda.h"
#include "backoffice/catalogue/ui/EscolhaCatalogoVenda.h"
#include "core/ParteAtual.h"
#include "core/counters/TMDCounters.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDConfigFiscal.h"
#include "kit/TfrmPesquisar.h"
#include "kit/Untfuncoes_tela.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

// The audit module of the sales sectors.
constexpr int ModuloSetorVenda = 38;

// Asked again at each use instead of being kept in a member, so the form and the save both follow
// the current setting.
bool homologacao()
{
    return MDConfigFiscal->gb_SISTHMLG;
}

} // namespace

void TfrmCadSetorVenda::ExibirForm(const QString &sFrmName, const QString &CampoControle)
{
    // Declared before the form, so it is destroyed after it and covers the whole life of the
    // dialog.
    CatalogoVenda::RetaguardaEscopo retaguarda;
    Untcadpadrao::SetCodControle(CampoControle);
    Untcadpadrao::SetFrmName(sFrmName);
    TfrmCadSetorVenda frm;
    // The dimmed background is created after this check, so a refusal here returns without
    // touching the screen.
    if (!PrepararLojas(frm, sFrmName))
        return;
    Untfuncoes::TelaAlphaBlend fundo;
    frm.exec();
}

TfrmCadSetorVenda::TfrmCadSetorVenda() : CadastroCatalogoVenda(QStringLiteral("Cadastro de Setor de Venda"))
{
    setObjectName(QStringLiteral("frmCadSetorVenda"));
    definirTabela(QStringLiteral("CADSETORVENDA"), QStringLiteral("SET_CODIGO"));
    edtNome = adicionarTexto(QStringLiteral("SET_NOME"), QStringLiteral("Nome"), 40, true);
    edtNome->setObjectName(QStringLiteral("edtNome"));
    EscolhaCatalogoVenda::Maiusculas(edtNome);
    edtTVS = adicionarTexto(QStringLiteral("SET_TVS"), QStringLiteral("Tipo venda site"), 4, true);
    edtTVS->setObjectName(QStringLiteral("edtTVS"));
    // Digits up to four keep the toInt() of GravarRegistro well inside the range of an int.
    EscolhaCatalogoVenda::SoDigitos(edtTVS, 4);
}

void TfrmCadSetorVenda::showEvent(QShowEvent *e)
{
    // In homologation mode the head-office sale type is neither shown nor required.
    const bool hml = homologacao();
    edtTVS->setVisible(!hml);
    edtTVS->setEnabled(!hml);
    // The label is a separate widget of the form layout, so hiding the field would leave its
    // caption behind. A layout of another kind, or a field without a label, skips this step.
    if (auto *form = qobject_cast<QFormLayout *>(pnlCadastro()->layout()))
        if (QWidget *lbl = form->labelForField(edtTVS))
            lbl->setVisible(!hml);
    // Set before the base class handles the event, so that it already finds the right requirement.
    definirObrigatorio(edtTVS, !hml);
    CadastroCatalogoVenda::showEvent(e);
}

QWidget *TfrmCadSetorVenda::CampoSalvar() const
{
    return edtTVS;
}

QString TfrmCadSetorVenda::PerguntaExistente(const QString &codigo) const
{
    return QStringLiteral("Já existe Setor de Venda com o código %1. Deseja alterá-lo?").arg(codigo.trimmed());
}

QWidget *TfrmCadSetorVenda::PrimeiroCampo() const
{
    return edtNome;
}

// The return value says whether the query ran, and encontrado whether the code exists. A new code
// therefore gives true with encontrado false and leaves the fields untouched.
bool TfrmCadSetorVenda::CarregarRegistro(int cod, bool &encontrado)
{
    encontrado = false;
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT SET_NOME, SET_TVS FROM CADSETORVENDA WHERE LOJ_CODIGO = :LOJ AND "
                                                  "SET_CODIGO = :COD"),
                                   ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja()}, {"COD", cod}})
        != TMDDatabase::rsOk)
        return false;
    encontrado = !ds->IsEmpty();
    if (!encontrado)
        return true;
    edtNome->setText(ds->FieldByName(QStringLiteral("SET_NOME")).asString().trimmed());
    const SqlValue tvs = ds->FieldByName(QStringLiteral("SET_TVS"));
    // Null becomes empty text and not "0", because GravarRegistro turns empty text back into null.
    edtTVS->setText(tvs.isNull() ? QString() : QString::number(tvs.asInteger()));
    return true;
}

bool TfrmCadSetorVenda::GravarRegistro()
{
    if (!ConfirmarGravacao())
        return false;
    TMDCore &md = ModuloAtual();
    const int lojaAtual = loja();
    const QString nome = edtNome->text().toUpper();
    // The condition covers both tests, as || binds tighter than ?:. Typed "0012" is stored as 12;
    // in homologation mode an update writes null over a stored type.
    const SqlValue tvs = homologacao() || edtTVS->text().trimmed().isEmpty() ? SqlValue() : SqlValue(edtTVS->text().toInt());
    if (cEstadoTabela == QLatin1Char('I')) {
        const int primeiro = codigo();
        // The lambda is one insert attempt for the code it is given. If the form holds 7 and that
        // code is taken, the attempt with another code first rolls back the transaction of the
        // failed one.
        const int gravado = CatalogoVenda::InserirComProximoCodigo(primeiro, [&](int c) -> quint8 {
            // Same limit as CodigoMaximo(); a code above it is refused without reaching the
            // database.
            if (c > 32767)
                return TMDDatabase::rsErro;
            if (c != primeiro) // the attempt before met a duplicate key: its transaction ends here
                MDDatabase(md).CancelarTransacao(TMDDatabase::ibtPrincipal);
            return MDDatabase(md).ExecutarSQL(QStringLiteral("INSERT INTO CADSETORVENDA (LOJ_CODIGO, SET_CODIGO, SET_NOME, SET_TVS) VALUES "
                                                 "(:LOJ, :COD, :NOME, :TVS)"),
                                  1, TMDDatabase::ibtPrincipal, {{"LOJ", lojaAtual}, {"COD", c}, {"NOME", nome}, {"TVS", tvs}});
        });
        // Zero means that no code could be inserted, so the last attempt is rolled back.
        if (gravado == 0) {
            MDDatabase(md).CancelarTransacao(TMDDatabase::ibtPrincipal);
            return false;
        }
        // Committed before the audit entry and the counter, which both use gravado because the
        // stored code can differ from the one on the form.
        MDDatabase(md).ConfirmarTransacao(TMDDatabase::ibtPrincipal);
        // The third argument tells the operation: 1 for an insert, 2 for an update, 3 for a
        // deletion.
        MDLogs(md).GravarLogBD(lojaAtual, ModuloSetorVenda, 1, QStringLiteral("%1 - %2").arg(gravado).arg(nome));
        (void)MDCounters(md).GerarControle(lojaAtual, campoControle(), gravado);
        return true;
    }
    const bool alterado = MDDatabase(md).ExecutarSQL(QStringLiteral("UPDATE CADSETORVENDA SET SET_NOME = :NOME, SET_TVS = :TVS WHERE "
                                                                    "LOJ_CODIGO = :LOJ AND SET_CODIGO = :COD"),
                                                     3, TMDDatabase::ibtPrincipal,
                                                     {{"LOJ", lojaAtual}, {"COD", codigo()}, {"NOME", nome}, {"TVS", tvs}})
                       == TMDDatabase::rsOk;
    if (!alterado)
        MDDatabase(md).CancelarTransacao(TMDDatabase::ibtPrincipal);
    // The change is audited as attempted, whatever the database answered (as the groups' changes).
    MDLogs(md).GravarLogBD(lojaAtual, ModuloSetorVenda, 2, QStringLiteral("%1 - %2").arg(codigo()).arg(nome));
    return alterado;
}

// The form still holds the deleted record when the audit entry is written, so its code and name
// are read from the fields. A failed deletion returns before that and leaves no entry.
bool TfrmCadSetorVenda::ExcluirRegistro()
{
    if (!CatalogoVenda::ExcluirRegistro(QStringLiteral("DELETE FROM CADSETORVENDA WHERE LOJ_CODIGO = :LOJ AND SET_CODIGO = :COD"),
                                        {{"LOJ", loja()}, {"COD", codigo()}}))
        return false;
    TMDCore &md = ModuloAtual();
    MDLogs(md).GravarLogBD(loja(), ModuloSetorVenda, 3, QStringLiteral("%1 - %2").arg(codigo()).arg(edtNome->text()));
    return true;
}

bool TfrmCadSetorVenda::Localizar()
{
    // Passed in with empty values and filled by the search. The order matters: the chosen code is
    // read back by position, as chave[1].
    QVector<TChave> chave{{QStringLiteral("LOJ_CODIGO"), {}}, {QStringLiteral("SET_CODIGO"), {}}};
    if (!TfrmPesquisar::Pesquisar(QStringLiteral("Consulta de Setor de Venda"), {{QStringLiteral("Nome"), QStringLiteral("SET_NOME")}},
                                  {{QStringLiteral("SET_NOME"), QStringLiteral("Nome"), {}, false},
                                   {QStringLiteral("SET_TVS"), QStringLiteral("Tipo vd site"), {}, false},
                                   {QStringLiteral("SET_CODIGO"), QStringLiteral("Código"), {}, false}},
                                  chave, QStringLiteral("CADSETORVENDA"), QStringLiteral("LOJ_CODIGO = :LOJ"), {{"LOJ", loja()}})) {
        edtCodigo()->setFocus();
        return false;
    }
    edtCodigo()->setText(chave[1].Valor);
    return true;
}
