#pragma once
// The layout-3 call centre's XML files, without widgets: the order file and the reasons file read
// through the installation's mapping files (MapperXML/*.xtr), each mapping giving the element of
// one table's records and the fields it keeps with their widths; and the XML answer "pedidos".
//
// A mapping file is itself XML:
//   <mapeamento tabela="Itens" registro="itens/item">
//     <campo nome="codigoProduto" largura="20"/>
//     <campo nome="complementoItemVendido" lista="S"><campo nome="nomePreparoAgregado" largura="100"/></campo>
//   </mapeamento>
// `registro` is the path of the record elements below the document's root element; each field is
// the text of the record's child element of that name, trimmed of nothing and cut to its width (20
// when none is given). A list field's element holds one child element per nested record.
#include <QByteArray>
#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>

#include <vector>

namespace PedidoCallCenter {

struct Registro
{
    QMap<QString, QString> campos;
    QMap<QString, std::vector<Registro>> listas;
    QString operator[](const QString &nome) const { return campos.value(nome); }
    QString valor(const char *nome) const { return campos.value(QString::fromLatin1(nome)); }
    void definir(const char *nome, const QString &v) { campos.insert(QString::fromLatin1(nome), v); }
};
using Tabela = std::vector<Registro>;

struct Campo
{
    QString nome;
    int largura = 20;
    bool lista = false;
    std::vector<Campo> campos; // of a list field
};
struct Mapa
{
    QString tabela;
    QString registro;
    std::vector<Campo> campos;
};

// The seven order tables in the order the console opens them, and the reasons' table.
inline const QStringList kMapasPedido = {QStringLiteral("Pedido.xtr"),      QStringLiteral("Cliente.xtr"),
                                         QStringLiteral("Endereco.xtr"),    QStringLiteral("Itens.xtr"),
                                         QStringLiteral("FormaPagto.xtr"),  QStringLiteral("Totalizador.xtr"),
                                         QStringLiteral("Promocao.xtr")};
inline const QString kMapaMotivos = QStringLiteral("Motivos.xtr");

// The biggest order or reasons file read; a bigger one is refused as unreadable.
constexpr qint64 kTamanhoMaximo = 2 * 1024 * 1024;

// Reads a mapping file; false with the reason.
[[nodiscard]] bool CarregarMapa(const QString &arquivo, Mapa &mapa, QString &erro);
// The records of one mapping in an XML document; false with the reason (not well-formed).
[[nodiscard]] bool LerTabela(const QByteArray &xml, const Mapa &mapa, Tabela &tabela, QString &erro);

// The mapping files this installation ships (the call centre's schema as our stand-in writes it):
// the content of `nome` (one of kMapasPedido or kMapaMotivos), empty for another name.
QByteArray MapaPadrao(const QString &nome);
// Writes the eight mapping files into `pasta` (created when missing); false with the reason.
[[nodiscard]] bool InstalarMapas(const QString &pasta, QString &erro);

// ---- The answer "pedidos".
struct Retorno
{
    QDateTime agora; // the server's, read once
    QString codigoEmpresa;
    int codigoLoja = 0;
    qint64 numeroPedido = 0;
    int status = 0;
    QString nomeMotoboy;  // 5, 7: the courier; 6: the operator
    QString statusMotivo; // 4: the reason text; 6: the reason code
};
QByteArray MontarRetorno(const Retorno &r);
// "yyyymmddhhmmss<order>.<status as 3 digits>".
QString NomeRetorno(const Retorno &r);

// The call centre's order number in a file name that could not be read: the characters from the
// 15th up to the one before the first point, as an integer (0 when they are not one).
qint64 NumeroDoNome(const QString &arquivo);

} // namespace PedidoCallCenter
