// The text-file (layout 2) call centre on a real store database: the fixed-width order read field
// by field, every bad file refused with its coded answer, its reason and its file filed aside, a
// good one imported once as a delivery sale and completed (also when a crash cut the completion
// short), and the fiscal coupon of an order printed at the sale on the simulated printer.
#include "CallCenterTeste.h"

#include "cash/AberturaCaixa.h"
#include "core/TMDIdentity.h"
#include "core/settings/Untmd.h"
#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/drivers/Untbematech.h"
#include "sale/callcenter/GerenciadorCallCenter.h"
#include "sale/callcenter/ImportacaoCallCenterNovo.h"
#include "sale/callcenter/ui/TfrmGerenciadorCallCenter.h"
#include "sale/callcenter/ui/TfrmImportacaoCallCenterNovo.h"
#include "sale/callcenter/ui/TfrmStatusLojaCallCenter.h"
#include "sale/delivery/FechamentoPedido.h"
#include "sale/delivery/TmdDelivery.h"
#include "sale/model/TMD.h"
#include "sale/online/PrePedidos.h"
#include "support/Modal.h"
#include "support/SimuladorECF.h"
#include "support/TerminalTeste.h"

#include <QPointer>

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QFile>
#include <functional>

namespace {

QString campo(const QString &t, int largura) { return t.leftJustified(largura, QLatin1Char(' '), true); }

// A layout-2 order file as the call centre writes it; the default is two coffees (6,00) and a
// cheese bread (5,50) with a fee of 5,00, 30,00 paid in cash (code 1).
struct PedidoL2
{
    QString data, hora = QStringLiteral("11:30:00"), loja = QStringLiteral("0012"), numero = QStringLiteral("00004501");
    QString documento = QStringLiteral("12345678909"), observacao = QStringLiteral("Interfone com defeito");
    QString nome = QStringLiteral("Maria Aparecida"), ddd = QStringLiteral("011"), fone = QStringLiteral("55550101"), ramal = QStringLiteral("0001");
    QString rua = QStringLiteral("Avenida Paulista"), casa = QStringLiteral("000120"), complemento = QStringLiteral("Apto 42");
    QString bairro = QStringLiteral("Bela Vista"), cidade = QStringLiteral("Cidade do Teste"), uf = QStringLiteral("SP");
    QString produtos = QStringLiteral("000017,50"), taxa = QStringLiteral("000005,00"), total = QStringLiteral("000022,50"),
            pago = QStringLiteral("000030,00");
    struct Item
    {
        QString codigo, qtde, unit, obs;
    };
    std::vector<Item> itens{{QStringLiteral("0002"), QStringLiteral("00002"), QStringLiteral("000006,00"), QStringLiteral("Sem açúcar")},
                            {QStringLiteral("0001"), QStringLiteral("00001"), QStringLiteral("000005,50"), {}}};
    std::vector<std::pair<QString, QString>> pagamentos{{QStringLiteral("0001"), QStringLiteral("000030,00")}};
    QString qtdeItens, qtdePagtos; // empty: the counts of the lists

    explicit PedidoL2(const QDate &dia) : data(dia.toString(QStringLiteral("dd/MM/yyyy"))) {}

