// The search dialog over a table larger than a screen: it opens on the first rows and reads the
// rest while it is open. Once read, the list is the one read in one go; typing during the reading
// keeps applying to the rows that come; closing it stops the reading and lets it go; a failure on
// the way is said to the operator.
#include "UsuariosTeste.h"

#include "core/db/FbClient.h"
#include "core/db/TMDDatabase.h"
#include "kit/ModeloPesquisa.h"
#include "kit/TfrmPesquisar.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QSet>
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

TEST_F(LeituraPesquisa, AShownSearchDrawsItsFirstRowsBeforeReadingMoreAndThenReadsTheRest)
{
    auto dlg = abrir();
    ASSERT_NE(dlg, nullptr);
    const int primeiras = dlg->grdDados()->model()->rowCount();
    ASSERT_TRUE(dlg->lendo());
    // The rows the list holds when it is first drawn.
    struct Pintura : QObject
    {
        const QAbstractItemModel *modelo = nullptr;
        int linhas = -1;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Paint && linhas < 0)
                linhas = modelo->rowCount();
            return false;
        }
    } pintura;
    pintura.modelo = dlg->grdDados()->model();
    dlg->grdDados()->viewport()->installEventFilter(&pintura);
    dlg->show();
    for (int i = 0; i < 1000 && pintura.linhas < 0; ++i)
        QCoreApplication::processEvents();
    dlg->grdDados()->viewport()->removeEventFilter(&pintura);
    EXPECT_EQ(pintura.linhas, primeiras);
    esperarLeitura(*dlg);
    EXPECT_EQ(dlg->grdDados()->model()->rowCount(), kLinhas);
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

// Typed while the list is still reading, a row the reading has not reached yet is found at once:
// the engine is asked for every row the typed text could keep (in any case and spelling the list
// itself accepts), and the list's rule picks among them. Once read, the list is the one read in
// one go.
TEST_F(LeituraPesquisa, TypedWhileReadingARowNotReadYetIsFoundAtOnce)
{
    // At the end of the reading (the highest codes): spellings the list folds together.
    const char *const raras[] = {"Água Tônica", "água com gás", "ÁGUA", "  Ítem raro", "\tÍtem tab", "\u212Aelvin",
                                 "ſal grosso", "Straße", "STRASSE", "Çedilha", "çedilha fina", "\u01C4emal",
                                 "\u01C5emal", "ΣΑΛΑΤΑ", "Zebu 2000"};
    int codigo = kLinhas;
    for (const char *nome : raras)
        sql(QStringLiteral("INSERT INTO CADTESTE (LOJ_CODIGO, TES_CODIGO, TES_NOME) VALUES (1, %1, '%2')")
                .arg(++codigo)
                .arg(QString::fromUtf8(nome)));
    const QVector<tOpcao> porCodigo{{"Código", "TES_CODIGO"}, {"Descrição", "TES_NOME"}};
    DataSetPtr ds;
    ASSERT_EQ(md.Consultar("SELECT TES_CODIGO, TES_NOME FROM CADTESTE WHERE LOJ_CODIGO = 1 ORDER BY TES_CODIGO", ds,
                           TMDDatabase::ibtAuxiliar),
              TMDDatabase::rsOk);
    TfrmPesquisar deUmaVez("Consulta de Teste", porCodigo, campos, std::move(ds), {"TES_CODIGO"});

    struct Caso { int opcao; const char *texto; std::vector<int> raras; };
    const Caso casos[] = {
        {1, "água", {1, 2, 3}},  {1, "ÁGUA T", {1}},     {1, "agua", {}},      {1, "ítem", {4, 5}},
        {1, "kel", {6}},         {1, "KELVIN", {6}},     {1, "sal", {7}},      {1, "ſAL G", {7}},
        {1, "stra", {8, 9}},     {1, "straß", {8}},      {1, "ç", {10, 11}},   {1, "Çedilha f", {11}},
        {1, "ǆe", {12, 13}},     {1, "ǅEMAL", {12, 13}}, {1, "σαλ", {14}},     {1, "ςαλατα", {14}},
        {1, "zebu 2", {15}},     {0, "20005", {5}},      {0, "2001", {10, 11, 12, 13, 14, 15}},
    };
    for (const Caso &c : casos) {
        auto dlg = TfrmPesquisar::criar("Consulta de Teste", porCodigo, campos, {{"TES_CODIGO", {}}}, "CADTESTE",
                                        "LOJ_CODIGO = :L", {{"L", 1}});
        ASSERT_NE(dlg, nullptr);
        dlg->cbxOpcao()->setCurrentIndex(c.opcao);
        dlg->edtPesquisa()->setText(QString::fromUtf8(c.texto));
        ASSERT_TRUE(dlg->lendo()) << c.texto;
        QStringList achadas;
        const QAbstractItemModel *m = dlg->grdDados()->model();
        for (int r = 0; r < m->rowCount(); ++r)
            if (const int cod = m->index(r, 0).data().toInt(); cod > kLinhas)
                achadas << QString::number(cod - kLinhas);
        QStringList esperadas;
        for (int n : c.raras)
            esperadas << QString::number(n);
        achadas.sort();
        esperadas.sort();
        EXPECT_EQ(achadas, esperadas) << c.texto;
        EXPECT_EQ(m->rowCount() > 0, dlg->grdDados()->selectionModel()->hasSelection()) << c.texto;

        esperarLeitura(*dlg);
        deUmaVez.cbxOpcao()->setCurrentIndex(c.opcao);
        deUmaVez.edtPesquisa()->setText(QString::fromUtf8(c.texto));
        EXPECT_EQ(linhas(*dlg), linhas(deUmaVez)) << c.texto;
    }
}

