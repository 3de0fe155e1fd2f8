#include "BalcaoTeste.h"

#include "core/db/Schema.h"
#include "core/security/PasswordHash.h"
#include "core/settings/Untmd.h"
#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/drivers/Untbematech.h"
#include "sale/counter/TMDPreVenda.h"
#include "sale/counter/TmdBalcao.h"
#include "sale/model/TMD.h"
#include "support/SimuladorECF.h"
#include "support/TerminalTeste.h"

#include <QFile>

using SimuladorECF::controle;
using SimuladorECF::pastaPlataforma;

void BalcaoTeste::SetUp()
{
    ASSERT_TRUE(pasta.isValid());
    ASSERT_TRUE(SimuladorECF::novaImpressora(pasta.path()));

    QFile demo(QStringLiteral(MENDRO_DEMO_DIR "/0200_catalogue.sql"));
    ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
    const QString script = QString::fromUtf8(demo.readAll());
    for (const QString &cmd : Schema::dividirComandos(script))
        executar(cmd);
    executar("INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO, PDV_DESCRICAO) VALUES (1, 3, 'Caixa 3')");
    executar("INSERT INTO CADOBSERVACAO (LOJ_CODIGO, OBS_CODIGO, OBS_DESCRICAO) VALUES (1, 1, 'SEM CEBOLA')");
    executar("INSERT INTO CADOBSERVACAO (LOJ_CODIGO, OBS_CODIGO, OBS_DESCRICAO) VALUES (1, 2, 'BEM PASSADO')");
    executar("INSERT INTO CADOBSERVACAO (LOJ_CODIGO, OBS_CODIGO, OBS_DESCRICAO) VALUES (1, 3, 'GELADO')");

    prompter = std::make_unique<ScriptedPrompter>();
    md = std::make_unique<TMD>();
    TMDCore::makeCurrent(md.get());
    md->abrirConexao(db.loja());
    TerminalTeste::preparar(*md, pasta.path());

    bal = &TmdBalcao::criar();
    TmdBalcao::ganchos() = TmdBalcao::Ganchos();
    fiscal(false);
}

void BalcaoTeste::TearDown()
{
    TerminalTeste::encerrar(md, true);
    prompter.reset();
}

void BalcaoTeste::fiscal(bool sim)
{
    Untmd::gb_VendBalcFisc = sim;
    bal->bSistemaECF = sim;
    if (!sim)
        return;
    // The day's first document and the registration file of this printer.
    ASSERT_TRUE(SimuladorECF::registrarImpressora());
    ASSERT_TRUE(Untecf::LeituraX(2));
}

void BalcaoTeste::simular(const char *chave, const QString &valor)
{
    ASSERT_EQ(controle()(chave, valor.toLatin1().constData()), 1) << chave;
}

void BalcaoTeste::preVendaTerminal(bool sim)
{
    md->sPDV_BALTERMAUTOATENDIMENTO = sim ? QStringLiteral("P") : QString();
}

QString BalcaoTeste::serieImpressora()
{
    QString s;
    EXPECT_TRUE(Untbematech::Bem1_NumSerie(s));
    return s.trimmed();
}

QString BalcaoTeste::cooImpressora()
{
    QString s;
    EXPECT_TRUE(Untecf::NumeroCupom(2, s));
    return s.trimmed();
}

bool BalcaoTeste::cupomAberto()
{
    return Untecf::CupomFiscalAberto(2);
}

void BalcaoTeste::definirConfig(const QString &chave, const QString &valor)
{
    executar(QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, :K, :V) "
                            "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"),
             {{"K", chave}, {"V", valor}});
    md->CarregarConfigGeral();
}

void BalcaoTeste::etiquetaBalanca()
{
    definirConfig("CFG_ETIQUETACODBARRAS", "S");
    definirConfig("CFG_MODELOETIQUETA", "Q");
    definirConfig("CFG_POSINICIALCODIGO", "2");
    definirConfig("CFG_QTDEDIGITOSCODIGO", "5");
    definirConfig("CFG_POSINICIALQTDETOTAL", "8");
    definirConfig("CFG_QTDEDIGITOSQTDETOTAL", "5");
    definirConfig("CFG_QTDECASASDECQTDETOTAL", "3");
}

void BalcaoTeste::executar(const QString &sql, const SqlParams &params)
{
    db.executar(sql, params);
}

SqlValue BalcaoTeste::ler(const QString &sql, const SqlParams &params)
{
    return db.ler(sql, params);
}

bool BalcaoTeste::lancar(const QString &codigo, const QString &qtde, const QString &modo)
{
    Currency q = Currency::fromString(qtde);
    if (!bal->CarregarProduto(codigo, modo, q))
        return false;
    return bal->LanctoItem(bal->iPRO_CODIGO, modo, q);
}

void BalcaoTeste::criarUsuarios()
{
    executar("INSERT INTO CADUSUARIO (USU_NOME, USU_SENHA, PER_CODIGO) VALUES ('ANA', :S, 0)",
             {{"S", PasswordHash::gerar(QStringLiteral("4826"), 1000)}});
    executar("INSERT INTO CADFUNCIONARIO (LOJ_CODIGO, FUN_CODIGO, FUN_NOME, FUN_GERENTE) VALUES (1, 1, 'ANA', 'S')");
    executar("INSERT INTO CADUSUARIOFUNC (USU_NOME, LOJ_CODIGO, FUN_CODIGO) VALUES ('ANA', 1, 1)");
    executar("INSERT INTO CADUSUARIO (USU_NOME, USU_SENHA, PER_CODIGO) VALUES ('BETO', :S, 0)",
             {{"S", PasswordHash::gerar(QStringLiteral("7391"), 1000)}});
    executar("INSERT INTO CADFUNCIONARIO (LOJ_CODIGO, FUN_CODIGO, FUN_NOME, FUN_GERENTE) VALUES (1, 2, 'BETO', 'N')");
    executar("INSERT INTO CADUSUARIOFUNC (USU_NOME, LOJ_CODIGO, FUN_CODIGO) VALUES ('BETO', 1, 2)");
}
