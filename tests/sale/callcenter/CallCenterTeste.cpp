/*
 * Prepares the ground for tests of call centre orders: it builds order files in XML, sets up a
 * terminal with the folders, settings and database rows that the import uses, and reads back the
 * answer files. A test takes the standard order, changes the parts it cares about, turns it into
 * XML and drops it into the orders folder. SetUp builds on the counter terminal's own, which must
 * succeed first, and TearDown undoes the work in the opposite direction.
 */
#include "CallCenterTeste.h"

#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "sale/callcenter/PedidoCallCenter.h"
#include "sale/delivery/TmdDelivery.h"
#include "sale/model/TMD.h"

#include <QDir>
#include <QFile>
#include <QXmlStreamWriter>

// Writes the order as it stands, without checking it, so a test can also produce incomplete
// orders. An empty header, customer, address or totals map leaves its element out, while the item
// and payment lists are written even with nothing inside.
QByteArray PedidoTeste::xml() const
{
    QByteArray b;
    QXmlStreamWriter w(&b);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("pedido"));
    // Writes one record with an element per field. A null value leaves the field out, while an
    // empty but not null one still writes an empty element. QMap goes through its keys in sorted
    // order, so the fields come out alphabetically and not as padrao lists them.
    auto registro = [&w](const QString &nome, const QMap<QString, QString> &campos, const QStringList *complementos = nullptr) {
        w.writeStartElement(nome);
        for (auto it = campos.begin(); it != campos.end(); ++it)
            if (!it.value().isNull())
                w.writeTextElement(it.key(), it.value());
        if (complementos && !complementos->isEmpty()) {
            w.writeStartElement(QStringLiteral("complementoItemVendido"));
            for (const QString &c : *complementos) {
                w.writeStartElement(QStringLiteral("complemento"));
                w.writeTextElement(QStringLiteral("nomePreparoAgregado"), c);
                w.writeEndElement();
            }
            w.writeEndElement();
        }
        w.writeEndElement();
    };
    if (!cabecalho.isEmpty())
        registro(QStringLiteral("cabecalho"), cabecalho);
    if (!cliente.isEmpty())
        registro(QStringLiteral("cliente"), cliente);
    if (!endereco.isEmpty())
        registro(QStringLiteral("endereco"), endereco);
    w.writeStartElement(QStringLiteral("itens"));
    // Complements belong to the item at the same position. The list may be shorter than the items,
    // and those beyond its end are written without any.
    for (size_t i = 0; i < itens.size(); ++i)
        registro(QStringLiteral("item"), itens[i], i < complementos.size() ? &complementos[i] : nullptr);
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("pagamentos"));
    for (const auto &p : pagamentos)
        registro(QStringLiteral("pagamento"), p);
    w.writeEndElement();
    if (!totalizador.isEmpty())
        registro(QStringLiteral("totalizador"), totalizador);
    w.writeEndElement();
    w.writeEndDocument();
    return b;
}

// An order whose amounts agree: 2 x 6,00 + 5,50 = 17,50 in products, plus 5,00 for delivery makes
// 22,50, and 30,00 paid leaves 7,50 over. A test that changes one of them has to adjust the others
// to keep the order consistent.
PedidoTeste PedidoTeste::padrao(const QString &idPedido, const QString &numeroPedido, const QDate &dia)
{
    PedidoTeste p;
    // The blanks around the company code are deliberate test data: SetUp configures the terminal
    // with plain "77". The store code 12 has to agree with the one set there.
    p.cabecalho = {{"tipoArquivo", "00"},
                   {"dataGeracao", dia.toString(QStringLiteral("dd/MM/yyyy"))},
                   {"horaGeracao", "11:30:00.000"},
                   {"codigoEmpresa", " 77 "},
                   {"codigoLoja", "12"},
                   {"idPedido", idPedido},
                   {"numeroPedido", numeroPedido},
                   {"observacao", "Interfone com defeito"},
                   {"tipoPedido", "N"},
                   {"cpfcnpjCupom", "12345678909"},
                   {"origem", "Telefone"}};
    p.cliente = {{"tipoArquivo", "10"}, {"idCliente", "5501"}, {"nomeCliente", "Maria Aparecida"}, {"ddd", "11"}, {"telefone", "955550101"}};
    p.endereco = {{"tipoArquivo", "11"},   {"cep", "01310100"},          {"endereco", "Avenida Paulista"}, {"numero", "1000"},
                  {"bairro", "Bela Vista"}, {"cidade", "Cidade do Teste"}, {"uf", "SP"},                     {"complemento", "Apto 42"},
                  {"bloco", "B"}};
    // One price uses a decimal comma and the other a point, so an import of this order meets both
    // spellings.
    p.itens = {{{"tipoArquivo", "20"}, {"codigoProduto", "2"}, {"quantidade", "2"}, {"valorUnitario", "6,00"}, {"valorTotal", "12,00"}},
               {{"tipoArquivo", "20"}, {"codigoProduto", "1"}, {"quantidade", "1"}, {"valorUnitario", "5.50"}, {"valorTotal", "5,50"}}};
    p.complementos = {{QStringLiteral("Sem açúcar")}, {}};
    p.pagamentos = {{{"tipoArquivo", "30"}, {"formaPagamento", "1"}, {"valor", "30,00"}}};
    p.totalizador = {{"tipoArquivo", "40"},
                     {"valorTotalEntrega", "5,00"},
                     {"valorTotalProdutos", "17,50"},
                     {"valorTotalPedido", "22,50"},
                     {"valorTotalPago", "30,00"}};
    return p;
}

