// The TEF page of the general settings: the store's card-payment row (TEFCONFIG) shown on the page,
// the rules between the card client's type and its options, the save checks, and the row written
// back (inserted for a store that has none, whatever other stores hold) without touching the card
// layer's identification counter or the settings rows.
#include "ConfigGeralTeste.h"

#include "backoffice/config/geral/ui/TfrmConfigGeral.h"
#include "core/U_cipher.h"
#include "core/Untfuncoes_cipher.h"
#include "core/db/FbClient.h"
#include "core/settings/TMDConfigFiscal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>

namespace {

QString colunaTef(const char *coluna) { return cg::kPrefixoTef + QString::fromLatin1(coluna); }

class TefConfigTeste : public ConfigGeralTeste
{
protected:
    void dadosExtras() override
    {
        ConfigGeralTeste::dadosExtras();
        // Every save asks for a site-code mode.
        executar(QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, 'CFG_TIPOVENDAPDV', 'S') "
                                "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"));
        // A dedicated D-TEF store with credit only; the cancellation column never set.
        executar(QStringLiteral("UPDATE OR INSERT INTO TEFCONFIG (LOJ_CODIGO, TEF_ID, TEF_TIPOINTEGRACAO, TEF_DEDICADO, TEF_TRABCREDITO, "
                                "TEF_TRABDEBITO, TEF_REQ, TEF_NUMVIAS, TEF_CODIGOLOJA, TEF_ENDERECOSERVIDOR, TEF_CNC) "
                                "VALUES (1, 41, 1, 'S', 'S', 'N', '/tef/req', 2, 'L0001', '10.0.0.2', NULL) MATCHING (LOJ_CODIGO)"));
    }

    void SetUp() override
    {
        ConfigGeralTeste::SetUp();
        md->DefinirBancoLog(db.log());
    }

    static bool habilitado(const cg::Edicao &e, const char *controle)
    {
        const cg::Campo *c = cg::campo(QString::fromLatin1(controle));
        EXPECT_NE(c, nullptr) << controle;
        return c && (!c->habilitado || c->habilitado(e));
    }

    QString coluna(const char *nome, int loja = 1)
    {
        const SqlValue v = ler(QStringLiteral("SELECT %1 FROM TEFCONFIG WHERE LOJ_CODIGO = :L").arg(QString::fromLatin1(nome)), {{"L", loja}});
        return v.isNull() ? QStringLiteral("<nulo>") : v.asString().trimmed();
    }

    QStringList auditoria()
    {
        QStringList l;
        auto att = FbAttachment::attach(db.log());
        auto tr = att->startTransaction();
        const DataSetPtr ds = att->query(*tr, QStringLiteral("SELECT * FROM LOG ORDER BY LOG_CODIGO"));
        for (ds->First(); !ds->Eof(); ds->Next())
            l << QStringLiteral("%1/%2/%3")
                     .arg(ds->FieldByName(QStringLiteral("MOD_CODIGO")).asInteger())
                     .arg(ds->FieldByName(QStringLiteral("LAC_CODIGO")).asInteger())
                     .arg(Untfuncoes::Descriptografar(ds->FieldByName(QStringLiteral("LOG_DESCRICAO")).asString(),
                                                      U_cipher::cipherKey(U_cipher::CipherKey::StringBasica)));
        return l;
    }
};

TEST_F(TefConfigTeste, LinhaDaLojaMostradaNaPagina)
{
    const cg::Edicao e = carregada();
    const std::vector<std::pair<const char *, const char *>> esperado = {
        {"TEF_ID", "41"},          {"TEF_TIPOINTEGRACAO", "1"}, {"TEF_NUMVIAS", "2"},     {"TEF_DEDICADO", "S"},
        {"TEF_TRABCREDITO", "S"},  {"TEF_TRABDEBITO", "N"},     {"TEF_REQ", "/tef/req"}, {"TEF_CODIGOLOJA", "L0001"},
        {"TEF_CNC", "S"}, // an empty cancellation column shows the box checked
    };
    for (const auto &[c, v] : esperado)
        EXPECT_EQ(e.valor(colunaTef(c)), QString::fromLatin1(v)) << c;
    // Nothing differs from the row as it was read.
    EXPECT_TRUE(e.alterados().empty());

    executar(QStringLiteral("UPDATE TEFCONFIG SET TEF_CNC = 'N' WHERE LOJ_CODIGO = 1"));
    EXPECT_FALSE(carregada().marcado(colunaTef("TEF_CNC")));
}

