/*
 * Keeps one sale open in a group of client datasets, one per table, and writes their pending
 * changes together. The list from conjuntos() drives the whole cycle: setup, opening, closing,
 * applying and cancelling walk the same entries in the same order. InserirVenda draws a number,
 * opens empty sets and posts the sale row, and nothing reaches the database until AplicarVenda
 * writes it inside the caller's transaction. The store, date and number of the open sale are kept
 * beside the sets, and supervisor authorisations and the reference time for hour restrictions are
 * matched against them. For that reason trocarVenda must run on each opening, before the new sale
 * takes over.
 */
#include "sale/model/TMDVenda.h"

#include "sale/model/GanchosCupomVenda.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/counters/TMDCounters.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDSettings.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/Untfuncoes_venda.h"
#include "core/U_cipher.h"
#include "core/Untfuncoes_cipher.h"
#include "core/Untfuncoes_date.h"
#include "core/Untfuncoes_dialog.h"
#include "sale/model/VendaInterno.h"

#include <QThread>

using namespace VendaInterno;

namespace {
// Only the table name is put in as text, since SQL cannot bind it; it comes from the fixed names
// in conjuntos(). The values are bound. CONTRAVALE is read by the same sale filter although its
// own key is the voucher code.
const QString kSql = QStringLiteral("SELECT * FROM %1 WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN");
const char *kChaveVenda = "LOJ_CODIGO;CAI_DATA;VEN_CONTROLE";
}

TMDVenda::TMDVenda(TMDCore &core) : m_core(core) { configurarConjuntos(); }

TMDVenda::~TMDVenda() = default;

// Each entry holds the dataset, its table, the key columns and the sort columns, both as lists
// split by semicolons. The position also matters: m_camposConjuntos is indexed by it, so the order
// must stay the same for the life of the object. The pointers refer to members of this object.
std::vector<TMDVenda::Conjunto> TMDVenda::conjuntos()
{
    // Order of writing: the sale row first, its details after it.
    return {
        {&cdsVenda, "VENDA", kChaveVenda, ""},
        {&cdsVendaItem, "VENDAITEM", "LOJ_CODIGO;CAI_DATA;VEN_CONTROLE;VIT_NUMLANCTO", "VIT_NUMLANCTO"},
        {&cdsVendaItemObs, "VENDAITEMOBS", "LOJ_CODIGO;CAI_DATA;VEN_CONTROLE;VIT_NUMLANCTO;OBS_CODIGO", "VIT_NUMLANCTO;OBS_CODIGO"},
        {&cdsCancVendaItem, "CANCVENDAITEM", "LOJ_CODIGO;CAI_DATA;VEN_CONTROLE;VIT_NUMLANCTO", "VIT_NUMLANCTO"},
        {&cdsVendaItemJuncao, "VENDAITEMJUNCAO", "LOJ_CODIGO;CAI_DATA;VEN_CONTROLE;VIT_NUMLANCTO", "VIT_NUMLANCTO"},
        {&cdsVendaItemTransfCartao, "VENDAITEMTRANSFCARTAO", "LOJ_CODIGO;CAI_DATA;VEN_CONTROLE;VIT_NUMLANCTO", "VIT_NUMLANCTO"},
        {&cdsVendaItemTransfMesa, "VENDAITEMTRANSFMESA", "LOJ_CODIGO;CAI_DATA;VEN_CONTROLE;VIT_NUMLANCTO", "VIT_NUMLANCTO"},
        {&cdsVendaItemCombo, "VENDAITEMCOMBO", "LOJ_CODIGO;CAI_DATA;VEN_CONTROLE;VIT_NUMLANCTO;VIC_COMBO", "VIT_NUMLANCTO;VIC_COMBO"},
        {&cdsVendaBalcao, "VENDABALCAO", kChaveVenda, ""},
        {&cdsVendaDelivery, "VENDADELIVERY", kChaveVenda, ""},
        {&cdsVendaMesa, "VENDAMESA", kChaveVenda, ""},
        {&cdsVendaCartao, "VENDACARTAO", kChaveVenda, ""},
        {&cdsVendaManual, "VENDAMANUAL", kChaveVenda, ""},
        {&cdsVendaFinal, "VENDAFINAL", "LOJ_CODIGO;CAI_DATA;VEN_CONTROLE;VFI_NUMFINA", "VFI_NUMFINA"},
        {&cdsRelVendaFinalCVale, "RELVENDAFINALCVALE", "LOJ_CODIGO;CAI_DATA;VEN_CONTROLE;VFI_NUMFINA;CVA_CODIGO", "VFI_NUMFINA"},
        {&cdsVendaFinalCheque, "VENDAFINALCHEQUE", "LOJ_CODIGO;CAI_DATA;VEN_CONTROLE;VFI_NUMFINA", "VFI_NUMFINA"},
        {&cdsVendaFinalMoeda, "VENDAFINALMOEDA", "LOJ_CODIGO;CAI_DATA;VEN_CONTROLE;VFI_NUMFINA", "VFI_NUMFINA"},
        {&cdsRelVendaFinalTicket, "RELVENDAFINALTICKET", "LOJ_CODIGO;CAI_DATA;VEN_CONTROLE;VFI_NUMFINA;VAL_TICKET", "VFI_NUMFINA"},
        {&cdsVendaFinalTEF, "VENDAFINALTEF", "LOJ_CODIGO;CAI_DATA;VEN_CONTROLE;VFI_NUMFINA;VFT_SEQUENCIA", "VFI_NUMFINA;VFT_SEQUENCIA"},
        {&cdsVendaCredito, "VENDACREDITO", "LOJ_CODIGO;CAI_DATA;VEN_CONTROLE;VCR_CONTROLE", "VCR_CONTROLE"},
        {&cdsVendaTrocoMoeda, "VENDATROCOMOEDA", "LOJ_CODIGO;CAI_DATA;VEN_CONTROLE;MOE_CODIGO", ""},
        {&cdsVendaPager, "VENDAPAGER", "LOJ_CODIGO;CAI_DATA;VEN_CONTROLE;PGE_CODIGO", ""},
        {&cdsVendaImpPreVenda, "VENDAIMPPREVENDA", "LOJ_CODIGO;CAI_DATA;VEN_CONTROLE;PRV_CONTROLE", ""},
        {&cdsVendaCupomFidelidade, "VENDACUPOMPROMOCIONAL", "LOJ_CODIGO;CAI_DATA;VEN_CONTROLE;CUP_CONTROLE", ""},
        {&cdsContraValeEmitido, "CONTRAVALE", "LOJ_CODIGO;CVA_CODIGO", "CVA_CODIGO"},
    };
}

