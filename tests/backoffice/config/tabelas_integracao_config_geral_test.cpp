// What the integration pages keep outside the settings rows: the next NFC-e number and its audit
// row, the environment locks and the settings a store without NFC-e gets, the DANFE logo file,
// the SINTEGRA reduced rates and their dialog's checks, the site codes per cash opening and their
// dialog, and the coupon programme's options of the loyalty page.
#include "ConfigGeralTeste.h"
#include <QHeaderView>

#include "backoffice/config/geral/PaginasIntegracao.h"
#include "backoffice/config/geral/TabelasIntegracao.h"
#include "backoffice/config/geral/ui/DialogosTabelas.h"
#include "backoffice/config/geral/ui/TfrmConfigGeral.h"
#include "core/U_cipher.h"
#include "core/Untfuncoes_cipher.h"
#include "core/Untfuncoes_number.h"
#include "core/db/FbClient.h"
#include "core/settings/TMDSettings.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

namespace {

// Exercises the general configuration data that lives outside the plain settings rows: invoice
// numbers, environment locks, the logo file, reduction rates, codes per opening and coupon
// options. The usual path is to insert rows, load an edition with carregada(), change it in
// memory, save it with gravarConfirmando and read the tables back with SQL. The edition holds the
// pending changes, so a test that expects stored data must save first. Answers and messages are
// scripted on prompter before the call that raises them. Some tests also build the dialogs or the
// whole screen, find widgets by object name and compare them with the same data.
class TabelasIntegracaoTeste : public ConfigGeralTeste
{
protected:
    void dadosExtras() override
    {
        // The base rows go in first. The settings below use UPDATE OR INSERT matched on store and
        // key, so a key that already has a row is changed instead of duplicated.
        ConfigGeralTeste::dadosExtras();
        cadastrosDasIntegracoes();
        // A complete NFC-e set-up, so that a save on an NFC-e store passes its checks.
        for (const auto &[chave, valor] : std::vector<std::pair<const char *, const char *>>{
                 {"CFG_TIPOVENDAPDV", "S"}, {"CFG_NFCESERIEPADRAO", "1"}, {"CFG_NFCECFOPPADRAO", "5102"}, {"CFG_NFCEJUSTIFICATIVAM20", "7"},
                 {"CFG_NFCECANCELAMENTOM20", "8"}, {"NOP_CODIGOPADRAO", "5102"}, {"CFG_NFEQFXENDERECO", "LOCALHOST"}, {"CFG_NFEQFXPORTA", "3434"},
                 {"CFG_NFCEIMPDEPTOANTESTRANS", "S"}, {"CFG_NFCETIPOEMISSAO", "1"}})
            executar(QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, :K, :V) "
                                    "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"),
                     {{"K", QString::fromLatin1(chave)}, {"V", QString::fromLatin1(valor)}});
        // Three rows that tell the lookups apart: series 1 and 0 exist for model 65 with 120 and
        // 40, while series 2 exists only for model 55. A lookup that ignored the model would show
        // 999 for series 2, where the test expects nothing.
        executar(QStringLiteral("INSERT INTO CONTROLENFE (LOJ_CODIGO, NFE_SERIE, NFE_MODELO, NFE_NUMERO) VALUES (1, '1', 65, 120)"));
        executar(QStringLiteral("INSERT INTO CONTROLENFE (LOJ_CODIGO, NFE_SERIE, NFE_MODELO, NFE_NUMERO) VALUES (1, '0', 65, 40)"));
        executar(QStringLiteral("INSERT INTO CONTROLENFE (LOJ_CODIGO, NFE_SERIE, NFE_MODELO, NFE_NUMERO) VALUES (1, '2', 55, 999)"));
    }

    void SetUp() override
    {
        // The base SetUp comes first because the next two lines work on objects the fixture
        // provides.
        ConfigGeralTeste::SetUp();
        // Tests run as an NFC-e store by default. One that needs the opposite must clear this flag
        // before it loads its edition.
        MDIdentity->gb_NFCSAT = true;
        // Audit rows must go to the same log database that auditoria152 opens, otherwise that
        // helper would find nothing to compare.
        md->DefinirBancoLog(db.log());
    }

    void TearDown() override
    {
        // The rounding mode belongs to Untfuncoes, not to the fixture object, so it would outlive
        // the test. The reduction dialog test ends with mode 1, and without this reset later tests
        // would round half up instead of truncating.
        Untfuncoes::setRoundingMode(0);
        ConfigGeralTeste::TearDown();
    }

    // Evaluates a control's enabling rule against an edition, with no screen needed. A field
    // without a rule counts as enabled; a name that has no field gives false, the same answer as a
    // locked control, so names must match exactly.
    static bool habilitado(const char *controle, const cg::Edicao &e)
    {
        const cg::Campo *c = cg::campo(QString::fromLatin1(controle));
        return c && (!c->habilitado || c->habilitado(e));
    }

    // Reads the audit texts of module 152 through its own attachment and transaction, so it sees
    // only what the save has committed. The descriptions are stored encrypted and are decrypted
    // here with the StringBasica key, which lets tests compare plain text.
    QStringList auditoria152()
    {
        QStringList l;
        auto att = FbAttachment::attach(db.log());
        auto tr = att->startTransaction();
        const DataSetPtr ds = att->query(*tr, QStringLiteral("SELECT LOG_DESCRICAO FROM LOG WHERE MOD_CODIGO = 152"));
        for (ds->First(); !ds->Eof(); ds->Next())
            l << Untfuncoes::Descriptografar(ds->FieldByName(QStringLiteral("LOG_DESCRICAO")).asString(),
                                             U_cipher::cipherKey(U_cipher::CipherKey::StringBasica));
        return l;
    }

    // Returns the integer in the single value a query yields. It does not count by itself: the
    // tests use it for NFE_NUMERO as well as for COUNT(*).
    int contar(const QString &sql) { return int(ler(sql).asInteger()); }
};

