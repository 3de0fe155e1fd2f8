// Product look-up for the sale: codes, bar codes, weighed labels, sub-products and levels.
#include "core/Titulos.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "sale/model/TMDVenda.h"
#include "core/Untfuncoes_dialog.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/VendaInterno.h"

using namespace VendaInterno;

namespace {

// The product with what its launch asks next, in one statement: whether it has active
// sub-products to choose from and its first production route.
const QString kSqlProduto = QStringLiteral(
    "SELECT P.PRO_CODIGO, P.PRO_DESCRICAO, P.PRO_UNIDADE, P.PRO_IMAGEM, P.PRO_ATIVO, P.PRO_ACOMPANHAMENTO, "
    "P.PRO_CODIGOPRINCIPAL, P.PRO_DESCRESUMIDA, P.PRO_IMPRDEPTODESMEMBRARVO, R.PRO_CODBARRA, R.PRO_BALANCA, R.PRO_QTDEFRACIONADA, R.DPI_CODIGO, "
    "R.PRO_PRIORIDADE, R.PRO_COMBINACAO, "
    "(SELECT FIRST 1 1 FROM CADPRODUTO S WHERE S.LOJ_CODIGO = P.LOJ_CODIGO AND S.PRO_CODIGOPRINCIPAL = P.PRO_CODIGO "
    "AND S.PRO_ATIVO = 'S') AS TEM_SUBPRODUTO, "
    "(SELECT T.TRP_CODIGO FROM RELTRPPRODUTO T WHERE T.LOJ_CODIGO = P.LOJ_CODIGO AND T.PRO_CODIGO = P.PRO_CODIGO "
    "AND T.TPP_SEQUENCIA = 1) AS TRP_PRODUTO "
    "FROM CADPRODUTO P LEFT JOIN RCADPRODUTO R ON R.LOJ_CODIGO = "
    "P.LOJ_CODIGO AND R.PRO_CODIGO = P.PRO_CODIGO WHERE P.LOJ_CODIGO = :LOJ AND P.PRO_CODIGO = :PRO");

// Gives 10 to the power n by repeated multiplication: 3 gives 1000, while zero or a negative n
// skips the loop and gives 1. An int holds this up to n = 9; the label code below passes 0 to 4.
int potencia10(int n)
{
    int p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}
} // namespace