// Runs once, from the constructor, before any set is opened. A table added to conjuntos() gets its
// keys and order here without further code; only special fields need their own lines.
void TMDVenda::configurarConjuntos()
{
    for (const Conjunto &c : conjuntos()) {
        c.cds->setTabela(QString::fromLatin1(c.tabela), QString::fromLatin1(c.chaves).split(QLatin1Char(';')));
        c.cds->setIndexFieldNames(QString::fromLatin1(c.ordem));
    }

    // Items: calculated and screen fields; cancelled items hidden by default.
    ClientDataSet &it = cdsVendaItem;
    // A stored subtotal wins, so an item keeps the amount it was recorded with. Only when
    // VIT_SUBTOTAL is null is the value worked out from quantity and unit price.
    it.adicionarCampoCalculado({QStringLiteral("Subtotal"), FieldType::Numeric, 0, 4}, [](const ClientDataSet &d) {
        const SqlValue st = d.FieldByName(QStringLiteral("VIT_SUBTOTAL"));
        if (!st.isNull())
            return SqlValue(st.asCurrency());
        return SqlValue(subtotal(d.FieldByName(QStringLiteral("VIT_QTDE")).asCurrency(),
                                 d.FieldByName(QStringLiteral("VIT_VLRUNIT")).asCurrency()));
    });
    // The text is cut to 46 characters, the size declared for the field.
    it.adicionarCampoCalculado({QStringLiteral("ProdutoNivel"), FieldType::String, 46, 0}, [](const ClientDataSet &d) {
        return SqlValue(Untfuncoes::DescricaoNivel(d.FieldByName(QStringLiteral("PRO_DESCRICAO")).asString(),
                                                   d.FieldByName(QStringLiteral("PNI_DESCRICAO")).asString())
                             .left(46));
    });
    // The flag is tested first, so while bBuscaQtdeItem is off no observation is searched for and
    // the field stays empty. The lambda holds this object, which is fine because the dataset is
    // its member.
    it.adicionarCampoCalculado({QStringLiteral("Observacao"), FieldType::String, 30, 0}, [this](const ClientDataSet &d) {
        return SqlValue(MDIdentity(m_core).bBuscaQtdeItem && itemTemObservacao(d) ? QStringLiteral("(Item possui observação)") : QString());
    });
    it.adicionarCampoCalculado({QStringLiteral("Observacao2"), FieldType::String, 3, 0}, [this](const ClientDataSet &d) {
        return SqlValue(MDIdentity(m_core).bBuscaQtdeItem && itemTemObservacao(d) ? QStringLiteral("SIM") : QString());
    });
    for (const char *n : {"CodigoBarras", "MsgTransfMesa", "MsgTransfCartao", "PRO_DESCRICAOAA"})
        it.adicionarCampo({QString::fromLatin1(n), FieldType::String, 60, 0});
    it.adicionarCampo({QStringLiteral("Escolhido"), FieldType::String, 1, 0});
    it.adicionarCampo({QStringLiteral("PDE_VALOR"), FieldType::Numeric, 0, 4});
    // Code that must see cancelled items too, such as the search for the next item number, has to
    // lift this filter and put it back afterwards.
    it.setFilter(QStringLiteral("VIT_CANCELADO = 'N'"));
    it.setFiltered(true);

    // Payment names come from the payment methods, never stored.
    cdsVendaFinal.setCamposSomenteLeitura({QStringLiteral("FIN_NOME")});
    cdsVendaCredito.setCamposSomenteLeitura({QStringLiteral("FIN_NOME")});
    // These three columns come from the CADOBSERVACAO join in abrirConjunto and do not belong to
    // VENDAITEMOBS, so they must stay out of what is written back.
    cdsVendaItemObs.setCamposSomenteLeitura(
        {QStringLiteral("TRP_CODIGO"), QStringLiteral("TRP_SEQ"), QStringLiteral("TRP_SEQAUX")});

    // cdsFina is not in conjuntos(): it has no table, is not applied with the sale, and
    // FecharVenda closes it separately.
    cdsFina.setIndexFieldNames(QStringLiteral("Codigo"));
}

