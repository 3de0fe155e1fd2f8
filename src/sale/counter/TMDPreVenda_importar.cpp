// Import of a pre-sale into the open counter sale, and the cancellation of pre-sales left open
// from earlier days.
#include "sale/counter/TMDPreVenda.h"

#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "fiscal/ecf/TMDFiscal.h"
#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/Untpafecf_registros.h"
#include "cash/TMDCaixa.h"
#include "sale/counter/TmdBalcao.h"
#include "core/settings/Untmd.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/input/TMDInput.h"
#include "core/journal/TMDJournal.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDSettings.h"
#include "sale/model/DestinoPreVenda.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/Untfuncoes_venda.h"

#include <set>

namespace {

// The pre-sale's items to import. A removed item stays in PREVENDAITEM flagged PVI_CANCELADO (the
// kiosk stores its order's items, cancelled ones too, with the flag; a cancelled pre-sale flags
// its items), so the import leaves the flagged rows out: reading every row would put removed
// items into the sale and charge the customer for them.
QString sqlItens(bool filtrarTipo)
{
    // Decides where an item's PVI_TRP comes from. Normally it is the value stored with the item.
    // With CFG_BALPREVENDAIMPTRP set to "D" it is read again from the product: from this
    // terminal's RELTRPPDV row when CFG_TRPPDV is active, otherwise from RCADPRODUTO. All three
    // arrive under the same column name, so the import does not need to know which was used.
    QString rota = QStringLiteral("PVI.PVI_TRP");
    if (MDSettings->LerConfiguracao(QStringLiteral("CFG_BALPREVENDAIMPTRP")).toUpper() == QLatin1String("D"))
        rota = MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_TRPPDV")) ? QStringLiteral("RTP.TRP_CODIGO")
                                                                   : QStringLiteral("R.TRP_CODIGO");
    // Product and level are inner joins: an item whose registration is gone is not returned. The
    // terminal join is a LEFT JOIN limited to sequence 1, so a terminal without its own row does
    // not drop the item. A NULL cancel flag counts as not cancelled.
    QString sql = QStringLiteral(
        "SELECT PVI.PVI_NUMLANCTO, PVI.PRO_CODIGO, PVI.PNI_NIVEL, PVI.PVI_QTDE, PVI.PVI_VALOR, PVI.PVI_VALORPO, "
        "PVI.PVI_COMBINADO, PVI.PVI_IMPR, PVI.DPI_CODIGO, %1 AS PVI_TRP, PVI.PVI_OBSERVACAO, PVI.PVI_HRPRODUCAOINI, "
        "PVI.PVI_HRPRODUCAOFIM, P.PRO_DESCRICAO, P.PRO_IMPRDEPTODESMEMBRARVO, P.PRO_UNIDADE, N.PNI_DESCRICAO, "
        "PVI.PVI_NUMLANCTOPRINCIPAL, PVI.PVI_VOOBRIGATORIA, R.PRO_CODBARRA, R.PRO_BALANCA, R.PRO_QTDEFRACIONADA, PVI.COP_CODIGO "
        "FROM PREVENDAITEM PVI "
        "JOIN CADPRODUTONIVEL N ON N.LOJ_CODIGO = PVI.LOJ_CODIGO AND N.PRO_CODIGO = PVI.PRO_CODIGO AND N.PNI_NIVEL = PVI.PNI_NIVEL "
        "JOIN CADPRODUTO P ON P.LOJ_CODIGO = PVI.LOJ_CODIGO AND P.PRO_CODIGO = PVI.PRO_CODIGO "
        "JOIN RCADPRODUTO R ON R.LOJ_CODIGO = PVI.LOJ_CODIGO AND R.PRO_CODIGO = PVI.PRO_CODIGO "
        "LEFT JOIN RELTRPPDV RTP ON RTP.LOJ_CODIGO = PVI.LOJ_CODIGO AND RTP.PRO_CODIGO = PVI.PRO_CODIGO "
        "AND RTP.PDV_CODIGO = :PDV AND RTP.TPD_SEQUENCIA = 1 "
        "WHERE PVI.LOJ_CODIGO = :LOJ AND PVI.PRV_CONTROLE = :PRV AND COALESCE(PVI.PVI_CANCELADO, 'N') = 'N'")
                      .arg(rota);
    // The caller must bind :TVS exactly when this condition is added, so ImportarPreVenda passes
    // the same setting to both.
    if (filtrarTipo)
        sql += QStringLiteral(" AND PVI.PVI_TIPOVENDASITE = :TVS");
    // The order matters to the import: combined groups are recognised by neighbouring items, and a
    // guided option may fall back on the item just before it.
    return sql + QStringLiteral(" ORDER BY PVI.PVI_NUMLANCTO");
}

// Returns the highest combined-group number in the open sale, or 0 when there is none, so that
// imported groups can be numbered after it. It leaves the cursor on the last item.
int maiorCombinado()
{
    int maior = 0;
    ClientDataSet &it = MDVenda->cdsVendaItem;
    if (!it.Active())
        return 0;
    const bool filtrado = it.Filtered();
    // Rows hidden by the filter hold group numbers too. They are included here, and the filter is
    // then put back as it was.
    it.setFiltered(false);
    for (it.First(); !it.Eof(); it.Next())
        maior = std::max(maior, int(it.FieldByName(QStringLiteral("VIT_COMBINADO")).asInteger()));
    it.setFiltered(filtrado);
    it.Last();
    return maior;
}
// The one cash payment that closes the coupon of an expired pre-sale.
tFinalizadores pagamentoDinheiro()
{
    // Valor is left for the caller, who sets it to the total of the sale being closed.
    tFinalizadores f;
    f.VFI_NUMFINA = 1;
    f.Codigo = 1;
    f.Nome = QStringLiteral("Dinheiro");
    f.FormaFiscal = TMDFiscal::FormaDinheiroNoEcf();
    f.ECF_DESCRICAO = f.FormaFiscal.left(16);
    const QString nao = QStringLiteral("N");
    f.EmiteCVale = f.ContraVale = f.ValidarTicket = f.AutGerente = nao;
    return f;
}
// The counter sale as the import's destination: opened in the mode (an expired pre-sale opens
// its own sale), its items written into the screen's receipt unless the pre-sale expired.
class DestinoBalcao final : public DestinoPreVenda
{
public:
    // Holds a reference to the counter screen, so the numbers and totals the import changes
    // through this object are the screen's own.
    DestinoBalcao(TmdBalcao &bal, const QString &ModoVenda, bool Expirada) : m_bal(bal), m_modo(ModoVenda), m_expirada(Expirada) {}
    int TipoVenda() const override { return 1; }
    bool SistemaECF() const override { return m_bal.bSistemaECF; }
    QDate DataItem() const override
    {
        // An expired pre-sale is launched on the fiscal printer's day when that is known; every
        // other import uses the cash day.
        return m_expirada && MDIdentity->dDATA_ECF.isValid() ? MDIdentity->dDATA_ECF.date() : MDIdentity->dCAI_DATA;
    }
    bool Abrir() override
    {
        // A sale that is already open is reused and the items join it. Because of this, a failed
        // import must have its sale cancelled before the next one starts.
        if (!m_bal.bVendaAberta && !m_bal.NovaVenda(m_modo, m_expirada))
            return false;
        // A sale without both of its numbers counts as not opened, even if NovaVenda succeeded.
        return m_bal.iVEN_CONTROLE > 0 && m_bal.iVBA_CTRLALEAT > 0;
    }
    int VEN_CONTROLE() const override { return m_bal.iVEN_CONTROLE; }
    int &VIT_NUMLANCTO() override { return m_bal.iVIT_NUMLANCTO; }
    int &VIT_NUMLANCTOF() override { return m_bal.iVIT_NUMLANCTOF; }
    Currency &vTotBruto() override { return m_bal.vTotBruto; }
    ClientDataSet *cdsCupom() override
    {
        // The touch list exists only for a "TS" import that is not expired; it is created here if
        // the screen has not done so yet.
        if (m_expirada || m_modo != QLatin1String("TS"))
            return nullptr;
        if (!m_bal.cdsCupom.Active())
            Untfuncoes::CriarListaCupom(m_bal.cdsCupom);
        return &m_bal.cdsCupom;
    }
    // The text receipt is the counterpart of the touch list: one of the two is given for a normal
    // import, and neither for an expired pre-sale, which therefore leaves the screen's receipt
    // alone.
    QStringList *memCupom() override { return m_expirada || m_modo == QLatin1String("TS") ? nullptr : &m_bal.memCupom; }

private:
    TmdBalcao &m_bal;
    QString m_modo;
    bool m_expirada;
};

} // namespace

