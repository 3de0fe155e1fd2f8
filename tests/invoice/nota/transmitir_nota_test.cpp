// The transmission of a closed sale's document: populated, built, sent to the middleware's
// stand-in, its answer recorded and the DANFE printed on the receipt printer of report 88 (its QR
// code drawn from the answer's address, with the access key and the hash in it); the print
// decisions of the settings; a rejection, a refused homologation environment, a middleware that
// cannot be reached. Across processes: a transmission killed before and after the request went out
// is settled at the next start by asking the middleware, and the document is never sent twice.
#include "NotaTeste.h"

#include "core/TMDIdentity.h"
#include "core/log/TMDLogs.h"
#include "core/startup/TMDGanchos.h"
#include "fiscal/invoice/nota/ConsultaNFCe.h"
#include "fiscal/invoice/nota/TMDNFe.h"
#include "fiscal/invoice/nota/TTransmitirNotaNFCE.h"
#include "fiscal/invoice/qfx/ChaveAcesso.h"
#include "fiscal/invoice/qfx/ImprimirNota.h"
#include "printing/RelatorioWindows.h"
#include "invoice/qfx/SimuladorQfx.h"
#include "sale/model/TMD.h"
#include "shell/RegistroGanchos.h"
#include "support/QuedaProcesso.h"
#include "support/TerminalTeste.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrlQuery>

#include <cstdio>

using namespace Nfce;

namespace {

const char *const kFase = "MENDRO_NFCE_FASE"; // enviar | iniciar
const char *const kBanco = "MENDRO_NFCE_BANCO";
const char *const kPasta = "MENDRO_NFCE_PASTA";
const char *const kPonto = "MENDRO_NFCE_PONTO";
const char *const kPortaQfx = "MENDRO_NFCE_QFX_PORTA";
// "S": the start is expected to tell the cashier which documents wait to be sent.
const char *const kAvisoEspera = "MENDRO_NFCE_AVISO";
// "S": the store works with offline contingency.
const char *const kContingencia = "MENDRO_NFCE_CONTINGENCIA";
const QString kAguardamEnvio = QStringLiteral("O sistema foi interrompido durante a transmissão e estas NFC-e aguardam envio:\r");

// The wait boxes of the first documents (their numbers in the text).
void permitirEspera(ScriptedPrompter &p)
{
    for (int n = 1; n <= 5; ++n)
        p.permitirMensagem(QStringLiteral("Aguarde a transmissão da NFC-e (%1)...").arg(n));
}

void terminalNFCe(TMD &md, const QString &pasta)
{
    md.gb_NFCSAT = true;
    md.gb_PDVTrabNotaFiscCons = true;
    md.iPDV_TIPOEMISSAOQFX = emNFC;
    md.iLOJ_CRT = 3;
    md.sPathExecApli = pasta;
    md.sPathNFeXML = QDir(pasta).filePath(QStringLiteral("XML")) + QLatin1Char('/');
}

ResultadoTransmissao transmitir(TMD &md, int venda)
{
    md.AbrirVenda(md.dCAI_DATA, venda);
    const ResultadoTransmissao r = TTransmitirNotaNFCE::TransmitirNota(md, {}, venda, md.dCAI_DATA, true, true);
    md.FecharVenda();
    return r;
}

class TransmitirNota : public NotaTeste
{
protected:
    void SetUp() override
    {
        NotaTeste::SetUp();
        // A child of the crash test works with its parent's stand-in.
        const QString porta = qEnvironmentVariable(kPortaQfx);
        if (porta.isEmpty()) {
            ASSERT_TRUE(sim.iniciar()) << sim.erro().toStdString();
        }
        definirConfig("CFG_NFEQFXPORTA", porta.isEmpty() ? sim.porta() : porta);
        terminalNFCe(*md, pasta.path());
        // The DANFE (report 88) goes to the terminal's receipt printer.
        executar("INSERT INTO CADIMPRESSORA (LOJ_CODIGO, IMP_CODIGO, IMP_TERMICA, IMP_TIPOCOLUNA) VALUES (1, 9, 'S', 2)");
        executar("INSERT INTO RELIMPRPDV (LOJ_CODIGO, PDV_CODIGO, IMP_CODIGO, IMP_PORTA) VALUES (1, 3, 9, 'LPT1')");
        executar("INSERT INTO CADRELATORIO (LOJ_CODIGO, REL_CODIGO, REL_DESCRICAO) VALUES (1, 88, 'DANFE NFC-e')");
        executar("INSERT INTO RELIMPRRELA (LOJ_CODIGO, REL_CODIGO, PDV_CODIGO, IMP_CODIGO) VALUES (1, 88, 3, 9)");
        definirConfig("CFG_NFCEIMPDANFE", "S");
        definirConfig("CFG_NFCEDANFENUMVIAS", "1");
        definirConfig("CFG_NFEIMPDETALHEVENDADANFE", "N");
        permitirEspera(*prompter);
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
    // The middleware's answer to the authorisation, as its copy keeps it.
    QJsonObject respostaAutorizacao() const
    {
        QDirIterator it(pasta.filePath(QStringLiteral("JsonQFX")), {QStringLiteral("*EnviarRetorno.json")}, QDir::Files,
                        QDirIterator::Subdirectories);
        if (!it.hasNext())
            return {};
        QFile f(it.next());
        return f.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(f.readAll()).object() : QJsonObject();
    }
    int intencoes() { return int(ler("SELECT COUNT(*) FROM NFCEENVIO").asInteger()); }

    SimuladorQfx sim;
};

TEST_F(TransmitirNota, ASaleIsAuthorisedRecordedFiledAndItsDanfeCarriesTheQrCodeOfTheAnswer)
{
    const int venda = vender({{1, "2"}});
    const ResultadoTransmissao r = transmitir(*md, venda);
    ASSERT_TRUE(r.ok()) << r.mensagem.toStdString();
    EXPECT_EQ(sim.pedidosEm(QStringLiteral("/NFCe/Autoriza")), 1);
    EXPECT_EQ(nota("VNE_STATUS", venda).asString(), QStringLiteral("T"));
    const QString chave = nota("VNE_CHAVENFE", venda).asString().trimmed();
    ASSERT_EQ(chave.size(), 44);
    EXPECT_FALSE(nota("VNE_PROTOCOLO", venda).asString().trimmed().isEmpty());
    EXPECT_EQ(intencoes(), 0);
    QDirIterator xml(md->sPathNFeXML, {chave + QStringLiteral(".xml")}, QDir::Files, QDirIterator::Subdirectories);
    EXPECT_TRUE(xml.hasNext()) << "the authorised XML is filed";

    const QList<QByteArray> jobs = trabalhos();
    ASSERT_EQ(jobs.size(), 1);
    const QByteArray &job = jobs.at(0);
    for (const QString &esperado : {QStringLiteral("DANFE NFC-e - Documento Auxiliar"), QStringLiteral("IDENTIFICADO"),
                                    QStringLiteral("Protocolo de autoriza"), TNFCeDanfe::ChaveEmGrupos(chave).trimmed(),
                                    QStringLiteral("VALOR A PAGAR R$"), QStringLiteral("Consulte pela Chave de Acesso em")})
        EXPECT_TRUE(job.contains(esperado.toLatin1())) << esperado.toStdString();
    EXPECT_FALSE(job.contains("CONTING"));

    // The QR code is the answer's address, drawn module by module as libqrencode gives it: the key
    // of the document and the hash of its parameters with the store's secret code.
    const QString url = respostaAutorizacao().value(QStringLiteral("xUrlDanfe")).toString();
    ASSERT_FALSE(url.isEmpty());
    const QByteArray raster = TNFCeDanfe::RasterQrCode(TNFCeDanfe::GerarQrCode(url, TErrorCorretion::QualityMedium), 2, 3, 48 * 12);
    ASSERT_FALSE(raster.isEmpty());
    EXPECT_TRUE(job.contains(raster));
    const QUrlQuery query(url.mid(url.indexOf(QLatin1Char('?')) + 1));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("chNFe")), chave);
    const QString parametros = url.mid(url.indexOf(QLatin1Char('?')) + 1).section(QStringLiteral("&cHashQRCode="), 0, 0);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("cHashQRCode")),
              QString::fromLatin1(QCryptographicHash::hash((parametros + QStringLiteral("CSCSIMULADO")).toLatin1(),
                                                           QCryptographicHash::Sha1).toHex()));
    EXPECT_TRUE(job.contains(TImprimirNota::EnderecoConsulta(url).toLatin1()));
}