    QString registro00() const
    {
        return QStringLiteral("00") + campo(qtdeItens.isNull() ? QString::number(itens.size()).rightJustified(3, QLatin1Char('0')) : qtdeItens, 3)
               + campo(qtdePagtos.isNull() ? QString::number(pagamentos.size()) : qtdePagtos, 1) + campo(data, 10) + campo(hora, 8) + campo(loja, 4)
               + QLatin1Char(' ') + campo(numero, 8) + campo(documento, 14) + campo(observacao, 86);
    }
    QString texto() const
    {
        QString t = registro00();
        t += campo(nome, 100) + campo(ddd, 3) + campo(fone, 8) + campo(ramal, 4) + campo(rua, 100) + campo(casa, 6) + campo(complemento, 20)
             + campo(bairro, 20) + QString(10, QLatin1Char(' ')) + campo(cidade, 30) + campo(uf, 2);
        t += campo(produtos, 9) + campo(taxa, 9) + campo(total, 9) + campo(pago, 9);
        for (const Item &i : itens)
            t += campo(i.codigo, 4) + QString(50, QLatin1Char(' ')) + campo(i.qtde, 5) + campo(i.unit, 9) + campo(i.obs, 100);
        for (const auto &[c, v] : pagamentos)
            t += campo(c, 4) + campo(v, 9);
        return t;
    }
    QByteArray bytes() const { return texto().toLatin1() + "\r\n"; }
};

// ---- Reading, without the database.

TEST(PedidoLayout2, EveryValueIsReadFromItsPlace)
{
    PedidoL2 p(QDate(2026, 12, 16));
    p.itens.push_back({QStringLiteral("0003"), QStringLiteral("0,250"), QStringLiteral("59.90"), QStringLiteral("  Bem passado  ")});
    p.pagamentos.push_back({QStringLiteral("0000"), QStringLiteral("000001,25")});
    const PedidoLayout2::Pedido l = PedidoLayout2::Ler(p.texto());
    struct Caso
    {
        const char *nome;
        QString obtido, esperado;
    };
    const Caso casos[] = {
        {"document", l.Documento, QStringLiteral("12345678909")},
        {"item count", QString::number(l.QtdeItens), QStringLiteral("3")},
        {"payment count", QString::number(l.QtdePagtos), QStringLiteral("2")},
        {"observation", l.Observacao, QStringLiteral("Interfone com defeito")},
        {"order number without its zeros", l.NumeroPedido, QStringLiteral("4501")},
        {"generation date", l.DataGeracao.toString(Qt::ISODate), QStringLiteral("2026-12-16")},
        {"generation time", l.HoraGeracao.toString(), QStringLiteral("11:30:00")},
        {"name", l.Nome, QStringLiteral("Maria Aparecida")},
        {"telephone: area code's last two digits, number, blank, extension", l.Telefone, QStringLiteral("1155550101 0001")},
        {"street", l.Rua, QStringLiteral("Avenida Paulista")},
        {"house number without its zeros", l.Numero, QStringLiteral("120")},
        {"complement", l.Complemento, QStringLiteral("Apto 42")},
        {"district", l.Bairro, QStringLiteral("Bela Vista")},
        {"city", l.Cidade, QStringLiteral("Cidade do Teste")},
        {"state", l.UF, QStringLiteral("SP")},
        {"products total", l.TotalProdutos.toString(2), QStringLiteral("17.50")},
        {"fee", l.TotalTaxa.toString(2), QStringLiteral("5.00")},
        {"paid", l.TotalPago.toString(2), QStringLiteral("30.00")},
        {"first item", QStringLiteral("%1|%2|%3|%4").arg(l.Itens[0].PRO_CODIGO).arg(l.Itens[0].Qtde.toString()).arg(l.Itens[0].VlrUnit.toString(2), l.Itens[0].Observacao),
         QStringLiteral("2|2|6.00|Sem açúcar")},
        {"item with a point and a fraction", QStringLiteral("%1|%2|%3|%4").arg(l.Itens[2].PRO_CODIGO).arg(l.Itens[2].Qtde.toString()).arg(l.Itens[2].VlrUnit.toString(2), l.Itens[2].Observacao),
         QStringLiteral("3|0.25|59.90|Bem passado")},
        {"payments", QStringLiteral("%1=%2 %3=%4").arg(l.Pagamentos[0].Codigo).arg(l.Pagamentos[0].Valor.toString(2)).arg(l.Pagamentos[1].Codigo).arg(l.Pagamentos[1].Valor.toString(2)),
         QStringLiteral("1=30.00 0=1.25")},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(c.obtido, c.esperado) << c.nome;
    p.ramal = QStringLiteral("0000");
    EXPECT_EQ(PedidoLayout2::Ler(p.texto()).Telefone, QStringLiteral("1155550101")) << "an extension of zeros is none";

    struct Documento
    {
        QString entrada, saida;
        int tipo;
    };
    for (const Documento &d : {Documento{QStringLiteral("12345678909"), QStringLiteral("123.456.789-09"), 2},
                               Documento{QStringLiteral("12345678000195"), QStringLiteral("12.345.678/0001-95"), 1}, Documento{{}, {}, 0}}) {
        int tipo = -1;
        EXPECT_EQ(PedidoLayout2::FormatarDocumento(d.entrada, tipo), d.saida);
        EXPECT_EQ(tipo, d.tipo) << d.entrada.toStdString();
    }
}

// ---- On a store.

class Layout2 : public CallCenterTeste
{
protected:
    void SetUp() override
    {
        CallCenterTeste::SetUp();
        if (HasFatalFailure())
            return;
        definirConfig(QStringLiteral("CFG_CALLTIPOLAYOUT"), QStringLiteral("2"));
        fiscalAntes = Untmd::gb_VendDeliFisc;
        Untmd::gb_VendDeliFisc = false;
    }
    void TearDown() override
    {
        Untmd::gb_VendDeliFisc = fiscalAntes;
        CallCenterTeste::TearDown();
    }
    void soltarL2(const QString &nome, const QByteArray &b) { ASSERT_NO_FATAL_FAILURE(soltar(nome, b)); }
    int vendas(const QString &numero)
    {
        return contar("SELECT COUNT(*) FROM VENDADELIVERY VD JOIN VENDA V ON V.LOJ_CODIGO = VD.LOJ_CODIGO AND V.CAI_DATA = VD.CAI_DATA AND "
                      "V.VEN_CONTROLE = VD.VEN_CONTROLE WHERE VD.VDE_PREPEDIDO = :P AND V.VEN_SITUACAO <> 'C'",
                      {{"P", numero}});
    }
    // The refusal recorded for the order: its status and reason.
    QString recusa(const QString &numero)
    {
        return ler("SELECT FIRST 1 R.CRP_CODIGO || '|' || O.COP_DESCRICAO FROM CALLPEDIDOSREJEITADOS R JOIN CALLOBSERVACAOSTATUSPEDIDO O ON "
                   "O.COP_CODIGO = R.COP_CODIGO WHERE R.CPR_PREPEDIDO = :P ORDER BY R.CPR_CONTROLE DESC",
                   {{"P", numero}})
            .asString();
    }
    bool fiscalAntes = false;
};

struct CasoRecusaL2
{
    const char *nome;
    std::function<void(PedidoL2 &)> alterar;
    int status;
    QString texto;
    QString arquivo = QStringLiteral("4501.ped");
};

TEST_F(Layout2, EveryBadFileIsRefusedWithItsCodedAnswerAndReason)
{
    const std::vector<CasoRecusaL2> casos = {
        {"name and number differ", [](PedidoL2 &p) { p.numero = QStringLiteral("00000124"); }, 99,
         QStringLiteral("Nome do Arquivo(123) não confere com o Número do Pedido(124)."), QStringLiteral("123.ped")},
        {"order number not a number", [](PedidoL2 &p) { p.numero = QStringLiteral("0000A501"); }, 99,
         QStringLiteral("Número do Pedido: Valor informado é inválido. [0000A501]")},
        {"store code", [](PedidoL2 &p) { p.loja = QStringLiteral("0013"); }, 99,
         QStringLiteral("Código da Loja no pedido(13) diferente do código da loja no call center cadastrado no sistema(12).")},
        {"area code", [](PedidoL2 &p) { p.ddd = QStringLiteral("0A1"); }, 99, QStringLiteral("DDD: Valor informado é inválido. [0A1].")},
        {"products total", [](PedidoL2 &p) { p.produtos = QStringLiteral("00001X,50"); }, 99,
         QStringLiteral("Valor Total Produtos: Valor informado é inválido. [00001X,50].")},
        {"fee above the products", [](PedidoL2 &p) { p.taxa = QStringLiteral("000018,00"); }, 99,
         QStringLiteral("Valor total do Acréscimo é superior ao valor total de Produtos. [Ac: 000018,00 Pr: 000017,50].")},
        {"product not registered, counted with its repetitions", [](PedidoL2 &p) {
             p.itens.push_back({QStringLiteral("0999"), QStringLiteral("00001"), QStringLiteral("000001,00"), {}});
             p.itens.push_back({QStringLiteral("0999"), QStringLiteral("00001"), QStringLiteral("000001,00"), {}});
         }, 3, QStringLiteral("999;999")},
        {"item quantity zero", [](PedidoL2 &p) { p.itens[1].qtde = QStringLiteral("00000"); }, 99, QStringLiteral("Item: 2 - Quantidade igual a zero.")},
        {"item record cut short", [](PedidoL2 &p) { p.qtdeItens = QStringLiteral("003"); }, 99,
         QStringLiteral("Item: 3 - Registro 30: Tamanho do registro menor que o previsto no layout.")},
        {"payment code unknown", [](PedidoL2 &p) { p.pagamentos[0].first = QStringLiteral("0009"); }, 99,
         QStringLiteral("Finalizadores não cadastrados: 9")},
        {"payments differ from the total paid", [](PedidoL2 &p) { p.pago = QStringLiteral("000031,00"); }, 99,
         QStringLiteral("Total dos Finalizadores(30.00) não confere com o Total Pago(31.00).")},
    };
    for (const CasoRecusaL2 &c : casos) {
        SCOPED_TRACE(c.nome);
        PedidoL2 p(md->dCAI_DATA);
        c.alterar(p);
        ASSERT_NO_FATAL_FAILURE(soltarL2(c.arquivo, p.bytes()));
        ImportacaoCallCenterNovo g;
        const ImportacaoCallCenterNovo::Ciclo ciclo = g.AtualizarConsulta();
        EXPECT_EQ(ciclo.recusados, 1) << prompter->textos().join('|').toStdString();
        EXPECT_EQ(ciclo.importados, 0);
        const QString numero = c.arquivo.left(c.arquivo.size() - 4);
        EXPECT_EQ(recusa(numero), QStringLiteral("%1|%2").arg(c.status).arg(c.texto));
        const QString resposta = pastaResposta() + numero + QStringLiteral(".%1").arg(c.status, 3, 10, QLatin1Char('0'));
        const QByteArray r = lerArquivo(resposta);
        ASSERT_EQ(r.size(), 290) << resposta.toStdString();
        EXPECT_EQ(r.mid(33, 2), QByteArray::number(c.status).rightJustified(2, '0'));
        EXPECT_EQ(QString::fromLatin1(r.mid(35, 200)).trimmed(), c.texto);
        EXPECT_TRUE(QFile::exists(pastaResposta() + QStringLiteral("NPROC/") + c.arquivo));
        EXPECT_FALSE(QFile::exists(pastaPedidos() + c.arquivo));
        EXPECT_EQ(vendas(numero), 0);
        QFile::remove(resposta);
        QFile::remove(pastaResposta() + QStringLiteral("NPROC/") + c.arquivo);
        executar("DELETE FROM CALLPEDIDOSREJEITADOS");
    }
    // An empty file and a file shorter than its header.
    for (const auto &[conteudo, texto] : {std::pair{QByteArray(), QStringLiteral("Arquivo Vazio.")},
                                          std::pair{QByteArray(100, '0'), QStringLiteral("Registro 00: Tamanho do registro menor que o previsto no layout.")}}) {
        ASSERT_NO_FATAL_FAILURE(soltarL2(QStringLiteral("4502.ped"), conteudo));
        ImportacaoCallCenterNovo g;
        EXPECT_EQ(g.AtualizarConsulta().recusados, 1);
        EXPECT_EQ(recusa(QStringLiteral("4502")), QStringLiteral("99|") + texto);
        EXPECT_TRUE(QFile::exists(pastaResposta() + QStringLiteral("NPROC/4502.ped")));
        executar("DELETE FROM CALLPEDIDOSREJEITADOS");
    }
}

TEST_F(Layout2, OrderOfAnotherDayIsRefusedWhenTheOperatorSaysNo)
{
    PedidoL2 p(md->dCAI_DATA.addDays(-1));
    ASSERT_NO_FATAL_FAILURE(soltarL2(QStringLiteral("4501.ped"), p.bytes()));
    prompter->responder(false, QStringLiteral("A Data do Caixa está diferente da Data de Geração do Pedido 4501. Deseja importar o Pedido?"));
    ImportacaoCallCenterNovo g;
    EXPECT_EQ(g.AtualizarConsulta().recusados, 1);
    EXPECT_EQ(recusa(QStringLiteral("4501")), QStringLiteral("99|Data do Pedido(%1) diferente da Data do Caixa(%2).")
                                                  .arg(md->dCAI_DATA.addDays(-1).toString(QStringLiteral("dd/MM/yyyy")),
                                                       md->dCAI_DATA.toString(QStringLiteral("dd/MM/yyyy"))));
}

TEST_F(Layout2, GoodOrderIsImportedOnceCompletedAndFiled)
{
    // A first, bad copy of the order was refused; the good one clears that refusal from the list.
    PedidoL2 ruim(md->dCAI_DATA);
    ruim.pago = QStringLiteral("000031,00");
    ASSERT_NO_FATAL_FAILURE(soltarL2(QStringLiteral("4501.ped"), ruim.bytes()));
    ImportacaoCallCenterNovo g;
    ASSERT_EQ(g.AtualizarConsulta().recusados, 1);
    // A product out of the delivery menu is told to the call centre, and the order taken all the same.
    executar("INSERT INTO CADPRODUTOINATIVOTPV (LOJ_CODIGO, PRO_CODIGO, TPV_CODIGO) VALUES (1, 1, 0)");
    // The fee of 5,00 is registered in another store already: its code serves.
    executar("INSERT INTO CADTAXAENTREGA (LOJ_CODIGO, TXE_CODIGO, TXE_VALOR, TXE_TRABVALOR, TXE_TRABPERCENTUAL) VALUES (2, 77, 5, 'S', 'N')");
    // Product 2 is under tax substitution: its items keep the code "FF", not the registered rate.
    executar("UPDATE RCADPRODUTO SET PRO_ST = 'F' WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 2");
    PedidoL2 p(md->dCAI_DATA);
    p.pagamentos = {{QStringLiteral("0001"), QStringLiteral("000025,00")}, {QStringLiteral("0000"), QStringLiteral("000005,00")}};
    ASSERT_NO_FATAL_FAILURE(soltarL2(QStringLiteral("4501.ped"), p.bytes()));
    const ImportacaoCallCenterNovo::Ciclo c = g.AtualizarConsulta();
    ASSERT_EQ(c.importados, 1) << prompter->textos().join('|').toStdString();
    ASSERT_EQ(vendas(QStringLiteral("4501")), 1);
    const SqlParams v{{"V", ler("SELECT VEN_CONTROLE FROM VENDADELIVERY WHERE VDE_PREPEDIDO = '4501'").asInteger()}};
    EXPECT_EQ(ler("SELECT VEN_SITUACAO || '|' || VEN_TIPOVENDA || '|' || DOC_DOCUMENTO || '|' || VEN_CF FROM VENDA WHERE VEN_CONTROLE = :V", v).asString(),
              QStringLiteral("A|2|123.456.789-09|N"));
    EXPECT_EQ(ler("SELECT VEN_VLRTOTAL FROM VENDA WHERE VEN_CONTROLE = :V", v).asCurrency(), Currency::fromString(QStringLiteral("22.50")));
    EXPECT_EQ(ler("SELECT VEN_TROCO FROM VENDA WHERE VEN_CONTROLE = :V", v).asCurrency(), Currency::fromString(QStringLiteral("7.50")));
    EXPECT_EQ(ler("SELECT VDE_CALLSTATUS || VDE_CALLRESPONDIDO || '|' || CRP_CODIGO || '|' || VDE_PPREPEDIDODATA || ' ' || VDE_PREPEDIDOHORA || '|' || "
                  "VDE_OBSGERAL FROM VENDADELIVERY WHERE VEN_CONTROLE = :V",
                  v)
                  .asString(),
              QStringLiteral("IS|99|%1 11:30:00|Interfone com defeito").arg(md->dCAI_DATA.toString(QStringLiteral("dd/MM/yyyy"))));
    EXPECT_EQ(ler("SELECT VDE_VLRTXENTR FROM VENDADELIVERY WHERE VEN_CONTROLE = :V", v).asCurrency(), Currency(5));
    EXPECT_EQ(ler("SELECT LIST(VIT_NUMLANCTO || ':' || PRO_CODIGO || 'x' || CAST(VIT_QTDE AS INTEGER) || ':' || COALESCE(VIT_OBSERVACAO, ''), ' ') FROM "
                  "(SELECT * FROM VENDAITEM WHERE VEN_CONTROLE = :V ORDER BY VIT_NUMLANCTO)",
                  v)
                  .asString(),
              QStringLiteral("1:2x2:Sem açúcar 2:1x1:"));
    EXPECT_EQ(ler("SELECT VIT_ALIQUOTA FROM VENDAITEM WHERE VEN_CONTROLE = :V AND VIT_NUMLANCTO = 1", v).asString(), QStringLiteral("FF"));
    // Payment code 0 is the method whose call-centre code is empty (the debit card's).
    EXPECT_EQ(ler("SELECT LIST(FIN_CODIGO || '=' || CAST(VFI_VALOR AS NUMERIC(9,2)), ' ') FROM (SELECT * FROM VENDAFINAL WHERE VEN_CONTROLE = :V ORDER BY "
                  "VFI_NUMFINA)",
                  v)
                  .asString(),
              QStringLiteral("1=25.00 3=5.00"));
    EXPECT_EQ(ler("SELECT C.CLI_NOME || '|' || C.CLI_FONE || '|' || C.CLI_ENDERECO || '|' || C.CLI_CPFCNPJ || '|' || C.TXE_CODIGO || '|' || CI.CID_NOME FROM "
                  "VENDADELIVERY VD JOIN CADCLIENTE C ON C.LOJ_CODIGO = VD.LOJ_CODIGO AND C.CLI_CODIGO = VD.CLI_CODIGO JOIN CADCIDADE CI ON CI.CID_CODIGO = "
                  "C.CID_CODIGO WHERE VD.VEN_CONTROLE = :V",
                  v)
                  .asString(),
              QStringLiteral("Maria Aparecida|1155550101 0001|Avenida Paulista 120|123.456.789-09|77|Cidade do Teste"));
    EXPECT_TRUE(QFile::exists(pastaResposta() + QStringLiteral("PROC/4501.ped")));
    EXPECT_FALSE(QFile::exists(pastaPedidos() + QStringLiteral("4501.ped")));
    EXPECT_EQ(QString::fromLatin1(lerArquivo(pastaResposta() + QStringLiteral("4501.003")).mid(35, 200)).trimmed(), QStringLiteral("Produtos Indisponíveis: 1"));
    EXPECT_EQ(ler("SELECT CPR_IMPORTADO FROM CALLPEDIDOSREJEITADOS WHERE CPR_PREPEDIDO = '4501'").asString(), QStringLiteral("S"));

    // The list shows the order taken and no refusal left.
    std::vector<ImportacaoCallCenterNovo::Linha> linhas;
    ASSERT_TRUE(g.CarregarLista(linhas));
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0].PEDIDO, QStringLiteral("4501"));
    EXPECT_EQ(linhas[0].REJEITADO, QStringLiteral("N"));
    EXPECT_EQ(linhas[0].STATUS, QStringLiteral("99"));