// Uses a fresh edition for each situation: e only reads, f types without unlocking, g unlocks and
// types, h saves a series that has no row yet. Each save changes the table the next load reads, so
// the order of the blocks matters: f must still find 120 for g to audit the change from 120 to
// 150.
TEST_F(TabelasIntegracaoTeste, ProximoNumeroNFCeLidoPelaSerieEGravadoSoDepoisDeEditar)
{
    // The series CONTROLENFE is read by; a series without a row of model 65 shows nothing.
    const std::vector<std::pair<const char *, const char *>> series = {
        {"", "40"}, {"0", "40"}, {"00", "40"}, {"A", "40"}, {"1", "120"}, {"2", ""}, {"3", ""}};
    cg::Edicao e = carregada();
    EXPECT_EQ(e.valor(cg::kChaveProximoNFCe), QStringLiteral("120"));
    // Changing the series in the edition is enough to change the number shown. Empty, \"0\",
    // \"00\" and \"A\" all resolve to the row of series '0' and give 40, \"1\" gives 120, and
    // \"2\" and \"3\" give an empty text because neither has a model 65 row.
    for (const auto &[serie, numero] : series) {
        e.definir(QStringLiteral("CFG_NFCESERIEPADRAO"), QString::fromLatin1(serie));
        EXPECT_EQ(e.valor(cg::kChaveProximoNFCe), QString::fromLatin1(numero)) << serie;
    }

    // Typed without "Editar" the number is not written, nor is an untouched one after it.
    cg::Edicao f = carregada();
    EXPECT_FALSE(habilitado("edtProximoControle", f));
    // The edition accepts the typed value even though the control is locked. It is the save that
    // checks the lock and leaves the row at 120.
    f.definir(cg::kChaveProximoNFCe, QStringLiteral("500"));
    ASSERT_TRUE(gravarConfirmando(f).gravado());
    EXPECT_EQ(contar(QStringLiteral("SELECT NFE_NUMERO FROM CONTROLENFE WHERE LOJ_CODIGO = 1 AND NFE_SERIE = '1' AND NFE_MODELO = 65")), 120);
    // The key has a field of its own, so the screen can show and edit it, yet its value belongs to
    // CONTROLENFE; the next check confirms that CONFIGGERAL gets no row for it.
    EXPECT_FALSE(cg::campoDaChave(cg::kChaveProximoNFCe) == nullptr);
    EXPECT_TRUE(armazenado(cg::kChaveProximoNFCe).isNull()); // never a settings row

    // After "Editar": the typed number replaces the row's and leaves its audit row.
    cg::Edicao g = carregada();
    // Calls the button's action directly. It releases the number's lock, which enables the edit
    // box and disables the button itself.
    cg::campo(QStringLiteral("btnProximoControle"))->aoClicar(g);
    EXPECT_TRUE(habilitado("edtProximoControle", g));
    EXPECT_FALSE(habilitado("btnProximoControle", g));
    g.definir(cg::kChaveProximoNFCe, QStringLiteral("150"));
    ASSERT_TRUE(gravarConfirmando(g).gravado());
    EXPECT_EQ(contar(QStringLiteral("SELECT NFE_NUMERO FROM CONTROLENFE WHERE LOJ_CODIGO = 1 AND NFE_SERIE = '1' AND NFE_MODELO = 65")), 150);
    EXPECT_EQ(auditoria152(), QStringList{QStringLiteral("Controle Antigo: 120 / Controle Novo: 150")});
    EXPECT_FALSE(g.liberado(cg::kChaveProximoNFCe)); // locked again after the save

    // A series without its row gets one.
    cg::Edicao h = carregada();
    // The series is set before the number because choosing a series changes the number shown.
    // Series 5 has no row, so the save has to insert one with the typed 1 instead of updating.
    h.definir(QStringLiteral("CFG_NFCESERIEPADRAO"), QStringLiteral("5"));
    h.liberar(cg::kChaveProximoNFCe);
    h.definir(cg::kChaveProximoNFCe, QStringLiteral("1"));
    ASSERT_TRUE(gravarConfirmando(h).gravado());
    EXPECT_EQ(contar(QStringLiteral("SELECT NFE_NUMERO FROM CONTROLENFE WHERE LOJ_CODIGO = 1 AND NFE_SERIE = '5' AND NFE_MODELO = 65")), 1);
}

TEST_F(TabelasIntegracaoTeste, LojaSemNFCeRecebeAsDuasChavesEPaginasFechadas)
{
    // The flag is cleared before the load because the load itself already depends on it: the next
    // number comes back empty although series 1 has a row with 120.
    MDIdentity->gb_NFCSAT = false;
    cg::Edicao e = carregada();
    EXPECT_TRUE(e.valor(cg::kChaveProximoNFCe).isEmpty());
    // aoCarregar applies the pages' starting rules to a loaded edition. The fixture stored \"S\"
    // and \"1\" for these two settings, so the \"N\" and \"0\" checked next are replacements made
    // for a store without NFC-e, and the save then has to persist them.
    cg::aoCarregar(e);
    EXPECT_EQ(e.valor(QStringLiteral("CFG_NFCEIMPDEPTOANTESTRANS")), QStringLiteral("N"));
    EXPECT_EQ(e.valor(QStringLiteral("CFG_NFCETIPOEMISSAO")), QStringLiteral("0"));
    for (const char *c : {"rgCFG_NFCEAMBIENTE", "btnHabAlteracaoAmbienteNFC", "btnProximoControle", "edtProximoControle", "ckCFG_NFCEIMPDEPTOANTESTRANS"})
        EXPECT_FALSE(habilitado(c, e)) << c;
    ASSERT_TRUE(gravarConfirmando(e).gravado());
    EXPECT_EQ(armazenado(QStringLiteral("CFG_NFCEIMPDEPTOANTESTRANS")), QStringLiteral("N"));
    EXPECT_EQ(armazenado(QStringLiteral("CFG_NFCETIPOEMISSAO")), QStringLiteral("0"));
}

