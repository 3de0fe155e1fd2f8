// The corporate agreement's files against a local FTP server: the balance file fetched and
// imported whole or not at all, the members' sales on account reported in the spending file and
// the account-movement file byte for byte, a server that is down leaving the files for the next
// run, and the layouts' edge cases.
#include "ContasTeste.h"
#include "support/ServidorFTPTeste.h"

#include "core/U_cipher.h"
#include "core/Untfuncoes_cipher.h"
#include "core/net/TransferenciaFTP.h"
#include "core/security/Segredo.h"
#include "customers/ConvenioCorporativo.h"
#include "sale/model/TMDContaCliente.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

using namespace ConvenioCorporativo;

QString linhaSaldo(const QString &cartao, const QString &matricula, const QString &nome, const QString &data, const QString &saldo)
{
    return QStringLiteral("001") + cartao + matricula + nome.leftJustified(50, QLatin1Char(' ')) + data + saldo;
}

class ConvenioCorporativoTeste : public ContasTeste
{
protected:
    void SetUp() override
    {
        ContasTeste::SetUp();
        ASSERT_TRUE(pasta.isValid());
        md.DefinirBancoLog(db.log());
        md.sPathExecApli = pasta.path() + QLatin1Char('/');
        md.sPathLOG = md.sPathLogPDV = pasta.filePath(QStringLiteral("Log")) + QLatin1Char('/');
        md.sPathCtaCliente = pasta.filePath(QStringLiteral("CtaCliente")) + QLatin1Char('/');
        md.sPathCtaClienteTemp = md.sPathCtaCliente + QStringLiteral("Temp/");
        md.sPathTMPRelatorio = pasta.path() + QLatin1Char('/');
        QDir().mkpath(md.sPathLOG);
        ASSERT_TRUE(ftp.pronto) << "the local FTP server (/usr/bin/python3 -m pyftpdlib) did not start";
        QDir(ftp.pasta.path()).mkpath(QStringLiteral("envio"));
        executar(QStringLiteral("INSERT INTO CADCONVENIO (LOJ_CODIGO, CNV_CODIGO, CNV_NOME) VALUES (1, 3, 'CORVIMAR')"));
        configurar(QString::number(ftp.porta));
    }
    void configurar(const QString &porta)
    {
        for (const auto &[k, v] : std::initializer_list<std::pair<const char *, QString>>{
                 {"CFG_CTACLIENTE", QStringLiteral("E")},
                 {"CFG_IMPSALDOCTA", QStringLiteral("C")},
                 {"CFG_CNV_CODIGOINTEGRACAO", QStringLiteral("3")},
                 {"CFG_IMPSALDOCTAENDERECOREC", QStringLiteral("127.0.0.1")},
                 {"CFG_IMPSALDOCTAUSUARIOREC", QString::fromLatin1(ServidorFTPTeste::Usuario)},
                 // one password enciphered as the settings keep it, the other stored in clear before
                 {"CFG_IMPSALDOCTASENHAREC", Segredo::cifrar(QString::fromLatin1(ServidorFTPTeste::Senha))},
                 {"CFG_IMPSALDOCTAPORTAREC", porta},
                 {"CFG_IMPSALDOCTAENDERECOENVIO", QStringLiteral("127.0.0.1/envio/")},
                 {"CFG_IMPSALDOCTAUSUARIOENVIO", QString::fromLatin1(ServidorFTPTeste::Usuario)},
                 {"CFG_IMPSALDOCTASENHAENVIO", QString::fromLatin1(ServidorFTPTeste::Senha)},
                 {"CFG_IMPSALDOCTAPORTAENVIO", porta}})
            definirConfig(QString::fromLatin1(k), v);
    }
    void publicar(const QString &nome, const QStringList &linhas)
    {
        QFile f(ftp.arquivo(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write((linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    }
    QByteArray recebido(const QString &nome)
    {
        QFile f(ftp.arquivo(QStringLiteral("envio/") + nome));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<nenhum>");
    }
    // A finished sale put on the account (its whole value carried to it).
    void vendaNaConta(int venda, int vcl, double valor, const char *situacao = "F")
    {
        vendaConta(venda, vcl, dinheiro(valor), situacao);
        executar(QStringLiteral("UPDATE VENDA SET VEN_VLRTRANSFCTACL = VEN_VLRTOTAL WHERE VEN_CONTROLE = :V"), {{"V", venda}});
    }
    int contar(const QString &sql) { return int(ler(sql).asInteger()); }
    // Every log of the terminal (the general one and the agreement's), as one text.
    QString logs()
    {
        QString t;
        for (const QString &f : QDir(md.sPathLOG).entryList(QDir::Files)) {
            QFile a(QDir(md.sPathLOG).filePath(f));
            if (a.open(QIODevice::ReadOnly))
                t += QString::fromUtf8(a.readAll());
        }
        return t;
    }
    QString membros()
    {
        QStringList l;
        auto att = db.anexar();
        auto tr = att->startTransaction();
        const DataSetPtr ds = att->query(*tr, QStringLiteral("SELECT C.CLI_CODIGO, C.CLI_NOME, C.CLI_CARTAO, C.CLI_MATRICULA, C.CNV_CODIGO, "
                                                            "V.VCL_CONTROLE, V.VCL_SITUACAO, S.VCS_SALDO, S.VCS_DATASALDO FROM CADCLIENTE C "
                                                            "LEFT JOIN VENDACLIENTE V ON V.LOJ_CODIGO = C.LOJ_CODIGO AND V.CLI_CODIGO = C.CLI_CODIGO "
                                                            "LEFT JOIN VENDACLIENTESALDO S ON S.LOJ_CODIGO = V.LOJ_CODIGO AND S.VCL_CONTROLE = V.VCL_CONTROLE "
                                                            "ORDER BY C.CLI_CODIGO, S.VCS_DATASALDO"));
        for (ds->First(); !ds->Eof(); ds->Next()) {
            QStringList c;
            for (const char *n : {"CLI_CODIGO", "CLI_NOME", "CLI_CARTAO", "CLI_MATRICULA", "CNV_CODIGO", "VCL_CONTROLE", "VCL_SITUACAO"})
                c << ds->FieldByName(QString::fromLatin1(n)).asString();
            c << ds->FieldByName(QStringLiteral("VCS_SALDO")).asCurrency().toString(2)
              << ds->FieldByName(QStringLiteral("VCS_DATASALDO")).asDate().toString(QStringLiteral("dd/MM/yyyy"));
            l << c.join(QLatin1Char('|'));
        }
        return l.join(QLatin1Char('\n'));
    }

    QTemporaryDir pasta;
    ServidorFTPTeste ftp;
    const QString arquivoDia = QStringLiteral("CRVM13052026.TXT");
    const QStringList saldos{linhaSaldo(QStringLiteral("     12345"), QStringLiteral("00042"), QStringLiteral("JOAO DA SILVA"), QStringLiteral("13052026"),
                                        QStringLiteral("015000")),
                             linhaSaldo(QStringLiteral("0000067890"), QStringLiteral("00007"), QStringLiteral("MARIA SOUZA"), QStringLiteral("13052026"),
                                        QStringLiteral("008050"))};
};

// The whole road: the day's balance file comes in, the members buy on account, and the day's
// spending file and account-movement file reach the client's server as hand-made below.
TEST_F(ConvenioCorporativoTeste, ImportsTheBalanceFileAndSendsTheDaysSpendingAndMovementFiles)
{
    publicar(arquivoDia, saldos);
    ASSERT_EQ(ImportacaoArquivoSaldo(QDate(2026, 5, 13), false), Importacao::Importado);
    EXPECT_EQ(membros(), QStringLiteral("1|JOAO DA SILVA|     12345|42|3|1|A|150.00|13/05/2026\n"
                                        "2|MARIA SOUZA|0000067890|7|3|2|A|80.50|13/05/2026"));
    EXPECT_FALSE(QFile::exists(pasta.filePath(arquivoDia))) << "the fetched file is deleted once imported";

    vendaNaConta(10, 1, 25.90);
    vendaNaConta(11, 1, 4.10);
    vendaNaConta(12, 2, 12.00);
    vendaNaConta(13, 2, 99.00, "C"); // cancelled: not reported
    ASSERT_TRUE(ExportacaoArquivoSaldo(Dia));
    const QByteArray gastos = "RQTV     12345000421405202600300" "0\r\n"
                              "RQTV0000067890000071405202600120" "0\r\n";
    EXPECT_EQ(recebido(QStringLiteral("14052026.TXT")), gastos);
    EXPECT_TRUE(QDir(pastaEnvioSaldo()).entryList(QDir::Files).isEmpty()) << "a file sent does not wait";

    executar(QStringLiteral("INSERT INTO CAIXASITUACAO (LOJ_CODIGO, CAI_DATA, CAI_ABERTO, CAI_CTACLIENTEEXPORTADA) VALUES (1, :D, 'N', 'N')"),
             {{"D", Dia}});
    for (const char *t : {"Aguarde, processando...", "Conectando com o servidor de destino dos dados...", "Enviando o arquivo\r14052026.txt",
                          "Processo finalizado.", "Desconectando..."})
        prompter.permitirMensagem(QString::fromUtf8(t));
    ASSERT_TRUE(GerarArquivoCorvimar({Dia}, false));
    ASSERT_TRUE(EnviarArquivo({Dia}));
    const QByteArray movimento = "RQTV0000012345000421405202600300" "0\r\n"
                                 "RQTV0000067890000071405202600120" "0\r\n";
    EXPECT_EQ(recebido(QStringLiteral("14052026.txt")), movimento);
    EXPECT_EQ(ler(QStringLiteral("SELECT CAI_CTACLIENTEEXPORTADA FROM CAIXASITUACAO WHERE CAI_DATA = :D"), {{"D", Dia}}).asString(), "S");
    EXPECT_FALSE(QFile::exists(md.sPathCtaClienteTemp + QStringLiteral("14052026.txt"))) << "the plain file lives until it is sent";
    // The kept copy: the records enciphered, then the digest of the enciphered lines.
    QFile copia(md.sPathCtaCliente + QStringLiteral("14052026.txt"));
    ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
    const QList<QByteArray> kept = copia.readAll().split('\n');
    ASSERT_GE(kept.size(), 3);
    EXPECT_FALSE(kept[0].contains("RQTV"));
    EXPECT_EQ(kept[2].trimmed().size(), 32);
}

// A line that cannot be read halfway through the file: nothing of the file stays, the operator is
// told, and the next run fetches and imports the corrected file whole.
TEST_F(ConvenioCorporativoTeste, AFileThatFailsHalfwayLeavesNothingAndIsImportedOnTheNextRun)
{
    QStringList ruim = saldos;
    ruim.insert(1, linhaSaldo(QStringLiteral("0000055555"), QStringLiteral("00011"), QStringLiteral("PEDRO"), QStringLiteral("13052026"),
                              QStringLiteral("12X000")));
    publicar(arquivoDia, ruim);
    prompter.esperarMensagemContendo(QStringLiteral("Nada do arquivo foi gravado"));
    EXPECT_EQ(ImportacaoArquivoSaldo(QDate(2026, 5, 13), false), Importacao::Falhou);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM CADCLIENTE")), 0);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM VENDACLIENTE")), 0);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM VENDACLIENTESALDO")), 0);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM CONVENIOARQSALDO")), 0);

    publicar(arquivoDia, saldos);
    EXPECT_EQ(ImportacaoArquivoSaldo(QDate(2026, 5, 13), false), Importacao::Importado);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM VENDACLIENTESALDO")), 2);
    // The next opening of the day leaves the imported file alone; the manual import runs it again
    // onto the same rows.
    EXPECT_EQ(ImportacaoArquivoSaldo(QDate(2026, 5, 13), false), Importacao::JaImportado);
    const QString antes = membros();
    EXPECT_EQ(ImportacaoArquivoSaldo(QDate(2026, 5, 13), true), Importacao::Importado);
    EXPECT_EQ(membros(), antes) << "no second customer, account or balance";
}

