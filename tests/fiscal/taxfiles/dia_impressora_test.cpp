// A store day on the fiscal printer as the counter sells it, the printer truncating: four coupons
// with salad sold by weight at 59,90 the kilo (0,437 kg prints 26,17, not the 26,18 of rounding;
// 0,333 kg prints 19,94), an item cancelled on the coupon, a discount of 1,50 on the last coupon's
// subtotal, the Z reduction captured from the printer, the day closed, and every legal file of the
// month checked against the printer's own totals and counters.
#include "support/SimuladorECF.h"
#include "support/TerminalBalcaoTeste.h"

#include "core/Untfuncoes_number.h"
#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/Untecf_reducaoz.h"
#include "fiscal/ecf/drivers/Untecf_tipos.h"
#include "fiscal/paf/Untpafecf_movimento.h"
#include "fiscal/paf/Untpafecf_xmlfisco.h"
#include "fiscal/taxfiles/LivroFiscalPAF.h"
#include "fiscal/taxfiles/LivroFiscalTexto.h"
#include "fiscal/taxfiles/SpedFiscal.h"
#include "fiscal/taxfiles/Untsintegra.h"
#include "fiscal/taxfiles/Untsintegra_arquivo.h"
#include "sale/counter/TmdBalcao.h"
#include "sale/model/TMD.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <map>
#include <set>

static QStringList campo(const QString &linha)
{
    return linha.mid(1, linha.size() - 2).split(QLatin1Char('|'));
}

static QStringList linhasDo(const QStringList &linhas, const char *registro)
{
    QStringList r;
    for (const QString &l : linhas)
        if (l.startsWith(QLatin1Char('|') + QLatin1String(registro) + QLatin1Char('|')))
            r << l;
    return r;
}

static Currency valorDe(const QString &texto)
{
    return Currency::fromString(QString(texto).replace(QLatin1Char(','), QLatin1Char('.')));
}

// A SINTEGRA amount: hundredths, zeros on the left.
static Currency centavosDe(const QString &texto)
{
    return Currency::fromRaw(texto.toLongLong() * (Currency::Scale / 100));
}

static std::string todas(const QStringList &l)
{
    return l.join(QLatin1Char('\n')).toStdString();
}

class DiaNaImpressora : public TerminalBalcaoTeste
{
protected:
    void dadosExtras() override
    {
        // the salad by weight at 12 %, the others at 18 %; a units table that does not know KG
        executar("UPDATE RCADPRODUTO SET PRO_ST = 'T', PRO_ALIQUOTA = 12 WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 3");
        executar("UPDATE RCADPRODUTO SET PRO_CST = '000', PRO_CFOP = '5102' WHERE LOJ_CODIGO = 1");
        executar("DELETE FROM CADUNIDADE");
        executar("INSERT INTO CADUNIDADE (UNI_SIGLA, UNI_DESCRICAO) VALUES ('UN', 'Unidade')");
        executar("UPDATE OR INSERT INTO CADCIDADE (CID_CODIGO, CID_NOME, CID_UF, CID_CODIBGE, CID_CODPAIS) "
                 "VALUES (10, 'Recife', 'PE', '2611606', '1058') MATCHING (CID_CODIGO)");
        executar("UPDATE OR INSERT INTO CADLOJA (LOJ_CODIGO, LOJ_RAZAOSOCIAL, LOJ_FANTASIA, LOJ_CNPJ, LOJ_IE, LOJ_ENDERECO, LOJ_ENDNUM, "
                 "LOJ_BAIRRO, LOJ_CEP, CID_CODIGO, LOJ_CIDADE, LOJ_UF, LOJ_FONE, LOJ_PROP) VALUES (1, 'Restaurante Exemplo Ltda', "
                 "'Exemplo', '11.222.333/0001-81', '123456', 'Rua das Flores', '120', 'Centro', '50000-000', 10, 'Recife', 'PE', "
                 "'8130000000', 'Gerente') MATCHING (LOJ_CODIGO)");
    }

