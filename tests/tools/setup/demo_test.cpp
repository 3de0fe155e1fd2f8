// The demo store as the run command prepares it: the manager logs in, opens the counter
// terminal's cash register with a fund, and the fiscal printer simulator has its day opened.
#include "DemoSetup.h"
#include "core/security/Segredo.h"
#include "core/IniFile.h"
#include "core/U_cipher.h"
#include "sale/finalize/TMDTicket.h"

#include "cash/AberturaCaixa.h"
#include "cash/TMDCaixa.h"
#include "cash/ui/TfrmSangria.h"
#include "cash/ui/TfrmSuprimento.h"
#include "cash/FechamentoDia.h"
#include "cash/ui/ModeloContagem.h"
#include "cash/ui/TfrmContNumerario.h"
#include "cash/ui/TfrmFechatoCaixa.h"
#include "cash/ui/TfrmReducaoCaixa.h"
#include "cash/ui/TfrmVisualRelatorio.h"
#include "core/Untfuncoes_day.h"
#include "support/Modal.h"
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QPushButton>
#include "cash/RelogioCaixa.h"
#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/Untecf_configuracao.h"
#include "fiscal/ecf/drivers/Untsweda.h"
#include "fiscal/paf/Untpafecf_movimento.h"
#include "core/settings/Untmd.h"
#include "sale/model/TMD.h"
#include "sale/composition/ComboAutomaticoAux.h"
#include "sale/composition/Combinacao.h"
#include "sale/composition/Composicao.h"
#include "sale/model/TiposVenda.h"
#include "shell/Package.h"
#include "kit/Sessao.h"
#include "kit/access/RegrasLogin.h"
#include "kit/access/Untfuncoes_acesso.h"
#include "backoffice/config/MenuConfiguracao.h"
#include "reports/Controle.h"
#include "reports/ControleHora.h"
#include "reports/ControleJustificativa.h"
#include "reports/ControleSangria.h"
#include "core/Untfuncoes_validation.h"
#include "support/Arquivos.h"
#include "support/Modal.h"
#include "support/ScriptedPrompter.h"
#include "exports/diarios/ExportacaoFinalizadores.h"
#include "exports/diarios/ExportacaoPelmont.h"
#include "exports/diarios/ExportacaoProdutoTA.h"
#include "exports/diarios/ExportacaoTabrano.h"
#include "fiscal/invoice/nota/RegrasNFCe.h"
#include "sync/Comunicador.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class DemoTest : public ::testing::Test
{
protected:
    QTemporaryDir pasta;
    QString simulador;

    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        simulador = pasta.filePath(QStringLiteral("ecf-sim"));
        QDir().mkpath(simulador);
        qputenv("MENDRO_ECF_SIM_DIR", simulador.toLocal8Bit());
        QStringList relatorio;
        QString erro;
        ASSERT_TRUE(DemoSetup::criar(pasta.path(), relatorio, erro)) << erro.toStdString();
    }
    void TearDown() override
    {
        Caixa::DefinirRelogio({});
        TMDCore::forget(&md);
        qunsetenv("MENDRO_ECF_SIM_DIR");
    }

    QString bobina() const
    {
        return QString::fromUtf8(readAll(QDir(simulador).filePath(QStringLiteral("bematech-bobina.txt"))));
    }

    // The manager logs in and opens the counter terminal's cash register with a fund of 150,00,
    // the cash clock stopped at `agora`.
    void abrirCaixaGerente(const QDateTime &agora)
    {
        const auto login = RegrasLogin::validarLogin(md, QStringLiteral("GERENTE"), QStringLiteral("1234"), md.iLojaPadrao);
        ASSERT_TRUE(login.ok()) << login.mensagem.toStdString();
        Sessao::entrar(md, login);
        Caixa::DefinirRelogio([agora] { return agora; });
        AberturaCaixa a;
        ASSERT_TRUE(a.Entrar()) << prompter.textos().join('|').toStdString();
        ASSERT_TRUE(a.ValidarTerminal()) << prompter.textos().join('|').toStdString();
        a.operadorIndice = int(a.slCadFuncionario.indexOf(QStringLiteral("2")));
        ASSERT_GE(a.operadorIndice, 0);
        a.ccyFundoInicial = Currency(150);
        prompter.responder(true, QStringLiteral("Confirma a abertura de caixa?"));
        // The demo's stock months wait for the tax office: the opening sends them quietly, behind
        // its wait box (the demo has no service address, so they are only marked).
        prompter.permitirMensagem(QStringLiteral("Aguarde, enviando arquivo de Estoque Mensal..."));
        prompter.esperarMensagem(QStringLiteral("Aguarde, abrindo o dia no ECF..."))
            .esperarMensagem(QStringLiteral("A abertura do caixa foi realizada com sucesso.\rO sistema será reinicializado para "
                                            "acesso do operador de caixa."));
        ASSERT_TRUE(a.Confirmar()) << prompter.textos().join('|').toStdString();
    }

    ScriptedPrompter prompter;
    TMD md;
};