// Runs after all items are in the sale, because it needs the final sale number of both the option
// and its main item. Its edits to the sale items are pending and are saved by the AplicarVenda at
// the end of ImportarPreVenda.
bool TMDPreVenda::religarVendaGuiada(const std::vector<ItemImportado> &Itens, ClientDataSet *cdsCupom)
{
    const int loja = MDIdentity->iLOJ_CODIGO;
    // The product a guided step offers is the top of its chain of main products (a chain that
    // comes back to a product already seen stops there).
    const auto topo = [&](int produto, int &Topo) {
        // Climbs one main product at a time: if 30 belongs to 20 and 20 has none, the top is 20.
        // The set of visited codes ends a circular chain, so 10 to 20 and back to 10 stops at 10
        // instead of querying forever.
        std::set<int> vistos;
        Topo = produto;
        while (vistos.insert(Topo).second) {
            DataSetPtr ds;
            if (MDDatabase->Consultar(QStringLiteral("SELECT PRO_CODIGOPRINCIPAL FROM CADPRODUTO WHERE LOJ_CODIGO = :LOJ AND PRO_CODIGO = :PRO"),
                                      ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}, {"PRO", Topo}})
                != TMDDatabase::rsOk)
                return false; // shown by the database layer
            // No parent means that the current product is the top, which is a normal end and not a
            // failure.
            if (ds->IsEmpty() || ds->Field(0).isNull())
                return true;
            Topo = int(ds->Field(0).asInteger());
        }
        return true;
    };
    // The item's row on the touch receipt takes the guided-sale context a launch on the screen
    // gives it, so that its step can be swapped and asked again. The links name the sale's own
    // launch numbers, not the pre-sale's: a sale that held items before the import numbers the
    // imported ones further on.
    const auto marcarCupom = [cdsCupom](int VIT_NUMLANCTO, int principal, int produtoVO, int sequencia, bool obrigatorio,
                                        bool composicao) {
        // Nothing is marked when there is no touch list, when the list lacks the guided-sale
        // columns, or when the item is not on it. None of these stops the import.
        if (!cdsCupom || !cdsCupom->Active() || !cdsCupom->hasField(QStringLiteral("NUMLANCTOPRINCIPAL"))
            || !cdsCupom->Locate(QStringLiteral("VIT_NUMLANCTO"), {SqlValue(VIT_NUMLANCTO)}))
            return;
        const auto flag = [](bool b) { return b ? QStringLiteral("S") : QStringLiteral("N"); };
        cdsCupom->Edit();
        cdsCupom->setValue(QStringLiteral("NUMLANCTOPRINCIPAL"), principal);
        cdsCupom->setValue(QStringLiteral("PRO_CODIGOVO"), produtoVO);
        cdsCupom->setValue(QStringLiteral("SEQUENCIAVO"), sequencia);
        cdsCupom->setValue(QStringLiteral("GRUPOOBRIGATORIO"), flag(obrigatorio));
        cdsCupom->setValue(QStringLiteral("COMPOSICAO"), flag(composicao));
        cdsCupom->Post();
    };
    ClientDataSet &it = MDVenda->cdsVendaItem;
    for (size_t i = 0; i < Itens.size(); ++i) {
        const ItemImportado &opcao = Itens[i];
        if (opcao.PVI_NUMLANCTOPRINCIPAL <= 0)
            continue; // a main item
        // A part is tied only to the item the pre-sale names, without falling back on its
        // neighbour. It gets step 0 and no mandatory mark, and its row in the sale keeps the link
        // given when it was inserted.
        if (opcao.COP_CODIGO > 0) {
            // A composition part, under the item the pre-sale names.
            for (const ItemImportado &m : Itens)
                if (m.PVI_NUMLANCTO == opcao.PVI_NUMLANCTOPRINCIPAL) {
                    marcarCupom(opcao.VIT_NUMLANCTO, m.VIT_NUMLANCTO, m.PRO_CODIGO, 0, false, true);
                    break;
                }
            continue;
        }
        int oferecido = 0;
        if (!topo(opcao.PRO_CODIGO, oferecido))
            return false;
        // The main item: the one the pre-sale names, else the item just before the option.
        std::vector<const ItemImportado *> candidatos;
        // Candidates are tried in this order, so the named item wins whenever one of its steps
        // offers the product. The first item of the list has no neighbour to fall back on.
        for (const ItemImportado &m : Itens)
            if (m.PVI_NUMLANCTO == opcao.PVI_NUMLANCTOPRINCIPAL)
                candidatos.push_back(&m);
        if (i > 0)
            candidatos.push_back(&Itens[i - 1]);
        for (const ItemImportado *principal : candidatos) {
            DataSetPtr passo;
            // Finds the earliest step of the candidate's guided sale whose touch group contains
            // the offered product. If several steps offer it, the lowest sequence decides the
            // mandatory flag.
            if (MDDatabase->Consultar(QStringLiteral("SELECT FIRST 1 V.CVO_OBRIGATORIO, V.CVO_SEQUENCIA FROM CONFIGVENDAORIENTADA V "
                                                     "JOIN CADPRODUTOGRUPOTOUCH G ON G.LOJ_CODIGO = V.LOJ_CODIGO AND "
                                                     "G.GRT_CODIGO = V.GRT_CODIGO AND G.PRO_CODIGO = :OFER "
                                                     "WHERE V.LOJ_CODIGO = :LOJ AND V.PRO_CODIGO = :PRO ORDER BY V.CVO_SEQUENCIA"),
                                      passo, TMDDatabase::ibtAuxiliar, {{"OFER", oferecido}, {"LOJ", loja}, {"PRO", principal->PRO_CODIGO}})
                != TMDDatabase::rsOk)
                return false; // shown by the database layer
            // This candidate does not offer the product, so the next one is tried. If none does,
            // the option keeps the link and flag it was imported with.
            if (passo->IsEmpty())
                continue;
            const bool obrigatorio = passo->Field(0).asString() == QLatin1String("S");
            if (it.Locate(QStringLiteral("VIT_NUMLANCTO"), {SqlValue(opcao.VIT_NUMLANCTO)})) {
                it.Edit();
                // Replaces the link with the main item's number in the sale. If the option names
                // pre-sale item 4 and that became sale item 8, the value stored is 8.
                it.setValue(QStringLiteral("VIT_NUMLANCTOPRINCIPAL"), principal->VIT_NUMLANCTO);
                it.setValue(QStringLiteral("VIT_VOOBRIGATORIA"), obrigatorio ? QStringLiteral("S") : QStringLiteral("N"));
                it.Post();
            }
            marcarCupom(opcao.VIT_NUMLANCTO, principal->VIT_NUMLANCTO, principal->PRO_CODIGO, int(passo->Field(1).asInteger()),
                        obrigatorio, false);
            // The first candidate that fits is final; going on would let the neighbouring item
            // overwrite the link to the named one.
            break;
        }
    }
    return true;
}

