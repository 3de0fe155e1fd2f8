// A second opening whose figures must agree across the sections: the operating result equals the
// system count, each payment method's count equals its stored movement, and what one report
// shows another shows alike.
#include "RelatorioFixture.h"

#include "cash/reports/Untfuncoes_relcaixa.h"

#include <QRegularExpression>

class SomasTeste : public RelatorioFixture
{
protected:
    // Opening 2 of the same day: only cash and card, change in cash, one account payment in
    // card, a supply, two withdrawals in two methods (one cancelled).
    void abertura2()
    {
        executar(QStringLiteral("INSERT INTO CAIXA (LOJ_CODIGO, PDV_CODIGO, CAI_DATA, CAI_ABERTURA, CAI_SITUACAO, CAI_VLRINICIAL, "
                                "CAI_HRABERTURA, CAI_OPERADOR, CAI_GERENTE) VALUES (1, 1, :D, 2, 'A', 50, '19:00:00', 2, 1)"),
                 {{"D", dia()}});
        int controle = 100;
        for (int i = 0; i < 12; ++i) {
            const Currency bruto = Currency::fromRaw(123456 + i * 1111); // 12,3456 and up: four decimals
            venda(controle, 1 + i % 3, bruto, {{"VEN_TROCO", Currency(i % 2)}, {"VEN_VLRDESCTO", Currency::fromRaw(i * 100)}},
                  QStringLiteral("F"), 2);
            if (i % 3 == 1)
                executar(QStringLiteral("INSERT INTO VENDADELIVERY (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VDE_NUMPEDIDO, VDE_VLRTXENTR) "
                                        "VALUES (1, :D, :C, :C, 2)"), {{"D", dia()}, {"C", controle}});
            if (i % 3 == 2)
                executar(QStringLiteral("INSERT INTO VENDAMESA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, MES_CODIGO, VME_VLRTXSERV, "
                                        "VME_TOTCOUVERT, VME_TOTESTACIONA, VME_QTDECLI) VALUES (1, :D, :C, 1, 1.5, 0, 0, 2)"),
                         {{"D", dia()}, {"C", controle}});
            const Currency extra = Currency(i % 3 == 1 ? 2 : 0) + (i % 3 == 2 ? Currency::fromRaw(15000) : Currency());
            const Currency devido = bruto - Currency::fromRaw(i * 100) + extra;
            pagamento(controle, 1, 1 + i % 2, devido + Currency(i % 2));
            item(controle, 1, 10, 1, 1, bruto, 1 + i % 2);
            ++controle;
        }
        executar(QStringLiteral("INSERT INTO VENDACLIENTEPAGTO (LOJ_CODIGO, VCL_CONTROLE, VCP_NUMPAGTO, CAI_DATA, PDV_CODIGO, "
                                "CAI_ABERTURA, VCP_VALOR, VCP_TROCO, VCP_VLRCVALE, VCP_CANCELADO) VALUES (1, 77, 1, :D, 1, 2, 25, 0, 0, 'N')"),
                 {{"D", dia()}});
        executar(QStringLiteral("INSERT INTO VENDACLIENTEPAGTOFINAL (LOJ_CODIGO, VCL_CONTROLE, VCP_NUMPAGTO, FIN_CODIGO, VCF_VALOR) "
                                "VALUES (1, 77, 1, 2, 25)"));
        executar(QStringLiteral("INSERT INTO SUPRIMENTO (LOJ_CODIGO, CAI_DATA, SUP_CONTROLE, PDV_CODIGO, CAI_ABERTURA, SUP_VALOR, "
                                "SUP_CANCELADO) VALUES (1, :D, 10, 1, 2, 30, 'N')"), {{"D", dia()}});
        for (int s = 10; s <= 11; ++s) {
            executar(QStringLiteral("INSERT INTO SANGRIA (LOJ_CODIGO, CAI_DATA, SAN_CONTROLE, PDV_CODIGO, CAI_ABERTURA, SAN_VLRTOTAL, "
                                    "SAN_CANCELADA) VALUES (1, :D, :S, 1, 2, 20, :X)"),
                     {{"D", dia()}, {"S", s}, {"X", s == 10 ? QStringLiteral("N") : QStringLiteral("S")}});
            executar(QStringLiteral("INSERT INTO SANGRIAFINAL (LOJ_CODIGO, CAI_DATA, SAN_CONTROLE, FIN_CODIGO, SAF_VALOR) "
                                    "VALUES (1, :D, :S, 1, 12)"), {{"D", dia()}, {"S", s}});
            executar(QStringLiteral("INSERT INTO SANGRIAFINAL (LOJ_CODIGO, CAI_DATA, SAN_CONTROLE, FIN_CODIGO, SAF_VALOR) "
                                    "VALUES (1, :D, :S, 2, 8)"), {{"D", dia()}, {"S", s}});
        }
    }
    // The amount of a line that starts with the label.
    static Currency valor(const QStringList &l, const QString &rotulo)
    {
        for (const QString &x : l)
            if (x.startsWith(rotulo)) {
                bool ok = false;
                const Currency v = Currency::fromString(x.mid(rotulo.size()).trimmed(), &ok);
                return ok ? v : Currency(-999999);
            }
        return Currency(-999999);
    }
    Currency soma(const QString &sql)
    {
        return ler(sql, {{"D", dia()}}).asCurrency();
    }
};

