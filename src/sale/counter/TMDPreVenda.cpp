/*
 * Keeps one pre-sale in memory as three record sets (header, items, observations) and turns calls
 * from the sale screens into edits of them. AbrirPreVenda loads the sets by store and number;
 * InserirPreVenda uses it to probe for a free number, then appends the header, after which items
 * can be added, totalled or cancelled. These edits stay pending until GravarPreVenda writes all
 * three sets in one transaction. Two hooks let the receipts read whatever pre-sale the shared
 * instance holds open at that moment. Pager states and sale-to-pre-sale item links go straight to
 * the database instead.
 */
#include "sale/counter/TMDPreVenda.h"

#include "core/Titulos.h"
#include "printing/CupomVenda.h"
#include "printing/Untfuncoes_cupom_venda.h"

#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "sale/counter/TmdBalcao.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/counters/TMDCounters.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/settings/TMDSettings.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/Untfuncoes_venda.h"

#include <QSet>

namespace {

// An unknown number gives an empty set that still has these columns, which is what InserirPreVenda
// appends its new header to. A column it fills must therefore be selected here.
const QString kSqlPreVenda = QStringLiteral(
    "SELECT LOJ_CODIGO, PRV_CONTROLE, CAI_DATA, PRV_HORA, PRV_SITUACAO, PRV_AREA, PRV_TERMINAL, OIM_CONTROLE, "
    "FUN_CODIGO, PRV_CTRLALEAT, PRV_POCKETID, PRV_VIAGEM FROM PREVENDA WHERE LOJ_CODIGO = :LOJ AND PRV_CONTROLE = :PRV");
// The LEFT JOINs keep an item in the list even when its product, level or operation is no longer
// registered. A column added from a joined table must also go into the setCamposSomenteLeitura
// list in AbrirPreVenda, because it does not belong to PREVENDAITEM.
const QString kSqlItens = QStringLiteral(
    "SELECT I.*, P.FUN_CODIGO, C.PRO_DESCRICAO, C.PRO_UNIDADE, C.PRO_IMAGEM, R.PRO_CODBARRA, N.PNI_DESCRICAO, "
    "O.COP_DESCCUPOMPRODUCAO AS COP_DESCRICAOOPERACAO "
    "FROM PREVENDAITEM I JOIN PREVENDA P ON P.LOJ_CODIGO = I.LOJ_CODIGO AND P.PRV_CONTROLE = I.PRV_CONTROLE "
    "LEFT JOIN CADCOMPOSICAOOPERACAO O ON O.LOJ_CODIGO = I.LOJ_CODIGO AND O.COP_CODIGO = I.COP_CODIGO "
    "LEFT JOIN CADPRODUTO C ON C.LOJ_CODIGO = I.LOJ_CODIGO AND C.PRO_CODIGO = I.PRO_CODIGO "
    "LEFT JOIN RCADPRODUTO R ON R.LOJ_CODIGO = I.LOJ_CODIGO AND R.PRO_CODIGO = I.PRO_CODIGO "
    "LEFT JOIN CADPRODUTONIVEL N ON N.LOJ_CODIGO = I.LOJ_CODIGO AND N.PRO_CODIGO = I.PRO_CODIGO AND N.PNI_NIVEL = I.PNI_NIVEL "
    "WHERE I.LOJ_CODIGO = :LOJ AND I.PRV_CONTROLE = :PRV");
const QString kSqlObs = QStringLiteral(
    "SELECT O.*, C.OBS_DESCRICAO AS OBS_DESCRICAOCAD FROM PREVENDAITEMOBS O LEFT JOIN CADOBSERVACAO C ON "
    "C.LOJ_CODIGO = O.LOJ_CODIGO AND C.OBS_CODIGO = O.OBS_CODIGO WHERE O.LOJ_CODIGO = :LOJ AND O.PRV_CONTROLE = :PRV");

// Stores an optional reference as NULL when it is not set: 0 and -1 become NULL, 7 stays 7.
SqlValue nuloAbaixoDe1(int v)
{
    return v < 1 ? SqlValue() : SqlValue(v);
}
} // namespace

// Created on the first call and shared from then on. Registrar and LigarModulo read this instance,
// so a pre-sale opened in a separate TMDPreVenda object would not reach the receipts.
TMDPreVenda &TMDPreVenda::instancia()
{
    static TMDPreVenda p;
    return p;
}