// Walks one edition through the lock states, each step starting from the state the previous one
// left. The NF-e and NFC-e environments follow different rules: the NF-e choice stays open once
// unlocked, while the NFC-e choice closes again after a selection or a change of emission type.
TEST_F(TabelasIntegracaoTeste, AmbientesTravadosAteHabilitarAlteracao)
{
    const QString pergunta = QStringLiteral("Transmitidas em ambiente de Homologação(Teste).\nAs notas não terão autorização de uso do SEFAZ!\n"
                                            "Deseja habilitar essa configuração?");
    cg::Edicao e = carregada();
    cg::aoCarregar(e);
    // NF-e: locked until its button, then open for good.
    EXPECT_FALSE(habilitado("rgCFG_NFEAMBIENTE", e));
    cg::campo(QStringLiteral("btnHabAlteracaoAmbiente"))->aoClicar(e);
    EXPECT_TRUE(habilitado("rgCFG_NFEAMBIENTE", e));
    EXPECT_FALSE(habilitado("btnHabAlteracaoAmbiente", e));
    // Choosing \"1\" raises the question, and a refusal puts the value back to \"0\". The refusal
    // does not lock the choice again.
    prompter->responder(false, pergunta);
    e.definir(QStringLiteral("CFG_NFEAMBIENTE"), QStringLiteral("1"));
    EXPECT_EQ(e.valor(QStringLiteral("CFG_NFEAMBIENTE")), QStringLiteral("0"));
    EXPECT_TRUE(habilitado("rgCFG_NFEAMBIENTE", e));

    // NFC-e: open on an NFC-e store with its button enabled; a choice locks it and gives the button back.
    EXPECT_TRUE(habilitado("rgCFG_NFCEAMBIENTE", e));
    EXPECT_TRUE(habilitado("btnHabAlteracaoAmbienteNFC", e));
    // The answer is yes this time, so \"1\" stays. The same definir call also closes the NFC-e
    // choice and leaves its button enabled, ready to open it again.
    prompter->responder(true, pergunta);
    e.definir(QStringLiteral("CFG_NFCEAMBIENTE"), QStringLiteral("1"));
    EXPECT_EQ(e.valor(QStringLiteral("CFG_NFCEAMBIENTE")), QStringLiteral("1"));
    EXPECT_FALSE(habilitado("rgCFG_NFCEAMBIENTE", e));
    EXPECT_TRUE(habilitado("btnHabAlteracaoAmbienteNFC", e));

    // Opened by its button, the emission type closes it, asking about the test environment; the
    // button stays disabled.
    cg::campo(QStringLiteral("btnHabAlteracaoAmbienteNFC"))->aoClicar(e);
    EXPECT_TRUE(habilitado("rgCFG_NFCEAMBIENTE", e));
    EXPECT_FALSE(habilitado("btnHabAlteracaoAmbienteNFC", e));
    // The environment still holds \"1\" and is open, so changing the emission type repeats the
    // question. Answering no moves the environment from \"1\" back to \"0\" and closes it. Unlike
    // the close after a direct choice, this one leaves the button disabled.
    prompter->responder(false, pergunta);
    e.definir(QStringLiteral("CFG_NFCETIPOEMISSAO"), QStringLiteral("0"));
    EXPECT_EQ(e.valor(QStringLiteral("CFG_NFCEAMBIENTE")), QStringLiteral("0"));
    EXPECT_FALSE(habilitado("rgCFG_NFCEAMBIENTE", e));
    EXPECT_FALSE(habilitado("btnHabAlteracaoAmbienteNFC", e));
    // Closed, the emission type asks nothing.
    e.definir(QStringLiteral("CFG_NFCETIPOEMISSAO"), QStringLiteral("1"));
}

