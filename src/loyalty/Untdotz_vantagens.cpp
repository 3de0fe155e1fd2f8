// The Vantagens day file: the day's sales identified by the consumer's CPF, with their items, in
// the partner's XML, one element per line. The elements are written by Qt's XML writer (which
// escapes what a value holds); the line breaks between them are the layout's own.
#include "loyalty/Untdotz.h"
#include "loyalty/Untdotz_detalhe.h"

#include "core/Titulos.h"
#include "core/Untfuncoes_text.h"
#include "core/Untfuncoes_validation.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDSettings.h"

#include <QBuffer>
#include <QXmlStreamWriter>

namespace Untdotz {

namespace {

// Money with "," as the decimal separator and no grouping.
QString valor(Currency v) { return v.format(QStringLiteral("########0.00"), QLatin1Char(','), QChar()); }

// One sale line that was not cancelled, as montarArquivo writes it in a Produto element. Lines of
// the same product are not merged, so a product entered twice in a sale appears twice.
struct ItemVantagens
{
    int produto = 0;
    QString descricao;
    Currency qtde, unitario;
};

// A participating sale. It is built in two passes: the sales query fills everything but itens, and
// the items query then adds to itens, which stays empty for a sale whose lines were all cancelled.
struct PedidoVantagens
{
    int controle = 0;
    // bruto is what valorTotal and the day's sum report; total serves only to derive valorFrete.
    Currency bruto, total;
    QString documento;
    QList<ItemVantagens> itens;
};

// The layout's lines: an element per line, "\n" between lines (split by the caller).
class EscritaVantagens
{
public:
    EscritaVantagens() : m_buffer(&m_bytes)
    {
        m_buffer.open(QIODevice::WriteOnly);
        m_w.setDevice(&m_buffer);
        m_w.writeStartDocument(); // version 1.0, UTF-8
    }
    // Writing the break as character data also makes the writer close a start tag still open, so
    // the break falls after its ">" and not inside the tag.
    void quebra(int n = 1) { m_w.writeCharacters(QString(n, QLatin1Char('\n'))); }
    void abrir(const QString &nome)
    {
        quebra();
        m_w.writeStartElement(nome);
    }
    // Closes the innermost open element, so calls must mirror those of abrir in reverse order.
    void fechar()
    {
        quebra();
        m_w.writeEndElement();
    }
    // One break is enough for a blank line because the next abrir, fechar or elemento begins with
    // a break of its own.
    void linhaVazia() { quebra(); }
    void elemento(const QString &nome, const QString &texto = {})
    {
        quebra();
        m_w.writeTextElement(nome, texto);
    }
    // To be called once, last: it ends the document and closes the buffer, so nothing can be
    // written afterwards. The final line break leaves an empty last piece after the split, which
    // is dropped so that the list holds just the layout's lines.
    QStringList linhas()
    {
        m_w.writeEndDocument(); // ends with a line break of its own
        m_buffer.close();
        QStringList l = QString::fromUtf8(m_bytes).split(QLatin1Char('\n'));
        if (!l.isEmpty() && l.last().isEmpty())
            l.removeLast();
        return l;
    }

private:
    // The order of these members matters: the buffer points to the bytes and the writer to the
    // buffer, so each is constructed after, and destroyed before, the one it uses.
    QByteArray m_bytes;
    QBuffer m_buffer;
    QXmlStreamWriter m_w;
};

// One value on one line: blanks for line breaks and control characters.
QString umaLinha(const QString &t)
{
    QString r = t;
    // Each control character becomes one blank, so "A", CR, LF, "B" gives two blanks between the
    // letters. A line break left in would split the element over two entries in linhas, and XML
    // 1.0 does not admit most other control characters.
    for (QChar &c : r)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    return r.trimmed();
}

QStringList montarArquivo(const QDate &Data, int Parceiro, const QString &Cnpj, const QList<PedidoVantagens> &Pedidos)
{
    EscritaVantagens e;
    Currency soma;
    // The totals come before the orders in the layout, so the gross values are summed in a pass of
    // their own.
    for (const PedidoVantagens &p : Pedidos)
        soma += p.bruto;
    const QString data = Data.toString(QStringLiteral("dd/MM/yyyy"));
    e.abrir(QStringLiteral("Vantagens"));
    e.abrir(QStringLiteral("Pedidos"));
    e.linhaVazia();
    e.elemento(QStringLiteral("qtdeTotalPedidos"), QString::number(Pedidos.size()));
    e.elemento(QStringLiteral("valorTotalPedidos"), valor(soma));
    e.elemento(QStringLiteral("valorTotalBonificacaoPedidos"));
    e.elemento(QStringLiteral("dataSolicitacao"), data);
    e.linhaVazia();
    for (const PedidoVantagens &p : Pedidos) {
        e.abrir(QStringLiteral("Pedido"));
        e.linhaVazia();
        e.elemento(QStringLiteral("nome"));
        e.elemento(QStringLiteral("cpf"), p.documento);
        e.elemento(QStringLiteral("dataNascimento"));
        e.elemento(QStringLiteral("cepComprador"));
        e.elemento(QStringLiteral("idParceiro"), QString::number(Parceiro));
        e.elemento(QStringLiteral("cnpj"), Cnpj);
        // The date's fixed eight digits come before the sale number, which keeps equal numbers of
        // different days apart: sale 17 of 5 March 2024 gives 0503202417.
        e.elemento(QStringLiteral("idPedido"), Data.toString(QStringLiteral("ddMMyyyy")) + QString::number(p.controle));
        e.elemento(QStringLiteral("dataPedido"), data);
        e.elemento(QStringLiteral("valorTotal"), valor(p.bruto));
        // What the total exceeds the gross value by. Gross 100.00 and total 112.50 give 12,50; a
        // total of 90.00, below the gross, gives zero and not a negative freight.
        e.elemento(QStringLiteral("valorFrete"), valor(p.total > p.bruto ? p.total - p.bruto : Currency()));
        e.elemento(QStringLiteral("valorBonificacao"));
        e.elemento(QStringLiteral("descricaoBonificacao"));
        e.abrir(QStringLiteral("Produtos"));
        e.linhaVazia();
        for (const ItemVantagens &i : p.itens) {
            e.abrir(QStringLiteral("Produto"));
            e.elemento(QStringLiteral("idProduto"), QString::number(i.produto));
            e.elemento(QStringLiteral("nomeProduto"), umaLinha(Untfuncoes::TiraAcento(i.descricao)));
            e.elemento(QStringLiteral("descricao"));
            e.elemento(QStringLiteral("quantidade"), i.qtde.format(QStringLiteral("########0.###"), QLatin1Char(','), QChar()));
            e.elemento(QStringLiteral("valorUnitario"), valor(i.unitario));
            e.fechar();
            e.linhaVazia();
        }
        e.fechar(); // Produtos
        e.linhaVazia();
        e.fechar(); // Pedido
    }
    e.linhaVazia();
    e.fechar(); // Pedidos
    e.fechar(); // Vantagens
    return e.linhas();
}

} // namespace

Geracao GerarArquivoVantagens(TMDCore &m, int Loja, const QList<QDate> &Datas, bool ExibirMensagens)
{
    const int parceiro = int(MDSettings(m).LerConfiguracaoInt(QStringLiteral("CFG_DOTZPARCEIRO")));
    if (parceiro <= 0) {
        Avisos::aviso(QStringLiteral("Código do parceiro não definido. A geração de arquivo não será realizada."));
        return Geracao::Erro;
    }
    detalhe::LojaVantagens loja;
    if (!detalhe::lerLojaVantagens(m, Loja, loja))
        return Geracao::Erro;
    TMDDatabase &db = MDDatabase(m);
    // Shared by both queries so that they select the same sales; each must therefore name VENDA as
    // V and bind LOJ and DATA. A document that is null or only blanks leaves the sale out.
    const QString participante = QStringLiteral("V.LOJ_CODIGO = :LOJ AND V.CAI_DATA = :DATA AND V.VEN_SITUACAO = 'F' "
                                                "AND V.VEN_VLRBRUTO > 0 AND COALESCE(TRIM(V.VEN_CPFCNPJ), '') <> '' ");
    bool gravou = false;
    QStringList datasTexto;
    for (const QDate &data : Datas) {
        // Text for the log entry only, the queries take the date as a parameter. Days without
        // sales are listed too, since this comes before the check for an empty result.
        datasTexto << QLatin1Char('\'') + data.toString(QStringLiteral("yyyy/MM/dd")) + QLatin1Char('\'');
        const SqlParams chave{{"LOJ", Loja}, {"DATA", data}};
        DataSetPtr vendas;
        if (db.Consultar(QStringLiteral("SELECT V.VEN_CONTROLE, V.VEN_VLRBRUTO, V.VEN_VLRTOTAL, V.VEN_CPFCNPJ FROM VENDA V WHERE ")
                             + participante + QStringLiteral("ORDER BY V.VEN_CONTROLE"),
                         vendas, TMDDatabase::ibtAuxiliar, chave)
            != TMDDatabase::rsOk)
            return Geracao::Erro;
        if (vendas->IsEmpty())
            continue;
        DataSetPtr itens;
        // The description recorded on the item wins over the one in the product table, which
        // serves when the former is null. The left join keeps items whose product is no longer in
        // that table.
        if (db.Consultar(QStringLiteral("SELECT I.VEN_CONTROLE, I.PRO_CODIGO, COALESCE(I.PRO_DESCRICAO, P.PRO_DESCRICAO) AS DESCRICAO, "
                                        "I.VIT_QTDE, I.VIT_VLRUNIT FROM VENDAITEM I "
                                        "JOIN VENDA V ON V.LOJ_CODIGO = I.LOJ_CODIGO AND V.CAI_DATA = I.CAI_DATA "
                                        "AND V.VEN_CONTROLE = I.VEN_CONTROLE "
                                        "LEFT JOIN CADPRODUTO P ON P.LOJ_CODIGO = I.LOJ_CODIGO AND P.PRO_CODIGO = I.PRO_CODIGO WHERE ")
                             + participante
                             + QStringLiteral("AND COALESCE(I.VIT_CANCELADO, 'N') = 'N' ORDER BY I.VEN_CONTROLE, I.VIT_NUMLANCTO"),
                         itens, TMDDatabase::ibtAuxiliar, chave)
            != TMDDatabase::rsOk)
            return Geracao::Erro;
        QList<PedidoVantagens> pedidos;
        for (vendas->First(); !vendas->Eof(); vendas->Next())
            pedidos.append({int(vendas->FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger()),
                            vendas->FieldByName(QStringLiteral("VEN_VLRBRUTO")).asCurrency(),
                            vendas->FieldByName(QStringLiteral("VEN_VLRTOTAL")).asCurrency(),
                            Untfuncoes::DocumentoArquivo(vendas->FieldByName(QStringLiteral("VEN_CPFCNPJ")).asString()), {}});
        // Store and date are fixed by the query, so the sale number alone finds the order. An item
        // with no matching order is passed over, and the items of a sale keep their VIT_NUMLANCTO
        // order.
        for (itens->First(); !itens->Eof(); itens->Next()) {
            const int controle = int(itens->FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger());
            for (PedidoVantagens &p : pedidos)
                if (p.controle == controle) {
                    p.itens.append({int(itens->FieldByName(QStringLiteral("PRO_CODIGO")).asInteger()),
                                    itens->FieldByName(QStringLiteral("DESCRICAO")).asString(),
                                    itens->FieldByName(QStringLiteral("VIT_QTDE")).asCurrency(),
                                    itens->FieldByName(QStringLiteral("VIT_VLRUNIT")).asCurrency()});
                    break;
                }
        }
        const QString nome = GerarNomeArquivoVantagens(data, parceiro, loja.franquia, loja.loja, loja.cnpj);
        // A failure here ends the run: files of earlier days in the list stay written, while the
        // log entry and the closing message below are not reached.
        if (!SalvarArquivosVantagens(m, nome, montarArquivo(data, parceiro, loja.cnpj, pedidos)))
            return Geracao::Erro;
        gravou = true;
    }
    // Reached also when no day had sales, with "Não" as the result; "Sim" means at least one file,
    // not one for each date listed.
    MDLogs(m).GravarLogBD(Loja, 145, 4, QStringLiteral("CAI_DATA IN (") + datasTexto.join(QStringLiteral(", ")) + QStringLiteral(")")
                                            + QStringLiteral(" Arquivo(s) Gerado(s): ") + (gravou ? QStringLiteral("Sim") : QStringLiteral("Não")));
    if (ExibirMensagens)
        Avisos::aviso(gravou ? QStringLiteral("Arquivo gerado com sucesso.") : QStringLiteral("Período sem participação na promoção Dotz."));
    return gravou ? Geracao::Gravado : Geracao::SemParticipacao;
}

} // namespace Untdotz
