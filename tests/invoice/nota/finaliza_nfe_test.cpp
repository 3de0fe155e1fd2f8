// The payments of a manual invoice: the change or credit voucher of what was paid, the refusals of
// the payment-method code, the numbering of new rows after the stored ones, the debit method saved
// at once, the read-only dialog.
#include "fiscal/invoice/nota/FinalizaNFe.h"

#include <gtest/gtest.h>

using namespace Nfce;

namespace finaliza_nfe_teste {

// Amounts in the tables are written as text, and both inputs and expected results go through this
// same conversion.
Currency C(const char *t) { return Currency::fromString(QString::fromLatin1(t)); }

// The two flags drive the results below: the first, set for code 2, turns an excess into a credit
// voucher; the second, set for code 3, marks the debit method.
const QList<FinalizaNFe::Finalizador> kFinalizadores{
    {1, QStringLiteral("DINHEIRO"), QStringLiteral("N"), QStringLiteral("N")},
    {2, QStringLiteral("VALE"), QStringLiteral("S"), QStringLiteral("N")},
    {3, QStringLiteral("DEBITO"), QStringLiteral("N"), QStringLiteral("S")},
};

struct CasoPagamento
{
    const char *caso;
    const char *codigo;
    const char *valor;
    const char *rotulo;
    const char *diferenca; // shown under the label
    const char *troco, *cvale; // what the invoice keeps
};

// All cases are against a total of 80. Paying 100 leaves 20, which goes to the voucher with code 2
// and to change with code 1. Paying 50 shows -30, but a shortfall is kept in neither field of the
// invoice.
const CasoPagamento kCasosPagamento[] = {
    {"paid beyond the total with a voucher method", "2", "100", "Contra-Vale", "20", "0", "20"},
    {"paid beyond the total in cash", "1", "100", "Troco", "20", "20", "0"},
    {"paid less than the total", "1", "50", "Troco", "-30", "0", "0"},
    {"paid exactly", "1", "80", "Troco", "0", "0", "0"},
};

TEST(FinalizaNFe, WhatIsPaidBeyondTheTotalIsChangeOrACreditVoucherByTheMethod)
{
    for (const CasoPagamento &c : kCasosPagamento) {
        SCOPED_TRACE(c.caso);
        NFeManual nf;
        // The results are read back from nf, which the object updates as payments are saved. The
        // last argument is the read-only switch.
        FinalizaNFe f(nf, C("80"), false);
        f.DefinirFinalizadores(kFinalizadores);
        const FinalizaNFe::Entrada e = f.EntrarCodigo(QString::fromLatin1(c.codigo), false);
        ASSERT_TRUE(e.aviso.isEmpty()) << e.aviso.toStdString();
        EXPECT_EQ(e.proposto, C("80")) << "the remainder is proposed";
        EXPECT_EQ(f.modo(), FinalizaNFe::Modo::Incluir);
        ASSERT_TRUE(f.Salvar(C(c.valor)));
        EXPECT_EQ(f.modo(), FinalizaNFe::Modo::Navegar);
        EXPECT_EQ(f.rotulo(), QString::fromLatin1(c.rotulo));
        EXPECT_EQ(f.diferenca(), C(c.diferenca));
        EXPECT_EQ(nf.VEN_TROCO, C(c.troco));
        EXPECT_EQ(nf.VEN_VLRCVALE, C(c.cvale));
        ASSERT_EQ(nf.pagamentos.size(), 1);
        EXPECT_EQ(nf.pagamentos.at(0).FIN_CODIGO, QString::fromLatin1(c.codigo).toInt());
        EXPECT_EQ(nf.pagamentos.at(0).VFI_VALOR, C(c.valor));
        EXPECT_EQ(nf.pagamentos.at(0).VFI_NUMFINA, 1);
    }
}

TEST(FinalizaNFe, ARefusedCodeLeavesTheRowStartedWithoutReachingTheInvoice)
{
    struct Caso
    {
        const char *codigo, *aviso;
    };
    const Caso casos[] = {
        {"abc", "Código inválido."},
        {"99", "Forma de pagto não cadastrada."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.codigo);
        NFeManual nf;
        FinalizaNFe f(nf, C("80"), false);
        f.DefinirFinalizadores(kFinalizadores);
        // The expected messages hold accented letters in UTF-8, so they need fromUtf8; fromLatin1
        // would split each accented letter into two characters.
        EXPECT_EQ(f.EntrarCodigo(QString::fromLatin1(c.codigo), false).aviso, QString::fromUtf8(c.aviso));
        EXPECT_EQ(f.modo(), FinalizaNFe::Modo::Incluir);
        EXPECT_FALSE(f.podeFechar()) << "F7 waits for the row";
        EXPECT_FALSE(f.Salvar(C("80"))) << "a row without its method is not saved";
        EXPECT_TRUE(nf.pagamentos.isEmpty());
        // Cancelling is what releases the started row: until then the mode stays at Incluir and
        // closing is refused.
        f.Cancelar();
        EXPECT_TRUE(f.podeFechar());
    }
}

TEST(FinalizaNFe, OnceThePaidCoversTheTotalANewMethodIsRefused)
{
    NFeManual nf;
    FinalizaNFe f(nf, C("80"), false);
    f.DefinirFinalizadores(kFinalizadores);
    ASSERT_TRUE(f.EntrarCodigo(QStringLiteral("1"), false).aviso.isEmpty());
    ASSERT_TRUE(f.Salvar(C("50")));
    const FinalizaNFe::Entrada segunda = f.EntrarCodigo(QStringLiteral("2"), false);
    ASSERT_TRUE(segunda.aviso.isEmpty());
    // The proposal is the total less what was saved in this opening: 80 - 50 = 30.
    EXPECT_EQ(segunda.proposto, C("30"));
    ASSERT_TRUE(f.Salvar(C("30")));
    EXPECT_EQ(f.totalPago(), C("80"));
    // Code 3 is registered and has no row yet, so the refusal comes from the amount alone: 50 + 30
    // already reaches 80.
    EXPECT_EQ(f.EntrarCodigo(QStringLiteral("3"), false).aviso, QStringLiteral("O valor lançado já é suficiente."));
    f.Cancelar();
    // A method already paid is changed in its row (the amount paid sums what is saved).
    const FinalizaNFe::Entrada mudar = f.EntrarCodigo(QStringLiteral("1"), false);
    // The total is covered here too, yet code 1 is accepted, because it already has a row and
    // reopens it for editing. The proposal is then that row's own 50, not the remainder.
    EXPECT_TRUE(mudar.aviso.isEmpty());
    EXPECT_EQ(f.modo(), FinalizaNFe::Modo::Editar);
    EXPECT_EQ(mudar.proposto, C("50"));
    ASSERT_TRUE(f.Salvar(C("60")));
    ASSERT_EQ(nf.pagamentos.size(), 2);
    EXPECT_EQ(nf.pagamentos.at(0).VFI_VALOR, C("60"));
    // Each save adds its amount: 50 + 30 + 60 = 140, while the rows themselves hold 60 and 30. The
    // total paid can't be rebuilt from the list of payments.
    EXPECT_EQ(f.totalPago(), C("140"));
    // Deleting a row does not reduce the amount paid.
    ASSERT_TRUE(f.Excluir(1));
    EXPECT_EQ(nf.pagamentos.size(), 1);
    EXPECT_EQ(f.totalPago(), C("140"));
}

TEST(FinalizaNFe, OpenedAgainItNumbersAfterTheStoredRowsAndStartsTheAmountPaidAtZero)
{
    NFeManual nf;
    // The stored numbers are 1 and 4, with a gap, so that numbering by the highest one (4 + 1 = 5)
    // can be told from numbering by row count, which would give 3.
    nf.pagamentos << PagamentoNFe{1, C("20"), 1} << PagamentoNFe{2, C("10"), 4};
    nf.VEN_VLRCVALE = C("5");
    FinalizaNFe f(nf, C("80"), false);
    f.DefinirFinalizadores(kFinalizadores);
    EXPECT_EQ(f.totalPago(), Currency());
    // Nothing has been paid in this opening, so the label and the 5 come from the voucher already
    // kept in the invoice, which is set before the object is built.
    EXPECT_EQ(f.rotulo(), QStringLiteral("Contra-Vale"));
    EXPECT_EQ(f.diferenca(), C("5"));
    const FinalizaNFe::Entrada e = f.EntrarCodigo(QStringLiteral("3"), false);
    ASSERT_TRUE(e.aviso.isEmpty());
    // The stored 20 and 10 aren't deducted: the proposal is 80, not 50.
    EXPECT_EQ(e.proposto, C("80")) << "the amount paid of this opening starts at zero";
    ASSERT_TRUE(f.Salvar(C("50")));
    EXPECT_EQ(nf.pagamentos.last().VFI_NUMFINA, 5);
}

TEST(FinalizaNFe, ADebitMethodIsSavedAtOnceOnlyWhenOneDebitIsAllowed)
{
    for (bool apenasUm : {false, true}) {
        SCOPED_TRACE(apenasUm);
        NFeManual nf;
        FinalizaNFe f(nf, C("80"), false);
        f.DefinirFinalizadores(kFinalizadores);
        // The expected value is the flag itself: the same debit code asks for immediate
        // confirmation when the flag is true and waits for a normal save when it is false.
        EXPECT_EQ(f.EntrarCodigo(QStringLiteral("3"), apenasUm).confirmarJa, apenasUm);
        // Drops the debit row so that the cash code is entered from a clean state on the same
        // object.
        f.Cancelar();
        EXPECT_FALSE(f.EntrarCodigo(QStringLiteral("1"), apenasUm).confirmarJa) << "not a debit method";
    }
}

TEST(FinalizaNFe, ReadOnlyOnlyCloses)
{
    NFeManual nf;
    nf.pagamentos << PagamentoNFe{1, C("80"), 1};
    FinalizaNFe f(nf, C("80"), true);
    f.DefinirFinalizadores(kFinalizadores);
    EXPECT_FALSE(f.podeIncluir());
    EXPECT_FALSE(f.podeExcluir());
    EXPECT_FALSE(f.podeSalvar());
    EXPECT_TRUE(f.podeFechar());
    (void)f.EntrarCodigo(QStringLiteral("1"), false);
    f.Incluir();
    // Both calls above would otherwise start a row. Staying in Navegar shows that read-only holds
    // inside the operations, not just in the answers of the pode methods.
    EXPECT_EQ(f.modo(), FinalizaNFe::Modo::Navegar);
    EXPECT_FALSE(f.Salvar(C("10")));
    // Row 0 exists, so the refusal is due to read-only and not to a bad index.
    EXPECT_FALSE(f.Excluir(0));
    EXPECT_EQ(nf.pagamentos.size(), 1);
}

} // namespace finaliza_nfe_teste