TEST_F(TabelasIntegracaoTeste, LogoDanfeReduzidoGravadoInteiroEExcluido)
{
    // Separate folders for the source pictures and for the data, so a logo found in the second can
    // only have been written by the code under test.
    QTemporaryDir origem, dados;
    // The picture is twice as wide as it is high on purpose. The stored logo must measure 85 by
    // 85, which shows that the result is square whatever the proportions of the source.
    QImage foto(400, 200, QImage::Format_RGB32);
    foto.fill(Qt::red);
    const QString jpeg = origem.filePath(QStringLiteral("logo.jpg"));
    ASSERT_TRUE(foto.save(jpeg, "JPG"));
    // A bitmap named in any case is read as a bitmap; a JPEG picture by any other name.
    const QString bmp = origem.filePath(QStringLiteral("logo.BmP"));
    ASSERT_TRUE(foto.save(bmp, "BMP"));
    const QString logo = QDir(dados.path()).filePath(QStringLiteral("LogoDANFE.bmp"));
    // Both sources write to the same LogoDANFE.bmp, so the second pass also covers replacing a
    // logo that is already there.
    for (const QString &arquivo : {jpeg, bmp}) {
        ASSERT_TRUE(cg::CarregarLogoDanfe(arquivo, dados.path())) << arquivo.toStdString();
        QImage lido;
        ASSERT_TRUE(lido.load(logo, "BMP"));
        EXPECT_EQ(lido.size(), QSize(85, 85));
    }
    // A file that is no picture of its kind is told and leaves the logo held.
    const QString falso = origem.filePath(QStringLiteral("falso.bmp"));
    QFile f(falso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("texto");
    f.close();
    // Keeps the bytes of the logo before the failed load. Comparing contents afterwards catches a
    // rewrite or a truncation that a mere existence check would miss.
    const QByteArray antes = [&] { QFile a(logo); return a.open(QIODevice::ReadOnly) ? a.readAll() : QByteArray(); }();
    prompter->esperarMensagemContendo(QStringLiteral("Não foi possível carregar o logo para DANFE"));
    EXPECT_FALSE(cg::CarregarLogoDanfe(falso, dados.path()));
    QFile l(logo);
    ASSERT_TRUE(l.open(QIODevice::ReadOnly));
    EXPECT_EQ(l.readAll(), antes);
    // The handle is closed before the deletion below, since on Windows an open file would keep it
    // from being removed.
    l.close();

    prompter->responder(false, QStringLiteral("Confirma a exclusão do logo para DANFE?"));
    // The return value tells whether a file was removed: false when the question is refused, true
    // when it is confirmed, and false again when no logo exists, in which case a message replaces
    // the question.
    EXPECT_FALSE(cg::ExcluirLogoDanfe(dados.path()));
    EXPECT_TRUE(QFile::exists(logo));
    prompter->responder(true, QStringLiteral("Confirma a exclusão do logo para DANFE?"));
    EXPECT_TRUE(cg::ExcluirLogoDanfe(dados.path()));
    EXPECT_FALSE(QFile::exists(logo));
    prompter->esperarMensagem(QStringLiteral("Nenhum logo carregado para DANFE."));
    EXPECT_FALSE(cg::ExcluirLogoDanfe(dados.path()));

    // On the screen: loading on the NFC-e page shows it there and on the NF-e page's next load.
    // The screen keeps it in the data folder, never beside the program (read-only when installed).
    gerenteNaTela();
    QTemporaryDir instalacao;
    // Program folder and data folder are pointed at different temporary directories, both with a
    // closing slash. The later checks can then tell where the screen wrote: the logo must appear
    // in the data folder and the program folder must stay empty.
    md->sPathExecApli = instalacao.path() + QLatin1Char('/');
    md->sPathDados = dados.path() + QLatin1Char('/');
    TfrmConfigGeral frm;
    ASSERT_TRUE(frm.PrepararLojas());
    auto *nfe = frm.findChild<QLabel *>(QStringLiteral("imgLogoDanfe"));
    auto *nfce = frm.findChild<QLabel *>(QStringLiteral("imgLogoDanfeNFCe"));
    ASSERT_TRUE(nfe && nfce);
    EXPECT_TRUE(nfe->isHidden());
    frm.CarregarLogo(QStringLiteral("pgVdNFCe"), jpeg);
    EXPECT_FALSE(nfce->isHidden());
    EXPECT_TRUE(QFile::exists(logo));
    EXPECT_TRUE(QDir(instalacao.path()).isEmpty());
    prompter->verificarPendentes();
}

TEST_F(TabelasIntegracaoTeste, ReducoesSintegraListadasExcluidasPelaLinhaEGravadas)
{
    // Currency keeps four decimal places, so fromRaw takes ten-thousandths: 416700 is 41.67 and
    // 388900 is 38.89.
    const Currency c7 = Currency(7), c12 = Currency(12), c4167 = Currency::fromRaw(416700), c18 = Currency(18);
    EXPECT_EQ(cg::linhasReducoes({}).front().texto, QStringLiteral("Não existe configuração de redução de alíquota cadastrada..."));
    // A non-empty list starts with a heading line, so one reduction gives two lines and reduction
    // n stands at list index n. An empty list gives a single line with a notice instead.
    const auto linhas = cg::linhasReducoes({{c7, c12, c4167}});
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[0].texto, QStringLiteral(" Alíquota ECF    Alíquota sem Redução    Redução"));
    EXPECT_EQ(linhas[1].texto, QStringLiteral("       7,00 %                 12,00 %    41,67 %"));

    cg::Edicao e = carregada();
    EXPECT_TRUE(e.reducoes().empty());
    // Two rows of the same printer rate: the line chosen is the row deleted.
    e.incluirReducao({c7, c12, c4167});
    e.incluirReducao({c7, c18, Currency::fromRaw(388900)});
    // The lines are built after both inclusions and then passed to ExcluirReducao, because the
    // selected index refers to this list and not to the vector of reductions.
    auto ls = cg::linhasReducoes(e.reducoes());
    prompter->esperarMensagem(QStringLiteral("Selecione uma configuração de Redução de Alíquota."));
    // No selection and the heading line are separate refusals, each with its own message and
    // neither asking for confirmation. Only a line that stands for a record leads to the question.
    EXPECT_FALSE(cg::ExcluirReducao(e, ls, std::nullopt));
    prompter->esperarMensagem(QStringLiteral("Configuração de Redução de Alíquota não encontrada."));
    EXPECT_FALSE(cg::ExcluirReducao(e, ls, 0));
    prompter->responder(true, QStringLiteral("Confirma exclusão da configuração de redução de alíquota selecionada?"));
    // Index 2 is the second record, 7 over 18. Both records share the printer rate 7, so deleting
    // by that rate alone could take the wrong one; the rate 12 left behind shows that the chosen
    // line decided.
    EXPECT_TRUE(cg::ExcluirReducao(e, ls, 2));
    ASSERT_EQ(e.reducoes().size(), 1u);
    EXPECT_EQ(e.reducoes().front().aliqSemReducao, c12);

    ASSERT_TRUE(gravarConfirmando(e).gravado());
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM CONFIGREDUCAOSINTEGRA WHERE LOJ_CODIGO = 1")), 1);
    EXPECT_EQ(ler(QStringLiteral("SELECT CRS_REDUCAO FROM CONFIGREDUCAOSINTEGRA WHERE LOJ_CODIGO = 1")).asCurrency(), c4167);
    // A fresh load proves that all three values survive the trip through the table, not just the
    // reduction read above.
    cg::Edicao relida = carregada();
    ASSERT_EQ(relida.reducoes().size(), 1u);
    EXPECT_EQ(relida.reducoes().front(), (cg::ReducaoSintegra{c7, c12, c4167}));
    // An inclusion never saved leaves the table as it was.
    relida.incluirReducao({c12, c18, Currency(66)});
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM CONFIGREDUCAOSINTEGRA WHERE LOJ_CODIGO = 1")), 1);
}

TEST_F(TabelasIntegracaoTeste, DialogoDaReducaoPropoeEVerifica)
{
    // 7 over 18 is 38.888...: half up gives 38.89, a truncating printer 38.88.
    Untfuncoes::setRoundingMode(1);
    EXPECT_EQ(cg::ReducaoProposta(Currency(7), Currency(18)), Currency::fromRaw(388900));
    Untfuncoes::setRoundingMode(0);
    EXPECT_EQ(cg::ReducaoProposta(Currency(7), Currency(18)), Currency::fromRaw(388800));
    // A zero full rate would be a zero divisor, so the proposal is zero instead.
    EXPECT_EQ(cg::ReducaoProposta(Currency(7), Currency()), Currency());

    const std::vector<std::tuple<cg::ReducaoSintegra, const char *>> casos = {
        {{Currency(), Currency(18), Currency(10)}, "ccyAliqECF"},
        {{Currency(7), Currency(), Currency(10)}, "ccyAliqsemReducao"},
        {{Currency(7), Currency(18), Currency()}, "ccyAliqReducao"},
        {{Currency(18), Currency(18), Currency(100)}, "ccyAliqsemReducao"},   // not below the full rate
        {{Currency(-7), Currency(-18), Currency(10)}, "ccyAliqsemReducao"},   // negatives pass the zero checks only
        {{Currency(7), Currency(18), Currency::fromRaw(388900)}, ""},
    };
    // An accepted reduction returns no refusal, which the table writes as an empty control name.
    // The full rate must be above the printer rate: 18 against 18 fails, and so does -7 against
    // -18, because -7 is the larger of the two. Both point to the full rate's field.
    for (const auto &[r, controle] : casos) {
        const auto recusa = cg::verificarReducao(r);
        EXPECT_EQ(recusa ? recusa->controle : QString(), QString::fromLatin1(controle));
    }

    // The dialog proposes the reduction when its field is entered and returns only when confirmed.
    Untfuncoes::setRoundingMode(1);
    TfrmConfigReducaoSintegra dlg;
    dlg.findChild<QLineEdit *>(QStringLiteral("ccyAliqECF"))->setText(QStringLiteral("7"));
    dlg.findChild<QLineEdit *>(QStringLiteral("ccyAliqsemReducao"))->setText(QStringLiteral("18"));
    // Called directly in place of entering the field. The reduction follows the rounding mode, so
    // with mode 1 set above, 7 and 18 give 38,89.
    dlg.proporReducao();
    EXPECT_EQ(dlg.findChild<QLineEdit *>(QStringLiteral("ccyAliqReducao"))->text(), QStringLiteral("38,89"));
    prompter->responder(false, QStringLiteral("Confirma a inclusão?."));
    // Refusing the confirmation leaves the typed values in place, so the second Salvar succeeds
    // without filling anything in again.
    EXPECT_FALSE(dlg.Salvar());
    prompter->responder(true, QStringLiteral("Confirma a inclusão?."));
    EXPECT_TRUE(dlg.Salvar());
    EXPECT_EQ(dlg.valores(), (cg::ReducaoSintegra{Currency(7), Currency(18), Currency::fromRaw(388900)}));
}

