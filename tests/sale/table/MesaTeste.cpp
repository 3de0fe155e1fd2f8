/*
 * Prepares and clears the state that each table-service test runs in. SetUp runs the base set-up,
 * takes the module from TmdMesa::criar and replaces the shared dialog callbacks with lambdas that
 * read the fixture's fields when called, so a test can change an answer midway. TearDown undoes
 * this in the other direction, with the base last. The other helpers write rows directly, launch
 * products or set up a second terminal.
 */
#include "MesaTeste.h"

#include "core/Autorizacao.h"
#include "core/Prompt.h"
#include "core/db/TMDDatabase.h"
#include "sale/model/TMD.h"
#include "sale/table/TmdMesa.h"
#include "support/TerminalTeste.h"

void MesaTeste::dadosExtras()
{
    for (int m = 1; m <= 5; ++m)
        executar("INSERT INTO CADMESA (LOJ_CODIGO, MES_CODIGO) VALUES (1, :M)", {{"M", m}});
    executar("INSERT INTO CADFUNCIONARIO (LOJ_CODIGO, FUN_CODIGO, FUN_NOME, FUN_ATIVO, FUN_GARCOM) VALUES (1, 11, 'RUI', 'S', 'S')");
    executar("INSERT INTO CADFUNCIONARIO (LOJ_CODIGO, FUN_CODIGO, FUN_NOME, FUN_ATIVO, FUN_GARCOM) VALUES (1, 12, 'LIA', 'N', 'S')");
}

void MesaTeste::SetUp()
{
    TerminalBalcaoTeste::SetUp();
    mesa = &TmdMesa::criar();
    TmdMesa::Telas &t = TmdMesa::Telas::instancia();
    // Telas is one shared instance, so it is emptied first: a callback not assigned below stays at
    // its default.
    t = TmdMesa::Telas();
    t.QtdCliente = [this](const QString &, int &q) {
        q = pessoas;
        return pessoasConfirma;
    };
    t.MesaArea = [this](const QString &, QString &a) {
        a = area;
        return true;
    };
    t.TaxaServMesa = [this](const QString &, int, Currency, Currency &taxa) {
        ++perguntasTaxa;
        taxa = taxaDialogo;
    };
    t.Desconto = [this](const QString &, Currency referencia, Currency, Currency &desconto) {
        referenciaDesconto = referencia;
        desconto = descontoDialogo;
        return true;
    };
    t.PagtoInd = [this](const QString &, Currency total, Currency, int &p, Currency &parte) {
        p = pessoasDivisao;
        // With no people the part is zero instead of a division by zero; a total of 30 for 3
        // people gives 10 each.
        parte = p > 0 ? total / qint64(p) : Currency();
        return true;
    };
    TmdMesa::Ganchos::instancia() = TmdMesa::Ganchos();
}

void MesaTeste::supervisor()
{
    Autorizacao::registrarVerificador([](QString &usuario, const PromptCredentials &c) {
        usuario = c.usuario;
        return c.senha == QLatin1String("4826");
    });
}

void MesaTeste::TearDown()
{
    Autorizacao::registrarVerificador({});
    TmdMesa::liberar();
    // The lambdas hold this fixture's address, so they must be gone before it is destroyed.
    TmdMesa::Telas::instancia() = TmdMesa::Telas();
    TmdMesa::Ganchos::instancia() = TmdMesa::Ganchos();
    if (md) {
        md->CancelarTransacao(TMDDatabase::ibtTravamento);
        md->CancelarTransacao(TMDDatabase::ibtPrincipal);
    }
    TerminalBalcaoTeste::TearDown();
}

bool MesaTeste::lancar(const QString &codigo, const QString &qtde)
{
    Currency q = Currency::fromString(qtde);
    // The && fixes the order: iPRO_CODIGO is read after the lookup succeeded, and a failed lookup
    // launches nothing.
    return mesa->CarregarProduto(codigo, QStringLiteral("D"), q) && mesa->LanctoItem(mesa->iPRO_CODIGO, QStringLiteral("D"), q);
}

void MesaTeste::vendaMesa(const QDate &data, int venda, int controle, int numeroMesa, const char *situacao)
{
    executar("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VEN_TIPOVENDA, VEN_SITUACAO, VEN_VLRBRUTO) "
             "VALUES (1, :D, :V, 3, :S, 10)",
             {{"D", data}, {"V", venda}, {"S", QString::fromLatin1(situacao)}});
    executar("INSERT INTO VENDAMESA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VME_CONTROLE, MES_CODIGO, VME_HRABERTURA) "
             "VALUES (1, :D, :V, :C, :M, '12:00:00')",
             {{"D", data}, {"V", venda}, {"C", controle}, {"M", numeroMesa}});
}

void MesaTeste::diaAberto(const QDate &data)
{
    executar("UPDATE OR INSERT INTO CAIXASITUACAO (LOJ_CODIGO, CAI_DATA, CAI_ABERTO) VALUES (1, :D, 'S') "
             "MATCHING (LOJ_CODIGO, CAI_DATA)",
             {{"D", data}});
}

std::unique_ptr<TMD> MesaTeste::outroTerminal(int pdv)
{
    auto outro = std::make_unique<TMD>();
    outro->abrirConexao(db.loja());
    TerminalTeste::identificar(*outro, pasta.path(), pdv);
    outro->CarregarConfigGeral();
    // Made current last, so code working through the current module finds md again.
    TMDCore::makeCurrent(md.get());
    return outro;
}
