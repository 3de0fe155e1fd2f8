// Thin adapter from the open sale of the central data module to the receipt layouts.
#include "printing/Untfuncoes_cupom_venda.h"

#include "core/Untfuncoes_number.h"
#include "core/Untfuncoes_text.h"
#include "core/store/TabelaExiste.h"
#include "printing/ArquivoImpressao.h"
#include "printing/CamposCupom.h"
#include "printing/CupomLayout.h"
#include "printing/CupomVenda.h"
#include "printing/Untfuncoes_impressora.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDSettings.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/Untfuncoes_venda.h"


namespace Untfuncoes {

namespace {

using CamposCupom::txt;
using CamposCupom::num;
using CamposCupom::val;
using CamposCupom::linha;

QString cfg(const char *chave) { return MDSettings->LerConfiguracao(QString::fromLatin1(chave)); }

// A single row of another subsystem's table; empty when the table is not there.
DataSetPtr consultarOpcional(const QString &tabela, const QString &sql, const SqlParams &params)
{
    // The table is checked first, so no query runs against a missing one. A missing table, a
    // failed query and an empty result all give a null pointer, which callers must test; otherwise
    // the set stands on its first row.
    DataSetPtr ds;
    if (!TabelaExiste(*MDDatabase, tabela) || MDDatabase->Consultar(sql, ds, TMDDatabase::ibtAuxiliar, params) != TMDDatabase::rsOk || !ds
        || ds->IsEmpty())
        return {};
    ds->First();
    return ds;
}

// Gives a null string when no row is found, which LerCupomVenda tests before it fills in the
// delivery person.
QString nomeFuncionario(int loja, int codigo)
{
    DataSetPtr ds = consultarOpcional(QStringLiteral("CADFUNCIONARIO"),
                                      QStringLiteral("SELECT FUN_NOME FROM CADFUNCIONARIO WHERE LOJ_CODIGO = :LOJ AND FUN_CODIGO = :FUN"),
                                      {{"LOJ", loja}, {"FUN", codigo}});
    return ds ? ds->FieldByName(QStringLiteral("FUN_NOME")).asString() : QString();
}

// Adds to d the amounts of the cards joined to this one, those marked 'N' that point to its
// control number. With 10.00 of VCA_VLRPORTARIA on the main card and 10.00 on each of two joined
// cards, d ends at 30.00. The main card's own values and VCA_CONTROLE must already be in d, and a
// second call would add the amounts again.
void lerCartoesJuntados(DadosCupomVenda &d, const QDate &data)
{
    DataSetPtr ds;
    // SUM over no rows gives NULL; COALESCE turns it into 0, so a card with nothing joined keeps
    // its values.
    if (MDDatabase->Consultar(QStringLiteral("SELECT COALESCE(SUM(VCA_CONSUMACAOREAL), 0) AS CONSUMACAO, "
                                     "COALESCE(SUM(VCA_VLRPORTARIA), 0) AS PORTARIA, COALESCE(SUM(VCA_VLRTXSERV), 0) AS TAXA "
                                     "FROM VENDACARTAO WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND VCA_CARPRINCIPAL = 'N' "
                                     "AND VCA_CONTROLE_PRINCIPAL = :CTRL"),
                      ds, TMDDatabase::ibtAuxiliar,
                      {{"LOJ", MDIdentity->iLojaPadrao}, {"DATA", data}, {"CTRL", d.VCA_CONTROLE.toInt()}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return;
    ds->First();
    d.VCA_CONSUMACAOREAL += ds->FieldByName(QStringLiteral("CONSUMACAO")).asCurrency();
    d.VCA_VLRPORTARIA += ds->FieldByName(QStringLiteral("PORTARIA")).asCurrency();
    d.VCA_VLRTXSERV += ds->FieldByName(QStringLiteral("TAXA")).asCurrency();
}

// Fills the part of d that sales and pre-sales share, from the identity, the settings and the sale
// module. The hour is the moment of reading, not one stored with the sale.
void lerComum(DadosCupomVenda &d)
{
    d.PDV_CODIGO = MDIdentity->iPDV_CODIGO;
    d.CAI_ABERTURA = MDIdentity->iCAI_ABERTURA;
    d.FUN_NOME = MDIdentity->sFUN_NOME;
    d.Hora = QTime::currentTime();
    d.Simbolo = MDIdentity->sMOE_SIMBOLO;
    d.MascaraQtde = MascaraQTDE(int(MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_QTDECASASDEC"))));
    d.Loja = DadosLojaCupom::doModulo();
    d.Moedas = MDVenda->aMOE_EXIBIRTOTALCupom;
    // Captures nothing: the sale module and the cash date are looked up when the layout converts a
    // value, so both modules must still exist while the receipt is written.
    d.Converter = [](int codigo, Currency v, Currency &r) { return MDVenda->ConverterRealParaMoeda(codigo, MDIdentity->dCAI_DATA, v, r); };
}

} // namespace

// AgruparVendaItem prepares cdsItemAgrupado, and this copies its rows in order and then closes it.
// When grouping fails the list is empty, which LerDadosCupom reports as nothing to print.
std::vector<ItemCupom> ItensAgrupados(bool PreVenda)
{
    std::vector<ItemCupom> itens;
    ClientDataSet &a = MDVenda->cdsItemAgrupado;
    if (!MDVenda->AgruparVendaItem(PreVenda))
        return itens;
    for (a.First(); !a.Eof(); a.Next()) {
        ItemCupom it;
        it.Descricao = txt(a, "Descricao").trimmed();
        it.Qtde = val(a, "Qtde");
        it.Unidade = txt(a, "Unidade");
        it.VlrUnit = val(a, "VlrUnit");
        it.Subtotal = val(a, "Subtotal");
        it.Combinado = txt(a, "Combinado") == QLatin1String("S");
        it.QtdeCombinacao = num(a, "QtdeCombinacao");
        it.VIT_COMBINADO = num(a, "VIT_COMBINADO");
        it.VIT_COMPOSTO = num(a, "VIT_COMPOSTO");
        itens.push_back(std::move(it));
    }
    a.Close();
    return itens;
}

MENDRO_REGISTRO_GANCHOS(FontesCupom)

FontesCupom &fontesCupom()
{
    return FontesCupom::instancia();
}

// A pre-sale uses the counter receipt's code whatever its type. An unknown sale type gives 0.
int CodigoRelatorioCupom(int TipoVenda, bool PreVenda)
{
    if (PreVenda)
        return RelatorioImpressao::CupomBalcao;
    switch (TipoVenda) {
    case 1: return RelatorioImpressao::CupomBalcao;
    case 2: return RelatorioImpressao::CupomDelivery;
    case 3: return RelatorioImpressao::CupomMesa;
    case 4: return RelatorioImpressao::CupomCartao;
    default: return 0;
    }
}

// Copies the open sale into d so that the layouts need no data sets. Credits, imported pre-sales
// and payments are added to what d already holds, so d must be freshly constructed. The details of
// the other sale types keep their defaults.
bool LerCupomVenda(DadosCupomVenda &d)
{
    // Tested before anything is written, so a failure here leaves d as it was.
    if (!linha(MDVenda->cdsVenda) || !linha(MDVenda->cdsVendaItem))
        return false;
    const ClientDataSet &v = MDVenda->cdsVenda;
    lerComum(d);
    d.PreVenda = false;
    d.TipoVenda = num(v, "VEN_TIPOVENDA");
    d.CAI_DATA = v.FieldByName(QStringLiteral("CAI_DATA")).asDate();
    d.Itens = ItensAgrupados(false);
    d.NomeTipoVenda = TiraAcento(ObterNomeTipoVendaSite(num(MDVenda->cdsVendaItem, "VIT_TIPOVENDASITE"), d.TipoVenda, 0));
    d.VEN_VLRBRUTO = val(v, "VEN_VLRBRUTO");
    d.VEN_VLRDESCTO = val(v, "VEN_VLRDESCTO");
    d.VEN_VLRPAGO = val(v, "VEN_VLRPAGO");
    d.VEN_TROCO = val(v, "VEN_TROCO");
    d.VEN_GORJETA = val(v, "VEN_GORJETA");
    d.VEN_DIFERENCA = val(v, "VEN_DIFERENCA");
    d.VEN_VLRCVALE = val(v, "VEN_VLRCVALE");
    d.VEN_VLRTRANSFCTACL = val(v, "VEN_VLRTRANSFCTACL");
    d.VEN_INFADICIONAL = txt(v, "VEN_INFADICIONAL");

    // The credits are summed into one value, which the totals section deducts for table sales. The
    // cursor then goes back to the first row, because this data set belongs to the sale module.
    ClientDataSet &cr = MDVenda->cdsVendaCredito;
    if (cr.Active())
        for (cr.First(); !cr.Eof(); cr.Next())
            d.Credito += val(cr, "VCR_VALOR");
    if (cr.Active())
        cr.First();

    const ClientDataSet &b = MDVenda->cdsVendaBalcao;
    const ClientDataSet &de = MDVenda->cdsVendaDelivery;
    const ClientDataSet &me = MDVenda->cdsVendaMesa;
    const ClientDataSet &ca = MDVenda->cdsVendaCartao;
    if (d.TipoVenda == 1 && linha(b)) {
        d.VBA_CTRLALEAT = num(b, "VBA_CTRLALEAT");
        d.OIM_CONTROLE = num(b, "OIM_CONTROLE");
    }
    if (d.TipoVenda == 2 && linha(de)) {
        d.VDE_NUMPEDIDO = num(de, "VDE_NUMPEDIDO");
        d.VDE_OBSGERAL = txt(de, "VDE_OBSGERAL");
        d.VDE_VLRTXENTR = val(de, "VDE_VLRTXENTR");
        d.OIM_CONTROLE = num(de, "OIM_CONTROLE");
        // The order counts as sent out once VDE_HREXPEDICAO has a value; only then is the delivery
        // person looked up.
        d.Expedido = !de.FieldByName(QStringLiteral("VDE_HREXPEDICAO")).isNull();
        if (d.Expedido) {
            const int entregador = num(de, "ENT_CODIGO");
            const QString nome = nomeFuncionario(MDIdentity->iLOJ_CODIGO, entregador);
            // Code and name are set together: when no employee is found both stay unset, though
            // Expedido remains true.
            if (!nome.isNull()) {
                d.EntregadorCodigo = QString::number(entregador);
                d.EntregadorNome = nome;
            }
        }
        // The customer's data comes from a hook. When none is set, ClienteEntrega keeps its
        // defaults.
        if (fontesCupom().dadosCliente)
            fontesCupom().dadosCliente(num(de, "CLI_CODIGO"), d.ClienteEntrega);
    }
    if (d.TipoVenda == 3 && linha(me)) {
        d.MES_CODIGO = num(me, "MES_CODIGO");
        d.VME_CONTROLE = num(me, "VME_CONTROLE");
        d.VME_VLRTXSERV = val(me, "VME_VLRTXSERV");
        d.VME_TOTCOUVERT = val(me, "VME_TOTCOUVERT");
        d.VME_QTDCOUVERT = num(me, "VME_QTDCOUVERT");
        d.VME_TOTESTACIONA = val(me, "VME_TOTESTACIONA");
        d.VME_QTDVEIC = num(me, "VME_QTDVEIC");
        d.GAR_CODIGOCONFERENCIA = num(me, "GAR_CODIGOCONFERENCIA");
        if (d.GAR_CODIGOCONFERENCIA > 0)
            d.GarcomNome = nomeFuncionario(MDIdentity->iLojaPadrao, d.GAR_CODIGOCONFERENCIA);
    }
    if (d.TipoVenda == 4 && linha(ca)) {
        d.CAR_CODIGO = txt(ca, "CAR_CODIGO");
        d.VCA_CONTROLE = txt(ca, "VCA_CONTROLE");
        d.VCA_VLRTXSERV = val(ca, "VCA_VLRTXSERV");
        d.VCA_CONSUMACAOREAL = val(ca, "VCA_CONSUMACAOREAL");
        d.VCA_VLRCONSUMACAO = val(ca, "VCA_VLRCONSUMACAO");
        d.VCA_VLRPORTARIA = val(ca, "VCA_VLRPORTARIA");
        d.VCA_TOTMESA = val(ca, "VCA_TOTMESA");
        d.VCA_QTDMESA = num(ca, "VCA_QTDMESA");
        d.VCA_TOTCOUVERT = val(ca, "VCA_TOTCOUVERT");
        d.VCA_QTDCOUVERT = num(ca, "VCA_QTDCOUVERT");
        d.VCA_TOTESTACIONA = val(ca, "VCA_TOTESTACIONA");
        d.VCA_QTDVEIC = num(ca, "VCA_QTDVEIC");
        // Must come after the assignments above, which would otherwise overwrite the joined cards'
        // sums.
        lerCartoesJuntados(d, d.CAI_DATA);
    }
    d.CfgMesArea = MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_MESAREA"));
    d.CfgMesAreaExpandida = MDSettings->ConfiguracaoAtiva(QStringLiteral("CFG_MESAREAEXPANDIDA"));
    if (d.TipoVenda == 3 && fontesCupom().areaMesa)
        d.MesaArea = fontesCupom().areaMesa();
    // The hook answers whether cards work with areas and fills the legend and the area through its
    // two reference arguments.
    if (d.TipoVenda == 4 && fontesCupom().areaCartao)
        d.CartaoArea = fontesCupom().areaCartao(d.CartaoAreaLegenda, d.CartaoAreaValor);

    const int vcl = num(v, "VCL_CONTROLE");
    // TemCliente says the sale has a customer link; ClienteEncontrado says the customer row was
    // actually read. The first can be true without the second, for instance when a table is
    // missing.
    if (vcl > 0) {
        d.TemCliente = true;
        if (TabelaExiste(*MDDatabase, QStringLiteral("VENDACLIENTE"))) {
            DataSetPtr ds = consultarOpcional(
                QStringLiteral("CADCLIENTE"),
                QStringLiteral("SELECT C.CLI_CODIGO, C.CLI_NOME FROM CADCLIENTE C INNER JOIN VENDACLIENTE V "
                               "ON V.LOJ_CODIGO = C.LOJ_CODIGO AND V.CLI_CODIGO = C.CLI_CODIGO "
                               "WHERE C.LOJ_CODIGO = :LOJ AND V.VCL_CONTROLE = :VCL"),
                {{"LOJ", MDIdentity->iLojaPadrao}, {"VCL", vcl}});
            if (ds) {
                d.ClienteEncontrado = true;
                d.CLI_CODIGO = int(ds->FieldByName(QStringLiteral("CLI_CODIGO")).asInteger());
                d.CLI_NOME = ds->FieldByName(QStringLiteral("CLI_NOME")).asString();
            }
        }
    }

    ClientDataSet &ip = MDVenda->cdsVendaImpPreVenda;
    // Each imported pre-sale keeps both of its numbers and its OIM_CONTROLE; coleta later drops
    // those that are not positive.
    if (ip.Active())
        for (ip.First(); !ip.Eof(); ip.Next())
            d.PreVendas.push_back({num(ip, "PRV_CONTROLE"), num(ip, "PRV_CTRLALEAT"), num(ip, "OIM_CONTROLE")});

    ClientDataSet &fi = MDVenda->cdsFina;
    if (fi.Active())
        for (fi.First(); !fi.Eof(); fi.Next())
            d.Pagamentos.push_back({txt(fi, "Nome"), val(fi, "Valor")});

    const QString legMesa = cfg("CFG_MESLEGTXSERVICO").trimmed().toUpper();
    // A configured legend wins, in upper case. Otherwise the rate is built into the text: a
    // setting of 10 gives TX. DE SERVICO 10 %, which with its (+) prefix takes 23 of the 24 label
    // columns. The card legend below falls back to a fixed text instead.
    d.LegendaTaxaMesa = legMesa.isEmpty() ? QStringLiteral("TX. DE SERVICO ") + cfg("CFG_MESTAXASERVICO") + QStringLiteral(" %") : legMesa;
    const QString legCartao = cfg("CFG_CARLEGTXSERVICO").trimmed().toUpper();
    d.LegendaTaxaCartao = legCartao.isEmpty() ? QStringLiteral("TX. DE SERVICO 10%") : legCartao;
    // Messages are stored even when blank; fechamento skips the empty ones.
    d.MensagensMesa = {cfg("CFG_MENSRODAVENDMESA1"), cfg("CFG_MENSRODAVENDMESA2"), cfg("CFG_MENSRODAVENDMESA3")};
    d.MensagensCartao = {cfg("CFG_MENSRODAVENDCART1"), cfg("CFG_MENSRODAVENDCART2"), cfg("CFG_MENSRODAVENDCART3")};
    // Everything above is filled in even when there are no items; callers are expected to drop d
    // on false.
    return !d.Itens.empty();
}

// Single entry for both cases. The pre-sale path depends on a hook, and without it there is
// nothing to print.
bool LerDadosCupom(DadosCupomVenda &d, bool PreVenda)
{
    if (!PreVenda)
        return LerCupomVenda(d);
    if (!fontesCupom().preVenda)
        return false;
    // The shared fields are filled before the hook runs, so the hook finds them ready and has the
    // last word on them.
    lerComum(d);
    d.PreVenda = true;
    d.TipoVenda = 0;
    return fontesCupom().preVenda(d) && !d.Itens.empty();
}

namespace {

// Profile of the code, checked and opened as every receipt does; false when nothing is printed.
bool abrir(ArquivoImpressao &F, int codigo, tImpressora &imp)
{
    // The profile has to be loaded first, because abrirDocumento works from it.
    DadosImpressora(codigo, imp);
    return CupomLayout::abrirDocumento(F, imp);
}

} // namespace

// The data is read before the printer is opened, so a sale without items never starts a job. The
// three options are set after reading and reach the layout only through d.
void ImprimirCupom(int QtdePessoas, bool ImprimirPagamentos, bool Conferencia, bool PreVenda)
{
    DadosCupomVenda d;
    if (!LerDadosCupom(d, PreVenda))
        return;
    d.QtdePessoas = QtdePessoas;
    d.ImprimirPagamentos = ImprimirPagamentos;
    d.Conferencia = Conferencia;
    tImpressora imp;
    ArquivoImpressao F;
    // The sale type just read picks the report code, and with it the printer, so this cannot move
    // above the reading.
    if (!abrir(F, CodigoRelatorioCupom(d.TipoVenda, PreVenda), imp))
        return;
    int linha = 0;
    EscreverCupomVenda(F, linha, imp, d);
}

void ImprimirCupomResumido(bool PreVenda)
{
    DadosCupomVenda d;
    if (!LerDadosCupom(d, PreVenda))
        return;
    tImpressora imp;
    ArquivoImpressao F;
    // The short receipt goes to the counter receipt's printer for all sale types.
    if (!abrir(F, RelatorioImpressao::CupomBalcao, imp))
        return;
    int linha = 0;
    EscreverCupomResumido(F, linha, imp, d);
}

// Needs just one number, so it skips LerDadosCupom and its demand for items. In both cases a
// positive OIM_CONTROLE is preferred to VBA_CTRLALEAT.
void ImprimirCupomSenha(bool PreVenda)
{
    int numero = 0;
    if (PreVenda) {
        DadosCupomVenda d;
        // Unlike LerDadosCupom, this calls the hook on a d without the shared fields; only the two
        // numbers are used afterwards.
        if (!fontesCupom().preVenda || !fontesCupom().preVenda(d))
            return;
        numero = d.OIM_CONTROLE > 0 ? d.OIM_CONTROLE : d.VBA_CTRLALEAT;
    } else {
        // For a sale the number is read straight from the counter details; numero keeps its
        // initial 0 when they have no row.
        const ClientDataSet &b = MDVenda->cdsVendaBalcao;
        if (linha(b)) {
            const int oim = num(b, "OIM_CONTROLE");
            numero = oim > 0 ? oim : num(b, "VBA_CTRLALEAT");
        }
    }
    tImpressora imp;
    ArquivoImpressao F;
    if (!abrir(F, RelatorioImpressao::CupomSenha, imp))
        return;
    int linha = 0;
    // The store data is read here on its own, because d, where it exists at all, was never given
    // any by lerComum.
    EscreverCupomSenha(F, linha, imp, numero, DadosLojaCupom::doModulo());
}

} // namespace Untfuncoes
