// The legal management reports of the fiscal menu: their lines worked out by hand from the
// layouts, what reaches the printer, and the reports that have nothing to print.
#include "PafTeste.h"

#include "core/db/FbClient.h"
#include "fiscal/ecf/Untecf_despacho.h"
#include "fiscal/ecf/Untecf_ganchos.h"
#include "fiscal/paf/Untpafecf_relacao.h"
#include "fiscal/paf/Untpafecf_relatorios.h"

#include <functional>

namespace {

// A title centred in the 48 columns: the smaller half of the blanks before it, the rest after.
QString centro(const char *titulo)
{
    // The text is decoded before its length is taken, so an accented letter counts as one column
    // and not as its two UTF-8 bytes. The identification title has 37 characters, which leaves 11
    // blanks: 5 go before it and 6 after.
    const QString t = QString::fromUtf8(titulo);
    const int falta = 48 - int(t.size());
    return QString(falta / 2, QLatin1Char(' ')) + t + QString(falta - falta / 2, QLatin1Char(' '));
}

// Each test seeds md, the lists and the database, then takes one of two ways: it compares the
// lines a Linhas function returns with a list written by hand, or it runs the printing function
// and looks at the paper roll, the ECFR06 records or the audit rows.
class RelatoriosPAF : public PafTeste
{
protected:
    void SetUp() override
    {
        // The base goes first, because md and db are used from the next line on.
        PafTeste::SetUp();
        // A reference, so the values land in the md that the reports read and not in a copy.
        tDadosPAF_ECF &d = md->dDadosPAF_ECF;
        d.PAF_LAUDO = "LAU0012019";
        d.PAF_CNPJ = "12.345.678/0001-90";
        d.PAF_RAZAOSOCIAL = "MENDRO SISTEMAS LTDA";
        d.PAF_ENDERECO = "RUA DAS FLORES, 10";
        d.PAF_BAIRRO = "CENTRO";
        d.PAF_CEP = "01001-000";
        d.PAF_CIDADE = "SAO PAULO";
        d.PAF_UF = "SP";
        d.PAF_TELEFONE = "1133334444";
        d.PAF_CONTATO = "ANA";
        d.PAF_NOMEPAF = "MENDRO PDV";
        d.PAF_VERSAOPAF = "3.1";
        d.PAF_EXEPRINCIPAL = "MENDRO.EXE";
        d.PAF_MD5EXEPRINCIPAL = "0123456789ABCDEF0123456789ABCDEF";
        d.PAF_MD5RELACAOTXT = "FEDCBA9876543210FEDCBA9876543210";
        d.PAF_VERSAOER = "02.06";
        Untpafecf::ListasPAF &l = Untpafecf::Listas();
        // Listas() hands out shared state that outlives a test, so it is emptied before being
        // filled; TearDown empties it again for the tests that follow.
        l = {};
        l.lstArquivos = {"MENDRO.EXE", "LIBMENDRO.SO"};
        // Paired with lstArquivos by position: the first sum belongs to MENDRO.EXE, the second to
        // LIBMENDRO.SO. Adding a file means adding its sum at the same place.
        l.lstMD5 = {"0123456789ABCDEF0123456789ABCDEF", "11111111111111111111111111111111"};
        l.aECF = {"BE091010100011223344"};
        // The cash day is open on md->dCAI_DATA, the same date that conta(), item() and the
        // transfer rows use in their keys.
        db.executar("INSERT INTO CAIXASITUACAO (LOJ_CODIGO, CAI_DATA, CAI_ABERTO) VALUES (1, :D, 'S')", {{"D", md->dCAI_DATA}});
    }

    void TearDown() override
    {
        // The observer set by a test captures that test's local variables by reference, so it must
        // not stay installed once the test is over.
        Untecf::GanchosECF::instancia().aoDespachar = &Untecf::GanchosECF::SemObservador;
        Untpafecf::Listas() = {};
        PafTeste::TearDown();
    }