// Turns typed or scanned text into a priced product in fixed stages: find the code, load the row,
// check it against TipoProduto, let the operator swap in a sub-product, settle the price level,
// then fill the result. Each stage may end the look-up with nullopt. The order matters, since the
// level and price belong to the final code, which may differ from the one typed.
std::optional<ProdutoConsultado> TMDVenda::ConsProduto(const ConsultaProduto &Consulta)
{
    // ProdutoPrincipalObrigatorio, TipoVenda, TipoVendaManual, AutoAtendimento and the colours are
    // the sub-product picker's.
    const QChar TipoProduto = Consulta.TipoProduto;
    // Replaced at the start of each call, so the colours of a look-up that later fails stay here
    // until the next one.
    CoresConsulta = {Consulta.CorDe, Consulta.CorAte, Consulta.CorFonte};
    const QString &sTipoTelaVenda = Consulta.sTipoTelaVenda;
    ProdutoConsultado r;
    const int loja = MDIdentity(m_core).iLojaPadrao;
    const QString texto = Consulta.PRO_CODIGO.trimmed();
    // A label may carry the total price instead of the quantity. It is held here until the unit
    // price is known, near the end.
    Currency totalEtiqueta;
    bool etiquetaTotal = false;

    // The optional flag is cleared first and set again only by naoCadastrado below. A caller can
    // thus tell an unregistered product from a cancelled choice, an inactive product or a missing
    // price, which also return nullopt.
    if (Consulta.NaoCadastrado)
        *Consulta.NaoCadastrado = false;
    // Shared exit for a product that cannot be found or does not suit TipoProduto. The caller's
    // own message wins over the built-in ones, so exactly one message is shown.
    auto naoCadastrado = [&]() -> std::optional<ProdutoConsultado> {
        if (Consulta.NaoCadastrado)
            *Consulta.NaoCadastrado = true;
        if (!Consulta.MensagemNaoCadastrado.isEmpty())
            Untfuncoes::Mensagem(kAtencao, Consulta.MensagemNaoCadastrado);
        else if (TipoProduto == QLatin1Char('P'))
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Produto não cadastrado ou esse produto não está configurado para Composição de Produto."));
        else if (TipoProduto == QLatin1Char('B'))
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Produto não cadastrado ou esse produto não está configurado para Combinação de Produto."));
        else
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Produto não cadastrado."));
        return std::nullopt;
    };

    // The code: a weighed label, a bar code or the product code itself.
    int codigo = 0;
    // All three conditions are needed to read the text as a label: more than 10 characters, a
    // leading 2 and the setting on. Otherwise a long code starting with 2 goes through the
    // ordinary bar code search.
    if (texto.size() > 10 && texto.startsWith(QLatin1Char('2'))
        && Configuracao(QStringLiteral("CFG_ETIQUETACODBARRAS"), QStringLiteral("N")) == QStringLiteral("S")) {
        // Configured positions count from 1, while mid counts from 0, hence the - 1 below. With
        // the fallback layout (code at 2, figure at 8, five digits each), 2001230012508 gives code
        // 00123 = 123 and figure 01250 = 1250.
        const int posCod = int(lerConfigValor(QStringLiteral("CFG_POSINICIALCODIGO")).truncated());
        const int lenCod = int(lerConfigValor(QStringLiteral("CFG_QTDEDIGITOSCODIGO")).truncated());
        const int posQtd = int(lerConfigValor(QStringLiteral("CFG_POSINICIALQTDETOTAL")).truncated());
        const int lenQtd = int(lerConfigValor(QStringLiteral("CFG_QTDEDIGITOSQTDETOTAL")).truncated());
        const int casas = int(lerConfigValor(QStringLiteral("CFG_QTDECASASDECQTDETOTAL")).truncated());
        bool okC = false, okQ = false;
        codigo = texto.mid((posCod > 0 ? posCod : 2) - 1, lenCod > 0 ? lenCod : 5).toInt(&okC);
        const qint64 bruto = texto.mid((posQtd > 0 ? posQtd : 8) - 1, lenQtd > 0 ? lenQtd : 5).toLongLong(&okQ);
        // A position past the end of the text yields an empty piece, which fails the conversion
        // and is rejected here, as are letters and a code of zero.
        if (!okC || !okQ || codigo <= 0)
            return naoCadastrado();
        // Scaling before dividing keeps the decimals: 1250 with three places becomes 1.250,
        // whereas 1250 / 1000 in integers would leave 1. A number of places outside 0 to 4 is
        // taken as 3.
        const Currency valor = Currency::fromRaw(bruto * Currency::Scale / potencia10(casas >= 0 && casas <= 4 ? casas : 3));
        // Model T says the figure is the total to pay; with any other model it is the quantity
        // itself and goes straight into the result.
        etiquetaTotal = Configuracao(QStringLiteral("CFG_MODELOETIQUETA"), QStringLiteral("Q")) == QStringLiteral("T");
        if (etiquetaTotal)
            totalEtiqueta = valor;
        else
            r.Qtde = valor;
        // Set for weighed labels, not for a plain bar code match. It later stops the scale from
        // being asked for a weight that the label has already settled.
        r.CodBarra = true;
    } else {
        bool ok = false;
        codigo = texto.toInt(&ok);
        // A number of up to six characters is taken as the product code without a bar code query.
        // Longer numbers try the bar code first and fall back to the code: 1234567 with no match
        // is looked up as product 1234567. Text that does not fit an int, such as 7891234567895,
        // has no such fallback and must match a bar code.
        if (!ok || texto.size() > 6) {
            DataSetPtr bc;
            if (MDDatabase(m_core).Consultar(QStringLiteral("SELECT PRO_CODIGO FROM RCADPRODUTO WHERE LOJ_CODIGO = :LOJ AND PRO_CODBARRA = :BARRA"),
                                 bc, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}, {"BARRA", texto}})
                    == TMDDatabase::rsOk
                && !bc->IsEmpty())
                codigo = int(bc->FieldByName(QStringLiteral("PRO_CODIGO")).asInteger());
            else if (!ok)
                return naoCadastrado();
        }
    }

    DataSetPtr p;
    // Writes into the p declared outside, so a second call replaces the row that every later field
    // read uses.
    auto carregar = [&](int cod) {
        return MDDatabase(m_core).Consultar(kSqlProduto, p, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}, {"PRO", cod}}) == TMDDatabase::rsOk
               && !p->IsEmpty();
    };
    if (codigo <= 0 || !carregar(codigo))
        return naoCadastrado();
    // This check and the composition check below run on the product asked for, before any
    // sub-product is picked, so it is the main product that must qualify.
    if (TipoProduto == QLatin1Char('B') && p->FieldByName(QStringLiteral("PRO_COMBINACAO")).asString() != QStringLiteral("S"))
        return naoCadastrado();
    // Type P needs at least one composition row. A failed query is treated like a count of zero,
    // and the test for failure must come first because comp is read right after it.
    if (TipoProduto == QLatin1Char('P')) {
        DataSetPtr comp;
        if (MDDatabase(m_core).Consultar(QStringLiteral("SELECT COUNT(*) AS QTDE FROM CONFIGPRODUTOCOMPOSICAO WHERE LOJ_CODIGO = :LOJ AND PRO_CODIGO = :PRO"),
                             comp, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}, {"PRO", codigo}})
                != TMDDatabase::rsOk
            || comp->FieldByName(QStringLiteral("QTDE")).asInteger() == 0)
            return naoCadastrado();
    }
    // An inactive product exists, so it gets its own message and leaves NaoCadastrado false.
    if (p->FieldByName(QStringLiteral("PRO_ATIVO")).asString() != QStringLiteral("S")) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Produto indisponível."));
        return std::nullopt;
    }

    // Remembers the code before the picker can change it; the level step compares the two to
    // decide whether the requested level still applies.
    const int codigoPedido = codigo;
    // Sub-products: the operator picks the one really sold.
    if (!p->FieldByName(QStringLiteral("TEM_SUBPRODUTO")).isNull()) {
        // The picker is a callback the screen supplies. Without one the sale is refused rather
        // than launching the main product in place of its sub-product.
        if (!aoEscolherSubProduto) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Escolha de subproduto indisponível nesta tela."));
            return std::nullopt;
        }
        const std::optional<SubProdutoEscolhido> escolhido = aoEscolherSubProduto(
            {.TipoVenda = Consulta.TipoVenda, .TipoVendaManual = Consulta.TipoVendaManual, .LOJ_CODIGO = loja,
             .PRO_CODIGOPRINCIPAL = codigo, .PRO_DESCRICAO = p->FieldByName(QStringLiteral("PRO_DESCRICAO")).asString(),
             .ProdutoPrincipalObrigatorio = Consulta.ProdutoPrincipalObrigatorio, .AutoAtendimento = Consulta.AutoAtendimento,
             .sTipoTelaVenda = sTipoTelaVenda, .sCorFundoDe = Consulta.CorDe, .sCorFundoPara = Consulta.CorAte,
             .sCorFonte = Consulta.CorFonte});
        // No choice, or a code that is not positive, counts as giving up: the look-up ends without
        // a message.
        if (!escolhido || escolhido->PRO_CODIGO <= 0)
            return std::nullopt;
        codigo = escolhido->PRO_CODIGO;
        // Reloads p for the chosen sub-product. Without this the description, unit, scale flags
        // and route below would still be those of the main product.
        if (!carregar(codigo))
            return naoCadastrado();
    }

    // Price level: the one asked, the only one, or the operator's choice; at the day's price. A
    // level asked for the main product (its tile's) says nothing of the sub-product's own levels.
    const std::optional<NivelEscolhido> nivel = BuscarNivel(loja, codigo, codigo == codigoPedido ? Consulta.PNI_NIVEL : 0);
    // BuscarNivel has already shown any message that applies, so nothing is added here.
    if (!nivel)
        return std::nullopt;
    const QString descricao = p->FieldByName(QStringLiteral("PRO_DESCRICAO")).asString();
    const Currency preco = nivel->PNI_VALOR;
    // Besides refusing a free item, this guarantees a positive divisor for the total label
    // calculation below.
    if (preco <= Currency()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Produto [") + QString::number(codigo) + QStringLiteral(" - ") + descricao
                                           + QStringLiteral("] com valor inválido. O valor deve ser maior que zero."));
        return std::nullopt;
    }

    r.iPRO_CODIGO = codigo;
    r.PNI_NIVEL = nivel->PNI_NIVEL;
    r.PNI_DESCRICAO = nivel->PNI_DESCRICAO;
    r.PNI_VALOR = preco;
    r.PNI_VALORPO = preco;
    r.PRP_CODIGO = nivel->PRP_CODIGO;
    r.PPI_SEQ = nivel->PPI_SEQ;
    r.PRO_DESCRICAO = descricao;
    r.PRO_UNIDADE = p->FieldByName(QStringLiteral("PRO_UNIDADE")).asString();
    r.PRO_IMAGEM = p->FieldByName(QStringLiteral("PRO_IMAGEM")).asString();
    r.DPI_CODIGO = int(p->FieldByName(QStringLiteral("DPI_CODIGO")).asInteger());
    r.PRO_PRIORIDADE = int(p->FieldByName(QStringLiteral("PRO_PRIORIDADE")).asInteger());
    r.PRO_CODBARRA = p->FieldByName(QStringLiteral("PRO_CODBARRA")).asString();
    // Only an exact S counts as yes, so a product with no RCADPRODUTO row, which the left join
    // allows, comes out as neither fractional nor sold by scale.
    r.PRO_QTDEFRACIONADA = p->FieldByName(QStringLiteral("PRO_QTDEFRACIONADA")).asString() == QStringLiteral("S");
    r.PRO_BALANCA = p->FieldByName(QStringLiteral("PRO_BALANCA")).asString() == QStringLiteral("S");
    r.PRO_DESCRESUMIDA = p->FieldByName(QStringLiteral("PRO_DESCRESUMIDA")).asString().trimmed();
    // The scale is asked only for a scale product whose quantity did not come from a label.
    r.PegarPesoBalanca = !r.CodBarra && p->FieldByName(QStringLiteral("PRO_BALANCA")).asString() == QStringLiteral("S");
    // Accompaniments need both the product's flag and the touch group setting; either one off
    // disables them.
    r.PRO_ACOMPANHAMENTO = p->FieldByName(QStringLiteral("PRO_ACOMPANHAMENTO")).asString() == QStringLiteral("S")
                         && Configuracao(QStringLiteral("CFG_GRUPOTOUCH"), QStringLiteral("N")) == QStringLiteral("S");
    r.PRO_CODIGOPRODUTOPRINCIPAL = int(p->FieldByName(QStringLiteral("PRO_CODIGOPRINCIPAL")).asInteger());
    r.PRO_IMPRDEPTODESMEMBRARVO = p->FieldByName(QStringLiteral("PRO_IMPRDEPTODESMEMBRARVO")).asString().trimmed();
    // A total label is converted to a quantity only now, since the price depends on the
    // sub-product and level chosen above. A total of 12.50 at 25.00 gives 0.500, and 20.00 at
    // 30.00 gives 0.667 after rounding to three places.
    if (etiquetaTotal)
        r.Qtde = (totalEtiqueta / preco).roundTo(3, Currency::Rounding::HalfUp);
    // With the setting on, the route is the one registered for this PDV and product, without
    // falling back to the product's own when there is none. With it off, the first route already
    // loaded by kSqlProduto is used, which saves a query.
    r.TRP_CODIGO = Configuracao(QStringLiteral("CFG_TRPPDV"), QStringLiteral("N")) == QStringLiteral("S")
                     ? BuscarTRPPDV(codigo, 1)
                     : int(p->FieldByName(QStringLiteral("TRP_PRODUTO")).asInteger());
    return r;
}

