/*
 * Runs the card module on a scripted terminal. SetUp fills the shared dialog and hook tables with
 * lambdas that answer from the fixture's fields and count each question, and TearDown puts default
 * tables back so that no lambda outlives the fixture it captured. The helpers build on each other:
 * abrirCartao launches through lancar, which goes through carregar unless the card is already open
 * in the module.
 */
#include "CartaoTeste.h"

#include "core/db/TMDDatabase.h"
#include "sale/card/TmdCartao.h"
#include "sale/finalize/TelasFinaliza.h"
#include "sale/model/TMD.h"
#include "support/TerminalTeste.h"

void CartaoTeste::SetUp()
{
    TerminalBalcaoTeste::SetUp();
    cartao = &TmdCartao::criar();
    cartao->InicializarVenda(QStringLiteral("D"));
    TmdCartao::Telas &t = TmdCartao::Telas::instancia();
    t = TmdCartao::Telas();
    t.Portaria = [this](const QString &, int &codigo, Currency &valor) {
        ++perguntasPortaria;
        codigo = portaria;
        valor = valorPortaria;
        return portariaConfirma;
    };
    t.TaxaServico = [this](const QString &, int, Currency, Currency &taxa) {
        ++perguntasTaxa;
        taxa = taxaDialogo;
    };
    t.VlrAdicional = [this](const QString &, QChar, Currency unitario, int &qtde, Currency &total) {
        ++perguntasAdicional;
        qtde = qtdAdicional;
        total = unitario * qint64(qtdAdicional);
        return true;
    };
    TmdCartao::Ganchos::instancia() = TmdCartao::Ganchos();
    TmdCartao::Ganchos::instancia().ImprimirDepto = [] {};
    TelasFinaliza::instancia().FinalizaVenda = [this](const EntradaFinalizaVenda &e, QStringList *) {
        recebida = e;
        if (!pago)
            return ResultadoFinalizaVenda{};
        // The payment answer closes the sale itself, so a caller that gets Finalizada = true finds
        // situation F written; with pago false the sale keeps its situation.
        MDVenda->AlterarSituacaoVenda(MDIdentity->dCAI_DATA, e.VEN_CONTROLE, QStringLiteral("F"), 0);
        return ResultadoFinalizaVenda{.Finalizada = true};
    };
}

void CartaoTeste::TearDown()
{
    TmdCartao::liberar();
    TmdCartao::Telas::instancia() = TmdCartao::Telas();
    TmdCartao::Ganchos::instancia() = TmdCartao::Ganchos();
    TmdCartao::Ganchos::instancia().ImprimirDepto = [] {};
    TelasFinaliza::instancia() = TelasFinaliza();
    if (md) {
        // A test may end with a card still held or a sale half written, so both transactions are
        // cancelled while md still exists, before the base fixture is torn down.
        md->CancelarTransacao(TMDDatabase::ibtTravamento);
        md->CancelarTransacao(TMDDatabase::ibtPrincipal);
    }
    TerminalBalcaoTeste::TearDown();
}

bool CartaoTeste::carregar(TmdCartao &c, qint64 numero)
{
    TmdCartao::VendaCartaoConsultada v;
    c.SairCartao(); // the card on screen is left as it was stored
    c.InicializarVenda(QStringLiteral("D"));
    if (!c.ConsVendaCartao(v, numero, {}, true, true))
        return false;
    // The card comes from the look-up, not from numero: for a card joined to another it is the
    // main card. A VEN_CONTROLE of 0 means no open sale yet, which still counts as loaded.
    c.rCAR_CODIGO = v.CAR_CODIGO;
    if (v.VEN_CONTROLE > 0)
        return c.AbrirVendaCartao(v.CAI_DATA, v.VEN_CONTROLE);
    return true;
}

bool CartaoTeste::lancar(TmdCartao &c, qint64 numero, const QString &codigo, const QString &qtde)
{
    if ((c.rCAR_CODIGO != numero || !c.bVendaAberta) && !carregar(c, numero))
        return false;
    // CarregarProduto must run first, because LanctoItem takes the product from the iPRO_CODIGO it
    // leaves.
    Currency q = Currency::fromString(qtde);
    return c.CarregarProduto(codigo, QStringLiteral("D"), q) && c.LanctoItem(c.iPRO_CODIGO, QStringLiteral("D"), q);
}

int CartaoTeste::abrirCartao(qint64 numero)
{
    EXPECT_TRUE(lancar(*cartao, numero, QStringLiteral("2")));
    // The sale number is read before the card is left and the module initialised for the next one.
    const int venda = cartao->iVEN_CONTROLE;
    cartao->SairCartao();
    cartao->InicializarVenda(QString());
    return venda;
}

std::unique_ptr<TMD> CartaoTeste::outroTerminal()
{
    auto md2 = std::make_unique<TMD>();
    md2->abrirConexao(db.loja());
    TerminalTeste::identificar(*md2, pasta.path(), 4);
    md2->CarregarConfigGeral();
    // Modules used from here on work on the second terminal, so a test makes md current again
    // before it destroys this one.
    TMDCore::makeCurrent(md2.get());
    return md2;
}

QString CartaoTeste::situacao(int venda)
{
    return ler("SELECT VEN_SITUACAO FROM VENDA WHERE VEN_CONTROLE = :V", {{"V", venda}}).asString();
}
