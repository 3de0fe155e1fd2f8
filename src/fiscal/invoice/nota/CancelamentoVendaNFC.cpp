#include "fiscal/invoice/nota/CancelamentoVendaNFC.h"

#include "core/GanchoRecurso.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/db/TMDDatabase.h"
#include "core/db/TransacaoEscopo.h"
#include "core/log/TMDLogs.h"
#include "core/journal/TMDJournal.h"
#include "core/settings/TMDSettings.h"
#include "core/settings/Untmd.h"
#include "core/store/ProgramaFidelidade.h"
#include "fiscal/ecf/CancelamentoCupomJournal.h"
#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/Untecf_dadospaf.h"
#include "fiscal/ecf/Untpafecf_registros.h"
#include "fiscal/invoice/nota/NFCeOperacoes.h"
#include "fiscal/invoice/nota/TMDNFe.h"
#include "sale/model/TMDContaCliente.h"
#include "sale/model/TMDVenda.h"

namespace CancelamentoVendaNFC {

Ganchos &Ganchos::instancia()
{
    static Ganchos g;
    return g;
}

namespace {

const char *const kAutorizacao[] = {"", "CFG_BALAUTCANCCUP", "CFG_DELAUTCANCPED", "CFG_MESAUTCANCMESA", "CFG_CARAUTCANCCART"};
const char *const kImpressao[] = {"", "CFG_BALIMPRCANC", "CFG_DELIMPRCANC", "CFG_MESIMPRCANCMESA", "CFG_CARIMPRCANCCARTAO"};

bool configuracaoDoTipo(TMDCore &md, const char *const (&chaves)[5], int tipo)
{
    return tipo >= 1 && tipo <= 4
           && MDSettings(md).LerConfiguracao(QString::fromLatin1(chaves[tipo])).trimmed().toUpper() == QLatin1String("S");
}

// The sale's fiscal coupon, when the counter's sales go to the fiscal printer.
struct CupomFiscal
{
    QString VEN_CF, VEN_COO;
    int VEN_ECF = 0, VEN_TIPOVENDA = 0;
};

bool lerCupom(TMDCore &md, const QDate &CAI_DATA, int VEN_CONTROLE, CupomFiscal &c)
{
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT VEN_CF, VEN_COO, VEN_ECF, VEN_TIPOVENDA FROM VENDA WHERE LOJ_CODIGO = :L "
                                                "AND CAI_DATA = :D AND VEN_CONTROLE = :V"),
                                 ds, TMDDatabase::ibtAuxiliar,
                                 {{"L", MDIdentity(md).iLojaPadrao}, {"D", CAI_DATA}, {"V", VEN_CONTROLE}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return false;
    c.VEN_CF = ds->Field(0).asString();
    c.VEN_COO = ds->Field(1).asString().trimmed();
    c.VEN_ECF = int(ds->Field(2).asInteger());
    c.VEN_TIPOVENDA = int(ds->Field(3).asInteger());
    return true;
}

// The cancelled sale's coupon cancelled on the printer: the intent goes into the crash journal
// first (the start's recovery finishes a cancellation the printer did but the records did not),
// then the printer, then the coupon's payment records. False (told) when the coupon stands.
bool cancelarCupomFiscal(TMDCore &md, const QDate &CAI_DATA, int VEN_CONTROLE, const QString &usuario)
{
    CupomFiscal c;
    if (!lerCupom(md, CAI_DATA, VEN_CONTROLE, c)
        || !Untecf::CancelarCupomJournalizado(3, c.VEN_CF, CAI_DATA, VEN_CONTROLE, c.VEN_TIPOVENDA, usuario)) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não foi possível cancelar o cupom."));
        return false;
    }
    if (!Untpafecf::CancelarECFR07(c.VEN_ECF, c.VEN_COO, 3, TMDDatabase::ibtPrincipal)) {
        // The printer cancelled the coupon: the journal stays for the start's recovery.
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não foi possível gravar o cancelamento do cupom."));
        return false;
    }
    MDJournal(md).ExcluirControleOperacao();
    return true;
}

// The sale cancelled in the sale model as every cancelled sale is: its payments and credits
// reversed, the change vouchers it issued cancelled and its pager released (the document's
// cancellation already cancelled its items and stored it 'C'). It comes after the document's
// answer, so that a refused cancellation leaves the sale and what it was paid with whole. False
// (told) when the changes could not be stored; nothing of them is then kept.
bool cancelarNaVenda(TMDCore &md, const QDate &CAI_DATA, int VEN_CONTROLE, const QString &usuario)
{
    TMDVenda &venda = MDVenda(md);
    venda.FecharVenda();
    TransacaoEscopo tr(MDDatabase(md), TMDDatabase::ibtPrincipal);
    venda.AbrirVenda(CAI_DATA, VEN_CONTROLE);
    bool ok = venda.VendaAberta() && !venda.cdsVenda.IsEmpty();
    if (ok) {
        venda.CancelarVenda(VEN_CONTROLE, usuario, QStringLiteral("D"), false, 0);
        ok = venda.AplicarVenda() == 0;
    }
    if (ok) {
        tr.confirmar();
    } else {
        if (venda.VendaAberta())
            venda.CancelarAlteracoesVenda();
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não foi possível cancelar o cupom. Tente novamente"));
    }
    venda.FecharVenda();
    return ok;
}

} // namespace

