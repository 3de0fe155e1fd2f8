// A counter coupon's cancellation interrupted after the printer cancelled the coupon: the start's
// recovery completes it in the database from the journal's record. First the completion itself on
// a store database, then across processes: a child cancels the last coupon on the printer
// simulator and is killed before the database commit; a fresh process starts as the program does.
#include "BalcaoTeste.h"

#include "cash/RelogioCaixa.h"
#include "cash/TMDCaixa.h"
#include "core/TMDIdentity.h"
#include "core/db/TransacaoEscopo.h"
#include "core/journal/TMDJournal.h"
#include "core/log/TMDLogs.h"
#include "core/settings/Untmd.h"
#include "fiscal/ecf/CancelamentoCupomQueda.h"
#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/Untecf_instalar.h"
#include "fiscal/ecf/drivers/Untbematech.h"
#include "sale/counter/CancelamentoCupomBalcao.h"
#include "sale/counter/TMDPreVenda.h"
#include "sale/counter/TmdBalcao.h"
#include "sale/model/TMD.h"
#include "support/QuedaProcesso.h"

#include <QScopeGuard>

namespace {

// ---- the completion on the database ----

class CancelamentoInterrompido : public BalcaoTeste
{
protected:
    // A fiscal counter sale brought in from a stored pre-sale, closed on the printer.
    struct VendaDePreVenda
    {
        int ven = 0, prv = 0;
        QString coo;
    };
    VendaDePreVenda vendaDePreVenda()
    {
        VendaDePreVenda v;
        fiscal(false); // the pre-sale terminal prints no coupon
        preVendaTerminal(true);
        EXPECT_TRUE(lancar("1", "2"));
        EXPECT_TRUE(lancar("7890000000024"));
        v.prv = bal->iPRV_CONTROLE;
        EXPECT_TRUE(bal->FinalizarPreVenda("D")) << prompter->textos().join('|').toStdString();
        preVendaTerminal(false);
        if (impressoraPronta) {
            Untmd::gb_VendBalcFisc = bal->bSistemaECF = true;
        } else {
            fiscal(true);
            impressoraPronta = true;
        }
        EXPECT_TRUE(TMDPreVenda::instancia().ImportarPreVenda(v.prv, 1, false)) << prompter->textos().join('|').toStdString();
        v.ven = bal->iVEN_CONTROLE;
        fecharVendaEmDinheiro(*md, *bal, true, serieImpressora());
        v.coo = ler("SELECT VEN_COO FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", v.ven}}).asString().trimmed();
        return v;
    }
    bool impressoraPronta = false;
    // The record the cancellation journals before the printer cancels the coupon.
    Untmd::tDadosControleOperacao registro(int ven, int loja = 1)
    {
        Untmd::tDadosControleOperacao d;
        d.Etapa = QStringLiteral("3");
        d.VEN_CF = QStringLiteral("S");
        d.LOJ_CODIGO = QString::number(loja);
        d.CAI_DATA = md->dCAI_DATA.toString(QStringLiteral("yyyy/MM/dd"));
        d.VEN_CONTROLE = QString::number(ven);
        d.VEN_TIPOVENDA = QStringLiteral("1");
        d.USU_NOMEAut = QStringLiteral("ANA");
        d.COO = cooImpressora();
        return d;
    }
    // The recovery's call, inside its transaction on component 3; committed when it succeeded.
    bool concluir(const Untmd::tDadosControleOperacao &d)
    {
        Untecf::LigarCancelamentoJournalizado(*md);
        TransacaoEscopo tr(*md, TMDDatabase::ibtAuxiliar);
        const bool ok = MDJournal(*md).TratarControleOperacaoCancelamento(d, QString(), TMDDatabase::ibtAuxiliar);
        if (ok)
            tr.confirmar();
        return ok;
    }
    qint64 contar(const char *sql, int ven) { return ler(QString::fromLatin1(sql), {{"V", ven}}).asInteger(); }
};

enum class VendaNoJournal { Fechada, JaCancelada, Inexistente, OutraLoja };

struct CasoConclusao
{
    const char *caso;
    VendaNoJournal situacao;
    bool concluida;      // the completion's answer
    bool cancelaAgora;   // the completion itself cancels the sale and its records
};

