// The fiscal coupon an NF-e refers to: the printer number's serials and the coupon check (store,
// the 60 days before the cash date, serial, COO as typed, sale kind and state).
#include "fiscal/invoice/nota/NFeManual.h"
#include "fiscal/invoice/ui/TelasNFe.h"
#include "sale/model/TMD.h"
#include "support/ScriptedPrompter.h"
#include "support/TerminalBalcaoTeste.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace Nfce;

namespace {

class DocumentosReferenciadosTeste : public TerminalBalcaoTeste
{
protected:
    // Printer number 2 is seeded twice on purpose: two serials share it, so the number alone can't
    // tell which printer issued a coupon. Number 1 has a single serial, and number 7 is left
    // without a row for the not-found cases.
    void dadosExtras() override
    {
        executar("INSERT INTO CADECF (LOJ_CODIGO, ECF_NUMSERIE, ECF_ECF) VALUES (1, 'BE0101', 1)");
        executar("INSERT INTO CADECF (LOJ_CODIGO, ECF_NUMSERIE, ECF_ECF) VALUES (1, 'EP0202', 2)");
        executar("INSERT INTO CADECF (LOJ_CODIGO, ECF_NUMSERIE, ECF_ECF) VALUES (1, 'EP0303', 2)");
    }
    // Stores one sale for the coupon check to look for. The COO travels as text so its leading
    // zeros survive. The store defaults to 1, the same value the tests put in iLojaPadrao, so a
    // sale belongs to the current store unless a test says otherwise.
    void cupom(int venda, const QDate &data, const char *serie, const char *coo, int tipo, const char *situacao, int loja = 1)
    {
        executar("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VEN_NUMSERIE, VEN_COO, VEN_TIPOVENDA, VEN_SITUACAO) "
                 "VALUES (:L, :D, :V, :S, :C, :T, :X)",
                 {{"L", loja}, {"D", data}, {"V", venda}, {"S", QString::fromLatin1(serie)}, {"C", QString::fromLatin1(coo)}, {"T", tipo},
                  {"X", QString::fromLatin1(situacao)}});
    }
};

} // namespace

TEST_F(DocumentosReferenciadosTeste, ACouponIsReferencedOnlyWhenItsPrinterAndRecentFinishedSaleAreFound)
{
    QStringList series;
    ASSERT_TRUE(SeriesECF(*md, 2, series));
    EXPECT_EQ(series, QStringList({"EP0202", "EP0303"}));
    // The list still holds the two serials of the previous call, so finding it empty shows that
    // the call replaces its contents. An unknown number is a successful lookup with no serials,
    // not a failure.
    ASSERT_TRUE(SeriesECF(*md, 7, series));
    EXPECT_TRUE(series.isEmpty()); // "Número do ECF não cadastrado."

    md->iLojaPadrao = 1;
    const QDate caixa(2026, 12, 10);
    cupom(901, caixa.addDays(-3), "BE0101", "000123", 1, "F");
    cupom(902, caixa.addDays(-60), "BE0101", "000124", 1, "F");   // exactly 60 days: too old
    // The pair 902 and 903 pins the limit: with the cash date at 10 December, 11 October (60 days)
    // is refused and 12 October (59 days) is accepted.
    cupom(903, caixa.addDays(-59), "BE0101", "000125", 1, "F");
    cupom(904, caixa.addDays(-1), "BE0101", "000126", 5, "F");    // a manual invoice
    cupom(905, caixa.addDays(-1), "BE0101", "000127", 6, "F");    // an NF-e sale
    cupom(906, caixa.addDays(-1), "BE0101", "000128", 1, "C");    // cancelled
    cupom(907, caixa.addDays(-1), "BE0101", "000129", 1, "F", 2); // another store
    cupom(908, caixa.addDays(-1), "EP0303", "000130", 3, "F");
    struct Caso { const char *nome; const char *coo; const char *serie; bool achado; int ecf; };
    // Each refused row names a coupon or serial that differs from an acceptable one in a single
    // respect, so a failure points at one condition. The last two rows share COO 000130 and differ
    // just in the serial.
    const Caso casos[] = {
        {"a recent coupon", "000123", "BE0101", true, 1},
        {"the COO as typed, not padded", "123", "BE0101", false, 0},
        {"sixty days old", "000124", "BE0101", false, 0},
        {"fifty-nine days old", "000125", "BE0101", true, 1},
        {"a manual invoice sale", "000126", "BE0101", false, 0},
        {"an NF-e sale", "000127", "BE0101", false, 0},
        {"a cancelled sale", "000128", "BE0101", false, 0},
        {"another store's sale", "000129", "BE0101", false, 0},
        {"the second printer of number 2", "000130", "EP0303", true, 2},
        {"the right COO on another printer", "000130", "EP0202", false, 0},
    };
    for (const Caso &c : casos) {
        // A fresh record per case keeps the fields filled by an earlier coupon from satisfying the
        // checks of a later one.
        DocReferenciado ref;
        EXPECT_EQ(ValidarCOO(*md, QString::fromLatin1(c.coo), QString::fromLatin1(c.serie), caixa, ref), c.achado) << c.nome;
        if (c.achado) {
            EXPECT_EQ(ref.VDR_TIPODOC, 2) << c.nome;
            EXPECT_EQ(ref.VDR_MODELOCF, "2D") << c.nome;
            // The caller passes a serial and no printer number, so the number has to be found from
            // the serial: EP0303 gives 2.
            EXPECT_EQ(ref.VDR_NUMECF, c.ecf) << c.nome;
            EXPECT_EQ(ref.VDR_COO, QString::fromLatin1(c.coo)) << c.nome;
        }
    }
}