TEST_F(SomasTeste, TheSectionsAgreeWithEachOtherAndWithTheStoredRows)
{
    movimento();
    abertura2();
    const Untfuncoes::ParamReducaoCaixa p{.LOJ_CODIGO = 1, .PDV_CODIGO = 1, .CAI_DATA = dia(), .CAI_ABERTURA = 2,
                                          .TipoSaida = QStringLiteral("V"), .Arquivo = pasta.filePath(QStringLiteral("r.txt"))};
    ASSERT_TRUE(Untfuncoes::ImprimirReducaoCaixa(p));
    const QStringList r = linhas(p.Arquivo);

    // Gross sales are the stored sales of the opening, finished, without an account.
    const Currency bruto = soma(QStringLiteral("SELECT SUM(VEN_VLRBRUTO) FROM VENDA WHERE CAI_DATA = :D AND CAI_ABERTURA = 2 "
                                               "AND VEN_SITUACAO = 'F'"));
    EXPECT_EQ(valor(r, QStringLiteral("Faturamento Bruto: ")), bruto.roundTo(2, Currency::Rounding::HalfUp));
    // Without debit methods, tips or vouchers, the drawer holds what the result says.
    EXPECT_EQ(valor(r, QStringLiteral("RES. OPERACIONAL.: ")), valor(r, QStringLiteral("TOTAL FINALIZADOR: ")));
    // Each method: its payments less change (cash), less its withdrawal lines, plus account payments.
    const Currency dinheiro = soma(QStringLiteral("SELECT SUM(VFI_VALOR) FROM VENDAFINAL WHERE CAI_DATA = :D AND FIN_CODIGO = 1 "
                                                  "AND VEN_CONTROLE >= 100"))
                              - soma(QStringLiteral("SELECT SUM(VEN_TROCO) FROM VENDA WHERE CAI_DATA = :D AND CAI_ABERTURA = 2"))
                              - Currency(12) + Currency(30);
    EXPECT_EQ(valor(r, QStringLiteral(" DINHEIRO          ")), dinheiro.roundTo(2, Currency::Rounding::HalfUp));
    const Currency cartao = soma(QStringLiteral("SELECT SUM(VFI_VALOR) FROM VENDAFINAL WHERE CAI_DATA = :D AND FIN_CODIGO = 2 "
                                                "AND VEN_CONTROLE >= 100"))
                            - Currency(8) + Currency(25);
    EXPECT_EQ(valor(r, QStringLiteral(" CARTAO CREDITO    ")), cartao.roundTo(2, Currency::Rounding::HalfUp));
    // The withdrawal list totals what the operating result deducts; the cancelled one is out.
    EXPECT_EQ(valor(r, QStringLiteral("(-) Sangria......: ")), Currency(20));
    EXPECT_TRUE(r.contains(QStringLiteral("TOTAL        20,00")));
    // The summary by sale type and the per-type gross sales add up to the same gross.
    EXPECT_EQ(valor(r, QStringLiteral("Total Bruto......: ")), valor(r, QStringLiteral("Faturamento Bruto: ")));

    // The closing report of the same opening shows the same result and gross.
    const Untfuncoes::ParamFechato f{.LOJ_CODIGO = 1, .PDV_CODIGO = 1, .CAI_DATA = dia(), .CAI_ABERTURA = 2,
                                     .TipoSaida = QStringLiteral("V"), .Arquivo = pasta.filePath(QStringLiteral("f.txt"))};
    (void)Untfuncoes::ImprimirFechato(f); // the result's fields are not looked at here
    const QStringList fl = linhas(f.Arquivo);
    EXPECT_EQ(valor(fl, QStringLiteral("RES. OPERACIONAL.: ")), valor(r, QStringLiteral("RES. OPERACIONAL.: ")));
    EXPECT_EQ(valor(fl, QStringLiteral("Faturamento Bruto: ")), valor(r, QStringLiteral("Faturamento Bruto: ")));
    // Its product movement bills every item of the opening in one group: the group's total is the
    // gross billing and all of it.
    qsizetype i = 0;
    while (i < fl.size() && fl[i].trimmed() != QLatin1String("MOVIMENTACAO DE PRODUTO"))
        ++i;
    while (i < fl.size() && !fl[i].startsWith(QLatin1String("TOTAL ")))
        ++i;
    ASSERT_LT(i, fl.size());
    const QString total = fl[i];
    EXPECT_EQ(total.right(6), QStringLiteral("100,00")) << total.toStdString();
    EXPECT_EQ(Currency::fromString(total.mid(total.size() - 14, 7).trimmed()), valor(r, QStringLiteral("Faturamento Bruto: ")))
        << total.toStdString();
}