bool TMDPreVenda::copiarCuponsPreVenda(int PRV_CONTROLE, int VEN_CONTROLE, const QDate &CAI_DATA)
{
    const int loja = MDIdentity->iLojaPadrao;
    DataSetPtr ds;
    // The pre-sale keeps its coupons by their codes.
    if (MDDatabase->Consultar(QStringLiteral("SELECT C.CUP_CONTROLE, PC.VCP_USUGERENTE FROM PREVENDAPROMOCAOCUPOM PC JOIN CADPROMOCAOCUPOM C ON "
                                             "C.LOJ_CODIGO = PC.LOJ_CODIGO AND C.CUP_CODIGO = PC.CUP_CODIGO WHERE PC.LOJ_CODIGO = :LOJ "
                                             "AND PC.PRV_CONTROLE = :PRV ORDER BY C.CUP_CONTROLE"),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}, {"PRV", PRV_CONTROLE}})
        != TMDDatabase::rsOk)
        return false; // shown by the database layer
    ClientDataSet &cds = MDVenda->cdsVendaCupomFidelidade;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const int cupom = int(ds->FieldByName(QStringLiteral("CUP_CONTROLE")).asInteger());
        // Skips a coupon that is already in the sale, which also covers a code repeated in the
        // query result. When the coupon set is not open, nothing is copied and the method still
        // succeeds.
        if (!cds.Active() || cds.Locate(QStringLiteral("CUP_CONTROLE"), {SqlValue(cupom)}))
            continue;
        // The row is only added in memory; the AplicarVenda that follows in ImportarPreVenda saves
        // it.
        cds.Append();
        cds.setValue(QStringLiteral("LOJ_CODIGO"), loja);
        cds.setValue(QStringLiteral("CAI_DATA"), CAI_DATA);
        cds.setValue(QStringLiteral("VEN_CONTROLE"), VEN_CONTROLE);
        cds.setValue(QStringLiteral("CUP_CONTROLE"), cupom);
        // The supervisor who let the coupon into the pre-sale, when one was asked.
        const QString gerente = ds->FieldByName(QStringLiteral("VCP_USUGERENTE")).asString().trimmed();
        if (cds.hasField(QStringLiteral("VCP_USUGERENTE")))
            cds.setValue(QStringLiteral("VCP_USUGERENTE"), gerente.isEmpty() ? SqlValue() : SqlValue(gerente));
        cds.Post();
    }
    return true;
}