    // Dispatched with courier 7 and closed: the call centre hears of both.
    executar("UPDATE VENDADELIVERY SET ENT_CODIGO = 7 WHERE VEN_CONTROLE = :V", v);
    // Each answer is kept on the order, and the list shows it.
    ImportacaoCallCenterNovo::ResponderPedido(0, md->dCAI_DATA, int(v[0].second.asInteger()));
    ASSERT_TRUE(g.CarregarLista(linhas));
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0].STATUS, QStringLiteral("0"));
    EXPECT_TRUE(ler("SELECT COP_CODIGO FROM VENDADELIVERY WHERE VEN_CONTROLE = :V", v).isNull()) << "the dispatch answer has no text";
    ImportacaoCallCenterNovo::ResponderPedido(1, md->dCAI_DATA, int(v[0].second.asInteger()));
    ASSERT_TRUE(g.CarregarLista(linhas));
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0].STATUS, QStringLiteral("1"));
    const QString hora = QString::fromLatin1(lerArquivo(pastaResposta() + QStringLiteral("4501.001")).mid(35, 200)).trimmed();
    EXPECT_EQ(ler("SELECT O.COP_DESCRICAO FROM VENDADELIVERY V JOIN CALLOBSERVACAOSTATUSPEDIDO O ON O.LOJ_CODIGO = V.LOJ_CODIGO "
                  "AND O.COP_CODIGO = V.COP_CODIGO WHERE V.VEN_CONTROLE = :V",
                  v)
                  .asString(),
              hora)
        << "the settling answer keeps the server time it sent";
    EXPECT_EQ(lerArquivo(pastaResposta() + QStringLiteral("4501.000")).mid(235).trimmed(), QByteArray("Jo\xe3o & Filhos <Moto>"));
    EXPECT_EQ(lerArquivo(pastaResposta() + QStringLiteral("4501.001")).size(), 290);

    // The same order again, from the same customer with another extension: refused as a
    // duplicate; still one sale.
    p.ramal = QStringLiteral("0002");
    ASSERT_NO_FATAL_FAILURE(soltarL2(QStringLiteral("4501.ped"), p.bytes()));
    EXPECT_EQ(g.AtualizarConsulta().recusados, 1);
    EXPECT_EQ(vendas(QStringLiteral("4501")), 1);
    EXPECT_EQ(recusa(QStringLiteral("4501")), QStringLiteral("99|Pedido(4501) já importado anteriormente."));
}

