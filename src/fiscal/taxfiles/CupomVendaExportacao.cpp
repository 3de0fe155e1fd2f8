// The per-sale export file: its records, its delivery into the store's folder and the reading of
// the open sale it is made of.
#include "fiscal/taxfiles/CupomVendaExportacao.h"

#include "core/Untfuncoes_validation.h"
#include "core/ArquivoAtomico.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "core/Untfuncoes_text.h"
#include "core/db/ClientDataSet.h"
#include "core/db/TMDDatabase.h"
#include "core/input/TMDInput.h"
#include "core/settings/TMDSettings.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/Untfuncoes_venda.h"

#include <QDir>
#include <QStringEncoder>
#include <map>

namespace Untsintegra {

namespace {

// number n: the value zero-padded on the left (a text that is no number gives zeros)
QString numero(qint64 v, int n)
{
    return Untfuncoes::StrZero(QString::number(v), n);
}

QString numero(const QString &v, int n)
{
    return Untfuncoes::StrZero(v.trimmed(), n);
}

// digits n: the digits of the text, zero-padded
QString digitos(const QString &v, int n)
{
    return Untfuncoes::SIAcertaNum(v, n);
}

QString texto(const QString &v, int n)
{
    return Untfuncoes::AcertaTexto(v, QLatin1Char('E'), n);
}

// The accents are taken off before the text is fitted to its width. Names and addresses of record
// 2 pass through here, while its codes and phone go straight to texto.
QString plano(const QString &v, int n)
{
    return texto(Untfuncoes::TiraAcentoAnsi(v), n);
}

// the value with d decimals, as it is written
Currency arredondado(Currency v, int d)
{
    // Record fields and the sums of record 5 both round through here, which keeps the totals equal
    // to the sum of the amounts written.
    return v.roundTo(d, Currency::Rounding::HalfUp);
}

// amount n (d): the digits of the value with d decimals (implied), no sign
QString montante(Currency v, int n, int d)
{
    // raw counts ten-thousandths, so the loop builds the divisor that leaves d decimals. For d = 2
    // it is 100: 12.345 rounds to 12.35, raw 123500, and gives 1235, padded to n digits. For d = 4
    // it stays 1.
    qint64 escala = 1;
    for (int i = d; i < 4; ++i)
        escala *= 10;
    return digitos(QString::number(arredondado(v, d).abs().raw() / escala), n);
}

QString data(const QDate &d)
{
    // An invalid date still fills its eight columns, so the fields after it keep their place.
    return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QStringLiteral("00000000");
}

QString hora(const QTime &t)
{
    return t.isValid() ? t.toString(QStringLiteral("HHmmss")) : QStringLiteral("000000");
}

QString registro1(const CupomVenda &v, int Versao)
{
    // Delivery sales, type 2, are split by delivery type: 1 is written as 9 and 2 as 8. Other
    // delivery types keep the 2.
    QString tipo = QString::number(v.VEN_TIPOVENDA);
    if (v.VEN_TIPOVENDA == 2 && v.VDE_TIPOENTREGA == 1)
        tipo = QStringLiteral("9");
    else if (v.VEN_TIPOVENDA == 2 && v.VDE_TIPOENTREGA == 2)
        tipo = QStringLiteral("8");
    QString r = QStringLiteral("1") + data(v.CAI_DATA) + numero(v.VEN_CONTROLE, 10)
              + (v.VEN_SITUACAO.trimmed() == QLatin1String("C") ? QStringLiteral("S") : QStringLiteral("N")) + tipo.left(1);
    // the number in its mode belongs to the five sale modes that have one
    if (v.VEN_TIPOVENDA >= 1 && v.VEN_TIPOVENDA <= 5)
        r += numero(v.numeroModo, 10);
    // The amount is written without its sign, so the letter before it carries the direction. Gross
    // 50.00 and total 45.00 give D and 000000000500; an equal or higher total gives A.
    const Currency diferenca = v.VEN_VLRBRUTO - v.VEN_VLRTOTAL;
    // Midnight is read as a time that was not filled in. The first item's time then stands in, and
    // a sale without items writes six zeros.
    const QTime horaCf = v.VEN_HORACF.isValid() && v.VEN_HORACF != QTime(0, 0) ? v.VEN_HORACF
                         : v.itens.empty()                                   ? QTime()
                                                                             : v.itens.front().VIT_HORA;
    // A sale with no valid printer date uses the cash date in that field.
    r += numero(v.PDV_CODIGO, 3) + numero(v.CAI_ABERTURA, 2) + texto(v.VEN_NUMSERIE, 20) + texto(v.VEN_COO, 6)
       + (v.DOI_CODIGO == 1 ? QStringLiteral("J") : QStringLiteral("F")) + Untfuncoes::DocumentoArquivo(v.DOC_DOCUMENTO, 14)
       + texto(v.VEN_NOMECLI, 40) + texto(v.VEN_ENDERECOCLI, 80) + montante(v.VEN_VLRBRUTO, 12, 2)
       + (v.VEN_VLRTOTAL < v.VEN_VLRBRUTO ? QStringLiteral("D") : QStringLiteral("A")) + montante(diferenca.abs(), 12, 2)
       + montante(v.VEN_TROCO, 12, 2) + montante(v.VEN_GORJETA, 12, 2) + data(v.VEN_DATAECF.isValid() ? v.VEN_DATAECF : v.CAI_DATA)
       + hora(horaCf);
    // These fields close the record in version 1 alone; in version 0 it ends at the time.
    if (Versao == 1)
        r += numero(v.cartaoOuMesa, 15) + texto(v.VBA_VIAGEM, 1) + texto(v.SENHAPEDIDO, 10) + texto(v.VEN_INFADICIONAL, 55)
           + numero(v.VNE_MODELODOC, 2) + numero(v.VNE_NUMERO, 10) + texto(v.VNE_SERIE, 3) + texto(v.VNE_CHAVENFE, 44)
           + numero(v.VNE_SATNUMSERIE, 10);
    return r;
}

QString registro2(const std::optional<ClienteCupomVenda> &c)
{
    // The blank record is as long as a filled one: the field widths below add up to 969 after the
    // leading 2. A change to one of them must be made here too.
    if (!c || !c->encontrado)
        return QStringLiteral("2") + QString(969, QLatin1Char(' '));
    return QStringLiteral("2") + texto(Untfuncoes::DocumentoArquivo(c->DOC_DOCUMENTO), 14) + plano(c->CLI_NOME, 100)
         + plano(c->CLI_ENDERECO, 255) + plano(c->CLI_COMPL, 50) + plano(c->CLI_BAIRRO, 60) + texto(c->CLI_ENDNUM, 9)
         + texto(Untfuncoes::ApenasNumerosStr(c->CLI_CEP), 9) + plano(c->CLI_EMAIL, 50) + texto(c->CLI_FONE, 20) + plano(c->CID_NOME, 80)
         + plano(c->CID_UF, 2) + QString(9, QLatin1Char(' ')) + data(c->CLI_DTNASC) + data(c->CLI_DTCAD) + plano(c->CLI_OBSERVACAO, 40)
         + plano(c->CLI_REFERENCIA, 255);
}

// Record 0 and the file name both take the document from here, so the two agree.
QString cnpjLoja(const LojaCupomVenda &l)
{
    return Untfuncoes::DocumentoArquivo(l.LOJ_CNPJ.trimmed(), 14);
}

} // namespace

// Builds the records in file order: 0 header, 1 sale, 2 customer, 3A items, 3X observations, 3B
// payments, 5 totals and 9 trailer. It works on the structures given to it and reads neither
// database nor datasets.
QStringList LinhasCupomVenda(const CupomVenda &v, const LojaCupomVenda &Loja, int Versao, const QDateTime &Inicio)
{
    QStringList r;
    r << QStringLiteral("0V001") + (Versao == 0 ? QStringLiteral("000") : QStringLiteral("001")) + numero(Loja.LOJ_CODFRSITE, 9)
             + numero(Loja.LOJ_CODLJSITE, 9) + cnpjLoja(Loja) + data(Inicio.date()) + hora(Inicio.time());
    r << registro1(v, Versao);
    // A cliente that is set but not found still gives a record 2, filled with blanks. A sale
    // without cliente has no such record.
    if (v.cliente)
        r << registro2(v.cliente);
    // Counts the 3A, 3X and 3B records together; records 5 and 9 both write it.
    int detalhes = 0;
    Currency qtde, unit, subtotal, pago;
    for (const ItemCupomVenda &i : v.itens) {
        // The barcode is left blank when it merely repeats the product code. Cancelled items are
        // written and added to the totals like the others, told apart by VIT_CANCELADO.
        QString l = QStringLiteral("3A") + numero(i.VIT_NUMLANCTO, 3) + numero(i.PRO_CODIGO, 10)
                  + texto(i.PRO_CODBARRA.trimmed() == QString::number(i.PRO_CODIGO) ? QString() : i.PRO_CODBARRA, 15)
                  + texto(i.ProdutoNivel, 50) + texto(i.PRO_UNIDADE, 6) + montante(i.VIT_QTDE, 10, 4) + montante(i.VIT_VLRUNIT, 10, 2)
                  + montante(i.VIT_SUBTOTAL, 10, 2) + texto(i.VIT_CANCELADO, 1);
        if (Versao == 1)
            l += texto(i.VIT_OBSERVACAO, 40);
        r << l;
        ++detalhes;
        // Rounded before adding: two unit prices of 1.005 are written as 1.01 each and total 2.02,
        // not 2.01.
        qtde += arredondado(i.VIT_QTDE, 4);
        unit += arredondado(i.VIT_VLRUNIT, 2);
        subtotal += arredondado(i.VIT_SUBTOTAL, 2);
    }
    if (Versao == 1)
        for (const ObservacaoCupomVenda &o : v.observacoes) {
            // The item number has nine digits here and three in the 3A record, so the two are
            // matched by value and not by text.
            r << QStringLiteral("3X") + numero(o.VIT_NUMLANCTO, 9) + texto(o.OBS_DESCRICAO, 40);
            ++detalhes;
        }
    for (const PagamentoCupomVenda &p : v.pagamentos) {
        r << QStringLiteral("3B") + numero(p.FIN_CODIGO, 5) + texto(p.FIN_NOME, 40) + montante(p.VFI_VALOR, 9, 2)
                 + numero(Untfuncoes::ApenasNumerosStr(p.VFT_NSU), 15) + texto(p.VFT_AUTORIZACAO, 12);
        ++detalhes;
        pago += arredondado(p.VFI_VALOR, 2);
    }
    r << QStringLiteral("5") + numero(detalhes, 6) + montante(qtde, 14, 4) + montante(unit, 14, 2) + montante(subtotal, 14, 2)
             + montante(pago, 14, 2);
    // The last number counts all records, this one included, hence the + 1. Two items and one
    // payment without customer give 0, 1, 3A, 3A, 3B and 5, six lines, so 3 details and 7 records
    // are written.
    r << QStringLiteral("9000001") + numero(detalhes, 6) + numero(r.size() + 1, 6);
    return r;
}

QByteArray ConteudoCupomVenda(const QStringList &Linhas)
{
    QStringEncoder ansi(QStringEncoder::Latin1);
    // The line break goes between records, so the last one has none after it. Latin-1 keeps one
    // byte per character, and the column widths hold in the file.
    return ansi(Linhas.join(QStringLiteral("\r\n")));
}

QString NomeCupomVenda(const CupomVenda &v, const LojaCupomVenda &Loja, const QDateTime &Inicio)
{
    // Inicio is also written in record 0, so name and header show the same moment.
    return QStringLiteral("cup") + cnpjLoja(Loja) + QLatin1Char('_') + data(v.CAI_DATA) + QLatin1Char('_') + numero(v.VEN_CONTROLE, 10)
         + QLatin1Char('_') + numero(v.PDV_CODIGO, 3) + QLatin1Char('_') + Inicio.toString(QStringLiteral("yyyyMMddHHmmss"))
         + QStringLiteral(".txt");
}

// Writes the content to the terminal's folder first and then to the destination under its real
// name. If the first write fails the destination is not tried. If the second fails, a copy under
// the real name is attempted in the terminal's folder.
ResultadoCupomVenda EntregarCupomVenda(const QByteArray &Conteudo, const QString &Nome, const EntregaCupomVenda &Pastas, QString &Erro)
{
    const QDir terminal(Pastas.pastaTerminal);
    if (!gravarArquivoAtomico(terminal.filePath(QStringLiteral("ARQUIVO.TMP")), Conteudo, Erro))
        return ResultadoCupomVenda::FalhaGeracao;
    // a folder that was never set is no place to drop a file: the copy stays with the terminal
    QString erroCopia = QStringLiteral("pasta de destino não configurada");
    // The blank test has to come first, since QDir takes an empty path as the current directory. A
    // folder that does not exist is not created; the preset text then stays as the reason.
    if (!Pastas.pastaDestino.trimmed().isEmpty() && QDir(Pastas.pastaDestino).exists()
        && gravarArquivoAtomico(QDir(Pastas.pastaDestino).filePath(Nome), Conteudo, erroCopia))
        return ResultadoCupomVenda::Entregue;
    Erro = erroCopia;
    // The fallback copy has an error text of its own, so Erro keeps the reason why the destination
    // failed.
    QString ignorado;
    (void)gravarArquivoAtomico(terminal.filePath(Nome), Conteudo, ignorado); // the copy kept in the terminal's folder
    return ResultadoCupomVenda::FalhaCopia;
}

namespace {

// A closed or empty dataset, or one without the column, reads as blank; inteiro and moeda give
// zero in the same cases. This lets the caller ask for fields of sale modes that are not in use.
QString campo(const ClientDataSet &d, const char *nome)
{
    const QString n = QLatin1String(nome);
    return d.Active() && !d.IsEmpty() && d.hasField(n) ? d.FieldByName(n).asString() : QString();
}

qint64 inteiro(const ClientDataSet &d, const char *nome)
{
    const QString n = QLatin1String(nome);
    return d.Active() && !d.IsEmpty() && d.hasField(n) ? d.FieldByName(n).asInteger() : 0;
}

Currency moeda(const ClientDataSet &d, const char *nome)
{
    const QString n = QLatin1String(nome);
    return d.Active() && !d.IsEmpty() && d.hasField(n) ? d.FieldByName(n).asCurrency() : Currency();
}

// The caller gets one fixed text whatever the database answered, and must not use ds after false.
bool consultar(const QString &sql, const SqlParams &p, DataSetPtr &ds, QString &Erro)
{
    if (MDDatabase->Consultar(sql, ds, TMDDatabase::ibtAuxiliar, p) == TMDDatabase::rsOk)
        return true;
    Erro = QStringLiteral("falha ao consultar os dados da venda");
    return false;
}

} // namespace

// Fills v from the sale's datasets in memory and completes it from the database. v is reset first
// and may be half filled when a query fails, so it is good for use only after true.
bool LerCupomVendaAberta(bool PedidoOnline, int Versao, CupomVenda &v, QString &Erro)
{
    v = {};
    TMDVenda &m = *MDVenda;
    const ClientDataSet &venda = m.cdsVenda;
    // Past this test the sale has a row, which the direct FieldByName for CAI_DATA relies on.
    if (!venda.Active() || venda.IsEmpty()) {
        Erro = QStringLiteral("não há venda aberta");
        return false;
    }
    const int loja = int(inteiro(venda, "LOJ_CODIGO"));
    v.CAI_DATA = venda.FieldByName(QStringLiteral("CAI_DATA")).asDate();
    v.VEN_CONTROLE = inteiro(venda, "VEN_CONTROLE");
    v.VEN_SITUACAO = campo(venda, "VEN_SITUACAO");
    v.VEN_TIPOVENDA = int(inteiro(venda, "VEN_TIPOVENDA"));
    v.PDV_CODIGO = int(inteiro(venda, "PDV_CODIGO"));
    v.CAI_ABERTURA = int(inteiro(venda, "CAI_ABERTURA"));
    v.VEN_NUMSERIE = campo(venda, "VEN_NUMSERIE");
    v.VEN_COO = campo(venda, "VEN_COO");
    v.DOI_CODIGO = int(inteiro(venda, "DOI_CODIGO"));
    v.DOC_DOCUMENTO = campo(venda, "DOC_DOCUMENTO");
    v.VEN_NOMECLI = campo(venda, "VEN_NOMECLI");
    v.VEN_ENDERECOCLI = campo(venda, "VEN_ENDERECOCLI");
    v.VEN_VLRBRUTO = moeda(venda, "VEN_VLRBRUTO");
    v.VEN_VLRTOTAL = moeda(venda, "VEN_VLRTOTAL");
    v.VEN_TROCO = moeda(venda, "VEN_TROCO");
    v.VEN_GORJETA = moeda(venda, "VEN_GORJETA");
    v.VEN_DATAECF = venda.hasField(QStringLiteral("VEN_DATAECF")) ? venda.FieldByName(QStringLiteral("VEN_DATAECF")).asDate() : QDate();
    v.VEN_HORACF = venda.hasField(QStringLiteral("VEN_HORACF")) ? venda.FieldByName(QStringLiteral("VEN_HORACF")).asTime() : QTime();
    v.VEN_INFADICIONAL = campo(venda, "VEN_INFADICIONAL");
    v.VDE_TIPOENTREGA = int(inteiro(m.cdsVendaDelivery, "VDE_TIPOENTREGA"));
    // Takes the number from the dataset of the sale's mode. For types outside 1 to 5 it keeps its
    // initial value, and registro1 leaves the field out.
    switch (v.VEN_TIPOVENDA) {
    case 1: v.numeroModo = inteiro(m.cdsVendaBalcao, "VBA_CTRLALEAT"); break;
    case 2:
        // The two delivery types that registro1 writes as 9 and 8 are known by their pre-order
        // number, the others by the order number.
        v.numeroModo = v.VDE_TIPOENTREGA == 1 || v.VDE_TIPOENTREGA == 2 ? inteiro(m.cdsVendaDelivery, "VDE_PREPEDIDO")
                                                                        : inteiro(m.cdsVendaDelivery, "VDE_NUMPEDIDO");
        break;
    case 3: v.numeroModo = inteiro(m.cdsVendaMesa, "VME_CONTROLE"); break;
    case 4: v.numeroModo = inteiro(m.cdsVendaCartao, "VCA_CONTROLE"); break;
    case 5: v.numeroModo = inteiro(m.cdsVendaManual, "VMA_NUMERO"); break;
    default: break;
    }
    // The card is looked at before the table, so a sale that has both gives the card's code.
    if (!PedidoOnline) {
        if (inteiro(m.cdsVendaCartao, "VCA_CONTROLE") >= 1)
            v.cartaoOuMesa = inteiro(m.cdsVendaCartao, "CAR_CODIGO");
        else if (inteiro(m.cdsVendaMesa, "VME_CONTROLE") > 0)
            v.cartaoOuMesa = inteiro(m.cdsVendaMesa, "MES_CODIGO");
    }
    v.VBA_VIAGEM = campo(m.cdsVendaBalcao, "VBA_VIAGEM");

    const SqlParams chave{{"L", loja}, {"D", v.CAI_DATA}, {"V", v.VEN_CONTROLE}};
    DataSetPtr ds;
    // Read for version 1 alone, the one in which registro1 writes these fields. A missing row is
    // no error and leaves them as reset.
    if (Versao == 1 && !PedidoOnline) {
        // The descending order with FIRST 1 picks the row with the highest SEN_SEQ when the sale
        // has several.
        if (!consultar(QStringLiteral("SELECT FIRST 1 S.SEN_SENHA FROM SENHA S WHERE S.LOJ_CODIGO = :L AND S.CAI_DATA = :D "
                                      "AND S.VEN_CONTROLE = :V ORDER BY S.SEN_SEQ DESC"),
                       chave, ds, Erro))
            return false;
        if (!ds->Eof())
            v.SENHAPEDIDO = ds->FieldByName(QStringLiteral("SEN_SENHA")).asString();
        if (!consultar(QStringLiteral("SELECT N.VNE_MODELODOC, N.VNE_NUMERO, N.VNE_SERIE, N.VNE_CHAVENFE, N.VNE_SATNUMSERIE FROM VENDANFE N "
                                      "WHERE N.LOJ_CODIGO = :L AND N.CAI_DATA = :D AND N.VEN_CONTROLE = :V"),
                       chave, ds, Erro))
            return false;
        if (!ds->Eof()) {
            v.VNE_MODELODOC = int(ds->FieldByName(QStringLiteral("VNE_MODELODOC")).asInteger());
            v.VNE_NUMERO = ds->FieldByName(QStringLiteral("VNE_NUMERO")).asInteger();
            v.VNE_SERIE = ds->FieldByName(QStringLiteral("VNE_SERIE")).asString();
            v.VNE_CHAVENFE = ds->FieldByName(QStringLiteral("VNE_CHAVENFE")).asString();
            v.VNE_SATNUMSERIE = ds->FieldByName(QStringLiteral("VNE_SATNUMSERIE")).asInteger();
        }
    }

    // the items, cancelled ones too, with what the catalogue says of their products
    struct Catalogo
    {
        QString descricao, unidade, barras;
    };
    std::map<qint64, Catalogo> catalogo;
    // Level descriptions by product and level, as one product may have several.
    std::map<std::pair<qint64, qint64>, QString> niveis;
    // One query serves the whole sale. The left join repeats a product for each of its levels, so
    // catalogo is rewritten with the same values while niveis gains an entry; a product without
    // levels comes once, with a null PNI_NIVEL.
    if (!consultar(QStringLiteral("SELECT P.PRO_CODIGO, P.PRO_DESCRICAO, P.PRO_UNIDADE, P.PRO_CODBARRA, N.PNI_NIVEL, N.PNI_DESCRICAO "
                                  "FROM CADPRODUTO P LEFT JOIN CADPRODUTONIVEL N ON N.LOJ_CODIGO = P.LOJ_CODIGO AND N.PRO_CODIGO = P.PRO_CODIGO "
                                  "WHERE P.LOJ_CODIGO = :L AND P.PRO_CODIGO IN (SELECT I.PRO_CODIGO FROM VENDAITEM I WHERE I.LOJ_CODIGO = :L "
                                  "AND I.CAI_DATA = :D AND I.VEN_CONTROLE = :V)"),
                   chave, ds, Erro))
        return false;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const qint64 p = ds->FieldByName(QStringLiteral("PRO_CODIGO")).asInteger();
        catalogo[p] = {ds->FieldByName(QStringLiteral("PRO_DESCRICAO")).asString(), ds->FieldByName(QStringLiteral("PRO_UNIDADE")).asString(),
                       ds->FieldByName(QStringLiteral("PRO_CODBARRA")).asString()};
        if (!ds->FieldByName(QStringLiteral("PNI_NIVEL")).isNull())
            niveis[{p, ds->FieldByName(QStringLiteral("PNI_NIVEL")).asInteger()}] = ds->FieldByName(QStringLiteral("PNI_DESCRICAO")).asString();
    }
    ClientDataSet &itens = m.cdsVendaItem;
    if (itens.Active()) {
        // The dataset is the sale's own, so its filter and position are noted here and put back
        // after the loop. The filter is lifted because it could hide rows the file needs.
        const bool filtrado = itens.Filtered();
        const qint64 marca = itens.Bookmark();
        itens.setFiltered(false);
        for (itens.First(); !itens.Eof(); itens.Next()) {
            ItemCupomVenda i;
            i.VIT_NUMLANCTO = inteiro(itens, "VIT_NUMLANCTO");
            i.PRO_CODIGO = inteiro(itens, "PRO_CODIGO");
            // A product the query did not return gets blank texts; at alone would throw.
            const Catalogo c = catalogo.count(i.PRO_CODIGO) ? catalogo.at(i.PRO_CODIGO) : Catalogo{};
            const auto nivel = niveis.find({i.PRO_CODIGO, inteiro(itens, "PNI_NIVEL")});
            i.ProdutoNivel = campo(itens, "ProdutoNivel").trimmed();
            // What the sale holds comes first, here and for unit and barcode; the catalogue fills
            // the blanks.
            if (i.ProdutoNivel.isEmpty())
                i.ProdutoNivel = Untfuncoes::DescricaoNivel(c.descricao, nivel == niveis.end() ? QString() : nivel->second);
            i.PRO_UNIDADE = campo(itens, "PRO_UNIDADE");
            if (i.PRO_UNIDADE.trimmed().isEmpty())
                i.PRO_UNIDADE = c.unidade;
            i.PRO_CODBARRA = campo(itens, "PRO_CODBARRA");
            if (i.PRO_CODBARRA.trimmed().isEmpty())
                i.PRO_CODBARRA = c.barras;
            i.VIT_QTDE = moeda(itens, "VIT_QTDE");
            i.VIT_VLRUNIT = moeda(itens, "VIT_VLRUNIT");
            // Subtotal stands in when the column is absent or null. A stored zero is kept as zero.
            const bool semSubtotal = !itens.hasField(QStringLiteral("VIT_SUBTOTAL")) || itens.FieldByName(QStringLiteral("VIT_SUBTOTAL")).isNull();
            i.VIT_SUBTOTAL = semSubtotal ? moeda(itens, "Subtotal") : moeda(itens, "VIT_SUBTOTAL");
            i.VIT_CANCELADO = campo(itens, "VIT_CANCELADO");
            i.VIT_OBSERVACAO = campo(itens, "VIT_OBSERVACAO");
            i.VIT_HORA = itens.hasField(QStringLiteral("VIT_HORA")) ? itens.FieldByName(QStringLiteral("VIT_HORA")).asTime() : QTime();
            v.itens.push_back(i);
        }
        // The filter goes back first, since the bookmark was taken under it.
        itens.setFiltered(filtrado);
        (void)itens.GotoBookmark(marca);
    }
    // every item's observations, each record naming its item
    ClientDataSet &obs = m.cdsVendaItemObs;
    if (Versao == 1 && obs.Active())
        for (obs.First(); !obs.Eof(); obs.Next())
            v.observacoes.push_back({inteiro(obs, "VIT_NUMLANCTO"), campo(obs, "OBS_DESCRICAO")});

