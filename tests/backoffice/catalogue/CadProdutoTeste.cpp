/*
 * Sets up a back-office terminal for the product registration tests and gives them helpers to open
 * screens, change settings and read back the audit log. SetUp fills the store database first and
 * only then creates the module that connects to it. The screens work on that current module, so
 * they must be opened after SetUp and destroyed before TearDown.
 */
#include "CadProdutoTeste.h"

#include "backoffice/catalogue/ui/TfrmCadGrupoProduto.h"
#include "backoffice/catalogue/ui/TfrmCadProduto.h"
#include "core/U_cipher.h"
#include "core/Untfuncoes_cipher.h"
#include "core/db/Schema.h"
#include "sale/model/TMD.h"
#include "support/Modal.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>

namespace {

// Runs the script's commands one by one in file order. It returns void because ASSERT_TRUE can be
// used only in such a function.
void rodarScript(TestDatabase &db, const QString &arquivo)
{
    QFile f(QStringLiteral(MENDRO_DEMO_DIR "/") + arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
    for (const QString &cmd : Schema::dividirComandos(QString::fromUtf8(f.readAll())))
        db.executar(cmd);
}

} // namespace

void CadProdutoTeste::SetUp()
{
    ASSERT_TRUE(pasta.isValid());
    executar("INSERT INTO CADLOJA (LOJ_CODIGO, LOJ_FANTASIA, LOJ_CRT) VALUES (1, 'Loja Centro', 3)");
    rodarScript(db, QStringLiteral("0200_catalogue.sql"));
    rodarScript(db, QStringLiteral("2700_catalogue_products.sql"));
    executar("INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO, PDV_DESCRICAO) VALUES (1, 3, 'Caixa 3')");
    // Access '2' lets ANA change data, '1' lets BETO only view it. A test switches operator by
    // changing md->sUSU_NOME.
    for (const char *form : {"frmCadProduto", "frmCadGrupoProduto", "FRMCADTRADUCAO"}) {
        executar("INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) VALUES (1, 'ANA', :F, '2')",
                 {{"F", QString::fromLatin1(form)}});
        executar("INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) VALUES (1, 'BETO', :F, '1')",
                 {{"F", QString::fromLatin1(form)}});
    }
    executar("INSERT INTO CADUSUARIO (USU_NOME, USU_SENHA, PER_CODIGO) VALUES ('ANA', 'x', 0)");
    executar("INSERT INTO CADUSUARIO (USU_NOME, USU_SENHA, PER_CODIGO) VALUES ('BETO', 'x', 0)");

    prompter = std::make_unique<ScriptedPrompter>();
    prompter->permitirMensagem(QStringLiteral("Aguarde, processando..."));
    md = std::make_unique<TMD>();
    TMDCore::makeCurrent(md.get());
    md->abrirConexao(db.loja());
    md->DefinirBancoLog(db.log());
    // These identity values repeat the rows inserted above: store 1, terminal 3 and tax regime 3.
    // Change both sides together.
    md->iLojaPadrao = md->iLOJ_CODIGO = 1;
    md->iPDV_CODIGO = 3;
    md->iCAI_ABERTURA = 1;
    md->sUSU_NOME = QStringLiteral("ANA");
    md->iLOJ_CRT = 3;
    md->dCAI_DATA = QDate::currentDate();
    md->sMOE_SIMBOLO = QStringLiteral("R$");
    md->sPathImagem = pasta.filePath(QStringLiteral("Imagens")) + QLatin1Char('/');
    md->sPathLOG = pasta.filePath(QStringLiteral("Log")) + QLatin1Char('/');
    md->sPathLogPDV = md->sPathLOG;
    md->sPathDados = pasta.path() + QLatin1Char('/');
    // Only the log folder is created; the images folder does not exist until something makes it.
    QDir().mkpath(md->sPathLOG);
    // Comes last because it needs the open connection and the store number.
    md->CarregarConfigGeral();
}

void CadProdutoTeste::TearDown()
{
    // The module goes first, then the pointer to it is cleared so that no later test finds a
    // destroyed module as current.
    md.reset();
    TMDCore::makeCurrent(nullptr);
    prompter.reset();
}

void CadProdutoTeste::executar(const QString &sql, const SqlParams &params)
{
    db.executar(sql, params);
}

SqlValue CadProdutoTeste::ler(const QString &sql, const SqlParams &params)
{
    return db.ler(sql, params);
}

void CadProdutoTeste::definirConfig(const QString &chave, const QString &valor)
{
    // Matching on store and key makes a second call for the same key replace its value instead of
    // adding a row.
    executar(QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, :K, :V) "
                            "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"),
             {{"K", chave}, {"V", valor}});
    // The module keeps the settings it has loaded, so without this the new value would stay in the
    // database unseen.
    md->CarregarConfigGeral();
}