TEST_F(Layout2, OrderStoredBeforeACrashIsCompletedAtTheNextPollNotImportedAgain)
{
    PedidoL2 p(md->dCAI_DATA);
    p.numero = QStringLiteral("00004600");
    ASSERT_NO_FATAL_FAILURE(soltarL2(QStringLiteral("4600.ped"), p.bytes()));
    {
        // Stored, and the terminal went down before the completion.
        ImportacaoCallCenterNovo g;
        ASSERT_TRUE(g.ValidarArquivo(g.sPathRec, QStringLiteral("4600.ped")));
        int venda = 0;
        ASSERT_EQ(g.ProcessarArquivo(g.sPathRec, QStringLiteral("4600.ped"), venda), ImportacaoCallCenterNovo::Processamento::Importado);
        EXPECT_EQ(ler("SELECT VDE_CALLRESPONDIDO FROM VENDADELIVERY WHERE VEN_CONTROLE = :V", {{"V", venda}}).asString(), QStringLiteral("N"));
    }
    ImportacaoCallCenterNovo g;
    const ImportacaoCallCenterNovo::Ciclo c = g.AtualizarConsulta();
    EXPECT_EQ(c.retomados, 1);
    EXPECT_EQ(c.recusados, 0);
    EXPECT_EQ(vendas(QStringLiteral("4600")), 1);
    EXPECT_EQ(ler("SELECT VDE_CALLSTATUS || VDE_CALLRESPONDIDO FROM VENDADELIVERY WHERE VDE_PREPEDIDO = '4600'").asString(), QStringLiteral("IS"));
    EXPECT_TRUE(QFile::exists(pastaResposta() + QStringLiteral("PROC/4600.ped")));
    EXPECT_FALSE(QFile::exists(pastaPedidos() + QStringLiteral("4600.ped")));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CALLPEDIDOSREJEITADOS"), 0);
    EXPECT_TRUE(QDir(pastaResposta()).entryList(QDir::Files).isEmpty()) << "no answer goes to the call centre for an order taken";
}