// A store with an alphanumeric CNPJ: the key of its document carries the CNPJ's letters in upper
// case, passes its check digit and its DANFE is printed with it.
TEST_F(TransmitirNota, TheKeyOfAStoreWithAnAlphanumericCnpjCarriesItsLetters)
{
    executar("UPDATE CADLOJA SET LOJ_CNPJ = '12.abc.345/01de-35' WHERE LOJ_CODIGO = 1");
    md->sLOJ_CNPJ = QStringLiteral("12.ABC.345/01DE-35");
    const int venda = vender({{1, "2"}});
    const ResultadoTransmissao r = transmitir(*md, venda);
    ASSERT_TRUE(r.ok()) << r.mensagem.toStdString();
    const QString chave = nota("VNE_CHAVENFE", venda).asString().trimmed();
    ASSERT_EQ(chave.size(), 44) << chave.toStdString();
    EXPECT_EQ(chave.mid(6, 14), QStringLiteral("12ABC34501DE35"));
    EXPECT_TRUE(ChaveAcessoValida(chave)) << chave.toStdString();
    const QList<QByteArray> jobs = trabalhos();
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_TRUE(jobs.at(0).contains(TNFCeDanfe::ChaveEmGrupos(chave).trimmed().toLatin1()));
}

// 20,00 handed over in cash for an 11,00 sale: the document's payment is the 20,00, its change the
// 9,00, which the middleware accepts; the DANFE prints the same two lines, which agree.
TEST_F(TransmitirNota, TheCashHandedOverIsThePaymentAndTheChangeTheDifference)
{
    executar("INSERT INTO CADFINALIZADORNFCE (LOJ_CODIGO, FNF_CODIGO, FNF_DESCRICAO) VALUES (1, 1, 'Dinheiro')");
    executar("UPDATE CADFINALIZADOR SET FNF_CODIGO = 1 WHERE LOJ_CODIGO = 1 AND FIN_CODIGO = 1");
    const int venda = vender({{1, "2"}});
    executar("UPDATE VENDAFINAL SET VFI_VALOR = 20 WHERE VEN_CONTROLE = :V", {{"V", venda}});
    executar("UPDATE VENDA SET VEN_VLRPAGO = 20, VEN_TROCO = 9 WHERE VEN_CONTROLE = :V", {{"V", venda}});
    const ResultadoTransmissao r = transmitir(*md, venda);
    ASSERT_TRUE(r.ok()) << r.mensagem.toStdString();
    EXPECT_EQ(nota("VNE_STATUS", venda).asString(), QStringLiteral("T"));
    const QString pedido = sim.pedidos().filter(QStringLiteral("/NFCe/Autoriza")).value(0);
    const QJsonObject enviado = QJsonDocument::fromJson(pedido.mid(pedido.indexOf(QLatin1Char(' ')) + 1).toUtf8()).object();
    EXPECT_EQ(enviado.value(QStringLiteral("vNF")).toDouble(), 11.0);
    EXPECT_EQ(enviado.value(QStringLiteral("vTroco")).toDouble(), 9.0);
    const QJsonArray pagamentos = enviado.value(QStringLiteral("PagNFCeList")).toArray();
    ASSERT_EQ(pagamentos.size(), 1);
    EXPECT_EQ(pagamentos.at(0).toObject().value(QStringLiteral("vPag")).toDouble(), 20.0);

    const QList<QByteArray> jobs = trabalhos();
    ASSERT_EQ(jobs.size(), 1);
    const QString danfe = QString::fromLatin1(jobs.at(0));
    static const QRegularExpression dinheiro(QStringLiteral("Dinheiro +20,00\\r?\\n")), troco(QStringLiteral("Troco R\\$ +9,00\\r?\\n"));
    EXPECT_TRUE(danfe.contains(dinheiro)) << danfe.toStdString();
    EXPECT_TRUE(danfe.contains(troco)) << danfe.toStdString();
}