TEST_F(SomasTeste, VouchersOfTheOpeningAreMarkedReceivedAndOthersAreNot)
{
    movimento();
    executar(QStringLiteral("INSERT INTO CONTRAVALE (LOJ_CODIGO, CVA_CODIGO, CVA_SITUACAO, CVA_VALOR) VALUES (1, 902, 'A', 1)"));
    executar(QStringLiteral("INSERT INTO RELVENDAFINALCVALE (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VFI_NUMFINA, CVA_CODIGO, CVA_RUSUARIO) "
                            "VALUES (1, :D, 5, 1, 902, 'X')"), {{"D", dia()}}); // a cancelled sale
    md.IniciarTransacao(TMDDatabase::ibtPrincipal);
    ASSERT_TRUE(Untfuncoes::BaixarContraVale(QStringLiteral("V"), dia(), 1, 1));
    ASSERT_TRUE(Untfuncoes::BaixarContraVale(QStringLiteral("p"), dia(), 1, 1));
    EXPECT_FALSE(Untfuncoes::BaixarContraVale(QStringLiteral("X"), dia(), 1, 1));
    md.ConfirmarTransacao(TMDDatabase::ibtPrincipal);
    EXPECT_EQ(ler(QStringLiteral("SELECT CVA_SITUACAO || '|' || CVA_RPDV || '|' || CVA_RABERTURA || '|' || CVA_RUSUARIO "
                                 "FROM CONTRAVALE WHERE CVA_CODIGO = 900")).asString(),
              QStringLiteral("R|1|1|CAIXA"));
    EXPECT_EQ(ler(QStringLiteral("SELECT CVA_SITUACAO || '|' || CVA_RUSUARIO FROM CONTRAVALE WHERE CVA_CODIGO = 901")).asString(),
              QStringLiteral("R|GERENTE"));
    EXPECT_EQ(ler(QStringLiteral("SELECT CVA_SITUACAO FROM CONTRAVALE WHERE CVA_CODIGO = 902")).asString(), QStringLiteral("A"));
}