// Free text typed on the item is checked first because it needs no search. Only then is a coded
// observation with the same item number looked for; with that set closed the answer is no.
bool TMDVenda::itemTemObservacao(const ClientDataSet &item) const
{
    if (!item.FieldByName(QStringLiteral("VIT_OBSERVACAO")).asString().trimmed().isEmpty())
        return true;
    if (!cdsVendaItemObs.Active())
        return false;
    const qint64 n = item.FieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger();
    // Locate moves the cursor, so the const is cast away and the position put back afterwards.
    // Without this, merely painting an item's calculated fields would shift the current
    // observation under the caller.
    auto &obs = const_cast<ClientDataSet &>(cdsVendaItemObs);
    const qint64 marca = obs.Bookmark();
    const bool achou = obs.Locate(QStringLiteral("VIT_NUMLANCTO"), {n});
    if (marca >= 0)
        obs.GotoBookmark(marca);
    return achou;
}

QString TMDVenda::Configuracao(const QString &chave, const QString &padrao) const
{
    return MDSettings(m_core).LerConfiguracao(chave, padrao);
}

// Only logs the refused operation and shows nothing to the operator; without a registered log hook
// it does nothing.
void TMDVenda::vendaNaoAberta(const QString &operacao) const
{
    if (MDDatabase(m_core).aoGravarLogErro)
        MDDatabase(m_core).aoGravarLogErro(operacao + QStringLiteral(": nenhuma venda aberta"));
}

// Blank text comes back empty rather than as the ciphertext of nothing, so InserirVenda can still
// treat the field as not given.
QString TMDVenda::cifrar(const QString &texto) const
{
    if (texto.trimmed().isEmpty())
        return {};
    return Untfuncoes::Criptografar(texto.trimmed(), U_cipher::cipherKey(U_cipher::CipherKey::StringBasica));
}

// Whether some sale of the day holds the number (true also when it cannot be told).
bool TMDVenda::VEN_CONTROLEUsado(int VEN_CONTROLE)
{
    // Answering "used" on a failed query makes InserirVenda draw a fresh number instead of risking
    // a duplicate.
    DataSetPtr ds;
    if (MDDatabase(m_core).Consultar(QStringLiteral("SELECT COUNT(*) AS QTDE FROM VENDA WHERE LOJ_CODIGO = :LOJ AND "
                                        "CAI_DATA = :DATA AND VEN_CONTROLE = :VEN"),
                         ds, TMDDatabase::ibtAuxiliar,
                         {{"LOJ", MDIdentity(m_core).iLojaPadrao}, {"DATA", MDIdentity(m_core).dCAI_DATA}, {"VEN", VEN_CONTROLE}})
        != TMDDatabase::rsOk)
        return true;
    return ds->FieldByName(QStringLiteral("QTDE")).asInteger() != 0;
}

