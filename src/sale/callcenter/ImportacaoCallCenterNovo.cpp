/*
 * Polls a folder for fixed-width ".ped" order files, checks them record by record, stores the good
 * ones as delivery sales and files them under PROC/ or NPROC/ below the answer folder. A poll
 * first finishes orders that were stored but not completed, then takes the files in name order
 * through validation, import and completion. Import and completion are separate transactions: the
 * first leaves the delivery row with VDE_CALLRESPONDIDO 'N' and no call status, and the second
 * sets both, so an interruption between them can be picked up again. Refusals travel as exceptions
 * whose text starts with a three-digit code, which is parsed back into the answer's status and the
 * refusal row. The rest builds the console's list and answers the delivery screens.
 */
#include "sale/callcenter/ImportacaoCallCenterNovo.h"
#include "sale/callcenter/BancoCallCenter_p.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "core/counters/TMDCounters.h"
#include "core/db/TMDDatabase.h"
#include "core/db/TransacaoEscopo.h"
#include "core/input/TMDInput.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDSettings.h"
#include "core/settings/Untmd.h"
#include "fiscal/ecf/Untecf.h"
#include "production/ConferenciaPedido.h"
#include "production/ImprimirDepto.h"
#include "sale/callcenter/CallCenter.h"
#include "sale/delivery/TmdDelivery.h"
#include "sale/finalize/GanchosFechamento.h"
#include "sale/model/TMDVenda.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QThread>

// ---- Reading the fixed-width records.

namespace PedidoLayout2 {

// Positions count from 1, as in a record layout: position 30 with width 8 becomes mid(29, 8). A
// record that ends early gives a shorter or empty text instead of an error, so callers check the
// record's size first or let the number check fail.
QString Campo(const QString &registro, int pos, int largura) { return registro.mid(pos - 1, largura); }

// Surrounding blanks and a sign are accepted, but an all-blank field is not a number. A value that
// fits the pattern and overflows 64 bits is also refused, through the flag of toLongLong. When the
// pattern does not match, the output keeps what the caller put in it.
bool Inteiro(const QString &texto, qint64 &valor)
{
    static const QRegularExpression inteiro(QStringLiteral("^[-+]?\\d+$"));
    const QString t = texto.trimmed();
    if (!inteiro.match(t).hasMatch())
        return false;
    bool ok = false;
    valor = t.toLongLong(&ok);
    return ok;
}

// Takes a comma or a point as the decimal mark, and only one of them, so "1.234,56" is refused. No
// decimals are implied by the width: "000012,50" reads as 12.50, while "000001250" reads as 1250.
bool Numero(const QString &texto, Currency &valor)
{
    static const QRegularExpression numero(QStringLiteral("^[-+]?\\d+([.,]\\d+)?$"));
    QString t = texto.trimmed();
    if (!numero.match(t).hasMatch())
        return false;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok)
        return false;
    valor = Currency::fromDouble(d);
    return true;
}

namespace {

// Throws without the "E" code that recusaL2 puts in front, because it runs during the import,
// where ProcessarArquivo records failures under status 99. The narrowing to int loses nothing for
// the fields read here: the widest has 8 characters, at most 99999999.
int inteiro(const QString &t, const char *nome)
{
    qint64 v = 0;
    if (!Inteiro(t, v))
        throw std::runtime_error(QStringLiteral("%1: Valor informado é inválido. [%2].").arg(QString::fromUtf8(nome), t).toStdString());
    return int(v);
}

Currency numero(const QString &t, const char *nome)
{
    Currency v;
    if (!Numero(t, v))
        throw std::runtime_error(QStringLiteral("%1: Valor informado é inválido. [%2].").arg(QString::fromUtf8(nome), t).toStdString());
    return v;
}

} // namespace

// Cuts the text purely by offset: the three fixed records first, then as many item records as
// record 00 announces, then the payments. It does not check record sizes, so the text must have
// passed ValidarArquivo; a field that is missing altogether surfaces as an invalid number and
// throws.
Pedido Ler(const QString &texto)
{
    Pedido p;
    const QString r00 = texto.left(kTam00), r10 = texto.mid(kTam00, kTam10), r20 = texto.mid(kTam00 + kTam10, kTam20);
    // What follows the three fixed records is consumed from the front by the two loops below, so
    // the items have to be taken before the payments.
    QString resto = texto.mid(kTam00 + kTam10 + kTam20);
    p.Documento = Campo(r00, 38, 14).trimmed();
    p.QtdeItens = inteiro(Campo(r00, 3, 3), "Número de Itens de Venda");
    p.QtdePagtos = inteiro(Campo(r00, 6, 1), "Número de Formas de Pagamento");
    p.Observacao = Campo(r00, 52, 86).trimmed();
    // Going through a number drops leading zeros: "00001234" is kept as "1234". The duplicate
    // check searches VDE_PREPEDIDO with the same form, so the two must stay normalised alike.
    p.NumeroPedido = QString::number(inteiro(Campo(r00, 30, 8), "Número do Pedido"));
    // A date or time that does not parse becomes an invalid value, not an error; the import then
    // stores null in its column.
    p.DataGeracao = QDate::fromString(Campo(r00, 7, 10), QStringLiteral("dd/MM/yyyy"));
    p.HoraGeracao = QTime::fromString(Campo(r00, 17, 8), QStringLiteral("HH:mm:ss"));
    p.Nome = Campo(r10, 1, 100).trimmed();
    // The extension follows a blank only when there is one: an extension of zeros is none, and a
    // telephone ending in " 0000" would never be found again by the number the customer gives.
    const QString ramal = Campo(r10, 112, 4);
    qint64 numeroRamal = 0;
    // The area code field is three wide from position 101, as ValidarRegistro10 checks it, but
    // only its last two digits are kept: "011" and "33334444" give "1133334444". With extension
    // "0012" the result is "1133334444 0012".
    p.Telefone = Campo(r10, 102, 2) + Campo(r10, 104, 8);
    if (!Inteiro(ramal, numeroRamal) || numeroRamal != 0)
        p.Telefone += QLatin1Char(' ') + ramal;
    p.Rua = Campo(r10, 116, 100).trimmed();
    p.Numero = QString::number(inteiro(Campo(r10, 216, 6), "Número(Endereço)"));
    p.Complemento = Campo(r10, 222, 20).trimmed();
    p.Bairro = Campo(r10, 242, 20).trimmed();
    // The district ends at position 261 and the city starts at 272; the ten positions between them
    // are not read.
    p.Cidade = Campo(r10, 272, 30).trimmed();
    p.UF = Campo(r10, 302, 2).trimmed();
    p.TotalProdutos = numero(Campo(r20, 1, 9), "Valor Total Produtos");
    p.TotalTaxa = numero(Campo(r20, 10, 9), "Valor Total Entrega");
    // Positions 19 to 27 hold the order's total, which ValidarRegistro20 checks as a number but
    // which is not loaded here; the sale's total is worked out from products and fee.
    p.TotalPago = numero(Campo(r20, 28, 9), "Valor Total Pago");
    for (int n = 0; n < p.QtdeItens; ++n) {
        const QString r = resto.left(kTam30);
        resto.remove(0, kTam30);
        // Positions 5 to 54 of an item record are skipped. The description stored with the item
        // comes from the product's registration, not from the file.
        p.Itens.push_back({inteiro(Campo(r, 1, 4), "Código do Produto"), numero(Campo(r, 55, 5), "Quantidade"),
                           numero(Campo(r, 60, 9), "Valor Unitário"), Campo(r, 69, 100).trimmed()});
    }
    for (int n = 0; n < p.QtdePagtos; ++n) {
        const QString r = resto.left(kTam40);
        resto.remove(0, kTam40);
        p.Pagamentos.push_back({inteiro(Campo(r, 1, 4), "Forma de Pagamento"), numero(Campo(r, 5, 9), "Valor")});
    }
    return p;
}

// The length picks the mask and the type: 11 characters give type 2, as "12345678901" becomes
// "123.456.789-01", and other non-empty lengths take the 14-digit mask with type 1, as
// "12345678000195" becomes "12.345.678/0001-95". An empty document gives an empty text and type 0,
// which the import stores as nulls.
QString FormatarDocumento(const QString &d, int &tipo)
{
    tipo = 0;
    if (d.isEmpty())
        return {};
    if (d.size() == 11) {
        tipo = 2;
        return d.mid(0, 3) + QLatin1Char('.') + d.mid(3, 3) + QLatin1Char('.') + d.mid(6, 3) + QLatin1Char('-') + d.mid(9, 2);
    }
    tipo = 1;
    return d.mid(0, 2) + QLatin1Char('.') + d.mid(2, 3) + QLatin1Char('.') + d.mid(5, 3) + QLatin1Char('/') + d.mid(8, 4) + QLatin1Char('-')
           + d.mid(12, 2);
}

} // namespace PedidoLayout2

using namespace PedidoLayout2;

