// The partial closing of a table: its lines, their computation, and the confirmation that splits
// the chosen part off into a sale of its own, confers it and hands it to the payment.
#include "sale/table/FechamentoParcialMesa.h"
#include "sale/composition/ItemMesaRestaurante.h"
#include "sale/table/JuncaoVendaMesa.h"
#include "sale/table/MensagensMesa.h"
#include "sale/table/ProdutosEspera.h"
#include "sale/table/TmdMesa.h"

#include "core/GanchoRecurso.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "core/counters/TMDCounters.h"
#include "core/db/TMDDatabase.h"
#include "core/db/TransacaoEscopo.h"
#include "core/journal/OperacaoJournal.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDSettings.h"
#include "core/settings/Untmd.h"
#include "sale/model/TMDVenda.h"

#include <map>
#include <set>

namespace {

// Sale data is read and written on this one transaction, so a single CancelarTransacao takes back
// a split that stopped halfway. The table lock lives apart, on ibtTravamento.
constexpr quint8 kPrincipalFp = TMDDatabase::ibtPrincipal;

Currency r2(Currency v)
{
    return Untfuncoes::Arredondar(v, 2);
}

// Quantities keep four decimals, the scale tipoColuna gives VIT_QTDE, so a share computed on
// screen is stored without a further rounding.
Currency r4(Currency v)
{
    return Untfuncoes::Arredondar(v, 4);
}

// One item of the table sale as the lines are built from it.
struct ItemFp
{
    // principal holds the numero of another item of the same sale, while combinado and composto
    // are group numbers shared by their members; zero in these means no such tie.
    int numero = 0, fiscal = 0, produto = 0, principal = 0, combinado = 0, composto = 0, qtdCombinacao = 0;
    QString descricao, unidade, tipoComposto;
    bool compostoPrincipal = false;
    Currency unitario, qtde;
};

// Columns of a table in the catalogue, in their order.
QStringList colunas(const QString &tabela)
{
    // Firebird pads the names in this system table to a fixed length, hence the TRIM. An empty
    // list stands for a failed read as well as an unknown table, and copiarLinha refuses to go on
    // with it.
    DataSetPtr ds;
    QStringList r;
    if (MDDatabase->Consultar(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) AS CAMPO FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :T "
                                             "ORDER BY RDB$FIELD_POSITION"),
                              ds, kPrincipalFp, {{"T", tabela}})
        != TMDDatabase::rsOk)
        return r;
    for (ds->First(); !ds->Eof(); ds->Next())
        r << ds->FieldByName(QStringLiteral("CAMPO")).asString();
    return r;
}

// The SQL type a new value of these columns is given as.
QString tipoColuna(const QString &coluna)
{
    // A column that a caller of copiarLinha overrides needs its type here; one not listed falls
    // through to INTEGER, which suits the key and control numbers. A new text, date or decimal
    // override must get its own case first.
    if (coluna == QLatin1String("CAI_DATA"))
        return QStringLiteral("DATE");
    if (coluna == QLatin1String("VME_HRCONFERE"))
        return QStringLiteral("TIME");
    if (coluna == QLatin1String("VIT_QTDE") || coluna == QLatin1String("VIT_SUBTOTAL"))
        return QStringLiteral("NUMERIC(15,4)");
    if (coluna.startsWith(QLatin1String("VEN_SITUACAO")) || coluna == QLatin1String("VME_NAOEXIBIRMAPAMESA")
        || coluna == QLatin1String("VME_FECHPARC"))
        return QStringLiteral("VARCHAR(1)");
    if (coluna == QLatin1String("VME_COOCONFERENCIA"))
        return QStringLiteral("VARCHAR(10)");
    return QStringLiteral("INTEGER");
}

// Copies the row chosen by `onde` (its values in `params`) into a new row of the same table, the
// columns in `novos` taking the given values and every other column copied.
[[nodiscard]] bool copiarLinha(const QString &tabela, const std::vector<std::pair<QString, SqlValue>> &novos, const QString &onde,
                               const SqlParams &params)
{
    const QStringList todas = colunas(tabela);
    if (todas.isEmpty())
        return false;
    QStringList destino, origem;
    SqlParams p = params;
    int i = 0;
    // Overrides become parameters N0, N1 and so on, names that do not clash with the LOJ, DATA,
    // VEN and NUM of the condition.
    for (const auto &[coluna, valor] : novos) {
        const QString nome = QStringLiteral("N%1").arg(i++);
        destino << coluna;
        // Firebird cannot infer the type of a bare parameter in a select list, so even a null
        // value needs the CAST.
        origem << QStringLiteral("CAST(:%1 AS %2)").arg(nome, tipoColuna(coluna));
        p.push_back({nome, valor});
    }
    // Both lists grow in step, so each target column meets its own source. In novaVenda the third
    // override gives VEN_CONTROLE in one list and CAST(:N2 AS INTEGER) at the same place in the
    // other.
    for (const QString &c : todas)
        if (!destino.contains(c)) {
            destino << c;
            origem << c;
        }
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE %4").arg(tabela, destino.join(QStringLiteral(", ")),
                                                                                           origem.join(QStringLiteral(", ")), onde);
    // A condition that matches no row inserts nothing without an SQL error, which lets moverItens
    // copy the observations of items that have none.
    return MDDatabase->ExecutarSQL(sql, 0, kPrincipalFp, p) == TMDDatabase::rsOk;
}

// The answer steers the status novaVenda stores, whether the conference is stored before payment,
// and whether an unpaid split has to be joined back afterwards.
bool fiscalMesa()
{
    return Untmd::gb_VendMesaConfFisc && mdMesa && (mdMesa->bSistemaECF || MDIdentity->bPDV_TERMINALGARCOM);
}

// The names must match the placeholders of kChaveVenda; callers append their own, such as NUM or
// PRO, to the list returned.
SqlParams chaveFp(const QDate &data, int venda)
{
    return {{"LOJ", MDIdentity->iLojaPadrao}, {"DATA", data}, {"VEN", venda}};
}

// Must stay above kBrutoMesa, which is built from it at start-up: objects of one source file are
// initialized in the order of their definition.
const QString kChaveVenda = QStringLiteral("LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN");

// What the table's items are worth now, not cancelled.
const QString kBrutoMesa = QStringLiteral("SELECT COALESCE(SUM(VIT_SUBTOTAL), 0) FROM VENDAITEM WHERE ") + kChaveVenda
                           + QStringLiteral(" AND COALESCE(VIT_CANCELADO, 'N') = 'N'");

// False means the read failed and valor was left alone; no row or a null gives true with zero.
// Confirmar depends on the difference: an unbilled table has no charge to share, while a failed
// read must stop the closing.
bool lerValor(const QString &sql, const SqlParams &p, Currency &valor)
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(sql, ds, kPrincipalFp, p) != TMDDatabase::rsOk)
        return false;
    valor = ds->IsEmpty() || ds->Field(0).isNull() ? Currency() : ds->Field(0).asCurrency();
    ds->Close();
    return true;
}

} // namespace