    // the payments, each with its card transaction
    ClientDataSet &fin = m.cdsVendaFinal;
    ClientDataSet &tef = m.cdsVendaFinalTEF;
    if (fin.Active())
        for (fin.First(); !fin.Eof(); fin.Next()) {
            // The last two members, the card's NSU and authorisation, stay blank for a payment
            // without a matching row below.
            PagamentoCupomVenda p{inteiro(fin, "FIN_CODIGO"), campo(fin, "FIN_NOME"), moeda(fin, "VFI_VALOR"), {}, {}};
            const qint64 numfina = inteiro(fin, "VFI_NUMFINA");
            if (tef.Active())
                for (tef.First(); !tef.Eof(); tef.Next())
                    if (inteiro(tef, "VFI_NUMFINA") == numfina) {
                        p.VFT_NSU = campo(tef, "VFT_NSU");
                        p.VFT_AUTORIZACAO = campo(tef, "VFT_AUTORIZACAO");
                        break;
                    }
            v.pagamentos.push_back(p);
        }

    if (PedidoOnline) {
        ClienteCupomVenda c;
        // City and document are inner joins, so a customer lacking either counts as not found.
        if (!consultar(QStringLiteral("SELECT D.DOC_DOCUMENTO, C.CLI_NOME, C.CLI_ENDERECO, C.CLI_COMPL, C.CLI_BAIRRO, C.CLI_ENDNUM, C.CLI_CEP, "
                                      "C.CLI_EMAIL, C.CLI_FONE, C.CLI_CELULAR, CI.CID_NOME, CI.CID_UF, C.CLI_DTNASC, C.CLI_DTCAD, "
                                      "C.CLI_OBSERVACAO, C.CLI_REFERENCIA FROM CADCLIENTE C "
                                      "JOIN CADCIDADE CI ON CI.CID_CODIGO = C.CID_CODIGO "
                                      "JOIN CADDOCCONSUMIDOR D ON D.LOJ_CODIGO = C.LOJ_CODIGO AND D.DOC_CODIGO = C.DOC_CODIGO "
                                      "WHERE C.LOJ_CODIGO = :L AND C.CLI_CODIGO = :C"),
                       {{"L", MDIdentity->iLOJ_CODIGO}, {"C", inteiro(m.cdsVendaDelivery, "CLI_CODIGO")}}, ds, Erro))
            return false;
        if (!ds->Eof()) {
            const auto f = [&](const char *n) { return ds->FieldByName(QLatin1String(n)).asString(); };
            c.encontrado = true;
            c.DOC_DOCUMENTO = f("DOC_DOCUMENTO");
            c.CLI_NOME = f("CLI_NOME");
            c.CLI_ENDERECO = f("CLI_ENDERECO");
            c.CLI_COMPL = f("CLI_COMPL");
            c.CLI_BAIRRO = f("CLI_BAIRRO");
            c.CLI_ENDNUM = f("CLI_ENDNUM");
            c.CLI_CEP = f("CLI_CEP");
            c.CLI_EMAIL = f("CLI_EMAIL");
            // The mobile number is used when the phone is blank.
            c.CLI_FONE = f("CLI_FONE").trimmed().isEmpty() ? f("CLI_CELULAR") : f("CLI_FONE");
            c.CID_NOME = f("CID_NOME");
            c.CID_UF = f("CID_UF");
            c.CLI_DTNASC = ds->FieldByName(QStringLiteral("CLI_DTNASC")).asDate();
            c.CLI_DTCAD = ds->FieldByName(QStringLiteral("CLI_DTCAD")).asDate();
            c.CLI_OBSERVACAO = f("CLI_OBSERVACAO");
            c.CLI_REFERENCIA = f("CLI_REFERENCIA");
        }
        // Set even when no row came, so that an online order still gets its record 2, then blank.
        v.cliente = c;
    }
    return true;
}

