// The table sale data module: entering a table under its lock, the table control numbers, opening
// and loading its sale, the people count, the area, the totals and leaving the table.
#include "sale/table/TmdMesa.h"
#include "sale/composition/ItemMesaRestaurante.h"
#include "sale/table/MensagensMesa.h"

#include "cash/TMDCaixa.h"
#include "core/GanchoRecurso.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_day.h"
#include "core/counters/TMDCounters.h"
#include "core/db/TMDDatabase.h"
#include "core/input/TMDInput.h"
#include "core/settings/TMDSettings.h"
#include "sale/model/ProximoControle.h"
#include "sale/model/TMDVenda.h"

#include <memory>

TmdMesa *mdMesa = nullptr;

MENDRO_REGISTRO_GANCHOS(TmdMesa::Telas)
MENDRO_REGISTRO_GANCHOS(TmdMesa::Ganchos)

namespace {

// The open sale of a table on the open cash dates, the first when several match.
const QString kVendaMesaAberta = QStringLiteral(
    "SELECT FIRST 1 VM.CAI_DATA, VM.VME_CONTROLE, VM.VEN_CONTROLE, V.VEN_SITUACAO, VM.VME_HRABERTURA, V.VEN_VLRBRUTO, "
    "V.VEN_VLRDESCTO, VM.VME_QTDECLI, VM.VME_AREA FROM VENDAMESA VM INNER JOIN VENDA V ON V.LOJ_CODIGO = VM.LOJ_CODIGO "
    "AND V.CAI_DATA = VM.CAI_DATA AND V.VEN_CONTROLE = VM.VEN_CONTROLE WHERE VM.LOJ_CODIGO = :LOJ AND VM.MES_CODIGO = :MESA "
    "AND VM.CAI_DATA BETWEEN :INI AND :FIM AND V.VEN_SITUACAO IN ('A', 'P') ORDER BY VM.CAI_DATA, VM.VEN_CONTROLE");

bool mesaAtiva(const QString &chave)
{
    return MDSettings->ConfiguracaoAtiva(chave);
}

// The interval of open cash dates, refreshed; a day with no open cash date reads today alone.
void intervaloAberto(QDate &ini, QDate &fim)
{
    TMDCaixa::instancia().ObterIntervaloCaixaAberto();
    ini = MDIdentity->dMenorDataAberta;
    fim = MDIdentity->dMaiorDataAberta;
    if (!ini.isValid() || !fim.isValid())
        ini = fim = MDIdentity->dCAI_DATA;
}

} // namespace

TmdMesa::TmdMesa()
{
    dDataVenda = ModuloExiste() ? MDIdentity->dCAI_DATA : QDate();
}

TmdMesa *TmdMesa::instancia()
{
    return mdMesa;
}

TmdMesa &TmdMesa::criar()
{
    if (!mdMesa)
        mdMesa = new TmdMesa;
    return *mdMesa;
}

void TmdMesa::liberar()
{
    delete mdMesa;
    mdMesa = nullptr;
}

bool TmdMesa::ConsMesa(int MES_CODIGO)
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT 1 FROM CADMESA WHERE LOJ_CODIGO = :LOJ AND MES_CODIGO = :MESA"), ds,
                              TMDDatabase::ibtPrincipal, {{"LOJ", MDIdentity->iLojaPadrao}, {"MESA", MES_CODIGO}})
        != TMDDatabase::rsOk)
        return false;
    return !ds->IsEmpty();
}

