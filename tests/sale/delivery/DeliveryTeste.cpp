#include "DeliveryTeste.h"

#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "sale/delivery/TmdDelivery.h"
#include "sale/finalize/TelasFinaliza.h"
#include "sale/model/TMD.h"
#include "support/TerminalTeste.h"

// The rows depend on each other by code: customer 1 points to city 10 and fee 1, and that fee
// works by value (5) with its percentage switched off. Tests rely on these codes, for example
// courier 7 or fee code 1 being taken.
void DeliveryTeste::dadosExtras()
{
    // Terminal 4 is the one outroTerminal identifies itself as.
    executar("INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO, PDV_DESCRICAO) VALUES (1, 4, 'Caixa 4')");
    executar("INSERT INTO CADCIDADE (CID_CODIGO, CID_NOME, CID_UF) VALUES (10, 'Curitiba', 'PR')");
    executar("INSERT INTO CADTAXAENTREGA (LOJ_CODIGO, TXE_CODIGO, TXE_REFERENCIA, TXE_TRABVALOR, TXE_TRABPERCENTUAL, TXE_VALOR, "
             "TXE_PERCENTUAL) VALUES (1, 1, 'Centro', 'S', 'N', 5, 0)");
    executar("INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME, CLI_FONE, CLI_ENDERECO, CLI_ENDNUM, CLI_COMPL, CLI_BAIRRO, "
             "CID_CODIGO, CLI_REFERENCIA, TXE_CODIGO) VALUES (1, 1, 'Maria Souza', '41999990000', 'Rua das Flores', 120, 'Ap 3', "
             "'Centro', 10, 'Perto da praça', 1)");
    executar("INSERT INTO CADFUNCIONARIO (LOJ_CODIGO, FUN_CODIGO, FUN_NOME, FUN_ENTREGADOR) VALUES (1, 7, 'João Moto', 'S')");
    executar("INSERT INTO CADFUNCIONARIO (LOJ_CODIGO, FUN_CODIGO, FUN_NOME, FUN_ENTREGADOR) VALUES (1, 8, 'Pedro Bike', 'S')");
    executar("INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, 'CFG_DELCANCPOSVENDA', 'S')");
    // The store charges each customer the fee of her entry.
    executar("INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, 'CFG_DELTAXAFIXA', 'N')");
}

void DeliveryTeste::SetUp()
{
    TerminalBalcaoTeste::SetUp();
    d = &TmdDelivery::criar();
    d->InicializarVenda(QStringLiteral("D"));
    TmdDelivery::Telas::instancia() = TmdDelivery::Telas();
    TmdDelivery::Ganchos::instancia() = TmdDelivery::Ganchos();
    TelasFinaliza::instancia().FinalizaVenda = [this](const EntradaFinalizaVenda &e, QStringList *) {
        // Keeps what the sale handed to payment, so a test can check it afterwards.
        recebida = e;
        // Gross plus surcharge minus discount: 20 + 5 - 2 gives 23, which is recorded both as the
        // total and as paid.
        const Currency total = e.VEN_VLRBRUTO + e.Acrescimo - e.VEN_VLRDESCTO;
        MDVenda->AlterarVenda({.CAI_DATA = MDIdentity->dCAI_DATA, .VEN_CONTROLE = e.VEN_CONTROLE, .VEN_VLRBRUTO = e.VEN_VLRBRUTO,
                               .VEN_VLRTOTAL = total, .VEN_VLRDESCTO = e.VEN_VLRDESCTO, .VEN_VLRPAGO = total});
        (void)MDVenda->IncluirVendaFinal(FIN_CODIGO, total);
        if (!MDVenda->EfetivarVenda(QStringLiteral("D")))
            return ResultadoFinalizaVenda{};
        return ResultadoFinalizaVenda{.Finalizada = true};
    };
}

void DeliveryTeste::TearDown()
{
    TmdDelivery::liberar();
    TmdDelivery::Telas::instancia() = TmdDelivery::Telas();
    TmdDelivery::Ganchos::instancia() = TmdDelivery::Ganchos();
    // The callback captured this fixture, so it must not outlive it.
    TelasFinaliza::instancia() = TelasFinaliza();
    if (md) {
        md->CancelarTransacao(TMDDatabase::ibtTravamento);
        md->CancelarTransacao(TMDDatabase::ibtPrincipal);
        md->CancelarTransacao(TMDDatabase::ibtAuxiliar2);
    }
    TerminalBalcaoTeste::TearDown();
}

// Stops at the first product that fails, leaving the earlier ones in the open order.
bool DeliveryTeste::lancar(std::initializer_list<const char *> produtos)
{
    d->InicializarVenda(QStringLiteral("D"));
    if (!d->CarregarCliente(1))
        return false;
    d->iVDE_NUMPEDIDO = d->ObterProximoNumPedido(MDIdentity->dCAI_DATA, false);
    for (const char *p : produtos) {
        Currency q(1);
        if (!d->CarregarProduto(QString::fromLatin1(p), QStringLiteral("D"), q) || !d->LanctoItem(d->iPRO_CODIGO, QStringLiteral("D"), q))
            return false;
    }
    return true;
}

int DeliveryTeste::pedido(std::initializer_list<const char *> produtos)
{
    if (!lancar(produtos))
        return 0;
    // Taken before InicializarVenda below starts the next sale on the same object.
    const int venda = d->iVEN_CONTROLE;
    if (!d->FinalizarVenda(QStringLiteral("D"), true))
        return 0;
    d->InicializarVenda(QStringLiteral("D"));
    return venda;
}

int DeliveryTeste::numeroPedido(int venda)
{
    return int(ler("SELECT VDE_NUMPEDIDO FROM VENDADELIVERY WHERE VEN_CONTROLE = :V", {{"V", venda}}).asInteger());
}

QString DeliveryTeste::situacao(int venda)
{
    return ler("SELECT VEN_SITUACAO FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", venda}}).asString();
}

// The caller owns the new terminal and must keep it alive while it is the current one.
std::unique_ptr<TMD> DeliveryTeste::outroTerminal()
{
    auto md2 = std::make_unique<TMD>();
    md2->abrirConexao(db.loja());
    TerminalTeste::identificar(*md2, pasta.path(), 4);
    md2->CarregarConfigGeral();
    TMDCore::makeCurrent(md2.get());
    return md2;
}