// Asks the operator only when there is a real choice: one level is returned at once, several go to
// the callback. A nullopt covers a failed listing, no levels, a missing callback and a cancelled
// choice alike.
std::optional<NivelEscolhido> TMDVenda::BuscarNivel(int LOJ_CODIGO, int PRO_CODIGO, int PNI_NIVEL)
{
    std::vector<NivelEscolhido> niveis;
    if (!ListarNiveisProduto(m_core, LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, niveis))
        return std::nullopt;
    if (niveis.empty()) {
        // The warning is given only when no particular level was asked for; a requested level that
        // is not found ends silently.
        if (PNI_NIVEL <= 0)
            Untfuncoes::Mensagem(QStringLiteral("AVISO"), QStringLiteral("Não há nenhum nível de produto cadastrado."));
        return std::nullopt;
    }
    if (niveis.size() == 1)
        return niveis.front();
    if (!aoEscolherNivel) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Escolha de nível de preço indisponível nesta tela."));
        return std::nullopt;
    }
    std::size_t i = 0;
    // The index comes from the callback, so it is checked before use. It starts at 0, meaning that
    // a callback returning true without setting it selects the first level.
    if (!aoEscolherNivel(LOJ_CODIGO, PRO_CODIGO, niveis, i) || i >= niveis.size())
        return std::nullopt;
    return niveis[i];
}

