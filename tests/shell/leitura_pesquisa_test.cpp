// The search dialog over a table larger than a screen: it opens on the first rows and reads the
// rest while it is open. Once read, the list is the one read in one go; typing during the reading
// keeps applying to the rows that come; closing it stops the reading and lets it go; a failure on
// the way is said to the operator.
#include "UsuariosTeste.h"

#include "core/db/FbClient.h"
#include "core/db/TMDDatabase.h"
#include "shell/kit/TfrmPesquisar.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>

namespace {

constexpr int kLinhas = 20000;

class LeituraPesquisa : public UsuariosTeste
{
protected:
    void SetUp() override
    {
        UsuariosTeste::SetUp();
        sql("CREATE TABLE CADTESTE (LOJ_CODIGO INTEGER NOT NULL, TES_CODIGO INTEGER NOT NULL, TES_NOME VARCHAR(40), "
            "PRIMARY KEY (LOJ_CODIGO, TES_CODIGO))");
        // Descriptions in three spellings (upper, lower, accented), none repeated, in no order of
        // the codes; a few empty ones.
        sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                           "INSERT INTO CADTESTE (LOJ_CODIGO, TES_CODIGO, TES_NOME) VALUES (1, :I, "
                           "IIF(MOD(:I, 401) = 0, NULL, DECODE(MOD(:I, 3), 0, 'ITEM ', 1, 'item ', 'Ítem ') || MOD(:I * 7919, 20011))); "
                           "I = I + 1; END END")
                .arg(kLinhas));
    }
    const QVector<tOpcao> opcoes{{"Descrição", "TES_NOME"}, {"Código", "TES_CODIGO"}};
    const QVector<tCampo> campos{{"TES_CODIGO", "Código", {}, false}, {"TES_NOME", "Descrição", {}, false}};

    std::unique_ptr<TfrmPesquisar> abrir()
    {
        return TfrmPesquisar::criar("Consulta de Teste", opcoes, campos, {{"TES_CODIGO", {}}}, "CADTESTE", "LOJ_CODIGO = :L",
                                    {{"L", 1}});
    }
    static std::string linhas(const TfrmPesquisar &dlg, int ate = -1)
    {
        const QAbstractItemModel *m = dlg.grdDados()->model();
        QStringList out;
        for (int r = 0; r < (ate < 0 ? m->rowCount() : ate); ++r)
            out << m->index(r, 0).data().toString() + QLatin1Char('|') + m->index(r, 1).data().toString();
        return out.join(QLatin1Char('\n')).toStdString();
    }
    static void esperarLeitura(TfrmPesquisar &dlg)
    {
        for (int i = 0; i < 100000 && dlg.lendo(); ++i)
            QCoreApplication::processEvents();
        ASSERT_FALSE(dlg.lendo());
    }
    // Transactions of the attachment besides the one that counts them (MON$ tables show the state
    // when a transaction first reads them: a new one each time).
    int transacoesAbertas()
    {
        auto tr = md.ibdConexao()->startTransaction(FbAttachment::Acesso::SomenteLeitura);
        const DataSetPtr ds = md.ibdConexao()->query(
            *tr, "SELECT COUNT(*) AS N FROM MON$TRANSACTIONS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION");
        tr->commit();
        return ds->FieldByName("N").asInteger() - 1;
    }
};

