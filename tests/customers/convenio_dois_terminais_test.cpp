// Two terminal processes paying the same agreement at once, on the store's database through a
// Firebird server on loopback: each was shown the whole debt, each pays more than half of it, and
// only one payment is stored; the agreement's accounts never owe less than nothing.
#include "core/db/FbClient.h"
#include "customers/PagamentoConvenio.h"
#include "sale/model/TMD.h"
#include "core/Prompt.h"
#include "support/ServidorFirebird.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QProcess>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace {

const char *const kConexaoCnv = "MENDRO_CONVENIO_CONEXAO"; // set: this process is a terminal
// The parent test sets these three variables under the same names for each child it starts, so the
// database address, password and PDV number stay off the command line.
const char *const kSenhaCnv = "MENDRO_CONVENIO_SENHA";
const char *const kPdvCnv = "MENDRO_CONVENIO_PDV";
// Looked up with QStringList::contains, which matches whole entries, so it must equal the recorded
// message exactly, accents and final full stop included.
const QString kFalhou = QStringLiteral("Não foi possível realizar o pagamento de cliente. Por favor, realize-o novamente.");

// The operator at a terminal: confirms the payment, declines the receipt and reads every message
// (the refused terminal is told why, in the database's words or the payment's).
class OperadorConvenio : public Prompter
{
public:
    void mensagem(const PromptMessage &m) override
    {
        // Only messages flagged both exibir and modal are kept; the check after a refused payment
        // searches this list.
        if (m.exibir && m.modal)
            textos << m.texto;
    }
    // Yes only to a question containing this text; every other question, the receipt included,
    // gets no, so the process never waits for a person.
    bool confirmar(const PromptQuestion &q) override { return q.texto.contains(QStringLiteral("Confirma pagamento?")); }
    bool credenciais(const QString &, const QString &, bool, PromptCredentials &) override { return false; }
    QStringList textos;
};

// One terminal: opens the agreement payment, enters 60.00 in cash against the debt it was shown,
// waits for a line on its input and confirms. Prints "pago" or "recusado".
class FilhoTerminalConvenio : public ::testing::Test
{
public:
    // Talks to the parent over pipes: prints "pronto" once the payment is filled in, blocks for
    // one input line, then prints the result. A failed ASSERT returns before "pronto", and the
    // parent's wait then fails instead of releasing the other terminal.
    void TestBody() override
    {
        OperadorConvenio operador;
        PromptService::instalar(&operador);
        auto md = std::make_unique<TMD>();
        TMDCore::makeCurrent(md.get());
        FbConnectionParams p;
        p.database = qEnvironmentVariable(kConexaoCnv);
        p.user = QStringLiteral("SYSDBA");
        p.password = qEnvironmentVariable(kSenhaCnv);
        md->abrirConexao(p);
        // Store 1, like the user name below, has to match the rows the parent inserts.
        md->iLOJ_CODIGO = md->iLojaPadrao = 1;
        md->iPDV_CODIGO = qEnvironmentVariableIntValue(kPdvCnv);
        md->dCAI_DATA = QDate(2026, 5, 14);
        md->iCAI_ABERTURA = 1;
        md->sUSU_NOME = QStringLiteral("OPERADOR");
        md->sMOE_SIMBOLO = QStringLiteral("R$");
        {
            // The inner block destroys the payment while the current TMD and the prompter are
            // still in place.
            PagamentoConvenio pg;
            ASSERT_TRUE(pg.Abrir());
            ASSERT_TRUE(pg.Cliente(QStringLiteral("3"))) << operador.textos.join('|').toStdString();
            // Two open sales of 50.00 give a debt of 100.00, shown as a negative balance. Both
            // terminals must read it before either pays, or the second would not start from the
            // same debt.
            ASSERT_EQ(pg.saldo(), Currency(-100));
            ASSERT_TRUE(pg.ValorPagar(Currency(60)));
            ASSERT_TRUE(pg.Finalizador(QStringLiteral("1")));
            ASSERT_TRUE(pg.ValorFinalizador(Currency(60)));
            std::printf("pronto\n");
            // Output to a pipe is buffered; without the flush the parent would not see "pronto"
            // while this process blocks below.
            std::fflush(stdout);
            std::string linha;
            std::getline(std::cin, linha); // both confirm together
            const bool pago = pg.FinalizarPagto();
            std::printf(pago ? "pago\n" : "recusado\n");
            std::fflush(stdout);
            if (!pago) {
                // EXPECT rather than ASSERT, so the clean-up below still runs; a failure still
                // reaches the parent through the exit code.
                EXPECT_TRUE(operador.textos.contains(kFalhou)) << operador.textos.join('|').toStdString();
            }
        }
        // Both registrations point at locals of this method, so they are withdrawn before those
        // are destroyed.
        TMDCore::forget(md.get());
        PromptService::instalar(nullptr);
    }
};

// Runs during static initialisation, so the terminal test is registered before the tests run, and
// only in a process with the variable set. An ordinary run never lists it.
const bool registradoTerminalConvenio = [] {
    if (qEnvironmentVariableIsEmpty(kConexaoCnv))
        return false;
    ::testing::RegisterTest("FilhoTerminalConvenio", "Executar", nullptr, nullptr, __FILE__, __LINE__,
                            []() -> FilhoTerminalConvenio * { return new FilhoTerminalConvenio; });
    return true;
}();

