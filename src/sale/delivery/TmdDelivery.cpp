// The delivery rules: the order numbers over the open days and their reservations, the look-ups
// of orders, the order row and its lock, the reload of a stored order and the customer's fee.
#include "sale/delivery/TmdDelivery.h"
#include "sale/delivery/RegrasDelivery.h"

#include "cash/TMDCaixa.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_number.h"
#include "core/counters/TMDCounters.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDSettings.h"
#include "sale/model/ProximoControle.h"
#include "sale/model/TMDVenda.h"

TmdDelivery *mdDelivery = nullptr;

MENDRO_REGISTRO_GANCHOS(TmdDelivery::Telas)
MENDRO_REGISTRO_GANCHOS(TmdDelivery::Ganchos)

namespace RegrasDelivery {

bool ativa(const char *chave)
{
    return MDSettings->LerConfiguracao(QString::fromLatin1(chave)).toUpper() == QLatin1String("S");
}

void intervaloAberto(QDate &ini, QDate &fim)
{
    TMDCaixa::instancia().ObterIntervaloCaixaAberto();
    ini = MDIdentity->dMenorDataAberta;
    fim = MDIdentity->dMaiorDataAberta;
    if (!ini.isValid() || !fim.isValid())
        ini = fim = MDIdentity->dCAI_DATA;
}

bool modoTeclado(const QString &ModoVenda)
{
    return ModoVenda.isEmpty() || ModoVenda == QLatin1String("D");
}

QTime agoraSegundos()
{
    const QTime t = QTime::currentTime();
    return QTime(t.hour(), t.minute(), t.second());
}

} // namespace RegrasDelivery

using namespace RegrasDelivery;

TmdDelivery::TmdDelivery()
{
    dDataVenda = MDIdentity->dCAI_DATA;
}

TmdDelivery *TmdDelivery::instancia()
{
    return mdDelivery;
}

TmdDelivery &TmdDelivery::criar()
{
    if (!mdDelivery)
        mdDelivery = new TmdDelivery;
    return *mdDelivery;
}

void TmdDelivery::liberar()
{
    delete mdDelivery;
    mdDelivery = nullptr;
}

namespace {

bool consultarPedido(int NumPedido, TmdDelivery::PedidoConsultado &p, bool SoAbertos)
{
    p = TmdDelivery::PedidoConsultado{};
    QDate ini, fim;
    intervaloAberto(ini, fim);
    DataSetPtr ds;
    const QString sql =
        QStringLiteral("SELECT FIRST 1 VEN.CAI_DATA, VD.VEN_CONTROLE, VEN.VEN_SITUACAO, VD.CLI_CODIGO, VD.ENT_CODIGO, VEN.VEN_VLRBRUTO, "
                       "VEN.VEN_VLRDESCTO, VD.VDE_VLRTXENTR, VEN.VEN_CF FROM VENDADELIVERY VD JOIN VENDA VEN ON VEN.LOJ_CODIGO = "
                       "VD.LOJ_CODIGO AND VEN.CAI_DATA = VD.CAI_DATA AND VEN.VEN_CONTROLE = VD.VEN_CONTROLE WHERE VD.LOJ_CODIGO = :LOJ "
                       "AND VD.CAI_DATA BETWEEN :INI AND :FIM AND VD.VDE_NUMPEDIDO = :NUM")
        + (SoAbertos ? QStringLiteral(" AND VEN.VEN_SITUACAO = 'A'") : QString());
    if (MDDatabase->Consultar(sql, ds, TMDDatabase::ibtAuxiliar,
                              {{"LOJ", MDIdentity->iLojaPadrao}, {"INI", ini}, {"FIM", fim}, {"NUM", NumPedido}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return false;
    p.CAI_DATA = ds->FieldByName(QStringLiteral("CAI_DATA")).asDate();
    p.VEN_CONTROLE = int(ds->FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger());
    p.VEN_SITUACAO = ds->FieldByName(QStringLiteral("VEN_SITUACAO")).asString();
    p.CLI_CODIGO = int(ds->FieldByName(QStringLiteral("CLI_CODIGO")).asInteger());
    p.ENT_CODIGO = int(ds->FieldByName(QStringLiteral("ENT_CODIGO")).asInteger());
    p.VEN_VLRBRUTO = ds->FieldByName(QStringLiteral("VEN_VLRBRUTO")).asCurrency();
    p.VEN_VLRDESCTO = ds->FieldByName(QStringLiteral("VEN_VLRDESCTO")).asCurrency();
    p.VDE_VLRTXENTR = ds->FieldByName(QStringLiteral("VDE_VLRTXENTR")).asCurrency();
    p.VEN_CF = ds->FieldByName(QStringLiteral("VEN_CF")).asString();
    return true;
}

} // namespace

bool TmdDelivery::ConsPedido(int NumPedido, PedidoConsultado &Pedido)
{
    return consultarPedido(NumPedido, Pedido, false);
}

bool TmdDelivery::ConsPediExpe(int NumPedido, PedidoConsultado &Pedido)
{
    return consultarPedido(NumPedido, Pedido, true);
}

int TmdDelivery::MaxNumPedido()
{
    QDate ini, fim;
    intervaloAberto(ini, fim);
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT MAX(VDE_NUMPEDIDO) AS MAX_NUMPEDIDO FROM VENDADELIVERY WHERE LOJ_CODIGO = :LOJ "
                                             "AND CAI_DATA BETWEEN :INI AND :FIM"),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLOJ_CODIGO}, {"INI", ini}, {"FIM", fim}})
        != TMDDatabase::rsOk)
        return 0;
    return int(ds->FieldByName(QStringLiteral("MAX_NUMPEDIDO")).asInteger());
}