TEST_F(DemoTest, ManagerOpensTheCounterCashAndThePrinterOpensItsDay)
{
    TMDCore::makeCurrent(&md);
    Initialize(); // the package's start, as the host runs it
    ASSERT_TRUE(md.Iniciar(pasta.path())) << prompter.textos().join('|').toStdString();
    EXPECT_EQ(md.iPDV_CODIGO, 1);
    EXPECT_EQ(md.iECF, 2);
    ASSERT_TRUE(Untmd::gb_VendBalcFisc);

    const QDateTime agora = QDateTime::currentDateTime();
    abrirCaixaGerente(agora);
    ASSERT_FALSE(HasFatalFailure());

    bool pendente = true;
    ASSERT_TRUE(Untecf::ZPendente(md.iECF, pendente));
    EXPECT_FALSE(pendente);
    EXPECT_TRUE(bobina().contains(QStringLiteral("SUPRIMENTO"))) << bobina().toStdString();
    EXPECT_TRUE(bobina().contains(QStringLiteral("150,00"))) << bobina().toStdString();
    // The day's price file, in the demo's export folder.
    const QStringList precos = QDir(pasta.filePath(QStringLiteral("exportacao"))).entryList({QStringLiteral("preco*_v100.CSV")}, QDir::Files);
    EXPECT_EQ(precos.size(), 1) << precos.join(' ').toStdString();

    // The operator takes 30,00 of cash to the safe on the withdrawal screen: the proposed number,
    // the history, the cash amount, F5 and the confirmation; Esc closes the screen.
    ASSERT_TRUE(TMDCaixa::instancia().CaixaAberto());
    prompter.responder(true, QStringLiteral("Confirma a sangria de caixa?"));
    aoAbrirModal(QStringLiteral("frmSangria"), [](QWidget *tela) {
        tecla(tela, Qt::Key_Return);
        digitar(tela, QStringLiteral("deposito cofre"));
        tecla(tela, Qt::Key_Return);
        digitar(tela, QStringLiteral("30"));
        tecla(tela, Qt::Key_F5);
        tecla(tela, Qt::Key_Escape);
    });
    TfrmSangria::ExibirForm();
    // And puts 20,00 of change in on the supply screen.
    prompter.responder(true, QStringLiteral("Confirma o suprimento de caixa?"));
    aoAbrirModal(QStringLiteral("frmSuprimento"), [](QWidget *tela) {
        tecla(tela, Qt::Key_Return);
        digitar(tela, QStringLiteral("troco"));
        tecla(tela, Qt::Key_Return);
        digitar(tela, QStringLiteral("20"));
        tecla(tela, Qt::Key_F5);
        tecla(tela, Qt::Key_Escape);
    });
    TfrmSuprimento::ExibirForm();
    EXPECT_TRUE(prompter.semRespostasPendentes()) << prompter.textos().join('|').toStdString();

    auto valor = [&](const QString &sql) {
        DataSetPtr ds;
        EXPECT_EQ(md.Consultar(sql, ds, 3), TMDDatabase::rsOk);
        const Currency v = ds->FieldByName(QStringLiteral("V")).asCurrency();
        md.CancelarTransacao(3);
        return v;
    };
    EXPECT_EQ(valor(QStringLiteral("SELECT SUM(SAN_VLRTOTAL) AS V FROM SANGRIA WHERE SAN_CF = 'S' AND SAN_HISTORICO = 'DEPOSITO COFRE'")),
              Currency(30));
    EXPECT_EQ(valor(QStringLiteral("SELECT SUM(SUP_VALOR) AS V FROM SUPRIMENTO WHERE SUP_CF = 'S' AND SUP_HISTORICO = 'TROCO'")),
              Currency(20));
    EXPECT_TRUE(bobina().contains(QStringLiteral("SANGRIA....................................30,00"))) << bobina().toStdString();
    EXPECT_TRUE(bobina().contains(QStringLiteral("SUPRIMENTO.................................20,00"))) << bobina().toStdString();
    // The drawer: the fund, less the withdrawal, plus the supply.
    EXPECT_EQ(TMDCaixa::instancia().CalcVlrFinalizadorEmCaixa(1), Currency(140));
    const auto situacao = [this] {
        DataSetPtr ds;
        if (md.Consultar(QStringLiteral("SELECT CAI_SITUACAO FROM CAIXA WHERE PDV_CODIGO = 1"), ds, 1) != TMDDatabase::rsOk || ds->IsEmpty())
            return QString();
        return ds->FieldByName(QStringLiteral("CAI_SITUACAO")).asString();
    };
    // The reduction on its screen: terminal 1, F5, the report on the report printer.
    prompter.permitirMensagem(QStringLiteral("Aguarde, processando..."));
    aoAbrirModal(QStringLiteral("frmReducaoCaixa"), [](QWidget *w) {
        auto *f = static_cast<TfrmReducaoCaixa *>(w);
        digitar(f->cedPDV, QStringLiteral("1"));
        tecla(f->cedPDV, Qt::Key_Return);
        EXPECT_TRUE(f->btConfirmar->isEnabled());
        tecla(f, Qt::Key_F5);
        tecla(f, Qt::Key_Escape);
    });
    prompter.responder(true, QStringLiteral("Confirma a redução de caixa?"))
        .responder(true, QStringLiteral("Deseja realizar a impressão da redução de caixa?"))
        .responder(false, QStringLiteral("Deseja realizar a impressão da movimentação de produto?"));
    TfrmReducaoCaixa::ExibirForm({}, true);
    EXPECT_EQ(situacao(), "R");

    // The closing: terminal 1, the count of 150,00 in cash, the report viewed, not printed.
    aoAbrirModal(QStringLiteral("frmFechatoCaixa"), [](QWidget *w) {
        auto *f = static_cast<TfrmFechatoCaixa *>(w);
        digitar(f->cedPDV, QStringLiteral("1"));
        tecla(f->cedPDV, Qt::Key_Return);
        EXPECT_TRUE(f->btProsseguir->isEnabled());
        aoAbrirModal(QStringLiteral("frmContNumerario"), [](QWidget *w) {
            auto *c = static_cast<TfrmContNumerario *>(w);
            EXPECT_TRUE(c->modelo->setData(c->modelo->index(0, ModeloContagem::ColManual), QStringLiteral("150"), Qt::EditRole));
            aoAbrirModal(QStringLiteral("frmVisualRelatorio"), [](QWidget *v) {
                EXPECT_TRUE(static_cast<TfrmVisualRelatorio *>(v)->reRelatorio->toPlainText().contains(
                    QStringLiteral("CONTAGEM DE NUMERARIOS")));
                static_cast<QDialog *>(v)->accept();
            });
            tecla(c, Qt::Key_F5);
        });
        tecla(f, Qt::Key_F5);
        tecla(f, Qt::Key_Escape);
    });
    prompter.responder(true, QStringLiteral("Confirma fechamento de caixa?"))
        .responder(false, QStringLiteral("Deseja realizar a impressão do fechamento de caixa?"))
        .esperarMensagem(QStringLiteral("PDV Fechado com sucesso."));
    TfrmFechatoCaixa::ExibirForm(0, false, true);
    EXPECT_EQ(situacao(), "F");

    // The day closing from the same menu.
    const QString hoje = agora.date().toString(QStringLiteral("dd/MM/yyyy"));
    prompter.responder(true, QStringLiteral("Se o encerramento do dia for realizado, NÃO será possível abrir outro caixa com a data ") + hoje
                                 + QStringLiteral(".\r\rDeseja realmente encerrar o dia ") + hoje + QStringLiteral("?"))
        .esperarMensagem(QStringLiteral("Atualização do dia ") + hoje + QStringLiteral(" realizada com sucesso."));
    Untfuncoes::EncerramentoDia(0);
    QDate aberto;
    EXPECT_FALSE(Untfuncoes::DiaAberto(md, md.iLojaPadrao, aberto));
    md.DesconectarBD();
}

} // namespace

