/*
 * Supplies the sale-type specifics of a generic catalogue form: the table, its fields and the SQL
 * to load, store, delete and search a record. The static entry point sets up the form and runs it
 * modally; the overrides then do the work on the record named by the store and the code on screen.
 * Writes run on the principal connection, with the audit row added before the commit on insert and
 * update. The sale mode is kept as a number one higher than its line in the combo, and loading and
 * saving must apply the same shift.
 */
#include "backoffice/catalogue/ui/TfrmCadTipoVenda.h"

#include "backoffice/catalogue/CatalogoVenda.h"
#include "backoffice/catalogue/ui/EscolhaCatalogoVenda.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/counters/TMDCounters.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDConfigFiscal.h"
#include "kit/TfrmPesquisar.h"
#include "kit/Untfuncoes_tela.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// The audit module of the sale types.
constexpr int ModuloTipoVenda = 43;

} // namespace

void TfrmCadTipoVenda::ExibirForm(const QString &sFrmName, const QString &CampoControle)
{
    // The control field and the form name are static settings, put in place before the form is
    // constructed.
    Untcadpadrao::SetCodControle(CampoControle);
    Untcadpadrao::SetFrmName(sFrmName);
    TfrmCadTipoVenda frm;
    if (!PrepararLojas(frm, sFrmName))
        return;
    // Declared after the form, so it lasts for the whole modal run and is destroyed before the
    // form is.
    Untfuncoes::TelaAlphaBlend fundo;
    frm.exec();
}

TfrmCadTipoVenda::TfrmCadTipoVenda() : CadastroCatalogoVenda(QStringLiteral("Cadastro de Tipo de Venda"))
{
    setObjectName(QStringLiteral("frmCadTipoVenda"));
    definirTabela(QStringLiteral("CADTIPOVENDA"), QStringLiteral("TPV_CODIGO"));
    edtNome = adicionarTexto(QStringLiteral("TPV_NOME"), QStringLiteral("Nome"), 20, true);
    edtNome->setObjectName(QStringLiteral("edtNome"));
    edtDescProducao = adicionarTexto(QStringLiteral("TPV_DESCRICAOPRODUCAO"), QStringLiteral("Descrição Produção"), 20, true);
    edtDescProducao->setObjectName(QStringLiteral("edtDescProducao"));
    EscolhaCatalogoVenda::Maiusculas(edtNome);
    EscolhaCatalogoVenda::Maiusculas(edtDescProducao);
    ckbAtivo = new QCheckBox(QStringLiteral("Ativo"));
    ckbAtivo->setObjectName(QStringLiteral("ckbAtivo"));
    adicionarCampo(QStringLiteral("TPV_ATIVO"), QStringLiteral("Ativo"), ckbAtivo);
    cbxTPV_CODIGOFC = new QComboBox;
    cbxTPV_CODIGOFC->setObjectName(QStringLiteral("cbxTPV_CODIGOFC"));
    // The order of these lines is part of the stored data: the first is saved as 1 and the sixth
    // as 6. Inserting or moving a line would change the meaning of records already saved.
    cbxTPV_CODIGOFC->addItems({QStringLiteral("Balcão"), QStringLiteral("Delivery"), QStringLiteral("Mesa"),
                               QStringLiteral("Cartão"), QStringLiteral("NF- Manual"), QStringLiteral("NF-e")});
    adicionarCampo(QStringLiteral("TPV_CODIGOFC"), QStringLiteral("Modalidade"), cbxTPV_CODIGOFC, true);
}

QWidget *TfrmCadTipoVenda::CampoSalvar() const
{
    return ckbAtivo;
}

QString TfrmCadTipoVenda::PerguntaExistente(const QString &codigo) const
{
    return QStringLiteral("Já existe tipo de venda com o código %1. Deseja alterá-lo?").arg(codigo);
}

// A new sale type starts out active.
void TfrmCadTipoVenda::NovoRegistro()
{
    ckbAtivo->setChecked(true);
}

QWidget *TfrmCadTipoVenda::PrimeiroCampo() const
{
    return edtNome;
}