namespace {

using BancoCallCenter::consultar;
using BancoCallCenter::contador;
using BancoCallCenter::executar;
using BancoCallCenter::loja;
using BancoCallCenter::registrar;

const QString kTagL2 = QStringLiteral("CallCenter");

QString cfgL2(const char *chave) { return MDSettings->LerConfiguracao(QString::fromLatin1(chave)).trimmed(); }

// Builds the message recusar takes apart again: code "003" with text "10;20" travels as "E003
// 10;20". The code has to be exactly three digits followed by one blank, or the refusal is treated
// as an unexpected failure and sends no answer.
[[noreturn]] void recusaL2(const QString &texto, const char *codigo = "099")
{
    throw ERRecusaLayout2((QStringLiteral("E") + QString::fromLatin1(codigo) + QLatin1Char(' ') + texto).toStdString());
}

// Gives the whole file as text with uniform line breaks, or false with the reason in `erro`. Both
// validation and import read through here, so the offsets they cut at are the same.
bool lerArquivoL2(const QString &caminho, QString &texto, QString &erro)
{
    // A file that does not exist reports size 0, passes the size check and is then refused by
    // open, whose message ends up in `erro`.
    QFile f(caminho);
    if (f.size() > kTamanhoMaximo) {
        erro = QStringLiteral("arquivo grande demais");
        return false;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        erro = f.errorString();
        return false;
    }
    // Never more than the cap, even from a file that grew since its size was looked at.
    const QByteArray dados = f.read(kTamanhoMaximo + 1);
    // One byte more than the cap was asked for, so a result longer than the cap shows that the
    // file is too big without reading the rest of it.
    if (dados.size() > kTamanhoMaximo) {
        erro = QStringLiteral("arquivo grande demais");
        return false;
    }
    // The file in the ANSI code page, its lines joined with line breaks as a list of lines gives them.
    QStringList linhas = QString::fromLatin1(dados).split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    // A final line break leaves an empty last piece; removing it keeps the join below from adding
    // a second one. An empty file ends with no lines at all and returns an empty text, which
    // ValidarArquivo refuses as "Arquivo Vazio."
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    // Each break becomes two characters whatever the file used. The records are cut by offset, so
    // a file with single-character breaks would otherwise shift every record after the first
    // break.
    texto = linhas.isEmpty() ? QString() : linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    return true;
}

// Assumes a dot and three letters, which holds for the "*.ped" names the poll lists: "1234.ped"
// gives "1234".
QString nomeSemExtensaoL2(const QString &arquivo) { return arquivo.left(arquivo.size() - 4); }

// Number for the answer to a refused file. A name that is not a number gives 0, so an answer can
// still be asked for.
int numeroDoNomeL2(const QString &arquivo)
{
    qint64 n = 0;
    return Inteiro(nomeSemExtensaoL2(arquivo), n) ? int(n) : 0;
}

// A delivery order of the store with this call-centre number, in the open cash date or the two
// days before, whose sale is not cancelled.
bool pedidoImportadoL2(const QString &numero, int *venda = nullptr, QDate *dia = nullptr, QString *respondido = nullptr)
{
    // The number is compared as text, so the caller passes it without leading zeros, as the import
    // stores it. With an open cash date of the 10th the search covers the 8th, 9th and 10th,
    // latest first. COALESCE keeps sales whose situation is null, since a plain comparison with
    // null would drop them and let the order in twice.
    DataSetPtr ds = consultar(QStringLiteral("SELECT FIRST 1 VD.VEN_CONTROLE, VD.CAI_DATA, VD.VDE_CALLRESPONDIDO FROM VENDADELIVERY VD JOIN VENDA V ON "
                                             "V.LOJ_CODIGO = VD.LOJ_CODIGO AND V.CAI_DATA = VD.CAI_DATA AND V.VEN_CONTROLE = VD.VEN_CONTROLE WHERE "
                                             "VD.LOJ_CODIGO = :L AND VD.VDE_PREPEDIDO = :P AND VD.CAI_DATA BETWEEN :D0 AND :D1 AND "
                                             "COALESCE(V.VEN_SITUACAO, '') <> 'C' ORDER BY VD.CAI_DATA DESC"),
                              {{"L", loja()}, {"P", numero}, {"D0", MDIdentity->dCAI_DATA.addDays(-2)}, {"D1", MDIdentity->dCAI_DATA}});
    if (ds->IsEmpty())
        return false;
    if (venda)
        *venda = int(ds->FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger());
    if (dia)
        *dia = ds->FieldByName(QStringLiteral("CAI_DATA")).asDate();
    if (respondido)
        *respondido = ds->FieldByName(QStringLiteral("VDE_CALLRESPONDIDO")).asString().trimmed();
    return true;
}

// An unreadable date is shown as 30/12/1899, so the refusal text still has a date in that place.
QString dataTextoL2(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("30/12/1899"); }

} // namespace

ImportacaoCallCenterNovo::ImportacaoCallCenterNovo()
{
    sPathResp = TCallCenter::Pasta(QStringLiteral("CFG_CALLPATHRESP"));
    sPathRec = TCallCenter::Pasta(QStringLiteral("CFG_CALLPATHREC"));
    // A missing, zero or negative interval falls back to 30, which keeps a poll timer from being
    // set to zero.
    const int t = int(MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_CALLTEMPORECARREGARCONS")));
    iCFG_CALLTEMPORECARREGARCONS = t > 0 ? t : 30;
}

// Has to succeed before orders can be filed. The folder names are appended without a separator, so
// sPathResp must already end in one. A subfolder that exists counts as success, so calling it
// again changes nothing.
bool ImportacaoCallCenterNovo::CriarPastas()
{
    if (sPathResp.isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Caminho de resposta do Call-Center não informado."));
        return false;
    }
    for (const char *sub : {"NPROC", "PROC"})
        if (!QDir().mkpath(sPathResp + QString::fromLatin1(sub))) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("A pasta %1 não pôde ser criada.").arg(sPathResp + QString::fromLatin1(sub)));
            return false;
        }
    return true;
}

// ---- Checks.

void ImportacaoCallCenterNovo::ValidarRegistro00(const QString &arquivo, const QString &r)
{
    if (r.size() < kTam00)
        recusaL2(QStringLiteral("Registro 00: Tamanho do registro menor que o previsto no layout."));
    // The exact width matters only as a minimum here: ValidarArquivo cut the record to kTam00, so
    // a shorter one means the file itself ended early.
    qint64 numero = 0, nome = 0;
    if (!Inteiro(Campo(r, 30, 8), numero))
        recusaL2(QStringLiteral("Número do Pedido: Valor informado é inválido. [%1]").arg(Campo(r, 30, 8)));
    // Name and field are compared as numbers, so both "1234.ped" and "00001234.ped" match a field
    // of "00001234". The completion relies on the same rule when it looks for the order's file.
    if (!Inteiro(nomeSemExtensaoL2(arquivo), nome) || nome != numero)
        recusaL2(QStringLiteral("Nome do Arquivo(%1) não confere com o Número do Pedido(%2).").arg(nomeSemExtensaoL2(arquivo)).arg(numero));
    if (pedidoImportadoL2(QString::number(numero)))
        recusaL2(QStringLiteral("Pedido(%1) já importado anteriormente.").arg(numero));
    // A date that does not parse is invalid and therefore differs from the cash date, so it too
    // leads to the question instead of an immediate refusal.
    const QDate geracao = QDate::fromString(Campo(r, 7, 10), QStringLiteral("dd/MM/yyyy"));
    if (geracao != MDIdentity->dCAI_DATA) {
        // The question needs an answer, so keyboard and mouse are released before it is shown.
        // Confirming lets the order in, and it is stored under the open cash date whatever its own
        // date says.
        MDInput->DesbloquearTecladoMouse();
        if (!Untfuncoes::Confirmar(QStringLiteral("A Data do Caixa está diferente da Data de Geração do Pedido %1. Deseja importar o Pedido?").arg(numero)))
            recusaL2(QStringLiteral("Data do Pedido(%1) diferente da Data do Caixa(%2).").arg(dataTextoL2(geracao), dataTextoL2(MDIdentity->dCAI_DATA)));
    }
    qint64 v = 0;
    if (!Inteiro(Campo(r, 25, 4), v))
        recusaL2(QStringLiteral("Código da Loja: Valor informado é inválido. [%1].").arg(Campo(r, 25, 4)));
    if (v != MDIdentity->iLOJ_CALLCODIGO)
        recusaL2(QStringLiteral("Código da Loja no pedido(%1) diferente do código da loja no call center cadastrado no sistema(%2).")
                   .arg(v)
                   .arg(MDIdentity->iLOJ_CALLCODIGO));
    // Only that the counts are numbers is checked here. Whether the file really holds that many
    // records comes out in the checks of records 30 and 40, which run out of text when a count is
    // too high.
    if (!Inteiro(Campo(r, 3, 3), v))
        recusaL2(QStringLiteral("Número de Itens de Venda: Valor informado é inválido. [%1].").arg(Campo(r, 3, 3)));
    if (!Inteiro(Campo(r, 6, 1), v))
        recusaL2(QStringLiteral("Número de Formas de Pagamento: Valor informado é inválido. [%1].").arg(Campo(r, 6, 1)));
}

// Checks the numeric fields before Ler uses them. A blank field is refused, so an order without an
// extension or a house number has to carry zeros there.
void ImportacaoCallCenterNovo::ValidarRegistro10(const QString &r)
{
    if (r.size() < kTam10)
        recusaL2(QStringLiteral("Registro 10: Tamanho do registro menor que o previsto no layout."));
    const std::tuple<int, int, const char *> campos[] = {{101, 3, "DDD: "}, {104, 8, "Telefone: "}, {112, 4, "Ramal: "}, {216, 6, "Número(Endereço): "}};
    // Positions 101, 104 and 112 adjoin one another, so a record shifted by a character tends to
    // show up here as a non-numeric field instead of as a wrong telephone.
    for (const auto &[pos, largura, nome] : campos) {
        qint64 v = 0;
        if (!Inteiro(Campo(r, pos, largura), v))
            recusaL2(QString::fromUtf8(nome) + QStringLiteral("Valor informado é inválido. [%1].").arg(Campo(r, pos, largura)));
    }
}

void ImportacaoCallCenterNovo::ValidarRegistro20(const QString &r)
{
    if (r.size() < kTam20)
        recusaL2(QStringLiteral("Registro 20: Tamanho do registro menor que o previsto no layout."));
    // Filled in the order of `campos`, so index 0 is the products and index 1 the delivery fee;
    // the comparison after the loop depends on that order.
    Currency valores[4];
    const std::pair<int, const char *> campos[] = {{1, "Valor Total Produtos: "}, {10, "Valor Total Entrega: "}, {19, "Valor Total Pedido: "}, {28, "Valor Total Pago: "}};
    for (int i = 0; i < 4; ++i)
        if (!Numero(Campo(r, campos[i].first, 9), valores[i]))
            recusaL2(QString::fromUtf8(campos[i].second) + QStringLiteral("Valor informado é inválido. [%1].").arg(Campo(r, campos[i].first, 9)));
    // An NFC-e store may charge a fee above the products (the invoice carries it as a charge).
    if (!MDIdentity->gb_NFCSAT && valores[1] > valores[0])
        recusaL2(QStringLiteral("Valor total do Acréscimo é superior ao valor total de Produtos. [Ac: %1 Pr: %2].").arg(Campo(r, 10, 9), Campo(r, 1, 9)));
}