namespace {

// The demo manager reaches the users and staff screens from the configuration menu; the cashier
// has no right there; the demo's people pass the document checks.
TEST_F(DemoTest, ManagerManagesUsersAndStaffTheCashierDoesNot)
{
    TMDCore::makeCurrent(&md);
    Initialize();
    ASSERT_TRUE(md.Iniciar(pasta.path())) << prompter.textos().join('|').toStdString();
    QStringList botoes;
    for (const MenuConfiguracao::Botao &b : MenuConfiguracao::botoesVisiveis())
        botoes << QString::number(b.numero) + QLatin1Char(' ') + b.legenda;
    EXPECT_TRUE(botoes.contains(QStringLiteral("20 Funcionários"))) << botoes.join('|').toStdString();
    EXPECT_TRUE(botoes.contains(QStringLiteral("21 Usuários"))) << botoes.join('|').toStdString();
    for (const char *form : {"frmCadUsuario", "frmCadPerfil", "frmCadCargo", "frmCadFuncionario", "frmCadFornecedor",
                             "frmCadTaxaEntrega"}) {
        EXPECT_EQ(Untfuncoes::FiltrarUsuario(md, md.iLojaPadrao, QStringLiteral("GERENTE"), QString::fromLatin1(form)), 2) << form;
        EXPECT_EQ(Untfuncoes::FiltrarUsuario(md, md.iLojaPadrao, QStringLiteral("CAIXA"), QString::fromLatin1(form)), 0) << form;
    }
    DataSetPtr ds;
    ASSERT_EQ(md.Consultar(QStringLiteral("SELECT FUN_CPF AS DOC FROM CADFUNCIONARIO WHERE FUN_CPF IS NOT NULL "
                                          "UNION ALL SELECT FOR_CNPJ FROM CADFORNECEDOR"),
                           ds, 1),
              TMDDatabase::rsOk);
    EXPECT_EQ(ds->RecordCount(), 4);
    for (ds->First(); !ds->Eof(); ds->Next())
        EXPECT_TRUE(Untfuncoes::ValidarCnpjCpf(ds->FieldByName(QStringLiteral("DOC")).asString()))
            << ds->FieldByName(QStringLiteral("DOC")).asString().toStdString();
}

// The demo ships its automatic combos already expanded; the back office's rebuild must write the
// very same rows, or the sale-time check would give other discounts after the first save there.
TEST_F(DemoTest, TheShippedComboExpansionIsWhatTheRebuildWrites)
{
    TMDCore::makeCurrent(&md);
    Initialize();
    ASSERT_TRUE(md.Iniciar(pasta.path())) << prompter.textos().join('|').toStdString();
    const auto linhas = [this] {
        QStringList l;
        DataSetPtr ds;
        if (md.Consultar(QStringLiteral("SELECT LOJ_CODIGO, CBA_CODIGO, CBA_SEQUENCIA, PRO_CODIGO, CBA_QTDE, CBA_VLRDESCTO, "
                                        "CBA_VLRDESCTOTOTAL FROM COMBOAUTOMATICOAUX "
                                        "ORDER BY LOJ_CODIGO, CBA_CODIGO, CBA_SEQUENCIA, PRO_CODIGO"),
                         ds, 1) != TMDDatabase::rsOk)
            return l;
        for (ds->First(); !ds->Eof(); ds->Next()) {
            QStringList campos;
            for (const char *c : {"LOJ_CODIGO", "CBA_CODIGO", "CBA_SEQUENCIA", "PRO_CODIGO", "CBA_QTDE", "CBA_VLRDESCTO",
                                  "CBA_VLRDESCTOTOTAL"})
                campos << ds->FieldByName(QString::fromLatin1(c)).asString();
            l << campos.join('/');
        }
        return l;
    };
    const QStringList enviadas = linhas();
    ASSERT_FALSE(enviadas.isEmpty());
    ASSERT_TRUE(ComboAutomaticoAux::GerarComboAux(md.iLojaPadrao)) << prompter.textos().join('|').toStdString();
    EXPECT_EQ(linhas(), enviadas);
}

// A terminal made to issue NFC-e sells the whole demo catalogue: every active product's tax
// registration passes the document's product checks, none refused for a missing NCM or CFOP.
TEST_F(DemoTest, TheNFCeTerminalAcceptsEveryActiveProduct)
{
    QString erro;
    ASSERT_TRUE(DemoSetup::definirNFCe(pasta.path(), 8090, erro)) << erro.toStdString();
    // The middleware's stand-in is set up for the store's state, Pernambuco (Recife): its keys and
    // DANFE address are that state's; a behaviour line the tester added stays.
    const QString comportamento = QDir(pasta.path()).filePath(QStringLiteral("qfx-sim/comportamento.txt"));
    {
        QFile f(comportamento);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("cUF=26\n"));
    }
    {
        QFile f(comportamento);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("Autoriza=rejeitar\ncUF=35\n");
    }
    ASSERT_TRUE(DemoSetup::definirNFCe(pasta.path(), 8090, erro)) << erro.toStdString();
    {
        QFile f(comportamento);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("Autoriza=rejeitar\ncUF=26\n"));
    }
    TMDCore::makeCurrent(&md);
    Initialize();
    ASSERT_TRUE(md.Iniciar(pasta.path())) << prompter.textos().join('|').toStdString();
    DataSetPtr ds;
    ASSERT_EQ(md.Consultar(QStringLiteral("SELECT PRO_CODIGO FROM CADPRODUTO WHERE LOJ_CODIGO = 1 AND PRO_ATIVO = 'S' "
                                          "ORDER BY PRO_CODIGO"),
                           ds, 1),
              TMDDatabase::rsOk);
    QStringList recusados;
    int vistos = 0;
    for (ds->First(); !ds->Eof(); ds->Next(), ++vistos) {
        const int codigo = ds->FieldByName(QStringLiteral("PRO_CODIGO")).asInteger();
        if (!RegrasNFCe::ValidarProdutoNFCe(md, codigo, true, true))
            recusados << QString::number(codigo);
    }
    EXPECT_GT(vistos, 3);
    EXPECT_TRUE(recusados.isEmpty()) << recusados.join(',').toStdString() << ": " << prompter.textos().join('|').toStdString();
}

