// The fiscal coupon of a delivery order whose items were not registered while it was entered (a
// terminal that prints it at dispatch): the items registered, the coupon closed with the order's
// payments, fee and discount, and a footer naming the order, its courier and its customer.
//
// The order carries its coupon's state (VENDADELIVERY.VDE_CUPOMFISCAL): 'P' is written and
// committed before the printer is driven, 'S' once the printer closed the coupon. Between the two
// the operation journal holds the step (the items, then the closing with its payments); the
// start-up recovery (QuedaDelivery) settles an order left at 'P' from the printer's answer, never
// voiding the paid order and never printing its coupon twice.
#include "sale/delivery/QuedaDelivery.h"
#include "sale/delivery/RegrasDelivery.h"
#include "sale/delivery/TmdDelivery.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_dialog.h"
#include "printing/Untfuncoes_gaveta.h"
#include "core/Untfuncoes_number.h"
#include "core/db/TMDDatabase.h"
#include "core/db/TransacaoEscopo.h"
#include "core/input/TMDInput.h"
#include "core/journal/OperacaoJournal.h"
#include "core/journal/TMDJournal.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDSettings.h"
#include "customers/TmdCliente.h"
#include "fiscal/ecf/TMDFiscal.h"
#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/Untpafecf_registros.h"
#include "loyalty/Untdotz.h"
#include "sale/model/TMDVenda.h"

#include <algorithm>

using namespace RegrasDelivery;

namespace {

template <class D> QString texto(const D &d, const char *c) { return d.FieldByName(QString::fromLatin1(c)).asString(); }

Currency r2(Currency v) { return Untfuncoes::Arredondar(v, 2); }

// The payment methods of the store as the printer knows them (its name for each on this terminal).
struct MetodoFiscal
{
    QString Nome, ECF, CVale, EmiteCVale, Rede, AutGerente, Debito, Cheque;
};

QMap<int, MetodoFiscal> metodosFiscais()
{
    QMap<int, MetodoFiscal> m;
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT F.FIN_CODIGO, F.FIN_NOME, F.FIN_CVALE, F.FIN_EMITCVALE, "
                                             "COALESCE(F.FIN_REDETEF, 'P') AS FIN_REDETEF, F.FIN_AUTGERENTE, F.FIN_DEBITO, "
                                             "F.FIN_DADOSADICIONAIS, C.ECF_DESCRICAO FROM CADFINALIZADOR F LEFT JOIN "
                                             "CADFINALIZADORECF C ON C.LOJ_CODIGO = F.LOJ_CODIGO AND C.FIN_CODIGO = F.FIN_CODIGO "
                                             "AND C.PDV_CODIGO = :PDV WHERE F.LOJ_CODIGO = :LOJ AND F.FIN_ATIVO = 'S'"),
                              ds, TMDDatabase::ibtAuxiliar, {{"PDV", MDIdentity->iPDV_CODIGO}, {"LOJ", MDIdentity->iLojaPadrao}})
        != TMDDatabase::rsOk)
        return m;
    for (ds->First(); !ds->Eof(); ds->Next())
        m.insert(int(ds->FieldByName(QStringLiteral("FIN_CODIGO")).asInteger()),
                 MetodoFiscal{texto(*ds, "FIN_NOME"), texto(*ds, "ECF_DESCRICAO").trimmed(), texto(*ds, "FIN_CVALE"), texto(*ds, "FIN_EMITCVALE"),
                  texto(*ds, "FIN_REDETEF"), texto(*ds, "FIN_AUTGERENTE"), texto(*ds, "FIN_DEBITO"), texto(*ds, "FIN_DADOSADICIONAIS")});
    return m;
}

tFinalizadores pagamento(int Codigo, const QString &Nome, Currency Valor, const MetodoFiscal *f, const QString &TEFOpera = QStringLiteral("   "))
{
    tFinalizadores p;
    p.Codigo = Codigo;
    p.Nome = Nome.left(16);
    p.Valor = Valor;
    const QString ecf = f && !f->ECF.isEmpty() ? f->ECF : TMDFiscal::FormaDinheiroNoEcf();
    p.ECF_DESCRICAO = ecf.left(16);
    p.FormaFiscal = p.ECF_DESCRICAO;
    p.TEFOpera = TEFOpera;
    p.TEF_REDE = f ? f->Rede : QStringLiteral("P");
    p.EmiteCVale = f ? f->EmiteCVale : QStringLiteral("N");
    p.ContraVale = f ? f->CVale : QStringLiteral("N");
    p.AutGerente = f ? f->AutGerente : QStringLiteral("N");
    p.Debito = f ? f->Debito : QStringLiteral("N");
    p.DadosAdicionaisCheque = f ? f->Cheque : QStringLiteral("N");
    p.ValidarTicket = QStringLiteral("N");
    return p;
}

} // namespace

