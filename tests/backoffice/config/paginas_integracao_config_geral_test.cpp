// The electronic-invoice, SINTEGRA, TEF, site code, call-centre, loyalty, online-ordering and
// donation pages of the general settings: each page's keys saved and read back, their save
// checks, the rules between keys, the secrets (an outside service's key, the certificate's
// password, the loyalty transfer account) never readable in the database, the settings file or
// the logs, the certificate read from its PKCS#12 file and the transfer settings' dialog.
#include "ConfigGeralTeste.h"

#include "backoffice/config/geral/Certificado.h"
#include "backoffice/config/geral/ConfigDotz.h"
#include "backoffice/config/geral/PaginasIntegracao.h"
#include "backoffice/config/geral/ui/DialogosIntegracao.h"
#include "backoffice/config/geral/ui/TfrmConfigGeral.h"
#include "core/U_cipher.h"
#include "core/Untfuncoes_cipher.h"
#include "core/db/FbClient.h"
#include "core/security/Segredo.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <algorithm>
#include <functional>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>
#include <QTemporaryDir>

namespace {

const QString kChaveZunt = QStringLiteral("zK9-Integr@cao-Mixed");
const QString kSenhaCert = QStringLiteral("S3nh@Cert");
const QString kSenhaFtp = QStringLiteral("Ftp-S3gredo!");

QString certificadoDeTeste()
{
    return QStringLiteral(MENDRO_DEMO_DIR "/../../tests/backoffice/config/certificados/loja.pfx");
}

class PaginasIntegracaoTeste : public ConfigGeralTeste
{
protected:
    // The manager may save the screen in the store.
    void gerenteNaTela()
    {
        executar(QStringLiteral("UPDATE OR INSERT INTO CADLOJA (LOJ_CODIGO, LOJ_FANTASIA) VALUES (1, 'Loja Demo') MATCHING (LOJ_CODIGO)"));
        executar(QStringLiteral("UPDATE OR INSERT INTO CADUSUARIO (USU_NOME, PER_CODIGO) VALUES ('GERENTE', 0) MATCHING (USU_NOME)"));
        executar(QStringLiteral("INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) VALUES (1, 'GERENTE', 'frmConfigGeral', '2')"));
        md->sUSU_NOME = QStringLiteral("GERENTE");
    }

    void dadosExtras() override
    {
        ConfigGeralTeste::dadosExtras();
        cadastrosDasIntegracoes();
        executar(QStringLiteral("UPDATE OR INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME) VALUES (1, 501, 'CLIENTE CALL') "
                                "MATCHING (LOJ_CODIGO, CLI_CODIGO)"));
        executar(QStringLiteral("UPDATE OR INSERT INTO CADFUNCIONARIO (LOJ_CODIGO, FUN_CODIGO, FUN_NOME, FUN_ATIVO, FUN_ENTREGADOR) "
                                "VALUES (1, 601, 'MOTOBOY', 'S', 'S') MATCHING (LOJ_CODIGO, FUN_CODIGO)"));
        executar(QStringLiteral("UPDATE OR INSERT INTO CADFUNCIONARIO (LOJ_CODIGO, FUN_CODIGO, FUN_NOME, FUN_ATIVO, FUN_ENTREGADOR) "
                                "VALUES (1, 602, 'GARCOM', 'S', 'N') MATCHING (LOJ_CODIGO, FUN_CODIGO)"));
        // The site codes' mode is chosen, as every save asks for one.
        for (const auto &[chave, valor] : std::vector<std::pair<const char *, const char *>>{{"CFG_TIPOVENDAPDV", "S"}})
            executar(QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, :K, :V) "
                                    "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"),
                     {{"K", QString::fromLatin1(chave)}, {"V", QString::fromLatin1(valor)}});
    }

    void SetUp() override
    {
        ConfigGeralTeste::SetUp();
        MDIdentity->gb_NFCSAT = false;
        Segredo::definirChave(QStringLiteral("chave-da-instalacao-de-teste"));
    }

    void TearDown() override
    {
        Segredo::definirChave(QString());
        ConfigGeralTeste::TearDown();
    }

    // Every LOG row's text, deciphered as the audit reader does.
    QStringList auditoria()
    {
        QStringList l;
        auto att = FbAttachment::attach(db.log());
        auto tr = att->startTransaction();
        const DataSetPtr ds = att->query(*tr, QStringLiteral("SELECT LOG_DESCRICAO FROM LOG"));
        for (ds->First(); !ds->Eof(); ds->Next()) {
            const QString t = ds->FieldByName(QStringLiteral("LOG_DESCRICAO")).asString();
            l << t << Untfuncoes::Descriptografar(t, U_cipher::cipherKey(U_cipher::CipherKey::StringBasica));
        }
        return l;
    }

    // Every text file the terminal wrote (logs, journal) holding the text.
    QStringList arquivosCom(const QString &texto)
    {
        QStringList achados;
        for (const QString &raiz : {pasta.path(), db.dir()}) {
            QDirIterator it(raiz, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                QFile f(it.next());
                if (f.fileName().endsWith(QLatin1String(".fdb"), Qt::CaseInsensitive) || !f.open(QIODevice::ReadOnly))
                    continue;
                if (f.readAll().contains(texto.toUtf8()))
                    achados << f.fileName();
            }
        }
        return achados;
    }
};

TEST_F(PaginasIntegracaoTeste, CadaPaginaGravadaERelida)
{
    MDIdentity->gb_NFCSAT = true;
    // Each page's keys with the value its control stores.
    const std::vector<std::pair<const char *, QString>> casos = {
        // NF-e
        {"CFG_NFETIPOEMISSAO", "3"},
        {"CFG_NFETIPOIMP", "1"},
        {"CFG_NFESERIEPADRAO", "A1"},
        {"CFG_NFECFOPENTRADA", "1102"},
        // NFC-e/S@T I
        {"CFG_NFCESERIEPADRAO", "2"},
        {"CFG_NFCECFOPPADRAO", "5102"},
        {"CFG_NFCEHORABLOQUEIODIARIO", "08:00:00"},
        {"CFG_NFCEIMPDANFE", "S"},
        {"CFG_NFCEDANFENUMVIAS", "2"},
        {"CFG_NFCEJUSTIFICATIVAM20", "7"},
        {"CFG_NFCECANCELAMENTOM20", "8"},
        // NFC-e/S@T II
        {"CFG_NFCETIPOEMISSAO", "1"},
        {"CFG_MOMENTOABRIRGAVETA", "D"},
        {"NOP_CODIGOPADRAO", "5102"},
        {"CFG_NFEQFXENDERECO", "QFX-SERVIDOR"},
        {"CFG_NFEQFXPORTA", "8080"},
        // Sintegra
        {"CFG_REG60D", "S"},
        {"CFG_SPEDPERFIL", "B"},
        // TEF
        {"CFG_TEFPREENCHERVLRCONTAGEM", "S"},
        // Call-Center
        {"CFG_CALLCENTER", "S"},
        {"CFG_CALLTIPOLAYOUT", "1"},
        {"CFG_CALLCLIENTEPADRAO", "501"},
        {"CFG_CALLENTREGADORPADRAO", "601"},
        // Programas de Fidelidade
        {"CFG_FIDELIDADETIPO", "1"},
        {"CFG_DOTZPARCEIRO", "123"},
        {"CFG_DOTZLOJA", "45"},
        {"CFG_DOTZNOMEPARCEIRO", "Parceiro Demo"},
        {"CFG_QUIRMENDERECOWS", "https://fidelidade.example/ws"},
        {"CFG_FIDELIDADEZUNT", "S"},
        {"CFG_CHAVEINTEGRACAOZUNT", kChaveZunt},
        // Zunt Food
        {"CFG_ZFDENVINOMEINFOADIC", "S"},
        {"CFG_ZFDINFOLEGENDA", "Cliente"},
        {"CFG_ZFDPDVIMPOBALCAO", "3"},
        // Programa de Doação
        {"CFG_PROGDOACAO", "1"},
        {"CFG_PROGDOACAOTOTALIZADOR", "DOACAO"},
        {"CFG_PROGDOACAOMSGCONFIRM", "Deseja arredondar?"},
    };
    cg::Edicao e = carregada();
    for (const auto &[chave, valor] : casos)
        e.definir(QString::fromLatin1(chave), valor);
    const cg::ResultadoGravacao r = gravarConfirmando(e);
    ASSERT_TRUE(r.gravado()) << r.mensagem.toStdString();

    const cg::Edicao relida = carregada();
    for (const auto &[chave, valor] : casos)
        EXPECT_EQ(relida.valor(QString::fromLatin1(chave)), valor) << chave;
    // The readers of the running program see the plain keys.
    for (const char *chave : {"CFG_NFCESERIEPADRAO", "CFG_REG60D", "CFG_FIDELIDADETIPO", "CFG_PROGDOACAO", "CFG_CALLCENTER"})
        EXPECT_EQ(armazenado(QString::fromLatin1(chave)), relida.valor(QString::fromLatin1(chave))) << chave;
}

