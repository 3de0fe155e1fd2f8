// Items of the open sale and the checks made before launching one.
#include "core/Autorizacao.h"
#include "core/Titulos.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "sale/model/TMDVenda.h"
#include "core/Untfuncoes_dialog.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/RegrasLancamento.h"
#include "sale/model/VendaInterno.h"

using namespace VendaInterno;

namespace {

// Whether any item of the set (cancelled ones included) holds the launch number.
bool numeroUsado(ClientDataSet &itens, int numero)
{
    // The search below moves the cursor and needs the filter off, so both are saved first and put
    // back before returning. A caller that walks or shows a filtered view of the items finds it as
    // it was.
    const bool filtrado = itens.Filtered();
    const qint64 marca = itens.Bookmark();
    // With the filter on, an item it hides could pass as absent and its launch number would be
    // given out twice.
    itens.setFiltered(false);
    const bool achou = itens.Locate(QStringLiteral("VIT_NUMLANCTO"), {numero});
    itens.setFiltered(filtrado);
    // The filter is restored first and the cursor second, and a negative mark is taken as no row
    // to go back to.
    if (marca >= 0)
        itens.GotoBookmark(marca);
    return achou;
}

// Invalid date-times become null, and so does any instant at or before the Unix epoch: 0 ms gives
// null, 1 ms is stored as a date.
SqlValue dataHoraOuNulo(const QDateTime &d)
{
    return d.isValid() && d.toMSecsSinceEpoch() > 0 ? SqlValue(d) : SqlValue();
}
} // namespace

// Reads a setting as an amount. An absent setting counts as "0" and text that does not parse gives
// zero, which ValidarSubTotalProdLancto and PermitirTroco both read as "no limit".
Currency TMDVenda::lerConfigValor(const QString &chave) const
{
    bool ok = false;
    const Currency v = Currency::fromString(Configuracao(chave, QStringLiteral("0")).trimmed(), &ok);
    return ok ? v : Currency();
}