bool TmdDelivery::MarcarCupomDelivery(const QDate &CAI_DATA, int VEN_CONTROLE, const QString &Estado)
{
    TransacaoEscopo tr(*MDDatabase, TMDDatabase::ibtAuxiliar);
    if (MDDatabase->ExecutarSQL(QStringLiteral("UPDATE VENDADELIVERY SET VDE_CUPOMFISCAL = :EST, VDE_CUPOMPDV = :PDV WHERE "
                                               "LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN"),
                                0, tr.componente(),
                                {{"EST", Estado.isEmpty() ? SqlValue() : SqlValue(Estado)},
                                 {"PDV", Estado.isEmpty() ? SqlValue() : SqlValue(MDIdentity->iPDV_CODIGO)},
                                 {"LOJ", MDIdentity->iLojaPadrao}, {"DATA", CAI_DATA}, {"VEN", VEN_CONTROLE}})
        != TMDDatabase::rsOk)
        return false;
    tr.confirmar();
    // The loaded order shows it too, so that storing the order again keeps it.
    ClientDataSet &vd = MDVenda->cdsVendaDelivery;
    if (vd.Active() && !vd.IsEmpty() && int(vd.FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger()) == VEN_CONTROLE) {
        vd.Edit();
        vd.setValue(QStringLiteral("VDE_CUPOMFISCAL"), Estado.isEmpty() ? SqlValue() : SqlValue(Estado));
        vd.setValue(QStringLiteral("VDE_CUPOMPDV"), Estado.isEmpty() ? SqlValue() : SqlValue(MDIdentity->iPDV_CODIGO));
        vd.Post();
        vd.MergeChangeLog();
    }
    return true;
}

QString TmdDelivery::EstadoCupomDelivery(const QDate &CAI_DATA, int VEN_CONTROLE)
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT VDE_CUPOMFISCAL FROM VENDADELIVERY WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA "
                                             "AND VEN_CONTROLE = :VEN"),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}, {"DATA", CAI_DATA}, {"VEN", VEN_CONTROLE}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return QStringLiteral("?");
    return ds->FieldByName(QStringLiteral("VDE_CUPOMFISCAL")).asString().trimmed();
}

