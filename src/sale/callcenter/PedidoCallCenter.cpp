#include "sale/callcenter/PedidoCallCenter.h"

#include "core/ArquivoAtomico.h"
#include "core/xml/PeerXmlReader.h"

#include <QDir>
#include <QFile>
#include <QXmlStreamWriter>

#include <memory>

namespace PedidoCallCenter {

namespace {

// A small element tree of the document, as QXmlStreamReader reads it.
struct No
{
    QString nome;
    QString texto;
    std::vector<std::unique_ptr<No>> filhos;
    const No *filho(const QString &n) const
    {
        for (const auto &f : filhos)
            if (f->nome == n)
                return f.get();
        return nullptr;
    }
};

bool lerArvore(const QByteArray &xml, No &raiz, QString &erro)
{
    PeerXmlReader r(xml);
    if (r.declaraTipo()) {
        erro = QStringLiteral("o documento traz declarações que não são aceitas");
        return false;
    }
    std::vector<No *> pilha;
    bool temRaiz = false;
    while (!r.atEnd()) {
        const QXmlStreamReader::TokenType t = r.readNext();
        if (t == QXmlStreamReader::StartElement) {
            if (pilha.empty()) {
                if (temRaiz)
                    break;
                temRaiz = true;
                raiz.nome = r.name().toString();
                pilha.push_back(&raiz);
            } else {
                auto n = std::make_unique<No>();
                n->nome = r.name().toString();
                No *p = n.get();
                pilha.back()->filhos.push_back(std::move(n));
                pilha.push_back(p);
            }
        } else if (t == QXmlStreamReader::EndElement) {
            pilha.pop_back();
        } else if (t == QXmlStreamReader::Characters && !pilha.empty()) {
            pilha.back()->texto += r.text();
        }
    }
    if (r.hasError() || !temRaiz) {
        erro = r.hasError() ? r.errorString() : QStringLiteral("documento vazio");
        return false;
    }
    return true;
}

void coletar(const No &no, const QStringList &caminho, int nivel, std::vector<const No *> &saida)
{
    if (nivel == caminho.size()) {
        saida.push_back(&no);
        return;
    }
    for (const auto &f : no.filhos)
        if (f->nome == caminho[nivel])
            coletar(*f, caminho, nivel + 1, saida);
}

Registro lerRegistro(const No &no, const std::vector<Campo> &campos)
{
    Registro reg;
    for (const Campo &c : campos) {
        const No *f = no.filho(c.nome);
        if (c.lista) {
            Tabela lista;
            if (f)
                for (const auto &sub : f->filhos)
                    lista.push_back(lerRegistro(*sub, c.campos));
            reg.listas.insert(c.nome, std::move(lista));
        } else {
            reg.campos.insert(c.nome, f ? f->texto.left(c.largura) : QString());
        }
    }
    return reg;
}

bool lerCampos(QXmlStreamReader &r, std::vector<Campo> &campos)
{
    while (r.readNextStartElement()) {
        if (r.name() != QLatin1String("campo")) {
            r.skipCurrentElement();
            continue;
        }
        Campo c;
        c.nome = r.attributes().value(QStringLiteral("nome")).toString();
        bool ok = false;
        const int largura = r.attributes().value(QStringLiteral("largura")).toInt(&ok);
        c.largura = ok && largura > 0 ? largura : 20;
        c.lista = r.attributes().value(QStringLiteral("lista")) == QLatin1String("S");
        if (c.lista) {
            if (!lerCampos(r, c.campos))
                return false;
        } else {
            r.skipCurrentElement();
        }
        if (c.nome.isEmpty())
            return false;
        campos.push_back(std::move(c));
    }
    return !r.hasError();
}

// ---- The mappings this installation ships.
struct Def
{
    const char *nome;
    int largura;
};

QByteArray mapa(const char *tabela, const char *registro, std::initializer_list<Def> campos, const char *listaNome = nullptr,
                std::initializer_list<Def> lista = {})
{
    QByteArray b;
    QXmlStreamWriter w(&b);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("mapeamento"));
    w.writeAttribute(QStringLiteral("tabela"), QString::fromLatin1(tabela));
    w.writeAttribute(QStringLiteral("registro"), QString::fromLatin1(registro));
    for (const Def &d : campos) {
        w.writeEmptyElement(QStringLiteral("campo"));
        w.writeAttribute(QStringLiteral("nome"), QString::fromLatin1(d.nome));
        w.writeAttribute(QStringLiteral("largura"), QString::number(d.largura));
    }
    if (listaNome) {
        w.writeStartElement(QStringLiteral("campo"));
        w.writeAttribute(QStringLiteral("nome"), QString::fromLatin1(listaNome));
        w.writeAttribute(QStringLiteral("lista"), QStringLiteral("S"));
        for (const Def &d : lista) {
            w.writeEmptyElement(QStringLiteral("campo"));
            w.writeAttribute(QStringLiteral("nome"), QString::fromLatin1(d.nome));
            w.writeAttribute(QStringLiteral("largura"), QString::number(d.largura));
        }
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    return b;
}

} // namespace

bool CarregarMapa(const QString &arquivo, Mapa &m, QString &erro)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        erro = f.errorString();
        return false;
    }
    PeerXmlReader r(f.read(256 * 1024));
    m = Mapa{};
    if (!r.readNextStartElement() || r.name() != QLatin1String("mapeamento")) {
        erro = QStringLiteral("arquivo de mapeamento inválido: ") + arquivo;
        return false;
    }
    m.tabela = r.attributes().value(QStringLiteral("tabela")).toString();
    m.registro = r.attributes().value(QStringLiteral("registro")).toString();
    if (m.registro.isEmpty() || !lerCampos(r, m.campos)) {
        erro = QStringLiteral("arquivo de mapeamento inválido: ") + arquivo;
        return false;
    }
    return true;
}