// Takes the announced item records off the front of `resto`, leaving the payments for
// ValidarRegistro40, and fills `produtos` in item order with repeats for the checks that follow.
// It works in two passes: sizes and codes first, so all unregistered products are reported
// together, then rates and quantities.
void ImportacaoCallCenterNovo::ValidarRegistro30(const QString &numeroPedido, const QString &qtdeItens, QString &resto, std::vector<int> &produtos)
{
    produtos.clear();
    const int quantidade = qtdeItens.trimmed().toInt();
    std::vector<QString> registros;
    for (int n = 1; n <= quantidade; ++n) {
        // Cut before the size check, so the last, incomplete record is taken whole and refused as
        // item n.
        const QString r = resto.left(kTam30);
        resto.remove(0, kTam30);
        if (r.size() < kTam30)
            recusaL2(QStringLiteral("Item: %1 - Registro 30: Tamanho do registro menor que o previsto no layout.").arg(n));
        qint64 codigo = 0;
        if (!Inteiro(Campo(r, 1, 4), codigo))
            recusaL2(QStringLiteral("Item: %1 - Código do Produto: Valor informado é inválido. [%2].").arg(n).arg(Campo(r, 1, 4)));
        // Both lists grow together and stay index for index the same; the second pass pairs a
        // record with its code by position.
        produtos.push_back(int(codigo));
        registros.push_back(r);
    }
    // The store's products among the codes, each looked at once.
    struct Cadastro
    {
        Currency aliquota;
        QString st;
    };
    QMap<int, Cadastro> achados;
    QSet<int> vistos;
    for (int c : produtos) {
        if (vistos.contains(c))
            continue;
        vistos.insert(c);
        DataSetPtr ds = consultar(QStringLiteral("SELECT R.PRO_ALIQUOTA, R.PRO_ST FROM CADPRODUTO P JOIN RCADPRODUTO R ON R.LOJ_CODIGO = P.LOJ_CODIGO AND "
                                                 "R.PRO_CODIGO = P.PRO_CODIGO WHERE P.LOJ_CODIGO = :L AND P.PRO_CODIGO = :P"),
                                  {{"L", loja()}, {"P", c}});
        // The join needs a row in both tables, so a product registered in CADPRODUTO without its
        // RCADPRODUTO row counts as not found. Situation codes are upper-cased here because they
        // are compared with capital letters below.
        if (!ds->IsEmpty())
            achados.insert(c, {ds->FieldByName(QStringLiteral("PRO_ALIQUOTA")).asCurrency(),
                               ds->FieldByName(QStringLiteral("PRO_ST")).asString().trimmed().toUpper()});
    }
    // Both sides hold distinct codes, so they differ in size exactly when some code was not found;
    // repeated items do not disturb the comparison.
    if (achados.size() != vistos.size()) {
        // Every code of the items (repeated ones too) but one occurrence of each product found.
        QStringList faltam;
        QSet<int> retirados;
        for (int c : produtos) {
            if (achados.contains(c) && !retirados.contains(c)) {
                retirados.insert(c);
                continue;
            }
            // Unregistered codes are listed once per item: items 10, 10, 20, 20 with only 10
            // registered give "20;20", sent under code 003. Further occurrences of a registered
            // code add nothing.
            if (!achados.contains(c))
                faltam << QString::number(c);
        }
        recusaL2(faltam.join(QLatin1Char(';')), "003");
    }
    // Runs only when each code was found, so the lookup in `achados` below does not create empty
    // entries.
    for (int n = 1; n <= quantidade; ++n) {
        const QString &r = registros[size_t(n - 1)];
        const int c = produtos[size_t(n - 1)];
        const Cadastro &p = achados[c];
        // A zero rate is accepted only with situation I, F or N. Another product at zero stops the
        // whole order, since its items could not be given a rate on a coupon.
        if (p.aliquota.isZero() && p.st != QLatin1String("I") && p.st != QLatin1String("F") && p.st != QLatin1String("N")) {
            const int primeiro = int(std::find(produtos.begin(), produtos.end(), c) - produtos.begin()) + 1;
            MDInput->DesbloquearTecladoMouse();
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("O pedido %1 foi rejeitado porque existem produtos sem alíquota ou não cadastrada no ECF. Favor "
                                                          "entrar em contato com o Help Desk.")
                                               .arg(numeroPedido));
            recusaL2(QStringLiteral("Item: %1 - Produto sem alíquota cadastrada.").arg(primeiro));
        }
        Currency q;
        if (!Numero(Campo(r, 55, 5), q))
            recusaL2(QStringLiteral("Item: %1 - Quantidade: Valor informado é inválido. [%2].").arg(n).arg(Campo(r, 55, 5)));
        // Zero is refused separately because it is a valid number: "00,00" passes the format check
        // and would otherwise be stored as an item worth nothing.
        if (q.isZero())
            recusaL2(QStringLiteral("Item: %1 - Quantidade igual a zero.").arg(n));
    }
}

// Reads from what ValidarRegistro30 left in `resto`, so it has to run after it. `totalPago` is the
// raw field of record 20, already checked as a number there.
void ImportacaoCallCenterNovo::ValidarRegistro40(const QString &qtdePagtos, QString &resto, const QString &totalPago)
{
    const int quantidade = qtdePagtos.trimmed().toInt();
    Currency soma;
    std::vector<int> codigos;
    for (int n = 1; n <= quantidade; ++n) {
        const QString r = resto.left(kTam40);
        resto.remove(0, kTam40);
        if (r.size() < kTam40)
            recusaL2(QStringLiteral("Pagto: %1 - Registro 40: Tamanho do registro menor que o previsto no layout.").arg(n));
        qint64 codigo = 0;
        if (!Inteiro(Campo(r, 1, 4), codigo))
            recusaL2(QStringLiteral("Pagto: %1 - Forma de Pagamento: Valor informado é inválido. [%2]").arg(n).arg(Campo(r, 1, 4)));
        Currency valor;
        if (!Numero(Campo(r, 5, 9), valor))
            recusaL2(QStringLiteral("Pagto: %1 - Valor: Valor informado é inválido. [%2]").arg(n).arg(Campo(r, 5, 9)));
        codigos.push_back(int(codigo));
        // Added up in Currency, so the comparison at the end can ask for exact equality without a
        // tolerance.
        soma += valor;
    }
    // The store's payment methods by their call-centre code, an empty one counting as 0.
    QSet<qint64> cadastrados;
    DataSetPtr ds = consultar(QStringLiteral("SELECT FIN_CALLCODIGO FROM CADFINALIZADOR WHERE LOJ_CODIGO = :L"), {{"L", loja()}});
    // Registered codes are compared as numbers, so "0012" in the registration matches 12 in the
    // file. A code that is not a number is passed over and cannot match.
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const QString c = ds->FieldByName(QStringLiteral("FIN_CALLCODIGO")).asString().trimmed();
        qint64 v = 0;
        if (c.isEmpty())
            cadastrados.insert(0);
        else if (Inteiro(c, v))
            cadastrados.insert(v);
    }
    QStringList faltam;
    // Collects the unknown codes without repeats, so the operator sees all missing payment methods
    // in one refusal.
    for (int c : codigos)
        if (!cadastrados.contains(c) && !faltam.contains(QString::number(c)))
            faltam << QString::number(c);
    if (!faltam.isEmpty())
        recusaL2(QStringLiteral("Finalizadores não cadastrados: ") + faltam.join(QStringLiteral(", ")));
    Currency total;
    (void)Numero(totalPago, total); // checked with record 20
    // Payments of 30.00 and 20.00 need a paid total of 50.00. That total is the money handed over,
    // change included, which is why it is compared with the payments and not with the order's
    // total.
    if (soma != total)
        recusaL2(QStringLiteral("Total dos Finalizadores(%1) não confere com o Total Pago(%2).").arg(soma.toString(2), total.toString(2)));
}

// Used only where delivery sales are fiscal. Collects the products whose rate is not among those
// stored for the current printer's serial number, tells the operator once and refuses the order
// with the full list.
void ImportacaoCallCenterNovo::ValidarAliquotaEcf(const QString &numeroPedido, const std::vector<int> &produtos)
{
    QStringList falhos;
    QSet<int> vistos;
    for (int c : produtos) {
        if (vistos.contains(c))
            continue;
        vistos.insert(c);
        DataSetPtr ds = consultar(QStringLiteral("SELECT PRO_ST, PRO_ALIQUOTA FROM RCADPRODUTO WHERE LOJ_CODIGO = :L AND PRO_CODIGO = :P"),
                                  {{"L", loja()}, {"P", c}});
        if (ds->IsEmpty()) {
            falhos << QString::number(c);
            continue;
        }
        const QString st = ds->FieldByName(QStringLiteral("PRO_ST")).asString().trimmed().toUpper();
        // These situations carry no rate of their own to look up, so they skip the search in the
        // printer's table.
        if (st == QLatin1String("I") || st == QLatin1String("F") || st == QLatin1String("N"))
            continue;
        const Currency aliquota = ds->FieldByName(QStringLiteral("PRO_ALIQUOTA")).asCurrency();
        DataSetPtr a = consultar(QStringLiteral("SELECT FIRST 1 ECF_ALIQUOTA FROM CADECFALIQUOTA WHERE LOJ_CODIGO = :L AND ECF_NUMSERIE = :S AND "
                                                "ECF_ALIQUOTA = :A"),
                                 {{"L", loja()}, {"S", MDIdentity->sNumeroSerieECF}, {"A", aliquota}});
        if (!a->IsEmpty())
            continue;
        MDLogs->GravarLogPDVTXT(QStringLiteral("CALLCENTER_ALIQ"), QStringLiteral("PROD = %1 ALIQ = %2").arg(c).arg(aliquota.toString(2)));
        falhos << QString::number(c);
    }
    if (falhos.isEmpty())
        return;
    MDInput->DesbloquearTecladoMouse();
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("O pedido %1 foi rejeitado porque existem produtos sem alíquota ou não cadastrada no ECF. Favor entrar "
                                                  "em contato com o Help Desk.")
                                       .arg(numeroPedido));
    recusaL2(QStringLiteral("Produtos com alíquota não cadastrada no ECF: ") + falhos.join(QLatin1Char(',')));
}

// Warns without refusing: an answer with status 3 names the unavailable products and the
// validation goes on. Called last, so that this message is not sent for an order that another
// check refuses.
void ImportacaoCallCenterNovo::ValidarProdutosDisponiveis(const QString &numeroPedido, const std::vector<int> &produtos)
{
    QStringList indisponiveis;
    for (int c : produtos) {
        if (indisponiveis.contains(QString::number(c)))
            continue;
        // A row with type 0 blocks the product for all sale types; otherwise the row's sale type
        // must carry TPV_CODIGOFC 2. The left join keeps the type 0 rows, which need no matching
        // sale type.
        DataSetPtr ds = consultar(QStringLiteral("SELECT FIRST 1 I.PRO_CODIGO FROM CADPRODUTOINATIVOTPV I LEFT JOIN CADTIPOVENDA T ON T.LOJ_CODIGO = "
                                                 "I.LOJ_CODIGO AND T.TPV_CODIGO = I.TPV_CODIGO WHERE I.LOJ_CODIGO = :L AND I.PRO_CODIGO = :P AND "
                                                 "(I.TPV_CODIGO = 0 OR T.TPV_CODIGOFC = 2)"),
                                  {{"L", loja()}, {"P", c}});
        if (!ds->IsEmpty())
            indisponiveis << QString::number(c);
    }
    if (indisponiveis.isEmpty())
        return;
    // Told to the call centre; the order is taken all the same.
    (void)TCallCenter::GerarArqCallCenterRetornoPedido(numeroPedido.toInt(), 3, QStringLiteral("Produtos Indisponíveis: ") + indisponiveis.join(QLatin1Char(';')),
                                                       0, true);
}