// Posts one item row and returns the numbers it was really stored under, which can be higher than
// the ones in d. The caller must go on with the returned pair, and must look at inserido, which is
// set to true only after the Post.
VendaItemInserido TMDVenda::InserirVendaItem(const DadosVendaItem &d)
{
    // UsarClientDataSet: the item always goes to the record set; the caller applies it.
    VendaItemInserido r{.VIT_NUMLANCTO = d.VIT_NUMLANCTO, .VIT_NUMLANCTOF = d.VIT_NUMLANCTOF};
    // Both the control number and the cash date must match the open sale, so item data prepared
    // for another sale is turned away before the set is touched.
    if (!cdsVenda.Active() || cdsVenda.IsEmpty() || d.VEN_CONTROLE != m_VEN_CONTROLEAberto || d.CAI_DATA != m_CAI_DATAAberta) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não há venda aberta para lançar o item."));
        return r;
    }
    // Worked out before the numbering because its sign decides whether the fiscal number advances
    // as well. The same value is stored in VIT_SUBTOTAL.
    const Currency sub = subtotal(d.VIT_QTDE, d.VIT_VLRUNIT, d.ForcarArredondamento);
    // A number some item already holds is skipped (the fiscal number too when the item has a value).
    while (numeroUsado(cdsVendaItem, r.VIT_NUMLANCTO)) {
        // With items 1, 2 and 3 present, a request for launch 2 and fiscal 2 ends at launch 4. The
        // fiscal number also ends at 4 when the subtotal is positive, and stays at 2 when it is
        // zero.
        ++r.VIT_NUMLANCTO;
        if (sub > Currency())
            ++r.VIT_NUMLANCTOF;
    }

    ClientDataSet &it = cdsVendaItem;
    // The row is opened only after the number is settled, since the search switches the filter and
    // moves the cursor of this same set.
    it.Append();
    // The three key fields come from the sale's own row, so the item carries the same key values
    // as the sale it belongs to.
    it.setValue(QStringLiteral("LOJ_CODIGO"), cdsVenda.FieldByName(QStringLiteral("LOJ_CODIGO")));
    it.setValue(QStringLiteral("CAI_DATA"), cdsVenda.FieldByName(QStringLiteral("CAI_DATA")));
    it.setValue(QStringLiteral("VEN_CONTROLE"), cdsVenda.FieldByName(QStringLiteral("VEN_CONTROLE")));
    it.setValue(QStringLiteral("VIT_NUMLANCTO"), r.VIT_NUMLANCTO);
    it.setValue(QStringLiteral("VIT_NUMLANCTOF"), r.VIT_NUMLANCTOF);
    it.setValue(QStringLiteral("VIT_HORA"), d.VIT_HORA);
    it.setValue(QStringLiteral("VIT_POSICAOCLI"), d.iPosicaoCli);
    it.setValue(QStringLiteral("PRO_CODIGO"), d.PRO_CODIGO);
    it.setValue(QStringLiteral("PRO_DESCRICAO"), d.PRO_DESCRICAO);
    it.setValue(QStringLiteral("PRO_UNIDADE"), d.PRO_UNIDADE);
    it.setValue(QStringLiteral("PRO_BALANCA"), flag(d.PRO_BALANCA));
    it.setValue(QStringLiteral("PRO_QTDEFRACIONADA"), flag(d.PRO_QTDEFRACIONADA));
    it.setValue(QStringLiteral("PRO_IMPRDEPTODESMEMBRARVO"), textoOuNulo(d.ps_DesmVO));
    it.setValue(QStringLiteral("PNI_NIVEL"), d.PNI_NIVEL);
    it.setValue(QStringLiteral("PNI_DESCRICAO"), d.PNI_DESCRICAO);
    it.setValue(QStringLiteral("VIT_VLRUNIT"), d.VIT_VLRUNIT);
    it.setValue(QStringLiteral("VIT_VLRPO"), d.VIT_VLRPO);
    it.setValue(QStringLiteral("VIT_QTDE"), d.VIT_QTDE);
    it.setValue(QStringLiteral("VIT_SUBTOTAL"), sub);
    it.setValue(QStringLiteral("VIT_IMPR"), d.VIT_IMPR);
    it.setValue(QStringLiteral("GAR_CODIGO"), d.GAR_CODIGO);
    // An empty mark is stored as "N", so the two cancellation fields hold a definite value from
    // the start. A caller may still pass a mark of its own, which is kept.
    it.setValue(QStringLiteral("VIT_CANCELADO"), d.VIT_CANCELADO.isEmpty() ? QStringLiteral("N") : d.VIT_CANCELADO);
    it.setValue(QStringLiteral("VIT_CANCITEM"), d.VIT_CANCITEM.isEmpty() ? QStringLiteral("N") : d.VIT_CANCITEM);
    it.setValue(QStringLiteral("VIT_OBSERVACAO"), textoOuNulo(d.VIT_OBSERVACAO));
    it.setValue(QStringLiteral("DPI_CODIGO"), d.DPI_CODIGO);
    it.setValue(QStringLiteral("VIT_COMBINADO"), d.VIT_COMBINADO);
    it.setValue(QStringLiteral("VIT_TRP"), d.VIT_TRP);
    it.setValue(QStringLiteral("VIT_COMPOSTO"), d.VIT_COMPOSTO);
    it.setValue(QStringLiteral("VIT_COMPOSTOPRINCIPAL"), textoOuNulo(d.VIT_COMPOSTOPRINCIPAL));
    it.setValue(QStringLiteral("VIT_COMPOSTOTIPO"), textoOuNulo(d.VIT_COMPOSTOTIPO));
    it.setValue(QStringLiteral("COP_CODIGO"), inteiroOuNulo(d.COP_CODIGO));
    it.setValue(QStringLiteral("VIT_TIPOVENDASITE"), int(d.TipoVendaSite));
    it.setValue(QStringLiteral("VIT_ALIQUOTA"), textoOuNulo(d.VIT_ALIQUOTA));
    it.setValue(QStringLiteral("VIT_CF"), textoOuNulo(d.VIT_CF));
    it.setValue(QStringLiteral("VIT_NUMLANCTOPRINCIPAL"), inteiroOuNulo(d.VIT_NUMLANCTOPRINCIPAL));
    it.setValue(QStringLiteral("VIT_VOOBRIGATORIA"), textoOuNulo(d.VIT_VOOBRIGATORIA));
    it.setValue(QStringLiteral("PRP_CODIGO"), inteiroOuNulo(d.PRP_CODIGO));
    it.setValue(QStringLiteral("PPI_SEQ"), inteiroOuNulo(d.PPI_SEQ));
    it.setValue(QStringLiteral("VIT_QUIRMRESGATE"), textoOuNulo(d.ps_ResgQuirm));
    it.setValue(QStringLiteral("VIT_ESPERAPROD"), textoOuNulo(d.ps_EspeProd));
    // Production times that were not set go in as null instead of a date at the epoch.
    it.setValue(QStringLiteral("VIT_HRPRODUCAOINI"), dataHoraOuNulo(d.HRProducaoINI));
    it.setValue(QStringLiteral("VIT_HRPRODUCAOFIM"), dataHoraOuNulo(d.HRProducaoFim));
    // Terminal and cash opening come from the session, not from d.
    it.setValue(QStringLiteral("PDV_CODIGO"), MDIdentity(m_core).iPDV_CODIGO);
    // This is the calendar date of the machine, while CAI_DATA above is the cash date of the sale.
    // For a sale that runs past midnight the two can differ.
    it.setValue(QStringLiteral("CAI_DATALANCTO"), QDate::currentDate());
    it.setValue(QStringLiteral("CAI_ABERTURA"), MDIdentity(m_core).iCAI_ABERTURA);
    it.setValue(QStringLiteral("CodigoBarras"), d.PRO_CODBARRA);
    it.setValue(QStringLiteral("PRO_DESCRICAOAA"), d.PRO_DESCRICAOAA);
    it.setValue(QStringLiteral("PDE_VALOR"), d.PDE_VALOR);
    it.Post();
    // A new item may be hidden by a caller's filter; the cursor stays on it when it is visible.
    r.inserido = true;
    return r;
}