TEST_F(Layout2, FileNamedWithLeadingZerosIsFiledUnderItsOwnName)
{
    PedidoL2 p(md->dCAI_DATA);
    p.numero = QStringLiteral("00004903");
    ASSERT_NO_FATAL_FAILURE(soltarL2(QStringLiteral("04903.ped"), p.bytes()));
    ImportacaoCallCenterNovo g;
    EXPECT_EQ(g.AtualizarConsulta().importados, 1) << prompter->textos().join('|').toStdString();
    EXPECT_TRUE(QFile::exists(pastaResposta() + QStringLiteral("PROC/04903.ped")));
    EXPECT_TRUE(QDir(pastaPedidos()).entryList(QDir::Files).isEmpty());
    // Nothing left for the next poll to refuse as a duplicate.
    EXPECT_EQ(g.AtualizarConsulta().recusados, 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CALLPEDIDOSREJEITADOS"), 0);
}

TEST_F(Layout2, CustomerWithoutExtensionIsTheOneRegisteredWithItsZerosWrittenOut)
{
    executar("INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME, CLI_FONE, CLI_BLOQUEADO) VALUES (1, 8801, 'Maria Aparecida', '1155550101 0000', 'N')");
    PedidoL2 p(md->dCAI_DATA);
    p.numero = QStringLiteral("00004710");
    p.ramal = QStringLiteral("0000");
    ASSERT_NO_FATAL_FAILURE(soltarL2(QStringLiteral("4710.ped"), p.bytes()));
    ImportacaoCallCenterNovo g;
    ASSERT_EQ(g.AtualizarConsulta().importados, 1) << prompter->textos().join('|').toStdString();
    EXPECT_EQ(ler("SELECT CLI_CODIGO FROM VENDADELIVERY WHERE VDE_PREPEDIDO = '4710'").asInteger(), 8801);
    EXPECT_EQ(ler("SELECT LIST(CLI_FONE) FROM CADCLIENTE WHERE CLI_NOME = 'Maria Aparecida'").asString(), QStringLiteral("1155550101"));
}

TEST_F(Layout2, FeeSoldAsAProductBecomesTheLastItem)
{
    definirConfig(QStringLiteral("CFG_DELTIPOTXENTREGA"), QStringLiteral("P"));
    definirConfig(QStringLiteral("CFG_DELPROCODTXENTREGA"), QStringLiteral("1"));
    PedidoL2 p(md->dCAI_DATA);
    p.numero = QStringLiteral("00004700");
    ASSERT_NO_FATAL_FAILURE(soltarL2(QStringLiteral("4700.ped"), p.bytes()));
    ImportacaoCallCenterNovo g;
    ASSERT_EQ(g.AtualizarConsulta().importados, 1) << prompter->textos().join('|').toStdString();
    const SqlParams v{{"V", ler("SELECT VEN_CONTROLE FROM VENDADELIVERY WHERE VDE_PREPEDIDO = '4700'").asInteger()}};
    EXPECT_EQ(ler("SELECT PRO_CODIGO || '|' || CAST(VIT_VLRUNIT AS NUMERIC(9,2)) FROM VENDAITEM WHERE VEN_CONTROLE = :V AND VIT_NUMLANCTO = 3", v).asString(),
              QStringLiteral("1|5.00"));
    EXPECT_EQ(ler("SELECT VDE_VLRTXENTR FROM VENDADELIVERY WHERE VEN_CONTROLE = :V", v).asCurrency(), Currency());
    EXPECT_EQ(ler("SELECT VEN_VLRBRUTO FROM VENDA WHERE VEN_CONTROLE = :V", v).asCurrency(), Currency::fromString(QStringLiteral("22.50")));
}

TEST_F(Layout2, ScreenListsTheOrdersTakenAndTheRefusedApart)
{
    PedidoL2 bom(md->dCAI_DATA), ruim(md->dCAI_DATA);
    bom.numero = QStringLiteral("00004901");
    ruim.numero = QStringLiteral("00004902");
    ruim.loja = QStringLiteral("0013");
    ASSERT_NO_FATAL_FAILURE(soltarL2(QStringLiteral("4901.ped"), bom.bytes()));
    ASSERT_NO_FATAL_FAILURE(soltarL2(QStringLiteral("4902.ped"), ruim.bytes()));
    executar("INSERT INTO CALLRETORNOSTATUSPEDIDO (LOJ_CODIGO, CAC_CODIGO, CRP_CODIGO, CRP_DESCRICAO) VALUES (1, 1, 99, 'Pedido processado')");
    ImportacaoCallCenterNovo g;
    TfrmImportacaoCallCenterNovo tela(g);
    tela.AtualizarConsulta();
    EXPECT_EQ(tela.Totais(), QStringLiteral("Todos: 2   Pedidos Rejeitados: 1   Pedidos Importados: 1"));
    auto *grade = tela.findChild<QTableView *>(QStringLiteral("grdPedidos"));
    ASSERT_NE(grade, nullptr);
    auto celula = [grade](int linha, int coluna) { return grade->model()->index(linha, coluna).data().toString(); };
    ASSERT_EQ(grade->model()->rowCount(), 1);
    EXPECT_EQ(celula(0, 0), QStringLiteral("4901"));
    EXPECT_EQ(celula(0, 1), QStringLiteral("22,50")); // the decimal comma of every value the program shows
    EXPECT_EQ(celula(0, 2), QStringLiteral("99 - Pedido processado"));
    if (!qEnvironmentVariable("MENDRO_CAPTURAS").isEmpty()) {
        tela.resize(1366, 768);
        tela.show();
        QCoreApplication::processEvents();
        tela.grab().save(QDir(qEnvironmentVariable("MENDRO_CAPTURAS")).filePath(QStringLiteral("callcenter-layout2.png")));
    }
    // The refused view: the other buttons hidden, the refusal without an order number of the store.
    tela.findChild<QPushButton *>(QStringLiteral("btnRecusados"))->click();
    ASSERT_EQ(grade->model()->rowCount(), 1);
    EXPECT_EQ(celula(0, 0), QStringLiteral("4902"));
    EXPECT_EQ(celula(0, 5), QStringLiteral("Sem Info."));
    EXPECT_TRUE(tela.findChild<QPushButton *>(QStringLiteral("btnExpedir"))->isHidden());
    tela.findChild<QPushButton *>(QStringLiteral("btnFechar"))->click();
    EXPECT_EQ(celula(0, 0), QStringLiteral("4901"));
    EXPECT_FALSE(tela.findChild<QPushButton *>(QStringLiteral("btnExpedir"))->isHidden());
}

// The store's status screen opens beside the import screen without stopping it: the countdown
// runs on and a poll imports an order while the operator has it open; a second press brings the
// same screen forward.
TEST_F(Layout2, TheStoreStatusScreenLeavesTheImportPolling)
{
    ImportacaoCallCenterNovo g;
    TfrmImportacaoCallCenterNovo tela(g);
    tela.show();
    ASSERT_TRUE(tela.ContagemAtiva());
    auto *botao = tela.findChild<QPushButton *>(QStringLiteral("btnStatusLoja"));
    ASSERT_NE(botao, nullptr);
    botao->click();
    auto *status = tela.findChild<TfrmStatusLojaCallCenter *>();
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->isVisible());
    EXPECT_FALSE(status->isModal());
    EXPECT_TRUE(tela.ContagemAtiva());
    PedidoL2 p(md->dCAI_DATA);
    p.numero = QStringLiteral("00004950");
    ASSERT_NO_FATAL_FAILURE(soltarL2(QStringLiteral("4950.ped"), p.bytes()));
    tela.AtualizarConsulta();
    EXPECT_EQ(vendas(QStringLiteral("4950")), 1) << prompter->textos().join('|').toStdString();
    EXPECT_TRUE(status->isVisible());
    botao->click();
    EXPECT_EQ(tela.findChildren<TfrmStatusLojaCallCenter *>().size(), 1);
    QPointer<TfrmStatusLojaCallCenter> aberto(status);
    status->reject();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(aberto.isNull()) << "freed when it closes";
}

