// The launch of a confirmed composition into the open sale: per copy one main item and one item
// per component, tied by the composition number, each written to the operation journal and
// registered on the fiscal printer before it is inserted, as the sale model's item launch does.
#include "sale/composition/Composicao.h"

#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "core/journal/OperacaoJournal.h"
#include "fiscal/ecf/TMDFiscal.h"
#include "fiscal/ecf/Untecf.h"
#include "sale/composition/ComposicaoComum.h"
#include "sale/composition/ItemMesaRestaurante.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/journal/TMDJournal.h"
#include "core/settings/TMDSettings.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/Untfuncoes_venda.h"

#include <algorithm>

namespace {

using ComposicaoComum::produtoR;

// One more than the highest composition number among the sale's items in memory, cancelled
// ones too.
int proximoComposto()
{
    // The scan needs the rows a filter hides as well, or a number already used could be given
    // again. The filter is therefore lifted for the scan, and the filter state and the current row
    // are put back afterwards. A mark of -1 stands for an empty list, which has no row to return
    // to.
    ClientDataSet &itens = MDVenda->cdsVendaItem;
    if (!itens.Active())
        return 1;
    const bool filtrado = itens.Filtered();
    const qint64 marca = itens.IsEmpty() ? -1 : itens.Bookmark();
    itens.setFiltered(false);
    int maior = 0;
    for (itens.First(); !itens.Eof(); itens.Next())
        maior = std::max(maior, int(itens.FieldByName(QStringLiteral("VIT_COMPOSTO")).asInteger()));
    itens.setFiltered(filtrado);
    if (marca >= 0)
        (void)itens.GotoBookmark(marca);
    // Items numbered 1, 1 and 2 give 3; a sale without compositions gives 1.
    return maior + 1;
}

// Writes "S" into the field on the row that is current, so it must be called right after the
// receipt row to be marked was added. A list that is not given, closed or empty is left alone.
void marcarLinha(ClientDataSet *cds, const char *campo)
{
    if (!cds || !cds->Active() || cds->IsEmpty())
        return;
    cds->Edit();
    cds->setValue(QString::fromLatin1(campo), QStringLiteral("S"));
    cds->Post();
}

// The product has guided-sale steps (on a store whose schema holds the guided-sale settings).
bool temVendaOrientada(int produto)
{
    // The system catalogue is asked first, because a query on a table the schema lacks would fail.
    // The table name there is stored in capitals and compared as such.
    DataSetPtr ds;
    if (produto <= 0
        || MDDatabase->Consultar(QStringLiteral("SELECT COUNT(*) AS QTDE FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'CONFIGVENDAORIENTADA'"),
                         ds, TMDDatabase::ibtAuxiliar)
               != TMDDatabase::rsOk
        || ds->FieldByName(QStringLiteral("QTDE")).asInteger() == 0)
        return false;
    return produto > 0
           && MDDatabase->Consultar(QStringLiteral("SELECT COUNT(*) AS QTDE FROM CONFIGVENDAORIENTADA WHERE LOJ_CODIGO = :LOJ AND PRO_CODIGO = :PRO"),
                            ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}, {"PRO", produto}})
                  == TMDDatabase::rsOk
           && ds->FieldByName(QStringLiteral("QTDE")).asInteger() > 0;
}
} // namespace

bool Composicao::aplicar(const ParametrosComposicao &p, bool fiscal, int numero)
{
    // The order of the cases matters: a restaurant printer's table comes first and leaves before
    // the sale mode's own storing, and the counter and delivery storing is reached only when
    // neither of the others applies.
    if (mesaRestaurante(p)) {
        // Only an item the printer took is handed over; one without a value never went to the
        // printer's table.
        if (fiscal)
            ItemMesaRestaurante::Guardar(p.MES_CODIGO, numero);
        return true;
    }
    if (p.GravarItem) {
        if (!p.GravarItem())
            return false;
        // An item that was not printed wrote no journal entry, so there is none of its own to
        // delete. When the storing fails, the return above leaves the entry in place for the
        // recovery.
        if (fiscal)
            (void)MDJournal->ExcluirControleOperacao(); // stored: nothing left to recover
        return true;
    }
    if (m_tipoVenda != 1 && m_tipoVenda != 2)
        return true; // the other sale modes store their items themselves
    if (MDVenda->AplicarVenda() == 0) {
        // The transaction is confirmed before the journal entry goes. In the other order, a power
        // cut between the two would leave a printed item with neither a stored row nor an entry to
        // recover it from.
        MDDatabase->ConfirmarTransacaoPermanecerAberta(1);
        // The item is stored: its registration needs no recovery any more.
        if (fiscal)
            MDJournal->ExcluirControleOperacao();
    }
    return true;
}