// A table billed before part of it was paid keeps the service charge of its bill; what stays on it
// owes the same share of that charge as its items are of the items billed (rounded once, to the cent).
Currency ServicoRestante(Currency servico, Currency brutoConferido, Currency brutoRestante)
{
    // This also keeps the divisor below above zero.
    if (servico <= Currency() || brutoConferido <= Currency() || brutoRestante <= Currency())
        return Currency();
    // The charge never grows: a rest worth as much as the billed items, or more, keeps it as
    // billed.
    if (brutoRestante >= brutoConferido)
        return servico;
    // The product of two raw values can exceed 64 bits, hence the 128-bit step, and dividing last
    // keeps the precision. For a charge of 10.00, 30.00 billed and 20.00 left: 100000 * 200000 /
    // 300000 = 66666, that is 6.6666.
    const __int128 produto = __int128(servico.raw()) * brutoRestante.raw();
    const qint64 bruto = qint64(produto / brutoConferido.raw());
    constexpr qint64 centavo = Currency::Scale / 100;
    // Half a cent is added before the cut, which rounds to the nearest cent: 66666 + 50 = 66716,
    // cut to 66700, a charge of 6.67.
    return Currency::fromRaw((bruto + centavo / 2) / centavo * centavo);
}

namespace {
} // namespace

// Sets the sale key and fills m_linhas, which the other methods work on, so it has to succeed
// first. True is returned only with at least one line to close.
bool FechamentoParcialMesa::Abrir(bool TelaTouch, const QDate &CaiData, int VenCtrl, int Mesa)
{
    m_baixaTotal = false;
    // A restaurant printer keeps the table's items whole: the coupon of a part would take them all.
    if (mdMesa && ItemMesaRestaurante::Ativo(mdMesa->bSistemaECF)) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("O fechamento parcial da mesa não é possível na impressora fiscal de "
                                                      "restaurante."));
        return false;
    }
    // lerLinhas reads the items from the database, so edits still pending in MDVenda are written
    // and committed first; otherwise the lines would lack them.
    if (MDVenda->AplicarVenda() != 0) {
        Untfuncoes::Mensagem(kAtencao, MensagensMesa::kErroConfirmacao);
        MDVenda->CancelarAlteracoesVenda();
        return false;
    }
    MDDatabase->ConfirmarTransacaoPermanecerAberta(kPrincipalFp);
    // Confirmar comes back to this sale after a split or a failure, so its key is kept apart from
    // whatever sale MDVenda has loaded.
    m_mesa = Mesa;
    m_venda = VenCtrl;
    m_data = CaiData;
    m_modo = TelaTouch ? QStringLiteral("TS") : QStringLiteral("D");
    if (!lerLinhas())
        return false;
    // A sale whose items are all cancelled ends here too, as the query leaves them out.
    if (m_linhas.empty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não existe produtos para dar baixa."));
        return false;
    }
    return true;
}