// The date is ignored: store and number alone identify the pre-sale. True means that the three
// sets are open, not that the pre-sale exists; a caller that needs an existing one must test
// cdsPreVenda.IsEmpty(), as InserirPreVenda does.
bool TMDPreVenda::AbrirPreVenda(const QDate &, int PRV_CONTROLE)
{
    FecharPreVenda();
    const SqlParams p{{"LOJ", MDIdentity->iLojaPadrao}, {"PRV", PRV_CONTROLE}};
    if (!cdsPreVenda.Abrir(*MDDatabase, kSqlPreVenda, TMDDatabase::ibtPrincipal, p)
        || !cdsPreVendaItem.Abrir(*MDDatabase, kSqlItens, TMDDatabase::ibtPrincipal, p)
        || !cdsPreVendaItemObs.Abrir(*MDDatabase, kSqlObs, TMDDatabase::ibtPrincipal, p)) {
        // One query may have succeeded before another failed, so all three are closed and callers
        // never see a half-open pre-sale.
        FecharPreVenda();
        return false;
    }
    cdsPreVenda.setTabela(QStringLiteral("PREVENDA"), {QStringLiteral("LOJ_CODIGO"), QStringLiteral("PRV_CONTROLE")});
    cdsPreVendaItem.setTabela(QStringLiteral("PREVENDAITEM"), {QStringLiteral("LOJ_CODIGO"), QStringLiteral("PRV_CONTROLE"),
                                                              QStringLiteral("PVI_NUMLANCTO")});
    // These columns come from the joins, so they are kept out of what is written to PREVENDAITEM.
    // InserirPreVendaItem still fills several of them in memory for display.
    cdsPreVendaItem.setCamposSomenteLeitura({QStringLiteral("FUN_CODIGO"), QStringLiteral("PRO_DESCRICAO"),
                                             QStringLiteral("PRO_UNIDADE"), QStringLiteral("PRO_IMAGEM"),
                                             QStringLiteral("PRO_CODBARRA"), QStringLiteral("PNI_DESCRICAO"),
                                             QStringLiteral("COP_DESCRICAOOPERACAO")});
    // The set is a member that is reused from one opening to the next, so the calculated fields
    // are added only when they are not there yet.
    if (!cdsPreVendaItem.hasField(QStringLiteral("SubTotal")))
        cdsPreVendaItem.adicionarCampoCalculado({QStringLiteral("SubTotal"), FieldType::Numeric, 0, 4},
                                            [](const ClientDataSet &c) {
                                                // Each line is rounded by itself and totals add the
                                                // rounded lines. Three lines of 0.333 at 10.01 give
                                                // 3.33 each and 9.99 together, while rounding the
                                                // plain sum would give 10.00.
                                                return SqlValue(Untfuncoes::Arredondar(
                                                    c.FieldByName(QStringLiteral("PVI_QTDE")).asCurrency()
                                                        * c.FieldByName(QStringLiteral("PVI_VALOR")).asCurrency(),
                                                    2));
                                            });
    if (!cdsPreVendaItem.hasField(QStringLiteral("ProdutoNivel")))
        cdsPreVendaItem.adicionarCampoCalculado({QStringLiteral("ProdutoNivel"), FieldType::String, 46, 0},
                                                [](const ClientDataSet &c) { return SqlValue(TMDPreVenda::ProdutoNivel(c)); });
    // From here on the items are seen in launch order and without the cancelled ones.
    // TotalItemPreVenda and CancelarPreVenda depend on this filter.
    cdsPreVendaItem.setIndexFieldNames(QStringLiteral("PVI_NUMLANCTO"));
    cdsPreVendaItem.setFilter(QStringLiteral("PVI_CANCELADO = 'N'"));
    cdsPreVendaItem.setFiltered(true);
    cdsPreVendaItemObs.setTabela(QStringLiteral("PREVENDAITEMOBS"),
                                 {QStringLiteral("LOJ_CODIGO"), QStringLiteral("PRV_CONTROLE"),
                                  QStringLiteral("PVI_NUMLANCTO"), QStringLiteral("OBS_CODIGO")});
    cdsPreVendaItemObs.setCamposSomenteLeitura({QStringLiteral("OBS_DESCRICAOCAD")});
    cdsPreVenda.First();
    return true;
}

