// The general settings screen beyond the plain keys: the communicator's server and login kept in
// the store row, the 24-hour switch filling the day rows of the terminals, the turnstile connection
// test, the kiosk's colours and background picture, the keys with an Enter of their own, the field
// locked until "Habilitar Alteração" and F12 in the combination rule dialog.
#include "ConfigGeralTeste.h"
#include "support/Modal.h"

#include "backoffice/catalogue/ui/TfrmPesqProduto.h"
#include "backoffice/config/geral/ui/DialogosCombinacao.h"
#include "backoffice/config/geral/ui/TfrmConfigGeral.h"
#include "core/U_cipher.h"
#include "core/Untfuncoes_cipher.h"
#include "core/security/Segredo.h"
#include "core/settings/TMDConfigFiscal.h"
#include "kit/ShellHooks.h"

#include <QApplication>
#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QGroupBox>
#include <QImage>
#include <QTemporaryDir>
#include <QTimeEdit>

namespace {

class ConfigGeralComplementosTeste : public ConfigGeralTeste
{
protected:
    void SetUp() override
    {
        ConfigGeralTeste::SetUp();
        executar(QStringLiteral("UPDATE OR INSERT INTO CADLOJA (LOJ_CODIGO, LOJ_FANTASIA) VALUES (1, 'Loja Demo') MATCHING (LOJ_CODIGO)"));
    }

    cg::ResultadoGravacao gravarConfirmando(cg::Edicao &e)
    {
        prompter->responder(true, QStringLiteral("Confirma a alteração?"));
        return cg::Gravar(e, gerente());
    }

    void servidores()
    {
        for (const auto &[codigo, nome, ende, porta] : std::vector<std::tuple<int, const char *, const char *, int>>{
                 {1, "Matriz", "matriz.example.com", 7420}, {2, "Reserva", "reserva.example.com", 7421}, {999, "Próprio", "antigo.example.com", 80}})
            executar(QStringLiteral("INSERT INTO CADSERVIDOR (SER_CODIGO, SER_DESCRICAO, SER_ENDERECOCOMUPRIN, SER_PORTA) VALUES (:C, :N, :E, :P)"),
                     {{"C", codigo}, {"N", QString::fromUtf8(nome)}, {"E", QString::fromLatin1(ende)}, {"P", porta}});
        executar(QStringLiteral("UPDATE CADLOJA SET SER_CODIGO = 1, LOJ_COM_USUARIO = 'LOJA1', LOJ_COM_SENHA = :S WHERE LOJ_CODIGO = 1"),
                 {{"S", Untfuncoes::Criptografar(QStringLiteral("antiga"), U_cipher::chaveBasica())}});
    }

    QString texto(const char *sql) { return ler(QString::fromLatin1(sql)).asString().trimmed(); }