// Runs the checks in the order the records stand in the file and turns whatever is thrown,
// refusals, read errors and database errors alike, into a call to recusar. True means nothing has
// been stored or moved yet; false means the refusal has already been handled and the caller only
// counts it.
bool ImportacaoCallCenterNovo::ValidarArquivo(const QString &pasta, const QString &arquivo)
{
    const QString numeroPedido = nomeSemExtensaoL2(arquivo);
    // Cleared first, so a refusal that comes before record 20 is cut does not take its amount from
    // the previous file.
    m_registro20.clear();
    try {
        QString texto, erro;
        if (!lerArquivoL2(pasta + arquivo, texto, erro))
            throw std::runtime_error(QStringLiteral("Não foi possível carregar o arquivo. Erro: %1").arg(erro).toStdString());
        if (texto.isEmpty())
            recusaL2(QStringLiteral("Arquivo Vazio."));
        const QString r00 = texto.left(kTam00), r10 = texto.mid(kTam00, kTam10), r20 = texto.mid(kTam00 + kTam10, kTam20);
        // Shared by the checks of records 30 and 40 and shortened by each; swapping those two
        // calls would read items as payments.
        QString resto = texto.mid(kTam00 + kTam10 + kTam20);
        m_registro20 = r20;
        ValidarRegistro00(arquivo, r00);
        ValidarRegistro10(r10);
        ValidarRegistro20(r20);
        std::vector<int> produtos;
        ValidarRegistro30(numeroPedido, Campo(r00, 3, 3), resto, produtos);
        ValidarRegistro40(Campo(r00, 6, 1), resto, Campo(r20, 28, 9));
        if (Untmd::gb_VendDeliFisc)
            ValidarAliquotaEcf(numeroPedido, produtos);
        ValidarProdutosDisponiveis(numeroPedido, produtos);
        MDLogs->GravarLogPDVTXT(kTagL2, QStringLiteral("Pedido validado com sucesso -> \"%1\"").arg(arquivo));
        return true;
    } catch (const std::exception &e) {
        recusar(arquivo, numeroPedido, QString::fromUtf8(e.what()), m_registro20);
    }
    return false;
}

// Handles a refused file in two ways. A message with a code is answered, filed and recorded under
// that code. One without a code, such as a read failure, is filed and recorded under status 99
// with no answer sent.
void ImportacaoCallCenterNovo::recusar(const QString &arquivo, const QString &numeroPedido, const QString &mensagem, const QString &registro20)
{
    MDLogs->GravarLogPDVTXT(kTagL2, QStringLiteral("Arquivo: \"%1\" - %2").arg(arquivo, mensagem));
    static const QRegularExpression codigo(QStringLiteral("^E(\\d{3}) "));
    const QRegularExpressionMatch m = codigo.match(mensagem);
    if (m.hasMatch()) {
        const int status = m.captured(1).toInt();
        // Skips the letter, the three digits and the blank: "E003 10;20" becomes status 3 with
        // text "10;20".
        const QString texto = mensagem.mid(5);
        (void)TCallCenter::GerarArqCallCenterRetornoPedido(numeroDoNomeL2(arquivo), status, texto, 0, true); // a failure was told there
        moverArquivo(sPathRec, arquivo, false);
        Currency valor;
        // Record 20 may be missing or unreadable, which is often the very reason for the refusal;
        // the row is then written with a zero amount.
        if (!Numero(Campo(registro20, 1, 9), valor))
            valor = Currency();
        try {
            GravarPedidoRejeitado(numeroPedido, status, texto, valor);
            // Leaves only when the row was written. If writing it threw, control falls through to
            // one more attempt below, with status 99 and the whole message.
            return;
        } catch (const std::exception &) {
            // recorded below as a failed refusal
        }
    } else {
        moverArquivo(sPathRec, arquivo, false);
    }
    // The refusal itself failed (no code in the message, or its row was not written).
    if (!mensagem.isEmpty())
        MDLogs->GravarLogPDVTXT(kTagL2, QStringLiteral("Falha na validação do Pedido do Call Center -> Arquivo: \"%1\"").arg(arquivo));
    // This last attempt swallows its own failure after logging it, so a database error does not
    // escape from recusar and the poll can count the file.
    try {
        GravarPedidoRejeitado(numeroPedido, 99, mensagem, Currency());
    } catch (const std::exception &e) {
        MDLogs->GravarLogPDVTXT(kTagL2, QStringLiteral("Pedido %1: recusa não gravada: %2").arg(numeroPedido, QString::fromUtf8(e.what())));
    }
}

// Does nothing when the source is already gone, so filing the same order twice is harmless; the
// completion of a resumed order depends on that.
void ImportacaoCallCenterNovo::moverArquivo(const QString &pasta, const QString &arquivo, bool processado)
{
    if (sPathResp.isEmpty() || arquivo.isEmpty() || !QFile::exists(pasta + arquivo))
        return;
    const QString destino = sPathResp + (processado ? QStringLiteral("PROC/") : QStringLiteral("NPROC/")) + arquivo;
    // The folder is created if it went missing, and an older file of the same name is deleted,
    // because neither QFile::rename nor QFile::copy overwrites an existing destination.
    QDir().mkpath(QFileInfo(destino).absolutePath());
    (void)TCallCenter::ExcluirArquivo(destino);
    // A failed rename whose source has disappeared is left alone: something else has taken the
    // file, and copying could only fail.
    if (!QFile::rename(pasta + arquivo, destino) && QFile::exists(pasta + arquivo)) {
        // Another file system: a copy, then the original goes.
        if (!QFile::copy(pasta + arquivo, destino) || !QFile::remove(pasta + arquivo))
            MDLogs->GravarLogPDVTXT(kTagL2, QStringLiteral("Falha ao mover o pedido %1 para %2").arg(arquivo, destino));
    }
}

// ---- Refusal rows.

void ImportacaoCallCenterNovo::GravarPedidoRejeitado(const QString &numeroPedido, int status, const QString &texto, Currency valor)
{
    // Cut before the search as well as before the insert, so a text longer than 100 characters
    // finds the row it created the first time instead of adding another.
    const QString descricao = texto.left(100);
    DataSetPtr ds = consultar(QStringLiteral("SELECT FIRST 1 COP_CODIGO FROM CALLOBSERVACAOSTATUSPEDIDO WHERE COP_DESCRICAO = :D"), {{"D", descricao}});
    int cop = 0;
    if (!ds->IsEmpty()) {
        cop = int(ds->FieldByName(QStringLiteral("COP_CODIGO")).asInteger());
    } else {
        cop = contador("COP_CODIGO");
        registrar(QStringLiteral("INSERT INTO CALLOBSERVACAOSTATUSPEDIDO (LOJ_CODIGO, COP_CODIGO, COP_DESCRICAO) VALUES (:L, :C, :D)"),
                  {{"L", loja()}, {"C", cop}, {"D", descricao}});
    }
    // The row starts with CPR_IMPORTADO 'N', which is what makes CarregarLista show it. It carries
    // the open cash date, with the server's time on that same date.
    registrar(QStringLiteral("INSERT INTO CALLPEDIDOSREJEITADOS (LOJ_CODIGO, CAI_DATA, CPR_CONTROLE, CRP_CODIGO, COP_CODIGO, CPR_PREPEDIDO, CPR_IMPORTADO, "
                             "CPR_HORA, CPR_VALOR) VALUES (:L, :D, :C, :S, :M, :P, 'N', :H, :V)"),
              {{"L", loja()},
               {"D", MDIdentity->dCAI_DATA},
               {"C", contador("CPR_CONTROLE")},
               {"S", status},
               {"M", cop},
               {"P", numeroPedido.left(20)},
               {"H", QDateTime(MDIdentity->dCAI_DATA, MDDatabase->HoraServidor())},
               {"V", valor}});
}

// Takes earlier refusals of an order off the console's list once the order got in after all.
// EmitirFiscal passes its own transaction, so they disappear only if the completion is committed.
void ImportacaoCallCenterNovo::AtualizarSituacaoPedidoRejeitado(const QString &numeroPedido, quint8 Transacao, quint8 Componente)
{
    executar(QStringLiteral("UPDATE CALLPEDIDOSREJEITADOS SET CPR_IMPORTADO = 'S' WHERE LOJ_CODIGO = :L AND CPR_PREPEDIDO = :P"),
             {{"L", loja()}, {"P", numeroPedido}}, Transacao, Componente);
}

// ---- Import.

namespace {

// Finds a delivery fee by value or registers it. The value is rounded to two places both for the
// search and for the insert, so a fee registered here is found again by the next order.
int obterTaxaL2(Currency taxa)
{
    // A fee of that value registered in any store serves.
    DataSetPtr ds = consultar(QStringLiteral("SELECT FIRST 1 TXE_CODIGO FROM CADTAXAENTREGA WHERE TXE_VALOR = :V"), {{"V", taxa.roundTo(2, Currency::Rounding::HalfUp)}});
    if (!ds->IsEmpty())
        return int(ds->FieldByName(QStringLiteral("TXE_CODIGO")).asInteger());
    const int c = contador("TXE_CODIGO");
    registrar(QStringLiteral("INSERT INTO CADTAXAENTREGA (LOJ_CODIGO, TXE_CODIGO, TXE_REFERENCIA, TXE_VALOR, TXE_TRABVALOR, TXE_TRABPERCENTUAL, "
                             "TXE_PERCENTUAL) VALUES (:L, :C, '', :V, 'S', 'N', 0)"),
              {{"L", loja()}, {"C", c}, {"V", taxa.roundTo(2, Currency::Rounding::HalfUp)}});
    return c;
}

int obterCidadeL2(const QString &nome, const QString &uf)
{
    // Cut to 60 before searching and storing, so a longer city name matches the row it created and
    // is not registered again.
    const QString n = nome.left(60);
    DataSetPtr ds = consultar(QStringLiteral("SELECT FIRST 1 CID_CODIGO FROM CADCIDADE WHERE CID_NOME = :N"), {{"N", n}});
    if (!ds->IsEmpty())
        return int(ds->FieldByName(QStringLiteral("CID_CODIGO")).asInteger());
    const int c = contador("CID_CODIGO");
    registrar(QStringLiteral("INSERT INTO CADCIDADE (CID_CODIGO, CID_NOME, CID_UF, CID_CODIBGE, CID_CODPAIS) VALUES (:C, :N, :U, '0', '1058')"),
              {{"C", c}, {"N", n}, {"U", uf.left(2)}});
    return c;
}

// Finds the customer by name and telephone or registers a new one; either way the row ends up with
// this order's address, document, city and fee. City and fee codes have to exist first, so it is
// called after the two functions above.
int obterClienteL2(const Pedido &p, const QString &documento, int cidade, int taxa)
{
    // Both keys are cut the same way for search and storage. An area code, number and extension
    // take 15 characters, so the telephone fits within the 20.
    const QString nome = p.Nome.left(60), fone = p.Telefone.left(20);
    const QString endereco = (p.Rua + QLatin1Char(' ') + p.Numero).left(40);
    // A customer registered before with the empty extension written out (" 0000") is the same
    // customer; the update below gives him the telephone as it is written now.
    DataSetPtr ds = consultar(QStringLiteral("SELECT FIRST 1 CLI_CODIGO FROM CADCLIENTE WHERE LOJ_CODIGO = :L AND CLI_NOME = :N AND CLI_FONE IN (:F, :F0) "
                                             "ORDER BY CASE WHEN CLI_FONE = :F THEN 0 ELSE 1 END"),
                              {{"L", loja()}, {"N", nome}, {"F", fone}, {"F0", (fone + QStringLiteral(" 0000")).left(20)}});
    const SqlParams comuns{{"L", loja()},
                           {"END", endereco},
                           {"COMPL", p.Complemento.left(20)},
                           {"BAI", p.Bairro.left(20)},
                           {"DOC", documento},
                           {"HOJE", QDate::currentDate()},
                           {"CID", cidade},
                           {"TXE", taxa}};
    // The exact telephone sorts before the older form, so with both "1133334444" and "1133334444
    // 0000" registered under one name the first is updated.
    if (!ds->IsEmpty()) {
        const int c = int(ds->FieldByName(QStringLiteral("CLI_CODIGO")).asInteger());
        SqlParams pu = comuns;
        pu.insert(pu.end(), {{"C", c}});
        pu.insert(pu.end(), {{"F", fone}});
        registrar(QStringLiteral("UPDATE CADCLIENTE SET CLI_ENDERECO = :END, CLI_COMPL = :COMPL, CLI_BAIRRO = :BAI, CLI_CPFCNPJ = :DOC, CLI_DTULTPED = :HOJE, "
                                 "CID_CODIGO = :CID, TXE_CODIGO = :TXE, CLI_FONE = :F WHERE LOJ_CODIGO = :L AND CLI_CODIGO = :C"),
                  pu);
        return c;
    }
    const int c = contador("CLI_CODIGO");
    SqlParams pi = comuns;
    pi.insert(pi.end(), {{"C", c}, {"N", nome}, {"F", fone}});
    registrar(QStringLiteral("INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME, CLI_ENDERECO, CLI_COMPL, CLI_BAIRRO, CLI_FONE, CLI_DTCAD, "
                             "CLI_BLOQUEADO, CLI_CPFCNPJ, CLI_DTULTPED, CLI_BRINDE, CID_CODIGO, TXE_CODIGO) VALUES (:L, :C, :N, :END, :COMPL, :BAI, :F, "
                             ":HOJE, 'N', :DOC, :HOJE, 'N', :CID, :TXE)"),
              pi);
    return c;
}

} // namespace

