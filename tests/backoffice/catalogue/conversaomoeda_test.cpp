// The day's currency rates: a new date lists every active foreign currency, a date with rates
// lists them and appends a currency activated since, past dates stay read-only, and the cash
// opening's hook opens the screen.
#include "TelasCatalogoIITeste.h"

#include "backoffice/catalogue/ui/ModeloGradeCatalogo.h"
#include "backoffice/catalogue/ui/RegistroTelasCatalogoII.h"
#include "backoffice/catalogue/ui/TfrmConversaoMoeda.h"
#include "backoffice/config/MenuConfiguracao.h"
#include "cash/AberturaCaixa.h"
#include "sale/model/TMD.h"
#include "support/Modal.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// Sets up one default currency, three active foreign ones and an inactive one, then drives the
// rates screen by keys and cell edits. consultar types a date, digitarCelula fills the grid, and
// F5 saves. grade shows what the screen holds and gravadas what the database holds, so a test can
// tell a listed currency from a stored rate.
class ConversaoMoedaTela : public TelasCatalogoIITeste
{
protected:
    void SetUp() override
    {
        TelasCatalogoIITeste::SetUp();
        // Currency 1 is the default, which is why it is missing from the expected grids: rates are
        // kept for the foreign ones.
        definirConfig(QStringLiteral("CFG_MOEDAPADRAO"), QStringLiteral("1"));
        executar("INSERT INTO CADMOEDA (LOJ_CODIGO, MOE_CODIGO, MOE_NOME, MOE_SIMBOLO, MOE_ATIVO) VALUES (1, 2, 'Dólar', 'US$', 'S')");
        executar("INSERT INTO CADMOEDA (LOJ_CODIGO, MOE_CODIGO, MOE_NOME, MOE_SIMBOLO, MOE_ATIVO) VALUES (1, 3, 'Euro', '€', 'S')");
        executar("INSERT INTO CADMOEDA (LOJ_CODIGO, MOE_CODIGO, MOE_NOME, MOE_SIMBOLO, MOE_ATIVO) VALUES (1, 4, 'Peso', '$', 'S')");
        // Inactive, so code 5 must not turn up in a grid or among the stored rows.
        executar("INSERT INTO CADMOEDA (LOJ_CODIGO, MOE_CODIGO, MOE_NOME, MOE_SIMBOLO, MOE_ATIVO) VALUES (1, 5, 'Iene', '¥', 'N')");
    }
    std::unique_ptr<TfrmConversaoMoeda> abrir()
    {
        auto f = std::make_unique<TfrmConversaoMoeda>();
        EXPECT_TRUE(f->PrepararLojas());
        f->show();
        return f;
    }
    // "code/name/factor/value" per grid row.
    static QStringList grade(const TfrmConversaoMoeda &f)
    {
        QStringList r;
        for (const QStringList &l : f.cdsMoeda->linhas())
            r << l.join(QLatin1Char('/'));
        // An empty value leaves a trailing slash, as in "4/Peso/1,000/". Numbers carry the decimal
        // comma here, while gravadas writes a point.
        return r;
    }
    // "currency:value:factor" of the stored rows of a date.
    QStringList gravadas(const QDate &d)
    {
        QStringList r;
        for (int moeda = 1; moeda <= 5; ++moeda) {
            const SqlParams p{{"D", d}, {"M", moeda}};
            // Counting first lets a currency without a row be skipped; one stored with value 0 is
            // still reported as "4:0.000:1.000".
            if (contar(QStringLiteral("SELECT COUNT(*) FROM CONVERSAOMOEDA WHERE LOJ_CODIGO = 1 AND CON_DATA = :D AND MOE_CODIGO = :M"), p) == 0)
                continue;
            r << QStringLiteral("%1:%2:%3")
                     .arg(moeda)
                     .arg(ler(QStringLiteral("SELECT CON_VALOR FROM CONVERSAOMOEDA WHERE LOJ_CODIGO = 1 AND CON_DATA = :D AND MOE_CODIGO = :M"), p)
                              .asCurrency().toString(3))
                     .arg(ler(QStringLiteral("SELECT CON_FM FROM CONVERSAOMOEDA WHERE LOJ_CODIGO = 1 AND CON_DATA = :D AND MOE_CODIGO = :M"), p)
                              .asCurrency().toString(3));
        }
        return r;
    }
    // The date field takes the focus before the text is set, because entering it ends the work on
    // the previous date: the grid is emptied, and unsaved rates raise a question.
    void consultar(TfrmConversaoMoeda &f, const QDate &d)
    {
        f.dedData->setFocus();
        f.dedData->setText(d.toString(QStringLiteral("dd/MM/yyyy")));
        tecla(f.dedData, Qt::Key_Return);
    }
    // setData must accept the value, so this helper suits dates open for editing. The read-only
    // test calls setData itself and expects false.
    void digitarCelula(TfrmConversaoMoeda &f, int linha, int coluna, const QString &v)
    {
        EXPECT_TRUE(f.cdsMoeda->setData(f.cdsMoeda->index(linha, coluna), v));
    }
    const QDate hoje = QDate::currentDate();
};