// Rebuilds m_linhas from the stored items, dropping the numbers typed before. Merged plain items
// come first, then the grouped items one line each in item order, the order Calcular relies on to
// find the members below their lead.
bool FechamentoParcialMesa::lerLinhas()
{
    m_linhas.clear();
    // With F, the descriptions of a combination show their fraction and its value is the first
    // item's own unit price; otherwise the value is the sum of its members' unit prices.
    m_fracionada = MDSettings->LerConfiguracao(QStringLiteral("CFG_COMBPRODQTDE")).trimmed().toUpper() == QLatin1String("F");
    DataSetPtr ds;
    // The catalogue's description and unit win over those stored in the item, and the LEFT JOIN
    // keeps items whose product is not in the catalogue. The order matters: the first member met
    // leads its combination.
    if (MDDatabase->Consultar(QStringLiteral("SELECT VI.VIT_NUMLANCTO, VI.VIT_NUMLANCTOF, VI.PRO_CODIGO, "
                                             "COALESCE(P.PRO_DESCRICAO, VI.PRO_DESCRICAO) AS DESCRICAO, "
                                             "COALESCE(P.PRO_UNIDADE, VI.PRO_UNIDADE) AS UNIDADE, VI.VIT_VLRUNIT, VI.VIT_COMBINADO, "
                                             "VI.VIT_COMPOSTO, VI.VIT_COMPOSTOPRINCIPAL, VI.VIT_COMPOSTOTIPO, VI.VIT_NUMLANCTOPRINCIPAL, "
                                             "VI.VIT_QTDE, VI.VIT_QTDCOMBINACAO FROM VENDAITEM VI LEFT JOIN CADPRODUTO P "
                                             "ON P.LOJ_CODIGO = VI.LOJ_CODIGO AND P.PRO_CODIGO = VI.PRO_CODIGO "
                                             "WHERE VI.LOJ_CODIGO = :LOJ AND VI.CAI_DATA = :DATA AND VI.VEN_CONTROLE = :VEN "
                                             "AND COALESCE(VI.VIT_CANCELADO, 'N') = 'N' ORDER BY VI.VIT_NUMLANCTO"),
                              ds, kPrincipalFp, chaveFp(m_data, m_venda))
        != TMDDatabase::rsOk)
        return false;
    std::vector<ItemFp> itens;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        ItemFp i;
        i.numero = int(ds->FieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger());
        i.fiscal = int(ds->FieldByName(QStringLiteral("VIT_NUMLANCTOF")).asInteger());
        i.produto = int(ds->FieldByName(QStringLiteral("PRO_CODIGO")).asInteger());
        i.principal = int(ds->FieldByName(QStringLiteral("VIT_NUMLANCTOPRINCIPAL")).asInteger());
        i.combinado = int(ds->FieldByName(QStringLiteral("VIT_COMBINADO")).asInteger());
        i.composto = int(ds->FieldByName(QStringLiteral("VIT_COMPOSTO")).asInteger());
        i.qtdCombinacao = int(ds->FieldByName(QStringLiteral("VIT_QTDCOMBINACAO")).asInteger());
        i.descricao = ds->FieldByName(QStringLiteral("DESCRICAO")).asString().trimmed();
        i.unidade = ds->FieldByName(QStringLiteral("UNIDADE")).asString().trimmed();
        i.tipoComposto = ds->FieldByName(QStringLiteral("VIT_COMPOSTOTIPO")).asString().trimmed().toUpper();
        i.compostoPrincipal = flagS(ds->FieldByName(QStringLiteral("VIT_COMPOSTOPRINCIPAL")));
        i.unitario = ds->FieldByName(QStringLiteral("VIT_VLRUNIT")).asCurrency();
        i.qtde = ds->FieldByName(QStringLiteral("VIT_QTDE")).asCurrency();
        itens.push_back(i);
    }
    // This needs a pass of its own: an item is a guided principal only because another item names
    // its number, which its own row does not tell.
    std::set<int> principaisVO;
    std::map<int, int> primeiroDaCombinacao;
    for (const ItemFp &i : itens) {
        if (i.principal > 0)
            principaisVO.insert(i.principal);
        // Items 4, 5 and 6 with the same VIT_COMBINADO give item 4 as the lead.
        if (i.combinado > 0 && !primeiroDaCombinacao.count(i.combinado))
            primeiroDaCombinacao[i.combinado] = i.numero;
    }
    // Unit prices are added, not amounts: the group value is that of one unit, and Calcular
    // multiplies it by the quantity taken.
    auto somaUnitarios = [&](auto pertence) {
        Currency s;
        for (const ItemFp &o : itens)
            if (pertence(o))
                s += o.unitario;
        return s;
    };
    std::vector<Linha> simples, grupos;
    for (const ItemFp &i : itens) {
        Linha l;
        l.PRO_CODIGO = i.produto;
        l.PRO_UNIDADE = i.unidade;
        l.VIT_VLRUNIT = r2(i.unitario);
        l.VIT_QTDE = i.qtde;
        l.VIT_COMBINADO = i.combinado;
        l.VIT_COMPOSTO = i.composto;
        l.VIT_COMPOSTOPRINCIPAL = i.compostoPrincipal;
        l.VIT_NUMLANCTOPRINCIPAL = i.principal;
        l.VIT_PRINCIPAL_VO = principaisVO.count(i.numero) > 0;
        l.VIT_COMBINADOPRINCIPAL = i.combinado > 0 && primeiroDaCombinacao[i.combinado] == i.numero;
        // An item tied to others in some way is not merged with equal ones and keeps its own item
        // number.
        l.VO_COMB_COMP = i.combinado > 0 || i.composto > 0 || i.principal > 0 || l.VIT_PRINCIPAL_VO;
        // Marks the line that opens a group, where Calcular stops. The main item of a compound
        // that itself depends on a guided principal does not open one, as it belongs to the
        // principal's group.
        l.VO_COMB_COMP_PRINC = l.VIT_COMBINADOPRINCIPAL || l.VIT_PRINCIPAL_VO || (i.compostoPrincipal && i.principal <= 0);
        l.PRO_DESCRICAO = i.descricao;
        // Only the parts of a compound get a prefix, not its main item; a type outside the map
        // leaves the description as it is.
        if (i.composto > 0 && !i.compostoPrincipal) {
            static const std::map<QString, QString> prefixos{{QStringLiteral("C"), QStringLiteral("COM ")},
                                                             {QStringLiteral("S"), QStringLiteral("SEM ")},
                                                             {QStringLiteral("E"), QStringLiteral("EXTRA ")},
                                                             {QStringLiteral("M"), QStringLiteral("MENOS ")}};
            const auto p = prefixos.find(i.tipoComposto);
            if (p != prefixos.end())
                l.PRO_DESCRICAO = p->second + l.PRO_DESCRICAO;
        }
        if (i.combinado > 0 && m_fracionada)
            l.PRO_DESCRICAO += QStringLiteral("  1/") + QString::number(i.qtdCombinacao);
        // Cut last, so the limit covers prefix and fraction, and plain lines are compared below by
        // the text already cut.
        l.PRO_DESCRICAO = l.PRO_DESCRICAO.left(52);
        if (!l.VO_COMB_COMP) {
            l.VLR_TOTAL = l.VIT_VLRUNIT;
            // Plain items of one product, description, unit and price share one line.
            auto igual = std::find_if(simples.begin(), simples.end(), [&](const Linha &s) {
                // Prices are compared after rounding to cents. Two items of one product at 5.00
                // with quantities 1 and 2 become one line of 3; at 5.00 and 4.50 they stay apart.
                return s.PRO_CODIGO == l.PRO_CODIGO && s.PRO_DESCRICAO == l.PRO_DESCRICAO && s.PRO_UNIDADE == l.PRO_UNIDADE
                       && s.VIT_VLRUNIT == l.VIT_VLRUNIT;
            });
            if (igual != simples.end())
                igual->VIT_QTDE += l.VIT_QTDE;
            else
                simples.push_back(l);
            continue;
        }
        // Only grouped lines get their item number; moverItens looks up the items of a line
        // without one by product.
        l.VIT_NUMLANCTO = i.numero;
        l.VIT_NUMLANCTOF = i.fiscal;
        // The order of the cases matters, as an item can match several. A guided principal at
        // 10.00 with dependents at 3.00 and 2.00 is worth 15.00 and the dependents nothing by
        // themselves; the sum of a compound already includes its main item.
        if (l.VIT_PRINCIPAL_VO)
            l.VLR_TOTAL = i.unitario + somaUnitarios([&](const ItemFp &o) { return o.principal == i.numero; });
        else if (i.principal > 0)
            l.VLR_TOTAL = Currency();
        else if (i.compostoPrincipal)
            l.VLR_TOTAL = somaUnitarios([&](const ItemFp &o) { return o.composto == i.composto; });
        else if (l.VIT_COMBINADOPRINCIPAL)
            l.VLR_TOTAL = m_fracionada ? i.unitario : somaUnitarios([&](const ItemFp &o) { return o.combinado == i.combinado; });
        l.VLR_TOTAL = r2(l.VLR_TOTAL);
        grupos.push_back(l);
    }
    m_linhas = simples;
    m_linhas.insert(m_linhas.end(), grupos.begin(), grupos.end());
    return true;
}

// Only the line that leads a group takes input, and Calcular hands its number to the members, so a
// group is not paid in uneven parts. An index outside the list throws, because of at().
bool FechamentoParcialMesa::Editavel(int linha) const
{
    const Linha &l = m_linhas.at(size_t(linha));
    if (!l.VO_COMB_COMP)
        return true;
    // Tested before the other ties, so the lead of a compound or combination inside a guided sale
    // is closed to input as well.
    if (l.VIT_NUMLANCTOPRINCIPAL > 0)
        return false;
    if (l.VIT_COMBINADO > 0 && !l.VIT_COMBINADOPRINCIPAL)
        return false;
    if (l.VIT_COMPOSTO > 0 && !l.VIT_COMPOSTOPRINCIPAL)
        return false;
    return true;
}

// Adds the subtotals as stored, so Calcular must have run for the lines that changed.
Currency FechamentoParcialMesa::Total() const
{
    Currency t;
    for (const Linha &l : m_linhas)
        t += l.SUBTOTAL;
    return t;
}