// What the engine is asked for a typed text holds every row the list's own rule keeps, whatever
// its case, accents, leading blanks or number.
TEST_F(LeituraPesquisa, TheEngineLookUpHoldsEveryRowTheListKeeps)
{
    const char *const nomes[] = {"Água Tônica", "ÁGUA", "  Ítem raro", "\u00A0item", "\u212Aelvin", "ſal", "Straße",
                                 "Çedilha", "\u01C5emal", "ΣΑΛΑΤΑ", "ﬀ", "İstanbul", "istanbul", "mIxEd 12", "-7",
                                 " \tstra tab", "\t ÁGUA T"};
    int codigo = kLinhas;
    for (const char *nome : nomes)
        sql(QStringLiteral("INSERT INTO CADTESTE (LOJ_CODIGO, TES_CODIGO, TES_NOME) VALUES (1, %1, '%2')")
                .arg(++codigo)
                .arg(QString::fromUtf8(nome)));
    sql("INSERT INTO CADTESTE (LOJ_CODIGO, TES_CODIGO, TES_NOME) VALUES (1, -37, 'negativo')");
    sql("INSERT INTO CADTESTE (LOJ_CODIGO, TES_CODIGO, TES_NOME) VALUES (1, 0, 'zero')");
    DataSetPtr todas;
    ASSERT_EQ(md.Consultar("SELECT TES_CODIGO, TES_NOME FROM CADTESTE WHERE LOJ_CODIGO = 1", todas, TMDDatabase::ibtAuxiliar),
              TMDDatabase::rsOk);
    const int total = todas->RecordCount();
    ModeloPesquisa lista(std::move(todas), {{"TES_CODIGO", "Código"}, {"TES_NOME", "Descrição"}});

    const std::pair<int, const char *> casos[] = {
        {1, "água"}, {1, "ÁGUA T"}, {1, "agua"}, {1, "ítem"}, {1, "item"}, {1, "kel"}, {1, "K"}, {1, "sal"},
        {1, "ſ"}, {1, "stra"}, {1, "straß"}, {1, "ç"}, {1, "ǆemal"}, {1, "σ"}, {1, "ﬀ"}, {1, "i̇"}, {1, "İs"},
        {1, "MIXED 1"}, {1, "mixed 12"}, {1, "-"}, {1, " "}, {1, "ITEM 1"}, {1, "ítem 12"},
        {0, "1"}, {0, "12"}, {0, "20001"}, {0, "0"}, {0, "-"}, {0, "-3"}, {0, "-37"}, {0, "007"}, {0, "x"},
        {0, "99999999999999999999"},
    };
    for (const auto &[coluna, texto] : casos) {
        const QString t = QString::fromUtf8(texto);
        lista.filtrar(coluna, t);
        QSet<QString> mantidas;
        for (int r = 0; r < lista.rowCount(); ++r)
            mantidas << lista.valor(r, 0);
        const std::optional<ModeloPesquisa::Candidatas> cand = lista.candidatas(coluna, t, coluna == 0 ? "TES_CODIGO" : "TES_NOME");
        ASSERT_TRUE(cand.has_value()) << texto;
        QSet<QString> pedidas;
        if (!cand->condicao.isEmpty()) {
            SqlParams valores = cand->valores;
            valores.emplace_back("L", 1);
            DataSetPtr ds;
            ASSERT_EQ(md.Consultar("SELECT TES_CODIGO FROM CADTESTE WHERE LOJ_CODIGO = :L AND " + cand->condicao, ds,
                                   TMDDatabase::ibtAuxiliar, valores),
                      TMDDatabase::rsOk)
                << texto;
            for (int r = 0; r < ds->RecordCount(); ++r)
                pedidas << ds->row(r)[0].asString();
        }
        EXPECT_TRUE(pedidas.contains(mantidas)) << texto << ": " << mantidas.size() << " kept, " << pedidas.size() << " asked";
        // And it narrows: a longer text asks for little more than what the list keeps.
        if (QString::fromUtf8(texto).size() >= 4) {
            EXPECT_LE(pedidas.size(), mantidas.size() + 5) << texto;
        }
        EXPECT_LT(pedidas.size(), total) << texto;
    }
}

} // namespace

