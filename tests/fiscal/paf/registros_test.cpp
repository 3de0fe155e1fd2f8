// The legal registers files on a small store of two days: the movement-by-ECF file and the PAF-ECF
// registers file, each line worked out by hand from the layouts, their signatures checked with
// openssl; the period checks that refuse to write them; the identification loaded at start and the
// state profile.
#include "PafTeste.h"

#include "core/Untfuncoes_number.h"

#include "core/settings/TMDSettings.h"
#include "fiscal/paf/Untpafecf_dados.h"
#include "fiscal/paf/Untpafecf_ganchos.h"
#include "fiscal/paf/Untpafecf_movimento.h"
#include "fiscal/paf/Untpafecf_registrospaf.h"
#include "fiscal/paf/Untpafecf_relacao.h"
#include "support/Arquivos.h"

#include <QDirIterator>

namespace {

// Pads on the right with blanks and, because of the last argument, also cuts longer text, so the
// result is exactly n characters wide.
QString pad(const QString &t, int n)
{
    return t.leftJustified(n, QLatin1Char(' '), true);
}

// A run of n zeros, for numeric fields that the layouts fill when there is no value.
QString z(int n)
{
    return QString(n, QLatin1Char('0'));
}

// The serial has the full 20 characters of its field. Its last 14, 456789ABCDEF99, go into the
// names of the movement files.
const QString kSerie = QStringLiteral("BE0123456789ABCDEF99");
const QString kModelo = pad(QStringLiteral("MP-4000 TH FI"), 20);
// The model as it is written for a record changed outside the program: each blank of the
// 20-character field becomes a question mark, both between the words and in the padding.
const QString kModeloMarcado = QStringLiteral("MP-4000?TH?FI???????");
const QString kMD5 = QStringLiteral("ABCDEF0123456789ABCDEF0123456789");
// The store's CNPJ as the registers show it, without the punctuation that loja stores.
const QString kCnpjLoja = QStringLiteral("12345678000195");
const QDate kDia1(2026, 1, 10);
const QDate kDia2(2026, 1, 11);

// Fixture with a program folder, a data store and two hooks of its own. Each test starts from the
// movement that loja inserts; tests of the registers file add registrosDaLoja on top.
class RegistrosPAF : public PafTeste
{
protected:
    // The base set-up comes first because md, the database and the temporary folder are used from
    // here on. The program folder must exist before the two files are written into it.
    void SetUp() override
    {
        PafTeste::SetUp();
        md->sPathTMPRelatorio = pasta.filePath(QStringLiteral("tmp")) + QLatin1Char('/');
        QDir().mkpath(md->sPathTMPRelatorio);
        prog = pasta.filePath(QStringLiteral("prog"));
        ASSERT_TRUE(QDir().mkpath(prog));
        // Makes the program look for its own files in the temporary folder. The setting outlives
        // the test, so TearDown puts it back.
        Untpafecf::DefinirPastaPrograma(prog);
        // An empty list of program files is enough here; what counts is that the file exists,
        // since without it the loading ends in ListaAusente.
        gravar(QStringLiteral("ArqMendroPAF.INI"), {});
        // LinhasArquivoIdentificacao also supplies the check line, so the file is accepted. The
        // numbers keep their punctuation here to show that R01 strips it: 111.222.333 becomes
        // 00000111222333.
        gravar(QString::fromLatin1(Untpafecf::kArquivoIdentificacao),
               Untpafecf::LinhasArquivoIdentificacao({"PAF_LAUDO=LAU0042", "PAF_CNPJ=98.765.432/0001-10", "PAF_RAZAOSOCIAL=SOFTWARE HOUSE LTDA",
                                                      "PAF_IE=111.222.333", "PAF_IM=4455", "PAF_NOMEPAF=MENDRO", "PAF_VERSAOPAF=2.1",
                                                      "PAF_VERSAOER=01.04", "PAF_UF=SP"}));
        // Stands in for the Z-counter correction. It succeeds while erroCRZ is empty; a test that
        // fills erroCRZ gets a failure with that text.
        Untpafecf::GanchosPAF::instancia().corrigirCRZ = [this](const QDate &, const QDate &, QString &erro) {
            erro = erroCRZ;
            return erroCRZ.isEmpty();
        };
        // Instead of opening a viewer, notes the title and the file path, joined by a bar.
        Untpafecf::GanchosPAF::instancia().visualizarRelatorio = [this](const QString &arquivo, const QString &, const QString &titulo,
                                                                        const QString &) { vistos << titulo + QLatin1Char('|') + arquivo; };
        loja();
    }
    // Both hooks capture this fixture, so they are removed from the shared instance before the
    // base class tears down the rest.
    void TearDown() override
    {
        Untpafecf::GanchosPAF::instancia().corrigirCRZ = {};
        Untpafecf::GanchosPAF::instancia().visualizarRelatorio = {};
        Untpafecf::DefinirPastaPrograma({});
        PafTeste::TearDown();
    }

