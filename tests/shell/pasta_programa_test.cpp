// An installed program's folder is read-only: every file a run writes where no setting places it
// (the fiscal middleware's copies, the micro terminal's unloads, the CAT-52 files, the signed list
// of the program's files, the print manager's files, a report's data packet, the makers' system
// folder with the libraries' settings, the DANFE logo, the call centre's mapping files, the Epson
// library's answer files, the SINTEGRA and sales-book files, the cash closing's saved
// copy) goes under the data folder, and nothing appears beside the program, even when the program
// is started from its own folder (the working folder is never where a run writes).
#include "backoffice/config/geral/ConfigGeral.h"
#include "cash/FechatoCaixa.h"
#include "cash/MicroTerminal.h"
#include "core/TMDCore.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_system.h"
#include "core/startup/Pastas.h"
#include "fiscal/ecf/Untecf_configuracao.h"
#include "fiscal/ecf/drivers/Untepson.h"
#include "fiscal/ecf/drivers/Untsweda.h"
#include "fiscal/ecf/DialogoCAT52.h"
#include "fiscal/invoice/nota/TGerarNotaNFCE.h"
#include "fiscal/invoice/qfx/Untqfxnfce.h"
#include "fiscal/paf/Untpafecf_relacao.h"
#include "fiscal/taxfiles/GerarArqMag.h"
#include "payment/tef/Untsitef.h"
#include "printing/RelatorioWindows.h"
#include "printing/Untfuncoes_impressora.h"
#include "sale/callcenter/GerenciadorCallCenter.h"
#include "sale/model/TMD.h"
#include "support/Arquivos.h"
#include "support/ScriptedPrompter.h"
#include "support/TerminalTeste.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QStringList conteudo(const QString &pasta)
{
    QStringList l;
    QDirIterator it(pasta, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        l << QDir(pasta).relativeFilePath(it.next());
    l.sort();
    return l;
}

} // namespace