// The console's reprint: the QR-code address is kept with the answer, so a marked authorised
// document comes out again with its items and the same QR code; a document recorded before the
// address was kept, a SAT one, one not authorised, or no mark at all print nothing and say why.
TEST_F(TransmitirNota, TheConsoleReprintsTheMarkedAuthorisedDocumentsWithTheirItems)
{
    const int autorizada = vender({{1, "2"}});
    ASSERT_TRUE(transmitir(*md, autorizada).ok());
    const QString url = respostaAutorizacao().value(QStringLiteral("xUrlDanfe")).toString();
    ASSERT_FALSE(url.isEmpty());
    EXPECT_EQ(nota("VNE_URLQRCODE", autorizada).asString(), url);
    // Printed with the moment it was issued, not the reprint's.
    executar("UPDATE VENDANFE SET VNE_HORAEMISSAO = '10:11:12' WHERE VEN_CONTROLE = :V", {{"V", autorizada}});
    const int antiga = vender({{1, "1"}});
    ASSERT_TRUE(transmitir(*md, antiga).ok());
    executar("UPDATE VENDANFE SET VNE_URLQRCODE = NULL WHERE VEN_CONTROLE = :V", {{"V", antiga}});
    const int sat = vender({{1, "1"}});
    ASSERT_TRUE(transmitir(*md, sat).ok());
    executar("UPDATE VENDANFE SET VNE_MODELODOC = 59 WHERE VEN_CONTROLE = :V", {{"V", sat}});
    const int rejeitada = vender({{1, "1"}});
    ASSERT_TRUE(transmitir(*md, rejeitada).ok());
    executar("UPDATE VENDANFE SET VNE_STATUS = 'R' WHERE VEN_CONTROLE = :V", {{"V", rejeitada}});
    const qsizetype impressosAntes = trabalhos().size();

    ConsultaNFCe::Filtros f;
    f.inicio = f.fim = md->dCAI_DATA;
    f.todosTransmissao = true;
    QList<ConsultaNFCe::Linha> linhas;
    ConsultaNFCe::Erro erro;
    ASSERT_TRUE(ConsultaNFCe::Pesquisar(*md, f, linhas, erro));
    auto numero = [&](int venda) { return QString::number(nota("VNE_NUMERO", venda).asInteger()); };
    const QString transmitida = QStringLiteral("É necessário selecionar uma NFC-e TRANSMITIDA.");
    struct Caso
    {
        const char *nome;
        QList<int> marcadas;
        int impressas;
        QStringList mensagens;
    };
    const Caso casos[] = {
        {"authorised", {autorizada}, 1, {}},
        {"authorised with others not printable", {autorizada, rejeitada}, 1, {}},
        {"recorded before the address was kept", {antiga},
         0,
         {QStringLiteral("A NFC-e %1 não pode ser reimpressa: o endereço do QR Code não foi guardado quando ela foi "
                         "autorizada.").arg(numero(antiga)),
          transmitida}},
        {"SAT", {sat}, 0, {QStringLiteral("Reimpressão não disponível para o S@T no momento."), transmitida}},
        {"not authorised", {rejeitada}, 0, {transmitida}},
        {"nothing marked", {}, 0, {QStringLiteral("É necessário selecionar uma NFC-e.")}},
    };
    qsizetype trabalhosAntes = impressosAntes;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        for (ConsultaNFCe::Linha &l : linhas)
            l.SELECIONADO = c.marcadas.contains(l.VEN_CONTROLE);
        for (const QString &m : c.mensagens)
            prompter->esperarMensagem(m);
        EXPECT_EQ(ConsultaNFCe::Imprimir(*md, linhas), c.impressas);
        prompter->verificarPendentes();
        const QList<QByteArray> jobs = trabalhos();
        ASSERT_EQ(jobs.size(), trabalhosAntes + c.impressas);
        if (c.impressas == 1) {
            const QByteArray &job = jobs.last();
            const QString chave = nota("VNE_CHAVENFE", autorizada).asString().trimmed();
            for (const QString &esperado : {QStringLiteral("DANFE NFC-e - Documento Auxiliar"), TNFCeDanfe::ChaveEmGrupos(chave).trimmed(),
                                            QStringLiteral("Protocolo de autoriza"), nota("VNE_PROTOCOLO", autorizada).asString().trimmed(),
                                            QStringLiteral("VALOR A PAGAR R$"), TImprimirNota::EnderecoConsulta(url)})
                EXPECT_TRUE(job.contains(esperado.toLatin1())) << esperado.toStdString();
            EXPECT_TRUE(job.contains("VL.TOTAL")) << "the items are listed";
            EXPECT_TRUE(job.contains(nota("VNE_DATAEMISSAO", autorizada).asDate().toString(QStringLiteral("dd/MM/yyyy")).toLatin1() + " 10:11:12"));
            EXPECT_TRUE(job.contains(TNFCeDanfe::RasterQrCode(TNFCeDanfe::GerarQrCode(url, TErrorCorretion::QualityMedium), 2,
                                                              3, 48 * 12)));
        }
        trabalhosAntes = jobs.size();
    }
    EXPECT_EQ(sim.pedidosEm(QStringLiteral("/NFCe/Autoriza")), 4) << "a reprint sends nothing";
    TMDNFe::Liberar();
}

// Outside a sale closing the DANFE is not printed: it becomes a PDF in the "NFCE" folder of the
// data folder (the template is read from the program's, where nothing is written), through the report engine, with the key, the protocol and the QR code as an image;
// its path is kept for the caller. Without the template nothing is written and the path stays
// empty; a SAT extract gives no file.
TEST_F(TransmitirNota, OutsideASaleClosingTheDanfeIsAPdfWithTheKeyAndTheQrCode)
{
    const int venda = vender({{1, "2"}});
    ASSERT_TRUE(transmitir(*md, venda).ok());
    TQfxNFCe q(MDLogs(*md), 3);
    q.Retorno.cStat = QStringLiteral("100");
    q.Retorno.chNFe = nota("VNE_CHAVENFE", venda).asString().trimmed();
    q.Retorno.nProt = nota("VNE_PROTOCOLO", venda).asString().trimmed();
    q.Retorno.xUrlDanfe = respostaAutorizacao().value(QStringLiteral("xUrlDanfe")).toString();
    q.NotaFiscal.Nota().nNF = 1;
    ASSERT_EQ(q.Retorno.chNFe.size(), 44);
    ASSERT_FALSE(q.Retorno.xUrlDanfe.isEmpty());
    md->sPathDados = pasta.filePath(QStringLiteral("dados/"));
    const QString pdf = pasta.filePath(QStringLiteral("dados/NFCE/") + q.Retorno.chNFe + QStringLiteral("-nfe.pdf"));

    md->us_CamiNotaNfce.clear();
    EXPECT_FALSE(TTransmitirNotaNFCE::ImprimirNota(*md, q, {}, false).ok()) << "no template in the program folder";
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_TRUE(md->us_CamiNotaNfce.isEmpty());

    ASSERT_TRUE(QDir().mkpath(pasta.filePath(QStringLiteral("Relatorios"))));
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/Relatorios/DanfeNFCe.json"),
                            pasta.filePath(QStringLiteral("Relatorios/DanfeNFCe.json"))));
    RelatorioWindows r;
    ASSERT_TRUE(TImprimirNota::MontarRelatorio(q, MDIdentity(*md), {}, pasta.path(), r).ok());
    const QString html = r.html();
    for (const QString &esperado : {TNFCeDanfe::ChaveEmGrupos(q.Retorno.chNFe).trimmed(),
                                    QStringLiteral("Protocolo de autorização: ") + q.Retorno.nProt,
                                    TImprimirNota::EnderecoConsulta(q.Retorno.xUrlDanfe), QStringLiteral("VALOR A PAGAR R$"),
                                    QStringLiteral("<img ")})
        EXPECT_TRUE(html.contains(esperado)) << esperado.toStdString();
    EXPECT_FALSE(html.contains(QLatin1Char('\x1b'))) << "no printer command in the page";

    ASSERT_TRUE(TTransmitirNotaNFCE::ImprimirNota(*md, q, {}, false).ok());
    EXPECT_EQ(QFileInfo(md->us_CamiNotaNfce).absoluteFilePath(), QFileInfo(pdf).absoluteFilePath());
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    EXPECT_TRUE(bytes.contains("/Subtype /Image")) << "the QR code is drawn as an image";
    EXPECT_FALSE(QFileInfo::exists(pdf + QStringLiteral(".tmp")));
    EXPECT_FALSE(QFileInfo::exists(pasta.filePath(QStringLiteral("NFCE")))) << "nothing beside the program";
    EXPECT_EQ(trabalhos().size(), 1) << "only the closing's print went to the printer";

    ASSERT_TRUE(QFile::remove(pdf));
    EXPECT_TRUE(TTransmitirNotaNFCE::ImprimirNota(*md, q, {.sat = true}, false).ok());
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