// With touch groups in use, as the demo starts, every sale mode offers the sandwich's ingredients
// on the composition screen ("+ Adicionar" and "- Retirar") and the pizzas on "Produto Combinado".
TEST_F(DemoTest, EverySaleModeOffersTheIngredientsAndTheHalfAndHalfPizzas)
{
    TMDCore::makeCurrent(&md);
    Initialize();
    ASSERT_TRUE(md.Iniciar(pasta.path())) << prompter.textos().join('|').toStdString();
    ASSERT_EQ(md.LerConfiguracao(QStringLiteral("CFG_GRUPOTOUCH")), QStringLiteral("S"));
    for (const TTipoVenda tipo : {tvBalcao, tvMesa, tvCartao, tvDelivery}) {
        SCOPED_TRACE(int(tipo));
        Composicao c(tipo, false);
        ASSERT_TRUE(c.DefinirProdutoPrincipal(QStringLiteral("1311"), 1, false)) << prompter.textos().join('|').toStdString();
        c.CarregarOperacao({1311});
        QStringList oferecidos;
        for (int i = 0; i < int(c.Operacoes().size()); ++i) {
            c.SelecionarOperacao(i);
            QStringList nomes;
            for (const CategoriaComposicao &g : c.Categorias())
                for (const ComponenteDisponivel &p : c.Componentes(g.GRP_CODIGO))
                    nomes << p.PRO_DESCRICAO;
            nomes.sort();
            oferecidos << c.Operacoes()[size_t(i)].COP_DESCRICAOTELA + QStringLiteral(": ") + nomes.join(QStringLiteral(", "));
        }
        EXPECT_EQ(oferecidos, (QStringList{QStringLiteral("Adicionar: Bacon, Ovo, Queijo extra"), QStringLiteral("Retirar: Alface, Cebola, Tomate")}));

        EXPECT_TRUE(Combinacao::ExisteProdutoCombinacao(tipo));
        QStringList pizzas;
        for (const Combinacao::GrupoCombinacao &g : Combinacao::GruposCombinacao(tipo))
            for (const Combinacao::ProdutoTile &p : Combinacao::ProdutosGrupo(g.GRP_CODIGO))
                pizzas << p.PRO_DESCRICAO;
        pizzas.sort();
        EXPECT_EQ(pizzas, (QStringList{QStringLiteral("Pizza calabresa"), QStringLiteral("Pizza marguerita"), QStringLiteral("Pizza quatro queijos")}));
    }
}