    // The audit rows of the module (action 4) in the log database.
    int auditorias(int modulo)
    {
        // Each call opens its own attachment and transaction on the log database, so it counts the
        // rows committed up to that moment.
        auto att = FbAttachment::attach(db.log());
        auto tr = att->startTransaction();
        auto ds = att->query(*tr, QStringLiteral("SELECT COUNT(*) FROM LOG WHERE MOD_CODIGO = :M AND LAC_CODIGO = 4"), {{"M", modulo}});
        const int n = int(ds->Field(0).asInteger());
        tr->commit();
        return n;
    }

    // An open sale of that type: table (3) or tab card (4) number `numero`, opened at 12:30:05.
    void conta(int controle, int tipo, int numero)
    {
        db.executar("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VEN_TIPOVENDA, VEN_SITUACAO, PDV_CODIGO, CAI_ABERTURA, VEN_CF) "
                    "VALUES (1, :D, :V, :T, 'A', 3, 1, 'N')",
                    {{"D", md->dCAI_DATA}, {"V", controle}, {"T", tipo}});
        // The type decides where the number goes: conta(1, 3, 12) writes table 12 to VENDAMESA,
        // conta(2, 4, 300) writes card 300 to VENDACARTAO. A type other than 3 takes the card
        // branch.
        if (tipo == 3)
            db.executar("INSERT INTO VENDAMESA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, MES_CODIGO, VME_HRABERTURA) VALUES (1, :D, :V, :M, '12:30:05')",
                        {{"D", md->dCAI_DATA}, {"V", controle}, {"M", numero}});
        else
            db.executar("INSERT INTO VENDACARTAO (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, CAR_CODIGO, VCA_HRABERTURA) VALUES (1, :D, :V, :M, '12:30:05')",
                        {{"D", md->dCAI_DATA}, {"V", controle}, {"M", numero}});
    }

    // `n` is the item's number within the sale, the one a VENDAITEMTRANSFMESA row uses to point at
    // it. Quantities and prices are passed as text, so no binary rounding happens on this side.
    void item(int controle, int n, int produto, const char *qtde, const char *unit, const char *subtotal, const char *cancelado = "N")
    {
        db.executar("INSERT INTO VENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, PRO_CODIGO, PNI_NIVEL, VIT_QTDE, VIT_VLRUNIT, "
                    "VIT_SUBTOTAL, VIT_CANCELADO, VIT_CF) VALUES (1, :D, :V, :N, :P, 1, :Q, :U, :S, :C, 'N')",
                    {{"D", md->dCAI_DATA}, {"V", controle}, {"N", n}, {"P", produto}, {"Q", qtde}, {"U", unit}, {"S", subtotal},
                     {"C", cancelado}});
    }