Composicao::RegistroFiscal Composicao::registrarFiscal(ParametrosComposicao &p, const ItemFiscal &item)
{
    const ClientDataSet &v = MDVenda->cdsVenda;
    const bool mesa = mesaRestaurante(p);
    // One record serves both journals, the operation journal and the table item journal, so the
    // recovery finds the same numbers, values and composition data that the item is inserted with.
    // VIT_CF is "N" for a table because its item is not on a coupon yet.
    const DadosControleOperacaoItem dados{
         .Etapa = 1, .VEN_CF = v.FieldByName(QStringLiteral("VEN_CF")).asString(),
         .LOJ_CODIGO = int(v.FieldByName(QStringLiteral("LOJ_CODIGO")).asInteger()), .CAI_DATA = p.CAI_DATA,
         .VEN_CONTROLE = p.VEN_CONTROLE, .VEN_TIPOVENDA = int(v.FieldByName(QStringLiteral("VEN_TIPOVENDA")).asInteger()),
         .VIT_NUMLANCTO = item.numero, .VIT_NUMLANCTOF = item.numeroF, .VIT_HORA = item.hora,
         .PRO_CODIGO = item.produto, .PNI_NIVEL = item.nivel, .VIT_VLRUNIT = item.valor, .VIT_VLRPO = item.valorPO,
         .VIT_QTDE = item.qtde, .GAR_CODIGO = p.GAR_CODIGO, .DPI_CODIGO = m_dpi, .VIT_TRP = m_trp,
         .VIT_COMPOSTO = item.composto, .VIT_COMPOSTOPRINCIPAL = item.principalFlag, .VIT_COMPOSTOTIPO = item.tipo,
         .COP_CODIGO = item.cop, .TipoVendaSite = MDVenda->TipoVendaSiteDaVenda(p.TipoVenda, p.TipoVendaManual),
         .iPosicaoCli = p.iPosicaoCli, .VIT_ALIQUOTA = item.aliquota,
         .VIT_CF = mesa ? QStringLiteral("N") : QStringLiteral("S"), .VIT_NUMLANCTOPRINCIPAL = item.numPrincipal,
         .VIT_VOOBRIGATORIA = item.voObrig};
    // A quantity of 0.5 leaves a remainder against the scale and is sent as "F"; a quantity of 2
    // leaves none and is sent as "I", unless the terminal's setting asks for "F" throughout.
    const bool fracao = item.qtde.raw() % Currency::Scale != 0;
    const QString tipoQtde = fracao || MDIdentity->sECFTipoQtde == QLatin1String("F") ? QStringLiteral("F") : QStringLiteral("I");
    Untecf::DadosRegistrarItem impressora{
        .Modelo = MDIdentity->iECF, .Codigo = ComposicaoComum::codigoFiscal(item.codbarra, item.produto),
        .Descricao = TMDFiscal::CestNCMDescProd(item.produto) + item.descricao.trimmed(), .Aliquota = item.aliquota,
        .TipoQtde = tipoQtde, .Qtde = item.qtde.format(Untfuncoes::MascaraQTDE()),
        .VlrUnit = item.valor.format(QStringLiteral("#####0.00")), .Unidade = item.unidade, .NumItem = item.numeroF};
    if (mesa) {
        // The table's memory on the printer knows its items by product code, quantity and price,
        // as its cancellation and the recovery name them; the table item journal holds the intent.
        impressora.Codigo = QString::number(item.produto);
        if (ItemMesaRestaurante::RegistrarLancamento(p.MES_CODIGO, dados, impressora))
            return {.Registrado = true};
        // Registrado stays false here; the operator's answer alone decides between another try and
        // the end of the launch.
        return {.repetir = Untfuncoes::Confirmar(QStringLiteral("Deseja tentar registrar o item novamente?"))};
    }
    // The intent first: without it the printer is not driven (the writer told the operator).
    if (!MDJournal->GravarControlepOperacaoItem(dados))
        return {};
    PontoQueda::Marcar("composicao.item.intencao");
    // When the intent could not be written, the return above gives back neither Registrado nor
    // repetir, and the caller ends the launch without asking. Past that point the printer may be
    // driven, since a fall during the command leaves a record of what was being sent.
    if (Untecf::RegistrarItem(impressora)) {
        PontoQueda::Marcar("composicao.item.impresso");
        return {.Registrado = true};
    }
    // The intent stays: the recovery asks the printer whether the item got through.
    return {.repetir = Untfuncoes::Confirmar(QStringLiteral("Deseja tentar registrar o item novamente?"))};
}