TEST_F(ConversaoMoedaTela, ANewDateListsTheActiveForeignCurrenciesByNameAndSavesOneRowEach)
{
    auto f = abrir();
    EXPECT_EQ(f->dedData->text(), hoje.toString(QStringLiteral("dd/MM/yyyy"))); // no cash day open: today
    consultar(*f, hoje);
    ASSERT_EQ(f->estado, ConversaoMoeda::Estado::Inclusao);
    // On a new date the factor starts at 1 and the value stays empty until typed.
    EXPECT_EQ(grade(*f), (QStringList{"2/Dólar/1,000/", "3/Euro/1,000/", "4/Peso/1,000/"}));
    digitarCelula(*f, 0, TfrmConversaoMoeda::colValor, QStringLiteral("5,25"));
    digitarCelula(*f, 1, TfrmConversaoMoeda::colValor, QStringLiteral("6,1"));
    tecla(f.get(), Qt::Key_F5);
    EXPECT_EQ(f->estado, ConversaoMoeda::Estado::Navegacao);
    EXPECT_TRUE(f->cdsMoeda->linhas().isEmpty()); // the date took the focus again
    // A currency saved without a value is stored with value 0.
    EXPECT_EQ(gravadas(hoje), (QStringList{"2:5.250:1.000", "3:6.100:1.000", "4:0.000:1.000"}));
    // One entry per currency. The third number is 1 for an inclusion and 2 for a change, as the
    // next test shows.
    EXPECT_EQ(auditoria(), (QStringList{"1/19/1/2", "1/19/1/3", "1/19/1/4"}));
}

TEST_F(ConversaoMoedaTela, StoredRatesAreEditedAndACurrencyActivatedSinceIsAppended)
{
    executar("INSERT INTO CONVERSAOMOEDA (LOJ_CODIGO, CON_DATA, MOE_CODIGO, CON_VALOR, CON_FM) VALUES (1, CURRENT_DATE, 3, 6, 1)");
    // Stored after the euro and without a factor. The grid lists the dollar first all the same and
    // shows the null factor as 1,000.
    executar("INSERT INTO CONVERSAOMOEDA (LOJ_CODIGO, CON_DATA, MOE_CODIGO, CON_VALOR, CON_FM) VALUES (1, CURRENT_DATE, 2, 5, NULL)");
    auto f = abrir();
    consultar(*f, hoje);
    ASSERT_EQ(f->estado, ConversaoMoeda::Estado::Alteracao);
    EXPECT_EQ(grade(*f), (QStringList{"2/Dólar/1,000/5,000", "3/Euro/1,000/6,000", "4/Peso/1,000/"}));
    digitarCelula(*f, 0, TfrmConversaoMoeda::colFM, QStringLiteral("2"));
    digitarCelula(*f, 2, TfrmConversaoMoeda::colValor, QStringLiteral("0,01"));
    tecla(f.get(), Qt::Key_F5);
    EXPECT_EQ(gravadas(hoje), (QStringList{"2:5.000:2.000", "3:6.000:1.000", "4:0.010:1.000"}));
    // The euro was not touched, yet it is logged as a change like the dollar, because saving
    // writes the rows that were already stored again. The peso had no row, so its entry is an
    // inclusion.
    EXPECT_EQ(auditoria(), (QStringList{"1/19/2/2", "1/19/2/3", "1/19/1/4"}));
}

TEST_F(ConversaoMoedaTela, PastDatesAreShownReadOnlyAndGetNoNewRates)
{
    const QDate ontem = hoje.addDays(-1);
    executar("INSERT INTO CONVERSAOMOEDA (LOJ_CODIGO, CON_DATA, MOE_CODIGO, CON_VALOR, CON_FM) VALUES (1, :D, 2, 5, 1)", {{"D", ontem}});
    auto f = abrir();
    consultar(*f, ontem);
    EXPECT_EQ(f->estado, ConversaoMoeda::Estado::Navegacao);
    // Active currencies without a rate are listed for a past date too, but the save below stores
    // nothing for them.
    EXPECT_EQ(grade(*f), (QStringList{"2/Dólar/1,000/5,000", "3/Euro/1,000/", "4/Peso/1,000/"}));
    EXPECT_FALSE(f->cdsMoeda->setData(f->cdsMoeda->index(0, TfrmConversaoMoeda::colFM), QStringLiteral("3")));
    EXPECT_FALSE(f->btnSalvar->isEnabled());
    // The key is pressed although the button is disabled, since F5 reaches the screen without
    // going through the button.
    tecla(f.get(), Qt::Key_F5);
    EXPECT_EQ(gravadas(ontem), QStringList{"2:5.000:1.000"});

    prompter->esperarMensagem(QStringLiteral("Não é possível incluir uma conversão de moeda para uma data passada."));
    // The day before yesterday has no rates at all, so there is nothing to show and the date is
    // refused with the message.
    consultar(*f, ontem.addDays(-1));
    EXPECT_EQ(f->estado, ConversaoMoeda::Estado::Navegacao);
    EXPECT_FALSE(f->btnSalvar->isEnabled());
}

