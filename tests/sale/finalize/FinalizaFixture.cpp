/*
 * Builds a store database loaded with the demo catalogue for each test, puts a data module on it
 * as an open till, and offers helpers that change settings, open sales and seed account balances.
 * SetUp loads the script in a transaction of its own before the module connects, then installs
 * global hooks that TearDown takes out again. abrirVenda leaves the sale pending in the module
 * until gravarVenda applies it, while definirConfig and saldoConta write to the database by SQL.
 */
#include "FinalizaFixture.h"

#include "core/Autorizacao.h"
#include "core/Prompt.h"
#include "core/db/Schema.h"
#include "core/db/TransacaoEscopo.h"
#include "sale/finalize/TMDTicket.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

const QDate FinalizaFixture::Dia(2026, 5, 14);

void FinalizaFixture::SetUp()
{
    QFile demo(QStringLiteral(MENDRO_DEMO_DIR "/0200_catalogue.sql"));
    ASSERT_TRUE(demo.open(QIODevice::ReadOnly)) << demo.fileName().toStdString();
    {
        auto att = db.anexar();
        auto tr = att->startTransaction();
        for (const QString &cmd : Schema::dividirComandos(QString::fromUtf8(demo.readAll())))
            att->execute(*tr, cmd);
        // Committed before the module opens its own connection, which would not see uncommitted
        // rows.
        tr->commit();
    }
    md.abrirConexao(db.loja());
    md.iLOJ_CODIGO = 1;
    md.iLojaPadrao = 1;
    md.iPDV_CODIGO = 1;
    md.dCAI_DATA = Dia;
    md.iCAI_ABERTURA = 1;
    md.sUSU_NOME = QStringLiteral("OPERADOR");
    md.sMOE_SIMBOLO = QStringLiteral("R$");
    md.sMOE_NOME = QStringLiteral("Real");
    TMDCore::makeCurrent(&md);
    // Only the password decides: whatever user name was typed is handed back through the reference
    // as the authorising user.
    Autorizacao::registrarVerificador([](QString &usuario, const PromptCredentials &c) {
        usuario = c.usuario;
        return c.senha == QLatin1String("4826");
    });
    // The hook captures the fixture and sits in a singleton, so it must be cleared before the
    // fixture is destroyed.
    TMDTicket::Ganchos::instancia().erroConexao = [this](int porta, const QString &motivo) {
        avisosConexao << QString::number(porta) + QLatin1Char(' ') + motivo;
    };
}

void FinalizaFixture::TearDown()
{
    TMDTicket::Ganchos::instancia().erroConexao = nullptr;
    Autorizacao::registrarVerificador({});
    TMDCore::forget(&md);
}

void FinalizaFixture::definirConfig(const QString &chave, const QString &valor)
{
    // A second call with the same key overwrites its row. The module's settings are then reloaded,
    // since the update goes past it.
    executar(QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, :K, :V) "
                            "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"),
             {{"K", chave}, {"V", valor}});
    ASSERT_TRUE(md.CarregarConfigGeral());
}

int FinalizaFixture::abrirVenda(const QStringList &produtos)
{
    venda = md.InserirVenda({.TipoVenda = tvBalcao, .TipoVendaSite = 1, .VEN_CF = QStringLiteral("N")});
    int n = 1;
    for (const QString &codigo : produtos) {
        const std::optional<ProdutoConsultado> p =
            md.ConsProduto({.PRO_CODIGO = codigo, .sTipoTelaVenda = QStringLiteral("D"), .TipoVenda = tvBalcao});
        // ASSERT_TRUE needs a function returning void, so an unknown code is reported and skipped.
        // It does not use up a number: the next product still gets n.
        EXPECT_TRUE(p.has_value()) << codigo.toStdString();
        if (!p)
            continue;
        const VendaItemInserido item = md.InserirVendaItem(
            {.CAI_DATA = Dia, .VEN_CONTROLE = venda, .VIT_NUMLANCTO = n, .VIT_NUMLANCTOF = n,
             .VIT_HORA = QTime(12, 0), .PRO_CODIGO = p->iPRO_CODIGO, .PNI_NIVEL = p->PNI_NIVEL,
             .PRO_DESCRICAO = p->PRO_DESCRICAO, .PNI_DESCRICAO = p->PNI_DESCRICAO, .PRO_UNIDADE = p->PRO_UNIDADE,
             .VIT_VLRUNIT = p->PNI_VALOR, .VIT_QTDE = Currency(1), .TipoVendaSite = 1,
             .VIT_ALIQUOTA = QStringLiteral("T18,00")});
        EXPECT_TRUE(bool(item));
        ++n;
    }
    return venda;
}

void FinalizaFixture::gravarVenda()
{
    TransacaoEscopo tr(md, TMDDatabase::ibtPrincipal);
    ASSERT_EQ(md.AplicarVenda(), 0);
    tr.confirmar();
}

void FinalizaFixture::saldoConta(int cliente, Currency saldo)
{
    // Numbers derive from the customer: customer 7 gets account 907 and, with a balance of -60,
    // sale 9007 for 60. A zero balance inserts the account alone.
    const int conta = 900 + cliente;
    executar(QStringLiteral("INSERT INTO VENDACLIENTE (LOJ_CODIGO, VCL_CONTROLE, CLI_CODIGO, VCL_SITUACAO) VALUES (1, :V, :C, 'A')"),
             {{"V", conta}, {"C", cliente}});
    if (saldo > Currency())
        executar(QStringLiteral("INSERT INTO VENDACLIENTEPAGTO (LOJ_CODIGO, VCL_CONTROLE, VCP_NUMPAGTO, CAI_DATA, VCP_VALOR, VCP_CANCELADO) "
                                "VALUES (1, :V, 1, :D, :S, 'N')"),
                 {{"V", conta}, {"D", Dia.addDays(-1)}, {"S", saldo}});
    else if (saldo < Currency())
        executar(QStringLiteral("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VCL_CONTROLE, VEN_SITUACAO, VEN_VLRTOTAL) "
                                "VALUES (1, :D, :N, :V, 'F', :T)"),
                 {{"D", Dia.addDays(-1)}, {"N", 9000 + cliente}, {"V", conta}, {"T", Currency() - saldo}});
}