// A store whose settings have no row yet still shows its TEF row, so that a save does not write
// a blank page over it.
TEST_F(TefConfigTeste, LojaSemConfiguracaoMostraSuaLinhaDoTef)
{
    executar(QStringLiteral("DELETE FROM CONFIGGERAL WHERE LOJ_CODIGO = 1"));
    const cg::Edicao e = carregada();
    EXPECT_EQ(e.valor(colunaTef("TEF_NUMVIAS")), QStringLiteral("2"));
    EXPECT_EQ(e.valor(colunaTef("TEF_CODIGOLOJA")), QStringLiteral("L0001"));
}

TEST_F(TefConfigTeste, TipoDoClienteHabilitaSeusControles)
{
    struct Caso
    {
        int tipo;
        std::vector<const char *> habilitados;
        std::vector<const char *> desabilitados;
    };
    const std::vector<Caso> casos = {
        {0,
         {"edtTEFID", "dirTEFREQ", "dirTEFRESP", "dirTEFREQTECBAN", "dirTEFRESPTECBAN", "dirTEFREQHIPERCARD", "dirTEFRESPHIPERCARD", "ckbTEFCNC",
          "ckbTEF_DEDICADO"},
         {"dirTEF_DTEFCUPOM", "ckbTEF_CONFIRMTOTVENDAPINPAD", "ckbTEF_TRABCREDITO", "edtTEF_CODIGOLOJA", "EdtTEF_ENDERECOSERVIDOR",
          "ckb_TEF_TrabCartaoDigitado"}},
        {1,
         {"dirTEF_DTEFCUPOM", "ckbTEF_CONFIRMTOTVENDAPINPAD", "ckbTEF_CapturaCPFPinPad", "ckbTEF_TRABCREDITO", "ckbTEF_TRABVOUCHER"},
         {"edtTEFID", "dirTEFREQ", "ckbTEF_DEDICADO", "edtTEF_CODIGOLOJA", "ckb_TEF_TrabCartaoDigitado"}},
        {2,
         {"edtTEF_CODIGOLOJA", "EdtTEF_ENDERECOSERVIDOR", "ckb_TEF_TrabCartaoDigitado", "ckbTEF_TRABDEBITO", "ckbTEF_CAPTURACPFFIDELIDADEPINPAD"},
         {"dirTEFREQ", "dirTEFRESP", "dirTEFREQTECBAN", "dirTEFRESPTECBAN", "dirTEFREQHIPERCARD", "dirTEFRESPHIPERCARD", "dirTEF_DTEFCUPOM",
          "ckbTEF_DEDICADO", "ckbTEFCNC"}},
    };
    cg::Edicao e = carregada();
    for (const Caso &c : casos) {
        e.definir(colunaTef("TEF_TIPOINTEGRACAO"), QString::number(c.tipo));
        for (const char *h : c.habilitados)
            EXPECT_TRUE(habilitado(e, h)) << "tipo " << c.tipo << " " << h;
        for (const char *d : c.desabilitados)
            EXPECT_FALSE(habilitado(e, d)) << "tipo " << c.tipo << " " << d;
    }
}

