// The rules of the step screen of a group step of the guided sale.
#include "sale/composition/VendaOrientada.h"

#include "core/Autorizacao.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "core/db/ClientDataSet.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDSettings.h"
#include "fiscal/ecf/TMDFiscal.h"
#include "sale/composition/RecursosLancamentoVenda.h"
#include "sale/model/EscolhaProduto.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/Untfuncoes_venda.h"

#include <algorithm>
#include <map>

namespace {

// The setting is on for the letter S in either case, with or without blanks around it; any other
// text, the empty one included, counts as off.
bool sim(const QString &chave)
{
    return MDSettings->LerConfiguracao(chave).trimmed().toUpper() == QLatin1String("S");
}

// Per sale type: the store forbids deleting items, and cancelling needs a supervisor.
const char *const kSemExclusao[] = {"CFG_BALNAOPERMITIREXCITEM", "CFG_DELNAOPERMITIREXCITEM", "CFG_MESNAOPERMITIREXCITEM",
                                    "CFG_CARNAOPERMITIREXCITEM"};
// Both tables are indexed by sale type minus one, so type 3 reads the third entry. This one has
// five entries and the one above has four, so type 5 may index this table but must be settled
// before the other is read.
const char *const kAutorizar[] = {"CFG_BALAUTCANCITEM", "CFG_DELAUTCANCITEM", "CFG_MESAUTCANCITEM", "CFG_CARAUTCANCITEM",
                                  "CFG_MANAUTCANCITEM"};

// The step's tiles with the promotion of the day (PI, bound by PrecoPromocao::Parametros).
QString tiles()
{
    // The join to CADPRODUTONIVEL gives one row per active level, so a product with two active
    // levels yields two tiles with the same PRO_CODIGO. The text ends in a blank because ordem()
    // is appended directly after it.
    return QStringLiteral("SELECT P.PRO_CODIGO, R.PRO_MDESCRICAO, P.PRO_DESCRICAO, P.PRO_UNIDADE, N.PNI_DESCRICAO, N.PNI_VALOR, "
                          "N.PNI_VALORCOMBO, PI.PPI_VALOR, PI.PPI_VALORMIX, G.PGT_REPETIR, P.PRO_IMAGEMVENDA, R.PRO_CODBARRA "
                          "FROM CADPRODUTOGRUPOTOUCH G "
                          "JOIN RCADPRODUTO R ON R.LOJ_CODIGO = G.LOJ_CODIGO AND R.PRO_CODIGO = G.PRO_CODIGO "
                          "JOIN CADPRODUTO P ON P.LOJ_CODIGO = G.LOJ_CODIGO AND P.PRO_CODIGO = G.PRO_CODIGO "
                          "JOIN CADPRODUTONIVEL N ON N.LOJ_CODIGO = P.LOJ_CODIGO AND N.PRO_CODIGO = P.PRO_CODIGO ")
           + PrecoPromocao::Juncao()
           + QStringLiteral("WHERE G.LOJ_CODIGO = :LOJ AND G.GRT_CODIGO = :GRT AND P.PRO_ATIVO = 'S' AND N.PNI_ATIVO = 'S' "
                            "AND P.PRO_CODIGOPRINCIPAL IS NULL ");
}

// Returns the ORDER BY that closes the query of tiles(). C sorts by product code and P by the
// priority kept in the group; any other value sorts by description. The level's description is the
// last key in each case, which keeps the levels of one product in a steady order.
QString ordem()
{
    const QString tipo = MDSettings->LerConfiguracao(QStringLiteral("CFG_TOUCH_ORDEMPRODUTO")).toUpper();
    if (tipo == QLatin1String("C"))
        return QStringLiteral("ORDER BY P.PRO_CODIGO, N.PNI_DESCRICAO");
    if (tipo == QLatin1String("P"))
        return QStringLiteral("ORDER BY G.PRO_PRIORIDADE, P.PRO_DESCRICAO, N.PNI_DESCRICAO");
    return QStringLiteral("ORDER BY P.PRO_DESCRICAO, N.PNI_DESCRICAO");
}

// The angle brackets delimit the code inside the joined string of launched codes. Without them a
// search for 1 would also match 12, while <1> is not found in <12>.
QString marca(int produto)
{
    return QLatin1Char('<') + QString::number(produto) + QLatin1Char('>');
}

} // namespace