// The demo's printer is named by its maker in the legal files: the printer row's maker code and
// its model row agree, so R01 reads BEMATECH beside the Bematech model, and the terminal knows the
// model it prints on.
TEST_F(DemoTest, TheDemoPrinterIsNamedByItsMakerBesideItsModel)
{
    TMDCore::makeCurrent(&md);
    Initialize();
    ASSERT_TRUE(md.Iniciar(pasta.path())) << prompter.textos().join('|').toStdString();
    EXPECT_EQ(md.dDadosECF.ECF_DESCRICAOMODELO, QStringLiteral("Bematech MP-4200 TH FI (MFD)"));
    QList<Untpafecf::ImpressoraPAF> impressoras;
    ASSERT_TRUE(Untpafecf::ImpressorasPAF(1, 0, 0, QStringLiteral("BE0000000SIM00000001"), {QStringLiteral("A"), QStringLiteral("I")},
                                          impressoras));
    ASSERT_EQ(impressoras.size(), 1);
    EXPECT_EQ(Untpafecf::NomeFabricante(impressoras.first().codigo), QStringLiteral("BEMATECH"));
    QStringList r01;
    Untpafecf::FalhaRegistro falha;
    const QDate hoje = QDate::currentDate();
    ASSERT_TRUE(Untpafecf::RegistrosR01aR07(Untpafecf::LayoutMovimento::MovimentoECF, 1, impressoras.first(), hoje, hoje, 1, r01, falha))
        << falha.mensagem.toStdString();
    ASSERT_EQ(r01.size(), 1);
    // type, maker and model, as the layout places them after the serial
    EXPECT_EQ(r01[0].mid(24, 47), QStringLiteral("ECF-IF BEMATECH            Bematech MP-4200 TH ")) << r01[0].toStdString();
}

// The demo's outside-service passwords are kept as the configuration screen keeps them:
// enciphered under the store's own key, and read back by the program.
TEST_F(DemoTest, TheTurnstileAndOnlineOrderingPasswordsAreKeptEnciphered)
{
    QString erro;
    ASSERT_TRUE(DemoSetup::definirCatraca(pasta.path(), pasta.path(), erro)) << erro.toStdString();
    ASSERT_TRUE(DemoSetup::definirPedidosOnline(pasta.path(), 8081, erro)) << erro.toStdString();
    TMDCore::makeCurrent(&md);
    Initialize();
    ASSERT_TRUE(md.Iniciar(pasta.path())) << prompter.textos().join('|').toStdString();
    const std::pair<const char *, const char *> senhas[] = {{"CFG_CTESENHA", "catraca"}, {"CFG_ZFDSENHAWEBSERVICE", "demo"}};
    for (const auto &[chave, claro] : senhas) {
        const QString guardado = md.LerConfiguracao(QString::fromLatin1(chave));
        EXPECT_TRUE(Segredo::cifrado(guardado)) << chave << " = " << guardado.toStdString();
        EXPECT_EQ(Segredo::decifrar(guardado).value_or(QString()), QString::fromLatin1(claro)) << chave;
    }
}

// The demo's ticket-validation password is kept under the store's own key (its Mendro.Ini's), as
// the program stores it, and reads back as the stand-in service expects it, unchanged.
TEST_F(DemoTest, TheTicketServicePasswordIsKeptUnderTheStoresKey)
{
    TMDCore::makeCurrent(&md);
    Initialize();
    ASSERT_TRUE(md.Iniciar(pasta.path())) << prompter.textos().join('|').toStdString();
    const QString chave = IniFile(pasta.filePath(QStringLiteral("Mendro.Ini")))
                              .readString(QStringLiteral("Configuracoes"), QStringLiteral("ChaveSegredos"));
    ASSERT_FALSE(chave.isEmpty());
    ASSERT_NE(chave, U_cipher::cipherKey(U_cipher::CipherKey::StringBasica));
    const auto senha = [this] {
        DataSetPtr ds;
        EXPECT_EQ(md.Consultar(QStringLiteral("SELECT VAL_SENHA FROM CADVALIDACAOTICKET WHERE VAL_CODIGO = 1"), ds, 3), TMDDatabase::rsOk);
        const QString v = ds && !ds->Eof() ? ds->FieldByName(QStringLiteral("VAL_SENHA")).asString() : QString();
        md.CancelarTransacao(3);
        return v;
    };
    const QString guardado = senha();
    EXPECT_TRUE(Segredo::cifrado(guardado)) << guardado.toStdString();
    EXPECT_EQ(Segredo::decifrar(guardado).value_or(QString()), QStringLiteral("demo"));
    EXPECT_EQ(TMDTicket::SenhaServico(md, 1, guardado), QStringLiteral("demo"));
    EXPECT_EQ(senha(), guardado) << "nothing left to convert";
}