TEST_F(TefConfigTeste, RegrasDoTipoEDasVias)
{
    cg::Edicao e = carregada();
    // SiTef checks "TEF Dedicado"; the standard client enables it and keeps its check.
    e.definir(colunaTef("TEF_DEDICADO"), QStringLiteral("N"));
    e.definir(colunaTef("TEF_TIPOINTEGRACAO"), QStringLiteral("2"));
    EXPECT_TRUE(e.marcado(colunaTef("TEF_DEDICADO")));
    e.definir(colunaTef("TEF_TRABCARTAODIGITADO"), QStringLiteral("S"));
    e.definir(colunaTef("TEF_TIPOINTEGRACAO"), QStringLiteral("0"));
    EXPECT_TRUE(e.marcado(colunaTef("TEF_DEDICADO")));
    EXPECT_TRUE(habilitado(e, "ckbTEF_DEDICADO"));
    // Any type but SiTef drops the typed card.
    EXPECT_FALSE(e.marcado(colunaTef("TEF_TRABCARTAODIGITADO")));
    e.definir(colunaTef("TEF_TIPOINTEGRACAO"), QStringLiteral("2"));
    e.definir(colunaTef("TEF_TRABCARTAODIGITADO"), QStringLiteral("S"));
    e.definir(colunaTef("TEF_TIPOINTEGRACAO"), QStringLiteral("1"));
    EXPECT_FALSE(e.marcado(colunaTef("TEF_TRABCARTAODIGITADO")));

    // The customer's copy only: one copy, not editable; unchecked it is editable again at 1.
    e.definir(colunaTef("TEF_TIPOINTEGRACAO"), QStringLiteral("0"));
    e.definir(colunaTef("TEF_NUMVIAS"), QStringLiteral("3"));
    e.definir(colunaTef("TEF_IMPAPENASVIACLIENTE"), QStringLiteral("S"));
    EXPECT_EQ(e.valor(colunaTef("TEF_NUMVIAS")), QStringLiteral("1"));
    EXPECT_FALSE(habilitado(e, "speTEFNUMVIAS"));
    e.definir(colunaTef("TEF_IMPAPENASVIACLIENTE"), QStringLiteral("N"));
    EXPECT_EQ(e.valor(colunaTef("TEF_NUMVIAS")), QStringLiteral("1"));
    EXPECT_TRUE(habilitado(e, "speTEFNUMVIAS"));

    // The instalments follow the credit and keep their check when disabled.
    e.definir(colunaTef("TEF_TIPOINTEGRACAO"), QStringLiteral("1"));
    e.definir(colunaTef("TEF_TRABCREDITOPARC"), QStringLiteral("S"));
    EXPECT_TRUE(habilitado(e, "ckbTEF_TRABCREDITOPARC"));
    e.definir(colunaTef("TEF_TRABCREDITO"), QStringLiteral("N"));
    EXPECT_FALSE(habilitado(e, "ckbTEF_TRABCREDITOPARC"));
    EXPECT_TRUE(e.marcado(colunaTef("TEF_TRABCREDITOPARC")));
    EXPECT_FALSE(habilitado(e, "ckbTEF_TRABDEBITOPREDATADO")); // debit is off in the row

    // The homologated version does not offer the loyalty document on the PIN pad.
    MDConfigFiscal->gb_SISTHMLG = true;
    EXPECT_FALSE(habilitado(e, "ckbTEF_CAPTURACPFFIDELIDADEPINPAD"));
    MDConfigFiscal->gb_SISTHMLG = false;
}