void ImprimirComprovante(TMDCore &md, const QDate &CAI_DATA, int VEN_CONTROLE, bool pedido)
{
    const Ganchos &g = Ganchos::instancia();
    if (!g.ImprimirCancelamento) {
        avisarGanchoVazio(g.ImprimirCancelamento, {pedido, QStringLiteral("A impressão do cancelamento")});
        return;
    }
    if (!pedido)
        return;
    TMDVenda &venda = MDVenda(md);
    venda.FecharVenda();
    venda.AbrirVenda(CAI_DATA, VEN_CONTROLE);
    g.ImprimirCancelamento();
    venda.FecharVenda();
}

QString SerieNaLista(const QString &serie)
{
    bool ok = false;
    const qlonglong n = serie.trimmed().toLongLong(&ok);
    if (!ok || n < 0)
        return serie.trimmed();
    QString digitos = QString::number(n).rightJustified(3, QLatin1Char('0'));
    for (qsizetype i = digitos.size() - 3; i > 0; i -= 3)
        digitos.insert(i, QLatin1Char('.'));
    return digitos;
}

bool VendaCancelada(TMDCore &md, const QDate &CAI_DATA, int VEN_CONTROLE)
{
    DataSetPtr ds;
    return MDDatabase(md).Consultar(QStringLiteral("SELECT VEN_SITUACAO FROM VENDA WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND "
                                                   "VEN_CONTROLE = :V"),
                                    ds, TMDDatabase::ibtAuxiliar,
                                    {{"L", MDIdentity(md).iLojaPadrao}, {"D", CAI_DATA}, {"V", VEN_CONTROLE}})
               == TMDDatabase::rsOk
           && !ds->IsEmpty() && ds->Field(0).asString().trimmed() == QLatin1String("C");
}