TEST_F(ConversaoMoedaTela, AFutureDateTakesRatesAndBadDatesOrNoCurrencyAreRefused)
{
    auto f = abrir();
    consultar(*f, hoje.addDays(3));
    ASSERT_EQ(f->estado, ConversaoMoeda::Estado::Inclusao);
    digitarCelula(*f, 1, TfrmConversaoMoeda::colValor, QStringLiteral("6,00"));
    // Leaving for the date with unsaved rates asks; no drops them.
    prompter->responder(false, QStringLiteral("Deseja salvar alterações?"));
    // Called directly to stand for the user returning to the date field while the euro rate is
    // unsaved.
    f->dedDataEnter();
    EXPECT_TRUE(gravadas(hoje.addDays(3)).isEmpty());

    prompter->esperarMensagem(QStringLiteral("Data inválida."));
    f->dedData->setFocus();
    // February never has 31 days, so the text is refused whatever the year.
    f->dedData->setText(QStringLiteral("31/02/2026"));
    tecla(f->dedData, Qt::Key_Return);
    EXPECT_EQ(f->estado, ConversaoMoeda::Estado::Navegacao);

    // Currency 1 stays active, but as the default it does not count as a currency to convert, so
    // the list is empty.
    executar("UPDATE CADMOEDA SET MOE_ATIVO = 'N' WHERE MOE_CODIGO > 1");
    prompter->esperarMensagem(QStringLiteral("Não há moeda cadastrada."));
    consultar(*f, hoje);
    EXPECT_TRUE(f->cdsMoeda->linhas().isEmpty());
}

TEST_F(ConversaoMoedaTela, ViewAccessCannotSave)
{
    md->sUSU_NOME = QStringLiteral("BETO");
    auto f = abrir();
    consultar(*f, hoje);
    // This user may consult the date and reach the inclusion state; the refusal comes with the
    // save.
    ASSERT_EQ(f->estado, ConversaoMoeda::Estado::Inclusao);
    prompter->esperarMensagem(semAcesso());
    tecla(f.get(), Qt::Key_F5);
    EXPECT_TRUE(gravadas(hoje).isEmpty());
}

TEST_F(ConversaoMoedaTela, TheCashOpeningHookAndTheMenusOpenTheScreen)
{
    // The registry is static, so buttons left by other tests are removed before this one registers
    // its own.
    MenuConfiguracao::limpar();
    RegistrarTelasCatalogoII();
    // Asserted because the hook is called below, and an empty one could not be.
    ASSERT_TRUE(bool(AberturaServicos::instancia().conversaoMoeda));
    bool abriu = false;
    // The handler closes the screen with F7; without that the hook call would not return. abriu
    // shows that the screen really appeared.
    aoAbrirModal(QStringLiteral("frmConversaoMoeda"), [&](QWidget *w) {
        abriu = true;
        tecla(w, Qt::Key_F7);
    });
    AberturaServicos::instancia().conversaoMoeda();
    EXPECT_TRUE(abriu);
    QStringList botoes;
    for (const auto &b : MenuConfiguracao::botoesVisiveis())
        botoes << QStringLiteral("%1 %2").arg(b.numero).arg(b.legenda);
    EXPECT_TRUE(botoes.contains(QStringLiteral("13 Portaria")));
    EXPECT_TRUE(botoes.contains(QStringLiteral("23 Setor de venda")));
    // The button list is built again on each call, so the flag takes effect without a new
    // registration and hides Portaria.
    md->gb_SISTHMLG = true;
    botoes.clear();
    for (const auto &b : MenuConfiguracao::botoesVisiveis())
        botoes << QStringLiteral("%1 %2").arg(b.numero).arg(b.legenda);
    EXPECT_FALSE(botoes.contains(QStringLiteral("13 Portaria")));
    MenuConfiguracao::limpar();
    // The hook and the menu registry outlive the test, so both are emptied for the next one.
    AberturaServicos::instancia().conversaoMoeda = nullptr;
}

} // namespace