void TmdMesa::InicializarVenda(const QString &ModoVenda)
{
    iMES_CODIGO = iVEN_CONTROLE = iVME_CONTROLE = 0;
    MDVenda->RevogarPesoManual();
    sVEN_SITUACAO = QStringLiteral(" ");
    sVEN_DOTZID.clear();
    iVIT_NUMLANCTO = iVIT_NUMLANCTOF = 1;
    dtVME_HRABERTURA = QTime();
    iVME_QTDECLI = 0;
    rQtdeAux = Currency(1);
    vTotBruto = vVEN_VLRDESCTO = vCredito = Currency();
    iDPI_CODIGO = iVIT_TRP = 0;
    bModoLancto = bVendaAberta = bAlterado = bAbriuMesa = false;
    bPrimeiroProduto = true;
    m_novaSemItens = false;
    sALI_FISCAL.clear();
    sPRO_DESCRICAO.clear();
    sPNI_DESCRICAO.clear();
    sPRO_UNIDADE.clear();
    sVIT_OBSERVACAO.clear();
    sDOC_DOCUMENTO.clear();
    sMESA_AREA.clear();
    iPRO_CODIGO = iPRO_CODIGOPRINCIPAL = iPNI_NIVEL = iDOC_CODIGO = iDOI_CODIGO = 0;
    vPNI_VALOR = vPNI_VALORPO = Currency();
    iPosicaoCli = 1;
    dDataVenda = MDIdentity->dCAI_DATA;
    dtVIT_HRPRODUCAOINI = QDateTime();
    iPRP_CODIGO = iPPI_SEQ = 0;
    MDVenda->VO.Limpar();
    // The waiter terminal records its own employee on the items it launches.
    iGAR_CODIGO = ModoVenda == QLatin1String("T") ? MDIdentity->iFUN_CODIGO : 0;
}

bool TmdMesa::ConsVendaMesa(int MES_CODIGO)
{
    QDate ini, fim;
    intervaloAberto(ini, fim);
    MDDatabase->CancelarTransacao(TMDDatabase::ibtAuxiliar); // sees what other terminals committed
    DataSetPtr ds;
    const bool lido = MDDatabase->Consultar(kVendaMesaAberta, ds, TMDDatabase::ibtAuxiliar,
                                            {{"LOJ", MDIdentity->iLojaPadrao}, {"MESA", MES_CODIGO}, {"INI", ini}, {"FIM", fim}})
                      == TMDDatabase::rsOk;
    if (!lido || ds->IsEmpty()) {
        iVME_CONTROLE = iVEN_CONTROLE = 0;
        sVEN_SITUACAO = QStringLiteral(" ");
        dtVME_HRABERTURA = QTime();
        vTotBruto = vVEN_VLRDESCTO = Currency();
        iVME_QTDECLI = 0;
        sMESA_AREA.clear();
        return false;
    }
    dDataVenda = ds->FieldByName(QStringLiteral("CAI_DATA")).asDate();
    iVME_CONTROLE = int(ds->FieldByName(QStringLiteral("VME_CONTROLE")).asInteger());
    iVEN_CONTROLE = int(ds->FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger());
    sVEN_SITUACAO = ds->FieldByName(QStringLiteral("VEN_SITUACAO")).asString();
    dtVME_HRABERTURA = ds->FieldByName(QStringLiteral("VME_HRABERTURA")).asTime();
    vTotBruto = ds->FieldByName(QStringLiteral("VEN_VLRBRUTO")).asCurrency();
    vVEN_VLRDESCTO = ds->FieldByName(QStringLiteral("VEN_VLRDESCTO")).asCurrency();
    iVME_QTDECLI = int(ds->FieldByName(QStringLiteral("VME_QTDECLI")).asInteger());
    sMESA_AREA = ds->FieldByName(QStringLiteral("VME_AREA")).asString();
    return true;
}

