// The product configuration assistant: the steps it finds pending, the walk through the bulk
// screens to the end (one step saved, one left without saving), declined, and silent at the cash
// opening when no new product waits.
#include "ConfigAliquotaValorTeste.h"

#include "backoffice/catalogue/ConfigProdutoGeral.h"
#include "backoffice/catalogue/ui/ModeloGradeCatalogo.h"
#include "backoffice/catalogue/ui/TfrmConfigAliquotaGeral.h"
#include "backoffice/catalogue/ui/TfrmConfigProdutoGeral.h"
#include "backoffice/catalogue/ui/TfrmConfigProdutoValor.h"
#include "backoffice/catalogue/ui/RegistroTelasConfigProduto.h"
#include "cash/AberturaCaixa.h"
#include "sale/model/TMD.h"
#include "support/Modal.h"

#include <QCheckBox>
#include <QLineEdit>

using namespace ConfigProdutoGeral;

namespace {

// One test answers this question with yes and another with no. Its line breaks and the space
// before the last one are part of the text handed to the prompter.
const QString Pergunta = QStringLiteral("Novos produtos de venda foram importados.\nÉ necessário configurá-los para que possam ser "
                                        "vendidos.\nO sistema irá te conduzir para realizar estas configurações. \nDeseja configurar agora?");
const QString Fim = QStringLiteral("O sistema apresentou todas as etapas necessárias. Caso tenha deixado alguma configuração por fazer, "
                                   "você poderá realizar o mesmo procedimento em [Menu Configurações > 34 - Assistente de Configuração de Produto]");

// Fixture for the assistant, built on the product batch of its base class. The pending steps
// depend on settings held in md, while whether new products wait is held in a database setting, so
// a test prepares both and checks the setting with ajuste.
class Assistente : public ConfigAliquotaValorTeste
{
protected:
    void SetUp() override
    {
        ConfigAliquotaValorTeste::SetUp();
        // A fatal assertion in the base SetUp returns from that method alone. Without this check
        // the setup would go on over a database that may not be ready.
        if (HasFatalFailure())
            return;
        // "N" means that new products still wait to be configured. A finished walk turns it into
        // "S"; a declined one leaves it as it is.
        definirConfig(QStringLiteral("CFG_ASSISTCFGPRODUTONOVO"), QStringLiteral("N"));
        // These messages are permitted rather than expected, because tests that do not reach the
        // bulk screens share this setup.
        prompter->permitirMensagem(QStringLiteral("Aguarde processando..."));
        for (const char *ajuda : {"No campo “Valor”, informe o valor de venda para cada produto. Para os produtos que são \"Mix\", "
                                  "preencha o campo \"Valor Mix\", se necessário.",
                                  "Informe a alíquota de cada produto conforme a orientação do responsável fiscal/contábil (contador) "
                                  "do seu estabelecimento.",
                                  "Informe a tributação de cada produto conforme a orientação do responsável fiscal/contábil (contador) "
                                  "do seu estabelecimento."})
            prompter->permitirMensagem(QString::fromUtf8(ajuda));
    }
    // Prices, tax rates and tax burden pending: prices change under the head office, fiscal
    // software above 5.0, tax burden shown.
    void ligarEtapas()
    {
        md->bCFG_SINCALTPRECO = true;
        // 5.1 lies just above the 5.0 limit. The last test drops it to 2.0 to switch the dependent
        // steps off.
        md->gr_VersSistPAF = 5.1;
        md->bCFG_TRIBUTOSCF = true;
    }
    // Reads the setting from the database, so the tests check what was stored and not a value held
    // in memory.
    QString ajuste() { return ler(QStringLiteral("SELECT CFG_VALOR FROM CONFIGGERAL WHERE LOJ_CODIGO = 1 AND "
                                                 "CFG_HABILITACAO = 'CFG_ASSISTCFGPRODUTONOVO'")).asString(); }
};

TEST_F(Assistente, EtapasPendentesEContagens)
{
    // One flag per step, in the order of the step constants, telling whether the step has a screen
    // to open. With all of them true, the result depends on the store's settings alone.
    const bool todas[QuantidadeEtapas] = {true, true, true, true, true, true};
    Etapas e = CalcularEtapas(1, todas);
    EXPECT_EQ(e.iEtapas, 0) << "no step's condition holds on a plain store";
    // The count is filled in even though no step is pending. It is a lower bound: the batch
    // supplies Quantidade / 7 products without price, and others in the store may add to them.
    EXPECT_GE(e.quantidade[eValor], Quantidade / 7);
    ligarEtapas();
    const bool semNFC[QuantidadeEtapas] = {true, true, true, false, false, false};
    e = CalcularEtapas(1, semNFC);
    EXPECT_EQ(e.iEtapas, 3);
    // Positions start at 1 and follow the order in which the screens are shown; 0 marks a step
    // that is not pending.
    EXPECT_EQ(e.ordem[eValor], 1);
    EXPECT_EQ(e.ordem[eAliquota], 2);
    EXPECT_EQ(e.ordem[eTributos], 3);
    EXPECT_EQ(e.ordem[eNFC], 0) << "a step without its screen is never pending";
    // The batch's products without a rate are the ones without a tax letter (null): they are counted.
    ASSERT_GT(contarLote(QStringLiteral("R.PRO_ST IS NULL AND R.PRO_ALIQUOTA = 0")), 0);
    // In SQL a null PRO_ST compared with '' is neither true nor false, so a plain comparison would
    // drop those rows. COALESCE counts null and empty letters alike. The assertion above keeps
    // this from passing as 0 equal to 0.
    EXPECT_EQ(e.quantidade[eAliquota], contarLote(QStringLiteral("COALESCE(R.PRO_ST, '') = '' AND R.PRO_ALIQUOTA = 0")));
}

TEST_F(Assistente, ConduzAteOFimPelasTelasDeCadaEtapa)
{
    ligarEtapas();
    prompter->responder(true, Pergunta);
    // This answer belongs to the tax burden screen, the one closed with an unsaved value. The
    // price and tax rate screens are saved before they close, so they ask nothing.
    prompter->responder(false, QStringLiteral("Deseja salvar as alterações?"));
    prompter->esperarMensagem(Fim);
    // The handlers capture this by reference, which works because they run inside ExibirForm,
    // while the test's locals still exist.
    int abertas = 0;
    // Prices: the list opens on the products without price; one price typed and saved.
    aoAbrirModal(QStringLiteral("frmConfigProdutoValor"), [&](QWidget *w) {
        ++abertas;
        auto *f = static_cast<TfrmConfigProdutoValor *>(w);
        EXPECT_EQ(int(f->visiveis().size()), contarLote(QStringLiteral("N.PNI_VALOR = 0")));
        // Only row 0 gets a price, hence the single product at 5 that is counted at the end.
        EXPECT_TRUE(f->modelo()->setData(f->modelo()->index(0, TfrmConfigProdutoValor::cValor), QStringLiteral("5,00")));
        EXPECT_EQ(f->Salvar(), ConfigProdutoValor::ResultadoGravacao::Gravado);
        // Tax rates: every listed product without rate becomes "FF" and is saved.
        aoAbrirModal(QStringLiteral("frmConfigAliquotaGeral"), [&](QWidget *w2) {
            ++abertas;
            auto *a = static_cast<TfrmConfigAliquotaGeral *>(w2);
            EXPECT_TRUE(a->filtroSemAliquota());
            a->btnAvancadoClick();
            a->ckbAliquota->setChecked(true);
            a->edtAliquota->setText(QStringLiteral("FF"));
            // Applies the typed rate to the listed rows. It changes the list only; SalvarDados
            // then writes it, and "FF" is stored as the letter 'F'.
            a->btnExecutarClick();
            EXPECT_EQ(a->SalvarDados(true), ConfigAliquotaGeral::ResultadoGravacao::Gravado);
            // Tax burden: one value typed, then the screen is left without saving it.
            aoAbrirModal(QStringLiteral("frmConfigAliquotaGeral"), [&](QWidget *w3) {
                ++abertas;
                auto *t = static_cast<TfrmConfigAliquotaGeral *>(w3);
                EXPECT_TRUE(t->modelo()->setData(t->modelo()->index(0, TfrmConfigAliquotaGeral::cEstaduais), QStringLiteral("3,00")));
                // Closing with the typed 3,00 still unsaved brings up the save question, answered
                // with no at the start of the test.
                t->close();
            });
            a->close();
        });
        // Each screen closes only after the handler of the next one is set. Closing returns
        // control to the assistant, which opens the next screen at once, and without a handler
        // nobody would drive it.
        f->close();
    });
    // The whole walk runs inside this call, so the checks below see its final result.
    TfrmConfigProdutoGeral::ExibirForm(true);
    // Checks made inside a handler that never ran would go unnoticed; the count of three proves
    // that each screen was opened.
    EXPECT_EQ(abertas, 3);
    EXPECT_EQ(contarLote(QStringLiteral("N.PNI_VALOR = 5")), 1);
    // One in ten of the batch's products had no rate, and the bulk fill must have reached all of
    // them.
    EXPECT_EQ(contarLote(QStringLiteral("R.PRO_ST = 'F'")), Quantidade / 10);
    EXPECT_EQ(contarLote(QStringLiteral("R.PRO_ALIQTRIBUTOEST = 3")), 0) << "the step left without saving wrote nothing";
    EXPECT_EQ(ajuste(), QStringLiteral("S"));
}

TEST_F(Assistente, RecusadoNaoMudaNada)
{
    ligarEtapas();
    prompter->responder(false, Pergunta);
    TfrmConfigProdutoGeral::ExibirForm(false);
    EXPECT_EQ(ajuste(), QStringLiteral("N")) << "the next cash opening asks again";
    EXPECT_EQ(contarLote(QStringLiteral("N.PNI_VALOR = 0")), Quantidade / 7);
}

TEST_F(Assistente, AberturaDeCaixaSoConduzComProdutosNovosAguardando)
{
    // Registers the assistant as the service that the cash opening calls. The test goes through
    // that service for the opening and through ExibirForm for the menu.
    RegistrarTelasConfigProduto();
    ASSERT_TRUE(bool(AberturaServicos::instancia().configProdutoGeral));
    ligarEtapas();
    // The steps themselves are pending through the md settings, so the silence below must come
    // from this "S" alone.
    definirConfig(QStringLiteral("CFG_ASSISTCFGPRODUTONOVO"), QStringLiteral("S"));
    ligarEtapas();
    AberturaServicos::instancia().configProdutoGeral(); // silent: nothing waits
    EXPECT_TRUE(prompter->perguntas.isEmpty());

    // From the menu with nothing pending.
    md->bCFG_SINCALTPRECO = false;
    // The tax burden setting is left on. With price changes off and version 2.0, the assistant
    // must still report that there is nothing to configure.
    md->gr_VersSistPAF = 2.0;
    prompter->esperarMensagem(QStringLiteral("Não existem novos produtos a serem configurados."));
    TfrmConfigProdutoGeral::ExibirForm(false);
    // The service instance outlives the test, so the registered function is removed to keep it
    // from reaching later tests.
    AberturaServicos::instancia().configProdutoGeral = nullptr;
}

} // namespace