const CasoConclusao kCasosConclusao[] = {
    {"closed sale", VendaNoJournal::Fechada, true, true},
    {"sale already cancelled", VendaNoJournal::JaCancelada, true, false},
    {"sale not in the database", VendaNoJournal::Inexistente, false, false},
    {"sale of another store", VendaNoJournal::OutraLoja, false, false},
};

TEST_F(CancelamentoInterrompido, TheJournalledSaleIsCancelledOnceWithItsCouponRecordsAndPreSales)
{
    for (const CasoConclusao &c : kCasosConclusao) {
        SCOPED_TRACE(c.caso);
        const VendaDePreVenda v = vendaDePreVenda();
        ASSERT_GT(v.ven, 0);
        const QString prevenda = ler("SELECT PRV_SITUACAO FROM PREVENDA WHERE PRV_CONTROLE = :P", {{"P", v.prv}}).asString();
        ASSERT_NE(prevenda, "C");
        const qint64 registros = ler("SELECT COUNT(*) FROM ECFR07 WHERE R07_COO = :C", {{"C", v.coo}}).asInteger();
        ASSERT_GT(registros, 0) << "the coupon's payment was recorded at its closing";
        if (c.situacao == VendaNoJournal::JaCancelada)
            executar("UPDATE VENDA SET VEN_SITUACAO = 'C' WHERE VEN_CONTROLE = :V", {{"V", v.ven}});
        const int nomeada = c.situacao == VendaNoJournal::Inexistente ? v.ven + 100 : v.ven;
        const int loja = c.situacao == VendaNoJournal::OutraLoja ? 2 : 1;

        EXPECT_EQ(concluir(registro(nomeada, loja)), c.concluida);
        EXPECT_FALSE(md->VendaAberta()) << "the sale record set is left closed";

        EXPECT_EQ(ler("SELECT VEN_SITUACAO FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", v.ven}}).asString(),
                  c.situacao == VendaNoJournal::JaCancelada || c.cancelaAgora ? "C" : "F");
        // The items are cancelled by the journal's user, as the cancellation does.
        EXPECT_EQ(contar("SELECT COUNT(*) FROM VENDAITEM WHERE VEN_CONTROLE = :V AND VIT_CANCELADO = 'N'", v.ven),
                  c.cancelaAgora ? 0 : 2);
        EXPECT_EQ(contar("SELECT COUNT(*) FROM CANCVENDAITEM WHERE VEN_CONTROLE = :V AND CCI_USUGERENTE = 'ANA' AND CCI_MOMENTO = 'D'",
                         v.ven),
                  c.cancelaAgora ? 2 : 0);
        EXPECT_EQ(contar("SELECT COUNT(*) FROM VENDAFINAL WHERE VEN_CONTROLE = :V", v.ven), c.cancelaAgora ? 0 : 1);
        EXPECT_EQ(ler("SELECT COUNT(*) FROM ECFR07 WHERE R07_COO = :C AND R07_ESTORNO = 'S'", {{"C", v.coo}}).asInteger(),
                  c.cancelaAgora ? registros : 0);
        EXPECT_EQ(ler("SELECT PRV_SITUACAO FROM PREVENDA WHERE PRV_CONTROLE = :P", {{"P", v.prv}}).asString(),
                  c.cancelaAgora ? QStringLiteral("C") : prevenda);

        if (c.cancelaAgora) {
            // A second start with the same journal finds the sale cancelled and changes nothing.
            EXPECT_TRUE(concluir(registro(v.ven)));
            EXPECT_EQ(contar("SELECT COUNT(*) FROM CANCVENDAITEM WHERE VEN_CONTROLE = :V", v.ven), 2);
        }
    }
}