// The result and parar are read together. False means that the copy must start again, and is
// returned only while nothing of it has been inserted. True with parar set means that the launch
// ends here, with whatever was inserted staying in the sale. True without parar means that the
// copy is complete.
bool Composicao::lancarCopia(ParametrosComposicao &p, bool teclado, Currency fator, int composto, bool &parar)
{
    // valores.Componentes runs parallel to ordenados, so both are indexed by the same i below.
    // Rows with LANCAR false are kept in the list on purpose: the values are shared out over the
    // whole composition, and dropping a row here would shift the indexes.
    const std::vector<ItemComposicao> ordenados = OrdemLancamento(m_itens);
    const ValoresCopia valores = DistribuirValores(m_base, ordenados);
    // Sale modes other than the table pass this test outright; a table's items are registered at
    // launch only on a restaurant printer.
    const bool restaurante = m_tipoVenda != 3 || Untecf::EcfRestaurante(MDIdentity->iECF);
    // A tab card's items go to its coupon as they are launched only while the card keeps the
    // coupon open (not closed at once, compared as stored); closed at once, the closing registers them.
    const bool cartao = m_tipoVenda != 4 || MDSettings->LerConfiguracao(QStringLiteral("CFG_CARFECHIMEDIATO")) != QLatin1String("S");
    const bool registraFiscal = p.SistemaFiscal && restaurante && cartao;
    const quint8 site = MDVenda->TipoVendaSiteDaVenda(p.TipoVenda, p.TipoVendaManual);
    // The last item of the copy carries the observation.
    int ultimoComponente = -1;
    // Stays -1 when no component is launched; the main item then carries the observation itself.
    for (int i = 0; i < int(ordenados.size()); ++i)
        if (ordenados[size_t(i)].LANCAR)
            ultimoComponente = i;

    // On a restaurant printer's table the item waits on the table, no coupon item yet.
    const QString naImpressora = mesaRestaurante(p) ? QStringLiteral("N") : QStringLiteral("S");
    // A swap keeps the main item already in the sale: the parts added go under the guided-sale
    // principal their composition was launched under.
    int principalComponentes = p.pi_NumLanctoPrinc;
    // Tells whether any receipt row was added, so that the closing mark and the blank line are not
    // put on a receipt this copy did not touch.
    bool listou = false;
    if (!p.pb_TrocProdVO) {
        // ---- The main item.
        const Currency qPrincipal = fator;
        const Currency valorPrincipal = valores.Principal;
        // The factor is 1 for a whole copy and the fraction for a fractional one: 0.5 of a main
        // item at 20.00 gives 10.00.
        const Currency subPrincipal = produtoR(qPrincipal, valorPrincipal);
        int numero = p.VIT_NUMLANCTO;
        // An item without a positive value takes no fiscal number: it goes in with 0, is not sent
        // to the printer and leaves p.VIT_NUMLANCTOF where it was. The same test on subPrincipal
        // decides all three, so they must change together.
        int numeroF = subPrincipal > Currency() ? p.VIT_NUMLANCTOF : 0;
        // Taken once, so that the journal entry and the inserted item carry the same time.
        const QTime hora = QTime::currentTime();
        QString descricaoFiscal = m_descResumida.trimmed().isEmpty()
                                      ? DescricaoProduto()
                                      : (m_nivelDescricao.isEmpty() ? m_descResumida.trimmed()
                                                                    : m_descResumida.trimmed() + QStringLiteral(" / ") + m_nivelDescricao);
        QString aliPrincipal = m_aliquota;
        // On the touch screen a tax code still blank is looked up here. In a fiscal sale a failed
        // look-up is told with the product code, but the launch goes on with what the look-up left
        // in aliPrincipal.
        if (aliPrincipal.isEmpty() && !teclado) {
            QString motivo;
            if (!TMDFiscal::BuscaAliquota(m_produto, aliPrincipal, motivo, false) && p.SistemaFiscal)
                Untfuncoes::Mensagem(kAtencao, motivo + QStringLiteral(" Produto código: ") + QString::number(m_produto));
        }
        // Becomes "S" only when the printer took the item as a coupon item; unregistered items and
        // table items keep "N".
        QString cf = QStringLiteral("N");
        bool impresso = false;
        const QString voObrig = p.pb_ProdObri ? QStringLiteral("S") : QStringLiteral("N");
        if (registraFiscal && subPrincipal > Currency()) {
            const RegistroFiscal r = registrarFiscal(p, {.numero = numero,
                                                         .numeroF = numeroF,
                                                         .hora = hora,
                                                         .produto = m_produto,
                                                         .nivel = m_nivel,
                                                         .codbarra = m_codBarra,
                                                         .descricao = descricaoFiscal,
                                                         .aliquota = aliPrincipal,
                                                         .valor = valorPrincipal,
                                                         .valorPO = m_basePO,
                                                         .qtde = qPrincipal,
                                                         .unidade = m_unidade,
                                                         .composto = composto,
                                                         .principalFlag = QStringLiteral("S"),
                                                         .cop = -1,
                                                         .numPrincipal = p.iNumLanctoPrinc,
                                                         .voObrig = voObrig});
            if (!r.Registrado) {
                // The main item is the first of the copy, so nothing has been inserted and the
                // launch numbers in p have not moved. The caller can run the whole copy again with
                // the same numbers.
                if (r.repetir)
                    return false; // the copy starts again
                parar = true;
                return true;
            }
            cf = naImpressora;
            impresso = true;
        }
        // The item goes into the sale only after the printer took it, so a refused item leaves no
        // row behind. The stored observation is cut to 40 characters, while the receipt rows below
        // get it whole.
        const VendaItemInserido principal = MDVenda->InserirVendaItem(
            {.CAI_DATA = p.CAI_DATA, .VEN_CONTROLE = p.VEN_CONTROLE, .VIT_NUMLANCTO = numero, .VIT_NUMLANCTOF = numeroF,
             .VIT_HORA = hora, .PRO_CODIGO = m_produto, .PRO_CODBARRA = m_codBarra, .PNI_NIVEL = m_nivel,
             .PRO_DESCRICAO = m_descricao, .PNI_DESCRICAO = m_nivelDescricao, .PRO_UNIDADE = m_unidade,
             .VIT_VLRUNIT = valorPrincipal, .VIT_VLRPO = m_basePO, .VIT_QTDE = qPrincipal, .GAR_CODIGO = p.GAR_CODIGO,
             .VIT_OBSERVACAO = ultimoComponente < 0 ? Observacao.left(40) : QString(), .DPI_CODIGO = m_dpi,
             .VIT_TRP = m_trp, .VIT_COMPOSTO = composto, .VIT_COMPOSTOPRINCIPAL = QStringLiteral("S"), .COP_CODIGO = -1,
             .TipoVendaSite = site, .iPosicaoCli = p.iPosicaoCli, .VIT_ALIQUOTA = aliPrincipal, .VIT_CF = cf, .VIT_NUMLANCTOPRINCIPAL = p.iNumLanctoPrinc,
             .VIT_VOOBRIGATORIA = voObrig, .ps_DesmVO = m_desmembrarVO});
        if (!principal) {
            parar = true;
            return true;
        }
        // The numbers passed in are proposals; the ones the insertion gives back are used from
        // here on, for the storing, the receipt, the components' principal and the next numbers.
        numero = principal.VIT_NUMLANCTO;
        numeroF = principal.VIT_NUMLANCTOF;
        // The outcome is kept and acted on only at the end of this block. The item is already in
        // the sale's list, so the total, the receipt and the counters must take it in even when
        // the storing failed.
        const bool principalGravado = aplicar(p, impresso, numero);
        // The components' guided-sale principal.
        principalComponentes = p.pi_NumLanctoPrinc > 0 ? p.pi_NumLanctoPrinc : p.iNumLanctoPrinc;
        // Later rules override earlier ones. With p.pi_NumLanctoPrinc 5 and p.iNumLanctoPrinc 3
        // the components go under 5. With p.iNumLanctoPrinc 0, or with p.pb_Filho, they go under
        // the main item just inserted.
        if (p.iNumLanctoPrinc == 0 || p.pb_Filho)
            principalComponentes = numero;
        // On the keyboard screen a main item that starts a group of its own is a guided-sale
        // principal only when its product has guided-sale steps; otherwise its components carry 0.
        if (teclado && p.iNumLanctoPrinc == 0)
            principalComponentes = temVendaOrientada(m_produto) ? numero : 0;
        p.vTotBruto += subPrincipal;
        if (p.cdsCupomForm) {
            Untfuncoes::TXTCdsRegItem(*p.cdsCupomForm, {.VIT_NUMLANCTO = numero, .sCodBarra = m_codBarra,
                                                        .sDescricao = m_descricao, .sNivelDescricao = m_nivelDescricao,
                                                        .sUnidade = m_unidade, .Qtde = qPrincipal,
                                                        .VlrUnit = valorPrincipal,
                                                        .sObservacao = ultimoComponente < 0 ? Observacao : QString()});
            // Must follow the row just added, since it marks the current one as the start of the
            // composition.
            marcarLinha(p.cdsCupomForm, "SeparadorInicio");
        }
        if (p.memCupom)
            Untfuncoes::TXTRegItem(*p.memCupom, {.sNumItem = QString::number(numero), .sCodigo = m_codBarra,
                                                 .sObservacao = ultimoComponente < 0 ? Observacao : QString(),
                                                 .VlrUnit = valorPrincipal, .Qtde = qPrincipal, .sUnidade = m_unidade,
                                                 .sNivelDescricao = m_nivelDescricao, .sDescricao = m_descricao});
        // Set only after the rules above have read the incoming value. It is carried in p, so the
        // next copy starts with this number, or with 0 when the product has no guided-sale steps,
        // and not with what the caller passed.
        p.iNumLanctoPrinc = temVendaOrientada(p.iProdPrincipal) ? numero : 0;
        // Counted from the number really used: an item inserted as 7 makes the next one 8. The
        // fiscal counter moves only for an item with a positive value, so coupon numbers run on
        // without gaps for the free ones.
        p.VIT_NUMLANCTO = numero + 1;
        if (subPrincipal > Currency())
            p.VIT_NUMLANCTOF = numeroF + 1;
        if (!principalGravado) {
            parar = true; // not stored (told): nothing more goes to the printer
            return true;
        }

        listou = true;
    }

    // ---- The components, removals first.
    for (int i = 0; i < int(ordenados.size()); ++i) {
        const ItemComposicao &c = ordenados[size_t(i)];
        // Parts of a swap that are already in the sale are passed over; their values still counted
        // in the distribution above.
        if (!c.LANCAR)
            continue;
        const Currency valor = valores.Componentes[size_t(i)];
        // A removal goes in with its quantity negative. With a factor of 1, taking off 2 gives -2;
        // with a factor of 0.5, adding 2 gives 1.
        const Currency q = fator * (c.Tipo == QLatin1String("R") ? -c.Qtde() : c.Qtde());
        // Removals carry a unit value of 0, so their subtotal is not positive: they enter the sale
        // without a fiscal number and are not sent to the printer.
        const Currency sub = produtoR(q, valor);
        const QString texto = c.TipoDescricao.toUpper() + QLatin1Char(' ');
        const QString obs = i == ultimoComponente ? Observacao : QString();
        // Repeats this one component when the operator asks for another try. Starting the copy
        // again, as the main item does, would insert the main item and the earlier components a
        // second time.
        for (;;) {
            int n = p.VIT_NUMLANCTO;
            int nF = sub > Currency() ? p.VIT_NUMLANCTOF : 0;
            const QTime h = QTime::currentTime();
            QString cfItem = QStringLiteral("N");
            bool itemImpresso = false;
            if (registraFiscal && sub > Currency()) {
                // Looked up only for an item that is going to the printer; the full description
                // with its level stands in when the product has no short one.
                const QString resumida = MDVenda->DescricaoResumidaProduto(QString::number(c.PRO_CODIGO), false).trimmed();
                const RegistroFiscal r =
                    registrarFiscal(p, {.numero = n,
                                        .numeroF = nF,
                                        .hora = h,
                                        .produto = c.PRO_CODIGO,
                                        .nivel = c.PNI_NIVEL,
                                        .codbarra = c.PRO_CODBARRA,
                                        .descricao = texto + (resumida.isEmpty() ? c.ProdutoNivel() : resumida),
                                        .aliquota = c.ALI_FISCAL,
                                        .valor = valor,
                                        .valorPO = c.PNI_VLRPO,
                                        .qtde = q,
                                        .unidade = c.PRO_UNIDADE,
                                        .composto = composto,
                                        .principalFlag = QStringLiteral("N"),
                                        .tipo = c.Tipo,
                                        .cop = c.CODOPERACAO,
                                        .numPrincipal = principalComponentes});
                if (!r.Registrado) {
                    // The counters in p have not moved yet, so the new try uses the same numbers
                    // and only takes a new time.
                    if (r.repetir)
                        continue;
                    // The main item and the components before this one stay in the sale; the ones
                    // after it are not launched.
                    parar = true;
                    return true;
                }
                cfItem = naImpressora;
                itemImpresso = true;
            }
            // Every part carries the composition number of its main item with the principal flag
            // "N", which is what ties the group together. COP_CODIGO holds the operation, above 0
            // for a part, against -1 for the main item; CarregarLancadas tells them apart by it.
            const VendaItemInserido item = MDVenda->InserirVendaItem(
                {.CAI_DATA = p.CAI_DATA, .VEN_CONTROLE = p.VEN_CONTROLE, .VIT_NUMLANCTO = n, .VIT_NUMLANCTOF = nF,
                 .VIT_HORA = h, .PRO_CODIGO = c.PRO_CODIGO, .PRO_CODBARRA = c.PRO_CODBARRA, .PNI_NIVEL = c.PNI_NIVEL,
                 .PRO_DESCRICAO = c.PRO_DESCRICAO, .PNI_DESCRICAO = c.PNI_DESCRICAO, .PRO_UNIDADE = c.PRO_UNIDADE,
                 .VIT_VLRUNIT = valor, .VIT_VLRPO = c.PNI_VLRPO, .VIT_QTDE = q, .GAR_CODIGO = p.GAR_CODIGO,
                 .VIT_OBSERVACAO = obs.left(40), .DPI_CODIGO = m_dpi, .VIT_TRP = m_trp, .VIT_COMPOSTO = composto,
                 .VIT_COMPOSTOPRINCIPAL = QStringLiteral("N"), .VIT_COMPOSTOTIPO = c.Tipo, .COP_CODIGO = c.CODOPERACAO,
                 .TipoVendaSite = site, .iPosicaoCli = p.iPosicaoCli, .VIT_ALIQUOTA = c.ALI_FISCAL, .VIT_CF = cfItem,
                 .VIT_NUMLANCTOPRINCIPAL = principalComponentes, .PRP_CODIGO = c.PRP_CODIGO, .PPI_SEQ = c.PPI_SEQ});
            if (!item) {
                parar = true;
                return true;
            }
            n = item.VIT_NUMLANCTO;
            nF = item.VIT_NUMLANCTOF;
            // As with the main item, a failed storing ends the launch only after the total, the
            // receipt and the counters have taken the item in.
            const bool gravado = aplicar(p, itemImpresso, n);
            p.vTotBruto += sub;
            listou = true;
            if (p.cdsCupomForm)
                Untfuncoes::TXTCdsRegItem(*p.cdsCupomForm, {.VIT_NUMLANCTO = n, .sCodBarra = c.CodigoBarras(),
                                                            .sDescricao = texto + c.PRO_DESCRICAO,
                                                            .sNivelDescricao = c.PNI_DESCRICAO,
                                                            .sUnidade = c.PRO_UNIDADE, .Qtde = q, .VlrUnit = valor,
                                                            .sObservacao = obs,
                                                            .iNumLanctoPrincipal = principalComponentes,
                                                            .iProdutoVO = p.iPRO_COMPAUTOMATICAMENTE,
                                                            .bComposicao = true});
            if (p.memCupom)
                Untfuncoes::TXTRegItem(*p.memCupom, {.sNumItem = QString::number(n), .sCodigo = c.CodigoBarras(),
                                                     .sObservacao = obs, .VlrUnit = valor, .Qtde = q,
                                                     .sUnidade = c.PRO_UNIDADE, .sNivelDescricao = c.PNI_DESCRICAO,
                                                     .sDescricao = texto + c.PRO_DESCRICAO});
            // Done before the storing is judged, so the number of an item already in the list is
            // not offered again.
            p.VIT_NUMLANCTO = n + 1;
            if (sub > Currency())
                p.VIT_NUMLANCTOF = nF + 1;
            if (!gravado) {
                parar = true;
                return true;
            }
            break;
        }
    }
    // A swap that added nothing leaves the receipt as it was.
    if (!listou)
        return true;
    // The current row is the last one this copy added, which closes the group opened by the start
    // mark. A launch ended early returns before this point and leaves its group without the end
    // mark.
    marcarLinha(p.cdsCupomForm, "SeparadorFim");
    if (p.memCupom)
        p.memCupom->append(QString());
    return true;
}

