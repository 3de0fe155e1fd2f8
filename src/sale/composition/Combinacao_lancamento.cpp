// The launch of a confirmed combination into the open sale: one line per product with its share
// of the combined price, then the lines of the rules, each registered on the fiscal printer
// (after the operation journal) when the sale is fiscal, and stored at once on counter and
// delivery sales and on the sale modes that store every launch (the tab card).
#include "sale/composition/Combinacao.h"

#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "core/db/ClientDataSet.h"
#include "fiscal/ecf/TMDFiscal.h"
#include "fiscal/ecf/Untecf.h"
#include "sale/composition/ComposicaoComum.h"
#include "sale/composition/ItemMesaRestaurante.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/journal/TMDJournal.h"
#include "core/settings/TMDSettings.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/Untfuncoes_venda.h"

#include <algorithm>

namespace Combinacao {

namespace {

using ComposicaoComum::r2;

QString nomeCampo(const char *c)
{
    return QString::fromLatin1(c);
}

// The types whose lines are committed one by one. Lancar asks the same question for the
// observation, so that it reaches the database in the same way as the lines.
bool vendaBalcaoOuDelivery(int tipo)
{
    return tipo == tvBalcao || tipo == tvDelivery;
}

// The setting that sends the production rows of each launch, per sale type.
bool producaoPorLancamento(int tipo)
{
    // Indexed by sale type less one, so the order must follow the TTipoVenda values: the tab card,
    // 4, takes the fourth key.
    static const char *chaves[] = {"CFG_BALTRPPORLANCTO", "CFG_DELTRPPORLANCTO", "CFG_MESTRPPORLANCTO",
                                   "CFG_CARTRPPORLANCTO"};
    // Keeps the index inside the table. A manual sale, 5, has no key and so sends nothing per
    // launch.
    if (tipo < tvBalcao || tipo > tvCartao)
        return false;
    return MDSettings->ConfiguracaoAtiva(nomeCampo(chaves[tipo - 1]));
}

// One line to launch, with what the sale item and the printer need.
struct LinhaLancar
{
    int PRO_CODIGO = 0;
    int PNI_NIVEL = 0;
    // CodigoReceita goes to the receipt preview and CodigoFiscal to the printer. DescFiscal is the
    // printer's description, used unless the product has a reduced one.
    QString PRO_DESCRICAO, PNI_DESCRICAO, PRO_UNIDADE, PRO_CODBARRA, CodigoReceita, CodigoFiscal, DescFiscal;
    QString desmembrarVO;
    Currency VlrPO;
    int DPI_CODIGO = 0, TRP = 0, PRP_CODIGO = 0, PPI_SEQ = 0;
    // Needed apart from DescFiscal because registrar builds the description anew when there is a
    // reduced one. It stays 0 for rule lines and in whole mode, which print no fraction.
    int fracao = 0;            // "1/n" on the printer
    // Filled only in fractional mode with FracaoDpi on; it also decides whether the keyboard
    // receipt shows the fraction.
    int qtdCombinacao = 0;     // VIT_QTDCOMBINACAO (0: none)
};

// Launches the lines of one combination, one call of lancar per line. It keeps references to the
// parameters and the result, so both must outlive it. The next launch numbers, the running total
// and the count of lines live in the result, where each call leaves them ready for the next one.
class Lancamento
{
public:
    Lancamento(const ParametrosCombinacao &par, ResultadoCombinacao &res, bool touch)
        : m(ModuloAtual()), par(par), res(res), touch(touch)
    {
    }