// The two output flags are written only on success; on false they keep whatever the caller had in
// them.
bool TMDVenda::ConsProdutoBalancaQtdeFracionada(int PRO_CODIGO, bool &PRO_BALANCA, bool &PRO_QTDEFRACIONADA)
{
    DataSetPtr ds;
    if (MDDatabase(m_core).Consultar(QStringLiteral("SELECT PRO_BALANCA, PRO_QTDEFRACIONADA FROM RCADPRODUTO WHERE LOJ_CODIGO = :LOJ AND PRO_CODIGO = :PRO"),
                         ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity(m_core).iLojaPadrao}, {"PRO", PRO_CODIGO}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return false;
    PRO_BALANCA = ds->FieldByName(QStringLiteral("PRO_BALANCA")).asString() == QStringLiteral("S");
    PRO_QTDEFRACIONADA = ds->FieldByName(QStringLiteral("PRO_QTDEFRACIONADA")).asString() == QStringLiteral("S");
    return true;
}

// Falls back to the product code as text when the query fails or the bar code is blank, so the
// result is never empty: product 123 without a bar code gives "123".
QString TMDVenda::BuscarCodigoBarra(int PRO_CODIGO)
{
    DataSetPtr ds;
    if (MDDatabase(m_core).Consultar(QStringLiteral("SELECT PRO_CODBARRA FROM RCADPRODUTO WHERE LOJ_CODIGO = :LOJ AND PRO_CODIGO = :PRO"),
                         ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity(m_core).iLojaPadrao}, {"PRO", PRO_CODIGO}})
        == TMDDatabase::rsOk) {
        const QString b = ds->FieldByName(QStringLiteral("PRO_CODBARRA")).asString().trimmed();
        if (!b.isEmpty())
            return b;
    }
    return QString::number(PRO_CODIGO);
}