Desfeita DesfazerVenda(TMDCore &md, const QDate &CAI_DATA, int VEN_CONTROLE, const QString &usuario, bool preVendas)
{
    const Ganchos &g = Ganchos::instancia();
    TMDDatabase &db = MDDatabase(md);
    const SqlParams chave{{"L", MDIdentity(md).iLojaPadrao}, {"D", CAI_DATA}, {"V", VEN_CONTROLE}};
    // A sale whose own changes could not be stored keeps everything it used, so that the
    // operator's next attempt finds it whole: no coupon, pre-sale, ticket or production row is
    // given back for payments that still stand.
    if (!cancelarNaVenda(md, CAI_DATA, VEN_CONTROLE, usuario))
        return {};
    bool ok = true;
    (void)chamarOuAvisar(g.CancelarVendaCupomFidelidade,
                         {ProgramaFidelidadeAtivo(MDStore(md)), QStringLiteral("O cancelamento dos cupons promocionais")}, CAI_DATA,
                         VEN_CONTROLE); // the loyalty part tells its own failures
    DataSetPtr ds;
    if (db.Consultar(QStringLiteral("SELECT COALESCE(VCL_CONTROLE, 0) FROM VENDA WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND "
                                    "VEN_CONTROLE = :V"),
                     ds, TMDDatabase::ibtAuxiliar, chave)
        != TMDDatabase::rsOk)
        return {true, false};
    const int vcl = ds->IsEmpty() ? 0 : int(ds->Field(0).asInteger());
    if (vcl > 0) {
        // The account loses the payments this sale became, all of them or none.
        TransacaoEscopo tr(db, TMDDatabase::ibtPrincipal);
        if (TMDContaCliente::CancelarPagtoCliente(CAI_DATA, VEN_CONTROLE, vcl)) {
            tr.confirmar();
        } else {
            ok = false;
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não foi possível cancelar os pagamentos da conta do cliente desta venda."));
        }
    }
    bool producao = true; // a failed look-up counts as yes: the kitchen rather hears twice than never
    if (db.Consultar(QStringLiteral("SELECT FIRST 1 1 FROM VENDAITEM WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND VEN_CONTROLE = :V "
                                    "AND COALESCE(VIT_TRP, 0) > 0"),
                     ds, TMDDatabase::ibtAuxiliar, chave)
        == TMDDatabase::rsOk)
        producao = !ds->IsEmpty();
    QList<int> importadas;
    if (preVendas) {
        if (db.Consultar(QStringLiteral("SELECT PRV_CONTROLE FROM VENDAIMPPREVENDA WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND "
                                        "VEN_CONTROLE = :V ORDER BY PRV_CONTROLE"),
                         ds, TMDDatabase::ibtAuxiliar, chave)
            != TMDDatabase::rsOk) {
            ok = false;
        } else {
            for (ds->First(); !ds->Eof(); ds->Next())
                importadas << int(ds->Field(0).asInteger());
        }
        // The pre-sales the sale brought in are cancelled with it, all of them or none.
        TransacaoEscopo tr(db, TMDDatabase::ibtPrincipal);
        bool gravou = ok;
        for (int prv : importadas)
            gravou = gravou
                  && db.ExecutarSQL(QStringLiteral("UPDATE PREVENDA SET PRV_SITUACAO = 'C' WHERE LOJ_CODIGO = :L AND PRV_CONTROLE = :P"),
                                    0, TMDDatabase::ibtPrincipal, {{"L", MDIdentity(md).iLojaPadrao}, {"P", prv}})
                         == TMDDatabase::rsOk;
        if (gravou) {
            tr.confirmar();
        } else {
            ok = false;
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não foi possível cancelar as pré-vendas desta venda."));
        }
    }
    const Recurso cancelarProducao{producao, QStringLiteral("O cancelamento dos itens na produção")};
    if (!importadas.isEmpty()
        && MDSettings(md).LerConfiguracao(QStringLiteral("CFG_BALPREVENDAIMPTRP")).trimmed().toUpper() == QLatin1String("P"))
        for (int prv : importadas)
            (void)chamarOuAvisar(g.CancelarItemTRP, cancelarProducao, QStringLiteral("C"), CAI_DATA, prv, QString(), true);
    else
        (void)chamarOuAvisar(g.CancelarItemTRP, cancelarProducao, QStringLiteral("C"), CAI_DATA, VEN_CONTROLE, QString(), false);
    (void)chamarOuAvisar(g.CancelarValidacaoTicket, {false, QStringLiteral("A liberação dos tickets de refeição")}, CAI_DATA,
                         VEN_CONTROLE);
    return {true, ok};
}