QStringList TMDPreVenda::MensagensPreVendaExpirada(int PRV_CONTROLE)
{
    QStringList linhas;
    if (!MDIdentity->dDadosPAF_ECF.PAF_MD5RELACAOTXT.isEmpty()) {
        QString md5 = QStringLiteral("MD-5:") + Untpafecf::ObterMD5RELACAOTXT();
        if (MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_PRGCIDADANIA"), 0) == 4)
            md5 += QStringLiteral(" \"NL\"");
        linhas << md5;
    }
    // The number is padded with zeros to ten digits: pre-sale 1234 prints as PV0000001234.
    linhas << QStringLiteral("PV") + QString::number(PRV_CONTROLE).rightJustified(10, QLatin1Char('0'));
    return linhas;
}

// Reads items, notes and header before opening the sale, so a pre-sale with nothing to import does
// not start one. Then each item goes through the same sequence: journal, printer, sale row,
// commit, receipt, links, notes. Every item is committed separately, so a return of false can
// leave earlier items in an open sale; the caller has to cancel it.
bool TMDPreVenda::ImportarPreVenda(int iPRV_CONTROLE, int iTipoVenda, bool Expirada, const QString &ModoVenda)
{
    // The sale the items go into: the counter's, or the delivery order its module hands over.
    std::unique_ptr<DestinoPreVenda> destino;
    if (iTipoVenda == 1) {
        destino = std::make_unique<DestinoBalcao>(TmdBalcao::criar(), ModoVenda, Expirada);
    } else if (iTipoVenda == 2) {
        const GanchosPreVenda &g = GanchosPreVenda::instancia();
        // The delivery module supplies this hook; on a terminal without it the import is refused
        // before anything is read.
        if (!g.DestinoDelivery) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("A importação de pré-venda no delivery não está disponível neste terminal."));
            return false;
        }
        destino = g.DestinoDelivery(ModoVenda);
    } else {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("A importação de pré-venda para este tipo de venda não está disponível neste terminal."));
        return false;
    }
    if (!destino)
        return false;
    const int loja = MDIdentity->iLojaPadrao;
    const bool filtrar = MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_PREVENDAFILTRARTIPOVENDAPDV"));
    SqlParams p{{"LOJ", loja}, {"PRV", iPRV_CONTROLE}, {"PDV", MDIdentity->iPDV_CODIGO}};
    if (filtrar)
        p.push_back({"TVS", int(MDVenda->ObterTipoVendaSite(iTipoVenda, 0))});
    DataSetPtr itens;
    // A failed query and an empty pre-sale end the same way. The message is held back for expired
    // pre-sales, which run in a batch that would otherwise stop at each one.
    if (MDDatabase->Consultar(sqlItens(filtrar), itens, TMDDatabase::ibtAuxiliar, p) != TMDDatabase::rsOk || itens->IsEmpty()) {
        if (!Expirada)
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não há item para ser importado."));
        return false;
    }
    DataSetPtr obs, cab;
    // Without its notes or its header the pre-sale would be imported incomplete: stop (shown).
    if (MDDatabase->Consultar(QStringLiteral("SELECT O.PVI_NUMLANCTO, O.OBS_CODIGO, C.OBS_DESCRICAO FROM PREVENDAITEMOBS O JOIN "
                                 "CADOBSERVACAO C ON C.LOJ_CODIGO = O.LOJ_CODIGO AND C.OBS_CODIGO = O.OBS_CODIGO "
                                 "WHERE O.LOJ_CODIGO = :LOJ AND O.PRV_CONTROLE = :PRV ORDER BY O.PVI_NUMLANCTO"),
                      obs, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}, {"PRV", iPRV_CONTROLE}})
            != TMDDatabase::rsOk
        || MDDatabase->Consultar(QStringLiteral("SELECT PRV_CPFCNPJ, FUN_CODIGO, OIM_CONTROLE, PRV_CTRLALEAT FROM PREVENDA "
                                 "WHERE LOJ_CODIGO = :LOJ AND PRV_CONTROLE = :PRV"),
                         cab, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}, {"PRV", iPRV_CONTROLE}})
               != TMDDatabase::rsOk)
        return false;
    // The attendant of the pre-sale is carried to each item; 0 stands for a header that was not
    // found.
    const int garcom = cab && !cab->IsEmpty() ? int(cab->FieldByName(QStringLiteral("FUN_CODIGO")).asInteger()) : 0;
    if (iTipoVenda == 1) {
        TmdBalcao &bal = TmdBalcao::criar();
        if (cab && !cab->IsEmpty() && MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_PREVDIDENTCLIAUTO"))) {
            bal.sDOC_DOCUMENTO = cab->FieldByName(QStringLiteral("PRV_CPFCNPJ")).asString().trimmed();
            // A CPF has 11 digits, so that length selects document type 2 and any other length
            // type 1.
            bal.iDOI_CODIGO = bal.sDOC_DOCUMENTO.size() == 11 ? 2 : 1;
            bal.iDOC_CODIGO = MDVenda->ConsultarDocumentoCliente(bal.iDOI_CODIGO, bal.sDOC_DOCUMENTO);
        }
        // Must be set before the sale is opened and before SistemaECF() is read below, since that
        // value decides whether the items go to the printer.
        if (Expirada)
            bal.bSistemaECF = Untmd::gb_VendBalcFisc;
    }
    if (!destino->Abrir())
        return false;
    // These are references to the destination's own counters. Changing them in the loop also moves
    // the numbering that the next manual launch will use.
    int &proximo = destino->VIT_NUMLANCTO();
    int &proximoF = destino->VIT_NUMLANCTOF();
    // Zero means that the sale has no items yet, so both numberings start at 1. A sale already in
    // progress carries on from its current numbers.
    if (proximo == 0)
        proximo = proximoF = 1;
    const int venda = destino->VEN_CONTROLE();
    const quint8 tipoVendaSite = MDVenda->ObterTipoVendaSite(iTipoVenda, 0);
    // The date the sale's rows carry: the cash day's at the counter, the order's on delivery.
    const QDate dataVenda = iTipoVenda == 1 ? MDIdentity->dCAI_DATA : destino->DataItem();

    // The pre-sale goes with the sale (its situation follows the sale's closing or cancelling).
    ClientDataSet &imp = MDVenda->cdsVendaImpPreVenda;
    // Importing the same pre-sale again into this sale does not add a second row for it.
    if (!imp.Locate(QStringLiteral("PRV_CONTROLE"), {SqlValue(iPRV_CONTROLE)})) {
        imp.Append();
        imp.setValue(QStringLiteral("LOJ_CODIGO"), loja);
        imp.setValue(QStringLiteral("CAI_DATA"), dataVenda);
        imp.setValue(QStringLiteral("VEN_CONTROLE"), venda);
        imp.setValue(QStringLiteral("PRV_CONTROLE"), iPRV_CONTROLE);
        if (cab && !cab->IsEmpty()) {
            imp.setValue(QStringLiteral("OIM_CONTROLE"), cab->FieldByName(QStringLiteral("OIM_CONTROLE")));
            imp.setValue(QStringLiteral("PRV_CTRLALEAT"), cab->FieldByName(QStringLiteral("PRV_CTRLALEAT")));
        }
        imp.Post();
    }

    const bool fiscal = destino->SistemaECF();
    // Read before the first item is inserted, because the imported items would raise the maximum
    // themselves.
    const int combinadoBase = maiorCombinado();
    std::vector<ItemImportado> importados; // for the guided-sale links of a touch import
    int grupoAnterior = 0, combinadoAtual = 0, novosGrupos = 0;
    for (itens->First(); !itens->Eof(); itens->Next()) {
        auto f = [&](const char *n) { return itens->FieldByName(QString::fromLatin1(n)); };
        const int pvi = int(f("PVI_NUMLANCTO").asInteger());
        const int produto = int(f("PRO_CODIGO").asInteger());
        const QString nivelDesc = f("PNI_DESCRICAO").asString().trimmed();
        QString descricao = f("PRO_DESCRICAO").asString().trimmed();
        if (!nivelDesc.isEmpty())
            descricao += QLatin1Char('/') + nivelDesc;
        QString VIT_CF = QStringLiteral("N");
        const int grupo = int(f("PVI_COMBINADO").asInteger());
        // Gives the pre-sale's groups new numbers after those of the sale. With a base of 2, the
        // groups 0, 1, 1, 0, 2 become 0, 3, 3, 0, 4. A change of value starts a new group, so the
        // items of one group have to be next to each other.
        if (grupo != grupoAnterior) {
            combinadoAtual = grupo > 0 ? combinadoBase + ++novosGrupos : 0;
            grupoAnterior = grupo;
        }
        // This code is for the receipt line: the bar code, or the product code when there is none.
        // The sale row below still gets the bar code as registered, even when it is empty.
        QString codigo = f("PRO_CODBARRA").asString();
        if (codigo.isEmpty())
            codigo = QString::number(produto);
        const int principalPvi = int(f("PVI_NUMLANCTOPRINCIPAL").asInteger());
        // The link keeps the same distance as in the pre-sale. If the item is number 5 there, its
        // main item number 3, and it is about to become 12 in the sale, the link is 12 - (5 - 3) =
        // 10. Main items get 0.
        const int principal = principalPvi > 0 ? proximo - (pvi - principalPvi) : 0;
        const Currency qtde = f("PVI_QTDE").asCurrency();
        const Currency valor = f("PVI_VALOR").asCurrency();
        const Currency subtotal = Untfuncoes::ArredondarProduto({qtde, valor}, 2);
        int numero = proximo;
        // An item worth nothing is not registered on the fiscal coupon, so it takes fiscal number
        // 0 and uses none up.
        int numeroF = subtotal > Currency() ? proximoF : 0;
        // Every item keeps its tax code; a missing one is told on a fiscal sale and the import goes on.
        QString aliquota, motivo;
        // The look-up must stay first in the condition because it also fills aliquota. With the
        // fiscal test in front, a non-fiscal sale would save its items without a tax code.
        if (!TMDFiscal::BuscaAliquota(produto, aliquota, motivo, false) && fiscal)
            Untfuncoes::Mensagem(kAtencao, motivo
                                               + (ModoVenda == QLatin1String("TS") ? QStringLiteral(" Produto código: ")
                                                                                   : QStringLiteral(" do produto código: "))
                                               + QString::number(produto));
        if (fiscal && subtotal > Currency()) {
            if (iTipoVenda == 1)
                TmdBalcao::criar().iPRO_CODIGO = produto;
            // The short description replaces the full one from here on, so the coupon, the sale
            // row and the receipt line all show the same text.
            const QString resumida = MDVenda->DescricaoResumidaProduto(QString::number(produto), false);
            if (!resumida.isEmpty())
                descricao = nivelDesc.isEmpty() ? resumida : resumida + QStringLiteral(" / ") + nivelDesc;
            VIT_CF = QStringLiteral("S");
            // The journal entry is written before the printer is driven and removed after the item
            // is committed. If the program stops in between, the entry still tells which item was
            // being registered.
            const ClientDataSet &v = MDVenda->cdsVenda;
            // Without the intent in the journal the printer is not driven (the writer told the operator).
            if (!MDJournal->GravarControlepOperacaoItem(
                {.Etapa = 1, .VEN_CF = v.FieldByName(QStringLiteral("VEN_CF")).asString(), .LOJ_CODIGO = loja,
                 .CAI_DATA = dataVenda, .VEN_CONTROLE = venda, .VEN_TIPOVENDA = iTipoVenda,
                 .VIT_NUMLANCTO = numero, .VIT_NUMLANCTOF = numeroF, .VIT_HORA = QTime::currentTime(),
                 .PRO_CODIGO = produto, .PNI_NIVEL = int(f("PNI_NIVEL").asInteger()), .VIT_VLRUNIT = valor,
                 .VIT_VLRPO = f("PVI_VALORPO").asCurrency(), .VIT_QTDE = qtde, .VIT_IMPR = f("PVI_IMPR").asString(),
                 .GAR_CODIGO = garcom, .VIT_OBSERVACAO = f("PVI_OBSERVACAO").asString(),
                 .DPI_CODIGO = int(f("DPI_CODIGO").asInteger()), .VIT_COMBINADO = combinadoAtual,
                 .VIT_TRP = int(f("PVI_TRP").asInteger()), .TipoVendaSite = tipoVendaSite,
                 .VIT_ALIQUOTA = aliquota, .VIT_CF = VIT_CF, .VIT_NUMLANCTOPRINCIPAL = principal,
                 .VIT_VOOBRIGATORIA = f("PVI_VOOBRIGATORIA").asString()}))
                return false;
            // Rounding to three places first means that a trace such as 2.0004 counts as whole,
            // while 1.5 leaves a remainder and counts as fractional.
            const bool fracao = Untfuncoes::Arredondar(qtde, 3).raw() % Currency::Scale != 0;
            // A printer that takes every quantity as fractional gets the store's quantity mask.
            const bool sempreFracionada = MDIdentity->sECFTipoQtde == QLatin1String("F");
            const QString tipo = sempreFracionada || fracao ? QStringLiteral("F") : QStringLiteral("I");
            // A fractional quantity on an ordinary printer is sent with three decimals, 1.5 as
            // 1.500 with the locale's separator; the other cases use the store's mask. When the
            // registration fails, the method returns with the journal entry still in place.
            if (!Untecf::RegistrarItem({.Modelo = MDIdentity->iECF, .Codigo = QString::number(produto), .Descricao = descricao,
                                        .Aliquota = aliquota, .TipoQtde = tipo,
                                        .Qtde = qtde.format(fracao && !sempreFracionada ? QStringLiteral("#########0.000")
                                                                                        : Untfuncoes::MascaraQTDE()),
                                        .VlrUnit = valor.format(QStringLiteral("#####0.00")),
                                        // the item's own number on the coupon, not a fixed 1: a
                                        // registration the printer took but did not answer is known
                                        // by the coupon's last item carrying that number
                                        .Unidade = f("PRO_UNIDADE").asString(), .NumItem = numeroF}))
                return false;
        }
        // May differ from dataVenda: an expired pre-sale at the counter can carry the printer's
        // day on the item while the sale's other rows carry the cash day.
        const QDate data = destino->DataItem();
        const VendaItemInserido item = MDVenda->InserirVendaItem(
            {.CAI_DATA = data, .HRProducaoINI = f("PVI_HRPRODUCAOINI").asDateTime(),
             .HRProducaoFim = f("PVI_HRPRODUCAOFIM").asDateTime(), .VEN_CONTROLE = venda,
             .VIT_NUMLANCTO = numero, .VIT_NUMLANCTOF = numeroF, .VIT_HORA = QTime::currentTime(),
             .PRO_CODIGO = produto, .PRO_CODBARRA = f("PRO_CODBARRA").asString(),
             .PNI_NIVEL = int(f("PNI_NIVEL").asInteger()), .PRO_DESCRICAO = descricao, .PNI_DESCRICAO = nivelDesc,
             .PRO_UNIDADE = f("PRO_UNIDADE").asString(), .VIT_VLRUNIT = valor,
             .VIT_VLRPO = f("PVI_VALORPO").asCurrency(),
             // the touch counter import gives the item its product's counter discount
             .PDE_VALOR = ModoVenda == QLatin1String("TS") && iTipoVenda == 1 ? MDVenda->RetornarValorDescontoItemAA(produto, 1)
                                                                              : Currency(),
             .VIT_QTDE = qtde, .VIT_IMPR = f("PVI_IMPR").asString(),
             .GAR_CODIGO = garcom, .VIT_OBSERVACAO = f("PVI_OBSERVACAO").asString(),
             .DPI_CODIGO = int(f("DPI_CODIGO").asInteger()), .VIT_COMBINADO = combinadoAtual,
             .VIT_TRP = int(f("PVI_TRP").asInteger()), .TipoVendaSite = tipoVendaSite,
             .VIT_ALIQUOTA = aliquota, .VIT_CF = VIT_CF, .VIT_NUMLANCTOPRINCIPAL = principal,
             .PRO_BALANCA = f("PRO_BALANCA").asString() == QLatin1String("S"),
             .PRO_QTDEFRACIONADA = f("PRO_QTDEFRACIONADA").asString() == QLatin1String("S"),
             .VIT_VOOBRIGATORIA = f("PVI_VOOBRIGATORIA").asString(),
             .ps_DesmVO = f("PRO_IMPRDEPTODESMEMBRARVO").asString()});
        // The numbers passed in were proposals. Receipt, links and the next item's number follow
        // the ones reported back here.
        numero = item.VIT_NUMLANCTO;
        numeroF = item.VIT_NUMLANCTOF;
        if (MDVenda->AplicarVenda() != 0) {
            // The item is not in the database: the import stops here, the caller cancels the sale.
            MDLogs->GravarLogPDVTXT(QStringLiteral("PREVENDA"),
                                QStringLiteral("Falha ao gravar o item %1 da pré-venda %2.").arg(pvi).arg(iPRV_CONTROLE));
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não foi possível gravar o item da pré-venda. A importação foi interrompida."));
            return false;
        }
        // The commit has to come before the journal entry is removed. The other way round, a stop
        // between the two would leave an item on the coupon with neither a saved row nor a journal
        // entry.
        MDDatabase->ConfirmarTransacaoPermanecerAberta(1);
        if (VIT_CF == QLatin1String("S"))
            MDJournal->ExcluirControleOperacao();
        // Added after the commit, so the total covers saved items only. It is also the amount used
        // to pay the coupon of an expired pre-sale.
        destino->vTotBruto() += subtotal;
        if (ClientDataSet *cupom = destino->cdsCupom())
            Untfuncoes::TXTCdsRegItem(*cupom, {.VIT_NUMLANCTO = numero, .sCodBarra = codigo, .sDescricao = descricao,
                                               .sNivelDescricao = nivelDesc, .sUnidade = f("PRO_UNIDADE").asString(), .Qtde = qtde,
                                               .VlrUnit = valor, .sObservacao = f("PVI_OBSERVACAO").asString()});
        else if (QStringList *memo = destino->memCupom())
            Untfuncoes::TXTRegItem(*memo, {.sNumItem = QString::number(numero), .sCodigo = codigo,
                                           .sObservacao = f("PVI_OBSERVACAO").asString(), .VlrUnit = valor, .Qtde = qtde,
                                           .sUnidade = f("PRO_UNIDADE").asString(), .sNivelDescricao = nivelDesc,
                                           .sDescricao = descricao});
        // Writes the sale and item number back to the pre-sale item. A counter sale also gets the
        // link row that AgruItemPreVenda reads; a delivery order does not.
        if (MDDatabase->ExecutarSQL(QStringLiteral("UPDATE PREVENDAITEM SET VEN_CONTROLE = :VEN, VIT_NUMLANCTO = :VIT WHERE "
                                           "LOJ_CODIGO = :LOJ AND PRV_CONTROLE = :PRV AND PVI_NUMLANCTO = :PVI"),
                            3, TMDDatabase::ibtAuxiliar,
                            {{"VEN", venda}, {"VIT", numero}, {"LOJ", loja}, {"PRV", iPRV_CONTROLE}, {"PVI", pvi}})
                != TMDDatabase::rsOk
            || (iTipoVenda == 1 && !InseItemImp(MDIdentity->dCAI_DATA, venda, numero, iPRV_CONTROLE, pvi)))
            return false; // shown by the database layer
        if (obs) {
            // IncluirObservacao is given no item number, so the notes must be added here, before
            // the next item is inserted. The list is walked from the start for each item.
            for (obs->First(); !obs->Eof(); obs->Next())
                if (obs->Field(0).asInteger() == pvi
                    && !MDVenda->IncluirObservacao(int(obs->Field(1).asInteger()), obs->Field(2).asString(), false))
                    return false; // shown by the sale record set
        }
        // The values are positional and all of them are int, so they must follow the field order
        // of ItemImportado; a swap would compile without any warning.
        importados.push_back({pvi, principalPvi, int(f("COP_CODIGO").asInteger()), produto, numero});
        // Continues from the number the item really took and, through the reference, updates the
        // destination's counter.
        proximo = numero + 1;
        // The fiscal numbering moves only for items with a value: in a new sale, items worth 10, 0
        // and 5 get launches 1, 2, 3 and fiscal numbers 1, 0, 2.
        if (subtotal > Currency())
            proximoF = numeroF + 1;
    }
    if (ModoVenda == QLatin1String("TS") && MDSettings->LerConfiguracao(QStringLiteral("CFG_TROCARPRODUTOVO")).toUpper() == QLatin1String("S")
        && !religarVendaGuiada(importados, destino->cdsCupom()))
        return false;
    // The touch import brings the pre-sale's promotional coupons into the sale (consumed already
    // when the pre-sale took them); one the sale holds already is not added twice.
    if (ModoVenda == QLatin1String("TS") && !copiarCuponsPreVenda(iPRV_CONTROLE, venda, dataVenda))
        return false;
    // Saves what was added after the last item's own save: its notes, the guided-sale links and
    // the coupons.
    if (MDVenda->AplicarVenda() != 0) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não foi possível gravar a pré-venda na venda."));
        return false;
    }
    MDDatabase->ConfirmarTransacaoPermanecerAberta(1);
    return true;
}