QString TMDVenda::DescricaoResumidaProduto(const QString &PRO_CODIGO, bool AutoAtendimento)
{
    DataSetPtr ds;
    if (MDDatabase(m_core).Consultar(QStringLiteral("SELECT PRO_DESCRESUMIDA, PRO_DESCRICAO FROM CADPRODUTO WHERE LOJ_CODIGO = :LOJ AND PRO_CODIGO = :PRO"),
                         ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity(m_core).iLojaPadrao}, {"PRO", PRO_CODIGO.trimmed().toInt()}})
        != TMDDatabase::rsOk)
        return {};
    const QString resumida = ds->FieldByName(QStringLiteral("PRO_DESCRESUMIDA")).asString().trimmed();
    // Self-service gets the full description even when a short one exists; elsewhere the full one
    // is used only if the short one is blank.
    if (resumida.isEmpty() || AutoAtendimento)
        return ds->FieldByName(QStringLiteral("PRO_DESCRICAO")).asString().trimmed();
    return resumida;
}

// The fallback is done in SQL: a blank translation becomes null through NULLIF, and COALESCE then
// takes the product's description. The language condition sits in the join, because in the WHERE
// it would drop products that have no translation.
QString TMDVenda::RetornaDescricaoProdutoAA(int PRO_CODIGO, int IDIOMA)
{
    DataSetPtr ds;
    if (MDDatabase(m_core).Consultar(QStringLiteral("SELECT TRIM(COALESCE(NULLIF(TRIM(T.TTA_TRADUCAO), ''), P.PRO_DESCRICAO)) AS DESCRICAO "
                                                    "FROM CADPRODUTO P LEFT JOIN CADTRADUCAOTABELA T ON T.LOJ_CODIGO = P.LOJ_CODIGO "
                                                    "AND T.TAB_CODIGO = 1 AND T.ITA_CHAVE = P.PRO_CODIGO AND T.IDI_CODIGO = :IDIOMA "
                                                    "WHERE P.LOJ_CODIGO = :LOJ AND P.PRO_CODIGO = :PRO"),
                                     ds, TMDDatabase::ibtAuxiliar,
                                     {{"LOJ", MDIdentity(m_core).iLojaPadrao}, {"PRO", PRO_CODIGO}, {"IDIOMA", IDIOMA}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return {};
    return ds->FieldByName(QStringLiteral("DESCRICAO")).asString().trimmed();
}

// Climbs from the product through its main products until one has composition rows, and returns
// that code. If 310 has none and its main product 300 does, the result is 300. Zero means none was
// found or a query failed.
int TMDVenda::BuscarProdutoRestricao(int PRO_CODIGO)
{
    int codigo = PRO_CODIGO;
    // The chain ends when there is no positive main code. The limit of 50 steps also ends it when
    // the registration loops, as when two products name each other as main.
    for (int passo = 0; codigo > 0 && passo < 50; ++passo) {
        DataSetPtr ds;
        if (MDDatabase(m_core).Consultar(QStringLiteral("SELECT COUNT(*) AS QTDE FROM CONFIGPRODUTOCOMPOSICAO WHERE LOJ_CODIGO = :LOJ AND PRO_CODIGO = :PRO"),
                             ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity(m_core).iLOJ_CODIGO}, {"PRO", codigo}})
            != TMDDatabase::rsOk)
            return 0;
        if (ds->FieldByName(QStringLiteral("QTDE")).asInteger() > 0)
            return codigo;
        if (MDDatabase(m_core).Consultar(QStringLiteral("SELECT PRO_CODIGOPRINCIPAL FROM CADPRODUTO WHERE LOJ_CODIGO = :LOJ AND PRO_CODIGO = :PRO"),
                             ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity(m_core).iLOJ_CODIGO}, {"PRO", codigo}})
            != TMDDatabase::rsOk)
            return 0;
        const int principal = int(ds->FieldByName(QStringLiteral("PRO_CODIGOPRINCIPAL")).asInteger());
        // A product that is its own main has nowhere further to climb, so the search stops without
        // using up the remaining steps.
        if (principal == codigo)
            break;
        codigo = principal;
    }
    return 0;
}