// What the settings print: the DANFE without the items, the one with them, or both, for an
// NFC-e, one issued in contingency and a CF-e SAT.
TEST_F(TransmitirNota, ThePrintFollowsTheSettingsAndTheKindOfDocument)
{
    struct Caso
    {
        const char *nome;
        bool sat, contingencia;
        const char *impDanfe, *vias, *detalheNoDanfe, *impDetalhe, *viasDetalhe, *satObrigatorio;
        int danfe, detalhe;
    };
    const Caso casos[] = {
        {"NFC-e, DANFE only", false, false, "S", "2", "N", "S", "1", "", 2, 0},
        {"NFC-e, items on the DANFE", false, false, "S", "2", "S", "S", "1", "", 0, 1},
        {"NFC-e, no copies asked", false, false, "S", "0", "N", "N", "0", "", 0, 0},
        {"NFC-e, DANFE switched off", false, false, "N", "3", "N", "N", "0", "", 0, 0},
        {"contingency with 0 copies prints one", false, true, "N", "0", "N", "N", "0", "", 1, 0},
        {"SAT, extract compulsory, items too", true, false, "N", "0", "N", "S", "2", "S", 1, 2},
        {"SAT, items without the setting", true, false, "N", "0", "N", "N", "2", "S", 1, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        definirConfig("CFG_NFCEIMPDANFE", QString::fromLatin1(c.impDanfe));
        definirConfig("CFG_NFCEDANFENUMVIAS", QString::fromLatin1(c.vias));
        definirConfig("CFG_NFEIMPDETALHEVENDADANFE", QString::fromLatin1(c.detalheNoDanfe));
        definirConfig("CFG_NFCEIMPDETALHEVENDA", QString::fromLatin1(c.impDetalhe));
        definirConfig("CFG_NFCEDETALHEVENDANUMVIAS", QString::fromLatin1(c.viasDetalhe));
        definirConfig("CFG_SATIMPCFEOBRIGATORIO", QString::fromLatin1(c.satObrigatorio));
        const DecisaoImpressao d = DecidirImpressao(*md, c.sat, c.contingencia, false);
        EXPECT_EQ(d.viasDanfe, c.danfe);
        EXPECT_EQ(d.viasDetalhe, c.detalhe);
    }
    // The operator's answers: "Não" to the DANFE, yes to the items.
    definirConfig("CFG_NFCEIMPDANFE", "S");
    definirConfig("CFG_NFCEDANFENUMVIAS", "1");
    definirConfig("CFG_NFEIMPDETALHEVENDADANFE", "N");
    definirConfig("CFG_NFCEPERGCONFIRMDANFE", "S");
    prompter->responder(false, QStringLiteral("Deseja Imprimir o Danfe?"));
    EXPECT_EQ(DecidirImpressao(*md, false, false, false).viasDanfe, 0);
    definirConfig("CFG_SATIMPCFEOBRIGATORIO", "N");
    definirConfig("CFG_NFCEIMPDETALHEVENDA", "S");
    definirConfig("CFG_NFCEPERGCONFIRMDETALVENDA", "S");
    prompter->responder(true, QStringLiteral("Deseja Imprimir o Extrato do SAT?"));
    prompter->responder(true, QStringLiteral("Deseja Imprimir o Detalhe da Venda?"));
    const DecisaoImpressao sat = DecidirImpressao(*md, true, false, false);
    EXPECT_EQ(sat.viasDanfe, 1);
    EXPECT_EQ(sat.viasDetalhe, 2);
}

// A contingency DANFE comes out twice, the consumer's copy and the establishment's.
TEST_F(TransmitirNota, AContingencyDanfeNamesItsTwoCopies)
{
    TQfxNFCe q(MDLogs(*md), 3);
    q.Retorno.chNFe = QStringLiteral("35261212345678000195650010000012341102030404");
    q.Retorno.xUrlDanfe = QStringLiteral("https://nfce.exemplo/consulta?chNFe=1&cHashQRCode=2");
    q.NotaFiscal.Nota().nNF = 12;
    ASSERT_TRUE(TImprimirNota::ImprimirDanfeNFCe(q, MDIdentity(*md), Currency(5), true).ok());
    const QList<QByteArray> jobs = trabalhos();
    ASSERT_EQ(jobs.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(jobs.at(i).contains("EMITIDA EM CONTING"));
        EXPECT_FALSE(jobs.at(i).contains("Protocolo de autoriza"));
    }
    EXPECT_TRUE(jobs.at(0).contains("Via consumidor"));
    EXPECT_TRUE(jobs.at(1).contains("Via estabelecimento"));
    EXPECT_TRUE(jobs.at(0).contains("5,00"));
}

// The DANFE NFC-e and the SAT extract carry the sale's complementary text, line by line, and the
// approximate taxes' line when the sale has them; without either nothing is added.
TEST_F(TransmitirNota, TheReceiptsCarryTheComplementaryTextAndTheApproximateTaxes)
{
    struct Caso
    {
        const char *nome;
        bool sat;
        const char *tributos;
    };
    const Caso casos[] = {
        {"DANFE NFC-e", false, "R$ 1,23 Federal R$ 0,45 Estadual Fonte: IBPT"},
        {"SAT extract", true, "R$ 1,23 Federal R$ 0,45 Estadual Fonte: IBPT"},
        {"DANFE NFC-e without taxes", false, ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TQfxNFCe q(MDLogs(*md), 3);
        q.Retorno.chNFe = QStringLiteral("35261212345678000195650010000012341102030404");
        q.Retorno.xUrlDanfe = QStringLiteral("https://nfce.exemplo/consulta?chNFe=1&cHashQRCode=2");
        q.Retorno.nCFe = QStringLiteral("12");
        q.NotaFiscal.Nota().nNF = 12;
        q.NotaFiscal.Nota().InfCpl = QStringLiteral("Pedido 77\rSistema Zunt Mendro\rMD5:0123ABCD");
        MDIdentity(*md).sMsgTributos = QString::fromUtf8(c.tributos);
        const QDir fila(pasta.filePath(QStringLiteral("GerenciadorImpressao")));
        for (const QString &n : fila.entryList({QStringLiteral("impPDV003-*.txt")}, QDir::Files))
            ASSERT_TRUE(QFile::remove(fila.filePath(n)));
        const ResultadoExtrato r = c.sat ? TImprimirNota::ImprimirSAT(q, MDIdentity(*md), Currency(5))
                                         : TImprimirNota::ImprimirDanfeNFCe(q, MDIdentity(*md), Currency(5), false);
        ASSERT_TRUE(r.ok()) << r.erro.toStdString();
        const QList<QByteArray> jobs = trabalhos();
        ASSERT_EQ(jobs.size(), 1);
        const QByteArray &job = jobs.at(0);
        EXPECT_TRUE(job.contains("\nPedido 77\nSistema Zunt Mendro\nMD5:0123ABCD\n")) << "one printed line per line of the text";
        EXPECT_EQ(job.contains("\nTrib aprox R$: R$ 1,23 Federal R$ 0,45 Estadual Fonte: IBPT\n"), *c.tributos != 0);
        EXPECT_EQ(job.contains("Trib aprox"), *c.tributos != 0);
    }
    MDIdentity(*md).sMsgTributos.clear();
}

// A key that names no document, its check digit wrong (a digit changed, two neighbours swapped) or
// not a key at all (43 digits, an alphanumeric CNPJ in lower case): no DANFE comes out, and the
// operator is told why.
TEST_F(TransmitirNota, ADanfeWhoseKeyFailsItsCheckDigitIsNotPrinted)
{
    struct Caso
    {
        const char *chave, *motivo;
    };
    const Caso casos[] = {
        {"35261212345678000195650010000012341102030405", "dígito verificador não confere"},
        {"35261212345678000195560010000012341102030404", "dígito verificador não confere"},
        {"3526121234567800019565001000001234110203040", "Chave de acesso inválida no retorno: "},
        {"35260712abc34501de35650010000012341102030418", "Chave de acesso inválida no retorno: "}, // lower case
        {"35260712ABC34501DE35650010000012341102030417", "dígito verificador não confere"},
    };
    for (const Caso &c : casos) {
        TQfxNFCe q(MDLogs(*md), 3);
        q.Retorno.chNFe = QString::fromLatin1(c.chave);
        q.Retorno.xUrlDanfe = QStringLiteral("https://nfce.exemplo/consulta?chNFe=1&cHashQRCode=2");
        q.NotaFiscal.Nota().nNF = 12;
        prompter->esperarMensagemContendo(QStringLiteral("DANFE da NFC-e não impresso: "));
        const ResultadoExtrato r = TImprimirNota::ImprimirDanfeNFCe(q, MDIdentity(*md), Currency(5), false);
        EXPECT_FALSE(r.ok()) << c.chave;
        EXPECT_TRUE(r.erro.contains(QString::fromUtf8(c.motivo))) << r.erro.toStdString();
        EXPECT_TRUE(trabalhos().isEmpty()) << c.chave;
    }
}

// A sale closed while the authority is out of reach: the middleware issues its document offline
// and the query that follows finds it still offline, answering without the QR-code address and the
// XML. The issue's key, address and XML stand: the DANFE comes out in its two copies with the QR
// code of the issue, the key is recorded and the XML filed.
TEST_F(TransmitirNota, AnOfflineDocumentKeepsTheIssuesAddressSoItsDanfeIsPrinted)
{
    sim.comportamento({QStringLiteral("Autoriza=contingencia")});
    const int venda = vender({{1, "1"}});
    const ResultadoTransmissao r = transmitir(*md, venda);
    ASSERT_TRUE(r.ok()) << r.mensagem.toStdString();
    EXPECT_EQ(sim.pedidosEm(QStringLiteral("/NFCe/Autoriza")), 1);
    EXPECT_EQ(sim.pedidosEm(QStringLiteral("/NFCe/Consulta")), 1);
    EXPECT_EQ(nota("VNE_STATUS", venda).asString().trimmed(), QStringLiteral("O"));
    EXPECT_EQ(nota("VNE_TIPOEMISSAO", venda).asInteger(), 9);
    const QString chave = nota("VNE_CHAVENFE", venda).asString().trimmed();
    ASSERT_EQ(chave.size(), 44);
    EXPECT_FALSE(nota("VNE_HASHQRCODE", venda).asString().trimmed().isEmpty());
    QDirIterator xml(md->sPathNFeXML, {chave + QStringLiteral(".xml")}, QDir::Files, QDirIterator::Subdirectories);
    EXPECT_TRUE(xml.hasNext()) << "the offline XML is filed";

    const QString url = respostaAutorizacao().value(QStringLiteral("xUrlDanfe")).toString();
    ASSERT_FALSE(url.isEmpty());
    const QByteArray raster = TNFCeDanfe::RasterQrCode(TNFCeDanfe::GerarQrCode(url, TErrorCorretion::QualityMedium), 2, 3, 48 * 12);
    const QList<QByteArray> jobs = trabalhos();
    ASSERT_EQ(jobs.size(), 2);
    for (const QByteArray &job : jobs) {
        EXPECT_TRUE(job.contains("EMITIDA EM CONTING"));
        EXPECT_TRUE(job.contains(TNFCeDanfe::ChaveEmGrupos(chave).trimmed().toLatin1()));
        EXPECT_TRUE(job.contains(raster));
    }
}

// Only what the query left empty is taken from the issue.
TEST(CompletarContingencia, FillsOnlyWhatTheQueryLeftEmpty)
{
    TRetorno emissao;
    emissao.chNFe = QStringLiteral("CHAVE-EMISSAO");
    emissao.xUrlDanfe = QStringLiteral("https://consulta?chNFe=1");
    emissao.XmlCompactado = QStringLiteral("H4sI");
    emissao.dhRetorno = QStringLiteral("2026-12-15T10:00:00");
    TRetorno consulta;
    consulta.cStat = QStringLiteral("M0034");
    consulta.chNFe = QStringLiteral("CHAVE-CONSULTA");
    consulta.xUrlDanfe = QStringLiteral("null");
    TEnviarNotaNFCE::CompletarContingencia(consulta, emissao);
    EXPECT_EQ(consulta.chNFe, QStringLiteral("CHAVE-CONSULTA"));
    EXPECT_EQ(consulta.xUrlDanfe, emissao.xUrlDanfe);
    EXPECT_EQ(consulta.XmlCompactado, emissao.XmlCompactado);
    EXPECT_EQ(consulta.dhRetorno, emissao.dhRetorno);
    EXPECT_EQ(consulta.cStat, QStringLiteral("M0034"));
}

TEST_F(TransmitirNota, ARejectionLeavesTheDocumentToBeCorrectedAndPrintsNothing)
{
    sim.comportamento({QStringLiteral("Autoriza=rejeitar")});
    const int venda = vender({{1, "1"}});
    prompter->esperarMensagem(QStringLiteral("Erro: 225 >> Rejeição: Falha no Schema XML do lote de NFe"));
    const ResultadoTransmissao r = transmitir(*md, venda);
    EXPECT_EQ(r.desfecho, ResultadoTransmissao::Desfecho::Rejeitada);
    EXPECT_EQ(nota("VNE_STATUS", venda).asString(), QStringLiteral("R"));
    EXPECT_EQ(intencoes(), 0);
    EXPECT_TRUE(trabalhos().isEmpty());
}

TEST_F(TransmitirNota, HomologationRefusedByTheOperatorSendsNothing)
{
    definirConfig("CFG_NFCEAMBIENTE", "1");
    const int venda = vender({{1, "1"}});
    prompter->responder(false, QStringLiteral("O sistema está configurado para trabalhar com o ambiente de homologação da Sefaz. "
                                              "Este ambiente deve ser utilizado para testes. Desta forma, as vendas não serão "
                                              "contabilizadas na Sefaz. Confirma a transmissão neste ambiente?"));
    EXPECT_EQ(transmitir(*md, venda).desfecho, ResultadoTransmissao::Desfecho::NaoEnviada);
    EXPECT_EQ(sim.pedidosEm(QStringLiteral("/NFCe/Autoriza")), 0);
    EXPECT_EQ(nota("VNE_STATUS", venda).asString(), QStringLiteral("R"));
    EXPECT_EQ(intencoes(), 0);
}

// A middleware that does not answer after taking the document: the sale stays pending with its
// intent; the next call asks about the document and never sends it again.
TEST_F(TransmitirNota, ALostAnswerIsSettledByAQueryNeverByASecondSend)
{
    const int venda = vender({{1, "1"}});
    // Both the authorisation's answer and the query's that follows it are lost on the way.
    sim.comportamento({QStringLiteral("Autoriza=derrubar"), QStringLiteral("Consulta=derrubar")});
    prompter->esperarMensagemContendo(QStringLiteral("Erro na transmissão da NFC-e: "));
    const ResultadoTransmissao r = transmitir(*md, venda);
    EXPECT_EQ(r.desfecho, ResultadoTransmissao::Desfecho::Pendente);
    EXPECT_EQ(nota("VNE_STATUS", venda).asString(), QStringLiteral("R"));
    EXPECT_EQ(intencoes(), 1);
    sim.comportamento({});
    ASSERT_TRUE(transmitir(*md, venda).ok());
    EXPECT_EQ(sim.pedidosEm(QStringLiteral("/NFCe/Autoriza")), 1);
    EXPECT_EQ(nota("VNE_STATUS", venda).asString(), QStringLiteral("T"));
    EXPECT_EQ(intencoes(), 0);
}

// A middleware that cannot be reached took nothing: the document is sent by the next call.
TEST_F(TransmitirNota, AnUnreachableMiddlewareTookNothingAndTheNextCallSends)
{
    const int venda = vender({{1, "1"}});
    definirConfig("CFG_NFEQFXPORTA", "1");
    prompter->esperarMensagemContendo(QStringLiteral("Erro na transmissão da NFC-e: "));
    EXPECT_EQ(transmitir(*md, venda).desfecho, ResultadoTransmissao::Desfecho::Pendente);
    EXPECT_EQ(intencoes(), 0);
    definirConfig("CFG_NFEQFXPORTA", sim.porta());
    ASSERT_TRUE(transmitir(*md, venda).ok());
    EXPECT_EQ(sim.pedidosEm(QStringLiteral("/NFCe/Autoriza")), 1);
}

// The authority never answered the document (the middleware's M0020), though it got it: the sale
// as issued is cancelled under its control, its document left pending for a cancellation (which
// goes out at once with the answer's key), and the sale goes on under a new control whose document
// is issued again: in offline contingency when the store works with it, as a CF-e on a terminal
// that falls back to SAT; without either the sale is only cancelled.
TEST_F(TransmitirNota, ADocumentTheAuthorityNeverAnsweredIsCancelledAndIssuedAgainUnderANewControl)
{
    struct Caso
    {
        const char *nome;
        bool contingencia;
        int tipoTerminal;
        ResultadoTransmissao::Desfecho desfecho;
        const char *statusAntigo; // the old document after the handling
        const char *statusNovo;   // the new one, "" when the sale did not move
        int modeloNovo;
        int autorizacoes;
    };
    const Caso casos[] = {
        {"offline contingency", true, emNFC, ResultadoTransmissao::Desfecho::Autorizada, "P", "O", 65, 2},
        {"falls back to SAT", false, emNFC_SAT, ResultadoTransmissao::Desfecho::Autorizada, "P", "T", 59, 2},
        {"only cancelled", false, emNFC, ResultadoTransmissao::Desfecho::Cancelada, "T", "", 0, 1},
    };
    definirConfig("CFG_NFCEJUSTIFICATIVAM20", "77");
    executar("INSERT INTO CADJUSTIFICATIVA (LOJ_CODIGO, JUS_CODIGO, JUS_DESCRICAO, JUS_ATIVO, JUS_TIPO) VALUES "
             "(1, 77, 'SISTEMA CANCELOU APOS FALHA NA SEFAZ', 'S', 'C')");
    definirConfig("CFG_SATIMPCFEOBRIGATORIO", "S");
    int autorizacoes = 0, cancelamentos = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        definirConfig("CFG_NFCETRABCONTINGOFFLINE", c.contingencia ? "S" : "N");
        md->iPDV_TIPOEMISSAOQFX = c.tipoTerminal;
        sim.comportamento({QStringLiteral("Autoriza=sem-sefaz-recebida")});
        const int venda = vender({{1, "2"}, {2, "1"}});
        const QString situacao = ler("SELECT VEN_SITUACAO FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", venda}}).asString();
        const int trabalhosAntes = int(trabalhos().size());
        if (QByteArray(c.statusNovo).isEmpty())
            prompter->esperarMensagem(QStringLiteral("Nota cancelada. servidor off-line e sem opções de contingência para a UF selecionada."));
        md->AbrirVenda(md->dCAI_DATA, venda);
        const ResultadoTransmissao r = TTransmitirNotaNFCE::TransmitirNota(*md, {}, venda, md->dCAI_DATA, true, true);
        const int novo = int(md->cdsVenda.FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger());
        md->FecharVenda();
        EXPECT_EQ(r.desfecho, c.desfecho) << r.mensagem.toStdString();
        autorizacoes += c.autorizacoes;
        EXPECT_EQ(sim.pedidosEm(QStringLiteral("/NFCe/Autoriza")), autorizacoes);
        // The old document is cancelled at the authority with its key and the store's reason.
        ASSERT_EQ(sim.pedidosEm(QStringLiteral("/NFCe/Cancela")), ++cancelamentos);
        const QString pedidoCanc = sim.pedidos().filter(QStringLiteral("/NFCe/Cancela")).last();
        EXPECT_TRUE(pedidoCanc.contains(QStringLiteral("SISTEMA CANCELOU APOS FALHA NA SEFAZ"))
                    || QByteArray(c.statusNovo).isEmpty())
            << pedidoCanc.toStdString();
        EXPECT_TRUE(pedidoCanc.contains(QStringLiteral("\"tpEvento\":\"110111\""))) << pedidoCanc.toStdString();
        EXPECT_EQ(intencoes(), 0);

        // The old control: the sale and its items cancelled, its document as the case leaves it.
        EXPECT_EQ(ler("SELECT VEN_SITUACAO FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", venda}}).asString(), QStringLiteral("C"));
        EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM WHERE VEN_CONTROLE = :V AND VIT_CANCELADO = 'S'", {{"V", venda}}).asInteger(), 2);
        EXPECT_EQ(ler("SELECT COUNT(*) FROM CANCVENDAITEM WHERE VEN_CONTROLE = :V AND CCI_USUOPERADOR = 'SISTEMA***' AND "
                      "CCI_MOMENTO = 'S'", {{"V", venda}}).asInteger(), 2);
        EXPECT_EQ(nota("VNE_STATUS", venda).asString(), QString::fromLatin1(c.statusAntigo));
        const int numeroAntigo = int(nota("VNE_NUMERO", venda).asInteger());
        EXPECT_GT(numeroAntigo, 0);
        if (QByteArray(c.statusNovo).isEmpty()) {
            EXPECT_EQ(novo, venda) << "the sale did not move";
            EXPECT_EQ(int(trabalhos().size()), trabalhosAntes) << "nothing printed";
            continue;
        }
        EXPECT_EQ(nota("VNE_TIPOENVIOPENDENTE", venda).asString(), QStringLiteral("T"));
        EXPECT_EQ(nota("JUS_CODIGOCANC", venda).asInteger(), 77);

        // The new control: the sale going on, whole, with its document issued again.
        ASSERT_NE(novo, venda);
        EXPECT_EQ(ler("SELECT VEN_SITUACAO FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", novo}}).asString(), situacao);
        EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAITEM WHERE VEN_CONTROLE = :V AND COALESCE(VIT_CANCELADO, 'N') = 'N'", {{"V", novo}}).asInteger(), 2);
        EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDAFINAL WHERE VEN_CONTROLE = :V", {{"V", novo}}).asInteger(),
                  ler("SELECT COUNT(*) FROM VENDAFINAL WHERE VEN_CONTROLE = :V", {{"V", venda}}).asInteger());
        EXPECT_NE(ler("SELECT VBA_CONTROLE FROM VENDABALCAO WHERE VEN_CONTROLE = :V", {{"V", novo}}).asInteger(),
                  ler("SELECT VBA_CONTROLE FROM VENDABALCAO WHERE VEN_CONTROLE = :V", {{"V", venda}}).asInteger());
        EXPECT_EQ(nota("VNE_STATUS", novo).asString(), QString::fromLatin1(c.statusNovo));
        EXPECT_EQ(nota("VNE_MODELODOC", novo).asInteger(), c.modeloNovo);
        EXPECT_EQ(nota("VNE_NOTAORIGINAL", novo).asInteger(), numeroAntigo);
        if (c.contingencia) {
            EXPECT_EQ(nota("VNE_TIPOEMISSAO", novo).asInteger(), 9);
            EXPECT_NE(nota("VNE_NUMERO", novo).asInteger(), numeroAntigo);
            EXPECT_EQ(ler("SELECT J.JUS_DESCRICAO FROM VENDANFE N INNER JOIN CADJUSTIFICATIVA J ON J.LOJ_CODIGO = N.LOJ_CODIGO AND "
                          "J.JUS_CODIGO = N.JUS_CODIGOCONTING WHERE N.VEN_CONTROLE = :V", {{"V", novo}}).asString().trimmed(),
                      QStringLiteral("SERVICO SEFAZ INOPERANTE"));
            // the contingency DANFE, the consumer's and the establishment's copy
            const QList<QByteArray> jobs = trabalhos().mid(trabalhosAntes);
            ASSERT_EQ(jobs.size(), 2);
            EXPECT_TRUE(jobs.at(0).contains("EMITIDA EM CONTING"));
        } else {
            EXPECT_GT(nota("VNE_NUMERO", novo).asInteger(), 0) << "the CF-e's number";
            EXPECT_FALSE(nota("VNE_SATNUMSERIE", novo).isNull());
            EXPECT_GT(int(trabalhos().size()), trabalhosAntes) << "the SAT extract";
        }
    }
}

