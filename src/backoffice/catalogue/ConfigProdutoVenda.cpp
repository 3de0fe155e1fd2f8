/*
 * Loads a store's product settings into text rows, changes them in memory and writes them back.
 * The look-up lists must be read first, because loading takes descriptions from them and posting a
 * row checks its codes against them. Each row carries a snapshot of its writable values, taken at
 * load and renewed after a commit, and the save compares against it to tell which products
 * changed. Callers pick rows by index, so the vector must keep its order between choosing the
 * indices and using them. Reads go through the auxiliary component, the save through the main one.
 */
#include "backoffice/catalogue/ConfigProdutoVenda.h"

#include "backoffice/catalogue/ConfigAliquotaGeral.h"
#include "backoffice/catalogue/Untfuncoes_catalogo.h"
#include "core/Titulos.h"
#include "core/ParteAtual.h"
#include "core/db/TMDDatabase.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/FbClient.h"
#include "core/db/TransacaoEscopo.h"
#include "sale/model/VendaInterno.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>

namespace ConfigProdutoVenda {

namespace {

QString texto(const DataSetPtr &ds, const char *campo)
{
    // Trimmed, so padding in a fixed-width column neither shows in the grid nor counts as a
    // difference.
    return ds->FieldByName(QString::fromLatin1(campo)).asString().trimmed();
}

QString inteiro(const DataSetPtr &ds, const char *campo)
{
    // A null column becomes an empty string and a stored zero becomes "0". The difference matters
    // later: achar refuses an empty code at once but looks 0 up like any other code.
    const SqlValue v = ds->FieldByName(QString::fromLatin1(campo));
    return v.isNull() ? QString() : QString::number(v.asInteger());
}

const Codigo *achar(const std::vector<Codigo> &lista, const QString &codigo)
{
    // Codes are compared as numbers, so " 007 " finds code 7, while an empty text or "12a" finds
    // nothing. The pointer returned points into the list and holds only while that vector is
    // unchanged.
    bool ok = false;
    const int c = codigo.trimmed().toInt(&ok);
    if (!ok)
        return nullptr;
    for (const Codigo &x : lista)
        if (x.codigo == c)
            return &x;
    return nullptr;
}

std::vector<Codigo> lerCodigos(TMDCore &md, const QString &sql, int loja)
{
    // Both look-up tables alias their columns to CODIGO and DESCRICAO, which lets one reader serve
    // them. A failed query gives an empty list, and every code checked against it then counts as
    // not registered.
    std::vector<Codigo> r;
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(sql, ds, TMDDatabase::ibtAuxiliar, {{QStringLiteral("LOJ"), loja}}) == TMDDatabase::rsOk) {
        for (ds->First(); !ds->Eof(); ds->Next())
            r.push_back({int(ds->FieldByName(QStringLiteral("CODIGO")).asInteger()), texto(ds, "DESCRICAO")});
        ds->Close();
    }
    return r;
}

QString flagOuN(const QString &v)
{
    // An empty flag becomes "N" and " s " becomes "S". Other letters pass through in upper case;
    // nothing here limits the value to S or N.
    return v.trimmed().isEmpty() ? QStringLiteral("N") : v.trimmed().toUpper();
}

int inteiroOuZero(const QString &v)
{
    // toInt gives 0 for an empty or non-numeric text, so a missing department, display or priority
    // is written as 0 and not as null.
    return v.trimmed().toInt();
}

// Empty stays null: a code never filled in keeps reading as missing.
using VendaInterno::textoOuNulo;

} // namespace

QStringList Linha::valores() const
{
    // The same sixteen values that escritaLoja and escritaProduto write. A new column in the save
    // must be added here too, or a change to it alone would not mark the product as changed. The
    // order only has to be the same on every call, since the list is compared with an earlier
    // result of this function.
    return {DPI_CODIGO,     TRP_CODIGO, PRO_COMBINACAO, PRO_COMPOSICAO,   PRO_QTDEFRACIONADA,         PRO_OBSOBRIGATORIA,
            PRO_PRIORIDADE, PRO_CGP,    PRO_CST,        PRO_CFOP,         PRO_NCM,                    PRO_CEST,
            PRO_DESCRESUMIDA, PRO_CONSIDVLRPRODPRINCIPAL, PRO_REGISTRAR, PRO_IMPRDEPTODESMEMBRARVO};
}