QStringList TmdDelivery::RodapeCupomDelivery(int iCodEntregador, bool ExibirDadosEntregador, bool ExibirDadosCliente)
{
    const ClientDataSet &v = MDVenda->cdsVenda;
    const ClientDataSet &vd = MDVenda->cdsVendaDelivery;
    const int ecf = MDIdentity->iECF;
    const int colunas = Untecf::QuantidadeColunas(ecf);
    const bool nota = MDIdentity->gb_PDVTrabNotaFiscCons && MDIdentity->gb_NFCSAT;
    QStringList l;
    // The digest of the program's file list opens the footer when the fiscal data hold it.
    if (!MDIdentity->dDadosPAF_ECF.PAF_MD5RELACAOTXT.isEmpty())
        l << QStringLiteral("MD-5:") + Untpafecf::ObterMD5RELACAOTXT();
    const auto negrito = [nota](const QString &s) { return nota ? QStringLiteral("<b>") + s + QStringLiteral("</b>") : s; };
    const QString prePedido = texto(vd, "VDE_PREPEDIDO").trimmed();
    if (prePedido.isEmpty() || prePedido == QLatin1String("0")) {
        const int senha = int(vd.FieldByName(QStringLiteral("OIM_CONTROLE")).asInteger());
        const QString info = texto(v, "VEN_INFADICIONAL").trimmed();
        if (senha >= 1)
            l << negrito(TMDFiscal::FormMensNegr(QStringLiteral("S E N H A: ") + QString::number(senha).leftJustified(4)));
        else if (info.isEmpty())
            l << negrito(TMDFiscal::FormMensNegr(QStringLiteral("P E D I D O: ")
                                                 + QString::number(vd.FieldByName(QStringLiteral("VDE_NUMPEDIDO")).asInteger()).leftJustified(6)));
        else
            l << (nota ? QStringLiteral("\r") : QString()) + info.left(colunas);
    } else {
        const bool online = vd.FieldByName(QStringLiteral("VDE_TIPOENTREGA")).asInteger() == 1
                            || vd.FieldByName(QStringLiteral("APP_CODIGO")).asInteger() == 2;
        l << (online ? negrito(QStringLiteral("PEDIDO ONLINE: ") + prePedido) : QStringLiteral("PEDIDO CALL-CENTER: ") + prePedido);
        l << QString() << QStringLiteral("Num. Pedido Sistema: ") + texto(vd, "VDE_NUMPEDIDO");
    }
    if (!ativa("CFG_DELDADOSCLIRELGERENCIAL")) {
        DataSetPtr ds;
        if (ExibirDadosEntregador && !vd.FieldByName(QStringLiteral("VDE_HREXPEDICAO")).isNull()
            && MDDatabase->Consultar(QStringLiteral("SELECT FUN_CODIGO, FUN_NOME FROM CADFUNCIONARIO WHERE LOJ_CODIGO = :LOJ AND "
                                                    "FUN_CODIGO = :FUN"),
                                     ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLOJ_CODIGO}, {"FUN", iCodEntregador}})
                   == TMDDatabase::rsOk
            && !ds->IsEmpty())
            l << QStringLiteral("Entr: ") + texto(*ds, "FUN_CODIGO") + QStringLiteral(" - ") + texto(*ds, "FUN_NOME").trimmed();
        DadosClienteVenda c;
        if (ExibirDadosCliente && TmdCliente::DadosCliente(int(vd.FieldByName(QStringLiteral("CLI_CODIGO")).asInteger()), c)) {
            auto se = [&l](const QString &s) {
                if (!s.trimmed().isEmpty())
                    l << s.trimmed();
            };
            l << QStringLiteral("Fone: ") + c.CLI_FONE.trimmed();
            se(c.CLI_NOME);
            se(c.CLI_ENDERECO);
            se(c.CLI_COMPL);
            l << QStringLiteral("Bairro: ") + c.CLI_BAIRRO.trimmed();
            if (!c.CLI_CIDADE.trimmed().isEmpty())
                l << QStringLiteral("Cidade: ") + c.CLI_CIDADE.trimmed()
                         + (c.CLI_UF.trimmed().isEmpty() ? QString() : QStringLiteral(" - ") + c.CLI_UF.trimmed());
            else if (!c.CLI_UF.trimmed().isEmpty())
                l << QStringLiteral("Cidade: ") + c.CLI_UF.trimmed(); // a state without its city still places the customer
            se(c.CLI_REFERENCIA);
            const QString obs = texto(vd, "VDE_OBSGERAL");
            if (!obs.trimmed().isEmpty())
                l << obs.split(QLatin1Char('\n'));
        }
    }
    // The loyalty programme's points of the sale.
    if (!texto(v, "VEN_DOTZID").trimmed().isEmpty())
        l << Untdotz::MensagemDotzCupomFiscal(ModuloAtual(), v.FieldByName(QStringLiteral("VEN_VLRTOTAL")).asCurrency(),
                                              v.FieldByName(QStringLiteral("CAI_DATA")).asDate())
                 .left(colunas);
    for (const char *chave : {"CFG_M1RODCUPFISCAL", "CFG_M2RODCUPFISCAL", "CFG_M3RODCUPFISCAL"}) {
        const QString m = MDSettings->LerConfiguracao(QString::fromLatin1(chave));
        if (!m.trimmed().isEmpty())
            l << QStringLiteral("\r") + m.left(colunas);
    }
    return l;
}