TEST(ConvenioDoisTerminais, TwoTerminalsPayingTheSameDebtAtOnceStoreOnlyOnePayment)
{
    ServidorFirebird servidor;
    if (!servidor.motivo.empty())
        GTEST_SKIP() << "two-terminal agreement test skipped: " << servidor.motivo;
    TestDatabase db; // written here first, served by the server from then on
    db.executar(QStringLiteral("INSERT INTO CADUSUARIO (USU_NOME, PER_CODIGO) VALUES ('OPERADOR', 0)"));
    db.executar(QStringLiteral("INSERT INTO CADPERMISSAO (LOJ_CODIGO, USU_NOME, PRG_FORM, PER_TIPOACESSO) VALUES (1, 'OPERADOR', 'frmPagtoConvenio', '2')"));
    db.executar(QStringLiteral("INSERT INTO CADCONVENIO (LOJ_CODIGO, CNV_CODIGO, CNV_NOME) VALUES (1, 3, 'METALURGICA')"));
    db.executar(QStringLiteral("INSERT INTO CADFINALIZADOR (LOJ_CODIGO, FIN_CODIGO, FIN_NOME, FIN_ATIVO, FIN_EMITCVALE, FIN_AUTGERENTE, FIN_CVALE) "
                               "VALUES (1, 1, 'DINHEIRO', 'S', 'N', 'N', 'N')"));
    // Client, account and sale share the number i, one 50.00 sale per account. A payment of 60.00
    // cannot fit in one account, so it has to reach the second.
    for (int i : {1, 2}) {
        db.executar(QStringLiteral("INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME, CNV_CODIGO) VALUES (1, :C, 'CLIENTE', 3)"), {{"C", i}});
        db.executar(QStringLiteral("INSERT INTO VENDACLIENTE (LOJ_CODIGO, VCL_CONTROLE, CLI_CODIGO, VCL_SITUACAO) VALUES (1, :C, :C2, 'A')"),
                    {{"C", i}, {"C2", i}});
        db.executar(QStringLiteral("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VCL_CONTROLE, VEN_SITUACAO, VEN_VLRTOTAL, PDV_CODIGO, "
                                   "CAI_ABERTURA) VALUES (1, '2026-05-13', :V, :C, 'F', 50, 1, 1)"),
                    {{"V", 10 + i}, {"C", i}});
    }
    const QString banco = db.lojaPath();

    QProcess terminais[2];
    QByteArray lidos[2];
    for (int i = 0; i < 2; ++i) {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QString::fromLatin1(kConexaoCnv), servidor.conexao(banco));
        e.insert(QString::fromLatin1(kSenhaCnv), servidor.senha);
        e.insert(QString::fromLatin1(kPdvCnv), QString::number(3 + i));
        terminais[i].setProcessEnvironment(e);
        // Starts this same executable again; the filter leaves only the test that the environment
        // makes it register.
        terminais[i].start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=FilhoTerminalConvenio.Executar")});
        ASSERT_TRUE(terminais[i].waitForStarted(10000));
    }
    for (int i = 0; i < 2; ++i)
        while (!lidos[i].contains("pronto\n")) {
            // Output may arrive in pieces and mixed with the test framework's own lines, so it is
            // accumulated until the marker appears.
            ASSERT_TRUE(terminais[i].waitForReadyRead(60000)) << lidos[i].toStdString() << terminais[i].readAllStandardError().toStdString();
            lidos[i] += terminais[i].readAllStandardOutput();
        }
    // Reached only when both terminals hold the full debt on screen; either one may win from here.
    for (QProcess &t : terminais) {
        t.write("\n");
        ASSERT_TRUE(t.waitForBytesWritten(10000));
    }
    int pagos = 0, recusados = 0;
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(terminais[i].waitForFinished(120000));
        const QByteArray saida = lidos[i] + terminais[i].readAllStandardOutput();
        // A refused terminal also exits with 0; another code means a check inside the child
        // failed.
        EXPECT_EQ(terminais[i].exitCode(), 0) << saida.toStdString() << terminais[i].readAllStandardError().toStdString();
        // "recusado" does not contain "pago", so the two counts cannot overlap.
        pagos += saida.count("pago\n");
        recusados += saida.count("recusado\n");
    }
    // Read after both processes have ended, so the new transaction sees whatever they committed.
    auto att = FbAttachment::attach(servidor.parametros(banco));
    auto tr = att->startTransaction();
    auto ds = att->query(*tr, QStringLiteral("SELECT COUNT(*) AS N, CAST(COALESCE(SUM(VCP_VALOR), 0) AS NUMERIC(15,2)) AS S "
                                             "FROM VENDACLIENTEPAGTO WHERE VCP_CANCELADO = 'N'"));
    ds->First();
    EXPECT_EQ(ds->FieldByName(QStringLiteral("N")).asInteger(), 2); // one payment, split over the two accounts
    // Two stored payments would give 120.00, more than the 100.00 owed.
    EXPECT_EQ(ds->FieldByName(QStringLiteral("S")).asCurrency(), Currency(60));
    EXPECT_EQ(pagos, 1);
    EXPECT_EQ(recusados, 1);
}

} // namespace