// A sale put on a customer's account: the completion also gives the account its payment back and
// opens the settled account again, on the recovery's transaction.
TEST_F(CancelamentoInterrompido, TheAccountPaymentOfTheJournalledSaleIsReversed)
{
    const VendaDePreVenda v = vendaDePreVenda();
    ASSERT_GT(v.ven, 0);
    executar("INSERT INTO VENDACLIENTE (LOJ_CODIGO, VCL_CONTROLE, CLI_CODIGO, VCL_SITUACAO) VALUES (1, 7, 1, 'F')");
    executar("INSERT INTO VENDACLIENTEPAGTO (LOJ_CODIGO, VCL_CONTROLE, VCP_NUMPAGTO, CAI_DATA, VCP_CANCELADO) VALUES (1, 7, 1, :D, 'N')",
             {{"D", md->dCAI_DATA}});
    executar("INSERT INTO RELVENDAVENDACLIENTEPAGTO (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VCL_CONTROLE, VCP_NUMPAGTO) VALUES (1, :D, :V, 7, 1)",
             {{"D", md->dCAI_DATA}, {"V", v.ven}});
    executar("UPDATE VENDA SET VCL_CONTROLE = 7 WHERE VEN_CONTROLE = :V", {{"V", v.ven}});

    ASSERT_TRUE(concluir(registro(v.ven)));
    EXPECT_EQ(ler("SELECT VEN_SITUACAO FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", v.ven}}).asString(), "C");
    EXPECT_EQ(ler("SELECT VCP_CANCELADO FROM VENDACLIENTEPAGTO WHERE VCL_CONTROLE = 7 AND VCP_NUMPAGTO = 1").asString(), "S");
    EXPECT_EQ(ler("SELECT VCL_SITUACAO FROM VENDACLIENTE WHERE VCL_CONTROLE = 7").asString(), "A");
}

// What the cancellation does after its commit the recovery does once it committed the completion:
// minus the gross value into the day's audit total, the loyalty coupons and meal tickets given
// back, the production rows cancelled (per imported pre-sale when the store routes them so).
struct CasoPosCancelamento
{
    const char *caso;
    const char *rotaPreVenda; // CFG_BALPREVENDAIMPTRP
    bool porPreVenda;
};

const CasoPosCancelamento kCasosPosCancelamento[] = {
    {"production rows of the sale", "V", false},
    {"production rows of each imported pre-sale", "P", true},
};

TEST_F(CancelamentoInterrompido, AfterTheCommitTheAuditTotalCouponsTicketsAndProductionRowsGoBackOnce)
{
    auto &g = Untecf::GanchosCancelamentoQueda::instancia();
    QStringList chamadas;
    g.CancelarVendaCupomFidelidade = [&chamadas](const QDate &, int ven) { chamadas << QStringLiteral("cupons %1").arg(ven); };
    g.CancelarValidacaoTicket = [&chamadas](const QDate &, int ven) { chamadas << QStringLiteral("tickets %1").arg(ven); };
    g.CancelarItemTRP = [&chamadas](const QString &sit, const QDate &, int controle, const QString &, bool porPreVenda) {
        chamadas << QStringLiteral("producao %1 %2 %3").arg(sit).arg(controle).arg(porPreVenda ? "pre-venda" : "venda");
    };
    // The pre-sales' own kitchen run (a store routing them by pre-sale) is the production layer's.
    auto &preVenda = TmdBalcao::ganchos().ProducaoPreVenda;
    const auto antes = preVenda;
    const auto restaurar = qScopeGuard([&] { preVenda = antes; });
    preVenda = [](int) {};
    for (const CasoPosCancelamento &c : kCasosPosCancelamento) {
        SCOPED_TRACE(c.caso);
        chamadas.clear();
        definirConfig(QStringLiteral("CFG_BALPREVENDAIMPTRP"), QString::fromLatin1(c.rotaPreVenda));
        const VendaDePreVenda v = vendaDePreVenda();
        ASSERT_GT(v.ven, 0);
        executar("UPDATE VENDAITEM SET VIT_TRP = 1 WHERE VEN_CONTROLE = :V", {{"V", v.ven}});
        const Currency bruto = ler("SELECT VEN_VLRBRUTO FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", v.ven}}).asCurrency();
        ASSERT_GT(bruto, Currency());
        Currency antes, depois;
        MDLogs(*md).LerValorAuditoria(md->dCAI_DATA, antes);

        ASSERT_TRUE(concluir(registro(v.ven)));
        EXPECT_TRUE(chamadas.isEmpty()) << "nothing leaves the database before the recovery commits";
        MDLogs(*md).LerValorAuditoria(md->dCAI_DATA, depois);
        EXPECT_EQ(depois, antes);

        Untecf::ExecutarPosCancelamentoPendente(*md);
        const QString producao = c.porPreVenda ? QStringLiteral("producao C %1 pre-venda").arg(v.prv)
                                               : QStringLiteral("producao C %1 venda").arg(v.ven);
        EXPECT_EQ(chamadas, QStringList({QStringLiteral("cupons %1").arg(v.ven), QStringLiteral("tickets %1").arg(v.ven), producao}));
        MDLogs(*md).LerValorAuditoria(md->dCAI_DATA, depois);
        EXPECT_EQ(depois, antes - bruto);

        // Once: neither a second call nor a second start (the sale found cancelled) gives anything back again.
        Untecf::ExecutarPosCancelamentoPendente(*md);
        ASSERT_TRUE(concluir(registro(v.ven)));
        Untecf::ExecutarPosCancelamentoPendente(*md);
        EXPECT_EQ(chamadas.size(), 3);
        MDLogs(*md).LerValorAuditoria(md->dCAI_DATA, depois);
        EXPECT_EQ(depois, antes - bruto);
    }
    g = Untecf::GanchosCancelamentoQueda();
}

