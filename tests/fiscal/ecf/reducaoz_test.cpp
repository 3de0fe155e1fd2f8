// The Z reduction procedure on the simulated Bematech printer: confirmed, refused, refused for
// want of permission, and interrupted by a crash before and after the printer issued it; the
// recovery finishes or reports it and never issues it twice. Then the dialog's message rules.
#include "core/startup/Pastas.h"
#include "EcfTeste.h"

#include "core/journal/OperacaoJournal.h"
#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/Untecf_arquivosfiscais.h"
#include "fiscal/ecf/Untecf_reducaoz.h"
#include "fiscal/ecf/drivers/Untbematech.h"
#include "sale/model/TMD.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <stdexcept>

using namespace Untecf;

namespace {

struct Queda : std::runtime_error
{
    Queda() : std::runtime_error("queda") {}
};

// The day's legal file after the reduction, by the program's version, while nobody provides it.
constexpr const char *kSemArquivoMovimento = "O arquivo de Movimento por ECF ainda não está disponível neste terminal.";
constexpr const char *kSemRegistroPAF = "O Registro do PAF-ECF da Redução Z ainda não está disponível neste terminal.";

} // namespace

class ReducaoZTeste : public EcfTeste
{
protected:
    void SetUp() override
    {
        EcfTeste::SetUp();
        if (HasFatalFailure())
            return;
        md->sPathDados = pasta.filePath(QStringLiteral("dados")) + QLatin1Char('/');
        md->sPathExecApli = pasta.filePath(QStringLiteral("programa"));
        QDir().mkpath(md->sPathDados);
        QDir().mkpath(md->sPathExecApli);
        md->sNumeroSerieECF = serieImpressora();
        md->sUSU_NOME = QStringLiteral("GERENTE");
        registrarImpressora();
        executar("INSERT INTO CADUSUARIO (USU_NOME, PER_CODIGO) VALUES ('GERENTE', 0)");
        executar("INSERT INTO CADPROGRAMA (PRG_FORM, PRG_DESCRICAO) VALUES ('mnuECFReducaoZ', 'Redução Z')");
        permitir();
        GanchosReducaoZ::instancia() = GanchosReducaoZ();
        GanchosReducaoZ::instancia().confirmar = [this](bool confirmacao) {
            modos << confirmacao;
            return resposta;
        };
        for (const char *t : {"Aguarde, processando...", "Aguarde, emitindo a Redução Z...", "Obtendo os dados do ECF...",
                              "Aguarde, gerando movimento por ECF...", kSemArquivoMovimento, kSemRegistroPAF})
            prompter->permitirMensagem(QString::fromUtf8(t));
        ASSERT_TRUE(Untbematech::Bem1_LeituraX()); // the printer's day is open
    }

    void TearDown() override
    {
        PontoQueda::Instalar({});
        GanchosReducaoZ::instancia() = GanchosReducaoZ();
        EcfTeste::TearDown();
    }

    void permitir()
    {
        executar("INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) VALUES (1, 'GERENTE', 'mnuECFReducaoZ', '1')");
    }

    int crz()
    {
        QString t;
        EXPECT_TRUE(Untbematech::Bem1_ObterCRZ(t));
        return t.trimmed().toInt();
    }

    // Every log the terminal wrote.
    QString logs()
    {
        QString tudo;
        QDirIterator it(md->sPathLOG, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly))
                tudo += QString::fromUtf8(f.readAll());
        }
        return tudo;
    }

    bool journal() { return md->ExisteControleOperacao(); }

    // The procedure stopped at a point, as when the process dies there.
    void cairEm(const char *ponto)
    {
        const std::string alvo = ponto;
        PontoQueda::Instalar([alvo](const char *nome) {
            if (alvo == nome)
                throw Queda();
        });
        EXPECT_THROW(EmitirReducaoZ(), Queda);
        PontoQueda::Instalar({});
    }

    bool resposta = true;
    QList<bool> modos;
};

TEST_F(ReducaoZTeste, AConfirmedReductionClosesThePrintersDayAndRecordsIt)
{
    const int antes = crz();
    EmitirReducaoZ();
    EXPECT_EQ(modos, QList<bool>{true});
    EXPECT_EQ(crz(), antes + 1);
    bool pendente = true, aberto = true;
    ASSERT_TRUE(Untbematech::Bem1_ZPendente(pendente));
    EXPECT_FALSE(pendente);
    ASSERT_TRUE(Untbematech::Bem1_DiaAberto(aberto));
    EXPECT_FALSE(aberto);
    EXPECT_FALSE(journal());
    const QString l = logs();
    EXPECT_EQ(l.count(QStringLiteral("Redução Z: emitida com sucesso pelo sistema")), 2) << l.toStdString(); // audit and day log
    // nobody captures the reduction's data in this build: the audit row says so
    EXPECT_TRUE(l.contains(QStringLiteral("Dados da Redução Z: não obtidos devido a alguma falha"))) << l.toStdString();
    EXPECT_TRUE(prompter->semRespostasPendentes());
}