// The demo terminal moved to another maker's simulated printer opens its cash register there: the
// day opens on that printer with the fund's supply.
class DemoOutraImpressoraTest : public DemoTest, public ::testing::WithParamInterface<std::pair<int, const char *>>
{
};

TEST_P(DemoOutraImpressoraTest, TheCashOpensOnTheMakersPrinter)
{
    const auto [modelo, fabricante] = GetParam();
    QStringList relatorio;
    QString erro;
    ASSERT_TRUE(DemoSetup::definirImpressora(pasta.path(), modelo, relatorio, erro)) << erro.toStdString();
    TMDCore::makeCurrent(&md);
    Initialize();
    ASSERT_TRUE(md.Iniciar(pasta.path())) << prompter.textos().join('|').toStdString();
    ASSERT_EQ(md.iECF, modelo);
    ASSERT_TRUE(Untecf::EcfAbrirPorta(md.iECF)); // as the main menu opens the printer
    abrirCaixaGerente(QDateTime::currentDateTime());
    ASSERT_FALSE(HasFatalFailure());
    const QString rolo = QString::fromUtf8(
        readAll(QDir(simulador).filePath(QString::fromLatin1(fabricante) + QStringLiteral("-bobina.txt"))));
    EXPECT_TRUE(rolo.contains(QStringLiteral("150,00"))) << rolo.toStdString();
    bool aberto = false;
    ASSERT_TRUE(Untecf::DiaAbertoECF(md.iECF, aberto));
    EXPECT_TRUE(aberto);
    (void)Untecf::EcfFecharPorta(md.iECF);
}

// The Sweda demo installs the library's settings where the maker's installation keeps them (the
// "SWEDA" folder of the system folder): the library writes its answers in the simulator's folder
// and the driver reads them there; the program's start corrects that file as it does a real one.
TEST_F(DemoTest, TheSwedaDemoReadsTheLibrarysAnswersWhereTheLibraryWritesThem)
{
    const QString sistema = pasta.filePath(QStringLiteral("sistema"));
    qputenv("MENDRO_SYSTEM_DIR", QFile::encodeName(sistema));
    struct Soltar
    {
        ~Soltar() { qunsetenv("MENDRO_SYSTEM_DIR"); }
    } soltar;
    QStringList relatorio;
    QString erro;
    ASSERT_TRUE(DemoSetup::definirImpressora(pasta.path(), 7, relatorio, erro)) << erro.toStdString();
    ASSERT_TRUE(DemoSetup::definirImpressora(pasta.path(), 7, relatorio, erro)) << "a second run keeps the file";
    ASSERT_EQ(Untsweda::ArquivoConversor(), sistema + QStringLiteral("/SWEDA/CONVERSOR.INI"));
    TMDCore::makeCurrent(&md);
    Initialize();
    ASSERT_TRUE(md.Iniciar(pasta.path())) << prompter.textos().join('|').toStdString();
    ASSERT_EQ(md.iECF, 7);
    (void)Untecf::ConfigurarINISweda(); // as the main menu does at start
    const QString ini = QString::fromUtf8(readAll(Untsweda::ArquivoConversor()));
    EXPECT_TRUE(ini.contains(QStringLiteral("Zaut=0"))) << ini.toStdString();
    EXPECT_EQ(QDir::cleanPath(Untecf::PathRetorno(7)), QDir::cleanPath(simulador));
    ASSERT_TRUE(Untecf::EcfAbrirPorta(md.iECF));
    ASSERT_TRUE(Untsweda::Swe1_LeituraX());
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    const QString leitura = pasta.filePath(QStringLiteral("leitura.txt"));
    ASSERT_TRUE(Untsweda::Swe1_LeituraMFDataSerial(hoje, hoje, leitura, false));
    EXPECT_TRUE(QString::fromUtf8(readAll(leitura)).contains(QStringLiteral("LEITURA DA MEMORIA FISCAL")));
    (void)Untecf::EcfFecharPorta(md.iECF);
}

INSTANTIATE_TEST_SUITE_P(Fabricantes, DemoOutraImpressoraTest,
                         ::testing::Values(std::make_pair(8, "elgin"), std::make_pair(9, "epson")));

} // namespace