bool TmdMesa::AbrirVendaMesa(int LOJ_CODIGO, const QDate &CAI_DATA, int VEN_CONTROLE)
{
    Q_UNUSED(LOJ_CODIGO); // always the terminal's store
    MDIdentity->dCAI_DATA = CAI_DATA;
    dDataVenda = CAI_DATA;
    MDVenda->AbrirVenda(CAI_DATA, VEN_CONTROLE);
    const ClientDataSet &v = MDVenda->cdsVenda;
    const ClientDataSet &vm = MDVenda->cdsVendaMesa;
    if (!v.Active() || v.IsEmpty() || !vm.Active() || vm.IsEmpty())
        return false; // the reading told the operator
    iVME_CONTROLE = int(vm.FieldByName(QStringLiteral("VME_CONTROLE")).asInteger());
    iMES_CODIGO = int(vm.FieldByName(QStringLiteral("MES_CODIGO")).asInteger());
    iVME_QTDECLI = int(vm.FieldByName(QStringLiteral("VME_QTDECLI")).asInteger());
    dtVME_HRABERTURA = vm.FieldByName(QStringLiteral("VME_HRABERTURA")).asTime();
    sMESA_AREA = vm.FieldByName(QStringLiteral("VME_AREA")).asString();
    vCredito = MDVenda->CreditoTotal();
    sVEN_SITUACAO = v.FieldByName(QStringLiteral("VEN_SITUACAO")).asString();
    vTotBruto = v.FieldByName(QStringLiteral("VEN_VLRBRUTO")).asCurrency();
    vVEN_VLRDESCTO = v.FieldByName(QStringLiteral("VEN_VLRDESCTO")).asCurrency();
    sDOC_DOCUMENTO = v.FieldByName(QStringLiteral("DOC_DOCUMENTO")).asString();
    iDOC_CODIGO = int(v.FieldByName(QStringLiteral("DOC_CODIGO")).asInteger());
    iDOI_CODIGO = int(v.FieldByName(QStringLiteral("DOI_CODIGO")).asInteger());
    sVEN_NUMSERIE = v.FieldByName(QStringLiteral("VEN_NUMSERIE")).asString();
    iVEN_CONTROLE = VEN_CONTROLE;
    // The next item numbers follow the sale's items, cancelled ones too.
    QStringList semTexto;
    MDVenda->MostrarLanctos(VEN_CONTROLE, semTexto, iVIT_NUMLANCTO, iVIT_NUMLANCTOF, true);
    bVendaAberta = true;
    return true;
}

TmdMesa::Entrada TmdMesa::EntrarMesa(int MES_CODIGO, const QString &ModoVenda)
{
    if (!ConsMesa(MES_CODIGO)) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Mesa não cadastrada."));
        return Entrada::Recusada;
    }
    // A visit starts clean: work left on either component is the caller's fault (IniciarTransacao
    // refuses it), never rolled back here.
    MDDatabase->IniciarTransacao(TMDDatabase::ibtPrincipal);
    MDDatabase->IniciarTransacao(TMDDatabase::ibtTravamento);
    if (!MDDatabase->TravaRegistro(QStringLiteral("CADMESA"), QStringLiteral("MES_CODIGO = MES_CODIGO"),
                                   QStringLiteral("LOJ_CODIGO = :LOJ AND MES_CODIGO = :MESA"), true,
                                   TMDDatabase::ibtTravamento, {{"LOJ", MDIdentity->iLojaPadrao}, {"MESA", MES_CODIGO}})) {
        MDDatabase->CancelarTransacao(TMDDatabase::ibtTravamento);
        MDDatabase->CancelarTransacao(TMDDatabase::ibtPrincipal);
        return Entrada::Recusada;
    }
    InicializarVenda(ModoVenda);
    iMES_CODIGO = MES_CODIGO;
    sCFG_MESAQTDECLI = MDSettings->LerConfiguracao(QStringLiteral("CFG_MESAQTDECLI")).left(1).toUpper();
    sCFG_MESAQTDECLIMOMENTO = MDSettings->LerConfiguracao(QStringLiteral("CFG_MESAQTDECLIMOMENTO")).left(1).toUpper();
    auto recusar = [&] {
        MDVenda->CancelarAlteracoesVenda();
        MDVenda->FecharVenda();
        MDDatabase->CancelarTransacao(TMDDatabase::ibtTravamento);
        MDDatabase->CancelarTransacao(TMDDatabase::ibtPrincipal);
        InicializarVenda(ModoVenda);
        return Entrada::Recusada;
    };
    // An item left between the restaurant printer and the database is settled before the table's
    // sale is read (told when the printer cannot answer).
    if (ItemMesaRestaurante::Pendente())
        (void)ItemMesaRestaurante::TratarQueda(ModuloAtual(), true);
    // Read again under the lock: another terminal may have opened it meanwhile.
    if (ConsVendaMesa(MES_CODIGO)) {
        if (!AbrirVendaMesa(MDIdentity->iLojaPadrao, dDataVenda, iVEN_CONTROLE))
            return recusar();
        iMES_CODIGO = MES_CODIGO;
        return sVEN_SITUACAO == QLatin1String("P") ? Entrada::AguardandoPagamento : Entrada::Carregada;
    }
    // The area and the people are asked, and the table opens whatever the answers: a cancelled
    // dialog leaves the area as it was and no people counted, both changeable on the table.
    if (mesaAtiva(QStringLiteral("CFG_MESAREA")))
        AlterarArea(ModoVenda, false);
    int pessoas = 0;
    if (sCFG_MESAQTDECLI == QLatin1String("S") && sCFG_MESAQTDECLIMOMENTO == QLatin1String("I")
        && !chamarOuAvisar(Telas::instancia().QtdCliente, {true, QStringLiteral("A quantidade de pessoas")}, ModoVenda, pessoas)
                .value_or(false))
        pessoas = 0;
    dDataVenda = MDIdentity->dCAI_DATA;
    const int controle = MDVenda->InserirVenda({.TipoVenda = tvMesa,
                                                .TipoVendaSite = quint8(MDIdentity->gi_CodiVendSiteMesa),
                                                .VEN_CF = QStringLiteral("N"),
                                                .VEN_NUMSERIE = sVEN_NUMSERIE});
    if (controle <= 0)
        return recusar();
    iVEN_CONTROLE = controle;
    QTime hora;
    iVME_QTDECLI = pessoas;
    if (InserirVdMesa(MES_CODIGO, hora, pessoas, false) <= 0)
        return recusar();
    dtVME_HRABERTURA = hora;
    sVEN_SITUACAO = QStringLiteral("A");
    bAlterado = bAbriuMesa = bVendaAberta = true;
    m_novaSemItens = true;
    return Entrada::Aberta;
}

