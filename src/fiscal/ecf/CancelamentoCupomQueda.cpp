#include "fiscal/ecf/CancelamentoCupomQueda.h"

#include "core/GanchoRecurso.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/journal/TMDJournal.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDSettings.h"
#include "core/store/ProgramaFidelidade.h"
#include "core/store/TMDStore.h"
#include "fiscal/ecf/Untpafecf_registros.h"
#include "sale/model/TMDContaCliente.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/TiposVenda.h"

#include <QDate>
#include <QList>

#include <QHash>

namespace Untecf {

MENDRO_REGISTRO_GANCHOS(GanchosCancelamentoQueda)

namespace {

// Every line goes to the terminal's recovery log; a failure also to the general log.
void registrarCancelamentoQueda(TMDCore &m, const QString &texto, bool falha)
{
    const QString linha = QStringLiteral("TratarControleOperacaoCancelamento: ") + texto;
    MDLogs(m).GravarLogPDVTXT(QStringLiteral("QUEDA"), linha);
    if (falha)
        MDLogs(m).GravarLogTXT(linha);
}

int inteiroDoJournal(const QString &s)
{
    bool ok = false;
    const int v = s.trimmed().toInt(&ok);
    return ok ? v : 0;
}

// The sale record set is closed on every way out; its pending changes go unless applied.
struct VendaDoCancelamento
{
    TMDVenda &venda;
    ~VendaDoCancelamento()
    {
        venda.CancelarAlteracoesVenda();
        venda.FecharVenda();
    }
};

} // namespace

bool ConcluirCancelamentoJournalizado(TMDCore &m, const Untmd::tDadosControleOperacao &d, int Componente)
{
    PosCancelamento pos;
    return ConcluirCancelamentoJournalizado(m, d, Componente, pos);
}

bool ConcluirCancelamentoJournalizado(TMDCore &m, const Untmd::tDadosControleOperacao &d, int Componente, PosCancelamento &pos)
{
    pos = {};
    auto falhar = [&m](const QString &texto) {
        registrarCancelamentoQueda(m, texto, true);
        return false;
    };
    const int loja = inteiroDoJournal(d.LOJ_CODIGO);
    const QDate data = QDate::fromString(d.CAI_DATA.trimmed(), QStringLiteral("yyyy/MM/dd"));
    const int controle = inteiroDoJournal(d.VEN_CONTROLE);
    if (loja <= 0 || !data.isValid() || controle <= 0 || Componente <= 0 || Componente > 255)
        return falhar(QStringLiteral("registro ilegível (loja %1, data %2, venda %3)").arg(d.LOJ_CODIGO, d.CAI_DATA, d.VEN_CONTROLE));
    // The sale record set and the coupon's records work on the installation's store.
    if (loja != MDIdentity(m).iLojaPadrao)
        return falhar(QStringLiteral("a venda %1 é da loja %2, não desta instalação (%3)")
                          .arg(controle)
                          .arg(loja)
                          .arg(MDIdentity(m).iLojaPadrao));
    const quint8 comp = quint8(Componente);
    TMDDatabase &db = MDDatabase(m);
    const SqlParams chave{{"LOJ", loja}, {"DATA", data}, {"VEN", controle}};

    DataSetPtr ds;
    if (db.Consultar(QStringLiteral("SELECT VEN_SITUACAO FROM VENDA WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN"),
                     ds, comp, chave)
        != TMDDatabase::rsOk)
        return falhar(QStringLiteral("falha na leitura da venda %1").arg(controle));
    if (ds->IsEmpty())
        return falhar(QStringLiteral("venda %1 de %2 não encontrada").arg(controle).arg(data.toString(QStringLiteral("dd/MM/yyyy"))));
    if (ds->Field(0).asString().trimmed().startsWith(QLatin1Char('C'))) {
        registrarCancelamentoQueda(m, QStringLiteral("venda %1 já estava cancelada").arg(controle), false);
        return true;
    }

    TMDVenda &modelo = MDVenda(m);
    if (modelo.VendaAberta())
        return falhar(QStringLiteral("há uma venda aberta no terminal; a venda %1 não foi cancelada").arg(controle));
    VendaDoCancelamento aberta{modelo};
    modelo.AbrirVenda(data, controle);
    if (!modelo.VendaAberta() || modelo.cdsVenda.IsEmpty())
        return falhar(QStringLiteral("a venda %1 não pôde ser aberta").arg(controle));
    const ClientDataSet &v = modelo.cdsVenda;
    const int tipo = int(v.FieldByName(QStringLiteral("VEN_TIPOVENDA")).asInteger());
    const QString VEN_CF = v.FieldByName(QStringLiteral("VEN_CF")).asString().trimmed();
    const QString VEN_COO = v.FieldByName(QStringLiteral("VEN_COO")).asString();
    const int VEN_ECF = int(v.FieldByName(QStringLiteral("VEN_ECF")).asInteger());
    const int conta = int(v.FieldByName(QStringLiteral("VCL_CONTROLE")).asInteger());
    const Currency bruto = v.FieldByName(QStringLiteral("VEN_VLRBRUTO")).asCurrency();
    // Whether items went to production (a failed look-up counts as yes, as the counter's
    // cancellation counts it).
    bool producao = true;
    {
        DataSetPtr trp;
        if (db.Consultar(QStringLiteral("SELECT FIRST 1 1 FROM VENDAITEM WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA "
                                        "AND VEN_CONTROLE = :VEN AND COALESCE(VIT_TRP, 0) > 0"),
                         trp, comp, chave)
            == TMDDatabase::rsOk)
            producao = !trp->IsEmpty();
    }

    // A tab card's cancellation marks its items as cancelled after printing, the others before.
    modelo.CancelarVenda(controle, d.USU_NOMEAut, tipo == tvCartao ? QStringLiteral("A") : QStringLiteral("D"), false, 0);
    if (VEN_CF == QLatin1String("S") && !Untpafecf::CancelarECFR07(VEN_ECF, VEN_COO, 0, comp))
        return falhar(QStringLiteral("registros de pagamento (ECFR07) do cupom %1 não estornados").arg(VEN_COO.trimmed()));
    if (modelo.AplicarVenda(comp) != 0)
        return falhar(QStringLiteral("o cancelamento da venda %1 não foi gravado").arg(controle));

    QList<int> preVendas;
    if (tipo == tvBalcao) {
        ClientDataSet &imp = modelo.cdsVendaImpPreVenda;
        for (int i = 1; i <= imp.RecordCount(); ++i) {
            imp.setRecNo(i);
            preVendas << int(imp.FieldByName(QStringLiteral("PRV_CONTROLE")).asInteger());
        }
        for (int prv : preVendas)
            if (db.ExecutarSQL(QStringLiteral("UPDATE PREVENDA SET PRV_SITUACAO = 'C' WHERE LOJ_CODIGO = :LOJ AND PRV_CONTROLE = :PRV"), 0,
                               comp, {{"LOJ", loja}, {"PRV", prv}})
                != TMDDatabase::rsOk)
                return falhar(QStringLiteral("a pré-venda %1 da venda %2 não foi cancelada").arg(prv).arg(controle));
    } else if (tipo == tvCartao && !modelo.cdsVendaCartao.IsEmpty()) {
        SqlParams p = chave;
        p.push_back({"VCA", modelo.cdsVendaCartao.FieldByName(QStringLiteral("VCA_CONTROLE"))});
        if (db.ExecutarSQL(QStringLiteral("UPDATE VENDA V SET V.VEN_SITUACAO = 'C' WHERE V.LOJ_CODIGO = :LOJ AND V.CAI_DATA = :DATA "
                                          "AND V.VEN_CONTROLE <> :VEN AND EXISTS (SELECT 1 FROM VENDACARTAO C WHERE "
                                          "C.LOJ_CODIGO = V.LOJ_CODIGO AND C.CAI_DATA = V.CAI_DATA AND C.VEN_CONTROLE = V.VEN_CONTROLE "
                                          "AND C.VCA_CONTROLE_PRINCIPAL = :VCA AND C.VCA_CARPRINCIPAL = 'N')"),
                           0, comp, p)
            != TMDDatabase::rsOk)
            return falhar(QStringLiteral("os cartões juntados à venda %1 não foram cancelados").arg(controle));
    }
    // What the sale put on the customer's account goes back on the recovery's transaction.
    if (conta > 0 && !TMDContaCliente::CancelarPagtoCliente(data, controle, conta, comp))
        return falhar(QStringLiteral("o pagamento da venda %1 na conta de cliente %2 não foi estornado").arg(controle).arg(conta));
    registrarCancelamentoQueda(m, QStringLiteral("venda %1 cancelada no banco de dados (usuário \"%2\")").arg(controle).arg(d.USU_NOMEAut),
                               false);
    if (tipo == tvBalcao)
        pos = {.CAI_DATA = data, .VEN_CONTROLE = controle, .VEN_VLRBRUTO = bruto, .PreVendas = preVendas, .Producao = producao};
    return true;
}

void ExecutarPosCancelamento(TMDCore &m, const PosCancelamento &pos)
{
    if (pos.VEN_CONTROLE <= 0)
        return;
    const GanchosCancelamentoQueda &g = GanchosCancelamentoQueda::instancia();
    if (!MDLogs(m).GravarAuditoria(pos.CAI_DATA, -pos.VEN_VLRBRUTO)) // the reason is logged there
        registrarCancelamentoQueda(m, QStringLiteral("total de auditoria da venda %1 não gravado").arg(pos.VEN_CONTROLE), true);
    (void)chamarOuAvisar(g.CancelarVendaCupomFidelidade,
                         {ProgramaFidelidadeAtivo(MDStore(m)), QStringLiteral("O cancelamento dos cupons promocionais")}, pos.CAI_DATA,
                         pos.VEN_CONTROLE);
    (void)chamarOuAvisar(g.CancelarValidacaoTicket, {false, QStringLiteral("A liberação dos tickets de refeição")}, pos.CAI_DATA,
                         pos.VEN_CONTROLE);
    const Recurso producao{pos.Producao, QStringLiteral("O cancelamento dos itens na produção")};
    if (!pos.PreVendas.isEmpty()
        && MDSettings(m).LerConfiguracao(QStringLiteral("CFG_BALPREVENDAIMPTRP")).trimmed().toUpper() == QLatin1String("P"))
        for (int prv : pos.PreVendas)
            (void)chamarOuAvisar(g.CancelarItemTRP, producao, QStringLiteral("C"), pos.CAI_DATA, prv, QString(), true);
    else
        (void)chamarOuAvisar(g.CancelarItemTRP, producao, QStringLiteral("C"), pos.CAI_DATA, pos.VEN_CONTROLE, QString(), false);
    registrarCancelamentoQueda(m, QStringLiteral("venda %1: auditoria, cupons promocionais e produção tratados").arg(pos.VEN_CONTROLE),
                               false);
}

namespace {

// What each module's last completion left for after the recovery's commit.
QHash<const TMDCore *, PosCancelamento> &posCancelamentoPendentes()
{
    static QHash<const TMDCore *, PosCancelamento> p;
    return p;
}

} // namespace

void ExecutarPosCancelamentoPendente(TMDCore &m)
{
    const PosCancelamento pos = posCancelamentoPendentes().take(&m);
    ExecutarPosCancelamento(m, pos);
}

void LigarCancelamentoJournalizado(TMDCore &m)
{
    MDJournal(m).aoTratarControleOperacaoCancelamento = [&m](const Untmd::tDadosControleOperacao &d, const QString &, int Componente) {
        PosCancelamento pos;
        const bool ok = ConcluirCancelamentoJournalizado(m, d, Componente, pos);
        posCancelamentoPendentes().insert(&m, pos);
        return ok;
    };
}

} // namespace Untecf
