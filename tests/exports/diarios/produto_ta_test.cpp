/*
 * Seeds micro-terminal products, runs their export and compares the written file, the messages
 * shown and the audit rows with hand-written expectations. The first tests call
 * ExportacaoProdutoTA directly, the later ones reach it through key presses on TfrmExpProdTa. The
 * prompter works as a script: an expected message is queued before the action that shows it, and
 * verificarPendentes is called afterwards. Database rows and the output folder belong to the
 * fixture, so a test that spoils a row must put it back itself before its next case.
 */
#include "DiariosFixture.h"

#include "core/U_cipher.h"
#include "core/Untfuncoes_cipher.h"
#include "exports/diarios/ExportacaoProdutoTA.h"
#include "exports/diarios/ui/TfrmExpProdTa.h"

#include <QApplication>
#include "support/Arquivos.h"
#include "support/Modal.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace {

// A micro-terminal product: its tax code on terminal 4 (none: a row without one) and its price levels
// (level, active flag, price).
struct ProdutoTA
{
    int codigo;
    const char *descricao, *unidade;
    int grupo;
    const char *aliquota; // nullptr: no tax code
    std::vector<std::tuple<int, const char *, const char *>> niveis;
};

class ProdutoTATest : public DiariosFixture
{
protected:
    void SetUp() override
    {
        DiariosFixture::SetUp();
        // Exports must write their audit rows to the same log database that auditoria() opens, so
        // this comes before any export runs.
        md.DefinirBancoLog(db.log());
        // Terminal 4 is the one produto() writes tax codes for. Its port number 3 is what the
        // screen test sees as COM3.
        executar(QStringLiteral("INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO, PDV_DESCRICAO, PDV_ATIVO, PDV_MICROTERMINAL, PDV_MTPORTA) "
                                "VALUES (1, 4, 'MICRO BALCAO', 'S', 'S', 3)"));
        // Terminal 6 gets no CADALIQUOTA rows, so exporting it finds no products although the
        // terminal itself is valid.
        executar(QStringLiteral("INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO, PDV_DESCRICAO, PDV_ATIVO, PDV_MICROTERMINAL, PDV_MTPORTA) "
                                "VALUES (1, 6, 'MICRO VAZIO', 'S', 'S', 2)"));
        // Each product covers a rule of the file: 20 has accents and an inactive second level, 21
        // has letters that keep their form, 22 has no active price and must stay out, and 23 has a
        // 32-character description and the code T18, which the file shows as T1.
        for (const ProdutoTA &p : {ProdutoTA{20, "Pão de Açúcar", "UN", 2, "T1", {{1, "S", "5.50"}, {2, "N", "6.00"}}},
                                   ProdutoTA{21, "ÅGUA Ø", "LT", 12, "FF", {{1, "S", "3.00"}}},
                                   ProdutoTA{22, "CAFE", "UN", 1, "II", {{1, "N", "2.00"}}},
                                   ProdutoTA{23, "X-TUDO ESPECIAL DA CASA COMPLETO", "UN", 3, "T18", {{1, "S", "25.90"}}}})
            produto(p, "S");
        // Not for the micro terminal.
        produto({24, "SUCO NATURAL", "UN", 1, "T1", {{1, "S", "4.00"}}}, "N");
    }
    // Spreads one product over four tables. The tax row belongs to terminal 4 only, and micro ("S"
    // or "N") decides whether the product is meant for micro terminals at all.
    void produto(const ProdutoTA &p, const char *micro)
    {
        executar(QStringLiteral("INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_UNIDADE, GRP_CODIGO, PRO_ATIVO) "
                                "VALUES (1, :C, :D, :U, :G, 'S')"),
                 {{"C", p.codigo}, {"D", QString::fromUtf8(p.descricao)}, {"U", QString::fromLatin1(p.unidade)}, {"G", p.grupo}});
        executar(QStringLiteral("INSERT INTO RCADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_MICROTERMINAL) VALUES (1, :C, :M)"),
                 {{"C", p.codigo}, {"M", QString::fromLatin1(micro)}});
        // The row is inserted even without a tax code, with ALI_FISCAL null. A product with a null
        // code is a different case from a product with no row for the terminal.
        executar(QStringLiteral("INSERT INTO CADALIQUOTA (LOJ_CODIGO, PRO_CODIGO, PDV_CODIGO, ALI_FISCAL) VALUES (1, :C, 4, :A)"),
                 {{"C", p.codigo}, {"A", p.aliquota ? SqlValue(QString::fromLatin1(p.aliquota)) : SqlValue()}});
        for (const auto &[nivel, ativo, valor] : p.niveis)
            executar(QStringLiteral("INSERT INTO CADPRODUTONIVEL (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, PNI_VALOR, PNI_ATIVO) "
                                    "VALUES (1, :C, :N, :V, :A)"),
                     {{"C", p.codigo}, {"N", nivel}, {"V", Currency::fromString(QString::fromLatin1(valor))}, {"A", QString::fromLatin1(ativo)}});
    }
    // The audit texts of the runs.
    QStringList auditoria()
    {
        // A separate attachment and a new transaction are opened on each call, so the list holds
        // what the exports have committed up to that moment.
        auto att = FbAttachment::attach(db.log());
        auto tr = att->startTransaction();
        auto ds = att->query(*tr, QStringLiteral("SELECT LOG_DESCRICAO FROM LOG WHERE MOD_CODIGO = 124 AND LAC_CODIGO = 4 ORDER BY LOG_CODIGO"), {});
        QStringList out;
        // The texts are stored encrypted and compared in plain form, so the key here has to be the
        // one the audit writer uses. Ordering by LOG_CODIGO keeps the list stable.
        for (ds->First(); !ds->Eof(); ds->Next())
            out << Untfuncoes::Descriptografar(ds->FieldByName(QStringLiteral("LOG_DESCRICAO")).asString(),
                                               U_cipher::cipherKey(U_cipher::CipherKey::StringBasica));
        tr->commit();
        return out;
    }
};

} // namespace