// Builds the typed form of one opening, with every code still as text so that blanks can be
// tested. The ten positions follow the grid columns shifted by one: 0 is the counter, 1 delivery,
// 4 to 7 the manual invoices, 8 and 9 the app, with 9 for take-out.
cg::AberturaDigitada digitada(const char *abertura, std::array<const char *, 10> codigos)
{
    cg::AberturaDigitada d;
    d.abertura = QString::fromLatin1(abertura);
    for (std::size_t i = 0; i < codigos.size(); ++i)
        d.codigos[i] = QString::fromLatin1(codigos[i]);
    return d;
}

TEST_F(TabelasIntegracaoTeste, CodigosPorAberturaVerificadosEscritosEGravados)
{
    // Complete for a store that does not sell through the app: the last two codes are blank, and
    // the final case below accepts them that way.
    const std::array<const char *, 10> completos = {"91", "92", "93", "94", "95", "95", "95", "95", "", ""};
    const std::vector<std::tuple<cg::AberturaDigitada, const char *, const char *>> casos = {
        {digitada("", completos), "Preencha o campo Abertura.", "edtAbertura"},
        {digitada("1", {"", "92", "93", "94", "95", "95", "95", "95", "", ""}), "Preencha o campo Venda Balão.", "edtBalcao"},
        {digitada("1", {"91", "92", "93", "94", "95", "95", "", "95", "", ""}), "Preencha o campo NF. Manual - Venda Mesa.", "edtManMesa"},
        {digitada("1", {"91", "92", "93", "94", "95", "95", "95", "77", "", ""}), "Código(s) não encontrado(s): 77 ", "edtBalcao"},
        {digitada("1", completos), "", ""},
    };
    // Blank fields are refused with the focus on the field concerned. Unknown codes are gathered
    // into one message instead, and the focus goes to the first code field: 77 stands in the
    // eighth position, yet the control returned is edtBalcao.
    for (const auto &[d, mensagem, controle] : casos) {
        const auto r = cg::verificarAbertura(d);
        EXPECT_EQ(r ? r->mensagem : QString(), QString::fromUtf8(mensagem));
        EXPECT_EQ(r ? r->controle : QString(), QString::fromLatin1(controle));
    }
    // The app's codes are asked for while the running settings deliver through the app.
    for (const auto &[chave, valor] : std::vector<std::pair<const char *, const char *>>{{"CFG_ZUNTFOODAPP", "S"}, {"CFG_ZFDAPPTAKEOUT", "S"}})
        executar(QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, :K, :V) "
                                "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"),
                 {{"K", QString::fromLatin1(chave)}, {"V", QString::fromLatin1(valor)}});
    // verificarAbertura works from the running settings, so the rows just written have no effect
    // until they are loaded again.
    ASSERT_TRUE(MDSettings->CarregarConfigGeral());
    // The same input that passed a moment ago is now refused. Only take-out was switched on along
    // with the app, so the refusal names that field and not the blank one before it.
    const auto app = cg::verificarAbertura(digitada("1", completos));
    ASSERT_TRUE(app.has_value());
    EXPECT_EQ(app->controle, QStringLiteral("edtTvsAppTakeOut"));
    EXPECT_TRUE(app->mensagem.contains(QStringLiteral("\"Take Out\"")));

    // Writing: a new record appended; altering with another record's number overwrites that one.
    std::vector<cg::TipoVendaAbertura> linhas;
    // With the flag true the record is appended and the index is not used as a position: both
    // calls pass 0, and the second still lands after the first.
    cg::gravarAbertura(linhas, digitada("1", completos), true, 0);
    cg::gravarAbertura(linhas, digitada("2", {"91", "92", "93", "94", "95", "95", "95", "95", "98", "99"}), true, 0);
    // The proposed number follows the last opening, so records 1 and 2 give 3.
    EXPECT_EQ(cg::aberturaProposta(linhas), 3);
    // The index points at record 1 but the typed number is 2, so record 2 receives the codes. Its
    // take-out code falls from 99 to 0 because the text is blank, while record 1 keeps its own
    // number.
    cg::gravarAbertura(linhas, digitada("2", {"91", "92", "93", "94", "95", "95", "95", "95", "98", ""}), false, 0);
    EXPECT_EQ(linhas[0].codigos[9], 0);
    EXPECT_EQ(linhas[1].codigos[9], 0);
    EXPECT_EQ(linhas[1].codigos[8], 98);
    EXPECT_EQ(linhas[0].abertura, 1);

    // Saved: the app's missing codes are null; the rows read back.
    cg::Edicao e = carregada();
    e.aberturas() = linhas;
    prompter->esperarMensagem(QStringLiteral("Aguarde, processando..."));
    ASSERT_TRUE(gravarConfirmando(e).gravado());
    // Both records have 0 for take-out, and 0 is written as null. The load turns null back into 0,
    // which is why the comparison on the next line still holds.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM CONFIGTIPOVENDASITEABERTURA WHERE LOJ_CODIGO = 1 AND CTV_TVSAPPTAKEOUT IS NULL")), 2);
    EXPECT_EQ(carregada().aberturas(), linhas);

    // Deleting takes the last record whatever is selected; an emptied grid empties the table.
    cg::Edicao f = carregada();
    prompter->responder(true, QStringLiteral("Atenção, só é possível excluir o último registro, Confirma a Exclusão?"));
    // With more than one record the question warns that only the last can go; with a single one
    // left it is the plain question. Opening 2 is removed first and opening 1 stays.
    ASSERT_TRUE(cg::ExcluirUltimaAbertura(f.aberturas()));
    ASSERT_EQ(f.aberturas().size(), 1u);
    EXPECT_EQ(f.aberturas().front().abertura, 1);
    prompter->responder(true, QStringLiteral("Confirma a Exclusão?"));
    ASSERT_TRUE(cg::ExcluirUltimaAbertura(f.aberturas()));
    prompter->esperarMensagem(QStringLiteral("Aguarde, processando..."));
    ASSERT_TRUE(gravarConfirmando(f).gravado());
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM CONFIGTIPOVENDASITEABERTURA WHERE LOJ_CODIGO = 1")), 0);
}