// Turns the number typed into a quantity. By quantity it is the number itself; by people it
// divides the line, so 1 means the whole line and 4 a quarter of it.
Currency FechamentoParcialMesa::quantidadePara(const Linha &l, int numero) const
{
    if (numero <= 0)
        return Currency();
    if (l.TIPOBAIX == PorQuantidade)
        return Currency(numero);
    Currency q = r4(l.VIT_QTDE / qint64(numero));
    // One item at 10.00 shared by 3 gives 0.3333, worth 3.33 once rounded, and so becomes 0.3330.
    // A price of zero is left out because it is the divisor.
    if (numero > 1 && l.VIT_VLRUNIT != Currency()) {
        // The quantity follows the value rounded to cents, so the two agree.
        const Currency valor = r2(l.VIT_VLRUNIT * q);
        q = r4(valor / l.VIT_VLRUNIT);
    }
    return q;
}

// Has to run after a change of QTDEEDIT, because Total and moverItens read only the quantity and
// subtotal stored here.
void FechamentoParcialMesa::Calcular(int linha)
{
    auto calcularUma = [&](Linha &l) {
        l.QTDEBAIX = quantidadePara(l, l.QTDEEDIT);
        l.SUBTOTAL = r2(l.VIT_VLRUNIT * l.QTDEBAIX);
    };
    Linha &p = m_linhas.at(size_t(linha));
    calcularUma(p);
    if (!p.VO_COMB_COMP || !Editavel(linha))
        return;
    Currency outros;
    // Members stand directly below their lead, so the walk ends at the next lead or at the first
    // line that shares none of the lead's ties.
    for (size_t j = size_t(linha) + 1; j < m_linhas.size(); ++j) {
        Linha &o = m_linhas[j];
        if (o.VO_COMB_COMP_PRINC)
            break;
        // Zero means no tie, so the lead's numbers are tested first; otherwise lines without a tie
        // would match each other.
        const bool doGrupo = (p.VIT_NUMLANCTO > 0 && o.VIT_NUMLANCTOPRINCIPAL == p.VIT_NUMLANCTO)
                             || (p.VIT_COMPOSTO > 0 && o.VIT_COMPOSTO == p.VIT_COMPOSTO)
                             || (p.VIT_COMBINADO > 0 && o.VIT_COMBINADO == p.VIT_COMBINADO);
        if (!doGrupo)
            break;
        // With the lead's number copied, moverItens takes the members too; it skips lines whose
        // number is zero.
        o.TIPOBAIX = p.TIPOBAIX;
        o.QTDEEDIT = p.QTDEEDIT;
        calcularUma(o);
        outros += o.SUBTOTAL;
    }
    // Shared among people, the group's lines add up to its value; the principal takes the
    // difference. A principal priced 0 keeps its own line as computed.
    if (p.TIPOBAIX == PorPessoas && p.QTDEEDIT > 1 && p.VIT_VLRUNIT != Currency()) {
        // A lead at 10.00 with two parts at 2.00 is worth 14.00. For 3 people the lead takes
        // 0.3330, or 3.33, and the parts 0.67 each, 4.67 together, while the target is 14.00 *
        // 0.3330 = 4.66. The lead drops to 3.32 and its quantity to 0.3320.
        const Currency alvo = r2(p.VLR_TOTAL * p.QTDEBAIX);
        if (outros + p.SUBTOTAL != alvo) {
            p.SUBTOTAL = alvo - outros;
            p.QTDEBAIX = r4(p.SUBTOTAL / p.VIT_VLRUNIT);
        }
    }
}

// False leaves the line as it was. By people a higher number means a smaller share, so there the
// cent check alone sets the upper limit.
bool FechamentoParcialMesa::Mais(int linha)
{
    Linha &l = m_linhas.at(size_t(linha));
    // With a quantity of 2.5 the number stops at 2, and without a message.
    if (l.TIPOBAIX == PorQuantidade && Currency(l.QTDEEDIT + 1) > l.VIT_QTDE)
        return false;
    // Raw 100 is one cent. The next number is tried before it is stored: an item at 0.02 shared by
    // 5 would come to 0.00 and is refused.
    if (r2(l.VIT_VLRUNIT * quantidadePara(l, l.QTDEEDIT + 1)) < Currency::fromRaw(100)) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Valor inferior a 0,01."));
        return false;
    }
    ++l.QTDEEDIT;
    Calcular(linha);
    return true;
}

// Going down needs no cent check: by people the share grows, and reaching zero clears the line.
bool FechamentoParcialMesa::Menos(int linha)
{
    Linha &l = m_linhas.at(size_t(linha));
    if (l.QTDEEDIT <= 0)
        return false;
    --l.QTDEEDIT;
    Calcular(linha);
    return true;
}

// Too large a quantity is lowered to the whole units available, 10 on a line of 2.5 becoming 2,
// while a negative number is refused.
bool FechamentoParcialMesa::DefinirNumero(int linha, int numero)
{
    Linha &l = m_linhas.at(size_t(linha));
    if (numero < 0)
        return false;
    if (l.TIPOBAIX == PorQuantidade && Currency(numero) > l.VIT_QTDE)
        numero = int(l.VIT_QTDE.truncated());
    const Currency q = quantidadePara(l, numero);
    // A quantity of zero is let through so that typing 0 clears the line.
    if (q != Currency() && r2(l.VIT_VLRUNIT * q) < Currency::fromRaw(100)) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Valor inferior a 0,01."));
        return false;
    }
    l.QTDEEDIT = numero;
    Calcular(linha);
    return true;
}

// The number is reset because it means units under one type and people under the other: a 2 left
// over would turn from two units into half the line.
void FechamentoParcialMesa::DefinirTipo(int linha, Tipo tipo)
{
    Linha &l = m_linhas.at(size_t(linha));
    l.QTDEEDIT = 0;
    Calcular(linha);
    l.TIPOBAIX = tipo;
}

// Overwrites the numbers typed before on the editable lines; Calcular carries the new one on to
// the group members, so those are skipped. Zero people clears the selection.
void FechamentoParcialMesa::DivisaoProporcional(int pessoas)
{
    for (size_t i = 0; i < m_linhas.size(); ++i)
        if (Editavel(int(i))) {
            m_linhas[i].TIPOBAIX = PorPessoas;
            m_linhas[i].QTDEEDIT = pessoas;
            Calcular(int(i));
        }
}

// Decides whether Confirmar pays the table's own sale or splits off a new one. Testing the leads
// is enough, since members copy their number.
bool FechamentoParcialMesa::inteira() const
{
    for (size_t i = 0; i < m_linhas.size(); ++i) {
        if (!Editavel(int(i)))
            continue;
        const Linha &l = m_linhas[i];
        // Compared in whole units, the most that Mais and DefinirNumero accept.
        if (l.TIPOBAIX == PorQuantidade && Currency(l.QTDEEDIT) != Currency(l.VIT_QTDE.truncated()))
            return false;
        // By people only 1 takes the full line; 2 or more leaves a rest and 0 takes nothing.
        if (l.TIPOBAIX == PorPessoas && l.QTDEEDIT != 1)
            return false;
    }
    return true;
}