// A balance file past the cap its fetch has (left in the folder by hand, or gone astray) is no
// balance file: refused unread, with the reason, and nothing stored.
TEST_F(ConvenioCorporativoTeste, ABalanceFilePastTheCapIsRefusedUnread)
{
    const QString caminho = pasta.filePath(arquivoDia);
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write((saldos.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    f.write(QByteArray(8 * 1024 * 1024, '\n'));
    f.close();
    QString erro;
    EXPECT_EQ(ImportarArquivoSaldo(caminho, arquivoDia, erro), Importacao::Falhou);
    EXPECT_TRUE(erro.contains(QStringLiteral("maior que 8 MB"))) << qPrintable(erro);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM CADCLIENTE")), 0);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM CONVENIOARQSALDO")), 0);
}

// The balance file is not on the server (or the server is down): the operator is told, nothing is
// stored, and the failure is logged with the server, its port, the account's user name and the
// files, never the password.
TEST_F(ConvenioCorporativoTeste, AMissingFileIsToldAndLoggedWithoutThePassword)
{
    prompter.esperarMensagemContendo(QStringLiteral("Não será possível realizar a importação de saldos da Corvimar pois o arquivo "));
    EXPECT_EQ(ImportacaoArquivoSaldo(QDate(2026, 5, 13)), Importacao::SemArquivo);
    const QString log = logs();
    EXPECT_TRUE(log.contains(QStringLiteral("Erro na função ReceberFTP. Mensagem: "))) << qPrintable(log);
    EXPECT_TRUE(log.contains(QStringLiteral(" Host: 127.0.0.1 Port: %1 Username: corvimar FileFrom: %2 FileTo:").arg(ftp.porta).arg(arquivoDia)))
        << qPrintable(log);
    EXPECT_FALSE(log.contains(QString::fromLatin1(ServidorFTPTeste::Senha)));
}