bool LerTabela(const QByteArray &xml, const Mapa &m, Tabela &tabela, QString &erro)
{
    tabela.clear();
    No raiz;
    if (!lerArvore(xml, raiz, erro))
        return false;
    std::vector<const No *> nos;
    coletar(raiz, m.registro.split(QLatin1Char('/'), Qt::SkipEmptyParts), 0, nos);
    for (const No *n : nos)
        tabela.push_back(lerRegistro(*n, m.campos));
    return true;
}

QByteArray MapaPadrao(const QString &nome)
{
    if (nome == QLatin1String("Pedido.xtr"))
        return mapa("Pedido", "cabecalho",
                    {{"tipoArquivo", 2}, {"dataGeracao", 10}, {"horaGeracao", 8}, {"codigoEmpresa", 20}, {"codigoLoja", 4},
                     {"idPedido", 15}, {"numeroPedido", 9}, {"observacao", 500}, {"tipoPedido", 1}, {"dataAgendamento", 10},
                     {"horaAgendamento", 8}, {"classificacao", 1}, {"cupomFiscal", 1}, {"cpfcnpjCupom", 14}, {"origem", 50},
                     {"byNight", 1}});
    if (nome == QLatin1String("Cliente.xtr"))
        return mapa("Cliente", "cliente",
                    {{"tipoArquivo", 2}, {"idCliente", 15}, {"nomeCliente", 80}, {"cpfCnpj", 14}, {"tipoTelefone", 1}, {"ddd", 4},
                     {"telefone", 9}, {"ramal", 6}});
    if (nome == QLatin1String("Endereco.xtr"))
        return mapa("Endereco", "endereco",
                    {{"tipoArquivo", 2},      {"segmento", 20},       {"cep", 8},
                     {"endereco", 255},       {"numeroQuadrante", 5}, {"letraQuadrante", 5},
                     {"bairro", 60},          {"uf", 2},              {"cidade", 80},
                     {"numero", 10},          {"quadraDireita", 10},  {"quadraEsquerda", 10},
                     {"tipoComplemento", 50}, {"complemento", 50},    {"pontoReferencia", 255},
                     {"nomeEdificio", 60},    {"nomeEstabelecimento", 60}, {"numeroPortaria", 10},
                     {"conjunto", 60},        {"andar", 4},           {"bloco", 20},
                     {"setorDepartamentoQuarto", 60}, {"funcionario", 1}});
    if (nome == QLatin1String("Itens.xtr"))
        return mapa("Itens", "itens/item",
                    {{"tipoArquivo", 2}, {"sequencia", 5}, {"tipoProduto", 1}, {"codigoProduto", 20}, {"nomeProduto", 80},
                     {"quantidade", 5}, {"valorUnitario", 9}, {"valorTotal", 9}},
                    "complementoItemVendido", {{"nomePreparoAgregado", 100}});
    if (nome == QLatin1String("FormaPagto.xtr"))
        return mapa("FormaPagto", "pagamentos/pagamento",
                    {{"tipoArquivo", 2}, {"formaPagamento", 4}, {"bandeira", 80}, {"codBandeira", 4}, {"valor", 9}, {"comp", 3},
                     {"banco", 3},       {"agencia", 4},        {"c1", 2},        {"numeroConta", 10}, {"c2", 2}, {"numeroCheque", 10},
                     {"c3", 2},          {"valorExtenso", 150}, {"cidade", 30},   {"dia", 2},  {"mes", 10}, {"ano", 4},
                     {"NomeRazaoSocialEmissor", 80}, {"cpfCnpj", 14}});
    if (nome == QLatin1String("Totalizador.xtr"))
        return mapa("Totalizador", "totalizador",
                    {{"tipoArquivo", 2}, {"valorTaxaEntregaPrincipal", 9}, {"valorTaxaEntregaAdicional", 9},
                     {"numeroVeiculosAdicionais", 2}, {"valorTotalEntrega", 9}, {"valorTotalProdutos", 9}, {"valorTotalPedido", 9},
                     {"valorTotalPago", 9}});
    if (nome == QLatin1String("Promocao.xtr"))
        return mapa("Promocao", "promocoes/promocao", {{"tipoArquivo", 2}, {"codigo", 20}, {"nome", 100}});
    if (nome == QLatin1String("Motivos.xtr"))
        return mapa("Motivos", "motivo", {{"codigoMotivo", 6}, {"descricao", 35}, {"ativo", 1}, {"dhinativo", 22}});
    return {};
}