    // Writes a Latin-1 file in the program folder with CRLF after each line, the last one
    // included. An empty list gives a file of zero bytes. A failed assertion leaves just this
    // helper, not the test that called it.
    void gravar(const QString &nome, const QStringList &linhas)
    {
        QFile f(QDir(prog).filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write((linhas.join(QStringLiteral("\r\n")) + (linhas.isEmpty() ? QString() : QStringLiteral("\r\n"))).toLatin1());
    }

    // The store, its printer number 5 and two days of movement.
    void loja()
    {
        // UPDATE OR INSERT with MATCHING gives the row these values whether or not the base set-up
        // already made one.
        db.executar("UPDATE OR INSERT INTO CADLOJA (LOJ_CODIGO, LOJ_CNPJ, LOJ_IE, LOJ_IM, LOJ_RAZAOSOCIAL) VALUES (1, '12.345.678/0001-95', "
                    "'123.456.789', 'IM-77', 'MENDRO DEMO LTDA') MATCHING (LOJ_CODIGO)");
        db.executar("UPDATE OR INSERT INTO DADOSPAF (PAF_CODIGO, PAF_MD5EXEPRINCIPAL) VALUES (1, :M) MATCHING (PAF_CODIGO)", {{"M", kMD5}});
        db.executar("DELETE FROM CADECF"); // the simulator's printer has no movement here
        db.executar("UPDATE OR INSERT INTO CADECFMODELO (ECF_CODIGO, ECF_MODELO, ECF_DESCRICAOMODELO) VALUES (2, 1, 'MP-4000 TH FI') "
                    "MATCHING (ECF_CODIGO)");
        // The printer is number 5 on terminal 3. Its model pair, code 2 and model 1, leads both to
        // the model's name and to the national code below.
        db.executar("INSERT INTO CADECF (LOJ_CODIGO, ECF_NUMSERIE, PDV_CODIGO, ECF_CODIGO, ECF_ECF, ECF_MODELO, ECF_CNPJ, ECF_IE, ECF_NUMUSUARIO, "
                    "ECF_VERSAOSB, ECF_DATAINSTSB, ECF_HORAINSTSB, ECF_DESCISSQN) VALUES (1, :S, 3, 2, 5, '1', '12345678000195', "
                    "'123.456.789', 1, '01.00.01', '2025-03-04', '10:11:12', 'N')",
                    {{"S", kSerie}});
        // The software version is stored here without dots, 010001, while the printer's row has
        // 01.00.01. Both must stand for the same version, as this row supplies the 031201 that
        // begins the file names.
        db.executar("UPDATE OR INSERT INTO CADECFCODIGONACIONAL (ECF_CODIGO, ECF_MODELO, ECF_VERSAOSB, ECF_CODIGONACIONAL) "
                    "VALUES (2, 1, '010001', '031201') MATCHING (ECF_CODIGO, ECF_MODELO, ECF_VERSAOSB)");
        // The index is the rate's position in the printer and becomes the prefix of its totaliser:
        // 18.00 gives 01T1800 and 7.00 gives 02T0700.
        for (const auto &[i, a] : {std::pair{1, "18.00"}, {2, "7.00"}})
            db.executar("INSERT INTO CADECFALIQUOTA (LOJ_CODIGO, ECF_NUMSERIE, ECF_INDICEALIQUOTA, ECF_ALIQUOTA) VALUES (1, :S, :I, :A)",
                        {{"S", kSerie}, {"I", i}, {"A", a}});
        // two reductions
        db.executar("INSERT INTO ARQMAGM (LOJ_CODIGO, ARM_CONTROLE, ARM_DATA, ARM_NUMSERIE, ARM_ECF, ARM_COOFIM, ARM_CRZ, ARM_CRO, ARM_VENDABRUTA, "
                    "ARM_DATAREDUCAOZ, ARM_HORAREDUCAOZ, ARM_AT, ARM_OPNF) VALUES (1, 901, '2026-01-10', :S, 5, 120, 7, 2, 150, '2026-01-11', "
                    "'01:02:03', 3.50, 1.25)",
                    {{"S", kSerie}});
        // The second reduction leaves out the restart counter, the reduction date and OPNF on
        // purpose. Its R02 line must then show 000000 and fall back to the movement date,
        // 20260111.
        db.executar("INSERT INTO ARQMAGM (LOJ_CODIGO, ARM_CONTROLE, ARM_DATA, ARM_NUMSERIE, ARM_ECF, ARM_COOFIM, ARM_CRZ, ARM_VENDABRUTA, "
                    "ARM_HORAREDUCAOZ, ARM_AT) VALUES (1, 902, '2026-01-11', :S, 5, 130, 8, 20, '23:59:00', 9.99)",
                    {{"S", kSerie}});
        // The totalisers add up to the gross sale of their reduction: 50 plus 100 make the 150 of
        // the first, and 20 is the whole of the second.
        db.executar("INSERT INTO ARQMAGA (LOJ_CODIGO, ARM_CONTROLE, ARA_ALIQUOTA, ARA_VALOR) VALUES (1, 901, 'F', 50)");
        db.executar("INSERT INTO ARQMAGA (LOJ_CODIGO, ARM_CONTROLE, ARA_ALIQUOTA, ARA_VALOR) VALUES (1, 901, '1800', 100)");
        db.executar("INSERT INTO ARQMAGA (LOJ_CODIGO, ARM_CONTROLE, ARA_ALIQUOTA, ARA_VALOR) VALUES (1, 902, '0700', 20)");
        // catalogue: two levels of the burger, one of the juice
        produto(10, "HAMBURGUER", "7891000100103");
        // The juice has no bar code, so the files must identify it by its product code, 20.
        produto(20, "SUCO DE LARANJA", {}, "CP");
        // The lower-case letters tell two sources apart: R05 writes them as stored here, while P2
        // shows them in upper case.
        db.executar("UPDATE RCADPRODUTO SET PRO_IAT = 'a', PRO_IPPT = 't' WHERE PRO_CODIGO = 10");
        db.executar("INSERT INTO CADPRODUTONIVEL (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, PNI_VALOR, PNI_ATIVO) VALUES (1, 10, 1, 12.50, 'S')");
        // The second level has a name of its own, which the open table's line joins to the product
        // as HAMBURGUER/DUPLO.
        db.executar("INSERT INTO CADPRODUTONIVEL (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, PNI_VALOR, PNI_ATIVO, PNI_DESCRICAO) "
                    "VALUES (1, 10, 2, 20, 'S', 'DUPLO')");
        db.executar("INSERT INTO CADPRODUTONIVEL (LOJ_CODIGO, PRO_CODIGO, PNI_NIVEL, PNI_VALOR, PNI_ATIVO) VALUES (1, 20, 1, 6, 'S')");
        // coupons: A with a discount, B cancelled with a surcharge, a cancelled copy, one not fiscal, one of another printer
        venda(1, "000045", "000101", 10, 9, "F", "S", 5, "MARIA DA SILVA", "123.456.789-09");
        // A total above the gross value is a surcharge: 10 against 9 gives 1.00. Coupon A is the
        // opposite case, with a discount of 1.00.
        venda(2, "000046", "000102", 9, 10, "C", "S", 5, {}, {});
        // This sale is marked as not printed, so it reaches the movement file through its copy in
        // CANCVENDAAUX and not through its own row.
        venda(3, "000044", "000099", 5, 5, "C", "N", 5, {}, {});
        venda(4, "000047", "000104", 7, 7, "F", "N", 5, {}, {});
        // The helper gives each coupon the same serial number, so it is the printer number 6 that
        // keeps this one out of printer 5's file.
        venda(5, "000001", "000005", 3, 3, "F", "S", 6, {}, {});
        db.executar("INSERT INTO CANCVENDAAUX (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, CVA_TENTATIVA, VEN_CCF, VEN_COO, VEN_ECF, VEN_NUMSERIE, "
                    "VEN_VLRBRUTO, VEN_VLRTOTAL) VALUES (1, '2026-01-10', 3, 1, '000044', '000099', 5, :S, 5, 5)",
                    {{"S", kSerie}});
        // The subtotal agrees with the quantity times the price: 1.5 times 4 is 6.
        item(1, 1, 10, 1, "1.5", "4", "6", "18,00", {}, "S");
        // The juice is cancelled and has no subtotal, so its 3.00 in R05 has to be worked out from
        // 1 times 3.
        item(1, 2, 20, 1, "1", "3", {}, "F", "S", "S");
        // With VIT_CF at 'N' this item was not registered on the printer, and R05 must pass over
        // it.
        item(1, 3, 20, 1, "1", "3", "3", "F", {}, "N");
        // The item of the cancelled copy hangs on the same date, sale and attempt as the copy's
        // own row.
        db.executar("INSERT INTO CANCVENDAITEMAUX (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, CVA_TENTATIVA, VIT_NUMLANCTO, VIT_NUMLANCTOF, PRO_CODIGO, "
                    "PNI_NIVEL, VIT_QTDE, VIT_VLRUNIT, VIT_SUBTOTAL, VIT_ALIQUOTA, VIT_CF) VALUES (1, '2026-01-10', 3, 1, 1, 1, 10, 1, 1, 5, 5, 'F', 'S')");
        db.executar("INSERT INTO ECFR06 (LOJ_CODIGO, R06_NUMFABRICACAO, R06_COO, R06_GNF, R06_GRG, R06_CDC, R06_DENOMINACAO, R06_DATAEMISSAO, "
                    "R06_HORAEMISSAO, R06_ECF) VALUES (1, :S, '000103', '12', '3', '0', 'RG', '2026-01-10', '12:00:00', 5)",
                    {{"S", kSerie}});
        db.executar("INSERT INTO ECFR07 (LOJ_CODIGO, R07_NUMFABRICACAO, R07_COO, R07_CCF, R07_GNF, R07_MEIOPGTO, R07_VLRPAGO, R07_ESTORNO, "
                    "R07_DATA, R07_NUMFINA, R07_ECF) VALUES (1, :S, '000101', '000045', '0', 'DINHEIRO', 9, 'N', '2026-01-10', 1, 5)",
                    {{"S", kSerie}});
        // The payment is refunded but the refunded value is 0. The R07 line must then repeat the
        // payment's 10.00 as the amount refunded.
        db.executar("INSERT INTO ECFR07 (LOJ_CODIGO, R07_NUMFABRICACAO, R07_COO, R07_CCF, R07_GNF, R07_MEIOPGTO, R07_VLRPAGO, R07_ESTORNO, "
                    "R07_VLRESTORNADO, R07_DATA, R07_NUMFINA, R07_ECF) VALUES (1, :S, '000102', '000046', '0', 'CARTAO', 10, 'S', 0, "
                    "'2026-01-10', 1, 5)",
                    {{"S", kSerie}});
        // coupon B was altered outside the program
        db.executar("INSERT INTO DBPAF (DBP_CODIGO, DBP_TABELA, DBP_OPERACAO, DBP_VRNOVO) VALUES (1, 'VENDA', 'A', '1|2026-01-10|2')");
    }

    // Inserts a sale of the first day on terminal 3. The values are whole units of currency, and
    // an empty name or CPF is stored as NULL, not as empty text.
    void venda(int controle, const char *ccf, const char *coo, int bruto, int total, const char *situacao, const char *cf, int ecf,
               const QString &nome, const QString &cpf)
    {
        db.executar("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, PDV_CODIGO, VEN_CCF, VEN_COO, VEN_VLRBRUTO, VEN_VLRTOTAL, "
                    "VEN_SITUACAO, VEN_CF, VEN_ECF, VEN_NUMSERIE, VEN_NOMECLI, VEN_CPFCNPJ, VEN_TIPOVENDA) VALUES (1, '2026-01-10', :C, 3, :CCF, "
                    ":COO, :B, :T, :SIT, :CF, :E, :S, :N, :CPF, 1)",
                    {{"C", controle}, {"CCF", ccf}, {"COO", coo}, {"B", bruto}, {"T", total}, {"SIT", situacao}, {"CF", cf}, {"E", ecf},
                     {"S", kSerie}, {"N", nome.isEmpty() ? SqlValue() : SqlValue(nome)}, {"CPF", cpf.isEmpty() ? SqlValue() : SqlValue(cpf)}});
    }

    // Quantities and prices come as text, so they reach the database without passing through
    // floating point. A null subtotal or cancellation mark is stored as NULL. Both item numbers
    // receive the same value.
    void item(int venda, int lancto, int produto, int nivel, const char *qtde, const char *unit, const char *subtotal,
              const char *aliquota, const char *canc, const char *cf)
    {
        db.executar("INSERT INTO VENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, VIT_NUMLANCTOF, PRO_CODIGO, PNI_NIVEL, VIT_QTDE, "
                    "VIT_VLRUNIT, VIT_SUBTOTAL, VIT_ALIQUOTA, VIT_CANCITEM, VIT_CF) VALUES (1, '2026-01-10', :V, :L, :L, :P, :N, :Q, :U, :ST, "
                    ":A, :CI, :CF)",
                    {{"V", venda}, {"L", lancto}, {"P", produto}, {"N", nivel}, {"Q", qtde}, {"U", unit},
                     {"ST", subtotal ? SqlValue(subtotal) : SqlValue()}, {"A", aliquota}, {"CI", canc ? SqlValue(canc) : SqlValue()}, {"CF", cf}});
    }

    // Donation, payments, stock and an open table for the registers file.
    void registrosDaLoja()
    {
        // The store's name for payment 1 differs from the one the printer uses. The printer's
        // name, set in CADFINALIZADORECF, is the one expected in the A2 lines; payment 2 has none
        // there and keeps the store's.
        db.executar("UPDATE OR INSERT INTO CADFINALIZADOR (LOJ_CODIGO, FIN_CODIGO, FIN_NOME) VALUES (1, 1, 'DINHEIRO LOJA') MATCHING (LOJ_CODIGO, FIN_CODIGO)");
        db.executar("UPDATE OR INSERT INTO CADFINALIZADOR (LOJ_CODIGO, FIN_CODIGO, FIN_NOME) VALUES (1, 2, 'CARTAO CREDITO') MATCHING (LOJ_CODIGO, FIN_CODIGO)");
        db.executar("UPDATE OR INSERT INTO CADFINALIZADORECF (LOJ_CODIGO, PDV_CODIGO, FIN_CODIGO, ECF_DESCRICAO) VALUES (1, 3, 1, 'Dinheiro') "
                    "MATCHING (LOJ_CODIGO, PDV_CODIGO, FIN_CODIGO)");
        // The card administrator whose CNPJ opens the donation line. Just the card payment refers
        // to it, so the donation is reported there and not on the cash payment.
        db.executar("INSERT INTO CADADMINISTRADORA (LOJ_CODIGO, ADM_CODIGO, ADM_RAZAOSOCIAL, ADM_CPFCNPJ) VALUES (1, 7, 'REDE', '11.222.333/0001-44')");
        // Two documents for the same sale: 50 is the customer's CPF and 51 the CNPJ that receives
        // the donation.
        db.executar("INSERT INTO CADDOCCONSUMIDOR (LOJ_CODIGO, DOC_CODIGO, DOI_CODIGO, DOC_DOCUMENTO) VALUES (1, 50, 1, '12345678909')");
        db.executar("INSERT INTO CADDOCCONSUMIDOR (LOJ_CODIGO, DOC_CODIGO, DOI_CODIGO, DOC_DOCUMENTO) VALUES (1, 51, 2, '33.444.555/0001-66')");
        // The change of 8 is taken from the cash payment of 50, which leaves 42.00 in A2. The
        // donation of 0.50 appears as 50 cents in H2.
        db.executar("UPDATE VENDA SET VEN_TROCO = 8, VEN_VLRCVALE = 0, VEN_VLRDOACAO = 0.50, DOC_CODIGO = 50, DOC_CODIGO_CNPJDOACAO = 51 "
                    "WHERE VEN_CONTROLE = 1");
        db.executar("INSERT INTO VENDAFINAL (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VFI_NUMFINA, FIN_CODIGO, VFI_VALOR) VALUES (1, '2026-01-10', 1, 1, 1, 50)");
        db.executar("INSERT INTO VENDAFINAL (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VFI_NUMFINA, FIN_CODIGO, VFI_VALOR, ADM_CODIGO) "
                    "VALUES (1, '2026-01-10', 1, 2, 2, 10, 7)");
        db.executar("INSERT INTO CADITEMESTOQUE (LOJ_CODIGO, ITE_CODIGO, ITE_DESCRICAO, ITE_UNIDADE, ITE_CODBARRA) VALUES (1, 100, 'PAO', 'UN', '789200')");
        // This item has neither a bar code nor a stock position, so its E2 line uses the code 101
        // and a quantity of zero.
        db.executar("INSERT INTO CADITEMESTOQUE (LOJ_CODIGO, ITE_CODIGO, ITE_DESCRICAO, ITE_UNIDADE) VALUES (1, 101, 'CARNE', 'KG')");
        // The register holds thousandths with the sign in a field of its own, so -2.5 becomes "-"
        // followed by 000002500.
        db.executar("INSERT INTO ESTPOSICAODIAANT (LOJ_CODIGO, ITE_CODIGO, POS_QTDE) VALUES (1, 100, -2.5)");
        db.executar("INSERT INTO ESTPOSICAODADOSBAIXA (LOJ_CODIGO, POS_NUMECF, POS_NUMSERIE, POS_DATA, POS_HORA) VALUES (1, 5, :S, '2026-01-11', '06:30:00')",
                    {{"S", kSerie}});
        // Two change records for the same key make the E3 line appear twice, with the model marked
        // in both.
        db.executar("INSERT INTO DBPAF (DBP_CODIGO, DBP_TABELA, DBP_OPERACAO, DBP_VRNOVO) VALUES (2, 'ESTPOSICAODADOSBAIXA', 'A', '1')");
        db.executar("INSERT INTO DBPAF (DBP_CODIGO, DBP_TABELA, DBP_OPERACAO, DBP_VRNOVO) VALUES (3, 'ESTPOSICAODADOSBAIXA', 'A', '1')");
        // An open table: a sale of the second day with situation 'A' and no coupon numbers.
        // VENDAMESA ties it to table 12 and gives the opening time that S2 and S3 show.
        db.executar("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, PDV_CODIGO, VEN_VLRBRUTO, VEN_SITUACAO, VEN_NUMSERIE, VEN_TIPOVENDA) "
                    "VALUES (1, '2026-01-11', 10, 3, 25, 'A', :S, 3)",
                    {{"S", kSerie}});
        db.executar("INSERT INTO VENDAMESA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, MES_CODIGO, VME_CONTROLE, VME_DTABERTURA, VME_HRABERTURA) "
                    "VALUES (1, '2026-01-11', 10, 12, 10, '2026-01-11', '19:30:00')");
        db.executar("INSERT INTO VENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, PRO_CODIGO, PNI_NIVEL, VIT_QTDE, VIT_VLRUNIT) "
                    "VALUES (1, '2026-01-11', 10, 1, 10, 2, 1.5, 20)");
        // A cancelled item of the open table, which must not produce an S3 line.
        db.executar("INSERT INTO VENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, PRO_CODIGO, PNI_NIVEL, VIT_QTDE, VIT_VLRUNIT, "
                    "VIT_CANCELADO) VALUES (1, '2026-01-11', 10, 2, 20, 1, 1, 6, 'S')");
    }

    // Changes one setting in the dataset that is already loaded; the Edit and Post pair opens and
    // closes the change. LerConfiguracao then gives the new value.
    void ligarConfiguracao(const char *chave, const char *valor)
    {
        md->cdsConfiguracoes.Edit();
        md->cdsConfiguracoes.SetFieldByName(QString::fromLatin1(chave), SqlValue(QString::fromLatin1(valor)));
        md->cdsConfiguracoes.Post();
    }

    // The shared columns of R02 to R07.
    static QString comum(const char *r, bool marcado = false)
    {
        // The first 46 characters of these lines: register, 20-character serial, a blank,
        // 20-character model and the user number 01. With marcado the model carries the question
        // marks of an altered record.
        return QLatin1String(r) + kSerie + QLatin1Char(' ') + (marcado ? kModeloMarcado : kModelo) + QStringLiteral("01");
    }

    // The program folder of this test, inside the temporary folder.
    QString prog;
    // Text of the failure that the Z-counter hook reports; while empty, the hook succeeds.
    QString erroCRZ;
    // The reports sent to the viewer, each as title, bar and path.
    QStringList vistos;
};

TEST_F(RegistrosPAF, TheMovementFileHoldsEveryRegisterOfThePrinterLineByLineAndIsSigned)
{
    prompter->permitirMensagem(QStringLiteral("Aguarde, processando..."));
    prompter->esperarMensagemContendo(QStringLiteral("Arquivo(s) gerado(s) com sucesso.\r"));
    QString arquivos;
    ASSERT_TRUE(Untpafecf::MovimentoPorECF(5, kDia1, kDia2, true, arquivos)) << prompter->textos().join('|').toStdString();
    // national code, the serial's last 14 characters, the start date
    const QString arquivo = QDir(md->sPathArqsPAF).filePath(QStringLiteral("031201456789ABCDEF9910012026.txt"));
    // The path comes back with the separators of the platform, so the expected one is converted
    // before comparing.
    EXPECT_EQ(arquivos.toStdString(), QDir::toNativeSeparators(arquivo).toStdString());

    // The product fields of R05: a 14-character code and a 100-character description. The
    // registers file uses the same pair with a description of 50.
    const QString hamb = pad(QStringLiteral("7891000100103"), 14) + pad(QStringLiteral("HAMBURGUER"), 100);
    const QString suco = pad(QStringLiteral("20"), 14) + pad(QStringLiteral("SUCO DE LARANJA"), 100);
    const QString zerosItem = z(8) + z(8);
    const QString zerosCanc = z(7) + z(13) + z(13);
    // The lines appear in register order, 17 in all. Within R04 the order is by COO and within R05
    // by CCF, which puts the cancelled copy, 000099 and 000044, ahead of coupon A.
    const QStringList esperado{
        // R01: printer, developer (digits zero-padded), program, list digest, period, requirement version
        "R01" + kSerie + " " + "ECF-IF " + pad("BEMATECH", 20) + kModelo + pad("01.00.01", 10) + "20250304" + "101112" + "005"
            + "12345678000195" + pad("123456789", 14) + "98765432000110" + "00000111222333" + "00000000004455"
            + pad("SOFTWARE HOUSE LTDA", 40) + pad("MENDRO", 40) + pad("2.1", 10) + kMD5 + "20260110" + "20260111" + "0104",
        // R02: the reduction date of the first; the second has none (its movement date) and no CRO
        comum("R02") + "000007" + "000120" + "000002" + "20260110" + "20260111" + "010203" + "00000000015000" + "N",
        comum("R02") + "000008" + "000130" + "000000" + "20260111" + "20260111" + "235900" + "00000000002000" + "N",
        // R03: AT and OPNF of the first reduction only, then each totaliser (18% is the printer's rate 01)
        comum("R03") + "000007" + "AT     " + "0000000000350",
        comum("R03") + "000007" + "OPNF   " + "0000000000125",
        comum("R03") + "000007" + "01T1800" + "0000000010000",
        comum("R03") + "000007" + "F1     " + "0000000005000",
        comum("R03") + "000008" + "02T0700" + "0000000002000",
        // R04 by COO: the cancelled copy, A with a discount of 1.00, B (altered outside: model marked)
        // cancelled with a surcharge of 1.00
        comum("R04") + "000044" + "000099" + "20260110" + "00000000000500" + z(13) + " " + z(13) + " " + "00000000000500" + "S" + z(13) + " "
            + pad({}, 40) + z(14),
        comum("R04") + "000045" + "000101" + "20260110" + "00000000001000" + "0000000000100" + "V" + z(13) + " " + "00000000000900" + "N" + z(13)
            + "D" + pad("MARIA DA SILVA", 40) + "00012345678909",
        comum("R04", true) + "000046" + "000102" + "20260110" + "00000000000900" + z(13) + " " + "0000000000100" + "V" + "00000000001000" + "S"
            + "0000000000100" + "A" + pad({}, 40) + z(14),
        // R05 by CCF and item: the copy's item (not cancelled), A's items (the juice cancelled; its
        // total from quantity times price); the item not registered on the printer is out
        comum("R05") + "000099" + "000044" + "001" + hamb + "0001000" + "UN " + "00000500" + zerosItem + "00000000000500" + "F1     " + "N"
            + zerosCanc + "at32", // as stored (the product table upper-cases them)
        comum("R05") + "000101" + "000045" + "001" + hamb + "0001500" + "UN " + "00000400" + zerosItem + "00000000000600" + "01T1800" + "N"
            + zerosCanc + "at32", // as stored (the product table upper-cases them)
        comum("R05") + "000101" + "000045" + "002" + suco + "0001000" + "CP " + "00000300" + zerosItem + "00000000000300" + "Can-T  " + "S"
            + zerosCanc + "  32",
        comum("R06") + "000103" + "000012" + "000003" + "0000" + "RG" + "20260110" + "120000",
        // R07: the refunded payment repeats its value
        comum("R07") + "000101" + "000045" + "000000" + pad("DINHEIRO", 15) + "0000000000900" + "N" + z(13),
        comum("R07") + "000102" + "000046" + "000000" + pad("CARTAO", 15) + "0000000001000" + "S" + "0000000001000",
    };
    const QStringList linhas = linhasSemAssinatura(arquivo);
    // Stops here on a different number of lines, as the loop below indexes both lists by the same
    // position.
    ASSERT_EQ(linhas.size(), esperado.size()) << linhas.join('\n').toStdString();
    // The widths are written as plain numbers, so a slip in pad, z or comum cannot hide in the
    // expected text. R02, for example, is 46 shared characters plus 6, 6, 6, 8, 8, 6, 14 and 1,
    // which makes 101.
    const QList<int> larguras{310, 101, 101, 72, 72, 72, 72, 72, 191, 191, 191, 268, 268, 268, 84, 106, 106};
    for (int i = 0; i < esperado.size(); ++i) {
        EXPECT_EQ(linhas.at(i).toStdString(), esperado.at(i).toStdString()) << "line " << i + 1;
        EXPECT_EQ(linhas.at(i).size(), larguras.at(i)) << "line " << i + 1;
    }
    EXPECT_TRUE(assinaturaConfere(arquivo));
}

TEST_F(RegistrosPAF, APeriodWithoutMovementGivesTheIdentificationOnlyAndAnUnknownNumberNoFile)
{
    prompter->esperarMensagemContendo(QStringLiteral("Arquivo(s) gerado(s) com sucesso."));
    QString arquivos;
    // June 2025 lies before the whole movement of the store, yet the call succeeds with a file
    // that holds R01 alone. The file name follows the start date asked for, 01062025.
    ASSERT_TRUE(Untpafecf::MovimentoPorECF(5, QDate(2025, 6, 1), QDate(2025, 6, 2), true, arquivos));
    const QString arquivo = QDir(md->sPathArqsPAF).filePath(QStringLiteral("031201456789ABCDEF9901062025.txt"));
    const QStringList linhas = linhasSemAssinatura(arquivo);
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_TRUE(linhas.at(0).startsWith(QStringLiteral("R01")));
    EXPECT_TRUE(assinaturaConfere(arquivo));

    // An unknown printer number is an error with a message, unlike a known printer without
    // movement.
    prompter->esperarMensagem(QStringLiteral("ECF 9 não cadastrado."));
    EXPECT_FALSE(Untpafecf::MovimentoPorECF(9, kDia1, kDia2, true, arquivos));
}

TEST_F(RegistrosPAF, AnAmountBeyondTheCentsFieldStopsTheFileAndLeavesNone)
{
    // In cents the amount is 2147483648, one more than a signed 32-bit integer can hold. The
    // register must fail on it instead of writing a wrapped value.
    db.executar("UPDATE ARQMAGM SET ARM_VENDABRUTA = 21474836.48 WHERE ARM_CONTROLE = 901");
    QString arquivos;
    EXPECT_FALSE(Untpafecf::MovimentoPorECF(5, kDia1, kDia2, true, arquivos));
    // Neither a name nor a partly written file may remain after the failure, although R01 comes
    // before the register that fails.
    EXPECT_TRUE(arquivos.isEmpty());
    EXPECT_FALSE(QFile::exists(QDir(md->sPathArqsPAF).filePath(QStringLiteral("031201456789ABCDEF9910012026.txt"))));
}

TEST_F(RegistrosPAF, TotaliserCodesOfTheTaxCodes)
{
    struct Caso { const char *aliquota; const char *codigo; };
    // The rate is accepted with a comma, with a dot or as four digits. The two leading digits come
    // from the printer's own table of rates: 12.00 is not in it, so its prefix stays blank.
    const Caso casos[] = {
        {"F", "F1"}, {"FF", "F1"}, {"N", "N1"}, {"I", "I1"}, {"Canc", "Can-T"}, {"DESC", "DT"}, {"desconto", "DT"},
        {"18,00", "01T1800"}, {"0700", "02T0700"}, {"12.00", "  T1200"}, {"f", "  T"}, // first-letter tests tell case apart
    };
    for (const Caso &c : casos)
        EXPECT_EQ(Untpafecf::RetornarAliquotaTabelaAC0608(kSerie, QLatin1String(c.aliquota)), QLatin1String(c.codigo)) << c.aliquota;
}

// Worked by hand. The open table's quantity is written in thousandths, as the register's own
// decimals field ("3") says, even where the store shows quantities with two decimals; a stock
// item whose situation is empty is not an active one.
TEST_F(RegistrosPAF, TheRegistersFileGathersTheStoreStockOpenTablesAndThePrintersMovement)
{
    // This data goes on top of what loja inserted, so the file has store, stock and table lines as
    // well as the printer's movement.
    registrosDaLoja();
    // The item's active flag is NULL, and E2 must leave it out. The two items of registrosDaLoja
    // do not set the flag at all and are expected in the file.
    db.executar("INSERT INTO CADITEMESTOQUE (LOJ_CODIGO, ITE_CODIGO, ITE_DESCRICAO, ITE_UNIDADE, ITE_ATIVO) VALUES (1, 102, 'SAL', 'KG', NULL)");
    Untfuncoes::setQuantityDecimalsSource([] { return 2; });
    // The source of the decimals is shared by the whole program. The destructor resets it even
    // when an ASSERT leaves the test early.
    struct Restaurar { ~Restaurar() { Untfuncoes::setQuantityDecimalsSource({}); } } restaurar;
    ASSERT_EQ(Untpafecf::CarregarDadosArquPAF(), Untpafecf::CargaPAF::Carregado); // as at start
    QString arquivo;
    ASSERT_TRUE(Untpafecf::GerarRegistroPAFECF(1, kDia1, kDia2, 0, {}, {}, true, false, &arquivo)) << prompter->textos().join('|').toStdString();
    EXPECT_TRUE(QFileInfo(arquivo).fileName().startsWith(QStringLiteral("RegistroPAF_10012026_11012026_")));
    // The file is built under a temporary name, which must be gone once the final file exists.
    EXPECT_FALSE(QFile::exists(QDir(md->sPathArqsPAF).filePath(QStringLiteral("ARQPAFECF.tmp"))));
    const QStringList linhas = linhasSemAssinatura(arquivo);
    const QString hamb = pad(QStringLiteral("7891000100103"), 14) + pad(QStringLiteral("HAMBURGUER"), 50);
    // The opening lines are compared in full, down to the first R02. The A2 lines are ordered with
    // the card before the cash, and the two P2 lines of the burger differ just in the price of
    // their level.
    const QStringList inicio{
        "U1" + kCnpjLoja + pad("123456789", 14) + pad("IM-77", 14) + pad("MENDRO DEMO LTDA", 50),
        // cash 50.00 less the change 8.00 and the voucher 0.00, under the printer's name; the card under its own
        "A2" + QString("20260110") + pad("CARTAO CREDITO", 25) + "1" + "000000001000",
        "A2" + QString("20260110") + pad("Dinheiro", 25) + "1" + "000000004200",
        // one line per product and active level
        "P2" + kCnpjLoja + hamb + pad("UN", 6) + "ATT" + "1800" + "000000001250",
        "P2" + kCnpjLoja + hamb + pad("UN", 6) + "ATT" + "1800" + "000000002000",
        "P2" + kCnpjLoja + pad("20", 14) + pad("SUCO DE LARANJA", 50) + pad("CP", 6) + "  T" + "1800" + "000000000600",
        // a negative position keeps its sign apart; an item without one is zero
        "E2" + kCnpjLoja + pad("789200", 14) + pad("PAO", 50) + pad("UN", 6) + "-" + "000002500",
        "E2" + kCnpjLoja + pad("101", 14) + pad("CARNE", 50) + pad("KG", 6) + "+" + "000000000",
        // the copy's moment, once for each of its two recorded changes
        "E3" + kSerie + " " + "ECF-IF " + pad("BEMATECH", 20) + kModeloMarcado + "20260111" + "063000",
        "E3" + kSerie + " " + "ECF-IF " + pad("BEMATECH", 20) + kModeloMarcado + "20260111" + "063000",
        // the donation, on the card payment (the cash payment has no card administrator)
        "H2" + QString("11222333000144") + kSerie + " " + "ECF-IF " + pad("BEMATECH", 20) + kModelo + "000000101" + "000000045" + "0000000000050"
            + "10012026" + "00012345678909" + "0000000" + "33444555000166",
        "S2" + kCnpjLoja + "20260111" + "193000" + pad("12", 13) + "0000000002500" + pad({}, 9) + pad({}, 20),
        "S3" + kCnpjLoja + "20260111" + "193000" + pad("12", 13) + pad("7891000100103", 14) + pad("HAMBURGUER/DUPLO", 100) + "0001500" + "UN "
            + "00002000" + "32",
        // R01 to R07 in the file's own widths
        "R01" + kSerie + " " + "ECF-IF " + pad("BEMATECH", 20) + kModelo + pad("01.00.01", 10) + "20250304" + "101112" + "005" + "12345678000195"
            + pad("123456789", 14) + "98765432000110" + "00000111222333" + "00000000004455" + pad("SOFTWARE HOUSE LTDA", 40) + pad("MENDRO", 40)
            + pad("2.1", 10) + kMD5 + "20260110" + "20260111" + "0104",
        comum("R02") + "000007" + "000000120" + "000002" + "20260110" + "20260111" + "010203" + "00000000015000" + "N",
    };
    // Guards the loop below from reading past the end, and prints the whole file when lines are
    // missing.
    ASSERT_GE(linhas.size(), inicio.size()) << linhas.join('\n').toStdString();
    for (int i = 0; i < inicio.size(); ++i)
        EXPECT_EQ(linhas.at(i).toStdString(), inicio.at(i).toStdString()) << "line " << i + 1;
    // the rest of the movement, by register and width
    struct Largura { const char *registro; int linhas; int largura; };
    // Some lines are wider than in the movement file because the coupon numbers take nine digits
    // instead of six. One such number makes R02 104 instead of 101, and two make R04 197 instead
    // of 191. R03 has none and stays at 72.
    const Largura resto[] = {{"R02", 1, 104}, {"R03", 5, 72}, {"R04", 3, 197}, {"R05", 3, 274}, {"R06", 1, 87}, {"R07", 2, 112}};
    // The index goes on from the compared lines and is shared by both loops, so each expected line
    // uses up one line of the file.
    int i = inicio.size();
    for (const Largura &r : resto)
        for (int n = 0; n < r.linhas; ++n, ++i) {
            ASSERT_LT(i, linhas.size());
            EXPECT_TRUE(linhas.at(i).startsWith(QLatin1String(r.registro))) << "line " << i + 1 << ": " << linhas.at(i).toStdString();
            EXPECT_EQ(linhas.at(i).size(), r.largura) << "line " << i + 1;
        }
    // Being exactly at the end proves that nothing follows the last R07.
    EXPECT_EQ(i, linhas.size());
    // Past the opening lines come one R02 and five R03, which makes 6. One more skips the
    // cancelled copy, the first R04, and arrives at coupon A.
    EXPECT_EQ(linhas.at(inicio.size() + 6 + 1).toStdString(), (comum("R04") + "000000045" + "000000101" + "20260110" + "00000000001000" + "0000000000100" + "V"
                                                  + z(13) + " " + "00000000000900" + "N" + z(13) + "D" + pad("MARIA DA SILVA", 40) + "00012345678909").toStdString());
    EXPECT_TRUE(assinaturaConfere(arquivo));
}

// A cancelled sale's copy shares its sale's key. The registers file marks its items for a change
// of the printer's row, which marks no item of a sale; the movement file never marks the copy,
// not even for a change of its sale.
TEST_F(RegistrosPAF, TheCancelledCopiesAreMarkedOnlyForWhatBelongsToThem)
{
    // Cuts each line of one register down to its shared 46 characters. The comparison then shows
    // how many lines there are, their order and whether the model is marked, and nothing else.
    const auto inicios = [](const QString &arquivo, const char *registro) {
        QStringList r;
        for (const QString &l : linhasSemAssinatura(arquivo))
            if (l.startsWith(QLatin1String(registro)))
                r << l.left(comum(registro).size());
        return r;
    };
    registrosDaLoja();
    // Records a change of the printer's own row, whose key is the serial number.
    db.executar("INSERT INTO DBPAF (DBP_CODIGO, DBP_TABELA, DBP_OPERACAO, DBP_VRNOVO) VALUES (6, 'CADECF', 'A', :S)", {{"S", kSerie}});
    ASSERT_EQ(Untpafecf::CarregarDadosArquPAF(), Untpafecf::CargaPAF::Carregado);
    QString arquivo;
    ASSERT_TRUE(Untpafecf::GerarRegistroPAFECF(1, kDia1, kDia2, 0, {}, {}, true, false, &arquivo)) << prompter->textos().join('|').toStdString();
    // by CCF and item: the copy's item, then A's two
    EXPECT_EQ(inicios(arquivo, "R05"), (QStringList{comum("R05", true), comum("R05"), comum("R05")}));

    // Names sale 3, whose key the cancelled copy shares. It is recorded after the first file was
    // written, so it has no part in that result.
    db.executar("INSERT INTO DBPAF (DBP_CODIGO, DBP_TABELA, DBP_OPERACAO, DBP_VRNOVO) VALUES (7, 'VENDA', 'A', '1|2026-01-10|3')");
    prompter->permitirMensagem(QStringLiteral("Aguarde, processando..."));
    prompter->esperarMensagemContendo(QStringLiteral("Arquivo(s) gerado(s) com sucesso.\r"));
    QString arquivos;
    ASSERT_TRUE(Untpafecf::MovimentoPorECF(5, kDia1, kDia2, true, arquivos)) << prompter->textos().join('|').toStdString();
    // by COO: the copy, A, and B altered outside the program
    EXPECT_EQ(inicios(QDir(md->sPathArqsPAF).filePath(QStringLiteral("031201456789ABCDEF9910012026.txt")), "R04"),
              (QStringList{comum("R04"), comum("R04"), comum("R04", true)}));
}

// The daily totals by payment means: a line per date, name, kind, cash flag and change operation,
// so a voucher the printer also calls "Dinheiro" stays apart from the cash, and payments changed
// and inserted outside the program stay apart from each other.
TEST_F(RegistrosPAF, PaymentTotalsKeepTheCashFlagAndTheChangeOperationApart)
{
    registrosDaLoja();
    db.executar("INSERT INTO CADFINALIZADOR (LOJ_CODIGO, FIN_CODIGO, FIN_NOME) VALUES (1, 3, 'VALE')");
    // The printer gives the voucher the same name as the cash, so the name alone cannot keep their
    // totals apart.
    db.executar("INSERT INTO CADFINALIZADORECF (LOJ_CODIGO, PDV_CODIGO, FIN_CODIGO, ECF_DESCRICAO) VALUES (1, 3, 3, 'Dinheiro')");
    // Three voucher payments of 5, 2 and 1 on the same sale. Below, number 3 is recorded as
    // altered and number 4 as inserted, while number 5 is left untouched.
    for (auto [numero, valor] : {std::pair{3, 5}, std::pair{4, 2}, std::pair{5, 1}})
        db.executar("INSERT INTO VENDAFINAL (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VFI_NUMFINA, FIN_CODIGO, VFI_VALOR) "
                    "VALUES (1, '2026-01-10', 1, :N, 3, :V)",
                    {{"N", numero}, {"V", valor}});
    db.executar("INSERT INTO DBPAF (DBP_CODIGO, DBP_TABELA, DBP_OPERACAO, DBP_VRNOVO) VALUES (8, 'VENDAFINAL', 'A', '1|2026-01-10|1|3')");
    db.executar("INSERT INTO DBPAF (DBP_CODIGO, DBP_TABELA, DBP_OPERACAO, DBP_VRNOVO) VALUES (9, 'VENDAFINAL', 'I', '1|2026-01-10|1|4')");
    ASSERT_EQ(Untpafecf::CarregarDadosArquPAF(), Untpafecf::CargaPAF::Carregado);
    QString arquivo;
    ASSERT_TRUE(Untpafecf::GerarRegistroPAFECF(1, kDia1, kDia2, 0, {}, {}, true, false, &arquivo)) << prompter->textos().join('|').toStdString();
    QStringList a2;
    for (const QString &l : linhasSemAssinatura(arquivo))
        if (l.startsWith(QLatin1String("A2")))
            a2 << l;
    // Both lists are sorted before comparing, so the test does not depend on the order in which
    // the lines were written.
    a2.sort();
    // The mark fills the 25-character name: the 8 letters of Dinheiro and 17 question marks.
    const QString marcado = QStringLiteral("Dinheiro") + QString(17, QLatin1Char('?'));
    // The cash keeps its 42.00 and the untouched voucher its 1.00, on separate lines with the same
    // text before the amount. The altered 5.00 and the inserted 2.00 are both marked but are not
    // added up to 7.00.
    QStringList esperado{"A2" + QString("20260110") + pad("CARTAO CREDITO", 25) + "1" + "000000001000",
                         "A2" + QString("20260110") + pad("Dinheiro", 25) + "1" + "000000004200",
                         "A2" + QString("20260110") + pad("Dinheiro", 25) + "1" + "000000000100",
                         "A2" + QString("20260110") + marcado + "1" + "000000000500",
                         "A2" + QString("20260110") + marcado + "1" + "000000000200"};
    esperado.sort();
    EXPECT_EQ(a2, esperado);
}

TEST_F(RegistrosPAF, AfterAZReductionOfTheDayTheRegistersFileLeavesProductsAndStockOut)
{
    registrosDaLoja();
    QString arquivo;
    prompter->esperarMensagemContendo(QStringLiteral("Arquivo gerado com sucesso.\r"));
    ASSERT_TRUE(Untpafecf::GerarRegistroPAFECF(1, kDia1, kDia1, 3, {}, {}, false, true, &arquivo));
    // one printer: named as its movement file
    EXPECT_EQ(QFileInfo(arquivo).fileName(), QStringLiteral("031201456789ABCDEF9910012026.txt"));
    // Gathers the kinds of line in the order of their first appearance and passes over the
    // printer's registers, which begin with R. The products, P2, and the stock, E2, must be
    // missing from the result.
    QStringList tipos;
    for (const QString &l : linhasSemAssinatura(arquivo))
        if (!tipos.contains(l.left(2)) && !l.startsWith(QLatin1Char('R')))
            tipos << l.left(2);
    EXPECT_EQ(tipos, (QStringList{"U1", "A2", "E3", "H2"}));
    EXPECT_TRUE(assinaturaConfere(arquivo));
}

TEST_F(RegistrosPAF, AFailedRegisterLeavesNoFileTellsEvenQuietAndLogsWhichRegister)
{
    // The same amount as in the movement file's test, one cent past the signed 32-bit range, now
    // on the way to the registers file.
    db.executar("UPDATE ARQMAGM SET ARM_VENDABRUTA = 21474836.48 WHERE ARM_CONTROLE = 901");
    prompter->esperarMensagem(QStringLiteral("Falha na geração do Arquivo."));
    // The arguments are those of calls that succeed without showing a message; a failure is still
    // told to the operator.
    EXPECT_FALSE(Untpafecf::GerarRegistroPAFECF(1, kDia1, kDia2, 0, {}, {}, true, false));
    // The whole folder must be empty, which covers the temporary file as well as the final one.
    EXPECT_TRUE(QDir(md->sPathArqsPAF).entryList(QDir::Files).isEmpty());
    QString log;
    // Joins the text of each readable file below the temporary folder, so the test does not depend
    // on the log's name or place.
    QDirIterator it(pasta.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly))
            log += QString::fromUtf8(f.readAll());
    }
    // in the terminal's log of the legal files
    EXPECT_TRUE(log.contains(QStringLiteral("Falha na geração do Registro R02 - \"valor 21474836.48"))) << log.right(2000).toStdString();
}

