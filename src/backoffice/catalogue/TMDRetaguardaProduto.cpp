/*
 * Holds one product, its store row and its price levels in three in-memory sets, and writes their
 * changes inside a transaction that lasts as long as the editing. AbrirProduto or NovoProduto
 * first closes any former editing and starts a new transaction; Aplicar then writes without
 * committing, and can be called again after an error. Confirmar and Cancelar end the transaction
 * but leave the sets open, whereas Fechar ends both. Aplicar therefore needs a fresh opening after
 * either of those two.
 */
#include "backoffice/catalogue/TMDRetaguardaProduto.h"

#include "core/ParteAtual.h"
#include "core/db/TMDDatabase.h"
#include "core/db/TransacaoEscopo.h"

namespace {

// The three statements take the same :L and :P, which lets abrirConjuntos pass one parameter list
// to all of them.
const QString SqlProduto = QStringLiteral("SELECT * FROM CADPRODUTO WHERE LOJ_CODIGO = :L AND PRO_CODIGO = :P");
const QString SqlLoja = QStringLiteral("SELECT * FROM RCADPRODUTO WHERE LOJ_CODIGO = :L AND PRO_CODIGO = :P");
const QString SqlNiveis = QStringLiteral(
    "SELECT LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, PNI_DESCRICAO, PNI_VALOR, PNI_ATIVO, PNI_DTDESATIVACAO, PNI_VALORCOMBO, "
    "PNI_VALOR AS PNI_VALORPO FROM CADPRODUTONIVEL WHERE LOJ_CODIGO = :L AND PRO_CODIGO = :P ORDER BY PNI_NIVEL");
const QStringList ChaveProduto{QStringLiteral("LOJ_CODIGO"), QStringLiteral("PRO_CODIGO")};

} // namespace

TMDRetaguardaProduto::TMDRetaguardaProduto(TMDCore &md) : m_md(md)
{
    cdsCadProduto.setTabela(QStringLiteral("CADPRODUTO"), ChaveProduto);
    cdsRCadProduto.setTabela(QStringLiteral("RCADPRODUTO"), ChaveProduto);
    // The level number is part of the key because one product has several rows here.
    cdsCadProdutoNivel.setTabela(QStringLiteral("CADPRODUTONIVEL"),
                                 {QStringLiteral("LOJ_CODIGO"), QStringLiteral("PRO_CODIGO"), QStringLiteral("PNI_NIVEL")});
    // PNI_VALORPO is only an alias of PNI_VALOR in SqlNiveis, so it must stay out of what is
    // written back.
    cdsCadProdutoNivel.setCamposSomenteLeitura({QStringLiteral("PNI_VALORPO")});
}

TMDRetaguardaProduto::~TMDRetaguardaProduto()
{
    Fechar();
}

// The lock, the loading of the sets, the savepoint and the writes all use this component; moving
// one of them elsewhere would take it out of the editing's transaction.
quint8 TMDRetaguardaProduto::componente() const
{
    return TMDDatabase::ibtPrincipal;
}

void TMDRetaguardaProduto::iniciarEdicao()
{
    // Without this reset, make_unique would build the new scope while the old one still existed,
    // since the assignment destroys the old object last.
    m_transacao.reset();
    m_transacao = std::make_unique<TransacaoEscopo>(m_md, componente());
}

// Stops at the first set that fails, so a false result can leave earlier ones open.
bool TMDRetaguardaProduto::abrirConjuntos(int loja, int codigo)
{
    const SqlParams p{{"L", loja}, {"P", codigo}};
    return cdsCadProduto.Abrir(MDDatabase(m_md), SqlProduto, componente(), p) && cdsRCadProduto.Abrir(MDDatabase(m_md), SqlLoja, componente(), p)
        && cdsCadProdutoNivel.Abrir(MDDatabase(m_md), SqlNiveis, componente(), p);
}