// A table sale issued again keeps its table control on the sale going on; the cancelled copy takes
// the next free table control of the open days.
TEST_F(TransmitirNota, ATableSaleIssuedAgainKeepsItsTableControl)
{
    definirConfig("CFG_NFCETRABCONTINGOFFLINE", "S");
    sim.comportamento({QStringLiteral("Autoriza=sem-sefaz-recebida")});
    const int venda = vender({{1, "1"}});
    executar("DELETE FROM VENDABALCAO WHERE VEN_CONTROLE = :V", {{"V", venda}});
    executar("UPDATE VENDA SET VEN_TIPOVENDA = 3 WHERE VEN_CONTROLE = :V", {{"V", venda}});
    executar("INSERT INTO VENDAMESA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, MES_CODIGO, VME_CONTROLE) VALUES (1, :D, :V, 12, 5)",
             {{"D", md->dCAI_DATA}, {"V", venda}});
    executar("INSERT INTO VENDAMESAAUX (LOJ_CODIGO, VME_CONTROLE) VALUES (1, 1)"); // another terminal holds 1
    md->AbrirVenda(md->dCAI_DATA, venda);
    ASSERT_TRUE(TTransmitirNotaNFCE::TransmitirNota(*md, {}, venda, md->dCAI_DATA, true, true).ok());
    const int novo = int(md->cdsVenda.FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger());
    md->FecharVenda();
    ASSERT_NE(novo, venda);
    EXPECT_EQ(ler("SELECT VME_CONTROLE FROM VENDAMESA WHERE VEN_CONTROLE = :V", {{"V", novo}}).asInteger(), 5);
    EXPECT_EQ(ler("SELECT MES_CODIGO FROM VENDAMESA WHERE VEN_CONTROLE = :V", {{"V", venda}}).asInteger(), 12);
    EXPECT_EQ(ler("SELECT VME_CONTROLE FROM VENDAMESA WHERE VEN_CONTROLE = :V", {{"V", venda}}).asInteger(), 2);
}