// The factor is the whole part of the quantity and at least 1: 2.7 gives 2, and 0.5 gives 1. The
// count starts from QtdeLancada, so a step that was interrupted goes on from where it stood.
PassoGrupoVO::PassoGrupoVO(const EntradaPassoVO &e) : m_e(e)
{
    const qint64 inteiro = e.Qtde.truncated();
    m_fator = inteiro > 0 ? int(inteiro) : 1;
    m_lancados = e.QtdeLancada;
}

// Must run before the other methods that use the tiles, the total or the group. False means that
// the step's configuration could not be read or does not exist; a failed tile query still returns
// true.
bool PassoGrupoVO::Abrir()
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT PRO_DESCRICAO FROM CADPRODUTO WHERE LOJ_CODIGO = :LOJ AND PRO_CODIGO = :PRO"),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}, {"PRO", m_e.PRO_CODIGO}})
            == TMDDatabase::rsOk
        && !ds->Eof())
        m_descricaoProduto = ds->FieldByName(QStringLiteral("PRO_DESCRICAO")).asString().trimmed();
    // The LEFT JOIN keeps the step when its touch group has no record: the step then opens without
    // the group's title and colours instead of being reported as absent.
    if (MDDatabase->Consultar(
            QStringLiteral("SELECT V.GRT_CODIGO, V.CVO_QTDE, G.GRT_MDESCRICAO, G.GRT_MCORFUNDO, G.GRT_MCORFUNDO2, "
                           "G.GRT_MCORFONTEDESCRICAO, G.GRT_MCORFONTECODIGO FROM CONFIGVENDAORIENTADA V "
                           "LEFT JOIN CADGRUPOTOUCH G ON G.LOJ_CODIGO = V.LOJ_CODIGO AND G.GRT_CODIGO = V.GRT_CODIGO "
                           "WHERE V.LOJ_CODIGO = :LOJ AND V.PRO_CODIGO = :PRO AND V.CVO_SEQUENCIA = :SEQ"),
            ds, TMDDatabase::ibtAuxiliar,
            {{"LOJ", MDIdentity->iLojaPadrao}, {"PRO", m_e.PRO_CODIGO}, {"SEQ", m_e.CVO_SEQUENCIA}})
            != TMDDatabase::rsOk
        || ds->Eof())
        return false;
    // Captures ds by reference, so the same helper reads the step's row here and the tile rows
    // after the later query has filled ds again.
    const auto f = [&ds](const char *c) { return ds->FieldByName(QLatin1String(c)); };
    m_grupoCodigo = int(f("GRT_CODIGO").asInteger());
    // A total given by the caller wins over the configured one. Otherwise the configured quantity
    // loses its fraction, so 2.9 allows 2 launches.
    m_total = m_e.pi_QtdeTotal != 0 ? m_e.pi_QtdeTotal : int(f("CVO_QTDE").asCurrency().truncated());
    m_grupo = f("GRT_MDESCRICAO").asString();
    m_corFundo = f("GRT_MCORFUNDO").asString();
    m_corFundo2 = f("GRT_MCORFUNDO2").asString();
    m_corFonte = f("GRT_MCORFONTEDESCRICAO").asString();
    m_corFonteCodigo = f("GRT_MCORFONTECODIGO").asString();

    m_tiles.clear();
    SqlParams params = PrecoPromocao::Parametros(ModuloAtual());
    params.insert(params.end(), {{QStringLiteral("LOJ"), MDIdentity->iLOJ_CODIGO}, {QStringLiteral("GRT"), m_grupoCodigo}});
    if (MDDatabase->Consultar(tiles() + ordem(), ds, TMDDatabase::ibtAuxiliar, params) != TMDDatabase::rsOk)
        return true; // told by the database layer; the step shows no tile
    for (ds->First(); !ds->Eof(); ds->Next()) {
        Tile t;
        t.PRO_CODIGO = int(f("PRO_CODIGO").asInteger());
        const QString curta = f("PRO_MDESCRICAO").asString().trimmed();
        t.Descricao = curta.isEmpty() ? f("PRO_DESCRICAO").asString().trimmed() : curta;
        t.PRO_UNIDADE = f("PRO_UNIDADE").asString();
        t.PRO_CODBARRA = f("PRO_CODBARRA").asString().trimmed();
        // The price shown: the promotion's mix price, the level's combo price, the promotion's
        // price, the level's price, the first that is there.
        const Currency mix = f("PPI_VALORMIX").asCurrency(), combo = f("PNI_VALORCOMBO").asCurrency();
        const SqlValue promocao = ds->FieldByName(QStringLiteral("PPI_VALOR"));
        // Mix and combo prices count only above zero, whereas the promotion's price counts
        // whenever it is not null. With mix 0, combo 0, promotion 8.50 and level 10.00 the tile
        // shows 8.50; with a null promotion it shows 10.00.
        t.VALOR_EXIBICAO = mix > Currency()     ? mix
                           : combo > Currency() ? combo
                           : !promocao.isNull() ? promocao.asCurrency()
                                                : f("PNI_VALOR").asCurrency();
        t.PGT_REPETIR = f("PGT_REPETIR").asString().trimmed().toUpper() == QLatin1String("S");
        t.PRO_IMAGEMVENDA = f("PRO_IMAGEMVENDA").asString().trimmed();
        m_tiles.push_back(t);
    }
    return true;
}