bool TmdDelivery::NumeroPedidoDisponivel(int VDE_NUMPEDIDO)
{
    QDate ini, fim;
    intervaloAberto(ini, fim);
    DataSetPtr ds;
    // A number that cannot be checked is not offered.
    if (MDDatabase->Consultar(QStringLiteral("SELECT FIRST 1 VDE_NUMPEDIDO FROM VENDADELIVERY WHERE LOJ_CODIGO = :LOJ AND CAI_DATA "
                                             "BETWEEN :INI AND :FIM AND VDE_NUMPEDIDO = :NUM"),
                              ds, TMDDatabase::ibtAuxiliar,
                              {{"LOJ", MDIdentity->iLojaPadrao}, {"INI", ini}, {"FIM", fim}, {"NUM", VDE_NUMPEDIDO}})
            != TMDDatabase::rsOk
        || !ds->IsEmpty())
        return false;
    // A reservation of any date blocks its number until the daily update removes it.
    return MDDatabase->Consultar(QStringLiteral("SELECT FIRST 1 VDE_NUMPEDIDO FROM VENDADELIVERYAUX WHERE LOJ_CODIGO = :LOJ "
                                                "AND VDE_NUMPEDIDO = :NUM"),
                                 ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}, {"NUM", VDE_NUMPEDIDO}})
               == TMDDatabase::rsOk
           && ds->IsEmpty();
}

int TmdDelivery::ObterProximoNumPedido(const QDate &CAI_DATA, bool GerarControle)
{
    const int loja = MDIdentity->iLojaPadrao;
    BuscaControleLivre b;
    b.contador = MDCounters->ExibirControleData(loja, CAI_DATA, QStringLiteral("VDE_NUMPEDIDO"));
    QDate ini, fim;
    intervaloAberto(ini, fim);
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT VDE_NUMPEDIDO FROM VENDADELIVERY WHERE LOJ_CODIGO = :LOJ AND CAI_DATA BETWEEN "
                                             ":INI AND :FIM AND VDE_NUMPEDIDO IS NOT NULL ORDER BY VDE_NUMPEDIDO"),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}, {"INI", ini}, {"FIM", fim}})
        != TMDDatabase::rsOk)
        return -1;
    for (ds->First(); !ds->Eof(); ds->Next())
        b.usados.push_back(int(ds->FieldByName(QStringLiteral("VDE_NUMPEDIDO")).asInteger()));
    b.disponivel = [this](int n) { return NumeroPedidoDisponivel(n); };
    if (GerarControle) // a failure is told and logged by the counters
        b.gerar = [&](int n) { return MDCounters->GerarControleData(loja, CAI_DATA, QStringLiteral("VDE_NUMPEDIDO"), n, false); };
    return ProximoControleLivre(b);
}