// ---- across processes ----

using namespace QuedaProcesso;

const char *const kFaseCancelamento = "MENDRO_QUEDA_CANC_FASE";   // preparar | cancelar | recuperar
const char *const kDadosCancelamento = "MENDRO_QUEDA_CANC_DADOS"; // the data folder
const char *const kPontoCancelamento = "MENDRO_QUEDA_CANC_PONTO"; // the step where the child dies

class FilhoQuedaCancelamento : public ::testing::Test
{
public:
    void TestBody() override
    {
        const QString fase = qEnvironmentVariable(kFaseCancelamento);
        const QString dados = qEnvironmentVariable(kDadosCancelamento);
        if (fase == QLatin1String("preparar")) {
            ASSERT_NO_FATAL_FAILURE(carregarDemo(dados + QStringLiteral("/Mendro.fdb")));
        }
        ScriptedPrompter prompter;
        TMD md;
        prepararModulo(md, dados);
        Untmd::gb_VendBalcFisc = true;
        ASSERT_NO_FATAL_FAILURE(ligarImpressora(dados, fase == QLatin1String("preparar")));

        if (fase == QLatin1String("preparar")) {
            // The cancellation asks for a supervisor, whose name the journal carries.
            ASSERT_EQ(md.ExecutarSQL(QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) "
                                                    "VALUES (1, 'CFG_BALAUTCANCCUP', 'S') MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"),
                                     0, 1, {}),
                      TMDDatabase::rsOk);
            md.ConfirmarTransacao(1);
            ASSERT_NO_FATAL_FAILURE(abrirCaixa(prompter, Currency(50), true));
        } else if (fase == QLatin1String("cancelar")) {
            // A sale of a cheese bread closed on the printer, then the last coupon's cancellation.
            ASSERT_TRUE(TMDCaixa(md).CaixaAberto());
            Untecf::InstalarServicosECF();
            Untecf::LigarVenda(md);
            TmdBalcao &bal = TmdBalcao::criar();
            bal.bSistemaECF = true;
            Currency q(1);
            ASSERT_TRUE(bal.CarregarProduto(QStringLiteral("1"), QStringLiteral("D"), q)
                        && bal.LanctoItem(bal.iPRO_CODIGO, QStringLiteral("D"), q));
            QString serie;
            ASSERT_TRUE(Untbematech::Bem1_NumSerie(serie));
            ASSERT_NO_FATAL_FAILURE(fecharVendaEmDinheiro(md, bal, true, serie.trimmed()));
            UltimaVendaBalcao ultima;
            ASSERT_TRUE(CancelamentoCupomBalcao::LocalizarUltimaVenda(ultima)) << prompter.textos().join('|').toStdString();
            morrerEm(qEnvironmentVariable(kPontoCancelamento));
            prompter.permitirMensagem(QStringLiteral("O cancelamento dos itens na produção ainda não está disponível neste terminal."));
            prompter.permitirMensagem(QStringLiteral("A impressão do cancelamento ainda não está disponível neste terminal."));
            const bool cancelada = CancelamentoCupomBalcao::Cancelar(ultima, false, [](QString &usuario) {
                usuario = QStringLiteral("GERENTE");
                return true;
            });
            ASSERT_TRUE(cancelada) << prompter.textos().join('|').toStdString();
            TmdBalcao::liberar();
        } else if (fase == QLatin1String("recuperar")) {
            ASSERT_NO_FATAL_FAILURE(iniciarComoPrograma(md));
        } else if (fase == QLatin1String("auditoria")) {
            // The sale's closing added its value to the day's audit total; its cancellation takes
            // it off again, once.
            Currency total;
            MDLogs(md).LerValorAuditoria(MDIdentity(md).dCAI_DATA, total);
            EXPECT_EQ(total, Currency()) << total.toString().toStdString();
        }
        Caixa::DefinirRelogio({});
        TMDCore::forget(&md);
    }
};