// The sending server refuses the account: the day's file waits, and the log line names the
// server's address with its folder, the port and the user, with neither the typed password nor
// the real one.
TEST_F(ConvenioCorporativoTeste, ARefusedSendingIsLoggedWithoutThePassword)
{
    definirConfig(QStringLiteral("CFG_IMPSALDOCTASENHAENVIO"), QStringLiteral("senhaerrada987"));
    EXPECT_FALSE(ExportacaoArquivoSaldo(Dia));
    EXPECT_EQ(QDir(pastaEnvioSaldo()).entryList(QDir::Files), QStringList{QStringLiteral("14052026.TXT")});
    const QString log = logs();
    EXPECT_TRUE(log.contains(QStringLiteral("Erro na função EnviarFTP. Mensagem: "))) << qPrintable(log);
    EXPECT_TRUE(log.contains(QStringLiteral(" Host: 127.0.0.1/envio Port: %1 Username: corvimar FileFrom: ").arg(ftp.porta))) << qPrintable(log);
    EXPECT_TRUE(log.contains(QStringLiteral(" FileTo:14052026.TXT")));
    EXPECT_FALSE(log.contains(QStringLiteral("senhaerrada987")));
    EXPECT_FALSE(log.contains(QString::fromLatin1(ServidorFTPTeste::Senha)));
}