// Settling an order from the list holds the order's lock row while the settling screen is open:
// an order another terminal is settling is refused ("Registro bloqueado.") and its screen is not
// opened, so one order is never settled twice.
TEST_F(Layout2, AnOrderAnotherTerminalIsSettlingIsNotSettledAgain)
{
    PedidoL2 p(md->dCAI_DATA);
    p.numero = QStringLiteral("00004911");
    ASSERT_NO_FATAL_FAILURE(soltarL2(QStringLiteral("4911.ped"), p.bytes()));
    ImportacaoCallCenterNovo g;
    TfrmImportacaoCallCenterNovo tela(g);
    tela.AtualizarConsulta();
    const int numero = int(ler("SELECT VDE_NUMPEDIDO FROM VENDADELIVERY WHERE VDE_PREPEDIDO = '4911'").asInteger());
    ASSERT_GT(numero, 0) << prompter->textos().join('|').toStdString();

    auto outro = std::make_unique<TMD>();
    outro->abrirConexao(db.loja());
    TerminalTeste::identificar(*outro, pasta.path(), 4);
    outro->CarregarConfigGeral();
    TMDCore::makeCurrent(outro.get());
    FechamentoPedido::PedidoTravado travado;
    ASSERT_TRUE(FechamentoPedido::TravarPedido(numero, travado));
    TMDCore::makeCurrent(md.get());

    bool abriu = false;
    aoAbrirModal(QStringLiteral("frmFecharPedido"), [&](QWidget *w) {
        abriu = true;
        w->findChild<QPushButton *>(QStringLiteral("btNao"))->click();
    });
    prompter->responder(true, QStringLiteral("Confirma o fechamento do pedido número %1?").arg(numero));
    prompter->esperarMensagem(QStringLiteral("Registro bloqueado."));
    tela.findChild<QPushButton *>(QStringLiteral("btnFechamentoPedido"))->click();
    prompter->verificarPendentes();
    EXPECT_FALSE(abriu) << "the settling screen of an order held by another terminal";

    TMDCore::makeCurrent(outro.get());
    FechamentoPedido::LiberarPedido();
    TMDCore::makeCurrent(md.get());
    tela.AtualizarConsulta();
    prompter->responder(true, QStringLiteral("Confirma o fechamento do pedido número %1?").arg(numero));
    tela.findChild<QPushButton *>(QStringLiteral("btnFechamentoPedido"))->click();
    EXPECT_TRUE(abriu) << "once the other terminal let it go, the order is settled here";
}