// The past days of the demo give each control report something to show, and the manager may open
// every control report screen.
TEST_F(DemoTest, PastDaysGiveTheControlReportsSomethingToShow)
{
    QString erro;
    ASSERT_TRUE(DemoSetup::gravarVendasAnteriores(pasta.path(), erro)) << erro.toStdString();
    TMDCore::makeCurrent(&md);
    Initialize();
    ASSERT_TRUE(md.Iniciar(pasta.path())) << prompter.textos().join('|').toStdString();
    for (const char *form : {"frmConsClienteRetaguarda", "frmConsProdutoRetaguarda", "frmConsCadObservacao", "FRMCONSCHEQUE", "frmConsDesconto",
                             "frmConsCuponsCancelados", "frmConsMovContraVale", "frmConsMovProduto"})
        EXPECT_EQ(Untfuncoes::FiltrarUsuario(md, md.iLojaPadrao, QStringLiteral("GERENTE"), QString::fromLatin1(form)), 2) << form;
    const QDate ontem = QDate::currentDate().addDays(-1), anteontem = ontem.addDays(-1);
    auto linhas = [](const Relatorios::Consulta &c) {
        std::optional<Relatorios::Tabela> t = Relatorios::Ler(c);
        return t ? t->registros() : -1;
    };
    EXPECT_GE(linhas(Controle::VendasComDesconto(1, anteontem, ontem, true)), 2);
    Controle::FiltroCancelados f;
    f.loja = 1;
    f.inicial = anteontem;
    f.final = ontem;
    EXPECT_EQ(linhas(Controle::SecaoCancelados(1, QLatin1Char('D'), f)), 2);
    Controle::FiltroCheque cheque;
    cheque.loja = 1;
    cheque.porPeriodo = true;
    cheque.inicial = anteontem;
    cheque.final = ontem;
    EXPECT_EQ(Controle::ListarCheques(cheque)->registros(), 1);
    EXPECT_EQ(Controle::ListarContraVales(1, 3, anteontem, ontem)->registros(), 3);
    Controle::FiltroMovimento m;
    m.loja = 1;
    m.inicial = anteontem;
    m.final = ontem;
    Controle::TotaisMovimento tot;
    ASSERT_TRUE(Controle::MovimentoComCusto(m, tot).has_value());
    EXPECT_GT(tot.custo, Currency()) << "the technical sheets price what was sold";
    EXPECT_GT(linhas(Controle::MovimentoOperador(m)), 0);
    Controle::FiltroCliente c;
    c.loja = 1;
    c.ultimoInicial = ontem;
    EXPECT_EQ(linhas(Controle::Clientes(c)), 1);
    EXPECT_GT(linhas(Controle::Observacoes(1, false)), 0);
    for (const char *form : {"frmConsMovProdutoHora", "FRMCONSSANGRIA", "FRMCONSTICKET"})
        EXPECT_EQ(Untfuncoes::FiltrarUsuario(md, md.iLojaPadrao, QStringLiteral("GERENTE"), QString::fromLatin1(form)), 2) << form;
    Controle::FiltroHora hora;
    hora.movimento = m;
    ASSERT_TRUE(Controle::MovimentoPorHora(hora).has_value());
    EXPECT_GT(Controle::TotalHoras(*Controle::MovimentoPorHora(hora)), Currency());
    Controle::FiltroSangria sangria;
    sangria.loja = 1;
    sangria.inicial = anteontem;
    sangria.final = ontem;
    EXPECT_EQ(linhas(Controle::Sangrias(sangria)), 3);
    Controle::FiltroCupom cupom;
    cupom.loja = 1;
    cupom.inicial = anteontem;
    cupom.final = ontem;
    EXPECT_EQ(linhas(Controle::CuponsPromocionais(cupom)), 2);
    // The cancelled tables of both days with their justification, and the movement per cash date.
    EXPECT_EQ(Untfuncoes::FiltrarUsuario(md, md.iLojaPadrao, QStringLiteral("GERENTE"), QStringLiteral("frmRelaJustCancVend")), 2);
    Controle::FiltroJustificativa justificativa;
    justificativa.inicial = anteontem;
    justificativa.final = ontem;
    EXPECT_EQ(linhas(Controle::ItensCanceladosMesa(justificativa)), 3);
    std::optional<Relatorios::Tabela> porData = Relatorios::Ler(Controle::MovimentoOperador(m, true));
    ASSERT_TRUE(porData.has_value());
    QSet<QDate> datas;
    for (int i = 0; i < porData->registros(); ++i)
        datas << porData->valor(i, QStringLiteral("CAI_DATA")).asDate();
    EXPECT_EQ(datas, (QSet<QDate>{anteontem, ontem}));
}