    void SetUp() override
    {
        TerminalBalcaoTeste::SetUp();
        if (HasFatalFailure())
            return;
        // the printer truncates, and so does the program with it (programmed before the day opens)
        Untfuncoes::setRoundingMode(0);
        ASSERT_TRUE(SimuladorECF::registrarImpressora());
        ASSERT_TRUE(Untecf::ProgramarTruncamento(2, false));
        fiscal(true);
        ASSERT_TRUE(Untecf::NumeroSerie(2, serie, false));
        serie = serie.trimmed();
        // the printer as the terminal registered it
        executar("UPDATE OR INSERT INTO CADECFMODELO (ECF_CODIGO, ECF_MODELO, ECF_DESCRICAOMODELO) VALUES (2, 1, 'MP-4200 TH FI') "
                 "MATCHING (ECF_CODIGO)");
        executar("UPDATE OR INSERT INTO CADECF (LOJ_CODIGO, ECF_NUMSERIE, ECF_CODIGO, ECF_ECF, PDV_CODIGO) VALUES (1, :S, 2, 1, 3) "
                 "MATCHING (LOJ_CODIGO, ECF_NUMSERIE)",
                 {{"S", serie}});
        // the maker's library answers its reports in "retorno/" (its settings in the program folder)
        md->sPathExecApli = pasta.path();
        QDir().mkpath(pasta.filePath(QStringLiteral("retorno")));
        QFile ini(pasta.filePath(QStringLiteral("BemaFI32.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Sistema]\nPath=" + pasta.filePath(QStringLiteral("retorno")).toUtf8() + "\n");
    }

    void TearDown() override
    {
        Untfuncoes::setRoundingMode(0);
        TerminalBalcaoTeste::TearDown();
    }

    // One coupon: the items launched as the counter launches them, the launch `cancelado` (when
    // not 0) cancelled on the coupon, a discount on its subtotal, paid in cash.
    void vender(const std::vector<std::pair<const char *, const char *>> &itens, int cancelado = 0, const char *desconto = "0.00")
    {
        // an item is cancelled from the touch counter's receipt list
        const QString modo = cancelado ? QStringLiteral("TS") : QStringLiteral("D");
        for (const auto &[codigo, qtde] : itens) {
            Currency q = Currency::fromString(QLatin1String(qtde));
            ASSERT_TRUE(bal->CarregarProduto(QLatin1String(codigo), modo, q)) << prompter->textos().join('|').toStdString();
            ASSERT_TRUE(bal->LanctoItem(bal->iPRO_CODIGO, modo, q)) << prompter->textos().join('|').toStdString();
        }
        if (cancelado) {
            ASSERT_TRUE(bal->cdsCupom.Locate(QStringLiteral("VIT_NUMLANCTO"), {cancelado}));
            bal->cdsCupom.Edit();
            bal->cdsCupom.setValue(QStringLiteral("ExcluirItem"), QStringLiteral("S"));
            bal->cdsCupom.Post();
            ASSERT_TRUE(bal->ExcluirItensMarcados(modo, true)) << prompter->textos().join('|').toStdString();
        }
        const int ven = bal->iVEN_CONTROLE;
        const Currency bruto = bal->vTotBruto, descontoCupom = Currency::fromString(QLatin1String(desconto)), total = bruto - descontoCupom;
        tFinalizadores dinheiro;
        dinheiro.VFI_NUMFINA = 1;
        dinheiro.Codigo = 1;
        dinheiro.Nome = QStringLiteral("DINHEIRO");
        dinheiro.ECF_DESCRICAO = QStringLiteral("Dinheiro");
        dinheiro.Valor = total;
        ASSERT_TRUE(Untecf::FinalizarCupom({.Modelo = 2, .NumSerie = serie, .COO = bal->sVEN_COO, .CCF = bal->sVEN_CCF,
                                            .DescAcres = QStringLiteral("D"), .TipoDescAcres = QStringLiteral("$"),
                                            .Valor = descontoCupom.toString(2).replace(QLatin1Char('.'), QLatin1Char(',')),
                                            .Finalizadores = {dinheiro}, .VlrBruto = bruto}));
        md->IncluirVendaFinal(1, total);
        md->AlterarVenda({.CAI_DATA = md->dCAI_DATA, .VEN_CONTROLE = ven, .VEN_VLRBRUTO = bruto, .VEN_VLRTOTAL = total,
                          .VEN_VLRDESCTO = descontoCupom, .VEN_VLRPAGO = total, .VEN_CF = QStringLiteral("S"),
                          .VEN_HORACF = QTime::currentTime()});
        ASSERT_TRUE(md->EfetivarVenda(QStringLiteral("D"), total));
        md->FecharVenda();
        bal->InicializarVenda(QStringLiteral("D"));
    }

    // The day: four coupons, the reduction captured from the printer, the cash day closed.
    void venderDia()
    {
        vender({{"3", "0.437"}, {"2", "1"}});           // 26,17 + 6,00
        vender({{"1", "2"}, {"2", "1"}}, 2);            // 11,00, the 6,00 cancelled
        vender({{"3", "0.333"}, {"2", "1"}});           // 19,94 + 6,00
        vender({{"1", "1"}, {"2", "2"}}, 0, "1.50");    // 5,50 + 12,00 less 1,50
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(Untecf::ReducaoZ(2, QDateTime::currentDateTime())) << prompter->textos().join('|').toStdString();
        ASSERT_TRUE(Untecf::NumeroCupom(2, cooReducao));
        ASSERT_TRUE(Untsintegra::ObterDadosSintegra(2, true)) << prompter->textos().join('|').toStdString();
        db.fecharDia(1, hoje, md->iPDV_CODIGO, md->iCAI_ABERTURA);
        // the printer's own totals of the day, as it reduced them
        DataSetPtr ds;
        ASSERT_EQ(md->Consultar("SELECT T.ARA_ALIQUOTA, T.ARA_VALOR FROM ARQMAGA T JOIN ARQMAGM M ON M.LOJ_CODIGO = T.LOJ_CODIGO "
                                "AND M.ARM_CONTROLE = T.ARM_CONTROLE WHERE M.LOJ_CODIGO = 1 AND M.ARM_NUMSERIE = :S",
                                ds, 3, {{"S", serie}}),
                  1);
        for (ds->First(); !ds->Eof(); ds->Next())
            impressora[ds->Field(0).asString().trimmed()] = ds->Field(1).asCurrency();
    }

    QString serie;
    QString cooReducao; // the printer's COO after its reduction: the reduction's own
    const QDate hoje = QDate::currentDate();
    const QDate inicio = QDate(hoje.year(), hoje.month(), 1), fim = QDate(hoje.year(), hoje.month(), hoje.daysInMonth());
    std::map<QString, Currency> impressora; // the reduction's totaliser values by code
};

TEST_F(DiaNaImpressora, TheLegalFilesOfTheDayAgreeWithThePrintersReduction)
{
    venderDia();
    ASSERT_FALSE(HasFatalFailure());
    // what the printer registered: the weighed items truncated
    EXPECT_EQ(impressora["1200"], Currency::fromString("46.11")) << "26,17 + 19,94";
    EXPECT_EQ(impressora["1800"], Currency::fromString("39.00")) << "the 1,50 of the subtotal's discount taken off";
    EXPECT_EQ(impressora["CANC"], Currency::fromString("6.00"));
    // the sales keep the printer's date
    EXPECT_EQ(ler("SELECT COUNT(*) FROM VENDA WHERE LOJ_CODIGO = 1 AND VEN_CF = 'S' AND VEN_DATAECF = :D", {{"D", hoje}}).asInteger(), 4);

    // SPED, profile A: every coupon dated, the items as printed, each rate's analytic lines adding
    // up to the reduction's totaliser, a 0190 for every unit named
    Untsped::OpcoesSped op;
    op.perfil = QStringLiteral("A");
    QStringList sped;
    ASSERT_TRUE(Untsped::LinhasSped(1, inicio, fim, 0, op, sped));
    const QStringList c460 = linhasDo(sped, "C460");
    ASSERT_EQ(c460.size(), 4) << todas(sped);
    for (const QString &l : c460)
        EXPECT_EQ(campo(l)[4], hoje.toString(QStringLiteral("ddMMyyyy"))) << l.toStdString();
    QStringList salada;
    for (const QString &l : linhasDo(sped, "C470"))
        if (campo(l)[1] == QLatin1String("3"))
            salada << campo(l)[5];
    EXPECT_EQ(salada, (QStringList{"26,17", "19,94"}));
    // the subtotal's discount over the last coupon's items, in proportion to their values
    QStringList ultimo;
    for (const QString &l : linhasDo(sped, "C470").mid(linhasDo(sped, "C470").size() - 2))
        ultimo << campo(l)[5];
    EXPECT_EQ(ultimo, (QStringList{"5,03", "10,97"})) << todas(sped);
    // the reduction's own COO, as the printer gave it after the reduction
    ASSERT_EQ(linhasDo(sped, "C405").size(), 1);
    EXPECT_EQ(campo(linhasDo(sped, "C405").first())[4].toInt(), cooReducao.toInt());
    std::map<QString, Currency> c490, c420;
    for (const QString &l : linhasDo(sped, "C490"))
        c490[campo(l)[3]] += valorDe(campo(l)[4]);
    for (const QString &l : linhasDo(sped, "C420"))
        if (campo(l)[1].startsWith(QLatin1Char('T')))
            c420[campo(l)[1].mid(1, 2) + QLatin1Char(',') + campo(l)[1].mid(3, 2)] = valorDe(campo(l)[2]);
    EXPECT_EQ(c490, c420) << todas(sped);
    EXPECT_EQ(c420["12,00"], impressora["1200"]);
    std::set<QString> usadas, declaradas;
    for (const QString &l : linhasDo(sped, "0200"))
        usadas.insert(campo(l)[5]);
    for (const QString &l : linhasDo(sped, "C470"))
        usadas.insert(campo(l)[4]);
    for (const QString &l : linhasDo(sped, "0190")) {
        declaradas.insert(campo(l)[1]);
        EXPECT_FALSE(campo(l)[2].isEmpty()) << l.toStdString();
    }
    EXPECT_EQ(usadas, (std::set<QString>{"KG", "UN"}));
    EXPECT_EQ(declaradas, usadas);

    // SINTEGRA: the daily (60D) and monthly (60R) product totals of each rate add up to the
    // reduction's totaliser (60A), the subtotal's discount spread over the items as in C470; the
    // items' ICMS (60I) add up to the totaliser's; the master (60M) ends at the reduction's COO
    Untsintegra::OpcoesSintegra so;
    so.reg60D = so.reg60I = so.reg60R = true;
    QStringList sintegra, avisos;
    bool movimento = false;
    ASSERT_TRUE(Untsintegra::LinhasSintegra(1, inicio, fim, 1, so, sintegra, movimento, avisos));
    ASSERT_TRUE(movimento && avisos.isEmpty()) << avisos.join('|').toStdString();
    std::map<QString, Currency> r60a, r60d, r60r, icms60i;
    QStringList r60m;
    for (const QString &l : sintegra) {
        if (l.startsWith(QLatin1String("60M")))
            r60m << l;
        else if (l.startsWith(QLatin1String("60A")))
            r60a[l.mid(31, 4).trimmed()] = centavosDe(l.mid(35, 12));
        else if (l.startsWith(QLatin1String("60D")))
            r60d[l.mid(90, 4)] += centavosDe(l.mid(58, 16));
        else if (l.startsWith(QLatin1String("60I")))
            icms60i[l.mid(94, 4)] += centavosDe(l.mid(98, 12));
        else if (l.startsWith(QLatin1String("60R")))
            r60r[l.mid(68, 4)] += centavosDe(l.mid(36, 16));
    }
    for (const char *codigo : {"1200", "1800"}) {
        const Currency z = impressora[QLatin1String(codigo)];
        EXPECT_EQ(r60d[QLatin1String(codigo)], z) << codigo << "\n" << todas(sintegra);
        EXPECT_EQ(r60r[QLatin1String(codigo)], z) << codigo;
        EXPECT_EQ(r60a[QLatin1String(codigo)], z) << codigo;
        EXPECT_EQ(icms60i[QLatin1String(codigo)],
                  Currency::productRounded({z, Currency(QByteArray(codigo).toLongLong())}, 10000, 2, Currency::Rounding::HalfUp))
            << codigo;
    }
    EXPECT_EQ(r60d["CANC"], impressora["CANC"]) << todas(sintegra);
    EXPECT_EQ(r60a["CANC"], impressora["CANC"]);
    ASSERT_EQ(r60m.size(), 1);
    EXPECT_EQ(r60m.first().mid(42, 6).toInt(), cooReducao.toInt()) << r60m.first().toStdString();

    // the reduction's XML for the tax authority: the reduction's own COO, each rate's total
    QString xml;
    const int crz = ler("SELECT ARM_CRZ FROM ARQMAGM WHERE LOJ_CODIGO = 1 AND ARM_NUMSERIE = :S", {{"S", serie}}).asInteger();
    ASSERT_TRUE(Untpafecf::MontarReducaoZ(xml, serie, 1, crz, hoje));
    const QRegularExpressionMatch coo = QRegularExpression(QStringLiteral("<COO>(\\d+)</COO>")).match(xml);
    ASSERT_TRUE(coo.hasMatch()) << xml.toStdString();
    EXPECT_EQ(coo.captured(1).toInt(), cooReducao.toInt()) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QRegularExpression(QStringLiteral("<Nome>T1800</Nome>\\s*<Valor>39.00</Valor>")))) << xml.toStdString();