// Null for an empty, non-numeric or unknown code. Carregar then leaves the description blank,
// while Postar refuses the row.
const Codigo *Listas::departamento(const QString &codigo) const
{
    return achar(departamentos, codigo);
}

const Codigo *Listas::display(const QString &codigo) const
{
    return achar(displays, codigo);
}

Listas CarregarListas(int loja)
{
    TMDCore &md = ModuloAtual();
    Listas l;
    l.departamentos = lerCodigos(md, QStringLiteral("SELECT DPI_CODIGO AS CODIGO, DPI_DESCRICAO AS DESCRICAO FROM CADDEPTOIMPRESSAO "
                                                    "WHERE LOJ_CODIGO = :LOJ ORDER BY DPI_DESCRICAO"),
                                 loja);
    l.displays = lerCodigos(md, QStringLiteral("SELECT TRP_CODIGO AS CODIGO, TRP_DESCRICAO AS DESCRICAO FROM CADTRP "
                                               "WHERE LOJ_CODIGO = :LOJ ORDER BY TRP_DESCRICAO"),
                            loja);
    // Called once for both lists; lerCodigos has already closed its data sets by now.
    ConfigAliquotaGeral::EncerrarLeitura(md);
    return l;
}

bool CriarDisplaysProdutos()
{
    TMDCore &md = ModuloAtual();
    // One transaction spans the three sequences: leaving early on a failed insert skips confirmar,
    // so the sequences already inserted are not kept.
    TransacaoEscopo tr(md, TMDDatabase::ibtTEF);
    // Each pass adds one sequence to the products that lack it. NOT EXISTS leaves existing rows
    // and their displays alone, so running this again adds only what is missing: a product that
    // has just sequence 1 gets 2 and 3. The CAST gives the parameter a type, which Firebird cannot
    // infer for a bare parameter in a select list.
    for (int seq = 1; seq <= 3; ++seq)
        if (MDDatabase(md).ExecutarSQL(QStringLiteral("INSERT INTO RELTRPPRODUTO (LOJ_CODIGO, PRO_CODIGO, TPP_SEQUENCIA, TRP_CODIGO) "
                                          "SELECT P.LOJ_CODIGO, P.PRO_CODIGO, CAST(:SEQ AS SMALLINT), 0 FROM CADPRODUTO P "
                                          "WHERE NOT EXISTS (SELECT 1 FROM RELTRPPRODUTO R WHERE R.LOJ_CODIGO = P.LOJ_CODIGO "
                                          "AND R.PRO_CODIGO = P.PRO_CODIGO AND R.TPP_SEQUENCIA = :SEQ2)"),
                           0, tr.componente(), {{QStringLiteral("SEQ"), seq}, {QStringLiteral("SEQ2"), seq}})
            != TMDDatabase::rsOk)
            return false;
    tr.confirmar();
    return true;
}

bool ValidarGrupo(int loja, int grupo, QString *descricao)
{
    TMDCore &md = ModuloAtual();
    DataSetPtr ds;
    // The emptiness test runs only after a successful query, so ds is not touched when the query
    // failed. A failed query and an inactive or unknown group end in the same answer.
    const bool achou = MDDatabase(md).Consultar(QStringLiteral("SELECT GRP_ATIVO, GRP_DESCRICAO FROM CADGRUPOPRODUTO WHERE LOJ_CODIGO = :LOJ "
                                                   "AND GRP_ATIVO = 'S' AND GRP_CODIGO = :GRP"),
                                    ds, TMDDatabase::ibtAuxiliar, {{QStringLiteral("LOJ"), loja}, {QStringLiteral("GRP"), grupo}})
                           == TMDDatabase::rsOk
                       && !ds->IsEmpty();
    // The description is written only on success, and a caller that needs just the check may pass
    // null.
    if (achou && descricao)
        *descricao = texto(ds, "GRP_DESCRICAO");
    // The query may have failed without giving a data set, hence the test before closing.
    if (ds)
        ds->Close();
    ConfigAliquotaGeral::EncerrarLeitura(md);
    if (!achou)
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Grupo de produto não encontrado."));
    return achou;
}