// Cancels the item under the cursor, so the caller must position cdsVendaItem first. The item is
// not deleted: a cancellation record is written and the item is marked. Both changes stay in the
// record sets, as nothing is applied to the database here.
void TMDVenda::CancVendaItem(const QString &USU_NOMEAut, const QDateTime &Hora, const QString &Momento,
                             bool CancItemAntesFinalizar)
{
    ClientDataSet &it = cdsVendaItem;
    if (!it.Active() || it.IsEmpty())
        return;
    // The launch number links the item to its cancellation record and is the search key below.
    const int numero = int(it.FieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger());
    ClientDataSet &c = cdsCancVendaItem;
    // There is one cancellation record per launch number. Cancelling item 4 a second time edits
    // its record, replacing time, users and moment, where a plain append would leave two records
    // for the same item.
    if (c.Locate(QStringLiteral("VIT_NUMLANCTO"), {numero})) {
        c.Edit();
    } else {
        // Only a new record needs the key, and an edited one already has it. The fields after this
        // block are written in both cases.
        c.Append();
        c.setValue(QStringLiteral("LOJ_CODIGO"), it.FieldByName(QStringLiteral("LOJ_CODIGO")));
        c.setValue(QStringLiteral("CAI_DATA"), it.FieldByName(QStringLiteral("CAI_DATA")));
        c.setValue(QStringLiteral("VEN_CONTROLE"), it.FieldByName(QStringLiteral("VEN_CONTROLE")));
        c.setValue(QStringLiteral("VIT_NUMLANCTO"), numero);
    }
    c.setValue(QStringLiteral("CCI_PDV"), MDIdentity(m_core).iPDV_CODIGO);
    c.setValue(QStringLiteral("CCI_ABERTURA"), MDIdentity(m_core).iCAI_ABERTURA);
    c.setValue(QStringLiteral("CCI_HORA"), Hora);
    c.setValue(QStringLiteral("CCI_USUOPERADOR"), MDIdentity(m_core).sUSU_NOME);
    // The operator above comes from the session, while this is the name of whoever authorised the
    // cancellation, as handed in by the caller.
    c.setValue(QStringLiteral("CCI_USUGERENTE"), textoOuNulo(USU_NOMEAut));
    c.setValue(QStringLiteral("CCI_MOMENTO"), Momento);
    c.Post();

    // The marked row stays in the set, so its launch number remains taken for numeroUsado and is
    // not given to a later item.
    it.Edit();
    it.setValue(QStringLiteral("VIT_CANCELADO"), QStringLiteral("S"));
    it.setValue(QStringLiteral("VIT_CANCITEM"), flag(CancItemAntesFinalizar));
    it.Post();
}