// The text is tried as a code and as a barcode in one query. Text that is no number, or lies
// outside 1 to 2147483647, is searched with code -1: "7891234567895" can match only as a barcode.
// Every early return that sets no situation reports Erro.
TMDRetaguardaProduto::ResultadoAbertura TMDRetaguardaProduto::AbrirProduto(int loja, const QString &texto)
{
    Fechar();
    ResultadoAbertura r;
    bool numero = false;
    const qint64 n = texto.trimmed().toLongLong(&numero);
    DataSetPtr ds;
    // A product without its store row is never found.
    if (MDDatabase(m_md).Consultar(QStringLiteral("SELECT P.PRO_CODIGO, R.PRO_CODBARRA FROM CADPRODUTO P JOIN RCADPRODUTO R ON "
                                      "R.LOJ_CODIGO = P.LOJ_CODIGO AND R.PRO_CODIGO = P.PRO_CODIGO WHERE P.LOJ_CODIGO = :L "
                                      "AND (P.PRO_CODIGO = :N OR R.PRO_CODBARRA = :T) ORDER BY P.PRO_CODIGO"),
                       ds, TMDDatabase::ibtAuxiliar,
                       {{"L", loja}, {"N", numero && n > 0 && n <= 2147483647 ? SqlValue(n) : SqlValue(-1)},
                        {"T", texto.trimmed()}}) != TMDDatabase::rsOk)
        return r;
    if (ds->IsEmpty()) {
        r.situacao = Abertura::NaoEncontrado;
        return r;
    }
    ds->First();
    // Judged on the first row alone, before the loop moves on, so it may describe another product
    // than the one finally chosen.
    r.porCodigoBarra = ds->FieldByName(QStringLiteral("PRO_CODBARRA")).asString().trimmed() == texto.trimmed();
    // If products 12 and 40 share the barcode "55", no code equals the text and the loop ends with
    // 40. If the text is "12" and product 30 has that barcode, it stops at 12.
    for (; !ds->Eof(); ds->Next()) {
        r.PRO_CODIGO = int(ds->FieldByName(QStringLiteral("PRO_CODIGO")).asInteger());
        if (QString::number(r.PRO_CODIGO) == texto.trimmed())
            break;
    }
    // The transaction comes first because the row lock lives in it. The sets are loaded only once
    // the lock is held, and both failure paths call Fechar to let the transaction go.
    iniciarEdicao();
    if (!MDDatabase(m_md).TravaRegistro(QStringLiteral("CADPRODUTO"), QStringLiteral("PRO_CODIGO = PRO_CODIGO"),
                            QStringLiteral("LOJ_CODIGO = :L AND PRO_CODIGO = :P"), true, componente(),
                            {{"L", loja}, {"P", r.PRO_CODIGO}})) {
        Fechar();
        r.situacao = Abertura::Bloqueado;
        return r;
    }
    if (!abrirConjuntos(loja, r.PRO_CODIGO)) {
        Fechar();
        return r;
    }
    r.situacao = Abertura::Aberto;
    return r;
}

void TMDRetaguardaProduto::NovoProduto(int loja, int codigo, const QString &codigoBarra, bool umNivel)
{
    Fechar();
    iniciarEdicao();
    // Code -1 is meant to match no row: the sets open empty but with their columns, ready for
    // Append.
    if (!abrirConjuntos(loja, -1))
        throw std::runtime_error("O cadastro de produtos não pôde ser aberto.");
    cdsCadProduto.Append();
    cdsCadProduto.setValue(QStringLiteral("LOJ_CODIGO"), loja);
    cdsCadProduto.setValue(QStringLiteral("PRO_CODIGO"), codigo);
    cdsCadProduto.setValue(QStringLiteral("PRO_ATIVO"), QStringLiteral("S"));
    cdsCadProduto.setValue(QStringLiteral("PRO_PARTICIPATC"), QStringLiteral("N"));
    cdsCadProduto.setValue(QStringLiteral("PRO_REGISTRAR"), QStringLiteral("N"));
    cdsCadProduto.Post();
    cdsRCadProduto.Append();
    cdsRCadProduto.setValue(QStringLiteral("LOJ_CODIGO"), loja);
    cdsRCadProduto.setValue(QStringLiteral("PRO_CODIGO"), codigo);
    for (const char *c : {"PRO_GERARBARRA", "PRO_OBSOBRIGATORIA", "PRO_BALANCA", "PRO_MICROTERMINAL", "PRO_BALEXPORTAR",
                          "PRO_BALIMPVALIDADE", "PRO_BALIMPDATAEMBALAGEM"})
        cdsRCadProduto.setValue(QString::fromLatin1(c), QStringLiteral("N"));
    // A blank barcode leaves the field unset instead of storing an empty text.
    if (!codigoBarra.trimmed().isEmpty())
        cdsRCadProduto.setValue(QStringLiteral("PRO_CODBARRA"), codigoBarra.trimmed());
    cdsRCadProduto.Post();
    if (umNivel) {
        cdsCadProdutoNivel.Append();
        cdsCadProdutoNivel.setValue(QStringLiteral("LOJ_CODIGO"), loja);
        cdsCadProdutoNivel.setValue(QStringLiteral("PRO_CODIGO"), codigo);
        cdsCadProdutoNivel.setValue(QStringLiteral("PNI_NIVEL"), 1);
        cdsCadProdutoNivel.setValue(QStringLiteral("PNI_ATIVO"), QStringLiteral("S"));
        cdsCadProdutoNivel.Post();
    }
}