TEST_F(RegistrosPAF, PendingReductionsRefuseTheFileAndListWhatIsMissing)
{
    // The check is controlled by this setting; the end of the test shows that it does nothing when
    // switched off.
    ligarConfiguracao("CFG_MOVECFVALIDARREDZPENDENTE", "S");
    db.executar("UPDATE VENDA SET VEN_CRZ = 7 WHERE VEN_CONTROLE = 1"); // stored
    db.executar("UPDATE VENDA SET VEN_CRZ = 9 WHERE VEN_CONTROLE = 2"); // never stored
    db.executar("UPDATE VENDA SET VEN_CRZ = 0 WHERE VEN_CONTROLE = 4"); // no counter: not a reduction
    QStringList linhas;
    // The last number is the width of the report, and each line is built to it: the title is
    // centred in 40 characters and the data row fills its columns to the same 40.
    ASSERT_TRUE(Untpafecf::LinhasReducaoZPendente(kDia1, kDia2, 40, linhas));
    // Of the three counters set above, 7 has a stored reduction and 0 means that there is none, so
    // 9 is the one listed.
    EXPECT_EQ(linhas, (QStringList{"    RELATORIO DE REDUCAO Z PENDENTE     ", QString(40, '-'), "ECF Numero Serie         Data       CRZ ",
                                   QString(40, '-'), "  5 " + kSerie + " 10/01/2026    9"}));

    prompter->esperarMensagemContendo(QStringLiteral("O arquivo não pôde ser gerado. Há dados de reduções Z pendentes no período solicitado."));
    // A refusal has three effects, checked in turn: the message, the report saved with the same
    // lines as above, and that file handed to the viewer under its title.
    EXPECT_FALSE(Untpafecf::VerificarExistenciaReducaoZVendas(kDia1, kDia2));
    const QString relatorio = QDir(md->sPathTMPRelatorio).filePath(QStringLiteral("RELMOVECFREDZ.TXT"));
    EXPECT_EQ(linhasSemAssinatura(relatorio), linhas);
    EXPECT_EQ(vistos, QStringList{"RELATÓRIO DE REDUÇÃO Z PENDENTE|" + relatorio});
    QString arquivos;
    prompter->esperarMensagemContendo(QStringLiteral("O arquivo não pôde ser gerado."));
    // The movement file goes through the same check on its own, so a caller cannot skip it.
    EXPECT_FALSE(Untpafecf::MovimentoPorECF(5, kDia1, kDia2, true, arquivos));
    EXPECT_TRUE(QDir(md->sPathArqsPAF).entryList(QDir::Files).isEmpty());

    // captured by hand: the period may be written
    db.executar("INSERT INTO ARQMAGM (LOJ_CODIGO, ARM_CONTROLE, ARM_DATA, ARM_NUMSERIE, ARM_CRZ, ARM_MANUAL) VALUES (1, 903, '2026-01-10', :S, 9, 'S')",
                {{"S", kSerie}});
    // The row captured by hand has counter 9 and the mark ARM_MANUAL, and that is enough for the
    // reduction to count as present.
    EXPECT_TRUE(Untpafecf::VerificarExistenciaReducaoZVendas(kDia1, kDia2));
    // With the manual row deleted again the reduction is as absent as before, so the second
    // success is due to the setting alone.
    ligarConfiguracao("CFG_MOVECFVALIDARREDZPENDENTE", "N");
    db.executar("DELETE FROM ARQMAGM WHERE ARM_CONTROLE = 903");
    EXPECT_TRUE(Untpafecf::VerificarExistenciaReducaoZVendas(kDia1, kDia2));
}