    QString hoje() const { return md->dCAI_DATA.toString(QStringLiteral("dd/MM/yyyy")); }
};

TEST_F(RelatoriosPAF, TheIdentificationListsTheProgramItsFilesAndTheAuthorisedPrinters)
{
    const QString regra(48, QLatin1Char('-'));
    // These eleven lines are common to both layouts; the cases below hold only what follows them.
    const QStringList cabeca{centro("* * *  IDENTIFICAÇÃO DO PAF-ECF * * *"), regra, "Nº do Laudo: LAU0012019", "CNPJ: 12.345.678/0001-90",
                             "Razão Social: MENDRO SISTEMAS LTDA", "Endereço: RUA DAS FLORES, 10", "Bairro: CENTRO", "CEP: 01001-000",
                             "Cidade: SAO PAULO / UF: SP", "Telefone: 1133334444", "Contato: ANA"};
    struct Caso { double versao; QStringList resto; };
    // The comparison is exact, so a line of one blank and an empty line are different things here.
    // MENDRO.EXE appears twice in both layouts, as the main executable and as the first of the
    // listed files. Only the 5.6 layout adds RelacaoArquivosPAF.TXT, whose sum comes from
    // PAF_MD5RELACAOTXT and not from the lists.
    const std::vector<Caso> casos = {
        {5.6, {"", "Nome Comercial PAF-ECF: MENDRO PDV", "Versão PAF-ECF: 3.1", "Principal Executável: MENDRO.EXE",
               "MD5: 0123456789ABCDEF0123456789ABCDEF", " ", "Arquivos:", "  Nome: MENDRO.EXE", "   MD5: 0123456789ABCDEF0123456789ABCDEF", "",
               "  Nome: LIBMENDRO.SO", "   MD5: 11111111111111111111111111111111", "", "  Nome: RelacaoArquivosPAF.TXT",
               "   MD5: FEDCBA9876543210FEDCBA9876543210", " ", "ER-PAF-ECF: 02.06", " ", "ECF Autorizados (Número de Fabricação):",
               "BE091010100011223344"}},
        // the older rules: other labels, and the report ends after the files
        {5.0, {"Nome Comercial PAF-ECF: MENDRO PDV", "Versão PAF-ECF: 3.1", "Executável Principal:", "  Nome: MENDRO.EXE",
               "    MD5: 0123456789ABCDEF0123456789ABCDEF", " ", "Arquivos Auxiliares:", "  Nome: MENDRO.EXE",
               "   MD5: 0123456789ABCDEF0123456789ABCDEF", "", "  Nome: LIBMENDRO.SO", "   MD5: 11111111111111111111111111111111", ""}},
    };
    for (const Caso &c : casos) {
        // The layout is picked from this version at the time of the call, so it has to be set
        // before the lines are asked for.
        md->gr_VersSistPAF = c.versao;
        EXPECT_EQ(Untpafecf::LinhasIdentificacao(48), cabeca + c.resto) << c.versao;
    }
}

TEST_F(RelatoriosPAF, TheIdentificationIsPrintedAsANamedManagementReportAndRecorded)
{
    // Taken beforehand so that the check below is on the one record added, whatever the table
    // already held.
    const int antes = contar("SELECT COUNT(*) FROM ECFR06 WHERE R06_DENOMINACAO = 'RG'");
    ASSERT_TRUE(Untpafecf::IdentificacaoPAF_ECF(2)) << prompter->textos().join('|').toStdString();
    const QString rolo = bobina();
    EXPECT_TRUE(rolo.contains(QStringLiteral("IDENTIFICAÇÃO DO PAF-ECF"))) << rolo.toStdString();
    EXPECT_TRUE(rolo.contains(QStringLiteral("ECF Autorizados (Número de Fabricação):"))) << rolo.toStdString();
    EXPECT_TRUE(rolo.contains(QStringLiteral("BE091010100011223344")));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ECFR06 WHERE R06_DENOMINACAO = 'RG'"), antes + 1);
    // Looks at every RG record, not just the new one: none may be left without its issue date.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ECFR06 WHERE R06_DENOMINACAO = 'RG' AND R06_DATAEMISSAO IS NULL"), 0)
        << "the closing finishes the report's record";
}

TEST_F(RelatoriosPAF, OpenTablesAndCardsShowTheirItemsTransfersAndCancellations)
{
    // Product 10 has a bar code and is listed by it; product 20 has none and is listed by its own
    // code.
    produto(10, "HAMBURGUER", "7891000100103");
    // The code takes 10 columns, which leaves 38 for the name: the cut falls right after "GUARANA
    // ", so the expected line keeps its trailing blank and loses "ZE".
    produto(20, "REFRIGERANTE LATA 350ML SABOR GUARANA ZE"); // cut at the 48 columns
    conta(1, 3, 12);
    item(1, 1, 10, "2", "18.5", "37");
    item(1, 2, 20, "1", "6", "0"); // no stored subtotal: quantity times price
    item(1, 3, 20, "1", "6", "6", "S");
    // Refers to item 2 of sale 1, coming from table 7, so the transfer line is expected under that
    // item and not under item 3, which is the same product.
    db.executar("INSERT INTO VENDAITEMTRANSFMESA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, MES_CODIGOORIGEM, VIT_NUMLANCTO) VALUES (1, :D, 1, 7, 2)",
                {{"D", md->dCAI_DATA}});
    conta(2, 4, 300);
    item(2, 1, 10, "1", "18.5", "18.5");
    const QString regra(48, QLatin1Char('-'));
    const QString cab = QStringLiteral("Produto       Qtde       Vlr. Unit.     Subtotal");
    // The table comes before the card, and each account ends with a rule. The cancelled item is
    // still listed with its value, and the line after it says that it was cancelled.
    const QStringList esperado{
        centro("* * *  MESAS / CONTAS CLIENTE ABERTAS * * *"), regra,
        "Mesa: 12 - Data/Hora Abert: " + hoje() + " 12:30:05", regra, cab,
        " 7891000100103    HAMBURGUER",
        "             2,000 UN  x      18,50 =      37,00",
        "    20    REFRIGERANTE LATA 350ML SABOR GUARANA ",
        "             1,000 UN  x       6,00 =       6,00",
        "Transf. da Mesa 7",
        "    20    REFRIGERANTE LATA 350ML SABOR GUARANA ",
        "             1,000 UN  x       6,00 =       6,00",
        "Item anterior cancelado",
        regra,
        "Cartão: 300 - Data/Hora Abert: " + hoje() + " 12:30:05", regra, cab,
        " 7891000100103    HAMBURGUER",
        "             1,000 UN  x      18,50 =      18,50",
        regra};
    EXPECT_EQ(Untpafecf::LinhasMesasAbertas(48), esperado);
}

// Two equal juices moved one by one are two lines: no transferred item is merged with another.
TEST_F(RelatoriosPAF, SeveralTransfersBetweenTheSameTablesShareOneHeading)
{
    produto(10, "HAMBURGUER", "7891000100103");
    produto(20, "SUCO");
    conta(1, 3, 12);
    item(1, 1, 10, "1", "18.5", "18.5");
    // Items 2 and 4 are alike in product, quantity and price, so a report that grouped them would
    // show 6,000 on one line instead of 3,000 on two.
    item(1, 2, 20, "3", "5", "15");
    item(1, 3, 20, "1", "5", "5", "S"); // cancelled: not a transfer to show
    item(1, 4, 20, "3", "5", "15");
    // The cancelled item 3 gets a transfer row as well, so its absence from the report can only
    // come from its cancelled mark.
    for (int n : {1, 2, 3, 4})
        db.executar("INSERT INTO VENDAITEMTRANSFMESA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, MES_CODIGOORIGEM, VIT_NUMLANCTO) "
                    "VALUES (1, :D, 1, 5, :N)",
                    {{"D", md->dCAI_DATA}, {"N", n}});
    const QString regra(48, QLatin1Char('-'));
    // The origin is the table in the transfer rows (5), the destination the table the sale is on
    // now (12). Three items remain under the one heading, two lines each, without a subtotal.
    const QStringList esperado{centro("* * * TRANSFERÊNCIAS MESAS/CONTAS CLIENTE * * *"),
                               regra,
                               "Mesa Origem : 5   Mesa Destino: 12",
                               regra,
                               "Produto       Qtde       Vlr. Unit.",
                               " 7891000100103    HAMBURGUER",
                               "             1,000 UN       18,50",
                               "    20    SUCO",
                               "             3,000 UN        5,00",
                               "    20    SUCO",
                               "             3,000 UN        5,00"};
    EXPECT_EQ(Untpafecf::LinhasTransfMesas(48), esperado);
}

TEST_F(RelatoriosPAF, WithNothingOpenOrTransferredNoReportIsOpened)
{
    // Counts the records of every denomination, so a report opened under another name would be
    // noticed too.
    const int antes = contar("SELECT COUNT(*) FROM ECFR06");
    prompter->esperarMensagem(QStringLiteral("Não há mesa/cartão aberto."));
    EXPECT_FALSE(Untpafecf::MesasAbertas(2));
    prompter->esperarMensagem(QStringLiteral("Não há transferência de mesa."));
    EXPECT_FALSE(Untpafecf::TransfMesas(2));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ECFR06"), antes);
}

// Every report of the menu is recorded once all its lines are printed, even when the printer
// then refuses the closing; one cut short by a refused line is not recorded. The printer refuses
// because the report was closed under the program just before its call.
TEST_F(RelatoriosPAF, AReportPrintedWholeIsRecordedWhateverTheClosingAnswers)
{
    // Points md at the same log database that auditorias() reads.
    md->DefinirBancoLog(db.log());
    produto(10, "HAMBURGUER", "7891000100103");
    // Without an open table and a transfer, two of the reports would stop at their "nothing to
    // print" message and never reach the operation the observer waits for.
    conta(1, 3, 12);
    item(1, 1, 10, "1", "18.5", "18.5");
    db.executar("INSERT INTO VENDAITEMTRANSFMESA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, MES_CODIGOORIGEM, VIT_NUMLANCTO) VALUES (1, :D, 1, 5, 1)",
                {{"D", md->dCAI_DATA}});
    // Registered once, ahead of the loops, for the refusals of all eight runs: four reports, each
    // with two failures.
    prompter->permitirMensagem(QStringLiteral("RETORNO DA IMPRESSORA FISCAL\r\rACK = 6 ST1 = 0 ST2 = 1\rRetorno em Status 2:\rComando não executado.\r"));
    // `modulo` is the number the report is audited under. Identification and configuration share
    // 111, so a run is judged by the change in the count and not by the count itself.
    struct Relatorio { const char *nome; int modulo; std::function<bool()> imprimir; };
    const std::vector<Relatorio> relatorios{
        {"identification", 111, [] { return Untpafecf::IdentificacaoPAF_ECF(2); }},
        {"open tables", 110, [] { return Untpafecf::MesasAbertas(2); }},
        {"table transfers", 109, [] { return Untpafecf::TransfMesas(2); }},
        {"configuration parameters", 111, [] { return Untpafecf::RelConfiguracaoPAF_ECF_5_4(2); }},
    };
    // `antesDe` is the operation just before which the report gets closed, `registrado` whether an
    // audit row is expected all the same.
    struct Falha { const char *nome; Untecf::Operacao antesDe; bool registrado; };
    const Falha falhas[] = {{"closing refused", Untecf::Operacao::FecharCupomNFV, true},
                            {"a line refused", Untecf::Operacao::ImprTextoRelGerencial, false}};
    for (const Relatorio &r : relatorios)
        for (const Falha &f : falhas) {
            SCOPED_TRACE(std::string(r.nome) + ", " + f.nome);
            const int antes = auditorias(r.modulo);
            bool fechou = false;
            // Captures `fechou` and `f` by reference, so it has to be uninstalled before this turn
            // of the loop ends.
            Untecf::GanchosECF::instancia().aoDespachar = [&](Untecf::Operacao op, const Untecf::Rota &) {
                if (op != f.antesDe || fechou)
                    return;
                // Set before the closing is called: if that closing is dispatched through this
                // observer too, it returns at once instead of calling itself again. It also limits
                // the line case to the first line printed.
                fechou = true;
                EXPECT_TRUE(Untecf::FuncFecharCupomNFV(2, QStringLiteral("RG")));
            };
            // Both failures make the report answer false, so the result alone does not tell
            // whether it was recorded.
            EXPECT_FALSE(r.imprimir());
            Untecf::GanchosECF::instancia().aoDespachar = &Untecf::GanchosECF::SemObservador;
            // Shows that the awaited operation was reached; otherwise the count below would prove
            // nothing about the refusal.
            EXPECT_TRUE(fechou);
            // One more row when only the closing was refused, no change when a line was.
            EXPECT_EQ(auditorias(r.modulo), antes + (f.registrado ? 1 : 0));
        }
}

TEST_F(RelatoriosPAF, TheConfigurationParametersNameTheStatesProfile)
{
    // Updates the setting if the store already has it and inserts it otherwise, so the test does
    // not depend on what the base seeded.
    db.executar("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, 'CFG_PAFPERFIL', 'V') "
                "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)");
    // The row was written after SetUp, so the settings are loaded again before the report reads
    // the profile.
    ASSERT_TRUE(md->CarregarConfigGeral());
    const QStringList l = Untpafecf::LinhasConfiguracao(48);
    // Stops the test here on a wrong count, because at(0) and at(1) below need both lines to
    // exist.
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l.at(0), centro("PARAMETROS DE CONFIGURACAO"));
    // Only the start is compared; the state that follows "UF: " is not set by this test.
    EXPECT_TRUE(l.at(1).startsWith(QStringLiteral("Perfil Ativo: V UF: "))) << l.at(1).toStdString();
    ASSERT_TRUE(Untpafecf::RelConfiguracaoPAF_ECF_5_4(2)) << prompter->textos().join('|').toStdString();
    EXPECT_TRUE(bobina().contains(QStringLiteral("Perfil Ativo: V")));
}

} // namespace
