/*
 * Turns the JSON text of an online-order service into sale records the program can work with.
 * Control runs in three steps: MontJsonVend parses the reply into an object, Pedidos pulls the
 * list of orders out of it, and JsonParaObje fills one TVenda from one order. Every field passes
 * through Texto first, so a value may arrive as a string or a number, and Dinheiro, Data, Hora and
 * the integer helpers convert that text. Unreadable optional values fall back to a default, while
 * a blank mandatory one rejects the order. No state is kept between calls.
 */
#include "sale/online/PedidoOnline.h"

#include <QRegularExpression>

#include <QJsonArray>
#include <QJsonDocument>

#include <stdexcept>

namespace PedidoOnline {

namespace {

// A missing member, or one that is not an object, gives an empty object. Nested lookups can
// therefore be chained without checks, and the texts read at the end of the chain come out empty.
QJsonObject objeto(const QJsonObject &o, const char *chave) { return o.value(QString::fromLatin1(chave)).toObject(); }

// The whole trimmed text must be an integer within int range; otherwise padrao is returned, so by
// default a missing field and a real 0 look the same.
int inteiro(const QString &t, int padrao = 0)
{
    bool ok = false;
    const int v = t.trimmed().toInt(&ok);
    return ok ? v : padrao;
}

qint64 inteiro64(const QString &t)
{
    bool ok = false;
    const qint64 v = t.trimmed().toLongLong(&ok);
    return ok ? v : 0;
}

// Throws when the field is missing or blank, which JsonParaObje catches to reject the order. Only
// presence is checked: "abc" passes here and is then read as 0 by inteiro.
QString obrigatorio(const QJsonObject &o, const char *chave)
{
    const QString t = Texto(o, chave);
    if (t.trimmed().isEmpty())
        throw std::runtime_error(QStringLiteral("Campo Obrigatório não informado. [%1]").arg(QString::fromLatin1(chave)).toStdString());
    return t;
}

} // namespace

// Missing, null, array and object values all give an empty string, so callers cannot tell them
// apart.
QString Texto(const QJsonObject &o, const char *chave)
{
    const QJsonValue v = o.value(QString::fromLatin1(chave));
    if (v.isString())
        return v.toString();
    if (v.isDouble()) {
        const double d = v.toDouble();
        // Whole numbers are written without decimals because the integer parsers refuse a decimal
        // point: 7.0 gives "7", while 12.5 gives "12.5000".
        return d == double(qint64(d)) ? QString::number(qint64(d)) : QString::number(d, 'f', 4);
    }
    if (v.isBool())
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return {};
}

// Accepts both decimal styles, and gives a default Currency when the text cannot be read.
Currency Dinheiro(const QString &texto)
{
    QString t = texto.trimmed();
    // A comma marks the decimal-comma style, where dots only group thousands: "1.234,56" becomes
    // "1234.56". Dots must go before the comma is turned into one. Without a comma the dot stays
    // as the decimal point, as in the "12.5000" that Texto writes.
    if (t.contains(QLatin1Char(',')))
        t = t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const Currency c = Currency::fromString(t, &ok);
    return ok ? c : Currency();
}

// Reads year, month and day by position, as in "2024-03-15", and ignores whatever separators and
// text surround them. Short text gives a null date; a part that is not numeric becomes 0, which
// makes the date invalid.
QDate Data(const QString &texto)
{
    if (texto.size() < 10)
        return {};
    return QDate(inteiro(texto.mid(0, 4)), inteiro(texto.mid(5, 2)), inteiro(texto.mid(8, 2)));
}

// Takes the time from characters 11 to 18 of a full date and time: "2024-03-15T18:30:00" gives
// 18:30:00. A bare "18:30:00" is too short and gives a null time.
QTime Hora(const QString &texto)
{
    if (texto.size() < 19)
        return {};
    return QTime::fromString(texto.mid(11, 8), QStringLiteral("HH:mm:ss"));
}

// Json is written only on success and Erro only on failure. A reply whose top level is an array is
// refused. The parameter Texto hides the function of that name in here.
bool MontJsonVend(const QString &Texto, QJsonObject &Json, QString &Erro)
{
    if (Texto.trimmed().isEmpty()) {
        Erro = QStringLiteral("resposta vazia");
        return false;
    }
    QJsonParseError e;
    const QJsonDocument d = QJsonDocument::fromJson(Texto.toUtf8(), &e);
    if (e.error != QJsonParseError::NoError || !d.isObject()) {
        Erro = e.error != QJsonParseError::NoError ? e.errorString() : QStringLiteral("o texto não é um objeto JSON");
        return false;
    }
    Json = d.object();
    return true;
}

// Returns true even when the array is empty, so callers must look at Lista too. False means the
// object has no members or the chosen one is not an array.
bool Pedidos(const QJsonObject &Json, std::vector<QJsonObject> &Lista, const QString &Texto)
{
    Lista.clear();
    if (Json.isEmpty())
        return false;
    // The first member in the reply's own order. QJsonObject keeps its keys sorted, so with
    // several members the text tells which came first: the first member's key is the first
    // key written in the text, nothing of the other members comes before it.
    QString primeira = Json.begin().key();
    // For {"vendas":[...],"status":1} the sorted order starts with "status", but "vendas" is found
    // earlier in the text and wins. Without the text, the first key in sorted order is used.
    if (Json.size() > 1 && !Texto.isEmpty()) {
        qsizetype menor = -1;
        for (auto it = Json.begin(); it != Json.end(); ++it) {
            const QRegularExpression chave(QLatin1Char('"') + QRegularExpression::escape(it.key()) + QStringLiteral("\"\\s*:"));
            const qsizetype onde = Texto.indexOf(chave);
            if (onde >= 0 && (menor < 0 || onde < menor)) {
                menor = onde;
                primeira = it.key();
            }
        }
    }
    const QJsonValue v = Json.value(primeira);
    if (!v.isArray())
        return false;
    // An element that is not an object becomes an empty one, which JsonParaObje later rejects for
    // lacking ven_Id.
    for (const QJsonValue &e : v.toArray())
        Lista.push_back(e.toObject());
    return true;
}

// Returns false with the reason in Erro when a mandatory field is blank or a launch number is not
// an integer. V is reset first but filled as reading proceeds, so after a failure it holds a
// partial order and must not be used.
bool JsonParaObje(const QJsonObject &o, TVenda &V, QString &Erro, int TipoVendaSiteTakeOut, int TipoVendaSiteDelivery)
{
    V = TVenda{};
    try {
        V.iNumePedi = inteiro64(obrigatorio(o, "ven_Id"));
        V.rValoBrut = Dinheiro(Texto(o, "ven_VlrBruto"));
        V.rValoTota = Dinheiro(Texto(o, "ven_VlrTotal"));
        V.rValoDesc = Dinheiro(Texto(o, "ven_VlrDescto"));
        V.rValoTroc = Dinheiro(Texto(o, "ven_VlrTroco"));
        V.rValoPago = Dinheiro(Texto(o, "ven_VlrPago"));
        const QString data = Texto(o, "ven_Data");
        V.dDataPedi = Data(data);
        V.tHoraPedi = Hora(data);
        const QString agenda = Texto(o, "ven_HrAgendamento");
        V.dDataAgen = Data(agenda);
        V.tHoraAgen = Hora(agenda);
        V.tHoraInicVend = Hora(Texto(o, "ven_HrInicioVenda"));
        V.tHoraInicPagt = Hora(Texto(o, "ven_HrInicioPagto"));
        V.tHoraFimVend = Hora(Texto(o, "ven_HrFimVenda"));
        V.iAppCodi = inteiro(obrigatorio(o, "app_Id"));
        V.iTipoEntr = inteiro(obrigatorio(o, "ven_Tipo"));
        V.iQtdeItem = inteiro(Texto(o, "qtde_Item"));
        V.iQtdeFina = inteiro(Texto(o, "qtde_Finalizador"));
        // Only type 1 maps to take-out; any other value, including text that reads as 0, is
        // treated as delivery.
        V.iTipoVendSite = V.iTipoEntr == 1 ? TipoVendaSiteTakeOut : TipoVendaSiteDelivery;
        V.rValoTaxaEntr = Dinheiro(Texto(objeto(o, "VendaDelivery"), "vde_VlrTxEntrega"));
        V.sObseDeli = Texto(o, "ven_observacao");
        const QJsonObject doc = objeto(o, "Documento");
        V.sCPFCNPJ = Texto(doc, "doc_Documento");
        V.sDotNome = Texto(doc, "dot_Nome");

        const QJsonObject c = objeto(o, "Cliente");
        TCliente &cli = V.oCliente;
        cli.iClieCodi = inteiro(Texto(c, "cli_Id"));
        cli.sClieNome = Texto(c, "cli_Nome");
        cli.sClieFoneCome = Texto(c, "cli_FoneComercial");
        cli.sClieFoneResi = Texto(c, "cli_FoneResidencial");
        cli.sClieCPFCNPJ = Texto(objeto(c, "CpfCnpj"), "doc_Documento");
        cli.sDotNome = Texto(objeto(c, "CpfCnpj"), "dot_Nome");
        cli.dClieCada = Data(Texto(c, "cli_DtCadastro"));
        // Only an exact "S" sets the flag; a missing field or a lowercase "s" leaves it false.
        cli.bClieBloq = Texto(c, "cli_Bloqueado") == QLatin1String("S");
        cli.sClieHist = Texto(c, "cli_Historico");
        cli.sClieObse = Texto(c, "cli_Observacao");
        cli.bCliePermSMS = Texto(c, "cli_PermiteSms") == QLatin1String("S");
        cli.sClieCeluSMS = Texto(c, "cli_SmsCelular");
        cli.sClieEmail = Texto(c, "cli_Email");
        const QJsonObject rgie = objeto(c, "RgIe");
        // The document is kept only when its type name is "IE"; with any other type sClieIE stays
        // empty.
        if (Texto(rgie, "dot_Nome") == QLatin1String("IE"))
            cli.sClieIE = Texto(rgie, "doc_Documento");

        const QJsonObject e = objeto(o, "Endereco");
        const QJsonObject lgr = objeto(e, "Logradouro");
        const QJsonObject cid = objeto(lgr, "Cidade");
        const QJsonObject uf = objeto(cid, "UnidadeFederativa");
        const QJsonObject pais = objeto(uf, "Pais");
        TEndereco &end = V.oEndereco;
        end.sEndeLogr = Texto(lgr, "lgr_Logradouro");
        end.sCidaNome = Texto(cid, "cid_Nome");
        end.sEstaNome = Texto(uf, "ufe_Nome");
        end.sEstaSigl = Texto(uf, "ufe_Sigla");
        end.sEndeBair = Texto(objeto(lgr, "Bairro"), "bai_Nome");
        end.sEndeComp = Texto(e, "end_Complemento");
        end.iEndeNume = inteiro(Texto(e, "end_Numero"));
        end.iCidaCodiIbge = inteiro(Texto(cid, "cid_CodigoIbge"));
        end.sPaisNome = Texto(pais, "pai_Nome");
        end.iPaisCodiBacen = inteiro(Texto(pais, "pai_CodigoBacen"));
        end.sEndeRefe = Texto(e, "end_Referencia");
        end.sEndeCep = Texto(lgr, "lgr_Cep");
        end.sEndeTipo = Texto(objeto(lgr, "LogradouroTipo"), "tpl_Nome");

        const QJsonArray itens = o.value(QStringLiteral("VendaItem")).toArray();
        for (const QJsonValue &iv : itens) {
            const QJsonObject i = iv.toObject();
            TVendaItem it;
            it.iCodiProd = inteiro(Texto(i, "pro_Codigo"));
            it.sObservacao = Texto(i, "vit_Observacao");
            it.rValoUnit = Dinheiro(Texto(i, "vit_ValorUnitario"));
            it.iQtde = inteiro(Texto(i, "vit_Quantidade")); // whole units: "1.5" reads as 0
            it.tHora = Hora(Texto(i, "vit_Hora"));
            it.rSubtotal = Dinheiro(Texto(i, "vit_Subtotal"));
            it.sCancelado = Texto(i, "vit_Cancelado");
            it.iCombinado = inteiro(Texto(i, "vit_Combinado"));
            it.iQtdeCombinacao = inteiro(Texto(i, "vit_QtdeCombinacao"));
            it.iComposto = inteiro(Texto(i, "vit_Composto"));
            it.sCompostoPrincipal = Texto(i, "vit_CompostoPrincipal");
            // The default is -1 here, so an item without cop_Id stays distinct from one whose
            // cop_Id is 0.
            it.iCodiComp = inteiro(Texto(i, "cop_Id"), -1);
            it.iNumLanctoPrincipal = inteiro(Texto(i, "vit_NumLanctoPrincipal"));
            it.sVOObrigatoria = Texto(i, "vit_VoObrigatoria");
            const QString num = obrigatorio(i, "vit_NumLancto");
            bool ok = false;
            // Parsed strictly rather than through inteiro, so a bad number rejects the whole order
            // instead of quietly becoming 0.
            it.iNumeLanc = num.trimmed().toInt(&ok);
            if (!ok)
                throw std::runtime_error(QStringLiteral("'%1' is not a valid integer value").arg(num).toStdString());
            V.aVendaItem.push_back(it);
        }
        V.iLengArrayItem = int(V.aVendaItem.size());
        const QJsonArray finas = o.value(QStringLiteral("VendaFinalizador")).toArray();
        for (const QJsonValue &fv : finas) {
            const QJsonObject f = fv.toObject();
            TVendaFinal fi;
            fi.iCodiFina = inteiro(Texto(f, "fin_Codigo"));
            fi.rValor = Dinheiro(Texto(f, "vfi_Valor"));
            // A payment without this member still gets a record, with a null date, zero numbers
            // and an empty key.
            const QJsonObject t = objeto(f, "VendaFinalizadorTef");
            fi.vendaFinalTef.dData = Data(Texto(t, "vft_Data"));
            fi.vendaFinalTef.iCodiTran = inteiro(Texto(t, "vft_CodigoTransacao"));
            fi.vendaFinalTef.iNsu = inteiro64(Texto(t, "vft_Nsu"));
            fi.vendaFinalTef.iAutorizacao = inteiro64(Texto(t, "vft_Autorizacao"));
            fi.vendaFinalTef.iQtdeParc = inteiro(Texto(t, "vft_QtdeParcela"));
            fi.vendaFinalTef.sChave = Texto(t, "vft_Chave");
            V.aVendaFinal.push_back(fi);
        }
        V.iLengArrayFina = int(V.aVendaFinal.size());
        return true;
    } catch (const std::exception &ex) {
        // The messages were turned into UTF-8 by toStdString, so they are read back as UTF-8 to
        // keep their accents.
        Erro = QString::fromUtf8(ex.what());
        return false;
    }
}

} // namespace PedidoOnline
