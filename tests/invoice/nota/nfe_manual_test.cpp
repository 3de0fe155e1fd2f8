// The NF-e written by hand: the item tax panel's rules, the exact totals and the spread of the
// discount and charges, the save with its numbers and rows, the document built from them, its
// transmission through the middleware's stand-in, the DANFE and the cancellation. Across
// processes: a transmission or a cancellation cut off before and after its request went out is
// settled at the next start without a second request.
#include "NotaTeste.h"

#include "core/TMDIdentity.h"
#include "core/counters/TMDCounters.h"
#include "core/startup/TMDGanchos.h"
#include "fiscal/invoice/nota/NFCeManual.h"
#include "fiscal/invoice/nota/NFeManual.h"
#include "kit/access/Untfuncoes_acesso.h"
#include "fiscal/invoice/nota/TMDNFe.h"
#include "fiscal/invoice/nota/TTransmitirNotaNFCE.h"
#include "fiscal/invoice/qfx/Untqfxnfce.h"
#include "fiscal/invoice/ui/TelasNFe.h"
#include "kit/CampoData.h"
#include "kit/DialogoMendro.h"
#include "kit/ShellHooks.h"
#include "kit/CampoValor.h"
#include "kit/Untfuncoes_tela.h"
#include "kit/WidgetPrompter.h"
#include "support/Modal.h"
#include "invoice/qfx/SimuladorQfx.h"
#include "sale/model/TMD.h"
#include "shell/RegistroGanchos.h"
#include "core/security/Segredo.h"
#include "support/QuedaProcesso.h"
#include "support/ServidorEmailTeste.h"
#include "support/TerminalTeste.h"

#include <QComboBox>
#include <QApplication>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QFocusEvent>
#include <QFile>
#include <QJsonArray>
#include <QKeyEvent>
#include <QLabel>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QPushButton>

#include <cstdio>

using namespace Nfce;