// Whatever the operator did to the list before (the scroll bar moved away, rows walked down with
// the keys), a key typed in the search chooses the first row listed and brings it into view, also
// when the rows listed stay the same.
TEST_F(LeituraPesquisa, ATypedKeyChoosesTheFirstRowAndBringsItIntoViewWhereverTheListWas)
{
    DataSetPtr ds;
    ASSERT_EQ(md.Consultar("SELECT TES_CODIGO, TES_NOME FROM CADTESTE WHERE LOJ_CODIGO = 1", ds, TMDDatabase::ibtAuxiliar),
              TMDDatabase::rsOk);
    TfrmPesquisar dlg("Consulta de Teste", opcoes, campos, std::move(ds), {"TES_CODIGO"});
    dlg.show();
    QCoreApplication::processEvents();
    QTableView *grade = dlg.grdDados();
    QScrollBar *barra = grade->verticalScrollBar();
    const auto tecla = [&](int codigo, const QString &texto = {}) {
        QKeyEvent aperta(QEvent::KeyPress, codigo, Qt::NoModifier, texto);
        QApplication::sendEvent(dlg.edtPesquisa(), &aperta);
        QKeyEvent solta(QEvent::KeyRelease, codigo, Qt::NoModifier, texto);
        QApplication::sendEvent(dlg.edtPesquisa(), &solta);
        QCoreApplication::processEvents();
    };
    struct Caso { const char *nome; bool rolarBarra; int descidas; int codigo; const char *texto; };
    const Caso casos[] = {
        {"the bar moved, a letter narrowing the list", true, 0, Qt::Key_I, "i"},
        {"the bar moved, the same rows kept", true, 0, Qt::Key_T, "t"},
        {"rows walked down, the same rows kept", false, 3, Qt::Key_E, "e"},
        {"the bar moved, a letter erased", true, 0, Qt::Key_Backspace, ""},
        {"rows walked down, a letter narrowing nothing", false, 2, Qt::Key_E, "e"},
    };
    for (const Caso &c : casos) {
        if (c.rolarBarra)
            barra->setValue(barra->maximum());
        for (int i = 0; i < c.descidas; ++i)
            tecla(Qt::Key_PageDown);
        ASSERT_GT(barra->value(), 0) << c.nome;
        tecla(c.codigo, QString::fromUtf8(c.texto));
        ASSERT_GT(grade->model()->rowCount(), 40) << c.nome;
        EXPECT_EQ(grade->currentIndex().row(), 0) << c.nome;
        EXPECT_TRUE(grade->selectionModel()->isRowSelected(0, {})) << c.nome;
        EXPECT_EQ(barra->value(), 0) << c.nome;
    }
    EXPECT_EQ(dlg.edtPesquisa()->text(), QStringLiteral("ite"));
}