void TMDPreVenda::FecharPreVenda()
{
    cdsPreVendaItemObs.Close();
    cdsPreVendaItem.Close();
    cdsPreVenda.Close();
}

// Draws from one running counter per store when gb_SISTHMLG is set, and otherwise from a counter
// tied to the cash day. A result of 0 or less means that no number was obtained, and
// InserirPreVenda hands it on to its caller.
int TMDPreVenda::novoNumero()
{
    const int loja = MDIdentity->iLojaPadrao;
    if (MDConfigFiscal->gb_SISTHMLG) {
        int n = MDCounters->GerarControle(loja, QStringLiteral("PRV_CONTROLE"), 0, false);
        // Numbers stay within nine digits: 999999999 is still used, while 1000000000 is dropped
        // and a new number is requested with other arguments.
        if (n > 999999999)
            n = MDCounters->GerarControle(loja, QStringLiteral("PRV_CONTROLE"), 1, true);
        return n;
    }
    return MDCounters->GerarControleData(loja, MDIdentity->dCAI_DATA, QStringLiteral("PRV_CONTROLE"), 0, false);
}

// Returns the number of the new pre-sale, or 0 or less on failure. The third argument is ignored,
// as OIM_CONTROLE is worked out here. The header exists only in memory until GravarPreVenda runs.
int TMDPreVenda::InserirPreVenda(int PRV_AREA, int PRV_TERMINAL, int, int FUN_CODIGO, int PRV_POCKETID)
{
    int numero = novoNumero();
    int oim = 0;
    const bool aleatorio = MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_PREVDCTRLALEAT"));
    // With this setting off, oim stays 0 and is stored as 0.
    if (MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_CTRLIMPRUNICOBALCAODELIVERY"))) {
        oim = MDCounters->GerarControleData(MDIdentity->iLojaPadrao, MDIdentity->dCAI_DATA, QStringLiteral("OIM_CONTROLE"), 0, false);
        if (aleatorio && oim > 0)
            oim = Untfuncoes::Randomico(oim);
    }
    if (numero <= 0)
        return numero;
    // Daily numbers repeat over the days: skip forward to one free in the store.
    for (int tentativas = 0; tentativas < 1000; ++tentativas) {
        if (!AbrirPreVenda(MDIdentity->dCAI_DATA, numero))
            return 0;
        // An empty header means that the number is free, and the probe has left the three sets
        // open and empty, ready for the Append below. If 12 was used on an earlier day, another
        // number is drawn and probed in the same way.
        if (cdsPreVenda.IsEmpty())
            break;
        numero = novoNumero();
        if (numero <= 0)
            return numero;
    }
    cdsPreVenda.Append();
    cdsPreVenda.setValue(QStringLiteral("LOJ_CODIGO"), MDIdentity->iLojaPadrao);
    cdsPreVenda.setValue(QStringLiteral("CAI_DATA"), MDIdentity->dCAI_DATA);
    cdsPreVenda.setValue(QStringLiteral("PRV_CONTROLE"), numero);
    cdsPreVenda.setValue(QStringLiteral("PRV_HORA"), QTime::currentTime());
    // "A" is the situation that the clean-up of earlier days searches for; a pre-sale marked "C"
    // is no longer picked up by it.
    cdsPreVenda.setValue(QStringLiteral("PRV_SITUACAO"), QStringLiteral("A"));
    cdsPreVenda.setValue(QStringLiteral("PRV_AREA"), PRV_AREA);
    cdsPreVenda.setValue(QStringLiteral("PRV_TERMINAL"), PRV_TERMINAL);
    cdsPreVenda.setValue(QStringLiteral("OIM_CONTROLE"), oim);
    cdsPreVenda.setValue(QStringLiteral("FUN_CODIGO"), FUN_CODIGO);
    // Without the random setting the field repeats the plain number, so LerCupom can read it
    // without knowing the setting.
    cdsPreVenda.setValue(QStringLiteral("PRV_CTRLALEAT"), aleatorio ? Untfuncoes::Randomico(numero) : numero);
    cdsPreVenda.setValue(QStringLiteral("PRV_POCKETID"), PRV_POCKETID);
    cdsPreVenda.Post();
    return numero;
}