// The rate itself comes from the aoBuscaAliquota hook, and this method turns its answer into a
// message and a result. sAliquota is written only on success, so after a refusal the caller still
// has its former value.
bool TMDVenda::ValidarAliquotaLancto(int iPRO_CODIGO, int iVEN_TIPOVENDA, QString &sAliquota)
{
    Q_UNUSED(iVEN_TIPOVENDA);
    // A terminal without the hook refuses the launch; it does not let the item through with no
    // rate.
    if (!aoBuscaAliquota) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Consulta de alíquota indisponível neste terminal."));
        return false;
    }
    QString aliquota, motivo;
    // The hook fills motivo when it refuses, and that text is what the operator reads.
    if (!aoBuscaAliquota(iPRO_CODIGO, aliquota, motivo)) {
        Untfuncoes::Mensagem(kAtencao, motivo);
        return false;
    }
    sAliquota = aliquota;
    return true;
}

// Checks only that the text is a number and hands it back in fQtde, which is left alone on
// failure. The range is a separate question, answered by ValidarQtdeMinimaLancto.
bool TMDVenda::ValidarQtdeLancto(Currency &fQtde, const QString &valor)
{
    bool ok = false;
    const Currency q = Currency::fromString(valor.trimmed(), &ok);
    if (!ok) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Quantidade inválida."));
        return false;
    }
    fQtde = q;
    return true;
}

// The minimum itself is refused: with a minimum of 0, a quantity of 0 fails and 0.5 passes.
bool TMDVenda::ValidarQtdeMinimaLancto(Currency fQtde, Currency minimo)
{
    if (fQtde > minimo)
        return true;
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Quantidade inválida."));
    return false;
}

// True means the launch may go on, either because the quantity needs no confirmation or because
// the operator gave it.
bool TMDVenda::ValidarQtdeConfirmarLancto(Currency fQtde)
{
    // The one reading of CFG_CONFQTDE every sale screen shares (0: no confirmation).
    if (!QtdePedeConfirmacao(fQtde))
        return true;
    return Untfuncoes::Confirmar(QStringLiteral("Confirma essa quantidade?"), false, 2);
}

// A limit of zero or less switches the check off. With a limit of 500, a subtotal of 500.00 passes
// and 500.01 is refused.
bool TMDVenda::ValidarSubTotalProdLancto(Currency subtotalItem)
{
    const Currency limite = lerConfigValor(QStringLiteral("CFG_LIMITESUBTOTAL"));
    if (limite <= Currency() || subtotalItem <= limite)
        return true;
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não é permitido esse lançamento, pois o subtotal é superior a  ")
                                       + simboloMoeda() + QLatin1Char(' ') + formatarMoeda(limite) + QLatin1Char('.'));
    return false;
}