// Splits the export in two: the sale is read and turned into bytes now, and the function returned
// does the writing and the warnings later. It holds copies of content, name and folders, so it no
// longer needs the sale to be open. An empty function means there is nothing to export.
std::function<void()> PrepararExportacaoDadosVenda(bool EntradaBloqueada, bool PedidoOnline)
{
    // Online orders are exported whatever the setting says.
    if (!PedidoOnline && !MDSettings->bCFG_EXPCUPOMVENDA)
        return {};
    // Online orders use version 0. A blank or non-numeric setting also gives 0.
    const int versao = PedidoOnline ? 0 : MDSettings->LerConfiguracao(QStringLiteral("CFG_EXPCUPOMVENDAVERSAO")).trimmed().toInt();
    const QDateTime inicio = QDateTime::currentDateTime();
    // The returned function keeps this plain pointer, so the input module must outlive it.
    TMDInput *entrada = &*MDInput;
    // A message needs an answer from the operator, so blocked input is released around it and
    // blocked again afterwards, as the caller had it.
    const auto avisar = [EntradaBloqueada, entrada](const QString &texto) {
        if (EntradaBloqueada)
            entrada->DesbloquearTecladoMouse();
        Untfuncoes::Mensagem(kAtencao, texto);
        if (EntradaBloqueada)
            entrada->BloquearTecladoMouse();
    };

    CupomVenda venda;
    QString erro;
    // A failed read also gives a function, so the warning comes at delivery time and not here.
    if (!LerCupomVendaAberta(PedidoOnline, versao, venda, erro))
        return [avisar, erro] { avisar(QStringLiteral("Falha na geração do arquivo de exportação do cupom de venda.") + erro); };
    const LojaCupomVenda loja{MDIdentity->sLOJ_CODFRSITE, MDIdentity->sLOJ_CODLJSITE, MDIdentity->sLOJ_CNPJ};
    const EntregaCupomVenda pastas{MDIdentity->sPathDados,
                                   PedidoOnline ? MDSettings->LerConfiguracao(QStringLiteral("CFG_CALLPATHRESP")) : MDSettings->sCFG_EXPCUPOMVENDAPATH};
    // Lines and name are made from the same inicio, which must not be taken anew for either.
    const QByteArray conteudo = ConteudoCupomVenda(LinhasCupomVenda(venda, loja, versao, inicio));
    const QString nome = NomeCupomVenda(venda, loja, inicio);
    return [avisar, conteudo, nome, pastas] {
        QString erro;
        switch (EntregarCupomVenda(conteudo, nome, pastas, erro)) {
        case ResultadoCupomVenda::Entregue: break;
        case ResultadoCupomVenda::FalhaGeracao:
            avisar(QStringLiteral("Falha na geração do arquivo de exportação do cupom de venda.") + erro);
            break;
        case ResultadoCupomVenda::FalhaCopia:
            // The reason in erro is not shown here; the text points to the permissions on the
            // folder.
            avisar(QStringLiteral("Erro na Copia do arquivo de exportação do Cupom de Venda. Verificar se possui permissão de acesso no "
                                  "diretório configurado."));
            break;
        }
    };
}

void ExportacaoDadosVenda(bool EntradaBloqueada, bool PedidoOnline)
{
    // Both halves in one go. The test matters because calling an empty std::function throws.
    if (const std::function<void()> entregar = PrepararExportacaoDadosVenda(EntradaBloqueada, PedidoOnline))
        entregar();
}

} // namespace Untsintegra