// The coupon dialog: an unknown printer number is told; a number of two printers asks for the
// serial; a coupon is kept only as the check found it, under the number typed.
TEST_F(DocumentosReferenciadosTeste, TheCouponDialogKeepsOnlyACouponTheCheckFound)
{
    md->iLojaPadrao = 1;
    const QDate caixa(2026, 12, 10);
    cupom(908, caixa.addDays(-1), "EP0303", "000130", 3, "F");
    NFeManual nf;
    // The dialog's constructor takes the invoice but no separate date. The sale is dated one day
    // before this one, well inside the accepted period.
    nf.CAI_DATA = caixa;
    TfrmNFeDocReferenciado tela(nf, false, {}, false, nullptr);
    tela.edtLancto->setText(QStringLiteral("3"));
    tela.confirmarLancto();
    ASSERT_EQ(tela.modo(), QLatin1Char('I'));

    // Imitates typing. In Qt, setText clears the modified flag and doesn't emit editingFinished,
    // so both are supplied by hand, and the flag has to be set after the text.
    const auto ecf = [&](const char *numero) {
        tela.dbeVDR_NUMECF->setText(QString::fromLatin1(numero));
        tela.dbeVDR_NUMECF->setModified(true);
        Q_EMIT tela.dbeVDR_NUMECF->editingFinished();
    };
    // The expected message is queued before the action because it is raised during the call. The
    // later check for pending answers shows it was really asked for.
    prompter->esperarMensagem(QStringLiteral("Número do ECF não cadastrado."));
    ecf("7");
    EXPECT_TRUE(prompter->semRespostasPendentes());
    EXPECT_TRUE(tela.cbxECF_SERIE->isHidden());

    ecf("2");
    // isHidden is used because the test doesn't show the dialog: isVisible would be false for its
    // children whatever their own state.
    EXPECT_FALSE(tela.cbxECF_SERIE->isHidden()) << "two printers carry number 2";
    EXPECT_EQ(tela.cbxECF_SERIE->count(), 2);
    tela.dbeVDR_COO->setText(QStringLiteral("000130"));
    tela.cbxECF_SERIE->setCurrentText(QStringLiteral("EP0202")); // the wrong printer
    prompter->esperarMensagem(kCupomReferenciadoNaoEncontrado);
    // Sale 908 was issued by EP0303, so COO 000130 with EP0202 matches nothing, although both
    // printers carry number 2. The refusal must leave the invoice without a reference.
    EXPECT_FALSE(tela.btSalvarClick());
    EXPECT_TRUE(prompter->semRespostasPendentes());
    EXPECT_TRUE(nf.referencias.isEmpty());

    tela.cbxECF_SERIE->setCurrentText(QStringLiteral("EP0303"));
    // setCurrentText doesn't emit activated, which Qt reserves for a choice made by the user, so
    // the signal is sent here. The COO isn't typed again: it has to survive the refused save.
    Q_EMIT tela.cbxECF_SERIE->activated(tela.cbxECF_SERIE->currentIndex());
    ASSERT_TRUE(tela.btSalvarClick());
    ASSERT_EQ(nf.referencias.size(), 1);
    const DocReferenciado &r = nf.referencias.constFirst();
    EXPECT_EQ(r.VDR_SEQUENCIA, 3);
    EXPECT_EQ(r.VDR_TIPODOC, 2);
    EXPECT_EQ(r.VDR_MODELOCF, QStringLiteral("2D"));
    EXPECT_EQ(r.VDR_NUMECF, 2);
    EXPECT_EQ(r.VDR_COO, QStringLiteral("000130"));
    EXPECT_TRUE(tela.dbeVDR_NUMECF->text().isEmpty());
    EXPECT_TRUE(tela.cbxECF_SERIE->isHidden());
    EXPECT_EQ(tela.grade->rowCount(), 1);
    // After a save the form is ready for the next entry: the printer fields are cleared and the
    // entry number goes from 3 to 4.
    EXPECT_EQ(tela.edtLancto->text(), QStringLiteral("4"));
}