// Stores one validated order as a sale with its delivery row, items and payments in a single
// transaction. VEN_CONTROLE is 0 unless the result is Importado. Deixado and FecharTela leave the
// file in the folder; Recusado has rolled back, moved the file to NPROC/ and tried to record the
// refusal.
ImportacaoCallCenterNovo::Processamento ImportacaoCallCenterNovo::ProcessarArquivo(const QString &pasta, const QString &arquivo, int &VEN_CONTROLE)
{
    VEN_CONTROLE = 0;
    TmdDelivery &d = TmdDelivery::criar();
    if (d.bSistemaECF) {
        QString movimento;
        // Checked before the file is read or a transaction opened, so stopping here leaves nothing
        // to undo; the poll then ends with the file still in the folder.
        if (!Untecf::ValidarDataHora(MDIdentity->iECF, true, movimento))
            return Processamento::FecharTela;
    }
    QString texto, erro;
    if (!lerArquivoL2(pasta + arquivo, texto, erro)) {
        MDLogs->GravarLogPDVTXT(kTagL2, QStringLiteral("Arquivo: \"%1\" - Não foi possível carregar o arquivo para importação. Erro: %2").arg(arquivo, erro));
        return Processamento::Deixado;
    }
    // Declared outside the try so that the handler can record the amount. It is still zero if
    // reading the order itself failed.
    Currency totalProdutos;
    TransacaoEscopo tr(*MDDatabase, TMDDatabase::ibtPrincipal);
    const quint8 comp = tr.componente();
    try {
        const Pedido p = Ler(texto);
        totalProdutos = p.TotalProdutos;
        const Currency taxa = p.TotalTaxa, pago = p.TotalPago, produtos = p.TotalProdutos;
        // Products of 40.00, a fee of 5.00 and 50.00 paid give 5.00 of change. When the paid
        // amount does not exceed the products the change is zero.
        const Currency troco = produtos < pago ? pago - produtos - taxa : Currency();
        // With "P" the fee is sold as an item of its own: it counts in the gross value and the
        // delivery row carries zero, so it is not charged twice. With 40.00 and a fee of 5.00 the
        // gross is 45.00 in that mode and 40.00 otherwise; the sale's total is 45.00 in both.
        const bool taxaComoItem = cfgL2("CFG_DELTIPOTXENTREGA") == QLatin1String("P");
        const Currency bruto = taxaComoItem ? produtos + taxa : produtos;
        int tipoDoc = 0;
        const QString documento = FormatarDocumento(p.Documento, tipoDoc);
        const int venda = MDVenda->NovoVEN_CONTROLE();
        if (venda <= 0)
            throw std::runtime_error("Não foi possível numerar a venda.");
        const QDate dia = MDIdentity->dCAI_DATA;
        // These three values identify the sale in all its tables. Each insert copies them and adds
        // its own, so its rows cannot land under another sale.
        const SqlParams chave{{"L", loja()}, {"D", dia}, {"V", venda}};
        SqlParams pv = chave;
        pv.insert(pv.end(), {{"PDV", MDIdentity->iPDV_CODIGO},
                             {"ABE", MDIdentity->iCAI_ABERTURA},
                             {"TVS", MDIdentity->gi_CodiVendSiteDeli},
                             {"DOI", documento.isEmpty() ? SqlValue() : SqlValue(tipoDoc)},
                             {"DOC", documento.isEmpty() ? SqlValue() : SqlValue(documento)},
                             {"H", QDateTime::currentDateTime()},
                             {"BRUTO", bruto},
                             {"TOTAL", produtos + taxa},
                             {"PAGO", pago},
                             {"TROCO", troco}});
        // A new delivery sale ("T"): its documents at the emission open it ("A").
        executar(QStringLiteral("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, PDV_CODIGO, CAI_ABERTURA, VEN_TIPOVENDA, VEN_TIPOVENDASITE, "
                                "VEN_SITUACAO, VEN_CF, VEN_COO, DOI_CODIGO, DOC_DOCUMENTO, VEN_HRINICIOVENDA, VEN_VLRBRUTO, VEN_VLRTOTAL, VEN_VLRDESCTO, "
                                "VEN_VLRPAGO, VEN_TROCO, VEN_GORJETA, VEN_DIFERENCA, VEN_VLRCVALE) VALUES (:L, :D, :V, :PDV, :ABE, 2, :TVS, 'T', 'N', '0', "
                                ":DOI, :DOC, :H, :BRUTO, :TOTAL, 0, :PAGO, :TROCO, 0, 0, 0)"),
                 pv, 0, comp);
        // Keeps the screen alive during a long import, but pending events run while the
        // transaction is still open. A handler reached from here must not start another poll or
        // touch this sale.
        QCoreApplication::processEvents();

        // The customer row refers to the fee and the city, and the delivery row to the customer,
        // so the codes are obtained in this order.
        const int codTaxa = obterTaxaL2(taxa);
        const int cidade = obterCidadeL2(p.Cidade, p.UF);
        const int cliente = obterClienteL2(p, documento, cidade, codTaxa);
        QCoreApplication::processEvents();

        const int numPedido = d.ReservarNumeroPedido(loja());
        if (numPedido <= 0)
            throw std::runtime_error("Não foi possível reservar o número do pedido.");
        SqlParams pd = chave;
        // The opening time is joined to the cash date while the opening date is the calendar day;
        // the two differ when the store works past midnight. 'N' in VDE_CALLRESPONDIDO, with the
        // call status left unset, is what RetomarPendentes looks for.
        pd.insert(pd.end(), {{"N", numPedido},
                             {"CLI", cliente},
                             {"HA", QDateTime(dia, QTime::currentTime())},
                             {"DA", QDate::currentDate()},
                             {"PRE", p.NumeroPedido},
                             {"PDATA", p.DataGeracao.isValid() ? SqlValue(p.DataGeracao.toString(QStringLiteral("dd/MM/yyyy"))) : SqlValue()},
                             {"PHORA", p.HoraGeracao.isValid() ? SqlValue(p.HoraGeracao.toString(QStringLiteral("HH:mm:ss"))) : SqlValue()},
                             {"OBS", p.Observacao.left(255)},
                             {"TXE", taxaComoItem && taxa > Currency() ? Currency() : taxa}});
        executar(QStringLiteral("INSERT INTO VENDADELIVERY (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VDE_NUMPEDIDO, CLI_CODIGO, VDE_HRABERTURA, VDE_DTABERTURA, "
                                "VDE_TXENTRALTERADA, VDE_PREPEDIDO, VDE_PPREPEDIDODATA, VDE_PREPEDIDOHORA, VDE_OBSGERAL, VDE_VLRTXENTR, VDE_CALLRESPONDIDO) "
                                "VALUES (:L, :D, :V, :N, :CLI, :HA, :DA, 'N', :PRE, :PDATA, :PHORA, :OBS, :TXE, 'N')"),
                 pd, 0, comp);

        const bool trpPdv = cfgL2("CFG_TRPPDV").toUpper() == QLatin1String("S");
        // Writes one item inside the import's transaction and throws if it cannot, which undoes
        // the whole order. Both the order's items and the delivery fee go through it, so the fee
        // gets its description, unit and department from its registration like other products.
        auto item = [&](int numero, int produto, const QString &observacao, Currency unit, Currency qtde) {
            DataSetPtr dp = consultar(QStringLiteral("SELECT P.PRO_DESCRICAO, P.PRO_UNIDADE, P.PRO_IMPRDEPTODESMEMBRARVO, R.PRO_ALIQUOTA, R.DPI_CODIGO, "
                                                     "R.TRP_CODIGO FROM CADPRODUTO P LEFT JOIN RCADPRODUTO R ON R.LOJ_CODIGO = P.LOJ_CODIGO AND "
                                                     "R.PRO_CODIGO = P.PRO_CODIGO WHERE P.LOJ_CODIGO = :L AND P.PRO_CODIGO = :P"),
                                      {{"L", loja()}, {"P", produto}});
            const QString descricao = dp->IsEmpty() ? QString() : dp->FieldByName(QStringLiteral("PRO_DESCRICAO")).asString();
            if (dp->IsEmpty())
                throw std::runtime_error(QStringLiteral("Falha na gravação do produto %1").arg(produto).toStdString());
            const int trp = trpPdv ? MDVenda->BuscarTRPPDV(produto, 1) : MDVenda->BuscarTRPProduto(produto, 1);
            // The item keeps the tax code the sale entry and the fiscal coupon find ("FF", "II",
            // "18.00"), not the rate as registered; a product without one keeps none, and a coupon
            // refuses it with its own message.
            QString aliquota;
            // The tax lookup is a hook that may be unset. The text then stays empty and the item
            // is stored with a null rate.
            if (MDVenda->aoBuscaAliquota) {
                QString motivo;
                (void)MDVenda->aoBuscaAliquota(produto, aliquota, motivo); // the code is given even when only the federal rates are missing
            }
            SqlParams pi = chave;
            pi.insert(pi.end(), {{"N", numero},
                                 {"PDV", MDIdentity->iPDV_CODIGO},
                                 {"ABE", MDIdentity->iCAI_ABERTURA},
                                 {"P", produto},
                                 {"DESCR", descricao},
                                 {"UN", dp->FieldByName(QStringLiteral("PRO_UNIDADE")).asString()},
                                 {"ALI", aliquota.isEmpty() ? SqlValue() : SqlValue(aliquota)},
                                 {"DPI", dp->FieldByName(QStringLiteral("DPI_CODIGO"))},
                                 {"TRP", trp > 0 ? SqlValue(trp) : SqlValue()},
                                 {"Q", qtde},
                                 {"U", unit},
                                 {"SUB", Untfuncoes::Arredondar(unit * qtde, 2)},
                                 {"H", QDateTime::currentDateTime()},
                                 {"OBS", observacao.isEmpty() ? SqlValue() : SqlValue(observacao.left(40))},
                                 {"TVS", MDIdentity->gi_CodiVendSiteDeli},
                                 {"DESMVO", dp->FieldByName(QStringLiteral("PRO_IMPRDEPTODESMEMBRARVO"))}});
            executar(QStringLiteral("INSERT INTO VENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, PDV_CODIGO, CAI_ABERTURA, PRO_CODIGO, "
                                    "PRO_DESCRICAO, PRO_UNIDADE, PNI_NIVEL, VIT_ALIQUOTA, DPI_CODIGO, VIT_TRP, VIT_QTDE, VIT_VLRUNIT, VIT_SUBTOTAL, VIT_HORA, "
                                    "VIT_CANCELADO, VIT_CANCITEM, VIT_OBSERVACAO, VIT_TIPOVENDASITE, VIT_CF, VIT_IMPR, PRO_IMPRDEPTODESMEMBRARVO) VALUES (:L, :D, "
                                    ":V, :N, :PDV, :ABE, :P, :DESCR, :UN, 1, :ALI, :DPI, :TRP, :Q, :U, :SUB, :H, 'N', 'N', :OBS, :TVS, 'N', 'N', :DESMVO)"),
                     pi, 0, comp);
            // The item must stand under the number it was given.
            DataSetPtr achado = consultar(QStringLiteral("SELECT COUNT(*) AS N FROM VENDAITEM WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND VEN_CONTROLE = :V "
                                                         "AND VIT_NUMLANCTO = :N"),
                                          {{"L", loja()}, {"D", dia}, {"V", venda}, {"N", numero}}, comp);
            if (achado->FieldByName(QStringLiteral("N")).asInteger() != 1)
                throw std::runtime_error(QStringLiteral("Falha na gravação do produto %1").arg(descricao).toStdString());
        };
        int n = 0;
        for (const Item &i : p.Itens) {
            item(++n, i.PRO_CODIGO, i.Observacao, i.VlrUnit, i.Qtde);
            QCoreApplication::processEvents();
        }
        // Ler returns as many items as record 00 announced, so after 3 items the fee takes number
        // 4 and does not collide with them.
        if (taxaComoItem && taxa > Currency())
            item(p.QtdeItens + 1, int(MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_DELPROCODTXENTREGA"))), {}, taxa, Currency(1));

        // The payment methods by their call-centre code (an empty one counting as 0).
        QMap<qint64, int> metodos;
        DataSetPtr fins = consultar(QStringLiteral("SELECT FIN_CODIGO, FIN_CALLCODIGO FROM CADFINALIZADOR WHERE LOJ_CODIGO = :L ORDER BY FIN_CODIGO"),
                                    {{"L", loja()}});
        for (fins->First(); !fins->Eof(); fins->Next()) {
            const QString c = fins->FieldByName(QStringLiteral("FIN_CALLCODIGO")).asString().trimmed();
            qint64 v = 0;
            // Rows arrive in order of FIN_CODIGO and the first one for a call-centre code is kept,
            // so with methods 2 and 7 both on code 5 the payment goes to 2. An empty code leaves
            // `v` at 0.
            if ((c.isEmpty() || Inteiro(c, v)) && !metodos.contains(v))
                metodos.insert(v, int(fins->FieldByName(QStringLiteral("FIN_CODIGO")).asInteger()));
        }
        int numFina = 0;
        for (const Pagamento &pg : p.Pagamentos) {
            SqlParams pf = chave;
            // An unknown code would store method 0; ValidarRegistro40 has already refused such
            // orders, so this is reached only if the registration changed in between.
            pf.insert(pf.end(), {{"N", ++numFina}, {"F", metodos.value(pg.Codigo, 0)}, {"VAL", pg.Valor}});
            executar(QStringLiteral("INSERT INTO VENDAFINAL (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VFI_NUMFINA, FIN_CODIGO, VFI_VALOR) VALUES (:L, :D, :V, "
                                    ":N, :F, :VAL)"),
                     pf, 0, comp);
        }
        // Another terminal polling the same folder may have stored the same order meanwhile: the
        // check runs again inside the transaction that stores it.
        DataSetPtr dup = consultar(QStringLiteral("SELECT COUNT(*) AS N FROM VENDADELIVERY VD JOIN VENDA V ON V.LOJ_CODIGO = VD.LOJ_CODIGO AND V.CAI_DATA = "
                                                  "VD.CAI_DATA AND V.VEN_CONTROLE = VD.VEN_CONTROLE WHERE VD.LOJ_CODIGO = :L AND VD.VDE_PREPEDIDO = :P AND "
                                                  "VD.CAI_DATA BETWEEN :D0 AND :D1 AND COALESCE(V.VEN_SITUACAO, '') <> 'C'"),
                                   {{"L", loja()}, {"P", p.NumeroPedido}, {"D0", dia.addDays(-2)}, {"D1", dia}}, comp);
        // The row just inserted counts as 1. A higher count means the same order number stands in
        // another sale that is not cancelled, and throwing undoes this one.
        if (dup->FieldByName(QStringLiteral("N")).asInteger() != 1)
            throw std::runtime_error(QStringLiteral("Pedido(%1) já importado anteriormente.").arg(p.NumeroPedido).toStdString());
        tr.confirmar();
        MDLogs->GravarLogPDVTXT(kTagL2, QStringLiteral("Pedido importado com sucesso -> \"%1\"").arg(arquivo));
        MDInput->DesbloquearTecladoMouse();
        // Set only after the commit, so the caller does not receive the number of a sale that was
        // rolled back.
        VEN_CONTROLE = venda;
        return Processamento::Importado;
    } catch (const std::exception &e) {
        MDInput->DesbloquearTecladoMouse();
        MDLogs->GravarLogPDVTXT(kTagL2, QStringLiteral("Falha na importação do Pedido do Call Center -> Arquivo: \"%1\"").arg(arquivo));
        // Rolled back before the file is moved and the refusal recorded, so that neither happens
        // while a half-written sale is still pending. The refusal row is written outside this
        // transaction and survives the rollback.
        tr.cancelar();
        moverArquivo(pasta, arquivo, false);
        try {
            GravarPedidoRejeitado(nomeSemExtensaoL2(arquivo), 99, QString::fromUtf8(e.what()), totalProdutos);
        } catch (const std::exception &r) {
            MDLogs->GravarLogPDVTXT(kTagL2, QStringLiteral("Pedido %1: recusa não gravada: %2").arg(nomeSemExtensaoL2(arquivo), QString::fromUtf8(r.what())));
        }
        return Processamento::Recusado;
    }
}

// ---- Completion.

namespace {

// The order's file in the folder: "<number>.ped", or a name that reads as the same number with
// leading zeros (the checks compare the name as a number).
QString arquivoDoPedidoL2(const QString &pasta, qint64 numero)
{
    const QString simples = QString::number(numero) + QStringLiteral(".ped");
    if (pasta.isEmpty() || QFile::exists(pasta + simples))
        return simples;
    // Reached only when the plain name is absent: for order 1234 it finds "00001234.ped".
    for (const QString &a : QDir(pasta).entryList({QStringLiteral("*.ped")}, QDir::Files, QDir::Name)) {
        qint64 n = 0;
        if (Inteiro(nomeSemExtensaoL2(a), n) && n == numero)
            return a;
    }
    // With no file found the plain name is still returned; moverArquivo sees that it does not
    // exist and does nothing, so an order whose file was already filed can be completed.
    return simples;
}

// The sale record set closed when the completion leaves, however it leaves.
struct FecharVendaAoSair
{
    ~FecharVendaAoSair() { MDVenda->FecharVenda(); }
};

} // namespace

// Completes a stored order: prints or transmits its document if that is due at the sale, marks it
// answered, files it and sends it to production. Called right after the import and again by
// RetomarPendentes for an order left halfway. A throw before the final commit leaves the order
// marked 'N', so a later poll tries it again.
ImportacaoCallCenterNovo::Emissao ImportacaoCallCenterNovo::EmitirFiscal(const QString &pasta, const QString &numeroPedido, int VEN_CONTROLE,
                                                                         const QDate &CAI_DATA)
{
    const QString arquivo = arquivoDoPedidoL2(pasta, numeroPedido.toLongLong());
    const bool deliFiscal = Untmd::gb_VendDeliFisc;
    const QString momento = cfgL2("CFG_MOMENTOIMPRESSAOCUPOMDELIVERY").toUpper();
    const bool nfce = MDIdentity->gb_PDVTrabNotaFiscCons && MDIdentity->gb_NFCSAT;
    const bool nfceDepois = cfgL2("CFG_DELMOMENTOGERACAONFCE") == QLatin1String("S");
    const bool cupomAgora = deliFiscal && momento == QLatin1String("V");
    // Something is issued now if the coupon belongs to the sale ("V") or the terminal issues NFC-e
    // without postponing it. With the NFC-e setting at "S" and no coupon due, the sale is not even
    // loaded and only its state is updated.
    const bool documentoAgora = cupomAgora || (nfce && !nfceDepois);
    const SqlParams chave{{"L", loja()}, {"D", CAI_DATA}, {"V", VEN_CONTROLE}};
    TmdDelivery &d = TmdDelivery::criar();
    // Declared before the sale is opened, so its destructor closes the record set on return and on
    // exceptions alike.
    FecharVendaAoSair fechar;
    bool carregada = false;
    if (documentoAgora) {
        // Closes whatever sale was open before loading this one, since MDVenda is shared with the
        // rest of the program.
        MDVenda->FecharVenda();
        d.InicializarVenda(QStringLiteral("D"));
        if (!d.AbrirVendaDelivery(CAI_DATA, VEN_CONTROLE))
            throw std::runtime_error(QStringLiteral("Pedido %1: a venda %2 não foi encontrada.").arg(numeroPedido).arg(VEN_CONTROLE).toStdString());
        carregada = true;
        d.PopularCdsFina();
        if (cupomAgora && !d.ImprimirCupomFiscalDelivery(0, false, true, true)) {
            // The coupon was not closed (its own undoing cancelled what the printer had open and
            // cleared its journal): the order is refused and its sale cancelled.
            MDVenda->CancelarAlteracoesVenda();
            {
                // The three changes go together. 'R' with 'S' keeps RetomarPendentes from picking
                // the order up again, and the cancelled situation takes it out of the duplicate
                // check, so the call centre may send the same number once more.
                TransacaoEscopo tr(*MDDatabase, TMDDatabase::ibtPrincipal);
                const quint8 comp = tr.componente();
                executar(QStringLiteral("UPDATE VENDADELIVERY SET VDE_CALLSTATUS = 'R', VDE_CALLRESPONDIDO = 'S' WHERE LOJ_CODIGO = :L AND CAI_DATA = :D "
                                        "AND VEN_CONTROLE = :V"),
                         chave, 0, comp);
                executar(QStringLiteral("UPDATE VENDA SET VEN_SITUACAO = 'C' WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND VEN_CONTROLE = :V"), chave, 0, comp);
                executar(QStringLiteral("UPDATE VENDAITEM SET VIT_CANCELADO = 'S' WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND VEN_CONTROLE = :V"), chave, 0,
                         comp);
                tr.confirmar();
            }
            // With the printer reachable, a coupon still open is cancelled so that the next sale
            // does not run into it; otherwise only the terminal's own total is brought up to date.
            if (Untecf::VerificaECFLigado(MDIdentity->iECF)) {
                if (Untecf::CupomFiscalAberto(MDIdentity->iECF))
                    (void)Untecf::CancelarCupom(MDIdentity->iECF, true, QStringLiteral("0"), false, false); // told by the printer's layer
            } else {
                (void)Untecf::PDVAtualizarGT(QStringLiteral("S")); // logged there
            }
            moverArquivo(pasta, arquivo, false);
            TCallCenter::AtualizarStatusPedido(VEN_CONTROLE, 99, QStringLiteral("Cancelamento do Cupom Fiscal"), 3, TMDDatabase::ibtAuxiliar);
            // Read back from the stored sale because the order's amounts are not available here: a
            // resumed order comes with its number and keys only.
            DataSetPtr v = consultar(QStringLiteral("SELECT VEN_VLRTOTAL FROM VENDA WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND VEN_CONTROLE = :V"), chave);
            GravarPedidoRejeitado(numeroPedido, 99, QStringLiteral("Cancelamento do Cupom Fiscal"),
                                  v->IsEmpty() ? Currency() : v->FieldByName(QStringLiteral("VEN_VLRTOTAL")).asCurrency());
            return Emissao::CupomRecusado;
        }
        if (nfce && !nfceDepois) {
            // The invoice's complementary text: the order-number panel's number, the sale's own
            // information or the order number, then the store's coupon messages.
            const ClientDataSet &vd = MDVenda->cdsVendaDelivery;
            QStringList linhas;
            if (vd.FieldByName(QStringLiteral("OIM_CONTROLE")).asInteger() >= 1)
                linhas << QStringLiteral("<b>S E N H A: <OIM_CONTROLE></b>");
            else if (!MDVenda->cdsVenda.FieldByName(QStringLiteral("VEN_INFADICIONAL")).asString().trimmed().isEmpty())
                linhas << QStringLiteral("<VEN_INFADICIONAL>");
            else
                linhas << QStringLiteral("<b>P E D I D O: <VDE_NUMPEDIDO></b>");
            for (const char *chaveMsg : {"CFG_M1RODCUPFISCAL", "CFG_M2RODCUPFISCAL", "CFG_M3RODCUPFISCAL"}) {
                const QString m = MDSettings->LerConfiguracao(QString::fromLatin1(chaveMsg));
                if (!m.isEmpty())
                    linhas << QStringLiteral("\r\n") + m;
            }
            // Neither a missing hook nor a refused transmission stops the order. It is completed
            // all the same and the invoice is left for later, so food already ordered is still
            // produced.
            const auto &transmitir = GanchosFechamento::instancia().TransmitirNota;
            if (!transmitir)
                Untfuncoes::Mensagem(kAtencao, QStringLiteral("A emissão da NFC-e ainda não está disponível neste terminal."));
            else if (!transmitir(linhas, VEN_CONTROLE, CAI_DATA))
                MDLogs->GravarLogPDVTXT(kTagL2, QStringLiteral("Pedido %1: NFC-e não autorizada agora; segue pendente.").arg(numeroPedido));
            (void)d.ImprimirDadosPedido(0, false, false); // its refusals were told there
        }
    }
    // The order completed: its state, its file filed, the status recorded, in one transaction.
    const bool aberta = (deliFiscal && momento == QLatin1String("E")) || nfce;
    {
        // Applying the loaded sale, its situation, the answer mark and the status share one
        // transaction, so an order cannot be marked as answered with its document's data unsaved.
        TransacaoEscopo tr(*MDDatabase, TMDDatabase::ibtPrincipal);
        const quint8 comp = tr.componente();
        // Only a sale loaded above has pending changes to apply. A failure throws before the
        // commit, so the order stays unanswered and its file stays in place.
        if (carregada && MDVenda->AplicarVenda(comp) != 0)
            throw std::runtime_error(QStringLiteral("Pedido %1: a venda não pôde ser gravada.").arg(numeroPedido).toStdString());
        if (aberta)
            executar(QStringLiteral("UPDATE VENDA SET VEN_SITUACAO = 'A' WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND VEN_CONTROLE = :V"), chave, 0, comp);
        else
            // The coupon printed now opened the sale. An order completed without a document (a
            // terminal neither fiscal nor issuing NFC-e) is opened here: a delivery sale left "T" is
            // one still being entered, which no dispatch or settling list shows and the start-up
            // recovery voids.
            executar(QStringLiteral("UPDATE VENDA SET VEN_SITUACAO = 'A' WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND VEN_CONTROLE = :V AND "
                                    "VEN_SITUACAO = 'T'"),
                     chave, 0, comp);
        // These two values take the order out of RetomarPendentes. From this commit on it is not
        // completed a second time.
        executar(QStringLiteral("UPDATE VENDADELIVERY SET VDE_CALLSTATUS = 'I', VDE_CALLRESPONDIDO = 'S' WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND "
                                "VEN_CONTROLE = :V"),
                 chave, 0, comp);
        // The number is normalised first, because the caller may hand over a file name with
        // leading zeros.
        AtualizarSituacaoPedidoRejeitado(QString::number(numeroPedido.toLongLong()), 0, comp);
        TCallCenter::AtualizarStatusPedido(VEN_CONTROLE, 99, QStringLiteral("PEDIDO IMPORTADO COM SUCESSO"), 0, comp);
        // Filed before the commit: a fall between the two leaves the order to be completed again
        // (its coupon and invoice are never issued twice), never a file refused as a duplicate.
        moverArquivo(pasta, arquivo, true);
        tr.confirmar();
    }
    // The kitchen: production display rows and department tickets, each run kept until it is
    // handed over (an interrupted run is finished at the next start).
    if (cfgL2("CFG_DELIMPCUPDADOSCLI").toUpper() == QLatin1String("S")) {
        const Producao::OpcoesConferencia o{.RelGerencial = cfgL2("CFG_DELIMPCONFRELGERENCIAL").toUpper() == QLatin1String("S"), .PrePedido = true,
                                            .Completo = false};
        if (Producao::ImprimirConferenciaJournal(ModuloAtual(), CAI_DATA, VEN_CONTROLE, QString(), o) == Producao::DesfechoConferencia::Falhou)
            MDLogs->GravarLogPDVTXT(kTagL2, QStringLiteral("Pedido %1: conferência com os dados do cliente não impressa.").arg(numeroPedido));
    }
    // Comes after the commit on purpose: a printer failure is logged and the order still counts as
    // completed, where a throw would have the document steps run again at the next poll.
    const Producao::ResultadoProducao r = Producao::ImprimirDeptoVenda(ModuloAtual(), CAI_DATA, VEN_CONTROLE, true);
    if (!r)
        MDLogs->GravarLogPDVTXT(kTagL2, QStringLiteral("Venda %1: produção não enviada: %2").arg(VEN_CONTROLE).arg(r.erro));
    return Emissao::Concluida;
}

// ---- The poll.

bool ImportacaoCallCenterNovo::ArquivoCompleto(const QString &caminho)
{
    // Two tests guard against reading a file still being written: it must be at least two seconds
    // old, and its size and time must not move during a short wait. A modification time in the
    // future gives a negative age, so such a file waits until the clock passes it.
    QFileInfo a(caminho);
    if (!a.exists() || a.size() <= 0)
        return a.exists() && a.lastModified().msecsTo(QDateTime::currentDateTime()) >= 2000; // an empty file is refused once it stays empty
    if (a.lastModified().msecsTo(QDateTime::currentDateTime()) < 2000)
        return false;
    const qint64 tamanho = a.size();
    const QDateTime mod = a.lastModified();
    QThread::msleep(50);
    // QFileInfo caches what it read; without the refresh the second look would compare the old
    // values with themselves.
    a.refresh();
    return a.exists() && a.size() == tamanho && a.lastModified() == mod;
}

// Finishes orders that were stored but whose completion did not commit, within the same three cash
// dates as the duplicate check. Rows with an APP_CODIGO or a cancelled sale are left out. A failed
// query returns 0 and the next poll tries again.
int ImportacaoCallCenterNovo::RetomarPendentes()
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT VD.CAI_DATA, VD.VEN_CONTROLE, VD.VDE_PREPEDIDO FROM VENDADELIVERY VD JOIN VENDA V ON V.LOJ_CODIGO = "
                                             "VD.LOJ_CODIGO AND V.CAI_DATA = VD.CAI_DATA AND V.VEN_CONTROLE = VD.VEN_CONTROLE WHERE VD.LOJ_CODIGO = :L AND "
                                             "VD.CAI_DATA BETWEEN :D0 AND :D1 AND VD.VDE_CALLRESPONDIDO = 'N' AND VD.VDE_CALLSTATUS IS NULL AND "
                                             "VD.APP_CODIGO IS NULL AND COALESCE(V.VEN_SITUACAO, '') <> 'C' ORDER BY VD.CAI_DATA, VD.VEN_CONTROLE"),
                              ds, TMDDatabase::ibtAuxiliar,
                              {{"L", loja()}, {"D0", MDIdentity->dCAI_DATA.addDays(-2)}, {"D1", MDIdentity->dCAI_DATA}})
        != TMDDatabase::rsOk)
        return 0;
    struct Pendente
    {
        QDate dia;
        int venda;
        QString numero;
    };
    // Copied out of the query first, because EmitirFiscal changes the very columns the query
    // selects on and opens sales of its own.
    std::vector<Pendente> pendentes;
    for (ds->First(); !ds->Eof(); ds->Next())
        pendentes.push_back({ds->FieldByName(QStringLiteral("CAI_DATA")).asDate(), int(ds->FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger()),
                             ds->FieldByName(QStringLiteral("VDE_PREPEDIDO")).asString().trimmed()});
    int retomados = 0;
    // Each order has its own try, so one that cannot be completed is shown to the operator and the
    // others still get their turn.
    for (const Pendente &p : pendentes) {
        try {
            MDLogs->GravarLogPDVTXT(kTagL2, QStringLiteral("Pedido %1 importado sem conclusão: concluindo a venda %2").arg(p.numero).arg(p.venda));
            (void)EmitirFiscal(sPathRec, p.numero, p.venda, p.dia);
            // Counted whenever the completion returned, including the case where the coupon was
            // refused and the sale cancelled.
            ++retomados;
        } catch (const std::exception &e) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Pedido: %1\r%2").arg(p.numero, QString::fromUtf8(e.what())));
        }
    }
    return retomados;
}