TEST_F(PaginasIntegracaoTeste, SegredoNuncaLegivelNoBancoNoArquivoNemNosLogs)
{
    cg::Edicao e = carregada();
    e.definir(QStringLiteral("CFG_FIDELIDADEZUNT"), QStringLiteral("S"));
    e.definir(QStringLiteral("CFG_CHAVEINTEGRACAOZUNT"), kChaveZunt);
    ASSERT_TRUE(gravarConfirmando(e).gravado());

    const QString guardado = armazenado(QStringLiteral("CFG_CHAVEINTEGRACAOZUNT"));
    EXPECT_TRUE(Segredo::cifrado(guardado)) << guardado.toStdString();
    EXPECT_FALSE(guardado.contains(kChaveZunt));
    // Not the program's text cipher either: its key is built into the program.
    EXPECT_NE(Untfuncoes::Descriptografar(guardado, U_cipher::cipherKey(U_cipher::CipherKey::StringBasica)), kChaveZunt);
    // Mixed case and symbols come back as typed.
    EXPECT_EQ(carregada().valor(QStringLiteral("CFG_CHAVEINTEGRACAOZUNT")), kChaveZunt);

    for (const QString &linha : auditoria())
        EXPECT_FALSE(linha.contains(kChaveZunt)) << linha.toStdString();

    // The settings file carries the secret in its stored form, and an import opens it again.
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("config.ini"));
    QString erro;
    ASSERT_TRUE(cg::Exportar(carregada(), arquivo, erro)) << erro.toStdString();
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(f.readAll().contains(kChaveZunt.toUtf8()));
    cg::Edicao importada = carregada();
    importada.definir(QStringLiteral("CFG_CHAVEINTEGRACAOZUNT"), QStringLiteral("outra"));
    ASSERT_TRUE(cg::Importar(importada, arquivo, erro)) << erro.toStdString();
    EXPECT_EQ(importada.valor(QStringLiteral("CFG_CHAVEINTEGRACAOZUNT")), kChaveZunt);

    EXPECT_TRUE(arquivosCom(kChaveZunt).isEmpty()) << arquivosCom(kChaveZunt).join(QLatin1Char(' ')).toStdString();
}

TEST_F(PaginasIntegracaoTeste, SegredoComOutraChaveNaoAbreENaoVaza)
{
    cg::Edicao e = carregada();
    e.definir(QStringLiteral("CFG_CHAVEINTEGRACAOZUNT"), kChaveZunt);
    ASSERT_TRUE(gravarConfirmando(e).gravado());

    // Another installation's key opens nothing: the secret reads empty and the log names only the key.
    Segredo::definirChave(QStringLiteral("outra-instalacao"));
    EXPECT_TRUE(carregada().valor(QStringLiteral("CFG_CHAVEINTEGRACAOZUNT")).isEmpty());
    EXPECT_TRUE(arquivosCom(kChaveZunt).isEmpty());
    EXPECT_FALSE(arquivosCom(QStringLiteral("CFG_CHAVEINTEGRACAOZUNT")).isEmpty());

    // A value stored before secrets were enciphered is still read, and the next save enciphers it.
    Segredo::definirChave(QStringLiteral("chave-da-instalacao-de-teste"));
    executar(QStringLiteral("UPDATE CONFIGGERAL SET CFG_VALOR = 'antigo-em-claro' WHERE LOJ_CODIGO = 1 AND CFG_HABILITACAO = 'CFG_CHAVEINTEGRACAOZUNT'"));
    cg::Edicao antiga = carregada();
    EXPECT_EQ(antiga.valor(QStringLiteral("CFG_CHAVEINTEGRACAOZUNT")), QStringLiteral("antigo-em-claro"));
    antiga.definir(QStringLiteral("CFG_CHAVEINTEGRACAOZUNT"), QStringLiteral("novo-segredo"));
    ASSERT_TRUE(gravarConfirmando(antiga).gravado());
    EXPECT_TRUE(Segredo::cifrado(armazenado(QStringLiteral("CFG_CHAVEINTEGRACAOZUNT"))));
}

// The passwords and tokens of the outside services, on a page or kept by the settings without one:
// saved through the screen, each reads back from the database enciphered under the installation's
// key; values stored in clear before are still read, and the next save enciphers them all.
TEST_F(PaginasIntegracaoTeste, CadaSenhaETokenDeServicoGuardadoCifrado)
{
    const std::vector<std::pair<QString, QString>> segredos = {
        {QStringLiteral("CFG_CTESENHA"), QStringLiteral("Catr@ca-1")},
        {QStringLiteral("CFG_IMPSALDOCTASENHAREC"), QStringLiteral("Rec-S3nha")},
        {QStringLiteral("CFG_IMPSALDOCTASENHAENVIO"), QStringLiteral("Envio-S3nha")},
        {QStringLiteral("CFG_IDTOKEN"), QStringLiteral("000002")},
        {QStringLiteral("CFG_ZFDSENHAWEBSERVICE"), QStringLiteral("Zunt-S3nha")},
        {QStringLiteral("CFG_ZFDTOKENWEBSERVICE"), QStringLiteral("eyJ0b2tlbiI6MX0")},
    };
    const auto conferir = [&](const char *quando) {
        SCOPED_TRACE(quando);
        const cg::Edicao relida = carregada();
        for (const auto &[chave, claro] : segredos) {
            const QString guardado = armazenado(chave);
            EXPECT_TRUE(Segredo::cifrado(guardado)) << chave.toStdString() << " " << guardado.toStdString();
            EXPECT_FALSE(guardado.contains(claro)) << chave.toStdString();
            EXPECT_EQ(Segredo::decifrar(guardado), std::optional<QString>(claro)) << chave.toStdString();
            EXPECT_EQ(relida.valor(chave), claro) << chave.toStdString();
        }
        for (const QString &linha : auditoria())
            for (const auto &[chave, claro] : segredos)
                EXPECT_FALSE(linha.contains(claro)) << linha.toStdString();
    };

    cg::Edicao e = carregada();
    e.definir(QStringLiteral("CFG_IMPSALDOCTA"), QStringLiteral("C"));
    // the balance exchange asks for every one of its FTP fields
    for (const char *k : {"CFG_IMPSALDOCTAENDERECOENVIO", "CFG_IMPSALDOCTAENDERECOREC"})
        e.definir(QString::fromLatin1(k), QStringLiteral("ftp.convenio.example"));
    for (const char *k : {"CFG_IMPSALDOCTAPORTAENVIO", "CFG_IMPSALDOCTAPORTAREC"})
        e.definir(QString::fromLatin1(k), QStringLiteral("21"));
    for (const char *k : {"CFG_IMPSALDOCTAUSUARIOENVIO", "CFG_IMPSALDOCTAUSUARIOREC"})
        e.definir(QString::fromLatin1(k), QStringLiteral("loja"));
    for (const auto &[chave, claro] : segredos)
        e.definir(chave, claro);
    ASSERT_TRUE(gravarConfirmando(e).gravado());
    conferir("saved through the screen");

    // Stored in clear before secrets were enciphered: read as they are, enciphered by the next
    // save even when the operator changed something else.
    for (const auto &[chave, claro] : segredos)
        executar(QStringLiteral("UPDATE CONFIGGERAL SET CFG_VALOR = :V WHERE LOJ_CODIGO = 1 AND CFG_HABILITACAO = :K"), {{"V", claro}, {"K", chave}});
    cg::Edicao antiga = carregada();
    for (const auto &[chave, claro] : segredos)
        EXPECT_EQ(antiga.valor(chave), claro) << chave.toStdString();
    antiga.definir(QStringLiteral("CFG_CTEUSUARIO"), QStringLiteral("OUTRO"));
    ASSERT_TRUE(gravarConfirmando(antiga).gravado());
    conferir("stored in clear, saved again");
}