bool Listar(TMDCore &md, int TipoVenda, QList<VendaNFC> &lista)
{
    lista.clear();
    const TMDIdentity &id = MDIdentity(md);
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(
            QStringLiteral("SELECT B.VBA_CTRLALEAT, V.VEN_CONTROLE, V.VEN_VLRTOTAL, V.CAI_DATA, V.VEN_SITUACAO, N.VNE_SERIE, "
                           "N.VNE_SATNUMSERIE, N.VNE_NUMERO, N.VNE_STATUS, N.VNE_MODELODOC, N.VNE_DATAENVIO, N.VNE_HORAENVIO "
                           "FROM VENDA V JOIN VENDABALCAO B ON B.LOJ_CODIGO = V.LOJ_CODIGO AND B.CAI_DATA = V.CAI_DATA AND "
                           "B.VEN_CONTROLE = V.VEN_CONTROLE JOIN VENDANFE N ON N.LOJ_CODIGO = V.LOJ_CODIGO AND N.CAI_DATA = V.CAI_DATA "
                           "AND N.VEN_CONTROLE = V.VEN_CONTROLE WHERE V.LOJ_CODIGO = :L AND V.CAI_DATA = :D AND V.CAI_ABERTURA = :A "
                           "AND V.PDV_CODIGO = :P AND V.VEN_TIPOVENDA = :T AND V.VEN_SITUACAO <> 'C' AND "
                           "COALESCE(N.VNE_STATUS, '') <> 'P' ORDER BY V.VEN_CONTROLE"),
            ds, TMDDatabase::ibtAuxiliar,
            {{"L", id.iLojaPadrao}, {"D", id.dCAI_DATA}, {"A", id.iCAI_ABERTURA}, {"P", id.iPDV_CODIGO}, {"T", TipoVenda}})
        != TMDDatabase::rsOk)
        return false;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        VendaNFC v;
        v.NUM_CUMP = int(ds->Field(0).asInteger());
        v.VEN_CONTROLE = int(ds->Field(1).asInteger());
        v.VEN_VLRTOTAL = ds->Field(2).asCurrency();
        v.CAI_DATA = ds->Field(3).asDate();
        v.VEN_SITUACAO = ds->Field(4).asString().trimmed();
        v.VNE_MODELODOC = int(ds->Field(9).asInteger());
        v.VNE_SERIE = (v.VNE_MODELODOC == 59 ? ds->Field(6) : ds->Field(5)).asString().trimmed();
        v.VNE_NUMERO = int(ds->Field(7).asInteger());
        v.VNE_STATUS = ds->Field(8).asString().trimmed();
        v.DATAENVIO = QDateTime(ds->Field(10).asDate(), ds->Field(11).asTime());
        v.TIPODOCUMENTO = v.VNE_MODELODOC == 59 ? QStringLiteral("S@T") : QStringLiteral("NFC-e");
        lista << v;
    }
    return true;
}

