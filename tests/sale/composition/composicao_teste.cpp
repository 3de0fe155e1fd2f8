#include "composicao_teste.h"

#include "core/U_cipher.h"
#include "core/Untfuncoes_cipher.h"
#include "core/db/Schema.h"
#include "core/settings/Untmd.h"
#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/Untecf_ganchos.h"
#include "fiscal/ecf/Untecf_instalar.h"
#include "fiscal/ecf/drivers/DriverAmbiente.h"
#include "fiscal/ecf/drivers/Untbematech.h"
#include "sale/counter/TMDPreVenda.h"
#include "sale/counter/TmdBalcao.h"
#include "sale/counter/ui/ComposicaoBalcao.h"
#include "sale/model/TMD.h"
#include "sale/model/Untfuncoes_venda.h"
#include "support/SimuladorECF.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

void ComposicaoTeste::SetUp()
{
    ASSERT_TRUE(pasta.isValid());
    ASSERT_TRUE(SimuladorECF::novaImpressora(pasta.path()));
    for (const char *arquivo : {"/0200_catalogue.sql", "/1310_composicao.sql"}) {
        QFile demo(QStringLiteral(MENDRO_DEMO_DIR) + QLatin1String(arquivo));
        ASSERT_TRUE(demo.open(QIODevice::ReadOnly)) << arquivo;
        for (const QString &cmd : Schema::dividirComandos(QString::fromUtf8(demo.readAll())))
            executar(cmd);
    }
    executar("INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO, PDV_DESCRICAO) VALUES (1, 3, 'Caixa 3')");

    prompter = std::make_unique<ScriptedPrompter>();
    md = std::make_unique<TMD>();
    TMDCore::makeCurrent(md.get());
    md->abrirConexao(db.loja());
    md->iLojaPadrao = md->iLOJ_CODIGO = 1;
    md->iPDV_CODIGO = 3;
    md->iCAI_ABERTURA = 1;
    md->sUSU_NOME = QStringLiteral("CAIXA");
    md->iECF = 2;
    md->dDadosECF.ECF_MFD = true;
    md->dDadosECF.ECF_ARREDONDAMENTO = 1;
    md->dCAI_DATA = QDate::currentDate();
    md->sMOE_SIMBOLO = QStringLiteral("R$");
    md->sPathLOG = pasta.filePath(QStringLiteral("Log")) + QLatin1Char('/');
    md->sPathLogPDV = md->sPathLOG;
    md->sPathDados = pasta.path() + QLatin1Char('/');
    QDir().mkpath(md->sPathLOG);
    md->bDebbug = true;
    md->CarregarConfigGeral();
    md->ExcluirControleOperacao();

    Untecf::DefinirRaizArquivoECF(pasta.path());
    Untecf::GanchosECF::instancia() = Untecf::GanchosECF();
    Untecf::GanchosECF::instancia().esperar = [](int) {};
    DriverAmbiente::instancia().restaurar();
    DriverAmbiente::instancia().dormir = [](int) {};
    Untecf::InstalarServicosECF();
    Untecf::LigarVenda(*md);

    bal = &TmdBalcao::criar();
    TmdBalcao::ganchos() = TmdBalcao::Ganchos();
    ComposicaoBalcao::Registrar(); // as the program wires the counter at start
    fiscal(false);
}

void ComposicaoTeste::TearDown()
{
    if (md)
        md->ExcluirControleOperacao();
    TmdBalcao::liberar();
    TMDPreVenda::instancia().FecharPreVenda();
    TmdBalcao::ganchos() = TmdBalcao::Ganchos();
    Untmd::gb_VendBalcFisc = false;
    md.reset();
    TMDCore::makeCurrent(nullptr);
    prompter.reset();
    Untecf::GanchosECF::instancia() = Untecf::GanchosECF();
    Untecf::DefinirRaizArquivoECF(QString());
    DriverAmbiente::instancia().restaurar();
}

void ComposicaoTeste::fiscal(bool sim)
{
    Untmd::gb_VendBalcFisc = sim;
    bal->bSistemaECF = sim;
    if (!sim)
        return;
    QString gt, serie;
    ASSERT_TRUE(Untbematech::Bem1_NumeroGT(gt));
    ASSERT_TRUE(Untbematech::Bem1_NumSerie(serie));
    const QString caminho = Untecf::ArquivoECFIni();
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    const QString chave = U_cipher::cipherKey(U_cipher::CipherKey::RegistrationFile);
    f.write(Untfuncoes::Criptografar(serie.trimmed().leftJustified(20, QLatin1Char(' '), true) + Untecf::FormatarGT(gt), chave)
                .toLatin1()
            + "\r\n");
    f.close();
    ASSERT_TRUE(Untecf::LeituraX(2));
}

void ComposicaoTeste::definirConfig(const QString &chave, const QString &valor)
{
    executar(QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, :K, :V) "
                            "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"),
             {{"K", chave}, {"V", valor}});
    md->CarregarConfigGeral();
}

void ComposicaoTeste::executar(const QString &sql, const SqlParams &params)
{
    db.executar(sql, params);
}

SqlValue ComposicaoTeste::ler(const QString &sql, const SqlParams &params)
{
    return db.ler(sql, params);
}

ParametrosComposicao ComposicaoTeste::parametros(bool touch)
{
    const QString modo = touch ? QStringLiteral("TS") : QStringLiteral("D");
    if (!bal->bVendaAberta) {
        EXPECT_TRUE(bal->NovaVenda(modo, false)) << prompter->textos().join('|').toStdString();
    }
    if (touch && !bal->cdsCupom.Active())
        Untfuncoes::CriarListaCupom(bal->cdsCupom);
    return {.TipoVenda = 1,
            .SistemaFiscal = bal->bSistemaECF,
            .CAI_DATA = md->dCAI_DATA,
            .VEN_CONTROLE = bal->iVEN_CONTROLE,
            .VIT_NUMLANCTO = bal->iVIT_NUMLANCTO,
            .VIT_NUMLANCTOF = bal->iVIT_NUMLANCTOF,
            .vTotBruto = bal->vTotBruto,
            .cdsCupomForm = touch ? &bal->cdsCupom : nullptr,
            .memCupom = touch ? nullptr : &bal->memCupom};
}

QString ComposicaoTeste::bobina()
{
    QFile f(pasta.filePath(QStringLiteral("bematech-bobina.txt")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(f.readAll());
}

ComponenteDisponivel ComposicaoTeste::componente(Composicao &c, int produto)
{
    for (const CategoriaComposicao &cat : c.Categorias())
        for (const ComponenteDisponivel &comp : c.Componentes(cat.GRP_CODIGO))
            if (comp.PRO_CODIGO == produto)
                return comp;
    ADD_FAILURE() << "component " << produto << " is not offered";
    return {};
}