TEST(PastaPrograma, EveryWriterOfARunWritesUnderTheDataFolderNeverBesideTheProgram)
{
    QTemporaryDir raiz;
    ASSERT_TRUE(raiz.isValid());
    const QString programa = raiz.filePath(QStringLiteral("programa")), dados = raiz.filePath(QStringLiteral("dados"));
    ASSERT_TRUE(QDir().mkpath(programa + QStringLiteral("/Relatorios")));
    ASSERT_TRUE(QDir().mkpath(dados));
    ASSERT_TRUE(QFile::copy(QStringLiteral(MENDRO_DEMO_DIR "/../../Relatorios/MapaVendas.json"), programa + QStringLiteral("/Relatorios/MapaVendas.json")));
    TestDatabase db;
    ScriptedPrompter prompter;
    TMD md;
    TMDCore::makeCurrent(&md);
    md.abrirConexao(db.loja());
    TerminalTeste::identificar(md, dados);
    Pastas::definir(md, dados, programa); // as start-up sets them
    Untpafecf::DefinirPastaPrograma(programa);
    // Read-only as an installation keeps it (a test run as the superuser writes all the same: the
    // folder's content is compared below).
    ASSERT_TRUE(QFile::setPermissions(programa, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup));
    const QStringList antes = conteudo(programa);
    // Started from its own folder: nothing may land in the working folder either.
    const PastaAtual atual(programa);
    ASSERT_TRUE(atual.pronta);

    Nfce::TQfxNFCe q(MDLogs(md), md.iPDV_CODIGO);
    TGerarNotaNFCE(md).ConfiguraNFCeSAT(q);
    RelatorioWindows mapa;
    QString erro;
    ASSERT_TRUE(mapa.Carregar(programa + QStringLiteral("/Relatorios/MapaVendas.json"), erro)) << erro.toStdString();
    // The SiTef library's settings, written when a TEF session starts.
    ASSERT_TRUE(Untsitef::ConfigurarPinPadSiTef(QStringLiteral("COM1")));
    const QString cliSiTef = QDir(Untfuncoes::SysSystemDir()).filePath(QStringLiteral("CliSiTef.ini"));
    EXPECT_TRUE(QFile::exists(cliSiTef));
    // The cash closing's saved copy with no folder set.
    db.executar(QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, :K, :V) "
                               "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"),
                {{"K", QStringLiteral("CFG_FECCXSALVARAUTOMATICAMENTE")}, {"V", QStringLiteral("S")}});
    md.CarregarConfigGeral();
    const QString relatorio = QDir(md.sPathTMPRelatorio).filePath(QStringLiteral("FECHATOCAIXA.TXT"));
    ASSERT_TRUE(QDir().mkpath(md.sPathTMPRelatorio));
    writeAll(relatorio, "FECHAMENTO DE CAIXA\r\n");
    const QDate dia(2026, 11, 30);
    FechatoCaixa::GravarArquivos(md, relatorio, 1, dia, 1, false);
    const QString copia = QDir(md.sPathTMPRelatorio).filePath(FechatoCaixa::NomeCopiaSalva(dia, 1, 1));
    EXPECT_TRUE(QFile::exists(copia)) << copia.toStdString();
    // The SINTEGRA file under its proposed name (its dialog's writer runs on this name).
    const QString sintegra = GerarArqMag::NomeArquivo(GerarArqMag::Arquivo::Sintegra, QStringLiteral("2026"), 11);
    const struct
    {
        const char *oque;
        QString onde;
    } escritores[] = {
        {"fiscal middleware's copies", q.sPastaCopias},
        {"micro terminal's unloads", Untfuncoes::DiretorioMicroTerminal()},
        {"CAT-52 files", DialogoCAT52::PastaPadrao()},
        {"signed list of the program's files", Untpafecf::ArquivoRelacao()},
        {"print manager's files", Untfuncoes::PastaGerenciadorImpressao()},
        {"sales map's data packet", mapa.arquivoDados()},
        {"makers' system folder", Untfuncoes::SysSystemDir()},
        {"Daruma framework's files", Untecf::PastaArquivosDaruma()},
        {"Sweda library's settings", Untsweda::ArquivoSWMFD()},
        {"SiTef library's settings", cliSiTef},
        {"DANFE logo", ConfigGeral::ArquivoLogoDanfe()},
        {"call centre's mapping files", GerenciadorCallCenter().sMapper},
        {"Epson library's answer files", Untepson::PastaRetornoLocal()},
        {"cash closing's saved copy", copia},
        {"SINTEGRA file", Pastas::arquivoLocal(md, sintegra)},
        {"Paraguayan sales book",
         Pastas::arquivoLocal(md, GerarArqMag::NomeArquivo(GerarArqMag::Arquivo::Paraguai, QStringLiteral("2026"), 11))},
    };
    const QString base = QDir(dados).absolutePath() + QLatin1Char('/');
    for (const auto &e : escritores) {
        SCOPED_TRACE(e.oque);
        EXPECT_TRUE(QDir(e.onde).absolutePath().startsWith(base)) << e.onde.toStdString();
        // Each can be written where it goes.
        const QString arquivo = QFileInfo(e.onde).suffix().isEmpty() ? QDir(e.onde).filePath(QStringLiteral("teste.txt")) : e.onde;
        ASSERT_TRUE(QDir().mkpath(QFileInfo(arquivo).absolutePath()));
        QFile f(arquivo);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << arquivo.toStdString();
    }
    EXPECT_EQ(conteudo(programa), antes) << "nothing was written beside the program";
    // Without MENDRO_DADOS a start takes "Mendro" in the home folder, never the program's folder.
    {
        const QByteArray dadosAntes = qgetenv("MENDRO_DADOS"), casaAntes = qgetenv("HOME");
        qunsetenv("MENDRO_DADOS");
        qputenv("HOME", QFile::encodeName(raiz.filePath(QStringLiteral("casa"))));
        EXPECT_EQ(QDir(TMDCore::pastaDadosPadrao()).absolutePath(), QDir(raiz.filePath(QStringLiteral("casa/Mendro"))).absolutePath());
        if (casaAntes.isEmpty())
            qunsetenv("HOME");
        else
            qputenv("HOME", casaAntes);
        if (!dadosAntes.isEmpty())
            qputenv("MENDRO_DADOS", dadosAntes);
    }
    (void)QFile::setPermissions(programa, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Untpafecf::DefinirPastaPrograma({});
    Untfuncoes::setDataFolder({});
    TMDCore::makeCurrent(nullptr);
}