std::vector<Linha> Carregar(int loja, const Filtro &f, const Listas &listas)
{
    TMDCore &md = ModuloAtual();
    // The store row drives the query, and the inner join drops inactive products. The display
    // comes from the sequence 1 row only when that row agrees with the store row; if the two
    // tables differ, TRP_CODIGO is null and the grid shows no display. Salvar writes the display
    // to both tables, which keeps them in step.
    QString sql = QStringLiteral(
        "SELECT R.PRO_CODIGO, P.PRO_DESCRICAO, P.PRO_DESCRESUMIDA, P.PRO_CONSIDVLRPRODPRINCIPAL, P.PRO_DATAIMPORTACAO, "
        "P.PRO_REGISTRAR, R.DPI_CODIGO, RTP.TRP_CODIGO, R.PRO_COMBINACAO, R.PRO_COMPOSICAO, R.PRO_QTDEFRACIONADA, "
        "R.PRO_PRIORIDADE, R.PRO_OBSOBRIGATORIA, R.PRO_CST, R.PRO_CFOP, R.PRO_CGP, P.PRO_CODIGOREFERENCIA, P.PRO_CEST, "
        "P.PRO_IMPRDEPTODESMEMBRARVO, R.PRO_ALIQUOTA, R.PRO_ST, R.PRO_NCM, REF.PRO_DESCRICAO AS PRO_REFERENCIADESCRICAO "
        "FROM RCADPRODUTO R "
        "INNER JOIN CADPRODUTO P ON (P.LOJ_CODIGO = R.LOJ_CODIGO AND P.PRO_CODIGO = R.PRO_CODIGO AND P.PRO_ATIVO = 'S') "
        "LEFT JOIN RELTRPPRODUTO RTP ON (RTP.LOJ_CODIGO = R.LOJ_CODIGO AND RTP.PRO_CODIGO = R.PRO_CODIGO "
        "AND RTP.TRP_CODIGO = R.TRP_CODIGO AND RTP.TPP_SEQUENCIA = 1) "
        "LEFT JOIN CADPRODUTO REF ON (REF.LOJ_CODIGO = P.LOJ_CODIGO AND REF.PRO_CODIGO = P.PRO_CODIGOREFERENCIA) "
        "WHERE R.LOJ_CODIGO = :LOJ");
    SqlParams params{{QStringLiteral("LOJ"), loja}};
    // Each optional condition adds its SQL and its parameter together, so the names in the text
    // and the values bound always match. With grupo 3 and descricao "SUCO" the parameters are LOJ,
    // GRP = 3 and DESCR = "%SUCO%"; with grupo 0 and no description only LOJ is bound.
    if (f.grupo > 0) {
        sql += QStringLiteral(" AND P.GRP_CODIGO = :GRP");
        params.push_back({QStringLiteral("GRP"), f.grupo});
    }
    if (!f.descricao.isEmpty()) {
        sql += QStringLiteral(" AND P.PRO_DESCRICAO LIKE :DESCR");
        params.push_back({QStringLiteral("DESCR"), QLatin1Char('%') + f.descricao + QLatin1Char('%')});
    }
    sql += f.porDescricao ? QStringLiteral(" ORDER BY P.PRO_DESCRICAO") : QStringLiteral(" ORDER BY P.PRO_CODIGO");
    std::vector<Linha> r;
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(sql, ds, TMDDatabase::ibtAuxiliar, params) == TMDDatabase::rsOk) {
        r.reserve(size_t(ds->RecordCount()));
        for (ds->First(); !ds->Eof(); ds->Next()) {
            Linha l;
            l.PRO_CODIGO = int(ds->FieldByName(QStringLiteral("PRO_CODIGO")).asInteger());
            l.PRO_DESCRICAO = texto(ds, "PRO_DESCRICAO");
            // Kept untrimmed, unlike the other texts, because escritaProduto writes it untrimmed
            // as well. Trimming it here would make the save see a difference on a row nobody
            // edited.
            l.PRO_DESCRESUMIDA = ds->FieldByName(QStringLiteral("PRO_DESCRESUMIDA")).asString();
            l.PRO_CONSIDVLRPRODPRINCIPAL = texto(ds, "PRO_CONSIDVLRPRODPRINCIPAL");
            l.PRO_DATAIMPORTACAO = ds->FieldByName(QStringLiteral("PRO_DATAIMPORTACAO")).asDate();
            l.PRO_REGISTRAR = texto(ds, "PRO_REGISTRAR");
            l.DPI_CODIGO = inteiro(ds, "DPI_CODIGO");
            l.TRP_CODIGO = inteiro(ds, "TRP_CODIGO");
            l.PRO_COMBINACAO = texto(ds, "PRO_COMBINACAO");
            l.PRO_COMPOSICAO = texto(ds, "PRO_COMPOSICAO");
            l.PRO_QTDEFRACIONADA = texto(ds, "PRO_QTDEFRACIONADA");
            l.PRO_PRIORIDADE = inteiro(ds, "PRO_PRIORIDADE");
            l.PRO_OBSOBRIGATORIA = texto(ds, "PRO_OBSOBRIGATORIA");
            l.PRO_CST = texto(ds, "PRO_CST");
            l.PRO_CFOP = texto(ds, "PRO_CFOP");
            l.PRO_CGP = texto(ds, "PRO_CGP");
            l.PRO_CODIGOREFERENCIA = int(ds->FieldByName(QStringLiteral("PRO_CODIGOREFERENCIA")).asInteger());
            l.PRO_REFERENCIADESCRICAO = texto(ds, "PRO_REFERENCIADESCRICAO");
            l.PRO_CEST = inteiro(ds, "PRO_CEST");
            l.PRO_IMPRDEPTODESMEMBRARVO = texto(ds, "PRO_IMPRDEPTODESMEMBRARVO");
            l.PRO_ALIQUOTA = ds->FieldByName(QStringLiteral("PRO_ALIQUOTA")).asCurrency();
            l.PRO_ST = texto(ds, "PRO_ST").toUpper();
            l.PRO_NCM = texto(ds, "PRO_NCM");
            // Both results depend on PRO_ST, which has just been put in upper case, so they must
            // come after it.
            l.ALIQUOTA = ConfigAliquotaGeral::AliquotaExibida(l.PRO_ST, l.PRO_ALIQUOTA);
            l.ERROCST = ConfigAliquotaGeral::ErroCST(l.PRO_ST, l.PRO_CST);
            // An unknown code only leaves the description blank here; the warning belongs to
            // Postar, when the row is edited.
            if (const Codigo *d = listas.departamento(l.DPI_CODIGO))
                l.DPI_DESCRICAO = d->descricao;
            if (const Codigo *t = listas.display(l.TRP_CODIGO))
                l.TRP_DESCRICAO = t->descricao;
            // The snapshot has to follow the reading of all writable fields. Taken earlier, it
            // would hold blanks for the fields read after it, and the untouched row would count as
            // changed.
            l.gravado = l.valores();
            r.push_back(std::move(l));
        }
        ds->Close();
    }
    ConfigAliquotaGeral::EncerrarLeitura(md);
    return r;
}