TEST_F(PaginasIntegracaoTeste, RecusasDasPaginasMostramPaginaECampo)
{
    struct Caso
    {
        bool nfce;
        std::vector<std::pair<const char *, const char *>> chaves;
        const char *mensagem;
        const char *pagina;
        const char *controle;
    };
    const std::vector<std::pair<const char *, const char *>> nfceOk = {
        {"CFG_NFCESERIEPADRAO", "1"},      {"CFG_NFCECFOPPADRAO", "5102"},      {"CFG_NFCEJUSTIFICATIVAM20", "7"},
        {"CFG_NFCECANCELAMENTOM20", "8"}, {"NOP_CODIGOPADRAO", "5102"},         {"CFG_NFEQFXENDERECO", "QFX"},
        {"CFG_NFEQFXPORTA", "80"},
    };
    auto com = [&](std::vector<std::pair<const char *, const char *>> extra) {
        auto v = nfceOk;
        v.insert(v.end(), extra.begin(), extra.end());
        return v;
    };
    const std::vector<Caso> casos = {
        {false, {{"CFG_TIPOVENDAPDV", "N"}}, "Selecione qual deve ser o \"Modo de utilização do Código de Venda Site\".", "pgTipoVendaSite",
         "ckbCFG_TIPOVENDAGERAL"},
        {false, {{"CFG_TIPOVENDAPDV", "N"}, {"CFG_TIPOVENDAGERAL", "S"}}, "Selecione o \"Código Venda Site\" para \"Venda Balcão\".",
         "pgTipoVendaSite", "edtBalcao"},
        {true, com({{"CFG_NFCESERIEPADRAO", ""}}), "Favor informar a série padrão da NFCe.", "pgVdNFCe", "edtCFG_NFCESERIEPADRAO"},
        {true, com({{"CFG_NFCESERIEPADRAO", "900"}}), "Favor informar a série padrão da NFCe.", "pgVdNFCe", "edtCFG_NFCESERIEPADRAO"},
        {true, com({{"CFG_NFCECFOPPADRAO", "6102"}}),
         "Número de CFOP informado para NFC-e é inválido, Por favor informar CFOP de inicio 5", "pgVdNFCe", "cedCFG_NFCECFOPPADRAO"},
        {true, com({{"CFG_NFCEHORABLOQUEIODIARIO", "08:00:01"}}),
         "É permitido informar apenas os horários entre \"00:00:00\" até \"08:00:00\".", "pgVdNFCe", "edTMHRLMTTRABDTANT"},
        // A cancellation justification where the unanswered-invoice one belongs.
        {true, com({{"CFG_NFCEJUSTIFICATIVAM20", "8"}}), "Código de justificativa não cadastrado para este grupo.", "pgVdNFCe",
         "cedCFG_NFCEJUSTIFICATIVAM20"},
        {true, com({{"CFG_NFEQFXPORTA", ""}}), "Favor informar a Porta do Client QFX-e da NFC-e/S@T.", "pgVdNFCe2", "edtCFG_NFEQFXPORTA"},
        {false, {{"CFG_FIDELIDADETIPO", "2"}, {"CFG_DOTZPARCEIRO", "1"}}, "Digite o nome do parceiro do programa de fidelidade.",
         "pgFidelidadeEspecifico", "edtCFG_DOTZNOMEPARCEIRO"},
        {false, {{"CFG_FIDELIDADETIPO", "1"}, {"CFG_DOTZPARCEIRO", "1"}, {"CFG_DOTZNOMEPARCEIRO", "P"}},
         "Digite o código da loja para o programa DOTZ.", "pgFidelidadeEspecifico", "edtCFG_DOTZLOJA"},
        {false, {{"CFG_CALLCENTER", "S"}, {"CFG_CALLTIPOLAYOUT", "3"}, {"CFG_CALLPATHREC", "/existe"}, {"CFG_CALLPATHRESP", "/nao-existe"}},
         "Favor informar o Caminho para resposta de dados (RESP) – Retorno de Pedidos.", "pgCallCenter", "dirCFG_CALLPATHRESP"},
        // An employee who is not a courier.
        {false, {{"CFG_CALLENTREGADORPADRAO", "602"}}, "Entregador não cadastrado.", "pgCallCenter", "cedCALLENTREGADORPADRAO"},
        {false, {{"CFG_ZFDPDVIMPOBALCAO", "0"}}, "PDV inválido.", "pgZuntFood", "edtZfdPdv"},
        {false, {{"CFG_PROGDOACAO", "1"}, {"CFG_PROGDOACAOTOTALIZADOR", " "}},
         "Informe a Descrição do Totalizador para o Programa de Doação Arredondar.", "pgProgDoacao", "edtCFG_PROGDOACAOTOTALIZADOR"},
    };
    for (const Caso &c : casos) {
        MDIdentity->gb_NFCSAT = c.nfce;
        cg::Edicao e = carregada();
        for (const auto &[chave, valor] : c.chaves)
            e.definir(QString::fromLatin1(chave), QString::fromUtf8(valor));
        const auto r = cg::verificar(e, gerente());
        ASSERT_TRUE(r.has_value()) << c.mensagem;
        EXPECT_EQ(r->mensagem, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(r->pagina, QString::fromLatin1(c.pagina)) << c.mensagem;
        EXPECT_EQ(r->controle, QString::fromLatin1(c.controle)) << c.mensagem;
    }
    // Without NFC-e on the store its pages ask for nothing.
    MDIdentity->gb_NFCSAT = false;
    cg::Edicao e = carregada();
    e.definir(QStringLiteral("CFG_NFCESERIEPADRAO"), QString());
    EXPECT_FALSE(cg::verificar(e, gerente()).has_value());
}

TEST_F(PaginasIntegracaoTeste, RegrasEntreAsChaves)
{
    cg::Edicao e = carregada();
    // One site-code mode at a time.
    e.definir(QStringLiteral("CFG_TIPOVENDAGERAL"), QStringLiteral("S"));
    EXPECT_EQ(e.valor(QStringLiteral("CFG_TIPOVENDAPDV")), QStringLiteral("N"));
    // A code of another kind, or an inactive one, does not stay once its edit is left (the
    // screen's exit rule asks its name); while it is typed every digit stays, so "92" can be typed
    // though "9" names no type.
    const std::vector<std::tuple<const char *, const char *, bool>> codigos = {
        {"CFG_TVSDELIVERY", "92", true},   // active, of its kind
        {"CFG_TVSDELIVERY", "91", false},  // a counter type
        {"CFG_TVSDELIVERY", "89", false},  // inactive
        {"CFG_TVSAPPTAKEOUT", "99", true},
        {"CFG_TVSAPPTAKEOUT", "98", false}, // the app's delivery type
        {"CFG_TVSAPPTAKEOUT", "7", false},  // not registered
    };
    for (const auto &[chave, codigo, fica] : codigos) {
        const cg::Campo *c = cg::campoDaChave(QString::fromLatin1(chave));
        ASSERT_TRUE(c) << chave;
        e.definir(QString::fromLatin1(chave), QString::fromLatin1(codigo).left(1));
        e.definir(QString::fromLatin1(chave), QString::fromLatin1(codigo));
        EXPECT_EQ(e.valor(QString::fromLatin1(chave)), QString::fromLatin1(codigo)) << chave << " " << codigo;
        EXPECT_EQ(cg::nomeDoCodigo(c->consulta, 1, QString::fromLatin1(codigo)).has_value(), fica) << chave << " " << codigo;
    }
    // Unchecking the DANFE takes its question and the detail inside it along.
    e.definir(QStringLiteral("CFG_NFCEIMPDANFE"), QStringLiteral("S"));
    e.definir(QStringLiteral("CFG_NFCEIMPDETALHEVENDA"), QStringLiteral("S"));
    e.definir(QStringLiteral("CFG_NFCEPERGCONFIRMDANFE"), QStringLiteral("S"));
    e.definir(QStringLiteral("CFG_NFEIMPDETALHEVENDADANFE"), QStringLiteral("S"));
    e.definir(QStringLiteral("CFG_NFCEIMPDANFE"), QStringLiteral("N"));
    EXPECT_EQ(e.valor(QStringLiteral("CFG_NFCEPERGCONFIRMDANFE")), QStringLiteral("N"));
    EXPECT_EQ(e.valor(QStringLiteral("CFG_NFEIMPDETALHEVENDADANFE")), QStringLiteral("N"));
    // A click of the automatic import locks the reload time until the integration's rule runs again.
    const cg::Campo *recarga = cg::campoDaChave(QStringLiteral("CFG_CALLTEMPORECARREGARCONS"));
    ASSERT_TRUE(recarga && recarga->habilitado);
    e.definir(QStringLiteral("CFG_CALLCENTER"), QStringLiteral("S"));
    EXPECT_TRUE(recarga->habilitado(e));
    e.definir(QStringLiteral("CFG_CALLEFETIVARIMPOPEDIDOAUTO"), QStringLiteral("S"));
    EXPECT_FALSE(recarga->habilitado(e));
    e.definir(QStringLiteral("CFG_CALLCENTER"), QStringLiteral("N"));
    e.definir(QStringLiteral("CFG_CALLCENTER"), QStringLiteral("S"));
    EXPECT_TRUE(recarga->habilitado(e));
    // The automatic import follows the layout alone: unchecking the integration leaves it as it was.
    const cg::Campo *efetivar = cg::campoDaChave(QStringLiteral("CFG_CALLEFETIVARIMPOPEDIDOAUTO"));
    ASSERT_TRUE(efetivar && efetivar->habilitado);
    e.definir(QStringLiteral("CFG_CALLTIPOLAYOUT"), QStringLiteral("0"));
    EXPECT_TRUE(efetivar->habilitado(e));
    e.definir(QStringLiteral("CFG_CALLCENTER"), QStringLiteral("N"));
    EXPECT_TRUE(efetivar->habilitado(e)) << "keeps its state without the integration";
    e.definir(QStringLiteral("CFG_CALLCENTER"), QStringLiteral("S"));
    e.definir(QStringLiteral("CFG_CALLTIPOLAYOUT"), QStringLiteral("1"));
    EXPECT_FALSE(efetivar->habilitado(e));
    e.definir(QStringLiteral("CFG_CALLCENTER"), QStringLiteral("N"));
    EXPECT_FALSE(efetivar->habilitado(e));
    e.definir(QStringLiteral("CFG_CALLCENTER"), QStringLiteral("S"));
    // A reload time stored below 1 shows as 30, and is no change; 1 stays 1.
    for (const auto &[guardado, mostrado] : {std::pair{"0", "30"}, {"", "30"}, {"-4", "30"}, {"1", "1"}, {"45", "45"}}) {
        definirConfig(QStringLiteral("CFG_CALLTEMPORECARREGARCONS"), QString::fromLatin1(guardado));
        cg::Edicao r = carregada();
        cg::aoCarregar(r);
        EXPECT_EQ(r.valor(QStringLiteral("CFG_CALLTEMPORECARREGARCONS")), QString::fromLatin1(mostrado)) << guardado;
        const auto alterados = r.alterados();
        EXPECT_TRUE(std::none_of(alterados.begin(), alterados.end(),
                                 [](const cg::Edicao::Alteracao &a) { return a.chave == QLatin1String("CFG_CALLTEMPORECARREGARCONS"); }))
            << guardado;
    }
    // Orders that go through dispatch lose the default courier.
    e.definir(QStringLiteral("CFG_CALLENTREGADORPADRAO"), QStringLiteral("601"));
    e.definir(QStringLiteral("CFG_CALLTRABEXPEDICAOPED"), QStringLiteral("S"));
    EXPECT_TRUE(e.valor(QStringLiteral("CFG_CALLENTREGADORPADRAO")).isEmpty());
    // The test environment is confirmed; "No" keeps production.
    const QString homologacao = QStringLiteral("Transmitidas em ambiente de Homologação(Teste).\nAs notas não terão autorização de uso do SEFAZ!\n"
                                               "Deseja habilitar essa configuração?");
    prompter->responder(false, homologacao);
    e.definir(QStringLiteral("CFG_NFEAMBIENTE"), QStringLiteral("1"));
    EXPECT_EQ(e.valor(QStringLiteral("CFG_NFEAMBIENTE")), QStringLiteral("0"));
    prompter->responder(true, homologacao);
    e.definir(QStringLiteral("CFG_NFCEAMBIENTE"), QStringLiteral("1"));
    EXPECT_EQ(e.valor(QStringLiteral("CFG_NFCEAMBIENTE")), QStringLiteral("1"));
}

// The counter sale's import of online orders: the box shows whether a terminal is set, opens the
// terminal's code, and unchecked empties it; the box itself is stored nowhere.
TEST_F(PaginasIntegracaoTeste, ImportacaoDosPedidosOnlinePelaVendaBalcao)
{
    const cg::Campo *pdv = cg::campo(QStringLiteral("edtZfdPdv"));
    ASSERT_TRUE(pdv && pdv->habilitado);
    for (const auto &[terminal, marcado] : {std::pair{"", false}, std::pair{"3", true}}) {
        SCOPED_TRACE(terminal);
        cg::Edicao e = carregada();
        e.definir(QStringLiteral("CFG_ZFDPDVIMPOBALCAO"), QString::fromLatin1(terminal));
        cg::aoCarregar(e);
        EXPECT_EQ(e.marcado(QStringLiteral("TELA.ZFDPDV")), marcado);
        EXPECT_EQ(pdv->habilitado(e), marcado);
    }
    cg::Edicao e = carregada();
    e.definir(QStringLiteral("CFG_ZFDPDVIMPOBALCAO"), QStringLiteral("3"));
    ASSERT_TRUE(gravarConfirmando(e).gravado());
    e = carregada();
    cg::aoCarregar(e);
    e.definir(QStringLiteral("TELA.ZFDPDV"), QStringLiteral("N"));
    EXPECT_TRUE(e.valor(QStringLiteral("CFG_ZFDPDVIMPOBALCAO")).isEmpty());
    ASSERT_TRUE(gravarConfirmando(e).gravado());
    EXPECT_TRUE(armazenado(QStringLiteral("CFG_ZFDPDVIMPOBALCAO")).isEmpty());
    EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(*) FROM CONFIGGERAL WHERE UPPER(CFG_HABILITACAO) LIKE 'TELA.%'")).asInteger(), 0);

    // A settings file never carries the box; one that names a terminal checks it on import.
    cg::Edicao comTerminal = carregada();
    comTerminal.definir(QStringLiteral("CFG_ZFDPDVIMPOBALCAO"), QStringLiteral("4"));
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("config.ini"));
    QString erro;
    ASSERT_TRUE(cg::Exportar(comTerminal, arquivo, erro)) << erro.toStdString();
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(f.readAll().toUpper().contains("TELA."));
    e = carregada();
    cg::aoCarregar(e);
    ASSERT_FALSE(e.marcado(QStringLiteral("TELA.ZFDPDV")));
    ASSERT_TRUE(cg::Importar(e, arquivo, erro)) << erro.toStdString();
    EXPECT_EQ(e.valor(QStringLiteral("CFG_ZFDPDVIMPOBALCAO")), QStringLiteral("4"));
    EXPECT_TRUE(e.marcado(QStringLiteral("TELA.ZFDPDV")));
    EXPECT_TRUE(pdv->habilitado(e));
}