TEST_F(TefConfigTeste, RecusasDaPagina)
{
    struct Caso
    {
        std::vector<std::pair<const char *, const char *>> colunas;
        const char *mensagem; // empty: the save passes
        const char *controle;
    };
    const std::vector<Caso> casos = {
        {{{"TEF_TIPOINTEGRACAO", "0"}, {"TEF_REQ", ""}}, "Digite o caminho do diretório de envio de dados para o TEF padrão.", "dirTEFREQ"},
        {{{"TEF_TIPOINTEGRACAO", "0"}, {"TEF_REQ", "/r"}, {"TEF_RESP", "/r"}, {"TEF_TBREQ", "/r"}, {"TEF_TBRESP", "/r"}, {"TEF_HCREQ", "/r"}},
         "Digite o caminho do diretório de retorno de dados para o TEF HIPERCARD.", "dirTEFRESPHIPERCARD"},
        {{{"TEF_NUMVIAS", "0"}}, "Número de vias do comprovante TEF inválido.", "speTEFNUMVIAS"},
        {{{"TEF_TIPOINTEGRACAO", "2"}, {"TEF_ENDERECOSERVIDOR", " "}}, "Favor informar o Endereço do Servidor.", "EdtTEF_ENDERECOSERVIDOR"},
        // The library clients need no folders.
        {{{"TEF_TIPOINTEGRACAO", "1"}, {"TEF_REQ", ""}}, "", ""},
    };
    for (const Caso &c : casos) {
        cg::Edicao e = carregada();
        for (const auto &[col, v] : c.colunas)
            e.definir(colunaTef(col), QString::fromUtf8(v));
        const auto r = cg::verificar(e, gerente());
        if (!*c.mensagem) {
            EXPECT_FALSE(r.has_value()) << (r ? r->mensagem.toStdString() : std::string());
            continue;
        }
        ASSERT_TRUE(r.has_value()) << c.mensagem;
        EXPECT_EQ(r->mensagem, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(r->pagina, QStringLiteral("pgTEF"));
        EXPECT_EQ(r->controle, QString::fromLatin1(c.controle));
    }
    // Saving another page does not hold the store to its card row (a standard client without its folders).
    executar(QStringLiteral("UPDATE TEFCONFIG SET TEF_TIPOINTEGRACAO = 0 WHERE LOJ_CODIGO = 1"));
    cg::Edicao e = carregada();
    e.definir(QStringLiteral("CFG_TEFPREENCHERVLRCONTAGEM"), QStringLiteral("S"));
    EXPECT_FALSE(cg::verificar(e, gerente()).has_value());
}

TEST_F(TefConfigTeste, GravadaNaLinhaDaLojaERelida)
{
    cg::Edicao e = carregada();
    const std::vector<std::pair<const char *, const char *>> novos = {
        {"TEF_TIPOINTEGRACAO", "2"}, {"TEF_ENDERECOSERVIDOR", "10.1.1.1"}, {"TEF_CODIGOLOJA", ""},       {"TEF_NUMVIAS", "3"},
        {"TEF_TRABVOUCHER", "S"},    {"TEF_CONFIRMTOTVENDAPINPAD", "S"},  {"TEF_QTDELINHAESPACAMENTO", "12"},
    };
    for (const auto &[c, v] : novos)
        e.definir(colunaTef(c), QString::fromLatin1(v));
    ASSERT_TRUE(gravarConfirmando(e).gravado());

    const std::vector<std::pair<const char *, const char *>> linha = {
        {"TEF_TIPOINTEGRACAO", "2"}, {"TEF_ENDERECOSERVIDOR", "10.1.1.1"}, {"TEF_CODIGOLOJA", "0"}, // blank store code stored as "0"
        {"TEF_NUMVIAS", "3"},        {"TEF_TRABVOUCHER", "S"},             {"TEF_DEDICADO", "S"},
        {"TEF_QTDELINHAESPACAMENTO", "12"}, {"TEF_CNC", "S"},              {"TEF_TRABDEBITO", "N"},
        {"TEF_ID", "41"}, // the card layer's counter is left alone
    };
    for (const auto &[c, v] : linha)
        EXPECT_EQ(coluna(c), QString::fromLatin1(v)) << c;
    // None of it went to the settings rows.
    EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(*) FROM CONFIGGERAL WHERE CFG_HABILITACAO STARTING WITH 'TEFCONFIG'")).asInteger(), 0);
    // The type and the PIN-pad confirmation have their own audit rows.
    const QStringList log = auditoria();
    EXPECT_TRUE(log.contains(QStringLiteral("157/2/Tef Direção (DLL) >> SiTef Interativo (DLL)"))) << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("158/2/Habilitado"))) << log.join(QLatin1Char('\n')).toStdString();

    const cg::Edicao relida = carregada();
    for (const auto &[c, v] : novos)
        if (qstrcmp(c, "TEF_CODIGOLOJA") != 0) {
            EXPECT_EQ(relida.valor(colunaTef(c)), QString::fromLatin1(v)) << c;
        }
}