// Also runs at the start of each opening and from the destructor, so a former editing cannot keep
// its transaction, and with it the lock, into the next.
void TMDRetaguardaProduto::Fechar()
{
    cdsCadProduto.Close();
    cdsRCadProduto.Close();
    cdsCadProdutoNivel.Close();
    m_transacao.reset(); // rolls back an editing not confirmed
}

int TMDRetaguardaProduto::Aplicar()
{
    if (!m_transacao)
        throw std::logic_error("Aplicar sem edição aberta");
    // Each set undoes its own writes on an error; the copies bring back the sets that had already
    // been written when a later one fails, so the whole product stays pending as typed.
    const ClientDataSet p = cdsCadProduto, l = cdsRCadProduto, n = cdsCadProdutoNivel;
    // True when the product set has pending changes but no row left, as after ExcluirProduto. A
    // new product also has changes, but still has its row.
    const bool exclusao = cdsCadProduto.ChangeCount() > 0 && cdsCadProduto.IsEmpty();
    // The product goes before the rows that carry its key; a deletion runs the other way, so the
    // dependent rows go first.
    std::vector<ClientDataSet *> ordem{&cdsCadProduto, &cdsRCadProduto, &cdsCadProdutoNivel};
    if (exclusao)
        std::reverse(ordem.begin(), ordem.end());
    // A savepoint of our own: what the first sets wrote goes when a later one fails.
    (void)MDDatabase(m_md).ExecutarSQL(QStringLiteral("SAVEPOINT SP_PRODUTO"), 0, componente());
    int erros = 0;
    for (ClientDataSet *c : ordem) {
        // The loop ends at the first set with errors, so the count returned is that set's alone: 2
        // errors in the second set return 2 and the third is not tried.
        erros = c->ApplyUpdates(MDDatabase(m_md), componente());
        if (erros > 0)
            break;
    }
    // Database and memory are undone together; otherwise the sets would take as written rows that
    // the rollback has removed. Only the savepoint is undone, so the transaction goes on and the
    // user can correct and save again.
    if (erros > 0) {
        (void)MDDatabase(m_md).ExecutarSQL(QStringLiteral("ROLLBACK TO SAVEPOINT SP_PRODUTO"), 0, componente());
        cdsCadProduto = p;
        cdsRCadProduto = l;
        cdsCadProdutoNivel = n;
    }
    return erros;
}

// Changes only the sets; the rows leave the database when Aplicar runs. Each pass returns to the
// first level, so that Delete has a current row, and the loop ends because the set shrinks.
void TMDRetaguardaProduto::ExcluirProduto()
{
    while (!cdsCadProdutoNivel.IsEmpty()) {
        cdsCadProdutoNivel.First();
        cdsCadProdutoNivel.Delete();
    }
    if (!cdsRCadProduto.IsEmpty())
        cdsRCadProduto.Delete();
    if (!cdsCadProduto.IsEmpty())
        cdsCadProduto.Delete();
}

// Commits only what Aplicar has already written, so it belongs after an Aplicar that returned 0.
// Without an open transaction it does nothing.
void TMDRetaguardaProduto::Confirmar()
{
    if (m_transacao)
        m_transacao->confirmar();
    m_transacao.reset();
}

// The sets are not closed, so Aberto() can still answer true although the transaction is gone.
void TMDRetaguardaProduto::Cancelar()
{
    if (m_transacao)
        m_transacao->cancelar();
    m_transacao.reset();
}