taFinalizadores TmdDelivery::PagamentosCupomDelivery()
{
    const QMap<int, MetodoFiscal> metodos = metodosFiscais();
    ClientDataSet &fi = MDVenda->cdsFina;
    taFinalizadores lista;
    for (fi.First(); !fi.Eof(); fi.Next()) {
        const int codigo = int(fi.FieldByName(QStringLiteral("Codigo")).asInteger());
        const auto it = metodos.constFind(codigo);
        lista.push_back(pagamento(codigo, texto(fi, "Nome"), fi.FieldByName(QStringLiteral("Valor")).asCurrency(),
                                  it == metodos.cend() ? nullptr : &*it, texto(fi, "TEFOpera")));
    }
    // The printer takes the payments without a card operation first, each group by value.
    std::stable_sort(lista.begin(), lista.end(), [](const tFinalizadores &a, const tFinalizadores &b) {
        const QString ta = a.TEFOpera.trimmed(), tb = b.TEFOpera.trimmed();
        return ta != tb ? ta < tb : a.Valor < b.Valor;
    });
    const ClientDataSet &v = MDVenda->cdsVenda;
    if (v.FieldByName(QStringLiteral("VCL_CONTROLE")).asInteger() > 0) {
        const int conta = int(MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_FINACTACLIENTE")));
        const auto it = metodos.constFind(conta);
        tFinalizadores p = pagamento(conta, it == metodos.cend() ? QStringLiteral("CLIENTE") : it->Nome,
                                     r2(v.FieldByName(QStringLiteral("VEN_VLRTRANSFCTACL")).asCurrency()),
                                     it == metodos.cend() ? nullptr : &*it);
        if (it == metodos.cend() || it->ECF.isEmpty())
            p.ECF_DESCRICAO = p.FormaFiscal = QStringLiteral("CLIENTE");
        p.TEF_REDE = QStringLiteral("P");
        p.EmiteCVale = p.ContraVale = p.AutGerente = QStringLiteral("N");
        lista.push_back(p);
    }
    int n = 1;
    for (tFinalizadores &p : lista)
        p.VFI_NUMFINA = n++;
    return lista;
}

bool TmdDelivery::ImprimirCupomFiscalDelivery(int iCodEntregador, bool ExibirDadosEntregador, bool ExibirDadosCliente, bool bCallCenter)
{
    ClientDataSet &v = MDVenda->cdsVenda;
    if (!v.Active() || v.IsEmpty())
        return false;
    const QDate data = v.FieldByName(QStringLiteral("CAI_DATA")).asDate();
    const int controle = int(v.FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger());
    const QString estado = EstadoCupomDelivery(data, controle);
    if (estado == QLatin1String("S"))
        return true; // closed already (a recovery found it on the printer): never printed twice
    if (estado == QLatin1String("P")) {
        // Another terminal is printing it, or an interruption this terminal's start has not settled.
        MDInput->DesbloquearTecladoMouse();
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("O cupom fiscal deste pedido está em impressão em outro "
                                                                       "terminal ou foi interrompido. Reinicie o sistema neste "
                                                                       "terminal para concluí-lo."));
        return false;
    }
    const int ecf = MDIdentity->iECF;
    // Keyboard and mouse wait while the coupon is printed; every way out frees them.
    MDInput->BloquearTecladoMouse();
    // Intent first, in the order's row (it outlives the item steps' journal entries) and in the
    // journal; without both the printer is not driven.
    if (!MarcarCupomDelivery(data, controle, QStringLiteral("P"))) {
        MDInput->DesbloquearTecladoMouse();
        return false;
    }
    // The coupon's step in the journal: its items, or its closing with the payments (`valores`).
    auto journal = [&](const QMap<QString, QString> &valores) {
        OperacaoJournal j(*MDJournal, EtapaCupomDelivery, MDIdentity->iLojaPadrao, data);
        j.definir(QStringLiteral("VEN_CONTROLE"), QString::number(controle));
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            j.definir(it.key(), it.value());
        return j.registrar();
    };
    if (!journal({})) {
        (void)MarcarCupomDelivery(data, controle, {}); // nothing reached the printer
        MDInput->DesbloquearTecladoMouse();
        return false;
    }
    PontoQueda::Marcar("delivery.cupomexpedicao.intencao");
    auto desfazer = [&] {
        // Nothing closed: the order keeps its payments and goes back to having no coupon.
        if (Untecf::CupomFiscalAberto(ecf))
            (void)Untecf::CancelarCupom(ecf, true, QStringLiteral("0"), false, true);
        (void)MDDatabase->ExecutarSQL(QStringLiteral("UPDATE VENDA SET VEN_CF = 'N' WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND "
                                                     "VEN_CONTROLE = :VEN"),
                                      3, TMDDatabase::ibtAuxiliar,
                                      {{"LOJ", MDIdentity->iLojaPadrao}, {"DATA", data}, {"VEN", controle}}); // told by the database layer
        if (MarcarCupomDelivery(data, controle, {}))
            (void)MDJournal->ExcluirControleOperacao(); // a failure is logged there
        MDInput->DesbloquearTecladoMouse();
    };
    if (!TMDFiscal::ImprimirCupomFiscal(tvDelivery, false, true, bCallCenter)) {
        desfazer();
        return false;
    }
    PontoQueda::Marcar("delivery.cupomexpedicao.itens");
    const Currency fee = r2(MDVenda->cdsVendaDelivery.FieldByName(QStringLiteral("VDE_VLRTXENTR")).asCurrency());
    const Currency desc = r2(v.FieldByName(QStringLiteral("VEN_VLRDESCTO")).asCurrency());
    const taFinalizadores pagamentos = PagamentosCupomDelivery();
    const QStringList rodape = RodapeCupomDelivery(iCodEntregador, ExibirDadosEntregador, ExibirDadosCliente);
    if (texto(v, "VEN_SITUACAO") == QLatin1String("T")) {
        MDVenda->AlterarSituacaoVenda(data, controle, QStringLiteral("A"), 0);
        (void)MDDatabase->ExecutarSQL(QStringLiteral("UPDATE VENDA SET VEN_SITUACAO = 'A' WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA "
                                                     "AND VEN_CONTROLE = :VEN"),
                                      3, TMDDatabase::ibtAuxiliar,
                                      {{"LOJ", MDIdentity->iLOJ_CODIGO}, {"DATA", data}, {"VEN", controle}}); // told there
    }
    // The closing's intent with the payments the printer is about to take.
    QMap<QString, QString> fechando = Untpafecf::PagamentosJournal(texto(v, "VEN_NUMSERIE"), texto(v, "VEN_COO"), texto(v, "VEN_CCF"),
                                                                   QList<tFinalizadores>(pagamentos.begin(), pagamentos.end()));
    fechando.insert(QStringLiteral("FECHANDO"), QStringLiteral("S"));
    QMap<QString, QString> expedicao;
    if (iEntregadorExpedicao > 0) {
        expedicao.insert(QStringLiteral("EXPEDICAO_ENT"), QString::number(iEntregadorExpedicao));
        fechando.insert(QStringLiteral("EXPEDICAO_ENT"), QString::number(iEntregadorExpedicao));
    }
    if (!journal(fechando)) {
        desfazer();
        return false;
    }
    PontoQueda::Marcar("delivery.cupomexpedicao.fechando");
    const bool desconto = desc >= fee;
    MDInput->BloquearTecladoMouse();
    const Untecf::ResultadoFinalizarCupom cupom =
        Untecf::FinalizarCupom({.Modelo = ecf,
                                .NumSerie = texto(v, "VEN_NUMSERIE"),
                                .COO = texto(v, "VEN_COO"),
                                .CCF = texto(v, "VEN_CCF"),
                                .DescAcres = desconto ? QStringLiteral("D") : QStringLiteral("A"),
                                .TipoDescAcres = QStringLiteral("$"),
                                .Valor = (desconto ? desc - fee : fee - desc).format(QStringLiteral("###,##0.00")),
                                .Finalizadores = pagamentos,
                                .Mensagem = rodape,
                                .CPF_CNPJ = texto(v, "DOC_DOCUMENTO"),
                                .Nome = texto(v, "VEN_NOMECLI"),
                                .Endereco = texto(v, "VEN_ENDERECOCLI"),
                                .VlrBruto = v.FieldByName(QStringLiteral("VEN_VLRTOTAL")).asCurrency(),
                                .CallCenter = bCallCenter});
    if (!cupom) {
        // The journal says the closing is being undone, so that a crash now is not read as a closed coupon.
        if (journal({}))
            PontoQueda::Marcar("delivery.cupomexpedicao.desfazendo");
        desfazer();
        return false;
    }
    PontoQueda::Marcar("delivery.cupomexpedicao.fechado");
    if (!MarcarCupomDelivery(data, controle, QStringLiteral("S"))) {
        // The coupon stands; the journal stays so that the next start marks the order printed.
        MDInput->DesbloquearTecladoMouse();
        return true;
    }
    // A dispatch keeps its intent (the dispatch stores it then clears it); anything else is done.
    if (expedicao.isEmpty() || !journal(expedicao))
        (void)MDJournal->ExcluirControleOperacao(); // a failure is logged there; the order says it is printed
    if (!bCallCenter)
        Untfuncoes::AbrirGaveta(QStringLiteral("D"), true);
    if (ativa("CFG_DELDADOSCLIRELGERENCIAL") && ExibirDadosCliente)
        (void)ImprimirDadosPedido(iCodEntregador, ExibirDadosEntregador, true); // always done; refusals were asked about
    MDInput->DesbloquearTecladoMouse();
    return true;
}