const bool registradoCancelamento =
    registrarFilho<FilhoQuedaCancelamento>(kFaseCancelamento, "FilhoQuedaCancelamento", __FILE__, __LINE__);

struct PastaCancelamento : PastaFilho
{
    PastaCancelamento() : PastaFilho("FilhoQuedaCancelamento", kFaseCancelamento, kDadosCancelamento, kPontoCancelamento) {}
    QString situacao() const { return db.ler(QStringLiteral("SELECT VEN_SITUACAO FROM VENDA")).asString(); }
    int cancelamentosNaBobina() const { return int(bobina(dados).count(QStringLiteral("CUPOM FISCAL CANCELADO"))); }
};

TEST(QuedaCancelamentoBalcaoTest, ACouponCancelledOnThePrinterButNotStoredIsCancelledInTheDatabaseAtTheRestart)
{
    for (const char *ponto : {"balcao.cancelamento.cupom", "balcao.cancelamento.antesgravar"}) {
        SCOPED_TRACE(ponto);
        PastaCancelamento pasta;
        ASSERT_TRUE(pasta.pronta);
        const Resultado prep = pasta.filho(QStringLiteral("preparar"));
        ASSERT_EQ(prep.codigo, 0) << prep.saida.toStdString();

        const Resultado queda = pasta.filho(QStringLiteral("cancelar"), QString::fromLatin1(ponto));
        ASSERT_TRUE(queda.morreu) << "the step was not reached: " << queda.saida.toStdString();
        ASSERT_TRUE(journal(pasta.dados)) << "the cancellation's intent is journalled before the printer is driven";
        // The printer cancelled the coupon; the database still holds the sale as finished.
        EXPECT_EQ(pasta.cancelamentosNaBobina(), 1) << bobina(pasta.dados).toStdString();
        EXPECT_EQ(pasta.situacao(), QStringLiteral("F"));
        const QString coo = pasta.db.ler(QStringLiteral("SELECT VEN_COO FROM VENDA")).asString().trimmed();

        const Resultado rec = pasta.filho(QStringLiteral("recuperar"));
        ASSERT_EQ(rec.codigo, 0) << rec.saida.toStdString();
        EXPECT_FALSE(journal(pasta.dados)) << rec.saida.toStdString();
        EXPECT_EQ(pasta.situacao(), QStringLiteral("C"));
        EXPECT_EQ(pasta.db.ler(QStringLiteral("SELECT COUNT(*) FROM VENDAITEM WHERE VIT_CANCELADO = 'N'")).asInteger(), 0);
        EXPECT_EQ(pasta.db.ler(QStringLiteral("SELECT COUNT(*) FROM CANCVENDAITEM WHERE CCI_USUGERENTE = 'GERENTE'")).asInteger(), 1);
        EXPECT_EQ(pasta.db.ler(QStringLiteral("SELECT COUNT(*) FROM VENDAFINAL")).asInteger(), 0);
        const SqlParams doCupom{{"C", coo}};
        EXPECT_GT(pasta.db.ler(QStringLiteral("SELECT COUNT(*) FROM ECFR07 WHERE R07_COO = :C"), doCupom).asInteger(), 0);
        EXPECT_EQ(pasta.db.ler(QStringLiteral("SELECT COUNT(*) FROM ECFR07 WHERE R07_COO = :C AND R07_ESTORNO <> 'S'"), doCupom).asInteger(),
                  0);
        EXPECT_EQ(pasta.cancelamentosNaBobina(), 1) << "the coupon is cancelled once: " << bobina(pasta.dados).toStdString();
        EXPECT_EQ(estadoImpressora(pasta.dados).value(QStringLiteral("aberto")).toInt(), 0);

        // A second start finds nothing to do.
        const QString rolo = bobina(pasta.dados);
        const Resultado outra = pasta.filho(QStringLiteral("recuperar"));
        ASSERT_EQ(outra.codigo, 0) << outra.saida.toStdString();
        EXPECT_EQ(bobina(pasta.dados), rolo);
        EXPECT_EQ(pasta.situacao(), QStringLiteral("C"));
        const Resultado auditoria = pasta.filho(QStringLiteral("auditoria"));
        EXPECT_EQ(auditoria.codigo, 0) << auditoria.saida.toStdString();
    }
}

} // namespace