// The day's legal file is asked for after every reduction: without its generator the operator is
// told and the log names the hook; the reduction itself stands.
TEST_F(ReducaoZTeste, WithoutTheLegalFilesGeneratorTheOperatorIsToldAndTheLogNamesTheHook)
{
    md->gr_VersSistPAF = 5.3; // the movement file's version of the program rules
    const int antes = crz();
    EmitirReducaoZ();
    EXPECT_EQ(crz(), antes + 1);
    EXPECT_TRUE(prompter->contem(QString::fromUtf8(kSemArquivoMovimento))) << prompter->textos().join('|').toStdString();
    const QString l = logs();
    EXPECT_TRUE(l.contains(QStringLiteral("Untecf::GanchosReducaoZ.movimentoPorECF"))) << l.toStdString();
    EXPECT_TRUE(l.contains(QStringLiteral("o arquivo legal do dia não foi gerado"))) << l.toStdString();
}

TEST_F(ReducaoZTeste, ARefusedConfirmationLeavesThePrinterAsItWas)
{
    resposta = false;
    const int antes = crz();
    EmitirReducaoZ();
    EXPECT_EQ(modos, QList<bool>{true});
    EXPECT_EQ(crz(), antes);
    bool aberto = false;
    ASSERT_TRUE(Untbematech::Bem1_DiaAberto(aberto));
    EXPECT_TRUE(aberto);
    EXPECT_FALSE(journal());
    EXPECT_FALSE(logs().contains(QStringLiteral("Redução Z:")));
}

TEST_F(ReducaoZTeste, AUserWithoutTheRightIsRefusedBeforeAnyQuestion)
{
    executar("DELETE FROM CADPERMISSAO");
    prompter->esperarMensagemContendo(QStringLiteral("ACESSO NÃO AUTORIZADO!"));
    const int antes = crz();
    EmitirReducaoZ();
    EXPECT_TRUE(modos.isEmpty());
    EXPECT_EQ(crz(), antes);
    EXPECT_TRUE(prompter->semRespostasPendentes());
}