// One poll of the folder. The callback, when given, runs before each file, and the result counts
// what became of the files. Errors of single files are shown and do not end the poll; only the
// printer's date check does.
ImportacaoCallCenterNovo::Ciclo ImportacaoCallCenterNovo::AtualizarConsulta(const std::function<void()> &entreArquivos)
{
    Ciclo ciclo;
    // Has to come before the files are listed: an order completed here has its file moved to
    // PROC/, while one still in the folder would be taken for a duplicate and refused.
    ciclo.retomados = RetomarPendentes();
    if (sPathRec.isEmpty() || !QDir(sPathRec).exists()) {
        MDInput->DesbloquearTecladoMouse();
        return ciclo;
    }
    // Names are sorted as text, so "10.ped" is taken before "9.ped".
    const QStringList arquivos = QDir(sPathRec).entryList({QStringLiteral("*.ped")}, QDir::Files, QDir::Name);
    for (const QString &a : arquivos) {
        if (entreArquivos)
            entreArquivos();
        ++ciclo.arquivos;
        if (!ArquivoCompleto(sPathRec + a)) {
            ++ciclo.deixados;
            continue;
        }
        try {
            if (!ValidarArquivo(sPathRec, a)) {
                // A refusal normally moves the file away. If it is still there the move failed, so
                // it is counted as left behind, and the next poll will meet it again.
                if (QFile::exists(sPathRec + a))
                    ++ciclo.deixados;
                else
                    ++ciclo.recusados;
                continue;
            }
            int venda = 0;
            const Processamento p = ProcessarArquivo(sPathRec, a, venda);
            if (p == Processamento::FecharTela) {
                ciclo.fecharTela = true;
                ++ciclo.deixados;
                // Files after this one are neither opened nor counted; they wait for the next
                // poll.
                break;
            }
            if (p != Processamento::Importado) {
                ++(p == Processamento::Recusado ? ciclo.recusados : ciclo.deixados);
                continue;
            }
            // The import has just stored the sale under the open cash date, so the same date
            // identifies it here.
            if (EmitirFiscal(sPathRec, nomeSemExtensaoL2(a), venda, MDIdentity->dCAI_DATA) == Emissao::Concluida)
                ++ciclo.importados;
            else
                ++ciclo.recusados;
        } catch (const std::exception &e) {
            // The file stays for the next poll (an order stored already is completed then).
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Pedido: %1\r%2").arg(nomeSemExtensaoL2(a), QString::fromUtf8(e.what())));
            ++ciclo.deixados;
        }
    }
    MDInput->DesbloquearTecladoMouse();
    return ciclo;
}