int TmdDelivery::ReservarNumeroPedido(int LOJ_CODIGO)
{
    for (int tentativa = 0; tentativa < 100; ++tentativa) {
        const int n = ObterProximoNumPedido(MDIdentity->dCAI_DATA, false);
        if (n <= 0)
            break;
        const quint8 r = MDDatabase->ExecutarSQL(QStringLiteral("INSERT INTO VENDADELIVERYAUX (LOJ_CODIGO, VDE_NUMPEDIDO) VALUES (:L, :N)"), 3,
                                                 TMDDatabase::ibtAuxiliar, {{"L", LOJ_CODIGO}, {"N", n}});
        if (r == TMDDatabase::rsOk)
            return n;
        if (r != TMDDatabase::rsChaveDuplicada)
            break;
    }
    return 0;
}

bool TmdDelivery::travarPedido(int VDE_NUMPEDIDO)
{
    return MDDatabase->TravaRegistro(QStringLiteral("VENDADELIVERYAUX"), QStringLiteral("VDE_NUMPEDIDO = VDE_NUMPEDIDO"),
                                     QStringLiteral("LOJ_CODIGO = :LOJ AND VDE_NUMPEDIDO = :NUM"), true, TMDDatabase::ibtTravamento,
                                     {{"LOJ", MDIdentity->iLojaPadrao}, {"NUM", VDE_NUMPEDIDO}});
}

int TmdDelivery::InserirVdDelivery(int VEN_CONTROLE, int VDE_NUMPEDIDO, int CLI_CODIGO, const QDate &CAI_DATA)
{
    int n = VDE_NUMPEDIDO > 0 ? VDE_NUMPEDIDO : ObterProximoNumPedido(CAI_DATA, false);
    // Bounded: only a number taken meanwhile by another terminal is tried again with the next one.
    for (;;) {
        if (n <= 0)
            return 0;
        MDDatabase->CancelarTransacao(TMDDatabase::ibtAuxiliar);
        const quint8 r = MDDatabase->ExecutarSQL(QStringLiteral("INSERT INTO VENDADELIVERYAUX (LOJ_CODIGO, VDE_NUMPEDIDO) VALUES (:LOJ, :N)"),
                                                 3, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}, {"N", n}});
        if (r == TMDDatabase::rsOk)
            break;
        MDDatabase->CancelarTransacao(TMDDatabase::ibtAuxiliar);
        if (r != TMDDatabase::rsChaveDuplicada)
            return 0; // shown by the database layer
        n = ObterProximoNumPedido(CAI_DATA, false);
    }
    // A lock refused is told ("Registro bloqueado.") and the order is created anyway: the number is
    // this terminal's by its reservation.
    (void)travarPedido(n);
    ClientDataSet &vd = MDVenda->cdsVendaDelivery;
    vd.Append();
    vd.setValue(QStringLiteral("LOJ_CODIGO"), MDIdentity->iLojaPadrao);
    vd.setValue(QStringLiteral("CAI_DATA"), MDIdentity->dCAI_DATA);
    vd.setValue(QStringLiteral("VEN_CONTROLE"), VEN_CONTROLE);
    vd.setValue(QStringLiteral("VDE_NUMPEDIDO"), n);
    if (CLI_CODIGO > 0)
        vd.setValue(QStringLiteral("CLI_CODIGO"), CLI_CODIGO);
    vd.setValue(QStringLiteral("VDE_HRABERTURA"), QDateTime(MDIdentity->dCAI_DATA, agoraSegundos()));
    vd.setValue(QStringLiteral("VDE_DTABERTURA"), QDate::currentDate());
    vd.setValue(QStringLiteral("VDE_TXENTRALTERADA"), QStringLiteral("N"));
    vd.setValue(QStringLiteral("VDE_VLRTXENTR"), Currency());
    const int producao = MDSettings->LerConfiguracao(QStringLiteral("CFG_DELTEMPOPRODUCAO")).toInt();
    if (producao > 0)
        vd.setValue(QStringLiteral("TVD_CODPRODUCAO"), QString::number(producao));
    vd.Post();
    if (CLI_CODIGO > 0
        && MDDatabase->ExecutarSQL(QStringLiteral("UPDATE CADCLIENTE SET CLI_DTULTPED = :DATA WHERE LOJ_CODIGO = :LOJ AND CLI_CODIGO = :CLI"),
                                   3, TMDDatabase::ibtAuxiliar,
                                   {{"DATA", MDIdentity->dCAI_DATA}, {"LOJ", MDIdentity->iLojaPadrao}, {"CLI", CLI_CODIGO}})
               != TMDDatabase::rsOk)
        MDDatabase->CancelarTransacao(TMDDatabase::ibtAuxiliar); // only the last-order date is lost; told there
    return n;
}