    // The screen opened on store 1 by a manager.
    std::unique_ptr<TfrmConfigGeral> tela()
    {
        executar(QStringLiteral("UPDATE OR INSERT INTO CADUSUARIO (USU_NOME, PER_CODIGO) VALUES ('GERENTE', 0) MATCHING (USU_NOME)"));
        executar(QStringLiteral("UPDATE OR INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) "
                                "VALUES (1, 'GERENTE', 'frmConfigGeral', '2') MATCHING (LOJ_CODIGO, USU_NOME, PRG_FORM)"));
        md->sUSU_NOME = QStringLiteral("GERENTE");
        auto frm = std::make_unique<TfrmConfigGeral>();
        EXPECT_TRUE(frm->PrepararLojas());
        return frm;
    }
};

// The store's server and login are written to its row with the settings; the address of server 999
// only when that server is chosen, and the password under the secrets' key, as the communicator reads it.
TEST_F(ConfigGeralComplementosTeste, ServidorELoginDoComunicadorGravadosNaLoja)
{
    servidores();
    cg::Edicao e = carregada();
    EXPECT_EQ(e.comunicador().servidor, 1);
    EXPECT_EQ(e.comunicador().senha, QStringLiteral("antiga"));
    EXPECT_EQ(e.comunicador().endereco, QStringLiteral("matriz.example.com"));

    cg::Comunicador c = e.comunicador();
    c.servidor = 999;
    c.endereco = QStringLiteral("loja.example.com");
    c.porta = QStringLiteral("7430");
    c.usuario = QStringLiteral("LOJA1B");
    c.senha = QStringLiteral("nova-senha");
    e.definirComunicador(c);
    ASSERT_TRUE(gravarConfirmando(e).gravado());
    EXPECT_EQ(ler("SELECT SER_CODIGO FROM CADLOJA WHERE LOJ_CODIGO = 1").asInteger(), 999);
    EXPECT_EQ(texto("SELECT LOJ_COM_USUARIO FROM CADLOJA WHERE LOJ_CODIGO = 1"), QStringLiteral("LOJA1B"));
    const QString cifrada = texto("SELECT LOJ_COM_SENHA FROM CADLOJA WHERE LOJ_CODIGO = 1");
    EXPECT_FALSE(cifrada.contains(QStringLiteral("nova-senha")));
    EXPECT_TRUE(Segredo::cifrado(cifrada)) << cifrada.toStdString();
    EXPECT_EQ(Segredo::decifrar(cifrada), std::optional<QString>(QStringLiteral("nova-senha")));
    EXPECT_EQ(texto("SELECT SER_ENDERECOCOMUPRIN FROM CADSERVIDOR WHERE SER_CODIGO = 999"), QStringLiteral("loja.example.com"));
    EXPECT_EQ(ler("SELECT SER_PORTA FROM CADSERVIDOR WHERE SER_CODIGO = 999").asInteger(), 7430);

    // Another server leaves the server table alone.
    cg::Edicao f = carregada();
    EXPECT_EQ(f.comunicador().endereco, QStringLiteral("loja.example.com"));
    c = f.comunicador();
    c.servidor = 2;
    c.endereco = QStringLiteral("nao.grava");
    f.definirComunicador(c);
    ASSERT_TRUE(gravarConfirmando(f).gravado());
    EXPECT_EQ(ler("SELECT SER_CODIGO FROM CADLOJA WHERE LOJ_CODIGO = 1").asInteger(), 2);
    EXPECT_EQ(texto("SELECT SER_ENDERECOCOMUPRIN FROM CADSERVIDOR WHERE SER_CODIGO = 999"), QStringLiteral("loja.example.com"));
    EXPECT_EQ(texto("SELECT SER_ENDERECOCOMUPRIN FROM CADSERVIDOR WHERE SER_CODIGO = 2"), QStringLiteral("reserva.example.com"));
}

TEST_F(ConfigGeralComplementosTeste, ComunicadorRecusadoNadaGrava)
{
    struct Caso
    {
        const char *nome;
        bool comServidores;
        int servidor;
        const char *porta;
        const char *mensagem; // null: accepted
        const char *controle;
        bool sincronismo = false;
        const char *usuario = "OUTRO", *senha = "segredo";
    } casos[] = {
        {"no server chosen", true, 0, "", "Selecione o Servidor WEB / Comunicador Mendro.", "cbxServidor"},
        {"server 999 with a port out of range", true, 999, "70000", "Porta do comunicador inválida.", "edtPortComu"},
        {"server 999 with a port that is no number", true, 999, "80; DROP", "Porta do comunicador inválida.", "edtPortComu"},
        {"a store without any server chooses none", false, 0, "", nullptr, nullptr},
        // a store synchronised with the head office logs in to it
        {"synchronised without a user", true, 1, "", "Digite o usuário para o COMUNICADOR.", "edtUsuarioComunicador", true, " ", "segredo"},
        {"synchronised without a password", true, 1, "", "Digite a senha do usuário para o COMUNICADOR.", "edtSenhaComunicador", true, "OUTRO", ""},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        executar(QStringLiteral("UPDATE CADLOJA SET SER_CODIGO = NULL WHERE LOJ_CODIGO = 1"));
        executar(QStringLiteral("DELETE FROM CADSERVIDOR"));
        if (k.comServidores)
            servidores();
        cg::Edicao e = carregada();
        cg::Comunicador c = e.comunicador();
        c.servidor = k.servidor;
        c.porta = QString::fromLatin1(k.porta);
        c.usuario = QString::fromLatin1(k.usuario);
        c.senha = QString::fromLatin1(k.senha);
        e.definirComunicador(c);
        cg::Contexto ctx = gerente();
        ctx.sincronismo = k.sincronismo;
        const QString antes = texto("SELECT COALESCE(LOJ_COM_USUARIO, '') FROM CADLOJA WHERE LOJ_CODIGO = 1");
        if (!k.mensagem) {
            EXPECT_TRUE(gravarConfirmando(e).gravado());
            EXPECT_EQ(texto("SELECT LOJ_COM_USUARIO FROM CADLOJA WHERE LOJ_CODIGO = 1"), QStringLiteral("OUTRO"));
            continue;
        }
        prompter->esperarMensagem(QString::fromUtf8(k.mensagem));
        const cg::ResultadoGravacao r = cg::Gravar(e, ctx);
        EXPECT_EQ(r.estado, cg::ResultadoGravacao::Estado::Recusado);
        EXPECT_EQ(r.pagina, QStringLiteral("pgComunicador"));
        EXPECT_EQ(r.controle, QString::fromLatin1(k.controle));
        EXPECT_EQ(texto("SELECT COALESCE(LOJ_COM_USUARIO, '') FROM CADLOJA WHERE LOJ_CODIGO = 1"), antes);
    }
}

// Server 999 is offered only when store 1 uses it, or once asked for (Ctrl+Alt+F9); choosing a
// server shows its address, which only server 999 lets the user change.
TEST_F(ConfigGeralComplementosTeste, ListaDeServidoresEEnderecoDoEscolhido)
{
    servidores();
    std::vector<cg::Servidor> lista;
    ASSERT_TRUE(cg::Servidores(lista, false));
    EXPECT_EQ(lista.size(), 2u);
    ASSERT_TRUE(cg::Servidores(lista, true));
    EXPECT_EQ(lista.size(), 3u);
    executar(QStringLiteral("UPDATE CADLOJA SET SER_CODIGO = 999 WHERE LOJ_CODIGO = 1"));
    ASSERT_TRUE(cg::Servidores(lista, false));
    EXPECT_EQ(lista.size(), 3u);
    executar(QStringLiteral("UPDATE CADLOJA SET SER_CODIGO = 1 WHERE LOJ_CODIGO = 1"));

    auto frm = tela();
    auto *servidor = frm->findChild<QComboBox *>(QStringLiteral("cbxServidor"));
    auto *ende = frm->findChild<QLineEdit *>(QStringLiteral("edtEndeComu"));
    auto *senha = frm->findChild<QLineEdit *>(QStringLiteral("edtSenhaComunicador"));
    ASSERT_TRUE(servidor && ende && senha);
    EXPECT_EQ(servidor->count(), 2);
    EXPECT_EQ(servidor->currentText(), QStringLiteral("Matriz"));
    EXPECT_EQ(ende->text(), QStringLiteral("matriz.example.com"));
    EXPECT_FALSE(ende->isEnabled());
    EXPECT_EQ(senha->echoMode(), QLineEdit::Password);
    EXPECT_EQ(senha->text(), QStringLiteral("antiga"));
    frm->ExibirServidores(true);
    ASSERT_EQ(servidor->count(), 3);
    servidor->setCurrentIndex(2);
    frm->ServidorEscolhido();
    EXPECT_EQ(frm->edicao().comunicador().servidor, 999);
    EXPECT_EQ(ende->text(), QStringLiteral("antigo.example.com"));
    EXPECT_TRUE(ende->isEnabled());
}

// A store that starts working 24 hours gets the day row of each terminal that opened a cash on
// one of its open days, once; a store already working 24 hours gets nothing on a save.
TEST_F(ConfigGeralComplementosTeste, Loja24HorasPreencheOsDiasDosTerminais)
{
    const QDate dia(2026, 3, 1);
    executar(QStringLiteral("INSERT INTO CAIXASITUACAO (LOJ_CODIGO, CAI_DATA, CAI_ABERTO) VALUES (1, :D, 'S')"), {{"D", dia}});
    for (int pdv : {1, 2, 2})
        executar(QStringLiteral("INSERT INTO CAIXA (LOJ_CODIGO, PDV_CODIGO, CAI_DATA, CAI_ABERTURA, CAI_SITUACAO) VALUES (1, :P, :D, "
                                "(SELECT COALESCE(MAX(CAI_ABERTURA), 0) + 1 FROM CAIXA WHERE LOJ_CODIGO = 1 AND PDV_CODIGO = :P2 AND CAI_DATA = :D2), 'A')"),
                 {{"P", pdv}, {"D", dia}, {"P2", pdv}, {"D2", dia}});
    auto linhas = [&] { return ler("SELECT COUNT(*) FROM CAIXASITUACAOPDV WHERE LOJ_CODIGO = 1 AND CAI_DATA = '2026-03-01'").asInteger(); };
    ASSERT_EQ(linhas(), 0);

    cg::Edicao e = carregada();
    e.definir(QStringLiteral("CFG_LOJA24H"), QStringLiteral("S"));
    ASSERT_TRUE(gravarConfirmando(e).gravado());
    EXPECT_EQ(linhas(), 2);
    EXPECT_EQ(ler("SELECT COUNT(*) FROM CAIXASITUACAOPDV WHERE LOJ_CODIGO = 1 AND CAI_DATA = '2026-03-01' AND CAI_ABERTO = 'S'").asInteger(), 2);

    // Saved again with the flag still on: the rows a later step removed are not filled again.
    executar(QStringLiteral("DELETE FROM CAIXASITUACAOPDV WHERE LOJ_CODIGO = 1 AND CAI_DATA = '2026-03-01' AND PDV_CODIGO = 2"));
    cg::Edicao f = carregada();
    EXPECT_TRUE(f.marcado(QStringLiteral("CFG_LOJA24H")));
    f.definir(QStringLiteral("CFG_M2RODCUP"), QStringLiteral("Volte sempre"));
    ASSERT_TRUE(gravarConfirmando(f).gravado());
    EXPECT_EQ(linhas(), 1);
}

TEST_F(ConfigGeralComplementosTeste, TesteDeConexaoDaCatraca)
{
    struct Caso
    {
        const char *nome, *usuario, *senha, *servidor, *mensagem;
    } casos[] = {
        {"no user", "", "s", "CATRACA", "Favor informar TODOS os campos para o teste de conexão."},
        {"no password", "u", "", "CATRACA", "Favor informar TODOS os campos para o teste de conexão."},
        {"no server", "u", "s", "  ", "Favor informar TODOS os campos para o teste de conexão."},
        {"a database that does not answer", "u", "s", "CATRACA_INEXISTENTE", "Falha na conexão ao banco de dados. Favor rever os dados de conexão."},
    };
    const QString servidorGravado = armazenado(QStringLiteral("CFG_CTESERVIDOR"));
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        cg::Edicao e = carregada();
        e.definir(QStringLiteral("CFG_CTEUSUARIO"), QString::fromLatin1(k.usuario));
        e.definir(QStringLiteral("CFG_CTESENHA"), QString::fromLatin1(k.senha));
        e.definir(QStringLiteral("CFG_CTESERVIDOR"), QString::fromLatin1(k.servidor));
        prompter->esperarMensagem(QString::fromUtf8(k.mensagem));
        EXPECT_FALSE(cg::TestarConexaoCatraca(e));
        EXPECT_TRUE(prompter->semRespostasPendentes());
        // The test writes nothing.
        EXPECT_EQ(armazenado(QStringLiteral("CFG_CTESERVIDOR")), servidorGravado);
    }
    // The button of the page runs it.
    auto frm = tela();
    auto *botao = frm->findChild<QPushButton *>(QStringLiteral("btnTestaConexao"));
    ASSERT_TRUE(botao);
    prompter->esperarMensagem(QStringLiteral("Favor informar TODOS os campos para o teste de conexão."));
    botao->click();
    EXPECT_TRUE(prompter->semRespostasPendentes());
}

