/*
 * Builds the product tiles of one touch category and decides when a category or a typed code
 * belongs to a special function instead of an ordinary launch. Carregar joins constant SQL pieces,
 * chosen by CFG_GRUPOTOUCH, and turns each row into a tile. The checks build on each other:
 * ExecutarFuncaoGrupoVO on VerificarFuncaoGrupoVO, RecusarPorCodigo on
 * VerificarProdutoFuncaoGrupoVO. No state is kept here between calls.
 */
#include "sale/model/ProdutosTouch.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/input/TMDInput.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDSettings.h"
#include "sale/model/EscolhaProduto.h"

#include <limits>

namespace {

// The columns both kinds of category read; the FROM, WHERE and ORDER BY follow. Each SQL text is
// a constant, so every variant is prepared once per attachment and the values go as parameters.
// The prices are those of the cash day: the promotion's price (PI, the join of PrecoPromocao) when
// one applies, as the launch charges it; the price shown is the promotion's mix price, else the
// level's combo price, else that price.
const char *const kColunas =
    "SELECT P.PRO_CODIGO, COALESCE(R.PRO_MDESCRICAO, P.PRO_DESCRICAO) AS PRO_DESCRICAO, P.PRO_UNIDADE, "
    "N.PNI_NIVEL, N.PNI_DESCRICAO, COALESCE(PI.PPI_VALOR, N.PNI_VALOR) AS PNI_VALOR, "
    "COALESCE(PI.PPI_VALOR, N.PNI_VALOR) AS PNI_VALORPO, "
    "CASE WHEN PI.PPI_VALORMIX > 0 THEN PI.PPI_VALORMIX WHEN N.PNI_VALORCOMBO > 0 THEN N.PNI_VALORCOMBO "
    "WHEN PI.PPI_VALOR IS NOT NULL THEN PI.PPI_VALOR ELSE N.PNI_VALOR END AS VALOR_EXIBICAO, "
    "R.DPI_CODIGO, R.TRP_CODIGO, R.PRO_BALANCA, "
    "P.PRO_IMAGEMVENDA, P.PRO_DESCRICAODETALHADA, P.PRO_COMPAUTOMATICAMENTE, P.PRO_REGISTRAR ";

// Every FROM variant must supply the aliases P, N and R that kColunas reads. RCADPRODUTO is an
// inner join here, so a product without its row there gets no tile.
const char *const kGrupoTouch =
    "FROM CADPRODUTOGRUPOTOUCH G "
    "JOIN RCADPRODUTO R ON R.LOJ_CODIGO = G.LOJ_CODIGO AND R.PRO_CODIGO = G.PRO_CODIGO "
    "JOIN CADPRODUTO P ON P.LOJ_CODIGO = G.LOJ_CODIGO AND P.PRO_CODIGO = G.PRO_CODIGO "
    "JOIN CADPRODUTONIVEL N ON N.LOJ_CODIGO = P.LOJ_CODIGO AND N.PRO_CODIGO = P.PRO_CODIGO ";
// A product whose PGT_EXIBIRTELAVENDA is null counts as 'N' and stays off the screen.
const char *const kOndeGrupoTouch =
    "WHERE G.LOJ_CODIGO = :LOJ AND G.GRT_CODIGO = :GRP AND P.PRO_ATIVO = 'S' AND N.PNI_ATIVO = 'S' "
    "AND COALESCE(G.PGT_EXIBIRTELAVENDA, 'N') = 'S' ";

// The left join keeps a product that has no RCADPRODUTO row: its R columns come null and its
// description falls back to the one in CADPRODUTO.
const char *const kGrupoProduto =
    "FROM CADPRODUTO P "
    "JOIN CADPRODUTONIVEL N ON N.LOJ_CODIGO = P.LOJ_CODIGO AND N.PRO_CODIGO = P.PRO_CODIGO "
    "LEFT JOIN RCADPRODUTO R ON R.LOJ_CODIGO = P.LOJ_CODIGO AND R.PRO_CODIGO = P.PRO_CODIGO ";
// The level join gives one row per active level: a product with three active levels makes three
// tiles, one with none makes no tile.
const char *const kOndeGrupoProduto =
    "WHERE P.LOJ_CODIGO = :LOJ AND P.GRP_CODIGO = :GRP AND P.PRO_ATIVO = 'S' AND N.PNI_ATIVO = 'S' "
    "AND P.PRO_CODIGOPRINCIPAL IS NULL ";

// The numbers are positions in kColunas: 1 the code, 2 the description, 5 the level's description.
// Moving a column there changes the order of the tiles without any SQL error. Priority is read
// from G or R, since alias G exists only in the touch group query.
QString ordem(const QString &tipo, bool grupoTouch)
{
    if (tipo == QLatin1String("C"))
        return QStringLiteral("ORDER BY 1, 5");
    if (tipo == QLatin1String("P"))
        return grupoTouch ? QStringLiteral("ORDER BY G.PRO_PRIORIDADE, 2, 5") : QStringLiteral("ORDER BY R.PRO_PRIORIDADE, 2, 5");
    return QStringLiteral("ORDER BY 2, 5");
}

} // namespace