// Shows the position of the launch now awaited, not the number already done: with 2 of 5 launched
// it reads 3/5.
QString PassoGrupoVO::Status() const
{
    return QString::number(m_lancados + 1) + QLatin1Char('/') + QString::number(m_total);
}

// An optional step can be cancelled whatever the settings say. For a mandatory one, type 5 never
// can, types 1 to 4 can unless their setting forbids deleting items, and a type outside 1 to 5
// can. Without a sale mode the step is treated as type 1.
bool PassoGrupoVO::CancelarHabilitado() const
{
    if (!m_e.LanctoObrigatorio)
        return true;
    const int tipo = m_e.Modo ? m_e.Modo->TipoVenda : 1;
    if (tipo == 5)
        return false;
    return tipo < 1 || tipo > 4 || !sim(QLatin1String(kSemExclusao[tipo - 1]));
}

// Builds one line per item that hangs from this step's main item and is not cancelled, in launch
// order. The list is empty while the dataset is closed or the main item has no launch number yet.
QStringList PassoGrupoVO::ItensLancados() const
{
    QStringList linhas;
    // A counter selling by pre-sale lists the pre-sale's items.
    const bool preVenda = m_e.Modo && m_e.Modo->cdsPreVendaItem;
    ClientDataSet &it = preVenda ? *m_e.Modo->cdsPreVendaItem : MDVenda->cdsVendaItem;
    // The two datasets name their own columns alike except for this prefix, so g() adds it, while
    // f() reads the columns whose names are the same in both.
    const QString p = preVenda ? QStringLiteral("PVI_") : QStringLiteral("VIT_");
    if (!it.Active() || m_e.VIT_NUMLANCTOPRINC <= 0)
        return linhas;
    std::vector<std::pair<int, QString>> itens;
    std::map<int, QString> descricoes; // the product's list description, read once per product
    // Looks a product up on its first appearance and keeps the text, so an item repeated in the
    // list costs no second query. The fallback text is kept too, and later items of that product
    // show the description of the first one.
    const auto descricao = [&descricoes](int produto, const QString &propria) {
        const auto d = descricoes.find(produto);
        if (d != descricoes.end())
            return d->second;
        // The list description (PRO_MDESCRICAO) first, the item's own description without one.
        QString texto = propria;
        DataSetPtr ds;
        if (MDDatabase->Consultar(QStringLiteral("SELECT PRO_MDESCRICAO FROM RCADPRODUTO WHERE LOJ_CODIGO = :LOJ AND PRO_CODIGO = :PRO"),
                                  ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLOJ_CODIGO}, {"PRO", produto}})
                == TMDDatabase::rsOk
            && !ds->Eof() && !ds->FieldByName(QStringLiteral("PRO_MDESCRICAO")).asString().trimmed().isEmpty())
            texto = ds->FieldByName(QStringLiteral("PRO_MDESCRICAO")).asString().trimmed();
        descricoes[produto] = texto;
        return texto;
    };
    for (it.First(); !it.Eof(); it.Next()) {
        const auto f = [&it](const char *c) { return it.FieldByName(QLatin1String(c)); };
        const auto g = [&it, &p](const char *c) { return it.FieldByName(p + QLatin1String(c)); };
        if (int(g("NUMLANCTOPRINCIPAL").asInteger()) != m_e.VIT_NUMLANCTOPRINC || g("CANCELADO").asString() == QLatin1String("S"))
            continue;
        const int produto = int(f("PRO_CODIGO").asInteger());
        // The dataset may lack the bar code column, hence the test before reading it. Without a
        // bar code the product code stands in, padded to six digits: 2 units of product 42 begin
        // with "2 000042". A longer code is not cut.
        const QString barras = it.hasField(QStringLiteral("CodigoBarras")) ? f("CodigoBarras").asString().trimmed() : QString();
        const QString codigo = barras.isEmpty() ? QString::number(produto) : barras;
        itens.emplace_back(int(g("NUMLANCTO").asInteger()),
                           g("QTDE").asCurrency().format(QStringLiteral("0.###")) + QLatin1Char(' ')
                               + codigo.rightJustified(6, QLatin1Char('0')) + QLatin1Char(' ')
                               + descricao(produto, f("PRO_DESCRICAO").asString().trimmed()));
    }
    // Pairs compare by launch number first, so this restores launch order whatever order the
    // dataset was in.
    std::sort(itens.begin(), itens.end());
    for (const auto &i : itens)
        linhas << i.second;
    return linhas;
}