// ---- The list.

bool ImportacaoCallCenterNovo::CarregarLista(std::vector<Linha> &linhas)
{
    // Fills the list from two sources: today's call-centre sales that are neither cancelled nor
    // settled, then today's refusals that were not imported later. False means a query failed;
    // after a failure of the second, the sales are already in the list.
    linhas.clear();
    DataSetPtr ds;
    // The status's description when the head office sent it (the code alone otherwise).
    if (MDDatabase->Consultar(
            QStringLiteral("SELECT VD.VDE_PREPEDIDO, V.VEN_VLRTOTAL, VD.CRP_CODIGO, S.CRP_DESCRICAO, O.COP_DESCRICAO, VD.VDE_CALLSTATUS, VD.VDE_HRABERTURA, "
                           "VD.VDE_NUMPEDIDO, V.VEN_SITUACAO, V.VEN_CONTROLE FROM VENDA V JOIN VENDADELIVERY VD ON VD.LOJ_CODIGO = V.LOJ_CODIGO AND "
                           "VD.CAI_DATA = V.CAI_DATA AND VD.VEN_CONTROLE = V.VEN_CONTROLE LEFT JOIN CALLRETORNOSTATUSPEDIDO S ON S.LOJ_CODIGO = "
                           "VD.LOJ_CODIGO AND S.CAC_CODIGO = 1 AND S.CRP_CODIGO = VD.CRP_CODIGO LEFT JOIN CALLOBSERVACAOSTATUSPEDIDO O ON O.LOJ_CODIGO = "
                           "VD.LOJ_CODIGO AND O.COP_CODIGO = VD.COP_CODIGO WHERE V.LOJ_CODIGO = :L AND V.CAI_DATA = :D AND COALESCE(VD.VDE_PREPEDIDO, '') "
                           "<> '' AND VD.APP_CODIGO IS NULL AND COALESCE(V.VEN_SITUACAO, '') NOT IN ('C', 'F') ORDER BY VD.VDE_HRABERTURA"),
            ds, TMDDatabase::ibtAuxiliar, {{"L", loja()}, {"D", MDIdentity->dCAI_DATA}})
        != TMDDatabase::rsOk)
        return false;
    // Shared by both queries, which name these two columns alike. Code 3 with a description reads
    // "3 - " followed by it, code 3 without one reads "3", and a null code gives an empty text.
    auto status = [](const auto &d) {
        const auto &c = d.FieldByName(QStringLiteral("CRP_CODIGO"));
        if (c.isNull())
            return QString();
        const QString desc = d.FieldByName(QStringLiteral("CRP_DESCRICAO")).asString().trimmed();
        return desc.isEmpty() ? c.asString().trimmed() : c.asString().trimmed() + QStringLiteral(" - ") + desc;
    };
    for (ds->First(); !ds->Eof(); ds->Next()) {
        Linha l;
        const QString call = ds->FieldByName(QStringLiteral("VDE_CALLSTATUS")).asString().trimmed();
        l.PEDIDO = ds->FieldByName(QStringLiteral("VDE_PREPEDIDO")).asString().trimmed();
        l.VALOR = ds->FieldByName(QStringLiteral("VEN_VLRTOTAL")).asCurrency();
        l.STATUS = status(*ds);
        l.OBSERVACAO = ds->FieldByName(QStringLiteral("COP_DESCRICAO")).asString().trimmed();
        // An order whose completion has not gone through has no call status yet and shows as "S",
        // just like a refused one, until EmitirFiscal sets it to 'I'.
        l.REJEITADO = call.isEmpty() || call == QLatin1String("R") ? QStringLiteral("S") : QStringLiteral("N");
        l.HORA = ds->FieldByName(QStringLiteral("VDE_HRABERTURA")).asDateTime();
        l.NUMPEDIDO = int(ds->FieldByName(QStringLiteral("VDE_NUMPEDIDO")).asInteger());
        l.SITUACAO = ds->FieldByName(QStringLiteral("VEN_SITUACAO")).asString().trimmed();
        l.VEN_CONTROLE = int(ds->FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger());
        linhas.push_back(l);
    }
    // COALESCE counts a null CPR_IMPORTADO as not imported, so such a row is still shown. Rows set
    // to 'S' by a later successful import drop out.
    if (MDDatabase->Consultar(QStringLiteral("SELECT R.CPR_PREPEDIDO, R.CPR_VALOR, R.CRP_CODIGO, S.CRP_DESCRICAO, O.COP_DESCRICAO, R.CPR_HORA FROM "
                                             "CALLPEDIDOSREJEITADOS R LEFT JOIN CALLRETORNOSTATUSPEDIDO S ON S.LOJ_CODIGO = R.LOJ_CODIGO AND S.CAC_CODIGO = 1 "
                                             "AND S.CRP_CODIGO = R.CRP_CODIGO LEFT JOIN CALLOBSERVACAOSTATUSPEDIDO O ON O.LOJ_CODIGO = R.LOJ_CODIGO AND "
                                             "O.COP_CODIGO = R.COP_CODIGO WHERE R.LOJ_CODIGO = :L AND R.CAI_DATA = :D AND COALESCE(R.CPR_IMPORTADO, 'N') <> 'S' "
                                             "AND R.CPR_PREPEDIDOIMPRESSAO IS NULL ORDER BY R.CPR_CONTROLE"),
                              ds, TMDDatabase::ibtAuxiliar, {{"L", loja()}, {"D", MDIdentity->dCAI_DATA}})
        != TMDDatabase::rsOk)
        return false;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        Linha l;
        l.PEDIDO = ds->FieldByName(QStringLiteral("CPR_PREPEDIDO")).asString().trimmed();
        l.VALOR = ds->FieldByName(QStringLiteral("CPR_VALOR")).asCurrency();
        l.STATUS = status(*ds);
        l.OBSERVACAO = ds->FieldByName(QStringLiteral("COP_DESCRICAO")).asString().trimmed();
        l.REJEITADO = QStringLiteral("S");
        l.HORA = ds->FieldByName(QStringLiteral("CPR_HORA")).asDateTime();
        linhas.push_back(l);
    }
    return true;
}