    // False when the operator gave up a refused fiscal registration: the launch stops.
    bool lancar(const LinhaLancar &d, const LinhaCombinacao &l);
    // Both numbers stay 0 until a line is in the sale. Lancar uses them to find the row for the
    // observation and the number from which the keyboard window sends to production.
    int primeiroNumero = 0;
    int ultimoNumero = 0;

private:
    bool registrar(const LinhaLancar &d, const LinhaCombinacao &l, int numero, int numeroF, const QTime &hora,
                   const QString &aliquota);
    // The line just inserted stored as its sale mode stores launches; false when that failed.
    [[nodiscard]] bool gravar(bool registrado, int numero);
    // A table sale on a restaurant printer: its lines go to the printer's table memory.
    bool mesaRestaurante() const { return par.TipoVenda == tvMesa && par.MES_CODIGO > 0; }
    TMDCore &m;
    const ParametrosCombinacao &par;
    ResultadoCombinacao &res;
    bool touch;
};

// Writes the intent to the journal and then drives the printer; false when either step fails.
// lancar may call it again for the same line, with the same numbers and a new time.
bool Lancamento::registrar(const LinhaLancar &d, const LinhaCombinacao &l, int numero, int numeroF,
                           const QTime &hora, const QString &aliquota)
{
    QString tipoQtde, mascara;
    // A printer set to "F" gets every quantity as fractional. Otherwise the quantity decides: 0.5
    // leaves a remainder when its raw value is divided by the scale and goes as "F" with three
    // decimals, while 1 leaves none and goes as "I".
    if (MDIdentity(m).sECFTipoQtde == QLatin1String("F")) {
        tipoQtde = QStringLiteral("F");
        mascara = Untfuncoes::MascaraQTDE();
    } else if (l.QtdeFiscal.raw() % Currency::Scale != 0) {
        tipoQtde = QStringLiteral("F");
        mascara = QStringLiteral("#########0.000");
    } else {
        tipoQtde = QStringLiteral("I");
        mascara = Untfuncoes::MascaraQTDE();
    }
    QString descricao = d.DescFiscal;
    const QString resumida = MDVenda(m).DescricaoResumidaProduto(QString::number(d.PRO_CODIGO), false);
    // The reduced description replaces the whole text prepared by Lancar, so level and fraction
    // are put back here. With n = 2, the reduced name "Calab" and the level "GR", the printer gets
    // "1/2 Calab / GR".
    if (!resumida.isEmpty()) {
        descricao = d.PNI_DESCRICAO.trimmed().isEmpty() ? resumida
                                                        : resumida + QStringLiteral(" / ") + d.PNI_DESCRICAO.trimmed();
        if (d.fracao > 0)
            descricao = QStringLiteral("1/") + QString::number(d.fracao) + QLatin1Char(' ') + descricao;
    }
    const ClientDataSet &v = MDVenda(m).cdsVenda;
    const bool mesa = mesaRestaurante();
    // Describes the line as the sale will hold it: the same numbers, time, quantity and price that
    // lancar then passes to InserirVendaItem, not the printer's figures. A field changed in one of
    // the two places must be changed in the other, or the journal and the stored item disagree.
    const DadosControleOperacaoItem dados{
             .Etapa = 1, .VEN_CF = v.FieldByName(QStringLiteral("VEN_CF")).asString(),
             .LOJ_CODIGO = int(v.FieldByName(QStringLiteral("LOJ_CODIGO")).asInteger()),
             .CAI_DATA = v.FieldByName(QStringLiteral("CAI_DATA")).asDate(),
             .VEN_CONTROLE = int(v.FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger()),
             .VEN_TIPOVENDA = int(v.FieldByName(QStringLiteral("VEN_TIPOVENDA")).asInteger()),
             .VIT_NUMLANCTO = numero, .VIT_NUMLANCTOF = numeroF, .VIT_HORA = hora, .PRO_CODIGO = d.PRO_CODIGO,
             .PNI_NIVEL = d.PNI_NIVEL, .VIT_VLRUNIT = l.VlrUnit, .VIT_VLRPO = d.VlrPO, .VIT_QTDE = l.Qtde,
             .GAR_CODIGO = par.GAR_CODIGO, .DPI_CODIGO = d.DPI_CODIGO, .VIT_COMBINADO = res.VIT_COMBINADO,
             .VIT_TRP = d.TRP, .VIT_QTDCOMBINACAO = Currency(d.qtdCombinacao),
             .TipoVendaSite = MDVenda(m).TipoVendaSiteDaVenda(par.TipoVenda, par.TipoVendaManual), .iPosicaoCli = par.iPosicaoCli,
             .VIT_ALIQUOTA = aliquota, .VIT_CF = mesa ? QStringLiteral("N") : QStringLiteral("S"),
             .ForcarArredondamento = true};
    // The quantity type is decided again from Qtde, because the choice above looked at QtdeFiscal
    // and the two may differ.
    if (mesa) {
        // The table's memory on the printer knows its items by product code, quantity and price as
        // they are stored (its cancellation and the recovery name them so); the table item journal
        // holds the intent.
        return ItemMesaRestaurante::RegistrarLancamento(
            par.MES_CODIGO, dados,
            {.Modelo = MDIdentity(m).iECF, .Codigo = QString::number(d.PRO_CODIGO),
             .Descricao = TMDFiscal::CestNCMDescProd(d.PRO_CODIGO) + descricao, .Aliquota = aliquota,
             .TipoQtde = l.Qtde.raw() % Currency::Scale != 0 ? QStringLiteral("F") : MDIdentity(m).sECFTipoQtde,
             .Qtde = l.Qtde.format(l.Qtde.raw() % Currency::Scale != 0 ? QStringLiteral("#########0.000") : mascara),
             .VlrUnit = l.VlrUnit.format(QStringLiteral("#####0.00")), .Unidade = d.PRO_UNIDADE, .NumItem = numeroF});
    }
    // The intent first: without it the printer is not driven (the writer told the operator).
    if (!MDJournal(m).GravarControlepOperacaoItem(dados))
        return false;
    // The coupon takes the fiscal quantity and price of the plan, while the journal entry just
    // written holds the sale's own.
    return Untecf::RegistrarItem({.Modelo = MDIdentity(m).iECF, .Codigo = d.CodigoFiscal, .Descricao = descricao,
                                  .Aliquota = aliquota, .TipoQtde = tipoQtde, .Qtde = l.QtdeFiscal.format(mascara),
                                  .VlrUnit = l.VlrUnitFiscal.format(QStringLiteral("#####0.00")),
                                  .Unidade = d.PRO_UNIDADE, .NumItem = numeroF});
}

// `registrado` tells whether the printer took the line, in which case a journal entry is waiting.
// `numero` is the number the insertion returned. The tests go from the most special case to the
// general one, and the first that matches settles the line.
bool Lancamento::gravar(bool registrado, int numero)
{
    // Nothing is applied to the database here for a table on a restaurant printer; a registered
    // line only hands its table and launch number on.
    if (mesaRestaurante()) {
        if (registrado)
            ItemMesaRestaurante::Guardar(par.MES_CODIGO, numero);
        return true;
    }
    // Tested before the sale type, so a sale mode that brings its own storing is served by it
    // whatever its type.
    if (par.GravarItem) {
        if (!par.GravarItem())
            return false;
        if (registrado)
            (void)MDJournal(m).ExcluirControleOperacao(); // stored: nothing left to recover
        return true;
    }
    // Counter and delivery lines reach the database one by one; the other modes store the sale.
    if (!vendaBalcaoOuDelivery(par.TipoVenda))
        return true;
    // The order matters: apply, commit, then drop the journal entry. Were the entry dropped first,
    // a stop in between would leave an item on the printer with neither a stored line nor a record
    // to recover it from.
    if (MDVenda(m).AplicarVenda() == 0) {
        MDDatabase(m).ConfirmarTransacaoPermanecerAberta(1);
        if (registrado)
            MDJournal(m).ExcluirControleOperacao(); // stored: the registration needs no recovery any more
    }
    return true;
}

// Takes one line through the printer, the sale's items, the database and the receipt preview, in
// that order. The printer comes first so that a line it refuses never enters the sale. The
// counters in the result move only at the end, so a line given up before its insertion uses no
// number.
bool Lancamento::lancar(const LinhaLancar &d, const LinhaCombinacao &l)
{
    const Currency valorFiscal = l.ValorFiscal();
    // A line worth nothing on the coupon, such as a rule product with price zero, is not sent to
    // the printer. Table lines are sent only when the printer is a restaurant model.
    const bool registrarNaImpressora =
        par.SistemaFiscal && valorFiscal > Currency()
        && (par.TipoVenda != tvMesa || Untecf::EcfRestaurante(MDIdentity(m).iECF))
        // a tab card's lines go to the coupon it keeps open, unless it is closed at once (then
        // the closing registers them); compared as stored, as the card does. Registering them only
        // when closed at once would leave the combination off the coupon that the card opens at
        // its first item (TmdCartao's sale opening and item launch) while its other items are on it.
        && (par.TipoVenda != tvCartao || MDSettings(m).LerConfiguracao(QStringLiteral("CFG_CARFECHIMEDIATO")) != QLatin1String("S"));
    const int numero = res.VIT_NUMLANCTO;
    // A line without fiscal value gets 0 and leaves the fiscal count alone. With next numbers 5
    // and 3, a paid line takes 5/3, a free one after it 6/0, and the next paid one 7/4.
    const int numeroF = valorFiscal > Currency() ? res.VIT_NUMLANCTOF : 0;
    QString aliquota, motivo;
    // Looked up for non-fiscal sales too, because the item stores the rate. A failed look-up is
    // told only when the sale is fiscal, and the launch goes on.
    if (!TMDFiscal::BuscaAliquota(d.PRO_CODIGO, aliquota, motivo, false) && par.SistemaFiscal)
        Untfuncoes::Mensagem(kAtencao, motivo + QStringLiteral(" Produto código: ") + QString::number(d.PRO_CODIGO));

    QString VIT_CF = QStringLiteral("N");
    bool impresso = false;
    QTime hora = QTime::currentTime();
    if (registrarNaImpressora) {
        // Repeats until the printer takes the line or the operator declines. Declining leaves
        // before the insertion: this line is not in the sale, and the ones launched before it
        // stay.
        while (!registrar(d, l, numero, numeroF, hora, aliquota)) {
            if (!Untfuncoes::Confirmar(QStringLiteral("Deseja tentar registrar o item novamente?")))
                return false;
            // The journal of the new attempt and the item inserted below must carry the same time,
            // so it is taken again here.
            hora = QTime::currentTime();
        }
        // On a restaurant printer's table the line waits on the table, no coupon item yet.
        VIT_CF = mesaRestaurante() ? QStringLiteral("N") : QStringLiteral("S");
        // Set for a restaurant table as well, although VIT_CF is "N" there: this flag tells gravar
        // that a registration is pending, while VIT_CF is what the item stores.
        impresso = true;
    }

    // Uses the VEN_CONTROLE of the result, not of the parameters, since Lancar may just have
    // opened the sale. From here on the numbers come from the item returned.
    const VendaItemInserido item = MDVenda(m).InserirVendaItem(
        {.CAI_DATA = par.CAI_DATA, .VEN_CONTROLE = res.VEN_CONTROLE, .VIT_NUMLANCTO = numero, .VIT_NUMLANCTOF = numeroF,
         .VIT_HORA = hora, .PRO_CODIGO = d.PRO_CODIGO, .PRO_CODBARRA = d.PRO_CODBARRA, .PNI_NIVEL = d.PNI_NIVEL,
         .PRO_DESCRICAO = d.PRO_DESCRICAO, .PNI_DESCRICAO = d.PNI_DESCRICAO, .PRO_UNIDADE = d.PRO_UNIDADE,
         .VIT_VLRUNIT = l.VlrUnit, .VIT_VLRPO = d.VlrPO, .VIT_QTDE = l.Qtde, .GAR_CODIGO = par.GAR_CODIGO,
         .DPI_CODIGO = d.DPI_CODIGO, .VIT_COMBINADO = res.VIT_COMBINADO, .VIT_TRP = d.TRP,
         .TipoVendaSite = MDVenda(m).TipoVendaSiteDaVenda(par.TipoVenda, par.TipoVendaManual), .iPosicaoCli = par.iPosicaoCli,
         .VIT_ALIQUOTA = aliquota, .VIT_CF = VIT_CF, .PRO_BALANCA = true, .PRO_QTDEFRACIONADA = false,
         .PRP_CODIGO = d.PRP_CODIGO, .PPI_SEQ = d.PPI_SEQ, .ps_DesmVO = d.desmembrarVO,
         .ForcarArredondamento = true});
    // gravar is not reached in this case, so a line already registered keeps its journal entry.
    if (!item)
        return false; // the sale is not the one open (told by the insertion)
    if (d.qtdCombinacao > 0) {
        ClientDataSet &it = MDVenda(m).cdsVendaItem;
        // A filter set by the screen could hide the new row from Locate, so it is lifted for the
        // search and put back afterwards. The whole block must run before gravar, so that
        // VIT_QTDCOMBINACAO is stored with the line.
        const bool filtrado = it.Filtered();
        it.setFiltered(false);
        if (it.Locate(QStringLiteral("VIT_NUMLANCTO"), {item.VIT_NUMLANCTO})) {
            it.Edit();
            it.setValue(QStringLiteral("VIT_QTDCOMBINACAO"), d.qtdCombinacao);
            it.Post();
        }
        it.setFiltered(filtrado);
    }
    // The answer is kept and returned only at the end: the row is already among the sale's items,
    // so the total, the receipt and the next numbers must count it even when storing failed.
    const bool gravado = gravar(impresso, item.VIT_NUMLANCTO);

    const Currency subtotal = l.Subtotal();
    res.vTotBruto += subtotal;
    if (touch && par.cdsCupom) {
        Untfuncoes::TXTCdsRegItem(*par.cdsCupom, {.VIT_NUMLANCTO = item.VIT_NUMLANCTO, .sCodBarra = d.CodigoReceita,
                                                  .sDescricao = d.PRO_DESCRICAO, .sNivelDescricao = d.PNI_DESCRICAO,
                                                  .sUnidade = d.PRO_UNIDADE, .Qtde = l.Qtde, .VlrUnit = l.VlrUnit,
                                                  .iQtdeCombinacao = d.qtdCombinacao});
        // Only the first line of the combination marks the start, and only when the preview has
        // such a field. It edits the current row, so it must follow the call that adds the row and
        // come before primeiroNumero is set below.
        if (primeiroNumero == 0 && par.cdsCupom->hasField(QStringLiteral("SeparadorInicio"))) {
            par.cdsCupom->Edit();
            par.cdsCupom->setValue(QStringLiteral("SeparadorInicio"), QStringLiteral("S"));
            par.cdsCupom->Post();
        }
    } else if (!touch && par.memCupom) {
        Untfuncoes::TXTRegItem(*par.memCupom, {.sNumItem = QString::number(item.VIT_NUMLANCTO),
                                               .sCodigo = d.CodigoReceita, .VlrUnit = l.VlrUnit, .Qtde = l.Qtde,
                                               .sUnidade = d.PRO_UNIDADE, .sNivelDescricao = d.PNI_DESCRICAO,
                                               .sDescricao = d.PRO_DESCRICAO, .iQtdeFracao = d.qtdCombinacao,
                                               .bExibirFracao = d.qtdCombinacao > 0, .bForcarArredondamento = true});
    }
    if (primeiroNumero == 0)
        primeiroNumero = item.VIT_NUMLANCTO;
    ultimoNumero = item.VIT_NUMLANCTO;
    // Counts on from the number the item really got, not from the one asked for.
    res.VIT_NUMLANCTO = item.VIT_NUMLANCTO + 1;
    if (valorFiscal > Currency())
        res.VIT_NUMLANCTOF = item.VIT_NUMLANCTOF + 1;
    ++res.linhasLancadas;
    return gravado; // a line not stored (told) stops the launch
}

// `numero` is the launch number from which the sale mode sends. The touch window calls this after
// each product line with that line's number, the keyboard window once with the first number of the
// combination.
bool enviarProducao(const ParametrosCombinacao &par, ResultadoCombinacao &res, int numero)
{
    if (!par.EnviarTRPporLancto) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Envio de itens à produção indisponível neste terminal. "
                                                      "Os itens lançados não foram enviados à produção."));
        return false;
    }
    // The start time is set once and then kept in the result, so later calls, and the window that
    // gets the result back, go on with the same one. It joins the cash day's date with the
    // server's time cut to whole seconds: 14:05:09.730 becomes 14:05:09.
    if (!res.VIT_HRPRODUCAOINI.isValid()) {
        const QTime hora = MDDatabase->HoraServidor();
        res.VIT_HRPRODUCAOINI = QDateTime(MDIdentity->dCAI_DATA, QTime(hora.hour(), hora.minute(), hora.second()));
    }
    return par.EnviarTRPporLancto(numero, false, res.VIT_HRPRODUCAOINI);
}
} // namespace