bool TmdDelivery::AbrirVendaDelivery(const QDate &CAI_DATA, int VEN_CONTROLE)
{
    MDIdentity->dCAI_DATA = CAI_DATA;
    dDataVenda = CAI_DATA;
    MDVenda->AbrirVenda(CAI_DATA, VEN_CONTROLE);
    const ClientDataSet &v = MDVenda->cdsVenda;
    const ClientDataSet &vd = MDVenda->cdsVendaDelivery;
    if (!v.Active() || v.IsEmpty() || !vd.Active() || vd.IsEmpty())
        return false;
    iVDE_NUMPEDIDO = int(vd.FieldByName(QStringLiteral("VDE_NUMPEDIDO")).asInteger());
    iCLI_CODIGO = int(vd.FieldByName(QStringLiteral("CLI_CODIGO")).asInteger());
    iENT_CODIGO = int(vd.FieldByName(QStringLiteral("ENT_CODIGO")).asInteger());
    vVDE_VLRTXENTR = vd.FieldByName(QStringLiteral("VDE_VLRTXENTR")).asCurrency();
    // What the finishing writes back to the order row comes from it, so that finishing the order
    // again keeps it: the fee typed by hand, the region, the extra fee and the general observation.
    sVDE_TXENTRALTERADA = vd.FieldByName(QStringLiteral("VDE_TXENTRALTERADA")).asString() == QLatin1String("S") ? QStringLiteral("S")
                                                                                                            : QStringLiteral("N");
    iREG_CODIGO = int(vd.FieldByName(QStringLiteral("REG_CODIGO")).asInteger());
    vTOTALTXENTADICIONAL = vd.FieldByName(QStringLiteral("VDE_VLRTXENTADICIONAL")).asCurrency();
    slVDE_OBSGERAL = vd.FieldByName(QStringLiteral("VDE_OBSGERAL")).asString().split(QLatin1Char('\n'));
    if (slVDE_OBSGERAL.size() == 1 && slVDE_OBSGERAL.first().isEmpty())
        slVDE_OBSGERAL.clear();
    auto texto = [&](const char *c) { return v.FieldByName(QString::fromLatin1(c)).asString(); };
    sVEN_SITUACAO = texto("VEN_SITUACAO");
    vTotBruto = v.FieldByName(QStringLiteral("VEN_VLRBRUTO")).asCurrency();
    vVEN_VLRDESCTO = v.FieldByName(QStringLiteral("VEN_VLRDESCTO")).asCurrency();
    sVEN_NUMSERIE = texto("VEN_NUMSERIE");
    sVEN_COO = texto("VEN_COO");
    sVEN_CCF = texto("VEN_CCF");
    sVEN_CF = texto("VEN_CF");
    const QDate dataEcf = v.FieldByName(QStringLiteral("VEN_DATAECF")).asDate();
    sVEN_DATAECF = dataEcf.isValid() ? dataEcf.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    iVEN_CONTROLE = VEN_CONTROLE;
    QStringList semTexto;
    MDVenda->MostrarLanctos(VEN_CONTROLE, semTexto, iVIT_NUMLANCTO, iVIT_NUMLANCTOF, true);
    return true;
}

void TmdDelivery::InicializarVariaveisProduto()
{
    iPRO_CODIGO = iPNI_NIVEL = iDPI_CODIGO = iVIT_TRP = 0;
    sPRO_DESCRICAO.clear();
    sPNI_DESCRICAO.clear();
    sPRO_UNIDADE.clear();
    vPNI_VALOR = vPNI_VALORPO = vAdicionalUnitario = Currency();
    sPRO_CODBARRA.clear();
    sVIT_OBSERVACAO.clear();
    us_DesmVO.clear();
    bPRO_ACOMPANHAMENTO = bPegarPesoBalanca = bEtiqueta = false;
}