// Looks for old open pre-sales and starts their cancellation. The flag set here stays on during
// the whole run, including the cancellation, and is cleared at the end whichever branch was taken.
void TMDPreVenda::VerificarCancelarPreVendaDatasAnteriores()
{
    MDIdentity->bNaoValidarDatasECF = true;
    bool pendente = false;
    QString movimento;
    // Nothing is done when the printer cannot be read or still has a Z reduction pending.
    if (Untecf::ZPendente(MDIdentity->iECF, pendente) && !pendente && Untecf::DataMovimento(MDIdentity->iECF, movimento, false)) {
        QDate dia = QDate::fromString(movimento, QStringLiteral("dd/MM/yyyy"));
        const bool valida = dia.isValid();
        if (!valida) {
            // With no usable movement date the printer's clock supplies the day.
            QString data, hora;
            (void)Untecf::DataHoraImpressora(MDIdentity->iECF, data, hora, false); // unread: the day stays invalid, nothing goes
            dia = QDate::fromString(data, QStringLiteral("dd/MM/yyyy"));
        }
        // A printer day on the 10th gives the 8th as the limit: pre-sales of the 8th or earlier
        // are cancelled, and those of the 9th stay.
        const QDate limite = dia.addDays(-2);
        DataSetPtr ds;
        // One matching row is enough to go on. Without this test, each run would show the waiting
        // message and replace the session's cash day even with nothing to cancel.
        if (dia.isValid()
            && MDDatabase->Consultar(QStringLiteral("SELECT FIRST 1 PRV_CONTROLE FROM PREVENDA WHERE LOJ_CODIGO = :LOJ AND "
                                            "CAI_DATA <= :DATA AND PRV_SITUACAO = 'A'"),
                             ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}, {"DATA", limite}})
                   == TMDDatabase::rsOk
            && !ds->IsEmpty()) {
            if (!valida)
                (void)Untecf::ValidarAbrirDiaECF(MDIdentity->iECF); // the D-2 cancellation below needs no open day
            (void)CancelarPreVendaDatasAnteriores(limite, true); // each failure was shown; the next start retries
        }
    }
    MDIdentity->bNaoValidarDatasECF = false;
}