// For n = 3 it takes the rows marked for all combinations and those with number 3, not those with
// 2. ORDER BY 1 sorts on the first column, where a null number counts as 0, and then by rule code.
// Calcular and Lancar get this same list and pair rule and line by position, so it must not be
// sorted again in between.
std::vector<RegraCombinacao> RegrasAplicaveis(int n)
{
    std::vector<RegraCombinacao> regras;
    TMDCore &m = ModuloAtual();
    DataSetPtr ds;
    // The price of each rule row is its product's promotion of the cash day, when it has one.
    const QString sql = QStringLiteral(
        "SELECT COALESCE(R.RGC_NUMCOMBINACAO, 0) AS RGC_NUMCOMBINACAO, R.PRO_CODIGO, P.PRO_DESCRICAO, "
        "P.PRO_IMPRDEPTODESMEMBRARVO, P.PRO_UNIDADE, R.PNI_NIVEL, PN.PNI_DESCRICAO, "
        "COALESCE(PI.PPI_VALOR, PN.PNI_VALOR) AS PNI_VALOR, R.RGC_QTDE, "
        "RP.TRP_CODIGO, RP.PRO_CODBARRA, RP.DPI_CODIGO, PI.PRP_CODIGO, PI.PPI_SEQ FROM CONFIGREGRACOMB R "
        "JOIN CADPRODUTONIVEL PN ON PN.LOJ_CODIGO = R.LOJ_CODIGO AND PN.PRO_CODIGO = R.PRO_CODIGO "
        "AND PN.PNI_NIVEL = R.PNI_NIVEL "
        "JOIN CADPRODUTO P ON P.LOJ_CODIGO = R.LOJ_CODIGO AND P.PRO_CODIGO = R.PRO_CODIGO "
        "LEFT JOIN RCADPRODUTO RP ON RP.LOJ_CODIGO = R.LOJ_CODIGO AND RP.PRO_CODIGO = R.PRO_CODIGO ")
        + PrecoPromocao::Juncao()
        + QStringLiteral("WHERE R.LOJ_CODIGO = :LOJ AND (R.RGC_TODAS = 'S' OR R.RGC_NUMCOMBINACAO = :N) "
                         "ORDER BY 1, R.RGC_CODIGO");
    SqlParams params = PrecoPromocao::Parametros(m);
    params.insert(params.end(), {{QStringLiteral("LOJ"), MDIdentity(m).iLojaPadrao}, {QStringLiteral("N"), n}});
    // A failed query gives an empty list, the same as when no rule applies.
    if (MDDatabase(m).Consultar(sql, ds, 1, params) != TMDDatabase::rsOk)
        return regras;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        RegraCombinacao r;
        r.RGC_NUMCOMBINACAO = int(ds->FieldByName(QStringLiteral("RGC_NUMCOMBINACAO")).asInteger());
        r.PRO_CODIGO = int(ds->FieldByName(QStringLiteral("PRO_CODIGO")).asInteger());
        r.PRO_DESCRICAO = ds->FieldByName(QStringLiteral("PRO_DESCRICAO")).asString();
        r.PRO_IMPRDEPTODESMEMBRARVO = ds->FieldByName(QStringLiteral("PRO_IMPRDEPTODESMEMBRARVO")).asString();
        r.PRO_UNIDADE = ds->FieldByName(QStringLiteral("PRO_UNIDADE")).asString();
        r.PNI_NIVEL = int(ds->FieldByName(QStringLiteral("PNI_NIVEL")).asInteger());
        r.PNI_DESCRICAO = ds->FieldByName(QStringLiteral("PNI_DESCRICAO")).asString();
        r.PNI_VALOR = ds->FieldByName(QStringLiteral("PNI_VALOR")).asCurrency();
        r.RGC_QTDE = ds->FieldByName(QStringLiteral("RGC_QTDE")).asCurrency();
        r.TRP_CODIGO = int(ds->FieldByName(QStringLiteral("TRP_CODIGO")).asInteger());
        r.PRO_CODBARRA = ds->FieldByName(QStringLiteral("PRO_CODBARRA")).asString();
        r.DPI_CODIGO = int(ds->FieldByName(QStringLiteral("DPI_CODIGO")).asInteger());
        r.PRP_CODIGO = int(ds->FieldByName(QStringLiteral("PRP_CODIGO")).asInteger());
        r.PPI_SEQ = int(ds->FieldByName(QStringLiteral("PPI_SEQ")).asInteger());
        regras.push_back(r);
    }
    return regras;
}