TEST_F(PaginasIntegracaoTeste, CertificadoLidoDoArquivoESenhaGuardadaCifrada)
{
    cg::DadosCertificado d;
    QString erro;
    // A wrong password, a file that is not a certificate and a missing file change nothing.
    QTemporaryDir dir;
    const QString falso = dir.filePath(QStringLiteral("falso.pfx"));
    {
        QFile f(falso);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("isto nao e um certificado");
    }
    const std::vector<std::tuple<QString, QString, const char *>> falhas = {
        {certificadoDeTeste(), QStringLiteral("errada"), "Senha do certificado inválida."},
        {falso, kSenhaCert, "Arquivo de certificado inválido."},
        {dir.filePath(QStringLiteral("nao-existe.pfx")), kSenhaCert, "Não foi possível abrir o arquivo do certificado."},
    };
    cg::Edicao e = carregada();
    for (const auto &[arquivo, senha, mensagem] : falhas) {
        EXPECT_FALSE(cg::EscolherCertificado(e, arquivo, senha, d, erro)) << mensagem;
        EXPECT_EQ(erro, QString::fromUtf8(mensagem));
    }
    EXPECT_TRUE(e.alterados().empty());

    ASSERT_TRUE(cg::EscolherCertificado(e, certificadoDeTeste(), kSenhaCert, d, erro)) << erro.toStdString();
    EXPECT_EQ(d.numeroSerie, QStringLiteral("1A2B3C4D"));
    EXPECT_EQ(d.razaoSocial, QStringLiteral("RESTAURANTE DEMO LTDA"));
    EXPECT_TRUE(d.validade.isValid());
    ASSERT_TRUE(gravarConfirmando(e).gravado());

    const cg::Edicao relida = carregada();
    EXPECT_EQ(relida.valor(QStringLiteral("CFG_PAFFISCOCERTIFICADO")), QStringLiteral("1A2B3C4D"));
    EXPECT_EQ(relida.valor(QStringLiteral("CFG_PAFFISCOCERTIFICADORAZAO")), QStringLiteral("RESTAURANTE DEMO LTDA"));
    EXPECT_EQ(relida.valor(QStringLiteral("CFG_PAFFISCOCERTIFICADOSENHA")), kSenhaCert);
    const QString guardada = armazenado(QStringLiteral("CFG_PAFFISCOCERTIFICADOSENHA"));
    EXPECT_TRUE(Segredo::cifrado(guardada));
    EXPECT_FALSE(guardada.contains(kSenhaCert));
    for (const QString &linha : auditoria())
        EXPECT_FALSE(linha.contains(kSenhaCert)) << linha.toStdString();
    EXPECT_TRUE(arquivosCom(kSenhaCert).isEmpty());
    // The stored password opens the stored file again.
    EXPECT_TRUE(cg::LerCertificado(relida.valor(QStringLiteral("CFG_PAFFISCOCERTIFICADOARQUIVO")),
                                   relida.valor(QStringLiteral("CFG_PAFFISCOCERTIFICADOSENHA")), d, erro));
}

// The stored certificate read again: none chosen, the same one, a file gone and a file that now
// holds another certificate.
TEST_F(PaginasIntegracaoTeste, CertificadoGuardadoConferidoComSeuArquivo)
{
    cg::Edicao e = carregada();
    QString erro;
    EXPECT_TRUE(cg::ConferirCertificado(e, erro)) << erro.toStdString();
    cg::DadosCertificado d;
    ASSERT_TRUE(cg::EscolherCertificado(e, certificadoDeTeste(), kSenhaCert, d, erro)) << erro.toStdString();
    const std::vector<std::tuple<const char *, QString, QString, QString>> casos = {
        {"same certificate", certificadoDeTeste(), QStringLiteral("1A2B3C4D"), QString()},
        {"serial in lower case", certificadoDeTeste(), QStringLiteral("1a2b3c4d"), QString()},
        {"file gone", QStringLiteral("/nao/existe/loja.pfx"), QStringLiteral("1A2B3C4D"),
         QStringLiteral("Não foi possível abrir o arquivo do certificado.")},
        {"another certificate", certificadoDeTeste(), QStringLiteral("FF01"),
         QStringLiteral("O arquivo do certificado não contém o certificado de número de série FF01.")},
    };
    for (const auto &[caso, arquivo, serie, mensagem] : casos) {
        SCOPED_TRACE(caso);
        e.definir(QStringLiteral("CFG_PAFFISCOCERTIFICADOARQUIVO"), arquivo);
        e.definir(QStringLiteral("CFG_PAFFISCOCERTIFICADO"), serie);
        erro.clear();
        EXPECT_EQ(cg::ConferirCertificado(e, erro), mensagem.isEmpty());
        EXPECT_EQ(erro, mensagem);
    }
}

// "Limpar" forgets the certificate in the edition only: closing without saving keeps the stored
// one; saving empties it, the password included.
TEST_F(PaginasIntegracaoTeste, LimparCertificadoSoValeAoSalvar)
{
    const std::vector<const char *> chaves = {"CFG_PAFFISCOCERTIFICADO", "CFG_PAFFISCOCERTIFICADORAZAO", "CFG_PAFFISCOCERTIFICADOVALIDADE",
                                              "CFG_PAFFISCOCERTIFICADOARQUIVO", "CFG_PAFFISCOCERTIFICADOSENHA"};
    for (const bool salvar : {false, true}) {
        SCOPED_TRACE(salvar ? "saved" : "closed without saving");
        cg::DadosCertificado d;
        QString erro;
        cg::Edicao escolhida = carregada();
        ASSERT_TRUE(cg::EscolherCertificado(escolhida, certificadoDeTeste(), kSenhaCert, d, erro)) << erro.toStdString();
        ASSERT_TRUE(gravarConfirmando(escolhida).gravado());

        cg::Edicao e = carregada();
        cg::LimparCertificado(e);
        for (const char *k : chaves)
            EXPECT_TRUE(e.valor(QString::fromLatin1(k)).isEmpty()) << k;
        if (salvar) {
            ASSERT_TRUE(gravarConfirmando(e).gravado());
        }
        const cg::Edicao relida = carregada();
        EXPECT_EQ(relida.valor(QStringLiteral("CFG_PAFFISCOCERTIFICADO")), salvar ? QString() : QStringLiteral("1A2B3C4D"));
        EXPECT_EQ(relida.valor(QStringLiteral("CFG_PAFFISCOCERTIFICADORAZAO")), salvar ? QString() : QStringLiteral("RESTAURANTE DEMO LTDA"));
        EXPECT_EQ(relida.valor(QStringLiteral("CFG_PAFFISCOCERTIFICADOSENHA")), salvar ? QString() : kSenhaCert);
    }

    // On the screen: the PAF page shows the stored certificate's holder and expiry, tells when its
    // file no longer opens (keeping what it shows) and "Limpar" empties both.
    QTemporaryDir dir;
    const QString copia = dir.filePath(QStringLiteral("loja.pfx"));
    ASSERT_TRUE(QFile::copy(certificadoDeTeste(), copia));
    cg::DadosCertificado d;
    QString erro;
    cg::Edicao escolhida = carregada();
    ASSERT_TRUE(cg::EscolherCertificado(escolhida, copia, kSenhaCert, d, erro)) << erro.toStdString();
    ASSERT_TRUE(gravarConfirmando(escolhida).gravado());
    gerenteNaTela();
    TfrmConfigGeral frm;
    ASSERT_TRUE(frm.PrepararLojas());
    frm.ExibirPagina(QStringLiteral("pgPAF"));
    auto *razao = frm.findChild<QLineEdit *>(QStringLiteral("edtCertRazaSoci"));
    auto *validade = frm.findChild<QLineEdit *>(QStringLiteral("edtCertVali"));
    auto *limpar = frm.findChild<QPushButton *>(QStringLiteral("btnLimpar"));
    ASSERT_TRUE(razao && validade && limpar);
    EXPECT_EQ(razao->text(), QStringLiteral("RESTAURANTE DEMO LTDA"));
    EXPECT_EQ(validade->text(), d.validade.toString(QStringLiteral("dd/MM/yyyy")));
    prompter->verificarPendentes();
    ASSERT_TRUE(QFile::remove(copia));
    frm.ExibirPagina(QStringLiteral("pgGeral"));
    prompter->esperarMensagem(QStringLiteral("Não foi possível abrir o arquivo do certificado."));
    frm.ExibirPagina(QStringLiteral("pgPAF"));
    prompter->verificarPendentes();
    EXPECT_EQ(frm.paginaAtual(), QStringLiteral("pgPAF"));
    EXPECT_EQ(razao->text(), QStringLiteral("RESTAURANTE DEMO LTDA"));
    limpar->click();
    EXPECT_TRUE(razao->text().isEmpty());
    EXPECT_TRUE(validade->text().isEmpty());
    EXPECT_TRUE(frm.edicao().valor(QStringLiteral("CFG_PAFFISCOCERTIFICADO")).isEmpty());
}