// Returns the launch number really used, which may differ from the one asked for: with 1, 2 and 3
// listed, a request for 2 ends as 4. The store comes from the open header but PRV_CONTROLE comes
// from the caller, so it must be the open pre-sale's number or TotalItemPreVenda will not count
// the item.
PreVendaItemInserido TMDPreVenda::InserirPreVendaItem(const DadosPreVendaItem &d)
{
    // UsarClientDataSet, CAI_DATA, PRO_IMAGEM, PVI_VALORPO and ForcarArredondamento change nothing here.
    PreVendaItemInserido r{.PVI_NUMLANCTO = d.PVI_NUMLANCTO};
    // With no pre-sale open the result says not inserted and carries the caller's number back
    // unchanged.
    if (!cdsPreVenda.Active())
        return r;
    if (cdsPreVenda.Eof())
        cdsPreVenda.First();
    // A number already taken moves on to the next free one.
    while (cdsPreVendaItem.Locate(QStringLiteral("PVI_NUMLANCTO"), {SqlValue(r.PVI_NUMLANCTO)}))
        ++r.PVI_NUMLANCTO;
    for (int tentativa = 0; tentativa < 10; ++tentativa) {
        try {
            ClientDataSet &i = cdsPreVendaItem;
            i.Append();
            i.setValue(QStringLiteral("LOJ_CODIGO"), cdsPreVenda.FieldByName(QStringLiteral("LOJ_CODIGO")));
            i.setValue(QStringLiteral("PRV_CONTROLE"), d.PRV_CONTROLE);
            i.setValue(QStringLiteral("PVI_NUMLANCTO"), r.PVI_NUMLANCTO);
            i.setValue(QStringLiteral("PRO_CODIGO"), d.PRO_CODIGO);
            i.setValue(QStringLiteral("PRO_CODBARRA"), d.PRO_CODBARRA);
            i.setValue(QStringLiteral("PNI_NIVEL"), d.PNI_NIVEL);
            // The descriptions, unit and bar code normally come from the joins. A row added in
            // memory has not been through the query, so they are set by hand; otherwise the list
            // and the receipt would show a blank product until the pre-sale is reopened.
            i.setValue(QStringLiteral("PRO_DESCRICAO"), d.PRO_DESCRICAO);
            i.setValue(QStringLiteral("PNI_DESCRICAO"), d.PNI_DESCRICAO);
            i.setValue(QStringLiteral("PRO_UNIDADE"), d.PRO_UNIDADE);
            i.setValue(QStringLiteral("PVI_VALOR"), d.PVI_VALOR);
            i.setValue(QStringLiteral("PVI_QTDE"), d.PVI_QTDE);
            i.setValue(QStringLiteral("PVI_IMPR"), d.PVI_IMPR);
            i.setValue(QStringLiteral("PVI_OBSERVACAO"), d.PVI_OBSERVACAO.isEmpty() ? SqlValue() : SqlValue(d.PVI_OBSERVACAO));
            i.setValue(QStringLiteral("DPI_CODIGO"), d.DPI_CODIGO);
            i.setValue(QStringLiteral("PVI_COMBINADO"), d.PVI_COMBINADO);
            i.setValue(QStringLiteral("PVI_TRP"), d.PVI_TRP);
            i.setValue(QStringLiteral("PVI_COMPOSTO"), d.PVI_COMPOSTO);
            i.setValue(QStringLiteral("PVI_COMPOSTOPRINCIPAL"), d.PVI_COMPOSTOPRINCIPAL);
            i.setValue(QStringLiteral("PVI_COMPOSTOTIPO"), d.PVI_COMPOSTOTIPO);
            i.setValue(QStringLiteral("PVI_CANCELADO"), d.PVI_CANCELADO);
            i.setValue(QStringLiteral("PVI_NUMLANCTOPRINCIPAL"), nuloAbaixoDe1(d.PVI_NUMLANCTOPRINCIPAL));
            i.setValue(QStringLiteral("PRP_CODIGO"), nuloAbaixoDe1(d.PRP_CODIGO));
            i.setValue(QStringLiteral("PPI_SEQ"), nuloAbaixoDe1(d.PPI_SEQ));
            i.setValue(QStringLiteral("PVI_VOOBRIGATORIA"),
                       d.PVI_VOOBRIGATORIA.isEmpty() ? SqlValue() : SqlValue(d.PVI_VOOBRIGATORIA));
            // ImportarPreVenda compares this column with its own sale type when
            // CFG_PREVENDAFILTRARTIPOVENDAPDV is active.
            i.setValue(QStringLiteral("PVI_TIPOVENDASITE"), int(MDVenda->ObterTipoVendaSite(1, 0)));
            i.Post();
            r.inserido = true;
            return r;
        } catch (const ClientDataSetError &e) {
            // A refused row (a number taken meanwhile): tried again; the last refusal is logged.
            cdsPreVendaItem.Cancel();
            if (tentativa == 9)
                MDLogs->GravarLogPDVTXT(QStringLiteral("PREVENDA"), QStringLiteral("InserirPreVendaItem: ") + QString::fromUtf8(e.what()));
        }
    }
    return r;
}