QDate UltimaImportacao(int loja)
{
    TMDCore &md = ModuloAtual();
    DataSetPtr ds;
    QDate d;
    // MAX without GROUP BY returns one row even when no product matches, with a null date in it. A
    // failed query leaves d null as well, so the caller gets the same answer in both cases.
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT MAX(PRO_DATAIMPORTACAO) AS PRO_DATAIMPORTACAO FROM CADPRODUTO WHERE LOJ_CODIGO = :LOJ "
                                    "AND PRO_ATIVO = 'S'"),
                     ds, TMDDatabase::ibtAuxiliar, {{QStringLiteral("LOJ"), loja}})
        == TMDDatabase::rsOk) {
        if (!ds->IsEmpty())
            d = ds->FieldByName(QStringLiteral("PRO_DATAIMPORTACAO")).asDate();
        ds->Close();
    }
    ConfigAliquotaGeral::EncerrarLeitura(md);
    return d;
}

bool Postar(const Listas &listas, Linha &l, const QString &dpiAntes, const QString &trpAntes)
{
    // The department is settled before the display is looked at, so one call shows at most one
    // warning. A refused department leaves the display unchecked and the flags as typed.
    const Codigo *d = listas.departamento(l.DPI_CODIGO);
    if (!d) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Departamento de impressão não cadastrado."));
        l.DPI_CODIGO = dpiAntes;
        return false;
    }
    l.DPI_DESCRICAO = d->descricao;
    const Codigo *t = listas.display(l.TRP_CODIGO);
    // Only the display goes back to its earlier code; a department accepted just above stays.
    if (!t) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("TRP não cadastrado."));
        l.TRP_CODIGO = trpAntes;
        return false;
    }
    l.TRP_DESCRICAO = t->descricao;
    // Turns a typed "s" into "S". An empty flag stays empty here and becomes "N" only when flagOuN
    // prepares the write.
    for (QString *f : {&l.PRO_COMBINACAO, &l.PRO_COMPOSICAO, &l.PRO_QTDEFRACIONADA, &l.PRO_OBSOBRIGATORIA})
        *f = f->toUpper();
    return true;
}