TEST_F(PaginasIntegracaoTeste, EnvioDaFidelidadeGuardadoCifradoERelido)
{
    cg::ConfigDotz vazio;
    ASSERT_TRUE(cg::CarregarConfigDotz(vazio));
    EXPECT_TRUE(vazio.endereco.isEmpty());
    EXPECT_TRUE(vazio.passivo); // ticked on an empty table

    // The three required fields, in order.
    cg::ConfigDotz c;
    const std::vector<std::tuple<std::function<void(cg::ConfigDotz &)>, const char *, const char *>> faltas = {
        {[](cg::ConfigDotz &) {}, "Preencha o campo ENDERECO FTP.", "edtEndFTP"},
        {[](cg::ConfigDotz &x) { x.endereco = QStringLiteral("ftp.dotz.example"); }, "Preencha o campo USUÁRIO.", "edtUsuarioFTP"},
        {[](cg::ConfigDotz &x) { x.usuario = QStringLiteral("LojaDemo"); }, "Preencha o campo SENHA.", "edtSenhaFTP"},
    };
    for (const auto &[preencher, mensagem, controle] : faltas) {
        preencher(c);
        const auto r = cg::VerificarConfigDotz(c);
        ASSERT_TRUE(r.has_value()) << mensagem;
        EXPECT_EQ(r->mensagem, QString::fromUtf8(mensagem));
        EXPECT_EQ(r->controle, QString::fromLatin1(controle));
    }
    c.senha = kSenhaFtp;
    c.proxyEndereco = QStringLiteral("proxy.local");
    c.proxySenha = QStringLiteral("proxy-segredo");
    EXPECT_FALSE(cg::VerificarConfigDotz(c).has_value());
    ASSERT_TRUE(cg::GravarConfigDotz(c));
    EXPECT_EQ(c.porta, QStringLiteral("21"));
    EXPECT_EQ(c.proxyPorta, QStringLiteral("0"));

    // A second save rewrites the single row.
    c.porta = QStringLiteral("2121");
    ASSERT_TRUE(cg::GravarConfigDotz(c));
    EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(*) FROM CONFIGDOTZ")).asInteger(), 1);
    for (const char *col : {"DTZ_FTPENDERECO", "DTZ_FTPUSUARIO", "DTZ_FTPSENHA", "DTZ_FTPPROXY", "DTZ_FTPPROXYSENHA", "DTZ_FTPPASSIVO"}) {
        const QString v = ler(QStringLiteral("SELECT %1 FROM CONFIGDOTZ").arg(QString::fromLatin1(col))).asString();
        EXPECT_TRUE(Segredo::cifrado(v)) << col;
    }
    EXPECT_EQ(ler(QStringLiteral("SELECT DTZ_FTPPORTA FROM CONFIGDOTZ")).asInteger(), 2121);

    cg::ConfigDotz r;
    ASSERT_TRUE(cg::CarregarConfigDotz(r));
    EXPECT_EQ(r.endereco, QStringLiteral("ftp.dotz.example"));
    EXPECT_EQ(r.usuario, QStringLiteral("LojaDemo"));
    EXPECT_EQ(r.senha, kSenhaFtp);
    EXPECT_FALSE(r.proxy);
    EXPECT_EQ(r.proxyEndereco, QStringLiteral("proxy.local")); // kept while the proxy is off
    EXPECT_EQ(r.proxySenha, QStringLiteral("proxy-segredo"));
    EXPECT_TRUE(arquivosCom(kSenhaFtp).isEmpty());
}

TEST_F(PaginasIntegracaoTeste, EnvioDaFidelidadeAjudaETeclasDoDialogo)
{
    TfrmConfigDotz frm;
    frm.show();
    QApplication::setActiveWindow(&frm);
    auto *ajuda = frm.findChild<QLabel *>(QStringLiteral("lblAjuda"));
    ASSERT_NE(ajuda, nullptr);
    const auto campo = [&](const char *n) { return frm.findChild<QWidget *>(QString::fromLatin1(n)); };
    const auto tecla = [](QWidget *w, int k) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    const std::pair<const char *, const char *> textos[] = {
        {"edtEndFTP", " Endereço FTP."},
        {"edtPortaFTP", " Porta FTP."},
        {"edtUsuarioFTP", " Nome de usuário FTP."},
        {"edtSenhaFTP", " Senha do usuário FTP."},
        {"cbPassivo", " Habilita o cliente de FTP Passivo (Padrão Habilitado)."},
        {"cbProxy", " Habilita a configuração de servidor Proxy."},
    };
    for (const auto &[controle, texto] : textos) {
        campo(controle)->setFocus();
        EXPECT_EQ(ajuda->text(), QString::fromUtf8(texto)) << controle;
    }
    EXPECT_EQ(cg::AjudaConfigDotz(QStringLiteral("edtSenhaProxy")), QStringLiteral(" Senha do usuário do servidor Proxy."));
    EXPECT_EQ(cg::AjudaConfigDotz(QStringLiteral("edtUsuarioProxy")), QStringLiteral(" Nome de usuário do servidor Proxy."));

    // Esc goes back one field; Enter on a box saves while the proxy is off.
    campo("edtUsuarioFTP")->setFocus();
    tecla(campo("edtUsuarioFTP"), Qt::Key_Escape);
    EXPECT_EQ(frm.focusWidget(), campo("edtPortaFTP"));
    EXPECT_TRUE(frm.isVisible());
    campo("cbPassivo")->setFocus();
    prompter->esperarMensagem(QStringLiteral("Preencha o campo ENDERECO FTP."));
    tecla(campo("cbPassivo"), Qt::Key_Return);
    prompter->verificarPendentes();
    // with the proxy on, Enter on a box moves on instead
    qobject_cast<QCheckBox *>(campo("cbProxy"))->setChecked(true);
    campo("cbProxy")->setFocus();
    tecla(campo("cbProxy"), Qt::Key_Return);
    EXPECT_NE(frm.focusWidget(), campo("cbProxy"));
    prompter->verificarPendentes();
}

// The site codes on the screen: a code typed digit by digit stays, one that is not an active type
// of its kind is cleared on leaving it (and when the page is shown); the search offers the types
// of the code's kind, the inactive ones too.
TEST_F(PaginasIntegracaoTeste, CodigosDoSiteConferidosAoSairEAoMostrarAPagina)
{
    executar(QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, 'CFG_TVSDELIVERY', '89') "
                            "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"));
    gerenteNaTela();
    TfrmConfigGeral frm;
    ASSERT_TRUE(frm.PrepararLojas());
    frm.edicao().definir(QStringLiteral("CFG_TIPOVENDAPDV"), QStringLiteral("N"));
    frm.edicao().definir(QStringLiteral("CFG_TIPOVENDAGERAL"), QStringLiteral("S"));
    auto *delivery = frm.findChild<QLineEdit *>(QStringLiteral("edtDelivery"));
    auto *mesa = frm.findChild<QLineEdit *>(QStringLiteral("edtMesa"));
    ASSERT_TRUE(delivery && mesa);
    EXPECT_EQ(delivery->text(), QStringLiteral("89"));
    frm.ExibirPagina(QStringLiteral("pgTipoVendaSite"));
    EXPECT_TRUE(delivery->text().isEmpty()); // inactive: shown empty, and saved so
    EXPECT_TRUE(frm.edicao().valor(QStringLiteral("CFG_TVSDELIVERY")).isEmpty());

    const std::tuple<const char *, const char *> casos[] = {{"93", "93"}, {"92", ""}, {"89", ""}};
    for (const auto &[digitado, fica] : casos) {
        mesa->clear();
        for (const QChar ch : QString::fromLatin1(digitado))
            mesa->setText(mesa->text() + ch);
        EXPECT_EQ(mesa->text(), QString::fromLatin1(digitado));
        emit mesa->editingFinished();
        EXPECT_EQ(mesa->text(), QString::fromLatin1(fica)) << digitado;
        EXPECT_EQ(frm.edicao().valor(QStringLiteral("CFG_TVSMESA")), QString::fromLatin1(fica)) << digitado;
    }

    SqlParams valores;
    const QString cond = cg::condicaoPesquisa(cg::campoDaChave(QStringLiteral("CFG_TVSDELIVERY"))->consulta, 1, valores);
    EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(*) FROM CADTIPOVENDA WHERE ") + cond, valores).asInteger(), 2); // 92 and the inactive 89
}

