// The tax-rate field of a manual note and the search of the fiscal coupon a zero-value note is
// tied to.
#include "ManualTeste.h"

#include "core/TMDIdentity.h"
#include "sale/manual/RegrasManual.h"
#include "sale/manual/TmdManual.h"
#include "sale/model/TMD.h"
#include "support/ScriptedPrompter.h"

using RegrasManual::CupomEncontrado;

// Feeds each text to TeclaAliquota one key at a time, passing back the text it returned, so every
// key is judged against what the field already holds.
TEST(AliquotaManual, TeclasFormamSoTaxasOuCodigosDobrados)
{
    // A refused key leaves the text as it was. In "18,5," the second separator is dropped; in "F1"
    // a digit cannot follow a letter; "N N" loses the blank and doubles the N; "123456" stops at
    // five characters; ",5" cannot begin with a separator.
    const struct {
        const char *teclas;
        const char *resultado;
    } casos[] = {{"18,5", "18,5"}, {"18,5,", "18,5"}, {"18.5.", "18.5"}, {"FI", "F"}, {"F1", "F"}, {"ff", "FF"},
                 {"FFF", "FF"}, {"N N", "NN"}, {"X7", "7"}, {"123456", "12345"}, {",5", "5"}, {"I,", "I"}};
    for (const auto &c : casos) {
        QString t;
        for (QChar k : QString::fromLatin1(c.teclas))
            t = RegrasManual::TeclaAliquota(t, false, k);
        EXPECT_EQ(t, QString::fromLatin1(c.resultado)) << c.teclas;
    }
    // A selected text is replaced by the key.
    EXPECT_EQ(RegrasManual::TeclaAliquota(QStringLiteral("18,00"), true, QLatin1Char('7')), QStringLiteral("7"));
    // A comma cannot begin a rate, so the key is refused and the selected text stays instead of
    // being wiped.
    EXPECT_EQ(RegrasManual::TeclaAliquota(QStringLiteral("18,00"), true, QLatin1Char(',')), QStringLiteral("18,00"));
}

class AliquotaManualConfirmacao : public ManualTeste
{
};

TEST_F(AliquotaManualConfirmacao, NormalizaOuRecusaComAMensagem)
{
    // An accepted rate is rewritten with two digits on each side of a comma, so 7.5 becomes 07,50,
    // and a single F is doubled. 99,99 still passes, while 0 and 100 are refused.
    const struct {
        const char *digitado;
        const char *resultado; // empty: refused
    } casos[] = {{"18", "18,00"}, {"7,5", "07,50"}, {"7.5", "07,50"}, {"F", "FF"}, {"ff", "FF"}, {"99,99", "99,99"},
                 {"0", ""},       {"100", ""},      {"", ""},         {"abc", ""}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.digitado);
        QString t = QString::fromLatin1(c.digitado);
        // An empty expected result stands for two things: the call answers false, and the field's
        // text is emptied.
        const bool esperado = *c.resultado != 0;
        if (!esperado)
            prompter->esperarMensagem(QStringLiteral("Alíquota inválida."));
        EXPECT_EQ(RegrasManual::ConfirmarAliquota(t), esperado);
        EXPECT_EQ(t, QString::fromLatin1(c.resultado));
        prompter->verificarPendentes();
    }
}

class CupomManual : public ManualTeste
{
};