// Every order the store takes from outside keeps, on each item, the product's split-print flag, as
// the sale entry does: the department tickets break a guided-sale item apart by it. Coffee (2) is
// split, cheese bread (1) is not, in an order of each call-centre layout and in a pre-order.
TEST_F(Layout2, ImportedItemsCarryTheirProductsSplitPrintFlag)
{
    executar("UPDATE CADPRODUTO SET PRO_IMPRDEPTODESMEMBRARVO = 'S' WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 2");
    executar("UPDATE CADPRODUTO SET PRO_IMPRDEPTODESMEMBRARVO = 'N' WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 1");
    executar("INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME, CLI_FONE) VALUES (1, 503, 'Carla Dias', '1133330003')");
    for (const auto &[k, v] : {std::pair{"CFG_CALLCLIENTEPADRAO", "503"}, std::pair{"CFG_CALLENTREGADORPADRAO", "7"},
                               std::pair{"CFG_CALLTRABEXPEDICAOPED", "N"}})
        definirConfig(QString::fromLatin1(k), QString::fromLatin1(v));
    struct Caso
    {
        const char *nome;
        std::function<int()> importar; // the sale made, 0 when none
    } const casos[] = {
        {"layout 3",
         [this] {
             soltar(QStringLiteral("PEDIDO_ZUZAZUR0951.ped"), PedidoTeste::padrao(QStringLiteral("880951"), QStringLiteral("951"), md->dCAI_DATA).xml());
             GerenciadorCallCenter g;
             int venda = 0;
             EXPECT_TRUE(g.ValidarPedido(g.DIR_PEDIDO_NOVOS, QStringLiteral("PEDIDO_ZUZAZUR0951.ped"))) << prompter->textos().join('|').toStdString();
             EXPECT_TRUE(g.ImportarPedido(g.DIR_PEDIDO_NOVOS, QStringLiteral("PEDIDO_ZUZAZUR0951.ped"), venda));
             return venda;
         }},
        {"layout 2",
         [this] {
             PedidoL2 p(md->dCAI_DATA);
             p.numero = QStringLiteral("00004951");
             soltarL2(QStringLiteral("4951.ped"), p.bytes());
             ImportacaoCallCenterNovo g;
             int venda = 0;
             EXPECT_TRUE(g.ValidarArquivo(g.sPathRec, QStringLiteral("4951.ped"))) << prompter->textos().join('|').toStdString();
             EXPECT_EQ(g.ProcessarArquivo(g.sPathRec, QStringLiteral("4951.ped"), venda), ImportacaoCallCenterNovo::Processamento::Importado);
             return venda;
         }},
        {"pre-order",
         [this] {
             const SqlParams k{{"D", QDate::currentDate()}, {"P", QStringLiteral("CC-951")}};
             executar("INSERT INTO PREPEDIDO (LOJ_CODIGO, CAI_DATA, PPD_PREPEDIDO, PPD_DATA, PPD_VLRBRUTO, PPD_VLRTOTAL, PPD_VLRDESCTO, PPD_VLRTXENTR, "
                      "PPD_TROCO, PPD_GORJETA, PPD_VLRCVALE, PPD_SITUACAO) VALUES (1, :D, :P, :D, 17.5, 17.5, 0, 0, 0, 0, 0, 'A')",
                      k);
             for (const auto &[n, produto, qtde, unit] : {std::tuple{1, 2, 2, "6"}, std::tuple{2, 1, 1, "5.5"}}) {
                 SqlParams pi = k;
                 pi.insert(pi.end(), {{"N", n}, {"PRO", produto}, {"Q", qtde}, {"U", QString::fromLatin1(unit)}});
                 executar("INSERT INTO PREPEDIDOITEM (LOJ_CODIGO, CAI_DATA, PPD_PREPEDIDO, PPI_NUMLANCTO, PRO_CODIGO, PPI_QTDE, PPI_VLRUNIT) VALUES (1, "
                          ":D, :P, :N, :PRO, :Q, :U)",
                          pi);
             }
             executar("INSERT INTO PREPEDIDOFINAL (LOJ_CODIGO, CAI_DATA, PPD_PREPEDIDO, PPF_NUMFINA, FIN_CODIGO, PPF_VALOR) VALUES (1, :D, :P, 1, 1, 17.5)",
                      k);
             std::vector<PrePedidos::PrePedido> abertos;
             EXPECT_TRUE(PrePedidos::ListarAbertos(1, QDate::currentDate(), abertos));
             int venda = 0;
             for (const auto &p : abertos)
                 if (p.PPD_PREPEDIDO == QLatin1String("CC-951")) {
                     EXPECT_EQ(PrePedidos::Importar(1, p, PrePedidos::Origem::Monitor, venda), PrePedidos::Resultado::Importado)
                         << prompter->textos().join('|').toStdString();
                 }
             return venda;
         }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const int venda = c.importar();
        ASSERT_GT(venda, 0);
        EXPECT_EQ(ler("SELECT LIST(PRO_CODIGO || '=' || COALESCE(PRO_IMPRDEPTODESMEMBRARVO, '-'), ' ') FROM (SELECT * FROM VENDAITEM WHERE LOJ_CODIGO = 1 "
                      "AND VEN_CONTROLE = :V ORDER BY VIT_NUMLANCTO)",
                      {{"V", venda}})
                      .asString(),
                  QStringLiteral("2=S 1=N"));
    }
}

// ---- The fiscal coupon at the sale, on the simulated printer.
class Layout2Fiscal : public Layout2
{
protected:
    void SetUp() override
    {
        Layout2::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(SimuladorECF::registrarImpressora());
        ASSERT_TRUE(Untecf::LeituraX(2));
        QString serie;
        ASSERT_TRUE(Untbematech::Bem1_NumSerie(serie));
        md->sNumeroSerieECF = serie.trimmed();
        executar("INSERT INTO CADECFALIQUOTA (LOJ_CODIGO, ECF_NUMSERIE, ECF_INDICEALIQUOTA, ECF_ALIQUOTA) VALUES (1, :S, 1, 18)",
                 {{"S", md->sNumeroSerieECF}});
        executar("UPDATE OR INSERT INTO CADFINALIZADORECF (LOJ_CODIGO, PDV_CODIGO, FIN_CODIGO, ECF_DESCRICAO) VALUES (1, 3, 1, 'Dinheiro') "
                 "MATCHING (LOJ_CODIGO, PDV_CODIGO, FIN_CODIGO)");
        definirConfig(QStringLiteral("CFG_MOMENTOIMPRESSAOCUPOMDELIVERY"), QStringLiteral("V"));
        Untmd::gb_VendDeliFisc = true;
        TmdDelivery::criar().bSistemaECF = true;
    }
};

// Opening either call-centre screen (the layout-2 import and the layout-3 console) on a fiscal
// terminal captures the reduction's data, checks the printer and takes its serial number from the
// printer itself (never a stale one kept by the terminal); on the screen F6 searches an order on
// the keypad and F7 closes. A capture that fails does not keep the screen closed, as on every
// other sale screen.
TEST_F(Layout2Fiscal, OpeningChecksThePrinterAndTakesItsSerialNumber)
{
    struct Tela
    {
        const char *nome;
        bool (*exibir)();
    } const telas[] = {{"frmImportacaoCallCenterNovo", &TfrmImportacaoCallCenterNovo::ExibirForm},
                       {"frmGerenciadorCallCenter", &TfrmGerenciadorCallCenter::ExibirForm}};
    const QString impressora = md->sNumeroSerieECF;
    int capturas = 0;
    Gancho<bool()> &captura = AberturaServicos::instancia().obterDadosSintegra;
    const Gancho<bool()> antes = captura;
    captura = [&capturas] {
        ++capturas;
        return false;
    };
    prompter->permitirMensagem(QStringLiteral("Validando ECF, aguarde..."));
    for (const Tela &t : telas) {
        SCOPED_TRACE(t.nome);
        // Every payment method named on the printer.
        executar("INSERT INTO CADFINALIZADORECF (LOJ_CODIGO, PDV_CODIGO, FIN_CODIGO, ECF_DESCRICAO) SELECT F.LOJ_CODIGO, :PDV, F.FIN_CODIGO, "
                 "'Outros' FROM CADFINALIZADOR F WHERE F.LOJ_CODIGO = 1 AND NOT EXISTS (SELECT 1 FROM CADFINALIZADORECF C WHERE "
                 "C.LOJ_CODIGO = F.LOJ_CODIGO AND C.FIN_CODIGO = F.FIN_CODIGO AND C.PDV_CODIGO = :PDV)",
                 {{"PDV", md->iPDV_CODIGO}});
        capturas = 0;
        md->sNumeroSerieECF = QStringLiteral("SERIE-ANTIGA");
        TmdDelivery::criar().sVEN_NUMSERIE.clear();
        QString serie;
        bool teclado = false;
        aoAbrirModal(QString::fromLatin1(t.nome), [&](QWidget *w) {
            serie = TmdDelivery::criar().sVEN_NUMSERIE;
            aoAbrirModal(QStringLiteral("frmTouchTecladoNumerico"), [&teclado](QWidget *k) {
                teclado = true;
                static_cast<QDialog *>(k)->reject();
            });
            tecla(w, Qt::Key_F6);
            tecla(w, Qt::Key_F7);
        });
        EXPECT_TRUE(t.exibir()) << prompter->textos().join('|').toStdString();
        EXPECT_EQ(capturas, 1);
        EXPECT_EQ(serie, impressora);
        EXPECT_TRUE(teclado);
        md->sNumeroSerieECF = impressora;
    }
    captura = antes;
}

TEST_F(Layout2Fiscal, CouponIsPrintedOnceAtTheImportAndTheOrderCompleted)
{
    PedidoL2 p(md->dCAI_DATA);
    p.numero = QStringLiteral("00004800");
    ASSERT_NO_FATAL_FAILURE(soltarL2(QStringLiteral("4800.ped"), p.bytes()));
    ImportacaoCallCenterNovo g;
    const ImportacaoCallCenterNovo::Ciclo c = g.AtualizarConsulta();
    ASSERT_EQ(c.importados, 1) << prompter->textos().join('|').toStdString();
    const SqlParams v{{"V", ler("SELECT VEN_CONTROLE FROM VENDADELIVERY WHERE VDE_PREPEDIDO = '4800'").asInteger()}};
    EXPECT_EQ(ler("SELECT V.VEN_CF || '|' || VD.VDE_CUPOMFISCAL || '|' || VD.VDE_CALLSTATUS || '|' || V.VEN_SITUACAO FROM VENDA V JOIN VENDADELIVERY VD ON "
                  "VD.LOJ_CODIGO = V.LOJ_CODIGO AND VD.CAI_DATA = V.CAI_DATA AND VD.VEN_CONTROLE = V.VEN_CONTROLE WHERE V.VEN_CONTROLE = :V",
                  v)
                  .asString(),
              QStringLiteral("S|S|I|A"));
    const QString papel = bobina();
    EXPECT_EQ(papel.count(QStringLiteral("PEDIDO CALL-CENTER: 4800")), 1) << papel.right(2000).toStdString();
    EXPECT_FALSE(Untecf::CupomFiscalAberto(2));

    // Completing the same order again (a crash before its mark) never prints the coupon twice.
    executar("UPDATE VENDADELIVERY SET VDE_CALLRESPONDIDO = 'N', VDE_CALLSTATUS = NULL WHERE VEN_CONTROLE = :V", v);
    EXPECT_EQ(g.AtualizarConsulta().retomados, 1);
    EXPECT_EQ(bobina().count(QStringLiteral("PEDIDO CALL-CENTER: 4800")), 1);
}

TEST_F(Layout2Fiscal, CouponThePrinterRefusesCancelsTheSaleAndRefusesTheOrder)
{
    PedidoL2 p(md->dCAI_DATA);
    p.numero = QStringLiteral("00004802");
    ASSERT_NO_FATAL_FAILURE(soltarL2(QStringLiteral("4802.ped"), p.bytes()));
    // Stored with the printer on; it goes off-line before the coupon.
    ImportacaoCallCenterNovo g;
    ASSERT_TRUE(g.ValidarArquivo(g.sPathRec, QStringLiteral("4802.ped")));
    int venda = 0;
    ASSERT_EQ(g.ProcessarArquivo(g.sPathRec, QStringLiteral("4802.ped"), venda), ImportacaoCallCenterNovo::Processamento::Importado);
    ASSERT_EQ(SimuladorECF::controle()("ligada", "0"), 1);
    for (const char *m : {"Impressora fiscal desligada ou off-line (erro de comunicação). Por favor, verifique se ela está ligada, on-line e o cabo de dados dela.",
                          "Aguarde, verificando a impressora...",
                          "A impressora fiscal continua DESLIGADA ou OFF-LINE (erro de comunicação). Por favor, verifique se ela está ligada, on-line e o cabo "
                          "de dados dela."})
        prompter->permitirMensagem(QString::fromUtf8(m));
    EXPECT_EQ(g.EmitirFiscal(g.sPathRec, QStringLiteral("4802"), venda, md->dCAI_DATA), ImportacaoCallCenterNovo::Emissao::CupomRecusado)
        << prompter->textos().join('|').toStdString();
    ASSERT_EQ(SimuladorECF::controle()("ligada", "1"), 1);
    EXPECT_EQ(ler("SELECT V.VEN_SITUACAO || V.VEN_CF || VD.VDE_CALLSTATUS || VD.VDE_CALLRESPONDIDO || '|' || VD.CRP_CODIGO FROM VENDA V JOIN VENDADELIVERY "
                  "VD ON VD.LOJ_CODIGO = V.LOJ_CODIGO AND VD.CAI_DATA = V.CAI_DATA AND VD.VEN_CONTROLE = V.VEN_CONTROLE WHERE VD.VDE_PREPEDIDO = '4802'")
                  .asString(),
              QStringLiteral("CNRS|99"));
    EXPECT_EQ(recusa(QStringLiteral("4802")), QStringLiteral("99|Cancelamento do Cupom Fiscal"));
    EXPECT_EQ(ler("SELECT CPR_VALOR FROM CALLPEDIDOSREJEITADOS WHERE CPR_PREPEDIDO = '4802'").asCurrency(), Currency::fromString(QStringLiteral("22.50")));
    EXPECT_TRUE(QFile::exists(pastaResposta() + QStringLiteral("NPROC/4802.ped")));
    EXPECT_FALSE(Untecf::CupomFiscalAberto(2));
    // Not taken up again at the next poll.
    EXPECT_EQ(g.AtualizarConsulta().retomados, 0);
}

TEST_F(Layout2Fiscal, ProductWhoseRateThePrinterLacksRefusesTheOrderBeforeThePrinter)
{
    executar("UPDATE RCADPRODUTO SET PRO_ALIQUOTA = 12 WHERE LOJ_CODIGO = 1 AND PRO_CODIGO = 1");
    PedidoL2 p(md->dCAI_DATA);
    p.numero = QStringLiteral("00004801");
    ASSERT_NO_FATAL_FAILURE(soltarL2(QStringLiteral("4801.ped"), p.bytes()));
    prompter->esperarMensagem(QStringLiteral("O pedido 4801 foi rejeitado porque existem produtos sem alíquota ou não cadastrada no ECF. Favor entrar em "
                                             "contato com o Help Desk."));
    const QString antes = bobina();
    ImportacaoCallCenterNovo g;
    EXPECT_EQ(g.AtualizarConsulta().recusados, 1);
    EXPECT_EQ(recusa(QStringLiteral("4801")), QStringLiteral("99|Produtos com alíquota não cadastrada no ECF: 1"));
    EXPECT_EQ(bobina(), antes);
    EXPECT_EQ(vendas(QStringLiteral("4801")), 0);
}

} // namespace