// ---- across processes ----

// The child that sells and dies on its way to the middleware: a fresh store of its own, whose
// database and folder it names before it goes (they outlive it for the next start).
class FilhoEnvio : public TransmitirNota
{
public:
    void TestBody() override
    {
        if (qEnvironmentVariable(kContingencia) == QLatin1String("S"))
            definirConfig("CFG_NFCETRABCONTINGOFFLINE", "S");
        const int venda = vender({{1, "1"}});
        std::printf("BANCO=%s\nPASTA=%s\n", qPrintable(db.lojaPath()), qPrintable(pasta.path()));
        std::fflush(stdout);
        QuedaProcesso::morrerEm(qEnvironmentVariable(kPonto));
        (void)transmitir(*md, venda);
        ADD_FAILURE() << "not killed";
    }
};

// The next start of the program on that database and folder.
class FilhoInicio : public ::testing::Test
{
public:
    void TestBody() override
    {
        ScriptedPrompter prompter;
        if (qEnvironmentVariable(kAvisoEspera) == QLatin1String("S"))
            prompter.esperarMensagemContendo(kAguardamEnvio);
        const QString pasta = qEnvironmentVariable(kPasta);
        auto md = std::make_unique<TMD>();
        TMDCore::makeCurrent(md.get());
        FbConnectionParams p;
        p.database = qEnvironmentVariable(kBanco);
        md->abrirConexao(p);
        TerminalTeste::preparar(*md, pasta);
        terminalNFCe(*md, pasta);
        // The start of the program, with the hooks the shell wires.
        Shell::registrarGanchos();
        ASSERT_TRUE(bool(TMDGanchos::instancia().tratarQuedaSistema));
        TMDGanchos::instancia().tratarQuedaSistema(*md);
        for (const QString &t : prompter.textos())
            std::printf("MENSAGEM=%s\n", qPrintable(QString(t).replace(QLatin1Char('\r'), QLatin1Char('|'))));
        std::fflush(stdout);
        TerminalTeste::encerrar(md, false);
    }
};