bool Composicao::CarregarLancadas(const ParametrosComposicao &p)
{
    // Only the list of launch numbers is emptied; the rows read below are added to the working
    // composition as it stands, with entry numbers that follow on.
    m_lancadas.clear();
    // The condition on COP_CODIGO leaves out main items, which are stored with -1. The left join
    // keeps a part whose operation is no longer registered, with the operation's fields blank, and
    // a null cancellation flag counts as not cancelled.
    QString sql = QStringLiteral("SELECT I.VIT_NUMLANCTO, I.PRO_CODIGO, I.PNI_NIVEL, I.PRO_DESCRICAO, I.PNI_DESCRICAO, I.PRO_UNIDADE, "
                                 "I.VIT_VLRUNIT, I.VIT_VLRPO, I.VIT_QTDE, I.VIT_ALIQUOTA, I.COP_CODIGO, I.PRP_CODIGO, I.PPI_SEQ, "
                                 "O.COP_TIPO, O.COP_DESCRICAOTELA, O.COP_NUMLANCTOMAX, O.COP_CONSIDERARVALOR "
                                 "FROM VENDAITEM I LEFT JOIN CADCOMPOSICAOOPERACAO O "
                                 "ON O.LOJ_CODIGO = I.LOJ_CODIGO AND O.COP_CODIGO = I.COP_CODIGO "
                                 "WHERE I.LOJ_CODIGO = :LOJ AND I.CAI_DATA = :DATA AND I.VEN_CONTROLE = :VENDA "
                                 "AND I.COP_CODIGO > 0 AND I.VIT_NUMLANCTOPRINCIPAL = :PRINCIPAL "
                                 "AND COALESCE(I.VIT_CANCELADO, 'N') = 'N'");
    SqlParams par{{"LOJ", MDIdentity->iLOJ_CODIGO}, {"DATA", p.CAI_DATA}, {"VENDA", p.VEN_CONTROLE},
                  {"PRINCIPAL", p.pi_NumLanctoPrinc}};
    // Another composition launched under the same guided-sale principal keeps its own parts.
    if (p.VIT_COMPOSTOTroca > 0) {
        sql += QStringLiteral(" AND I.VIT_COMPOSTO = :COMPOSTO");
        par.emplace_back(QStringLiteral("COMPOSTO"), SqlValue(p.VIT_COMPOSTOTroca));
    }
    sql += QStringLiteral(" ORDER BY I.VIT_NUMLANCTO");
    DataSetPtr ds;
    // Returned before any row is added, so a failed read leaves the working composition as it was.
    if (MDDatabase->Consultar(sql, ds, TMDDatabase::ibtAuxiliar, par) != TMDDatabase::rsOk)
        return false;
    const auto campo = [&ds](const char *nome) { return ds->FieldByName(QLatin1String(nome)); };
    for (ds->First(); !ds->Eof(); ds->Next()) {
        ItemComposicao item;
        // Each part read back takes an entry number of its own, so that the screen can take one
        // off without the others.
        item.COM_NULA = m_proximaEntrada++;
        // A number above 0 is what marks the row as already in the sale; Lancar sets LANCAR by it.
        item.VIT_NUMLANCTOLancado = int(campo("VIT_NUMLANCTO").asInteger());
        item.PRO_CODIGO = int(campo("PRO_CODIGO").asInteger());
        item.PNI_NIVEL = int(campo("PNI_NIVEL").asInteger());
        item.PRO_DESCRICAO = campo("PRO_DESCRICAO").asString().trimmed();
        item.PNI_DESCRICAO = campo("PNI_DESCRICAO").asString().trimmed();
        item.PRO_UNIDADE = campo("PRO_UNIDADE").asString().trimmed();
        // The value stored with the item is read, not today's price, so the part keeps the value
        // it was sold at.
        item.PNI_VALOR = campo("VIT_VLRUNIT").asCurrency();
        item.PNI_VLRPO = campo("VIT_VLRPO").asCurrency();
        item.ALI_FISCAL = campo("VIT_ALIQUOTA").asString().trimmed();
        item.CODOPERACAO = int(campo("COP_CODIGO").asInteger());
        item.Tipo = campo("COP_TIPO").asString().trimmed().toUpper();
        item.TipoDescricao = campo("COP_DESCRICAOTELA").asString().trimmed();
        item.QTDELANCTOMAX = int(campo("COP_NUMLANCTOMAX").asInteger());
        item.CONSIDERARVALOR = campo("COP_CONSIDERARVALOR").asString().trimmed().toUpper();
        // A removal is stored with its quantity negative; the per-pick quantity is its size.
        const Currency q = campo("VIT_QTDE").asCurrency();
        // A stored -2 gives 2. A part launched from a fractional copy, such as 0.5, truncates to
        // 0, which Qtde() counts as 1.
        item.QTDELANCTO = int((q < Currency() ? -q : q).truncated());
        item.PRP_CODIGO = int(campo("PRP_CODIGO").asInteger());
        item.PPI_SEQ = int(campo("PPI_SEQ").asInteger());
        // No restriction row is chosen for a part read back: an empty repeat flag never blocks
        // taking the same part off again.
        item.LANCAR = true;
        // Kept apart from m_itens because a row taken off on the screen leaves that list; the
        // number left here is how Lancar notices that it is gone.
        m_lancadas.push_back(item.VIT_NUMLANCTOLancado);
        m_itens.push_back(item);
    }
    return true;
}