int AplicarEmLote(const Listas &listas, std::vector<Linha> &linhas, const std::vector<int> &indices, const Alteracao &a)
{
    int alteradas = 0;
    for (int i : indices) {
        Linha &l = linhas.at(size_t(i));
        // Rows that take another product as reference are neither altered nor counted: ten indices
        // with three such rows give 7.
        if (l.referencia())
            continue;
        // Copied before anything is assigned, because Postar needs the earlier codes to put back
        // one that the lists do not hold.
        const QString dpiAntes = l.DPI_CODIGO, trpAntes = l.TRP_CODIGO;
        if (a.departamento) {
            l.DPI_CODIGO = QString::number(a.departamento->codigo);
            l.DPI_DESCRICAO = a.departamento->descricao;
        }
        if (a.display) {
            l.TRP_CODIGO = QString::number(a.display->codigo);
            l.TRP_DESCRICAO = a.display->descricao;
        }
        // Pairs each optional value with the field it sets. An unset optional leaves the field
        // alone, but one holding an empty string counts as set and clears the field.
        const std::pair<const std::optional<QString> *, QString *> campos[] = {
            {&a.PRO_PRIORIDADE, &l.PRO_PRIORIDADE},
            {&a.PRO_COMBINACAO, &l.PRO_COMBINACAO},
            {&a.PRO_COMPOSICAO, &l.PRO_COMPOSICAO},
            {&a.PRO_QTDEFRACIONADA, &l.PRO_QTDEFRACIONADA},
            {&a.PRO_OBSOBRIGATORIA, &l.PRO_OBSOBRIGATORIA},
            {&a.PRO_CGP, &l.PRO_CGP},
            {&a.PRO_CST, &l.PRO_CST},
            {&a.PRO_CFOP, &l.PRO_CFOP},
            {&a.PRO_NCM, &l.PRO_NCM},
            {&a.PRO_CEST, &l.PRO_CEST},
            {&a.PRO_CONSIDVLRPRODPRINCIPAL, &l.PRO_CONSIDVLRPRODPRINCIPAL},
            {&a.PRO_REGISTRAR, &l.PRO_REGISTRAR},
            {&a.PRO_IMPRDEPTODESMEMBRARVO, &l.PRO_IMPRDEPTODESMEMBRARVO},
        };
        for (const auto &[valor, campo] : campos)
            if (*valor)
                *campo = **valor;
        // ERROCST is derived from the CST, so it must be worked out again when the CST changes.
        // The tax type and rate are not among the values set here, so the displayed rate needs no
        // refresh.
        if (a.PRO_CST)
            l.ERROCST = ConfigAliquotaGeral::ErroCST(l.PRO_ST, l.PRO_CST);
        (void)Postar(listas, l, dpiAntes, trpAntes);
        // Counts every row without a reference product, including those whose values were already
        // the ones set and whatever Postar answered.
        ++alteradas;
    }
    return alteradas;
}