TEST_F(LeituraPesquisa, OpensOnTheFirstRowsAndOnceReadIsTheListReadInOneGoWhateverWasTypedMeanwhile)
{
    // The list read in one go: every row fetched first (by its key), then ordered and narrowed.
    DataSetPtr ds;
    ASSERT_EQ(md.Consultar("SELECT TES_CODIGO, TES_NOME FROM CADTESTE WHERE LOJ_CODIGO = 1 ORDER BY TES_CODIGO", ds,
                           TMDDatabase::ibtAuxiliar),
              TMDDatabase::rsOk);
    TfrmPesquisar deUmaVez("Consulta de Teste", opcoes, campos, std::move(ds), {"TES_CODIGO"});

    struct Caso { int opcao; const char *texto; };
    const Caso casos[] = {{0, ""}, {0, "i"}, {0, "ITEM 4"}, {0, "ítem 12"}, {1, "12"}, {1, "19999"}, {0, "nada"}};
    for (const Caso &c : casos) {
        auto dlg = abrir();
        ASSERT_NE(dlg, nullptr);
        // Shown on the first rows, in the list's order, the rest still to come.
        ASSERT_TRUE(dlg->lendo());
        const int primeiras = dlg->grdDados()->model()->rowCount();
        EXPECT_GT(primeiras, 20);
        EXPECT_LT(primeiras, kLinhas);
        EXPECT_EQ(dlg->grdDados()->currentIndex().row(), 0);
        deUmaVez.cbxOpcao()->setCurrentIndex(0);
        deUmaVez.edtPesquisa()->clear();
        EXPECT_EQ(linhas(*dlg), linhas(deUmaVez, primeiras));

        // Typed as the operator does while the rows come in.
        QCoreApplication::processEvents();
        dlg->cbxOpcao()->setCurrentIndex(c.opcao);
        QCoreApplication::processEvents();
        dlg->edtPesquisa()->setText(QString::fromUtf8(c.texto));
        esperarLeitura(*dlg);

        deUmaVez.cbxOpcao()->setCurrentIndex(c.opcao);
        deUmaVez.edtPesquisa()->setText(QString::fromUtf8(c.texto));
        EXPECT_EQ(linhas(*dlg), linhas(deUmaVez)) << c.texto;
        EXPECT_EQ(dlg->grdDados()->model()->rowCount() > 0, dlg->grdDados()->selectionModel()->hasSelection()) << c.texto;
    }
}

TEST_F(LeituraPesquisa, ClosingWhileReadingStopsTheReadingAndLetsItGo)
{
    const int antes = transacoesAbertas();
    bool concluida = false;
    {
        auto dlg = abrir();
        ASSERT_NE(dlg, nullptr);
        QObject::connect(dlg.get(), &TfrmPesquisar::leituraConcluida, [&] { concluida = true; });
        QCoreApplication::processEvents(); // a slice read
        ASSERT_TRUE(dlg->lendo());
        EXPECT_EQ(transacoesAbertas(), antes + 1); // the reading's own
    }
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_FALSE(concluida);
    EXPECT_EQ(transacoesAbertas(), antes);
    // The attachment goes on serving.
    auto dlg = abrir();
    ASSERT_NE(dlg, nullptr);
    dlg->lerTudo();
    EXPECT_FALSE(dlg->lendo());
    EXPECT_EQ(dlg->grdDados()->model()->rowCount(), kLinhas);
    EXPECT_EQ(transacoesAbertas(), antes);
}

TEST_F(LeituraPesquisa, AFailureWhileReadingIsSaidAndTheRowsReadStay)
{
    // Row 2000 cannot be computed: the first rows read, the failure comes while the dialog is open.
    prompter.esperarMensagemContendo(QStringLiteral("divide by zero"));
    auto dlg = TfrmPesquisar::lerConsulta("Consulta de Teste", opcoes, campos, {"TES_CODIGO"},
                                          "SELECT TES_CODIGO, TES_NOME, 1 / (TES_CODIGO - 2000) AS X FROM CADTESTE "
                                          "WHERE LOJ_CODIGO = :L ORDER BY TES_CODIGO",
                                          {{"L", 1}});
    ASSERT_NE(dlg, nullptr);
    bool concluida = false;
    QObject::connect(dlg.get(), &TfrmPesquisar::leituraConcluida, [&] { concluida = true; });
    EXPECT_TRUE(prompter.textos().isEmpty());
    esperarLeitura(*dlg);
    EXPECT_TRUE(concluida);
    EXPECT_EQ(prompter.textos().size(), 1);
    const int lidas = dlg->grdDados()->model()->rowCount();
    EXPECT_GT(lidas, 20);
    EXPECT_LT(lidas, 2000);
    EXPECT_EQ(transacoesAbertas(), 0);
}

} // namespace