// True means that the touch is refused and the user has been told, so callers just stop. A tile
// with PGT_REPETIR passes however often its code was launched.
bool PassoGrupoVO::repetido(const Tile &t) const
{
    if (t.PGT_REPETIR || !m_lancadosCodigos.contains(marca(t.PRO_CODIGO)))
        return false;
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Produto já lançado e não pode repeti-lo."));
    return true;
}

void PassoGrupoVO::erro(const QString &texto)
{
    Untfuncoes::Mensagem(QStringLiteral("ERRO"), QStringLiteral("Ocorreu o seguinte erro:\n\n") + texto);
}

// Needs a sale mode, which tocar and DigitarCodigo check beforehand. The code is noted for the
// repetition test only after the item was inserted, so a refused or failed product can be tried
// again. The step's count is left to the caller.
bool PassoGrupoVO::lancar(const Tile &t, Currency qtde)
{
    ModoVendaVO &m = *m_e.Modo;
    if (!m.InserirItem)
        return false;
    const QString obrig = m_e.LanctoObrigatorio ? QStringLiteral("S") : QStringLiteral("N");
    switch (m.InserirItem(t.PRO_CODIGO, qtde, m_e.VIT_NUMLANCTOPRINC, obrig, m_e.CVO_SEQUENCIA, m_e.PRO_CODIGO)) {
    case InsercaoVO::Inserido:
        break;
    case InsercaoVO::Recusado: // told by the check that refused it
        return false;
    case InsercaoVO::Falhou:
        // The item could not be written: told as an error, and the step stays open for another try.
        erro(QStringLiteral("O produto %1 não pôde ser lançado.").arg(t.PRO_CODIGO));
        return false;
    }
    m_lancadosCodigos += marca(t.PRO_CODIGO);
    return true;
}

// Touched and typed products start from the same rule set. A touch adds the hours check for the
// sale type and, in mode AA, the self-service restriction. A typed code drops the ProdutoNFCe rule
// and the fixed tax message. The tax code is demanded only when bSistemaECF is set.
bool PassoGrupoVO::regrasPasso(const ModoVendaVO &m, int PRO_CODIGO, bool Tocado)
{
    RegrasLancamento r = RegrasDoCaminho(CaminhoLancamento::VendaGuiadaGrupo);
    if (Tocado) {
        r.TelaRestricaoHora = m.TipoVenda;
        r.RestricaoAutoAtendimento = m.sModoVenda == QLatin1String("AA");
    } else {
        r.ProdutoNFCe = false;
        r.MensagemAliquota.clear();
    }
    return bool(AplicarRegrasLancamento(ModuloAtual(), r, {.PRO_CODIGO = PRO_CODIGO, .ExigeAliquota = m.bSistemaECF},
                                        RecursosLancamentoVenda()));
}

// The public entry for a touch, also used by LancarReferencia. Only exceptions derived from
// std::exception are turned into a message; another thrown type passes through.
PassoGrupoVO::Toque PassoGrupoVO::Tocar(int indice)
{
    // Whatever goes wrong while a tile is launched is told, and the step stays open.
    try {
        return tocar(indice);
    } catch (const std::exception &e) {
        erro(QString::fromUtf8(e.what()));
        return Toque::Fica;
    }
}