// The NF-e and NFC-e look-ups: exit or entry CFOPs, justifications of the group's kind; the NFC-e
// CFOP checked on leaving it; the NFC-e series kept below 900 as it is typed; a stored
// justification of the other kind told when the store is loaded.
TEST_F(PaginasIntegracaoTeste, ConsultasDaNFeEDaNFCe)
{
    executar(QStringLiteral("UPDATE OR INSERT INTO CADCFOP (CFO_CODIGO, CFO_DESCRICAO) VALUES (5102, 'VENDA') MATCHING (CFO_CODIGO)"));
    const auto contar = [&](const char *chave, const char *tabela) {
        SqlParams valores;
        const QString cond = cg::condicaoPesquisa(cg::campoDaChave(QString::fromLatin1(chave))->consulta, 1, valores);
        return ler(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ").arg(QString::fromLatin1(tabela)) + cond, valores).asInteger();
    };
    const auto cfops = [&](const char *faixa) {
        return ler(QStringLiteral("SELECT COUNT(*) FROM CADCFOP WHERE CFO_CODIGO BETWEEN %1").arg(QString::fromLatin1(faixa))).asInteger();
    };
    EXPECT_EQ(contar("CFG_NFECFOPPADRAO", "CADCFOP"), cfops("5000 AND 7999"));
    EXPECT_EQ(contar("CFG_NFECFOPSAIDA", "CADCFOP"), cfops("5000 AND 7999"));
    EXPECT_EQ(contar("CFG_NFCECFOPPADRAO", "CADCFOP"), cfops("5000 AND 7999"));
    EXPECT_EQ(contar("CFG_NFECFOPENTRADA", "CADCFOP"), cfops("1000 AND 3999"));
    EXPECT_EQ(contar("CFG_NFCEJUSTIFICATIVAM20", "CADJUSTIFICATIVA"), 1);
    EXPECT_EQ(contar("CFG_NFCECANCELAMENTOM20", "CADJUSTIFICATIVA"), 1);
    const cg::Campo *m20 = cg::campoDaChave(QStringLiteral("CFG_NFCEJUSTIFICATIVAM20"));
    EXPECT_TRUE(cg::nomeDoCodigo(m20->consulta, 1, QStringLiteral("7")).has_value());
    EXPECT_FALSE(cg::nomeDoCodigo(m20->consulta, 1, QStringLiteral("8")).has_value()); // a cancellation's

    // Leaving the NFC-e CFOP.
    const cg::Campo *cfop = cg::campoDaChave(QStringLiteral("CFG_NFCECFOPPADRAO"));
    ASSERT_TRUE(cfop && cfop->aoSair);
    cg::Edicao e = carregada();
    struct Caso { const char *cfop; const char *mensagem; bool passa; };
    const Caso saidas[] = {
        {"", nullptr, true},
        {"6102", "Número de CFOP informado para NFC-e é inválido, Por favor informar CFOP de inicio 5", false},
        {"5", "CFOP inválido.", false},
        {"5102", nullptr, true},
    };
    for (const Caso &c : saidas) {
        e.definir(QStringLiteral("CFG_NFCECFOPPADRAO"), QString::fromLatin1(c.cfop));
        if (c.mensagem)
            prompter->esperarMensagem(QString::fromUtf8(c.mensagem));
        EXPECT_EQ(cfop->aoSair(e), c.passa) << c.cfop;
        prompter->verificarPendentes();
    }

    // The screen: the CFOP buttons, the series filter, the load's warning.
    executar(QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, 'CFG_NFCEJUSTIFICATIVAM20', '8') "
                            "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"));
    gerenteNaTela();
    TfrmConfigGeral frm;
    prompter->esperarMensagem(QStringLiteral("Código de justificativa não cadastrado para este grupo."));
    ASSERT_TRUE(frm.PrepararLojas());
    prompter->verificarPendentes();
    auto *nome = frm.findChild<QLineEdit *>(QStringLiteral("cedCFG_NFCEJUSTIFICATIVAM20_nome"));
    ASSERT_NE(nome, nullptr);
    EXPECT_TRUE(nome->text().isEmpty());
    for (const char *controle : {"cedCFG_NFECFOPPADRAO", "cedCFG_NFECFOPENTRADA", "cedCFG_NFECFOPSAIDA", "cedCFG_NFCECFOPPADRAO"}) {
        auto *ed = frm.findChild<QLineEdit *>(QString::fromLatin1(controle));
        ASSERT_NE(ed, nullptr) << controle;
        EXPECT_NE(ed->parentWidget()->findChild<QPushButton *>(), nullptr) << controle; // its "[F2]"
    }
    auto *serie = frm.findChild<QLineEdit *>(QStringLiteral("edtCFG_NFCESERIEPADRAO"));
    ASSERT_TRUE(serie && serie->validator());
    for (const auto &[texto, aceito] : std::vector<std::pair<const char *, bool>>{{"9", true}, {"90", true}, {"900", false}, {"899", true}, {"0", true}}) {
        QString t = QString::fromLatin1(texto);
        int pos = t.size();
        EXPECT_EQ(serie->validator()->validate(t, pos) == QValidator::Acceptable, aceito) << texto;
    }
}

// The NFC-e CFOP left with a wrong first digit warns and keeps the focus, also when it is left
// again unchanged; a right one moves on.
TEST_F(PaginasIntegracaoTeste, OCfopDaNFCeErradoERecusadoACadaSaida)
{
    MDIdentity->gb_NFCSAT = true;
    executar(QStringLiteral("UPDATE OR INSERT INTO CADCFOP (CFO_CODIGO, CFO_DESCRICAO) VALUES (5102, 'VENDA') MATCHING (CFO_CODIGO)"));
    gerenteNaTela();
    TfrmConfigGeral frm;
    prompter->permitirMensagem(QStringLiteral("Código de justificativa não cadastrado para este grupo."));
    ASSERT_TRUE(frm.PrepararLojas());
    frm.show();
    QApplication::setActiveWindow(&frm);
    frm.ExibirPagina(QStringLiteral("pgVdNFCe"));
    auto *cfopNfce = frm.findChild<QLineEdit *>(QStringLiteral("cedCFG_NFCECFOPPADRAO"));
    ASSERT_TRUE(cfopNfce && cfopNfce->isEnabled());
    const auto tecla = [](QWidget *w, int k, const QString &texto = {}) {
        QKeyEvent ev(QEvent::KeyPress, k, Qt::NoModifier, texto);
        QApplication::sendEvent(w, &ev);
    };
    const auto digitar = [&](const QString &cfop) {
        cfopNfce->setFocus();
        cfopNfce->selectAll();
        tecla(cfopNfce, Qt::Key_Delete);
        for (const QChar ch : cfop)
            tecla(cfopNfce, Qt::Key_0 + ch.digitValue(), QString(ch));
        ASSERT_EQ(cfopNfce->text(), cfop);
    };
    digitar(QStringLiteral("6102"));
    for (int vez = 1; vez <= 2; ++vez) {
        prompter->esperarMensagem(QStringLiteral("Número de CFOP informado para NFC-e é inválido, Por favor informar CFOP de inicio 5"));
        tecla(cfopNfce, Qt::Key_Tab);
        prompter->verificarPendentes();
        EXPECT_EQ(QApplication::focusWidget(), cfopNfce) << vez;
    }
    digitar(QStringLiteral("5102"));
    tecla(cfopNfce, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), cfopNfce);
    EXPECT_EQ(frm.edicao().valor(QStringLiteral("CFG_NFCECFOPPADRAO")), QStringLiteral("5102"));
}

// The other look-ups of the pages: the default courier is a courier (the search offers the active
// ones), the touch group's search offers the active groups though a typed inactive one is kept,
// the online-ordering terminal is refused on leaving it when it is 0 or unknown, and the SINTEGRA
// entry registers show only for a store that has them.
TEST_F(PaginasIntegracaoTeste, ConsultasDasOutrasPaginas)
{
    executar(QStringLiteral("UPDATE OR INSERT INTO CADFUNCIONARIO (LOJ_CODIGO, FUN_CODIGO, FUN_NOME, FUN_ATIVO, FUN_ENTREGADOR) "
                            "VALUES (1, 603, 'MOTOBOY ANTIGO', 'N', 'S') MATCHING (LOJ_CODIGO, FUN_CODIGO)"));
    executar(QStringLiteral("DELETE FROM CADGRUPOTOUCH WHERE LOJ_CODIGO = 1 AND GRT_CODIGO IN (801, 802)"));
    executar(QStringLiteral("INSERT INTO CADGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, GRT_MDESCRICAO, GRT_ATIVO) VALUES (1, 801, 'ATIVO', 'S')"));
    executar(QStringLiteral("INSERT INTO CADGRUPOTOUCH (LOJ_CODIGO, GRT_CODIGO, GRT_MDESCRICAO, GRT_ATIVO) VALUES (1, 802, 'INATIVO', 'N')"));
    const auto oferecidos = [&](const char *chave, const char *tabela, const char *coluna) {
        SqlParams valores;
        const QString cond = cg::condicaoPesquisa(cg::campoDaChave(QString::fromLatin1(chave))->consulta, 1, valores);
        QStringList codigos;
        for (const char *c : {"601", "602", "603", "801", "802"})
            if (ler(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = %3 AND ").arg(QString::fromLatin1(tabela), QString::fromLatin1(coluna),
                                                                                    QString::fromLatin1(c))
                        + cond,
                    valores)
                    .asInteger()
                > 0)
                codigos << QString::fromLatin1(c);
        return codigos;
    };
    EXPECT_EQ(oferecidos("CFG_CALLENTREGADORPADRAO", "CADFUNCIONARIO", "FUN_CODIGO"), QStringList{"601"});
    EXPECT_EQ(oferecidos("GRT_CODIGOADICIONAL", "CADGRUPOTOUCH", "GRT_CODIGO"), QStringList{"801"});
    const struct { const char *chave; const char *codigo; bool nomeado; } nomes[] = {
        {"CFG_CALLENTREGADORPADRAO", "601", true},
        {"CFG_CALLENTREGADORPADRAO", "602", false}, // active, but not a courier
        {"GRT_CODIGOADICIONAL", "802", true},       // inactive, typed by hand
    };
    for (const auto &n : nomes)
        EXPECT_EQ(cg::nomeDoCodigo(cg::campoDaChave(QString::fromLatin1(n.chave))->consulta, 1, QString::fromLatin1(n.codigo)).has_value(),
                  n.nomeado)
            << n.chave << " " << n.codigo;

    const cg::Campo *pdv = cg::campoDaChave(QStringLiteral("CFG_ZFDPDVIMPOBALCAO"));
    ASSERT_TRUE(pdv && pdv->aoSair);
    cg::Edicao e = carregada();
    const struct { const char *codigo; const char *mensagem; } saidas[] = {{"3", nullptr}, {"0", "PDV inválido."}, {"77", "PDV não cadastrado."}};
    for (const auto &c : saidas) {
        e.definir(QStringLiteral("CFG_ZFDPDVIMPOBALCAO"), QString::fromLatin1(c.codigo));
        if (c.mensagem)
            prompter->esperarMensagem(QString::fromUtf8(c.mensagem));
        EXPECT_EQ(pdv->aoSair(e), !c.mensagem) << c.codigo;
        EXPECT_EQ(e.valor(QStringLiteral("CFG_ZFDPDVIMPOBALCAO")), c.mensagem ? QString() : QString::fromLatin1(c.codigo)) << c.codigo;
        prompter->verificarPendentes();
    }

    for (const bool entrada : {false, true}) {
        MDConfigFiscal->gb_SintRegiEntr = entrada;
        for (const char *chave : {"CFG_REG53", "CFG_REG74"}) {
            const cg::Campo *c = cg::campoDaChave(QString::fromLatin1(chave));
            ASSERT_TRUE(c && c->visivel) << chave;
            EXPECT_EQ(c->visivel(e), entrada) << chave;
        }
    }
    MDConfigFiscal->gb_SintRegiEntr = false;
}