// If the counter gives 41 and a sale of the day holds it, the loop draws again and returns 42 when
// that is free. A counter result of 0 or less is passed on as it came; a failed query or 1000
// taken numbers give -1. Callers must therefore test for a value above 0.
int TMDVenda::NovoVEN_CONTROLE()
{
    // The day's counter, skipping numbers some sale of the day already holds.
    for (int tentativa = 0; tentativa < 1000; ++tentativa) {
        const int n = MDCounters(m_core).GerarControleData(MDIdentity(m_core).iLojaPadrao, MDIdentity(m_core).dCAI_DATA, QStringLiteral("VEN_CONTROLE"));
        if (n <= 0)
            return n;
        DataSetPtr ds;
        if (MDDatabase(m_core).Consultar(QStringLiteral("SELECT COUNT(*) AS QTDE FROM VENDA WHERE LOJ_CODIGO = :LOJ AND "
                                            "CAI_DATA = :DATA AND VEN_CONTROLE = :VEN"),
                             ds, TMDDatabase::ibtAuxiliar,
                             {{"LOJ", MDIdentity(m_core).iLojaPadrao}, {"DATA", MDIdentity(m_core).dCAI_DATA}, {"VEN", n}})
            != TMDDatabase::rsOk)
            return -1;
        if (ds->FieldByName(QStringLiteral("QTDE")).asInteger() == 0)
            return n;
    }
    return -1;
}

// Payments, credits and coded observations bring extra columns by LEFT JOIN, so a row whose method
// or observation is no longer registered still loads, with those columns null. Reading on the main
// component lets a reopened sale show rows already applied there but not yet committed.
bool TMDVenda::abrirConjunto(const Conjunto &c, int loja, const QDate &data, int controle)
{
    const QString tabela = QString::fromLatin1(c.tabela);
    QString sql;
    if (c.cds == &cdsVendaFinal || c.cds == &cdsVendaCredito)
        sql = QStringLiteral("SELECT T.*, F.FIN_NOME FROM %1 T LEFT JOIN CADFINALIZADOR F ON F.LOJ_CODIGO = "
                             "T.LOJ_CODIGO AND F.FIN_CODIGO = T.FIN_CODIGO WHERE T.LOJ_CODIGO = :LOJ AND "
                             "T.CAI_DATA = :DATA AND T.VEN_CONTROLE = :VEN").arg(tabela);
    else if (c.cds == &cdsVendaItemObs)
        sql = QStringLiteral("SELECT T.*, O.TRP_CODIGO, O.TRP_SEQ, O.TRP_SEQAUX FROM VENDAITEMOBS T LEFT JOIN "
                             "CADOBSERVACAO O ON O.LOJ_CODIGO = T.LOJ_CODIGO AND O.OBS_CODIGO = T.OBS_CODIGO "
                             "WHERE T.LOJ_CODIGO = :LOJ AND T.CAI_DATA = :DATA AND T.VEN_CONTROLE = :VEN");
    else
        sql = kSql.arg(tabela);
    return c.cds->Abrir(m_core, sql, TMDDatabase::ibtPrincipal, {{"LOJ", loja}, {"DATA", data}, {"VEN", controle}});
}

void TMDVenda::AbrirVenda(const QDate &CAI_DATA, int VEN_CONTROLE)
{
    abrirVenda(CAI_DATA, VEN_CONTROLE, false);
}