bool Composicao::Lancar(ParametrosComposicao &p, bool teclado)
{
    // An open sale is used as it is. Otherwise the caller's function must both succeed and give
    // back a number above 0, or nothing is launched.
    if (p.VEN_CONTROLE <= 0) {
        if (!p.AbrirVenda || !p.AbrirVenda(p.VEN_CONTROLE) || p.VEN_CONTROLE <= 0)
            return false;
    }
    // Must be set before the copies run: lancarCopia asks by this product whether the main item
    // has guided-sale steps.
    p.iProdPrincipal = m_produto;
    // Both lists are results of this launch alone, so what an earlier one left in p is dropped.
    p.PrimeirosLanctos.clear();
    p.LanctosRetirados.clear();
    if (p.pb_TrocProdVO) {
        // The parts read back are in the sale already: only the rows added now are launched, and
        // the parts taken off on the screen go back to the caller to be deleted.
        for (ItemComposicao &i : m_itens)
            i.LANCAR = i.VIT_NUMLANCTOLancado <= 0;
        // With the parts 4, 5 and 6 read back and the row of 5 taken off on the screen,
        // LanctosRetirados ends up holding 5. Rows added now carry 0 and cannot match.
        for (int numero : m_lancadas)
            if (std::none_of(m_itens.begin(), m_itens.end(),
                             [numero](const ItemComposicao &i) { return i.VIT_NUMLANCTOLancado == numero; }))
                p.LanctosRetirados.push_back(numero);
    }
    // A whole quantity is launched as that many separate copies: 3 gives three groups with a
    // factor of 1 each. On the keyboard screen a quantity below one gives a single copy with the
    // fraction as factor, so 0.5 puts half of the main item and half of each component in one
    // group.
    const qint64 inteiro = Qtde.truncated();
    const Currency fracao = Qtde - Currency(inteiro);
    const bool fracionada = teclado && inteiro == 0 && fracao > Currency();
    // A swap changes the one composition in the sale: one copy.
    const qint64 copias = p.pb_TrocProdVO ? 1 : (inteiro > 0 ? inteiro : 1);
    const Currency fator = fracionada ? fracao : Currency(1);
    bool parar = false;
    // The loop header does not advance k; only a copy that was not sent back does, so a repeated
    // copy is not counted twice.
    for (qint64 k = 0; k < copias && !parar;) {
        // Read before the launch, which moves p.VIT_NUMLANCTO on as items go in.
        const int primeiro = p.VIT_NUMLANCTO;
        // The parts a swap adds join their composition, so that they go and print with it.
        const int composto = p.pb_TrocProdVO && p.VIT_COMPOSTOTroca > 0 ? p.VIT_COMPOSTOTroca : proximoComposto();
        if (!lancarCopia(p, teclado, fator, composto, parar))
            continue; // the operator asked to register the copy again
        // A copy counts as launched once at least one item went in, even when it ended early; one
        // refused at its main item adds no number.
        if (p.VIT_NUMLANCTO > primeiro)
            p.PrimeirosLanctos.push_back(primeiro);
        ++k;
    }
    // The touch screens ask the product's mandatory observation for the last main item.
    if (!teclado && !p.pb_TrocProdVO && p.cdsCupomForm && !p.PrimeirosLanctos.empty())
        (void)MDVenda->LancarObservacao(QString::number(m_produto), QStringLiteral("TS"), false, p.cdsCupomForm);
    // An early end is not reported in the result; PrimeirosLanctos and the counters in p show how
    // far the launch got.
    return true;
}