void CallCenterTeste::dadosExtras()
{
    // Links the call centre's payment codes to the store's own methods. Code 1 is the one that the
    // standard order pays with.
    executar("UPDATE CADFINALIZADOR SET FIN_CALLCODIGO = '1' WHERE LOJ_CODIGO = 1 AND FIN_CODIGO = 1");
    executar("UPDATE CADFINALIZADOR SET FIN_CALLCODIGO = '21' WHERE LOJ_CODIGO = 1 AND FIN_CODIGO = 2");
    // The name holds an ampersand and angle brackets, which must be escaped when it is written
    // into XML.
    executar("INSERT INTO CADFUNCIONARIO (LOJ_CODIGO, FUN_CODIGO, FUN_NOME, FUN_ENTREGADOR) VALUES (1, 7, 'João & Filhos <Moto>', 'S')");
    executar("INSERT INTO CALLOBSERVACAOSTATUSPEDIDO (LOJ_CODIGO, COP_CODIGO, COP_DESCRICAO, COP_ATIVO, COP_IMPORTADO, COP_CODIGOCALLCENTER) VALUES "
             "(1, 900, 'CLIENTE DESISTIU', 'S', 'S', '10')");
    // These reasons belong to layout 3, the one that SetUp configures: one of type H and two of
    // type D.
    for (const auto &[c, d, t] : {std::tuple{1, "Abertura normal", "H"}, std::tuple{2, "Fim do expediente", "D"}, std::tuple{3, "Chuva forte", "D"}})
        executar(QStringLiteral("INSERT INTO CALLMOTIVOSTATUSLOJA (LOJ_CODIGO, CAC_CODIGO, CML_CODIGO, CML_DESCRICAO, CML_TIPOSTATUS) VALUES (1, 3, :C, "
                                ":D, :T)"),
                 {{"C", c}, {"D", QString::fromUtf8(d)}, {"T", QString::fromLatin1(t)}});
    // A reason of the text-file layout, which the order console's store never sees.
    executar("INSERT INTO CALLMOTIVOSTATUSLOJA (LOJ_CODIGO, CAC_CODIGO, CML_CODIGO, CML_DESCRICAO, CML_TIPOSTATUS) VALUES (1, 2, 9, 'Outro layout', 'D')");
}

void CallCenterTeste::SetUp()
{
    TerminalBalcaoTeste::SetUp();
    // A failed ASSERT in the base SetUp ends only that function. Without this check the code would
    // go on and use md, which may not be there.
    if (HasFatalFailure())
        return;
    for (const QString &p : {pastaPedidos(), pastaResposta(), pastaMotivos(), pastaStatus()})
        ASSERT_TRUE(QDir().mkpath(p));
    definirConfig(QStringLiteral("CFG_CALLTIPOLAYOUT"), QStringLiteral("3"));
    definirConfig(QStringLiteral("CFG_CALLPATHREC"), pastaPedidos());
    definirConfig(QStringLiteral("CFG_CALLPATHRESP"), pastaResposta());
    definirConfig(QStringLiteral("CFG_CALLPATHMOTIVOS"), pastaMotivos());
    definirConfig(QStringLiteral("CFG_CALLPATHSTATUSLOJA"), pastaStatus());
    md->iLOJ_CALLCODIGO = 12;
    md->sLOJ_EMPCALLCODIGO = QStringLiteral("77");
    md->dCAI_DATA = QDate::currentDate();
    // The paths end in a slash because file names are simply appended to them.
    md->sPathExecApli = pasta.path() + QLatin1Char('/');
    md->sPathLOG = pasta.filePath(QStringLiteral("Log")) + QLatin1Char('/');
    md->sPathLogPDV = md->sPathLOG;
    QDir().mkpath(md->sPathLOG);
    QString erro;
    ASSERT_TRUE(PedidoCallCenter::InstalarMapas(pasta.filePath(QStringLiteral("MapperXML")), erro)) << erro.toStdString();
    // Created last, when the settings, folders and XML maps are all in place.
    TmdDelivery::criar();
}

void CallCenterTeste::TearDown()
{
    // Released while the terminal and its database still exist, so it comes before the
    // transactions are cancelled and the base class cleans up.
    TmdDelivery::liberar();
    // GoogleTest calls TearDown even when SetUp has failed, so md may still be null here.
    if (md) {
        md->CancelarTransacao(TMDDatabase::ibtTravamento);
        md->CancelarTransacao(TMDDatabase::ibtPrincipal);
        md->CancelarTransacao(TMDDatabase::ibtAuxiliar2);
    }
    TerminalBalcaoTeste::TearDown();
}

// Drops a file into the orders folder. With antigo set, the file looks as if it was last changed
// two minutes ago. A failed ASSERT leaves only this function, so the calling test goes on unless
// it checks for it.
void CallCenterTeste::soltar(const QString &nome, const QByteArray &conteudo, bool antigo)
{
    QFile f(pastaPedidos() + nome);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
    f.close();
    if (antigo) {
        // The time can be set only on an open file, and only after the content has been written
        // and closed, as a later write would bring the current time back.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-120), QFileDevice::FileModificationTime));
    }
}

QStringList CallCenterTeste::respostas() const
{
    // Sorting by name gives a fixed order, so tests can pick an answer by its position.
    QStringList l = QDir(pastaResposta()).entryList(QDir::Files, QDir::Name);
    return l;
}

QByteArray CallCenterTeste::lerArquivo(const QString &caminho) const
{
    QFile f(caminho);
    // A file that cannot be opened gives the same empty result as an empty one, so a test that
    // needs to tell them apart must check that the file exists.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