// Points the shared MDVenda and TmdMesa at the given sale. Confirmar uses it to switch between the
// table and the new sale, and to read the table again after a rollback.
void FechamentoParcialMesa::recarregar(const QString &modo, int venda, const QDate &data)
{
    TmdMesa &mesa = TmdMesa::criar();
    // Saved before the reload, which can leave the table number at zero; it is put back only in
    // that case.
    const int numeroMesa = mesa.iMES_CODIGO;
    MDVenda->FecharVenda();
    mesa.InicializarVenda(modo);
    if (!mesa.AbrirVendaMesa(MDIdentity->iLojaPadrao, data, venda))
        return; // the reading told the operator
    if (mesa.iMES_CODIGO == 0)
        mesa.iMES_CODIGO = numeroMesa;
    MDVenda->RecalcularTotalVenda(mesa.vTotBruto);
}

// Copies the table's header rows, so fields not listed here carry over to the part being paid. On
// false, rows already inserted are left to the caller's rollback.
bool FechamentoParcialMesa::novaVenda(int &venda, const QDate &data)
{
    venda = MDCounters->GerarControleData(MDIdentity->iLojaPadrao, data, QStringLiteral("VEN_CONTROLE"), 0, false);
    if (venda <= 0)
        return false;
    const int controle = TmdMesa::criar().ObterProximoControle(m_data, true);
    if (controle <= 0)
        return false;
    // Stored before the conference's check on a fiscal printer, the new sale is born open and
    // the conference puts it awaiting payment; otherwise it is stored with its payment, finished.
    const QString situacao = fiscalMesa() ? QStringLiteral("A") : QStringLiteral("F");
    const std::vector<std::pair<QString, SqlValue>> chave{
        {QStringLiteral("LOJ_CODIGO"), MDIdentity->iLojaPadrao}, {QStringLiteral("CAI_DATA"), data}, {QStringLiteral("VEN_CONTROLE"), venda}};
    auto novos = chave;
    novos.push_back({QStringLiteral("VEN_SITUACAO"), situacao});
    if (!copiarLinha(QStringLiteral("VENDA"), novos, kChaveVenda, chaveFp(m_data, m_venda)))
        return false;
    // Starting again from the bare key keeps the status set for VENDA out of the VENDAMESA insert.
    novos = chave;
    novos.push_back({QStringLiteral("VME_CONTROLE"), controle});
    novos.push_back({QStringLiteral("VME_NAOEXIBIRMAPAMESA"), QStringLiteral("N")});
    novos.push_back({QStringLiteral("VME_FECHPARC"), QStringLiteral("S")});
    novos.push_back({QStringLiteral("VME_HRCONFERE"), SqlValue()}); // conferred by the partial closing itself
    novos.push_back({QStringLiteral("VME_COOCONFERENCIA"), SqlValue()});
    return copiarLinha(QStringLiteral("VENDAMESA"), novos, kChaveVenda, chaveFp(m_data, m_venda));
}