// The keys whose Enter does something else than moving on. Every control named here is a field of
// a registered page.
TEST_F(ConfigGeralComplementosTeste, EnterDasExcecoes)
{
    using T = cg::AcaoEnter::Tipo;
    struct Caso
    {
        const char *controle;
        T tipo;
        const char *pagina;
    } casos[] = {
        {"cbxBALINFNAONULO", T::Pagina, "pgVdDelivery1"},
        {"cbxDELINFNAONULO", T::Pagina, "pgVdDelivery1"},
        {"ckbCARINFNAONULO", T::Pagina, "pgVdDelivery1"},
        {"ckbMESDESCTO", T::Pagina, "pgVdCartao1"},
        {"cedCARPROCODCONSUMACAO", T::Pagina, "pgReducao"},
        {"cbxCFG_REDCXCANCMAN", T::Pagina, "pgFechamento"},
        {"cbxCFG_FECCXCANCMAN", T::Pagina, "pgCabecalhoRodape"},
        {"edtCFG_USUARIOPERIODOTROCASENHA", T::Anterior, ""},
        {"ccbCFG_AUTOATCORGRID", T::Salvar, ""},
        {"ccbCORFONTEDESCRICAO", T::Salvar, ""},
        {"ccbCFG_AUTOATCORBORDERBTNAV", T::Salvar, ""},
        {"ccbCFG_AUTOATCORFUNDOBTN", T::Proximo, ""},
        {"ccbCFG_AUTOATCORFUNDOQTDE", T::Proximo, ""},
        {"edtCFG_MESLEGTXSERVICO", T::Proximo, ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.controle);
        const QString controle = QString::fromLatin1(c.controle);
        EXPECT_TRUE(cg::campo(controle)) << "no page holds the control";
        const cg::AcaoEnter a = cg::acaoEnter(controle);
        EXPECT_EQ(a.tipo, c.tipo);
        EXPECT_EQ(a.pagina, QString::fromLatin1(c.pagina));
        if (a.tipo == T::Pagina) {
            EXPECT_TRUE(cg::pagina(a.pagina));
        }
    }

    // On the screen: the table's "Aceitar desconto" goes to "Cartão I" with a field of it focused;
    // the password period goes back to its box.
    auto frm = tela();
    frm->show();
    frm->activateWindow();
    ASSERT_TRUE(esperarAte([&] { return frm->isActiveWindow(); }));
    frm->ExibirPagina(QStringLiteral("pgVdMesa1"));
    auto *desconto = frm->findChild<QCheckBox *>(QStringLiteral("ckbMESDESCTO"));
    ASSERT_TRUE(desconto);
    desconto->setFocus();
    ASSERT_TRUE(esperarAte([&] { return desconto->hasFocus(); }));
    frm->TeclaEnter();
    EXPECT_EQ(frm->paginaAtual(), QStringLiteral("pgVdCartao1"));
    ASSERT_TRUE(QApplication::focusWidget());
    const cg::Pagina *dono = nullptr;
    EXPECT_TRUE(cg::campo(QApplication::focusWidget()->objectName(), &dono));
    EXPECT_TRUE(dono && dono->objeto == QLatin1String("pgVdCartao1"));

    frm->ExibirPagina(QStringLiteral("pgSeguranca"));
    frm->findChild<QCheckBox *>(QStringLiteral("ckbCFG_USUARIOFORCARTROCASENHA"))->setChecked(true);
    auto *periodo = frm->findChild<QLineEdit *>(QStringLiteral("edtCFG_USUARIOPERIODOTROCASENHA"));
    periodo->setFocus();
    ASSERT_TRUE(esperarAte([&] { return periodo->hasFocus(); }));
    frm->TeclaEnter();
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("ckbCFG_USUARIOFORCARTROCASENHA"));
}