int TmdMesa::InserirVdMesa(int MES_CODIGO, QTime &VME_HRABERTURA, int VME_QTDECLI, bool pb_NaoExibMapaMesa)
{
    const int controle = ReservarControle();
    if (controle <= 0)
        return 0;
    iVME_CONTROLE = controle;
    VME_HRABERTURA = QTime::currentTime();
    VME_HRABERTURA = QTime(VME_HRABERTURA.hour(), VME_HRABERTURA.minute(), VME_HRABERTURA.second());
    const ClientDataSet &v = MDVenda->cdsVenda;
    ClientDataSet &vm = MDVenda->cdsVendaMesa;
    vm.Append();
    vm.setValue(QStringLiteral("LOJ_CODIGO"), v.FieldByName(QStringLiteral("LOJ_CODIGO")));
    vm.setValue(QStringLiteral("CAI_DATA"), v.FieldByName(QStringLiteral("CAI_DATA")));
    vm.setValue(QStringLiteral("VEN_CONTROLE"), v.FieldByName(QStringLiteral("VEN_CONTROLE")));
    vm.setValue(QStringLiteral("VME_CONTROLE"), controle);
    vm.setValue(QStringLiteral("MES_CODIGO"), MES_CODIGO);
    vm.setValue(QStringLiteral("VME_HRABERTURA"), VME_HRABERTURA);
    vm.setValue(QStringLiteral("VME_QTDECLI"), VME_QTDECLI);
    vm.setValue(QStringLiteral("VME_NAOEXIBIRMAPAMESA"), pb_NaoExibMapaMesa ? QStringLiteral("S") : QStringLiteral("N"));
    if (mesaAtiva(QStringLiteral("CFG_MESAREA")) && !sMESA_AREA.isEmpty())
        vm.setValue(QStringLiteral("VME_AREA"), sMESA_AREA);
    vm.Post();
    return controle;
}