TEST_F(ReducaoZTeste, ACrashAfterThePrinterIssuedItIsFinishedAtStartWithoutASecondReduction)
{
    const int antes = crz();
    cairEm("reducaoz.emitida");
    EXPECT_EQ(crz(), antes + 1);
    ASSERT_TRUE(journal());
    EXPECT_FALSE(logs().contains(QStringLiteral("Redução Z: emitida com sucesso pelo sistema")));

    // nobody makes the day's file in this build: the operator is told what is left and where
    prompter->esperarMensagemContendo(QStringLiteral("A Redução Z foi emitida, mas ainda falta gerar os dados da Redução Z"));
    EXPECT_EQ(TratarQuedaReducaoZ(*md, true), QuedaReducaoZ::Concluida);
    EXPECT_TRUE(prompter->contem(QStringLiteral("e o arquivo de Movimento por ECF de %1 (Módulos Fiscais, \"Movimento por ECF\")")
                                     .arg(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")))))
        << prompter->textos().join('|').toStdString();
    EXPECT_EQ(crz(), antes + 1);
    EXPECT_FALSE(journal());
    EXPECT_EQ(logs().count(QStringLiteral("Redução Z: emitida com sucesso pelo sistema")), 2);
    // a second start finds nothing left to do
    EXPECT_EQ(TratarQuedaReducaoZ(*md, true), QuedaReducaoZ::Nenhuma);
    EXPECT_EQ(crz(), antes + 1);
}

// Killed anywhere after the printer issued the reduction: the next start finishes what the
// reduction owed (its data captured, the Z files sent, the day's movement file), each once, and
// never issues a second reduction.
struct CasoPosReducao
{
    const char *ponto;
    int dados, envios, arquivos; // done before the crash
};

class PosReducaoZTeste : public ReducaoZTeste, public ::testing::WithParamInterface<CasoPosReducao>
{
};

TEST_P(PosReducaoZTeste, ACrashAfterThePrinterIssuedItLeavesTheDaysStepsToTheStartEachDoneOnce)
{
    const CasoPosReducao &c = GetParam();
    md->gr_VersSistPAF = 5.3; // the movement file's version of the program rules
    int dados = 0, envios = 0;
    QList<QDate> arquivos;
    GanchosReducaoZ &g = GanchosReducaoZ::instancia();
    g.obterDadosSintegra = [&dados](int, bool emitida) {
        EXPECT_TRUE(emitida);
        ++dados;
        return true;
    };
    g.enviarArquivoReducaoZ = [&envios] { ++envios; };
    g.movimentoPorECF = [&arquivos](int, const QDate &inicio, const QDate &fim) {
        EXPECT_EQ(inicio, fim);
        arquivos << inicio;
    };
    const int antes = crz();
    cairEm(c.ponto);
    EXPECT_EQ(crz(), antes + 1);
    ASSERT_TRUE(journal());
    EXPECT_EQ(dados, c.dados);
    EXPECT_EQ(envios, c.envios);
    EXPECT_EQ(int(arquivos.size()), c.arquivos);

    EXPECT_EQ(TratarQuedaReducaoZ(*md, true), QuedaReducaoZ::Concluida);
    EXPECT_EQ(crz(), antes + 1) << "never a second reduction";
    EXPECT_FALSE(journal());
    EXPECT_EQ(dados, 1);
    EXPECT_EQ(envios, 1);
    ASSERT_EQ(int(arquivos.size()), 1) << "the day's movement file, once";
    EXPECT_EQ(arquivos[0], QDate::currentDate());
    EXPECT_EQ(logs().count(QStringLiteral("Redução Z: emitida com sucesso pelo sistema")), 2);
    // a second start finds nothing left to do
    EXPECT_EQ(TratarQuedaReducaoZ(*md, true), QuedaReducaoZ::Nenhuma);
    EXPECT_EQ(dados + envios + int(arquivos.size()), 3);
    EXPECT_TRUE(prompter->semRespostasPendentes());
}

INSTANTIATE_TEST_SUITE_P(Pontos, PosReducaoZTeste,
                         ::testing::Values(CasoPosReducao{"reducaoz.emitida", 0, 0, 0}, // issued, nothing recorded
                                           CasoPosReducao{"reducaoz.respondida", 0, 0, 0}, // the steps after it journalled, nothing recorded
                                           CasoPosReducao{"reducaoz.gravada", 0, 0, 0}, // recorded, the steps after it journalled
                                           CasoPosReducao{"reducaoz.dados", 1, 0, 0},   // the reduction's data captured
                                           CasoPosReducao{"reducaoz.enviada", 1, 1, 0}, // the Z files sent
                                           CasoPosReducao{"reducaoz.arquivo", 1, 1, 1}), // the day's file written, the journal not cleared
                         [](const auto &info) {
                             std::string n = info.param.ponto;
                             return n.substr(n.find('.') + 1);
                         });

TEST_F(ReducaoZTeste, ACrashBeforeThePrinterWasDrivenIsReportedAndTheReductionStaysToBeDone)
{
    const int antes = crz();
    cairEm("reducaoz.intencao");
    ASSERT_TRUE(journal());
    prompter->esperarMensagem(QStringLiteral("A Redução Z foi interrompida e não foi emitida pela impressora fiscal. "
                                             "Emita-a novamente."));
    EXPECT_EQ(TratarQuedaReducaoZ(*md, true), QuedaReducaoZ::NaoEmitida);
    EXPECT_EQ(crz(), antes);
    EXPECT_FALSE(journal());
    EXPECT_FALSE(logs().contains(QStringLiteral("Redução Z: emitida com sucesso pelo sistema")));
    // the operator runs it again: one reduction in all
    EmitirReducaoZ();
    EXPECT_EQ(crz(), antes + 1);
    EXPECT_TRUE(prompter->semRespostasPendentes());
}

TEST_F(ReducaoZTeste, APrinterOutOfPaperRefusesTheReductionWhichIsRecordedAsFailedAndNotLeftPending)
{
    simular("papel", QStringLiteral("fim"));
    const int antes = crz();
    prompter->permitirMensagem(QStringLiteral("Impressora fiscal SEM PAPEL.\rPor favor, verifique a bobina da "
                                              "impressora antes de continuar."));
    prompter->permitirMensagem(QStringLiteral("Aguarde, verificando a impressora..."));
    EmitirReducaoZ();
    // the operator was told of the paper, and the failure is recorded; the follow-up still ran
    EXPECT_TRUE(prompter->contem(QStringLiteral("SEM PAPEL")));
    EXPECT_TRUE(logs().contains(QStringLiteral("Redução Z: erro ao emitir pelo sistema")));
    EXPECT_TRUE(prompter->contem(QStringLiteral("Aguarde, gerando movimento por ECF...")));
    EXPECT_EQ(crz(), antes);
    EXPECT_FALSE(journal());
    EXPECT_FALSE(logs().contains(QStringLiteral("Redução Z: emitida com sucesso pelo sistema")));
}

TEST_F(ReducaoZTeste, TheCat52FileOfTheDayIsWrittenWhenTheSettingAsks)
{
    executar("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, 'CFG_EXPARQCAT52AUTO', 'S') "
             "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)");
    ASSERT_TRUE(md->CarregarConfigGeral());
    // the library's answer folder, as its settings beside the program and the printer name it
    for (const QString &lugar : {md->sPathExecApli, pasta.path()}) {
        QFile ini(QDir(lugar).filePath(QStringLiteral("BemaFI32.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Sistema]\r\nPath=" + pasta.filePath(QStringLiteral("resposta")).toUtf8() + "\r\n");
    }
    const QString gerando = QStringLiteral("Aguarde, gerando arquivo portaria CAT-52...");
    prompter->permitirMensagem(gerando);
    prompter->permitirMensagem(gerando + QStringLiteral("\r( %1 ) ").arg(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))));
    prompter->esperarMensagem(QStringLiteral("Arquivo CAT-52 gerado com sucesso."));
    EmitirReducaoZ();
    // the day's file under the name the tax rule gives it, in the data folder's CAT-52, never
    // beside the program
    const QString padrao = QFileInfo(NomeArquivoCAT52(2, md->sNumeroSerieECF, QDate::currentDate())).fileName();
    EXPECT_TRUE(QDir(QDir(md->sPathExecApli).filePath(QStringLiteral("CAT-52"))).entryList({padrao}, QDir::Files).isEmpty());
    const QDir cat52(Pastas::gravacao(*md, QStringLiteral("CAT-52")));
    const QStringList feitos = cat52.entryList({padrao}, QDir::Files);
    ASSERT_EQ(feitos.size(), 1) << cat52.entryList(QDir::Files).join('|').toStdString();
    QFile f(cat52.filePath(feitos.first()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    const QStringList linhas = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_GE(linhas.size(), 3);
    EXPECT_TRUE(linhas[0].startsWith(QStringLiteral("E01") + md->sNumeroSerieECF));
    EXPECT_TRUE(linhas[2].startsWith(QStringLiteral("E12"))) << linhas[2].toStdString();
    EXPECT_TRUE(linhas[2].contains(QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))));
    EXPECT_FALSE(QFileInfo::exists(f.fileName() + QStringLiteral(".tmp")));
    EXPECT_TRUE(prompter->semRespostasPendentes());
}

// Killed after the printer issued the reduction, on a store that makes the CAT-52 file at each
// reduction: the next start makes the day's file, once, among the steps it finishes; when the file
// cannot be made the operator is told it is missing and where to make it.
struct CasoCat52Queda
{
    const char *ponto;
    bool possivel;   // the file can be made (else a plain file stands where its folder goes)
    int feitosAntes; // files made before the crash
};

class Cat52QuedaTeste : public ReducaoZTeste, public ::testing::WithParamInterface<CasoCat52Queda>
{
};

TEST_P(Cat52QuedaTeste, TheRecoveredReductionMakesTheDaysCat52FileOnceOrSaysItIsMissing)
{
    const CasoCat52Queda &c = GetParam();
    md->gr_VersSistPAF = 5.3;
    GanchosReducaoZ &g = GanchosReducaoZ::instancia();
    g.obterDadosSintegra = [](int, bool) { return true; };
    g.enviarArquivoReducaoZ = [] {};
    g.movimentoPorECF = [](int, const QDate &, const QDate &) {};
    executar("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, 'CFG_EXPARQCAT52AUTO', 'S') "
             "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)");
    ASSERT_TRUE(md->CarregarConfigGeral());
    for (const QString &lugar : {md->sPathExecApli, pasta.path()}) {
        QFile ini(QDir(lugar).filePath(QStringLiteral("BemaFI32.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Sistema]\r\nPath=" + pasta.filePath(QStringLiteral("resposta")).toUtf8() + "\r\n");
    }
    const QString destino = Pastas::gravacao(*md, QStringLiteral("CAT-52"));
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    const QString gerando = QStringLiteral("Aguarde, gerando arquivo portaria CAT-52...");
    prompter->permitirMensagem(gerando);
    prompter->permitirMensagem(gerando + QStringLiteral("\r( %1 ) ").arg(hoje));
    const QString feito = QStringLiteral("Arquivo CAT-52 gerado com sucesso.");
    const auto avisos = [this](const QString &inicio) {
        const QStringList t = prompter->textos();
        return int(std::count_if(t.cbegin(), t.cend(), [&inicio](const QString &x) { return x.startsWith(inicio); }));
    };
    for (const char *t : {"Arquivo CAT-52 gerado com sucesso.", "Falha na geração do Arquivo CAT-52.",
                          "Problemas na geração do Arquivo CAT-52."})
        prompter->permitirMensagem(QString::fromUtf8(t));
    cairEm(c.ponto);
    ASSERT_TRUE(journal());
    EXPECT_EQ(avisos(feito), c.feitosAntes);
    if (!c.possivel) {
        QFile tampa(destino);
        ASSERT_TRUE(tampa.open(QIODevice::WriteOnly));
    }

    const QString falta = QStringLiteral("o arquivo CAT-52 de %1 (Módulos Fiscais, \"Arquivo Portaria CAT-52\")").arg(hoje);
    const QString aviso = QStringLiteral("A Redução Z foi emitida, mas ainda falta gerar ") + falta + QLatin1Char('.');
    prompter->permitirMensagem(aviso);
    EXPECT_EQ(TratarQuedaReducaoZ(*md, true), QuedaReducaoZ::Concluida);
    EXPECT_FALSE(journal());
    const QString padrao = QFileInfo(NomeArquivoCAT52(2, md->sNumeroSerieECF, QDate::currentDate())).fileName();
    const QStringList feitos = QDir(destino).entryList({padrao}, QDir::Files);
    if (c.possivel) {
        EXPECT_EQ(feitos.size(), 1);
        EXPECT_EQ(avisos(feito), 1) << "the day's file, once: " << prompter->textos().join('|').toStdString();
        EXPECT_FALSE(prompter->contem(falta));
    } else {
        EXPECT_TRUE(feitos.isEmpty());
        EXPECT_TRUE(prompter->textos().contains(aviso)) << prompter->textos().join('|').toStdString();
    }
    EXPECT_EQ(TratarQuedaReducaoZ(*md, true), QuedaReducaoZ::Nenhuma);
}

INSTANTIATE_TEST_SUITE_P(Pontos, Cat52QuedaTeste,
                         ::testing::Values(CasoCat52Queda{"reducaoz.emitida", true, 0},   // issued, nothing after it
                                           CasoCat52Queda{"reducaoz.arquivo", true, 0},   // the last step before the file
                                           CasoCat52Queda{"reducaoz.cat52", true, 1},     // made, the journal not cleared
                                           CasoCat52Queda{"reducaoz.arquivo", false, 0}), // the file cannot be made
                         [](const auto &info) {
                             std::string n = info.param.ponto;
                             return n.substr(n.find('.') + 1) + (info.param.possivel ? "" : "Unmade");
                         });

// The message of the Z-reduction dialog from what the printer answered.
struct CasoMensagem
{
    const char *nome;
    DadosDiaECF dados;
    const char *esperada;
};

class MensagemReducaoZTeste : public ::testing::TestWithParam<CasoMensagem>
{
};

TEST_P(MensagemReducaoZTeste, FollowsThePrintersDay)
{
    EXPECT_EQ(MensagemReducaoZ(GetParam().dados).toStdString(), std::string(GetParam().esperada));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, MensagemReducaoZTeste,
    ::testing::Values(
        CasoMensagem{"MesmoDia", {"05/03/15", "05/03/15", "04/03/15", "23:00:00", true, false, 5},
                     "Se a redução Z for realizada, NÃO será mais possível operar a impressora no dia \r05/03/15."},
        CasoMensagem{"ZPendenteDoDiaAnterior", {"06/03/15", "05/03/15", "04/03/15", "23:00:00", true, true, 5},
                     "\rDeseja realmente emitir a redução Z?"},
        CasoMensagem{"MovimentoZerado", {"05/03/15", "00/00/00", "04/03/15", "23:00:00", false, false, 5},
                     "Se a redução Z for realizada NÃO será mais possível operar a impressora no dia \r05/03/15."},
        CasoMensagem{"UltimaZIlegivel", {"05/03/15", "00/00/00", "00/00/00", "00:00:00", false, false, 5},
                     "Se a redução Z for realizada NÃO será mais possível operar a impressora no dia \r31/12/99."},
        CasoMensagem{"ImpressoraDesligada", {}, "\rDeseja realmente emitir a redução Z?"},
        CasoMensagem{"ParouNoZPendente", {"05/03/15", "05/03/15", "04/03/15", "23:00:00", true, false, 4},
                     "\rDeseja realmente emitir a redução Z?"}),
    [](const auto &info) { return std::string(info.param.nome); });