// Turns each old pre-sale into a counter sale, closes its coupon in cash when the sale is fiscal,
// cancels that sale and then marks the pre-sale "C". The result is false as soon as one of them
// fails, even if the others went through.
bool TMDPreVenda::CancelarPreVendaDatasAnteriores(const QDate &dDATA, bool CancelamentoD2)
{
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Aguarde, cancelando pré-vendas..."), false, false);
    QString movimento;
    if (Untmd::gb_VendBalcFisc)
        (void)Untecf::DataMovimento(MDIdentity->iECF, movimento, false); // an unreadable date stays empty
    DataSetPtr ds;
    if (CancelamentoD2) {
        // Run outside a cash day (menu start, Z reduction): the sales go to the terminal's last opening.
        if (MDDatabase->Consultar(QStringLiteral("SELECT FIRST 1 CAI_DATA, CAI_ABERTURA, CAI_OPERADOR FROM CAIXA WHERE "
                                         "LOJ_CODIGO = :LOJ AND PDV_CODIGO = :PDV ORDER BY CAI_DATA DESC, CAI_ABERTURA DESC"),
                          ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}, {"PDV", MDIdentity->iPDV_CODIGO}})
                == TMDDatabase::rsOk
            && !ds->IsEmpty()) {
            TMDCaixa &caixa = TMDCaixa::instancia();
            // These session-wide values are replaced because the sales opened below take their
            // cash day and opening from them. If the terminal has no opening on record, they keep
            // what they had.
            MDIdentity->dCAI_DATA = ds->Field(0).asDate();
            MDIdentity->iCAI_ABERTURA = int(ds->Field(1).asInteger());
            caixa.iCAI_OPERADOR = int(ds->Field(2).asInteger());
            MDIdentity->dDATA_ECF = QDateTime(MDIdentity->dCAI_DATA, QTime());
            caixa.CarregarTipoVendaPorAbertura(); // only when the sale types follow the opening
        }
    } else {
        // An unread or invalid movement date clears dDATA_ECF, and DestinoBalcao then falls back
        // on the cash day.
        const QDate dia = QDate::fromString(movimento, QStringLiteral("dd/MM/yyyy"));
        MDIdentity->dDATA_ECF = dia.isValid() ? QDateTime(dia, QTime()) : QDateTime();
    }
    bool diaAberto = false;
    if (Untmd::gb_VendBalcFisc)
        (void)Untecf::ValidarDiaOperante(MDIdentity->iECF, false, diaAberto, false); // unread: the day counts as closed
    // A fiscal counter needs an open printer day for the normal run. The D-2 run goes on without
    // one, and a non-fiscal counter is not held back.
    if (!diaAberto && !CancelamentoD2 && Untmd::gb_VendBalcFisc)
        return false;
    if (MDDatabase->Consultar(QStringLiteral("SELECT PRV_CONTROLE FROM PREVENDA WHERE LOJ_CODIGO = :LOJ AND CAI_DATA <= :DATA "
                                     "AND PRV_SITUACAO = 'A' ORDER BY PRV_CONTROLE"),
                      ds, TMDDatabase::ibtTEF, {{"LOJ", MDIdentity->iLojaPadrao}, {"DATA", dDATA}})
        != TMDDatabase::rsOk)
        return false;
    // The setting is blanked for the duration of the loop and put back after it. The loop is left
    // with break and never with return, so that the restore is always reached.
    const QString terminal = MDIdentity->sPDV_BALTERMAUTOATENDIMENTO;
    MDIdentity->sPDV_BALTERMAUTOATENDIMENTO.clear();
    bool ok = true;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const int prv = int(ds->Field(0).asInteger());
        if (!ImportarPreVenda(prv, 1, true)) {
            ok = false;
            // The failed import may have left its sale open. If that sale cannot be cancelled the
            // run stops, because the next import would add its items to it.
            if (mdBalcao && mdBalcao->bVendaAberta && !mdBalcao->CancelarVendaAberta(QStringLiteral("D"), true))
                break;
            continue;
        }
        if (mdBalcao->bSistemaECF) {
            tFinalizadores dinheiro = pagamentoDinheiro();
            // The single cash payment covers the full gross total, so the coupon can be closed
            // without change or a second payment.
            dinheiro.Valor = mdBalcao->vTotBruto;
            // The coupon is cancelled right after; a closing the printer refused leaves the coupon
            // open, and the cancellation below undoes it all the same.
            (void)Untecf::FinalizarCupom({.Modelo = MDIdentity->iECF, .NumSerie = MDIdentity->sNumeroSerieECF,
                                          .COO = mdBalcao->sVEN_COO, .CCF = mdBalcao->sVEN_CCF,
                                          .Finalizadores = {dinheiro}, .Mensagem = MensagensPreVendaExpirada(prv),
                                          .VlrBruto = mdBalcao->vTotBruto});
        }
        // Stops for the same reason as above: a sale left open would receive the next pre-sale's
        // items.
        if (!mdBalcao->CancelarVendaAberta(QStringLiteral("D"), true)) {
            ok = false;
            break;
        }
        // Done last, so a pre-sale whose sale was not cancelled keeps situation "A" and is found
        // again by the next run. It is written directly because these pre-sales are not loaded in
        // cdsPreVenda.
        if (MDDatabase->ExecutarSQL(QStringLiteral("UPDATE PREVENDA SET PRV_SITUACAO = 'C' WHERE LOJ_CODIGO = :LOJ "
                                           "AND PRV_CONTROLE = :PRV"),
                            3, TMDDatabase::ibtPrincipal, {{"LOJ", MDIdentity->iLojaPadrao}, {"PRV", prv}})
            != TMDDatabase::rsOk) {
            ok = false; // shown; the pre-sale stays open for the next run
            break;
        }
    }
    MDIdentity->sPDV_BALTERMAUTOATENDIMENTO = terminal;
    MDInput->DesbloquearTecladoMouse();
    return ok;
}