// Tells whether the product may be sold at this hour. The checks run from cheap to costly: general
// setting, setting of the screen, a release already given, the product's periods in the database,
// and at last the operator and a supervisor. The first one that settles the matter ends the
// method.
bool TMDVenda::ValiRestHoraProd(int pi_ProdCodi, int pi_TelaVend, bool pb_AutoAten)
{
    // The general setting comes before the ones per screen: unless it is "S", theirs are not even
    // read.
    if (Configuracao(QStringLiteral("CFG_TRABRESTHORAPROD"), QStringLiteral("N")) != QStringLiteral("S"))
        return true;
    // Self-service takes precedence over the screen number, and a screen outside 1 to 4 has no
    // restriction at all.
    QString chave;
    if (pb_AutoAten)
        chave = QStringLiteral("CFG_AATRABRESTHORAPROD");
    else if (pi_TelaVend == 1)
        chave = QStringLiteral("CFG_BALTRABRESTHORAPROD");
    else if (pi_TelaVend == 2)
        chave = QStringLiteral("CFG_DELTRABRESTHORAPROD");
    else if (pi_TelaVend == 3)
        chave = QStringLiteral("CFG_MESTRABRESTHORAPROD");
    else if (pi_TelaVend == 4)
        chave = QStringLiteral("CFG_CARTRABRESTHORAPROD");
    else
        return true;
    // A release holds for the sale and the screen it was given in.
    const QString caminho = QString::number(pi_TelaVend) + (pb_AutoAten ? QStringLiteral("A") : QString());
    // The session flag alone is not enough, as the stored release must also match this path.
    // Screen 2 gives "2" and the same screen in self-service gives "2A", so a release given in one
    // does not open the other.
    if (Configuracao(chave, QStringLiteral("N")) != QStringLiteral("S")
        || (MDIdentity(m_core).gb_PermProdRest && pertence(m_liberacaoRestrito, caminho)))
        return true;

    // The product's periods are the hours it may be sold.
    DataSetPtr ds;
    // Rows come back only for a product marked as restricted that also has periods registered. If
    // the query fails, the sale of the product is refused.
    if (MDDatabase(m_core).Consultar(QStringLiteral("SELECT H.PRH_RESTRICAOHORAINICIAL AS INI, H.PRH_RESTRICAOHORAFINAL AS FIM "
                                        "FROM CADPRODUTO P JOIN CADPRODUTOHORARIO H ON H.LOJ_CODIGO = P.LOJ_CODIGO "
                                        "AND H.PRO_CODIGO = P.PRO_CODIGO WHERE P.LOJ_CODIGO = :LOJ AND "
                                        "P.PRO_CODIGO = :PRO AND P.PRO_RESTRICAOHORARIO = 'S'"),
                         ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity(m_core).iLojaPadrao}, {"PRO", pi_ProdCodi}})
        != TMDDatabase::rsOk)
        return false;
    // No rows means that the product is not restricted or has no periods, and it can be sold at
    // any time.
    if (ds->IsEmpty())
        return true;
    // The hour the sale was opened is preferred to the present one when it was recorded and is not
    // tied to another sale. In a sale opened at 13:50, an item launched at 14:05 is still judged
    // by 13:50. Otherwise the server's clock is used, not the terminal's.
    const bool horaDaVenda = MDIdentity(m_core).gb_GerouHoraAberVend && (!m_horaAbertura.dada || pertence(m_horaAbertura));
    const QTime ref = (horaDaVenda ? MDIdentity(m_core).gt_HoraAberVend : MDDatabase(m_core).DataHoraServidor()).time();
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const QTime ini = ds->FieldByName(QStringLiteral("INI")).asTime();
        const QTime fim = ds->FieldByName(QStringLiteral("FIM")).asTime();
        // Both ends are included. A period whose start is later than its end crosses midnight:
        // 22:00 to 02:00 accepts 23:30 and 01:00 and refuses 12:00, which a plain between-test
        // could not do.
        const bool dentro = ini <= fim ? (ref >= ini && ref <= fim) : (ref >= ini || ref <= fim);
        // One matching period is enough, so a product may have, say, a lunch and a dinner period.
        if (dentro)
            return true;
    }
    // Outside the periods two consents are needed: the operator's answer here, then the
    // supervisor's authorisation. Refusing either one refuses the product and leaves no release
    // behind.
    if (!Untfuncoes::Confirmar(
            QStringLiteral("Este produto(%1) está restrito para este horário. Gostaria de vender mesmo assim?").arg(pi_ProdCodi),
            false, 1))
        return false;
    QString supervisor;
    if (!Autorizacao::Solicitar(QStringLiteral("Autorização"), QStringLiteral("Venda de produto restrito"),
                                pb_AutoAten, supervisor))
        return false;
    // The flag and the stored release are set together because the test near the top needs both;
    // with only one of them the question would come back at the next restricted product. The
    // release covers all restricted products, not just this one.
    MDIdentity(m_core).gb_PermProdRest = true;
    m_liberacaoRestrito = daVendaAberta(caminho);
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Todos os produtos restritos foram liberados para esta venda."));
    return true;
}