bool TmdDelivery::CarregarCliente(int CLI_CODIGO)
{
    bTXE_TRABVALOR = bTXE_TRABPERCENTUAL = false;
    vTXE_VALOR = vTXE_PERCENTUAL = Currency();
    if (!TmdCliente::DadosCliente(CLI_CODIGO, Cliente)) {
        iCLI_CODIGO = 0;
        return false;
    }
    iCLI_CODIGO = CLI_CODIGO;
    sDOC_DOCUMENTO = Cliente.DOC_DOCUMENTO;
    iDOC_CODIGO = Cliente.DOC_CODIGO;
    iDOI_CODIGO = Cliente.DOI_CODIGO;
    sVEN_DOTZID = Cliente.CLI_DOTZID;
    // The fee rule. Unless the store says it charges by customer (CFG_DELTAXAFIXA "N"), it charges
    // one fee for everyone: its suggested fee entry (TXE_CODIGO_SUGESTAO); a store that never
    // stored the setting is such a store. The rule is the same on the touch order screen, which
    // would otherwise charge the same customer another fee than the keyboard screen does (the
    // settings page always stores "S" or "N"; only a store that never saved it meets the setting
    // absent). By customer it follows how the customer
    // registration stores the fee: by fee entry ("T") the customer's own entry, by region or
    // district ("R", "B") the entry of the customer's region. In the remaining mode (the setting
    // empty or another value) the registration picks a region but keeps only that region's fee
    // entry on the customer and clears the region, so the customer's entry is read first and the
    // region's only when it has none; reading the region alone would charge every such customer
    // nothing.
    const bool fixa = MDSettings->LerConfiguracao(QStringLiteral("CFG_DELTAXAFIXA")).trimmed().toUpper() != QLatin1String("N");
    const QString modo = MDSettings->LerConfiguracao(QStringLiteral("CFG_DELTIPOTAXA")).trimmed().toUpper();
    const QString entrada = fixa                              ? QStringLiteral(":SUGESTAO")
                            : modo == QLatin1String("T")      ? QStringLiteral("C.TXE_CODIGO")
                            : modo == QLatin1String("R") || modo == QLatin1String("B") ? QStringLiteral("R.TXE_CODIGO")
                                                                                    : QStringLiteral("COALESCE(NULLIF(C.TXE_CODIGO, 0), R.TXE_CODIGO)");
    SqlParams params{{"LOJ", MDIdentity->iLojaPadrao}, {"CLI", CLI_CODIGO}};
    if (fixa)
        params.push_back({"SUGESTAO", int(MDSettings->LerConfiguracaoInt(QStringLiteral("TXE_CODIGO_SUGESTAO"), 0))});
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT T.TXE_TRABVALOR, T.TXE_TRABPERCENTUAL, T.TXE_VALOR, T.TXE_PERCENTUAL, C.REG_CODIGO "
                                             "FROM CADCLIENTE C LEFT JOIN CADREGIAO R ON R.LOJ_CODIGO = C.LOJ_CODIGO AND R.REG_CODIGO = "
                                             "C.REG_CODIGO LEFT JOIN CADTAXAENTREGA T ON T.LOJ_CODIGO = C.LOJ_CODIGO AND T.TXE_CODIGO = ")
                                  + entrada + QStringLiteral(" WHERE C.LOJ_CODIGO = :LOJ AND C.CLI_CODIGO = :CLI"),
                              ds, TMDDatabase::ibtAuxiliar, params)
            == TMDDatabase::rsOk
        && !ds->IsEmpty()) {
        bTXE_TRABVALOR = ds->FieldByName(QStringLiteral("TXE_TRABVALOR")).asString().toUpper() == QLatin1String("S");
        bTXE_TRABPERCENTUAL = ds->FieldByName(QStringLiteral("TXE_TRABPERCENTUAL")).asString().toUpper() == QLatin1String("S");
        vTXE_VALOR = ds->FieldByName(QStringLiteral("TXE_VALOR")).asCurrency();
        vTXE_PERCENTUAL = ds->FieldByName(QStringLiteral("TXE_PERCENTUAL")).asCurrency();
        iREG_CODIGO = int(ds->FieldByName(QStringLiteral("REG_CODIGO")).asInteger());
    }
    AtualizarTaxaEntrega(true);
    return true;
}

void TmdDelivery::AtualizarTaxaEntrega(bool Forcar, bool SobreAlterada)
{
    if (sVDE_TXENTRALTERADA == QLatin1String("S") && !SobreAlterada)
        return;
    if (!Forcar && !bTXE_TRABPERCENTUAL)
        return;
    // The percentage part counts whatever its flag says; the flag only decides whether a change of
    // the total recomputes the fee.
    Currency taxa = bTXE_TRABVALOR ? vTXE_VALOR : Currency();
    taxa += Untfuncoes::ArredondarPercentual({vTotBruto, vTXE_PERCENTUAL}, 2);
    vVDE_VLRTXENTR = taxa;
}