// Named: the test programs are built in unity units with their neighbours.
namespace nfe_manual_teste {

Currency C(const char *t) { return Currency::fromString(QString::fromLatin1(t)); }

using Campo = ImpostoItemNFe::Campo;

// ---- the tax panel ----

TEST(ImpostoItemNFe, EachICMSCodeOpensItsOwnFields)
{
    // modBC BC aliq red vlr | modST BCret vlrRet BCST aliqST redST vlrST
    struct Caso { const char *cst, *abertos; };
    const Caso casos[] = {
        {"00", "111010000000"}, {"10", "111011001111"}, {"20", "111110000000"}, {"30", "000001001111"},
        {"40", "000000000000"}, {"41", "000000000000"}, {"50", "000000000000"}, {"51", "111110000000"},
        {"60", "000000110000"}, {"70", "111111001111"}, {"90", "111111001111"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.cst);
        ImpostoItemNFe i;
        ASSERT_TRUE(i.ControleCSTICMS(QString::fromLatin1(c.cst)));
        for (int k = 0; k < 12; ++k)
            EXPECT_EQ(i.aberto(Campo(k)), c.abertos[k] == '1') << k;
    }
    ImpostoItemNFe i;
    ASSERT_TRUE(i.ControleCSTICMS(QStringLiteral("60")));
    EXPECT_FALSE(i.ControleCSTICMS(QStringLiteral("80"))) << "a code outside the table";
    EXPECT_TRUE(i.aberto(Campo::BCSTRet)) << "the fields keep the previous code's state";
}

TEST(ImpostoItemNFe, PisCofinsAndSimplesCodes)
{
    ImpostoItemNFe i;
    ASSERT_TRUE(i.ControleCSTPIS(QStringLiteral("03")));
    EXPECT_FALSE(i.aberto(Campo::BCPIS));
    EXPECT_FALSE(i.aberto(Campo::AliqPISPerc));
    EXPECT_TRUE(i.aberto(Campo::QtdeBCPIS));
    EXPECT_TRUE(i.aberto(Campo::AliqPISValor));
    EXPECT_TRUE(i.aberto(Campo::VlrPIS));
    ASSERT_TRUE(i.ControleCSTCOFINS(QStringLiteral("07")));
    EXPECT_FALSE(i.aberto(Campo::VlrCOFINS));
    for (int cso : {101, 201, 900}) {
        i.ControleCSOSN(cso);
        EXPECT_TRUE(i.aberto(Campo::AliqSimples)) << cso;
    }
    i.ControleCSOSN(102);
    EXPECT_FALSE(i.aberto(Campo::VlrSimples));
    EXPECT_EQ(ImpostoItemNFe::PosicaoCSOSN(102), 1);
    EXPECT_EQ(ImpostoItemNFe::CSOSNDaPosicao(9), 900);
}

TEST(ImpostoItemNFe, ValuesAreBaseTimesRateRoundedOnce)
{
    struct Caso { const char *base, *aliq, *valor; };
    const Caso casos[] = {
        {"37.05", "18", "6.67"},     // 6.669
        {"0.25", "2", "0.01"},       // 0.005: halves away from zero
        {"12.3456", "7.6", "0.94"},  // 0.93826...
        {"100", "0.65", "0.65"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(ImpostoItemNFe::Calcular(C(c.base), C(c.aliq)), C(c.valor)) << c.base << " x " << c.aliq;
}

TEST(ImpostoItemNFe, ClosedFieldsAreNeverSaved)
{
    ImpostoItemNFe i;
    ASSERT_TRUE(i.ControleCSTICMS(QStringLiteral("10")));
    i.VIN_BCICMSST = C("50");
    i.VIN_VLRICMSST = C("9");
    i.CMS_CODIGO = 4;
    ASSERT_TRUE(i.ControleCSTICMS(QStringLiteral("00")));
    i.VIN_BCICMS = C("50");
    i.LimparCamposDesabilitados();
    EXPECT_TRUE(i.VIN_BCICMSST.isZero());
    EXPECT_TRUE(i.VIN_VLRICMSST.isZero());
    EXPECT_EQ(i.CMS_CODIGO, -1);
    EXPECT_EQ(i.VIN_BCICMS, C("50"));
    EXPECT_EQ(i.ICM_CST, QString()) << "the CST is not touched";
}

TEST(ImpostoItemNFe, TheRegistryProposesOriginCodesAndRates)
{
    ImpostoItemNFe i;
    ImpostoItemNFe::Registro r;
    r.PRO_CST = QStringLiteral("060");
    r.PRO_ALIQUOTA = C("18");
    r.CSO_CODIGO = 101;
    r.LOJ_ALIQPIS = C("0.65");
    r.LOJ_CRT = 3;
    i.Propor(r);
    EXPECT_EQ(i.OCS_CODIGO, 0);
    EXPECT_EQ(i.ICM_CST, QStringLiteral("60"));
    EXPECT_TRUE(i.aberto(Campo::VlrSTRet));
    EXPECT_EQ(i.CSO_CODIGO, 0) << "the normal regime has no CSOSN";
    EXPECT_FALSE(i.aberto(Campo::CSOSN));
    EXPECT_EQ(i.VIN_ALIQPISPERC, C("0.65"));

    ImpostoItemNFe s;
    r.PRO_CST = QStringLiteral("00");
    r.LOJ_CRT = 1;
    s.Propor(r);
    EXPECT_EQ(s.CSO_CODIGO, 101);
    EXPECT_TRUE(s.aberto(Campo::AliqSimples));
}

// ---- totals ----

ItemNFeManual item(int n, const char *qtde, const char *unit, const char *cst)
{
    ItemNFeManual it;
    it.VIT_NUMLANCTO = n;
    it.PRO_CODIGO = n;
    it.PRO_DESCRICAO = QStringLiteral("Produto %1").arg(n);
    it.PRO_UNIDADE = QStringLiteral("UN");
    it.VIT_QTDE = C(qtde);
    it.VIT_VLRUNIT = C(unit);
    it.CalcularTotal();
    it.CFO_CODIGO = 5102;
    ImpostoItemNFe::Registro r;
    r.PRO_CST = QString::fromLatin1(cst);
    r.PRO_ALIQUOTA = C("18");
    r.PIS_CST = QStringLiteral("01");
    r.COF_CST = QStringLiteral("01");
    r.OCS_CODIGO = 0;
    r.CMI_CODIGO = 3;
    r.CMS_CODIGO = 4;
    r.LOJ_ALIQPIS = C("0.65");
    r.LOJ_ALIQCOFINS = C("3");
    it.imposto.Propor(r);
    (void)it.imposto.ControleCSTPIS(r.PIS_CST);
    (void)it.imposto.ControleCSTCOFINS(r.COF_CST);
    if (it.imposto.aberto(Campo::AliqST))
        it.imposto.VIN_ALIQICMSST = C("12");
    it.imposto.ProporBases(it.VIT_SUBTOTAL);
    it.imposto.LimparCamposDesabilitados();
    return it;
}

// Worked by hand: line 1, 3 × 12.35 = 37.05, ICMS 18% 6.669 -> 6.67, PIS 0.65% 0.240825 -> 0.24,
// COFINS 3% 1.1115 -> 1.11; line 2 (CST 10), 2 × 7.125 = 14.25, ICMS 2.565 -> 2.57, ST 12% 1.71,
// PIS 0.092625 -> 0.09, COFINS 0.4275 -> 0.43. Note: 10.00 freight + (1.71 ST + 51.30 items + 0 IPI)
// + 2.50 insurance + 1.20 other − 5.00 discount = 61.71.
TEST(TotaisNFe, TwoLinesWithChargesAddUpExactly)
{
    NFeManual nf;
    nf.totais.VNE_VLRFRETE = C("10");
    nf.totais.VNE_VLRSEGURO = C("2.5");
    nf.totais.VNE_OUTRASDESPESAS = C("1.2");
    nf.totais.VEN_VLRDESCTO = C("5");
    nf.totais.CalcularTotalNota();
    EXPECT_EQ(nf.totais.VEN_VLRTOTAL, C("8.70")) << "without lines: freight + insurance + other − discount";
    nf.AdicionarItem(item(1, "3", "12.35", "00"));
    nf.AdicionarItem(item(2, "2", "7.125", "10"));
    const TotaisNFe &t = nf.totais;
    EXPECT_EQ(t.VIT_SUBTOTAL, C("51.30"));
    EXPECT_EQ(t.VNE_TOTBCICMS, C("51.30"));
    EXPECT_EQ(t.VNE_TOTICMS, C("9.24"));
    EXPECT_EQ(t.VNE_TOTBCICMSST, C("14.25"));
    EXPECT_EQ(t.VNE_TOTICMSST, C("1.71"));
    EXPECT_EQ(t.VNE_TOTPIS, C("0.33"));
    EXPECT_EQ(t.VNE_TOTCOFINS, C("1.54"));
    EXPECT_EQ(t.VEN_VLRTOTAL, C("61.71"));
    const TotaisNFe antes = nf.totais;
    nf.AdicionarItem(item(3, "1.5", "3.333", "00"));
    ASSERT_TRUE(nf.RemoverItem(3));
    EXPECT_EQ(nf.totais.VEN_VLRTOTAL, antes.VEN_VLRTOTAL) << "removing a line takes away exactly what it added";
    EXPECT_EQ(nf.totais.VNE_TOTICMS, antes.VNE_TOTICMS);
    EXPECT_EQ(nf.ProximoLancamento(), 3);
}

// ---- on a store ----

const char *const kFase = "MENDRO_NFE55_FASE"; // transmitir | iniciar
const char *const kBanco = "MENDRO_NFE55_BANCO";
const char *const kPasta = "MENDRO_NFE55_PASTA";
const char *const kPonto = "MENDRO_NFE55_PONTO";
const char *const kPortaQfx = "MENDRO_NFE55_QFX_PORTA";

void terminalNFe(TMD &md, const QString &pasta)
{
    md.sLOJ_CNPJ = QStringLiteral("12.345.678/0001-95");
    md.sLOJ_UF = QStringLiteral("SP");
    md.sLOJ_RAZAOSOCIAL = QStringLiteral("Restaurante Demo Ltda");
    md.sPathExecApli = pasta;
    md.sPathNFeXML = QDir(pasta).filePath(QStringLiteral("NFe")) + QLatin1Char('/');
    md.sPathLOG = QDir(pasta).filePath(QStringLiteral("Log")) + QLatin1Char('/');
    QDir().mkpath(md.sPathLOG);
}

const QString kJustificativa = QStringLiteral("NOTA EMITIDA COM DADOS ERRADOS");

class NFeManualTeste : public NotaTeste
{
protected:
    void dadosExtras() override
    {
        NotaTeste::dadosExtras();
        // The city's own key (35) is not its IBGE code (3550308): the document carries the latter.
        executar("UPDATE OR INSERT INTO CADCIDADE (CID_CODIGO, CID_NOME, CID_UF, CID_CODIBGE) VALUES (35, 'SÃO PAULO', 'SP', 3550308) "
                 "MATCHING (CID_CODIGO)");
        executar("UPDATE CADLOJA SET LOJ_CNPJ = '12.345.678/0001-95', LOJ_RAZAOSOCIAL = 'Restaurante Demo Ltda', LOJ_ENDERECO = 'Rua A', "
                 "LOJ_ENDNUM = '10', LOJ_BAIRRO = 'Centro', LOJ_CEP = '01001-000', LOJ_IE = '111.222.333.444', CID_CODIGO = 35 "
                 "WHERE LOJ_CODIGO = 1");
        executar("INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME, CLI_CPFCNPJ, CLI_ENDERECO, CLI_ENDNUM, CLI_BAIRRO, CLI_CEP, "
                 "CID_CODIGO, CLI_EMAIL) VALUES (1, 50, 'Comercial Cliente S.A.', '11.222.333/0001-81', 'Av. Paulista', 1000, 'Bela Vista', "
                 "'01310-100', 35, '')");
        executar("INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME, CLI_CPFCNPJ, CLI_IE) VALUES (1, 51, 'Sem Endereço', "
                 "'123.456.789-09', '12345')");
        executar("INSERT INTO CADNATUREZAOP (LOJ_CODIGO, NOP_CODIGO, NOP_DESCRICAO) VALUES (1, 5102, 'VENDA DE MERCADORIA')");
        executar("INSERT INTO CADNATUREZAOP (LOJ_CODIGO, NOP_CODIGO, NOP_DESCRICAO) VALUES (1, 5405, 'VENDA COM ST')");
        executar("INSERT INTO CADINFCOMPLEMENTAR (LOJ_CODIGO, INF_CODIGO, INF_DESCRICAO, INF_ATIVO) VALUES (1, 7, "
                 "'Entrega no endereço do destinatário', 'S')");
        executar("UPDATE OR INSERT INTO CADCSTICMS (ICM_CST, ICM_DESCRICAO) VALUES ('10', 'ST') MATCHING (ICM_CST)");
    }
    void SetUp() override
    {
        NotaTeste::SetUp();
        const QString porta = qEnvironmentVariable(kPortaQfx);
        if (porta.isEmpty()) {
            ASSERT_TRUE(sim.iniciar()) << sim.erro().toStdString();
        }
        definirConfig("CFG_NFEQFXPORTA", porta.isEmpty() ? sim.porta() : porta);
        definirConfig("CFG_NFEAMBIENTE", "1");
        terminalNFe(*md, pasta.path());
        executar("INSERT INTO CADIMPRESSORA (LOJ_CODIGO, IMP_CODIGO, IMP_TERMICA, IMP_TIPOCOLUNA) VALUES (1, 9, 'S', 2)");
        executar("INSERT INTO RELIMPRPDV (LOJ_CODIGO, PDV_CODIGO, IMP_CODIGO, IMP_PORTA) VALUES (1, 3, 9, 'LPT1')");
        executar("INSERT INTO CADRELATORIO (LOJ_CODIGO, REL_CODIGO, REL_DESCRICAO) VALUES (1, 88, 'DANFE')");
        executar("INSERT INTO RELIMPRRELA (LOJ_CODIGO, REL_CODIGO, PDV_CODIGO, IMP_CODIGO) VALUES (1, 88, 3, 9)");
        for (const QString &t : {QStringLiteral("Aguarde a transmissão da NF-e..."), QStringLiteral("Aguarde, processando...")})
            prompter->permitirMensagem(t);
        TMDNFe::Ganchos::instancia().pedirJustificativa = [this](QString &t) {
            t = justificativa;
            return !justificativa.isEmpty();
        };
    }
    void TearDown() override
    {
        TMDNFe::Ganchos::instancia().pedirJustificativa = nullptr;
        TMDNFe::Liberar();
        NotaTeste::TearDown();
    }

    // The invoice of the done-when case: two lines, a referenced NF-e and a referenced coupon of
    // model "2B", one complementary information, charges and a discount.
    NFeManual notaDeVenda()
    {
        NFeManual nf;
        nf.LOJ_CODIGO = 1;
        nf.CAI_DATA = md->dCAI_DATA;
        nf.CLI_CODIGO = 50;
        nf.VNE_SERIE = QStringLiteral("1");
        nf.CFO_CODIGO = 5102;
        nf.NOP_CODIGO = 5102;
        nf.totais.VNE_VLRFRETE = C("10");
        nf.totais.VNE_VLRSEGURO = C("2.5");
        nf.totais.VNE_OUTRASDESPESAS = C("1.2");
        nf.totais.VEN_VLRDESCTO = C("5");
        nf.AdicionarItem(item(1, "3", "12.35", "00"));
        nf.AdicionarItem(item(2, "2", "7.125", "10"));
        nf.referencias << DocReferenciado{1, QStringLiteral("35260112345678000195550010000000011000000017"), {}, 0, {}, 1}
                       << DocReferenciado{2, {}, QStringLiteral("2B"), 1, QStringLiteral("000123"), 2};
        nf.infComplementares << 7;
        nf.pagamentos << PagamentoNFe{1, C("61.71")};
        return nf;
    }
    // Saved through the checks, as the screen's Save does.
    int salvar(NFeManual &nf)
    {
        QString aviso;
        EXPECT_TRUE(ValidaNFeCliente(*md, nf, aviso)) << aviso.toStdString();
        EXPECT_TRUE(ValidarGravacao(*md, nf, aviso)) << aviso.toStdString();
        const ResultadoGravacaoNFe r = GravarNFeManual(*md, nf);
        EXPECT_TRUE(r.gravou) << r.erro.toStdString();
        return nf.VEN_CONTROLE;
    }
    SqlValue venda(const char *coluna, int v)
    {
        return ler(QStringLiteral("SELECT %1 FROM VENDA WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = :V").arg(QLatin1String(coluna)),
                   {{"D", md->dCAI_DATA}, {"V", v}});
    }
    QJsonObject ultimoPedido(const QString &caminho)
    {
        QJsonObject o;
        for (const QString &l : sim.pedidos())
            if (l.startsWith(caminho + QLatin1Char(' ')))
                o = QJsonDocument::fromJson(l.mid(caminho.size() + 1).toUtf8()).object();
        return o;
    }
    QList<QByteArray> trabalhos() const
    {
        const QDir fila(pasta.filePath(QStringLiteral("GerenciadorImpressao")));
        QList<QByteArray> l;
        for (const QString &n : fila.entryList({QStringLiteral("impPDV003-*.txt")}, QDir::Files, QDir::Name)) {
            QFile f(fila.filePath(n));
            l << (f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
        }
        return l;
    }
    int intencoes() { return int(ler("SELECT COUNT(*) FROM NFCEOPERACAO").asInteger()); }
    TMDNFe &nfe() { return TMDNFe::Obter(*md); }

    SimuladorQfx sim;
    QString justificativa = kJustificativa;
};

TEST_F(NFeManualTeste, AHandWrittenNFeIsSavedTransmittedPrintedAndCancelled)
{
    NFeManual nf = notaDeVenda();
    const int v = salvar(nf);
    ASSERT_GT(v, 0);
    EXPECT_GT(nf.VNE_NUMERO, 0);
    EXPECT_EQ(venda("VEN_TIPOVENDA", v).asInteger(), 6);
    EXPECT_EQ(venda("VEN_SITUACAO", v).asString().trimmed(), QStringLiteral("A"));
    EXPECT_EQ(venda("VEN_VLRTOTAL", v).asCurrency(), C("61.71"));
    EXPECT_EQ(venda("VEN_VLRBRUTO", v).asCurrency(), C("51.30"));
    EXPECT_EQ(nota("VNE_MODELODOC", v).asInteger(), 55);
    EXPECT_EQ(nota("VNE_TOTICMSST", v).asCurrency(), C("1.71"));
    EXPECT_EQ(itemNota("VIN_VLRICMS", v, 1).asCurrency(), C("6.67"));
    EXPECT_EQ(itemNota("VIN_VLRICMSST", v, 2).asCurrency(), C("1.71"));
    EXPECT_EQ(itemNota("VIN_BCICMSST", v, 1).asCurrency(), Currency()) << "CST 00 keeps no ST";
    QFile log(QDir(md->sPathLOG).filePath(QStringLiteral("ErroPulaNumeroNota.LOG")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains(QStringLiteral("Numero da NFE botão confirmar: %1").arg(nf.VNE_NUMERO).toUtf8()));
    log.close();

    prompter->esperarMensagem(QStringLiteral("Transmissão realizada com sucesso.\rAutorizado o uso da NF-e pelo SEFAZ!"));
    ASSERT_TRUE(nfe().EnviarNFe(v, md->dCAI_DATA)) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(sim.pedidosEm(QStringLiteral("/NFe/Autoriza")), 1);
    EXPECT_EQ(venda("VEN_SITUACAO", v).asString().trimmed(), QStringLiteral("F"));
    const QString chave = nota("VNE_CHAVENFE", v).asString().trimmed();
    ASSERT_EQ(chave.size(), 44);
    EXPECT_EQ(chave.mid(20, 2), QStringLiteral("55"));
    EXPECT_FALSE(nota("VNE_PROTOCOLO", v).asString().trimmed().isEmpty());
    EXPECT_FALSE(nota("VNE_RECIBO", v).asString().trimmed().isEmpty());
    EXPECT_EQ(intencoes(), 0);
    EXPECT_TRUE(QFile::exists(nfe().ArquivoXmlNFe(chave)));
    EXPECT_TRUE(nfe().sInfAdicionaMD5.isEmpty()) << "cleared after the transmission";

    // The document as it went: the spread discount, the referenced documents, the ST group.
    const QJsonObject pedido = ultimoPedido(QStringLiteral("/NFe/Autoriza"));
    EXPECT_EQ(pedido.value(QStringLiteral("ide")).toObject().value(QStringLiteral("mod")).toInt(), 55);
    const QJsonArray refs = pedido.value(QStringLiteral("NFref")).toArray();
    ASSERT_EQ(refs.size(), 2);
    EXPECT_EQ(refs.at(1).toObject().value(QStringLiteral("mod")).toString(), QStringLiteral("2D")) << "a 2B coupon goes as 2D";
    EXPECT_EQ(pedido.value(QStringLiteral("dest")).toObject().value(QStringLiteral("IE")).toString(), QStringLiteral("ISENTO"));
    const QJsonArray det = pedido.value(QStringLiteral("det")).toArray();
    ASSERT_EQ(det.size(), 2);
    // Discount 5.00 over 14.25 and 37.05 of 51.30: 1.39 to the smaller, the rest 3.61 to the larger.
    EXPECT_EQ(det.at(1).toObject().value(QStringLiteral("vDesc")).toDouble(), 1.39);
    EXPECT_EQ(det.at(0).toObject().value(QStringLiteral("vDesc")).toDouble(), 3.61);
    EXPECT_EQ(det.at(1).toObject().value(QStringLiteral("CST")).toString(), QStringLiteral("10"));
    EXPECT_EQ(det.at(1).toObject().value(QStringLiteral("vICMSST")).toDouble(), 1.71);
    EXPECT_TRUE(det.at(0).toObject().value(QStringLiteral("vICMSST")).isNull());
    const QJsonObject tot = pedido.value(QStringLiteral("ICMSTot")).toObject();
    EXPECT_EQ(tot.value(QStringLiteral("vNF")).toDouble(), 61.71);
    EXPECT_TRUE(pedido.value(QStringLiteral("infCpl")).toString().contains(QStringLiteral("Entrega no endereco do destinatario")))
        << pedido.value(QStringLiteral("infCpl")).toString().toStdString();
    const QList<QByteArray> impressos = trabalhos();
    ASSERT_EQ(impressos.size(), 1);
    EXPECT_TRUE(impressos.at(0).contains("VALOR TOTAL DA NOTA")) << impressos.at(0).constData();

    // Transmitted again from the console: refused here, never sent twice.
    prompter->esperarMensagem(QStringLiteral("É necessário selecionar uma NF-e TRANSMISSÃO PENDENTE."));
    EXPECT_FALSE(nfe().EnviarNFe(v, md->dCAI_DATA));
    EXPECT_EQ(sim.pedidosEm(QStringLiteral("/NFe/Autoriza")), 1);

    prompter->esperarMensagem(QStringLiteral("Cancelamento de NF-e realizado com sucesso!"));
    ASSERT_TRUE(nfe().CancelarNFe(chave, nota("VNE_PROTOCOLO", v).asString().trimmed(), v, md->dCAI_DATA, false));
    EXPECT_EQ(sim.pedidosEm(QStringLiteral("/NFe/Cancela")), 1);
    EXPECT_EQ(ultimoPedido(QStringLiteral("/NFe/Cancela")).value(QStringLiteral("xJust")).toString(), kJustificativa);
    EXPECT_EQ(venda("VEN_SITUACAO", v).asString().trimmed(), QStringLiteral("C"));
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM WHERE VEN_CONTROLE = :V AND VIT_CANCELADO = 'S'", {{"V", v}}).asInteger(), 2);
    EXPECT_FALSE(nota("VNE_DATACANC", v).isNull());
    EXPECT_EQ(intencoes(), 0);
}

TEST_F(NFeManualTeste, AnAuthorisedNFeGoesToTheCustomersAddressWithItsPdfAndXml)
{
    ServidorEmailTeste smtp;
    ASSERT_TRUE(smtp.pronto) << "the e-mail stand-in (smtp-sim) did not start";
    executar("UPDATE CADCLIENTE SET CLI_EMAIL = 'compras@cliente.test' WHERE LOJ_CODIGO = 1 AND CLI_CODIGO = 50");
    definirConfig("CFG_EMAILSMTP", "127.0.0.1");
    definirConfig("CFG_EMAILSMTPPORTA", QString::number(smtp.porta));
    definirConfig("CFG_EMAILUSUARIO", QString::fromLatin1(ServidorEmailTeste::Usuario));
    definirConfig("CFG_EMAILSENHA", Segredo::cifrar(QString::fromLatin1(ServidorEmailTeste::Senha)));
    definirConfig("CFG_EMAILAUTENTICA", "S");
    prompter->permitirMensagem(QStringLiteral("Enviando arquivos da NF-e por E-mail..."));

    NFeManual nf = notaDeVenda();
    const int v = salvar(nf);
    ASSERT_GT(v, 0);
    prompter->esperarMensagem(QStringLiteral("Transmissão realizada com sucesso.\rAutorizado o uso da NF-e pelo SEFAZ!"));
    ASSERT_TRUE(nfe().EnviarNFe(v, md->dCAI_DATA)) << prompter->textos().join('|').toStdString();
    const QString chave = nota("VNE_CHAVENFE", v).asString().trimmed();
    ASSERT_EQ(chave.size(), 44);

    const QByteArray eml = smtp.mensagem(1);
    ASSERT_FALSE(eml.isEmpty()) << smtp.registro().constData();
    EXPECT_TRUE(smtp.registro().contains("RCPT TO:<compras@cliente.test>"));
    const QRegularExpressionMatch assunto = QRegularExpression(QStringLiteral("Subject: =\\?UTF-8\\?B\\?([^?]+)\\?=")).match(QString::fromLatin1(eml));
    ASSERT_TRUE(assunto.hasMatch());
    EXPECT_EQ(QString::fromUtf8(QByteArray::fromBase64(assunto.captured(1).toLatin1())),
              QStringLiteral("NF-e Restaurante Demo Ltda Emissão: ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    const std::vector<ParteEmail> p = partesEmail(eml);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(QString::fromUtf8(p[0].conteudo).trimmed(), QStringLiteral("Segue anexo arquivos da NF-e chave de acesso: ") + chave);
    EXPECT_TRUE(p[1].cabecalho.contains(QStringLiteral("filename=\"%1.pdf\"").arg(chave).toLatin1()));
    EXPECT_TRUE(p[1].conteudo.startsWith("%PDF"));
    EXPECT_TRUE(p[2].cabecalho.contains(QStringLiteral("filename=\"%1-nfe.xml\"").arg(chave).toLatin1()));
    QFile xml(nfe().ArquivoXmlNFe(chave));
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    EXPECT_EQ(p[2].conteudo, xml.readAll());
    const QString pastaPdf = md->sPathNFePDF.isEmpty() ? QDir(md->sPathExecApli).filePath(QStringLiteral("NFe/PDF")) : md->sPathNFePDF;
    EXPECT_TRUE(QFile::exists(QDir(pastaPdf).filePath(chave + QStringLiteral(".pdf")))) << "the PDF is filed too";

    // The account's server down: the operator is told, the invoice stays authorised.
    smtp.fora();
    const int outra = salvar(nf = notaDeVenda());
    prompter->esperarMensagem(QStringLiteral("Transmissão realizada com sucesso.\rAutorizado o uso da NF-e pelo SEFAZ!"));
    prompter->esperarMensagem(QStringLiteral("Erro ao enviar E-mail, tente o envio manualmente."));
    EXPECT_TRUE(nfe().EnviarNFe(outra, md->dCAI_DATA));
    EXPECT_EQ(venda("VEN_SITUACAO", outra).asString().trimmed(), QStringLiteral("F"));
    EXPECT_TRUE(smtp.mensagem(2).isEmpty());
}

TEST_F(NFeManualTeste, TheSaveKeepsItsNumberWritesWhatTheInvoiceHoldsAndRefusesBadHeaders)
{
    NFeManual nf = notaDeVenda();
    const int v = salvar(nf);
    const int numero = nf.VNE_NUMERO;
    // Opened again for change: one line removed, a quote in the name; the number stays.
    NFeManual outra;
    ASSERT_TRUE(CarregarNFeManual(*md, md->dCAI_DATA, v, outra));
    EXPECT_EQ(outra.itens.size(), 2);
    EXPECT_EQ(outra.referencias.size(), 2);
    EXPECT_EQ(outra.totais.VEN_VLRTOTAL, C("61.71"));
    ASSERT_TRUE(outra.RemoverItem(2));
    outra.VEN_NOMECLI = QStringLiteral("D'Ávila Comércio");
    const ResultadoGravacaoNFe r = GravarNFeManual(*md, outra);
    ASSERT_TRUE(r.gravou) << r.erro.toStdString();
    EXPECT_EQ(r.numeroTomado, 0);
    EXPECT_EQ(nota("VNE_NUMERO", v).asInteger(), numero);
    EXPECT_EQ(itensNota(v), 1) << "the removed line is gone from the database too";
    EXPECT_EQ(venda("VEN_NOMECLI", v).asString().trimmed(), QStringLiteral("D'Ávila Comércio"));
    EXPECT_EQ(venda("VEN_VLRTOTAL", v).asCurrency(), C("45.75"));

    struct Caso { const char *nome; std::function<void(NFeManual &)> mudar; const char *aviso; };
    const Caso casos[] = {
        {"nature", [](NFeManual &n) { n.NOP_CODIGO = 0; }, "Natureza de operação inválida."},
        {"series", [](NFeManual &n) { n.VNE_SERIE.clear(); }, "Preencha o(s) campo(s)\r-SÉRIE\r"},
        {"CFOP of entry", [](NFeManual &n) { n.CFO_CODIGO = 1102; }, "CFOP inválido para operação de saída."},
        {"CFOP of another state", [](NFeManual &n) { n.CFO_CODIGO = 6102; }, "CFOP inválido para operação dentro do estado."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        NFeManual n = notaDeVenda();
        QString aviso;
        ASSERT_TRUE(ValidaNFeCliente(*md, n, aviso)) << aviso.toStdString();
        c.mudar(n);
        EXPECT_FALSE(ValidarGravacao(*md, n, aviso));
        EXPECT_EQ(aviso, QString::fromUtf8(c.aviso));
    }
    // A zero total with lines is refused only after the control number was confirmed.
    NFeManual zero = notaDeVenda();
    zero.totais.VEN_VLRDESCTO = zero.totais.VEN_VLRTOTAL + zero.totais.VEN_VLRDESCTO;
    zero.totais.CalcularTotalNota();
    {
        QString texto;
        ASSERT_TRUE(ValidaNFeCliente(*md, zero, texto)) << texto.toStdString();
        EXPECT_TRUE(ValidarGravacao(*md, zero, texto)) << texto.toStdString();
        EXPECT_FALSE(ValidarTotalNFe(zero, texto));
        EXPECT_EQ(texto, QStringLiteral("O valor total da nota / documento fiscal não pode ser zero."));
        EXPECT_TRUE(ValidarTotalNFe(notaDeVenda(), texto));
    }
    NFeManual semEndereco = notaDeVenda();
    semEndereco.CLI_CODIGO = 51;
    QString aviso;
    EXPECT_FALSE(ValidaNFeCliente(*md, semEndereco, aviso));
    EXPECT_TRUE(aviso.startsWith(QStringLiteral("Favor preencher no cadastro de clientes o(s) campo(s)\r-UF\r")));
    EXPECT_TRUE(CadastroIncompleto(aviso)) << "the screen opens the registration on the customer";
    // A city with no IBGE code leaves the customer's registration incomplete: the document needs it.
    executar("UPDATE CADCIDADE SET CID_CODIBGE = NULL WHERE CID_CODIGO = 35");
    NFeManual semIBGE = notaDeVenda();
    EXPECT_FALSE(ValidaNFeCliente(*md, semIBGE, aviso));
    EXPECT_EQ(aviso, QStringLiteral("Favor preencher no cadastro de clientes o(s) campo(s)\r-CÓDIGO IBGE\r"));
    executar("UPDATE CADCIDADE SET CID_CODIBGE = 3550308 WHERE CID_CODIGO = 35");
    semEndereco.CLI_CODIGO = 99;
    EXPECT_FALSE(ValidaNFeCliente(*md, semEndereco, aviso));
    EXPECT_EQ(aviso, QStringLiteral("Cliente não encontrado."));
    EXPECT_FALSE(CadastroIncompleto(aviso)) << "no registration to open for a customer who does not exist";
}

// The F2 look-up of the CFOP offers each kind of invoice the CFOPs its save accepts.
TEST_F(NFeManualTeste, TheCFOPLookUpOffersEachKindTheCFOPsOfItsWay)
{
    for (int cfop : {1102, 2102, 3102, 5102, 6102, 7102})
        executar("UPDATE OR INSERT INTO CADCFOP (CFO_CODIGO, CFO_DESCRICAO) VALUES (:C, 'CFOP ' || :C) MATCHING (CFO_CODIGO)", {{"C", cfop}});
    struct Caso
    {
        const char *tipo;
        int fixo;
        const char *oferecidos;
    };
    const Caso casos[] = {
        {"V", 0, "5102 6102 7102"},    {"V", 1102, "5102 6102 7102"}, // a sale has no fixed CFOP
        {"E", 0, "1102 2102 3102"},    {"E", 2102, "2102"},
        {"S", 0, "5102 6102 7102"},    {"S", 5102, "5102"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + std::to_string(c.fixo));
        const FiltroPesquisa f = FiltroPesquisaCFOP(QString::fromLatin1(c.tipo), c.fixo);
        EXPECT_EQ(ler(QStringLiteral("SELECT LIST(CFO_CODIGO, ' ') FROM (SELECT CFO_CODIGO FROM CADCFOP WHERE ") + f.condicao
                          + QStringLiteral(" AND MOD(CFO_CODIGO, 1000) = 102 ORDER BY CFO_CODIGO)"),
                      f.valores)
                      .asString(),
                  QString::fromLatin1(c.oferecidos));
    }
}

TEST_F(NFeManualTeste, TheSpreadGivesTheRemainderToTheLargestLine)
{
    struct Caso { std::vector<const char *> linhas; const char *desconto; std::vector<const char *> partes; };
    const Caso casos[] = {
        {{"20", "30", "50"}, "10", {"2", "3", "5"}},
        {{"33.33", "33.33", "33.34"}, "1", {"0.33", "0.33", "0.34"}},
    };
    for (const Caso &c : casos) {
        NFeManual nf = notaDeVenda();
        nf.itens.clear();
        nf.totais = TotaisNFe();
        nf.totais.VEN_VLRDESCTO = C(c.desconto);
        int n = 0;
        for (const char *l : c.linhas)
            nf.AdicionarItem(item(++n, "1", l, "00"));
        const int v = salvar(nf);
        ASSERT_TRUE(nfe().RatearValores(v, md->dCAI_DATA));
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(itemNota("VIN_VLRDESCTO", v, k + 1).asCurrency(), C(c.partes[size_t(k)])) << c.desconto << " line " << k;
    }
}

// A sale's line names its product; an exit invoice's line names a stock item, whose bar code and
// NCM the document carries just the same.
TEST_F(NFeManualTeste, EachLineOfTheNFeCarriesTheBarCodeAndNCMOfWhatItNames)
{
    executar("INSERT INTO CADITEMESTOQUE (LOJ_CODIGO, ITE_CODIGO, ITE_DESCRICAO, ITE_UNIDADE, ITE_CODBARRA) "
             "VALUES (1, 1, 'Óleo de soja', 'LT', '7891234567895')");
    executar("INSERT INTO RCADITEMESTOQUE (LOJ_CODIGO, ITE_CODIGO, ITE_DESCRICAO, ITE_NCM) VALUES (1, 1, 'Óleo de soja', '15079011')");
    executar("UPDATE RCADPRODUTO SET PRO_CODBARRA = '7890000000017' WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 1");
    struct Caso { const char *tipo, *codigo, *codBarra, *ncm; };
    const Caso casos[] = {
        {"V", "1", "7890000000017", "21069090"},
        {"S", "1", "7891234567895", "15079011"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tipo);
        NFeManual nf = notaDeVenda();
        const int v = salvar(nf);
        if (qstrcmp(c.tipo, "S") == 0) {
            executar("UPDATE VENDANFE SET VNE_TIPONF = 'S' WHERE LOJ_CODIGO = 1 AND VEN_CONTROLE = :V", {{"V", v}});
            executar("UPDATE VENDAITEMNFE SET ITE_CODIGO = VIT_NUMLANCTO WHERE LOJ_CODIGO = 1 AND VEN_CONTROLE = :V", {{"V", v}});
        }
        TNFe doc;
        QString erro;
        ASSERT_TRUE(nfe().GerarNFe(v, md->dCAI_DATA, doc, erro)) << erro.toStdString();
        // Every municipality code is the city's IBGE code, not its key in the city table.
        EXPECT_EQ(doc.ide.cMunFG, 3550308);
        EXPECT_EQ(doc.emitente.cMun, 3550308);
        EXPECT_EQ(doc.destinatario.cMun, 3550308);
        ASSERT_FALSE(doc.det.empty());
        const TNFeDet &linha = *doc.det.front();
        EXPECT_EQ(linha.cProd, QString::fromLatin1(c.codigo));
        EXPECT_EQ(linha.cEAN, QString::fromLatin1(c.codBarra));
        EXPECT_EQ(linha.cEANTrib, QString::fromLatin1(c.codBarra));
        EXPECT_EQ(linha.NCM, QString::fromLatin1(c.ncm));
    }
}

// The NF-e's emission form is the store's setting; one that names no form is the normal one.
TEST_F(NFeManualTeste, TheNFeTakesItsEmissionFormFromTheStoresSetting)
{
    NFeManual nf = notaDeVenda();
    const int v = salvar(nf);
    const std::pair<const char *, int> casos[] = {{"1", 1}, {"3", 3}, {"0", 1}, {"", 1}};
    for (const auto &[valor, tpEmis] : casos) {
        SCOPED_TRACE(valor);
        definirConfig(QStringLiteral("CFG_NFETIPOEMISSAO"), QString::fromLatin1(valor));
        TNFe doc;
        QString erro;
        ASSERT_TRUE(nfe().GerarNFe(v, md->dCAI_DATA, doc, erro)) << erro.toStdString();
        EXPECT_EQ(doc.ide.tpEmis, tpEmis);
    }
}

// The NF-e screen checks a CFOP as it is left, and again before the lines open: a sale's CFOP is one
// of an exit, and once the customer is known its first digit must tell his state. A CFOP left
// refused is cleared; one refused at the lines stays to be corrected.
TEST_F(NFeManualTeste, TheNFeScreenChecksTheCFOPAgainstTheWayAndTheCustomersState)
{
    for (int cfop : {1102, 5102, 6102})
        executar("UPDATE OR INSERT INTO CADCFOP (CFO_CODIGO, CFO_DESCRICAO) VALUES (:C, 'CFOP ' || :C) MATCHING (CFO_CODIGO)", {{"C", cfop}});
    struct Caso
    {
        int cliente;
        const char *cfop;
        QString aviso;
        const char *fica;
    };
    const Caso casos[] = {
        {50, "5102", {}, "5102"},
        {50, "6102", QStringLiteral("CFOP inválido para operação dentro do estado."), ""},
        {0, "1102", QStringLiteral("CFOP inválido para operação de saída."), ""},
        {0, "6102", {}, "6102"}, // no customer yet: his state is not compared
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string(c.cliente) + " " + c.cfop);
        TfrmVdNFe tela(QStringLiteral("V"), false);
        if (c.cliente > 0) {
            tela.cedCliente->setText(QString::number(c.cliente));
            tela.validarCliente();
        }
        tela.cedCFOP->setText(QString::fromLatin1(c.cfop));
        if (!c.aviso.isEmpty())
            prompter->esperarMensagem(c.aviso);
        Q_EMIT tela.cedCFOP->editingFinished();
        EXPECT_TRUE(prompter->semRespostasPendentes());
        EXPECT_EQ(tela.cedCFOP->text(), QString::fromLatin1(c.fica));
        // A CFOP that passes shows its description beside it; a refused one leaves none.
        EXPECT_EQ(tela.edtCFO_DESCRICAO->text(), c.aviso.isEmpty() ? QStringLiteral("CFOP ") + QString::fromLatin1(c.cfop) : QString());
    }
    TfrmVdNFe tela(QStringLiteral("V"), false);
    tela.cedCliente->setText(QStringLiteral("50"));
    tela.validarCliente();
    tela.cedCFOP->setText(QStringLiteral("6102"));
    prompter->esperarMensagem(QStringLiteral("CFOP inválido para operação dentro do estado."));
    tela.btItensNFClick(); // refused before the lines open
    EXPECT_TRUE(prompter->semRespostasPendentes());
    EXPECT_EQ(tela.cedCFOP->text(), QStringLiteral("6102"));
}

// The item screen's line number: a number outside 1 to 32766 is refused; a free one opens a new
// line for a user who may write; a stored line is shown and, for that user, its removal is asked at
// once. Removing a line takes off the totals exactly what it added.
TEST_F(NFeManualTeste, TheItemScreensLineNumberOpensShowsOrRemovesALine)
{
    const NFeManual base = notaDeVenda(); // lines 1 and 2
    NFeManual semDois = base;
    ASSERT_TRUE(semDois.RemoverItem(2));
    const QString negado = Untfuncoes::TextoPermissaoNaoConcedida();
    struct Caso
    {
        const char *nome;
        int nivel;
        const char *texto;
        int pergunta; // -1 none asked, 0 answered No, 1 answered Yes
        QString aviso;
        char modo;
        int linhas;
        const char *lanctoDepois;
    };
    const Caso casos[] = {
        {"zero", 2, "0", -1, kSequenciaInvalida, 'B', 2, "0"},
        {"past the last number", 2, "32767", -1, kSequenciaInvalida, 'B', 2, "32767"},
        {"empty: the next number", 2, "", -1, {}, 'I', 2, "3"},
        {"a free number", 2, "7", -1, {}, 'I', 2, "7"},
        {"a free number for a read-only user", 1, "7", -1, negado, 'B', 2, "7"},
        {"a stored line kept", 2, "2", 0, {}, 'B', 2, "3"},
        {"a stored line removed", 2, "2", 1, {}, 'B', 1, "2"},
        {"a stored line shown to a read-only user", 1, "2", -1, {}, 'E', 2, "2"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        NFeManual nf = base;
        TfrmVdItemNFe tela(nf, QStringLiteral("V"), c.nivel, {}, 5102, false, nullptr);
        tela.edtNumLancto->setText(QString::fromLatin1(c.texto));
        if (!c.aviso.isEmpty())
            prompter->esperarMensagem(c.aviso);
        if (c.pergunta >= 0)
            prompter->responder(c.pergunta == 1, QStringLiteral("Confirma exclusão do item?"));
        tela.confirmarLancto();
        EXPECT_TRUE(prompter->semRespostasPendentes());
        prompter->verificarPendentes();
        EXPECT_EQ(tela.modo(), QLatin1Char(c.modo));
        EXPECT_EQ(nf.itens.size(), c.linhas);
        EXPECT_EQ(tela.dbgItensNota->rowCount(), c.linhas);
        EXPECT_EQ(tela.edtNumLancto->text(), QString::fromLatin1(c.lanctoDepois));
        const TotaisNFe &esperado = c.linhas == 2 ? base.totais : semDois.totais;
        EXPECT_EQ(nf.totais.VIT_SUBTOTAL, esperado.VIT_SUBTOTAL);
        EXPECT_EQ(nf.totais.VNE_TOTICMS, esperado.VNE_TOTICMS);
        EXPECT_EQ(nf.totais.VNE_TOTICMSST, esperado.VNE_TOTICMSST);
        EXPECT_EQ(nf.totais.VNE_TOTPIS, esperado.VNE_TOTPIS);
        EXPECT_EQ(nf.totais.VNE_TOTCOFINS, esperado.VNE_TOTCOFINS);
        EXPECT_EQ(nf.totais.VEN_VLRTOTAL, esperado.VEN_VLRTOTAL);
        EXPECT_EQ(tela.totais.value(QStringLiteral("ccyVEN_VLRTOTAL"))->text(), esperado.VEN_VLRTOTAL.format(QStringLiteral("#,##0.00")));
        if (c.modo == 'E') { // shown, not editable
            EXPECT_EQ(tela.cedItem->text(), QStringLiteral("2"));
        }
        EXPECT_EQ(tela.btFechar->isEnabled(), c.modo == 'B');
        EXPECT_EQ(tela.btSalvar->isEnabled(), c.modo == 'I');
    }

    // A new line's number, changed before the line is saved, may not take a stored one.
    NFeManual nf = base;
    TfrmVdItemNFe tela(nf, QStringLiteral("V"), 2, {}, 5102, false, nullptr);
    tela.edtNumLancto->setText(QStringLiteral("7"));
    tela.confirmarLancto();
    ASSERT_EQ(tela.modo(), QLatin1Char('I'));
    struct Saida { const char *texto; QString aviso; };
    const Saida saidas[] = {{"1", kSequenciaItemExistente}, {"40000", kSequenciaInvalida}, {"9", {}}, {"", {}}};
    for (const Saida &s : saidas) {
        SCOPED_TRACE(s.texto);
        tela.edtNumLancto->setText(QString::fromLatin1(s.texto));
        if (!s.aviso.isEmpty())
            prompter->esperarMensagem(s.aviso);
        EXPECT_EQ(tela.sairLancto(), s.aviso.isEmpty());
        EXPECT_TRUE(prompter->semRespostasPendentes());
    }
}

// A line entered on the item screen joins the invoice at once: its number is the one proposed, the
// totals grow by it, the next number is proposed and the screen waits for the next line. A sale
// line takes the product's own CFOP over the invoice's.
TEST_F(NFeManualTeste, ALineSavedOnTheItemScreenJoinsTheInvoiceAndItsTotals)
{
    executar("UPDATE OR INSERT INTO CADCFOP (CFO_CODIGO, CFO_DESCRICAO) VALUES (5405, 'Venda com ST') MATCHING (CFO_CODIGO)");
    NFeManual nf = notaDeVenda();
    const TotaisNFe antes = nf.totais;
    TfrmVdItemNFe tela(nf, QStringLiteral("V"), 2, {}, 5405, false, nullptr);
    EXPECT_EQ(tela.edtNumLancto->text(), QStringLiteral("3"));
    tela.btIncluir->click(); // acts as Enter in the line number
    ASSERT_EQ(tela.modo(), QLatin1Char('I'));
    tela.cedItem->setText(QStringLiteral("1"));
    Q_EMIT tela.cedItem->editingFinished();
    EXPECT_FALSE(tela.edtItem->text().isEmpty());
    EXPECT_EQ(tela.lblQtde->text(), QStringLiteral("Qtde.(%1)").arg(tela.edtUnNF->text()));
    tela.ccyQtdeNF->setText(QStringLiteral("2"));
    Q_EMIT tela.ccyQtdeNF->editingFinished();
    ASSERT_TRUE(tela.btSalvarClick());
    ASSERT_EQ(nf.itens.size(), 3);
    const ItemNFeManual *nova = nf.Item(3);
    ASSERT_NE(nova, nullptr);
    EXPECT_EQ(nova->PRO_CODIGO, 1);
    EXPECT_EQ(nova->VIT_QTDE, Currency(2));
    EXPECT_EQ(nova->CFO_CODIGO, 5102) << "the product's CFOP";
    EXPECT_EQ(nf.totais.VIT_SUBTOTAL, antes.VIT_SUBTOTAL + nova->VIT_SUBTOTAL);
    EXPECT_EQ(nf.totais.VEN_VLRTOTAL, antes.VEN_VLRTOTAL + nova->VIT_SUBTOTAL + nova->imposto.VIN_VLRICMSST);
    EXPECT_EQ(tela.edtNumLancto->text(), QStringLiteral("4"));
    EXPECT_EQ(tela.modo(), QLatin1Char('B'));
    EXPECT_EQ(tela.dbgItensNota->rowCount(), 3);
    EXPECT_TRUE(tela.cedItem->text().isEmpty());

    // Saving again without a line open does nothing.
    EXPECT_FALSE(tela.btSalvarClick());
    EXPECT_EQ(nf.itens.size(), 3);
}

// The referenced NF-e of a sale invoice: each kept under the number typed ("Lancto"), a number
// already used edits that document, a removal asks first; the numbers reach the stored rows.
TEST_F(NFeManualTeste, TheReferencedDocumentsAreKeptEditedAndRemovedByTheirNumber)
{
    const QString chave1 = QStringLiteral("35260112345678000195550010000000011000000017");
    const QString chave2 = QStringLiteral("35260112345678000195550010000000021000000022");
    NFeManual nf = notaDeVenda();
    nf.referencias.clear();
    TfrmNFeDocReferenciado tela(nf, true, {}, false, nullptr);
    EXPECT_EQ(tela.edtLancto->text(), QStringLiteral("1"));
    EXPECT_EQ(tela.grade->objectName(), QStringLiteral("dbgNFe"));
    tela.edtLancto->setText(QStringLiteral("5"));
    tela.confirmarLancto();
    ASSERT_EQ(tela.modo(), QLatin1Char('I'));
    tela.dbeVDR_CHAVENFEREF->setText(chave1.left(40));
    prompter->esperarMensagem(QStringLiteral("A chave de acesso deve ter 44 dígitos."));
    EXPECT_FALSE(tela.btSalvarClick());
    EXPECT_TRUE(nf.referencias.isEmpty());
    tela.dbeVDR_CHAVENFEREF->setText(chave1);
    ASSERT_TRUE(tela.btSalvarClick());
    EXPECT_EQ(tela.edtLancto->text(), QStringLiteral("6")) << "the next number proposed";
    EXPECT_FALSE(tela.btFechar->isEnabled()) << "the mode stays until Cancelar";
    tela.dbeVDR_CHAVENFEREF->setText(chave2);
    ASSERT_TRUE(tela.btSalvarClick());
    tela.btCancelarClick();
    EXPECT_TRUE(tela.btFechar->isEnabled());
    ASSERT_EQ(nf.referencias.size(), 2);
    EXPECT_EQ(tela.grade->rowCount(), 2);

    struct Caso { const char *nome; const char *texto; QString aviso; char modo; };
    const Caso casos[] = {
        {"zero", "0", kSequenciaInvalida, 'B'},
        {"past the last number", "32767", kSequenciaInvalida, 'B'},
        {"a stored number edits its document", "5", {}, 'E'},
        {"a free number opens a new one", "9", {}, 'I'},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        tela.edtLancto->setText(QString::fromLatin1(c.texto));
        if (!c.aviso.isEmpty())
            prompter->esperarMensagem(c.aviso);
        tela.confirmarLancto();
        EXPECT_TRUE(prompter->semRespostasPendentes());
        EXPECT_EQ(tela.modo(), QLatin1Char(c.modo));
        if (c.modo == 'E') {
            EXPECT_EQ(tela.dbeVDR_CHAVENFEREF->text(), chave1);
        }
        tela.btCancelarClick();
    }
    // A number changed before the save to one in use is refused.
    tela.edtLancto->setText(QStringLiteral("9"));
    tela.confirmarLancto();
    tela.dbeVDR_CHAVENFEREF->setText(chave1);
    tela.edtLancto->setText(QStringLiteral("6"));
    prompter->esperarMensagem(kSequenciaDocumentoExistente);
    EXPECT_FALSE(tela.btSalvarClick());
    EXPECT_EQ(nf.Referencia(6)->VDR_CHAVENFEREF, chave2);
    tela.btCancelarClick();
    // Number 5 edited: replaced, not added.
    tela.edtLancto->setText(QStringLiteral("5"));
    tela.confirmarLancto();
    tela.dbeVDR_CHAVENFEREF->setText(chave2);
    ASSERT_TRUE(tela.btSalvarClick());
    tela.btCancelarClick();
    ASSERT_EQ(nf.referencias.size(), 2);
    EXPECT_EQ(nf.Referencia(5)->VDR_CHAVENFEREF, chave2);

    // A coupon may not take a number an NF-e holds.
    TfrmNFeDocReferenciado cupons(nf, false, {}, false, nullptr);
    EXPECT_EQ(cupons.grade->objectName(), QStringLiteral("dbgCupom"));
    EXPECT_EQ(cupons.grade->rowCount(), 0);
    EXPECT_EQ(cupons.edtLancto->text(), QStringLiteral("1"));
    cupons.edtLancto->setText(QStringLiteral("6"));
    prompter->esperarMensagem(kSequenciaDocumentoExistente);
    cupons.confirmarLancto();
    EXPECT_EQ(cupons.modo(), QLatin1Char('B'));

    // Removal: No keeps the document, Yes removes the one under the cursor.
    tela.grade->selectRow(1); // number 6
    prompter->responder(false, QStringLiteral("Confirma exclusão do documento?"));
    tela.btExcluirClick();
    EXPECT_EQ(nf.referencias.size(), 2);
    prompter->responder(true, QStringLiteral("Confirma exclusão do documento?"));
    tela.btExcluirClick();
    EXPECT_TRUE(prompter->semRespostasPendentes());
    ASSERT_EQ(nf.referencias.size(), 1);
    EXPECT_EQ(nf.referencias.constFirst().VDR_SEQUENCIA, 5);
    EXPECT_EQ(tela.grade->rowCount(), 1);
    EXPECT_EQ(tela.modo(), QLatin1Char('B'));

    // Stored under the number it was given, and read back with it.
    const int v = salvar(nf);
    EXPECT_EQ(ler("SELECT LIST(VDR_SEQUENCIA) FROM VENDANFEDOCREF WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND VEN_CONTROLE = :V",
                  {{"D", md->dCAI_DATA}, {"V", v}})
                  .asString(),
              QStringLiteral("5"));
    NFeManual lida;
    ASSERT_TRUE(CarregarNFeManual(*md, md->dCAI_DATA, v, lida));
    ASSERT_EQ(lida.referencias.size(), 1);
    EXPECT_EQ(lida.referencias.constFirst().VDR_SEQUENCIA, 5);
    EXPECT_EQ(lida.referencias.constFirst().VDR_CHAVENFEREF, chave2);
}

// Cancelling a sale invoice being written keeps the screen for the next one: answered No, nothing
// changes; Yes drops the lines and the header and proposes the defaults again.
TEST_F(NFeManualTeste, CancellingASaleInvoiceLeavesTheScreenReadyForANewOne)
{
    TfrmVdNFe tela(QStringLiteral("V"), false);
    const QString cfopPadrao = tela.cedCFOP->text();
    const QString controle = tela.edtControle->text();
    tela.cedCliente->setText(QStringLiteral("50"));
    tela.validarCliente();
    tela.cedNOP_CODIGO->setText(QStringLiteral("5102"));
    tela.cedCFOP->setText(QStringLiteral("5405"));
    tela.nf.AdicionarItem(item(1, "1", "10", "00"));
    tela.mostrar();
    ASSERT_TRUE(tela.btCancelarNF->isEnabled());
    int fechada = 0;
    QObject::connect(&tela, &QDialog::finished, [&] { ++fechada; });

    prompter->responder(false, QStringLiteral("Deseja cancelar a inclusão?"));
    tela.btCancelarNF->click();
    EXPECT_EQ(tela.nf.itens.size(), 1);
    EXPECT_EQ(tela.cedCliente->text(), QStringLiteral("50"));

    prompter->responder(true, QStringLiteral("Deseja cancelar a inclusão?"));
    tela.btCancelarNF->click();
    EXPECT_TRUE(prompter->semRespostasPendentes());
    EXPECT_TRUE(tela.nf.itens.isEmpty());
    EXPECT_EQ(tela.grdItens->rowCount(), 0);
    EXPECT_EQ(tela.nf.CLI_CODIGO, 0);
    EXPECT_TRUE(tela.cedCliente->text().isEmpty());
    EXPECT_TRUE(tela.edtCliente->text().isEmpty());
    EXPECT_TRUE(tela.cedNOP_CODIGO->text().isEmpty());
    EXPECT_EQ(tela.cedCFOP->text(), cfopPadrao);
    EXPECT_EQ(tela.edtControle->text(), controle);
    EXPECT_EQ(fechada, 0) << "the screen stays open";
}

// On the manual NF-e screen Enter moves to the next field and Esc back to the previous one; Esc
// closes the screen only from the store list, or from the customer code while that list can be
// chosen, and an invoice with its customer typed is not dropped without the cancelling question,
// "Não" keeping the screen open.
TEST_F(NFeManualTeste, EscOnTheNFeScreenMovesBackAndNeverDropsATypedInvoiceWithoutAsking)
{
    md->bMultiLoja = true;
    TfrmVdNFe tela(QStringLiteral("V"), false);
    tela.EstadoBotao();
    ASSERT_TRUE(tela.pnlLoja->isEnabled());
    tela.show();
    QApplication::setActiveWindow(&tela);
    tela.edtSerie->setFocus();
    tecla(&tela, Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), tela.cedCliente);
    tecla(&tela, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), tela.edtSerie);
    tela.cedCliente->setFocus();
    tela.cedCliente->setText(QStringLiteral("50"));
    tela.validarCliente();
    int fechada = 0;
    QObject::connect(&tela, &QDialog::finished, [&] { ++fechada; });
    prompter->responder(false, QStringLiteral("Deseja cancelar a inclusão?"));
    tecla(&tela, Qt::Key_Escape);
    EXPECT_EQ(fechada, 0);
    EXPECT_TRUE(tela.isVisible());
    EXPECT_EQ(tela.cedCliente->text(), QStringLiteral("50"));
    ASSERT_FALSE(prompter->questoes.empty());
    EXPECT_EQ(prompter->questoes.back().botao, 2) << "\"Não\" proposed";
    prompter->responder(true, QStringLiteral("Deseja cancelar a inclusão?"));
    tela.cbxLoja->setFocus();
    tecla(&tela, Qt::Key_Escape);
    EXPECT_EQ(fechada, 1);
    EXPECT_TRUE(prompter->semRespostasPendentes());
}

// Esc stepping back past the customer code checks nothing on the way: a code of nobody, or 0, is
// neither told nor cleared, and no registration opens. Left forward afterwards, even unchanged,
// the code is checked, and a refused one keeps the focus.
TEST_F(NFeManualTeste, EscStepsBackPastTheCustomerCodeWithoutCheckingIt)
{
    md->bMultiLoja = false;
    QList<int> abertos;
    GanchosTelasNFe::instancia().cadastroCliente = [&abertos](int c) { abertos << c; };
    TfrmVdNFe tela(QStringLiteral("V"), false);
    tela.show();
    QApplication::setActiveWindow(&tela);
    ASSERT_FALSE(tela.pnlLoja->isEnabled());
    for (const char *codigo : {"999", "0"}) {
        SCOPED_TRACE(codigo);
        tela.cedCliente->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), tela.cedCliente);
        tela.cedCliente->selectAll();
        digitar(&tela, QString::fromLatin1(codigo));
        tecla(&tela, Qt::Key_Escape);
        EXPECT_NE(QApplication::focusWidget(), tela.cedCliente) << "moved back";
        EXPECT_EQ(tela.cedCliente->text(), QString::fromLatin1(codigo));
        EXPECT_TRUE(tela.isVisible());
    }
    EXPECT_TRUE(prompter->textos().isEmpty()) << prompter->textos().join('|').toStdString();
    tela.cedCliente->setFocus();
    prompter->esperarMensagem(QStringLiteral("Código inválido."));
    tecla(&tela, Qt::Key_Tab);
    prompter->verificarPendentes();
    EXPECT_EQ(QApplication::focusWidget(), tela.cedCliente) << "a refused code keeps the focus";
    EXPECT_TRUE(abertos.isEmpty());
    GanchosTelasNFe::instancia().cadastroCliente = nullptr;
}

// A customer code that names nobody, left with Tab or confirmed with Enter: "Cliente não
// encontrado." in the program's own message box, answered with its Enter; the code stays, with no
// name, and the cursor is back in it (not on the field the Tab was going to).
TEST_F(NFeManualTeste, AnUnknownCustomerCodeIsToldAndKeepsTheCursor)
{
    md->bMultiLoja = false;
    WidgetPrompter reais;
    PromptService::instalar(&reais);
    struct Restaurar
    {
        ScriptedPrompter *p;
        ~Restaurar() { PromptService::instalar(p); }
    } restaurar{prompter.get()};
    TfrmVdNFe tela(QStringLiteral("V"), false);
    tela.show();
    tela.activateWindow();
    ASSERT_TRUE(esperarAte([&] { return QApplication::activeWindow() == &tela; }));
    for (const int key : {int(Qt::Key_Tab), int(Qt::Key_Return)}) {
        SCOPED_TRACE(key == Qt::Key_Tab ? "Tab" : "Enter");
        tela.cedCliente->setFocus();
        ASSERT_TRUE(esperarFoco(tela.cedCliente));
        tela.cedCliente->selectAll();
        digitar(&tela, QStringLiteral("999"));
        QStringList ditos;
        aoAbrirModal(QStringLiteral("frmMensagem"), [&](QWidget *caixa) {
            if (auto *l = caixa->findChild<QLabel *>(QStringLiteral("lblMensagem")))
                ditos << l->text();
            tecla(caixa, Qt::Key_Return);
        });
        tecla(&tela, key);
        EXPECT_TRUE(esperarFoco(tela.cedCliente, 2000))
            << "focus on " << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing");
        esvaziarEventos();
        EXPECT_EQ(ditos, QStringList{QStringLiteral("Cliente não encontrado.")});
        EXPECT_EQ(QApplication::focusWidget(), tela.cedCliente) << "and it stays there";
        EXPECT_EQ(tela.cedCliente->text(), QStringLiteral("999"));
        EXPECT_TRUE(tela.edtCliente->text().isEmpty());
    }
}

// Beside the customer code, the CFOP and the nature a look-up button opens the field's search, as
// F2 in it; cancelled, the cursor is back in the field; a row chosen fills the field and is
// confirmed as with Enter (the customer's name shown). The NFC-e screen's CFOP and nature have
// theirs too.
TEST_F(NFeManualTeste, TheLookUpButtonsOpenTheSearchOfTheirField)
{
    md->bMultiLoja = false;
    TfrmVdNFe tela(QStringLiteral("V"), false);
    tela.show();
    tela.activateWindow();
    ASSERT_TRUE(esperarAte([&] { return QApplication::activeWindow() == &tela; }));
    const struct
    {
        QPushButton *botao;
        QLineEdit *campo;
        const char *titulo;
    } casos[] = {
        {tela.btPesquisarCliente, tela.cedCliente, "Consulta de Cliente"},
        {tela.btPesquisarCFOP, tela.cedCFOP, "Consulta de CFOP "},
        {tela.btPesquisarNatureza, tela.cedNOP_CODIGO, "Consulta de Natureza da Operação "},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.titulo);
        ASSERT_TRUE(c.botao->isEnabled());
        EXPECT_EQ(c.botao->focusPolicy(), Qt::NoFocus);
        tela.edtSerie->setFocus();
        QString titulo;
        aoAbrirModal(QStringLiteral("frmPesquisar"), [&](QWidget *w) {
            if (auto *d = qobject_cast<DialogoMendro *>(w))
                titulo = d->titulo();
            tecla(w, Qt::Key_Escape);
        });
        c.botao->click();
        EXPECT_EQ(titulo, QString::fromUtf8(c.titulo));
        EXPECT_TRUE(esperarFoco(c.campo, 2000)) << "the cursor back in the field";
    }
    // A customer chosen in the search: his code in the field, his name beside it.
    tela.cedCliente->clear();
    aoAbrirModal(QStringLiteral("frmPesquisar"), [](QWidget *w) { tecla(w, Qt::Key_Return); });
    tela.btPesquisarCliente->click();
    esvaziarEventos();
    EXPECT_FALSE(tela.cedCliente->text().isEmpty());
    EXPECT_FALSE(tela.edtCliente->text().isEmpty()) << prompter->textos().join('|').toStdString();
    // A shown invoice changes none of them: its buttons are off.
    NFeManual salva = notaDeVenda();
    const int v = salvar(salva);
    TfrmVdNFe detalhe(QStringLiteral("V"), true);
    ASSERT_TRUE(detalhe.carregar(md->dCAI_DATA, v));
    for (QPushButton *b : {detalhe.btPesquisarCliente, detalhe.btPesquisarCFOP, detalhe.btPesquisarNatureza})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    TfrmVdNFCe nfce(false);
    for (QPushButton *b : {nfce.btPesquisarCFOP, nfce.btPesquisarNatureza})
        EXPECT_EQ(b->focusPolicy(), Qt::NoFocus) << b->objectName().toStdString();
}

// An entry invoice takes the store as its recipient once the screen shows, and the store's fixed
// entry CFOP goes through the check of leaving the field: one of the store's own state is kept
// with its description, one for another state is told and cleared; either way the field is locked.
TEST_F(NFeManualTeste, TheFixedEntryCFOPIsCheckedWhenTheScreenShows)
{
    md->bMultiLoja = false;
    for (int cfop : {1102, 2102})
        executar("UPDATE OR INSERT INTO CADCFOP (CFO_CODIGO, CFO_DESCRICAO) VALUES (:C, 'CFOP ' || :C) MATCHING (CFO_CODIGO)", {{"C", cfop}});
    const struct
    {
        const char *cfop;
        const char *aviso;
        const char *fica;
    } casos[] = {
        {"1102", nullptr, "1102"},
        {"2102", "CFOP inválido para operação dentro do estado.", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.cfop);
        definirConfig(QStringLiteral("CFG_NFECFOPENTRADA"), QString::fromLatin1(c.cfop));
        if (c.aviso)
            prompter->esperarMensagem(QString::fromUtf8(c.aviso));
        TfrmVdNFe tela(QStringLiteral("E"), false);
        tela.show();
        ASSERT_TRUE(esperarAte([&] { return !tela.cedCFOP->isEnabled(); }, 2000));
        prompter->verificarPendentes();
        EXPECT_EQ(tela.cedCFOP->text(), QString::fromLatin1(c.fica));
        EXPECT_EQ(tela.edtCFO_DESCRICAO->text(), c.aviso ? QString() : QStringLiteral("CFOP ") + QString::fromLatin1(c.cfop));
        EXPECT_FALSE(tela.btPesquisarCFOP->isEnabled());
        EXPECT_EQ(tela.cedCliente->text(), QString::number(md->iLojaPadrao));
        EXPECT_FALSE(tela.cedCliente->isEnabled());
        EXPECT_FALSE(tela.edtCliente->isEnabled());
        EXPECT_FALSE(tela.btPesquisarCliente->isEnabled());
        EXPECT_TRUE(tela.btPesquisarNatureza->isEnabled());
    }
}

// "Fechar" offers itself only where no invoice is in progress: not on a new one nor on one opened
// for change, but on one opened for detail and once a new one was cancelled; F7 closes in every
// mode. Enter in the complementary-information memo goes on to the lines.
TEST_F(NFeManualTeste, CloseWaitsForNoInvoiceInProgressAndTheMemosEnterOpensTheLines)
{
    NFeManual salva = notaDeVenda();
    const int v = salvar(salva);
    {
        TfrmVdNFe detalhe(QStringLiteral("V"), true);
        ASSERT_TRUE(detalhe.carregar(md->dCAI_DATA, v));
        EXPECT_TRUE(detalhe.btFechar->isEnabled()) << "opened for detail";
        // Its payments open read-only on F4: only closing is offered.
        ASSERT_TRUE(detalhe.btFinalizar->isEnabled());
        detalhe.show();
        QApplication::setActiveWindow(&detalhe);
        bool pagamentos = false;
        aoAbrirModal(QStringLiteral("frmFinalizaVdNFe"), [&](QWidget *w) {
            auto *f = static_cast<TfrmFinalizaVdNFe *>(w);
            pagamentos = true;
            EXPECT_FALSE(f->btnIncluir->isEnabled());
            EXPECT_FALSE(f->btnSalvar->isEnabled());
            EXPECT_TRUE(f->btnSair->isEnabled());
            tecla(f, Qt::Key_F7);
        });
        tecla(&detalhe, Qt::Key_F4);
        EXPECT_TRUE(pagamentos);
        detalhe.hide();
        {
            TfrmVdNFe entrada(QStringLiteral("E"), true);
            EXPECT_FALSE(entrada.btFinalizar->isEnabled()) << "an entry invoice has no payments";
        }
        TfrmVdNFe alteracao(QStringLiteral("V"), false);
        ASSERT_TRUE(alteracao.carregar(md->dCAI_DATA, v));
        ASSERT_EQ(alteracao.nf.VEN_SITUACAO, QStringLiteral("A"));
        EXPECT_FALSE(alteracao.btFechar->isEnabled()) << "opened for change";
    }
    TfrmVdNFe tela(QStringLiteral("V"), false);
    EXPECT_FALSE(tela.btFechar->isEnabled()) << "a new invoice";
    tela.show();
    QApplication::setActiveWindow(&tela);
    tela.mmVEN_INFADICIONAL->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), tela.mmVEN_INFADICIONAL);
    prompter->esperarMensagemContendo(QStringLiteral("-CÓDIGO DO CLIENTE\r"));
    tecla(&tela, Qt::Key_Return);
    prompter->verificarPendentes();

    tela.cedCliente->setText(QStringLiteral("50"));
    tela.validarCliente();
    prompter->responder(true, QStringLiteral("Deseja cancelar a inclusão?"));
    tela.btCancelarNF->click();
    EXPECT_TRUE(tela.btFechar->isEnabled()) << "cancelled: nothing in progress";

    TfrmVdNFe nova(QStringLiteral("V"), false);
    nova.show();
    QApplication::setActiveWindow(&nova);
    int fechada = 0;
    QObject::connect(&nova, &QDialog::finished, [&] { ++fechada; });
    tecla(&nova, Qt::Key_F7);
    EXPECT_EQ(fechada, 1) << "F7 closes with the button off";
}

TEST_F(NFeManualTeste, ARefusedNFeStaysPendingAndAnUntransmittedOneIsCancelledInside)
{
    NFeManual nf = notaDeVenda();
    const int v = salvar(nf);
    sim.comportamento({QStringLiteral("Autoriza=rejeitar"), QStringLiteral("xMotivoRejeicao=Rejeição: IE do destinatário inválida")});
    prompter->esperarMensagem(QStringLiteral("Erro ao transmitir a NF-e. Retorno: Rejeição: IE do destinatário inválida"));
    EXPECT_FALSE(nfe().EnviarNFe(v, md->dCAI_DATA));
    EXPECT_EQ(venda("VEN_SITUACAO", v).asString().trimmed(), QStringLiteral("A"));
    EXPECT_TRUE(nota("VNE_CHAVENFE", v).asString().trimmed().isEmpty());
    EXPECT_EQ(intencoes(), 0);

    prompter->esperarMensagem(QStringLiteral("Controle da NF-e inválido."));
    EXPECT_FALSE(nfe().EnviarNFe(0, md->dCAI_DATA));

    prompter->esperarMensagem(QStringLiteral("107 - Serviço em Operação"));
    nfe().VerificaStatusSEFAZ();

    justificativa.clear(); // the operator gives up the reason box: nothing happens
    EXPECT_FALSE(nfe().CancelarNFe(QStringLiteral("x"), QString(), v, md->dCAI_DATA, false));
    EXPECT_EQ(sim.pedidosEm(QStringLiteral("/NFe/Cancela")), 0);

    prompter->esperarMensagem(QStringLiteral("Cancelamento do lançamento realizado com sucesso!"));
    ASSERT_TRUE(nfe().CancelarNFe(QString(), QString(), v, md->dCAI_DATA, true));
    EXPECT_EQ(venda("VEN_SITUACAO", v).asString().trimmed(), QStringLiteral("C"));
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM WHERE VEN_CONTROLE = :V AND VIT_CANCELADO = 'S'", {{"V", v}}).asInteger(), 2);
}

// The codes of a line: registered and active when a field is left, and all three at the save.
TEST_F(NFeManualTeste, TheLineCodesMustBeRegisteredAndActive)
{
    executar("UPDATE OR INSERT INTO CADCSTPIS (PIS_CST, PIS_CSTDESCRICAO, PIS_ATIVO) VALUES ('07', 'Isenta', 'N') MATCHING (PIS_CST)");
    QString aviso;
    EXPECT_TRUE(CSTCadastrado(*md, QStringLiteral("ICMS"), QStringLiteral("00"), aviso));
    EXPECT_FALSE(CSTCadastrado(*md, QStringLiteral("ICMS"), QString(), aviso)) << "an empty code";
    EXPECT_EQ(aviso, QStringLiteral("CST de ICMS não cadastrado."));
    EXPECT_FALSE(CSTCadastrado(*md, QStringLiteral("PIS"), QStringLiteral("07"), aviso)) << "registered, not active";
    EXPECT_EQ(aviso, QStringLiteral("CST de PIS não cadastrado."));
    ItemNFeManual it = item(1, "1", "10", "00");
    it.imposto.ICM_CST = QStringLiteral("80");
    it.imposto.PIS_CST = QStringLiteral("07");
    EXPECT_FALSE(ValidarCST(*md, it.imposto, aviso));
    EXPECT_EQ(aviso, QStringLiteral("Favor corrigir o(s) campo(s)\r-CST para ICMS inválido.\r-CST para PIS não está ativo.\r"));
    it.imposto.ICM_CST = QStringLiteral("00");
    it.imposto.PIS_CST = QStringLiteral("01");
    EXPECT_TRUE(ValidarCST(*md, it.imposto, aviso));
}

// The NFC-e of a sale refused by the authority: its CFOP and nature corrected on the NFC-e screen's
// rules, then sent again as the console does, and authorised with the corrected CFOP on its lines.
TEST_F(NFeManualTeste, ARejectedNFCeIsCorrectedAndSentAgain)
{
    md->gb_NFCSAT = true;
    md->gb_PDVTrabNotaFiscCons = true;
    for (int n = 1; n <= 5; ++n)
        prompter->permitirMensagem(QStringLiteral("Aguarde a transmissão da NFC-e (%1)...").arg(n));
    sim.comportamento({QStringLiteral("Autoriza=rejeitar"), QStringLiteral("cStatRejeicao=728"),
                       QStringLiteral("xMotivoRejeicao=Rejeição: CFOP incompatível")});
    const int v = vender({{1, "2"}});
    prompter->esperarMensagem(QStringLiteral("Erro: 728 >> Rejeição: CFOP incompatível"));
    md->AbrirVenda(md->dCAI_DATA, v);
    (void)TTransmitirNotaNFCE::TransmitirNota(*md, {}, v, md->dCAI_DATA, true, true); // the row tells
    md->FecharVenda();
    ASSERT_EQ(nota("VNE_STATUS", v).asString().trimmed(), QStringLiteral("R"));

    NFeManual nf;
    ASSERT_TRUE(CarregarNFeManual(*md, md->dCAI_DATA, v, nf));
    EXPECT_EQ(nf.itens.size(), 1);
    QString aviso;
    nf.CFO_CODIGO = 1102;
    EXPECT_FALSE(GravarCorrecaoNFCe(*md, nf, aviso)) << "an entry CFOP";
    EXPECT_EQ(aviso, QStringLiteral("CFOP inválido para operação de saída."));
    nf.CFO_CODIGO = 5405;
    nf.NOP_CODIGO = 9999;
    EXPECT_FALSE(GravarCorrecaoNFCe(*md, nf, aviso));
    EXPECT_EQ(aviso, QStringLiteral("Código da Natureza da Operação não cadastrado."));
    nf.NOP_CODIGO = 5405;
    ASSERT_TRUE(GravarCorrecaoNFCe(*md, nf, aviso)) << aviso.toStdString();
    EXPECT_EQ(nota("NOP_CODIGO", v).asInteger(), 5405);
    EXPECT_EQ(itemNota("CFO_CODIGO", v, 1).asInteger(), 5405);

    sim.comportamento({});
    md->AbrirVenda(md->dCAI_DATA, v);
    (void)TTransmitirNotaNFCE::TransmitirNota(*md, {}, v, md->dCAI_DATA, true, true);
    md->FecharVenda();
    EXPECT_EQ(nota("VNE_STATUS", v).asString().trimmed(), QStringLiteral("T"));
    const QJsonObject pedido = ultimoPedido(QStringLiteral("/NFCe/Autoriza"));
    EXPECT_EQ(pedido.value(QStringLiteral("ItemNFCeList")).toArray().at(0).toObject().value(QStringLiteral("CFOP")).toInt(), 5405);
    EXPECT_EQ(pedido.value(QStringLiteral("natOp")).toString(), QStringLiteral("VENDA COM ST"));
}

// The NFC-e item screen's save: the access level, the line's CFOP (registered and of an exit), its
// required fields named as the screen names them, and its CSTs.
TEST_F(NFeManualTeste, TheNFCeItemScreenRefusesWhatTheLineCannotCarry)
{
    executar("UPDATE OR INSERT INTO CADCFOP (CFO_CODIGO, CFO_DESCRICAO) VALUES (1102, 'Compra') MATCHING (CFO_CODIGO)");
    struct Caso
    {
        const char *nome;
        int permissao;
        int cfop;
        void (*mudar)(ItemNFeManual &);
        QString aviso; // empty: accepted
    };
    const Caso casos[] = {
        {"accepted", 2, 5102, [](ItemNFeManual &) {}, {}},
        {"a user who may only look", 1, 5102, [](ItemNFeManual &) {}, Untfuncoes::TextoPermissaoNaoConcedida()},
        {"an entry CFOP", 2, 1102, [](ItemNFeManual &) {}, QStringLiteral("CFOP inválido para operação de saída.")},
        {"a CFOP not registered", 2, 5999, [](ItemNFeManual &) {}, QStringLiteral("CFOP não cadastrado.")},
        {"no CFOP", 2, 0, [](ItemNFeManual &) {}, QStringLiteral("Preencha o(s) campo(s)\r-CFOP\r")},
        {"no unit, no quantity", 2, 5102,
         [](ItemNFeManual &i) {
             i.PRO_UNIDADE.clear();
             i.VIT_QTDE = Currency();
         },
         QStringLiteral("Preencha o(s) campo(s)\r-UN (NF)\r-QTDE ()\r")},
        {"no CSTs", 2, 5102,
         [](ItemNFeManual &i) {
             i.imposto.ICM_CST.clear();
             i.imposto.PIS_CST.clear();
             i.imposto.COF_CST.clear();
         },
         QStringLiteral("Preencha o(s) campo(s)\r-ICMS CST\r-PIS CST\r-COFINS CST\r")},
        {"an ICMS CST outside the table", 2, 5102, [](ItemNFeManual &i) { i.imposto.ICM_CST = QStringLiteral("80"); },
         QStringLiteral("Favor corrigir o(s) campo(s)\r-CST para ICMS inválido.\r")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        ItemNFeManual linha = item(1, "2", "4.5", "00");
        linha.CFO_CODIGO = c.cfop;
        c.mudar(linha);
        QString aviso;
        EXPECT_EQ(ValidarItemNFCe(*md, linha, c.permissao, aviso), c.aviso.isEmpty());
        EXPECT_EQ(aviso, c.aviso);
    }
}

// The line number typed on the item screen: a whole number from 1 to the number of lines.
TEST(NFCeManual, TheLineNumberMustNameALineOfTheDocument)
{
    NFeManual nf;
    nf.itens << item(1, "1", "2", "00") << item(2, "1", "3", "00");
    for (const char *bom : {"1", "2", " 2 "})
        EXPECT_TRUE(LancamentoNFCeValido(nf, QString::fromLatin1(bom))) << bom;
    for (const char *ruim : {"0", "3", "-1", "", "a", "1.5"})
        EXPECT_FALSE(LancamentoNFCeValido(nf, QString::fromLatin1(ruim))) << ruim;
    ASSERT_NE(LinhaNFCe(nf, 2), nullptr);
    EXPECT_EQ(LinhaNFCe(nf, 2)->VIT_VLRUNIT, C("3"));
    EXPECT_EQ(LinhaNFCe(nf, 7), nullptr);
}

// The header's save and its "Itens [F3]": a delivery or tab-card sale must carry its customer's
// document; the series must be a number, the nature and the CFOP given; a document with lines
// never totals zero.
TEST_F(NFeManualTeste, TheNFCeHeaderChecksFollowTheSaleType)
{
    executar("UPDATE OR INSERT INTO CADCFOP (CFO_CODIGO, CFO_DESCRICAO) VALUES (1102, 'Compra') MATCHING (CFO_CODIGO)");
    struct Caso
    {
        const char *nome;
        int tipoVenda;
        const char *documento;
        void (*mudar)(NFeManual &);
        QString avisoGravar, campoGravar, avisoItens;
    };
    const QString cpf = QStringLiteral("Favor preencher o(s) campo(s)\r-CPF OU CNPJ DO CLIENTE\r");
    const Caso casos[] = {
        {"a counter sale", 1, "", [](NFeManual &) {}, {}, {}, {}},
        {"a delivery with the document", 2, "123.456.789-09", [](NFeManual &) {}, {}, {}, {}},
        {"a delivery without it", 2, "", [](NFeManual &) {}, cpf, {}, cpf},
        {"a tab card without it", 4, "", [](NFeManual &) {}, cpf, {}, cpf},
        {"a series that is not a number", 1, "", [](NFeManual &n) { n.VNE_SERIE = QStringLiteral("A1"); },
         QStringLiteral("Série da nota fiscal inválida. "), QStringLiteral("edtSerie"), {}},
        {"no series", 1, "", [](NFeManual &n) { n.VNE_SERIE.clear(); }, QStringLiteral("Série da nota fiscal inválida. "),
         QStringLiteral("edtSerie"), QStringLiteral("Favor preencher o(s) campo(s)\r-SÉRIE\r")},
        {"an entry CFOP", 1, "", [](NFeManual &n) { n.CFO_CODIGO = 1102; }, QStringLiteral("CFOP inválido para operação de saída."),
         QStringLiteral("cedCFOP"), {}},
        {"no CFOP nor nature", 2, "", [](NFeManual &n) {
             n.CFO_CODIGO = 0;
             n.NOP_CODIGO = 0;
         },
         QStringLiteral("Favor preencher o(s) campo(s)\r-CPF OU CNPJ DO CLIENTE\r-CFOP\r-NATUREZA DE OPERAÇÃO\r"), {},
         QStringLiteral("Favor preencher o(s) campo(s)\r-CPF OU CNPJ DO CLIENTE\r-CFOP\r")},
        // The header checks pass a zero total: it is told only after the control number's question.
        {"lines totalling zero", 1, "", [](NFeManual &n) { n.totais.VEN_VLRTOTAL = Currency(); }, {}, {}, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        NFeManual nf;
        nf.LOJ_CODIGO = 1;
        nf.CAI_DATA = md->dCAI_DATA;
        nf.VEN_CONTROLE = 1;
        nf.VNE_CONTROLE = 1;
        nf.VNE_SERIE = QStringLiteral("1");
        nf.CFO_CODIGO = 5102;
        nf.NOP_CODIGO = 5102;
        nf.AdicionarItem(item(1, "2", "4.5", "00"));
        c.mudar(nf);
        DadosNFCe d;
        d.VEN_TIPOVENDA = c.tipoVenda;
        d.DOC_DOCUMENTO = QString::fromLatin1(c.documento);
        RecusaNFCe r;
        EXPECT_EQ(ValidarGravacaoNFCe(*md, nf, d, r), c.avisoGravar.isEmpty());
        EXPECT_EQ(r.aviso, c.avisoGravar);
        EXPECT_EQ(r.campo, c.campoGravar);
        RecusaNFCe ri;
        EXPECT_EQ(ValidarItensNFCe(*md, nf, d, ri), c.avisoItens.isEmpty());
        EXPECT_EQ(ri.aviso, c.avisoItens);
        RecusaNFCe rt;
        const bool zero = nf.totais.VEN_VLRTOTAL.isZero();
        EXPECT_EQ(ValidarTotalNFCe(nf, rt), !zero);
        EXPECT_EQ(rt.aviso, zero ? QStringLiteral("O valor total do documento fiscal não pode ser zero.") : QString());
        EXPECT_EQ(rt.campo, zero ? QStringLiteral("cedCFOP") : QString());
    }
}

// A line whose CFOP was corrected on the item screen keeps it; the other lines follow the header.
// The document as the NFC-e screen loads it tells whether it may still be corrected.
TEST_F(NFeManualTeste, ACorrectedLineKeepsItsOwnCFOP)
{
    md->gb_NFCSAT = true;
    md->gb_PDVTrabNotaFiscCons = true;
    for (int n = 1; n <= 5; ++n)
        prompter->permitirMensagem(QStringLiteral("Aguarde a transmissão da NFC-e (%1)...").arg(n));
    sim.comportamento({QStringLiteral("Autoriza=rejeitar"), QStringLiteral("cStatRejeicao=728"),
                       QStringLiteral("xMotivoRejeicao=Rejeição: CFOP incompatível")});
    const int v = vender({{1, "1"}, {2, "1"}});
    prompter->esperarMensagem(QStringLiteral("Erro: 728 >> Rejeição: CFOP incompatível"));
    md->AbrirVenda(md->dCAI_DATA, v);
    (void)TTransmitirNotaNFCE::TransmitirNota(*md, {}, v, md->dCAI_DATA, true, true); // the row tells
    md->FecharVenda();
    NFeManual nf;
    ASSERT_TRUE(CarregarNFeManual(*md, md->dCAI_DATA, v, nf));
    ASSERT_EQ(nf.itens.size(), 2);
    DadosNFCe d;
    ASSERT_TRUE(CarregarDadosNFCe(*md, nf, d));
    EXPECT_EQ(d.VNE_STATUS, QStringLiteral("R"));

    const auto nopAntes = nota("NOP_CODIGO", v).asInteger();
    ASSERT_NE(nopAntes, 5405);
    nf.CFO_CODIGO = 5102;
    nf.NOP_CODIGO = 5405;
    nf.itens[1].CFO_CODIGO = 1102;
    QString aviso;
    executar("UPDATE OR INSERT INTO CADCFOP (CFO_CODIGO, CFO_DESCRICAO) VALUES (1102, 'Compra') MATCHING (CFO_CODIGO)");
    EXPECT_FALSE(GravarCorrecaoNFCe(*md, nf, aviso, {nf.itens[1].VIT_NUMLANCTO})) << "a corrected line goes out too";
    EXPECT_EQ(aviso, QStringLiteral("CFOP inválido para operação de saída."));
    EXPECT_EQ(nota("NOP_CODIGO", v).asInteger(), nopAntes) << "nothing written";
    nf.itens[1].CFO_CODIGO = 5405;
    ASSERT_TRUE(GravarCorrecaoNFCe(*md, nf, aviso, {nf.itens[1].VIT_NUMLANCTO})) << aviso.toStdString();
    EXPECT_EQ(nota("CFO_CODIGO", v).asInteger(), 5102);
    EXPECT_EQ(itemNota("CFO_CODIGO", v, nf.itens[0].VIT_NUMLANCTO).asInteger(), 5102);
    EXPECT_EQ(itemNota("CFO_CODIGO", v, nf.itens[1].VIT_NUMLANCTO).asInteger(), 5405);
}

// ---- the screens ----

// An NFC-e of a counter sale, rejected by the authority, as the NFC-e/SAT console offers it.
class TelasNFCeTeste : public NFeManualTeste
{
protected:
    void SetUp() override
    {
        NFeManualTeste::SetUp();
        // The terminal's user may correct NFC-e on the store.
        executar(QStringLiteral("UPDATE OR INSERT INTO CADUSUARIO (USU_NOME, PER_CODIGO) VALUES ('%1', 0) MATCHING (USU_NOME)").arg(md->sUSU_NOME));
        executar(QStringLiteral("UPDATE OR INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) VALUES (1, '%1', "
                                "'frmVdNFCe', '2') MATCHING (LOJ_CODIGO, USU_NOME, PRG_FORM)")
                     .arg(md->sUSU_NOME));
        md->gb_NFCSAT = true;
        md->gb_PDVTrabNotaFiscCons = true;
        for (int n = 1; n <= 5; ++n)
            prompter->permitirMensagem(QStringLiteral("Aguarde a transmissão da NFC-e (%1)...").arg(n));
        sim.comportamento({QStringLiteral("Autoriza=rejeitar"), QStringLiteral("cStatRejeicao=728"),
                           QStringLiteral("xMotivoRejeicao=Rejeição: CFOP incompatível")});
        venda = vender({{1, "1"}});
        prompter->esperarMensagem(QStringLiteral("Erro: 728 >> Rejeição: CFOP incompatível"));
        md->AbrirVenda(md->dCAI_DATA, venda);
        (void)TTransmitirNotaNFCE::TransmitirNota(*md, {}, venda, md->dCAI_DATA, true, true); // the row tells
        md->FecharVenda();
        GanchosTelasNFe &g = GanchosTelasNFe::instancia();
        g.cadastroLoja = [this](int loja) { lojasAbertas << loja; };
        g.cadastroProduto = [this](int produto) { produtosAbertos << produto; };
        Untfuncoes::RegistrarMenuFiscal([this] { ++menusFiscais; }, [] { return true; });
    }
    void TearDown() override
    {
        GanchosTelasNFe &g = GanchosTelasNFe::instancia();
        g.cadastroLoja = nullptr;
        g.cadastroProduto = nullptr;
        Untfuncoes::RegistrarMenuFiscal({});
        NFeManualTeste::TearDown();
    }
    int venda = 0;
    QList<int> lojasAbertas, produtosAbertos;
    int menusFiscais = 0;
};

// Opening the NFC-e screen: the stores of the user's key "frmVdNFCe" in its list, her access level
// on the store, the store's registration checked once the screen is up (its missing fields told
// and its registration opened), the screen over a dimmed backdrop, F12 for the fiscal menu.
TEST_F(TelasNFCeTeste, TheNFCeScreenChecksTheStoreAndTheUsersRightsOnIt)
{
    struct Caso
    {
        const char *nome;
        const char *sql;     // what the store or the user's rights are made
        QString aviso;       // the store check's notice; empty: none
        bool aberta;         // the screen was shown
    };
    const Caso casos[] = {
        {"a complete store", "UPDATE CADLOJA SET LOJ_IM = '' WHERE LOJ_CODIGO = 1", {}, true},
        {"no postcode", "UPDATE CADLOJA SET LOJ_CEP = NULL WHERE LOJ_CODIGO = 1",
         QStringLiteral("Favor preencher no cadastro da loja o(s) campo(s)\r-CEP\r"), true},
        {"a municipal registration without CNAE", "UPDATE CADLOJA SET LOJ_CEP = '01001-000', LOJ_IM = '12345', LOJ_CNAE = NULL WHERE LOJ_CODIGO = 1",
         QStringLiteral("Favor preencher no cadastro da loja o(s) campo(s)\r-CNAE (Obrigatório quando informado I.M)\r"), true},
        {"a user without the key", "DELETE FROM CADPERMISSAO WHERE UPPER(PRG_FORM) = 'FRMVDNFCE'", Untfuncoes::TextoPermissaoNaoConcedida(),
         false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        executar(c.sql);
        lojasAbertas.clear();
        menusFiscais = 0;
        if (!c.aviso.isEmpty())
            prompter->esperarMensagem(c.aviso);
        QStringList lojas;
        int nivel = -1, fundos = -1;
        if (c.aberta)
            aoAbrirModal(QStringLiteral("frmVdNFCe"), [&](QWidget *w) {
                auto *tela = static_cast<TfrmVdNFCe *>(w);
                // The check runs once the screen is up.
                esperarAte([&] { return !lojasAbertas.isEmpty() || prompter->semRespostasPendentes(); }, 2000);
                for (int i = 0; i < tela->cbxLoja->count(); ++i)
                    lojas << tela->cbxLoja->itemText(i);
                nivel = tela->permissao();
                fundos = Untfuncoes::ProfundidadeAlphaBlend();
                tecla(tela, Qt::Key_F12);
                // Esc away from the store list moves the focus back and leaves the screen open.
                tela->activateWindow();
                QWidget *ultimo = tela->btnSalvar->isEnabled() ? static_cast<QWidget *>(tela->btnSalvar) : tela->btFinalizar;
                ultimo->setFocus();
                EXPECT_EQ(tela->focusWidget(), ultimo);
                if (tela->focusWidget() == ultimo) {
                    tecla(tela, Qt::Key_Escape);
                    EXPECT_TRUE(tela->isVisible());
                    EXPECT_NE(tela->focusWidget(), ultimo);
                }
                tecla(tela, Qt::Key_F7);
            });
        EXPECT_EQ(TfrmVdNFCe::ExibirForm(venda, md->dCAI_DATA, false, true), c.aberta);
        prompter->verificarPendentes();
        if (!c.aberta)
            continue;
        EXPECT_EQ(lojas, QStringList{QStringLiteral("001 - %1").arg(ler("SELECT LOJ_FANTASIA FROM CADLOJA WHERE LOJ_CODIGO = 1").asString().trimmed())});
        EXPECT_EQ(nivel, 2);
        EXPECT_EQ(fundos, 1) << "shown over the dimmed backdrop";
        EXPECT_EQ(menusFiscais, 1);
        EXPECT_EQ(lojasAbertas, c.aviso.isEmpty() ? QList<int>{} : QList<int>{md->iLojaPadrao});
    }
}

// Saving a document whose lines total zero: the control number's question comes first ("Não" ends
// without a word), the zero total is told after it and the cursor goes to the CFOP.
TEST_F(TelasNFCeTeste, TheNFCeSaveTellsAZeroTotalOnlyAfterTheControlNumbersQuestion)
{
    bool visto = false;
    aoAbrirModal(QStringLiteral("frmVdNFCe"), [&](QWidget *w) {
        auto *tela = static_cast<TfrmVdNFCe *>(w);
        esperarAte([&] { return tela->btnSalvar->isEnabled(); }, 2000);
        ASSERT_TRUE(tela->btnSalvar->isEnabled());
        tela->nf.totais.VEN_VLRTOTAL = Currency();
        tela->cedNOP_CODIGO->setText(QStringLiteral("5102"));
        const QString pergunta = QStringLiteral("Confirma Controle de N.º %1 ?").arg(tela->edtControle->text());
        tela->edtSerie->setFocus();
        prompter->responder(false, pergunta);
        tecla(tela, Qt::Key_F5); // the prompter fails on any message
        prompter->verificarPendentes();
        EXPECT_TRUE(tela->isVisible());
        prompter->responder(true, pergunta);
        prompter->esperarMensagem(QStringLiteral("O valor total do documento fiscal não pode ser zero."));
        tecla(tela, Qt::Key_F5);
        prompter->verificarPendentes();
        EXPECT_TRUE(tela->isVisible()) << "nothing written, the screen stays";
        EXPECT_EQ(tela->focusWidget(), tela->cedCFOP);
        visto = true;
        tecla(tela, Qt::Key_F7);
    });
    EXPECT_TRUE(TfrmVdNFCe::ExibirForm(venda, md->dCAI_DATA, false, true));
    EXPECT_TRUE(visto);
}

// A line whose product has no NCM: the NFC-e item screen tells it and opens the product
// registration on the line's product; the NF-e item screen on no product; the line stays filled.
TEST_F(TelasNFCeTeste, ALineWithoutNCMOpensTheProductRegistration)
{
    executar("UPDATE RCADPRODUTO SET PRO_NCM = NULL WHERE PRO_CODIGO = 1");
    prompter->esperarMensagem(QStringLiteral("Favor preencher no cadastro de produto o campo NCM"));
    int fundos = -1;
    aoAbrirModal(QStringLiteral("frmVdNFCe"), [&](QWidget *tela) {
        aoAbrirModalQuando(QStringLiteral("frmVdItemNFCe"), [&] { return !produtosAbertos.isEmpty(); }, [&](QWidget *item) {
            fundos = Untfuncoes::ProfundidadeAlphaBlend();
            tecla(item, Qt::Key_F7);
        });
        tecla(tela, Qt::Key_F3);
        tecla(tela, Qt::Key_F7);
    });
    EXPECT_TRUE(TfrmVdNFCe::ExibirForm(venda, md->dCAI_DATA, true, false));
    EXPECT_EQ(produtosAbertos, QList<int>{1});
    EXPECT_EQ(fundos, 2) << "the item screen over a backdrop of its own";

    produtosAbertos.clear();
    prompter->esperarMensagem(QStringLiteral("Favor preencher no cadastro de produto o campo NCM"));
    NFeManual nf;
    TfrmVdItemNFe item(nf, QStringLiteral("V"), 2, {}, 5102, false, nullptr);
    item.cedItem->setText(QStringLiteral("1"));
    ASSERT_TRUE(item.carregarProduto());
    EXPECT_EQ(produtosAbertos, QList<int>{0});
    EXPECT_EQ(item.item.PRO_CODIGO, 1);
    EXPECT_FALSE(item.item.PRO_DESCRICAO.isEmpty()) << "the line stays filled";

    // With the NCM back the product fills without a word.
    executar("UPDATE RCADPRODUTO SET PRO_NCM = '19059090' WHERE PRO_CODIGO = 1");
    produtosAbertos.clear();
    ASSERT_TRUE(item.carregarProduto());
    EXPECT_TRUE(produtosAbertos.isEmpty());
}

// The NFC-e item screen on the last line of the document: only a finished sale whose document was
// rejected, opened for change, lets a user who may write correct the line's CFOP, which the product's
// registry proposes (the header's when the product has none). The save puts the CFOP typed on that
// line alone and closes; no line is added or removed and the totals stay. Any other document opens
// locked and Cancelar (F6) closes it; opened for detail, only closing is offered.
TEST_F(TelasNFCeTeste, TheItemScreenCorrectsTheLinesCFOPOnlyOnARejectedDocument)
{
    executar("UPDATE OR INSERT INTO CADCFOP (CFO_CODIGO, CFO_DESCRICAO) VALUES (5405, 'Venda com ST') MATCHING (CFO_CODIGO)");
    executar("UPDATE OR INSERT INTO CADCFOP (CFO_CODIGO, CFO_DESCRICAO) VALUES (1102, 'Compra') MATCHING (CFO_CODIGO)");
    NFeManual base;
    ASSERT_TRUE(CarregarNFeManual(*md, md->dCAI_DATA, venda, base));
    DadosNFCe rejeitada;
    ASSERT_TRUE(CarregarDadosNFCe(*md, base, rejeitada));
    ASSERT_EQ(rejeitada.VNE_STATUS, QStringLiteral("R"));
    ASSERT_EQ(base.itens.size(), 1);
    base.CFO_CODIGO = 5102; // the header's CFOP
    const int lancto = base.itens.last().VIT_NUMLANCTO;
    const int cfopGuardado = base.itens.last().CFO_CODIGO;
    const QString negado = Untfuncoes::TextoPermissaoNaoConcedida();
    struct Caso
    {
        const char *nome;
        const char *status, *situacao;
        bool detalhe;
        int nivel;
        const char *cfopProduto; // the registry's CFOP of the line's product ("NULL": none)
        int cfopMostrado;        // what the screen proposes
        int cfopDigitado;        // 0: the one proposed kept
        QString avisoAbrir, avisoSalvar;
        bool corrigivel, salvou;
        char modo;
    };
    const Caso casos[] = {
        {"rejected: the product's CFOP proposed, another typed", "R", "F", false, 2, "'5405'", 5405, 5102, {}, {}, true, true, 'E'},
        {"rejected: the product's CFOP kept", "R", "F", false, 2, "'5405'", 5405, 0, {}, {}, true, true, 'E'},
        {"rejected: a product without CFOP takes the header's", "R", "F", false, 2, "NULL", 5102, 0, {}, {}, true, true, 'E'},
        {"rejected: an entry CFOP refused", "R", "F", false, 2, "NULL", 5102, 1102, {},
         QStringLiteral("CFOP inválido para operação de saída."), true, false, 'E'},
        {"rejected, for a user who may only look", "R", "F", false, 1, "NULL", 5102, 0, negado, negado, true, false, 'E'},
        {"authorised: locked", "T", "F", false, 2, "NULL", 5102, 0, {}, {}, false, false, 'E'},
        {"a sale not finished: locked", "R", "A", false, 2, "NULL", 5102, 0, {}, {}, false, false, 'E'},
        {"rejected, opened for detail", "R", "F", true, 2, "NULL", 5102, 0, {}, {}, false, false, 'B'},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        executar(QStringLiteral("UPDATE RCADPRODUTO SET PRO_CFOP = %1 WHERE PRO_CODIGO = 1").arg(QLatin1String(c.cfopProduto)));
        NFeManual nf = base;
        nf.VEN_SITUACAO = QString::fromLatin1(c.situacao);
        DadosNFCe d = rejeitada;
        d.VNE_STATUS = QString::fromLatin1(c.status);
        DadosNota painel;
        painel.cpfCnpj = QStringLiteral("123.456.789-09");
        TfrmVdItemNFCe tela(nf, d, lancto, c.nivel, painel, c.detalhe, nullptr);
        if (!c.avisoAbrir.isEmpty())
            prompter->esperarMensagem(c.avisoAbrir);
        tela.abrir();
        prompter->verificarPendentes();
        EXPECT_EQ(tela.modo(), QLatin1Char(c.modo));
        EXPECT_EQ(tela.corrigivel(), c.corrigivel);
        EXPECT_EQ(tela.cedItem->text(), QStringLiteral("1"));
        EXPECT_EQ(tela.cedCFOP->text(), QString::number(c.cfopMostrado));
        EXPECT_EQ(tela.findChild<QLineEdit *>(QStringLiteral("edtCPFCNPJ"))->text(), painel.cpfCnpj);
        EXPECT_EQ(tela.dbgItensNota->rowCount(), 1);
        EXPECT_EQ(tela.dbgItensNota->horizontalHeaderItem(tela.dbgItensNota->columnCount() - 1)->text(), QStringLiteral("NCM"));
        // The CFOP is the one field that can change, and only on a document that can be corrected.
        EXPECT_EQ(tela.cedCFOP->isEnabled(), c.corrigivel);
        EXPECT_EQ(tela.edtNumLancto->isEnabled(), c.corrigivel);
        for (QWidget *w : std::initializer_list<QWidget *>{tela.cedItem, tela.ccyQtdeNF, tela.ccyVlrTotal, tela.edtICM_CST, tela.edtPIS_CST,
                                                           tela.edtCOF_CST, tela.campos.value(Campo::BCICMS), tela.cbxCSO_CODIGO})
            EXPECT_FALSE(w->isEnabled()) << qPrintable(w->objectName());
        EXPECT_FALSE(tela.btIncluir->isEnabled());
        EXPECT_FALSE(tela.btExcluir->isEnabled());
        EXPECT_EQ(tela.btSalvar->isEnabled(), c.corrigivel);
        EXPECT_EQ(tela.btCancelar->isEnabled(), c.modo == 'E');
        EXPECT_EQ(tela.btFechar->isEnabled(), c.modo == 'B');
        EXPECT_EQ(tela.objectName(), QStringLiteral("frmVdItemNFCe"));
        EXPECT_EQ(tela.btSalvar->objectName(), QStringLiteral("btnSalvar"));

        if (c.cfopDigitado > 0) {
            tela.cedCFOP->setText(QString::number(c.cfopDigitado));
            if (!c.avisoSalvar.isEmpty())
                prompter->esperarMensagem(c.avisoSalvar);
            Q_EMIT tela.cedCFOP->editingFinished(); // a CFOP refused is told as it is left
            prompter->verificarPendentes();
        }
        tela.setResult(-1);
        if (!c.avisoSalvar.isEmpty())
            prompter->esperarMensagem(c.avisoSalvar);
        tecla(&tela, Qt::Key_F5);
        prompter->verificarPendentes();
        const int esperado = c.salvou ? (c.cfopDigitado > 0 ? c.cfopDigitado : c.cfopMostrado) : cfopGuardado;
        ASSERT_EQ(nf.itens.size(), 1) << "nothing added or removed";
        EXPECT_EQ(nf.itens.last().CFO_CODIGO, esperado);
        EXPECT_EQ(tela.linhaCorrigida, c.salvou ? lancto : 0);
        EXPECT_EQ(nf.totais.VEN_VLRTOTAL, base.totais.VEN_VLRTOTAL);
        EXPECT_EQ(nf.itens.last().VIT_SUBTOTAL, base.itens.last().VIT_SUBTOTAL);
        EXPECT_EQ(tela.result(), c.salvou ? int(QDialog::Accepted) : -1) << "the save closes the screen";
        if (c.salvou)
            continue;
        // Not saved: F6 closes while the line is in work, F7 in detail.
        tecla(&tela, c.modo == 'E' ? Qt::Key_F6 : Qt::Key_F7);
        EXPECT_NE(tela.result(), -1);
        EXPECT_EQ(nf.itens.last().CFO_CODIGO, cfopGuardado);
    }

    // The line number names a line of the document: another is refused as it is left; Enter on a
    // number that names none shows nothing, and tells a user who may only look she may not add it.
    for (const int nivel : {2, 1}) {
        SCOPED_TRACE(nivel);
        NFeManual nf = base;
        nf.VEN_SITUACAO = QStringLiteral("F");
        TfrmVdItemNFCe tela(nf, rejeitada, lancto, nivel, {}, false, nullptr);
        tela.edtNumLancto->setText(QString::number(lancto + 1));
        if (nivel < 2)
            prompter->esperarMensagem(negado);
        tela.confirmarLancto();
        prompter->verificarPendentes();
        EXPECT_TRUE(tela.cedItem->text().isEmpty());
        prompter->esperarMensagem(QStringLiteral("Número de lançamento inválido."));
        EXPECT_FALSE(tela.sairLancto());
        prompter->verificarPendentes();
        tela.edtNumLancto->setText(QString::number(lancto));
        EXPECT_TRUE(tela.sairLancto());
        tela.confirmarLancto();
        EXPECT_EQ(tela.cedItem->text(), QStringLiteral("1"));
    }
}

// ---- across processes ----

class FilhoTransmissao : public NFeManualTeste
{
public:
    void TestBody() override
    {
        NFeManual nf = notaDeVenda();
        const int v = salvar(nf);
        std::printf("BANCO=%s\nPASTA=%s\nVENDA=%d\n", qPrintable(db.lojaPath()), qPrintable(pasta.path()), v);
        std::fflush(stdout);
        const QString ponto = qEnvironmentVariable(kPonto);
        if (ponto.startsWith(QLatin1String("nfe.cancelamento"))) {
            // Authorised first; the fall comes in its cancellation.
            prompter->permitirMensagem(QStringLiteral("Transmissão realizada com sucesso.\rAutorizado o uso da NF-e pelo SEFAZ!"));
            ASSERT_TRUE(nfe().EnviarNFe(v, md->dCAI_DATA));
            QuedaProcesso::morrerEm(ponto);
            (void)nfe().CancelarNFe(nota("VNE_CHAVENFE", v).asString().trimmed(), nota("VNE_PROTOCOLO", v).asString().trimmed(), v,
                                    md->dCAI_DATA, false);
        } else {
            QuedaProcesso::morrerEm(ponto);
            (void)nfe().EnviarNFe(v, md->dCAI_DATA);
        }
        ADD_FAILURE() << "not killed";
    }
};

class FilhoInicio : public ::testing::Test
{
public:
    void TestBody() override
    {
        ScriptedPrompter prompter;
        prompter.permitirMensagem(QStringLiteral("Aguarde, processando..."));
        const QString pasta = qEnvironmentVariable(kPasta);
        auto md = std::make_unique<TMD>();
        TMDCore::makeCurrent(md.get());
        FbConnectionParams p;
        p.database = qEnvironmentVariable(kBanco);
        md->abrirConexao(p);
        TerminalTeste::preparar(*md, pasta);
        terminalNFe(*md, pasta);
        Shell::registrarGanchos();
        ASSERT_TRUE(bool(TMDGanchos::instancia().tratarQuedaSistema));
        TMDGanchos::instancia().tratarQuedaSistema(*md);
        TMDNFe::Liberar();
        TerminalTeste::encerrar(md, false);
    }
};

const bool registradoFilho = [] {
    if (qEnvironmentVariable(kFase) == QLatin1String("transmitir"))
        ::testing::RegisterTest("FilhoTransmissaoNFe", "Executar", nullptr, nullptr, __FILE__, __LINE__,
                                []() -> ::testing::Test * { return new FilhoTransmissao; });
    else if (qEnvironmentVariable(kFase) == QLatin1String("iniciar"))
        ::testing::RegisterTest("FilhoTransmissaoNFe", "Executar", nullptr, nullptr, __FILE__, __LINE__,
                                []() -> ::testing::Test * { return new FilhoInicio; });
    return true;
}();

TEST(QuedaTransmissaoNFe, ATransmissionOrCancellationCutOffIsSettledAtStartWithoutASecondRequest)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    struct Caso
    {
        const char *ponto;
        int envios;        // authorisations the stand-in took
        int cancelamentos; // cancellations it took
        const char *situacao; // the sale after the start
    };
    const Caso casos[] = {
        {"nfe.transmissao.intencao", 0, 0, "A"}, // never sent: still pending
        {"nfe.transmissao.enviado", 1, 0, "F"},  // authorised there, not recorded: the query records it
        {"nfe.cancelamento.intencao", 1, 0, "F"}, // the cancellation never left: still authorised
        {"nfe.cancelamento.enviado", 1, 1, "C"},  // cancelled there, not recorded: the query records it
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.ponto);
        // A stand-in of its own: every child's store numbers its first NF-e 1.
        SimuladorQfx sim;
        ASSERT_TRUE(sim.iniciar()) << sim.erro().toStdString();
        QuedaProcesso::Resultado r = QuedaProcesso::executar(
            QStringLiteral("FilhoTransmissaoNFe.Executar"), QDir::tempPath(),
            {{QString::fromLatin1(kFase), QStringLiteral("transmitir")},
             {QString::fromLatin1(kPonto), QString::fromLatin1(c.ponto)},
             {QString::fromLatin1(kPortaQfx), sim.porta()}});
        ASSERT_TRUE(r.morreu) << r.saida.toStdString();
        const SaidaFilho filho(r.saida);
        ASSERT_FALSE(filho.banco.isEmpty()) << r.saida.toStdString();
        const int pedidos = c.envios, cancelamentos = c.cancelamentos;
        EXPECT_EQ(sim.pedidosEm(QStringLiteral("/NFe/Autoriza")), pedidos);
        EXPECT_EQ(sim.pedidosEm(QStringLiteral("/NFe/Cancela")), cancelamentos);
        EXPECT_EQ(lerBanco(filho.banco, QStringLiteral("SELECT COUNT(*) FROM NFCEOPERACAO")).asInteger(), 1);

        r = QuedaProcesso::executar(QStringLiteral("FilhoTransmissaoNFe.Executar"), filho.pasta,
                                    {{QString::fromLatin1(kFase), QStringLiteral("iniciar")},
                                     {QString::fromLatin1(kBanco), filho.banco},
                                     {QString::fromLatin1(kPasta), filho.pasta},
                                     {QString::fromLatin1(kPortaQfx), sim.porta()}});
        EXPECT_FALSE(r.morreu) << r.saida.toStdString();
        EXPECT_EQ(sim.pedidosEm(QStringLiteral("/NFe/Autoriza")), pedidos) << "never sent twice";
        EXPECT_EQ(sim.pedidosEm(QStringLiteral("/NFe/Cancela")), cancelamentos) << "never sent twice";
        EXPECT_EQ(lerBanco(filho.banco, QStringLiteral("SELECT COUNT(*) FROM NFCEOPERACAO")).asInteger(), 0);
        EXPECT_EQ(lerBanco(filho.banco, QStringLiteral("SELECT VEN_SITUACAO FROM VENDA WHERE VEN_TIPOVENDA = 6")).asString().trimmed(),
                  QString::fromLatin1(c.situacao));
    }
}


// The line's product as typed on the item screen: a bar code of seven characters or more, an entry
// taking only stock products, an inactive product or stock item refused, each with its own text.
TEST_F(NFeManualTeste, TheLinesProductIsFoundByCodeOrBarCodeAndMustBeActive)
{
    produto(701, "5.00");
    produto(702, "6.00");
    executar("UPDATE RCADPRODUTO SET PRO_CODBARRA = '7891234567895' WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 701");
    executar("UPDATE CADPRODUTO SET PRO_ESTOQUE = 'S' WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 701");
    executar("UPDATE CADPRODUTO SET PRO_ATIVO = 'N' WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 702");
    executar("UPDATE OR INSERT INTO CADITEMESTOQUE (LOJ_CODIGO, ITE_CODIGO, ITE_DESCRICAO, ITE_UNIDADE, ITE_ATIVO, ITE_CODBARRA) "
             "VALUES (1, 61, 'FARINHA', 'KG', 'S', '7896543210982') MATCHING (LOJ_CODIGO, ITE_CODIGO)");
    executar("UPDATE OR INSERT INTO RCADITEMESTOQUE (LOJ_CODIGO, ITE_CODIGO, ITE_VALOR) VALUES (1, 61, 3.5) MATCHING (LOJ_CODIGO, ITE_CODIGO)");
    executar("UPDATE OR INSERT INTO CADITEMESTOQUE (LOJ_CODIGO, ITE_CODIGO, ITE_DESCRICAO, ITE_UNIDADE, ITE_ATIVO) "
             "VALUES (1, 62, 'ACUCAR', 'KG', 'N') MATCHING (LOJ_CODIGO, ITE_CODIGO)");
    struct Caso { const char *nome; const char *codigo; const char *tipo; QString aviso; int achado; QString preco; QString codBarra = {}; };
    const Caso casos[] = {
        {"a product by its code", "701", "V", {}, 701, "5.00", "7891234567895"},
        {"a product by its bar code", "7891234567895", "V", {}, 701, "5.00", "7891234567895"},
        {"a bar code nobody has", "7890000000000", "V", "Produto não cadastrado.", 0, {}},
        {"not a number", "12A", "V", "Código inválido.", 0, {}},
        {"zero", "0", "V", "Código inválido.", 0, {}},
        {"an inactive product", "702", "V", "O Produto não está ativo.", 0, {}},
        {"an entry of a stock product", "701", "E", {}, 701, "5.00", "7891234567895"},
        {"an entry of a product not kept in stock", "1", "E", "Produto não cadastrado.", 0, {}},
        {"a stock exit shows the stock item's bar code", "61", "S", {}, 61, "3.50", "7896543210982"},
        {"an inactive stock item", "62", "S", "O Item de estoque não está ativo.", 0, {}},
        {"an unknown stock item", "63", "S", "Item de estoque não cadastrado.", 0, {}},
    };
    for (const Caso &c : casos) {
        ItemNFeManual item;
        QString aviso;
        EXPECT_EQ(CarregarProdutoNFe(*md, QString::fromLatin1(c.codigo), QString::fromLatin1(c.tipo), item, aviso), c.achado > 0) << c.nome;
        EXPECT_EQ(aviso, c.aviso) << c.nome;
        if (c.achado > 0) {
            EXPECT_EQ(item.PRO_CODIGO, c.achado) << c.nome;
            EXPECT_EQ(item.VIT_VLRUNIT, Currency::fromString(c.preco)) << c.nome;
            EXPECT_EQ(item.PRO_CODBARRA, c.codBarra) << c.nome;
        }
    }
}


// The NF-e console lists the stores of the key of its kind: without it the search stops at
// "Selecione uma Loja."; with it the store is listed and searched. A filter entered closes the list
// (the window merely getting the focus back does not).
TEST_F(NFeManualTeste, TheConsoleSearchesTheStoresOfItsKindsKeyAndAFilterEnteredClosesTheList)
{
    NFeManual nf = notaDeVenda();
    const int v = salvar(nf);
    executar(QStringLiteral("UPDATE OR INSERT INTO CADUSUARIO (USU_NOME, PER_CODIGO) VALUES ('%1', 0) MATCHING (USU_NOME)").arg(md->sUSU_NOME));
    struct Caso { const char *nome; const char *chave; bool listada; };
    const Caso casos[] = {
        {"the key of another kind", "FRMCONSNFEENTRADA", false},
        {"the sale console's key", "frmConsNFe", true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        executar("DELETE FROM CADPERMISSAO WHERE UPPER(PRG_FORM) LIKE 'FRMCONSNFE%'");
        executar(QStringLiteral("INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) VALUES (1, '%1', '%2', '2')")
                     .arg(md->sUSU_NOME, QString::fromLatin1(c.chave)));
        TfrmConsNFe frm(QStringLiteral("V"));
        ASSERT_TRUE(frm.preencherLojas());
        EXPECT_EQ(frm.cbxLoja->count(), c.listada ? 1 : 0);
        frm.edtDataInicial->setDate(md->dCAI_DATA);
        frm.edtDataFinal->setDate(md->dCAI_DATA);
        frm.show();
        if (!c.listada)
            prompter->esperarMensagem(QStringLiteral("Selecione uma Loja."));
        frm.btConsultarClick();
        ASSERT_EQ(frm.linhas().size(), c.listada ? 1 : 0);
        if (c.listada) {
            EXPECT_EQ(frm.linhas().at(0).VEN_CONTROLE, v);
            EXPECT_TRUE(frm.btTransmitir->isEnabled());
            frm.activateWindow();
            QFocusEvent volta(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
            QCoreApplication::sendEvent(frm.edtDataInicial, &volta);
            EXPECT_EQ(frm.linhas().size(), 1);
            QFocusEvent entra(QEvent::FocusIn, Qt::TabFocusReason);
            QCoreApplication::sendEvent(frm.edtDataInicial, &entra);
            EXPECT_TRUE(frm.linhas().isEmpty());
            EXPECT_FALSE(frm.btTransmitir->isEnabled());
            // Esc on the start date stays in the console (one store: the list cannot be chosen).
            frm.edtDataInicial->setFocus();
            tecla(&frm, Qt::Key_Escape);
            EXPECT_TRUE(frm.isVisible());
        }
        frm.close();
    }
}

// The NF-e console opens with blank dates and lists nothing until asked: a blank start date is
// told, a search that finds nothing goes back to the start date, one that finds puts the focus on
// the list; an unknown customer code is cleared and keeps the focus.
TEST_F(NFeManualTeste, TheConsoleStartsBlankAndItsSearchesAndCustomerCodeLeaveTheFocusWhereToGoOn)
{
    NFeManual nf = notaDeVenda();
    const int v = salvar(nf);
    executar(QStringLiteral("UPDATE OR INSERT INTO CADUSUARIO (USU_NOME, PER_CODIGO) VALUES ('%1', 0) MATCHING (USU_NOME)").arg(md->sUSU_NOME));
    executar(QStringLiteral("UPDATE OR INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) VALUES (1, '%1', 'frmConsNFe', '2') "
                            "MATCHING (LOJ_CODIGO, USU_NOME, PRG_FORM)")
                 .arg(md->sUSU_NOME));
    TfrmConsNFe frm(QStringLiteral("V"));
    ASSERT_TRUE(frm.preencherLojas());
    frm.show();
    for (QDateEdit *d : {frm.edtDataInicial, frm.edtDataFinal})
        EXPECT_TRUE(d->text().trimmed().isEmpty());
    EXPECT_TRUE(frm.linhas().isEmpty());

    struct Caso
    {
        const char *nome;
        int inicio, fim; // days from the cash date; 99: blank
        const char *aviso;
        const char *foco;
        int linhas;
    };
    const Caso casos[] = {
        {"blank start", 99, 0, "Data Inicial invalida.", "edtDataInicial", 0},
        {"blank end", 0, 99, "Data Final invalida.", "edtDataFinal", 0},
        {"end before start", 0, -1, "Data final deve ser maior ou igual a data inicial.", "edtDataFinal", 0},
        {"nothing in the period", 1, 1, "Pesquisa não encontrada.", "edtDataInicial", 0},
        {"found", 0, 0, nullptr, "grdNFe", 1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const auto data = [&](QDateEdit *e, int dias) { e->setDate(dias == 99 ? e->minimumDate() : md->dCAI_DATA.addDays(dias)); };
        data(frm.edtDataInicial, c.inicio);
        data(frm.edtDataFinal, c.fim);
        if (c.aviso)
            prompter->esperarMensagem(QString::fromUtf8(c.aviso));
        frm.btConsultarClick();
        prompter->verificarPendentes();
        ASSERT_EQ(frm.linhas().size(), c.linhas);
        ASSERT_NE(frm.focusWidget(), nullptr);
        EXPECT_EQ(frm.focusWidget()->objectName(), QString::fromLatin1(c.foco));
    }
    EXPECT_EQ(frm.linhas().at(0).VEN_CONTROLE, v);

    for (const char *codigo : {"777", "0"}) {
        SCOPED_TRACE(codigo);
        prompter->esperarMensagem(QString::fromUtf8(QByteArray(codigo) == "0" ? "Código inválido." : "Cliente não encontrado."));
        frm.edtCliente->setFocus();
        frm.edtCliente->setText(QString::fromLatin1(codigo));
        Q_EMIT frm.edtCliente->editingFinished();
        prompter->verificarPendentes();
        EXPECT_TRUE(frm.edtCliente->text().isEmpty());
        EXPECT_EQ(frm.focusWidget(), frm.edtCliente);
    }
    frm.close();
}

// The payment value is a money field of four decimals, and a chosen method proposes the remainder
// in it with four.
TEST_F(NFeManualTeste, ThePaymentValueHoldsFourDecimals)
{
    NFeManual nf = notaDeVenda();
    nf.pagamentos.clear();
    TfrmFinalizaVdNFe d(nf, Currency::fromString(QStringLiteral("80.5")), false);
    ASSERT_TRUE(d.fin.CarregarFinalizadores(*md));
    d.mostrar();
    EXPECT_EQ(Untfuncoes::CasasCampoValor(d.ccyValor), 4);
    const int metodo = int(ler("SELECT FIRST 1 FIN_CODIGO FROM CADFINALIZADOR WHERE LOJ_CODIGO = 1 AND FIN_ATIVO = 'S' "
                               "ORDER BY FIN_CODIGO")
                               .asInteger());
    ASSERT_GT(metodo, 0);
    d.btnIncluir->click();
    d.edCodigo->setText(QString::number(metodo));
    d.edCodigoEnter();
    EXPECT_EQ(d.ccyValor->text(), Untfuncoes::TextoCampoValor(Currency::fromString(QStringLiteral("80.5")), 4));
    EXPECT_TRUE(d.ccyValor->text().endsWith(QLatin1String(",5000"))) << d.ccyValor->text().toStdString();
}

// A nature of operation that is not registered, left with Tab: told, the field cleared and the
// cursor back in it.
TEST_F(NFeManualTeste, AnUnregisteredNatureIsClearedAndKeepsTheCursor)
{
    TfrmVdNFe tela(QStringLiteral("V"), false);
    tela.show();
    QApplication::setActiveWindow(&tela);
    tela.cedNOP_CODIGO->setFocus();
    ASSERT_TRUE(esperarFoco(tela.cedNOP_CODIGO));
    digitar(tela.cedNOP_CODIGO, QStringLiteral("987"));
    prompter->esperarMensagem(QStringLiteral("Código da Natureza da Operação não cadastrado."));
    tecla(&tela, Qt::Key_Tab);
    prompter->verificarPendentes();
    EXPECT_TRUE(tela.cedNOP_CODIGO->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), tela.cedNOP_CODIGO);
    tela.hide();
}

// Leaving the CFOP (Tab, after typing it) on a new invoice shows the control number as it stands:
// another terminal that saved an invoice meanwhile took the proposed one, so the next is shown. An
// invoice opened again keeps its own.
TEST_F(NFeManualTeste, LeavingTheCFOPProposesTheControlNumberAgainOnANewInvoice)
{
    NFeManual guardar = notaDeVenda();
    const int guardada = salvar(guardar);
    const int controleGuardada = int(nota("VNE_CONTROLE", guardada).asInteger());
    ASSERT_GT(controleGuardada, 0);
    for (const bool nova : {true, false}) {
        SCOPED_TRACE(nova ? "a new invoice" : "an invoice opened again");
        TfrmVdNFe tela(QStringLiteral("V"), false);
        if (!nova) {
            ASSERT_TRUE(tela.carregar(md->dCAI_DATA, guardada));
        }
        const QString antes = tela.edtControle->text();
        // Another terminal saves an invoice of this store.
        const int tomado = MDCounters(*md).GerarControle(1, QStringLiteral("NFE_CONTROLE"));
        ASSERT_GT(tomado, 0);
        if (nova) {
            ASSERT_EQ(antes, QString::number(tomado)) << "the number the other terminal took was the one proposed";
        }
        tela.show();
        QApplication::setActiveWindow(&tela);
        tela.cedCFOP->setFocus();
        ASSERT_TRUE(esperarFoco(tela.cedCFOP));
        tela.cedCFOP->clear();
        digitar(tela.cedCFOP, QStringLiteral("5102"));
        tecla(&tela, Qt::Key_Tab);
        EXPECT_TRUE(prompter->semRespostasPendentes());
        EXPECT_EQ(tela.edtCFO_DESCRICAO->text(), QStringLiteral("Venda"));
        EXPECT_EQ(tela.edtControle->text(), QString::number(nova ? tomado + 1 : controleGuardada));
        tela.hide();
    }
}

// An invoice opened again lists each of its complementary texts in the memo, in its order, read by
// its code: one no longer offered, or registered by another store, shows all the same.
TEST_F(NFeManualTeste, TheMemoListsEveryTextOfTheInvoiceByItsCode)
{
    executar("INSERT INTO CADINFCOMPLEMENTAR (LOJ_CODIGO, INF_CODIGO, INF_DESCRICAO, INF_ATIVO) VALUES (1, 21, 'Texto em uso', 'S')");
    executar("INSERT INTO CADINFCOMPLEMENTAR (LOJ_CODIGO, INF_CODIGO, INF_DESCRICAO, INF_ATIVO) VALUES (1, 22, 'Texto retirado', 'N')");
    executar("INSERT INTO CADINFCOMPLEMENTAR (LOJ_CODIGO, INF_CODIGO, INF_DESCRICAO, INF_ATIVO) VALUES (2, 23, 'Texto de outra loja', 'S')");
    NFeManual nf = notaDeVenda();
    nf.infComplementares = {21, 22, 23};
    nf.referencias.clear();
    const int v = salvar(nf);
    TfrmVdNFe tela(QStringLiteral("V"), false);
    ASSERT_TRUE(tela.carregar(md->dCAI_DATA, v));
    EXPECT_EQ(tela.mmVEN_INFADICIONAL->toPlainText(), QStringLiteral("Texto em uso\nTexto retirado\nTexto de outra loja"));
    TfrmInfComplementarNFe d(tela.nf, true, nullptr);
    ASSERT_EQ(d.dbgNFe->rowCount(), 3);
    EXPECT_EQ(d.dbgNFe->item(1, 0)->text(), QStringLiteral("Texto retirado"));
    EXPECT_EQ(d.dbgNFe->item(2, 0)->text(), QStringLiteral("Texto de outra loja"));
}

// The manual NF-e screen opens on the stores where the user has its key, at the level the key
// gives there: without the key it is not shown; a read-only level stays read-only.
TEST_F(NFeManualTeste, TheNFeScreenOpensOnlyOnTheStoresOfItsKeyAtTheLevelItGives)
{
    executar(QStringLiteral("UPDATE OR INSERT INTO CADUSUARIO (USU_NOME, PER_CODIGO) VALUES ('%1', 0) MATCHING (USU_NOME)").arg(md->sUSU_NOME));
    struct Caso
    {
        const char *nome;
        int nivel; // 0: no key
        bool aberta;
    };
    const Caso casos[] = {{"no key", 0, false}, {"read-only", 1, true}, {"writing", 2, true}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        executar("DELETE FROM CADPERMISSAO WHERE UPPER(PRG_FORM) = 'FRMVDNFE'");
        if (c.nivel > 0)
            executar(QStringLiteral("INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) VALUES (1, '%1', 'frmVdNFe', '%2')")
                         .arg(md->sUSU_NOME)
                         .arg(c.nivel));
        prompter->permitirMensagem(Untfuncoes::TextoPermissaoNaoConcedida());
        TfrmVdNFe tela(QStringLiteral("V"), false);
        EXPECT_EQ(tela.preencherLojas(), c.aberta);
        if (!c.aberta) {
            EXPECT_TRUE(prompter->contem(Untfuncoes::TextoPermissaoNaoConcedida())) << "the user is told";
            continue;
        }
        EXPECT_EQ(tela.cbxLoja->count(), 1);
        EXPECT_EQ(tela.permissao(), c.nivel) << "the level as the key gives it";
    }
}

// An invoice opened again keeps its own series (its number was drawn there), whatever the default
// is now; a customer whose registration lost a field is told and his registration opens while the
// screen opens, the code staying in its field.
TEST_F(NFeManualTeste, AnInvoiceOpenedAgainKeepsItsSeriesAndTellsWhatItsCustomerLacks)
{
    NFeManual nf = notaDeVenda(); // series "1"
    const int v = salvar(nf);
    const int numero = int(nota("VNE_NUMERO", v).asInteger());
    ASSERT_GT(numero, 0);
    definirConfig("CFG_NFETIPOEMISSAO", "1");
    definirConfig("CFG_NFESERIEPADRAO", "7");
    {
        TfrmVdNFe tela(QStringLiteral("V"), false);
        EXPECT_EQ(tela.edtSerie->text(), QStringLiteral("7")) << "a new invoice takes the default";
        ASSERT_TRUE(tela.carregar(md->dCAI_DATA, v));
        EXPECT_EQ(tela.edtSerie->text(), QStringLiteral("1"));
        EXPECT_EQ(tela.nf.VNE_NUMERO, numero);
    }
    executar("UPDATE CADCLIENTE SET CLI_BAIRRO = NULL WHERE LOJ_CODIGO = 1 AND CLI_CODIGO = 50");
    QList<int> abertos;
    GanchosTelasNFe::instancia().cadastroCliente = [&abertos](int c) { abertos << c; };
    prompter->esperarMensagem(QStringLiteral("Favor preencher no cadastro de clientes o(s) campo(s)\r-BAIRRO\r"));
    TfrmVdNFe tela(QStringLiteral("V"), false);
    const bool carregou = tela.carregar(md->dCAI_DATA, v);
    GanchosTelasNFe::instancia().cadastroCliente = nullptr;
    ASSERT_TRUE(carregou);
    prompter->verificarPendentes();
    EXPECT_EQ(abertos, QList<int>({50}));
    EXPECT_EQ(tela.cedCliente->text(), QStringLiteral("50"));
}

// The save's refusals, on the screen: an empty nature is told, cleared and focused; a refused CFOP
// gets the focus with its text selected; a zero total is told only once the control number was
// confirmed (answered No, the save ends without a word).
TEST_F(NFeManualTeste, TheSaveFocusesTheFieldToMendAndTellsAZeroTotalOnlyAfterItsQuestion)
{
    executar(QStringLiteral("UPDATE OR INSERT INTO CADUSUARIO (USU_NOME, PER_CODIGO) VALUES ('%1', 0) MATCHING (USU_NOME)").arg(md->sUSU_NOME));
    executar(QStringLiteral("UPDATE OR INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) VALUES (1, '%1', 'frmVdNFe', '2') "
                            "MATCHING (LOJ_CODIGO, USU_NOME, PRG_FORM)")
                 .arg(md->sUSU_NOME));
    for (int cfop : {5102, 6102})
        executar("UPDATE OR INSERT INTO CADCFOP (CFO_CODIGO, CFO_DESCRICAO) VALUES (:C, 'CFOP ' || :C) MATCHING (CFO_CODIGO)", {{"C", cfop}});
    TfrmVdNFe tela(QStringLiteral("V"), false);
    ASSERT_TRUE(tela.preencherLojas());
    ASSERT_EQ(tela.permissao(), 2);
    tela.show();
    tela.cedCliente->setText(QStringLiteral("50"));
    tela.validarCliente();
    tela.edtSerie->setText(QStringLiteral("1"));
    tela.cedCFOP->setText(QStringLiteral("5102"));
    tela.cedNOP_CODIGO->setText(QString());
    tela.nf.AdicionarItem(item(1, "1", "0", "00")); // a line of no value: the invoice totals zero
    tela.mostrar();
    ASSERT_TRUE(tela.btConfirmarNF->isEnabled());

    prompter->esperarMensagem(QStringLiteral("Natureza de operação inválida."));
    EXPECT_FALSE(tela.btConfirmarNFClick());
    prompter->verificarPendentes();
    EXPECT_EQ(tela.focusWidget(), tela.cedNOP_CODIGO);
    EXPECT_TRUE(tela.cedNOP_CODIGO->text().isEmpty());

    tela.cedNOP_CODIGO->setText(QStringLiteral("5102"));
    tela.cedCFOP->setText(QStringLiteral("6102"));
    tela.edtSerie->setFocus();
    prompter->esperarMensagem(QStringLiteral("CFOP inválido para operação dentro do estado."));
    EXPECT_FALSE(tela.btConfirmarNFClick());
    prompter->verificarPendentes();
    EXPECT_EQ(tela.focusWidget(), tela.cedCFOP);
    EXPECT_EQ(tela.cedCFOP->selectedText(), QStringLiteral("6102"));

    tela.cedCFOP->setText(QStringLiteral("5102"));
    const QString pergunta = QStringLiteral("Confirma Controle de N.º %1 ?").arg(tela.edtControle->text());
    prompter->responder(false, pergunta);
    EXPECT_FALSE(tela.btConfirmarNFClick()); // no zero-total warning: the prompter fails on any message
    prompter->verificarPendentes();
    prompter->responder(true, pergunta);
    prompter->esperarMensagem(QStringLiteral("O valor total da nota / documento fiscal não pode ser zero."));
    EXPECT_FALSE(tela.btConfirmarNFClick());
    prompter->verificarPendentes();
    EXPECT_TRUE(tela.isVisible()) << "nothing written, the screen stays";
    tela.close();
}

// The lines open in every mode (read-only on an invoice only shown), and before they open the
// header must have its date, customer, series, CFOP and control.
TEST_F(NFeManualTeste, TheLinesOpenInEveryModeOnceTheHeaderHasItsRequiredFields)
{
    executar("UPDATE OR INSERT INTO CADCFOP (CFO_CODIGO, CFO_DESCRICAO) VALUES (5102, 'Venda') MATCHING (CFO_CODIGO)");
    {
        TfrmVdNFe detalhe(QStringLiteral("V"), true);
        EXPECT_TRUE(detalhe.btItensNF->isEnabled()) << "a shown invoice opens its lines read-only";
    }
    struct Caso
    {
        const char *nome;
        bool semData, semControle;
        QString aviso;
    };
    const Caso casos[] = {
        {"no date", true, false, QStringLiteral("Preencha o(s) campo(s)\r-DATA DE SAÍDA\r")},
        {"no control", false, true, QStringLiteral("Preencha o(s) campo(s)\r-CONTROLE\r")},
        {"neither", true, true, QStringLiteral("Preencha o(s) campo(s)\r-DATA DE SAÍDA\r-CONTROLE\r")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TfrmVdNFe tela(QStringLiteral("V"), false);
        tela.cedCliente->setText(QStringLiteral("50"));
        tela.validarCliente();
        tela.edtSerie->setText(QStringLiteral("1"));
        tela.cedCFOP->setText(QStringLiteral("5102"));
        if (c.semData)
            tela.edtData->clear();
        if (c.semControle)
            tela.edtControle->clear();
        prompter->esperarMensagem(c.aviso);
        tela.btItensNFClick();
        EXPECT_TRUE(prompter->semRespostasPendentes());
    }
}

// The invoice's complementary information: a row per registered code, picked by its code; an
// unknown code, a missing code or a code without text is refused; a removal is asked first; an
// invoice only shown lets nothing change.
TEST_F(NFeManualTeste, TheComplementaryInformationDialogAddsAndRemovesRegisteredTexts)
{
    executar("INSERT INTO CADINFCOMPLEMENTAR (LOJ_CODIGO, INF_CODIGO, INF_DESCRICAO, INF_ATIVO) VALUES (1, 8, '', 'S')");
    NFeManual nf = notaDeVenda();
    nf.infComplementares.clear();
    TfrmInfComplementarNFe d(nf, false, nullptr);
    EXPECT_EQ(d.modo(), QLatin1Char('B'));
    EXPECT_FALSE(d.btExcluir->isEnabled()) << "no row yet";
    struct Caso
    {
        const char *nome;
        const char *codigo;
        QString aviso; // empty: saved
    };
    const Caso casos[] = {
        {"no code", "", QStringLiteral("Favor selecionar um código.")},
        {"an unknown code", "99", QStringLiteral("Informação Complementar não cadastrada.")},
        {"a code without text", "8", QStringLiteral("Favor informar a descrição.")},
        {"a registered code", "7", {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        d.btIncluir->click();
        ASSERT_EQ(d.modo(), QLatin1Char('I'));
        EXPECT_TRUE(d.btSalvar->isEnabled());
        EXPECT_FALSE(d.btFechar->isEnabled());
        d.edCodigo->setText(QString::fromLatin1(c.codigo));
        if (!c.aviso.isEmpty())
            prompter->esperarMensagem(c.aviso);
        EXPECT_EQ(d.btSalvarClick(), c.aviso.isEmpty());
        prompter->verificarPendentes();
        if (!c.aviso.isEmpty())
            d.btCancelar->click();
        EXPECT_EQ(d.modo(), QLatin1Char('B'));
    }
    EXPECT_EQ(nf.infComplementares, QList<int>{7});
    ASSERT_EQ(d.dbgNFe->rowCount(), 1);
    EXPECT_EQ(d.dbgNFe->item(0, 0)->text(), QStringLiteral("Entrega no endereço do destinatário"));
    d.dbgNFe->selectRow(0);
    for (bool sim : {false, true}) {
        prompter->responder(sim, QStringLiteral("Confirma exclusão da Informação Complementar?"));
        d.btExcluir->click();
        EXPECT_EQ(nf.infComplementares.size(), sim ? 0 : 1);
    }
    prompter->verificarPendentes();

    nf.infComplementares = {7};
    TfrmInfComplementarNFe detalhe(nf, true, nullptr);
    for (QWidget *w : std::initializer_list<QWidget *>{detalhe.btIncluir, detalhe.btExcluir, detalhe.btSalvar, detalhe.btCancelar,
                                                       detalhe.edCodigo, detalhe.btnIncluirInfComplementar})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(detalhe.btFechar->isEnabled());
    EXPECT_EQ(detalhe.dbgNFe->rowCount(), 1);
}

// The tax panel's Enter follows its tabs: the ICMS fields a code leaves closed lead to the PIS tab,
// the PIS code to the COFINS tab; a PIS code left leads to the field it opened; a refused code
// gets the focus back; an open base entered takes the line's total.
TEST_F(NFeManualTeste, TheTaxPanelsEnterAndFocusFollowTheCodes)
{
    for (const char *cst : {"01", "03"}) {
        executar(QStringLiteral("UPDATE OR INSERT INTO CADCSTPIS (PIS_CST, PIS_CSTDESCRICAO, PIS_ATIVO) VALUES ('%1', 'PIS', 'S') MATCHING (PIS_CST)")
                     .arg(QLatin1String(cst)));
        executar(QStringLiteral("UPDATE OR INSERT INTO CADCSTCOFINS (COF_CST, COF_CSTDESCRICAO, COF_ATIVO) VALUES ('%1', 'COFINS', 'S') MATCHING (COF_CST)")
                     .arg(QLatin1String(cst)));
    }
    for (const char *cst : {"00", "40", "60"})
        executar(QStringLiteral("UPDATE OR INSERT INTO CADCSTICMS (ICM_CST, ICM_DESCRICAO) VALUES ('%1', 'ICMS') MATCHING (ICM_CST)").arg(QLatin1String(cst)));
    NFeManual nf = notaDeVenda();
    TfrmVdItemNFe tela(nf, QStringLiteral("V"), 2, {}, 5102, false, nullptr);
    tela.show();
    tela.activateWindow();
    tela.btIncluir->click();
    ASSERT_EQ(tela.modo(), QLatin1Char('I'));
    tela.cedItem->setText(QStringLiteral("1"));
    Q_EMIT tela.cedItem->editingFinished();
    const auto enter = [](QWidget *w) {
        QKeyEvent k(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QCoreApplication::sendEvent(w, &k);
        QCoreApplication::processEvents();
    };
    const auto icms = [&](const char *cst) {
        tela.pgcImposto->setCurrentIndex(0);
        tela.edtICM_CST->setText(QString::fromLatin1(cst));
        Q_EMIT tela.edtICM_CST->editingFinished();
        QCoreApplication::processEvents();
    };
    struct Caso
    {
        const char *nome;
        const char *cst;
        QWidget *campo;
        int pagina; // the tab Enter leads to
    };
    const Caso casos[] = {
        {"origin under CST 40", "40", tela.cbxOCS_CODIGO, 2},
        {"origin under CST 00", "00", tela.cbxOCS_CODIGO, 0},
        {"ICMS value under CST 00", "00", tela.campos.value(Campo::VlrICMS), 2},
        {"retained ST value under CST 60", "60", tela.campos.value(Campo::VlrSTRet), 2},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        icms(c.cst);
        enter(c.campo);
        EXPECT_EQ(tela.pgcImposto->currentIndex(), c.pagina);
        if (c.pagina == 2) {
            EXPECT_EQ(tela.focusWidget(), tela.edtPIS_CST);
        }
    }
    // The PIS code's Enter: the COFINS tab and its code.
    tela.pgcImposto->setCurrentIndex(2);
    tela.edtPIS_CST->setFocus();
    tela.edtPIS_CST->setText(QStringLiteral("01"));
    enter(tela.edtPIS_CST);
    EXPECT_EQ(tela.pgcImposto->currentIndex(), 3);
    EXPECT_EQ(tela.focusWidget(), tela.edtCOF_CST);
    // Left otherwise, the PIS code leads to the field its code opened.
    tela.pgcImposto->setCurrentIndex(2);
    for (const auto &[cst, destino] : {std::pair{"01", tela.campos.value(Campo::BCPIS)}, std::pair{"03", tela.campos.value(Campo::QtdeBCPIS)}}) {
        SCOPED_TRACE(cst);
        tela.edtPIS_CST->setText(QString::fromLatin1(cst));
        Q_EMIT tela.edtPIS_CST->editingFinished();
        QCoreApplication::processEvents();
        EXPECT_EQ(tela.focusWidget(), destino);
    }
    // An open base entered takes the line's total before anything is typed.
    icms("00");
    QLineEdit *base = tela.campos.value(Campo::BCICMS);
    base->setText(QStringLiteral("0,0000"));
    QFocusEvent entra(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(base, &entra);
    EXPECT_EQ(Untfuncoes::LerCampoValor(base), tela.item.VIT_SUBTOTAL);
    EXPECT_FALSE(tela.item.VIT_SUBTOTAL.isZero());
    // A code not registered: told, and the focus back on it.
    tela.pgcImposto->setCurrentIndex(2);
    tela.edtPIS_CST->setFocus();
    tela.edtPIS_CST->setText(QStringLiteral("77"));
    prompter->esperarMensagem(QStringLiteral("CST de PIS não cadastrado."));
    Q_EMIT tela.edtPIS_CST->editingFinished();
    QCoreApplication::processEvents();
    prompter->verificarPendentes();
    EXPECT_EQ(tela.focusWidget(), tela.edtPIS_CST);
    tela.edtPIS_CST->setText(QStringLiteral("01"));
    Q_EMIT tela.edtPIS_CST->editingFinished();
    tela.close();
}

// Leaving a field of the tax panel computes only the value that field leads to: a PIS, COFINS or
// ICMS value typed by hand stays until its own base or rate is left (the ICMS value gives way when
// it is left itself); the quantity bases and the values of PIS and COFINS compute nothing; with
// quantity 0 the ICMS base computes nothing while the ICMS value still does.
TEST_F(NFeManualTeste, LeavingATaxFieldComputesOnlyTheValueItLeadsTo)
{
    for (const char *cst : {"05"}) {
        executar(QStringLiteral("UPDATE OR INSERT INTO CADCSTPIS (PIS_CST, PIS_CSTDESCRICAO, PIS_ATIVO) VALUES ('%1', 'PIS', 'S') MATCHING (PIS_CST)")
                     .arg(QLatin1String(cst)));
        executar(QStringLiteral("UPDATE OR INSERT INTO CADCSTCOFINS (COF_CST, COF_CSTDESCRICAO, COF_ATIVO) VALUES ('%1', 'COFINS', 'S') MATCHING (COF_CST)")
                     .arg(QLatin1String(cst)));
    }
    executar("UPDATE OR INSERT INTO CADCSTICMS (ICM_CST, ICM_DESCRICAO) VALUES ('10', 'ICMS') MATCHING (ICM_CST)");
    NFeManual nf = notaDeVenda();
    TfrmVdItemNFe tela(nf, QStringLiteral("V"), 2, {}, 5102, false, nullptr);
    tela.show();
    tela.btIncluir->click();
    ASSERT_EQ(tela.modo(), QLatin1Char('I'));
    tela.cedItem->setText(QStringLiteral("1"));
    Q_EMIT tela.cedItem->editingFinished();
    for (QLineEdit *cst : {tela.edtICM_CST, tela.edtPIS_CST, tela.edtCOF_CST}) {
        cst->setText(cst == tela.edtICM_CST ? QStringLiteral("10") : QStringLiteral("05")); // every value field open
        Q_EMIT cst->editingFinished();
    }
    QCoreApplication::processEvents();
    const auto campo = [&tela](Campo c) { return tela.campos.value(c); };
    const auto valor = [&](Campo c) { return Untfuncoes::LerCampoValor(campo(c)); };
    // Bases 100, rates 10 % (ICMS), 12 % (ST), 2 % (PIS), 3 % (COFINS); every value typed by hand as 1.
    const auto preencher = [&](const char *quantidade) {
        tela.ccyQtdeNF->setText(QString::fromLatin1(quantidade));
        const std::pair<Campo, const char *> textos[] = {
            {Campo::BCICMS, "100"}, {Campo::AliqICMS, "10"}, {Campo::VlrICMS, "1"},   {Campo::BCST, "100"},
            {Campo::AliqST, "12"},  {Campo::VlrST, "1"},     {Campo::BCPIS, "100"},   {Campo::QtdeBCPIS, "4"},
            {Campo::AliqPISPerc, "2"}, {Campo::AliqPISValor, "0,5"}, {Campo::VlrPIS, "1"}, {Campo::BCCOFINS, "100"},
            {Campo::QtdeBCCOFINS, "4"}, {Campo::AliqCOFINSPerc, "3"}, {Campo::AliqCOFINSValor, "0,5"}, {Campo::VlrCOFINS, "1"}};
        for (const auto &[c, t] : textos)
            campo(c)->setText(Untfuncoes::TextoCampoValor(Currency::fromString(QString::fromLatin1(t).replace(u',', u'.')), 4));
    };
    struct Caso
    {
        const char *nome;
        const char *quantidade;
        Campo deixado;
        const char *icms, *st, *pis, *cofins; // the four values after leaving it
    };
    const Caso casos[] = {
        {"BC ICMS", "2", Campo::BCICMS, "10", "1", "1", "1"},
        {"ICMS rate", "2", Campo::AliqICMS, "10", "1", "1", "1"},
        {"ICMS value typed", "2", Campo::VlrICMS, "10", "1", "1", "1"},
        {"BC ICMS with quantity 0", "0", Campo::BCICMS, "1", "1", "1", "1"},
        {"ICMS value with quantity 0", "0", Campo::VlrICMS, "10", "1", "1", "1"},
        {"BC ST", "2", Campo::BCST, "1", "12", "1", "1"},
        {"ST value typed", "2", Campo::VlrST, "1", "12", "1", "1"},
        {"BC PIS", "2", Campo::BCPIS, "1", "1", "2", "1"},
        {"PIS rate (%)", "2", Campo::AliqPISPerc, "1", "1", "2", "1"},
        {"PIS quantity base", "2", Campo::QtdeBCPIS, "1", "1", "1", "1"},
        {"PIS rate ($)", "2", Campo::AliqPISValor, "1", "1", "1", "1"},
        {"PIS value typed", "2", Campo::VlrPIS, "1", "1", "1", "1"},
        {"BC COFINS", "2", Campo::BCCOFINS, "1", "1", "1", "3"},
        {"COFINS rate (%)", "2", Campo::AliqCOFINSPerc, "1", "1", "1", "3"},
        {"COFINS value typed", "2", Campo::VlrCOFINS, "1", "1", "1", "1"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        preencher(c.quantidade);
        Q_EMIT campo(c.deixado)->editingFinished();
        EXPECT_EQ(valor(Campo::VlrICMS), C(c.icms));
        EXPECT_EQ(valor(Campo::VlrST), C(c.st));
        EXPECT_EQ(valor(Campo::VlrPIS), C(c.pis));
        EXPECT_EQ(valor(Campo::VlrCOFINS), C(c.cofins));
    }
    // The save reads the panel as it stands: values typed by hand are kept.
    preencher("2");
    tela.lerCampos();
    EXPECT_EQ(tela.item.imposto.VIN_VLRPIS, C("1"));
    EXPECT_EQ(tela.item.imposto.VIN_VLRCOFINS, C("1"));
    EXPECT_EQ(tela.item.imposto.VIN_VLRICMS, C("1"));
    tela.close();
}

// The console's print refreshes the list afterwards; its cancel leaves a document cancelled
// already as it is (a second cancellation of its sale would be written otherwise).
TEST_F(NFeManualTeste, TheConsoleRefreshesAfterPrintingAndNeverCancelsADocumentTwice)
{
    NFeManual nf = notaDeVenda();
    const int v = salvar(nf);
    executar(QStringLiteral("UPDATE OR INSERT INTO CADUSUARIO (USU_NOME, PER_CODIGO) VALUES ('%1', 0) MATCHING (USU_NOME)").arg(md->sUSU_NOME));
    executar(QStringLiteral("UPDATE OR INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) VALUES (1, '%1', 'frmConsNFe', '2') "
                            "MATCHING (LOJ_CODIGO, USU_NOME, PRG_FORM)")
                 .arg(md->sUSU_NOME));
    TfrmConsNFe frm(QStringLiteral("V"));
    ASSERT_TRUE(frm.preencherLojas());
    frm.edtDataInicial->setDate(md->dCAI_DATA);
    frm.edtDataFinal->setDate(md->dCAI_DATA);
    frm.btConsultarClick();
    ASSERT_EQ(frm.linhas().size(), 1);
    // Changed meanwhile (another terminal): the print's refresh shows it.
    executar("UPDATE VENDA SET VEN_SITUACAO = 'C' WHERE LOJ_CODIGO = 1 AND VEN_CONTROLE = :V", {{"V", v}});
    prompter->esperarMensagem(QStringLiteral("É necessário selecionar uma NF-e."));
    frm.btImprimirClick();
    prompter->verificarPendentes();
    ASSERT_EQ(frm.linhas().size(), 1);
    EXPECT_EQ(frm.linhas().at(0).VEN_SITUACAO, QStringLiteral("C")) << "the list was read again";
    // The cancelled document marked and the question answered Yes: nothing is cancelled.
    frm.marcar(0, true);
    prompter->responder(true, QStringLiteral("A nota que você selecionou não está Transmitida.\rApós o cancelamento não será possível "
                                             "sua transmissão!\rDeseja continuar?"));
    prompter->esperarMensagem(QStringLiteral("É necessário selecionar uma NF-e TRANSMITIDA/TRANSMISSÃO PENDENTE."));
    frm.btCancelarClick();
    prompter->verificarPendentes();
    EXPECT_EQ(ler("SELECT COUNT(*) FROM CANCVENDAITEM WHERE LOJ_CODIGO = 1 AND VEN_CONTROLE = :V", {{"V", v}}).asInteger(), 0);
    EXPECT_EQ(ler("SELECT VEN_SITUACAO FROM VENDA WHERE LOJ_CODIGO = 1 AND VEN_CONTROLE = :V", {{"V", v}}).asString(), QStringLiteral("C"));
}

// The item screen's grid: its columns in order, the IPI ones among them (never entered: shown 0).
TEST_F(NFeManualTeste, TheItemGridShowsEveryColumnOfTheLineInOrder)
{
    NFeManual nf = notaDeVenda();
    TfrmVdItemNFe tela(nf, QStringLiteral("V"), 2, {}, 5102, false, nullptr);
    QStringList titulos;
    for (int c = 0; c < tela.dbgItensNota->columnCount(); ++c)
        titulos << tela.dbgItensNota->horizontalHeaderItem(c)->text();
    const QStringList esperados{
        QStringLiteral("Lancto"), QStringLiteral("Código"), QStringLiteral("GTIN"), QStringLiteral("Descrição"), QStringLiteral("Un NF"),
        QStringLiteral("Qtde"), QStringLiteral("Valor Un"), QStringLiteral("Desconto"), QStringLiteral("Valor Total"), QStringLiteral("CF"),
        QStringLiteral("CFOP"), QStringLiteral("ICM CST"), QStringLiteral("BC ICMS"), QStringLiteral("Alíq. ICMS"), QStringLiteral("VLR ICMS"),
        QStringLiteral("BC ICMS ST"), QStringLiteral("Alíq. ICMS ST"), QStringLiteral("VLR ICMS ST"), QStringLiteral("IPI CST"),
        QStringLiteral("BC IPI"), QStringLiteral("Alíq. IPI"), QStringLiteral("Valor IPI"), QStringLiteral("PIS CST"), QStringLiteral("BC PIS"),
        QStringLiteral("Qtde BC PIS"), QStringLiteral("Alíq. PIS PERC"), QStringLiteral("Alíq. PIS VALOR"), QStringLiteral("Valor PIS"),
        QStringLiteral("COF CST"), QStringLiteral("BC COFINS"), QStringLiteral("Qtde BC COFINS"), QStringLiteral("Alíq. COFINS Perc."),
        QStringLiteral("Alíq. COFINS Valor"), QStringLiteral("Valor COFINS")};
    EXPECT_EQ(titulos, esperados);
    ASSERT_GT(tela.dbgItensNota->rowCount(), 0);
    EXPECT_EQ(tela.dbgItensNota->item(0, titulos.indexOf(QStringLiteral("CF")))->text(), QStringLiteral("N"));
    EXPECT_EQ(tela.dbgItensNota->item(0, titulos.indexOf(QStringLiteral("ICM CST")))->text(), nf.itens.at(0).imposto.ICM_CST);
}

} // namespace nfe_manual_teste