TEST_F(ConfigGeralComplementosTeste, HabilitarAlteracaoLiberaCaixasEmOutroServidor)
{
    const cg::Campo *caixa = cg::campo(QStringLiteral("ckbCFG_CARTRABSERVIDORCAIXA"));
    const cg::Campo *botao = cg::campo(QStringLiteral("btnHabAlteracaoCaixa"));
    ASSERT_TRUE(caixa && botao && caixa->habilitado && botao->habilitado && botao->aoClicar);
    cg::Edicao e = carregada();
    EXPECT_FALSE(caixa->habilitado(e));
    EXPECT_TRUE(botao->habilitado(e));
    botao->aoClicar(e);
    EXPECT_TRUE(caixa->habilitado(e));
    EXPECT_FALSE(botao->habilitado(e));
    EXPECT_TRUE(e.alterados().empty()) << "unlocking changes no setting";

    auto frm = tela();
    auto *ck = frm->findChild<QCheckBox *>(QStringLiteral("ckbCFG_CARTRABSERVIDORCAIXA"));
    auto *btn = frm->findChild<QPushButton *>(QStringLiteral("btnHabAlteracaoCaixa"));
    ASSERT_TRUE(ck && btn);
    EXPECT_FALSE(ck->isEnabled());
    btn->click();
    EXPECT_TRUE(ck->isEnabled());
    EXPECT_FALSE(btn->isEnabled());
    ck->setChecked(true);
    EXPECT_TRUE(frm->findChild<QLineEdit *>(QStringLiteral("edtCFG_CARENDSERVIDORCAIXA"))->isEnabled());
}