// Tests every product with every operation and stops at the first pair that has a composition row.
// A failed query counts as no match and the search goes on, so false does not prove that all
// queries ran.
bool TMDVenda::VerificaRestricaoProduto(const std::vector<int> &Produtos, const std::vector<int> &Operacoes)
{
    if (Produtos.empty())
        return false;
    // With no operations given, the inner loop still has to run once per product, here with -1 as
    // the COP_CODIGO; an empty list would skip the queries altogether.
    const std::vector<int> ops = Operacoes.empty() ? std::vector<int>{-1} : Operacoes;
    for (int pro : Produtos) {
        for (int op : ops) {
            DataSetPtr ds;
            if (MDDatabase(m_core).Consultar(QStringLiteral("SELECT COUNT(*) AS QTDE FROM CONFIGPRODUTOCOMPOSICAO WHERE LOJ_CODIGO = :LOJ "
                                                "AND PRO_CODIGO = :PRO AND COP_CODIGO = :COP"),
                                 ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity(m_core).iLOJ_CODIGO}, {"PRO", pro}, {"COP", op}})
                    == TMDDatabase::rsOk
                && ds->FieldByName(QStringLiteral("QTDE")).asInteger() > 0)
                return true;
        }
    }
    return false;
}

// Finds the route by store, this PDV, product and position in the sequence. A failed query gives
// 0.
int TMDVenda::BuscarTRPPDV(int PRO_CODIGO, int sequencia)
{
    DataSetPtr ds;
    if (MDDatabase(m_core).Consultar(QStringLiteral("SELECT TRP_CODIGO FROM RELTRPPDV WHERE LOJ_CODIGO = :LOJ AND PDV_CODIGO = :PDV "
                                        "AND TPD_SEQUENCIA = :SEQ AND PRO_CODIGO = :PRO"),
                         ds, TMDDatabase::ibtAuxiliar,
                         {{"LOJ", MDIdentity(m_core).iLojaPadrao}, {"PDV", MDIdentity(m_core).iPDV_CODIGO}, {"SEQ", sequencia}, {"PRO", PRO_CODIGO}})
        != TMDDatabase::rsOk)
        return 0;
    return int(ds->FieldByName(QStringLiteral("TRP_CODIGO")).asInteger());
}