int ProximoNumeroCombinacao()
{
    ClientDataSet &it = MDVenda->cdsVendaItem;
    if (!it.Active())
        return 1;
    const bool filtrado = it.Filtered();
    // The bookmark is taken while the screen's filter is on, and -1 stands for no current row. It
    // is used only after the filter is back, so the screen finds the same rows and the same
    // position as before.
    const qint64 marca = it.IsEmpty() ? -1 : it.Bookmark();
    it.setFiltered(false);
    // Items outside a combination do not raise the maximum: with the values 0, 1, 1, 0, 2 the next
    // number is 3.
    int maior = 0;
    for (it.First(); !it.Eof(); it.Next())
        maior = std::max(maior, int(it.FieldByName(QStringLiteral("VIT_COMBINADO")).asInteger()));
    it.setFiltered(filtrado);
    if (marca >= 0)
        it.GotoBookmark(marca);
    return maior + 1;
}

bool PodeAbrir(const ParametrosCombinacao &par)
{
    TMDCore &m = ModuloAtual();
    // The checks apply only when both identity flags are on; otherwise the window may open at
    // once.
    if (!(MDIdentity(m).gb_NFCSAT && MDIdentity(m).gb_PDVTrabNotaFiscCons))
        return true;
    if (!MDVenda(m).ConsultarSituacaoUltimaVendaPDV(MDIdentity(m).dCAI_DATA, MDIdentity(m).iPDV_CODIGO))
        return false;
    // A sale mode without a check of its own counts as passed; one that has it decides.
    return !par.ValidarAbertura || par.ValidarAbertura();
}