// A spending file the server did not take waits in the sending folder and goes, first, with the
// next day's file.
TEST_F(ConvenioCorporativoTeste, ASpendingFileNotSentGoesWithTheNextRun)
{
    cliente(1, QStringLiteral("JOAO"));
    executar(QStringLiteral("UPDATE CADCLIENTE SET CNV_CODIGO = 3, CLI_CARTAO = '777', CLI_MATRICULA = '5'"));
    conta(1, 1);
    vendaNaConta(10, 1, 10.00);
    ftp.parar();
    EXPECT_FALSE(ExportacaoArquivoSaldo(Dia));
    EXPECT_EQ(QDir(pastaEnvioSaldo()).entryList(QDir::Files), QStringList{QStringLiteral("14052026.TXT")});
    EXPECT_TRUE(logs().contains(QStringLiteral("Erro na função EnviarFTP. Mensagem: "))) << "the transfer routine's line";

    ServidorFTPTeste outro;
    ASSERT_TRUE(outro.pronto);
    QDir(outro.pasta.path()).mkpath(QStringLiteral("envio"));
    configurar(QString::number(outro.porta));
    EXPECT_TRUE(ExportacaoArquivoSaldo(Dia.addDays(1)));
    QFile f(outro.arquivo(QStringLiteral("envio/14052026.TXT")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("RQTV       777000051405202600100" "0\r\n"));
    EXPECT_TRUE(QFile::exists(outro.arquivo(QStringLiteral("envio/15052026.TXT")))) << "a day without sales still sends its empty file";
    EXPECT_TRUE(QDir(pastaEnvioSaldo()).entryList(QDir::Files).isEmpty());
}

// A balance dated before the one already stored stays out (one log line); a member whose balance
// is zero with nothing spent since has the account closed.
TEST_F(ConvenioCorporativoTeste, AnOlderBalanceIsKeptOutAndAZeroBalanceClosesTheAccount)
{
    publicar(arquivoDia, saldos);
    ASSERT_EQ(ImportacaoArquivoSaldo(QDate(2026, 5, 13)), Importacao::Importado);
    const QString velho = QStringLiteral("CRVM12052026.TXT");
    publicar(velho, {linhaSaldo(QStringLiteral("     12345"), QStringLiteral("00042"), QStringLiteral("JOAO DA SILVA"), QStringLiteral("12052026"),
                                QStringLiteral("099999")),
                     linhaSaldo(QStringLiteral("0000067890"), QStringLiteral("00007"), QStringLiteral("MARIA SOUZA"), QStringLiteral("14052026"),
                                QStringLiteral("000000"))});
    ASSERT_EQ(ImportacaoArquivoSaldo(QDate(2026, 5, 12)), Importacao::Importado);
    EXPECT_EQ(membros(), QStringLiteral("1|JOAO DA SILVA|     12345|42|3|1|A|150.00|13/05/2026\n"
                                        "2|MARIA SOUZA|0000067890|7|3|2|F|0.00|14/05/2026"));
}

// Each file brings the member's whole balance, which replaces the last one: a member who owed 5
// on the earlier balance and is granted 5 by the new file keeps his account open with those 5 to
// spend. (What he owed and what he is granted add up to zero; an account closed on that sum would
// lose the balance just granted, and what he bought on it would leave the open accounts.)
TEST_F(ConvenioCorporativoTeste, ANewBalanceThatCoversWhatTheMemberOwedKeepsTheAccountOpen)
{
    publicar(arquivoDia, saldos);
    ASSERT_EQ(ImportacaoArquivoSaldo(QDate(2026, 5, 13)), Importacao::Importado);
    vendaNaConta(10, 1, 155.00); // JOAO spends 5 more than his 150
    ASSERT_EQ(TMDContaCliente::SaldoClienteIntegracao(1, 1), std::optional<Currency>(dinheiro(-5)));
    publicar(QStringLiteral("CRVM15052026.TXT"), {linhaSaldo(QStringLiteral("     12345"), QStringLiteral("00042"), QStringLiteral("JOAO DA SILVA"),
                                                             QStringLiteral("15052026"), QStringLiteral("000500"))});
    ASSERT_EQ(ImportacaoArquivoSaldo(QDate(2026, 5, 15)), Importacao::Importado);
    EXPECT_EQ(ler(QStringLiteral("SELECT VCL_SITUACAO FROM VENDACLIENTE WHERE VCL_CONTROLE = 1")).asString(), QStringLiteral("A"));
    EXPECT_EQ(TMDContaCliente::SaldoClienteIntegracao(1, 1), std::optional<Currency>(dinheiro(5)));
}

// The balance a member may spend is the latest file's, less what was bought since its date: the
// balances of earlier files do not add up.
TEST_F(ConvenioCorporativoTeste, TheMemberBalanceIsTheLatestFilesLessWhatWasBoughtSince)
{
    publicar(arquivoDia, saldos);
    ASSERT_EQ(ImportacaoArquivoSaldo(QDate(2026, 5, 13)), Importacao::Importado);
    publicar(QStringLiteral("CRVM14052026.TXT"), {linhaSaldo(QStringLiteral("     12345"), QStringLiteral("00042"), QStringLiteral("JOAO DA SILVA"),
                                                             QStringLiteral("14052026"), QStringLiteral("012000"))});
    ASSERT_EQ(ImportacaoArquivoSaldo(QDate(2026, 5, 14)), Importacao::Importado);
    vendaNaConta(10, 1, 25.90);
    vendaConta(11, 1, dinheiro(8.00), "F", QDate(2026, 5, 13)); // before the latest balance: already in it
    EXPECT_EQ(TMDContaCliente::SaldoClienteIntegracao(1, 1), std::optional<Currency>(dinheiro(120.00 - 25.90)));
}

// Members without a registration number cannot be reported: those with a document are listed, the
// operator is told and shown the list; one without a document is left out.
TEST_F(ConvenioCorporativoTeste, MembersWithoutRegistrationNumberAreListed)
{
    cliente(20, QStringLiteral("SEM MATRICULA"));
    cliente(21, QStringLiteral("SEM DOCUMENTO"));
    executar(QStringLiteral("INSERT INTO CADDOCCONSUMIDOR (LOJ_CODIGO, DOC_CODIGO, DOI_CODIGO, DOC_DOCUMENTO) VALUES (1, 1, 1, '529.982.247-25')"));
    executar(QStringLiteral("UPDATE CADCLIENTE SET CNV_CODIGO = 3, CLI_CARTAO = '555'"));
    executar(QStringLiteral("UPDATE CADCLIENTE SET DOC_CODIGO = 1 WHERE CLI_CODIGO = 20"));
    std::vector<SemMatricula> lista;
    ASSERT_TRUE(ClientesSemMatricula(lista));
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(RelatorioSemMatricula(lista, 80).last(),
              QStringLiteral("        20  SEM MATRICULA                                529.982.247-25         555"));
    EXPECT_EQ(RelatorioSemMatricula(lista, 40).mid(4), (QStringList{QStringLiteral("        20  SEM MATRICULA                "),
                                                                   QStringLiteral("              529.982.247-25         555")}));
    QString visto;
    Ganchos::instancia().visualizarRelatorio = [&](const QString &arquivo, const QString &, const QString &) { visto = arquivo; };
    prompter.esperarMensagemContendo(QStringLiteral("Há clientes do convênio Corvimar sem configuração de Matrícula."));
    prompter.responder(false, QStringLiteral("Deseja Imprimir?"));
    EXPECT_FALSE(VeriClieCorxSemMatr());
    Ganchos::instancia().visualizarRelatorio = {};
    EXPECT_TRUE(visto.endsWith(QStringLiteral("RELCLICORXSEMMATR.TXT")));
    // The file shown is as wide as report 98's printer: 40 columns, or 80 when its profile says so.
    const auto linhasVistas = [&] {
        QFile f(visto);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QString::fromLatin1(f.readAll()).split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
    };
    Ganchos::instancia().visualizarRelatorio = [&](const QString &arquivo, const QString &, const QString &) {
        visto = arquivo;
        EXPECT_EQ(linhasVistas().last(), QStringLiteral("        20  SEM MATRICULA                                529.982.247-25         555"));
    };
    executar(QStringLiteral("INSERT INTO CADIMPRESSORA (LOJ_CODIGO, IMP_CODIGO, IMP_TERMICA, IMP_TIPOCOLUNA) VALUES (1, 9, 'N', 3)"));
    executar(QStringLiteral("INSERT INTO RELIMPRPDV (LOJ_CODIGO, PDV_CODIGO, IMP_CODIGO, IMP_PORTA) VALUES (1, :P, 9, 'LPT1')"),
             {{"P", md.iPDV_CODIGO}});
    executar(QStringLiteral("UPDATE OR INSERT INTO CADRELATORIO (LOJ_CODIGO, REL_CODIGO, REL_DESCRICAO) VALUES (1, 98, 'Sem matricula') "
                            "MATCHING (LOJ_CODIGO, REL_CODIGO)"));
    executar(QStringLiteral("INSERT INTO RELIMPRRELA (LOJ_CODIGO, REL_CODIGO, PDV_CODIGO, IMP_CODIGO) VALUES (1, 98, :P, 9)"),
             {{"P", md.iPDV_CODIGO}});
    prompter.esperarMensagemContendo(QStringLiteral("Há clientes do convênio Corvimar sem configuração de Matrícula."));
    prompter.responder(false, QStringLiteral("Deseja Imprimir?"));
    EXPECT_FALSE(VeriClieCorxSemMatr());
    Ganchos::instancia().visualizarRelatorio = {};
    executar(QStringLiteral("UPDATE CADCLIENTE SET CLI_MATRICULA = '9' WHERE CLI_CODIGO = 20"));
    EXPECT_TRUE(VeriClieCorxSemMatr());
}

// The cash opening lists the members without registration number after its import, whether the
// file came or not; a file imported at an earlier opening of the day asks nothing more.
TEST_F(ConvenioCorporativoTeste, TheCashOpeningListsMembersWithoutRegistrationAfterEveryImportAttempt)
{
    cliente(20, QStringLiteral("SEM MATRICULA"));
    executar(QStringLiteral("INSERT INTO CADDOCCONSUMIDOR (LOJ_CODIGO, DOC_CODIGO, DOI_CODIGO, DOC_DOCUMENTO) VALUES (1, 1, 1, '529.982.247-25')"));
    executar(QStringLiteral("UPDATE CADCLIENTE SET CNV_CODIGO = 3, DOC_CODIGO = 1 WHERE CLI_CODIGO = 20"));
    int vistos = 0;
    Ganchos::instancia().visualizarRelatorio = [&](const QString &, const QString &, const QString &) { ++vistos; };
    const QString semMatricula = QStringLiteral("Há clientes do convênio Corvimar sem configuração de Matrícula.");
    prompter.esperarMensagemContendo(QStringLiteral(" não foi encontrado.")).esperarMensagemContendo(semMatricula);
    prompter.responder(false, QStringLiteral("Deseja Imprimir?"));
    EXPECT_EQ(ImportacaoAbertura(QDate(2026, 5, 13)), Importacao::SemArquivo);
    EXPECT_EQ(vistos, 1);
    publicar(arquivoDia, saldos);
    prompter.esperarMensagemContendo(semMatricula);
    prompter.responder(false, QStringLiteral("Deseja Imprimir?"));
    EXPECT_EQ(ImportacaoAbertura(QDate(2026, 5, 13)), Importacao::Importado);
    EXPECT_EQ(vistos, 2);
    EXPECT_EQ(ImportacaoAbertura(QDate(2026, 5, 13)), Importacao::JaImportado);
    EXPECT_EQ(vistos, 2);
    Ganchos::instancia().visualizarRelatorio = {};
}

// A store that names the client but keeps no pre-paid accounts imports the day's balances at the
// cash opening and lists no members: the exchange is not active.
TEST_F(ConvenioCorporativoTeste, WithoutPrePaidAccountsTheCashOpeningImportsAndListsNothing)
{
    definirConfig(QStringLiteral("CFG_CTACLIENTE"), QStringLiteral("O"));
    cliente(20, QStringLiteral("SEM MATRICULA"));
    executar(QStringLiteral("INSERT INTO CADDOCCONSUMIDOR (LOJ_CODIGO, DOC_CODIGO, DOI_CODIGO, DOC_DOCUMENTO) VALUES (1, 1, 1, '529.982.247-25')"));
    executar(QStringLiteral("UPDATE CADCLIENTE SET CNV_CODIGO = 3, DOC_CODIGO = 1 WHERE CLI_CODIGO = 20"));
    int vistos = 0;
    Ganchos::instancia().visualizarRelatorio = [&](const QString &, const QString &, const QString &) { ++vistos; };
    publicar(arquivoDia, saldos);
    EXPECT_EQ(ImportacaoAbertura(QDate(2026, 5, 13)), Importacao::Importado);
    Ganchos::instancia().visualizarRelatorio = {};
    EXPECT_EQ(vistos, 0);
    EXPECT_TRUE(prompter.mensagens.empty()) << prompter.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_GT(ler(QStringLiteral("SELECT COUNT(*) FROM CADCLIENTE WHERE CNV_CODIGO = 3 AND CLI_CODIGO <> 20")).asInteger(), 0);
}

// The closed days not yet sent: their files are written with the end message, sent without a
// question when none is asked for, and told; the audit row names the days as quoted dates.
TEST_F(ConvenioCorporativoTeste, TheDaysNotYetSentAreWrittenToldAndSent)
{
    publicar(arquivoDia, saldos);
    ASSERT_EQ(ImportacaoArquivoSaldo(QDate(2026, 5, 13), false), Importacao::Importado);
    vendaNaConta(10, 1, 25.90);
    executar(QStringLiteral("INSERT INTO CAIXASITUACAO (LOJ_CODIGO, CAI_DATA, CAI_ABERTO, CAI_CTACLIENTEEXPORTADA) VALUES (1, :D, 'N', 'N')"),
             {{"D", Dia}});
    for (const char *t : {"Aguarde, processando...", "Conectando com o servidor de destino dos dados...", "Enviando o arquivo\r14052026.txt",
                          "Processo finalizado.", "Desconectando..."})
        prompter.permitirMensagem(QString::fromUtf8(t));
    prompter.esperarMensagem(QStringLiteral("Arquivo gerado com sucesso.")).esperarMensagem(QStringLiteral("Arquivo Corvimar enviado com sucesso."));
    EXPECT_TRUE(GerarArqCtaClienteDataNaoExportada(1, false));
    EXPECT_EQ(recebido(QStringLiteral("14052026.txt")), QByteArray("RQTV0000012345000421405202600259" "0\r\n"));
    EXPECT_EQ(ler(QStringLiteral("SELECT CAI_CTACLIENTEEXPORTADA FROM CAIXASITUACAO WHERE CAI_DATA = :D"), {{"D", Dia}}).asString(), "S");
    QStringList auditoria;
    {
        auto att = FbAttachment::attach(db.log());
        auto tr = att->startTransaction();
        const DataSetPtr ds = att->query(*tr, QStringLiteral("SELECT LOG_DESCRICAO FROM LOG WHERE MOD_CODIGO = 145 AND LAC_CODIGO = 4"));
        for (ds->First(); !ds->Eof(); ds->Next())
            auditoria << Untfuncoes::Descriptografar(ds->FieldByName(QStringLiteral("LOG_DESCRICAO")).asString(), U_cipher::chaveBasica()).trimmed();
    }
    EXPECT_EQ(auditoria, QStringList{QStringLiteral("V.CAI_DATA IN ('2026/05/14')")});
    // Nothing left to send: false, and nothing said.
    EXPECT_FALSE(GerarArqCtaClienteDataNaoExportada(1, false));
}

TEST(ConvenioCorporativoLayout, TheBalanceLineIsReadByPosition)
{
    LinhaSaldo l;
    QString erro;
    ASSERT_TRUE(lerLinhaSaldo(linhaSaldo(QStringLiteral("ABC0000001"), QStringLiteral("00123"), QStringLiteral("  ANA  "), QStringLiteral("31022026"),
                                         QStringLiteral("000105")),
                              l, erro));
    EXPECT_EQ(l.cartao, "ABC0000001");
    EXPECT_EQ(l.matricula, 123);
    EXPECT_EQ(l.nome, "ANA");
    EXPECT_EQ(l.data, QDate(1899, 12, 30)) << "an invalid date";
    EXPECT_EQ(l.saldo, Currency::fromDouble(1.05));
    EXPECT_FALSE(lerLinhaSaldo(linhaSaldo(QStringLiteral("0000000001"), QStringLiteral("0A123"), QStringLiteral("X"), QStringLiteral("01012026"),
                                          QStringLiteral("000100")),
                               l, erro));
    EXPECT_EQ(erro, "Matrícula inválida: \"0A123\"");
}

TEST(ConvenioCorporativoLayout, MovementRecords)
{
    struct Caso
    {
        const char *cartao, *matricula;
        double valor;
        bool numerico;
        const char *registro;
    } casos[] = {
        {"12345", "42", 30.0, false, "RQTV     12345000421405202600300" "0"},
        {"12345", "42", 30.0, true, "RQTV0000012345000421405202600300" "0"},
        {"ABC", "7", 0.05, true, "RQTV0000000000000071405202600000" "5"},
        {"ABC", "X9", 1.01, false, "RQTV       ABC0000014052026000101"},
        {"123456789012", "123456", 12345.67, false, "RQTV123456789012123456140520261234567"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(registroMovimento(QString::fromLatin1(c.cartao), QString::fromLatin1(c.matricula), QDate(2026, 5, 14), Currency::fromDouble(c.valor),
                                    c.numerico),
                  QString::fromLatin1(c.registro))
            << c.cartao << " " << c.valor;
}

TEST(ConvenioCorporativoLayout, TheServerAddressSplitsIntoHostAndFolder)
{
    struct Caso
    {
        const char *endereco, *host, *pasta;
    } casos[] = {{"ftp.corvimar.com.br/", "ftp.corvimar.com.br", ""},
                 {"ftp.corvimar.com.br/saldos/loja1", "ftp.corvimar.com.br", "saldos/loja1/"},
                 {"10.0.0.5", "10.0.0.5", ""}};
    for (const Caso &c : casos) {
        const TransferenciaFTP::Servidor s = TransferenciaFTP::servidorDoEndereco(QString::fromLatin1(c.endereco));
        EXPECT_EQ(s.host, c.host);
        EXPECT_EQ(s.pasta, c.pasta);
    }
}

} // namespace