// Counterpart of BuscarTRPPDV that ignores the PDV. Sequence 1 reads the same registration that
// kSqlProduto brings as TRP_PRODUTO.
int TMDVenda::BuscarTRPProduto(int PRO_CODIGO, int sequencia)
{
    DataSetPtr ds;
    if (MDDatabase(m_core).Consultar(QStringLiteral("SELECT TRP_CODIGO FROM RELTRPPRODUTO WHERE LOJ_CODIGO = :LOJ AND TPP_SEQUENCIA = :SEQ AND PRO_CODIGO = :PRO"),
                         ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity(m_core).iLojaPadrao}, {"SEQ", sequencia}, {"PRO", PRO_CODIGO}})
        != TMDDatabase::rsOk)
        return 0;
    return int(ds->FieldByName(QStringLiteral("TRP_CODIGO")).asInteger());
}

quint8 TMDVenda::TipoVendaSiteDaVenda(int TipoVenda, int TipoVendaManual)
{
    // Only the tab card chooses a type of its own for a sale (its sector); every other sale
    // mode's lines all take the mode's type.
    if (TipoVenda != 4)
        return ObterTipoVendaSite(TipoVenda, TipoVendaManual);
    int site = 0;
    // The first positive type found is kept and later items are ignored: items holding 0, 7 and 9
    // give 7.
    paraCadaItem(true, [&site](ClientDataSet &it) {
        if (site <= 0)
            site = int(it.FieldByName(QStringLiteral("VIT_TIPOVENDASITE")).asInteger());
    });
    // The type chosen beforehand counts only while no item has settled one, and only if it was
    // chosen for this same sale type. A choice left from another mode is passed over.
    if (site <= 0 && m_tipoSiteEscolhido.TipoVenda == TipoVenda)
        site = m_tipoSiteEscolhido.TipoVendaSite;
    return site > 0 ? quint8(site) : ObterTipoVendaSite(TipoVenda, TipoVendaManual);
}

// Zero stands both for a product in no touch group and for a failed query.
int TMDVenda::RetoTotalGrupoTouchProd(int pi_Produto)
{
    DataSetPtr ds;
    if (MDDatabase(m_core).Consultar(QStringLiteral("SELECT COUNT(*) AS QTDE FROM CADPRODUTOGRUPOTOUCH WHERE PRO_CODIGO = :PRO"), ds,
                         TMDDatabase::ibtAuxiliar, {{"PRO", pi_Produto}})
        != TMDDatabase::rsOk)
        return 0;
    return int(ds->FieldByName(QStringLiteral("QTDE")).asInteger());
}

// Maps the sale type to the site type configured in the identity. TipoVendaManual matters only for
// type 5: (5, 3) gives the manual table code, while (2, 3) ignores the 3. Configured values must
// fit in 0 to 255, the range of the quint8 returned.
quint8 TMDVenda::ObterTipoVendaSite(int TipoVenda, int TipoVendaManual)
{
    const TMDCore &c = m_core;
    switch (TipoVenda) {
    case 1: return quint8(MDIdentity(c).gi_CodiVendSiteBalc);
    case 2: return quint8(MDIdentity(c).gi_CodiVendSiteDeli);
    case 3: return quint8(MDIdentity(c).gi_CodiVendSiteMesa);
    case 4: return quint8(MDIdentity(c).gi_CodiVendSiteCart);
    case 5:
        switch (TipoVendaManual) {
        case 2: return quint8(MDIdentity(c).gi_CodiVendSiteDeliManu);
        case 3: return quint8(MDIdentity(c).gi_CodiVendSiteMesaManu);
        case 4: return quint8(MDIdentity(c).gi_CodiVendSiteCartManu);
        // Any manual type other than 2, 3 or 4 takes the manual counter code.
        default: return quint8(MDIdentity(c).gi_CodiVendSiteBalcManu);
        }
    case 8: return quint8(MDIdentity(c).gi_CodiVendSiteAppDeli);
    case 9: return quint8(MDIdentity(c).gi_CodiVendSiteAppTake);
    // Sale types without a case, such as 6 and 7, give 0, the value TipoVendaSiteDaVenda also
    // treats as not set when reading items.
    default: return 0;
    }
}