// Keeps a sale from being closed with nothing but additional products. It returns true as soon as
// one item is found outside the additional group.
bool TMDVenda::VeriExisProdNaoAdic()
{
    // Text that is not a whole number converts to 0, and 0 means that no additional group is set
    // up, so there is nothing to check.
    const int grupo = Configuracao(QStringLiteral("GRT_CODIGOADICIONAL"), QStringLiteral("0")).trimmed().toInt();
    if (grupo == 0)
        return true;
    ClientDataSet &it = cdsVendaItem;
    if (it.Active()) {
        // The loop walks the caller's own record set, so its position is saved here and restored
        // on the failure path as well as after the loop.
        const qint64 marca = it.Bookmark();
        bool naoAdicional = false;
        for (it.First(); !it.Eof() && !naoAdicional; it.Next()) {
            DataSetPtr ds;
            // The product, its main product and that one's main product, against the group.
            if (MDDatabase(m_core).Consultar(
                    QStringLiteral("SELECT COUNT(*) AS N FROM CADPRODUTO P LEFT JOIN CADPRODUTO P1 ON P1.LOJ_CODIGO = P.LOJ_CODIGO AND "
                                   "P1.PRO_CODIGO = P.PRO_CODIGOPRINCIPAL WHERE P.LOJ_CODIGO = :LOJ AND P.PRO_CODIGO = :PRO AND EXISTS "
                                   "(SELECT 1 FROM CADPRODUTOGRUPOTOUCH G WHERE G.LOJ_CODIGO = P.LOJ_CODIGO AND G.GRT_CODIGO = :GRT AND "
                                   "G.PRO_CODIGO IN (P.PRO_CODIGO, P.PRO_CODIGOPRINCIPAL, P1.PRO_CODIGOPRINCIPAL))"),
                    ds, TMDDatabase::ibtAuxiliar,
                    {{"LOJ", MDIdentity(m_core).iLOJ_CODIGO}, {"PRO", it.FieldByName(QStringLiteral("PRO_CODIGO"))}, {"GRT", grupo}})
                != TMDDatabase::rsOk) {
                (void)it.GotoBookmark(marca);
                return false; // told by the database layer
            }
            // Zero means that neither the product nor the two levels above it belong to the group.
            // If product 30 has main product 20, and 20 has main product 10, then 10 in the group
            // is enough to make 30 an additional.
            naoAdicional = ds->FieldByName(QStringLiteral("N")).asInteger() == 0;
        }
        (void)it.GotoBookmark(marca);
        if (naoAdicional)
            return true;
    }
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Finalização não permitida, pois todos os produtos lançados são adicionais."));
    return false;
}

// Reads the waiter code of the item with the highest launch number. It asks the database and not
// cdsVendaItem, so items not applied yet are not considered. A failed query gives 0.
int TMDVenda::UltimoGarcom(const QDate &CAI_DATA, int VEN_CONTROLE)
{
    DataSetPtr ds;
    if (MDDatabase(m_core).Consultar(QStringLiteral("SELECT FIRST 1 GAR_CODIGO FROM VENDAITEM WHERE LOJ_CODIGO = :LOJ AND "
                                        "CAI_DATA = :DATA AND VEN_CONTROLE = :VEN ORDER BY VIT_NUMLANCTO DESC"),
                         ds, TMDDatabase::ibtAuxiliar,
                         {{"LOJ", MDIdentity(m_core).iLojaPadrao}, {"DATA", CAI_DATA}, {"VEN", VEN_CONTROLE}})
        != TMDDatabase::rsOk)
        return 0;
    return int(ds->FieldByName(QStringLiteral("GAR_CODIGO")).asInteger());
}