TEST_F(ConfigGeralComplementosTeste, ImagemDeFundoDoAutoAtendimento)
{
    QTemporaryDir raiz;
    const QString imagens = raiz.filePath(QStringLiteral("imagens")), fora = raiz.filePath(QStringLiteral("fora"));
    QDir().mkpath(imagens);
    QDir().mkpath(fora);
    auto gravar = [](const QString &arquivo, const QByteArray &conteudo) {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    };
    auto conteudo = [](const QString &arquivo) {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    gravar(QDir(imagens).filePath(QStringLiteral("casa.png")), "casa");
    gravar(QDir(fora).filePath(QStringLiteral("casa.png")), "outra casa");
    gravar(QDir(fora).filePath(QStringLiteral("novo.png")), "novo");

    // From the image folder itself: its name, nothing copied.
    EXPECT_EQ(cg::ImagemDeFundo(QDir(imagens).filePath(QStringLiteral("casa.png")), imagens), QStringLiteral("casa.png"));
    // From elsewhere: copied in.
    EXPECT_EQ(cg::ImagemDeFundo(QDir(fora).filePath(QStringLiteral("novo.png")), imagens), QStringLiteral("novo.png"));
    EXPECT_EQ(conteudo(QDir(imagens).filePath(QStringLiteral("novo.png"))), QByteArray("novo"));
    // Same name as one of the folder: asked; No keeps the folder's picture and takes nothing.
    const QString pergunta = QStringLiteral("Já existe uma imagem com o nome: casa.png, deseja sobrescrever o arquivo de imagem?");
    prompter->responder(false, pergunta);
    EXPECT_FALSE(cg::ImagemDeFundo(QDir(fora).filePath(QStringLiteral("casa.png")), imagens));
    EXPECT_EQ(conteudo(QDir(imagens).filePath(QStringLiteral("casa.png"))), QByteArray("casa"));
    prompter->responder(true, pergunta);
    EXPECT_EQ(cg::ImagemDeFundo(QDir(fora).filePath(QStringLiteral("casa.png")), imagens), QStringLiteral("casa.png"));
    EXPECT_EQ(conteudo(QDir(imagens).filePath(QStringLiteral("casa.png"))), QByteArray("outra casa"));
    // A file that cannot be read is told and taken as nothing.
    prompter->esperarMensagemContendo(QStringLiteral("Não foi possível copiar a imagem"));
    EXPECT_FALSE(cg::ImagemDeFundo(QDir(fora).filePath(QStringLiteral("sumiu.png")), imagens));

    // The screen: a picture picked is held, "Remover imagem" empties it and the save stores it empty.
    md->sPathImagem = imagens;
    definirConfig(QStringLiteral("CFG_AUTOATIMGFUNDO"), QStringLiteral("casa.png"));
    auto frm = tela();
    frm->EscolherImagemFundo(QDir(imagens).filePath(QStringLiteral("novo.png")));
    EXPECT_EQ(frm->edicao().valor(QStringLiteral("CFG_AUTOATIMGFUNDO")), QStringLiteral("novo.png"));
    frm->findChild<QPushButton *>(QStringLiteral("SpeedButton2"))->click();
    EXPECT_EQ(frm->edicao().valor(QStringLiteral("CFG_AUTOATIMGFUNDO")), QString());
    prompter->responder(true, QStringLiteral("Confirma a alteração?"));
    EXPECT_TRUE(frm->Salvar());
    EXPECT_EQ(armazenado(QStringLiteral("CFG_AUTOATIMGFUNDO")), QString());
}

// The kiosk's colours are chosen from the standard colours and kept as colour text; its font from
// the installed fonts, a font this machine lacks still shown as held.
TEST_F(ConfigGeralComplementosTeste, CoresEFonteDoAutoAtendimento)
{
    definirConfig(QStringLiteral("CFG_AUTOATCORGRID"), QStringLiteral("$00FF9933"));
    definirConfig(QStringLiteral("CFG_AUTOATFONTE"), QStringLiteral("Fonte Que Nao Existe"));
    auto frm = tela();
    auto *cor = frm->findChild<QComboBox *>(QStringLiteral("ccbCFG_AUTOATCORGRID"));
    auto *fonte = frm->findChild<QComboBox *>(QStringLiteral("cbxCFG_AUTOATFONTE"));
    ASSERT_TRUE(cor && fonte);
    EXPECT_EQ(cor->currentData().toString(), QStringLiteral("$00FF9933"));
    // A colour the store has not set shows its default, saved with the next save.
    EXPECT_EQ(frm->findChild<QComboBox *>(QStringLiteral("ccbCFG_AUTOATCORFONTETOTAL"))->currentData().toString(), QStringLiteral("clBlack"));
    EXPECT_EQ(frm->findChild<QComboBox *>(QStringLiteral("ccbCFG_AUTOATCORFUNDOBTN"))->currentData().toString(), QStringLiteral("$00FF9933"));
    EXPECT_EQ(fonte->currentText(), QStringLiteral("Fonte Que Nao Existe"));
    const int vermelho = cor->findData(QStringLiteral("clRed"));
    ASSERT_GE(vermelho, 0);
    cor->setCurrentIndex(vermelho);
    emit cor->activated(vermelho);
    EXPECT_EQ(frm->edicao().valor(QStringLiteral("CFG_AUTOATCORGRID")), QStringLiteral("clRed"));
    if (fonte->count() > 1) {
        const int outra = fonte->currentIndex() == 0 ? 1 : 0;
        fonte->setCurrentIndex(outra);
        emit fonte->activated(outra);
        EXPECT_EQ(frm->edicao().valor(QStringLiteral("CFG_AUTOATFONTE")), fonte->itemText(outra));
    }
}

// A product field searches with the catalogue's product search, not the table's generic look-up:
// the chosen product goes into the field with its name beside it.
TEST_F(ConfigGeralComplementosTeste, CampoDeProdutoPesquisaNaConsultaDeProdutoDeVenda)
{
    auto frm = tela();
    frm->ExibirPagina(QStringLiteral("pgVdCartao2"));
    auto *ed = frm->findChild<QLineEdit *>(QStringLiteral("cedCARPROCODPORTARIA"));
    ASSERT_TRUE(ed);
    auto *f2 = ed->parentWidget()->findChild<QPushButton *>();
    ASSERT_TRUE(f2);
    QString aberta;
    aoAbrirModal([&aberta](QWidget *w) {
        aberta = w->objectName();
        auto *d = qobject_cast<TfrmPesqProduto *>(w);
        ASSERT_TRUE(d);
        digitar(d->edCampoPesquisa, QStringLiteral("SALADA"));
        tecla(d->edCampoPesquisa, Qt::Key_Return);
    });
    f2->click();
    EXPECT_EQ(aberta, QStringLiteral("frmPesqProduto"));
    EXPECT_EQ(ed->text(), QStringLiteral("3"));
    EXPECT_EQ(frm->findChild<QLineEdit *>(QStringLiteral("cedCARPROCODPORTARIA_nome"))->text(), QStringLiteral("Salada por quilo"));
}

// F12 (or a click on the status bar) opens the fiscal menu only on a terminal that shows it.
TEST_F(ConfigGeralComplementosTeste, F12NaRegraDeCombinacao)
{
    int aberturas = 0;
    Untfuncoes::RegistrarMenuFiscal([&] { ++aberturas; });
    for (const bool exibe : {false, true}) {
        SCOPED_TRACE(exibe ? "fiscal menu shown" : "fiscal menu off");
        MDConfigFiscal->gb_ExibMenuFisc = exibe;
        TfrmConfigRegraComb d(1);
        EXPECT_EQ(d.findChild<QLabel *>(QStringLiteral("pnlMenuFiscal")) != nullptr, exibe);
        const int antes = aberturas;
        EXPECT_EQ(d.AbrirMenuFiscal(), exibe);
        EXPECT_EQ(aberturas - antes, exibe ? 1 : 0);
    }
    MDConfigFiscal->gb_ExibMenuFisc = false;
    Untfuncoes::RegistrarMenuFiscal({});
}

} // namespace

namespace {

// The caption of a field on its page's form (the control itself, or the box that holds it).
QWidget *rotuloDe(QWidget *tela, QWidget *campo)
{
    for (QFormLayout *f : tela->findChildren<QFormLayout *>())
        for (QWidget *w = campo; w && w != tela; w = w->parentWidget())
            if (QWidget *l = f->labelForField(w))
                return l;
    return nullptr;
}

} // namespace