bool Confirmar(TMDCore &md, const VendaNFC &venda, int TipoVenda, const Autorizador &autorizar)
{
    const Ganchos &g = Ganchos::instancia();
    if (venda.VEN_SITUACAO == QLatin1String("C")) {
        Untfuncoes::Mensagem(kAtencao, venda.VNE_MODELODOC == 59
                                           ? QStringLiteral("O Cupom Fiscal Eletrônico(S@T) já está cancelado.")
                                           : QStringLiteral("A Nota Fiscal Eletrônica para Consumidor Final já está cancelada."));
        return false;
    }
    // A sale whose data went to a loyalty programme stays (the programme's part told why).
    if (!chamarOuAvisar(g.VeriVendQurmTran, {false, QStringLiteral("A verificação de transação Quirm")}, venda.VEN_CONTROLE,
                        venda.CAI_DATA)
             .value_or(true))
        return false;
    // A cancellation cannot be undone: the question proposes "Não".
    if (!Untfuncoes::Confirmar(QStringLiteral("Confirma o cancelamento da venda nº %1?").arg(venda.VNE_NUMERO), false, 2))
        return false;
    QString usuario;
    if (configuracaoDoTipo(md, kAutorizacao, TipoVenda) && !(autorizar && autorizar(usuario)))
        return false;

    // The fiscal printer's checks come before anything is cancelled: a sale that is not the
    // printer's last coupon, or a printer that does not answer, leaves both the document and the
    // sale as they are.
    const bool fiscal = Untmd::gb_VendBalcFisc;
    if (fiscal) {
        if (Untecf::UltimoCupomFiscal(false) != venda.VEN_CONTROLE) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("A venda não foi cancelada, pois ela não é a última na impressora fiscal."));
            return false;
        }
        QString serie, dataMovimento;
        if (!Untecf::ValidarECF(MDIdentity(md).iECF, serie, dataMovimento, true, true, true, false)) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("A venda não foi cancelada."));
            return false;
        }
    }

    Nfce::TMDNFe &nfe = Nfce::TMDNFe::Obter(md);
    const QString numero = QString::number(venda.VNE_NUMERO);
    bool documentoCancelado = false;
    if (venda.VEN_SITUACAO == QLatin1String("F") && venda.VNE_STATUS == QLatin1String("T")) {
        documentoCancelado = nfe.CancelarNFCe(venda.VEN_CONTROLE, venda.CAI_DATA, QStringLiteral("T"), QStringLiteral(" "), true, usuario);
    } else if (venda.VEN_SITUACAO == QLatin1String("F") && venda.VNE_STATUS == QLatin1String("R")) {
        // Voiding a number cannot be undone either: "Não" is proposed.
        if (!Untfuncoes::Confirmar(QStringLiteral("Inutilizar a nota %1 ?").arg(numero), false, 2))
            return false;
        documentoCancelado = nfe.InutilizarNFCe(venda.CAI_DATA, false, numero, numero, venda.VNE_SERIE,
                                                QStringLiteral("INUTILIZACAO AUTOMATICA PELO SISTEMA"), true);
    } else if (venda.VEN_SITUACAO == QLatin1String("F") && venda.VNE_STATUS == QLatin1String("E")) {
        if (!Untfuncoes::Confirmar(QStringLiteral("Confirmar e cancelar a nota %1 ?").arg(numero), false, 2))
            return false;
        documentoCancelado = nfe.CancelarNFCe(venda.VEN_CONTROLE, venda.CAI_DATA, QStringLiteral("E"), QStringLiteral(" "), true, usuario);
    } else {
        // No request to the authority (a document in contingency, for one): the sale alone.
        TMDDatabase &db = MDDatabase(md);
        TransacaoEscopo tr(db, TMDDatabase::ibtPrincipal);
        if (!Nfce::Operacoes::CancelarVenda(md, venda.CAI_DATA, venda.VEN_CONTROLE, {venda.VNE_SERIE, venda.VNE_NUMERO, QString(), QString()},
                                            'D', usuario)) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não foi possível cancelar o cupom. Tente novamente"));
            return false;
        }
        tr.confirmar();
        (void)MDLogs(md).InsereLogAlteracao(venda.VEN_CONTROLE, venda.CAI_DATA); // a log row; the sale is cancelled
        documentoCancelado = true;
    }
    // A cancellation left without the authority's answer has cancelled the sale all the same: what
    // the sale used is given back with it, or the day would count coupons and payments of a sale
    // that no longer exists.
    const bool cancelada = VendaCancelada(md, venda.CAI_DATA, venda.VEN_CONTROLE);
    if (!cancelada)
        return false;
    DataSetPtr ds;
    Currency bruto;
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT VEN_VLRBRUTO FROM VENDA WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND VEN_CONTROLE = :V"),
                                 ds, TMDDatabase::ibtAuxiliar,
                                 {{"L", MDIdentity(md).iLojaPadrao}, {"D", venda.CAI_DATA}, {"V", venda.VEN_CONTROLE}})
            == TMDDatabase::rsOk
        && !ds->IsEmpty())
        bruto = ds->Field(0).asCurrency();
    // The coupon on the printer goes with the sale; when it stands the operator was told and the
    // rest of the sale is undone all the same (its document is already cancelled).
    if (fiscal)
        (void)cancelarCupomFiscal(md, venda.CAI_DATA, venda.VEN_CONTROLE, usuario);
    // Sale changes that could not be stored were told and rolled back: the screen stays on its
    // list, with no audit entry and no slip for a sale whose payments still stand.
    const Desfeita desfeita = DesfazerVenda(md, venda.CAI_DATA, venda.VEN_CONTROLE, usuario, true);
    if (!desfeita.venda)
        return false;
    (void)MDLogs(md).GravarAuditoria(venda.CAI_DATA, -bruto); // the day's audit total; logged when it fails
    if (documentoCancelado)
        ImprimirComprovante(md, venda.CAI_DATA, venda.VEN_CONTROLE, configuracaoDoTipo(md, kImpressao, TipoVenda));
    return desfeita.tudo;
}

} // namespace CancelamentoVendaNFC