TEST_F(TefConfigTeste, LojaSemLinhaGanhaASuaMesmoComOutrasLojas)
{
    // Another store has a row; this one has none and its page shows blank controls.
    executar(QStringLiteral("DELETE FROM TEFCONFIG"));
    executar(QStringLiteral("INSERT INTO TEFCONFIG (LOJ_CODIGO, TEF_TIPOINTEGRACAO, TEF_NUMVIAS) VALUES (7, 1, 4)"));
    cg::Edicao e = carregada();
    EXPECT_TRUE(e.valor(colunaTef("TEF_NUMVIAS")).isNull());
    // A save of other pages writes no card row: the store keeps card payments off.
    e.definir(QStringLiteral("CFG_TEFPREENCHERVLRCONTAGEM"), QStringLiteral("S"));
    ASSERT_TRUE(gravarConfirmando(e).gravado());
    EXPECT_EQ(ler(QStringLiteral("SELECT COUNT(*) FROM TEFCONFIG WHERE LOJ_CODIGO = 1")).asInteger(), 0);

    e.definir(colunaTef("TEF_TIPOINTEGRACAO"), QStringLiteral("1"));
    e.definir(colunaTef("TEF_NUMVIAS"), QStringLiteral("2"));
    ASSERT_TRUE(gravarConfirmando(e).gravado());
    EXPECT_EQ(coluna("TEF_TIPOINTEGRACAO"), QStringLiteral("1"));
    EXPECT_EQ(coluna("TEF_DEDICADO"), QStringLiteral("S"));
    EXPECT_EQ(coluna("TEF_NUMVIAS", 7), QStringLiteral("4"));
}

TEST_F(TefConfigTeste, ArquivoDeConfiguracaoNaoLevaALinhaDoTef)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("cfg.json"));
    QString erro;
    cg::Edicao e = carregada();
    ASSERT_TRUE(cg::Exportar(e, arquivo, erro)) << erro.toStdString();
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(f.readAll().contains("TEFCONFIG"));
    // Importing the file keeps the page's row as loaded.
    ASSERT_TRUE(cg::Importar(e, arquivo, erro)) << erro.toStdString();
    EXPECT_EQ(e.valor(colunaTef("TEF_NUMVIAS")), QStringLiteral("2"));
}

TEST_F(TefConfigTeste, TelaMostraALinhaESegueOTipo)
{
    gerenteNaTela();
    TfrmConfigGeral frm;
    ASSERT_TRUE(frm.PrepararLojas());
    frm.ExibirPagina(QStringLiteral("pgTEF"));
    auto *tipo = frm.findChild<QComboBox *>(QStringLiteral("cbxTipoTef"));
    auto *servidor = frm.findChild<QLineEdit *>(QStringLiteral("EdtTEF_ENDERECOSERVIDOR"));
    auto *dedicado = frm.findChild<QCheckBox *>(QStringLiteral("ckbTEF_DEDICADO"));
    ASSERT_TRUE(tipo && servidor && dedicado);
    EXPECT_EQ(tipo->currentText(), QStringLiteral("Tef Direção (DLL)"));
    EXPECT_EQ(servidor->text(), QStringLiteral("10.0.0.2"));
    EXPECT_FALSE(servidor->isEnabled());
    tipo->setCurrentIndex(2);
    EXPECT_TRUE(servidor->isEnabled());
    EXPECT_FALSE(dedicado->isEnabled());
    EXPECT_TRUE(dedicado->isChecked());
    EXPECT_EQ(frm.edicao().valor(colunaTef("TEF_TIPOINTEGRACAO")), QStringLiteral("2"));
}

} // namespace
