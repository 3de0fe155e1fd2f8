/*
 * Gives each printing test a store database, a TMD module acting as terminal 1 of store 1, and a
 * temporary folder for its files. SetUp opens the connection and fills the module before making it
 * current; TearDown withdraws it. In between, the helpers write configuration and printer rows as
 * upserts, so a test may call them again with new values. Configuration changes also reload the
 * module, which printer rows do not.
 */
#include "ImpressaoFixture.h"

#include <QFile>

void ImpressaoFixture::SetUp()
{
    // A fatal failure here ends SetUp and skips the test body, though GoogleTest still runs
    // TearDown.
    ASSERT_TRUE(pasta.isValid());
    md.abrirConexao(db.loja());
    md.iLOJ_CODIGO = 1;
    md.iLojaPadrao = 1;
    md.iPDV_CODIGO = 1;
    md.iCAI_ABERTURA = 1;
    md.dCAI_DATA = QDate(2026, 5, 14);
    md.sUSU_NOME = QStringLiteral("OPERADOR");
    md.sFUN_NOME = QStringLiteral("MARIA");
    md.sMOE_SIMBOLO = QStringLiteral("R$");
    md.sPathExecApli = pasta.path();
    md.sPathDados = pasta.path();
    md.sPathLOG = pasta.filePath(QStringLiteral("Log"));
    // The module's fields are filled before it becomes current, and the configuration is loaded
    // after that by definirConfig.
    TMDCore::makeCurrent(&md);
    definirConfig(QStringLiteral("CFG_QTDECASASDEC"), QStringLiteral("0"));
}

void ImpressaoFixture::TearDown()
{
    // md is a member of the fixture, so its address has to be withdrawn before the fixture is
    // destroyed.
    TMDCore::forget(&md);
}

void ImpressaoFixture::executar(const QString &sql, const SqlParams &params)
{
    db.executar(sql, params);
}

void ImpressaoFixture::definirConfig(const QString &chave, const QString &valor)
{
    executar(QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) VALUES (1, :K, :V) "
                            "MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"),
             {{"K", chave}, {"V", valor}});
    // Writing the row alone leaves the values md has already loaded unchanged; the reload brings
    // the new one in.
    md.CarregarConfigGeral();
}

void ImpressaoFixture::instalarImpressora(int imp, int pdv, const QString &porta, std::initializer_list<int> relatorios,
                                          const QString &termica, int tipoColuna)
{
    executar(QStringLiteral("UPDATE OR INSERT INTO CADIMPRESSORA (LOJ_CODIGO, IMP_CODIGO, IMP_MARCAMOD, IMP_TERMICA, IMP_TIPOCOLUNA, "
                            "IMP_AEXPANDIDO, IMP_DEXPANDIDO, IMP_AJUSTBOB, IMP_CMDGUILHOTINA, IMP_GAVETA, IMP_VERIFICACAO, "
                            "IMP_PAUSAIMPRESSAO, IMP_WINDOWS) "
                            "VALUES (1, :IMP, 'Teste', :TERMICA, :TIPO, '27,33,32', '27,33,0', 2, '29,86,1', "
                            "'27,112,0,25,250', 0, 'S', 'N') MATCHING (LOJ_CODIGO, IMP_CODIGO)"),
             {{"IMP", imp}, {"TERMICA", termica}, {"TIPO", tipoColuna}});
    // The printer is part of the match, so one terminal can hold several printers, each with its
    // own port.
    executar(QStringLiteral("UPDATE OR INSERT INTO RELIMPRPDV (LOJ_CODIGO, PDV_CODIGO, IMP_CODIGO, IMP_PORTA) "
                            "VALUES (1, :PDV, :IMP, :PORTA) MATCHING (LOJ_CODIGO, PDV_CODIGO, IMP_CODIGO)"),
             {{"PDV", pdv}, {"IMP", imp}, {"PORTA", porta}});
    for (int rel : relatorios) {
        executar(QStringLiteral("UPDATE OR INSERT INTO CADRELATORIO (LOJ_CODIGO, REL_CODIGO, REL_DESCRICAO, REL_ARQUIVO, REL_PREVIEW) "
                                "VALUES (1, :REL, 'Relatorio', 'modelo.rep', 'S') MATCHING (LOJ_CODIGO, REL_CODIGO)"),
                 {{"REL", rel}});
        // The match leaves out IMP_CODIGO: a report has one printer per terminal. Installing
        // printer 1 and then printer 2 on terminal 1 for the same report moves that report to
        // printer 2.
        executar(QStringLiteral("UPDATE OR INSERT INTO RELIMPRRELA (LOJ_CODIGO, REL_CODIGO, PDV_CODIGO, IMP_CODIGO) "
                                "VALUES (1, :REL, :PDV, :IMP) MATCHING (LOJ_CODIGO, REL_CODIGO, PDV_CODIGO)"),
                 {{"REL", rel}, {"PDV", pdv}, {"IMP", imp}});
    }
}

QByteArray ImpressaoFixture::ler(const QString &arquivo) const
{
    QFile f(arquivo);
    // A file that cannot be opened and an empty file both come back as an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