// An item taken in full is copied and then deleted; one taken in part is copied and then reduced.
// Nothing is undone here on failure: Confirmar rolls the transaction back.
bool FechamentoParcialMesa::moverItens(int novaVendaCtrl, const QDate &novaData)
{
    int numero = 0, fiscal = 0;
    // Filled as the items move, so a dependent finds the new number only if its principal went
    // first, which item order gives when the principal has the lower number.
    std::map<int, int> novoPrincipal; // guided-sale principal: old number -> new number
    const SqlParams origem = chaveFp(m_data, m_venda);
    // qtde is what goes to the new sale, inteiro tells that the item leaves the table altogether,
    // and simples marks a line without an item number.
    auto moverUm = [&](int item, Currency qtde, bool inteiro, bool simples) {
        DataSetPtr ds;
        SqlParams p = origem;
        p.push_back({"NUM", item});
        const QString doItem = kChaveVenda + QStringLiteral(" AND VIT_NUMLANCTO = :NUM");
        if (MDDatabase->Consultar(QStringLiteral("SELECT VIT_NUMLANCTOF, VIT_NUMLANCTOPRINCIPAL, VIT_VLRUNIT FROM VENDAITEM WHERE ") + doItem,
                                  ds, kPrincipalFp, p)
                != TMDDatabase::rsOk
            || ds->IsEmpty())
            return false;
        const int fiscalOrigem = int(ds->FieldByName(QStringLiteral("VIT_NUMLANCTOF")).asInteger());
        const int principal = int(ds->FieldByName(QStringLiteral("VIT_NUMLANCTOPRINCIPAL")).asInteger());
        const Currency unitario = ds->FieldByName(QStringLiteral("VIT_VLRUNIT")).asCurrency();
        const int novo = ++numero;
        // The new sale counts from 1 in two separate sequences. A fiscal number is given only
        // where the item had one or belongs to a plain line; otherwise it stays 0.
        const int novoFiscal = (fiscalOrigem > 0 || simples) ? ++fiscal : 0;
        novoPrincipal[item] = novo;
        std::vector<std::pair<QString, SqlValue>> novos{{QStringLiteral("LOJ_CODIGO"), MDIdentity->iLojaPadrao},
                                                        {QStringLiteral("CAI_DATA"), novaData},
                                                        {QStringLiteral("VEN_CONTROLE"), novaVendaCtrl},
                                                        {QStringLiteral("VIT_NUMLANCTO"), novo},
                                                        {QStringLiteral("VIT_NUMLANCTOF"), novoFiscal},
                                                        {QStringLiteral("VIT_QTDE"), qtde},
                                                        {QStringLiteral("VIT_SUBTOTAL"), r2(unitario * qtde)}};
        if (principal > 0 && novoPrincipal.count(principal))
            novos.push_back({QStringLiteral("VIT_NUMLANCTOPRINCIPAL"), novoPrincipal[principal]});
        if (!copiarLinha(QStringLiteral("VENDAITEM"), novos, doItem, p))
            return false;
        const std::vector<std::pair<QString, SqlValue>> chaveNova{{QStringLiteral("LOJ_CODIGO"), MDIdentity->iLojaPadrao},
                                                                  {QStringLiteral("CAI_DATA"), novaData},
                                                                  {QStringLiteral("VEN_CONTROLE"), novaVendaCtrl},
                                                                  {QStringLiteral("VIT_NUMLANCTO"), novo}};
        // Copied for a split item too, as it then exists in both sales.
        if (!copiarLinha(QStringLiteral("VENDAITEMOBS"), chaveNova, doItem, p))
            return false;
        if (!inteiro) {
            SqlParams pq = p;
            pq.push_back({"Q", qtde});
            // Both expressions count on VIT_QTDE as it was before the update, so each subtracts
            // the part taken. Of 3 at 5.00 with 1 taken, 2 worth 10.00 stay.
            return MDDatabase->ExecutarSQL(QStringLiteral("UPDATE VENDAITEM SET VIT_QTDE = VIT_QTDE - :Q, "
                                                          "VIT_SUBTOTAL = (VIT_QTDE - :Q) * VIT_VLRUNIT WHERE ")
                                               + doItem,
                                           0, kPrincipalFp, pq)
                   == TMDDatabase::rsOk;
        }
        // The rows keyed by the item are copied first, then deleted ahead of the item itself; the
        // chain stops at the first failure.
        return copiarLinha(QStringLiteral("VENDAITEMTRANSFMESA"), chaveNova, doItem, p)
               && MDDatabase->ExecutarSQL(QStringLiteral("DELETE FROM VENDAITEMTRANSFMESA WHERE ") + doItem, 0, kPrincipalFp, p)
                      == TMDDatabase::rsOk
               && MDDatabase->ExecutarSQL(QStringLiteral("DELETE FROM VENDAITEMOBS WHERE ") + doItem, 0, kPrincipalFp, p)
                      == TMDDatabase::rsOk
               && MDDatabase->ExecutarSQL(QStringLiteral("DELETE FROM VENDAITEM WHERE ") + doItem, 0, kPrincipalFp, p)
                      == TMDDatabase::rsOk;
    };

    for (const Linha &l : m_linhas) {
        if (l.QTDEEDIT <= 0)
            continue;
        struct Candidato
        {
            int numero;
            Currency qtde;
            bool composto;
        };
        std::vector<Candidato> candidatos;
        DataSetPtr ds;
        if (l.VIT_NUMLANCTO > 0) {
            SqlParams p = origem;
            p.push_back({"NUM", l.VIT_NUMLANCTO});
            if (MDDatabase->Consultar(QStringLiteral("SELECT VIT_NUMLANCTO, VIT_QTDE, VIT_COMPOSTO FROM VENDAITEM WHERE ") + kChaveVenda
                                          + QStringLiteral(" AND VIT_NUMLANCTO = :NUM"),
                                      ds, kPrincipalFp, p)
                != TMDDatabase::rsOk)
                return false;
        } else {
            // Plain items of the line's product, in item order (taken by product alone).
            SqlParams p = origem;
            // These conditions repeat in SQL what lerLinhas treats as a plain item. A change to
            // one must be made in the other, or grouped items could be taken for a plain line.
            p.push_back({"PRO", l.PRO_CODIGO});
            if (MDDatabase->Consultar(QStringLiteral("SELECT VI.VIT_NUMLANCTO, VI.VIT_QTDE, VI.VIT_COMPOSTO FROM VENDAITEM VI WHERE "
                                                     "VI.LOJ_CODIGO = :LOJ AND VI.CAI_DATA = :DATA AND VI.VEN_CONTROLE = :VEN "
                                                     "AND VI.PRO_CODIGO = :PRO AND COALESCE(VI.VIT_CANCELADO, 'N') = 'N' "
                                                     "AND COALESCE(VI.VIT_COMPOSTO, 0) = 0 AND COALESCE(VI.VIT_COMBINADO, 0) = 0 "
                                                     "AND COALESCE(VI.VIT_NUMLANCTOPRINCIPAL, 0) <= 0 AND NOT EXISTS (SELECT 1 "
                                                     "FROM VENDAITEM O WHERE O.LOJ_CODIGO = VI.LOJ_CODIGO AND O.CAI_DATA = VI.CAI_DATA "
                                                     "AND O.VEN_CONTROLE = VI.VEN_CONTROLE AND O.VIT_NUMLANCTOPRINCIPAL = VI.VIT_NUMLANCTO) "
                                                     "ORDER BY VI.VIT_NUMLANCTO"),
                                      ds, kPrincipalFp, p)
                != TMDDatabase::rsOk)
                return false;
        }
        // Read in full before the first move, because moverUm changes the very rows this query
        // selects.
        for (ds->First(); !ds->Eof(); ds->Next())
            candidatos.push_back({int(ds->FieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger()),
                                  ds->FieldByName(QStringLiteral("VIT_QTDE")).asCurrency(),
                                  ds->FieldByName(QStringLiteral("VIT_COMPOSTO")).asInteger() > 0});
        const Currency alvo = l.QTDEBAIX;
        // A line taken in full moves its items whole, whatever small difference rounding left
        // between QTDEBAIX and their quantities.
        const bool linhaInteira = (l.TIPOBAIX == PorPessoas && l.QTDEEDIT == 1)
                                  || (l.TIPOBAIX == PorQuantidade && Currency(l.QTDEEDIT) == l.VIT_QTDE);
        Currency movido;
        for (const Candidato &c : candidatos) {
            // A line worth less than a cent is not moved, except for the items of a compound,
            // which go along even without a price.
            if ((movido > alvo || r2(l.VIT_VLRUNIT * alvo) < Currency::fromRaw(100)) && !c.composto)
                continue;
            const Currency resto = alvo - movido;
            // The last item is split when it holds more than is still wanted. For a target of 2
            // over items of 1 and 2, the first moves whole, then 1 of the second moves and 1 stays
            // on the table.
            if (resto < c.qtde && !linhaInteira) {
                if (resto > Currency() && !moverUm(c.numero, resto, false, l.VIT_NUMLANCTO == 0))
                    return false;
                break;
            }
            if (!moverUm(c.numero, c.qtde, true, l.VIT_NUMLANCTO == 0))
                return false;
            if (resto == c.qtde)
                break;
            movido += c.qtde;
        }
    }
    return true;
}