bool InstalarMapas(const QString &pasta, QString &erro)
{
    if (!QDir().mkpath(pasta)) {
        erro = QStringLiteral("a pasta %1 não pôde ser criada").arg(pasta);
        return false;
    }
    QStringList nomes = kMapasPedido;
    nomes << kMapaMotivos;
    for (const QString &n : nomes)
        if (!gravarArquivoAtomico(QDir(pasta).filePath(n), MapaPadrao(n), erro))
            return false;
    return true;
}

QByteArray MontarRetorno(const Retorno &r)
{
    const QByteArray fim = "\r\n";
    auto elemento = [&](const char *nome, const QString &valor) {
        QByteArray b;
        QXmlStreamWriter w(&b);
        w.writeTextElement(QStringLiteral("p:") + QString::fromLatin1(nome), valor);
        return QByteArray("   ") + b + fim;
    };
    QByteArray out;
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + fim;
    out += "<pedidos xmlns:p=\"p\"" + fim;
    out += " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"" + fim;
    out += " xsi:noNamespaceSchemaLocation=\"Pedidos.xsd\">" + fim;
    out += "<pedido>" + fim;
    out += elemento("tipoArquivo", QStringLiteral("02"));
    out += elemento("dataGeracao", r.agora.toString(QStringLiteral("dd/MM/yyyy")));
    out += elemento("horaGeracao", r.agora.toString(QStringLiteral("HH:mm:ss")));
    out += elemento("codigoEmpresa", r.codigoEmpresa);
    out += elemento("codigoLoja", QString::number(r.codigoLoja));
    out += elemento("numeroPedido", QString::number(r.numeroPedido));
    out += elemento("status", QString::number(r.status));
    if (r.status == 5 || r.status == 7) {
        out += elemento("nomeMotoboy", r.nomeMotoboy);
        if (r.status == 5) {
            out += elemento("dataEntrega", r.agora.toString(QStringLiteral("dd/MM/yyyy")));
            out += elemento("horaEntrega", r.agora.toString(QStringLiteral("HH:mm:ss")));
        }
    } else if (r.status == 6) {
        out += elemento("nomeMotoboy", r.nomeMotoboy);
        out += elemento("statusMotivo", r.statusMotivo);
    } else if (r.status == 4) {
        out += elemento("statusMotivo", r.statusMotivo);
    }
    out += "</pedido>" + fim;
    out += "</pedidos>" + fim;
    return out;
}

QString NomeRetorno(const Retorno &r)
{
    return r.agora.toString(QStringLiteral("yyyyMMddHHmmss")) + QString::number(r.numeroPedido) + QLatin1Char('.')
           + QStringLiteral("%1").arg(r.status, 3, 10, QLatin1Char('0'));
}

qint64 NumeroDoNome(const QString &arquivo)
{
    const QString nome = QFileInfo(arquivo).fileName();
    const int ponto = nome.indexOf(QLatin1Char('.'));
    if (ponto < 15)
        return 0;
    bool ok = false;
    const qint64 n = nome.mid(14, ponto - 14).toLongLong(&ok);
    return ok ? n : 0;
}

} // namespace PedidoCallCenter