// Adds the rounded SubTotal of the visible items, so cancelled ones do not count. The walk moves
// the cursor and leaves it on the first item; a caller working on another item must find it again.
Currency TMDPreVenda::TotalItemPreVenda(int PRV_CONTROLE)
{
    ClientDataSet &i = cdsPreVendaItem;
    if (!i.Active())
        return Currency();
    Currency total;
    for (i.First(); !i.Eof(); i.Next()) {
        if (i.FieldByName(QStringLiteral("LOJ_CODIGO")).asInteger() == MDIdentity->iLojaPadrao
            && i.FieldByName(QStringLiteral("PRV_CONTROLE")).asInteger() == PRV_CONTROLE)
            total += i.FieldByName(QStringLiteral("SubTotal")).asCurrency();
    }
    i.First();
    return total;
}

// Changes the header in memory only, and does nothing when the sets are closed or the number is
// not there. The date is ignored.
void TMDPreVenda::AlterarSituacaoPreVenda(const QDate &, int PRV_CONTROLE, const QString &PRV_SITUACAO)
{
    if (!cdsPreVenda.Active())
        return;
    if (cdsPreVenda.FieldByName(QStringLiteral("PRV_CONTROLE")).asInteger() != PRV_CONTROLE
        && !cdsPreVenda.Locate(QStringLiteral("LOJ_CODIGO;PRV_CONTROLE"), {SqlValue(MDIdentity->iLojaPadrao), SqlValue(PRV_CONTROLE)}))
        return;
    cdsPreVenda.Edit();
    cdsPreVenda.setValue(QStringLiteral("PRV_SITUACAO"), PRV_SITUACAO);
    cdsPreVenda.Post();
}

bool TMDPreVenda::AlterarSituacaoPager(int iPGE_CODIGO, const QString &Estado)
{
    return MDDatabase->ExecutarSQL(QStringLiteral("UPDATE CADPAGER SET PGE_STATUS = :EST WHERE LOJ_CODIGO = :LOJ AND PGE_CODIGO = :PGE"),
                           3, TMDDatabase::ibtAuxiliar, {{"EST", Estado}, {"LOJ", MDIdentity->iLojaPadrao}, {"PGE", iPGE_CODIGO}})
           == TMDDatabase::rsOk;
}

// Cancels the item under the cursor by flagging it, not by deleting it. Once posted, the row drops
// out of the filtered view. The user, time and moment arguments are not recorded.
void TMDPreVenda::CancPreVendaItem(const QString &, const QDateTime &, const QString &)
{
    if (cdsPreVendaItem.IsEmpty())
        return;
    cdsPreVendaItem.Edit();
    cdsPreVendaItem.setValue(QStringLiteral("PVI_CANCELADO"), QStringLiteral("S"));
    cdsPreVendaItem.Post();
}

void TMDPreVenda::CancelarPreVenda(int iPRV_CONTROLE, const QString &USU_NOMEAut, const QString &Momento)
{
    AlterarSituacaoPreVenda(cdsPreVenda.FieldByName(QStringLiteral("CAI_DATA")).asDate(), iPRV_CONTROLE,
                            QStringLiteral("C"));
    const QDateTime agora = QDateTime::currentDateTime();
    // Each cancelled item leaves the filtered view, so First() then lands on the next one: three
    // items take three passes. The guard ends the loop should a row ever stay visible.
    for (int guarda = 0; !cdsPreVendaItem.IsEmpty() && guarda < 10000; ++guarda) {
        cdsPreVendaItem.First();
        CancPreVendaItem(USU_NOMEAut, agora, Momento);
    }
}

