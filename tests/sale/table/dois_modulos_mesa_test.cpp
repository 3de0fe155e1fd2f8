// Two terminals on one database inside one process, each with its own data module and its own
// table module, taking turns on the same tables: what one stores the other finds, and no sale of
// a table is lost when the other opens, launches, transfers or leaves. The program keeps one table
// module per process, that is per terminal: a second terminal simulated in the same process must
// have a table module of its own, since the shared one holds the first terminal's visit.
#include "MesaTeste.h"

#include "core/db/TMDDatabase.h"
#include "sale/model/TMD.h"
#include "sale/table/TmdMesa.h"

#include <functional>
#include <memory>

namespace {

using Entrada = TmdMesa::Entrada;
const QString kModoDois = QStringLiteral("D");

class DoisModulosMesa : public MesaTeste
{
protected:
    void SetUp() override
    {
        MesaTeste::SetUp();
        diaAberto(md->dCAI_DATA);
        definirConfig(QStringLiteral("CFG_MESAQTDECLI"), QStringLiteral("N"));
        definirConfig(QStringLiteral("CFG_TXSERV"), QStringLiteral("N"));
        md2 = outroTerminal();
        noSegundo([this] { outro = std::make_unique<TmdMesa>(); });
    }
    void TearDown() override
    {
        noSegundo([this] {
            md2->CancelarTransacao(TMDDatabase::ibtTravamento);
            md2->CancelarTransacao(TMDDatabase::ibtPrincipal);
            outro.reset();
        });
        md2.reset();
        MesaTeste::TearDown();
    }
    // Runs `passo` as the second terminal, then gives the first its module back.
    void noSegundo(const std::function<void()> &passo)
    {
        TMDCore::makeCurrent(md2.get());
        passo();
        TMDCore::makeCurrent(md.get());
    }
    bool lancarOutro(const QString &codigo)
    {
        Currency q(1);
        return outro->CarregarProduto(codigo, kModoDois, q) && outro->LanctoItem(outro->iPRO_CODIGO, kModoDois, q);
    }
    // The products of the open sale of a table, by launch order ("" when it has none).
    QString produtosAbertos(int numero)
    {
        return ler("SELECT LIST(PRO_CODIGO, ' ') FROM (SELECT I.PRO_CODIGO FROM VENDAITEM I JOIN VENDAMESA VM "
                   "ON VM.LOJ_CODIGO = I.LOJ_CODIGO AND VM.CAI_DATA = I.CAI_DATA AND VM.VEN_CONTROLE = I.VEN_CONTROLE "
                   "JOIN VENDA V ON V.LOJ_CODIGO = VM.LOJ_CODIGO AND V.CAI_DATA = VM.CAI_DATA AND V.VEN_CONTROLE = VM.VEN_CONTROLE "
                   "WHERE VM.MES_CODIGO = :M AND V.VEN_SITUACAO IN ('A', 'P') AND I.VIT_CANCELADO = 'N' ORDER BY I.VIT_NUMLANCTO)",
                   {{"M", numero}})
            .asString();
    }
    std::unique_ptr<TMD> md2;
    std::unique_ptr<TmdMesa> outro;
};

TEST_F(DoisModulosMesa, EachTerminalFindsWhatTheOtherStoredOnTheSameTable)
{
    ASSERT_EQ(mesa->EntrarMesa(1, kModoDois), Entrada::Aberta);
    ASSERT_TRUE(lancar(QStringLiteral("1")));
    // While the first holds the table the second is refused and keeps nothing open.
    noSegundo([this] {
        prompter->esperarMensagem(QStringLiteral("Registro bloqueado."));
        EXPECT_EQ(outro->EntrarMesa(1, kModoDois), Entrada::Recusada);
        EXPECT_FALSE(md2->TrabalhoAberto(TMDDatabase::ibtTravamento));
    });
    ASSERT_TRUE(mesa->SairMesa());
    noSegundo([this] {
        ASSERT_EQ(outro->EntrarMesa(1, kModoDois), Entrada::Carregada);
        ASSERT_TRUE(lancarOutro(QStringLiteral("2")));
        ASSERT_TRUE(outro->SairMesa());
    });
    EXPECT_EQ(produtosAbertos(1), QStringLiteral("1 2"));
    ASSERT_EQ(mesa->EntrarMesa(1, kModoDois), Entrada::Carregada);
    EXPECT_EQ(mesa->vTotBruto, Currency::fromString(QStringLiteral("11.50")));
    ASSERT_TRUE(mesa->SairMesa());
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDA WHERE VEN_TIPOVENDA = 3").asInteger(), 1);
}

TEST_F(DoisModulosMesa, TablesOpenedAtTheSameTimeOnBothTerminalsAreBothKept)
{
    // Both open a new table before either stores it: two sales, two control numbers.
    ASSERT_EQ(mesa->EntrarMesa(1, kModoDois), Entrada::Aberta);
    ASSERT_TRUE(lancar(QStringLiteral("1")));
    noSegundo([this] {
        ASSERT_EQ(outro->EntrarMesa(2, kModoDois), Entrada::Aberta);
        ASSERT_TRUE(lancarOutro(QStringLiteral("2")));
    });
    EXPECT_NE(mesa->iVEN_CONTROLE, outro->iVEN_CONTROLE);
    EXPECT_NE(mesa->iVME_CONTROLE, outro->iVME_CONTROLE);
    ASSERT_TRUE(mesa->SairMesa());
    noSegundo([this] { ASSERT_TRUE(outro->SairMesa()); });
    EXPECT_EQ(produtosAbertos(1), QStringLiteral("1"));
    EXPECT_EQ(produtosAbertos(2), QStringLiteral("2"));

    // An item moved by the first to the table the second launched on, then the second feeds it
    // again and the first confers its own: nothing is lost on either.
    ASSERT_EQ(mesa->EntrarMesa(1, kModoDois), Entrada::Carregada);
    ASSERT_TRUE(lancar(QStringLiteral("2")));
    bool sair = false;
    ASSERT_TRUE(mesa->TransferirItens(QStringLiteral("0,2"), 1, 2, mesa->iVEN_CONTROLE, sair));
    mesa->InicializarVenda(kModoDois);
    noSegundo([this] {
        ASSERT_EQ(outro->EntrarMesa(2, kModoDois), Entrada::Carregada);
        ASSERT_TRUE(lancarOutro(QStringLiteral("1")));
        ASSERT_TRUE(outro->SairMesa());
    });
    EXPECT_EQ(produtosAbertos(1), QStringLiteral("1"));
    EXPECT_EQ(produtosAbertos(2), QStringLiteral("2 2 1"));
    ASSERT_EQ(mesa->EntrarMesa(1, kModoDois), Entrada::Carregada);
    bool sairConf = false;
    ASSERT_TRUE(mesa->FechatoParcial(kModoDois, sairConf));
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDA WHERE VEN_TIPOVENDA = 3 AND VEN_SITUACAO IN ('A', 'P')").asInteger(), 2);
    EXPECT_EQ(produtosAbertos(2), QStringLiteral("2 2 1"));
    EXPECT_FALSE(md->TrabalhoAberto(TMDDatabase::ibtTravamento));
}

} // namespace