// The first opening queries every set and remembers its fields; a later new sale builds the sets
// empty from them, while an existing sale is always queried. If one set fails to open, all are
// closed again, so callers tell failure by cdsVenda not being active.
void TMDVenda::abrirVenda(const QDate &CAI_DATA, int VEN_CONTROLE, bool nova)
{
    // Must see the new sale's identity before the sets change, as it decides which authorisations
    // follow into it.
    trocarVenda(CAI_DATA, VEN_CONTROLE, nova);
    FecharVenda();
    m_LOJ_CODIGOAberta = MDIdentity(m_core).iLojaPadrao;
    m_CAI_DATAAberta = CAI_DATA;
    m_VEN_CONTROLEAberto = VEN_CONTROLE;
    const auto lista = conjuntos();
    m_camposConjuntos.resize(lista.size());
    for (size_t i = 0; i < lista.size(); ++i) {
        const Conjunto &c = lista[i];
        if (nova && !m_camposConjuntos[i].empty()) {
            c.cds->CriarEstrutura(m_camposConjuntos[i]);
            continue;
        }
        if (!abrirConjunto(c, m_LOJ_CODIGOAberta, CAI_DATA, VEN_CONTROLE)) {
            FecharVenda();
            return;
        }
        m_camposConjuntos[i] = c.cds->camposAbertos();
    }
    // Screens may have changed the order or filter during the previous sale, so both go back to
    // their defaults on each opening.
    cdsVendaItem.setIndexFieldNames(QStringLiteral("VIT_NUMLANCTO"));
    cdsVendaItem.setFilter(QStringLiteral("VIT_CANCELADO = 'N'"));
    cdsVendaItem.setFiltered(true);
    cdsVendaItem.First();
    cdsVendaFinal.First();
    criarConjuntosMemoria();
}

// With no sale open this gives number 0, store 0 and no date, which marks something granted before
// the first item creates the sale.
TMDVenda::DaVenda TMDVenda::daVendaAberta(const QString &caminho) const
{
    const bool aberta = m_VEN_CONTROLEAberto > 0;
    return {true, aberta ? m_LOJ_CODIGOAberta : 0, aberta ? m_CAI_DATAAberta : QDate(), m_VEN_CONTROLEAberto, caminho};
}

// With no sale open only the number 0 has to match, as there is no date or store to compare. An
// empty path on either side matches any path; two named paths must be equal.
bool TMDVenda::pertence(const DaVenda &d, const QString &caminho) const
{
    return d.dada && d.VEN_CONTROLE == m_VEN_CONTROLEAberto
           && (m_VEN_CONTROLEAberto == 0 || (d.CAI_DATA == m_CAI_DATAAberta && d.LOJ_CODIGO == m_LOJ_CODIGOAberta))
           && (caminho.isEmpty() || d.caminho.isEmpty() || d.caminho == caminho);
}

// Example: a manual weight authorised with no sale open has number 0. If InserirVenda then creates
// sale 57, the record becomes 57's; if AbrirVenda loads the existing sale 57 instead, the record
// is dropped. One given in sale 57 survives reopening 57 on the same date and store, but not
// opening 58.
void TMDVenda::trocarVenda(const QDate &CAI_DATA, int VEN_CONTROLE, bool nova)
{
    const int loja = MDIdentity(m_core).iLojaPadrao;
    const auto seguir = [&](DaVenda &d, bool tambemExistente) {
        if (!d.dada)
            return true;
        if (d.VEN_CONTROLE == VEN_CONTROLE && d.CAI_DATA == CAI_DATA && d.LOJ_CODIGO == loja)
            return true; // the same sale opened again
        if (d.VEN_CONTROLE == 0 && (nova || tambemExistente)) {
            // The path is kept, so an authorisation tied to one screen stays tied to it once the
            // sale has its number.
            d = {true, loja, CAI_DATA, VEN_CONTROLE, d.caminho};
            return true;
        }
        d = {};
        return false;
    };
    (void)seguir(m_pesoManual, false);
    (void)seguir(m_liberacaoRestrito, false);
    // The reference time a screen took before it loaded its sale is that sale's; one taken for
    // another sale is not: the next launch takes the time again, and nothing released stays.
    if (!seguir(m_horaAbertura, true)) {
        // Clearing the flag is what makes InicVariRestProd read the server time again. The release
        // goes as well, since it was granted against the old time.
        MDIdentity(m_core).gb_GerouHoraAberVend = false;
        MDIdentity(m_core).gb_PermProdRest = false;
        m_liberacaoRestrito = {};
    }
}

bool TMDVenda::PesoManualAutorizado(const QString &Caminho) const
{
    return pertence(m_pesoManual, Caminho);
}

// Only one authorisation is held at a time: a new one replaces the former, whatever sale or path
// that was for.
void TMDVenda::AutorizarPesoManual(const QString &Caminho)
{
    m_pesoManual = daVendaAberta(Caminho);
}