// The header goes first because items and observations carry its number. A set is applied only if
// the ones before it had no errors.
bool TMDPreVenda::GravarPreVenda()
{
    if (!cdsPreVenda.Active())
        return false;
    int erros = cdsPreVenda.ApplyUpdates(*MDDatabase, TMDDatabase::ibtPrincipal, 0);
    if (erros == 0)
        erros = cdsPreVendaItem.ApplyUpdates(*MDDatabase, TMDDatabase::ibtPrincipal, 0);
    if (erros == 0)
        erros = cdsPreVendaItemObs.ApplyUpdates(*MDDatabase, TMDDatabase::ibtPrincipal, 0);
    if (erros != 0) {
        // Undoes what was already sent, so a header never remains in the database without its
        // items.
        MDDatabase->CancelarTransacao(TMDDatabase::ibtPrincipal);
        return false;
    }
    MDDatabase->ConfirmarTransacao(TMDDatabase::ibtPrincipal);
    return true;
}

// Records which pre-sale item a sale item came from; AgruItemPreVenda reads these rows back.
bool TMDPreVenda::InseItemImp(const QDate &CAI_DATA, int VEN_CONTROLE, int VIT_NUMLANCTO, int PRV_CONTROLE,
                              int PVI_NUMLANCTO)
{
    return MDDatabase->ExecutarSQL(QStringLiteral("INSERT INTO VENDAITEMIMPPREVENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, "
                                   "PRV_CONTROLE, PVI_NUMLANCTO) VALUES (:LOJ, :DATA, :VEN, :VIT, :PRV, :PVI)"),
                    3, TMDDatabase::ibtAuxiliar,
                    {{"LOJ", MDIdentity->iLOJ_CODIGO}, {"DATA", CAI_DATA}, {"VEN", VEN_CONTROLE}, {"VIT", VIT_NUMLANCTO},
                     {"PRV", PRV_CONTROLE}, {"PVI", PVI_NUMLANCTO}})
        == TMDDatabase::rsOk;
}

// Translates sale item numbers into pre-sale item numbers. If sale items 3, 4 and 5 came from
// pre-sale items 1, 2 and 3, the input "3,5" gives "1, 3". The result is empty when nothing
// matches or the query fails.
QString TMDPreVenda::AgruItemPreVenda(const QDate &CAI_DATA, int VEN_CONTROLE, int PRV_CONTROLE,
                                      const QString &NumeLancto)
{
    QSet<int> itens;
    for (const QString &n : NumeLancto.split(QLatin1Char(','), Qt::SkipEmptyParts))
        itens.insert(n.trimmed().toInt());
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT VIT_NUMLANCTO, PVI_NUMLANCTO FROM VENDAITEMIMPPREVENDA WHERE LOJ_CODIGO = :LOJ "
                                     "AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN AND PRV_CONTROLE = :PRV "
                                     "ORDER BY PVI_NUMLANCTO"),
                      ds, TMDDatabase::ibtAuxiliar,
                      {{"LOJ", MDIdentity->iLojaPadrao}, {"DATA", CAI_DATA}, {"VEN", VEN_CONTROLE}, {"PRV", PRV_CONTROLE}})
        != TMDDatabase::rsOk)
        return {};
    QStringList out;
    for (ds->First(); !ds->Eof(); ds->Next())
        if (itens.contains(int(ds->Field(0).asInteger())))
            out << QString::number(ds->Field(1).asInteger());
    return out.join(QStringLiteral(", "));
}

