/*
 * Gives each test a terminal joined to a simulated printer, and the steps to work it. SetUp
 * creates the printer in the test's folder first, then the operator and the terminal on the
 * database, and connects the two last; TearDown takes them apart. The helpers sell and close a
 * coupon through the facade, read the serial and grand total from the driver, and write or
 * decipher the registration file.
 */
#include "EcfTeste.h"

#include "core/U_cipher.h"
#include "core/Untfuncoes_cipher.h"
#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/drivers/Untbematech.h"
#include "sale/model/TMD.h"
#include "support/SimuladorECF.h"
#include "support/TerminalTeste.h"

#include <QFile>

using SimuladorECF::controle;
using SimuladorECF::pastaPlataforma;

void EcfTeste::SetUp()
{
    ASSERT_TRUE(pasta.isValid());
    ASSERT_TRUE(SimuladorECF::novaImpressora(pasta.path()));

    prompter = std::make_unique<ScriptedPrompter>();
    md = std::make_unique<TMD>();
    TMDCore::makeCurrent(md.get());
    md->abrirConexao(db.loja());
    TerminalTeste::identificar(*md, pasta.path());
    TerminalTeste::ligarImpressora(pasta.path());

    executar("INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO, PDV_DESCRICAO) VALUES (1, 3, 'Caixa 3')");
}

void EcfTeste::TearDown()
{
    // The terminal is destroyed while it is still the current one and the scripted operator still
    // exists, so its destructor can use both.
    md.reset();
    TMDCore::makeCurrent(nullptr);
    prompter.reset();
    TerminalTeste::desligarImpressora();
}

void EcfTeste::simular(const char *chave, const QString &valor)
{
    ASSERT_EQ(controle()(chave, valor.toLatin1().constData()), 1) << chave;
}

QString EcfTeste::serieImpressora()
{
    QString s;
    EXPECT_TRUE(Untbematech::Bem1_NumSerie(s));
    return s.trimmed();
}

// A failed ASSERT leaves only this helper, not the test that called it; a caller that depends on
// the sale has to check for the failure itself.
void EcfTeste::venderCafe()
{
    ASSERT_TRUE(Untecf::AbrirCupom(2, {}, "0", {}, {}));
    ASSERT_TRUE(Untecf::RegistrarItem({.Modelo = 2, .Codigo = "1", .Descricao = "CAFE", .Aliquota = "FF",
                                       .TipoQtde = "I", .Qtde = "1", .VlrUnit = "3,00", .Unidade = "UN",
                                       .NumItem = 1}));
    ::tFinalizadores dinheiro;
    dinheiro.ECF_DESCRICAO = "Dinheiro";
    dinheiro.Valor = Currency(3);
    QString coo, ccf;
    // The coupon number is read while the coupon is open, because the closing below needs it. ccf
    // is passed on empty.
    ASSERT_TRUE(Untecf::NumeroCupom(2, coo));
    // The payment and the gross value are both 3, matching one unit at 3,00, so the coupon closes
    // with nothing owed and no change.
    ASSERT_TRUE(Untecf::FinalizarCupom({.Modelo = 2, .NumSerie = serieImpressora(), .COO = coo, .CCF = ccf,
                                        .Finalizadores = {dinheiro}, .VlrBruto = Currency(3)}));
}

QString EcfTeste::gtImpressora()
{
    QString gt;
    EXPECT_TRUE(Untbematech::Bem1_NumeroGT(gt));
    return Untecf::FormatarGT(gt);
}

void EcfTeste::registrar(const QString &serie, const QString &gt)
{
    ASSERT_TRUE(SimuladorECF::registrar(serie, gt));
}

void EcfTeste::registrarImpressora()
{
    ASSERT_TRUE(SimuladorECF::registrarImpressora());
}

QStringList EcfTeste::linhasArquivo()
{
    QFile f(Untecf::ArquivoECFIni());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString chave = U_cipher::cipherKey(U_cipher::CipherKey::RegistrationFile);
    QStringList linhas;
    // Each line is deciphered separately, with its line ending removed first, since the ending is
    // not part of the ciphered text.
    for (const QByteArray &l : f.readAll().split('\n'))
        if (!l.trimmed().isEmpty())
            linhas << Untfuncoes::Descriptografar(QString::fromLatin1(l).remove(QLatin1Char('\r')), chave);
    return linhas;
}

void EcfTeste::executar(const QString &sql, const SqlParams &params)
{
    db.executar(sql, params);
}

int EcfTeste::contar(const QString &sql, const SqlParams &params)
{
    DataSetPtr ds;
    // A failed query and an empty result both give -1, so a real count of 0 can still be told
    // apart.
    if (md->Consultar(sql, ds, 3, params) != 1 || ds->RecordCount() == 0)
        return -1;
    return int(ds->Field(0).asInteger());
}

QString EcfTeste::logECF()
{
    QFile f(md->ArquivoLogECF(QStringLiteral("BEMATECH"), QDate::currentDate()));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).right(3000) : QString();
}