namespace {

// What one row writes to the store row of its product.
SqlParams escritaLoja(int loja, const Linha &l)
{
    // Numbers and flags never go out as null here: an empty department becomes 0 and an empty flag
    // "N". The tax codes go through textoOuNulo instead, so that a missing code is not stored as a
    // value.
    return {{QStringLiteral("DPI"), inteiroOuZero(l.DPI_CODIGO)},
            {QStringLiteral("TRP"), inteiroOuZero(l.TRP_CODIGO)},
            {QStringLiteral("COMB"), flagOuN(l.PRO_COMBINACAO)},
            {QStringLiteral("COMP"), flagOuN(l.PRO_COMPOSICAO)},
            {QStringLiteral("FRAC"), flagOuN(l.PRO_QTDEFRACIONADA)},
            {QStringLiteral("OBS"), flagOuN(l.PRO_OBSOBRIGATORIA)},
            {QStringLiteral("CGP"), textoOuNulo(l.PRO_CGP)},
            {QStringLiteral("CST"), textoOuNulo(l.PRO_CST)},
            {QStringLiteral("CFOP"), textoOuNulo(l.PRO_CFOP)},
            {QStringLiteral("PRI"), inteiroOuZero(l.PRO_PRIORIDADE)},
            {QStringLiteral("NCM"), textoOuNulo(l.PRO_NCM)},
            {QStringLiteral("LOJ"), loja},
            {QStringLiteral("PRO"), l.PRO_CODIGO}};
}

// What one row writes to its product row, in the order of the columns read back (lidos).
std::array<SqlValue, 5> escritaProduto(const Linha &l)
{
    // The positions must match columns 1 to 5 of sqlGuardados, because Salvar compares the two
    // arrays by index and binds the parameters by position. The short description becomes null
    // only when wholly empty, since it is not trimmed.
    return {l.PRO_DESCRESUMIDA.isEmpty() ? SqlValue() : SqlValue(l.PRO_DESCRESUMIDA), SqlValue(flagOuN(l.PRO_CONSIDVLRPRODPRINCIPAL)),
            SqlValue(flagOuN(l.PRO_IMPRDEPTODESMEMBRARVO)), textoOuNulo(l.PRO_REGISTRAR),
            l.PRO_CEST.trimmed().isEmpty() ? SqlValue() : SqlValue(l.PRO_CEST.trimmed().toLongLong())};
}

// A value the save would write against the one stored: the same only when both are null or both
// read the same, so that a row is left alone only when writing it would store exactly what it holds.
bool mesmoValor(const SqlValue &escrito, const SqlValue &gravado)
{
    // Null and an empty text are different here. A stored null flag against the "N" about to be
    // written is a difference, so the product row is updated and the null replaced.
    if (escrito.isNull() || gravado.isNull())
        return escrito.isNull() && gravado.isNull();
    return escrito.asString() == gravado.asString();
}

// The product and main display row of a product, as stored when the save starts.
struct Guardado
{
    // In the same order as escritaProduto. temTela is separate from trp because a display row may
    // exist with a null code, and only a missing row must fail the save.
    std::array<SqlValue, 5> produto;
    bool temTela = false;
    SqlValue trp;
};

// Keyed by store and product, so Salvar expects exactly one row affected and takes any other count
// as a failure.
const QString sqlLoja = QStringLiteral(
    "UPDATE RCADPRODUTO SET DPI_CODIGO = :DPI, TRP_CODIGO = :TRP, PRO_COMBINACAO = :COMB, PRO_COMPOSICAO = :COMP, "
    "PRO_QTDEFRACIONADA = :FRAC, PRO_OBSOBRIGATORIA = :OBS, PRO_CGP = :CGP, PRO_CST = :CST, PRO_CFOP = :CFOP, "
    "PRO_PRIORIDADE = :PRI, PRO_NCM = :NCM WHERE (LOJ_CODIGO = :LOJ) AND (PRO_CODIGO = :PRO)");
const QString sqlProduto = QStringLiteral(
    "UPDATE CADPRODUTO SET PRO_DESCRESUMIDA = :DRES, PRO_CONSIDVLRPRODPRINCIPAL = :PRINC, PRO_IMPRDEPTODESMEMBRARVO = :DESM, "
    "PRO_REGISTRAR = :REG, PRO_CEST = :CEST WHERE (LOJ_CODIGO = :LOJ) AND (PRO_CODIGO = :PRO)");
// Touches only sequence 1, the main display; the products' other display rows keep their codes.
const QString sqlTela = QStringLiteral(
    "UPDATE RELTRPPRODUTO SET TRP_CODIGO = :TRP WHERE (LOJ_CODIGO = :LOJ) AND (TPP_SEQUENCIA = 1) AND (PRO_CODIGO = :PRO)");
// The product rows and main display rows of the listed codes' span, read once.
const QString sqlGuardados = QStringLiteral(
    "SELECT P.PRO_CODIGO, P.PRO_DESCRESUMIDA, P.PRO_CONSIDVLRPRODPRINCIPAL, P.PRO_IMPRDEPTODESMEMBRARVO, P.PRO_REGISTRAR, "
    "P.PRO_CEST, D.PRO_CODIGO, D.TRP_CODIGO FROM CADPRODUTO P LEFT JOIN RELTRPPRODUTO D ON D.LOJ_CODIGO = P.LOJ_CODIGO "
    "AND D.PRO_CODIGO = P.PRO_CODIGO AND D.TPP_SEQUENCIA = 1 WHERE P.LOJ_CODIGO = :LOJ AND P.PRO_CODIGO BETWEEN :DE AND :ATE");

} // namespace