// Closes the gaps left by the moved items, so 1, 3 and 4 become 1, 2 and 3, and brings the table's
// gross value in line with what remains. It has to run after moverItens, in the same transaction.
bool FechamentoParcialMesa::renumerarMesa()
{
    DataSetPtr ds;
    const SqlParams origem = chaveFp(m_data, m_venda);
    // Cancelled items are read too, unlike in lerLinhas: they still hold numbers that a renumbered
    // item could run into.
    if (MDDatabase->Consultar(QStringLiteral("SELECT VIT_NUMLANCTO, VIT_NUMLANCTOF, VIT_NUMLANCTOPRINCIPAL FROM VENDAITEM WHERE ") + kChaveVenda
                                  + QStringLiteral(" ORDER BY VIT_NUMLANCTO"),
                              ds, kPrincipalFp, origem)
        != TMDDatabase::rsOk)
        return false;
    struct Numeros
    {
        int antigo, fiscal, principal;
    };
    std::vector<Numeros> itens;
    for (ds->First(); !ds->Eof(); ds->Next())
        itens.push_back({int(ds->FieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger()),
                         int(ds->FieldByName(QStringLiteral("VIT_NUMLANCTOF")).asInteger()),
                         int(ds->FieldByName(QStringLiteral("VIT_NUMLANCTOPRINCIPAL")).asInteger())});
    // The map is complete before the first update, so a principal's new number is known wherever
    // its dependents stand.
    std::map<int, int> novos;
    int numero = 0, fiscal = 0;
    for (const Numeros &n : itens)
        novos[n.antigo] = ++numero;
    // In item order every new number is at most the old one, so no key is taken twice. The
    // observations, transfer rows and cancellation records keyed by the item follow it.
    for (const Numeros &n : itens) {
        SqlParams p = origem;
        p.push_back({"ANT", n.antigo});
        p.push_back({"NOVO", novos[n.antigo]});
        const QString onde = kChaveVenda + QStringLiteral(" AND VIT_NUMLANCTO = :ANT");
        SqlParams pi = p;
        // Fiscal numbers run in their own sequence over the items that have one; the others keep
        // their value.
        pi.push_back({"NUMF", n.fiscal > 0 ? SqlValue(++fiscal) : SqlValue(n.fiscal)});
        pi.push_back({"PRINC", n.principal > 0 && novos.count(n.principal) ? SqlValue(novos[n.principal]) : SqlValue(n.principal)});
        if (MDDatabase->ExecutarSQL(QStringLiteral("UPDATE VENDAITEM SET VIT_NUMLANCTO = :NOVO, VIT_NUMLANCTOF = :NUMF, "
                                                   "VIT_NUMLANCTOPRINCIPAL = :PRINC WHERE ")
                                        + onde,
                                    0, kPrincipalFp, pi)
            != TMDDatabase::rsOk)
            return false;
        // The item row is updated even when its number stays, since its fiscal or principal number
        // may change; the tables below follow the item number alone.
        if (novos[n.antigo] == n.antigo)
            continue;
        for (const char *tabela : {"VENDAITEMOBS", "VENDAITEMTRANSFMESA", "CANCVENDAITEM"})
            if (MDDatabase->ExecutarSQL(QStringLiteral("UPDATE %1 SET VIT_NUMLANCTO = :NOVO WHERE ").arg(QLatin1String(tabela)) + onde, 0,
                                        kPrincipalFp, p)
                != TMDDatabase::rsOk)
                return false;
    }
    return MDDatabase->ExecutarSQL(QStringLiteral("UPDATE VENDA SET VEN_VLRBRUTO = (SELECT COALESCE(SUM(VI.VIT_SUBTOTAL), 0) FROM VENDAITEM VI "
                                                  "WHERE VI.LOJ_CODIGO = VENDA.LOJ_CODIGO AND VI.CAI_DATA = VENDA.CAI_DATA "
                                                  "AND VI.VEN_CONTROLE = VENDA.VEN_CONTROLE AND COALESCE(VI.VIT_CANCELADO, 'N') = 'N') "
                                                  "WHERE ")
                                       + kChaveVenda,
                                   0, kPrincipalFp, origem)
           == TMDDatabase::rsOk;
}