TEST_F(DemoTest, PastDaysGiveEachDailyExportAFileInTheDataFolder)
{
    QString erro;
    ASSERT_TRUE(DemoSetup::gravarVendasAnteriores(pasta.path(), erro)) << erro.toStdString();
    TMDCore::makeCurrent(&md);
    Initialize();
    ASSERT_TRUE(md.Iniciar(pasta.path())) << prompter.textos().join('|').toStdString();
    for (const char *form : {"frmExportarArquivoTabrano", "FRMEXPORTARARQUIVOPELMONT", "FRMEXPORTARARQUIVOFINALIZADORES", "frmCadPdv"})
        EXPECT_EQ(Untfuncoes::FiltrarUsuario(md, md.iLojaPadrao, QStringLiteral("GERENTE"), QString::fromLatin1(form)), 2) << form;
    const QDate ontem = QDate::currentDate().addDays(-1), anteontem = ontem.addDays(-1);
    const QString dia = ontem.toString(QStringLiteral("yyyyMMdd"));
    prompter.permitirMensagem(QStringLiteral("Aguarde, processando..."));
    // "C:\" is the demo's data folder.
    ASSERT_TRUE(ExportacaoTabrano::GerarArquivoTabrano(1, anteontem, ontem, QStringLiteral("C:\\")));
    EXPECT_TRUE(QFile::exists(pasta.filePath(QStringLiteral("ExpMov_11222333000181_") + dia + QStringLiteral(".txt"))));
    ASSERT_TRUE(ExportacaoPelmont::GerarArquivoPelmont(1, ontem, ontem, QStringLiteral("C:\\")));
    const QStringList pelmont = QString::fromUtf8(readAll(pasta.filePath(QStringLiteral("1_1_") + dia +
                                                                          QStringLiteral("_Mendro Demonstração.csv")))).split(QStringLiteral("\r\n"));
    EXPECT_GT(pelmont.size(), 3) << "the header, a sale and the closing line";
    md.iLOJ_CODIGO = 1;
    prompter.esperarMensagemContendo(QStringLiteral("Arquivo gerado com sucesso em"));
    ASSERT_TRUE(ExportacaoFinalizadores::ExpoFina(anteontem, ontem, QStringLiteral("fin.csv"), QStringLiteral("C:\\")));
    EXPECT_GT(readAll(pasta.filePath(QStringLiteral("fin.csv"))).count("\r\n"), 2);
    ExportacaoProdutoTA::Exportar(1, QStringLiteral("4"), nullptr);
    EXPECT_EQ(readAll(pasta.filePath(QStringLiteral("Produtos.plu"))).count("\r\n"), 3);
}

// The demo's past days, the day of last month among them, go to the head office at the manual
// send of the pending movement and come back confirmed: every closed day has its cash opening, so
// none names the file without being in it and none stays due for ever.
TEST_F(DemoTest, ThePendingMovementOfThePastDaysGoesToTheHeadOfficeAndNothingStaysDue)
{
    if (qEnvironmentVariable("MENDRO_PLATFORM_DIR").isEmpty())
        GTEST_SKIP() << "MENDRO_PLATFORM_DIR not set";
    QString erro;
    ASSERT_TRUE(DemoSetup::gravarVendasAnteriores(pasta.path(), erro)) << erro.toStdString();
    QTemporaryDir recebidos;
    QProcess matriz;
    matriz.start(QDir(qEnvironmentVariable("MENDRO_PLATFORM_DIR")).filePath(QStringLiteral("matriz-sim")),
                 {QStringLiteral("--porta"), QStringLiteral("0"), QStringLiteral("--pasta"), recebidos.path(),
                  QStringLiteral("--usuario"), QStringLiteral("DEMO"), QStringLiteral("--senha"), QStringLiteral("demo")});
    ASSERT_TRUE(matriz.waitForStarted(10000));
    struct Parar
    {
        QProcess &p;
        ~Parar() { p.kill(); p.waitForFinished(5000); }
    } parar{matriz};
    int porta = 0;
    while (porta == 0 && (matriz.canReadLine() || matriz.waitForReadyRead(10000))) {
        const QByteArray l = matriz.readLine().trimmed();
        if (l.startsWith("PORTA "))
            porta = l.mid(6).toInt();
    }
    ASSERT_GT(porta, 0);
    ASSERT_TRUE(DemoSetup::definirSincronismo(pasta.path(), true, porta, erro)) << erro.toStdString();
    TMDCore::makeCurrent(&md);
    Initialize();
    ASSERT_TRUE(md.Iniciar(pasta.path())) << prompter.textos().join('|').toStdString();

    const QDate hoje = QDate::currentDate(), mesAnterior = hoje.addDays(-hoje.day() - 4);
    const Sincronismo::Envio e = Sincronismo::GerarArqMovDataNaoExportada(md, 1, false);
    ASSERT_EQ(e.situacao, Sincronismo::Envio::Enviado) << e.dialogo.erro.toStdString() << prompter.textos().join('|').toStdString();
    EXPECT_TRUE(e.dias.contains(mesAnterior)) << Sincronismo::ResumoEnvio(e).toStdString();
    EXPECT_EQ(e.marcados, e.dias) << Sincronismo::ResumoEnvio(e).toStdString();
    DataSetPtr ds;
    ASSERT_EQ(md.Consultar(QStringLiteral("SELECT COUNT(*) FROM CAIXASITUACAO WHERE LOJ_CODIGO = 1 AND CAI_ABERTO = 'N' "
                                          "AND COALESCE(CAI_EXPORTADO, 'N') <> 'S'"),
                           ds, TMDDatabase::ibtAuxiliar),
              TMDDatabase::rsOk);
    EXPECT_EQ(ds->Field(0).asInteger(), 0) << "no closed day stays due";
    prompter.esperarMensagem(QStringLiteral("Não há movimentação para ser exportada."));
    EXPECT_EQ(Sincronismo::GerarArqMovDataNaoExportada(md, 1, false).situacao, Sincronismo::Envio::SemMovimento);
}