TEST_F(RegistrosPAF, APrinterMovesWhenAnyOfItsRecordsFallsInThePeriod)
{
    // The check takes the printer's serial and a period; one day with movement is enough, and a
    // later month without records gives false.
    EXPECT_TRUE(Untpafecf::VerificarExistenciaMovimentoECF(kSerie, kDia1, kDia1));
    EXPECT_FALSE(Untpafecf::VerificarExistenciaMovimentoECF(kSerie, QDate(2026, 2, 1), QDate(2026, 2, 2)));
    // A single payment record, with neither a sale nor a reduction on that date, must be enough to
    // make the period count.
    db.executar("INSERT INTO ECFR07 (LOJ_CODIGO, R07_NUMFABRICACAO, R07_COO, R07_MEIOPGTO, R07_VLRPAGO, R07_DATA, R07_NUMFINA, R07_ECF) "
                "VALUES (1, :S, '000200', 'DINHEIRO', 1, '2026-02-01', 1, 5)",
                {{"S", kSerie}});
    EXPECT_TRUE(Untpafecf::VerificarExistenciaMovimentoECF(kSerie, QDate(2026, 2, 1), QDate(2026, 2, 2)));
}

TEST_F(RegistrosPAF, TheDialogsRefuseWhatTheyMustWithTheirMessages)
{
    struct Caso { const char *inicio; const char *fim; bool parcial; const char *mensagem; int foco; };
    // The result says which field should take the focus: 1 is the start date, 2 the end date and 3
    // the item. A day that does not exist and an empty date mask are both refused.
    const Caso casos[] = {
        {"32/01/2026", "11/01/2026", false, "Data inicial inválida.", 1},
        {"10/01/2026", "  /  /    ", false, "Data de término inválida.", 2},
        {"12/01/2026", "11/01/2026", false, "Data inicial menor que a Data de término.", 1},
        {"10/01/2026", "11/01/2026", true, "Informe um item.", 3},
    };
    for (const Caso &c : casos) {
        prompter->esperarMensagem(QString::fromUtf8(c.mensagem));
        EXPECT_EQ(Untpafecf::ConfirmarRegistrosPAF(QLatin1String(c.inicio), QLatin1String(c.fim), c.parcial, {}, false), c.foco) << c.mensagem;
    }
    prompter->esperarMensagem(QStringLiteral("Preencha o número do ECF."));
    // A number made of blanks counts as not filled in. Here 3 stands for the printer field.
    EXPECT_EQ(Untpafecf::SalvarMovimentoPorECF(QStringLiteral("10/01/2026"), QStringLiteral("11/01/2026"), QStringLiteral(" ")), 3);
    // Declining the question returns 0, as a finished run does in the next test. So 0 means that
    // no field needs correcting, not that a file was written.
    prompter->responder(false, QStringLiteral("Gerar Arquivo \"Registros PAF-ECF\"?"));
    EXPECT_EQ(Untpafecf::ConfirmarRegistrosPAF(QStringLiteral("10/01/2026"), QStringLiteral("11/01/2026"), false, {}, false), 0);
    EXPECT_TRUE(QDir(md->sPathArqsPAF).entryList(QDir::Files).isEmpty());

    // a failed Z-counter correction asks before going on
    erroCRZ = QStringLiteral("Falha na correção dos dados da Redução Z.");
    // Two questions come one after the other: the normal confirmation, then the hook's error text
    // with an offer to go on. Saying no to the second one must stop before a file is made.
    prompter->responder(true, QStringLiteral("Gerar Arquivo \"Registros PAF-ECF\"?"))
        .responder(false, QStringLiteral("Falha na correção dos dados da Redução Z.\rDeseja Prosseguir com a geração do movimento?"));
    EXPECT_EQ(Untpafecf::ConfirmarRegistrosPAF(QStringLiteral("10/01/2026"), QStringLiteral("11/01/2026"), false, {}, false), 0);
    EXPECT_TRUE(QDir(md->sPathArqsPAF).entryList(QDir::Files).isEmpty());
}