bool TmdMesa::SairMesa()
{
    if (!bVendaAberta)
        return true;
    if (m_novaSemItens && bAbriuMesa) {
        abandonarMesa();
        return true;
    }
    if (sVEN_SITUACAO != QLatin1String("A") && !bAlterado) {
        // A table awaiting payment on which nothing was launched or deleted is left as its
        // conference stored it. A visit with changes is stored whatever the situation: a
        // conference refused after it set "P" (a credit above the amount, the waiter terminal's
        // printer check) leaves the operator launching, and those items must not be lost.
        MDVenda->CancelarAlteracoesVenda();
        MDVenda->FecharVenda();
        MDDatabase->CancelarTransacao(TMDDatabase::ibtPrincipal);
        MDDatabase->CancelarTransacao(TMDDatabase::ibtTravamento);
        bVendaAberta = false;
        return true;
    }
    AtualizarValorMesa();
    return guardarVisita(MensagensMesa::kErroConfirmacao);
}

bool TmdMesa::guardarVisita(const QString &mensagemErro, bool liberarEntrada)
{
    // The sale is stored before the lock goes: a terminal that takes the table next then finds
    // it stored (released first, a second terminal could open the same free table again before
    // this one's new sale was committed). A failed store drops the visit's changes.
    if (MDVenda->AplicarVenda() != 0) {
        if (liberarEntrada)
            MDInput->DesbloquearTecladoMouse(); // the payment blocked the input; the message needs it
        Untfuncoes::Mensagem(kAtencao, mensagemErro);
        MDVenda->CancelarAlteracoesVenda();
        MDDatabase->CancelarTransacao(TMDDatabase::ibtPrincipal);
        MDDatabase->ConfirmarTransacao(TMDDatabase::ibtTravamento);
        MDVenda->FecharVenda();
        bVendaAberta = false;
        return false;
    }
    MDDatabase->ConfirmarTransacao(TMDDatabase::ibtPrincipal);
    MDDatabase->ConfirmarTransacao(TMDDatabase::ibtTravamento);
    MDVenda->FecharVenda();
    bVendaAberta = false;
    m_gravadaNaImpressora = false;
    return true;
}

void TmdMesa::abandonarMesa()
{
    MDVenda->CancelarAlteracoesVenda();
    MDVenda->FecharVenda();
    MDDatabase->CancelarTransacao(TMDDatabase::ibtPrincipal);
    if (m_gravadaNaImpressora) {
        // Stored before the restaurant printer refused its first item: the empty sale goes (under
        // the table's lock still).
        const SqlParams p{{"LOJ", MDIdentity->iLojaPadrao}, {"DATA", dDataVenda}, {"VEN", iVEN_CONTROLE}};
        (void)MDDatabase->ExecutarSQL(QStringLiteral("DELETE FROM VENDAMESA WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND "
                                                     "VEN_CONTROLE = :VEN"),
                                      3, TMDDatabase::ibtAuxiliar, p);
        (void)MDDatabase->ExecutarSQL(QStringLiteral("DELETE FROM VENDA V WHERE V.LOJ_CODIGO = :LOJ AND V.CAI_DATA = :DATA AND "
                                                     "V.VEN_CONTROLE = :VEN AND NOT EXISTS (SELECT 1 FROM VENDAITEM I WHERE "
                                                     "I.LOJ_CODIGO = V.LOJ_CODIGO AND I.CAI_DATA = V.CAI_DATA AND "
                                                     "I.VEN_CONTROLE = V.VEN_CONTROLE)"),
                                      3, TMDDatabase::ibtAuxiliar, p);
        m_gravadaNaImpressora = false;
    }
    MDDatabase->CancelarTransacao(TMDDatabase::ibtTravamento);
    // The reserved number is given back; a failure leaves it reserved (told by the database layer)
    // until the daily update clears it.
    (void)MDDatabase->ExecutarSQL(QStringLiteral("DELETE FROM VENDAMESAAUX WHERE LOJ_CODIGO = :LOJ AND VME_CONTROLE = :N"), 3,
                                  TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}, {"N", iVME_CONTROLE}});
    bVendaAberta = false;
    m_novaSemItens = false;
}