const bool registradoFilho = [] {
    if (qEnvironmentVariable(kFase) == QLatin1String("enviar"))
        ::testing::RegisterTest("FilhoTransmissao", "Executar", nullptr, nullptr, __FILE__, __LINE__,
                                []() -> ::testing::Test * { return new FilhoEnvio; });
    else if (qEnvironmentVariable(kFase) == QLatin1String("iniciar"))
        ::testing::RegisterTest("FilhoTransmissao", "Executar", nullptr, nullptr, __FILE__, __LINE__,
                                []() -> ::testing::Test * { return new FilhoInicio; });
    return true;
}();

TEST(QuedaTransmissao, ATransmissionCutOffIsSettledAtStartWithoutSendingTheDocumentTwice)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    struct Caso
    {
        const char *ponto;
        int enviadas;             // authorisations the stand-in took
        const char *statusDepois; // the document after the start
    };
    const Caso casos[] = {
        {"nfce.intencao", 0, "R"},   // never sent: unknown there, left for a resend
        {"nfce.enviada", 1, "T"},    // sent, answer not recorded: the query records it
        {"nfce.registrada", 1, "T"}, // recorded, intent not cleared: the query confirms it
    };
    SimuladorQfx sim;
    ASSERT_TRUE(sim.iniciar()) << sim.erro().toStdString();
    int autorizacoes = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.ponto);
        QuedaProcesso::Resultado r = QuedaProcesso::executar(
            QStringLiteral("FilhoTransmissao.Executar"), QDir::tempPath(),
            {{QString::fromLatin1(kFase), QStringLiteral("enviar")},
             {QString::fromLatin1(kPonto), QString::fromLatin1(c.ponto)},
             {QString::fromLatin1(kPortaQfx), sim.porta()}});
        ASSERT_TRUE(r.morreu) << r.saida.toStdString();
        const SaidaFilho filho(r.saida);
        const QString &banco = filho.banco, &pasta = filho.pasta;
        ASSERT_FALSE(banco.isEmpty()) << r.saida.toStdString();
        autorizacoes += c.enviadas;
        EXPECT_EQ(sim.pedidosEm(QStringLiteral("/NFCe/Autoriza")), autorizacoes);
        EXPECT_EQ(lerBanco(banco, QStringLiteral("SELECT COUNT(*) FROM NFCEENVIO")).asInteger(), 1);

        const bool aguarda = QByteArray(c.statusDepois) == "R";
        r = QuedaProcesso::executar(QStringLiteral("FilhoTransmissao.Executar"), pasta,
                                    {{QString::fromLatin1(kFase), QStringLiteral("iniciar")},
                                     {QString::fromLatin1(kBanco), banco},
                                     {QString::fromLatin1(kPasta), pasta},
                                     {QString::fromLatin1(kAvisoEspera), aguarda ? QStringLiteral("S") : QString()}});
        ASSERT_FALSE(r.morreu);
        ASSERT_EQ(r.codigo, 0) << r.saida.toStdString();
        if (aguarda) {
            // the document left unsent is named: its sale, day, number and series
            const QString linha = QStringLiteral("Venda %1 de %2 - NFC-e %3 série %4")
                                      .arg(lerBanco(banco, QStringLiteral("SELECT VEN_CONTROLE FROM VENDANFE")).asInteger())
                                      .arg(lerBanco(banco, QStringLiteral("SELECT CAI_DATA FROM VENDANFE")).asDate().toString(QStringLiteral("dd/MM/yyyy")))
                                      .arg(lerBanco(banco, QStringLiteral("SELECT VNE_NUMERO FROM VENDANFE")).asInteger())
                                      .arg(lerBanco(banco, QStringLiteral("SELECT VNE_SERIE FROM VENDANFE")).asString().trimmed());
            EXPECT_TRUE(QString::fromUtf8(r.saida).contains(QStringLiteral("MENSAGEM=") + QString(kAguardamEnvio).replace(QLatin1Char('\r'), QLatin1Char('|'))
                                                            + linha + QLatin1Char('|')))
                << r.saida.toStdString();
        }
        EXPECT_EQ(sim.pedidosEm(QStringLiteral("/NFCe/Autoriza")), autorizacoes) << "the start sends nothing";
        EXPECT_EQ(lerBanco(banco, QStringLiteral("SELECT VNE_STATUS FROM VENDANFE")).asString(), QString::fromLatin1(c.statusDepois));
        EXPECT_EQ(lerBanco(banco, QStringLiteral("SELECT COUNT(*) FROM NFCEENVIO")).asInteger(), 0);
    }
}