// Launches one tile by one of two paths: a product that composes is launched by its composition,
// any other by lancar after the rules and the repetition test. Both paths then share the counting
// and the hand-over to the product's own steps. Concluido asks for this step to close, Fica keeps
// it open.
PassoGrupoVO::Toque PassoGrupoVO::tocar(int indice)
{
    if (indice < 0 || indice >= int(m_tiles.size()) || !m_e.Modo)
        return Toque::Fica;
    // A copy, because the calls below run code outside this class; if m_tiles were reloaded
    // meanwhile, a reference into it would dangle.
    const Tile t = m_tiles[size_t(indice)];
    ModoVendaVO &m = *m_e.Modo;
    bool composto = false;
    int escolhido = t.PRO_CODIGO;
    if (m.Compor && Untfuncoes::VerificarChamadaComposicao(t.PRO_CODIGO)) {
        // The repetition test comes before the composition: the composition launches the item by
        // itself, so a test after it would leave a refused repetition launched in the sale.
        if (repetido(t))
            return Toque::Fica;
        Currency q = Currency(m_fator);
        // An empty answer means that nothing was composed and the step stays. A positive one is
        // the product chosen, which replaces the tile's product when looking for further steps;
        // zero keeps the tile's own.
        const std::optional<int> composicao = m.Compor(t.PRO_CODIGO, m_e.LanctoObrigatorio, m_e.VIT_NUMLANCTOPRINC, q);
        if (!composicao)
            return Toque::Fica;
        if (*composicao > 0)
            escolhido = *composicao;
        composto = true;
    }
    // The step's launch rules: the product's hours of sale (told by the check) and, on the fiscal
    // printer, its tax code.
    if (!composto && !regrasPasso(m, t.PRO_CODIGO, true))
        return Toque::Fica;
    if (!composto && repetido(t))
        return Toque::Fica;
    const Currency um = Currency(1);
    // Only a quantity above one can overshoot the total in one touch. With 3 of 5 launched, a
    // quantity of 3 would make 6 and is refused, while 2 makes exactly 5 and is accepted. A
    // refusal sets the quantity back to one for the next touch.
    if (iQtde > um) {
        if (repetido(t)) {
            iQtde = um;
            return Toque::Fica;
        }
        if (Currency(m_lancados) + iQtde > Currency(m_total)) {
            iQtde = um;
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Quantidade maior que o permitido."));
            return Toque::Fica;
        }
        m_lancados += int(iQtde.truncated());
    }
    // The step's count follows iQtde alone, while the launched quantity also takes m_fator in.
    // With a factor of 3, one plain touch still counts as a single choice.
    if (!composto && !lancar(t, Untfuncoes::ArredondarProduto({iQtde, Currency(m_fator)}, 4)))
        return Toque::Fica;
    if (composto) {
        // The tile's code (so that a touch of the tile again meets the repetition test) and the
        // product the composition launched.
        m_lancadosCodigos += marca(t.PRO_CODIGO);
        if (escolhido != t.PRO_CODIGO)
            m_lancadosCodigos += marca(escolhido);
    }
    // Larger quantities were added to the count above, so only the single touch is counted here.
    // The comparison must come before iQtde is reset, or those quantities would be counted once
    // more.
    if (iQtde == um)
        ++m_lancados;
    iQtde = um;
    // A product with steps of its own: its steps come next, this one resumes from the copy below.
    // After a composition that product is the one the composition chose (a level product has steps
    // of its own), not the tile's.
    if (sim(QStringLiteral("CFG_GRUPOTOUCHMULTINIVEL")) && m_lancados <= m_total
        && VendaOrientada::VerificarVOProduto(escolhido, false, true)) {
        // The entry on top is taken off and a copy holding the count reached goes in its place,
        // below whatever is stacked next. The original entry then returns to the top, provided it
        // names a product.
        TPilhaVO &vo = MDVenda->VO;
        PassoVO atual;
        if (vo.Desempilhar(atual)) {
            PassoVO alcancado = atual;
            alcancado.QtdeLancada = m_lancados;
            vo.Empilhar(alcancado);
        }
        const int pai = VendaOrientada::GeraVOProdPai(escolhido, false, 0);
        const int proprio = VendaOrientada::CVOProduto(escolhido, false, 0);
        if (atual.Produto > 0)
            vo.Empilhar(atual);
        // Closes this step early to make room for the product's own steps. A negative proprio does
        // not, even with pai above zero: the ordinary count below decides then.
        if (proprio > 0 || (proprio == 0 && pai > 0))
            return Toque::Concluido;
    }
    return m_lancados >= m_total ? Toque::Concluido : Toque::Fica;
}