// ---- People count and area.

void TmdMesa::AlterarQtdeCliente(const QString &ModoVenda)
{
    if (ModoVenda != QLatin1String("D") && ModoVenda != QLatin1String("T") && ModoVenda != QLatin1String("TS"))
        return;
    int pessoas = iVME_QTDECLI;
    const std::optional<bool> r =
        chamarOuAvisar(Telas::instancia().QtdCliente, {true, QStringLiteral("A quantidade de pessoas")}, ModoVenda, pessoas);
    if (!r.value_or(false))
        return;
    iVME_QTDECLI = pessoas;
    AlterarQtdeCliTabela(pessoas);
}

void TmdMesa::AlterarQtdeCliTabela(int VME_QTDECLI)
{
    ClientDataSet &vm = MDVenda->cdsVendaMesa;
    if (!vm.Active() || vm.IsEmpty())
        return;
    vm.Edit();
    vm.setValue(QStringLiteral("VME_QTDECLI"), VME_QTDECLI);
    vm.Post();
    bAlterado = true;
}

bool TmdMesa::NovaArea(const QString &ModoVenda, QString &sMesaArea)
{
    QString area = sMesaArea;
    const std::optional<bool> r =
        chamarOuAvisar(Telas::instancia().MesaArea, {true, QStringLiteral("A área da mesa")}, ModoVenda, area);
    if (!r.value_or(false))
        return false;
    sMesaArea = area.trimmed();
    return true;
}

void TmdMesa::AlterarArea(const QString &ModoVenda, bool bGravar)
{
    if (!NovaArea(ModoVenda, sMESA_AREA))
        return;
    if (bGravar)
        AlterarAreaTabela(sMESA_AREA);
}

void TmdMesa::AlterarAreaTabela(const QString &Area)
{
    ClientDataSet &vm = MDVenda->cdsVendaMesa;
    if (!vm.Active() || vm.IsEmpty())
        return;
    vm.Edit();
    vm.setValue(QStringLiteral("VME_AREA"), Area);
    vm.Post();
    bAlterado = true;
}

void TmdMesa::AtualizarValorMesa()
{
    MDVenda->AlterarVenda({.CAI_DATA = dDataVenda, .VEN_CONTROLE = iVEN_CONTROLE, .VEN_VLRBRUTO = vTotBruto,
                           .VEN_VLRTOTAL = vTotBruto, .VEN_VLRDESCTO = vVEN_VLRDESCTO, .VEN_CF = QStringLiteral(" ")});
}

// ---- Table control numbers.

bool TmdMesa::ControleDisponivel(int VME_CONTROLE)
{
    QDate ini, fim;
    intervaloAberto(ini, fim);
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT FIRST 1 1 FROM VENDAMESA WHERE LOJ_CODIGO = :LOJ AND VME_CONTROLE = :N "
                                             "AND CAI_DATA BETWEEN :INI AND :FIM"),
                              ds, TMDDatabase::ibtPrincipal,
                              {{"LOJ", MDIdentity->iLojaPadrao}, {"N", VME_CONTROLE}, {"INI", ini}, {"FIM", fim}})
            != TMDDatabase::rsOk
        || !ds->IsEmpty())
        return false;
    if (MDDatabase->Consultar(QStringLiteral("SELECT 1 FROM VENDAMESAAUX WHERE LOJ_CODIGO = :LOJ AND VME_CONTROLE = :N"), ds,
                              TMDDatabase::ibtPrincipal, {{"LOJ", MDIdentity->iLojaPadrao}, {"N", VME_CONTROLE}})
            != TMDDatabase::rsOk
        || !ds->IsEmpty())
        return false;
    return true;
}