// Recusado is returned before this method writes anything, Cancelado when a later step failed or
// the payment was not made; Parcial and Total tell what was paid.
FechamentoParcialMesa::Resultado FechamentoParcialMesa::Confirmar()
{
    bool algum = false;
    for (const Linha &l : m_linhas)
        algum = algum || l.QTDEEDIT > 0;
    if (!algum) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não há itens para realizar o fechamento."));
        return Resultado::Recusado;
    }
    // Numbers may be typed and the total still be zero, when the chosen lines have no price.
    if (Total() == Currency()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Valor total da transferência deve ser maior que zero."));
        return Resultado::Recusado;
    }
    // Decided from the numbers in m_linhas, which recarregar leaves alone.
    const bool total = inteira();
    recarregar(QString(), m_venda, m_data);
    if (!Untfuncoes::Confirmar(total ? QStringLiteral("Confirma fechamento?") : QStringLiteral("Confirma fechamento parcial da mesa?"),
                               false, 2))
        return Resultado::Recusado;

    TmdMesa &mesa = TmdMesa::criar();
    const bool fiscal = fiscalMesa();
    // The holds are released and the table's production sent before anything moves.
    MDVenda->VO.Limpar();
    ClientDataSet &itens = MDVenda->cdsVendaItem;
    bool roteado = false;
    for (itens.First(); !itens.Eof(); itens.Next())
        roteado = roteado || itens.FieldByName(QStringLiteral("VIT_TRP")).asInteger() > 0;
    (void)ProdutosEspera::LiberarTodos();
    if (MDVenda->AplicarVenda() != 0) {
        Untfuncoes::Mensagem(kAtencao, MensagensMesa::kErroConfirmacao);
        MDVenda->CancelarAlteracoesVenda();
        MDDatabase->CancelarTransacao(kPrincipalFp);
        return Resultado::Cancelado;
    }
    // This commit separates the saved table from the split: a later rollback undoes only what
    // follows, not the released holds.
    MDDatabase->ConfirmarTransacaoPermanecerAberta(kPrincipalFp);
    (void)chamarOuAvisar(TmdMesa::Ganchos::instancia().ProducaoConferencia,
                         {roteado, QStringLiteral("O envio dos itens à produção")}, true); // told when missing

    int vendaNova = 0;
    // The new sale goes to the current cash date, which may differ from m_data, so both dates are
    // carried on.
    const QDate dataNova = MDIdentity->dCAI_DATA;
    // The rollback comes before the message, so no half-done split stays open while the operator
    // reads it. Callers then reload the table, as MDVenda may hold the new sale by then.
    auto falha = [&](const QString &erro) {
        MDDatabase->CancelarTransacao(kPrincipalFp);
        MDLogs->GravarLogPDVTXT(QStringLiteral("MESA"), QStringLiteral("Problema na transferencia. Erro: ") + erro);
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Problema na transferencia. Erro: ") + erro);
    };
    if (!total) {
        // The charges of a bill already printed for the whole table, before anything leaves it.
        const SqlParams origem = chaveFp(m_data, m_venda);
        // Read before moverItens, while the items still make up the whole bill. The VME_HRCONFERE
        // condition gives zero for a table not billed yet, and the update of the charge is then
        // skipped.
        Currency servico, brutoConferido;
        if (!lerValor(QStringLiteral("SELECT VME_VLRTXSERV FROM VENDAMESA WHERE ") + kChaveVenda
                          + QStringLiteral(" AND VME_HRCONFERE IS NOT NULL"),
                      origem, servico)
            || !lerValor(kBrutoMesa, origem, brutoConferido)) {
            falha(QStringLiteral("os valores da mesa não foram lidos."));
            recarregar(m_modo, m_venda, m_data);
            (void)lerLinhas();
            return Resultado::Cancelado;
        }
        if (!novaVenda(vendaNova, dataNova) || !moverItens(vendaNova, dataNova)) {
            falha(QStringLiteral("os itens não foram transferidos para a nova venda."));
            recarregar(m_modo, m_venda, m_data);
            (void)lerLinhas();
            return Resultado::Cancelado;
        }
        // From here MDVenda holds the part to be paid, while renumerarMesa and the service update
        // still reach the table through m_data and m_venda.
        recarregar(m_modo, vendaNova, dataNova);
        if (!renumerarMesa()) {
            falha(QStringLiteral("os itens da mesa não foram renumerados."));
            recarregar(m_modo, m_venda, m_data);
            (void)lerLinhas();
            return Resultado::Cancelado;
        }
        Currency brutoRestante;
        // ServicoRestante can use brutoRestante because the right side of || runs only after
        // lerValor on its left has succeeded.
        if (servico > Currency()
            && (!lerValor(kBrutoMesa, origem, brutoRestante)
                || MDDatabase->ExecutarSQL(QStringLiteral("UPDATE VENDAMESA SET VME_VLRTXSERV = :SERV WHERE ") + kChaveVenda, 0,
                                           kPrincipalFp, [&] {
                                               SqlParams p = origem;
                                               p.push_back({"SERV", ServicoRestante(servico, brutoConferido, brutoRestante)});
                                               return p;
                                           }())
                       != TMDDatabase::rsOk)) {
            falha(QStringLiteral("a taxa de serviço da mesa não foi recalculada."));
            recarregar(m_modo, m_venda, m_data);
            (void)lerLinhas();
            return Resultado::Cancelado;
        }
    } else {
        // There is nothing to split: the table's own sale is loaded under m_modo and goes to the
        // conference as it is.
        recarregar(m_modo, m_venda, m_data);
    }
    PontoQueda::Marcar("mesa.fechparc.movida");

    // The conference of what is paid now, without the split per person. On a fiscal printer it
    // is stored with the split before its check (and the check journalled), as every conference.
    bool sair = false;
    const bool conferida = mesa.FechatoParcial(m_modo, sair, false, fiscal, fiscal);
    bool pago = false;
    if (conferida) {
        // The conference has stored the sale by now, so it is read again before the payment.
        if (fiscal)
            recarregar(m_modo, total ? m_venda : vendaNova, total ? m_data : dataNova);
        PontoQueda::Marcar("mesa.fechparc.pagamento");
        const ClientDataSet &vm = MDVenda->cdsVendaMesa;
        Currency servico = vm.FieldByName(QStringLiteral("VME_VLRTXSERV")).asCurrency();
        Currency acrescimo = vm.FieldByName(QStringLiteral("VME_TOTCOUVERT")).asCurrency()
                             + vm.FieldByName(QStringLiteral("VME_TOTESTACIONA")).asCurrency();
        // Unless the setting is P, the service charge is paid as part of the surcharge. A charge
        // of 10.00 with 8.00 in the two other totals goes on as 18.00 and 0, or with P as 8.00 and
        // 10.00.
        if (MDSettings->LerConfiguracao(QStringLiteral("CFG_MESTIPOTXSERVICO")).trimmed().toUpper() != QLatin1String("P")) {
            acrescimo += servico;
            servico = Currency();
        }
        pago = mesa.FinalizarVenda(mesa.vTotBruto, acrescimo, servico, m_modo, true, false);
    }
    if (!pago) {
        // Without a fiscal printer the split is still uncommitted, and this rollback alone returns
        // the items to the table. A stored split needs DesfazerFechamentoParcial, and a total
        // closing has no second sale to join.
        MDVenda->CancelarAlteracoesVenda();
        MDVenda->FecharVenda();
        MDDatabase->CancelarTransacao(kPrincipalFp);
        // A split already stored with its conference goes back to the table.
        if (fiscal && !total && !DesfazerFechamentoParcial(dataNova, vendaNova, m_data, m_venda))
            MDLogs->GravarLogPDVTXT(QStringLiteral("MESA"), QStringLiteral("fechamento parcial da mesa %1 não desfeito; a venda %2 "
                                                                            "fica para a recuperação")
                                                                 .arg(m_mesa)
                                                                 .arg(vendaNova));
    }
    // Reached after a payment too, so it counts on FinalizarVenda having stored it; only what is
    // still open is dropped.
    MDDatabase->CancelarTransacao(kPrincipalFp);
    // A total closing left unpaid does not empty the table and goes through the reload like a
    // partial one.
    m_baixaTotal = total && pago;
    if (!m_baixaTotal) {
        // Storing the paid part (or a conference on the fiscal printer) released the table's
        // lock: it is taken again for the rest, which the screen keeps working on.
        if (!MDDatabase->TrabalhoAberto(TMDDatabase::ibtTravamento)) {
            // The lock lasts as long as this transaction stays open, so a failed attempt ends it
            // at once; left open, it would pass for a held lock in the test above.
            MDDatabase->IniciarTransacao(TMDDatabase::ibtTravamento);
            if (!MDDatabase->TravaRegistro(QStringLiteral("CADMESA"), QStringLiteral("MES_CODIGO = MES_CODIGO"),
                                           QStringLiteral("LOJ_CODIGO = :LOJ AND MES_CODIGO = :MESA"), true,
                                           TMDDatabase::ibtTravamento, {{"LOJ", MDIdentity->iLojaPadrao}, {"MESA", m_mesa}}))
                MDDatabase->CancelarTransacao(TMDDatabase::ibtTravamento); // "Registro bloqueado." told
        }
        // The rest is shown from the database, with its new item numbers and quantities and
        // nothing typed.
        recarregar(m_modo, m_venda, m_data);
        (void)lerLinhas();
    } else {
        m_linhas.clear();
    }
    if (!pago)
        return Resultado::Cancelado;
    return total ? Resultado::Total : Resultado::Parcial;
}

// Uses a transaction scope of its own, because the split it undoes was already stored and a
// rollback no longer reaches it. On false the part remains a sale of its own, which Confirmar
// logs.
bool DesfazerFechamentoParcial(const QDate &dataParte, int vendaParte, const QDate &dataMesa, int vendaMesa)
{
    TransacaoEscopo tr(ModuloAtual(), kPrincipalFp);
    if (!JuntarVendaMesa(dataParte, vendaParte, dataMesa, vendaMesa, 0))
        return false;
    // The items that came back raise the table's value, so its gross is summed again, without the
    // cancelled ones.
    if (MDDatabase->ExecutarSQL(QStringLiteral("UPDATE VENDA SET VEN_VLRBRUTO = (SELECT COALESCE(SUM(VI.VIT_SUBTOTAL), 0) FROM VENDAITEM VI "
                                               "WHERE VI.LOJ_CODIGO = VENDA.LOJ_CODIGO AND VI.CAI_DATA = VENDA.CAI_DATA "
                                               "AND VI.VEN_CONTROLE = VENDA.VEN_CONTROLE AND COALESCE(VI.VIT_CANCELADO, 'N') = 'N') "
                                               "WHERE ")
                                    + kChaveVenda,
                                0, kPrincipalFp, chaveFp(dataMesa, vendaMesa))
        != TMDDatabase::rsOk)
        return false;
    // Joining and new gross value stand or fall together: the returns above leave the scope
    // unconfirmed.
    tr.confirmar();
    return true;
}