std::unique_ptr<TfrmCadProduto> CadProdutoTeste::abrirProduto()
{
    // The control field and form name are shared static state, set before the constructor so that
    // the screen is built with its own and not those of the last screen opened.
    Untcadpadrao::SetCodControle(QStringLiteral("PRO_CODIGO"));
    Untcadpadrao::SetFrmName(QStringLiteral("frmCadProduto"));
    auto f = std::make_unique<TfrmCadProduto>();
    QStringList lojas;
    EXPECT_TRUE(md->PopulaLoja(lojas, md->sUSU_NOME, QStringLiteral("frmCadProduto")));
    f->cbxLoja()->addItems(lojas);
    f->cbxLoja()->setCurrentIndex(TMDLojas::SelecionarLoja(md->iLOJ_CODIGO, lojas));
    f->show();
    // Called by hand because setting a combo's index from code does not emit the activated signal
    // that a user's choice does.
    f->cbxLojaClickProduto();
    return f;
}

std::unique_ptr<TfrmCadGrupoProduto> CadProdutoTeste::abrirGrupo()
{
    Untcadpadrao::SetCodControle(QStringLiteral("GRP_CODIGO"));
    Untcadpadrao::SetFrmName(QStringLiteral("frmCadGrupoProduto"));
    auto f = std::make_unique<TfrmCadGrupoProduto>();
    QStringList lojas;
    EXPECT_TRUE(md->PopulaLoja(lojas, md->sUSU_NOME, QStringLiteral("frmCadGrupoProduto")));
    f->cbxLoja()->addItems(lojas);
    f->cbxLoja()->setCurrentIndex(TMDLojas::SelecionarLoja(md->iLOJ_CODIGO, lojas));
    f->show();
    return f;
}

void CadProdutoTeste::carregar(TCadPadrao &f, const QString &codigo)
{
    // Focus comes first so that the Return counts as pressed in the code field.
    f.edtCodigo()->setFocus();
    f.edtCodigo()->setText(codigo);
    tecla(&f, Qt::Key_Return);
}

QString CadProdutoTeste::criarImagem(const QString &nome, const char *formato, int lado)
{
    QDir().mkpath(pasta.filePath(QStringLiteral("origem")));
    const QString caminho = pasta.filePath(QStringLiteral("origem/") + nome);
    QImage img(lado, lado, QImage::Format_RGB32);
    img.fill(Qt::red);
    // The format is passed explicitly, so it decides the content whatever the name says: "a.png"
    // with "BMP" is a bitmap. A repeated name overwrites the earlier file.
    EXPECT_TRUE(img.save(caminho, formato));
    return caminho;
}

QStringList CadProdutoTeste::auditoria(int modulo)
{
    QStringList r;
    // A separate connection with a new transaction, so it sees the audit rows committed so far.
    // The texts are stored encrypted and are decrypted here: action 4 with text "X" comes back as
    // "4:X".
    auto att = FbAttachment::attach(db.log());
    auto tr = att->startTransaction();
    DataSetPtr ds = att->query(*tr, QStringLiteral("SELECT LAC_CODIGO, LOG_DESCRICAO FROM LOG WHERE MOD_CODIGO = :M ORDER BY LOG_CODIGO"),
                               {{QStringLiteral("M"), modulo}});
    for (ds->First(); !ds->Eof(); ds->Next())
        r << ds->Field(0).asString() + QLatin1Char(':') + Untfuncoes::Descriptografar(ds->Field(1).asString(), U_cipher::cipherKey(U_cipher::CipherKey::StringBasica));
    return r;
}