QString ProdutoTile::ProdutoNivel() const
{
    // A level description of blanks counts as none, so the caption gets no trailing "/".
    const QString nivel = PNI_DESCRICAO.trimmed();
    return nivel.isEmpty() ? PRO_DESCRICAO.trimmed() : PRO_DESCRICAO.trimmed() + QLatin1Char('/') + nivel;
}

namespace ProdutosTouch {

std::vector<ProdutoTile> Carregar(int GRP_CODIGO, bool FuncaoEspecifica)
{
    std::vector<ProdutoTile> lista;
    const bool grupoTouch = MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_GRUPOTOUCH"));
    // Such a category stands for a function, so there are no products to look up.
    if (grupoTouch && FuncaoEspecifica && MDSettings->bCFG_GRUPOVOFUNCESPECIFICA)
        return lista;
    // The promotion's join supplies the alias PI used by kColunas and has to stand between the
    // FROM and the WHERE.
    const QString sql = QLatin1String(kColunas) + QLatin1String(grupoTouch ? kGrupoTouch : kGrupoProduto)
                        + PrecoPromocao::Juncao() + QLatin1String(grupoTouch ? kOndeGrupoTouch : kOndeGrupoProduto)
                        + ordem(MDSettings->LerConfiguracao(QStringLiteral("CFG_TOUCH_ORDEMPRODUTO")), grupoTouch);
    // The promotion's join brings its own parameters; the store and the category are added to
    // them, not put in their place.
    SqlParams parametros = PrecoPromocao::Parametros(ModuloAtual());
    parametros.insert(parametros.end(), {{QStringLiteral("LOJ"), MDIdentity->iLojaPadrao}, {QStringLiteral("GRP"), GRP_CODIGO}});
    DataSetPtr ds;
    // A failed look-up returns the same empty list as a category without products, so the caller
    // cannot tell them apart by the result.
    if (MDDatabase->Consultar(sql, ds, TMDDatabase::ibtAuxiliar, parametros) != TMDDatabase::rsOk)
        return lista;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const auto f = [&ds](const char *c) { return ds->FieldByName(QLatin1String(c)); };
        ProdutoTile p;
        p.PRO_CODIGO = int(f("PRO_CODIGO").asInteger());
        p.PRO_DESCRICAO = f("PRO_DESCRICAO").asString();
        p.PRO_UNIDADE = f("PRO_UNIDADE").asString();
        p.PNI_NIVEL = int(f("PNI_NIVEL").asInteger());
        p.PNI_DESCRICAO = f("PNI_DESCRICAO").asString();
        p.PNI_VALOR = f("PNI_VALOR").asCurrency();
        p.PNI_VALORPO = f("PNI_VALORPO").asCurrency();
        // With a level price of 10.00, a combo price of 8.00 and a promotion at 9.00 without a mix
        // price, PNI_VALOR is 9.00 and this one 8.00.
        p.VALOR_EXIBICAO = f("VALOR_EXIBICAO").asCurrency();
        p.DPI_CODIGO = int(f("DPI_CODIGO").asInteger());
        p.TRP_CODIGO = int(f("TRP_CODIGO").asInteger());
        p.PRO_BALANCA = f("PRO_BALANCA").asString() == QLatin1String("S");
        p.PRO_IMAGEMVENDA = f("PRO_IMAGEMVENDA").asString();
        p.PRO_DESCRICAODETALHADA = f("PRO_DESCRICAODETALHADA").asString();
        p.PRO_COMPAUTOMATICAMENTE = f("PRO_COMPAUTOMATICAMENTE").asString().trimmed().toUpper() == QLatin1String("S");
        p.PRO_REGISTRAR = f("PRO_REGISTRAR").asString();
        lista.push_back(std::move(p));
    }
    return lista;
}