// Two days of the one printer: one file per day, named as its movement files, then the closing
// success with the folder. When one day's file fails, that call tells its failure and the closing
// success is not shown: the other day's file is still made.
TEST_F(RegistrosPAF, OneFilePerDayAndPrinterWhenAskedIndividually)
{
    // A null sql leaves the data as loja made it. The order of the cases matters, because the
    // amount set by the second one stays in the database.
    const struct
    {
        const char *caso;
        const char *sql;
        QStringList mensagens;
        QStringList arquivos;
    } casos[] = {
        {"every day written", nullptr,
         {QStringLiteral("Arquivos gerados com sucesso.\r") + QDir::toNativeSeparators(md->sPathArqsPAF + QLatin1Char('/'))},
         {"031201456789ABCDEF9910012026.txt", "031201456789ABCDEF9911012026.txt"}},
        {"the first day's register fails", "UPDATE ARQMAGM SET ARM_VENDABRUTA = 21474836.48 WHERE ARM_CONTROLE = 901",
         {"Falha na geração do Arquivo."},
         {"031201456789ABCDEF9911012026.txt"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Clears the files of the case before, so the listing at the end shows what this run alone
        // has made.
        for (const QString &f : QDir(md->sPathArqsPAF).entryList(QDir::Files))
            QFile::remove(QDir(md->sPathArqsPAF).filePath(f));
        if (c.sql)
            db.executar(c.sql);
        // Drops the texts and answers of the previous case, since the comparison below covers
        // everything shown from here on.
        prompter->limpar();
        prompter->responder(true, QStringLiteral("Gerar Arquivo \"Registros PAF-ECF\"?"));
        for (const QString &m : c.mensagens)
            prompter->esperarMensagem(m); // any other message fails the test
        EXPECT_EQ(Untpafecf::ConfirmarRegistrosPAF(QStringLiteral("10/01/2026"), QStringLiteral("11/01/2026"), false, {}, true), 0);
        // Checks inside the loop that each expected message has appeared, so a missing one is
        // reported under its own case.
        prompter->verificarPendentes();
        QStringList mostradas;
        // Empty texts are left out, and what remains must be exactly the messages of the case. In
        // the second case this shows that the closing success was not told.
        for (const QString &t : prompter->textos())
            if (!t.isEmpty())
                mostradas << t;
        EXPECT_EQ(mostradas, c.mensagens);
        // The directory listing is sorted by name, which is why the expected names are in that
        // order. When the first day fails, the file of the 11th must still be there.
        EXPECT_EQ(QDir(md->sPathArqsPAF).entryList(QDir::Files), c.arquivos);
    }
}

TEST_F(RegistrosPAF, TheIdentificationIsReadOnlyWhenItsCheckLineHolds)
{
    // Clears what earlier steps may have loaded, so the values checked below must come from this
    // call.
    md->dDadosPAF_ECF = {};
    md->sPathDados = pasta.path() + QLatin1Char('/'); // the data folder apart from the program's, as at start
    ASSERT_EQ(Untpafecf::CarregarDadosArquPAF(), Untpafecf::CargaPAF::Carregado);
    EXPECT_EQ(md->dDadosPAF_ECF.PAF_LAUDO, QStringLiteral("LAU0042"));
    EXPECT_EQ(md->dDadosPAF_ECF.PAF_RAZAOSOCIAL, QStringLiteral("SOFTWARE HOUSE LTDA"));
    // The digest is the value that loja stored in DADOSPAF; the identification file does not carry
    // it.
    EXPECT_EQ(md->dDadosPAF_ECF.PAF_MD5RELACAOTXT, kMD5);
    // the signed list of the program's files goes to the data folder; the program's own folder,
    // read-only once installed, is left as it was
    EXPECT_EQ(QFileInfo(Untpafecf::ArquivoRelacao()).absoluteFilePath(), QFileInfo(pasta.filePath(QStringLiteral("RelacaoArquivosPAF.TXT"))).absoluteFilePath());
    EXPECT_TRUE(QFile::exists(Untpafecf::ArquivoRelacao()));
    EXPECT_FALSE(QFile::exists(QDir(prog).filePath(QStringLiteral("RelacaoArquivosPAF.TXT"))));

    // edited by hand: the check fails, nothing of the file is read; the identification comes
    // from the database's row instead, and without a row the operator is told
    QStringList linhas = Untpafecf::LinhasArquivoIdentificacao({"PAF_LAUDO=LAU0042", "PAF_NOMEPAF=MENDRO"});
    // Puts in the first line of a file built from other data. The lines no longer agree with each
    // other, as after an edit by hand.
    linhas[0] = Untpafecf::LinhasArquivoIdentificacao({"PAF_LAUDO=OUTRO"}).at(0);
    gravar(QString::fromLatin1(Untpafecf::kArquivoIdentificacao), linhas);
    db.executar("UPDATE DADOSPAF SET PAF_LAUDO = 'LAU-BANCO', PAF_NOMECOMERCIAL = 'MENDRO BANCO' WHERE PAF_CODIGO = 1");
    // A leftover value: it would still be there if the fallback to the database did not overwrite
    // the field.
    md->dDadosPAF_ECF.PAF_LAUDO = QStringLiteral("ANTES");
    ASSERT_EQ(Untpafecf::CarregarDadosArquPAF(), Untpafecf::CargaPAF::Carregado);
    EXPECT_EQ(md->dDadosPAF_ECF.PAF_LAUDO, QStringLiteral("LAU-BANCO"));
    EXPECT_EQ(md->dDadosPAF_ECF.PAF_NOMEPAF, QStringLiteral("MENDRO BANCO"));
    EXPECT_TRUE(prompter->semRespostasPendentes());
    // With neither a valid file nor a row the operator gets a message and the field is emptied,
    // but the loading still ends as Carregado.
    db.executar("DELETE FROM DADOSPAF");
    prompter->esperarMensagem(QStringLiteral("Dados da Homologação PAF-ECF não encontrados."));
    ASSERT_EQ(Untpafecf::CarregarDadosArquPAF(), Untpafecf::CargaPAF::Carregado);
    EXPECT_TRUE(md->dDadosPAF_ECF.PAF_LAUDO.isEmpty());
    EXPECT_TRUE(prompter->semRespostasPendentes());
    // Puts the row back, so the missing list is the one thing wrong in the next step.
    db.executar("INSERT INTO DADOSPAF (PAF_CODIGO, PAF_LAUDO) VALUES (1, 'LAU-BANCO')");

    // without the list of program files the program may not run under these rules
    ASSERT_TRUE(QFile::remove(QDir(prog).filePath(QStringLiteral("ArqMendroPAF.INI"))));
    prompter->esperarMensagemContendo(QStringLiteral("ArqMendroPAF.INI não encontrado."));
    EXPECT_EQ(Untpafecf::CarregarDadosArquPAF(), Untpafecf::CargaPAF::ListaAusente);
    // with fiscal mode off nothing is asked, not even the missing list's source
    md->gr_VersSistPAF = 2.0;
    // The list is deleted first, so finding no file afterwards proves that this call did not write
    // it again.
    ASSERT_TRUE(QFile::remove(Untpafecf::ArquivoRelacao()));
    EXPECT_EQ(Untpafecf::CarregarDadosArquPAF(), Untpafecf::CargaPAF::Carregado);
    EXPECT_FALSE(QFile::exists(Untpafecf::ArquivoRelacao()));
}

TEST_F(RegistrosPAF, TheStateProfileIsCopiedIntoTheSettingsWithItsDefaults)
{
    // The store has no state of its own here: it is found through its city, whose CID_UF is MA.
    db.executar("UPDATE OR INSERT INTO CADCIDADE (CID_CODIGO, CID_NOME, CID_UF) VALUES (77, 'SAO LUIS', 'MA') MATCHING (CID_CODIGO)");
    db.executar("UPDATE CADLOJA SET CID_CODIGO = 77, LOJ_ALTEROUESTADO = 'N' WHERE LOJ_CODIGO = 1");
    // Values reach a setting by two routes, both through its code in CADCAMPO. Code 1 gets '2'
    // straight from the state. Code 2 gets 'S' from profile W, which the state is assigned to.
    db.executar("INSERT INTO CADCAMPO (LOJ_CODIGO, CAM_CODIGO, CAM_NOME) VALUES (1, 1, 'CFG_PRGCIDADANIA')");
    db.executar("INSERT INTO CADCAMPO (LOJ_CODIGO, CAM_CODIGO, CAM_NOME) VALUES (1, 2, 'CFG_ARQREDZBLOQSIST')");
    db.executar("INSERT INTO PAFCONFIGUF (LOJ_CODIGO, PCU_UF, CAM_CODIGO, PCU_VALOR) VALUES (1, 'MA', 1, '2')");
    db.executar("INSERT INTO PAFCONFIGPERFILUF (LOJ_CODIGO, PPU_UF, PPU_PERFIL) VALUES (1, 'MA', 'W')");
    db.executar("INSERT INTO PAFCONFIGPERFIL (LOJ_CODIGO, PCP_PERFIL, CAM_CODIGO, PCP_VALOR) VALUES (1, 'W', 2, 'S')");
    // The settings have to be loaded before the next line can change one of them.
    ASSERT_TRUE(md->CarregarConfigGeral());
    // The 5 differs from both the state's value, 2, and the default, 0, so it shows whether the
    // profile was applied.
    ligarConfiguracao("CFG_PRGCIDADANIA", "5");
    // at start, the state unchanged: nothing happens
    ASSERT_TRUE(Untpafecf::ConfigurarPerfilPAFECF(true));
    EXPECT_EQ(md->LerConfiguracao(QStringLiteral("CFG_PRGCIDADANIA")), QStringLiteral("5"));

    db.executar("UPDATE CADLOJA SET LOJ_ALTEROUESTADO = 'S' WHERE LOJ_CODIGO = 1");
    ASSERT_TRUE(Untpafecf::ConfigurarPerfilPAFECF(true));
    struct Caso { const char *chave; const char *valor; };
    // The first three values come from the rows inserted above: the state's own, the profile's
    // letter and the profile's value. The others have no row and must take their defaults, which
    // may be 'S', 'N' or empty.
    const Caso casos[] = {{"CFG_PRGCIDADANIA", "2"}, {"CFG_PAFPERFIL", "W"}, {"CFG_ARQREDZBLOQSIST", "S"}, {"CFG_NFCETRABCONTINGOFFLINE", "N"},
                          {"CFG_SATIMPCFEOBRIGATORIO", "S"}, {"CFG_EMITIRNFE", "S"}, {"CFG_MANTELAESPECIFICA", "N"}, {"CFG_PRGCIDMSG", ""}};
    for (const Caso &c : casos) {
        // Each setting is compared twice, in the loaded settings and in the CONFIGGERAL table, so
        // that the two cannot drift apart.
        EXPECT_EQ(md->LerConfiguracao(QString::fromLatin1(c.chave)).toStdString(), c.valor) << c.chave;
        DataSetPtr ds;
        ASSERT_EQ(md->Consultar(QStringLiteral("SELECT CFG_VALOR FROM CONFIGGERAL WHERE LOJ_CODIGO = 1 AND CFG_HABILITACAO = :K"), ds, 3,
                                {{"K", QString::fromLatin1(c.chave)}}),
                  1);
        // A setting without a row reads as empty text, so an empty default passes whether it was
        // stored or left out.
        EXPECT_EQ((ds->Eof() ? QString() : ds->Field(0).asString()).toStdString(), c.valor) << c.chave << " stored";
    }
    // The call clears the flag after applying the profile, so the next start finds nothing to do.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CADLOJA WHERE LOJ_CODIGO = 1 AND LOJ_ALTEROUESTADO = 'N'"), 1);

    // a state without profile rows: every setting takes its default
    db.executar("UPDATE CADCIDADE SET CID_UF = 'RS' WHERE CID_CODIGO = 77");
    // The flag is 'N' again, yet with false the profile is applied all the same. RS has no rows,
    // so the values taken from MA must give way to the defaults instead of staying behind.
    ASSERT_TRUE(Untpafecf::ConfigurarPerfilPAFECF(false));
    EXPECT_EQ(md->LerConfiguracao(QStringLiteral("CFG_PRGCIDADANIA")), QStringLiteral("0"));
    EXPECT_EQ(md->LerConfiguracao(QStringLiteral("CFG_PAFPERFIL")), QString());
    EXPECT_EQ(md->LerConfiguracao(QStringLiteral("CFG_ARQREDZBLOQSIST")), QStringLiteral("N"));
}

} // namespace