// Typed through the keys: a whole number outside its field's range is stored as its nearest bound
// and shown so on leaving, and no more digits are taken than the field allows; a money field takes
// no more characters than its own. The captions (and the unit after a field) follow their field.
TEST_F(ConfigGeralComplementosTeste, CamposInteirosEAsLegendasSeguemSuasRegrasNaTela)
{
    auto frm = tela();
    frm->show();
    frm->activateWindow();
    ASSERT_TRUE(esperarAte([&] { return frm->isActiveWindow(); }));
    cg::Edicao &e = frm->edicao();

    frm->ExibirPagina(QStringLiteral("pgSangSupr"));
    auto *vias = frm->findChild<QLineEdit *>(QStringLiteral("edtCFG_NUMEROVIASSANGRIA"));
    auto *outro = frm->findChild<QCheckBox *>(QStringLiteral("chkCFG_NAOPERMITIRSANGRIAFUNDOCAIXA"));
    ASSERT_TRUE(vias && outro);
    struct Caso { const char *digitado, *guardado; };
    for (const Caso &c : {Caso{"9", "5"}, Caso{"0", "1"}, Caso{"3", "3"}, Caso{"12", "1"}}) {
        SCOPED_TRACE(c.digitado);
        vias->setFocus();
        ASSERT_TRUE(esperarAte([&] { return vias->hasFocus(); }));
        vias->selectAll();
        tecla(vias, Qt::Key_Backspace);
        digitar(vias, QString::fromLatin1(c.digitado));
        EXPECT_EQ(e.valor(QStringLiteral("CFG_NUMEROVIASSANGRIA")), QString::fromLatin1(c.guardado));
        outro->setFocus();
        ASSERT_TRUE(esperarAte([&] { return outro->hasFocus(); }));
        EXPECT_EQ(vias->text(), QString::fromLatin1(c.guardado));
    }

    // The combination's maximum takes one digit; erasing it leaves its controls as they were.
    frm->ExibirPagina(QStringLiteral("pgCombinacao"));
    auto *maximo = frm->findChild<QLineEdit *>(QStringLiteral("speCOMBPRODQTDMAX"));
    auto *tipoValor = frm->findChild<QComboBox *>(QStringLiteral("cbxCOMBPRODVLR"));
    auto *prior = frm->findChild<QLineEdit *>(QStringLiteral("ccyCOMBPRIORQTDE"));
    ASSERT_TRUE(maximo && tipoValor && prior);
    maximo->setFocus();
    ASSERT_TRUE(esperarAte([&] { return maximo->hasFocus(); }));
    maximo->selectAll();
    tecla(maximo, Qt::Key_Backspace);
    digitar(maximo, QStringLiteral("34"));
    EXPECT_EQ(maximo->text(), QStringLiteral("3"));
    EXPECT_TRUE(tipoValor->isEnabled());
    tecla(maximo, Qt::Key_Backspace);
    EXPECT_TRUE(maximo->text().isEmpty());
    EXPECT_TRUE(tipoValor->isEnabled());
    digitar(maximo, QStringLiteral("0"));
    EXPECT_FALSE(tipoValor->isEnabled());
    tecla(maximo, Qt::Key_Backspace);
    EXPECT_FALSE(tipoValor->isEnabled());
    // the priority quantity applies to whole quantities with priority
    maximo->setText(QStringLiteral("3"));
    frm->findChild<QComboBox *>(QStringLiteral("cbxCOMBPRODQTDE"))->setCurrentIndex(1); // "INTEIRA"
    frm->findChild<QCheckBox *>(QStringLiteral("ckbCOMBPRIORIDADE"))->setChecked(true);
    ASSERT_TRUE(prior->isEnabled());
    prior->setFocus();
    ASSERT_TRUE(esperarAte([&] { return prior->hasFocus(); }));
    prior->clear();
    digitar(prior, QStringLiteral("123456789012"));
    EXPECT_LE(prior->text().size(), 10) << prior->text().toStdString();

    // The closing report's folder: its caption with its field.
    frm->ExibirPagina(QStringLiteral("pgFechamento"));
    auto *salvar = frm->findChild<QCheckBox *>(QStringLiteral("ckbFECCXSALVARAUTOMATICAMENTE"));
    auto *pasta = frm->findChild<QLineEdit *>(QStringLiteral("dirFECCXPATHSALVAR"));
    ASSERT_TRUE(salvar && pasta);
    QWidget *legendaPasta = rotuloDe(frm.get(), pasta);
    ASSERT_TRUE(legendaPasta);
    for (const bool marcado : {true, false}) {
        salvar->setChecked(marcado);
        EXPECT_EQ(pasta->isEnabled(), marcado);
        EXPECT_EQ(legendaPasta->isEnabled(), marcado);
    }

    // The log's period with its unit after it, and the communicator's copy folder caption.
    auto *log = frm->findChild<QCheckBox *>(QStringLiteral("ckbLOG"));
    auto *dias = frm->findChild<QLineEdit *>(QStringLiteral("speLOGDIAS"));
    auto *copiar = frm->findChild<QCheckBox *>(QStringLiteral("ckbCOPIARARQMOV"));
    auto *copia = frm->findChild<QLineEdit *>(QStringLiteral("edtPATHCOPIA"));
    ASSERT_TRUE(log && dias && copiar && copia);
    QLabel *unidade = nullptr;
    for (QLabel *l : dias->parentWidget()->findChildren<QLabel *>())
        if (l->text() == QLatin1String("dias"))
            unidade = l;
    ASSERT_TRUE(unidade);
    auto *legendaDias = qobject_cast<QLabel *>(rotuloDe(frm.get(), dias));
    ASSERT_TRUE(legendaDias);
    EXPECT_EQ(legendaDias->text(), QStringLiteral("Período para armazenar os últimos logs"));
    QWidget *legendaCopia = rotuloDe(frm.get(), copia);
    ASSERT_TRUE(legendaCopia);
    for (const bool marcado : {true, false}) {
        log->setChecked(marcado);
        EXPECT_EQ(unidade->isEnabled(), marcado);
        EXPECT_EQ(legendaDias->isEnabled(), marcado);
        copiar->setChecked(marcado);
        EXPECT_EQ(legendaCopia->isEnabled(), marcado);
        EXPECT_FALSE(copia->isEnabled()); // shown only
    }
}