bool VerificarFuncaoGrupoVO(bool GRP_FUNCAOESPECIFICA)
{
    return GRP_FUNCAOESPECIFICA && MDSettings->bCFG_GRUPOVOFUNCESPECIFICA
           && MDSettings->LerConfiguracao(QStringLiteral("CFG_GRUPOTOUCH")) == QLatin1String("S");
}

// Test the optional itself, not its number: FES_CODIGO 1 gives 1, FES_CODIGO 7 gives 0, and both
// are special functions; only an empty result means an ordinary category.
std::optional<int> ExecutarFuncaoGrupoVO(bool GRP_FUNCAOESPECIFICA, int FES_CODIGO)
{
    if (!VerificarFuncaoGrupoVO(GRP_FUNCAOESPECIFICA))
        return std::nullopt;
    return FES_CODIGO == kFuncaoCupomFidelidade ? kFuncaoCupomFidelidade : 0;
}

// False also covers text that is not a positive number and a failed look-up.
bool VerificarProdutoFuncaoGrupoVO(const QString &Codigo)
{
    if (!MDSettings->bCFG_GRUPOVOFUNCESPECIFICA || MDSettings->LerConfiguracao(QStringLiteral("CFG_GRUPOTOUCH")) != QLatin1String("S"))
        return false;
    const QString texto = Codigo.trimmed();
    bool numero = false;
    // Read as 64 bits because a bar code such as 7891234567890 exceeds the int limit of
    // 2147483647; it is then searched with product -1 and can match only as a bar code.
    const qint64 valor = texto.toLongLong(&numero);
    if (!numero || valor <= 0)
        return false;
    // A number too long for a product code can still be a bar code.
    const int produto = valor <= std::numeric_limits<int>::max() ? int(valor) : -1;
    // The bar code is compared as typed and the product code as a number: "0012" finds product 12
    // or the bar code 0012.
    const QString barra = texto.size() <= 20 ? texto : QStringLiteral("-"); // no bar code is that long
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT FIRST 1 T.GRT_FUNCAOESPECIFICA FROM CADPRODUTOGRUPOTOUCH G "
                                             "JOIN CADGRUPOTOUCH T ON T.LOJ_CODIGO = G.LOJ_CODIGO AND T.GRT_CODIGO = G.GRT_CODIGO "
                                             "JOIN RCADPRODUTO R ON R.LOJ_CODIGO = G.LOJ_CODIGO AND R.PRO_CODIGO = G.PRO_CODIGO "
                                             "JOIN CADPRODUTO P ON P.LOJ_CODIGO = G.LOJ_CODIGO AND P.PRO_CODIGO = G.PRO_CODIGO "
                                             "WHERE G.LOJ_CODIGO = :LOJ AND (G.PRO_CODIGO = :PRO OR R.PRO_CODBARRA = :BARRA) "
                                             "AND P.PRO_ATIVO = 'S' AND P.PRO_CODIGOPRINCIPAL IS NULL "
                                             "AND EXISTS (SELECT 1 FROM CADPRODUTONIVEL N WHERE N.LOJ_CODIGO = P.LOJ_CODIGO "
                                             "AND N.PRO_CODIGO = P.PRO_CODIGO AND N.PNI_ATIVO = 'S') "
                                             "AND T.GRT_FUNCAOESPECIFICA = 'S'"),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}, {"PRO", produto}, {"BARRA", barra}})
        != TMDDatabase::rsOk)
        return false;
    // The query already filters on the group's special function, so a single row is the whole
    // answer.
    return !ds->IsEmpty();
}

bool RecusarPorCodigo(const QString &Codigo)
{
    if (!VerificarProdutoFuncaoGrupoVO(Codigo))
        return false;
    // Input is released first because the caller may hold it blocked and the operator has to
    // answer the message; it is not blocked again here.
    MDInput->DesbloquearTecladoMouse();
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Produto bloqueado para lançamento por código."));
    return true;
}

} // namespace ProdutosTouch