// Accepts only a positive whole number that belongs to one of the step's tiles. Unlike a touch, it
// neither starts a composition nor opens the product's own steps.
PassoGrupoVO::Toque PassoGrupoVO::DigitarCodigo(const QString &texto)
{
    const QString codigo = texto.trimmed();
    if (codigo.isEmpty())
        return Toque::Fica;
    bool ok = false;
    const qint64 numero = codigo.toLongLong(&ok);
    if (!ok || numero <= 0) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Código inválido."));
        return Toque::Fica;
    }
    // A product with several levels matches its first tile, which is enough: what follows reads
    // just the product code and the repeat flag. The comparison is made in 64 bits, so an
    // oversized number finds no tile instead of wrapping round to a valid code.
    const auto t = std::find_if(m_tiles.begin(), m_tiles.end(), [numero](const Tile &x) { return x.PRO_CODIGO == numero; });
    if (t == m_tiles.end() || !m_e.Modo) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Produto não cadastrado ou não pertencente à lista."));
        return Toque::Fica;
    }
    // A typed product: its tax code on the fiscal printer, the look-up's reason told.
    if (!regrasPasso(*m_e.Modo, t->PRO_CODIGO, false))
        return Toque::Fica;
    // The repetition test stands first, so a refused repetition never reaches the sale.
    if (repetido(*t) || !lancar(*t, Untfuncoes::ArredondarProduto({iQtde, Currency(m_fator)}, 4)))
        return Toque::Fica;
    ++m_lancados;
    return m_lancados >= m_total ? Toque::Concluido : Toque::Fica;
}

// Launches the reference product by itself by touching its tile up to m_total times, so the rules
// and counting of a touch apply. With a total of 2 and nothing launched, the first touch stays and
// the second completes the step. Needs Abrir first; false leaves the choice to the user.
bool PassoGrupoVO::LancarReferencia()
{
    if (!sim(QStringLiteral("CFG_LANCARAUTOVENDAORIENTADA")) || !m_e.LanctoObrigatorio || m_e.pb_TrocProdVO)
        return false;
    const auto t = std::find_if(m_tiles.begin(), m_tiles.end(), [this](const Tile &x) { return x.PRO_CODIGO == m_e.pi_ProdRefe; });
    if (t == m_tiles.end())
        return false;
    const int indice = int(t - m_tiles.begin());
    for (int i = 0; i < m_total; ++i) {
        if (Tocar(indice) == Toque::Concluido)
            return true;
        // A count still at zero means that the touch was refused, and further rounds would only
        // repeat the refusal.
        if (m_lancados == 0)
            break;
    }
    return m_lancados >= m_total;
}

// An optional step is skipped without a question and the sale goes on. In a product exchange the
// step is cancelled at once, with no question and no deletion here. Otherwise the user must
// confirm and, where the setting asks for it, a supervisor must authorise; declining either keeps
// the step open.
PassoGrupoVO::Cancelamento PassoGrupoVO::Cancelar()
{
    if (!m_e.LanctoObrigatorio) {
        m_lancouSugestivo = false;
        return Cancelamento::Continuar;
    }
    if (m_e.pb_TrocProdVO)
        return Cancelamento::Cancelado;
    if (!Untfuncoes::Confirmar(QStringLiteral("Deseja cancelar o lançamento do produto?"), false, 2))
        return Cancelamento::Fica;
    ModoVendaVO &m = *m_e.Modo;
    QString supervisor;
    const int tipo = m.TipoVenda;
    // The range test guards the table index, and the authorisation is requested only when the
    // type's setting is on. Otherwise supervisor stays empty and is passed on like that.
    if (tipo >= 1 && tipo <= 5 && sim(QLatin1String(kAutorizar[tipo - 1]))
        && !Autorizacao::Solicitar(QStringLiteral("Autorização"), {}, true, supervisor))
        return Cancelamento::Fica;
    // In mode AA the items are not deleted here, though the step still ends as cancelled.
    if (m.sModoVenda != QLatin1String("AA"))
        VendaOrientada::ExcluirItensDeVendaOrientada(m, m_e.PRO_CODIGO, supervisor, true);
    return Cancelamento::Cancelado;
}