// The customer account: a type chosen puts the focus on its payment method. The balance import:
// the integration agreement shows only with an import, as the FTP fields do.
TEST_F(ConfigGeralComplementosTeste, ContaClienteESaldoNaTela)
{
    auto frm = tela();
    frm->show();
    frm->activateWindow();
    ASSERT_TRUE(esperarAte([&] { return frm->isActiveWindow(); }));
    frm->ExibirPagina(QStringLiteral("pgContaCliente"));
    auto *tipo = frm->findChild<QComboBox *>(QStringLiteral("cbCTACliente"));
    auto *finalizador = frm->findChild<QComboBox *>(QStringLiteral("cbxFinalizadorCTACliente"));
    ASSERT_TRUE(tipo && finalizador);
    tipo->setCurrentIndex(0);
    tipo->setFocus();
    ASSERT_TRUE(esperarAte([&] { return tipo->hasFocus(); }));
    ASSERT_EQ(tipo->currentIndex(), 0); // "Nenhum"
    tecla(tipo, Qt::Key_Down);          // "Pós-pago"
    ASSERT_EQ(frm->edicao().valor(QStringLiteral("CFG_CTACLIENTE")), QStringLiteral("O"));
    EXPECT_TRUE(esperarAte([&] { return finalizador->hasFocus(); }));

    frm->ExibirPagina(QStringLiteral("pgExportacaoDados"));
    auto *saldo = frm->findChild<QComboBox *>(QStringLiteral("cbCFG_IMPSALDOCTA"));
    auto *convenio = frm->findChild<QLineEdit *>(QStringLiteral("edtConvInt"));
    auto *ftp = frm->findChild<QLineEdit *>(QStringLiteral("edtCFG_IMPSALDOCTAUSUARIOENVIO"));
    ASSERT_TRUE(saldo && convenio && ftp);
    for (const int i : {1, 0}) {
        saldo->setCurrentIndex(i);
        EXPECT_EQ(convenio->isVisibleTo(frm.get()), i == 1);
        EXPECT_EQ(ftp->isVisibleTo(frm.get()), i == 1);
    }
}

namespace {

// The group box a control sits in.
QGroupBox *grupoDe(QWidget *campo)
{
    for (QWidget *w = campo ? campo->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto *g = qobject_cast<QGroupBox *>(w))
            return g;
    return nullptr;
}

} // namespace