void ImprimirDeptoAposJanela(const ParametrosCombinacao &par)
{
    TMDCore &m = ModuloAtual();
    // Only the counter and the tab card have a setting for this; the other sale types leave here
    // without a message.
    const bool porLancamento = (par.TipoVenda == tvBalcao && MDSettings(m).ConfiguracaoAtiva(QStringLiteral("CFG_BALDEPTOLANCTOITEM")))
                               || (par.TipoVenda == tvCartao && MDSettings(m).ConfiguracaoAtiva(QStringLiteral("CFG_CARDEPTOLANCTOITEM")));
    if (!porLancamento || !MDVenda(m).cdsVendaItem.Active() || MDVenda(m).cdsVendaItem.IsEmpty())
        return;
    // The message appears only when the setting is on and the sale has items, since the tests
    // above have already returned otherwise.
    if (par.ImprimirDepto)
        par.ImprimirDepto();
    else
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Impressão de departamento indisponível neste terminal. "
                                                      "Os itens lançados não foram impressos no departamento."));
}

namespace {

// The opening of the sale may launch items of its own (the products of the promotional coupons
// typed for it): the combination's lines are numbered after them, and the sale's total counts them.
void seguirItensDaAbertura(TMDCore &m, int VEN_CONTROLE, ResultadoCombinacao &res)
{
    ClientDataSet &it = MDVenda(m).cdsVendaItem;
    if (!it.Active() || it.IsEmpty())
        return;
    // All items must be seen, including those the screen's filter hides, or a number already in
    // use could be given again.
    const bool filtrado = it.Filtered();
    it.setFiltered(false);
    for (it.First(); !it.Eof(); it.Next()) {
        // If the opening launched items 1 and 2, the next number becomes 3. The maximum also keeps
        // a higher number that the result already had, and an item with fiscal number 0 does not
        // lower the count.
        res.VIT_NUMLANCTO = std::max(res.VIT_NUMLANCTO, int(it.FieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger()) + 1);
        res.VIT_NUMLANCTOF = std::max(res.VIT_NUMLANCTOF, int(it.FieldByName(QStringLiteral("VIT_NUMLANCTOF")).asInteger()) + 1);
    }
    it.setFiltered(filtrado);
    // Replaced, not added to: the total of the sale already covers the items of the opening.
    res.vTotBruto = MDVenda(m).TotalItem(VEN_CONTROLE);
}

} // namespace