// The cap only lowers the level: 3 becomes 1, while 1 and 0 stay as they are.
void TfrmCadTipoVenda::AjustarPermissao()
{
    // Under head-office synchronisation the sale types can be looked at, not changed.
    if (MDConfigFiscal->gb_Sincronismo && iPermissao > 1)
        iPermissao = 1;
}

// The two results are separate: a false return means the query failed, while true with encontrado
// false means the query ran and the store has no such code. In both cases the fields on screen are
// left untouched.
bool TfrmCadTipoVenda::CarregarRegistro(int cod, bool &encontrado)
{
    encontrado = false;
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT TPV_NOME, TPV_DESCRICAOPRODUCAO, TPV_ATIVO, TPV_CODIGOFC FROM "
                                                  "CADTIPOVENDA WHERE LOJ_CODIGO = :LOJ AND TPV_CODIGO = :COD"),
                                   ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja()}, {"COD", cod}})
        != TMDDatabase::rsOk)
        return false;
    encontrado = !ds->IsEmpty();
    if (!encontrado)
        return true;
    edtNome->setText(ds->FieldByName(QStringLiteral("TPV_NOME")).asString().trimmed());
    edtDescProducao->setText(ds->FieldByName(QStringLiteral("TPV_DESCRICAOPRODUCAO")).asString().trimmed());
    // Any stored value other than "S" leaves the box unticked.
    ckbAtivo->setChecked(ds->FieldByName(QStringLiteral("TPV_ATIVO")).asString() == QLatin1String("S"));
    // Modes 8 and 9 (online ordering) come from elsewhere: no line, so saving asks for one.
    const int modo = int(ds->FieldByName(QStringLiteral("TPV_CODIGOFC")).asInteger());
    cbxTPV_CODIGOFC->setCurrentIndex(modo >= 1 && modo <= 6 ? modo - 1 : -1);
    return true;
}

// Upper-cases both texts again while reading them, then branches on the table state: 'I' inserts
// under a code that may move on, and any other state updates the code on screen. Both branches end
// by either committing or cancelling the transaction before they return.
bool TfrmCadTipoVenda::GravarRegistro()
{
    if (!ConfirmarGravacao())
        return false;
    TMDCore &md = ModuloAtual();
    // Read once, so the inserted row and its counter use the same store.
    const int lojaAtual = loja();
    const QString nome = edtNome->text().toUpper(), producao = edtDescProducao->text().toUpper();
    const QString ativo = ckbAtivo->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
    const int modo = cbxTPV_CODIGOFC->currentIndex() + 1;
    if (cEstadoTabela == QLatin1Char('I')) {
        // Each attempt in a transaction of its own; the audit row and the counter follow the code
        // actually stored, before the commit.
        const int primeiro = codigo();
        // The lambda may run more than once, each time with the code to try. If codigo() is 12 and
        // that key is taken, a later call with 13 first cancels the failed transaction and then
        // inserts again; gravado is then 13, although the screen was read as 12.
        const int gravado = CatalogoVenda::InserirComProximoCodigo(primeiro, [&](int c) {
            if (c != primeiro) // the attempt before met a duplicate key: its transaction ends here
                MDDatabase(md).CancelarTransacao(TMDDatabase::ibtPrincipal);
            return MDDatabase(md).ExecutarSQL(QStringLiteral("INSERT INTO CADTIPOVENDA (LOJ_CODIGO, TPV_CODIGO, TPV_NOME, "
                                                 "TPV_DESCRICAOPRODUCAO, TPV_ATIVO, TPV_CODIGOFC) VALUES (:LOJ, :COD, :NOME, "
                                                 ":PROD, :ATIVO, :MODO)"),
                                  1, TMDDatabase::ibtPrincipal,
                                  {{"LOJ", lojaAtual}, {"COD", c}, {"NOME", nome}, {"PROD", producao}, {"ATIVO", ativo},
                                   {"MODO", modo}});
        });
        // Zero means that no attempt was stored. The lambda cancels only the attempt before its
        // own, so the last failed one has to be cancelled here.
        if (gravado == 0) {
            MDDatabase(md).CancelarTransacao(TMDDatabase::ibtPrincipal);
            return false;
        }
        // The audit text uses gravado, not codigo(), because the two differ after a retry; code 13
        // named "MESA" gives "13-MESA". The action number is 1 here, 2 for an update and 3 for a
        // deletion. The counter's result is discarded, so it does not hold back the commit.
        MDLogs(md).GravarLogBD(MDIdentity(md).iLojaPadrao, ModuloTipoVenda, 1, QStringLiteral("%1-%2").arg(gravado).arg(nome));
        (void)MDCounters(md).GerarControle(lojaAtual, campoControle(), gravado);
        MDDatabase(md).ConfirmarTransacao(TMDDatabase::ibtPrincipal);
        return true;
    }
    // Store and code appear only in the WHERE clause, so an edit cannot move a record to another
    // key.
    if (MDDatabase(md).ExecutarSQL(QStringLiteral("UPDATE CADTIPOVENDA SET TPV_NOME = :NOME, TPV_DESCRICAOPRODUCAO = :PROD, TPV_ATIVO = "
                                      ":ATIVO, TPV_CODIGOFC = :MODO WHERE LOJ_CODIGO = :LOJ AND TPV_CODIGO = :COD"),
                       1, TMDDatabase::ibtPrincipal,
                       {{"LOJ", lojaAtual}, {"COD", codigo()}, {"NOME", nome}, {"PROD", producao}, {"ATIVO", ativo},
                        {"MODO", modo}})
        != TMDDatabase::rsOk) {
        MDDatabase(md).CancelarTransacao(TMDDatabase::ibtPrincipal);
        return false;
    }
    MDLogs(md).GravarLogBD(MDIdentity(md).iLojaPadrao, ModuloTipoVenda, 2, QStringLiteral("%1-%2").arg(codigo()).arg(nome));
    MDDatabase(md).ConfirmarTransacao(TMDDatabase::ibtPrincipal);
    return true;
}