TEST_F(TabelasIntegracaoTeste, CodigosPorAberturaRecusadosNaoGravamNadaDaGravacao)
{
    // This row is the marker for the rollback. The failed save would have replaced it, so finding
    // exactly one row afterwards means that neither the removal nor the first inserts were kept.
    executar(QStringLiteral("INSERT INTO CONFIGTIPOVENDASITEABERTURA (LOJ_CODIGO, CTV_ABERTURA, CTV_TVSBALCAO) VALUES (1, 9, 91)"));
    cg::Edicao e = carregada();
    // Two records of one opening: the database refuses the second.
    const std::array<int, 10> c{91, 92, 93, 94, 95, 95, 95, 95, 0, 0};
    // Openings 1 and 2 are valid, and the repeated 2 fails only after they have been written, so
    // the failure comes with work already done in the transaction.
    e.aberturas() = {{1, c}, {2, c}, {2, c}};
    // An unrelated setting is changed in the same edition to show that settings and openings are
    // saved as a unit: the stored footer must keep its old text.
    e.definir(QStringLiteral("CFG_M1RODCUP"), QStringLiteral("Volte sempre"));
    prompter->esperarMensagem(QStringLiteral("Aguarde, processando..."));
    prompter->esperarMensagem(QStringLiteral("Erro ao gravar configurações de tipo venda site por abertura."));
    // A database error is reported as a state of the result after the message, not thrown to the
    // caller.
    EXPECT_EQ(gravarConfirmando(e).estado, cg::ResultadoGravacao::Estado::Falhou);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM CONFIGTIPOVENDASITEABERTURA WHERE LOJ_CODIGO = 1")), 1);
    EXPECT_EQ(armazenado(QStringLiteral("CFG_M1RODCUP")), QStringLiteral("Obrigado pela preferência!"));
}

TEST_F(TabelasIntegracaoTeste, DialogoDosCodigosPorAberturaPorModos)
{
    std::vector<cg::TipoVendaAbertura> linhas{{1, {91, 92, 93, 94, 95, 95, 95, 95, 0, 0}}, {2, {91, 92, 93, 94, 95, 95, 95, 95, 0, 0}},
                                              {3, {91, 92, 93, 94, 95, 95, 95, 95, 0, 0}}};
    // The dialog starts in mode 'B', where it only shows records. Incluir switches to 'I',
    // proposes the next number and disables the close button, so the way out is to save or cancel.
    TfrmConfigTipoVendaSiteAbertura dlg(1, linhas);
    auto *abertura = dlg.findChild<QLineEdit *>(QStringLiteral("edtAbertura"));
    auto *delivery = dlg.findChild<QLineEdit *>(QStringLiteral("edtDelivery"));
    auto *descr = dlg.findChild<QLineEdit *>(QStringLiteral("edtDescrDelivery"));
    ASSERT_TRUE(abertura && delivery && descr);
    EXPECT_EQ(dlg.modo(), QLatin1Char('B'));
    dlg.Incluir();
    EXPECT_EQ(dlg.modo(), QLatin1Char('I'));
    EXPECT_EQ(abertura->text(), QStringLiteral("4"));
    EXPECT_FALSE(dlg.findChild<QPushButton *>(QStringLiteral("btnFechar"))->isEnabled());
    // A code of another kind, or an inactive one, is cleared on leaving; an active one is named.
    for (const auto &[codigo, fica, nome] : std::vector<std::tuple<const char *, const char *, const char *>>{
             {"91", "", ""}, {"89", "", ""}, {"92", "92", "TIPO 2"}}) {
        delivery->setText(QString::fromLatin1(codigo));
        // The argument is the position of the code, 1 for delivery, matching the edtDelivery field
        // filled above. The description is refreshed in the same step, so a rejected code leaves
        // both fields empty.
        dlg.sairDoCodigo(1);
        EXPECT_EQ(delivery->text(), QString::fromLatin1(fica)) << codigo;
        EXPECT_EQ(descr->text(), QString::fromLatin1(nome)) << codigo;
    }
    // Delivery holds 92 from the loop but the counter code is still blank, so the save is refused
    // and the dialog stays in 'I' with the entry open. Cancelar then returns to 'B' without adding
    // a record.
    prompter->esperarMensagem(QStringLiteral("Preencha o campo Venda Balão."));
    EXPECT_FALSE(dlg.Salvar());
    EXPECT_EQ(dlg.modo(), QLatin1Char('I'));
    dlg.Cancelar();
    EXPECT_EQ(dlg.modo(), QLatin1Char('B'));
    EXPECT_EQ(linhas.size(), 3u);
    EXPECT_EQ(cg::ajudaAbertura(QStringLiteral("edtManCartao")), QStringLiteral(" Tipo de Venda Site para NF. Manual - Venda Cartão."));
    // A control without a help text gives a single blank instead of an empty string.
    EXPECT_EQ(cg::ajudaAbertura(QStringLiteral("edtTvsAppDeli")), QStringLiteral(" "));
}