// Copies the items into the structure that sale items use, with the PVI numbers in the VIT fields,
// so that receipts can group both alike. It returns an empty list when no pre-sale is open.
std::vector<ItemAgrupar> TMDPreVenda::ItensParaCupom()
{
    std::vector<ItemAgrupar> itens;
    ClientDataSet &i = cdsPreVendaItem;
    if (!i.Active())
        return itens;
    const qint64 marca = i.Bookmark();
    for (i.First(); !i.Eof(); i.Next()) {
        auto f = [&](const char *n) { return i.FieldByName(QString::fromLatin1(n)); };
        // Keeps cancelled items off the receipt even if the filter on the set is switched off.
        if (f("PVI_CANCELADO").asString() == QLatin1String("S"))
            continue;
        QString descricao = f("PRO_DESCRICAO").asString().trimmed();
        const QString nivel = f("PNI_DESCRICAO").asString().trimmed();
        if (!nivel.isEmpty())
            descricao += QLatin1Char('/') + nivel;
        itens.push_back({.VIT_NUMLANCTO = int(f("PVI_NUMLANCTO").asInteger()),
                         .PRO_CODIGO = int(f("PRO_CODIGO").asInteger()),
                         .PNI_NIVEL = int(f("PNI_NIVEL").asInteger()),
                         .PRO_DESCRICAO = descricao,
                         .PRO_UNIDADE = f("PRO_UNIDADE").asString(),
                         .VlrUnit = f("PVI_VALOR").asCurrency(),
                         .Qtde = f("PVI_QTDE").asCurrency(),
                         .Subtotal = f("SubTotal").asCurrency(),
                         .VIT_COMBINADO = int(f("PVI_COMBINADO").asInteger()),
                         .VIT_COMPOSTO = int(f("PVI_COMPOSTO").asInteger()),
                         .VIT_QTDCOMBINACAO = i.hasField(QStringLiteral("PVI_QTDCOMBINACAO"))
                                                  ? int(f("PVI_QTDCOMBINACAO").asInteger())
                                                  : 0,
                         .VIT_NUMLANCTOPRINCIPAL = int(f("PVI_NUMLANCTOPRINCIPAL").asInteger())});
    }
    // Puts the cursor back where the caller had it, or on the first item when that position no
    // longer exists.
    if (marca < 0 || !i.GotoBookmark(marca))
        i.First();
    return itens;
}

// Fills in just the date, the two control numbers and the items; when it returns false, the
// structure is left untouched.
bool TMDPreVenda::LerCupom(DadosCupomVenda &d)
{
    if (!cdsPreVenda.Active() || cdsPreVenda.IsEmpty())
        return false;
    d.CAI_DATA = cdsPreVenda.FieldByName(QStringLiteral("CAI_DATA")).asDate();
    d.OIM_CONTROLE = int(cdsPreVenda.FieldByName(QStringLiteral("OIM_CONTROLE")).asInteger());
    d.VBA_CTRLALEAT = int(cdsPreVenda.FieldByName(QStringLiteral("PRV_CTRLALEAT")).asInteger());
    d.Itens = Untfuncoes::ItensAgrupados(true);
    return true;
}

void TMDPreVenda::Registrar()
{
    // The instance is looked up when the receipt asks, not now, so registering at start-up works
    // before any pre-sale is open.
    Untfuncoes::fontesCupom().preVenda = [](DadosCupomVenda &d) { return instancia().LerCupom(d); };
}

void TMDPreVenda::LigarModulo(TMDVenda &venda)
{
    venda.aoItensPreVenda = [] { return instancia().ItensParaCupom(); };
}

QString TMDPreVenda::ProdutoNivel(const ClientDataSet &Item)
{
    const auto f = [&Item](const char *n) { return Item.FieldByName(QString::fromLatin1(n)); };
    QString texto = Untfuncoes::DescricaoNivel(f("PRO_DESCRICAO").asString().trimmed(), f("PNI_DESCRICAO").asString().trimmed());
    if (f("PVI_COMPOSTO").asInteger() > 0) {
        // A composition part reads with its operation, or with the kind of part it is.
        const QString operacao = Item.hasField(QStringLiteral("COP_DESCRICAOOPERACAO"))
                                     ? f("COP_DESCRICAOOPERACAO").asString().trimmed()
                                     : QString();
        QString prefixo;
        // The operation's own text wins over the kind letter, but only with both a code and a
        // non-blank text. Otherwise the letter decides: kind "S" with product "Cebola" reads "SEM
        // Cebola", and an unknown letter adds nothing.
        if (f("COP_CODIGO").asInteger() > 0 && !operacao.isEmpty()) {
            prefixo = operacao + QLatin1Char(' ');
        } else {
            const QString tipo = f("PVI_COMPOSTOTIPO").asString().trimmed().toUpper();
            if (tipo == QLatin1String("C"))
                prefixo = QStringLiteral("COM ");
            else if (tipo == QLatin1String("S"))
                prefixo = QStringLiteral("SEM ");
            else if (tipo == QLatin1String("E"))
                prefixo = QStringLiteral("EXTRA ");
            else if (tipo == QLatin1String("M"))
                prefixo = QStringLiteral("MENOS ");
        }
        texto = prefixo + texto;
    }
    // The limit equals the size declared for the ProdutoNivel field. The cut comes after the
    // prefix is added, so a long name loses its end and keeps its "SEM " or "COM ".
    return texto.left(46);
}