// Fields as their pages describe them on the screen: a touch group not found is cleared with its
// name and the focus back in it; the TEF's next identification is read-only but enabled with the
// standard client (a click, not the Tab key, reaches it); each amount takes its own length; the
// NFC-e block time is a time picker storing the time of day; the reload and lead times show their
// unit after the field; the fee-product groups of the sale pages follow their fields' rule with
// their captions.
TEST_F(ConfigGeralComplementosTeste, CamposDasPaginasComoDescritosNaTela)
{
    executar(QStringLiteral("DELETE FROM CADGRUPOTOUCH WHERE LOJ_CODIGO = 1 AND GRT_CODIGO = 801"));
    executar(QStringLiteral("INSERT INTO CADGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, GRT_MDESCRICAO, GRT_ATIVO) VALUES (1, 801, 'ADICIONAIS', 'S')"));
    definirConfig(QStringLiteral("CFG_NFCEHORABLOQUEIODIARIO"), QStringLiteral("30/12/1899 07:30:00"));
    auto frm = tela();

    frm->ExibirPagina(QStringLiteral("pgGeral4"));
    auto *grupo = frm->findChild<QLineEdit *>(QStringLiteral("edtGRT_CODIGOADICIONAL"));
    auto *nomeGrupo = frm->findChild<QLineEdit *>(QStringLiteral("edtGRT_CODIGOADICIONAL_nome"));
    ASSERT_TRUE(grupo && nomeGrupo);
    grupo->setText(QStringLiteral("801"));
    emit grupo->editingFinished();
    EXPECT_EQ(nomeGrupo->text(), QStringLiteral("ADICIONAIS"));
    grupo->setText(QStringLiteral("999"));
    prompter->esperarMensagem(QStringLiteral("Código grupo não cadastrado."));
    emit grupo->editingFinished();
    prompter->verificarPendentes();
    EXPECT_TRUE(grupo->text().isEmpty());
    EXPECT_TRUE(nomeGrupo->text().isEmpty());
    EXPECT_TRUE(frm->edicao().valor(QStringLiteral("GRT_CODIGOADICIONAL")).isEmpty());
    EXPECT_EQ(frm->focusWidget(), grupo);

    frm->ExibirPagina(QStringLiteral("pgTEF"));
    auto *tipo = frm->findChild<QComboBox *>(QStringLiteral("cbxTipoTef"));
    auto *id = frm->findChild<QLineEdit *>(QStringLiteral("edtTEFID"));
    ASSERT_TRUE(tipo && id);
    for (const int t : {0, 1, 2, 0}) {
        tipo->setCurrentIndex(t);
        EXPECT_EQ(id->isEnabled(), t == 0) << t;
        EXPECT_TRUE(id->isReadOnly());
        EXPECT_EQ(id->focusPolicy(), Qt::ClickFocus);
    }

    struct Tamanho
    {
        const char *controle;
        int caracteres;
    };
    for (const Tamanho &t : {Tamanho{"edtCFG_NFCEVALIDENTCLIOBRIG", 10}, Tamanho{"ccyCONFQTDE", 10}, Tamanho{"ccyCOMBPRIORQTDE", 10},
                             Tamanho{"ccyCFG_TROCOMAX", 15}}) {
        auto *ed = frm->findChild<QLineEdit *>(QString::fromLatin1(t.controle));
        ASSERT_TRUE(ed) << t.controle;
        EXPECT_EQ(ed->maxLength(), t.caracteres) << t.controle;
    }

    auto *hora = frm->findChild<QTimeEdit *>(QStringLiteral("edTMHRLMTTRABDTANT"));
    ASSERT_TRUE(hora);
    EXPECT_EQ(hora->displayFormat(), QStringLiteral("HH:mm:ss"));
    EXPECT_EQ(hora->time(), QTime(7, 30, 0));
    const auto alterados = frm->edicao().alterados(); // shown is not changed
    EXPECT_TRUE(std::none_of(alterados.begin(), alterados.end(),
                             [](const cg::Edicao::Alteracao &a) { return a.chave == QLatin1String("CFG_NFCEHORABLOQUEIODIARIO"); }));
    hora->setTime(QTime(6, 15, 0));
    EXPECT_EQ(frm->edicao().valor(QStringLiteral("CFG_NFCEHORABLOQUEIODIARIO")), QStringLiteral("06:15:00"));

    struct Unidade
    {
        const char *controle, *legenda, *unidade;
    };
    for (const Unidade &u : {Unidade{"speCFG_CALLTEMPORECARREGARCONS", "Tempo para recarregar consulta automaticamente", "segundos"},
                             Unidade{"edtTempRecaCons", "Tempo para recarregar consulta automaticamente", "segundos"},
                             Unidade{"edtZfdTempEnvProdDeli", "Delivery", "minutos"},
                             Unidade{"edtZfdTempEnvProdTakeOut", "Take Out", "minutos"}}) {
        SCOPED_TRACE(u.controle);
        auto *ed = frm->findChild<QLineEdit *>(QString::fromLatin1(u.controle));
        ASSERT_TRUE(ed);
        auto *legenda = qobject_cast<QLabel *>(rotuloDe(frm.get(), ed));
        ASSERT_TRUE(legenda);
        EXPECT_EQ(legenda->text(), QString::fromUtf8(u.legenda));
        QStringList unidades;
        for (QLabel *l : ed->parentWidget()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
            unidades << l->text();
        EXPECT_EQ(unidades, QStringList{QString::fromLatin1(u.unidade)});
    }

    struct Taxa
    {
        const char *pagina, *tipo, *produto;
    };
    for (const Taxa &t : {Taxa{"pgVdDelivery2", "cbxCFG_DELTIPOTXENTREGA", "cedCFG_DELPROCODTXENTREGA"},
                          Taxa{"pgVdMesa2", "cbxCFG_MESTIPOTXSERVICO", "cedCFG_MESPROCODTXSERVICO"},
                          Taxa{"pgVdCartao2", "cbxCFG_CARTIPOTXSERVICO", "cedCFG_CARPROCODTXSERVICO"}}) {
        SCOPED_TRACE(t.produto);
        frm->ExibirPagina(QString::fromLatin1(t.pagina));
        auto *cb = frm->findChild<QComboBox *>(QString::fromLatin1(t.tipo));
        auto *produto = frm->findChild<QLineEdit *>(QString::fromLatin1(t.produto));
        ASSERT_TRUE(cb && produto);
        QGroupBox *box = grupoDe(produto);
        QWidget *legenda = rotuloDe(frm.get(), produto);
        ASSERT_TRUE(box && legenda);
        for (const int i : {1, 0, 1}) { // "Produto", "Acréscimo"
            cb->setCurrentIndex(i);
            EXPECT_EQ(produto->isEnabled(), i == 1);
            EXPECT_EQ(box->isEnabled(), i == 1);
            EXPECT_EQ(legenda->isEnabled(), i == 1);
        }
    }
    // Captions that follow a box of their page.
    struct Legenda
    {
        const char *pagina, *caixa, *controle;
    };
    for (const Legenda &l : {Legenda{"pgVdBalcao", "ckbCFG_BALIDENTCLIAUTO", "cbxMomeSoliDocuFisc"},
                             Legenda{"pgVdMesa2", "ckbEXIBMESAOCIOMAPAMESA", "dbeTEMPMESAOCIOMAPAMESA"}}) {
        SCOPED_TRACE(l.controle);
        frm->ExibirPagina(QString::fromLatin1(l.pagina));
        auto *caixa = frm->findChild<QCheckBox *>(QString::fromLatin1(l.caixa));
        auto *controle = frm->findChild<QWidget *>(QString::fromLatin1(l.controle));
        ASSERT_TRUE(caixa && controle);
        QWidget *legenda = rotuloDe(frm.get(), controle);
        ASSERT_TRUE(legenda);
        for (const bool marcado : {true, false, true}) {
            caixa->setChecked(marcado);
            EXPECT_EQ(controle->isEnabled(), marcado);
            EXPECT_EQ(legenda->isEnabled(), marcado);
        }
    }
}

// Declining to overwrite a picture of the image folder leaves the preview empty whatever else
// changes on the screen, until a picture is taken.
TEST_F(ConfigGeralComplementosTeste, PreviaDaImagemDeFundoRecusadaFicaVazia)
{
    QTemporaryDir raiz;
    const QString imagens = raiz.filePath(QStringLiteral("imagens")), fora = raiz.filePath(QStringLiteral("fora"));
    QDir().mkpath(imagens);
    QDir().mkpath(fora);
    QImage figura(8, 8, QImage::Format_RGB32);
    figura.fill(Qt::red);
    ASSERT_TRUE(figura.save(QDir(imagens).filePath(QStringLiteral("casa.png"))));
    ASSERT_TRUE(figura.save(QDir(fora).filePath(QStringLiteral("casa.png"))));
    md->sPathImagem = imagens;
    definirConfig(QStringLiteral("CFG_AUTOATIMGFUNDO"), QStringLiteral("casa.png"));
    auto frm = tela();
    auto *previa = frm->findChild<QLabel *>(QStringLiteral("imgPanel"));
    ASSERT_TRUE(previa);
    EXPECT_FALSE(previa->pixmap().isNull());
    prompter->responder(false, QStringLiteral("Já existe uma imagem com o nome: casa.png, deseja sobrescrever o arquivo de imagem?"));
    frm->EscolherImagemFundo(QDir(fora).filePath(QStringLiteral("casa.png")));
    EXPECT_TRUE(previa->pixmap().isNull());
    EXPECT_EQ(frm->edicao().valor(QStringLiteral("CFG_AUTOATIMGFUNDO")), QStringLiteral("casa.png"));
    // another setting changed redraws the screen, not the preview
    auto *log = frm->findChild<QCheckBox *>(QStringLiteral("ckbLOG"));
    ASSERT_TRUE(log);
    log->toggle();
    EXPECT_TRUE(previa->pixmap().isNull());
    // the folder's own picture taken shows again
    frm->EscolherImagemFundo(QDir(imagens).filePath(QStringLiteral("casa.png")));
    EXPECT_FALSE(previa->pixmap().isNull());
}