// Covers the whole layout in one comparison, together with the file's place, the FECHATO folder
// and the audit text.
TEST_F(ProdutoTATest, TheFileChainsTheRecordsOfTheActivePricesAsTheHandMadeFile)
{
    ExportacaoProdutoTA::Exportar(1, QStringLiteral("4"), nullptr);
    // The two numbers before 99999999 link each record to the next and the previous one, and the
    // ends point to themselves: record 1 has 00002;00001, record 2 has 00003;00001 and record 3
    // has 00003;00002. A price of 5.50 becomes 00000550, units turn to lower case and descriptions
    // are cut or padded to 25 characters.
    const QByteArray esperado = QStringLiteral(
                                    "Header v1.43 PRODUTOS    ;00003;00001;00000;bjcpcxfcgfjgkgltmcmtpcptscttunvd              \r\n"
                                    "Pao de Acucar            ;20           ;2;0;00000550;-00000;un;T1;002;00002;00001;99999999\r\n"
                                    "X-TUDO ESPECIAL DA CASA C;23           ;2;0;00002590;-00000;un;T1;003;00003;00001;99999999\r\n"
                                    "ÅGUA Ø                   ;21           ;2;0;00000300;-00000;lt;FF;012;00003;00002;99999999\r\n")
                                    .toLatin1();
    // The comparison is on Latin-1 bytes, where Å and Ø take one byte each. In UTF-8 they would
    // take two and the columns after them would shift.
    EXPECT_EQ(readAll(ExportacaoProdutoTA::Arquivo()), esperado);
    EXPECT_EQ(ExportacaoProdutoTA::Arquivo(), pasta.filePath(QStringLiteral("Produtos.plu")));
    EXPECT_TRUE(QFileInfo(pasta.filePath(QStringLiteral("FECHATO"))).isDir());
    EXPECT_EQ(auditoria(), QStringList({QStringLiteral("LOJ: 1 PDV: 4")}));
}

// Runs every refusal in turn on the same database. The missing terminal is turned down before
// anything is audited, while the three refusals that depend on the data leave one audit row each.
TEST_F(ProdutoTATest, RefusalsWriteNoFileButAreAudited)
{
    // sql spoils the data for the case and may be null when the seeded rows are already enough.
    // auditado tells whether the log must grow by one.
    struct Caso
    {
        const char *pdv, *sql, *mensagem;
        bool auditado;
    };
    for (const Caso &k : {Caso{"", nullptr, "Selecione um PDV.", false},
                          Caso{"6", nullptr, "Produtos para Exportação Não Encontrado.", true},
                          Caso{"4", "UPDATE CADALIQUOTA SET ALI_FISCAL = NULL WHERE PRO_CODIGO = 23", "EXITE PRODUTOS SEM ALIQUOTAS, VERIFIQUE!", true},
                          Caso{"4", "UPDATE CADPRODUTO SET PRO_UNIDADE = '' WHERE PRO_CODIGO = 21", "EXITE PRODUTOS SEM UNIDADES, VERIFIQUE!", true}}) {
        SCOPED_TRACE(k.mensagem);
        // The log keeps the rows of earlier cases, so growth is measured per case and not as a
        // total.
        const qsizetype antes = auditoria().size();
        if (k.sql) {
            // Undoes the null tax code left by the previous case. Without it the case about the
            // missing unit would run with two faults in the data, and the message shown would
            // depend on which check comes first.
            executar(QStringLiteral("UPDATE CADALIQUOTA SET ALI_FISCAL = 'T1' WHERE PRO_CODIGO = 23"));
            executar(QString::fromLatin1(k.sql));
        }
        prompter->esperarMensagem(QString::fromUtf8(k.mensagem));
        ExportacaoProdutoTA::Exportar(1, QString::fromLatin1(k.pdv), nullptr);
        prompter->verificarPendentes();
        EXPECT_FALSE(QFile::exists(ExportacaoProdutoTA::Arquivo()));
        EXPECT_EQ(auditoria().size(), antes + (k.auditado ? 1 : 0));
    }
    // Accented vowels, ç and ñ lose their marks, but Å and ø pass unchanged, which is why ÅGUA Ø
    // keeps its letters in the file.
    EXPECT_EQ(ExportacaoProdutoTA::AnsiToAscii(QStringLiteral("ÀÉÎÕÜçñ Åø")), QStringLiteral("AEIOUcn Åø"));
}