TEST_F(PaginasIntegracaoTeste, TelaMostraAsPaginasEOsBotoesDosDialogos)
{
    gerenteNaTela();
    TfrmConfigGeral frm;
    ASSERT_TRUE(frm.PrepararLojas());
    for (const char *pg : {"pgVdNfe", "pgVdNFCe", "pgVdNFCe2", "pgSintegra", "pgTEF", "pgTipoVendaSite", "pgCallCenter", "pgFidelidadeEspecifico",
                           "pgZuntFood", "pgProgDoacao"}) {
        frm.ExibirPagina(QString::fromLatin1(pg));
        EXPECT_EQ(frm.paginaAtual(), QString::fromLatin1(pg));
    }
    // The transfer settings follow the programme; the secret's edit shows no clear text.
    auto *envio = frm.findChild<QPushButton *>(QStringLiteral("btnConfigEnvio"));
    ASSERT_NE(envio, nullptr);
    frm.edicao().definir(QStringLiteral("CFG_FIDELIDADETIPO"), QStringLiteral("0"));
    frm.ExibirPagina(QStringLiteral("pgFidelidadeEspecifico"));
    EXPECT_FALSE(envio->isEnabled());
    auto *chave = frm.findChild<QLineEdit *>(QStringLiteral("edtChavInteZunt"));
    ASSERT_NE(chave, nullptr);
    EXPECT_EQ(chave->echoMode(), QLineEdit::Password);
    EXPECT_NE(frm.findChild<QPushButton *>(QStringLiteral("btnSeleCert")), nullptr);
    // No control shows the certificate's password.
    for (QLineEdit *ed : frm.findChildren<QLineEdit *>())
        EXPECT_TRUE(ed->objectName() != QLatin1String("edtCertSenha"));
}

// The homologated version hides the Dotz transfer settings with their group; an unknown default
// customer or courier of the call centre is shown, and kept, as none.
// A stored code the store lacks is told when the screen opens, as leaving its field would tell it:
// the NFC-e's operation nature (kept, to be corrected) and the terminal that imports the online
// orders (cleared). The QFX port takes digits only; the whole numbers are brought into their range
// and the reload times and the TEF spacing take two digits at most.
TEST_F(PaginasIntegracaoTeste, CodigosGuardadosConferidosAoAbrirENumerosNaFaixa)
{
    gerenteNaTela();
    // The exit rule runs on the stored code as leaving the field runs it: its message is shown with
    // the field's page, and what it clears is cleared (nothing to save for it then).
    struct Prompter : ScriptedPrompter
    {
        std::function<QString()> pagina;
        QStringList paginas;
        void mensagem(const PromptMessage &m) override
        {
            paginas << (pagina ? pagina() : QString());
            ScriptedPrompter::mensagem(m);
        }
    };
    struct Guardado
    {
        const char *chave, *guardado, *mensagem, *pagina, *controle, *mostrado, *nome;
    };
    const Guardado guardados[] = {
        {"NOP_CODIGOPADRAO", "7777", "Código de Natureza da Operação não cadastrado.", "pgVdNFCe2", "cedNOP_CODIGOPADRAO", "7777", ""},
        {"NOP_CODIGOPADRAO", "5102", nullptr, nullptr, "cedNOP_CODIGOPADRAO", "5102", "VENDA"},
        {"CFG_ZFDPDVIMPOBALCAO", "0", "PDV inválido.", "pgZuntFood", "edtZfdPdv", "", ""},
        {"CFG_ZFDPDVIMPOBALCAO", "A1", "PDV inválido.", "pgZuntFood", "edtZfdPdv", "", ""},
        {"CFG_ZFDPDVIMPOBALCAO", "77", "PDV não cadastrado.", "pgZuntFood", "edtZfdPdv", "", ""},
    };
    for (const Guardado &c : guardados) {
        SCOPED_TRACE(std::string(c.chave) + " " + c.guardado);
        definirConfig(QString::fromLatin1(c.chave), QString::fromLatin1(c.guardado));
        Prompter avisos;
        if (c.mensagem)
            avisos.esperarMensagem(QString::fromUtf8(c.mensagem));
        TfrmConfigGeral frm;
        avisos.pagina = [&frm] { return frm.paginaAtual(); };
        ASSERT_TRUE(frm.PrepararLojas());
        avisos.verificarPendentes();
        EXPECT_EQ(avisos.paginas, c.pagina ? QStringList{QString::fromLatin1(c.pagina)} : QStringList{});
        auto *ed = frm.findChild<QLineEdit *>(QString::fromLatin1(c.controle));
        ASSERT_TRUE(ed);
        EXPECT_EQ(ed->text(), QString::fromLatin1(c.mostrado));
        EXPECT_EQ(frm.edicao().valor(QString::fromLatin1(c.chave)).trimmed(), QString::fromLatin1(c.mostrado));
        EXPECT_EQ(frm.findChild<QLineEdit *>(QString::fromLatin1(c.controle) + QStringLiteral("_nome"))->text(), QString::fromUtf8(c.nome));
        definirConfig(QString::fromLatin1(c.chave), QString());
    }
    // Any six characters are typed into the terminal; leaving it with one that is no number says so.
    {
        definirConfig(QStringLiteral("CFG_ZFDPDVIMPOBALCAO"), QStringLiteral("3"));
        TfrmConfigGeral frm;
        ASSERT_TRUE(frm.PrepararLojas());
        auto *pdv = frm.findChild<QLineEdit *>(QStringLiteral("edtZfdPdv"));
        ASSERT_TRUE(pdv && pdv->validator());
        QString t = QStringLiteral("A1");
        int pos = 0;
        EXPECT_NE(pdv->validator()->validate(t, pos), QValidator::Invalid);
        EXPECT_EQ(pdv->maxLength(), 6);
        pdv->setText(t);
        prompter->esperarMensagem(QStringLiteral("PDV inválido."));
        emit pdv->editingFinished();
        prompter->verificarPendentes();
        EXPECT_TRUE(pdv->text().isEmpty());
    }
    definirConfig(QStringLiteral("CFG_ZFDPDVIMPOBALCAO"), QString());

    // While imported orders go through the dispatch, the default courier and its search are off.
    definirConfig(QStringLiteral("CFG_CALLCENTER"), QStringLiteral("S"));
    definirConfig(QStringLiteral("CFG_CALLTRABEXPEDICAOPED"), QStringLiteral("S"));
    TfrmConfigGeral frm;
    ASSERT_TRUE(frm.PrepararLojas());
    auto *entregador = frm.findChild<QLineEdit *>(QStringLiteral("cedCALLENTREGADORPADRAO"));
    ASSERT_TRUE(entregador);
    EXPECT_FALSE(entregador->isEnabled());
    for (QPushButton *b : entregador->parentWidget()->findChildren<QPushButton *>())
        EXPECT_FALSE(b->isEnabled());
    auto aceita = [&](const char *controle, const char *texto) {
        auto *ed = frm.findChild<QLineEdit *>(QString::fromLatin1(controle));
        QString t = QString::fromLatin1(texto);
        int pos = 0;
        return ed && ed->validator() && ed->validator()->validate(t, pos) != QValidator::Invalid && t.size() <= ed->maxLength();
    };
    EXPECT_TRUE(aceita("edtCFG_NFEQFXPORTA", "8080"));
    EXPECT_FALSE(aceita("edtCFG_NFEQFXPORTA", "80a"));
    EXPECT_FALSE(aceita("edtCFG_NFEQFXPORTA", "80808"));
    struct Caso
    {
        const char *controle, *digitado, *aoSair;
        int digitos;
    };
    const Caso casos[] = {{"speTEFNUMVIAS", "0", "1", 32767},
                          {"speTEFQTDELINHAESPACAMENTO", "0", "1", 2},
                          {"speCFG_CALLTEMPORECARREGARCONS", "1", "2", 2},
                          {"edtTempRecaCons", "5", "30", 2}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.controle);
        auto *ed = frm.findChild<QLineEdit *>(QString::fromLatin1(c.controle));
        ASSERT_TRUE(ed && ed->validator());
        EXPECT_EQ(ed->maxLength(), c.digitos);
        QString t = QString::fromLatin1(c.digitado);
        ed->validator()->fixup(t);
        EXPECT_EQ(t, QString::fromLatin1(c.aoSair));
    }
}

