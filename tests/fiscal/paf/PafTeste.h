/*
 * Sets up, for each test, its own database, temporary folder, data module and simulated printer,
 * and takes them down afterwards. SetUp works in order: the printer's files, the module made
 * current and connected, the terminal and its printer, then the services and hooks, and last the
 * first reading and the legal files' folder. The helpers share that temporary folder, which holds
 * the printer's roll, the legal files and the scratch files of the signature check. A test usually
 * inserts rows, calls a writer, then compares the written lines with and without regard to the
 * signature.
 */
#pragma once
// A terminal of store 1 with the simulated Bematech printer (model 2), its day opened by an X
// reading, the legal files' folder in the test's folder and a scripted operator.
#include "core/TMDCore.h"
#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/Untecf_instalar.h"
#include "fiscal/ecf/drivers/Untbematech.h"
#include "fiscal/paf/Untpafecf.h"
#include "fiscal/paf/Untpafecf_ganchos.h"
#include "sale/model/TMD.h"
#include "support/ScriptedPrompter.h"
#include "support/SimuladorECF.h"
#include "support/TerminalTeste.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

class PafTeste : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed ASSERT leaves SetUp at once; GoogleTest then skips the test body but still
        // calls TearDown, so TearDown has to cope with md and prompter being null.
        ASSERT_TRUE(pasta.isValid());
        ASSERT_TRUE(SimuladorECF::novaImpressora(pasta.path()));
        prompter = std::make_unique<ScriptedPrompter>();
        md = std::make_unique<TMD>();
        TMDCore::makeCurrent(md.get());
        md->abrirConexao(db.loja());
        TerminalTeste::identificar(*md, pasta.path());
        TerminalTeste::ligarImpressora(pasta.path());
        Untecf::InstalarServicosECF();
        Untpafecf::RegistrarGanchos();
        ASSERT_TRUE(SimuladorECF::registrarImpressora());
        ASSERT_TRUE(Untecf::LeituraX(2)); // the day's first document
        md->sPathArqsPAF = pasta.filePath(QStringLiteral("PAF"));
        md->gr_VersSistPAF = 5.6;
        // Terminal 3 is the one the tests tie their CADECF rows to. The row names no PDV_ATIVO, so
        // a test that depends on an active terminal sets it itself.
        db.executar("INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO, PDV_DESCRICAO) VALUES (1, 3, 'Caixa 3')");
    }

    void TearDown() override
    {
        // The hook's lambda captures this fixture, while the hooks object outlives it: left in
        // place, it would be called on a destroyed test.
        Untpafecf::GanchosPAF::instancia().pedirNomeArquivo = {};
        md.reset();
        TMDCore::makeCurrent(nullptr);
        prompter.reset();
        TerminalTeste::desligarImpressora();
    }

    // The operator answers each file-name box with nomeDado (gives up when empty); every box
    // asked is noted in pedidos as "title|prompt|proposal".
    void responderNomesDeArquivo()
    {
        Untpafecf::GanchosPAF::instancia().pedirNomeArquivo = [this](const QString &titulo, const QString &rotulo, QString &nome) {
            // Noted before the give-up check, so a cancelled box is recorded too, and before nome
            // is overwritten, so the third part is the proposal and not the answer.
            pedidos << titulo + QLatin1Char('|') + rotulo + QLatin1Char('|') + nome;
            if (!nomeDado)
                return false;
            nome = *nomeDado;
            return true;
        };
    }
    QStringList pedidos;
    // No value means the operator cancels; a blank string is still an answer and reaches the
    // writer as the chosen name.
    std::optional<QString> nomeDado;

    // What the printer printed so far.
    QString bobina() const
    {
        QFile f(QDir(pasta.path()).filePath(QStringLiteral("bematech-bobina.txt")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // Answers -1 when the query fails or brings no row, so neither can pass for a count of 0.
    int contar(const QString &sql, const SqlParams &params = {})
    {
        DataSetPtr ds;
        if (md->Consultar(sql, ds, 3, params) != 1 || ds->RecordCount() == 0)
            return -1;
        return int(ds->Field(0).asInteger());
    }

    void produto(int codigo, const QString &descricao, const QString &barras = {}, const QString &unidade = QStringLiteral("UN"),
                 const QString &ativo = QStringLiteral("S"))
    {
        db.executar("INSERT INTO CADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_DESCRICAO, PRO_UNIDADE, PRO_ATIVO) VALUES (1, :P, :D, :U, :A)",
                    {{"P", codigo}, {"D", descricao}, {"U", unidade}, {"A", ativo}});
        // Without barras a default SqlValue is bound instead of empty text; the technical index
        // then prints the product code, as it does for product 20.
        db.executar("INSERT INTO RCADPRODUTO (LOJ_CODIGO, PRO_CODIGO, PRO_ST, PRO_ALIQUOTA, PRO_CODBARRA) VALUES (1, :P, 'T', '18.00', :B)",
                    {{"P", codigo}, {"B", barras.isEmpty() ? SqlValue() : SqlValue(barras)}});
    }

    // The file's lines (ANSI, CR LF) without its signature line.
    static QStringList linhasSemAssinatura(const QString &arquivo)
    {
        QFile f(arquivo);
        // Latin-1 gives one character per byte, so a line's size() is its width in the file.
        // "A\r\nEAD0F\r\n" splits into "A", "EAD0F" and an empty piece; the two steps below drop
        // the last two and leave "A".
        QStringList l = f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n")) : QStringList();
        if (!l.isEmpty() && l.constLast().isEmpty())
            l.removeLast();
        if (!l.isEmpty() && l.constLast().startsWith(QStringLiteral("EAD")))
            l.removeLast();
        return l;
    }

    // Checks the file's EAD line as an outside party would: openssl, the public key's modulus and
    // exponent 65537, the PKCS#1 v1.5 signature of the MD5 of every byte before the line.
    ::testing::AssertionResult assinaturaConfere(const QString &arquivo)
    {
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly))
            return ::testing::AssertionFailure() << "cannot read " << arquivo.toStdString();
        const QByteArray tudo = f.readAll();
        const int i = tudo.lastIndexOf("\r\nEAD");
        if (i < 0)
            return ::testing::AssertionFailure() << "no EAD line";
        // The line end before EAD belongs to the signed bytes. In "Z1\r\nEAD0F" i is 2: the
        // content is the first 4 bytes, and the hex digits start at 7, after CR, LF and the three
        // letters.
        const QByteArray conteudo = tudo.left(i + 2);
        const QByteArray assinatura = QByteArray::fromHex(tudo.mid(i + 5).trimmed());
        const QDir d(pasta.path());
        const auto gravar = [&](const char *nome, const QByteArray &b) {
            QFile o(d.filePath(QLatin1String(nome)));
            return o.open(QIODevice::WriteOnly) && o.write(b) == b.size();
        };
        if (!gravar("conteudo.bin", conteudo) || !gravar("assinatura.bin", assinatura)
            || !gravar("chave.cnf", "asn1=SEQUENCE:chave\n[chave]\nn=INTEGER:0x" + Untpafecf::ChavePublica().toLatin1()
                                         + "\ne=INTEGER:65537\n"))
            return ::testing::AssertionFailure() << "cannot write the check's files";
        const auto rodar = [&](const QStringList &args, QString &saida) {
            QProcess p;
            p.setWorkingDirectory(d.path());
            p.start(QStringLiteral("openssl"), args);
            p.waitForFinished(30000);
            saida = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
            return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        };
        QString saida;
        // openssl first builds the DER key from the modulus and exponent in chave.cnf, then turns
        // it into the PEM public key that dgst -verify reads; the second command runs only if the
        // first succeeded.
        if (!rodar({"asn1parse", "-genconf", "chave.cnf", "-out", "chave.der", "-noout"}, saida)
            || !rodar({"rsa", "-RSAPublicKey_in", "-inform", "DER", "-in", "chave.der", "-pubout", "-out", "chave.pem"}, saida))
            return ::testing::AssertionFailure() << "key: " << saida.toStdString();
        if (!rodar({"dgst", "-md5", "-verify", "chave.pem", "-signature", "assinatura.bin", "conteudo.bin"}, saida))
            return ::testing::AssertionFailure() << "openssl: " << saida.toStdString();
        return ::testing::AssertionSuccess();
    }

    // Declared before md, so the database and the folder are destroyed after the module that uses
    // them.
    TestDatabase db;
    QTemporaryDir pasta;
    std::unique_ptr<TMD> md;
    std::unique_ptr<ScriptedPrompter> prompter;
};