// Computes the whole plan first, opens the sale if needed, and only then launches line by line.
// Every return before `combinou` is set means that no line of the combination was launched. After
// that point a refusal stops the rest but undoes nothing, and linhasLancadas tells how far it
// went.
ResultadoCombinacao Lancar(const ParametrosCombinacao &par, const std::vector<ItemCombinacao> &itens,
                           const QString &observacao, bool touch)
{
    TMDCore &m = ModuloAtual();
    ResultadoCombinacao res{.VEN_CONTROLE = par.VEN_CONTROLE, .VIT_NUMLANCTO = par.VIT_NUMLANCTO,
                            .VIT_NUMLANCTOF = par.VIT_NUMLANCTOF, .vTotBruto = par.vTotBruto,
                            .VIT_HRPRODUCAOINI = par.VIT_HRPRODUCAOINI};
    const int n = int(itens.size());
    // Besides having nothing to launch, an empty list would make ord.front() below invalid.
    if (n == 0)
        return res;
    const ConfigCombinacao cfg = ConfigCombinacao::Ler();
    const std::vector<RegraCombinacao> regras = RegrasAplicaveis(n);
    const std::vector<ItemCombinacao> ord = OrdemProcessamento(itens, cfg);
    // The plan is built on `ord`, so line k belongs to ord[k] and line n + j to rule j. Both loops
    // below depend on these positions.
    const PlanoCombinacao plano = Calcular(ord, regras, cfg);

    // A sale not open yet is opened by its sale mode first; without it nothing is launched.
    if (!par.VendaAberta && par.TipoVenda != tvMesa) {
        // A sale mode that gave no way to open the sale counts as a failed opening. Tables never
        // come here; their sale is not opened by this unit.
        const int controle = par.NovaVenda ? par.NovaVenda() : 0;
        if (controle <= 0)
            return res;
        res.VEN_CONTROLE = controle;
        seguirItensDaAbertura(m, controle, res);
    }
    // A restaurant printer's table takes each line as it is stored, its quantity with three
    // decimals at most: a share that needs more would leave the printer's total apart from the sale's.
    if (par.TipoVenda == tvMesa && par.MES_CODIGO > 0)
        for (const LinhaCombinacao &l : plano.linhas)
            if (Untfuncoes::Arredondar(l.Qtde, 3) != l.Qtde) {
                // All lines, those of the rules too, are checked before the first is launched, so
                // the combination is refused as a whole. A share of 0.5 passes; one of 0.3333
                // rounds to 0.333, differs and is refused.
                Untfuncoes::Mensagem(kAtencao, QStringLiteral("Esta combinação não pode ser lançada em mesa na impressora fiscal de "
                                                              "restaurante: a quantidade de cada parte teria mais de três casas "
                                                              "decimais."));
                return res;
            }
    res.combinou = true;
    // Taken after the opening, which may have added items, and before the first line, since all
    // lines of the combination share this number.
    res.VIT_COMBINADO = ProximoNumeroCombinacao();

    // First in processing order, not in picking order: in whole mode the priority can put a
    // product picked later here. Its DPI_CODIGO and TRP_CODIGO go on every product line, and on
    // the rule lines of the keyboard window.
    const ItemCombinacao &primeiro = ord.front();
    Lancamento lanc(par, res, touch);
    bool continuar = true;
    for (int k = 0; k < n && continuar; ++k) {
        const ItemCombinacao &it = ord[size_t(k)];
        const LinhaCombinacao &l = plano.linhas[size_t(k)];
        LinhaLancar d;
        d.PRO_CODIGO = it.PRO_CODIGO;
        d.PNI_NIVEL = it.PNI_NIVEL;
        d.PRO_DESCRICAO = it.PRO_DESCRICAO;
        d.PNI_DESCRICAO = it.PNI_DESCRICAO;
        d.PRO_UNIDADE = it.PRO_UNIDADE;
        d.PRO_CODBARRA = it.PRO_CODBARRA;
        d.CodigoReceita = it.CodigoBarras();
        d.CodigoFiscal = ComposicaoComum::codigoFiscal(it.PRO_CODBARRA, it.PRO_CODIGO);
        d.VlrPO = it.PNI_VLRPO;
        d.desmembrarVO = it.PRO_IMPRDEPTODESMEMBRARVO;
        d.DPI_CODIGO = primeiro.DPI_CODIGO;
        d.TRP = primeiro.TRP_CODIGO;
        d.PRP_CODIGO = it.PRP_CODIGO;
        d.PPI_SEQ = it.PPI_SEQ;
        // For two products, "Pizza/GR" is printed as "1/2 Pizza/GR". In whole mode there is no
        // prefix, and fracao and qtdCombinacao stay 0.
        if (cfg.Fracionada) {
            d.fracao = n;
            d.DescFiscal = QStringLiteral("1/") + QString::number(n) + QLatin1Char(' ') + it.ProdutoNivel();
            if (cfg.FracaoDpi)
                d.qtdCombinacao = n;
        } else {
            d.DescFiscal = it.ProdutoNivel();
        }
        continuar = lanc.lancar(d, l);
        // Sent only after the line was launched and stored, because the call needs its number. The
        // keyboard window sends at the end of Lancar instead.
        if (continuar && touch && producaoPorLancamento(par.TipoVenda))
            enviarProducao(par, res, lanc.ultimoNumero);
    }
    res.vTotBruto = r2(res.vTotBruto);

    // The rules are launched only when every product line went through; a stop above skips them
    // all.
    for (int j = 0; j < int(regras.size()) && continuar; ++j) {
        const RegraCombinacao &r = regras[size_t(j)];
        const LinhaCombinacao &l = plano.linhas[size_t(n + j)];
        LinhaLancar d;
        d.PRO_CODIGO = r.PRO_CODIGO;
        d.PNI_NIVEL = r.PNI_NIVEL;
        d.PRO_DESCRICAO = r.PRO_DESCRICAO;
        d.PNI_DESCRICAO = r.PNI_DESCRICAO;
        d.PRO_UNIDADE = r.PRO_UNIDADE;
        d.PRO_CODBARRA = r.PRO_CODBARRA;
        d.CodigoFiscal = ComposicaoComum::codigoFiscal(r.PRO_CODBARRA, r.PRO_CODIGO);
        // Rule lines show the printer's code on the receipt too, while product lines show the one
        // from CodigoBarras().
        d.CodigoReceita = d.CodigoFiscal;
        d.desmembrarVO = r.PRO_IMPRDEPTODESMEMBRARVO;
        d.PRP_CODIGO = r.PRP_CODIGO;
        d.PPI_SEQ = r.PPI_SEQ;
        d.DescFiscal = r.PNI_DESCRICAO.trimmed().isEmpty()
                           ? r.PRO_DESCRICAO.trimmed()
                           : r.PRO_DESCRICAO.trimmed() + QLatin1Char('/') + r.PNI_DESCRICAO.trimmed();
        // A rule for one number of products looks its TRP up by product, and the setting chooses
        // which look-up. A rule for every combination uses the TRP read with the rule in the touch
        // window and the first product's in the keyboard window.
        if (r.RGC_NUMCOMBINACAO > 0) {
            d.TRP = MDSettings(m).ConfiguracaoAtiva(QStringLiteral("CFG_CLITRABMATRIC")) ? MDVenda(m).BuscarTRPPDV(r.PRO_CODIGO, 1)
                                                                              : MDVenda(m).BuscarTRPProduto(r.PRO_CODIGO, 1);
            d.DPI_CODIGO = touch ? r.DPI_CODIGO : primeiro.DPI_CODIGO;
        } else {
            d.TRP = touch ? r.TRP_CODIGO : primeiro.TRP_CODIGO;
            d.DPI_CODIGO = touch ? r.DPI_CODIGO : primeiro.DPI_CODIGO;
        }
        continuar = lanc.lancar(d, l);
    }
    res.vTotBruto = r2(res.vTotBruto);

    // The observation goes on the last line launched.
    if (!observacao.trimmed().isEmpty() && lanc.ultimoNumero > 0) {
        // Found by number rather than by position, with the filter lifted so that the row cannot
        // be hidden. After a stop midway this is the last line that entered the sale.
        ClientDataSet &it = MDVenda(m).cdsVendaItem;
        const bool filtrado = it.Filtered();
        it.setFiltered(false);
        if (it.Locate(QStringLiteral("VIT_NUMLANCTO"), {lanc.ultimoNumero})) {
            it.Edit();
            it.setValue(QStringLiteral("VIT_OBSERVACAO"), observacao);
            it.Post();
        }
        it.setFiltered(filtrado);
        // On these sales the line was already applied when it was launched, so the observation
        // needs an apply and commit of its own.
        if (vendaBalcaoOuDelivery(par.TipoVenda) && MDVenda(m).AplicarVenda() == 0)
            MDDatabase(m).ConfirmarTransacaoPermanecerAberta(1);
    }

    // The receipt preview closes the combination.
    if (!touch && par.memCupom)
        par.memCupom->append(QString());
    // Closes what the start mark opened: the mark goes on the preview's current row, and only if
    // this launch added a line.
    if (touch && par.cdsCupom && lanc.ultimoNumero > 0 && par.cdsCupom->hasField(QStringLiteral("SeparadorFim"))
        && !par.cdsCupom->IsEmpty()) {
        par.cdsCupom->Edit();
        par.cdsCupom->setValue(QStringLiteral("SeparadorFim"), QStringLiteral("S"));
        par.cdsCupom->Post();
    }

    // One call from the first number on, made after the observation is in place. It also runs when
    // the launch stopped midway, for the lines that did enter the sale.
    if (!touch && lanc.primeiroNumero > 0 && producaoPorLancamento(par.TipoVenda))
        enviarProducao(par, res, lanc.primeiroNumero);
    return res;
}

} // namespace Combinacao