TEST_F(CupomManual, BuscaOCupomFinalizadoDoPdvNosUltimosTrintaDias)
{
    const QDate hoje = md->dCAI_DATA;
    // Sale 1 is the match. Each of the others breaks one condition: 2 is too old, 3 is not
    // finished, 4 is itself a manual note and 5 was printed by terminal 3.
    cupomFiscal(1, hoje.addDays(-2), 4, QStringLiteral("BE01"), QStringLiteral("000123"));
    cupomFiscal(2, hoje.addDays(-31), 4, QStringLiteral("BE01"), QStringLiteral("000456"));
    cupomFiscal(3, hoje, 4, QStringLiteral("BE01"), QStringLiteral("000789"), 1, "A");
    notaGravada(4, hoje, 4, 10, QStringLiteral("1"), QStringLiteral("A"), "F", QStringLiteral("BE01"), QStringLiteral("000555"));
    cupomFiscal(5, hoje, 3, QStringLiteral("BE02"), QStringLiteral("000123"));

    // "123" is the stored 000123 of terminal 4, whatever terminal 3 printed with the same COO.
    CupomEncontrado r = RegrasManual::BuscarCupom(*man, 4, QStringLiteral("123"));
    EXPECT_EQ(r.situacao, CupomEncontrado::Situacao::Escolhido);
    EXPECT_EQ(r.serie, QStringLiteral("BE01"));
    EXPECT_EQ(r.coo, QStringLiteral("000123"));

    const QString naoEncontrado = QStringLiteral("Cupom Fiscal não encontrado ou foi registrado \rhá mais de 30 dias. Não foi "
                                                 "possível fazer o  \rrelacionamento.");
    // 31 days before the cash date, an unfinished sale, a manual note's own coupon.
    for (const char *coo : {"456", "789", "555"}) {
        SCOPED_TRACE(coo);
        prompter->esperarMensagem(naoEncontrado);
        EXPECT_EQ(RegrasManual::BuscarCupom(*man, 4, QString::fromLatin1(coo)).situacao, CupomEncontrado::Situacao::NaoEncontrado);
        prompter->verificarPendentes();
    }
    // A blank COO also answers NaoEncontrado, so the message is what tells it apart from a search
    // that found nothing.
    prompter->esperarMensagem(QStringLiteral("Digite o COO do Cupom Fiscal."));
    EXPECT_EQ(RegrasManual::BuscarCupom(*man, 4, QStringLiteral(" ")).situacao, CupomEncontrado::Situacao::NaoEncontrado);
}

TEST_F(CupomManual, DuasImpressorasComOMesmoCooSoAQueEstaLivreEOferecida)
{
    const QDate hoje = md->dCAI_DATA;
    cupomFiscal(1, hoje, 4, QStringLiteral("BE01"), QStringLiteral("000321"));
    cupomFiscal(2, hoje.addDays(-1), 4, QStringLiteral("BE02"), QStringLiteral("000321"));
    CupomEncontrado r = RegrasManual::BuscarCupom(*man, 4, QStringLiteral("321"));
    // With both coupons free the search does not pick one: it returns the two printer series and
    // leaves the choice to the caller.
    EXPECT_EQ(r.situacao, CupomEncontrado::Situacao::Escolher);
    EXPECT_EQ(r.series, (QStringList{QStringLiteral("BE01"), QStringLiteral("BE02")}));

    // Printer BE01's coupon is tied to another note: BE02 is offered directly.
    notaGravada(3, hoje, 4, 40, QStringLiteral("1"), QStringLiteral("A"), "F", QStringLiteral("BE01"), QStringLiteral("000321"));
    // The note being entered gets a number other than 40, so the coupon held by note 40 counts as
    // taken by another note.
    man->iVMA_NUMERO = 41;
    r = RegrasManual::BuscarCupom(*man, 4, QStringLiteral("321"));
    EXPECT_EQ(r.situacao, CupomEncontrado::Situacao::Escolhido);
    EXPECT_EQ(r.serie, QStringLiteral("BE02"));

    // Both tied: refused.
    notaGravada(4, hoje, 4, 42, QStringLiteral("1"), QStringLiteral("A"), "F", QStringLiteral("BE02"), QStringLiteral("000321"));
    // The coupons exist but none is free, which is reported as Vinculado and not as NaoEncontrado.
    prompter->esperarMensagem(QStringLiteral("Cupom Fiscal já vinculado a outra Nota."));
    EXPECT_EQ(RegrasManual::BuscarCupom(*man, 4, QStringLiteral("321")).situacao, CupomEncontrado::Situacao::Vinculado);
}

class ProdutoManualNFCe : public ManualTeste
{
};

// The look-up of a note's product refuses it itself, for the keyboard and touch screens and the
// guided sale's steps alike.
TEST_F(ProdutoManualNFCe, OProdutoMalCadastradoNaoECarregadoNaNota)
{
    // Without a C.S.T. the product is refused while the two switches below are on.
    executar("UPDATE RCADPRODUTO SET PRO_CST = NULL WHERE PRO_CODIGO = 2");
    md->gb_NFCSAT = true;
    md->gb_PDVTrabNotaFiscCons = true;
    Currency qtde(1);
    prompter->esperarMensagem(QStringLiteral("C.S.T do Produto [2] inválido."));
    EXPECT_FALSE(man->CarregarProduto(QStringLiteral("2"), QStringLiteral("D"), qtde));
    prompter->verificarPendentes();
    // Turning this one switch off is enough for the same product, still without its C.S.T., to be
    // loaded.
    md->gb_NFCSAT = false;
    EXPECT_TRUE(man->CarregarProduto(QStringLiteral("2"), QStringLiteral("D"), qtde));
}
