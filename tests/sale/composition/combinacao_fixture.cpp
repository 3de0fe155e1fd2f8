#include "combinacao_fixture.h"

#include "core/U_cipher.h"
#include "core/Untfuncoes_cipher.h"
#include "core/db/Schema.h"
#include "core/settings/Untmd.h"
#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/Untecf_ganchos.h"
#include "fiscal/ecf/Untecf_instalar.h"
#include "fiscal/ecf/drivers/DriverAmbiente.h"
#include "fiscal/ecf/drivers/Untbematech.h"
#include "sale/counter/TmdBalcao.h"
#include "sale/model/TMD.h"
#include "support/SimuladorECF.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
void rodarScript(CombinacaoTeste *, TestDatabase &db, const char *arquivo)
{
    QFile f(QString::fromUtf8(MENDRO_DEMO_DIR "/") + QString::fromLatin1(arquivo));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo;
    for (const QString &cmd : Schema::dividirComandos(QString::fromUtf8(f.readAll())))
        db.executar(cmd);
}
} // namespace

void CombinacaoTeste::SetUp()
{
    ASSERT_TRUE(pasta.isValid());
    ASSERT_TRUE(SimuladorECF::novaImpressora(pasta.path()));
    rodarScript(this, db, "0200_catalogue.sql");
    rodarScript(this, db, "1330_combinacao.sql");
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
    fiscal(false);
}

void CombinacaoTeste::TearDown()
{
    if (md)
        md->ExcluirControleOperacao();
    TmdBalcao::liberar();
    TmdBalcao::ganchos() = TmdBalcao::Ganchos();
    Untmd::gb_VendBalcFisc = false;
    md.reset();
    TMDCore::makeCurrent(nullptr);
    prompter.reset();
    Untecf::GanchosECF::instancia() = Untecf::GanchosECF();
    Untecf::DefinirRaizArquivoECF(QString());
    DriverAmbiente::instancia().restaurar();
}

void CombinacaoTeste::fiscal(bool sim)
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

void CombinacaoTeste::definirConfig(const QString &chave, const QString &valor)
{
    executar(QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, :K, :V) "
                            "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"),
             {{"K", chave}, {"V", valor}});
    md->CarregarConfigGeral();
}

void CombinacaoTeste::executar(const QString &sql, const SqlParams &params)
{
    db.executar(sql, params);
}

SqlValue CombinacaoTeste::ler(const QString &sql, const SqlParams &params)
{
    return db.ler(sql, params);
}

QString CombinacaoTeste::bobina()
{
    QFile f(pasta.filePath(QStringLiteral("bematech-bobina.txt")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(f.readAll());
}

Combinacao::ParametrosCombinacao CombinacaoTeste::parametros(bool touch)
{
    TmdBalcao &b = *bal;
    Combinacao::ParametrosCombinacao p{
        .TipoVenda = 1, .SistemaFiscal = b.bSistemaECF, .CAI_DATA = md->dCAI_DATA, .VEN_CONTROLE = b.iVEN_CONTROLE,
        .VIT_NUMLANCTO = b.iVIT_NUMLANCTO, .VIT_NUMLANCTOF = b.iVIT_NUMLANCTOF, .vTotBruto = b.vTotBruto,
        .VIT_HRPRODUCAOINI = b.dtVIT_HRPRODUCAOINI, .VendaAberta = b.bVendaAberta,
        .NovaVenda = [&b, touch] { return b.NovaVenda(touch ? QStringLiteral("TS") : QStringLiteral("D")) ? b.iVEN_CONTROLE : 0; }};
    if (touch)
        p.cdsCupom = &b.cdsCupom;
    else
        p.memCupom = &b.memCupom;
    return p;
}

void CombinacaoTeste::aplicar(const Combinacao::ResultadoCombinacao &r)
{
    if (!r.combinou)
        return;
    bal->iVIT_NUMLANCTO = r.VIT_NUMLANCTO;
    bal->iVIT_NUMLANCTOF = r.VIT_NUMLANCTOF;
    bal->vTotBruto = r.vTotBruto;
}

void CombinacaoTeste::abrirVendaComItem()
{
    Currency q(1);
    ASSERT_TRUE(bal->CarregarProduto(QStringLiteral("1"), QStringLiteral("D"), q));
    ASSERT_TRUE(bal->LanctoItem(bal->iPRO_CODIGO, QStringLiteral("D"), q));
}