// Follows a user through the form: the list of terminals, a refusal, the choice of a terminal and
// then the export.
TEST_F(ProdutoTATest, TheScreenListsTheMicroTerminalsAndExportsWithF5)
{
    TfrmExpProdTa tela;
    ASSERT_TRUE(tela.PopularLojas());
    tela.cbxLoja->addItem(QStringLiteral("001 - Loja Centro"));
    tela.cbxLoja->setCurrentIndex(0);
    tela.show();
    EXPECT_EQ(tela.btnConfirmar->text(), QStringLiteral("Exportar Produto [F5]"));
    // Exactly the two terminals added by SetUp are expected, so the list has to leave out any
    // other kind of terminal.
    ASSERT_EQ(tela.cbxPDV->count(), 2);
    EXPECT_EQ(tela.cbxPDV->itemText(0), QStringLiteral("4"));
    // No terminal is preselected when the form opens, so F5 at this point must ask for one instead
    // of exporting the first in the list.
    prompter->esperarMensagem(QStringLiteral("Selecione um PDV."));
    tecla(&tela, Qt::Key_F5);
    prompter->verificarPendentes();
    // Selecting the terminal fills the description and the port; the stored number 3 is shown as
    // COM3.
    tela.cbxPDV->setCurrentIndex(0);
    EXPECT_EQ(tela.edtDescricao->text(), QStringLiteral("MICRO BALCAO"));
    EXPECT_EQ(tela.edtPorta->text(), QStringLiteral("COM3"));
    tecla(&tela, Qt::Key_F5);
    EXPECT_TRUE(QFile::exists(ExportacaoProdutoTA::Arquivo()));
}

// A store combo text without a store code says "Selecione uma loja." once, and no terminal is listed.
TEST_F(ProdutoTATest, AStoreTextWithoutCodeIsToldOnce)
{
    TfrmExpProdTa tela;
    ASSERT_TRUE(tela.PopularLojas());
    tela.cbxLoja->addItem(QStringLiteral("Loja sem código"));
    tela.cbxLoja->setCurrentIndex(tela.cbxLoja->count() - 1);
    prompter->esperarMensagem(QStringLiteral("Selecione uma loja."));
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
    // signal is raised by hand.
    emit tela.cbxLoja->activated(tela.cbxLoja->currentIndex());
    prompter->verificarPendentes();
    // The full message history is counted, because a second copy of the message, for example one
    // from the index change and one from the signal, is the failure this test looks for.
    EXPECT_EQ(std::count_if(prompter->mensagens.begin(), prompter->mensagens.end(),
                            [](const PromptMessage &m) { return m.texto == QStringLiteral("Selecione uma loja."); }),
              1);
    EXPECT_EQ(tela.cbxPDV->count(), 0);
}

// Enter in the terminal combo only moves to the port; Enter there exports.
TEST_F(ProdutoTATest, EnterInTheTerminalMovesToThePortAndEnterThereExports)
{
    TfrmExpProdTa tela;
    ASSERT_TRUE(tela.PopularLojas());
    tela.cbxLoja->addItem(QStringLiteral("001 - Loja Centro"));
    tela.cbxLoja->setCurrentIndex(0);
    tela.show();
    // Qt gives keyboard focus only to widgets of the active window, and the steps below depend on
    // where the focus is.
    QApplication::setActiveWindow(&tela);
    ASSERT_GT(tela.cbxPDV->count(), 0);
    tela.cbxPDV->setCurrentIndex(0);
    tela.cbxPDV->setFocus();
    // Removes any earlier file, so the two existence checks below speak only about the two key
    // presses.
    QFile::remove(ExportacaoProdutoTA::Arquivo());
    tecla(&tela, Qt::Key_Return);
    EXPECT_FALSE(QFile::exists(ExportacaoProdutoTA::Arquivo()));
    EXPECT_EQ(tela.focusWidget(), tela.edtPorta);
    tecla(&tela, Qt::Key_Return);
    EXPECT_TRUE(QFile::exists(ExportacaoProdutoTA::Arquivo()));
}