    // the files as the menus write them, a line at a time through the atomic writer: the same lines
    const auto arquivo = [](const QString &nome) {
        QFile f(nome);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const auto juntas = [](const QStringList &l) { return (l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1(); };
    QString erroArquivo;
    ASSERT_TRUE(Untsped::GravarArquivoSped(1, inicio, fim, 0, op, pasta.filePath(QStringLiteral("sped.txt")), erroArquivo))
        << erroArquivo.toStdString();
    EXPECT_EQ(arquivo(pasta.filePath(QStringLiteral("sped.txt"))), juntas(sped));
    ASSERT_TRUE(Untsintegra::GravarArquivoSintegra(1, inicio, fim, 1, so, pasta.filePath(QStringLiteral("sintegra.txt")), movimento, avisos,
                                                   erroArquivo))
        << erroArquivo.toStdString();
    EXPECT_EQ(arquivo(pasta.filePath(QStringLiteral("sintegra.txt"))), juntas(sintegra));

    // the electronic fiscal books: the weighed items as printed
    QStringList lfe;
    ASSERT_TRUE(Untsped::LinhasLivroFiscalPAF(1, inicio, fim, 0, lfe));
    QStringList saladaLfe;
    for (const QString &l : linhasDo(lfe, "C605"))
        if (campo(l)[2] == QLatin1String("3"))
            saladaLfe << campo(l)[7];
    EXPECT_EQ(saladaLfe, (QStringList{"26,17", "19,94"})) << todas(lfe);
    QStringList livro;
    QString erro;
    ASSERT_TRUE(Untsintegra::LinhasLivroFiscalEletronico(1, inicio, fim, livro, erro)) << erro.toStdString();
    QStringList saladaLivro;
    for (const QString &l : linhasDo(livro, "C605"))
        if (campo(l)[2].toLongLong() == 3)
            saladaLivro << campo(l)[7];
    EXPECT_EQ(saladaLivro, (QStringList{"26,17", "19,94"})) << todas(livro);

    // the printer's movement file: each weighed item's total as printed
    QList<Untpafecf::ImpressoraPAF> impressoras;
    ASSERT_TRUE(Untpafecf::ImpressorasPAF(1, 0, 0, serie, {QStringLiteral("A"), QStringLiteral("I")}, impressoras));
    ASSERT_EQ(impressoras.size(), 1);
    QStringList r05;
    Untpafecf::FalhaRegistro falha;
    ASSERT_TRUE(Untpafecf::RegistrosR01aR07(Untpafecf::LayoutMovimento::MovimentoECF, 1, impressoras.first(), hoje, hoje, 5, r05, falha))
        << falha.mensagem.toStdString();
    EXPECT_EQ(r05.filter(QRegularExpression(QStringLiteral("00000000002617|00000000001994"))).size(), 2) << todas(r05);
}