// The audit row is written only after the helper reports success; a refused or failed deletion
// returns false and leaves no entry.
bool TfrmCadTipoVenda::ExcluirRegistro()
{
    if (!CatalogoVenda::ExcluirRegistro(
            QStringLiteral("DELETE FROM CADTIPOVENDA WHERE LOJ_CODIGO = :LOJ AND TPV_CODIGO = :COD"),
            {{"LOJ", loja()}, {"COD", codigo()}}))
        return false;
    TMDCore &md = ModuloAtual();
    MDLogs(md).GravarLogBD(MDIdentity(md).iLojaPadrao, ModuloTipoVenda, 3, QStringLiteral("%1-%2").arg(codigo()).arg(edtDescProducao->text()));
    return true;
}

bool TfrmCadTipoVenda::Localizar()
{
    // Passed in with column names and empty values, and read back after the search. The order
    // matters: the store is entry 0 and the code is entry 1, which is the one used below.
    QVector<TChave> chave{{QStringLiteral("LOJ_CODIGO"), {}}, {QStringLiteral("TPV_CODIGO"), {}}};
    if (!TfrmPesquisar::Pesquisar(QStringLiteral("Consulta de Tipo de Venda"),
                                  {{QStringLiteral("Nome"), QStringLiteral("TPV_NOME")},
                                   {QStringLiteral("Descrição Produção"), QStringLiteral("TPV_DESCRICAOPRODUCAO")},
                                   {QStringLiteral("Código"), QStringLiteral("TPV_CODIGO")}},
                                  {{QStringLiteral("TPV_NOME"), QStringLiteral("Nome"), {}, false},
                                   {QStringLiteral("TPV_DESCRICAOPRODUCAO"), QStringLiteral("Descrição Produção"), {}, false},
                                   {QStringLiteral("TPV_ATIVO"), QStringLiteral("Ativo"), {}, false},
                                   {QStringLiteral("TPV_CODIGO"), QStringLiteral("Código"), {}, false}},
                                  chave, QStringLiteral("CADTIPOVENDA"), QStringLiteral("LOJ_CODIGO = :LOJ"),
                                  {{"LOJ", loja()}})) {
        // When the search gives no choice, the code on screen stays and the cursor returns to it.
        edtCodigo()->setFocus();
        return false;
    }
    // Only the code is filled in here; the record's other fields are not loaded by this method.
    edtCodigo()->setText(chave[1].Valor);
    return true;
}