// Changes not yet applied are lost here without a question, so callers apply first. The
// authorisations stay recorded, but those given in a numbered sale no longer match until that sale
// is opened again.
void TMDVenda::FecharVenda()
{
    for (const Conjunto &c : conjuntos())
        c.cds->Close();
    cdsFina.Close();
    m_exportarCancelamento = false; // a cancellation never written tells nothing
    m_VEN_CONTROLEAberto = 0;
    m_CAI_DATAAberta = QDate();
    m_LOJ_CODIGOAberta = 0;
}

int TMDVenda::AplicarVenda()
{
    return AplicarVenda(TMDDatabase::ibtPrincipal);
}

// Returns 0 both when everything was written and when no sale is open. Does not commit: the caller
// commits on 0 and rolls back on anything above it.
int TMDVenda::AplicarVenda(quint8 Componente)
{
    if (!cdsVenda.Active())
        return 0;
    // Every set with pending changes written before any is merged, so that a failure leaves every
    // change pending as it was (the caller rolls the transaction back); no copy of the sets is made,
    // so an item launch costs the same on the 200th item as on the 2nd.
    std::vector<ClientDataSet *> pendentes;
    for (const Conjunto &c : conjuntos()) {
        // A row still being edited is posted first; otherwise its values would not be counted as a
        // change and would be left out of the write.
        if (c.cds->State() == ClientDataSet::Estado::Edit || c.cds->State() == ClientDataSet::Estado::Insert)
            c.cds->Post();
        if (c.cds->Active() && c.cds->ChangeCount() > 0)
            pendentes.push_back(c.cds);
    }
    // Example: an item launch leaves VENDA and VENDAITEM pending. If VENDAITEM fails after VENDA
    // was written, the return comes before any merge, so both keep their changes and match the
    // database once the caller rolls back.
    for (ClientDataSet *cds : pendentes)
        if (const int erros = cds->ApplyUpdates(m_core, Componente, 0, false); erros > 0)
            return erros;
    for (ClientDataSet *cds : pendentes)
        cds->MergeChangeLog();
    if (m_exportarCancelamento) {
        // The file tells of the cancellation as it was written, and only once it is committed.
        m_exportarCancelamento = false;
        // The content is prepared now, from the sale as just written, but delivered only after
        // this component commits. An empty function means there is nothing to deliver.
        if (std::function<void()> entregar = PrepararCupomVenda(m_core, false))
            MDDatabase(m_core).AposConfirmar(Componente, std::move(entregar));
    }
    return 0;
}

// An edit in progress is cancelled before the logged changes are dropped. The sale stays open with
// the values last loaded or merged.
void TMDVenda::CancelarAlteracoesVenda()
{
    m_exportarCancelamento = false;
    for (const Conjunto &c : conjuntos()) {
        if (c.cds->State() == ClientDataSet::Estado::Edit || c.cds->State() == ClientDataSet::Estado::Insert)
            c.cds->Cancel();
        if (c.cds->Active())
            c.cds->CancelUpdates();
    }
}

// A time taken before the sale existed counts as this sale's, because trocarVenda gives it the new
// number. When the flag is set but no owner is recorded, the time is also kept.
bool TMDVenda::InicVariRestProd()
{
    // The time taken for this sale (or, before it exists, for the sale about to be made) stays; one
    // a screen left behind for another sale is taken again, and its release goes with it.
    if (MDIdentity(m_core).gb_GerouHoraAberVend && (!m_horaAbertura.dada || pertence(m_horaAbertura)))
        return false;
    MDIdentity(m_core).gt_HoraAberVend = MDDatabase(m_core).DataHoraServidor();
    MDIdentity(m_core).gb_GerouHoraAberVend = true;
    MDIdentity(m_core).gb_PermProdRest = false;
    m_horaAbertura = daVendaAberta({});
    m_liberacaoRestrito = {};
    return true;
}