// ---- Answers of the delivery screens.

void ImportacaoCallCenterNovo::ResponderPedido(int Status, const QDate &CAI_DATA, int VEN_CONTROLE)
{
    // Tells the call centre about a stored order: status 0 carries the courier's code and status 1
    // the server's time. Other statuses are ignored without a message.
    if (Status != 0 && Status != 1)
        return;
    DataSetPtr ds = consultar(QStringLiteral("SELECT VDE_PREPEDIDO, ENT_CODIGO FROM VENDADELIVERY WHERE LOJ_CODIGO = :L AND CAI_DATA = :D AND "
                                             "VEN_CONTROLE = :V"),
                              {{"L", loja()}, {"D", CAI_DATA}, {"V", VEN_CONTROLE}});
    if (ds->IsEmpty())
        return;
    qint64 numero = 0;
    // Sales without a positive numeric call-centre number have nobody to answer, so the delivery
    // screens may call this for any delivery sale.
    if (!Inteiro(ds->FieldByName(QStringLiteral("VDE_PREPEDIDO")).asString(), numero) || numero <= 0)
        return;
    const QString observacao = Status == 1 ? MDDatabase->HoraServidor().toString(QStringLiteral("HH:mm:ss")) : QString();
    // The answer file comes first and the stored status second, so the list does not show a status
    // whose answer could not be produced.
    if (!TCallCenter::GerarArqCallCenterRetornoPedido(int(numero), Status, observacao,
                                                      Status == 0 ? int(ds->FieldByName(QStringLiteral("ENT_CODIGO")).asInteger()) : 0, true))
        return; // told there; the order keeps the status the call centre last heard
    // The order keeps the status answered, which the import screen's list shows. It is stored in
    // a transaction of its own: the dispatch and the settling have committed theirs by now.
    TCallCenter::AtualizarStatusPedido(VEN_CONTROLE, Status, observacao, 3, TMDDatabase::ibtAuxiliar);
}