// A module without the programme whose automatic opening was left checked shows it unchecked
// once the store is loaded (the screen's load runs the pages' starting rules).
TEST_F(TabelasIntegracaoTeste, ModuloSemProgramaCarregaSemAberturaAutomatica)
{
    // The options belong to a programme, so an active one must exist before the edition is loaded.
    executar(QStringLiteral("INSERT INTO CADPROGRAMAFIDELIDADE (LOJ_CODIGO, FID_CODIGO, FID_NOME, FID_ATIVO) VALUES (1, 1, 'KIRT FA', 'S')"));
    for (const auto &[op, valor] : std::vector<std::pair<const char *, const char *>>{
             {"DELPROGFIDELIDADE", "N"}, {"DELIDENTCUPAUTO", "S"}, {"MESPROGFIDELIDADE", "S"}, {"MESIDENTCUPAUTO", "S"}})
        executar(QStringLiteral("INSERT INTO CONFIGPROGRAMAFIDELIDADE (LOJ_CODIGO, FID_CODIGO, CPF_HABILITACAO, CPF_VALOR) VALUES (1, 1, :N, :V)"),
                 {{"N", QString::fromLatin1(op)}, {"V", QString::fromLatin1(valor)}});
    cg::Edicao e = carregada();
    cg::aoCarregar(e);
    // Delivery has the programme off, so its automatic opening is cleared although the row says
    // 'S'. Tables have the programme on and keep theirs. The prefix keeps these options apart from
    // ordinary settings keys inside the edition.
    EXPECT_FALSE(e.marcado(cg::kPrefixoFidelidade + QStringLiteral("DELIDENTCUPAUTO")));
    EXPECT_TRUE(e.marcado(cg::kPrefixoFidelidade + QStringLiteral("MESIDENTCUPAUTO")));
}

TEST_F(TabelasIntegracaoTeste, OpcoesDoProgramaDeCuponsSoComProgramaEGravadas)
{
    // Without a programme the tab does not show.
    gerenteNaTela();
    {
        // The inner block destroys this screen before the programmes are inserted; the screen at
        // the end of the test is a new one and loads them itself.
        TfrmConfigGeral frm;
        ASSERT_TRUE(frm.PrepararLojas());
        frm.ExibirPagina(QStringLiteral("pgFidelidadeEspecifico"));
        auto *ck = frm.findChild<QCheckBox *>(QStringLiteral("ckbAceitarCupDiaRestrito"));
        ASSERT_NE(ck, nullptr);
        EXPECT_TRUE(ck->isHidden());
    }
    // Programme 1 is active and programme 2 is not. The second one is there to show that the save
    // does not create option rows for it.
    executar(QStringLiteral("INSERT INTO CADPROGRAMAFIDELIDADE (LOJ_CODIGO, FID_CODIGO, FID_NOME, FID_ATIVO) VALUES (1, 1, 'KIRT FA', 'S')"));
    executar(QStringLiteral("INSERT INTO CADPROGRAMAFIDELIDADE (LOJ_CODIGO, FID_CODIGO, FID_NOME, FID_ATIVO) VALUES (1, 2, 'ANTIGO', 'N')"));
    for (const char *op : {"MESPROGFIDELIDADE", "MESIDENTCUPAUTO", "ACEITARCUPDIARESTRITO"})
        executar(QStringLiteral("INSERT INTO CONFIGPROGRAMAFIDELIDADE (LOJ_CODIGO, FID_CODIGO, CPF_HABILITACAO, CPF_VALOR) VALUES (1, 1, :N, 'S')"),
                 {{"N", QString::fromLatin1(op)}});
    const QString mesa = cg::kPrefixoFidelidade + QStringLiteral("MESPROGFIDELIDADE");
    const QString mesaAuto = cg::kPrefixoFidelidade + QStringLiteral("MESIDENTCUPAUTO");
    const QString balcao = cg::kPrefixoFidelidade + QStringLiteral("BALPROGFIDELIDADE");
    cg::Edicao e = carregada();
    EXPECT_TRUE(e.temProgramaFidelidade());
    EXPECT_TRUE(e.marcado(mesaAuto));
    EXPECT_TRUE(habilitado("ckbAceitarCupDiaRestAutGer", e));
    EXPECT_FALSE(habilitado("ckbBalIidentCupAuto", e));
    // A module taken off the programme no longer opens it by itself.
    e.definir(mesa, QStringLiteral("N"));
    // Taking the programme off the tables writes \"N\" to the automatic opening and locks it.
    // Putting the programme back unlocks the option but does not tick it again, so the earlier
    // \"S\" is lost on purpose and \"N\" is what gets saved.
    EXPECT_EQ(e.valor(mesaAuto), QStringLiteral("N"));
    EXPECT_FALSE(habilitado("ckbMesIidentCupAuto", e));
    e.definir(mesa, QStringLiteral("S"));
    EXPECT_TRUE(habilitado("ckbMesIidentCupAuto", e));
    EXPECT_FALSE(e.marcado(mesaAuto));
    // No row exists for the counter option, so this one covers the insert, while the automatic
    // opening for tables covers the update of an existing row.
    e.definir(balcao, QStringLiteral("S"));
    ASSERT_TRUE(gravarConfirmando(e).gravado());
    // The row held is changed; an option without a row gets one for the active programme only.
    EXPECT_EQ(ler(QStringLiteral("SELECT CPF_VALOR FROM CONFIGPROGRAMAFIDELIDADE WHERE LOJ_CODIGO = 1 AND FID_CODIGO = 1 "
                                 "AND CPF_HABILITACAO = 'MESIDENTCUPAUTO'")).asString(),
              QStringLiteral("N"));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM CONFIGPROGRAMAFIDELIDADE WHERE LOJ_CODIGO = 1 AND CPF_HABILITACAO = 'BALPROGFIDELIDADE' "
                                    "AND CPF_VALOR = 'S' AND FID_CODIGO = 1")),
              1);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM CONFIGPROGRAMAFIDELIDADE WHERE FID_CODIGO = 2")), 0);
    // The prefixed key must not leak into CONFIGGERAL: its value belongs to the programme's own
    // table.
    EXPECT_TRUE(armazenado(balcao).isNull());
    cg::Edicao relida = carregada();
    EXPECT_TRUE(relida.marcado(balcao));
    EXPECT_FALSE(relida.marcado(mesaAuto));

    // On the screen the tab shows.
    TfrmConfigGeral frm;
    ASSERT_TRUE(frm.PrepararLojas());
    frm.ExibirPagina(QStringLiteral("pgFidelidadeEspecifico"));
    auto *ck = frm.findChild<QCheckBox *>(QStringLiteral("ckbBalProgFidelidade"));
    ASSERT_NE(ck, nullptr);
    EXPECT_FALSE(ck->isHidden());
    EXPECT_TRUE(ck->isChecked());
}