// Returns the sale number when the row was posted. The result is 0 when another sale is pending or
// the sets could not be opened, and otherwise the failure value of NovoVEN_CONTROLE. The row is
// only in memory until AplicarVenda.
int TMDVenda::InserirVenda(const DadosVenda &d)
{
    // Opening a new sale closes the sets, which would throw away a sale row not yet written.
    if (cdsVenda.Active() && cdsVenda.ChangeCount() > 0) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"),
                             QStringLiteral("Já existe uma venda em andamento neste terminal."));
        return 0;
    }
    // A number the caller drew already is used unless some sale of the day holds it.
    const int controle = d.VEN_CONTROLE > 0 && !VEN_CONTROLEUsado(d.VEN_CONTROLE) ? d.VEN_CONTROLE : NovoVEN_CONTROLE();
    if (controle <= 0)
        return controle;
    abrirVenda(MDIdentity(m_core).dCAI_DATA, controle, true);
    if (!cdsVenda.Active())
        return 0;

    // Delivery sales start in situation "T", and so do tab cards when CFG_CARFECHIMEDIATO is "S";
    // the rest start as "A".
    QString situacao = QStringLiteral("A");
    if (d.TipoVenda == tvDelivery
        || (d.TipoVenda == tvCartao && Configuracao(QStringLiteral("CFG_CARFECHIMEDIATO"), QStringLiteral("N")) == QStringLiteral("S")))
        situacao = QStringLiteral("T");

    ClientDataSet &v = cdsVenda;
    v.Append();
    v.setValue(QStringLiteral("LOJ_CODIGO"), MDIdentity(m_core).iLojaPadrao);
    v.setValue(QStringLiteral("CAI_DATA"), MDIdentity(m_core).dCAI_DATA);
    v.setValue(QStringLiteral("VEN_CONTROLE"), controle);
    v.setValue(QStringLiteral("PDV_CODIGO"), MDIdentity(m_core).iPDV_CODIGO);
    v.setValue(QStringLiteral("CAI_ABERTURA"), MDIdentity(m_core).iCAI_ABERTURA);
    v.setValue(QStringLiteral("VEN_TIPOVENDA"), int(d.TipoVenda));
    v.setValue(QStringLiteral("VEN_TIPOVENDASITE"), int(d.TipoVendaSite));
    v.setValue(QStringLiteral("VEN_SITUACAO"), situacao);
    v.setValue(QStringLiteral("VEN_CF"), textoOuNulo(d.VEN_CF));
    v.setValue(QStringLiteral("VEN_NUMSERIE"), textoOuNulo(d.VEN_NUMSERIE));
    v.setValue(QStringLiteral("VEN_COO"), textoOuNulo(d.VEN_COO));
    v.setValue(QStringLiteral("VEN_CCF"), textoOuNulo(d.VEN_CCF));
    v.setValue(QStringLiteral("VEN_ECF"), inteiroOuNulo(d.NumECF));
    // the printers give the movement date as dd/MM/yy or dd/MM/yyyy ("00/00/00" while no day is open)
    const QDate dataEcf = Untfuncoes::TextoParaData(d.VEN_DATAECF);
    // Text that gives no valid date, such as "00/00/00", is stored as null instead of stopping the
    // sale.
    v.setValue(QStringLiteral("VEN_DATAECF"), dataEcf.isValid() ? SqlValue(dataEcf) : SqlValue());
    // A negative counter means no value is known and is stored as null; 0 is a real value and is
    // kept.
    v.setValue(QStringLiteral("VEN_CRZ"), MDIdentity(m_core).iVEN_CRZ < 0 ? SqlValue() : SqlValue(MDIdentity(m_core).iVEN_CRZ));
    v.setValue(QStringLiteral("DOI_CODIGO"), inteiroOuNulo(d.TipoDocumento));
    v.setValue(QStringLiteral("DOC_DOCUMENTO"), textoOuNulo(d.DOC_DOCUMENTO));
    v.setValue(QStringLiteral("VEN_NOMECLI"), textoOuNulo(d.VEN_NOMECLI));
    v.setValue(QStringLiteral("VEN_ENDERECOCLI"), textoOuNulo(d.VEN_ENDERECOCLI));
    v.setValue(QStringLiteral("VEN_DOTZID"), textoOuNulo(cifrar(d.VEN_DOTZID)));
    v.setValue(QStringLiteral("VEN_INFADICIONAL"), QString());
    // The totals start at zero rather than null, so later sums and comparisons on the row have a
    // number to work with.
    for (const char *campo : {"VEN_VLRBRUTO", "VEN_VLRTOTAL", "VEN_VLRDESCTO", "VEN_VLRPAGO", "VEN_TROCO",
                              "VEN_GORJETA", "VEN_DIFERENCA", "VEN_VLRCVALE", "VEN_VLRTRANSFCTACL"})
        v.setValue(QString::fromLatin1(campo), Currency());
    v.Post();
    return controle;
}