ResultadoGravacao Salvar(int loja, std::vector<Linha> &linhas, const std::vector<int> &indices, QStringList *referencias,
                         const Progresso &progresso)
{
    TMDCore &md = ModuloAtual();
    // Every row given rewrites its store row, which must be found. Its product row and main
    // display row must exist too, but are written only where they do not already hold the row's
    // values: they are read once for the whole list, not looked up row by row.
    const auto erro = [] {
        // Only shows the message and yields the result. The rollback comes from tr leaving its
        // scope unconfirmed, so this must be returned from and not merely called.
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Erro ao gravar configuração."));
        return ResultadoGravacao::Erro;
    };
    QStringList alterados;
    const int total = int(indices.size());
    {
        // This block ends the transaction scope before the work that follows the commit. Every
        // return inside it happens before confirmar and so undoes the whole save.
        TransacaoEscopo tr(md, TMDDatabase::ibtPrincipal);
        const QString *sql = nullptr; // the statement running, for the error log
        try {
            FbAttachment &conexao = *MDDatabase(md).ibdConexao();
            FbTransaction &ft = MDDatabase(md).TransacaoComponente(tr.componente());
            QHash<int, Guardado> guardados;
            if (total > 0) {
                // Finds the lowest and highest product codes so that a single range query covers
                // the list. Rows 40, 7 and 15 give 7 to 40; unlisted products in between are read
                // too but never looked up. The first index is read here, which is why an empty
                // list skips this step.
                int de = linhas.at(size_t(indices.front())).PRO_CODIGO, ate = de;
                for (int i : indices) {
                    de = std::min(de, linhas.at(size_t(i)).PRO_CODIGO);
                    ate = std::max(ate, linhas.at(size_t(i)).PRO_CODIGO);
                }
                guardados.reserve(total);
                sql = &sqlGuardados;
                conexao.lerLinhas(ft, sqlGuardados, {{QStringLiteral("LOJ"), loja}, {QStringLiteral("DE"), de}, {QStringLiteral("ATE"), ate}},
                                  {}, [&guardados](const FbLinha &r) {
                                      // Column 0 is the product code, 1 to 5 its values, 6 the
                                      // display row's own product code and 7 the display. Column 6
                                      // is null only when the left join found no display row,
                                      // which column 7 could not tell apart from a null display.
                                      Guardado &g = guardados[int(r.valor(0).asInteger())];
                                      for (int k = 0; k < 5; ++k)
                                          g.produto[size_t(k)] = r.valor(k + 1);
                                      g.temTela = !r.valor(6).isNull();
                                      g.trp = r.valor(7);
                                  });
            }
            int feito = 0;
            for (int i : indices) {
                // Asked before the row is counted, so the first call reports 0. With 1200 rows it
                // is called at 0, 500 and 1000, and the call after the loop reports 1200.
                if (progresso && feito % 500 == 0 && !progresso(feito, total))
                    return ResultadoGravacao::Interrompido;
                ++feito;
                const Linha &l = linhas.at(size_t(i));
                // Only a caller that passes the changes on to the products naming a reference needs them.
                if (referencias && l.valores() != l.gravado)
                    alterados << QString::number(l.PRO_CODIGO);
                // Set before each statement so that the handler below logs the one that failed;
                // the pointer refers to the constants above, which outlive the call.
                sql = &sqlLoja;
                // An affected count of 0 means the product's store row has gone since the list was
                // read.
                if (conexao.execute(ft, sqlLoja, escritaLoja(loja, l)) != 1)
                    return erro(); // the scope rolls everything back
                MDDatabase(md).RegistrarTrabalho(tr.componente());
                // A product removed (or its main display row) since the list was read: nothing
                // of the save stays.
                const auto g = guardados.constFind(l.PRO_CODIGO);
                if (g == guardados.cend() || !g->temTela)
                    return erro();
                const std::array<SqlValue, 5> produto = escritaProduto(l);
                bool igual = true;
                for (size_t k = 0; k < produto.size(); ++k)
                    igual = igual && mesmoValor(produto[k], g->produto[k]);
                // The comparison is against what the database held when this save began, not
                // against gravado, so a product row changed elsewhere since the list was loaded is
                // still overwritten with the listed values.
                if (!igual) {
                    sql = &sqlProduto;
                    if (conexao.execute(ft, sqlProduto,
                                        {{QStringLiteral("DRES"), produto[0]},
                                         {QStringLiteral("PRINC"), produto[1]},
                                         {QStringLiteral("DESM"), produto[2]},
                                         {QStringLiteral("REG"), produto[3]},
                                         {QStringLiteral("CEST"), produto[4]},
                                         {QStringLiteral("LOJ"), loja},
                                         {QStringLiteral("PRO"), l.PRO_CODIGO}})
                        != 1)
                        return erro();
                }
                // Converted as in escritaLoja, so both tables receive the same number. An empty
                // code becomes 0, which differs from a stored null and is therefore written.
                const SqlValue trp(inteiroOuZero(l.TRP_CODIGO));
                if (!mesmoValor(trp, g->trp)) {
                    sql = &sqlTela;
                    if (conexao.execute(ft, sqlTela, {{QStringLiteral("TRP"), trp}, {QStringLiteral("LOJ"), loja}, {QStringLiteral("PRO"), l.PRO_CODIGO}})
                        != 1)
                        return erro();
                }
            }
        } catch (const FbError &e) {
            (void)MDDatabase(md).TratarErro(e, QStringLiteral("ConfigProdutoVenda::Salvar"), sql ? *sql : QString());
            return erro();
        }
        // The last chance to stop: all statements have run but nothing is committed, so a refusal
        // here still discards everything.
        if (progresso && !progresso(total, total))
            return ResultadoGravacao::Interrompido;
        tr.confirmar();
    }
    (void)Untfuncoes::ConfigurarProdutoSincronizado(QStringLiteral("N"));
    Untfuncoes::AtualizarVersaoDados();
    // Done only after the commit, so a failed or interrupted save leaves its changed rows still
    // marked as changed. The alterados list was filled before this, since afterwards no row would
    // differ. Plain indexing is enough because the loop above already went through these indices
    // with at().
    for (int i : indices) {
        Linha &l = linhas[size_t(i)];
        l.gravado = l.valores();
    }
    if (referencias && !alterados.isEmpty()) {
        // Only the products some product names as its reference have anything to pass on.
        DataSetPtr ds;
        QSet<QString> nomeados;
        if (MDDatabase(md).Consultar(QStringLiteral("SELECT DISTINCT PRO_CODIGOREFERENCIA FROM CADPRODUTO WHERE PRO_CODIGOREFERENCIA IS NOT NULL "
                                        "AND LOJ_CODIGO = :LOJ"),
                         ds, TMDDatabase::ibtAuxiliar, {{QStringLiteral("LOJ"), loja}})
            == TMDDatabase::rsOk) {
            for (ds->First(); !ds->Eof(); ds->Next())
                nomeados.insert(QString::number(ds->Field(0).asInteger()));
            ds->Close();
        }
        ConfigAliquotaGeral::EncerrarLeitura(md);
        // Keeps the order of the saved rows and appends to whatever the caller's list holds. If
        // 12, 30 and 45 changed and only 30 is named as a reference, only 30 is added. Both sides
        // are made with QString::number, so equal codes give equal texts.
        for (const QString &c : alterados)
            if (nomeados.contains(c))
                *referencias << c;
    }
    return ResultadoGravacao::Gravado;
}

} // namespace ConfigProdutoVenda