// The authority never answered and the sale is being issued again in contingency when the
// program falls: before the new document went out, or after, its answer not yet handled. The start
// finds the new document's intent and asks the middleware about it, never sending anything; the
// old document stays pending for its cancellation, the new one in contingency.
TEST(QuedaTransmissao, AFallWhileASaleIsIssuedAgainAfterAMissingAnswerIsSettledAtStart)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    struct Caso
    {
        const char *ponto;
        int enviadas; // authorisations the stand-in took (the first, unanswered, and the new one)
        bool aguarda; // the start names the new document as waiting to be sent
    };
    const Caso casos[] = {
        {"nfce.m20.copiada", 1, true},      // moved and copied; nothing more went out
        {"nfce.m20.cancelamento", 1, true}, // the old document's cancellation went out too
        {"nfce.m20.reemissao", 1, true},    // the new document's intent rewritten, not sent
        {"nfce.m20.reemitida", 2, false},   // sent: the query records it offline
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.ponto);
        // each store starts its numbers at 1: a middleware of its own
        SimuladorQfx sim;
        ASSERT_TRUE(sim.iniciar()) << sim.erro().toStdString();
        sim.comportamento({QStringLiteral("Autoriza=sem-sefaz-recebida")});
        QuedaProcesso::Resultado r = QuedaProcesso::executar(
            QStringLiteral("FilhoTransmissao.Executar"), QDir::tempPath(),
            {{QString::fromLatin1(kFase), QStringLiteral("enviar")},
             {QString::fromLatin1(kPonto), QString::fromLatin1(c.ponto)},
             {QString::fromLatin1(kContingencia), QStringLiteral("S")},
             {QString::fromLatin1(kPortaQfx), sim.porta()}});
        ASSERT_TRUE(r.morreu) << r.saida.toStdString();
        const SaidaFilho filho(r.saida);
        const QString &banco = filho.banco, &pasta = filho.pasta;
        ASSERT_FALSE(banco.isEmpty()) << r.saida.toStdString();
        const int autorizacoes = c.enviadas;
        EXPECT_EQ(sim.pedidosEm(QStringLiteral("/NFCe/Autoriza")), autorizacoes);
        EXPECT_EQ(lerBanco(banco, QStringLiteral("SELECT COUNT(*) FROM NFCEENVIO")).asInteger(), 1);

        r = QuedaProcesso::executar(QStringLiteral("FilhoTransmissao.Executar"), pasta,
                                    {{QString::fromLatin1(kFase), QStringLiteral("iniciar")},
                                     {QString::fromLatin1(kBanco), banco},
                                     {QString::fromLatin1(kPasta), pasta},
                                     {QString::fromLatin1(kAvisoEspera), c.aguarda ? QStringLiteral("S") : QString()}});
        ASSERT_FALSE(r.morreu);
        ASSERT_EQ(r.codigo, 0) << r.saida.toStdString();
        EXPECT_EQ(sim.pedidosEm(QStringLiteral("/NFCe/Autoriza")), autorizacoes) << "the start sends nothing";
        EXPECT_EQ(lerBanco(banco, QStringLiteral("SELECT COUNT(*) FROM NFCEENVIO")).asInteger(), 0);
        // the old sale cancelled with its document pending, the new one's document in contingency
        EXPECT_EQ(lerBanco(banco, QStringLiteral("SELECT VEN_SITUACAO FROM VENDA WHERE VEN_CONTROLE = "
                                                 "(SELECT MIN(VEN_CONTROLE) FROM VENDANFE)"))
                      .asString(),
                  QStringLiteral("C"));
        EXPECT_EQ(lerBanco(banco, QStringLiteral("SELECT VNE_STATUS || VNE_TIPOEMISSAO FROM VENDANFE WHERE VEN_CONTROLE = "
                                                 "(SELECT MAX(VEN_CONTROLE) FROM VENDANFE)"))
                      .asString(),
                  QStringLiteral("O9"));
        EXPECT_EQ(lerBanco(banco, QStringLiteral("SELECT VNE_STATUS FROM VENDANFE WHERE VEN_CONTROLE = "
                                                 "(SELECT MIN(VEN_CONTROLE) FROM VENDANFE)"))
                      .asString(),
                  QStringLiteral("P"));
    }
}

} // namespace