TEST_F(PaginasIntegracaoTeste, HomologacaoEscondeOEnvioDotzECodigoDesconhecidoDoCallCenterFicaVazio)
{
    definirConfig(QStringLiteral("CFG_FIDELIDADETIPO"), QStringLiteral("1"));
    definirConfig(QStringLiteral("CFG_CALLCENTER"), QStringLiteral("S"));
    definirConfig(QStringLiteral("CFG_CALLCLIENTEPADRAO"), QStringLiteral("9876"));
    definirConfig(QStringLiteral("CFG_CALLENTREGADORPADRAO"), QStringLiteral("987"));
    gerenteNaTela();
    {
        TfrmConfigGeral frm;
        ASSERT_TRUE(frm.PrepararLojas());
        for (const char *controle : {"cedCALLCLIENTEPADRAO", "cedCALLENTREGADORPADRAO"}) {
            auto *ed = frm.findChild<QLineEdit *>(QString::fromLatin1(controle));
            ASSERT_NE(ed, nullptr) << controle;
            EXPECT_TRUE(ed->text().isEmpty()) << controle;
        }
        // outside homologation the transfer settings show, for the Dotz programme
        auto *envio = frm.findChild<QPushButton *>(QStringLiteral("btnConfigEnvio"));
        ASSERT_NE(envio, nullptr);
        EXPECT_FALSE(envio->isHidden());
        EXPECT_TRUE(envio->isEnabled());
        EXPECT_TRUE(frm.edicao().valor(QStringLiteral("CFG_CALLCLIENTEPADRAO")).isEmpty());
        EXPECT_TRUE(frm.edicao().valor(QStringLiteral("CFG_CALLENTREGADORPADRAO")).isEmpty());
        for (const auto &a : frm.edicao().alterados())
            EXPECT_TRUE(a.chave != QLatin1String("CFG_CALLCLIENTEPADRAO") && a.chave != QLatin1String("CFG_CALLENTREGADORPADRAO"))
                << a.chave.toStdString();
        // An unknown customer typed is told on leaving it, and the whole code is selected.
        auto *cliente = frm.findChild<QLineEdit *>(QStringLiteral("cedCALLCLIENTEPADRAO"));
        cliente->setText(QStringLiteral("9876"));
        prompter->esperarMensagem(QStringLiteral("Cliente não cadastrado."));
        emit cliente->editingFinished();
        EXPECT_EQ(cliente->selectedText(), QStringLiteral("9876"));
        prompter->verificarPendentes();
    }
    md->gb_SISTHMLG = true;
    {
        TfrmConfigGeral frm;
        ASSERT_TRUE(frm.PrepararLojas());
        auto *envio = frm.findChild<QPushButton *>(QStringLiteral("btnConfigEnvio"));
        ASSERT_NE(envio, nullptr);
        EXPECT_TRUE(envio->isHidden());
        EXPECT_FALSE(envio->isEnabled());
    }
    md->gb_SISTHMLG = false;
}

} // namespace

// Two passwords that were kept under the program's text cipher: the QZ-Office service's (a
// settings row) and the head-office communicator's (the store row). A store that saved them so
// still reads them; the next save, even of nothing, keeps them under the secrets' key; a new password
// goes there at once; none ever shows in the audit rows.
TEST_F(PaginasIntegracaoTeste, PasswordsOnceUnderTheTextCipherMoveUnderTheSecretsKey)
{
    executar(QStringLiteral("UPDATE OR INSERT INTO CADLOJA (LOJ_CODIGO, LOJ_FANTASIA) VALUES (1, 'Loja Demo') MATCHING (LOJ_CODIGO)"));
    const QString chaveTexto = U_cipher::chaveBasica();
    struct Caso
    {
        const char *nome;
        std::function<void(const QString &)> guardarAntiga; // the old form, as an earlier version saved it
        std::function<QString()> guardada;
        std::function<QString(const cg::Edicao &)> lida;
        std::function<void(cg::Edicao &, const QString &)> trocar;
    };
    const Caso casos[] = {
        {"CFG_WSVEDEZADISENHA",
         [&](const QString &claro) {
             executar(QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, 'CFG_WSVEDEZADISENHA', :V) "
                                     "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"),
                      {{"V", Untfuncoes::Criptografar(claro, chaveTexto)}});
         },
         [&] { return armazenado(QStringLiteral("CFG_WSVEDEZADISENHA")); },
         [](const cg::Edicao &e) { return e.valor(QStringLiteral("CFG_WSVEDEZADISENHA")); },
         [](cg::Edicao &e, const QString &claro) { e.definir(QStringLiteral("CFG_WSVEDEZADISENHA"), claro); }},
        {"LOJ_COM_SENHA",
         [&](const QString &claro) {
             executar(QStringLiteral("UPDATE CADLOJA SET LOJ_COM_USUARIO = 'LOJA1', LOJ_COM_SENHA = :S WHERE LOJ_CODIGO = 1"),
                      {{"S", Untfuncoes::Criptografar(claro, chaveTexto)}});
         },
         [&] { return ler(QStringLiteral("SELECT LOJ_COM_SENHA FROM CADLOJA WHERE LOJ_CODIGO = 1")).asString().trimmed(); },
         [](const cg::Edicao &e) { return e.comunicador().senha; },
         [](cg::Edicao &e, const QString &claro) {
             cg::Comunicador c = e.comunicador();
             c.senha = claro;
             e.definirComunicador(c);
         }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString antiga = QStringLiteral("Qz-Antiga-7");
        c.guardarAntiga(antiga);
        cg::Edicao e = carregada();
        EXPECT_EQ(c.lida(e), antiga);
        EXPECT_EQ(Segredo::decifrarTextoAntigo(c.guardada(), chaveTexto), std::optional<QString>(antiga));
        ASSERT_TRUE(gravarConfirmando(e).gravado()); // nothing changed by hand
        EXPECT_TRUE(Segredo::cifrado(c.guardada())) << c.guardada().toStdString();
        EXPECT_EQ(Segredo::decifrar(c.guardada()), std::optional<QString>(antiga));
        EXPECT_EQ(Segredo::decifrarTextoAntigo(c.guardada(), chaveTexto), std::optional<QString>(antiga));
        EXPECT_EQ(c.lida(carregada()), antiga);

        const QString nova = QStringLiteral("Nova-S3nha-com-quarenta-caracteres-de-fato!");
        cg::Edicao f = carregada();
        c.trocar(f, nova);
        ASSERT_TRUE(gravarConfirmando(f).gravado());
        EXPECT_TRUE(Segredo::cifrado(c.guardada())) << c.guardada().toStdString();
        EXPECT_EQ(Segredo::decifrarTextoAntigo(c.guardada(), chaveTexto), std::optional<QString>(nova));
        EXPECT_EQ(c.lida(carregada()), nova);

        // Under another installation's key it does not open: read as nothing, never as its stored text.
        Segredo::definirChave(QStringLiteral("outra-instalacao"));
        EXPECT_EQ(Segredo::decifrarTextoAntigo(c.guardada(), chaveTexto), std::nullopt);
        EXPECT_TRUE(c.lida(carregada()).isEmpty());
        Segredo::definirChave(QStringLiteral("chave-da-instalacao-de-teste"));

        for (const QString &linha : auditoria()) {
            EXPECT_FALSE(linha.contains(antiga)) << linha.toStdString();
            EXPECT_FALSE(linha.contains(nova)) << linha.toStdString();
        }
    }
}

// The QZ-Office service's password through the settings file: an export opens again with the same
// password, and an import reads each form a file carries as that form: the stored form (with the
// secrets' mark), the password in clear in a file of the present version, and the text cipher a
// file of the first version carried; the save after it keeps the password under the secrets' key.
TEST_F(PaginasIntegracaoTeste, SettingsFileCarriesTheQzOfficePasswordInEachOfItsForms)
{
    const QString chave = QStringLiteral("CFG_WSVEDEZADISENHA");
    const QString senha = QStringLiteral("Qz-Senha-7mIsTa");
    QTemporaryDir dir;
    QString erro;

    // Export then import.
    cg::Edicao e = carregada();
    e.definir(chave, senha);
    ASSERT_TRUE(gravarConfirmando(e).gravado());
    const QString exportado = dir.filePath(QStringLiteral("exportado.json"));
    ASSERT_TRUE(cg::Exportar(carregada(), exportado, erro)) << erro.toStdString();
    QJsonObject raizExportada;
    {
        QFile f(exportado);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray conteudo = f.readAll();
        EXPECT_FALSE(conteudo.contains(senha.toUtf8()));
        raizExportada = QJsonDocument::fromJson(conteudo).object();
    }
    cg::Edicao importada = carregada();
    importada.definir(chave, QStringLiteral("outra"));
    ASSERT_TRUE(cg::Importar(importada, exportado, erro)) << erro.toStdString();
    EXPECT_EQ(importada.valor(chave), senha);

    // The same settings in files written by hand or by an earlier version.
    struct Caso
    {
        const char *nome;
        QJsonValue versao; // undefined: a file without the version
        QString valor;
    };
    const Caso casos[] = {
        {"stored form", 2, Segredo::cifrar(senha)},
        {"in clear", 2, senha},
        {"first version, text cipher", 1, Untfuncoes::Criptografar(senha, U_cipher::chaveBasica())},
        {"first version, stored form", 1, Segredo::cifrar(senha)},
        {"no version, text cipher", QJsonValue(QJsonValue::Undefined), Untfuncoes::Criptografar(senha, U_cipher::chaveBasica())},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QJsonObject raiz = raizExportada;
        QJsonObject chaves = raiz.value(QStringLiteral("chaves")).toObject();
        chaves.insert(chave, c.valor);
        raiz.insert(QStringLiteral("chaves"), chaves);
        raiz.remove(QStringLiteral("versao"));
        if (!c.versao.isUndefined())
            raiz.insert(QStringLiteral("versao"), c.versao);
        const QString arquivo = dir.filePath(QStringLiteral("manual.json"));
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QJsonDocument(raiz).toJson());
        f.close();

        executar(QStringLiteral("DELETE FROM CONFIGGERAL WHERE LOJ_CODIGO = 1 AND CFG_HABILITACAO = 'CFG_WSVEDEZADISENHA'"));
        cg::Edicao g = carregada();
        ASSERT_TRUE(cg::Importar(g, arquivo, erro)) << erro.toStdString();
        EXPECT_EQ(g.valor(chave), senha);
        ASSERT_TRUE(gravarConfirmando(g).gravado());
        EXPECT_TRUE(Segredo::cifrado(armazenado(chave))) << armazenado(chave).toStdString();
        EXPECT_EQ(carregada().valor(chave), senha);
    }
}