int TmdMesa::ObterProximoControle(const QDate &CAI_DATA, bool GerarControle)
{
    const int loja = MDIdentity->iLojaPadrao;
    BuscaControleLivre b;
    b.contador = MDCounters->ExibirControleData(loja, CAI_DATA, QStringLiteral("VME_CONTROLE"));
    QDate ini, fim;
    intervaloAberto(ini, fim);
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT VME_CONTROLE FROM VENDAMESA WHERE LOJ_CODIGO = :LOJ AND CAI_DATA BETWEEN "
                                             ":INI AND :FIM AND VME_CONTROLE IS NOT NULL ORDER BY VME_CONTROLE"),
                              ds, TMDDatabase::ibtPrincipal, {{"LOJ", loja}, {"INI", ini}, {"FIM", fim}})
        == TMDDatabase::rsOk)
        for (ds->First(); !ds->Eof(); ds->Next())
            b.usados.push_back(int(ds->FieldByName(QStringLiteral("VME_CONTROLE")).asInteger()));
    b.disponivel = [this](int n) { return ControleDisponivel(n); };
    if (GerarControle) // a failure is told and logged by the counters
        b.gerar = [&](int n) { return MDCounters->GerarControleData(loja, CAI_DATA, QStringLiteral("VME_CONTROLE"), n, false); };
    return ProximoControleLivre(b);
}

int TmdMesa::ReservarControle()
{
    for (;;) {
        const int n = ObterProximoControle(dDataVenda, true);
        if (n <= 0)
            return 0;
        // Its own transaction, committed at once; the key decides between terminals.
        MDDatabase->CancelarTransacao(TMDDatabase::ibtAuxiliar);
        const quint8 r = MDDatabase->ExecutarSQL(
            QStringLiteral("INSERT INTO VENDAMESAAUX (LOJ_CODIGO, VME_CONTROLE) VALUES (:LOJ, :N)"), 3,
            TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}, {"N", n}});
        if (r == TMDDatabase::rsOk)
            return n;
        MDDatabase->CancelarTransacao(TMDDatabase::ibtAuxiliar);
        if (r != TMDDatabase::rsChaveDuplicada)
            return 0; // another failure than a taken number: shown by the database layer
    }
}

// ---- Opening document.

bool TmdMesa::VerificarImprimirCupomAberturaMesa(bool VerificarSeJaImprimiu)
{
    Q_UNUSED(VerificarSeJaImprimiu);
    return true;
}

bool TmdMesa::ImprimirRegVendaMesaAberta()
{
    QDate dia;
    if (!Untfuncoes::DiaAberto(MDIdentity->iLojaPadrao, dia)) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não há dia aberto."));
        return false;
    }
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT VM.MES_CODIGO FROM VENDAMESA VM INNER JOIN VENDA V ON V.LOJ_CODIGO = VM.LOJ_CODIGO "
                                             "AND V.CAI_DATA = VM.CAI_DATA AND V.VEN_CONTROLE = VM.VEN_CONTROLE WHERE VM.LOJ_CODIGO = :LOJ "
                                             "AND VM.CAI_DATA = :DATA AND V.VEN_SITUACAO IN ('A', 'P') ORDER BY VM.MES_CODIGO"),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}, {"DATA", dia}})
        != TMDDatabase::rsOk)
        return false;
    std::vector<int> mesas;
    for (ds->First(); !ds->Eof(); ds->Next())
        mesas.push_back(int(ds->FieldByName(QStringLiteral("MES_CODIGO")).asInteger()));
    for (int mesa : mesas) {
        if (!ConsVendaMesa(mesa))
            continue;
        MDVenda->AbrirVenda(dDataVenda, iVEN_CONTROLE);
        (void)VerificarImprimirCupomAberturaMesa(false); // always lets the table through
        MDVenda->CancelarAlteracoesVenda();
    }
    MDVenda->FecharVenda();
    // Only what this look read is ended: a table held on this terminal keeps its work and lock.
    for (quint8 c : {TMDDatabase::ibtPrincipal, TMDDatabase::ibtTravamento})
        if (!MDDatabase->TrabalhoAberto(c))
            MDDatabase->CancelarTransacao(c);
    return true;
}