// The per-opening grids, on the page and in its dialog: plain column titles under the heading
// panels "Nota Fiscal Manual" (columns 5 to 8) and "Zunt Food App" (9 and 10), each as wide as its
// columns.
TEST_F(TabelasIntegracaoTeste, GradesDasAberturasComOsPaineisDeCabecalho)
{
    gerenteNaTela();
    TfrmConfigGeral frm;
    ASSERT_TRUE(frm.PrepararLojas());
    // An empty list is enough here, since only headings and column widths are checked.
    std::vector<cg::TipoVendaAbertura> linhas;
    TfrmConfigTipoVendaSiteAbertura dlg(1, linhas);
    for (QWidget *tela : std::initializer_list<QWidget *>{&frm, &dlg}) {
        auto *grade = tela->findChild<QTableWidget *>(tela == &frm ? QStringLiteral("dbgTipoVendaSiteAbertura") : QStringLiteral("dbgTipoVenda"));
        ASSERT_NE(grade, nullptr);
        EXPECT_EQ(grade->horizontalHeaderItem(5)->text(), QStringLiteral("Balcão"));
        EXPECT_EQ(grade->horizontalHeaderItem(10)->text(), QStringLiteral("Take Out"));
        // The panel over each grid is found by the grid's own object name followed by \"Grupos\",
        // so renaming a grid means renaming its panel as well.
        QWidget *cabecalho = tela->findChild<QWidget *>(grade->objectName() + QStringLiteral("Grupos"));
        ASSERT_NE(cabecalho, nullptr);
        QStringList titulos;
        for (QLabel *l : cabecalho->findChildren<QLabel *>()) {
            titulos << l->text();
            // Picks the columns each title spans, 9 to 10 for the app and 5 to 8 otherwise, both
            // ends included. The label's width must equal the sum of those sections, or the title
            // would no longer line up with its columns.
            const int de = l->text() == QLatin1String("Zunt Food App") ? 9 : 5, ate = de == 9 ? 10 : 8;
            int largura = 0;
            for (int c = de; c <= ate; ++c)
                largura += grade->horizontalHeader()->sectionSize(c);
            EXPECT_EQ(l->width(), largura) << l->text().toStdString();
        }
        EXPECT_EQ(titulos, (QStringList{QStringLiteral("Nota Fiscal Manual"), QStringLiteral("Zunt Food App")}));
    }
}

TEST_F(TabelasIntegracaoTeste, TelaMostraReducoesEGradeDasAberturasPeloModo)
{
    executar(QStringLiteral("INSERT INTO CONFIGREDUCAOSINTEGRA (LOJ_CODIGO, CRS_ALIQECF, CRS_ALIQSEMREDUCAO, CRS_REDUCAO) VALUES (1, 7, 18, 38.89)"));
    executar(QStringLiteral("INSERT INTO CONFIGTIPOVENDASITEABERTURA (LOJ_CODIGO, CTV_ABERTURA, CTV_TVSBALCAO) VALUES (1, 1, 91)"));
    gerenteNaTela();
    TfrmConfigGeral frm;
    ASSERT_TRUE(frm.PrepararLojas());
    frm.ExibirPagina(QStringLiteral("pgSintegra"));
    auto *lista = frm.findChild<QListWidget *>(QStringLiteral("lbxReducaoSintegra"));
    ASSERT_NE(lista, nullptr);
    // One stored reduction gives two items, the bold heading and the record itself, so the record
    // is selected as row 1 below.
    ASSERT_EQ(lista->count(), 2);
    EXPECT_TRUE(lista->item(0)->font().bold());
    EXPECT_EQ(lista->item(1)->text(), QStringLiteral("       7,00 %                 18,00 %    38,89 %"));
    auto *excluir = frm.findChild<QPushButton *>(QStringLiteral("btExcluirReducaoSintegra"));
    ASSERT_NE(excluir, nullptr);
    EXPECT_TRUE(excluir->isEnabled());
    lista->setCurrentRow(1);
    prompter->responder(true, QStringLiteral("Confirma exclusão da configuração de redução de alíquota selecionada?"));
    frm.ExcluirReducao();
    // The remaining item is the notice for an empty list, not a record, which is why the delete
    // button must be disabled although the count is 1.
    EXPECT_EQ(lista->count(), 1);
    EXPECT_FALSE(excluir->isEnabled());

    // The grid shows only for the per-opening mode; the note only for the per-terminal mode.
    frm.ExibirPagina(QStringLiteral("pgTipoVendaSite"));
    auto *grade = frm.findChild<QTableWidget *>(QStringLiteral("dbgTipoVendaSiteAbertura"));
    auto *painel = frm.findChild<QWidget *>(QStringLiteral("pnlVendaSiteAbertura"));
    auto *nota = frm.findChild<QLabel *>(QStringLiteral("pnlVendaSitePDV"));
    ASSERT_TRUE(grade && painel && nota);
    EXPECT_EQ(grade->rowCount(), 1);
    // The fixture stores the per-terminal mode as \"S\", so the page opens with the note visible
    // and the grid's panel hidden, even though the grid already holds a row.
    EXPECT_TRUE(painel->isHidden());
    EXPECT_FALSE(nota->isHidden());
    // The per-terminal mode is switched off along with switching the per-opening one on, so that
    // the panel and the note can swap places.
    frm.edicao().definir(QStringLiteral("CFG_TIPOVENDAPDV"), QStringLiteral("N"));
    frm.edicao().definir(QStringLiteral("CFG_TIPOVENDAABERTURA"), QStringLiteral("S"));
    frm.ExibirPagina(QStringLiteral("pgGeral"));
    auto *ck = frm.findChild<QCheckBox *>(QStringLiteral("ckbCFG_TIPOVENDAABERTURA"));
    ASSERT_NE(ck, nullptr);
    // A check box emits its toggled signal only when its state changes. Clearing it first
    // guarantees that the next call is a real change and that the screen reacts to it.
    ck->setChecked(false);
    ck->setChecked(true); // the screen follows the box
    EXPECT_FALSE(painel->isHidden());
    EXPECT_TRUE(nota->isHidden());
    prompter->verificarPendentes();
}

} // namespace
